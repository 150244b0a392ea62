// Files a file manager hands over that hold no diagram, dropped on the program's window:
// each is named in a message saying what is wrong with it, nothing opens, and the file
// stays as it was (an empty one may be a file still being copied).
#include <gtest/gtest.h>
#include <wx/dnd.h>
#include <wx/testing.h>

#include <filesystem>
#include <fstream>

#include "DiagramWindowFixture.h"
#include "ExpectMessage.h"
#include "FileSys.h"
#include "shell/CAppCore.h"
#include "shell/CDocTemplate.h"

namespace {

namespace fs = std::filesystem;
using testutil::WxTestEnv;

class HandedFilesWindowTest : public testutil::DiagramWindowFixture {};

TEST_F(HandedFilesWindowTest, AFileWithoutADiagramIsNamedWithWhatIsWrongAndNothingOpens) {
  const struct {
    const char* name;
    std::string bytes;  // "/" makes a folder of that name
    const char* told;
  } cases[] = {
      {"noise.sxe", std::string("\x07\xff\x00\x13\xfe\x80\n\x01\x9c", 9), "is not a diagram file"},
      {"picture.sxe", std::string("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\x00\x00\x00\x01", 20), "is not a diagram file"},
      {"part.sxe", "<document type=\"Kestrova zdg\" version=\"12\"/>\n", "is not a diagram file"},
      {"dir.sxe", "/", "is a folder"},
      {"copying.sxe", "", "is empty"},
      {"blank.sxe", " \n\n", "is empty"},
  };
  CViewCanvas* canvas = Canvas();
  ASSERT_NE(canvas, nullptr);
  auto* drop = dynamic_cast<wxFileDropTarget*>(canvas->GetDropTarget());
  ASSERT_NE(drop, nullptr);
  CDocTemplate* diagrams = CAppCore::Get()->GetTemplate(1);
  const size_t before = diagrams->GetDocuments().size();
  for (const auto& c : cases) {
    const fs::path path = dir / c.name;
    if (c.bytes == "/")
      fs::create_directories(path);
    else
      std::ofstream(path, std::ios::binary) << c.bytes;
    wxArrayString files;
    files.Add(wxString(FileSys::ToStoredPath(path).GetString()));
    wxString told;
    bool opened = true;
    wxTEST_DIALOG({ opened = drop->OnDropFiles(20, 20, files); }, ExpectMessage(&told));
    WxTestEnv::Pump(30);
    EXPECT_FALSE(opened) << c.name;
    EXPECT_NE(told.Find(c.told), wxNOT_FOUND) << c.name << ": " << told;
    EXPECT_NE(told.Find(wxString(path.string())), wxNOT_FOUND) << c.name << ": " << told;
    EXPECT_EQ(diagrams->GetDocuments().size(), before) << c.name;
    if (c.bytes != "/") EXPECT_EQ(fs::file_size(path), c.bytes.size()) << c.name;
  }
}

}  // namespace

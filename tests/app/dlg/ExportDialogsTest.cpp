// The image export options (area, border tick and colour with real input; an area the
// dialog does not know), and the list of exported files: its rows, opening a file and
// the folder, and the zip read back.
#include <gtest/gtest.h>

#include <zip.h>

#include <fstream>
#include <map>

#include <wx/uiaction.h>
#include <wx/wx.h>

#include "FakeShellUi.h"
#include "FileSys.h"
#include "TestUtil.h"
#include "WxEnglishTest.h"
#include "WxTestEnv.h"
#include "dlg/QDlgExport.h"
#include "dlg/QDlgExported.h"

namespace {

using testutil::WxTestEnv;

// Drives the export options dialog and the list of exported files with a simulated mouse, and
// checks the zip by reading it back from disk. The fixture holds a fake shell UI: a test queues
// the answers and colours the dialogs will ask for, then looks at the messages and opened paths it
// recorded. A modal test hands RunModal a lambda that acts while the dialog is up and copies what
// it sees into locals, which are asserted after the dialog has closed. The zip tests call Zip and
// WriteZip directly, with no modal loop, on files in a temporary folder.
void WriteText(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

// The entries of a zip file by name, with their contents; empty when it cannot be read.
std::map<std::string, std::string> ReadZip(const std::filesystem::path& path) {
  std::map<std::string, std::string> entries;
  int code = 0;
  zip_t* archive = zip_open(path.string().c_str(), ZIP_RDONLY, &code);
  // A file that is no zip archive ends here too, so plain text under a .zip name reads as an empty
  // map.
  if (!archive) return entries;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t stat;
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0) continue;
    // The status gives the uncompressed size, so the buffer holds the whole content of the entry.
    std::string data(static_cast<size_t>(stat.size), '\0');
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    if (!file) continue;
    zip_fread(file, data.data(), stat.size);
    zip_fclose(file);
    // The map sorts by name, so a comparison does not depend on the order of entries in the
    // archive.
    entries[stat.name] = data;
  }
  zip_close(archive);
  return entries;
}

class ExportDialogsTest : public testutil::WxEnglishTest {
 protected:
  // Clicks the middle of a control. The control must be on screen, as its position is turned into
  // screen coordinates; the pumps let the move be handled before the click, and the click before
  // the caller looks at the result.
  void Click(wxWindow* control) {
    sim.MouseMove(control->ClientToScreen(wxPoint(control->GetSize().x / 2, control->GetSize().y / 2)));
    WxTestEnv::Pump(60);
    sim.MouseClick();
    WxTestEnv::Pump(100);
  }

  FakeShellUi ui;
  wxUIActionSimulator sim;
};

TEST_F(ExportDialogsTest, ARadioClickKeepsTheBorderTickAndTheChosenColourIsShownAndTaken) {
  QDlgExport dlg(nullptr);
  dlg.SetArea(0);
  dlg.SetFrame(false);
  dlg.SetColour(RGB(255, 255, 255));
  // Queued before the dialog runs: the click on the colour button takes its answer from here.
  ui.colours = {RGB(0, 128, 255)};
  bool firstShown = false, othersCleared = false;
  wxColour sample;
  const int result = WxTestEnv::RunModal(dlg, [&] {
    firstShown = dlg.GetAreaRadio(0)->GetValue();
    // The tick comes before the radio click on purpose, to show that changing the area does not
    // reset it.
    Click(dlg.GetFrameCheck());
    Click(dlg.GetAreaRadio(2));
    othersCleared = !dlg.GetAreaRadio(0)->GetValue() && !dlg.GetAreaRadio(1)->GetValue();
    Click(dlg.FindWindow(QDlgExport::kIdColour));
    WxTestEnv::Pump(100);
    // The sample is captured while the dialog is still open, and a pixel a little inside its
    // corner stands for the fill. The colour began as white, so a sample that was not repainted
    // would fail the check.
    const wxImage shot = WxTestEnv::Capture(dlg.GetSample());
    sample = wxColour(shot.GetRed(5, 5), shot.GetGreen(5, 5), shot.GetBlue(5, 5));
    Click(dlg.FindWindow(wxID_OK));
  });
  EXPECT_TRUE(firstShown);
  EXPECT_TRUE(othersCleared);
  EXPECT_EQ(sample, wxColour(0, 128, 255));
  ASSERT_EQ(result, wxID_OK);
  EXPECT_EQ(dlg.GetArea(), 2);
  EXPECT_TRUE(dlg.GetFrame()) << "the tick made before the radio click is kept";
  EXPECT_EQ(dlg.GetColour(), RGB(0, 128, 255));
}

TEST_F(ExportDialogsTest, AnUnknownAreaStaysUnlessOneIsPicked) {
  QDlgExport dlg(nullptr);
  // 7 matches none of the dialog's choices. OK is pressed without touching a radio button, so the
  // same 7 must come back.
  dlg.SetArea(7);
  dlg.SetFrame(true);
  bool ticked = false;
  const int result = WxTestEnv::RunModal(dlg, [&] {
    ticked = dlg.GetFrameCheck()->GetValue();
    Click(dlg.FindWindow(wxID_OK));
  });
  EXPECT_TRUE(ticked);
  ASSERT_EQ(result, wxID_OK);
  EXPECT_EQ(dlg.GetArea(), 7);
  EXPECT_TRUE(dlg.GetFrame());
}

TEST_F(ExportDialogsTest, TheListShowsEachFileAndOpensAFileThatIsThereAndTheFolder) {
  testutil::TempDir dir;
  WriteText(dir / "plan-1.png", "one");
  const std::vector<CString> files = {FileSys::ToStoredPath(dir / "plan-1.png"),
                                      FileSys::ToStoredPath(dir / "plan-2.png")};  // gone since
  const CString base = FileSys::ToStoredPath(dir / "plan.png");
  QDlgExported dlg(nullptr, files, base);
  std::vector<wxString> rows;
  WxTestEnv::RunModal(dlg, [&] {
    for (long i = 0; i < dlg.GetList()->GetItemCount(); ++i) rows.push_back(dlg.GetList()->GetItemText(i));
    // Only the first file was written to disk. Both rows get a double click, so the second shows
    // that a missing file opens nothing.
    for (long row : {0L, 1L}) {
      wxRect rect;
      dlg.GetList()->GetItemRect(row, rect);
      sim.MouseMove(dlg.GetList()->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
      WxTestEnv::Pump(60);
      sim.MouseDblClick();
      WxTestEnv::Pump(150);
    }
    // Clicked after the rows, so the folder is the second entry in ui.opened, behind plan-1.png.
    Click(dlg.FindWindow(QDlgExported::kIdExplorer));
    Click(dlg.FindWindow(wxID_OK));
  });
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], FileSys::ToSystemText(files[0]).GetString());
  EXPECT_EQ(rows[1], FileSys::ToSystemText(files[1]).GetString());
  ASSERT_EQ(ui.opened.size(), 2u) << "the missing file is not opened";
  EXPECT_EQ(ui.opened[0], files[0]);
  EXPECT_TRUE(FileSys::IsFolder(ui.opened[1]));
  // Position 0 means the opened path begins with the temporary folder's path.
  EXPECT_EQ(FileSys::ToFsPath(ui.opened[1]).lexically_normal().native().find(dir.path().native()), 0u);
}

TEST_F(ExportDialogsTest, TheZipHoldsTheFilesThereByNameAndReplacesAZipOnlyWhenAllowed) {
  testutil::TempDir dir;
  std::filesystem::create_directory(dir / "out");
  WriteText(dir / "out" / "plan-1.dxf", "first page");
  WriteText(dir / "out" / "plan-2.dxf", "second page");
  const std::vector<CString> files = {FileSys::ToStoredPath(dir / "out" / "plan-1.dxf"),
                                      FileSys::ToStoredPath(dir / "out" / "gone.dxf"),
                                      FileSys::ToStoredPath(dir / "out" / "plan-2.dxf")};
  const CString base = FileSys::ToStoredPath(dir / "plan.sxe");
  // Only the extension changes: plan.sxe gives plan.zip in the same folder.
  EXPECT_EQ(QDlgExported::ZipPathOf(base), FileSys::ToStoredPath(dir / "plan.zip"));
  WriteText(dir / "plan.zip", "old");

  QDlgExported dlg(nullptr, files, base);
  ui.answers = {IDNO};
  dlg.Zip();
  ASSERT_EQ(ui.messages.size(), 1u) << "asked before replacing";
  EXPECT_NE(ui.messages[0].Find(L"plan.zip"), -1);
  // The file still holds the text "old", which is no archive, so the map is empty; a zip written
  // in spite of the No would show its entries here.
  EXPECT_TRUE(ReadZip(dir / "plan.zip").empty()) << "the old file is left alone";

  ui.answers = {IDYES};
  dlg.Zip();
  // The count runs on from the first call: one question each time makes 2, and a failure message
  // would make 3.
  EXPECT_EQ(ui.messages.size(), 2u) << "no failure reported";
  // The entries carry bare file names without the "out" folder, and gone.dxf is left out without
  // stopping the others.
  const std::map<std::string, std::string> expected = {{"plan-1.dxf", "first page"}, {"plan-2.dxf", "second page"}};
  EXPECT_EQ(ReadZip(dir / "plan.zip"), expected);
}

TEST_F(ExportDialogsTest, AZipThatCannotBeWrittenOrHasNothingToHoldIsReported) {
  testutil::TempDir dir;
  WriteText(dir / "a.dxf", "a");
  struct Case {
    std::vector<CString> files;
    CString base;
  };
  // The first case has a file to pack but no folder to write the zip into; the second has the
  // folder, but its only file does not exist.
  const Case cases[] = {
      {{FileSys::ToStoredPath(dir / "a.dxf")}, FileSys::ToStoredPath(dir / "missing" / "plan.sxe")},
      {{FileSys::ToStoredPath(dir / "gone.dxf")}, FileSys::ToStoredPath(dir / "plan.sxe")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base.GetString());
    // Both cases share one fake UI, so the count below needs a fresh start.
    ui.messages.clear();
    CString error;
    // Called directly first to get the error text, which the dialog's own message must then
    // contain.
    EXPECT_FALSE(QDlgExported::WriteZip(c.files, QDlgExported::ZipPathOf(c.base), error));
    EXPECT_FALSE(error.IsEmpty());
    QDlgExported dlg(nullptr, c.files, c.base);
    dlg.Zip();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].Find(L"The zip file could not be written"), -1);
    EXPECT_NE(ui.messages[0].Find(error), -1);
  }
  EXPECT_FALSE(FileSys::Exists(FileSys::ToStoredPath(dir / "plan.zip")));
}

}  // namespace

// Purging a diagram: a backup copy first, then the unused symbols and images go, as one
// undo step; a backup that cannot be written stops the purge. The dialog proposes the
// backup beside the file and shows the counts; the command needs a document with a file.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <fstream>
#include <sstream>

#include "FakeDialogs.h"
#include "FakeShellUi.h"
#include "FileSys.h"
#include "TestUtil.h"
#include "WxEnglishTest.h"
#include "dlg/QDlgPurge.h"
#include "documents/QCollectionPages.h"
#include "documents/Repository.h"
#include "shell/CCmdUI.h"
#include "views/QSxeDoc.h"

namespace {

using testutil::WxTestEnv;

// A diagram whose repository holds 12 symbols and 3 images, of which symbols s0 ... s7
// and images g0 and g1 are placed.
std::string TwelveSymbolsThreeImages() {
  std::ostringstream xml;
  xml << "<document type=\"Kestrova sxe\" version=\"12\"><repo>";
  for (int i = 0; i < 12; ++i) xml << "<zdg name=\"s" << i << ".zdg\" lG=\"S" << i << "\"/>";
  for (int i = 0; i < 3; ++i) xml << "<imgDesc lG=\"g" << i << "\" imgType=\"4\">AAAA</imgDesc>";
  xml << "</repo><pages current=\"0\"><page name=\"1\"><layers current=\"0\"><layer name=\"0\" v=\"1\">";
  for (int i = 0; i < 8; ++i) xml << "<elem lG=\"S" << i << "\" x=\"" << i * 100 << "\" y=\"0\"/>";
  for (int i = 0; i < 2; ++i)
    xml << "<img lG=\"g" << i << "\" left=\"0\" top=\"" << i * 200 << "\" right=\"100\" bottom=\"" << i * 200 + 100
        << "\"/>";
  xml << "</layer></layers></page></pages></document>";
  return xml.str();
}

class PurgeDialogTest : public testutil::WxEnglishTest {
 protected:
  void SetUp() override {
    WxEnglishTest::SetUp();
    QTranslator::GetTranslator();
    std::ofstream(dir / "plan.sxe", std::ios::binary) << TwelveSymbolsThreeImages();
    doc.m_bAutoDelete = false;
    ASSERT_TRUE(doc.OnOpenDocument(Path("plan.sxe")));
    doc.SetPathName(Path("plan.sxe"), false);
    ASSERT_EQ(Symbols(), 12);
  }
  CString Path(const char* name) const { return FileSys::ToStoredPath(dir / name); }
  int Symbols() { return doc.GetCollectionPages()->GetRepository()->GetZdgsCount(); }

  testutil::TempDir dir;
  FakeShellUi ui;
  QSxeDoc doc;
};

TEST_F(PurgeDialogTest, ABackupFirstThenTheUnusedSymbolsAndImagesGoInOneStep) {
  const int steps = doc.GetUndoCount();
  PurgeStats stats;
  ASSERT_TRUE(doc.PurgeAfterBackup(Path("plan.bak"), stats));
  EXPECT_EQ(stats.symbols.before, 12);
  EXPECT_EQ(stats.symbols.after, 8);
  EXPECT_EQ(stats.images.before, 3);
  EXPECT_EQ(stats.images.after, 2);
  EXPECT_EQ(stats.titleBlocks.before, 0);
  EXPECT_EQ(stats.titleBlocks.after, 0);
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
  // The backup holds the document as it was before the purge.
  // The backup is the file as saved just before the purge.
  auto read = [this](const char* name) {
    std::ifstream in(dir / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  EXPECT_EQ(read("plan.bak"), read("plan.sxe"));
  EXPECT_NE(read("plan.bak").find("S7"), std::string::npos);
}

TEST_F(PurgeDialogTest, ABackupThatCannotBeWrittenStopsThePurge) {
  const int steps = doc.GetUndoCount();
  for (const char* where : {"missing/plan.bak", "plan.sxe"}) {
    PurgeStats stats;
    EXPECT_FALSE(doc.PurgeAfterBackup(Path(where), stats)) << where;
    EXPECT_EQ(stats.symbols.before, 0) << where;
    EXPECT_EQ(Symbols(), 12) << where;
    EXPECT_EQ(doc.GetUndoCount(), steps) << where;
  }
}

TEST_F(PurgeDialogTest, TheDialogProposesABackupBesideTheFileAndShowsTheCounts) {
  auto* dialog = new QDlgPurge(nullptr);
  dialog->SetDocument(&doc);
  dialog->Show();
  WxTestEnv::Pump(50);
  const wxString proposed = dialog->GetPathEdit()->GetValue();
  EXPECT_TRUE(proposed.StartsWith(wxString(FileSys::ToSystemText(Path("plan_")).GetString()))) << proposed;
  EXPECT_TRUE(proposed.EndsWith(".bak")) << proposed;
  EXPECT_TRUE(dialog->GetBackupBox()->GetValue());
  EXPECT_FALSE(dialog->GetGrid()->IsShown());

  // Without the backup nothing is written before the purge.
  dialog->GetBackupBox()->SetValue(false);
  wxCommandEvent click(wxEVT_CHECKBOX, QDlgPurge::kIdBackup);
  click.SetEventObject(dialog->GetBackupBox());
  dialog->GetBackupBox()->GetEventHandler()->ProcessEvent(click);
  EXPECT_FALSE(dialog->GetPathEdit()->IsEnabled());
  const auto before = std::distance(std::filesystem::directory_iterator(dir.path()), {});
  dialog->OnPurge();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), before);
  EXPECT_EQ(Symbols(), 8);

  wxGrid* grid = dialog->GetGrid();
  EXPECT_TRUE(grid->IsShown());
  EXPECT_FALSE(grid->IsEnabled());
  EXPECT_FALSE(dialog->FindWindow(QDlgPurge::kIdPurge)->IsShown()) << "a dialog purges once";
  const char* expected[4][3] = {{"", "Before", "After"}, {"Symbols", "12", "8"}, {"Images", "3", "2"},
                                {"Title block", "0", "0"}};
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 3; ++col) EXPECT_EQ(grid->GetCellValue(row, col), expected[row][col]) << row << col;
}

TEST_F(PurgeDialogTest, AFailedBackupIsSaidAndTheDialogStaysReady) {
  auto* dialog = new QDlgPurge(nullptr);
  dialog->SetDocument(&doc);
  dialog->Show();
  WxTestEnv::Pump(50);
  dialog->GetPathEdit()->ChangeValue(wxString(FileSys::ToSystemText(Path("missing/plan.bak")).GetString()));
  dialog->OnPurge();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].Find(L"nothing was purged"), -1) << ToUtf8(ui.messages[0]);
  EXPECT_EQ(Symbols(), 12);
  EXPECT_TRUE(dialog->FindWindow(QDlgPurge::kIdPurge)->IsShown());
  EXPECT_FALSE(dialog->GetGrid()->IsShown());
}

TEST_F(PurgeDialogTest, TheCommandNeedsTheDialogAndADocumentWithAFile) {
  auto enabled = [this] {
    CCmdUIState state(MyDoc::kCmdPurge);
    state.DoUpdate(&doc);
    return state.enabled;
  };
  EXPECT_FALSE(enabled()) << "no dialog";
  FakeDialogs dialogs;
  int runs = 0;
  dialogs.purge = [&](MyDoc& purged) { runs += &purged == &doc; };
  EXPECT_TRUE(enabled());
  doc.ExecuteCommand(MyDoc::kCmdPurge);
  EXPECT_EQ(runs, 1);
  doc.SetPathName(CString(), false);
  EXPECT_FALSE(enabled()) << "no file to back up";
}

}  // namespace

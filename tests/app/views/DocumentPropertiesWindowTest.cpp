// The diagram's document properties in the running program: with a diagram active, the
// settings sheet carries the diagram's pages; a field size typed on the reference-grid
// page and OK become one undo step, which the saved file holds.
#include <gtest/gtest.h>
#include <wx/propdlg.h>
#include <wx/textctrl.h>
#include <wx/treebook.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <fstream>
#include <sstream>

#include "FileSys.h"
#include "FrameDiagram.h"
#include "Profile.h"
#include "TestUtil.h"
#include "WxTestEnv.h"
#include "dlg/QDlgDiagramPages.h"
#include "dlg/QTreePropSheet.h"
#include "documents/QCollectionPages.h"
#include "foundation/QSettings.h"
#include "shell/AppSettings.h"
#include "shell/ChildFrm.h"
#include "shell/CommandIds.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "views/QSxeDoc.h"

namespace {

using testutil::WxTestEnv;

class DocumentPropertiesWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start(new KestrovaApp)); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }
};

wxPropertySheetDialog* OpenSheet() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* sheet = dynamic_cast<wxPropertySheetDialog*>(w); sheet && sheet->IsShownOnScreen()) return sheet;
  return nullptr;
}

void ClickAt(wxUIActionSimulator& sim, const wxPoint& screen) {
  sim.MouseMove(screen);
  WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == screen; }, 1000);
  WxTestEnv::Pump(50);
  sim.MouseClick();
}

// The line of the tree under the item that shows the text.
wxTreeItemId FindLine(wxTreeCtrl* lines, const wxTreeItemId& under, const wxString& text) {
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = lines->GetFirstChild(under, cookie); child.IsOk();
       child = lines->GetNextChild(under, cookie)) {
    if (lines->GetItemText(child) == text) return child;
    if (const wxTreeItemId found = FindLine(lines, child, text); found.IsOk()) return found;
  }
  return wxTreeItemId();
}

wxPoint Centre(wxWindow* w) {
  const wxRect r = w->GetScreenRect();
  return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
}

TEST_F(DocumentPropertiesWindowTest, AFieldSizeTypedOnTheReferenceGridPageIsOneStepAndSaved) {
  testutil::TempDir dir;
  QSxeDoc* doc = testutil::OpenDiagramInFrame(dir, "grid.sxe", {}, wxSize(1024, 768));
  ASSERT_NE(doc, nullptr);
  QSettings::GetInstance()->SetUseUndo(1);
  ASSERT_NE(doc->GetCollectionPages()->GetSettingsRefGrid()->GetFieldSize(), 30);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  const int steps = doc->GetUndoCount();
  // The sheet opens on the program's first page; the user goes to the diagram's
  // reference-grid page in the tree.
  WriteProfileInt(AppSettings::kSection, AppSettings::kCurrentIndex, 0);

  // The command goes to the view the user works in.
  if (CChildFrame* child = main->GetActiveChild()) child->GetViewWindow()->SetFocus();
  WxTestEnv::Pump(50);

  // The user's part runs inside the sheet's modal loop: queued right before the command.
  bool typed = false, pageFound = false;
  main->CallAfter([&] {
    wxPropertySheetDialog* sheet = nullptr;
    if (!WxTestEnv::WaitUntil([&] { return (sheet = OpenSheet()) != nullptr; })) return;
    if (auto* measured = dynamic_cast<QTreePropSheet*>(sheet))
      WxTestEnv::WaitUntil([&] { return measured->HasTakenItsSize(); });
    WxTestEnv::Pump(150);
    auto* tree = dynamic_cast<wxTreebook*>(sheet->GetBookCtrl());
    QDlgRefGrid* page = nullptr;
    for (size_t i = 0; tree && i < tree->GetPageCount(); ++i)
      if (auto* grid = dynamic_cast<QDlgRefGrid*>(tree->GetPage(i))) page = grid;
    wxUIActionSimulator sim;
    if (page) {
      // A click on the page's line in the tree.
      wxTreeCtrl* lines = tree->GetTreeCtrl();
      const wxTreeItemId item = FindLine(lines, lines->GetRootItem(), tree->GetPageText(tree->FindPage(page)));
      wxRect line;
      if (item.IsOk() && lines->GetBoundingRect(item, line, true)) {
        ClickAt(sim, lines->ClientToScreen(wxPoint(line.x + line.width / 2, line.y + line.height / 2)));
        pageFound = WxTestEnv::WaitUntil([&] { return tree->GetCurrentPage() == page; });
      }
    }
    if (pageFound) {
      auto* size = dynamic_cast<wxTextCtrl*>(page->FindWindow(QDlgRefGrid::kIdSize));
      ClickAt(sim, Centre(size));
      WxTestEnv::Pump(50);
      sim.Char('a', wxMOD_CONTROL);
      sim.Text("30");
      typed = WxTestEnv::WaitUntil([&] { return size->GetValue() == "30"; });
    }
    ClickAt(sim, Centre(sheet->FindWindow(wxID_OK)));
    if (!WxTestEnv::WaitUntil([&] { return !sheet->IsModal(); }, 3000)) sheet->EndModal(wxID_CANCEL);
  });
  main->ProcessCommand(WxId(Cmd::AppSetup));
  ASSERT_TRUE(pageFound);
  ASSERT_TRUE(typed);

  EXPECT_EQ(doc->GetCollectionPages()->GetSettingsRefGrid()->GetFieldSize(), 30);
  EXPECT_EQ(doc->GetUndoCount(), steps + 1);
  const CString saved = FileSys::ToStoredPath(dir / "saved.sxe");
  ASSERT_TRUE(doc->WriteToFile(saved));
  std::ifstream in(dir / "saved.sxe", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("RefGridSettings"), std::string::npos);
  QSxeDoc reopened;
  reopened.m_bAutoDelete = false;
  ASSERT_TRUE(reopened.OnOpenDocument(saved));
  EXPECT_EQ(reopened.GetCollectionPages()->GetSettingsRefGrid()->GetFieldSize(), 30);
  doc->SetModifiedFlag(false);
}

}  // namespace

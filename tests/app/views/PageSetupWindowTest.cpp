// The page setup in the running program: the command of the empty page's menu opens the
// sheet, the user clicks the name tab, types a new short name and clicks OK; the pages
// panel and the saved file show the name, and the change is one undo step.
#include <gtest/gtest.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <fstream>
#include <wx/listbox.h>
#include <sstream>

#include "FileSys.h"
#include "FrameDiagram.h"
#include "TestUtil.h"
#include "WxTestEnv.h"
#include "LogProbe.h"
#include "dlg/QDlgDimStyleManager.h"
#include "panels/QDlgItemAdd.h"
#include "dlg/QDlgPageVariables.h"
#include "dlg/QPage_Setup_Sheets.h"
#include "documents/QDocSxe.h"
#include "documents/QSummInfo.h"
#include "drawing/QDimStyleManager.h"
#include "foundation/QSettings.h"
#include "panels/QPanelPages.h"
#include "shell/ChildFrm.h"
#include "shell/CommandIds.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"

namespace {

using testutil::WxTestEnv;

class PageSetupWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start(new KestrovaApp)); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }
  void TearDown() override {
    for (wxWindow* w : wxTopLevelWindows)
      if (w != wxTheApp->GetTopWindow()) w->Destroy();
    WxTestEnv::Pump(50);
  }
};

QPage_Setup_Sheets* OpenSheet() { return WxTestEnv::ShownWindow<QPage_Setup_Sheets>(); }

void ClickAt(wxUIActionSimulator& sim, const wxPoint& screen) { WxTestEnv::ClickAt(sim, screen); }

TEST_F(PageSetupWindowTest, ANameTypedOnTheNameTabIsShownSavedAndOneStep) {
  testutil::TempDir dir;
  QSxeDoc* doc = testutil::OpenDiagramInFrame(dir, "names.sxe", {}, wxSize(1024, 768));
  ASSERT_NE(doc, nullptr);
  QSettings::GetInstance()->SetUseUndo(1);
  QSettings::GetInstance()->SetCurrentTabInPageSetup(0);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  main->OnShowPane(CMainFrame::kPanePages);
  const int steps = doc->GetUndoCount();
  // The command comes from the empty page's menu, which hands the item chosen to the
  // view (it is on no menu of the frame's bar).
  CChildFrame* child = main->GetActiveChild();
  ASSERT_NE(child, nullptr);
  auto* view = dynamic_cast<QSxeView*>(child->GetActiveView());
  ASSERT_NE(view, nullptr);
  WxTestEnv::Pump(50);

  // The input waits for the sheet that the command opens.
  bool typed = false;
  main->CallAfter([&] {
    QPage_Setup_Sheets* sheet = nullptr;
    if (!WxTestEnv::WaitUntil([&] { return (sheet = OpenSheet()) != nullptr; })) return;
    WxTestEnv::Pump(150);
    auto* book = dynamic_cast<wxNotebook*>(sheet->GetBookCtrl());
    wxUIActionSimulator sim;
    wxPoint tab(-1, -1);
    for (int y = 2; y < 40 && tab.x < 0; y += 3)
      for (int x = 2; book && x < book->GetSize().x; x += 4)
        if (book->HitTest(wxPoint(x, y)) == 2) {
          tab = wxPoint(x + 6, y + 2);
          break;
        }
    if (tab.x >= 0) {
      ClickAt(sim, book->ClientToScreen(tab));
      WxTestEnv::WaitUntil([&] { return book->GetSelection() == 2; });
      wxTextCtrl* name = sheet->m_variables->GetNameField();
      const wxRect r = name->GetScreenRect();
      ClickAt(sim, wxPoint(r.x + r.width / 2, r.y + r.height / 2));
      WxTestEnv::Pump(50);
      name->SelectAll();
      sim.Char('p', wxMOD_SHIFT);
      sim.Char('2');
      typed = WxTestEnv::WaitUntil([&] { return name->GetValue() == "P2"; });
    }
    const wxRect ok = sheet->FindWindow(wxID_OK)->GetScreenRect();
    ClickAt(sim, wxPoint(ok.x + ok.width / 2, ok.y + ok.height / 2));
    if (!WxTestEnv::WaitUntil([&] { return !sheet->IsModal(); }, 3000)) sheet->EndModal(wxID_CANCEL);
  });
  ASSERT_TRUE(view->OnCmdMsg(QSxeView::kCmdPageSetup, CN_COMMAND, nullptr));
  ASSERT_TRUE(typed) << ToUtf8(doc->GetCollectionPages()->GetCurrentPage().GetSummInfo()->GetPageAbbr());

  EXPECT_EQ(doc->GetCollectionPages()->GetCurrentPage().GetSummInfo()->GetPageAbbr(), L"P2");
  EXPECT_EQ(doc->GetUndoCount(), steps + 1);
  ASSERT_NE(QPanelPages::GetInstance(), nullptr);
  WxTestEnv::Pump(50);
  bool listed = false;
  for (const CString& line : QPanelPages::GetInstance()->GetLines()) listed |= line.Find(L"P2") >= 0;
  EXPECT_TRUE(listed);

  const CString saved = FileSys::ToStoredPath(dir / "saved.sxe");
  ASSERT_TRUE(doc->WriteToFile(saved));
  std::ifstream in(dir / "saved.sxe", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("P2"), std::string::npos);
  doc->Undo();
  EXPECT_NE(doc->GetCollectionPages()->GetCurrentPage().GetSummInfo()->GetPageAbbr(), L"P2");
}

// The dimension style tab lists the library's styles and the diagram's own, with the
// page's selected; Delete is offered only for a style with a file, Modify for any
// chosen style; OK keeps the page's own style (not one that stands in for it).
TEST_F(PageSetupWindowTest, TheDimensionStyleTabListsTheDiagramsStylesWithTheOneInUse) {
  testutil::TempDir dir;
  QSxeDoc* doc = testutil::OpenDiagramInFrame(dir, "dims.sxe", {}, wxSize(1024, 768));
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(QDimStyleManager::AddOrUpdate(QDimStyle(L"Library A")));
  QDocSxe* page = doc->GetPageDoc(doc->GetCurrentPageIndex());
  QDimStyle plan(L"Plan");
  plan.m_numDigits = 3;
  page->SetStyle(plan);
  QSettings::GetInstance()->SetCurrentTabInPageSetup(5);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  auto* view = dynamic_cast<QSxeView*>(main->GetActiveChild()->GetActiveView());
  ASSERT_NE(view, nullptr);
  WxTestEnv::Pump(50);

  std::vector<wxString> listed;
  wxString selected, afterClick;
  bool modifyForPlan = false, deleteForPlan = true, deleteForLibrary = false;
  main->CallAfter([&] {
    QPage_Setup_Sheets* sheet = nullptr;
    if (!WxTestEnv::WaitUntil([&] { return (sheet = OpenSheet()) != nullptr; })) return;
    WxTestEnv::Pump(150);
    QDlgDimStyleManager* tab = sheet->m_dimStyle;
    wxListBox* list = tab->GetList();
    for (unsigned i = 0; i < list->GetCount(); ++i) listed.push_back(list->GetString(i));
    selected = list->GetStringSelection();
    modifyForPlan = tab->FindWindow(QDlgDimStyleManager::kIdModify)->IsEnabled();
    deleteForPlan = tab->FindWindow(QDlgDimStyleManager::kIdDelete)->IsEnabled();
    wxUIActionSimulator sim;
    for (int y = 0; y < list->GetClientSize().y; ++y)
      if (list->HitTest(wxPoint(20, y)) == 0) {
        ClickAt(sim, list->ClientToScreen(wxPoint(20, y + 6)));
        break;
      }
    WxTestEnv::WaitUntil([&] { return list->GetSelection() == 0; }, 3000);
    afterClick = list->GetStringSelection();
    deleteForLibrary = tab->FindWindow(QDlgDimStyleManager::kIdDelete)->IsEnabled();
    // Back to the page's own, then OK.
    list->SetStringSelection("Plan");
    const wxRect ok = sheet->FindWindow(wxID_OK)->GetScreenRect();
    ClickAt(sim, wxPoint(ok.x + ok.width / 2, ok.y + ok.height / 2));
    if (!WxTestEnv::WaitUntil([&] { return !sheet->IsModal(); }, 3000)) sheet->EndModal(wxID_CANCEL);
  });
  ASSERT_TRUE(view->OnCmdMsg(QSxeView::kCmdPageSetup, CN_COMMAND, nullptr));
  // "standard" is the style the page had before: the diagram holds it still.
  EXPECT_EQ(listed, (std::vector<wxString>{"Library A", "Plan", "standard"}));
  EXPECT_EQ(selected, "Plan");
  EXPECT_TRUE(modifyForPlan);
  EXPECT_FALSE(deleteForPlan) << "the diagram's own style has no file to delete";
  EXPECT_EQ(afterClick, "Library A");
  EXPECT_TRUE(deleteForLibrary);
  EXPECT_EQ(page->GetDimStyleName(), L"Plan");
  EXPECT_EQ(page->GetDimStyle().m_numDigits, 3) << "the page keeps its own style";
  doc->SetModifiedFlag(false);
  doc->OnCloseDocument();
  WxTestEnv::Pump(50);
  QDimStyleManager::Delete(L"Library A");
  QSettings::GetInstance()->SetCurrentTabInPageSetup(0);
}

// A style made with New while the page setup is open, then the sheet left with Escape:
// the page keeps the style it drew with, nothing is logged about styles not found, and
// the page said when the style was made that the library keeps it.
TEST_F(PageSetupWindowTest, ANewStyleThenEscapeLeavesThePagesStyleAndTheLogAsTheyWere) {
  testutil::TempDir dir;
  CStringArray library;
  QDimStyleManager::GetDimStyleNames(library);
  ASSERT_EQ(library.GetSize(), 0) << "the library starts without dimension styles";
  QSxeDoc* doc = testutil::OpenDiagramInFrame(dir, "narrow.sxe", {}, wxSize(1024, 768));
  ASSERT_NE(doc, nullptr);
  QDocSxe* page = doc->GetPageDoc(doc->GetCurrentPageIndex());
  // With no style in the library the page draws with the built-in one.
  const QDimStyle builtIn(L"standard");
  QSettings::GetInstance()->SetCurrentTabInPageSetup(5);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  auto* view = dynamic_cast<QSxeView*>(main->GetActiveChild()->GetActiveView());
  ASSERT_NE(view, nullptr);
  WxTestEnv::Pump(50);
  const size_t logBefore = testutil::LogText().size();

  // The user's hands, one act a tick: New on the tab, the name typed with Enter, the
  // editor's OK, then Escape over the sheet.
  wxUIActionSimulator sim;
  int step = 0, ticks = 0, clicked = 0;
  wxString note;
  QPage_Setup_Sheets* sheet = nullptr;
  wxRect settled;
  // The style editor: the modal dialog over the sheet that is not the name's.
  const auto styleEditor = [&]() -> wxDialog* {
    for (wxWindow* w : wxTopLevelWindows) {
      auto* dlg = dynamic_cast<wxDialog*>(w);
      if (dlg && dlg != sheet && dlg->IsModal() && dlg->IsShown() && !dynamic_cast<QDlgItemAdd*>(dlg)) return dlg;
    }
    return nullptr;
  };
  wxTimer hands;
  hands.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (++ticks > 150) {  // never hangs: whatever is open is cancelled
      hands.Stop();
      for (wxWindow* w : wxTopLevelWindows)
        if (auto* dlg = dynamic_cast<wxDialog*>(w); dlg && dlg->IsModal()) dlg->EndModal(wxID_CANCEL);
      return;
    }
    switch (step) {
      case 0: {
        if ((sheet = OpenSheet()) == nullptr || !sheet->m_dimStyle || !sheet->m_dimStyle->IsShownOnScreen()) return;
        // The sheet settles its size first: the button is clicked where it stays.
        const wxRect button = sheet->m_dimStyle->FindWindow(QDlgDimStyleManager::kIdNew)->GetScreenRect();
        if (button != settled) {
          settled = button;
          return;
        }
        WxTestEnv::ClickAt(sim, wxPoint(button.x + button.width / 2, button.y + button.height / 2));
        step = 1;
        clicked = ticks;
        return;
      }
      case 1:
        // A click the sheet did not take yet (it was still being shown) is made again.
        if (ticks - clicked > 15 && !WxTestEnv::ShownModal<QDlgItemAdd>()) {
          settled = wxRect();
          step = 0;
          return;
        }
        if (auto* name = WxTestEnv::ShownModal<QDlgItemAdd>()) {
          name->FindWindow(QDlgItemAdd::kIdName)->SetFocus();
          sim.Text("narrow");
          sim.Char(WXK_RETURN);
          step = 2;
        }
        return;
      case 2:
        if (wxDialog* editor = styleEditor()) {
          WxTestEnv::ClickMiddle(sim, editor->FindWindow(wxID_OK));
          step = 3;
        }
        return;
      case 3:
        if (styleEditor() || WxTestEnv::ShownModal<QDlgItemAdd>()) return;
        note = sheet->m_dimStyle->GetNote();
        sim.MouseMove(sheet->GetScreenRect().GetTopLeft() + wxPoint(20, 8));
        step = 4;
        return;
      case 4:
        sim.Char(WXK_ESCAPE);
        step = 5;
        hands.Stop();
        return;
    }
  });
  hands.Start(100);
  ASSERT_TRUE(view->OnCmdMsg(QSxeView::kCmdPageSetup, CN_COMMAND, nullptr));
  hands.Stop();
  EXPECT_EQ(step, 5);
  // The library keeps the new style, and the page said so.
  CStringArray after;
  QDimStyleManager::GetDimStyleNames(after);
  ASSERT_EQ(after.GetSize(), 1);
  EXPECT_EQ(after.GetAt(0), CString(L"narrow"));
  EXPECT_TRUE(note.Contains("narrow") && note.Contains("library")) << note;
  // The page draws as before, under the same name.
  view->Invalidate(true);
  WxTestEnv::Pump(100);
  EXPECT_EQ(page->GetDimStyleName(), builtIn.m_name);
  EXPECT_EQ(page->GetDimStyle(), builtIn);
  // The sheet opened again shows the page's style and goes with Escape: nothing said.
  bool again = false;
  settled = wxRect();
  wxTimer escape;
  escape.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    QPage_Setup_Sheets* shown = OpenSheet();
    if (!shown || !shown->m_dimStyle || !shown->m_dimStyle->IsShownOnScreen()) return;
    const wxRect rect = shown->GetScreenRect();
    if (rect != settled) {
      settled = rect;
      return;
    }
    if (!again) {
      again = true;
      sim.MouseMove(rect.GetTopLeft() + wxPoint(20, 8));
      shown->m_dimStyle->GetPreview()->Refresh();
      return;
    }
    sim.Char(WXK_ESCAPE);
    escape.Stop();
  });
  escape.Start(150);
  ASSERT_TRUE(view->OnCmdMsg(QSxeView::kCmdPageSetup, CN_COMMAND, nullptr));
  escape.Stop();
  EXPECT_TRUE(again);
  EXPECT_EQ(page->GetDimStyle(), builtIn);
  const std::string logged = testutil::LogText().substr(logBefore);
  EXPECT_EQ(logged.find("not found"), std::string::npos) << logged;
  doc->SetModifiedFlag(false);
  doc->OnCloseDocument();
  WxTestEnv::Pump(50);
  QDimStyleManager::Delete(L"narrow");
  QSettings::GetInstance()->SetCurrentTabInPageSetup(0);
}

}  // namespace

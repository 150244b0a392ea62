// F12 in the program under a real display: the settings sheet opens on the page stored
// in the profile, and OK keeps the page it was closed on; a real click on the wires
// page's tree entry and on its automatic-connection check, then on OK, stores both.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/testing.h>
#include <wx/timer.h>
#include <wx/treebook.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <utility>
#include <vector>

#include <wx/regex.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "FakeShellUi.h"
#include "Profile.h"
#include "SysInfo.h"
#include "WxTestEnv.h"
#include "dlg/QDlgAppSettings.h"
#include "dlg/QDlgDiagramPages.h"
#include "dlg/QSummFieldsGrid.h"
#include "dlg/QTreePropSheet.h"
#include "foundation/QSettings.h"
#include "shell/AppSettings.h"
#include "shell/CAppCore.h"
#include "shell/ChildFrm.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "FileSys.h"
#include "TestUtil.h"
#include "panels/QPanelSymbolsWnd.h"

namespace {

using testutil::WxTestEnv;

struct SheetSeen {
  bool opened = false;
  int selection = -1;
  int pages = 0;
  wxString title;
};

// Looks at the sheet, turns to another page and ends it with OK.
class ExpectSettingsSheet : public wxExpectModalBase<wxDialog> {
 public:
  ExpectSettingsSheet(SheetSeen& seen, int turnTo) : m_seen(seen), m_turnTo(turnTo) {}

 protected:
  int OnInvoked(wxDialog* dlg) const override {
    auto* sheet = dynamic_cast<QTreePropSheet*>(dlg);
    if (!sheet) return wxID_CANCEL;
    sheet->InitDialog();
    m_seen.opened = true;
    m_seen.selection = sheet->GetActivePageIndex();
    m_seen.pages = sheet->GetPageCount();
    m_seen.title = sheet->GetTree()->GetPageText(static_cast<size_t>(sheet->GetTree()->GetSelection()));
    sheet->GetTree()->SetSelection(static_cast<size_t>(sheet->GetTree()->FindPage(sheet->GetPage(m_turnTo))));
    return sheet->ReadBackShownPages() ? wxID_OK : wxID_CANCEL;
  }

 private:
  SheetSeen& m_seen;
  int m_turnTo;
};

class SettingsSheetWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start(new KestrovaApp)); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }
  void SetUp() override {
    main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
    ASSERT_NE(main, nullptr);
    main->Show();
    main->Raise();
    WxTestEnv::Pump(200);
    ASSERT_NE(main->GetActiveChild(), nullptr);
    main->GetActiveChild()->GetViewWindow()->SetFocus();
    WxTestEnv::Pump(100);
  }
  CMainFrame* main = nullptr;
};

TEST_F(SettingsSheetWindowTest, F12OpensTheStoredPageAndOkKeepsThePageShown) {
  WriteProfileInt(AppSettings::kSection, AppSettings::kCurrentIndex, 3);

  SheetSeen seen;
  wxTEST_DIALOG(
      {
        wxUIActionSimulator sim;
        sim.Char(WXK_F12);
        WxTestEnv::WaitUntil([&] { return seen.opened; }, 10000);
      },
      ExpectSettingsSheet(seen, 1));
  ASSERT_TRUE(seen.opened);
  EXPECT_EQ(seen.selection, 3);
  EXPECT_EQ(seen.title, "Others");
  // Five program pages (no service page outside service mode), then the active
  // diagram's eight pages.
  EXPECT_EQ(seen.pages, 5 + 8);
  EXPECT_EQ(GetProfileInt(AppSettings::kSection, AppSettings::kCurrentIndex, -1), 1);
}

wxTreeItemId FindItem(wxTreeCtrl* tree, const wxTreeItemId& parent, const wxString& text) {
  wxTreeItemIdValue cookie;
  for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk();
       item = tree->GetNextChild(parent, cookie)) {
    if (tree->GetItemText(item) == text) return item;
    if (wxTreeItemId inner = FindItem(tree, item, text); inner.IsOk()) return inner;
  }
  return wxTreeItemId();
}

// The settings sheet once it is up and has taken its size; the timer that looked for it
// stops.
QTreePropSheet* SheetUp(wxTimer& timer) {
  QTreePropSheet* sheet = WxTestEnv::ShownWindow<QTreePropSheet>();
  if (!sheet) return nullptr;
  timer.Stop();
  WxTestEnv::WaitUntil([&] { return sheet->HasTakenItsSize(); }, 5000);
  WxTestEnv::Pump(200);
  return sheet;
}

// A real click on the tree's entry of that text.
bool ClickTreeEntry(QTreePropSheet* sheet, const wxString& text) {
  wxTreeCtrl* tree = sheet->GetTree()->GetTreeCtrl();
  const wxTreeItemId item = FindItem(tree, tree->GetRootItem(), text);
  wxRect rect;
  if (!item.IsOk() || !tree->GetBoundingRect(item, rect, true)) return false;
  wxUIActionSimulator sim;
  WxTestEnv::ClickAt(sim, tree->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
  return true;
}

TEST_F(SettingsSheetWindowTest, ClicksOnTheWiresPageAndItsCheckAreStoredOnOk) {
  QSettings::GetInstance()->SetUseAutoConnectSymbol(1);
  WriteProfileInt(AppSettings::kSection, AppSettings::kCurrentIndex, 0);

  // The sheet runs its own loop once F12 arrives; a timer does the user's part there.
  bool clickedPage = false, unchecked = false, closed = false, okOnScreen = false;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    QTreePropSheet* sheet = SheetUp(timer);
    if (!sheet) return;
    wxUIActionSimulator sim;
    if (ClickTreeEntry(sheet, "Wires"))
      clickedPage = WxTestEnv::WaitUntil([&] { return sheet->GetActivePageIndex() == 4; });
    auto* check = dynamic_cast<wxCheckBox*>(
        sheet->GetPage(4)->FindWindow(QDlgSettingsWire::kIdAutoConnect));
    if (clickedPage && check) {
      WxTestEnv::Pump(100);
      const wxRect box = check->GetScreenRect();
      WxTestEnv::ClickAt(sim, wxPoint(box.x + 8, box.y + box.height / 2));
      unchecked = WxTestEnv::WaitUntil([&] { return !check->GetValue(); });
    }
    const wxRect ok = sheet->FindWindow(wxID_OK)->GetScreenRect();
    // The sheet, grown to its widest page, still fits the screen with its buttons.
    const wxRect area = wxDisplay(0u).GetClientArea();
    okOnScreen = area.Contains(ok) && area.Contains(sheet->GetScreenRect());
    WxTestEnv::ClickAt(sim, wxPoint(ok.x + ok.width / 2, ok.y + ok.height / 2));
    closed = WxTestEnv::WaitUntil([&] { return !sheet->IsModal(); }, 3000);
    if (!closed) sheet->EndModal(wxID_CANCEL);
  });
  timer.Start(100);
  wxUIActionSimulator sim;
  sim.Char(WXK_F12);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return closed || !timer.IsRunning(); }, 15000));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return closed; }, 15000));
  timer.Stop();
  EXPECT_TRUE(clickedPage);
  EXPECT_TRUE(unchecked);
  EXPECT_TRUE(okOnScreen);
  EXPECT_EQ(GetProfileInt(L"Control", L"AutoConnectSymbol", -1), 0);
  EXPECT_EQ(GetProfileInt(AppSettings::kSection, AppSettings::kCurrentIndex, -1), 4);
  EXPECT_EQ(QSettings::GetInstance()->GetUseAutoConnectSymbol(), 0);
}

// A German user (decimal comma): the sheet shows its decimals with a comma, the drawing
// scale and the line thickness coefficient of the symbols page and the distances of the
// wire numbers' labels; "2,5" typed with real keys into the scale is 2.5 after OK.
TEST_F(SettingsSheetWindowTest, AGermanUserSeesDecimalCommasAndTypesOne) {
  struct GermanUser {
    GermanUser() { SysInfo::SetDecimalSeparatorOverride(L","); }
    ~GermanUser() { SysInfo::SetDecimalSeparatorOverride(nullptr); }
  } german;
  FakeShellUi ui;  // a refused field says so here, without a window that waits
  CAppCore* core = CAppCore::Get();
  const double scale = core->GetIniScale(), coef = core->GetCoefThick();
  core->ApplyAppSettings(AppSettings::Read(1.5, 1.3), 0);
  wxString scaleShown, coefShown, distanceShown, rangeShown;
  bool typed = false, closed = false;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    QTreePropSheet* sheet = SheetUp(timer);
    if (!sheet) return;
    wxUIActionSimulator sim;
    if (ClickTreeEntry(sheet, "Copying and symbols") && WxTestEnv::WaitUntil([&] { return sheet->GetActivePageIndex() == 2; })) {
      auto* field = dynamic_cast<wxTextCtrl*>(sheet->GetPage(2)->FindWindow(QDlgSettingsSymbols::kIdScale));
      auto* coefField = dynamic_cast<wxTextCtrl*>(sheet->GetPage(2)->FindWindow(QDlgSettingsSymbols::kIdCoef));
      if (field && coefField) {
        scaleShown = field->GetValue();
        coefShown = coefField->GetValue();
        WxTestEnv::Pump(100);
        const wxRect box = field->GetScreenRect();
        WxTestEnv::ClickAt(sim, wxPoint(box.x + box.width / 2, box.y + box.height / 2));
        WxTestEnv::Pump(100);
        field->SetFocus();
        field->SelectAll();
        WxTestEnv::Pump(50);
        sim.Text("2,5");
        typed = WxTestEnv::WaitUntil([&] { return field->GetValue() == "2,5"; });
      }
    }
    if (ClickTreeEntry(sheet, "Numbering of wires") &&
        WxTestEnv::WaitUntil([&] { return dynamic_cast<QDlgSetNumberingWire*>(sheet->GetBookCtrl()->GetCurrentPage()); })) {
      wxWindow* page = sheet->GetBookCtrl()->GetCurrentPage();
      if (auto* field = dynamic_cast<wxTextCtrl*>(page->FindWindow(QDlgSetNumberingWire::kIdDistB))) {
        distanceShown = field->GetValue();
        // The arrows step it and write it as it is shown.
        if (auto* spin = page->FindWindow(QDlgSetNumberingWire::kIdDistBSpin)) {
          wxSpinEvent up(wxEVT_SPIN_UP, spin->GetId());
          up.SetEventObject(spin);
          spin->GetEventHandler()->ProcessEvent(up);
          rangeShown = field->GetValue();
        }
      }
    }
    const wxRect ok = sheet->FindWindow(wxID_OK)->GetScreenRect();
    WxTestEnv::ClickAt(sim, wxPoint(ok.x + ok.width / 2, ok.y + ok.height / 2));
    closed = WxTestEnv::WaitUntil([&] { return !sheet->IsModal(); }, 3000);
    if (!closed) sheet->EndModal(wxID_CANCEL);
  });
  timer.Start(100);
  wxUIActionSimulator sim;
  sim.Char(WXK_F12);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return closed || !timer.IsRunning(); }, 15000));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return closed; }, 15000));
  timer.Stop();
  const double typedScale = core->GetIniScale();
  const int storedScale = GetProfileInt(L"Symbols", L"IniScale", -1);
  core->ApplyAppSettings(AppSettings::Read(scale, coef), 0);
  EXPECT_EQ(scaleShown, "1,5");
  EXPECT_EQ(coefShown, "1,3");
  const wxRegEx decimal("^[0-9]+,[0-9]$");
  EXPECT_TRUE(decimal.Matches(distanceShown)) << distanceShown;
  EXPECT_TRUE(decimal.Matches(rangeShown)) << rangeShown;
  EXPECT_TRUE(typed);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_DOUBLE_EQ(typedScale, 2.5);
  EXPECT_EQ(storedScale, 25);
}

// Real clicks through every page of the tree, twice: the sheet takes the size of its
// largest page before the user turns to it, so OK and Cancel stay where they were, and
// the sheet stays on the screen.
TEST_F(SettingsSheetWindowTest, OkAndCancelStayPutWhileTheUserTurnsThroughEveryPage) {
  WriteProfileInt(AppSettings::kSection, AppSettings::kCurrentIndex, 0);
  bool done = false;
  int pagesClicked = 0;
  std::vector<std::pair<wxString, wxRect>> moved;
  wxRect okAtStart, cancelAtStart, sheetRect;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    QTreePropSheet* sheet = SheetUp(timer);
    if (!sheet) return;
    wxWindow* ok = sheet->FindWindow(wxID_OK);
    wxWindow* cancel = sheet->FindWindow(wxID_CANCEL);
    okAtStart = ok->GetScreenRect();
    cancelAtStart = cancel->GetScreenRect();
    for (int turn = 0; turn < 2 * sheet->GetPageCount(); ++turn) {
      const int i = turn % sheet->GetPageCount();
      const size_t position = static_cast<size_t>(sheet->GetTree()->FindPage(sheet->GetPage(i)));
      const wxString text = sheet->GetTree()->GetPageText(position);
      if (!ClickTreeEntry(sheet, text)) continue;
      if (!WxTestEnv::WaitUntil([&] { return sheet->GetActivePageIndex() == i; })) continue;
      ++pagesClicked;
      WxTestEnv::Pump(300);
      if (ok->GetScreenRect() != okAtStart || cancel->GetScreenRect() != cancelAtStart)
        moved.emplace_back(text, ok->GetScreenRect());
    }
    sheetRect = sheet->GetScreenRect();
    sheet->EndModal(wxID_CANCEL);
    done = true;
  });
  timer.Start(100);
  wxUIActionSimulator sim;
  sim.Char(WXK_F12);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return done; }, 60000));
  EXPECT_EQ(pagesClicked, 2 * (5 + 8));
  for (const auto& [page, okRect] : moved)
    ADD_FAILURE() << "OK moved from " << okAtStart.x << "," << okAtStart.y << " to " << okRect.x << "," << okRect.y
                  << " after the page \"" << page << "\"";
  EXPECT_TRUE(wxDisplay(0u).GetClientArea().Contains(sheetRect));
}

// Real input: Settings > Folders, an empty folder typed over the library's, OK, with every
// pane shown: the panes follow the library without a word from the toolkit (the tests'
// handler fails on any), and the symbols pane says the folder holds no symbols.
TEST_F(SettingsSheetWindowTest, AnEmptyFolderTypedAsTheLibraryIsTakenWithoutAToolkitMessage) {
  testutil::TempDir empty;
  QSettings* settings = QSettings::GetInstance();
  const CString library = settings->GetLibPath();
  for (unsigned id : {CMainFrame::kPaneSymbols, CMainFrame::kPaneDrawings, CMainFrame::kPaneElements,
                      CMainFrame::kPaneFavourites, CMainFrame::kPaneExplorer, CMainFrame::kPaneProperties,
                      CMainFrame::kPaneLayers, CMainFrame::kPanePages, CMainFrame::kPaneSearch})
    main->OnShowPane(id);
  WxTestEnv::Pump(300);
  main->GetActiveChild()->GetViewWindow()->SetFocus();
  WxTestEnv::Pump(100);
  WriteProfileInt(AppSettings::kSection, AppSettings::kCurrentIndex, 1);
  const wxString typed(FileSys::ToSystemText(FileSys::ToStoredPath(empty.path())).GetString());
  bool typedIn = false, closed = false;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    QTreePropSheet* sheet = SheetUp(timer);
    if (!sheet) return;
    wxUIActionSimulator sim;
    if (ClickTreeEntry(sheet, "Folders") && WxTestEnv::WaitUntil([&] { return sheet->GetActivePageIndex() == 0; })) {
      if (auto* field = dynamic_cast<wxTextCtrl*>(sheet->GetPage(0)->FindWindow(QPDPathPage::kIdLib))) {
        WxTestEnv::ClickMiddle(sim, field);
        WxTestEnv::Pump(100);
        field->SelectAll();
        sim.Text(typed.utf8_str());
        typedIn = WxTestEnv::WaitUntil([&] { return field->GetValue() == typed; });
      }
    }
    WxTestEnv::ClickMiddle(sim, sheet->FindWindow(wxID_OK));
    closed = WxTestEnv::WaitUntil([&] { return !sheet->IsModal(); }, 3000);
    if (!closed) sheet->EndModal(wxID_CANCEL);
  });
  timer.Start(100);
  wxUIActionSimulator sim;
  sim.Char(WXK_F12);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return closed; }, 20000));
  WxTestEnv::Pump(500);
  EXPECT_TRUE(typedIn);
  EXPECT_EQ(settings->GetLibPath(), FileSys::ToStoredPath(empty.path()));
  Slon::QPanelSymbolsWnd* symbols = main->GetSymbolsPane();
  ASSERT_NE(symbols, nullptr);
  EXPECT_TRUE(symbols->GetHint()->IsShown());
  EXPECT_TRUE(symbols->GetHint()->GetLabel().StartsWith("No symbols were found")) << symbols->GetHint()->GetLabel();

  settings->SetLibPath(library);
  main->RefreshLibraryPanes();
  for (unsigned id : {CMainFrame::kPaneDrawings, CMainFrame::kPaneElements, CMainFrame::kPaneLayers,
                      CMainFrame::kPanePages, CMainFrame::kPaneSearch})
    main->GetAuiManager().GetPane(wxString::Format("pane%u", id)).Hide();
  main->GetAuiManager().Update();
  WxTestEnv::Pump(100);
}

// Real input on the page "Name and variables": a row added with its button, a name typed
// into it and Enter: the name is taken and the cell's editor closes, the sheet stays up.
TEST_F(SettingsSheetWindowTest, EnterInTheFieldsGridTakesTheTextAndClosesTheEditor) {
  bool done = false, editing = false, sheetOpen = false, editorOpen = true;
  wxString name;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    QTreePropSheet* sheet = SheetUp(timer);
    if (!sheet) return;
    wxUIActionSimulator sim;
    CSummPage* page = nullptr;
    for (int i = 0; i < sheet->GetPageCount() && !page; ++i) page = dynamic_cast<CSummPage*>(sheet->GetPage(i));
    if (page && ClickTreeEntry(sheet, "Name and variables") &&
        WxTestEnv::WaitUntil([&] { return page->IsShownOnScreen(); })) {
      QSummFieldsGrid* grid = page->GetGrid();
      WxTestEnv::ClickMiddle(sim, page->FindWindow(CSummPage::kIdAdd));
      WxTestEnv::Pump(200);
      sim.Text("Plant");
      editing = WxTestEnv::WaitUntil([&] { return grid->IsCellEditControlShown(); });
      WxTestEnv::Pump(100);
      sim.Char(WXK_RETURN);
      WxTestEnv::WaitUntil([&] { return !grid->IsCellEditControlShown() || !sheet->IsModal(); }, 2000);
      WxTestEnv::Pump(200);
      editorOpen = grid->IsCellEditControlShown();
      sheetOpen = sheet->IsModal();
      name = grid->GetNumberRows() > 0 ? grid->GetCellValue(grid->GetNumberRows() - 1, 0) : wxString();
    }
    if (sheet->IsModal()) sheet->EndModal(wxID_CANCEL);
    done = true;
  });
  timer.Start(100);
  wxUIActionSimulator sim;
  sim.Char(WXK_F12);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return done; }, 20000));
  WxTestEnv::Pump(200);
  EXPECT_TRUE(editing) << "typing opened the name cell's editor";
  EXPECT_FALSE(editorOpen) << "Enter closed the editor";
  EXPECT_EQ(name, "Plant");
  EXPECT_TRUE(sheetOpen) << "Enter in the editor left the sheet up";
}

}  // namespace

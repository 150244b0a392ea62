// The docking panes of the main frame under a real display: the first arrangement, a
// pane closed with its close button that stays closed in a frame rebuilt on the same
// profile, and the reset of the panes that brings it back.
#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <map>
#include <tuple>

#include "FakeShellUi.h"
#include "panels/ExplorerWnd.h"
#include "panels/PropertiesPaneWnd.h"
#include <wx/propgrid/manager.h>
#include "WxTestEnv.h"
#include "shell/CAppCore.h"
#include "shell/CDocument.h"
#include "shell/CView.h"
#include "shell/ChildFrm.h"
#include "shell/CommandIds.h"
#include "shell/IZoomBoxes.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "shell/ShellHelpers.h"
#include "Profile.h"
#include "dlg/QDlgVnq.h"
#include "views/QSxeDoc.h"
#include "views/QVnqDoc.h"
#include "views/ViewPanes.h"

namespace {

using testutil::WxTestEnv;

class DockingPanesWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start(new KestrovaApp)); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }
  static CMainFrame* Main() { return dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow()); }
  // The pane's entry of View > Panels.
  static void Toggle(CMainFrame* frame, unsigned id) {
    wxCommandEvent menu(wxEVT_MENU, WxId(id));
    frame->GetEventHandler()->ProcessEvent(menu);
  }
  static wxAuiPaneInfo& Pane(CMainFrame* frame, unsigned id) {
    return frame->GetAuiManager().GetPane(wxString::Format("pane%u", id));
  }
  // A frame built anew on the profile, as at the next start; the program's frame
  // stays the one the rest of the program speaks to.
  template <class Check>
  static void InRebuiltFrame(Check check) {
    CMainFrame* main = Main();
    auto* frame = new CMainFrame;
    frame->LoadLayout();
    check(frame);
    frame->Destroy();
    WxTestEnv::Pump(50);
    SetMainFrameWnd(main);
    SetZoomBoxes(main);
    SetViewPanes(main);
  }
};

TEST_F(DockingPanesWindowTest, ClosedPaneStaysClosedAfterARebuildUntilThePanesAreReset) {
  CMainFrame* main = Main();
  ASSERT_NE(main, nullptr);
  main->SetSize(0, 0, 1280, 960);
  main->Show();
  WxTestEnv::Pump(200);

  // First start: favourites along the top, symbols at the left, explorer over the
  // property pane at the right; the others hidden.
  EXPECT_TRUE(Pane(main, CMainFrame::kPaneFavourites).IsShown());
  EXPECT_EQ(Pane(main, CMainFrame::kPaneFavourites).dock_direction, wxAUI_DOCK_TOP);
  EXPECT_EQ(Pane(main, CMainFrame::kPaneSymbols).dock_direction, wxAUI_DOCK_LEFT);
  for (unsigned id : {CMainFrame::kPaneExplorer, CMainFrame::kPaneProperties}) {
    EXPECT_TRUE(Pane(main, id).IsShown()) << id;
    EXPECT_EQ(Pane(main, id).dock_direction, wxAUI_DOCK_RIGHT) << id;
  }
  EXPECT_LT(Pane(main, CMainFrame::kPaneExplorer).rect.y, Pane(main, CMainFrame::kPaneProperties).rect.y);
  for (unsigned id : {105u, 109u, 110u, 112u, 113u}) EXPECT_FALSE(Pane(main, id).IsShown()) << id;

  wxAuiPaneInfo& symbols = Pane(main, CMainFrame::kPaneSymbols);
  ASSERT_TRUE(symbols.IsShown());
  // Closed as its close button closes it (the manager's close, with its event).
  wxAuiManagerEvent event(wxEVT_AUI_PANE_CLOSE);
  event.SetManager(&main->GetAuiManager());
  event.SetPane(&symbols);
  main->GetAuiManager().ProcessEvent(event);
  if (!event.GetVeto()) main->GetAuiManager().ClosePane(symbols);
  main->GetAuiManager().Update();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !Pane(main, CMainFrame::kPaneSymbols).IsShown(); }, 5000));
  main->SaveLayout();  // as the frame does when it closes

  InRebuiltFrame([](CMainFrame* frame) {
    EXPECT_FALSE(Pane(frame, CMainFrame::kPaneSymbols).IsShown());
    EXPECT_TRUE(Pane(frame, CMainFrame::kPaneExplorer).IsShown());
    EXPECT_TRUE(Pane(frame, CMainFrame::kPaneFavourites).IsShown());
  });

  // Reset of the panes: the next frame has the first arrangement again.
  {
    FakeShellUi ui;
    ui.answers.push_back(IDOK);
    wxCommandEvent reset(wxEVT_MENU, WxId(Cmd::ResetPanels));
    main->GetEventHandler()->ProcessEvent(reset);
    EXPECT_EQ(ui.messages.size(), 1u) << "asked to restart";
  }
  InRebuiltFrame([](CMainFrame* frame) {
    EXPECT_TRUE(Pane(frame, CMainFrame::kPaneSymbols).IsShown());
    EXPECT_EQ(Pane(frame, CMainFrame::kPaneSymbols).dock_direction, wxAUI_DOCK_LEFT);
  });
}

// The buttons of the panes bar look pressed while their pane shows: a click shows a
// hidden pane and hides a shown one.
TEST_F(DockingPanesWindowTest, PanesBarButtonsShowAndHideTheirPanes) {
  CMainFrame* main = Main();
  ASSERT_NE(main, nullptr);
  main->SetSize(0, 0, 1280, 960);
  main->Show();
  WxTestEnv::Pump(200);
  auto* bar = dynamic_cast<wxAuiToolBar*>(main->GetAuiManager().GetPane("Panes").window);
  ASSERT_NE(bar, nullptr);
  const int tool = WxId(CMainFrame::kPaneLayers);
  const bool before = Pane(main, CMainFrame::kPaneLayers).IsShown();
  wxUIActionSimulator sim;
  for (bool shown : {!before, before}) {
    const wxRect rect = bar->GetToolRect(tool);
    ASSERT_FALSE(rect.IsEmpty());
    WxTestEnv::ClickAt(sim, bar->ClientToScreen(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2)));
    EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return Pane(main, CMainFrame::kPaneLayers).IsShown() == shown; }, 5000))
        << "shown: " << shown;
    WxTestEnv::Pump(100);
  }
  // View > Panels does the same.
  for (bool shown : {!before, before}) {
    Toggle(main, CMainFrame::kPaneLayers);
    EXPECT_EQ(Pane(main, CMainFrame::kPaneLayers).IsShown(), shown);
  }
}

// Every pane of the right side shown at once: the property grid keeps room for rows.
TEST_F(DockingPanesWindowTest, ThePropertyGridKeepsRoomBesideManyPanes) {
  CMainFrame* main = Main();
  ASSERT_NE(main, nullptr);
  main->SetSize(0, 0, 1280, 960);
  main->Show();
  for (unsigned id : {CMainFrame::kPaneExplorer, CMainFrame::kPaneProperties, CMainFrame::kPanePages,
                      CMainFrame::kPaneLayers, CMainFrame::kPaneSearch})
    if (!Pane(main, id).IsShown()) Toggle(main, id);
  WxTestEnv::Pump(300);
  CPropertiesPaneWnd* props = main->GetPropertiesWindow();
  ASSERT_NE(props, nullptr);
  wxPropertyGrid* grid = props->GetGridManager()->GetGrid();
  EXPECT_GE(grid->GetClientSize().y, 5 * grid->GetRowHeight());
  for (unsigned id : {CMainFrame::kPanePages, CMainFrame::kPaneLayers, CMainFrame::kPaneSearch})
    Toggle(main, id);
}

// Real input: Ctrl+F shows the search pane inside the main window as it is; the window
// does not grow to the height of the screen. So in a window of the usual panes, and in a
// larger one with every other pane shown, where the toolkit has nothing to complain of
// (the tests' handler fails on any message).
TEST_F(DockingPanesWindowTest, CtrlFShowsTheSearchPaneWithoutResizingTheMainWindow) {
  CMainFrame* main = Main();
  ASSERT_NE(main, nullptr);
  main->Show();
  const unsigned others[] = {CMainFrame::kPaneSymbols, CMainFrame::kPaneDrawings, CMainFrame::kPaneElements,
                             CMainFrame::kPaneFavourites, CMainFrame::kPaneExplorer, CMainFrame::kPaneProperties,
                             CMainFrame::kPaneIc, CMainFrame::kPaneLayers, CMainFrame::kPanePages};
  for (const auto& [size, every] : {std::pair{wxSize(1000, 860), false}, std::pair{wxSize(1440, 990), true}}) {
    std::vector<unsigned> shown;
    if (every)
      for (unsigned id : others)
        if (!Pane(main, id).IsShown()) {
          Toggle(main, id);
          shown.push_back(id);
        }
    if (Pane(main, CMainFrame::kPaneSearch).IsShown()) Toggle(main, CMainFrame::kPaneSearch);
    main->SetSize(0, 0, size.x, size.y);
    WxTestEnv::Pump(300);
    const wxSize before = main->GetSize();
    ASSERT_EQ(before, size);
    main->Raise();
    main->SetFocus();
    WxTestEnv::Pump(100);
    wxUIActionSimulator sim;
    sim.Char('f', wxMOD_CONTROL);
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return main->GetPaneWindow(CMainFrame::kPaneSearch) != nullptr; }, 3000));
    ASSERT_TRUE(WxTestEnv::WaitUntil(
        [&] { return main->GetPaneWindow(CMainFrame::kPaneSearch)->IsShownOnScreen(); }, 3000));
    WxTestEnv::Pump(500);  // the pane's second fitting, once the toolkit settled its fonts
    EXPECT_EQ(main->GetSize(), before) << size.x;
    Toggle(main, CMainFrame::kPaneSearch);
    for (unsigned id : shown) Toggle(main, id);
    WxTestEnv::Pump(100);
  }
}

// A pane shown on a side that has no room left for every pane's least height: each
// pane of that side still shows whole inside the frame, the new one with its own
// contents, none over another.
TEST_F(DockingPanesWindowTest, APaneShownOnAFullSideShowsWholeBesideTheOthers) {
  CMainFrame* main = Main();
  ASSERT_NE(main, nullptr);
  main->SetSize(0, 0, 1200, 800);
  main->Show();
  const unsigned right[] = {CMainFrame::kPaneExplorer, CMainFrame::kPaneProperties, CMainFrame::kPaneLayers,
                            CMainFrame::kPanePages};
  for (unsigned id : right)
    if (Pane(main, id).IsShown() != (id != CMainFrame::kPanePages)) Toggle(main, id);
  for (unsigned id : {CMainFrame::kPaneIc, CMainFrame::kPaneSearch})
    if (Pane(main, id).IsShown()) Toggle(main, id);
  WxTestEnv::Pump(300);
  ASSERT_FALSE(Pane(main, CMainFrame::kPanePages).IsShown());

  // The Pages button of the panes bar, clicked.
  auto* bar = dynamic_cast<wxAuiToolBar*>(main->GetAuiManager().GetPane("Panes").window);
  ASSERT_NE(bar, nullptr);
  const wxRect tool = bar->GetToolRect(WxId(CMainFrame::kPanePages));
  ASSERT_FALSE(tool.IsEmpty());
  wxUIActionSimulator sim;
  WxTestEnv::ClickAt(sim, bar->ClientToScreen(wxPoint(tool.x + tool.width / 2, tool.y + tool.height / 2)));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Pane(main, CMainFrame::kPanePages).IsShown(); }, 5000));
  WxTestEnv::Pump(300);

  const wxRect client(main->ClientToScreen(wxPoint(0, 0)), main->GetClientSize());
  std::vector<wxRect> places;
  for (unsigned id : right) {
    wxWindow* holder = Pane(main, id).window;
    ASSERT_NE(holder, nullptr);
    const wxRect place = holder->GetScreenRect();
    EXPECT_TRUE(holder->IsShownOnScreen()) << id;
    EXPECT_GE(place.height, main->FromDIP(40)) << id;
    EXPECT_TRUE(client.Contains(place)) << id << ": " << place.y << "+" << place.height << " in " << client.y << "+"
                                        << client.height;
    for (const wxRect& other : places) EXPECT_FALSE(other.Intersects(place)) << id;
    places.push_back(place);
  }
  // The pane's own list is there, inside its own place.
  wxWindow* pages = main->GetPaneWindow(CMainFrame::kPanePages);
  ASSERT_NE(pages, nullptr);
  EXPECT_TRUE(pages->IsShownOnScreen());
  EXPECT_TRUE(Pane(main, CMainFrame::kPanePages).window->GetScreenRect().Contains(pages->GetScreenRect()));
  for (unsigned id : {CMainFrame::kPaneLayers, CMainFrame::kPanePages}) Toggle(main, id);
}

// Every pane shown at once in a main window of a small screen (1366 × 768 less the
// desktop's panel and the title bar), with real input: the panes bar's buttons, Ctrl+F
// and the tabs of two diagrams clicked in turn. No pane is squeezed below what its
// controls need (the toolkit would complain of scroll bars without room, and the test's
// handler fails the test on that), none leaves the frame or covers another.
TEST_F(DockingPanesWindowTest, EveryPaneShownAtOnceOnASmallScreenKeepsRoomForItsControls) {
  CMainFrame* main = Main();
  ASSERT_NE(main, nullptr);
  main->Show();
  main->SetSize(0, 0, 1366, 700);
  CAppCore* app = CAppCore::Get();
  ASSERT_NE(app, nullptr);
  CDocument* first = app->NewDocument(1);
  CDocument* second = app->NewDocument(1);
  ASSERT_TRUE(first && second);
  WxTestEnv::Pump(300);
  auto* bar = dynamic_cast<wxAuiToolBar*>(main->GetAuiManager().GetPane("Panes").window);
  ASSERT_NE(bar, nullptr);
  wxUIActionSimulator sim;
  const unsigned panes[] = {CMainFrame::kPaneSymbols, CMainFrame::kPaneDrawings, CMainFrame::kPaneElements,
                            CMainFrame::kPaneExplorer, CMainFrame::kPaneProperties, CMainFrame::kPaneLayers,
                            CMainFrame::kPanePages};
  for (unsigned id : panes) {
    if (Pane(main, id).IsShown()) continue;
    const wxRect tool = bar->GetToolRect(WxId(id));
    ASSERT_FALSE(tool.IsEmpty()) << id;
    WxTestEnv::ClickAt(sim, bar->ClientToScreen(wxPoint(tool.x + tool.width / 2, tool.y + tool.height / 2)));
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Pane(main, id).IsShown(); }, 5000)) << id;
    WxTestEnv::Pump(100);
  }
  main->Raise();
  main->SetFocus();
  WxTestEnv::Pump(100);
  sim.Char('f', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Pane(main, CMainFrame::kPaneSearch).IsShown(); }, 3000));
  WxTestEnv::Pump(300);

  // The tabs of the two diagrams, clicked in turn.
  wxAuiNotebook* notebook = main->GetNotebook();
  for (CDocument* doc : {first, second, first}) {
    CChildFrame* child = nullptr;
    for (CView* view : doc->GetViews())
      if (auto* frame = dynamic_cast<CChildFrame*>(view->GetParentFrame())) child = frame;
    ASSERT_NE(child, nullptr);
    wxAuiTabCtrl* tabs = nullptr;
    int index = -1;
    ASSERT_TRUE(notebook->FindTab(child, &tabs, &index) && tabs);
    const wxRect r = tabs->GetPage(static_cast<size_t>(index)).rect;
    WxTestEnv::ClickAt(sim, tabs->ClientToScreen(wxPoint(r.x + r.width / 2, r.y + r.height / 2)));
    EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return main->GetActiveChild() == child; }, 3000));
    WxTestEnv::Pump(200);
  }

  const wxRect client(main->ClientToScreen(wxPoint(0, 0)), main->GetClientSize());
  std::vector<std::pair<unsigned, wxRect>> places;
  for (unsigned id : {CMainFrame::kPaneSymbols, CMainFrame::kPaneDrawings, CMainFrame::kPaneElements,
                      CMainFrame::kPaneExplorer, CMainFrame::kPaneProperties, CMainFrame::kPaneLayers,
                      CMainFrame::kPanePages, CMainFrame::kPaneSearch}) {
    wxWindow* holder = Pane(main, id).window;
    ASSERT_NE(holder, nullptr);
    const wxRect place = holder->GetScreenRect();
    EXPECT_TRUE(holder->IsShownOnScreen()) << id;
    EXPECT_GE(place.height, CMainFrame::PaneFloor(main)) << id;
    EXPECT_TRUE(client.Contains(place)) << id;
    for (const auto& [other, rect] : places) EXPECT_FALSE(rect.Intersects(place)) << id << " and " << other;
    places.emplace_back(id, place);
  }
  // The property grid keeps room for rows.
  wxPropertyGrid* grid = main->GetPropertiesWindow()->GetGridManager()->GetGrid();
  EXPECT_GE(grid->GetClientSize().y, 3 * grid->GetRowHeight());

  for (unsigned id : {CMainFrame::kPaneDrawings, CMainFrame::kPaneElements, CMainFrame::kPaneLayers,
                      CMainFrame::kPanePages, CMainFrame::kPaneSearch})
    Toggle(main, id);
  for (CDocument* doc : {first, second}) doc->OnCloseDocument();
  WxTestEnv::Pump(100);
}

// Four documents open: the list of the tabs (the button at the right of the tab strip)
// offers each document enabled, and Down, Return on an entry switches to its document.
TEST_F(DockingPanesWindowTest, TheListOfTabsSwitchesToThePickedDocument) {
  CMainFrame* main = Main();
  ASSERT_NE(main, nullptr);
  main->Show();
  main->SetSize(0, 0, 1366, 700);
  CAppCore* app = CAppCore::Get();
  std::vector<CDocument*> docs;
  for (int i = 0; i < 4; ++i) docs.push_back(app->NewDocument(1));
  for (CDocument* doc : docs) ASSERT_NE(doc, nullptr);
  WxTestEnv::Pump(300);
  CChildFrame* first = nullptr;
  for (CView* view : docs[0]->GetViews())
    if (auto* frame = dynamic_cast<CChildFrame*>(view->GetParentFrame())) first = frame;
  ASSERT_NE(first, nullptr);
  ASSERT_NE(main->GetActiveChild(), first);
  wxAuiTabCtrl* tabs = nullptr;
  int index = -1;
  ASSERT_TRUE(main->GetNotebook()->FindTab(first, &tabs, &index) && tabs);
  // The list's button, looked for along the strip from its right end.
  wxRect button;
  const wxSize strip = tabs->GetClientSize();
  for (int x = strip.x - 1; x > 0 && button.IsEmpty(); --x) {
    wxAuiTabContainerButton* hit = nullptr;
    if (tabs->ButtonHitTest(x, strip.y / 2, &hit) && hit && hit->id == wxAUI_BUTTON_WINDOWLIST) button = hit->rect;
  }
  ASSERT_FALSE(button.IsEmpty());

  std::vector<bool> enabled;
  auto onOpen = [&](wxMenuEvent& event) {
    event.Skip();
    wxMenu* menu = event.GetMenu();
    if (!menu || !enabled.empty()) return;
    tabs->CallAfter([&enabled, menu, index] {
      WxTestEnv::Pump(100);
      for (const wxMenuItem* item : menu->GetMenuItems()) enabled.push_back(item->IsEnabled());
      wxUIActionSimulator keys;
      for (int i = 0; i <= index; ++i) {
        keys.Char(WXK_DOWN);
        WxTestEnv::Pump(50);
      }
      keys.Char(WXK_RETURN);
    });
  };
  tabs->Bind(wxEVT_MENU_OPEN, onOpen);
  wxUIActionSimulator sim;
  WxTestEnv::ClickAt(sim, tabs->ClientToScreen(button.GetPosition() + wxPoint(button.width / 2, button.height / 2)));
  const bool switched = WxTestEnv::WaitUntil([&] { return main->GetActiveChild() == first; }, 5000);
  tabs->Unbind(wxEVT_MENU_OPEN, onOpen);
  EXPECT_TRUE(switched);
  EXPECT_EQ(enabled, std::vector<bool>(tabs->GetPageCount(), true));
  for (CDocument* doc : docs) doc->OnCloseDocument();
  WxTestEnv::Pump(100);
}

// Every pane shown on a small screen from the View menu, the IC pane among them (some
// stand in a column of their own for want of room): quit and start again, twice, and each
// pane comes back where it was, the side, the column and the place in it, on the screen
// too. The IC pane waits for an IC symbol's window: the room it had does not draw the
// panes beside it back into its column.
TEST_F(DockingPanesWindowTest, EveryPaneShownComesBackWhereItWasAfterEachStart) {
  const unsigned every[] = {CMainFrame::kPaneSymbols,  CMainFrame::kPaneDrawings, CMainFrame::kPaneElements,
                            CMainFrame::kPaneFavourites, CMainFrame::kPaneExplorer, CMainFrame::kPaneProperties,
                            CMainFrame::kPaneLayers,   CMainFrame::kPanePages,    CMainFrame::kPaneSearch};
  // In the View menu's order.
  const unsigned menu[] = {CMainFrame::kPaneDrawings, CMainFrame::kPaneSymbols, CMainFrame::kPaneElements,
                           CMainFrame::kPaneExplorer, CMainFrame::kPaneProperties, CMainFrame::kPaneFavourites,
                           CMainFrame::kPaneIc,       CMainFrame::kPaneLayers,     CMainFrame::kPanePages,
                           CMainFrame::kPaneSearch};
  const CString keptPanes = GetProfileString(L"Layout", L"panes.12.2.5");
  const CString keptBars = GetProfileString(L"Layout", L"barState2");
  struct Place {
    int direction, layer, row, position;
    wxRect rect;
    bool operator==(const Place&) const = default;
  };
  const auto places = [&](CMainFrame* frame) {
    std::map<unsigned, Place> out;
    for (unsigned id : every) {
      const wxAuiPaneInfo& pane = Pane(frame, id);
      out[id] = {pane.dock_direction, pane.dock_layer, pane.dock_row, pane.dock_pos,
                 pane.window ? pane.window->GetScreenRect() : wxRect()};
    }
    return out;
  };
  const auto shown = [](CMainFrame* frame) {
    frame->SetSize(0, 0, 1366, 740);
    frame->Show();
    WxTestEnv::Pump(300);
    frame->SendSizeEvent();
    WxTestEnv::Pump(200);
  };
  std::map<unsigned, Place> left;
  std::tuple<int, int, int> icColumn;
  InRebuiltFrame([&](CMainFrame* frame) {
    shown(frame);
    for (unsigned id : menu)
      if (!Pane(frame, id).IsShown()) Toggle(frame, id);
    ASSERT_TRUE(Pane(frame, CMainFrame::kPaneIc).IsShown());
    frame->SendSizeEvent();
    WxTestEnv::Pump(300);
    left = places(frame);
    const wxAuiPaneInfo& ic = Pane(frame, CMainFrame::kPaneIc);
    icColumn = {ic.dock_direction, ic.dock_layer, ic.dock_row};
    frame->SaveLayout();  // as at the exit
  });
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    InRebuiltFrame([&](CMainFrame* frame) {
      shown(frame);
      const std::map<unsigned, Place> now = places(frame);
      for (unsigned id : every) {
        EXPECT_TRUE(Pane(frame, id).IsShown()) << id;
        const Place& was = left.at(id);
        const Place& is = now.at(id);
        EXPECT_EQ(std::tie(is.direction, is.layer, is.row, is.position),
                  std::tie(was.direction, was.layer, was.row, was.position))
            << id;
        // The panes of the IC pane's column share its room among them.
        if (std::tie(is.direction, is.layer, is.row) == icColumn)
          EXPECT_EQ(is.rect.x, was.rect.x) << id;
        else
          EXPECT_EQ(is.rect.GetPosition(), was.rect.GetPosition()) << id;
      }
      frame->SaveLayout();
    });
  }
  WriteProfileString(L"Layout", L"panes.12.2.5", keptPanes);
  WriteProfileString(L"Layout", L"barState2", keptBars);
}

// A start on the layout of a run that showed every pane, with an IC symbol's window
// opened before the main window first shows (a file named on the command line): the
// windows of the panes, made before the toolkit styled them, get the room their own font
// needs, and the toolkit has nothing to complain of (the tests' handler fails on any
// message). CTest runs this once more on a screen of 1366 x 768.
TEST_F(DockingPanesWindowTest, AStartWithEveryPaneShownGivesThePanesControlsTheirRoom) {
  const unsigned every[] = {CMainFrame::kPaneSymbols, CMainFrame::kPaneDrawings, CMainFrame::kPaneElements,
                            CMainFrame::kPaneFavourites, CMainFrame::kPaneExplorer, CMainFrame::kPaneProperties,
                            CMainFrame::kPaneLayers, CMainFrame::kPanePages, CMainFrame::kPaneSearch};
  const CString kept = GetProfileString(L"Layout", L"panes.12.2.5");
  InRebuiltFrame([&](CMainFrame* frame) {
    for (unsigned id : every)
      if (!Pane(frame, id).IsShown()) Toggle(frame, id);
    frame->SaveLayout();
  });
  InRebuiltFrame([&](CMainFrame* frame) {
    for (unsigned id : every) EXPECT_TRUE(Pane(frame, id).IsShown()) << id;
    frame->ShowIcPane(nullptr);
    QDlgVnq* form = frame->GetIcForm();
    ASSERT_NE(form, nullptr);
    frame->Show();
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return form->IsShownOnScreen(); }, 5000));
    WxTestEnv::Pump(300);
    for (int id : {QDlgVnq::kIdFirstCount, QDlgVnq::kIdSecondCount, QDlgVnq::kIdDividerLeft, QDlgVnq::kIdDividerRight,
                   QDlgVnq::kIdMark}) {
      wxWindow* control = form->FindWindow(id);
      ASSERT_NE(control, nullptr) << id;
      control->InvalidateBestSize();
      EXPECT_GE(control->GetSize().x, control->GetBestSize().x) << id;
    }
  });
  WriteProfileString(L"Layout", L"panes.12.2.5", kept);
}

// The panes of each kind of document, whatever kind of window closed last: File > New
// IC Symbol (Alt+F, I) shows the IC pane in the place of the explorer and the property
// pane; Ctrl+W leaves the drawings' panes; Ctrl+N's diagram has them, the IC form
// disabled. A diagram closed beside an IC symbol leaves the IC form enabled for it. The
// layout kept at the exit, with an IC symbol's window active, is that of the drawings,
// and a layout kept so by an earlier version gives the drawings their panes back.
TEST_F(DockingPanesWindowTest, EachKindOfDocumentShowsItsOwnPanesWhateverClosedLast) {
  CMainFrame* main = Main();
  ASSERT_NE(main, nullptr);
  main->SetSize(0, 0, 1280, 960);
  main->Show();
  CAppCore* app = CAppCore::Get();
  ASSERT_NE(app, nullptr);
  app->GetDocManager().CloseAllDocuments();
  WxTestEnv::Pump(100);
  for (unsigned id : {CMainFrame::kPaneExplorer, CMainFrame::kPaneProperties})
    if (!Pane(main, id).IsShown()) Toggle(main, id);
  if (Pane(main, CMainFrame::kPaneIc).IsShown()) Toggle(main, CMainFrame::kPaneIc);
  WxTestEnv::Pump(100);
  wxUIActionSimulator sim;
  auto keys = [&](int key, int modifiers) {
    main->Raise();
    if (CChildFrame* child = main->GetActiveChild())
      child->GetViewWindow()->SetFocus();
    else
      main->SetFocus();
    WxTestEnv::Pump(50);
    sim.Char(key, modifiers);
  };
  auto activeKind = [&]() -> CDocument* {
    CChildFrame* child = main->GetActiveChild();
    return child ? child->GetActiveDocument() : nullptr;
  };
  auto newIc = [&] {
    keys('f', wxMOD_ALT);
    WxTestEnv::Pump(300);  // the menu opens
    sim.Char('i');
    return WxTestEnv::WaitUntil([&] { return dynamic_cast<QVnqDoc*>(activeKind()) != nullptr; }, 5000);
  };
  // The drawings' panes: the explorer and the property pane shown, the IC pane hidden.
  auto drawingsPanes = [&](CMainFrame* frame) {
    return Pane(frame, CMainFrame::kPaneExplorer).IsShown() && Pane(frame, CMainFrame::kPaneProperties).IsShown() &&
           !Pane(frame, CMainFrame::kPaneIc).IsShown();
  };
  auto icPanes = [&] {
    return Pane(main, CMainFrame::kPaneIc).IsShown() && !Pane(main, CMainFrame::kPaneExplorer).IsShown() &&
           !Pane(main, CMainFrame::kPaneProperties).IsShown();
  };

  ASSERT_TRUE(newIc()) << "File > New IC Symbol";
  EXPECT_TRUE(WxTestEnv::WaitUntil(icPanes, 3000));
  QDlgVnq* form = main->GetIcForm();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->IsEnabled());
  // How dark the form draws the texts of its labels: greyed while it is disabled.
  auto labelsInk = [&] {
    WxTestEnv::Pump(200);
    const wxImage shot = WxTestEnv::Capture(form);
    int darkest = 255;
    for (wxWindow* child : form->GetChildren()) {
      if (!dynamic_cast<wxStaticText*>(child) || !child->IsShownOnScreen()) continue;
      const wxRect r = child->GetRect().Intersect(wxRect(shot.GetSize()));
      for (int y = r.y; y < r.GetBottom(); ++y)
        for (int x = r.x; x < r.GetRight(); ++x) darkest = std::min(darkest, static_cast<int>(shot.GetGreen(x, y)));
    }
    return darkest;
  };
  const int enabledInk = labelsInk();
  activeKind()->SetModifiedFlag(false);
  keys('w', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return main->GetNotebook()->GetPageCount() == 0; }, 5000));
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return drawingsPanes(main); }, 3000)) << "no window left";
  keys('n', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return dynamic_cast<QSxeDoc*>(activeKind()) != nullptr; }, 5000));
  WxTestEnv::Pump(200);
  EXPECT_TRUE(drawingsPanes(main)) << "the diagram after the IC symbol";
  EXPECT_FALSE(form->IsEnabled());
  EXPECT_TRUE(main->GetExplorerWindow() && main->GetExplorerWindow()->IsShownOnScreen());
  EXPECT_TRUE(main->GetPropertiesWindow() && main->GetPropertiesWindow()->IsShownOnScreen());

  // An IC symbol and a diagram after it; the diagram closed: the IC symbol's window is
  // active with its pane, its form enabled.
  CDocument* diagram = activeKind();
  ASSERT_TRUE(newIc());
  CDocument* ic = activeKind();
  ASSERT_TRUE(WxTestEnv::WaitUntil(icPanes, 3000));
  CChildFrame* icChild = main->GetActiveChild();
  EXPECT_EQ(labelsInk(), enabledInk);
  diagram->SetModifiedFlag(false);
  ic->SetModifiedFlag(false);
  // The diagram's tab clicked.
  CChildFrame* diagramChild = nullptr;
  for (CView* view : diagram->GetViews())
    if (auto* child = dynamic_cast<CChildFrame*>(view->GetParentFrame())) diagramChild = child;
  ASSERT_NE(diagramChild, nullptr);
  wxAuiTabCtrl* tabs = nullptr;
  int index = -1;
  ASSERT_TRUE(main->GetNotebook()->FindTab(diagramChild, &tabs, &index) && tabs);
  const wxRect tab = tabs->GetPage(static_cast<size_t>(index)).rect;
  WxTestEnv::ClickAt(sim, tabs->ClientToScreen(wxPoint(tab.x + tab.width / 2, tab.y + tab.height / 2)));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return activeKind() == diagram && drawingsPanes(main); }, 3000));
  keys('w', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return main->GetActiveChild() == icChild; }, 5000));
  WxTestEnv::Pump(200);
  EXPECT_TRUE(icPanes());
  EXPECT_TRUE(form->IsEnabled()) << "the IC form edits the IC symbol left";
  EXPECT_EQ(form->GetDocument(), ic);
  EXPECT_EQ(labelsInk(), enabledInk) << "and shows it: its labels are not greyed";

  // The exit with the IC symbol's window active keeps the drawings' layout.
  main->SaveLayout();
  EXPECT_TRUE(icPanes()) << "the window shown stays as it is";
  InRebuiltFrame([&](CMainFrame* frame) { EXPECT_TRUE(drawingsPanes(frame)) << "the next start"; });

  // A layout kept by an earlier version with an IC symbol active: the IC pane shown, the
  // explorer and the property pane hidden.
  const wchar_t* section = L"Layout";
  const wchar_t* entry = L"panes.12.2.5";
  const CString kept = GetProfileString(section, entry);
  wxString earlier(kept.GetString());
  auto setHidden = [&](unsigned id, bool hidden) {
    const wxString name = wxString::Format("name=pane%u;", id);
    const int at = earlier.Find(name);
    ASSERT_NE(at, wxNOT_FOUND) << id;
    const int stateAt = earlier.find("state=", at) + 6;
    const size_t end = earlier.find(";", stateAt);
    unsigned long state = 0;
    ASSERT_TRUE(earlier.Mid(stateAt, end - stateAt).ToULong(&state));
    state = hidden ? state | 2u : state & ~2ul;
    earlier = earlier.Left(stateAt) + wxString::Format("%lu", state) + earlier.Mid(end);
  };
  setHidden(CMainFrame::kPaneIc, false);
  setHidden(CMainFrame::kPaneExplorer, true);
  setHidden(CMainFrame::kPaneProperties, true);
  WriteProfileString(section, entry, earlier.wc_str());
  InRebuiltFrame([&](CMainFrame* frame) { EXPECT_TRUE(drawingsPanes(frame)) << "a layout of an earlier version"; });
  WriteProfileString(section, entry, kept);
  ic->OnCloseDocument();
  WxTestEnv::Pump(100);
}

}  // namespace

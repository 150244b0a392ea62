// The docking panes of the main frame under a real display: the first arrangement, a
// pane closed with its close button that stays closed in a frame rebuilt on the same
// profile, and the reset of the panes that brings it back.
#include <gtest/gtest.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include "FakeShellUi.h"
#include "WxTestEnv.h"
#include "shell/CommandIds.h"
#include "shell/IZoomBoxes.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "shell/ShellHelpers.h"
#include "views/ViewPanes.h"

namespace {

using testutil::WxTestEnv;

class DockingPanesWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start(new KestrovaApp)); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }
  static CMainFrame* Main() { return dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow()); }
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

}  // namespace

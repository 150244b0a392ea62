// The main frame under a real display: menus and panes, the stored layout, the
// status bar's highlight and the message popup.
#include <gtest/gtest.h>

#include <chrono>

#include "WxTestEnv.h"
#include "shell/ColoredStatusBar.h"
#include "shell/CommandIds.h"
#include "shell/DlgEcho.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"

namespace {

class ShellWindowsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(testutil::WxTestEnv::Start(new KestrovaApp)); }
  static void TearDownTestSuite() { testutil::WxTestEnv::Stop(); }
  static CMainFrame* Main() { return dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow()); }
};

TEST_F(ShellWindowsTest, FrameHasTranslatedMenusToolbarsAndTheDocumentNotebook) {
  CMainFrame* main = Main();
  ASSERT_NE(main, nullptr);
  wxMenuBar* bar = main->GetMenuBar();
  ASSERT_EQ(bar->GetMenuCount(), 10u);
  EXPECT_EQ(bar->GetMenuLabelText(1), "Edit");
  EXPECT_EQ(bar->GetMenuLabelText(9), "Help");
  wxMenuItem* save = bar->FindItem(WxId(57604));
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->GetItemLabel().AfterFirst('\t'), "Ctrl+Shift+S");
  for (const char* name : {"Standard", "Panes", "Tools", "Align", "Order", "Dim"})
    EXPECT_TRUE(main->GetAuiManager().GetPane(name).IsShown()) << name;
  EXPECT_TRUE(main->GetAuiManager().GetPane(CMainFrame::kCentrePane).IsShown());
  EXPECT_EQ(main->GetNotebook()->GetPageCount(), 1u) << "the first new diagram";
  EXPECT_EQ(main->GetNotebook()->GetPageText(0), "Kestrova1");
  EXPECT_EQ(main->GetZoomPercent(), 100);
  EXPECT_EQ(main->StepZoom(true, 100), 150);
}

TEST_F(ShellWindowsTest, HiddenToolbarStaysHiddenAndTheCentreNeverDisappears) {
  CMainFrame* main = Main();
  wxAuiManager& aui = main->GetAuiManager();
  aui.GetPane("Align").Hide();
  aui.Update();
  main->SaveLayout();
  aui.GetPane("Align").Show();
  aui.GetPane(CMainFrame::kCentrePane).Hide();
  aui.Update();
  main->LoadLayout();
  EXPECT_FALSE(aui.GetPane("Align").IsShown());
  EXPECT_TRUE(aui.GetPane("Order").IsShown());
  EXPECT_TRUE(aui.GetPane(CMainFrame::kCentrePane).IsShown());
}

TEST_F(ShellWindowsTest, StatusMessageIsHighlightedThenStaysOnTheNormalBackground) {
  CColoredStatusBarCtrl* bar = Main()->GetColoredStatusBar();
  Main()->ShowStatusMessage(L"wire not connected", true);
  EXPECT_EQ(bar->GetStatusText(CColoredStatusBarCtrl::kMessage), "wire not connected");
  EXPECT_EQ(bar->GetMessageColour(), wxColour(255, 128, 128));
  EXPECT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return !bar->IsHighlighted(); }, 3000));
  EXPECT_EQ(bar->GetMessageColour(), wxColour(240, 240, 240));
  EXPECT_EQ(bar->GetStatusText(CColoredStatusBarCtrl::kMessage), "wire not connected");
  Main()->ShowStatusCoordinates(L"1", 1234, -56, CString());
  EXPECT_EQ(bar->GetStatusText(CColoredStatusBarCtrl::kCoordinates), "1  x=123.4  y=-5.6");
}

TEST_F(ShellWindowsTest, MessagePopupClosesByItself) {
  QDlgEcho dlg(Main());
  dlg.m_text = L"<Bold>Layer</Bold> is off";
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(dlg.ShowModal(), wxID_CANCEL);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(dlg.GetTicks(), QDlgEcho::kTicks);
  EXPECT_GE(ms, 900);
  EXPECT_LT(ms, 5000);
  EXPECT_EQ(dlg.GetMessageLabel()->GetLabelText(), "Layer is off");
  EXPECT_EQ(LibraryMarkupToWx(L"a < b <Run Foreground='Red'>c</Run>"), "a &lt; b <span foreground='Red'>c</span>");
}

}  // namespace

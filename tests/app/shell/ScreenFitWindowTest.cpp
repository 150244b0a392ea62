// The main window on the screen it starts on: the first window fits the screen's work
// area, its status bar and the bottoms of its panes on the screen. CTest runs this suite
// once more on a display of 1366 × 768, smaller than the window's usual first size.
#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/wx.h>

#include "WxTestEnv.h"
#include "shell/IZoomBoxes.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "shell/ShellHelpers.h"
#include "shell/WxUiHelpers.h"
#include "views/ViewPanes.h"

namespace {

using testutil::WxTestEnv;

class ScreenFitWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start(new KestrovaApp)); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }
};

TEST_F(ScreenFitWindowTest, TheFirstMainWindowFitsTheScreensWorkArea) {
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  const wxRect area = wxDisplay(0u).GetClientArea();
  // A main window made as at a start, on the default arrangement of the panes.
  auto* frame = new CMainFrame;
  frame->LoadLayout();
  frame->Show();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return frame->IsShownOnScreen(); }));
  WxTestEnv::Pump(200);
  const wxRect place = frame->GetScreenRect();
  EXPECT_TRUE(area.Contains(place)) << "the window at " << place.x << "," << place.y << " " << place.width << "x"
                                    << place.height << " on a work area of " << area.width << "x" << area.height;
  EXPECT_EQ(place.width, std::min(1200, area.width));
  ASSERT_NE(frame->GetStatusBar(), nullptr);
  EXPECT_TRUE(area.Contains(frame->GetStatusBar()->GetScreenRect())) << "the status bar is on the screen";
  EXPECT_EQ(ScreenWorkArea(frame), area);
  frame->Destroy();
  WxTestEnv::Pump(50);
  SetMainFrameWnd(main);
  SetZoomBoxes(main);
  SetViewPanes(main);
}

}  // namespace

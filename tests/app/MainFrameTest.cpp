// The program's first window under a real display (Xvfb in the test run).
#include <gtest/gtest.h>

#include "TestUtil.h"
#include "WxTestEnv.h"
#include "shell/KestrovaApp.h"
#include "shell/ChildFrm.h"
#include "shell/CommandIds.h"
#include "shell/MainFrm.h"
#include "views/DrawCanvas.h"

namespace {

class MainFrameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(testutil::WxTestEnv::Start(new KestrovaApp)); }
  static void TearDownTestSuite() { testutil::WxTestEnv::Stop(); }
};

bool Near(const wxImage& img, int x, int y, unsigned char r, unsigned char g, unsigned char b) {
  const auto close = [](int a, int e) { return std::abs(a - e) <= 8; };
  return close(img.GetRed(x, y), r) && close(img.GetGreen(x, y), g) && close(img.GetBlue(x, y), b);
}

TEST_F(MainFrameTest, ShowsTheMenuPaintsTheTestFigureAndCloses) {
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  main->SetSize(1024, 768);
  // The first new diagram's window shows the start figure.
  ASSERT_NE(main->GetActiveChild(), nullptr);
  auto* canvas = dynamic_cast<CDrawCanvas*>(main->GetActiveChild()->GetViewWindow());
  ASSERT_NE(canvas, nullptr);
  ASSERT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return canvas->GetPaintCount() > 0; }));
  wxFrame* frame = main;
  testutil::WxTestEnv::Pump(100);

  wxMenuBar* bar = frame->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetMenuLabelText(0), "File");
  EXPECT_EQ(bar->GetMenu(0)->GetLabelText(WxId(57665)), "Exit");

  // Under load the window manager may resize the frame after the first paint; wait
  // until a capture shows the settled figure before checking it point by point.
  wxImage img;
  EXPECT_TRUE(testutil::WxTestEnv::WaitUntil(
      [&] {
        img = testutil::WxTestEnv::Capture(canvas);
        return img.IsOk() && img.GetWidth() > 600 && img.GetHeight() > 400 && Near(img, 140, 100, 0, 0, 255) &&
               Near(img, 340, 100, 255, 0, 0);
      },
      15000));
  testutil::TempDir dir;
  ASSERT_TRUE(img.SaveFile(wxString((dir / "canvas.png").string()), wxBITMAP_TYPE_PNG));
  wxImage back;
  ASSERT_TRUE(back.LoadFile(wxString((dir / "canvas.png").string()), wxBITMAP_TYPE_PNG));
  EXPECT_TRUE(Near(back, 140, 100, 0, 0, 255)) << "blue box";
  EXPECT_TRUE(Near(back, 40, 100, 0, 0, 0)) << "its outline";
  EXPECT_TRUE(Near(back, 340, 100, 255, 0, 0)) << "red disc";
  EXPECT_TRUE(Near(back, 282, 42, 240, 240, 240)) << "outside the disc";
  EXPECT_TRUE(Near(back, 200, 200, 0, 160, 0)) << "green line";
  EXPECT_TRUE(Near(back, 600, 400, 240, 240, 240)) << "background";
  int dark = 0;  // the program's name
  for (int y = 220; y < 280; ++y)
    for (int x = 40; x < 200; ++x) dark += back.GetRed(x, y) < 100 && back.GetBlue(x, y) < 100 ? 1 : 0;
  EXPECT_GT(dark, 100);

  // File > Exit closes the window and the frame goes away.
  wxCommandEvent exit(wxEVT_MENU, WxId(57665));
  frame->GetEventHandler()->ProcessEvent(exit);
  EXPECT_TRUE(testutil::WxTestEnv::WaitUntil([] { return wxTopLevelWindows.IsEmpty(); }));
}

}  // namespace

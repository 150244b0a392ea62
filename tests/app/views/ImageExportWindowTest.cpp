// The image export in the running program: the menu command reaches the diagram's view,
// asks for the file, writes the page as a PNG and names the written file; the view keeps
// its zoom. (GTK's file chooser gives no path unless it really runs: the chooser is the
// fake shell's.)
#include <gtest/gtest.h>

#include <filesystem>

#include "FakeShellUi.h"
#include "FileSys.h"
#include "FrameDiagram.h"
#include "RasterImage.h"
#include "TestUtil.h"
#include "WxTestEnv.h"
#include "drawing/DrawRect.h"
#include "shell/ChildFrm.h"
#include "shell/CommandIds.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "views/QSxeView.h"

namespace {

class ImageExportWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(testutil::WxTestEnv::Start(new KestrovaApp)); }
  static void TearDownTestSuite() { testutil::WxTestEnv::Stop(); }
};

TEST_F(ImageExportWindowTest, TheCommandWritesThePageAndNamesTheFile) {
  testutil::TempDir dir;
  ASSERT_NE(testutil::OpenDiagramInFrame(dir, "plan.sxe",
                                         {new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle)}),
            nullptr);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  auto* view = dynamic_cast<QSxeView*>(main->GetActiveChild()->GetActiveView());
  ASSERT_NE(view, nullptr);
  const int zoom = view->GetZoom();
  testutil::WxTestEnv::Pump(50);

  // The name typed without an extension: the chosen type's is added.
  FakeShellUi ui;
  ui.files = {FileSys::ToStoredPath(dir / "picture")};
  main->ProcessCommand(WxId(QCommonView::kCmdExport));
  ASSERT_EQ(ui.proposals.size(), 1u);
  EXPECT_EQ(ui.proposals[0], FileSys::ToStoredPath(dir / "plan")) << "the diagram's name in its folder";
  RasterImage image;
  ASSERT_TRUE(image.Load(dir / "picture.png"));
  // The used area of the rectangle (1200 x 800 units, its pen, and 20 around) at 200 %.
  EXPECT_NEAR(image.GetWidth(), 1244, 4);
  EXPECT_NEAR(image.GetHeight(), 844, 4);
  ASSERT_FALSE(ui.statuses.empty());
  EXPECT_NE(ui.statuses.back().text.Find(L"picture.png"), -1);
  EXPECT_EQ(view->GetZoom(), zoom);
}

}  // namespace

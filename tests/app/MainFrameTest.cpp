// The program's first window under a real display (Xvfb in the test run).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Surfaces.h"
#include "TestUtil.h"
#include "WxTestEnv.h"
#include "shell/KestrovaApp.h"
#include "shell/ChildFrm.h"
#include "shell/CommandIds.h"
#include "shell/MainFrm.h"
#include "views/DrawCanvas.h"
#include "views/QSxeView.h"
#include "views/ViewCanvas.h"

namespace {

class MainFrameTest : public ::testing::Test {
 protected:
  // The first case ends the program, so each case starts it anew.
  void SetUp() override { ASSERT_TRUE(testutil::WxTestEnv::Start(new KestrovaApp)); }
  void TearDown() override { testutil::WxTestEnv::Stop(); }
};

bool Near(const wxImage& img, int x, int y, unsigned char r, unsigned char g, unsigned char b) {
  const auto close = [](int a, int e) { return std::abs(a - e) <= 8; };
  return close(img.GetRed(x, y), r) && close(img.GetGreen(x, y), g) && close(img.GetBlue(x, y), b);
}

bool Near(CImageSurface& img, int x, int y, unsigned char r, unsigned char g, unsigned char b) {
  const COLORREF c = img.GetPixel(x, y);
  const auto close = [](int a, int e) { return std::abs(a - e) <= 8; };
  return close(GetRValue(c), r) && close(GetGValue(c), g) && close(GetBValue(c), b);
}

TEST_F(MainFrameTest, ShowsTheMenuAndTheFirstDiagramsPageAndCloses) {
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  // Room for the panes docked at both sides.
  main->SetSize(1280, 900);
  // The first new diagram's window shows its page.
  ASSERT_NE(main->GetActiveChild(), nullptr);
  auto* canvas = dynamic_cast<CViewCanvas*>(main->GetActiveChild()->GetViewWindow());
  ASSERT_NE(canvas, nullptr);
  auto* view = dynamic_cast<QSxeView*>(canvas->GetView());
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return canvas->GetPaintCount() > 0; }));
  wxFrame* frame = main;
  testutil::WxTestEnv::Pump(100);

  wxMenuBar* bar = frame->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetMenuLabelText(0), "File");
  EXPECT_EQ(bar->GetMenu(0)->GetLabelText(WxId(57665)), "Exit");
  // Pane and bar captions are not menu items: no mnemonic "&" shows in them.
  const wxAuiPaneInfoArray& panes = main->GetAuiManager().GetAllPanes();
  for (size_t i = 0; i < panes.GetCount(); ++i) EXPECT_FALSE(panes[i].caption.Contains("&")) << panes[i].caption;
  EXPECT_EQ(main->GetAuiManager().GetPane(wxString::Format("pane%u", CMainFrame::kPaneExplorer)).caption, "Explorer");

  // Under load the window manager may resize the frame after the first paint; wait
  // until a capture shows the settled page: the same as the view draws it without a window.
  wxImage img;
  CImageSurface* drawnPtr = nullptr;
  std::unique_ptr<CImageSurface> drawn;
  EXPECT_TRUE(testutil::WxTestEnv::WaitUntil(
      [&] {
        img = testutil::WxTestEnv::Capture(canvas);
        if (!img.IsOk() || img.GetWidth() < 600 || img.GetHeight() < 400) return false;
        drawn = std::make_unique<CImageSurface>(img.GetWidth(), img.GetHeight(), RGB(0, 0, 0));
        drawnPtr = drawn.get();
        RenderView(*view, *drawnPtr);
        int odd = 0;
        for (int y = 0; y < img.GetHeight(); y += 3)
          for (int x = 0; x < img.GetWidth(); x += 3) {
            const COLORREF c = drawnPtr->GetPixel(x, y);
            if (!Near(img, x, y, GetRValue(c), GetGValue(c), GetBValue(c))) ++odd;
          }
        return odd * 200 < img.GetWidth() * img.GetHeight() / 9;
      },
      15000));
  testutil::TempDir dir;
  ASSERT_TRUE(img.SaveFile(wxString((dir / "canvas.png").string()), wxBITMAP_TYPE_PNG));
  wxImage back;
  ASSERT_TRUE(back.LoadFile(wxString((dir / "canvas.png").string()), wxBITMAP_TYPE_PNG));
  ASSERT_NE(drawnPtr, nullptr);
  for (const auto& p : {wxPoint(5, 5), wxPoint(back.GetWidth() / 2, back.GetHeight() / 2), wxPoint(600, 400)}) {
    const COLORREF c = drawnPtr->GetPixel(p.x, p.y);
    EXPECT_TRUE(Near(back, p.x, p.y, GetRValue(c), GetGValue(c), GetBValue(c))) << p.x << "," << p.y;
  }

  // File > Exit closes the window and the frame goes away.
  wxCommandEvent exit(wxEVT_MENU, WxId(57665));
  frame->GetEventHandler()->ProcessEvent(exit);
  EXPECT_TRUE(testutil::WxTestEnv::WaitUntil([] { return wxTopLevelWindows.IsEmpty(); }));
}

// The keys users of this desktop expect stand in the menus beside the table's own, and
// View > Panels ticks the panes that are shown.
TEST_F(MainFrameTest, MenusShowTheDesktopsKeysAndTickTheShownPanes) {
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  wxMenuBar* bar = main->GetMenuBar();
  auto keys = [&](unsigned command) {
    std::vector<std::pair<int, int>> out;
    wxMenuItem* item = bar->FindItem(WxId(command));
    if (!item) return out;
    if (std::unique_ptr<wxAcceleratorEntry> first{item->GetAccel()}) out.push_back({first->GetFlags(), first->GetKeyCode()});
    for (const wxAcceleratorEntry& extra : item->GetExtraAccels()) out.push_back({extra.GetFlags(), extra.GetKeyCode()});
    return out;
  };
  using Keys = std::vector<std::pair<int, int>>;
  EXPECT_EQ(keys(57643), (Keys{{wxACCEL_CTRL, 'Z'}, {wxACCEL_ALT, WXK_BACK}}));                  // undo
  EXPECT_EQ(keys(57644), (Keys{{wxACCEL_CTRL, 'Y'}, {wxACCEL_CTRL | wxACCEL_SHIFT, 'Z'}}));     // redo
  EXPECT_EQ(keys(57665), (Keys{{wxACCEL_CTRL, 'Q'}}));                                          // exit
  EXPECT_EQ(keys(32870), (Keys{{wxACCEL_CTRL, '='}}));                                          // zoom in
  EXPECT_EQ(keys(32871), (Keys{{wxACCEL_CTRL, '-'}}));                                          // zoom out
  EXPECT_EQ(keys(57601), (Keys{{wxACCEL_CTRL, 'O'}}));                                          // open
  EXPECT_EQ(bar->FindItem(WxId(32986)), nullptr) << "one Open in the menu";

  main->OnShowPane(CMainFrame::kPaneExplorer);
  main->GetAuiManager().GetPane(wxString::Format("pane%u", CMainFrame::kPaneDrawings)).Hide();
  main->GetAuiManager().Update();
  bar->UpdateMenus();
  wxMenuItem* explorer = bar->FindItem(WxId(CMainFrame::kPaneExplorer));
  wxMenuItem* drawings = bar->FindItem(WxId(CMainFrame::kPaneDrawings));
  ASSERT_TRUE(explorer && drawings);
  EXPECT_TRUE(explorer->IsCheckable());
  EXPECT_TRUE(explorer->IsChecked());
  EXPECT_FALSE(drawings->IsChecked());
  main->OnShowPane(CMainFrame::kPaneDrawings);
  bar->UpdateMenus();
  EXPECT_TRUE(drawings->IsChecked());
}

// The figure a window shows while its view draws nothing of its own.
TEST(StartFigureTest, DrawsTheBoxTheDiscTheLineAndTheName) {
  CImageSurface back(800, 600, RGB(0, 0, 0));
  DrawTestFigure(&back.GetDC(), CRect(0, 0, 800, 600));
  EXPECT_TRUE(Near(back, 140, 100, 0, 0, 255)) << "blue box";
  EXPECT_TRUE(Near(back, 40, 100, 0, 0, 0)) << "its outline";
  EXPECT_TRUE(Near(back, 340, 100, 255, 0, 0)) << "red disc";
  EXPECT_TRUE(Near(back, 282, 42, 240, 240, 240)) << "outside the disc";
  EXPECT_TRUE(Near(back, 200, 200, 0, 160, 0)) << "green line";
  EXPECT_TRUE(Near(back, 600, 400, 240, 240, 240)) << "background";
  int dark = 0;  // the program's name
  for (int y = 220; y < 280; ++y)
    for (int x = 40; x < 200; ++x) {
      const COLORREF c = back.GetPixel(x, y);
      dark += GetRValue(c) < 100 && GetBValue(c) < 100 ? 1 : 0;
    }
  EXPECT_GT(dark, 100);
}

}  // namespace

// Scrolling at the edge of the main window: which band the pointer is in, the dwell
// before scrolling starts, and the scrolling views' one-line steps.
#include <gtest/gtest.h>

#include <vector>

#include "shell/CScrollView.h"
#include "shell/EdgeAutoScroll.h"
#include "shell/IViewWindow.h"

namespace {

class RecordingView : public IAutoScrollView {
 public:
  void AutoScroll(int direction) override { steps.push_back(direction); }
  std::vector<int> steps;
};

const CRect kWindow(100, 50, 900, 650);  // the frame on the screen; right and bottom outside

TEST(EdgeAutoScrollTest, BandsLieFifteenPixelsInsideEachEdgeAndAreLookedForInOrder) {
  struct Case {
    CPoint cursor;
    int edge;
  };
  const Case cases[] = {
      {{105, 300}, kAutoScrollLeft},  {{115, 300}, kAutoScrollLeft},  {{116, 300}, kAutoScrollNone},
      {{100, 300}, kAutoScrollNone},  // on the left edge itself
      {{500, 51}, kAutoScrollUp},     {{500, 65}, kAutoScrollUp},     {{500, 66}, kAutoScrollNone},
      {{885, 300}, kAutoScrollRight}, {{899, 300}, kAutoScrollRight}, {{884, 300}, kAutoScrollNone},
      {{900, 300}, kAutoScrollNone},  // beyond the right edge
      {{500, 635}, kAutoScrollDown},  {{500, 649}, kAutoScrollDown},  {{500, 650}, kAutoScrollNone},
      {{105, 55}, kAutoScrollLeft},   // a corner: left before up
      {{895, 55}, kAutoScrollUp},     // up before right
      {{895, 645}, kAutoScrollRight}, // right before down
      {{-5, 300}, kAutoScrollNone},   {{500, 2000}, kAutoScrollNone},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CEdgeAutoScroller::EdgeOf(kWindow, c.cursor), c.edge) << c.cursor.x << "," << c.cursor.y;
}

TEST(EdgeAutoScrollTest, ScrollsThreeLinesATickAfterTenTicksInABandAndStartsOverOutside) {
  CEdgeAutoScroller scroller;
  RecordingView view;
  const CPoint right(895, 300), top(500, 55), inside(500, 300);
  for (int i = 1; i < CEdgeAutoScroller::kDwellTicks; ++i) EXPECT_EQ(scroller.Tick(kWindow, right, &view), 0) << i;
  EXPECT_TRUE(view.steps.empty()) << "not before about 300 ms";
  EXPECT_EQ(scroller.Tick(kWindow, right, &view), kAutoScrollRight);
  EXPECT_EQ(view.steps, (std::vector<int>{3, 3, 3}));
  EXPECT_EQ(scroller.Tick(kWindow, right, &view), kAutoScrollRight);
  EXPECT_EQ(view.steps.size(), 6u) << "on every further tick";
  // Moving from one band into another keeps the count.
  EXPECT_EQ(scroller.Tick(kWindow, top, &view), kAutoScrollUp);
  EXPECT_EQ(view.steps.back(), kAutoScrollUp);

  // Leaving the bands starts the count again.
  view.steps.clear();
  EXPECT_EQ(scroller.Tick(kWindow, inside, &view), 0);
  EXPECT_EQ(scroller.GetDwell(), 0);
  for (int i = 1; i < CEdgeAutoScroller::kDwellTicks; ++i) scroller.Tick(kWindow, right, &view);
  EXPECT_TRUE(view.steps.empty());
  EXPECT_EQ(scroller.Tick(kWindow, CPoint(950, 300), &view), 0) << "outside the window is no band";
  EXPECT_EQ(scroller.GetDwell(), 0);

  // Without an active view the count still runs; the first view then scrolls at once.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(scroller.Tick(kWindow, right, nullptr), 0);
  EXPECT_EQ(scroller.Tick(kWindow, right, &view), kAutoScrollRight);
}

class FixedWindow : public IViewWindow {
 public:
  CRect GetClientRect() const override { return CRect(0, 0, 200, 100); }
  void Invalidate(bool) override {}
  void InvalidateRect(const CRect&, bool) override {}
  void Update() override {}
  void SetScrollBar(int, int, int, int, bool) override {}
};

TEST(EdgeAutoScrollTest, ScrollingViewsStepOneLineTowardsTheEdge) {
  FixedWindow window;
  CScrollView view;
  view.SetWindow(&window);
  view.SetScrollSizes(CSize(1000, 1000), CSize(100, 100), CSize(7, 5));
  view.ScrollToPosition(CPoint(50, 50));
  struct Case {
    int direction;
    CPoint after;
  };
  const Case cases[] = {{kAutoScrollLeft, {43, 50}}, {kAutoScrollUp, {50, 45}}, {kAutoScrollRight, {57, 50}},
                        {kAutoScrollDown, {50, 55}}, {0, {50, 50}},           {5, {50, 50}}};
  for (const Case& c : cases) {
    view.ScrollToPosition(CPoint(50, 50));
    view.AutoScroll(c.direction);
    EXPECT_EQ(view.GetScrollPosition(), c.after) << c.direction;
  }
  view.ScrollToPosition(CPoint(0, 0));
  view.AutoScroll(kAutoScrollLeft);
  EXPECT_EQ(view.GetScrollPosition(), CPoint(0, 0)) << "no further than the start";
}

}  // namespace

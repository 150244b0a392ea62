// The zooming view on a fake window: the mapping, centring, snapping, the raster,
// zoom steps about a point, the zoom box, the wheel and fitting.
#include <gtest/gtest.h>

#include "DC.h"
#include "FakeShellUi.h"
#include "FakeViewWindow.h"
#include "FakeZoomBoxes.h"
#include "SettingsTestUtil.h"
#include "ViewTestDocs.h"
#include "foundation/QSettings.h"
#include "shell/CCmdUI.h"
#include "shell/CScrollView.h"
#include "shell/CommandIds.h"

namespace {

using viewtest::TestDoc;
using viewtest::TestView;

// Drives one zooming view, attached to a document and an 800 × 600 fake window, and checks the
// numbers it reports. Tests set a zoom, area or box value, then call the view directly or send it
// a command, and read back pixel positions, scroll offsets, the stored zoom or the fake's update
// count. Scroll sizes depend on zoom, area and window together, so a test that changes zoom or
// area refreshes them before it scrolls.
class ZoomingViewTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    // One step makes a zoom finish in a single update; the test of intermediate steps sets its own
    // count.
    QSettings::GetInstance()->SetZoomSteps(1);
    doc.AddView(&view);
    view.SetWindow(&window);
    view.UpdateScrollSizes();
  }
  CPoint ToClient(CPoint p) {
    view.DocToClient(p);
    return p;
  }
  // Snapping is off by default so that round trips measure the mapping alone.
  CPoint ToDoc(CPoint p, bool snap = false) {
    view.ClientToDoc(p, snap);
    return p;
  }
  FakeShellUi ui;
  FakeZoomBoxes boxes;
  FakeViewWindow window{800, 600};
  TestDoc doc;
  // Declared last, so it is destroyed first, while the document and window it was attached to
  // still exist.
  TestView view;
};

TEST_F(ZoomingViewTest, MapsTwoDocumentUnitsToAPixelAtHundredPercent) {
  struct Case {
    int zoom, docUnits, pixels;
  } cases[] = {{100, 2000, 1000}, {150, 1333, 1000}, {200, 1000, 1000}, {50, 4000, 1000}, {10, 20000, 1000}};
  for (const Case& c : cases) {
    view.m_zoom = c.zoom;
    // Subtracting the origin's pixel cancels margin and scrolling, leaving only the scale: 1333
    // units at 150% are 1333 * 150 / 200 = 999.75, rounded to 1000.
    EXPECT_EQ(ToClient(CPoint(c.docUnits, 0)).x - ToClient(CPoint(0, 0)).x, c.pixels) << c.zoom;
    // Back from pixels: a point survives the round trip within one pixel's worth.
    const CPoint back = ToDoc(ToClient(CPoint(c.docUnits, 700)));
    // A pixel covers 200 / zoom units, so the tolerance widens as the zoom shrinks: 3 units at
    // 100%, 21 at 10%.
    EXPECT_NEAR(back.x, c.docUnits, 200000 / c.zoom / 1000 + 1) << c.zoom;
    EXPECT_NEAR(back.y, 700, 200000 / c.zoom / 1000 + 1) << c.zoom;
  }
  // The margin lies before the area's corner.
  view.m_zoom = 100;
  // The margin is in document units, hence halved to get pixels at 100%.
  EXPECT_EQ(ToClient(CPoint(0, 0)), CPoint(QZoomingView::GetMargin() / 2, QZoomingView::GetMargin() / 2));
}

TEST_F(ZoomingViewTest, CentresAnAreaNarrowerThanTheWindowAlongThatAxisOnly) {
  // 800 document units wide = 400 pixels, 400 narrower than the window; tall enough to scroll.
  view.area = CRect(0, 0, 800, 6000);
  view.UpdateScrollSizes();
  // Of the 400 spare pixels half go to the left, which gives the 200 added to the margin below.
  const int margin = QZoomingView::GetMargin() / 2;
  CDC dc;
  view.OnPrepareDC(&dc);
  CPoint corner(0, 0);
  dc.LPtoDP(&corner);
  // The area inflated by the margin is what the window shows; its own width decides.
  EXPECT_EQ(corner.x, margin + 200);
  EXPECT_EQ(corner.y, margin);
  // Scrolling down moves the area up, while the centred axis must keep its offset.
  view.OnScroll(SB_VERT, SB_LINEDOWN, 0);
  EXPECT_LT(ToClient(CPoint(0, 0)).y, margin);
  EXPECT_EQ(ToClient(CPoint(0, 0)).x, margin + 200);
}

// This is not plain nearest rounding: a tie goes down (125 gives 100), 8 on a raster of 5 gives 5,
// and -126 gives -100.
TEST_F(ZoomingViewTest, SnapsEachCoordinateToTheRaster) {
  struct Case {
    int raster, v, snapped;
  } cases[] = {{50, 124, 100}, {50, 126, 150}, {50, 125, 100}, {50, -124, -100}, {50, -126, -100},
               {5, 7, 5},      {5, 8, 5},      {5, 9, 10},     {1, 37, 37},      {50, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(QZoomingView::SnapValue(c.v, c.raster), c.snapped) << c.raster << " " << c.v;

  // Through the view: the document's raster.
  doc.model.SetRastr(QNumber(50));
  for (int px = 0; px < 400; px += 37) {
    const CPoint p = ToDoc(CPoint(px, px), true);
    EXPECT_EQ(p.x % 50, 0);
    EXPECT_EQ(p.y % 50, 0);
  }
}

TEST_F(ZoomingViewTest, TheAutomaticRasterFollowsTheZoom) {
  boxes.autoRaster = true;
  struct Case {
    int zoom, raster;
  } cases[] = {{10, 200}, {25, 200}, {50, 100}, {100, 50}, {200, 20}, {300, 10}, {500, 10}, {3000, 5}};
  for (const Case& c : cases) {
    view.m_zoom = c.zoom;
    // GetRaster also writes the automatic value to the box and to the document's snap, so it has
    // to run before the two checks that follow.
    EXPECT_EQ(static_cast<int>(view.GetRaster()), c.raster) << c.zoom;
    EXPECT_EQ(static_cast<int>(boxes.raster), c.raster);
    EXPECT_EQ(static_cast<int>(doc.GetSnap()), c.raster);
  }
  boxes.autoRaster = false;
  // With the automatic raster off the document's own value counts, and zero is read as 1.
  doc.model.SetRastr(QNumber(0));
  EXPECT_EQ(static_cast<int>(view.GetRaster()), 1);
}

TEST_F(ZoomingViewTest, WithoutTheMainFramesBoxesTheRasterIsOneAndTheBoxesAreLeftAlone) {
  SetZoomBoxes(nullptr);
  EXPECT_EQ(static_cast<int>(view.GetRaster()), 1);
  view.ApplyZoomBox(CPoint(0, 0));
  EXPECT_EQ(view.GetZoom(), 100);
  CCmdUIState state(QZoomingView::kCmdZoomIn);
  state.DoUpdate(&view);
  EXPECT_TRUE(state.enabled);  // a handler exists; nothing disabled it
  // Puts the fake back so that teardown finds the boxes as the fixture set them up.
  SetZoomBoxes(&boxes);
}

TEST_F(ZoomingViewTest, ZoomingKeepsTheDocumentPointUnderItsPixelAndStoresTheZoom) {
  for (int steps : {0, 1, 5}) {
    QSettings::GetInstance()->SetZoomSteps(steps);
    view.SetZoom(100);
    // The previous pass ended at 300%, so the scroll range is recomputed for 100% before a
    // position is set.
    view.UpdateScrollSizes();
    view.ScrollToPosition(CPoint(300, 200));
    // Hides the fixture's document of the same name, which is why the stored zoom is read through
    // this->doc.
    const CPoint doc(2100, 1500);
    const CPoint before = ToClient(doc);
    const int updatesBefore = window.updates;
    view.ZoomAt(300, doc);
    EXPECT_EQ(view.GetZoom(), 300);
    EXPECT_EQ(this->doc.GetZoomView(), 300);
    const CPoint after = ToClient(doc);
    EXPECT_NEAR(after.x, before.x, 2) << steps;
    EXPECT_NEAR(after.y, before.y, 2) << steps;
    // Each intermediate zoom is painted once; 0 steps counts as 1.
    EXPECT_EQ(window.updates - updatesBefore, steps <= 1 ? 1 : steps) << steps;
  }
}

// Values out of range are ignored, not clamped: 7 leaves the zoom at 100 instead of raising it to
// 10.
TEST_F(ZoomingViewTest, TheZoomBoxAcceptsTenToFiveThousandAndZeroMeansTheCurrentZoom) {
  struct Case {
    int box, zoom;
  } cases[] = {{7, 100}, {6000, 100}, {0, 100}, {10, 10}, {5000, 5000}, {250, 250}};
  for (const Case& c : cases) {
    view.SetZoom(100);
    boxes.zoom = c.box;
    view.ExecuteCommand(Cmd::ZoomBox);
    EXPECT_EQ(view.GetZoom(), c.zoom) << c.box;
  }
}

TEST_F(ZoomingViewTest, ZoomCommandsStepThroughTheListAndAreDisabledAtTheEnds) {
  view.SetZoom(100);
  boxes.zoom = 100;
  view.ExecuteCommand(QZoomingView::kCmdZoomIn);
  EXPECT_EQ(view.GetZoom(), 150);
  view.ExecuteCommand(QZoomingView::kCmdZoomOut);
  view.ExecuteCommand(QZoomingView::kCmdZoomOut);
  EXPECT_EQ(view.GetZoom(), 75);
  // In fine mode a step is one percent rather than the next list entry, so 75 becomes 76.
  boxes.fine = true;
  view.ExecuteCommand(QZoomingView::kCmdZoomIn);
  EXPECT_EQ(view.GetZoom(), 76);

  struct Case {
    int box;
    bool in, out;
  } cases[] = {{5000, false, true}, {4999, true, true}, {10, true, false}};
  for (const Case& c : cases) {
    // Enabling follows the number in the box; the view itself stays at 76 throughout this loop.
    boxes.zoom = c.box;
    CCmdUIState in(QZoomingView::kCmdZoomIn), out(QZoomingView::kCmdZoomOut);
    in.DoUpdate(&view);
    out.DoUpdate(&view);
    EXPECT_EQ(in.enabled, c.in) << c.box;
    EXPECT_EQ(out.enabled, c.out) << c.box;
  }
}

TEST_F(ZoomingViewTest, TheWheelZoomsWithBothOrNoModifiersAndScrollsAPageWithOne) {
  // A delta of zero without modifiers counts as zooming out. With one modifier, Control scrolls
  // vertically and Shift horizontally, and a negative delta moves towards larger positions.
  struct Case {
    UINT flags;
    int delta;
    int zoom;
    int dx, dy;  // sign of the scroll
  } cases[] = {
      {0, 120, 150, 0, 0},
      {0, -120, 75, 0, 0},
      {0, 0, 75, 0, 0},
      {MK_CONTROL | MK_SHIFT, 120, 150, 0, 0},
      {MK_CONTROL, -120, 100, 0, 1},
      {MK_CONTROL, 120, 100, 0, -1},
      {MK_SHIFT, -120, 100, 1, 0},
      {MK_SHIFT, 120, 100, -1, 0},
  };
  for (const Case& c : cases) {
    view.SetZoom(100);
    boxes.zoom = 100;
    view.UpdateScrollSizes();
    // Starts away from the edges so that a scroll in either direction has room to show.
    view.ScrollToPosition(CPoint(400, 400));
    const CPoint before = view.GetScrollPosition();
    EXPECT_TRUE(view.OnMouseWheel(c.flags, c.delta, CPoint(400, 300)));
    EXPECT_EQ(view.GetZoom(), c.zoom) << c.flags << " " << c.delta;
    // Zoom rows end at 150 or 75, so an unchanged 100 marks the scrolling rows.
    if (c.zoom == 100) {
      const CPoint after = view.GetScrollPosition();
      // The two comparisons give -1, 0 or 1, so direction is checked but not distance.
      EXPECT_EQ((after.x > before.x) - (after.x < before.x), c.dx) << c.flags << " " << c.delta;
      EXPECT_EQ((after.y > before.y) - (after.y < before.y), c.dy) << c.flags << " " << c.delta;
    }
  }
}

TEST_F(ZoomingViewTest, FittingShowsTheWholeAreaCentred) {
  view.ExecuteCommand(QZoomingView::kCmdFit);
  // 794 × 594 usable pixels for 4200 × 2970 units at 2 units a pixel.
  EXPECT_EQ(view.GetZoom(), std::min(794 * 100 / 2100, 594 * 100 / 1485));
  EXPECT_EQ(boxes.zoom, view.GetZoom());
  CRect area = view.area;
  view.DocToClientRect(area);
  EXPECT_TRUE(window.GetClientRect().PtInRect(area.TopLeft()));
  EXPECT_LE(area.right, 800);
  EXPECT_LE(area.bottom, 600);
  EXPECT_NEAR(area.CenterPoint().x, 400, 3);

  // An empty area has no size to fit, and the result falls back to 100.
  view.area = CRect(0, 0, 0, 0);
  EXPECT_EQ(view.GetFitZoom(), 100);
}

}  // namespace

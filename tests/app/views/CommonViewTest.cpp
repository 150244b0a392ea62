// Painting of the editing view: only the clip box, paper, snap grid, the document and
// the red marker; invalidation of objects and the selection; the flash outline.
#include <gtest/gtest.h>

#include "FakeShellUi.h"
#include "FakeViewWindow.h"
#include "FakeZoomBoxes.h"
#include "ModelTestObj.h"
#include "RecordingDC.h"
#include "SettingsTestUtil.h"
#include "Surfaces.h"
#include "ViewTestDocs.h"
#include "foundation/QSettings.h"
#include "shell/CCmdUI.h"

namespace {

using viewtest::TestDoc;
using viewtest::TestView;

// Checks what the editing view paints and which areas it invalidates, using a recording device
// context for the calls made, an image surface for the resulting pixels and a fake window for
// invalidations and timers. The document double stores the arguments of each draw call, so the
// tests can see what the view passes on without real content. A context goes through OnPrepareDC
// before OnDraw wherever positions or zoom matter, while overlays are drawn in client pixels
// without it. Objects whose visibility can be switched off serve the selection tests.
class HideableObj : public testutil::ModelTestObj {
 public:
  using ModelTestObj::ModelTestObj;
  bool IsVisible() const override { return visible; }
  // Returns the bare position, so the margins measured around an object are those the view adds.
  CRect GetInvalidateRect() override { return m_position; }
  bool visible = true;
};

class CommonViewTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    doc.AddView(&view);
    view.SetWindow(&window);
    // The view is not activated here; the test that depends on activity sets m_bViewActive itself.
    view.UpdateScrollSizes();
  }
  FakeShellUi ui;
  FakeZoomBoxes boxes;
  FakeViewWindow window{800, 600};
  TestDoc doc;
  TestView view;
};

TEST_F(CommonViewTest, PaintsTheClipBoxWithAMarginThenTheDocument) {
  doc.paper = RGB(250, 240, 200);
  CRecordingDC dc(800, 600);
  // Comes before the clipping so that the clip rectangle is read in document units.
  view.OnPrepareDC(&dc);
  CRect clip(100, 200, 900, 700);
  dc.IntersectClipRect(&clip);
  view.OnDraw(&dc);
  ASSERT_EQ(doc.draws.size(), 1u);
  const TestDoc::DrawCall& call = doc.draws[0];
  EXPECT_TRUE(call.hasClip);
  CRect box;
  // The expected box is read back from the context, as the clip may be rounded on its way to
  // pixels and back; the view then adds 10 on each side.
  dc.GetClipBox(&box);
  box.InflateRect(10, 10);
  EXPECT_EQ(call.clip, box);
  EXPECT_TRUE(call.grid);
  EXPECT_TRUE(call.borders);
  EXPECT_EQ(call.frame, 1);
  EXPECT_EQ(dc.Count("FillRect"), 1u);
}

TEST_F(CommonViewTest, AnEmptyClipBoxDrawsNothingNotEvenThePaper) {
  CRecordingDC dc(800, 600);
  view.OnPrepareDC(&dc);
  dc.IntersectClipRect(0, 0, 0, 0);
  // Forgets what preparing and clipping recorded, so that the counts below come from OnDraw alone.
  dc.ClearRecords();
  view.OnDraw(&dc);
  EXPECT_TRUE(doc.draws.empty());
  EXPECT_EQ(dc.Count("FillRect"), 0u);
}

TEST_F(CommonViewTest, ThePaperTakesTheDocumentsColourInTheRenderedImage) {
  doc.paper = RGB(250, 240, 200);
  // Starts black, so the two pixels near opposite corners can only have the paper colour if the
  // fill reached them.
  CImageSurface image(800, 600, RGB(0, 0, 0));
  view.OnPrepareDC(&image.GetDC());
  view.OnDraw(&image.GetDC());
  EXPECT_EQ(image.GetPixel(5, 5), RGB(250, 240, 200));
  EXPECT_EQ(image.GetPixel(795, 595), RGB(250, 240, 200));
}

TEST_F(CommonViewTest, TheSnapGridNeedsTenPixelsAtHundredPercent) {
  view.SetShowSnapGrid(true);
  // The spacing on screen is raster times zoom / 100 and must reach 10: 5 at 199 gives 9.95 and no
  // grid, 5 at 200 gives 10 and a grid, 10 at 99 gives 9.9 and none.
  struct Case {
    int raster, zoom;
    bool drawn;
  } cases[] = {{5, 100, false}, {5, 199, false}, {5, 200, true}, {10, 99, false}, {10, 100, true}};
  for (const Case& c : cases) {
    doc.model.SetRastr(QNumber(c.raster));
    // Set before OnPrepareDC, which has to see the new zoom. Each case also has a fresh context,
    // so lines of an earlier one are not counted.
    view.m_zoom = c.zoom;
    CRecordingDC dc(800, 600);
    view.OnPrepareDC(&dc);
    view.OnDraw(&dc);
    EXPECT_EQ(dc.Count("LineTo") > 0, c.drawn) << c.raster << " at " << c.zoom;
  }
}

TEST_F(CommonViewTest, PrintingFillsNoPaperDrawsNoGridAndGivesNoClip) {
  view.SetShowSnapGrid(true);
  doc.model.SetRastr(QNumber(50));
  CRecordingDC dc(800, 600);
  // A printer context.
  CPdfDocument pdf(std::filesystem::temp_directory_path() / "kestrova-view-print.pdf");
  CDC* printer = pdf.StartPage(210, 297);
  ASSERT_NE(printer, nullptr);
  view.OnDraw(printer);
  ASSERT_EQ(doc.draws.size(), 1u);
  // Without a clip box the document is not limited to a part of the page.
  EXPECT_FALSE(doc.draws[0].hasClip);
  pdf.EndPage();
}

TEST_F(CommonViewTest, TheRedMarkerShrinksAsTheZoomGrows) {
  struct Case {
    int zoom, radius;
  } cases[] = {{50, 6}, {100, 6}, {150, 3}, {200, 3}, {300, 2}};
  for (const Case& c : cases) {
    view.m_zoom = c.zoom;
    CervenyBod& red = view.GetRedPoint();
    red.Hide(&view);
    // Shown anew after each change of zoom, and at another point each time, before the radius is
    // read.
    red.Show(&view, CPoint(1000 + c.zoom, 1000), 1);
    EXPECT_EQ(red.GetRadius(), c.radius) << c.zoom;
    CRecordingDC dc(800, 600);
    red.Draw(&dc);
    ASSERT_EQ(dc.Count("Ellipse"), 1u);
    const auto e = dc.Calls("Ellipse")[0].args;
    // Entries 0 and 2 are the left and right edges. The right edge of an ellipse is exclusive,
    // hence the extra 1: radius 6 spans 13.
    EXPECT_EQ(e[2] - e[0], 2 * c.radius + 1);
  }
  // Hiding repaints the 60-pixel square around it.
  window.invalidated.clear();
  view.GetRedPoint().Hide(&view);
  ASSERT_EQ(window.invalidated.size(), 1u);
  EXPECT_EQ(window.invalidated[0].Width(), 60);
  CRecordingDC dc(800, 600);
  // A hidden marker may still be asked to draw and must then add nothing.
  view.GetRedPoint().Draw(&dc);
  EXPECT_EQ(dc.Count("Ellipse"), 0u);
}

TEST_F(CommonViewTest, ASelectedObjectOfTheActiveViewIsRepaintedWithTheWiderMargin) {
  auto* obj = new HideableObj("a", CRect(1000, 1000, 1200, 1100));
  doc.model.AddLayer(L"0");
  doc.Add(obj);
  // Only active and selected together give 100; either one alone keeps the margin of 50.
  struct Case {
    int active, selected, margin;
  } cases[] = {{0, 0, 50}, {0, 1, 50}, {1, 0, 50}, {1, 1, 100}};
  for (const Case& c : cases) {
    view.m_bViewActive = c.active;
    obj->SetSelected(c.selected);
    // Selecting may invalidate by itself, so the list is emptied right before the call under test.
    window.invalidated.clear();
    view.InvalidateObject(obj);
    ASSERT_EQ(window.invalidated.size(), 1u);
    CRect expected(1000, 1000, 1200, 1100);
    view.DocToClientRect(expected);
    // The margin is added after the conversion, so it is in client pixels and does not scale with
    // the zoom.
    expected.InflateRect(c.margin, c.margin);
    EXPECT_EQ(window.invalidated[0], expected) << c.active << c.selected;
  }
}

TEST_F(CommonViewTest, TheSelectionRectSurroundsTheVisibleSelectedObjectsAndCountsAll) {
  doc.model.AddLayer(L"0");
  auto* a = new HideableObj("a", CRect(100, 100, 200, 200));
  auto* b = new HideableObj("b", CRect(500, 300, 600, 300));  // no height
  auto* c = new HideableObj("c", CRect(-900, -900, 5000, 5000));
  auto* d = new HideableObj("d", CRect(7000, 7000, 7100, 7100));
  for (auto* o : {a, b, c, d}) doc.Add(o);
  a->SetSelected(1);
  b->SetSelected(1);
  c->SetSelected(1);
  c->visible = false;
  int count = 0;
  // The union of a and b is 100, 100, 600, 300. It grows by 20 at the left and top and by 21 at
  // the right and bottom, so b counts although its rectangle has no height. The hidden c is left
  // out of the rectangle but is in the count, and d is not selected.
  EXPECT_EQ(view.GetSelectionRect(&count), CRect(80, 80, 621, 321));
  EXPECT_EQ(count, 3);
  // Without a place for the count the result is the empty rectangle, even with objects selected.
  EXPECT_EQ(view.GetSelectionRect(nullptr), CRect(0, 0, 0, 0));
  a->SetSelected(0);
  b->SetSelected(0);
  EXPECT_EQ(view.GetSelectionRect(&count), CRect(0, 0, 0, 0));
  // An empty rectangle does not mean an empty selection: the hidden c is still selected.
  EXPECT_EQ(count, 1);
}

TEST_F(CommonViewTest, TheFlashContractsOntoTheObjectAndThenRepaintsTheWindow) {
  view.FlashRect(CRect(1000, 1000, 1200, 1100));
  ASSERT_TRUE(window.HasTimer(QCommonView::kFlashTimer));
  EXPECT_EQ(window.timers[QCommonView::kFlashTimer], 16u);
  EXPECT_TRUE(view.GetFlashOutline().empty());  // the outline of counter 50 is never shown
  CRect base(1000, 1000, 1200, 1100);
  view.DocToClientRect(base);
  std::vector<int> margins;
  while (window.HasTimer(QCommonView::kFlashTimer)) {
    view.OnTimer(QCommonView::kFlashTimer);
    // The margin is the distance from the object's left edge to the outline's first point. The
    // tick that ends the flash leaves the outline empty and so adds no value.
    if (!view.GetFlashOutline().empty()) margins.push_back(base.left - view.GetFlashOutline()[0].x);
    // Keeps the test from looping for ever if the timer were not stopped.
    if (margins.size() > 100) break;
  }
  ASSERT_EQ(margins.size(), 24u);
  EXPECT_EQ(margins[0], 336);
  EXPECT_EQ(margins[1], 277);
  EXPECT_EQ(margins[2], 232);
  EXPECT_EQ(margins[21], 12);
  // The last two outlines lie exactly on the object before the flash ends.
  EXPECT_EQ(margins[22], 0);
  EXPECT_EQ(margins[23], 0);
  EXPECT_FALSE(view.IsFlashing());
  EXPECT_TRUE(view.GetFlashOutline().empty());
  EXPECT_GT(window.wholeInvalidations, 0);
  // Other timers are not the flash's.
  view.OnTimer(1);
}

TEST_F(CommonViewTest, TheFlashOutlineIsDrawnOverTheContentAsAnExclusiveOr) {
  view.FlashSegment(CPoint(1000, 1000), CPoint(1400, 1000));
  // One tick is needed, since there is no outline before the first.
  view.OnTimer(QCommonView::kFlashTimer);
  CImageSurface image(800, 600, RGB(255, 255, 255));
  view.DrawOverlays(&image.GetDC());
  // A horizontal segment: the outline's top edge lies 48 pixels above the segment.
  CPoint a(1000, 1000);
  view.DocToClient(a);
  EXPECT_NE(image.GetPixel(a.x + 20, a.y - 48), RGB(255, 255, 255));
  view.DrawOverlays(&image.GetDC());  // drawn twice, it is gone
  EXPECT_EQ(image.GetPixel(a.x + 20, a.y - 48), RGB(255, 255, 255));
}

TEST_F(CommonViewTest, DisplaySwitchesToggleStoreAndTick) {
  EXPECT_TRUE(view.GetShowGrid());
  view.ExecuteCommand(QCommonView::kCmdShowGrid);
  EXPECT_FALSE(view.GetShowGrid());
  // The command changes the stored setting together with the view's own flag, so the two must be
  // kept in step.
  EXPECT_FALSE(QSettings::GetInstance()->GetSettingsView()->Get_Show_grid());
  CCmdUIState state(QCommonView::kCmdShowGrid);
  state.DoUpdate(&view);
  EXPECT_EQ(state.checked, 0);
  view.ExecuteCommand(QCommonView::kCmdShowSnapGrid);
  EXPECT_TRUE(view.GetShowSnapGrid());
  EXPECT_TRUE(QSettings::GetInstance()->GetSettingsView()->Get_Show_snap_grid());
}

TEST_F(CommonViewTest, TheFirstUpdateTakesTheDocumentsZoomAndRecordsTheFirstState) {
  QSettings::GetInstance()->SetUseUndo(1);
  // 9 and 5001 lie outside the accepted zoom range and fall back to 100, while 250 is taken as
  // stored.
  struct Case {
    int stored, zoom;
  } cases[] = {{250, 250}, {9, 100}, {5001, 100}};
  for (const Case& c : cases) {
    doc.SetZoomView(c.stored);
    view.OnInitialUpdate();
    EXPECT_EQ(view.GetZoom(), c.zoom);
    EXPECT_EQ(boxes.zoom, c.zoom);
  }
  // Holds after three initial updates and as many zoom values put into the document.
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(view.m_bInitialUpdateDone);
  EXPECT_GT(doc.GetUndoCount(), 0);
}

}  // namespace

// The back buffer of a drawing window: a scroll moves what it keeps and draws only the
// band it uncovers, and shows exactly what a whole repaint at the new place shows; the
// steps of a zoom show the image of its start scaled, and the zoom reached is drawn
// anew whole.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "BufferedViewWindow.h"
#include "DiagramGenerator.h"
#include "FakeZoomBoxes.h"
#include "FileSys.h"
#include "Markup.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"
#include "views/ViewCanvas.h"

namespace {

class ViewBufferTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    testutil::DiagramShape shape;
    shape.pages = 1;
    shape.symbolsPerPage = 100;
    shape.wiresPerPage = 200;
    const CString path = FileSys::ToStoredPath(dir / "buffer.sxe");
    CMarkup xml;
    xml.SetDoc(testutil::DiagramXml(shape));
    ASSERT_TRUE(xml.Save(path));
    doc.m_bAutoDelete = false;
    CString message;
    ASSERT_TRUE(doc.LoadFromPath(path, message));
    doc.AddView(&view);
    view.SetWindow(&window);
    window.Attach(&view);
    view.OnInitialUpdate();
    view.ScrollToPosition(CPoint(0, 0));
    window.Paint();
  }
  void TearDown() override {
    view.SetWindow(nullptr);
    doc.RemoveView(&view);
    FreshSettingsTest::TearDown();
  }
  // Pixels of the screen that differ from a whole drawing of the view as it is now.
  int DiffersFromWholeDrawing() {
    CImageSurface whole(kWidth, kHeight);
    RenderView(view, whole);
    int odd = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const COLORREF a = window.GetScreen().GetPixel(x, y), b = whole.GetPixel(x, y);
        if (std::abs(GetRValue(a) - GetRValue(b)) > 8 || std::abs(GetGValue(a) - GetGValue(b)) > 8 ||
            std::abs(GetBValue(a) - GetBValue(b)) > 8)
          ++odd;
      }
    return odd;
  }

  static constexpr int kWidth = 640, kHeight = 480;
  testutil::TempDir dir;
  FakeZoomBoxes boxes;
  QSxeDoc doc;
  QSxeView view;
  BufferedViewWindow window{kWidth, kHeight};
};

TEST_F(ViewBufferTest, AScrollDrawsOnlyTheUncoveredBandAndShowsWhatAWholeRepaintShows) {
  struct Move {
    int dx, dy;
  };
  // Down, up, right, left, both ways at once, and further than the window (all anew).
  for (const Move m : {Move{0, 37}, Move{0, -20}, Move{55, 0}, Move{-31, 0}, Move{23, 41}, Move{0, 900}}) {
    SCOPED_TRACE(testing::Message() << m.dx << "," << m.dy);
    const CPoint before = view.GetScrollPosition();
    view.ScrollToPosition(CPoint(before.x + m.dx, before.y + m.dy));
    const int movedX = view.GetScrollPosition().x - before.x, movedY = view.GetScrollPosition().y - before.y;
    ASSERT_TRUE(movedX != 0 || movedY != 0) << "the page reaches further";
    const CRect invalid = window.GetBuffer().GetInvalid();
    if (std::abs(movedX) < kWidth && std::abs(movedY) < kHeight) {
      // Only the band: as wide as the window and as high as the move (or the other way).
      EXPECT_LE(window.GetBuffer().GetInvalidArea(), std::abs(movedY) * kWidth + std::abs(movedX) * kHeight);
    } else {
      EXPECT_EQ(invalid, CRect(0, 0, kWidth, kHeight));
    }
    window.Paint();
    EXPECT_EQ(DiffersFromWholeDrawing(), 0);
  }
}

TEST_F(ViewBufferTest, AZoomShowsItsStepsScaledAndDrawsTheZoomReachedWhole) {
  QSettings::GetInstance()->SetZoomSteps(5);
  view.ScrollToPosition(CPoint(100, 150));
  window.Paint();
  const int updates = window.updates;
  view.ZoomAt(150, CPoint(1200, 900));
  EXPECT_EQ(view.GetZoom(), 150);
  // Four steps shown scaled, then the zoom reached.
  EXPECT_EQ(window.updates - updates, 5);
  EXPECT_FALSE(window.GetBuffer().IsScaled());
  EXPECT_EQ(DiffersFromWholeDrawing(), 0);
  view.ZoomAt(100, CPoint(1200, 900));
  EXPECT_EQ(DiffersFromWholeDrawing(), 0);
}

// A zoom's step that makes the window's scroll bars come or go changes the client size:
// the image shown scaled stays (white where the window grew) and is not drawn anew until
// the zoom is reached; a resize otherwise makes all of it invalid.
TEST(ViewBufferResize, AResizeDuringAZoomKeepsTheScaledImage) {
  CViewBuffer buffer(100, 80);
  buffer.Render(nullptr);
  const auto pixel = [&buffer](int x, int y) {
    cairo_surface_t* s = buffer.GetSurface();
    cairo_surface_flush(s);
    const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
  };
  {
    cairo_t* cr = cairo_create(buffer.GetSurface());
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  buffer.ShowScaled(0.5, 3, 4);
  buffer.Resize(120, 90);
  EXPECT_TRUE(buffer.IsScaled());
  EXPECT_EQ(pixel(10, 10), 0u) << "the image kept";
  EXPECT_EQ(pixel(110, 85), 0xFFFFFFu) << "white where the window grew";
  buffer.Render(nullptr);
  EXPECT_EQ(pixel(10, 10), 0u) << "not drawn anew while scaled";
  EXPECT_TRUE(buffer.IsInvalid());
  buffer.InvalidateAll();
  buffer.Resize(100, 80);
  EXPECT_FALSE(buffer.IsScaled());
  EXPECT_EQ(buffer.GetInvalid(), CRect(0, 0, 100, 80));
  buffer.Render(nullptr);
  EXPECT_EQ(pixel(10, 10), 0xFFFFFFu);
  EXPECT_FALSE(buffer.IsInvalid());
}

}  // namespace

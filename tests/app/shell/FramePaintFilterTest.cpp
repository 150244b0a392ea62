// The frame's paint filter reads the region a paint covers from the clip of its cairo
// context: the repaints of two windows far apart inside the frame do not reach the
// frame's own area between them, where the box around them does.
#include <gtest/gtest.h>
#include <cairo.h>
#include <wx/wx.h>

#include "WxTestEnv.h"
#include "shell/FramePaintFilter.h"

namespace {

class FramePaintFilterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(testutil::WxTestEnv::Start()); }
  static void TearDownTestSuite() { testutil::WxTestEnv::Stop(); }
  void SetUp() override {
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 400, 300);
    cr = cairo_create(surface);
  }
  void TearDown() override {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
};

TEST_F(FramePaintFilterTest, TheRegionIsTheRectanglesOfTheClip) {
  // Two windows side by side with a sash between them (x 200 to 206).
  auto* frame = new wxFrame(nullptr, wxID_ANY, "panes");
  frame->SetClientSize(400, 300);
  new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(200, 300));
  new wxPanel(frame, wxID_ANY, wxPoint(206, 0), wxSize(194, 300));
  // A part of the left window and a row of the right one are painted.
  cairo_rectangle(cr, 20, 30, 150, 100);
  cairo_rectangle(cr, 210, 60, 180, 20);
  cairo_clip(cr);
  const wxRegion box(20, 30, 370, 100);
  const wxRegion region = CFramePaintFilter::ClipRegion(cr, box);
  EXPECT_EQ(region.Contains(wxRect(20, 30, 150, 100)), wxInRegion);
  EXPECT_EQ(region.Contains(wxRect(210, 60, 180, 20)), wxInRegion);
  EXPECT_EQ(region.Contains(wxPoint(190, 40)), wxOutRegion);
  EXPECT_EQ(region.Contains(wxPoint(300, 100)), wxOutRegion);
  EXPECT_FALSE(CFramePaintFilter::ReachesOwnArea(*frame, region));
  EXPECT_TRUE(CFramePaintFilter::ReachesOwnArea(*frame, box));
  frame->Destroy();
  testutil::WxTestEnv::Pump(20);
}

TEST_F(FramePaintFilterTest, AClipOfNoRectanglesOrNoContextGivesTheFallback) {
  const wxRegion fallback(5, 5, 50, 50);
  EXPECT_EQ(CFramePaintFilter::ClipRegion(nullptr, fallback).GetBox(), wxRect(5, 5, 50, 50));
  cairo_arc(cr, 100, 100, 40, 0, 6.3);
  cairo_clip(cr);
  EXPECT_EQ(CFramePaintFilter::ClipRegion(cr, fallback).GetBox(), wxRect(5, 5, 50, 50));
}

}  // namespace

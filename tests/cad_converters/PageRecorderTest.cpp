// What a page drawn on the DXF recorder becomes: pieces that continue one another one
// polyline, shapes after the world transform (circles kept round, arcs turned the right
// way when mirrored), texts on their baselines at their angle, solid fills of shapes as
// filled areas under their outlines, background fills and clip paths left out; all in
// millimetres with y up from the bottom of the page.
#include <gtest/gtest.h>

#include <cmath>

#include "GdiObjects.h"
#include "PageRecorder.h"

namespace {

using cad::Entity;
using cad::Kind;

constexpr double kPageHeight = 2000;  // 200 mm

class PageRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dc.SelectObject(&pen);
    dc.SelectStockObject(NULL_BRUSH);
  }
  void Turn(double degrees, double mirrorX = 1) {
    const double r = degrees * 3.14159265358979323846 / 180;
    dc.SetGraphicsMode(GM_ADVANCED);
    const XFORM xf{static_cast<float>(mirrorX * std::cos(r)), static_cast<float>(mirrorX * std::sin(r)),
                   static_cast<float>(-std::sin(r)), static_cast<float>(std::cos(r)), 1000, 1000};
    dc.SetWorldTransform(&xf);
  }

  CDxfPageRecorder dc{3000, kPageHeight};
  CPen pen{PS_SOLID, 5, RGB(255, 0, 0)};
};

TEST_F(PageRecorderTest, ContinuingPiecesBecomeOnePolylineAndALonePieceALine) {
  dc.SetLayer("Wires");
  dc.MoveTo(0, 0);
  dc.LineTo(100, 0);
  dc.MoveTo(100, 0);
  dc.LineTo(100, 50);
  dc.LineTo(0, 50);
  dc.MoveTo(500, 500);  // a new start
  dc.LineTo(600, 500);
  const std::vector<Entity> out = dc.TakeEntities();
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].kind, Kind::Polyline);
  EXPECT_EQ(out[0].points.size(), 4u);
  EXPECT_EQ(out[0].layer, "Wires");
  EXPECT_EQ(out[0].color, 0xFF0000);
  EXPECT_EQ(out[0].lineWeight, 50);  // 5 units of a tenth of a millimetre
  EXPECT_EQ(out[1].kind, Kind::Line);
  EXPECT_DOUBLE_EQ(out[1].points[0].x, 50);
  EXPECT_DOUBLE_EQ(out[1].points[0].y, 150);  // (2000 - 500) / 10
  EXPECT_DOUBLE_EQ(out[1].points[1].x, 60);
}

// A line is written as wide as it is drawn: a pen of no width, the thinnest a device
// draws, has the weight 0 (not the layer's).
TEST_F(PageRecorderTest, APenOfNoWidthHasTheThinnestWeight) {
  CPen hairline(PS_SOLID, 0, RGB(0, 0, 0));
  dc.SelectObject(&hairline);
  dc.MoveTo(0, 0);
  dc.LineTo(100, 0);
  const std::vector<Entity> out = dc.TakeEntities();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].lineWeight, 0);
}

TEST_F(PageRecorderTest, ShapesFollowTheWorldTransform) {
  Turn(90);
  dc.Ellipse(-50, -50, 50, 50);       // a circle about (1000, 1000)
  dc.Ellipse(-50, -20, 50, 20);       // an ellipse: a polyline
  dc.Rectangle(0, 0, 100, 40);        // turned: four corners
  dc.Arc(-50, -50, 50, 50, 50, 0, 0, -50);  // a quarter from 0 to 90 degrees as seen
  const std::vector<Entity> out = dc.TakeEntities();
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].kind, Kind::Circle);
  EXPECT_DOUBLE_EQ(out[0].centre.x, 100);
  EXPECT_DOUBLE_EQ(out[0].centre.y, 100);
  EXPECT_DOUBLE_EQ(out[0].radius, 5);
  EXPECT_EQ(out[1].kind, Kind::Polyline);
  EXPECT_TRUE(out[1].closed);
  EXPECT_EQ(out[2].kind, Kind::Polyline);
  ASSERT_EQ(out[2].points.size(), 4u);
  EXPECT_NEAR(out[2].points[1].x, 100, 1e-4);  // (100, 0) turned by 90 as seen: straight down
  EXPECT_NEAR(out[2].points[1].y, 90, 1e-4);
  // The world turn is clockwise as seen (y points down): the quarter from 0 to 90
  // degrees lands from -90 to 0.
  EXPECT_EQ(out[3].kind, Kind::Arc);
  EXPECT_NEAR(std::remainder(out[3].startAngle, 360), -90, 1e-6);
  EXPECT_NEAR(std::remainder(out[3].endAngle, 360), 0, 1e-6);

  // Mirrored, the same arc runs the other way round.
  dc.ModifyWorldTransform(nullptr, MWT_IDENTITY);
  Turn(0, -1);
  dc.Arc(-50, -50, 50, 50, 50, 0, 0, -50);
  const std::vector<Entity> mirrored = dc.TakeEntities();
  ASSERT_EQ(mirrored.size(), 1u);
  EXPECT_NEAR(std::remainder(mirrored[0].startAngle, 360), 90, 1e-6);
  EXPECT_NEAR(std::remainder(mirrored[0].endAngle, 360), 180, 1e-6);
}

TEST_F(PageRecorderTest, TextsLieOnTheirBaselinesAtTheirAngle) {
  CFont font;
  font.CreateFont(-50, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, L"Liberation Sans");
  dc.SelectObject(&font);
  dc.SetTextColor(RGB(0, 0, 255));
  RECT r{100, 100, 900, 300};
  dc.DrawText(L"Left\r\nsecond", &r, DT_NOPREFIX);
  dc.DrawText(L"measured only", &r, DT_CALCRECT);
  Turn(90);
  RECT c{-400, 0, 400, 100};
  dc.DrawText(L"Centre", &c, DT_CENTER);
  const std::vector<Entity> out = dc.TakeEntities();
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].text, L"Left");
  EXPECT_EQ(out[1].text, L"second");
  EXPECT_EQ(out[0].color, 0x0000FF);
  EXPECT_NEAR(out[0].height, 50 * cad::kCapHeightPerEm / 10, 1e-9);
  EXPECT_DOUBLE_EQ(out[0].anchor.x, 10);
  EXPECT_LT(out[0].anchor.y, (kPageHeight - 100) / 10);  // the baseline lies below the top
  EXPECT_LT(out[1].anchor.y, out[0].anchor.y);
  EXPECT_NEAR(out[0].angle, 0, 1e-9);
  // Turned clockwise as seen by the world transform: the text reads downwards.
  EXPECT_EQ(out[2].hAlign, cad::kCentre);
  EXPECT_NEAR(std::remainder(out[2].angle, 360), -90, 1e-6);
  EXPECT_FALSE(out[2].mirrored);
  EXPECT_NEAR(out[2].anchor.y, 100, 1e-6);  // the middle of the line lies on the turned axis
}

TEST_F(PageRecorderTest, FillsClipPathsAndInvisiblePensLeaveNothing) {
  dc.FillSolidRect(0, 0, 100, 100, RGB(255, 255, 255));
  dc.BeginPath();
  dc.Rectangle(0, 0, 100, 100);
  dc.EndPath();
  dc.SelectClipPath(RGN_COPY);
  dc.SelectStockObject(NULL_PEN);
  dc.MoveTo(0, 0);
  dc.LineTo(100, 100);
  EXPECT_TRUE(dc.TakeEntities().empty());

  // A stroked path gives its pieces.
  dc.SelectObject(&pen);
  dc.BeginPath();
  dc.MoveTo(0, 0);
  dc.LineTo(100, 0);
  dc.MoveTo(100, 0);
  dc.LineTo(100, 100);
  dc.EndPath();
  dc.StrokePath();
  const std::vector<Entity> out = dc.TakeEntities();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].points.size(), 3u);
}

// A shape drawn with a solid brush is an area under its outline (a disc for a circle, as
// a junction's dot is drawn); without a pen the area alone; a brush of the paper's colour
// or a hatch pattern fills nothing.
TEST_F(PageRecorderTest, SolidFillsBecomeFilledAreasUnderTheirOutlines) {
  CBrush black(RGB(0, 0, 0));
  dc.SelectObject(&black);
  dc.Ellipse(93, 93, 107, 107);  // a junction's dot about (100, 100)
  std::vector<Entity> out = dc.TakeEntities();
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].kind, Kind::Circle);
  EXPECT_TRUE(out[0].filled);
  EXPECT_EQ(out[0].color, 0x000000);
  EXPECT_DOUBLE_EQ(out[0].centre.x, 10);
  EXPECT_DOUBLE_EQ(out[0].centre.y, 190);
  EXPECT_DOUBLE_EQ(out[0].radius, 0.7);
  EXPECT_EQ(out[1].kind, Kind::Circle);
  EXPECT_FALSE(out[1].filled);
  EXPECT_EQ(out[1].color, 0xFF0000);  // the pen's outline on top

  CBrush blue(RGB(0, 0, 255));
  dc.SelectObject(&blue);
  dc.SelectStockObject(NULL_PEN);
  const POINT triangle[] = {{0, 0}, {100, 0}, {50, 80}};
  dc.Polygon(triangle, 3);
  dc.Pie(200, 200, 400, 400, 400, 300, 300, 200);  // a quarter of a circle
  out = dc.TakeEntities();
  ASSERT_EQ(out.size(), 2u) << "no pen: the areas alone";
  EXPECT_EQ(out[0].kind, Kind::Polyline);
  EXPECT_TRUE(out[0].filled && out[0].closed);
  EXPECT_EQ(out[0].points.size(), 3u);
  EXPECT_EQ(out[0].color, 0x0000FF);
  EXPECT_TRUE(out[1].filled && out[1].closed);
  EXPECT_EQ(out[1].points.back().x, 30) << "a pie's area closes at its centre";

  CBrush white(RGB(255, 255, 255));
  CBrush hatched(HS_CROSS, RGB(0, 0, 0));
  for (CBrush* brush : {&white, &hatched}) {
    dc.SelectObject(&pen);
    dc.SelectObject(brush);
    dc.Rectangle(0, 0, 100, 100);
    out = dc.TakeEntities();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FALSE(out[0].filled);
  }
}

}  // namespace

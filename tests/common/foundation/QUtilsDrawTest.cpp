/*
 * Checks the drawing helpers by letting them draw on a CRecordingDC, which keeps calls by name
 * with their arguments, and comparing these records with worked-out coordinates. Aspect builds a
 * placement, Apply sends a point through a transform, and Lines turns recorded pen moves into
 * segments that compare as lists. On this page y grows downwards and angles count tenths of a
 * degree, so an angle of 900 turns a point on +x up to -y. The text tests share a fixture that
 * replaces real font metrics by a fixed character width, which makes the expected text boxes
 * computable by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "DC.h"
#include "drawing/ObjProps.h"
#include "drawing/QLins.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsCElem.h"
#include "foundation/QUtilsDraw.h"
#include "RecordingDC.h"
#include "SettingsTestUtil.h"
#include "TextMeasurer.h"

// Readable segments in failure messages.
static std::ostream& operator<<(std::ostream& os, const CRecordingDC::Segment& s) {
  // The operator stands in the global namespace beside CRecordingDC, because gtest finds it by
  // argument-dependent lookup; inside the unnamed namespace below it would not be found.
  return os << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
}

namespace {

using Seg = CRecordingDC::Segment;
using Segs = std::vector<Seg>;

// Start point first, then end point. The direction counts in comparisons: the same stroke drawn
// backwards is a different segment.
Seg S(double x1, double y1, double x2, double y2) { return Seg{x1, y1, x2, y2}; }

// The point through a transform.
std::pair<double, double> Apply(const XFORM& t, double x, double y) {
  // A point is a row vector multiplied from the left, so eM12 carries x into y. With eM12 = -1,
  // eM21 = 1 and the other fields 0, the point (100, 0) goes to (0, -100).
  return {x * t.eM11 + y * t.eM21 + t.eDx, x * t.eM12 + y * t.eM22 + t.eDy};
}

// The vertical flip comes before the horizontal one in the argument list, and both are ints, so
// swapped arguments would compile without notice.
PositionAspect Aspect(int x, int y, int angle, int flipV, int flipH, double sx = 1.0, double sy = 1.0) {
  PositionAspect a;
  a.m_x = x;
  a.m_y = y;
  a.m_angle = angle;
  a.m_flipV = flipV;
  a.m_flipH = flipH;
  a.m_scaleX = sx;
  a.m_scaleY = sy;
  return a;
}

// The straight pieces drawn with MoveTo/LineTo only (outlines and hatch lines,
// not the polygons of fills and clip paths).
Segs Lines(const CRecordingDC& dc) {
  Segs out;
  // The pen position as GDI keeps it. Other recorded calls leave it unchanged here, so shapes
  // drawn between a MoveTo and its LineTo do not disturb the segment.
  double cx = 0, cy = 0;
  for (const DCRecord& r : dc.Records()) {
    if (r.op == "MoveTo") {
      cx = r.args[0];
      cy = r.args[1];
    } else if (r.op == "LineTo") {
      out.push_back(S(cx, cy, r.args[0], r.args[1]));
      // A line leaves the pen at its end, so one MoveTo followed by three LineTo calls gives three
      // joined segments.
      cx = r.args[0];
      cy = r.args[1];
    }
  }
  return out;
}

// The fourth case shows the order of the steps: (100, 5) is flipped to (100, -5), turned to (-5,
// -100) and moved by (10, 20) to (5, -80). Turning before flipping would give another point.
TEST(QUtilsDraw, PlacementTransformFlipsThenTurnsAndMoves) {
  const struct {
    PositionAspect aspect;
    double x, y;      // a point
    double ex, ey;    // where it goes
  } cases[] = {
      {Aspect(0, 0, 900, 0, 0), 100, 0, 0, -100},      // a quarter turn counterclockwise as seen
      {Aspect(0, 0, 0, 0, 1), 100, 5, -100, 5},        // the horizontal flip mirrors x
      {Aspect(0, 0, 0, 1, 0), 100, 5, 100, -5},        // the vertical flip mirrors y
      {Aspect(10, 20, 900, 1, 0), 100, 5, 5, -80},     // flip first, then the turn, then the move
      {Aspect(10, 20, -1800, 0, 0), 3, 4, 7, 16},
      {Aspect(0, 0, 900, 0, 0, 5.0, 5.0), 100, 0, 0, -100},  // scales are not part of it
  };
  for (const auto& c : cases) {
    XFORM t;
    QUtilsDraw::SetXForm_Flip_Rotate(&t, c.aspect);
    const auto [x, y] = Apply(t, c.x, c.y);
    // XFORM holds floats and the sine and cosine of a quarter turn are not exact in them, hence a
    // tolerance instead of equality.
    EXPECT_NEAR(x, c.ex, 1e-3) << c.aspect.m_angle;
    EXPECT_NEAR(y, c.ey, 1e-3) << c.aspect.m_angle;
  }
  XFORM s;
  // Only the two scale factors reach this transform. The position, angle and flips are set to
  // values that would show in the result if they were used.
  QUtilsDraw::SetXForm_Scale(&s, Aspect(1, 2, 450, 1, 1, 2.0, 3.0));
  EXPECT_EQ(Apply(s, 10, 10), std::make_pair(20.0, 30.0));
  // Clearing means the identity, not all zeros: points pass unchanged.
  QUtilsDraw::ClearXForm(&s);
  EXPECT_EQ(Apply(s, 7, 9), std::make_pair(7.0, 9.0));
}

TEST(QUtilsDraw, TransformAboutTheAxisKeepsThePivotAndIgnoresScales) {
  for (int angle : {0, 450, 900, -1350}) {
    // Bit 0 of the counter is the vertical flip and bit 1 the horizontal one, so 0 to 3 run
    // through the four combinations.
    for (int flips : {0, 1, 2, 3}) {
      XFORM t1, t2;
      QUtilsDraw::PrepareXFormForTransformationAroundAxis(Aspect(50, 60, angle, flips & 1, flips >> 1), t1);
      QUtilsDraw::PrepareXFormForTransformationAroundAxis(Aspect(50, 60, angle, flips & 1, flips >> 1, 2.0, 3.0), t2);
      const auto [px, py] = Apply(t1, 50, 60);
      EXPECT_NEAR(px, 50, 1e-3);
      EXPECT_NEAR(py, 60, 1e-3);
      // The second aspect differs only in its scales of 2 and 3. XFORM is six floats without
      // padding, so comparing the bytes compares the six values exactly.
      EXPECT_EQ(std::memcmp(&t1, &t2, sizeof t1), 0);
    }
  }
  XFORM t;
  QUtilsDraw::PrepareXFormForTransformationAroundAxis(Aspect(50, 60, 900, 0, 0), t);
  const auto [x, y] = Apply(t, 150, 60);  // 100 to the right of the pivot: turned up
  EXPECT_NEAR(x, 50, 1e-3);
  EXPECT_NEAR(y, -40, 1e-3);
}

TEST(QUtilsDraw, TransformChangesApplyTheNewStepFirst) {
  XFORM t{2, 0, 0, 3, 0, 0};  // scale (2, 3)
  // The shift is put in front of what the transform already does: (1, 1) moves to (11, 1) and is
  // then scaled to (22, 3). Appended at the end it would give (12, 3).
  QUtilsDraw::XForm_Shift(&t, 10, 0);
  EXPECT_EQ(Apply(t, 1, 1), std::make_pair(22.0, 3.0));  // moved, then scaled

  XFORM u{1, 0, 0, 1, 10, 0};  // move (10, 0)
  // Again the new step acts first: (1, 1) is scaled to (2, 3) and then moved by the existing 10 to
  // (12, 3).
  QUtilsDraw::XForm_Scale(&u, 2, 3);
  EXPECT_EQ(Apply(u, 1, 1), std::make_pair(12.0, 3.0));  // scaled, then moved

  XFORM v{1, 0, 0, 1, 0, 0};
  // The point given is a move after the turn, not a pivot: (10, 0) turns to (0, -10) and moves by
  // (5, 5) to (5, -5). A turn about (5, 5) would end at (0, 0).
  QUtilsDraw::XForm_Flip_Rotate(&v, CPoint(5, 5), 900, 1, 1);  // the flags do nothing
  const auto [x, y] = Apply(v, 10, 0);
  EXPECT_NEAR(x, 5, 1e-3);
  EXPECT_NEAR(y, -5, 1e-3);
}

TEST(QUtilsCElem, PlacedPointsAgreeWithThePlacementTransform) {
  // The default aspect leaves every point alone, also far away.
  EXPECT_EQ(QUtilsCElem::PrevodBoduPublic(CPoint(2000000000, -2000000000), PositionAspect()),
            CPoint(2000000000, -2000000000));
  // Symbols draw through the transform and hit-test through placed points: the two must agree.
  for (int angle = -1800; angle < 1800; angle += 450) {
    for (int flips = 0; flips < 4; ++flips) {
      const PositionAspect a = Aspect(300, -200, angle, flips & 1, flips >> 1);
      XFORM t;
      QUtilsDraw::PrepareXFormForTransformationAroundAxis(a, t);
      // The first point is the pivot itself, the second lies beside it on the x axis and the third
      // is off both axes, so that a mistake in either flip shows.
      for (const CPoint p : {CPoint(300, -200), CPoint(400, -200), CPoint(250, 17)}) {
        const CPoint placed = QUtilsCElem::PrevodBoduPublic(p, a);
        const auto [x, y] = Apply(t, p.x, p.y);
        // Placed points are whole numbers while the transform gives fractions. At 450 without
        // flips (400, -200) goes to about (370.7, -270.7), so rounding or cutting off both stay
        // within 1.
        EXPECT_NEAR(placed.x, x, 1.0) << angle << " flips " << flips;
        EXPECT_NEAR(placed.y, y, 1.0) << angle << " flips " << flips;
      }
    }
  }
}

TEST(QUtilsCElem, PrimitivesDrawThroughThePlacement) {
  CRecordingDC dc;
  const PositionAspect quarter = Aspect(0, 0, 900, 0, 0);
  // Each call gets the untransformed point together with the placement and records the placed one:
  // (10, 0) becomes (0, -10) and (20, 0) becomes (0, -20).
  QUtilsCElem::My_MoveTo(&dc, 10, 0, quarter);
  QUtilsCElem::My_LineTo(&dc, 20, 0, quarter);
  EXPECT_EQ(Lines(dc), (Segs{S(0, -10, 0, -20)}));

  // A turned rectangle can't be given to GDI as a box, so its corners are placed one by one: (10,
  // 20), for example, goes to (20, -10). The first corner is repeated at the end because a
  // polyline does not close itself.
  EXPECT_EQ(QUtilsCElem::My_Rectangle(&dc, 0, 0, 10, 20, quarter), 1);
  const auto poly = dc.Calls("Polyline");
  ASSERT_EQ(poly.size(), 1u);
  EXPECT_EQ(poly[0].args, (std::vector<double>{0, 0, 0, -10, 20, -10, 20, 0, 0, 0}));

  // The filled form has four points only, as GDI closes a polygon by itself.
  EXPECT_EQ(QUtilsCElem::My_Rotated_Filled_Rectangle(&dc, 0, 0, 10, 20, quarter), 1);
  EXPECT_EQ(dc.Calls("Polygon").at(0).args, (std::vector<double>{0, 0, 0, -10, 20, -10, 20, 0}));

  // The radii are taken as given: neither scaled nor turned.
  QUtilsCElem::My_Kruh(&dc, Aspect(100, 100, 900, 0, 0, 2.0, 2.0), CPoint(110, 100), CSize(5, 8));
  const auto ell = dc.Calls("Ellipse");
  ASSERT_EQ(ell.size(), 1u);
  // The expected centre comes from the same placement function as elsewhere, which leaves the
  // radii as the thing tested: the box reaches 5 to each side of the centre and 8 up and down.
  const CPoint c = QUtilsCElem::PrevodBoduPublic(CPoint(110, 100), Aspect(100, 100, 900, 0, 0, 2.0, 2.0));
  EXPECT_EQ(ell[0].args, (std::vector<double>{c.x - 5.0, c.y - 8.0, c.x + 5.0, c.y + 8.0}));

  // The points keep the order in which PolyBezier wants them: start, two control points, end. The
  // default aspect leaves them where they are.
  EXPECT_EQ(QUtilsCElem::My_Bezier(&dc, PositionAspect(), CPoint(0, 0), CPoint(1, 2), CPoint(3, 4), CPoint(5, 6)), 1);
  EXPECT_EQ(dc.Calls("PolyBezier").at(0).args, (std::vector<double>{0, 0, 1, 2, 3, 4, 5, 6}));
}

TEST(QUtilsDraw, LinesFramesAndPoints) {
  CRecordingDC dc;
  // The flag swaps the axes. With false this is a row at y = 10 from x = 0 to 50; with true the
  // same numbers give a column at x = 10, and LineVer does the reverse.
  QUtilsDraw::LineHor(&dc, false, 10, 0, 50);
  QUtilsDraw::LineHor(&dc, true, 10, 0, 50);
  QUtilsDraw::LineVer(&dc, false, 10, 0, 50);
  QUtilsDraw::LineVer(&dc, true, 10, 0, 50);
  EXPECT_EQ(Lines(dc), (Segs{S(0, 10, 50, 10), S(10, 0, 10, 50), S(10, 0, 10, 50), S(0, 10, 50, 10)}));

  dc.ClearRecords();
  QUtilsDraw::DrawRect(&dc, CRect(1, 2, 3, 4));
  // The outline runs down the left side, along the bottom, up the right side and back along the
  // top. The corners are used as given, without taking one off the right or bottom edge.
  EXPECT_EQ(Lines(dc), (Segs{S(1, 2, 1, 4), S(1, 4, 3, 4), S(3, 4, 3, 2), S(3, 2, 1, 2)}));

  dc.ClearRecords();
  // One point has no line to draw, and not even a MoveTo may be recorded.
  QUtilsDraw::DrawPoints(&dc, {CPoint(5, 5)});
  EXPECT_TRUE(dc.Records().empty());
  QUtilsDraw::DrawPoints(&dc, {CPoint(0, 0), CPoint(10, 0), CPoint(0, 10)});
  // The closed figure begins at the last point, so the closing side is drawn first and three
  // points give three sides.
  EXPECT_EQ(Lines(dc), (Segs{S(0, 10, 0, 0), S(0, 0, 10, 0), S(10, 0, 0, 10)}));

  const POINT pts[] = {{5, -3}, {-2, 7}, {4, 4}};
  // The rectangle takes the smallest and largest coordinates themselves: x runs from -2 to 5 and y
  // from -3 to 7. Nothing is added on the right or bottom, so a single point gives a rectangle of
  // no size, and an empty list gives the empty one.
  EXPECT_EQ(QUtilsDraw::PointsToRect(pts, 3), CRect(-2, -3, 5, 7));
  EXPECT_EQ(QUtilsDraw::PointsToRect(std::vector<CPoint>{CPoint(3, 3)}), CRect(3, 3, 3, 3));
  EXPECT_EQ(QUtilsDraw::PointsToRect(std::vector<CPoint>{}), CRect());
}

TEST(QUtilsDraw, HelperAndDashLinesUseTheirOwnPenAndGiveTheOldOneBack) {
  testutil::ResetSettingsWithoutProfile();
  CRecordingDC dc;
  CPen mine(PS_SOLID, 9, 0x111111);
  // A pen unlike those of the helpers, so that its return can be told from the record.
  dc.SelectObject(&mine);

  QUtilsDraw::DrawDashLine(&dc, CPoint(0, 0), CPoint(100, 0));  // no line-type list: nothing
  EXPECT_EQ(dc.Count("LineTo"), 0u);

  QUtilsDraw::Draw_Helper_Line(&dc, CPoint(0, 0), CPoint(10, 0), 0x0000FF);
  {
    // DrawDashLine gets no line-type list as an argument and finds this one by itself. The inner
    // block limits the life of the list to the one call that needs it.
    QLins lins;
    lins.Init();
    QUtilsDraw::DrawDashLine(&dc, CPoint(0, 0), CPoint(100, 0));
  }
  const auto pens = dc.Calls("SelectPen");
  // mine, the helper pen, mine again, the dashed pen, mine again
  ASSERT_EQ(pens.size(), 5u);
  EXPECT_EQ(pens[1].args, (std::vector<double>{PS_SOLID, 1, 0x0000FF}));
  // After style, width and colour follow the lengths of the user style: 25 drawn, 12 left free.
  EXPECT_EQ(pens[3].args, (std::vector<double>{PS_GEOMETRIC | PS_USERSTYLE, 2, 0, 25, 12}));
  EXPECT_EQ(pens[2].args, pens[0].args);
  EXPECT_EQ(pens[4].args, pens[0].args);
  EXPECT_EQ(Lines(dc), (Segs{S(0, 0, 10, 0), S(0, 0, 100, 0)}));
  // The shared objects are removed so that their state does not reach the next test.
  QTranslator::DeleteTranslator();
  QSettings::DeleteInstance();
}

// The y (type 0) or x (type 1) of each hatch line, or the x where diagonals meet the top.
std::vector<double> Starts(const Segs& segs, bool horizontal) {
  std::vector<double> out;
  // The start point is enough because the caller checks the full course of each line separately.
  for (const Seg& s : segs) out.push_back(horizontal ? s.y1 : s.x1);
  return out;
}

// The offset is first reduced by the plain spacing, then the lines step by the scaled one. In the
// column case 30 leaves 10 after division by 20, and steps of 20 × 1.5 = 30 give 10, 40 and 70;
// the line at 100 is not drawn, as the far edge is excluded. A negative offset keeps its sign, so
// -25 starts at -5. Diagonals step by 20 × √2, cut to 28, so that they lie about 20 apart measured
// across. Offset (5, 8) moves type 3 by 5 - 8 = -3 along the top.
TEST(QUtilsDraw, HatchLinesStartAtTheOffsetAndStepBySpacing) {
  const CRect r(0, 0, 100, 100);
  const struct {
    int type;
    int spacing;
    CSize offset;
    double f1, f2;
    bool horizontal;
    std::vector<double> starts;
  } cases[] = {
      {0, 20, CSize(0, 25), 1.0, 1.0, true, {5, 25, 45, 65, 85}},
      {0, 20, CSize(0, -25), 1.0, 1.0, true, {-5, 15, 35, 55, 75, 95}},
      {0, 20, CSize(7, 0), 2.0, 1.0, true, {0, 40, 80}},       // f1 scales the rows
      {1, 20, CSize(30, 0), 1.0, 1.5, false, {10, 40, 70}},    // f2 the columns
      {2, 20, CSize(0, 0), 1.0, 1.0, false, {1, 29, 57, 85, 113, 141, 169, 197}},
      {3, 20, CSize(0, 0), 1.0, 1.0, false, {-99, -71, -43, -15, 13, 41, 69, 97}},
      {3, 20, CSize(5, 8), 1.0, 1.0, false, {-102, -74, -46, -18, 10, 38, 66, 94}},
      {-1, 20, CSize(0, 0), 1.0, 1.0, true, {}},
      {6, 20, CSize(0, 0), 1.0, 1.0, true, {}},
      {0, 0, CSize(0, 0), 1.0, 1.0, true, {}},
      {0, 20, CSize(0, 0), 0.01, 1.0, true, {}},   // a step of 0 would never get across
      {0, -20, CSize(0, 0), 1.0, 1.0, true, {}},
  };
  for (const auto& c : cases) {
    CRecordingDC dc;
    QUtilsDraw::FillHatchRect(&dc, r, c.type, c.spacing, c.offset, c.f1, c.f2);
    const Segs segs = Lines(dc);
    EXPECT_EQ(Starts(segs, c.horizontal), c.starts) << "type " << c.type << " spacing " << c.spacing;
    for (const Seg& s : segs) {
      // Diagonals run at 45 degrees, so over the height of 100 they move 100 to the left or right.
      // They overlap the sides of the rectangle, and clipping is left to the caller.
      switch (c.type) {
        case 0: EXPECT_EQ(s, S(0, s.y1, 100, s.y1)); break;
        case 1: EXPECT_EQ(s, S(s.x1, 0, s.x1, 100)); break;
        case 2: EXPECT_EQ(s, S(s.x1, 0, s.x1 - 100, 100)); break;
        case 3: EXPECT_EQ(s, S(s.x1, 0, s.x1 + 100, 100)); break;
      }
    }
  }
  // The crossed types draw both of their families.
  CRecordingDC cross, diag;
  QUtilsDraw::FillHatchRect(&cross, r, 4, 20, CSize(0, 0), 1.0, 1.0);
  QUtilsDraw::FillHatchRect(&diag, r, 5, 20, CSize(0, 0), 1.0, 1.0);
  // Rows at 0, 20, 40, 60 and 80 and as many columns make 10.
  EXPECT_EQ(Lines(cross).size(), 10u);
  // Eight lines in each of the two directions, as in the single types above.
  EXPECT_EQ(Lines(diag).size(), 16u);
}

TEST(QUtilsDraw, HatchAreaClipsToTheOutlineWithTheHatchPen) {
  ObjProps props;
  props.m_hatchType = 0;
  props.m_hatchSpacing = 30;
  props.m_hatchPenSize = 3;
  props.m_hatchOffsetY = 10;
  props.m_lineColor = 0x00AA00;

  // 1 is the smallest colour that is not 0, so the pair checks both sides of the rule that 0 means
  // no colour given.
  for (COLORREF given : {COLORREF(0), COLORREF(0x000001)}) {
    CRecordingDC dc;
    CPen mine(PS_SOLID, 9, 0x111111);
    dc.SelectObject(&mine);
    // A clip region is set beforehand, since giving back the region can only be seen when there
    // was one to lose.
    dc.IntersectClipRect(-50, -50, 500, 500);
    CRect before;
    dc.GetClipBox(&before);
    // The set-up calls must go, because the test below reads the very first records.
    dc.ClearRecords();

    // The rectangle comes with left and right swapped and has to be put in order before the
    // outline and the hatch lines use it.
    QUtilsDraw::HatchArea(&dc, 2, CPoint(0, 0), CRect(100, 0, 0, 100), props, given, 1.0, 1.0, CPoint(), CPoint());
    std::vector<std::string> ops = dc.Ops();
    const std::vector<std::string> head(ops.begin(), ops.begin() + 6);
    // Between BeginPath and EndPath the shape is collected as a path and not painted. SaveDC has
    // to come before SelectClipPath, or the caller's region could not be restored.
    EXPECT_EQ(head, (std::vector<std::string>{"SelectPen", "SaveDC", "BeginPath", "Ellipse", "EndPath", "SelectClipPath"}));
    // A colour of 0 takes the line colour; any other is used as given.
    EXPECT_EQ(dc.Calls("SelectPen")[0].args, (std::vector<double>{PS_SOLID, 3, given ? 1.0 : double(0x00AA00)}));
    EXPECT_EQ(dc.Calls("Ellipse")[0].args, (std::vector<double>{1, 1, 99, 99}));  // normalised, shrunk by 1
    // RGN_COPY replaces the present region instead of cutting it down, so the old one survives
    // only in the saved state.
    EXPECT_EQ(dc.Calls("SelectClipPath")[0].args, (std::vector<double>{RGN_COPY}));
    // With offset 10 and spacing 30 the rows are 10, 40 and 70. They span the full rectangle, not
    // the shrunk ellipse; the clip path cuts them to shape.
    EXPECT_EQ(Lines(dc), (Segs{S(0, 10, 100, 10), S(0, 40, 100, 40), S(0, 70, 100, 70)}));
    // The pen and the clip region are given back.
    EXPECT_EQ(dc.Calls("SelectPen").back().args, (std::vector<double>{PS_SOLID, 9, 0x111111}));
    CRect after;
    dc.GetClipBox(&after);
    EXPECT_EQ(after, before);
  }

  // Each outline kind; unknown kinds and no hatching draw nothing.
  const char* shapes[] = {"Rectangle", "RoundRect", "Ellipse", "Chord", "Pie"};
  // The kind is the index into the shape names; -1 and 5 are the nearest values outside it.
  for (int kind = -1; kind <= 5; ++kind) {
    CRecordingDC dc;
    QUtilsDraw::HatchArea(&dc, kind, CPoint(8, 8), CRect(0, 0, 100, 100), props, 0, 1.0, 1.0, CPoint(0, 0),
                          CPoint(100, 0));
    if (kind < 0 || kind > 4) {
      EXPECT_TRUE(dc.Records().empty()) << kind;
    } else {
      EXPECT_EQ(dc.Count(shapes[kind]), 1u) << kind;
    }
  }
  ObjProps none = props;
  none.m_hatchType = -1;
  CRecordingDC dc;
  // Without hatching not even a pen is selected, so the record stays empty.
  QUtilsDraw::HatchArea(&dc, 0, CPoint(), CRect(0, 0, 100, 100), none, 0, 1.0, 1.0, CPoint(), CPoint());
  EXPECT_TRUE(dc.Records().empty());
}

TEST(QUtilsDraw, HatchPolyHatchesTheBoundingRectangleInsideThePolygon) {
  ObjProps props;
  props.m_hatchType = 1;
  props.m_hatchSpacing = 25;
  const POINT tri[] = {{10, 0}, {110, 50}, {10, 100}};
  CRecordingDC dc;
  // The bounding rectangle of the triangle is (10, 0)-(110, 100). Columns start at its left edge,
  // not at 0, and step by 25 up to 85; the one at 110 would lie on the excluded right edge.
  QUtilsDraw::HatchPoly(&dc, tri, 3, props, 0x0000FF, 1.0, 1.0);
  EXPECT_EQ(dc.Calls("Polygon").at(0).args, (std::vector<double>{10, 0, 110, 50, 10, 100}));
  EXPECT_EQ(Lines(dc), (Segs{S(10, 0, 10, 100), S(35, 0, 35, 100), S(60, 0, 60, 100), S(85, 0, 85, 100)}));
  EXPECT_EQ(dc.Calls("SelectPen")[0].args, (std::vector<double>{PS_SOLID, 2, 0x0000FF}));
}

// Arguments are the line's start, its end, and a head point written as if the line ran along +x.
// The offset of that point from the end is scaled, turned with the line and added to the end
// again. In the third case (176, -10) lies (-24, -10) from the end (200, 0), which doubles to
// (-48, -20) and gives (152, -20).
TEST(QUtilsDraw, RotateAndScaleTurnsHeadOffsetsWithTheLine) {
  // Along +x the offset stays as it is.
  EXPECT_EQ(QUtilsDraw::RotateAndScale(CPoint(0, 0), CPoint(100, 0), CPoint(76, -10), 1, 1), CPoint(76, -10));
  // Along +y (down the page) the offset (-24, -10) turns to (10, -24).
  EXPECT_EQ(QUtilsDraw::RotateAndScale(CPoint(0, 0), CPoint(0, 100), CPoint(-24, 90), 1, 1), CPoint(10, 76));
  // The offsets are design units: drawn at twice the size, the head is twice as big.
  EXPECT_EQ(QUtilsDraw::RotateAndScale(CPoint(0, 0), CPoint(200, 0), CPoint(176, -10), 2, 2), CPoint(152, -20));
  // Along -x the head is mirrored.
  EXPECT_EQ(QUtilsDraw::RotateAndScale(CPoint(100, 0), CPoint(0, 0), CPoint(-24, -10), 1, 1), CPoint(24, 10));
}

// The line ends at (100, 0), and the expected lists hold the head only, never the stem. A plain
// head reaches back 24 and 10 to each side. The length factor stretches the first number and the
// width factor the second: kind 8 has arms of 40 by 10, which at 0.5 and 2 become 20 by 20 and end
// at (80, ±20). Kinds 5, 6 and 10 draw nothing at the start, while 7 points the other way there
// and lies beyond the tip.
TEST(QUtilsDraw, ArrowHeadsByKind) {
  const CPoint from(0, 0), to(100, 0);
  const struct {
    int kind;
    bool atEnd;
    double lf, wf;
    Segs lines;
    int polygons;  // filled triangles
  } cases[] = {
      {5, true, 1, 1, {S(100, 0, 76, -10), S(100, 0, 76, 10)}, 0},
      {5, false, 1, 1, {}, 0},
      {9, false, 1, 1, {S(100, 0, 76, -10), S(100, 0, 76, 10)}, 0},
      {6, true, 1, 1, {S(100, 0, 76, -6), S(76, -6, 76, 6), S(76, 6, 100, 0)}, 1},
      {6, false, 1, 1, {}, 0},
      {13, false, 1, 1, {S(100, 0, 76, -6), S(76, -6, 76, 6), S(76, 6, 100, 0)}, 1},
      {7, true, 1, 1, {S(100, 0, 76, -6), S(100, 0, 76, 6)}, 0},
      {7, false, 1, 1, {S(124, -6, 100, 0), S(124, 6, 100, 0)}, 0},
      {8, false, 1, 1, {S(100, 0, 60, -10), S(100, 0, 60, 10)}, 0},
      {8, true, 0.5, 2, {S(100, 0, 80, -20), S(100, 0, 80, 20)}, 0},
      {10, true, 1, 1, {S(100, 0, 76, -10), S(76, -10, 76, 10), S(76, 10, 100, 0)}, 1},
      {10, false, 1, 1, {}, 0},
      // 160 units before the tip whatever the length factor; arms 20 long at 0.5.
      {11, true, 0.5, 1, {S(-60, 0, -40, -10), S(-60, 0, -40, 10)}, 0},
      {12, false, 1, 1, {S(114, -14, 86, 14)}, 0},
      {0, true, 1, 1, {}, 0},
      {3, true, 1, 1, {}, 0},
      {14, true, 1, 1, {}, 0},
  };
  for (const auto& c : cases) {
    CRecordingDC dc;
    QUtilsDraw::SipkaWithoutStem(&dc, static_cast<ArrowType>(c.kind), from, to, 0x0000FF, c.atEnd, 1, 1, c.lf, c.wf);
    EXPECT_EQ(Lines(dc), c.lines) << "kind " << c.kind << (c.atEnd ? " at the end" : " at the start");
    // Fills are counted apart because Lines does not see polygons.
    EXPECT_EQ(dc.Count("Polygon"), static_cast<size_t>(c.polygons)) << "kind " << c.kind;
  }
}

TEST(QUtilsDraw, FilledHeadsFillTheirTriangleWithoutOutline) {
  CRecordingDC dc;
  QUtilsDraw::SipkaWithoutStem(&dc, ArrowFilled, CPoint(0, 0), CPoint(100, 0), 0x0000FF, true, 1, 1, 1, 1);
  EXPECT_EQ(dc.Calls("SelectBrush").at(0).args[1], 0x0000FF);
  // Without the null pen GDI would draw the polygon's border with whatever pen is selected.
  EXPECT_EQ(dc.Calls("SelectStockObject").at(0).args[0], NULL_PEN);
  EXPECT_EQ(dc.Calls("Polygon").at(0).args, (std::vector<double>{100, 0, 76, -6, 76, 6}));

  // The hollow head is white inside, filled before its outline is drawn.
  CRecordingDC hollow;
  QUtilsDraw::SipkaWithoutStem(&hollow, ArrowHollow, CPoint(0, 0), CPoint(100, 0), 0x0000FF, true, 1, 1, 1, 1);
  EXPECT_EQ(hollow.Calls("SelectBrush").at(0).args[1], 0xFFFFFF);
  const auto ops = hollow.Ops();
  // Filling after the outline would paint over the inner part of its strokes.
  EXPECT_LT(std::find(ops.begin(), ops.end(), "Polygon"), std::find(ops.begin(), ops.end(), "LineTo"));
}

TEST(QUtilsDraw, ArrowSampleOfThePropertiesPanel) {
  CRecordingDC dc;
  // The sample line stays 7 inside both ends, from 7 to 193. At half size the head is 12 long and
  // 5 to each side, so its arms end at 181 and at 19. At the start the direction is reversed,
  // which turns the head upside down and puts the arm to y = 55 first.
  QUtilsDraw::SipkaFromPropertiesPanel(&dc, ArrowOpenBoth, CPoint(0, 50), CPoint(200, 50), 0, 1);
  // The sample line, then the end head, then the start head, both at half size.
  EXPECT_EQ(Lines(dc), (Segs{S(7, 50, 193, 50), S(193, 50, 181, 45), S(193, 50, 181, 55), S(7, 50, 19, 55),
                             S(7, 50, 19, 45)}));
  CRecordingDC narrow, back;
  QUtilsDraw::SipkaFromPropertiesPanel(&narrow, ArrowNarrow, CPoint(0, 50), CPoint(200, 50), 0, 1);
  // The sample line is recorded before its heads, so the first segment is enough. For this kind it
  // begins 14 further in at the start.
  EXPECT_EQ(Lines(narrow).front(), S(21, 50, 193, 50));
  QUtilsDraw::SipkaFromPropertiesPanel(&back, ArrowSetBack, CPoint(0, 50), CPoint(200, 50), 0, 1);
  EXPECT_EQ(Lines(back).front(), S(-120, 50, 320, 50));
}

class QUtilsDrawText : public ::testing::Test {
 protected:
  // The measurer must be declared before the scope that points to it: members are destroyed in
  // reverse order, so the scope ends while the measurer still exists. The 0.5 makes a character
  // half as wide as the font is high.
  CFixedTextMeasurer m_measurer{0.5};
  ScopedTextMeasurer m_scope{&m_measurer};
};

// Four characters of 17 × 0.5 make 34 by 17. Unturned, the box starts at (100 - 17, 200 - 8) =
// (83, 192). For a turned text the box keeps its unturned size and only its corner moves to where
// the text begins: at 900 this is (92, 217), from which the text runs upwards through the point.
TEST_F(QUtilsDrawText, PrintTextEnlargesTheFontAndCentresTheTextOnThePoint) {
  LOGFONT lf{};
  lf.lfHeight = -7;
  SetLogFontFace(lf, L"Arial");
  const CString text = L"1234";
  const CPoint p(100, 200);
  const struct {
    int angle;
    double escapement;
    CRect rect;  // 4 characters: 34 wide, 17 high
  } cases[] = {
      {0, 0, CRect(83, 192, 117, 209)},
      {900, 900, CRect(92, 217, 126, 234)},
      {1800, 1800, CRect(117, 208, 151, 225)},
      {-900, -900, CRect(108, 183, 142, 200)},
      {450, 0, CRect(100, 200, 134, 217)},  // odd steps stay where measured
  };
  for (const auto& c : cases) {
    CRecordingDC dc;
    const CRect r = QUtilsDraw::PrintText(&dc, lf, &text, &p, c.angle, 0, 0x008000);
    EXPECT_EQ(r, c.rect) << c.angle;
    const auto font = dc.Calls("SelectFont").at(0);
    // The product -35 is halved in whole numbers, so -17.5 becomes -17.
    EXPECT_EQ(font.args[0], -17);  // -7 × 5 / 2
    EXPECT_EQ(font.args[4], c.escapement);
    const auto draw = dc.Calls("DrawText");
    ASSERT_EQ(draw.size(), 2u);
    // The first DrawText only measures, because of DT_CALCRECT; the second one draws in the box
    // found.
    EXPECT_EQ(draw[0].args[4], DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(draw[1].args, (std::vector<double>{double(r.left), double(r.top), double(r.right), double(r.bottom),
                                                 DT_CENTER | DT_NOCLIP | DT_EXPANDTABS | DT_NOPREFIX}));
    EXPECT_EQ(dc.GetTextColor(), 0x008000u);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);  // given back
  }
  // Alignment codes.
  for (auto [code, format] : {std::pair{2u, DT_LEFT}, {6u, DT_RIGHT}, {5u, DT_LEFT}}) {
    CRecordingDC dc;
    QUtilsDraw::PrintText(&dc, lf, &text, &p, 0, code, 0);
    // DT_LEFT is 0 and has no bit of its own, so left alignment shows only in the absence of the
    // centre and right bits.
    EXPECT_EQ(static_cast<UINT>(dc.Calls("DrawText")[1].args[4]) & (DT_CENTER | DT_RIGHT), format) << code;
  }
}

TEST_F(QUtilsDrawText, PrintTextRectTurnsAboutTheCentreAndGivesTheTransformBack) {
  LOGFONT lf{};
  lf.lfHeight = -10;
  SetLogFontFace(lf, L"Arial");
  CRecordingDC dc;
  // GDI accepts a world transform only in the advanced graphics mode, so this has to come first.
  dc.SetGraphicsMode(GM_ADVANCED);
  const XFORM base{1, 0, 0, 1, 5, 5};
  dc.SetWorldTransform(&base);
  dc.ClearRecords();

  // A tall rectangle turned by 90 degrees gets room across.
  QUtilsDraw::PrintTextRect(&dc, lf, 2, L"AB", CRect(0, 0, 20, 100), 0, 0xFF, 2.0, 1.0);
  const auto mods = dc.Calls("ModifyWorldTransform");
  ASSERT_EQ(mods.size(), 2u);
  EXPECT_EQ(mods[0].args, (std::vector<double>{2, 0, 0, 1, 0, 0, MWT_LEFTMULTIPLY}));
  // The turn by -2 × 141.4 / 180 radians (a quarter turn) about (10, 50).
  const double t = -2 * 141.4 / 180.0;
  // A turn about a centre is a plain turn followed by a move that brings the centre back. Here cos
  // is about 0 and sin about -1, so the move is about (-40, 60). 141.4 / 180 is close to π / 4,
  // thus the argument 2 stands for two eighths of a turn.
  const std::vector<double> expected{std::cos(t), std::sin(t), -std::sin(t), std::cos(t),
                                     10 - 10 * std::cos(t) + 50 * std::sin(t), 50 - 50 * std::cos(t) - 10 * std::sin(t)};
  for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(mods[1].args[i], expected[i], 1e-4) << i;
  // Moved down by half the free height (45), widened by (100 - 20) / 2 on each side.
  const auto draw = dc.Calls("DrawText");
  ASSERT_EQ(draw.size(), 2u);
  EXPECT_EQ(draw[1].args, (std::vector<double>{-40, 45, 60, 145, DT_CENTER | DT_EXPANDTABS | DT_NOPREFIX}));
  XFORM after;
  dc.GetWorldTransform(&after);
  // The earlier shift by (5, 5) must be back exactly, so the bytes are compared without tolerance.
  EXPECT_EQ(std::memcmp(&after, &base, sizeof after), 0);

  // Unturned, unscaled: no scale step; a text taller than the rectangle stays at its top.
  CRecordingDC flat;
  QUtilsDraw::PrintTextRect(&flat, lf, 0, L"AB", CRect(10, 40, 0, 35), 2, 0, 1.0, 1.0);
  // The one remaining change is the turn, which is applied even when its angle is 0.
  EXPECT_EQ(flat.Count("ModifyWorldTransform"), 1u);
  EXPECT_EQ(flat.Calls("DrawText")[1].args, (std::vector<double>{0, 35, 10, 40, DT_LEFT | DT_EXPANDTABS | DT_NOPREFIX}));
}

TEST_F(QUtilsDrawText, OutletMarksAndGridLetters) {
  CRecordingDC dc;
  const CPoint p(50, 60);
  const CString number = L"7";
  QUtilsDraw::DrawOutletNumber(&dc, &p, &number, true);
  // The circle reaches 12 to each side of the point.
  EXPECT_EQ(dc.Calls("Ellipse").at(0).args, (std::vector<double>{38, 48, 62, 72}));
  EXPECT_EQ(dc.Calls("SelectBrush").at(0).args[1], 0x7F7FFF);
  const auto font = dc.Calls("SelectFont").at(0);
  EXPECT_EQ(font.args[0], -17);
  EXPECT_EQ(font.args[1], 300);
  EXPECT_EQ(font.text, L"Arial");
  EXPECT_EQ(dc.GetTextColor(), 0x008000u);

  CRecordingDC unmarked;
  QUtilsDraw::DrawOutletNumber(&unmarked, &p, &number, false);
  EXPECT_EQ(unmarked.Calls("SelectBrush").at(0).args[1], 0x00FFFF);
  unmarked.ClearRecords();
  QUtilsDraw::EmphasizeOutlet(&unmarked, &p);
  // Here the radius is 5, so the mark covers only the middle of the number's circle.
  EXPECT_EQ(unmarked.Calls("Ellipse").at(0).args, (std::vector<double>{45, 55, 55, 65}));
  EXPECT_EQ(unmarked.Calls("SelectBrush").at(0).args[1], 0x00C8FD);
  EXPECT_EQ(unmarked.Calls("SelectStockObject").at(0).args[0], NULL_PEN);  // no outline

  // A grid letter is centred on its point (swapped coordinates with swap).
  LOGFONT lf{};
  lf.lfHeight = -10;
  CFont f;
  f.CreateFontIndirect(&lf);
  CRecordingDC grid;
  // LetterInRefGrid takes no font, so it measures and draws with the one selected here.
  grid.SelectObject(&f);
  // With the swap (100, 30) means the point (30, 100). Two characters of width 5 and a height of
  // 10 give a box reaching 5 to each side of it.
  QUtilsDraw::LetterInRefGrid(&grid, true, 100, 30, L"AB");
  EXPECT_EQ(grid.Calls("DrawText").back().args,
            (std::vector<double>{25, 95, 35, 105, DT_CENTER | DT_NOCLIP | DT_EXPANDTABS | DT_NOPREFIX}));
}

}  // namespace

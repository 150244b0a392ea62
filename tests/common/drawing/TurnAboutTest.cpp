// Turning an object as one rigid piece about a point (CDrawObj::TurnAbout): every point
// it is drawn with goes where the turn puts it, for each kind of drawn shape, and each
// says which angles it can take so.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/EFont.h"
#include "drawing/QArc_3_P.h"
#include "drawing/QCircle.h"
#include "drawing/QFreeText.h"
#include "foundation/QUtilsMath.h"

namespace {

const CPoint kCentre(1000, 500);

CPoint Turned(CPoint p, int degrees = 90) { return QUtilsMath::RotatePoint(kCentre, degrees, p); }

// The corners of a rectangle-family shape as it is drawn, in turn order from its
// top-left corner of its own frame.
std::vector<CPoint> DrawnCorners(const IRotateFlip& shape) {
  XFORM xf;
  shape.PrepareXFormForTransformation(nullptr, xf);
  const CRect r = shape.GetPosition();
  std::vector<CPoint> out;
  for (CPoint p : {r.TopLeft(), CPoint(r.right, r.top), r.BottomRight(), CPoint(r.left, r.bottom)}) {
    QUtilsMath::Transform(xf, p);
    out.push_back(p);
  }
  std::sort(out.begin(), out.end(), [](CPoint a, CPoint b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  return out;
}

bool Near(CPoint a, CPoint b) { return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1; }

// Where a chord's curve starts and ends as it is drawn: the offsets from its centre,
// mirrored about its axis when it is mirrored left to right.
std::vector<CPoint> SeenEnds(const QRect& chord) {
  const CPoint c = chord.GetPosition().CenterPoint();
  const CPoint axis = chord.GetAxis();
  std::vector<CPoint> out;
  for (const CSize offset : {chord.GetStartOffset(), chord.GetEndOffset()}) {
    CPoint p(c.x + offset.cx, c.y + offset.cy);
    if (chord.GetFlipVer()) p.x = 2 * axis.x - p.x;
    out.push_back(p);
  }
  return out;
}

}  // namespace

TEST(TurnAbout, EveryDrawnPointGoesWhereTheTurnPutsIt) {
  // A polyline: its vertices.
  QPoly line(CRect(0, 0, 0, 0), CDrawObj::shapePolyline);
  line.AddPoint(CPoint(100, 100));
  line.AddPoint(CPoint(300, 150));
  ASSERT_TRUE(line.CanTurnAbout(90));
  line.TurnAbout(kCentre, 90);
  EXPECT_EQ(line.GetPoint(0).ToCPoint(), Turned(CPoint(100, 100)));
  EXPECT_EQ(line.GetPoint(1).ToCPoint(), Turned(CPoint(300, 150)));

  // A rectangle and an ellipse: their drawn corners, by a quarter and by 30 degrees.
  for (const CDrawObj::Shape kind : {CDrawObj::shapeRectangle, CDrawObj::shapeEllipse}) {
    for (const int degrees : {90, 30}) {
      SCOPED_TRACE(degrees);
      QRect shape(CRect(100, 200, 300, 300), kind);
      std::vector<CPoint> expected;
      for (const CPoint& p : DrawnCorners(shape)) expected.push_back(Turned(p, degrees));
      std::sort(expected.begin(), expected.end(), [](CPoint a, CPoint b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
      ASSERT_TRUE(shape.CanTurnAbout(degrees));
      shape.TurnAbout(kCentre, degrees);
      EXPECT_EQ(shape.GetAngle(), degrees * 10);
      const std::vector<CPoint> drawn = DrawnCorners(shape);
      ASSERT_EQ(drawn.size(), expected.size());
      for (size_t i = 0; i < drawn.size(); ++i)
        EXPECT_TRUE(Near(drawn[i], expected[i])) << i << ": " << drawn[i].x << "," << drawn[i].y;
    }
  }

  // A chord, plain and mirrored: its rectangle stands up about its centre and the
  // points where its curve starts and ends, as drawn, turn with it.
  for (const bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored);
    QRect chord(CRect(100, 200, 300, 300), CDrawObj::shapeChord);
    chord.SetStartOffset(CSize(100, 0));
    chord.SetEndOffset(CSize(0, -50));
    if (mirrored) chord.ToggleVertical(0);
    const std::vector<CPoint> ends = SeenEnds(chord);
    const CPoint centre = Turned(chord.GetPosition().CenterPoint());
    ASSERT_TRUE(chord.CanTurnAbout(90));
    EXPECT_FALSE(chord.CanTurnAbout(45)) << "an ellipse turns into itself only by quarter turns";
    chord.TurnAbout(kCentre, 90);
    EXPECT_EQ(chord.GetPosition(), CRect(centre.x - 50, centre.y - 100, centre.x + 50, centre.y + 100));
    const std::vector<CPoint> turned = SeenEnds(chord);
    EXPECT_EQ(turned[0], Turned(ends[0]));
    EXPECT_EQ(turned[1], Turned(ends[1]));
  }
  // A circular one takes any angle.
  QRect round(CRect(0, 0, 100, 100), CDrawObj::shapePie);
  EXPECT_TRUE(round.CanTurnAbout(45));

  // A circle: its centre and the point on it; a three-point arc: its three points.
  QCircle circle(CPoint(200, 200));
  circle.SetTangent(CPoint(250, 200));
  circle.TurnAbout(kCentre, 90);
  EXPECT_EQ(circle.GetCenter().ToCPoint(), Turned(CPoint(200, 200)));
  EXPECT_EQ(circle.GetTangent().ToCPoint(), Turned(CPoint(250, 200)));
  QArc_3_P arc(CPoint(0, 0));
  arc.Set_Point_2(CPoint(50, -50));
  arc.Set_Point_3(CPoint(100, 0));
  arc.TurnAbout(kCentre, 90);
  EXPECT_EQ(arc.GetPoint1().ToCPoint(), Turned(CPoint(0, 0)));
  EXPECT_EQ(arc.GetPoint2().ToCPoint(), Turned(CPoint(50, -50)));
  EXPECT_EQ(arc.GetPoint3().ToCPoint(), Turned(CPoint(100, 0)));

  // A free text: the point it turns about, and its angle.
  const EFont font = EFont::GetEfontNapis(1);
  QFreeText text(CRect(400, 400, 400, 400), L"K1", 1, 0, &font, 0);
  text.Refresh();
  const CPoint pivot = text.GetPivot();
  text.TurnAbout(kCentre, 90);
  EXPECT_EQ(text.GetPivot(), Turned(pivot));
  EXPECT_EQ(text.GetAngle(), 900);
}

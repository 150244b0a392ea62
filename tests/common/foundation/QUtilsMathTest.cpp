/*
 * Feeds fixed inputs to the static functions of QUtilsMath and compares the outputs with results
 * worked out by hand. The tests share no fixture, just the alias M and kPi, so they can run in any
 * order. Many functions write through reference arguments, so several tests preset the output to a
 * marker, or reuse it from one call to the next within the test. Coordinates have y growing
 * downwards, which is why angles in tenths of a degree and angles in radians carry opposite signs
 * here. Results that land on the edge of a range, such as 1800 tenths or a rectangle's right side,
 * are pinned on purpose.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "LocaleScope.h"
#include "LogProbe.h"
#include "foundation/QPoint.h"
#include "foundation/QUtilsMath.h"

namespace {

using M = QUtilsMath;
const double kPi = 3.141592653589793;

// Halves go away from zero: 2.5 gives 3 and -0.5 gives -1. Values beyond int stop at INT_MAX or
// INT_MIN instead of wrapping, and NAN gives 0.
TEST(QUtilsMathNumbers, Rounding) {
  const struct {
    double v;
    int r;
  } cases[] = {{2.5, 3}, {-2.5, -3}, {2.4999, 2}, {-2.4999, -2}, {0.0, 0}, {-0.5, -1}, {1e12, INT_MAX},
               {-1e12, INT_MIN}, {NAN, 0}};
  for (const auto& c : cases) EXPECT_EQ(M::Round(c.v), c.r) << c.v;
  EXPECT_EQ(M::Double2LongRound(2.5), 3);
  EXPECT_EQ(M::Double2LongRound(-2.5), -3);
  EXPECT_EQ(M::Double2LongRound(0.0), 0);
  // Rounds to the nearest multiple of the step: 1125 / 450 = 2.5 becomes 3 steps, 1350, while
  // -1124 / 450 = -2.498 becomes -2 steps, -900. A step of 0 returns the angle as it is.
  EXPECT_EQ(M::RoundAngle(1125, 450), 1350);
  EXPECT_EQ(M::RoundAngle(-1124, 450), -900);
  EXPECT_EQ(M::RoundAngle(77, 0), 77);
}

TEST(QUtilsMathNumbers, Normalising) {
  // The range is half open, -1800 to 1799, so 1800 wraps to -1800. INT_MIN tests the far end of
  // int: -2147483648 + 596523 * 3600 = -848.
  const struct {
    int in, angle;
  } angles[] = {{1800, -1800}, {-1801, 1799}, {1799, 1799}, {-1800, -1800}, {3600 * 5 + 10, 10}, {INT_MIN, -848}};
  for (const auto& c : angles) {
    // NormalizeAngle changes its argument in place, and the table is const, so it works on a copy.
    int a = c.in;
    M::NormalizeAngle(a);
    EXPECT_EQ(a, c.angle) << c.in;
  }
  // Turns are eighths in the range 0 to 7: -17 + 3 * 8 = 7, and 8 comes back to 0.
  const struct {
    int in, turns;
  } turns[] = {{-1, 7}, {8, 0}, {15, 7}, {-17, 7}};
  for (const auto& c : turns) {
    int t = c.in;
    M::NormalizeTurns(t);
    EXPECT_EQ(t, c.turns) << c.in;
  }
  int v = -5;
  M::NormalizeNumber(v, 0);  // no range: unchanged, and no endless loop
  EXPECT_EQ(v, -5);
}

TEST(QUtilsMathNumbers, SignsAndBetween) {
  // Zero counts as positive: it shares its sign with 5 but not with -5.
  EXPECT_TRUE(M::Same_sign(0, 5));
  EXPECT_FALSE(M::Same_sign(0, -5));
  EXPECT_TRUE(M::Same_sign(-1, -5));
  EXPECT_EQ(M::sgn(-9), -1);
  // The value under test is b, and a and c are the ends. Without the last argument the ends are
  // left out when a < c (1,1,3 and 1,3,3 give false), yet 3,3,1 and 2,2,2 give true. The order of
  // the ends therefore matters.
  const struct {
    int a, b, c;
    bool open, closed;
  } cases[] = {
      {1, 2, 3, true, true},   {3, 2, 1, true, true},  {1, 1, 3, false, true}, {1, 3, 3, false, true},
      {3, 3, 1, true, true},   {1, 4, 3, false, false}, {2, 2, 2, true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(M::IsBetween(c.a, c.b, c.c), c.open) << c.a << " " << c.b << " " << c.c;
    EXPECT_EQ(M::IsBetween(c.a, c.b, c.c, true), c.closed) << c.a << " " << c.b << " " << c.c;
  }
}

TEST(QUtilsMathAngles, CountCounterclockwiseAsSeen) {
  // (10, -10) lies up and to the right on screen, so it counts as +450 tenths.
  EXPECT_EQ(M::GetAngleTenths(CPoint(0, 0), CPoint(10, -10)), 450);
  EXPECT_EQ(M::GetAngleTenths(CPoint(0, 0), CPoint(0, 10)), -900);
  // The radian version uses y as stored, without turning it over, so the same point gives -pi/4
  // where the tenths gave +450.
  EXPECT_DOUBLE_EQ(M::GetAngleRad(CPoint(0, 0), CPoint(10, -10)), -kPi / 4);
  EXPECT_DOUBLE_EQ(M::GetAngleRad(CPoint(0, 0), CPoint(0, 10)), kPi / 2);
  EXPECT_EQ(M::GetAngle(CPoint(0, 0), CPoint(10, -10)), L"45.00");
  EXPECT_EQ(M::GetAngle(CPoint(0, 0), CPoint(10, 0)), L"0.00");
  // Straight left is -1800 and not 1800, in keeping with the half-open range of NormalizeAngle.
  EXPECT_EQ(M::GetAngle(CSize(-10, 0)), -1800);
  USE_GERMAN_LOCALE(german);
  // Even with a German locale set, these texts keep the point as decimal separator, as code that
  // reads them back by a fixed format would need.
  EXPECT_EQ(M::GetAngle(CPoint(5, 5), CPoint(0, 5)), L"-180.00");
  EXPECT_EQ(M::GetLengthAsString(CPoint(0, 0), CPoint(1, 1)), L"1.41");
}

TEST(QUtilsMathPoints, OrderingAndDistances) {
  // Points are ordered along a shared row or column: equal y compares x, equal x compares y. (1,1)
  // and (0,0) share neither, so Smaller returns its first argument and Greater its second.
  EXPECT_EQ(M::Smaller(CPoint(5, 1), CPoint(3, 1)), CPoint(3, 1));
  EXPECT_EQ(M::Smaller(CPoint(2, 9), CPoint(2, 4)), CPoint(2, 4));
  EXPECT_EQ(M::Smaller(CPoint(1, 1), CPoint(0, 0)), CPoint(1, 1));
  EXPECT_EQ(M::Greater(CPoint(5, 1), CPoint(3, 1)), CPoint(5, 1));
  EXPECT_EQ(M::Greater(CPoint(1, 1), CPoint(0, 0)), CPoint(0, 0));
  EXPECT_TRUE(M::IsRaising(CPoint(0, 0), CPoint(0, 5)));
  EXPECT_FALSE(M::IsRaising(CPoint(0, 0), CPoint(3, 5)));
  // The test is for the infinite line: (1,-3) lies outside the stretch from y 0 to y 5 and still
  // counts.
  EXPECT_EQ(M::PointsOnLine(CPoint(1, 0), CPoint(1, 5), CPoint(1, -3)), 1);
  EXPECT_EQ(M::PointsOnLine(CPoint(1, 0), CPoint(1, 5), CPoint(2, 5)), 0);
  // Halves are cut towards zero here, not rounded: -3 / 2 gives -1 and 3 / 2 gives 1.
  EXPECT_EQ(M::GetCenterPoint(CPoint(-3, 0), CPoint(0, 3)), CPoint(-1, 1));
  CPoint o;
  // Mirrors the first point through the second: 2 * 5 - 1 = 9 and 2 * 5 - 2 = 8.
  M::Calc_Opposite_Point(CPoint(1, 2), CPoint(5, 5), o);
  EXPECT_EQ(o, CPoint(9, 8));
  // The easy distance adds the spans, 3 + 4 = 7, and needs no root. Distance2Points gives the true
  // 5.
  EXPECT_EQ(M::EasyDistance2Points(CPoint(0, 0), CPoint(-3, 4)), 7);
  EXPECT_EQ(M::Distance2Points(CPoint(0, 0), CPoint(-3, 4)), 5);
  EXPECT_EQ(M::GetLength(CPoint(0, 0), CPoint(1, 1)), 1);
  EXPECT_DOUBLE_EQ(M::Distance2Points_Q(QPoint(0.5, 0.0), QPoint(0.5, 2.5)), 2.5);
}

TEST(QUtilsMathRects, EdgesAndPlacement) {
  const CRect r(0, 0, 10, 10);
  // The right and bottom edges belong to the rectangle here, unlike in CRect::PtInRect.
  EXPECT_TRUE(M::MyPtInRect(r, CPoint(10, 10)));
  EXPECT_FALSE(M::MyPtInRect(r, CPoint(11, 10)));
  CRect s;
  // Half the size is taken in whole units on either side: 5 / 2 = 2, so an odd width of 5 gives a
  // rectangle 4 wide, from 8 to 12.
  M::SetRectToPoint(CPoint(10, 10), CSize(5, 4), s);
  EXPECT_EQ(s, CRect(8, 8, 12, 12));
  // Width 11 and height 7 are odd. Right and bottom each move in by one, which leaves 10 and 6,
  // both divisible by two.
  s = CRect(-3, 0, 8, 7);
  M::Make_Rect_Symmetrical(s);
  EXPECT_EQ(s, CRect(-3, 0, 7, 6));
  // 7 is how far the more distant x edge lies from zero, and 9 is the same for y. The rectangle's
  // own width and height, 10 and 7, play no part.
  EXPECT_EQ(M::Position_To_Size(CRect(-7, 2, 3, 9)), CSize(7, 9));

  // The direction names the edge whose middle lies on the point: NORTH puts (100, 50) on the top
  // edge, so the rectangle hangs below it, and EAST puts it on the right edge.
  const struct {
    M::cardinal_directions dir;
    CRect result;
  } cases[] = {
      {M::NORTH, CRect(95, 50, 105, 54)}, {M::SOUTH, CRect(95, 46, 105, 50)},
      {M::EAST, CRect(90, 48, 100, 52)},  {M::WEST, CRect(100, 48, 110, 52)},
      {M::UNDETERMINED, CRect(1, 2, 3, 4)},
  };
  for (const auto& c : cases) {
    // Preset so that the UNDETERMINED row can show that the rectangle is left untouched.
    CRect out(1, 2, 3, 4);
    M::SetRectToPointAndDirection(c.dir, &out, CPoint(100, 50), CSize(10, 4));
    EXPECT_EQ(out, c.result) << c.dir;
    M::cardinal_directions d = c.dir;
    // Two reversals must cancel out for each row, UNDETERMINED included.
    M::Reverse_Direction(d);
    M::Reverse_Direction(d);
    EXPECT_EQ(d, c.dir);
  }
}

TEST(QUtilsMathTransforms, RotationRoundsOffsets) {
  EXPECT_EQ(M::RotatePoint(CPoint(0, 0), 90, CPoint(0, 0)), CPoint(0, 0));
  // Counterclockwise as seen: a point to the right goes up, at its full distance.
  EXPECT_EQ(M::RotatePoint(CPoint(0, 0), 90, CPoint(10, 0)), CPoint(0, -10));
  EXPECT_EQ(M::RotatePoint(CPoint(0, 0), 180, CPoint(10, 3)), CPoint(-10, -3));
  EXPECT_EQ(M::RotatePoint(CPoint(100, 100), -90, CPoint(110, 100)), CPoint(100, 110));
  // Four quarter turns bring a point back where it was.
  CPoint q(37, -12);
  // The cosine of 90 degrees is not exactly 0 in a double, so an offset may come out as 31.999...
  // and must be rounded. Cutting it off would let the point creep with each turn.
  for (int i = 0; i < 4; ++i) q = M::RotatePoint(CPoint(5, 5), 90, q);
  EXPECT_EQ(q, CPoint(37, -12));
  // 10 * cos(164.3 degrees) = -9.627 and 10 * sin(-164.3 degrees) = -2.706.
  const CPoint p = M::RotatePointRad(CPoint(0, 0), -164.3 * kPi / 180, CPoint(10, 0));
  // Rounding gives (-10, -3), where cutting would give (-9, -2). The radian version works on y as
  // stored, so a positive angle turns clockwise as seen, opposite to RotatePoint.
  EXPECT_EQ(p, CPoint(-10, -3));
}

TEST(QUtilsMathTransforms, XFormAndItsInverse) {
  // The fields run eM11, eM12, eM21, eM22, eDx, eDy, and the point is multiplied as a row, so eM21
  // is the share of y that goes into x. (3, 4) becomes (2, 23). The determinant is 0 * 0 - 1 * -2
  // = 2, so an inverse exists.
  XFORM xf{0.0f, 1.0f, -2.0f, 0.0f, 10.0f, 20.0f};
  CPoint p(3, 4);
  M::Transform(xf, p);
  EXPECT_EQ(p, CPoint(3 * 0 + 4 * -2 + 10, 3 * 1 + 4 * 0 + 20));
  // Replaces the matrix by its inverse in place. Applied to the point already moved, it must bring
  // back (3, 4).
  M::InvertXForm(xf);
  M::Transform(xf, p);
  EXPECT_EQ(p, CPoint(3, 4));
  // The determinant is 1 * 4 - 2 * 2 = 0. There is no inverse, and the matrix keeps its values
  // instead of being filled by a division by zero.
  XFORM singular{1.0f, 2.0f, 2.0f, 4.0f, 5.0f, 6.0f};
  M::InvertXForm(singular);
  EXPECT_EQ(singular.eM11, 1.0f);
  EXPECT_EQ(singular.eDy, 6.0f);
}

TEST(QUtilsMathSegments, FollowAndExtend) {
  CPoint out, outP;
  // The segment is 50 long, so 10 units are a fifth of it: (6, 8).
  M::Follow_Line_Segment_One(CPoint(0, 0), CPoint(30, 40), 10, out);
  EXPECT_EQ(out, CPoint(6, 8));
  // A segment without length has no direction; the result is its start point.
  M::Follow_Line_Segment_One(CPoint(5, 5), CPoint(5, 5), 10, out);
  EXPECT_EQ(out, CPoint(5, 5));
  // Measured from the far end outwards: (30, 40) plus (6, 8).
  M::Extend_Line_Segment_One(CPoint(0, 0), CPoint(30, 40), 10, out);
  EXPECT_EQ(out, CPoint(36, 48));
  M::Extend_Line_Segment_Both(CPoint(0, 0), CPoint(0, 10), 5, outP, out);
  EXPECT_EQ(outP, CPoint(0, -5));
  EXPECT_EQ(out, CPoint(0, 15));
  // The exact middle is (5, -2.5), and the half goes away from zero to -3, unlike in
  // GetCenterPoint.
  EXPECT_EQ(M::Point_Between_Points(CPoint(0, 0), CPoint(10, -5), 0.5f), CPoint(5, -3));
}

TEST(QUtilsMathSegments, NearestPoints) {
  int dist = -1;
  CPoint foot(-1, -1);
  EXPECT_TRUE(M::Nearest_Point_On_Line(CPoint(5, 7), CPoint(0, 0), CPoint(10, 0), dist, foot));
  EXPECT_EQ(foot, CPoint(5, 0));
  EXPECT_EQ(dist, 7);
  // The foot of the perpendicular would be (20, 0), past the end, so it is held at the end point
  // (10, 0).
  EXPECT_TRUE(M::Nearest_Point_On_Line(CPoint(20, 3), CPoint(0, 0), CPoint(10, 0), dist, foot));
  EXPECT_EQ(foot, CPoint(10, 0));
  // Put back to a marker, so the next call can show that a failed search does not write the foot.
  foot = CPoint(-1, -1);
  EXPECT_FALSE(M::Nearest_Point_On_Line(CPoint(20, 3), CPoint(4, 4), CPoint(4, 4), dist, foot));
  EXPECT_EQ(foot, CPoint(-1, -1));

  const std::vector<QPoint> poly{QPoint(0, 0), QPoint(10, 0), QPoint(10, 10)};
  CPoint out;
  // The second segment is 2 units away at (10, 6). The first is held at its end (10, 0), which is
  // farther.
  EXPECT_TRUE(M::Nearest_Point_On_PolyLine(CPoint(12, 6), poly, out));
  EXPECT_EQ(out, CPoint(10, 6));
  // Equally near both segments: the earlier one wins.
  EXPECT_TRUE(M::Nearest_Point_On_PolyLine(CPoint(8, 2), poly, out));
  // (8, 0) on the first segment and (10, 2) on the second are both 2 units away.
  EXPECT_EQ(out, CPoint(8, 0));
  // One point makes no segment, so nothing can be found.
  EXPECT_FALSE(M::Nearest_Point_On_PolyLine(CPoint(1, 1), {QPoint(0, 0)}, out));
  // The line is 199999 units away and the search fails: there is an upper limit to the distance it
  // accepts.
  EXPECT_FALSE(M::Nearest_Point_On_PolyLine(CPoint(200000, 0), {QPoint(0, 0), QPoint(1, 0)}, out));
}

TEST(QUtilsMathSegments, Intersections) {
  // The two functions part company on segments that lie on one line: IntersectTwoLines_2 says no
  // even when they overlap, and IntersectTwoLines says yes even when they are apart. In the other
  // rows they agree.
  const struct {
    CPoint a, b, c, d;
    bool floatTest, signTest;
  } cases[] = {
      {{0, 0}, {10, 10}, {0, 10}, {10, 0}, true, true},     // crossing
      {{0, 0}, {10, 0}, {5, 0}, {15, 0}, false, true},      // overlapping on one line
      {{0, 0}, {10, 0}, {20, 0}, {30, 0}, false, true},     // apart on one line
      {{0, 0}, {10, 0}, {0, 5}, {10, 5}, false, false},     // parallel
      {{0, 0}, {10, 0}, {10, 0}, {10, 10}, true, true},     // touching at an end
      {{0, 0}, {10, 0}, {5, 1}, {5, 10}, false, false},     // short of the line
      {{0, 0}, {100000, 100000}, {0, 100000}, {100000, 0}, true, true},  // big coordinates
  };
  // In the last row products such as 100000 * 100000 = 10^10 do not fit a 32-bit int, so
  // arithmetic in int would give wrong signs.
  for (const auto& c : cases) {
    EXPECT_EQ(M::IntersectTwoLines_2(c.a.x, c.a.y, c.b.x, c.b.y, c.c.x, c.c.y, c.d.x, c.d.y), c.floatTest)
        << c.c.x << "," << c.c.y;
    EXPECT_EQ(M::IntersectTwoLines(c.a.x, c.a.y, c.b.x, c.b.y, c.c.x, c.c.y, c.d.x, c.d.y), c.signTest)
        << c.c.x << "," << c.c.y;
  }
  const CRect r(0, 0, 10, 10);
  // The segment is tested against the outline, so one lying wholly inside the rectangle does not
  // count as crossing it.
  EXPECT_TRUE(M::IntersectsLineRect(CPoint(5, 5), CPoint(20, 5), r));
  EXPECT_FALSE(M::IntersectsLineRect(CPoint(2, 2), CPoint(8, 8), r));
  EXPECT_FALSE(M::IntersectsLineRect(CPoint(20, 2), CPoint(30, 8), r));

  // Asks whether the second segment lies within the first. The ends may come in either order, as
  // in the next call. Sticking out (y 12) or running alongside (x 1) gives false.
  EXPECT_TRUE(M::IsAbscissaInabscissa(CPoint(0, 0), CPoint(0, 10), CPoint(0, 2), CPoint(0, 8)));
  EXPECT_TRUE(M::IsAbscissaInabscissa(CPoint(10, 3), CPoint(0, 3), CPoint(9, 3), CPoint(1, 3)));
  EXPECT_FALSE(M::IsAbscissaInabscissa(CPoint(0, 0), CPoint(0, 10), CPoint(0, 2), CPoint(0, 12)));
  EXPECT_FALSE(M::IsAbscissaInabscissa(CPoint(0, 0), CPoint(0, 10), CPoint(1, 2), CPoint(1, 8)));
}

TEST(QUtilsMathSegments, SidesAndDirections) {
  EXPECT_EQ(M::Is_Point_Left_Or_Right(0, 0, 10, 0, 5, 0), M::ON_LINE);
  // Looking along the line from (0, 0) to (10, 0), SIDE_1 is the side with smaller y, which is
  // above as seen.
  EXPECT_EQ(M::Is_Point_Left_Or_Right(0, 0, 10, 0, 5, -5), M::SIDE_1);
  EXPECT_EQ(M::Is_Point_Left_Or_Right(0, 0, 10, 0, 5, 5), M::SIDE_2);
  // The line points at about +3.04 radians and the point lies at about -3.04. The plain difference
  // of -6.08 must be wrapped to +0.2, or the side would come out reversed.
  EXPECT_EQ(M::Is_Point_Left_Or_Right(0, 0, -10, 1, -10, -1), M::SIDE_2);  // across the +-pi seam

  // Ties on the diagonals are settled unevenly: both right-hand ones go to EAST, lower left to
  // SOUTH and upper left to NORTH, so WEST gets none. Equal points give EAST.
  const struct {
    CPoint q;
    M::cardinal_directions dir;
  } cases[] = {
      {{10, 0}, M::EAST}, {{10, 10}, M::EAST}, {{10, 11}, M::SOUTH}, {{-10, 10}, M::SOUTH},
      {{-10, 9}, M::WEST}, {{-10, 0}, M::WEST}, {{-10, -10}, M::NORTH}, {{-9, -10}, M::NORTH},
      {{10, -10}, M::EAST}, {{10, -9}, M::EAST}, {{0, 0}, M::EAST},
  };
  for (const auto& c : cases) EXPECT_EQ(M::Get_Lenient_Direction(CPoint(0, 0), c.q), c.dir) << c.q.x << "," << c.q.y;
}

TEST(QUtilsMathCurves, BezierPoints) {
  const CPoint p0(0, 0), p1(0, 100), p2(100, 100), p3(100, 0);
  EXPECT_EQ(M::Point_On_Bezier(p0, p1, p2, p3, 0.0f), p0);
  EXPECT_EQ(M::Point_On_Bezier(p0, p1, p2, p3, 1.0f), p3);
  // At 0.5 the weights are 1/8, 3/8, 3/8, 1/8: x = 37.5 + 12.5 = 50 and y = 37.5 + 37.5 = 75.
  EXPECT_EQ(M::Point_On_Bezier(p0, p1, p2, p3, 0.5f), CPoint(50, 75));

  const std::vector<QPoint> one{QPoint(0, 0), QPoint(0, 100), QPoint(100, 100), QPoint(100, 0)};
  // The parameter 1 must still fall in the last curve; taken as the start of a further curve it
  // would read past the points.
  EXPECT_EQ(M::Point_On_Bezier(one, 1.0f), CPoint(100, 0));
  // Wrong point counts and parameters past the end are logged and give (0, 0).
  const int logged = testutil::LogRecordsFrom("..\\common\\QUtilsMath");
  EXPECT_EQ(M::Point_On_Bezier(one, 1.5f), CPoint(0, 0));
  std::vector<QPoint> five(one);
  five.push_back(QPoint(7, 7));
  EXPECT_EQ(M::Point_On_Bezier(five, 0.5f), CPoint(0, 0));
  EXPECT_EQ(M::Point_On_Bezier(std::vector<QPoint>{QPoint(5, 5)}, 0.0f), CPoint(0, 0));
  EXPECT_EQ(M::Nearest_Point_On_Bezier(five, CPoint(1, 1)), CPoint(0, 0));
  // One record for each refused call: the parameter 1.5, five points, a single point, and five
  // points in the nearest search. Counting from the earlier number keeps records of other tests
  // out.
  EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\QUtilsMath"), logged + 4);

  std::vector<QPoint> two(one);
  // Seven points are two curves, because the second starts at the last point of the first, (100,
  // 0).
  for (const QPoint& p : {QPoint(100, -100), QPoint(200, -100), QPoint(200, 0)}) two.push_back(p);
  // The parameter runs over the whole chain: 0.5 is the joint, and 0.75 is the middle of the
  // second curve.
  EXPECT_EQ(M::Point_On_Bezier(two, 0.5f), CPoint(100, 0));
  EXPECT_EQ(M::Point_On_Bezier(two, 0.75f), CPoint(150, -75));
  EXPECT_EQ(M::Nearest_Point_On_Bezier(two, CPoint(200, 10)), CPoint(200, 0));
  EXPECT_EQ(M::Nearest_Point_On_Bezier(two, CPoint(-50, -50)), CPoint(0, 0));
}

TEST(QUtilsMathCurves, CirclesAndArcs) {
  double cx = 0, cy = 0, r = 0, a1 = 0, a2 = 0;
  EXPECT_TRUE(M::Circle_From_3_Points(10, 0, 0, 10, -10, 0, cx, cy, r));
  EXPECT_NEAR(cx, 0, 1e-12);
  EXPECT_NEAR(cy, 0, 1e-12);
  EXPECT_NEAR(r, 10, 1e-12);
  // Points on one line, or all the same, fix no circle.
  EXPECT_FALSE(M::Circle_From_3_Points(0, 0, 5, 5, 10, 10, cx, cy, r));
  EXPECT_FALSE(M::Circle_From_3_Points(3, 3, 3, 3, 3, 3, cx, cy, r));
  EXPECT_TRUE(M::Arc_From_3_Points(10, 0, 0, 10, -10, 0, cx, cy, r, a1, a2));
  // The first point lies at angle 0 and the third at pi, but a1 is pi and a2 is 0, so the angles
  // need not follow the order of the points. The way through (0, 10) is the lower half as seen,
  // where start and end exchange below as well.
  EXPECT_NEAR(a1, kPi, 1e-12);
  EXPECT_NEAR(a2, 0, 1e-12);

  CRect rect;
  CPoint start, end;
  // Through (10,0), (0,-10), (-10,0): the upper half, counterclockwise as seen.
  EXPECT_TRUE(M::CRect_And_Points_For_Arc(QPoint(10, 0), QPoint(0, -10), QPoint(-10, 0), rect, start, end));
  EXPECT_EQ(rect, CRect(-10, -10, 10, 10));
  EXPECT_EQ(start, CPoint(10, 0));
  EXPECT_EQ(end, CPoint(-10, 0));
  // The lower half: start and end exchange, so the arc still runs counterclockwise.
  EXPECT_TRUE(M::CRect_And_Points_For_Arc(QPoint(10, 0), QPoint(0, 10), QPoint(-10, 0), rect, start, end));
  EXPECT_EQ(start, CPoint(-10, 0));
  EXPECT_EQ(end, CPoint(10, 0));
  EXPECT_FALSE(M::CRect_And_Points_For_Arc(QPoint(0, 0), QPoint(5, 5), QPoint(10, 10), rect, start, end));
  // A circle 2 units wide is refused, 4 units is kept.
  EXPECT_FALSE(M::CRect_And_Points_For_Arc(QPoint(1, 0), QPoint(0, -1), QPoint(-1, 0), rect, start, end));
  EXPECT_TRUE(M::CRect_And_Points_For_Arc(QPoint(2, 0), QPoint(0, -2), QPoint(-2, 0), rect, start, end));
  // A circle 40000 units wide is refused too, so there is a limit at the upper end. In the next
  // call the centre lies near y = 5 * 10^11.
  EXPECT_FALSE(M::CRect_And_Points_For_Arc(QPoint(20000, 0), QPoint(0, -20000), QPoint(-20000, 0), rect, start, end));
  // Nearly on one line: a circle whose square lies beyond int.
  EXPECT_FALSE(M::CRect_And_Points_For_Arc(QPoint(0, 0), QPoint(10000000, 100), QPoint(200, 0), rect, start, end));
}

TEST(QUtilsMathCurves, NearestOnCircleAndSnapping) {
  CPoint out;
  // The return value is the distance to the outline: 50 from the centre, less the radius 10. The
  // point is scaled back by 10 / 50.
  EXPECT_EQ(M::Nearest_Point_On_Circle(CPoint(30, 40), CPoint(0, 0), 10.0, out), 40);
  EXPECT_EQ(out, CPoint(6, 8));
  // The centre is equally far from the whole circle; angle 0 is taken.
  EXPECT_EQ(M::Nearest_Point_On_Circle(CPoint(0, 0), CPoint(0, 0), 10.0, out), 10);
  EXPECT_EQ(out, CPoint(10, 0));
  // 100 units at 44 degrees: snaps to the 45-degree position (71, 71) within 5 units.
  const CPoint pt(72, 69);
  // From (72, 69) to (71, 71) is the root of 5, about 2.24, which is within 5 and comes back as 2.
  EXPECT_EQ(M::Nearest_Point_On_Circle(pt, CPoint(0, 0), 100.0, 5, out), 2);
  EXPECT_EQ(out, CPoint(71, 71));
  // With a snap distance of 1 no position is near enough: the plain nearest point.
  EXPECT_EQ(M::Nearest_Point_On_Circle(pt, CPoint(0, 0), 100.0, 1, out), 0);
  // The point is 99.72 from the centre; stretched to 100 it is (72.2, 69.2), which rounds to where
  // it was, hence the distance 0.
  EXPECT_EQ(out, CPoint(72, 69));

  CPoint opposite;
  // The opposite point is the first one mirrored through the centre. (-3, 5) is on its side; (0,
  // 5) is on the dividing line and does not count.
  EXPECT_TRUE(M::Is_Point_In_Opposite_Half_Circle(CPoint(10, 0), CPoint(0, 0), CPoint(-3, 5), opposite));
  EXPECT_EQ(opposite, CPoint(-10, 0));
  EXPECT_FALSE(M::Is_Point_In_Opposite_Half_Circle(CPoint(10, 0), CPoint(0, 0), CPoint(0, 5), opposite));
}

}  // namespace

namespace {

TEST(QUtilsMathHits, LineBandLeavesOutRightAndBottomEdges) {
  // Width 2 and tolerance 3: a band 5 units either side of the segment.
  const CPoint a(0, 0), b(100, 0);
  // Across the line -5 is in and 5 is out. Along it 0 to 99 are in: the tolerance widens the band
  // but does not lengthen it past the ends.
  const struct {
    CPoint pt;
    int hit;
  } horizontal[] = {{{50, -4}, 1}, {{50, -5}, 1}, {{50, -6}, 0}, {{50, 4}, 1}, {{50, 5}, 0},
                    {{0, 0}, 1},   {{99, 0}, 1},  {{100, 0}, 0}, {{-1, 0}, 0}};
  for (const auto& c : horizontal) {
    EXPECT_EQ(M::HitLine(a, c.pt, b, 2, 3), c.hit) << c.pt.x << "," << c.pt.y;
    EXPECT_EQ(M::HitLine(b, c.pt, a, 2, 3), c.hit) << c.pt.x << "," << c.pt.y;
  }
  const struct {
    CPoint pt;
    int hit;
  } vertical[] = {{{-5, 50}, 1}, {{4, 50}, 1}, {{5, 50}, 0}, {{0, 100}, 0}, {{0, 0}, 1}};
  for (const auto& c : vertical) EXPECT_EQ(M::HitLine(CPoint(0, 0), c.pt, CPoint(0, 100), 2, 3), c.hit);
  // Equal spans use the vertical band: a parallelogram sheared along the diagonal.
  EXPECT_EQ(M::HitLine(CPoint(0, 0), CPoint(5, 5), CPoint(10, 10), 0, 2), 1);
  // At y 5 the line is at x 5, so x 8 is 3 units off and outside the half width of 2.
  EXPECT_EQ(M::HitLine(CPoint(0, 0), CPoint(8, 5), CPoint(10, 10), 0, 2), 0);
  // No band without length or without width.
  EXPECT_EQ(M::HitLine(CPoint(5, 5), CPoint(5, 5), CPoint(5, 5), 2, 3), 0);
  EXPECT_EQ(M::HitLine(a, CPoint(50, 0), b, 0, 0), 0);

  // The rectangle overload has no tolerance: touching the end (100, 0) is a hit, one unit away is
  // not.
  EXPECT_TRUE(M::HitLine(a, CRect(100, 0, 120, 5), b));
  EXPECT_FALSE(M::HitLine(a, CRect(101, 1, 120, 5), b));
  EXPECT_FALSE(M::HitLine(a, CRect(0, 1, 120, 5), b));
}

TEST(QUtilsMathHits, RectOutlineOnly) {
  const CRect r(0, 0, 100, 50);
  // Each edge has its own band of 3 units either side, with the lower bound in and the upper out:
  // at the left -3 hits and -4 misses, at the bottom 52 hits and 53 misses.
  const struct {
    CPoint pt;
    int hit;
  } cases[] = {{{50, 25}, 0}, {{0, 25}, 1}, {{-3, 25}, 1}, {{-4, 25}, 0}, {{102, 25}, 1},
               {{50, 52}, 1}, {{50, 53}, 0}, {{50, -3}, 1}};
  for (const auto& c : cases) EXPECT_EQ(M::HitRect(r, c.pt, 3), c.hit) << c.pt.x << "," << c.pt.y;
}

TEST(QUtilsMathHits, CurvesSkipTheirLastSegmentButPolylinesDoNot) {
  // A straight poly-Bezier flattens to the same three points as the polyline.
  const POINT line[3] = {{0, 0}, {30, 0}, {30, 30}};
  const POINT bezier[7] = {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {30, 10}, {30, 20}, {30, 30}};
  EXPECT_EQ(M::HitCurve(M::CURVE_POLYLINE, line, 3, CPoint(30, 15), 0, 3), 1);
  EXPECT_EQ(M::HitCurve(M::CURVE_POLYBEZIER, bezier, 7, CPoint(30, 15), 0, 3), 0);
  EXPECT_EQ(M::HitCurve(M::CURVE_POLYBEZIER, bezier, 7, CPoint(15, 2), 0, 3), 1);
  EXPECT_EQ(M::HitCurve(M::CURVE_POLYBEZIER, bezier, 6, CPoint(15, 2), 0, 3), 0);  // not 3k+1 points
  EXPECT_EQ(M::HitCurve(99, line, 3, CPoint(15, 0), 0, 3), 0);                     // unknown kind
  // With the last point dropped, only the leg from (0, 0) to (30, 0) is tested. This rectangle
  // meets just the second leg.
  EXPECT_EQ(M::HitCurve(M::CURVE_POLYLINE, line, 3, CRect(25, 25, 35, 35)), 0);    // the last point is left out
  EXPECT_EQ(M::HitCurve(M::CURVE_POLYLINE, line, 3, CRect(25, -5, 35, 5)), 1);

  // The circle inscribed in (0, 0)-(100, 100): its outline, not its inside.
  const POINT box[2] = {{0, 0}, {100, 100}};
  EXPECT_EQ(M::HitCurve(M::CURVE_ELLIPSE, box, 2, CPoint(50, 1), 0, 3), 1);
  EXPECT_EQ(M::HitCurve(M::CURVE_ELLIPSE, box, 2, CPoint(50, 50), 0, 3), 0);
  EXPECT_EQ(M::HitCurve(M::CURVE_ELLIPSE, box, 2, CRect(40, -5, 60, 5)), 1);
  EXPECT_EQ(M::HitCurve(M::CURVE_ELLIPSE, box, 2, CRect(40, 40, 60, 60)), 0);

  // The upper half of that circle, counterclockwise from the right to the left.
  const POINT arc[4] = {{0, 0}, {100, 100}, {100, 50}, {0, 50}};
  // The first two points are corners of the box, the third and fourth give the start and end of
  // the arc.
  EXPECT_EQ(M::HitCurve(M::CURVE_ARC, arc, 4, CPoint(50, 1), 0, 3), 1);
  EXPECT_EQ(M::HitCurve(M::CURVE_ARC, arc, 4, CPoint(50, 99), 0, 3), 0);
  // A pie adds the radii through the centre; the chord closes with a line that is not tested.
  EXPECT_EQ(M::HitCurve(M::CURVE_PIE, arc, 4, CPoint(20, 51), 0, 3), 1);
  EXPECT_EQ(M::HitCurve(M::CURVE_CHORD, arc, 4, CPoint(50, 99), 0, 3), 0);
}

TEST(QUtilsMathHits, BoundingRectanglesOfCurves) {
  const POINT box[2] = {{0, 0}, {100, 100}};
  CRect r(-1, -1, -1, -1);
  EXPECT_EQ(M::Curve_To_Rect(M::CURVE_ELLIPSE, box, 2, r, 20), 1);
  EXPECT_EQ(r, CRect(0, 0, 100, 100));
  const POINT arc[4] = {{0, 0}, {100, 100}, {100, 50}, {0, 50}};
  // The box follows the arc actually drawn, so the lower half of the circle is not included.
  EXPECT_EQ(M::GetBoundingRect(M::CURVE_ARC, arc, 4, r), 1);
  EXPECT_EQ(r, CRect(0, 0, 100, 50));
  EXPECT_EQ(M::GetBoundingRect(M::CURVE_PIE, arc, 4, r), 1);
  EXPECT_EQ(r, CRect(0, 0, 100, 50));
  const POINT line[3] = {{0, 0}, {30, 0}, {30, 30}};
  EXPECT_EQ(M::GetBoundingRect(M::CURVE_POLYLINE, line, 3, r), 1);
  // GetBoundingRect leaves out the last point, so the height is 0; Curve_To_Rect takes in all
  // three.
  EXPECT_EQ(r, CRect(0, 0, 30, 0));
  EXPECT_EQ(M::Curve_To_Rect(M::CURVE_POLYLINE, line, 3, r), 1);
  EXPECT_EQ(r, CRect(0, 0, 30, 30));
  r = CRect(1, 2, 3, 4);
  // A kind it does not handle returns 0 and leaves the rectangle alone.
  EXPECT_EQ(M::Curve_To_Rect(3, line, 3, r), 0);
  EXPECT_EQ(r, CRect(1, 2, 3, 4));
}

TEST(QUtilsMathHits, RectanglesAgainstRectanglesAndPolygons) {
  const CRect a(0, 0, 10, 10);
  // b is enlarged by 1: a rectangle starting at a's right edge still meets it.
  EXPECT_TRUE(M::Intersects_Rect_Rect(a, CRect(10, 0, 20, 10), 0, CPoint()));
  EXPECT_FALSE(M::Intersects_Rect_Rect(a, CRect(11, 0, 20, 10), 0, CPoint()));
  // The same rectangle as in the first call with its edges exchanged: it has to be put in order
  // before the comparison.
  EXPECT_TRUE(M::Intersects_Rect_Rect(a, CRect(20, 10, 10, 0), 0, CPoint()));
  // Turned by 90 degrees counterclockwise as seen about the origin: x 100..110 goes up to y -110..-100.
  const CRect b(100, -5, 110, 5);
  EXPECT_TRUE(M::Intersects_Rect_Rect(CRect(-10, -115, 10, -95), b, 900, CPoint(0, 0)));
  EXPECT_FALSE(M::Intersects_Rect_Rect(CRect(-10, -50, 10, -30), b, 900, CPoint(0, 0)));
  // This is where b lay before the turn, so a hit would mean the angle was ignored.
  EXPECT_FALSE(M::Intersects_Rect_Rect(CRect(95, -5, 115, 5), b, 900, CPoint(0, 0)));

  const CPoint triangle[3] = {{0, 0}, {100, 0}, {0, 100}};
  // The small rectangle lies wholly inside and touches no side, so the filled area counts. (60,
  // 60) is beyond the slanted side, where x + y = 100.
  EXPECT_TRUE(M::Intersects_Polygon_Rect(triangle, 3, CRect(10, 10, 20, 20)));
  EXPECT_FALSE(M::Intersects_Polygon_Rect(triangle, 3, CRect(60, 60, 70, 70)));
  EXPECT_FALSE(M::Intersects_Polygon_Rect(triangle, 0, CRect(10, 10, 20, 20)));

  // Tolerance 5 shrinks the outer rectangle by 2; its right and bottom edges are outside.
  const CRect outer(0, 0, 100, 100);
  // The shrunken rectangle runs from 2 to 98, so 97 is the last right edge that fits.
  EXPECT_EQ(M::Is_Rect_Within_Rect(outer, 5, CRect(2, 2, 97, 97)), 1);
  EXPECT_EQ(M::Is_Rect_Within_Rect(outer, 5, CRect(1, 2, 50, 50)), 0);
  EXPECT_EQ(M::Is_Rect_Within_Rect(outer, 5, CRect(2, 2, 98, 50)), 0);
}

}  // namespace

// Rectangles in document units and placement records.
#include <gtest/gtest.h>

#include "drawing/FrFrect.h"
#include "foundation/PositionAspect.h"

namespace {

void ExpectRect(const FrFrect& r, double l, double t, double rt, double b) {
  EXPECT_DOUBLE_EQ(r.left.ToDouble(), l);
  EXPECT_DOUBLE_EQ(r.top.ToDouble(), t);
  EXPECT_DOUBLE_EQ(r.right.ToDouble(), rt);
  EXPECT_DOUBLE_EQ(r.bottom.ToDouble(), b);
}

TEST(FrFrect, NormalizeRoundsOnlyTheValueMovingToTheRightOrBottom) {
  FrFrect r(QNumber(10.4), QNumber(0), QNumber(2.6), QNumber(5));
  r.NormalizeRect();
  ExpectRect(r, 2.6, 0, 10, 5);

  FrFrect v(QNumber(0), QNumber(7.5), QNumber(3), QNumber(-1.25));
  v.NormalizeRect();
  ExpectRect(v, 0, -1.25, 3, 8);

  FrFrect n(QNumber(1.5), QNumber(2.5), QNumber(3.5), QNumber(4.5));
  n.NormalizeRect();  // already normal: nothing is rounded
  ExpectRect(n, 1.5, 2.5, 3.5, 4.5);
}

TEST(FrFrect, EmptyNeedsNoWidthAndNoHeight) {
  EXPECT_FALSE(FrFrect(QNumber(0), QNumber(0), QNumber(10), QNumber(0)).IsRectEmpty());
  EXPECT_TRUE(FrFrect(QNumber(3), QNumber(3), QNumber(3), QNumber(3)).IsRectEmpty());
  EXPECT_TRUE(FrFrect(QNumber(3), QNumber(3), QNumber(3 + 1e-14), QNumber(3)).IsRectEmpty());
  FrFrect r(CRect(1, 2, 3, 4));
  r.SetRectEmpty();
  EXPECT_TRUE(r.IsRectEmpty());
  ExpectRect(r, 0, 0, 0, 0);
}

TEST(FrFrect, CentresAreExactAndIntegerResultsRoundHalfAwayFromZero) {
  const FrFrect r(QNumber(-2.5), QNumber(1), QNumber(2), QNumber(4));  // unnormalised sizes stay signed
  EXPECT_DOUBLE_EQ(r.Width().ToDouble(), 4.5);
  EXPECT_DOUBLE_EQ(r.Height().ToDouble(), 3);
  EXPECT_DOUBLE_EQ(r.CenterPoint_X().ToDouble(), -0.25);
  EXPECT_DOUBLE_EQ(r.GetCenterPoint().y.ToDouble(), 2.5);
  EXPECT_EQ(r.CenterPoint(), CPoint(0, 3));
  EXPECT_EQ(r.TopLeft(), CPoint(-3, 1));
  EXPECT_EQ(r.BottomRight(), CPoint(2, 4));
  const CRect c = r;
  EXPECT_EQ(c.left, -3);
  EXPECT_EQ(c.right, 2);

  const FrFrect back(QNumber(8), QNumber(6), QNumber(2), QNumber(1));
  EXPECT_DOUBLE_EQ(back.Width().ToDouble(), -6);
  EXPECT_DOUBLE_EQ(back.Height().ToDouble(), -5);
}

TEST(FrFrect, MovingInflatingAndScaling) {
  FrFrect r(QNumber(0.5), QNumber(1), QNumber(10.5), QNumber(21));
  r.OffsetRect(2, -1);
  ExpectRect(r, 2.5, 0, 12.5, 20);
  r.OffsetRect(QNumber(0.25), QNumber(0.5));
  ExpectRect(r, 2.75, 0.5, 12.75, 20.5);
  r += CSize(-2, 1);
  ExpectRect(r, 0.75, 1.5, 10.75, 21.5);
  r.Offset_X(QNumber(1));
  r.Offset_Y(QNumber(-1));
  ExpectRect(r, 1.75, 0.5, 11.75, 20.5);
  r.InflateRect(CSize(1, 2));
  ExpectRect(r, 0.75, -1.5, 12.75, 22.5);
  r *= 2;
  ExpectRect(r, 1.5, -3, 25.5, 45);

  FrFrect p;
  p.SetRect(QPoint(1.5, 2.5), QPoint(-3.0, 4.0));
  ExpectRect(p, 1.5, 2.5, -3, 4);
  p.SetRect(CPoint(1, 2), CPoint(3, 4));
  ExpectRect(p, 1, 2, 3, 4);
}

TEST(PositionAspect, DefaultsAndCopies) {
  PositionAspect pa;
  EXPECT_EQ(pa.m_x, 0);
  EXPECT_EQ(pa.m_y, 0);
  EXPECT_EQ(pa.m_angle, 0);
  EXPECT_EQ(pa.m_flipV, 0);
  EXPECT_EQ(pa.m_flipH, 0);
  EXPECT_EQ(pa.m_scaleX, 1.0);
  EXPECT_EQ(pa.m_scaleY, 1.0);
  EXPECT_EQ(pa.m_lineCoef, 1.0);

  pa.m_x = 5;
  pa.m_flipH = 1;
  pa.m_scaleY = 2.5;
  pa.m_lineCoef = 0.5;
  const PositionAspect copy = pa;
  EXPECT_EQ(copy.m_x, 5);
  EXPECT_EQ(copy.m_flipH, 1);
  EXPECT_EQ(copy.m_scaleY, 2.5);
  EXPECT_EQ(copy.m_lineCoef, 0.5);
}

TEST(PositionAspect, TurnsAndAnglesAreNormalised) {
  struct Case {
    int turns, angle;
  };
  const Case set[] = {{0, 0}, {1, 450}, {3, 1350}, {4, -1800}, {5, -1350}, {7, -450}, {8, 0}, {-1, -450}};
  for (const Case& c : set) {
    PositionAspect pa;
    pa.SetOtacek(c.turns);
    EXPECT_EQ(pa.m_angle, c.angle) << c.turns;
  }
  struct Back {
    int angle, turns;
  };
  const Back get[] = {{-450, 7}, {-1800, 4}, {0, 0}, {1350, 3}, {900, 2}, {-900, 6}, {500, 1}, {-100, 0}};
  for (const Back& b : get) {
    PositionAspect pa;
    pa.m_angle = b.angle;
    EXPECT_EQ(pa.GetOtacek(), b.turns) << b.angle;
  }
}

}  // namespace

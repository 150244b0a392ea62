#include <gtest/gtest.h>

#include <climits>

#include "Geometry.h"

TEST(MulDiv, Table) {
  struct Case { int a, b, c, expected; } cases[] = {
      {10, 10, 3, 33},       {10, 10, 6, 17},     {5, 1, 2, 3},           {-5, 1, 2, -3},
      {5, -1, 2, -3},        {-5, -1, -2, -3},    {7, 1, 0, -1},          {65536, 65536, 65536, 65536},
      {INT_MAX, 2, 2, INT_MAX}, {INT_MAX, 4, 2, -1}, {1, 1, 3, 0},        {2, 1, 3, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(CRect, EdgeRules) {
  CRect r(0, 0, 10, 20);
  EXPECT_EQ(r.Width(), 10);
  EXPECT_EQ(r.Height(), 20);
  EXPECT_EQ(r.CenterPoint(), CPoint(5, 10));
  EXPECT_TRUE(r.PtInRect(CPoint(0, 0)));
  EXPECT_TRUE(r.PtInRect(CPoint(9, 19)));
  EXPECT_FALSE(r.PtInRect(CPoint(10, 5)));  // right edge is outside
  EXPECT_FALSE(r.PtInRect(CPoint(5, 20)));  // bottom edge is outside
  EXPECT_FALSE(r.PtInRect(CPoint(-1, 5)));

  CRect inverted(10, 10, 0, 0);
  EXPECT_TRUE(inverted.IsRectEmpty());
  inverted.NormalizeRect();
  EXPECT_EQ(inverted, CRect(0, 0, 10, 10));
  EXPECT_TRUE(CRect(0, 0, 0, 5).IsRectEmpty());

  CRect i;
  EXPECT_TRUE(i.IntersectRect(CRect(0, 0, 10, 10), CRect(5, 5, 20, 20)));
  EXPECT_EQ(i, CRect(5, 5, 10, 10));
  EXPECT_FALSE(i.IntersectRect(CRect(0, 0, 10, 10), CRect(10, 0, 20, 10)));  // touching only
  EXPECT_TRUE(i.IsRectNull());

  CRect u;
  EXPECT_TRUE(u.UnionRect(CRect(0, 0, 1, 1), CRect(5, 5, 6, 8)));
  EXPECT_EQ(u, CRect(0, 0, 6, 8));
  EXPECT_TRUE(u.UnionRect(CRect(), CRect(2, 2, 3, 3)));  // empty ignored
  EXPECT_EQ(u, CRect(2, 2, 3, 3));

  CRect m(0, 0, 10, 10);
  m.InflateRect(2, 3);
  EXPECT_EQ(m, CRect(-2, -3, 12, 13));
  m.DeflateRect(2, 3);
  m.OffsetRect(5, -5);
  EXPECT_EQ(m, CRect(5, -5, 15, 5));
  m.TopLeft() = CPoint(0, 0);
  EXPECT_EQ(m, CRect(0, 0, 15, 5));
}

TEST(CPoint, Arithmetic) {
  CPoint a(3, 4), b(1, 1);
  EXPECT_EQ(a + b, CPoint(4, 5));
  CSize d = a - b;
  EXPECT_EQ(d, CSize(2, 3));
  EXPECT_EQ(-a, CPoint(-3, -4));
  EXPECT_EQ(RGB(1, 2, 3), 0x030201u);
  EXPECT_EQ(GetBValue(RGB(1, 2, 3)), 3);
}

TEST(CombineTransform, AppliesFirstThenSecond) {
  XFORM scale{2, 0, 0, 2, 0, 0}, move{1, 0, 0, 1, 10, 5}, out;
  ASSERT_TRUE(CombineTransform(&out, &scale, &move));
  // (1,1) -> scale (2,2) -> move (12,7)
  EXPECT_FLOAT_EQ(1 * out.eM11 + 1 * out.eM21 + out.eDx, 12);
  EXPECT_FLOAT_EQ(1 * out.eM12 + 1 * out.eM22 + out.eDy, 7);
}

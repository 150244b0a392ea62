#include <gtest/gtest.h>

#include "foundation/PositionAspect.h"
#include "foundation/QPivot.h"

namespace {

PositionAspect Aspect(int x, int y, int angle, int flipH = 0, int flipV = 0, double sx = 1.0, double sy = 1.0) {
  PositionAspect a;
  a.m_x = x;
  a.m_y = y;
  a.m_angle = angle;
  a.m_flipH = flipH;
  a.m_flipV = flipV;
  a.m_scaleX = sx;
  a.m_scaleY = sy;
  return a;
}

TEST(QPivotPlace, FlipsScalesAndAngles) {
  const struct {
    PositionAspect aspect;
    CPoint in, out;
  } cases[] = {
      {Aspect(0, 0, 0), {7, 8}, {7, 8}},
      {Aspect(0, 0, 900), {10, 0}, {0, -10}},
      {Aspect(100, 100, -900), {110, 100}, {100, 110}},
      {Aspect(100, 100, 1800), {110, 105}, {90, 95}},
      {Aspect(100, 100, -1800), {110, 105}, {90, 95}},
      {Aspect(0, 0, 0, 1), {10, 5}, {-10, 5}},
      {Aspect(0, 10, 0, 0, 1), {3, 13}, {3, 7}},
      {Aspect(0, 0, 0, 0, 0, 2.0), {3, 0}, {6, 0}},
      {Aspect(0, 0, 0, 0, 0, 1.0, 2.0), {0, 3}, {0, 6}},
      // Scaled offsets are truncated toward zero.
      {Aspect(0, 0, 0, 0, 0, 0.5), {3, 0}, {1, 0}},
      {Aspect(0, 0, 0, 0, 0, 0.5), {-3, 0}, {-1, 0}},
      // Other angles turn by trigonometry and round half away from zero.
      {Aspect(0, 0, 450), {10, 0}, {7, -7}},
      {Aspect(50, 50, 2700), {60, 50}, {50, 60}},
      // Flip first, then turn.
      {Aspect(0, 0, 900, 1), {10, 0}, {0, 10}},
  };
  for (const auto& c : cases) {
    const QPivot pivot(c.aspect);
    EXPECT_EQ(pivot.PrevodBodu(c.in), c.out) << c.in.x << "," << c.in.y << " angle " << c.aspect.m_angle;
    EXPECT_EQ(QPivot(pivot).PrevodBodu(c.in.x, c.in.y), c.out);
  }
}

TEST(QPivotPlace, TurnsOfTheRecord) {
  PositionAspect a;
  a.SetOtacek(4);
  EXPECT_EQ(a.m_angle, -1800);
  a.SetOtacek(-1);
  EXPECT_EQ(a.m_angle, -450);
  EXPECT_EQ(a.GetOtacek(), 7);
  a.m_angle = 900;
  EXPECT_EQ(a.GetOtacek(), 2);
}

}  // namespace

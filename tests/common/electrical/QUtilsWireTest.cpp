#include <gtest/gtest.h>

#include <cstdlib>

#include "electrical/QUtilsWire.h"

namespace {

struct SmerCase {
  CPoint a, b;
  smerycary expected;
};

TEST(QUtilsWire, SmerClassifiesSegmentsByTheirLine) {
  const SmerCase cases[] = {
      {{10, 0}, {0, 0}, smer_horizontal},
      {{0, 0}, {10, 0}, smer_horizontal},
      {{0, 5}, {0, -7}, smer_vertical},
      {{3, 3}, {3, 3}, smer_none},
      {{10, 10}, {0, 0}, smer_diagonal_equal},
      {{-4, -4}, {0, 0}, smer_diagonal_equal},
      {{10, -10}, {0, 0}, smer_diagonal_opposite},
      {{-10, 10}, {0, 0}, smer_diagonal_opposite},
      // Sloped segments fall into the nearest class by sectors of 45 degrees.
      {{10, 4}, {0, 0}, smer_horizontal},
      {{10, 5}, {0, 0}, smer_diagonal_equal},
      {{-10, -5}, {0, 0}, smer_diagonal_equal},
      {{5, 10}, {0, 0}, smer_diagonal_equal},
      {{4, 10}, {0, 0}, smer_vertical},
      {{2, 10}, {0, 0}, smer_vertical},
      {{-2, 10}, {0, 0}, smer_vertical},
      {{-5, 10}, {0, 0}, smer_diagonal_opposite},
      {{-10, 4}, {0, 0}, smer_horizontal},
      {{-10, -4}, {0, 0}, smer_horizontal},
      {{10, -5}, {0, 0}, smer_diagonal_opposite},
      {{2, -10}, {0, 0}, smer_vertical},
  };
  for (const SmerCase& c : cases) {
    EXPECT_EQ(QUtilsWire::Smer(c.a, c.b), c.expected) << c.a.x << "," << c.a.y << " - " << c.b.x << "," << c.b.y;
    // The class belongs to the line, not to the direction.
    EXPECT_EQ(QUtilsWire::Smer(c.b, c.a), c.expected);
  }
}

TEST(QUtilsWire, KolmiceGivesThePerpendicularClass) {
  EXPECT_EQ(QUtilsWire::Kolmice(smer_horizontal), smer_vertical);
  EXPECT_EQ(QUtilsWire::Kolmice(smer_vertical), smer_horizontal);
  EXPECT_EQ(QUtilsWire::Kolmice(smer_diagonal_equal), smer_diagonal_opposite);
  EXPECT_EQ(QUtilsWire::Kolmice(smer_diagonal_opposite), smer_diagonal_equal);
  EXPECT_EQ(QUtilsWire::Kolmice(smer_none), smer_none);
  EXPECT_EQ(QUtilsWire::Kolmice(smer_undetermined), smer_undetermined);
}

TEST(QUtilsWire, PointOnAbscissaOnlyOnAxisParallelSegmentsBetweenTheEnds) {
  struct Case {
    CPoint a, p, b;
    int expected;
  };
  const Case cases[] = {
      {{0, 0}, {5, 0}, {10, 0}, 1},
      {{10, 0}, {5, 0}, {0, 0}, 1},
      {{0, 0}, {0, 0}, {10, 0}, 1},     // an end point
      {{0, 0}, {10, 0}, {10, 0}, 1},
      {{0, 0}, {11, 0}, {10, 0}, 0},    // beyond the end
      {{0, 0}, {-1, 0}, {10, 0}, 0},
      {{0, 0}, {5, 1}, {10, 0}, 0},     // off the line
      {{3, -5}, {3, 2}, {3, 8}, 1},
      {{3, -5}, {3, 9}, {3, 8}, 0},
      {{0, 0}, {5, 5}, {10, 10}, 0},    // sloped segments never hold a point
      {{0, 0}, {0, 0}, {10, 10}, 0},
      {{4, 4}, {4, 4}, {4, 4}, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QUtilsWire::PointOnAbscissa(c.a, c.p, c.b), c.expected)
        << c.p.x << "," << c.p.y << " on " << c.a.x << "," << c.a.y << " - " << c.b.x << "," << c.b.y;
}

TEST(QUtilsWire, CenterAndHandleMappingUseIntegerDivision) {
  EXPECT_EQ(QUtilsWire::GetCenterOfAbscissa({0, 0}, {5, -5}), CPoint(2, -2));
  EXPECT_EQ(QUtilsWire::GetCenterOfAbscissa({-3, 0}, {0, 3}), CPoint(-1, 1));
  EXPECT_EQ(QUtilsWire::WireHandle2LineHandle(0), 1);
  EXPECT_EQ(QUtilsWire::WireHandle2LineHandle(1), 1);
  EXPECT_EQ(QUtilsWire::WireHandle2LineHandle(2), 2);
  EXPECT_EQ(QUtilsWire::WireHandle2LineHandle(3), 2);
}

TEST(QUtilsWire, CalcPreviousPointProjectsOntoTheNearestDirectionThroughA) {
  struct Case {
    CPoint a, b, expected;
  };
  const CPoint a(100, 100);
  const Case cases[] = {
      {a, {150, 110}, {150, 100}},  // horizontal
      {a, {90, 160}, {100, 160}},   // vertical
      {a, {150, 160}, {155, 155}},  // dx = dy
      {a, {150, 40}, {155, 45}},    // dx = -dy, to the right
      {a, {40, 150}, {45, 155}},    // dx = -dy, to the left
      {a, {50, 40}, {45, 45}},      // dx = dy, up and to the left
  };
  for (const Case& c : cases) {
    CPoint out(-1, -1);
    EXPECT_EQ(QUtilsWire::CalcPreviousPoint(out, c.a, c.b), 1);
    EXPECT_EQ(out, c.expected) << "b = " << c.b.x << "," << c.b.y << " gave " << out.x << "," << out.y;
    const smerycary s = QUtilsWire::Smer(c.a, out);
    EXPECT_EQ(s, QUtilsWire::Smer(c.a, c.b));
  }
  CPoint out(7, 7);
  EXPECT_EQ(QUtilsWire::CalcPreviousPoint(out, a, a), 0);
  EXPECT_EQ(out, CPoint(7, 7));
}

TEST(QUtilsWire, CornerJoinsTheLineThroughBWithTheLineThroughC) {
  struct Case {
    CPoint a, b, c, expected;
  };
  // a-b keeps its class through b, b-c keeps its class through c; every difference even,
  // so each corner lies exactly on both lines.
  const Case cases[] = {
      {{0, 0}, {100, 0}, {110, 60}, {110, 0}},     // horizontal, then vertical
      {{0, 0}, {100, 0}, {150, 40}, {110, 0}},     // horizontal, then dx = dy
      {{0, 0}, {100, 0}, {150, -40}, {110, 0}},    // horizontal, then dx = -dy
      {{0, 0}, {0, 100}, {60, 110}, {0, 110}},     // vertical, then horizontal
      {{0, 0}, {0, 100}, {40, 150}, {0, 110}},     // vertical, then dx = dy
      {{0, 0}, {0, 100}, {40, 50}, {0, 90}},       // vertical, then dx = -dy
      {{0, 0}, {100, 100}, {200, 140}, {140, 140}},  // dx = dy, then horizontal
      {{0, 0}, {100, 100}, {140, 200}, {140, 140}},  // dx = dy, then vertical
      {{0, 0}, {100, 100}, {160, 60}, {110, 110}},   // dx = dy, then dx = -dy
      {{0, 0}, {100, -100}, {200, -140}, {140, -140}},  // dx = -dy, then horizontal
      {{0, 0}, {100, -100}, {140, -200}, {140, -140}},  // dx = -dy, then vertical
      {{0, 0}, {100, -100}, {160, -60}, {110, -110}},   // dx = -dy, then dx = dy
  };
  for (const Case& c : cases) {
    CPoint out(-1, -1);
    ASSERT_EQ(QUtilsWire::CalcPreviousPoint(out, c.a, c.b, c.c), 1) << c.c.x << "," << c.c.y;
    EXPECT_EQ(out, c.expected) << "c = " << c.c.x << "," << c.c.y << " gave " << out.x << "," << out.y;
    EXPECT_EQ(QUtilsWire::Smer(c.b, out), QUtilsWire::Smer(c.a, c.b));
    EXPECT_EQ(QUtilsWire::Smer(out, c.c), QUtilsWire::Smer(c.b, c.c));
  }
}

TEST(QUtilsWire, CornerNeedsTwoDifferentProperClasses) {
  CPoint out(7, 7);
  EXPECT_EQ(QUtilsWire::CalcPreviousPoint(out, {0, 0}, {100, 0}, {150, 0}), 0);    // both horizontal
  EXPECT_EQ(QUtilsWire::CalcPreviousPoint(out, {0, 0}, {50, 50}, {90, 90}), 0);    // both diagonal
  EXPECT_EQ(QUtilsWire::CalcPreviousPoint(out, {0, 0}, {0, 0}, {40, 90}), 0);      // a = b
  EXPECT_EQ(QUtilsWire::CalcPreviousPoint(out, {0, 0}, {100, 0}, {100, 0}), 0);    // b = c
  EXPECT_EQ(out, CPoint(7, 7));
}

TEST(QUtilsWire, OddDiagonalCornerMissesByAtMostOneUnit) {
  // dx = dy through b = (100, 100) meets dx = -dy through c = (161, 60): the exact
  // corner (120.5, 120.5) is not an integer point.
  CPoint out;
  ASSERT_EQ(QUtilsWire::CalcPreviousPoint(out, {0, 0}, {100, 100}, {161, 60}), 1);
  EXPECT_EQ(out.x + out.y, 161 + 60);  // on the line through c
  EXPECT_LE(std::abs((out.x - 100) - (out.y - 100)), 1);
}

}  // namespace

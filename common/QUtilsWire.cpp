/*
 * Provides the integer geometry for drawing wires along horizontal, vertical and diagonal
 * directions. Smer sorts the line between two points into one of these classes, and both
 * CalcPreviousPoint versions use that class to place a corner point. The functions keep no state
 * and pass results back by value or through the out parameter.
 */
#include "QUtilsWire.h"

#include <cmath>
#include <cstdlib>

#include "QUtilsMath.h"

// Exact directions are settled in integers first; other slopes go to the nearest class by angle.
// Swapping a and b gives the same class for exact directions, since opposite sectors share one.
// Differences (10, 3) have an angle of about 0.29 and count as horizontal; (10, 5), at about 0.46,
// count as diagonal_equal.
smerycary QUtilsWire::Smer(CPoint a, CPoint b) {
  const int dx = a.x - b.x;
  const int dy = a.y - b.y;
  if (dx == 0) return dy == 0 ? smer_none : smer_vertical;
  if (dy == 0) return smer_horizontal;
  if (dx == dy) return smer_diagonal_equal;
  if (dx == -dy) return smer_diagonal_opposite;

  // Sectors of a quarter of pi centred on the four classes; each includes its lower bound.
  const double t = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
  // Odd multiples of pi/8, halfway between neighbouring directions.
  constexpr double b1 = 0.392699, b2 = 1.178097, b3 = 1.963495, b4 = 2.748893;
  if (t >= -b1 && t < b1) return smer_horizontal;
  if (t >= b1 && t < b2) return smer_diagonal_equal;
  if (t >= b2 && t < b3) return smer_vertical;
  if (t >= b3 && t < b4) return smer_diagonal_opposite;
  if (t >= b4 || t < -b4) return smer_horizontal;
  if (t >= -b4 && t < -b3) return smer_diagonal_equal;
  if (t >= -b3 && t < -b2) return smer_vertical;
  if (t >= -b2 && t < -b1) return smer_diagonal_opposite;
  return smer_undetermined;
}

// Gives the perpendicular class; a value without a direction comes back unchanged.
smerycary QUtilsWire::Kolmice(smerycary s) {
  switch (s) {
    case smer_horizontal: return smer_vertical;
    case smer_vertical: return smer_horizontal;
    case smer_diagonal_equal: return smer_diagonal_opposite;
    case smer_diagonal_opposite: return smer_diagonal_equal;
    default: return s;
  }
}

// Tests whether p lies on a horizontal or vertical segment a-b, ends included. A slanted segment
// gives 0 even for its own ends.
int QUtilsWire::PointOnAbscissa(const CPoint& a, const CPoint& p, const CPoint& b) {
  // Equal signs mean that v lies strictly inside, whichever way the segment runs: 2, 5, 8 and 8,
  // 5, 2 both pass. The ends need the separate comparisons.
  const auto between = [](int from, int v, int to) {
    return QUtilsMath::sgn(to - v) == QUtilsMath::sgn(v - from) || v == from || v == to;
  };
  if (a.x == p.x && p.x == b.x && between(a.y, p.y, b.y)) return 1;
  if (a.y == p.y && p.y == b.y && between(a.x, p.x, b.x)) return 1;
  return 0;
}

// Integer division drops the half: the centre of (0, 0) and (5, 5) is (2, 2).
CPoint QUtilsWire::GetCenterOfAbscissa(const CPoint& a, const CPoint& b) {
  return CPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
}

// Handles pair up: 0 and 1 give 1, 2 and 3 give 2.
int QUtilsWire::WireHandle2LineHandle(int handle) { return handle / 2 + 1; }

// Projects b onto the line through a that has the class of a-b, so the piece from out to b is
// perpendicular to it. Returns 0 and leaves out untouched when the points coincide.
int QUtilsWire::CalcPreviousPoint(CPoint& out, const CPoint& a, const CPoint& b) {
  switch (Smer(b, a)) {
    case smer_horizontal:
      out = CPoint(b.x, a.y);
      return 1;
    case smer_vertical:
      out = CPoint(a.x, b.y);
      return 1;
    // With a at (0, 0) and b at (10, 6), e is -2 and out becomes (8, 8).
    case smer_diagonal_equal: {
      const int e = ((b.y - a.y) - (b.x - a.x)) / 2;
      out = CPoint(b.x + e, b.y - e);
      return 1;
    }
    case smer_diagonal_opposite: {
      const int h = (std::abs(b.y - a.y) - std::abs(b.x - a.x)) / 2;
      const int s = QUtilsMath::sgn(b.x - a.x);
      out = CPoint(b.x + s * h, b.y + s * h);
      return 1;
    }
    default:
      return 0;
  }
}

// Finds the corner where the line through b in the class of a-b meets the line through c in the
// class of b-c, so both pieces keep their directions. For (0, 0), (10, 0), (14, 6) the classes are
// horizontal and diagonal_equal, and out is (8, 0). Equal classes mean parallel lines: the result
// is 0 and out stays as it was.
int QUtilsWire::CalcPreviousPoint(CPoint& out, const CPoint& a, const CPoint& b, const CPoint& c) {
  const smerycary s1 = Smer(b, a);
  const smerycary s2 = Smer(c, b);
  switch (s1) {
    case smer_horizontal:
      switch (s2) {
        case smer_vertical: out = CPoint(c.x, b.y); return 1;
        case smer_diagonal_equal: out = CPoint(c.x - (c.y - b.y), b.y); return 1;
        case smer_diagonal_opposite: out = CPoint(c.x + (c.y - b.y), b.y); return 1;
        default: return 0;
      }
    case smer_vertical:
      switch (s2) {
        case smer_horizontal: out = CPoint(b.x, c.y); return 1;
        case smer_diagonal_equal: out = CPoint(b.x, c.y - (c.x - b.x)); return 1;
        case smer_diagonal_opposite: out = CPoint(b.x, c.y + (c.x - b.x)); return 1;
        default: return 0;
      }
    case smer_diagonal_equal:
      switch (s2) {
        case smer_horizontal: out = CPoint(b.x + (c.y - b.y), c.y); return 1;
        case smer_vertical: out = CPoint(c.x, b.y + (c.x - b.x)); return 1;
        // Along the first diagonal x - y is constant, and e moves c until it matches: b (10, 10)
        // and c (14, 4) give e = -5 and out (9, 9).
        case smer_diagonal_opposite: {
          const int e = ((b.x - b.y) - (c.x - c.y)) / 2;
          out = CPoint(c.x + e, c.y - e);
          return 1;
        }
        default: return 0;
      }
    case smer_diagonal_opposite:
      switch (s2) {
        case smer_horizontal: out = CPoint(b.x - (c.y - b.y), c.y); return 1;
        case smer_vertical: out = CPoint(c.x, b.y - (c.x - b.x)); return 1;
        // Here b is the point moved, along its own diagonal: b (10, -10) and c (14, -4) give e = 1
        // and out (9, -9).
        case smer_diagonal_equal: {
          const int e = ((c.y - b.y) - (c.x - b.x)) / 2;
          out = CPoint(b.x - e, b.y + e);
          return 1;
        }
        default: return 0;
      }
    default:
      return 0;
  }
}

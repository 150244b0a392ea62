/*
 * Maps symbol points to their placed position, using a copy of the placement values taken at
 * construction. PrevodBodu works on the offset from the pivot: scale, then flips, then rotation,
 * then the pivot is added back. The order matters, since a flip after the turn would give another
 * point.
 */
#include "foundation/QPivot.h"

#include <climits>
#include <cmath>

#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsMath.h"

namespace {

// Truncation toward zero, kept within int.
int Truncate(double v) {
  // NaN fails both comparisons below and would reach the cast, which is undefined for it.
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace

QPivot::QPivot(const PositionAspect& a)
    : m_x(a.m_x),
      m_y(a.m_y),
      m_angle(a.m_angle),
      m_flipV(a.m_flipV),
      m_flipH(a.m_flipH),
      m_scaleX(a.m_scaleX),
      m_scaleY(a.m_scaleY) {}

CPoint QPivot::PrevodBodu(int x, int y) const {
  if (m_angle == 0 && !m_flipH && !m_flipV && m_scaleX == 1.0 && m_scaleY == 1.0) return CPoint(x, y);
  // Widened to double before subtracting, so distant points do not overflow int. With scale 0.5 an
  // offset of 3 gives 1 and -3 gives -1.
  int dx = Truncate((static_cast<double>(x) - m_x) * m_scaleX);
  int dy = Truncate((static_cast<double>(y) - m_y) * m_scaleY);
  if (m_flipH) dx = -dx;
  if (m_flipV) dy = -dy;
  // Angles are in tenths of a degree. Quarter turns swap and negate integers, so they bring no
  // rounding: at 900 the offset (10, 0) becomes (0, -10).
  switch (m_angle) {
    case 0: return CPoint(m_x + dx, m_y + dy);
    case 900: return CPoint(m_x + dy, m_y - dx);
    case 1800:
    case -1800: return CPoint(m_x - dx, m_y - dy);
    case -900: return CPoint(m_x - dy, m_y + dx);
    default: break;
  }
  // Other angles, 2700 included, go through polar form: offset (3, 4) has radius 5, and the angle
  // is added to its direction.
  const double radius = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
  const double dir = std::atan2(static_cast<double>(dy), static_cast<double>(dx)) + QUtilsConvert::Angle2Radians(m_angle);
  return CPoint(m_x + static_cast<int>(QUtilsMath::Double2LongRound(radius * std::cos(dir))),
                m_y + static_cast<int>(QUtilsMath::Double2LongRound(radius * std::sin(dir))));
}

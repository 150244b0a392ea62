/*
 * Does the plain number and geometry work on whole-unit coordinates: rounding, angles, distances,
 * rotation, segments, circles, curves, hit tests and bounding rectangles. The functions keep no
 * state between calls; results come back as return values or through reference parameters.
 * Calculations run in floating point or 64 bits and mostly return to int through Round, which
 * saturates. Curves take a common path: FlattenedOutline turns a kind and its control points into
 * a polyline, and the hit tests and bounding functions then work on those points. The y axis grows
 * downward, so several angle functions negate atan2 to make counterclockwise positive.
 */
#include "foundation/QUtilsMath.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "PathGeom.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QLogger.h"
#include "foundation/QPoint.h"
#include "Region.h"

namespace {

constexpr double kPi = 3.141592653589793;

// Length of (x, y), rounded half away from zero (My_hypot); differences too
// large for an int are measured here without overflowing.
int Hypot(long long x, long long y) {
  // The narrowing casts are only valid inside the int range. Larger differences, such as those
  // between points at opposite ends of the coordinate range, take the double path, where Round
  // caps the result at INT_MAX.
  if (x >= INT_MIN && x <= INT_MAX && y >= INT_MIN && y <= INT_MAX)
    return My_hypot(static_cast<int>(x), static_cast<int>(y));
  return QUtilsMath::Round(std::hypot(static_cast<double>(x), static_cast<double>(y)));
}

bool Finite(double v) { return std::isfinite(v); }

void LogError(int line) {
  QLogger::Log(10, CString(), L"..\\common\\QUtilsMath", line, QLogger::GetProductVersion());
}

// One start point plus three points per segment: 4, 7, 10 and so on. A single point also passes,
// so a caller that needs a real segment has to check for at least 4 points itself.
bool IsPolyBezierCount(size_t n) { return n % 3 == 1; }

CPoint RoundPoint(const PointD& p) { return CPoint(QUtilsMath::Round(p.x), QUtilsMath::Round(p.y)); }

// The points of the flattened outline of a curve, as whole units. A closed
// figure (ellipse, chord, pie) ends with its first point again. Empty when the
// kind is unknown or the points do not fit it.
std::vector<CPoint> FlattenedOutline(int kind, const POINT* pts, int n) {
  std::vector<CPoint> out;
  if (!pts || n <= 0) return out;
  PolylineD line;
  bool closed = false;
  switch (kind) {
    case QUtilsMath::CURVE_POLYLINE:
      out.assign(pts, pts + n);
      return out;
    case QUtilsMath::CURVE_POLYBEZIER:
      if (!IsPolyBezierCount(static_cast<size_t>(n))) return out;
      line = FlattenPolyBezier(pts, static_cast<size_t>(n));
      break;
    case QUtilsMath::CURVE_ELLIPSE:
      // An ellipse is given by two opposite corners of its box; further points are ignored.
      if (n < 2) return out;
      line = FlattenEllipse(RectD(pts[0].x, pts[0].y, pts[1].x, pts[1].y));
      closed = true;
      break;
    case QUtilsMath::CURVE_ARC:
    case QUtilsMath::CURVE_CHORD:
    case QUtilsMath::CURVE_PIE: {
      // Arc, chord and pie need four points: two corners of the full ellipse's box, then the two
      // points that bound the curve.
      if (n < 4) return out;
      const RectD box(pts[0].x, pts[0].y, pts[1].x, pts[1].y);
      // A box without width or height has no ellipse to cut, so the outline stays empty and the
      // callers report no hit or no rectangle.
      if (box.left == box.right || box.top == box.bottom) return out;
      if (kind == QUtilsMath::CURVE_ARC) {
        line = FlattenArc(box, PointD(pts[2]), PointD(pts[3]));
      } else {
        line = kind == QUtilsMath::CURVE_CHORD ? FlattenChord(box, PointD(pts[2]), PointD(pts[3]))
                                               : FlattenPie(box, PointD(pts[2]), PointD(pts[3]));
        closed = true;
      }
      break;
    }
    default:
      return out;
  }
  out.reserve(line.size() + 1);
  for (const PointD& p : line) out.push_back(RoundPoint(p));
  // Repeating the first point lets a caller that walks neighbouring pairs see the closing side as
  // well.
  if (closed && !out.empty()) out.push_back(out.front());
  return out;
}

// How many points of the outline the tests use: all but the last for a
// polyline, all but the last two for the other kinds.
size_t TestedPoints(int kind, size_t m) {
  // The hit test reads outline[i + 1] for each tested i, so at least the last point must be left
  // out. The comparison before the subtraction keeps the unsigned value from wrapping on short
  // outlines: 1 point of a polyline gives 0, 5 points give 4.
  const size_t skip = kind == QUtilsMath::CURVE_POLYLINE ? 1 : 2;
  return m > skip ? m - skip : 0;
}

// The rectangle's right and bottom lie on the outermost points, not one unit past them, so a
// single point gives width 0. With no points, rect is left as it was.
bool BoundingRectOf(const std::vector<CPoint>& pts, size_t count, CRect& rect) {
  if (count == 0) return false;
  CRect r(pts[0].x, pts[0].y, pts[0].x, pts[0].y);
  for (size_t i = 1; i < count; ++i) {
    r.left = std::min(r.left, pts[i].x);
    r.top = std::min(r.top, pts[i].y);
    r.right = std::max(r.right, pts[i].x);
    r.bottom = std::max(r.bottom, pts[i].y);
  }
  rect = r;
  return true;
}

}  // namespace

// --- numbers and angles ---

int QUtilsMath::Round(double v) {
  // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. NaN becomes 0, and values beyond int
  // saturate, because casting them would be undefined. Much of this code relies on that when it
  // feeds in unchecked results.
  if (std::isnan(v)) return 0;
  if (v < 0) {
    const double t = -v + 0.5;
    if (t >= 2147483648.0) return INT_MIN;
    return -static_cast<int>(t);
  }
  const double t = v + 0.5;
  if (t >= 2147483647.0) return INT_MAX;
  return static_cast<int>(t);
}

long QUtilsMath::Double2LongRound(double v) {
  if (std::isnan(v)) return 0;
  const double t = std::trunc(v > 0 ? v + 0.5 : v - 0.5);
  if (t >= 9.2e18) return LONG_MAX;
  if (t <= -9.2e18) return LONG_MIN;
  return static_cast<long>(t);
}

// The division is done in double, so b == 0 gives an infinity or NaN instead of stopping the
// program.
double QUtilsMath::Divide(int a, int b) { return static_cast<double>(a) / static_cast<double>(b); }

int QUtilsMath::sgn(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// Zero counts as positive: 0 and 5 have the same sign, 0 and -1 do not.
bool QUtilsMath::Same_sign(int a, int b) { return a < 0 ? b < 0 : b >= 0; }

void QUtilsMath::NormalizeNumber(int& v, int n) {
  if (n <= 0) return;
  // The remainder takes the sign of v, so a negative one is lifted into 0..n-1: -3 with n = 8
  // becomes 5. A non-positive n leaves v unchanged, which also avoids division by zero.
  v %= n;
  if (v < 0) v += n;
}

void QUtilsMath::NormalizeAngle(int& a) {
  // Angles are tenths of a degree, brought into -1800..1799: 1900 becomes -1700 and 1800 becomes
  // -1800. The sum is taken in 64 bits because adding 1800 to a large int could overflow.
  long long v = (static_cast<long long>(a) + 1800) % 3600;
  if (v < 0) v += 3600;
  a = static_cast<int>(v - 1800);
}

void QUtilsMath::NormalizeTurns(int& t) { NormalizeNumber(t, 8); }

int QUtilsMath::RoundAngle(int a, int step) {
  if (step <= 0) return a;
  // Rounding the magnitude and restoring the sign treats both directions alike. With step 150, -80
  // gives (80 + 75) / 150 = 1 and so -150, while -74 gives 0. A step of zero or less returns the
  // angle unchanged.
  const long long m = std::llabs(static_cast<long long>(a));
  const long long r = step * ((m + step / 2) / step);
  return static_cast<int>(a < 0 ? -r : r);
}

bool QUtilsMath::IsBetween(int a, int b, int c, bool inclusive) {
  if (!inclusive) return (b < c) == (a < b);
  // b lies between a and c when the steps a to b and b to c have the same sign, whichever end is
  // larger. The differences are 64-bit so that distant values cannot overflow, and the last line
  // also accepts b on either end.
  const long long cb = static_cast<long long>(c) - b;
  const long long ba = static_cast<long long>(b) - a;
  const int s1 = cb < 0 ? -1 : (cb > 0 ? 1 : 0);
  const int s2 = ba < 0 ? -1 : (ba > 0 ? 1 : 0);
  return s1 == s2 || b == a || b == c;
}

CString QUtilsMath::GetAngle(CPoint p, CPoint q) {
  // Result in degrees as text. The negation makes upward angles positive: from (0, 0) to (0, -10)
  // gives "90.00". It also turns a level line to the right into -0.0, which would print as "-0.00"
  // without the next step.
  double deg = -std::atan2(static_cast<double>(q.y - p.y), static_cast<double>(q.x - p.x)) * 180.0 / kPi;
  if (deg == 0.0) deg = 0.0;  // no negative zero
  return FormatString(L"%.2f", deg);
}

int QUtilsMath::GetAngleTenths(CPoint p, CPoint q) {
  return Round(-std::atan2(static_cast<double>(q.y - p.y), static_cast<double>(q.x - p.x)) * 1800.0 / kPi);
}

double QUtilsMath::GetAngleRad(CPoint p, CPoint q) {
  // Unlike the other angle functions this one is not negated: a positive angle points toward
  // larger y, which is downward.
  const double a = std::atan2(static_cast<double>(q.y - p.y), static_cast<double>(q.x - p.x));
  return a == 0.0 ? 0.0 : a;
}

// Gives tenths of a degree as an int, whereas the overload taking two points gives degrees as
// text.
int QUtilsMath::GetAngle(CSize v) {
  return Round(-std::atan2(static_cast<double>(v.cy), static_cast<double>(v.cx)) * 1800.0 / kPi);
}

// --- points, sizes and rectangles ---

CPoint QUtilsMath::Smaller(CPoint p, CPoint q) {
  // Ordering is defined only for points on a common row or column. For a diagonal pair Smaller
  // returns the first point and Greater the second, so calling both with the same arguments still
  // yields both points.
  if (p.y == q.y) return p.x < q.x ? p : q;
  if (p.x == q.x) return p.y < q.y ? p : q;
  return p;
}

CPoint QUtilsMath::Greater(CPoint p, CPoint q) {
  if (p.y == q.y) return p.x > q.x ? p : q;
  if (p.x == q.x) return p.y > q.y ? p : q;
  return q;
}

bool QUtilsMath::IsRaising(CPoint p, CPoint q) {
  if (p.x == q.x) return p.y < q.y;
  if (p.y == q.y) return p.x < q.x;
  return false;
}

int QUtilsMath::PointsOnLine(CPoint p, CPoint q, CPoint r) {
  // Recognises horizontal and vertical lines only; (0, 0), (1, 1), (2, 2) gives 0.
  return ((p.x == q.x && q.x == r.x) || (p.y == q.y && q.y == r.y)) ? 1 : 0;
}

CPoint QUtilsMath::GetCenterPoint(CPoint p, CPoint q) { return CPoint((p.x + q.x) / 2, (p.y + q.y) / 2); }

// Mirrors p through c: p = (1, 1) and c = (4, 5) give (7, 9).
void QUtilsMath::Calc_Opposite_Point(CPoint p, CPoint c, CPoint& out) { out = CPoint(2 * c.x - p.x, 2 * c.y - p.y); }

// Sum of the horizontal and vertical distances, cheaper than the straight-line length and never
// smaller than it.
int QUtilsMath::EasyDistance2Points(CPoint p, CPoint q) { return std::abs(p.x - q.x) + std::abs(p.y - q.y); }

int QUtilsMath::Distance2Points(CPoint p, CPoint q) {
  return Hypot(std::llabs(static_cast<long long>(p.x) - q.x), std::llabs(static_cast<long long>(p.y) - q.y));
}

int QUtilsMath::GetLength(CPoint p, CPoint q) {
  const double dx = static_cast<double>(q.x) - p.x;
  const double dy = static_cast<double>(q.y) - p.y;
  return Round(std::sqrt(dx * dx + dy * dy));
}

CString QUtilsMath::GetLengthAsString(CPoint p, CPoint q) {
  const double dx = static_cast<double>(q.x) - p.x;
  const double dy = static_cast<double>(q.y) - p.y;
  return FormatString(L"%.2f", std::sqrt(dx * dx + dy * dy));
}

double QUtilsMath::Distance2Points_Q(const QPoint& p, const QPoint& q) {
  const double dx = q.x.ToDouble() - p.x.ToDouble();
  const double dy = q.y.ToDouble() - p.y.ToDouble();
  return std::sqrt(dx * dx + dy * dy);
}

// All four edges belong to the rectangle, unlike CRect::PtInRect, which leaves out the right and
// bottom edges. The rectangle has to be normalized.
bool QUtilsMath::MyPtInRect(const CRect& rect, CPoint p) {
  return rect.left <= p.x && p.x <= rect.right && rect.top <= p.y && p.y <= rect.bottom;
}

void QUtilsMath::SwapWidthHeight(CSize& s) { std::swap(s.cx, s.cy); }

void QUtilsMath::MultiplyRect(CRect& r, int k) {
  r.left *= k;
  r.top *= k;
  r.right *= k;
  r.bottom *= k;
}

void QUtilsMath::SetRectToPoint(CPoint p, CSize size, CRect& rect) {
  // Both halves are truncated, so an odd size loses one unit: width 5 gives 2 on each side and a
  // rectangle 4 wide.
  rect.left = p.x - size.cx / 2;
  rect.right = p.x + size.cx / 2;
  rect.top = p.y - size.cy / 2;
  rect.bottom = p.y + size.cy / 2;
}

void QUtilsMath::Make_Rect_Symmetrical(CRect& r) {
  // Centre and half size are both truncated, so the new width and height are even: 0..5 gives
  // centre 2, half 2 and thus 0..4. They must be computed before the edges are overwritten.
  const int cx = (r.left + r.right) / 2, hx = (r.right - r.left) / 2;
  const int cy = (r.top + r.bottom) / 2, hy = (r.bottom - r.top) / 2;
  r.left = cx - hx;
  r.right = cx + hx;
  r.top = cy - hy;
  r.bottom = cy + hy;
}

CSize QUtilsMath::Position_To_Size(const CRect& r) {
  // The largest distance of an edge from the origin on each axis: left -7 and right 5 give 7.
  return CSize(std::max(std::abs(r.left), std::abs(r.right)), std::max(std::abs(r.top), std::abs(r.bottom)));
}

void QUtilsMath::Reverse_Direction(cardinal_directions& dir) {
  switch (dir) {
    case NORTH: dir = SOUTH; break;
    case SOUTH: dir = NORTH; break;
    case EAST: dir = WEST; break;
    case WEST: dir = EAST; break;
    default: break;
  }
}

// The direction names the edge whose middle is p: for NORTH p is on the top edge and the rectangle
// extends downward, for EAST p is on the right edge and it extends to the left. The far side edge
// is computed from the near one, so odd sizes keep their full width. Another direction leaves the
// rectangle unchanged.
void QUtilsMath::SetRectToPointAndDirection(cardinal_directions dir, CRect* rect, CPoint p, CSize size) {
  if (!rect) return;
  switch (dir) {
    case NORTH:
    case SOUTH:
      if (dir == NORTH) {
        rect->top = p.y;
        rect->bottom = p.y + size.cy;
      } else {
        rect->bottom = p.y;
        rect->top = p.y - size.cy;
      }
      rect->left = p.x - size.cx / 2;
      rect->right = rect->left + size.cx;
      break;
    case EAST:
    case WEST:
      if (dir == EAST) {
        rect->right = p.x;
        rect->left = p.x - size.cx;
      } else {
        rect->left = p.x;
        rect->right = p.x + size.cx;
      }
      rect->top = p.y - size.cy / 2;
      rect->bottom = rect->top + size.cy;
      break;
    default:
      break;
  }
}

// --- transforms, rotation and segments ---

void QUtilsMath::Transform(const XFORM& xf, CPoint& p) {
  const float x = static_cast<float>(p.x);
  const float y = static_cast<float>(p.y);
  const float nx = x * xf.eM11 + y * xf.eM21 + xf.eDx;
  const float ny = x * xf.eM12 + y * xf.eM22 + xf.eDy;
  p = CPoint(Round(nx), Round(ny));
}

void QUtilsMath::InvertXForm(XFORM& xf) {
  const float d = xf.eM11 * xf.eM22 - xf.eM21 * xf.eM12;
  // A zero determinant means the transform cannot be undone; xf then stays as it is, with no sign
  // to the caller.
  if (d == 0.0f) return;
  XFORM inv;
  inv.eM11 = xf.eM22 / d;
  inv.eM12 = -xf.eM12 / d;
  inv.eM21 = -xf.eM21 / d;
  inv.eM22 = xf.eM11 / d;
  // The new offset uses the inverted matrix entries, so those come first, and xf is still read
  // here, hence the separate inv. Scale 2 with shift 10 gives scale 0.5 and shift -5: 3 goes to 16
  // and back to 3.
  inv.eDx = -(xf.eDx * inv.eM11 + xf.eDy * inv.eM21);
  inv.eDy = -(xf.eDx * inv.eM12 + xf.eDy * inv.eM22);
  xf = inv;
}

CPoint QUtilsMath::RotatePoint(CPoint c, int degrees, CPoint p) {
  // The minus sign makes positive degrees turn counterclockwise on screen: (10, 0) around (0, 0)
  // by 90 gives (0, -10).
  return RotatePointRad(c, degrees * (-kPi / 180.0), p);
}

// The turned offsets are rounded half away from zero, so a quarter turn of a point
// keeps its distance from the centre exactly on either side.
CPoint QUtilsMath::RotatePointRad(CPoint c, double rad, CPoint p) {
  const double dx = static_cast<double>(p.x) - c.x;
  const double dy = static_cast<double>(p.y) - c.y;
  const double theta = std::atan2(dy, dx) + rad;
  const double rho = std::sqrt(dx * dx + dy * dy);
  return CPoint(c.x + Round(rho * std::cos(theta)), c.y + Round(rho * std::sin(theta)));
}

// Values of t outside 0..1 are not clamped and give points beyond the segment's ends.
CPoint QUtilsMath::Point_Between_Points(CPoint p, CPoint q, float t) {
  const float x = static_cast<float>(p.x) + t * static_cast<float>(q.x - p.x);
  const float y = static_cast<float>(p.y) + t * static_cast<float>(q.y - p.y);
  return CPoint(Round(x), Round(y));
}

void QUtilsMath::Follow_Line_Segment_One(CPoint p, CPoint q, int len, CPoint& out) {
  int d = GetLength(p, q);
  // Equal points would make the divisor zero. With 1 instead, the zero differences simply give p
  // back. Otherwise p = (0, 0), q = (30, 40), len = 10 gives d = 50 and the point (6, 8).
  if (d == 0) d = 1;
  out = CPoint(p.x + MulDiv(q.x - p.x, len, d), p.y + MulDiv(q.y - p.y, len, d));
}

void QUtilsMath::Extend_Line_Segment_One(CPoint p, CPoint q, int len, CPoint& out) {
  int d = GetLength(p, q);
  if (d == 0) d = 1;
  // Measured from p, but running len past q: (0, 0) to (30, 40) with len 10 scales by 60 / 50 and
  // gives (36, 48).
  out = CPoint(p.x + MulDiv(q.x - p.x, len + d, d), p.y + MulDiv(q.y - p.y, len + d, d));
}

void QUtilsMath::Extend_Line_Segment_Both(CPoint p, CPoint q, int len, CPoint& outP, CPoint& outQ) {
  // The points are passed by value, so a caller may use the same variables for input and output.
  Extend_Line_Segment_One(p, q, len, outQ);
  Extend_Line_Segment_One(q, p, len, outP);
}

bool QUtilsMath::Nearest_Point_On_Line(CPoint pt, CPoint a, CPoint b, int& dist, CPoint& foot) {
  const float dx = static_cast<float>(b.x - a.x);
  const float dy = static_cast<float>(b.y - a.y);
  const float len2 = dx * dx + dy * dy;
  // A segment without length has no direction to project on; dist and foot are then left unset.
  if (len2 == 0.0f) return false;
  float u = (static_cast<float>(pt.x - a.x) * dx + static_cast<float>(pt.y - a.y) * dy) / len2;
  // Clamping keeps the foot on the segment. For (0, 0) to (10, 0) and the point (14, 3), u is 1.4
  // and becomes 1, so the foot is (10, 0) and the distance 5.
  u = std::clamp(u, 0.0f, 1.0f);
  foot = CPoint(Round(static_cast<float>(a.x) + u * dx), Round(static_cast<float>(a.y) + u * dy));
  dist = Hypot(static_cast<long long>(pt.x) - foot.x, static_cast<long long>(pt.y) - foot.y);
  return true;
}

bool QUtilsMath::Nearest_Point_On_PolyLine(CPoint pt, const std::vector<QPoint>& pts, CPoint& out) {
  if (pts.size() < 2) return false;
  // Segments at a distance of 100000 or more are not considered. Segments without length are
  // skipped, the earlier one wins a tie, and out is only written when something was found.
  int best = 100000;
  bool found = false;
  for (size_t i = 1; i < pts.size(); ++i) {
    int dist = 0;
    CPoint foot;
    if (Nearest_Point_On_Line(pt, pts[i - 1].ToCPoint(), pts[i].ToCPoint(), dist, foot) && dist < best) {
      best = dist;
      out = foot;
      found = true;
    }
  }
  return found;
}

bool QUtilsMath::IntersectTwoLines_2(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  auto f = [](long long v) { return static_cast<float>(v); };
  const float x21 = f(static_cast<long long>(x2) - x1), y21 = f(static_cast<long long>(y2) - y1);
  const float x43 = f(static_cast<long long>(x4) - x3), y43 = f(static_cast<long long>(y4) - y3);
  const float x13 = f(static_cast<long long>(x1) - x3), y31 = f(static_cast<long long>(y3) - y1);
  const float x31 = f(static_cast<long long>(x3) - x1), y13 = f(static_cast<long long>(y1) - y3);
  // Parallel segments give d = 0, so u becomes infinite or NaN and the final test fails;
  // overlapping segments on one line therefore count as not intersecting. u is the position along
  // the first segment, v along the second, and both must be within 0..1.
  const float d = x43 * y21 - y43 * x21;
  const float u = (y43 * x13 + x43 * y31) / d;
  const float v = (y21 * x31 + x21 * y13) / -d;
  return std::isfinite(u) && u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f;
}

// The orientation products are taken in 64 bits, so large coordinates cannot
// overflow them.
bool QUtilsMath::IntersectTwoLines(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  // The sign tells on which side of the line a-b the point p lies: for (0, 0) to (10, 0), (5, 3)
  // gives -30 and (5, -3) gives 30.
  auto side = [](long long ax, long long ay, long long bx, long long by, long long px, long long py) {
    return ay * bx - ax * by + (by - ay) * px + py * (ax - bx);
  };
  // A zero product means the point is on the line and never counts as the same side, so segments
  // that merely touch are reported as intersecting.
  auto sameSide = [](long long s, long long t) { return s != 0 && t != 0 && ((s < 0) == (t < 0)); };
  if (sameSide(side(x1, y1, x2, y2, x3, y3), side(x1, y1, x2, y2, x4, y4))) return false;
  if (sameSide(side(x3, y3, x4, y4, x1, y1), side(x3, y3, x4, y4, x2, y2))) return false;
  return true;
}

bool QUtilsMath::IntersectsLineRect(CPoint p, CPoint q, const CRect& r) {
  // Tests the four edges only; a segment entirely inside the rectangle meets none of them and
  // gives false.
  return IntersectTwoLines_2(p.x, p.y, q.x, q.y, r.left, r.top, r.left, r.bottom) ||
         IntersectTwoLines_2(p.x, p.y, q.x, q.y, r.left, r.bottom, r.right, r.bottom) ||
         IntersectTwoLines_2(p.x, p.y, q.x, q.y, r.right, r.bottom, r.right, r.top) ||
         IntersectTwoLines_2(p.x, p.y, q.x, q.y, r.left, r.top, r.right, r.top);
}

bool QUtilsMath::IsAbscissaInabscissa(CPoint p1, CPoint p2, CPoint q1, CPoint q2) {
  auto between = [](int lo, int v, int hi) { return (lo < v) == (v < hi); };
  // All four points must share one column or one row; then both q points have to lie between the p
  // points, whichever p is larger.
  if (p1.x == p2.x && p2.x == q1.x && q1.x == q2.x)
    return between(p1.y, q1.y, p2.y) && between(p1.y, q2.y, p2.y);
  if (p1.y == p2.y && p2.y == q1.y && q1.y == q2.y)
    return between(p1.x, q1.x, p2.x) && between(p1.x, q2.x, p2.x);
  return false;
}

QUtilsMath::Point_Position QUtilsMath::Is_Point_Left_Or_Right(int x1, int y1, int x2, int y2, int x3, int y3) {
  double g = std::atan2(static_cast<double>(y2) - y1, static_cast<double>(x2) - x1) -
             std::atan2(static_cast<double>(y3) - y1, static_cast<double>(x3) - x1);
  // The difference of two angles can exceed half a turn: 170 and -170 degrees differ by 340, which
  // has to read as -20. Without the wrap the side would come out reversed. ON_LINE needs exactly
  // equal directions, without tolerance.
  if (g > 3.141592653589793) g -= 6.283185307179586;
  if (g < -3.141592653589793) g += 6.283185307179586;
  if (g == 0.0) return ON_LINE;
  return g > 0.0 ? SIDE_1 : SIDE_2;
}

QUtilsMath::cardinal_directions QUtilsMath::Get_Lenient_Direction(CPoint p, CPoint q) {
  const double t = std::atan2(static_cast<double>(q.y) - p.y, static_cast<double>(q.x) - p.x);
  // Four quarter circles centred on the axes. The limits are slightly larger than the exact
  // diagonals, so (10, 10) and (10, -10) both count as EAST, (-10, 10) as SOUTH and (-10, -10) as
  // NORTH. Equal points give angle 0 and so EAST.
  if (t > -0.785398175 && t <= 0.785398175) return EAST;
  if (t > 0.785398175 && t <= 2.356194525) return SOUTH;
  if (t >= -2.356194525 && t < -0.785398175) return NORTH;
  if (t > 2.356194525 || t <= -2.356194525) return WEST;
  return UNDETERMINED;
}

// --- curves, circles and arcs ---

CPoint QUtilsMath::Point_On_Bezier(CPoint p0, CPoint p1, CPoint p2, CPoint p3, float t) {
  // Repeated interpolation between neighbouring points (de Casteljau). Each intermediate point is
  // rounded to whole units, so the result can differ slightly from the exact curve.
  const CPoint a = Point_Between_Points(p0, p1, t);
  const CPoint b = Point_Between_Points(p1, p2, t);
  const CPoint c = Point_Between_Points(p2, p3, t);
  const CPoint d = Point_Between_Points(a, b, t);
  const CPoint e = Point_Between_Points(b, c, t);
  return Point_Between_Points(d, e, t);
}

CPoint QUtilsMath::Point_On_Bezier(const std::vector<QPoint>& pts, float t) {
  const int n = static_cast<int>(pts.size());
  if (n % 3 != 1) {
    LogError(__LINE__);
    return CPoint(0, 0);
  }
  // Each of the k segments gets an equal share of t, regardless of its length, and neighbours
  // share an end point. With 7 points and t = 0.75, k is 2 and the second segment, points 3 to 6,
  // is evaluated at 0.5. A t above 1 or a single point finds no segment and ends in the log entry
  // below.
  const int k = n / 3;
  for (int i = 1; i <= k; ++i) {
    const float hi = static_cast<float>(i) / static_cast<float>(k);
    if (t <= hi) {
      const float lo = static_cast<float>(i - 1) / static_cast<float>(k);
      const float local = (t - lo) / (hi - lo);
      return Point_On_Bezier(pts[3 * i - 3].ToCPoint(), pts[3 * i - 2].ToCPoint(), pts[3 * i - 1].ToCPoint(),
                             pts[3 * i].ToCPoint(), local);
    }
  }
  LogError(__LINE__);
  return CPoint(0, 0);
}

// A curve whose points make no Bezier segment gives (0, 0) at every sample: it
// is logged once instead of at each of them.
CPoint QUtilsMath::Nearest_Point_On_Bezier(const std::vector<QPoint>& pts, CPoint pt) {
  if (pts.size() < 4 || !IsPolyBezierCount(pts.size())) {
    LogError(__LINE__);
    return CPoint(0, 0);
  }
  CPoint best;
  int bestDist = INT_MAX;
  // Picks the nearest of 101 samples, not the exact nearest point. The samples are spread over the
  // whole curve, so each segment gets fewer as their number grows. The earlier sample wins a tie.
  for (int i = 0; i <= 100; ++i) {
    const CPoint s = Point_On_Bezier(pts, static_cast<float>(i) / 100.0f);
    const int d = Hypot(static_cast<long long>(s.x) - pt.x, static_cast<long long>(s.y) - pt.y);
    if (i == 0 || d < bestDist) {
      best = s;
      bestDist = d;
    }
  }
  return best;
}

bool QUtilsMath::Circle_From_3_Points(int x1, int y1, int x2, int y2, int x3, int y3, double& cx, double& cy,
                                      double& r) {
  const double ax = x1, ay = y1, bx = x2, by = y2, qx = x3, qy = y3;
  // Zero when the points lie on one line or coincide; the divisions then give infinities or NaN,
  // which the final check turns into false. The outputs are written even so. (0, 0), (10, 0), (0,
  // 10) give d = 200 and the centre (5, 5).
  const double d = 2.0 * (ax * (by - qy) + bx * (qy - ay) + qx * (ay - by));
  const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, q2 = qx * qx + qy * qy;
  cx = (a2 * (by - qy) + b2 * (qy - ay) + q2 * (ay - by)) / d;
  cy = (a2 * (qx - bx) + b2 * (ax - qx) + q2 * (bx - ax)) / d;
  r = std::sqrt((ax - cx) * (ax - cx) + (ay - cy) * (ay - cy));
  return Finite(cx) && Finite(cy) && Finite(r);
}

bool QUtilsMath::Arc_From_3_Points(int x1, int y1, int x2, int y2, int x3, int y3, double& cx, double& cy,
                                   double& r, double& a1, double& a2) {
  if (!Circle_From_3_Points(x1, y1, x2, y2, x3, y3, cx, cy, r)) return false;
  // The angles point from the end points toward the centre, half a turn from the direction centre
  // to point. The second point only helps to fix the circle.
  a1 = std::atan2(cy - y1, cx - x1);
  a2 = std::atan2(cy - y3, cx - x3);
  return true;
}

bool QUtilsMath::CRect_And_Points_For_Arc(const QPoint& p1, const QPoint& p2, const QPoint& p3, CRect& rect,
                                          CPoint& start, CPoint& end) {
  const CPoint a = p1.ToCPoint(), b = p2.ToCPoint(), c = p3.ToCPoint();
  double cx = 0, cy = 0, r = 0;
  if (!Circle_From_3_Points(a.x, a.y, b.x, b.y, c.x, c.y, cx, cy, r)) return false;
  start = a;
  end = c;
  // Three points nearly on one line give a circle whose square lies beyond int; it is
  // refused by the width limit below anyway.
  if (r >= 32767) return false;
  rect = CRect(Round(cx - r), Round(cy - r), Round(cx + r), Round(cy + r));
  if (rect.Width() <= 2 || rect.Height() <= 2 || rect.Width() >= 32767) return false;
  // Orders the ends so that the arc from start to end through the middle point runs
  // counterclockwise on screen; points given clockwise are swapped. The outputs may already be
  // written when the result is false.
  switch (Is_Point_Left_Or_Right(a.x, a.y, b.x, b.y, c.x, c.y)) {
    case ON_LINE: return false;
    case SIDE_2: std::swap(start, end); break;
    default: break;
  }
  return true;
}

// A point at the centre has no nearest point; the circle's point toward larger
// x is taken then.
int QUtilsMath::Nearest_Point_On_Circle(const CPoint& pt, CPoint c, double r, CPoint& out) {
  const long long dx = static_cast<long long>(pt.x) - c.x;
  const long long dy = static_cast<long long>(pt.y) - c.y;
  const int d = Hypot(dx, dy);
  if (d == 0)
    out = CPoint(c.x + Round(r), c.y);
  else
    out = CPoint(c.x + Round(dx * r / d), c.y + Round(dy * r / d));
  return Hypot(static_cast<long long>(pt.x) - out.x, static_cast<long long>(pt.y) - out.y);
}

int QUtilsMath::Nearest_Point_On_Circle(const CPoint& pt, CPoint c, double r, int snap, CPoint& out) {
  CPoint n;
  const int plain = Nearest_Point_On_Circle(pt, c, r, n);
  int smallest = snap;
  bool taken = false;
  // Candidates lie every 15 degrees, from -180 to 165. Their distance is measured from the nearest
  // point on the circle, not from pt, and must be below snap. The return value differs
  // accordingly: the distance to the candidate when one is taken, otherwise the distance from pt
  // to the circle.
  for (int i = -12; i <= 11; ++i) {
    const CPoint cand(c.x + Round(r * std::cos(i * kPi / 12.0)), c.y + Round(r * std::sin(i * kPi / 12.0)));
    const int d = Hypot(static_cast<long long>(cand.x) - n.x, static_cast<long long>(cand.y) - n.y);
    if (d < smallest) {
      smallest = d;
      out = cand;
      taken = true;
    }
  }
  if (taken) return smallest;
  out = n;
  return plain;
}

bool QUtilsMath::Is_Point_In_Opposite_Half_Circle(CPoint p, CPoint c, CPoint q, CPoint& opposite) {
  // The mirrored point is handed out whatever the answer; a q equally far from both points gives
  // false.
  Calc_Opposite_Point(p, c, opposite);
  return Hypot(static_cast<long long>(q.x) - opposite.x, static_cast<long long>(q.y) - opposite.y) <
         Hypot(static_cast<long long>(q.x) - p.x, static_cast<long long>(q.y) - p.y);
}

// --- hit tests, region tests and bounding rectangles ---

int QUtilsMath::HitLine(const CPoint& a, const CPoint& pt, const CPoint& b, int width, int tolerance) {
  const int t = width + tolerance;
  POINT band[4];
  // The band is widened vertically for flat lines and horizontally for steep ones, so it never
  // collapses along the line. Width 1 and tolerance 3 reach 4 units to each side of a level line;
  // on a slanted line the reach is measured along the axis, so the perpendicular distance is
  // smaller.
  if (std::abs(a.x - b.x) > std::abs(a.y - b.y)) {
    band[0] = {b.x, b.y + t};
    band[1] = {a.x, a.y + t};
    band[2] = {a.x, a.y - t};
    band[3] = {b.x, b.y - t};
  } else {
    band[0] = {b.x - t, b.y};
    band[1] = {a.x - t, a.y};
    band[2] = {a.x + t, a.y};
    band[3] = {b.x + t, b.y};
  }
  CRgn rgn;
  if (!rgn.CreatePolygonRgn(band, 4, ALTERNATE)) return 0;
  return rgn.PtInRegion(pt) ? 1 : 0;
}

bool QUtilsMath::HitLine(CPoint a, CRect rect, CPoint b) {
  // Compares the rectangle with the segment's bounding box, not the segment itself, so a slanted
  // line can count as hit when only its box overlaps. The extra unit gives level and upright lines
  // a box with an area, since IntersectRect finds nothing in an empty one.
  const CRect box(std::min(a.x, b.x) - 1, std::min(a.y, b.y) - 1, std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1);
  CRect common;
  return common.IntersectRect(rect, box);
}

int QUtilsMath::HitCurve(int kind, const POINT* pts, int n, CPoint pt, int width, int tolerance) {
  const std::vector<CPoint> outline = FlattenedOutline(kind, pts, n);
  const size_t tested = TestedPoints(kind, outline.size());
  for (size_t i = 0; i < tested; ++i)
    if (HitLine(outline[i], pt, outline[i + 1], width, tolerance)) return 1;
  return 0;
}

int QUtilsMath::HitCurve(int kind, const POINT* pts, int n, CRect rect) {
  const std::vector<CPoint> outline = FlattenedOutline(kind, pts, n);
  const size_t tested = TestedPoints(kind, outline.size());
  // Only outline points inside the rectangle count, with its right and bottom edges excluded.
  for (size_t i = 0; i < tested; ++i)
    if (rect.PtInRect(outline[i])) return 1;
  return 0;
}

int QUtilsMath::HitRect(const CRect& r, const CPoint& pt, int tolerance) {
  const CPoint lt(r.left, r.top), lb(r.left, r.bottom), rb(r.right, r.bottom), rt(r.right, r.top);
  // Tests the border alone; a point well inside the rectangle is no hit.
  return (HitLine(lt, pt, lb, 0, tolerance) || HitLine(lb, pt, rb, 0, tolerance) ||
          HitLine(rb, pt, rt, 0, tolerance) || HitLine(lt, pt, rt, 0, tolerance))
             ? 1
             : 0;
}

bool QUtilsMath::Intersects_Polygon_Rect(const CPoint* pts, int n, const CRect& rect) {
  if (!pts || n <= 0) return false;
  const std::vector<POINT> poly(pts, pts + n);
  CRgn rgn;
  if (!rgn.CreatePolygonRgn(poly.data(), n, ALTERNATE)) return false;
  return rgn.RectInRegion(&rect) != FALSE;
}

bool QUtilsMath::Intersects_Rect_Rect(CRect a, CRect b, int angle, CPoint centre) {
  a.NormalizeRect();
  b.NormalizeRect();
  // The extra unit gives a rectangle without width or height an area and lets neighbours that just
  // touch overlap. Both are normalized first, because the tests expect left <= right and top <=
  // bottom.
  b.InflateRect(1, 1);
  if (angle == 0) {
    CRect common;
    return common.IntersectRect(a, b);
  }
  // The angle is in tenths of a degree and is cut to whole degrees: 155 turns by 15. Only b is
  // turned; a stays parallel to the axes.
  const int degrees = angle / 10;
  const CPoint quad[4] = {RotatePoint(centre, degrees, CPoint(b.left, b.top)),
                          RotatePoint(centre, degrees, CPoint(b.left, b.bottom)),
                          RotatePoint(centre, degrees, CPoint(b.right, b.bottom)),
                          RotatePoint(centre, degrees, CPoint(b.right, b.top))};
  return Intersects_Polygon_Rect(quad, 4, a);
}

int QUtilsMath::Is_Rect_Within_Rect(CRect outer, int tolerance, CRect inner) {
  // A positive tolerance shrinks the outer rectangle by half of it on each side, so the inner one
  // needs that margin. PtInRect excludes the right and bottom edges, so with tolerance 0 two equal
  // rectangles give 0.
  outer.DeflateRect(tolerance / 2, tolerance / 2);
  return outer.PtInRect(inner.TopLeft()) && outer.PtInRect(inner.BottomRight()) ? 1 : 0;
}

int QUtilsMath::Curve_To_Rect(int kind, const POINT* pts, int n, CRect& rect, int /*width*/) {
  // Encloses the complete outline, including the last points. The width is ignored, so a thick
  // line reaches beyond the rectangle.
  const std::vector<CPoint> outline = FlattenedOutline(kind, pts, n);
  return BoundingRectOf(outline, outline.size(), rect) ? 1 : 0;
}

int QUtilsMath::GetBoundingRect(int kind, const POINT* pts, int n, CRect& rect, int /*width*/) {
  const std::vector<CPoint> outline = FlattenedOutline(kind, pts, n);
  // An arc uses its whole outline, the other kinds only the points the hit tests start from, so
  // the result can differ from that of Curve_To_Rect.
  const size_t kept = kind == CURVE_ARC ? outline.size() : TestedPoints(kind, outline.size());
  return BoundingRectOf(outline, kept, rect) ? 1 : 0;
}

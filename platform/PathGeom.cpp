/*
 * Turns curves into point lists by deriving a step count from the tolerance and sampling the curve
 * at equal parameter steps. Bézier chains go through FlattenCubic segment by segment; arcs,
 * chords, pies, ellipses and rounded corners end in FlattenEllipticArc, once boxes and rays have
 * become centres, radii and parametric angles. Ellipse, chord and round-rectangle outlines then
 * drop a repeated closing point. PointInPolygon and BoundsOf work on finished point lists, and no
 * state is kept between calls.
 */
#include "PathGeom.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Upper bounds on the points one curve piece may produce, so that a huge radius or a
// tiny tolerance cannot exhaust memory.
constexpr int kMaxBezierSteps = 1000;
constexpr int kMaxArcSteps = 16384;

// A zero tolerance would make the step counts divide by zero, and a negative one would leave the
// domain of sqrt and acos.
double SaneTolerance(double tolerance) {
  return (std::isfinite(tolerance) && tolerance > 0.0) ? tolerance : kFlattenTolerance;
}

void AppendDistinct(PolylineD& out, const PointD& p) {
  if (out.empty() || out.back() != p) out.push_back(p);
}

void FlattenCubic(const PointD& p0, const PointD& p1, const PointD& p2, const PointD& p3, double tol,
                  PolylineD& out) {
  // The chord polyline of n equal parameter steps deviates from the curve by at most
  // |B''|max / (8 n²), and |B''| is at most 6 × the larger second difference.
  const double ax = p0.x - 2 * p1.x + p2.x, ay = p0.y - 2 * p1.y + p2.y;
  const double bx = p1.x - 2 * p2.x + p3.x, by = p1.y - 2 * p2.y + p3.y;
  const double m = 6.0 * std::max(std::hypot(ax, ay), std::hypot(bx, by));
  int n = 1;
  if (std::isfinite(m) && m > 0.0) {
    // With a largest second difference of 100 and a tolerance of 0.25, m is 600 and the root of
    // 300 gives 18 steps. The cap is tested on the double because converting a value too large for
    // int is undefined.
    const double steps = std::ceil(std::sqrt(m / (8.0 * tol)));
    n = steps >= kMaxBezierSteps ? kMaxBezierSteps : std::max(1, static_cast<int>(steps));
  }
  // Starts at 1 because p0 is already in out, as the chain's start or the previous segment's end.
  for (int i = 1; i < n; ++i) {
    const double t = static_cast<double>(i) / n, u = 1.0 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    out.emplace_back(a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y);
  }
  out.push_back(p3);  // exactly the given end point
}

struct Ellipse {
  double cx, cy, rx, ry;
};

Ellipse EllipseOf(const RectD& box) {
  return {(box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0, std::fabs(box.right - box.left) / 2.0,
          std::fabs(box.bottom - box.top) / 2.0};
}

// The sweep from the angle of start to the angle of end, never zero: equal angles
// give a whole turn.
double SweepBetween(double phiStart, double phiEnd, bool counterClockwise) {
  double d = counterClockwise ? phiStart - phiEnd : phiEnd - phiStart;
  d = std::fmod(d, kTwoPi);
  // fmod keeps the sign of its first operand, so a negative rest is lifted by a turn. From 0 to
  // π/2 counterclockwise, d goes from -π/2 to 3π/2 and is returned as -3π/2.
  if (d < 0) d += kTwoPi;
  if (d <= 1e-12) d = kTwoPi;
  return counterClockwise ? -d : d;
}

}  // namespace

PolylineD FlattenPolyBezier(const PointD* pts, std::size_t n, double tolerance) {
  PolylineD out;
  if (!pts || n == 0) return out;
  const double tol = SaneTolerance(tolerance);
  out.push_back(pts[0]);
  // Testing i + 3 avoids unsigned underflow for short input: 1 to 3 points give just the start
  // point.
  for (std::size_t i = 0; i + 3 < n; i += 3) FlattenCubic(pts[i], pts[i + 1], pts[i + 2], pts[i + 3], tol, out);
  return out;
}

PolylineD FlattenPolyBezier(const POINT* pts, std::size_t n, double tolerance) {
  if (!pts) return {};
  PolylineD d(pts, pts + n);
  return FlattenPolyBezier(d.data(), d.size(), tolerance);
}

PolylineD FlattenEllipticArc(double cx, double cy, double rx, double ry, double phi0, double sweep,
                             double tolerance) {
  PolylineD out;
  // NaN or infinity would otherwise reach the conversion of the step count to int; callers get an
  // empty list instead.
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(rx) || !std::isfinite(ry) ||
      !std::isfinite(phi0) || !std::isfinite(sweep))
    return out;
  const double tol = SaneTolerance(tolerance);
  const double r = std::max(std::fabs(rx), std::fabs(ry));
  // The largest step whose chord stays within tol of a circle of the larger radius.
  const double step = tol >= r ? std::numbers::pi / 2 : 2.0 * std::acos(1.0 - tol / r);
  // At radius 100 and tolerance 0.25 a step is about 0.1414 radians, so a whole turn takes 45
  // steps and yields 46 points.
  const double steps = std::ceil(std::fabs(sweep) / step);
  int n = steps >= kMaxArcSteps ? kMaxArcSteps : std::max(1, static_cast<int>(steps));
  out.reserve(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    const double phi = phi0 + sweep * i / n;
    out.emplace_back(cx + rx * std::cos(phi), cy + ry * std::sin(phi));
  }
  // Rounding can make the two ends of a full turn differ in their last bits; copying the first
  // point lets FlattenChord recognise the ring by exact comparison.
  if (std::fabs(std::fabs(sweep) - kTwoPi) < 1e-12) out.back() = out.front();
  return out;
}

double RadialAngle(const RectD& box, const PointD& p) {
  const Ellipse e = EllipseOf(box);
  const double dx = p.x - e.cx, dy = p.y - e.cy;
  if (dx == 0.0 && dy == 0.0) return 0.0;
  if (e.rx <= 0.0 || e.ry <= 0.0) return std::atan2(dy, dx);
  // Dividing by the radii maps the ellipse to a unit circle. In a 20 by 10 box, the ray to the
  // bottom-right corner has dx 10 and dy 5, which gives π/4 rather than its geometric angle of
  // about 27 degrees.
  return std::atan2(dy / e.ry, dx / e.rx);
}

PolylineD FlattenArc(const RectD& box, const PointD& start, const PointD& end, bool counterClockwise,
                     double tolerance) {
  const Ellipse e = EllipseOf(box);
  const double phiStart = RadialAngle(box, start);
  const double sweep = SweepBetween(phiStart, RadialAngle(box, end), counterClockwise);
  return FlattenEllipticArc(e.cx, e.cy, e.rx, e.ry, phiStart, sweep, tolerance);
}

PolylineD FlattenEllipse(const RectD& box, double tolerance) {
  const Ellipse e = EllipseOf(box);
  if (e.rx <= 0.0 || e.ry <= 0.0) return {};
  PolylineD out = FlattenEllipticArc(e.cx, e.cy, e.rx, e.ry, 0.0, -kTwoPi, tolerance);
  // The size test also covers the empty list that a non-finite box produces.
  if (out.size() > 1) out.pop_back();
  return out;
}

PolylineD FlattenChord(const RectD& box, const PointD& start, const PointD& end, bool counterClockwise,
                       double tolerance) {
  PolylineD out = FlattenArc(box, start, end, counterClockwise, tolerance);
  if (out.size() > 1 && out.back() == out.front()) out.pop_back();
  return out;
}

PolylineD FlattenPie(const RectD& box, const PointD& start, const PointD& end, bool counterClockwise,
                     double tolerance) {
  PolylineD out = FlattenArc(box, start, end, counterClockwise, tolerance);
  const Ellipse e = EllipseOf(box);
  // After a whole turn the ring's repeated start point stays in front of the centre, so the
  // outline runs to the centre and back along one ray.
  AppendDistinct(out, PointD(e.cx, e.cy));
  return out;
}

PolylineD FlattenRoundRect(const RectD& box, double cornerWidth, double cornerHeight, double tolerance) {
  const double l = std::min(box.left, box.right), r = std::max(box.left, box.right);
  const double t = std::min(box.top, box.bottom), b = std::max(box.top, box.bottom);
  // The corner size is a full ellipse width, hence the halving: 30 gives a radius of 15, and 300
  // on a rectangle 100 wide is cut to 50, where neighbouring corners meet.
  const double rx = std::min(std::fabs(cornerWidth), r - l) / 2.0;
  const double ry = std::min(std::fabs(cornerHeight), b - t) / 2.0;
  PolylineD out;
  // Written as negated comparisons so that a NaN radius also takes the sharp-corner path.
  if (!(rx > 0.0) || !(ry > 0.0)) {
    out = {PointD(l, t), PointD(r, t), PointD(r, b), PointD(l, b)};
    return out;
  }
  const double h = std::numbers::pi / 2;
  // Ordered top right, bottom right, bottom left, top left; each quarter turn starts at the side
  // where the previous one ended, so the straight edges arise from joining consecutive arcs.
  const struct {
    double cx, cy, phi0;
  } corners[] = {{r - rx, t + ry, -h}, {r - rx, b - ry, 0.0}, {l + rx, b - ry, h}, {l + rx, t + ry, 2 * h}};
  out.emplace_back(l + rx, t);
  for (const auto& c : corners)
    for (const PointD& p : FlattenEllipticArc(c.cx, c.cy, rx, ry, c.phi0, h, tolerance)) AppendDistinct(out, p);
  while (out.size() > 1 && out.back() == out.front()) out.pop_back();
  return out;
}

bool PointInPolygon(const PointD& p, const PointD* poly, std::size_t n, bool winding) {
  if (!poly || n < 3) return false;
  // A ray toward +x. An edge counts when it spans the ray's height half-open (its end
  // of smaller y included, the other not) and crosses strictly right of p, so left and
  // top boundaries are inside and right and bottom ones outside.
  int count = 0;
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const PointD& a = poly[j];
    const PointD& c = poly[i];
    // Skips horizontal edges too, so the division below never has a zero divisor, and a vertex
    // shared by two edges running on through the ray counts once.
    if ((a.y > p.y) == (c.y > p.y)) continue;
    const double xCross = a.x + (p.y - a.y) * (c.x - a.x) / (c.y - a.y);
    // Under the winding rule, edges of opposite direction cancel. Inside two nested squares of the
    // same direction the count is 2: inside by winding, outside by even-odd.
    if (p.x < xCross) count += winding ? (c.y > a.y ? 1 : -1) : 1;
  }
  return winding ? count != 0 : (count & 1) != 0;
}

bool BoundsOf(const PointD* pts, std::size_t n, RectD& box) {
  if (!pts || n == 0) return false;
  RectD b(pts[0].x, pts[0].y, pts[0].x, pts[0].y);
  for (std::size_t i = 1; i < n; ++i) {
    b.left = std::min(b.left, pts[i].x);
    b.right = std::max(b.right, pts[i].x);
    b.top = std::min(b.top, pts[i].y);
    b.bottom = std::max(b.bottom, pts[i].y);
  }
  box = b;
  return true;
}

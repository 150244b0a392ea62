#pragma once
// Path geometry in double precision: turning Bézier curves, elliptic arcs and the
// outlines built from them into polylines, and testing points against polygons.
//
// Coordinates are those of the device or the document as the caller has them; y may
// point down (screen) or up. Directions named "counterclockwise" below are as seen
// with y pointing down, the way the drawing calls of a device context name them.
#include <cstddef>
#include <vector>

#include "Geometry.h"

struct PointD {
  double x = 0.0;
  double y = 0.0;
  PointD() = default;
  PointD(double x_, double y_) : x(x_), y(y_) {}
  PointD(const POINT& p) : x(p.x), y(p.y) {}
  bool operator==(const PointD& o) const { return x == o.x && y == o.y; }
  bool operator!=(const PointD& o) const { return !(*this == o); }
};

using PolylineD = std::vector<PointD>;

// A rectangle given by its edges; left may exceed right and top may exceed bottom.
struct RectD {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
  RectD() = default;
  RectD(double l, double t, double r, double b) : left(l), top(t), right(r), bottom(b) {}
  RectD(const RECT& r) : left(r.left), top(r.top), right(r.right), bottom(r.bottom) {}
};

// Default flattening tolerance: no point of the polyline strays further than this
// from the true curve. A quarter unit is well below the hit tolerances of a few units.
inline constexpr double kFlattenTolerance = 0.25;

// A chain of cubic Bézier segments as the poly-Bézier drawing call takes them: the start
// point, then for every segment two control points and its end point (n = 3k + 1).
// The result starts with pts[0] and passes exactly through every segment's end point;
// points that do not make a whole segment at the end are ignored. Empty when n is 0.
PolylineD FlattenPolyBezier(const PointD* pts, std::size_t n, double tolerance = kFlattenTolerance);
PolylineD FlattenPolyBezier(const POINT* pts, std::size_t n, double tolerance = kFlattenTolerance);

// Part of the ellipse with centre (cx, cy) and radii rx, ry. A point of it at the
// parametric angle phi is (cx + rx·cos phi, cy + ry·sin phi); the arc starts at phi0
// and runs through the angle sweep (radians; positive sweeps from +x toward +y, which is
// clockwise when y points down). Both end points are included; a sweep of ±2π gives a
// closed ring whose last point equals its first.
PolylineD FlattenEllipticArc(double cx, double cy, double rx, double ry, double phi0, double sweep,
                             double tolerance = kFlattenTolerance);

// The parametric angle of the point where the ray from the centre of the ellipse
// inscribed in box toward p meets the ellipse (0 when p is the centre).
double RadialAngle(const RectD& box, const PointD& p);

// The arc of the ellipse inscribed in box from the ray toward start to the ray toward
// end, counterclockwise (or clockwise) as seen with y pointing down. Equal rays give the
// whole ellipse. An open polyline from the arc's start point to its end point.
PolylineD FlattenArc(const RectD& box, const PointD& start, const PointD& end, bool counterClockwise = true,
                     double tolerance = kFlattenTolerance);

// Closed outlines: the last point joins the first and is not repeated.
// The ellipse inscribed in box, starting at its rightmost point and running
// counterclockwise. Empty when box has no width or no height.
PolylineD FlattenEllipse(const RectD& box, double tolerance = kFlattenTolerance);
// The arc as FlattenArc closed by its chord.
PolylineD FlattenChord(const RectD& box, const PointD& start, const PointD& end, bool counterClockwise = true,
                       double tolerance = kFlattenTolerance);
// The arc as FlattenArc closed through the centre of box (the centre is the last point).
PolylineD FlattenPie(const RectD& box, const PointD& start, const PointD& end, bool counterClockwise = true,
                     double tolerance = kFlattenTolerance);
// A rectangle whose corners are quarter ellipses cornerWidth wide and cornerHeight high
// (each limited to the rectangle's size; 0 gives sharp corners). Starts at the top edge
// just right of the top-left corner and runs clockwise as seen with y pointing down.
PolylineD FlattenRoundRect(const RectD& box, double cornerWidth, double cornerHeight,
                           double tolerance = kFlattenTolerance);

// Whether p lies inside the closed polygon poly by the alternate (even-odd) rule, or by
// the winding (non-zero) rule. Points on the boundary follow the rule of filled shapes
// here: left and top edges are inside, right and bottom edges are outside, so a square
// from (0, 0) to (10, 10) holds (0, 0) and (9.9, 5) but neither (10, 5) nor (5, 10).
bool PointInPolygon(const PointD& p, const PointD* poly, std::size_t n, bool winding = false);
inline bool PointInPolygon(const PointD& p, const PolylineD& poly, bool winding = false) {
  return PointInPolygon(p, poly.data(), poly.size(), winding);
}

// Least and greatest x and y of the points; false (box untouched) when there are none.
bool BoundsOf(const PointD* pts, std::size_t n, RectD& box);

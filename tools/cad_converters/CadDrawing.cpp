#include "CadDrawing.h"

#include <algorithm>
#include <cmath>

namespace cad {

namespace {

constexpr double kPi = 3.14159265358979323846;

double Rad(double deg) { return deg * kPi / 180.0; }
double Deg(double rad) { return rad * 180.0 / kPi; }
double Cross(const Point& u, const Point& v) { return u.x * v.y - u.y * v.x; }
double Length(const Point& v) { return std::hypot(v.x, v.y); }
double AngleOf(const Point& v) { return Deg(std::atan2(v.y, v.x)); }

// The sweep of an arc and the points where it reaches furthest to the sides.
void AddArcBounds(Bounds& b, const Point& c, double r, double startDeg, double endDeg) {
  const double sweep = Sweep(startDeg, endDeg);
  b.Add(Point{c.x + r * std::cos(Rad(startDeg)), c.y + r * std::sin(Rad(startDeg))});
  b.Add(Point{c.x + r * std::cos(Rad(startDeg + sweep)), c.y + r * std::sin(Rad(startDeg + sweep))});
  for (int k = 0; k < 4; ++k) {
    const double axis = 90.0 * k;
    if (Sweep(startDeg, axis) <= sweep) b.Add(Point{c.x + r * std::cos(Rad(axis)), c.y + r * std::sin(Rad(axis))});
  }
}

}  // namespace

bool Transform::IsSimilarity() const {
  const double s1 = a * a + b * b;
  const double s2 = c * c + d * d;
  const double dot = a * c + b * d;
  const double tol = 1e-9 * std::max(s1, s2);
  return s1 > 0 && std::abs(s1 - s2) <= tol && std::abs(dot) <= tol;
}

double Transform::Scale() const { return std::sqrt(std::abs(Det())); }

Transform Transform::After(const Transform& o) const {
  return Transform{a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                   b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
}

Transform Transform::Rotation(double degrees) {
  const double r = Rad(degrees);
  const double cs = std::cos(r), sn = std::sin(r);
  return Transform{cs, sn, -sn, cs, 0, 0};
}

bool Entity::HasBulges() const {
  return std::any_of(bulges.begin(), bulges.end(), [](double b) { return b != 0; });
}

int Entity::LineCount() const { return static_cast<int>(TextLines(text).size()); }

void Bounds::Add(const Point& p) {
  if (empty) {
    minX = maxX = p.x;
    minY = maxY = p.y;
    empty = false;
    return;
  }
  minX = std::min(minX, p.x);
  maxX = std::max(maxX, p.x);
  minY = std::min(minY, p.y);
  maxY = std::max(maxY, p.y);
}

void Bounds::Add(const Bounds& o) {
  if (o.empty) return;
  Add(Point{o.minX, o.minY});
  Add(Point{o.maxX, o.maxY});
}

double Sweep(double startDeg, double endDeg) {
  double s = std::fmod(endDeg - startDeg, 360.0);
  if (s <= 1e-12) s += 360.0;
  return s;
}

Point PointOnCircle(const Point& c, double r, double degrees) {
  return Point{c.x + r * std::cos(Rad(degrees)), c.y + r * std::sin(Rad(degrees))};
}

std::vector<Point> ArcPoints(const Point& c, double r, double startDeg, double endDeg, double maxStep) {
  const double sweep = Sweep(startDeg, endDeg);
  const int steps = std::max(1, static_cast<int>(std::ceil(sweep / std::max(0.1, maxStep))));
  std::vector<Point> out;
  out.reserve(static_cast<size_t>(steps) + 1);
  for (int i = 0; i <= steps; ++i) {
    const double a = Rad(startDeg + sweep * i / steps);
    out.push_back(Point{c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return out;
}

bool BulgeArc(const Point& from, const Point& to, double bulge, Point& centre, double& radius, double& startDeg,
              double& endDeg) {
  const double dx = to.x - from.x, dy = to.y - from.y;
  const double chord = std::hypot(dx, dy);
  if (bulge == 0 || !std::isfinite(bulge) || chord == 0) return false;
  const double theta = 4 * std::atan(bulge);  // included angle, counterclockwise when positive
  const double dist = (chord / 2) / std::tan(theta / 2);
  centre = Point{(from.x + to.x) / 2 - dy / chord * dist, (from.y + to.y) / 2 + dx / chord * dist};
  radius = std::hypot(from.x - centre.x, from.y - centre.y);
  const double a1 = AngleOf(Point{from.x - centre.x, from.y - centre.y});
  const double a2 = AngleOf(Point{to.x - centre.x, to.y - centre.y});
  startDeg = bulge > 0 ? a1 : a2;
  endDeg = bulge > 0 ? a2 : a1;
  return std::isfinite(radius) && radius > 0;
}

std::vector<Point> FlattenedPoints(const Entity& e, double maxStep) {
  std::vector<Point> out;
  const size_t n = e.points.size();
  if (n == 0) return out;
  const size_t pieces = e.closed ? n : n - 1;
  out.push_back(e.points[0]);
  for (size_t i = 0; i < pieces; ++i) {
    const size_t j = (i + 1) % n;
    const double bulge = i < e.bulges.size() ? e.bulges[i] : 0;
    Point c;
    double r, s, t;
    if (BulgeArc(e.points[i], e.points[j], bulge, c, r, s, t)) {
      std::vector<Point> arc = ArcPoints(c, r, s, t, maxStep);
      if (bulge < 0) std::reverse(arc.begin(), arc.end());
      out.insert(out.end(), arc.begin() + 1, arc.end() - 1);
    }
    out.push_back(e.points[j]);
  }
  return out;
}

std::vector<std::wstring> TextLines(const std::wstring& text) {
  std::vector<std::wstring> lines(1);
  for (wchar_t ch : text) {
    if (ch == L'\n') lines.emplace_back();
    else lines.back().push_back(ch);
  }
  return lines;
}

std::string LeftOutLine(const Drawing& d) {
  std::string line;
  for (const auto& [type, count] : d.leftOut) {
    line += line.empty() ? "left out: " : ", ";
    line += std::to_string(count) + " " + type;
  }
  return line;
}

double EstimatedTextWidth(const std::wstring& line, double height) {
  return static_cast<double>(line.size()) * height * 0.8;
}

double FirstBaseline(const Entity& t) {
  const double rest = (t.LineCount() - 1) * kLinePitch * t.height;
  switch (t.vAlign) {
    case kTop: return -t.height;
    case kMiddle: return -(t.height - rest) / 2;
    case kBottom: return rest;
    default: return 0;
  }
}

Point TextPoint(const Entity& t, double x, double y) {
  const double r = Rad(t.angle);
  const double cs = std::cos(r), sn = std::sin(r);
  const double lx = t.mirrored ? -x : x;
  return Point{t.anchor.x + lx * cs - y * sn, t.anchor.y + lx * sn + y * cs};
}

int DrawnHAlign(const Entity& t) {
  if (!t.mirrored || t.hAlign == kCentre) return t.hAlign;
  return t.hAlign == kRight ? kLeft : kRight;
}

Bounds EntityBounds(const Entity& e) {
  Bounds b;
  switch (e.kind) {
    case Kind::Line:
    case Kind::Polyline:
      for (size_t i = 0; i < e.points.size(); ++i) {
        b.Add(e.points[i]);
        const size_t next = i + 1 < e.points.size() ? i + 1 : (e.closed ? 0 : e.points.size());
        const double bulge = i < e.bulges.size() ? e.bulges[i] : 0;
        Point c;
        double r, s, t;
        if (next < e.points.size() && BulgeArc(e.points[i], e.points[next], bulge, c, r, s, t)) AddArcBounds(b, c, r, s, t);
      }
      break;
    case Kind::Arc:
      AddArcBounds(b, e.centre, e.radius, e.startAngle, e.endAngle);
      break;
    case Kind::Circle:
      b.Add(Point{e.centre.x - e.radius, e.centre.y - e.radius});
      b.Add(Point{e.centre.x + e.radius, e.centre.y + e.radius});
      break;
    case Kind::Text: {
      const std::vector<std::wstring> lines = TextLines(e.text);
      const double base = FirstBaseline(e);
      for (size_t i = 0; i < lines.size(); ++i) {
        const double w = EstimatedTextWidth(lines[i], e.height) * e.widthFactor;
        const double x0 = e.hAlign == kCentre ? -w / 2 : (e.hAlign == kRight ? -w : 0);
        const double y = base - kLinePitch * e.height * static_cast<double>(i);
        for (double x : {x0, x0 + w})
          for (double dy : {-0.25 * e.height, e.height}) b.Add(TextPoint(e, x, y + dy));
      }
      break;
    }
  }
  return b;
}

Bounds DrawingBounds(const Drawing& d) {
  Bounds b;
  for (const Entity& e : d.entities) b.Add(EntityBounds(e));
  return b;
}

bool FittingExtent(const Drawing& d, Bounds& extent, double& side, std::string& error) {
  extent = DrawingBounds(d);
  if (extent.empty && d.paperEntities > 0) {
    // Drawn on a layout only: say where the drawing is, not that there is none.
    error = "The drawing's model space is empty; what it holds lies on a paper space layout, which is not converted. "
            "Copy it into the model space in the CAD program and convert that file.";
    return false;
  }
  if (extent.empty) {
    error = "The drawing holds nothing that can be converted (lines, polylines, arcs, circles, ellipses, splines, hatches or texts).";
    return false;
  }
  side = std::max(extent.Width(), extent.Height());
  if (!(side > 0) || !std::isfinite(side)) {
    error = "The drawing has no extent: all its points lie in one place.";
    return false;
  }
  return true;
}

Entity TransformEntity(const Entity& e, const Transform& t) {
  Entity out = e;
  out.width = e.width * t.Scale();
  const bool similar = t.IsSimilarity();
  const bool mirror = t.Det() < 0;
  switch (e.kind) {
    case Kind::Line:
    case Kind::Polyline:
      if (similar || !e.HasBulges()) {
        for (Point& p : out.points) p = t.Apply(p);
        if (mirror)
          for (double& b : out.bulges) b = -b;
        break;
      }
      // Bulges do not survive an uneven scale: the arcs become polylines.
      out.kind = Kind::Polyline;
      out.bulges.clear();
      out.points = FlattenedPoints(e);
      if (e.closed) out.points.pop_back();
      for (Point& p : out.points) p = t.Apply(p);
      break;
    case Kind::Arc:
    case Kind::Circle:
      if (similar) {
        out.centre = t.Apply(e.centre);
        out.radius = e.radius * t.Scale();
        if (e.kind == Kind::Arc) {
          const Point s = t.ApplyLinear(Point{std::cos(Rad(e.startAngle)), std::sin(Rad(e.startAngle))});
          const Point en = t.ApplyLinear(Point{std::cos(Rad(e.endAngle)), std::sin(Rad(e.endAngle))});
          out.startAngle = AngleOf(mirror ? en : s);
          out.endAngle = AngleOf(mirror ? s : en);
        }
        break;
      }
      // Seen askew (an object frame tilted out of the drawing's plane) the curve is an
      // ellipse: a polyline, which has no centre, radius or angles of its own to write.
      out.kind = Kind::Polyline;
      out.points.clear();
      out.bulges.clear();
      out.closed = e.kind == Kind::Circle;
      out.centre = Point{};
      out.radius = 0;
      out.startAngle = 0;
      out.endAngle = 0;
      for (const Point& p : ArcPoints(e.centre, e.radius, e.kind == Kind::Circle ? 0 : e.startAngle,
                                      e.kind == Kind::Circle ? 360 : e.endAngle))
        out.points.push_back(t.Apply(p));
      if (out.closed) out.points.pop_back();
      break;
    case Kind::Text: {
      out.anchor = t.Apply(e.anchor);
      const double r = Rad(e.angle);
      const Point dir{std::cos(r), std::sin(r)};
      const Point gx = t.ApplyLinear(e.mirrored ? Point{-dir.x, -dir.y} : dir);
      const Point gy = t.ApplyLinear(Point{-dir.y, dir.x});
      const double cross = Cross(gx, gy);
      const double len = Length(gx);
      out.mirrored = cross < 0;
      out.angle = AngleOf(out.mirrored ? Point{-gx.x, -gx.y} : gx);
      out.height = len > 0 ? e.height * std::abs(cross) / len : 0;
      // The letters stretch with the baseline as far as the height does not.
      const double across = len > 0 ? std::abs(cross) / len : 0;
      out.widthFactor = across > 0 ? e.widthFactor * len / across : e.widthFactor;
      break;
    }
  }
  return out;
}

bool WithinLimits(const Entity& e, double limit) {
  const auto ok = [limit](double v) { return std::isfinite(v) && std::abs(v) <= limit; };
  for (const Point& p : e.points)
    if (!ok(p.x) || !ok(p.y)) return false;
  for (double b : e.bulges)
    if (!ok(b)) return false;
  return ok(e.centre.x) && ok(e.centre.y) && ok(e.radius) && ok(e.startAngle) && ok(e.endAngle) && ok(e.anchor.x) &&
         ok(e.anchor.y) && ok(e.height) && ok(e.angle) && ok(e.width) && ok(e.widthFactor);
}

}  // namespace cad

/*
 * Turns GDI-style drawing calls into DXF entities in millimetres with y upwards, without painting
 * anything. The constructor switches rendering off and recording on, and OnRecord then sorts the
 * records by operation name to the Add methods, which map points through ToDxf and hand finished
 * entities to Emit. Pen, brush, font and transform are read from the device context when a record
 * arrives, so they must be selected before the call. Single line pieces gather in m_chain until a
 * different record or style ends it. Entities made inside a path wait in m_path and join
 * m_entities only when the path is stroked or filled.
 */
#include "PageRecorder.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "GdiObjects.h"

using cad::Entity;
using cad::Kind;
using cad::Point;

namespace {

constexpr double kPi = 3.14159265358979323846;
// Millimetres per device unit: the page is drawn one logical unit to one device unit.
constexpr double kMmPerUnit = 0.1;
// Pieces of a flattened Bézier curve and degrees per piece of a flattened ellipse.
constexpr int kBezierPieces = 16;
// A whole ellipse becomes 360 / 5 = 72 pieces.
constexpr double kEllipseStep = 5;

// Nothing is drawn: a recording surface of the page's size holds no pixels, yet gives the
// clip box of the page that some objects test before they draw (the title block does).
cairo_t* MakeContext(double width, double height) {
  const cairo_rectangle_t page{0, 0, std::max(1.0, width), std::max(1.0, height)};
  cairo_surface_t* s = cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, &page);
  cairo_t* cr = cairo_create(s);
  // The context keeps its own reference to the surface, so the surface lives as long as the
  // context does.
  cairo_surface_destroy(s);
  return cr;
}

// Used as a temporary in the constructor below: it keeps the context alive while the CDC base is
// built and then gives up this reference.
struct ContextHolder {
  cairo_t* cr;
  ContextHolder(double width, double height) : cr(MakeContext(width, height)) {}
  ~ContextHolder() { cairo_destroy(cr); }
};

CDeviceCaps PaperCaps(double width, double height) {
  CDeviceCaps caps;
  caps.dpiX = caps.dpiY = 254;  // a device unit is a tenth of a millimetre
  caps.width = caps.physWidth = std::max(1, static_cast<int>(std::ceil(width)));
  caps.height = caps.physHeight = std::max(1, static_cast<int>(std::ceil(height)));
  caps.printing = true;  // drawn as on paper: no selection, no helpers on screen
  caps.pixelSnap = false;
  return caps;
}

// COLORREF keeps red in its lowest byte, the result in its highest: RGB(255, 0, 0) gives 0xFF0000.
int Rgb(COLORREF c) { return static_cast<int>(GetRValue(c)) << 16 | static_cast<int>(GetGValue(c)) << 8 | GetBValue(c); }

// An empty string counts as blank too; 0xA0 is the no-break space.
bool Blank(const std::wstring& s) {
  return std::all_of(s.begin(), s.end(), [](wchar_t c) { return c == L' ' || c == L'\t' || c == 0xA0; });
}

// Positive when v lies counterclockwise from u with y upwards; AddTextLine reads mirroring from
// the sign.
double Cross(const Point& u, const Point& v) { return u.x * v.y - u.y * v.x; }

}  // namespace

CDxfPageRecorder::CDxfPageRecorder(double pageWidth, double pageHeight)
    : CDC(ContextHolder(pageWidth, pageHeight).cr, PaperCaps(pageWidth, pageHeight)), m_pageHeight(pageHeight) {
  SetRendering(false);
  m_recording = true;
}

CDxfPageRecorder::~CDxfPageRecorder() = default;

// The pending chain was drawn on the old layer, and Emit stamps the current one, so the chain has
// to be flushed before the change.
void CDxfPageRecorder::SetLayer(const std::string& layer) {
  FlushChain();
  m_layer = layer;
}

// Hands over the entities and leaves the recorder empty and usable. A path not yet stroked or
// filled is dropped.
std::vector<Entity> CDxfPageRecorder::TakeEntities() {
  FlushChain();
  m_path.clear();
  m_inPath = false;
  return std::exchange(m_entities, {});
}

// Logical to device units, then to millimetres from the bottom of the page: with a page height of
// 2970, the device point (100, 970) becomes (10, 200).
Point CDxfPageRecorder::ToDxf(double x, double y) const {
  const XFORM m = GetLogicalToDevice();
  const double dx = m.eM11 * x + m.eM21 * y + m.eDx;
  const double dy = m.eM12 * x + m.eM22 * y + m.eDy;
  return Point{dx * kMmPerUnit, (m_pageHeight - dy) * kMmPerUnit};
}

// Tells whether the transform itself mirrors. The flip of y in ToDxf is not counted, so an
// ordinary page gives false.
bool CDxfPageRecorder::Mirrored() const {
  const XFORM m = GetLogicalToDevice();
  return m.eM11 * m.eM22 - m.eM12 * m.eM21 < 0;
}

// True when the transform only turns, mirrors, moves or scales evenly. The offsets are passed as 0
// because moving does not change a shape.
bool CDxfPageRecorder::KeepsCircles() const {
  const XFORM m = GetLogicalToDevice();
  cad::Transform t{m.eM11, m.eM12, m.eM21, m.eM22, 0, 0};
  return t.IsSimilarity();
}

// False means that no outline is to be drawn: there is no pen, or a null pen.
bool CDxfPageRecorder::LineStyle(Style& style) const {
  auto* self = const_cast<CDxfPageRecorder*>(this);
  const CPen* pen = self->GetCurrentPen();
  const gdi::PenData* p = pen ? pen->Pen() : nullptr;
  if (!p || p->Style() == PS_NULL) return false;
  style.color = Rgb(p->color);
  const XFORM m = GetLogicalToDevice();
  // The root of the determinant is one scale for both directions: 2 across and 8 down give 4.
  const double scale = std::sqrt(std::abs(m.eM11 * m.eM22 - m.eM12 * m.eM21));
  // A cosmetic pen (one of no width among them) draws the thinnest line the device can:
  // the weight 0.
  const bool geometric = p->width > 0 && (!p->extended || p->Geometric());
  // Line weights count hundredths of a millimetre: a width of 5 at scale 1 is 5 * 0.1 * 100 = 50,
  // or half a millimetre.
  style.lineWeight = geometric ? static_cast<int>(std::lround(p->width * scale * kMmPerUnit * 100)) : 0;
  return true;
}

// False when no separate filled area is to be made, which is also the case for every shape inside
// a path.
bool CDxfPageRecorder::FillStyle(Style& style) const {
  if (m_inPath) return false;
  auto* self = const_cast<CDxfPageRecorder*>(this);
  const CBrush* brush = self->GetCurrentBrush();
  const gdi::BrushData* b = brush ? brush->Brush() : nullptr;
  // A fill in the paper's colour shows nothing on the page; a hatch pattern stays its
  // outline.
  if (!b || b->style != BS_SOLID || (b->color & 0xFFFFFF) == RGB(255, 255, 255)) return false;
  style.color = Rgb(b->color);
  style.lineWeight = -1;
  return true;
}

// Callers run this before they emit the outline, so the fill comes first in the list and the
// outline after it.
void CDxfPageRecorder::EmitFill(std::vector<Point> boundary) {
  Style style;
  if (boundary.size() < 3 || !FillStyle(style)) return;
  Entity e;
  e.kind = Kind::Polyline;
  e.closed = true;
  e.filled = true;
  e.points = std::move(boundary);
  Emit(std::move(e), style);
}

// Style for the outline of a closed shape. The pen decides; without one, a shape that EmitFill
// already covers gets no outline, and one whose brush gives no fill (white, hatched or inside a
// path) is outlined in the brush's colour.
bool CDxfPageRecorder::ShapeStyle(Style& style) const {
  if (LineStyle(style)) return true;
  // Without a pen a filled shape is its fill alone.
  Style fill;
  if (FillStyle(fill)) return false;
  auto* self = const_cast<CDxfPageRecorder*>(this);
  const CBrush* brush = self->GetCurrentBrush();
  const gdi::BrushData* b = brush ? brush->Brush() : nullptr;
  if (!b || b->style == BS_NULL) return false;
  style.color = Rgb(b->color);
  style.lineWeight = -1;
  return true;
}

void CDxfPageRecorder::Emit(Entity e, const Style& style) {
  e.layer = m_layer;
  e.color = style.color;
  e.lineWeight = style.lineWeight;
  (m_inPath ? m_path : m_entities).push_back(std::move(e));
}

// Extends the chain only if this piece starts exactly where the last one ended and has the same
// style: A-B and then B-C give A, B, C. An invisible piece ends the chain, so nothing is joined
// across it.
void CDxfPageRecorder::AddPiece(double x1, double y1, double x2, double y2) {
  Style style;
  if (!LineStyle(style)) {
    FlushChain();
    return;
  }
  const Point a = ToDxf(x1, y1), b = ToDxf(x2, y2);
  if (!m_chain.empty() && m_chain.back() == a && style == m_chainStyle) {
    m_chain.push_back(b);
    return;
  }
  FlushChain();
  m_chain = {a, b};
  m_chainStyle = style;
}

// Two points make a line, more a polyline. A chain that returns to its start loses the repeated
// point and is marked closed: A, B, C, A becomes a closed triangle, while A, B, A stays open.
void CDxfPageRecorder::FlushChain() {
  if (m_chain.size() < 2) {
    m_chain.clear();
    return;
  }
  Entity e;
  if (m_chain.size() == 2) {
    e.kind = Kind::Line;
  } else {
    e.kind = Kind::Polyline;
    if (m_chain.size() > 3 && m_chain.front() == m_chain.back()) {
      m_chain.pop_back();
      e.closed = true;
    }
  }
  e.points = std::move(m_chain);
  // A moved-from vector has no guaranteed content, so it is cleared before the next chain.
  m_chain.clear();
  Emit(std::move(e), m_chainStyle);
}

// Reads x, y pairs starting at index from; a last number without a partner is ignored. A closed
// shape of only two points is kept as an open polyline.
void CDxfPageRecorder::AddPoints(const std::vector<double>& xy, size_t from, bool closed) {
  Entity e;
  for (size_t i = from; i + 1 < xy.size(); i += 2) e.points.push_back(ToDxf(xy[i], xy[i + 1]));
  if (closed) EmitFill(e.points);
  Style style;
  if (!(closed ? ShapeStyle(style) : LineStyle(style))) return;
  if (e.points.size() < 2) return;
  e.kind = e.points.size() == 2 && !closed ? Kind::Line : Kind::Polyline;
  e.closed = closed && e.points.size() > 2;
  Emit(std::move(e), style);
}

// Takes groups of six numbers, two control points and an end point, and ignores an incomplete
// group at the end. Each curve starts where the one before ended, so two curves give 1 + 2 * 16 =
// 33 points.
void CDxfPageRecorder::AddBeziers(const std::vector<double>& xy, size_t from, double startX, double startY) {
  Style style;
  if (!LineStyle(style)) return;
  Entity e;
  e.kind = Kind::Polyline;
  e.points.push_back(ToDxf(startX, startY));
  double x0 = startX, y0 = startY;
  for (size_t i = from; i + 5 < xy.size(); i += 6) {
    const double x1 = xy[i], y1 = xy[i + 1], x2 = xy[i + 2], y2 = xy[i + 3], x3 = xy[i + 4], y3 = xy[i + 5];
    for (int k = 1; k <= kBezierPieces; ++k) {
      const double t = static_cast<double>(k) / kBezierPieces, u = 1 - t;
      const double x = u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x3;
      const double y = u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y3;
      e.points.push_back(ToDxf(x, y));
    }
    x0 = x3;
    y0 = y3;
  }
  if (e.points.size() >= 2) Emit(std::move(e), style);
}

void CDxfPageRecorder::AddRectangle(const std::vector<double>& a, bool round) {
  if (a.size() < 4) return;
  // The corners may come in any order; sorting them keeps the sides and the radii below from being
  // negative.
  const double l = std::min(a[0], a[2]), r = std::max(a[0], a[2]);
  const double t = std::min(a[1], a[3]), b = std::max(a[1], a[3]);
  Entity e;
  e.kind = Kind::Polyline;
  e.closed = true;
  // The arguments hold the full width and height of the corner ellipse. Half of each is used, at
  // most half the side: a corner width of 300 on a side of 100 gives 50, not 150.
  const double rx = round && a.size() >= 6 ? std::min(std::abs(a[4]) / 2, (r - l) / 2) : 0;
  const double ry = round && a.size() >= 6 ? std::min(std::abs(a[5]) / 2, (b - t) / 2) : 0;
  if (rx <= 0 || ry <= 0) {
    e.points = {ToDxf(l, t), ToDxf(r, t), ToDxf(r, b), ToDxf(l, b)};
  } else {
    // Corners counterclockwise as seen: top right, top left, bottom left, bottom right.
    const double cx[4] = {r - rx, l + rx, l + rx, r - rx};
    const double cy[4] = {t + ry, t + ry, b - ry, b - ry};
    for (int c = 0; c < 4; ++c) {
      for (int k = 0; k <= 6; ++k) {
        // Each corner covers a quarter turn in steps of 15 degrees, seven points each and 28 in
        // all. The sine is subtracted because logical y runs downwards here.
        const double ang = (90.0 * c + 15.0 * k) * kPi / 180;
        e.points.push_back(ToDxf(cx[c] + rx * std::cos(ang), cy[c] - ry * std::sin(ang)));
      }
    }
  }
  EmitFill(e.points);
  Style style;
  if (ShapeStyle(style)) Emit(std::move(e), style);
}

void CDxfPageRecorder::AddEllipseArc(const std::vector<double>& a, int kind) {
  // kind: 0 arc, 1 chord, 2 pie, 3 whole ellipse.
  if (a.size() < (kind == 3 ? 4u : 8u)) return;
  // The first four numbers are the bounding box; for the arc, chord and pie the next two pairs
  // give the directions of start and end.
  const double cx = (a[0] + a[2]) / 2, cy = (a[1] + a[3]) / 2;
  const double rx = std::abs(a[2] - a[0]) / 2, ry = std::abs(a[3] - a[1]) / 2;
  if (rx == 0 && ry == 0) return;
  // Angles of the ellipse's own parameter, counterclockwise as seen on the page.
  double ts = 0, te = 360;
  bool whole = kind == 3;
  if (!whole) {
    // The end points need not lie on the ellipse, only their direction counts. Crosswise
    // multiplication by the radii replaces a division that could be by zero: with radii 20 and 10,
    // a point 20 right and 10 above the centre gives atan2(200, 200), 45 degrees.
    ts = std::atan2(-(a[5] - cy) * rx, (a[4] - cx) * ry) * 180 / kPi;
    te = std::atan2(-(a[7] - cy) * rx, (a[6] - cx) * ry) * 180 / kPi;
    // Equal start and end angles mean the full ellipse, not an empty arc.
    whole = std::abs(ts - te) < 1e-9;
  }
  const auto at = [&](double deg) {
    const double r = deg * kPi / 180;
    return ToDxf(cx + rx * std::cos(r), cy - ry * std::sin(r));
  };
  const Point start = at(ts), end = at(whole ? ts : te), centre = ToDxf(cx, cy);
  // Only a true circle that stays one under the transform becomes a circle or arc entity; anything
  // else is written as a flattened polyline.
  const bool round = rx == ry && KeepsCircles();
  const XFORM m = GetLogicalToDevice();
  const double radius = rx * std::sqrt(std::abs(m.eM11 * m.eM22 - m.eM12 * m.eM21)) * kMmPerUnit;
  const double sweep = whole ? 360 : cad::Sweep(ts, te);
  // A quarter turn gives 90 / 5 = 18 pieces; very short arcs still get two.
  const int steps = std::max(2, static_cast<int>(std::ceil(sweep / kEllipseStep)));
  std::vector<Point> curve;
  for (int k = 0; k <= steps; ++k) curve.push_back(at(ts + sweep * k / steps));
  // On a full turn the last point repeats the first, and the closed flag already joins them.
  if (whole) curve.pop_back();
  // The filled area under the outline: a disc, or the curve closed by the chord or by
  // the two radii of a pie.
  Style fill;
  // An arc encloses no area. A chord needs no extra point, since closing the boundary draws its
  // straight side; a pie needs the centre.
  if (kind != 0 && FillStyle(fill)) {
    if (whole && round) {
      Entity disc;
      disc.kind = Kind::Circle;
      disc.filled = true;
      disc.centre = centre;
      disc.radius = radius;
      Emit(std::move(disc), fill);
    } else {
      std::vector<Point> area = curve;
      if (kind == 2 && !whole) area.push_back(centre);
      EmitFill(std::move(area));
    }
  }
  Style style;
  if (!(kind == 0 ? LineStyle(style) : ShapeStyle(style))) return;
  Entity e;
  if (round) {
    e.centre = centre;
    e.radius = radius;
    if (whole) {
      e.kind = Kind::Circle;
    } else {
      e.kind = Kind::Arc;
      // Measured again on the mapped points, because the transform may have turned the arc. DXF
      // arcs run counterclockwise, so a mirroring transform, which reverses the direction, calls
      // for swapped ends.
      double a1 = std::atan2(start.y - centre.y, start.x - centre.x) * 180 / kPi;
      double a2 = std::atan2(end.y - centre.y, end.x - centre.x) * 180 / kPi;
      if (Mirrored()) std::swap(a1, a2);
      e.startAngle = a1;
      e.endAngle = a2;
    }
  } else {
    e.kind = Kind::Polyline;
    e.points = std::move(curve);
    e.closed = whole;
  }
  Emit(std::move(e), style);
  // The curve is out by now; a chord still needs its one straight side and a pie its two radii,
  // each as a line of its own.
  if (whole || kind == 0) return;
  const auto edge = [&](const Point& p, const Point& q) {
    Entity l;
    l.kind = Kind::Line;
    l.points = {p, q};
    Emit(std::move(l), style);
  };
  if (kind == 1) {
    edge(end, start);
  } else {
    edge(centre, start);
    edge(centre, end);
  }
}

void CDxfPageRecorder::AddTextLine(const CDC::TextLine& line, int hAlign) {
  if (line.text.empty() || Blank(line.text)) return;
  const CFont* font = GetCurrentFont();
  const gdi::FontData* fd = font ? font->Font() : nullptr;
  if (!fd) return;
  const LOGFONTW& lf = fd->lf;
  // A negative font height is the em itself. For zero or a positive height the em comes from the
  // metrics: the cell height without its internal leading.
  double em = lf.lfHeight < 0 ? -static_cast<double>(lf.lfHeight) : 0;
  if (em == 0) {
    TEXTMETRIC tm;
    if (GetTextMetrics(&tm)) em = tm.tmHeight - tm.tmInternalLeading;
  }
  if (em <= 0) return;
  // Escapement is in tenths of a degree, so 1800 is half a turn.
  const double esc = lf.lfEscapement * kPi / 1800.0;
  const double cs = std::cos(esc), sn = std::sin(esc);
  const XFORM m = GetLogicalToDevice();
  const bool advanced = GetGraphicsMode() == GM_ADVANCED;
  // A point of the line's own frame (u along the line, v down from its top), as drawn:
  // turned by the escapement about the line's corner, then through the whole transform
  // (advanced mode) or only moved and scaled, never turned or mirrored (compatible mode).
  const auto at = [&](double u, double v) {
    const double lu = u * cs + v * sn, lv = -u * sn + v * cs;
    if (advanced) return ToDxf(line.x + lu, line.y + lv);
    const Point corner = ToDxf(line.x, line.y);
    return Point{corner.x + std::abs(m.eM11) * lu * kMmPerUnit, corner.y - std::abs(m.eM22) * lv * kMmPerUnit};
  };
  const double u = hAlign == cad::kCentre ? line.width / 2 : (hAlign == cad::kRight ? line.width : 0);
  // Three probe points: the anchor on the baseline, one unit further along it and one unit above
  // it. Their mapped differences hold direction, mirroring and size at once, whatever the
  // transform.
  const Point a0 = at(u, line.ascent), a1 = at(u + 1, line.ascent), a2 = at(u, line.ascent - 1);
  const Point gx{a1.x - a0.x, a1.y - a0.y}, gy{a2.x - a0.x, a2.y - a0.y};
  const double len = std::hypot(gx.x, gx.y);
  if (len == 0) return;
  const double cross = Cross(gx, gy);
  Entity e;
  e.kind = Kind::Text;
  e.text = line.text;
  std::replace(e.text.begin(), e.text.end(), L'\t', L' ');
  e.anchor = a0;
  e.mirrored = cross < 0;
  // Mirrored text is described by the reversed baseline plus the flag, so text flipped left to
  // right gets the angle 0 and not 180.
  e.angle = std::atan2(e.mirrored ? -gx.y : gx.y, e.mirrored ? -gx.x : gx.x) * 180 / kPi;
  // The cross product divided by the baseline step is the height of one unit at right angles to
  // the baseline, which stays right under a slanting transform. At scale 1 it is 0.1, so an em of
  // 100 is 10 mm before the cap height factor.
  e.height = em * cad::kCapHeightPerEm * std::abs(cross) / len;
  e.hAlign = hAlign;
  e.vAlign = cad::kBaseline;
  Style style;
  style.color = Rgb(GetTextColor());
  Emit(std::move(e), style);
}

void CDxfPageRecorder::AddText(const std::wstring& text, const RECT& rect, UINT format) {
  const int hAlign = (format & DT_CENTER) ? cad::kCentre : ((format & DT_RIGHT) ? cad::kRight : cad::kLeft);
  for (const CDC::TextLine& line : LayoutText(text, rect, format)) AddTextLine(line, hAlign);
}

void CDxfPageRecorder::AddTextAt(double x, double y, const std::wstring& text) {
  const CSize size = GetTextExtent(text.c_str(), static_cast<int>(text.size()));
  TEXTMETRIC tm;
  if (!GetTextMetrics(&tm)) return;
  const UINT align = GetTextAlign();
  // TA_CENTER contains the bit of TA_RIGHT, so the full centre value has to be tested first.
  const int hAlign = (align & TA_CENTER) == TA_CENTER ? cad::kCentre : ((align & TA_RIGHT) ? cad::kRight : cad::kLeft);
  CDC::TextLine line;
  line.text = text;
  line.width = size.cx;
  line.ascent = tm.tmAscent;
  // AddTextLine starts from the top left corner of the line, so the reference point is moved
  // there: a baseline at y = 500 with an ascent of 80 gives a top at 420.
  line.x = x - (hAlign == cad::kCentre ? size.cx / 2.0 : (hAlign == cad::kRight ? size.cx : 0));
  // TA_BASELINE contains the bit of TA_BOTTOM; masking with the larger value keeps the two apart.
  const UINT v = align & TA_BASELINE;
  line.y = v == TA_BASELINE ? y - tm.tmAscent : (v == TA_BOTTOM ? y - tm.tmHeight : y);
  AddTextLine(line, hAlign);
}

void CDxfPageRecorder::OnRecord(DCRecord&& rec) {
  const std::string& op = rec.op;
  const std::vector<double>& a = rec.args;
  if (op == "MoveTo") return;  // a chain breaks where the next piece does not go on from it
  if (op == "LineTo") {
    if (a.size() < 2) return;
    // The piece starts at the current position, so the record must arrive before the call moves
    // it.
    const CPoint from = GetCurrentPosition();
    AddPiece(from.x, from.y, a[0], a[1]);
    return;
  }
  // Repeating the first point lets FlushChain recognise the figure as closed; a single line has
  // nothing to close.
  if (op == "CloseFigure" && m_chain.size() > 2) m_chain.push_back(m_chain.front());
  // Every record other than MoveTo and LineTo ends the chain, which keeps the entities in drawing
  // order. It must happen before m_inPath changes below, so that the last lines of a path go into
  // m_path and lines drawn before BeginPath do not.
  FlushChain();
  if (op == "Polyline") {
    AddPoints(a, 0, false);
  } else if (op == "Polygon") {
    AddPoints(a, 0, true);
  } else if (op == "PolyBezier") {
    if (a.size() >= 2) AddBeziers(a, 2, a[0], a[1]);
  } else if (op == "PolyBezierTo") {
    const CPoint from = GetCurrentPosition();
    AddBeziers(a, 0, from.x, from.y);
  } else if (op == "Rectangle" || op == "RoundRect") {
    AddRectangle(a, op == "RoundRect");
  } else if (op == "Ellipse") {
    AddEllipseArc(a, 3);
  } else if (op == "Arc" || op == "Chord" || op == "Pie") {
    AddEllipseArc(a, op == "Arc" ? 0 : (op == "Chord" ? 1 : 2));
  } else if (op == "DrawText") {
    // With DT_CALCRECT the call only measures the text and draws nothing.
    if (a.size() >= 5 && !(static_cast<UINT>(a[4]) & DT_CALCRECT)) {
      const RECT r{static_cast<LONG>(a[0]), static_cast<LONG>(a[1]), static_cast<LONG>(a[2]), static_cast<LONG>(a[3])};
      AddText(rec.text, r, static_cast<UINT>(a[4]));
    }
  } else if (op == "TextOut" || op == "ExtTextOut") {
    if (a.size() >= 2) AddTextAt(a[0], a[1], rec.text);
  } else if (op == "BeginPath") {
    m_inPath = true;
    m_path.clear();
  } else if (op == "EndPath") {
    // The finished path stays in m_path, since the call that strokes, fills or discards it comes
    // later.
    m_inPath = false;
  } else if (op == "StrokePath" || op == "FillPath" || op == "StrokeAndFillPath") {
    m_inPath = false;
    for (Entity& e : m_path) m_entities.push_back(std::move(e));
    m_path.clear();
  } else if (op == "AbortPath" || op == "SelectClipPath") {
    // An aborted path, or one used only for clipping, leaves no marks on the page, so its entities
    // are dropped.
    m_inPath = false;
    m_path.clear();
  }
}

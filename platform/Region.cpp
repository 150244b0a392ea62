/*
 * Turns a stored shape into runs of cells, row by row, and answers rectangle tests and bounding
 * boxes from those runs. The Create functions clear the object and store a normalised box or a
 * list of points. RowRange then limits the rows to look at, ShapeRowSpan solves one row of a
 * box-based shape, and RowSpans extends this to polygons, whose rows can hold several runs.
 * Outlines take a separate way: they are built from the same fields when first asked for and kept
 * until the next Reset.
 */
#include "Region.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Outlines of curved regions stay within this distance of the true curve.
constexpr double kOutlineTolerance = 0.02;

// The cells x whose centres x + 0.5 satisfy a < x + 0.5 < b, as [x0, x1).
void OpenIntervalCells(double a, double b, long& x0, long& x1) {
  // floor + 1 gives the first integer strictly above a - 0.5, so a centre exactly on either end
  // stays out. For a = 2.5 and b = 5.5 this gives x0 = 3 and x1 = 5: cells 3 and 4.
  x0 = static_cast<long>(std::floor(a - 0.5)) + 1;
  x1 = static_cast<long>(std::ceil(b - 0.5));
}

// The cells x whose centres satisfy a <= x + 0.5 < b, as [x0, x1).
void HalfOpenIntervalCells(double a, double b, long& x0, long& x1) {
  // Here a centre on the lower end counts. For a = 2.5 and b = 5.5 the result is cells 2, 3 and 4,
  // and two intervals that share an end never both claim the same cell.
  x0 = static_cast<long>(std::ceil(a - 0.5));
  x1 = static_cast<long>(std::ceil(b - 0.5));
}

}  // namespace

void CRgn::Reset() {
  m_kind = Kind::None;
  m_fillMode = ALTERNATE;
  m_left = m_top = m_right = m_bottom = 0;
  m_cornerRx = m_cornerRy = 0.0;
  m_polygon.clear();
  m_outlines.clear();
  // Must be cleared together with the outlines, or GetOutlines would go on returning the emptied
  // list for the next shape.
  m_outlinesMade = false;
}

void CRgn::SetBox(int x1, int y1, int x2, int y2) {
  m_left = std::min(x1, x2);
  m_right = std::max(x1, x2);
  m_top = std::min(y1, y2);
  m_bottom = std::max(y1, y2);
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) {
  Reset();
  m_kind = Kind::Rect;
  SetBox(x1, y1, x2, y2);
  return TRUE;
}

BOOL CRgn::CreateRectRgnIndirect(const RECT* rect) {
  if (!rect) return FALSE;
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2) {
  Reset();
  m_kind = Kind::Ellipse;
  SetBox(x1, y1, x2, y2);
  return TRUE;
}

BOOL CRgn::CreateEllipticRgnIndirect(const RECT* rect) {
  if (!rect) return FALSE;
  return CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight) {
  Reset();
  m_kind = Kind::RoundRect;
  SetBox(x1, y1, x2, y2);
  // A corner is at most as wide as the box, so left and right corners can meet but not overlap: a
  // box 10 wide with corners 30 wide gets a radius of 5. The sign of the corner size is ignored.
  m_cornerRx = std::min<double>(std::abs(static_cast<long>(cornerWidth)), m_right - m_left) / 2.0;
  m_cornerRy = std::min<double>(std::abs(static_cast<long>(cornerHeight)), m_bottom - m_top) / 2.0;
  return TRUE;
}

BOOL CRgn::CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  // Comes before the argument check, so a refused call also drops the former shape.
  Reset();
  if (!points || count <= 0 || (fillMode != ALTERNATE && fillMode != WINDING)) return FALSE;
  m_kind = Kind::Polygon;
  m_fillMode = fillMode;
  m_polygon.assign(points, points + count);
  return TRUE;
}

const std::vector<PolylineD>& CRgn::GetOutlines() const {
  if (m_outlinesMade) return m_outlines;
  // Set before building, so that an empty result is remembered as well and not worked out again.
  m_outlinesMade = true;
  const bool area = m_right > m_left && m_bottom > m_top;
  const RectD box(m_left, m_top, m_right, m_bottom);
  switch (m_kind) {
    case Kind::None:
      break;
    case Kind::Rect:
      if (area)
        m_outlines.push_back({PointD(m_left, m_top), PointD(m_right, m_top), PointD(m_right, m_bottom),
                              PointD(m_left, m_bottom)});
      break;
    case Kind::Ellipse:
      if (area) m_outlines.push_back(FlattenEllipse(box, kOutlineTolerance));
      break;
    case Kind::RoundRect:
      if (area) m_outlines.push_back(FlattenRoundRect(box, 2 * m_cornerRx, 2 * m_cornerRy, kOutlineTolerance));
      break;
    case Kind::Polygon:
      if (m_polygon.size() >= 3) m_outlines.push_back(m_polygon);  // fewer enclose nothing
      break;
  }
  return m_outlines;
}

BOOL CRgn::DeleteObject() {
  const bool had = m_kind != Kind::None;
  Reset();
  return had ? TRUE : FALSE;
}

void CRgn::RowRange(long& first, long& last) const {
  first = last = 0;
  switch (m_kind) {
    case Kind::None:
      return;
    case Kind::Rect:
    case Kind::Ellipse:
    case Kind::RoundRect:
      first = m_top;
      last = m_bottom;
      return;
    case Kind::Polygon: {
      RectD box;
      if (m_polygon.size() < 3 || !BoundsOf(m_polygon.data(), m_polygon.size(), box)) return;
      // Rows follow the centre rule too: a polygon from y = 0 to y = 10 gives rows 0 to 9.
      HalfOpenIntervalCells(box.top, box.bottom, first, last);
      return;
    }
  }
}

// Works from the centre line of the row, y + 0.5. Polygons are turned away because one row of them
// may need several spans; RowSpans handles those.
bool CRgn::ShapeRowSpan(long y, Span& span) const {
  const double py = y + 0.5;
  long x0 = 0, x1 = 0;
  switch (m_kind) {
    case Kind::None:
    case Kind::Polygon:
      return false;
    case Kind::Rect:
      if (y < m_top || y >= m_bottom || m_left >= m_right) return false;
      x0 = m_left;
      x1 = m_right;
      break;
    case Kind::Ellipse: {
      const double rx = (m_right - m_left) / 2.0, ry = (m_bottom - m_top) / 2.0;
      if (rx <= 0 || ry <= 0) return false;
      const double cx = (m_left + m_right) / 2.0, cy = (m_top + m_bottom) / 2.0;
      // dy is the distance from the centre as a fraction of the radius, and the ellipse equation
      // gives the half width from it. For the box (0, 0, 10, 10), row 0 has dy = -0.9 and half of
      // about 2.18, so the interval 2.82 to 7.18 yields cells 3 to 6.
      const double dy = (py - cy) / ry;
      if (std::fabs(dy) >= 1.0) return false;
      const double half = rx * std::sqrt(1.0 - dy * dy);
      OpenIntervalCells(cx - half, cx + half, x0, x1);
      break;
    }
    case Kind::RoundRect: {
      if (y < m_top || y >= m_bottom || m_left >= m_right) return false;
      const double rx = m_cornerRx, ry = m_cornerRy;
      // Stays 0 in the straight middle part, where the row has the full width. In the bands of the
      // corners it grows towards 1 at the top or bottom edge. Since ry is at most half the height,
      // a row lies in one band at most.
      double dy = 0.0;
      if (rx > 0 && ry > 0) {
        if (py < m_top + ry)
          dy = (m_top + ry - py) / ry;
        else if (py > m_bottom - ry)
          dy = (py - (m_bottom - ry)) / ry;
      }
      if (dy == 0.0) {
        x0 = m_left;
        x1 = m_right;
      } else {
        if (dy >= 1.0) return false;
        const double half = rx * std::sqrt(1.0 - dy * dy);
        // Each side moves in by rx - half: at dy = 0.6 half is 0.8 rx, so the inset is a fifth of
        // the radius.
        OpenIntervalCells(m_left + rx - half, m_right - rx + half, x0, x1);
      }
      break;
    }
  }
  span = {x0, x1};
  return x0 < x1;
}

void CRgn::RowSpans(long y, std::vector<Span>& spans) const {
  spans.clear();
  if (m_kind != Kind::Polygon) {
    Span span{0, 0};
    if (ShapeRowSpan(y, span)) spans.push_back(span);
    return;
  }
  const std::size_t n = m_polygon.size();
  if (n < 3) return;
  const double py = y + 0.5;
  long x0 = 0, x1 = 0;
  // Crossings of the row's centre line, with the edge's direction for the winding
  // rule; the same half-open edge rule as PointInPolygon.
  std::vector<std::pair<double, int>> cross;
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const PointD& a = m_polygon[j];
    const PointD& c = m_polygon[i];
    // Skips edges with both ends on the same side of the centre line. This includes horizontal
    // edges, so the division below never has a zero divisor.
    if ((a.y > py) == (c.y > py)) continue;
    cross.emplace_back(a.x + (py - a.y) * (c.x - a.x) / (c.y - a.y), c.y > a.y ? 1 : -1);
  }
  std::sort(cross.begin(), cross.end());
  int w = 0;
  for (std::size_t k = 0; k + 1 < cross.size(); ++k) {
    // w describes the stretch to the right of crossing k. Take crossings at 0, 2, 8 and 10 with
    // directions 1, 1, -1, -1: WINDING counts 1, 2, 1 and fills 0 to 10, while ALTERNATE counts 1,
    // 2, 3 and leaves out 2 to 8.
    w += m_fillMode == WINDING ? cross[k].second : 1;
    const bool inside = m_fillMode == WINDING ? w != 0 : (w & 1) != 0;
    if (!inside) continue;
    HalfOpenIntervalCells(cross[k].first, cross[k + 1].first, x0, x1);
    if (x0 >= x1) continue;
    // Touching stretches are joined, so that a solid row is one span. GetRgnBox relies on this
    // when it takes more than one span as a sign of a complex region.
    if (!spans.empty() && x0 <= spans.back().x1)
      spans.back().x1 = std::max(spans.back().x1, x1);
    else
      spans.push_back({x0, x1});
  }
}

BOOL CRgn::PtInRegion(int x, int y) const {
  if (m_kind == Kind::None) return FALSE;
  if (m_kind == Kind::Polygon)
    return PointInPolygon(PointD(x + 0.5, y + 0.5), m_polygon, m_fillMode == WINDING) ? TRUE : FALSE;
  Span span{0, 0};
  return ShapeRowSpan(y, span) && x >= span.x0 && x < span.x1 ? TRUE : FALSE;
}

BOOL CRgn::RectInRegion(const RECT* rect) const {
  if (!rect || m_kind == Kind::None) return FALSE;
  const long l = std::min(rect->left, rect->right), r = std::max(rect->left, rect->right);
  const long t = std::min(rect->top, rect->bottom), b = std::max(rect->top, rect->bottom);
  if (l >= r || t >= b) return FALSE;
  long first = 0, last = 0;
  RowRange(first, last);
  // Keeps only rows shared by the region and the rectangle. The early return below also guarantees
  // first <= last - 1, which std::clamp needs.
  first = std::max(first, t);
  last = std::min(last, b);
  if (first >= last) return FALSE;

  if (m_kind == Kind::Ellipse || m_kind == Kind::RoundRect || m_kind == Kind::Rect) {
    // Convex and symmetric about the centre: the row nearest the centre has the widest
    // span, and it holds the spans of all other rows.
    const double cy = (m_top + m_bottom) / 2.0;
    // Subtracting 0.5 turns the centre coordinate into a row index. For a box from 0 to 10,
    // lround(4.5) gives row 5; if the rectangle covers rows 7 to 9 only, the clamp picks row 7.
    const long nearest = std::clamp(static_cast<long>(std::lround(cy - 0.5)), first, last - 1);
    Span span{0, 0};
    return ShapeRowSpan(nearest, span) && span.x0 < r && span.x1 > l ? TRUE : FALSE;
  }
  std::vector<Span> spans;
  for (long y = first; y < last; ++y) {
    RowSpans(y, spans);
    for (const Span& s : spans)
      if (s.x0 < r && s.x1 > l) return TRUE;
  }
  return FALSE;
}

int CRgn::GetRgnBox(RECT* rect) const {
  if (m_kind == Kind::None) return 0;
  long first = 0, last = 0;
  RowRange(first, last);
  bool any = false, simple = true;
  long minX = 0, maxX = 0, minY = 0, maxY = 0;
  // The span of the first row that has cells. The region is simple only if each later row with
  // cells has this same single span and follows without a gap, which holds while maxY, one past
  // the last such row, equals y. An ellipse in a 2 by 2 box has two rows spanning 0 to 2 and so
  // counts as simple.
  Span only{0, 0};
  std::vector<Span> spans;
  for (long y = first; y < last; ++y) {
    RowSpans(y, spans);
    if (spans.empty()) continue;
    if (!any) {
      any = true;
      minX = spans.front().x0;
      maxX = spans.back().x1;
      minY = y;
      only = spans.front();
    } else if (maxY != y) {
      simple = false;  // rows after a gap
    }
    if (spans.size() != 1 || spans.front().x0 != only.x0 || spans.front().x1 != only.x1) simple = false;
    minX = std::min(minX, spans.front().x0);
    maxX = std::max(maxX, spans.back().x1);
    maxY = y + 1;
  }
  if (!any) {
    if (rect) *rect = RECT{0, 0, 0, 0};
    return NULLREGION;
  }
  if (rect) *rect = RECT{static_cast<LONG>(minX), static_cast<LONG>(minY), static_cast<LONG>(maxX), static_cast<LONG>(maxY)};
  return simple ? SIMPLEREGION : COMPLEXREGION;
}

#pragma once
// Regions: areas of whole pixels (or whole units of the document) made from a
// rectangle, an ellipse, a rounded rectangle or a polygon, for hit tests and for
// filling and clipping.
//
// Membership rule: the cell [x, x+1) × [y, y+1) belongs to the region when its centre
// (x + 0.5, y + 0.5) lies inside the shape; for a polygon "inside" is decided by the
// fill mode, and a centre exactly on an edge counts for left and top edges only. So a
// region from the rectangle (0, 0, 10, 10) holds (0, 0) and (9, 9) but not (10, 5) or
// (5, 10): its right and bottom boundary are left out. The same rule is what Cairo uses
// to fill a path without antialiasing, so filling GetOutlines() covers these cells.
#include <cstddef>
#include <vector>

#include "Geometry.h"
#include "PathGeom.h"
#include "WinTypes.h"

// Polygon fill modes.
inline constexpr int ALTERNATE = 1;
inline constexpr int WINDING = 2;

// What GetRgnBox reports (0 when the region was never created).
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;

class CRgn {
 public:
  CRgn() = default;

  // Each Create… replaces what the object held before. They fail (FALSE, nothing
  // held) only for unusable arguments: no points, or a fill mode other than ALTERNATE
  // or WINDING. Rectangles may come in either orientation; a shape with no area gives
  // a valid empty region.
  BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
  BOOL CreateRectRgnIndirect(const RECT* rect);
  BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2);
  BOOL CreateEllipticRgnIndirect(const RECT* rect);
  // cornerWidth and cornerHeight are the size of the ellipse that rounds each corner.
  BOOL CreateRoundRectRgn(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
  BOOL CreatePolygonRgn(const POINT* points, int count, int fillMode);

  // Forgets the shape; the object can be created again.
  BOOL DeleteObject();
  // Non-null while a shape is held.
  const void* GetSafeHandle() const { return m_kind == Kind::None ? nullptr : this; }

  BOOL PtInRegion(int x, int y) const;
  BOOL PtInRegion(const POINT& p) const { return PtInRegion(p.x, p.y); }
  // Whether any cell of the rectangle (right and bottom edges outside, either
  // orientation) belongs to the region.
  BOOL RectInRegion(const RECT* rect) const;
  // The smallest rectangle holding every cell (right and bottom exclusive); returns
  // NULLREGION (rect all zero) when there is none, SIMPLEREGION when the region is that
  // rectangle, COMPLEXREGION otherwise, and 0 when no shape is held.
  int GetRgnBox(RECT* rect) const;

  // The shape as closed polygons (the last point joins the first) in the region's
  // coordinates. Curves are flattened to within a fiftieth of a unit, so filling the
  // polygons covers the region's cells but for a few along curved edges. Fill them with the rule GetPolyFillMode() names (ALTERNATE is
  // even-odd). Empty when the region is empty or not created. Made on first use (hit
  // tests never pay for it), so a region shared between threads must have had it
  // asked once before.
  const std::vector<PolylineD>& GetOutlines() const;
  int GetPolyFillMode() const { return m_fillMode; }

 private:
  enum class Kind { None, Rect, Ellipse, RoundRect, Polygon };
  struct Span {
    long x0;  // first cell
    long x1;  // one past the last cell
  };

  void Reset();
  void SetBox(int x1, int y1, int x2, int y2);
  // The rows whose cells may belong to the region: [first, last).
  void RowRange(long& first, long& last) const;
  // The one span of row y of a rectangle, ellipse or rounded rectangle; false when the
  // row has no cells.
  bool ShapeRowSpan(long y, Span& span) const;
  // The cells of row y as sorted, separate spans.
  void RowSpans(long y, std::vector<Span>& spans) const;

  Kind m_kind = Kind::None;
  int m_fillMode = ALTERNATE;
  // Rectangle, ellipse and rounded rectangle: the normalised box and corner radii.
  long m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
  double m_cornerRx = 0.0, m_cornerRy = 0.0;
  PolylineD m_polygon;
  mutable std::vector<PolylineD> m_outlines;
  mutable bool m_outlinesMade = false;
};

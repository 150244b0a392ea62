/*
 * Draws symbol parts by placing the given points first and handing the results to the device
 * context. The primitives share PrevodBoduPublic for this, and with a null context they draw
 * nothing and return 0 or a default point.
 */
#include "foundation/QUtilsCElem.h"

#include "DC.h"
#include "foundation/QPivot.h"

CPoint QUtilsCElem::PrevodBoduPublic(const CPoint& p, const PositionAspect& aspect) {
  // The exact comparison with 1.0 is enough for a scale left at its neutral value; any other value
  // just takes the full way through QPivot.
  if (aspect.m_angle == 0 && !aspect.m_flipV && !aspect.m_flipH && aspect.m_scaleX == 1.0 && aspect.m_scaleY == 1.0) {
    return p;
  }
  return QPivot(aspect).PrevodBodu(p);
}

CPoint QUtilsCElem::My_MoveTo(CDC* dc, int x, int y, const PositionAspect& aspect) {
  if (!dc) return CPoint();
  return dc->MoveTo(PrevodBoduPublic(CPoint(x, y), aspect));
}

int QUtilsCElem::My_LineTo(CDC* dc, int x, int y, const PositionAspect& aspect) {
  if (!dc) return 0;
  return dc->LineTo(PrevodBoduPublic(CPoint(x, y), aspect));
}

int QUtilsCElem::My_Kruh(CDC* dc, const PositionAspect& aspect, const CPoint& center, const CSize& radius) {
  if (!dc) return 0;
  const CPoint c = PrevodBoduPublic(center, aspect);
  return dc->Ellipse(c.x - radius.cx, c.y - radius.cy, c.x + radius.cx, c.y + radius.cy);
}

int QUtilsCElem::My_Bezier(CDC* dc, const PositionAspect& aspect, CPoint p1, CPoint p2, CPoint p3, CPoint p4) {
  if (!dc) return 0;
  const POINT pts[4] = {PrevodBoduPublic(p1, aspect), PrevodBoduPublic(p2, aspect), PrevodBoduPublic(p3, aspect),
                        PrevodBoduPublic(p4, aspect)};
  dc->PolyBezier(pts, 4);
  return 1;
}

int QUtilsCElem::My_Rectangle(CDC* dc, int l, int t, int r, int b, const PositionAspect& aspect) {
  if (!dc) return 0;
  // The corners are placed one by one because a turned rectangle no longer has level sides; the
  // fifth point repeats the first, since Polyline does not close the figure.
  const POINT pts[5] = {PrevodBoduPublic(CPoint(l, t), aspect), PrevodBoduPublic(CPoint(r, t), aspect),
                        PrevodBoduPublic(CPoint(r, b), aspect), PrevodBoduPublic(CPoint(l, b), aspect),
                        PrevodBoduPublic(CPoint(l, t), aspect)};
  dc->Polyline(pts, 5);
  return 1;
}

int QUtilsCElem::My_Rotated_Filled_Rectangle(CDC* dc, int l, int t, int r, int b, const PositionAspect& aspect) {
  if (!dc) return 0;
  const POINT pts[4] = {PrevodBoduPublic(CPoint(l, t), aspect), PrevodBoduPublic(CPoint(r, t), aspect),
                        PrevodBoduPublic(CPoint(r, b), aspect), PrevodBoduPublic(CPoint(l, b), aspect)};
  // Polygon joins the last corner to the first itself, so four points are enough.
  dc->Polygon(pts, 4);
  return 1;
}

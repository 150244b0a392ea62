/*
 * Paints the drop-down samples with GDI calls on the caller's device context. DrawPropertySample
 * picks one helper by row kind, and the helper works out its geometry from the rectangle. A list
 * entry uses the full width it is given, while a value cell leaves another 30 units free at the
 * right. The helpers change pens and brushes under a CSaveDC, so the context's state is put back
 * when they return.
 */
#include "panels/PropertySamples.h"

#include "DC.h"
#include "GdiObjects.h"
#include "drawing/ObjProps.h"
#include "drawing/QLin.h"
#include "foundation/QUtilsDraw.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);

// With a value cell of 0..100 by 0..20, the inset of 9 gives 9..91, y = 10, and the line runs from
// x = 9 to 61.
void LineEnding(CDC* dc, int value, CRect r, bool listEntry) {
  r.DeflateRect(listEntry ? 12 : 9, listEntry ? 12 : 9);
  const int y = (r.top + r.bottom) / 2;
  const CPoint a(r.left, y), b(listEntry ? r.right : r.right - 30, y);
  {
    CSaveDC saved(dc);
    LOGBRUSH brush{BS_SOLID, RGB(0, 255, 255), 0};
    // End cap styles apply only to geometric pens. At width 20 the cap visibly reaches past the
    // end points, which the small black circles drawn below then mark.
    CPen thick(static_cast<int>(PS_GEOMETRIC | PS_SOLID | QLin::LineType2PenstyleEndCap(value)), 20, &brush);
    dc->SelectObject(&thick);
    dc->MoveTo(a);
    dc->LineTo(b);
  }
  CSaveDC saved(dc);
  CPen mark(PS_SOLID, 3, kBlack);
  dc->SelectObject(&mark);
  for (const CPoint& p : {a, b}) dc->Ellipse(p.x - 1, p.y - 1, p.x + 1, p.y + 1);
}

void WireShape(CDC* dc, int value, CRect r, bool listEntry) {
  r.DeflateRect(9, 9);
  const int y = (r.top + r.bottom) / 2;
  const CPoint a(r.left, y), b(listEntry ? r.right : r.right - 30, y);
  CSaveDC saved(dc);
  CPen pen(PS_SOLID, 1, kBlack);
  CBrush fill(kBlack);
  dc->SelectObject(&pen);
  dc->SelectObject(&fill);
  dc->MoveTo(a);
  dc->LineTo(b);
  constexpr int kRadius = 5;
  // 1 puts a dot at the left end, 2 at the right end and 3 at both; other values show the bare
  // line.
  if (value == 1 || value == 3) dc->Ellipse(a.x - kRadius, a.y - kRadius, a.x + kRadius, a.y + kRadius);
  if (value == 2 || value == 3) dc->Ellipse(b.x - kRadius, b.y - kRadius, b.x + kRadius, b.y + kRadius);
}

void Arrow(CDC* dc, int value, const CRect& r, bool listEntry) {
  const int y = (r.top + r.bottom) / 2;
  const CPoint a(r.left, y), b(listEntry ? r.right : r.right - 30, y);
  CSaveDC saved(dc);
  // Only the value cell replaces type 0 with a plain line; a list entry passes 0 on to the arrow
  // drawing.
  if (!listEntry && value == 0) {
    CPen pen(PS_SOLID, 1, kBlack);
    dc->SelectObject(&pen);
    dc->MoveTo(a);
    dc->LineTo(b);
    return;
  }
  QUtilsDraw::SipkaFromPropertiesPanel(dc, static_cast<ArrowType>(value), a, b, kBlack, 1);
}

void Hatch(CDC* dc, int value, CRect r, bool listEntry) {
  if (!listEntry) {
    r.right -= 30;
    r.bottom -= 1;
  }
  CSaveDC saved(dc);
  dc->SelectStockObject(BLACK_PEN);
  dc->SelectStockObject(NULL_BRUSH);
  dc->Rectangle(&r);
  // A negative value leaves just the empty frame.
  if (value < 0) return;
  ObjProps props;
  props.m_hatchType = value;
  props.m_hatchSpacing = 5;
  props.m_hatchPenSize = 1;
  props.m_hatchOffsetX = 0;
  props.m_hatchOffsetY = 0;
  r.OffsetRect(1, 1);
  QUtilsDraw::HatchArea(dc, 0, CPoint(0, 0), r, props, kBlack, 1.0, 1.0, CPoint(0, 0), CPoint(0, 0));
}

}  // namespace

void DrawPropertySample(CDC* dc, PropertyRowKind kind, int value, CRect rect, bool listEntry) {
  if (!dc) return;
  switch (kind) {
    case PropertyRowKind::LineEnding: LineEnding(dc, value, rect, listEntry); break;
    case PropertyRowKind::WireShape: WireShape(dc, value, rect, listEntry); break;
    case PropertyRowKind::Arrow: Arrow(dc, value, rect, listEntry); break;
    case PropertyRowKind::Hatch: Hatch(dc, value, rect, listEntry); break;
    default: break;
  }
}

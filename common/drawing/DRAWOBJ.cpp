/*
 * Implements the base behaviour of drawing objects: position, handles, hit tests, property rows
 * and position storage, all resting on the rectangle m_position and the line and fill settings in
 * m_ObjProps. DrawTracker is the hub for selection: it records the selected state, then asks
 * GetHandleCount, GetHandle and Is_Rotate_Handle what to paint, so a derived object changes its
 * handles by overriding those together. Dragging ends in MoveHandleTo, MoveCorner or MoveAbscissa,
 * which rebuild the rectangle from whole coordinates. The line thickness factor and the display
 * switches are static and therefore shared by all objects. Many remaining methods are neutral
 * answers that derived objects replace.
 */
#include "drawing/DRAWOBJ.h"

#include <cstdlib>

#include "DC.h"
#include "GdiObjects.h"
#include "drawing/EFont.h"
#include "drawing/IPropertyChanger.h"
#include "KeyState.h"
#include "Markup.h"
#include "foundation/PublicFunctions.h"
#include "drawing/QLin.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsText.h"

namespace {

// Attributes of the position on the object's element.
const wchar_t* const kAttrLeft = L"left";
const wchar_t* const kAttrTop = L"top";
const wchar_t* const kAttrRight = L"right";
const wchar_t* const kAttrBottom = L"bottom";

// A COLORREF holds red in its lowest byte and blue in its third, so 0x00FFFF is red plus green,
// which gives yellow.
constexpr COLORREF kHandleColor = 0x00FFFF;        // yellow: resize handles
constexpr COLORREF kPointHandleColor = 0x00FF00;   // green: handles from 9 on
constexpr COLORREF kRotateLineColor = 0x808080;    // the dotted line to the rotation handle
// The smallest side, in pixels, at which handles still appear; used by both the zoom-based test
// and the device-based one.
constexpr int kMinTrackerPixels = 20;

// GetKeyState reports a held key in the sign bit, while the low bit is only the toggle state,
// hence the test for a negative value.
bool AltHeld() { return GetKeyState(VK_MENU) < 0; }

// Works on a copy, so the object's own rectangle keeps its orientation. The copy is needed because
// dragging a handle across the opposite edge can leave left greater than right or top greater than
// bottom.
CRect Normalized(CRect r) {
  r.NormalizeRect();
  return r;
}

}  // namespace

const wchar_t* const CDrawObj::kLogSource = L"..\\common\\DRAWOBJ";

unsigned long long SelectionFlag::s_epoch = 0;

// Stays zero until ApplyLineThicknessSetting has run.
double CDrawObj::m_coefThick = 0.0;

// Copies the setting into the shared factor. A later change of the setting has no effect on
// m_coefThick until this is called again.
void CDrawObj::ApplyLineThicknessSetting() {
  m_coefThick = QUtilsConvert::MyDecimal2Double(QSettings::GetInstance()->GetCoefThick());
}
int CDrawObj::m_min_line_len_to_draw = 10;
bool CDrawObj::m_bShowDetails = true;
bool CDrawObj::m_bShowImages = true;
// Set only for the duration of a draw in DrawTransformed, which passes the choice to Draw through
// this static instead of a parameter.
bool CDrawObj::m_bShowoutlets = false;
bool CDrawObj::m_bShowoutletnumbers = false;
bool CDrawObj::m_bShow_helper_lines = false;
bool CDrawObj::m_b_print_helper_lines = false;
bool CDrawObj::m_bIs_Drawing_Wire = false;
bool CDrawObj::m_bEmphasizeOutlets = false;
int CDrawObj::m_outletno = 0;
int CDrawObj::m_n_Layer_in_zdg_level = 0;

CDrawObj::CDrawObj() = default;

CDrawObj::CDrawObj(const CRect& position) : m_position(position) {}

// Only the pointer is cleared; the document is not deleted here.
CDrawObj::~CDrawObj() { m_pDocument = nullptr; }

// ---- non-virtual operations

void CDrawObj::SetMovingInternal(int moving) {
  if (m_bMoving != moving) m_bMoving = moving;
}

void CDrawObj::SetSizingInternal(int sizing) {
  if (m_bSizing != sizing) m_bSizing = sizing;
}

QLin CDrawObj::GetQLin() const { return m_ObjProps.m_lin; }

void CDrawObj::SetQLin(const QLin& lin) { m_ObjProps.m_lin = lin; }

void CDrawObj::SetLineEnding(int ending) { m_ObjProps.SetLineEnding(ending); }

// Gives the middle of the edge on the asked side. For any other direction the result is left
// untouched, so the caller must have given it a value. The rectangle is not normalized first:
// NORTH means the stored top, even if it is greater than the bottom.
void CDrawObj::GetRefPoint(CPoint& out, QUtilsMath::cardinal_directions dir) const {
  const CRect r = GetPosition();
  switch (dir) {
    case QUtilsMath::NORTH: out = CPoint((r.left + r.right) / 2, r.top); break;
    case QUtilsMath::EAST: out = CPoint(r.right, (r.top + r.bottom) / 2); break;
    case QUtilsMath::SOUTH: out = CPoint((r.left + r.right) / 2, r.bottom); break;
    case QUtilsMath::WEST: out = CPoint(r.left, (r.top + r.bottom) / 2); break;
    default: break;
  }
}

// The range test relies on the order of the shape constants from shapeLine to shapeBezier; a
// constant inserted between them would change which objects take the first branch. RotatePoints
// does nothing in this class, so an object with points of its own has to override it in order to
// turn.
void CDrawObj::Rotate(CPoint centre, int degrees) {
  if (m_nShape >= shapeLine && m_nShape <= shapeBezier) {
    RotatePoints(centre, degrees);
  } else {
    RotateCenters(centre, degrees);
  }
}

// Moves the box without turning it: only its centre travels round the given point. For example, a
// box from x 80 to 120 centred at (100, 0), turned by 180 degrees about (0, 0), gets its centre at
// (-100, 0), is shifted by (-200, 0) and then spans -120 to -80.
void CDrawObj::RotateCenters(CPoint centre, int degrees) {
  const CPoint c = m_position.CenterPoint();
  const CPoint turned = QUtilsMath::RotatePoint(centre, degrees, c);
  m_position.OffsetRect(turned - c);
}

// Enlarges the caller's rectangle itself, so it comes back one unit bigger on each side. The
// circle is drawn with the pen and brush already selected, which DrawTracker sets up.
void CDrawObj::Draw_Rotate_Handle(CRect& handle, CDC* dc) {
  if (!dc) return;
  handle.InflateRect(1, 1);
  dc->Ellipse(&handle);
  Draw_Dotted_Line_To_9thHandle(dc);
}

void CDrawObj::SavePositionToXml(CMarkup* writer) const {
  if (!writer) return;
  writer->SetAttrib(kAttrLeft, m_position.left.ToString());
  writer->SetAttrib(kAttrTop, m_position.top.ToString());
  writer->SetAttrib(kAttrRight, m_position.right.ToString());
  writer->SetAttrib(kAttrBottom, m_position.bottom.ToString());
}

// Reads the attributes that SavePositionToXml writes and replaces all four edges. The edges are
// taken as they stand, without being put in order.
void CDrawObj::LoadPositionFromXml(CMarkup* reader) {
  if (!reader) return;
  m_position.left = QUtilsConvert::String2Coordinate(reader->GetAttrib(kAttrLeft));
  m_position.top = QUtilsConvert::String2Coordinate(reader->GetAttrib(kAttrTop));
  m_position.right = QUtilsConvert::String2Coordinate(reader->GetAttrib(kAttrRight));
  m_position.bottom = QUtilsConvert::String2Coordinate(reader->GetAttrib(kAttrBottom));
}

void CDrawObj::ResizePosition(double factor) { m_position *= factor; }

// ---- property rows

void CDrawObj::RegisterRectangularProps(IPropertyChanger* pc) {
  // Edges, width and height go in as the stored numbers, while the centre goes in as whole
  // coordinates. Width and height are offered only for the three shapes tested below.
  if (!pc) return;
  pc->AddNumber(this, PROP_LEFT, m_position.left);
  pc->AddNumber(this, PROP_TOP, m_position.top);
  pc->AddNumber(this, PROP_RIGHT, m_position.right);
  pc->AddNumber(this, PROP_BOTTOM, m_position.bottom);
  const CPoint c = m_position.CenterPoint();
  pc->AddInt(this, PROP_CENTER_X, c.x);
  pc->AddInt(this, PROP_CENTER_Y, c.y);
  if (m_nShape == shapeRectangle || m_nShape == shapeEllipse || m_nShape == shapeArc) {
    pc->AddNumber(this, PROP_WIDTH, m_position.Width());
    pc->AddNumber(this, PROP_HEIGHT, m_position.Height());
  }
}

void CDrawObj::Register_Closed_Props(IPropertyChanger* pc) {
  if (!pc) return;
  pc->AddText(this, PROP_FILL, Bool2String(m_ObjProps.GetBrush() ? 1 : 0));
  pc->AddText(this, PROP_FILL_COLOR, QUtilsConvert::Color2String(m_ObjProps.m_fillColor));
  pc->AddText(this, PROP_HATCH_PEN, Int2String(m_ObjProps.m_hatchPenSize));
  pc->AddText(this, PROP_HATCH_SPACING, Int2String(m_ObjProps.m_hatchSpacing));
  pc->AddText(this, PROP_HATCH_OFFSET_X, Int2String(m_ObjProps.m_hatchOffsetX));
  pc->AddText(this, PROP_HATCH_OFFSET_Y, Int2String(m_ObjProps.m_hatchOffsetY));
  pc->AddText(this, PROP_HATCH_TYPE, Int2String(m_ObjProps.m_hatchType));
}

void CDrawObj::Register_Line_Props(IPropertyChanger* pc) {
  if (!pc) return;
  pc->AddText(this, PROP_LINE_TYPE, m_ObjProps.m_lin.GetName());
  pc->AddText(this, PROP_LINE_TYPE_SCALE, QUtilsConvert::Double2StringShown(m_ObjProps.m_lineScale, 3));
  pc->AddText(this, PROP_LINE_COLOR, QUtilsConvert::Color2String(m_ObjProps.m_lineColor));
  pc->AddNumber(this, PROP_LINE_WIDTH, m_ObjProps.m_lineWidth);
}

void CDrawObj::Update_Points_In_Properties_Panel(IPropertyChanger* pc) {
  if (!pc) return;
  // Only the rows the object showed: one that shows no centre gains none by a move.
  pc->UpdateNumber(PROP_CENTER_X, m_position.CenterPoint_X());
  pc->UpdateNumber(PROP_CENTER_Y, m_position.CenterPoint_Y());
}

// Formats each value the same way as the row registration does, for instance three decimals for
// the line type scale, so a value read here matches the one shown. When the answer is false, the
// value has not been touched.
bool CDrawObj::GetPropertyValue(PropertyType id, CString& value) const {
  switch (id) {
    case PROP_LINE_COLOR: value = QUtilsConvert::Color2String(m_ObjProps.m_lineColor); return true;
    case PROP_LINE_WIDTH: value = m_ObjProps.m_lineWidth.ToString(); return true;
    case PROP_LINE_TYPE: value = m_ObjProps.m_lin.GetName(); return true;
    case PROP_LINE_TYPE_SCALE: value = QUtilsConvert::Double2StringShown(m_ObjProps.m_lineScale, 3); return true;
    case PROP_ARROW_TYPE: value = Int2String(m_ObjProps.m_arrowType); return true;
    default: break;
  }
  // The properties above apply to every shape; the fill ones below only make sense for a shape
  // that encloses an area.
  if (!IsClosed()) return false;
  switch (id) {
    case PROP_FILL_COLOR: value = QUtilsConvert::Color2String(m_ObjProps.m_fillColor); return true;
    case PROP_FILL: value = Bool2String(m_ObjProps.GetBrush() ? 1 : 0); return true;
    default: return false;
  }
}

// ---- handles and trackers

int CDrawObj::GetHandleCount(int zoom) const {
  // Zoom 0 asks for the count without the size test. DrawTracker uses this because it has already
  // measured the object in device pixels.
  if (zoom == 0) return 8;
  const CRect r = Normalized(GetPosition());
  // Either side being too short hides all handles. At zoom 100 a side of 40 units gives 40 * 100 /
  // 200 = 20 and passes, while 38 units gives 19 and yields no handles.
  if (MulDiv(r.Height(), zoom, 200) < kMinTrackerPixels || MulDiv(r.Width(), zoom, 200) < kMinTrackerPixels) return 0;
  return 8;
}

// Numbers run round the box from the left-top corner: odd ones are corners, even ones edge
// middles. Other numbers give (0, 0), which is an ordinary point and not the NO_HANDLE mark, so an
// object that reports more than 8 handles must also supply their points.
CPoint CDrawObj::GetHandle(int n) {
  const double l = m_position.left.ToDouble();
  const double t = m_position.top.ToDouble();
  const double r = m_position.right.ToDouble();
  const double b = m_position.bottom.ToDouble();
  // The middle is taken from the unrounded edges. With edges at 0.4 and 1.4 the middle 0.9 rounds
  // to 1, whereas rounding the edges first would give 0 and 1 and an integer middle of 0.
  const int xc = QUtilsMath::Round(l + (r - l) / 2);
  const int yc = QUtilsMath::Round(t + (b - t) / 2);
  const int left = QUtilsMath::Round(l);
  const int top = QUtilsMath::Round(t);
  const int right = QUtilsMath::Round(r);
  const int bottom = QUtilsMath::Round(b);
  switch (n) {
    case 1: return CPoint(left, top);
    case 2: return CPoint(xc, top);
    case 3: return CPoint(right, top);
    case 4: return CPoint(right, yc);
    case 5: return CPoint(right, bottom);
    case 6: return CPoint(xc, bottom);
    case 7: return CPoint(left, bottom);
    case 8: return CPoint(left, yc);
    default: return CPoint(0, 0);
  }
}

// Opposite handles share a cursor because they resize along the same direction. The default serves
// corners 1 and 5 and also every number above 8.
CursorKind CDrawObj::GetHandleCursor(int n) {
  switch (n) {
    case 2:
    case 6: return CursorKind::SizeNS;
    case 3:
    case 7: return CursorKind::SizeNESW;
    case 4:
    case 8: return CursorKind::SizeWE;
    default: return CursorKind::SizeNWSE;
  }
}

CursorKind CDrawObj::GetHoveredCursor() { return CursorKind::UpArrow; }

// Besides painting, this is where the selected state follows the tracker state, so it must be
// called with trackNormal to deselect, even though nothing is drawn then.
void CDrawObj::DrawTracker(CDC* dc, TrackerState state) {
  if (!dc) {
    QLogger::Log(10, L"", kLogSource, __LINE__, QLogger::GetProductVersion());
    return;
  }
  if (state == trackNormal) {
    m_bSelected = 0;
    return;
  }
  if (state < trackNormal || state > trackActive) return;

  // Half the side of a handle: the logical width of 3 device pixels.
  POINT pixels[2] = {{0, 0}, {3, 3}};
  // Two points are converted and subtracted so that the origin of the context cancels out. This
  // has to come before RotateSpaceToDrawHandles: in a space turned by 45 degrees the step (3, 3)
  // would lie along one axis and give a wrong size.
  dc->DPtoLP(pixels, 2);
  const int s = pixels[1].x - pixels[0].x;
  // Set before the size test, so an object too small to show handles still counts as selected.
  m_bSelected = 1;
  if (IsTooSmallToDrawTrackers(dc)) return;

  CSaveDC saved(dc);
  RotateSpaceToDrawHandles(dc);
  const int n = GetHandleCount(0);
  // A pen of width 0 is one pixel wide at any scale, which keeps the handle outlines thin when
  // zoomed in.
  CPen black(PS_SOLID, 0, RGB(0, 0, 0));
  CPen* oldPen = dc->SelectObject(&black);
  for (int i = 1; i <= n; ++i) {
    const CPoint p = GetHandle(i);
    // An object can leave a gap in its numbering by returning NO_HANDLE as x.
    if (p.x == NO_HANDLE) continue;
    CBrush brush(i < 9 ? kHandleColor : kPointHandleColor);
    CBrush* oldBrush = dc->SelectObject(&brush);
    CRect handle(p.x - s, p.y - s, p.x + s, p.y + s);
    const bool pointList = m_nShape == shapePolygon || m_nShape == shapePolyline || m_nShape == shapeBezier;
    const bool ownHandles = m_nShape == shapeRoundRectangle || m_nShape == shapeChord || m_nShape == shapePie ||
                            m_nShape == shapeArc;
    // Handles 1 to 8 are always squares. From 9 on, squares are kept for point lists, wires and
    // the shapes with additional handles of their own; for everything else such a number is drawn
    // only if it is the rotation handle, and then as a circle.
    if (i >= 9 && !pointList && m_objType != objWire && !ownHandles) {
      if (Is_Rotate_Handle(i)) Draw_Rotate_Handle(handle, dc);
    } else {
      dc->Rectangle(&handle);
    }
    // The brush must be out of the context before it is destroyed at the end of this pass, since
    // GDI does not delete an object that is still selected.
    dc->SelectObject(oldBrush);
  }
  dc->SelectObject(oldPen);
}

// Measures through the context's real mapping, unlike GetHandleCount, which estimates from a zoom.
// Without a context the answer is true, so the caller draws nothing.
bool CDrawObj::IsTooSmallToDrawTrackers(CDC* dc) {
  if (!dc) return true;
  CRect r = Normalized(GetPosition());
  dc->LPtoDP(&r);
  // Conversion to device units can swap top and bottom when the logical axis points the other way,
  // which would make the height negative and every object look too small.
  r.NormalizeRect();
  return r.Height() < kMinTrackerPixels || r.Width() < kMinTrackerPixels;
}

bool CDrawObj::RotateSpaceToDrawHandles(CDC*) const { return false; }

bool CDrawObj::Is_Rotate_Handle(int) { return false; }

void CDrawObj::Draw_Dotted_Line_To_9thHandle(CDC* dc) {
  if (!dc) return;
  CSaveDC saved(dc);
  // GDI draws a dotted line only with a pen at most one device unit wide.
  CPen dotted(PS_DOT, 1, kRotateLineColor);
  CPen* old = dc->SelectObject(&dotted);
  const int x = QUtilsMath::Round((m_position.left.ToDouble() + m_position.right.ToDouble()) / 2);
  const int top = m_position.top.ToInt_Rounded();
  // The line stops 10 units short of the box and starts 90 units away from it: with the top at 500
  // it runs from 410 to 490.
  dc->MoveTo(x, top - 90);
  dc->LineTo(x, top - 10);
  dc->SelectObject(old);
}

// ---- hit tests

int CDrawObj::Intersects(const CPoint& p, int) { return Normalized(GetPosition()).PtInRect(p) ? 1 : 0; }

// Both rectangles are put in order first, because IntersectRect treats an inverted one as empty.
// Touching edges do not count: 0 to 100 and 100 to 200 give 0. A box without width or height never
// intersects, so thin shapes need their own test.
int CDrawObj::Intersects(const CRect& r) const {
  CRect common;
  return common.IntersectRect(Normalized(GetPosition()), Normalized(r)) ? 1 : 0;
}

// The point is tested as it comes. An object drawn turned, such as CText, overrides this to bring
// the point into its unturned frame.
void CDrawObj::RecalcPointForHitTest(CPoint&) const {}

// Align and GetSize measure with this rectangle and not with m_position, so an override that
// enlarges it also changes how the object is aligned and what size it reports.
CRect CDrawObj::GetInvalidateRect() { return GetPosition(); }

// ---- moving and resizing

int CDrawObj::MoveTo(const CRect& r) {
  // Zero means nothing changed, and m_position is then not rewritten. Otherwise the whole
  // rectangle is replaced by the given coordinates.
  if (r == GetPosition()) return 0;
  m_position = FrFrect(r);
  return 1;
}

void CDrawObj::MoveBy(const CSize& offset) { m_position.OffsetRect(offset); }

// Each edge follows the pointer freely, even past the opposite one, so the stored rectangle may
// end up inverted; readers that need order normalize it. An unknown number leaves the rectangle as
// it was.
void CDrawObj::MoveHandleTo(int& n, CPoint p, int) {
  CRect r = GetPosition();
  switch (n) {
    case 1: r.left = p.x; r.top = p.y; break;
    case 2: r.top = p.y; break;
    case 3: r.right = p.x; r.top = p.y; break;
    case 4: r.right = p.x; break;
    case 5: r.right = p.x; r.bottom = p.y; break;
    case 6: r.bottom = p.y; break;
    case 7: r.left = p.x; r.bottom = p.y; break;
    case 8: r.left = p.x; break;
    default: break;
  }
  MoveTo(r);
}

// Moves this object and leaves the other in place. Modes 1 to 4 match the left, right, top and
// bottom edges. The applied offset is returned so that a caller can use it further; an unknown
// mode gives a zero offset.
CSize CDrawObj::Align(int mode, CDrawObj& other) {
  const CRect o = Normalized(other.GetInvalidateRect());
  const CRect t = Normalized(GetInvalidateRect());
  CSize offset(0, 0);
  switch (mode) {
    case 1: offset.cx = o.left - t.left; break;
    case 2: offset.cx = o.right - t.right; break;
    case 3: offset.cy = o.top - t.top; break;
    case 4: offset.cy = o.bottom - t.bottom; break;
    // Matches the vertical middles: with the other object at 100 to 200 and this one at 0 to 50,
    // the offset is 150 - 25 = 125.
    case 5: offset.cy = (o.bottom + o.top) / 2 - (t.top + t.bottom) / 2; break;
    case 6: offset.cx = (o.right + o.left) / 2 - (t.left + t.right) / 2; break;
    default: break;
  }
  MoveBy(offset);
  return offset;
}

// Moves one corner freely, with no fixed proportions. Even numbers are edge middles and are
// ignored here; MoveAbscissa handles them.
void CDrawObj::MoveCorner(int n, CPoint p) {
  CRect r = GetPosition();
  switch (n) {
    case 1: r.left = p.x; r.top = p.y; break;
    case 3: r.right = p.x; r.top = p.y; break;
    case 5: r.right = p.x; r.bottom = p.y; break;
    case 7: r.left = p.x; r.bottom = p.y; break;
    default: return;
  }
  m_position = FrFrect(r);
}

// Moves a corner while keeping the proportions. The ratio is width to height in thousandths, so
// 2000 means twice as wide as high. The box grows evenly about its centre unless Alt is held, in
// which case the opposite corner stays put.
void CDrawObj::MoveCorner(int n, CPoint p, int ratio) {
  const bool symmetric = !AltHeld();
  const CPoint c = m_position.CenterPoint();
  // The pointer leads by whichever side it stretches more, measured against the ratio. With ratio
  // 2000 and the pointer 300 across and 100 down from the centre, 300000 exceeds 200000 and the
  // width leads. The products are 64-bit so that large coordinates do not overflow.
  const bool widthLed = static_cast<long long>(std::abs(c.x - p.x)) * 1000 >
                        static_cast<long long>(std::abs(c.y - p.y)) * ratio;
  const CRect r = GetPosition();
  switch (n) {
    case 1:
      // A pointer beyond the opposite edge is ignored, so this kind of drag cannot turn the box
      // inside out.
      if (p.x > r.right || p.y > r.bottom) return;
      if (widthLed) {
        // The leading side must be moved first, because the second call computes the other side
        // from the rectangle just stored.
        MoveCorner_RightLeft(symmetric, p);
        MoveCorner_NewHeight(ratio, symmetric, true);
      } else {
        MoveCorner_BottomTop(symmetric, p);
        MoveCorner_NewWidth(ratio, symmetric, true);
      }
      break;
    case 3:
      if (p.x < r.left || p.y > r.bottom) return;
      if (widthLed) {
        MoveCorner_LeftRight(symmetric, p);
        MoveCorner_NewHeight(ratio, symmetric, true);
      } else {
        MoveCorner_BottomTop(symmetric, p);
        MoveCorner_NewWidth(ratio, symmetric, false);
      }
      break;
    case 5:
      if (p.x < r.left || p.y < r.top) return;
      // Example with ratio 2000, box (0, 0, 200, 100) and pointer (300, 120): the width leads.
      // With Alt, right becomes 300 and the height 1000 * 300 / 2000 = 150, so bottom is 150.
      // Without Alt, left also moves to -100, the width is 400, the height 200, and the box spans
      // -50 to 150 about its middle at 50.
      if (widthLed) {
        MoveCorner_LeftRight(symmetric, p);
        MoveCorner_NewHeight(ratio, symmetric, false);
      } else {
        MoveCorner_TopBottom(symmetric, p);
        MoveCorner_NewWidth(ratio, symmetric, false);
      }
      break;
    case 7:
      if (p.x > r.right || p.y < r.top) return;
      if (widthLed) {
        MoveCorner_RightLeft(symmetric, p);
        MoveCorner_NewHeight(ratio, symmetric, false);
      } else {
        MoveCorner_TopBottom(symmetric, p);
        MoveCorner_NewWidth(ratio, symmetric, true);
      }
      break;
    default: break;
  }
}

// Drags a single edge with no regard to proportions. The opposite edge mirrors the move unless Alt
// is held or the caller asks for a one-sided drag.
void CDrawObj::MoveAbscissa(int n, CPoint p, bool oneSided) {
  const bool symmetric = !AltHeld() && !oneSided;
  CRect r = GetPosition();
  switch (n) {
    case 4:
      if (p.x < r.left) return;
      // Has to run before the right edge is overwritten, since it needs the old value. For a box
      // from 100 to 200 and a pointer at 230, left becomes 100 + 200 - 230 = 70, and the centre
      // stays at 150.
      if (symmetric) r.left += r.right - p.x;
      r.right = p.x;
      break;
    case 8:
      if (p.x > r.right) return;
      if (symmetric) r.right += r.left - p.x;
      r.left = p.x;
      break;
    case 2:
      if (p.y > r.bottom) return;
      if (symmetric) r.bottom += r.top - p.y;
      r.top = p.y;
      break;
    case 6:
      if (p.y < r.top) return;
      if (symmetric) r.top += r.bottom - p.y;
      r.bottom = p.y;
      break;
    default: return;
  }
  m_position = FrFrect(r);
}

// In this helper and the next three, the edge named last follows the pointer and the edge named
// first mirrors it when the drag is symmetric. The mirrored edge is computed first because it
// depends on the old position of the other.
void CDrawObj::MoveCorner_RightLeft(bool symmetric, const CPoint& p) {
  CRect r = GetPosition();
  if (symmetric) r.right += r.left - p.x;
  r.left = p.x;
  m_position = FrFrect(r);
}

void CDrawObj::MoveCorner_LeftRight(bool symmetric, const CPoint& p) {
  CRect r = GetPosition();
  if (symmetric) r.left += r.right - p.x;
  r.right = p.x;
  m_position = FrFrect(r);
}

void CDrawObj::MoveCorner_BottomTop(bool symmetric, const CPoint& p) {
  CRect r = GetPosition();
  if (symmetric) r.bottom += r.top - p.y;
  r.top = p.y;
  m_position = FrFrect(r);
}

void CDrawObj::MoveCorner_TopBottom(bool symmetric, const CPoint& p) {
  CRect r = GetPosition();
  if (symmetric) r.top += r.bottom - p.y;
  r.bottom = p.y;
  m_position = FrFrect(r);
}

// Derives the width from the current height. In the symmetric case both halves are cut to whole
// units, so a width of 101 becomes 50 on each side and 100 in total. Otherwise fromRight tells
// that the right edge is the fixed one.
void CDrawObj::MoveCorner_NewWidth(int ratio, bool symmetric, bool fromRight) {
  CRect r = GetPosition();
  const int w = MulDiv(ratio, r.Height(), 1000);
  if (symmetric) {
    const int cx = m_position.CenterPoint().x;
    r.left = cx - w / 2;
    r.right = cx + w / 2;
  } else if (fromRight) {
    r.left = r.right - w;
  } else {
    r.right = r.left + w;
  }
  m_position = FrFrect(r);
}

void CDrawObj::MoveCorner_NewHeight(int ratio, bool symmetric, bool fromBottom) {
  // The ratio is the divisor below; with zero there is no height to derive, so the one in place is
  // kept.
  if (ratio == 0) return;
  CRect r = GetPosition();
  const int h = MulDiv(1000, r.Width(), ratio);
  if (symmetric) {
    const int cy = m_position.CenterPoint().y;
    r.top = cy - h / 2;
    r.bottom = cy + h / 2;
  } else if (fromBottom) {
    r.top = r.bottom - h;
  } else {
    r.bottom = r.top + h;
  }
  m_position = FrFrect(r);
}

CString CDrawObj::PrintObjPosition() {
  const CRect r = Normalized(GetPosition());
  return L"[" + QUtilsConvert::FormatPositionDecimal(r.left) + L"   " + QUtilsConvert::FormatPositionDecimal(r.top) +
         L"   " + QUtilsConvert::FormatPositionDecimal(r.right) + L"   " +
         QUtilsConvert::FormatPositionDecimal(r.bottom) + L"]\n";
}

CPoint CDrawObj::GetAxis() const { return m_position.CenterPoint(); }

CPoint CDrawObj::Get_Anchor_For_Scroll_To_Position() { return m_position.CenterPoint(); }

// The size of the invalidation rectangle, so it includes whatever an override adds around the
// object.
CSize CDrawObj::GetSize() { return QUtilsMath::Position_To_Size(GetInvalidateRect()); }

// ---- drawing inside symbols

void CDrawObj::DrawTransformed(CDC* dc, int flag, PositionAspect pa, int showOutlets, ObjColors colors,
                               const TextPairs*, bool) const {
  // The switch is static because Draw has no parameter for it. It is cleared after the call,
  // whatever it was before. Only the scales and the line coefficient of the placement are handed
  // on; an object that needs more of the placement overrides this method, as CText does.
  m_bShowoutlets = showOutlets != 0;
  Draw(dc, colors, pa.m_scaleX, pa.m_scaleY, pa.m_lineCoef, flag);
  m_bShowoutlets = false;
}

// ---- texts, search and lists

CString CDrawObj::GetText() { return m_text; }

void CDrawObj::SetText(const CString& text) { m_text = text; }

// An empty text never matches, and the found text is written only on success.
bool CDrawObj::Search(const CString& what, CString& found) {
  if (m_text.IsEmpty()) return false;
  if (!QUtilsText::AreStringsEqual(m_text, what)) return false;
  found = m_text;
  return true;
}

CString CDrawObj::GetLabelForListOfObjects() {
  const CString key = GetPropNameForListOfObjects();
  // An object without a property name gets an empty label and the translator is not asked.
  if (key.IsEmpty()) return CString();
  return QTranslator::GetTranslator()->TranslateString(key);
}

CString CDrawObj::GetPropNameForListOfObjects() { return CString(); }

CString CDrawObj::GetDebugString() {
  const CPoint c = m_position.CenterPoint();
  return FormatString(L"CDrawObj on pos %d %d", c.x, c.y);
}

// ---- properties

void CDrawObj::SetLineColor(COLORREF color) { m_ObjProps.m_lineColor = color; }

void CDrawObj::SetLineThickness(double width) { m_ObjProps.m_lineWidth = QNumber(width); }

// Choosing a colour also switches the fill on, since otherwise the new colour would not show on an
// unfilled shape.
void CDrawObj::SetFillColor(COLORREF color) {
  m_ObjProps.m_fillColor = color;
  m_ObjProps.SetBrush(true);
}

// Reaches only the objects that GetSatelittes collects, not this object itself. The base class
// collects none, so the call has no effect unless an override adds some; null entries are
// tolerated.
void CDrawObj::SelectTypeRefAndAttributesAndRefTable(int selected) {
  std::vector<CDrawObj*> satellites;
  GetSatelittes(satellites);
  for (CDrawObj* obj : satellites) {
    if (obj) obj->SetSelected(selected);
  }
}

void CDrawObj::SetSelected(int selected) { m_bSelected = selected; }

bool CDrawObj::CanHoldText() const {
  return m_nShape == shapeRectangle || m_nShape == shapeRoundRectangle || m_nShape == shapeEllipse;
}

// Decides whether GetPropertyValue answers for the fill properties. Arcs, polylines and Bezier
// curves count as open.
bool CDrawObj::IsClosed() const {
  switch (m_nShape) {
    case shapeRectangle:
    case shapeRoundRectangle:
    case shapeEllipse:
    case shapePolygon:
    case shapeChord:
    case shapePie: return true;
    default: return false;
  }
}

bool CDrawObj::IsPolyline() const { return m_nShape == shapePolyline; }
bool CDrawObj::IsBezier() const { return m_nShape == shapeBezier; }
bool CDrawObj::IsPolygon() const { return m_nShape == shapePolygon; }

// ---- neutral defaults

void CDrawObj::SetRadius(int) {}
bool CDrawObj::IsCircle() { return false; }
void CDrawObj::SetAttribValue(const CString&, const CString&) {}
void CDrawObj::SaveArrowScale(CMarkup*) const {}
void CDrawObj::ToggleVertical(int) {}
void CDrawObj::ToggleHorizontal(int) {}
void CDrawObj::Otoc(int) {}
// Empty because a plain shape has nothing to measure; CText overrides it to fit its box to the
// text.
void CDrawObj::Refresh() {}
void CDrawObj::Invalidate() {}
unsigned CDrawObj::GetDruhPisma() const { return 0; }
void CDrawObj::SetWireShape(int) {}
void CDrawObj::OnDelete() {}
void CDrawObj::ChangeProperty(PropertyType, const CString&, bool&, int) {}
double CDrawObj::Get_Arrow_Scale_X() { return 1.0; }
double CDrawObj::Get_Arrow_Scale_Y() { return 1.0; }
void CDrawObj::Set_Arrow_Scale_X(double) {}
void CDrawObj::Set_Arrow_Scale_Y(double) {}
bool CDrawObj::CanBeDeleted() { return true; }
void CDrawObj::SetWireName(const CString&) {}
void CDrawObj::SetWireName_From_Properties(const CString&) {}
CString CDrawObj::GetWireName() { return CString(); }
void CDrawObj::OnPropertiesPaneSaveVerb() const {}
void CDrawObj::RotatePoints(CPoint, int) {}
void CDrawObj::TurnAbout(CPoint centre, int degrees) { Rotate(centre, degrees); }
// The same range of shapes for which Rotate turns the points. Other shapes would only have their
// centre moved, so they answer false.
bool CDrawObj::CanTurnAbout(int) const { return m_nShape >= shapeLine && m_nShape <= shapeBezier; }
void CDrawObj::RegisterProps(IPropertyChanger*) {}
int CDrawObj::GetTurns() const { return 0; }
int CDrawObj::IsSingleLine() const { return 0; }
bool CDrawObj::IsCElem() { return false; }
bool CDrawObj::IsDim() const { return false; }
int CDrawObj::IsGate() { return 0; }
int CDrawObj::IsCText() const { return 0; }
int CDrawObj::IsTrafo() { return 0; }
int CDrawObj::IsFreeText() const { return 0; }
int CDrawObj::IsQImage() { return 0; }
int CDrawObj::IsQIObvod() { return 0; }
bool CDrawObj::IsVisible() const { return true; }
bool CDrawObj::IsLink() { return false; }
bool CDrawObj::HasLink() { return false; }
bool CDrawObj::HasChild(int) { return false; }
CDrawObj* CDrawObj::GetChild(int) { return nullptr; }
int CDrawObj::GetChildrenCount() { return 0; }
void CDrawObj::GetSatelittes(std::vector<CDrawObj*>&) const {}
void CDrawObj::Normalize() {}
void CDrawObj::SetWireMoving(int, int) {}
// This and the five methods after it work on the font from GetEditableEfont. A derived object gets
// all six by overriding that one method; without a font they return 0 and change nothing.
int CDrawObj::OnFormatFontColor(COLORREF color) {
  EFont* font = GetEditableEfont();
  return font ? font->FormatColor(color) : 0;
}
int CDrawObj::OnFormatFontSize(int size) {
  EFont* font = GetEditableEfont();
  return font ? font->FormatSize(size) : 0;
}
int CDrawObj::OnFormatFontBold(bool bold) {
  EFont* font = GetEditableEfont();
  return font ? font->FormatBold(bold) : 0;
}
int CDrawObj::OnFormatFontItal(bool italic) {
  EFont* font = GetEditableEfont();
  return font ? font->FormatItal(italic) : 0;
}
int CDrawObj::OnFormatFontUnder(bool underline) {
  EFont* font = GetEditableEfont();
  return font ? font->FormatUnder(underline) : 0;
}
int CDrawObj::OnFormatFontname(CString name) {
  EFont* font = GetEditableEfont();
  return font ? font->FormatFaceName(name) : 0;
}
const EFont* CDrawObj::GetEfont() const { return nullptr; }
// Null means the object has no font of its own to edit, which turns the font formatting methods
// into no-ops.
EFont* CDrawObj::GetEditableEfont() { return nullptr; }
int CDrawObj::IsValid() const { return 1; }
void CDrawObj::Resize(double) {}
bool CDrawObj::GetChildren(std::vector<CDrawObj*>*) { return false; }
bool CDrawObj::IsSatelite() const { return false; }
void CDrawObj::SetCable(const CString&) {}
bool CDrawObj::HasFillOrHatch() { return false; }
bool CDrawObj::Move_Allowed() const { return true; }
void CDrawObj::SetWireShowLabel(bool) {}
void CDrawObj::SetWireShowLink(bool) {}
// This and the two methods below add nothing, so the caller's list stays as it was passed in.
void CDrawObj::Priprav_Kotovaci_Zlomy(std::vector<QPoint>*) {}
void CDrawObj::Priprav_Kotovaci_Ticks(std::vector<int>*, bool) {}
void CDrawObj::Priprav_Circles_To_Dim(std::vector<std::pair<CPoint, double>>*) {}

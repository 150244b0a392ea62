/*
 * Keeps an arc as three points and derives the rest from them on demand: the circle's bounding
 * square, the start and the end come from GetArc each time and are not stored. Hit tests, drawing
 * and the repaint area first try for a circle and fall back to a straight line, or to the box
 * around the points, when there is none. Dragging a handle or turning changes the points first and
 * then refreshes m_position from the new repaint area.
 */
#include "drawing/QArc_3_P.h"

#include "DC.h"
#include "GdiObjects.h"
#include "Markup.h"
#include "drawing/IPropertyChanger.h"
#include "drawing/ObjColors.h"
#include "drawing/QLin.h"
#include "foundation/QLogger.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsDraw.h"
#include "foundation/QUtilsMath.h"

const wchar_t* const QArc_3_P::kLogSource = L"..\\common\\QArc_3_P";

namespace {

const wchar_t* const kElemArc3P = L"arc_3p";
const wchar_t* const kAttrP1 = L"p_1";
const wchar_t* const kAttrP2 = L"p_2";
const wchar_t* const kAttrP3 = L"p_3";

// A COLORREF holds red in its lowest byte, so this is pure red.
constexpr COLORREF kEmphasisColor = 0x0000FF;
// Margin around the three points of an arc that defines no circle.
constexpr int kLineMargin = 20;

QPoint Scaled(const QPoint& p, double sx, double sy) {
  // The point is brought to whole units before scaling, so the scaled points start from the same
  // whole coordinates as the handles.
  const CPoint c = p.ToCPoint();
  return QPoint(c.x * sx, c.y * sy);
}

}  // namespace

void QArc_3_P::Log(int line) { QLogger::Log(10, L"", kLogSource, line, QLogger::GetProductVersion()); }

// With the three points together IsValid gives 0 until one of them is moved away.
QArc_3_P::QArc_3_P(const CPoint& p) : m_p1(p), m_p2(p), m_p3(p) {}

QArc_3_P::QArc_3_P(CMarkup* reader) {
  if (!reader) {
    Log(__LINE__);
    return;
  }
  m_ObjProps = ObjProps::FromTokens(reader);
  m_p1 = QUtilsConvert::Attrib2QPoint(reader, kAttrP1);
  m_p2 = QUtilsConvert::Attrib2QPoint(reader, kAttrP2);
  m_p3 = QUtilsConvert::Attrib2QPoint(reader, kAttrP3);
}

QArc_3_P::~QArc_3_P() = default;

bool QArc_3_P::GetArc(CRect& square, CPoint& start, CPoint& end) const {
  return QUtilsMath::CRect_And_Points_For_Arc(m_p1, m_p2, m_p3, square, start, end);
}

void QArc_3_P::GetLine(CPoint& a, CPoint& b) const {
  a = m_p1.ToCPoint();
  b = m_p3.ToCPoint();
}

// ---- handles

int QArc_3_P::GetHandleCount(int) const { return 3; }

CPoint QArc_3_P::GetHandle(int n) {
  switch (n) {
    case 1: return m_p1.ToCPoint();
    case 2: return m_p2.ToCPoint();
    case 3: return m_p3.ToCPoint();
    default: Log(__LINE__); return CPoint(0, 0);
  }
}

CursorKind QArc_3_P::GetHandleCursor(int) { return CursorKind::SizeAll; }

void QArc_3_P::MoveHandleTo(int& n, CPoint p, int) {
  switch (n) {
    case 1: Set_Point_1(p); break;
    case 2: Set_Point_2(p); break;
    case 3: Set_Point_3(p); break;
    default: Log(__LINE__); break;
  }
  // Has to follow the switch, since the area is computed from the points just changed.
  m_position = FrFrect(GetInvalidateRect());
}

bool QArc_3_P::IsTooSmallToDrawTrackers(CDC*) { return false; }

// ---- hit tests

int QArc_3_P::Intersects(const CPoint& p, int tolerance) {
  const int w = m_ObjProps.m_lineWidth.ToInt_Rounded();
  CRect square;
  CPoint start, end;
  if (GetArc(square, start, end)) {
    // A point outside the circle's bounding square is a miss, which spares the curve test.
    if (!QUtilsMath::MyPtInRect(square, p)) return 0;
    const POINT pts[4] = {square.TopLeft(), square.BottomRight(), start, end};
    return QUtilsMath::HitCurve(QUtilsMath::CURVE_ARC, pts, 4, p, w, tolerance);
  }
  CPoint a, b;
  GetLine(a, b);
  return QUtilsMath::HitLine(a, p, b, w, tolerance);
}

int QArc_3_P::Intersects(const CRect& rect) const {
  CRect square;
  CPoint start, end;
  // Equal second and third points are treated as a line here, as in Draw, without asking for a
  // circle.
  if (m_p2 != m_p3 && GetArc(square, start, end)) {
    const POINT pts[4] = {square.TopLeft(), square.BottomRight(), start, end};
    CRect q = rect;
    // A band dragged up or to the left has its edges swapped; the tests below need them in order.
    q.NormalizeRect();
    return QUtilsMath::HitCurve(QUtilsMath::CURVE_ARC, pts, 4, q);
  }
  // No circle: the object is the line it is drawn as, and only a band that meets the
  // line selects it.
  CPoint a, b;
  GetLine(a, b);
  CRect q = rect;
  q.NormalizeRect();
  return QUtilsMath::MyPtInRect(q, a) || QUtilsMath::MyPtInRect(q, b) || QUtilsMath::IntersectsLineRect(a, b, q) ? 1
                                                                                                              : 0;
}

// ---- drawing

void QArc_3_P::Draw(CDC* dc, const ObjColors& colors, double sx, double sy, double lineCoef, int) const {
  if (!dc) return;
  const QPoint p1 = Scaled(m_p1, sx, sy), p2 = Scaled(m_p2, sx, sy), p3 = Scaled(m_p3, sx, sy);

  const int width = QUtilsMath::Round(m_ObjProps.m_lineWidth.ToInt_Rounded() * lineCoef);
  COLORREF color = m_ObjProps.m_lineColor;
  // Emphasis wins over the caller's colour, and the caller's colour, when not 0, wins over the
  // object's own.
  if (m_bEmphasized) color = kEmphasisColor;
  else if (colors.m_color != 0) color = colors.m_color;
  CPen pen;
  if (!m_ObjProps.m_lin.MakePen(pen, width, color, m_ObjProps.m_lineScale, m_ObjProps.GetLineEnding()))
    pen.CreatePen(PS_SOLID, width, color);
  CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
  CPen* oldPen = dc->SelectObject(&pen);

  CRect square;
  CPoint start, end;
  // This compares the unscaled points. While the last two are the same, the line ends at the
  // second point.
  if (m_p2 == m_p3) {
    dc->MoveTo(p1.ToCPoint());
    dc->LineTo(p2.ToCPoint());
  } else if (QUtilsMath::CRect_And_Points_For_Arc(p1, p2, p3, square, start, end)) {
    dc->Arc(&square, start, end);
  } else {
    // On one line, or the first two points the same: the line from the first point to
    // the third.
    dc->MoveTo(p1.ToCPoint());
    dc->LineTo(p3.ToCPoint());
  }
  // The local pen must be out of the device context before it is destroyed at the end of the
  // method.
  dc->SelectObject(oldPen);
  if (oldBrush) dc->SelectObject(oldBrush);
}

bool QArc_3_P::IsZeroSize() { return false; }

// ---- area

CRect QArc_3_P::Position_From_Three_Points() const {
  const POINT pts[3] = {m_p1.ToCPoint(), m_p2.ToCPoint(), m_p3.ToCPoint()};
  CRect r = QUtilsDraw::PointsToRect(pts, 3);
  // Points on a horizontal or vertical line span a box without height or width; 20 on each side
  // makes it 40 across, so there is an area to repaint.
  r.InflateRect(kLineMargin, kLineMargin);
  return r;
}

CRect QArc_3_P::GetInvalidateRect() {
  CRect square;
  CPoint start, end;
  if (GetArc(square, start, end)) {
    const POINT pts[4] = {square.TopLeft(), square.BottomRight(), start, end};
    CRect out;
    // The line width goes in so that the area covers the thickness of the stroke. If this fails,
    // the box around the three points is used instead.
    if (QUtilsMath::Curve_To_Rect(QUtilsMath::CURVE_ARC, pts, 4, out, m_ObjProps.m_lineWidth.ToInt_Rounded()))
      return out;
  }
  return Position_From_Three_Points();
}

CSize QArc_3_P::GetSize() { return QUtilsMath::Position_To_Size(GetInvalidateRect()); }

void QArc_3_P::MoveBy(const CSize& offset) {
  m_p1 += offset;
  m_p2 += offset;
  m_p3 += offset;
}

void QArc_3_P::TurnAbout(CPoint centre, int degrees) {
  // Each point is turned from its whole coordinates, so fractions entered in the property pane do
  // not survive a turn.
  for (QPoint* p : {&m_p1, &m_p2, &m_p3}) *p = QPoint(QUtilsMath::RotatePoint(centre, degrees, p->ToCPoint()));
  m_position = FrFrect(GetInvalidateRect());
}

void QArc_3_P::Resize(double f) {
  // Scales about the drawing's origin, so the arc moves as well as grows: with f = 2 the point
  // (100, 50) goes to (200, 100). The line width stays.
  m_p1 *= f;
  m_p2 *= f;
  m_p3 *= f;
}

// Two equal points are still valid, because the object is then drawn as a line; only three equal
// points give 0.
int QArc_3_P::IsValid() const { return m_p1 == m_p2 && m_p2 == m_p3 ? 0 : 1; }

CPoint QArc_3_P::GetAxis() const { return m_p1.ToCPoint(); }

CString QArc_3_P::GetPropNameForListOfObjects() { return L"ids_lob_arc_3_p"; }

// ---- property pane

void QArc_3_P::ChangeProperty(PropertyType id, const CString& value, bool& changed, int mode) {
  QNumber* target = nullptr;
  switch (id) {
    case PROP_POINT_A_X: target = &m_p1.x; break;
    case PROP_POINT_A_Y: target = &m_p1.y; break;
    case PROP_POINT_B_X: target = &m_p2.x; break;
    case PROP_POINT_B_Y: target = &m_p2.y; break;
    case PROP_POINT_C_X: target = &m_p3.x; break;
    case PROP_POINT_C_Y: target = &m_p3.y; break;
    default: return;
  }
  const QNumber before = *target;
  QUtilsConvert::Assign_QNumber(*target, value, mode);
  // The flag is only ever set, not cleared, so a caller can pass the same one through several
  // objects. An unknown id returns earlier and leaves it alone.
  if (before != *target) changed = true;
}

void QArc_3_P::RegisterProps(IPropertyChanger* pc) {
  if (!pc || !pc->IsActive()) return;
  pc->BeginRegistration(1);
  Update_Points_In_Properties_Panel(pc);
  Register_Line_Props(pc);
  pc->EndRegistration();
}

void QArc_3_P::Update_Points_In_Properties_Panel(IPropertyChanger* pc) {
  // The ids match the cases of ChangeProperty; a coordinate added here needs its case there to be
  // editable.
  if (!pc) return;
  pc->AddNumber(this, PROP_POINT_A_X, m_p1.x);
  pc->AddNumber(this, PROP_POINT_A_Y, m_p1.y);
  pc->AddNumber(this, PROP_POINT_B_X, m_p2.x);
  pc->AddNumber(this, PROP_POINT_B_Y, m_p2.y);
  pc->AddNumber(this, PROP_POINT_C_X, m_p3.x);
  pc->AddNumber(this, PROP_POINT_C_Y, m_p3.y);
}

// ---- XML

void QArc_3_P::SaveToXml(CMarkup* writer) const {
  if (!writer) return;
  writer->AddElem(kElemArc3P);
  QUtilsConvert::QPoint2Attrib(writer, kAttrP1, m_p1);
  QUtilsConvert::QPoint2Attrib(writer, kAttrP2, m_p2);
  QUtilsConvert::QPoint2Attrib(writer, kAttrP3, m_p3);
  m_ObjProps.SaveToXml(writer);
}

/*
 * Handles a linear dimension built from three points: A and B are measured, and C sets where the
 * dimension line runs. Calc_Dim_Points combines them with the direction into the line's ends P1
 * and P2, on which label placing, hit tests and drawing rest. Edits through handles or properties
 * finish with Position_Label(false), so text and label follow the new geometry. With dir_none
 * nothing is drawn or saved.
 */
#include "drawing/QDimLine.h"

#include <cmath>

#include "DC.h"
#include "GdiObjects.h"
#include "Markup.h"
#include "drawing/IPropertyChanger.h"
#include "foundation/QLogger.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsDraw.h"
#include "foundation/QUtilsMath.h"

namespace {

const wchar_t* const kLogSource = L"..\\common\\QDimLine";
const wchar_t* const kElemDimLine = L"dim_line";
const wchar_t* const kAttrDirection = L"dir";

// Half the length of a fixed extension line, and how far a floor-plan extension line
// runs on beyond the dimension line.
constexpr int kExtRun = 14;
constexpr COLORREF kGuideColor = 0x808080;

void Log(int line) { QLogger::Log(10, L"", kLogSource, line, QLogger::GetProductVersion()); }

}  // namespace

// The direction is not given here; SetPointC_And_Dir sets it.
QDimLine::QDimLine(const CPoint& a, const CPoint& b, const CPoint& c) : m_c(c) {
  m_a = QPoint(a);
  m_b = QPoint(b);
}

QDimLine::QDimLine(CMarkup* reader, QDocSxe* page) {
  AttachTo(page);
  if (!reader) return;
  m_a = QUtilsConvert::Attrib2QPoint(reader, L"a");
  m_b = QUtilsConvert::Attrib2QPoint(reader, L"b");
  m_c = QUtilsConvert::Attrib2QPoint(reader, L"c");
  m_direction = QUtilsConvert::String2Int(reader->GetAttrib(kAttrDirection));
  ReadCommon(reader);
}

QDimLine::~QDimLine() = default;

// Passing dir_none keeps the present direction, so C can be moved alone.
void QDimLine::SetPointC_And_Dir(const QPoint& c, DimDirection d) {
  m_c = c;
  if (d != dir_none) m_direction = d;
  Position_Label(false);
}

// ---- geometry

void QDimLine::Calc_Aligned_Dim_Points(CPoint& p1, CPoint& p2) const {
  const CPoint a = m_a.ToCPoint();
  const CPoint b = m_b.ToCPoint();
  const CPoint c = m_c.ToCPoint();
  // The points are turned about A until A-B lies level, P1 and P2 are taken at C's height there,
  // and both are turned back. For A (0, 0), B (30, 40) and C (22, 46), B becomes (50, 0) and C
  // (50, 10); (0, 10) and (50, 10) turn back to P1 (-8, 6) and P2 (22, 46).
  const double theta = std::atan2(static_cast<double>(b.y - a.y), static_cast<double>(b.x - a.x));
  const CPoint b1 = QUtilsMath::RotatePointRad(a, -theta, b);
  const CPoint c1 = QUtilsMath::RotatePointRad(a, -theta, c);
  p1 = QUtilsMath::RotatePointRad(a, theta, CPoint(a.x, c1.y));
  p2 = QUtilsMath::RotatePointRad(a, theta, CPoint(b1.x, c1.y));
}

void QDimLine::Calc_Dim_Points(CPoint& p1, CPoint& p2) const {
  // P1 belongs to A and P2 to B. For A (0, 0), B (100, 30) and C (50, 80), horizontal gives (0,
  // 80) and (100, 80), vertical (50, 0) and (50, 30). Other directions leave the outputs
  // untouched.
  switch (m_direction) {
    case dir_horizontal:
      p1 = CPoint(m_a.x.ToInt_Rounded(), m_c.y.ToInt_Rounded());
      p2 = CPoint(m_b.x.ToInt_Rounded(), m_c.y.ToInt_Rounded());
      break;
    case dir_vertical:
      p1 = CPoint(m_c.x.ToInt_Rounded(), m_a.y.ToInt_Rounded());
      p2 = CPoint(m_c.x.ToInt_Rounded(), m_b.y.ToInt_Rounded());
      break;
    case dir_aligned: Calc_Aligned_Dim_Points(p1, p2); break;
    default: break;
  }
}

CString QDimLine::Get_Line_Length(const CPoint& p1, const CPoint& p2, const QDimStyle& style) const {
  if (m_direction == dir_none || !GetDiagram()) return L"0";
  QNumber length;
  // The aligned length comes from A and B themselves, since P1 and P2 have been rounded to whole
  // units. The other directions measure only their own axis: for A (0, 0) and B (100, 30),
  // horizontal shows 100, not 104.4.
  if (m_direction == dir_aligned)
    length = QUtilsMath::Distance2Points_Q(m_a, m_b);
  else
    length = QUtilsMath::Distance2Points_Q(QPoint(p1), QPoint(p2));
  return FormatDimension(length, GetDiagramScale(), style);
}

double QDimLine::Get_Text_Angle() const {
  switch (m_direction) {
    // Vertical text reads upward, whichever of A and B is higher.
    case dir_vertical: return -M_PI / 2;
    case dir_aligned: return Get_Text_Angle_Of_Aligned_Line(m_a.ToCPoint(), m_b.ToCPoint());
    default: return 0.0;
  }
}

// The text has to be in place before Calc_Label_Position, which works from the label's size. Text
// and angle are renewed when recording too; only the label's place is then left alone.
void QDimLine::Position_Label(bool record) {
  CPoint p1, p2;
  Calc_Dim_Points(p1, p2);
  const QDimStyle style = GetDimStyle();
  m_label.SetText(m_customText.IsEmpty() ? Get_Line_Length(p1, p2, style) : m_customText);
  m_label.Refresh();
  const double angle = style.m_alignText ? Get_Text_Angle() : 0.0;
  m_label.SetAngle(angle);
  const CRect r = Calc_Label_Position(QUtilsMath::GetCenterPoint(p1, p2), angle, style);
  Record_Or_Place_Label(r, record);
}

// ---- handles

CPoint QDimLine::GetHandle(int n) {
  switch (n) {
    case 1: return m_a.ToCPoint();
    case 2: return m_b.ToCPoint();
    case 3: return m_c.ToCPoint();
    default: Log(__LINE__); return CPoint(0, 0);
  }
}

void QDimLine::MoveHandleTo(int& n, CPoint p, int) {
  switch (n) {
    case 1: m_a = QPoint(p); break;
    case 2: m_b = QPoint(p); break;
    case 3: m_c = QPoint(p); break;
    default: Log(__LINE__); break;
  }
  Position_Label(false);
}

void QDimLine::DrawTracker(CDC* dc, TrackerState state) {
  // The guides are needed only with fixed-length extension lines, as the other styles already draw
  // them from near the measured points.
  if (dc && state != trackNormal && GetDimStyle().m_fixedLengthExtLines) {
    // The full extension lines as a guide to what the short ones stand for.
    CPoint p1, p2;
    Calc_Dim_Points(p1, p2);
    // Width 0 gives a pen one pixel wide at any zoom.
    CPen grey(PS_SOLID, 0, kGuideColor);
    CPen* old = dc->SelectObject(&grey);
    dc->MoveTo(m_a.ToCPoint());
    dc->LineTo(p1);
    dc->MoveTo(m_b.ToCPoint());
    dc->LineTo(p2);
    // The former pen must be back before the base class draws and before the grey one is
    // destroyed.
    dc->SelectObject(old);
  }
  CDrawObj::DrawTracker(dc, state);
}

// ---- hit tests

int QDimLine::Intersects(const CPoint& p, int tolerance) {
  // Both extension lines are tested over their full length, even where the style draws them short
  // or with a gap.
  CPoint p1, p2;
  Calc_Dim_Points(p1, p2);
  const CPoint a = m_a.ToCPoint();
  const CPoint b = m_b.ToCPoint();
  if (QUtilsMath::HitLine(a, p, p1, 2, tolerance)) return 1;
  if (QUtilsMath::HitLine(b, p, p2, 2, tolerance)) return 1;
  if (QUtilsMath::HitLine(p1, p, p2, 2, tolerance)) return 1;
  return 0;
}

int QDimLine::Intersects(const CRect& r) const {
  CPoint p1, p2;
  Calc_Dim_Points(p1, p2);
  // The outline as one path of three segments, A to P1 to P2 to B; the loop stops at 3 because it
  // reads path[i + 1].
  const CPoint path[4] = {m_a.ToCPoint(), p1, p2, m_b.ToCPoint()};
  for (int i = 0; i < 3; ++i) {
    if (r.PtInRect(path[i]) || r.PtInRect(path[i + 1])) return 1;
    if (QUtilsMath::IntersectsLineRect(path[i], path[i + 1], r)) return 1;
  }
  return 0;
}

CRect QDimLine::GetInvalidateRect() {
  // Aligned ends can lie outside the box of A, B and C, such as P1 (-8, 6) for A (0, 0), B (30,
  // 40) and C (22, 46). In the horizontal and vertical directions the coordinates of P1 and P2 are
  // taken from the three points, so their box is enough.
  if (m_direction == dir_aligned) {
    CPoint p1, p2;
    Calc_Dim_Points(p1, p2);
    return QUtilsDraw::PointsToRect(std::vector<CPoint>{m_a.ToCPoint(), p1, p2, m_b.ToCPoint()});
  }
  return QUtilsDraw::PointsToRect(std::vector<CPoint>{m_a.ToCPoint(), m_b.ToCPoint(), m_c.ToCPoint()});
}

// ---- drawing

void QDimLine::Draw_Ext_Line(CDC* dc, const QDimStyle& style, CPoint from, CPoint to) const {
  // The short line is centred on the dimension line: from (0, 0) to (0, 80) it covers y from 66 to
  // 94.
  if (style.m_fixedLengthExtLines) {
    CPoint before, beyond;
    QUtilsMath::Extend_Line_Segment_One(from, to, -kExtRun, before);
    QUtilsMath::Extend_Line_Segment_One(from, to, kExtRun, beyond);
    dc->MoveTo(before);
    dc->LineTo(beyond);
    return;
  }
  const int off = style.m_offsetFromOrigin;
  // Leaves a gap at the measured point: an offset of 10 on a line from (0, 0) to (0, 80) starts it
  // at (0, 10). An offset as long as the line or longer is ignored, as it would push the start
  // past the end.
  if (off != 0 && off < QUtilsMath::GetLength(from, to)) {
    CPoint moved;
    // The point off units from "from" toward "to".
    QUtilsMath::Extend_Line_Segment_One(to, from, -off, moved);
    from = moved;
  }
  CPoint end = to;
  // Only the floor-plan style crosses the dimension line; otherwise the extension line ends on it.
  if (style.m_arrow == QDimStyle::arrow_floor_plan) QUtilsMath::Extend_Line_Segment_One(from, to, kExtRun, end);
  dc->MoveTo(from);
  dc->LineTo(end);
}

void QDimLine::Draw_Dim_Line_Floor_Plan(CDC* dc, CPoint p1, CPoint p2, COLORREF color, double sx, double sy) {
  dc->MoveTo(p1);
  dc->LineTo(p2);
  QUtilsDraw::SipkaWithoutStem(dc, ArrowTick, p1, p2, color, true, sx, sy, 1.0, 1.0);
  QUtilsDraw::SipkaWithoutStem(dc, ArrowTick, p2, p1, color, true, sx, sy, 1.0, 1.0);
}

void QDimLine::Draw(CDC* dc, const ObjColors&, double sx, double sy, double, int) const {
  // The page is required here but not in DrawInternal, which takes whatever style GetDimStyle
  // finds.
  if (!GetDiagram() || m_direction == dir_none) return;
  DrawInternal(dc, sx, sy);
}

void QDimLine::DrawInternal(CDC* dc, double sx, double sy) const {
  if (!dc || m_direction == dir_none) return;
  const QDimStyle style = GetDimStyle();
  CPoint p1, p2;
  Calc_Dim_Points(p1, p2);
  CPen extPen(PS_SOLID, style.m_extLine.m_width, style.m_extLine.m_color);
  CPen dimPen(PS_SOLID, style.m_dimLine.m_width, style.m_dimLine.m_color);
  CPen* old = dc->SelectObject(&extPen);
  Draw_Ext_Line(dc, style, m_a.ToCPoint(), p1);
  Draw_Ext_Line(dc, style, m_b.ToCPoint(), p2);
  // The result is dropped on purpose: it is extPen, while old must keep the caller's pen for the
  // restore at the end.
  dc->SelectObject(&dimPen);
  switch (style.m_arrow) {
    case QDimStyle::arrow_heads:
    case QDimStyle::arrow_alternative:
      Draw_Dim_Line_With_Arrows(dc, p1, p2, style.m_dimLine.m_color, sx, sy,
                                style.m_arrow == QDimStyle::arrow_alternative);
      break;
    case QDimStyle::arrow_floor_plan: Draw_Dim_Line_Floor_Plan(dc, p1, p2, style.m_dimLine.m_color, sx, sy); break;
    default: Log(__LINE__); break;
  }
  dc->SelectObject(old);
}

// ---- properties

void QDimLine::RegisterMoreProps(IPropertyChanger* pc) {
  // C gets no rows while it coincides with B.
  if (m_c == m_b) return;
  pc->AddNumber(this, PROP_POINT_C_X, m_c.x);
  pc->AddNumber(this, PROP_POINT_C_Y, m_c.y);
}

void QDimLine::ChangeProperty(PropertyType id, const CString& value, bool& changed, int flag) {
  QDim::ChangeProperty(id, value, changed, flag);
  QNumber n;
  // The parsed number is used for C alone; a custom text that happens to be a number is already
  // handled by the base class and matches neither id.
  if (QUtilsConvert::String_2_QNumber_WithUnit(value, flag, n)) {
    if (id == PROP_POINT_C_X) m_c.x = n;
    if (id == PROP_POINT_C_Y) m_c.y = n;
  }
  // Also needed for A and B, whose change in the base class does not place the label.
  Position_Label(false);
}

void QDimLine::MoveBy(const CSize& offset) {
  // C moves with A and B, so P1 and P2 shift by the same offset and the label's stored shift stays
  // valid.
  m_c.x += offset.cx;
  m_c.y += offset.cy;
  QDim::MoveBy(offset);
}

// ---- XML

void QDimLine::SaveToXml(CMarkup* writer) const {
  // Tested before AddElem, so that no empty element is left behind.
  if (!writer || m_direction == dir_none) return;
  writer->AddElem(kElemDimLine);
  QUtilsConvert::QPoint2Attrib(writer, L"a", m_a);
  QUtilsConvert::QPoint2Attrib(writer, L"b", m_b);
  QUtilsConvert::QPoint2Attrib(writer, L"c", m_c);
  writer->SetAttrib(kAttrDirection, m_direction);
  SaveCommon(writer);
}

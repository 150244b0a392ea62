/*
 * Shows a stored value along a line from A to B; the value comes from Set_Value or the file, not
 * from the distance between the points. Position_Label joins prefix and formatted value, or takes
 * the custom text, and then places the label. The flag for two heads selects both the label's
 * placing and the way Draw paints the line.
 */
#include "drawing/QDimCircle.h"

#include "DC.h"
#include "GdiObjects.h"
#include "Markup.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsDraw.h"
#include "foundation/QUtilsMath.h"

// Shared by all circle dimensions and refreshed by each constructor, so a changed setting reaches
// older labels when they are next placed.
CString QDimCircle::m_diameter_prefix;

namespace {

const wchar_t* const kLogSource = L"..\\common\\QDimCircle";
const wchar_t* const kElemDimCircle = L"dim_circle";
const wchar_t* const kAttrValue = L"val";
const wchar_t* const kAttrTwoArrows = L"arr2";

constexpr double kHeadWidth = 0.33;

void Log(int line) { QLogger::Log(10, L"", kLogSource, line, QLogger::GetProductVersion()); }

}  // namespace

// Without a settings instance the prefix keeps its earlier value.
void QDimCircle::TakePrefixFromSettings() {
  if (QSettings::HasInstance()) m_diameter_prefix = QSettings::GetInstance()->Get_Diameter_Prefix();
}

QDimCircle::QDimCircle(const CPoint& a) {
  m_a = QPoint(a);
  m_b = m_a;
  TakePrefixFromSettings();
}

// The page is attached before the reader is tested, so it is set even when there is nothing to
// read.
QDimCircle::QDimCircle(CMarkup* reader, QDocSxe* page) {
  AttachTo(page);
  TakePrefixFromSettings();
  if (!reader) return;
  m_a = QUtilsConvert::Attrib2QPoint(reader, L"a");
  m_b = QUtilsConvert::Attrib2QPoint(reader, L"b");
  m_value = QUtilsConvert::String2Int(reader->GetAttrib(kAttrValue));
  m_twoArrows = QUtilsConvert::String2Bool(reader->GetAttrib(kAttrTwoArrows));
  ReadCommon(reader);
}

QDimCircle::~QDimCircle() = default;

CString QDimCircle::Get_Value_Formatted(const QDimStyle& style) const {
  // Off a diagram the label therefore shows the prefix alone, unless a custom text replaces both.
  if (!GetDiagram()) return CString();
  return FormatDimension(QNumber(m_value), GetDiagramScale(), style);
}

void QDimCircle::Position_Label(bool record) {
  const QDimStyle style = GetDimStyle();
  m_label.SetText(m_customText.IsEmpty() ? m_diameter_prefix + Get_Value_Formatted(style) : m_customText);
  const CPoint a = m_a.ToCPoint();
  const CPoint b = m_b.ToCPoint();
  if (m_twoArrows) {
    const double angle = style.m_alignText ? Get_Text_Angle_Of_Aligned_Line(a, b) : 0.0;
    m_label.SetAngle(angle);
    Record_Or_Place_Label(Calc_Label_Position(QUtilsMath::GetCenterPoint(a, b), angle, style), record);
    return;
  }
  // One head: the text starts at B, on the side away from A.
  const CSize size = m_label.GetTextSize();
  const int hh = size.cy / 2;
  // With B at (200, 100) and a text of 40 by 20, the rectangle spans x from 200 to 240; if A lies
  // to the right of B it moves to 160 to 200. When A and B share an x, the text stays on the
  // right.
  CRect r(b.x, b.y - hh, b.x + size.cx, b.y + hh);
  if (a.x > b.x) r.OffsetRect(-size.cx, 0);
  // With one head the user's shift is neither recorded nor applied: the label goes to the computed
  // place whatever record says.
  m_label.MoveTo(r);
}

CPoint QDimCircle::GetHandle(int n) {
  switch (n) {
    case 1: return m_a.ToCPoint();
    case 2: return m_b.ToCPoint();
    default: Log(__LINE__); return CPoint(0, 0);
  }
}

// Dragging a handle leaves m_value alone, so the label moves but its number stays until Set_Value
// is called.
void QDimCircle::MoveHandleTo(int& n, CPoint p, int) {
  switch (n) {
    case 1: m_a = QPoint(p); break;
    case 2: m_b = QPoint(p); break;
    default: Log(__LINE__); break;
  }
  Position_Label(false);
}

int QDimCircle::Intersects(const CPoint& p, int tolerance) {
  return QUtilsMath::HitLine(m_a.ToCPoint(), p, m_b.ToCPoint(), 2, tolerance) ? 1 : 0;
}

int QDimCircle::Intersects(const CRect& r) const {
  const CPoint a = m_a.ToCPoint();
  const CPoint b = m_b.ToCPoint();
  // Testing the ends also catches a line lying wholly inside the rectangle.
  return r.PtInRect(a) || r.PtInRect(b) || QUtilsMath::IntersectsLineRect(a, b, r) ? 1 : 0;
}

CRect QDimCircle::GetInvalidateRect() {
  return QUtilsDraw::PointsToRect(std::vector<CPoint>{m_a.ToCPoint(), m_b.ToCPoint()});
}

void QDimCircle::Draw(CDC* dc, const ObjColors&, double sx, double sy, double, int) const {
  // Coinciding points give the heads no direction.
  if (!dc || m_a == m_b) return;
  const QDimStyle style = GetDimStyle();
  CPen pen(PS_SOLID, style.m_dimLine.m_width, style.m_dimLine.m_color);
  CPen* old = dc->SelectObject(&pen);
  const CPoint a = m_a.ToCPoint();
  const CPoint b = m_b.ToCPoint();
  if (m_twoArrows) {
    Draw_Dim_Line_With_Arrows(dc, a, b, style.m_dimLine.m_color, 1.0, 1.0,
                              style.m_arrow == QDimStyle::arrow_alternative);
  } else {
    dc->MoveTo(a);
    dc->LineTo(b);
    // The head sits at the second point given, hence B before A.
    QUtilsDraw::SipkaWithoutStem(dc, ArrowOpenBoth, b, a, style.m_dimLine.m_color, true, sx, sy, 1.0, kHeadWidth);
  }
  // The pen is a local object and must be out of the device context before it is destroyed.
  dc->SelectObject(old);
}

void QDimCircle::SaveToXml(CMarkup* writer) const {
  if (!writer) return;
  writer->AddElem(kElemDimCircle);
  QUtilsConvert::QPoint2Attrib(writer, L"a", m_a);
  QUtilsConvert::QPoint2Attrib(writer, L"b", m_b);
  writer->SetAttrib(kAttrValue, m_value);
  if (m_twoArrows) writer->SetAttrib(kAttrTwoArrows, 1);
  // Comes last because it steps inside the element to write the label, after the attributes are
  // done.
  SaveCommon(writer);
}

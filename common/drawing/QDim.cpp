/*
 * Supplies what dimensions between two measured points share: value text, style lookup, label
 * placing, the headed line, properties and XML. A derived kind sets the label's text and angle,
 * gets a rectangle from Calc_Label_Position and passes it to Record_Or_Place_Label, which stores
 * or applies the user's shift. The style is fetched anew through GetDimStyle, so a changed style
 * shows in the label only after Position_Label runs again.
 */
#include "drawing/QDim.h"

#include <cmath>

#include "DC.h"
#include "GdiObjects.h"
#include "Markup.h"
#include "documents/QDocSxe.h"
#include "drawing/IPropertyChanger.h"
#include "foundation/QLogger.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsDraw.h"
#include "foundation/QUtilsMath.h"
#include "foundation/QUtilsText.h"

const wchar_t* const QDim::kLogSource = L"..\\common\\QDim";

namespace {

const wchar_t* const kAttrCustomText = L"ct";

// Below this length the heads of a dimension line go outside.
constexpr int kShortLine = 100;
constexpr int kOutsideRun = 48;
constexpr double kHeadWidth = 0.33;
// More decimal places than a double carries are not asked for.
constexpr int kMaxPlaces = 12;

void Log(int line) { QLogger::Log(10, L"", QDim::kLogSource, line, QLogger::GetProductVersion()); }

}  // namespace

QDim::QDim() = default;

QDim::~QDim() = default;

// The page test must come before the static_cast, which checks nothing at run time.
QDocSxe* QDim::GetDiagram() const {
  return m_pDocument && m_pDocument->IsDiagramPage() ? static_cast<QDocSxe*>(m_pDocument) : nullptr;
}

void QDim::AttachTo(QDocSxe* page) {
  m_pDocument = page;
  m_label.SetDocument(page);
}

int QDim::GetDiagramScale() const {
  const QDocSxe* page = GetDiagram();
  return page ? page->GetScale() : 0;
}

QDimStyle QDim::GetDimStyle() const {
  if (m_pStyleOverride) return *m_pStyleOverride;
  if (QDocSxe* page = GetDiagram()) return page->GetDimStyle();
  return QDimStyle();
}

EFont QDim::GetEfont() { return GetDimStyle().m_font; }

// ---- values and angles

CString QDim::FormatDimension(QNumber value, int scale, const QDimStyle& style) {
  if (scale == 0) scale = 1;
  // Indexed by m_unit, so the order must match the unit values from unit_mm to unit_foot; the
  // range test below guards the index.
  static const double kDivisors[] = {QNumber::UNITS_PER_MM, QNumber::UNITS_PER_CM,   QNumber::UNITS_PER_M,
                                     QNumber::UNITS_PER_KM, QNumber::UNITS_PER_INCH, QNumber::UNITS_PER_FOOT};
  CString text;
  if (style.m_unit < QDimStyle::unit_mm || style.m_unit > QDimStyle::unit_foot) {
    text = QUtilsConvert::Convert_Dimension_To_Units(scale, value, style.m_unit);  // logs, "0"
  } else {
    QUtilsConvert::Apply_Scale(value, scale);
    double v = value.ToDouble() / kDivisors[style.m_unit];
    // Rounded to the shown places (half away from zero), not cut: 99.96 at one place is 100.0.
    const int places = std::clamp(style.m_numDigits, 0, kMaxPlaces);
    // With two places the factor is 100: 12.346 becomes 1234.6, then 1235, then 12.35.
    const double factor = std::pow(10.0, places);
    v = std::round(v * factor) / factor;
    if (v == 0.0) v = 0.0;  // no "-0"
    text = QUtilsConvert::Double2StringOle(v);
  }
  return QUtilsText::Format_With_Decimal_Places(text, style.m_numDigits, style.m_suppressZeros);
}

// Lines steeper than the limits are turned by half a circle so that text is not upside down. A
// line straight down (1.571) becomes -1.571 and one straight up is already -1.571, so vertical
// text reads upward either way; a line running left (pi) gives 0.
double QDim::Get_Text_Angle_Of_Aligned_Line(const CPoint& p, const CPoint& q) {
  const double theta = std::atan2(static_cast<double>(q.y - p.y), static_cast<double>(q.x - p.x));
  if (theta < -1.7) return theta + M_PI;
  if (theta > 1.3) return theta - M_PI;
  return theta;
}

// ---- label

CRect QDim::Calc_Label_Position(CPoint middle, double angle, const QDimStyle& style) const {
  const CSize size = m_label.GetTextSize();
  const int hh = size.cy / 2;
  int y = middle.y;
  // The text must be set beforehand, as its size decides the place. With the middle at (100, 50),
  // a text of 40 by 20 and angle 0, "above" gives y = 38 and a rectangle from (80, 28) to (120,
  // 48), 2 units clear of the line.
  switch (style.m_labelPosition) {
    case QDimStyle::label_above: y = middle.y - hh - 2; break;
    case QDimStyle::label_over: y = middle.y - 1; break;
    case QDimStyle::label_below: y = middle.y + hh + 1; break;
    default: Log(__LINE__); break;
  }
  // Only the centre turns about the middle; the rectangle stays parallel to the axes, and the
  // callers give the label its angle separately.
  const CPoint p = QUtilsMath::RotatePointRad(middle, angle, CPoint(middle.x, y));
  return CRect(p.x - size.cx / 2, p.y - hh, p.x + size.cx / 2, p.y + hh);
}

// Recording leaves the label where it is. If r is centred at (100, 38) and the label at (110, 30),
// the shift is (10, -8); a later r centred at (200, 38) then puts the label at (210, 30).
void QDim::Record_Or_Place_Label(const CRect& r, bool record) {
  const CPoint centre((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  if (record) {
    const CPoint now = m_label.GetPivot();
    m_displacement = CSize(now.x - centre.x, now.y - centre.y);
    return;
  }
  CRect placed = r;
  placed.OffsetRect(m_displacement);
  m_label.MoveTo(placed);
}

void QDim::Draw_Label_In_Dim_Style_Preview(CDC* dc, QDimStyle&) {
  Position_Label(false);
  m_label.Draw(dc, ObjColors(), 1.0, 1.0, 1.0, 0);
}

// ---- drawing

void QDim::Draw_Dim_Line_With_Arrows(CDC* dc, CPoint p1, CPoint p2, COLORREF color, double sx, double sy,
                                     bool alternative) {
  // The stem uses the pen the caller has selected; color goes to the heads.
  if (!dc) return;
  const int length = QUtilsMath::GetLength(p1, p2);
  if (length > kShortLine) {
    dc->MoveTo(p1);
    dc->LineTo(p2);
    const ArrowType kind = alternative ? ArrowFilledBoth : ArrowOpenBoth;
    QUtilsDraw::SipkaWithoutStem(dc, kind, p1, p2, color, true, sx, sy, 1.0, kHeadWidth);
    QUtilsDraw::SipkaWithoutStem(dc, kind, p2, p1, color, false, sx, sy, 1.0, kHeadWidth);
    return;
  }
  CPoint q1, q2;
  // For ends at x = 0 and x = 60 the line runs from -48 to 108, and the heads point inward at 0
  // and 60. This form uses open heads even when the alternative is asked for.
  QUtilsMath::Extend_Line_Segment_Both(p1, p2, kOutsideRun, q1, q2);
  dc->MoveTo(q1);
  dc->LineTo(q2);
  QUtilsDraw::SipkaWithoutStem(dc, ArrowOpenBoth, q1, p1, color, true, sx, sy, 1.0, kHeadWidth);
  QUtilsDraw::SipkaWithoutStem(dc, ArrowOpenBoth, q2, p2, color, true, sx, sy, 1.0, kHeadWidth);
}

// ---- editing

CursorKind QDim::GetHandleCursor(int) { return CursorKind::SizeAll; }

void QDim::ChangeProperty(PropertyType id, const CString& value, bool&, int flag) {
  switch (id) {
    case PROP_POINT_A_X: QUtilsConvert::Assign_QNumber(m_a.x, value, flag); break;
    case PROP_POINT_A_Y: QUtilsConvert::Assign_QNumber(m_a.y, value, flag); break;
    case PROP_POINT_B_X: QUtilsConvert::Assign_QNumber(m_b.x, value, flag); break;
    case PROP_POINT_B_Y: QUtilsConvert::Assign_QNumber(m_b.y, value, flag); break;
    // An empty text brings the measured value back, because Position_Label chooses between the
    // two.
    case PROP_CUSTOM_TEXT:
      m_customText = value;
      Position_Label(false);
      break;
    default: break;
  }
}

CString QDim::GetLabelForListOfObjects() { return QTranslator::GetTranslator()->TranslateString(L"ids_lob_dim"); }

void QDim::RegisterProps(IPropertyChanger* pc) {
  if (!pc || !pc->IsActive()) return;
  pc->BeginRegistration(11);
  pc->AddNumber(this, PROP_POINT_A_X, m_a.x);
  pc->AddNumber(this, PROP_POINT_A_Y, m_a.y);
  // B gets no rows while it coincides with A, as in a circle dimension just made from one point.
  if (m_b != m_a) {
    pc->AddNumber(this, PROP_POINT_B_X, m_b.x);
    pc->AddNumber(this, PROP_POINT_B_Y, m_b.y);
  }
  pc->AddText(this, PROP_CUSTOM_TEXT, m_customText);
  RegisterMoreProps(pc);
  pc->EndRegistration();
}

// The shift needs no update: the computed place moves with A and B by the same offset as the
// label.
void QDim::MoveBy(const CSize& offset) {
  m_a.x += offset.cx;
  m_a.y += offset.cy;
  m_b.x += offset.cx;
  m_b.y += offset.cy;
  if (!m_label.GetSelected()) m_label.MoveBy(offset);
}

// ---- XML

void QDim::ReadCommon(CMarkup* reader) {
  m_customText = reader->GetAttrib(kAttrCustomText);
  m_label.FromXml(reader);
}

// The attribute must be set before IntoElem, while the dimension's element is current; OutOfElem
// then lets the next element follow as a sibling. The shift is not written; Position_Label(true)
// derives it from the label's place.
void QDim::SaveCommon(CMarkup* writer) const {
  if (!m_customText.IsEmpty()) writer->SetAttrib(kAttrCustomText, m_customText);
  writer->IntoElem();
  m_label.SaveToXml(writer);
  writer->OutOfElem();
}

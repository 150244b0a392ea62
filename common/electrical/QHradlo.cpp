/*
 * Draws logic gates and computes their pins from the type, style, spacing, number of inputs and
 * inversions. GetPinOffsets and the drawing methods read the coordinates separately, so a change
 * of shape or spacing has to be made in both, or the pins no longer match the drawn leads. Draw
 * selects a pen, paints the body, the extension lines and the leads with it, and restores the old
 * pen before it numbers or emphasizes pins. The reading constructor and SaveToXml use the same
 * attributes.
 */
#include "electrical/QHradlo.h"

#include <algorithm>

#include "DC.h"
#include "GdiObjects.h"
#include "Markup.h"
#include "foundation/QUtilsBL.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsDraw.h"
#include "foundation/QUtilsMath.h"

namespace {

const wchar_t* const kElemGate = L"gate";
const wchar_t* const kAttrInv = L"inv";
const wchar_t* const kAttrAsa = L"asa";
const wchar_t* const kAttrSer = L"ser";
const wchar_t* const kAttrInputs = L"inpCount";
const wchar_t* const kAttrType = L"gType";

// A COLORREF is 0x00BBGGRR, so this is yellow and the next one red.
constexpr COLORREF kSelectedFill = 0x00FFFF;
constexpr COLORREF kEmphasized = 0x0000FF;
constexpr int kInputX = -50;
constexpr int kLeadX = -36;
constexpr int kLeadEnd = -51;

// Output pin x of the distinctive shapes by gate type (AND .. XNOR).
constexpr int kOutputX[8] = {71, 86, 79, 91, 25, 38, 89, 104};

// Input y by number of inputs (row n - 1): boxes, and distinctive shapes without compact.
const std::vector<int> kNormalY[8] = {
    {0},
    {20, -20},
    {40, 0, -40},
    {60, 20, -20, -60},
    {40, 20, 0, -20, -40},
    {60, 40, 20, -20, -40, -60},
    {60, 40, 20, 0, -20, -40, -60},
    {80, 60, 40, 20, -20, -40, -60, -80},
};

// Input y of compact distinctive shapes, in pin order.
const std::vector<int> kCompactPinY[8] = {
    {0},
    {20, -20},
    {20, -20, 0},
    {25, 13, -13, -25},
    {25, 13, 0, -13, -25},
    {23, 15, 8, -8, -15, -23},
    {23, 15, 8, 0, -8, -15, -23},
    {30, 23, 15, 8, -8, -15, -23, -30},
};

// Lead points of compact OR, NOR, XOR and XNOR, in drawing order.
const std::vector<CPoint> kCompactCurvedLeads[8] = {
    {{-30, 0}},
    {{-30, 20}, {-30, -20}},
    {{-30, 20}, {-28, 0}, {-30, -20}},
    {{-30, 25}, {-28, 13}, {-28, -13}, {-30, -25}},
    {{-30, 25}, {-28, 13}, {-28, 0}, {-28, -13}, {-30, -25}},
    {{-30, 23}, {-28, 15}, {-28, 8}, {-28, -8}, {-30, -15}, {-30, -23}},
    {{-30, 23}, {-28, 15}, {-28, 8}, {-28, 0}, {-28, -8}, {-30, -15}, {-30, -23}},
    {{-30, 30}, {-30, 23}, {-28, 15}, {-28, 8}, {-28, -8}, {-30, -15}, {-30, -23}, {-28, -30}},
};

const wchar_t* BoxSymbol(int type) {
  switch (type) {
    case QHradlo::AND:
    case QHradlo::NAND: return L"&";
    case QHradlo::OR:
    case QHradlo::NOR: return L">1";
    case QHradlo::BUFFER:
    case QHradlo::NOT: return L"1";
    case QHradlo::XOR:
    case QHradlo::XNOR: return L"=1";
    default: return L"";
  }
}

}  // namespace

// The constructors do not read these options: InitDefaults uses fixed values, so code that wants
// the last used ones has to apply them through the setters.
int QHradlo::ini_ASA = 1;
int QHradlo::ini_stesnat = 0;
int QHradlo::ini_pocetvstupu = 1;
int QHradlo::ini_tvar = 1;

void QHradlo::InitDefaults() {
  m_distinctive = true;
  m_compact = false;
  m_inputCode = 1;
  for (bool& inv : m_inverted) inv = false;
  m_type = NAND;
}

QHradlo::QHradlo(const CRect& rect, QDocShared* document, double scale) : CElem(rect, CString(), document, scale) {
  InitDefaults();
}

QHradlo::QHradlo(CMarkup* reader, QDocShared* document) : CElem(reader, document) {
  InitDefaults();
  if (!reader) return;
  SetInversionBits(QUtilsConvert::String2Int(reader->GetAttrib(kAttrInv)));
  // A style flag counts as set when its attribute has any text, even 0; SaveToXml therefore leaves
  // the attribute out when the flag is off.
  m_distinctive = !reader->GetAttrib(kAttrAsa).IsEmpty();
  m_compact = !reader->GetAttrib(kAttrSer).IsEmpty();
  // Taken over unchecked: a code of 9 is kept and saved again, while GetInputCount treats it as no
  // inputs.
  m_inputCode = QUtilsConvert::String2Int(reader->GetAttrib(kAttrInputs));
  m_type = QUtilsConvert::String2Int(reader->GetAttrib(kAttrType));
}

QHradlo::~QHradlo() = default;

// ---- parameters

int QHradlo::GetInputCount() const { return m_inputCode >= 0 && m_inputCode < kMaxInputs ? m_inputCode + 1 : 0; }

bool QHradlo::GetInverted(int k) const { return k >= 0 && k < kMaxInputs && m_inverted[k]; }

void QHradlo::SetInverted(int k, bool on) {
  if (k >= 0 && k < kMaxInputs) m_inverted[k] = on;
}

// Inputs 0 and 2 inverted give 1 + 4 = 5; SetInversionBits(5) sets these two again and clears the
// other six.
int QHradlo::GetInversionBits() const {
  int bits = 0;
  for (int k = 0; k < kMaxInputs; ++k)
    if (m_inverted[k]) bits |= 1 << k;
  return bits;
}

void QHradlo::SetInversionBits(int bits) {
  for (int k = 0; k < kMaxInputs; ++k) m_inverted[k] = (bits & (1 << k)) != 0;
}

// ---- names and size

CString QHradlo::GetElemPartName() const { return QTranslator::GetTranslator()->TranslateString(L"ids_gate_abbr"); }

CString QHradlo::GetDebugString() {
  const CPoint c = GetAxis();
  CString s;
  s.Format(L"CHradlo on pos %d %d", static_cast<int>(c.x), static_cast<int>(c.y));
  return s;
}

// Depends on the style alone; changing the type or the number of inputs leaves the size as it is.
CSize QHradlo::GetSizeFromCenter() const { return m_distinctive ? CSize(66, 36) : CSize(36, 72); }

// ---- pins

std::vector<CPoint> QHradlo::GetPinOffsets() const {
  // A compact distinctive OR with three inputs gives (79, 0), (-50, 20), (-50, -20), (-46, 0): the
  // output, then the inputs with the middle one last. A distinctive gate of unknown type has no
  // output pin, so its first entry, if there is one, is an input.
  std::vector<CPoint> pins;
  if (!m_distinctive)
    pins.emplace_back(51, 0);
  else if (m_type >= AND && m_type <= XNOR)
    pins.emplace_back(kOutputX[m_type], 0);
  const int n = GetInputCount();
  if (n == 0) return pins;
  const bool triangle = m_type == BUFFER || m_type == NOT;
  if (IsCompactDistinctive()) {
    const std::vector<int>& ys = kCompactPinY[n - 1];
    for (size_t i = 0; i < ys.size(); ++i) {
      // The middle input of one or three sits nearer the body.
      const bool middle = (n == 1 && i == 0) || (n == 3 && i == 2);
      // DrawInputLeads draws no lead for a compact buffer or inverter, so the pin of its single
      // input lies on the back edge of the triangle, at x = -36.
      const int x = middle ? (triangle ? -36 : -46) : kInputX;
      pins.emplace_back(x, ys[i]);
    }
  } else {
    for (int y : kNormalY[n - 1]) pins.emplace_back(kInputX, y);
  }
  return pins;
}

int QHradlo::GetVyvody(std::vector<CPoint>& pins) const {
  const CPoint axis = GetAxis();
  for (const CPoint& o : GetPinOffsets()) AddVyvod(pins, axis.x + o.x, axis.y + o.y);
  return 1;
}

// ---- drawing primitives at offsets from the axis

void QHradlo::Line(CDC* dc, int x1, int y1, int x2, int y2) const {
  const CPoint axis = GetAxis();
  My_MoveTo(dc, axis.x + x1, axis.y + y1);
  My_LineTo(dc, axis.x + x2, axis.y + y2);
}

void QHradlo::Polyline(CDC* dc, const std::vector<CPoint>& offsets) const {
  if (offsets.empty()) return;
  const CPoint axis = GetAxis();
  My_MoveTo(dc, axis.x + offsets[0].x, axis.y + offsets[0].y);
  for (size_t i = 1; i < offsets.size(); ++i) My_LineTo(dc, axis.x + offsets[i].x, axis.y + offsets[i].y);
}

// PolyBezier draws on the DC directly, so the points have to go through PrevodBodu here. p1 and p4
// are the ends of the curve, p2 and p3 its control points.
void QHradlo::Bezier(CDC* dc, CPoint p1, CPoint p2, CPoint p3, CPoint p4) const {
  const CPoint axis = GetAxis();
  const POINT pts[4] = {PrevodBodu(axis.x + p1.x, axis.y + p1.y), PrevodBodu(axis.x + p2.x, axis.y + p2.y),
                        PrevodBodu(axis.x + p3.x, axis.y + p3.y), PrevodBodu(axis.x + p4.x, axis.y + p4.y)};
  dc->PolyBezier(pts, 4);
}

void QHradlo::Bubble(CDC* dc, int x, int y, int radius) const {
  const CPoint axis = GetAxis();
  My_Kruh(dc, CPoint(axis.x + x, axis.y + y), CSize(radius, radius));
}

// The bubble ends where the lead would start: for x = -36 its centre is at -41 and it spans -46 to
// -36.
void QHradlo::MyVyvod(CDC* dc, int x, int y, bool inverted) const {
  if (inverted)
    Bubble(dc, x - 5, y, 5);
  else
    Line(dc, x, y, kLeadEnd, y);
}

// ---- drawing

void QHradlo::DrawDistinctiveBody(CDC* dc) const {
  const CPoint axis = GetAxis();
  // Each negated type draws its bubble and falls through to the body of its plain type. For NAND
  // the bubble spans 79 - 8 = 71 to 79 + 8 = 87 and so meets the arc, whose right end is at 36 +
  // 36 = 72.
  switch (m_type) {
    case NAND: Bubble(dc, 79, 0, 8); [[fallthrough]];
    case AND:
      Polyline(dc, {{36, 36}, {-36, 36}, {-36, -36}, {36, -36}});
      My_Oblouk(dc, CPoint(axis.x + 36, axis.y), CSize(36, 36), CPoint(axis.x + 36, axis.y - 36),
                CPoint(axis.x + 36, axis.y + 36));
      break;
    case NOR: Bubble(dc, 84, 0, 8); [[fallthrough]];
    case OR:
      Line(dc, 20, 36, -36, 36);
      Line(dc, 20, -36, -36, -36);
      Bezier(dc, {-36, -36}, {-25, -25}, {-25, 25}, {-36, 36});
      Bezier(dc, {79, 0}, {71, 10}, {51, 28}, {20, 36});
      Bezier(dc, {79, 0}, {71, -10}, {51, -28}, {20, -36});
      break;
    case NOT: Bubble(dc, 30, 0, 8); [[fallthrough]];
    case BUFFER: Polyline(dc, {{-36, 36}, {-36, -36}, {25, 0}, {-36, 36}}); break;
    case XNOR: Bubble(dc, 98, 0, 8); [[fallthrough]];
    case XOR:
      Line(dc, 20, 36, -25, 36);
      Line(dc, 20, -36, -25, -36);
      // The sides end on this curve, which closes the body; the next one, from x = -36, is the
      // extra stroke that tells XOR from OR.
      Bezier(dc, {-25, -36}, {-15, -25}, {-15, 25}, {-25, 36});
      Bezier(dc, {-36, -36}, {-25, -25}, {-25, 25}, {-36, 36});
      Bezier(dc, {89, 0}, {71, 10}, {51, 28}, {20, 36});
      Bezier(dc, {89, 0}, {71, -10}, {51, -28}, {20, -36});
      break;
    default: break;
  }
}

void QHradlo::DrawBoxBody(CDC* dc, COLORREF color) const {
  const CPoint axis = GetAxis();
  My_Rectangle(dc, axis.x - 36, axis.y - 71, axis.x + 36, axis.y + 71);
  Line(dc, 36, 0, 51, 0);
  // BoxSymbol returns the same text for AND and NAND, so only this slanted stroke to the output
  // shows the negation.
  if (IsNegated()) Line(dc, 36, -10, 51, 0);
  LOGFONT font{};
  font.lfHeight = -10;
  font.lfWeight = 400;
  const CString symbol = BoxSymbol(m_type);
  const CPoint at = PrevodBodu(axis.x - 20, axis.y + 51);
  QUtilsDraw::PrintText(dc, font, &symbol, &at, m_angle, 0, color);
}

void QHradlo::DrawInputLeads(CDC* dc) const {
  const int n = GetInputCount();
  if (n == 0) return;
  if (!IsCompactDistinctive()) {
    int k = 0;
    for (int y : kNormalY[n - 1]) MyVyvod(dc, kLeadX, y, m_inverted[k++]);
    return;
  }
  if (m_type == BUFFER || m_type == NOT) return;
  if (m_type == AND || m_type == NAND) {
    // Compact leads run from top to bottom: the pin order sorted by decreasing y.
    std::vector<int> ys = kCompactPinY[n - 1];
    // Only the row for three inputs changes: 20, -20, 0 becomes 20, 0, -20. Flag 1 thus inverts
    // the lead at y = 0, which GetPinOffsets lists as the last input.
    std::sort(ys.begin(), ys.end(), [](int a, int b) { return a > b; });
    int k = 0;
    for (int y : ys) MyVyvod(dc, kLeadX, y, m_inverted[k++]);
    return;
  }
  if (m_type == OR || m_type == NOR || m_type == XOR || m_type == XNOR) {
    int k = 0;
    // These leads start at -28 or -30 instead of kLeadX because the back is curved: at y = 0 it
    // lies near x = -28.
    for (const CPoint& p : kCompactCurvedLeads[n - 1]) MyVyvod(dc, p.x, p.y, m_inverted[k++]);
  }
}

void QHradlo::Draw(CDC* dc, const ObjColors& colors, double, double, double, int) const {
  if (!dc) return;
  // Filled before anything else is drawn, since it would cover the body.
  if (m_bSelected) {
    CRect r = GetPosition();
    r.NormalizeRect();
    dc->FillSolidRect(&r, kSelectedFill);
  }
  COLORREF color = colors.m_color;
  // A line colour of 0 means none is set, so an own colour of black does not override the
  // caller's. Emphasis wins over both.
  if (m_ObjProps.m_lineColor != 0) color = m_ObjProps.m_lineColor;
  if (m_bEmphasized) color = kEmphasized;
  CPen pen(PS_SOLID, QUtilsMath::Round(2 * m_coefThick), color);
  CPen* oldPen = dc->SelectObject(&pen);

  if (m_distinctive)
    DrawDistinctiveBody(dc);
  else
    DrawBoxBody(dc, color);
  const bool backExtension = m_type == AND || m_type == NAND || m_type == OR || m_type == NOR ||
                             m_type == XOR || m_type == XNOR;
  // Widely spaced inputs reach beyond a distinctive body, which ends at y = 36 and -36: three
  // inputs lie at 40, 0 and -40. The extensions run along kLeadX, where the outer leads start.
  // With boxes, dropping these lines is the only effect of m_compact.
  if (backExtension && !m_compact) {
    Line(dc, -36, -36, -36, -80);
    Line(dc, -36, 36, -36, 80);
  }
  DrawInputLeads(dc);
  // The local pen must be out of the DC before it is destroyed on return.
  dc->SelectObject(oldPen);

  if (QUtilsBL::Should_Draw_Outlet_Numbers(dc)) {
    m_outletno = 0;
    DrawOutletNumbersDescendantsOnly(dc);
  }
  if (m_bEmphasizeOutlets) DrawEmphasizedOutlets(dc);
}

// ---- XML

void QHradlo::SaveToXml(CMarkup* writer) const {
  if (!writer) return;
  writer->AddElem(kElemGate);
  writer->SetAttrib(kAttrInv, GetInversionBits());
  if (m_distinctive) writer->SetAttrib(kAttrAsa, L"1");
  if (m_compact) writer->SetAttrib(kAttrSer, L"1");
  writer->SetAttrib(kAttrInputs, m_inputCode);
  writer->SetAttrib(kAttrType, m_type);
  SaveToXmlCommon(writer);
}

/*
 * Lays out, draws, loads and saves a transformer built from two stacks of coil turns. UpdateSize
 * runs CalculatePosition, which stores the heights and offsets that the pins, the coils and the
 * core line then read, so a change of turns shows correctly only after it has run. GetOutlets and
 * DrawWinding step down the sections by the same rule and must be changed together, or wires would
 * end beside the coils. Here y grows upward.
 */
#include "electrical/QTrafo.h"

#include "DC.h"
#include "GdiObjects.h"
#include "Markup.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QLogger.h"
#include "foundation/QUtilsBL.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsDraw.h"
#include "foundation/QUtilsMath.h"

namespace {

const wchar_t* const kElemTrafo = L"trafo";
const wchar_t* const kAttrCore = L"core";
const wchar_t* const kPrimary = L"pri";
const wchar_t* const kSecondary = L"sec";
const wchar_t* const kAttrSection[QWinding::kSections] = {L"w1", L"w2", L"w3", L"w4", L"w5", L"w6"};

constexpr COLORREF kSelectedFill = 0x00FFFF;
constexpr COLORREF kEmphasized = 0x0000FF;
constexpr int kWindingX = 25;
constexpr int kBulge = 10;
// More turns than this in one section are no transformer a diagram shows: such a value
// read from a file is taken as this many (and logged), so that drawing ends.
constexpr int kMaxTurns = 999;

}  // namespace

const wchar_t* const QTrafo::kLogSource = L"..\\common\\QTrafo";

void QTrafo::Log(int line) { QLogger::Log(10, L"", kLogSource, line, QLogger::GetProductVersion()); }

// A new transformer has one primary section of 5 turns and two secondary sections of 3. The total
// height stays 0 until CalculatePosition runs.
void QTrafo::InitDefaults() {
  m_primary = QWinding();
  m_primary.turns[0] = 5;
  m_primary.name = kPrimary;
  m_secondary = QWinding();
  m_secondary.turns[0] = 3;
  m_secondary.turns[1] = 3;
  m_secondary.name = kSecondary;
  m_turnHeight = 20;
  m_coreOffset = 0;
  m_totalHeight = 0;
  m_coreType = CoreSolid;
}

QTrafo::QTrafo() {
  InitDefaults();
  m_outletno = 0;
  m_position = FrFrect();
}

QTrafo::QTrafo(const CRect& rect, QDocShared* document, double scale) : CElem(rect, CString(), document, scale) {
  InitDefaults();
  m_outletno = 0;
}

// InitDefaults is not called here, so sections absent from the XML stay at 0 turns instead of
// showing the default coils. The names must be set before loading, because LoadWindingFromXml
// finds its element by them.
QTrafo::QTrafo(CMarkup* reader, QDocShared* document) : CElem(reader, document) {
  m_primary.name = kPrimary;
  m_secondary.name = kSecondary;
  if (!reader) return;
  const CString core = reader->GetAttrib(kAttrCore);
  const int type = QUtilsConvert::String2Int(core);
  // A core value outside 1 to 4 is logged and the core stays solid.
  if (type >= CoreNone && type <= CoreDashed)
    m_coreType = type;
  else
    Log(__LINE__);
  LoadWindingFromXml(reader, m_primary);
  LoadWindingFromXml(reader, m_secondary);
}

QTrafo::~QTrafo() = default;

CString QTrafo::GetDebugString() {
  const CPoint c = GetAxis();
  CString s;
  s.Format(L"QTrafo on pos %d %d", static_cast<int>(c.x), static_cast<int>(c.y));
  return s;
}

// ---- layout

int QTrafo::ZjistiPocetVinuti(const QWinding& winding) {
  int n = 0;
  while (n < QWinding::kSections && winding.turns[n] > 0) ++n;
  return n;
}

void QTrafo::CalculateWindingHeight(QWinding& winding) const {
  if (winding.turns[0] <= 0) return;
  const int n = ZjistiPocetVinuti(winding);
  int sum = 0;
  for (int i = 0; i < n; ++i) sum += winding.turns[i];
  // The gaps between sections count as one turn each: sections of 3 and 3 turns give 20 * (1 + 6)
  // = 140.
  winding.height = m_turnHeight * (n - 1 + sum);
}

int QTrafo::CalculateStair(QWinding& winding) const {
  const int n = ZjistiPocetVinuti(winding);
  int s = 0;
  for (int i = 0; i < n; ++i) s += winding.turns[i] + (i > 0 ? 1 : 0);
  // An odd height in turns would put the pins half a turn off the grid. With 5 turns the height is
  // 100 and its half 50; the offset of 10 brings the first pin to 40, a multiple of the turn
  // height.
  winding.offset = s % 2 == 0 ? 0 : m_turnHeight / 2;
  return s;
}

void QTrafo::CalculatePosition() {
  CalculateWindingHeight(m_primary);
  CalculateWindingHeight(m_secondary);
  const int sPrimary = CalculateStair(m_primary);
  const int sSecondary = CalculateStair(m_secondary);
  m_totalHeight = m_primary.height > m_secondary.height ? m_primary.height : m_secondary.height;
  // The core line follows the winding with more turns and gaps. On a tie both offsets are equal,
  // so either would do.
  m_coreOffset = sSecondary < sPrimary ? m_primary.offset : m_secondary.offset;
}

void QTrafo::UpdateSize() {
  // Must come first: GetSizeFromCenter answers from m_totalHeight, which would otherwise still
  // hold the old layout.
  CalculatePosition();
  CElem::UpdateSize();
}

CSize QTrafo::GetSizeFromCenter() const { return CSize(kWindingX, m_totalHeight / 2); }

// ---- pins

void QTrafo::GetOutlets(std::vector<CPoint>& offsets, const QWinding& winding, int x) const {
  // For sections of 3 and 3 turns (height 140, offset 10) y starts at 60, giving pins at 60 and 0,
  // then at -20 and -80.
  int y = winding.height / 2 - winding.offset;
  // The pins end with the drawn coil: nothing after the first empty section, so that no
  // wire attaches where nothing is drawn.
  const int n = ZjistiPocetVinuti(winding);
  for (int i = 0; i < n; ++i) {
    const int t = winding.turns[i];
    offsets.emplace_back(x, y);
    offsets.emplace_back(x, y - t * m_turnHeight);
    y -= t * m_turnHeight + m_turnHeight;
  }
}

std::vector<CPoint> QTrafo::GetPinOffsets() const {
  std::vector<CPoint> offsets;
  // This order fixes the pin indexes by which outlet labels are looked up. One more primary
  // section shifts the index of every secondary pin by two.
  GetOutlets(offsets, m_primary, -kWindingX);
  GetOutlets(offsets, m_secondary, kWindingX);
  return offsets;
}

int QTrafo::GetVyvody(std::vector<CPoint>& pins) const {
  const CPoint axis = GetAxis();
  for (const CPoint& o : GetPinOffsets()) AddVyvod(pins, axis.x + o.x, axis.y + o.y);
  return 1;
}

// ---- drawing

void QTrafo::Civka(CDC* dc, int x, int y, int turns, bool primary) const {
  if (turns < 1) return;
  // The sign mirrors the bows of the two windings.
  const CSize bow(primary ? kBulge : -kBulge, kBulge);
  for (int i = 0; i < turns; ++i) {
    My_BOblouk(dc, CPoint(), bow, CPoint(x, y - m_turnHeight), CPoint(x, y));
    y -= m_turnHeight;
  }
}

void QTrafo::DrawWinding(CDC* dc, const QWinding& winding, int x, bool primary) const {
  if (winding.turns[0] <= 0) return;
  int y = GetAxis().y + winding.height / 2 - winding.offset;
  Civka(dc, x, y, winding.turns[0], primary);
  const int n = ZjistiPocetVinuti(winding);
  for (int i = 1; i < n; ++i) {
    // Skips the previous section and the gap of one turn: after 3 turns the next coil starts 80
    // units lower.
    y -= (winding.turns[i - 1] + 1) * m_turnHeight;
    Civka(dc, x, y, winding.turns[i], primary);
  }
}

void QTrafo::DrawCore(int x, int y, CDC* dc) const {
  // With a total height of 140 and an offset of 10 the line runs from 60 above the axis to 80
  // below it, level with the outermost pins of the taller winding.
  const int top = y + m_totalHeight / 2 - m_coreOffset;
  const int bottom = y - m_coreOffset - m_totalHeight / 2;
  switch (m_coreType) {
    case CoreSolid:
      My_MoveTo(dc, x, top);
      My_LineTo(dc, x, bottom);
      break;
    case CoreDouble:
      for (int dx : {-3, 3}) {
        My_MoveTo(dc, x + dx, top);
        My_LineTo(dc, x + dx, bottom);
      }
      break;
    case CoreDashed: QUtilsDraw::DrawDashLine(dc, PrevodBodu(x, top), PrevodBodu(x, bottom)); break;
    default: break;
  }
}

void QTrafo::Draw(CDC* dc, const ObjColors& colors, double, double, double, int) const {
  if (!dc) return;
  // The fill comes before the coils, since it is opaque and would cover them.
  if (m_bSelected) {
    CRect r = GetPosition();
    TurnRect(r, QUtilsConvert::Angle2Turns(m_angle));
    r.NormalizeRect();
    dc->FillSolidRect(&r, kSelectedFill);
  }
  // The later assignment wins: emphasis beats the object's own line colour, which beats the colour
  // passed in. A line colour of 0 means none was set.
  COLORREF color = colors.m_color;
  if (m_ObjProps.m_lineColor != 0) color = m_ObjProps.m_lineColor;
  if (m_bEmphasized) color = kEmphasized;
  CPen pen(PS_SOLID, QUtilsMath::Round(2 * m_coefThick), color);
  CPen* oldPen = dc->SelectObject(&pen);
  CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);

  const CPoint c = GetAxis();
  DrawWinding(dc, m_primary, c.x - kWindingX, true);
  DrawWinding(dc, m_secondary, c.x + kWindingX, false);
  DrawCore(c.x, c.y, dc);

  if (oldBrush) dc->SelectObject(oldBrush);
  // The local pen has to be deselected before it goes out of scope.
  dc->SelectObject(oldPen);

  if (QUtilsBL::Should_Draw_Outlet_Numbers(dc)) {
    m_outletno = 0;
    DrawOutletNumbersDescendantsOnly(dc);
  }
  if (m_bEmphasizeOutlets) DrawEmphasizedOutlets(dc);
}

// ---- XML

void QTrafo::LoadWindingFromXml(CMarkup* reader, QWinding& winding) {
  // The search continues from the current child, so without the reset a winding stored ahead of
  // the one just read would be missed.
  reader->ResetChildPos();
  if (!reader->FindChildElem(winding.name)) {
    Log(__LINE__);
    return;
  }
  for (int i = 0; i < QWinding::kSections; ++i) {
    const CString text = reader->GetChildAttrib(kAttrSection[i]);
    if (text.IsEmpty()) continue;
    // A negative count is kept but acts like 0, because ZjistiPocetVinuti stops at the first count
    // that is not above 0.
    winding.turns[i] = QUtilsConvert::String2Int(text);
    if (winding.turns[i] > kMaxTurns) {
      Log(__LINE__);
      winding.turns[i] = kMaxTurns;
    }
  }
}

void QTrafo::SaveWindingToXml(CMarkup* writer, const QWinding& winding) const {
  writer->AddChildElem(winding.name);
  // Each section is tested by itself, so turns of 3, 0, 2 are written as w1 and w3 and survive a
  // reload, although w3 is not drawn. The element is written even for an empty winding, so loading
  // finds it.
  for (int i = 0; i < QWinding::kSections; ++i)
    if (winding.turns[i] > 0) writer->SetChildAttrib(kAttrSection[i], winding.turns[i]);
}

void QTrafo::SaveToXml(CMarkup* writer) const {
  if (!writer) return;
  writer->AddElem(kElemTrafo);
  writer->SetAttrib(kAttrCore, m_coreType);
  SaveWindingToXml(writer, m_primary);
  SaveWindingToXml(writer, m_secondary);
  SaveToXmlCommon(writer);
}

/*
 * Loads, saves, measures and draws an integrated-circuit symbol from the description in m_icd.
 * LoadFromPath checks the file and hands the XML to LoadFromXmlFile, which fills the description;
 * SaveToXml writes the same elements and attributes back. GetGeometry turns the pin counts into a
 * body, PinPoint turns a pin number into a place on its edge, and GetLabel picks that pin's text
 * from a list. Measuring, the pin points and drawing all build on these three or the first two, so
 * a change to the numbering must be made in PinPoint and in the index sums of InsideRoom and Draw
 * together.
 */
#include "documents/QDocVnq.h"

#include <algorithm>
#include <cmath>

#include "DC.h"
#include "GdiObjects.h"
#include "Markup.h"
#include "documents/QFontCollection.h"
#include "documents/QPort.h"
#include "drawing/ObjColors.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QLogger.h"
#include "foundation/QUtilsCElem.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsDraw.h"
#include "foundation/QUtilsIO.h"
#include "foundation/QUtilsMath.h"
#include "foundation/QUtilsText.h"

namespace {

const wchar_t* const kLogSource = L"..\\common\\QDocVnq";
const wchar_t* const kElemDocument = L"document";
const wchar_t* const kElemVnqd = L"vnqd";
const wchar_t* const kElemNames = L"out_n";
const wchar_t* const kElemInverted = L"out_n_inv";
const wchar_t* const kElemDesc = L"desc";
const wchar_t* const kElemInside = L"out_d";
const wchar_t* const kElemSeparators = L"pos_hor";
const wchar_t* const kAttrVerLeft = L"ver_left";
const wchar_t* const kAttrVerRight = L"ver_right";
const wchar_t* const kAttrMark = L"mark";
const wchar_t* const kAttrHor = L"outlets_hor";
const wchar_t* const kAttrVer = L"outlets_ver";
const wchar_t* const kAttrName = L"name";
// How an IC-symbol file begins.
const wchar_t* const kFileStart = L"<document type=\"Kestrova vnqd\"";

constexpr int kLabelGap = 8;      // labels stand this far from the body's edge
constexpr int kInsideGap = 4;     // between inside labels that meet at a corner
constexpr int kDividerInset = 44;  // vertical lines and separators, from the edge
constexpr int kBubble = 5;         // radius of an inversion circle
constexpr COLORREF kHighlight = RGB(255, 0, 0);
constexpr COLORREF kPinDot = RGB(255, 128, 0);
constexpr int kPinDotWidth = 6;
// Directions for DrawLabel, as seen in the unturned symbol: kRunOn lets a text run right or up
// from its anchor, kEndAt left or down.
enum { kRunOn = 2, kEndAt = 6 };
// The values index the table of circle offsets in Draw, so their order matters.
enum Side { kLeft = 0, kBottom = 1, kRight = 2, kTop = 3 };

// The message is empty, so the line passed in is what tells one entry from another.
void Log(int line) { QLogger::Log(10, L"", kLogSource, line, QLogger::GetProductVersion()); }

// Applied on reading and again wherever the body is worked out, because SetIcd takes a description
// without checking its counts.
int ClampCount(int n) { return std::clamp(n, 0, QDocVnq::kMaxPinsPerSide); }

// A pin count of a file; one no symbol can have is brought into range and logged, so that
// a damaged file neither loops nor allocates without bound.
int ReadPinCount(const CString& text, int line) {
  const int n = QUtilsConvert::String2Int(text);
  const int kept = ClampCount(n);
  if (kept != n) {
    CString message;
    message.Format(L"IC symbol: %d pins per side read as %d", n, kept);
    QLogger::Log(10, message, kLogSource, line, QLogger::GetProductVersion());
  }
  return kept;
}

// The numbers of a comma-separated list; an item that is no number counts as 0.
std::vector<int> Numbers(const CString& list) {
  std::vector<CString> items;
  QUtilsText::TokenizeString(list, items, L',');
  std::vector<int> out;
  for (const CString& item : items) out.push_back(QUtilsConvert::String2Int(item));
  return out;
}

// A pin number written with one or two characters (and not 0) stays upright.
bool IsShortPinNumber(const CString& text) {
  // The length is tested first, which keeps the conversion to small numbers. "7" and "12" are
  // short; "123" is too long and "0" is turned like a name.
  if (text.GetLength() < 1 || text.GetLength() > 2 || !QUtilsText::IsStringNumeric(text)) return false;
  return QUtilsConvert::String2Int(text) != 0;
}

}  // namespace

QDocVnq::QDocVnq(QFontCollection* fonts) : m_fonts(fonts) {}

QDocVnq::~QDocVnq() = default;

bool QDocVnq::SetIcd(const QICD& icd) {
  // The measured size needs no reset here: GetSize compares the counts and names it was measured
  // from.
  if (icd == m_icd) return false;
  m_icd = icd;
  return true;
}

// ---- files

int QDocVnq::LoadFromPath(const CString& path) {
  if (!QUtilsIO::FileExists(path)) return -9;
  const CString first = QUtilsText::ReadOneLineFromUnicodeFile(path);
  // Compares only the beginning, so more attributes may follow the type. A file of another kind is
  // turned away before any XML is parsed.
  if (first.Left(static_cast<int>(wcslen(kFileStart))) != kFileStart) return -1;
  CMarkup xml;
  if (!xml.Load(path) || !xml.FindElem(kElemDocument)) return -1;
  if (!xml.IntoElem()) return -1;
  if (xml.FindElem()) LoadFromXmlFile(&xml);
  xml.OutOfElem();
  return 0;
}

void QDocVnq::LoadFromXmlFile(CMarkup* reader) {
  if (!reader) return;
  reader->ResetChildPos();
  // The children come in the writer's order; each search goes on after the previous find.
  struct Child {
    const wchar_t* name;
    CString* field;
  } children[] = {{kElemNames, &m_icd.m_outletsNames},
                  {kElemInverted, &m_icd.m_outletsInverted},
                  {kElemDesc, &m_icd.m_desc},
                  {kElemInside, &m_icd.m_outletsDesc},
                  {kElemSeparators, &m_icd.m_posHor}};
  // A child that is not found is logged and its field keeps the text it had; loading goes on with
  // the next.
  for (const Child& c : children) {
    if (reader->FindChildElem(c.name))
      *c.field = reader->GetChildData();
    else
      Log(__LINE__);
  }
  // Any non-empty value switches a flag on, even "0", which is why SaveToXml writes the attribute
  // only for a flag that is set.
  m_icd.m_verLeft = !reader->GetAttrib(kAttrVerLeft).IsEmpty();
  m_icd.m_verRight = !reader->GetAttrib(kAttrVerRight).IsEmpty();
  m_icd.m_mark = !reader->GetAttrib(kAttrMark).IsEmpty();
  m_icd.m_outletsHor = ReadPinCount(reader->GetAttrib(kAttrHor), __LINE__);
  m_icd.m_outletsVer = ReadPinCount(reader->GetAttrib(kAttrVer), __LINE__);
  const CString name = reader->GetAttrib(kAttrName);
  // A file without a name leaves the present name in place.
  if (!name.IsEmpty()) m_name = name;
}

int QDocVnq::SaveToXml(CMarkup* writer) const {
  if (!writer) return 0;
  // Steps into the current element so that the new one becomes its child; OutOfElem at the end
  // takes the writer back to where it was.
  writer->IntoElem();
  writer->AddElem(kElemVnqd);
  // The writer escapes the special characters of every text, the description's too.
  writer->AddChildElem(kElemNames, m_icd.m_outletsNames);
  // The children must keep the order of the table in LoadFromXmlFile, whose searches only go
  // forward.
  writer->AddChildElem(kElemInverted, m_icd.m_outletsInverted);
  writer->AddChildElem(kElemDesc, m_icd.m_desc);
  writer->AddChildElem(kElemInside, m_icd.m_outletsDesc);
  writer->AddChildElem(kElemSeparators, m_icd.m_posHor);
  if (m_icd.m_verLeft) writer->SetAttrib(kAttrVerLeft, 1);
  if (m_icd.m_verRight) writer->SetAttrib(kAttrVerRight, 1);
  if (m_icd.m_mark) writer->SetAttrib(kAttrMark, 1);
  writer->SetAttrib(kAttrHor, m_icd.m_outletsHor);
  writer->SetAttrib(kAttrVer, m_icd.m_outletsVer);
  writer->SetAttrib(kAttrName, m_name);
  writer->OutOfElem();
  return 1;
}

// ---- geometry

CString QDocVnq::GetLabel(const CString& list, int n) {
  // Steps over n - 1 commas and takes what follows. In "A,B ,C" item 2 starts at index 2 and ends
  // before the comma at 4, giving "B " and, trimmed, "B".
  if (n < 1) return CString();
  int start = 0;
  for (int i = 1; i < n; ++i) {
    const int comma = list.Find(L',', start);
    if (comma < 0) return CString();
    start = comma + 1;
  }
  const int comma = list.Find(L',', start);
  // The last item has no comma after it and is returned as it stands, with its trailing blanks.
  if (comma < 0) return list.Mid(start);
  CString item = list.Mid(start, comma - start);
  item.TrimRight();
  return item;
}

QDocVnq::Geometry QDocVnq::GetGeometry(const CPoint& centre) const {
  Geometry g;
  // The counts are clamped here, so the loops over 2V + 2H pins stay bounded whatever the
  // description holds.
  g.v = ClampCount(m_icd.m_outletsVer);
  g.h = ClampCount(m_icd.m_outletsHor);
  const CSize half = GetBodyHalfSize();
  g.left = centre.x - half.cx;
  g.right = centre.x + half.cx;
  g.top = centre.y - half.cy;
  g.bottom = centre.y + half.cy;
  return g;
}

CSize QDocVnq::GetBodyHalfSize() const {
  const int v = ClampCount(m_icd.m_outletsVer);
  const int h = ClampCount(m_icd.m_outletsHor);
  // Up to five pins across, the body keeps a half width of 120. From six on it is h + 1 pitches
  // wide, one pitch being left beyond the outer pins: h = 6 gives a half width of 140.
  const int w = h < 6 ? 3 * kPitch : (h + 1) * (kPitch / 2);
  // Leaves two pitches above the first and below the last side pin: v = 4 gives 20 * 3 + 80 = 140,
  // a height of 280 with pins 80 to 200 below the top. With no side pins the half height is still
  // 60.
  return CSize(w, (kPitch / 2) * (v - 1) + 2 * kPitch);
}

// Takes off the pins of each side passed until n falls within one. With v = 4 and h = 3, pin 8
// becomes 8 - 4 - 3 = 1, the lowest on the right side. The caller must keep n within 1 to 2V + 2H;
// a larger n would be placed along the top line.
CPoint QDocVnq::PinPoint(const Geometry& g, int n, int& side) {
  if (n <= g.v) {
    side = kLeft;
    return CPoint(g.left, g.top + (n + 1) * kPitch);
  }
  n -= g.v;
  if (n <= g.h) {
    side = kBottom;
    return CPoint(g.left + n * kPitch, g.bottom);
  }
  n -= g.h;
  if (n <= g.v) {
    side = kRight;
    return CPoint(g.right, g.bottom - (n + 1) * kPitch);
  }
  n -= g.v;
  side = kTop;
  // Counts from the right, so top pin j stands above bottom pin H - j + 1; InsideRoom uses this to
  // find the facing pin.
  return CPoint(g.left + (g.h - n + 1) * kPitch, g.top);
}

int QDocVnq::GetVyvody(std::vector<CPoint>& pins) const {
  const Geometry g = GetGeometry(CPoint(0, 0));
  // With the centre at (0,0) the points come out relative to it.
  const int count = 2 * g.v + 2 * g.h;
  int side = 0;
  for (int n = 1; n <= count; ++n) pins.push_back(PinPoint(g, n, side));
  return 1;
}

CSize QDocVnq::GetSize() const {
  const Geometry g = GetGeometry(CPoint(0, 0));
  // The inside labels are no part of the key, as only the outside names make the box larger than
  // the body.
  if (m_measured.valid && m_measured.v == g.v && m_measured.h == g.h && m_measured.names == m_icd.m_outletsNames)
    return m_measured.size;
  // Measured in the font the labels are drawn in, as far as they reach from the body:
  // the gap, then a side label's width, an upright number's height or a turned name's
  // width.
  CDC dc;
  // A memory context of its own lets the size be asked for when nothing is being drawn.
  dc.CreateCompatibleDC(nullptr);
  CFont* font = m_fonts ? m_fonts->GetFont(QFontCollection::FONT_TYPES, 0) : nullptr;
  CFont* previous = font ? dc.SelectObject(font) : nullptr;
  int widestSide = 0, widestEnd = 0;
  const int count = 2 * g.v + 2 * g.h;
  int side = 0;
  for (int n = 1; n <= count; ++n) {
    const CString text = GetLabel(m_icd.m_outletsNames, n);
    if (text.IsEmpty()) continue;
    PinPoint(g, n, side);
    const CSize size = ::GetTextSize(&dc, text);
    if (side == kLeft || side == kRight)
      widestSide = std::max(widestSide, kLabelGap + static_cast<int>(size.cx));
    else
      widestEnd = std::max(widestEnd, kLabelGap + static_cast<int>(IsShortPinNumber(text) ? size.cy : size.cx));
  }
  // The font belongs to the collection, so it is taken out of the context before that is
  // destroyed.
  if (previous) dc.SelectObject(previous);
  // The size is a half size about the centre, so the widest label counts on both sides: names 30
  // wide on the left and 50 on the right add 50 + 8 to the half width.
  const CSize half = GetBodyHalfSize();
  m_measured = MeasuredSize{true, g.v, g.h, m_icd.m_outletsNames, CSize(half.cx + widestSide, half.cy + widestEnd)};
  return m_measured.size;
}

// ---- drawing

void QDocVnq::DrawLabel(CDC* dc, const PositionAspect& pa, const CString& text, CPoint anchor, int direction,
                        bool vertical, int room) const {
  if (text.IsEmpty() || !m_fonts) return;
  // Only the anchor goes through the placement. The text itself is not mirrored or turned with the
  // symbol, so the flips and turns are handled below by choosing the side of the anchor it runs
  // to.
  const CPoint at = QUtilsCElem::PrevodBoduPublic(anchor, pa);
  const int angle = pa.m_angle;
  const bool half = angle == 1800 || angle == -1800;
  const bool quarter = angle == 900;
  const bool threeQuarters = angle == -900 || angle == 2700;
  // Positive means right or up. Each flip that acts along the label's line reverses it, and so
  // does a half turn; a mirrored label under a half turn therefore runs its first way again.
  bool positive = direction == kRunOn;
  if (pa.m_flipV && vertical) positive = !positive;
  if (pa.m_flipH && !vertical) positive = !positive;
  if (half) positive = !positive;

  const bool upright = IsShortPinNumber(text);
  // A quarter turn either way makes a level label vertical on the page and a vertical one level.
  const bool pageVertical = vertical != (quarter || threeQuarters);
  CFont* font = m_fonts->GetFont(QFontCollection::FONT_TYPES, 0);
  // The font, the colours and the world transform set below are not undone at the returns; that is
  // left to this object.
  CSaveDC saved(dc);
  if (font) dc->SelectObject(font);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(0);
  const CSize size = dc->GetTextExtent(text);
  const int w = size.cx, h = size.cy;
  // A label longer than its room (in the symbol's units) is drawn smaller, about its
  // anchor, to fit it.
  const int run = pageVertical && upright ? h : w;
  // Room is in the symbol's units and the text size is measured in the context, so room is scaled
  // first; the absolute value allows for a negative scale. Room 60 at scale 0.5 leaves 30, and a
  // text 40 long is drawn at 0.75.
  const double fits = room * std::abs(pa.m_scaleX);
  if (room > 0 && run > fits) {
    // The shift of at * (1 - scale) holds the anchor still: with at.x = 200 and scale 0.75, 200
    // maps to 150 + 50 = 200. World transforms work only in the advanced graphics mode.
    const double scale = fits / run;
    dc->SetGraphicsMode(GM_ADVANCED);
    const XFORM shrink{static_cast<float>(scale), 0, 0, static_cast<float>(scale),
                       static_cast<float>(at.x * (1 - scale)), static_cast<float>(at.y * (1 - scale))};
    dc->ModifyWorldTransform(&shrink, MWT_LEFTMULTIPLY);
  }
  const UINT format = DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX | DT_VCENTER | DT_CENTER;

  if (!pageVertical) {
    // Which side of the anchor: right for a positive direction unless a quarter turn
    // has made a label of the top or bottom side horizontal.
    const bool right = quarter ? !positive : positive;
    // The lower edge is -h / 2 + h rather than h / 2, so an odd height keeps its full size: 15
    // gives -7 to +8.
    CRect box(right ? at.x : at.x - w, at.y - h / 2, right ? at.x + w : at.x, at.y - h / 2 + h);
    dc->DrawText(text, &box, format);
    return;
  }
  // A side label gets here only through a quarter turn: one that ran right now runs up at 900, but
  // down at -900 or 2700.
  const bool up = threeQuarters ? !positive : positive;
  if (upright) {
    CRect box(at.x - w / 2, up ? at.y - h : at.y, at.x - w / 2 + w, up ? at.y : at.y + h);
    dc->DrawText(text, &box, format);
    return;
  }
  // A turned label reads upward: drawn level in a box of swapped sides, turned about the
  // middle of its place.
  const CRect place(at.x - h / 2, up ? at.y - w : at.y, at.x - h / 2 + h, up ? at.y : at.y + w);
  // Both boxes share this centre. A text 60 by 20 is drawn in a level box of that size, which the
  // quarter turn lays exactly over the place of 20 by 60.
  const CPoint c = place.CenterPoint();
  CRect level(c.x - w / 2, c.y - h / 2, c.x - w / 2 + w, c.y - h / 2 + h);
  dc->SetGraphicsMode(GM_ADVANCED);
  const XFORM xf = QUtilsDraw::RotationAbout(900, c);
  // Multiplied from the left, the turn acts before the shrinking set above, so the label is turned
  // in place and then drawn smaller towards its anchor.
  dc->ModifyWorldTransform(&xf, MWT_LEFTMULTIPLY);
  dc->DrawText(text, &level, format);
}

std::vector<int> QDocVnq::InsideRoom(const Geometry& g) const {
  const int count = 2 * g.v + 2 * g.h;
  std::vector<int> room(static_cast<size_t>(count), 0);
  CFont* font = m_fonts ? m_fonts->GetFont(QFontCollection::FONT_TYPES, 0) : nullptr;
  // Without a font nothing can be measured; the zeros mean no limit for any label.
  if (!font) return room;
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CFont* previous = dc.SelectObject(font);
  // The inside labels of the left and right pins, level, as Draw places them.
  std::vector<CRect> sides;
  int side = 0;
  for (int n = 1; n <= count; ++n) {
    const CPoint p = PinPoint(g, n, side);
    const CString text = GetLabel(m_icd.m_outletsDesc, n);
    // The side labels are gathered in a pass of their own, because a bottom or top label has to be
    // checked against those of both sides.
    if (text.IsEmpty() || (side != kLeft && side != kRight)) continue;
    const CSize size = ::GetTextSize(&dc, text);
    const int x = side == kLeft ? g.left + kLabelGap : g.right - kLabelGap - static_cast<int>(size.cx);
    sides.emplace_back(x, p.y - size.cy / 2, x + size.cx, p.y + size.cy / 2);
  }
  // A label of the top or bottom runs from the edge into the body: as far as the first
  // side label across its way, and no farther than halfway when the pin facing it across
  // the body has a label too.
  for (int n = 1; n <= count; ++n) {
    const CPoint p = PinPoint(g, n, side);
    if (side != kTop && side != kBottom) continue;
    const CString text = GetLabel(m_icd.m_outletsDesc, n);
    if (text.IsEmpty()) continue;
    const CSize size = ::GetTextSize(&dc, text);
    const bool upright = IsShortPinNumber(text);
    const int run = static_cast<int>(upright ? size.cy : size.cx);
    const int breadth = static_cast<int>(upright ? size.cx : size.cy);
    const bool top = side == kTop;
    // The label starts at the gap from its own edge, and the limits below are measured from there.
    const int start = top ? g.top + kLabelGap : g.bottom - kLabelGap;
    int limit = run;
    for (const CRect& r : sides) {
      // A side label matters only if its width, with the gap added, reaches into the strip this
      // label runs along.
      if (p.x - breadth / 2 >= r.right + kInsideGap || p.x + breadth / 2 <= r.left - kInsideGap) continue;
      // The free way to the side label, less the gap. With a start at -132 and a side label whose
      // top is at -68, it is -68 - 4 + 132 = 60.
      const int reach = top ? r.top - kInsideGap - start : start - r.bottom - kInsideGap;
      // A negative reach means that the side label extends past the start or lies behind it; it
      // then sets no limit.
      if (reach >= 0) limit = std::min(limit, reach);
    }
    // The pin across the body: bottom pin j faces top pin H - j + 1.
    const int facing = top ? g.v + (g.h - (n - 2 * g.v - g.h) + 1) : 2 * g.v + g.h + (g.h - (n - g.v) + 1);
    // With v = 4 and h = 3, top pin 12 faces 4 + (3 - 1 + 1) = 7, the last bottom pin. If both
    // have labels in a body 280 high, each gets (280 - 16 - 4) / 2 = 130, which leaves the gap
    // between them.
    if (!GetLabel(m_icd.m_outletsDesc, facing).IsEmpty())
      limit = std::min(limit, (g.bottom - g.top - 2 * kLabelGap - kInsideGap) / 2);
    // At least 1, because 0 would tell DrawLabel that there is no limit.
    if (limit < run) room[static_cast<size_t>(n - 1)] = std::max(limit, 1);
  }
  dc.SelectObject(previous);
  return room;
}

void QDocVnq::Draw(CDC* dc, int flag, const PositionAspect& pa, int showOutletNumbers, const ObjColors& colors) const {
  if (!dc) return;
  const Geometry g = GetGeometry(CPoint(pa.m_x, pa.m_y));
  COLORREF color = 0;
  if (colors.m_color != 0) color = colors.m_color;
  // The highlight comes last so that it overrides the symbol's own colour.
  if (flag) color = kHighlight;
  CPen pen(PS_SOLID, QUtilsMath::Round(2 * pa.m_lineCoef), color);
  CPen* oldPen = dc->SelectObject(&pen);
  CBrush fill(colors.m_bkColor);
  CGdiObject* oldBrush = nullptr;
  // With m_normalFill set, the null brush leaves the body unfilled and only its outline is drawn.
  if (colors.m_normalFill)
    oldBrush = dc->SelectStockObject(NULL_BRUSH);
  else
    oldBrush = dc->SelectObject(&fill);

  // The body goes first, since its fill would cover labels and lines drawn before it.
  QUtilsCElem::My_Rotated_Filled_Rectangle(dc, g.left, g.top, g.right, g.bottom, pa);

  const int count = 2 * g.v + 2 * g.h;
  const int half = kPitch / 2;
  // Worked out once for all pins, because it measures the texts and compares them with each other.
  const std::vector<int> room = InsideRoom(g);
  for (int n = 1; n <= count; ++n) {
    int side = 0;
    const CPoint p = PinPoint(g, n, side);
    const CString inside = GetLabel(m_icd.m_outletsDesc, n);
    const CString outside = GetLabel(m_icd.m_outletsNames, n);
    const int within = room[static_cast<size_t>(n - 1)];
    switch (side) {
      // An outside label stands level with its pin, as the inside label does.
      case kLeft:
        DrawLabel(dc, pa, inside, CPoint(g.left + kLabelGap, p.y), kRunOn, false, within);
        // The outside labels are given no room, so they keep their full size, the one GetSize
        // measured.
        DrawLabel(dc, pa, outside, CPoint(g.left - kLabelGap, p.y), kEndAt, false);
        break;
      case kBottom:
        DrawLabel(dc, pa, inside, CPoint(p.x, g.bottom - kLabelGap), kRunOn, true, within);
        DrawLabel(dc, pa, outside, CPoint(p.x, g.bottom + kLabelGap), kEndAt, true);
        break;
      case kRight:
        DrawLabel(dc, pa, inside, CPoint(g.right - kLabelGap, p.y), kEndAt, false, within);
        DrawLabel(dc, pa, outside, CPoint(g.right + kLabelGap, p.y), kRunOn, false);
        break;
      default:
        DrawLabel(dc, pa, inside, CPoint(p.x, g.top + kLabelGap), kEndAt, true, within);
        DrawLabel(dc, pa, outside, CPoint(p.x, g.top - kLabelGap), kRunOn, true);
        break;
    }
    // A line that starts and ends at the pin leaves a dot as wide as the pen. The former pen is
    // put back in each pass before the dot pen is destroyed.
    if (showOutletNumbers) {
      CPen dot(PS_SOLID, kPinDotWidth, kPinDot);
      CPen* previous = dc->SelectObject(&dot);
      QUtilsCElem::My_MoveTo(dc, p.x, p.y, pa);
      QUtilsCElem::My_LineTo(dc, p.x, p.y, pa);
      dc->SelectObject(previous);
    }
  }

  for (int n : Numbers(m_icd.m_outletsInverted)) {
    // Also passes over items that are no number, which Numbers gives as 0.
    if (n < 1 || n > count) continue;
    int side = 0;
    const CPoint p = PinPoint(g, n, side);
    // The centre lies one radius outside the edge, so the circle touches the body from without: at
    // a left edge of -120 it spans -130 to -120.
    const CSize offset[4] = {{-kBubble, 0}, {0, kBubble}, {kBubble, 0}, {0, -kBubble}};
    QUtilsCElem::My_Kruh(dc, pa, CPoint(p.x + offset[side].cx, p.y + offset[side].cy), CSize(kBubble, kBubble));
  }

  if (m_icd.m_verLeft) {
    QUtilsCElem::My_MoveTo(dc, g.left + kDividerInset, g.top, pa);
    QUtilsCElem::My_LineTo(dc, g.left + kDividerInset, g.bottom, pa);
  }
  if (m_icd.m_verRight) {
    QUtilsCElem::My_MoveTo(dc, g.right - kDividerInset, g.top, pa);
    QUtilsCElem::My_LineTo(dc, g.right - kDividerInset, g.bottom, pa);
  }
  if (m_icd.m_mark) {
    // The curve hangs from the top edge, 22 wide. Its inner control points lie 12 below the edge,
    // which takes the curve itself 9 down at the middle.
    const int mid = (g.left + g.right) / 2;
    QUtilsCElem::My_Bezier(dc, pa, CPoint(mid - 11, g.top), CPoint(mid - 10, g.top + 12),
                           CPoint(mid + 10, g.top + 12), CPoint(mid + 11, g.top));
  }
  for (int n : Numbers(m_icd.m_posHor)) {
    int side = 0;
    // On the left, number n puts the line half a pitch below pin n, between it and pin n + 1, so
    // the last pin of the side has none.
    if (n >= 1 && n <= g.v - 1) {
      const int y = PinPoint(g, n, side).y + half;
      QUtilsCElem::My_MoveTo(dc, g.left, y, pa);
      QUtilsCElem::My_LineTo(dc, g.left + kDividerInset, y, pa);
    } else if (n >= g.v + g.h + 2 && n <= 2 * g.v + g.h) {
      // Numbers rise upward on the right, so the line below pin n separates it from pin n - 1.
      // With v = 4 and h = 3 the range is 9 to 11; pin 8 is the lowest and has no neighbour
      // beneath.
      const int y = PinPoint(g, n, side).y + half;
      QUtilsCElem::My_MoveTo(dc, g.right - kDividerInset, y, pa);
      QUtilsCElem::My_LineTo(dc, g.right, y, pa);
    }
  }

  // The pen and the brush are locals, so the former ones must be selected again before these are
  // destroyed.
  if (oldBrush) dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

// ---- images

void QDocVnq::ToImage(CDC* dc, int width, int height, CSize offset, int fixedScale, bool) {
  if (!dc || width <= 0 || height <= 0) return;
  const CSize size = GetSize();
  const int scale = fixedScale ? 1 : CalculateScale(std::max(size.cx, size.cy), width);
  const int saved = dc->SaveDC();
  // Clipped before the mapping changes, since IntersectClipRect takes logical coordinates and
  // these values are pixels.
  dc->IntersectClipRect(offset.cx, offset.cy, offset.cx + width, offset.cy + height);
  // 2 × scale document units to a pixel on both axes; the symbol's centre at the middle.
  dc->SetMapMode(MM_ANISOTROPIC);
  // A width of 100 pixels at scale 3 spans 600 units, that is 6 to a pixel.
  dc->SetWindowExt(2 * width * scale, 2 * height * scale);
  dc->SetViewportExt(width, height);
  dc->SetWindowOrg(0, 0);
  // Puts the document's origin at the middle of the rectangle; the symbol is drawn around that
  // point.
  dc->SetViewportOrg(offset.cx + width / 2, offset.cy + height / 2);
  Draw(dc, 0, PositionAspect(), 0, ObjColors());
  dc->RestoreDC(saved);
}

int QDocVnq::Path2Image(const CString& path, CDC* dc, int width, int height, CSize offset, int fixedScale,
                        bool fullDetail) {
  QPort::StupidLog(L"going to load vnq from " + path);
  // Declared before the document, which keeps a pointer to the fonts and so must be destroyed
  // first.
  QFontCollection fonts;
  fonts.Init();
  QDocVnq doc(&fonts);
  const int result = doc.LoadFromPath(path);
  // On a failed load the context is left untouched and the caller gets the code of LoadFromPath.
  if (result != 0) {
    CString line;
    line.Format(L"QDocVnq::Path2Image returning %d", result);
    QPort::StupidLog(line);
    return result;
  }
  doc.ToImage(dc, width, height, offset, fixedScale, fullDetail);
  return 0;
}

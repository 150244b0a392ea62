/*
 * Measures a text of a diagram, keeps its box, hit-tests it and draws it either on a page or
 * inside a symbol. The box m_position is stored unturned; the angle is applied about GetPivot by a
 * world transform for drawing and by its inverse for point hit tests. SelectFont supplies the font
 * for measuring and drawing, from the text's own EFont or else from the shared collection. Refresh
 * puts the measured size into the box and into m_textWidth and m_textHeight, which drawing inside
 * a symbol relies on, so it has to run after the text or font changes.
 */
#include "drawing/CText.h"

#include <cmath>
#include <cstring>
#include <cwchar>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "DC.h"
#include "drawing/EFont.h"
#include "GdiObjects.h"
#include "Markup.h"
#include "TextMeasurer.h"
#include "documents/QFontCollection.h"
#include "foundation/QLogger.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsDraw.h"
#include "foundation/QUtilsMath.h"
#include "foundation/QUtilsText.h"

const wchar_t* const CText::kLogSource = L"..\\common\\CText";

namespace {

constexpr COLORREF kEmphasisColor = 0x0000FF;
constexpr COLORREF kTrackerColor = 0xB6B6B6;
const wchar_t* const kTerminalSeed = L"_terminal_seed";

// The sizes of texts as measured, by font and text: a diagram measures the same types,
// pin names and values thousands of times as it is read. A size kept is the one the
// measuring gave, so a text measures the same with or without it.
struct MeasuredText {
  LOGFONTW font;  // every byte set: compared and hashed as bytes
  std::wstring text;
  bool operator==(const MeasuredText& other) const {
    return std::memcmp(&font, &other.font, sizeof font) == 0 && text == other.text;
  }
};

struct MeasuredTextHash {
  size_t operator()(const MeasuredText& key) const {
    const size_t font = std::hash<std::string_view>()(
        std::string_view(reinterpret_cast<const char*>(&key.font), sizeof key.font));
    return std::hash<std::wstring>()(key.text) ^ (font + 0x9e3779b97f4a7c15ULL + (font << 6) + (font >> 2));
  }
};

struct MeasuredTexts {
  unsigned long generation = 0;
  std::unordered_map<MeasuredText, CSize, MeasuredTextHash> sizes;
};

// Texts without end (numbers counted up by a long session) start the store anew.
constexpr size_t kMaxMeasuredKept = 100000;

MeasuredTexts& Measured() {
  thread_local MeasuredTexts measured;
  // Sizes measured under an earlier measurer generation are dropped before any lookup. Each thread
  // has its own store, so no lock is needed.
  if (measured.generation != TextMeasurerGeneration()) {
    measured.sizes.clear();
    measured.generation = TextMeasurerGeneration();
  }
  return measured;
}

// The font as a device context holds it once selected, every byte of it set.
LOGFONTW AsSelected(const LOGFONTW& lf) {
  LOGFONTW font;
  // Clears the tail of the face name too; leftover bytes there would make equal fonts compare and
  // hash as different keys.
  std::memset(&font, 0, sizeof font);
  font.lfHeight = lf.lfHeight;
  font.lfWidth = lf.lfWidth;
  font.lfEscapement = lf.lfEscapement;
  font.lfOrientation = lf.lfOrientation;
  font.lfWeight = lf.lfWeight;
  font.lfItalic = lf.lfItalic;
  font.lfUnderline = lf.lfUnderline;
  font.lfStrikeOut = lf.lfStrikeOut;
  font.lfCharSet = lf.lfCharSet;
  font.lfOutPrecision = lf.lfOutPrecision;
  font.lfClipPrecision = lf.lfClipPrecision;
  font.lfQuality = lf.lfQuality;
  font.lfPitchAndFamily = lf.lfPitchAndFamily;
  std::wcsncpy(font.lfFaceName, lf.lfFaceName, LF_FACESIZE - 1);
  font.lfFaceName[LF_FACESIZE - 1] = L'\0';
  return font;
}

}  // namespace

CText::CText() { m_objType = objText; }

CText::CText(const CRect& rect, const CString& text, unsigned kind, int turns, const EFont* font,
             unsigned long colour, QFontCollection* collection)
    : CDrawObj(rect) {
  m_angle = QUtilsConvert::Turns2Angle(turns);
  m_pFontCollection = collection;
  m_flags = 0;
  SetVisible(true);
  SetDruhPisma(kind);
  m_nShape = shapeText;
  m_objType = objText;
  m_text = text;
  m_ObjProps.m_lineColor = static_cast<COLORREF>(colour);
  m_zarovnani = ALIGN_CENTER;
  if (font && kind != 0 && kind != 1)
    QLogger::Log(10, FormatString(L"%u", kind), kLogSource, __LINE__, QLogger::GetProductVersion());
}

CText::~CText() { m_pFontCollection = nullptr; }

void CText::Log(int line) const { QLogger::Log(10, L"", kLogSource, line, QLogger::GetProductVersion()); }

// ---- state

int CText::GetTurns() const {
  // One turn is 450 angle units: 900 gives 2, while 300 is no whole number of turns and gives -1.
  if (m_angle % 450 != 0) return -1;
  int turns = m_angle / 450;
  QUtilsMath::NormalizeTurns(turns);
  return turns;
}

void CText::SetVisible(bool visible) {
  if (visible)
    m_flags = static_cast<BYTE>(m_flags | kVisibleBit);
  else
    m_flags = static_cast<BYTE>(m_flags & ~kVisibleBit);
}

bool CText::GetVisible() const { return (m_flags & kVisibleBit) != 0; }

unsigned CText::GetDruhPisma() const { return (m_flags >> kKindShift) & 7u; }

void CText::SetDruhPisma(unsigned kind) {
  // 0x1F keeps the low five bits and clears the old kind above them. Only three bits of kind are
  // kept: 9 would be stored as 1.
  m_flags = static_cast<BYTE>((m_flags & 0x1F) | ((kind & 7u) << kKindShift));
}

void CText::SetText(const CString& text) { m_text = text; }

CString CText::GetShownText() const { return m_numberShown ? QUtilsConvert::NumberShown(m_text) : m_text; }

CString CText::GetDebugString() { return CString(L"CText ") + m_text; }

int CText::GetHandleCount(int) const { return 0; }

bool CText::IsRich(const CString& text) { return text.Left(5) == L"{\\rtf"; }

// ---- geometry

CPoint CText::GetStred() const { return m_position.CenterPoint(); }

// The point that stays put when Refresh resizes the box. For a box from 10 to 50 across and 20 to
// 30 down it is (10, 25) when left-aligned, (50, 25) when right-aligned and (30, 25) otherwise.
CPoint CText::GetPivot() const {
  const CPoint centre = m_position.CenterPoint();
  switch (m_zarovnani) {
    case ALIGN_LEFT: return CPoint(m_position.TopLeft().x, centre.y);
    case ALIGN_RIGHT: return CPoint(m_position.BottomRight().x, centre.y);
    default: return centre;
  }
}

// The text's own font wins over the collection. It is created in holder, which the caller must
// keep alive while the font is selected. The result is the font to select back; null means there
// is none to restore.
CFont* CText::SelectFont(CDC* dc, CFont* holder) const {
  if (!dc) return nullptr;
  if (const EFont* own = GetEfont()) {
    const LOGFONTW lf = own->GetLogFont();
    if (!holder || !holder->CreateFontIndirect(&lf)) {
      Log(__LINE__);
      return nullptr;
    }
    CFont* previous = dc->SelectObject(holder);
    dc->SetTextColor(own->GetColor());
    return previous;
  }
  if (!m_pFontCollection) return nullptr;
  const unsigned kind = GetDruhPisma();
  CFont* font = m_pFontCollection->GetFont(kind, 0);
  CFont* previous = font ? dc->SelectObject(font) : nullptr;
  const COLORREF colour = m_pFontCollection->GetEfontColor(static_cast<int>(kind));
  if (colour != 0) dc->SetTextColor(colour);
  return previous;
}

// Must choose the font exactly as SelectFont does, otherwise sizes would be kept under a font they
// were not measured with. False sends GetTextSize past the store.
bool CText::MeasuringFont(LOGFONTW& font) const {
  if (const EFont* own = GetEfont()) {
    font = AsSelected(own->GetLogFont());
    return true;
  }
  if (!m_pFontCollection) return false;
  const CFont* selected = m_pFontCollection->GetFont(GetDruhPisma(), 0);
  if (!selected || !selected->Font()) return false;
  font = AsSelected(selected->Font()->lf);
  return true;
}

CSize CText::GetTextSize() const {
  if (m_text.IsEmpty()) return CSize(0, 0);
  MeasuredText key;
  if (!MeasuringFont(key.font)) return MeasureText();
  MeasuredTexts& measured = Measured();
  // The key holds the text as shown, since that is what MeasureText measures; the same m_text can
  // measure differently with m_numberShown set.
  key.text = m_numberShown ? GetShownText().str() : m_text.str();
  if (auto it = measured.sizes.find(key); it != measured.sizes.end()) return it->second;
  const CSize size = MeasureText();
  if (measured.sizes.size() >= kMaxMeasuredKept) measured.sizes.clear();
  measured.sizes.emplace(std::move(key), size);
  return size;
}

CSize CText::MeasureText() const {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CFont holder;
  CFont* previous = SelectFont(&dc, &holder);
  CRect r(0, 0, 0, 0);
  const CString shown = m_numberShown ? GetShownText() : CString();
  dc.DrawText(m_numberShown ? shown : m_text, &r, DT_CALCRECT | DT_NOPREFIX);
  // holder is destroyed before dc, so its font has to be selected out first.
  if (previous) dc.SelectObject(previous);
  return CSize(r.Width(), r.Height());
}

void CText::Refresh() {
  const CSize size = GetTextSize();
  m_textWidth = size.cx;
  m_textHeight = size.cy;
  // Read before the edges are changed, because GetPivot works from the old box. Halves are cut to
  // whole units: pivot 100 and width 41 give 80 to 120, while m_textWidth stays 41.
  const CPoint p = GetPivot();
  const int w = m_textWidth;
  const int h = m_textHeight;
  switch (m_zarovnani) {
    case ALIGN_CENTER:
    case ALIGN_CENTER_LINES:
      m_position.left = p.x - w / 2;
      m_position.right = p.x + w / 2;
      break;
    case ALIGN_LEFT:
      m_position.left = p.x;
      m_position.right = p.x + w;
      break;
    case ALIGN_RIGHT:
      m_position.left = p.x - w;
      m_position.right = p.x;
      break;
    default: return;
  }
  m_position.top = p.y - h / 2;
  m_position.bottom = p.y + h / 2;
}

void CText::Otoc(int turns) {
  const int angle = QUtilsConvert::Turns2Angle(turns);
  if (angle == m_angle || !CanRotate()) return;
  m_angle = angle;
  Refresh();
}

void CText::MoveBy(const CSize& offset) { m_position.OffsetRect(offset); }

void CText::PrepareXFormForTransformation(CDC* dc, XFORM& xf) const {
  xf = QUtilsDraw::TurnAboutPivot(dc, GetPivot(), m_angle);
}

void CText::RecalcPointForHitTest(CPoint& p) const {
  XFORM xf;
  PrepareXFormForTransformation(nullptr, xf);
  QUtilsMath::InvertXForm(xf);
  QUtilsMath::Transform(xf, p);
}

int CText::Intersects(const CPoint& p, int) {
  if (!Is_Visible_And_Not_Empty()) return 0;
  CPoint q = p;
  RecalcPointForHitTest(q);
  CRect r = GetPosition();
  r.NormalizeRect();
  return r.PtInRect(q) ? 1 : 0;
}

int CText::Intersects(const CRect& r) const {
  if (!Is_Visible_And_Not_Empty()) return 0;
  return QUtilsMath::Intersects_Rect_Rect(r, GetPosition(), m_angle, GetPivot()) ? 1 : 0;
}

// ---- drawing on a page

void CText::PrepareFormForDraw(CDC* dc, double scaleX, double scaleY, int angle) const {
  if (!dc) return;
  XFORM t;
  dc->GetWorldTransform(&t);
  // A world transform can be set only in advanced mode. The one set below is left on the context,
  // so callers wrap the call in SaveDC and RestoreDC.
  if (!dc->SetGraphicsMode(GM_ADVANCED)) return;
  if (scaleX != 1.0 || scaleY != 1.0) {
    const XFORM scale{static_cast<float>(scaleX), 0, 0, static_cast<float>(scaleY), 0, 0};
    t = QUtilsDraw::Then(scale, t);
  }
  // A text that does not turn with its symbol has the symbol's angle taken off: 900 less 900
  // leaves 0. Draw and DrawTracker pass 0, so for them both cases give m_angle.
  const int a = m_bTurnWithSymbol ? m_angle : m_angle - angle;
  t = QUtilsDraw::Then(QUtilsDraw::RotationAbout(a, GetPivot()), t);
  dc->SetWorldTransform(&t);
}

void CText::Draw(CDC* dc, const ObjColors&, double scaleX, double scaleY, double, int) const {
  if (!dc || !Is_Visible_And_Not_Empty()) return;
  const int saved = dc->SaveDC();
  CFont holder;
  SelectFont(dc, &holder);
  if (m_bEmphasized) dc->SetTextColor(kEmphasisColor);
  CRect r = GetPosition();
  r.NormalizeRect();
  PrepareFormForDraw(dc, scaleX, scaleY, 0);
  const int oldBkMode = dc->SetBkMode(TRANSPARENT);
  UINT format = DT_NOCLIP | DT_NOPREFIX | DT_EXPANDTABS;
  // ALIGN_CENTER is drawn from the left because Refresh has already centred the box on the pivot;
  // only ALIGN_CENTER_LINES centres each line within it.
  if (m_zarovnani == ALIGN_RIGHT)
    format |= DT_RIGHT;
  else if (m_zarovnani == ALIGN_CENTER_LINES)
    format |= DT_CENTER;
  else
    format |= DT_LEFT;
  const CString shown = m_numberShown ? GetShownText() : CString();
  dc->DrawText(m_numberShown ? shown : m_text, &r, format);
  dc->SetBkMode(oldBkMode);
  dc->RestoreDC(saved);
}

void CText::DrawTracker(CDC* dc, TrackerState state) {
  if (!dc) {
    Log(__LINE__);
    return;
  }
  if (state == trackNormal) {
    m_bSelected = 0;
    return;
  }
  if (state < trackNormal || state > trackActive) return;
  m_bSelected = 1;
  const int saved = dc->SaveDC();
  PrepareFormForDraw(dc, 1.0, 1.0, 0);
  QUtilsDraw::DrawTextSelectionFrame(dc, GetPosition(), kTrackerColor);
  dc->RestoreDC(saved);
}

// ---- drawing inside a symbol

CPoint CText::Get_Real_Center() const {
  // The middle of the text after turning. With pivot x 10 and width 40, a left-aligned text has
  // its unturned middle at 30 and a right-aligned one at -10; that point is then turned about the
  // pivot.
  const CPoint p = GetPivot();
  switch (m_zarovnani) {
    case ALIGN_CENTER:
    case ALIGN_CENTER_LINES: return p;
    case ALIGN_LEFT:
      return QUtilsMath::RotatePoint(p, m_angle / 10, CPoint((2 * p.x + m_textWidth) / 2, p.y));
    case ALIGN_RIGHT:
      return QUtilsMath::RotatePoint(p, m_angle / 10, CPoint((2 * p.x - m_textWidth) / 2, p.y));
    default: Log(__LINE__); return p;
  }
}

void CText::DrawTransformed(CDC* dc, int flag, PositionAspect pa, int, ObjColors colors,
                            const TextPairs* values, bool) const {
  if (!m_bShowDetails) return;
  const CPoint c = Get_Real_Center();
  // Mirrors the place of the text but not its letters: a middle at x 30 gets offset -60 and lands
  // at -30.
  const int ox = pa.m_flipH ? -2 * c.x : 0;
  const int oy = pa.m_flipV ? -2 * c.y : 0;
  Draw_Text_Inside_Symbol(dc, colors, pa, flag, ox, oy, values);
}

CString CText::FillPlaceholders(const TextPairs* values) const {
  CString text = m_text;
  if (!values) return text;
  // Pairs are applied in turn to a copy, so a value put in by one pair can itself hold a
  // placeholder that a later pair fills.
  for (const auto& [name, value] : *values) {
    if (name != kTerminalSeed) {
      text.Replace(FormatString(L"{%s}", name.GetString()), value);
      continue;
    }
    const int seed = QUtilsConvert::String2Int(value);
    if (QUtilsText::IsStringNumeric(text) && seed > 0) {
      // Text 3 with seed 5 becomes 7, and seed 1 keeps the number. The loop ends here, so later
      // pairs are not applied.
      text = FormatString(L"%d", QUtilsConvert::String2Int(text) + seed - 1);
      break;
    }
  }
  return text;
}

void CText::PrepareFormForTransform(XFORM* xf, const PositionAspect& pa, int offsetX, int offsetY) const {
  if (!xf) return;
  // The symbol's turn comes later in the chain, so taking its angle off here cancels it and the
  // text keeps its own angle on the page.
  const int angle = m_bTurnWithSymbol ? m_angle : m_angle - pa.m_angle;
  const CPoint p = GetPivot();
  // The steps combine as: turn about the origin, move to the pivot, scale, turn with the symbol,
  // move into place. With no turns or offset, pivot x 10, scale 2 and m_x 100 end at 120. Scaling
  // before the symbol's turn keeps it along the symbol's own axes.
  const XFORM own = QUtilsDraw::RotationAbout(angle, CPoint(0, 0));
  const XFORM toPivot{1, 0, 0, 1, static_cast<float>(p.x + offsetX), static_cast<float>(p.y + offsetY)};
  const XFORM scale{static_cast<float>(pa.m_scaleX), 0, 0, static_cast<float>(pa.m_scaleY), 0, 0};
  const XFORM turn = QUtilsDraw::RotationAbout(pa.m_angle, CPoint(0, 0));
  const XFORM place{1, 0, 0, 1, static_cast<float>(pa.m_x), static_cast<float>(pa.m_y)};
  *xf = QUtilsDraw::Then(QUtilsDraw::Then(QUtilsDraw::Then(QUtilsDraw::Then(own, toPivot), scale), turn), place);
}

void CText::Draw_Text_Inside_Symbol(CDC* dc, const ObjColors&, const PositionAspect& pa, int, int offsetX,
                                    int offsetY, const TextPairs* values) const {
  if (!dc || !Is_Visible_And_Not_Empty() || m_n_Layer_in_zdg_level > 1) return;
  CString text = FillPlaceholders(values);
  const int saved = dc->SaveDC();
  CFont holder;
  CFont* previous = SelectFont(dc, &holder);
  if (m_bEmphasized) dc->SetTextColor(kEmphasisColor);
  dc->SetBkMode(TRANSPARENT);
  if (dc->SetGraphicsMode(GM_ADVANCED)) {
    XFORM xf;
    PrepareFormForTransform(&xf, pa, offsetX, offsetY);
    // Replaces the context's world transform instead of adding to it as PrepareFormForDraw does;
    // RestoreDC brings the old one back.
    dc->SetWorldTransform(&xf);
    text.Replace(L"\t", L" ");
    UINT format = DT_NOCLIP | DT_NOPREFIX | DT_EXPANDTABS;
    if (m_zarovnani == ALIGN_LEFT)
      format |= DT_LEFT;
    else if (m_zarovnani == ALIGN_RIGHT)
      format |= DT_RIGHT;
    else
      format |= DT_CENTER;
    // The origin is the pivot here. A rectangle without width lets the alignment flag spread the
    // text to the right, to the left or to both sides of it, and DT_NOCLIP keeps it visible. A
    // height of 20 starts it at -10, centred vertically.
    CRect r(0, -m_textHeight / 2, 0, 0);
    dc->DrawText(text, &r, format);
  }
  if (previous) dc->SelectObject(previous);
  dc->RestoreDC(saved);
}

// ---- reading

CString CText::GetTagName(bool type) { return type ? CString(L"type") : CString(L"value"); }

CText* CText::FromTokensTypeValue(CMarkup* markup, bool type, QFontCollection* collection) {
  if (!markup) return nullptr;
  markup->ResetChildPos();
  if (!markup->FindChildElem(GetTagName(type))) return nullptr;
  const int x = QUtilsConvert::String2IntCoordinate(markup->GetChildAttrib(L"x"));
  const int y = QUtilsConvert::String2IntCoordinate(markup->GetChildAttrib(L"y"));
  // Any value of v shows the text, even 0; a missing or empty one hides it.
  const bool visible = !markup->GetChildAttrib(L"v").IsEmpty();
  const CString al = markup->GetChildAttrib(L"al");
  const int alignment = al.IsEmpty() ? ALIGN_LEFT : QUtilsConvert::String2Int(al);
  const int turns = QUtilsConvert::String2Int(markup->GetChildAttrib(L"t"));
  const unsigned kind = type ? 2u : 3u;  // the fonts of type texts and of value texts
  // The box starts as a single point at x, y, which makes that the pivot for any alignment;
  // Refresh later grows it from there. The caller owns the new text.
  auto* text = new CText(CRect(x, y, x, y), markup->GetChildData(), kind, turns, nullptr, 0, collection);
  text->SetVisible(visible);
  text->SetZarovnani(alignment);
  return text;
}

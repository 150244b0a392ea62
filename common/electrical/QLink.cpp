/*
 * Measures and draws the small cross-reference texts of links in one shared font. Both paths go
 * through SelectLinkFont, which hands back the font it replaced: CalcTextSize puts that one back
 * itself, while the wire label leaves font, background mode and rotation to its CSaveDC scope. The
 * label is drawn level or turned a quarter, and its tracker frames the position rectangle either
 * way.
 */
#include "electrical/QLink.h"

#include <cmath>

#include "DC.h"
#include "GdiObjects.h"
#include "documents/QDocShared.h"
#include "documents/QFontCollection.h"
#include "foundation/QSettingsNumberingWire.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsDraw.h"

namespace {

constexpr COLORREF kTrackerColor = 0xB6B6B6;
constexpr int kTrackerWidth = 4;
// Quarter turn, counterclockwise as seen, in tenths of a degree.
constexpr int kVerticalAngle = 900;

}  // namespace

// ---- QLink

QLink::QLink(const CRect& rect, QFontCollection* fonts) : CDrawObj(rect), m_pFonts(fonts) {}

QLink::~QLink() = default;

CFont* QLink::SelectLinkFont(CDC* dc) const {
  if (!dc || !m_pFonts) return nullptr;
  CFont* font = m_pFonts->GetFont(QFontCollection::FONT_CROSS_REFS, 0);
  if (!font) return nullptr;
  CFont* previous = dc->SelectObject(font);
  const COLORREF color = m_pFonts->GetEfontColor(QFontCollection::FONT_CROSS_REFS);
  // A colour of 0 counts as not set, so the text colour already in the dc stays.
  if (color != 0) dc->SetTextColor(color);
  return previous;
}

CSize QLink::CalcTextSize(const CString& text) const {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CFont* previous = SelectLinkFont(&dc);
  CRect r(0, 0, 0, 0);
  dc.DrawText(text, &r, DT_CALCRECT | DT_NOPREFIX);
  if (previous) dc.SelectObject(previous);
  return CSize(r.Width(), r.Height());
}

// ---- QLinkWire

QLinkWire::QLinkWire(const CRect& rect, QFontCollection* fonts, const CString& targetName, bool vertical)
    : QLink(rect, fonts), m_targetName(targetName), m_vertical(vertical) {}

QLinkWire::~QLinkWire() = default;

void QLinkWire::Draw(CDC* dc, const ObjColors&, double, double, double, int) const {
  if (!dc) return;
  CSaveDC saved(dc);
  SelectLinkFont(dc);
  dc->SetBkMode(TRANSPARENT);
  CRect r = GetPosition();
  r.NormalizeRect();
  bool turned = false;
  if (m_vertical && m_pDocument && m_pDocument->IsDiagramPage()) {
    const QSettingsNumberingWire* numbering = m_pDocument->GetSettingsNumberingWire();
    turned = numbering && numbering->GetVertically();
  }
  if (turned) {
    // The text runs upward: draw it level in the box of swapped sides, turned about the centre.
    const CPoint c = r.CenterPoint();
    // A box 10 wide and 60 high centred on (100, 100) becomes (70, 95)-(130, 105), which the
    // quarter turn lays back over the original box.
    const int w = r.Height();
    const int h = r.Width();
    CRect level(c.x - w / 2, c.y - h / 2, c.x - w / 2 + w, c.y - h / 2 + h);
    // World transforms work only in advanced graphics mode, so this must precede
    // ModifyWorldTransform.
    dc->SetGraphicsMode(GM_ADVANCED);
    const XFORM xf = QUtilsDraw::RotationAbout(kVerticalAngle, c);
    // Left multiplication applies the turn before any transform already set on the dc.
    dc->ModifyWorldTransform(&xf, MWT_LEFTMULTIPLY);
    dc->DrawText(m_linkText, &level, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOCLIP | DT_NOPREFIX);
  } else {
    dc->DrawText(m_linkText, &r, DT_CENTER | DT_NOCLIP | DT_NOPREFIX);
  }
}

void QLinkWire::DrawTracker(CDC* dc, TrackerState) {
  if (!dc || m_linkText.IsEmpty()) return;
  CRect r = GetPosition();
  r.NormalizeRect();
  r.left -= 5;
  r.top -= 3;
  r.right += 6;
  r.bottom += 2;
  CPen pen(PS_SOLID, kTrackerWidth, kTrackerColor);
  CPen* previous = dc->SelectObject(&pen);
  QUtilsDraw::DrawRect(dc, r);
  // The pen must leave the dc before it is destroyed at the end of the scope.
  dc->SelectObject(previous);
}

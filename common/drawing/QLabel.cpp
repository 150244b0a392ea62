/*
 * Measures, stores, draws and hit-tests a short text around a centre point. The box is kept
 * upright, and the angle is applied only when drawing, through the world transform, and when
 * hit-testing, by turning the point back. The box does not follow the text or font by itself, so
 * Refresh or Position_2_Center_Point must run after either changes. Drawing and measuring both
 * fetch the font from the provider anew.
 */
#include "drawing/QLabel.h"

#include <cmath>

#include "DC.h"
#include "drawing/EFont.h"
#include "GdiObjects.h"
#include "drawing/IFontProvider.h"
#include "Markup.h"
#include "foundation/PositionAspect.h"
#include "foundation/QLogger.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsDraw.h"
#include "foundation/QUtilsMath.h"

namespace {

// COLORREF holds red in its lowest byte, so this is red, not blue.
constexpr COLORREF kEmphasisColor = 0x0000FF;
constexpr COLORREF kTrackerColor = 0xB6B6B6;
constexpr COLORREF kBackground = 0xFFFFFF;

}  // namespace

QLabel::QLabel(IFontProvider& provider) : m_pFontProvider(&provider) {}

void QLabel::SetAngle(double radians) { m_angle = QUtilsConvert::Radians2Angle(radians); }

CPoint QLabel::GetPivot() const { return m_position.CenterPoint(); }

// DT_CALCRECT makes DrawText only widen the rectangle to fit the text, so a memory context is
// enough and nothing is painted.
CSize QLabel::GetTextSize() const {
  if (m_text.IsEmpty() || !m_pFontProvider) return CSize(0, 0);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  const EFont font = m_pFontProvider->GetEfont();
  CFont* previous = font.SelectIntoDc(&dc);
  CRect r(0, 0, 0, 0);
  dc.DrawText(m_text, &r, DT_CALCRECT | DT_NOPREFIX);
  if (previous) dc.SelectObject(previous);
  return CSize(r.Width(), r.Height());
}

// Both sides use the same halved size, so the box stays symmetric about p and repeated Refresh
// calls do not shift it. A text of 31 by 12 at (100, 50) gives 85..115 by 44..56, whose centre is
// again (100, 50).
void QLabel::Position_2_Center_Point(const CPoint& p) {
  const CSize s = GetTextSize();
  m_position = FrFrect(CRect(p.x - s.cx / 2, p.y - s.cy / 2, p.x + s.cx / 2, p.y + s.cy / 2));
}

void QLabel::Refresh() { Position_2_Center_Point(GetPivot()); }

// ---- XML

void QLabel::FromXml(CMarkup* markup) {
  if (!markup || !markup->FindChildElem(L"label")) return;
  markup->IntoElem();
  m_text = markup->GetAttrib(L"text");
  m_angle = QUtilsConvert::String2Int(markup->GetAttrib(L"angle"));
  // The text must be set before this point, because positioning measures it.
  const CPoint p = QUtilsConvert::Attrib2Point(markup, L"pos_");
  Position_2_Center_Point(p);
  markup->OutOfElem();
}

void QLabel::SaveToXml(CMarkup* markup) const {
  if (!markup) return;
  markup->AddElem(L"label");
  // Only the centre is stored; the box is measured again on reading, with the font the provider
  // then gives.
  QUtilsConvert::Point2Attrib(markup, L"pos_", GetPivot());
  markup->SetAttrib(L"text", m_text);
  if (m_angle != 0) markup->SetAttrib(L"angle", m_angle);
}

// ---- drawing

void QLabel::Draw(CDC* dc, const ObjColors&, double, double, double, int) const {
  if (!dc || !m_pFontProvider) return;
  const CRect r = GetPosition();
  // One unit of room on the left and right leaves the centre, and so the axis of the turn, where
  // it was.
  const CRect box(r.left - 1, r.top, r.right + 1, r.bottom);
  const COLORREF oldColor = dc->GetTextColor();
  const EFont font = m_pFontProvider->GetEfont();
  CFont* previous = font.SelectIntoDc(dc);
  if (m_bEmphasized) dc->SetTextColor(kEmphasisColor);
  DrawInner(dc, box);
  dc->SetTextColor(oldColor);
  if (previous) dc->SelectObject(previous);
}

void QLabel::DrawInner(CDC* dc, CRect box) const {
  if (!dc) return;
  const int oldMode = dc->SetGraphicsMode(GM_ADVANCED);
  // World transforms need GM_ADVANCED, so without it nothing is drawn.
  if (!oldMode) return;
  // The label turns within the transform in force (a symbol's placement, say), and
  // that transform is given back unchanged afterwards.
  XFORM before;
  dc->GetWorldTransform(&before);
  const CPoint c((box.left + box.right) / 2, (box.top + box.bottom) / 2);
  const XFORM turned = QUtilsDraw::Then(QUtilsDraw::RotationAbout(m_angle, c), before);
  dc->SetWorldTransform(&turned);
  dc->SetBkColor(kBackground);
  dc->DrawText(m_text, &box, DT_CENTER | DT_SINGLELINE);
  // The transform goes back before the mode, since a context cannot return to GM_COMPATIBLE while
  // a transform other than identity is set.
  dc->SetWorldTransform(&before);
  dc->SetGraphicsMode(oldMode);
}

// Changes the context's mode and transform without restoring them, so the caller must save and
// restore the context. Points are turned first, then scaled, then put through the transform
// already in force.
void QLabel::PrepareFormForDraw(CDC* dc, double scaleX, double scaleY, int angle) const {
  if (!dc) return;
  XFORM t;
  dc->GetWorldTransform(&t);
  if (!dc->SetGraphicsMode(GM_ADVANCED)) return;
  if (scaleX != 1.0 || scaleY != 1.0) {
    const XFORM scale{static_cast<float>(scaleX), 0, 0, static_cast<float>(scaleY), 0, 0};
    t = QUtilsDraw::Then(scale, t);
  }
  // A label that does not turn with its symbol subtracts the symbol's angle: with m_angle 900 and
  // angle 300 it turns by 600, and a surrounding turn of 300 brings it back to 900.
  const int a = m_bTurnWithSymbol ? m_angle : m_angle - angle;
  t = QUtilsDraw::Then(QUtilsDraw::RotationAbout(a, GetPivot()), t);
  dc->SetWorldTransform(&t);
}

void QLabel::DrawTracker(CDC* dc, TrackerState state) {
  if (!dc) {
    QLogger::Log(10, L"", L"..\\common\\QLabel", __LINE__, QLogger::GetProductVersion());
    return;
  }
  if (state == trackNormal) {
    m_bSelected = 0;
    return;
  }
  // A state outside the range leaves the selection as it was.
  if (state < trackNormal || state > trackActive) return;
  m_bSelected = 1;
  const int saved = dc->SaveDC();
  PrepareFormForDraw(dc, 1.0, 1.0, 0);
  QUtilsDraw::DrawTextSelectionFrame(dc, GetPosition(), kTrackerColor);
  dc->RestoreDC(saved);
}

// ---- hit tests

void QLabel::PrepareXFormForTransformation(CDC* dc, XFORM& xf) const {
  xf = QUtilsDraw::TurnAboutPivot(dc, GetPivot(), m_angle);
}

// Turns the point back about the pivot so that it can be tested against the upright box. For a box
// 80..120 by 45..55 turned by 900, the point (100, 65) lands 15 units to one side of the centre,
// at y 50, and is inside.
void QLabel::RecalcPointForHitTest(CPoint& p) const {
  XFORM xf;
  PrepareXFormForTransformation(nullptr, xf);
  QUtilsMath::InvertXForm(xf);
  QUtilsMath::Transform(xf, p);
}

int QLabel::Intersects(const CPoint& p, int) {
  if (IsEmpty()) return 0;
  CPoint q = p;
  RecalcPointForHitTest(q);
  CRect r = GetPosition();
  // PtInRect finds no point in a rectangle whose sides are swapped; it also leaves out the right
  // and bottom edges.
  r.NormalizeRect();
  return r.PtInRect(q) ? 1 : 0;
}

int QLabel::Intersects(const CRect& r) const {
  if (IsEmpty()) return 0;
  return QUtilsMath::Intersects_Rect_Rect(r, GetPosition(), m_angle, GetPivot()) ? 1 : 0;
}

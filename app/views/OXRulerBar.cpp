#include "views/OXRulerBar.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "DC.h"
#include "GdiObjects.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsMath.h"

namespace {

constexpr double kInchFactor = 25.4;  // document units in a tenth of an inch
constexpr double kFootFactor = 1.2;   // a hundredth of a foot in tenths of an inch
// Labels are wider than a tick: they are looked for this far beyond the extent.
constexpr int kLabelSlack = 60;
constexpr int kLegendGap = 15;
constexpr COLORREF kEdgeShadow = RGB(128, 128, 128), kEdgeDark = RGB(64, 64, 64), kEdgeLight = RGB(255, 255, 255),
                   kEdgeFace = RGB(227, 227, 227);

}  // namespace

COXRulerBar::COXRulerBar(bool horizontal) : m_horizontal(horizontal) {}

COXRulerBar::~COXRulerBar() {
  if (m_window) m_window->RulerGone();
}

void COXRulerBar::SetWindow(IRulerWindow* window) { m_window = window; }

void COXRulerBar::SetBackground(COLORREF colour) {
  if (colour == m_background) return;
  m_background = colour;
  if (m_window) m_window->RulerChanged();
}

void COXRulerBar::SetLength(int pixels) { m_length = std::max(0, pixels); }

void COXRulerBar::Update(const CRect& areaClient, const CRect& areaDoc, int zoom, int originX, int originY, int scale,
                         bool imperial) {
  CRect areaRuler = areaClient;
  areaRuler.NormalizeRect();
  areaRuler.OffsetRect(kClientOffset, kClientOffset);
  CRect doc = areaDoc;
  doc.NormalizeRect();
  // The same geometry again draws nothing anew (every change of the document asks).
  if (m_updated && areaRuler == m_areaRuler && doc == m_areaDoc && zoom == m_zoom && originX == m_originX &&
      originY == m_originY && scale == m_scale && imperial == m_imperial)
    return;
  m_updated = true;
  m_scale = scale;
  m_imperial = imperial;
  m_areaRuler = areaRuler;
  m_areaDoc = doc;
  m_zoom = zoom;
  m_originX = originX;
  m_originY = originY;

  if (imperial)
    m_unit = scale < 20 ? kInch : kFoot;
  else
    m_unit = scale < 50 ? kCentimetre : kMetre;
  double base = imperial ? 254.0 : 100.0;
  if (m_unit == kFoot) base = 254.0 * kFootFactor;
  const double f = zoom >= 1000 ? 1.0 : (zoom < 50 ? 100.0 : 10.0);
  m_minorStep = base * f;
  m_mediumStep = 5 * base * f;
  m_majorStep = 10 * base * f;
  if (zoom >= 1000)
    m_labelStep = imperial ? 1 : 10;
  else if (zoom >= 500)
    m_labelStep = imperial ? 1 : 100;
  else if (zoom >= 100)
    m_labelStep = imperial ? 5 : 100;
  else if (zoom >= 50)
    m_labelStep = imperial ? 10 : 200;
  else
    m_labelStep = imperial ? 20 : 500;
  // The mouse mark keeps its pixel; whether it shows follows the new range.
  if (m_window) m_window->RulerChanged();
}

CString COXRulerBar::GetUnitName() const {
  switch (m_unit) {
    case kFoot: return L"foot";
    case kInch: return L"inch";
    case kMetre: return L"m";
    default: return L"cm";
  }
}

CString COXRulerBar::GetLegend() const {
  if (m_scale == 0) return CString();
  CString text;
  if (m_scale > 0)
    text.Format(L"[1:%d]", m_scale);
  else
    text.Format(L"[%d:1]", -m_scale);
  return text;
}

// ---- geometry

int COXRulerBar::AreaStartPx() const { return m_horizontal ? m_areaRuler.left : m_areaRuler.top; }
int COXRulerBar::AreaSizePx() const { return m_horizontal ? m_areaRuler.Width() : m_areaRuler.Height(); }
int COXRulerBar::AreaSizeDoc() const { return m_horizontal ? m_areaDoc.Width() : m_areaDoc.Height(); }
int COXRulerBar::OriginOffset() const { return m_horizontal ? m_originX : m_originY; }
int COXRulerBar::AreaStartDoc() const { return m_horizontal ? m_areaDoc.left : m_areaDoc.top; }
int COXRulerBar::AreaEndDoc() const { return m_horizontal ? m_areaDoc.right : m_areaDoc.bottom; }

CRect COXRulerBar::GetExtent() const {
  if (m_horizontal) return CRect(kClientOffset, kAcrossStart, kClientOffset + m_length, kClientOffset);
  return CRect(kAcrossStart, kClientOffset, kClientOffset, kClientOffset + m_length);
}

CRect COXRulerBar::GetDrawingRange() const {
  CRect range = GetExtent();
  if (m_horizontal) {
    range.left = std::max(range.left, m_areaRuler.left);
    range.right = std::min(range.right, m_areaRuler.right);
  } else {
    range.top = std::max(range.top, m_areaRuler.top);
    range.bottom = std::min(range.bottom, m_areaRuler.bottom);
  }
  range.DeflateRect(2, 2);
  if (range.left >= range.right || range.top >= range.bottom) return CRect(0, 0, 0, 0);
  return range;
}

int COXRulerBar::TickPosition(double value) const {
  const int sizeDoc = AreaSizeDoc();
  if (sizeDoc == 0) return AreaStartPx();
  return QUtilsMath::Round((value + OriginOffset()) * AreaSizePx() / sizeDoc + AreaStartPx());
}

int COXRulerBar::LabelPosition(int value) const {
  const int sizeDoc = AreaSizeDoc();
  if (sizeDoc == 0) return AreaStartPx();
  return MulDiv(value + OriginOffset(), AreaSizePx(), sizeDoc) + AreaStartPx();
}

void COXRulerBar::VisibleRange(double& from, double& to) const {
  // The document values at the extent's ends, one pixel wider on each side.
  const CRect extent = GetExtent();
  const int first = (m_horizontal ? extent.left : extent.top) - 1;
  const int last = (m_horizontal ? extent.right : extent.bottom) + 1;
  const double perPixel = static_cast<double>(AreaSizeDoc()) / AreaSizePx();
  from = std::max<double>(AreaStartDoc(), (first - AreaStartPx()) * perPixel - OriginOffset());
  to = std::min<double>(AreaEndDoc(), (last - AreaStartPx()) * perPixel - OriginOffset());
}

std::vector<COXRulerBar::Tick> COXRulerBar::GetTicks() const {
  std::vector<Tick> ticks;
  // An editing area without width or height has no scale to show.
  if (AreaSizeDoc() == 0 || AreaSizePx() == 0 || m_length <= 0) return ticks;
  double from = 0, to = 0;
  VisibleRange(from, to);
  const double start = AreaStartDoc();
  for (const auto& [hundredths, across] : {std::pair{m_minorStep, kMinorStart}, std::pair{m_mediumStep, kMediumStart},
                                            std::pair{m_majorStep, kMajorStart}}) {
    const double step = hundredths / 100.0;
    if (step <= 0) continue;
    // The same values as counting from the area's start, only those in sight.
    const double skip = from > start ? std::floor((from - start) / step) : 0.0;
    for (double i = skip;; i += 1.0) {
      const double v = start + i * step;
      if (v > to || v > AreaEndDoc()) break;
      ticks.push_back({TickPosition(v), across});
    }
  }
  return ticks;
}

double COXRulerBar::LabelValue(int k) const {
  if (m_scale == 0) return k / 10.0;
  double u;
  if (m_imperial)
    u = m_unit == kInch ? 100.0 : 1000.0;
  else
    u = m_unit == kMetre ? 10000.0 : 100.0;
  const double w = m_imperial ? 10.0 : 100.0;
  if (m_scale > 0) return m_scale * static_cast<double>(k) * 100.0 / (w * u);
  return k * 100.0 / (-static_cast<double>(m_scale) * w * u);
}

std::vector<COXRulerBar::Label> COXRulerBar::GetLabels() const {
  std::vector<Label> labels;
  if (AreaSizeDoc() == 0 || AreaSizePx() == 0 || m_length <= 0 || m_labelStep <= 0) return labels;
  if (AreaEndDoc() < 0) return labels;
  const CRect extent = GetExtent();
  const int low = (m_horizontal ? extent.left : extent.top) - kLabelSlack;
  const int high = (m_horizontal ? extent.right : extent.bottom) + kLabelSlack;
  // Document units of one step of the counter: metric the counter is in document
  // units, imperial in tenths of an inch (hundredths of a foot).
  const double factor = m_imperial ? (m_unit == kFoot ? kInchFactor * kFootFactor : kInchFactor) : 1.0;
  auto positionOf = [&](long long k) {
    return m_imperial ? QUtilsMath::Round(static_cast<double>(k) * factor) : static_cast<int>(k);
  };
  // Start at the first label in sight (counting from the area's start).
  const double perPixel = static_cast<double>(AreaSizeDoc()) / AreaSizePx();
  const double firstDoc = (low - AreaStartPx()) * perPixel - OriginOffset();
  const long long start = AreaStartDoc();
  long long k = start;
  const double firstK = firstDoc / factor;
  if (firstK > start) k = start + static_cast<long long>(std::floor((firstK - start) / m_labelStep)) * m_labelStep;
  for (; positionOf(k) <= AreaEndDoc(); k += m_labelStep) {
    const int at = LabelPosition(positionOf(k));
    if (at < low) continue;
    if (at > high) break;
    labels.push_back({at, QUtilsConvert::Double2StringOle(LabelValue(static_cast<int>(k)))});
  }
  return labels;
}

// ---- painting

void COXRulerBar::Paint(CDC* dc) const {
  const CRect extent = GetExtent();
  if (!dc || extent.IsRectEmpty()) return;
  CRect clip;
  dc->GetClipBox(&clip);
  if (clip.IsRectEmpty()) return;

  dc->FillSolidRect(&extent, m_background);
  // A sunken edge around.
  dc->Draw3dRect(&extent, kEdgeShadow, kEdgeLight);
  CRect inner = extent;
  inner.DeflateRect(1, 1);
  dc->Draw3dRect(&inner, kEdgeDark, kEdgeFace);

  const CRect range = GetDrawingRange();
  // The edge next to the drawing, where every tick ends.
  const int edge = kClientOffset - 2;
  CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
  CPen* oldPen = dc->SelectObject(&pen);
  // The ticks go out in a few strokes of many ticks each: such a stroke shows as its ticks
  // stroked one by one while no two of them stand at the same place (their rounded ends
  // would be covered twice there), so a tick at a place taken starts the next stroke.
  const std::vector<Tick> ticks = GetTicks();
  std::unordered_set<int> taken;
  for (size_t i = 0; i < ticks.size();) {
    taken.clear();
    dc->BeginPath();
    for (; i < ticks.size() && taken.insert(ticks[i].position).second; ++i) {
      const Tick& t = ticks[i];
      if (m_horizontal) {
        dc->MoveTo(t.position, t.start);
        dc->LineTo(t.position, edge);
      } else {
        dc->MoveTo(t.start, t.position);
        dc->LineTo(edge, t.position);
      }
    }
    dc->EndPath();
    dc->StrokePath();
  }
  dc->SelectObject(oldPen);

  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF oldColour = dc->SetTextColor(RGB(0, 0, 0));
  const UINT oldAlign = dc->SetTextAlign(TA_CENTER | TA_BASELINE);
  const int middle = kAcrossStart + kThickness / 2;
  {
    CFont font;
    font.CreateFont(12, 0, m_horizontal ? 0 : 900, m_horizontal ? 0 : 900, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0,
                    L"Times New Roman");
    CFont* oldFont = dc->SelectObject(&font);
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    // The baseline that centres the text across the ruler.
    const int baseline = middle + (tm.tmAscent - tm.tmDescent) / 2;
    for (const Label& label : GetLabels()) {
      if (m_horizontal)
        dc->TextOut(label.position, baseline, label.text);
      else
        dc->TextOut(baseline, label.position, label.text);
    }
    dc->SelectObject(oldFont);
  }
  if (m_horizontal && m_scale != 0 && !range.IsRectEmpty()) {
    CFont bold;
    bold.CreateFont(18, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, L"Arial");
    CFont* oldFont = dc->SelectObject(&bold);
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    const int baseline = middle + (tm.tmAscent - tm.tmDescent) / 2;
    dc->SetTextColor(kLegendColour);
    const CString legend = GetLegend();
    const CString unit = GetUnitName();
    // The scale stands left of the area. Where the area starts too near the window's edge
    // for it to show whole (a title block fills its window), it stands whole at that edge,
    // on the ruler's ground over the ticks.
    const int legendWidth = dc->GetTextExtent(legend).cx;
    const CRect extent = GetExtent();
    if (range.left - kLegendGap - legendWidth >= extent.left + 2) {
      dc->SetTextAlign(TA_RIGHT | TA_BASELINE);
      dc->TextOut(range.left - kLegendGap, baseline, legend);
    } else {
      const int left = extent.left + 3;
      CRect ground(left - 1, extent.top + 2, left + legendWidth + 2, extent.bottom - 2);
      dc->FillSolidRect(&ground, m_background);
      dc->SetTextAlign(TA_LEFT | TA_BASELINE);
      dc->TextOut(left, baseline, legend);
    }
    dc->SetTextAlign(TA_LEFT | TA_BASELINE);
    dc->TextOut(range.right + kLegendGap, baseline, unit);
    dc->SelectObject(oldFont);
  }
  dc->SetTextAlign(oldAlign);
  dc->SetTextColor(oldColour);
  dc->SetBkMode(oldMode);
}

void COXRulerBar::PaintWindow(CDC* dc, bool withMark) const {
  if (!dc) return;
  CSaveDC saved(dc);
  // The window's top left pixel is the extent's top left corner.
  const CRect extent = GetExtent();
  dc->SetWindowOrg(extent.left, extent.top);
  Paint(dc);
  if (withMark) DrawMark(dc);
}

// ---- the mouse mark

void COXRulerBar::SetMouse(int clientCoordinate) {
  const bool wasShown = IsMarkShown();
  const int before = m_mouse;
  m_mouse = clientCoordinate + kClientOffset;
  m_mouseKnown = true;
  if (!m_window) return;
  if (wasShown != IsMarkShown() || (wasShown && before != m_mouse)) m_window->MarkChanged();
}

bool COXRulerBar::IsMarkShown() const { return !GetMarkRect().IsRectEmpty(); }

CRect COXRulerBar::GetMarkRect() const {
  if (!m_mouseKnown) return CRect(0, 0, 0, 0);
  const CRect range = GetDrawingRange();
  if (range.IsRectEmpty()) return CRect(0, 0, 0, 0);
  // Hidden near the ends of the drawing range (and beyond them).
  const int low = m_horizontal ? range.left : range.top;
  const int high = m_horizontal ? range.right : range.bottom;
  if (m_mouse <= low + 2 || m_mouse >= high - 2) return CRect(0, 0, 0, 0);
  if (m_horizontal) return CRect(m_mouse, range.top, m_mouse + 1, range.bottom);
  return CRect(range.left, m_mouse, range.right, m_mouse + 1);
}

void COXRulerBar::DrawMark(CDC* dc) const {
  const CRect mark = GetMarkRect();
  if (!dc || mark.IsRectEmpty()) return;
  dc->PatBlt(mark.left, mark.top, mark.Width(), mark.Height(), DSTINVERT);
}

// ---- the organizer

COXRulerOrganizer::COXRulerOrganizer() : m_horizontal(true), m_vertical(false) {}

void COXRulerOrganizer::SetBackground(COLORREF colour) {
  m_horizontal.SetBackground(colour);
  m_vertical.SetBackground(colour);
}

void COXRulerOrganizer::Update(const CRect& areaClient, const CRect& areaDoc, int zoom, int originX, int originY,
                               int scale, bool imperial) {
  m_horizontal.Update(areaClient, areaDoc, zoom, originX, originY, scale, imperial);
  m_vertical.Update(areaClient, areaDoc, zoom, originX, originY, scale, imperial);
}

void COXRulerOrganizer::MoveMark(const CPoint& clientPoint) {
  m_horizontal.SetMouse(clientPoint.x);
  m_vertical.SetMouse(clientPoint.y);
}

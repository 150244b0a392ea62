/*
 * Keeps zoom, scroll position and rulers of a drawing view in step, and converts between document
 * units and window pixels. The mapping is built in OnPrepareDC alone; the conversion methods run a
 * temporary CDC through it, so their results hold just for the current zoom, scroll position,
 * margin and window size. The zoom commands and the wheel step the zoom box first, then
 * ApplyZoomBox reads the box and hands a value within the range to ZoomAt. Scroll sizes are
 * renewed before the view scrolls, because they limit the position it can reach, and the rulers
 * follow last.
 */
#include "views/QZoomingView.h"

#include <algorithm>

#include "DC.h"
#include "drawing/DRAWOBJ.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QSettingsControl.h"
#include "foundation/QSettingsSymbol.h"
#include "shell/CCmdUI.h"
#include "shell/CommandIds.h"
#include "shell/IViewWindow.h"
#include "shell/IZoomBoxes.h"
#include "shell/WaitCursor.h"
#include "views/MyDoc.h"
#include "views/OXRulerBar.h"

namespace {

// Callers pass __LINE__, so the log entry tells which check gave up.
void LogView(int line) { QLogger::Log(10, CString(), QZoomingView::kLogSource, line, QLogger::GetProductVersion()); }

// Both ends belong to the range: 10 and 5000 are accepted.
bool InZoomRange(int zoom) { return zoom >= QZoomingView::kZoomMin && zoom <= QZoomingView::kZoomMax; }

// The raster that follows the zoom: finer the closer one looks.
int AutoRaster(int zoom) {
  // The limits are exclusive and tested in rising order: zoom 100 passes 70 and stops at 140,
  // giving 50, while zoom 300 is no longer below 300 and gives 10.
  if (zoom < 14) return 200;
  if (zoom < 30) return 200;
  if (zoom < 70) return 100;
  if (zoom < 140) return 50;
  if (zoom < 300) return 20;
  if (zoom < 700) return 10;
  return 5;
}


}  // namespace

const wchar_t* const QZoomingView::kLogSource = L"QZoomingView";
// One margin serves all views: a new value also shifts the mapping of views already open, from
// their next conversion or paint on.
int QZoomingView::s_margin = 0;

QZoomingView::QZoomingView() : m_rulers(std::make_unique<COXRulerOrganizer>()) {
  s_margin = QSettingsControl::Get_drawing_margin_world_units() * 10;
  m_bUseRulers = QSettings::GetInstance()->GetUseRuler() != 0;

  OnCommand(kCmdZoomIn, [this] { ZoomIn(); });
  OnCommand(kCmdZoomOut, [this] { ZoomOut(); });
  OnUpdateCommandUI(kCmdZoomIn, [](CCmdUI* ui) {
    // Without zoom boxes the command's state is left as it is.
    if (IZoomBoxes* boxes = GetZoomBoxes()) ui->Enable(boxes->CanZoomIn());
  });
  OnUpdateCommandUI(kCmdZoomOut, [](CCmdUI* ui) {
    if (IZoomBoxes* boxes = GetZoomBoxes()) ui->Enable(boxes->CanZoomOut());
  });
  OnCommand(kCmdCentre, [this] { CentreView(); });
  OnCommand(kCmdFit, [this] { FitToWindow(); });
  OnCommand(Cmd::ZoomBox, [this] { ApplyZoomBox(GetClientCentre()); });
  OnCommand(Cmd::RasterBox, [this] { ApplyRasterBox(); });
}

QZoomingView::~QZoomingView() = default;

void QZoomingView::UpdateRulers() {
  // Rulers that are switched off or not attached cost no conversion.
  if (!m_bUseRulers || !m_rulers->IsAttached()) return;
  const CRect areaDoc = GetEditorRect();
  CRect areaClient = areaDoc;
  DocToClientRect(areaClient);
  m_rulers->Update(areaClient, areaDoc, m_zoom, m_originOffsetX, m_originOffsetY, GetScale(),
                   QSettings::GetInstance()->GetUnits() != 0);
}

void QZoomingView::MoveRulerMarks(const CPoint& clientPoint) {
  if (m_bUseRulers) m_rulers->MoveMark(clientPoint);
}

MyDoc* QZoomingView::GetMyDoc() const { return dynamic_cast<MyDoc*>(GetDocument()); }

// Not a plain getter: with the automatic raster on, it also writes the raster for the current zoom
// into the box and the document. Callers may divide by the result, since a raster of zero becomes
// 1.
QNumber QZoomingView::GetRaster() {
  IZoomBoxes* boxes = GetZoomBoxes();
  if (!boxes) {
    LogView(__LINE__);
    return QNumber(1);
  }
  MyDoc* doc = GetMyDoc();
  if (!doc) {
    LogView(__LINE__);
    return QNumber(1);
  }
  QNumber raster;
  if (boxes->GetAutoRaster()) {
    raster = QNumber(AutoRaster(m_zoom));
    boxes->SetRaster(raster);
    doc->SetRastr(raster);
  } else {
    raster = doc->GetSnap();
  }
  if (raster == 0) raster = QNumber(1);
  return raster;
}

int QZoomingView::GetScale() {
  return QSettings::GetInstance()->GetSettingsSymbols()->Get_Use_Units() ? 1 : 0;
}

void QZoomingView::OnPrepareDC(CDC* dc) {
  if (!dc) {
    LogView(__LINE__);
    return;
  }
  CScrollView::OnPrepareDC(dc);
  if (dc->IsPrinting()) return;  // the concrete view maps the paper itself
  dc->SetMapMode(MM_ANISOTROPIC);
  dc->SetViewportExt(1000, 1000);
  // The viewport is 1000 pixels, so zoom 100 gives an extent of 2000 units, two per pixel, and
  // zoom 200 gives 1000, one per pixel. The division drops fractions: zoom 300 gives 666. A zoom
  // of zero is mapped like 100.
  const int extent = m_zoom != 0 ? 200000 / m_zoom : 2000;
  dc->SetWindowExt(extent, extent);
  // The document point at minus margin and offset falls on the viewport origin, which leaves the
  // margin free left of and above the editing area.
  dc->SetWindowOrg(-(s_margin + m_originOffsetX), -(s_margin + m_originOffsetY));
  // An editing area smaller than the window stands in its middle, along that axis only.
  if (!GetWindow()) return;
  CRect area = GetEditorRect();
  // The area is measured with the mapping set so far, so this has to come after the extents and
  // the window origin.
  dc->LPtoDP(&area);
  area.NormalizeRect();
  const CRect client = GetWindow()->GetClientRect();
  const int dx = client.Width() - area.Width();
  const int dy = client.Height() - area.Height();
  // A client 800 pixels wide over an area of 600 shifts the drawing by 100; an area wider than the
  // client is not shifted, and scrolling reaches the rest.
  dc->OffsetViewportOrg(dx > 0 ? dx / 2 : 0, dy > 0 ? dy / 2 : 0);
}

void QZoomingView::ClientToDoc(CPoint& pt, bool snap) {
  // A temporary CDC gets the same mapping as a paint, so converted points agree with what is
  // drawn.
  CDC dc;
  OnPrepareDC(&dc);
  dc.DPtoLP(&pt);
  if (!snap) return;
  const int raster = static_cast<int>(GetRaster());
  pt.x = SnapValue(pt.x, raster);
  pt.y = SnapValue(pt.y, raster);
}

int QZoomingView::SnapValue(int v, int raster) {
  if (raster == 0) return v;
  const int r = v % raster;  // with the sign of v
  const int half = static_cast<int>(QNumber(raster / 2.0));
  // With raster 20, 30 leaves 10, which is not above the half, and goes to 20; 31 leaves 11 and
  // goes to 40. A negative remainder is never above the half, so -31 leaves -11 and goes to -20.
  return r > half ? v + (raster - r) : v - r;
}

void QZoomingView::ClientToDocRect(CRect& rect) {
  CDC dc;
  OnPrepareDC(&dc);
  dc.DPtoLP(&rect);
}

void QZoomingView::DocToClient(CPoint& pt) {
  CDC dc;
  OnPrepareDC(&dc);
  dc.LPtoDP(&pt);
}

void QZoomingView::DocToClientRect(CRect& rect) {
  CDC dc;
  OnPrepareDC(&dc);
  dc.LPtoDP(&rect);
  rect.NormalizeRect();
}

// The raster is defined in document units, so the point goes there, is snapped, and comes back as
// a whole pixel.
void QZoomingView::SnapClientPoint(CPoint& pt) {
  ClientToDoc(pt, true);
  DocToClient(pt);
}

// OnPrepareDC reads m_zoom, so the zoom is swapped for the conversion and put back before anything
// else can see it. The scroll position still belongs to the real zoom: use the size of the result,
// not its place.
void QZoomingView::DocToClientRectAt100(CRect& rect) {
  const int zoom = m_zoom;
  m_zoom = 100;
  DocToClientRect(rect);
  m_zoom = zoom;
}

CPoint QZoomingView::GetClientCentre() {
  // Without a window the client counts as empty and the result is the document point at pixel 0,
  // 0.
  const CRect client = GetWindow() ? GetWindow()->GetClientRect() : CRect(0, 0, 0, 0);
  CPoint pt(client.Width() / 2, client.Height() / 2);
  ClientToDoc(pt, false);
  return pt;
}

bool QZoomingView::IsObjectInDocument(const CDrawObj* obj) const {
  if (!obj) return false;
  const MyDoc* doc = GetMyDoc();
  return doc && doc->VerifyPointer(obj);
}

void QZoomingView::ScrollBy(CSize delta) { ScrollToPosition(CPoint(m_pos.x + delta.cx, m_pos.y + delta.cy)); }

void QZoomingView::PanBy(CSize delta) {
  ScrollBy(delta);
  if (IViewWindow* w = GetWindow()) w->Update();
  UpdateRulers();
}

void QZoomingView::RepaintNow() {
  if (IViewWindow* w = GetWindow()) {
    w->Invalidate(true);
    w->Update();
  }
}

namespace {

// How client pixels follow document units: client = scale × doc + origin, on each axis.
struct ClientMapping {
  double scaleX = 1.0, scaleY = 1.0, originX = 0.0, originY = 0.0;
};

}  // namespace

// Does not check the target against the zoom range; callers do that first.
void QZoomingView::ZoomAt(int targetZoom, const CPoint& docPoint, bool drawNow) {
  CPoint p0 = docPoint;
  DocToClient(p0);
  // The steps on the way show what the window held at the start, scaled (the window
  // keeps it); only the zoom reached is drawn anew.
  auto mapping = [this] {
    // The long span spreads the rounding to whole pixels over 100000 units, which keeps the scale
    // precise.
    constexpr int kSpan = 100000;
    CPoint a(0, 0), b(kSpan, kSpan);
    DocToClient(a);
    DocToClient(b);
    return ClientMapping{static_cast<double>(b.x - a.x) / kSpan, static_cast<double>(b.y - a.y) / kSpan,
                         static_cast<double>(a.x), static_cast<double>(a.y)};
  };
  const ClientMapping start = mapping();
  if (m_zoom != targetZoom) OnMappingChanging();
  int n = QSettings::GetInstance()->GetZoomSteps();
  if (n <= 0) n = 1;
  while (m_zoom != targetZoom) {
    // Dividing what is left by the steps left makes the last step land exactly on the target. From
    // 100 to 102 in 4 steps, 2/4 and 2/3 give 0 and are skipped, then 2/2 gives 101 and 1/1 gives
    // 102. As n never falls below 1, the loop ends.
    const int step = (targetZoom - m_zoom) / n;
    if (n > 1) --n;
    m_zoom += step;
    if (step == 0) continue;
    OnMappingChanged();
    // Where the point went at the new zoom, with the scroll position unchanged; the
    // window then scrolls it back, within the range of the new zoom.
    CPoint p1 = docPoint;
    DocToClient(p1);
    // A point that was at pixel 300 and would now be at 340 needs 40 more pixels of scrolling.
    const CPoint wanted(m_pos.x + (p1.x - p0.x), m_pos.y + (p1.y - p0.y));
    UpdateScrollSizes();
    ScrollToPosition(wanted);
    if (m_zoom != targetZoom && start.scaleX != 0.0) {
      const ClientMapping now = mapping();
      const double scale = now.scaleX / start.scaleX;
      // A pixel c of the starting image shows the document point (c - start origin) / start scale;
      // putting that into the present mapping gives this scale and shift.
      if (IViewWindow* w = GetWindow())
        w->ShowScaledContent(scale, now.originX - scale * start.originX, now.originY - scale * start.originY);
    }
    UpdateRulers();
  }
  if (MyDoc* doc = GetMyDoc()) doc->SetZoomView(m_zoom);
  if (drawNow)
    RepaintNow();
  else
    Invalidate(true);
}

void QZoomingView::SetZoom(int zoom) {
  if (zoom != m_zoom) {
    OnMappingChanging();
    OnMappingChanged();
  }
  m_zoom = zoom;
  if (MyDoc* doc = GetMyDoc()) doc->SetZoomView(zoom);
  Invalidate(true);
}

void QZoomingView::ApplyZoomBox(const CPoint& docPoint) {
  CWaitCursor wait;
  IZoomBoxes* boxes = GetZoomBoxes();
  if (!boxes) {
    LogView(__LINE__);
    return;
  }
  int v = boxes->GetZoomPercent();
  if (v == 0) v = m_zoom;
  // A value of zero was replaced by the current zoom above, so it changes nothing here.
  if (InZoomRange(v) && v != m_zoom) ZoomAt(v, docPoint);
  // The box shows the zoom in its own form, also when the value was refused.
  boxes->SetZoomPercent(m_zoom);
  if (GetWindow()) GetWindow()->SetFocus();
}

// The size in pixels at 100 % gives the zoom directly: 1000 pixels into a client of 806, less 3 on
// each side, gives 80. The smaller of the two axes wins, so the whole area fits. The result may
// lie outside the zoom range; an empty area gives 100.
int QZoomingView::GetFitZoom() {
  CRect client = GetWindow() ? GetWindow()->GetClientRect() : CRect(0, 0, 0, 0);
  client.DeflateRect(3, 3);
  CRect area = GetEditorRect();
  DocToClientRectAt100(area);
  if (area.Width() == 0 || area.Height() == 0) return 100;
  return std::min(client.Width() * 100 / area.Width(), client.Height() * 100 / area.Height());
}

void QZoomingView::CentreOnDocPoint(const CPoint& docPoint) {
  CPoint pt = docPoint;
  DocToClient(pt);
  // Client pixels count from the window's corner; adding the scroll position makes them count from
  // the start of the scrolled area.
  CenterOnPoint(CPoint(pt.x + m_pos.x, pt.y + m_pos.y));
}

void QZoomingView::UpdateScrollSizes() {
  CRect area = GetEditorRect();
  // InflateRect works on both sides, so each axis grows by four margins in all.
  area.InflateRect(2 * s_margin, 2 * s_margin);
  DocToClientRect(area);
  SetScrollSizes(CSize(area.Width(), area.Height()));
}

void QZoomingView::SetInitialScrollSizes(int cx, int cy) {
  if (!InZoomRange(m_zoom) || cx < 0 || cy < 0) return;
  // Tenths of a millimetre on a 96-dpi screen.
  const int w = MulDiv(MulDiv(cx + 2 * s_margin, m_zoom, 54), 96, 254);
  const int h = MulDiv(MulDiv(cy + 2 * s_margin, m_zoom, 54), 96, 254);
  SetScrollSizes(CSize(w, h));
  if (CDocument* doc = GetDocument()) doc->UpdateAllViews(nullptr, 0);
}

void QZoomingView::ZoomIn() {
  // Only the box changes here; ApplyZoomBox carries the new value to the view.
  if (IZoomBoxes* boxes = GetZoomBoxes()) boxes->StepZoom(true, m_zoom);
  ApplyZoomBox(GetClientCentre());
}

void QZoomingView::ZoomOut() {
  if (IZoomBoxes* boxes = GetZoomBoxes()) boxes->StepZoom(false, m_zoom);
  ApplyZoomBox(GetClientCentre());
}

void QZoomingView::CentreView() {
  const CRect area = GetEditorRect();
  // The scroll range comes first, as it limits how far the centring can scroll.
  UpdateScrollSizes();
  CentreOnDocPoint(area.CenterPoint());
  UpdateRulers();
  Invalidate(true);
}

void QZoomingView::FitToWindow() {
  // The page is drawn once, at the zoom and the place reached: the steps on the way, and
  // the second pass, only move and scale what the window shows.
  for (int pass = 0; pass < 2; ++pass) {
    const CPoint centre = GetClientCentre();
    const int z = GetFitZoom();
    // An unreachable fit leaves zoom and position alone in this pass.
    if (!InZoomRange(z)) continue;
    if (z != m_zoom) ZoomAt(z, centre, false);
    if (GetWindow()) GetWindow()->SetFocus();
    CentreView();
  }
  RepaintNow();
  if (IZoomBoxes* boxes = GetZoomBoxes())
    boxes->SetZoomPercent(m_zoom);
  else
    LogView(__LINE__);
}

void QZoomingView::ApplyRasterBox() {
  IZoomBoxes* boxes = GetZoomBoxes();
  if (!boxes) {
    LogView(__LINE__);
    return;
  }
  MyDoc* doc = GetMyDoc();
  if (!doc) return;
  const QNumber raster = boxes->GetRaster();
  doc->SetRastr(raster);
  QSettings::GetInstance()->SetSnap(static_cast<int>(raster));
  Invalidate(true);
}

void QZoomingView::OnSize() {
  OnMappingChanged();
  UpdateBars();
  if (m_bInitialUpdateDone) UpdateRulers();
}

bool QZoomingView::OnMouseWheel(UINT flags, int delta, const CPoint& clientPoint) {
  const bool ctrl = (flags & MK_CONTROL) != 0;
  const bool shift = (flags & MK_SHIFT) != 0;
  if (ctrl == shift) {
    // The point is taken before the zoom changes, so the drawing stays put under the mouse.
    CPoint doc = clientPoint;
    ClientToDoc(doc, false);
    if (IZoomBoxes* boxes = GetZoomBoxes()) boxes->StepZoom(delta > 0, m_zoom);
    ApplyZoomBox(doc);
  } else {
    OnScroll(shift ? SB_HORZ : SB_VERT, delta < 0 ? SB_PAGEDOWN : SB_PAGEUP, 0);
  }
  return true;
}

void QZoomingView::OnGesturePan(const CPoint& from, const CPoint& to) {
  // The drawing follows the finger: a move 30 pixels to the right scrolls by -30.
  ScrollBy(CSize(from.x - to.x, from.y - to.y));
  UpdateRulers();
}

void QZoomingView::OnGestureZoom(bool begin, int distance, const CPoint& clientCentre) {
  if (begin) {
    m_gestureStart = m_gestureDistance = distance;
    return;
  }
  // A start of zero would make the ratio below a division by zero.
  if (distance == 0 || m_gestureStart == 0) return;
  m_gestureDistance += distance;
  const double ratio = static_cast<double>(m_gestureDistance) / m_gestureStart;
  // Flags of 0 select the zoom branch of the wheel, where only the sign of the delta counts: one
  // zoom step for each call.
  OnMouseWheel(0, ratio > 1.0 ? 120 : -120, clientCentre);
  m_gestureStart = m_gestureDistance;
}

bool QZoomingView::OnScroll(int bar, int code, int position) {
  const bool moved = CScrollView::OnScroll(bar, code, position);
  UpdateRulers();
  return moved;
}

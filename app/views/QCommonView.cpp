/*
 * Paints a document view in two layers: OnDraw renders paper, snap grid, document and marker in
 * document units, and DrawOverlays puts transient outlines on top, mostly in client pixels.
 * Changes reach the first layer through OnUpdate and the invalidating methods, which convert
 * document rectangles to client pixels; they reach the second through lists and fields that are
 * altered first and then announced with InvalidateOverlay. Pixel outlines hold only for the
 * mapping they were computed in, so a flash scrolls before it converts its coordinates, and
 * OnMappingChanged drops the tools' outlines. OnInitialUpdate takes the display switches from the
 * settings and the zoom from the document before it sets the scroll sizes.
 */
#include "views/QCommonView.h"

#include <algorithm>
#include <cmath>

#include "DC.h"
#include "documents/CSoucastky.h"
#include "drawing/DRAWOBJ.h"
#include "electrical/CElem.h"
#include "electrical/QUtilsWire.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QSettingsView.h"
#include "foundation/QUtilsDraw.h"
#include "foundation/QUtilsMath.h"
#include "shell/CCmdUI.h"
#include "shell/IViewWindow.h"
#include "shell/IZoomBoxes.h"
#include "tools/CDrawTool.h"
#include "views/MyDoc.h"
#include "views/QViewExporter.h"

namespace {

void LogDrawView(int line) {
  QLogger::Log(10, CString(), QCommonView::kLogSource, line, QLogger::GetProductVersion());
}

// A COLORREF is laid out 0x00BBGGRR, so 0xFFFF00 is cyan, not yellow, and 0x0000FF is red.
constexpr COLORREF kSnapGridColour = 0xFECBFE;
constexpr COLORREF kFlashColour = 0xFFFF00;
constexpr COLORREF kRed = 0x0000FF;

}  // namespace

const wchar_t* const QCommonView::kLogSource = L"drawvw";

// ---- the red marker

void CervenyBod::Show(QCommonView* view, const CPoint& point, int kind) {
  if (point == m_point && kind == m_shown) return;
  // The old place has to be marked before m_point is overwritten, else the former marker would
  // stay on the screen.
  if (m_shown) Invalidate(view);
  m_point = point;
  m_shown = kind;
  if (view) m_zoom = view->GetZoom();
  Invalidate(view);
}

void CervenyBod::Hide(QCommonView* view) {
  if (!m_shown) return;
  // Clearing the flag first does no harm: Invalidate goes by m_point alone, which still holds the
  // place to be wiped.
  m_shown = 0;
  Invalidate(view);
}

// The margin of 30 is in client pixels, since it is added after the conversion, whereas Draw works
// in document units.
void CervenyBod::Invalidate(QCommonView* view) const {
  if (!view || !view->GetWindow()) return;
  CPoint c = m_point;
  view->DocToClient(c);
  view->GetWindow()->InvalidateRect(CRect(c.x - 30, c.y - 30, c.x + 30, c.y + 30), true);
}

// The radius falls as the zoom rises, so that magnification does not blow the marker up: 6 units
// at 100 %, 3 at 150 %, 2 at 400 %.
int CervenyBod::GetRadius() const {
  if (m_zoom <= 100) return 6;
  if (m_zoom <= 200) return 3;
  return 2;
}

void CervenyBod::Draw(CDC* dc) const {
  if (!m_shown || !dc) return;
  const int r = GetRadius();
  CPen pen(PS_SOLID, 8, kRed);
  if (!pen.GetSafeHandle()) {
    QLogger::Log(10, CString(), L"CervenyBod", __LINE__, QLogger::GetProductVersion());
    return;
  }
  CPen* oldPen = dc->SelectObject(&pen);
  CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
  // The extra 1 makes up for the right and lower edge that GDI leaves out. With the point (10, 10)
  // and r = 6 the box runs from x 4 to 17 and from y 16 to 3, 13 units each way.
  dc->Ellipse(m_point.x - r, m_point.y + r, m_point.x + r + 1, m_point.y - r - 1);
  // The former brush and pen go back before the local pen is destroyed, because GDI does not
  // delete an object that is still selected into a context.
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

// ---- the view

QCommonView::QCommonView() {
  m_redPoint.SetZoom(m_zoom);
  // Binds one command to one switch: the command flips the flag, stores it and repaints, and the
  // update handler shows it as a check mark. The flag is captured by reference, so it must outlive
  // the handlers; those passed here are members of the view or statics of CDrawObj.
  auto toggle = [this](UINT id, bool& flag, auto store, bool erase) {
    OnCommand(id, [this, &flag, store, erase] {
      flag = !flag;
      store(flag);
      Invalidate(erase);
    });
    OnUpdateCommandUI(id, [&flag](CCmdUI* ui) { ui->SetCheck(flag ? 1 : 0); });
  };
  // The settings are looked up at the toggle: the settings object may be made anew meanwhile.
  auto settings = [] { return QSettings::GetInstance()->GetSettingsView(); };
  toggle(kCmdShowGrid, m_showGrid, [settings](bool f) { settings()->Set_Show_grid(f); }, false);
  toggle(kCmdShowBorders, m_showBorders, [settings](bool f) { settings()->Set_Show_Borders_Sheets(f); }, false);
  toggle(kCmdShowSnapGrid, m_showSnapGrid, [settings](bool f) { settings()->Set_Show_snap_grid(f); }, false);
  toggle(kCmdHelperLines, CDrawObj::m_bShow_helper_lines, [](bool f) { QSettingsView::Set_Show_Helper_Lines(f); },
         true);
  toggle(kCmdPrintHelperLines, CDrawObj::m_b_print_helper_lines,
         [](bool f) { QSettingsView::Set_Print_Helper_Lines(f); }, true);
  // The store function is empty: this switch is not written to the settings, nor does
  // OnInitialUpdate read it from them.
  toggle(kCmdOutletNumbers, CDrawObj::m_bShowoutletnumbers, [](bool) {}, true);
  RegisterSelectionCommands();
  RegisterInputCommands();
  RegisterEditCommands();
  RegisterClipboardCommands();
  RegisterExportCommands();
}

QCommonView::~QCommonView() {
  // Tools may still remember outlines they drew in this view; they have to forget them before the
  // view is gone.
  Tools::CDrawTool::ForgetOverlaysEverywhere(this);
  if (IViewWindow* w = GetWindow()) {
    if (m_flashKind) w->KillTimer(kFlashTimer);
    w->ViewGone();
  }
}

void QCommonView::OnInitialUpdate() {
  QSettingsView* settings = QSettings::GetInstance()->GetSettingsView();
  m_showGrid = settings->Get_Show_grid();
  m_showBorders = settings->Get_Show_Borders_Sheets();
  m_showSnapGrid = settings->Get_Show_snap_grid();
  CDrawObj::m_bShow_helper_lines = QSettingsView::Get_Show_Helper_Lines();
  CDrawObj::m_b_print_helper_lines = QSettingsView::Get_Print_Helper_Lines();
  MyDoc* doc = GetMyDoc();
  int zoom = doc ? doc->GetZoomView() : 100;
  if (zoom < kZoomMin || zoom > kZoomMax) zoom = 100;
  m_zoom = zoom;
  // Hide marks the marker's old place using the view's mapping, so it needs the view; SetZoom then
  // gives the marker the new zoom for its radius.
  m_redPoint.Hide(this);
  m_redPoint.SetZoom(zoom);
  if (IZoomBoxes* boxes = GetZoomBoxes()) boxes->SetZoomPercent(zoom);
  const CRect area = GetEditorRect();
  SetInitialScrollSizes(area.Width(), area.Height());
  UpdateScrollSizes();
  BackToSelectTool();
  // The history starts with the document's first view: a view that comes later (a report
  // page's view giving way to this one, another window) keeps the steps, redo included.
  // A document opened as the program starts takes it once its page shows.
  if (doc && doc->GetUndoCount() == 0 && !doc->HasLateFirstSnapshot()) {
    if (MyDoc::FirstSnapshotsLater()) doc->InitialCheckPointLater();
    else doc->InitialCheckPoint();
  }
  // Set only after zoom, scroll sizes, tool and history are in place.
  m_bInitialUpdateDone = true;
  UpdateRulers();
  Invalidate(false);
}

void QCommonView::OnUpdate(CView*, LPARAM hint, CObject* hintObject) {
  switch (hint) {
    case 0:
      Invalidate(false);
      // Another page may have another size or scale.
      UpdateRulers();
      break;
    case 1:
      // The cast adjusts no address: the sender must pass the CDrawObj pointer itself in the
      // CObject slot. A null one is logged by InvalidateObject.
      InvalidateObject(reinterpret_cast<CDrawObj*>(hintObject));
      break;
    case 2: {
      int count = 0;
      CRect r = GetSelectionRect(&count);
      DocToClientRect(r);
      if (GetWindow()) GetWindow()->InvalidateRect(r, true);
      break;
    }
    case 3:
      // Only flags in the current layer's own list are cleared here, and no property pane is told.
      if (MyDoc* doc = GetMyDoc())
        if (CSoucastky* objects = doc->GetObjectsFromCurrentLayer())
          for (int i = 0; i < objects->GetCount(); ++i) objects->GetAt(i)->SetSelected(0);
      Invalidate(false);
      break;
    case 4:
      UpdateRulers();
      break;
    default:
      break;
  }
}

void QCommonView::OnDraw(CDC* dc) {
  if (!dc) {
    LogDrawView(__LINE__);
    return;
  }
  CRect clip;
  dc->GetClipBox(&clip);
  // An all-zero clip box means that nothing has to be painted.
  if (clip.left == 0 && clip.top == 0 && clip.right == 0 && clip.bottom == 0) return;
  CRect r = clip;
  r.InflateRect(10, 10);
  const bool printing = dc->IsPrinting() != 0;
  // The window keeps a back buffer: what is drawn here reaches the screen in one copy.
  MyDoc* doc = GetMyDoc();
  const COLORREF paper = doc ? doc->GetPaperColor() : RGB(255, 255, 255);
  if (!printing) {
    CBrush brush(paper);
    // Paper colour and snap grid are for the screen only; a print keeps the bare sheet.
    dc->FillRect(&r, &brush);
    if (m_showSnapGrid) DrawGrid(dc);
  }
  const int shape = Tools::CDrawTool::m_nCurrentShape;
  // Must be set before the document draws, since this static is shared with the drawing objects.
  CDrawObj::m_bIs_Drawing_Wire = shape == Tools::kShapeWire || shape == Tools::kShapeBezier;
  if (doc) doc->Draw(dc, this, printing ? nullptr : &r, m_showGrid, m_showBorders, 1);
  // Drawn last so that the document's objects do not cover the marker.
  m_redPoint.Draw(dc);
}

void QCommonView::DrawGrid(CDC* dc) {
  if (!dc) return;
  const int raster = static_cast<int>(GetRaster());
  // A raster of 0 or less would keep the loops below from ever ending. The second test drops a
  // grid that would be too dense: a raster of 10 is drawn from 100 % zoom up, a raster of 5 from
  // 200 %.
  if (raster <= 0 || raster * m_zoom < 1000) return;
  const CRect e = GetEditorRect();
  // Width 0 gives a pen one pixel wide at every zoom.
  CPen pen(PS_SOLID, 0, kSnapGridColour);
  CPen* old = dc->SelectObject(&pen);
  // Lines are counted outward from the origin in both directions, so they lie on multiples of the
  // raster even if the area's edge does not. With a raster of 10 and a left edge of -25, the
  // second loop draws at -10 and -20.
  for (int x = 0; x < e.right; x += raster) {
    dc->MoveTo(x, e.top);
    dc->LineTo(x, e.bottom);
  }
  for (int x = -raster; x > e.left; x -= raster) {
    dc->MoveTo(x, e.top);
    dc->LineTo(x, e.bottom);
  }
  for (int y = 0; y < e.bottom; y += raster) {
    dc->MoveTo(e.left, y);
    dc->LineTo(e.right, y);
  }
  for (int y = -raster; y > e.top; y -= raster) {
    dc->MoveTo(e.left, y);
    dc->LineTo(e.right, y);
  }
  dc->SelectObject(old);
}

void QCommonView::InvalidateObject(CDrawObj* obj) {
  if (!obj) {
    LogDrawView(__LINE__);
    return;
  }
  CRect r = obj->GetInvalidateRect();
  DocToClientRect(r);
  // The margin is added after the conversion and so is in pixels. A selected object in the active
  // view gets twice as much.
  const int margin = (m_bViewActive && obj->GetSelected()) ? 100 : 50;
  r.InflateRect(margin, margin);
  if (GetWindow()) GetWindow()->InvalidateRect(r, true);
}

// The count and the rectangle can differ: hidden selected objects are counted but add no area, so
// a count above zero may come with an empty rectangle.
CRect QCommonView::GetSelectionRect(int* count) {
  CRect none(0, 0, 0, 0);
  if (!count) {
    LogDrawView(__LINE__);
    return none;
  }
  *count = 0;
  MyDoc* doc = GetMyDoc();
  CSoucastky* objects = doc ? doc->GetObjectsFromCurrentLayer() : nullptr;
  if (!objects) return none;
  CRect all;
  bool any = false;
  for (int i = 0; i < objects->GetCount(); ++i) {
    CDrawObj* obj = objects->GetAt(i);
    if (!obj->GetSelected()) continue;
    ++*count;
    if (!obj->IsVisible()) continue;
    CRect r = obj->GetInvalidateRect();
    r.NormalizeRect();
    // A union of rectangles ignores one without width or height, so a straight level line would be
    // lost. From (0, 50) to (100, 50) it becomes (-1, 49, 101, 51), and with the final 20 added
    // (-21, 29, 121, 71).
    if (r.Width() == 0 || r.Height() == 0) r.InflateRect(1, 1);
    if (any)
      all |= r;
    else
      all = r;
    any = true;
  }
  if (!any) return none;
  all.InflateRect(20, 20);
  return all;
}

CRect QCommonView::GetSelectionBounds() {
  int count = 0;
  return GetSelectionRect(&count);
}

void QCommonView::ScrollToDocPoint(const CPoint& docPoint) {
  CPoint pt = docPoint;
  DocToClient(pt);
  // Without a window the client rectangle is empty and contains no point, so the view is centred
  // regardless.
  const CRect client = GetWindow() ? GetWindow()->GetClientRect() : CRect(0, 0, 0, 0);
  if (client.PtInRect(pt)) return;
  CentreOnDocPoint(docPoint);
  UpdateScrollSizes();
  RepaintNow();
  UpdateRulers();
}

void QCommonView::FlashRect(const CRect& docRect) {
  // Scrolling comes first because it changes the mapping: client coordinates taken before it would
  // put the outline in the wrong place.
  ScrollToDocPoint(docRect.CenterPoint());
  CRect r = docRect;
  DocToClientRect(r);
  m_flashBase = r;
  StartFlash(1);
}

void QCommonView::FlashSegment(const CPoint& a, const CPoint& b) {
  ScrollToDocPoint(QUtilsWire::GetCenterOfAbscissa(a, b));
  m_flashA = a;
  m_flashB = b;
  DocToClient(m_flashA);
  DocToClient(m_flashB);
  StartFlash(2);
}

// The timer lowers the counter from 50 by 2 a tick: outlines appear for 48 down to 2, which makes
// 24, and the 25th tick ends the flash after about 400 ms. A call during a running flash starts
// the count anew.
void QCommonView::StartFlash(int kind) {
  m_flashKind = kind;
  m_flashCounter = kFlashStart;
  ComputeFlashOutline();
  m_flashOutline.clear();  // the first outline is never shown
  if (GetWindow()) {
    GetWindow()->SetTimer(kFlashTimer, kFlashMs);
    GetWindow()->InvalidateOverlay();
  }
}

void QCommonView::ComputeFlashOutline() {
  const int c = m_flashCounter;
  m_flashOutline.clear();
  if (m_flashKind == 1) {
    CRect r = m_flashBase;
    if (c > 4) {
      // The outline closes in on the object, fast at first and then slowly: at c = 48 it is 5000 /
      // 12 - 80 = 336 pixels larger on each side, at c = 6 only 12. The last two steps, 4 and 2,
      // show the bare rectangle.
      const int grow = 5000 / (kFlashStart - c + 10) - 80;
      r.InflateRect(grow, grow);
    }
    m_flashOutline = {CPoint(r.left, r.top), CPoint(r.right, r.top), CPoint(r.right, r.bottom),
                      CPoint(r.left, r.bottom), CPoint(r.left, r.top)};
  } else if (m_flashKind == 2) {
    const CPoint a = m_flashA, b = m_flashB;
    const double angle = QUtilsMath::GetAngleRad(a, b);
    // The corners are laid out as if the segment were level, c pixels beyond its ends and to both
    // sides, then each pair is turned about its own end by the segment's angle. As c falls from 48
    // to 2 the frame tightens round the segment.
    const CPoint p1 = QUtilsMath::RotatePointRad(a, angle, CPoint(a.x - c, a.y - c));
    const CPoint p2 = QUtilsMath::RotatePointRad(a, angle, CPoint(a.x - c, a.y + c));
    const CPoint p3 = QUtilsMath::RotatePointRad(b, angle, CPoint(b.x + c, b.y + c));
    const CPoint p4 = QUtilsMath::RotatePointRad(b, angle, CPoint(b.x + c, b.y - c));
    m_flashOutline = {p1, p2, p3, p4, p1};
  }
}

void QCommonView::OnTimer(UINT id) {
  // A tick that arrives after the flash has ended is ignored.
  if (id != kFlashTimer || !m_flashKind) return;
  m_flashCounter -= 2;
  if (m_flashCounter >= 2) {
    ComputeFlashOutline();
    if (GetWindow()) GetWindow()->InvalidateOverlay();
    return;
  }
  m_flashKind = 0;
  m_flashOutline.clear();
  if (GetWindow()) {
    GetWindow()->KillTimer(kFlashTimer);
    GetWindow()->Invalidate(true);
  }
}

void QCommonView::ToggleFocusRect(const CRect& clientRect) {
  CRect r = clientRect;
  // Normalising lets a rectangle match its earlier self even when it was dragged from the opposite
  // corner.
  r.NormalizeRect();
  auto it = std::find(m_focusRects.begin(), m_focusRects.end(), r);
  if (it != m_focusRects.end())
    m_focusRects.erase(it);
  else
    m_focusRects.push_back(r);
  if (GetWindow()) GetWindow()->InvalidateOverlay();
}

void QCommonView::ToggleToolOverlay(const ToolOverlay& overlay) {
  // Equality takes in the tag, so a tool removes its own outline and leaves a look-alike with
  // another tag in the list.
  auto it = std::find(m_toolOverlays.begin(), m_toolOverlays.end(), overlay);
  if (it != m_toolOverlays.end())
    m_toolOverlays.erase(it);
  else
    m_toolOverlays.push_back(overlay);
  if (GetWindow()) GetWindow()->InvalidateOverlay();
}

void QCommonView::OnMappingChanging() { ClearToolHilite(); }

void QCommonView::OnMappingChanged() {
  // Runs even when the list is empty, and before it is cleared: a tool that later toggled a
  // remembered outline away would otherwise add it again, as the list no longer holds it.
  Tools::CDrawTool::ForgetOverlaysEverywhere(this);
  if (m_toolOverlays.empty()) return;
  m_toolOverlays.clear();
  if (GetWindow()) GetWindow()->InvalidateOverlay();
}

void QCommonView::SetConnectionPreview(CElem* symbol) {
  if (m_connectionPreview == symbol) return;
  // The view does not own the symbol, and it may be deleted while it is set here; DrawOverlays
  // therefore checks the pointer with the document before using it.
  m_connectionPreview = symbol;
  if (GetWindow()) GetWindow()->InvalidateOverlay();
}

void QCommonView::DrawOverlays(CDC* dc) {
  if (!dc) return;
  MyDoc* doc = GetMyDoc();
  if (m_connectionPreview && doc) {
    if (doc->VerifyPointer(m_connectionPreview)) {
      // The preview needs the document mapping. Restoring the context at the end of this block
      // brings back client pixels for all that follows.
      CSaveDC saved(dc);
      OnPrepareDC(dc);
      doc->DrawConnectionPreview(m_connectionPreview, dc);
    } else {
      m_connectionPreview = nullptr;
    }
  }
  if (!m_focusRects.empty()) {
    // GDI draws a dotted line only with a pen of width 1.
    CPen dotted(PS_DOT, 1, RGB(0, 0, 0));
    CPen* old = dc->SelectObject(&dotted);
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    for (const CRect& r : m_focusRects) dc->Rectangle(r.left, r.top, r.right + 1, r.bottom + 1);
    dc->SelectObject(oldBrush);
    dc->SelectObject(old);
  }
  for (size_t i = 0; i < m_toolOverlays.size(); ++i) {
    const ToolOverlay& o = m_toolOverlays[i];
    // Two outlines of the same place would cancel each other out: one is drawn.
    const auto same = [&o](const ToolOverlay& other) {
      return other.kind == o.kind && other.a == o.a && other.b == o.b && other.width == o.width &&
             other.colour == o.colour;
    };
    // Only earlier entries are compared, so the first of several equals is the one drawn. The tag
    // is left out on purpose: outlines that differ in nothing else cover the same pixels.
    if (std::any_of(m_toolOverlays.begin(), m_toolOverlays.begin() + static_cast<std::ptrdiff_t>(i), same)) continue;
    CPen pen(PS_SOLID, o.width, o.colour);
    CPen* old = dc->SelectObject(&pen);
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    const int rop = dc->SetROP2(R2_XORPEN);
    if (o.kind == ToolOverlay::kSquare) {
      dc->Rectangle(o.a.x, o.a.y, o.b.x, o.b.y);
    } else {
      dc->MoveTo(o.a);
      dc->LineTo(o.b);
    }
    dc->SetROP2(rop);
    dc->SelectObject(oldBrush);
    dc->SelectObject(old);
  }
  if (m_flashOutline.empty()) return;
  CPen pen(PS_SOLID, 3, kFlashColour);
  CPen* old = dc->SelectObject(&pen);
  // Exclusive-or keeps the outline visible on any content: cyan over white paper comes out red.
  const int rop = dc->SetROP2(R2_XORPEN);
  QUtilsDraw::DrawPoints(dc, m_flashOutline);
  dc->SetROP2(rop);
  dc->SelectObject(old);
}

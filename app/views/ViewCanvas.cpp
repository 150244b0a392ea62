#include "views/ViewCanvas.h"

#include "views/ToolCursors.h"

#include <cairo.h>
#include <dlfcn.h>
#include <wx/dcclient.h>
#include <wx/dnd.h>
#include <wx/eventfilter.h>
#include <wx/graphics.h>
#include <wx/spinctrl.h>
#include <wx/tglbtn.h>
#include <wx/weakref.h>

#include <algorithm>
#include <iterator>

#include "DC.h"
#include "KeyState.h"
#include "Surfaces.h"
#include "foundation/QUtilsIO.h"
#include "shell/CAppCore.h"
#include "shell/CScrollView.h"
#include "shell/CommandIds.h"
#include "shell/CommandTables.h"
#include "shell/MainFrm.h"
#include "shell/ShellHelpers.h"
#include "shell/WxUiHelpers.h"
#include "tools/CDrawTool.h"
#include "views/MyDoc.h"
#include "views/QCommonView.h"

namespace {

int ScrollCodeOf(wxEventType type) {
  if (type == wxEVT_SCROLLWIN_TOP) return SB_TOP;
  if (type == wxEVT_SCROLLWIN_BOTTOM) return SB_BOTTOM;
  if (type == wxEVT_SCROLLWIN_LINEUP) return SB_LINEUP;
  if (type == wxEVT_SCROLLWIN_LINEDOWN) return SB_LINEDOWN;
  if (type == wxEVT_SCROLLWIN_PAGEUP) return SB_PAGEUP;
  if (type == wxEVT_SCROLLWIN_PAGEDOWN) return SB_PAGEDOWN;
  if (type == wxEVT_SCROLLWIN_THUMBTRACK) return SB_THUMBTRACK;
  if (type == wxEVT_SCROLLWIN_THUMBRELEASE) return SB_THUMBPOSITION;
  return -1;
}

// The virtual key of a wx key code: the plain keys the accelerator tables name and
// the view's own keys; 0 for others.
int VirtualKeyOf(int code) {
  switch (code) {
    case WXK_BACK: return VK_BACK;
    case WXK_SPACE: return VK_SPACE;
    case WXK_DELETE: case WXK_NUMPAD_DELETE: return VK_DELETE;
    case WXK_LEFT: case WXK_NUMPAD_LEFT: return VK_LEFT;
    case WXK_UP: case WXK_NUMPAD_UP: return VK_UP;
    case WXK_RIGHT: case WXK_NUMPAD_RIGHT: return VK_RIGHT;
    case WXK_DOWN: case WXK_NUMPAD_DOWN: return VK_DOWN;
    case WXK_PAGEUP: case WXK_NUMPAD_PAGEUP: return VK_PRIOR;
    case WXK_PAGEDOWN: case WXK_NUMPAD_PAGEDOWN: return VK_NEXT;
    case WXK_NUMPAD_ADD: return VK_ADD;
    case WXK_NUMPAD_SUBTRACT: return VK_SUBTRACT;
    case WXK_NUMPAD_MULTIPLY: return VK_MULTIPLY;
    case WXK_ESCAPE: return VK_ESCAPE;
    default: break;
  }
  if (code >= 'a' && code <= 'z') return code - 32;
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return code;
  return 0;
}

// Files dropped on the view: one image goes onto the page where it was dropped;
// documents open in windows of their own, as when dropped on the main window.
class CViewDropTarget : public wxFileDropTarget {
 public:
  explicit CViewDropTarget(CViewCanvas* canvas) : m_canvas(canvas) {}
  bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override {
    // A drop reaches the view without passing the event filter.
    if (MyDoc::AnyLateFirstSnapshot()) MyDoc::RecordLateFirstSnapshots();
    QCommonView* view = m_canvas->GetView();
    if (!m_canvas->GetZoomingView()) return false;
    std::vector<CString> paths;
    for (const wxString& f : files) paths.emplace_back(f.wc_str());
    if (view && QCommonView::IsDropOfOneImage(paths)) return view->OnDropFiles(CPoint(x, y), paths);
    bool any = false;
    if (CAppCore* app = CAppCore::Get())
      for (const wxString& f : files) any = app->OpenDocumentFile(CString(f.wc_str())) != nullptr || any;
    return any;
  }

 private:
  CViewCanvas* m_canvas;
};

// The step of a run of nudges (MyDoc::CheckPointSoon) is taken once the arrow keys rest,
// or before any other input reaches the program.
bool IsArrowKey(int code) {
  return code == WXK_LEFT || code == WXK_RIGHT || code == WXK_UP || code == WXK_DOWN || code == WXK_NUMPAD_LEFT ||
         code == WXK_NUMPAD_RIGHT || code == WXK_NUMPAD_UP || code == WXK_NUMPAD_DOWN;
}

// A plain arrow key going down, repeating or coming up: a run of nudges goes on.
bool IsPlainArrowKeyEvent(const wxEvent& event) {
  const wxEventType type = event.GetEventType();
  if (type != wxEVT_KEY_DOWN && type != wxEVT_KEY_UP && type != wxEVT_CHAR && type != wxEVT_CHAR_HOOK) return false;
  const auto& key = static_cast<const wxKeyEvent&>(event);
  return IsArrowKey(key.GetKeyCode()) && !key.HasAnyModifiers();
}

// Input that may begin another change: any key but a plain arrow key, a button, the
// wheel, a command. Drawing, idle time, timers and the pointer moving over windows are
// none.
bool EndsARunOfNudges(const wxEvent& event) {
  if (event.GetEventCategory() != wxEVT_CATEGORY_USER_INPUT) return false;
  const wxEventType type = event.GetEventType();
  return type != wxEVT_UPDATE_UI && type != wxEVT_MOTION && type != wxEVT_ENTER_WINDOW && type != wxEVT_LEAVE_WINDOW &&
         type != wxEVT_SET_CURSOR && !IsPlainArrowKeyEvent(event);
}

// Input with which any change of a document begins: a key or a mouse button going down,
// the wheel, a command (a menu, a tool), a control's choice. Not what the toolkit sends by
// itself as windows come and go (focus, a page of a notebook shown, sizes).
bool MayChangeADocument(const wxEvent& event) {
  static const wxEventType kinds[] = {
      wxEVT_KEY_DOWN,    wxEVT_CHAR,      wxEVT_CHAR_HOOK,     wxEVT_LEFT_DOWN,   wxEVT_LEFT_DCLICK,
      wxEVT_RIGHT_DOWN,  wxEVT_RIGHT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_DCLICK, wxEVT_AUX1_DOWN,
      wxEVT_AUX2_DOWN,   wxEVT_MOUSEWHEEL, wxEVT_MENU,          wxEVT_BUTTON,      wxEVT_TOGGLEBUTTON,
      wxEVT_CHECKBOX,    wxEVT_CHOICE,    wxEVT_COMBOBOX,      wxEVT_LISTBOX,     wxEVT_RADIOBUTTON,
      wxEVT_SPINCTRL,    wxEVT_SLIDER,    wxEVT_TEXT_ENTER};
  const wxEventType type = event.GetEventType();
  return std::find(std::begin(kinds), std::end(kinds), type) != std::end(kinds);
}

bool AnyArrowKeyDown() {
  return wxGetKeyState(WXK_LEFT) || wxGetKeyState(WXK_RIGHT) || wxGetKeyState(WXK_UP) || wxGetKeyState(WXK_DOWN);
}

// Takes the waiting step once no arrow key went down or up for a while and none is held.
class CNudgeRestTimer : public wxTimer {
 public:
  static constexpr int kRestMs = 400;
  void Restart() { StartOnce(kRestMs); }
  void Notify() override {
    if (!MyDoc::AnyPendingStep()) return;
    if (AnyArrowKeyDown()) {
      Restart();
      return;
    }
    MyDoc::RecordPendingSteps();
  }
};

class CPendingStepsFilter : public wxEventFilter {
 public:
  int FilterEvent(wxEvent& event) override {
    // A document's first snapshot left for later holds the state read: taken before the
    // input can change it.
    if (MyDoc::AnyLateFirstSnapshot() && MayChangeADocument(event)) MyDoc::RecordLateFirstSnapshots();
    if (IsPlainArrowKeyEvent(event)) {
      // Made with the first window: the toolkit's timers need the running program.
      if (!m_rest) m_rest = std::make_unique<CNudgeRestTimer>();
      m_rest->Restart();
    } else if (MyDoc::AnyPendingStep() && EndsARunOfNudges(event)) {
      MyDoc::RecordPendingSteps();
    }
    return Event_Skip;
  }
  void Stop() { m_rest.reset(); }

 private:
  std::unique_ptr<CNudgeRestTimer> m_rest;
};

CPendingStepsFilter g_pendingStepsFilter;
int g_canvases = 0;

// The window's scroll bars stand beside the drawing, not over it: the toolkit fades bars
// laid over it in and out at every move of the pointer, repainting the window at each
// frame of the fade, which a drag's repaints then wait behind.
void KeepScrollBarsBeside(wxWindow* window) {
  using SetOverlay = void (*)(void*, int);
  static const auto set = reinterpret_cast<SetOverlay>(dlsym(RTLD_DEFAULT, "gtk_scrolled_window_set_overlay_scrolling"));
  using GetType = unsigned long (*)();
  static const auto type = reinterpret_cast<GetType>(dlsym(RTLD_DEFAULT, "gtk_scrolled_window_get_type"));
  using IsA = int (*)(void*, unsigned long);
  static const auto isA = reinterpret_cast<IsA>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
  void* widget = window->GetHandle();
  if (set && type && isA && widget && isA(widget, type())) set(widget, 0);
}

}  // namespace

CViewCanvas::CViewCanvas(wxWindow* parent, QZoomingView* view)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
               wxWANTS_CHARS | wxHSCROLL | wxVSCROLL | wxFULL_REPAINT_ON_RESIZE),
      m_view(view),
      m_edit(dynamic_cast<QCommonView*>(view)) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CViewCanvas::OnPaint, this);
  Bind(wxEVT_SIZE, &CViewCanvas::OnSize, this);
  Bind(wxEVT_SCROLLWIN_TOP, &CViewCanvas::OnScrollWin, this);
  Bind(wxEVT_SCROLLWIN_BOTTOM, &CViewCanvas::OnScrollWin, this);
  Bind(wxEVT_SCROLLWIN_LINEUP, &CViewCanvas::OnScrollWin, this);
  Bind(wxEVT_SCROLLWIN_LINEDOWN, &CViewCanvas::OnScrollWin, this);
  Bind(wxEVT_SCROLLWIN_PAGEUP, &CViewCanvas::OnScrollWin, this);
  Bind(wxEVT_SCROLLWIN_PAGEDOWN, &CViewCanvas::OnScrollWin, this);
  Bind(wxEVT_SCROLLWIN_THUMBTRACK, &CViewCanvas::OnScrollWin, this);
  Bind(wxEVT_SCROLLWIN_THUMBRELEASE, &CViewCanvas::OnScrollWin, this);
  Bind(wxEVT_MOUSEWHEEL, &CViewCanvas::OnWheel, this);
  Bind(wxEVT_KEY_DOWN, &CViewCanvas::OnKeyDown, this);
  Bind(wxEVT_TIMER, &CViewCanvas::OnTimerEvent, this);
  Bind(wxEVT_LEFT_DOWN, &CViewCanvas::OnMouse, this);
  Bind(wxEVT_LEFT_UP, &CViewCanvas::OnMouse, this);
  Bind(wxEVT_LEFT_DCLICK, &CViewCanvas::OnMouse, this);
  Bind(wxEVT_RIGHT_DOWN, &CViewCanvas::OnMouse, this);
  Bind(wxEVT_RIGHT_UP, &CViewCanvas::OnMouse, this);
  Bind(wxEVT_MOTION, &CViewCanvas::OnMouse, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CViewCanvas::OnCaptureLost, this);
  // The object under the pointer is emphasised while the pointer is over it: not after the
  // pointer has left the window (to a pane, a menu, a dialog, another window).
  Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
    event.Skip();
    if (m_edit && !HasCapture()) m_edit->ClearToolHilite();
  });
  Bind(wxEVT_GESTURE_PAN, &CViewCanvas::OnGesturePan, this);
  // The first snapshot of a document opened as the program started, once a page shows.
  Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
    event.Skip();
    if (m_paints > 0 && MyDoc::AnyLateFirstSnapshot()) MyDoc::RecordLateFirstSnapshots();
  });
  Bind(wxEVT_GESTURE_ZOOM, &CViewCanvas::OnGestureZoom, this);
  EnableTouchEvents(wxTOUCH_PAN_GESTURES | wxTOUCH_ZOOM_GESTURE);
  if (m_view) m_view->SetWindow(this);
  SetDropTarget(new CViewDropTarget(this));
  KeepScrollBarsBeside(this);
  MakeBuffer();
  if (g_canvases++ == 0) wxEvtHandler::AddFilter(&g_pendingStepsFilter);
}

CViewCanvas::~CViewCanvas() {
  if (--g_canvases == 0) {
    wxEvtHandler::RemoveFilter(&g_pendingStepsFilter);
    g_pendingStepsFilter.Stop();
  }
  for (auto& t : m_timers) t.second->Stop();
  // A tool may still hold the mouse (pasted objects following it) when the window goes.
  if (wxWindow::HasCapture()) ReleaseMouse();
  if (m_view && m_view->GetWindow() == this) m_view->SetWindow(nullptr);
}

void CViewCanvas::ActivateView() {
  // Through its window, which the main frame makes the active one: a diagram's window
  // brings its own page back as the current page.
  if (CFrameWnd* frame = m_view->GetParentFrame()) frame->ActivateFrame();
  // A window that already was the active one (or one without a main frame).
  if (m_view && !m_view->m_bViewActive) m_view->OnActivateView(true, m_view, m_view);
}

void CViewCanvas::ViewGone() {
  for (auto& t : m_timers) t.second->Stop();
  m_view = nullptr;
  m_edit = nullptr;
}

void CViewCanvas::MakeBuffer() {
  const wxSize size = GetClientSize();
  m_buffer.Resize(size.x, size.y);
}

CRect CViewCanvas::GetClientRect() const {
  const wxSize size = GetClientSize();
  return CRect(0, 0, size.x, size.y);
}

void CViewCanvas::Invalidate(bool) {
  m_buffer.InvalidateAll();
  Refresh(false);
}

void CViewCanvas::InvalidateRect(const CRect& rect, bool) {
  CRect r = rect;
  r.NormalizeRect();
  if (r.IsRectEmpty()) return;
  m_buffer.InvalidateRect(r);
  RefreshRect(wxRect(r.left, r.top, r.Width(), r.Height()), false);
}

void CViewCanvas::Update() { wxWindow::Update(); }

void CViewCanvas::ShowScaledContent(double scale, double dx, double dy) {
  m_buffer.ShowScaled(scale, dx, dy);
  Refresh(false);
  wxWindow::Update();
}

void CViewCanvas::ScrollContent(int dx, int dy) {
  // The buffer is of the client size once the window paints; a buffer of another size
  // is drawn anew whole then anyway.
  m_buffer.Scroll(dx, dy);
  Refresh(false);
}

void CViewCanvas::InvalidateOverlay() { Refresh(false); }

void CViewCanvas::SetScrollBar(int bar, int position, int page, int range, bool shown) {
  const int orient = bar == SB_HORZ ? wxHORIZONTAL : wxVERTICAL;
  if (shown)
    SetScrollbar(orient, position, page, range);
  else
    SetScrollbar(orient, 0, 0, 0);
}

void CViewCanvas::SetTimer(UINT id, UINT ms) {
  auto& timer = m_timers[id];
  if (!timer) timer = std::make_unique<wxTimer>(this, static_cast<int>(id));
  timer->Start(static_cast<int>(ms));
}

void CViewCanvas::KillTimer(UINT id) {
  auto it = m_timers.find(id);
  if (it != m_timers.end()) it->second->Stop();
}

void CViewCanvas::SetFocus() { wxWindow::SetFocus(); }

CPoint CViewCanvas::ScreenToClient(const CPoint& pt) const {
  const wxPoint p = wxWindow::ScreenToClient(wxPoint(pt.x, pt.y));
  return CPoint(p.x, p.y);
}

void CViewCanvas::SetCapture() {
  if (!wxWindow::HasCapture()) CaptureMouse();
}

void CViewCanvas::ReleaseCapture() {
  if (wxWindow::HasCapture()) ReleaseMouse();
}

bool CViewCanvas::HasCapture() const { return wxWindow::HasCapture(); }

namespace {

wxStockCursor StockCursorOf(CursorKind kind) {
  switch (kind) {
    case CursorKind::UpArrow: return wxCURSOR_POINT_LEFT;
    case CursorKind::SizeNWSE: return wxCURSOR_SIZENWSE;
    case CursorKind::SizeNESW: return wxCURSOR_SIZENESW;
    case CursorKind::SizeWE: return wxCURSOR_SIZEWE;
    case CursorKind::SizeNS: return wxCURSOR_SIZENS;
    case CursorKind::SizeAll: return wxCURSOR_SIZING;
    case CursorKind::Hand: return wxCURSOR_HAND;
    case CursorKind::Cross: return wxCURSOR_CROSS;
    case CursorKind::Rotate: return wxCURSOR_POINT_RIGHT;
    case CursorKind::Arrow:
    default: return wxCURSOR_ARROW;
  }
}

}  // namespace

void CViewCanvas::SetCursor(CursorKind kind) {
  const int id = static_cast<int>(StockCursorOf(kind));
  if (id == m_cursorId) return;
  m_cursorId = id;
  wxWindow::SetCursor(wxCursor(StockCursorOf(kind)));
}

void CViewCanvas::SetProgramCursor(int resource) {
  // The drawing tools' own cursors: a cross-hair with a picture of the tool.
  const int id = resource == 0 ? static_cast<int>(wxCURSOR_ARROW) : kProgramCursorBase + resource;
  if (id == m_cursorId) return;
  m_cursorId = id;
  wxWindow::SetCursor(resource == 0 ? wxCursor(wxCURSOR_ARROW) : ToolCursor(resource));
}

void CViewCanvas::SetPointerPos(const CPoint& clientPoint) { WarpPointer(clientPoint.x, clientPoint.y); }

void CViewCanvas::PostCommand(UINT command) {
  wxWeakRef<CViewCanvas> self(this);
  CallAfter([self, command] {
    if (self && self->m_view) self->m_view->ExecuteCommand(command);
  });
}

void CViewCanvas::OnPaint(wxPaintEvent&) {
  wxPaintDC paint(this);
  MakeBuffer();
  m_buffer.Render(m_view);
  std::unique_ptr<wxGraphicsContext> gc;
  cairo_t* cr = PaintBuffer(paint, nullptr, gc);
  if (!cr) return;
  m_buffer.PaintOn(cr);
  // The outlines over the content belong to the zoom reached.
  if (m_edit && !m_buffer.IsScaled()) {
    // Overlays are exclusive-or outlines: the colour difference with what lies below.
    CPaintDC dc(cr, ScreenCaps(m_buffer.Width(), m_buffer.Height()));
    m_edit->DrawOverlays(&dc);
  }
  ++m_paints;
}

void CViewCanvas::OnSize(wxSizeEvent& event) {
  // The image takes the new size when the window next paints: bars that come and go
  // while the toolkit settles the layout (a size and back) leave it as it was.
  if (m_view) m_view->OnSize();
  Refresh(false);
  event.Skip();
}

void CViewCanvas::OnScrollWin(wxScrollWinEvent& event) {
  const int code = ScrollCodeOf(event.GetEventType());
  if (!m_view || code < 0) return;
  m_view->OnScroll(event.GetOrientation() == wxHORIZONTAL ? SB_HORZ : SB_VERT, code, event.GetPosition());
}

void CViewCanvas::OnWheel(wxMouseEvent& event) {
  if (!m_view || event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) return;
  UINT flags = 0;
  if (event.ShiftDown()) flags |= MK_SHIFT;
  if (event.ControlDown()) flags |= MK_CONTROL;
  if (event.LeftIsDown()) flags |= MK_LBUTTON;
  if (event.RightIsDown()) flags |= MK_RBUTTON;
  m_view->OnMouseWheel(flags, event.GetWheelRotation(), CPoint(event.GetX(), event.GetY()));
}

void CViewCanvas::OnKeyDown(wxKeyEvent& event) {
  // Plain keys of the current accelerator table first (the menus carry the modified
  // ones), then the view's own keys.
  auto* main = dynamic_cast<CMainFrame*>(GetMainFrameWnd());
  const int key = VirtualKeyOf(event.GetKeyCode());
  if (main && key && !event.HasAnyModifiers()) {
    for (const auto& a : CommandTables::AccelTable(main->GetAccelTable())) {
      if (a.mods != CommandTables::kNone || a.key != key || CommandTables::IsMenuAccel(a)) continue;
      main->OnCmdMsg(a.command, CN_COMMAND, nullptr);
      return;
    }
  }
  if (m_edit && key && !event.HasAnyModifiers() && m_edit->OnKeyDown(static_cast<UINT>(key))) return;
  event.Skip();
}

void CViewCanvas::OnMouse(wxMouseEvent& event) {
  if (!m_view) return;
  const wxEventType type = event.GetEventType();
  if (!m_edit) {
    // A view that only zooms takes a press as its activation; its rulers follow the mouse.
    if (type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN) {
      wxWindow::SetFocus();
      if (m_view && !m_view->m_bViewActive) ActivateView();
    } else if (type == wxEVT_MOTION) {
      m_view->MoveRulerMarks(CPoint(event.GetX(), event.GetY()));
    }
    return;
  }
  UINT flags = 0;
  if (event.LeftIsDown()) flags |= MK_LBUTTON;
  if (event.RightIsDown()) flags |= MK_RBUTTON;
  if (event.MiddleIsDown()) flags |= MK_MBUTTON;
  if (event.ShiftDown()) flags |= MK_SHIFT;
  if (event.ControlDown()) flags |= MK_CONTROL;
  const CPoint pt(event.GetX(), event.GetY());
  if (type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN) {
    // A press focuses the canvas; the first click on a view that is not active only
    // activates it.
    wxWindow::SetFocus();
    // The focus may have made the window active, and its page may want the other kind
    // of view: this one is gone then.
    if (!m_edit) return;
    if (!m_edit->m_bViewActive) {
      ActivateView();
      return;
    }
  }
  // The view may go while a tool works (a command closes the document): keep the
  // window's own pointer.
  QCommonView* view = m_edit;
  if (type == wxEVT_LEFT_DOWN)
    view->OnLButtonDown(flags, pt);
  else if (type == wxEVT_LEFT_UP)
    view->OnLButtonUp(flags, pt);
  else if (type == wxEVT_LEFT_DCLICK)
    view->OnLButtonDblClk(flags, pt);
  else if (type == wxEVT_RIGHT_DOWN)
    view->OnRButtonDown(flags, pt);
  else if (type == wxEVT_RIGHT_UP)
    view->OnRButtonUp(flags, pt);
  else if (type == wxEVT_MOTION)
    view->OnMouseMove(flags, pt);
}

void CViewCanvas::OnCaptureLost(wxMouseCaptureLostEvent&) {
  if (m_edit) m_edit->OnCaptureLost();
}

void CViewCanvas::OnGesturePan(wxPanGestureEvent& event) {
  if (!m_view) return;
  // The desktop also reports a drag with the left button as a pan; that drag belongs to
  // the tool (moving, resizing, a band), and the page must stay under it.
  if (HasCapture() || wxGetMouseState().LeftIsDown()) return;
  const wxPoint d = event.GetDelta();
  m_view->OnGesturePan(CPoint(0, 0), CPoint(d.x, d.y));
}

void CViewCanvas::OnGestureZoom(wxZoomGestureEvent& event) {
  if (!m_view) return;
  const int factor = static_cast<int>(event.GetZoomFactor() * 1000.0);
  const CPoint centre(event.GetPosition().x, event.GetPosition().y);
  if (event.IsGestureStart()) {
    m_gestureZoom = 1000;
    m_view->OnGestureZoom(true, 1000, centre);
    return;
  }
  m_view->OnGestureZoom(false, factor - m_gestureZoom, centre);
  m_gestureZoom = factor;
}

bool CViewCanvas::GetPointerPos(CPoint& clientPoint) const {
  const wxPoint p = wxWindow::ScreenToClient(wxGetMousePosition());
  clientPoint = CPoint(p.x, p.y);
  return true;
}

UINT CViewCanvas::TrackPopupMenu(const std::vector<PopupMenuItem>& items, const CPoint& clientPoint) {
  return TrackPopupMenuIn(this, items, wxPoint(clientPoint.x, clientPoint.y));
}

void CViewCanvas::OnTimerEvent(wxTimerEvent& event) {
  if (m_edit) m_edit->OnTimer(static_cast<UINT>(event.GetId()));
}

cairo_t* PaintBuffer(wxPaintDC& paint, _cairo_surface* buffer, std::unique_ptr<wxGraphicsContext>& gc) {
  gc.reset(wxGraphicsContext::Create(paint));
  if (!gc) return nullptr;
  auto* cr = static_cast<cairo_t*>(gc->GetNativeContext());
  if (!cr || !buffer) return cr;
  cairo_save(cr);
  cairo_set_source_surface(cr, buffer, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_restore(cr);
  return cr;
}

void RenderView(QZoomingView& view, CImageSurface& image) {
  CDC& dc = image.GetDC();
  view.OnPrepareDC(&dc);
  view.OnDraw(&dc);
}

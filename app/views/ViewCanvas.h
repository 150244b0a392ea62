#pragma once
// The one window of an editing view. It keeps a back buffer of the client area in
// which invalidated parts of the content are drawn anew through the view's OnDraw; a
// paint copies the buffer to the screen and draws the view's overlays over it. A
// scroll moves what the buffer holds and draws only the band it uncovers. Scroll
// bars, wheel, size and timers go to the view's logic; the mouse, keys, overlays and
// dropped files only to an editing view (the IC-symbol view is a zooming view only).
#include <wx/timer.h>
#include <wx/wx.h>

#include <map>
#include <memory>

#include "shell/IViewWindow.h"
#include "views/ViewBuffer.h"

struct _cairo;
struct _cairo_surface;
class wxGraphicsContext;
class CImageSurface;
class QCommonView;
class QZoomingView;

class CViewCanvas : public wxWindow, public IViewWindow {
 public:
  CViewCanvas(wxWindow* parent, QZoomingView* view);
  ~CViewCanvas() override;

  // IViewWindow
  CRect GetClientRect() const override;
  void Invalidate(bool erase) override;
  void InvalidateRect(const CRect& rect, bool erase) override;
  void Update() override;
  void ScrollContent(int dx, int dy) override;
  void ShowScaledContent(double scale, double dx, double dy) override;
  void SetScrollBar(int bar, int position, int page, int range, bool shown) override;
  void InvalidateOverlay() override;
  void SetTimer(UINT id, UINT ms) override;
  void KillTimer(UINT id) override;
  void SetFocus() override;
  CPoint ScreenToClient(const CPoint& pt) const override;
  void ViewGone() override;
  void SetCapture() override;
  void ReleaseCapture() override;
  bool HasCapture() const override;
  void SetCursor(CursorKind kind) override;
  void SetProgramCursor(int resource) override;
  void SetPointerPos(const CPoint& clientPoint) override;
  void PostCommand(UINT command) override;
  bool GetPointerPos(CPoint& clientPoint) const override;
  UINT TrackPopupMenu(const std::vector<PopupMenuItem>& items, const CPoint& clientPoint) override;

  // The editing view shown, or null (none, or a view that only zooms).
  QCommonView* GetView() const { return m_edit; }
  QZoomingView* GetZoomingView() const { return m_view; }
  int GetPaintCount() const { return m_paints; }
  // Part of the content is still to be drawn anew (or a zoom under way is shown scaled).
  bool IsContentInvalid() const {
    const wxSize size = GetClientSize();
    return m_buffer.IsInvalid() || size.x != m_buffer.Width() || size.y != m_buffer.Height();
  }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnScrollWin(wxScrollWinEvent& event);
  void OnWheel(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnMouse(wxMouseEvent& event);
  // A press on a view that is not active makes its window the active one.
  void ActivateView();
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void OnGesturePan(wxPanGestureEvent& event);
  void OnGestureZoom(wxZoomGestureEvent& event);
  void OnTimerEvent(wxTimerEvent& event);
  // The buffer follows the client size.
  void MakeBuffer();

  QZoomingView* m_view;
  QCommonView* m_edit;
  CViewBuffer m_buffer{1, 1};
  std::map<UINT, std::unique_ptr<wxTimer>> m_timers;
  int m_paints = 0;
  int m_cursorId = -1;  // a stock cursor, or kProgramCursorBase + a tool's cursor number
  static constexpr int kProgramCursorBase = 100000;
  // The last zoom factor of a two-finger zoom, in thousandths.
  int m_gestureZoom = 1000;
};

// Copies a window's back buffer onto it while it paints: the window's cairo context to
// draw over the copy (valid while gc lives), null when the window has none.
_cairo* PaintBuffer(wxPaintDC& paint, _cairo_surface* buffer, std::unique_ptr<wxGraphicsContext>& gc);

// The view's content drawn without a window: the same mapping and the same drawing as
// the window's back buffer, for comparisons and image files.
void RenderView(QZoomingView& view, CImageSurface& image);

#pragma once
// The window of a view, as the view's logic sees it. The program's canvas window
// implements it; tests use a fake of a fixed size.
#include <vector>

#include "CString.h"
#include "Geometry.h"
#include "WinTypes.h"
#include "drawing/CursorKind.h"

constexpr int SB_HORZ = 0, SB_VERT = 1;

// One entry of a pop-up menu: a command with its (translated) text; command 0 is a
// separator.
struct PopupMenuItem {
  UINT command = 0;
  CString text;
  bool checked = false;
  bool enabled = true;
};

class IViewWindow {
 public:
  virtual ~IViewWindow() = default;
  virtual CRect GetClientRect() const = 0;
  // Marks all of the window (or a rectangle of it) for repainting: the content is
  // drawn anew there.
  virtual void Invalidate(bool erase) = 0;
  virtual void InvalidateRect(const CRect& rect, bool erase) = 0;
  // Repaints what is marked now.
  virtual void Update() = 0;
  // The content moved by (dx, dy) pixels (right and down positive), as a scroll moves
  // it: a window that keeps what it drew moves that and draws only the uncovered band
  // anew; by default all of it is drawn anew.
  virtual void ScrollContent(int /*dx*/, int /*dy*/) { Invalidate(false); }
  // A step of a zoom under way, shown now: the content lies where what the window showed
  // when the zoom began goes through client' = scale × client + (dx, dy). A window that
  // keeps an image shows it so, to be drawn anew once the zoom is reached (Invalidate);
  // by default the step is drawn anew.
  virtual void ShowScaledContent(double /*scale*/, double /*dx*/, double /*dy*/) {
    Invalidate(false);
    Update();
  }
  // A scroll bar: positions 0 .. range - 1, page the visible part; hidden when not shown.
  virtual void SetScrollBar(int bar, int position, int page, int range, bool shown) = 0;

  // The overlays (outlines drawn over the content, such as a flash) changed: the
  // window shows them again over the content it keeps.
  virtual void InvalidateOverlay() {}
  // A timer that calls the view's OnTimer(id) every ms milliseconds until killed;
  // setting it again restarts it.
  virtual void SetTimer(UINT /*id*/, UINT /*ms*/) {}
  virtual void KillTimer(UINT /*id*/) {}
  virtual void SetFocus() {}
  virtual CPoint ScreenToClient(const CPoint& pt) const { return pt; }

  // Where the pointer is, in client pixels; false when that is not known.
  virtual bool GetPointerPos(CPoint& /*clientPoint*/) const { return false; }
  // Shows the menu at the client point and waits for the choice: the chosen command,
  // 0 when the menu was closed without one.
  virtual UINT TrackPopupMenu(const std::vector<PopupMenuItem>& /*items*/, const CPoint& /*clientPoint*/) {
    return 0;
  }
  // The view is being destroyed: the window must not call it any more.
  virtual void ViewGone() {}

  // Mouse capture: taking it twice or releasing it without holding it does nothing.
  virtual void SetCapture() {}
  virtual void ReleaseCapture() {}
  virtual bool HasCapture() const { return false; }
  // The mouse cursor: one the objects name, or one of the program's own by its number
  // (the wire tool's 109 and 349, the junction tool's 109 ...).
  virtual void SetCursor(CursorKind /*kind*/) {}
  virtual void SetProgramCursor(int /*resource*/) {}
  // Moves the mouse pointer to the client point.
  virtual void SetPointerPos(const CPoint& /*clientPoint*/) {}
  // Runs the command on the view once the current event is done.
  virtual void PostCommand(UINT /*command*/) {}
};

#pragma once
// The main frame draws its docking decorations (pane captions, borders, sashes) in
// every paint of the frame. On GTK a paint of any window inside the frame is also a paint
// of the frame under it, so each repaint of the drawing, a pane or the status bar
// would draw every decoration anew. Pushed in front of the docking manager, this handler
// lets a paint through only when its region reaches a part of the frame that no child
// window covers, and then has the decorations it does not reach left out
// (CFrameDockArt).
#include <wx/event.h>
#include <wx/region.h>

class wxWindow;

class CFramePaintFilter : public wxEvtHandler {
 public:
  // Pushes itself onto the frame's handlers; Detach takes it off again.
  explicit CFramePaintFilter(wxWindow* frame);
  void Detach();
  // Whether a paint of the frame over the region (client coordinates) shows any of the
  // frame's own area: the client area outside its shown child windows.
  static bool ReachesOwnArea(const wxWindow& frame, const wxRegion& update);
  // The region a paint covers: the rectangles of the clip of its cairo context, or the
  // fallback when the clip is none (or not made of rectangles). wx on GTK gives a paint
  // only the box around them as its update region: a repaint of the drawing and of a
  // row of a pane beside it would reach the sash between them.
  static wxRegion ClipRegion(struct _cairo* cr, const wxRegion& fallback);

 private:
  void OnPaint(wxPaintEvent& event);
  wxWindow* m_frame;
};

#pragma once
// The main frame draws its docking decorations (pane captions, borders, sashes) in
// every paint of the frame. On GTK a paint of any window inside the frame is also a paint
// of the frame under it, so each repaint of the drawing, a pane or the status bar
// would draw every decoration anew. Pushed in front of the docking manager, this handler
// lets a paint through only when its region reaches a part of the frame that no child
// window covers, and then has the decorations it does not reach left out
// (CFrameDockArt).
#include <wx/event.h>

class wxWindow;

class CFramePaintFilter : public wxEvtHandler {
 public:
  // Pushes itself onto the frame's handlers; Detach takes it off again.
  explicit CFramePaintFilter(wxWindow* frame);
  void Detach();
  // Whether a paint of the frame over the region (client coordinates) shows any of the
  // frame's own area: the client area outside its shown child windows.
  static bool ReachesOwnArea(const wxWindow& frame, const wxRegion& update);

 private:
  void OnPaint(wxPaintEvent& event);
  wxWindow* m_frame;
};

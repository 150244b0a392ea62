#pragma once
// The drawing area of the main window. Its paint handler draws through a CDC made
// on the window's own cairo_t.
#include <wx/wx.h>

class CDC;
class CRect;

class CDrawCanvas : public wxWindow {
 public:
  explicit CDrawCanvas(wxWindow* parent);
  // How many times the canvas has been painted.
  int GetPaintCount() const { return m_paints; }

 private:
  void OnPaint(wxPaintEvent& event);
  int m_paints = 0;
};

// The figure the canvas shows while no document is open: a light grey field, a
// blue box with a black outline at (40, 40)–(240, 160), a red disc in (280, 40)–(400, 160),
// a green line 6 pixels wide from (40, 200) to (400, 200) and the name of the program.
void DrawTestFigure(CDC* dc, const CRect& client);

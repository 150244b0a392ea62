#pragma once
// A control that leaves all of its drawing to a painter: a dialog draws a preview, a
// sample colour or a symbol into one of its controls by implementing one operation.
// The canvas never erases its background, so the painter fills the whole rectangle it
// is given (no flicker); without a painter nothing is drawn.
#include <wx/window.h>

class CDC;
class CRect;

class QCanvasPainter {
 public:
  virtual ~QCanvasPainter();
  // Draws the whole client rectangle (client pixels) of the canvas.
  virtual void Paint(CDC* dc, const CRect& client) = 0;
};

class QCanvas : public wxWindow {
 public:
  QCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
          const wxSize& size = wxDefaultSize, long style = 0);

  // The painter that draws the canvas (not owned; null: nothing is drawn).
  void SetPainter(QCanvasPainter* painter) { m_painter = painter; }
  QCanvasPainter* GetPainter() const { return m_painter; }

 private:
  void OnPaint(wxPaintEvent& event);

  QCanvasPainter* m_painter = nullptr;
};

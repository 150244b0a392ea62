/*
 * Hands the paint events of a window to the attached painter, wrapping the cairo context behind
 * the wx graphics context in the CDC type that painters draw on.
 */
#include "dlg/QCanvas.h"

#include <cairo.h>
#include <wx/dcclient.h>
#include <wx/graphics.h>

#include <memory>

#include "DC.h"
#include "Surfaces.h"

QCanvasPainter::~QCanvasPainter() = default;

QCanvas::QCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxWindow(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &QCanvas::OnPaint, this);
}

void QCanvas::OnPaint(wxPaintEvent&) {
  // Created before the painter is tested: a wx paint handler has to make one even when it draws
  // nothing.
  wxPaintDC paint(this);
  if (!m_painter) return;
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(paint));
  auto* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
  if (!cr) return;
  const wxSize size = GetClientSize();
  CPaintDC dc(cr, ScreenCaps(size.x, size.y));
  m_painter->Paint(&dc, CRect(0, 0, size.x, size.y));
}

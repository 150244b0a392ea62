/*
 * Decides for each paint of the frame whether the handlers behind this one see it. OnPaint works
 * out the painted region and asks ReachesOwnArea; if so, it calls the next handler under a
 * PaintScope, otherwise the event ends here. After Detach, paints are simply skipped onwards.
 */
#include "shell/FramePaintFilter.h"

#include "shell/FrameDockArt.h"

#include <cairo.h>
#include <wx/region.h>
#include <wx/window.h>

#include <cmath>

CFramePaintFilter::CFramePaintFilter(wxWindow* frame) : m_frame(frame) {
  Bind(wxEVT_PAINT, &CFramePaintFilter::OnPaint, this);
  if (m_frame) m_frame->PushEventHandler(this);
}

void CFramePaintFilter::Detach() {
  if (m_frame) m_frame->RemoveEventHandler(this);
  m_frame = nullptr;
}

// With a client area of 800 by 600 and one child over its top 580 rows, an update within those
// rows gives false.
bool CFramePaintFilter::ReachesOwnArea(const wxWindow& frame, const wxRegion& update) {
  const wxSize client = frame.GetClientSize();
  wxRegion own(0, 0, client.x, client.y);
  for (const wxWindow* child : frame.GetChildren())
    if (child && child->IsShown() && !child->IsTopLevel()) own.Subtract(child->GetRect());
  own.Intersect(update);
  return !own.IsEmpty();
}

wxRegion CFramePaintFilter::ClipRegion(cairo_t* cr, const wxRegion& fallback) {
  if (!cr) return fallback;
  cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
  wxRegion region = fallback;
  if (list->status == CAIRO_STATUS_SUCCESS) {
    // Cleared only on success, so an empty clip gives an empty region, not the fallback.
    region.Clear();
    for (int i = 0; i < list->num_rectangles; ++i) {
      const cairo_rectangle_t& r = list->rectangles[i];
      // Rounded outwards to keep partly covered pixels: 10.4 to 15.6 becomes 10 to 16.
      const int left = static_cast<int>(std::floor(r.x)), top = static_cast<int>(std::floor(r.y));
      const int right = static_cast<int>(std::ceil(r.x + r.width)), bottom = static_cast<int>(std::ceil(r.y + r.height));
      if (right > left && bottom > top) region.Union(left, top, right - left, bottom - top);
    }
  }
  cairo_rectangle_list_destroy(list);
  return region;
}

void CFramePaintFilter::OnPaint(wxPaintEvent& event) {
  if (!m_frame) {
    event.Skip();
    return;
  }
#ifdef __WXGTK3__
  const wxRegion update = ClipRegion(m_frame->GTKPaintContext(), m_frame->GetUpdateRegion());
#else
  const wxRegion& update = m_frame->GetUpdateRegion();
#endif
  if (ReachesOwnArea(*m_frame, update)) {
    // The docking manager paints, drawing only the decorations the region reaches.
    CFrameDockArt::PaintScope scope(update);
    // Called directly, because after a Skip the scope would be gone before the drawing.
    if (wxEvtHandler* next = GetNextHandler(); next && next->ProcessEvent(event)) return;
    event.Skip();
    return;
  }
  // Only what the child windows draw over anyway: nothing of the frame to draw (GTK
  // asks for no device context to end a paint).
}

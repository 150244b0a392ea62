#include "shell/FramePaintFilter.h"

#include "shell/FrameDockArt.h"

#include <wx/region.h>
#include <wx/window.h>

CFramePaintFilter::CFramePaintFilter(wxWindow* frame) : m_frame(frame) {
  Bind(wxEVT_PAINT, &CFramePaintFilter::OnPaint, this);
  if (m_frame) m_frame->PushEventHandler(this);
}

void CFramePaintFilter::Detach() {
  if (m_frame) m_frame->RemoveEventHandler(this);
  m_frame = nullptr;
}

bool CFramePaintFilter::ReachesOwnArea(const wxWindow& frame, const wxRegion& update) {
  const wxSize client = frame.GetClientSize();
  wxRegion own(0, 0, client.x, client.y);
  for (const wxWindow* child : frame.GetChildren())
    if (child && child->IsShown() && !child->IsTopLevel()) own.Subtract(child->GetRect());
  own.Intersect(update);
  return !own.IsEmpty();
}

void CFramePaintFilter::OnPaint(wxPaintEvent& event) {
  if (!m_frame) {
    event.Skip();
    return;
  }
  const wxRegion& update = m_frame->GetUpdateRegion();
  if (ReachesOwnArea(*m_frame, update)) {
    // The docking manager paints, drawing only the decorations the region reaches.
    CFrameDockArt::PaintScope scope(update);
    if (wxEvtHandler* next = GetNextHandler(); next && next->ProcessEvent(event)) return;
    event.Skip();
    return;
  }
  // Only what the child windows draw over anyway: nothing of the frame to draw (GTK
  // asks for no device context to end a paint).
}

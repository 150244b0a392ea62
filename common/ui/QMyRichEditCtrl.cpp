/*
 * Text field whose motion handler claims the keyboard focus if it lacks it, then skips the event
 * so that normal mouse handling goes on.
 */
#include "ui/QMyRichEditCtrl.h"

QMyRichEditCtrl::QMyRichEditCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                                 const wxSize& size, long style)
    : wxTextCtrl(parent, id, value, pos, size, style | wxTE_RICH2) {
  Bind(wxEVT_MOTION, &QMyRichEditCtrl::OnMouseMove, this);
}

QMyRichEditCtrl::~QMyRichEditCtrl() = default;

void QMyRichEditCtrl::OnMouseMove(wxMouseEvent& event) {
  if (FindFocus() != this) SetFocus();
  event.Skip();
}

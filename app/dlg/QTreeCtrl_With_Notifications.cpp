/*
 * Binds a motion handler that posts to the parent; the handler must end with Skip, or the base
 * tree control would not get the move for its own hover and drag handling.
 */
#include "dlg/QTreeCtrl_With_Notifications.h"

#include "shell/PrivateMessage.h"

QTreeCtrl_With_Notifications::QTreeCtrl_With_Notifications(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                           const wxSize& size, long style)
    : wxTreeCtrl(parent, id, pos, size, style) {
  Bind(wxEVT_MOTION, &QTreeCtrl_With_Notifications::OnMouseMove, this);
}

void QTreeCtrl_With_Notifications::OnMouseMove(wxMouseEvent& event) {
  const wxPoint at = event.GetPosition();
  PostPrivateMessage(GetParent(), kMsgMouseMove, PackPoint(at.x, at.y), 0);
  event.Skip();
}

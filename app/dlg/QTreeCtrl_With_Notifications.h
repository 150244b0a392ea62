#pragma once
// A tree control that tells its parent where the mouse moves over it: every move posts
// the private message kMsgMouseMove to the parent window with the point in the tree's
// client coordinates packed into the first parameter (PackPoint) and 0 as the second;
// then the tree handles the move as usual.
#include <wx/treectrl.h>

class QTreeCtrl_With_Notifications : public wxTreeCtrl {
 public:
  static constexpr int kMsgMouseMove = 0x800D;

  QTreeCtrl_With_Notifications(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                               const wxSize& size = wxDefaultSize, long style = wxTR_DEFAULT_STYLE);

 private:
  void OnMouseMove(wxMouseEvent& event);
};

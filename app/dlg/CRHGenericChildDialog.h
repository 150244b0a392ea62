#pragma once
// A child dialog that takes the place of a placeholder control of its parent (a group
// box, usually) and tells its parent when something in it changed.
//
// The child is a panel beside the placeholder, in front of it. When the placeholder
// sits in a sizer, the child joins it there: the slot holds the placeholder at the
// child's size plus the margins, with the child inside at the margins (and as wide as
// the slot allows). Without a sizer the child is placed once, as FitToPlaceholder says.
// Keyboard navigation goes from the placeholder into the child.
//
// A subclass builds its controls in BuildControls (the panel exists then) and shows
// its values in OnInitDialog; Notify posts the private message `message` to the parent
// window with the notify id as first parameter and the value as second.
#include <wx/panel.h>

namespace Dialogs {

struct ChildMargins {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// Where a child of the size goes over the placeholder rectangle (parent client
// coordinates), and the size the placeholder takes so that it holds the child with the
// margins round it.
struct ChildPlacement {
  wxPoint childPosition;
  wxSize placeholderSize;
};
ChildPlacement FitToPlaceholder(const wxRect& placeholder, const wxSize& child, const ChildMargins& margins);

class CRHGenericChildDialog : public wxPanel {
 public:
  CRHGenericChildDialog() = default;
  ~CRHGenericChildDialog() override;

  // The child's dialog description.
  virtual int GetTemplateId() const = 0;

  // Creates the child in the parent over the placeholder control (margins null: all 0).
  // False when the placeholder does not exist or the window cannot be made.
  bool Create(wxWindow* parent, int placeholderId, int notifyId, const ChildMargins* margins = nullptr);

  int GetNotifyId() const { return m_notifyId; }
  wxWindow* GetNotifyParent() const { return m_notifyParent; }

  // Posts the message to the parent: notify id first, the value second.
  void Notify(int message, long value);

 protected:
  virtual void BuildControls() = 0;
  // Runs once the controls exist: shows the values.
  virtual void OnInitDialog() {}

 private:
  int m_notifyId = 0;
  wxWindow* m_notifyParent = nullptr;
};

}  // namespace Dialogs

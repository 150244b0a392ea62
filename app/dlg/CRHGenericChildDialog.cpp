#include "dlg/CRHGenericChildDialog.h"

#include <wx/sizer.h>

#include "shell/PrivateMessage.h"

namespace Dialogs {

ChildPlacement FitToPlaceholder(const wxRect& placeholder, const wxSize& child, const ChildMargins& m) {
  return {wxPoint(placeholder.x + m.left, placeholder.y + m.top),
          wxSize(child.x + m.left + m.right, child.y + m.top + m.bottom)};
}

namespace {

// The sizer slot of a placeholder with its child: the placeholder fills the slot, the
// child lies inside it at the margins, at its own height and the slot's width. Both are
// items of the sizer (a sizer without shown items takes no room), placed here.
class CPlaceholderSizer : public wxSizer {
 public:
  CPlaceholderSizer(wxWindow* placeholder, wxWindow* child, const ChildMargins& margins)
      : m_placeholder(placeholder), m_child(child), m_margins(margins) {}

  // Once the placeholder has left its old slot.
  void TakeWindows() {
    Add(m_placeholder);
    Add(m_child);
  }

  wxSize CalcMin() override {
    const ChildPlacement fit = FitToPlaceholder(wxRect(), m_child->GetBestSize(), m_margins);
    return fit.placeholderSize;
  }

  void RepositionChildren(const wxSize&) override {
    const wxPoint at = GetPosition();
    const wxSize size = GetSize();
    m_placeholder->SetSize(at.x, at.y, size.x, size.y);
    const ChildPlacement fit = FitToPlaceholder(wxRect(at, size), m_child->GetBestSize(), m_margins);
    m_child->SetSize(fit.childPosition.x, fit.childPosition.y,
                     std::max(0, size.x - m_margins.left - m_margins.right), m_child->GetBestSize().y);
  }

 private:
  wxWindow* m_placeholder;
  wxWindow* m_child;
  ChildMargins m_margins;
};

// The parent's control of that id: its own controls, also those its layout panels and
// group boxes hold, but not those of the child dialogs already in it, whose controls
// have ids of their own dialog descriptions.
wxWindow* FindPlaceholder(wxWindow* parent, int id) {
  for (wxWindow* child : parent->GetChildren()) {
    if (child->IsTopLevel() || dynamic_cast<CRHGenericChildDialog*>(child)) continue;
    if (child->GetId() == id) return child;
    if (wxWindow* inside = FindPlaceholder(child, id)) return inside;
  }
  return nullptr;
}

}  // namespace

CRHGenericChildDialog::~CRHGenericChildDialog() = default;

bool CRHGenericChildDialog::Create(wxWindow* parent, int placeholderId, int notifyId, const ChildMargins* margins) {
  if (!parent) return false;
  wxWindow* placeholder = FindPlaceholder(parent, placeholderId);
  if (!placeholder) return false;
  m_notifyId = notifyId;
  m_notifyParent = parent;
  const ChildMargins m = margins ? *margins : ChildMargins();
  wxWindow* owner = placeholder->GetParent();
  if (!wxPanel::Create(owner, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE)) return false;
  BuildControls();
  if (GetSizer()) GetSizer()->SetSizeHints(this);
  MoveAfterInTabOrder(placeholder);

  wxSizer* sizer = placeholder->GetContainingSizer();
  if (sizer) {
    wxSizerItem* old = sizer->GetItem(placeholder);
    const wxSizerItemList& items = sizer->GetChildren();
    const int index = items.IndexOf(old);
    auto* slot = new CPlaceholderSizer(placeholder, this, m);
    auto* item = new wxSizerItem(slot, old->GetProportion(), old->GetFlag(), old->GetBorder(), nullptr);
    sizer->Replace(static_cast<size_t>(index), item);
    slot->TakeWindows();
    owner->Layout();
  } else {
    const ChildPlacement fit = FitToPlaceholder(placeholder->GetRect(), GetSize(), m);
    Move(fit.childPosition);
    placeholder->SetSize(fit.placeholderSize);
  }
  OnInitDialog();
  return true;
}

void CRHGenericChildDialog::Notify(int message, long value) {
  PostPrivateMessage(m_notifyParent, message, m_notifyId, value);
}

}  // namespace Dialogs

#pragma once
// Window tests: whether controls and list headings get the room their texts need.
#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/wx.h>

#include <string>

namespace testutil {

// The texts, buttons, boxes and spin controls shown inside the window that are given
// less room than they ask for, one "label: size < best size" each; empty when all fit.
inline std::string CutOff(wxWindow* window) {
  std::string found;
  for (wxWindow* child : window->GetChildren()) {
    if (!child->IsShown() || child->IsTopLevel()) continue;
    const bool measured = dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxSpinCtrl*>(child) ||
                          dynamic_cast<wxSpinCtrlDouble*>(child) || dynamic_cast<wxCheckBox*>(child) ||
                          dynamic_cast<wxRadioButton*>(child) || dynamic_cast<wxButton*>(child);
    const wxSize size = child->GetSize(), best = child->GetBestSize();
    if (measured && (size.x < best.x || size.y < best.y))
      found += (child->GetLabel() + wxString::Format(": %dx%d < %dx%d; ", size.x, size.y, best.x, best.y)).ToStdString();
    found += CutOff(child);
  }
  return found;
}

// The columns of a report list narrower than their heading's text, one "heading:
// width < text" each; empty when every heading shows whole.
inline std::string NarrowHeadings(wxListCtrl* list) {
  std::string found;
  for (int column = 0; column < list->GetColumnCount(); ++column) {
    wxListItem heading;
    heading.SetMask(wxLIST_MASK_TEXT);
    list->GetColumn(column, heading);
    const int text = list->GetTextExtent(heading.GetText()).x;
    if (list->GetColumnWidth(column) < text + 8)
      found += (heading.GetText() + wxString::Format(": %d < %d; ", list->GetColumnWidth(column), text)).ToStdString();
  }
  return found;
}

}  // namespace testutil

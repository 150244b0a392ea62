#pragma once
// The editor of the text dialog: a rich text field (multi-line unless the style
// says otherwise) that takes the keyboard focus as soon as the mouse moves over it.
#include <wx/textctrl.h>

class QMyRichEditCtrl : public wxTextCtrl {
 public:
  QMyRichEditCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxTE_MULTILINE);
  ~QMyRichEditCtrl() override;

 private:
  void OnMouseMove(wxMouseEvent& event);
};

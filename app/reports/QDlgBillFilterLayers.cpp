/*
 * Edits the layer names as plain text: OnInitDialog copies the text given by SetLayers into the
 * box, and from then on GetLayers reads the box, not m_layers.
 */
#include "reports/QDlgBillFilterLayers.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "shell/IShellUi.h"

QDlgBillFilterLayers::QDlgBillFilterLayers(wxWindow* parent)
    : QPPageTranslator(kTemplate, parent, "ids_dlg_filter_layers") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, "ids_dlg_filter_layers_caption"), 0, wxALL, 8);
  m_edit = new wxTextCtrl(this, kIdLayers, wxString(), wxDefaultPosition, wxSize(260, 140), wxTE_MULTILINE);
  top->Add(m_edit, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  top->Add(new wxStaticText(this, wxID_ANY, "ids_dlg_filter_layers_each"), 0, wxALL, 8);
  SetSizer(top);
}

bool QDlgBillFilterLayers::OnInitDialog() {
  const bool ok = QPPageTranslator::OnInitDialog();
  m_edit->ChangeValue(wxString(m_layers.GetString()));
  return ok;
}

CString QDlgBillFilterLayers::GetLayers() const { return CString(m_edit->GetValue().wc_str()); }

// Line breaks count too: 500 characters pass, 501 do not. The text stays as typed and takes the
// focus, and the caller must heed the false result.
bool QDlgBillFilterLayers::CheckLength() {
  if (GetLayers().GetLength() <= kMaxText) return true;
  CString text;
  text.Format(TranslateString(L"ids_text_too_long").GetString(), kMaxText);
  ShellUi().MessageBox(text, MB_OK | MB_ICONWARNING);
  m_edit->SetFocus();
  return false;
}

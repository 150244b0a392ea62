/*
 * Asks for a layer name, either for a new layer or for the one at index m_renamed. OnInitDialog
 * fills the field, Validate passes its text to CheckName, and TransferDataFromWindow stores the
 * accepted text for GetLayerName.
 */
#include "dlg/QDlgLayerAdd.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"
#include "shell/IShellUi.h"
#include "shell/NumberedNames.h"
#include "shell/WxUiHelpers.h"

// The names are held by reference, not copied, so the caller's vector must outlive the dialog.
QDlgLayerAdd::QDlgLayerAdd(wxWindow* parent, const std::vector<CString>& names, int renamed)
    : QDlgTranslator(kTemplate, parent, "ids_dlg_add_layer"), m_names(names), m_renamed(renamed) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_ANY, "ids_dlg_name"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  m_edit = new wxTextCtrl(this, kIdName, wxString(), wxDefaultPosition, wxSize(260, -1));
  m_edit->SetMaxLength(kMaxName);
  row->Add(m_edit, 1, wxEXPAND);
  top->Add(row, 0, wxEXPAND | wxALL, 12);
  auto* buttons = MakeOkCancelRow(this);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 12);
  SetSizerAndFit(top);
}

CString QDlgLayerAdd::ProposeName(const std::vector<CString>& names) {
  return FirstFreeNumber(names, LastNameNumber(names, 1, kNameTries), kNameTries);
}

// Returns a translation key, which Validate translates for the message. The layer being renamed is
// left out of the duplicate test, so it may keep its own name; with -1 no index matches and every
// name is compared.
CString QDlgLayerAdd::CheckName(const CString& name, const std::vector<CString>& names, int renamed) {
  if (!QUtilsIO::IsValidFileName(name)) return L"ids_name_wrong_chars";
  for (size_t i = 0; i < names.size(); ++i)
    if (static_cast<int>(i) != renamed && names[i] == name) return L"ids_layer_exists";
  return CString();
}

bool QDlgLayerAdd::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  // An index outside the list is treated like -1: a number is proposed and the title stays that
  // for adding.
  if (m_renamed >= 0 && m_renamed < static_cast<int>(m_names.size())) {
    SetTitle(QTranslator::GetTranslator()->TranslateDialogString(L"ids_dlg_ren_layer").GetString());
    m_edit->ChangeValue(m_names[static_cast<size_t>(m_renamed)].GetString());
  } else {
    m_edit->ChangeValue(ProposeName(m_names).GetString());
  }
  m_edit->SelectAll();
  m_edit->SetFocus();
  return ok;
}

bool QDlgLayerAdd::Validate() {
  const CString problem = CheckName(CString(m_edit->GetValue().wc_str()), m_names, m_renamed);
  if (problem.IsEmpty()) return true;
  ShellUi().MessageBox(QTranslator::GetTranslator()->TranslateString(problem), MB_OK | MB_ICONWARNING);
  m_edit->SetFocus();
  return false;
}

bool QDlgLayerAdd::TransferDataFromWindow() {
  // This is the one place that sets m_name, so GetLayerName stays empty until a name has been
  // transferred.
  m_name = CString(m_edit->GetValue().wc_str());
  return true;
}

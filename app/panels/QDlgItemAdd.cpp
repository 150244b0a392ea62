/*
 * Asks for an item name, prefilled when an existing item is edited. OK runs TryOk, which stores
 * the typed text, has Check judge it and either lets the dialog end or shows the refusal in a
 * message box.
 */
#include "panels/QDlgItemAdd.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"
#include "shell/IShellUi.h"

QDlgItemAdd::QDlgItemAdd(const CStringArray* names, int index, const CString& existsMessage, const CString& title,
                         wxWindow* parent)
    : QDlgTranslator(kTemplate, parent), m_names(names), m_index(index), m_existsMessage(existsMessage),
      m_title(title) {
  // An index of -1, or one outside the list, leaves the field empty.
  if (m_names && m_index >= 0 && m_index < m_names->GetSize()) m_name = m_names->GetAt(m_index);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, "ids_dlg_name"), 0, wxLEFT | wxRIGHT | wxTOP, 10);
  m_edit = new wxTextCtrl(this, kIdName, wxString(m_name.GetString()), wxDefaultPosition, wxSize(260, -1));
  m_edit->SetMaxLength(kMaxName);
  top->Add(m_edit, 0, wxEXPAND | wxALL, 10);
  auto* buttons = new wxStdDialogButtonSizer;
  auto* ok = new wxButton(this, wxID_OK, "ids_dlg_ok");
  ok->SetDefault();
  buttons->AddButton(ok);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, "ids_dlg_cancel"));
  buttons->Realize();
  top->Add(buttons, 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (TryOk()) EndModal(wxID_OK);
  }, wxID_OK);
}

bool QDlgItemAdd::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  SetTitle(wxString(m_title.GetString()));
  // With the old name selected, typing replaces it at once.
  m_edit->SelectAll();
  m_edit->SetFocus();
  return ok;
}

// With names A and B and index 0, A is accepted as the item's own name and B is refused. Index -1
// matches no position, so both are refused.
CString QDlgItemAdd::Check(const CString& name) const {
  if (!QUtilsIO::IsValidFileName(name)) return QTranslator::GetTranslator()->TranslateString(L"ids_name_wrong_chars");
  if (m_names) {
    for (int i = 0; i < m_names->GetSize(); ++i) {
      // The caller's message wins; the general text stands in only when that message is empty.
      if (i != m_index && m_names->GetAt(i) == name)
        return m_existsMessage.IsEmpty() ? QTranslator::GetTranslator()->TranslateString(L"ids_item_exists")
                                         : m_existsMessage;
    }
  }
  return CString();
}

bool QDlgItemAdd::TryOk() {
  // Stored before the check, so GetItemName can return a refused name after a cancel.
  m_name = CString(m_edit->GetValue().wc_str());
  const CString refusal = Check(m_name);
  if (refusal.IsEmpty()) return true;
  ShellUi().MessageBox(refusal, MB_OK);
  return false;
}

/*
 * Builds a one-field name dialog and keeps it open until the name passes. The caller sets the
 * existing names and a starting name before showing it; initialisation copies that name into the
 * field, and OK goes through TryOk to Validate.
 */
#include "panels/QDlgAddFolder.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"

QDlgAddFolder::QDlgAddFolder(wxWindow* parent) : QDlgTranslator(kTemplate, parent, "ids_dlg_group") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, "ids_dlg_name"), 0, wxLEFT | wxRIGHT | wxTOP, 10);
  m_edit = new wxTextCtrl(this, kIdName, wxString(), wxDefaultPosition, wxSize(260, -1));
  m_edit->SetMaxLength(kMaxName);
  top->Add(m_edit, 0, wxEXPAND | wxALL, 10);
  m_message.AddTo(this, top, kIdMessage);
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, &QDlgAddFolder::OnOk, this, wxID_OK);
}

// The first failing test decides the message. A null list skips the duplicate test.
const wchar_t* QDlgAddFolder::Validate(const CString& name, const CStringArray* existing) {
  if (name.IsEmpty()) return L"ids_enter_new_name";
  if (!QUtilsIO::IsValidFileName(name)) return L"ids_text_contains_invalid_characters";
  if (existing) {
    for (int i = 0; i < existing->GetSize(); ++i) {
      if (existing->GetAt(i) == name) return L"ids_name_already_exists";
    }
  }
  return nullptr;
}

bool QDlgAddFolder::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  // ChangeValue, unlike SetValue, sends no text event.
  m_edit->ChangeValue(wxString(m_name.GetString()));
  m_message.Hide();
  return ok;
}

CString QDlgAddFolder::GetMessage() const { return m_message.GetText(); }

void QDlgAddFolder::ShowMessage(const wchar_t* key) { m_message.Show(key); }

bool QDlgAddFolder::TryOk() {
  // The member is overwritten even when the name is refused, so GetFolderName is an accepted name
  // only after the dialog ended with OK.
  m_name = CString(m_edit->GetValue().wc_str());
  if (const wchar_t* key = Validate(m_name, m_existing)) {
    ShowMessage(key);
    return false;
  }
  return true;
}

void QDlgAddFolder::OnOk(wxCommandEvent&) {
  if (TryOk()) EndModal(wxID_OK);
}

/*
 * Asks for a symbol's new name: SetName supplies the text shown at the start, and OK runs Validate
 * and then TransferDataFromWindow, so m_name takes up only a name that CheckName accepted.
 */
#include "dlg/QDlgRename.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"
#include "shell/IShellUi.h"

QDlgRename::QDlgRename(wxWindow* parent)
    : QDlgTranslator(kTemplate, parent, QTranslator::GetTranslator()->TranslateString(L"ids_setSymbolName").GetString()) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_edit = new wxTextCtrl(this, kIdName, wxString(), wxDefaultPosition, wxSize(420, -1));
  top->Add(m_edit, 0, wxEXPAND | wxALL, 12);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  buttons->Add(ok, 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
  top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 12);
  SetSizerAndFit(top);
}

// Returns the key of the message, not its text; Validate translates it.
CString QDlgRename::CheckName(const CString& name) {
  return QUtilsIO::IsValidFileName(name) ? CString() : CString(L"ids_name_wrong_chars");
}

bool QDlgRename::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  // The field is filled here, not in the constructor, because SetName is called between the two.
  m_edit->ChangeValue(m_name.GetString());
  m_edit->SelectAll();
  m_edit->SetFocus();
  return ok;
}

bool QDlgRename::Validate() {
  const CString problem = CheckName(CString(m_edit->GetValue().wc_str()));
  if (problem.IsEmpty()) return true;
  ShellUi().MessageBox(QTranslator::GetTranslator()->TranslateString(problem), MB_OK | MB_ICONWARNING);
  m_edit->SetFocus();
  // False keeps the dialog open and m_name unchanged.
  return false;
}

bool QDlgRename::TransferDataFromWindow() {
  m_name = CString(m_edit->GetValue().wc_str());
  return true;
}

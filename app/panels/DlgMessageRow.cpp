/*
 * Builds the message line and the buttons in AddTo and later shows, hides or reads the line.
 * Before AddTo has run there is no line, and the other methods do nothing or give an empty text.
 */
#include "panels/DlgMessageRow.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "foundation/QTranslator.h"

void CDlgMessageRow::AddTo(wxDialog* dialog, wxSizer* top, int messageId) {
  m_dialog = dialog;
  // The dialog owns the control as its parent, so the pointer is not deleted here. The line starts
  // visible but empty until Hide is called.
  m_text = new wxStaticText(dialog, messageId, wxString());
  m_text->SetForegroundColour(wxColour(255, 0, 0));
  m_text->SetBackgroundColour(wxColour(255, 255, 0));
  top->Add(m_text, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  auto* ok = new wxButton(dialog, wxID_OK, "ids_dlg_ok");
  ok->SetDefault();
  buttons->Add(ok, 0, wxRIGHT, 6);
  buttons->Add(new wxButton(dialog, wxID_CANCEL, "ids_dlg_cancel"));
  top->Add(buttons, 0, wxEXPAND | wxALL, 10);
}

void CDlgMessageRow::Hide() {
  if (m_text) m_text->Hide();
}

void CDlgMessageRow::Show(const wchar_t* key) {
  if (!m_text) return;
  m_text->SetLabel(wxString(QTranslator::GetTranslator()->TranslateString(key).GetString()));
  m_text->Show();
  // The new text can need more room, so the controls are laid out and the dialog is then resized
  // to fit them.
  m_dialog->Layout();
  m_dialog->Fit();
}

CString CDlgMessageRow::GetText() const {
  return m_text && m_text->IsShown() ? CString(m_text->GetLabel().wc_str()) : CString();
}

/*
 * Shows a generated text in a resizable modal window and can save it to a file. The setters only
 * store their strings; OnInitDialog turns them into m_shown and the caption, so they have to be
 * called before the dialog opens. Export works from m_shown, not from the edit box, and before
 * OnInitDialog has run that string is still empty.
 */
#include "dlg/QDlgRozpiska.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "FileSys.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsConvert.h"
#include "shell/FileChoosers.h"
#include "shell/IShellUi.h"

QDlgRozpiska::QDlgRozpiska(wxWindow* parent)
    : QDlgTranslator(kTemplate, parent, "ids_dlg_bill", wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_edit = new wxTextCtrl(this, kIdText, wxString(), wxDefaultPosition, wxSize(420, 320),
                          wxTE_MULTILINE | wxTE_RICH2 | wxHSCROLL);
  top->Add(m_edit, 1, wxEXPAND | wxALL, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, kIdExport, "ids_dlg_export"), 0, wxRIGHT, 6);
  buttons->AddStretchSpacer();
  auto* insert = new wxButton(this, kIdInsert, "ids_dlg_insert");
  buttons->Add(insert, 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, wxID_CANCEL, "ids_dlg_ok"));
  top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);
  // Escape and the close box answer as the OK button does: nothing is inserted.
  SetEscapeId(wxID_CANCEL);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Export(); }, kIdExport);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_OK); }, kIdInsert);
}

bool QDlgRozpiska::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  m_shown = m_text.IsEmpty() ? QTranslator::GetTranslator()->TranslateString(L"ids_bill_no_symbols") : m_text;
  m_shown.Replace(L"\r\n", L"\n");
  // ChangeValue sets the text without sending a text event, unlike SetValue.
  m_edit->ChangeValue(m_shown.GetString());
  // Set after the base class has initialised the dialog, so a given title is the last one written.
  if (!m_title.IsEmpty()) SetTitle(m_title.GetString());
  return ok;
}

bool QDlgRozpiska::WriteText(const CString& path, const CString& text) {
  CString crlf = text;
  // Existing CR LF pairs are reduced first, or the second step would turn them into CR CR LF.
  // "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
  crlf.Replace(L"\r\n", L"\n");
  crlf.Replace(L"\n", L"\r\n");
  return QUtilsConvert::String2File(path, crlf);
}

bool QDlgRozpiska::Export() {
  CString path;
  if (!ChooseSavePath(L"text (CSV) (*.txt) |*.txt|", L"txt", CString(), path)) return false;
  if (WriteText(path, m_shown)) return true;
  ShellUi().MessageBox(QTranslator::GetTranslator()->TranslateString(L"ids_save_failed") + L"\n" + FileSys::ToSystemText(path),
                       MB_OK | MB_ICONWARNING);
  return false;
}


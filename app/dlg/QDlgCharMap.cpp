/*
 * Lets the user edit the character map's text and start one of the desktop's character programs
 * beside it. The text is loaded when the dialog opens and written to the character map's file only
 * on OK, so Cancel leaves the file alone. The program is looked up at opening too, which decides
 * whether the start button can be used.
 */
#include "dlg/QDlgCharMap.h"

#include <wx/sizer.h>

#include "FileSys.h"
#include "Process.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsProcess.h"
#include "shell/IShellUi.h"
#include "ui/QMiniCharMapList.h"
#include "ui/QMyRichEditCtrl.h"

namespace {

CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

}  // namespace

QDlgCharMap::QDlgCharMap(wxWindow* parent)
    : QDlgTranslator(kTemplate, parent, "ids_dlg_charmap", wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_start = new wxButton(this, kIdStartCharmap, "ids_dlg_charmapw");
  top->Add(m_start, 0, wxALL, 10);
  m_edit = new QMyRichEditCtrl(this, kIdEdit, wxString(), wxDefaultPosition, wxSize(360, 160));
  top->Add(m_edit, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  auto* ok = new wxButton(this, wxID_OK, "ids_dlg_ok");
  buttons->Add(ok, 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, wxID_CANCEL, "ids_dlg_cancel"));
  top->Add(buttons, 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, &QDlgCharMap::OnOk, this, wxID_OK);
  Bind(wxEVT_BUTTON, &QDlgCharMap::OnStartCharmap, this, kIdStartCharmap);
}

// The candidate names handed to FindProgram when the dialog opens.
const std::vector<CString>& QDlgCharMap::CharmapPrograms() {
  static const std::vector<CString> programs = {L"gucharmap", L"gnome-characters", L"kcharselect"};
  return programs;
}

CString QDlgCharMap::LoadCharmapText() {
  CString text = QMiniCharMapList::LoadCharmapText();
  // The pairs must be replaced before the single returns: the other way round, one "\r\n" would
  // become two line ends.
  text.Replace(L"\r\n", L"\n");
  text.Replace(L"\r", L"\n");
  return text;
}

bool QDlgCharMap::SaveCharmapText(const CString& text) {
  return QUtilsConvert::String2File(QMiniCharMapList::GetCharmapPath(), text);
}

bool QDlgCharMap::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  m_edit->ChangeValue(wxString(LoadCharmapText().GetString()));
  m_program = QUtilsProcess::FindProgram(CharmapPrograms());
  // FindProgram's empty result means there is nothing to start, so the button is switched off.
  m_start->Enable(!m_program.IsEmpty());
  m_edit->SetFocus();
  return ok;
}

// Returns false after telling the user when the file could not be written. OnOk then leaves the
// dialog open, so the edited text is not lost.
bool QDlgCharMap::TryOk() {
  const CString text(m_edit->GetValue().wc_str());
  if (!SaveCharmapText(text)) {
    ShellUi().MessageBox(Tr(L"ids_charmap_not_saved") + L"\n" + FileSys::ToSystemText(QMiniCharMapList::GetCharmapPath()),
                         MB_OK | MB_ICONERROR);
    return false;
  }
  return true;
}

void QDlgCharMap::OnOk(wxCommandEvent&) {
  if (TryOk()) EndDialog(wxID_OK);
}

void QDlgCharMap::OnStartCharmap(wxCommandEvent&) {
  if (m_program.IsEmpty()) return;
  // The program runs on by itself; a thread of its own collects it when it ends.
  if (auto process = CProcess::Start(m_program, {})) process->NotifyOnEnd(nullptr);
}


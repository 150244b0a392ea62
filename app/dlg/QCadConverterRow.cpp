/*
 * Builds the controls shared by the CAD converter dialogs into a dialog it is given, and turns the
 * converter's log into either a note or an error box. Create has to run first, because the methods
 * that show or hide something use the pointers it sets without testing them. ShowBusy then
 * switches the busy sign, and ShowLeftOut puts the note that LogSaysOk read into the label above
 * the buttons. The helpers for choosing, log, error and title are static and need no row.
 */
#include "dlg/QCadConverterRow.h"

#include <algorithm>
#include <fstream>
#include <string>

#include "FileSys.h"

#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"
#include "shell/FileChoosers.h"
#include "shell/IShellUi.h"

void QCadConverterRow::Create(wxDialog* dialog, wxSizer* top) {
  m_dialog = dialog;
  // What a conversion left out has a line of its own above the buttons, as wide as the
  // dialog: beside them it had room for half its text.
  m_leftOut = new wxStaticText(dialog, wxID_ANY, wxString());
  m_leftOut->Hide();
  top->Add(m_leftOut, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_busy = new wxActivityIndicator(dialog, wxID_ANY);
  row->Add(m_busy, 0, wxALIGN_CENTER_VERTICAL);
  m_text = new wxStaticText(dialog, wxID_ANY, "ids_conversionInProgress");
  row->Add(m_text, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
  row->AddStretchSpacer();
  m_insert = new wxButton(dialog, wxID_OK, "ids_dlg_insert");
  m_insert->SetDefault();
  row->Add(m_insert, 0, wxRIGHT, 6);
  row->Add(new wxButton(dialog, wxID_CANCEL, "ids_dlg_cancel"));
  top->Add(row, 0, wxEXPAND | wxALL, 10);
}

void QCadConverterRow::ShowBusy(bool busy) {
  m_busy->Show(busy);
  m_text->Show(busy);
  // A new run hides the note of the one before; the end of a run does not bring it back, that
  // takes a call of ShowLeftOut.
  if (busy) m_leftOut->Hide();
  if (busy) m_busy->Start();
  else m_busy->Stop();
  m_dialog->Layout();
}

CString QCadConverterRow::ChooseDrawing() {
  CString chosen;
  if (!ChooseOpenPath(L"AutoCAD files |*.dxf;*.dwg;|", CString(), chosen)) return CString();
  return chosen;
}

void QCadConverterRow::ShowLeftOut(const CString& note) {
  if (note.IsEmpty()) {
    m_leftOut->Hide();
  } else {
    CString text = QTranslator::GetTranslator()->TranslateDialogString(L"ids_conversionLeftOut");
    text += L"\n" + note;
    m_leftOutText = wxString(text.GetString());
    m_leftOut->SetLabel(m_leftOutText);
    m_leftOut->SetToolTip(m_leftOutText);
    // Wrap puts line breaks into the label's own text, so the label is set afresh before it and
    // m_leftOutText keeps the unwrapped form. The 20 are the two side borders of 10 from Create,
    // and the floor of 100 keeps a very narrow dialog from breaking the text into slivers.
    m_leftOut->Wrap(std::max(100, m_dialog->GetClientSize().x - 20));
    m_leftOut->Show();
    // The dialog grows to show the whole text; it never shrinks under the user.
    const wxSize best = m_dialog->GetBestSize(), now = m_dialog->GetSize();
    if (best.x > now.x || best.y > now.y) m_dialog->SetSize(std::max(best.x, now.x), std::max(best.y, now.y));
  }
  m_dialog->Layout();
}

bool QCadConverterRow::LogSaysOk(const CString& logPath, CString* note) {
  if (note) note->Empty();
  const CString text = logPath.IsEmpty() ? CString() : QUtilsIO::GetFileContents(logPath);
  if (text == L"ok") return true;
  // Only a prefix is known here: a log beginning with "okay" also enters, fails the comparison of
  // its whole first line below and ends in the error box.
  if (text.Left(2) == L"ok") {
    // "ok" on a line of its own, what was left out on the lines after it.
    std::ifstream in(FileSys::ToFsPath(logPath), std::ios::binary);
    std::string line, rest;
    bool first = true, ok = false;
    while (std::getline(in, line)) {
      // The file is read as binary, so a CR before the line feed stays in the line; without
      // removing it "ok\r" would not equal "ok".
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (first) {
        ok = line == "ok";
        first = false;
      } else if (!line.empty()) {
        // Empty lines are dropped and no line feed ends the note: "ok", "", "a", "b" gives "a\nb".
        rest += (rest.empty() ? "" : "\n") + line;
      }
    }
    if (ok) {
      if (note) *note = FromUtf8(rest);
      return true;
    }
  }
  ShowError(L"ids_conversionError", text);
  return false;
}

void QCadConverterRow::ShowError(const CString& key, const CString& detail) {
  CString message = QTranslator::GetTranslator()->TranslateDialogString(key);
  if (!detail.IsEmpty()) message += L"\n\n" + detail;
  ShellUi().MessageBox(message, MB_OK | MB_ICONWARNING);
}

wxString QCadConverterRow::Title() {
  CString title = QTranslator::GetTranslator()->TranslateMenuString(L"ids_menu_insert_autocad");
  title.Remove(L'&');
  return wxString(title.GetString());
}

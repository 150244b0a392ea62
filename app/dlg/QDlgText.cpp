/*
 * Edits one text in one of two editors, of which only the current mode's is shown; GetEditor makes
 * that choice for the other methods. The text goes from SetText through ToEditor into the editor
 * in OnInitDialog, and back through FromEditor in TransferDataFromWindow. Each mode keeps its own
 * string, so SetSingleLine has to come before SetText, and both before the dialog opens.
 */
#include "dlg/QDlgText.h"

#include <wx/sizer.h>

#include "dlg/QDlgCharMap.h"
#include "ui/QMiniCharMapList.h"
#include "ui/QMyRichEditCtrl.h"

namespace {

// The pairs go first: replacing lone "\r" at once would turn "a\r\nb" into "a\n\nb", with an extra
// empty line.
wxString ToEditor(const CString& text) {
  CString t = text;
  t.Replace(L"\r\n", L"\n");
  t.Replace(L"\r", L"\n");
  return wxString(t.GetString());
}

// Reduces any pairs before expanding, so that none ends up as "\r\r\n".
CString FromEditor(const wxString& value) {
  CString t(value.wc_str());
  t.Replace(L"\r\n", L"\n");
  t.Replace(L"\n", L"\r\n");
  return t;
}

}  // namespace

QDlgText::QDlgText(wxWindow* parent)
    : QDlgTranslator(kTemplate, parent, "ids_dlg_text", wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* editors = new wxBoxSizer(wxVERTICAL);
  m_edit = new QMyRichEditCtrl(this, kIdEdit, wxString(), wxDefaultPosition, wxSize(430, 330));
  m_lineEdit = new QMyRichEditCtrl(this, kIdLine, wxString(), wxDefaultPosition, wxSize(360, -1), 0);
  editors->Add(m_edit, 1, wxEXPAND);
  editors->Add(m_lineEdit, 0, wxEXPAND);
  row->Add(editors, 1, wxEXPAND | wxRIGHT, 10);
  auto* side = new wxBoxSizer(wxVERTICAL);
  m_chars = new QMiniCharMapList(this, kIdCharList, wxDefaultPosition,
                                 wxSize(3 * QMiniCharMapList::kCell + 24, 3 * QMiniCharMapList::kCell));
  side->Add(m_chars, 1, wxEXPAND | wxBOTTOM, 6);
  m_charmap = new wxButton(this, kIdCharmap, "ids_dlg_charmap");
  side->Add(m_charmap, 0, wxEXPAND);
  row->Add(side, 0, wxEXPAND);
  top->Add(row, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  m_hint = new wxStaticText(this, kIdHint, "ids_dlg_text_hint", wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
  bottom->Add(m_hint, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
  auto* ok = new wxButton(this, wxID_OK, "ids_dlg_ok");
  bottom->Add(ok, 0, wxRIGHT, 6);
  bottom->Add(new wxButton(this, wxID_CANCEL, "ids_dlg_cancel"));
  top->Add(bottom, 0, wxEXPAND | wxALL, 10);
  SetSizer(top);
  SetMinSize(wxSize(kMinWidth, kMinHeight));
  SetSize(wxSize(kMinWidth, kMinHeight));
  Bind(EVT_CHARMAP_CHOSEN, &QDlgText::OnCharChosen, this);
  Bind(wxEVT_BUTTON, &QDlgText::OnCharmap, this, kIdCharmap);
}

// Changes only the stored string; an editor already on screen keeps its contents.
void QDlgText::SetText(const CString& text) {
  if (m_singleLine)
    m_line = text;
  else
    m_text = text;
}

bool QDlgText::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  // Hidden windows take no room in the sizers, but only once Layout has run, at the end of this
  // method.
  m_lineEdit->Show(m_singleLine);
  m_edit->Show(!m_singleLine);
  m_hint->Show(!m_singleLine);
  QMyRichEditCtrl* editor = GetEditor();
  editor->Clear();
  editor->ChangeValue(ToEditor(GetText()));
  // With everything selected, the first character typed or picked from the list replaces the whole
  // text.
  editor->SelectAll();
  editor->SetFocus();
  // Translation may have grown the dialog's font: the least size stays.
  SetMinSize(wxSize(kMinWidth, kMinHeight));
  Layout();
  return ok;
}

// Only the shown editor is read; the other mode's string stays as it was.
bool QDlgText::TransferDataFromWindow() {
  const CString text = FromEditor(GetEditor()->GetValue());
  if (m_singleLine)
    m_line = text;
  else
    m_text = text;
  return QDlgTranslator::TransferDataFromWindow();
}

void QDlgText::InsertChars(const wxString& chars) {
  QMyRichEditCtrl* editor = GetEditor();
  long from = 0, to = 0;
  editor->GetSelection(&from, &to);
  // With nothing selected, from equals to and this is a plain insertion. At most 1024 characters
  // go in: of 1500, the first 1024.
  editor->Replace(from, to, chars.Left(1024));
  // Typing goes on in the text, and Enter there starts a line instead of leaving.
  editor->SetFocus();
  // Handling of the click may still move the focus after this returns, so it is checked again once
  // the pending event is done.
  CallAfter([editor] {
    if (wxWindow::FindFocus() != editor) editor->SetFocus();
  });
}

void QDlgText::OnCharChosen(wxCommandEvent& event) {
  // An empty string would otherwise delete the selected text.
  if (event.GetString().empty()) return;
  InsertChars(event.GetString());
}

void QDlgText::OnCharmap(wxCommandEvent&) {
  {
    // The inner block destroys the map editor before the list is read again.
    QDlgCharMap editor(this);
    editor.ShowModal();
  }
  // Whatever the editor's answer, the list shows the file as it is now.
  m_chars->LoadChars();
}


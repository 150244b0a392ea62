/*
 * Builds the dialog around one list box and funnels OK and the double click into the same handler.
 * The list is filled only when the init event arrives, so SetFolder has to be called before the
 * dialog is shown. Choose stores the result before it closes, and GetLanguage reads it afterwards.
 */
#include "shell/QDlgSelectLang.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include <algorithm>

#include "Collections.h"
#include "foundation/QUtilsIO.h"

QDlgSelectLang::QDlgSelectLang(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Select Language", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      m_folder(DefaultFolder()) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_list = new wxListBox(this, kIdList, wxDefaultPosition, wxSize(260, 240), 0, nullptr, wxLB_SINGLE);
  top->Add(m_list, 1, wxEXPAND | wxALL, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  buttons->Add(ok, 0, wxRIGHT, 8);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
  top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);
  Centre();
  Bind(wxEVT_INIT_DIALOG, &QDlgSelectLang::OnInit, this);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Choose(); }, wxID_OK);
  Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { Choose(); }, kIdList);
}

CString QDlgSelectLang::DefaultFolder() { return QUtilsIO::GetCurrentPath() + L"\\lang\\"; }

std::vector<CString> QDlgSelectLang::ListLanguages(const CString& folder) {
  CStringArray files;
  QUtilsIO::AddFiles2List(folder, &files, CString(), 0, QUtilsIO::Sort_None);
  std::vector<CString> names;
  for (int i = 0; i < files.GetSize(); ++i) {
    // The length test drops a file called just ".ini", which would give an empty name;
    // "German.ini" gives "German".
    const CString& file = files[i];
    // The extension as written: "English.INI" is no language file.
    if (file.GetLength() > 4 && file.Right(4) == L".ini") names.push_back(file.Left(file.GetLength() - 4));
  }
  // Names that differ only in case are ordered by their exact text, so their order does not depend
  // on how the folder was read.
  std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) {
    const int c = a.CompareNoCase(b);
    return c != 0 ? c < 0 : a.str() < b.str();
  });
  return names;
}

void QDlgSelectLang::OnInit(wxInitDialogEvent& event) {
  m_list->Clear();
  for (const CString& name : ListLanguages(m_folder)) m_list->Append(wxString(name.GetString()));
  event.Skip();
  // The focus on OK, not on the list, which would select its first name: nothing is
  // chosen until the user picks a name.
  CallAfter([this] {
    if (wxWindow* ok = FindWindow(wxID_OK)) ok->SetFocus();
  });
}

void QDlgSelectLang::Choose() {
  const int n = m_list->GetSelection();
  // Without a selection there is no row to read, so the choice is set to empty, which also clears
  // an earlier one.
  m_lang = n == wxNOT_FOUND ? CString() : CString(m_list->GetString(n).wc_str());
  SetReturnCode(wxID_OK);
  // EndModal is valid only while a modal loop runs; shown modeless, the dialog is just hidden.
  if (IsModal())
    EndModal(wxID_OK);
  else
    Hide();
}

#pragma once
// The choice of the user-interface language at start-up, before any window is shown:
// the language files of the program's "lang" folder by name, sorted. The dialog is
// not translated, since no language is chosen yet. OK or a double click on a name
// chooses that name; OK without a selection and Cancel choose nothing.
#include <vector>

#include <wx/dialog.h>

#include "CString.h"

class wxListBox;

class QDlgSelectLang : public wxDialog {
 public:
  static constexpr int kTemplate = 1282, kIdList = 1279;

  explicit QDlgSelectLang(wxWindow* parent);

  // The folder of the language files; the program's "lang" folder unless set.
  void SetFolder(const CString& folder) { m_folder = folder; }
  // The chosen language: a name of the list after OK, else empty.
  const CString& GetLanguage() const { return m_lang; }
  wxListBox* GetList() const { return m_list; }

  // The languages of a folder (not its subfolders): the files whose extension is
  // exactly "ini", without it, sorted ignoring case.
  static std::vector<CString> ListLanguages(const CString& folder);
  static CString DefaultFolder();

 private:
  void OnInit(wxInitDialogEvent& event);
  void Choose();

  wxListBox* m_list = nullptr;
  CString m_folder;
  CString m_lang;
};

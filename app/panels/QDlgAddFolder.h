#pragma once
// Asks for the name of a new folder of the drawings folder. OK ends the dialog only
// with a name that is a valid file name and not one of the existing folder names
// (compared case-sensitively); otherwise a message shows inside the dialog.
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "CString.h"
#include "Collections.h"
#include "panels/DlgMessageRow.h"
#include "ui/QDlgTranslator.h"

class QDlgAddFolder : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 1197, kIdName = 222, kIdMessage = 1166, kMaxName = 20;

  explicit QDlgAddFolder(wxWindow* parent);

  // The names that exist already (not owned; kept by the caller while the dialog runs).
  void SetExistingFolders(const CStringArray* names) { m_existing = names; }
  // (wxWindow has its own GetName.)
  const CString& GetFolderName() const { return m_name; }
  void SetFolderName(const CString& name) { m_name = name; }

  // The message key that refuses a name, or null when the name is accepted.
  static const wchar_t* Validate(const CString& name, const CStringArray* existing);

  bool OnInitDialog() override;
  // Reads the name and validates it: true when the dialog may end with OK.
  bool TryOk();
  // The message shown, translated; empty while none is shown.
  CString GetMessage() const;

 private:
  void ShowMessage(const wchar_t* key);
  void OnOk(wxCommandEvent& event);

  wxTextCtrl* m_edit = nullptr;
  CDlgMessageRow m_message;
  const CStringArray* m_existing = nullptr;
  CString m_name;
};

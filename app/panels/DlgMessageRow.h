#pragma once
// The lower part shared by the library dialogs: a red-on-yellow line that says why the
// values typed are refused, and the OK and Cancel buttons (OK the default, so Enter in a
// text field confirms).
#include "CString.h"

class wxDialog;
class wxSizer;
class wxStaticText;

class CDlgMessageRow {
 public:
  // Adds the message line (with the window id) and the button row to the dialog's sizer.
  void AddTo(wxDialog* dialog, wxSizer* top, int messageId);
  void Hide();
  // The translated text of the key, shown, the dialog laid out again around it.
  void Show(const wchar_t* key);
  // What the line says; empty while it is hidden.
  CString GetText() const;

 private:
  wxDialog* m_dialog = nullptr;
  wxStaticText* m_text = nullptr;
};

#pragma once
// The new name of a placed symbol's symbol file, without folder and extension. OK
// refuses a name that is no valid file name ("ids_name_wrong_chars"): the name becomes
// part of a path in the library, so "..", a folder separator or an empty name would
// point the symbol (and later saves into the library) elsewhere. The dialog then stays
// open.
#include <wx/textctrl.h>

#include "CString.h"
#include "ui/QDlgTranslator.h"

class QDlgRename : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 1210, kIdName = 222;

  explicit QDlgRename(wxWindow* parent);

  void SetName(const CString& name) { m_name = name; }
  CString GetNewName() const { return m_name; }

  // Why the name cannot be taken ("ids_name_wrong_chars"), or empty.
  static CString CheckName(const CString& name);

  bool OnInitDialog() override;
  bool Validate() override;
  bool TransferDataFromWindow() override;

  wxTextCtrl* GetEdit() const { return m_edit; }

 private:
  CString m_name;
  wxTextCtrl* m_edit = nullptr;
};

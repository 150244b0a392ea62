#pragma once
// Asks for the name of a new item (a folder of snippets, a dimension style) or a new
// name of an existing one. OK ends the dialog only with a name that can be a file name
// and that no other item has (compared case-sensitively; the item being edited may
// keep its own name); otherwise a message box says why and the dialog stays.
#include <wx/textctrl.h>

#include "CString.h"
#include "Collections.h"
#include "ui/QDlgTranslator.h"

class QDlgItemAdd : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 1319, kIdName = 222, kMaxName = 20;

  // names: the existing names (not owned, kept by the caller while the dialog runs);
  // index: the item being edited, -1 for a new one; existsMessage: shown for a name
  // that exists; title: the dialog's title.
  QDlgItemAdd(const CStringArray* names, int index, const CString& existsMessage, const CString& title,
              wxWindow* parent);

  bool OnInitDialog() override;

  // The typed name.
  const CString& GetItemName() const { return m_name; }

  // The text that refuses the name (translated), or empty when the name is accepted.
  CString Check(const CString& name) const;
  // Reads the name and checks it; shows the refusal in a message box. True when the
  // dialog may end with OK.
  bool TryOk();

  wxTextCtrl* GetEdit() const { return m_edit; }

 private:
  const CStringArray* m_names;
  int m_index;
  CString m_existsMessage;
  CString m_title;
  CString m_name;
  wxTextCtrl* m_edit = nullptr;
};

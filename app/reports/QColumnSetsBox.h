#pragma once
// The group of named column sets that both column set dialogs show: a name to save the
// chosen columns under, the saved sets of the report kind to load one from, and delete.
// Saving asks before replacing a set of the same name (ignoring case); loading replaces
// the dialog's chosen columns with the set's.
#include <functional>
#include <memory>
#include <vector>

#include "CString.h"
#include "reports/QBillColumn.h"
#include "reports/QConfRepColsList.h"

class wxButton;
class wxChoice;
class wxSizer;
class wxTextCtrl;
class wxWindow;

class QColumnSetsBox {
 public:
  static constexpr int kIdSets = 1223, kIdSave = 1224, kIdName = 1225, kIdDelete = 1227;

  using Columns = std::vector<std::shared_ptr<QBillColumn>>;

  // Makes the group in the dialog and adds it to the sizer. columns is the dialog's list
  // of chosen columns; loaded runs after a set replaced them; message shows a message key
  // in the dialog's message line.
  void Create(wxWindow* dialog, wxSizer* sizer, Columns* columns, std::function<void()> loaded,
              std::function<void(const wchar_t*)> message);
  // Reads the sets of the report kind and lists their names; a file that cannot be read
  // is said in the message line.
  void Open(const CString& configName);

  // The buttons and the choice of a set.
  void SaveSet();
  void LoadSet();
  void DeleteSet();

  wxTextCtrl* GetNameEdit() const { return m_name; }
  wxChoice* GetSetsList() const { return m_sets; }
  const QConfRepColsList& GetStore() const { return m_store; }

 private:
  void FillList(const CString& select);

  QConfRepColsList m_store;
  Columns* m_columns = nullptr;
  std::function<void()> m_loaded;
  std::function<void(const wchar_t*)> m_message;
  wxTextCtrl* m_name = nullptr;
  wxChoice* m_sets = nullptr;
};

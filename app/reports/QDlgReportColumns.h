#pragma once
// The column sets dialog of the report view: the report's predefined columns to add, a
// column of one's own (an attribute name) when the report allows it, the chosen columns
// in order with their alignment, and the named sets of the report kind to save, load or
// delete. The chosen columns are the dialog's own copy: Cancel leaves the report as it
// was; after OK the caller takes them.
#include <memory>
#include <vector>

#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "CString.h"
#include "panels/DlgMessageRow.h"
#include "reports/QBillColumn.h"
#include "reports/QColumnSetsBox.h"
#include "ui/QDlgTranslator.h"

class QListBoxStrings;

class QDlgReportColumns : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 1212, kIdPredefined = 1207, kIdSelected = 1213, kIdNewName = 1214,
                       kIdAddNew = 1215, kIdAddPredefined = 1216, kIdUp = 1217, kIdDown = 1218, kIdRemove = 1219,
                       kIdAlignLeft = 1220, kIdAlignCentre = 1221, kIdAlignRight = 1222, kIdMessage = 1226,
                       kIdNewLabel = 1366;
  using Columns = std::vector<std::shared_ptr<QBillColumn>>;

  explicit QDlgReportColumns(wxWindow* parent);

  void SetPredefined(const std::vector<QBillColumn>& columns) { m_predefined = columns; }
  void SetColumns(const Columns& columns) { m_columns = columns; }
  const Columns& GetColumns() const { return m_columns; }
  void SetConfigName(const CString& name) { m_configName = name; }
  void SetAllowOwn(bool allow) { m_allowOwn = allow; }

  bool OnInitDialog() override;

  // The buttons, on the controls' current state.
  void AddPredefined();
  void AddNew();
  void MoveUp();
  void MoveDown();
  void Remove();
  void Align(int alignment);
  // OK only with at least one column; otherwise the message says so. True when it may close.
  bool TryOk();

  CString GetMessage() const { return m_message.GetText(); }
  QListBoxStrings* GetSelectedList() const { return m_selected; }
  wxListBox* GetPredefinedList() const { return m_predefinedList; }
  wxTextCtrl* GetNewNameEdit() const { return m_newName; }
  QColumnSetsBox& GetSets() { return m_sets; }

 private:
  // The chosen columns shown again; the entry at select selected (-1: none).
  void FillSelected(int select);

  std::vector<QBillColumn> m_predefined;
  Columns m_columns;
  CString m_configName;
  bool m_allowOwn = true;

  wxListBox* m_predefinedList = nullptr;
  QListBoxStrings* m_selected = nullptr;
  wxStaticText* m_newLabel = nullptr;
  wxTextCtrl* m_newName = nullptr;
  wxWindow* m_addNew = nullptr;
  QColumnSetsBox m_sets;
  CDlgMessageRow m_message;
};

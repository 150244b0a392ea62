#pragma once
// The column sets dialog of the ad-hoc reports: only the named sets of the report kind,
// to save the report's columns under a name, or load or delete a set. After OK the
// caller takes the columns (those of the set loaded last, or its own unchanged).
#include <memory>
#include <vector>

#include "CString.h"
#include "panels/DlgMessageRow.h"
#include "reports/QBillColumn.h"
#include "reports/QColumnSetsBox.h"
#include "ui/QDlgTranslator.h"

class QDlgReportColumnsSaveLoad : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 1356, kIdMessage = 1226;
  using Columns = std::vector<std::shared_ptr<QBillColumn>>;

  explicit QDlgReportColumnsSaveLoad(wxWindow* parent);

  void SetColumns(const Columns& columns) { m_columns = columns; }
  const Columns& GetColumns() const { return m_columns; }
  void SetConfigName(const CString& name) { m_configName = name; }

  bool OnInitDialog() override;

  CString GetMessage() const { return m_message.GetText(); }
  QColumnSetsBox& GetSets() { return m_sets; }

 private:
  Columns m_columns;
  CString m_configName;
  QColumnSetsBox m_sets;
  CDlgMessageRow m_message;
};

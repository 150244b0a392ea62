#pragma once
// One column of a report, from the grid's header menu: a predefined column of the report
// or (when the report allows it) one of one's own named by an attribute, and the caption
// it shows. OK gives the resulting column: a copy of the predefined one (its alignment
// too) or the own name, left-aligned; a caption typed replaces the column's.
#include <vector>

#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "CString.h"
#include "panels/DlgMessageRow.h"
#include "reports/QBillColumn.h"
#include "ui/QDlgTranslator.h"

class QDlgReportColumn : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 1317, kIdPredefined = 1207, kIdRadioPredefined = 1310, kIdRadioCustom = 1266,
                       kIdCustomName = 1214, kIdCaption = 1215, kIdMessage = 1226;

  explicit QDlgReportColumn(wxWindow* parent);

  void SetPredefined(const std::vector<QBillColumn>& columns) { m_predefined = columns; }
  // The column to edit; none (the default) for a new column.
  void SetColumn(const QBillColumn& column) { m_column = column; }
  void SetAllowOwn(bool allow) { m_allowOwn = allow; }
  const QBillColumn& GetResult() const { return m_result; }

  bool OnInitDialog() override;
  // Builds the result from the controls; false (with the message) when they do not make
  // a column.
  bool TryOk();

  CString GetMessage() const { return m_message.GetText(); }
  wxListBox* GetPredefinedList() const { return m_list; }
  wxRadioButton* GetPredefinedRadio() const { return m_radioPredefined; }
  wxRadioButton* GetCustomRadio() const { return m_radioCustom; }
  wxTextCtrl* GetCustomEdit() const { return m_custom; }
  wxTextCtrl* GetCaptionEdit() const { return m_caption; }

 private:
  void EnableByChoice();

  std::vector<QBillColumn> m_predefined;
  QBillColumn m_column{CString(), CString(), 0};
  QBillColumn m_result{CString(), CString(), 0};
  bool m_allowOwn = false;

  wxRadioButton* m_radioPredefined = nullptr;
  wxRadioButton* m_radioCustom = nullptr;
  wxListBox* m_list = nullptr;
  wxTextCtrl* m_custom = nullptr;
  wxTextCtrl* m_caption = nullptr;
  CDlgMessageRow m_message;
};

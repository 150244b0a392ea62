/*
 * Connects a column sets box to the dialog's own columns and message row; the refresh callback is
 * empty because no control here shows the columns.
 */
#include "reports/QDlgReportColumnsSaveLoad.h"

#include <wx/sizer.h>

QDlgReportColumnsSaveLoad::QDlgReportColumnsSaveLoad(wxWindow* parent)
    : QDlgTranslator(kTemplate, parent, "ids_dlg_conf") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_sets.Create(
      this, top, &m_columns, [] {}, [this](const wchar_t* key) { m_message.Show(key); });
  m_message.AddTo(this, top, kIdMessage);
  SetSizerAndFit(top);
}

bool QDlgReportColumnsSaveLoad::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  m_message.Hide();
  m_sets.Open(m_configName);
  return ok;
}

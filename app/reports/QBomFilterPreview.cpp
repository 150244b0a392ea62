/*
 * Runs both filter texts and each name through QReportGridBom's own functions, so the preview
 * follows the same rule as the bill, and keeps lines and counts for display.
 */
#include "reports/QBomFilterPreview.h"

#include "reports/QReportGridBom.h"

void QBomFilterPreview::Run(const CString& include, const CString& exclude, const std::set<CString>& names,
                            bool onlyPassing) {
  std::vector<CString> inc, exc;
  QReportGridBom::Prepare_Filter_Vector(include, inc);
  QReportGridBom::Prepare_Filter_Vector(exclude, exc);
  m_lines.clear();
  m_lines.reserve(names.size());
  m_passed = 0;
  m_total = static_cast<int>(names.size());
  for (const CString& name : names) {
    const bool passes = QReportGridBom::Bom_Filter_Symbol(name, inc, exc);
    if (passes) ++m_passed;
    // The counts ignore onlyPassing: with 3 of 10 names passing there are 3 lines or 10, but the
    // counter reads "3 / 10" either way.
    if (passes || !onlyPassing) m_lines.push_back({&name, passes});
  }
}

CString QBomFilterPreview::GetCounter() const {
  CString text;
  text.Format(L"%d / %d", m_passed, m_total);
  return text;
}

/*
 * Shows a summary's fields as editable rows, checks each finished cell edit, and builds a new map
 * from the rows on request. After Fill the cells are the only store: the summary is not written
 * here, so whoever wants the edits must call ReadFields and keep the result. Accepted edits and
 * deletions reach the owner through m_onChanged, while Fill and AddRow do not call it.
 */
#include "dlg/QSummFieldsGrid.h"

#include <algorithm>

#include "WinTypes.h"
#include "documents/QSummInfo.h"
#include "foundation/QUtilsIO.h"
#include "foundation/QUtilsText.h"
#include "shell/IShellUi.h"
#include "ui/QPPageTranslator.h"

namespace {

wxString W(const CString& text) { return wxString(text.GetString()); }
CString C(const wxString& text) { return CString(text.wc_str()); }

}  // namespace

QSummFieldsGrid::QSummFieldsGrid(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxGrid(parent, id, wxDefaultPosition, size) {
  CreateGrid(0, 2);
  SetSelectionMode(wxGrid::wxGridSelectRows);
  SetRowLabelSize(0);
  SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
  Bind(wxEVT_GRID_CELL_CHANGED, &QSummFieldsGrid::OnCellChanged, this);
}

void QSummFieldsGrid::Fill(const QSummInfo& summary, const wxString& nameHeading, const wxString& valueHeading) {
  SetColLabelValue(0, nameHeading);
  SetColLabelValue(1, valueHeading);
  // An empty grid has no row 0 to delete from, hence the test.
  if (GetNumberRows() > 0) DeleteRows(0, GetNumberRows());
  for (const auto& [key, value] : summary.GetFields()) {
    // Fields skipped here are also absent from what ReadFields returns, so that map must not be
    // taken for the summary's complete set.
    if (!QUtilsIO::IsValidFileName(key)) continue;
    AppendRows(1);
    const int row = GetNumberRows() - 1;
    SetCellValue(row, 0, W(key));
    SetCellValue(row, 1, W(value));
  }
}

void QSummFieldsGrid::StretchColumns() {
  AutoSizeColumns(false);
  // With a client width of 400 and columns of 120 and 180, the spare 100 widens the value column
  // to 280. A negative spare leaves both columns at their content width.
  const int spare = GetClientSize().x - GetColSize(0) - GetColSize(1);
  if (spare > 0) SetColSize(1, GetColSize(1) + spare);
}

void QSummFieldsGrid::AddRow() {
  AppendRows(1);
  // The new row's name cell takes what the user types next.
  const int row = GetNumberRows() - 1;
  SetGridCursor(row, 0);
  SelectRow(row);
  MakeCellVisible(row, 0);
  SetFocus();
}

bool QSummFieldsGrid::DeleteCursorRow() {
  const int row = GetGridCursorRow();
  if (row < 0 || row >= GetNumberRows()) return false;
  DeleteRows(row, 1);
  // The selection stays at the same position, or moves up when the last row went: deleting row 4
  // of five leaves four rows and selects row 3.
  if (GetNumberRows() > 0) SelectRow(std::min(row, GetNumberRows() - 1));
  ForceRefresh();
  if (m_onChanged) m_onChanged();
  return true;
}

// Saving an open editor can raise the change event, so OnCellChanged may refuse the text, or call
// m_onChanged, before the rows are read.
std::map<CString, CString> QSummFieldsGrid::ReadFields() {
  // An open cell editor gives its text to the grid first.
  if (IsCellEditControlEnabled()) SaveEditControlValue();
  std::map<CString, CString> fields;
  for (int row = 0; row < GetNumberRows(); ++row) {
    const CString key = C(GetCellValue(row, 0));
    if (QUtilsText::ValidateKey(key)) fields[key] = C(GetCellValue(row, 1));
  }
  return fields;
}

void QSummFieldsGrid::OnCellChanged(wxGridEvent& event) {
  const int row = event.GetRow(), col = event.GetCol();
  const CString text = C(GetCellValue(row, col));
  if (col == 0 && !QUtilsText::ValidateKey(text)) {
    // The cell already holds the new text when this event arrives, and the event's string is the
    // old one. SetCellValue raises no change event, so restoring does not re-enter this handler.
    SetCellValue(row, col, event.GetString());
    ShellUi().MessageBox(QPPageTranslator::TranslateString(L"ids_name_wrong_chars"), MB_OK);
    return;
  }
  // Exactly 200 characters pass; 201 bring the old value back without a message.
  if (col == 1 && text.GetLength() > kMaxValue) {
    SetCellValue(row, col, event.GetString());
    return;
  }
  if (m_onChanged) m_onChanged();
}

/*
 * Builds the attribute of a check-box column, reads its cell text and writes one state down a
 * whole column.
 */
#include "dlg/CMessageRecordItemCheck.h"

namespace CMessageRecordItemCheck {

wxGridCellAttr* NewColumnAttr() {
  auto* attr = new wxGridCellAttr();
  attr->SetEditor(new wxGridCellBoolEditor());
  attr->SetRenderer(new wxGridCellBoolRenderer());
  attr->SetAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
  return attr;
}

// Text other than "0" counts as checked.
bool IsChecked(const wxString& value) { return !value.empty() && value != "0"; }

void SetAll(wxGrid* grid, int col, bool checked) {
  if (!grid) return;
  // A pending edit is stored first, so the loop overwrites it too.
  if (grid->IsCellEditControlEnabled()) grid->SaveEditControlValue();
  for (int r = 0; r < grid->GetNumberRows(); ++r) grid->SetCellValue(r, col, Value(checked));
  grid->ForceRefresh();
}

}  // namespace CMessageRecordItemCheck

#pragma once
// The check-box cell of the editable tables (attributes, cable cores, pin labels): a
// column of check boxes without text, its cells "1" when checked and empty otherwise.
#include <wx/grid.h>

namespace CMessageRecordItemCheck {

// The attributes of such a column: a centred check box to show and to edit.
wxGridCellAttr* NewColumnAttr();
bool IsChecked(const wxString& value);
inline wxString Value(bool checked) { return checked ? "1" : ""; }
// Sets or clears every cell of the column, then redraws the table.
void SetAll(wxGrid* grid, int col, bool checked);

}  // namespace CMessageRecordItemCheck

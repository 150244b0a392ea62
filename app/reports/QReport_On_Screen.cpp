/*
 * Holds a report's cells in a custom wxGrid table and keeps a grid control in step with them.
 * Changes go into the table first and post one deferred Sync, which compares the table's row and
 * column counts with the control's and reports the difference; methods that measure or size
 * columns and rows call Sync themselves beforehand. The table counts the header as row 0 while the
 * control counts data rows from 0, so rows are shifted by one wherever the two meet. Events from
 * the control are translated that way and passed to the host. Deferred calls hold a weak reference
 * to m_alive, because the control can outlive this object.
 */
#include "reports/QReport_On_Screen.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <tuple>
#include <unordered_map>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcclient.h>
#include <wx/grid.h>

#include "reports/QReport_On_Paper.h"

namespace {

// Marks a cell without a background of its own. It cannot clash with a colour made by RGB, whose
// top byte is zero.
constexpr COLORREF kNoColour = 0xFFFFFFFF;
// Room around a cell's text, and beside a header's text for the sort mark.
constexpr int kCellPadding = 10;
constexpr int kHeaderPadding = 24;
// How many of a column's texts that look widest are measured exactly.
constexpr size_t kMeasured = 4;

// The data takes no part in drawing or comparing. As it lies inside the cell, moving a Row in a
// sort carries it along.
struct Cell {
  CString text;
  int format = 0;
  COLORREF background = kNoColour;
  QRowData data;
};
using Row = std::vector<Cell>;

// The centre bit wins over the right bit: kHeaderFormat, 37, is 32 + 4 + 1, so it has bit 1 and is
// centred.
int HorizontalAlignment(int format) {
  if (format & QReport_On_Screen::kFormatCentre) return wxALIGN_CENTRE;
  if (format & QReport_On_Screen::kFormatRight) return wxALIGN_RIGHT;
  return wxALIGN_LEFT;
}

// An empty text counts as one line, and a trailing newline opens another: "a\n" gives 2.
int LineCount(const CString& text) {
  int lines = 1;
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] == L'\n') ++lines;
  return lines;
}

// Widths of texts in one font: each character's advance is measured once, so the texts
// that look widest can be found quickly; only those are then measured whole.
class TextWidths {
 public:
  // The font is set on the shared dc here and not again before measuring. Once a second TextWidths
  // is made on the same dc, the first one would measure in the wrong font, so finish with one
  // before making the next.
  TextWidths(wxDC& dc, const wxFont& font) : m_dc(dc) { m_dc.SetFont(font); }
  // Adds up single character widths line by line and returns the widest line. Kerning is not seen,
  // so the sum serves for ranking texts and Exact gives the final width.
  int Estimate(const CString& text) {
    int width = 0, line = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
      const wchar_t c = text[i];
      if (c == L'\n') {
        width = std::max(width, line);
        line = 0;
        continue;
      }
      auto it = m_chars.find(c);
      if (it == m_chars.end()) {
        wxCoord w = 0, h = 0;
        m_dc.GetTextExtent(wxString(c), &w, &h);
        it = m_chars.emplace(c, w).first;
      }
      line += it->second;
    }
    return std::max(width, line);
  }
  int Exact(const CString& text) {
    wxCoord w = 0, h = 0;
    m_dc.GetMultiLineTextExtent(wxString(text.GetString()), &w, &h);
    return w;
  }
  int LineHeight() {
    wxCoord w = 0, h = 0;
    m_dc.GetTextExtent(wxS("Ag"), &w, &h);
    return h;
  }

 private:
  wxDC& m_dc;
  std::unordered_map<wchar_t, int> m_chars;
};

}  // namespace

// The cells of the report; the grid control shows the data rows (row 0 is the header
// row, shown as column labels). Attributes are kept, one per alignment and colour.
class QReportGridTable : public wxGridTableBase {
 public:
  // Gives back the map's own reference to each attribute; one the grid still holds lives until the
  // grid releases it.
  ~QReportGridTable() override {
    for (auto& a : m_attrs) a.second->DecRef();
  }

  // Takes table rows, 0 being the header, and returns null outside the table. Checking against
  // m_columns is enough because each row holds exactly that many cells. The pointer goes stale as
  // soon as rows or columns are added, removed or sorted.
  Cell* Find(int row, int column) {
    if (row < 0 || column < 0 || row >= static_cast<int>(m_rows.size()) || column >= m_columns) return nullptr;
    return &m_rows[row][column];
  }

  // ---- wxGridTableBase
  int GetNumberRows() override { return m_rows.empty() ? 0 : static_cast<int>(m_rows.size()) - 1; }
  int GetNumberCols() override { return m_columns; }
  wxString GetValue(int row, int column) override {
    const Cell* c = Find(row + 1, column);
    return c ? wxString(c->text.GetString()) : wxString();
  }
  // The grid calls this when an edit is accepted and before it sends the cell-changed event, so
  // the host finds the new text in the table.
  void SetValue(int row, int column, const wxString& value) override {
    if (Cell* c = Find(row + 1, column)) c->text = CString(value.wc_str());
  }
  bool IsEmptyCell(int row, int column) override {
    const Cell* c = Find(row + 1, column);
    return !c || c->text.IsEmpty();
  }
  // Row -1 of the control is row 0 of the table, the header.
  wxString GetColLabelValue(int column) override { return GetValue(-1, column); }
  wxString GetRowLabelValue(int) override { return wxString(); }
  // The grid releases the attribute it receives, so a reference is added for it on each call while
  // the map keeps its own. Cells with equal alignment and colour share one object: never alter a
  // returned attribute for a single cell. Null leaves the cell to the grid's defaults.
  wxGridCellAttr* GetAttr(int row, int column, wxGridCellAttr::wxAttrKind) override {
    const Cell* c = Find(row + 1, column);
    if (!c) return nullptr;
    const int align = HorizontalAlignment(c->format);
    const int vertical = (c->format & QReport_On_Screen::kFormatWordBreak) ? wxALIGN_TOP : wxALIGN_CENTRE;
    const auto key = std::make_tuple(align, vertical, c->background);
    auto it = m_attrs.find(key);
    if (it == m_attrs.end()) {
      auto* attr = new wxGridCellAttr;
      attr->SetAlignment(align, vertical);
      if (c->background != kNoColour)
        attr->SetBackgroundColour(
            wxColour(GetRValue(c->background), GetGValue(c->background), GetBValue(c->background)));
      it = m_attrs.emplace(key, attr).first;
    }
    it->second->IncRef();
    return it->second;
  }

  // Row 0 is the header, and each row has m_columns cells; whoever changes one must change the
  // other.
  std::vector<Row> m_rows;
  int m_columns = 0;

 private:
  std::map<std::tuple<int, int, COLORREF>, wxGridCellAttr*> m_attrs;
};

QReport_On_Screen::QReport_On_Screen() : m_alive(std::make_shared<bool>(true)) {}

// As a member of a window, this object dies before that window's base class destroys the child
// grid. Without the unbinding, events sent in between would reach a dead object. If the control
// went first, the weak reference is null and nothing is left to undo.
QReport_On_Screen::~QReport_On_Screen() {
  if (!m_grid) return;
  m_grid->Unbind(wxEVT_GRID_COL_SORT, &QReport_On_Screen::OnColSort, this);
  m_grid->Unbind(wxEVT_GRID_EDITOR_SHOWN, &QReport_On_Screen::OnEditorShown, this);
  m_grid->Unbind(wxEVT_GRID_CELL_CHANGED, &QReport_On_Screen::OnCellChanged, this);
  m_grid->Unbind(wxEVT_GRID_CELL_RIGHT_CLICK, &QReport_On_Screen::OnRightClick, this);
  m_grid->Unbind(wxEVT_GRID_LABEL_RIGHT_CLICK, &QReport_On_Screen::OnRightClick, this);
  m_grid->Unbind(wxEVT_GRID_SELECT_CELL, &QReport_On_Screen::OnSelectCell, this);
  m_grid->Unbind(wxEVT_GRID_COL_SIZE, &QReport_On_Screen::OnColSize, this);
  m_grid->Unbind(wxEVT_SIZE, &QReport_On_Screen::OnSize, this);
}

wxGrid* QReport_On_Screen::Create(wxWindow* parent, IReportGridEvents* events) {
  m_events = events;
  auto* grid = new wxGrid(parent, kControlId, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxBORDER_SUNKEN);
  m_table = new QReportGridTable;
  // The true hands the table to the control, which deletes it.
  grid->SetTable(m_table, true, wxGrid::wxGridSelectRows);
  grid->SetRowLabelSize(0);
  grid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
  // A column dragged to no width is hidden, as the copy expects.
  grid->SetColMinimalAcceptableWidth(0);
  grid->DisableDragRowSize();
  // Editing is off until SetListMode or SetEditable turns it on.
  grid->EnableEditing(false);
  // A long text is cut at its cell's edge instead of running over empty neighbours.
  grid->SetDefaultCellOverflow(false);
  grid->Bind(wxEVT_GRID_COL_SORT, &QReport_On_Screen::OnColSort, this);
  grid->Bind(wxEVT_GRID_EDITOR_SHOWN, &QReport_On_Screen::OnEditorShown, this);
  grid->Bind(wxEVT_GRID_CELL_CHANGED, &QReport_On_Screen::OnCellChanged, this);
  grid->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &QReport_On_Screen::OnRightClick, this);
  grid->Bind(wxEVT_GRID_LABEL_RIGHT_CLICK, &QReport_On_Screen::OnRightClick, this);
  grid->Bind(wxEVT_GRID_SELECT_CELL, &QReport_On_Screen::OnSelectCell, this);
  grid->Bind(wxEVT_GRID_COL_SIZE, &QReport_On_Screen::OnColSize, this);
  grid->Bind(wxEVT_SIZE, &QReport_On_Screen::OnSize, this);
  m_grid = grid;
  return grid;
}

wxGrid* QReport_On_Screen::GetGridCtrl() const { return m_grid.get(); }

// ------------------------------------------------------------------ cells

int QReport_On_Screen::InsertRow() {
  if (!m_table) return -1;
  // The count builds a row of m_columns empty cells. With the header alone present the returned
  // index is 1; in a table with no rows the new row becomes row 0, the header, so columns are to
  // be inserted first.
  m_table->m_rows.emplace_back(m_table->m_columns);
  ScheduleSync();
  return static_cast<int>(m_table->m_rows.size()) - 1;
}

void QReport_On_Screen::InsertColumn(const CString& caption) {
  if (!m_table) return;
  auto& rows = m_table->m_rows;
  if (rows.empty()) rows.emplace_back();
  ++m_table->m_columns;
  // Data rows already present gain an empty cell too, which keeps the row lengths equal to
  // m_columns.
  for (Row& r : rows) r.resize(m_table->m_columns);
  Cell& header = rows[0].back();
  header.text = caption;
  header.format = kHeaderFormat;
  ScheduleSync();
}

void QReport_On_Screen::DeleteNonFixedRows() {
  if (!m_table) return;
  // Row 0 stays, so the columns and their captions survive a refill.
  if (m_table->m_rows.size() > 1) m_table->m_rows.resize(1);
  ScheduleSync();
}

void QReport_On_Screen::DeleteAllItems() {
  if (!m_table) return;
  m_table->m_rows.clear();
  m_table->m_columns = 0;
  // With the widths gone ApplyFit does nothing until AutoSizeColumns has measured the new columns.
  m_naturalWidths.clear();
  ScheduleSync();
}

void QReport_On_Screen::SetItemText(int row, int column, const CString& text) {
  if (Cell* c = m_table ? m_table->Find(row, column) : nullptr) {
    c->text = text;
    ScheduleSync();
  }
}

CString QReport_On_Screen::GetItemText(int row, int column) {
  const Cell* c = m_table ? m_table->Find(row, column) : nullptr;
  return c ? c->text : CString();
}

void QReport_On_Screen::SetItemBkColour(int row, int column, COLORREF color) {
  if (Cell* c = m_table ? m_table->Find(row, column) : nullptr) {
    c->background = color;
    ScheduleSync();
  }
}

void QReport_On_Screen::SetItemFormat(int row, int column, int format) {
  if (Cell* c = m_table ? m_table->Find(row, column) : nullptr) {
    c->format = format;
    ScheduleSync();
  }
}

int QReport_On_Screen::GetItemFormat(int row, int column) {
  const Cell* c = m_table ? m_table->Find(row, column) : nullptr;
  return c ? c->format : 0;
}

// No Sync is scheduled, since the data is not drawn.
bool QReport_On_Screen::SetItemData(int row, int column, const QRowData& data) {
  Cell* c = m_table ? m_table->Find(row, column) : nullptr;
  if (!c) return false;
  c->data = data;
  return true;
}

QRowData QReport_On_Screen::GetItemData(int row, int column) {
  const Cell* c = m_table ? m_table->Find(row, column) : nullptr;
  return c ? c->data : QRowData();
}

int QReport_On_Screen::GetRowCount() { return m_table ? static_cast<int>(m_table->m_rows.size()) : 0; }
int QReport_On_Screen::GetColumnCount() { return m_table ? m_table->m_columns : 0; }

// ------------------------------------------------------------------ modes

void QReport_On_Screen::SetListMode() {
  // Forgets the sort without reordering rows; the next header click therefore sorts ascending,
  // whichever column it hits.
  m_sortColumn = -1;
  // Every filling starts editable, as a new grid control is: each cell edit is still asked
  // for (read-only columns refuse it), and a report that takes no edits says so after.
  m_editable = true;
  if (!m_grid) return;
  m_grid->EnableEditing(true);
  m_grid->SetSelectionMode(wxGrid::wxGridSelectRows);
  m_grid->ClearSelection();
  m_grid->UnsetSortingColumn();
}

void QReport_On_Screen::SetEditable(int editable) {
  m_editable = editable != 0;
  if (m_grid) m_grid->EnableEditing(m_editable);
}

// ------------------------------------------------------------------ sorting

void QReport_On_Screen::SortItems(int column, int ascending) {
  if (!m_table || column < 0 || column >= m_table->m_columns) return;
  const GridCompare compare = m_compare ? m_compare : GridCompare(&QReport_On_Paper::MyTextCompare);
  auto& rows = m_table->m_rows;
  // Starting at begin() + 1 keeps the header out of the sort, and with fewer than two data rows
  // there is nothing to order. The sort is stable: rows sorted by one column and then by another
  // keep the first order among equal values.
  if (rows.size() > 2)
    std::stable_sort(rows.begin() + 1, rows.end(), [&](const Row& a, const Row& b) {
      // Descending swaps the operands instead of negating the result. Equal texts then give false
      // both ways, as a strict ordering requires, and keep their order.
      return ascending ? compare(a[column].text, b[column].text) < 0 : compare(b[column].text, a[column].text) < 0;
    });
  m_sortColumn = column;
  m_sortAscending = ascending != 0;
  // This only sets the mark in the column label; the rows were sorted above.
  if (m_grid) m_grid->SetSortingColumn(column, m_sortAscending);
  ScheduleSync();
}

// Sorts with the plain text comparison by putting it in place of the report's own for one call.
// The report's comparison is restored afterwards, so later header clicks use it again.
int QReport_On_Screen::SortTextItems(int column, int ascending) {
  GridCompare kept = std::move(m_compare);
  m_compare = GridCompare(&QReport_On_Paper::MyTextCompare);
  SortItems(column, ascending);
  m_compare = std::move(kept);
  return 1;
}

void QReport_On_Screen::ClickHeader(int column) {
  // Without SetHeaderSort a click changes nothing.
  if (!m_headerSort || !m_table || column < 0 || column >= m_table->m_columns) return;
  // The direction is read before the table changes it.
  const bool ascending = column == m_sortColumn ? !m_sortAscending : true;
  if (m_events) m_events->OnSortClicked(column, ascending);
  // The host may have changed the table or the comparison in its handler; SortItems checks the
  // column again and takes the comparison as it now stands.
  SortItems(column, ascending ? 1 : 0);
  Sync();
}

// ------------------------------------------------------------------ sizes

void QReport_On_Screen::AutoSizeColumns(unsigned) {
  // The control must know the columns before their sizes can be set.
  Sync();
  if (!m_grid || !m_table) return;
  const int columns = m_table->m_columns;
  m_naturalWidths.assign(columns, 0);
  wxClientDC dc(m_grid->GetGridWindow());
  TextWidths cells(dc, m_grid->GetDefaultCellFont());
  // Holds pointers to texts in the table, which stay valid because the rows are not changed during
  // the loop.
  std::vector<std::pair<int, const CString*>> widest;
  for (int c = 0; c < columns; ++c) {
    widest.clear();
    for (size_t r = 1; r < m_table->m_rows.size(); ++r) {
      const CString& text = m_table->m_rows[r][c].text;
      if (!text.IsEmpty()) widest.emplace_back(cells.Estimate(text), &text);
    }
    // Only the front of the list is put in order: of 3000 texts the four with the largest
    // estimates are measured whole, and a column with two texts measures both.
    const size_t measured = std::min(kMeasured, widest.size());
    std::partial_sort(widest.begin(), widest.begin() + measured, widest.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    int width = 0;
    for (size_t i = 0; i < measured; ++i) width = std::max(width, cells.Exact(*widest[i].second));
    m_naturalWidths[c] = width + kCellPadding;
  }
  // Made only now because it switches the dc to the label font. Row 0 can be read in the loop
  // below because InsertColumn creates it with the first column.
  TextWidths labels(dc, m_grid->GetLabelFont());
  for (int c = 0; c < columns; ++c)
    m_naturalWidths[c] = std::max(m_naturalWidths[c], labels.Exact(m_table->m_rows[0][c].text) + kHeaderPadding);
  // The columns return to their natural widths, so a later resize leaves them alone until
  // ExpandColumnsToFit is called again.
  m_fit = false;
  m_grid->BeginBatch();
  for (int c = 0; c < columns; ++c) m_grid->SetColSize(c, m_naturalWidths[c]);
  m_grid->EndBatch();
}

void QReport_On_Screen::AutoSizeRows() {
  Sync();
  if (!m_grid || !m_table) return;
  wxClientDC dc(m_grid->GetGridWindow());
  TextWidths cells(dc, m_grid->GetDefaultCellFont());
  const int line = cells.LineHeight();
  m_grid->BeginBatch();
  m_grid->SetDefaultRowSize(line + 6, true);
  const auto& rows = m_table->m_rows;
  for (size_t r = 1; r < rows.size(); ++r) {
    int lines = 1;
    for (const Cell& c : rows[r]) lines = std::max(lines, LineCount(c.text));
    if (lines > 1) m_grid->SetRowSize(static_cast<int>(r) - 1, lines * line + 6);
  }
  int headerLines = 1;
  if (!rows.empty())
    for (const Cell& c : rows[0]) headerLines = std::max(headerLines, LineCount(c.text));
  TextWidths labels(dc, m_grid->GetLabelFont());
  m_grid->SetColLabelSize(headerLines * labels.LineHeight() + 8);
  m_grid->EndBatch();
}

// Adds up the widths as shown now, including any widening by ApplyFit; a hidden column adds 0.
long QReport_On_Screen::GetVirtualWidth() {
  Sync();
  if (!m_grid) return 0;
  long width = 0;
  for (int c = 0; c < m_grid->GetNumberCols(); ++c) width += m_grid->GetColSize(c);
  return width;
}

// Call this after AutoSizeColumns, which clears m_fit and supplies the widths used here. The flag
// makes OnSize fit the columns again; the argument is not used.
void QReport_On_Screen::ExpandColumnsToFit(bool) {
  Sync();
  m_fit = true;
  ApplyFit();
}

void QReport_On_Screen::ApplyFit() {
  if (!m_grid || !m_table) return;
  const int columns = m_grid->GetNumberCols();
  // If columns were added since the last measuring, the widths no longer match them and the
  // control is left as it is.
  if (columns == 0 || static_cast<int>(m_naturalWidths.size()) != columns) return;
  const int total = std::accumulate(m_naturalWidths.begin(), m_naturalWidths.end(), 0);
  const int available = m_grid->GetGridWindow()->GetClientSize().x - 2;
  // Columns wider than the window keep their natural widths, and the extra is 0.
  const int extra = std::max(0, available - total);
  m_grid->BeginBatch();
  for (int c = 0; c < columns; ++c) {
    // The last column takes the rest of the division: 100 extra pixels over three columns give 33,
    // 33 and 34. Starting from natural widths keeps repeated fits from adding up.
    int share = extra / columns;
    if (c == columns - 1) share = extra - share * (columns - 1);
    m_grid->SetColSize(c, m_naturalWidths[c] + share);
  }
  m_grid->EndBatch();
}

void QReport_On_Screen::Redraw() {
  Sync();
  AutoSizeColumns(0);
  AutoSizeRows();
  if (m_grid) m_grid->ForceRefresh();
}

// ------------------------------------------------------------------ the control

void QReport_On_Screen::ScheduleSync() {
  // While one call is pending, further changes post nothing: filling a thousand cells in one go
  // costs a single Sync.
  if (m_syncPending || !m_grid) return;
  m_syncPending = true;
  // The grid can still run its pending calls after this object is gone, so the lambda tests the
  // token before it touches this.
  std::weak_ptr<bool> alive = m_alive;
  m_grid->CallAfter([this, alive] {
    if (alive.expired()) return;
    Sync();
  });
}

void QReport_On_Screen::Sync() {
  // Cleared first, so that later changes can post again. If Sync was called directly, a call
  // already posted still arrives; with equal counts it just repaints.
  m_syncPending = false;
  if (!m_grid || !m_table) return;
  wxGrid* grid = m_grid.get();
  // Adding or removing rows can move the grid's cursor; the flag keeps OnSelectCell from reporting
  // that as the user's move.
  m_syncing = true;
  const int rows = m_table->GetNumberRows(), columns = m_table->GetNumberCols();
  // The control keeps counts of its own, which change through the messages below, so they show
  // what it was last told.
  const int shownRows = grid->GetNumberRows(), shownColumns = grid->GetNumberCols();
  grid->BeginBatch();
  if (shownColumns > columns) {
    wxGridTableMessage msg(m_table, wxGRIDTABLE_NOTIFY_COLS_DELETED, columns, shownColumns - columns);
    grid->ProcessTableMessage(msg);
  } else if (shownColumns < columns) {
    wxGridTableMessage msg(m_table, wxGRIDTABLE_NOTIFY_COLS_APPENDED, columns - shownColumns);
    grid->ProcessTableMessage(msg);
  }
  // The message only corrects the count at the end, whichever rows really went: from 10 shown to 7
  // it says 3 deleted at position 7. The repaint at the end then fetches the right contents.
  if (shownRows > rows) {
    wxGridTableMessage msg(m_table, wxGRIDTABLE_NOTIFY_ROWS_DELETED, rows, shownRows - rows);
    grid->ProcessTableMessage(msg);
  } else if (shownRows < rows) {
    wxGridTableMessage msg(m_table, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, rows - shownRows);
    grid->ProcessTableMessage(msg);
  }
  grid->EndBatch();
  m_syncing = false;
  // Needed even when the counts agree, because texts, colours or the row order may have changed.
  grid->ForceRefresh();
}

// ------------------------------------------------------------------ the user's work

void QReport_On_Screen::OnColSort(wxGridEvent& event) {
  // The table sorts itself and marks the column; the control must not turn the mark.
  event.Veto();
  ClickHeader(event.GetCol());
}

void QReport_On_Screen::OnEditorShown(wxGridEvent& event) {
  // A veto keeps the editor from opening. With no host the edit is allowed.
  if (m_events && !m_events->OnBeginEdit(event.GetRow() + 1, event.GetCol())) {
    event.Veto();
    return;
  }
  event.Skip();
}

void QReport_On_Screen::OnCellChanged(wxGridEvent& event) {
  if (m_events) m_events->OnEndEdit(event.GetRow() + 1, event.GetCol());
}

void QReport_On_Screen::OnRightClick(wxGridEvent& event) {
  // A column below 0 means the click was not over a column. On a column label the row is -1 and is
  // reported as 0; the control's row 4 is reported as 5.
  if (!m_events || event.GetCol() < 0) return;
  m_events->OnRightClick(event.GetRow() < 0 ? 0 : event.GetRow() + 1, event.GetCol());
}

void QReport_On_Screen::OnSelectCell(wxGridEvent& event) {
  event.Skip();
  // Only the user's moves: the control also moves its cursor when rows come and go.
  if (m_events && !m_syncing && event.GetRow() >= 0 && event.GetCol() >= 0)
    m_events->OnSelectionChanged(event.GetRow() + 1, event.GetCol());
}

void QReport_On_Screen::OnColSize(wxGridSizeEvent& event) {
  // The user's widths stay until the next refresh.
  m_fit = false;
  event.Skip();
}

void QReport_On_Screen::OnSize(wxSizeEvent& event) {
  event.Skip();
  if (!m_fit || !m_grid) return;
  std::weak_ptr<bool> alive = m_alive;
  // This handler runs before the grid's own size handling, so the fit waits until the new client
  // size has settled. m_fit is tested again because a column may have been dragged or measured in
  // the meantime.
  m_grid->CallAfter([this, alive] {
    if (!alive.expired() && m_fit) ApplyFit();
  });
}

// ------------------------------------------------------------------ copy

CString QReport_On_Screen::GetCopyText() {
  // Row and column sizes are asked of the control below, so it must first know the table's present
  // rows.
  Sync();
  CString text;
  if (!m_table || !m_grid) return text;
  const auto& rows = m_table->m_rows;
  for (size_t r = 0; r < rows.size(); ++r) {
    if (r > 0 && m_grid->GetRowSize(static_cast<int>(r) - 1) <= 0) continue;
    CString line;
    bool first = true;
    for (int c = 0; c < m_table->m_columns; ++c) {
      // The flag first, not c > 0, decides on the tab: with column 0 hidden, the line must still
      // start without one.
      if (m_grid->GetColSize(c) <= 0) continue;
      if (!first) line += L'\t';
      line += rows[r][c].text;
      first = false;
    }
    // The header line is put in at r = 0 without a size test, so each later line follows another
    // one, and the text ends without a line break.
    if (r > 0) text += L"\r\n";
    text += line;
  }
  return text;
}

bool QReport_On_Screen::CopyToClipboard() {
  // Plain text: the desktop's clipboard carries it as UTF-8.
  const CString text = GetCopyText();
  if (!wxTheClipboard->Open()) return false;
  // The clipboard takes ownership of the data object, so it is not deleted here.
  const bool put = wxTheClipboard->SetData(new wxTextDataObject(wxString(text.GetString())));
  wxTheClipboard->Close();
  return put;
}

#pragma once
// A report table on screen: the report fills it through IGrid, and a grid control shows
// it. Row 0 of the table is the header row, shown as the control's column labels; the
// data rows follow. The table keeps every cell (text, alignment, background, the value
// its row stands for) in memory; the control asks for what it shows, so filling and
// sorting thousands of rows touches no window until the control is brought up to date.
//
// Sorting sorts the rows of the table with the comparison the report handed in, and the
// values attached to a row move with it. A click on a column header (when the report
// asked for header sorting) sorts: the same column again turns the direction round,
// another column sorts ascending. The host hears of it first, with the direction of the
// coming sort, so the report can keep it and set its comparison for that column.
//
// The host (report view, ad-hoc report dialog) hears of the user's work through
// IReportGridEvents; rows there count as in IGrid (0 the header row).
#include <memory>
#include <vector>

#include <wx/weakref.h>

#include "CString.h"
#include "reports/IGrid.h"

class wxGrid;
class wxGridEvent;
class wxGridSizeEvent;
class wxSizeEvent;
class wxWindow;
class QReportGridTable;

class IReportGridEvents {
 public:
  virtual ~IReportGridEvents() = default;
  // The user is about to edit a data cell; false refuses the edit.
  virtual bool OnBeginEdit(int row, int column) = 0;
  // The user changed a data cell's text (the table holds it already).
  virtual void OnEndEdit(int row, int column) = 0;
  // A header click, before the table sorts: the column and the direction it sorts in.
  virtual void OnSortClicked(int column, bool ascending) = 0;
  // A right click on a cell (row 0: on a column header).
  virtual void OnRightClick(int row, int column) = 0;
  // The current cell moved to (row, column) by the user.
  virtual void OnSelectionChanged(int /*row*/, int /*column*/) {}
};

class QReport_On_Screen : public IGrid {
 public:
  // The control's id in its host.
  static constexpr int kControlId = 1097;
  // The left, centred and right bits of a cell's text format.
  static constexpr int kFormatCentre = 1, kFormatRight = 2;
  // A cell that wraps its lines: they start at its top, as on paper, so that the lines of
  // the cells of one row stand level with each other.
  static constexpr int kFormatWordBreak = 0x10;
  // The header cells' format: centred both ways on one line.
  static constexpr int kHeaderFormat = 37;

  QReport_On_Screen();
  ~QReport_On_Screen() override;
  QReport_On_Screen(const QReport_On_Screen&) = delete;
  QReport_On_Screen& operator=(const QReport_On_Screen&) = delete;

  // Makes the grid control in the parent and tells events (may be null) what the user does.
  wxGrid* Create(wxWindow* parent, IReportGridEvents* events);
  wxGrid* GetGridCtrl() const;

  // ---- IGrid
  int GetSortAscending() override { return m_sortAscending ? 1 : 0; }
  int SortTextItems(int column, int ascending) override;
  void AutoSizeColumns(unsigned flags) override;
  void AutoSizeRows() override;
  void DeleteNonFixedRows() override;
  int GetItemFormat(int row, int column) override;
  void SetListMode() override;
  int InsertRow() override;
  void SetEditable(int editable) override;
  long GetVirtualWidth() override;
  void SetHeaderSort() override { m_headerSort = true; }
  void SetCompareFunction(GridCompare compare) override { m_compare = std::move(compare); }
  void SortItems(int column, int ascending) override;
  void SetItemText(int row, int column, const CString& text) override;
  void SetItemBkColour(int row, int column, COLORREF color) override;
  void SetItemFormat(int row, int column, int format) override;
  void DeleteAllItems() override;
  void ExpandColumnsToFit(bool expand) override;
  void SetFixedRowCount(int) override { Sync(); }
  void InsertColumn(const CString& caption) override;
  int GetFixedRowCount() override { return 1; }
  CString GetItemText(int row, int column) override;
  bool SetItemData(int row, int column, const QRowData& data) override;
  QRowData GetItemData(int row, int column) override;
  int GetRowCount() override;
  int GetColumnCount() override;

  // ---- what the hosts do with it
  // The sort column (-1 none) and whether header clicks sort.
  int GetSortColumn() const { return m_sortColumn; }
  bool IsHeaderSort() const { return m_headerSort; }
  bool IsEditable() const { return m_editable; }
  // The text a copy puts on the clipboard: every row (the header row first) and every
  // column, rows and columns the user made zero-sized left out; the cells of a row
  // joined by tabs, the rows separated by CR LF.
  CString GetCopyText();
  // Puts that text on the clipboard; false when the clipboard refused it.
  bool CopyToClipboard();
  // The column widths and row heights anew from the contents, and the control repainted.
  void Redraw();
  // Brings the control up to date with the table (rows and columns added or removed,
  // cells changed) and repaints it.
  void Sync();
  // What a header click does: the host is told, then the table sorts.
  void ClickHeader(int column);

 private:
  void OnColSort(wxGridEvent& event);
  void OnEditorShown(wxGridEvent& event);
  void OnCellChanged(wxGridEvent& event);
  void OnRightClick(wxGridEvent& event);
  void OnSelectCell(wxGridEvent& event);
  void OnColSize(wxGridSizeEvent& event);
  void OnSize(wxSizeEvent& event);
  // Widens the columns to the control's width, from their natural widths.
  void ApplyFit();
  // The control's repaint, once, after the current work.
  void ScheduleSync();

  QReportGridTable* m_table = nullptr;  // the control owns it
  wxWeakRef<wxGrid> m_grid;
  IReportGridEvents* m_events = nullptr;
  GridCompare m_compare;
  int m_sortColumn = -1;
  bool m_sortAscending = true;
  bool m_headerSort = false;
  bool m_editable = false;
  bool m_fit = false;
  bool m_syncPending = false;
  bool m_syncing = false;
  std::vector<int> m_naturalWidths;
  std::shared_ptr<bool> m_alive;
};

#pragma once
// The table that a report fills: an on-screen grid of the program or a table laid out on
// paper (QReport_On_Paper). Rows and columns count from 0; row 0 is the header row.
// The report code talks to either through this interface only.
#include <functional>

#include "CString.h"
#include "WinTypes.h"
#include "reports/QRowData.h"

class QReport_On_Paper;

// The comparison of two cell texts with which a table sorts its rows: below 0 when the
// first comes first, 0 when they are equal. A report binds its own rules into it, so a
// table always sorts with the rules of the report that filled it.
using GridCompare = std::function<int(const CString&, const CString&)>;

class IGrid {
 public:
  IGrid() = default;
  IGrid(const IGrid&) = default;
  explicit IGrid(QReport_On_Paper*) {}
  IGrid& operator=(const IGrid&) = default;
  virtual ~IGrid() = default;

  virtual int GetSortAscending() = 0;
  // Sorts the data rows by the plain text of a column.
  virtual int SortTextItems(int column, int ascending) = 0;
  virtual void AutoSizeColumns(unsigned flags) = 0;
  virtual void AutoSizeRows() = 0;
  virtual void DeleteNonFixedRows() = 0;
  // A cell's format bit: the cell holds a number shown with the user's decimal separator
  // (a comma where the user's numbers have one); a file written of the table takes it
  // with a point, as files hold numbers.
  static constexpr int kFormatShownNumber = 0x10000;

  // Bit 0 centred, bit 1 right-aligned, neither left.
  virtual int GetItemFormat(int row, int column) = 0;
  virtual void SetListMode() = 0;
  // Appends an empty row; its index.
  virtual int InsertRow() = 0;
  virtual void SetEditable(int editable) = 0;
  // The total width of all columns.
  virtual long GetVirtualWidth() = 0;
  // Sort when a header is clicked.
  virtual void SetHeaderSort() = 0;
  virtual void SetCompareFunction(GridCompare compare) = 0;
  // Sorts the data rows by a column with the comparison set.
  virtual void SortItems(int column, int ascending) = 0;
  virtual void SetItemText(int row, int column, const CString& text) = 0;
  virtual void SetItemBkColour(int row, int column, COLORREF color) = 0;
  virtual void SetItemFormat(int row, int column, int format) = 0;
  // Removes all rows, columns and cells.
  virtual void DeleteAllItems() = 0;
  virtual void ExpandColumnsToFit(bool expand) = 0;
  virtual void SetFixedRowCount(int count) = 0;
  // Appends a column with its caption in the header row.
  virtual void InsertColumn(const CString& caption) = 0;
  virtual int GetFixedRowCount() = 0;
  virtual CString GetItemText(int row, int column) = 0;
  // What a row stands for, attached to a cell (reports attach it to the row's first
  // cell); it moves with the row when the table sorts. Empty where none was attached.
  virtual bool SetItemData(int row, int column, const QRowData& data) = 0;
  virtual QRowData GetItemData(int row, int column) = 0;
  // Rows including the header row.
  virtual int GetRowCount() = 0;
  // Columns, hidden ones included.
  virtual int GetColumnCount() = 0;
};

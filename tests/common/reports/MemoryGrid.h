/*
 * Backs the grid interface with a vector of rows whose element 0 is the header, so that report
 * code can fill it and a test can read the result. InsertColumn builds the header and widens the
 * rows, and InsertRow appends a row of the current width. Columns therefore come first: a row
 * inserted into an empty grid would itself become row 0. Sorting and DeleteNonFixedRows leave row
 * 0 in place, while DeleteAllItems drops it and the column count.
 */
#pragma once
// A small table in memory standing in for the program's on-screen grid: it keeps texts,
// formats, colours and attached values per cell, sorts with the comparison handed to it,
// and gives its contents back as rows of texts.
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "reports/IGrid.h"

namespace testutil {

class MemoryGrid : public IGrid {
 public:
  struct Cell {
    CString text;
    int format = 0;
    COLORREF background = 0xFFFFFF;
    QRowData data;
  };

  int GetSortAscending() override { return ascending; }
  int SortTextItems(int column, int asc) override {
    SortItems(column, asc);
    return 1;
  }
  void AutoSizeColumns(unsigned) override {}
  void AutoSizeRows() override {}
  // Keeps the header if there is one; the min stops resize from creating a row in an empty grid.
  void DeleteNonFixedRows() override { rows.resize(std::min<size_t>(rows.size(), 1)); }
  int GetItemFormat(int row, int column) override { return At(row, column).format; }
  void SetListMode() override {}
  int InsertRow() override {
    rows.emplace_back(columns);
    return static_cast<int>(rows.size()) - 1;
  }
  void SetEditable(int e) override { editable = e; }
  long GetVirtualWidth() override { return virtualWidth; }
  void SetHeaderSort() override { headerSort = true; }
  void SetCompareFunction(GridCompare c) override { compare = std::move(c); }
  void SortItems(int column, int asc) override {
    ++sorts;
    ascending = asc;
    // Count and direction are recorded even when there is nothing to sort; returning here also
    // keeps begin() + 1 valid for a grid without rows.
    if (rows.size() < 2) return;
    auto cmp = compare ? compare : GridCompare([](const CString& a, const CString& b) { return a.Compare(b); });
    std::stable_sort(rows.begin() + 1, rows.end(), [&](const std::vector<Cell>& a, const std::vector<Cell>& b) {
      // Descending swaps the operands instead of negating the result, so equal rows still compare
      // as not less and keep their order in both directions.
      return asc ? cmp(a[column].text, b[column].text) < 0 : cmp(b[column].text, a[column].text) < 0;
    });
  }
  void SetItemText(int row, int column, const CString& text) override { At(row, column).text = text; }
  void SetItemBkColour(int row, int column, COLORREF c) override { At(row, column).background = c; }
  void SetItemFormat(int row, int column, int format) override { At(row, column).format = format; }
  void DeleteAllItems() override {
    rows.clear();
    columns = 0;
  }
  void ExpandColumnsToFit(bool) override { ++expands; }
  void SetFixedRowCount(int) override {}
  void InsertColumn(const CString& caption) override {
    if (rows.empty()) rows.emplace_back();
    ++columns;
    // Rows are kept at exactly this width, which At relies on when it checks a column against the
    // count.
    for (auto& r : rows) r.resize(columns);
    rows[0][columns - 1].text = caption;
  }
  int GetFixedRowCount() override { return 1; }
  CString GetItemText(int row, int column) override { return At(row, column).text; }
  bool SetItemData(int row, int column, const QRowData& d) override {
    At(row, column).data = d;
    return true;
  }
  QRowData GetItemData(int row, int column) override { return At(row, column).data; }
  int GetRowCount() override { return static_cast<int>(rows.size()); }
  int GetColumnCount() override { return columns; }

  Cell& At(int row, int column) {
    // A bad index yields this shared cell, reset on each miss, so a write to it is lost and a
    // later read finds defaults.
    static Cell none;
    if (row < 0 || column < 0 || row >= static_cast<int>(rows.size()) || column >= columns) return none = Cell();
    return rows[row][column];
  }
  // All rows, the header first, as texts.
  std::vector<std::vector<CString>> Texts() const {
    std::vector<std::vector<CString>> out;
    for (const auto& r : rows) {
      std::vector<CString> line;
      for (const auto& c : r) line.push_back(c.text);
      out.push_back(line);
    }
    return out;
  }

  std::vector<std::vector<Cell>> rows;
  int columns = 0;
  int ascending = 1;
  // Stays -1 until SetEditable is called, which tells an untouched grid from one set to 0.
  int editable = -1;
  int sorts = 0;
  int expands = 0;
  long virtualWidth = 0;
  bool headerSort = false;
  GridCompare compare;
};

}  // namespace testutil

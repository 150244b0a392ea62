#pragma once
// The cells of a table laid out on paper: the column captions (their number is the column
// count), the number of data rows, and per cell a text and a text format. A cell read or
// written outside what was filled is created, empty with format 0.
#include <vector>

#include "CString.h"

class QReportCells {
 public:
  void SetText(int row, int column, const CString& text);
  CString GetText(int row, int column);
  void SetFormat(int row, int column, int format);
  int GetFormat(int row, int column);
  // Appends a column; its caption is also the text of the header cell (0, column).
  void InsertColumn(const CString& caption);
  // No rows, no columns, no cells.
  void DeleteAll();
  // One data row more; returns the new count, which is the index of the new row.
  int AddRow();
  int GetRowCount() const { return m_rows; }
  int GetColumnCount() const { return static_cast<int>(m_captions.size()); }
  const std::vector<CString>& GetCaptions() const { return m_captions; }
  // Exchanges the texts (not the formats) of every column of two rows.
  void SwapTexts(int rowA, int rowB);

 private:
  struct Cell {
    CString text;
    int format = 0;
  };
  Cell& At(int row, int column);

  int m_rows = 0;
  std::vector<CString> m_captions;
  std::vector<std::vector<Cell>> m_cells;  // [row][column], grown on demand
};

#pragma once
// A report table as a CSV file: UTF-8 with a byte-order mark, lines ended by CR LF, the
// header row first, cells separated by a tab, no quoting. A tab or line break inside a
// cell is written as a blank, so every row stays one line of the same columns; where the
// table shows one value per line (the list of cables with a row per core), each line of
// its cells makes a row of the file instead, as the screen shows them. A cell that
// a spreadsheet would take for a formula (beginning with "=", "+", "-" or "@") is written
// with a leading apostrophe, so opening the file runs nothing.
#include "CString.h"

class IGrid;

class QReportCsv {
 public:
  QReportCsv() = delete;

  // The cell as written: blanks for tabs and line breaks, and a leading apostrophe when
  // it could start a formula.
  static CString Safe_Csv_Cell(const CString& text);
  // All rows of the table's first columns, the header row first, as the file's text
  // (without the mark). With linesAsRows, a row whose cells hold several lines is written
  // as one row of the file for each line: the n-th line of every cell in the n-th, a cell
  // with fewer lines left empty below them.
  static CString Grid_To_Csv(IGrid* table, int columns, bool linesAsRows = false);
  // Writes the table to the file whole, or leaves an existing file as it was; false and a
  // reason when it could not be written.
  static bool Save(IGrid* table, int columns, const CString& path, CString* error = nullptr,
                   bool linesAsRows = false);
};

#pragma once
// A report table as a CSV file: UTF-8 with a byte-order mark, lines ended by CR LF, the
// header row first, cells separated by a tab, no quoting. A cell that a spreadsheet would
// take for a formula (beginning with "=", "+", "-" or "@", or with a tab or carriage
// return) is written with a leading apostrophe, so opening the file runs nothing.
#include "CString.h"

class IGrid;

class QReportCsv {
 public:
  QReportCsv() = delete;

  // The cell as written: with a leading apostrophe when it could start a formula.
  static CString Safe_Csv_Cell(const CString& text);
  // All rows of the table's first columns, the header row first, as the file's text
  // (without the mark).
  static CString Grid_To_Csv(IGrid* table, int columns);
  // Writes the table to the file whole, or leaves an existing file as it was; false and a
  // reason when it could not be written.
  static bool Save(IGrid* table, int columns, const CString& path, CString* error = nullptr);
};

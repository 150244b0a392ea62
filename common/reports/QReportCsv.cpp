/*
 * Turns a report table into tab-separated text and writes it to a file. Save puts the byte-order
 * mark before the text that Grid_To_Csv builds row by row, and Safe_Csv_Cell treats each cell just
 * before it is appended.
 */
#include "reports/QReportCsv.h"

#include <algorithm>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "FileSys.h"
#include "reports/IGrid.h"

namespace {
constexpr wchar_t kSeparator = L'\t';
constexpr const wchar_t* kLineEnd = L"\r\n";
constexpr const char* kUtf8Mark = "\xEF\xBB\xBF";
}  // namespace

CString QReportCsv::Safe_Csv_Cell(const CString& cell) {
  if (cell.IsEmpty()) return cell;
  // A separator or line end inside a cell would split its row or its column.
  CString text = cell;
  // The pair goes first, so that CR LF becomes one blank and not two.
  text.Replace(L"\r\n", L" ");
  text.Replace(L'\r', L' ');
  text.Replace(L'\n', L' ');
  text.Replace(L'\t', L' ');
  // The text cannot be empty here, as the replacements put a blank for what they remove. "-5"
  // becomes "'-5".
  switch (text[0]) {
    case L'=':
    case L'+':
    case L'-':
    case L'@':
      return L"'" + text;
    default:
      return text;
  }
}

namespace {

// The lines of a cell: parted by CR LF, CR or LF.
std::vector<CString> CellLines(const CString& cell) {
  // Starts with one line, so an empty cell still yields one empty line; "a\r\n" yields "a" and an
  // empty line.
  std::vector<CString> lines(1);
  for (int i = 0; i < cell.GetLength(); ++i) {
    const wchar_t ch = cell[i];
    if (ch == L'\r' || ch == L'\n') {
      if (ch == L'\r' && i + 1 < cell.GetLength() && cell[i + 1] == L'\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += ch;
    }
  }
  return lines;
}

}  // namespace

CString QReportCsv::Grid_To_Csv(IGrid* table, int columns, bool linesAsRows) {
  CString out;
  if (!table) return out;
  // Reused for all rows, each column being overwritten; a negative column count gives an empty
  // list.
  std::vector<std::vector<CString>> cells(static_cast<size_t>(std::max(columns, 0)));
  for (int r = 0; r < table->GetRowCount(); ++r) {
    size_t lines = 1;
    for (int c = 0; c < columns; ++c) {
      CString text = table->GetItemText(r, c);
      // "12,5" is written as "12.5"; commas in other cells stay.
      if (table->GetItemFormat(r, c) & IGrid::kFormatShownNumber) text.Replace(L',', L'.');
      cells[static_cast<size_t>(c)] = linesAsRows ? CellLines(text) : std::vector<CString>{text};
      lines = std::max(lines, cells[static_cast<size_t>(c)].size());
    }
    for (size_t line = 0; line < lines; ++line) {
      for (int c = 0; c < columns; ++c) {
        // The separator is written even where the cell has run out of lines, which keeps the
        // columns aligned: "A" beside "x\ny" gives "A", tab, "x" and then tab, "y".
        if (c > 0) out += kSeparator;
        const std::vector<CString>& cell = cells[static_cast<size_t>(c)];
        if (line < cell.size()) out += Safe_Csv_Cell(cell[line]);
      }
      out += kLineEnd;
    }
  }
  return out;
}

bool QReportCsv::Save(IGrid* table, int columns, const CString& path, CString* error, bool linesAsRows) {
  const std::string bytes = std::string(kUtf8Mark) + ToUtf8(Grid_To_Csv(table, columns, linesAsRows));
  std::string why;
  if (WriteFileAtomically(FileSys::ToFsPath(path), bytes, &why)) return true;
  if (error) *error = FromUtf8(why);
  return false;
}

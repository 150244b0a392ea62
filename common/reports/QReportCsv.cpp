#include "reports/QReportCsv.h"

#include <string>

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
  text.Replace(L"\r\n", L" ");
  text.Replace(L'\r', L' ');
  text.Replace(L'\n', L' ');
  text.Replace(L'\t', L' ');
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

CString QReportCsv::Grid_To_Csv(IGrid* table, int columns) {
  CString out;
  if (!table) return out;
  for (int r = 0; r < table->GetRowCount(); ++r) {
    for (int c = 0; c < columns; ++c) {
      if (c > 0) out += kSeparator;
      out += Safe_Csv_Cell(table->GetItemText(r, c));
    }
    out += kLineEnd;
  }
  return out;
}

bool QReportCsv::Save(IGrid* table, int columns, const CString& path, CString* error) {
  const std::string bytes = std::string(kUtf8Mark) + ToUtf8(Grid_To_Csv(table, columns));
  std::string why;
  if (WriteFileAtomically(FileSys::ToFsPath(path), bytes, &why)) return true;
  if (error) *error = FromUtf8(why);
  return false;
}

/*
 * Keeps a table in rows of cells that grow on access. Every read and write of a cell goes through
 * At, so even a read can enlarge the storage, but the row and column counts change only through
 * AddRow, InsertColumn and DeleteAll.
 */
#include "reports/QReportCells.h"

#include <utility>

QReportCells::Cell& QReportCells::At(int row, int column) {
  static Cell scratch;
  // A negative index gets a shared dummy cell, emptied at each such call so that nothing written
  // there is read later.
  if (row < 0 || column < 0) {
    scratch = Cell();
    return scratch;
  }
  if (static_cast<size_t>(row) >= m_cells.size()) m_cells.resize(row + 1);
  auto& line = m_cells[row];
  if (static_cast<size_t>(column) >= line.size()) line.resize(column + 1);
  return line[column];
}

void QReportCells::SetText(int row, int column, const CString& text) { At(row, column).text = text; }

CString QReportCells::GetText(int row, int column) { return At(row, column).text; }

void QReportCells::SetFormat(int row, int column, int format) { At(row, column).format = format; }

int QReportCells::GetFormat(int row, int column) { return At(row, column).format; }

void QReportCells::InsertColumn(const CString& caption) {
  m_captions.push_back(caption);
  SetText(0, static_cast<int>(m_captions.size()) - 1, caption);
}

void QReportCells::DeleteAll() {
  m_rows = 0;
  m_captions.clear();
  m_cells.clear();
}

// Row 0 is the header and is not counted, so the first call returns 1.
int QReportCells::AddRow() { return ++m_rows; }

void QReportCells::SwapTexts(int rowA, int rowB) {
  const int columns = GetColumnCount();
  for (int c = 0; c < columns; ++c) std::swap(At(rowA, c).text, At(rowB, c).text);
}

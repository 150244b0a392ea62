/*
 * Lays out a text table on printed sheets: it measures the cells, sets column widths, splits the
 * rows into sheets and draws one sheet per call. Row 0 of m_cells holds the column headers, and
 * data rows run from 1 to GetRowCount(). OnBeginPrinting must come first, because it fills
 * m_columns and m_firstRows, from which OnPrint draws the sheet named by m_nCurPage. Both need the
 * same rectangle and font, since the breaks hold only for them. Sorting moves the cell texts
 * themselves, so it has to precede the measuring.
 */
#include "reports/QReport_On_Paper.h"

#include <algorithm>
#include <numeric>

#include "DC.h"
#include "GdiObjects.h"
#include "PrintInfo.h"
#include "foundation/QLogger.h"
#include "foundation/QPrintReportsSettings.h"
#include "foundation/QUtilsMath.h"
#include "foundation/QUtilsText.h"

namespace {

constexpr const wchar_t* kLogSource = L"..\\common\\QReport_On_Paper";
void Log(int line) { QLogger::Log(10, L"", kLogSource, line, QLogger::GetProductVersion()); }

// The space between the header line and the column headers.
constexpr int kHeaderBand = 80;
// Bottom of the box a wrapped cell text is drawn in: below any sheet.
constexpr int kOpenBottom = 1000000;
constexpr COLORREF kWhite = 0xFFFFFF;

}  // namespace

QReport_On_Paper::QReport_On_Paper() = default;

QReport_On_Paper::~QReport_On_Paper() = default;

// ------------------------------------------------------------------ sorting

int QReport_On_Paper::MyTextCompare(const CString& a, const CString& b) {
  return QUtilsText::CompareStringUnicode(a, b);
}

void QReport_On_Paper::SortItems(int column, int ascending) {
  SortItems(m_compare ? m_compare : GridCompare(&QReport_On_Paper::MyTextCompare), column, ascending);
}

// Sorts a list of row numbers first and moves the texts afterwards. The result is 1 in every case,
// even when a column out of range or fewer than two rows leave the table as it is.
int QReport_On_Paper::SortItems(const GridCompare& compare, int column, int ascending) {
  const int columns = GetColumnCount();
  const int rows = m_cells.GetRowCount();
  if (column < 0 || column >= columns || rows < 2) return 1;
  const GridCompare& cmp = compare ? compare : GridCompare(&QReport_On_Paper::MyTextCompare);
  // Rows that compare equal keep their order; formats stay with their places.
  std::vector<int> order(rows);
  // Row numbers start at 1 because the header in row 0 must not move. keys has one spare slot so
  // that the same numbers index it.
  std::iota(order.begin(), order.end(), 1);
  std::vector<CString> keys(rows + 1);
  for (int r = 1; r <= rows; ++r) keys[r] = m_cells.GetText(r, column);
  // Descending order swaps the arguments, so equal rows still compare as not less and stay in
  // sequence. Keys b, a, c give the rows 2, 1, 3 ascending and 3, 1, 2 descending.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return ascending ? cmp(keys[a], keys[b]) < 0 : cmp(keys[b], keys[a]) < 0;
  });
  // The sorted texts are all read out before the first is written back; writing in place would
  // overwrite rows still to be read.
  std::vector<std::vector<CString>> texts(rows);
  for (int i = 0; i < rows; ++i) {
    texts[i].reserve(columns);
    for (int c = 0; c < columns; ++c) texts[i].push_back(m_cells.GetText(order[i], c));
  }
  for (int i = 0; i < rows; ++i)
    for (int c = 0; c < columns; ++c) m_cells.SetText(i + 1, c, texts[i][c]);
  return 1;
}

// ------------------------------------------------------------------ settings

void QReport_On_Paper::SetPrintReportsSettings(const QPrintReportsSettings* settings) {
  // Only three colours are copied and the pointer is not kept. Null leaves the present colours.
  if (!settings) return;
  m_colorEven = settings->m_colorBgEven;
  m_colorHeader = settings->m_colorBgHeader;
  m_colorGrid = settings->m_colorGrid;
}

// Empty until OnBeginPrinting has laid out the columns.
std::vector<int> QReport_On_Paper::GetColumnWidths() const {
  std::vector<int> widths;
  for (const auto& c : m_columns) widths.push_back(c.width);
  return widths;
}

// White as the grid colour switches the lines off.
bool QReport_On_Paper::HasGrid() const { return m_colorGrid != kWhite; }

// The centre bit is tested first, so a format of 3 is centred.
UINT QReport_On_Paper::Get_Alignment(int format) {
  if (format & 1) return DT_CENTER;
  if (format & 2) return DT_RIGHT;
  return DT_LEFT;
}

// Row numbers run through the whole report, so the stripes carry on from one sheet to the next.
COLORREF QReport_On_Paper::Get_Color_Fill(int row) const { return row % 2 == 0 ? m_colorEven : kWhite; }

// ------------------------------------------------------------------ measuring

int QReport_On_Paper::Get_Text_Width(CDC* dc, const CString& text) {
  if (text.IsEmpty()) return 0;
  CRect r(0, 0, 0, 0);
  dc->DrawText(text, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  return r.Width();
}

// A column narrower than its two margins would pass zero or less, so the text is wrapped at a
// width of at least 1.
int QReport_On_Paper::Get_Text_Height(CDC* dc, const CString& text, int width) {
  CRect r(0, 0, std::max(width, 1), 0);
  return dc->DrawText(text, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
}

int QReport_On_Paper::Get_Length_Of_Longest_Word(CDC* dc, const CString& text) {
  int longest = 0;
  int start = 0;
  const int n = text.GetLength();
  // Runs one step past the end so that the last word is closed too. In "ab  cde" the second space
  // finds i equal to start and is skipped, leaving "ab" and "cde".
  for (int i = 0; i <= n; ++i) {
    if (i == n || text[i] == L' ') {
      if (i > start) longest = std::max(longest, Get_Text_Width(dc, text.Mid(start, i - start)));
      start = i + 1;
    }
  }
  return longest;
}

// The tallest cell decides. Column widths must be set before, and the inner width has to match the
// boxes in Draw_Cells, or the text would wrap differently when drawn.
int QReport_On_Paper::Get_Row_Height(CDC* dc, int row) {
  int tallest = 0;
  for (int c = 0; c < GetColumnCount(); ++c) {
    const int inner = m_columns[c].width - 2 * m_cellMargin;
    tallest = std::max(tallest, Get_Text_Height(dc, m_cells.GetText(row, c), inner));
  }
  return tallest + 2 * m_cellMargin;
}

// Relates the height GetTextExtent gives for a sample to the height DrawText gives. Page splitting
// multiplies row heights by this ratio, which is 1.0 when DrawText reports no height.
double QReport_On_Paper::Get_Ratio_Text_Height_Correction(CDC* dc) {
  const CString sample = L"Hi there y";
  const int extent = dc->GetTextExtent(sample).cy;
  const int drawn = Get_Text_Height(dc, sample, 2000);
  return drawn > 0 ? static_cast<double>(extent) / drawn : 1.0;
}

// Adds to the values already in m_columns, which must hold one fresh entry per column; leftovers
// of an earlier run would distort the widths.
void QReport_On_Paper::Setup_Columns_Widths(CDC* dc, const CRect& r) {
  const int columns = GetColumnCount();
  const int available = r.right - r.left;
  for (int row = 0; row <= m_cells.GetRowCount(); ++row) {
    for (int c = 0; c < columns; ++c) {
      const CString text = m_cells.GetText(row, c);
      ColumnLayout& col = m_columns[c];
      const int width = Get_Text_Width(dc, text);
      col.longestWord = std::max(col.longestWord, Get_Length_Of_Longest_Word(dc, text));
      col.widestText = std::max(col.widestText, width);
      col.textSum += width;
    }
  }
  int total = 0;
  for (auto& col : m_columns) {
    col.longestWord += 2 * m_cellMargin;
    col.widestText += 2 * m_cellMargin;
    // Each column starts at its longest word plus margins, so that words need not be broken.
    col.width = col.longestWord;
    total += col.width;
  }
  const int extra = available - total;
  // Without spare room the columns keep these least widths, and the table may run past the right
  // edge.
  if (extra <= 0) return;
  // The columns that would wrap share the rest in proportion to their texts.
  long long wrapSum = 0;
  for (const auto& col : m_columns)
    if (col.longestWord < col.widestText) wrapSum += col.textSum;
  bool shared = false;
  if (wrapSum > 0) {
    for (auto& col : m_columns) {
      if (col.longestWord >= col.widestText) continue;
      // With 400 to share and text sums of 3000 and 1000, the columns get 300 and 100. Rounding
      // can leave the total slightly off the available width.
      const int share = QUtilsMath::Round(static_cast<double>(col.textSum) * extra / static_cast<double>(wrapSum));
      if (share != 0) shared = true;
      col.width += share;
    }
  }
  // When no column would wrap, or the shares all round to 0, the whole rest goes to the column
  // with the widest text, the leftmost among equals.
  if (!shared) {
    size_t widest = 0;
    for (size_t c = 1; c < m_columns.size(); ++c)
      if (m_columns[c].widestText > m_columns[widest].widestText) widest = c;
    m_columns[widest].width += extra;
  }
}

int QReport_On_Paper::Get_Number_Of_Pages(CDC* dc, const CRect& r) {
  const double correction = Get_Ratio_Text_Height_Correction(dc);
  const int rows = m_cells.GetRowCount() + 1;  // with the header row
  m_usableHeight = r.bottom - r.top - kHeaderBand;
  // Sheet 1 starts at row 1 even without data rows, so the result is at least 1 and the column
  // headers can still be printed.
  m_firstRows.assign(1, 1);
  // The header row is repeated on each sheet, so its height is counted each time. With 1000
  // usable, a header of 100 and rows of 400, rows 1 and 2 reach 900; row 3 would reach 1300 and
  // starts sheet 2.
  const int header = QUtilsMath::Round(correction * Get_Row_Height(dc, 0));
  m_currentRow = 1;
  while (m_currentRow < rows) {
    const int first = m_currentRow;
    int used = header;
    while (m_currentRow < rows) {
      used += QUtilsMath::Round(correction * Get_Row_Height(dc, m_currentRow));
      if (used > m_usableHeight) {
        // A row taller than a sheet on its own gets a sheet of its own.
        if (m_currentRow == first) ++m_currentRow;
        // No start is recorded after the last row, or an empty sheet would follow. Stepping past
        // an oversized row above also keeps the outer loop from repeating it forever.
        if (m_currentRow < rows) m_firstRows.push_back(m_currentRow);
        break;
      }
      ++m_currentRow;
    }
  }
  return static_cast<int>(m_firstRows.size());
}

// ------------------------------------------------------------------ printing

void QReport_On_Paper::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
  if (!dc || !info) return;
  // Set before measuring, because widths and heights both include the margin.
  m_cellMargin = m_font.GetSize() / 7;
  CFont cellFont;
  const LOGFONTW lf = m_font.GetLogFont();
  CFont* previous = nullptr;
  // Text is measured in the font selected in dc, so the cell font goes in first. If it cannot be
  // created, that is logged and the font already in dc is used.
  if (cellFont.CreateFontIndirect(&lf))
    previous = dc->SelectObject(&cellFont);
  else
    Log(__LINE__);
  if (GetColumnCount() == 0) {
    Log(__LINE__);
  } else {
    m_columns.assign(GetColumnCount(), ColumnLayout());
    Setup_Columns_Widths(dc, info->m_rectDraw);
    m_sheets = Get_Number_Of_Pages(dc, info->m_rectDraw);
  }
  // Deselected before cellFont is destroyed, as a GDI font must not be deleted while a device
  // context holds it.
  if (previous) dc->SelectObject(previous);
}

void QReport_On_Paper::Draw_Horizontal_Line(CDC* dc, const CRect& r, int y) const {
  dc->MoveTo(r.left, y);
  dc->LineTo(r.right, y);
}

// Only a report of several sheets gets the number, as in "name (2/3)". The former font and colour
// are put back for the caller.
void QReport_On_Paper::Draw_Page_Header(CDC* dc, const CRect& r, int sheet) {
  CString text = m_header;
  if (m_sheets > 1) {
    CString suffix;
    suffix.Format(L" (%d/%d)", sheet, m_sheets);
    text += suffix;
  }
  if (text.IsEmpty()) return;
  CFont font;
  font.CreatePointFont(150, L"Arial", dc);
  CFont* previous = dc->SelectObject(&font);
  const COLORREF color = dc->SetTextColor(0x800000);
  CRect band(r.left, r.top, r.right, r.top + kHeaderBand);
  dc->DrawText(text, &band, DT_CENTER | DT_NOPREFIX);
  dc->SetTextColor(color);
  dc->SelectObject(previous);
}

int QReport_On_Paper::Draw_Column_Headers(CDC* dc, const CRect& r, int y) {
  const int height = Get_Row_Height(dc, 0);
  // FillSolidRect changes the background colour of dc, so the old one is kept and restored below.
  const COLORREF background = dc->GetBkColor();
  dc->FillSolidRect(r.left, y, r.Width(), height, m_colorHeader);
  int x = r.left;
  int tallest = 0;
  for (int c = 0; c < GetColumnCount(); ++c) {
    CRect box(x + m_cellMargin, y + m_cellMargin, x + m_columns[c].width - m_cellMargin, kOpenBottom);
    tallest = std::max(tallest, dc->DrawText(m_cells.GetText(0, c), &box, DT_WORDBREAK | DT_NOPREFIX));
    x += m_columns[c].width;
  }
  dc->SetBkColor(background);
  return y + tallest + 2 * m_cellMargin;
}

int QReport_On_Paper::Draw_Cells(CDC* dc, const CRect& r, int y, int sheet) {
  // Sheets count from 1 and m_firstRows from 0; end is exclusive. With first rows {1, 3} and four
  // data rows, sheet 1 draws rows 1 and 2, and sheet 2 draws rows 3 and 4.
  const int first = m_firstRows[sheet - 1];
  const int end = sheet < static_cast<int>(m_firstRows.size()) ? m_firstRows[sheet] : m_cells.GetRowCount() + 1;
  CSaveDC saved(dc);
  for (int row = first; row < end; ++row) {
    const int height = Get_Row_Height(dc, row);
    const COLORREF fill = Get_Color_Fill(row);
    if (row % 2 == 0 && fill != kWhite) {
      // The band stays 3 units inside the row so that it does not cover the grid line under the
      // row before.
      CRect band(r.left + 3, y + 3, r.right - 3, y + height - 3);
      dc->FillSolidRect(&band, fill);
    }
    dc->SetBkColor(fill);
    int x = r.left;
    int tallest = 0;
    for (int c = 0; c < GetColumnCount(); ++c) {
      CRect box(x + m_cellMargin, y + m_cellMargin, x + m_columns[c].width - m_cellMargin, kOpenBottom);
      const UINT format = Get_Alignment(m_cells.GetFormat(row, c)) | DT_WORDBREAK | DT_NOPREFIX;
      tallest = std::max(tallest, dc->DrawText(m_cells.GetText(row, c), &box, format));
      x += m_columns[c].width;
    }
    // The next row starts below the text as drawn; the measured height serves only the coloured
    // band.
    y += tallest + 2 * m_cellMargin;
    if (HasGrid()) Draw_Horizontal_Line(dc, r, y);
  }
  return y;
}

// Draws one line more than there are columns. The last stands at the sum of the column widths,
// which need not equal r.right.
void QReport_On_Paper::Draw_Vertical_Lines(CDC* dc, int top, int bottom, const CRect& r) const {
  int x = r.left;
  dc->MoveTo(x, top);
  dc->LineTo(x, bottom);
  for (const auto& col : m_columns) {
    x += col.width;
    dc->MoveTo(x, top);
    dc->LineTo(x, bottom);
  }
}

void QReport_On_Paper::Draw_Page_Footer(CDC* dc, const CRect& r, int sheet, int lastSheet) {
  CFont font;
  font.CreatePointFont(80, L"Arial", dc);
  CFont* previous = dc->SelectObject(&font);
  const COLORREF color = dc->SetTextColor(0x8000);
  CString number;
  number.Format(L"%d/%d", sheet, lastSheet);
  // The band has no height and lies on the bottom edge; DT_NOCLIP lets the text show below it.
  CRect band(r.left, r.bottom, r.right, r.bottom);
  dc->DrawText(number, &band, DT_RIGHT | DT_NOCLIP | DT_NOPREFIX);
  if (!m_footer.IsEmpty()) {
    CRect text = band;
    // Ends the footer text where the number begins, so that the two do not overlap.
    text.right -= Get_Text_Width(dc, number);
    dc->DrawText(m_footer, &text, DT_WORDBREAK | DT_NOCLIP | DT_NOPREFIX);
  }
  dc->SetTextColor(color);
  dc->SelectObject(previous);
}

void QReport_On_Paper::OnPrint(CDC* dc, CPrintInfo* info) {
  if (!dc || !info || GetColumnCount() == 0) return;
  // A layout that is absent or made for another number of columns draws nothing, since the drawing
  // methods index m_columns by column and m_firstRows by sheet.
  if (m_columns.size() != static_cast<size_t>(GetColumnCount()) || m_firstRows.empty()) return;
  const int sheet = static_cast<int>(info->m_nCurPage);
  if (sheet < 1 || sheet > static_cast<int>(m_firstRows.size())) return;
  const CRect r = info->m_rectDraw;
  CPen pen(PS_SOLID, 2, m_colorGrid);
  CPen* previousPen = dc->SelectObject(&pen);
  CFont cellFont;
  const LOGFONTW lf = m_font.GetLogFont();
  CFont* previousFont = nullptr;
  // Transparent mode keeps the text from painting its own background over the coloured bands.
  const int bkMode = dc->SetBkMode(TRANSPARENT);

  Draw_Page_Header(dc, r, sheet);
  if (cellFont.CreateFontIndirect(&lf)) previousFont = dc->SelectObject(&cellFont);
  const COLORREF textColor = dc->SetTextColor(m_font.GetColor());
  const int top = r.top + kHeaderBand;
  int y = Draw_Column_Headers(dc, r, top);
  if (HasGrid()) {
    Draw_Horizontal_Line(dc, r, top);
    Draw_Horizontal_Line(dc, r, y);
  }
  // y becomes the bottom of the last row, so the vertical lines end with the table on a partly
  // filled sheet.
  y = Draw_Cells(dc, r, y, sheet);
  if (HasGrid()) Draw_Vertical_Lines(dc, top, y, r);
  dc->SetTextColor(textColor);
  if (previousFont) dc->SelectObject(previousFont);
  if (m_freeReport) Draw_Page_Footer(dc, r, sheet, static_cast<int>(info->GetMaxPage()));
  dc->SetBkMode(bkMode);
  // The pen is deselected before it goes out of scope, for the same reason as the fonts.
  dc->SelectObject(previousPen);
}

#pragma once
// A report table laid out on printed sheets. It keeps its cells in memory (filled through
// IGrid by a report), sorts its rows, and when printing measures the cells with the
// table font, gives the columns their widths (no word broken where the sheet allows),
// splits the rows over sheets and prints one sheet at a time: a header line, the column
// headers (repeated on every sheet) and the rows, with a footer for a free report.
// Lengths are logical units of the printer's context (report pages: tenths of a
// millimetre, y downwards).
#include <vector>

#include "drawing/EFont.h"
#include "reports/IGrid.h"
#include "reports/QReportCells.h"

class CDC;
class CPrintInfo;
class QPrintReportsSettings;

class QReport_On_Paper : public IGrid {
 public:
  QReport_On_Paper();
  QReport_On_Paper(const QReport_On_Paper&) = default;
  QReport_On_Paper& operator=(const QReport_On_Paper&) = default;
  ~QReport_On_Paper() override;

  // ---- IGrid
  int GetSortAscending() override { return m_sortAscending; }
  int SortTextItems(int, int) override { return 0; }
  void AutoSizeColumns(unsigned) override {}
  void AutoSizeRows() override {}
  void DeleteNonFixedRows() override {}
  int GetItemFormat(int row, int column) override { return m_cells.GetFormat(row, column); }
  void SetListMode() override {}
  int InsertRow() override { return m_cells.AddRow(); }
  void SetEditable(int) override {}
  long GetVirtualWidth() override { return 0; }
  void SetHeaderSort() override {}
  void SetCompareFunction(GridCompare compare) override { m_compare = std::move(compare); }
  void SortItems(int column, int ascending) override;
  void SetItemText(int row, int column, const CString& text) override { m_cells.SetText(row, column, text); }
  void SetItemBkColour(int, int, COLORREF) override {}
  void SetItemFormat(int row, int column, int format) override { m_cells.SetFormat(row, column, format); }
  void DeleteAllItems() override { m_cells.DeleteAll(); }
  void ExpandColumnsToFit(bool) override {}
  void SetFixedRowCount(int) override {}
  void InsertColumn(const CString& caption) override { m_cells.InsertColumn(caption); }
  int GetFixedRowCount() override { return 1; }
  CString GetItemText(int row, int column) override { return m_cells.GetText(row, column); }
  bool SetItemData(int, int, const QRowData&) override { return true; }
  QRowData GetItemData(int, int) override { return QRowData(); }
  int GetRowCount() override { return m_cells.GetRowCount() + 1; }
  int GetColumnCount() override { return m_cells.GetColumnCount(); }

  // ---- the sort with an explicit comparison; 1.
  int SortItems(const GridCompare& compare, int column, int ascending);
  // The default comparison: the texts in the user's language order.
  static int MyTextCompare(const CString& a, const CString& b);

  // ---- look and sheets
  void SetHeader(const CString& text) { m_header = text; }
  const CString& GetHeader() const { return m_header; }
  void SetFooter(const CString& text) { m_footer = text; }
  const CString& GetFooter() const { return m_footer; }
  // A free report (not a page of a diagram) prints a footer with the sheet number.
  void SetIsFreeReport(bool free) { m_freeReport = free; }
  void SetEfont(const EFont& font) { m_font = font; }
  const EFont& GetEfont() const { return m_font; }
  // Takes the even-row, header and grid colours.
  void SetPrintReportsSettings(const QPrintReportsSettings* settings);
  // The number of sheets of the last pagination (0 before any).
  int GetMaxPages() const { return m_sheets; }
  int GetCellMargin() const { return m_cellMargin; }
  // The column widths of the last pagination.
  std::vector<int> GetColumnWidths() const;
  // The first data row of each sheet, from the last pagination.
  const std::vector<int>& GetFirstRows() const { return m_firstRows; }

  // ---- printing: fill, set header, font and colours, set the info's drawing rectangle,
  // OnBeginPrinting once, OnPrint once per sheet (m_nCurPage 1..GetMaxPages), OnEndPrinting.
  virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
  virtual void OnPrint(CDC* dc, CPrintInfo* info);
  virtual void OnEndPrinting(CDC*, CPrintInfo*) {}

 private:
  struct ColumnLayout {
    int longestWord = 0;  // widest single word of its cells
    int widestText = 0;   // widest cell text on one line
    int width = 0;        // the column's width
    int textSum = 0;      // the single-line widths of its cells, summed
  };

  int GetColumnCount() const { return m_cells.GetColumnCount(); }
  static UINT Get_Alignment(int format);
  COLORREF Get_Color_Fill(int row) const;
  static int Get_Text_Width(CDC* dc, const CString& text);
  static int Get_Text_Height(CDC* dc, const CString& text, int width);
  static int Get_Length_Of_Longest_Word(CDC* dc, const CString& text);
  void Draw_Horizontal_Line(CDC* dc, const CRect& r, int y) const;
  int Get_Row_Height(CDC* dc, int row);
  static double Get_Ratio_Text_Height_Correction(CDC* dc);
  void Setup_Columns_Widths(CDC* dc, const CRect& r);
  int Get_Number_Of_Pages(CDC* dc, const CRect& r);
  void Draw_Page_Header(CDC* dc, const CRect& r, int sheet);
  int Draw_Column_Headers(CDC* dc, const CRect& r, int y);
  int Draw_Cells(CDC* dc, const CRect& r, int y, int sheet);
  void Draw_Vertical_Lines(CDC* dc, int top, int bottom, const CRect& r) const;
  void Draw_Page_Footer(CDC* dc, const CRect& r, int sheet, int lastSheet);
  bool HasGrid() const;

  GridCompare m_compare;
  EFont m_font;
  std::vector<ColumnLayout> m_columns;
  std::vector<int> m_firstRows;
  int m_cellMargin = 10;
  COLORREF m_colorEven = 15727333;
  COLORREF m_colorHeader = 0x80FFFF;
  COLORREF m_colorGrid = 0xFFFFFF;
  CString m_header;
  CString m_footer;
  bool m_freeReport = false;
  int m_usableHeight = 0;
  int m_currentRow = 0;
  QReportCells m_cells;
  int m_sortAscending = 1;
  int m_sheets = 0;
};

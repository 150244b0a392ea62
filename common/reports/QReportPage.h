#pragma once
// The common part of every report of a diagram (bill of materials, lists of pages, wires,
// cables, terminals). A report collects its records from the diagram (ReloadFromDoc) and
// turns them into the rows of a table (RefreshGrid) through IGrid: an on-screen grid
// handed in by the caller, or its own table on paper. Its column list says which values
// are shown, in which order, with which captions. As a page of the diagram it has a name
// and a summary, its own orientation and title block, and prints on sheets of its own;
// it is stored as a "pageReport" element of the diagram.
//
// Sorting: each report sorts with its own rules, bound into the comparison it hands to
// the table; a table keeps sorting with those rules whatever other reports do.
#include <memory>
#include <vector>

#include "CString.h"
#include "Geometry.h"
#include "documents/QOnePage.h"
#include "documents/QOnePageProps.h"
#include "reports/QConfRepCols.h"
#include "reports/QReport_On_Paper.h"

class CDC;
class CMarkup;
class CPrintInfo;
class QCollectionPages;
class QKbxPosition;
class Repository;

// What a report's comparison needs to know of the sort column.
struct QReportSortRule {
  CString columnName;    // internal name of the column sorted by
  bool numeric = false;  // every cell of it holds a number
};

class QReportPage {
 public:
  // The background of cells the user may not edit: light grey.
  static constexpr COLORREF COLOR_READ_ONLY = 0xD2D2D2;

  QReportPage(const QReportPage& other);
  QReportPage& operator=(const QReportPage& other);
  virtual ~QReportPage();

  // ---- what the user interface offers for this kind
  virtual bool Is_Connect_Wires_Visible() { return false; }
  virtual TypesOfPages GetTypeOfPage() = 0;
  // Collects the report's records from the diagram.
  virtual void ReloadFromDoc(QCollectionPages* diagram, bool flag) = 0;
  // Fills the table; a null table means the report's own table on paper.
  virtual void RefreshGrid(QCollectionPages* diagram, IGrid* table, bool onPaper) = 0;
  // Prints one sheet of the report page.
  virtual void PrintReport(CDC* dc, CPrintInfo* info, QCollectionPages* diagram);
  // A click on a column header: later refreshes sort the same way.
  virtual void OnClickedToSort(int column, IGrid* table, bool ascending) = 0;
  virtual void PrepareDefaultColumns(std::shared_ptr<QConfRepCols> diagramColumns) = 0;
  virtual CString Get_Report_Title() = 0;
  // The name of the kind's column-set file.
  virtual CString GetConfigName() { return CString(); }
  // The element under which the page stores its columns.
  virtual CString GetTagColumns() = 0;
  // Appends the kind's built-in columns.
  virtual void GetSystemColumns(std::vector<QBillColumn>& columns) = 0;
  virtual bool HasFilter() { return false; }
  virtual bool IsGroupingVisible() { return false; }
  virtual bool IsSubordinateSymbolsVisible() { return false; }
  virtual bool IsExpandRowsVisible() { return false; }
  virtual bool GetGrouped() { return false; }
  virtual bool GetShowSubOrds() { return false; }
  virtual bool HasExpandedRows() { return false; }
  virtual bool Is_Merged_LOW() { return false; }
  virtual void SetGrouped(bool) {}
  virtual void SetShowSubOrds(bool) {}
  // Appends the internal names of the columns the user may not edit.
  virtual void GetReadOnlyColumns(std::vector<CString>& names) = 0;
  virtual void SetHasExpandedRows(bool) {}
  virtual void Set_Connect_Wires(bool) {}
  virtual bool Allow_New_Column() { return true; }
  // The kind's own part of the page element: called on the page element, after the
  // common attributes were read or written.
  virtual void LoadFromXmlChildren(CMarkup* reader) = 0;
  virtual void SaveToXmlChildren(CMarkup* writer) = 0;
  // The kind's comparison of two texts of the sort column.
  virtual int MySort(const CString& a, const CString& b);

  // ---- name, properties, summary
  CString GetName() const;
  void SetName(const CString& name);
  QOnePageProps* GetProps() { return &m_props; }
  const QOnePageProps* GetProps() const { return &m_props; }
  EnumPageOri GetPageOri() const { return m_props.GetPageOri(); }
  // The orientation the page is laid out and printed in: its own (portrait unless the
  // user chose), unless its title block is too wide or too tall for the report paper so
  // turned and fits the paper turned the other way. A title block that fits neither is
  // drawn smaller, to fit.
  EnumPageOri GetPrintOri(const QCollectionPages* diagram) const;
  // Copies the summary (memo, changed mark, fields), then renews the system fields.
  void SetSummary(const QSummInfo* summary, QCollectionPages* diagram);
  // "_po": the page's place in the page list from 1; "_potb": its place among the pages
  // with a title block.
  void AddSysVarsToSummary(QCollectionPages* diagram);

  // ---- columns
  std::vector<std::shared_ptr<QBillColumn>> GetColumns() const { return m_columns.GetColumns(); }
  void SetColumns(const std::vector<std::shared_ptr<QBillColumn>>& columns) { m_columns.SetColumns(columns); }
  // The internal name of a column; empty outside the list.
  CString GetColumnName(int index) const;
  static bool FindColumn(const std::vector<QBillColumn>& columns, const CString& internalName, QBillColumn& found);
  // Appends, in the order given, a copy of each of the kind's built-in columns named.
  void Add_Init_Columns(const std::vector<CString>& internalNames);
  COLORREF GetColumnBgColor(const CString& internalName);
  // True when every data cell of the column holds a number (digits, at most one decimal
  // point, optionally a leading sign); true for a table without data rows.
  static bool IsColumnNumeric(IGrid* table, int column);
  // Numbers as numbers (C locale), -1, 0 or 1.
  static int CompareNumbers(const CString& a, const CString& b);
  // Lets an on-screen table stretch its columns while the report is narrow.
  void Auto_Scale_If_Needed(IGrid* table);
  // The sort state.
  int GetSortColumn() const { return m_sortColumn; }
  bool GetSortAscending() const { return m_sortAscending; }
  bool GetSortNumeric() const { return m_sortNumeric; }
  const QReportSortRule& GetSortRule() const { return *m_sortRule; }
  // The comparison bound to this report's sort rules, as tables take it.
  GridCompare Get_Compare_Function() const;

  // ---- geometry and printing (tenths of a millimetre)
  void RecalculatePageSize(QCollectionPages* diagram);
  CRect GetRect(QCollectionPages* diagram) const;
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  // The rectangle of the table: the page less the title block's full height plus a gap.
  CRect Get_Rect_For_Report_Grid(QCollectionPages* diagram);
  int GetNumberOfPages() const { return m_paper.GetMaxPages(); }
  void GetNumberOfPagesReal(int& first, int& count) const;
  void OnBeginPrinting(CDC* dc, CPrintInfo* info, QCollectionPages* diagram, short paperFormat);
  void OnEndPrinting(CDC* dc, CPrintInfo* info);
  QReport_On_Paper* GetPaper() { return &m_paper; }

  // ---- the page element
  void LoadFromXml(CMarkup* reader, Repository* repository);
  void SaveToXml(CMarkup* writer);

 protected:
  QReportPage();
  // The kind's comparison under a rule; the table's comparison calls it with the
  // report's current rule.
  using RuleCompare = int (*)(const QReportSortRule& rule, const CString& a, const CString& b);
  virtual RuleCompare Get_Rule_Compare() const;
  // Records the sort column's name and numeric flag for the comparison.
  void UpdateSortRule(const CString& columnName, bool numeric);
  // The common click pattern; numeric tells whether the clicked column sorts as numbers.
  void ApplyClickToSort(int column, bool ascending, bool numeric);
  // The sort step at the end of a refresh: installs the comparison and sorts the table.
  void SortTable(IGrid* table, int tableColumn, const CString& columnName, bool numeric);
  static CString Translate(const CString& key);
  static CString TranslateMenu(const CString& key);

  QReport_On_Paper m_paper;
  QConfRepCols m_columns;
  int m_width = 0;
  int m_height = 0;
  QOnePageProps m_props;
  bool m_keepColumnWidths = false;
  int m_sortColumn = -1;
  bool m_sortAscending = true;
  bool m_sortNumeric = false;

 private:
  static int DefaultRuleCompare(const QReportSortRule& rule, const CString& a, const CString& b);
  void DrawTitleBlock(CDC* dc, QCollectionPages* diagram);
  // The height of the title block kept free below the table; 0 without a title block.
  int Get_Height_Of_Tb_In_Tenths_Mm(QCollectionPages* diagram) const;
  // The page's own placement when it names a title block, else the diagram's.
  const QKbxPosition* GetQKbxPositionAuto(const QCollectionPages* diagram) const;
  // The width and height the title block takes from the page's bottom-right corner, with
  // its distances; (0, 0) when the page shows none.
  CSize TitleBlockExtent(const QCollectionPages* diagram) const;
  void SetSize(int width, int height) {
    m_width = width;
    m_height = height;
  }

  // Shared with the comparisons handed to tables, so a table sorts by the rules the
  // report holds now, and never by those of a report that is gone.
  std::shared_ptr<QReportSortRule> m_sortRule;
};

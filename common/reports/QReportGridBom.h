#pragma once
// The bill of materials: the placed symbols of a diagram with their reference, type, name,
// position and any of their attributes; one row per symbol, or rows of equal values with
// a quantity when grouped. Symbols are chosen by layers and by include and exclude
// patterns matched against their names; subordinate parts of a component (references
// with a dot, such as K1.2) are listed only when asked.
#include <vector>

#include "reports/QReportPage.h"

class CElem;

class QReportGridBom : public QReportPage {
 public:
  QReportGridBom();
  QReportGridBom(const QReportGridBom&) = default;
  QReportGridBom& operator=(const QReportGridBom&) = default;
  ~QReportGridBom() override;

  static CString Get_Report_Title_Static();
  // "_name", "_ref", "_type", "_zone", all left-aligned.
  static void GetSystemColumnsStatic(std::vector<QBillColumn>& columns);
  // A filter text as patterns, one per line ("\r\n" or "\n"), empty lines kept; none for
  // an empty text.
  static void Prepare_Filter_Vector(const CString& text, std::vector<CString>& patterns);
  // True when the name passes the include patterns and no exclude pattern. A pattern is
  // plain text looked for in "^" + name + "$", so "^R" matches names beginning with R and
  // "9$" names ending with 9; blank patterns are skipped; a list without a pattern (empty,
  // or blank lines only) lets all pass (include) or excludes nothing (exclude).
  static bool Bom_Filter_Symbol(const CString& name, const std::vector<CString>& include,
                                const std::vector<CString>& exclude);

  // The two pattern texts as stored, and the layer names each followed by a line end.
  void Get_Filters(CString& include, CString& exclude, CString& layers) const;
  void Set_Filters(const CString& include, const CString& exclude, const CString& layers);
  // The layer filter as text, one name a line: trimmed as a whole, empty lines dropped.
  void Set_Filter_Layers(const CString& text);
  CString Get_Filter_Layers() const;
  const std::vector<CString>& GetFilterLayerNames() const { return m_filterLayers; }

  // The symbols collected by the last ReloadFromDoc.
  const std::vector<CElem*>& GetElems() const { return m_elems; }
  // The value a column shows for a symbol.
  static CString GetCellText(const CElem* symbol, const CString& internalName);

  // ---- QReportPage
  TypesOfPages GetTypeOfPage() override { return PAGE_TYPE_BOM; }
  void ReloadFromDoc(QCollectionPages* diagram, bool flag) override;
  void RefreshGrid(QCollectionPages* diagram, IGrid* table, bool onPaper) override;
  void OnClickedToSort(int column, IGrid* table, bool ascending) override;
  void PrepareDefaultColumns(std::shared_ptr<QConfRepCols> diagramColumns) override;
  CString Get_Report_Title() override { return Get_Report_Title_Static(); }
  CString GetConfigName() override { return L"repCols"; }
  CString GetTagColumns() override { return L"BillColumns"; }
  void GetSystemColumns(std::vector<QBillColumn>& columns) override { GetSystemColumnsStatic(columns); }
  bool HasFilter() override { return true; }
  bool IsGroupingVisible() override { return true; }
  bool IsSubordinateSymbolsVisible() override { return true; }
  bool GetGrouped() override { return m_grouped; }
  bool GetShowSubOrds() override { return m_showSubOrds; }
  void SetGrouped(bool grouped) override { m_grouped = grouped; }
  void SetShowSubOrds(bool show) override { m_showSubOrds = show; }
  void GetReadOnlyColumns(std::vector<CString>& names) override;
  void LoadFromXmlChildren(CMarkup* reader) override;
  void SaveToXmlChildren(CMarkup* writer) override;

 protected:
  RuleCompare Get_Rule_Compare() const override { return &QReportGridBom::CompareByRule; }

 private:
  struct QOneRowOfBom {
    CElem* symbol = nullptr;
    std::vector<CString> texts;  // one per column of the page
  };

  static int CompareByRule(const QReportSortRule& rule, const CString& a, const CString& b);
  static bool Filter_Inc_Exc(const CString& name, const std::vector<CString>& patterns, bool whenEmpty);
  // The internal name behind a column of the table: in a grouped table the columns of
  // references and positions are not shown and the last one is the quantity.
  CString TableColumnName(int tableColumn) const;
  bool IsHiddenWhenGrouped(const CString& internalName) const;
  void BuildRows(std::vector<QOneRowOfBom>& rows) const;
  void FillGrouped(IGrid* table, const std::vector<QOneRowOfBom>& rows, bool onPaper);

  std::vector<CElem*> m_elems;  // not owned: they belong to the diagram's pages
  std::vector<CString> m_filterLayers;
  CString m_include;
  CString m_exclude;
  bool m_grouped = false;
  bool m_showSubOrds = false;
};

#pragma once
// The list of cables: one row per cable of the diagram (the cable symbols of one
// reference, on any page, make one cable) with its type and length, the symbols and pins
// at both ends of the wires it crosses, its cores and wires and where its symbol sits;
// or, grouped, one row per cable type with the total length. Multi-valued cells show a
// list on one line, or one value per line when rows are expanded.
#include <vector>

#include "electrical/QCable.h"
#include "reports/QReportPage.h"
#include "reports/QUtilsReport.h"

class QReportGridLoc : public QReportPage {
 public:
  QReportGridLoc();
  QReportGridLoc(const QReportGridLoc&) = default;
  QReportGridLoc& operator=(const QReportGridLoc&) = default;
  ~QReportGridLoc() override;

  static CString Get_Report_Title_Static();
  static void Get_Initial_Columns(std::vector<QBillColumn>& columns);
  static void Get_Additional_Columns(std::vector<QBillColumn>& columns);
  // One record per cable symbol of every drawing page in page order, records of one
  // reference merged into the first; without the symbols left out of the list unless all.
  static QCables GetCables(QCollectionPages* diagram, bool all);
  // The wires crossed by the cable symbols of the reference and the symbols and pins at
  // their ends (an end free on its page is looked for along its net, then where the wire
  // continues), as texts; page and zone of the last cable symbol of that reference. The
  // cores stand in the order of the wires, each beside the wire it labels on the sheet
  // (QCableSymbol::GetCoresOnWires): entry i of every list belongs to one core and its
  // wire, an empty entry where either is missing.
  static void Get_Cable_Connected_Refs(const QUtilsReport::PageMap& map, bool expanded, const CString& reference,
                                       CString& from, CString& to, CString& wires, CString& page, CString& zone,
                                       CString& cores);

  const QCables& GetCablesList() const { return m_cables; }
  void TranslateLabelsAndInsertColumns(IGrid*) {}

  // ---- QReportPage
  TypesOfPages GetTypeOfPage() override { return PAGE_TYPE_LOC; }
  void ReloadFromDoc(QCollectionPages* diagram, bool flag) override;
  void RefreshGrid(QCollectionPages* diagram, IGrid* table, bool onPaper) override;
  void OnClickedToSort(int column, IGrid* table, bool ascending) override;
  void PrepareDefaultColumns(std::shared_ptr<QConfRepCols> diagramColumns) override;
  CString Get_Report_Title() override { return Get_Report_Title_Static(); }
  CString GetConfigName() override { return L"LocCols"; }
  CString GetTagColumns() override { return L"LocColumns"; }
  void GetSystemColumns(std::vector<QBillColumn>& columns) override {
    Get_Initial_Columns(columns);
    Get_Additional_Columns(columns);
  }
  bool IsGroupingVisible() override { return true; }
  bool IsExpandRowsVisible() override { return true; }
  bool GetGrouped() override { return m_grouped; }
  void SetGrouped(bool grouped) override { m_grouped = grouped; }
  bool HasExpandedRows() override { return m_expandedRows; }
  void SetHasExpandedRows(bool expanded) override { m_expandedRows = expanded; }
  void GetReadOnlyColumns(std::vector<CString>& names) override;
  bool Allow_New_Column() override { return true; }
  void LoadFromXmlChildren(CMarkup* reader) override;
  void SaveToXmlChildren(CMarkup* writer) override;

 protected:
  RuleCompare Get_Rule_Compare() const override { return &QReportGridLoc::CompareByRule; }

 private:
  static int CompareByRule(const QReportSortRule& rule, const CString& a, const CString& b);
  // The internal name behind a column of the table (grouped: of the two shown columns).
  CString TableColumnName(int tableColumn) const;

  QCables m_cables;
  QUtilsReport::PageMap m_map;
  bool m_grouped = false;
  bool m_expandedRows = false;
};

#pragma once
// The list of pages: a table of contents of the diagram, one row per page (drawing and
// report pages alike) in page order, each column a field of the page's summary: its
// title, short name, ordinal, first sheet or any user field. It is never sorted.
#include <vector>

#include "reports/QReportPage.h"

class QSummInfo;

class QReportGridLop : public QReportPage {
 public:
  QReportGridLop();
  QReportGridLop(const QReportGridLop&) = default;
  QReportGridLop& operator=(const QReportGridLop&) = default;
  ~QReportGridLop() override;

  static CString Get_Report_Title_Static();
  static void GetSystemColumnsStatic(std::vector<QBillColumn>& columns);
  // True when the text splits at blanks (quoted parts kept together) into a non-zero
  // multiple of three pieces, every third one 0, 1 or 2.
  static bool IsSaneCollsLop(const CString& text);
  // The tokens of the trimmed text between any of "%,. #", each followed by a blank, trimmed.
  static CString CleanListOfUniqueItems(const CString& text);
  // The summary field a column shows: its internal name with blanks and double quotes
  // taken off both ends.
  static CString GetFieldKey(const CString& internalName);

  // ---- QReportPage
  TypesOfPages GetTypeOfPage() override { return PAGE_TYPE_LOP; }
  void ReloadFromDoc(QCollectionPages* diagram, bool flag) override;
  void RefreshGrid(QCollectionPages* diagram, IGrid* table, bool onPaper) override;
  void OnClickedToSort(int, IGrid*, bool) override {}
  void PrepareDefaultColumns(std::shared_ptr<QConfRepCols> diagramColumns) override;
  CString Get_Report_Title() override { return Get_Report_Title_Static(); }
  CString GetConfigName() override { return L"LopCols"; }
  CString GetTagColumns() override { return L"LopColumns"; }
  void GetSystemColumns(std::vector<QBillColumn>& columns) override { GetSystemColumnsStatic(columns); }
  void GetReadOnlyColumns(std::vector<CString>& names) override;
  void LoadFromXmlChildren(CMarkup*) override {}
  void SaveToXmlChildren(CMarkup*) override {}
  int MySort(const CString&, const CString&) override { return 0; }

 private:
  void InsertColumns(IGrid* table);
  void ReloadLopFromDoc(QCollectionPages* diagram, IGrid* table, bool onPaper);
  // One row for the page at the index of the page list; the row keeps the index.
  void InsertItemIntoLop(int pageIndex, const QSummInfo& summary, IGrid* table, bool onPaper);
};

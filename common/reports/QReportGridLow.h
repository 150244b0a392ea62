#pragma once
// The list of wires: one row per wire of the diagram with its name, cable and length, the
// symbol and pin at each end and the page and zone of each end; or, merged, one row per
// wire name (a connection drawn in several pieces), its ends where the pieces meet
// symbols and its length the sum of the pieces. Wires without a name stay one row each.
// The rows come from the connectivity of the pages (wire ends on symbol pins), never from
// the order in which things were drawn.
#include <map>
#include <memory>
#include <vector>

#include "electrical/JedenVyvod.h"
#include "foundation/QNumber.h"
#include "reports/QReportPage.h"
#include "reports/WireWithElemsRecord.h"

class CSpoj;
class QPoly;

class QReportGridLow : public QReportPage {
 public:
  QReportGridLow();
  QReportGridLow(const QReportGridLow&) = default;
  QReportGridLow& operator=(const QReportGridLow&) = default;
  ~QReportGridLow() override;

  static CString Get_Report_Title_Static();
  static void GetSystemColumnsStatic(std::vector<QBillColumn>& columns);

  // Appends the record of one wire: its end points, the symbols and pins exactly at its
  // ends (same page), the page and zone of each end and its cable. The pins may be any
  // list; only those at the wire's ends count, in list order. An end of a wire of a
  // diagram page that lies on another wire of its page (a tee) and on no pin names the
  // device its circuit leads to there, as the lists of terminals and cables do.
  void Add_Wire_Record(QPoly* wire, const std::vector<JedenVyvod>& pins);
  void Get_Wire_Records_Normal(const std::vector<QPoly*>& wires, const std::vector<JedenVyvod>& pins);
  void Get_Wire_Records_Normal(const std::vector<CSpoj*>& wires, const std::vector<JedenVyvod>& pins);
  // One record per wire name, in name order, after one record per unnamed wire.
  void Get_Wire_Records_Merged(const std::vector<QPoly*>& wires, const std::vector<JedenVyvod>& pins);
  // The summed lengths of the named wires, with the scale of their pages.
  void Get_Wire_Lens(const std::vector<QPoly*>& wires);

  const std::vector<std::shared_ptr<WireWithElemsRecord>>& GetRecords() const { return m_records; }
  const std::map<CString, QNumber>& GetLens() const { return m_lens; }
  void InsertColumns(IGrid* table);
  void RefreshAfterReloadFromDoc(QCollectionPages* diagram, IGrid* table, bool onPaper) {
    RefreshGrid(diagram, table, onPaper);
  }
  // The value a column shows for a record.
  CString GetCellText(const WireWithElemsRecord& record, const CString& internalName) const;

  // ---- QReportPage
  bool Is_Connect_Wires_Visible() override { return true; }
  TypesOfPages GetTypeOfPage() override { return PAGE_TYPE_LOW; }
  void ReloadFromDoc(QCollectionPages* diagram, bool flag) override;
  void RefreshGrid(QCollectionPages* diagram, IGrid* table, bool onPaper) override;
  void OnClickedToSort(int column, IGrid* table, bool ascending) override;
  void PrepareDefaultColumns(std::shared_ptr<QConfRepCols> diagramColumns) override;
  CString Get_Report_Title() override { return Get_Report_Title_Static(); }
  CString GetConfigName() override { return L"LowCols"; }
  CString GetTagColumns() override { return L"LowColumns"; }
  void GetSystemColumns(std::vector<QBillColumn>& columns) override { GetSystemColumnsStatic(columns); }
  bool Is_Merged_LOW() override { return m_merged; }
  void Set_Connect_Wires(bool merged) override { m_merged = merged; }
  void GetReadOnlyColumns(std::vector<CString>& names) override;
  void LoadFromXmlChildren(CMarkup* reader) override;
  void SaveToXmlChildren(CMarkup* writer) override;

 protected:
  RuleCompare Get_Rule_Compare() const override { return &QReportGridLow::CompareByRule; }

 private:
  static int CompareByRule(const QReportSortRule& rule, const CString& a, const CString& b);
  // The pins of a list that lie at the wire's first or last point on its page, in list
  // order; through an index, so that large diagrams stay fast.
  class PinIndex;
  // The wires of each diagram page by their straight runs, to tell a tee's end from a
  // free one without a walk of the page's wires for every end.
  class TeeIndex;
  void AddRecord(QPoly* wire, const std::vector<JedenVyvod>& pins, const PinIndex& index, TeeIndex& tees);
  void BuildMerged(const std::vector<QPoly*>& wires, const std::vector<JedenVyvod>& pins, const PinIndex& index);

  std::vector<std::shared_ptr<WireWithElemsRecord>> m_records;
  std::map<CString, QNumber> m_lens;
  bool m_merged = false;
};

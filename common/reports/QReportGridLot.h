#pragma once
// The list of terminals: one row per terminal of every terminal-block symbol, with, for
// each of its two sides, the wire connected there, its cable and the symbol, pin and
// position at the wire's far end (found on the wire's page, or on another page where a
// wire of the same name continues). Pins with the same label form one terminal; the
// direction letter of the pin tells the side ("i" the first side). Every wire at a pin and
// every pin of a terminal is listed: a side with more wires than the other takes further
// rows of the same terminal.
#include <map>
#include <vector>

#include "reports/QReportPage.h"
#include "reports/QUtilsReport.h"

class CElem;
class CSpoj;

class Outlet_With_Wires_Record {
 public:
  // The five texts of one side: wire, cable, symbol, pin, position.
  enum { WIRE = 0, CABLE, SYMBOL, PIN, POSITION, COUNT };

  Outlet_With_Wires_Record() = default;
  Outlet_With_Wires_Record(const Outlet_With_Wires_Record&) = default;
  Outlet_With_Wires_Record& operator=(const Outlet_With_Wires_Record&) = default;
  virtual ~Outlet_With_Wires_Record() = default;

  // Side 0 the first ("from"), 1 the second ("to").
  const CString& Get(int side, int what) const { return m_texts[side][what]; }
  void SetSide(int side, const std::vector<CString>& texts, bool wired);
  bool HasWire(int side) const { return m_wired[side]; }
  CElem* GetSymbol() const { return m_symbol; }
  void SetSymbol(CElem* symbol) { m_symbol = symbol; }
  const CString& GetLabel() const { return m_label; }
  void SetLabel(const CString& label) { m_label = label; }

 private:
  CString m_texts[2][COUNT];
  bool m_wired[2] = {false, false};
  CElem* m_symbol = nullptr;
  CString m_label;
};

class QReportGridLot : public QReportPage {
 public:
  // The rows of one terminal-block symbol: by pin label (code-unit order), each label
  // with its rows in the order the pins and wires were met.
  using TerminalMap = std::map<CString, std::vector<Outlet_With_Wires_Record>>;

  QReportGridLot();
  QReportGridLot(const QReportGridLot&) = default;
  QReportGridLot& operator=(const QReportGridLot&) = default;
  ~QReportGridLot() override;

  static CString Get_Report_Title_Static();
  static void GetSystemColumnsStatic(std::vector<QBillColumn>& columns);

  // The five texts of the side of one wire at a pin: its name and cable, and the symbol,
  // pin and position at its far end.
  static void Assign_Wire_To_Outlet_Record(const QUtilsReport::PageMap& map, std::vector<CString>& texts,
                                           CSpoj* wire, bool pinAtFirstPoint);
  // Stores one side of a terminal: into the first row of the label whose side has no
  // wire yet, else a new row; a side without a wire only makes sure the terminal has a row.
  static void InsertOneOutlet(const CString& label, CElem* terminal, const std::vector<CString>& texts, int side,
                              bool wired, TerminalMap& map);

  const std::vector<TerminalMap>& GetTerminals() const { return m_terminals; }
  void InsertColumns(IGrid* table);
  void RefreshAfterReloadFromDoc(QCollectionPages* diagram, IGrid* table, bool onPaper) {
    RefreshGrid(diagram, table, onPaper);
  }
  static CString GetCellText(const Outlet_With_Wires_Record& record, const CString& internalName);

  // ---- QReportPage
  TypesOfPages GetTypeOfPage() override { return PAGE_TYPE_LOT; }
  void ReloadFromDoc(QCollectionPages* diagram, bool flag) override;
  void RefreshGrid(QCollectionPages* diagram, IGrid* table, bool onPaper) override;
  void OnClickedToSort(int column, IGrid* table, bool ascending) override;
  void PrepareDefaultColumns(std::shared_ptr<QConfRepCols> diagramColumns) override;
  CString Get_Report_Title() override { return Get_Report_Title_Static(); }
  CString GetConfigName() override { return L"LotCols"; }
  CString GetTagColumns() override { return L"LotColumns"; }
  void GetSystemColumns(std::vector<QBillColumn>& columns) override { GetSystemColumnsStatic(columns); }
  void GetReadOnlyColumns(std::vector<CString>& names) override;
  bool Allow_New_Column() override { return false; }
  void LoadFromXmlChildren(CMarkup*) override {}
  void SaveToXmlChildren(CMarkup*) override {}

 protected:
  RuleCompare Get_Rule_Compare() const override { return &QReportGridLot::CompareByRule; }

 private:
  static int CompareByRule(const QReportSortRule& rule, const CString& a, const CString& b);

  std::vector<TerminalMap> m_terminals;
};

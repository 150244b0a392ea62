/*
 * Collects what is wired to the pins of each terminal symbol and shows it as a table. A reload
 * walks the page map, finds the wires ending at each pin, turns each wire into five texts about
 * its far end and files them in rows by pin label. A refresh only lays out the stored rows in the
 * configured columns, so a changed diagram needs a reload first. The rows hold plain symbol
 * pointers and are of use only while those symbols exist.
 */
#include "reports/QReportGridLot.h"

#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "electrical/CElem.h"
#include "electrical/QAttribute.h"
#include "electrical/Spoj.h"
#include "foundation/QUtilsText.h"

namespace {

// The order counts: GetSystemColumnsStatic and GetCellText pick names by their place here, four
// for the first side, the terminal, then the same four mirrored for the second side.
const wchar_t* const kColumns[] = {L"_from_zone", L"_from_symbol", L"_from_cable", L"_from_wire", L"_term_name",
                                   L"_to_wire",   L"_to_cable",    L"_to_symbol",  L"_to_zone"};

CString Decimal(int n) {
  CString s;
  s.Format(L"%d", n);
  return s;
}

}  // namespace

// Side indexes two-element arrays and must be 0 or 1. Texts beyond five are dropped; with fewer,
// the remaining ones keep their former value.
void Outlet_With_Wires_Record::SetSide(int side, const std::vector<CString>& texts, bool wired) {
  for (int i = 0; i < COUNT && i < static_cast<int>(texts.size()); ++i) m_texts[side][i] = texts[i];
  m_wired[side] = wired;
}

QReportGridLot::QReportGridLot() { SetName(Get_Report_Title_Static()); }

QReportGridLot::~QReportGridLot() = default;

CString QReportGridLot::Get_Report_Title_Static() { return TranslateMenu(L"ids_menu_file_listofterminals_s"); }

void QReportGridLot::GetSystemColumnsStatic(std::vector<QBillColumn>& columns) {
  columns.emplace_back(kColumns[0], Translate(L"ids_listofwires_sector") + L" 1", 0);
  columns.emplace_back(kColumns[1], Translate(L"ids_reference") + L" 1", 0);
  columns.emplace_back(kColumns[2], Translate(L"ids_wire_cable") + L" 1", 0);
  columns.emplace_back(kColumns[3], Translate(L"ids_wire") + L" 1", 0);
  columns.emplace_back(kColumns[4], Translate(L"ids_terminal"), 0);
  columns.emplace_back(kColumns[5], Translate(L"ids_wire") + L" 2", 0);
  columns.emplace_back(kColumns[6], Translate(L"ids_wire_cable") + L" 2", 0);
  columns.emplace_back(kColumns[7], Translate(L"ids_reference") + L" 2", 0);
  columns.emplace_back(kColumns[8], Translate(L"ids_listofwires_sector") + L" 2", 0);
}

void QReportGridLot::GetReadOnlyColumns(std::vector<CString>& names) {
  for (const wchar_t* name : kColumns) names.push_back(name);
}

void QReportGridLot::PrepareDefaultColumns(std::shared_ptr<QConfRepCols> diagramColumns) {
  m_columns.Clear();
  if (diagramColumns && diagramColumns->HasElems()) {
    for (const auto& column : diagramColumns->GetColumns()) m_columns.Add(column);
    return;
  }
  Add_Init_Columns(std::vector<CString>(std::begin(kColumns), std::end(kColumns)));
}

// ------------------------------------------------------------------ collecting

void QReportGridLot::Assign_Wire_To_Outlet_Record(const QUtilsReport::PageMap& map, std::vector<CString>& texts,
                                                  CSpoj* wire, bool pinAtFirstPoint) {
  // Five entries whatever follows, so that a null wire, or one with nothing at its far end, gives
  // blanks and not the previous wire's texts from the reused vector.
  texts.assign(Outlet_With_Wires_Record::COUNT, CString());
  if (!wire) return;
  texts[0] = wire->GetWireName();
  texts[1] = wire->GetCable();
  // True asks for the wire's first point, so a wire that starts at the pin gives its last point
  // here.
  const CPoint far = wire->GetEndingPoint(!pinAtFirstPoint);
  const auto* page = dynamic_cast<const QDocSxe*>(wire->GetDocument());
  const auto pins = map.pins.find(page);
  CElem* symbol = nullptr;
  CString pin;
  // The pin at the far end, else the device the far end's net leads to (a tee on a
  // junction or on another wire).
  if ((pins != map.pins.end() && pins->second.Near(far, symbol, pin)) ||
      (page && (symbol = page->Get_CElem_On_Net_Of_Wire_End(!pinAtFirstPoint, wire, pin)) != nullptr)) {
    texts[2] = symbol->GetRefText();
    texts[3] = pin;
    texts[4] = symbol->GetPageAndZone();
    return;
  }
  // An unnamed wire has nothing to be matched by on another page, so its symbol, pin and position
  // stay blank.
  if (!texts[0].IsEmpty()) {
    if (CElem* found = QUtilsReport::FindContinuedSymbol(map, wire, pin)) {
      texts[2] = found->GetLabelForListOfObjects();
      texts[3] = pin;
      texts[4] = found->GetPageAndZone();
    }
  }
}

void QReportGridLot::InsertOneOutlet(const CString& label, CElem* terminal, const std::vector<CString>& texts,
                                     int side, bool wired, TerminalMap& map) {
  auto& rows = map[label];
  Outlet_With_Wires_Record* target = nullptr;
  // A pin without wires adds a blank row only when its label has none yet. That row counts as free
  // on both sides, so a wire met later at another pin of the label fills it.
  if (!wired) {
    if (!rows.empty()) return;
  } else {
    // With wires A and B on side 0 and then C on side 1 of one label, A opens the first row, B
    // finds side 0 taken and opens a second, and C goes beside A in the first.
    for (auto& row : rows)
      if (!row.HasWire(side)) {
        target = &row;
        break;
      }
  }
  if (!target) {
    rows.emplace_back();
    target = &rows.back();
  }
  target->SetSide(side, texts, wired);
  target->SetSymbol(terminal);
  target->SetLabel(label);
}

void QReportGridLot::ReloadFromDoc(QCollectionPages* diagram, bool) {
  if (!diagram) return;
  // Must come before the wires are read, as Assign_Wire_To_Outlet_Record takes the cable text from
  // the wire itself.
  QUtilsReport::AssignCableNamesToWires(diagram);
  QUtilsReport::PageMap map;
  QUtilsReport::FillPageMap(diagram, map);
  if (!m_columns.HasElems()) PrepareDefaultColumns(diagram->GetConfColumns(PAGE_TYPE_LOT));
  m_terminals.clear();
  std::map<const QDocSxe*, QUtilsReport::WireEndLocator> ends;
  for (QDocSxe* page : map.pages) ends[page] = QUtilsReport::WireEndLocator(map.wires[page]);
  std::vector<CString> texts;
  std::vector<std::pair<CSpoj*, bool>> wires;
  for (QDocSxe* page : map.pages) {
    for (CElem* symbol : map.symbols[page]) {
      if (!symbol || !symbol->IsTerminal()) continue;
      std::vector<CPoint> points;
      symbol->GetVyvody(points);
      // One map per symbol, so that equal labels on two terminal blocks stay separate terminals.
      TerminalMap terminal;
      for (size_t i = 0; i < points.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        // Pins count from 1 in the attribute names: the first point looks up "_o1". Without that
        // attribute the pin is labelled with its number and belongs to the second side.
        CString label = Decimal(n);
        int side = 1;
        if (auto attribute = symbol->GetAttributeByName(L"_o" + Decimal(n))) {
          label = attribute->GetValue();
          side = CElem::Custom2OutletDirection(attribute->GetCustom());
        }
        wires.clear();
        ends[page].Near(points[i], wires);
        if (wires.empty()) {
          texts.assign(Outlet_With_Wires_Record::COUNT, CString());
          InsertOneOutlet(label, symbol, texts, side, false, terminal);
        }
        for (const auto& [wire, atFirst] : wires) {
          Assign_Wire_To_Outlet_Record(map, texts, wire, atFirst);
          InsertOneOutlet(label, symbol, texts, side, true, terminal);
        }
      }
      m_terminals.push_back(std::move(terminal));
    }
  }
}

// ------------------------------------------------------------------ the table

namespace {

// The far end "symbol: pin"; a side without one stays empty, not a lone ":".
CString FarEnd(const CString& symbol, const CString& pin) {
  if (symbol.IsEmpty()) return pin;
  if (pin.IsEmpty()) return symbol;
  return symbol + L": " + pin;
}

}  // namespace

CString QReportGridLot::GetCellText(const Outlet_With_Wires_Record& r, const CString& name) {
  using R = Outlet_With_Wires_Record;
  if (name == kColumns[0]) return r.Get(0, R::POSITION);
  if (name == kColumns[1]) return FarEnd(r.Get(0, R::SYMBOL), r.Get(0, R::PIN));
  if (name == kColumns[2]) return r.Get(0, R::CABLE);
  if (name == kColumns[3]) return r.Get(0, R::WIRE);
  // Reads like "X1 : 10". CompareByRule looks for this very separator, so a change here needs the
  // same change there.
  if (name == kColumns[4]) return (r.GetSymbol() ? r.GetSymbol()->GetRefText() : CString()) + L" : " + r.GetLabel();
  if (name == kColumns[5]) return r.Get(1, R::WIRE);
  if (name == kColumns[6]) return r.Get(1, R::CABLE);
  if (name == kColumns[7]) return FarEnd(r.Get(1, R::SYMBOL), r.Get(1, R::PIN));
  if (name == kColumns[8]) return r.Get(1, R::POSITION);
  return CString();
}

void QReportGridLot::InsertColumns(IGrid* table) {
  table->DeleteAllItems();
  for (const auto& column : m_columns.GetColumns()) table->InsertColumn(column->GetNameExt());
}

void QReportGridLot::RefreshGrid(QCollectionPages*, IGrid* table, bool onPaper) {
  IGrid* t = table ? table : &m_paper;
  t->SetListMode();
  InsertColumns(t);
  const auto columns = m_columns.GetColumns();
  std::vector<COLORREF> backgrounds;
  for (const auto& column : columns) backgrounds.push_back(GetColumnBgColor(column->GetNameInt()));
  for (const auto& terminal : m_terminals)
    for (const auto& [label, rows] : terminal)
      for (const auto& record : rows) {
        const int r = t->InsertRow();
        // The row carries its symbol, not its place in m_terminals, which a sorted table no longer
        // follows.
        t->SetItemData(r, 0, QRowData::Object(record.GetSymbol()));
        for (size_t i = 0; i < columns.size(); ++i) {
          const int c = static_cast<int>(i);
          t->SetItemText(r, c, GetCellText(record, columns[i]->GetNameInt()));
          t->SetItemFormat(r, c, columns[i]->GetAlign());
          if (!onPaper) t->SetItemBkColour(r, c, backgrounds[i]);
        }
      }
  t->SetFixedRowCount(1);
  t->AutoSizeColumns(0);
  Auto_Scale_If_Needed(t);
  t->SetHeaderSort();
  // Comes after the rows are filled, because the numeric test and the sort work on the table's
  // cells. OnClickedToSort goes first to renew the sort rule for the present contents. With no
  // column chosen the rows keep the order of pages, symbols and labels.
  if (m_sortColumn >= 0) {
    OnClickedToSort(m_sortColumn, t, m_sortAscending);
    SortTable(t, m_sortColumn, GetColumnName(m_sortColumn), m_sortNumeric);
  } else {
    t->SetCompareFunction(Get_Compare_Function());
  }
}

// ------------------------------------------------------------------ sorting

void QReportGridLot::OnClickedToSort(int column, IGrid* table, bool ascending) {
  const CString name = GetColumnName(column);
  // The two excepted columns count as text even if their cells look like numbers; so does any
  // column when there is no table to test.
  const bool numeric = name != L"_from_cable" && name != L"_from_symbol" && table && IsColumnNumeric(table, column);
  ApplyClickToSort(column, ascending, numeric);
  UpdateSortRule(name, numeric);
}

// The column name decides before the numeric flag, so "_from_cable" and "_term_name" keep their
// own comparison whatever the flag says.
int QReportGridLot::CompareByRule(const QReportSortRule& rule, const CString& a, const CString& b) {
  if (rule.columnName == L"_from_cable") return QUtilsText::CompareElemTypes(a, b);
  if (rule.columnName == L"_term_name") {
    // The cells read "X1 : 10": the blanks around the colon are not part of either name.
    CString x = a, y = b;
    x.Replace(L" : ", L":");
    y.Replace(L" : ", L":");
    return QUtilsText::Compare_Terminal_Refs(x, y);
  }
  if (rule.numeric) return CompareNumbers(a, b);
  return QUtilsText::CompareStringUnicode(a, b);
}

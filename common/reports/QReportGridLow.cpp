/*
 * Turns the diagram's connections into wire records and shows them as a table, one record per
 * piece or, in merged mode, one per wire name. A reload gathers pins and connections, indexes the
 * pins by page and point, and lets AddRecord or BuildMerged fill m_records; merged mode also fills
 * m_lens with length totals. A refresh works from these stored results, so a change of mode or
 * drawing needs a reload first. Names, attributes and single lengths are read from the wires only
 * when the cells are written, so the wires must still exist then.
 */
#include "reports/QReportGridLow.h"

#include <algorithm>
#include <unordered_map>

#include "Markup.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "drawing/DrawPoly.h"
#include "electrical/CElem.h"
#include "electrical/QUtilsWire.h"
#include "electrical/Spoj.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsText.h"
#include "reports/QUtilsReport.h"

namespace {

// The system names all begin with "_". GetCellText relies on it to tell them from wire attributes,
// so a system name without it would be looked up as an attribute.
constexpr const wchar_t* kColZoneFrom = L"_zone_from";
constexpr const wchar_t* kColFrom = L"_from";
constexpr const wchar_t* kColNameFrom = L"_name_from";
constexpr const wchar_t* kColName = L"_name";
constexpr const wchar_t* kColCable = L"_cable";
constexpr const wchar_t* kColLen = L"_len";
constexpr const wchar_t* kColTo = L"_to";
constexpr const wchar_t* kColNameTo = L"_name_to";
constexpr const wchar_t* kColZoneTo = L"_zone_to";
constexpr const wchar_t* kAttrMerged = L"low_merged";

// The length of a wire with the scale of its page.
QNumber ScaledLength(const QPoly* wire) {
  QNumber length(wire->CalcLength());
  if (const auto* page = dynamic_cast<const QDocSxe*>(wire->GetDocument()))
    QUtilsConvert::Apply_Scale(length, page->GetScale());
  return length;
}

CString WireName(const QPoly* wire) { return const_cast<QPoly*>(wire)->GetWireName(); }

CString SymbolAndPin(CElem* symbol, const CString& pin, bool listLabel) {
  // No symbol gives a blank cell. Symbol K1 with pin 3 gives "K1: 3", and the colon stays even if
  // the pin is empty.
  if (!symbol) return CString();
  return (listLabel ? symbol->GetLabelForListOfObjects() : symbol->GetRefText()) + L": " + pin;
}

}  // namespace

// Pins by page and point; each key lists its pins' places in the pin list, ascending.
class QReportGridLow::PinIndex {
 public:
  explicit PinIndex(const std::vector<JedenVyvod>& pins) {
    m_map.reserve(pins.size());
    // The lists hold places, not pins, so AtEnds must be given the same unchanged list the index
    // was built from. Pins without a symbol have no page and are left out.
    for (size_t i = 0; i < pins.size(); ++i)
      if (pins[i].symbol) m_map[Key(pins[i].symbol->GetDocument(), pins[i].point)].push_back(i);
  }
  // The pins at either end of the wire on its page, in list order.
  void AtEnds(const QPoly* wire, const std::vector<JedenVyvod>& pins, std::vector<JedenVyvod>& out) const {
    out.clear();
    CPoint first, last;
    if (!wire->DejPrvni(&first) || !wire->DejPosledni(&last)) return;
    std::vector<size_t> places;
    for (const CPoint& p : {first, last}) {
      const auto it = m_map.find(Key(wire->GetDocument(), p));
      if (it != m_map.end()) places.insert(places.end(), it->second.begin(), it->second.end());
      // A closed wire ends where it starts; a second look would list the same pins twice.
      if (first == last) break;
    }
    // Each end's places ascend, but joined they may not: 4 and 9 from the first end, then 2 from
    // the last, become 2, 4, 9, the order of the pin list.
    std::sort(places.begin(), places.end());
    for (size_t i : places) out.push_back(pins[i]);
  }

 private:
  struct Key {
    Key(const void* d, const CPoint& p) : doc(d), x(p.x), y(p.y) {}
    const void* doc;
    int x, y;
    bool operator==(const Key& o) const { return doc == o.doc && x == o.x && y == o.y; }
  };
  struct Hash {
    // x and y are mixed in differently, so that swapped coordinates seldom fall together. Equal
    // hashes cost only time, as operator== settles the match.
    size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.doc) ^ (static_cast<size_t>(static_cast<unsigned>(k.x)) * 0x9E3779B1u) ^
             (static_cast<size_t>(static_cast<unsigned>(k.y)) << 20);
    }
  };
  std::unordered_map<Key, std::vector<size_t>, Hash> m_map;
};

class QReportGridLow::TeeIndex {
 public:
  // Whether the point lies on a straight run of a wire of the page other than the wire.
  bool OnOtherWire(const QDocSxe* page, const CSpoj* wire, const CPoint& p) {
    const Runs& runs = Of(page);
    // The point is sought among the vertical runs at its x and the horizontal runs at its y. A run
    // from (10,0) to (10,50) is stored under x 10 as 0 to 50, so (10,20) lies on it; the run's two
    // ends count as well.
    for (const auto* lines : {&runs.vertical, &runs.horizontal}) {
      const bool vertical = lines == &runs.vertical;
      const auto it = lines->find(vertical ? p.x : p.y);
      if (it == lines->end()) continue;
      const int along = vertical ? p.y : p.x;
      for (const Run& run : it->second)
        if (run.wire != wire && run.from <= along && along <= run.to) return true;
    }
    return false;
  }

 private:
  struct Run {
    int from, to;
    const CSpoj* wire;
  };
  struct Runs {
    std::unordered_map<int, std::vector<Run>> vertical;    // by x
    std::unordered_map<int, std::vector<Run>> horizontal;  // by y
  };
  const Runs& Of(const QDocSxe* page) {
    // Filled at the first question about a page and then kept, even when the page has no wires.
    // Later changes to the wires are not seen, so a TeeIndex should live no longer than one build
    // of the records.
    auto [it, added] = m_pages.try_emplace(page);
    if (!added) return it->second;
    std::vector<CSpoj*> wires;
    page->GetAllWires(wires);
    for (const CSpoj* w : wires) {
      const int n = w ? w->GetPointsCount() : 0;
      for (int k = 1; k < n; ++k) {
        const CPoint a = w->GetPoint(k - 1).ToCPoint(), b = w->GetPoint(k).ToCPoint();
        // A slanted piece goes into neither table, so a point on it is not found; a piece of no
        // length goes into both.
        if (a.x == b.x) it->second.vertical[a.x].push_back({std::min(a.y, b.y), std::max(a.y, b.y), w});
        if (a.y == b.y) it->second.horizontal[a.y].push_back({std::min(a.x, b.x), std::max(a.x, b.x), w});
      }
    }
    return it->second;
  }
  std::unordered_map<const QDocSxe*, Runs> m_pages;
};

QReportGridLow::QReportGridLow() { SetName(Get_Report_Title_Static()); }

QReportGridLow::~QReportGridLow() = default;

CString QReportGridLow::Get_Report_Title_Static() { return TranslateMenu(L"ids_menu_file_listofwires_s"); }

void QReportGridLow::GetSystemColumnsStatic(std::vector<QBillColumn>& columns) {
  columns.emplace_back(kColZoneFrom, Translate(L"ids_listofwires_sector") + L"1", 0);
  columns.emplace_back(kColFrom, Translate(L"ids_reference") + L"1", 0);
  columns.emplace_back(kColNameFrom, Translate(L"ids_full_name") + L"1", 0);
  columns.emplace_back(kColName, Translate(L"ids_name"), 0);
  columns.emplace_back(kColCable, Translate(L"ids_wire_cable") + L"1", 0);
  columns.emplace_back(kColLen, Translate(L"ids_len"), 2);
  columns.emplace_back(kColTo, Translate(L"ids_reference") + L"2", 0);
  columns.emplace_back(kColNameTo, Translate(L"ids_full_name") + L"2", 0);
  columns.emplace_back(kColZoneTo, Translate(L"ids_listofwires_sector") + L"2", 0);
}

void QReportGridLow::GetReadOnlyColumns(std::vector<CString>& names) {
  // The wire's name is the one system column left out of the read-only list.
  for (const wchar_t* name : {kColZoneFrom, kColFrom, kColNameFrom, kColCable, kColLen, kColTo, kColNameTo, kColZoneTo})
    names.push_back(name);
}

void QReportGridLow::PrepareDefaultColumns(std::shared_ptr<QConfRepCols> diagramColumns) {
  m_columns.Clear();
  if (diagramColumns && diagramColumns->HasElems()) {
    for (const auto& column : diagramColumns->GetColumns()) m_columns.Add(column);
    return;
  }
  Add_Init_Columns({kColZoneFrom, kColFrom, kColName, kColTo, kColZoneTo});
}

// ------------------------------------------------------------------ records

void QReportGridLow::AddRecord(QPoly* wire, const std::vector<JedenVyvod>& pins, const PinIndex& index,
                               TeeIndex& tees) {
  if (!wire) return;
  auto record = std::make_shared<WireWithElemsRecord>();
  record->SetSpoj(wire);
  std::vector<JedenVyvod> atEnds;
  index.AtEnds(wire, pins, atEnds);
  QUtilsWire::AddElemsToWireRecord_Normal(wire, *record, atEnds);
  // Zones, cable and the tee search need a diagram page; elsewhere the record has only what the
  // pins at its ends gave.
  if (const auto* page = dynamic_cast<QDocSxe*>(wire->GetDocument())) {
    record->SetSectorFrom(wire->GetPageAndZone(true));
    record->SetSectorTo(wire->GetPageAndZone(false));
    record->Set_Cable(wire->GetCable());
    // A tee's end: the device its circuit leads to.
    const auto* spoj = dynamic_cast<const CSpoj*>(wire);
    for (const bool first : {true, false}) {
      // A symbol already found at the end has precedence over the circuit, and a wire of fewer
      // than two points has no run to follow.
      if (!spoj || spoj->GetPointsCount() < 2 || (first ? record->GetElem1() : record->GetElem2())) continue;
      // The lookup comes before the circuit search, which is then made only from an end that
      // touches another wire; a free end stays blank.
      if (!tees.OnOtherWire(page, spoj, spoj->GetEndingPoint(first))) continue;
      CString label;
      CElem* symbol = page->Get_CElem_On_Net_Of_Wire_End(first, spoj, label);
      if (!symbol) continue;
      if (first) {
        record->SetElem1(symbol);
        record->SetElemOutletNo1(label);
      } else {
        record->SetElem2(symbol);
        record->SetElemOutletNo2(label);
      }
    }
  }
  // A real wire gets a row even with both ends free, any other connection only if a symbol was
  // found for at least one end.
  if (wire->IsWire() || record->GetElem1() || record->GetElem2()) m_records.push_back(std::move(record));
}

// Builds both indexes for a single wire, so for many wires Get_Wire_Records_Normal is the cheaper
// way. Both append to m_records and clear nothing.
void QReportGridLow::Add_Wire_Record(QPoly* wire, const std::vector<JedenVyvod>& pins) {
  TeeIndex tees;
  AddRecord(wire, pins, PinIndex(pins), tees);
}

void QReportGridLow::Get_Wire_Records_Normal(const std::vector<QPoly*>& wires, const std::vector<JedenVyvod>& pins) {
  const PinIndex index(pins);
  TeeIndex tees;
  for (QPoly* wire : wires) AddRecord(wire, pins, index, tees);
}

void QReportGridLow::Get_Wire_Records_Normal(const std::vector<CSpoj*>& wires, const std::vector<JedenVyvod>& pins) {
  const PinIndex index(pins);
  TeeIndex tees;
  for (CSpoj* wire : wires) AddRecord(wire, pins, index, tees);
}

void QReportGridLow::BuildMerged(const std::vector<QPoly*>& wires, const std::vector<JedenVyvod>& pins,
                                 const PinIndex& index) {
  // Wires without a name are not one connection: each keeps a row of its own, ahead of
  // the named ones, in the order of the wires.
  std::map<CString, std::shared_ptr<WireWithElemsRecord>> byName;
  std::vector<JedenVyvod> atEnds;
  for (QPoly* wire : wires) {
    if (!wire) continue;
    const CString name = WireName(wire);
    std::shared_ptr<WireWithElemsRecord> record;
    if (name.IsEmpty()) {
      record = std::make_shared<WireWithElemsRecord>();
      // Stored at once, while the named records wait in byName until the loop ends; this is what
      // puts the unnamed ones first.
      m_records.push_back(record);
    } else {
      auto& slot = byName[name];
      // The first piece of a name opens the record and further pieces join it, also from other
      // pages.
      if (!slot) slot = std::make_shared<WireWithElemsRecord>();
      record = slot;
    }
    record->SetSpoj(wire);
    index.AtEnds(wire, pins, atEnds);
    QUtilsWire::AddElemsToWireRecord_Merged(wire, *record, atEnds);
  }
  for (auto& [name, record] : byName) m_records.push_back(record);
}

void QReportGridLow::Get_Wire_Records_Merged(const std::vector<QPoly*>& wires, const std::vector<JedenVyvod>& pins) {
  BuildMerged(wires, pins, PinIndex(pins));
}

void QReportGridLow::Get_Wire_Lens(const std::vector<QPoly*>& wires) {
  m_lens.clear();
  for (QPoly* wire : wires) {
    if (!wire) continue;
    const CString name = WireName(wire);
    if (name.IsEmpty()) continue;
    // Each piece is scaled before it is added, as the pieces may lie on pages of different scale:
    // scaled lengths of 120 and 80 give 200. A new name starts from a default QNumber, which has
    // to count as zero.
    m_lens[name] = m_lens[name] + ScaledLength(wire);
  }
}

void QReportGridLow::ReloadFromDoc(QCollectionPages* diagram, bool) {
  if (!diagram) return;
  // Has to run before the records are built, since AddRecord takes the cable text from the wire.
  QUtilsReport::AssignCableNamesToWires(diagram);
  if (!m_columns.HasElems()) PrepareDefaultColumns(diagram->GetConfColumns(PAGE_TYPE_LOW));
  std::vector<CElem*> symbols;
  QUtilsReport::AllSymbols(diagram, symbols);
  std::vector<JedenVyvod> pins;
  QUtilsWire::NaplnPoleVyvodu(symbols, pins);
  std::vector<QPoly*> connections;
  QUtilsReport::AllConnections(diagram, connections);
  m_records.clear();
  const PinIndex index(pins);
  if (m_merged) {
    Get_Wire_Lens(connections);
    BuildMerged(connections, pins, index);
  } else {
    // Totals of an earlier merged reload would otherwise remain visible through GetLens.
    m_lens.clear();
    TeeIndex tees;
    for (QPoly* wire : connections) AddRecord(wire, pins, index, tees);
  }
}

// ------------------------------------------------------------------ the table

CString QReportGridLow::GetCellText(const WireWithElemsRecord& r, const CString& name) const {
  QPoly* wire = r.GetSpoj();
  if (!name.IsEmpty() && name[0] == L'_') {
    if (name == kColZoneFrom) return r.GetSectorFrom();
    if (name == kColFrom) return SymbolAndPin(r.GetElem1(), r.GetElemOutletNo1(), false);
    if (name == kColNameFrom) return SymbolAndPin(r.GetElem1(), r.GetElemOutletNo1(), true);
    if (name == kColName) return wire ? WireName(wire) : CString();
    if (name == kColCable) return r.Get_Cable();
    if (name == kColLen) {
      QNumber length(0);
      const CString wireName = wire ? WireName(wire) : CString();
      // In merged mode a named wire shows the total of its name, or 0 if none was summed. An
      // unnamed one has no total and shows its own length, as do all wires in normal mode.
      if (m_merged && !wireName.IsEmpty()) {
        const auto it = m_lens.find(wireName);
        if (it != m_lens.end()) length = it->second;
      } else if (wire) {
        length = ScaledLength(wire);
      }
      return QUtilsConvert::ToString_With_Unit(length);
    }
    if (name == kColTo) return SymbolAndPin(r.GetElem2(), r.GetElemOutletNo2(), false);
    if (name == kColNameTo) return SymbolAndPin(r.GetElem2(), r.GetElemOutletNo2(), true);
    if (name == kColZoneTo) return r.GetSectorTo();
    // An unknown name with a leading "_" gives a blank and is not tried as an attribute.
    return CString();
  }
  CString value;
  if (wire) wire->Get_Attribute_Value_By_Name(name, value);
  return value;
}

void QReportGridLow::InsertColumns(IGrid* table) {
  table->DeleteAllItems();
  for (const auto& column : m_columns.GetColumns()) table->InsertColumn(column->GetNameExt());
}

void QReportGridLow::RefreshGrid(QCollectionPages*, IGrid* table, bool onPaper) {
  IGrid* t = table ? table : &m_paper;
  t->SetListMode();
  InsertColumns(t);
  const auto columns = m_columns.GetColumns();
  std::vector<COLORREF> backgrounds;
  for (const auto& column : columns) backgrounds.push_back(GetColumnBgColor(column->GetNameInt()));
  for (const auto& record : m_records) {
    const int r = t->InsertRow();
    t->SetItemData(r, 0, QRowData::Object(record->GetSpoj()));
    for (size_t i = 0; i < columns.size(); ++i) {
      const int c = static_cast<int>(i);
      t->SetItemText(r, c, GetCellText(*record, columns[i]->GetNameInt()));
      t->SetItemFormat(r, c, columns[i]->GetAlign());
      if (!onPaper) t->SetItemBkColour(r, c, backgrounds[i]);
    }
  }
  t->SetFixedRowCount(1);
  t->AutoSizeColumns(0);
  t->AutoSizeRows();
  t->ExpandColumnsToFit(true);
  Auto_Scale_If_Needed(t);
  t->SetHeaderSort();
  // The rows must be in place first. OnClickedToSort renews the sort rule from the present cells
  // before SortTable runs; with no column chosen the rows keep the order of the records.
  if (m_sortColumn >= 0) {
    OnClickedToSort(m_sortColumn, t, m_sortAscending);
    SortTable(t, m_sortColumn, GetColumnName(m_sortColumn), m_sortNumeric);
  } else {
    t->SetCompareFunction(Get_Compare_Function());
  }
}

// ------------------------------------------------------------------ sorting

void QReportGridLow::OnClickedToSort(int column, IGrid* table, bool ascending) {
  const CString name = GetColumnName(column);
  // Names and lengths are never flagged numeric: CompareByRule has a comparison of its own for
  // each, and length cells carry a unit.
  const bool numeric = name != kColName && name != kColLen && table && IsColumnNumeric(table, column);
  ApplyClickToSort(column, ascending, numeric);
  UpdateSortRule(name, numeric);
}

int QReportGridLow::CompareByRule(const QReportSortRule& rule, const CString& a, const CString& b) {
  if (rule.columnName == kColName) return QUtilsText::CompareElemTypes(a, b);
  if (rule.columnName == kColLen) return QUtilsText::CompareNumAlpha(a, b);
  if (rule.numeric) return CompareNumbers(a, b);
  return QUtilsText::CompareStringUnicode(a, b);
}

// ------------------------------------------------------------------ XML

void QReportGridLow::SaveToXmlChildren(CMarkup* writer) {
  // Written only when merged. LoadFromXmlChildren takes a missing attribute as not merged, so both
  // modes survive a save and load.
  if (writer && m_merged) writer->SetAttrib(kAttrMerged, L"1");
}

void QReportGridLow::LoadFromXmlChildren(CMarkup* reader) {
  // Sets the mode only; the records follow it at the next reload.
  if (reader) m_merged = reader->GetAttrib(kAttrMerged) == L"1";
}

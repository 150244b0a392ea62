/*
 * Turns the cables of a diagram into table rows in two stages. ReloadFromDoc first stores the
 * cable records and a map of pages and their pins in the object; RefreshGrid then ignores its
 * diagram argument and fills the table from these two members. For an ungrouped table it calls
 * Get_Cable_Connected_Refs for each cable, which walks the mapped pages again to find the wire
 * ends, so the pages must still exist at that time. Sorting works on column names, which
 * TableColumnName derives from the position in the table and the grouping flag.
 */
#include "reports/QReportGridLoc.h"

#include <algorithm>
#include <map>

#include "Markup.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "electrical/CElem.h"
#include "electrical/QCableSymbol.h"
#include "electrical/Spoj.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsText.h"

namespace {

// The leading underscore marks a built-in column: RefreshGrid reads a name without it as the name
// of a cable attribute.
constexpr const wchar_t* kColRef = L"_ref";
constexpr const wchar_t* kColType = L"_type";
constexpr const wchar_t* kColLen = L"_len";
constexpr const wchar_t* kColFrom = L"_from";
constexpr const wchar_t* kColCores = L"_cores";
constexpr const wchar_t* kColWires = L"_wires";
constexpr const wchar_t* kColTo = L"_to";
constexpr const wchar_t* kColPa = L"_pa";
constexpr const wchar_t* kColZone = L"_zone";
constexpr const wchar_t* kAttrGrouped = L"loc_grouped";
constexpr const wchar_t* kAttrExpand = L"loc_expand_rows";
// Multi-line cells wrap.
constexpr int kWordBreak = 0x10;

// One filled item is enough to pass on the entire list, blanks included. An empty list also counts
// as all empty and gives an empty text.
CString Join(const std::vector<CString>& items, bool expanded) {
  // Items that are all empty (cores without labels) leave the cell empty, not "; ".
  if (std::all_of(items.begin(), items.end(), [](const CString& item) { return item.IsEmpty(); })) return CString();
  return expanded ? QUtilsText::Vector2Lines(items) : QUtilsText::Vector2Csv(items, L"; ");
}

// The ends of the wires: one a line, or a list that names each symbol once in a row of
// its pins (X1:1; 2; X2:5); empty when no wire has an end.
CString Ends(const std::vector<CString>& items, bool expanded) {
  if (std::all_of(items.begin(), items.end(), [](const CString& item) { return item.IsEmpty(); })) return CString();
  return expanded ? QUtilsText::Vector2Lines(items) : QUtilsText::Vector2Csv_Merge_1st_Part(items);
}

}  // namespace

QReportGridLoc::QReportGridLoc() { SetName(Get_Report_Title_Static()); }

QReportGridLoc::~QReportGridLoc() = default;

CString QReportGridLoc::Get_Report_Title_Static() { return TranslateMenu(L"ids_menu_output_list_cables_s"); }

// Appends without clearing, so GetSystemColumns can call this and Get_Additional_Columns on one
// vector.
void QReportGridLoc::Get_Initial_Columns(std::vector<QBillColumn>& columns) {
  columns.emplace_back(kColRef, Translate(L"ids_listofwires_name"), 0);
  columns.emplace_back(kColType, Translate(L"ids_type"), 0);
  columns.emplace_back(kColLen, Translate(L"ids_listofwires_len"), 0);
  columns.emplace_back(kColFrom, Translate(L"ids_listofwires_from"), 0);
  columns.emplace_back(kColCores, Translate(L"ids_cores"), 0);
  columns.emplace_back(kColWires, QTranslator::GetTranslator()->TranslateDialogString(L"ids_dlg_wires"), 0);
  columns.emplace_back(kColTo, Translate(L"ids_listofwires_to"), 0);
}

void QReportGridLoc::Get_Additional_Columns(std::vector<QBillColumn>& columns) {
  columns.emplace_back(kColPa, QTranslator::GetTranslator()->TranslateDialogString(L"ids_dlg_short_name"), 0);
  columns.emplace_back(kColZone, Translate(L"ids_listofwires_sector"), 0);
}

// Type and length are not in this list, nor are attribute columns; the names given are those whose
// values come from the drawing.
void QReportGridLoc::GetReadOnlyColumns(std::vector<CString>& names) {
  for (const wchar_t* name : {kColRef, kColFrom, kColCores, kColWires, kColTo, kColPa, kColZone})
    names.push_back(name);
}

// Columns configured in the diagram replace the defaults as a whole; the defaults are used only
// when there is no configuration or it is empty.
void QReportGridLoc::PrepareDefaultColumns(std::shared_ptr<QConfRepCols> diagramColumns) {
  m_columns.Clear();
  if (diagramColumns && diagramColumns->HasElems()) {
    for (const auto& column : diagramColumns->GetColumns()) m_columns.Add(column);
    return;
  }
  Add_Init_Columns({kColRef, kColType, kColLen, kColFrom, kColCores, kColWires, kColTo});
}

// ------------------------------------------------------------------ collecting

QCables QReportGridLoc::GetCables(QCollectionPages* diagram, bool all) {
  QCables cables;
  std::vector<QDocSxe*> pages;
  QUtilsReport::DrawingPages(diagram, pages);
  for (QDocSxe* page : pages) {
    std::vector<QCableSymbol*> symbols;
    page->GetAllCableSymbols(symbols);
    for (QCableSymbol* symbol : symbols) {
      // The skip mark is tested per symbol, so a cable with one skipped and one listed symbol
      // still appears, built from the listed one.
      if (!all && symbol->GetSkipList()) continue;
      QCable cable;
      symbol->GetCable(cable);
      cables.Add(cable);
    }
  }
  return cables;
}

// Gathers four parallel lists over all pages and turns them into text only at the end. Each core
// pushes exactly one entry to each list, which keeps entry i of cores, wires and both ends
// together. If no symbol has the reference, the four lists come out empty and pageName and zone
// keep what the caller passed in.
void QReportGridLoc::Get_Cable_Connected_Refs(const QUtilsReport::PageMap& map, bool expanded,
                                              const CString& reference, CString& from, CString& to, CString& wires,
                                              CString& pageName, CString& zone, CString& cores) {
  std::vector<CString> fromList, toList, wireList, coreList;
  auto end = [](CElem* symbol, const CString& pin) { return symbol ? symbol->GetRefText() + L":" + pin : CString(); };
  for (QDocSxe* page : map.pages) {
    std::vector<QCableSymbol*> symbols;
    page->GetAllCableSymbols(symbols);
    const auto pins = map.pins.find(page);
    for (QCableSymbol* symbol : symbols) {
      if (symbol->GetName() != reference) continue;
      // Overwritten by each matching symbol, so the last one in page order decides page and zone.
      pageName = page->GetName();
      const CString where = page->GetPageAndZone(symbol->GetCenterPoint());
      // The zone is what follows the first dot: a text of 3.B4 gives B4, and a text without a dot
      // gives an empty zone.
      const int dot = where.Find(L'.');
      zone = dot >= 0 ? where.Mid(dot + 1) : CString();
      for (const QCableSymbol::CoreOnWire& pair : symbol->GetCoresOnWires()) {
        coreList.push_back(pair.core);
        CSpoj* wire = pair.wire;
        // A core without a wire, or on a page that has no pin map, still needs its place in the
        // other three lists; skipping the pushes would shift all later entries against the cores.
        if (!wire || pins == map.pins.end()) {
          wireList.emplace_back();
          fromList.emplace_back();
          toList.emplace_back();
          continue;
        }
        CElem* first = nullptr;
        CElem* last = nullptr;
        CString firstPin, lastPin;
        // A cable's wire ends at a pin it lies exactly on, else at the device its net
        // leads to through junctions.
        if (!pins->second.At(wire->GetEndingPoint(true), first, firstPin))
          first = page->Get_CElem_On_Net_Of_Wire_End(true, wire, firstPin);
        if (!pins->second.At(wire->GetEndingPoint(false), last, lastPin))
          last = page->Get_CElem_On_Net_Of_Wire_End(false, wire, lastPin);
        // The continuation is looked for only when exactly one end is known, and its result goes
        // to the free side. With both ends known nothing is missing; with neither, both entries
        // stay empty.
        if ((first == nullptr) != (last == nullptr)) {
          CString pin;
          if (CElem* found = QUtilsReport::FindContinuedCableEnd(map, wire, pin)) {
            if (!first) {
              first = found;
              firstPin = pin;
            } else {
              last = found;
              lastPin = pin;
            }
          }
        }
        wireList.push_back(wire->GetWireName());
        fromList.push_back(end(first, firstPin));
        toList.push_back(end(last, lastPin));
      }
    }
  }
  wires = Join(wireList, expanded);
  cores = Join(coreList, expanded);
  from = Ends(fromList, expanded);
  to = Ends(toList, expanded);
}

// Columns are set up only while there are none, so a later reload keeps the present choice. A null
// diagram leaves the earlier cables and map in place.
void QReportGridLoc::ReloadFromDoc(QCollectionPages* diagram, bool) {
  if (!diagram) return;
  if (!m_columns.HasElems()) PrepareDefaultColumns(diagram->GetConfColumns(PAGE_TYPE_LOC));
  m_cables = GetCables(diagram, false);
  // Starts from an empty map, so that no pages of an earlier load remain in it.
  m_map = QUtilsReport::PageMap();
  QUtilsReport::FillPageMap(diagram, m_map);
}

// ------------------------------------------------------------------ the table

CString QReportGridLoc::TableColumnName(int tableColumn) const {
  // Counts only the columns that RefreshGrid inserts, so the skip condition below must stay the
  // same as the one there. With the default columns, table column 1 is _type when ungrouped; when
  // grouped, _ref is passed over and column 1 is _len. A position beyond the shown columns gives
  // an empty name.
  int shown = 0;
  for (const auto& column : m_columns.GetColumns()) {
    const CString& name = column->GetNameInt();
    if (m_grouped && name != kColType && name != kColLen) continue;
    if (shown == tableColumn) return name;
    ++shown;
  }
  return CString();
}

// Without a table the rows go to the page's own m_paper. The table is cleared first, then gets
// columns, rows, sizes and finally its sort order.
void QReportGridLoc::RefreshGrid(QCollectionPages*, IGrid* table, bool onPaper) {
  IGrid* t = table ? table : &m_paper;
  t->DeleteNonFixedRows();
  t->DeleteAllItems();
  const auto columns = m_columns.GetColumns();
  // Positions among the shown columns, not among the configured ones. They stay at -1 when the
  // column is not configured, and the grouped branch then leaves that cell out.
  int typeAt = -1, lenAt = -1, shown = 0;
  for (const auto& column : columns) {
    const CString& name = column->GetNameInt();
    if (m_grouped && name != kColType && name != kColLen) continue;
    if (name == kColType && typeAt < 0) typeAt = shown;
    if (name == kColLen && lenAt < 0) lenAt = shown;
    t->InsertColumn(column->GetNameExt());
    ++shown;
  }
  if (!m_grouped) {
    std::vector<COLORREF> backgrounds;
    // Looked up once per column here instead of once per cell; the index matches that of columns.
    for (const auto& column : columns) backgrounds.push_back(GetColumnBgColor(column->GetNameInt()));
    for (const auto& [reference, cable] : m_cables.GetMap()) {
      CString from, to, wires, page, zone, cores;
      Get_Cable_Connected_Refs(m_map, m_expandedRows, reference, from, to, wires, page, zone, cores);
      const int r = t->InsertRow();
      // Ties the row to its cable by reference, which still holds after sorting has moved the row.
      t->SetItemData(r, 0, QRowData::Cable(cable->GetReference()));
      for (size_t i = 0; i < columns.size(); ++i) {
        const CString& name = columns[i]->GetNameInt();
        // Stays empty for a built-in name that none of the branches knows.
        CString text;
        if (name == kColRef) text = reference;
        else if (name == kColType) text = cable->GetType();
        else if (name == kColLen) text = QUtilsConvert::Double2StringShown(cable->GetLength(), 2);
        else if (name == kColFrom) text = from;
        else if (name == kColTo) text = to;
        else if (name == kColWires) text = wires;
        else if (name == kColPa) text = page;
        else if (name == kColZone) text = zone;
        else if (name == kColCores) text = cores;
        else if (!name.IsEmpty() && name[0] != L'_') cable->Get_Attribute_Value_By_Name(name, text);
        const int c = static_cast<int>(i);
        t->SetItemText(r, c, text);
        t->SetItemFormat(r, c, columns[i]->GetAlign() | kWordBreak | (name == kColLen ? IGrid::kFormatShownNumber : 0));
        if (!onPaper) t->SetItemBkColour(r, c, backgrounds[i]);
      }
    }
  } else {
    // A new type starts at zero, and the map yields the types in order. Two cables of one type
    // with lengths 2.5 and 4 make one row with 6.5; cables with an empty type share a row too.
    std::map<CString, double> totals;
    for (const auto& [reference, cable] : m_cables.GetMap()) totals[cable->GetType()] += cable->GetLength();
    for (const auto& [type, total] : totals) {
      const int r = t->InsertRow();
      if (typeAt >= 0) {
        t->SetItemText(r, typeAt, type);
        t->SetItemBkColour(r, typeAt, GetColumnBgColor(kColRef));
      }
      if (lenAt >= 0) {
        t->SetItemText(r, lenAt, QUtilsConvert::Double2StringShown(total, 2));
        t->SetItemFormat(r, lenAt, 2 | IGrid::kFormatShownNumber);
        t->SetItemBkColour(r, lenAt, GetColumnBgColor(kColRef));
      }
    }
  }
  t->SetFixedRowCount(1);
  t->AutoSizeColumns(0);
  t->AutoSizeRows();
  Auto_Scale_If_Needed(t);
  t->SetHeaderSort();
  // Refilling has lost the earlier order, so the remembered sort is applied again. The rule is
  // updated first, with the column name resolved under the current grouping, and the rows are
  // sorted after that.
  if (m_sortColumn >= 0) {
    OnClickedToSort(m_sortColumn, t, m_sortAscending);
    SortTable(t, m_sortColumn, TableColumnName(m_sortColumn), m_sortNumeric);
  } else {
    t->SetCompareFunction(Get_Compare_Function());
  }
}

// ------------------------------------------------------------------ sorting

void QReportGridLoc::OnClickedToSort(int column, IGrid* table, bool ascending) {
  // The table serves only to tell whether the column holds numbers; without a table it counts as
  // text.
  const bool numeric = table && IsColumnNumeric(table, column);
  ApplyClickToSort(column, ascending, numeric);
  UpdateSortRule(TableColumnName(column), numeric);
}

// Reference and length are recognised by name before the numeric flag is looked at, so their
// comparison does not depend on what the cells happen to hold.
int QReportGridLoc::CompareByRule(const QReportSortRule& rule, const CString& a, const CString& b) {
  if (rule.columnName == kColRef) return QUtilsText::CompareElemTypes(a, b);
  if (rule.columnName == kColLen) return QUtilsText::CompareNumAlpha(a, b);
  if (rule.numeric) return CompareNumbers(a, b);
  return QUtilsText::CompareStringUnicode(a, b);
}

// ------------------------------------------------------------------ XML

void QReportGridLoc::SaveToXmlChildren(CMarkup* writer) {
  if (!writer) return;
  // Only flags that are set are written; a missing attribute stands for false.
  if (m_grouped) writer->SetAttrib(kAttrGrouped, L"1");
  if (m_expandedRows) writer->SetAttrib(kAttrExpand, L"1");
}

void QReportGridLoc::LoadFromXmlChildren(CMarkup* reader) {
  if (!reader) return;
  // Any value other than 1, including a missing attribute, switches the flag off, so loading also
  // resets what was set before.
  SetGrouped(reader->GetAttrib(kAttrGrouped) == L"1");
  SetHasExpandedRows(reader->GetAttrib(kAttrExpand) == L"1");
}

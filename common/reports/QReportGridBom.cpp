/*
 * Lists the symbols of a diagram as a table, one row per symbol or one per group of equal symbols
 * with a quantity. ReloadFromDoc collects the symbols that pass the layer and name filters, and
 * RefreshGrid then turns them into rows of texts and fills a screen grid or the report's own paper
 * table, so a change of filters shows only after both have run. Grouping hides the reference and
 * zone columns, so sorting has to translate table columns back to internal names. The filters are
 * saved and loaded as child elements of the report.
 */
#include "reports/QReportGridBom.h"

#include <map>
#include <string>

#include "Markup.h"
#include "documents/QCollectionPages.h"
#include "electrical/CElem.h"
#include "foundation/QLogger.h"
#include "foundation/QUtilsText.h"

namespace {

constexpr const wchar_t* kLogSource = L"..\\common\\QReportGridBom";
void Log(int line) { QLogger::Log(10, L"", kLogSource, line, QLogger::GetProductVersion()); }

constexpr const wchar_t* kColName = L"_name";
constexpr const wchar_t* kColRef = L"_ref";
constexpr const wchar_t* kColType = L"_type";
constexpr const wchar_t* kColZone = L"_zone";

constexpr const wchar_t* kElemFilters = L"Filters";
constexpr const wchar_t* kElemFilterLayers = L"FilterLayers";
constexpr const wchar_t* kElemLayer = L"Layer";
constexpr const wchar_t* kElemFilterSymbols = L"FilterSymbols";
constexpr const wchar_t* kElemInclude = L"Inc";
constexpr const wchar_t* kElemExclude = L"Exc";

// Ends each group key's texts: sorts below letters and digits.
constexpr wchar_t kGroupSeparator = L'`';

// Only CR LF is changed; a lone CR stays in the text.
CString NormaliseLineEnds(CString text) {
  text.Replace(L"\r\n", L"\n");
  return text;
}

}  // namespace

QReportGridBom::QReportGridBom() { SetName(Get_Report_Title_Static()); }

QReportGridBom::~QReportGridBom() = default;

CString QReportGridBom::Get_Report_Title_Static() { return Translate(L"ids_rozpis"); }

void QReportGridBom::GetSystemColumnsStatic(std::vector<QBillColumn>& columns) {
  columns.emplace_back(kColName, Translate(L"ids_name"), 0);
  columns.emplace_back(kColRef, Translate(L"ids_reference"), 0);
  columns.emplace_back(kColType, Translate(L"ids_type"), 0);
  columns.emplace_back(kColZone, Translate(L"ids_listofwires_sector"), 0);
}

// Names the columns whose values are derived from the symbol's part name and its place in the
// diagram.
void QReportGridBom::GetReadOnlyColumns(std::vector<CString>& names) {
  names.push_back(kColName);
  names.push_back(kColZone);
}

// ------------------------------------------------------------------ filters

void QReportGridBom::Prepare_Filter_Vector(const CString& text, std::vector<CString>& patterns) {
  // An empty text gives no patterns, whereas one that ends with a line break gives an empty last
  // pattern. Blank patterns are kept here and skipped by Filter_Inc_Exc.
  if (text.IsEmpty()) return;
  const CString lines = NormaliseLineEnds(text);
  int start = 0;
  for (;;) {
    const int end = lines.Find(L'\n', start);
    if (end < 0) {
      patterns.push_back(lines.Mid(start));
      break;
    }
    patterns.push_back(lines.Mid(start, end - start));
    start = end + 1;
  }
}

bool QReportGridBom::Filter_Inc_Exc(const CString& name, const std::vector<CString>& patterns, bool whenEmpty) {
  // The marks let a plain substring search anchor a pattern: for the name "relay_no", "relay" and
  // "^relay" and "no$" match, "^no" does not, and "^relay_no$" matches this name alone. One
  // matching pattern is enough.
  const CString anchored = L"^" + name + L"$";
  bool any = false;
  for (CString pattern : patterns) {
    pattern.Trim();
    if (pattern.IsEmpty()) continue;
    any = true;
    if (anchored.Find(pattern) >= 0) return true;
  }
  // Blank lines only look like an empty box, and count as one.
  return any ? false : whenEmpty;
}

// An empty include list lets every name in and an empty exclude list keeps none out; a name that
// matches both lists is left out.
bool QReportGridBom::Bom_Filter_Symbol(const CString& name, const std::vector<CString>& include,
                                       const std::vector<CString>& exclude) {
  return Filter_Inc_Exc(name, include, true) && !Filter_Inc_Exc(name, exclude, false);
}

void QReportGridBom::Get_Filters(CString& include, CString& exclude, CString& layers) const {
  include = m_include;
  exclude = m_exclude;
  layers = Get_Filter_Layers();
}

// Include and exclude texts are kept as typed and split only when the symbols are collected; the
// layers are split at once.
void QReportGridBom::Set_Filters(const CString& include, const CString& exclude, const CString& layers) {
  m_include = include;
  m_exclude = exclude;
  Set_Filter_Layers(layers);
}

// Replaces the whole list. Only the outer ends of the text are trimmed, so blanks around a layer
// name in the middle stay part of it, and empty lines are dropped.
void QReportGridBom::Set_Filter_Layers(const CString& text) {
  CString lines = text;
  lines.Trim();
  m_filterLayers.clear();
  std::vector<CString> pieces;
  Prepare_Filter_Vector(lines, pieces);
  for (const auto& piece : pieces)
    if (!piece.IsEmpty()) m_filterLayers.push_back(piece);
}

// Each name ends with a line break, the last one too; Set_Filter_Layers trims that off when the
// text comes back.
CString QReportGridBom::Get_Filter_Layers() const {
  CString text;
  for (const auto& name : m_filterLayers) text += name + L"\r\n";
  return text;
}

// ------------------------------------------------------------------ collecting

void QReportGridBom::PrepareDefaultColumns(std::shared_ptr<QConfRepCols> diagramColumns) {
  m_columns.Clear();
  if (diagramColumns && diagramColumns->HasElems()) {
    // The column objects are shared with the diagram's configuration, not copied, so a caption or
    // alignment changed through one shows in the other.
    for (const auto& column : diagramColumns->GetColumns()) m_columns.Add(column);
    return;
  }
  Add_Init_Columns({kColName, kColRef, kColType, kColZone});
}

// Columns are chosen only when the list is empty, so columns loaded or set earlier survive a
// reload. The symbols are held as plain pointers to the diagram's objects: reload after symbols
// are deleted and before the rows are built again.
void QReportGridBom::ReloadFromDoc(QCollectionPages* diagram, bool) {
  if (!diagram) return;
  if (!m_columns.HasElems()) PrepareDefaultColumns(diagram->GetConfColumns(PAGE_TYPE_BOM));
  m_elems.clear();
  std::vector<CString> include;
  std::vector<CString> exclude;
  Prepare_Filter_Vector(m_include, include);
  Prepare_Filter_Vector(m_exclude, exclude);
  diagram->GetCElemsForBill(&m_elems, m_filterLayers, include, exclude);
}

CString QReportGridBom::GetCellText(const CElem* symbol, const CString& internalName) {
  if (!symbol) return CString();
  if (!internalName.IsEmpty() && internalName[0] == L'_') {
    if (internalName == kColName) {
      // Keeps the file name without folder and extension: "lib\relay.v2.sym" gives "relay.v2". The
      // folder goes first, so a dot in a folder name does not cut the text.
      CString name = symbol->GetElemPartName();
      const int slash = name.ReverseFind(L'\\');
      if (slash >= 0) name = name.Mid(slash + 1);
      const int dot = name.ReverseFind(L'.');
      if (dot >= 0) name = name.Left(dot);
      return name;
    }
    if (internalName == kColRef) return symbol->GetRefText();
    if (internalName == kColType) return symbol->GetTypeText();
    if (internalName == kColZone) return QCollectionPages::GetPageAndZone(symbol);
    // An unknown name with a leading underscore gives an empty text and is not looked up as an
    // attribute.
    return CString();
  }
  CString value;
  symbol->Get_Attribute_Value_By_Name(internalName, value);
  return value;
}

// Makes one text for every configured column, including those a grouped table hides, so an index
// into texts is also an index into the column list.
void QReportGridBom::BuildRows(std::vector<QOneRowOfBom>& rows) const {
  const auto columns = m_columns.GetColumns();
  rows.reserve(m_elems.size());
  for (CElem* symbol : m_elems) {
    // A point in the reference marks a subordinate symbol: "K1.2" is left out unless subordinates
    // are shown, "K1" stays.
    if (!m_showSubOrds && symbol->GetRefText().Find(L'.') >= 0) continue;
    QOneRowOfBom row;
    row.symbol = symbol;
    row.texts.reserve(columns.size());
    for (const auto& column : columns) row.texts.push_back(GetCellText(symbol, column->GetNameInt()));
    rows.push_back(std::move(row));
  }
}

// ------------------------------------------------------------------ the table

bool QReportGridBom::IsHiddenWhenGrouped(const CString& internalName) const {
  return m_grouped && (internalName == kColRef || internalName == kColZone);
}

// Counts only the columns shown. With name, reference, type and zone configured and grouping on,
// table column 1 is the type and column 2, the quantity, has no name; without grouping, column 1
// is the reference.
CString QReportGridBom::TableColumnName(int tableColumn) const {
  int shown = 0;
  for (const auto& column : m_columns.GetColumns()) {
    if (IsHiddenWhenGrouped(column->GetNameInt())) continue;
    if (shown == tableColumn) return column->GetNameInt();
    ++shown;
  }
  return CString();  // the quantity column of a grouped table, or beyond the columns
}

void QReportGridBom::FillGrouped(IGrid* table, const std::vector<QOneRowOfBom>& rows, bool onPaper) {
  const auto columns = m_columns.GetColumns();
  // Stays -1 when the column is not configured; this is logged, and grouping goes on since no
  // index equals -1.
  int refIndex = -1;
  int zoneIndex = -1;
  for (size_t i = 0; i < columns.size(); ++i) {
    if (columns[i]->GetNameInt() == kColRef && refIndex < 0) refIndex = static_cast<int>(i);
    if (columns[i]->GetNameInt() == kColZone && zoneIndex < 0) zoneIndex = static_cast<int>(i);
  }
  if (refIndex < 0) Log(__LINE__);
  if (zoneIndex < 0) Log(__LINE__);

  struct Group {
    std::vector<CString> texts;
    int count = 0;
  };
  std::map<std::wstring, Group> groups;  // ordered by code units
  for (const auto& row : rows) {
    std::vector<CString> shown;
    // The key joins the texts that are shown, so rows that differ only in reference or zone are
    // counted together. The separator after each text keeps "ab", "c" apart from "a", "bc".
    std::wstring key;
    for (size_t i = 0; i < row.texts.size(); ++i) {
      if (static_cast<int>(i) == refIndex || static_cast<int>(i) == zoneIndex) continue;
      shown.push_back(row.texts[i]);
      key += row.texts[i].str();
      key += kGroupSeparator;
    }
    Group& group = groups[key];
    // A count of 0 means the key was just created; its first row supplies the texts for the whole
    // group.
    if (group.count == 0) group.texts = std::move(shown);
    ++group.count;
  }
  // The map hands out the groups in key order, which is the row order until a sort is applied.
  for (const auto& [key, group] : groups) {
    const int r = table->InsertRow();
    int c = 0;
    for (; c < static_cast<int>(group.texts.size()); ++c) {
      table->SetItemText(r, c, group.texts[c]);
      if (!onPaper) table->SetItemBkColour(r, c, COLOR_READ_ONLY);
    }
    // After the loop c is the index just past the texts, which is the quantity column; format 2
    // aligns it right.
    CString count;
    count.Format(L"%d", group.count);
    table->SetItemText(r, c, count);
    table->SetItemFormat(r, c, 2);
    if (!onPaper) table->SetItemBkColour(r, c, COLOR_READ_ONLY);
  }
}

// Without a table the report's paper table is filled. The old content goes first, columns
// included, and the new columns are inserted before any row, as the cells are addressed by their
// position.
void QReportGridBom::RefreshGrid(QCollectionPages*, IGrid* table, bool onPaper) {
  IGrid* t = table ? table : &m_paper;
  t->SetListMode();
  t->DeleteNonFixedRows();
  t->DeleteAllItems();
  const auto columns = m_columns.GetColumns();
  for (const auto& column : columns)
    if (!IsHiddenWhenGrouped(column->GetNameInt())) t->InsertColumn(column->GetNameExt());
  if (m_grouped) t->InsertColumn(Translate(L"ids_quantity"));

  std::vector<QOneRowOfBom> rows;
  BuildRows(rows);
  if (!m_grouped) {
    t->SetEditable(1);
    std::vector<COLORREF> backgrounds;
    // Looked up once per column, not once per cell.
    for (const auto& column : columns) backgrounds.push_back(GetColumnBgColor(column->GetNameInt()));
    for (const auto& row : rows) {
      const int r = t->InsertRow();
      // Ties the row to its symbol, so that the link survives sorting. Grouped rows get no such
      // data, as one row stands for several symbols, and their table is not editable.
      t->SetItemData(r, 0, QRowData::Object(row.symbol));
      for (size_t i = 0; i < row.texts.size(); ++i) {
        const int c = static_cast<int>(i);
        t->SetItemText(r, c, row.texts[i]);
        t->SetItemFormat(r, c, columns[i]->GetAlign());
        if (!onPaper) t->SetItemBkColour(r, c, backgrounds[i]);
      }
    }
  } else {
    FillGrouped(t, rows, onPaper);
    t->SetEditable(0);
  }
  t->SetFixedRowCount(1);
  t->AutoSizeColumns(0);
  t->AutoSizeRows();
  Auto_Scale_If_Needed(t);
  t->SetHeaderSort();
  // The comparison is installed also when nothing is sorted, so that a header click on
  // screen sorts by this report's rules.
  if (m_sortColumn >= 0) {
    // The stored sort column counts table columns, so its name depends on whether the table is
    // grouped. The numeric test reads the cells and therefore has to come after filling.
    const CString name = TableColumnName(m_sortColumn);
    SortTable(t, m_sortColumn, name, name != kColRef && IsColumnNumeric(t, m_sortColumn));
  } else {
    t->SetCompareFunction(Get_Compare_Function());
  }
}

// ------------------------------------------------------------------ sorting

void QReportGridBom::OnClickedToSort(int column, IGrid* table, bool ascending) {
  const CString name = TableColumnName(column);
  // References are never treated as numbers, even when all of them look like numbers; without a
  // table the column counts as text.
  const bool numeric = name != kColRef && table && IsColumnNumeric(table, column);
  ApplyClickToSort(column, ascending, numeric);
  UpdateSortRule(name, numeric);
}

// The reference rule comes before the numeric flag, so references keep their own order whatever
// the flag says.
int QReportGridBom::CompareByRule(const QReportSortRule& rule, const CString& a, const CString& b) {
  if (rule.columnName == kColRef) return QUtilsText::CompareElemTypes(a, b);
  if (rule.numeric) return CompareNumbers(a, b);
  return QUtilsText::CompareStringUnicode(a, b);
}

// ------------------------------------------------------------------ XML

void QReportGridBom::SaveToXmlChildren(CMarkup* writer) {
  if (!writer) return;
  // Written even when no filter is set, and then left empty.
  writer->AddChildElem(kElemFilters);
  writer->IntoElem();
  if (!m_filterLayers.empty()) {
    writer->AddChildElem(kElemFilterLayers);
    writer->IntoElem();
    for (const auto& name : m_filterLayers) writer->AddChildElem(kElemLayer, name);
    writer->OutOfElem();
  }
  // Both elements are written when either text is set. Each holds the complete multi-line text,
  // not one element per pattern.
  if (!m_include.IsEmpty() || !m_exclude.IsEmpty()) {
    writer->AddChildElem(kElemFilterSymbols);
    writer->IntoElem();
    writer->AddChildElem(kElemInclude, m_include);
    writer->AddChildElem(kElemExclude, m_exclude);
    writer->OutOfElem();
  }
  writer->OutOfElem();
}

void QReportGridBom::LoadFromXmlChildren(CMarkup* reader) {
  if (!reader) return;
  reader->ResetChildPos();
  // Leaves before stepping into an element, so the reader's depth is unchanged; filters that are
  // not found keep their present values.
  if (!reader->FindChildElem(kElemFilters)) return;
  reader->IntoElem();
  reader->ResetChildPos();
  if (reader->FindChildElem(kElemFilterLayers)) {
    // Layers are added to those already in the list, whereas the include and exclude texts are
    // replaced.
    reader->IntoElem();
    while (reader->FindChildElem(kElemLayer)) m_filterLayers.push_back(reader->GetChildData());
    reader->OutOfElem();
  }
  // A child search runs forward from the last child found, so it is reset before each lookup to
  // make the order of the elements in the file irrelevant.
  reader->ResetChildPos();
  if (reader->FindChildElem(kElemFilterSymbols)) {
    reader->IntoElem();
    reader->ResetChildPos();
    if (reader->FindChildElem(kElemInclude)) m_include = reader->GetChildData();
    reader->ResetChildPos();
    if (reader->FindChildElem(kElemExclude)) m_exclude = reader->GetChildData();
    reader->OutOfElem();
  }
  reader->OutOfElem();
}

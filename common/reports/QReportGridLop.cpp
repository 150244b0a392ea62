/*
 * Fills a table with one row for each diagram entry that has summary information, taking each cell
 * from the summary's fields by the internal name of the column. RefreshGrid runs the steps in
 * order: default columns if there are none, headers, rows, then sizing. The column set is the
 * state that these steps share. The two text helpers at the end work on their argument alone.
 */
#include "reports/QReportGridLop.h"

#include <algorithm>

#include "documents/QCollectionPages.h"
#include "documents/QSummInfo.h"
#include "foundation/QLogger.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsText.h"

namespace {

constexpr const wchar_t* kLogSource = L"..\\common\\QReportGridLop";
constexpr const wchar_t* kColPa = L"_pa";
constexpr const wchar_t* kColPo = L"_po";
constexpr const wchar_t* kColPcs = L"_pcs";
constexpr const wchar_t* kColPotb = L"_potb";
constexpr const wchar_t* kColPcsc = L"_pcsc";

// Names the same four keys as GetReadOnlyColumns; a change to one list belongs in the other as
// well.
bool IsReadOnly(const CString& key) {
  return key == kColPo || key == kColPotb || key == kColPcs || key == kColPcsc;
}

}  // namespace

CString QReportGridLop::GetFieldKey(const CString& internalName) {
  // Strips blanks and double quotes from both ends only, so "Drawn by" in quotes becomes Drawn by
  // with its inner blank kept.
  CString key = internalName;
  key.Trim(L" \"");
  return key;
}

QReportGridLop::QReportGridLop() { SetName(Get_Report_Title_Static()); }

QReportGridLop::~QReportGridLop() = default;

CString QReportGridLop::Get_Report_Title_Static() { return Translate(L"ids_lop"); }

void QReportGridLop::GetSystemColumnsStatic(std::vector<QBillColumn>& columns) {
  // The internal name of this column is itself a translated text, and InsertItemIntoLop looks it
  // up as a field name.
  columns.emplace_back(Translate(L"ids_tb_title"), Translate(L"ids_name"), 0);
  columns.emplace_back(kColPa, QTranslator::GetTranslator()->TranslateDialogString(L"ids_dlg_short_name"), 0);
  columns.emplace_back(kColPo, Translate(L"ids_page"), 0);
  columns.emplace_back(kColPcs, Translate(L"ids_page"), 0);
}

void QReportGridLop::GetReadOnlyColumns(std::vector<CString>& names) {
  for (const wchar_t* name : {kColPo, kColPotb, kColPcs, kColPcsc}) names.push_back(name);
}

// Configured columns replace the defaults entirely; otherwise the list starts with just the title
// and _pa.
void QReportGridLop::PrepareDefaultColumns(std::shared_ptr<QConfRepCols> diagramColumns) {
  m_columns.Clear();
  if (diagramColumns && diagramColumns->HasElems()) {
    for (const auto& column : diagramColumns->GetColumns()) m_columns.Add(column);
    return;
  }
  Add_Init_Columns({Translate(L"ids_tb_title"), kColPa});
}

void QReportGridLop::ReloadFromDoc(QCollectionPages* diagram, bool) {
  if (diagram && !m_columns.HasElems()) PrepareDefaultColumns(diagram->GetConfColumns(PAGE_TYPE_LOP));
}

void QReportGridLop::InsertColumns(IGrid* table) {
  // Emptied before the headers go in, so rows must be inserted after this call, not before it.
  table->DeleteAllItems();
  for (const auto& column : m_columns.GetColumns()) table->InsertColumn(column->GetNameExt());
}

void QReportGridLop::InsertItemIntoLop(int pageIndex, const QSummInfo& summary, IGrid* table, bool onPaper) {
  const int r = table->InsertRow();
  // Stores the position in the diagram, not the row number. If entry 1 has no summary, entry 2
  // fills the second data row but still carries index 2.
  table->SetItemData(r, 0, QRowData::Page(pageIndex));
  const auto columns = m_columns.GetColumns();
  const auto& fields = summary.GetFields();
  for (size_t i = 0; i < columns.size(); ++i) {
    const int c = static_cast<int>(i);
    const CString key = GetFieldKey(columns[i]->GetNameInt());
    // Read without adding: listing the pages leaves their summaries as they are.
    const auto it = fields.find(key);
    table->SetItemText(r, c, it == fields.end() ? CString() : it->second);
    if (IsReadOnly(key) && !onPaper) table->SetItemBkColour(r, c, COLOR_READ_ONLY);
    table->SetItemFormat(r, c, columns[i]->GetAlign());
  }
}

void QReportGridLop::ReloadLopFromDoc(QCollectionPages* diagram, IGrid* table, bool onPaper) {
  // Without a diagram the table keeps its headers and gets no rows.
  if (!diagram) return;
  for (int i = 0; i < diagram->GetCount(); ++i) {
    const QSummInfo* summary = diagram->GetAt(i).GetSummInfo();
    if (!summary) {
      // An entry the program could not build (an unknown report kind in the file): the
      // pages after it are still listed.
      QLogger::Log(10, L"", kLogSource, __LINE__, QLogger::GetProductVersion());
      continue;
    }
    InsertItemIntoLop(i, *summary, table, onPaper);
  }
}

void QReportGridLop::RefreshGrid(QCollectionPages* diagram, IGrid* table, bool onPaper) {
  // Without a table the page's own m_paper is filled.
  IGrid* t = table ? table : &m_paper;
  // The default columns first, so that a new list shows them at its first refresh.
  ReloadFromDoc(diagram, false);
  InsertColumns(t);
  ReloadLopFromDoc(diagram, t, onPaper);
  t->SetListMode();
  t->SetFixedRowCount(1);
  t->AutoSizeColumns(0);
  t->AutoSizeRows();
  t->ExpandColumnsToFit(true);
}

// ------------------------------------------------------------------ helpers

bool QReportGridLop::IsSaneCollsLop(const CString& text) {
  // Accepts a text made of groups of three pieces separated by blanks, where the third piece of
  // each group is a number from 0 to 2. So a b 2 passes, while a b fails on the count and a b 3 on
  // the value. An empty text fails.
  CStringArray pieces;
  QUtilsText::TokenizeStringQuoted(text, pieces, L' ');
  const int count = static_cast<int>(pieces.GetSize());
  if (count == 0 || count % 3 != 0) return false;
  for (int i = 2; i < count; i += 3) {
    const CString& piece = pieces[i];
    if (piece.IsEmpty()) return false;
    for (int k = 0; k < piece.GetLength(); ++k)
      if (piece[k] < L'0' || piece[k] > L'9') return false;
    // Leading zeros are dropped so that the value can be judged by its length and one digit, with
    // no conversion that could overflow: 002 leaves 2 and passes, 000 leaves nothing and passes as
    // zero, 10 leaves two digits and fails.
    CString digits = piece;
    digits.TrimLeft(L'0');
    if (digits.GetLength() > 1 || (digits.GetLength() == 1 && digits[0] > L'2')) return false;
  }
  return true;
}

CString QReportGridLop::CleanListOfUniqueItems(const CString& text) {
  // Splits at percent signs, commas, dots, blanks and hash signs and joins the pieces with single
  // blanks. Repeated pieces stay: 1,2..2 becomes 1 2 2.
  CString trimmed = text;
  trimmed.Trim();
  CString out;
  CString token;
  auto flush = [&]() {
    // An empty token adds nothing, so a run of separators does not widen the gap.
    if (!token.IsEmpty()) out += token + L" ";
    token.Empty();
  };
  for (int i = 0; i < trimmed.GetLength(); ++i) {
    const wchar_t c = trimmed[i];
    if (c == L'%' || c == L',' || c == L'.' || c == L' ' || c == L'#')
      flush();
    else
      token += CString(c);
  }
  // The last piece has no separator after it and would be lost without this call.
  flush();
  out.Trim();
  return out;
}

/*
 * Turns grid gestures into changes of a report page, a diagram document or a CSV file, through
 * three borrowed pointers that the methods test before using them. A cell edit enters at
 * OnCellEdited, which picks a writer by report kind; the writer finds its target through the data
 * stored in column 0 of the row, changes it and then records an undo step. A header click passes
 * through the menu to RunHeaderCommand and on to one column operation. The column operations
 * change a local copy of the list and end in ReplaceColumns, which installs it, records the step
 * and refills the grid, in that order.
 */
#include "reports/QReportGridHandler.h"

#include <algorithm>
#include <set>

#include "FileSys.h"
#include "documents/QCollectionPages.h"
#include "documents/QSummInfo.h"
#include "electrical/Spoj.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"
#include "reports/IGrid.h"
#include "reports/QReportCsv.h"
#include "reports/QReportGridBom.h"
#include "reports/QReportGridLop.h"
#include "reports/QReportPage.h"
#include "shell/IDialogs.h"
#include "shell/IShellUi.h"
#include "shell/FileChoosers.h"
#include "shell/ShellHelpers.h"
#include "views/DrawObjHandler.h"
#include "views/QCommonView.h"
#include "views/QSxeDoc.h"
#include "views/ViewPanes.h"

namespace {

CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

constexpr const wchar_t* kCsvExtension = L"csv";
constexpr const wchar_t* kWireNameColumn = L"_name";
constexpr const wchar_t* kCaptionEdited = L"edited BOM";
constexpr const wchar_t* kCaptionSummary = L"summary edit";

}  // namespace

// ------------------------------------------------------------------ CSV

bool QReportGridHandler::SaveAsCsv() {
  if (!m_grid) return false;
  CString filter;
  // With the extension "csv" this gives "csv (*.csv)|*.csv||": a label, its pattern, and the
  // double bar that ends the list.
  filter.Format(L"csv (*.%s)|*.%s||", kCsvExtension, kCsvExtension);
  CString path;
  // A cancelled chooser returns false just as a failed write does, but without a message.
  if (!ChooseSavePath(filter, kCsvExtension, CString(), path)) return false;
  CString reason;
  // Rows expanded to a value per line are written as the screen shows them: a row each.
  const bool linesAsRows = m_page && m_page->HasExpandedRows();
  if (QReportCsv::Save(m_grid, m_grid->GetColumnCount(), path, &reason, linesAsRows)) return true;
  ShellUi().MessageBox(Tr(L"ids_unable_to_save_grid") + L"\n" + FileSys::ToSystemText(path) + L"\n" + reason, MB_OK | MB_ICONERROR);
  return false;
}

// ------------------------------------------------------------------ cell edits

bool QReportGridHandler::CanEditCell(int column) const {
  if (!m_page) return false;
  std::vector<CString> readOnly;
  m_page->GetReadOnlyColumns(readOnly);
  const CString name = m_page->GetColumnName(column);
  // The test is by column name, not position, so it still holds after columns are moved. A name
  // missing from the read-only list counts as editable.
  return std::find(readOnly.begin(), readOnly.end(), name) == readOnly.end();
}

// Adapts the yes/no answer to the grid's notification result. Without a page, result keeps the
// value the caller put in.
void QReportGridHandler::CanEditCell(int column, int& result) const {
  if (!m_page) return;
  result = CanEditCell(column) ? 0 : -1;
}

bool QReportGridHandler::OnCellEdited(int row, int column) {
  // Row 0 is the header, so data rows start at 1.
  if (!m_page || !m_grid || row < 1) return false;
  const CString name = m_page->GetColumnName(column);
  const CString text = m_grid->GetItemText(row, column);
  switch (m_page->GetTypeOfPage()) {
    case PAGE_TYPE_LOP: return ApplyPageEdit(row, name, text);
    case PAGE_TYPE_BOM:
    case PAGE_TYPE_LOW: return ApplyObjectEdit(row, name, text);
    case PAGE_TYPE_LOC: return ApplyCableEdit(row, name, text);
    default: return false;  // the list of terminals keeps its edits in the grid
  }
}

bool QReportGridHandler::ApplyPageEdit(int row, const CString& columnName, const CString& text) {
  if (!m_grid || !m_document || row < 1) return false;
  QCollectionPages* pages = m_document->GetCollectionPages();
  // The row carries the index of its page in its column 0 data. The range check that follows keeps
  // an index that no longer fits the collection from reaching GetAt.
  const int index = m_grid->GetItemData(row, 0).GetPage();
  if (index < 0 || index >= pages->GetCount()) return false;
  QSummInfo* summary = pages->GetAt(index).GetSummInfo();
  if (!summary) return false;
  const CString key = QReportGridLop::GetFieldKey(columnName);
  const auto& fields = summary->GetFields();
  const auto before = fields.find(key);
  // The old text is copied before SetElement runs, because the map entry itself may be overwritten
  // and could then no longer be compared.
  const CString old = before == fields.end() ? CString() : before->second;
  const bool existed = before != fields.end();
  summary->SetElement(key, text);
  const auto after = fields.find(key);
  // No step is recorded when the field is absent afterwards or holds the same text as before.
  // Retyping "A1" over "A1" returns false, while a field that did not exist and now does counts as
  // a change even if its text is empty.
  if (after == fields.end() || (existed && after->second == old)) return false;
  m_document->CheckPoint(kCaptionSummary);
  return true;
}

bool QReportGridHandler::ApplyCableEdit(int row, const CString& columnName, const CString& text) {
  if (!m_grid || !m_document || row < 1) return false;
  const QRowData data = m_grid->GetItemData(row, 0);
  // A row that stands for no cable has nothing to write to, so the edit ends here without an undo
  // step.
  if (!data.IsCable()) return false;
  m_document->GetCollectionPages()->UpdateCableAttribute(data.GetCable(), columnName, text);
  NotifyEdited();
  return true;
}

// Looks the row's object up again for each edit instead of relying on the stored pointer. Callers
// must handle null, which also covers the header row and a missing grid or document.
CDrawObj* QReportGridHandler::RowObject(int row) const {
  if (!m_grid || !m_document || row < 1) return nullptr;
  CDrawObj* object = m_grid->GetItemData(row, 0).GetObject();
  // The row may outlive its object (an undo reloads the pages): only an object the
  // diagram still holds is touched.
  int page = 0, layer = 0;
  if (!object || !m_document->GetPageLayer(object, page, layer)) return nullptr;
  return object;
}

bool QReportGridHandler::ApplyObjectEdit(int row, const CString& columnName, const CString& text) {
  CDrawObj* object = RowObject(row);
  if (!object) return false;
  object->SetAttribValue(columnName, text);
  // The style follows the name only for wires; the same column edited on another kind of object
  // changes just the attribute.
  if (dynamic_cast<CSpoj*>(object) && columnName == kWireNameColumn) DrawObjHandler::ApplyStyle(object, text);
  NotifyEdited();
  ShowObjectInPropertyPane(object);
  return true;
}

void QReportGridHandler::NotifyEdited() {
  // Callers change the diagram first and call this afterwards, so the recorded step includes the
  // edit.
  if (!m_document) return;
  m_document->CheckPoint(kCaptionEdited);
  auto* view = dynamic_cast<QCommonView*>(GetActiveView());
  // The active view may be the report itself or belong to another diagram; it is repaint only when
  // it is a drawing view of this document.
  if (view && view->GetDocument() == m_document) view->Invalidate(true);
}

// ------------------------------------------------------------------ filters

bool QReportGridHandler::EditFilters() {
  // The cast gives null both for no page and for a report of another kind, so one test covers the
  // two.
  auto* bom = dynamic_cast<QReportGridBom*>(m_page);
  if (!bom || !m_document) return false;
  CString include, exclude, layers;
  bom->Get_Filters(include, exclude, layers);
  std::set<CString> names;
  m_document->GetAllElemNames(names);
  std::set<CString> paths;
  QUtilsIO::Get_Symbol_Paths_Library(paths);
  // The three strings go in as the current filters and come back as the chosen ones. On cancel the
  // report is left as it was, since they are local copies.
  if (!Dialogs().RunBomFilters(include, exclude, layers, names, paths)) return false;
  bom->Set_Filters(include, exclude, layers);
  return true;
}

// ------------------------------------------------------------------ the header menu

std::vector<PopupMenuItem> QReportGridHandler::HeaderMenu() {
  const struct {
    UINT command;
    const wchar_t* key;
  } entries[] = {
      {kCmdNewColumn, L"ids_new_column"},       {kCmdDeleteColumn, L"ids_del_column"}, {0, nullptr},
      {kCmdMoveLeft, L"ids_move_to_left"},      {kCmdMoveRight, L"ids_move_to_right"}, {0, nullptr},
      {kCmdAlignLeft, L"ids_align_left"},       {kCmdAlignMiddle, L"ids_align_middle"},
      {kCmdAlignRight, L"ids_align_right"},     {0, nullptr},
      {kCmdColumnProperties, L"ids_column_properties"},
  };
  std::vector<PopupMenuItem> items;
  // An entry with command 0 and no key becomes an item with empty text, which divides the menu
  // into groups.
  for (const auto& e : entries) items.push_back({e.command, e.key ? Tr(e.key) : CString(), false});
  return items;
}

void QReportGridHandler::OnHeaderRightClick(int row, int column, const MenuTracker& track) {
  if (!m_page) return;
  if (m_page->GetGrouped()) {
    ShowEchoKey(L"ids_grouped_no_context_menu");
    return;
  }
  if (row != 0 || !track) return;
  // When nothing is chosen the tracker gives 0, which matches no command, so RunHeaderCommand does
  // nothing.
  RunHeaderCommand(track(HeaderMenu()), column);
}

bool QReportGridHandler::RunHeaderCommand(UINT command, int column) {
  switch (command) {
    case kCmdNewColumn: AddColumn(column); return true;
    case kCmdDeleteColumn: DeleteColumn(column); return true;
    case kCmdMoveLeft: MoveColumnLeft(column); return true;
    case kCmdMoveRight: MoveColumnRight(column); return true;
    case kCmdAlignLeft: AlignColumn(column, 0); return true;
    case kCmdAlignMiddle: AlignColumn(column, 1); return true;
    case kCmdAlignRight: AlignColumn(column, 2); return true;
    case kCmdColumnProperties: EditColumn(column); return true;
    default: return false;
  }
}

// ------------------------------------------------------------------ column operations

void QReportGridHandler::ReplaceColumns(const std::vector<std::shared_ptr<QBillColumn>>& columns,
                                        const CString& caption) {
  if (!m_page) return;
  // The page must hold the new list before the undo step is recorded and before the grid is
  // filled, as both work from the page's state.
  m_page->SetColumns(columns);
  if (m_document) m_document->CheckPoint(caption);
  if (m_grid) m_page->RefreshGrid(m_document ? m_document->GetCollectionPages() : nullptr, m_grid, false);
}

void QReportGridHandler::DeleteColumn(int index) {
  if (!m_page) return;
  auto columns = m_page->GetColumns();
  if (index < 0 || index >= static_cast<int>(columns.size())) return;
  const CString question = Tr(L"ids_wish_to_delete_this_column") + L"\n\n" + columns[index]->GetNameExt();
  if (ShellUi().AskToDelete(question, MB_ICONWARNING) != IDYES) return;
  // The last column stays: a report without columns shows nothing to click on.
  if (columns.size() < 2) return;
  columns.erase(columns.begin() + index);
  ReplaceColumns(columns, L"deleted column");
}

void QReportGridHandler::MoveColumnLeft(int index) {
  if (!m_page) return;
  auto columns = m_page->GetColumns();
  // Index 0 has no left neighbour. For index 2 the entries 2 and 1 trade places; only pointers in
  // the copied list move, so the shared column objects stay untouched.
  if (index < 1 || index >= static_cast<int>(columns.size())) return;
  std::swap(columns[index], columns[index - 1]);
  ReplaceColumns(columns, L"swapped columns");
}

void QReportGridHandler::MoveColumnRight(int index) {
  if (!m_page) return;
  auto columns = m_page->GetColumns();
  // The last column has no right neighbour: of three columns, index 1 swaps with 2, and index 2 is
  // refused.
  if (index < 0 || index >= static_cast<int>(columns.size()) - 1) return;
  std::swap(columns[index], columns[index + 1]);
  ReplaceColumns(columns, L"swapped columns");
}

void QReportGridHandler::AlignColumn(int index, int alignment) {
  if (!m_page) return;
  auto columns = m_page->GetColumns();
  if (index < 0 || index >= static_cast<int>(columns.size())) return;
  // The copied list still points to the shared column objects, so the column is cloned before its
  // alignment is set. Setting it directly would also alter other holders of that column.
  auto changed = std::make_shared<QBillColumn>(*columns[index]);
  changed->SetAlign(alignment);
  columns[index] = changed;
  ReplaceColumns(columns, L"aligned column");
}

void QReportGridHandler::EditColumn(int index) {
  if (!m_page) return;
  auto columns = m_page->GetColumns();
  if (index < 0 || index >= static_cast<int>(columns.size())) return;
  std::vector<QBillColumn> predefined;
  m_page->GetSystemColumns(predefined);
  QBillColumn result(CString(), CString(), 0);
  // The present column is passed in as the starting point and the answer arrives in result, whose
  // empty initial value is not used when the dialog is cancelled.
  if (!Dialogs().RunReportColumn(predefined, columns[index].get(), m_page->Allow_New_Column(), result)) return;
  columns[index] = std::make_shared<QBillColumn>(result);
  ReplaceColumns(columns, L"edited column");
}

void QReportGridHandler::AddColumn(int index) {
  if (!m_page) return;
  auto columns = m_page->GetColumns();
  std::vector<QBillColumn> predefined;
  m_page->GetSystemColumns(predefined);
  QBillColumn result(CString(), CString(), 0);
  if (!Dialogs().RunReportColumn(predefined, nullptr, m_page->Allow_New_Column(), result)) return;
  auto added = std::make_shared<QBillColumn>(result);
  // The new column goes to the right of the clicked one. With four columns, index 1 inserts at
  // position 2, while index 3 or -1 appends at the end.
  if (index >= 0 && index + 1 < static_cast<int>(columns.size()))
    columns.insert(columns.begin() + index + 1, added);
  else
    columns.push_back(added);
  ReplaceColumns(columns, L"added column");
}

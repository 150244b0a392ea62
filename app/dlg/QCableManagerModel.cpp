/*
 * Keeps the rows of a cable list and of the list of wires crossing one chosen cable, and carries
 * edits of their cells into the diagram. LoadFromDocument fills the cable rows and refreshes the
 * wires; ShowWiresOfCable chooses the cable. The wire rows hold bare pointers into the diagram, so
 * m_restores records the restore count they belong to, and GetWire gives out a wire only while
 * that count still holds. Edits reach the diagram only while it is the active document; otherwise
 * they change just the row. Both sort orders are remembered and applied again whenever rows are
 * rebuilt.
 */
#include "dlg/QCableManagerModel.h"

#include <algorithm>

#include "electrical/CElem.h"
#include "electrical/QCable.h"
#include "electrical/Spoj.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsText.h"
#include "reports/WireWithElemsRecord.h"
#include "shell/IShellUi.h"
#include "shell/ShellHelpers.h"
#include "views/QCommonView.h"
#include "views/QSxeDoc.h"
#include "views/ViewPanes.h"

namespace {

CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

CString Length(double length) { return QUtilsConvert::Double2StringShown(length, 2); }

// The order of two cells of a column: lengths by their value, texts as names with
// numbers (text first, then the number at the end: W2 before W10).
int CompareCells(const CString& a, const CString& b, bool numeric) {
  // Lengths are compared by value only when both texts can be read as numbers; otherwise the pair
  // is ordered as text.
  double x = 0, y = 0;
  if (numeric && QUtilsConvert::ShownText2Double(a, x) && QUtilsConvert::ShownText2Double(b, y))
    return x < y ? -1 : x > y ? 1 : 0;
  // Names that the first comparison finds equal are still put in order by the second.
  const int c = QUtilsText::CompareElemTypes(a, b);
  return c != 0 ? c : QUtilsText::CompareStringUnicode(a, b);
}

template <class Row>
void SortRows(std::vector<Row>& rows, int column, bool ascending, bool numeric) {
  // Descending order turns the test round instead of reversing the result, so equal rows keep
  // their earlier order in both directions.
  std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
    const int c = CompareCells(a.cells[column], b.cells[column], numeric);
    return ascending ? c < 0 : c > 0;
  });
}

// The symbol at one end of a wire and its pin, as a list shows them.
CString EndText(CElem* symbol, const CString& pin) {
  // An end without a symbol gives an empty cell; otherwise label "K5" and pin "3" give "K5: 3".
  if (!symbol) return CString();
  CString label = symbol->GetLabelForListOfObjects();
  label.Trim();
  return label + L": " + pin;
}

QCommonView* ActiveDrawingView() { return dynamic_cast<QCommonView*>(GetActiveView()); }

}  // namespace

// The result tells whether doc is a diagram; changed, which may be null, tells whether the lists
// were replaced. For any other document the old lists stay as they are.
bool QCableManagerModel::LoadFromDocument(CDocument* doc, bool* changed) {
  auto* diagram = dynamic_cast<QSxeDoc*>(doc);
  if (changed) *changed = false;
  if (!diagram) return false;
  std::vector<CableRow> rows;
  const QCables cables = diagram->GetCollectionPages()->GetCables(true);
  for (const auto& [name, cable] : cables.GetMap()) {
    if (!cable) continue;
    CableRow row;
    row.cells[kCableName] = cable->GetReference();
    row.cells[kCableType] = cable->GetType();
    row.cells[kCableLength] = Length(cable->GetLength());
    rows.push_back(row);
  }
  // This gives a fixed base order by plain text, with "W10" before "W2". It stays when no sort
  // column is chosen, and otherwise decides between rows that are equal in the sorted column.
  std::stable_sort(rows.begin(), rows.end(), [](const CableRow& a, const CableRow& b) {
    return a.cells[kCableName].str() < b.cells[kCableName].str();
  });
  ApplyCableSort(rows);
  auto same = [](const CableRow& a, const CableRow& b) {
    for (int c = 0; c < kCableColumns; ++c)
      if (a.cells[c] != b.cells[c]) return false;
    return true;
  };
  // The chosen cable's wires are listed anew while it is still there: a change may have
  // renamed, taken away or brought wires across it, and an undo or redo makes every
  // object new.
  const bool sameDoc = diagram == m_doc;
  std::vector<WireRow> wires;
  bool chosen = false;
  if (sameDoc && !m_shownCable.IsEmpty())
    chosen = std::any_of(rows.begin(), rows.end(),
                         [this](const CableRow& row) { return row.cells[kCableName] == m_shownCable; });
  // While another document is active the wires come out empty, but m_shownCable is kept, so a
  // later load with this diagram active lists them again.
  if (chosen && GetActiveDocument() == diagram) {
    // WiresOfCable fills the far end's cell with symbol and pin, say "K5: 3", whereas EditWire may
    // have left a typed core there, say "7". The loops below put "7" back while the wire's core is
    // still "7". Old and new rows are matched by address, which means something only if no undo or
    // redo came between.
    wires = WiresOfCable(diagram, m_shownCable);
    // A core typed into the far end's cell stays shown while the wire keeps it.
    if (m_restores == diagram->GetRestoreCount())
      for (WireRow& row : wires)
        for (const WireRow& old : m_wires)
          if (old.wire == row.wire && !old.cells[kWireTo].IsEmpty() && old.cells[kWireTo] != row.cells[kWireTo] &&
              old.cells[kWireTo] == row.wire->Get_Core())
            row.cells[kWireTo] = old.cells[kWireTo];
    // Sorted after the typed cores are back, so the order follows the text shown.
    ApplyWireSort(wires);
  }
  // The wire itself is compared too, because another object can show the same texts.
  auto sameWire = [](const WireRow& a, const WireRow& b) {
    for (int c = 0; c < kWireColumns; ++c)
      if (a.cells[c] != b.cells[c]) return false;
    return a.wire == b.wire;
  };
  // The restore count must match as well: after an undo the texts may be equal while the stored
  // wires and m_restores are out of date, and GetWire would go on returning null.
  if (sameDoc && m_restores == diagram->GetRestoreCount() && rows.size() == m_cables.size() &&
      std::equal(rows.begin(), rows.end(), m_cables.begin(), same) && wires.size() == m_wires.size() &&
      std::equal(wires.begin(), wires.end(), m_wires.begin(), sameWire))
    return true;
  m_doc = diagram;
  m_cables = std::move(rows);
  m_wires = std::move(wires);
  // The choice is dropped when its cable has gone or another diagram is listed.
  if (!chosen) m_shownCable.Empty();
  m_restores = diagram->GetRestoreCount();
  if (changed) *changed = true;
  return true;
}

// Returns true only if doc was the listed diagram. From then on IsActive is false and GetWire
// returns null, so nothing reaches the old document through m_doc.
bool QCableManagerModel::ForgetDocument(CDocument* doc) {
  if (!doc || doc != m_doc) return false;
  m_doc = nullptr;
  m_cables.clear();
  m_wires.clear();
  m_shownCable.Empty();
  return true;
}

void QCableManagerModel::ForgetObject(const CDrawObj* obj) {
  if (!obj) return;
  // The row and its texts stay in the list; just the pointer goes, and GetWire then returns null
  // for that row.
  for (WireRow& row : m_wires)
    if (static_cast<const CDrawObj*>(row.wire) == obj) row.wire = nullptr;
}

bool QCableManagerModel::IsActive() const { return m_doc && GetActiveDocument() == m_doc; }

std::vector<QCableManagerModel::WireRow> QCableManagerModel::WiresOfCable(QSxeDoc* doc, const CString& name) {
  std::vector<WireRow> rows;
  if (!doc || name.IsEmpty()) return rows;
  std::vector<WireWithElemsRecord> records;
  CString page, zone;
  doc->GetCollectionPages()->Get_Wires_With_Elems_Crossed_by_Cable(records, name, page, zone);
  for (const WireWithElemsRecord& record : records) {
    auto* wire = dynamic_cast<CSpoj*>(record.GetSpoj());
    // A record whose object is not a CSpoj gets no row, so there can be fewer rows than records.
    if (!wire) continue;
    WireRow row;
    row.cells[kWireSectorFrom] = record.GetSectorFrom();
    row.cells[kWireFrom] = EndText(record.GetElem1(), record.GetElemOutletNo1());
    row.cells[kWireName] = wire->GetWireName();
    row.cells[kWireTo] = EndText(record.GetElem2(), record.GetElemOutletNo2());
    row.cells[kWireSectorTo] = record.GetSectorTo();
    row.wire = wire;
    rows.push_back(row);
  }
  return rows;
}

void QCableManagerModel::ShowWiresOfCable(const CString& name, bool showInView) {
  // An empty name or an inactive diagram leaves the present list and choice untouched.
  if (name.IsEmpty() || !IsActive()) return;
  m_wires = WiresOfCable(m_doc, name);
  m_shownCable = name;
  // The new pointers belong to the present restore count; with the old one GetWire could refuse
  // them.
  m_restores = m_doc->GetRestoreCount();
  ApplyWireSort(m_wires);
  std::vector<CDrawObj*> shown;
  for (const WireRow& row : m_wires) shown.push_back(row.wire);
  if (showInView && !shown.empty() && ActiveDrawingView()) ShowObjectsInActiveView(shown);
}

// SelectWire and EditWire take their wire from here, so a null must be expected. The restore count
// is checked before the stored pointer is used, as an old address may by then hold another object.
CSpoj* QCableManagerModel::GetWire(int row) const {
  // After an undo or a redo every object is new, whatever its address.
  if (!m_doc || !ValidRow(row, m_wires.size()) || m_doc->GetRestoreCount() != m_restores) return nullptr;
  CSpoj* wire = m_wires[static_cast<size_t>(row)].wire;
  int page = 0, layer = 0;
  // Held by a layer of some page of the diagram, not merely removed.
  return wire && m_doc->GetPageLayer(wire, page, layer) ? wire : nullptr;
}

void QCableManagerModel::SelectWire(int row) {
  if (!IsActive() || !ActiveDrawingView()) return;
  if (CSpoj* wire = GetWire(row)) GoToObjectInActiveView(wire);
}

void QCableManagerModel::RepaintActiveView() const { InvalidateActiveView(); }

QCableManagerModel::Edit QCableManagerModel::EditCable(int row, int column, const CString& oldText,
                                                       const CString& text) {
  if (!ValidRow(row, m_cables.size()) || column < 0 || column >= kCableColumns) return Edit::Refused;
  CableRow& cells = m_cables[static_cast<size_t>(row)];
  const CString name = column == kCableName ? oldText : cells.cells[kCableName];
  // Puts the old text back into the row, so the list does not keep a value that was turned down.
  auto refuse = [&] {
    cells.cells[column] = oldText;
    return Edit::Refused;
  };
  switch (column) {
    case kCableName: {
      if (!QUtilsText::ValidateKey(text)) {
        ShellUi().MessageBox(Tr(L"ids_text_contains_invalid_characters"), MB_OK);
        return refuse();
      }
      // Without the active diagram the new name goes into the row alone, at the end of the
      // function.
      if (!IsActive()) break;
      // Every cable symbol of the old name takes the new one (a symbol without a name
      // too, when the old name is empty), and the wires they cross go with them.
      if (!m_doc->RenameCable(oldText, text)) {
        ShellUi().MessageBox(Tr(L"ids_cable_name_exists"), MB_OK);
        return refuse();
      }
      cells.cells[column] = text;
      // The choice follows the new name; otherwise the next load would not find the cable and
      // would drop its wires.
      if (m_shownCable == oldText) m_shownCable = text;
      // The explorer names the cable symbols and the wires with their cable.
      ViewPanes().UpdateExplorer(m_doc);
      RepaintActiveView();
      return Edit::Reload;
    }
    // A cable without a name cannot be looked up in the diagram, so its type, like its length
    // below, changes in the row only.
    case kCableType:
      if (IsActive() && !name.IsEmpty()) {
        m_doc->UpdateCableType(name, text);
        RepaintActiveView();
      }
      break;
    case kCableLength: {
      double value = 0;
      if (!QUtilsConvert::ShownText2Double(text, value)) return refuse();
      if (IsActive() && !name.IsEmpty()) {
        m_doc->UpdateCableLen(name, value);
        RepaintActiveView();
      }
      // The cell gets the number as Length writes it, not as it was typed. Returning here skips
      // the common assignment below, which would store the typed text.
      cells.cells[column] = Length(value);
      return Edit::Applied;
    }
    default:
      break;
  }
  cells.cells[column] = text;
  return Edit::Applied;
}

QCableManagerModel::Edit QCableManagerModel::EditWire(int row, int column, const CString& text) {
  if (!ValidRow(row, m_wires.size()) || !IsWireColumnEditable(column)) return Edit::Refused;
  // The row takes the text first and keeps it even when the diagram is not active or the wire can
  // no longer be reached; the answer is Applied in those cases too.
  m_wires[static_cast<size_t>(row)].cells[column] = text;
  if (!IsActive()) return Edit::Applied;
  CSpoj* wire = GetWire(row);
  if (!wire) return Edit::Applied;
  if (column == kWireName)
    wire->SetWireName_From_Properties(text);
  else
    wire->Set_Core(text);
  // Without a drawing view the wire is still changed, but no checkpoint is made.
  if (QCommonView* view = ActiveDrawingView()) {
    view->CheckPoint(L"renamed wire or core");
    view->Invalidate(true);
  }
  ViewPanes().UpdateExplorer(m_doc);
  // The checkpoint keeps the wire: it is the same object after it.
  if (GetWire(row)) ShowObjectInPropertyPane(wire);
  return Edit::Applied;
}

bool QCableManagerModel::DeleteCable(int row) {
  if (!ValidRow(row, m_cables.size())) return false;
  const CString name = m_cables[static_cast<size_t>(row)].cells[kCableName];
  // A nameless row cannot be deleted, since the diagram finds the cable by its name.
  if (name.IsEmpty()) return false;
  if (ShellUi().AskToDelete(Tr(L"ids_delete_this_cable") + L"\n" + name, MB_ICONQUESTION) != IDYES) return false;
  if (!IsActive()) return false;
  m_doc->DeleteCable(name);
  // With m_doc null, LoadFromDocument takes the diagram for a new one: it cannot return early as
  // unchanged, and it clears the chosen cable and its wires.
  QSxeDoc* doc = m_doc;
  m_doc = nullptr;  // listed anew
  LoadFromDocument(doc);
  return true;
}

void QCableManagerModel::SortCables(int column, bool ascending) {
  if (column < 0 || column >= kCableColumns) return;
  // Remembered so that later loads sort the same way; a column out of range leaves order and
  // setting alone.
  m_cableSort = {column, ascending};
  ApplyCableSort(m_cables);
}

void QCableManagerModel::SortWires(int column, bool ascending) {
  if (column < 0 || column >= kWireColumns) return;
  m_wireSort = {column, ascending};
  ApplyWireSort(m_wires);
}

void QCableManagerModel::ApplyCableSort(std::vector<CableRow>& rows) const {
  // A negative column means no sort has been chosen, and the rows stay as they came. Only the
  // length column is compared by value.
  if (m_cableSort.column >= 0)
    SortRows(rows, m_cableSort.column, m_cableSort.ascending, m_cableSort.column == kCableLength);
}

void QCableManagerModel::ApplyWireSort(std::vector<WireRow>& rows) const {
  // Wire cells are compared as text in every column.
  if (m_wireSort.column >= 0) SortRows(rows, m_wireSort.column, m_wireSort.ascending, false);
}

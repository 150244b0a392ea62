/*
 * Shows the cables of a diagram in one grid and the wires of the chosen cable in another, both fed
 * by a single QCableManagerModel. Each grid reads its cells through a Table, while edits travel
 * the other way: the grid's changing event hands the new text to the model, which accepts or
 * refuses it. After the model's rows change, Sync must tell the grid the new row count. Code that
 * moves a cursor or selection sets m_filling, so that the selection handlers do not take it for a
 * click. Work that would disturb a grid inside its own event is put off with CallAfter. The static
 * functions reach the one window through g_manager.
 */
#include "dlg/QDlgCableManager.h"

#include <wx/button.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "drawing/DRAWOBJ.h"
#include "foundation/QTranslator.h"
#include "foundation/QUiText.h"
#include "shell/ShellHelpers.h"
#include "shell/WxUiHelpers.h"
#include "views/QSxeDoc.h"
#include "ui/QDlgTranslator.h"

namespace {

// Set by the constructor and cleared by the destructor. It also points to a window that is merely
// hidden, so a non-null value does not mean the window is visible.
QDlgCableManager* g_manager = nullptr;

wxString Tr(const wchar_t* key) { return wxString(QTranslator::GetTranslator()->TranslateString(key).GetString()); }

const wxColour kGrey(210, 210, 210);

// The selected row of a grid without the keyboard is drawn by the desktop as white text
// on light grey, which cannot be read (the wires of a chosen cable show their last row
// so): such cells keep their own text colour on a light tint of the selection colour.
class ReadableSelectionRenderer : public wxGridCellStringRenderer {
 public:
  void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
            bool isSelected) override {
    // The tint is needed only for a selected cell in an enabled grid that lacks the keyboard; the
    // standard drawing serves the rest.
    if (!isSelected || grid.HasFocus() || !grid.IsThisEnabled()) {
      wxGridCellStringRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
      return;
    }
    // The attribute passed in can be shared with other cells, so the colours go on a clone. The
    // clone comes with one reference, which DecRef below gives back.
    wxGridCellAttr* tinted = attr.Clone();
    // For ChangeLightness 100 means unchanged and 200 means white, so 175 goes three quarters of
    // the way to white: a channel of 0 becomes 191.
    tinted->SetBackgroundColour(grid.GetSelectionBackground().ChangeLightness(175));
    tinted->SetTextColour(attr.GetTextColour());
    // Passing false for the selection makes the base renderer use the colours of the attribute
    // instead of the desktop's selection colours.
    wxGridCellStringRenderer::Draw(grid, *tinted, dc, rect, row, col, false);
    tinted->DecRef();
  }
  wxGridCellRenderer* Clone() const override { return new ReadableSelectionRenderer; }
};

}  // namespace

// The rows of one of the model's lists as a grid sees them. Edits never write here: the
// grid's change event hands them to the model, which keeps the cells.
class QDlgCableManager::Table : public wxGridTableBase {
 public:
  Table(QCableManagerModel& model, bool wires) : m_model(model), m_isWires(wires) {}

  // This is the count last announced to the grid, not the present size of the model's list. The
  // two differ between a change in the model and the next Sync.
  int GetNumberRows() override { return m_rows; }
  int GetNumberCols() override {
    return m_isWires ? static_cast<int>(QCableManagerModel::kWireColumns) : static_cast<int>(QCableManagerModel::kCableColumns);
  }
  wxString GetValue(int row, int col) override {
    // The row is checked against the model's list further down, because the grid may still ask for
    // rows that are gone: if the list shrank from 5 to 3 before Sync, row 4 gives an empty text.
    if (row < 0 || col < 0 || col >= GetNumberCols()) return wxString();
    if (m_isWires) {
      const auto& rows = m_model.GetWires();
      return static_cast<size_t>(row) < rows.size() ? wxString(rows[static_cast<size_t>(row)].cells[col].GetString())
                                                    : wxString();
    }
    const auto& rows = m_model.GetCables();
    return static_cast<size_t>(row) < rows.size() ? wxString(rows[static_cast<size_t>(row)].cells[col].GetString())
                                                  : wxString();
  }
  void SetValue(int, int, const wxString&) override {}
  // The keys stand in the order of the model's columns. The bounds check goes by the model's
  // column count, so a column added there needs a key here as well.
  wxString GetColLabelValue(int col) override {
    static const wchar_t* const cables[] = {L"ids_listofwires_name", L"ids_type", L"ids_listofwires_len"};
    static const wchar_t* const wires[] = {L"ids_listofwires_sector", L"ids_listofwires_from",
                                           L"ids_listofwires_name", L"ids_listofwires_to",
                                           L"ids_listofwires_sector"};
    if (col < 0 || col >= GetNumberCols()) return wxString();
    return Tr(m_isWires ? wires[col] : cables[col]);
  }
  // The base class may return null, in which case an attribute is made here; the caller takes over
  // the reference. Among the wires the name column keeps the default look, while the others are
  // grey and read-only unless the model lets the column be edited.
  wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override {
    wxGridCellAttr* attr = wxGridTableBase::GetAttr(row, col, kind);
    if (m_isWires) {
      if (col == QCableManagerModel::kWireName) return attr;
      if (!attr) attr = new wxGridCellAttr();
      attr->SetBackgroundColour(kGrey);
      attr->SetReadOnly(!QCableManagerModel::IsWireColumnEditable(col));
    } else if (col == QCableManagerModel::kCableLength) {
      if (!attr) attr = new wxGridCellAttr();
      attr->SetAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
    }
    return attr;
  }

  // Tells the grid how many rows the model has now; every cell is drawn anew.
  void Sync() {
    const int now = static_cast<int>(m_isWires ? m_model.GetWires().size() : m_model.GetCables().size());
    wxGrid* grid = GetView();
    if (grid && now < m_rows) {
      // The message names the first row removed and how many go: from 7 rows to 4 it removes 3,
      // starting at row 4. m_rows changes before the message is processed, so a grid that asks for
      // the count meanwhile gets the new one.
      wxGridTableMessage message(this, wxGRIDTABLE_NOTIFY_ROWS_DELETED, now, m_rows - now);
      m_rows = now;
      grid->ProcessTableMessage(message);
    } else if (grid && now > m_rows) {
      // For appended rows the message takes just the number added: from 4 rows to 7 it is 3.
      wxGridTableMessage message(this, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, now - m_rows);
      m_rows = now;
      grid->ProcessTableMessage(message);
    }
    m_rows = now;
    // An equal row count sends no message, yet the texts may differ, so the grid is redrawn in any
    // case.
    if (grid) grid->ForceRefresh();
  }

 private:
  QCableManagerModel& m_model;
  bool m_isWires;
  // Starts at zero so that the first Sync announces the model's rows as appended.
  int m_rows = 0;
};

QDlgCableManager::QDlgCableManager(wxWindow* parent)
    : wxDialog(parent, kTemplate, wxString(), wxDefaultPosition, wxSize(kMinWidth + 100, kMinHeight + 60),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  g_manager = this;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto makeGrid = [this](int id, Table*& table, bool wires) {
    auto* grid = new wxGrid(this, id, wxDefaultPosition, wxSize(-1, wires ? 200 : 220));
    table = new Table(m_model, wires);
    // With true the grid owns the table and deletes it; m_cablesTable and m_wiresTable are plain
    // pointers to it.
    grid->SetTable(table, true, wxGrid::wxGridSelectRows);
    grid->SetDefaultRenderer(new ReadableSelectionRenderer);
    grid->SetRowLabelSize(0);
    grid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    grid->DisableDragRowSize();
    return grid;
  };
  CString cablesCaption = QTranslator::GetTranslator()->TranslateString(L"ids_cables");
  CString wiresCaption = QTranslator::GetTranslator()->TranslateDialogString(L"ids_dlg_wires");
  // German nouns keep their capital inside a sentence or caption, so only the other languages get
  // the captions in lower case. CompareNoCase gives 0 for equal texts.
  if (QTranslator::GetTranslator()->GetLang().CompareNoCase(L"deutsch") != 0) {
    cablesCaption.MakeLower();
    wiresCaption.MakeLower();
  }
  top->Add(new wxStaticText(this, wxID_ANY, cablesCaption.GetString()), 0, wxLEFT | wxTOP, 8);
  m_cables = makeGrid(kIdCables, m_cablesTable, false);
  top->Add(m_cables, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, kIdDelete, "ids_dlg_delete"), 0, wxRIGHT, 12);
  // Cables are drawn, not made here: the line says where.
  CString howTo = QTranslator::GetTranslator()->TranslateString(L"ids_cable_manager_draw_cable");
  // The menu path is put together from the menu's own translated texts, so the hint names the
  // entries as the user sees them.
  howTo.Replace(L"%1", QUiText::WindowTitle(QTranslator::GetTranslator()->TranslateMenuString(L"ids_menu_insert")) +
                           L" > " +
                           QUiText::WindowTitle(QTranslator::GetTranslator()->TranslateMenuString(L"ids_menu_insert_cable")));
  buttons->Add(new wxStaticText(this, kIdHowToDraw, howTo.GetString()), 1, wxALIGN_CENTER_VERTICAL);
  top->Add(buttons, 0, wxEXPAND | wxALL, 8);
  top->Add(new wxStaticText(this, wxID_ANY, wiresCaption.GetString()), 0, wxLEFT, 8);
  m_wires = makeGrid(kIdWires, m_wiresTable, true);
  top->Add(m_wires, 0, wxEXPAND | wxALL, 8);
  // Closing hides the window, as its close box and Escape do.
  top->Add(new wxButton(this, wxID_CANCEL, "ids_dlg_close"), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  SetSizer(top);
  // The buttons were created with translation keys as labels, so this has to run after they exist.
  QTranslator::GetTranslator()->TranslateDialog(this);
  SetMinSize(wxSize(kMinWidth, kMinHeight));
  SetTitle(QUiText::WindowTitle(QTranslator::GetTranslator()->TranslateMenuString(L"ids_menu_output_cable_manager"))
               .GetString());
  BuildColumns();

  m_cables->Bind(wxEVT_GRID_COL_SORT, &QDlgCableManager::OnColumnSort, this);
  m_wires->Bind(wxEVT_GRID_COL_SORT, &QDlgCableManager::OnColumnSort, this);
  m_cables->Bind(wxEVT_GRID_SELECT_CELL, &QDlgCableManager::OnCableSelected, this);
  m_cables->Bind(wxEVT_GRID_CELL_CHANGING, &QDlgCableManager::OnCableChanging, this);
  m_wires->Bind(wxEVT_GRID_SELECT_CELL, &QDlgCableManager::OnWireSelected, this);
  m_wires->Bind(wxEVT_GRID_EDITOR_SHOWN, &QDlgCableManager::OnWireEditorShown, this);
  m_wires->Bind(wxEVT_GRID_CELL_CHANGING, &QDlgCableManager::OnWireChanging, this);
  Bind(wxEVT_BUTTON, &QDlgCableManager::OnDelete, this, kIdDelete);
  Bind(wxEVT_CLOSE_WINDOW, &QDlgCableManager::OnClose, this);
  QDlgTranslator::EndOnEscape(this);
  QDlgTranslator::TakeKeyboardOnOpen(this);
  Bind(wxEVT_SIZE, &QDlgCableManager::OnSize, this);
  // The main frame routes update events by window id: the window's own controls end
  // theirs here. Delete acts on a cable of the listed diagram: without one it is off.
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
    if (e.GetId() == kIdDelete) e.Enable(m_model.IsActive() && !m_model.GetCables().empty());
  });
  // Loading comes last because it can lead to SyncGrids, which needs both grids and both tables.
  LoadFromDocument(GetActiveDocument());
}

QDlgCableManager::~QDlgCableManager() {
  if (g_manager == this) g_manager = nullptr;
}

QDlgCableManager* QDlgCableManager::Open(wxWindow* parent) {
  // A window already on show is returned as it is, with no reload and no change of size.
  if (g_manager && g_manager->IsShown()) return g_manager;
  const bool made = !g_manager;
  // The result of new is not kept here, since the constructor enters the window in g_manager.
  if (!g_manager) new QDlgCableManager(parent);
  if (!g_manager) return nullptr;
  // A hidden window keeps its model, so it is loaded here only when the model has no document.
  if (!g_manager->m_model.GetDocument()) g_manager->LoadFromDocument(GetActiveDocument());
  // Widening happens only when the window is first made; a window shown again keeps the size the
  // user gave it.
  if (made) g_manager->WidenForColumns();
  g_manager->Show();
  return g_manager;
}

QDlgCableManager* QDlgCableManager::GetInstance() { return g_manager; }

void QDlgCableManager::RefreshIfOpen(CDocument* doc) {
  if (g_manager) g_manager->LoadFromDocument(doc);
}

void QDlgCableManager::ForgetIfOpen(CDocument* doc) {
  if (!g_manager || !g_manager->m_model.ForgetDocument(doc)) return;
  g_manager->SyncGrids();
}

// Only the model is told; the grids are not filled again here.
void QDlgCableManager::ObjectRemovedIfOpen(CDrawObj* obj) {
  if (g_manager) g_manager->m_model.ForgetObject(obj);
}

void QDlgCableManager::LoadFromDocument(CDocument* doc) {
  bool changed = false;
  // SyncGrids ends a cell edit and clears the selections, so it is skipped when the model reports
  // no change. A refresh that brings nothing new then leaves the user's work in the grids alone.
  if (m_model.LoadFromDocument(doc, &changed) && changed) SyncGrids();
}

void QDlgCableManager::BuildColumns() {
  for (wxGrid* grid : {m_cables, m_wires}) {
    // The false keeps the fitted width from becoming the column's minimum, so the column can still
    // be made narrower.
    grid->AutoSizeColumn(1, false);
    grid->SetColLabelSize(grid->GetDefaultRowSize() + 4);
  }
}

// Brings both grids in line with the model: it ends editing, announces the row counts, restores
// the chosen cable and fits the columns. m_filling stays set throughout, since moving the cursor
// raises the same event as a click.
void QDlgCableManager::SyncGrids() {
  m_filling = true;
  // An open editor belongs to a cell whose row may vanish in Sync, so it is closed first.
  if (m_cables->IsCellEditControlEnabled()) m_cables->DisableCellEditControl();
  if (m_wires->IsCellEditControlEnabled()) m_wires->DisableCellEditControl();
  m_cablesTable->Sync();
  m_wiresTable->Sync();
  m_cables->ClearSelection();
  m_wires->ClearSelection();
  // The cable whose wires are listed stays chosen.
  const auto& cables = m_model.GetCables();
  // The row is looked up by name, as its number may have changed with the list. With no cable
  // shown the loop does not run and nothing is selected.
  for (size_t row = 0; !m_model.GetShownCable().IsEmpty() && row < cables.size(); ++row)
    if (cables[row].cells[QCableManagerModel::kCableName] == m_model.GetShownCable()) {
      m_cables->SetGridCursor(static_cast<int>(row), 0);
      m_cables->SelectRow(static_cast<int>(row));
      break;
    }
  FitColumns(m_cables);
  FitColumns(m_wires);
  m_filling = false;
}

// Sizes the columns to their content, then shares out the spare width equally. With 500 pixels and
// columns totalling 380, three columns get 40 more each; a remainder of the division stays unused
// at the right. Widths the user dragged are replaced by each call.
void QDlgCableManager::FitColumns(wxGrid* grid) {
  grid->AutoSizeColumns(false);
  const int cols = grid->GetNumberCols();
  if (cols <= 0) return;
  int total = 0;
  for (int c = 0; c < cols; ++c) total += grid->GetColSize(c);
  const int width = grid->GetClientSize().x - grid->GetRowLabelSize();
  // Columns that already fill the grid keep their content's width, and the grid scrolls sideways
  // if they need more.
  if (width <= total) return;
  const int extra = (width - total) / cols;
  for (int c = 0; c < cols; ++c) grid->SetColSize(c, grid->GetColSize(c) + extra);
}

void QDlgCableManager::WidenForColumns() {
  // The width each grid's columns take at their content's width, with the grid's
  // border and a vertical scroll bar beside them.
  int wanted = 0;
  for (wxGrid* grid : {m_cables, m_wires}) {
    grid->AutoSizeColumns(false);
    int columns = grid->GetRowLabelSize();
    for (int c = 0; c < grid->GetNumberCols(); ++c) columns += grid->GetColSize(c);
    // What the grid's frame takes, found as the outer width less the client width.
    const int around = grid->GetSize().x - grid->GetClientSize().x;
    // Both grids share the window's width, so the more demanding one decides.
    wanted = std::max(wanted, columns + around + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, grid));
  }
  // The window around the grids (its margins and frame) stays as it is; the window is no
  // wider than the screen's work area, where the columns then share the width there is.
  const int width = std::min(GetSize().x - m_wires->GetSize().x + wanted, ScreenWorkArea(GetParent()).width);
  if (width > GetSize().x) SetSize(width, GetSize().y);
  // The measuring above left the columns at their content's width, so they are stretched again
  // even when the window did not grow.
  FitColumns(m_cables);
  FitColumns(m_wires);
}

void QDlgCableManager::ShowWiresOfCableRow(int row) {
  const auto& cables = m_model.GetCables();
  // The call may come from CallAfter, when the list can already be shorter than at the click, so
  // the row is checked here.
  if (row < 0 || static_cast<size_t>(row) >= cables.size()) return;
  // The name is copied, so it stays valid whatever the model does with its rows during the call
  // below.
  const CString name = cables[static_cast<size_t>(row)].cells[QCableManagerModel::kCableName];
  if (name.IsEmpty()) return;
  m_model.ShowWiresOfCable(name);
  m_filling = true;
  m_wiresTable->Sync();
  // The last wire is selected and scrolled into view. A cable without wires gives -1, and nothing
  // is selected.
  const int last = static_cast<int>(m_model.GetWires().size()) - 1;
  if (last >= 0) {
    m_wires->SetGridCursor(last, 0);
    m_wires->SelectRow(last);
    m_wires->MakeCellVisible(last, 0);
  }
  FitColumns(m_wires);
  m_filling = false;
}

void QDlgCableManager::OnColumnSort(wxGridEvent& event) {
  // The model sorts its rows and the grid marks the column; the grid must not turn the
  // mark itself.
  event.Veto();
  const bool wires = event.GetEventObject() == m_wires;
  wxGrid* grid = wires ? m_wires : m_cables;
  const int column = event.GetCol();
  // The editor is closed before the rows move, while its cell still shows the row being edited.
  if (grid->IsCellEditControlEnabled()) grid->DisableCellEditControl();
  const int sorted = wires ? m_model.GetWireSortColumn() : m_model.GetCableSortColumn();
  const bool wasAscending = wires ? m_model.IsWireSortAscending() : m_model.IsCableSortAscending();
  // A click on the sorted column turns the direction round, and a click on another column starts
  // ascending. Sorted ascending by column 2, a click on 2 gives descending, a click on 0
  // ascending.
  const bool ascending = column == sorted ? !wasAscending : true;
  // The chosen cable stays chosen in its new row.
  CString chosen;
  const auto& cables = m_model.GetCables();
  const int cursor = m_cables->GetGridCursorRow();
  // The cursor alone does not prove a choice, since it can stand on a row that is not selected; a
  // selection is required too. The name is remembered because the sort changes row numbers.
  if (!wires && m_cables->IsSelection() && cursor >= 0 && static_cast<size_t>(cursor) < cables.size())
    chosen = cables[static_cast<size_t>(cursor)].cells[QCableManagerModel::kCableName];
  if (wires)
    m_model.SortWires(column, ascending);
  else
    m_model.SortCables(column, ascending);
  m_filling = true;
  // The selection is held by row number and would otherwise mark whatever row lands there after
  // the sort.
  grid->ClearSelection();
  grid->SetSortingColumn(column, ascending);
  (wires ? m_wiresTable : m_cablesTable)->Sync();
  // When the wires were sorted, chosen is empty and the loop does not run, so the cables grid
  // keeps its cursor.
  for (size_t row = 0; !chosen.IsEmpty() && row < cables.size(); ++row)
    if (cables[row].cells[QCableManagerModel::kCableName] == chosen) {
      m_cables->SetGridCursor(static_cast<int>(row), 0);
      m_cables->SelectRow(static_cast<int>(row));
      break;
    }
  m_filling = false;
}

void QDlgCableManager::OnCableSelected(wxGridEvent& event) {
  event.Skip();
  // The flag has to be tested now: by the time the postponed call runs, m_filling is false again.
  if (m_filling) return;
  const int row = event.GetRow();
  // Outside the event: the grid finishes moving its cursor first.
  CallAfter([this, row] { ShowWiresOfCableRow(row); });
}

// The changing event comes before the grid stores the text, so a veto keeps the old one. The model
// decides: a refusal is vetoed, Reload reads the document again, and other results only need a
// repaint.
void QDlgCableManager::OnCableChanging(wxGridEvent& event) {
  const int row = event.GetRow(), col = event.GetCol();
  const auto& cables = m_model.GetCables();
  if (row < 0 || static_cast<size_t>(row) >= cables.size()) {
    event.Veto();
    return;
  }
  const CString old = cables[static_cast<size_t>(row)].cells[col];
  const QCableManagerModel::Edit done = m_model.EditCable(row, col, old, CString(event.GetString().ToStdWstring()));
  if (done == QCableManagerModel::Edit::Refused) {
    event.Veto();
    return;
  }
  // The list is filled again once the grid has left its own event.
  if (done == QCableManagerModel::Edit::Reload) {
    CallAfter([this] {
      // The document is asked for when the call runs, not captured earlier, because the model may
      // have let go of it in between.
      if (QSxeDoc* doc = m_model.GetDocument()) LoadFromDocument(doc);
    });
  } else {
    m_cables->CallAfter([this] { m_cables->ForceRefresh(); });
  }
}

void QDlgCableManager::OnWireSelected(wxGridEvent& event) {
  event.Skip();
  if (m_filling) return;
  const int row = event.GetRow();
  CallAfter([this, row] { m_model.SelectWire(row); });
}

void QDlgCableManager::OnWireEditorShown(wxGridEvent& event) {
  // Vetoing here keeps the editor from opening at all, by the same rule that sets the read-only
  // attribute in the Table.
  if (!QCableManagerModel::IsWireColumnEditable(event.GetCol())) event.Veto();
}

void QDlgCableManager::OnWireChanging(wxGridEvent& event) {
  // Only a refusal needs an answer; otherwise the grid finishes the edit and the Table takes the
  // text from the model.
  if (m_model.EditWire(event.GetRow(), event.GetCol(), CString(event.GetString().ToStdWstring())) ==
      QCableManagerModel::Edit::Refused)
    event.Veto();
}

void QDlgCableManager::OnDelete(wxCommandEvent&) {
  // The cable clicked: a click moves the grid's cursor to its row without selecting the
  // row. The question that follows names the cable.
  const int row = m_cables->GetGridCursorRow();
  // An empty grid has its cursor at row -1, which ends the call here.
  if (row < 0 || row >= m_cables->GetNumberRows()) return;
  if (m_model.DeleteCable(row)) SyncGrids();
}

void QDlgCableManager::OnClose(wxCloseEvent& event) {
  // Hiding instead of destroying keeps the model and g_manager for the next Open. A close that
  // cannot be vetoed goes on to the default handling.
  if (event.CanVeto()) {
    event.Veto();
    Hide();
    return;
  }
  event.Skip();
}

void QDlgCableManager::OnSize(wxSizeEvent& event) {
  event.Skip();
  // Skip lets the sizer lay out the grids after this handler. The fitting waits for that, as
  // FitColumns reads the grids' new client widths.
  CallAfter([this] {
    FitColumns(m_cables);
    FitColumns(m_wires);
    m_cables->ForceRefresh();
  });
}

/*
 * Fills grids with named values, lets the user edit them and turns the rows back into attributes,
 * a map or parameters on OK. Free functions convert between the data and plain row structs, so
 * naming rules live there and the dialogs only move text between rows and cells. OnInitDialog
 * empties and refills the grid; TransferDataFromWindow first commits an open cell edit, then reads
 * the cells. For both attribute dialogs a refused name shows a message and keeps the dialog open
 * with the target data unchanged. The line dialog also keeps a list of stored names that must stay
 * parallel to its grid rows.
 */
#include "dlg/QDlgAttributes.h"

#include <wx/button.h>
#include <wx/dc.h>
#include <wx/sizer.h>

#include "dlg/CMessageRecordItemCheck.h"
#include "drawing/DrawPoly.h"
#include "electrical/QAttributes.h"
#include "foundation/QLogger.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"
#include "shell/IShellUi.h"

namespace {

const wchar_t* const kLogSource = L"QDlg_Attributes";

CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }
wxString W(const CString& s) { return wxString(s.GetString()); }
CString C(const wxString& s) { return CString(s.ToStdWstring()); }
CString Trimmed(CString s) {
  s.Trim();
  return s;
}
// The empty test comes first because index 0 of an empty name holds no character to compare; an
// empty name counts as not system.
bool IsSystem(const CString& name) { return !name.IsEmpty() && name[0] == L'_'; }

void ShowWrongName() { ShellUi().MessageBox(Tr(L"ids_name_wrong_chars"), MB_OK); }

// OK, Cancel centred under the rest.
wxSizer* OkCancel(wxWindow* parent) {
  auto* ok = new wxBoxSizer(wxHORIZONTAL);
  ok->Add(new wxButton(parent, wxID_OK, "ids_dlg_ok"), 0, wxRIGHT, 6);
  ok->Add(new wxButton(parent, wxID_CANCEL, "ids_dlg_cancel"));
  return ok;
}

// While a cell editor is open, its text is not yet in the cell, so GetCellValue would still return
// the old value. Call this before reading a grid.
void CommitEdit(wxGrid* grid) {
  if (grid->IsCellEditControlEnabled()) grid->SaveEditControlValue();
}

}  // namespace

bool IsValidAttributeName(const CString& name) { return QUtilsIO::IsValidFileName(name); }

std::vector<AttributeRow> LoadAttributeRows(const QAttributes& copy) {
  std::vector<AttributeRow> rows;
  for (const QAttributes::Ptr& a : copy)
    if (!IsSystem(a->GetName())) rows.push_back(AttributeRow{a->GetName(), a->GetValue(), a->GetVisible()});
  // The empty row gives the user a place to type a new attribute; ApplyAttributeRows drops it
  // again if it stays unnamed.
  rows.push_back(AttributeRow{});
  return rows;
}

// Builds a separate set and assigns it only after the last row has passed, which is what keeps the
// copy untouched on a refusal. Attributes are recreated rather than updated, so whatever is not
// carried in an AttributeRow does not survive.
bool ApplyAttributeRows(const std::vector<AttributeRow>& rows, QAttributes& copy) {
  QAttributes result;
  for (const AttributeRow& row : rows) {
    const CString name = Trimmed(row.name);
    // A row without a name is skipped, not refused, even if it has a value. A name of blanks only
    // is empty after trimming and is skipped as well.
    if (name.IsEmpty()) continue;
    if (!IsValidAttributeName(name)) return false;
    result.Add(std::make_shared<QAttribute>(name, Trimmed(row.value), row.visible, CString()));
  }
  copy = result;
  return true;
}

std::vector<LineAttributeRow> LoadLineAttributeRows(const std::map<CString, CString>& map) {
  std::vector<LineAttributeRow> rows;
  // Two passes over the same map: the first takes the system names, the second the rest. Keys
  // "_name" and "colour" give the rows "_name", "colour" and the empty one.
  for (bool system : {true, false}) {
    for (const auto& [name, value] : map) {
      if (IsSystem(name) != system) continue;
      LineAttributeRow row;
      // The real key travels beside the displayed text, because for "_name" the cell holds a
      // translation that could not be turned back into the key.
      row.stored = name;
      row.shown = name == L"_name" ? Tr(L"ids_name") : name;
      row.value = value;
      row.nameEditable = !system;
      rows.push_back(row);
    }
  }
  rows.push_back(LineAttributeRow{});
  return rows;
}

// For stored "_name" shown as "Name" the key is "_name". For stored "colour" retyped as " shade "
// it is "shade", so a user attribute is renamed by its cell while a system one keeps its key in
// any language.
CString LineAttributeKey(const LineAttributeRow& row) {
  const CString stored = Trimmed(row.stored);
  return IsSystem(stored) ? stored : Trimmed(row.shown);
}

bool ApplyLineAttributeRows(const std::vector<LineAttributeRow>& rows, std::map<CString, CString>& map) {
  std::map<CString, CString> result;
  for (const LineAttributeRow& row : rows) {
    const CString name = LineAttributeKey(row);
    if (name.IsEmpty()) continue;
    // System keys skip the check, since their name cell is read-only and the key comes from the
    // map, not from typing.
    if (!IsSystem(Trimmed(row.stored)) && !IsValidAttributeName(name)) return false;
    result[name] = Trimmed(row.value);
  }
  // Replacing the whole map is what makes deletions and renames work: an old key that no row
  // yields any more is gone.
  map = result;
  return true;
}

bool InsertLineAttributeLabel(QPoly& line, const LineAttributeRow& row) {
  const CString name = LineAttributeKey(row);
  if (name.IsEmpty()) {
    QLogger::Log(10, CString(), kLogSource, __LINE__, QLogger::GetProductVersion());
    return false;
  }
  const CString value = Trimmed(row.value);
  // An empty value puts no label and, unlike an empty name, is not logged.
  if (value.IsEmpty()) return false;
  return line.Add_Attribute_Label(name, value) != nullptr;
}

// ---------------------------------------------------------------- QDlgAttributes

QDlgAttributes::QDlgAttributes(wxWindow* parent, QAttributes& copy)
    : QDlgTranslator(kTemplate, parent, W(Tr(L"ids_showAttributes")), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_copy(copy) {
  // The dialog edits the caller's attributes through a reference, so they must outlive it; they
  // change only when OK is accepted.
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_table = new wxGrid(this, kIdTable, wxDefaultPosition, wxSize(520, 260));
  m_table->CreateGrid(0, 3);
  m_table->SetRowLabelSize(0);
  m_table->SetColLabelValue(0, W(Tr(L"ids_name")));
  m_table->SetColLabelValue(1, W(Tr(L"ids_value")));
  m_table->SetColLabelValue(2, W(Tr(L"ids_visible")));
  // The grid takes ownership of the column attribute.
  m_table->SetColAttr(2, CMessageRecordItemCheck::NewColumnAttr());
  m_table->SetColSize(0, 200);
  m_table->SetColSize(1, 200);
  m_table->SetColSize(2, 90);
  row->Add(m_table, 1, wxEXPAND | wxRIGHT, 8);
  auto* side = new wxBoxSizer(wxVERTICAL);
  for (auto [id, key] : {std::pair{kIdAdd, "ids_dlg_add"}, std::pair{kIdDelete, "ids_dlg_delete"},
                         std::pair{kIdSelectAll, "ids_dlg_select_all"}, std::pair{kIdUnselectAll, "ids_dlg_unselect_all"}})
    side->Add(new wxButton(this, id, key), 0, wxEXPAND | wxBOTTOM, 6);
  row->Add(side);
  top->Add(row, 1, wxEXPAND | wxALL, 10);
  top->Add(OkCancel(this), 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 10);
  SetSizerAndFit(top);
  // Must follow SetSizerAndFit, which sets the minimum size from the sizer and would replace this
  // one.
  SetMinSize(wxSize(kMinWidth, kMinHeight));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddEmptyRow(); }, kIdAdd);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // The cursor row is -1 when the grid has no current cell, for example when it is empty, so the
    // range is checked before deleting.
    const int r = m_table->GetGridCursorRow();
    if (r >= 0 && r < m_table->GetNumberRows()) m_table->DeleteRows(r);
  }, kIdDelete);
  for (auto [id, on] : {std::pair{kIdSelectAll, true}, std::pair{kIdUnselectAll, false}}) {
    // The init capture is needed because C++17 does not allow a structured binding to be captured
    // by its plain name.
    Bind(wxEVT_BUTTON, [this, on = on](wxCommandEvent&) { CMessageRecordItemCheck::SetAll(m_table, 2, on); }, id);
  }
}

void QDlgAttributes::AddEmptyRow() {
  m_table->AppendRows(1);
  m_table->SetCellValue(m_table->GetNumberRows() - 1, 2, CMessageRecordItemCheck::Value(true));
}

bool QDlgAttributes::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  // Rows are cleared first so that a repeated initialisation does not list the attributes twice.
  if (m_table->GetNumberRows() > 0) m_table->DeleteRows(0, m_table->GetNumberRows());
  for (const AttributeRow& row : LoadAttributeRows(m_copy)) {
    m_table->AppendRows(1);
    const int r = m_table->GetNumberRows() - 1;
    m_table->SetCellValue(r, 0, W(row.name));
    m_table->SetCellValue(r, 1, W(row.value));
    m_table->SetCellValue(r, 2, CMessageRecordItemCheck::Value(row.visible));
  }
  m_table->SetFocus();
  SetMinSize(wxSize(kMinWidth, kMinHeight));
  return ok;
}

// Runs on OK; returning false keeps the dialog open with the typed rows still in the grid, so the
// user can correct the name. The base class is asked only after the rows were accepted.
bool QDlgAttributes::TransferDataFromWindow() {
  CommitEdit(m_table);
  std::vector<AttributeRow> rows;
  for (int r = 0; r < m_table->GetNumberRows(); ++r) {
    rows.push_back(AttributeRow{C(m_table->GetCellValue(r, 0)), C(m_table->GetCellValue(r, 1)),
                                CMessageRecordItemCheck::IsChecked(m_table->GetCellValue(r, 2))});
  }
  if (!ApplyAttributeRows(rows, m_copy)) {
    ShowWrongName();
    return false;
  }
  return QDlgTranslator::TransferDataFromWindow();
}

// ---------------------------------------------------------------- QDlg_Attributes

namespace {

// The in-place button of a row: a cell that draws as a button and acts on a click.
class ButtonRenderer : public wxGridCellStringRenderer {
 public:
  void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
            bool selected) override {
    // The base draws the cell background first; the button face then covers it except for a
    // 2-pixel margin, where the background or selection colour stays visible.
    wxGridCellStringRenderer::Draw(grid, attr, dc, rect, row, col, selected);
    wxRect r = rect;
    r.Deflate(2);
    dc.SetPen(*wxGREY_PEN);
    dc.SetBrush(wxBrush(wxColour(235, 235, 235)));
    dc.DrawRectangle(r);
    dc.SetTextForeground(*wxBLACK);
    dc.DrawLabel("insert into drawing", r, wxALIGN_CENTRE);
  }
  // Measures the fixed caption, not the cell's value, and adds room for the frame: a text of 100
  // by 15 pixels asks for 116 by 23.
  wxSize GetBestSize(wxGrid&, wxGridCellAttr&, wxDC& dc, int, int) override {
    return dc.GetTextExtent("insert into drawing") + wxSize(16, 8);
  }
  // The renderer has no state of its own, so a new one is a full copy.
  wxGridCellRenderer* Clone() const override { return new ButtonRenderer; }
};

}  // namespace

QDlg_Attributes::QDlg_Attributes(wxWindow* parent, QPoly& line)
    : QDlgTranslator(kTemplate, parent, W(Tr(L"ids_showAttributes")), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_line(line) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_table = new wxGrid(this, kIdTable, wxDefaultPosition, wxSize(520, 240));
  m_table->CreateGrid(0, 3);
  m_table->SetRowLabelSize(0);
  m_table->SetColLabelValue(0, W(Tr(L"ids_name")));
  m_table->SetColLabelValue(1, W(Tr(L"ids_value")));
  m_table->SetColLabelValue(2, W(Tr(L"ids_visible")));
  auto* button = new wxGridCellAttr();
  button->SetRenderer(new ButtonRenderer);
  // Read-only keeps a click from opening a text editor over the drawn button; the click handler
  // below does the work.
  button->SetReadOnly(true);
  m_table->SetColAttr(2, button);
  m_table->SetColSize(0, 160);
  m_table->SetColSize(1, 160);
  m_table->SetColSize(2, 160);
  row->Add(m_table, 1, wxEXPAND | wxRIGHT, 8);
  auto* side = new wxBoxSizer(wxVERTICAL);
  side->Add(new wxButton(this, kIdAdd, "ids_dlg_add"), 0, wxEXPAND | wxBOTTOM, 6);
  side->Add(new wxButton(this, kIdDelete, "ids_dlg_delete"), 0, wxEXPAND);
  row->Add(side);
  top->Add(row, 1, wxEXPAND | wxALL, 10);
  auto* ok = OkCancel(this);
  top->Add(ok, 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AppendRow(LineAttributeRow{}); }, kIdAdd);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    const int r = m_table->GetGridCursorRow();
    if (r < 0 || r >= m_table->GetNumberRows()) return;
    m_table->DeleteRows(r);
    // The stored name must go with its grid row. Otherwise the later rows would pair with the
    // wrong keys, and a system attribute's value could end up under another name.
    m_stored.erase(m_stored.begin() + r);
  }, kIdDelete);
  m_table->Bind(wxEVT_GRID_CELL_LEFT_CLICK, [this](wxGridEvent& e) {
    // Skipping lets the grid still handle the click itself, such as moving the cursor.
    e.Skip();
    if (e.GetCol() != 2) return;
    // Reading the rows commits an open edit first, so the label carries text just typed. The label
    // goes onto the line at once and does not wait for OK; the map is left alone here.
    const std::vector<LineAttributeRow> rows = ReadRows();
    if (e.GetRow() >= 0 && static_cast<size_t>(e.GetRow()) < rows.size())
      InsertLineAttributeLabel(m_line, rows[static_cast<size_t>(e.GetRow())]);
  });
}

// The single place where a grid row and its stored name are added together, used for loading and
// for the add button alike. A new row has an empty stored name, so its key will come from what is
// typed.
void QDlg_Attributes::AppendRow(const LineAttributeRow& row) {
  m_table->AppendRows(1);
  const int r = m_table->GetNumberRows() - 1;
  m_table->SetCellValue(r, 0, W(row.shown));
  m_table->SetCellValue(r, 1, W(row.value));
  m_table->SetReadOnly(r, 0, !row.nameEditable);
  if (!row.nameEditable) m_table->SetCellBackgroundColour(r, 0, wxColour(210, 210, 210));
  m_stored.push_back(row.stored);
}

bool QDlg_Attributes::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  if (m_table->GetNumberRows() > 0) m_table->DeleteRows(0, m_table->GetNumberRows());
  // Cleared together with the grid rows, as AppendRow adds to both. The map has to be set before
  // this runs, because the rows are built from it here.
  m_stored.clear();
  for (const LineAttributeRow& row : LoadLineAttributeRows(m_map)) AppendRow(row);
  m_table->SetFocus();
  return ok;
}

// Joins the cells with the stored names by row index. The second loop condition keeps the index
// inside the stored names.
std::vector<LineAttributeRow> QDlg_Attributes::ReadRows() {
  CommitEdit(m_table);
  std::vector<LineAttributeRow> rows;
  for (int r = 0; r < m_table->GetNumberRows() && static_cast<size_t>(r) < m_stored.size(); ++r) {
    LineAttributeRow row;
    row.stored = m_stored[static_cast<size_t>(r)];
    row.shown = C(m_table->GetCellValue(r, 0));
    row.value = C(m_table->GetCellValue(r, 1));
    row.nameEditable = !m_table->IsReadOnly(r, 0);
    rows.push_back(row);
  }
  return rows;
}

// Works like the other attribute dialog, but the result goes into the dialog's own map, which the
// caller fetches with GetAttribs; the line's attributes are not written here.
bool QDlg_Attributes::TransferDataFromWindow() {
  if (!ApplyLineAttributeRows(ReadRows(), m_map)) {
    ShowWrongName();
    return false;
  }
  return QDlgTranslator::TransferDataFromWindow();
}

// ---------------------------------------------------------------- QDlgParameters

QDlgParameters::QDlgParameters(wxWindow* parent, const Params& params)
    : QDlgTranslator(kTemplate, parent, W(Tr(L"ids_showParameters")), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_params(params) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_table = new wxGrid(this, kIdTable, wxDefaultPosition, wxSize(420, 260));
  m_table->CreateGrid(0, 2);
  m_table->SetRowLabelSize(0);
  m_table->SetColLabelValue(0, W(Tr(L"ids_name")));
  m_table->SetColLabelValue(1, W(Tr(L"ids_value")));
  auto* names = new wxGridCellAttr();
  // With the names fixed and no way to add or delete rows, OK can change only the values, and the
  // order of the parameters stays as given.
  names->SetReadOnly(true);
  m_table->SetColAttr(0, names);
  m_table->SetColSize(0, 200);
  m_table->SetColSize(1, 200);
  top->Add(m_table, 1, wxEXPAND | wxALL, 10);
  top->Add(OkCancel(this), 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 10);
  SetSizerAndFit(top);
}

bool QDlgParameters::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  if (m_table->GetNumberRows() > 0) m_table->DeleteRows(0, m_table->GetNumberRows());
  m_table->AppendRows(static_cast<int>(m_params.size()));
  for (size_t i = 0; i < m_params.size(); ++i) {
    m_table->SetCellValue(static_cast<int>(i), 0, W(m_params[i].first));
    m_table->SetCellValue(static_cast<int>(i), 1, W(m_params[i].second));
  }
  m_table->SetFocus();
  return ok;
}

bool QDlgParameters::TransferDataFromWindow() {
  CommitEdit(m_table);
  // The list is rebuilt from the grid in row order. Nothing is checked, trimmed or skipped, so an
  // empty value is kept as a value. After Cancel the list still holds what was passed in, since
  // this runs only on OK.
  m_params.clear();
  for (int r = 0; r < m_table->GetNumberRows(); ++r)
    m_params.emplace_back(C(m_table->GetCellValue(r, 0)), C(m_table->GetCellValue(r, 1)));
  return QDlgTranslator::TransferDataFromWindow();
}

/*
 * Builds the dialog and keeps two sequences in step: the column objects in m_columns and the rows
 * of m_selected, where row i shows column i. Adding appends to both, aligning changes one entry in
 * each, and moving or removing changes m_columns and then rebuilds the rows with FillSelected. The
 * setters have to be called before OnInitDialog, which fills both lists from what they stored. The
 * sets box receives a pointer to m_columns and a callback that refills the rows.
 */
#include "reports/QDlgReportColumns.h"

#include <utility>

#include <wx/button.h>
#include <wx/sizer.h>

#include "foundation/QLogger.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"
#include "reports/QListBoxStrings.h"

namespace {
constexpr const wchar_t* kLogSource = L"dlg\\QDlgReportColumns";
CString TextOf(const wxString& s) { return CString(s.wc_str()); }

wxButton* SmallButton(wxWindow* parent, int id, const char* key) { return new wxButton(parent, id, key); }
}  // namespace

QDlgReportColumns::QDlgReportColumns(wxWindow* parent)
    : QDlgTranslator(kTemplate, parent, "ids_dlg_columns", wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* lists = new wxBoxSizer(wxHORIZONTAL);

  // Left: the predefined columns and a column of one's own.
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(new wxStaticText(this, wxID_ANY, "ids_dlg_columns_available"));
  auto* predefinedRow = new wxBoxSizer(wxHORIZONTAL);
  m_predefinedList = new wxListBox(this, kIdPredefined, wxDefaultPosition, wxSize(200, 120));
  predefinedRow->Add(m_predefinedList, 1, wxEXPAND);
  predefinedRow->Add(SmallButton(this, kIdAddPredefined, "ids_dlg_add"), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 4);
  left->Add(predefinedRow, 1, wxEXPAND | wxTOP, 2);
  m_newLabel = new wxStaticText(this, kIdNewLabel, "ids_dlg_columns_new");
  left->Add(m_newLabel, 0, wxTOP, 10);
  auto* newRow = new wxBoxSizer(wxHORIZONTAL);
  // wxTE_PROCESS_ENTER makes the field send wxEVT_TEXT_ENTER, so that Enter adds the name; without
  // it the key would go to the default button.
  m_newName = new wxTextCtrl(this, kIdNewName, wxString(), wxDefaultPosition, wxSize(200, -1), wxTE_PROCESS_ENTER);
  newRow->Add(m_newName, 1, wxEXPAND);
  auto* addNew = SmallButton(this, kIdAddNew, "ids_dlg_add");
  m_addNew = addNew;
  newRow->Add(addNew, 0, wxLEFT, 4);
  left->Add(newRow, 0, wxEXPAND | wxTOP, 2);
  lists->Add(left, 1, wxEXPAND | wxRIGHT, 10);

  // Right: the chosen columns with their order and alignment.
  auto* right = new wxBoxSizer(wxVERTICAL);
  right->Add(new wxStaticText(this, wxID_ANY, "ids_dlg_columns_selected"));
  auto* selectedRow = new wxBoxSizer(wxHORIZONTAL);
  m_selected = new QListBoxStrings(this, kIdSelected, wxSize(200, 160));
  selectedRow->Add(m_selected, 1, wxEXPAND);
  auto* moves = new wxBoxSizer(wxVERTICAL);
  moves->Add(SmallButton(this, kIdUp, "ids_dlg_up"), 0, wxEXPAND | wxBOTTOM, 4);
  moves->Add(SmallButton(this, kIdDown, "ids_dlg_down"), 0, wxEXPAND | wxBOTTOM, 4);
  moves->Add(SmallButton(this, kIdRemove, "ids_dlg_remove"), 0, wxEXPAND);
  selectedRow->Add(moves, 0, wxLEFT, 4);
  right->Add(selectedRow, 1, wxEXPAND | wxTOP, 2);
  auto* aligns = new wxBoxSizer(wxHORIZONTAL);
  aligns->Add(SmallButton(this, kIdAlignLeft, "ids_dlg_align_left"), 0, wxRIGHT, 4);
  aligns->Add(SmallButton(this, kIdAlignCentre, "ids_dlg_align_centre"), 0, wxRIGHT, 4);
  aligns->Add(SmallButton(this, kIdAlignRight, "ids_dlg_align_right"));
  right->Add(aligns, 0, wxTOP, 4);
  lists->Add(right, 1, wxEXPAND);
  top->Add(lists, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);

  m_sets.Create(
      this, top, &m_columns, [this] { FillSelected(-1); }, [this](const wchar_t* key) { m_message.Show(key); });
  m_message.AddTo(this, top, kIdMessage);
  SetSizerAndFit(top);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddPredefined(); }, kIdAddPredefined);
  m_predefinedList->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { AddPredefined(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddNew(); }, kIdAddNew);
  m_newName->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { AddNew(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveUp(); }, kIdUp);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveDown(); }, kIdDown);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Remove(); }, kIdRemove);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Align(0); }, kIdAlignLeft);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Align(1); }, kIdAlignCentre);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Align(2); }, kIdAlignRight);
  // The handler does not skip the event, so the default closing by wxDialog does not run and a
  // failed TryOk leaves the dialog open.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (TryOk()) EndModal(wxID_OK);
  }, wxID_OK);
}

bool QDlgReportColumns::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  m_message.Hide();
  m_sets.Open(m_configName);
  FillSelected(-1);
  m_predefinedList->Clear();
  QTranslator* translator = QTranslator::GetTranslator();
  // The list is not sorted and its rows follow m_predefined, because AddPredefined uses the row
  // number as the index into that vector.
  for (const QBillColumn& column : m_predefined)
    m_predefinedList->Append(wxString(translator->TranslateString(column.GetNameExt()).GetString()));
  m_newLabel->Show(m_allowOwn);
  m_newName->Show(m_allowOwn);
  m_addNew->Show(m_allowOwn);
  // Showing or hiding controls does not move the others; Layout shares out the room again.
  Layout();
  return ok;
}

// Rebuilds the rows from m_columns, so callers change the vector first and then pass the row to
// mark.
void QDlgReportColumns::FillSelected(int select) {
  m_selected->ClearAll();
  for (const auto& column : m_columns) m_selected->Append(column->GetNameExt(), column->GetAlign());
  m_selected->SetSelection(select);
}

// The translated caption shown in the list becomes the new column's caption, while the internal
// name comes from the predefined column. A caption already among the chosen rows, whatever its
// case, is not added again. The new column starts with alignment 0 (left).
void QDlgReportColumns::AddPredefined() {
  const int chosen = m_predefinedList->GetSelection();
  if (chosen == wxNOT_FOUND || chosen >= static_cast<int>(m_predefined.size())) return;
  const CString shown = TextOf(m_predefinedList->GetString(chosen));
  if (m_selected->FindText(shown) >= 0) return;
  m_columns.push_back(std::make_shared<QBillColumn>(m_predefined[chosen].GetNameInt(), shown, 0));
  m_selected->Append(shown, 0);
}

// The name is trimmed before the checks and then serves as both internal name and caption. A name
// that is refused, as not valid or already shown, stays in the field; only an accepted one is
// cleared.
void QDlgReportColumns::AddNew() {
  CString name = TextOf(m_newName->GetValue());
  name.Trim();
  if (!QUtilsIO::IsValidFileName(name) || m_selected->FindText(name) >= 0) return;
  m_columns.push_back(std::make_shared<QBillColumn>(name, name, 0));
  m_newName->Clear();
  m_selected->Append(name, 0);
}

void QDlgReportColumns::MoveUp() {
  const int i = m_selected->GetSelection();
  // The first test covers both no selection (-1) and the first row, which has nothing above it.
  // With row 2 selected, columns 2 and 1 change places and row 1 is selected, so the selection
  // follows the column.
  if (i < 1 || i >= static_cast<int>(m_columns.size())) return;
  std::swap(m_columns[i], m_columns[i - 1]);
  FillSelected(i - 1);
}

void QDlgReportColumns::MoveDown() {
  const int i = m_selected->GetSelection();
  if (i < 0 || i + 1 >= static_cast<int>(m_columns.size())) return;
  std::swap(m_columns[i], m_columns[i + 1]);
  FillSelected(i + 1);
}

void QDlgReportColumns::Remove() {
  // By position: two columns may carry the same caption.
  const int i = m_selected->GetSelection();
  if (i < 0 || i >= static_cast<int>(m_columns.size())) return;
  m_columns.erase(m_columns.begin() + i);
  // The row above becomes selected: removing row 2 selects row 1, and removing row 0 passes -1,
  // which selects none.
  FillSelected(i - 1);
}

void QDlgReportColumns::Align(int alignment) {
  const int i = m_selected->GetSelection();
  if (i < 0) return;
  // A row with no column behind it means the two sequences are out of step; this is logged and
  // nothing is changed.
  if (i >= static_cast<int>(m_columns.size())) {
    QLogger::Log(10, L"", kLogSource, __LINE__, QLogger::GetProductVersion());
    return;
  }
  // A changed copy: the report still holds the column until OK.
  auto changed = std::make_shared<QBillColumn>(*m_columns[i]);
  changed->SetAlign(alignment);
  m_columns[i] = changed;
  m_selected->SetAlign(i, alignment);
}

bool QDlgReportColumns::TryOk() {
  if (m_columns.empty()) {
    m_message.Show(L"ids_select_one_column");
    return false;
  }
  return true;
}

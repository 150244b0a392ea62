/*
 * Builds the purge dialog and carries out its one purge. The constructor lays out the controls
 * with the result grid hidden; OnInitDialog proposes a backup path taken from the document, so
 * SetDocument has to be called before the dialog is shown. The Purge button leads to OnPurge,
 * which settles the backup path, has the document back up and purge in one call that fills
 * m_stats, and on success hands over to ShowCounts. A refused or failed backup leaves the controls
 * as they were, ready for another try.
 */
#include "dlg/QDlgPurge.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "FileSys.h"
#include "WinTypes.h"
#include "foundation/QLogger.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"
#include "shell/FileChoosers.h"
#include "shell/IShellUi.h"
#include "ui/QPPageTranslator.h"
#include "views/MyDoc.h"

namespace {

wxString W(const CString& text) { return wxString(text.GetString()); }
CString C(const wxString& text) { return CString(text.wc_str()); }
wxString Tr(const wchar_t* key) { return W(QPPageTranslator::TranslateString(key)); }

}  // namespace

const wchar_t* const QDlgPurge::kLogSource = L"QDlgPurge";

QDlgPurge::QDlgPurge(wxWindow* parent) : QDlgTranslator(kTemplate, parent, "ids_dlg_purge_title") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_hint = new wxStaticText(this, wxID_ANY, "ids_dlg_purge_hint", wxDefaultPosition, wxSize(420, -1));
  top->Add(m_hint, 0, wxEXPAND | wxALL, 10);
  m_backup = new wxCheckBox(this, kIdBackup, "ids_dlg_backup");
  top->Add(m_backup, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_path = new wxTextCtrl(this, kIdPath, wxString(), wxDefaultPosition, wxSize(360, -1));
  row->Add(m_path, 1, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 6);
  m_browse = new wxButton(this, kIdBrowse, "ids_dlg_browse");
  row->Add(m_browse, 0, wxALIGN_CENTRE_VERTICAL);
  top->Add(row, 0, wxEXPAND | wxALL, 10);
  m_grid = new wxGrid(this, kIdGrid, wxDefaultPosition, wxSize(420, 120));
  // One heading row and three rows of counts; the columns hold the name, the count before and the
  // count after. ShowCounts fills exactly these cells.
  m_grid->CreateGrid(4, 3);
  m_grid->SetRowLabelSize(0);
  m_grid->SetColLabelSize(0);
  // A sizer gives hidden windows no room, so the dialog opens without a gap for the grid.
  m_grid->Hide();
  top->Add(m_grid, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  m_purge = new wxButton(this, kIdPurge, "ids_dlg_purge");
  m_purge->SetDefault();
  buttons->Add(m_purge, 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, wxID_CANCEL, "ids_dlg_close"));
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(top);

  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { EnablePath(); }, kIdBackup);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); }, kIdBrowse);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPurge(); }, kIdPurge);
}

bool QDlgPurge::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  // SetValue sends no checkbox event, so EnablePath is called by hand below.
  m_backup->SetValue(true);
  m_grid->Hide();
  const CString path = m_doc ? m_doc->GetPathNameCopy() : CString();
  // The path as the system writes it; read back into the stored form.
  m_path->ChangeValue(path.IsEmpty() ? wxString() : W(FileSys::ToSystemText(QUtilsIO::Get_Backup_Path(path))));
  EnablePath();
  // Wrap breaks the label's text as it stands now, and Fit then takes up the changed height.
  m_hint->Wrap(420);
  Fit();
  return ok;
}

void QDlgPurge::EnablePath() {
  m_path->Enable(m_backup->GetValue());
  m_browse->Enable(m_backup->GetValue());
}

void QDlgPurge::OnBrowse() {
  CString chosen;
  if (ChooseSavePath(L"bak |*.bak;|", L"bak", FileSys::FromSystemText(C(m_path->GetValue())), chosen))
    m_path->ChangeValue(W(FileSys::ToSystemText(chosen)));
}

void QDlgPurge::OnPurge() {
  if (!m_doc) {
    QLogger::Log(10, CString(), kLogSource, __LINE__, QLogger::GetProductVersion());
    return;
  }
  // Stays empty when the box is not ticked. An empty path with the box ticked is therefore refused
  // below: passed on, it would look the same as a purge without a backup.
  CString backup;
  if (m_backup->GetValue()) {
    backup = C(m_path->GetValue());
    backup.Trim();
    backup = backup.IsEmpty() ? backup : FileSys::FromSystemText(backup);
    if (backup.IsEmpty()) {
      ShellUi().MessageBox(C(Tr(L"ids_purge_backup_failed")), MB_OK | MB_ICONWARNING);
      m_path->SetFocus();
      return;
    }
  }
  if (!m_doc->PurgeAfterBackup(backup, m_stats)) {
    ShellUi().MessageBox(C(Tr(L"ids_purge_backup_failed")) + L"\n" + FileSys::ToSystemText(backup),
                         MB_OK | MB_ICONWARNING);
    m_path->SetFocus();
    return;
  }
  ShowCounts();
}

void QDlgPurge::ShowCounts() {
  m_purge->Hide();
  const wxColour header(255, 255, 128), label(128, 255, 255);
  m_grid->SetCellValue(0, 1, Tr(L"ids_before"));
  m_grid->SetCellValue(0, 2, Tr(L"ids_after"));
  for (int col = 0; col < 3; ++col) {
    m_grid->SetCellBackgroundColour(0, col, header);
    m_grid->SetCellAlignment(0, col, wxALIGN_CENTRE, wxALIGN_CENTRE);
  }
  // Row 0 has the headings, so grid row n shows rows[n - 1]: symbols in row 1, images in row 2,
  // title blocks in row 3. The entries refer to m_stats and copy nothing.
  const struct {
    const wchar_t* key;
    const PurgeStat& counts;
  } rows[] = {{L"ids_symbols", m_stats.symbols}, {L"ids_images", m_stats.images}, {L"ids_dlg_tb", m_stats.titleBlocks}};
  for (int row = 1; row <= 3; ++row) {
    m_grid->SetCellValue(row, 0, Tr(rows[row - 1].key));
    m_grid->SetCellBackgroundColour(row, 0, label);
    m_grid->SetCellValue(row, 1, wxString::Format("%d", rows[row - 1].counts.before));
    m_grid->SetCellValue(row, 2, wxString::Format("%d", rows[row - 1].counts.after));
    for (int col = 1; col < 3; ++col) m_grid->SetCellAlignment(row, col, wxALIGN_RIGHT, wxALIGN_CENTRE);
  }
  // Shown before Fit so that the sizer counts the grid in; the client size read below depends on
  // that layout.
  m_grid->Show();
  Fit();
  Layout();
  // The columns share the grid's width, the rows its height.
  const wxSize area = m_grid->GetClientSize();
  // Whole-pixel division: a client area of 420 by 120 gives columns of 140 and rows of 30, or the
  // default row height if that is larger.
  for (int col = 0; col < 3; ++col) m_grid->SetColSize(col, area.x / 3);
  for (int row = 0; row < 4; ++row) m_grid->SetRowSize(row, std::max(area.y / 4, m_grid->GetDefaultRowSize()));
  m_grid->EnableEditing(false);
  m_grid->Disable();
  // The Purge button is hidden and the grid disabled, so the keyboard goes to Close.
  if (wxWindow* close = FindWindow(wxID_CANCEL)) close->SetFocus();
}

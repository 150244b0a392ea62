/*
 * Lets the user tick diagrams in a folder tree and prints them on the current printer. The model
 * holds the folder, the tree, the printer and the ticks; the dialog shows them and asks CanPrint
 * again after a change of folder, printer or ticks to enable OK. Printing runs inside the OK
 * handler, with the model calling back to move the progress display. The dialog closes when the
 * run is over, after a message if some diagrams failed.
 */
#include "dlg/QDlgPrintDiagrams.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "FileSys.h"
#include "foundation/QTranslator.h"
#include "shell/CAppCore.h"
#include "shell/CheckTreeCtrl.h"
#include "shell/IShellUi.h"
#include "shell/WxUiHelpers.h"

QDlgPrintDiagrams::QDlgPrintDiagrams(wxWindow* parent, const CString& folder)
    : QDlgTranslator(kTemplate, parent, "ids_dlg_print_diagrams", wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_model(folder) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* printerRow = new wxBoxSizer(wxHORIZONTAL);
  printerRow->Add(new wxStaticText(this, wxID_ANY, "ids_dlg_printer"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  m_printer = new wxStaticText(this, kIdPrinter, wxString());
  printerRow->Add(m_printer, 1, wxALIGN_CENTER_VERTICAL);
  auto* settings = new wxButton(this, kIdSettings, "ids_dlg_settings");
  printerRow->Add(settings, 0, wxLEFT, 8);
  top->Add(printerRow, 0, wxEXPAND | wxALL, 10);
  auto* folderRow = new wxBoxSizer(wxHORIZONTAL);
  folderRow->Add(new wxStaticText(this, wxID_ANY, "ids_dlg_print_folder"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  m_folder = new wxStaticText(this, kIdFolder, wxString(), wxDefaultPosition, wxDefaultSize,
                              wxST_ELLIPSIZE_MIDDLE | wxST_NO_AUTORESIZE);
  folderRow->Add(m_folder, 1, wxALIGN_CENTER_VERTICAL);
  m_change = new wxButton(this, kIdChange, "ids_dlg_change");
  folderRow->Add(m_change, 0, wxLEFT, 8);
  top->Add(folderRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  m_missing = new wxStaticText(this, kIdMissing, wxString());
  top->Add(m_missing, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

  // The control works on the model's own tree, so whoever refills that tree must call Rebuild
  // afterwards, as ShowFolder does.
  m_tree = new CCheckTreeCtrl(this, kIdTree, m_model.GetTree(), wxSize(560, 340));
  top->Add(m_tree, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  m_count = new wxStaticText(this, kIdCount, wxString());
  top->Add(m_count, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  m_current = new wxStaticText(this, kIdCurrent, wxString(), wxDefaultPosition, wxDefaultSize,
                               wxST_ELLIPSIZE_MIDDLE | wxST_NO_AUTORESIZE);
  top->Add(m_current, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  // The range of 1 is a placeholder; OnOk sets the real one when the number of diagrams is known.
  m_progress = new wxGauge(this, kIdProgress, 1);
  top->Add(m_progress, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);

  m_ok = new wxButton(this, wxID_OK, "ids_dlg_ok");
  auto* buttons = MakeOkCancelRow(this, m_ok);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(top);

  m_tree->SetOnTicked([this] { OnTicked(); });
  settings->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSettings(); });
  m_change->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChange(); });
  // The handler does not skip the event, so the standard OK handling does not close the dialog;
  // OnOk ends it after printing.
  m_ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); });
}

bool QDlgPrintDiagrams::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  // Hidden until printing starts, when OnOk shows it with the path of the diagram in hand.
  m_current->Hide();
  ShowFolder();
  ShowPrinter();
  return ok;
}

// Refills the tree from the model's folder and brings the labels and the OK button into line with
// it. It serves both the opening and a change of folder.
void QDlgPrintDiagrams::ShowFolder() {
  m_model.FillTree();
  m_tree->Rebuild();
  m_folder->SetLabel(wxString(FileSys::ToSystemText(m_model.GetFolder()).GetString()));
  m_folder->SetToolTip(m_folder->GetLabel());
  // An empty tree says why when its folder is missing (a fresh install has no drawings yet).
  const bool missing = !m_model.FolderExists();
  // Wrap puts line breaks into the label, so the text is set afresh before it. FromDIP scales the
  // width to the screen: 520 becomes 780 at 150 percent.
  if (missing) {
    m_missing->SetLabel(wxString(QTranslator::GetTranslator()->TranslateString(L"ids_print_folder_missing").GetString()));
    m_missing->Wrap(FromDIP(520));
  }
  m_missing->Show(missing);
  // The old count belonged to the former tree; the next tick shows a new one.
  m_count->Hide();
  m_ok->Enable(m_model.CanPrint());
  Layout();
}

void QDlgPrintDiagrams::OnChange() {
  CString chosen;
  // A cancelled chooser or an empty path leaves the folder and the ticks alone.
  if (!ShellUi().ChooseFolder(m_model.GetFolder(), chosen) || chosen.IsEmpty()) return;
  m_model.SetFolder(chosen);
  ShowFolder();
}

// Looks the printer up anew instead of keeping an earlier answer, since the set-up dialog may have
// changed it.
void QDlgPrintDiagrams::ShowPrinter() {
  m_model.FindPrinter();
  m_printer->SetLabel(wxString(m_model.GetPrinterText().GetString()));
  // The message of a missing printer takes several lines rather than a wider dialog.
  m_printer->Wrap(FromDIP(420));
  m_ok->Enable(m_model.CanPrint());
  Layout();
}

void QDlgPrintDiagrams::OnTicked() {
  // The model must take in the ticks first, because the count text and CanPrint are both read from
  // it.
  m_model.OnTicked();
  m_count->SetLabel(wxString(m_model.GetCountText().GetString()));
  m_count->Show();
  m_ok->Enable(m_model.CanPrint());
  Layout();
}

void QDlgPrintDiagrams::OnSettings() {
  if (CAppCore* app = CAppCore::Get()) app->FilePrintSetup();
  // Runs whether or not the set-up changed anything, as its outcome is not reported here.
  ShowPrinter();
}

void QDlgPrintDiagrams::OnOk() {
  if (!m_model.CanPrint()) return;
  // One step for each path to print, so with 12 paths the gauge is full at 12.
  m_progress->SetRange(static_cast<int>(m_model.GetPaths().size()));
  m_progress->SetValue(0);
  m_current->Show();
  Layout();
  std::vector<QPrintDiagrams::Failure> failures;
  {
    // Nothing is clicked while the diagrams print, this dialog's buttons neither: the
    // progress is only shown. Messages of a diagram that does not open still come up.
    wxWindowDisabler disabler(true);
    failures = m_model.PrintAll([this](int number, const CString& path) {
      m_progress->SetValue(number);
      m_current->SetLabel(wxString(FileSys::ToSystemText(path).GetString()));
      // Printing keeps this handler busy, so waiting events are let through here; otherwise the
      // label and the gauge might not be redrawn until the end.
      wxYieldIfNeeded();
    });
  }
  // The block above has ended and with it the disabler, so the windows take input again before
  // this message comes up.
  if (!failures.empty()) ShellUi().MessageBox(QPrintDiagrams::FailureText(failures), MB_OK | MB_ICONWARNING);
  // The dialog ends with OK even when some diagrams failed; the message has already named the
  // failures.
  EndModal(wxID_OK);
}

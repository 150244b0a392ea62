#include "dlg/QDlgExportAutoCAD.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "FileSys.h"
#include "Markup.h"
#include "foundation/QLogger.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"
#include "shell/FileChoosers.h"
#include "shell/IDialogs.h"
#include "shell/IShellUi.h"
#include "shell/ShellHelpers.h"
#include "documents/QCollectionPages.h"
#include "views/QSxeDoc.h"
#include "shell/WxUiHelpers.h"

namespace {

void LogExport(int line) {
  QLogger::Log(10, CString(), QDlgExportAutoCAD::kLogSource, line, QLogger::GetProductVersion());
}

}  // namespace

QDlgExportAutoCAD::QDlgExportAutoCAD(wxWindow* parent) : QDlgTranslator(kTemplate, parent, "ids_dlg_export_dxf") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, "ids_dlg_output_path"), 0, wxLEFT | wxRIGHT | wxTOP, 10);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_output = new wxTextCtrl(this, kIdOutput, wxString(), wxDefaultPosition, wxSize(420, -1));
  row->Add(m_output, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  row->Add(new wxButton(this, kIdChange, "ids_dlg_change"), 0, wxALIGN_CENTER_VERTICAL);
  top->Add(row, 0, wxEXPAND | wxALL, 10);
  auto* status = new wxBoxSizer(wxHORIZONTAL);
  m_failure = new wxStaticText(this, kIdFailure, "ids_dlg_could_not_export_doc");
  m_failure->SetForegroundColour(*wxRED);
  status->Add(m_failure, 1, wxALIGN_CENTER_VERTICAL);
  m_busy = new wxActivityIndicator(this, kIdBusy);
  status->Add(m_busy, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
  top->Add(status, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  auto* buttons = MakeOkCancelRow(this, new wxButton(this, kIdExport, "ids_dlg_export"));
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, &QDlgExportAutoCAD::OnChange, this, kIdChange);
  Bind(wxEVT_BUTTON, &QDlgExportAutoCAD::OnExport, this, kIdExport);
}

void QDlgExportAutoCAD::SetDocument(QSxeDoc* doc) {
  if (!doc) {
    LogExport(__LINE__);
    return;
  }
  m_doc = doc;
}

bool QDlgExportAutoCAD::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  m_failure->Hide();
  m_busy->Hide();
  m_output->ChangeValue(FileSys::ToSystemText(QUtilsIO::RemoveFileExtension(m_diagramPath)).GetString());
  Layout();
  return ok;
}

void QDlgExportAutoCAD::OnChange(wxCommandEvent&) {
  const CString current = FileSys::FromSystemText(CString(m_output->GetValue().wc_str()));
  CString chosen;
  if (!ChooseSavePath(L"DXF (*.dxf)|*.dxf|", L"dxf", current, chosen)) return;
  m_output->ChangeValue(FileSys::ToSystemText(QUtilsIO::RemoveFileExtension(chosen)).GetString());
  // The chooser asked before this file is replaced.
  m_confirmed = chosen;
}

std::vector<CString> QDlgExportAutoCAD::Targets(const CString& output, int drawingPages) {
  // As the converter names them: one page goes to the output path with ".dxf", several
  // to <output>_<n>.dxf.
  std::vector<CString> targets;
  if (drawingPages == 1) {
    targets.push_back(output + L".dxf");
    return targets;
  }
  for (int n = 1; n <= drawingPages; ++n) targets.push_back(output + FormatString(L"_%d.dxf", n));
  return targets;
}

bool QDlgExportAutoCAD::MayReplace(const CString& output) {
  int drawingPages = 0;
  if (const QCollectionPages* pages = m_doc ? m_doc->GetCollectionPages() : nullptr)
    for (int i = 0; i < pages->GetCount(); ++i)
      if ((*pages)[i]) ++drawingPages;
  // The file the chooser asked about is not asked about again.
  return AskToReplaceFiles(Targets(output, drawingPages), m_confirmed, MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

CString QDlgExportAutoCAD::OutputOf(const CString& typed) {
  // "Change..." puts the name without its extension into the box; one typed with it
  // names the same files.
  CString output = typed;
  if (output.GetLength() > 4 && output.Right(4).CompareNoCase(L".dxf") == 0) output = output.Left(output.GetLength() - 4);
  return output;
}

void QDlgExportAutoCAD::OnExport(wxCommandEvent&) { Export(); }

std::vector<CString> QDlgExportAutoCAD::Arguments(const CString& diagram, const CString& output, const CString& log) {
  return {FileSys::ToSystemText(diagram), FileSys::ToSystemText(output + L".dxf"), FileSys::ToSystemText(log)};
}

bool QDlgExportAutoCAD::Export() {
  if (!m_doc) {
    LogExport(__LINE__);
    return false;
  }
  const CString path = m_doc->GetPathNameCopy();
  if (path.IsEmpty()) return false;
  const CString output = OutputOf(FileSys::FromSystemText(CString(m_output->GetValue().wc_str())));
  // However the output was named (typed, or chosen), files of that name are replaced
  // only on the user's word; nothing is saved or written otherwise.
  if (!MayReplace(output)) return false;
  // A backup of the diagram as it is now; a failed copy is logged by the document.
  m_doc->SaveCopyTo(QUtilsIO::Get_Backup_Path(path));
  m_doc->Purge(nullptr);
  // A second export drops the one still running; the log goes into a private folder.
  const CString folder = m_run.NewFolder();
  m_logPath = folder.IsEmpty() ? CString() : folder + L"\\export.log";
  m_failure->Hide();
  m_written.clear();
  const bool started = !folder.IsEmpty() &&
                       m_run.Start(QConverterRun::Program::Tovex, Arguments(m_diagramPath, output, m_logPath),
                                   [this] { OnConverterEnd(); });
  if (folder.IsEmpty()) {
    // Nothing can run: the missing log takes the failure path.
    OnConverterEnd();
    return false;
  }
  m_busy->Show();
  m_busy->Start();
  Layout();
  return started;
}

QDlgExportAutoCAD::ConverterLog QDlgExportAutoCAD::ReadLog(const CString& logPath) {
  ConverterLog log;
  CMarkup xml;
  if (!xml.Load(logPath) || !xml.FindElem() || !xml.IntoElem()) return log;
  if (!xml.FindElem(L"status")) return log;
  log.status = xml.GetData();
  if (!xml.FindElem(L"paths") || !xml.IntoElem()) return log;
  while (xml.FindElem(L"path")) log.paths.push_back(FileSys::FromSystemText(xml.GetData()));
  return log;
}

void QDlgExportAutoCAD::OnConverterEnd() {
  m_busy->Stop();
  m_busy->Hide();
  const ConverterLog log = m_logPath.IsEmpty() ? ConverterLog() : ReadLog(m_logPath);
  // The log has been read: its folder goes.
  m_run.Clear();
  m_logPath.Empty();
  if (log.status != L"ok") {
    m_failure->Show();
    Layout();
    const CString text = QTranslator::GetTranslator()->TranslateDialogString(L"ids_dlg_could_not_export_doc") +
                         L"\n\n" + log.status + L"\n\n" + QUtilsIO::Get_File_Version_Kestrova();
    ShellUi().MessageBox(text, MB_OK | MB_ICONWARNING);
    return;
  }
  Layout();
  if (log.paths.empty()) return;
  m_written = log.paths;
  Dialogs().RunExportedFiles(m_written, m_diagramPath);
  if (IsModal()) EndModal(wxID_OK);
}

/*
 * Converts a folder tree of diagrams and reports each failure as a log line. RunBatch reads the
 * page's fields, stores them in the settings and calls Batch::Run, which works through the files
 * before it returns. Run maps each source to its target with TargetOf, creates the target's folder
 * if needed, then either re-saves the diagram or calls the given image exporter. ExportWithView is
 * that exporter by default and works through the application's active view. Log lines come back to
 * the page through a callback.
 */
#include "dlg/Dialog_QA.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <system_error>

#include "FileSys.h"
#include "foundation/QSettings.h"
#include "foundation/QUtilsIO.h"
#include "shell/AppSettings.h"
#include "shell/CAppCore.h"
#include "shell/QDocsIterator.h"
#include "shell/ShellHelpers.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"

namespace fs = std::filesystem;

namespace Batch {

namespace {

// The folder as the file system knows it, ".." and "." resolved as far as it exists.
fs::path Normal(const CString& folder) {
  std::error_code error;
  fs::path path = fs::weakly_canonical(fs::absolute(FileSys::ToFsPath(folder), error), error);
  // When the file system cannot resolve the path, its text alone is tidied: "a/./b/../c" becomes
  // "a/c".
  if (error) path = FileSys::ToFsPath(folder).lexically_normal();
  // No trailing separator: "in/" and "in" are one folder.
  if (!path.has_filename() && path.has_parent_path() && path != path.root_path()) path = path.parent_path();
  return path;
}

}  // namespace

bool TargetOf(const CString& folderIn, const CString& folderOut, const CString& file, CString& target) {
  // With input "/in", output "/out" and file "/in/sub/a.sxe", the relative path is "sub/a.sxe" and
  // the target "/out/sub/a.sxe".
  const fs::path relative = Normal(file).lexically_relative(Normal(folderIn));
  // A file beside the input folder gives a path that starts with "..": "/in2/a.sxe" seen from
  // "/in" is "../in2/a.sxe". The path is empty when the two have no common root. In these cases
  // target is left unchanged.
  if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return false;
  target = FileSys::ToStoredPath(Normal(folderOut) / relative);
  return true;
}

void Run(const CString& folderIn, const CString& folderOut, const CString& type, const ImageExport& exportImage,
         const std::function<void(const CString&)>& log) {
  // Written over its own sources, a failed save would lose the diagram itself.
  if (Normal(folderIn) == Normal(folderOut)) {
    log(L"output folder is the input folder");
    return;
  }
  // The diagrams lying in the input folder itself, then those of its sub-folders at any depth.
  std::vector<QUtilsIO::FileNameTime> files;
  QUtilsIO::AddJustFiles2ListWithMask(folderIn, &files, L"sxe");
  QUtilsIO::AddFiles2ListWithMask(folderIn, &files, 1, QUtilsIO::Sort_None, L"sxe");
  // Each file adds one to exactly one of these counts, so together they equal the number of files
  // listed.
  int converted = 0, failed = 0;
  for (const QUtilsIO::FileNameTime& file : files) {
    const CString& source = file.m_name;
    CString target;
    if (!TargetOf(folderIn, folderOut, source, target)) {
      log(L"failed save " + source);
      ++failed;
      continue;
    }
    // The target may lie in a sub-folder that the output folder does not have yet.
    const CString folder = QUtilsIO::RemoveFileNameFromPath(target);
    if (!QUtilsIO::FolderExists(folder)) {
      try {
        QUtilsIO::Create_Directory_Recursively(folder.str());
      } catch (const std::exception&) {
        log(L"failed create folder " + folder);
        ++failed;
        continue;
      }
    }
    if (type == kNative) {
      // A new document for each file, destroyed at the end of its pass, so nothing loaded from one
      // diagram reaches the next.
      QSxeDoc doc;
      CString message;
      if (!doc.LoadFromPath(source, message)) {
        log(L"failed open " + source);
        ++failed;
      } else if (!doc.WriteToFile(target)) {
        log(L"failed save " + source);
        ++failed;
      } else {
        ++converted;
      }
      continue;
    }
    CString failure;
    // The suffix is added to the full name, so "a.sxe" becomes "a.sxe.png". An empty exporter
    // counts as a failed save.
    if (exportImage && exportImage(source, target + L".png", failure)) {
      ++converted;
    } else {
      // The failure texts end in a space because the source path is put straight after them.
      log((failure.IsEmpty() ? CString(L"failed save ") : failure) + source);
      ++failed;
    }
  }
  log(FormatString(L"converted files: %d", converted));
  log(FormatString(L"failed files: %d", failed));
}

bool ExportWithView(const CString& source, const CString& image, CString& failure) {
  CAppCore* app = CAppCore::Get();
  if (!app) {
    failure = L"failed open ";
    return false;
  }
  // This must be found out before the diagram is opened below, since afterwards it is among the
  // open documents in either case. Paths are compared in their normal form, and a document without
  // a path does not count.
  bool wasOpen = false;
  const QDocsIterator documents;
  for (CDocument* open : documents.GetAll())
    wasOpen |= Normal(open->GetPathName()) == Normal(source) && !open->GetPathName().IsEmpty();
  auto* doc = dynamic_cast<QSxeDoc*>(app->OpenDocumentFile(source));
  if (!doc) {
    failure = L"failed open ";
    return false;
  }
  bool written = false;
  // The export needs the active view to belong to this diagram; with another view in front nothing
  // is written and the result is "failed save ".
  if (auto* view = dynamic_cast<QSxeView*>(::GetActiveView()); view && view->GetDocument() == doc) {
    std::vector<CString> files;
    written = view->Export(1, Export_Whole_Frame, image, doc, false, 0, files);
  }
  if (!written) failure = L"failed save ";
  // Closing also follows a failed export, so a long run does not pile up open diagrams.
  if (!wasOpen) doc->OnCloseDocument();
  return written;
}

}  // namespace Batch

Dialog_QA::Dialog_QA(wxWindow* parent, Batch::ImageExport exportImage)
    : QPPageTranslator(kTemplate, parent, AppSettings::kPagePaths[6]), m_export(std::move(exportImage)) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  // The column of path fields takes the spare width; the labels keep theirs.
  grid->AddGrowableCol(1);
  grid->Add(new wxStaticText(this, wxID_ANY, "input folder:"), 0, wxALIGN_CENTER_VERTICAL);
  m_in = new wxDirPickerCtrl(this, kIdIn, wxString(), wxDirSelectorPromptStr, wxDefaultPosition, wxSize(360, -1),
                             wxDIRP_USE_TEXTCTRL);
  grid->Add(m_in, 1, wxEXPAND);
  grid->Add(new wxStaticText(this, wxID_ANY, "output folder:"), 0, wxALIGN_CENTER_VERTICAL);
  m_out = new wxDirPickerCtrl(this, kIdOut, wxString(), wxDirSelectorPromptStr, wxDefaultPosition, wxSize(360, -1),
                              wxDIRP_USE_TEXTCTRL);
  grid->Add(m_out, 1, wxEXPAND);
  top->Add(grid, 0, wxEXPAND | wxALL, 8);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_type = new wxChoice(this, kIdType);
  row->Add(m_type, 0, wxRIGHT, 8);
  auto* run = new wxButton(this, kIdRun, "Run");
  row->Add(run, 0);
  top->Add(row, 0, wxLEFT | wxRIGHT, 8);
  m_log = new wxTextCtrl(this, kIdLog, wxString(), wxDefaultPosition, wxSize(-1, 160),
                         wxTE_MULTILINE | wxTE_READONLY);
  top->Add(m_log, 1, wxEXPAND | wxALL, 8);
  SetSizer(top);
  run->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunBatch(); });
}

bool Dialog_QA::OnInitDialog() {
  const bool ok = QPPageTranslator::OnInitDialog();
  QSettings_QA* qa = QSettings::GetInstance()->GetSettings_QA();
  m_in->SetPath(wxString(FileSys::ToSystemText(qa->Get_Folder_In()).GetString()));
  m_out->SetPath(wxString(FileSys::ToSystemText(qa->Get_Folder_Out()).GetString()));
  // Cleared first, so a second call does not list the types twice.
  m_type->Clear();
  m_type->Append(wxString(Batch::kNative));
  m_type->Append(wxString(Batch::kPng));
  // A stored type that matches neither entry exactly leaves nothing selected, and RunBatch then
  // stops with a message.
  m_type->SetSelection(m_type->FindString(wxString(qa->Get_Test_Type().GetString()), true));
  return ok;
}

// The line break comes first, so the log begins with an empty line and ends without a break.
void Dialog_QA::AddLine(const CString& line) { m_log->AppendText("\n" + wxString(line.GetString())); }

void Dialog_QA::RunBatch() {
  const CString in = FileSys::FromSystemText(CString(m_in->GetPath().wc_str()));
  const CString out = FileSys::FromSystemText(CString(m_out->GetPath().wc_str()));
  const CString type = m_type->GetSelection() == wxNOT_FOUND ? CString() : CString(m_type->GetStringSelection().wc_str());
  // The checks stop at the first missing entry, before the settings are touched.
  if (in.IsEmpty()) return AddLine(L"input folder empty");
  if (out.IsEmpty()) return AddLine(L"output folder empty");
  if (type.IsEmpty()) return AddLine(L"type folder empty");
  wxBusyCursor wait;
  QSettings_QA* qa = QSettings::GetInstance()->GetSettings_QA();
  // Stored before the run, so the entries are kept even when files fail.
  qa->Set_Folder_In(in);
  qa->Set_Folder_Out(out);
  qa->Set_Test_Type(type);
  // Capturing the page is enough here, because Run calls the log only while this call lasts.
  Batch::Run(in, out, type, m_export, [this](const CString& line) { AddLine(line); });
  // Diagrams opened for the images brought the main window forward.
  if (wxWindow* top = wxGetTopLevelParent(this)) top->Raise();
}

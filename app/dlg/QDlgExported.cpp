/*
 * Shows a list of files by name and turns the user's clicks into shell opens or a zip archive.
 * OnInitDialog fills one row per entry of the caller's vector, in order, so a row number doubles
 * as an index into m_files. Zip settles the path and the question about replacing, then hands over
 * to the static WriteZip, which uses no dialog state and reports through its return value and an
 * error text. Every way out of WriteZip after zip_open has succeeded goes through zip_close or
 * zip_discard, so the archive handle is released.
 */
#include "dlg/QDlgExported.h"

#include <zip.h>

#include <set>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "AtomicFile.h"
#include "FileSys.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"
#include "shell/IShellUi.h"

namespace {

CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

// The text belongs to the archive, so it is copied before zip_discard frees the handle.
CString ZipError(zip_t* archive) { return CString(zip_strerror(archive)); }

}  // namespace

QDlgExported::QDlgExported(wxWindow* parent, const std::vector<CString>& files, const CString& basePath)
    : QDlgTranslator(kTemplate, parent, "ids_dlg_document_export", wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_files(files),
      m_basePath(basePath) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, "ids_dlg_document_exported"), 0, wxLEFT | wxRIGHT | wxTOP, 10);
  m_list = new wxListCtrl(this, kIdList, wxDefaultPosition, wxSize(560, 200),
                          wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL);
  top->Add(m_list, 1, wxEXPAND | wxALL, 10);
  top->Add(new wxStaticText(this, wxID_ANY, "ids_dlg_dblclick_to_preview"), 0, wxLEFT | wxRIGHT, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, kIdExplorer, "ids_dlg_open_explorer"), 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, kIdZip, "ids_btn_zip"), 0, wxRIGHT, 6);
  buttons->AddStretchSpacer();
  auto* ok = new wxButton(this, wxID_OK, "ids_dlg_ok");
  ok->SetDefault();
  buttons->Add(ok);
  top->Add(buttons, 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(top);
  Bind(wxEVT_LIST_ITEM_ACTIVATED, &QDlgExported::OnActivated, this, kIdList);
  Bind(wxEVT_BUTTON, &QDlgExported::OnExplorer, this, kIdExplorer);
  Bind(wxEVT_BUTTON, &QDlgExported::OnZip, this, kIdZip);
  // The one column fills the list.
  m_list->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    // Before OnInitDialog inserts the column there is nothing to size. Skip lets the list's own
    // size handling run as well.
    if (m_list->GetColumnCount() > 0) m_list->SetColumnWidth(0, m_list->GetClientSize().x);
    event.Skip();
  });
}

bool QDlgExported::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  // ClearAll drops the columns along with the rows, so a repeated initialisation does not end up
  // with two columns.
  m_list->ClearAll();
  m_list->InsertColumn(0, wxString(), wxLIST_FORMAT_CENTRE, m_list->GetClientSize().x);
  for (size_t i = 0; i < m_files.size(); ++i)
    m_list->InsertItem(static_cast<long>(i), FileSys::ToSystemText(m_files[i]).GetString());
  return ok;
}

void QDlgExported::OnActivated(wxListEvent& event) {
  const long row = event.GetIndex();
  // A negative index has to be stopped before the cast to size_t, which would turn it into a huge
  // one.
  if (row < 0 || row >= static_cast<long>(m_files.size())) return;
  const CString& file = m_files[static_cast<size_t>(row)];
  // The file may have gone since the export; the double click then does nothing.
  if (FileSys::IsFile(file)) ShellUi().ShellOpen(file);
}

void QDlgExported::OnExplorer(wxCommandEvent&) {
  if (m_files.empty()) return;
  ShellUi().ShellOpen(QUtilsIO::RemoveFileNameFromPath(m_files.front()));
}

void QDlgExported::OnZip(wxCommandEvent&) { Zip(); }

CString QDlgExported::ZipPathOf(const CString& basePath) { return QUtilsIO::ReplaceFileExtension(basePath, L"zip"); }

void QDlgExported::Zip() {
  const CString zipPath = ZipPathOf(m_basePath);
  if (FileSys::Exists(zipPath)) {
    CString question;
    // The translated text serves as the format string, so it has to take one string argument.
    question.Format(Tr(L"ids_export_replace").GetString(), FileSys::ToSystemText(zipPath).GetString());
    if (ShellUi().MessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  }
  CString error;
  if (WriteZip(m_files, zipPath, error)) return;
  ShellUi().MessageBox(Tr(L"ids_zip_failed") + L"\n\n" + FileSys::ToSystemText(zipPath) + L"\n" + error,
                       MB_OK | MB_ICONWARNING);
}

bool QDlgExported::WriteZip(const std::vector<CString>& files, const CString& zipPath, CString& error) {
  std::vector<CString> present;
  for (const CString& file : files)
    if (FileSys::IsFile(file)) present.push_back(file);
  // When none of the files is left, the function ends here, before an existing zip is touched.
  if (present.empty()) {
    error = Tr(L"ids_zip_nothing");
    return false;
  }
  if (FileSys::IsFolder(zipPath)) {
    error = Tr(L"ids_export_write_failed");
    return false;
  }
  int code = 0;
  // libzip writes a temporary file beside the zip and puts it in place at zip_close:
  // beside the file a link leads to, so that the link stays.
  const std::string target = ResolveWriteTarget(FileSys::ToFsPath(zipPath)).string();
  zip_t* archive = zip_open(target.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) {
    // Without an archive handle the reason is only in code; a temporary zip_error_t turns it into
    // text, copied before zip_error_fini releases it.
    zip_error_t failure;
    zip_error_init_with_code(&failure, code);
    error = CString(zip_error_strerror(&failure));
    zip_error_fini(&failure);
    return false;
  }
  std::set<CString> names;
  for (const CString& file : present) {
    const CString name = QUtilsIO::Path2Filename(file);
    // Two files of one name: the first is packed.
    if (!names.insert(name).second) continue;
    // Start 0 and length -1 take the whole file. Its data is read at zip_close, so a file that
    // vanishes in between makes the close fail.
    zip_source_t* source = zip_source_file(archive, FileSys::ToFsPath(file).string().c_str(), 0, -1);
    if (!source || zip_file_add(archive, FileSys::ToFsPath(name).string().c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      // A successful zip_file_add hands the source to the archive; after a failure it still has to
      // be freed here.
      if (source) zip_source_free(source);
      error = ZipError(archive);
      zip_discard(archive);
      return false;
    }
  }
  if (zip_close(archive) != 0) {
    error = ZipError(archive);
    // A failed zip_close leaves the archive open, so it must still be discarded.
    zip_discard(archive);
    return false;
  }
  return true;
}

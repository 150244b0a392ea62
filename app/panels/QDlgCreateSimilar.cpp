/*
 * Edits a private copy of the caller's request through two text fields. ReadControls and
 * WriteControls move name and folder between the fields and that copy, and both the folder chooser
 * and OK start by reading. The caller fetches the result with GetRequest after the dialog ended
 * with OK.
 */
#include "panels/QDlgCreateSimilar.h"

#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/sizer.h>

#include "FileSys.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"
#include "shell/WxPaths.h"
#include "shell/WxUiHelpers.h"

QDlgCreateSimilar::QDlgCreateSimilar(wxWindow* parent, const SimilarRequest& request)
    : QDlgTranslator(kTemplate, parent, request.drawings ? "ids_create_similar_drawing" : "ids_create_similar_sybol"),
      m_request(request) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, "ids_dlg_name"), 0, wxLEFT | wxRIGHT | wxTOP, 10);
  m_name = new wxTextCtrl(this, kIdName, wxString(), wxDefaultPosition, wxSize(360, -1));
  m_name->SetMaxLength(kMaxName);
  top->Add(m_name, 0, wxEXPAND | wxALL, 10);
  top->Add(new wxStaticText(this, wxID_ANY, "ids_dlg_group"), 0, wxLEFT | wxRIGHT, 10);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_folder = new wxTextCtrl(this, kIdFolder, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  m_folder->SetMaxLength(kMaxFolder);
  row->Add(m_folder, 1, wxRIGHT, 6);
  row->Add(new wxButton(this, kIdChange, "ids_dlg_change"));
  top->Add(row, 0, wxEXPAND | wxALL, 10);
  m_message.AddTo(this, top, kIdMessage);
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChangeFolder(); }, kIdChange);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (TryOk()) EndModal(wxID_OK);
  }, wxID_OK);
}

// Tests run from cheap to costly, and only the last touches the disk. Root C:\Lib, folder Relays,
// name K1 and extension abc are tested as C:\Lib\Relays\K1.abc, so the same name is free in
// another folder or with another extension.
const wchar_t* QDlgCreateSimilar::Validate(const SimilarRequest& r) {
  if (r.name.IsEmpty()) return L"ids_enter_new_name";
  if (!QUtilsIO::IsValidFileName(r.name)) return L"ids_text_contains_invalid_characters";
  const CString target = r.root + L"\\" + r.folder + L"\\" + r.name + L"." + r.extension;
  if (QUtilsIO::FileExists(target)) return L"ids_name_already_exists";
  return nullptr;
}

bool QDlgCreateSimilar::FolderInsideRoot(const CString& root, const CString& chosen, CString& folder) {
  // The separator belongs to the prefix: without it C:\Lib2 would count as inside C:\Lib.
  // C:\Lib\Relays\Small gives Relays\Small, and the root itself gives an empty folder.
  const CString prefix = root + L"\\";
  if (chosen == root) {
    folder.Empty();
    return true;
  }
  if (chosen.Left(prefix.GetLength()) != prefix) return false;
  folder = chosen.Mid(prefix.GetLength());
  return true;
}

bool QDlgCreateSimilar::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  // Its caption is the palette's menu text, kept with the program's strings rather than
  // with the dialog texts that the translation above looks up.
  if (QTranslator* translator = QTranslator::GetTranslator())
    SetTitle(wxString(translator
                          ->TranslateString(m_request.drawings ? L"ids_create_similar_drawing"
                                                               : L"ids_create_similar_sybol")
                          .GetString()));
  WriteControls();
  m_message.Hide();
  return ok;
}

// Must stay the mirror of WriteControls: the folder is converted to system text for display and
// back here, so the request holds only the stored form.
void QDlgCreateSimilar::ReadControls() {
  m_request.name = CString(m_name->GetValue().wc_str());
  // Shown as the file system writes it, kept in the stored form.
  m_request.folder = FileSys::FromSystemText(CString(m_folder->GetValue().wc_str()));
}

void QDlgCreateSimilar::WriteControls() {
  m_name->ChangeValue(wxString(m_request.name.GetString()));
  m_folder->ChangeValue(wxString(FileSys::ToSystemText(m_request.folder).GetString()));
}

CString QDlgCreateSimilar::GetMessage() const { return m_message.GetText(); }

void QDlgCreateSimilar::ShowMessage(const wchar_t* key) { m_message.Show(key); }

void QDlgCreateSimilar::ChangeFolder() {
  // Takes over the name typed so far; otherwise WriteControls at the end would put the older one
  // back.
  ReadControls();
  const CString start = m_request.root + L"\\" + m_request.folder;
  wxDirDialog dialog(this, wxString(QTranslator::GetTranslator()->TranslateString(L"ids_select_folder").GetString()),
                     WxPathText(start), wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
  KeepWithinScreen(&dialog, this);
  if (dialog.ShowModal() != wxID_OK) return;
  const CString chosen = StoredPathOf(dialog.GetPath());
  CString folder;
  // The root makes the trip through the file system form and back because FolderInsideRoot
  // compares text exactly, so both paths need the same spelling.
  const CString root = FileSys::ToStoredPath(FileSys::ToFsPath(m_request.root));
  // A choice outside the root is dropped without a message, and the field keeps showing the
  // previous folder.
  if (FolderInsideRoot(root, chosen, folder)) m_request.folder = folder;
  WriteControls();
}

bool QDlgCreateSimilar::TryOk() {
  // The request takes the typed values even if they are then refused.
  ReadControls();
  if (const wchar_t* key = Validate(m_request)) {
    ShowMessage(key);
    return false;
  }
  return true;
}

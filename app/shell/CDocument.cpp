#include "CDocument.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "AtomicFile.h"
#include "CDocManager.h"
#include "CommandIds.h"
#include "FileSys.h"
#include "FilesInUse.h"
#include "CDocTemplate.h"
#include "CFrameWnd.h"
#include "CView.h"
#include "IShellUi.h"
#include "ShellHelpers.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"

namespace {

// An existing file that may not be written: Save asks for another name. A file
// without any write permission bit counts as read-only whoever runs the program (the
// administrator, too, would otherwise write over it).
bool IsReadOnly(const CString& path) {
  if (!FileSys::IsFile(path)) return false;
  struct stat st {};
  if (::stat(FileSys::ToFsPath(path).c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
    return true;
  return ::access(FileSys::ToFsPath(path).c_str(), W_OK) != 0;
}

}  // namespace

CDocument::CDocument() {
  OnCommand(Cmd::FileClose, [this] {
    if (SaveModified()) OnCloseDocument();
  });
  OnCommand(Cmd::FileSave, [this] { DoFileSave(); });
  OnCommand(Cmd::FileSaveAs, [this] { DoSave(CString()); });
}

CDocument::~CDocument() {
  FilesInUse::Release(this);
  for (CView* v : m_views) v->m_pDocument = nullptr;
  if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(const CString& title) {
  m_strTitle = title;
  UpdateFrameCounts();
}

void CDocument::SetPathName(const CString& path, bool addToRecent) {
  m_strPathName = path;
  // Other copies of the program see the file open here (its lock shared with any other
  // document of this copy on it).
  FilesInUse::Hold(this, path);
  m_onDisk = StampOfFile();
  SetTitle(QUtilsIO::Path2Filename(path));
  if (addToRecent && m_pDocTemplate && m_pDocTemplate->GetDocManager())
    m_pDocTemplate->GetDocManager()->AddToRecentFileList(path);
}

void CDocument::AddView(CView* view) {
  if (!view || std::find(m_views.begin(), m_views.end(), view) != m_views.end()) return;
  m_views.push_back(view);
  view->m_pDocument = this;
  OnChangedViewList();
}

void CDocument::RemoveView(CView* view) {
  auto it = std::find(m_views.begin(), m_views.end(), view);
  if (it == m_views.end()) return;
  m_views.erase(it);
  view->m_pDocument = nullptr;
  OnChangedViewList();  // may delete this document
}

void CDocument::OnChangedViewList() {
  if (m_views.empty() && m_bAutoDelete) {
    OnCloseDocument();
    return;
  }
  UpdateFrameCounts();
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject) {
  const std::vector<CView*> views = m_views;
  for (CView* v : views)
    if (v != sender) v->OnUpdate(sender, hint, hintObject);
}

void CDocument::UpdateFrameCounts() {
  std::vector<CFrameWnd*> frames;
  for (CView* v : m_views)
    if (CFrameWnd* f = v->GetParentFrame(); f && std::find(frames.begin(), frames.end(), f) == frames.end())
      frames.push_back(f);
  int n = 0;
  for (CFrameWnd* f : frames) f->m_nWindow = frames.size() == 1 ? 0 : ++n;
  for (CFrameWnd* f : frames) f->OnUpdateFrameTitle(true);
}

bool CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.Empty();
  FilesInUse::Release(this);
  SetModifiedFlag(false);
  return true;
}

bool CDocument::OnOpenDocument(const CString&) {
  DeleteContents();
  SetModifiedFlag(false);
  return true;
}

bool CDocument::OnSaveDocument(const CString&) {
  SetModifiedFlag(false);
  return true;
}

void CDocument::OnCloseDocument() {
  // No pane may keep an object of the document beyond this point.
  if (CFrameWnd* main = GetMainFrameWnd()) main->OnDocumentClosing(this);
  const bool autoDelete = m_bAutoDelete;
  m_bAutoDelete = false;  // not deleted while its windows go
  while (!m_views.empty()) {
    CView* view = m_views.front();
    CFrameWnd* frame = view->GetParentFrame();
    if (!frame) {
      RemoveView(view);
      continue;
    }
    PreCloseFrame(frame);
    frame->DestroyFrame();
  }
  m_bAutoDelete = autoDelete;
  DeleteContents();
  if (m_bAutoDelete) delete this;
}

bool CDocument::SaveModified() {
  if (!IsModified()) return true;
  CString name = m_strPathName.IsEmpty() ? m_strTitle : QUtilsIO::Path2Filename(m_strPathName);
  if (name.IsEmpty()) name = QTranslator::GetTranslator()->TranslateString(L"ids_untitled");
  CString prompt = QTranslator::GetTranslator()->TranslateString(L"ids_ask_to_save");
  prompt.Replace(L"%1", name);
  switch (ShellUi().AskSaveBeforeClosing(prompt)) {
    case IDYES: return DoFileSave();
    case IDNO: return true;
    default: return false;
  }
}

bool CDocument::CanCloseFrame(CFrameWnd* frame) {
  for (CView* v : m_views)
    if (v->GetParentFrame() != frame) return true;  // another window stays open
  return SaveModified();
}

bool CDocument::DoFileSave() {
  if (m_strPathName.IsEmpty()) return DoSave(CString());
  if (IsReadOnly(m_strPathName)) {
    // Said first: otherwise the chooser comes up without a reason.
    auto* tr = QTranslator::GetTranslator();
    ShellUi().MessageBox(tr->TranslateString(L"ids_save_read_only") + L"\n" + FileSys::ToSystemText(m_strPathName) +
                             L"\n" + tr->TranslateString(L"ids_save_read_only_save_as"),
                         MB_OK | MB_ICONINFORMATION);
    return DoSave(CString());
  }
  if (!FileSys::IsFolder(QUtilsIO::RemoveFileNameFromPath(m_strPathName))) {
    // The folder of the file was removed or renamed (or its disk is gone): nothing can be
    // written there, so another place is asked for at once; the edits stay.
    auto* tr = QTranslator::GetTranslator();
    ShellUi().MessageBox(tr->TranslateString(L"ids_save_folder_gone") + L"\n" + FileSys::ToSystemText(m_strPathName) +
                             L"\n" + tr->TranslateString(L"ids_save_read_only_save_as"),
                         MB_OK | MB_ICONINFORMATION);
    return DoSave(CString());
  }
  return DoSave(m_strPathName);
}

bool CDocument::DoSave(const CString& path, bool replace) {
  CString name = path;
  if (name.IsEmpty()) {
    name = m_strPathName;
    CString ext;
    if (m_pDocTemplate) m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt);
    if (replace && name.IsEmpty()) {
      // The title, cut before characters a file name cannot hold, with the extension.
      name = m_strTitle;
      const int bad = name.FindOneOf(L":/\\");
      if (bad >= 0) name = name.Left(bad);
      name += ext;
    }
    CDocManager* manager = m_pDocTemplate ? m_pDocTemplate->GetDocManager() : nullptr;
    if (!manager || !manager->DoPromptFileName(name, true, m_pDocTemplate)) return false;
  }
  if (!MayWriteTo(name, replace)) return false;
  BeforeWriting(name);
  // A failed save leaves whatever file was there; it is never removed.
  m_saveError = 0;
  errno = 0;
  if (!OnSaveDocument(name)) {
    ReportSaveFailure(name, m_saveError ? m_saveError : errno);
    return false;
  }
  // What earlier saves of the file that were cut off (the program killed, the machine
  // stopped) left beside it.
  RemoveStaleSaveTemps(name);
  if (replace) SetPathName(name);
  return true;
}

CDocument::DiskStamp CDocument::StampOfFile() const {
  DiskStamp stamp;
  struct stat st {};
  if (m_strPathName.IsEmpty() || ::stat(FileSys::ToFsPath(m_strPathName).c_str(), &st) != 0) return stamp;
  stamp.exists = true;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = static_cast<std::uint64_t>(st.st_size);
  stamp.written = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return stamp;
}

bool CDocument::FileChangedOnDisk() const {
  if (!m_onDisk.exists) return false;
  const DiskStamp now = StampOfFile();
  return now.exists && now != m_onDisk;
}

bool CDocument::MayWriteTo(const CString& path, bool replace) {
  auto* tr = QTranslator::GetTranslator();
  // Two windows on one file would each write over the other's work.
  if (const CDocument* other = FindDocumentOpenOn(path, this)) {
    CString text = tr->TranslateString(L"ids_save_file_open_elsewhere");
    text.Replace(L"%1", FileSys::ToSystemText(other->GetPathName()));
    ShellUi().MessageBox(text, MB_OK | MB_ICONWARNING);
    return false;
  }
  // Nor a window of another copy of the program.
  if (!IsSameFile(path, m_strPathName) && FilesInUse::IsOpenElsewhere(path)) {
    CString text = tr->TranslateString(L"ids_save_file_open_in_other_copy");
    text.Replace(L"%1", FileSys::ToSystemText(path));
    ShellUi().MessageBox(text, MB_OK | MB_ICONWARNING);
    return false;
  }
  if (!replace || !IsSameFile(path, m_strPathName) || !FileChangedOnDisk()) return true;
  CString text = tr->TranslateString(L"ids_changed_on_disk");
  text.Replace(L"%1", FileSys::ToSystemText(m_strPathName));
  switch (ShellUi().AskFileChangedOnDisk(text)) {
    case IDNO:  // overwrite
      return true;
    case IDYES:
      ReloadLater();
      return false;
    default:
      return false;
  }
}

void CDocument::ReloadLater() {
  const CString path = m_strPathName;
  if (path.IsEmpty()) return;
  CDocument* doc = this;
  ShellUi().RunLater([doc, path] {
    // Still open under that path? (Closed meanwhile, it is nobody's to reload.)
    CDocManager* manager = CDocManager::Get();
    CDocTemplate* tmpl = nullptr;
    if (manager)
      for (CDocTemplate* t : manager->GetTemplates())
        for (CDocument* d : t->GetDocuments())
          if (d == doc && d->GetPathName() == path) tmpl = t;
    if (!tmpl) return;
    // The file opens first: one that no longer opens leaves the window as it is.
    if (!tmpl->OpenDocumentFile(path, true, false)) return;
    doc->SetModifiedFlag(false);
    doc->OnCloseDocument();
  });
}

void CDocument::RemoveStaleSaveTemps(const CString& path) {
  RemoveStaleAtomicTemps(FileSys::ToFsPath(path));
  // The copy a save keeps of the file it replaces is written the same way.
  RemoveStaleAtomicTemps(FileSys::ToFsPath(path + kBackupSuffix));
}

void CDocument::ReportSaveFailure(const CString& path, int code) const {
  CString text = QTranslator::GetTranslator()->TranslateString(L"ids_save_failed") + L"\n" + FileSys::ToSystemText(path);
  if (code > 0) text += L"\n" + GetErrorText(code);
  ShellUi().MessageBox(text, MB_OK | MB_ICONERROR);
}

bool CDocument::OnCmdMsg(UINT id, CmdCode code, CCmdUI* ui) {
  if (CCmdTarget::OnCmdMsg(id, code, ui)) return true;
  return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(id, code, ui);
}

/*
 * Owns the document templates and carries out what spans them all. Opening a path asks the
 * templates how well it suits them, then either brings forward the document already open on it or
 * takes the file's lock and hands the path to the best template. That template comes back here
 * through MakeFrame for its window, and the document through AddToRecentFileList once it has its
 * path.
 */
#include "CDocManager.h"

#include "CDocTemplate.h"
#include "CDocument.h"
#include "CFrameWnd.h"
#include "CView.h"
#include "IShellUi.h"
#include "FileChoosers.h"
#include "FileSys.h"
#include "FilesInUse.h"
#include "ShellHelpers.h"
#include "foundation/QTranslator.h"

namespace {
CDocManager* g_current = nullptr;
}

CDocManager::CDocManager() = default;

CDocManager::~CDocManager() {
  // Done while the whole template list still exists, since a closing document takes itself off its
  // template's list.
  CloseAllDocuments();
  if (g_current == this) g_current = nullptr;
}

CDocManager* CDocManager::Get() { return g_current; }
void CDocManager::SetCurrent(CDocManager* manager) { g_current = manager; }

CDocTemplate* CDocManager::AddDocTemplate(std::unique_ptr<CDocTemplate> tmpl) {
  tmpl->m_pManager = this;
  m_templates.push_back(std::move(tmpl));
  return m_templates.back().get();
}

std::vector<CDocTemplate*> CDocManager::GetTemplates() const {
  std::vector<CDocTemplate*> out;
  for (const auto& t : m_templates) out.push_back(t.get());
  return out;
}

CDocument* CDocManager::OpenDocumentFile(const CString& path, bool addToRecent) {
  CDocTemplate* best = nullptr;
  CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
  CDocument* open = nullptr;
  for (const auto& t : m_templates) {
    CDocument* match = nullptr;
    const CDocTemplate::Confidence c = t->MatchDocType(path, match);
    // Strictly better, so the first template keeps a tie. For "plan.sxe", a template with the
    // extension ".sxe" answers yesAttemptNative and beats an earlier yesAttemptForeign.
    if (c > bestMatch) {
      bestMatch = c;
      best = t.get();
    }
    if (c == CDocTemplate::yesAlreadyOpen) {
      open = match;
      break;
    }
  }
  if (open) {
    for (CView* v : open->GetViews())
      if (CFrameWnd* f = v->GetParentFrame()) {
        f->ActivateFrame();
        break;
      }
    // The file under the name it is open by: one file, one entry.
    if (addToRecent) AddToRecentFileList(open->GetPathName());
    return open;
  }
  // MatchDocType never answers noAttempt, so best is null only when there are no templates.
  if (!best) return nullptr;
  // A file another copy of the program has open stays that copy's: two windows on one
  // file would each write over the other's work. The lock is held from here on, so that
  // no other copy opens the file while this one reads it.
  const char opening = 0;
  // Lets go on every return. After a successful open the document has its own hold, taken in
  // SetPathName, so the file stays held.
  struct Opening {
    const void* token;
    ~Opening() { FilesInUse::Release(token); }
  } held{&opening};
  if (!FilesInUse::Hold(&opening, path)) {
    CString text = QTranslator::GetTranslator()->TranslateString(L"ids_file_open_in_other_copy");
    text.Replace(L"%1", FileSys::ToSystemText(path));
    ShellUi().MessageBox(text, MB_OK | MB_ICONWARNING);
    return nullptr;
  }
  return best->OpenDocumentFile(path, true, addToRecent);
}

// Stops at the first false, which is a cancel or a failed save; documents saved before it stay
// saved.
bool CDocManager::SaveAllModified() {
  for (const auto& t : m_templates) {
    const std::vector<CDocument*> docs = t->GetDocuments();
    for (CDocument* d : docs)
      if (!d->SaveModified()) return false;
  }
  return true;
}

void CDocManager::CloseAllDocuments() {
  for (const auto& t : m_templates) t->CloseAllDocuments();
}

int CDocManager::GetOpenDocumentCount() const {
  int n = 0;
  for (const auto& t : m_templates) n += static_cast<int>(t->GetDocuments().size());
  return n;
}

bool CDocManager::DoPromptFileName(CString& name, bool save, CDocTemplate* tmpl) {
  CString filter, ext;
  if (tmpl && tmpl->GetDocString(filter, CDocTemplate::filterName) &&
      tmpl->GetDocString(ext, CDocTemplate::filterExt))
    filter += L"|*" + ext + L"|";
  filter += QTranslator::GetTranslator()->TranslateString(L"ids_all_files") + L"|*|";
  CString chosen;
  // The save chooser gets the extension without its dot, ".sxe" as "sxe".
  const bool ok = save ? ChooseSavePath(filter, ext.IsEmpty() ? CString() : ext.Mid(1), name, chosen)
                       : ChooseOpenPath(filter, name, chosen);
  // The caller's name is left as it was.
  if (!ok) return false;
  name = chosen;
  return true;
}

CFrameWnd* CDocManager::MakeFrame(CDocTemplate* tmpl, CDocument* doc) {
  // Without a factory no document opens: on null the template deletes the new document.
  return m_frameFactory ? m_frameFactory(tmpl, doc) : nullptr;
}

void CDocManager::AddToRecentFileList(const CString& path) {
  if (m_recentHook && !path.IsEmpty()) m_recentHook(path);
}

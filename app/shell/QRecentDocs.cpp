/*
 * Walks folder trees for ".sxe" files, either on the caller's thread (Fill) or on a worker thread
 * (StartFill), and keeps the result sorted newest first. The worker is handed a list, a progress
 * and an end mark of its own through shared pointers, so m_files changes only in the calling
 * thread and needs no lock. After StartFill the owner polls FinishFill, which joins the worker and
 * takes over its list, while CancelFill joins it and drops the list. A joinable m_thread is what
 * marks a search as open.
 */
#include "shell/QRecentDocs.h"

#include <clocale>
#include <ctime>
#include <locale.h>

#include <algorithm>

#include "FileSys.h"
#include "foundation/QSettings.h"

namespace {

// The user's own time format, without changing the locale of the process.
locale_t UserTimeLocale() {
  // Built once and kept for the whole run. An unknown locale in the environment falls back to "C";
  // if that fails too the result is null, and FormatDate then uses plain strftime.
  static const locale_t locale = [] {
    locale_t l = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    if (!l) l = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
    return l;
  }();
  return locale;
}

}  // namespace

std::shared_ptr<QRecentDocs> QRecentDocs::GetInstance() {
  static std::shared_ptr<QRecentDocs> instance = std::make_shared<QRecentDocs>();
  return instance;
}

// Destroying a std::thread that is still joinable ends the program, so the worker is joined first.
QRecentDocs::~QRecentDocs() { CancelFill(); }

QRecentDocs::Search QRecentDocs::SearchToRun() const {
  if (m_search) return m_search;
  // The roots are worked out here, on the calling thread, and copied into the function, so the
  // worker does not read the settings.
  const std::vector<CString> roots = DefaultRoots();
  return [roots](Files* out, Progress* progress) { SearchFolders(roots, out, progress); };
}

void QRecentDocs::Fill() {
  CancelFill();
  Files found;
  Progress progress;
  SearchToRun()(&found, &progress);
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.m_time > b.m_time; });
  m_files = std::move(found);
}

void QRecentDocs::StartFill() {
  // A search that has ended but was not yet taken by FinishFill is still joinable, so it also
  // blocks a new start.
  if (m_thread.joinable()) return;
  m_progress = std::make_shared<Progress>();
  m_found = std::make_shared<Files>();
  m_done = std::make_shared<std::atomic<bool>>(false);
  // The thread holds what it writes: the list, the progress and its end mark.
  m_thread = std::thread([search = SearchToRun(), found = m_found, progress = m_progress, done = m_done] {
    search(found.get(), progress.get());
    *done = true;
  });
}

bool QRecentDocs::FinishFill() {
  if (!m_thread.joinable()) return true;
  if (!m_done->load()) return false;
  m_thread.join();
  // The join above makes the worker's list readable without a lock. A cancelled search holds only
  // part of the files, so its list is dropped.
  if (!m_progress->IsCancelled()) {
    Files found = std::move(*m_found);
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.m_time > b.m_time; });
    m_files = std::move(found);
  }
  m_progress.reset();
  m_found.reset();
  m_done.reset();
  return true;
}

void QRecentDocs::CancelFill() {
  if (!m_thread.joinable()) return;
  m_progress->Cancel();
  // SearchFolders looks at the cancel mark once per folder, so this waits for the folder being
  // read at most.
  m_thread.join();
  m_progress.reset();
  m_found.reset();
  m_done.reset();
}

std::vector<CString> QRecentDocs::DefaultRoots() {
  std::vector<CString> roots;
  auto add = [&roots](CString folder) {
    folder.TrimRight(L"\\");
    if (folder.IsEmpty() || !FileSys::IsFolder(folder)) return;
    const auto inside = [](const CString& inner, const CString& outer) {
      return inner == outer || inner.Left(outer.GetLength() + 1) == outer + L"\\";
    };
    for (const CString& r : roots)
      if (inside(folder, r)) return;
    std::erase_if(roots, [&](const CString& r) { return inside(r, folder); });
    roots.push_back(folder);
  };
  add(FileSys::GetHomeFolder());
  if (QSettings* settings = QSettings::GetInstance()) add(settings->GetSxePath());
  return roots;
}

void QRecentDocs::SearchFolders(const std::vector<CString>& roots, Files* out, Progress* progress) {
  if (!out) return;
  CString temp = FileSys::GetTempFolder();
  temp.TrimRight(L"\\");
  // The last element is read next, so the roots go in reversed to be searched in their given
  // order.
  std::vector<CString> pending(roots.rbegin(), roots.rend());
  while (!pending.empty()) {
    if (progress && progress->IsCancelled()) return;
    const CString folder = pending.back();
    pending.pop_back();
    if (progress) progress->SetFolder(folder);
    std::vector<FileSys::FolderEntry> entries;
    if (!FileSys::ListFolder(folder, entries)) continue;
    std::vector<CString> inner;
    size_t found = 0;
    for (const FileSys::FolderEntry& e : entries) {
      const CString path = folder + L"\\" + e.name;
      if (e.isFolder) {
        CString lower = e.name;
        lower.MakeLower();
        const bool skipped = e.isLink || e.name.Left(1) == L"." || lower == L"tmp" || lower == L"temp" || path == temp;
        if (!skipped) inner.push_back(path);
        continue;
      }
      CString ext = QUtilsIO::GetFileExtension(e.name);
      ext.MakeLower();
      if (ext != L"sxe" && ext != L".sxe") continue;
      out->emplace_back(path, e.lastWrite);
      ++found;
    }
    if (progress) progress->AddFound(found);
    // In name order, the first on top of the stack.
    std::sort(inner.begin(), inner.end(), [](const CString& a, const CString& b) { return a.str() > b.str(); });
    pending.insert(pending.end(), inner.begin(), inner.end());
  }
}

QRecentDocs::Files QRecentDocs::WithRecentFiles(const Files& found, const std::vector<CString>& recent) {
  Files listed = found;
  for (const CString& path : recent) {
    FileSys::FolderEntry entry;
    if (!FileSys::GetEntry(path, entry) || entry.isFolder) continue;
    // The test runs against the growing list, so a path that occurs twice in recent is added once.
    // Paths are compared as text.
    if (std::any_of(listed.begin(), listed.end(), [&](const QUtilsIO::FileNameTime& f) { return f.m_name == path; }))
      continue;
    listed.emplace_back(path, entry.lastWrite);
  }
  std::stable_sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.m_time > b.m_time; });
  return listed;
}

CString QRecentDocs::FormatDate(std::int64_t time) {
  // Rounds down for times before 1970 as well: -1500000000 ns gives -2 seconds, where plain
  // division would give -1.
  const std::time_t seconds = static_cast<std::time_t>(time >= 0 ? time / 1000000000 : -((-time + 999999999) / 1000000000));
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return CString();
  char text[128] = {};
  const locale_t locale = UserTimeLocale();
  const size_t n = locale ? strftime_l(text, sizeof text, "%x", &local, locale) : strftime(text, sizeof text, "%x", &local);
  return CString(FromUtf8(std::string(text, n)));
}

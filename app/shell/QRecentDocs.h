#pragma once
// The diagrams found on the computer, with their file times, newest first: empty until
// the user asks for a search, then kept while the program runs (nothing is stored).
// Each search starts from an empty list. A search runs on a thread of its own: it
// reports the folder it reads and how many diagrams it found so far, and stops when
// asked; a stopped search leaves the list as it was.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "CString.h"
#include "foundation/QUtilsIO.h"

class QRecentDocs {
 public:
  using Files = std::vector<QUtilsIO::FileNameTime>;

  // What a running search shares with the window that shows it.
  class Progress {
   public:
    bool IsCancelled() const { return m_cancel.load(); }
    void Cancel() { m_cancel = true; }
    void SetFolder(const CString& folder) {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_folder = folder;
    }
    CString GetFolder() const {
      std::lock_guard<std::mutex> lock(m_mutex);
      return m_folder;
    }
    void AddFound(size_t n) { m_found += n; }
    size_t GetFound() const { return m_found.load(); }

   private:
    std::atomic<bool> m_cancel{false};
    std::atomic<size_t> m_found{0};
    mutable std::mutex m_mutex;
    CString m_folder;
  };

  // What a search adds to the list; it looks at the progress to stop early and tells it
  // where it is (the program: SearchFolders over DefaultRoots).
  using Search = std::function<void(Files*, Progress*)>;

  QRecentDocs() = default;
  ~QRecentDocs();
  QRecentDocs(const QRecentDocs&) = delete;
  QRecentDocs& operator=(const QRecentDocs&) = delete;

  // The one list of the program, made empty on first use.
  static std::shared_ptr<QRecentDocs> GetInstance();

  // Replaces the list by what the search finds, newest first, on the calling thread.
  void Fill();
  const Files& GetFiles() const { return m_files; }

  // ---- the search in the background
  // Starts the search on a thread of its own (nothing when one runs already).
  void StartFill();
  // A search was started and its list not yet taken.
  bool IsFilling() const { return m_thread.joinable(); }
  // The progress of the running search (null when none runs).
  const Progress* GetProgress() const { return m_progress.get(); }
  // When the search has ended: its thread is joined and, unless it was cancelled, its
  // list replaces the one shown, newest first; true. False while it still runs.
  bool FinishFill();
  // Asks the running search to stop and waits for it; the list stays as it was.
  void CancelFill();

  // Sets the search (empty: the user's folders again).
  void SetSearch(Search search) { m_search = std::move(search); }

  // The folders searched: the user's home folder and the drawings folder of the
  // settings, each once (a folder inside another is searched with it).
  static std::vector<CString> DefaultRoots();
  // Appends the diagrams (".sxe") under the folders, each with its file time. Hidden
  // folders (a name beginning with "."), temporary ones ("tmp", "temp", the system's
  // temporary folder) and links to folders are not entered; unreadable ones are
  // skipped. Stops early when the progress is cancelled.
  static void SearchFolders(const std::vector<CString>& roots, Files* out, Progress* progress);

  // What the dialog lists: the files found and the recently used files (those that
  // still exist, with their file times) together, each once, newest first.
  static Files WithRecentFiles(const Files& found, const std::vector<CString>& recent);

  // A file time (nanoseconds since 1970, UTC) as the user's local date, in the date
  // format of the user's locale; the time of day is not shown.
  static CString FormatDate(std::int64_t time);

 private:
  Search SearchToRun() const;

  Files m_files;
  Search m_search;
  std::thread m_thread;
  std::shared_ptr<Progress> m_progress;
  std::shared_ptr<Files> m_found;
  std::shared_ptr<std::atomic<bool>> m_done;
};

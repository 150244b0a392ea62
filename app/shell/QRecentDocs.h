#pragma once
// The diagrams found on the computer, with their file times, newest first: empty until
// the user asks for a search, then kept while the program runs (nothing is stored).
// Each search starts from an empty list.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "CString.h"
#include "foundation/QUtilsIO.h"

class QRecentDocs {
 public:
  using Files = std::vector<QUtilsIO::FileNameTime>;
  // What a search adds to the list (the program: the computer's first two drives).
  using Search = std::function<void(Files*)>;

  // The one list of the program, made empty on first use.
  static std::shared_ptr<QRecentDocs> GetInstance();

  // Replaces the list by what the search finds, newest first.
  void Fill();
  const Files& GetFiles() const { return m_files; }

  // Sets the search (empty: the computer's drives again).
  void SetSearch(Search search) { m_search = std::move(search); }

  // A file time (nanoseconds since 1970, UTC) as the user's local date, in the date
  // format of the user's locale; the time of day is not shown.
  static CString FormatDate(std::int64_t time);

 private:
  Files m_files;
  Search m_search;
};

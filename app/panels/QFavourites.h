#pragma once
// The user's favourite symbols: library-relative paths such as "Relays\K1.zdg",
// kept from one run to the next in "favs.txt" in the user's own library folder
// ("kestrova" in the user's data folder), one entry a line; a list that earlier
// versions kept among the user's settings is read from there until it is first
// written. The list is read once, when first needed; entries whose file is gone are
// dropped then. It is written back once, at exit.
//
// While the library folder cannot be reached (an unmounted disk) nothing can be
// checked: the lines of the file are then kept aside unread and written back as
// they were, so a run without the library never empties the list.
#include <vector>

#include "CString.h"

class QFavourites {
 public:
  static const wchar_t* const kLogSource;
  static const wchar_t* const kFileName;

  // Where the list is kept, and where earlier versions kept it.
  static CString GetFilePath();
  static CString GetOlderFilePath();

  // Once per run: the entries whose symbol exists under the library folder, in the
  // order of the file; nothing when the file is missing.
  void Load();
  // Replaces the file with the kept lines and the entries, one a line. Without a
  // load nothing is written (the file was never read), nor over a file that was
  // there but could not be read. False, and logged, when the file could not be
  // written; it then stays as it was.
  bool Save() const;

  // Appends an entry (the same symbol may be there twice).
  void Add(const CString& relativePath);
  // The entry; "<0" below the first and ">max" beyond the last, logged.
  CString GetAt(int index) const;
  // Removes the entry; nothing for an index outside the list.
  void RemoveAt(int index);
  // Removes every entry of the symbol (a deleted file), however its path is spelled
  // ("Relays\\.\\K1.zdg" is "Relays\\K1.zdg"); how many went.
  int RemoveSymbol(const CString& relativePath);
  int GetCount() const { return static_cast<int>(m_entries.size()); }

  bool IsLoaded() const { return m_loaded; }
  const CString& GetPath() const { return m_path; }
  // Lines of the file kept unread because the library folder was missing at load.
  const std::vector<CString>& GetKeptLines() const { return m_kept; }

 private:
  CString m_path;
  std::vector<CString> m_entries;
  std::vector<CString> m_kept;
  bool m_loaded = false;
};

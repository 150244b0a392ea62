#pragma once
// The store of named column sets of one report kind: one XML file (root "ConfsRepCols",
// one "Conf" element with its "name" per set, the set's columns inside) in the library's
// configuration folder. Names are compared ignoring case, as the set dialogs show them:
// saving "Short" over "short" replaces it. A file that exists but cannot be read loads
// no sets and is kept: the next save first copies it to the same path with ".bak" added.
#include <memory>
#include <vector>

#include "CString.h"
#include "reports/QConfRepCols.h"

class QConfRepColsList {
 public:
  // The file of a report kind's sets: the library's "_CONF" folder and the kind's name.
  static CString PathOf(const CString& configName);

  // Remembers the path and reads its sets; a missing file gives none. False when the file
  // exists but is not a column-set file (see IsDamaged).
  bool Load(const CString& path);
  // Writes all sets, the folder created when missing; false (nothing changed) when the
  // file could not be written, or a damaged file could not be kept as ".bak" first.
  bool Save();
  // The first set of that name (ignoring case); null when none.
  std::shared_ptr<QConfRepCols> Find(const CString& name) const;
  // The set names in the order of the file.
  std::vector<CString> Names() const;
  // Removes the first set of that name, when any, then saves.
  bool Delete(const CString& name);
  // Removes the set of the same name, appends the set, saves.
  bool AddOrReplace(const std::shared_ptr<QConfRepCols>& set);

  const CString& GetPath() const { return m_path; }
  // The last Load found a file it could not read, not yet kept by a save.
  bool IsDamaged() const { return m_damaged; }
  CString GetBackupPath() const { return m_path + L".bak"; }

 private:
  int IndexOf(const CString& name) const;

  CString m_path;
  std::vector<std::shared_ptr<QConfRepCols>> m_sets;
  bool m_damaged = false;
};

#pragma once
// The styles library: two lists of styles (QStyle), a temporary one that grows by
// itself whenever the user copies the style of an object, and a permanent one of the
// styles the user chose to keep and may name. Both are read from their files at the
// first use of the store and written back, when changed, by SaveAll (at exit, and after
// the style-copy command).
//
// Files: root "Styles", one "Style" element per style in list order. The temporary
// file keeps only the last 25 styles. A file that cannot be read is kept beside it as
// "<file>.bak" before the next save replaces it.
#include <memory>
#include <vector>

#include "CString.h"
#include "foundation/QStyle.h"

class QStylesList {
 public:
  const std::vector<QStyle>& GetStyles() const { return m_styles; }
  std::vector<QStyle>& GetStyles() { return m_styles; }
  int GetCount() const { return static_cast<int>(m_styles.size()); }
  bool IsModified() const { return m_modified; }
  void SetModified() { m_modified = true; }

  // Appends a copy unless the same style (QStyle equality: the name and the closed
  // flag do not count) is in the list already; true when it was added.
  bool Add(const QStyle& style);
  // Removes the first same style; false (and logged) when there is none.
  bool Remove(const QStyle& style);
  // The first style of that name (case-sensitive); null when none has it.
  const QStyle* FindByName(const CString& name) const;
  // Appends the styles of the file (no duplicate checks, the modified flag untouched).
  // A missing file changes nothing; a file that cannot be read changes nothing either,
  // and is kept as a backup before the next save replaces it.
  void LoadFromFile(const CString& path);
  // Writes the styles, only the last keep of them when 0 < keep < count, making the
  // folders of the path when missing; clears the modified flag after a write that
  // worked. False (logged, the flag kept, the old file as it was) when it failed.
  bool SaveToFile(const CString& path, int keep);
  // SaveToFile only when the list was modified; true when nothing was left unsaved.
  bool SaveIfModified(const CString& path, int keep);

  // Where a file that could not be read is kept.
  static CString BackupPath(const CString& path) { return path + L".bak"; }

 private:
  std::vector<QStyle> m_styles;
  bool m_modified = false;
  bool m_damaged = false;  // the file read last could not be read: back it up first
};

class QStyles {
 public:
  static constexpr int kKeepTemporary = 25;
  static const wchar_t* const kLogSource;

  // A store of the two files (the program's one is made by GetInstance).
  QStyles(const CString& tempPath, const CString& permPath);

  // The program's store: on first use it is made with the paths of the settings and
  // reads both files; it lives until the process ends.
  static QStyles* GetInstance();
  // Whether GetInstance has made the store.
  static bool HasInstance();
  // Saves the program's store when it exists (at exit); true when nothing was left unsaved.
  static bool SaveInstance();
  // Drops the program's store unsaved (tests; the next GetInstance reads the files again).
  static void DeleteInstance();

  QStylesList& GetTemporary() { return m_temp; }
  QStylesList& GetPermanent() { return m_perm; }
  const CString& GetTempPath() const { return m_tempPath; }
  const CString& GetPermPath() const { return m_permPath; }

  // Writes the changed lists: the temporary one's last 25 styles, the whole permanent
  // one. True when nothing was left unsaved.
  bool SaveAll();
  // The permanent style of that name; null when none.
  const QStyle* FindPermanent(const CString& name) const { return m_perm.FindByName(name); }
  // A style the user copied: added to the temporary list, which is saved at once, so a
  // crash loses none of the copied styles. False when it could not be saved.
  bool AddCopied(const QStyle& style);
  // Moves the style from the temporary list to the permanent one (toPermanent) or back.
  void MoveStyle(const QStyle& style, bool toPermanent);

 private:
  CString m_tempPath, m_permPath;
  QStylesList m_temp, m_perm;
};

#pragma once
// An ini-style text file held as its list of lines: "[section]" header lines and
// "key=value" lines. Lookups are exact and case-sensitive; a value is everything
// after the first "=" of its line.
#include "CString.h"
#include "Collections.h"

class CConfig {
 public:
  CConfig() = default;
  explicit CConfig(const CString& path);
  // A changed list is written back to its file here.
  virtual ~CConfig();

  CConfig(const CConfig&) = delete;
  CConfig& operator=(const CConfig&) = delete;

  // Reads the file's lines. A file that cannot be opened leaves the list empty and
  // still counts as loaded (returns 1); a read error returns 0.
  int Init(const CString& path);

  CString Get(const CString& section, const CString& key, const CString& def) const;
  int Get(const CString& section, const CString& key, int def) const;

  // Replaces the key's line in its section, or adds it as the section's last line
  // (and the section at the end of the file when there is none).
  void Set(const CString& section, const CString& key, const CString& value);
  void Set(const CString& section, const CString& key, int value);

  bool IsLoaded() const { return m_loaded != 0; }
  bool IsModified() const { return m_modified; }
  const CString& GetPath() const { return m_path; }
  const CStringArray& GetLines() const { return m_lines; }

 private:
  // Index of the header line of the section, or -1.
  int FindSection(const CString& section) const;

  int m_loaded = 0;
  bool m_modified = false;
  CStringArray m_lines;
  CString m_path;
};

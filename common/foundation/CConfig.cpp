/*
 * Loads a text file into a list of lines, answers lookups by scanning it, and writes the list back
 * on destruction if a Set marked it modified. Get and Set both find the section's first header,
 * then scan to the key or the next line starting with "[". Other lines keep their text and order.
 */
#include "foundation/CConfig.h"

#include <cerrno>
#include <climits>
#include <cwchar>

#include "foundation/QMyUnicodeFile.h"

namespace {

bool StartsWith(const CString& line, const CString& prefix) {
  return line.str().compare(0, prefix.str().size(), prefix.str()) == 0;
}

CString Header(const CString& section) { return L"[" + section + L"]"; }

}  // namespace

CConfig::CConfig(const CString& path) { Init(path); }

CConfig::~CConfig() {
  if (!m_modified) return;
  QMyUnicodeFile file;
  if (file.Open(m_path, 0) != 0) return;
  for (const CString& line : m_lines) file.WriteString(line + L"\n");
  file.Close();
}

int CConfig::Init(const CString& path) {
  // Changes not yet written are dropped here, since the destructor saves only a modified list.
  m_modified = false;
  m_path = path;
  m_lines.RemoveAll();
  QMyUnicodeFile file;
  if (file.Open(path, 1) == 0) {
    CString line;
    while (file.ReadString(line)) m_lines.Add(line);
    const bool failed = file.HasReadError();
    file.Close();
    if (failed) {
      m_lines.RemoveAll();
      return 0;
    }
  }
  m_loaded = 1;
  return 1;
}

int CConfig::FindSection(const CString& section) const {
  const CString header = Header(section);
  for (int i = 0; i < m_lines.GetSize(); ++i)
    if (m_lines[i] == header) return i;
  return -1;
}

CString CConfig::Get(const CString& section, const CString& key, const CString& def) const {
  int i = FindSection(section);
  if (i < 0) return def;
  // The "=" in the prefix keeps key "ab" from matching a line "abc=1".
  const CString prefix = key + L"=";
  for (++i; i < m_lines.GetSize(); ++i) {
    const CString& line = m_lines[i];
    if (StartsWith(line, prefix)) return line.Mid(prefix.GetLength());
    if (StartsWith(line, L"[")) break;
  }
  return def;
}

int CConfig::Get(const CString& section, const CString& key, int def) const {
  // The default travels as text, so a missing key gives it back, while a value that is present but
  // not numeric gives 0.
  const CString text = Get(section, key, FormatString(L"%d", def));
  errno = 0;
  long v = std::wcstol(text.GetString(), nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

void CConfig::Set(const CString& section, const CString& key, const CString& value) {
  m_modified = true;
  const CString prefix = key + L"=";
  const CString newLine = prefix + value;
  int i = FindSection(section);
  if (i < 0) {
    m_lines.Add(Header(section));
    m_lines.Add(newLine);
    return;
  }
  for (++i; i < m_lines.GetSize(); ++i) {
    const CString& line = m_lines[i];
    if (StartsWith(line, prefix)) {
      m_lines.SetAt(i, newLine);
      return;
    }
    if (StartsWith(line, L"[")) break;
  }
  // Here i is the next header or the end: with [A], x=1, [B], a new key of A goes in at index 2.
  m_lines.InsertAt(i, newLine);
}

void CConfig::Set(const CString& section, const CString& key, int value) {
  Set(section, key, FormatString(L"%d", value));
}

/*
 * Keeps a node's pins as one string of entries each closed by "#", split again to refuse
 * duplicates and to print the line.
 */
#include "electrical/QUzel.h"

#include <string>
#include <vector>

#include "electrical/CElem.h"
#include "foundation/QLogger.h"

const wchar_t* const QUzel::kLogSource = L"..\\common\\QUzel";

namespace {

// The closing "#" yields no empty last part: "K1 1#K2 3#" gives two parts, an empty text none.
std::vector<std::wstring> SplitAtHash(const std::wstring& text) {
  std::vector<std::wstring> parts;
  size_t start = 0;
  while (start < text.size()) {
    const size_t hash = text.find(L'#', start);
    if (hash == std::wstring::npos) {
      parts.push_back(text.substr(start));
      break;
    }
    parts.push_back(text.substr(start, hash - start));
    start = hash + 1;
  }
  return parts;
}

}  // namespace

void QUzel::AddElemPin(const CElem* symbol, int i) {
  if (symbol == nullptr) {
    QLogger::Log(10, L"", kLogSource, __LINE__, QLogger::GetProductVersion());
    return;
  }
  const std::wstring entry = std::wstring(symbol->GetRefText().GetString()) + L" " + std::to_wstring(i + 1);
  // Whole entries are compared, since a substring search would find "K1 1" inside "K1 12" and drop
  // the pin.
  for (const std::wstring& part : SplitAtHash(m_text.GetString()))
    if (part == entry) return;
  m_text += CString(entry.c_str());
  m_text += L"#";
}

CString QUzel::GetNetListLine() const {
  CString line;
  for (const std::wstring& part : SplitAtHash(m_text.GetString())) {
    line += CString(part.c_str());
    line += L" ";
  }
  return line;
}

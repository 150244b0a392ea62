/*
 * Cleans texts of the language file for display by one pass over the characters.
 */
#include "foundation/QUiText.h"

#include <cwctype>
#include <string>

CString QUiText::WindowTitle(const CString& caption) {
  std::wstring title;
  const std::wstring& in = caption.str();
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] != L'&') {
      title += in[i];
    } else if (i + 1 < in.size() && in[i + 1] == L'&') {
      title += L'&';
      ++i;
    }
  }
  // The dots go before the spaces are trimmed, so "&Print ..." ends as "Print".
  if (title.size() >= 3 && title.compare(title.size() - 3, 3, L"...") == 0)
    title.resize(title.size() - 3);
  else if (!title.empty() && title.back() == L'\u2026')
    title.pop_back();
  while (!title.empty() && title.back() == L' ') title.pop_back();
  return CString(title);
}

CString QUiText::MessageLines(const CString& text) {
  std::wstring lines = text.str();
  // Stops one short of the end, so a final backslash stays.
  for (size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i] == L'\\' && std::iswalnum(lines[i + 1])) lines[i] = L'\n';
  return CString(lines);
}

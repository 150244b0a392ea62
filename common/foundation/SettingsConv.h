/*
 * Turns settings values into text and back without reporting errors: text that does not parse
 * gives 0, which a caller cannot tell from a stored zero.
 */
#pragma once
// Stand-ins for conversions the settings need until the shared ones are in place.
#include <cwchar>

#include "CString.h"
#include "WinTypes.h"

namespace conv {

inline int String2Int(const CString& s) { return static_cast<int>(std::wcstol(s.GetString(), nullptr, 10)); }
// The default covers only an empty text: "abc" gives 0, not def.
inline int String2Int_With_Default(const CString& s, int def) { return s.IsEmpty() ? def : String2Int(s); }
inline CString Int2String(int v) { return FormatString(L"%d", v); }
inline CString Bool2String(int v) { return v ? L"YES" : L"NO"; }
inline int String2Bool(const CString& s) { return (s == L"YES" || s == L"True") ? 1 : 0; }
inline CString Color2String(COLORREF c) {
  return FormatString(L"%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
}
// Reads the pairs in the order Color2String writes them: "FF8000" gives red 255, green 128, blue
// 0.
inline COLORREF String2Color(const CString& s) {
  if (s.GetLength() != 6) return 0;
  auto pair = [&s](int i) { return static_cast<int>(std::wcstol(s.Mid(i, 2).GetString(), nullptr, 16)); };
  return RGB(pair(0), pair(2), pair(4));
}
inline void String2Quad(CString text, int& a, int& b, int& c, int& d) {
  // Cuts one number off the local copy of the text; without a comma it gives 0 and leaves the rest
  // for d.
  auto next = [&text]() {
    const int comma = text.Find(L',');
    if (comma < 0) return 0;
    const int n = String2Int(text.Left(comma));
    text = text.Mid(comma + 1);
    return n;
  };
  a = next();
  b = next();
  c = next();
  d = String2Int(text);
}

}  // namespace conv

#pragma once
// Stand-ins for the public text conversions until they are in place.
#include "CString.h"

namespace conv {

inline CString Int2String(int v) { return FormatString(L"%d", v); }
inline CString Bool2String(int v) { return v ? L"YES" : L"NO"; }
inline int String2Bool(const CString& s) { return (s == L"YES" || s == L"True") ? 1 : 0; }

}  // namespace conv

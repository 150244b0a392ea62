#pragma once
// Local time, identifiers and the user's locale.
#include <ctime>

#include "CString.h"

namespace SysInfo {

// The local time formatted by a strftime pattern ("%Y.%m.%d %H:%M:%S").
CString FormatLocalTime(const wchar_t* pattern);
CString FormatLocalTime(const wchar_t* pattern, std::time_t when);

// The date in the user's short date format (the LC_ALL, LC_TIME or LANG of the
// environment, "15.12.2026" under de_DE); ISO 8601 ("2026-12-15") under the C or
// POSIX locale, and when the locale is not installed.
CString FormatShortDate(std::time_t when);

// A new random identifier in the registry form
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (upper-case hex, version 4).
CString NewGuid();

// The decimal separator of the user's number format (the LC_ALL, LC_NUMERIC or
// LANG of the environment; "." when that locale is unknown).
CString GetDecimalSeparator();
// Replaces the answer of GetDecimalSeparator (for tests); null restores it.
void SetDecimalSeparatorOverride(const wchar_t* separator);

// Compares two texts by the user's collation (LC_COLLATE of the environment, or
// the locale set below): negative, 0 or positive.
int CompareCollate(const CString& a, const CString& b);
// Uses the named locale's collation from now on; null or "" goes back to the
// user's. False (nothing changes) when the locale is not installed.
bool SetCollationLocale(const char* name);

}  // namespace SysInfo

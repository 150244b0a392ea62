/*
 * Picks numbers for new names: one function reads the last name of a list as a start value, the
 * other probes upward for a text not in the list.
 */
#include "shell/NumberedNames.h"

#include <algorithm>
#include <climits>

long long LastNameNumber(const std::vector<CString>& names, long long fallback, int headroom) {
  if (names.empty() || names.back().IsEmpty()) return fallback;
  const CString& last = names.back();
  long long n = 0;
  for (int i = 0; i < last.GetLength(); ++i) {
    if (last[i] < L'0' || last[i] > L'9') return fallback;
    // Beyond what an int holds the name is no number; stop growing before overflow.
    n = std::min<long long>(n * 10 + (last[i] - L'0'), static_cast<long long>(INT_MAX) + 1);
  }
  // With headroom 1, "2147483646" is returned, while "2147483647" gives fallback.
  return n <= static_cast<long long>(INT_MAX) - headroom ? n : fallback;
}

CString FirstFreeNumber(const std::vector<CString>& names, long long first, int tries) {
  for (int k = 0; k < tries; ++k) {
    const CString candidate = FormatString(L"%lld", first + k);
    bool taken = false;
    for (const CString& name : names) taken = taken || name == candidate;
    if (!taken) return candidate;
  }
  return CString();
}

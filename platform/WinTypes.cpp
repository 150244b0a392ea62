/*
 * Scales an integer by a ratio, working on unsigned magnitudes and putting the sign back at the
 * end.
 */
#include "WinTypes.h"

#include <cstdlib>
#include <limits>

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const std::int64_t num = static_cast<std::int64_t>(a) * b;
  const bool negative = (num < 0) != (c < 0);
  const std::uint64_t an = static_cast<std::uint64_t>(num < 0 ? -num : num);
  const std::uint64_t ac = static_cast<std::uint64_t>(c < 0 ? -static_cast<std::int64_t>(c) : c);
  // With a = -5, b = 1, c = 2: (5 + 1) / 2 = 3, returned as -3.
  const std::uint64_t q = (an + ac / 2) / ac;  // half away from zero on the magnitude
  if (q > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return -1;
  return negative ? -static_cast<int>(q) : static_cast<int>(q);
}

/*
 * Formats the current local time, not UTC, as text that sorts chronologically, down to the second.
 */
#include "QUtilsTime.h"

#include <ctime>

CString QUtilsTime::GetCurrrentTime_YYYYMMDD_HHMMSS() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  const size_t n = std::strftime(buf, sizeof buf, "%Y%m%d_%H%M%S", &local);
  return FromUtf8(std::string_view(buf, n));
}

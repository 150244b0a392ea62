/*
 * Formats times, makes random identifiers and answers locale questions from the environment. Short
 * dates, the decimal separator and collation use locale objects created here, so they do not need
 * the process locale to be set. The decimal separator is cached against the environment values it
 * came from, while the collation locale is made at the first comparison and stays until
 * SetCollationLocale replaces it. One mutex guards both and the override.
 */
#include "SysInfo.h"

#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <langinfo.h>
#include <locale.h>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <sys/random.h>
#include <vector>

namespace SysInfo {

namespace {

std::mutex g_mutex;
std::optional<CString> g_decimalOverride;
std::string g_decimalKey;  // the environment values the cached answer came from
CString g_decimalCached;
locale_t g_collate = static_cast<locale_t>(nullptr);

// The line break after each value keeps its position: LC_ALL=de_DE gives "de_DE\n\n\n", LANG=de_DE
// gives "\n\nde_DE\n". Unset and empty variables count as the same.
std::string EnvKey() {
  std::string key;
  for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* v = std::getenv(name);
    key += v ? v : "";
    key += '\n';
  }
  return key;
}

}  // namespace

CString FormatLocalTime(const wchar_t* pattern) { return FormatLocalTime(pattern, std::time(nullptr)); }

CString FormatLocalTime(const wchar_t* pattern, std::time_t when) {
  if (!pattern || !*pattern) return CString();
  std::tm tm{};
  localtime_r(&when, &tm);
  // wcsftime gives 0 both for "too small" and for an empty result: grow a few
  // times, then take the empty result.
  for (size_t size = 256; size <= 65536; size *= 4) {
    std::vector<wchar_t> buf(size);
    const size_t n = std::wcsftime(buf.data(), buf.size(), pattern, &tm);
    if (n > 0) return CString(buf.data(), static_cast<int>(n));
  }
  return CString();
}

CString FormatShortDate(std::time_t when) {
  std::tm tm{};
  localtime_r(&when, &tm);
  // The locale POSIX takes for dates: LC_ALL, then LC_TIME, then LANG.
  std::string name;
  for (const char* var : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) {
      name = v;
      break;
    }
  }
  // The rfind at position 0 is a prefix test, so "C.UTF-8" also gets the ISO form.
  const bool plain = name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
  locale_t loc = plain ? static_cast<locale_t>(nullptr) : newlocale(LC_TIME_MASK, name.c_str(), static_cast<locale_t>(nullptr));
  char text[128] = {};
  size_t n = 0;
  if (loc) {
    n = strftime_l(text, sizeof text, "%x", &tm, loc);
    freelocale(loc);
  }
  // Reached with n still 0 when the locale is plain, cannot be created, or gives no text.
  if (n == 0) n = std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
  return FromUtf8(std::string(text, n));
}

CString NewGuid() {
  unsigned char b[16];
  size_t got = 0;
  // getrandom may deliver fewer bytes than asked for, so the loop continues behind those already
  // there; if it fails, all 16 bytes are drawn anew below.
  while (got < sizeof b) {
    const ssize_t n = getrandom(b + got, sizeof b - got, 0);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  if (got < sizeof b) {
    std::random_device rd;
    for (unsigned char& c : b) c = static_cast<unsigned char>(rd());
  }
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return FormatString(L"{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", b[0], b[1], b[2],
                      b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
}

CString GetDecimalSeparator() {
  std::lock_guard lock(g_mutex);
  if (g_decimalOverride) return *g_decimalOverride;
  const std::string key = EnvKey();
  // An empty cache means nothing has been looked up yet; a changed environment also forces a new
  // lookup.
  if (key != g_decimalKey || g_decimalCached.IsEmpty()) {
    CString sep = L".";
    if (locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr))) {
      const char* radix = nl_langinfo_l(RADIXCHAR, loc);
      if (radix && *radix) sep = FromUtf8(radix);
      freelocale(loc);
    }
    g_decimalKey = key;
    g_decimalCached = sep;
  }
  return g_decimalCached;
}

void SetDecimalSeparatorOverride(const wchar_t* separator) {
  std::lock_guard lock(g_mutex);
  if (separator)
    g_decimalOverride = CString(separator);
  else
    g_decimalOverride.reset();
}

int CompareCollate(const CString& a, const CString& b) {
  // The lock is held through the comparison because SetCollationLocale frees the old locale
  // object.
  std::lock_guard lock(g_mutex);
  if (!g_collate) {
    g_collate = newlocale(LC_COLLATE_MASK, "", static_cast<locale_t>(nullptr));
    if (!g_collate) g_collate = newlocale(LC_COLLATE_MASK, "C", static_cast<locale_t>(nullptr));
  }
  return wcscoll_l(a.GetString(), b.GetString(), g_collate);
}

bool SetCollationLocale(const char* name) {
  // The new locale is created before the old one is touched, so a failure leaves the current
  // collation in use.
  locale_t loc = newlocale(LC_COLLATE_MASK, name ? name : "", static_cast<locale_t>(nullptr));
  if (!loc) return false;
  std::lock_guard lock(g_mutex);
  if (g_collate) freelocale(g_collate);
  g_collate = loc;
  return true;
}

}  // namespace SysInfo

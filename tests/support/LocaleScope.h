#pragma once
// Switches the process locale, and the user's decimal separator, for the life of
// the object (tests only).
#include <clocale>
#include <string>

#include "SysInfo.h"

namespace testutil {

class LocaleScope {
 public:
  // separator: the user's decimal separator meanwhile (null leaves it).
  explicit LocaleScope(const char* name, const wchar_t* separator = nullptr) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    m_old = old ? old : "C";
    m_ok = std::setlocale(LC_ALL, name) != nullptr;
    if (separator) {
      SysInfo::SetDecimalSeparatorOverride(separator);
      m_override = true;
    }
  }
  ~LocaleScope() {
    std::setlocale(LC_ALL, m_old.c_str());
    if (m_override) SysInfo::SetDecimalSeparatorOverride(nullptr);
  }
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;
  bool ok() const { return m_ok; }

 private:
  std::string m_old;
  bool m_ok = false;
  bool m_override = false;
};

// The German locale uses "," as its decimal separator.
constexpr const char* kGermanLocale = "de_DE.UTF-8";

}  // namespace testutil

// Runs the rest of the test as a German user: the process locale is German and
// the user's decimal separator ","; skipped when the system has no German locale.
#define USE_GERMAN_LOCALE(var)                                              \
  testutil::LocaleScope var(testutil::kGermanLocale, L",");                 \
  if (!var.ok()) GTEST_SKIP() << "locale " << testutil::kGermanLocale << " is not installed"

#pragma once
// Switches the process locale, and the user's decimal separator, for the life of
// the object (tests only).
#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// Sets the locale variables of the environment (null unsets one) for the life of the
// object and puts the old ones back: what a program started meanwhile takes for the
// user's locale.
class ScopedLocaleEnv {
 public:
  ScopedLocaleEnv(const char* lcAll, const char* lcMessages, const char* lang) {
    Set("LC_ALL", lcAll);
    Set("LC_MESSAGES", lcMessages);
    Set("LANG", lang);
  }
  ~ScopedLocaleEnv() {
    for (auto& [name, old] : m_saved) {
      if (old) setenv(name.c_str(), old->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }
  ScopedLocaleEnv(const ScopedLocaleEnv&) = delete;
  ScopedLocaleEnv& operator=(const ScopedLocaleEnv&) = delete;

 private:
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// The German locale uses "," as its decimal separator.
constexpr const char* kGermanLocale = "de_DE.UTF-8";

}  // namespace testutil

// Runs the rest of the test as a German user: the process locale is German and
// the user's decimal separator ","; skipped when the system has no German locale.
#define USE_GERMAN_LOCALE(var)                                              \
  testutil::LocaleScope var(testutil::kGermanLocale, L",");                 \
  if (!var.ok()) GTEST_SKIP() << "locale " << testutil::kGermanLocale << " is not installed"

#pragma once
// Switches the process locale for the life of the object (tests only).
#include <clocale>
#include <string>

namespace testutil {

class LocaleScope {
 public:
  explicit LocaleScope(const char* name) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    m_old = old ? old : "C";
    m_ok = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~LocaleScope() { std::setlocale(LC_ALL, m_old.c_str()); }
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;
  bool ok() const { return m_ok; }

 private:
  std::string m_old;
  bool m_ok = false;
};

// The German locale uses "," as its decimal separator.
constexpr const char* kGermanLocale = "de_DE.UTF-8";

}  // namespace testutil

// Runs the rest of the test under the German locale, or skips it when the
// system has none.
#define USE_GERMAN_LOCALE(var)                                              \
  testutil::LocaleScope var(testutil::kGermanLocale);                       \
  if (!var.ok()) GTEST_SKIP() << "locale " << testutil::kGermanLocale << " is not installed"

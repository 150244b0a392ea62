/*
 * Tests the SysInfo helpers for GUIDs, dates, decimal separators and collation. The locale tests
 * steer them through environment variables, which EnvVar sets and puts back at the end of a scope.
 * The separator override and the collation locale are state kept between calls, so the tests that
 * change them finish by passing nullptr. The German cases need the de_DE.UTF-8 locale to be
 * installed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <regex>
#include <set>
#include <string>

#include "SysInfo.h"

namespace {

// Sets an environment variable for the life of the object.
class EnvVar {
 public:
  // The old value is copied because setenv may invalidate the pointer getenv returned. A null
  // value removes the variable for the object's lifetime.
  EnvVar(const char* name, const char* value) : m_name(name) {
    const char* old = std::getenv(name);
    m_had = old != nullptr;
    if (old) m_old = old;
    if (value) setenv(name, value, 1); else unsetenv(name);
  }
  ~EnvVar() {
    if (m_had) setenv(m_name.c_str(), m_old.c_str(), 1); else unsetenv(m_name.c_str());
  }

 private:
  std::string m_name;
  std::string m_old;
  // Tells a variable that was unset from one that was set but empty, so the destructor restores
  // the right state.
  bool m_had = false;
};

TEST(SysInfo, GuidsHaveTheRegistryFormAndDiffer) {
  // The fixed 4 and the [89AB] digit are the version and variant marks of a random UUID.
  const std::wregex form(L"\\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\}");
  std::set<CString> seen;
  for (int i = 0; i < 100; ++i) {
    const CString g = SysInfo::NewGuid();
    EXPECT_TRUE(std::regex_match(g.str(), form)) << g;
    seen.insert(g);
  }
  EXPECT_EQ(seen.size(), 100u);
}

TEST(SysInfo, LocalTimeByPattern) {
  EnvVar tz("TZ", "UTC");
  tzset();
  // 1970 has 365 days, so the first term reaches 1 January 1971 and 3661 seconds add 01:01:01.
  EXPECT_EQ(SysInfo::FormatLocalTime(L"%Y.%m.%d %H:%M:%S", 86400 * 365 + 3661), L"1971.01.01 01:01:01");
  EXPECT_EQ(SysInfo::FormatLocalTime(L"%Y%m%d_%H%M%S", 0), L"19700101_000000");
  EXPECT_EQ(SysInfo::FormatLocalTime(L"", 0), L"");
  // a long result is not cut
  const CString many = SysInfo::FormatLocalTime(std::wstring(400, L'x').append(L"%Y").c_str(), 0);
  EXPECT_EQ(many.GetLength(), 404);
  EXPECT_EQ(SysInfo::FormatLocalTime(L"%Y").GetLength(), 4);  // now
}

TEST(SysInfo, ShortDateFollowsTheUsersLocaleAndIsIsoUnderC) {
  EnvVar tz("TZ", "UTC");
  tzset();
  const std::time_t day = 1797292800;  // 2026-12-15 00:00 UTC
  struct Case {
    const char* all;
    const char* time;
    const char* lang;
    const wchar_t* shown;
  };
  // LC_ALL wins over LC_TIME, which wins over LANG; a null entry leaves that variable unset. A
  // locale that is not installed falls back to the ISO form.
  for (const Case& c : {Case{"C.UTF-8", nullptr, nullptr, L"2026-12-15"}, Case{"C", nullptr, nullptr, L"2026-12-15"},
                        Case{nullptr, nullptr, nullptr, L"2026-12-15"}, Case{"POSIX", nullptr, nullptr, L"2026-12-15"},
                        Case{"de_DE.UTF-8", nullptr, nullptr, L"15.12.2026"},
                        Case{nullptr, "de_DE.UTF-8", "C.UTF-8", L"15.12.2026"},
                        Case{nullptr, nullptr, "de_DE.UTF-8", L"15.12.2026"},
                        Case{"C.UTF-8", "de_DE.UTF-8", nullptr, L"2026-12-15"},
                        Case{"xx_NOWHERE.UTF-8", nullptr, nullptr, L"2026-12-15"}}) {
    SCOPED_TRACE(std::string(c.all ? c.all : "-") + " " + (c.time ? c.time : "-") + " " + (c.lang ? c.lang : "-"));
    // Setting or clearing all three keeps the machine's own settings out of the case.
    EnvVar all("LC_ALL", c.all), time("LC_TIME", c.time), lang("LANG", c.lang);
    EXPECT_EQ(SysInfo::FormatShortDate(day), CString(c.shown));
  }
}

TEST(SysInfo, DecimalSeparatorOfTheUsersLocale) {
  {
    EnvVar all("LC_ALL", "de_DE.UTF-8");
    EXPECT_EQ(SysInfo::GetDecimalSeparator(), L",");
    SysInfo::SetDecimalSeparatorOverride(L";");
    EXPECT_EQ(SysInfo::GetDecimalSeparator(), L";");
    SysInfo::SetDecimalSeparatorOverride(nullptr);
    EXPECT_EQ(SysInfo::GetDecimalSeparator(), L",");
  }
  {
    EnvVar all("LC_ALL", "C");
    EXPECT_EQ(SysInfo::GetDecimalSeparator(), L".");
  }
  {
    EnvVar all("LC_ALL", "xx_NOWHERE.UTF-8");  // not installed
    EXPECT_EQ(SysInfo::GetDecimalSeparator(), L".");
  }
  // the process's own number format is not touched
  EXPECT_EQ(FormatString(L"%.1f", 1.5), L"1.5");
}

TEST(SysInfo, CollationFollowsTheChosenLocale) {
  ASSERT_TRUE(SysInfo::SetCollationLocale("C.UTF-8"));
  // B is U+0042 and a is U+0061, so capitals come first; ä is U+00E4 and sorts after b.
  EXPECT_LT(SysInfo::CompareCollate(L"B", L"a"), 0);  // code-point order
  EXPECT_GT(SysInfo::CompareCollate(L"ä", L"b"), 0);
  ASSERT_TRUE(SysInfo::SetCollationLocale("de_DE.UTF-8"));
  EXPECT_GT(SysInfo::CompareCollate(L"B", L"a"), 0);  // dictionary order
  EXPECT_LT(SysInfo::CompareCollate(L"ä", L"b"), 0);
  EXPECT_EQ(SysInfo::CompareCollate(L"Größe", L"Größe"), 0);
  // A failed change must keep the German order chosen before.
  EXPECT_FALSE(SysInfo::SetCollationLocale("xx_NOWHERE.UTF-8"));
  EXPECT_LT(SysInfo::CompareCollate(L"ä", L"b"), 0);  // unchanged
  ASSERT_TRUE(SysInfo::SetCollationLocale(nullptr));
}

}  // namespace

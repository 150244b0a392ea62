#include <gtest/gtest.h>

#include <clocale>

#include "CString.h"
#include "Collections.h"

namespace {

// Switches the process locale for one test and back.
class ProcessLocale {
 public:
  explicit ProcessLocale(const char* name) : m_old(std::setlocale(LC_ALL, nullptr)) {
    m_ok = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~ProcessLocale() { std::setlocale(LC_ALL, m_old.c_str()); }
  bool ok() const { return m_ok; }

 private:
  std::string m_old;
  bool m_ok = false;
};

struct FormatCase {
  const wchar_t* expected;
  CString actual;
};

std::vector<FormatCase> FormatCases() {
  return {
      {L"42", FormatString(L"%d", 42)},
      {L"-7", FormatString(L"%i", -7)},
      {L"4000000000", FormatString(L"%u", 4000000000u)},
      {L"123456789", FormatString(L"%lu", 123456789ul)},
      {L"ab Ω", FormatString(L"%s", L"ab Ω")},
      {L"wide", FormatString(L"%ls", L"wide")},
      {L"narrow", FormatString(L"%S", "narrow")},
      {L"x", FormatString(L"%c", L'x')},
      {L"3.140000", FormatString(L"%f", 3.14)},
      {L"2.50", FormatString(L"%.2f", 2.5)},
      {L"-0.1", FormatString(L"%.1f", -0.05 - 1e-12)},
      {L"0.1", FormatString(L"%0.12g", 0.1)},
      {L"123456.789", FormatString(L"%0.12g", 123456.789)},
      {L"ff", FormatString(L"%x", 255)},
      {L"000000ff", FormatString(L"%.08x", 255)},
      {L"0A", FormatString(L"%02X", 10)},
      {L"100%", FormatString(L"%d%%", 100)},
      {L"9000000000", FormatString(L"%I64d", static_cast<long long>(9000000000LL))},
      {L"[  5]", FormatString(L"[%3d]", 5)},
  };
}

TEST(CStringFormat, TableInCLocale) {
  for (const auto& c : FormatCases()) EXPECT_EQ(c.actual.str(), std::wstring(c.expected));
}

TEST(CStringFormat, DecimalPointStaysDotUnderGermanLocale) {
  ProcessLocale de("de_DE.UTF-8");
  if (!de.ok()) GTEST_SKIP() << "de_DE.UTF-8 locale not generated";
  // printf itself would write a comma here
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  EXPECT_STREQ(probe, "1,5");
  for (const auto& c : FormatCases()) EXPECT_EQ(c.actual.str(), std::wstring(c.expected));
  EXPECT_EQ(FormatString(L"%.3f", 1234.5).str(), L"1234.500");
}

TEST(CString, TokenizeSkipsEmptyPieces) {
  struct Case {
    const wchar_t* text;
    const wchar_t* delims;
    std::vector<std::wstring> tokens;
  } cases[] = {
      {L"a,b,c", L",", {L"a", L"b", L"c"}},
      {L",,a,,b,", L",", {L"a", L"b"}},
      {L"", L",", {}},
      {L",,,", L",", {}},
      {L"x; y;z", L"; ", {L"x", L"y", L"z"}},
      {L"single", L",", {L"single"}},
  };
  for (const auto& c : cases) {
    CString s(c.text);
    std::vector<std::wstring> got;
    int pos = 0;
    for (CString t = s.Tokenize(c.delims, pos); pos != -1; t = s.Tokenize(c.delims, pos)) got.push_back(t.str());
    EXPECT_EQ(got, c.tokens) << "text: " << ToUtf8(c.text);
  }
}

TEST(CString, SubstringsAndSearch) {
  CString s(L"Hello, World");
  EXPECT_EQ(s.Left(5), L"Hello");
  EXPECT_EQ(s.Right(5), L"World");
  EXPECT_EQ(s.Mid(7), L"World");
  EXPECT_EQ(s.Mid(7, 2), L"Wo");
  EXPECT_EQ(s.Mid(50), L"");
  EXPECT_EQ(s.Left(-1), L"");
  EXPECT_EQ(s.Right(100), s);
  EXPECT_EQ(s.Find(L'o'), 4);
  EXPECT_EQ(s.Find(L'o', 5), 8);
  EXPECT_EQ(s.Find(L"World"), 7);
  EXPECT_EQ(s.Find(L"world"), -1);
  EXPECT_EQ(s.Find(L'o', 100), -1);
  EXPECT_EQ(s.ReverseFind(L'o'), 8);
  EXPECT_EQ(s.FindOneOf(L",W"), 5);
  EXPECT_THROW(s.GetAt(12), std::out_of_range);
}

TEST(CString, EditingMembers) {
  CString s(L"a-b-c");
  EXPECT_EQ(s.Replace(L"-", L"--"), 2);
  EXPECT_EQ(s, L"a--b--c");
  EXPECT_EQ(s.Replace(L'-', L'+'), 4);
  EXPECT_EQ(s.Remove(L'+'), 4);
  EXPECT_EQ(s, L"abc");
  s.Insert(1, L"XY");
  EXPECT_EQ(s, L"aXYbc");
  s.Delete(1, 2);
  EXPECT_EQ(s, L"abc");
  CString t(L"  \t padded \n");
  EXPECT_EQ(t.Trim(), L"padded");
  CString u(L"xxmidxx");
  EXPECT_EQ(u.TrimLeft(L'x'), L"midxx");
  EXPECT_EQ(u.TrimRight(L"x"), L"mid");
  CString m(L"Žluť");
  EXPECT_EQ(CString(m).MakeUpper(), L"ŽLUŤ");
  EXPECT_EQ(CString(L"ABC").CompareNoCase(L"abc"), 0);
  EXPECT_LT(CString(L"abc").Compare(L"abd"), 0);
  EXPECT_TRUE(CString(L"a") < CString(L"b"));
}

TEST(CString, Utf8RoundTripAndFallbacks) {
  const std::wstring text = L"Ω µ ž 😀";
  EXPECT_EQ(FromUtf8(ToUtf8(text)).str(), text);
  EXPECT_TRUE(IsValidUtf8(ToUtf8(text)));
  EXPECT_FALSE(IsValidUtf8("\xC3"));       // truncated
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));   // overlong
  EXPECT_EQ(FromUtf8("a\xFF" "b").str(), L"a\uFFFDb");
  EXPECT_EQ(FromCp1252("\x80\xE9").str(), L"€é");

  // Each encoded length, its edges, and what is no character at all.
  struct Case {
    std::wstring text;
    std::string utf8;
  };
  const Case cases[] = {
      {L"", ""},
      {std::wstring(1, L'\x7F'), "\x7F"},
      {std::wstring(1, L'\x80'), "\xC2\x80"},
      {std::wstring(1, L'\x7FF'), "\xDF\xBF"},
      {std::wstring(1, L'\x800'), "\xE0\xA0\x80"},
      {std::wstring(1, L'\xFFFF'), "\xEF\xBF\xBF"},
      {std::wstring(1, static_cast<wchar_t>(0x10000)), "\xF0\x90\x80\x80"},
      {std::wstring(1, static_cast<wchar_t>(0x10FFFF)), "\xF4\x8F\xBF\xBF"},
      {L"a" + std::wstring(1, static_cast<wchar_t>(0xD800)) + L"b", "a\xEF\xBF\xBD" "b"},
      {std::wstring(1, static_cast<wchar_t>(0x110000)), "\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToUtf8(c.text), c.utf8);
    std::string appended = "x";
    AppendUtf8(appended, c.text);
    EXPECT_EQ(appended, "x" + c.utf8);
  }

  // Text against UTF-8 without converting it: as FromUtf8 would read the bytes.
  struct Comparison {
    std::wstring text;
    std::string utf8;
    bool equal;
  };
  const Comparison comparisons[] = {
      {L"", "", true},
      {L"Ω µ ž 😀", ToUtf8(std::wstring(L"Ω µ ž 😀")), true},
      {L"Ω µ ž", ToUtf8(std::wstring(L"Ω µ ž 😀")), false},  // the text shorter
      {L"Ω µ ž 😀!", ToUtf8(std::wstring(L"Ω µ ž 😀")), false},  // the text longer
      {L"Ω µ Ž 😀", ToUtf8(std::wstring(L"Ω µ ž 😀")), false},
      {L"a\uFFFD" L"b", "a\xFF" "b", true},   // an invalid byte reads as U+FFFD
      {L"\uFFFD\uFFFD", "\xC0\xAF", true},  // an overlong form, byte by byte
      {L"\uFFFD", "\xC0\xAF", false},
      {L"a", "", false},
      {L"", "a", false},
  };
  for (const Comparison& c : comparisons) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(EqualsUtf8(c.text, c.utf8), c.equal);
    EXPECT_EQ(EqualsUtf8(c.text, c.utf8), FromUtf8(c.utf8).str() == c.text);
  }
}

TEST(CStringArray, AccessOutsideThrows) {
  CStringArray a;
  a.Add(L"one");
  a.Add(L"two");
  EXPECT_EQ(a.GetSize(), 2);
  EXPECT_EQ(a.GetAt(1), L"two");
  EXPECT_THROW(a.GetAt(2), std::out_of_range);
  EXPECT_THROW(a.GetAt(-1), std::out_of_range);
  a.RemoveAll();
  EXPECT_TRUE(a.IsEmpty());
}

TEST(CMapStringToString, LookupAndSet) {
  CMapStringToString m;
  CString v;
  EXPECT_FALSE(m.Lookup(L"k", v));
  m.SetAt(L"k", L"v1");
  m.SetAt(L"k", L"v2");
  ASSERT_TRUE(m.Lookup(L"k", v));
  EXPECT_EQ(v, L"v2");
  EXPECT_EQ(m.GetCount(), 1);
}

class Derived : public CObject {};
namespace inner {
class Nested : public CObject {};
}

TEST(CObject, ClassName) {
  Derived d;
  inner::Nested n;
  const CObject& r = n;
  EXPECT_EQ(d.GetRuntimeClassName(), L"Derived");
  EXPECT_EQ(r.GetRuntimeClassName(), L"Nested");
}

}  // namespace

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <regex>

#include "FileSys.h"
#include "LocaleScope.h"
#include "RecordingDC.h"
#include "TextMeasurer.h"
#include "foundation/PublicFunctions.h"
#include "TestUtil.h"

namespace {

TEST(PublicFunctions, TextConversions) {
  EXPECT_EQ(Bool2String(7), L"YES");
  EXPECT_EQ(Bool2String(0), L"NO");
  const struct {
    const wchar_t* text;
    int value;
  } bools[] = {{L"YES", 1}, {L"True", 1}, {L"yes", 0}, {L"TRUE", 0}, {L"1", 0}, {L"", 0}};
  for (const auto& c : bools) EXPECT_EQ(String2Bool(c.text), c.value) << c.text;

  CString text = L"a,b,c";
  EXPECT_EQ(GetToken(text, L","), L"a");
  EXPECT_EQ(text, L"b,c");
  text = L"abc";
  EXPECT_EQ(GetToken(text, L","), L"");
  EXPECT_EQ(text, L"abc");

  const struct {
    int bytes;
    const wchar_t* text;
  } sizes[] = {{0, L"0B"}, {1023, L"1023B"}, {1536, L"1KB"}, {1048576, L"1MB"}, {2147483647, L"1GB"}};
  for (const auto& c : sizes) EXPECT_EQ(FormatFileSize(c.bytes), c.text) << c.bytes;

  EXPECT_EQ(GetItemType(L"a\\b.zdg"), SupItem_Zdg);
  EXPECT_EQ(GetItemType(L"b.vnqd"), SupItem_Vnqd);
  EXPECT_EQ(GetItemType(L"b.ZDG"), SupItem_None);
  EXPECT_TRUE(IsPathDrawing(L"x.sxe"));
  EXPECT_FALSE(IsPathDrawing(L"x.sxe "));
  EXPECT_TRUE(IsLangCzech(L"česky"));
  EXPECT_FALSE(IsLangCzech(L"Cesky"));
}

TEST(PublicFunctions, Arithmetic) {
  const struct {
    int a, b, scale;
  } scales[] = {{0, 5, 1}, {10, 5, 3}, {4999, 5, 1000}, {7, 0, 50}, {-10, 1, 1}, {25, 5, 10}};
  for (const auto& c : scales) EXPECT_EQ(CalculateScale(c.a, c.b), c.scale) << c.a << "/" << c.b;

  EXPECT_EQ(MyModulo(10, 5), 5);
  EXPECT_EQ(MyModulo(11, 5), 1);
  EXPECT_EQ(MyDivision(10, 3), 4);
  EXPECT_EQ(MyDivision(9, 3), 3);
  EXPECT_EQ(MyModulo(3, 0), 0);  // no division by zero
  EXPECT_EQ(MyDivision(3, 0), 0);
  EXPECT_EQ(My_hypot(3, 4), 5);

  for (int size : {8, 10, 12, 20, 72}) EXPECT_EQ(FontHeit2FontSize(FontSize2FontHeit(size * 10)), size * 10) << size;
  EXPECT_EQ(FontSize2FontHeit(100), -34);

  CSize s(10, -5);
  s *= 1.25;
  EXPECT_EQ(s, CSize(13, -6));
}

TEST(PublicFunctions, TurningRectangles) {
  const struct {
    int turns;
    CRect expected;
  } cases[] = {{0, CRect(0, 0, 100, 40)},    {4, CRect(0, 0, 100, 40)},    {2, CRect(30, -30, 70, 70)},
               {6, CRect(30, -30, 70, 70)},  {1, CRect(-4, -34, 104, 74)}, {7, CRect(-4, -34, 104, 74)}};
  for (const auto& c : cases) {
    CRect r(0, 0, 100, 40);
    TurnRect(r, c.turns);
    EXPECT_EQ(r, c.expected) << c.turns;
  }
  CSize size(3, 5);
  TurnSize(size, 2);
  EXPECT_EQ(size, CSize(5, 3));
  TurnSize(size, 1);
  EXPECT_EQ(size, CSize(5, 3));

  const CRect ellipse(0, 0, 100, 100);
  EXPECT_EQ(PtsInEllipse(ellipse, CRect(40, 40, 60, 60)), 1);
  EXPECT_EQ(PtsInEllipse(ellipse, CRect(5, 5, 50, 50)), 0);  // a corner outside the curve
  EXPECT_EQ(PtsInRoundRect(ellipse, 20, 20, CRect(5, 5, 50, 50)), 1);
  EXPECT_EQ(PtsInRoundRect(ellipse, 20, 20, CRect(0, 0, 50, 50)), 0);
}

TEST(PublicFunctions, TextSizeOfAllLines) {
  CFixedTextMeasurer fixed{0.5};
  ScopedTextMeasurer guard{&fixed};
  CRecordingDC dc;
  LOGFONT lf{};
  lf.lfHeight = -20;
  CFont font;
  font.CreateFontIndirect(&lf);
  dc.SelectObject(&font);
  EXPECT_EQ(GetTextSize(&dc, L"abcd"), CSize(40, 20));
  EXPECT_EQ(GetTextSize(&dc, L"ab\nabcdef"), CSize(60, 40));
}

TEST(PublicFunctions, Identifiers) {
  const std::wregex guid(LR"([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})");
  const CString a = GenerateGuid();
  EXPECT_TRUE(std::regex_match(a.str(), guid)) << a;
  EXPECT_NE(a, GenerateGuid());
  EXPECT_TRUE(std::regex_match(GenerateGUIDFromTime().str(), std::wregex(LR"(\d{4}\.\d\d\.\d\d \d\d:\d\d:\d\d)")));
}

TEST(PublicFunctions, VersionOfDocumentFiles) {
  testutil::TempDir tmp;
  auto write = [&](const char* name, const std::string& text) {
    std::ofstream(tmp / name, std::ios::binary) << text;
    return FileSys::ToStoredPath(tmp / name);
  };
  const struct {
    const char* name;
    std::string text;
    int version;
    int isXml;
  } cases[] = {
      {"a.sxe", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<document type=\"Kestrova sxe\" version=\"12\">\n</document>\n", 120, 1},
      {"b.zdg", "<document type=\"Kestrova zdg\" version=\"11.5\"/>\n", 115, 1},
      {"c.sxe", "<?xml version=\"1.0\"?>\n<document type=\"Kestrova sxe\" version=\"12\">broken", -1, 1},
      {"d.sxe", "<?xml version=\"1.0\"?>\n<document type=\"Kestrova zdg\" version=\"12\"/>", 20, 0},
      {"e.sxe", "something else\n", 20, 0},
      {"f.zdg", "KESTROVA ZDG VERSION 9.1\nrest\n", 91, 0},
      {"g.zdg", "\n", 0, 0},
      {"h.zdg", "Kestrova zdg version 2.5\n", 25, 0},
      {"i.zdg", "<document type=\"Kestrova zdg\" version=\"nan\"/>\n", 0, 1},
      {"j.zdg", "<document type=\"Kestrova zdg\" version=\"1e300\"/>\n", INT_MAX, 1},
  };
  auto check = [&](const char* locale) {
    for (const auto& c : cases) {
      int isXml = -1, error = -1;
      EXPECT_EQ(GetVersionNumber(write(c.name, c.text), isXml, error), c.version) << locale << " " << c.name;
      EXPECT_EQ(isXml, c.isXml) << c.name;
      EXPECT_EQ(error, 0) << c.name;
    }
  };
  check("C");
  {
    // A decimal comma in the process locale changes nothing: "11.5" is still 115.
    USE_GERMAN_LOCALE(german);
    check(testutil::kGermanLocale);
  }
  int isXml = -1, error = 0;
  EXPECT_EQ(GetVersionNumber(FileSys::ToStoredPath(tmp / "missing.sxe"), isXml, error), 0);
  EXPECT_EQ(error, ENOENT);
  EXPECT_EQ(isXml, 0);
}

TEST(PublicFunctions, HomeFolderIsCreated) {
  testutil::TempDir tmp;
  const std::string old = std::getenv("XDG_CONFIG_HOME");
  setenv("XDG_CONFIG_HOME", (tmp / "cfg").c_str(), 1);
  const CString home = GetHomeFolder();
  setenv("XDG_CONFIG_HOME", old.c_str(), 1);
  EXPECT_EQ(home, FileSys::ToStoredPath(tmp / "cfg"));
  EXPECT_TRUE(std::filesystem::is_directory(tmp / "cfg"));
}

}  // namespace

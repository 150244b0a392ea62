/*
 * Checks the text helpers of QUtilsText on short literals: cutting at separators, comparing names
 * that contain numbers, joining lists and formatting numbers. Pieces and QuotedPieces copy the
 * tokenizers' output into vectors, so a whole result can be compared at once. The sorting tests
 * hand the comparisons to std::sort, which needs a consistent order from them. Locale and decimal
 * separator are state outside the test, so the order of calls around them matters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "LocaleScope.h"
#include "foundation/QUtilsText.h"
#include "SysInfo.h"

namespace {

std::vector<CString> Pieces(const CString& text, wchar_t sep) {
  std::vector<CString> out;
  QUtilsText::TokenizeString(text, out, sep);
  return out;
}

std::vector<CString> QuotedPieces(const CString& text, wchar_t sep) {
  CStringArray arr;
  QUtilsText::TokenizeStringQuoted(text, arr, sep);
  return std::vector<CString>(arr.begin(), arr.end());
}

TEST(QUtilsText, TokenizeKeepsEmptyPieces) {
  using V = std::vector<CString>;
  EXPECT_EQ(Pieces(L"a,,b", L','), (V{L"a", L"", L"b"}));
  EXPECT_EQ(Pieces(L"a,", L','), (V{L"a", L""}));
  // The number of pieces is the number of separators plus one, so empty text still gives one empty
  // piece.
  EXPECT_EQ(Pieces(L"", L','), (V{L""}));
  EXPECT_EQ(Pieces(L"abc", L','), (V{L"abc"}));

  CStringArray arr;
  arr.Add(L"kept");
  QUtilsText::TokenizeString(L"x;y", arr, L';');  // appends
  EXPECT_EQ(arr.GetSize(), 3);
  EXPECT_EQ(arr[2], L"y");
}

TEST(QUtilsText, TokenizeQuotedTakesSeparatorsInsideQuotes) {
  using V = std::vector<CString>;
  // Unlike TokenizeString, a separator at the end adds no empty piece, and empty text gives no
  // pieces at all. An empty piece in the middle stays.
  EXPECT_EQ(QuotedPieces(L"a,", L','), (V{L"a"}));
  EXPECT_EQ(QuotedPieces(L"", L','), V{});
  EXPECT_EQ(QuotedPieces(L"\"x,y\",z", L','), (V{L"x,y", L"z"}));
  EXPECT_EQ(QuotedPieces(L"a,,b", L','), (V{L"a", L"", L"b"}));
  EXPECT_EQ(QuotedPieces(L"a,\"b,c", L','), (V{L"a", L"b,c"}));  // unclosed quote runs to the end
}

TEST(QUtilsText, GetTokenAndSplits) {
  CString text = L"a,b,c";
  CString token;
  // Each call takes the first piece and its separator off the text. The last piece leaves the text
  // empty, and the next call returns false, which can end a loop.
  ASSERT_TRUE(QUtilsText::GetToken(text, token, L','));
  EXPECT_EQ(token, L"a");
  EXPECT_EQ(text, L"b,c");
  text = L"last";
  ASSERT_TRUE(QUtilsText::GetToken(text, token, L','));
  EXPECT_EQ(token, L"last");
  EXPECT_EQ(text, L"");
  EXPECT_FALSE(QUtilsText::GetToken(text, token, L','));

  CString before, after;
  QUtilsText::SplitString(L"A4 210x297", L' ', before, after);
  EXPECT_EQ(before, L"A4");
  EXPECT_EQ(after, L"210x297");
  // Without a separator the whole text goes to the second part.
  QUtilsText::SplitString(L"noblank", L' ', before, after);
  EXPECT_EQ(before, L"");
  EXPECT_EQ(after, L"noblank");

  CString first, second;
  // Blanks around the name are trimmed, and both colons are taken as one separator.
  QUtilsText::Split_By_Column(L" X1 ::12", first, second);
  EXPECT_EQ(first, L"X1");
  EXPECT_EQ(second, L"12");

  // Reads from the opening brace to the first closing one after it. A closing brace that comes
  // earlier is not a match.
  EXPECT_EQ(QUtilsText::GetFieldName(L"a{name}b}"), L"name");
  EXPECT_EQ(QUtilsText::GetFieldName(L"}x{"), L"");
  EXPECT_TRUE(QUtilsText::HasPlaceholder(L"}{x}"));
  EXPECT_FALSE(QUtilsText::HasPlaceholder(L"}{"));
}

TEST(QUtilsText, Predicates) {
  const struct {
    const wchar_t* text;
    int numeric;
  } numeric[] = {{L"0123", 1}, {L"", 0}, {L"12a", 0}, {L"-1", 0}, {L"1.5", 0}};
  for (const auto& c : numeric) EXPECT_EQ(QUtilsText::IsStringNumeric(c.text), c.numeric) << c.text;

  // Ignores case and asks whether the first text begins with the second, so the order of the
  // arguments matters and an empty second text fits.
  EXPECT_TRUE(QUtilsText::AreStringsEqual(L"Resistor 10k", L"RESISTOR"));
  EXPECT_TRUE(QUtilsText::AreStringsEqual(L"abc", L""));
  EXPECT_FALSE(QUtilsText::AreStringsEqual(L"abc", L"abcd"));

  CStringArray arr;
  arr.Add(L" _ref ");
  // Blanks at both ends are ignored on either side, but case counts.
  EXPECT_TRUE(QUtilsText::Contains(arr, L"_ref  "));
  EXPECT_FALSE(QUtilsText::Contains(arr, L"_REF"));

  // Refused are a leading underscore, more than 30 characters and a question mark.
  EXPECT_FALSE(QUtilsText::ValidateKey(L"_ref"));
  EXPECT_FALSE(QUtilsText::ValidateKey(CString(L'a', 31)));
  EXPECT_TRUE(QUtilsText::ValidateKey(CString(L'a', 30)));
  EXPECT_FALSE(QUtilsText::ValidateKey(L"a?b"));
}

TEST(QUtilsText, ElementTypesSortNaturally) {
  // Letters are compared first, then the number by value, so K10 follows K9. A missing number
  // counts as 0, which makes R equal to R0.
  const struct {
    const wchar_t* a;
    const wchar_t* b;
    int expected;
  } cases[] = {
      {L"K10", L"K9", 1}, {L"A5", L"B1", -1}, {L"R", L"R0", 0}, {L"R2", L"R10", -1}, {L"R10", L"R10", 0}, {L"", L"A", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(QUtilsText::CompareElemTypes(c.a, c.b), c.expected) << c.a << " " << c.b;

  CString text;
  int number = -1;
  QUtilsText::SplitElemType(L"W12", text, number);
  EXPECT_EQ(text, L"W");
  EXPECT_EQ(number, 12);
  QUtilsText::SplitElemType(L"", text, number);
  EXPECT_EQ(text, L"");
  EXPECT_EQ(number, 0);
  QUtilsText::SplitElemType(L"X99999999999999", text, number);  // a long run does not wrap round
  EXPECT_GT(number, 0);

  // The part before the colon is sorted by its number, X2 before X10; then the terminal by its
  // leading number and last by the rest, 2a before 2b before 9.
  std::vector<CString> refs{L"X2:10", L"X10:1", L"X2:9", L"X2:2b", L"X2:2a", L"X1:1,5"};
  std::sort(refs.begin(), refs.end(),
            [](const CString& a, const CString& b) { return QUtilsText::Compare_Terminal_Refs(a, b) < 0; });
  EXPECT_EQ(refs, (std::vector<CString>{L"X1:1,5", L"X2:2a", L"X2:2b", L"X2:9", L"X2:10", L"X10:1"}));

  const struct {
    const wchar_t* a;
    const wchar_t* b;
    int expected;
  } numAlpha[] = {{L"12.5 mm", L"9 mm", 1}, {L"2,5", L"2.50", 0}, {L"3b", L"3a", 1}, {L"x", L"1", -1}};
  for (const auto& c : numAlpha) EXPECT_EQ(QUtilsText::CompareNumAlpha(c.a, c.b), c.expected) << c.a << " " << c.b;
}

// The leading number is read with "." or "," whatever the process locale, and the
// rest starts right after it, so terminals that differ after a letter stay apart.
TEST(QUtilsText, SplitNumAlphaUnderEveryLocale) {
  // A separator belongs to the number only when digits stand on both sides: "12." leaves the point
  // in the rest, ".5" has no number, and "4.0.1" stops before the second point.
  const struct {
    const wchar_t* text;
    double number;
    const wchar_t* rest;
  } cases[] = {
      {L"1.5x", 1.5, L"x"},   {L"2,25", 2.25, L""},   {L"3a10b", 3, L"a10b"}, {L"12.", 12, L"."},
      {L"7.a", 7, L".a"},     {L"x1", 0, L"x1"},      {L"", 0, L""},          {L".5", 0, L".5"},
      {L"10 mm", 10, L" mm"}, {L"4.0.1", 4, L".1"},
  };
  auto check = [&](const char* locale) {
    for (const auto& c : cases) {
      // Preset to values no row expects, so an output left unwritten shows up.
      double number = -1;
      CString rest = L"unset";
      QUtilsText::SplitNumAlpha(c.text, number, rest);
      EXPECT_DOUBLE_EQ(number, c.number) << locale << " " << c.text;
      EXPECT_EQ(rest, c.rest) << locale << " " << c.text;
    }
    // Two terminals, not one: the rests "a2b" and "a10b" compare as texts.
    EXPECT_GT(QUtilsText::CompareNumAlpha(L"3a2b", L"3a10b"), 0) << locale;
    EXPECT_LT(QUtilsText::CompareNumAlpha(L"1.5", L"1.75"), 0) << locale;
    std::vector<CString> refs{L"X1:2", L"X1:1.5x", L"X1:1.25", L"X1:1"};
    std::sort(refs.begin(), refs.end(),
              [](const CString& a, const CString& b) { return QUtilsText::Compare_Terminal_Refs(a, b) < 0; });
    EXPECT_EQ(refs, (std::vector<CString>{L"X1:1", L"X1:1.25", L"X1:1.5x", L"X1:2"})) << locale;
  };
  // The argument is just a label for messages; check does not set a locale itself.
  check("C");
  USE_GERMAN_LOCALE(german);
  check(testutil::kGermanLocale);
}

TEST(QUtilsText, Joining) {
  // A name equal to the one before it is left out: X1:2 shortens to 2, while X2:1 is written in
  // full.
  EXPECT_EQ(QUtilsText::Vector2Csv_Merge_1st_Part({L"X1:1", L"X1:2", L"X2:1"}), L"X1:1; 2; X2:1");
  EXPECT_EQ(QUtilsText::Vector2Csv_Merge_1st_Part({L"a", L"b", L"K1:1"}), L"a; b; K1:1");
  EXPECT_EQ(QUtilsText::Vector2Csv({L"a", L"b", L""}, L","), L"a,b,");
  EXPECT_EQ(QUtilsText::Vector2Lines({L"a", L"b"}), L"a\r\nb");

  std::map<CString, std::set<CString>> map;
  QUtilsText::Add_Ref_Outlet_To_Map(map, L"K1", L"2");
  QUtilsText::Add_Ref_Outlet_To_Map(map, L"K1", L"1");
  QUtilsText::Add_Ref_Outlet_To_Map(map, L"A", L"x");
  // The map and set sort their entries, so A comes before K1 and 1 before 2, whatever the order of
  // adding.
  EXPECT_EQ(QUtilsText::Map_Set_2_CSV_Flat(map), L"A:x; K1:1,2");
  EXPECT_EQ(QUtilsText::Map_Set_2_CSV_Expanded(map), L"A:x;\r\nK1:1;\r\nK1:2");

  EXPECT_EQ(QUtilsText::Multiply_String(3, L"ab"), L"ababab");
  EXPECT_EQ(QUtilsText::Multiply_String(0, L"ab"), L"");
  // A count of 1001 is over the limit and gives empty text.
  EXPECT_EQ(QUtilsText::Multiply_String(1001, L"ab"), L"");
}

TEST(QUtilsText, DecimalPlaces) {
  // Surplus digits are cut, not rounded: 12.345 gives 12.34. The separator found in the text is
  // kept, and the flag leaves whole numbers without places.
  const struct {
    const wchar_t* text;
    int places;
    bool keep;
    const wchar_t* expected;
  } cases[] = {
      {L"12.345", 2, false, L"12.34"}, {L"12", 2, false, L"12.00"}, {L"12,5", 3, false, L"12,500"},
      {L"12", 2, true, L"12"},         {L"12.5", 0, false, L"12"},  {L"12.50", 2, false, L"12.50"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QUtilsText::Format_With_Decimal_Places(c.text, c.places, c.keep), c.expected) << c.text;
  }
}

TEST(QUtilsText, LengthOfWireUsesTheUsersSeparator) {
  SysInfo::SetDecimalSeparatorOverride(L",");
  // The length is in tenths of a millimetre: 125 is 12.5 mm. With an empty separator the result is
  // empty text, not 125 mm.
  EXPECT_EQ(QUtilsText::FormatLenOfWire(125), L"12,5 mm");
  EXPECT_EQ(QUtilsText::FormatLenOfWire(7), L"0,7 mm");
  SysInfo::SetDecimalSeparatorOverride(L"");
  EXPECT_EQ(QUtilsText::FormatLenOfWire(125), L"");
  SysInfo::SetDecimalSeparatorOverride(nullptr);
}

}  // namespace

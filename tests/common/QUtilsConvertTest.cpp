/*
 * Pins down how QUtilsConvert turns numbers, angles, colours and other values into text or other
 * units and back, mostly through tables of input and expected result. The loops print the input of
 * a failing row, since the line number alone would not tell which one it was. Where the decimal
 * separator matters, a test switches the process locale through LocaleScope, which puts the old
 * one back when its scope ends. The tests after it rely on that, as they share the same process.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "LocaleScope.h"
#include "QUtilsConvert.h"

namespace {

using C = QUtilsConvert;

// The text is written with a dot; the German test derives its own form from it.
struct OleCase {
  double value;
  CString text;
};

// The rows sit at the edges of the format. 0.1 + 0.2 is slightly above 0.3 and shows the rounding
// to 15 digits. 999999999999999 still fits those digits while 1e15 switches to an exponent, and at
// the small end 0.0001 stays plain while 0.00001 becomes 1E-05. Negative zero loses its sign.
const OleCase kOleCases[] = {
    {0.0, L"0"},
    {-0.0, L"0"},
    {2.5, L"2.5"},
    {-2.5, L"-2.5"},
    {100.0, L"100"},
    {0.1 + 0.2, L"0.3"},
    {1.0 / 3.0, L"0.333333333333333"},
    {2.0 / 3.0, L"0.666666666666667"},
    {123456789012345.0, L"123456789012345"},
    {999999999999999.0, L"999999999999999"},
    {1e15, L"1E+15"},
    {1234567890123456.0, L"1.23456789012346E+15"},
    {0.0001, L"0.0001"},
    {0.00012345, L"0.00012345"},
    {0.00001, L"1E-05"},
    {-1.5e-7, L"-1.5E-07"},
    {9.9999999999999999e-5, L"0.0001"},
    {1e100, L"1E+100"},
    {12.0000000000000001, L"12"},
};

TEST(QUtilsConvertOle, FifteenDigitsNoTrailingZerosExponentOnlyAtTheExtremes) {
  for (const auto& c : kOleCases) EXPECT_EQ(C::Double2StringOle(c.value), c.text) << c.value;
}

TEST(QUtilsConvertOle, UsesTheUserDecimalSeparator) {
  // The macro can skip, which returns from the function around it, so it has to stand in the test
  // body itself.
  USE_GERMAN_LOCALE(german);
  for (const auto& c : kOleCases) {
    // Works on a copy, as the table is shared with the test above. Rows without a dot, such as
    // 1E+15, are expected unchanged.
    CString expected(c.text);
    expected.Replace(L'.', L',');
    EXPECT_EQ(C::Double2StringOle(c.value), expected) << c.value;
  }
}

TEST(QUtilsConvertOle, NonFiniteValuesFallBackToPrintfForm) {
  EXPECT_EQ(C::Double2StringOle(std::numeric_limits<double>::infinity()), L"inf");
  EXPECT_EQ(C::Double2StringOle(-std::numeric_limits<double>::infinity()), L"-inf");
}

TEST(QUtilsConvertNumbers, ParsingIsLocaleIndependent) {
  for (bool german : {false, true}) {
    // Made anew in each pass, so the first locale is undone before the second is set.
    testutil::LocaleScope scope(german ? testutil::kGermanLocale : "C.UTF-8");
    // The skip leaves the whole test, but German is the second pass, so the checks under the plain
    // locale have already run.
    if (german && !scope.ok()) GTEST_SKIP() << "no German locale";
    EXPECT_EQ(C::String2Int(L"  42abc"), 42);
    EXPECT_EQ(C::String2Int(L"-17"), -17);
    EXPECT_EQ(C::String2Int(L"+8"), 8);
    EXPECT_EQ(C::String2Int(L"abc"), 0);
    // Too large a number stops at the limit of int instead of wrapping round.
    EXPECT_EQ(C::String2Int(L"99999999999"), 2147483647);
    EXPECT_EQ(C::String2Int(L"-99999999999"), -2147483647 - 1);
    // The default stands in for empty text only; text that is no number gives 0.
    EXPECT_EQ(C::String2Int_With_Default(L"", 7), 7);
    EXPECT_EQ(C::String2Int_With_Default(L"x", 7), 0);
    EXPECT_EQ(C::String2Long(L" 123456"), 123456L);
    EXPECT_DOUBLE_EQ(C::String2Double(L"2.5"), 2.5);
    EXPECT_DOUBLE_EQ(C::String2Double(L"2,5"), 2.5);
    EXPECT_DOUBLE_EQ(C::String2Double(L" -1.5e3x"), -1500);
    EXPECT_DOUBLE_EQ(C::String2Double(L"abc"), 0);
    // Starts at a value the function is not expected to give, so the 0 below proves that it was
    // written.
    int error = -1;
    EXPECT_DOUBLE_EQ(C::String2DoubleWithError(L"3,25", &error), 3.25);
    EXPECT_EQ(error, 0);
    EXPECT_DOUBLE_EQ(C::String2DoubleWithError(L"3.25 mm", &error), 3.25);
    // Text after the number sets the error, yet the number read so far is still returned.
    EXPECT_EQ(error, 1);
    // error is still 1 from the call before, so this also shows that it is reset. Empty text is no
    // error.
    C::String2DoubleWithError(L"", &error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(C::Double2String(2.5, 2), L"2.50");
    EXPECT_EQ(C::Double2String_Non_Scientific(2.5), L"2.5");
    EXPECT_EQ(C::Double2String_Non_Scientific(100), L"100");
    EXPECT_EQ(C::Double2String_Non_Scientific(0), L"0");
    // Rounds to zero at 12 decimals and must not come out as "-0".
    EXPECT_EQ(C::Double2String_Non_Scientific(-1e-15), L"0");
    EXPECT_EQ(C::Double2String_Non_Scientific(1.0 / 3.0), L"0.333333333333");
    CString s(L"12,500");
    C::FormatDecimalRemoveTrailingZeros(s);
    // Either separator is read, but the one written back is that of the current locale.
    EXPECT_EQ(s, german ? L"12,5" : L"12.5");
  }
}

// Zeros go only after a separator, so "100" stays whole, and a separator left bare goes too.
// "1.0e+10" must stay untouched, or cutting its last zero would turn it into 1.0e+1.
TEST(QUtilsConvertNumbers, RemoveTrailingZeros) {
  const struct {
    CString in, out;
  } cases[] = {
      {L"1.500", L"1.5"}, {L"2,000", L"2"}, {L"100", L"100"}, {L"0.000", L"0"},
      {L"10.", L"10"},    {L"1.0e+10", L"1.0e+10"}, {L"", L""},
  };
  for (const auto& c : cases) {
    CString s(c.in);
    C::Remove_Trailing_Zeros(s);
    EXPECT_EQ(s, c.out) << c.in;
  }
}

// -5 is the awkward row: -5 / 10 is 0 in whole numbers, so the sign has to be written separately.
// The smallest int has no positive counterpart and cannot simply be negated.
TEST(QUtilsConvertNumbers, DecimalsInTenths) {
  const struct {
    int tenths;
    CString text;
    double value;
  } cases[] = {
      {125, L"12.5", 12.5}, {-125, L"-12.5", -12.5}, {-5, L"-0.5", -0.5}, {7, L"0.7", 0.7}, {0, L"0.0", 0.0},
      {-2147483647 - 1, L"-214748364.8", -214748364.8},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(C::FormatPositionDecimal(c.tenths), c.text) << c.tenths;
    EXPECT_DOUBLE_EQ(C::MyDecimal2Double(c.tenths), c.value) << c.tenths;
  }
  // Halves round away from zero: 122.5 becomes 123 and -2.5 becomes -3.
  EXPECT_EQ(C::Double2MyDecimal(12.25), 123);
  EXPECT_EQ(C::Double2MyDecimal(-0.25), -3);
}

TEST(QUtilsConvertNumbers, BooleansQuadsAndNames) {
  EXPECT_EQ(C::Bool2String(5), L"1");
  EXPECT_EQ(C::Bool2String(0), L"0");
  EXPECT_TRUE(C::String2Bool(L"1"));
  EXPECT_FALSE(C::String2Bool(L"true"));
  EXPECT_FALSE(C::String2Bool(L" 1"));
  // Not the same rule as String2Bool: here only the exact text "0" is false among these, and empty
  // text is true.
  EXPECT_FALSE(C::String_To_False_If_Zero(L"0"));
  EXPECT_TRUE(C::String_To_False_If_Zero(L""));
  EXPECT_TRUE(C::String_To_False_If_Zero(L"00"));

  EXPECT_EQ(C::Quad2String(10, 20, -30, 40), L"10, 20, -30, 40");
  int a = 1, b = 1, c = 1, d = 1;
  EXPECT_EQ(C::String2Quad(C::Quad2String(10, 20, -30, 40), a, b, c, d), 1);
  EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{10, 20, -30, 40}));
  // The last number goes to the fourth value and the gaps become 0, so "5" gives 0, 0, 0, 5 and
  // "1,2" gives 1, 0, 0, 2.
  C::String2Quad(L"5", a, b, c, d);
  EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{0, 0, 0, 5}));
  long la = 1, lb = 1, lc = 1, ld = 1;
  C::String2Quad(L"1,2", la, lb, lc, ld);
  EXPECT_EQ((std::vector<long>{la, lb, lc, ld}), (std::vector<long>{1, 0, 0, 2}));

  EXPECT_EQ(C::OutletNumber2Name(12), L"_o12");
  // Case matters: a small i means input, while a capital one falls back to output as empty text
  // does.
  EXPECT_EQ(C::Custom2OutletDirection(L"i"), OUTLET_INPUT);
  EXPECT_EQ(C::Custom2OutletDirection(L"I"), OUTLET_OUTPUT);
  EXPECT_EQ(C::Custom2OutletDirection(L""), OUTLET_OUTPUT);
}

// Whole sizes are tried on both sides of their limits, 3 and 4, 720 and 721. One decimal may
// follow either separator, and a digit must stand before it.
TEST(QUtilsConvertNumbers, FontSizes) {
  const struct {
    CString text;
    int valid;
  } cases[] = {
      {L"4", 1},     {L"720", 1}, {L"1000.5", 1}, {L"8,5", 1},  {L"3", 0},   {L"721", 0},
      {L"8.25", 0},  {L"", 0},    {L".5", 0},     {L"a.5", 0},  {L" 12", 0}, {L"99999999999", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(C::IsValidFontSize(c.text), c.valid) << c.text;
}

// A turn is 45 degrees, or 450 tenths. The division drops the remainder before the result is
// wrapped into 0 to 7: -449 gives 0, while -450 gives -1 and so 7. On the way back turns 4 to 7
// come out negative, so 1800 returns as -1800.
TEST(QUtilsConvertAngles, TurnsTenthsAndRadians) {
  const struct {
    int tenths, turns;
  } toTurns[] = {{-450, 7}, {-449, 0}, {3599, 7}, {450, 1}, {1800, 4}, {-1800, 4}, {0, 0}};
  for (const auto& c : toTurns) EXPECT_EQ(C::Angle2Turns(c.tenths), c.turns) << c.tenths;
  const struct {
    int turns, tenths;
  } toAngle[] = {{4, -1800}, {0, 0}, {1, 450}, {7, -450}, {-1, -450}, {9, 450}, {2147483647, -450}};
  for (const auto& c : toAngle) EXPECT_EQ(C::Turns2Angle(c.turns), c.tenths) << c.turns;

  const double pi = 3.141592653589793;
  // Radians run the opposite way to the angles in tenths, hence the changed sign.
  EXPECT_EQ(C::Radians2Angle(pi / 2), -900);
  EXPECT_EQ(C::Radians2Angle(-pi / 4), 450);
  EXPECT_EQ(C::Radians2Angle(0.0), 0);
  EXPECT_DOUBLE_EQ(C::Angle2Radians(900), -pi / 2);
  // The text form takes degrees, the int form tenths, so "90" and 900 are the same angle.
  EXPECT_DOUBLE_EQ(C::Angle2Radians(CString(L"90")), -pi / 2);
  EXPECT_DOUBLE_EQ(C::Angle2Radians(CString(L"-22,5")), pi / 8);
}

TEST(QUtilsConvertGeometry, SizesRectsAndScales) {
  // 2.5 mm goes down to 2 and 2.6 up to 3, but -2.6 gives -2, so negative sizes do not mirror
  // positive ones.
  EXPECT_EQ(C::Size_Tenths_mm_2_mm(CSize(25, 26)), CSize(2, 3));
  EXPECT_EQ(C::Size_Tenths_mm_2_mm(CSize(-26, 0)), CSize(-2, 0));
  EXPECT_EQ(C::Point2Rect(CPoint(10, 20), 5), CRect(5, 15, 15, 25));
  // 0 leaves the number alone, a positive scale multiplies and a negative one divides: -4 makes 30
  // / 4 = 7.5.
  const struct {
    int scale;
    double result;
  } scales[] = {{0, 30}, {2, 60}, {-2, 15}, {-4, 7.5}};
  for (const auto& s : scales) {
    QNumber n(30);
    C::Apply_Scale(n, s.scale);
    EXPECT_DOUBLE_EQ(n.ToDouble(), s.result) << s.scale;
  }
}

TEST(QUtilsConvertColours, SixUpperCaseHexDigitsRedFirst) {
  // COLORREF keeps red in its lowest byte, so 0x000A0B0C reads 0C0B0A as text.
  const struct {
    COLORREF colour;
    CString text;
  } cases[] = {{0x000A0B0C, L"0C0B0A"}, {RGB(255, 0, 128), L"FF0080"}, {0, L"000000"}, {0x00FFFFFF, L"FFFFFF"}};
  for (const auto& c : cases) {
    EXPECT_EQ(C::Color2String(c.colour), c.text);
    EXPECT_EQ(C::String2Color(c.text), c.colour) << c.text;
  }
  EXPECT_EQ(C::String2Color(L"ff0080"), RGB(255, 0, 128));
  EXPECT_EQ(C::String2Color(L"ABC"), 0u);
  EXPECT_EQ(C::String2Color(L"FF00801"), 0u);
  // Each pair of digits is read on its own up to the first bad character: "FG" gives 15, "0Z"
  // gives 0, and "-1" gives 0 and no negative value.
  EXPECT_EQ(C::String2Color(L"FG0Z-1"), RGB(15, 0, 0));
}

TEST(QUtilsConvertTexts, HtmlEntitiesRoundTrip) {
  EXPECT_EQ(C::EncodeHtml(L"a<b & 'c' \"d\">"), L"a&lt;b &amp; &apos;c&apos; &quot;d&quot;&gt;");
  // The second text already holds entities. Decoding has to go through it once, since a second
  // pass would turn the restored "&lt;" into "<".
  for (const CString& text : {CString(L"a<b & 'c' \"d\">"), CString(L"&lt; is written &amp;lt;"), CString(L"&")})
    EXPECT_EQ(C::DecodeHtml(C::EncodeHtml(text)), text) << text;
  // Unknown names and an entity without its semicolon stay as they are.
  EXPECT_EQ(C::DecodeHtml(L"&unknown; &amp"), L"&unknown; &amp");
}

}  // namespace

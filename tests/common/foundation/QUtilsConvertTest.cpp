/*
 * Checks the conversions between texts and numbers, angles, colours, lengths, areas, files and XML
 * attributes, largely through tables of inputs and expected results. A recurring rule is the
 * decimal mark: what the user sees follows the locale, while XML attributes are written with a
 * point. Locale and unit system are process-wide state, so tests change them through scopes or a
 * fixture that restores them. Targets of parsing calls are preset to a value such as -1 or 5,
 * which shows whether a refused text left them untouched.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "LocaleScope.h"
#include "LogProbe.h"
#include "Markup.h"
#include "foundation/QPoint.h"
#include "foundation/QSettings.h"
#include "foundation/QUtilsIO.h"
#include "TestUtil.h"
#include "foundation/QUtilsConvert.h"

namespace {

using C = QUtilsConvert;

struct OleCase {
  double value;
  CString text;
};

// Values are rounded to 15 significant digits, so 0.1 + 0.2 shows as 0.3. A whole number of 15
// digits stays plain, while 1e15 needs 16 and takes an exponent; at the small end 0.0001 is plain
// and 0.00001 becomes 1E-05. Negative zero loses its sign. The literal with the long tail after 12
// is exactly 12 once stored as a double.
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
  USE_GERMAN_LOCALE(german);
  for (const auto& c : kOleCases) {
    // The same table serves again with the mark exchanged; entries without a point, such as 1E+15,
    // must come out unchanged.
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
    testutil::LocaleScope scope(german ? testutil::kGermanLocale : "C.UTF-8", german ? L"," : L".");
    // The skip ends the whole test, but the pass with the plain locale has run by then. The scope
    // lasts for one turn of the loop.
    if (german && !scope.ok()) GTEST_SKIP() << "no German locale";
    EXPECT_EQ(C::String2Int(L"  42abc"), 42);
    EXPECT_EQ(C::String2Int(L"-17"), -17);
    EXPECT_EQ(C::String2Int(L"+8"), 8);
    EXPECT_EQ(C::String2Int(L"abc"), 0);
    // Numbers too large for an int stop at its limits instead of wrapping. The lower limit is
    // spelled as a subtraction because 2147483648 does not fit an int literal.
    EXPECT_EQ(C::String2Int(L"99999999999"), 2147483647);
    EXPECT_EQ(C::String2Int(L"-99999999999"), -2147483647 - 1);
    // The default stands in for an empty text only; a text without digits reads as 0.
    EXPECT_EQ(C::String2Int_With_Default(L"", 7), 7);
    EXPECT_EQ(C::String2Int_With_Default(L"x", 7), 0);
    EXPECT_EQ(C::String2Long(L" 123456"), 123456L);
    EXPECT_DOUBLE_EQ(C::String2Double(L"2.5"), 2.5);
    EXPECT_DOUBLE_EQ(C::String2Double(L"2,5"), 2.5);
    EXPECT_DOUBLE_EQ(C::String2Double(L" -1.5e3x"), -1500);
    EXPECT_DOUBLE_EQ(C::String2Double(L"abc"), 0);
    // A number given as UTF-8 reads as the same text does.
    for (const std::string& utf8 : std::vector<std::string>{
             "", "2.5", "2,5", " -1.5e3x", "abc", "\t7", "1e400", "-0", "inf", "nan", "0x1p4", ".5", "1.",
          "\xEF\xBC\x95", " \xC2\xA0" "5", "5\xC3\xA9", std::string(80, '1') + ".25", "0." + std::string(70, '0') + "1"}) {
      // Utf8ToDouble is measured against String2Double, not against fixed numbers, so both must
      // treat odd input alike: a full-width digit, a no-break space before the 5, overflow, or
      // digit strings of 70 and more characters.
      SCOPED_TRACE(utf8);
      const double expected = C::String2Double(FromUtf8(utf8));
      const double read = C::Utf8ToDouble(utf8);
      // NaN is unequal even to itself, so an equality check would fail on two matching results.
      if (std::isnan(expected)) EXPECT_TRUE(std::isnan(read));
      else EXPECT_EQ(read, expected);
    }
    int error = -1;
    EXPECT_DOUBLE_EQ(C::String2DoubleWithError(L"3,25", &error), 3.25);
    EXPECT_EQ(error, 0);
    // Text after the number sets the error flag, yet the number before it is still returned. An
    // empty text is not an error.
    EXPECT_DOUBLE_EQ(C::String2DoubleWithError(L"3.25 mm", &error), 3.25);
    EXPECT_EQ(error, 1);
    C::String2DoubleWithError(L"", &error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(C::Double2String(2.5, 2), L"2.50");
    EXPECT_EQ(C::Double2String_Non_Scientific(2.5), L"2.5");
    EXPECT_EQ(C::Double2String_Non_Scientific(100), L"100");
    EXPECT_EQ(C::Double2String_Non_Scientific(0), L"0");
    // Twelve decimals are kept, so this value rounds to zero, and the minus sign has to go with
    // it.
    EXPECT_EQ(C::Double2String_Non_Scientific(-1e-15), L"0");
    EXPECT_EQ(C::Double2String_Non_Scientific(1.0 / 3.0), L"0.333333333333");
    // The comma is read as a decimal mark under both locales, but the result is written with the
    // mark of the current one.
    CString s(L"12,500");
    C::FormatDecimalRemoveTrailingZeros(s);
    EXPECT_EQ(s, german ? L"12,5" : L"12.5");
  }
}

TEST(QUtilsConvertNumbers, RemoveTrailingZeros) {
  // Zeros go only when they follow a decimal mark, so "100" keeps its zeros. A comma is such a
  // mark, never a thousands separator: "2,000" becomes "2". A text with an exponent is left whole.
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

TEST(QUtilsConvertNumbers, DecimalsInTenths) {
  // -5 shows why the sign needs care: its whole part is 0, which alone would lose the minus of
  // "-0.5". The smallest int is included because it has no positive counterpart in an int.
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
  // Halves round away from zero: 12.25 is 122.5 tenths and gives 123, and -0.25 is -2.5 tenths and
  // gives -3.
  EXPECT_EQ(C::Double2MyDecimal(12.25), 123);
  EXPECT_EQ(C::Double2MyDecimal(-0.25), -3);
}

TEST(QUtilsConvertNumbers, TypedDecimalsBecomeWholeTenthsExactly) {
  // Shifted as text: no binary fraction turns 2.3 into 22.999.. tenths.
  const struct {
    // Digits after the first decimal are cut, not rounded: 12.37 gives 123, -12.39 gives -123 and
    // -0.05 gives 0. The last entry is exactly the largest int, while 9999999999 lies beyond it
    // and is refused.
    const wchar_t* text;
    bool ok;
    int tenths;
  } cases[] = {
      {L"12.37", true, 123}, {L"-0.05", true, 0},  {L"2.3", true, 23},     {L"0.1", true, 1},
      {L"-12.39", true, -123}, {L" 4,5 ", true, 45}, {L"7", true, 70},     {L".5", true, 5},
      {L"+3.", true, 30},    {L"", false, -1},     {L"-", false, -1},      {L"1.2.3", false, -1},
      {L"1e3", false, -1},   {L"abc", false, -1},  {L"9999999999", false, -1},
      {L"214748364.7", true, 2147483647},
  };
  for (const auto& c : cases) {
    int tenths = -1;
    EXPECT_EQ(C::DecimalText2Tenths(c.text, tenths), c.ok) << c.text;
    EXPECT_EQ(tenths, c.tenths) << c.text;
  }
}

// What a field shows reads back as the same number, in any locale; a typed text that is
// no number is refused whole, never read as the number it begins with.
TEST(QUtilsConvertNumbers, ShownNumbersAndTypedNumbers) {
  const struct {
    // Either mark is accepted, but just one of them: "1.234,5" is refused instead of being taken
    // for a grouped number. A number too large for a double, such as 1e999, is refused as well.
    const wchar_t* text;
    bool ok;
    double value;
  } decimals[] = {
      {L"7,5", true, 7.5},     {L" 7.5 ", true, 7.5},   {L"-0,25", true, -0.25}, {L"+3", true, 3},
      {L",5", true, 0.5},      {L"5.", true, 5},        {L"1e3", true, 1000},    {L"2,5E-1", true, 0.25},
      {L"", false, -1},        {L" ", false, -1},       {L"-", false, -1},       {L",", false, -1},
      {L"abc", false, -1},     {L"7,5m", false, -1},    {L"25mm", false, -1},    {L"1.234,5", false, -1},
      {L"1,2,3", false, -1},   {L"1e", false, -1},      {L"nan", false, -1},     {L"inf", false, -1},
      {L"0x1A", false, -1},    {L"1e999", false, -1},   {L"7 5", false, -1},
  };
  const struct {
    // One past the largest int is refused here, whereas String2Int would stop at the limit.
    const wchar_t* text;
    bool ok;
    int value;
  } wholes[] = {
      {L"42", true, 42},  {L" -17 ", true, -17}, {L"+8", true, 8},     {L"2147483647", true, 2147483647},
      {L"", false, -1},   {L"-", false, -1},     {L"7,5", false, -1},  {L"25mm", false, -1},
      {L"1e3", false, -1}, {L"2147483648", false, -1},
  };
  for (bool german : {false, true}) {
    testutil::LocaleScope scope(german ? testutil::kGermanLocale : "C.UTF-8", german ? L"," : L".");
    if (german && !scope.ok()) GTEST_SKIP() << "no German locale";
    for (const auto& c : decimals) {
      double value = -1;
      EXPECT_EQ(C::ShownText2Double(c.text, value), c.ok) << c.text;
      EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
    for (const auto& c : wholes) {
      int value = -1;
      EXPECT_EQ(C::ShownText2Int(c.text, value), c.ok) << c.text;
      EXPECT_EQ(value, c.value) << c.text;
    }
    const CString mark = german ? L"," : L".";
    EXPECT_EQ(C::Double2StringShown(12.5, 2), L"12" + mark + L"50");
    EXPECT_EQ(C::TenthsShown(155), L"15" + mark + L"5");
    // The whole part of -7 tenths is 0, so the sign must be written separately from it.
    EXPECT_EQ(C::TenthsShown(-7), L"-0" + mark + L"7");
    // Shown, then read back: the same number.
    double back = 0;
    // Three decimals hold -3.125 exactly, so nothing is lost on the way back.
    ASSERT_TRUE(C::ShownText2Double(C::Double2StringShown(-3.125, 3), back));
    EXPECT_DOUBLE_EQ(back, -3.125);
    ASSERT_TRUE(C::ShownText2Double(C::TenthsShown(30), back));
    EXPECT_DOUBLE_EQ(back, 3.0);
  }
}

TEST(QUtilsConvertNumbers, BooleansQuadsAndNames) {
  // Any non-zero number becomes "1". Reading is strict the other way: "true" and " 1" are not
  // true, and String_To_False_If_Zero takes "0" as false but not "00" or an empty text.
  EXPECT_EQ(C::Bool2String(5), L"1");
  EXPECT_EQ(C::Bool2String(0), L"0");
  EXPECT_TRUE(C::String2Bool(L"1"));
  EXPECT_FALSE(C::String2Bool(L"true"));
  EXPECT_FALSE(C::String2Bool(L" 1"));
  EXPECT_FALSE(C::String_To_False_If_Zero(L"0"));
  EXPECT_TRUE(C::String_To_False_If_Zero(L""));
  EXPECT_TRUE(C::String_To_False_If_Zero(L"00"));

  EXPECT_EQ(C::Quad2String(10, 20, -30, 40), L"10, 20, -30, 40");
  // Preset to 1, so that the zeros expected below prove that missing numbers are really written.
  int a = 1, b = 1, c = 1, d = 1;
  EXPECT_EQ(C::String2Quad(C::Quad2String(10, 20, -30, 40), a, b, c, d), 1);
  EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{10, 20, -30, 40}));
  // With too few numbers the last one goes to the last variable and the gap is filled with zeros:
  // "5" gives 0, 0, 0, 5 and "1,2" gives 1, 0, 0, 2.
  C::String2Quad(L"5", a, b, c, d);
  EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{0, 0, 0, 5}));
  long la = 1, lb = 1, lc = 1, ld = 1;
  C::String2Quad(L"1,2", la, lb, lc, ld);
  EXPECT_EQ((std::vector<long>{la, lb, lc, ld}), (std::vector<long>{1, 0, 0, 2}));

  EXPECT_EQ(C::OutletNumber2Name(12), L"_o12");
  // The case of the letter counts: a small "i" means input, a capital one gives output, as the
  // empty text does.
  EXPECT_EQ(C::Custom2OutletDirection(L"i"), OUTLET_INPUT);
  EXPECT_EQ(C::Custom2OutletDirection(L"I"), OUTLET_OUTPUT);
  EXPECT_EQ(C::Custom2OutletDirection(L""), OUTLET_OUTPUT);
}

TEST(QUtilsConvertNumbers, FontSizes) {
  // Whole sizes run from 4 to 720. One decimal is accepted after a point or a comma, two are not,
  // and the text must begin with a digit: a leading space or a bare ".5" fails.
  const struct {
    CString text;
    int valid;
  } cases[] = {
      {L"4", 1},     {L"720", 1}, {L"1000.5", 1}, {L"8,5", 1},  {L"3", 0},   {L"721", 0},
      {L"8.25", 0},  {L"", 0},    {L".5", 0},     {L"a.5", 0},  {L" 12", 0}, {L"99999999999", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(C::IsValidFontSize(c.text), c.valid) << c.text;
}

TEST(QUtilsConvertAngles, TurnsTenthsAndRadians) {
  // One turn is 450 tenths of a degree. The division cuts towards zero before the result is
  // wrapped into 0 to 7: -450 gives -1 and so 7, but -449 gives 0.
  const struct {
    int tenths, turns;
  } toTurns[] = {{-450, 7}, {-449, 0}, {3599, 7}, {450, 1}, {1800, 4}, {-1800, 4}, {0, 0}};
  for (const auto& c : toTurns) EXPECT_EQ(C::Angle2Turns(c.tenths), c.turns) << c.tenths;
  // Turns are first reduced modulo 8: 9 acts as 1, and both -1 and 2147483647 act as 7. The half
  // circle comes out as -1800, not 1800, although Angle2Turns accepts either.
  const struct {
    int turns, tenths;
  } toAngle[] = {{4, -1800}, {0, 0}, {1, 450}, {7, -450}, {-1, -450}, {9, 450}, {2147483647, -450}};
  for (const auto& c : toAngle) EXPECT_EQ(C::Turns2Angle(c.turns), c.tenths) << c.turns;

  // The two units run in opposite directions, hence the changed signs. The integer overload takes
  // tenths of a degree and the text overload takes degrees, so 900 and "90" mean the same angle.
  const double pi = 3.141592653589793;
  EXPECT_EQ(C::Radians2Angle(pi / 2), -900);
  EXPECT_EQ(C::Radians2Angle(-pi / 4), 450);
  EXPECT_EQ(C::Radians2Angle(0.0), 0);
  EXPECT_DOUBLE_EQ(C::Angle2Radians(900), -pi / 2);
  EXPECT_DOUBLE_EQ(C::Angle2Radians(CString(L"90")), -pi / 2);
  EXPECT_DOUBLE_EQ(C::Angle2Radians(CString(L"-22,5")), pi / 8);
}

TEST(QUtilsConvertGeometry, SizesRectsAndScales) {
  // A remainder of 5 goes down and 6 goes up: 25 gives 2 and 26 gives 3. Negative sizes do not
  // mirror this: -26 gives -2.
  EXPECT_EQ(C::Size_Tenths_mm_2_mm(CSize(25, 26)), CSize(2, 3));
  EXPECT_EQ(C::Size_Tenths_mm_2_mm(CSize(-26, 0)), CSize(-2, 0));
  EXPECT_EQ(C::Point2Rect(CPoint(10, 20), 5), CRect(5, 15, 15, 25));
  // A positive scale multiplies and a negative one divides, so 30 at -4 is 7.5. Zero leaves the
  // number alone.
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
  // A COLORREF keeps red in its lowest byte, while the text starts with red, so the bytes appear
  // reversed: 0x000A0B0C becomes 0C0B0A.
  const struct {
    COLORREF colour;
    CString text;
  } cases[] = {{0x000A0B0C, L"0C0B0A"}, {RGB(255, 0, 128), L"FF0080"}, {0, L"000000"}, {0x00FFFFFF, L"FFFFFF"}};
  for (const auto& c : cases) {
    EXPECT_EQ(C::Color2String(c.colour), c.text);
    EXPECT_EQ(C::String2Color(c.text), c.colour) << c.text;
  }
  EXPECT_EQ(C::String2Color(L"ff0080"), RGB(255, 0, 128));
  // A text that is not exactly six characters long gives black, whether too short or too long.
  EXPECT_EQ(C::String2Color(L"ABC"), 0u);
  EXPECT_EQ(C::String2Color(L"FF00801"), 0u);
  // Each pair is read up to its first character that is no hex digit: "FG" gives 15, "0Z" gives 0,
  // and "-1" gives 0, not a negative value.
  EXPECT_EQ(C::String2Color(L"FG0Z-1"), RGB(15, 0, 0));
}

TEST(QUtilsConvertTexts, WholeTextFiles) {
  testutil::TempDir dir;
  const CString path = CString((dir / "t.txt").string());
  EXPECT_TRUE(C::String2File(path, L"\u010Cesky\nline 2"));
  std::ifstream in(dir / "t.txt", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The file is UTF-8 with a byte order mark, and the line feed is stored as it was given. The
  // literal is split because the "e" would otherwise be read as part of the hex escape.
  EXPECT_EQ(bytes, "\xEF\xBB\xBF\xC4\x8C" "esky\nline 2");
  // Lines come back joined by CR LF even though the file holds a bare line feed.
  EXPECT_EQ(C::File2String(path), L"\u010Cesky\r\nline 2");
  // UTF-16 little endian with its mark, lines ending in CR LF.
  {
    std::ofstream out(dir / "u16.txt", std::ios::binary);
    // The length is given because the text contains null bytes: 2 for the mark and 2 for each of
    // the 6 characters.
    out.write("\xFF\xFE" "a\0\r\0\n\0b\0\r\0\n\0", 14);
  }
  // The line end after the last line is not returned.
  EXPECT_EQ(C::File2String(CString((dir / "u16.txt").string())), L"a\r\nb");
  EXPECT_EQ(C::File2String(CString((dir / "missing.txt").string())), L"");
  // Missing folders are not created; the call reports failure.
  EXPECT_FALSE(C::String2File(CString((dir / "no" / "such" / "folder.txt").string()), L"x"));
}

TEST(QUtilsConvertTexts, HtmlEntitiesRoundTrip) {
  EXPECT_EQ(C::EncodeHtml(L"a<b & 'c' \"d\">"), L"a&lt;b &amp; &apos;c&apos; &quot;d&quot;&gt;");
  // The second text already contains entities. Decoding must pass over it once: a second pass
  // would turn the "&amp;lt;" in it into "<".
  for (const CString& text : {CString(L"a<b & 'c' \"d\">"), CString(L"&lt; is written &amp;lt;"), CString(L"&")})
    EXPECT_EQ(C::DecodeHtml(C::EncodeHtml(text)), text) << text;
  // An unknown name, or an entity without its semicolon, stays as written.
  EXPECT_EQ(C::DecodeHtml(L"&unknown; &amp"), L"&unknown; &amp");
}

// Sets the user's unit system for one test and puts it back.
class UnitsTest : public ::testing::Test {
 protected:
  void SetUp() override { m_old = QSettings::GetInstance()->GetUnits(); }
  void TearDown() override { QSettings::GetInstance()->SetUnits(m_old); }
  static void Use(int units) { QSettings::GetInstance()->SetUnits(units); }
  int m_old = 0;
};

TEST_F(UnitsTest, LengthsInTheUsersUnitSystem) {
  const CString inch(L"\"");
  // Lengths are in tenths of a millimetre: 889 is 88.9 mm, or 3.5 inches of 25.4 mm. A scale of 2
  // doubles it to 177.8 mm, shown as 17.78 cm, and 3556 at scale -2 gives that same length.
  const struct {
    int units;
    CString plain, scaled;
  } cases[] = {
      {0, L"88.9 mm", L"17.78 cm"},
      {1, L"3.5 " + inch, L"7 " + inch},
      {2, L"3 1/2 " + inch, L"7 0 " + inch},
  };
  for (const auto& c : cases) {
    Use(c.units);
    EXPECT_EQ(C::ToString_With_Unit(QNumber(889)), c.plain) << c.units;
    EXPECT_EQ(C::FormatDimension(2, QNumber(889)), c.scaled) << c.units;
    EXPECT_EQ(C::FormatDimension(-2, QNumber(3556)), c.scaled) << c.units;
  }
  // The count is taken beforehand because only the increase matters: an unknown unit system gives
  // an empty text and exactly one log record.
  const int logged = testutil::LogRecordsFrom("..\\common\\QUtilsConvert");
  Use(7);
  EXPECT_EQ(C::ToString_With_Unit(QNumber(889)), L"");
  EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\QUtilsConvert"), logged + 1);
}

// The property pane's lengths in one unit: with the user's decimal separator in every unit
// system, and typed back as the same length.
TEST_F(UnitsTest, LengthsInOneUnitShowTheUsersSeparatorAndReadBack) {
  USE_GERMAN_LOCALE(german);
  const CString inch(L"\"");
  const struct {
    int units;
    CString text;
  } cases[] = {{0, L"12,5 mm"}, {1, L"0,492125984252 " + inch}, {2, L"1/2" + inch}};
  for (const auto& c : cases) {
    Use(c.units);
    // The system with fractions gets 12.7 mm, which is exactly half an inch; 12.5 mm would not
    // make so plain a fraction.
    const QNumber length(c.units == 2 ? 127.0 : 125.0);
    EXPECT_EQ(C::FormatLengthInOneUnit(1, length), c.text) << c.units;
    QNumber back;
    ASSERT_TRUE(C::String_2_Length_In_One_Unit(C::FormatLengthInOneUnit(1, length), 1, back)) << c.units;
    // The inch text is rounded to 12 decimals, so the length read back can differ slightly from
    // the original.
    EXPECT_NEAR(back.ToDouble(), length.ToDouble(), 1e-6) << c.units;
  }
  Use(0);
}

TEST_F(UnitsTest, Areas) {
  // Areas are in square tenths of a millimetre, so 10000 is 100 mm2. The larger unit starts just
  // above that: 10001 already shows as cm2, and m2 likewise begins above 100000000. The scale acts
  // on both sides, so 2 makes the area four times as large. In the inch systems anything below one
  // square inch (64516) stays in mm2.
  const struct {
    int units, scale;
    CString area, text;
  } cases[] = {
      {0, 0, L"10000", L"100 mm2"},         {0, 0, L"10001", L"1.0001 cm2"},  {0, 2, L"10000", L"4 cm2"},
      {0, -2, L"10000", L"25 mm2"},         {0, 0, L"100000001", L"1.00000001 m2"},
      {0, 0, L"100000000", L"10000 cm2"},   {1, 0, L"64516", L"1 inch2"},     {2, 0, L"64515", L"645.15 mm2"},
      {1, 0, L"9290304", L"1 foot2"},       {2, 1, L"x", L"0 mm2"},
  };
  for (const auto& c : cases) {
    Use(c.units);
    EXPECT_EQ(C::FormatArea(c.scale, c.area), c.text) << c.area << " scale " << c.scale;
  }
  Use(0);
  USE_GERMAN_LOCALE(german);
  EXPECT_EQ(C::FormatArea(0, L"10001"), L"1,0001 cm2");
}

TEST(QUtilsConvertLengths, DimensionUnits) {
  // The position in this list is the unit number passed below. All six texts describe the same 254
  // mm, the last two as 10 inches and ten twelfths of a foot.
  const CString texts[] = {L"254", L"25.4", L"0.254", L"0.000254", L"10", L"0.833333333333333"};
  for (int unit = 0; unit < 6; ++unit) EXPECT_EQ(C::Convert_Dimension_To_Units(1, QNumber(2540), unit), texts[unit]);
  EXPECT_EQ(C::Convert_Dimension_To_Units(-2, QNumber(2540), 0), L"127");
  // Scale 0 gives no text at all here, unlike Apply_Scale, where it leaves the number as it is.
  EXPECT_EQ(C::Convert_Dimension_To_Units(0, QNumber(2540), 0), L"");
  const int logged = testutil::LogRecordsFrom("..\\common\\QUtilsConvert");
  EXPECT_EQ(C::Convert_Dimension_To_Units(1, QNumber(2540), 6), L"0");
  EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\QUtilsConvert"), logged + 1);
  USE_GERMAN_LOCALE(german);
  EXPECT_EQ(C::Convert_Dimension_To_Units(1, QNumber(2540), 1), L"25,4");
}

TEST(QUtilsConvertLengths, TypedLengthsWithAndWithoutUnits) {
  // At scale 0 the number is taken as typed. Otherwise it is read as millimetres, turned into
  // tenths and divided by the scale: 12 at scale 2 gives 120 / 2 = 60. "abc" counts as 0 at scale
  // 0 but is refused at scale 1.
  const struct {
    CString text;
    int scale;
    bool ok;
    double value;
  } cases[] = {
      {L"12mm", 0, true, 12}, {L"12mm", 1, true, 120}, {L"12mm", 2, true, 60}, {L"", 0, false, 5},
      {L"", 1, false, 5},     {L"abc", 0, true, 0},    {L"abc", 1, false, 5},
  };
  for (const auto& c : cases) {
    QNumber n(5);
    EXPECT_EQ(C::String_2_QNumber_WithUnit(c.text, c.scale, n), c.ok) << c.text;
    EXPECT_DOUBLE_EQ(n.ToDouble(), c.value) << c.text;
    double d = 5;
    EXPECT_EQ(C::String_2_QNumber_WithUnit(c.text, c.scale, d), c.ok) << c.text;
    EXPECT_DOUBLE_EQ(d, c.value) << c.text;
    // Assign_QNumber reports nothing back; a refused text shows only in the target keeping its 5.
    QNumber assigned(5);
    C::Assign_QNumber(assigned, c.text, c.scale);
    EXPECT_DOUBLE_EQ(assigned.ToDouble(), c.value) << c.text;
  }
}

TEST(QUtilsConvertXml, AttributesRoundTrip) {
  CMarkup w;
  w.AddElem(L"e");
  C::Point2Attrib(&w, L"p", CPoint(-3, 4));
  C::QPoint2Attrib(&w, L"q", QPoint(2.5, -0.125));
  C::Int2Attrib(&w, L"keep", 7, 0);
  // A value equal to the default in the last argument is not written. The same rule drops sy
  // below, since the height is 1.
  C::Int2Attrib(&w, L"skip", 0, 0);
  C::Size2Attrib(&w, L"s", CSize(10, 1), 1);
  C::Rect2Attrib(&w, L"r", CRect(1, 2, 3, 4));
  C::Bool2Attrib(&w, L"b", true);
  // False is written as "0", not left out.
  C::Bool2Attrib(&w, L"nb", false);
  QUtilsIO::AddAttrib(&w, L"t", CString(L"text"));
  QUtilsIO::AddAttrib(&w, L"empty", CString());
  QUtilsIO::AddAttrib(&w, L"n", 12);
  QUtilsIO::AddAttrib(&w, L"zero", 0);
  EXPECT_EQ(w.GetAttrib(L"px"), L"-3");
  EXPECT_EQ(w.GetAttrib(L"qx"), L"2.5");
  EXPECT_EQ(w.GetAttrib(L"qy"), L"-0.125");
  EXPECT_EQ(w.GetAttrib(L"r"), L"1, 2, 3, 4");
  EXPECT_EQ(w.GetAttrib(L"sx"), L"10");
  EXPECT_EQ(w.GetAttrib(L"nb"), L"0");
  for (const wchar_t* absent : {L"skip", L"sy", L"empty", L"zero"}) EXPECT_EQ(w.GetAttrib(absent), L"") << absent;

  // The document is parsed afresh, so the values below come from the text and not from the
  // writer's memory.
  CMarkup r(w.GetDoc());
  ASSERT_TRUE(r.FindElem(L"e"));
  EXPECT_EQ(C::Attrib2Point(&r, L"p"), CPoint(-3, 4));
  EXPECT_TRUE(C::Attrib2QPoint(&r, L"q") == QPoint(2.5, -0.125));
  EXPECT_EQ(C::Attrib2Int(&r, L"keep", 0), 7);
  // The default differs from the 0 that was passed for writing, which shows that the attribute is
  // really absent.
  EXPECT_EQ(C::Attrib2Int(&r, L"skip", -1), -1);
  EXPECT_EQ(C::Attrib2Size(&r, L"s", 1), CSize(10, 1));
  EXPECT_EQ(C::Attrib2Rect(&r, L"r", 0), CRect(1, 2, 3, 4));
  // One default fills all four sides of a missing rectangle.
  EXPECT_EQ(C::Attrib2Rect(&r, L"none", 9), CRect(9, 9, 9, 9));
  EXPECT_TRUE(C::Attrib2Bool(&r, L"b"));
  EXPECT_FALSE(C::Attrib2Bool(&r, L"nb"));
  EXPECT_EQ(r.GetAttrib(L"t"), L"text");
  EXPECT_EQ(r.GetAttrib(L"n"), L"12");
}

TEST(QUtilsConvertXml, LengthsAreWrittenWithPointAndReadAsFractions) {
  // Coordinates may be fractions or use a comma. A zero divisor gives 0 instead of infinity, and
  // the missing "by" reads as 0 too.
  CMarkup doc(CString(L"<e ax=\"1/2\" ay=\"3,5\" bx=\"1/0\"/>"));
  ASSERT_TRUE(doc.FindElem(L"e"));
  EXPECT_TRUE(C::Attrib2QPoint(&doc, L"a") == QPoint(0.5, 3.5));
  EXPECT_TRUE(C::Attrib2QPoint(&doc, L"b") == QPoint(0.0, 0.0));
  // A null markup is allowed: the readers return zero or the given default.
  EXPECT_EQ(C::Attrib2Point(nullptr, L"a"), CPoint(0, 0));
  EXPECT_EQ(C::Attrib2Int(nullptr, L"a", 3), 3);
  USE_GERMAN_LOCALE(german);
  CMarkup w;
  w.AddElem(L"e");
  // Even under a German locale the attribute keeps the point, so a document reads the same on
  // another system, and all ten digits of the second number survive.
  C::QPoint2Attrib(&w, L"q", QPoint(2.5, 1234567.875));
  EXPECT_EQ(w.GetAttrib(L"qx"), L"2.5");
  EXPECT_EQ(w.GetAttrib(L"qy"), L"1234567.875");
}

}  // namespace

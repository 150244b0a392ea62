#include <gtest/gtest.h>

#include "LocaleScope.h"
#include "foundation/QNumber.h"
#include "foundation/QPoint.h"
#include "foundation/StringBuilder.h"

namespace {

const CString kInch(L"\"");

struct TextCase {
  double value;
  CString text;
};

TEST(QNumberText, MetricPicksUnitByStrictBounds) {
  const TextCase cases[] = {
      {0, L"0 mm"},          {1000, L"100 mm"},        {1001, L"10.01 cm"},     {100000, L"1000 cm"},
      {100001, L"10.0001 m"}, {10000000, L"1000 m"},   {10000001, L"1.0000001 km"}, {-50, L"-5 mm"},
      {2.5, L"0.25 mm"},
  };
  for (const auto& c : cases) EXPECT_EQ(QNumber(c.value).ToString_Metric(), c.text) << c.value;
}

TEST(QNumberText, ImperialFractionForms) {
  const TextCase cases[] = {
      {889, L"3 1/2 " + kInch},     {762, L"3 0 " + kInch},       {0, L"0 " + kInch},
      {3048, L"12 0 " + kInch},     {3302, L"1' 1 0 " + kInch},   {63.5, L"1/4 " + kInch},
      {-889, L"-3 1/2 " + kInch},   {6096 + 127, L"2' 1/2 " + kInch},
  };
  for (const auto& c : cases) EXPECT_EQ(QNumber(c.value).ToString_Imperial_Fraction(), c.text) << c.value;
}

TEST(QNumberText, ImperialDecimalForms) {
  const TextCase cases[] = {
      {889, L"3.5 " + kInch},     {3048, L"1' 0 " + kInch},  {-889, L"-3.5 " + kInch},
      {0, L"0 " + kInch},         {3048 * 3 + 1651, L"3' 6.5 " + kInch},
  };
  for (const auto& c : cases) EXPECT_EQ(QNumber(c.value).ToString_Imperial_Decimal(), c.text) << c.value;
}

TEST(QNumberText, AsFractionTriesDenominatorsInOrder) {
  const TextCase cases[] = {
      {0, L"0"}, {0.5, L"1/2"}, {0.25, L"1/4"}, {2.0, L"4/2"}, {0.3, L"3/10"}, {1.0 / 64, L"1/64"}, {0.123, L"0.123"},
  };
  for (const auto& c : cases) EXPECT_EQ(QNumber(c.value).ToString_AsFraction(), c.text) << c.value;
}

TEST(QNumberText, FileFormAlwaysHasDecimalPointUserFormsFollowLocale) {
  EXPECT_EQ(QNumber(2.5).ToString(), L"2.5");
  USE_GERMAN_LOCALE(german);
  EXPECT_EQ(QNumber(2.5).ToString(), L"2.5");
  EXPECT_EQ(QNumber(1234.5678).ToString(), L"1234.5678");
  EXPECT_EQ(QNumber(1001).ToString_Metric(), L"10,01 cm");
  // The imperial forms are written with a point in every locale.
  EXPECT_EQ(QNumber(889).ToString_Imperial_Decimal(), L"3.5 " + kInch);
  QNumber n;
  ASSERT_TRUE(QNumber::From_String_With_Unit(L"1.5 mm", 0, n));
  EXPECT_DOUBLE_EQ(n.ToDouble(), 15);
}

TEST(QNumberText, FileFormHasAPointWhateverTheUsersSeparator) {
  testutil::LocaleScope arabic("C.UTF-8", L"\u066B");
  EXPECT_EQ(QNumber(1001).ToString_Metric(), L"10\u066B" L"01 cm");
  EXPECT_EQ(QNumber(-0.5).ToString(), L"-0.5");
}

TEST(QNumberText, FileFormOfWholeNumbersIsTheNumberItself) {
  const TextCase cases[] = {
      {0, L"0"},        {-0.0, L"0"},       {7, L"7"},
      {-120, L"-120"},  {2970, L"2970"},    {99999999999999.0, L"99999999999999"},
      {-1e14, L"-100000000000000"},  {1e15, L"1E+15"}, {0.1, L"0.1"},
  };
  for (const auto& c : cases) EXPECT_EQ(QNumber(c.value).ToString(), c.text) << c.value;
}

struct ParseCase {
  CString text;
  int scale;
  bool ok;
  double value;
};

TEST(QNumberParse, TypedLengths) {
  const ParseCase cases[] = {
      {L"10mm", 0, true, 100},
      {L"1/2 inch", 0, true, 127},
      {L"3' 6" + kInch, 0, true, 10668},
      {L"3'6" + kInch, 0, true, 10668},
      {L"-2 cm", 0, true, -200},
      {L"  2 m 50 cm ", 0, true, 25000},
      {L"1,5 mm", 0, true, 15},
      {L"1 1/2 inch", 0, true, 381},
      {L"1 km", 0, true, 10000000},
      {L"", 0, true, 0},
      {L"   ", 0, true, 0},
      {L"5 mm", 100, true, 0.5},
      {L"5 mm", -2, true, 100},
      {L"10", 0, false, 0},
      {L"mm", 0, false, 0},
      {L"mm 10", 0, false, 0},
      {L"1/2 1/4 inch", 0, false, 0},
      {L"1/2 3 inch", 0, false, 0},
      {L"1..5 mm", 0, false, 0},
      {L"10 mm mm", 0, false, 0},
      {L"10 MM", 0, false, 0},
      {L"10 ft", 0, false, 0},
      {L"1/0 inch", 0, false, 0},
      {L"/2 inch", 0, false, 0},
      {L"--2 mm", 0, false, 0},
  };
  for (const auto& c : cases) {
    QNumber out(-7.0);
    EXPECT_EQ(QNumber::From_String_With_Unit(c.text, c.scale, out), c.ok) << c.text;
    EXPECT_DOUBLE_EQ(out.ToDouble(), c.ok ? c.value : -7.0) << c.text;
  }
}

TEST(QNumberParse, NumbersFractionsAndSpacing) {
  EXPECT_DOUBLE_EQ(QNumber::s_Number_Or_Fraction_From_String(L"3/4"), 0.75);
  EXPECT_DOUBLE_EQ(QNumber::s_Number_Or_Fraction_From_String(L"1/2/3"), 0);
  EXPECT_DOUBLE_EQ(QNumber::s_Number_Or_Fraction_From_String(L"2,5"), 2.5);
  EXPECT_DOUBLE_EQ(QNumber::s_Number_Or_Fraction_From_String(L"-12.25"), -12.25);
  EXPECT_DOUBLE_EQ(QNumber::s_Number_Or_Fraction_From_String(L"1/0"), 0);
  EXPECT_EQ(QNumber::s_Add_Spaces_Around_Units(L"10mm"), L"10 mm");
  EXPECT_EQ(QNumber::s_Add_Spaces_Around_Units(L"3'6" + kInch), L"3 ' 6 " + kInch);
  EXPECT_EQ(QNumber::s_Add_Spaces_Around_Units(L"1 1/2inch"), L"1 1/2 inch");
}

TEST(QNumberValue, ToleranceOnlyBetweenNumbersAndRoundingHalfAway) {
  const QNumber a(1.0), b(1.0 + 1e-14);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a != b);
  EXPECT_FALSE(b == 1.0);
  EXPECT_TRUE(b != 1.0);
  EXPECT_FALSE(QNumber(1.0) == QNumber(1.0 + 1e-12));
  EXPECT_TRUE(QNumber(3) == 3);
  EXPECT_TRUE(QNumber(2.5) < 3);

  EXPECT_EQ(QNumber(2.5).ToInt_Rounded(), 3);
  EXPECT_EQ(QNumber(-2.5).ToInt_Rounded(), -3);
  EXPECT_EQ(static_cast<int>(QNumber(-2.49)), -2);
  EXPECT_FALSE(QNumber(0.0).Is_Not_Null());
  EXPECT_TRUE(QNumber(1e-300).Is_Not_Null());

  QNumber n(10);
  n += QNumber(2.5);
  n -= QNumber(0.5);
  n *= 2.0;
  n.Add_Int(1);
  EXPECT_DOUBLE_EQ(n.ToDouble(), 25);
  EXPECT_DOUBLE_EQ((n + 1.5).ToDouble(), 26.5);
  EXPECT_DOUBLE_EQ((n / 2).ToDouble(), 12.5);
  n = 2.5;  // a double is kept, not truncated
  EXPECT_DOUBLE_EQ(n.ToDouble(), 2.5);
}

TEST(QPointValue, RoundsEachCoordinateHalfAwayFromZero) {
  QPoint p(2.5, -2.5);
  EXPECT_EQ(p.ToCPoint(), CPoint(3, -3));
  const CPoint c = p;
  EXPECT_EQ(c, CPoint(3, -3));
  // The difference is rounded once, not coordinate by coordinate.
  EXPECT_EQ(QPoint(2.4, 0.0) - QPoint(-0.4, 0.0), CSize(3, 0));
  EXPECT_TRUE(QPoint(1.0, 2.0) == QPoint(1.0 + 1e-14, 2.0));
  EXPECT_TRUE(QPoint(1.0, 2.0) != QPoint(1.0, 2.001));

  p.SetX(1.25);
  p.SetY(4);
  p += CSize(1, 1);
  p *= 2.0;
  p.ScaleY(0.5);
  EXPECT_EQ(p.To_String_X(), L"4.5");
  EXPECT_EQ(p.To_String_Y(), L"5");
}

TEST(StringBuilderJoin, TrimsAndSkipsEmptyPieces) {
  StringBuilder sb;
  sb += L"  a ";
  sb.Add(L"");
  sb.Add(L"   ");
  sb += L"b";
  EXPECT_EQ(CString(sb), L"a b");
}

}  // namespace

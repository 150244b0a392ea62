/*
 * Converts between stored or typed texts and numbers, lengths, angles, colours and attributes.
 * Reading comes in two kinds: String2Int and String2Double are lenient, take the leading number
 * and give 0 when there is none, while the ShownText2 functions and DecimalText2Tenths accept the
 * whole text or nothing and leave the output alone on failure. Doubles are parsed in the C locale
 * after commas are turned into points, so the result does not depend on the user's locale; texts
 * for display get the user's separator last. Lengths are scaled by Apply_Scale before they are
 * written in a unit.
 */
#include "foundation/QUtilsConvert.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <locale.h>
#include <string>

#include "Markup.h"
#include "drawing/ObjProps.h"
#include "foundation/QLogger.h"
#include "foundation/QPoint.h"
#include "foundation/QSettings.h"
#include "foundation/QUtilsMath.h"
#include "foundation/QUtilsText.h"
#include "SysInfo.h"
#include "TextFile.h"

namespace {

constexpr double kPi = 3.141592653589793;

locale_t CLocale() {
  // Made on the first call and kept for the life of the process; it makes the point the decimal
  // mark whatever locale the program has set.
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

bool IsBlank(wchar_t ch) { return ch == L' ' || (ch >= L'\t' && ch <= L'\r'); }

bool IsDigit(wchar_t ch) { return ch >= L'0' && ch <= L'9'; }

// Reads an optionally signed decimal integer after leading white space,
// saturating at [lo, hi].
long long ParseInteger(const CString& s, long long lo, long long hi) {
  const std::wstring& w = s.str();
  size_t i = 0;
  while (i < w.size() && IsBlank(w[i])) ++i;
  bool neg = false;
  if (i < w.size() && (w[i] == L'+' || w[i] == L'-')) neg = w[i++] == L'-';
  long long v = 0;
  // Reading stops at the first character that is no digit: " -12mm" gives -12, and a text without
  // digits gives 0.
  for (; i < w.size() && IsDigit(w[i]); ++i) {
    v = v * 10 + (w[i] - L'0');
    // The cap is hi + 1 rather than hi, so that the magnitude of the lowest value survives: for
    // "-2147483648" v reaches 2147483648 and is then negated to INT_MIN.
    if (v > hi + 1) v = hi + 1;  // keeps the value in range while reading on
  }
  if (neg) v = -v;
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

// Reads a double in the C locale; *end receives the count of characters read.
double ParseDouble(const std::wstring& w, size_t* used) {
  wchar_t* end = nullptr;
  const double v = wcstod_l(w.c_str(), &end, CLocale());
  *used = static_cast<size_t>(end - w.c_str());
  return *used == 0 ? 0.0 : v;
}

void LogError(int line) {
  QLogger::Log(10, CString(), L"..\\common\\QUtilsConvert", line, QLogger::GetProductVersion());
}

int HexDigit(wchar_t ch) {
  if (ch >= L'0' && ch <= L'9') return ch - L'0';
  if (ch >= L'a' && ch <= L'f') return ch - L'a' + 10;
  if (ch >= L'A' && ch <= L'F') return ch - L'A' + 10;
  return -1;
}

// A pair of hexadecimal digits, read as far as they are digits.
int HexPair(wchar_t a, wchar_t b) {
  // So "4G" counts as 4 and "G4" as 0.
  const int hi = HexDigit(a);
  if (hi < 0) return 0;
  const int lo = HexDigit(b);
  return lo < 0 ? hi : hi * 16 + lo;
}

// Takes the text up to the first "," (removing it and the comma); without a
// comma gives an empty piece and leaves the text.
CString TakeUpToComma(CString& s) {
  const int i = s.Find(L',');
  if (i < 0) return CString();
  CString piece = s.Left(i);
  s = s.Mid(i + 1);
  return piece;
}

}  // namespace

// --- numbers and texts ---

int QUtilsConvert::String2Int(const CString& s) { return static_cast<int>(ParseInteger(s, INT_MIN, INT_MAX)); }

// Only an empty text takes the default; "abc" still gives 0.
int QUtilsConvert::String2Int_With_Default(const CString& s, int def) { return s.IsEmpty() ? def : String2Int(s); }

long QUtilsConvert::String2Long(const CString& s) { return static_cast<long>(ParseInteger(s, INT32_MIN, INT32_MAX)); }

double QUtilsConvert::String2Double(const CString& s) {
  // Each comma becomes a point, so "2,5" gives 2.5, but "1,234.5" stops at the second point and
  // gives 1.234.
  CString t(s);
  t.Replace(L',', L'.');
  size_t used = 0;
  return ParseDouble(t.str(), &used);
}

double QUtilsConvert::Utf8ToDouble(std::string_view utf8) {
  // A byte of 0x80 or more means a character outside ASCII; such a text goes the wide way so that
  // both functions read it alike.
  if (std::any_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
    return String2Double(FromUtf8(utf8));
  // ASCII is read the same narrow as wide (C locale). A number is short: it is read from
  // a buffer on the stack, a longer text from a string of its own.
  char small[64];
  std::string large;
  char* text = small;
  // The buffer must also hold the final zero, so 63 characters are the longest text it takes.
  if (utf8.size() >= sizeof small) {
    large.assign(utf8);
    text = large.data();
  } else {
    std::copy(utf8.begin(), utf8.end(), small);
    small[utf8.size()] = 0;
  }
  std::replace(text, text + utf8.size(), ',', '.');
  char* end = nullptr;
  const double v = strtod_l(text, &end, CLocale());
  return end == text ? 0.0 : v;
}

double QUtilsConvert::String2Coordinate(const CString& s) {
  const double v = String2Double(s);
  // NaN would pass through clamp unchanged, since each comparison with it is false; infinity needs
  // no test, as it is clamped to the limit.
  if (std::isnan(v)) return 0;
  return std::clamp(v, -kMaxCoordinate, kMaxCoordinate);
}

int QUtilsConvert::String2IntCoordinate(const CString& s) {
  const int limit = static_cast<int>(kMaxCoordinate);
  return std::clamp(String2Int(s), -limit, limit);
}

int QUtilsConvert::SheetCount(int count) { return std::clamp(count, 0, kMaxSheets); }

double QUtilsConvert::String2DoubleWithError(const CString& s, int* error) {
  CString t(s);
  t.Replace(L',', L'.');
  size_t used = 0;
  const double v = ParseDouble(t.str(), &used);
  // Anything left after the number is an error, even a blank: "5 mm" gives 5 with error 1. An
  // empty text gives 0 with error 0, because nothing is left over.
  if (error) *error = used < t.str().size() ? 1 : 0;
  return v;
}

CString QUtilsConvert::Double2String(double x, int n) {
  if (n < 0) n = 0;
  if (n > 100) n = 100;
  return FormatString(L"%.*f", n, x);
}

// The number as the user reads it: the value rounded to 15 significant digits,
// trailing zeros of the fraction dropped (and the separator with them), written
// without exponent when the decimal exponent e of the rounded value lies in
// -4 <= e < 15, otherwise as mantissa, "E", sign and at least two exponent
// digits (1E+15, 1.5E-05); zero, also negative zero, is "0"; the decimal
// separator is the user's. Infinities and NaN cannot be written this way and
// fall back to "%0.12g".
CString QUtilsConvert::Double2StringOle(double x) {
  if (!std::isfinite(x)) return FormatString(L"%0.12g", x);
  if (x == 0.0) return CString(L"0");
  // d.dddddddddddddde+XX: the 15 significant digits and the exponent.
  const std::wstring e = FormatString(L"%.14e", x).str();
  // The exponent is taken from the rounded text, not from x: 999999999999999.9 becomes
  // 1.00000000000000e+15 and is shown as 1E+15.
  const size_t ePos = e.find(L'e');
  std::wstring digits;
  for (size_t i = 0; i < ePos; ++i)
    if (IsDigit(e[i])) digits += e[i];
  const int exp10 = std::wcstol(e.c_str() + ePos + 1, nullptr, 10);
  while (digits.size() > 1 && digits.back() == L'0') digits.pop_back();

  const std::wstring sep = SysInfo::GetDecimalSeparator().str();
  std::wstring out = x < 0 ? L"-" : L"";
  if (exp10 >= 15 || exp10 < -4) {
    out += digits[0];
    if (digits.size() > 1) {
      out += sep;
      out.append(digits, 1, std::wstring::npos);
    }
    out += FormatString(L"E%c%02d", exp10 < 0 ? L'-' : L'+', std::abs(exp10)).str();
  } else if (exp10 >= 0) {
    // For 1234.5 the digits are 12345 and the exponent 3, so four go before the separator; for
    // 1200 the digits are 12 and two zeros are added.
    const size_t intDigits = static_cast<size_t>(exp10) + 1;
    if (digits.size() <= intDigits) {
      out += digits;
      out.append(intDigits - digits.size(), L'0');
    } else {
      out.append(digits, 0, intDigits);
      out += sep;
      out.append(digits, intDigits, std::wstring::npos);
    }
  } else {
    // For 0.05 the digits are 5 and the exponent -2: one zero follows the separator, then the 5.
    out += L'0';
    out += sep;
    out.append(static_cast<size_t>(-exp10 - 1), L'0');
    out += digits;
  }
  return CString(out);
}

CString QUtilsConvert::Double2String_Non_Scientific(double x) {
  CString s = FormatString(L"%0.12f", x);
  Remove_Trailing_Zeros(s);
  if (s == L"-0") s = L"0";  // a value that rounds to zero has no sign
  return s;
}

// Only the digits of a fraction are trimmed: a text whose last separator is
// followed by anything but digits (an exponent, a unit) stays as it is.
void QUtilsConvert::Remove_Trailing_Zeros(CString& s) {
  const std::wstring& w = s.str();
  // The last separator is taken: "2.500" gives "2.5", "3.000" loses the separator too and gives
  // "3", and "100" has none and keeps its zeros.
  const size_t sep = w.find_last_of(L".,");
  if (sep == std::wstring::npos) return;
  for (size_t i = sep + 1; i < w.size(); ++i)
    if (!IsDigit(w[i])) return;
  size_t end = w.size();
  while (end > sep + 1 && w[end - 1] == L'0') --end;
  if (end == sep + 1) end = sep;
  s = CString(w.substr(0, end));
}

void QUtilsConvert::FormatDecimalRemoveTrailingZeros(CString& s) {
  s.Replace(L',', L'.');
  s = Double2StringOle(String2Double(s));
}

CString QUtilsConvert::FormatPositionDecimal(int tenths) {
  // Widened so that INT_MIN can be negated. The sign is written apart because -5 / 10 is 0 and
  // would lose it: -5 gives "-0.5".
  const long long v = tenths;
  const long long a = v < 0 ? -v : v;
  return FormatString(L"%s%lld.%lld", v < 0 ? L"-" : L"", a / 10, a % 10);
}

// Accepts a sign, digits and one optional point or comma, with at least one digit in all. Further
// decimals are checked but cut off, not rounded: "12.37" gives 123, "-0,5" gives -5, ".5" gives 5.
// On failure tenths keeps its value.
bool QUtilsConvert::DecimalText2Tenths(const CString& s, int& tenths) {
  CString text = s;
  text.Trim();
  int i = 0;
  const int n = text.GetLength();
  bool negative = false;
  if (i < n && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
  long long whole = 0;
  int digits = 0;
  constexpr long long kLimit = 1LL << 40;  // far beyond int, far within long long
  for (; i < n && text[i] >= L'0' && text[i] <= L'9'; ++i, ++digits) {
    whole = whole * 10 + (text[i] - L'0');
    if (whole > kLimit) return false;
  }
  int tenth = 0;
  if (i < n && (text[i] == L'.' || text[i] == L',')) {
    ++i;
    for (int k = 0; i < n && text[i] >= L'0' && text[i] <= L'9'; ++i, ++k, ++digits)
      if (k == 0) tenth = text[i] - L'0';
  }
  if (digits == 0 || i != n) return false;
  long long value = whole * 10 + tenth;
  if (negative) value = -value;
  if (value > INT_MAX || value < INT_MIN) return false;
  tenths = static_cast<int>(value);
  return true;
}

// Remainder and quotient both carry the sign of tenths, so -15 gives -0.5 + -1 = -1.5.
double QUtilsConvert::MyDecimal2Double(int tenths) { return (tenths % 10) / 10.0 + tenths / 10; }

int QUtilsConvert::Double2MyDecimal(double v) { return QUtilsMath::Round(v * 10.0); }

CString QUtilsConvert::Bool2String(int v) { return CString(v ? L"1" : L"0"); }

bool QUtilsConvert::String2Bool(const CString& s) { return s == L"1"; }

// The opposite default to String2Bool: an empty or unknown text is true here and false there.
bool QUtilsConvert::String_To_False_If_Zero(const CString& s) { return !(s == L"0"); }

CString QUtilsConvert::Quad2String(int a, int b, int c, int d) { return FormatString(L"%d, %d, %d, %d", a, b, c, d); }

int QUtilsConvert::String2Quad(CString s, int& a, int& b, int& c, int& d) {
  // Each call cuts its piece off the local copy s, so the order of these lines is the order of the
  // numbers. With too few commas the rest goes to the last one: "7, 8" gives 7, 0, 0, 8.
  a = String2Int(TakeUpToComma(s));
  b = String2Int(TakeUpToComma(s));
  c = String2Int(TakeUpToComma(s));
  d = String2Int(s);
  return 1;
}

int QUtilsConvert::String2Quad(CString s, long& a, long& b, long& c, long& d) {
  a = String2Long(TakeUpToComma(s));
  b = String2Long(TakeUpToComma(s));
  c = String2Long(TakeUpToComma(s));
  d = String2Long(s);
  return 1;
}

CString QUtilsConvert::OutletNumber2Name(int n) { return FormatString(L"_o%d", n); }

OutletDirection QUtilsConvert::Custom2OutletDirection(const CString& s) {
  return s == L"i" ? OUTLET_INPUT : OUTLET_OUTPUT;
}

int QUtilsConvert::IsValidFontSize(const CString& s) {
  if (QUtilsText::IsStringNumeric(s)) {
    const int v = String2Int(s);
    return v >= 4 && v <= 720 ? 1 : 0;
  }
  const int n = s.GetLength();
  // At least three characters leave something in front of the half, so ".5" alone is refused.
  if (n >= 3 && (s.Right(2) == L".5" || s.Right(2) == L",5") && QUtilsText::IsStringNumeric(s.Left(n - 2))) return 1;
  return 0;
}

// --- numbers the user sees and types ---

namespace {

// A number written with "." as the user reads it. Only a comma replaces the point: it is
// the one separator besides the point that the readings take back.
CString WithUsersMark(CString s) {
  if (SysInfo::GetDecimalSeparator() == L",") s.Replace(L'.', L',');
  return s;
}

}  // namespace

CString QUtilsConvert::Double2StringShown(double x, int n) { return WithUsersMark(Double2String(x, n)); }

CString QUtilsConvert::TenthsShown(int tenths) { return WithUsersMark(FormatPositionDecimal(tenths)); }

CString QUtilsConvert::NumberShown(const CString& stored) {
  double value = 0;
  // Changed only when it has a point, no comma and reads as one number, so a text such as "3.10.2"
  // or "M8.5" comes back as stored.
  if (stored.Find(L'.') < 0 || stored.Find(L',') >= 0 || !ShownText2Double(stored, value)) return stored;
  return WithUsersMark(stored);
}

// The form is checked by hand before parsing because wcstod also takes "inf", "nan" and
// hexadecimal numbers, which this form excludes. "1,5e3" gives 1500; "1.5 mm" and "1e" are
// refused.
bool QUtilsConvert::ShownText2Double(const CString& s, double& value) {
  CString t = s;
  t.Trim();
  const std::wstring& w = t.str();
  // [sign] digits [mark digits] [e [sign] digits], with a digit before or after the mark.
  size_t i = 0;
  if (i < w.size() && (w[i] == L'+' || w[i] == L'-')) ++i;
  size_t digits = 0;
  for (; i < w.size() && IsDigit(w[i]); ++i) ++digits;
  if (i < w.size() && (w[i] == L'.' || w[i] == L',')) {
    ++i;
    for (; i < w.size() && IsDigit(w[i]); ++i) ++digits;
  }
  if (digits == 0) return false;
  if (i < w.size() && (w[i] == L'e' || w[i] == L'E')) {
    ++i;
    if (i < w.size() && (w[i] == L'+' || w[i] == L'-')) ++i;
    size_t exponent = 0;
    for (; i < w.size() && IsDigit(w[i]); ++i) ++exponent;
    if (exponent == 0) return false;
  }
  if (i != w.size()) return false;
  std::wstring c = w;
  std::replace(c.begin(), c.end(), L',', L'.');
  size_t used = 0;
  const double v = ParseDouble(c, &used);
  // An exponent too large, as in "1e400", parses to infinity and is refused.
  if (used != c.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

bool QUtilsConvert::ShownText2Int(const CString& s, int& value) {
  CString t = s;
  t.Trim();
  const std::wstring& w = t.str();
  size_t i = 0;
  bool negative = false;
  if (i < w.size() && (w[i] == L'+' || w[i] == L'-')) negative = w[i++] == L'-';
  if (i == w.size()) return false;
  long long v = 0;
  for (; i < w.size(); ++i) {
    if (!IsDigit(w[i])) return false;
    v = v * 10 + (w[i] - L'0');
    // One beyond INT_MAX is let through for the negative case; the range check after the sign is
    // applied refuses 2147483648 and keeps -2147483648.
    if (v > static_cast<long long>(INT_MAX) + 1) return false;
  }
  if (negative) v = -v;
  if (v < INT_MIN || v > INT_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

// --- lengths, units, angles ---

int QUtilsConvert::Turns2Angle(int turns) {
  // One turn is 45 degrees, or 450 tenths. The remainder comes first and keeps the product small;
  // 9 turns give the same angle as 1 turn.
  int a = (turns % 8) * 450;
  QUtilsMath::NormalizeAngle(a);
  return a;
}

int QUtilsConvert::Angle2Turns(int tenths) {
  // Division cuts toward zero, so 899 tenths is still one turn, not two.
  int t = tenths / 450;
  QUtilsMath::NormalizeTurns(t);
  return t;
}

// The sign is reversed, 900 tenths giving minus half of pi; Radians2Angle reverses it back, so the
// pair must change together.
double QUtilsConvert::Angle2Radians(int tenths) { return tenths * kPi / -1800.0; }

double QUtilsConvert::Angle2Radians(const CString& degrees) { return String2Double(degrees) * kPi / -180.0; }

int QUtilsConvert::Radians2Angle(double rad) { return QUtilsMath::Round(rad * -1800.0 / kPi); }

CSize QUtilsConvert::Size_Tenths_mm_2_mm(const CSize& s) {
  // A half is cut off rather than rounded up: 25 gives 2 and 26 gives 3. The remainder of a
  // negative size is negative, so such a size is cut toward zero.
  auto conv = [](int v) { return v / 10 + (v % 10 > 5 ? 1 : 0); };
  return CSize(conv(s.cx), conv(s.cy));
}

CRect QUtilsConvert::Point2Rect(const CPoint& p, int r) { return CRect(p.x - r, p.y - r, p.x + r, p.y + r); }

void QUtilsConvert::Apply_Scale(QNumber& n, int scale) {
  // A positive scale multiplies and a negative one divides: a length of 50 becomes 500 at 10 and 5
  // at -10. Zero leaves it alone.
  if (scale > 0)
    n *= static_cast<double>(scale);
  else if (scale < 0)
    n = QNumber(n.ToDouble() / -static_cast<double>(scale));
}

bool QUtilsConvert::String_2_QNumber_WithUnit(const CString& text, int scale, QNumber& out) {
  if (text.IsEmpty()) return false;
  // Scale 0 means a plain whole number: the text is read without a unit and only an empty one
  // fails.
  if (scale != 0) return QNumber::From_String_With_Unit(text, scale, out);
  out = String2Int(text);
  return true;
}

bool QUtilsConvert::String_2_QNumber_WithUnit(const CString& text, int scale, double& out) {
  // Starts from the old value, because out is assigned even when the reading fails.
  QNumber n(out);
  const bool ok = String_2_QNumber_WithUnit(text, scale, n);
  out = n.ToDouble();
  return ok;
}

void QUtilsConvert::Assign_QNumber(QNumber& n, const CString& text, int scale) {
  // Parsed apart, so a text that cannot be read leaves n untouched.
  QNumber parsed(0);
  if (String_2_QNumber_WithUnit(text, scale, parsed)) n = parsed;
}

CString QUtilsConvert::ToString_With_Unit(const QNumber& n) {
  switch (QSettings::GetInstance()->GetUnits()) {
    case Units_Metric: return n.ToString_Metric();
    case Units_Imperial_Decimal: return n.ToString_Imperial_Decimal();
    case Units_Imperial_Fraction: return n.ToString_Imperial_Fraction();
  }
  LogError(__LINE__);
  return CString();
}

CString QUtilsConvert::FormatDimension(int scale, QNumber n) {
  Apply_Scale(n, scale);
  return ToString_With_Unit(n);
}

CString QUtilsConvert::FormatLengthInOneUnit(int scale, QNumber n) {
  Apply_Scale(n, scale);
  const double v = n.ToDouble();
  const wchar_t inch[] = {QNumber::INCH_MARK, 0};
  switch (QSettings::GetInstance()->GetUnits()) {
    case Units_Metric: return Double2StringOle(v / QNumber::UNITS_PER_MM) + L" mm";
    case Units_Imperial_Decimal:
      return WithUsersMark(Double2String_Non_Scientific(v / QNumber::UNITS_PER_INCH)) + L" " + inch;
    case Units_Imperial_Fraction: {
      // Whole inches and fraction are split from the absolute value, and the sign is put in front
      // of both: -2.5 inches is written as a minus, 2 and one half. A whole part of 0 is left out.
      const double inches = std::fabs(v) / QNumber::UNITS_PER_INCH;
      const int whole = static_cast<int>(inches);
      CString text = whole != 0 ? FormatString(L"%d", whole) : CString();
      text += QNumber(inches - whole).ToString_AsFraction();
      return (v < 0 ? L"-" : L"") + text + inch;
    }
  }
  LogError(__LINE__);
  return CString();
}

bool QUtilsConvert::String_2_Length_In_One_Unit(const CString& text, int scale, QNumber& out) {
  CString t = text;
  t.Trim();
  // A bare number: an optional sign, digits, one decimal mark ("." or ",").
  int i = 0, digits = 0, marks = 0;
  if (i < t.GetLength() && (t[i] == L'-' || t[i] == L'+')) ++i;
  for (; i < t.GetLength(); ++i) {
    if (t[i] >= L'0' && t[i] <= L'9') ++digits;
    else if (t[i] == L'.' || t[i] == L',') ++marks;
    else break;
  }
  // A bare number gets the unit of the settings, "12,5" becoming "12,5 mm" in metric units; a text
  // with anything else in it, such as "12 cm", is passed on as trimmed.
  if (digits > 0 && marks <= 1 && i == t.GetLength()) {
    if (t[0] == L'+') t = t.Mid(1);
    t += QSettings::GetInstance()->GetUnits() == Units_Metric ? CString(L" mm") : CString(L" inch");
  }
  return String_2_QNumber_WithUnit(t, scale, out);
}

CString QUtilsConvert::Convert_Dimension_To_Units(int scale, QNumber length, int unit) {
  if (scale == 0) return CString();
  // The order is the meaning of unit: 0 mm, 1 cm, 2 m, 3 km, 4 inch, 5 foot. The range check below
  // must grow with the table.
  static const double kDivisors[] = {QNumber::UNITS_PER_MM,   QNumber::UNITS_PER_CM,   QNumber::UNITS_PER_M,
                                     QNumber::UNITS_PER_KM,   QNumber::UNITS_PER_INCH, QNumber::UNITS_PER_FOOT};
  if (unit < 0 || unit > 5) {
    LogError(__LINE__);
    return Double2StringOle(0.0);
  }
  Apply_Scale(length, scale);
  return Double2StringOle(length.ToDouble() / kDivisors[unit]);
}

// Square document units: 100 to a square millimetre, 64516 to a square inch.
CString QUtilsConvert::FormatArea(int scale, const CString& area) {
  double v = String2Int(area);
  // An area grows with the square of the scale: at 10 it is multiplied by 100, at -2 divided by 4.
  // The first factor is cast so that the product is not computed in int.
  const double s2 = static_cast<double>(scale) * scale;
  if (scale > 0)
    v *= s2;
  else if (scale < 0)
    v /= s2;
  const wchar_t* unit;
  if (QSettings::GetInstance()->GetUnits() != Units_Metric) {
    // One square foot is 144 square inches, 144 * 64516 = 9290304. Areas under one square inch are
    // shown in square millimetres.
    if (v >= 9290304.0) {
      v /= 9290304.0;
      unit = L" foot2";
    } else if (v >= 64516.0) {
      v /= 64516.0;
      unit = L" inch2";
    } else {
      v /= 100.0;
      unit = L" mm2";
    }
  } else if (v > 100000000000000.0) {
    v /= 100000000000000.0;
    unit = L" km2";
  } else if (v > 100000000.0) {
    v /= 100000000.0;
    unit = L" m2";
  } else if (v > 10000.0) {
    v /= 10000.0;
    unit = L" cm2";
  } else {
    v /= 100.0;
    unit = L" mm2";
  }
  return Double2StringOle(v) + unit;
}

// --- colours ---

CString QUtilsConvert::Color2String(COLORREF c) {
  return FormatString(L"%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
}

COLORREF QUtilsConvert::String2Color(const CString& s) {
  // Any other length gives 0, black. "FF8000" gives red 255, green 128, blue 0.
  if (s.GetLength() != 6) return 0;
  const std::wstring& w = s.str();
  return RGB(HexPair(w[0], w[1]), HexPair(w[2], w[3]), HexPair(w[4], w[5]));
}

// --- XML attributes ---

CPoint QUtilsConvert::Attrib2Point(CMarkup* xml, const CString& prefix) {
  if (!xml) return CPoint();
  return CPoint(String2IntCoordinate(xml->GetAttrib(prefix + L"x")), String2IntCoordinate(xml->GetAttrib(prefix + L"y")));
}

void QUtilsConvert::Point2Attrib(CMarkup* xml, const CString& prefix, const CPoint& p) {
  if (!xml) return;
  xml->SetAttrib(prefix + L"x", static_cast<int>(p.x));
  xml->SetAttrib(prefix + L"y", static_cast<int>(p.y));
}

QPoint QUtilsConvert::Attrib2QPoint(CMarkup* xml, const CString& prefix) {
  if (!xml) return QPoint();
  // A coordinate farther than kMaxCoordinate is brought to the limit (see String2Coordinate).
  auto coordinate = [xml](const CString& name) {
    const QNumber v = QNumber::s_Number_Or_Fraction_From_String(xml->GetAttrib(name));
    const double d = v.ToDouble();
    // Tested apart because NaN would slip past both limit comparisons.
    if (std::isnan(d)) return QNumber(0);
    if (d > kMaxCoordinate) return QNumber(kMaxCoordinate);
    if (d < -kMaxCoordinate) return QNumber(-kMaxCoordinate);
    return v;
  };
  return QPoint(coordinate(prefix + L"x"), coordinate(prefix + L"y"));
}

void QUtilsConvert::QPoint2Attrib(CMarkup* xml, const CString& prefix, const QPoint& p) {
  if (!xml) return;
  if (prefix.IsEmpty()) {
    xml->SetAttrib(L"x", p.To_String_X());
    xml->SetAttrib(L"y", p.To_String_Y());
    return;
  }
  xml->SetAttrib(prefix + L"x", p.To_String_X());
  xml->SetAttrib(prefix + L"y", p.To_String_Y());
}

int QUtilsConvert::Attrib2Int(CMarkup* xml, const CString& name, int def) {
  if (!xml) return def;
  const CString v = xml->GetAttrib(name);
  return v.IsEmpty() ? def : String2Int(v);
}

void QUtilsConvert::Int2Attrib(CMarkup* xml, const CString& name, int value, int def) {
  // A value equal to def is left out, so the reader must pass the same def to Attrib2Int to get it
  // back.
  if (xml && value != def) xml->SetAttrib(name, value);
}

CSize QUtilsConvert::Attrib2Size(CMarkup* xml, const CString& prefix, int def) {
  return CSize(Attrib2Int(xml, prefix + L"x", def), Attrib2Int(xml, prefix + L"y", def));
}

void QUtilsConvert::Size2Attrib(CMarkup* xml, const CString& prefix, CSize size, int def) {
  Int2Attrib(xml, prefix + L"x", size.cx, def);
  Int2Attrib(xml, prefix + L"y", size.cy, def);
}

CRect QUtilsConvert::Attrib2Rect(CMarkup* xml, const CString& name, int def) {
  CRect r(def, def, def, def);
  if (!xml) return r;
  const CString v = xml->GetAttrib(name);
  if (!v.IsEmpty()) {
    int l = def, t = def, rt = def, b = def;
    // The default holds only for an absent or empty attribute; numbers lacking in a shorter text
    // come out as 0, not def.
    String2Quad(v, l, t, rt, b);
    r.SetRect(l, t, rt, b);
  }
  return r;
}

void QUtilsConvert::Rect2Attrib(CMarkup* xml, const CString& name, const CRect& r) {
  if (xml) xml->SetAttrib(name, Quad2String(r.left, r.top, r.right, r.bottom));
}

bool QUtilsConvert::Attrib2Bool(CMarkup* xml, const CString& name) { return xml && xml->GetAttrib(name) == L"1"; }

void QUtilsConvert::Bool2Attrib(CMarkup* xml, const CString& name, bool value) {
  if (xml) xml->SetAttrib(name, Bool2String(value ? 1 : 0));
}

// --- files and texts ---

CString QUtilsConvert::File2String(const CString& path) {
  std::vector<CString> lines;
  // An unreadable file gives an empty text. Lines are joined with CR LF, with none after the last.
  if (!TextFile::ReadLines(path, lines)) return CString();
  CString text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += L"\r\n";
    text += lines[i];
  }
  return text;
}

bool QUtilsConvert::String2File(const CString& path, const CString& text) {
  return TextFile::Write(path, text, false, true);
}


CString QUtilsConvert::EncodeHtml(CString s) {
  // The ampersand must go first, or the "&" of the entities made below would be encoded again and
  // "<" would end as "&amp;lt;".
  s.Replace(L"&", L"&amp;");
  s.Replace(L"<", L"&lt;");
  s.Replace(L">", L"&gt;");
  s.Replace(L"'", L"&apos;");
  s.Replace(L"\"", L"&quot;");
  return s;
}

// One pass from left to right, so an encoded ampersand never combines with
// the text after it ("&amp;lt;" gives "&lt;", as it was before encoding).
CString QUtilsConvert::DecodeHtml(CString s) {
  static const struct { const wchar_t* entity; wchar_t ch; } kEntities[] = {
      {L"&amp;", L'&'}, {L"&lt;", L'<'}, {L"&gt;", L'>'}, {L"&apos;", L'\''}, {L"&quot;", L'"'}};
  const std::wstring& w = s.str();
  std::wstring out;
  out.reserve(w.size());
  for (size_t i = 0; i < w.size();) {
    bool matched = false;
    if (w[i] == L'&') {
      for (const auto& e : kEntities) {
        const size_t n = std::wcslen(e.entity);
        if (w.compare(i, n, e.entity) == 0) {
          out += e.ch;
          i += n;
          matched = true;
          break;
        }
      }
    }
    // An "&" that starts none of the five entities is copied as it stands, so "&nbsp;" survives.
    if (!matched) out += w[i++];
  }
  return CString(out);
}

void QUtilsConvert::CopyStyle(ObjProps& target, const ObjProps& source, bool withFill) {
  target.m_lin = source.m_lin;
  target.m_lineScale = source.m_lineScale;
  target.m_insulationColor = source.m_insulationColor;
  target.m_insulation = source.m_insulation;
  target.m_arrowType = source.m_arrowType;
  target.m_lineColor = source.m_lineColor;
  target.m_lineWidth = source.m_lineWidth;
  target.m_contourColor = source.m_contourColor;
  target.m_contour = source.m_contour;
  target.SetLineEnding(source.GetLineEnding());
  // Without fill the target keeps its own hatch, fill and brush; the line part above is copied in
  // either case.
  if (!withFill) return;
  target.m_hatchType = source.m_hatchType;
  target.m_hatchSpacing = source.m_hatchSpacing;
  target.m_hatchPenSize = source.m_hatchPenSize;
  target.m_hatchOffsetX = source.m_hatchOffsetX;
  target.m_hatchOffsetY = source.m_hatchOffsetY;
  target.m_fillStyle = source.m_fillStyle;
  target.m_fillColor = source.m_fillColor;
  target.m_fillHatch = source.m_fillHatch;
  target.SetBrush(source.GetBrush());
}

/*
 * Converts lengths held as a double to file text and to metric or imperial text, and parses typed
 * lengths back. Typed text has blanks put around its units, is split at them, and Classify sorts
 * the pieces for From_String_With_Unit, which adds up value times unit factor. The text forms
 * handle the sign apart from the magnitude where they pick units or split off feet.
 */
#include "foundation/QNumber.h"

#include <cmath>
#include <vector>

#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsMath.h"
#include "foundation/QUtilsText.h"
#include "foundation/StringBuilder.h"
#include "SysInfo.h"

namespace {

// An absolute tolerance: from 512 upward neighbouring doubles lie further apart than this, so
// there only identical values compare equal.
constexpr double kEqualTolerance = 1e-13;
const wchar_t kInchMark[] = {QNumber::INCH_MARK, 0};
const wchar_t kFootMark[] = {QNumber::FOOT_MARK, 0};

// A comma is not among them, so text must have its commas turned into points before it is divided
// into runs.
bool IsNumberChar(wchar_t ch) { return (ch >= L'0' && ch <= L'9') || ch == L'.' || ch == L'/'; }

// Pieces between separators, empty pieces included (an empty text gives one).
std::vector<CString> SplitAt(const CString& text, wchar_t sep) {
  std::vector<CString> parts;
  QUtilsText::TokenizeString(text, parts, sep);
  return parts;
}

enum class Piece { None, Unit, Number, Fraction, Invalid };

// Document units per unit of a unit piece; 0 when the piece is no unit.
double UnitFactor(const CString& p) {
  if (p == kInchMark || p == L"inch") return QNumber::UNITS_PER_INCH;
  if (p == kFootMark) return QNumber::UNITS_PER_FOOT;
  if (p == L"km") return QNumber::UNITS_PER_KM;
  if (p == L"m") return QNumber::UNITS_PER_M;
  if (p == L"cm") return QNumber::UNITS_PER_CM;
  if (p == L"mm") return QNumber::UNITS_PER_MM;
  return 0.0;
}

// Units are tried first, as their letters and marks would otherwise end in Invalid. "3/4" is a
// Fraction, while "3/", "/4" and "1/2/3" are Invalid.
Piece Classify(const CString& p) {
  if (UnitFactor(p) != 0.0) return Piece::Unit;
  const std::wstring& w = p.str();
  int dots = 0, slashes = 0;
  for (wchar_t ch : w) {
    if (ch == L'.') ++dots;
    else if (ch == L'/') ++slashes;
    else if (ch < L'0' || ch > L'9') return Piece::Invalid;
  }
  if (slashes == 0) return dots <= 1 ? Piece::Number : Piece::Invalid;
  if (slashes == 1 && w.size() >= 3 && w.front() != L'/' && w.back() != L'/') return Piece::Fraction;
  return Piece::Invalid;
}

// Numerator and denominator of a fraction; false when it does not split into
// exactly two parts or its denominator is 0.
bool ReadFraction(const CString& text, double& value) {
  const std::vector<CString> parts = SplitAt(text, L'/');
  if (parts.size() != 2) return false;
  // Text that is no fraction can get here through s_Number_Or_Fraction_From_String, so the parts
  // and the denominator are checked again.
  const double den = QNumber::s_Number_From_String(parts[1]);
  if (den == 0.0) return false;
  value = QNumber::s_Number_From_String(parts[0]) / den;
  return true;
}

}  // namespace

bool QNumber::operator==(const QNumber& o) const { return std::fabs(m_v - o.m_v) < kEqualTolerance; }

int QNumber::ToInt_Rounded() const { return QUtilsMath::Round(m_v); }

// Whatever the user's decimal separator, the file form has a point.
CString QNumber::ToString() const {
  std::wstring s;
  AppendTo(s);
  return CString(std::move(s));
}

void QNumber::AppendTo(std::wstring& out) const {
  // Whole numbers (nearly every coordinate) are written as they are, as the general
  // form below would write them, without its rounding and separator work.
  if (m_v == std::trunc(m_v) && std::fabs(m_v) < 1e15) {
    // Below 1e15 there are at most 15 digits and a sign, so 24 places suffice, and the conversion
    // to long long is exact.
    wchar_t buf[24];
    wchar_t* end = buf + 24;
    wchar_t* p = end;
    long long n = static_cast<long long>(m_v);
    const bool negative = n < 0;
    unsigned long long u = negative ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    // Digits come out lowest first and are therefore written backwards from the end. The body runs
    // at least once, so 0 gives "0".
    do {
      *--p = static_cast<wchar_t>(L'0' + u % 10);
      u /= 10;
    } while (u != 0);
    if (negative) *--p = L'-';
    out.append(p, end);
    return;
  }
  CString s = QUtilsConvert::Double2StringOle(m_v);
  const CString sep = SysInfo::GetDecimalSeparator();
  // A point needs no change and a comma is handled by the next line; only some other separator is
  // replaced here.
  if (!sep.IsEmpty() && sep != L"." && sep != L",") s.Replace(sep.GetString(), L".");
  s.Replace(L',', L'.');
  out += s.str();
}

// The limits apply to the magnitude and are exclusive: over 1 km in km, over 10 m in m, over 10 cm
// in cm, the rest in mm. So 25000 units (2.5 m) are given as 250 cm, and exactly 1 km as 1000 m.
CString QNumber::ToString_Metric() const {
  double v = std::fabs(m_v);
  const wchar_t* unit;
  if (v > UNITS_PER_KM) {
    v /= UNITS_PER_KM;
    unit = L" km";
  } else if (v > 100000.0) {
    v /= UNITS_PER_M;
    unit = L" m";
  } else if (v > 1000.0) {
    v /= UNITS_PER_CM;
    unit = L" cm";
  } else {
    v /= UNITS_PER_MM;
    unit = L" mm";
  }
  CString s = QUtilsConvert::Double2StringOle(v) + unit;
  return m_v < 0 ? L"-" + s : s;
}

// For 3810 units, inches is 15, feet is 1 and rest is 3. The cast cuts toward zero, which is why
// the caller takes the sign off first.
CString QNumber::s_ToString_Imperial_Decimal(double v) {
  const double inches = v / UNITS_PER_INCH;
  const int feet = static_cast<int>(inches / 12.0);
  const double rest = inches - 12.0 * feet;
  StringBuilder sb;
  if (feet != 0) sb += FormatString(L"%d", feet) + kFootMark;
  sb += QUtilsConvert::Double2String_Non_Scientific(rest) + L" " + kInchMark;
  return sb;
}

CString QNumber::ToString_Imperial_Decimal() const {
  return m_v < 0 ? L"-" + s_ToString_Imperial_Decimal(-m_v) : s_ToString_Imperial_Decimal(m_v);
}

CString QNumber::s_ToString_Imperial_Fraction(double v) {
  StringBuilder sb;
  if (v > UNITS_PER_FOOT) {
    const int feet = static_cast<int>(v / UNITS_PER_FOOT);
    sb += FormatString(L"%d", feet) + kFootMark;
    v -= feet * UNITS_PER_FOOT;
  }
  const int whole = static_cast<int>(v / UNITS_PER_INCH);
  if (whole != 0) sb += FormatString(L"%d", whole);
  sb += QNumber(v / UNITS_PER_INCH - whole).ToString_AsFraction();
  sb += kInchMark;
  return sb;
}

CString QNumber::ToString_Imperial_Fraction() const {
  return m_v < 0 ? L"-" + s_ToString_Imperial_Fraction(-m_v) : s_ToString_Imperial_Fraction(m_v);
}

// Denominators rise, so a value between 0 and 1 meets its reduced form first: 0.75 gives 1.5 for
// 2, 2.25 for 3 and 3 for 4, hence "3/4".
CString QNumber::ToString_AsFraction() const {
  if (m_v == 0.0) return CString(L"0");
  static const int kDenominators[] = {2, 3, 4, 5, 6, 8, 10, 12, 16, 20, 32, 64};
  for (int d : kDenominators) {
    const double scaled = d * m_v;
    // Converting a larger value to int would be undefined. Later denominators only make it larger,
    // so the search ends and the decimal form is used.
    if (std::fabs(scaled) >= 2147483647.0) break;  // no numerator an int can hold
    if (scaled - std::floor(scaled) < 1e-13) return FormatString(L"%d/%d", static_cast<int>(scaled), d);
  }
  return QUtilsConvert::Double2StringOle(m_v);
}

// Numbers and fractions collect in pending until a unit turns them into document units: "1 1/2
// inch" gives 1.5 * 254 = 381, and 3' 6" gives 9144 + 1524 = 10668. A leading minus applies to the
// whole sum; one further on makes its piece Invalid. The result is assigned only at the end, so
// out survives a failure.
bool QNumber::From_String_With_Unit(const CString& text, int scale, QNumber& out) {
  CString t(text);
  t.Trim();
  bool negative = false;
  if (!t.IsEmpty() && t.GetAt(0) == L'-') {
    negative = true;
    t = t.Mid(1);
  }
  // Must come before the spacing step, which would take the comma in "2,5" for a unit character
  // and tear the number apart.
  t.Replace(L',', L'.');
  const std::vector<CString> pieces = SplitAt(s_Add_Spaces_Around_Units(t), L' ');
  if (pieces.empty()) return false;

  double total = 0.0;
  double pending = 0.0;
  Piece previous = Piece::None;
  for (CString p : pieces) {
    p.Trim();
    if (p.IsEmpty()) continue;
    const Piece kind = Classify(p);
    switch (kind) {
      case Piece::Invalid:
        return false;
      case Piece::Number:
        if (previous == Piece::Fraction) return false;
        pending += s_Number_From_String(p);
        break;
      case Piece::Fraction: {
        if (previous == Piece::Fraction) return false;
        double f = 0.0;
        if (!ReadFraction(p, f)) return false;  // a zero denominator
        pending += f;
        break;
      }
      case Piece::Unit: {
        // A unit needs a value of its own before it, so "mm" alone or "5 cm mm" is refused.
        if (previous == Piece::None || previous == Piece::Unit) return false;
        // With a scale of 2 an inch counts 127 units, with -2 it counts 508; 0 leaves the factor
        // as it is.
        double factor = UnitFactor(p);
        if (scale > 0)
          factor /= scale;
        else if (scale < 0)
          factor *= -static_cast<double>(scale);
        total += pending * factor;
        pending = 0.0;
        break;
      }
      case Piece::None:
        break;
    }
    previous = kind;
  }
  // A value still waiting for its unit is an error, so a plain "12" is refused.
  if (previous == Piece::Number || previous == Piece::Fraction) return false;
  out = QNumber(negative ? -total : total);
  return true;
}

double QNumber::s_Number_Or_Fraction_From_String(const CString& text) {
  if (text.Find(L'/') < 0) return s_Number_From_String(text);
  double f = 0.0;
  // A failed fraction gives the same 0 as a true zero; callers that must tell them apart cannot do
  // so from the result.
  return ReadFraction(text, f) ? f : 0.0;
}

double QNumber::s_Number_From_String(const CString& text) {
  CString t(text);
  t.Replace(L',', L'.');
  return QUtilsConvert::String2Double(t);
}

// Lets units be typed without blanks: "2m50cm" becomes "2 m 50 cm". Blanks already there are kept
// and none is added beside them. Whatever is neither a blank nor a number character counts as Unit
// here; Classify later refuses what is not one.
CString QNumber::s_Add_Spaces_Around_Units(const CString& text) {
  enum class Kind { None, Blank, Number, Unit };
  std::wstring out;
  Kind prev = Kind::None;
  for (wchar_t ch : text.str()) {
    const Kind k = ch == L' ' ? Kind::Blank : IsNumberChar(ch) ? Kind::Number : Kind::Unit;
    if ((k == Kind::Number && prev == Kind::Unit) || (k == Kind::Unit && prev == Kind::Number)) out += L' ';
    out += ch;
    prev = k;
  }
  return CString(out);
}

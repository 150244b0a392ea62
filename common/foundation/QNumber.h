#pragma once
// A length in document units (tenths of a millimetre): arithmetic, comparison
// with a tolerance, rounding to drawing points, the file text, the user's text
// in metric or imperial form, and the parsing of typed lengths.
#include "CString.h"

class QNumber {
 public:
  // Document units per unit of length.
  static constexpr double UNITS_PER_MM = 10.0;
  static constexpr double UNITS_PER_CM = 100.0;
  static constexpr double UNITS_PER_M = 10000.0;
  static constexpr double UNITS_PER_KM = 10000000.0;
  static constexpr double UNITS_PER_INCH = 254.0;
  static constexpr double UNITS_PER_FOOT = 3048.0;
  static constexpr wchar_t INCH_MARK = L'"';
  static constexpr wchar_t FOOT_MARK = L'\'';

  QNumber() = default;
  QNumber(int v) : m_v(v) {}
  QNumber(double v) : m_v(v) {}
  QNumber& operator=(int v) { m_v = v; return *this; }
  QNumber& operator=(double v) { m_v = v; return *this; }

  QNumber& operator+=(const QNumber& o) { m_v += o.m_v; return *this; }
  QNumber& operator-=(const QNumber& o) { m_v -= o.m_v; return *this; }
  QNumber& operator*=(double k) { m_v *= k; return *this; }
  void Scale(double k) { m_v *= k; }
  void Add_Int(int v) { m_v += v; }

  QNumber operator+(const QNumber& o) const { return QNumber(m_v + o.m_v); }
  QNumber operator+(int v) const { return QNumber(m_v + v); }
  QNumber operator+(double v) const { return QNumber(m_v + v); }
  QNumber operator-(const QNumber& o) const { return QNumber(m_v - o.m_v); }
  QNumber operator-(int v) const { return QNumber(m_v - v); }
  QNumber operator-(double v) const { return QNumber(m_v - v); }
  QNumber operator/(int v) const { return QNumber(m_v / v); }

  // Equal when the difference is below 1e-13.
  bool operator==(const QNumber& o) const;
  bool operator!=(const QNumber& o) const { return !(*this == o); }
  // Exact comparisons with plain numbers.
  bool operator==(int v) const { return m_v == v; }
  bool operator==(double v) const { return m_v == v; }
  bool operator!=(int v) const { return m_v != v; }
  bool operator!=(double v) const { return m_v != v; }
  bool operator<(const QNumber& o) const { return m_v < o.m_v; }
  bool operator>(const QNumber& o) const { return m_v > o.m_v; }
  bool operator<(double v) const { return m_v < v; }
  bool operator>(double v) const { return m_v > v; }

  double ToDouble() const { return m_v; }
  // Rounded half away from zero. Explicit, so that arithmetic with a length
  // never rounds it silently.
  explicit operator int() const { return ToInt_Rounded(); }
  int ToInt_Rounded() const;
  bool Is_Not_Null() const { return m_v != 0.0; }

  // File form: always with a decimal point.
  CString ToString() const;
  // Appends the same text as ToString to out.
  void AppendTo(std::wstring& out) const;
  // User forms (the user's unit setting chooses one).
  CString ToString_Metric() const;
  CString ToString_Imperial_Decimal() const;
  CString ToString_Imperial_Fraction() const;
  // Imperial forms of a non-negative value, without sign.
  static CString s_ToString_Imperial_Decimal(double v);
  static CString s_ToString_Imperial_Fraction(double v);
  // The value as a simple fraction ("1/2"), or as a number when none fits.
  CString ToString_AsFraction() const;

  // Parses a typed length such as "3' 6\"", "2 m 50 cm" or "1 1/2 inch". A
  // positive scale divides the unit factor by it, a negative one multiplies it.
  // On failure returns false and leaves out unchanged.
  static bool From_String_With_Unit(const CString& text, int scale, QNumber& out);
  // A fraction when the text holds "/", else a number. A fraction that is not
  // two numbers, or whose denominator is 0, gives 0.
  static double s_Number_Or_Fraction_From_String(const CString& text);
  // "," is taken as ".".
  static double s_Number_From_String(const CString& text);
  // A blank between every run of number characters (digits, ".", "/") and every
  // run of other characters.
  static CString s_Add_Spaces_Around_Units(const CString& text);

 private:
  double m_v = 0.0;
};

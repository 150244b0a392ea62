#pragma once
// Conversions between the texts of files, dialogs and the property pane and the
// values of the model. Static functions only, without state.
//
// Every text read here is parsed in the C locale ("," is accepted as a decimal
// point where noted); every text written to a file uses "."; texts shown to the
// user use the user's decimal separator.
#include "CString.h"
#include "Geometry.h"
#include "QNumber.h"

// Direction of a symbol's pin.
enum OutletDirection {
  OUTLET_INPUT = 0,
  OUTLET_OUTPUT = 1,
};

class QUtilsConvert {
 public:
  // --- numbers and texts ---
  // Leading white space skipped, an optional sign, then digits as far as they
  // go; 0 when there are none. Saturates at the limits of int.
  static int String2Int(const CString& s);
  static int String2Int_With_Default(const CString& s, int def);
  // As String2Int, within the range of a 32-bit long.
  static long String2Long(const CString& s);
  // "," read as "."; leading white space skipped; 0 when nothing can be read.
  static double String2Double(const CString& s);
  // As String2Double; *error = 1 when characters remain after the number.
  static double String2DoubleWithError(const CString& s, int* error);
  // n decimal places, always with ".".
  static CString Double2String(double x, int n);
  // The number as the user reads it (see the rule in the source).
  static CString Double2StringOle(double x);
  // Twelve decimals without exponent, then the trailing zeros removed.
  static CString Double2String_Non_Scientific(double x);
  static void Remove_Trailing_Zeros(CString& s);
  static void FormatDecimalRemoveTrailingZeros(CString& s);
  // A decimal held in tenths: 125 -> "12.5", -5 -> "-0.5".
  static CString FormatPositionDecimal(int tenths);
  static double MyDecimal2Double(int tenths);
  static int Double2MyDecimal(double v);
  static CString Bool2String(int v);
  static bool String2Bool(const CString& s);
  static bool String_To_False_If_Zero(const CString& s);
  static bool BOOL2bool(int v) { return v != 0; }
  static int bool2BOOL(bool v) { return v ? 1 : 0; }
  static CString Quad2String(int a, int b, int c, int d);
  static int String2Quad(CString s, int& a, int& b, int& c, int& d);
  static int String2Quad(CString s, long& a, long& b, long& c, long& d);
  static CString OutletNumber2Name(int n);
  static OutletDirection Custom2OutletDirection(const CString& s);
  static int IsValidFontSize(const CString& s);

  // --- lengths, units, angles ---
  static int Turns2Angle(int turns);
  static int Angle2Turns(int tenths);
  static double Angle2Radians(int tenths);
  static double Angle2Radians(const CString& degrees);
  static int Radians2Angle(double rad);
  static CSize Size_Tenths_mm_2_mm(const CSize& s);
  static CRect Point2Rect(const CPoint& p, int r);
  static void Apply_Scale(QNumber& n, int scale);
  static CString FormatArea(int scale, const CString& area);

  // --- colours ---
  // Six upper-case hexadecimal digits, red first.
  static CString Color2String(COLORREF c);
  // Six hexadecimal digits, red first; any other length gives 0.
  static COLORREF String2Color(const CString& s);

  // --- texts ---
  static CString EncodeHtml(CString s);
  static CString DecodeHtml(CString s);
};

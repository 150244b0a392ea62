#pragma once
// Conversions between the texts of files, dialogs and the property pane and the
// values of the model. Static functions only, without state.
//
// Every text read here is parsed in the C locale ("," is accepted as a decimal
// point where noted); every text written to a file uses "."; texts shown to the
// user use the user's decimal separator.
#include <string_view>

#include "CString.h"
#include "Geometry.h"
#include "foundation/QNumber.h"

class CMarkup;
class ObjProps;
class QPoint;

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
  // String2Double of the text given as UTF-8, without making a string of it for a number
  // of ASCII characters (the values of a line of millions of points).
  static double Utf8ToDouble(std::string_view utf8);
  // As String2Double; *error = 1 when characters remain after the number.
  static double String2DoubleWithError(const CString& s, int* error);
  // Coordinates read from a file lie within ±kMaxCoordinate document units (1 km): a
  // farther value (or one that is no number) is brought to the limit (0), so that sums
  // and sizes of coordinates stay within int.
  static constexpr double kMaxCoordinate = 10000000.0;
  static double String2Coordinate(const CString& s);
  static int String2IntCoordinate(const CString& s);
  // Sheets across or down of a page read from a file lie within 0..kMaxSheets: more
  // overflowed the page's size and drew and printed sheet borders without end.
  static constexpr int kMaxSheets = 1000;
  static int SheetCount(int count);
  static CSize SheetCount(const CSize& count) { return CSize(SheetCount(count.cx), SheetCount(count.cy)); }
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
  // A decimal as typed ("12.37", "-0.05", "7", "2,3") as whole tenths, exactly: the digits
  // are shifted, never multiplied in binary floating point, and what lies below a tenth
  // is cut off towards zero ("12.37" -> 123, "2.3" -> 23, "-0.05" -> 0). Blanks around
  // the number are allowed. False, tenths unchanged, for a text that is no such number
  // or lies beyond int.
  static bool DecimalText2Tenths(const CString& s, int& tenths);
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

  // --- numbers the user sees and types (fields, grid cells, the property pane) ---
  // Every number shown to be typed over is written here and every typed number read
  // here, so that what is shown reads back as the same number, whatever the locale.
  // n decimal places as a field shows them to be typed over: with the user's decimal
  // separator when it is "," (which the readings below take back as "."), else with ".".
  static CString Double2StringShown(double x, int n);
  // A decimal held in tenths as a field shows it: FormatPositionDecimal with the decimal
  // separator of Double2StringShown (125 -> "12,5" for a German user).
  static CString TenthsShown(int tenths);
  // A number kept with a decimal point ("12.25", as a file holds it) as the user reads it,
  // with the mark of Double2StringShown; any other text as it is.
  static CString NumberShown(const CString& stored);
  // A number as the user types it: blanks around it, an optional sign, digits with at
  // most one decimal mark ("." or ","), an optional exponent ("1e3"). False, value
  // unchanged, for anything else: an empty text, letters or units ("25mm"), two marks
  // ("1.234,5"), a number beyond double.
  static bool ShownText2Double(const CString& s, double& value);
  // A whole number as the user types it: blanks around it, an optional sign and digits
  // only. False, value unchanged, for anything else or a number beyond int.
  static bool ShownText2Int(const CString& s, int& value);

  // --- lengths, units, angles ---
  static int Turns2Angle(int turns);
  static int Angle2Turns(int tenths);
  static double Angle2Radians(int tenths);
  static double Angle2Radians(const CString& degrees);
  static int Radians2Angle(double rad);
  static CSize Size_Tenths_mm_2_mm(const CSize& s);
  static CRect Point2Rect(const CPoint& p, int r);
  // An empty text gives false. With scale 0 the text is read as an integer
  // (units ignored) and the result is true; otherwise it is parsed with units
  // and fractions (QNumber::From_String_With_Unit). out is unchanged on failure.
  static bool String_2_QNumber_WithUnit(const CString& text, int scale, QNumber& out);
  static bool String_2_QNumber_WithUnit(const CString& text, int scale, double& out);
  // n takes the parsed value only when the text parses.
  static void Assign_QNumber(QNumber& n, const CString& text, int scale);
  // A positive scale multiplies, a negative one divides by its absolute value.
  static void Apply_Scale(QNumber& n, int scale);
  // The length in the user's unit system (metric, imperial decimal or fraction).
  static CString ToString_With_Unit(const QNumber& n);
  static CString FormatDimension(int scale, QNumber n);
  // The scaled length in one unit whatever its size, as the property pane shows the
  // lengths of an object side by side: millimetres in metric, else inches (decimal, or
  // whole with a fraction).
  static CString FormatLengthInOneUnit(int scale, QNumber n);
  // A length typed where FormatLengthInOneUnit shows one: with units as
  // String_2_QNumber_WithUnit reads it, a bare number ("30", "-2,5") in the unit shown.
  static bool String_2_Length_In_One_Unit(const CString& text, int scale, QNumber& out);
  // The scaled length as a number of the dimension unit (0 mm, 1 cm, 2 m, 3 km,
  // 4 inch, 5 foot); scale 0 gives an empty text.
  static CString Convert_Dimension_To_Units(int scale, QNumber length, int unit);
  // An area in square document units as text with its unit.
  static CString FormatArea(int scale, const CString& area);

  // --- colours ---
  // Six upper-case hexadecimal digits, red first.
  static CString Color2String(COLORREF c);
  // Six hexadecimal digits, red first; any other length gives 0.
  static COLORREF String2Color(const CString& s);

  // --- XML attributes of the current element ---
  // prefix + "x" and prefix + "y" as integers (missing: 0).
  static CPoint Attrib2Point(CMarkup* xml, const CString& prefix);
  static void Point2Attrib(CMarkup* xml, const CString& prefix, const CPoint& p);
  // prefix + "x" and prefix + "y" as lengths (numbers or fractions).
  static QPoint Attrib2QPoint(CMarkup* xml, const CString& prefix);
  static void QPoint2Attrib(CMarkup* xml, const CString& prefix, const QPoint& p);
  // def when the attribute is missing or empty.
  static int Attrib2Int(CMarkup* xml, const CString& name, int def);
  // Written only when the value differs from def.
  static void Int2Attrib(CMarkup* xml, const CString& name, int value, int def);
  static CSize Attrib2Size(CMarkup* xml, const CString& prefix, int def);
  static void Size2Attrib(CMarkup* xml, const CString& prefix, CSize size, int def);
  // "left, top, right, bottom"; all edges def when the attribute is missing or empty.
  static CRect Attrib2Rect(CMarkup* xml, const CString& name, int def);
  static void Rect2Attrib(CMarkup* xml, const CString& name, const CRect& r);
  static bool Attrib2Bool(CMarkup* xml, const CString& name);
  static void Bool2Attrib(CMarkup* xml, const CString& name, bool value);

  // --- files and texts ---
  // The whole text file (encoding by its byte-order mark: UTF-16 either way,
  // UTF-8, else Windows-1252), lines joined with "\r\n"; empty when it cannot
  // be read.
  static CString File2String(const CString& path);
  // Replaces the file with the text in UTF-8 with a byte-order mark, whole or
  // not at all; false when it cannot be written.
  static bool String2File(const CString& path, const CString& text);
  static CString EncodeHtml(CString s);
  static CString DecodeHtml(CString s);

  // --- styles ---
  // Copies the line group (line type and its scale, line colour and width, arrow
  // type, contour, insulation, line end cap) from source to target; withFill also
  // the fill group (fill on, brush style, colour and hatch, the five hatch values).
  static void CopyStyle(ObjProps& target, const ObjProps& source, bool withFill);
};

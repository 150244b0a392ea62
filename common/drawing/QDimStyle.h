#pragma once
// QDimStyle: a named set of appearance choices for dimensions: the pens of the
// extension lines and of the dimension line, the arrow kind, fixed-length extension
// lines, where the label sits and whether it turns with the line, its font, the unit of
// the values and their number format. A plain value; it reads and writes its element
// "DimStyle", which stands both in the style files (QDimStyleManager) and in documents.
//
// Element "DimStyle": attributes "name", "arrow", "flel", "off_ori", "lbl_pos",
// "align_text", "f", "unit", "num-digits", "suppress-zeros" (all always written), then
// the children "DimLine" and "ExtLine", each with "op-lw" (width) and "op-lc" (the colour
// 0x00BBGGRR as a decimal integer).
#include "CString.h"
#include "WinTypes.h"
#include "drawing/EFont.h"

class CMarkup;

class QDimStyle {
 public:
  // The solid pen of one kind of line.
  struct ColorThickness {
    COLORREF m_color = 0;
    int m_width = 1;
    bool operator==(const ColorThickness&) const = default;
  };

  enum Unit : int {
    unit_mm = 0,
    unit_cm = 1,
    unit_m = 2,
    unit_km = 3,
    unit_inch = 4,
    unit_foot = 5,
  };

  // Arrow kinds.
  enum : int {
    arrow_heads = 0,
    arrow_floor_plan = 1,   // ticks; the extension lines run on beyond the dimension line
    arrow_alternative = 2,
  };

  // Label positions against the dimension line.
  enum : int {
    label_above = 0,
    label_over = 1,
    label_below = 2,
  };

  static const wchar_t* const TAG_STYLE;  // "DimStyle"
  static const wchar_t* const kLogSource;

  QDimStyle() = default;
  explicit QDimStyle(const CString& name) : m_name(name) {}
  QDimStyle(const QDimStyle&) = default;
  QDimStyle& operator=(const QDimStyle&) = default;

  // "mm", "cm", "m", "km", "inch", "foot"; any other code "mm".
  CString GetUnitAsText() const;

  // Adds the element after the writer's current position and leaves it current;
  // a style without a name is logged and writes nothing.
  void SaveToXml(CMarkup* writer) const;
  // Reads every field from the reader's current element. A missing attribute reads as
  // an empty text does (so "off_ori" gives 0 and the flags false), except "num-digits",
  // which gives 2; a missing line child is logged and leaves that line unchanged.
  void FromXml(CMarkup* reader);

  bool operator==(const QDimStyle& other) const;
  bool operator!=(const QDimStyle& other) const { return !(*this == other); }

  ColorThickness m_extLine;
  ColorThickness m_dimLine;
  CString m_name;
  int m_arrow = arrow_heads;
  bool m_fixedLengthExtLines = false;
  int m_labelPosition = label_above;
  int m_offsetFromOrigin = 10;
  int m_unit = unit_mm;
  EFont m_font;
  bool m_alignText = true;
  bool m_suppressZeros = true;
  int m_numDigits = 2;

 private:
  static void LoadLine(CMarkup* reader, const CString& child, ColorThickness& line);
};

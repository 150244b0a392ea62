#pragma once
// How a drawing object's outline and inside are drawn: line colour, width, line
// type and its scale, line end cap, arrow type, fill with its colour, hatching,
// and the two outline effects contour and insulation. Read from and written to
// the attributes ("op-…", "end") and the children ("op-lt", "hatch") of the
// object's XML element; default values are not written.
#include "GdiObjects.h"
#include "drawing/QLin.h"
#include "foundation/QNumber.h"
#include "WinTypes.h"

class CMarkup;

class ObjProps {
 public:
  ObjProps() = default;
  ObjProps(const ObjProps&) = default;
  ObjProps& operator=(const ObjProps&) = default;
  ~ObjProps() = default;

  // Fill on (flags bit 1).
  bool GetBrush() const { return (m_flags & kFlagFill) != 0; }
  void SetBrush(bool on);
  // Line end cap 0..3 (flags bits 2 and 3): 0 plain, 1 square, 2 flat, 3 round.
  int GetLineEnding() const { return (m_flags >> 2) & 3; }
  void SetLineEnding(int ending);
  // An outline is drawn: the line width is not exactly 0.
  bool GetPen() const { return m_lineWidth.Is_Not_Null(); }
  bool IsHatch() const { return m_hatchType != -1; }
  // The fill as the platform's logical brush (style, fill colour, hatch).
  LOGBRUSH GetLogBrush() const;

  // Reads the properties from the reader's current element; what is absent keeps
  // its default.
  static ObjProps FromTokens(CMarkup* reader);
  // Writes the line group: line type, width, colour, arrow type, contour,
  // insulation, line-type scale, line end cap.
  void SaveLineToXml(CMarkup* writer) const;
  // The line group, then the fill and the hatch.
  void SaveToXml(CMarkup* writer) const;
  // The colour overrides of a placed symbol: line colour and fill.
  void SaveToXml_CElem(CMarkup* writer) const;

  static constexpr BYTE kFlagFill = 2;

  int m_hatchType = -1;  // -1: no hatching
  int m_hatchSpacing = 20;
  int m_hatchPenSize = 2;
  int m_hatchOffsetX = 0;
  int m_hatchOffsetY = 0;
  BYTE m_flags = 0;  // bit 1: fill on; bits 2 and 3: line end cap
  int m_arrowType = 0;
  COLORREF m_lineColor = 0;
  int m_fillStyle = 0;  // the logical brush's style (BS_SOLID)
  COLORREF m_fillColor = 0x80FFFF;
  int m_fillHatch = 0;
  QLin m_lin;                // continuous
  double m_lineScale = 1.0;  // line-type scale
  QNumber m_lineWidth = 2;   // document units; 0 = no outline
  COLORREF m_contourColor = 0xFFFFFF;
  bool m_contour = false;
  COLORREF m_insulationColor = 0xFFFFFF;
  bool m_insulation = false;
};

bool operator==(const ObjProps& a, const ObjProps& b);
bool operator!=(const ObjProps& a, const ObjProps& b);

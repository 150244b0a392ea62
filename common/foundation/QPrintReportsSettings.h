#pragma once
// How the report pages of a drawing are printed: their paper, margins and
// colours. Sizes and margins in millimetres. The printed report takes the whole
// record, so its fields are open.
#include "Geometry.h"
#include "foundation/QPaperSize.h"
#include "WinTypes.h"

class CMarkup;
class QPrintSettings;

class QPrintReportsSettings {
 public:
  short GetPaperSizeEnum() const { return m_paperSize; }
  void SetPaperSizeEnum(short code) { m_paperSize = code; }
  // The sheet size.
  CSize GetPA() const { return m_sheetSize; }
  void SetSheetSize(const CSize& size) { m_sheetSize = size; }

  EnumPageOri GetOrientation() const { return PageOriOf(m_sheetSize); }
  EnumPageOri GetPageOri() const { return GetOrientation(); }
  void SetOrientation(EnumPageOri ori) { TurnSizeTo(m_sheetSize, ori); }

  // Takes over the paper code of the drawing's print settings, nothing else.
  void Copy_From_Print_Settings(const QPrintSettings& print);

  // Reads the paper code, sheet size and colours from the profile (section
  // "PrintReportSettings"); without the program's profile nothing changes.
  void LoadFromRegistry();
  // Writes them there (not the margins); nothing without the program's profile.
  void SetToRegistry() const;

  // Adds a "PrintReportSettings" element at the writer's current level.
  void SaveToXml(CMarkup* xml) const;
  // Reads the "PrintReportSettings" child of the reader's current element: 1
  // when it was there, 0 (nothing changed) when not. Elements of older versions,
  // with "SheetSizeX", "SheetSizeY" and "PaperSize", are read too. A sheet size
  // with a zero side keeps the record's paper and sheet size. The reader's
  // position is kept.
  int LoadFromXml(CMarkup* xml);

  bool operator==(const QPrintReportsSettings& other) const = default;
  bool operator!=(const QPrintReportsSettings& other) const { return !(*this == other); }

  COLORREF m_colorBgEven = 15727333;    // RGB(229, 250, 239): background of even rows
  COLORREF m_colorBgHeader = 8454143;   // RGB(255, 255, 128): background of the header
  COLORREF m_colorGrid = 16777215;      // white: the grid lines
  short m_paperSize = 9;                // printer paper code
  CSize m_sheetSize{210, 297};
  CRect m_margins{10, 10, 10, 10};      // left, top, right, bottom
};

#pragma once
// How one page of a drawing is printed: the paper, the number of sheets across
// and down, and whether it is printed at a zoom or fitted to the sheets. Sizes
// in millimetres.
#include "CString.h"
#include "Geometry.h"
#include "foundation/QPaperSize.h"

class CMarkup;
class QSettingsPage;
class QPrintSettings;
struct QPrinterSettings;

// How a page is brought onto its sheets.
enum Enum_Adjust_Zoom_Fit_to : int {
  ADJUST_ZOOM = 0,  // printed at the print zoom
  FIT_TO = 1,       // fitted to the sheets
};

class QPagePrintSettings {
 public:
  short GetPaperSizeEnum() const { return m_paperSize; }
  void SetPaperSizeEnum(short code) { m_paperSize = code; }
  CString GetFormName() const { return m_formName; }
  void SetFormName(const CString& name) { m_formName = name; }
  CSize GetSheetSize() const { return m_sheetSize; }
  void SetSheetSize(const CSize& size) { m_sheetSize = size; }
  // Sheets across and down.
  CSize GetSheetsCount() const { return m_sheetsCount; }
  void SetSheetsCount(const CSize& count) { m_sheetsCount = count; }
  // In percent.
  int Get_Print_Zoom() const { return m_printZoom; }
  void Set_Print_Zoom(int zoom) { m_printZoom = zoom; }
  Enum_Adjust_Zoom_Fit_to Get_Zoom_or_Fit_to() const { return m_zoomOrFit; }
  void Set_Zoom_or_Fit_to(Enum_Adjust_Zoom_Fit_to value) { m_zoomOrFit = value; }

  // The orientation of the sheet; a sheet width of 0 is logged.
  EnumPageOri GetOrientation() const;
  EnumPageOri GetPageOri() const { return GetOrientation(); }
  // Exchanges width and height when the orientation differs.
  void SetOrientation(EnumPageOri ori) { TurnSizeTo(m_sheetSize, ori); }
  // The same for the orientation of older drawings (1 landscape).
  void Adjust_Ori_To_Legacy_Ori(int legacyOri) { TurnSizeToLegacy(m_sheetSize, legacyOri); }

  // Builds the record from the page, print and printer settings of a drawing of
  // an older version: its paper and form, the sheet of that paper (else the
  // printer's paper) turned as the old sheet was, and its print zoom. Nothing
  // changes when one of them is missing.
  void Init_From_Old_Page_Settings(const QSettingsPage* page, const QPrintSettings* print,
                                   const QPrinterSettings* printer);

  // Adds a "PagePrintSettings" element at the writer's current level.
  void SaveToXml(CMarkup* xml) const;
  // Reads the "PagePrintSettings" element found at the reader's current level
  // (the reader then stays on it), else among the children of the current
  // element (the position is kept); 0 when it is at neither place.
  int LoadFromXml(CMarkup* xml);

  // The record as XML text in the profile, which new pages start from.
  void Save_To_Registry() const;
  // False when the profile holds no record or one that cannot be read (logged).
  bool Load_From_Registry();

  bool operator==(const QPagePrintSettings& other) const = default;
  bool operator!=(const QPagePrintSettings& other) const { return !(*this == other); }

 private:
  void ReadAttributes(CMarkup* xml);

  short m_paperSize = 9;
  CString m_formName;
  CSize m_sheetSize{297, 210};
  CSize m_sheetsCount{1, 1};
  int m_printZoom = 100;
  Enum_Adjust_Zoom_Fit_to m_zoomOrFit = ADJUST_ZOOM;
};

#pragma once
// The size of one page of a drawing: the page size, its margins and the number of
// sheets across and down, and where the size comes from. Sizes in millimetres.
#include "Geometry.h"
#include "foundation/QPaperSize.h"

class CMarkup;
class QSettingsPage;
class QPrintSettings;
struct QPrinterSettings;

// Where the page size comes from.
enum EnumPaperSizeSource : int {
  PAPER_SIZE_SOURCE_PRINT = 0,       // the sheet of the page's print settings
  PAPER_SIZE_SOURCE_CUSTOM = 1,      // a width and height of its own
  PAPER_SIZE_SOURCE_PREDEFINED = 2,  // a predefined paper, as many sheets as wanted
};

class QPageSizeSettings {
 public:
  // Left, top, right, bottom.
  CRect GetMargins() const { return m_margins; }
  void SetMargins(const CRect& margins) { m_margins = margins; }
  // The page size.
  CSize GetPA() const { return m_pageSize; }
  void SetSheetSize(const CSize& size) { m_pageSize = size; }
  // Sheets across and down.
  CSize GetSheetsCount() const { return m_sheetsCount; }
  void SetSheetsCount(const CSize& count) { m_sheetsCount = count; }
  short GetPaperSizeEnum() const { return m_paperSize; }
  void SetPaperSizeEnum(short code) { m_paperSize = code; }
  EnumPaperSizeSource Get_Paper_Size_Source() const { return m_source; }
  void Set_Paper_Size_Source(EnumPaperSizeSource source) { m_source = source; }

  EnumPageOri GetOrientation() const { return PageOriOf(m_pageSize); }
  EnumPageOri GetPageOri() const { return GetOrientation(); }
  // Exchanges width and height when the orientation differs.
  void SetOrientation(EnumPageOri ori) { TurnSizeTo(m_pageSize, ori); }
  // The same for the orientation of older drawings (1 landscape).
  void Adjust_Ori_To_Legacy_Ori(int legacyOri) { TurnSizeToLegacy(m_pageSize, legacyOri); }

  // Adds left and right margin to the width and top and bottom margin to the height.
  static void AddPaperMargins(CSize& size, const CRect& margins);

  // Builds the record from the page, print and printer settings of a drawing of
  // an older version: a custom size enlarged by the margins, else the size of the
  // chosen paper (or the printer's paper) turned as the old sheet was; the
  // sheets, margins and paper of the old drawing. When the old drawing did not
  // include the margins, what its paper had beyond the old sheet becomes the
  // margins. Nothing changes when one of them is missing.
  void Init_From_Old_Page_Settings(const QSettingsPage* page, const QPrintSettings* print,
                                   const QPrinterSettings* printer);

  // Adds a "PageSizeSettings" element at the writer's current level.
  void SaveToXml(CMarkup* xml) const;
  // Reads the "PageSizeSettings" element found at the reader's current level
  // (the reader then stays on it), else among the children of the current
  // element (the position is kept); 0 when it is at neither place.
  int LoadFromXml(CMarkup* xml);

  // The record as XML text in the profile, which new pages start from.
  void Save_To_Registry() const;
  // False when the profile holds no record or one that cannot be read (logged).
  // A page side of 0 or less read there is logged and the page becomes 200 × 200.
  bool Load_From_Registry();

  bool operator==(const QPageSizeSettings& other) const = default;
  bool operator!=(const QPageSizeSettings& other) const { return !(*this == other); }

 private:
  void ReadAttributes(CMarkup* xml);
  void Sanitize();

  CRect m_margins{10, 10, 10, 10};
  CSize m_pageSize{297, 210};
  CSize m_sheetsCount{1, 1};
  short m_paperSize = 9;
  EnumPaperSizeSource m_source = PAPER_SIZE_SOURCE_PRINT;
};

/*
 * Stores the paper, margins and colours of printed reports in two places with different formats.
 * The profile holds one integer per value and leaves out the margins, while the drawing holds a
 * single PrintReportSettings element. LoadFromXml also understands the attribute names of older
 * elements and leaves the reader where it was. Colours pass through int in both formats, so the
 * casts on writing and reading have to stay paired.
 */
#include "foundation/QPrintReportsSettings.h"

#include "Markup.h"
#include "Profile.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QPrintSettings.h"
#include "foundation/QUtilsConvert.h"

namespace {
// The "PrintReportSettings" element of a drawing.
constexpr const wchar_t* kElemPrintReportSettings = L"PrintReportSettings";
constexpr const wchar_t* kAttrPaperSizeEnum = L"paper_size_enum";
constexpr const wchar_t* kAttrSheetSizePrefix = L"sheet_size_";
constexpr const wchar_t* kAttrSheetSizeX = L"sheet_size_x";
constexpr const wchar_t* kAttrSheetSizeY = L"sheet_size_y";
constexpr const wchar_t* kAttrMargins = L"margins";
constexpr const wchar_t* kAttrColorBgEven = L"color_bg_even";
constexpr const wchar_t* kAttrColorBgHeader = L"color_bg_header";
constexpr const wchar_t* kAttrColorGrid = L"color_grid";
// What elements of older versions carry instead.
constexpr const wchar_t* kAttrOldSheetSizeX = L"SheetSizeX";
constexpr const wchar_t* kAttrOldSheetSizeY = L"SheetSizeY";
constexpr const wchar_t* kAttrOldPaperSize = L"PaperSize";
constexpr const wchar_t* kReaderPos = L"QPrintReportsSettings::LoadFromXml";

// The profile section and its values.
constexpr const wchar_t* kSection = L"PrintReportSettings";
constexpr const wchar_t* kValPaperSize = L"PaperSize";
constexpr const wchar_t* kValSheetSizeX = L"SheetSizeX";
constexpr const wchar_t* kValSheetSizeY = L"SheetSizeY";
constexpr const wchar_t* kValColorBgEven = L"color_bg_even";
constexpr const wchar_t* kValColorBgHeader = L"color_bg_header";
constexpr const wchar_t* kValColorGrid = L"color_grid";

constexpr short kDefaultPaper = 9;
constexpr int kDefaultSheetX = 210;
constexpr int kDefaultSheetY = 297;
// A COLORREF keeps red in the lowest byte: 229 + 250 × 256 + 239 × 65536 = 15727333.
constexpr COLORREF kDefaultBgEven = 15727333;
constexpr COLORREF kDefaultBgHeader = 8454143;
constexpr COLORREF kDefaultGrid = 16777215;
constexpr int kDefaultMargin = 10;
// Read in place of a missing sheet width; a width of exactly this marks an
// element of an older version.
constexpr int kOldElementMark = 100;
// Has to differ from every real code. PAPER_A0 (-10) and PAPER_A1 (-11) are negative as well, so
// the test must be for exactly -1 and not for below zero.
constexpr int kNoPaperCode = -1;

CString ColorText(COLORREF c) { return Int2String(static_cast<int>(c)); }

COLORREF ColorAttrib(CMarkup* xml, const wchar_t* name, COLORREF def) {
  return static_cast<COLORREF>(QUtilsConvert::Attrib2Int(xml, name, static_cast<int>(def)));
}
}  // namespace

void QPrintReportsSettings::Copy_From_Print_Settings(const QPrintSettings& print) {
  // The sheet size is left alone, so a caller that wants it to match the new code has to set it
  // too.
  m_paperSize = print.GetPaperSizeEnum();
}

void QPrintReportsSettings::LoadFromRegistry() {
  // The profile belongs to the application context; without one the record keeps its present
  // values rather than falling back to the defaults.
  if (!CAppContext::Get()) return;
  m_paperSize = static_cast<short>(GetProfileInt(kSection, kValPaperSize, kDefaultPaper));
  m_sheetSize.cx = GetProfileInt(kSection, kValSheetSizeX, kDefaultSheetX);
  m_sheetSize.cy = GetProfileInt(kSection, kValSheetSizeY, kDefaultSheetY);
  m_colorBgEven = static_cast<COLORREF>(GetProfileInt(kSection, kValColorBgEven, static_cast<int>(kDefaultBgEven)));
  m_colorBgHeader =
      static_cast<COLORREF>(GetProfileInt(kSection, kValColorBgHeader, static_cast<int>(kDefaultBgHeader)));
  m_colorGrid = static_cast<COLORREF>(GetProfileInt(kSection, kValColorGrid, static_cast<int>(kDefaultGrid)));
}

void QPrintReportsSettings::SetToRegistry() const {
  if (!CAppContext::Get()) return;
  WriteProfileInt(kSection, kValPaperSize, m_paperSize);
  WriteProfileInt(kSection, kValSheetSizeX, m_sheetSize.cx);
  WriteProfileInt(kSection, kValSheetSizeY, m_sheetSize.cy);
  WriteProfileInt(kSection, kValColorBgEven, static_cast<int>(m_colorBgEven));
  WriteProfileInt(kSection, kValColorBgHeader, static_cast<int>(m_colorBgHeader));
  WriteProfileInt(kSection, kValColorGrid, static_cast<int>(m_colorGrid));
}

void QPrintReportsSettings::SaveToXml(CMarkup* xml) const {
  if (!xml) return;
  xml->AddElem(kElemPrintReportSettings);
  xml->SetAttrib(kAttrPaperSizeEnum, Int2String(m_paperSize));
  xml->SetAttrib(kAttrSheetSizeX, Int2String(m_sheetSize.cx));
  xml->SetAttrib(kAttrSheetSizeY, Int2String(m_sheetSize.cy));
  // Margins of 10 on each side are left out; LoadFromXml puts the same default back, so both must
  // use kDefaultMargin.
  if (m_margins != CRect(kDefaultMargin, kDefaultMargin, kDefaultMargin, kDefaultMargin))
    QUtilsConvert::Rect2Attrib(xml, kAttrMargins, m_margins);
  xml->SetAttrib(kAttrColorBgEven, ColorText(m_colorBgEven));
  xml->SetAttrib(kAttrColorBgHeader, ColorText(m_colorBgHeader));
  xml->SetAttrib(kAttrColorGrid, ColorText(m_colorGrid));
}

int QPrintReportsSettings::LoadFromXml(CMarkup* xml) {
  if (!xml) return 0;
  // Paired with RestorePos under the same name at the end. No return may be placed between them,
  // or the caller's position in the document would be lost.
  xml->SavePos(kReaderPos);
  // FindChildElem searches onward from the current child, so without the reset an element lying
  // before it would be missed.
  xml->ResetChildPos();
  int found = 0;
  if (xml->FindChildElem(kElemPrintReportSettings) && xml->IntoElem()) {
    CSize sheet = QUtilsConvert::Attrib2Size(xml, kAttrSheetSizePrefix, kOldElementMark);
    // An older element has no sheet_size_x, so its width arrives as the mark and both sides are
    // read again under the old names, for example 210 and 297.
    if (sheet.cx == kOldElementMark) {
      sheet.cx = QUtilsConvert::String2Int(xml->GetAttrib(kAttrOldSheetSizeX));
      sheet.cy = QUtilsConvert::String2Int(xml->GetAttrib(kAttrOldSheetSizeY));
    }
    // Paper code and sheet size are accepted or refused together, so the code of one paper is not
    // joined to the size kept from another. With 0 × 297 both stay as they were.
    if (sheet.cx != 0 && sheet.cy != 0) {
      int paper = QUtilsConvert::Attrib2Int(xml, kAttrPaperSizeEnum, kNoPaperCode);
      // The paper code has its own fallback, separate from that of the sheet size: the old name is
      // tried whenever the current attribute yields -1.
      if (paper == kNoPaperCode) paper = QUtilsConvert::String2Int(xml->GetAttrib(kAttrOldPaperSize));
      m_paperSize = static_cast<short>(paper);
      // The sheet size is taken from current elements too, so that a saved
      // drawing keeps the paper of its reports.
      m_sheetSize = sheet;
    }
    // Margins and colours are read even when the sheet size was refused. A missing one is set to
    // its default, not left at the record's earlier value.
    m_margins = QUtilsConvert::Attrib2Rect(xml, kAttrMargins, kDefaultMargin);
    m_colorBgEven = ColorAttrib(xml, kAttrColorBgEven, kDefaultBgEven);
    m_colorBgHeader = ColorAttrib(xml, kAttrColorBgHeader, kDefaultBgHeader);
    m_colorGrid = ColorAttrib(xml, kAttrColorGrid, kDefaultGrid);
    xml->OutOfElem();
    found = 1;
  }
  // Reached whether or not the element was found, which undoes the reset of the child position in
  // both cases.
  xml->RestorePos(kReaderPos);
  return found;
}

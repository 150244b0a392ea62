/*
 * Carries the print record of a page between the object, a PagePrintSettings XML element and the
 * profile. SaveToXml and ReadAttributes are the two ends of one format, so a new field has to go
 * into both. The profile methods hand these same routines to QUtilsIO as callbacks, which keeps
 * the stored text in the element's format. Init_From_Old_Page_Settings fills the record from the
 * separate settings objects of older drawings instead.
 */
#include "foundation/QPagePrintSettings.h"

#include "Markup.h"
#include "Profile.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QLogger.h"
#include "foundation/QUtilsIO.h"
#include "foundation/QPrintSettings.h"
#include "foundation/QPrinterSettings.h"
#include "foundation/QSettingsPage.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsDraw.h"

namespace {
constexpr const wchar_t* kElemPagePrintSettings = L"PagePrintSettings";
constexpr const wchar_t* kAttrPaperSizeEnum = L"paper_size_enum";
constexpr const wchar_t* kAttrSheetSizePrefix = L"sheet_size_";
constexpr const wchar_t* kAttrSheetSizeX = L"sheet_size_x";
constexpr const wchar_t* kAttrSheetSizeY = L"sheet_size_y";
constexpr const wchar_t* kAttrSheetCountPrefix = L"sheet_count_";
constexpr const wchar_t* kAttrFormName = L"form_name";
constexpr const wchar_t* kAttrPrintZoom = L"print_zoom";
constexpr const wchar_t* kAttrFitTo = L"fit_to";
constexpr const wchar_t* kOn = L"1";

constexpr const wchar_t* kSection = L"PagePrintSettings";
constexpr const wchar_t* kValXml = L"xml";

constexpr const wchar_t* kLogSource = L"..\\common\\QPagePrintSettings";

constexpr int kDefaultPaper = 9;
// Stands in for a sheet side the element does not give; it differs from the 297 × 210 a new object
// starts with.
constexpr int kMissingSheetSide = 100;
constexpr int kDefaultSheetCount = 1;
constexpr int kDefaultZoom = 100;
}  // namespace

EnumPageOri QPagePrintSettings::GetOrientation() const {
  // The log entry does not stop the answer: a sheet of 0 × 297 is still reported as portrait.
  if (m_sheetSize.cx == 0) QLogger::Log(10, L"", kLogSource, __LINE__, QLogger::GetProductVersion());
  return PageOriOf(m_sheetSize);
}

void QPagePrintSettings::Init_From_Old_Page_Settings(const QSettingsPage* page, const QPrintSettings* print,
                                                     const QPrinterSettings* printer) {
  if (!page || !print || !printer) return;
  m_paperSize = print->GetPaperSizeEnum();
  m_sheetSize = QUtilsDraw::Sniff_Page_Size(m_paperSize, print->GetFormName());
  // A width of 0 means no size was found for the paper and form, so the printer's own paper is
  // used. It is held in tenths of a millimetre: 2100 × 2970 gives 210 × 297.
  if (m_sheetSize.cx == 0)
    m_sheetSize = QUtilsConvert::Size_Tenths_mm_2_mm(CSize(printer->m_paperSizeX, printer->m_paperSizeY));
  m_formName = print->GetFormName();
  // Turned only after the fallback, so that both sources of the size follow the old orientation:
  // 210 × 297 becomes 297 × 210 for landscape.
  TurnSizeTo(m_sheetSize, print->GetPageOri());
  m_printZoom = page->GetRatioTisk();
  m_zoomOrFit = ADJUST_ZOOM;
}

void QPagePrintSettings::SaveToXml(CMarkup* xml) const {
  if (!xml) return;
  xml->AddElem(kElemPagePrintSettings);
  xml->SetAttrib(kAttrPaperSizeEnum, Int2String(m_paperSize));
  xml->SetAttrib(kAttrSheetSizeX, Int2String(m_sheetSize.cx));
  xml->SetAttrib(kAttrSheetSizeY, Int2String(m_sheetSize.cy));
  QUtilsConvert::Size2Attrib(xml, kAttrSheetCountPrefix, m_sheetsCount, kDefaultSheetCount);
  // An empty name leaves the attribute out, and ReadAttributes gets an empty text back for it.
  if (!m_formName.IsEmpty()) xml->SetAttrib(kAttrFormName, m_formName);
  QUtilsConvert::Int2Attrib(xml, kAttrPrintZoom, m_printZoom, kDefaultZoom);
  if (m_zoomOrFit == FIT_TO) xml->SetAttrib(kAttrFitTo, kOn);
}

void QPagePrintSettings::ReadAttributes(CMarkup* xml) {
  m_paperSize = static_cast<short>(QUtilsConvert::Attrib2Int(xml, kAttrPaperSizeEnum, kDefaultPaper));
  m_sheetSize = QUtilsConvert::Attrib2Size(xml, kAttrSheetSizePrefix, kMissingSheetSide);
  m_sheetsCount = QUtilsConvert::SheetCount(QUtilsConvert::Attrib2Size(xml, kAttrSheetCountPrefix, kDefaultSheetCount));
  m_formName = xml->GetAttrib(kAttrFormName);
  m_printZoom = QUtilsConvert::Attrib2Int(xml, kAttrPrintZoom, kDefaultZoom);
  // Only the exact text "1" selects FIT_TO; a missing attribute, which is how SaveToXml records
  // ADJUST_ZOOM, or another text gives ADJUST_ZOOM.
  m_zoomOrFit = xml->GetAttrib(kAttrFitTo) == kOn ? FIT_TO : ADJUST_ZOOM;
}

int QPagePrintSettings::LoadFromXml(CMarkup* xml) {
  return QUtilsIO::ReadElemHereOrChild(xml, kElemPagePrintSettings, [this](CMarkup* x) { ReadAttributes(x); });
}

void QPagePrintSettings::Save_To_Registry() const {
  QUtilsIO::SaveXmlToProfile(kSection, kValXml, [this](CMarkup* x) { SaveToXml(x); });
}

bool QPagePrintSettings::Load_From_Registry() {
  if (!QUtilsIO::LoadXmlFromProfile(kSection, kValXml, kLogSource, [this](CMarkup* x) { LoadFromXml(x); }))
    return false;
  return true;
}

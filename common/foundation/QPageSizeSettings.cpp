/*
 * Converts the page size record to and from a PageSizeSettings element and the profile, and
 * derives it from the settings of older drawings. SaveToXml and ReadAttributes must agree on
 * attribute names and defaults, since default margins are left out of the element. Loading from
 * the profile goes through LoadFromXml and then Sanitize, which replaces a page size that has no
 * area.
 */
#include "foundation/QPageSizeSettings.h"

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
constexpr const wchar_t* kElemPageSizeSettings = L"PageSizeSettings";
constexpr const wchar_t* kAttrPaperSizeEnum = L"paper_size_enum";
constexpr const wchar_t* kAttrSheetSizePrefix = L"sheet_size_";
constexpr const wchar_t* kAttrSheetSizeX = L"sheet_size_x";
constexpr const wchar_t* kAttrSheetSizeY = L"sheet_size_y";
constexpr const wchar_t* kAttrSheetCountPrefix = L"sheet_count_";
constexpr const wchar_t* kAttrSource = L"source";
constexpr const wchar_t* kAttrMargins = L"margins";

constexpr const wchar_t* kSection = L"PageSizeSettings";
constexpr const wchar_t* kValXml = L"xml";

constexpr const wchar_t* kLogSource = L"..\\common\\QPageSizeSettings";

constexpr int kDefaultPaper = 9;
constexpr int kMissingSheetSide = 100;
constexpr int kDefaultSheetCount = 1;
constexpr int kDefaultSource = 0;
// Shared by SaveToXml, which leaves out margins equal to it, and ReadAttributes, which fills them
// in. Another value here would change the margins of elements already saved without them.
constexpr int kDefaultMargin = 10;
constexpr int kRepairedSide = 200;
}  // namespace

void QPageSizeSettings::AddPaperMargins(CSize& size, const CRect& margins) {
  size.cx += margins.left + margins.right;
  size.cy += margins.top + margins.bottom;
}

void QPageSizeSettings::Init_From_Old_Page_Settings(const QSettingsPage* page, const QPrintSettings* print,
                                                    const QPrinterSettings* printer) {
  if (!page || !print || !printer) return;
  if (print->GetWantsCustom()) {
    m_pageSize = print->GetCustSize();
    // The custom size excludes the margins while m_pageSize includes them: 200 × 100 with margins
    // of 10 on each side becomes 220 × 120.
    AddPaperMargins(m_pageSize, page->GetPageMargins());
    m_source = PAPER_SIZE_SOURCE_CUSTOM;
  } else {
    m_pageSize = QUtilsDraw::Sniff_Page_Size(print->GetPaperSizeEnum(), print->GetFormName());
    // Without a size for the paper and form, the printer's paper is taken, converted from tenths
    // of a millimetre.
    if (m_pageSize.cx == 0)
      m_pageSize = QUtilsConvert::Size_Tenths_mm_2_mm(CSize(printer->m_paperSizeX, printer->m_paperSizeY));
    TurnSizeTo(m_pageSize, print->GetPageOri());
    m_source = PAPER_SIZE_SOURCE_PRINT;
  }
  m_paperSize = print->GetPaperSizeEnum();
  m_sheetsCount = CSize(page->GetPagesHor(), page->GetPagesVer());
  // Set first as the fallback; the block below replaces it only when the paper is larger than the
  // old sheet both ways.
  m_margins = page->GetPageMargins();
  if (!page->GetIncludeMargins()) {
    const int dx = m_pageSize.cx - print->GetPA().cx;
    const int dy = m_pageSize.cy - print->GetPA().cy;
    // The odd millimetre goes to the right or bottom, so the two margins add up to the whole
    // difference: dx = 21 gives left 10 and right 11. If either difference is 0 or less, the
    // margins of the old page stay.
    if (dx > 0 && dy > 0) m_margins = CRect(dx / 2, dy / 2, dx - dx / 2, dy - dy / 2);
  }
}

void QPageSizeSettings::SaveToXml(CMarkup* xml) const {
  if (!xml) return;
  xml->AddElem(kElemPageSizeSettings);
  xml->SetAttrib(kAttrPaperSizeEnum, Int2String(m_paperSize));
  xml->SetAttrib(kAttrSheetSizeX, Int2String(m_pageSize.cx));
  xml->SetAttrib(kAttrSheetSizeY, Int2String(m_pageSize.cy));
  QUtilsConvert::Size2Attrib(xml, kAttrSheetCountPrefix, m_sheetsCount, kDefaultSheetCount);
  xml->SetAttrib(kAttrSource, Int2String(m_source));
  if (m_margins != CRect(kDefaultMargin, kDefaultMargin, kDefaultMargin, kDefaultMargin))
    QUtilsConvert::Rect2Attrib(xml, kAttrMargins, m_margins);
}

void QPageSizeSettings::ReadAttributes(CMarkup* xml) {
  m_paperSize = static_cast<short>(QUtilsConvert::Attrib2Int(xml, kAttrPaperSizeEnum, kDefaultPaper));
  m_pageSize = QUtilsConvert::Attrib2Size(xml, kAttrSheetSizePrefix, kMissingSheetSide);
  m_sheetsCount = QUtilsConvert::SheetCount(QUtilsConvert::Attrib2Size(xml, kAttrSheetCountPrefix, kDefaultSheetCount));
  // A missing source reads as 0, which is PAPER_SIZE_SOURCE_PRINT.
  m_source = static_cast<EnumPaperSizeSource>(QUtilsConvert::Attrib2Int(xml, kAttrSource, kDefaultSource));
  m_margins = QUtilsConvert::Attrib2Rect(xml, kAttrMargins, kDefaultMargin);
}

int QPageSizeSettings::LoadFromXml(CMarkup* xml) {
  return QUtilsIO::ReadElemHereOrChild(xml, kElemPageSizeSettings, [this](CMarkup* x) { ReadAttributes(x); });
}

void QPageSizeSettings::Save_To_Registry() const {
  QUtilsIO::SaveXmlToProfile(kSection, kValXml, [this](CMarkup* x) { SaveToXml(x); });
}

bool QPageSizeSettings::Load_From_Registry() {
  if (!QUtilsIO::LoadXmlFromProfile(kSection, kValXml, kLogSource, [this](CMarkup* x) { LoadFromXml(x); }))
    return false;
  // Runs after the whole record is read and touches the page size alone, so margins, sheets and
  // source stay as loaded.
  Sanitize();
  return true;
}

void QPageSizeSettings::Sanitize() {
  // One bad side replaces both: 297 × 0 becomes 200 × 200, not 297 × 200.
  if (m_pageSize.cx > 0 && m_pageSize.cy > 0) return;
  QLogger::Log(10, L"", kLogSource, __LINE__, QLogger::GetProductVersion());
  m_pageSize = CSize(kRepairedSide, kRepairedSide);
}

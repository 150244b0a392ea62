/*
 * Fills in the printer's paper size and printable offset from a paper code, a printer or XML, and
 * writes them to XML. Both printer routes end in InitFromDeviceUnits, which turns device pixels
 * into tenths of a millimetre. A printer or element that is not available leaves the earlier
 * values standing, so a caller can set a fallback first and then try the better source.
 */
#include "foundation/QPrinterSettings.h"

#include "DC.h"
#include "Markup.h"
#include "PrinterInfo.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QUtilsConvert.h"

namespace {
constexpr const wchar_t* kElemPrinterSettings = L"PrinterSettings";
constexpr const wchar_t* kAttrPaperSizeX = L"PaperSizeX";
constexpr const wchar_t* kAttrPaperSizeY = L"PaperSizeY";
// The spelling is part of the stored format: with another one, LoadFromXml would not find the
// offsets in files already saved.
constexpr const wchar_t* kAttrOffsetX = L"PhysicalOffestTenthMm_X";
constexpr const wchar_t* kAttrOffsetY = L"PhysicalOffestTenthMm_Y";
constexpr const wchar_t* kReaderPos = L"QPrinterSettings::LoadFromXml";

constexpr int kTenthsMmPerInch = 254;

int IntAttrib(const CMarkup* xml, const wchar_t* name) { return QUtilsConvert::String2Int(xml->GetAttrib(name)); }

// An inch is 254 tenths of a millimetre, so 4960 pixels at 600 dpi give 4960 * 254 / 600 = 2099.
// The product is formed in long long because it can exceed int before the division. dpi must not
// be 0.
int PixelsToTenthsMm(int pixels, int dpi) {
  return static_cast<int>(static_cast<long long>(pixels) * kTenthsMmPerInch / dpi);
}
}  // namespace

void QPrinterSettings::Init_From_Paper_Format_Enmm(int paperCode) {
  switch (paperCode) {
    // Letter is 11 by 8.5 inches: 11 * 254 = 2794 and 8.5 * 254 = 2159. The longer side goes to X
    // in each case.
    case DMPAPER_LETTER:
      m_paperSizeX = 2794;
      m_paperSizeY = 2159;
      break;
    case DMPAPER_LEDGER:
      m_paperSizeX = 4318;
      m_paperSizeY = 2794;
      break;
    case DMPAPER_A3:
      m_paperSizeX = 4200;
      m_paperSizeY = 2970;
      break;
    case DMPAPER_A2:
      m_paperSizeX = 5940;
      m_paperSizeY = 4200;
      break;
    default:
      m_paperSizeX = 2970;
      m_paperSizeY = 2100;
      break;
  }
}

void QPrinterSettings::Init_From_Default_Printer() {
  const std::optional<PrinterPage> page = PrinterInfo::QueryDefaultPrinter();
  if (!page) return;
  InitFromDeviceUnits(page->physWidth, page->physHeight, page->offsetX, page->offsetY, page->dpiX, page->dpiY);
}

void QPrinterSettings::InitFromCDC(CDC* dc) {
  if (!dc) return;
  InitFromDeviceUnits(dc->GetDeviceCaps(PHYSICALWIDTH), dc->GetDeviceCaps(PHYSICALHEIGHT),
                      dc->GetDeviceCaps(PHYSICALOFFSETX), dc->GetDeviceCaps(PHYSICALOFFSETY),
                      dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY));
}

void QPrinterSettings::InitFromDeviceUnits(int physWidth, int physHeight, int offsetX, int offsetY, int dpiX,
                                           int dpiY) {
  // Checked before the first assignment, so the division by dpi cannot hit zero and the four
  // values change together or not at all.
  if (dpiX <= 0 || dpiY <= 0) return;
  m_paperSizeX = PixelsToTenthsMm(physWidth, dpiX);
  m_paperSizeY = PixelsToTenthsMm(physHeight, dpiY);
  m_physOffsetX = PixelsToTenthsMm(offsetX, dpiX);
  m_physOffsetY = PixelsToTenthsMm(offsetY, dpiY);
}

void QPrinterSettings::SaveToXml(CMarkup* xml) const {
  if (!xml) return;
  xml->AddElem(kElemPrinterSettings);
  xml->SetAttrib(kAttrPaperSizeX, Int2String(m_paperSizeX));
  xml->SetAttrib(kAttrPaperSizeY, Int2String(m_paperSizeY));
  xml->SetAttrib(kAttrOffsetX, Int2String(m_physOffsetX));
  xml->SetAttrib(kAttrOffsetY, Int2String(m_physOffsetY));
}

int QPrinterSettings::LoadFromXml(CMarkup* xml) {
  if (!xml) return 0;
  xml->SavePos(kReaderPos);
  // Without this the search would depend on which child the caller visited last.
  xml->ResetChildPos();
  int found = 0;
  if (xml->FindChildElem(kElemPrinterSettings) && xml->IntoElem()) {
    m_paperSizeX = IntAttrib(xml, kAttrPaperSizeX);
    m_paperSizeY = IntAttrib(xml, kAttrPaperSizeY);
    m_physOffsetX = IntAttrib(xml, kAttrOffsetX);
    m_physOffsetY = IntAttrib(xml, kAttrOffsetY);
    xml->OutOfElem();
    found = 1;
  }
  xml->RestorePos(kReaderPos);
  return found;
}

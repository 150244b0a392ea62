/*
 * Stores the printer and paper choice of a drawing as one XML element and reads it back. Writer
 * and reader share one set of attribute names, so a renamed attribute is no longer found in
 * drawings already saved. Reading puts the reader back where it was whether or not the element
 * exists, and equality compares the same six values that are stored.
 */
#include "foundation/QPrintSettings.h"

#include "Markup.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QUtilsConvert.h"

namespace {
constexpr const wchar_t* kElemPrintSettings = L"PrintSettings";
constexpr const wchar_t* kAttrPrinterName = L"PrinterName";
constexpr const wchar_t* kAttrPaperSize = L"PaperSize";
constexpr const wchar_t* kAttrFormName = L"FormName";
constexpr const wchar_t* kAttrSheetSizeX = L"SheetSizeX";
constexpr const wchar_t* kAttrSheetSizeY = L"SheetSizeY";
constexpr const wchar_t* kAttrWantsCustom = L"WantsCustom";
constexpr const wchar_t* kAttrCustomSizeX = L"CustomSizeX";
constexpr const wchar_t* kAttrCustomSizeY = L"CustomSizeY";
constexpr const wchar_t* kOn = L"1";
constexpr const wchar_t* kOff = L"0";
constexpr const wchar_t* kReaderPos = L"QPrintSettings::LoadFromXml";

int IntAttrib(const CMarkup* xml, const wchar_t* name) { return QUtilsConvert::String2Int(xml->GetAttrib(name)); }
}  // namespace

void QPrintSettings::SaveToXml(CMarkup* xml) const {
  if (!xml) return;
  xml->AddElem(kElemPrintSettings);
  xml->SetAttrib(kAttrPrinterName, m_printerName);
  xml->SetAttrib(kAttrPaperSize, Int2String(m_paperSize));
  xml->SetAttrib(kAttrFormName, m_formName);
  xml->SetAttrib(kAttrSheetSizeX, Int2String(m_sheetSize.cx));
  xml->SetAttrib(kAttrSheetSizeY, Int2String(m_sheetSize.cy));
  xml->SetAttrib(kAttrWantsCustom, m_wantsCustom ? kOn : kOff);
  xml->SetAttrib(kAttrCustomSizeX, Int2String(m_custSize.cx));
  xml->SetAttrib(kAttrCustomSizeY, Int2String(m_custSize.cy));
}

int QPrintSettings::LoadFromXml(CMarkup* xml) {
  if (!xml) return 0;
  // The child position is reset after saving because FindChildElem searches onward from the
  // current child and would miss an element that lies before it.
  xml->SavePos(kReaderPos);
  xml->ResetChildPos();
  int found = 0;
  if (xml->FindChildElem(kElemPrintSettings) && xml->IntoElem()) {
    m_printerName = xml->GetAttrib(kAttrPrinterName);
    // Narrowed to short, so a stored code outside that range does not come through unchanged.
    m_paperSize = static_cast<short>(IntAttrib(xml, kAttrPaperSize));
    m_formName = xml->GetAttrib(kAttrFormName);
    m_sheetSize = CSize(IntAttrib(xml, kAttrSheetSizeX), IntAttrib(xml, kAttrSheetSizeY));
    // Only the exact text "1" means on; a missing attribute or a text such as "true" reads as off.
    m_wantsCustom = xml->GetAttrib(kAttrWantsCustom) == kOn;
    m_custSize = CSize(IntAttrib(xml, kAttrCustomSizeX), IntAttrib(xml, kAttrCustomSizeY));
    xml->OutOfElem();
    found = 1;
  }
  xml->RestorePos(kReaderPos);
  return found;
}

bool QPrintSettings::operator==(const QPrintSettings& o) const {
  return m_printerName == o.m_printerName && m_paperSize == o.m_paperSize && m_formName == o.m_formName &&
         m_sheetSize == o.m_sheetSize && m_wantsCustom == o.m_wantsCustom && m_custSize == o.m_custSize;
}

/*
 * Holds the page settings of a drawing, carries them to and from its PageSettings element, and
 * stores the paper colour in the profile as well. The setters that return an int give 1 when the
 * value changed and 0 when it was the same, so a caller can tell whether anything happened.
 * Reading a drawing assigns the fields directly and bypasses SetPaperColor, so opening one leaves
 * the colour stored in the profile as it was.
 */
#include "foundation/QSettingsPage.h"

#include "Markup.h"
#include "Profile.h"
#include "foundation/QLogger.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QUtilsConvert.h"

namespace {
// The program-wide default of the paper colour in the profile.
constexpr const wchar_t* kSecSettingsPage = L"SettingsPage";
constexpr const wchar_t* kPaperColor = L"PaperColor";

// The "PageSettings" element of a drawing.
constexpr const wchar_t* kElemPageSettings = L"PageSettings";
constexpr const wchar_t* kAttrBgColor = L"bgColor";
constexpr const wchar_t* kAttrZoom = L"zoom";
constexpr const wchar_t* kAttrZoomPrint = L"zoomPrint";
constexpr const wchar_t* kAttrFrame = L"frame";
constexpr const wchar_t* kAttrShowTypes = L"showT";
constexpr const wchar_t* kAttrShowValues = L"showV";
constexpr const wchar_t* kAttrIncludeMargins = L"includeMargins";
constexpr const wchar_t* kAttrPagesHor = L"pgsHor";
constexpr const wchar_t* kAttrPagesVer = L"pgsVer";
constexpr const wchar_t* kAttrPageMargins = L"pageMargins";
constexpr const wchar_t* kReaderPos = L"QSettingsPage::FromXml";
constexpr const wchar_t* kLogSource = L"..\\common\\QSettingsPage";

constexpr int kMinZoom = 5;
constexpr int kMaxZoom = 5000;
constexpr int kDefaultZoom = 100;

// A zoom out of range falls back to 100 and is not moved to the nearest limit: 5 and 5000 stay,
// while 4 and 5001 both give 100.
int ZoomOrDefault(int zoom) { return (zoom >= kMinZoom && zoom <= kMaxZoom) ? zoom : kDefaultZoom; }
}  // namespace

int QSettingsPage::SetPageOriLegacy(unsigned int value) {
  if (value == m_pageOriLegacy) return 0;
  m_pageOriLegacy = value;
  return 1;
}

int QSettingsPage::SetPagesVer(int value) {
  if (value == m_pagesVer) return 0;
  m_pagesVer = value;
  return 1;
}

int QSettingsPage::SetPagesHor(int value) {
  if (value == m_pagesHor) return 0;
  m_pagesHor = value;
  return 1;
}

// The field is set even without an application context; only the profile write depends on it. A
// COLORREF uses its low 24 bits, so the cast to int loses nothing.
void QSettingsPage::SetPaperColor(COLORREF color) {
  m_paperColor = color;
  if (CAppContext::Get()) WriteProfileInt(kSecSettingsPage, kPaperColor, static_cast<int>(color));
}

int QSettingsPage::SetOramovani(int value) {
  if (value == m_frame) return 0;
  m_frame = value;
  return 1;
}

int QSettingsPage::SetShow_types(int value) {
  if (value == m_showTypes) return 0;
  m_showTypes = value;
  return 1;
}

int QSettingsPage::SetShow_values(int value) {
  if (value == m_showValues) return 0;
  m_showValues = value;
  return 1;
}

void QSettingsPage::SetZoomView(int zoom) {
  m_zoomView = ZoomOrDefault(zoom);
}

// The compared fields are listed by hand, so a field added to the class does not count until it is
// added here. Two objects that differ only in view zoom, say 100 and 250, are equal.
bool QSettingsPage::operator==(const QSettingsPage& o) const {
  return m_pagesHor == o.m_pagesHor && m_pagesVer == o.m_pagesVer && m_paperColor == o.m_paperColor &&
         m_frame == o.m_frame && m_showTypes == o.m_showTypes && m_showValues == o.m_showValues &&
         m_pageMargins == o.m_pageMargins && m_printZoom == o.m_printZoom &&
         m_includeMargins == o.m_includeMargins;
}

void QSettingsPage::SaveToXml(CMarkup* xml) const {
  if (!xml) return;
  xml->AddElem(kElemPageSettings);
  xml->SetAttrib(kAttrBgColor, QUtilsConvert::Color2String(m_paperColor));
  xml->SetAttrib(kAttrZoom, Int2String(m_zoomView));
  // A print zoom of 100 is left out of the element, as it is also the value ZoomOrDefault falls
  // back to on reading.
  if (m_printZoom != kDefaultZoom) xml->SetAttrib(kAttrZoomPrint, Int2String(m_printZoom));
  xml->SetAttrib(kAttrFrame, Bool2String(m_frame));
  xml->SetAttrib(kAttrShowTypes, Bool2String(m_showTypes));
  xml->SetAttrib(kAttrShowValues, Bool2String(m_showValues));
  xml->SetAttrib(kAttrIncludeMargins, Bool2String(m_includeMargins));
}

// Without a PageSettings child all fields stay as they are. The reader's position is saved under a
// name of this class's own, so positions saved under other names survive.
void QSettingsPage::FromXml(CMarkup* xml) {
  if (!xml) return;
  xml->SavePos(kReaderPos);
  xml->ResetChildPos();
  if (xml->FindChildElem(kElemPageSettings) && xml->IntoElem()) {
    const CString color = xml->GetAttrib(kAttrBgColor);
    // A missing colour is logged but does not stop the reading; the empty text still goes to the
    // conversion below.
    if (color.IsEmpty()) QLogger::Log(10, L"", kLogSource, __LINE__, QLogger::GetProductVersion());
    m_paperColor = QUtilsConvert::String2Color(color);
    m_zoomView = ZoomOrDefault(QUtilsConvert::String2Int(xml->GetAttrib(kAttrZoom)));
    m_printZoom = ZoomOrDefault(QUtilsConvert::String2Int(xml->GetAttrib(kAttrZoomPrint)));
    m_frame = String2Bool(xml->GetAttrib(kAttrFrame));
    m_showTypes = String2Bool(xml->GetAttrib(kAttrShowTypes));
    m_showValues = String2Bool(xml->GetAttrib(kAttrShowValues));
    m_includeMargins = String2Bool(xml->GetAttrib(kAttrIncludeMargins)) != 0;
    // Drawings of older versions carry these; this version no longer writes them.
    m_pagesHor = QUtilsConvert::SheetCount(QUtilsConvert::String2Int(xml->GetAttrib(kAttrPagesHor)));
    m_pagesVer = QUtilsConvert::SheetCount(QUtilsConvert::String2Int(xml->GetAttrib(kAttrPagesVer)));
    // These start at 0, so a side that the conversion does not set becomes a margin of 0 and not
    // the 10 of a new object.
    int left = 0, top = 0, right = 0, bottom = 0;
    QUtilsConvert::String2Quad(xml->GetAttrib(kAttrPageMargins), left, top, right, bottom);
    m_pageMargins = CRect(left, top, right, bottom);
    // Belongs to the IntoElem in the condition, so it must stay inside this block.
    xml->OutOfElem();
  }
  xml->RestorePos(kReaderPos);
}

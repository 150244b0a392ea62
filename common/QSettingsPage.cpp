/*
 * Changes and compares the settings of a page. Setters that return int give 1 after a change and 0
 * when the value was already there, so a caller can tell whether anything happened. The paper
 * colour also goes to the profile, and the view zoom is checked against limits.
 */
#include "QSettingsPage.h"

#include "Profile.h"

namespace {
// The program-wide default of the paper colour in the profile.
constexpr const wchar_t* kSecSettingsPage = L"SettingsPage";
constexpr const wchar_t* kPaperColor = L"PaperColor";

constexpr int kMinZoom = 5;
constexpr int kMaxZoom = 5000;
constexpr int kDefaultZoom = 100;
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

// Without an application context only the member changes and the profile is left alone.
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

// A zoom out of range is not moved to the nearest limit but reset: 4 and 5001 both become 100,
// while 5 and 5000 are kept.
void QSettingsPage::SetZoomView(int zoom) {
  m_zoomView = (zoom >= kMinZoom && zoom <= kMaxZoom) ? zoom : kDefaultZoom;
}

// The view zoom and the legacy orientation are left out, so settings that differ only in those
// compare equal.
bool QSettingsPage::operator==(const QSettingsPage& o) const {
  return m_pagesHor == o.m_pagesHor && m_pagesVer == o.m_pagesVer && m_paperColor == o.m_paperColor &&
         m_frame == o.m_frame && m_showTypes == o.m_showTypes && m_showValues == o.m_showValues &&
         m_pageMargins == o.m_pageMargins && m_printZoom == o.m_printZoom &&
         m_includeMargins == o.m_includeMargins;
}

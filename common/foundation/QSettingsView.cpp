/*
 * Keeps the view switches of the profile section. The grid, sheet border and snap grid switches
 * are loaded into members and written through by their setters, whereas the two helper line
 * switches have no member and go to the profile at each call, so they need no loading first.
 */
#include "foundation/QSettingsView.h"

#include "Profile.h"

namespace {
constexpr const wchar_t* kSecView = L"View";
constexpr const wchar_t* kShowGrid = L"ShowGrid";
constexpr const wchar_t* kShowBordersSheets = L"ShowBordersSheets";
constexpr const wchar_t* kShowSnap = L"ShowSnap";
constexpr const wchar_t* kHelperLines = L"HelperLines";
constexpr const wchar_t* kPrintHelperLines = L"PrintHelperLines";
}  // namespace

void QSettingsView::LoadFromRegistry() {
  // The grid and the sheet borders are on in a new profile, the snap grid is off; a stored value
  // other than 1 reads as off.
  m_showGrid = GetProfileInt(kSecView, kShowGrid, 1) == 1;
  m_showBordersSheets = GetProfileInt(kSecView, kShowBordersSheets, 1) == 1;
  m_showSnapGrid = GetProfileInt(kSecView, kShowSnap, 0) == 1;
}

void QSettingsView::Set_Show_grid(bool show) {
  m_showGrid = show;
  WriteProfileInt(kSecView, kShowGrid, show ? 1 : 0);
}

void QSettingsView::Set_Show_Borders_Sheets(bool show) {
  m_showBordersSheets = show;
  WriteProfileInt(kSecView, kShowBordersSheets, show ? 1 : 0);
}

void QSettingsView::Set_Show_snap_grid(bool show) {
  m_showSnapGrid = show;
  WriteProfileInt(kSecView, kShowSnap, show ? 1 : 0);
}

bool QSettingsView::Get_Show_Helper_Lines() { return GetProfileInt(kSecView, kHelperLines, 0) == 1; }

void QSettingsView::Set_Show_Helper_Lines(bool show) { WriteProfileInt(kSecView, kHelperLines, show ? 1 : 0); }

bool QSettingsView::Get_Print_Helper_Lines() { return GetProfileInt(kSecView, kPrintHelperLines, 0) == 1; }

void QSettingsView::Set_Print_Helper_Lines(bool print) {
  WriteProfileInt(kSecView, kPrintHelperLines, print ? 1 : 0);
}

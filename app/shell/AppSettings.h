#pragma once
// The values of the program's settings sheet (folders, control, symbols, others,
// wires and, in service mode, service), read from the settings and written back to
// them. The sheet's windows only show and edit an AppSettingsValues.
#include "CString.h"
#include "WinTypes.h"

struct AppSettingsValues {
  // Folders.
  CString libPath;
  CString sxePath;
  // Control.
  bool confirmDel = true;
  bool confirmDelSymbol = true;
  bool autoScroll = true;
  bool undo = true;
  bool escDeselects = true;
  bool rulers = true;
  int zoomSteps = 0;
  int autoSaveMinutes = 0;
  bool autoSaveBackup = false;
  int drawingMargin = 0;  // world units
  bool textEnterBeforeInsert = false;
  // Symbols.
  double drawingScale = 1.0;
  double lineThicknessCoef = 1.0;
  int renumberingOption = 0;
  int renumberingAddValue = 0;
  bool labelsLeft = false;
  int crossRefSymbols = 0;
  int crossRefWires = 0;
  CString crossRefFormatSymbols;
  CString crossRefFormatWires;
  bool symbolSets = false;
  bool groupNames = false;
  bool searchButton = false;
  // Others.
  int units = 0;
  int junctionRadius = 0;
  CString language;
  bool updateAuto = false;
  bool loadRecentDocs = false;
  bool maximised = false;
  bool newDiagramAtStart = false;
  // Wires.
  bool autoConnect = false;
  bool autoConnectHighlight = false;
  int wireSensitivity = 0;
  bool reuseProps = false;
  COLORREF cableSymbolColour = 0;
  bool adoptWireNames = false;
  // Service (shown only in service mode).
  bool service = false;
  int logLevel = 10;
};

// What a write changed that the running program must follow.
struct AppSettingsChanges {
  bool library = false;         // folder, symbol sets, group names, search button
  bool drawingsFolder = false;  // the drawings pane reloads
  bool crossRefs = false;       // the four cross-reference values
  bool units = false;
  bool language = false;        // applies at the next start, with the default pane layout
};

namespace AppSettings {

// The profile place of the page the sheet opens on.
constexpr const wchar_t* kSection = L"OptionsDlg";
constexpr const wchar_t* kCurrentIndex = L"CurrentIndex";
// The pages' title keys, in the sheet's order; the service page only in service mode.
constexpr const wchar_t* kPageTitles[] = {L"ids_dlg_settings_folders", L"ids_dlg_settings_control",
                                          L"ids_dlg_settings_symbols", L"ids_dlg_settings_others",
                                          L"ids_dlg_settings_wires",   L"ids_dlg_settings_service"};

// The settings as they stand; scale and coefficient are the application's.
AppSettingsValues Read(double drawingScale, double lineThicknessCoef);
// Writes every value back, in the sheet's order, and says what changed.
AppSettingsChanges Write(const AppSettingsValues& values);
// The number of pages: five, six in service mode.
int PageCount(const AppSettingsValues& values);
// The stored start page; one past the last page (or below the first) opens the first.
int StartPage(int pageCount);
void StorePage(int page);

}  // namespace AppSettings

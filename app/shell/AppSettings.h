#pragma once
// The values of the program's settings sheet (folders, control, copying and symbols,
// others, wires, and the service and batch pages when their switches are on), read from
// the settings and written back to them. The sheet's windows only show and edit an
// AppSettingsValues.
#include <vector>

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
  CString defaultTitleBlock;  // a file name in the library's "_TB" folder; empty for none
  // Wires.
  bool autoConnect = false;
  bool autoConnectHighlight = false;
  int wireSensitivity = 0;
  bool reuseProps = false;
  COLORREF cableSymbolColour = 0;
  bool adoptWireNames = false;
  // Service (its page only with the service switch on); the level is written back
  // whether or not the page was shown.
  bool service = false;
  int logLevel = 10;
  // The batch page (only with its switch on); it works at once and keeps no value here.
  bool batch = false;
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
// The pages' tree paths (keys of the "strings" translation, "::" between the levels),
// in the sheet's order; the service and batch pages only when their switches are on.
constexpr const wchar_t* kPagePaths[] = {L"ids_opt_system::ids_dlg_paths",   L"ids_opt_system::ids_dlg_control",
                                         L"ids_opt_system::ids_dlg_copying", L"ids_opt_system::ids_dlg_others",
                                         L"ids_opt_system::ids_dlg_wires",   L"ids_opt_system::ids_dlg_service",
                                         L"ids_opt_system::ids_dlg_qa"};

// The ranges the pages accept.
constexpr int kZoomStepsMin = 0, kZoomStepsMax = 30;
constexpr int kMarginMin = 0, kMarginMax = 50;
constexpr int kAutoSaveMin = 0, kAutoSaveMax = 10;
constexpr int kJunctionRadiusMin = 0, kJunctionRadiusMax = 15;
constexpr int kAddValueMin = 1, kAddValueMax = 20000;
constexpr int kSensitivityMin = 1, kSensitivityMax = 10;
// Scale and coefficient, in tenths.
constexpr int kScaleMin = 2, kScaleMax = 200;
constexpr int kCoefMin = 10, kCoefMax = 100;

// The settings as they stand; scale and coefficient are the application's.
AppSettingsValues Read(double drawingScale, double lineThicknessCoef);
// Writes every value back, in the sheet's order, and says what changed.
AppSettingsChanges Write(const AppSettingsValues& values);
// How many times the settings were written while the program runs: what was worked out
// from them before a later write may no longer hold.
unsigned Generation();
// The number of the program's pages: five, one more for each of the service and the
// batch page shown.
int PageCount(const AppSettingsValues& values);
// The tree paths of the program's pages, in the sheet's order.
std::vector<CString> PagePaths(const AppSettingsValues& values);
// A scale or coefficient as its page shows it: the tenths it is stored in ("1.3" for
// 1.25, which is stored as 13), with the user's decimal separator.
CString FormatTenths(double value);
// A typed scale or coefficient: true, with the number, when the text is a number whose
// tenths lie in min ... max.
bool ParseTenths(const CString& text, int min, int max, double& value);
// The languages offered: the names of the language files beside the program.
std::vector<CString> Languages();
// Stores the language of the user interface, which the program speaks from its next
// start, with the default pane layout (the stored one carries the old language's
// titles). False when it is the language stored already.
bool StoreLanguage(const CString& language);
// The title blocks offered: the files directly in the library's "_TB" folder.
std::vector<CString> TitleBlocks(const CString& libPath);
// The stored page the sheet opens on (counted over the program's pages, then the
// document's); the sheet opens its first page for one it does not have.
int StoredPage();
void StorePage(int page);
// The index over the whole sheet of the document's page at place (0: its first): after
// the five pages, the service and the batch page when their switches show them.
int DocumentPageIndex(int place);

}  // namespace AppSettings

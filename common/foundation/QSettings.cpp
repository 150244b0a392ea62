/*
 * Keeps the program's settings in one shared object backed by the user's profile. The first
 * GetInstance builds the object, and its constructor reads the stored entries, with a built-in
 * default for an absent one. After that the getters work from memory, while each setter changes
 * the member and writes the profile at once, so there is no separate save step. Page, grid and
 * wire numbering settings are replaced and written as whole groups. The rest derives library
 * folders from the library path and picks a language from the environment when none is stored.
 */
#include "foundation/QSettings.h"

#include <cstdlib>
#include <cwchar>

#include "FileSys.h"
#include "Profile.h"
#include "foundation/QNumber.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsIO.h"

namespace {

// Profile sections.
constexpr const wchar_t* kSecControl = L"Control";
// Section and value names are the keys of settings already stored on users' machines. If one
// changes, the old entry is no longer found and its default comes back.
constexpr const wchar_t* kSecSecurity = L"Security";
constexpr const wchar_t* kSecOthers = L"Others";
constexpr const wchar_t* kSecExport = L"Export";
constexpr const wchar_t* kSecCopying = L"Copying";
constexpr const wchar_t* kSecPdEditor = L"PdEditor";
constexpr const wchar_t* kSecTbEditor = L"TB_Editor";
constexpr const wchar_t* kSecPaths = L"Paths";
constexpr const wchar_t* kSecInitValues = L"InitValues";
constexpr const wchar_t* kSecInternal = L"Internal";
constexpr const wchar_t* kSecSymbols = L"Symbols";
constexpr const wchar_t* kSecSettingsPage = L"SettingsPage";
constexpr const wchar_t* kSecSettingsRefGrid = L"SettingsRefGrid";

// Profile values.
constexpr const wchar_t* kAutoConnectSymbol = L"AutoConnectSymbol";
constexpr const wchar_t* kAutoConnectSymbolHilite = L"AutoConnectSymbolHilite";
constexpr const wchar_t* kAutoSaveBak = L"AutoSaveBak";
constexpr const wchar_t* kAutoSaveInt = L"AutoSaveInt";
constexpr const wchar_t* kConfirmDel = L"ConfirmDel";
constexpr const wchar_t* kConfirmDelSymbol = L"ConfirmDelSymbol";
constexpr const wchar_t* kLoadRecentDocs = L"load_recent_docs";
constexpr const wchar_t* kMaxMainWindow = L"MaxMainWindow";
constexpr const wchar_t* kNewDocOnStart = L"NewDocOnStart";
constexpr const wchar_t* kUseUndo = L"UseUndo";
constexpr const wchar_t* kEscDeselects = L"EscDeselects";
constexpr const wchar_t* kWireToolSensitivity = L"WireTool_Sensitivity";
constexpr const wchar_t* kExportFrame = L"ExportFrame";
constexpr const wchar_t* kExportColor = L"ExportColor";
constexpr const wchar_t* kUpdateAuto = L"update_auto";
constexpr const wchar_t* kExportType = L"ExportType";
constexpr const wchar_t* kUseAutoScroll = L"UseAutoScroll";
constexpr const wchar_t* kUseRuler = L"UseRuler";
constexpr const wchar_t* kCopyingRenumberingOption = L"copying_Renumbering_Option";
// Read only when the newer name above has no entry, and not written by the setter.
constexpr const wchar_t* kCopyingRenumberingOptionOld = L"copyingRenumberingOption";
constexpr const wchar_t* kCopyingRenumberingAddValue = L"copyingRenumberingAddValue";
constexpr const wchar_t* kZoomSteps = L"ZoomSteps";
constexpr const wchar_t* kUnits = L"Units";
// One size for section "PdEditor"; section "TB_Editor" uses the separate X and Y entries instead.
constexpr const wchar_t* kViewSize = L"ViewSize";
constexpr const wchar_t* kViewSizeX = L"ViewSizeX";
constexpr const wchar_t* kViewSizeY = L"ViewSizeY";
constexpr const wchar_t* kJunctionRadius = L"JunctionRadius";
constexpr const wchar_t* kLang = L"Lang";
constexpr const wchar_t* kZdgLibrary = L"ZdgLibrary";
constexpr const wchar_t* kFolderSxe = L"FolderSxe";
constexpr const wchar_t* kFolderSxeRecent = L"FolderSxeRecent";
constexpr const wchar_t* kLineThicknessDouble = L"LineThickness_double";
constexpr const wchar_t* kLineColor = L"LineColor";
constexpr const wchar_t* kWireThicknessDouble = L"WireThickness_double";
constexpr const wchar_t* kWireColor = L"WireColor";
constexpr const wchar_t* kLineQLinHead = L"Line_QLin_Head";
constexpr const wchar_t* kLineQLinBody = L"Line_QLin_Body";
constexpr const wchar_t* kWireQLinHead = L"Wire_QLin_Head";
constexpr const wchar_t* kWireQLinBody = L"Wire_QLin_Body";
constexpr const wchar_t* kReuseProps = L"ReuseProps";
constexpr const wchar_t* kSkipLoadPanels = L"SkipLoadPanels";
constexpr const wchar_t* kCurrentTabPageSetup = L"Current_Tab_Page_Setup";
constexpr const wchar_t* kDefaultTb = L"DefaultTb";
constexpr const wchar_t* kIniScale = L"IniScale";
constexpr const wchar_t* kCoefThick = L"CoefThick";
constexpr const wchar_t* kUseAutoSnap = L"UseAutoSnap";
constexpr const wchar_t* kSnap = L"Snap_12";
constexpr const wchar_t* kWantsShowService = L"WantsShowService";
constexpr const wchar_t* kWantsQAService = L"Wants_QA_Service";
constexpr const wchar_t* kDiameterPrefix = L"Diameter_Prefix";

// Section "SettingsPage".
constexpr const wchar_t* kPaperColor = L"PaperColor";
constexpr const wchar_t* kPaperMargins = L"PaperMargins";
constexpr const wchar_t* kDrawFrame = L"DrawFrame";
constexpr const wchar_t* kWantsShowTypes = L"WantsShowTypes";
constexpr const wchar_t* kWantsShowValues = L"WantsShowValues";

// Section "SettingsRefGrid".
constexpr const wchar_t* kGridLeft = L"GridLeft";
constexpr const wchar_t* kGridTop = L"GridTop";
constexpr const wchar_t* kGridRight = L"GridRight";
constexpr const wchar_t* kGridBottom = L"GridBottom";
constexpr const wchar_t* kCenteringMarks = L"CenteringMarks";
constexpr const wchar_t* kFieldSize = L"FieldSize";

// Defaults that are texts.
constexpr const wchar_t* kLangUnset = L"XXX";
// Kept as text because thicknesses and the snap step may have fractions, which an integer entry
// cannot hold.
constexpr const wchar_t* kDefaultThickness = L"2";
constexpr const wchar_t* kDefaultSnap = L"20";
constexpr const wchar_t* kDefaultDefaultTb = L"standard9.kbx";
// Written as an escape so that the character does not depend on the encoding of the source file.
constexpr const wchar_t* kDefaultDiameterPrefix = L"\u00D8";
// Left, top, right, bottom, in the order in which ReadSettingsPage takes the four numbers apart.
constexpr const wchar_t* kDefaultPaperMargins = L"10, 10, 10, 10";

// A number as the profile keeps it: the user's form of the number with a point
// for its decimal separator, so it reads back the same under every locale.
CString ProfileNumber(double x) { return QNumber(x).ToString(); }

// Any stored number other than 0 becomes 1.
int Normalised(const wchar_t* section, const wchar_t* entry, int def) {
  return GetProfileInt(section, entry, def) != 0 ? 1 : 0;
}

}  // namespace

QSettings* QSettings::_instance = nullptr;

namespace {
// Frees an object that was made again after the exit sequence deleted the
// first one (a late log asks for the settings), so nothing is left behind.
struct InstanceReaper {
  // Runs when static objects are destroyed. If the object is already gone, _instance is null and
  // deleting null does nothing.
  ~InstanceReaper() { QSettings::DeleteInstance(); }
} g_reaper;
}  // namespace

QSettings* QSettings::GetInstance() {
  // _instance is set only after the constructor has returned. Code reached from ReadProfile must
  // therefore not call GetInstance: it would still find null and start building another object.
  if (!_instance) _instance = new QSettings();
  return _instance;
}

// May be called repeatedly. A later GetInstance builds a new object, which reads the profile
// afresh.
void QSettings::DeleteInstance() {
  delete _instance;  // the destructor clears _instance
}

QSettings::QSettings() {
  if (!CAppContext::Get()) return;  // used without the program: built-in values only
  ReadProfile();
}

QSettings::~QSettings() {
  // The comparison keeps the shared pointer intact when some other QSettings object is destroyed.
  if (_instance == this) _instance = nullptr;
}

// The last argument of each read is the value used when the entry is absent. Options read through
// Normalised come out as 0 or 1, but their setters keep what they are given: after
// SetAutoSaveBak(5) the member is 5 until the next ReadProfile makes it 1. Values read with plain
// GetProfileInt are taken as stored.
void QSettings::ReadProfile() {
  m_useAutoConnectSymbol = Normalised(kSecControl, kAutoConnectSymbol, 1);
  m_useAutoConnectSymbolHilite = Normalised(kSecControl, kAutoConnectSymbolHilite, 1);
  m_autoSaveBak = Normalised(kSecControl, kAutoSaveBak, 1);
  m_autoSaveInt = GetProfileInt(kSecControl, kAutoSaveInt, 1);
  m_confirmDel = Normalised(kSecSecurity, kConfirmDel, 1);
  m_confirmDelSymbol = Normalised(kSecSecurity, kConfirmDelSymbol, 1);
  m_loadRecentDocs = Normalised(kSecOthers, kLoadRecentDocs, 0);
  m_maxMainWindow = Normalised(kSecOthers, kMaxMainWindow, 1);
  m_newDocOnStart = Normalised(kSecOthers, kNewDocOnStart, 1);
  m_useUndo = Normalised(kSecControl, kUseUndo, 1);
  m_escDeselects = Normalised(kSecControl, kEscDeselects, 1);
  m_wireToolSensitivity = GetProfileInt(kSecControl, kWireToolSensitivity, 7);
  m_exportFrame = Normalised(kSecExport, kExportFrame, 1);
  // Colours travel through the profile as int; the setter casts the other way, so the value
  // survives the round trip.
  m_exportColor = static_cast<COLORREF>(GetProfileInt(kSecExport, kExportColor, 0));
  m_updateAuto = Normalised(kSecOthers, kUpdateAuto, 1);
  // Only the three areas the export knows; any other stored number is the default area.
  m_exportType = GetProfileInt(kSecExport, kExportType, Export_Used);
  // The test relies on Export_Whole_Frame being the lowest and Export_Used the highest value of
  // the export areas. An area added outside that range would be turned into Export_Used here.
  if (m_exportType < Export_Whole_Frame || m_exportType > Export_Used) m_exportType = Export_Used;
  m_useAutoScroll = GetProfileInt(kSecControl, kUseAutoScroll, 0);
  m_useRuler = GetProfileInt(kSecControl, kUseRuler, 1);

  // The renumbering option moved to a new value name; the old one is mapped.
  constexpr int kAbsent = 99;
  // 99 stands for "no entry", so it must not become a real option: a stored 99 would be taken as
  // absent.
  m_copyingRenumberingOption = GetProfileInt(kSecCopying, kCopyingRenumberingOption, kAbsent);
  if (m_copyingRenumberingOption == kAbsent) {
    // Old 1, 2 and 3 become 0, 1 and 4; anything else becomes 1. With neither entry stored, the
    // default 2 also gives 1. The result is not written back, so the mapping is repeated at each
    // start until SetCopyingRenumberingOption stores the new entry.
    switch (GetProfileInt(kSecCopying, kCopyingRenumberingOptionOld, 2)) {
      case 1: m_copyingRenumberingOption = 0; break;
      case 2: m_copyingRenumberingOption = 1; break;
      case 3: m_copyingRenumberingOption = 4; break;
      default: m_copyingRenumberingOption = 1; break;
    }
  }
  m_copyingRenumberingAddValue = GetProfileInt(kSecCopying, kCopyingRenumberingAddValue, 100);
  m_zoomSteps = GetProfileInt(kSecControl, kZoomSteps, 5);
  m_units = GetProfileInt(kSecOthers, kUnits, Units_Metric);
  m_zdgEditorSize = GetProfileInt(kSecPdEditor, kViewSize, 5);
  m_tbEditorSize.cx = GetProfileInt(kSecTbEditor, kViewSizeX, 15);
  m_tbEditorSize.cy = GetProfileInt(kSecTbEditor, kViewSizeY, 3);
  m_junctionRadius = GetProfileInt(kSecOthers, kJunctionRadius, 7);

  m_lang = GetProfileString(kSecOthers, kLang, kLangUnset);
  // Normally true only on the first start. The detected language is stored right away, so later
  // changes to the environment no longer affect it. A stored "XXX" would bring the detection back.
  if (m_lang == kLangUnset) {
    m_lang = DetectUsersLang();
    WriteProfileString(kSecOthers, kLang, m_lang);
  }

  // The profile keeps folders as the file system writes them; older entries in the
  // stored form read the same.
  m_libPath = FileSys::FromSystemText(GetProfileString(kSecPaths, kZdgLibrary, L""));
  m_sxePath = FileSys::FromSystemText(GetProfileString(kSecPaths, kFolderSxe, L""));
  // The folder diagrams were last opened from, so that Open starts there after a restart.
  m_sxePathRecent = FileSys::FromSystemText(GetProfileString(kSecPaths, kFolderSxeRecent, L""));
  // Counterpart of SetInitLineThickness, which stores the number as text with a point.
  m_initLineThickness = QUtilsConvert::String2Double(GetProfileString(kSecInitValues, kLineThicknessDouble, kDefaultThickness));
  m_initLineColor = static_cast<COLORREF>(GetProfileInt(kSecInitValues, kLineColor, 0));
  m_initWireThickness = QUtilsConvert::String2Double(GetProfileString(kSecInitValues, kWireThicknessDouble, kDefaultThickness));
  m_initWireColor = static_cast<COLORREF>(GetProfileInt(kSecInitValues, kWireColor, 0));
  m_initLineQlinHead = GetProfileString(kSecInitValues, kLineQLinHead, L"");
  m_initLineQlinBody = GetProfileString(kSecInitValues, kLineQLinBody, L"");
  m_initWireQlinHead = GetProfileString(kSecInitValues, kWireQLinHead, L"");
  m_initWireQlinBody = GetProfileString(kSecInitValues, kWireQLinBody, L"");
  m_reuseProps = GetProfileInt(kSecOthers, kReuseProps, 0);
  m_skipLoadPanels = GetProfileInt(kSecInternal, kSkipLoadPanels, 0);
  m_currentTabPageSetup = GetProfileInt(kSecInternal, kCurrentTabPageSetup, 0);
  m_defaultTb = GetProfileString(kSecOthers, kDefaultTb, kDefaultDefaultTb);
  m_iniScale = GetProfileInt(kSecSymbols, kIniScale, 10);
  m_coefThick = GetProfileInt(kSecSymbols, kCoefThick, 10);
  m_useAutoSnap = GetProfileInt(kSecOthers, kUseAutoSnap, 0);
  m_snap = QUtilsConvert::String2Double(GetProfileString(kSecOthers, kSnap, kDefaultSnap));
  m_wantsShowService = GetProfileInt(kSecInternal, kWantsShowService, 0);
  m_wantsQAService = GetProfileInt(kSecInternal, kWantsQAService, 0);
  m_diameterPrefix = GetProfileString(kSecOthers, kDiameterPrefix, kDefaultDiameterPrefix);

  // These two groups are read entry by entry in this class; the four after them load themselves
  // through their own methods.
  ReadSettingsPage();
  ReadSettingsRefGrid();
  m_settingsNumberingWire.Load();
  m_settingsSymbol.LoadFromRegistry();
  m_settingsCables.LoadFromRegistry();
  m_settingsView.LoadFromRegistry();
}

void QSettings::ReadSettingsPage() {
  // 16777215 is 0xFFFFFF, which is white as a COLORREF.
  m_settingsPage.SetPaperColor(static_cast<COLORREF>(GetProfileInt(kSecSettingsPage, kPaperColor, 16777215)));
  CRect margins;
  QUtilsConvert::String2Quad(GetProfileString(kSecSettingsPage, kPaperMargins, kDefaultPaperMargins),
                             margins.left, margins.top, margins.right, margins.bottom);
  m_settingsPage.SetPageMargins(margins);
  // The comparison with 1 is stricter than Normalised: a stored 2 reads as off here, whereas
  // Normalised would make it on.
  m_settingsPage.SetOramovani(GetProfileInt(kSecSettingsPage, kDrawFrame, 1) == 1);
  m_settingsPage.SetShow_types(GetProfileInt(kSecSettingsPage, kWantsShowTypes, 1) == 1);
  m_settingsPage.SetShow_values(GetProfileInt(kSecSettingsPage, kWantsShowValues, 1) == 1);
  // Not kept in the profile: whatever a page given to SetSettingsPage says, the flag is true again
  // after the next read.
  m_settingsPage.SetIncludeMargins(true);
}

void QSettings::ReadSettingsRefGrid() {
  // New diagrams show the zones that cross references name: rows down the left edge,
  // columns along the top.
  m_settingsRefGrid.SetGridLeft(GetProfileInt(kSecSettingsRefGrid, kGridLeft, 1) == 1);
  m_settingsRefGrid.SetGridTop(GetProfileInt(kSecSettingsRefGrid, kGridTop, 1) == 1);
  m_settingsRefGrid.SetGridRight(GetProfileInt(kSecSettingsRefGrid, kGridRight, 0) == 1);
  m_settingsRefGrid.SetGridBottom(GetProfileInt(kSecSettingsRefGrid, kGridBottom, 0) == 1);
  m_settingsRefGrid.SetCenteringMarks(GetProfileInt(kSecSettingsRefGrid, kCenteringMarks, 0) == 1);
  m_settingsRefGrid.SetFieldSize(GetProfileInt(kSecSettingsRefGrid, kFieldSize, 50));
}

// ---- setters ----------------------------------------------------------------

void QSettings::SetUseAutoConnectSymbol(int use) {
  // The pattern of the simple setters: member first, then the entry under the same section and
  // name that ReadProfile uses. If the two names differ, the setting seems to work but is lost at
  // the next start.
  m_useAutoConnectSymbol = use;
  WriteProfileInt(kSecControl, kAutoConnectSymbol, use);
}
void QSettings::SetUseAutoConnectSymbolHilite(int use) {
  m_useAutoConnectSymbolHilite = use;
  WriteProfileInt(kSecControl, kAutoConnectSymbolHilite, use);
}
void QSettings::SetAutoSaveBak(int bak) {
  m_autoSaveBak = bak;
  WriteProfileInt(kSecControl, kAutoSaveBak, bak);
}
// Stored as given, without a range check here or in ReadProfile.
void QSettings::SetAutoSaveInt(int minutes) {
  m_autoSaveInt = minutes;
  WriteProfileInt(kSecControl, kAutoSaveInt, minutes);
}
void QSettings::SetConfirmDel(int confirm) {
  m_confirmDel = confirm;
  WriteProfileInt(kSecSecurity, kConfirmDel, confirm);
}
void QSettings::SetConfirmDelSymbol(int confirm) {
  m_confirmDelSymbol = confirm;
  WriteProfileInt(kSecSecurity, kConfirmDelSymbol, confirm);
}
void QSettings::SetLoadRecentDocs(int load) {
  m_loadRecentDocs = load;
  WriteProfileInt(kSecOthers, kLoadRecentDocs, load);
}
void QSettings::SetMaxMainWindow(int max) {
  m_maxMainWindow = max;
  WriteProfileInt(kSecOthers, kMaxMainWindow, max);
}
void QSettings::SetNewDocOnStart(int create) {
  m_newDocOnStart = create;
  WriteProfileInt(kSecOthers, kNewDocOnStart, create);
}
void QSettings::SetUseUndo(int use) {
  m_useUndo = use;
  WriteProfileInt(kSecControl, kUseUndo, use);
}
void QSettings::SetEscDeselects(int deselects) {
  m_escDeselects = deselects;
  WriteProfileInt(kSecControl, kEscDeselects, deselects);
}
void QSettings::Set_WireTool_Sensitivity(int sensitivity) {
  m_wireToolSensitivity = sensitivity;
  WriteProfileInt(kSecControl, kWireToolSensitivity, sensitivity);
}
void QSettings::SetExportFrame(int frame) {
  m_exportFrame = frame;
  WriteProfileInt(kSecExport, kExportFrame, frame);
}
// The cast to int is undone by the cast to COLORREF in ReadProfile.
void QSettings::SetExportColor(COLORREF color) {
  m_exportColor = color;
  WriteProfileInt(kSecExport, kExportColor, static_cast<int>(color));
}
void QSettings::SetUpdateAuto(int update) {
  m_updateAuto = update;
  WriteProfileInt(kSecOthers, kUpdateAuto, update);
}
// The type is not checked here. An unknown one stays in force until the next ReadProfile replaces
// it with Export_Used.
void QSettings::SetExportType(int type) {
  m_exportType = type;
  WriteProfileInt(kSecExport, kExportType, type);
}
void QSettings::SetUseAutoScroll(int use) {
  m_useAutoScroll = use;
  WriteProfileInt(kSecControl, kUseAutoScroll, use);
}
void QSettings::SetUseRuler(int use) {
  m_useRuler = use;
  WriteProfileInt(kSecControl, kUseRuler, use);
}
// Writes only the newer entry. Once it exists, ReadProfile no longer looks at the old one.
void QSettings::SetCopyingRenumberingOption(int option) {
  m_copyingRenumberingOption = option;
  WriteProfileInt(kSecCopying, kCopyingRenumberingOption, option);
}
void QSettings::SetCopyingRenumberingAddValue(int value) {
  m_copyingRenumberingAddValue = value;
  WriteProfileInt(kSecCopying, kCopyingRenumberingAddValue, value);
}
void QSettings::SetZoomSteps(int steps) {
  m_zoomSteps = steps;
  WriteProfileInt(kSecControl, kZoomSteps, steps);
}
// Returns true only when the units really changed, so a caller can limit follow-up work to that
// case. Setting the same units again does not touch the profile.
bool QSettings::SetUnits(int units) {
  if (units == m_units) return false;
  m_units = units;
  WriteProfileInt(kSecOthers, kUnits, units);
  return true;
}
void QSettings::SetZdgEditorSize(int size) {
  m_zdgEditorSize = size;
  WriteProfileInt(kSecPdEditor, kViewSize, size);
}
// Width and height are separate integer entries and must both be written, since ReadProfile gives
// an absent one its own default of 15 or 3.
void QSettings::SetTbEditorSize(const CSize& size) {
  m_tbEditorSize = size;
  WriteProfileInt(kSecTbEditor, kViewSizeX, size.cx);
  WriteProfileInt(kSecTbEditor, kViewSizeY, size.cy);
}
void QSettings::SetJunctionRadius(int radius) {
  m_junctionRadius = radius;
  WriteProfileInt(kSecOthers, kJunctionRadius, radius);
}
// Any text other than "XXX" stored here keeps ReadProfile from detecting the language again.
void QSettings::SetLang(const CString& lang) {
  m_lang = lang;
  WriteProfileString(kSecOthers, kLang, lang);
}
// Returns true when the path differs from the current one. The texts are compared exactly, so the
// same folder written in another letter case counts as a change. The member keeps the path as
// given; only the profile gets the system form, which ReadProfile converts back.
bool QSettings::SetLibPath(const CString& path) {
  if (path == m_libPath) return false;
  m_libPath = path;
  WriteProfileString(kSecPaths, kZdgLibrary, FileSys::ToSystemText(path));
  return true;
}
// Unlike SetLibPath, this writes the entry even when the path is the same.
void QSettings::SetSxePath(const CString& path) {
  m_sxePath = path;
  WriteProfileString(kSecPaths, kFolderSxe, FileSys::ToSystemText(path));
}
void QSettings::SetSxePathRecent(const CString& path) {
  m_sxePathRecent = path;
  WriteProfileString(kSecPaths, kFolderSxeRecent, FileSys::ToSystemText(path));
}
// The member keeps the full double, while the profile gets the text form, so after a restart the
// value is whatever that text reads back as.
void QSettings::SetInitLineThickness(double thickness) {
  m_initLineThickness = thickness;
  const CString text = ProfileNumber(thickness);
  WriteProfileString(kSecInitValues, kLineThicknessDouble, text);
}
void QSettings::SetInitLineColor(COLORREF color) {
  m_initLineColor = color;
  WriteProfileInt(kSecInitValues, kLineColor, static_cast<int>(color));
}
void QSettings::SetInitWireThickness(double thickness) {
  m_initWireThickness = thickness;
  const CString text = ProfileNumber(thickness);
  WriteProfileString(kSecInitValues, kWireThicknessDouble, text);
}
void QSettings::SetInitWireColor(COLORREF color) {
  m_initWireColor = color;
  WriteProfileInt(kSecInitValues, kWireColor, static_cast<int>(color));
}
void QSettings::SetInitLine_Qlin_Head(const CString& name) {
  m_initLineQlinHead = name;
  WriteProfileString(kSecInitValues, kLineQLinHead, name);
}
void QSettings::SetInitLine_Qlin_Body(const CString& name) {
  m_initLineQlinBody = name;
  WriteProfileString(kSecInitValues, kLineQLinBody, name);
}
void QSettings::SetInitWire_Qlin_Head(const CString& name) {
  m_initWireQlinHead = name;
  WriteProfileString(kSecInitValues, kWireQLinHead, name);
}
void QSettings::SetInitWire_Qlin_Body(const CString& name) {
  m_initWireQlinBody = name;
  WriteProfileString(kSecInitValues, kWireQLinBody, name);
}
void QSettings::SetReuseProps(int reuse) {
  m_reuseProps = reuse;
  WriteProfileInt(kSecOthers, kReuseProps, reuse);
}
void QSettings::SetSkipLoadPanels(int skip) {
  m_skipLoadPanels = skip;
  WriteProfileInt(kSecInternal, kSkipLoadPanels, skip);
}
// Remembers the tab across restarts, because ReadProfile fetches it again; the default is 0.
void QSettings::SetCurrentTabInPageSetup(int tab) {
  m_currentTabPageSetup = tab;
  WriteProfileInt(kSecInternal, kCurrentTabPageSetup, tab);
}
void QSettings::SetDefaultTb(const CString& name) {
  m_defaultTb = name;
  WriteProfileString(kSecOthers, kDefaultTb, name);
}
void QSettings::SetIniScale(int scale) {
  m_iniScale = scale;
  WriteProfileInt(kSecSymbols, kIniScale, scale);
}
void QSettings::SetCoefThick(int coef) {
  m_coefThick = coef;
  WriteProfileInt(kSecSymbols, kCoefThick, coef);
}
void QSettings::SetUseAutoSnap(int use) {
  m_useAutoSnap = use;
  WriteProfileInt(kSecOthers, kUseAutoSnap, use);
}
// Stored as text like the thicknesses, so a fractional step is possible.
void QSettings::SetSnap(double snap) {
  m_snap = snap;
  WriteProfileString(kSecOthers, kSnap, ProfileNumber(snap));
}

// ---- groups -------------------------------------------------------------------

void QSettings::SetSettingsPage(const QSettingsPage& page) {
  // The member must be replaced first, because the save method takes its values from it.
  m_settingsPage = page;
  SaveSettingsPageToRegistry();
}

void QSettings::SetRefGridSettings(const QSettingsRefGrid& grid) {
  m_settingsRefGrid = grid;
  // Writes from the member just assigned, not from the argument.
  SetRefGridSettingsToRegistry();
}

void QSettings::SetSettingsNumberingWire(const QSettingsNumberingWire& numbering) {
  m_settingsNumberingWire = numbering;
  // The group writes itself, just as ReadProfile lets it load itself.
  m_settingsNumberingWire.WriteToRegistry();
}

// Mirror of ReadSettingsPage: a value added to one needs the same section and name in the other,
// or it does not survive a restart.
void QSettings::SaveSettingsPageToRegistry() {
  const CRect m = m_settingsPage.GetPageMargins();
  WriteProfileInt(kSecSettingsPage, kPaperColor, static_cast<int>(m_settingsPage.GetPaperColor()));
  // The order must match the one String2Quad is given when reading, otherwise the margins change
  // sides.
  WriteProfileString(kSecSettingsPage, kPaperMargins, QUtilsConvert::Quad2String(m.left, m.top, m.right, m.bottom));
  WriteProfileInt(kSecSettingsPage, kDrawFrame, m_settingsPage.GetOramovani());
  WriteProfileInt(kSecSettingsPage, kWantsShowTypes, m_settingsPage.GetShow_types());
  WriteProfileInt(kSecSettingsPage, kWantsShowValues, m_settingsPage.GetShow_values());
}

void QSettings::SetRefGridSettingsToRegistry() {
  // Written strictly as 1 or 0 because ReadSettingsRefGrid accepts only 1 as on.
  WriteProfileInt(kSecSettingsRefGrid, kGridLeft, m_settingsRefGrid.GetGridLeft() ? 1 : 0);
  WriteProfileInt(kSecSettingsRefGrid, kGridTop, m_settingsRefGrid.GetGridTop() ? 1 : 0);
  WriteProfileInt(kSecSettingsRefGrid, kGridRight, m_settingsRefGrid.GetGridRight() ? 1 : 0);
  WriteProfileInt(kSecSettingsRefGrid, kGridBottom, m_settingsRefGrid.GetGridBottom() ? 1 : 0);
  WriteProfileInt(kSecSettingsRefGrid, kCenteringMarks, m_settingsRefGrid.GetCenteringMarks() ? 1 : 0);
  WriteProfileInt(kSecSettingsRefGrid, kFieldSize, m_settingsRefGrid.GetFieldSize());
}

// ---- folders inside the library -----------------------------------------------

CString QSettings::GetPathConfsRepCols(const CString& name) const {
  // The path is built from m_libPath on each call, so a new library path takes effect at once. The
  // name comes without its extension: "abc" gives "abc.xml" in the configuration folder.
  return QUtilsIO::GetConfFolder(m_libPath) + L"\\" + name + L".xml";
}
CString QSettings::GetPathConfsStyleTemp() const {
  return QUtilsIO::GetConfFolder(m_libPath) + L"\\styles\\temp.xml";
}
CString QSettings::GetPathConfsStylePerm() const {
  return QUtilsIO::GetConfFolder(m_libPath) + L"\\styles\\perm.xml";
}
// Ends with a backslash, so a file name can be appended directly. GetPathSnippets below has none,
// and its callers must add one.
CString QSettings::GetPathDimStyles() const { return QUtilsIO::GetConfFolder(m_libPath) + L"\\dimstyles\\"; }
CString QSettings::GetPathSnippets() const { return QUtilsIO::GetConfFolder(m_libPath) + L"\\snippets"; }
CString QSettings::GetTbPath() const { return m_libPath + L"\\_TB"; }

// Cuts the library path and the separator after it from a full path. With the library "C:\lib" (6
// characters) skip is 7, and "C:\lib\a\b.xml" becomes "a\b.xml". Only lengths are used and the
// beginning is not compared, so the path must lie inside the library and m_libPath must not end
// with a backslash. The library folder itself gives an empty text.
CString QSettings::FullPathToMiniPath(const CString& path) const {
  const int skip = m_libPath.GetLength() + 1;
  return skip >= path.GetLength() ? CString() : path.Mid(skip);
}

// ---- language ------------------------------------------------------------------

CString QSettings::LangNameOfPrimaryLanguage(int primaryLanguage) {
  // The low 10 bits of a Windows language identifier are the primary language and the rest the
  // sublanguage: 0x0405 & 0x3FF is 0x05, "cesky". A bare primary number passes through unchanged.
  switch (primaryLanguage & 0x3FF) {
    case 0x01: return L"arabic";
    case 0x02: return L"bulgarian";
    case 0x03: return L"catala";
    case 0x04: return L"chinese";
    case 0x05: return L"cesky";
    case 0x07: return L"deutsch";
    case 0x08: return L"greek";
    case 0x09: return L"english";
    case 0x0A: return L"espanol";
    case 0x0C: return L"francais";
    case 0x0E: return L"magyar";
    case 0x10: return L"italiano";
    case 0x11: return L"japanese";
    case 0x13: return L"nederlands";
    case 0x14: return L"norwegian";
    case 0x15: return L"polski";
    case 0x16: return L"portuguese";
    case 0x18: return L"romanian";
    // Windows gives Croatian, Serbian and Bosnian the same primary number, so the locales "hr",
    // "sr" and "bs" all arrive here.
    case 0x1A: return L"serbian_cir";
    case 0x1B: return L"slovensky";
    case 0x1F: return L"turkish";
    case 0x24: return L"slovenian";
    case 0x27: return L"lithuanian";
    // Also reached by 0, the result for an unknown locale, and by languages that kCodes lists but
    // this switch does not, such as Danish (0x06) or Russian (0x19).
    default: return L"english";
  }
}

int QSettings::PrimaryLanguageOfLocale(const CString& locale) {
  // The language part of "ll_CC.codeset@modifier".
  CString lang = locale.SpanExcluding(L"_.@");
  // The codes in the table are lower case and the comparison is exact, so "DE_de.UTF-8" is cut to
  // "DE" and must become "de" to match.
  lang.MakeLower();
  struct Entry {
    const wchar_t* code;
    int primary;
  };
  // Several codes may share one number: "no", "nb" and "nn" are all 0x14. The whole language part
  // must match, so a three-letter code finds nothing.
  static const Entry kCodes[] = {
      {L"ar", 0x01}, {L"bg", 0x02}, {L"ca", 0x03}, {L"zh", 0x04}, {L"cs", 0x05}, {L"da", 0x06},
      {L"de", 0x07}, {L"el", 0x08}, {L"en", 0x09}, {L"es", 0x0A}, {L"fi", 0x0B}, {L"fr", 0x0C},
      {L"he", 0x0D}, {L"hu", 0x0E}, {L"is", 0x0F}, {L"it", 0x10}, {L"ja", 0x11}, {L"ko", 0x12},
      {L"nl", 0x13}, {L"no", 0x14}, {L"nb", 0x14}, {L"nn", 0x14}, {L"pl", 0x15}, {L"pt", 0x16},
      {L"ro", 0x18}, {L"ru", 0x19}, {L"hr", 0x1A}, {L"sr", 0x1A}, {L"bs", 0x1A}, {L"sk", 0x1B},
      {L"sq", 0x1C}, {L"sv", 0x1D}, {L"th", 0x1E}, {L"tr", 0x1F}, {L"uk", 0x22}, {L"sl", 0x24},
      {L"et", 0x25}, {L"lv", 0x26}, {L"lt", 0x27},
  };
  for (const Entry& e : kCodes)
    if (lang == e.code) return e.primary;
  // Locales such as "C" and "POSIX" end here, and LangNameOfPrimaryLanguage turns 0 into
  // "english".
  return 0;
}

CString QSettings::LangNameOfEnvironment() {
  // The order is the precedence POSIX gives these variables for messages. The first one that is
  // set and not empty decides, even if its language is unknown: with LC_ALL "C" and LANG "de_DE"
  // the result is "english", not "deutsch".
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // getenv returns null for an unset variable, so the pointer is tested before its first
    // character.
    const char* value = std::getenv(name);
    if (value && *value) return LangNameOfPrimaryLanguage(PrimaryLanguageOfLocale(CString(value)));
  }
  return LangNameOfPrimaryLanguage(0);
}

// ReadProfile stores the result, so it is the name returned by UsableLang that is kept, not the
// raw one from the environment.
CString QSettings::DetectUsersLang() { return QTranslator::UsableLang(LangNameOfEnvironment()); }

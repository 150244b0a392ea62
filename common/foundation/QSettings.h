#pragma once
// The program's settings: one process-wide object that reads every value once
// from the profile and writes each value back the moment it is set.
#include "CString.h"
#include "Geometry.h"
#include "WinTypes.h"
#include "foundation/QSettingsCables.h"
#include "foundation/QSettingsNumberingWire.h"
#include "foundation/QSettingsPage.h"
#include "foundation/QSettingsRefGrid.h"
#include "foundation/QSettingsSymbol.h"
#include "foundation/QSettingsView.h"
#include "foundation/QSettings_QA.h"

// Unit system of the user.
enum Units_MI { Units_Metric = 0, Units_Imperial_Decimal = 1, Units_Imperial_Fraction = 2 };

// How pasted symbols are renumbered.
enum Enum_Renumber_Option {
  Renumber_First_Free = 1,
  Renumber_Next_Free_Above = 2,
  Renumber_After_Highest = 3,
  Renumber_Add_Value = 4,
};

// What an image export of a view covers.
enum exportToImageType { Export_Whole_Frame = 0, Export_Whole = 1, Export_Used = 2 };

class QSettings {
 public:
  // The one object, created (reading the whole profile) on the first call.
  static QSettings* GetInstance();
  // Deletes the object (the program's exit). A later GetInstance makes a new one.
  static void DeleteInstance();
  // Whether the object exists now.
  static bool HasInstance() { return _instance != nullptr; }

  QSettings(const QSettings&) = delete;
  QSettings& operator=(const QSettings&) = delete;
  virtual ~QSettings();

  // ---- plain values ----
  int GetUseAutoConnectSymbol() const { return m_useAutoConnectSymbol; }
  void SetUseAutoConnectSymbol(int use);
  int GetUseAutoConnectSymbolHilite() const { return m_useAutoConnectSymbolHilite; }
  void SetUseAutoConnectSymbolHilite(int use);
  int GetAutoSaveBak() const { return m_autoSaveBak; }
  void SetAutoSaveBak(int bak);
  int GetAutoSaveInt() const { return m_autoSaveInt; }
  void SetAutoSaveInt(int minutes);
  int GetConfirmDel() const { return m_confirmDel; }
  void SetConfirmDel(int confirm);
  int GetConfirmDelSymbol() const { return m_confirmDelSymbol; }
  void SetConfirmDelSymbol(int confirm);
  int GetLoadRecentDocs() const { return m_loadRecentDocs; }
  void SetLoadRecentDocs(int load);
  int GetMaxMainWindow() const { return m_maxMainWindow; }
  void SetMaxMainWindow(int max);
  int GetNewDocOnStart() const { return m_newDocOnStart; }
  void SetNewDocOnStart(int create);
  int GetUseUndo() const { return m_useUndo; }
  void SetUseUndo(int use);
  int GetEscDeselects() const { return m_escDeselects; }
  void SetEscDeselects(int deselects);
  int Get_WireTool_Sensitivity() const { return m_wireToolSensitivity; }
  void Set_WireTool_Sensitivity(int sensitivity);
  int GetExportFrame() const { return m_exportFrame; }
  void SetExportFrame(int frame);
  COLORREF GetExportColor() const { return m_exportColor; }
  void SetExportColor(COLORREF color);
  int GetUpdateAuto() const { return m_updateAuto; }
  void SetUpdateAuto(int update);
  exportToImageType GetExportType() const { return static_cast<exportToImageType>(m_exportType); }
  void SetExportType(int type);
  int GetUseAutoScroll() const { return m_useAutoScroll; }
  void SetUseAutoScroll(int use);
  // Inverts automatic scrolling in memory only.
  void Toggle_Auto_Scrolling() { m_useAutoScroll = !m_useAutoScroll; }
  int GetUseRuler() const { return m_useRuler; }
  void SetUseRuler(int use);
  Enum_Renumber_Option GetCopyingRenumberingOption() const {
    return static_cast<Enum_Renumber_Option>(m_copyingRenumberingOption);
  }
  void SetCopyingRenumberingOption(int option);
  int GetCopyingRenumberingAddValue() const { return m_copyingRenumberingAddValue; }
  void SetCopyingRenumberingAddValue(int value);
  int GetZoomSteps() const { return m_zoomSteps; }
  void SetZoomSteps(int steps);
  Units_MI GetUnits() const { return static_cast<Units_MI>(m_units); }
  // False (and nothing written) when the units do not change.
  bool SetUnits(int units);
  int GetZdgEditorSize() const { return m_zdgEditorSize; }
  void SetZdgEditorSize(int size);
  CSize GetTbEditorSize() const { return m_tbEditorSize; }
  void SetTbEditorSize(const CSize& size);
  int GetJunctionRadius() const { return m_junctionRadius; }
  void SetJunctionRadius(int radius);
  // Name of the user-interface language (the language file's name).
  CString GetLang() const { return m_lang; }
  void SetLang(const CString& lang);
  // Root folder of the symbol library.
  CString GetLibPath() const { return m_libPath; }
  // False (and nothing written) when the folder does not change (case counts).
  bool SetLibPath(const CString& path);
  // Folder of the user's drawings.
  CString GetSxePath() const { return m_sxePath; }
  void SetSxePath(const CString& path);
  // Folder diagrams were last opened from: kept in the profile, read back at start.
  CString GetSxePathRecent() const { return m_sxePathRecent; }
  void SetSxePathRecent(const CString& path);
  double GetInitLineThickness() const { return m_initLineThickness; }
  void SetInitLineThickness(double thickness);
  COLORREF GetInitLineColor() const { return m_initLineColor; }
  void SetInitLineColor(COLORREF color);
  double GetInitWireThickness() const { return m_initWireThickness; }
  void SetInitWireThickness(double thickness);
  COLORREF GetInitWireColor() const { return m_initWireColor; }
  void SetInitWireColor(COLORREF color);
  CString GetInitLine_Qlin_Head() const { return m_initLineQlinHead; }
  void SetInitLine_Qlin_Head(const CString& name);
  CString GetInitLine_Qlin_Body() const { return m_initLineQlinBody; }
  void SetInitLine_Qlin_Body(const CString& name);
  CString GetInitWire_Qlin_Head() const { return m_initWireQlinHead; }
  void SetInitWire_Qlin_Head(const CString& name);
  CString GetInitWire_Qlin_Body() const { return m_initWireQlinBody; }
  void SetInitWire_Qlin_Body(const CString& name);
  int GetReuseProps() const { return m_reuseProps; }
  void SetReuseProps(int reuse);
  int GetSkipLoadPanels() const { return m_skipLoadPanels; }
  void SetSkipLoadPanels(int skip);
  int GetCurrentTabInPageSetup() const { return m_currentTabPageSetup; }
  void SetCurrentTabInPageSetup(int tab);
  // File name of the title block that new drawings get.
  CString GetDefaultTb() const { return m_defaultTb; }
  void SetDefaultTb(const CString& name);
  // Drawing scale in tenths (10 stands for 1.0).
  int GetIniScale() const { return m_iniScale; }
  void SetIniScale(int scale);
  // Line-width coefficient in tenths (10 stands for 1.0).
  int GetCoefThick() const { return m_coefThick; }
  void SetCoefThick(int coef);
  int GetUseAutoSnap() const { return m_useAutoSnap; }
  void SetUseAutoSnap(int use);
  double GetSnap() const { return m_snap; }
  void SetSnap(double snap);
  // Service mode: logged errors are also shown to the main window.
  int GetWantsShowService() const { return m_wantsShowService; }
  int GetWants_QA_Service() const { return m_wantsQAService; }
  // Prefix of diameter dimensions.
  CString Get_Diameter_Prefix() const { return m_diameterPrefix; }

  // ---- setting groups ----
  QSettingsPage GetSettingsPage() const { return m_settingsPage; }
  void SetSettingsPage(const QSettingsPage& page);
  QSettingsRefGrid GetSettingsRefGrid() const { return m_settingsRefGrid; }
  void SetRefGridSettings(const QSettingsRefGrid& grid);
  QSettingsNumberingWire GetSettingsNumberingWire() const { return m_settingsNumberingWire; }
  void SetSettingsNumberingWire(const QSettingsNumberingWire& numbering);
  QSettingsSymbol* GetSettingsSymbols() { return &m_settingsSymbol; }
  QSettingsCables* GetSettingsCables() { return &m_settingsCables; }
  QSettingsView* GetSettingsView() { return &m_settingsView; }
  QSettings_QA* GetSettings_QA() { return &m_settingsQA; }
  void SaveSettingsPageToRegistry();
  void SetRefGridSettingsToRegistry();

  // ---- folders inside the symbol library ----
  // The configuration files lie in the library's configuration folder, whatever the
  // case of its name on disk (QUtilsIO::GetConfFolder); "_CONF" when there is none.
  CString GetPathConfsRepCols(const CString& name) const;
  CString GetPathConfsStyleTemp() const;
  CString GetPathConfsStylePerm() const;
  CString GetPathDimStyles() const;
  CString GetPathSnippets() const;
  CString GetTbPath() const;
  // The path relative to the library folder (whether it lies inside is not tested).
  CString FullPathToMiniPath(const CString& path) const;

  // The language of a primary language identifier (the low 10 bits of a
  // Windows language identifier); "english" for any language not listed.
  static CString LangNameOfPrimaryLanguage(int primaryLanguage);
  // The primary language of a POSIX locale name such as "de_DE.UTF-8"; 0 when unknown.
  static int PrimaryLanguageOfLocale(const CString& locale);
  // The language of the user's messages as POSIX chooses it (LC_ALL, then
  // LC_MESSAGES, then LANG), whether or not the program has a file for it.
  static CString LangNameOfEnvironment();

 private:
  QSettings();
  void ReadProfile();
  void ReadSettingsPage();
  void ReadSettingsRefGrid();
  // Chooses the language file from the user's locale: English when the program has
  // no file for the user's language, so that the profile names a language it speaks.
  static CString DetectUsersLang();

  static QSettings* _instance;

  int m_useAutoConnectSymbol = 1;
  int m_useAutoConnectSymbolHilite = 1;
  int m_autoSaveBak = 1;
  int m_autoSaveInt = 1;
  int m_confirmDel = 1;
  int m_confirmDelSymbol = 1;
  int m_loadRecentDocs = 0;
  int m_maxMainWindow = 1;
  int m_newDocOnStart = 1;
  int m_useUndo = 1;
  int m_escDeselects = 1;
  int m_wireToolSensitivity = 50;
  int m_exportFrame = 1;
  COLORREF m_exportColor = 0;
  int m_updateAuto = 1;
  int m_exportType = Export_Used;
  int m_useAutoScroll = 0;
  int m_useRuler = 1;
  int m_copyingRenumberingOption = Renumber_First_Free;
  int m_copyingRenumberingAddValue = 100;
  int m_zoomSteps = 15;
  int m_units = Units_Metric;
  int m_zdgEditorSize = 5;
  CSize m_tbEditorSize{0, 0};
  int m_junctionRadius = 7;
  CString m_lang;
  CString m_libPath;
  CString m_sxePath;
  CString m_sxePathRecent;
  double m_initLineThickness = 2;
  COLORREF m_initLineColor = 0;
  double m_initWireThickness = 2;
  COLORREF m_initWireColor = 0;
  CString m_initLineQlinHead;
  CString m_initLineQlinBody;
  CString m_initWireQlinHead;
  CString m_initWireQlinBody;
  int m_reuseProps = 0;
  int m_skipLoadPanels = 0;
  int m_currentTabPageSetup = 0;
  CString m_defaultTb = L"standard9.kbx";
  int m_iniScale = 10;
  int m_coefThick = 10;
  int m_useAutoSnap = 1;
  double m_snap = 20;
  int m_wantsShowService = 0;
  int m_wantsQAService = 0;
  CString m_diameterPrefix = L"\u00D8";

  QSettingsPage m_settingsPage;
  QSettingsRefGrid m_settingsRefGrid;
  QSettingsSymbol m_settingsSymbol;
  QSettingsNumberingWire m_settingsNumberingWire;
  QSettingsCables m_settingsCables;
  QSettingsView m_settingsView;
  QSettings_QA m_settingsQA;
};

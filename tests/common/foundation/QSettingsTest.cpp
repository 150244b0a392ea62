#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FileSys.h"
#include "LocaleScope.h"
#include "Profile.h"
#include "foundation/QSettings.h"
#include "foundation/QSettingsControl.h"
#include "foundation/QSettingsWires.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"

namespace {

using testutil::FreshSettingsTest;
using testutil::ResetSettings;
using testutil::ScopedLocaleEnv;

QSettings* S() { return QSettings::GetInstance(); }

bool Stored(const wchar_t* section, const wchar_t* name) {
  return CAppContext::Get()->Profile().HasValue(section, name);
}

struct IntCase {
  const char* what;
  std::function<int()> get;
  int expected;
};

TEST_F(FreshSettingsTest, FreshProfileGivesTheProfileDefaults) {
  // Several of these differ from the values the object starts with before the
  // profile is read (zoom steps 15, sensitivity 50, snap to objects 1, editor 0 x 0).
  const IntCase ints[] = {
      {"AutoConnectSymbol", [] { return S()->GetUseAutoConnectSymbol(); }, 1},
      {"AutoSaveInt", [] { return S()->GetAutoSaveInt(); }, 1},
      {"load_recent_docs", [] { return S()->GetLoadRecentDocs(); }, 0},
      {"WireTool_Sensitivity", [] { return S()->Get_WireTool_Sensitivity(); }, 7},
      {"ExportType", [] { return static_cast<int>(S()->GetExportType()); }, 2},
      {"UseAutoScroll", [] { return S()->GetUseAutoScroll(); }, 0},
      {"copying option", [] { return static_cast<int>(S()->GetCopyingRenumberingOption()); }, 1},
      {"copyingRenumberingAddValue", [] { return S()->GetCopyingRenumberingAddValue(); }, 100},
      {"ZoomSteps", [] { return S()->GetZoomSteps(); }, 5},
      {"Units", [] { return static_cast<int>(S()->GetUnits()); }, 0},
      {"ViewSizeX", [] { return S()->GetTbEditorSize().cx; }, 15},
      {"ViewSizeY", [] { return S()->GetTbEditorSize().cy; }, 3},
      {"JunctionRadius", [] { return S()->GetJunctionRadius(); }, 7},
      {"IniScale", [] { return S()->GetIniScale(); }, 10},
      {"CoefThick", [] { return S()->GetCoefThick(); }, 10},
      {"UseAutoSnap", [] { return S()->GetUseAutoSnap(); }, 0},
      {"WantsShowService", [] { return S()->GetWantsShowService(); }, 0},
      {"FieldSize", [] { return S()->GetSettingsRefGrid().GetFieldSize(); }, 50},
      {"PaperColor", [] { return static_cast<int>(S()->GetSettingsPage().GetPaperColor()); }, 0xFFFFFF},
      {"numbering Digits", [] { return S()->GetSettingsNumberingWire().GetDigits(); }, 3},
      {"numbering Prefill", [] { return int(S()->GetSettingsNumberingWire().GetPrefill()); }, 0},
      {"numbering Over", [] { return int(S()->GetSettingsNumberingWire().GetOver()); }, 1},
      {"numbering ShowWireName", [] { return int(S()->GetSettingsNumberingWire().GetShowWireNumbers()); }, 2},
      {"numbering dist a", [] { return S()->GetSettingsNumberingWire().GetWireLabelDist_a(); }, 4},
      {"numbering dist b", [] { return S()->GetSettingsNumberingWire().GetWireLabelDist_b(); }, 30},
      {"numbering Vertically", [] { return int(S()->GetSettingsNumberingWire().GetVertically()); }, 1},
      {"numbering long wire", [] { return S()->GetSettingsNumberingWire().Get_Long_Wire_Len(); }, 50},
      {"Use_Units", [] { return int(S()->GetSettingsSymbols()->Get_Use_Units()); }, 1},
      {"palette size", [] { return S()->GetSettingsSymbols()->Get_palette_symbol_size(); }, 3},
      {"ShowSnap", [] { return int(S()->GetSettingsView()->Get_Show_snap_grid()); }, 0},
      {"ShowGrid", [] { return int(S()->GetSettingsView()->Get_Show_grid()); }, 1},
      {"Drawing_Margin_World_Units", [] { return QSettingsControl::Get_drawing_margin_world_units(); }, 5},
      {"Text_Enter_Before_Insert", [] { return int(QSettingsControl::Get_text_enter_before_insert()); }, 1},
  };
  for (const auto& c : ints) EXPECT_EQ(c.get(), c.expected) << c.what;

  EXPECT_DOUBLE_EQ(S()->GetSnap(), 20.0);
  EXPECT_DOUBLE_EQ(S()->GetInitLineThickness(), 2.0);
  EXPECT_DOUBLE_EQ(S()->GetInitWireThickness(), 2.0);

  EXPECT_EQ(S()->GetDefaultTb(), L"standard9.kbx");
  EXPECT_EQ(S()->GetLibPath(), L"");
  EXPECT_EQ(S()->GetSxePathRecent(), L"");
  EXPECT_EQ(S()->Get_Diameter_Prefix(), L"\u00D8");
  EXPECT_EQ(S()->GetSettingsSymbols()->GetCross_ref_format_symbols(), L"{ref}/{pa}.{zone}");
  EXPECT_EQ(S()->GetSettingsSymbols()->GetCross_ref_format_wires(), L"/{pa}.{zone}");
  EXPECT_EQ(S()->GetSettingsCables()->GetCableName(), L"w");
  EXPECT_EQ(S()->GetSettingsCables()->GetCableType(), L"CYKY 3x2.5");
  EXPECT_EQ(S()->GetSettings_QA()->Get_Folder_In(), L"");

  const QSettingsPage page = S()->GetSettingsPage();
  EXPECT_EQ(page.GetPageMargins(), CRect(10, 10, 10, 10));
  EXPECT_TRUE(page.GetIncludeMargins());
  EXPECT_EQ(page.GetOramovani(), 1);
  // New diagrams show their wire numbers and the zones that cross references name.
  EXPECT_TRUE(S()->GetSettingsRefGrid().GetGridLeft());
  EXPECT_TRUE(S()->GetSettingsRefGrid().GetGridTop());
  EXPECT_FALSE(S()->GetSettingsRefGrid().GetGridRight());
  EXPECT_FALSE(S()->GetSettingsRefGrid().GetGridBottom());
}

TEST(QSettingsNoProfile, BuiltInValuesAndNothingWritten) {
  testutil::ResetSettingsWithoutProfile();
  EXPECT_EQ(S()->GetZoomSteps(), 15);
  EXPECT_EQ(S()->Get_WireTool_Sensitivity(), 50);
  EXPECT_EQ(S()->GetUseAutoSnap(), 1);
  EXPECT_EQ(S()->GetTbEditorSize(), CSize(0, 0));
  EXPECT_EQ(S()->GetLang(), L"");
  EXPECT_EQ(S()->GetDefaultTb(), L"standard9.kbx");
  EXPECT_TRUE(S()->SetUnits(1));  // kept in memory
  EXPECT_EQ(S()->GetUnits(), Units_Imperial_Decimal);

  ResetSettings(false);  // the profile comes back: nothing was written to it
  EXPECT_EQ(S()->GetUnits(), Units_Metric);
  QSettings::DeleteInstance();
}

struct StoredCase {
  const wchar_t* section;
  const wchar_t* name;
  int stored;
  std::function<int()> get;
  int expected;
};

TEST_F(FreshSettingsTest, FlagsAreNormalisedAndOtherNumbersKeptAsStored) {
  const StoredCase cases[] = {
      {L"Control", L"AutoConnectSymbolHilite", 5, [] { return S()->GetUseAutoConnectSymbolHilite(); }, 1},
      {L"Security", L"ConfirmDelSymbol", -3, [] { return S()->GetConfirmDelSymbol(); }, 1},
      {L"Others", L"update_auto", 0, [] { return S()->GetUpdateAuto(); }, 0},
      {L"Export", L"ExportFrame", 7, [] { return S()->GetExportFrame(); }, 1},
      {L"Control", L"UseRuler", 5, [] { return S()->GetUseRuler(); }, 5},
      {L"Internal", L"Wants_QA_Service", 3, [] { return S()->GetWants_QA_Service(); }, 3},
      {L"Export", L"ExportColor", 0x123456, [] { return static_cast<int>(S()->GetExportColor()); }, 0x123456},
      // The page, grid and group flags count only when exactly 1.
      {L"SettingsPage", L"DrawFrame", 2, [] { return S()->GetSettingsPage().GetOramovani(); }, 0},
      {L"SettingsRefGrid", L"GridTop", 2, [] { return int(S()->GetSettingsRefGrid().GetGridTop()); }, 0},
      {L"SettingsRefGrid", L"GridBottom", 1, [] { return int(S()->GetSettingsRefGrid().GetGridBottom()); }, 1},
      // A grid or wire numbers the user switched off stay off.
      {L"SettingsRefGrid", L"GridLeft", 0, [] { return int(S()->GetSettingsRefGrid().GetGridLeft()); }, 0},
      {L"NumberingWire", L"ShowWireName", 0, [] { return int(S()->GetSettingsNumberingWire().GetShowWireNumbers()); }, 0},
      {L"SettingsRefGrid", L"FieldSize", 7, [] { return S()->GetSettingsRefGrid().GetFieldSize(); }, 7},
      {L"NumberingWire", L"Digits", 9, [] { return S()->GetSettingsNumberingWire().GetDigits(); }, 9},
      {L"NumberingWire", L"Enabled", 2, [] { return int(S()->GetSettingsNumberingWire().GetEnabled()); }, 0},
      {L"Symbols", L"UseCrossRefWires", 3, [] { return S()->GetSettingsSymbols()->GetUse_cross_ref_wires(); }, 0},
  };
  for (const auto& c : cases) WriteProfileInt(c.section, c.name, c.stored);
  ResetSettings(false);
  for (const auto& c : cases) EXPECT_EQ(c.get(), c.expected) << ToUtf8(c.name);
}

TEST_F(FreshSettingsTest, AnExportAreaOutsideTheThreeChoicesIsReadAsTheUsedArea) {
  const struct {
    int stored, read;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {-1, 2}, {99, 2}};
  for (const auto& c : cases) {
    WriteProfileInt(L"Export", L"ExportType", c.stored);
    ResetSettings(false);
    EXPECT_EQ(static_cast<int>(S()->GetExportType()), c.read) << c.stored;
  }
}

TEST_F(FreshSettingsTest, ValuesSetAreReadBackByTheNextObject) {
  S()->SetUseUndo(0);
  S()->SetAutoSaveInt(12);
  S()->SetExportColor(RGB(1, 2, 3));
  S()->SetCopyingRenumberingOption(3);
  EXPECT_TRUE(S()->SetUnits(2));
  S()->SetTbEditorSize(CSize(21, 8));
  S()->SetLang(L"deutsch");
  EXPECT_TRUE(S()->SetLibPath(L"/home/u/Library"));
  S()->SetSxePath(L"/home/u/Drawings");
  S()->SetSxePathRecent(L"/home/u/Recent");
  S()->SetInitLineThickness(2.5);
  S()->SetInitWireColor(RGB(0, 0, 255));
  S()->SetInitWire_Qlin_Body(L"dash");
  S()->SetDefaultTb(L"mine.kbx");
  S()->SetIniScale(25);
  S()->SetCoefThick(15);
  S()->SetSnap(12.5);
  S()->GetSettingsSymbols()->SetSymbolsSet(L"IEC");
  EXPECT_TRUE(S()->GetSettingsSymbols()->SetCross_ref_format_wires(L"{ref}"));
  S()->GetSettingsCables()->SetCableName(L"K");
  S()->GetSettingsView()->Set_Show_grid(false);
  S()->GetSettings_QA()->Set_Folder_Out(L"/qa/out");

  QSettingsPage page;
  page.SetPageMargins(CRect(1, 2, 3, 4));
  page.SetShow_values(0);
  S()->SetSettingsPage(page);
  QSettingsRefGrid grid;
  grid.SetGridRight(true);
  grid.SetCenteringMarks(1);
  grid.SetFieldSize(80);
  grid.Set_Just_Columns(true);  // not kept in the profile
  S()->SetRefGridSettings(grid);
  QSettingsNumberingWire numbering;
  numbering.SetEnabled(true);
  numbering.SetPrefill(true);
  numbering.SetVertically(true);
  numbering.SetDigits(4);
  numbering.SetWireLabelDist_b(12);
  numbering.Set_Long_Wire_Len(80);  // not kept in the profile
  S()->SetSettingsNumberingWire(numbering);

  // Widths are stored as texts with a decimal point; margins as four numbers.
  EXPECT_EQ(GetProfileString(L"InitValues", L"LineThickness_double"), L"2.5");
  EXPECT_EQ(GetProfileString(L"SettingsPage", L"PaperMargins"), L"1, 2, 3, 4");

  ResetSettings(false);
  EXPECT_EQ(S()->GetUseUndo(), 0);
  EXPECT_EQ(S()->GetAutoSaveInt(), 12);
  EXPECT_EQ(S()->GetExportColor(), RGB(1, 2, 3));
  EXPECT_EQ(S()->GetCopyingRenumberingOption(), Renumber_After_Highest);
  EXPECT_EQ(S()->GetUnits(), Units_Imperial_Fraction);
  EXPECT_EQ(S()->GetTbEditorSize(), CSize(21, 8));
  EXPECT_EQ(S()->GetLang(), L"deutsch");
  // Folders come back in the program's stored form.
  EXPECT_EQ(S()->GetLibPath(), L"\\home\\u\\Library");
  EXPECT_EQ(S()->GetSxePath(), L"\\home\\u\\Drawings");
  EXPECT_EQ(S()->GetSxePathRecent(), L"\\home\\u\\Recent");
  EXPECT_EQ(GetProfileString(L"Paths", L"FolderSxeRecent"), L"/home/u/Recent");
  EXPECT_DOUBLE_EQ(S()->GetInitLineThickness(), 2.5);
  EXPECT_EQ(S()->GetInitWireColor(), RGB(0, 0, 255));
  EXPECT_EQ(S()->GetInitWire_Qlin_Body(), L"dash");
  EXPECT_EQ(S()->GetDefaultTb(), L"mine.kbx");
  EXPECT_EQ(S()->GetIniScale(), 25);
  EXPECT_EQ(S()->GetCoefThick(), 15);
  EXPECT_DOUBLE_EQ(S()->GetSnap(), 12.5);
  EXPECT_EQ(S()->GetSettingsSymbols()->GetSymbolsSet(), L"IEC");
  EXPECT_EQ(S()->GetSettingsSymbols()->GetCross_ref_format_wires(), L"{ref}");
  EXPECT_EQ(S()->GetSettingsCables()->GetCableName(), L"K");
  EXPECT_FALSE(S()->GetSettingsView()->Get_Show_grid());
  EXPECT_EQ(S()->GetSettings_QA()->Get_Folder_Out(), L"/qa/out");

  EXPECT_EQ(S()->GetSettingsPage().GetPageMargins(), CRect(1, 2, 3, 4));
  EXPECT_EQ(S()->GetSettingsPage().GetShow_values(), 0);
  QSettingsRefGrid expectedGrid = grid;
  expectedGrid.Set_Just_Columns(false);
  EXPECT_EQ(S()->GetSettingsRefGrid(), expectedGrid);
  QSettingsNumberingWire expectedNumbering = numbering;
  expectedNumbering.Set_Long_Wire_Len(50);
  EXPECT_EQ(S()->GetSettingsNumberingWire(), expectedNumbering);
}

// Folders are kept in the profile as the file system writes them, and an older entry in
// the stored form (with backslashes) reads the same.
TEST_F(FreshSettingsTest, FoldersAreKeptInTheSystemsOwnForm) {
  EXPECT_TRUE(S()->SetLibPath(L"\\home\\u\\Library"));
  S()->SetSxePath(L"\\home\\u\\Drawings");
  S()->SetSxePathRecent(L"\\home\\u\\Recent");
  EXPECT_EQ(GetProfileString(L"Paths", L"ZdgLibrary"), L"/home/u/Library");
  EXPECT_EQ(GetProfileString(L"Paths", L"FolderSxe"), L"/home/u/Drawings");
  EXPECT_EQ(GetProfileString(L"Paths", L"FolderSxeRecent"), L"/home/u/Recent");
  ResetSettings(false);
  EXPECT_EQ(S()->GetLibPath(), L"\\home\\u\\Library");
  EXPECT_EQ(S()->GetSxePath(), L"\\home\\u\\Drawings");
  WriteProfileString(L"Paths", L"ZdgLibrary", L"\\older\\Library");
  ResetSettings(false);
  EXPECT_EQ(S()->GetLibPath(), L"\\older\\Library");
}

TEST_F(FreshSettingsTest, UnchangedValuesReportFalseAndWriteNothing) {
  EXPECT_FALSE(S()->SetUnits(0));
  EXPECT_FALSE(Stored(L"Others", L"Units"));
  EXPECT_FALSE(S()->SetLibPath(L""));
  EXPECT_FALSE(Stored(L"Paths", L"ZdgLibrary"));
  EXPECT_TRUE(S()->SetLibPath(L"/lib"));
  EXPECT_TRUE(S()->SetLibPath(L"/LIB"));  // letter case counts
  EXPECT_EQ(GetProfileString(L"Paths", L"ZdgLibrary"), L"/LIB");

  QSettingsSymbol* sym = S()->GetSettingsSymbols();
  EXPECT_FALSE(sym->SetUse_cross_ref_symbols(1));
  EXPECT_FALSE(sym->SetCross_ref_format_symbols(L"{ref}/{pa}.{zone}"));
  EXPECT_FALSE(Stored(L"Symbols", L"CrossRefFormatSymbols"));
  EXPECT_TRUE(sym->SetShowGroupsNames(0));
  EXPECT_EQ(GetProfileInt(L"Symbols", L"ShowGroupsNames", 9), 0);

  S()->Toggle_Auto_Scrolling();  // in memory only
  EXPECT_EQ(S()->GetUseAutoScroll(), 1);
  EXPECT_FALSE(Stored(L"Control", L"UseAutoScroll"));
}

TEST_F(FreshSettingsTest, SymbolSetIsEmptyWhileSetsAreNotUsed) {
  WriteProfileInt(L"Symbols", L"UseSymbolsSets", 0);
  WriteProfileString(L"Symbols", L"SymbolsSet", L"IEC");
  ResetSettings(false);
  EXPECT_EQ(S()->GetSettingsSymbols()->GetSymbolsSet(), L"");
  EXPECT_TRUE(S()->GetSettingsSymbols()->Set_Use_symbols_sets(1));
  EXPECT_EQ(S()->GetSettingsSymbols()->GetSymbolsSet(), L"IEC");
}

TEST_F(FreshSettingsTest, OldRenumberingOptionIsMapped) {
  const struct {
    std::optional<int> oldValue;
    std::optional<int> newValue;
    int expected;
  } cases[] = {
      {3, std::nullopt, 4}, {1, std::nullopt, 0}, {2, std::nullopt, 1}, {7, std::nullopt, 1},
      {std::nullopt, std::nullopt, 1}, {3, 2, 2},  // the new name wins
  };
  for (const auto& c : cases) {
    ResetSettings();
    if (c.oldValue) WriteProfileInt(L"Copying", L"copyingRenumberingOption", *c.oldValue);
    if (c.newValue) WriteProfileInt(L"Copying", L"copying_Renumbering_Option", *c.newValue);
    EXPECT_EQ(static_cast<int>(S()->GetCopyingRenumberingOption()), c.expected)
        << "old " << c.oldValue.value_or(-1) << " new " << c.newValue.value_or(-1);
    // Nothing is written back by the migration.
    EXPECT_EQ(c.newValue.has_value(), Stored(L"Copying", L"copying_Renumbering_Option"));
  }
}

// The user's language as POSIX chooses it, whether or not the program speaks it.
TEST(QSettingsLanguage, TheLocaleNamesTheUsersLanguage) {
  const struct {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const wchar_t* expected;
  } cases[] = {
      {nullptr, nullptr, "de_DE.UTF-8", L"deutsch"},
      {nullptr, "cs_CZ.UTF-8", "de_DE.UTF-8", L"cesky"},
      {"fr_FR", "cs_CZ.UTF-8", "de_DE.UTF-8", L"francais"},
      {nullptr, nullptr, "sr_RS@latin", L"serbian_cir"},
      {nullptr, nullptr, "nb_NO.UTF-8", L"norwegian"},
      {nullptr, nullptr, "ko_KR.UTF-8", L"english"},  // not a language of the table
      {nullptr, nullptr, "C.UTF-8", L"english"},
      {nullptr, nullptr, nullptr, L"english"},
  };
  for (const auto& c : cases) {
    ScopedLocaleEnv env(c.lcAll, c.lcMessages, c.lang);
    EXPECT_EQ(QSettings::LangNameOfEnvironment(), c.expected) << (c.lang ? c.lang : "(no LANG)");
  }
}

// A first start stores the language the program will speak: only English has a file, so
// a German or French desktop stores English, and a later start under any locale reads it.
TEST_F(FreshSettingsTest, FirstStartStoresALanguageThatHasAFile) {
  for (const char* locale : {"de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8"}) {
    ScopedLocaleEnv env(nullptr, nullptr, locale);
    ResetSettings();
    EXPECT_EQ(S()->GetLang(), L"english") << locale;
    EXPECT_EQ(GetProfileString(L"Others", L"Lang"), L"english") << locale;  // written at once
  }
}

TEST_F(FreshSettingsTest, StoredLanguageIsKeptUnlessItIsTheUnsetMark) {
  ScopedLocaleEnv env(nullptr, nullptr, "it_IT.UTF-8");
  WriteProfileString(L"Others", L"Lang", L"XXX");
  ResetSettings(false);
  EXPECT_EQ(S()->GetLang(), L"english") << "detected again; there is no Italian file";
  EXPECT_EQ(GetProfileString(L"Others", L"Lang"), L"english");

  WriteProfileString(L"Others", L"Lang", L"xxx");
  ResetSettings(false);
  EXPECT_EQ(S()->GetLang(), L"xxx");
}

TEST(QSettingsLanguage, PrimaryLanguageTable) {
  EXPECT_EQ(QSettings::LangNameOfPrimaryLanguage(0x0405), L"cesky");  // only the low 10 bits count
  EXPECT_EQ(QSettings::LangNameOfPrimaryLanguage(0x1A), L"serbian_cir");
  EXPECT_EQ(QSettings::LangNameOfPrimaryLanguage(0x12), L"english");
  EXPECT_EQ(QSettings::LangNameOfPrimaryLanguage(0x27), L"lithuanian");
}

TEST_F(FreshSettingsTest, LibraryFolders) {
  S()->SetLibPath(L"C:\\Lib");
  EXPECT_EQ(S()->GetPathConfsRepCols(L"bom"), L"C:\\Lib\\_CONF\\bom.xml");
  EXPECT_EQ(S()->GetPathConfsStyleTemp(), L"C:\\Lib\\_CONF\\styles\\temp.xml");
  EXPECT_EQ(S()->GetPathConfsStylePerm(), L"C:\\Lib\\_CONF\\styles\\perm.xml");
  EXPECT_EQ(S()->GetPathDimStyles(), L"C:\\Lib\\_CONF\\dimstyles\\");
  EXPECT_EQ(S()->GetPathSnippets(), L"C:\\Lib\\_CONF\\snippets");
  EXPECT_EQ(S()->GetTbPath(), L"C:\\Lib\\_TB");
  EXPECT_EQ(S()->FullPathToMiniPath(L"C:\\Lib\\Group\\part.zdg"), L"Group\\part.zdg");
  EXPECT_EQ(S()->FullPathToMiniPath(L"C:\\Li"), L"");
  EXPECT_EQ(S()->FullPathToMiniPath(L"C:\\Lib\\"), L"");
}

TEST_F(FreshSettingsTest, ConfigurationPathsFollowTheLibrarysSpelling) {
  testutil::TempDir lib;
  std::filesystem::create_directories(lib / "_conf");
  const CString root = FileSys::ToStoredPath(lib.path());
  S()->SetLibPath(root);
  EXPECT_EQ(S()->GetPathConfsRepCols(L"bom"), root + L"\\_conf\\bom.xml");
  EXPECT_EQ(S()->GetPathConfsStylePerm(), root + L"\\_conf\\styles\\perm.xml");
  EXPECT_EQ(S()->GetPathDimStyles(), root + L"\\_conf\\dimstyles\\");
  EXPECT_EQ(S()->GetPathSnippets(), root + L"\\_conf\\snippets");
}

TEST_F(FreshSettingsTest, ProfileOnlyGroupsReadEveryCall) {
  (void)S();
  WriteProfileInt(L"Wires", L"Cable_Symbol_Color", 0xFF);
  WriteProfileInt(L"Wires", L"Adopt_Attached_Wire_Name", 2);
  WriteProfileString(L"QA", L"index_type", L"smoke");
  WriteProfileInt(L"Control", L"Text_Enter_Before_Insert", 2);
  WriteProfileInt(L"View", L"HelperLines", 1);
  EXPECT_EQ(QSettingsWires::Get_Cable_Symbol_Color(), 0xFFu);
  EXPECT_TRUE(QSettingsWires::Get_Adopt_Attached_Wire_Names());  // any non-zero number
  EXPECT_EQ(S()->GetSettings_QA()->Get_Test_Type(), L"smoke");
  EXPECT_FALSE(QSettingsControl::Get_text_enter_before_insert());  // only exactly 1
  EXPECT_TRUE(QSettingsView::Get_Show_Helper_Lines());
  EXPECT_FALSE(QSettingsView::Get_Print_Helper_Lines());

  QSettingsWires::Set_Adopt_Attached_Wire_Names(true);
  QSettingsControl::Set_drawing_margin_world_units(9);
  QSettingsView::Set_Print_Helper_Lines(true);
  EXPECT_EQ(GetProfileInt(L"Wires", L"Adopt_Attached_Wire_Name", 0), 1);
  EXPECT_EQ(QSettingsControl::Get_drawing_margin_world_units(), 9);
  EXPECT_TRUE(QSettingsView::Get_Print_Helper_Lines());
}

TEST_F(FreshSettingsTest, PaperColourOfAnyPageBecomesTheDefault) {
  QSettingsPage page;
  page.SetPaperColor(RGB(200, 200, 255));
  ResetSettings(false);
  EXPECT_EQ(S()->GetSettingsPage().GetPaperColor(), RGB(200, 200, 255));

  testutil::ResetSettingsWithoutProfile();
  page.SetPaperColor(RGB(1, 1, 1));  // no program profile: only the page changes
  EXPECT_EQ(page.GetPaperColor(), RGB(1, 1, 1));
  ResetSettings(false);
  EXPECT_EQ(S()->GetSettingsPage().GetPaperColor(), RGB(200, 200, 255));
}

TEST_F(FreshSettingsTest, AskingAfterTheExitDeletionNeverReachesTheDeletedObject) {
  S()->SetJunctionRadius(11);
  QSettings* first = S();
  delete first;  // the exit sequence deletes through the pointer it was given
  EXPECT_FALSE(QSettings::HasInstance());
  // A late caller (a log written by another destructor) gets a live object.
  QSettings* late = S();
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->GetJunctionRadius(), 11);
  QSettings::DeleteInstance();
  EXPECT_FALSE(QSettings::HasInstance());
  QSettings::DeleteInstance();  // twice is harmless
}

}  // namespace

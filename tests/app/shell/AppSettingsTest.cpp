// The settings sheet without windows: what OK writes to the profile, what the running
// program must follow, and the page the sheet opens on.
#include <gtest/gtest.h>

#include <functional>

#include "FakeDialogs.h"
#include "Profile.h"
#include "SettingsTestUtil.h"
#include "foundation/QSettings.h"
#include "foundation/QSettingsControl.h"
#include "foundation/QSettingsWires.h"
#include "shell/AppSettings.h"
#include "shell/CAppCore.h"
#include "shell/DiagramDialogs.h"
#include "views/QZoomingView.h"

namespace {

using testutil::FreshSettingsTest;

using AppSettingsTest = FreshSettingsTest;

// Each case changes one field of freshly read values, writes them all and looks up a single entry.
// A failure therefore points to one field and its section and key.
TEST_F(AppSettingsTest, EachValueReachesItsProfileEntry) {
  struct Case {
    const char* name;
    std::function<void(AppSettingsValues&)> change;
    const wchar_t* section;
    const wchar_t* key;
    // Entries are integers: a flag is 0 or 1, and scale and coefficient are held in tenths. 1.25
    // becomes 12.5 and is stored as 13, while 2.0 becomes 20.
    int stored;
  };
  const Case cases[] = {
      {"confirm deletions", [](AppSettingsValues& v) { v.confirmDel = false; }, L"Security", L"ConfirmDel", 0},
      {"undo", [](AppSettingsValues& v) { v.undo = false; }, L"Control", L"UseUndo", 0},
      {"zoom steps", [](AppSettingsValues& v) { v.zoomSteps = 7; }, L"Control", L"ZoomSteps", 7},
      {"autosave", [](AppSettingsValues& v) { v.autoSaveMinutes = 15; }, L"Control", L"AutoSaveInt", 15},
      {"scale in tenths, half away from zero", [](AppSettingsValues& v) { v.drawingScale = 1.25; }, L"Symbols",
       L"IniScale", 13},
      {"coefficient in tenths", [](AppSettingsValues& v) { v.lineThicknessCoef = 2.0; }, L"Symbols", L"CoefThick", 20},
      {"junction radius", [](AppSettingsValues& v) { v.junctionRadius = 33; }, L"Others", L"JunctionRadius", 33},
      {"update check", [](AppSettingsValues& v) { v.updateAuto = false; }, L"Others", L"update_auto", 0},
      {"reopen documents", [](AppSettingsValues& v) { v.loadRecentDocs = true; }, L"Others", L"load_recent_docs", 1},
      {"auto connect", [](AppSettingsValues& v) { v.autoConnect = false; }, L"Control", L"AutoConnectSymbol", 0},
      {"log level, also without the service page", [](AppSettingsValues& v) { v.logLevel = 15; }, L"logging",
       L"log_write_level", 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without the reset, values written by one case would be read back by the next.
    testutil::ResetSettings();
    AppSettingsValues v = AppSettings::Read(1.0, 1.0);
    c.change(v);
    AppSettings::Write(v);
    // The default is a number no case expects, so a missing entry fails instead of passing for a
    // stored 0.
    EXPECT_EQ(GetProfileInt(c.section, c.key, -12345), c.stored);
  }
  // Values kept outside the settings object.
  testutil::ResetSettings();
  AppSettingsValues v = AppSettings::Read(1.0, 1.0);
  v.drawingMargin = 120;
  v.cableSymbolColour = RGB(1, 2, 3);
  v.adoptWireNames = true;
  AppSettings::Write(v);
  EXPECT_EQ(QSettingsControl::Get_drawing_margin_world_units(), 120);
  EXPECT_EQ(QSettingsWires::Get_Cable_Symbol_Color(), RGB(1, 2, 3));
  EXPECT_TRUE(QSettingsWires::Get_Adopt_Attached_Wire_Names());
}

TEST_F(AppSettingsTest, ChangesThatTheProgramMustFollow) {
  // These values are read once and reused further down, so each later write also carries the edits
  // made before it.
  AppSettingsValues v = AppSettings::Read(1.0, 1.0);
  AppSettingsChanges none = AppSettings::Write(v);
  EXPECT_FALSE(none.library || none.drawingsFolder || none.crossRefs || none.units || none.language);
  EXPECT_EQ(QSettings::GetInstance()->GetSkipLoadPanels(), 0) << "same language: the stored layout stays";

  // A fresh profile holds the detected name in lower case, the list offers the file's name.
  QSettings::GetInstance()->SetLang(L"english");
  AppSettingsValues listed = AppSettings::Read(1.0, 1.0);
  listed.language = L"English";
  // Names that differ only in case count as the same language, so "English" over "english" reports
  // no change.
  EXPECT_FALSE(AppSettings::Write(listed).language);
  EXPECT_EQ(QSettings::GetInstance()->GetSkipLoadPanels(), 0) << "the first OK keeps the pane layout";

  // A stored language without a file is spoken in English: the sheet shows English, and
  // OK with it changes nothing.
  QSettings::GetInstance()->SetLang(L"deutsch");
  AppSettingsValues spoken = AppSettings::Read(1.0, 1.0);
  // Read gives the language in use and not the stored "deutsch", which is why choosing English
  // afterwards is no change.
  EXPECT_EQ(spoken.language, L"english");
  spoken.language = L"English";
  EXPECT_FALSE(AppSettings::Write(spoken).language);
  EXPECT_EQ(QSettings::GetInstance()->GetSkipLoadPanels(), 0);
  // Sets the stored language outright, so the steps below don't depend on what the last write left
  // there.
  QSettings::GetInstance()->SetLang(L"english");

  v.symbolSets = !v.symbolSets;
  EXPECT_TRUE(AppSettings::Write(v).library) << "symbol sets refresh the library as a folder change does";
  v.crossRefFormatWires = L"%p.%c";
  EXPECT_TRUE(AppSettings::Write(v).crossRefs);
  v.sxePath = L"\\tmp\\drawings-elsewhere";
  EXPECT_TRUE(AppSettings::Write(v).drawingsFolder);
  // Switches between 0 and 1, so the value differs from the current one whatever the default is.
  v.units = v.units == 0 ? 1 : 0;
  EXPECT_TRUE(AppSettings::Write(v).units);

  // A new language: stored, and the pane layout of the old one is skipped once.
  v.language = L"Deutsch";
  EXPECT_TRUE(AppSettings::Write(v).language);
  EXPECT_EQ(QSettings::GetInstance()->GetLang(), L"Deutsch");
  // The flag was still 0 after the writes that kept the language. It rises to 1 with a real
  // change.
  EXPECT_EQ(QSettings::GetInstance()->GetSkipLoadPanels(), 1);
}

// A sheet that "shows" the program's pages: it changes what the test says and
// answers OK or Cancel.
class ScriptedSheet : public IPropertySheet {
 public:
  bool RunWithDiagramPages(DiagramPropertyPages&) override { return false; }
  // Both pointers are borrowed: they must be set before RunAppPages and stay valid while it runs.
  void SetAppPages(AppSettingsValues* values, int* page) override {
    m_values = values;
    m_page = page;
  }
  // Notes the page it was given, applies the edit, then writes the closing page, all before it
  // answers. A cancelled run therefore also alters the caller's values and page, and it is up to
  // the caller to drop them.
  bool RunAppPages() override {
    ++runs;
    openedOn = m_page ? *m_page : -1;
    // Without values or a page the run still counts, but it answers Cancel and edits nothing.
    if (!m_values || !m_page) return false;
    if (edit) edit(*m_values);
    *m_page = closeOn;
    return ok;
  }
  // May be left empty, in which case the sheet closes with the values it was given.
  std::function<void(AppSettingsValues&)> edit;
  bool ok = true;
  int closeOn = 0;
  int runs = 0;
  int openedOn = -1;

 private:
  AppSettingsValues* m_values = nullptr;
  int* m_page = nullptr;
};

TEST_F(AppSettingsTest, OkAppliesAndKeepsThePageCancelAppliesNothing) {
  CAppCore app;
  FakeDialogs dialogs;
  ScriptedSheet sheet;
  dialogs.settingsSheet = &sheet;
  // 99 differs from the closing page 2, so a page stored by mistake on Cancel would show.
  WriteProfileInt(AppSettings::kSection, AppSettings::kCurrentIndex, 99);

  // The three values are checked in three places: zoom steps in the settings, the scale in the
  // application and the margin in the view.
  sheet.edit = [](AppSettingsValues& v) {
    v.zoomSteps = 9;
    v.drawingScale = 1.5;
    v.drawingMargin = 40;
  };
  sheet.closeOn = 2;
  sheet.ok = false;
  app.OnFileAppSetup();
  EXPECT_EQ(sheet.openedOn, 99) << "the sheet is given the stored page (it opens its first for one it lacks)";
  EXPECT_NE(QSettings::GetInstance()->GetZoomSteps(), 9);
  EXPECT_EQ(GetProfileInt(AppSettings::kSection, AppSettings::kCurrentIndex, -1), 99) << "Cancel stores no page";

  sheet.ok = true;
  // The same edits run again and only the answer differs, so what changes now is due to OK.
  app.OnFileAppSetup();
  EXPECT_EQ(QSettings::GetInstance()->GetZoomSteps(), 9);
  EXPECT_DOUBLE_EQ(app.GetIniScale(), 1.5);
  // The view holds ten times the margin set in the sheet: 40 becomes 400.
  EXPECT_EQ(QZoomingView::GetMargin(), 400) << "the views' margin follows at once";
  EXPECT_EQ(GetProfileInt(AppSettings::kSection, AppSettings::kCurrentIndex, -1), 2);
  // A further run is needed because openedOn is recorded at the start of a run, and the page was
  // stored only after the previous one.
  app.OnFileAppSetup();
  EXPECT_EQ(sheet.openedOn, 2) << "reopened on the page it was closed on";
}

}  // namespace

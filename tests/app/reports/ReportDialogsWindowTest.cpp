// The report column dialogs and the bill-of-materials filter sheet under a real display:
// editing the chosen columns, named sets saved and loaded through the dialog, one column
// chosen or typed, and the live filter test driven by real typing.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <string>

#include <wx/bookctrl.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include "FakeShellUi.h"
#include "FileSys.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "LayoutCheck.h"
#include "WxTestEnv.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "reports/QBomFilterSheet.h"
#include "reports/QDlgBillFilterLayers.h"
#include "reports/QDlgBillFilterSymbols.h"
#include "reports/QDlgReportColumn.h"
#include "reports/QDlgReportColumns.h"
#include "reports/QDlgReportColumnsSaveLoad.h"
#include "reports/QListBoxStrings.h"

namespace {

using testutil::WxTestEnv;
using Columns = std::vector<std::shared_ptr<QBillColumn>>;

// The order matters: tests select these by row, and row 2 is _type, the one entry whose alignment
// is not 0.
const std::vector<QBillColumn> kPredefined = {{L"_name", L"Name", 0}, {L"_ref", L"Reference", 0},
                                              {L"_type", L"Type", 1}};

std::vector<CString> Shown(QListBoxStrings* list) {
  std::vector<CString> texts;
  for (int i = 0; i < list->Count(); ++i) texts.push_back(list->GetText(i));
  return texts;
}

std::vector<CString> Names(const Columns& columns) {
  std::vector<CString> names;
  for (const auto& c : columns) names.push_back(c->GetNameInt());
  return names;
}

// Captions and texts of the window and its controls that are still keys.
std::vector<wxString> Untranslated(wxWindow* window) {
  std::vector<wxString> keys;
  if (auto* tlw = dynamic_cast<wxTopLevelWindow*>(window); tlw && tlw->GetTitle().StartsWith("ids_"))
    keys.push_back(tlw->GetTitle());
  for (wxWindow* child : window->GetChildren()) {
    if (child->GetLabel().StartsWith("ids_")) keys.push_back(child->GetLabel());
    // A top-level child is a window of its own: its label is checked above, but its controls are
    // not searched.
    if (!child->IsTopLevel()) {
      const auto inner = Untranslated(child);
      keys.insert(keys.end(), inner.begin(), inner.end());
    }
  }
  return keys;
}

class ReportDialogsWindowTest : public testutil::FreshSettingsTest {
 protected:
  // The display is started once for the whole suite; the tests then build their windows on it one
  // after another.
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start()); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }
  void SetUp() override {
    FreshSettingsTest::SetUp();
    QSettings::GetInstance()->SetLang(L"English");
    // The translator is shared by the whole process. Dropping it after the language is set makes
    // the next GetTranslator call work with English instead of a language left by an earlier test.
    QTranslator::DeleteTranslator();
    QSettings::GetInstance()->SetLibPath(FileSys::ToStoredPath(dir.path()));
  }
  void TearDown() override {
    // Dropped before the settings are torn down, so the next test does not inherit a translator
    // made under this test's settings.
    QTranslator::DeleteTranslator();
    FreshSettingsTest::TearDown();
  }
  CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

  // Stands in for the message boxes: it records the questions in messages and replies from
  // answers, so a test queues its replies before the call that asks.
  FakeShellUi ui;
  testutil::TempDir dir;
};

TEST_F(ReportDialogsWindowTest, ColumnSetsDialogEditsItsOwnCopyOfTheColumns) {
  // Two columns with the same heading: Remove takes the one selected.
  const Columns report = {std::make_shared<QBillColumn>(L"_ref", L"Part", 0),
                          std::make_shared<QBillColumn>(L"Code", L"Part", 0)};
  QDlgReportColumns dlg(nullptr);
  dlg.SetPredefined(kPredefined);
  dlg.SetColumns(report);
  dlg.SetConfigName(L"repCols");
  dlg.InitDialog();
  EXPECT_EQ(Untranslated(&dlg), std::vector<wxString>{});
  QListBoxStrings* list = dlg.GetSelectedList();
  EXPECT_EQ(Shown(list), (std::vector<CString>{L"Part", L"Part"}));
  EXPECT_EQ(dlg.GetPredefinedList()->GetCount(), 3u);

  list->SetSelection(1);
  // Both rows read "Part", so only the internal name tells which went: Code is removed, _ref
  // stays, and the selection falls back to row 0.
  dlg.Remove();
  EXPECT_EQ(Names(dlg.GetColumns()), (std::vector<CString>{L"_ref"}));
  EXPECT_EQ(list->GetSelection(), 0);

  // Predefined columns once each, by the heading shown (ignoring case).
  dlg.GetPredefinedList()->SetSelection(2);
  dlg.AddPredefined();
  // The second call adds nothing, because the heading "Type" is already in the list.
  dlg.AddPredefined();
  // Own columns: trimmed, a valid name, not shown yet.
  for (const wchar_t* typed : {L"  Maker ", L"_hidden", L"a/b", L"MAKER", L""}) {
    // Only the first of the five gets in, trimmed to "Maker". "_hidden" and "a/b" are not valid
    // names, "MAKER" matches the column just added, and the empty text is no name.
    dlg.GetNewNameEdit()->SetValue(typed);
    dlg.AddNew();
  }
  EXPECT_EQ(Shown(list), (std::vector<CString>{L"Part", L"Type", L"Maker"}));
  EXPECT_EQ(Names(dlg.GetColumns()), (std::vector<CString>{L"_ref", L"_type", L"Maker"}));
  // _type has alignment 1 in the predefined list, so a 0 here shows that adding does not take that
  // value over.
  EXPECT_EQ(dlg.GetColumns()[1]->GetAlign(), 0) << "an added column starts left-aligned";

  list->SetSelection(0);
  // Already at the top, so the order must not change.
  dlg.MoveUp();
  EXPECT_EQ(Names(dlg.GetColumns())[0], L"_ref");
  dlg.MoveDown();
  // Two steps take _ref from row 0 to row 2. This works only because the selection moves along
  // with the column.
  dlg.MoveDown();
  EXPECT_EQ(Names(dlg.GetColumns()), (std::vector<CString>{L"_type", L"Maker", L"_ref"}));
  EXPECT_EQ(list->GetSelection(), 2);
  dlg.MoveDown();
  EXPECT_EQ(list->GetSelection(), 2);

  // Acts on the selected row, 2, and must reach both the column and the alignment that the list
  // draws with.
  dlg.Align(1);
  EXPECT_EQ(dlg.GetColumns()[2]->GetAlign(), 1);
  EXPECT_EQ(list->GetAlign(2), 1);
  EXPECT_EQ(report[0]->GetAlign(), 0) << "the report's column stays as it was until OK";

  for (int i = 0; i < 3; ++i) {
    // The row is selected afresh on every pass, so emptying the list does not depend on where
    // Remove leaves the selection.
    list->SetSelection(0);
    dlg.Remove();
  }
  // With no columns left, OK is refused and the reason appears as the dialog's own message.
  EXPECT_FALSE(dlg.TryOk());
  EXPECT_EQ(dlg.GetMessage(), Tr(L"ids_select_one_column"));
}

TEST_F(ReportDialogsWindowTest, OwnColumnsOnlyWhenTheReportAllowsThem) {
  QDlgReportColumns dlg(nullptr);
  dlg.SetPredefined(kPredefined);
  // Set before InitDialog, which is when the controls for own columns are expected to be hidden.
  dlg.SetAllowOwn(false);
  dlg.InitDialog();
  EXPECT_FALSE(dlg.GetNewNameEdit()->IsShown());
  EXPECT_FALSE(dlg.FindWindow(QDlgReportColumns::kIdAddNew)->IsShown());
}

TEST_F(ReportDialogsWindowTest, NamedSetsAreSavedLoadedAndDeletedThroughEitherDialog) {
  QDlgReportColumns dlg(nullptr);
  dlg.SetPredefined(kPredefined);
  dlg.SetColumns({std::make_shared<QBillColumn>(L"_ref", L"Ref.", 2)});
  dlg.SetConfigName(L"repCols");
  dlg.InitDialog();
  QColumnSetsBox& sets = dlg.GetSets();
  // The blanks must be trimmed on saving, or the later save as "SHORT" would find no set to
  // overwrite and ask nothing.
  sets.GetNameEdit()->SetValue(L" Short ");
  sets.SaveSet();
  EXPECT_TRUE(ui.messages.empty()) << "a new name asks nothing";
  EXPECT_TRUE(sets.GetNameEdit()->IsEmpty());
  EXPECT_TRUE(FileSys::IsFile(FileSys::ToStoredPath(dir / "_CONF" / "repCols.xml")));

  // The same name in other letters asks; No keeps the set, Yes replaces it.
  dlg.GetNewNameEdit()->SetValue(L"Maker");
  // The second column makes the dialog differ from the stored set, so loading it later tells
  // whether the replacement took place.
  dlg.AddNew();
  sets.GetNameEdit()->SetValue(L"SHORT");
  ui.answers = {IDNO};
  sets.SaveSet();
  ui.answers = {IDYES};
  // The name is typed again so that the second save does not depend on what the refused one left
  // in the box.
  sets.GetNameEdit()->SetValue(L"SHORT");
  sets.SaveSet();
  // Two equal questions, one for the save answered No and one for the save answered Yes; the first
  // save asked nothing.
  EXPECT_EQ(ui.messages, (std::vector<CString>(2, Tr(L"ids_conf_overwrite"))));
  ASSERT_EQ(sets.GetSetsList()->GetCount(), 1u);
  EXPECT_EQ(sets.GetSetsList()->GetString(0), "SHORT");
  // Names that are no file names are refused.
  sets.GetNameEdit()->SetValue(L"_hidden");
  sets.SaveSet();
  EXPECT_EQ(sets.GetSetsList()->GetCount(), 1u);

  // The set loads in the smaller dialog of the ad-hoc reports.
  QDlgReportColumnsSaveLoad small(nullptr);
  // Starts with no columns, so those found after LoadSet can only come from the stored set.
  small.SetColumns({});
  small.SetConfigName(L"repCols");
  small.InitDialog();
  EXPECT_EQ(Untranslated(&small), std::vector<wxString>{});
  QColumnSetsBox& smallSets = small.GetSets();
  ASSERT_EQ(smallSets.GetSetsList()->GetCount(), 1u);
  smallSets.GetSetsList()->SetSelection(0);
  smallSets.LoadSet();
  // Two columns prove that the Yes save replaced the set, since the first save held only _ref. The
  // alignment 2 below has survived the trip through the file.
  EXPECT_EQ(Names(small.GetColumns()), (std::vector<CString>{L"_ref", L"Maker"}));
  EXPECT_EQ(small.GetColumns()[0]->GetAlign(), 2);
  EXPECT_EQ(smallSets.GetNameEdit()->GetValue(), "SHORT");

  ui.answers = {IDYES};
  smallSets.DeleteSet();
  EXPECT_EQ(smallSets.GetSetsList()->GetCount(), 0u);
  // A fresh store reads the file again, so the deletion is checked on disk and not only in the
  // dialog's list.
  QConfRepColsList store;
  store.Load(QConfRepColsList::PathOf(L"repCols"));
  EXPECT_TRUE(store.Names().empty());
}

TEST_F(ReportDialogsWindowTest, ADamagedSetFileIsSaidAndKept) {
  std::filesystem::create_directories(dir / "_CONF");
  // The unnamed stream is closed at the end of the statement, so the cut-off text is in the file
  // before InitDialog reads it.
  std::ofstream(dir / "_CONF" / "repCols.xml") << "<ConfsRepCols><Conf";
  QDlgReportColumnsSaveLoad dlg(nullptr);
  dlg.SetColumns({std::make_shared<QBillColumn>(L"_ref", L"Ref.", 0)});
  dlg.SetConfigName(L"repCols");
  dlg.InitDialog();
  // The damage is reported inside the dialog, and saving still works afterwards: the damaged file
  // goes to .bak first.
  EXPECT_EQ(dlg.GetMessage(), Tr(L"ids_conf_file_damaged"));
  dlg.GetSets().GetNameEdit()->SetValue(L"A");
  dlg.GetSets().SaveSet();
  EXPECT_TRUE(FileSys::IsFile(FileSys::ToStoredPath(dir / "_CONF" / "repCols.xml.bak")));
}

TEST_F(ReportDialogsWindowTest, OneColumnDialogOpensOnTheColumnAndBuildsTheResult) {
  struct Case {
    const char* what;
    // With no value SetColumn is not called, and the dialog opens as for a new column.
    std::optional<QBillColumn> column;
    bool allowOwn;
    // -1 means that no row is selected, as for a new column or one that is not predefined.
    int selected;  // in the predefined list
    bool predefinedTicked;
    const wchar_t* custom;
    const wchar_t* caption;
    const wchar_t* newCaption;  // typed before OK; null leaves it
    std::optional<QBillColumn> result;  // none: refused with the message
  };
  // Two rules show in the results. The alignment is not kept: _type comes in with 2 and leaves
  // with the predefined 1, and Maker's 2 becomes 0. A heading equal to the name is shown as an
  // empty caption, and an empty caption gives the name back as the heading.
  const std::vector<Case> cases = {
      {"new column, nothing chosen", std::nullopt, true, -1, true, L"", L"", nullptr, std::nullopt},
      {"predefined column keeps its heading and takes the predefined alignment",
       QBillColumn(L"_type", L"Kind", 2), true, 2, true, L"", L"Kind", nullptr, QBillColumn(L"_type", L"Kind", 1)},
      {"own column", QBillColumn(L"Maker", L"Maker", 2), true, -1, false, L"Maker", L"", nullptr,
       QBillColumn(L"Maker", L"Maker", 0)},
      {"own column with a heading", QBillColumn(L"Maker", L"Made by", 0), true, -1, false, L"Maker", L"Made by",
       nullptr, QBillColumn(L"Maker", L"Made by", 0)},
      {"heading that is no name", QBillColumn(L"Maker", L"Maker", 0), true, -1, false, L"Maker", L"", L"a/b",
       std::nullopt},
      {"own columns not allowed", QBillColumn(L"Maker", L"Maker", 0), false, -1, true, L"Maker", L"", nullptr,
       std::nullopt},
  };
  for (const Case& c : cases) {
    QDlgReportColumn dlg(nullptr);
    dlg.SetPredefined(kPredefined);
    if (c.column) dlg.SetColumn(*c.column);
    dlg.SetAllowOwn(c.allowOwn);
    dlg.InitDialog();
    EXPECT_EQ(Untranslated(&dlg), std::vector<wxString>{}) << c.what;
    // A row shows the internal name with the heading in brackets, so two columns with the same
    // heading could still be told apart.
    EXPECT_EQ(dlg.GetPredefinedList()->GetString(1), "_ref (Reference)");
    EXPECT_EQ(dlg.GetPredefinedList()->GetSelection(), c.selected) << c.what;
    EXPECT_EQ(dlg.GetPredefinedRadio()->GetValue(), c.predefinedTicked) << c.what;
    EXPECT_EQ(dlg.GetCustomRadio()->IsEnabled(), c.allowOwn) << c.what;
    // The list is usable only while its radio button is ticked; with own columns not allowed, that
    // button is ticked even for a column that is not predefined.
    EXPECT_EQ(dlg.GetPredefinedList()->IsEnabled(), c.predefinedTicked) << c.what;
    EXPECT_EQ(dlg.GetCustomEdit()->GetValue(), c.custom) << c.what;
    EXPECT_EQ(dlg.GetCaptionEdit()->GetValue(), c.caption) << c.what;
    if (c.newCaption) dlg.GetCaptionEdit()->SetValue(c.newCaption);
    // Checked before GetResult is read, because the result is only looked at when OK was accepted.
    EXPECT_EQ(dlg.TryOk(), c.result.has_value()) << c.what;
    if (c.result) {
      EXPECT_EQ(dlg.GetResult().GetNameInt(), c.result->GetNameInt()) << c.what;
      EXPECT_EQ(dlg.GetResult().GetNameExt(), c.result->GetNameExt()) << c.what;
      EXPECT_EQ(dlg.GetResult().GetAlign(), c.result->GetAlign()) << c.what;
    } else {
      EXPECT_EQ(dlg.GetMessage(), Tr(L"ids_select_one_column")) << c.what;
    }
  }
}

// Real typing in the include box: the counter and the coloured lines follow each key.
TEST_F(ReportDialogsWindowTest, TypingAPatternUpdatesTheLiveTest) {
  // A std::set keeps its names sorted, and '&' comes before 'e', so "R&D <x>" is row 0, Relays row
  // 1 and Terminals row 2. The sheet gets the addresses of both sets, so they are declared before
  // it and outlive it.
  const std::set<CString> names = {L"Relays\\Relay.zdg", L"Terminals\\Terminal.zdg", L"R&D <x>"};
  const std::set<CString> paths = {L"IEC\\Contacts\\NO.zdg", L"IEC\\Terminals\\Terminal.zdg"};
  auto* sheet = new QBomFilterSheet(nullptr, CString(), L"", L"", &names, &paths);
  sheet->SetSize(900, 600);
  sheet->Show();
  QDlgBillFilterSymbols* page = sheet->GetSymbolsPage();
  wxTextCtrl* include = page->GetIncludeEdit();
  // The empty pattern lets all three names through. Waiting for the counter as well as the window
  // makes sure that the first test has run.
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return include->IsShownOnScreen() && page->GetCounter() == L"3 / 3"; }));
  EXPECT_EQ(Untranslated(sheet), std::vector<wxString>{});
  EXPECT_EQ(sheet->GetTitle(), "Filter");
  WxTestEnv::Pump(100);

  wxUIActionSimulator sim;
  // Moves the real pointer to a spot just inside the box, since the typing below goes through the
  // window system and not through SetValue.
  sim.MouseMove(include->GetScreenRect().GetPosition() + wxPoint(20, 20));
  WxTestEnv::Pump(30);
  sim.MouseClick();
  // Keys go to whichever window has the focus, so typing must wait until the click has given it to
  // the box.
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return wxWindow::FindFocus() == include; }));
  sim.Text("erm");
  // Of the three names only "Terminals\Terminal.zdg" contains "erm", hence 1 of 3.
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return page->GetCounter() == L"1 / 3"; }))
      << ToUtf8(page->GetCounter());
  EXPECT_EQ(include->GetValue(), "erm");

  QFilterResultList* result = page->GetShownResult();
  // Names that fail stay listed and are told apart by colour: pink for failing, chartreuse for
  // passing.
  ASSERT_EQ(result->Count(), 3);
  EXPECT_EQ(result->GetText(0), L"R&D <x>") << "shown as it is written";
  const wxColour pink(255, 192, 203), chartreuse(127, 255, 0);
  EXPECT_EQ(result->GetLineColour(0), pink);
  EXPECT_EQ(result->GetText(2), L"Terminals\\Terminal.zdg");
  EXPECT_EQ(result->GetLineColour(2), chartreuse);
  // What the screen shows: the third line on chartreuse, the first on pink.
  const int line = result->GetCharHeight() + 2;
  // Painting follows later than the change of text, so the picture is taken again until it fits.
  // Column 2 lies close to the left edge, and the heights are the middles of rows 0 and 2: with
  // rows 20 high, 10 and 50. IsOk is tested first, so no pixel is read from an empty picture.
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] {
    const wxImage img = WxTestEnv::Capture(result);
    const auto at = [&](int y) { return wxColour(img.GetRed(2, y), img.GetGreen(2, y), img.GetBlue(2, y)); };
    return img.IsOk() && at(line / 2) == pink && at(2 * line + line / 2) == chartreuse;
  }));

  // The library's paths: only those that pass are listed; the texts stay.
  sim.Text("inal");
  // The new keys join the "erm" already there, which gives "erminal".
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return include->GetValue() == "erminal"; }));
  EXPECT_EQ(page->GetCounter(), L"1 / 3");
  page->GetLibraryRadio()->SetValue(true);
  // Setting a radio button from code sends no event in wxWidgets, so the test is run by hand.
  page->RunTest();
  // The total is now the two library paths, of which only the Terminals one contains "erminal".
  EXPECT_EQ(page->GetCounter(), L"1 / 2");
  ASSERT_EQ(page->GetShownResult()->Count(), 1);
  EXPECT_EQ(page->GetShownResult()->GetText(0), L"IEC\\Terminals\\Terminal.zdg");
  EXPECT_EQ(page->GetInclude(), L"erminal");
  // Destroy only queues a top-level window for deletion. Pumping events afterwards lets it go
  // while the two sets still exist.
  sheet->Destroy();
  WxTestEnv::Pump(50);
}

TEST_F(ReportDialogsWindowTest, TheLayersTabShowsItsTextsWhole) {
  // Null for both name sets: the layers tab is tested with no names to filter.
  auto* sheet = new QBomFilterSheet(nullptr, CString(), L"", L"", nullptr, nullptr);
  sheet->Show();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return sheet->IsShownOnScreen(); }));
  WxTestEnv::Pump(100);
  // Page 1 is the layers tab. Its layout can only be measured once it is on screen, hence the wait
  // that follows.
  sheet->GetBookCtrl()->SetSelection(1);
  QDlgBillFilterLayers* page = sheet->GetLayersPage();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return page->IsShownOnScreen(); }));
  // The result is left unchecked on purpose: if the layout does not settle within three seconds,
  // the comparisons below fail and print the texts that are cut off.
  WxTestEnv::WaitUntil([&] { return testutil::CutOff(sheet).empty(); }, 3000);
  EXPECT_EQ(testutil::CutOff(page), "");
  EXPECT_EQ(testutil::CutOff(sheet), "");
  sheet->Destroy();
  WxTestEnv::Pump(50);
}

TEST_F(ReportDialogsWindowTest, LayerFilterLongerThanItsLimitKeepsTheSheetOpen) {
  // 501 characters, one more than the limit. The sheet is never shown, so it can live on the stack
  // and needs no Destroy.
  QBomFilterSheet sheet(nullptr, L"", L"", CString(std::wstring(501, L'x').c_str()), nullptr, nullptr);
  sheet.InitDialog();
  EXPECT_FALSE(sheet.GetLayersPage()->CheckLength());
  // The refusal is also told to the user, exactly once.
  ASSERT_EQ(ui.messages.size(), 1u);
  // Exactly 500 characters pass, so the limit itself is still allowed.
  sheet.GetLayersPage()->GetEdit()->SetValue(wxString('x', 500));
  EXPECT_TRUE(sheet.GetLayersPage()->CheckLength());
}

}  // namespace

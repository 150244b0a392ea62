// The settings sheet's tree and the program's pages under a display: the tree's grouping
// nodes, the stored page mapped over them, the numbers each page refuses, the scale in
// tenths, the title block kept only on OK, the service page's log tools.
#include <gtest/gtest.h>

#include <fstream>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/treebook.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include "FakeDialogs.h"
#include "FakeShellUi.h"
#include "FileSys.h"
#include "Profile.h"
#include "TestUtil.h"
#include "LayoutCheck.h"
#include "WxTestEnv.h"
#include "dlg/QDlgAppSettings.h"
#include "dlg/QDlgService.h"
#include "dlg/QDlgZdg.h"
#include "dlg/QTreePropSheet.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"
#include "shell/AppSettings.h"
#include "shell/CAppCore.h"
#include "shell/DiagramDialogs.h"

namespace {

using testutil::WxTestEnv;

// The tests drive the settings sheet and its pages inside the test process, mostly without showing
// a window. AppSettings::Read fills a values struct, AddAppSettingsPages builds pages bound to
// that struct, ReadBackShownPages copies the controls back into it, and AppSettings::Write stores
// the result. The order matters: nothing reaches the settings before Write, and a page that was
// not shown is not read back. Where a test changes a control from code, it either relies on the
// read-back or sends the matching event itself.
std::string ReadAll(const std::filesystem::path& path) {
  // Binary mode keeps the bytes as they lie on disk. A file that cannot be opened gives an empty
  // string, so a caller comparing two results must first check that one of them is not empty.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each test starts from a removed profile file and a new settings object, while the wx environment
// is started once and shared by the suite. Tests must therefore leave no window behind that a
// later one could meet.
class AppSettingsSheetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start()); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }
  void SetUp() override {
    CAppContext::InstallDefault();
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of SetUp; a file that is
    // not there is no error at all.
    std::filesystem::remove(CProfileStore::DefaultPath(), ec);
    // Dropped after the file is removed, so that the instance made on the next line cannot carry
    // values over from the test before.
    QSettings::DeleteInstance();
    QSettings::GetInstance()->SetLang(L"english");
  }
  void TearDown() override {
    // Pending window events run here, while the translator, the settings and the context still
    // exist; the lines below take these away.
    WxTestEnv::Pump(20);
    QTranslator::DeleteTranslator();
    QSettings::DeleteInstance();
    CAppContext::Install(nullptr);
  }

  // A sheet with the program's pages for the values, opened (not shown) on the page.
  static std::unique_ptr<QTreePropSheet> OpenSheet(AppSettingsValues& values, int page) {
    // The pages write into the caller's values on read-back, so the values must outlive the sheet.
    // The tests declare them before it for that reason.
    auto sheet = std::make_unique<QTreePropSheet>(nullptr, "sheet");
    AddAppSettingsPages(*sheet, values);
    // The page is chosen before InitDialog, which then opens the sheet on it and marks only that
    // page as shown.
    sheet->SetActivePage(page);
    sheet->InitDialog();
    return sheet;
  }
  template <class T>
  static T* Control(QTreePropSheet& sheet, int page, int id) {
    // Gives null both for an id the page lacks and for a control of another type, so a wrong id
    // shows up as a failed assertion or a null pointer, not as a wrong cast.
    return dynamic_cast<T*>(sheet.GetPage(page)->FindWindow(id));
  }

  // Records messages, opened folders and folder prompts, and hands out the answers queued by a
  // test. It is a member, so its lists start empty for each test.
  FakeShellUi shell;
};

TEST_F(AppSettingsSheetTest, TheTreeGroupsThePagesAndTheStoredIndexCountsOnlyPages) {
  AppSettingsValues v = AppSettings::Read(1.0, 1.0);
  // With both flags set there are seven program pages, 0 to 6, which gives the symbol's page added
  // below the sheet index 7.
  v.service = true;
  v.batch = true;
  QTreePropSheet sheet(nullptr, "sheet");
  AddAppSettingsPages(sheet, v);
  SymbolPropertyPage symbol;
  // The page is a child of the book, so wx deletes it together with the sheet; the symbol it edits
  // is declared earlier and outlives both.
  auto* symbolPage = new QDlgZdg(sheet.GetBookCtrl(), symbol);
  // The part before "::" names the grouping node and the part after it the page. A group not yet
  // in the tree gets a node of its own.
  sheet.AddPage(symbolPage, L"ids_opt_document::ids_dlg_symbol", nullptr);
  ASSERT_EQ(sheet.GetPageCount(), 8);
  wxTreebook* tree = sheet.GetTree();
  // "Program" with seven pages under it, then "Document" with the symbol's page.
  ASSERT_EQ(tree->GetPageCount(), 10u);
  EXPECT_EQ(tree->GetPageText(0), "Program");
  // A grouping node has no window of its own, which is why the tree counts ten entries and the
  // sheet eight pages.
  EXPECT_EQ(tree->GetPage(0), nullptr);
  EXPECT_EQ(tree->GetPageText(1), "Folders");
  EXPECT_EQ(tree->GetPageParent(7), 0);
  EXPECT_EQ(tree->GetPageText(8), "Document");
  EXPECT_EQ(tree->GetPage(9), symbolPage);

  // Sheet index 7 is tree position 9, because the two grouping nodes at positions 0 and 8 are not
  // counted.
  sheet.SetActivePage(7);
  sheet.InitDialog();
  EXPECT_EQ(tree->GetCurrentPage(), symbolPage);
  EXPECT_EQ(sheet.GetActivePageIndex(), 7);
  EXPECT_TRUE(sheet.WasShown(7));
  EXPECT_FALSE(sheet.WasShown(0));
  // A grouping node shows the first page under it, and counts as that page.
  tree->SetSelection(8);
  EXPECT_EQ(sheet.GetActivePageIndex(), 7);
  tree->SetSelection(0);
  EXPECT_EQ(sheet.GetActivePageIndex(), 0);
  EXPECT_TRUE(sheet.WasShown(0));
}

TEST_F(AppSettingsSheetTest, AStoredPageTheSheetLacksOpensTheFirst) {
  // With the service and batch pages off the sheet has five pages, 0 to 4, so 5 is the first index
  // past the end.
  for (int stored : {-1, 5, 99}) {
    AppSettingsValues v = AppSettings::Read(1.0, 1.0);
    auto sheet = OpenSheet(v, stored);
    EXPECT_EQ(sheet->GetActivePageIndex(), 0) << stored;
  }
}

TEST_F(AppSettingsSheetTest, TheFirstDocumentPageFollowsTheShownServicePages) {
  // The first document page is 5 plus one for each optional page shown: 5 + 1 + 0 = 6 with one of
  // them, 5 + 1 + 1 = 7 with both.
  const struct {
    int service, batch, first;
  } cases[] = {{0, 0, 5}, {1, 0, 6}, {0, 1, 6}, {1, 1, 7}};
  for (const auto& c : cases) {
    WriteProfileInt(L"Internal", L"WantsShowService", c.service);
    WriteProfileInt(L"Internal", L"Wants_QA_Service", c.batch);
    // The settings object is dropped so that the next access reads the two values just written to
    // the profile.
    QSettings::DeleteInstance();
    EXPECT_EQ(AppSettings::DocumentPageIndex(0), c.first) << c.service << c.batch;
    AppSettingsValues v = AppSettings::Read(1.0, 1.0);
    EXPECT_EQ(AppSettings::PageCount(v), c.first);
    // The argument is an offset among the document pages: with both optional pages on, 7 + 2 gives
    // 9.
    EXPECT_EQ(AppSettings::DocumentPageIndex(2), c.first + 2);
  }
}

TEST_F(AppSettingsSheetTest, NumbersOutsideTheirRangesAreRefusedAndThePageStays) {
  // Most rows pair a value just outside a limit with one on or inside it, such as 31 and 30 for
  // the zoom steps. The others cover text that is no number, an empty field, and a comma taken as
  // the decimal point in "1,5".
  const struct {
    int page, id;
    const char* refused;
    const char* accepted;
  } cases[] = {
      {1, QDlgControl::kIdZoomSteps, "31", "30"},
      {1, QDlgControl::kIdMargin, "51", "0"},
      {1, QDlgControl::kIdAutoSave, "11", "10"},
      {3, QDlgOthers::kIdJunctionRadius, "16", "15"},
      {4, QDlgSettingsWire::kIdSensitivity, "0", "1"},
      {2, QDlgSettingsSymbols::kIdScale, "0", "0.2"},
      {2, QDlgSettingsSymbols::kIdScale, "20.1", "20"},
      {2, QDlgSettingsSymbols::kIdScale, "abc", "1,5"},
      {2, QDlgSettingsSymbols::kIdCoef, "0.9", "10"},
      {2, QDlgSettingsSymbols::kIdCoef, "", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + c.refused);
    AppSettingsValues v = AppSettings::Read(1.0, 1.0);
    auto sheet = OpenSheet(v, c.page);
    auto* field = Control<wxTextCtrl>(*sheet, c.page, c.id);
    ASSERT_NE(field, nullptr);
    // ChangeValue sends no text event, so the page meets the bad value only when it is read back.
    field->ChangeValue(c.refused);
    // Tree position 1 is sheet page 0. The refusing page is thus out of sight when the read-back
    // starts, and the check below proves that the sheet returns to it.
    sheet->GetTree()->SetSelection(1);  // another page shown too
    // Cleared so that the count below covers this read-back alone; exactly one message means that
    // the refusal is not reported twice.
    shell.messages.clear();
    EXPECT_FALSE(sheet->ReadBackShownPages());
    EXPECT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(sheet->GetActivePageIndex(), c.page) << "the refusing page is shown again";
    // The same sheet is used again: a refusal must leave it open and ready for a corrected value.
    field->ChangeValue(c.accepted);
    EXPECT_TRUE(sheet->ReadBackShownPages());
  }
}

TEST_F(AppSettingsSheetTest, AScaleOf125IsStoredAs13TenthsAndShownAs13) {
  AppSettingsValues v = AppSettings::Read(1.0, 1.0);
  auto sheet = OpenSheet(v, 2);
  auto* scale = Control<wxTextCtrl>(*sheet, 2, QDlgSettingsSymbols::kIdScale);
  auto* coef = Control<wxTextCtrl>(*sheet, 2, QDlgSettingsSymbols::kIdCoef);
  ASSERT_TRUE(scale && coef);
  EXPECT_EQ(scale->GetValue(), "1.0") << "one decimal place, trailing zero kept";
  scale->ChangeValue("1.25");
  coef->ChangeValue("2.5");
  ASSERT_TRUE(sheet->ReadBackShownPages());
  // The values keep the full 1.25. Rounding to tenths happens only on the way into the profile.
  EXPECT_DOUBLE_EQ(v.drawingScale, 1.25);
  AppSettings::Write(v);
  // 1.25 times ten is 12.5, which is rounded up to 13. The default of -1 tells a missing entry
  // from a stored one.
  EXPECT_EQ(GetProfileInt(L"Symbols", L"IniScale", -1), 13);
  EXPECT_EQ(GetProfileInt(L"Symbols", L"CoefThick", -1), 25);

  // The program keeps 1.25; the page shows what is stored, so OK unchanged stores 13.
  AppSettingsValues again = AppSettings::Read(1.25, 2.5);
  auto reopened = OpenSheet(again, 2);
  auto* shown = Control<wxTextCtrl>(*reopened, 2, QDlgSettingsSymbols::kIdScale);
  // The 13 tenths in the profile win over the 1.25 passed to Read, hence 13 / 10 = 1.3.
  EXPECT_EQ(shown->GetValue(), "1.3");
  ASSERT_TRUE(reopened->ReadBackShownPages());
  AppSettings::Write(again);
  // 1.3 goes back as 13, so opening the page and pressing OK again does not make the scale drift.
  EXPECT_EQ(GetProfileInt(L"Symbols", L"IniScale", -1), 13);
}

TEST_F(AppSettingsSheetTest, RenumberingRadiosSetTheOptionAndTheAddedValueCountsOnlyWhereUsed) {
  AppSettingsValues v = AppSettings::Read(1.0, 1.0);
  // Option 4 is the one that uses the added value, so its radio is checked and the field beside it
  // enabled.
  v.renumberingOption = 4;
  auto sheet = OpenSheet(v, 2);
  auto* add = Control<wxTextCtrl>(*sheet, 2, QDlgSettingsSymbols::kIdAddValue);
  auto* next = Control<wxRadioButton>(*sheet, 2, QDlgSettingsSymbols::kIdRenumberNext);
  ASSERT_TRUE(add && next);
  EXPECT_TRUE(Control<wxRadioButton>(*sheet, 2, QDlgSettingsSymbols::kIdRenumberAdd)->GetValue());
  EXPECT_TRUE(add->IsEnabled());
  next->SetValue(true);
  // SetValue on a radio button sends no event. The click is built by hand so that the page's
  // handler runs and disables the field.
  wxCommandEvent click(wxEVT_RADIOBUTTON, next->GetId());
  click.SetEventObject(next);
  next->GetEventHandler()->ProcessEvent(click);
  EXPECT_FALSE(add->IsEnabled());
  add->ChangeValue("0");  // out of range, but not used by option 2
  ASSERT_TRUE(sheet->ReadBackShownPages());
  EXPECT_EQ(v.renumberingOption, 2);

  // A stored option outside 0..4 checks none and stays unless a radio is clicked.
  AppSettingsValues odd = AppSettings::Read(1.0, 1.0);
  // Only a radio's click may replace the option, so an unknown value survives a read-back with
  // none checked.
  odd.renumberingOption = 7;
  auto other = OpenSheet(odd, 2);
  for (int id : {128, 129, 130, 131, 133}) EXPECT_FALSE(Control<wxRadioButton>(*other, 2, id)->GetValue()) << id;
  ASSERT_TRUE(other->ReadBackShownPages());
  EXPECT_EQ(odd.renumberingOption, 7);
}

TEST_F(AppSettingsSheetTest, FormatsAndLanguageAreSelectedIgnoringCaseAndKeptWithoutSelection) {
  AppSettingsValues v = AppSettings::Read(1.0, 1.0);
  // Differs from the list's entry in case only. The entry is still found, and the read-back then
  // takes over the entry's spelling.
  v.crossRefFormatSymbols = L"{REF}/{po}.{zone}";
  v.crossRefFormatWires = L"/{x}";  // no entry
  v.language = L"ENGLISH";
  auto sheet = OpenSheet(v, 2);
  auto* symbols = Control<wxChoice>(*sheet, 2, QDlgSettingsSymbols::kIdFormatSymbols);
  auto* wires = Control<wxChoice>(*sheet, 2, QDlgSettingsSymbols::kIdFormatWires);
  EXPECT_EQ(symbols->GetStringSelection(), "{ref}/{po}.{zone}");
  EXPECT_EQ(wires->GetSelection(), wxNOT_FOUND);
  auto* language = Control<wxChoice>(*sheet, 3, QDlgOthers::kIdLanguage);
  EXPECT_EQ(language->GetStringSelection(), "English");
  // Tree position 4 is sheet page 3. Without this step the page would not count as shown, and the
  // language would keep the spelling "ENGLISH".
  sheet->GetTree()->SetSelection(4);  // the others page shown
  ASSERT_TRUE(sheet->ReadBackShownPages());
  EXPECT_EQ(v.crossRefFormatSymbols, L"{ref}/{po}.{zone}");
  // A choice without a selection leaves the value alone, so a format that is not in the list is
  // not lost on OK.
  EXPECT_EQ(v.crossRefFormatWires, L"/{x}");
  EXPECT_EQ(v.language, L"English");
}

// Chooses a title block on the others page and cancels the sheet.
class ChooseTitleBlockAndCancel : public wxExpectModalBase<wxDialog> {
 public:
  // OnInvoked is const, so it reports through a reference to the test's flag, which must outlive
  // the expectation.
  explicit ChooseTitleBlockAndCancel(bool& chosen) : m_chosen(chosen) {}

 protected:
  // Called in place of the modal loop; the id returned is what the program gets back from
  // ShowModal.
  int OnInvoked(wxDialog* dlg) const override {
    auto* sheet = dynamic_cast<QTreePropSheet*>(dlg);
    if (!sheet) return wxID_CANCEL;
    // The hook steps in before the dialog is shown, so the pages have to be started here or their
    // lists would not be filled.
    sheet->InitDialog();
    auto* list = dynamic_cast<wxChoice*>(sheet->GetPage(3)->FindWindow(QDlgOthers::kIdDefaultTb));
    const int at = list ? list->FindString("b.kbx") : wxNOT_FOUND;
    // Leaving early keeps the flag false. The test then fails on it instead of passing because
    // nothing had been chosen.
    if (at == wxNOT_FOUND) return wxID_CANCEL;
    list->SetSelection(at);
    // SetSelection sends no event either; this one lets the page react as it would to the user's
    // choice.
    wxCommandEvent chosen(wxEVT_CHOICE, list->GetId());
    chosen.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(chosen);
    m_chosen = true;
    return wxID_CANCEL;
  }

 private:
  bool& m_chosen;
};

TEST_F(AppSettingsSheetTest, CancelWritesNothingNotEvenTheTitleBlockChosen) {
  testutil::TempDir dir;
  std::filesystem::create_directories(dir / "lib" / "_TB");
  for (const char* name : {"a.kbx", "b.kbx"}) std::ofstream(dir / "lib" / "_TB" / name) << "x";
  QSettings::GetInstance()->SetLibPath(FileSys::ToStoredPath(dir / "lib"));
  QSettings::GetInstance()->SetDefaultTb(L"a.kbx");
  // Makes the sheet open on page 3, the one with the title block list, so that this page counts as
  // shown when the sheet is cancelled.
  WriteProfileInt(AppSettings::kSection, AppSettings::kCurrentIndex, 3);
  // Taken after the last write of the preparation, so that any difference later comes from the
  // cancelled sheet.
  const std::string before = ReadAll(CProfileStore::DefaultPath());
  // A missing file also reads as empty, and two empty strings would make the comparison below
  // worthless.
  ASSERT_FALSE(before.empty());

  CAppCore app;
  FakeDialogs dialogs;
  // The settings sheet is the real one among the fakes, since the expectation casts the dialog to
  // QTreePropSheet.
  dialogs.settingsSheet = &DocumentPropertySheet();
  bool chosen = false;
  wxTEST_DIALOG(app.OnFileAppSetup(), ChooseTitleBlockAndCancel(chosen));
  ASSERT_TRUE(chosen);
  EXPECT_EQ(ReadAll(CProfileStore::DefaultPath()), before);
  EXPECT_EQ(QSettings::GetInstance()->GetDefaultTb(), L"a.kbx");
}

TEST_F(AppSettingsSheetTest, TheTitleBlockChosenIsStoredOnOk) {
  testutil::TempDir dir;
  std::filesystem::create_directories(dir / "_TB");
  for (const char* name : {"a.kbx", "b.kbx", "c.kbx"}) std::ofstream(dir / "_TB" / name) << "x";
  AppSettingsValues v = AppSettings::Read(1.0, 1.0);
  v.libPath = FileSys::ToStoredPath(dir.path());
  // Upper case on purpose: the stored name has to find the file "b.kbx" whatever its case.
  v.defaultTitleBlock = L"B.KBX";
  auto sheet = OpenSheet(v, 3);
  auto* list = Control<wxChoice>(*sheet, 3, QDlgOthers::kIdDefaultTb);
  ASSERT_EQ(list->GetCount(), 4u) << "an empty entry and the three files";
  EXPECT_EQ(list->GetStringSelection(), "b.kbx");
  list->SetStringSelection("c.kbx");
  ASSERT_TRUE(sheet->ReadBackShownPages());
  // The read-back fills only the values struct; Write below is the step that changes the settings.
  EXPECT_NE(QSettings::GetInstance()->GetDefaultTb(), L"c.kbx") << "nothing stored before OK's apply";
  AppSettings::Write(v);
  EXPECT_EQ(QSettings::GetInstance()->GetDefaultTb(), L"c.kbx");
}

TEST_F(AppSettingsSheetTest, ServicePageKeepsAnOddLevelAndItsLogToolsFollowTheFile) {
  // 15 belongs to none of the four radios, so none may be checked and the number must stay until
  // one is clicked.
  int level = 15;
  wxDialog holder(nullptr, wxID_ANY, "holder");
  auto* page = new QDlgService(&holder, level);
  holder.InitDialog();
  for (int id : {227, 228, 229, 230})
    EXPECT_FALSE(dynamic_cast<wxRadioButton*>(page->FindWindow(id))->GetValue()) << id;
  auto* warn = dynamic_cast<wxRadioButton*>(page->FindWindow(QDlgService::kIdWarn));
  warn->SetValue(true);
  wxCommandEvent click(wxEVT_RADIOBUTTON, warn->GetId());
  click.SetEventObject(warn);
  warn->GetEventHandler()->ProcessEvent(click);
  // The page holds the caller's level by reference and changes it at the click, with no read-back
  // in between.
  EXPECT_EQ(level, 20);

  QLogger::Init();
  const CString log = QLogger::GetPath();
  ASSERT_FALSE(log.IsEmpty());
  // Passes the button event straight to its handler. It is handled before press returns, so the
  // checks can follow without waiting.
  auto press = [&](int id) {
    wxCommandEvent e(wxEVT_BUTTON, id);
    e.SetEventObject(page->FindWindow(id));
    page->FindWindow(id)->GetEventHandler()->ProcessEvent(e);
  };
  // Fixes the write level before the test button is pressed, so that the outcome does not hang on
  // an earlier setting.
  QLogger::SetLogWriteLevel(10);
  press(QDlgService::kIdTest);
  ASSERT_TRUE(QUtilsIO::FileExists(log));
  EXPECT_NE(QUtilsIO::GetFileContents(log).Find(L"Test of log"), -1);
  EXPECT_TRUE(page->FindWindow(QDlgService::kIdDelete)->IsEnabled());
  EXPECT_TRUE(page->FindWindow(QDlgService::kIdShow)->IsEnabled());

  // The answer is queued before the press because the delete button asks its question while the
  // event is being handled.
  shell.answers.push_back(IDCANCEL);
  press(QDlgService::kIdDelete);
  EXPECT_TRUE(QUtilsIO::FileExists(log)) << "Cancel keeps the log";
  shell.answers.push_back(IDOK);
  press(QDlgService::kIdDelete);
  EXPECT_FALSE(QUtilsIO::FileExists(log));
  // Both buttons follow the file: once it is gone there is nothing to delete or show, and the size
  // reads "0B".
  EXPECT_FALSE(page->FindWindow(QDlgService::kIdDelete)->IsEnabled());
  EXPECT_FALSE(page->FindWindow(QDlgService::kIdShow)->IsEnabled());
  auto* size = dynamic_cast<wxTextCtrl*>(page->FindWindow(QDlgService::kIdSize));
  EXPECT_EQ(size->GetValue(), "0B");
}

TEST_F(AppSettingsSheetTest, TheFoldersPageChoosesAndOpensTheFolderItHolds) {
  testutil::TempDir dir;
  std::filesystem::create_directories(dir / "lib-start");
  std::filesystem::create_directories(dir / "lib-chosen");
  const CString start = FileSys::ToStoredPath(dir / "lib-start");
  const CString chosen = FileSys::ToStoredPath(dir / "lib-chosen");
  AppSettingsValues v = AppSettings::Read(1.0, 1.0);
  v.libPath = start;
  auto sheet = OpenSheet(v, 0);
  auto press = [&](int id) {
    wxWindow* button = sheet->GetPage(0)->FindWindow(id);
    wxCommandEvent e(wxEVT_BUTTON, id);
    e.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(e);
  };
  auto* field = Control<wxTextCtrl>(*sheet, 0, QPDPathPage::kIdLib);
  // Set without a text event, so the page still holds the folder it was loaded with and the open
  // button uses that one.
  field->ChangeValue("/typed/but/not/held");
  press(QPDPathPage::kIdLibOpen);
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(shell.opened[0], start) << "the folder loaded, not the text typed since";
  shell.folders.push_back(chosen);
  press(QPDPathPage::kIdLibChange);
  ASSERT_EQ(shell.folderStarts.size(), 1u);
  // The chooser starts from the folder held, again not from the text typed.
  EXPECT_EQ(shell.folderStarts[0], start);
  // The field shows the path in the system's form, while the shell calls and the values use the
  // stored form.
  EXPECT_EQ(field->GetValue(), wxString((dir / "lib-chosen").string()));
  press(QPDPathPage::kIdLibOpen);
  EXPECT_EQ(shell.opened.back(), chosen);
  EXPECT_TRUE(shell.messages.empty());
  ASSERT_TRUE(sheet->ReadBackShownPages());
  EXPECT_EQ(v.libPath, chosen);
}

// Real input: the drawings folder of a fresh start lies beside the program and need not
// exist. "Open" says so, naming the folder, instead of doing nothing; when the desktop's
// opener cannot be started for a folder that exists, that is said too.
TEST_F(AppSettingsSheetTest, OpeningAFolderThatDoesNotExistSaysSoWithItsPath) {
  testutil::TempDir dir;
  AppSettingsValues v = AppSettings::Read(1.0, 1.0);
  v.libPath = FileSys::ToStoredPath(dir.path());
  // This folder is never created, while the library folder set above exists; the two open buttons
  // thus take different paths.
  v.sxePath = FileSys::ToStoredPath(dir / "Kestrova Samples");
  auto sheet = OpenSheet(v, 0);
  sheet->Show();
  sheet->Raise();
  // The simulator clicks at screen positions, so the sheet must be shown and must have its final
  // size before the button's middle is worked out.
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return sheet->HasTakenItsSize(); }));
  WxTestEnv::Pump(100);
  wxUIActionSimulator sim;
  WxTestEnv::ClickMiddle(sim, sheet->GetPage(0)->FindWindow(QPDPathPage::kIdSxeOpen));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !shell.messages.empty(); }));
  EXPECT_TRUE(shell.opened.empty()) << "nothing handed to the desktop";
  const CString said = shell.messages.back();
  // The message has to name the path in the system's form, not in the stored form with which the
  // values work.
  EXPECT_NE(said.Find(FileSys::ToSystemText(v.sxePath)), -1) << said.GetString();
  EXPECT_NE(said.Find(L"The folder does not exist."), -1) << said.GetString();

  // The library folder exists, but no opener could be started.
  shell.openResult = false;
  WxTestEnv::Pump(700);
  WxTestEnv::ClickMiddle(sim, sheet->GetPage(0)->FindWindow(QPDPathPage::kIdLibOpen));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return shell.messages.size() == 2; }));
  // The fake records the attempt even though it reports failure. A count of one also shows that
  // the first click handed nothing over.
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(shell.opened[0], v.libPath);
  EXPECT_NE(shell.messages.back().Find(L"xdg-open"), -1) << shell.messages.back().GetString();
  sheet->Hide();
}

}  // namespace

namespace {

// The workspace sizes' spin controls show whole, both buttons included, and so do the
// texts beside them.
TEST_F(AppSettingsSheetTest, WorkspaceSizeSpinsGetTheRoomTheyAskFor) {
  // Both structs are declared before the sheet because its pages refer to them.
  SymbolPropertyPage symbol;
  TitleBlockSizePage titleBlock;
  QTreePropSheet sheet(nullptr, "sheet");
  auto* symbolPage = new QDlgZdg(sheet.GetBookCtrl(), symbol);
  auto* sizePage = new QDlg_TB_Size(sheet.GetBookCtrl(), titleBlock);
  sheet.AddPage(symbolPage, L"ids_opt_document::ids_dlg_symbol", nullptr);
  sheet.AddPage(sizePage, L"ids_opt_document::ids_dlg_title_block", nullptr);
  // Opened as the program opens it: laid out, then shown, which starts the pages.
  sheet.LayoutDialog();
  sheet.Show();
  for (wxWindow* page : {static_cast<wxWindow*>(symbolPage), static_cast<wxWindow*>(sizePage)}) {
    // FindPage gives the position in the tree, grouping node included, which is what SetSelection
    // expects; the sheet's own index would be one too low here.
    sheet.GetTree()->SetSelection(static_cast<size_t>(sheet.GetTree()->FindPage(page)));
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return page->IsShownOnScreen(); }));
    // The page is laid out again once it is drawn in its font.
    WxTestEnv::WaitUntil([&] { return testutil::CutOff(page).empty(); }, 3000);
    // The wait above may run out without failing the test; this line decides, and its text names
    // what is still cut off.
    EXPECT_EQ(testutil::CutOff(page), "") << page->GetLabel();
  }
  sheet.Hide();
}

TEST_F(AppSettingsSheetTest, WorkspaceSizesOutsideTheirSpinsAreNeverHandedBack) {
  SymbolPropertyPage symbol;
  // These starting sizes are valid, so a page may either keep them or hand back a limit when the
  // typed text is out of range.
  symbol.editorSize = 5;
  TitleBlockSizePage titleBlock;
  titleBlock.x = 15;
  titleBlock.y = 3;
  QTreePropSheet sheet(nullptr, "sheet");
  auto* symbolPage = new QDlgZdg(sheet.GetBookCtrl(), symbol);
  auto* sizePage = new QDlg_TB_Size(sheet.GetBookCtrl(), titleBlock);
  sheet.AddPage(symbolPage, L"ids_opt_document::ids_dlg_symbol", nullptr);
  sheet.AddPage(sizePage, L"ids_opt_document::ids_dlg_title_block", nullptr);
  sheet.InitDialog();
  const struct {
    wxWindow* page;
    int id;
    const char* typed;
  } cases[] = {{symbolPage, QDlgZdg::kIdSize, "0"}, {sizePage, QDlg_TB_Size::kIdX, "99"},
               {sizePage, QDlg_TB_Size::kIdY, "0"}};
  for (const auto& c : cases) {
    auto* spin = dynamic_cast<wxSpinCtrl*>(c.page->FindWindow(c.id));
    ASSERT_NE(spin, nullptr) << c.id;
    // The text form of SetValue mimics typing and can hold a number outside the spin's range.
    spin->SetValue(c.typed);
  }
  symbolPage->Store();
  sizePage->Store();
  // A size of 0 would leave no editing area.
  EXPECT_GE(symbol.editorSize, 1);
  // Only the range is checked, not an exact number: it makes no difference here whether 0 is
  // raised to the minimum or the old 5 stays.
  EXPECT_LE(symbol.editorSize, 100);
  EXPECT_LE(titleBlock.x, 50);
  EXPECT_GE(titleBlock.y, 3);
}

}  // namespace

// Shared helpers through the fake shell, stored layouts, and the desktop files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "FakeShellUi.h"
#include "EnvScope.h"
#include "FileSys.h"
#include "Markup.h"
#include "Profile.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "PrinterInfo.h"
#include "foundation/QPaperSize.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsDraw.h"
#include "foundation/QUtilsIO.h"
#include "shell/CAppCore.h"
#include "shell/CDocument.h"
#include "shell/CFrameWnd.h"
#include "shell/CView.h"
#include "shell/PaneLayout.h"
#include "shell/FileChoosers.h"
#include "shell/ShellHelpers.h"

namespace {

namespace fs = std::filesystem;

using testutil::EnvScope;

// The fake shell is a member, so it is in place before SetUp and stays until after TearDown. Tests
// queue its replies (files, answers, colours) and then read what reached it (proposals, messages,
// statuses, opened).
class ShellHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testutil::ResetSettings();
    QSettings::GetInstance()->SetLang(L"English");
    // Dropped after the language is set, so that the texts a test compares are looked up in
    // English and not through a translator left from an earlier test.
    QTranslator::DeleteTranslator();
  }
  void TearDown() override {
    QTranslator::DeleteTranslator();
    QSettings::DeleteInstance();
  }
  FakeShellUi ui;
};

TEST_F(ShellHelpersTest, CustomColoursAreReadInCompleteTriplesAndWrittenBackOnOk) {
  // The stored text and the colours expected in the first slots of the chooser's custom row. Slots
  // beyond the expected ones are not compared.
  struct Case {
    const wchar_t* stored;
    std::vector<COLORREF> expectFirst;
  };
  // Sixty numbers, twenty triples, for a row of sixteen: the last four must be left out. The
  // string has to outlive the cases, which hold a bare pointer into it.
  std::wstring twenty;
  for (int i = 0; i < 20; ++i) twenty += std::to_wstring(i) + L" 0 0 ";
  std::vector<COLORREF> sixteen;
  for (int i = 0; i < 16; ++i) sixteen.push_back(RGB(i, 0, 0));
  // The text is cut at single blanks. In " 1  2 3 4 5 6 " the first three fields are empty, 1 and
  // empty, so that triple is dropped; 2, 3, 4 make the first colour, and 5, 6 with the empty end
  // make none. 300 is 0x12C, whose low byte is 44.
  const Case cases[] = {
      {L"255 0 0 ", {RGB(255, 0, 0), RGB(255, 255, 255)}},
      {L" 1  2 3 4 5 6 ", {RGB(2, 3, 4), RGB(255, 255, 255)}},  // a triple with an empty field is skipped
      {L"300 0 0 7 8", {RGB(44, 0, 0), RGB(255, 255, 255)}},   // the low byte; an incomplete triple ends the walk
      {twenty.c_str(), sixteen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(CString(c.stored)));
    WriteProfileString(L"Colors", L"CustomColors", c.stored);
    // No colour is queued, so the chooser counts as cancelled. The odd starting colour shows that
    // the caller's variable is left as it was.
    COLORREF colour = RGB(1, 2, 3);
    EXPECT_FALSE(ChooseColour(colour)) << "cancelled";
    EXPECT_EQ(colour, RGB(1, 2, 3));
    EXPECT_EQ(GetProfileString(L"Colors", L"CustomColors"), CString(c.stored)) << "nothing written on cancel";
    for (size_t i = 0; i < c.expectFirst.size(); ++i) EXPECT_EQ(ui.customSeen[i], c.expectFirst[i]) << i;
  }
  // The twenty triples of the last case are still stored here, so the count below tells a rewrite
  // from a text left alone: 48 numbers instead of 60.
  ui.colours.push_back(RGB(9, 8, 7));
  COLORREF colour = 0;
  ASSERT_TRUE(ChooseColour(colour));
  EXPECT_EQ(colour, RGB(9, 8, 7));
  std::wistringstream written(GetProfileString(L"Colors", L"CustomColors").GetString());
  int numbers = 0, n;
  while (written >> n) ++numbers;
  EXPECT_EQ(numbers, 48) << "all sixteen colours are stored";
}

TEST_F(ShellHelpersTest, PdfPathNeedsTheLowerCaseExtension) {
  // A name without an extension gets ".pdf" added, while the proposal has the document's ".sxe"
  // replaced by it.
  ui.files = {L"/out/plan"};
  EXPECT_EQ(AskPdfPath(L"/d/plan.sxe"), L"/out/plan.pdf");
  EXPECT_EQ(ui.proposals.back(), L"/d/plan.pdf") << "the chooser starts in the document's folder";
  ui.files = {L"/out/plan.pdf"};
  EXPECT_EQ(AskPdfPath(L"/d/plan.sxe"), L"/out/plan.pdf");
  // Two replies for one call: the name in capitals is refused with a message, and the chooser
  // comes up again and takes the second. The messages are cleared first so that the count covers
  // this call alone.
  ui.files = {L"/out/PLAN.PDF", L"/out/plan.pdf"};
  ui.messages.clear();
  EXPECT_EQ(AskPdfPath(CString()), L"/out/plan.pdf");
  EXPECT_EQ(ui.messages.size(), 1u) << "the capitals are asked again";
  // An empty queue of files stands for a cancelled chooser, which gives an empty path.
  ui.files.clear();
  EXPECT_TRUE(AskPdfPath(L"/d/plan.sxe").IsEmpty()) << "cancelled";
}

TEST_F(ShellHelpersTest, ANameCompletedWithTheExtensionIsAskedAboutBeforeItIsReplaced) {
  // A real folder, since the question depends on whether the completed name exists on disk. The
  // temporary stream below closes at the end of its statement, so plan.pdf is there before the
  // first call.
  testutil::TempDir dir;
  const CString plan = FileSys::ToStoredPath(dir / "plan");
  const CString planPdf = FileSys::ToStoredPath(dir / "plan.pdf");
  std::ofstream(dir / "plan.pdf") << "old";
  // "plan" typed where plan.pdf exists: No shows the chooser again at plan.pdf, Yes takes it.
  ui.files = {plan, plan};
  // One answer for each "plan" chosen: No leads back to the chooser, Yes ends the loop. Two
  // questions and two proposals prove that the chooser came up twice.
  ui.answers = {IDNO, IDYES};
  EXPECT_EQ(AskPdfPath(FileSys::ToStoredPath(dir / "plan.sxe")), planPdf);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_NE(ui.messages[0].Find(L"plan.pdf"), -1) << ToUtf8(ui.messages[0]);
  ASSERT_EQ(ui.proposals.size(), 2u);
  EXPECT_EQ(ui.proposals[1], planPdf);
  // Cancel gives up; a name that needs no completion or names no file is not asked about.
  ui.messages.clear();
  ui.files = {plan};
  ui.answers = {IDCANCEL};
  EXPECT_TRUE(AskPdfPath(planPdf).IsEmpty());
  // plan.pdf exists but was typed with its extension, so it is taken unasked, even by a CSV
  // chooser. "other" is completed to other.csv, which does not exist, so there is nothing to ask
  // about either.
  ui.files = {planPdf, FileSys::ToStoredPath(dir / "other")};
  CString chosen;
  ASSERT_TRUE(ChooseSavePath(L"CSV|*.csv|", L"csv", CString(), chosen));
  EXPECT_EQ(chosen, planPdf) << "an extension typed is kept";
  ASSERT_TRUE(ChooseSavePath(L"CSV|*.csv|", L"csv", CString(), chosen));
  EXPECT_EQ(chosen, FileSys::ToStoredPath(dir / "other.csv"));
  EXPECT_EQ(ui.messages.size(), 1u) << "only the cancelled question";
}

TEST_F(ShellHelpersTest, ChoosersStartInTheDocumentsFolderThenTheLastOneWithTheDocumentsName) {
  // The start folder is looked for in this order: the active document's folder, the folder last
  // chosen, the documents folder. The test goes from the last of these to the first, so its steps
  // depend on one another.
  testutil::TempDir dir;
  fs::create_directories(dir / "docs");
  fs::create_directories(dir / "last");
  fs::create_directories(dir / "project");
  EnvScope documents("XDG_DOCUMENTS_DIR", (dir / "docs").string());
  // No document, nothing chosen yet in this process by this test's folders: the
  // documents folder, the extension on the name given.
  CString chosen;
  // An empty path is a cancelled chooser. The results of such calls are ignored here; what counts
  // is the proposal the chooser was opened with.
  ui.files = {CString()};
  ChooseSavePath(L"CSV|*.csv|", L"csv", L"report", chosen);
  const CString proposed = ui.proposals.back();
  // (A folder chosen by an earlier test is gone with its test.)
  EXPECT_EQ(proposed, FileSys::ToStoredPath(dir / "docs" / "report.csv"));
  // A folder chosen becomes the start of the next chooser.
  ui.files = {FileSys::ToStoredPath(dir / "last" / "drawing.dxf")};
  ASSERT_TRUE(ChooseOpenPath(L"DXF|*.dxf|", CString(), chosen));
  ui.files = {CString()};
  ChooseSavePath(L"CSV|*.csv|", L"csv", CString(), chosen);
  // With no name to propose the start is the folder itself, marked by a closing separator. The
  // cancelled chooser before it did not change the last folder.
  EXPECT_EQ(ui.proposals.back(), FileSys::ToStoredPath(dir / "last") + L"\\");
  ChooseSavePath(L"CSV|*.csv|", L"csv", L"report", chosen);
  EXPECT_EQ(ui.proposals.back(), FileSys::ToStoredPath(dir / "last" / "report.csv"));
  // The active document's folder and name come first.
  CFrameWnd main;
  CDocument doc;
  // The document is on the stack, so it must not delete itself when its last view is removed at
  // the end.
  doc.m_bAutoDelete = false;
  CView view;
  doc.AddView(&view);
  // The choosers find the document through the main frame and its active view, so the view has to
  // be attached to both the document and the frame.
  main.SetActiveView(&view, false);
  SetMainFrameWnd(&main);
  doc.SetPathName(FileSys::ToStoredPath(dir / "project" / "plan.sxe"), false);
  ChooseSavePath(L"CSV|*.csv|", L"csv", CString(), chosen);
  EXPECT_EQ(ui.proposals.back(), FileSys::ToStoredPath(dir / "project" / "plan.csv"));
  ChooseOpenPath(L"DXF|*.dxf|", CString(), chosen);
  EXPECT_EQ(ui.proposals.back(), FileSys::ToStoredPath(dir / "project") + L"\\") << "an open chooser: the folder";
  // A new document: its title, in the last folder.
  doc.SetPathName(CString(), false);
  // Without a path the title gives the name, and its ".sxe" is replaced: Kestrova1.sxe becomes
  // Kestrova1.pdf. The folder is still "last", as the choosers since then were cancelled.
  doc.SetTitle(L"Kestrova1.sxe");
  ChooseSavePath(L"PDF|*.pdf|", L"pdf", CString(), chosen);
  EXPECT_EQ(ui.proposals.back(), FileSys::ToStoredPath(dir / "last" / "Kestrova1.pdf"));
  // A path given with its folder stands.
  ChooseSavePath(L"PDF|*.pdf|", L"pdf", L"/elsewhere/x", chosen);
  EXPECT_EQ(ui.proposals.back(), L"/elsewhere/x.pdf");
  // The links are undone before the locals go out of scope; otherwise the global main frame
  // pointer would outlive the frame and reach later tests.
  main.SetActiveView(nullptr, false);
  doc.RemoveView(&view);
  SetMainFrameWnd(nullptr);
}

TEST_F(ShellHelpersTest, NothingADocumentNamesOpensWithoutTheUsersYes) {
  // The target carries a shell command after the address. With No as the answer nothing may be
  // handed to the shell at all.
  ui.answers = {IDNO};
  EXPECT_FALSE(OpenFromDocument(L"https://example.org/; rm -rf ~"));
  EXPECT_TRUE(ui.opened.empty());
  ui.answers = {IDYES};
  EXPECT_TRUE(OpenFromDocument(L"/d/datasheet.pdf"));
  ASSERT_EQ(ui.opened.size(), 1u);
  EXPECT_EQ(ui.opened[0], L"/d/datasheet.pdf");
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_NE(ui.messages.back().Find(L"/d/datasheet.pdf"), -1) << "the question names the target";
}

TEST_F(ShellHelpersTest, StatusTextsAndErrorTexts) {
  ShowStatusMessageKey(L"ids_please_restart_program", true);
  ShowStatusMessageKeys(L"ids_ok", L" - ", L"ids_cancel");
  ASSERT_EQ(ui.statuses.size(), 2u);
  EXPECT_EQ(ui.statuses[0].text, L"Please restart the program.");
  EXPECT_TRUE(ui.statuses[0].severe);
  EXPECT_EQ(ui.statuses[1].text, L"OK - Cancel");
  EXPECT_EQ(GetErrorText(2), L"No such file or directory");
  // The code is shown as eight hex digits, followed by its low 16 bits in decimal: 0x12345 gives
  // 0x2345, which is 9029.
  EXPECT_EQ(GetErrorText(0x12345), L"Unknown error code 00012345 (9029)");
  EXPECT_TRUE(ContainsString({L"a", L"b"}, L"b"));
  EXPECT_FALSE(ContainsString({L"a", L"b"}, L"B"));
}

// A tree that keeps each parent's children sorted and remembers the order of insertion.
class FakeFolderTree : public IFolderTree {
 public:
  // An item is the 1-based position of its path in the list of insertions, which leaves 0 free for
  // "no parent". The full path is built from the parent's, so a parent has to be inserted before
  // its children.
  Item InsertSorted(Item parent, const CString& text) override {
    const Item item = static_cast<Item>(paths.size() + 1);
    paths.push_back(parent ? paths[parent - 1] + L"/" + text : text);
    auto& list = children[parent];
    list.insert(std::upper_bound(list.begin(), list.end(), text), text);
    return item;
  }
  void SelectItem(Item item) override { selected.push_back(paths[item - 1]); }
  std::vector<CString> paths;  // in the order of insertion
  // Keyed by the parent item; key 0 holds the top level.
  std::map<Item, std::vector<CString>> children;
  std::vector<CString> selected;
  Item Find(const CString& path) const {
    auto it = std::find(paths.begin(), paths.end(), path);
    return it == paths.end() ? 0 : static_cast<Item>(it - paths.begin() + 1);
  }
};

// The library has underscored folders at two depths, a plain file and a link back to its own
// parent. The link is listed once as Motors/AC/back but not entered, since following it would go
// round without end.
TEST_F(ShellHelpersTest, FolderTreeListsSubfoldersButUnderscoredOnesAndFilesAndSelectsTheGivenOne) {
  namespace fs = std::filesystem;
  testutil::TempDir lib;
  for (const char* d : {"_CONF/styles", "Motors/AC", "Motors/DC/Small", "Motors/_old", "cables"})
    fs::create_directories(lib / d);
  std::ofstream(lib / "Motors" / "m.zdg") << "";
  fs::create_directory_symlink(lib / "Motors", lib / "Motors" / "AC" / "back");  // leads round

  const CString root = FileSys::ToStoredPath(lib.path());
  // The wanted folder may be written with either separator and with a closing one; both spellings
  // must select the same item.
  for (const wchar_t* wanted : {L"Motors/DC", L"Motors\\DC\\"}) {
    FakeFolderTree tree;
    FillFolderTree(tree, 0, root, wanted);
    std::vector<CString> all = tree.paths;
    // Sorted before comparing because the file system gives folders in no fixed order. Capitals
    // come before small letters, so "cables" is last.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<CString>{L"Motors", L"Motors/AC", L"Motors/AC/back", L"Motors/DC", L"Motors/DC/Small",
                                         L"cables"}));
    EXPECT_EQ(tree.children[0], (std::vector<CString>{L"Motors", L"cables"}));
    EXPECT_EQ(tree.selected, std::vector<CString>{L"Motors/DC"});
    // Each folder is filled right after it was inserted.
    const auto motors = tree.Find(L"Motors"), cables = tree.Find(L"cables"), small = tree.Find(L"Motors/DC/Small");
    // Motors and its subfolders must be inserted as one unbroken run, with cables before or after
    // it. With Motors at 1, cables at 2 and Small at 5 the two comparisons differ and the test
    // fails; with cables at 6 they agree.
    EXPECT_EQ(cables < motors, cables < small);
  }
  FakeFolderTree tree;
  FillFolderTree(tree, 0, root + L"\\Motors\\", CString());
  EXPECT_EQ(tree.children[0], (std::vector<CString>{L"AC", L"DC"})) << "a closing separator is allowed";
  EXPECT_TRUE(tree.selected.empty());
  FakeFolderTree none;
  // A folder that does not exist leaves the tree empty, even with a folder to select.
  FillFolderTree(none, 0, root + L"\\missing", L"x");
  EXPECT_TRUE(none.paths.empty());
}

class FakeMarkupList : public IMarkupList {
 public:
  // Returns the new row's index, the key under which the paper's code is then expected in the
  // values.
  int AddItem(const CString& markup) override {
    items.push_back(markup);
    return static_cast<int>(items.size()) - 1;
  }
  void SetItemValue(int index, int value) override { values[index] = value; }
  std::vector<CString> items;
  std::map<int, int> values;
};

TEST_F(ShellHelpersTest, PaperListShowsTheFirstWordInBoldAndKeepsEachPapersCode) {
  auto papers = QUtilsDraw::Get_Predefined_Paper_Sizes(false);
  // Two names the predefined papers do not cover: one without a blank, where there is no first
  // word to set in bold, and one with characters that markup would take as its own.
  papers.push_back(std::make_shared<QPaperSize>(PAPER_A0, L"Custom", CSize(1, 1)));
  papers.push_back(std::make_shared<QPaperSize>(PAPER_A1, L"B&W <wide> 'x'", CSize(1, 1)));
  FakeMarkupList list;
  FillPaperSizesList(list, papers);
  ASSERT_EQ(list.items.size(), papers.size());
  // Mid(3) skips "A4" and the blank, so the rest of the name is compared as the predefined list
  // has it.
  EXPECT_EQ(list.items[2], L"<TextBlock FontSize='14' Padding='2, 0, 2, 0'><Bold>A4</Bold> <Run Foreground='Blue'>" +
                               papers[2]->m_name.Mid(3) + L"</Run></TextBlock>");
  EXPECT_EQ(list.values[2], DMPAPER_A4);
  EXPECT_EQ(list.values[0], DMPAPER_A2);
  EXPECT_NE(list.items[papers.size() - 2].Find(L"<Bold></Bold> <Run Foreground='Blue'>Custom</Run>"), -1)
      << "a name without a blank is all rest";
  EXPECT_NE(list.items.back().Find(L"<Bold>B&amp;W</Bold> <Run Foreground='Blue'>&lt;wide&gt; &apos;x&apos;</Run>"),
            -1)
      << "markup characters of a name stay text";
  EXPECT_EQ(list.values[static_cast<int>(papers.size()) - 1], PAPER_A1);
}

TEST_F(ShellHelpersTest, PrinterLookupGoesToThePrintSystemOnlyWithAPlainName) {
  std::vector<CString> asked;
  // Stands in for the print system and notes the names it is asked about. It refers to a local
  // list, so it has to be taken out again before the test ends.
  SetPrinterLookup([&](const CString& name) {
    asked.push_back(name);
    return name == L"Office";
  });
  EXPECT_TRUE(PrinterExists(L"Office"));
  EXPECT_FALSE(PrinterExists(L"Cellar"));
  EXPECT_EQ(asked.size(), 2u);
  SetPrinterLookup(nullptr);
  // The print system: names that would be options or carry control characters are
  // no printers, and a name no system has is none either (with or without CUPS).
  EXPECT_FALSE(PrinterExists(L"-p"));
  EXPECT_FALSE(PrinterExists(L"a\nb"));
  EXPECT_FALSE(PrinterExists(CString()));
  // Had the name been passed through a shell, its second half would have created the file that the
  // next line looks for.
  EXPECT_FALSE(PrinterExists(L"kestrova-no-such-printer; touch /tmp/kestrova-pwned"));
  EXPECT_FALSE(std::filesystem::exists("/tmp/kestrova-pwned"));
}

class FakePalette : public ISymbolsPalette {
 public:
  void SuppressPopup(int count) override { holdOffs.push_back(count); }
  void ResetHoverHistory(int value) override { resets.push_back(value); }
  std::vector<int> holdOffs, resets;
};

TEST_F(ShellHelpersTest, PaletteHoldOffAndHoverResetReachTheSymbolsPaneOnlyWhenItIsThere) {
  FakePalette palette;
  CFrameWnd main;
  // A call with nothing registered must simply return. Next the palette is set without a main
  // frame, and the calls still must not reach it: both are needed.
  SuppressSymbolsPalette(5);  // neither frame nor pane
  SetSymbolsPalette(&palette);
  ResetSymbolsPaletteSlots();  // no main frame
  EXPECT_TRUE(palette.holdOffs.empty() && palette.resets.empty());
  SetMainFrameWnd(&main);
  SuppressSymbolsPalette(5);
  ResetSymbolsPaletteSlots();
  EXPECT_EQ(palette.holdOffs, std::vector<int>{5});
  // The reset arrives at the palette as the value 0.
  EXPECT_EQ(palette.resets, std::vector<int>{0});
  SetSymbolsPalette(nullptr);
  SuppressSymbolsPalette(5);  // the pane's window is gone
  EXPECT_EQ(palette.holdOffs.size(), 1u);
  SetMainFrameWnd(nullptr);
}

// The print system's page set-up, answered by the test.
class PrintSetupUi : public FakeShellUi {
 public:
  // The mode is noted as it came in, before the answer overwrites it, so tests can see where the
  // set-up started. Without an answer it counts as cancelled and the mode stays untouched.
  bool PrintSetup(DEVMODE& mode) override {
    seen.push_back(mode);
    if (!answer) return false;
    mode = *answer;
    return true;
  }
  std::vector<DEVMODE> seen;
  std::optional<DEVMODE> answer;
};

TEST(PrintSetupTest, ChosenPaperBecomesTheProgramsPrinterDefaultsAndCancelKeepsThem) {
  PrintSetupUi ui;
  // The defaults, the query and the listener are shared by the whole process. They are put into a
  // known state here and cleared at the end, where the listener would otherwise keep a reference
  // to the local counter.
  PrinterInfo::SetPrinterDefaults(std::nullopt);
  PrinterInfo::SetDefaultPrinterQuery([] {
    PrinterPage page;
    page.paperSize = DMPAPER_LETTER;
    return std::optional<PrinterPage>(page);
  });
  int told = 0;
  PrinterInfo::SetPrinterDefaultsListener([&](const DEVMODE&, CDC*) { ++told; });
  CAppCore app;

  // No answer yet, so this is a cancel: the set-up saw Letter from the query, but no defaults are
  // stored and the listener is not told.
  EXPECT_FALSE(app.FilePrintSetup());
  ASSERT_EQ(ui.seen.size(), 1u);
  EXPECT_EQ(ui.seen[0].dmPaperSize, DMPAPER_LETTER) << "starts at the default printer's paper";
  EXPECT_EQ(PrinterInfo::GetPrinterDefaults(), nullptr) << "cancelled: nothing set";
  EXPECT_EQ(told, 0);

  DEVMODE a3;
  a3.dmPaperSize = DMPAPER_A3;
  a3.dmOrientation = DMORIENT_LANDSCAPE;
  ui.answer = a3;
  EXPECT_TRUE(app.FilePrintSetup());
  ASSERT_NE(PrinterInfo::GetPrinterDefaults(), nullptr);
  EXPECT_EQ(PrinterInfo::GetPrinterDefaults()->dmPaperSize, DMPAPER_A3);
  EXPECT_EQ(PrinterInfo::GetPrinterDefaults()->dmOrientation, DMORIENT_LANDSCAPE);
  // Told once for the accepted set-up; the cancelled one before it did not count.
  EXPECT_EQ(told, 1);

  ui.answer.reset();
  EXPECT_FALSE(app.FilePrintSetup());
  EXPECT_EQ(ui.seen.back().dmPaperSize, DMPAPER_A3) << "the next set-up starts where the last ended";
  EXPECT_EQ(PrinterInfo::GetPrinterDefaults()->dmPaperSize, DMPAPER_A3);

  PrinterInfo::SetPrinterDefaultsListener(nullptr);
  PrinterInfo::SetDefaultPrinterQuery(nullptr);
  PrinterInfo::SetPrinterDefaults(std::nullopt);
}

TEST(PaneLayoutTest, StoredEntriesOverlayTheDefaultAndTheCentreKeepsItsOwn) {
  const std::string defaults =
      "layout2|name=documents;caption=;state=768;dir=5|name=Standard;caption=S;state=2;dir=1|"
      "name=Tools;caption=T;state=2;dir=1|dock_size(5,0,0)=22|dock_size(1,10,0)=30|";
  // Tools hidden, the centre hidden (as a damaged or foreign text might say), a pane
  // the frame no longer has, and a new dock size.
  const std::string stored =
      "layout2|name=documents;state=1;dir=5|name=Tools;caption=Old;state=3;dir=2|name=Gone;state=0|"
      "dock_size(1,10,0)=44|dock_size(2,10,0)=50|";
  // The default decides which panes exist and in what order. Tools takes its stored caption, state
  // and dir; Standard, not stored, stays as it was; Gone is dropped; documents, named as the
  // centre, keeps state 768 against the stored 1. Dock sizes differ: 30 becomes 44, and the
  // unknown dock_size(2,10,0) is added at the end.
  const std::string merged = PaneLayout::Merge(defaults, stored, "documents");
  EXPECT_EQ(merged,
            "layout2|name=documents;caption=;state=768;dir=5|name=Standard;caption=S;state=2;dir=1|"
            "name=Tools;caption=Old;state=3;dir=2|dock_size(5,0,0)=22|dock_size(1,10,0)=44|dock_size(2,10,0)=50|");
  EXPECT_EQ(PaneLayout::Merge(defaults, "", "documents"), defaults) << "nothing stored: the default";
  // Select keeps the header, the named panes and the dock sizes, and leaves out the other panes.
  EXPECT_EQ(PaneLayout::Select(defaults, {"Tools"}),
            "layout2|name=Tools;caption=T;state=2;dir=1|dock_size(5,0,0)=22|dock_size(1,10,0)=30|");
}

TEST(DesktopFilesTest, MimeTypesCoverTheFourDocumentKindsAndTheLauncherValidates) {
  const auto dir = testutil::SourceDir() / "data" / "linux";
  CMarkup xml;
  ASSERT_TRUE(xml.Load(CString((dir / "kestrova-mime.xml").wstring())));
  std::vector<CString> globs;
  xml.ResetPos();
  ASSERT_TRUE(xml.FindElem(L"mime-info"));
  xml.IntoElem();
  // The walk goes into a mime-type to gather its patterns and has to come out again, or the next
  // search would look among the globs instead of the following types.
  while (xml.FindElem(L"mime-type")) {
    xml.IntoElem();
    while (xml.FindElem(L"glob")) globs.push_back(xml.GetAttrib(L"pattern"));
    xml.OutOfElem();
  }
  EXPECT_EQ(globs, (std::vector<CString>{L"*.sxe", L"*.zdg", L"*.vnqd", L"*.kbx"}));
  std::ifstream desktop(dir / "kestrova.desktop");
  std::stringstream text;
  text << desktop.rdbuf();
  for (const char* type : {"x-kestrova-sxe", "x-kestrova-zdg", "x-kestrova-vnqd", "x-kestrova-kbx"})
    EXPECT_NE(text.str().find(type), std::string::npos) << type;
  // The checks above have already run by now; without the validator only the last one is skipped.
  if (std::system("command -v desktop-file-validate >/dev/null 2>&1") != 0) GTEST_SKIP() << "no desktop-file-validate";
  // The path is quoted so that a source folder with blanks in its name stays one argument.
  const std::string cmd = "desktop-file-validate '" + (dir / "kestrova.desktop").string() + "'";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
}

}  // namespace

// The diagram document: opening with a message for every load result and the file
// left alone, saving and opening again, undo of pages, the current page.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "Clipboard.h"
#include "DiagramGenerator.h"
#include "FakeDialogs.h"
#include "FakeShellUi.h"
#include "FileSys.h"
#include "Markup.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "documents/CSoucastky.h"
#include "documents/QDocSxe.h"
#include "documents/QRefTable.h"
#include "documents/QSummInfo.h"
#include "drawing/DrawRect.h"
#include "electrical/CElem.h"
#include "electrical/QComponents.h"
#include "foundation/QSettings.h"
#include "foundation/QSettingsPage.h"
#include "foundation/QSettingsSymbol.h"
#include "foundation/QTranslator.h"
#include "shell/CommandIds.h"
#include "views/QSxeDoc.h"

namespace {

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

CString Stored(const std::filesystem::path& p) { return FileSys::ToStoredPath(p); }

// Two long texts alike; else where they part, with a little of each around it.
testing::AssertionResult SameText(const std::string& a, const std::string& b) {
  if (a == b) return testing::AssertionSuccess();
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  const size_t from = at > 200 ? at - 200 : 0;
  return testing::AssertionFailure() << "they part at " << at << ":\n" << a.substr(from, 400) << "\n---- but ----\n"
                                     << b.substr(from, 400);
}
CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

class Diagram : public QSxeDoc {
 public:
  Diagram() { m_bAutoDelete = false; }
  int Objects(int page) const {
    QDocSxe* doc = GetPageDoc(page);
    CSoucastky* list = doc ? doc->GetObjectsFromCurrentLayer() : nullptr;
    return list ? list->GetCount() : 0;
  }
  void AddBox(int x) {
    Add(new QRect(CRect(x, 100, x + 200, 300), CDrawObj::shapeRectangle));
    CheckPoint(L"added");
  }
  // The document as a step of the history holds it.
  std::string Snapshot() {
    CMarkup snapshot(3276);
    snapshot.AddElem(CUndo::kRoot);
    SaveToXml(&snapshot);
    return snapshot.GetDocUtf8();
  }
  // The document as a whole restore of the snapshot leaves it (as undo did before it
  // read anew only what differs).
  std::string WholeRestore(const std::string& snapshot) {
    CMarkup reader(3276);
    if (!reader.SetDocUtf8(snapshot) || !reader.FindElem(CUndo::kRoot) || !LoadFromXml(&reader)) return {};
    return Snapshot();
  }
  // Moves the first symbol of the page by the offset, as no command records it.
  void MoveFirstSymbol(int page, CSize by) {
    std::vector<CElem*> symbols;
    GetPageDoc(page)->GetAllCElemsVec(symbols);
    ASSERT_FALSE(symbols.empty());
    symbols[0]->MoveBy(by);
  }
  CDrawObj* First(int page) const {
    QDocSxe* doc = GetPageDoc(page);
    CSoucastky* list = doc ? doc->GetObjectsFromCurrentLayer() : nullptr;
    return list && list->GetCount() > 0 ? list->GetAt(0) : nullptr;
  }
};

class SxeDocTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    QSettings::GetInstance()->SetUseUndo(1);
  }
  // A generated diagram of pages × symbols × wires (three texts a page) saved as name and
  // opened in doc, its first step taken; the file's path.
  std::filesystem::path OpenGenerated(Diagram& doc, const char* name, int pages, int symbols, int wires) {
    testutil::DiagramShape shape;
    shape.pages = pages;
    shape.symbolsPerPage = symbols;
    shape.wiresPerPage = wires;
    shape.textsPerPage = 3;
    const auto file = dir / name;
    EXPECT_TRUE(CMarkup(testutil::DiagramXml(shape)).Save(Stored(file)));
    EXPECT_TRUE(doc.OnOpenDocument(Stored(file)));
    doc.InitialCheckPoint();
    return file;
  }
  FakeShellUi ui;
  testutil::TempDir dir;
};

TEST_F(SxeDocTest, AFileThatCannotBeLoadedGetsItsMessageOpensNothingAndStaysAsItWas) {
  struct Case {
    const char* name;
    const char* content;  // null: no file
    const wchar_t* key;
  } cases[] = {
      {"missing.sxe", nullptr, L"ids_could_not_find"},
      {"old.sxe", "Kestrova sxe version 5.0\nwhatever\n", L"ids_opening_old_version"},
      {"future.sxe", "<document type=\"Kestrova sxe\" version=\"12.1\">\n</document>\n", L"ids_opening_future_version"},
      {"broken.sxe", "<?xml version=\"1.0\"?>\n<document type=\"Kestrova sxe\" version=\"12\"><pages><page", 
       L"ids_opening_damaged_file"},
      {"reordered.sxe", "<document version=\"12\" type=\"Kestrova sxe\">\n</document>\n", L"ids_open_not_diagram"},
      {"picture.sxe", "\x89PNG\r\n\x1a\n", L"ids_open_not_diagram"},
      {"empty.sxe", "", L"ids_open_empty_file"},
  };
  for (const Case& c : cases) {
    const auto file = dir / c.name;
    if (c.content) std::ofstream(file, std::ios::binary) << c.content;
    ui.messages.clear();
    Diagram doc;
    EXPECT_FALSE(doc.OnOpenDocument(Stored(file))) << c.name;
    ASSERT_EQ(ui.messages.size(), 1u) << c.name;
    EXPECT_EQ(ui.messages[0].Left(Tr(c.key).GetLength()), Tr(c.key)) << c.name;
    EXPECT_NE(ui.messages[0].Find(FileSys::ToSystemText(Stored(file))), -1) << "the file is named: " << c.name;
    EXPECT_EQ(doc.GetPageCount(), 0) << c.name;
    if (c.content) {
      EXPECT_EQ(ReadAll(file), c.content) << c.name;
    }
  }
}

TEST_F(SxeDocTest, PagesOfARepeatedNameAreAllKeptAndTheUserIsToldOnce) {
  // As found in a user's file: two drawing pages "1", a bill of materials between them.
  const auto file = dir / "twice.sxe";
  std::ofstream(file, std::ios::binary)
      << "<document type=\"Kestrova sxe\" version=\"12\">\n<pages current=\"0\">"
         "<page name=\"1\"><layers><layer name=\"0\" v=\"1\"><line pts=\"0,0,10,10\"/></layer></layers></page>"
         "<pageReport type=\"3\"><summary><field name=\"_pa\" value=\"ids_rozpis\"/></summary></pageReport>"
         "<page name=\"1\"><layers><layer name=\"0\" v=\"1\"><line pts=\"5,5,20,20\"/></layer></layers></page>"
         "</pages>\n</document>\n";
  Diagram doc;
  ASSERT_TRUE(doc.OnOpenDocument(Stored(file)));
  ASSERT_EQ(doc.GetPageCount(), 3);
  EXPECT_EQ(doc.GetCollectionPages()->GetAt(0).GetName(), L"1");
  EXPECT_EQ(doc.GetCollectionPages()->GetAt(1).GetName(), L"Bill of materials");
  EXPECT_EQ(doc.GetCollectionPages()->GetAt(2).GetName(), L"1 (2)");
  EXPECT_EQ(doc.Objects(0), 1);
  EXPECT_EQ(doc.Objects(2), 1);
  ASSERT_EQ(ui.messages.size(), 1u) << "told once";
  EXPECT_NE(ui.messages[0].Find(L"1 (2)"), -1) << ui.messages[0].GetString();

  // Saved, the file holds both pages; opened again, nothing more is said.
  ASSERT_TRUE(doc.DoSave(Stored(dir / "saved.sxe")));
  Diagram again;
  ASSERT_TRUE(again.OnOpenDocument(Stored(dir / "saved.sxe")));
  ASSERT_EQ(again.GetPageCount(), 3);
  EXPECT_EQ(again.Objects(2), 1);
  EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(SxeDocTest, OnlyDiagramFilesOpenWhateverTheCaseOfTheExtension) {
  std::ofstream(dir / "plan.SXE") << testutil::kEmptyDiagram;
  std::ofstream(dir / "plan.txt") << testutil::kEmptyDiagram;
  Diagram upper;
  EXPECT_TRUE(upper.OnOpenDocument(Stored(dir / "plan.SXE")));
  Diagram other;
  EXPECT_FALSE(other.OnOpenDocument(Stored(dir / "plan.txt")));
  EXPECT_TRUE(ui.messages.empty());
  // A diagram without pages opens with its page "1".
  ASSERT_EQ(upper.GetPageCount(), 1);
  EXPECT_EQ(upper.GetCurrentPageName(), L"1");
  EXPECT_FALSE(upper.IsModified());
}

TEST_F(SxeDocTest, ASavedDiagramOpensWithItsPagesObjectsAndCurrentPage) {
  const auto file = dir / "plan.sxe";
  {
    Diagram doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.AddBox(0);
    doc.AddPageByName(L"second");
    doc.AddBox(0);
    doc.AddBox(400);
    doc.AddPageByName(L"third");
    doc.SetCurrentPage(1, false);
    ASSERT_TRUE(doc.DoSave(Stored(file)));
    EXPECT_FALSE(doc.IsModified());
  }
  Diagram doc;
  ASSERT_TRUE(doc.OnOpenDocument(Stored(file)));
  ASSERT_EQ(doc.GetPageCount(), 3);
  EXPECT_EQ(doc.GetCurrentPageIndex(), 1);
  EXPECT_EQ(doc.GetCurrentPageName(), L"second");
  EXPECT_EQ(doc.Objects(0), 1);
  EXPECT_EQ(doc.Objects(1), 2);
  EXPECT_EQ(doc.Objects(2), 0);
  // Saved again unchanged, the file is the same.
  const std::string first = ReadAll(file);
  ASSERT_TRUE(doc.DoSave(Stored(dir / "again.sxe")));
  EXPECT_EQ(ReadAll(dir / "again.sxe"), first);
}

TEST_F(SxeDocTest, AFailedSaveKeepsTheModifiedMarkAndTheOldFile) {
  const auto file = dir / "plan.sxe";
  Diagram doc;
  ASSERT_TRUE(doc.OnNewDocument());
  doc.AddBox(0);
  ASSERT_TRUE(doc.DoSave(Stored(file)));
  const std::string saved = ReadAll(file);
  doc.AddBox(400);
  EXPECT_FALSE(doc.DoSave(Stored(dir / "no-such-folder" / "plan.sxe")));
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(ReadAll(file), saved);
}

TEST_F(SxeDocTest, UndoBringsBackThePagesAndTheDocumentSettings) {
  Diagram doc;
  ASSERT_TRUE(doc.OnNewDocument());
  doc.InitialCheckPoint();
  doc.AddBox(0);
  doc.AddBox(300);
  doc.AddPageByName(L"2");
  doc.AddBox(0);
  ASSERT_EQ(doc.GetPageCount(), 2);
  const COLORREF paper = doc.GetPaperColor();
  doc.GetCollectionPages()->GetSettingsPage()->SetPaperColorOfDocument(RGB(1, 2, 3));
  doc.CheckPoint(L"changed paper color");
  doc.Undo();  // the colour
  EXPECT_EQ(doc.GetPaperColor(), paper);
  EXPECT_EQ(doc.GetPageCount(), 2);
  doc.Undo();  // the box on page 2
  doc.Undo();  // page 2 itself (recorded before it was added)
  EXPECT_EQ(doc.GetPageCount(), 1);
  EXPECT_EQ(doc.Objects(0), 2);
  doc.Undo();
  EXPECT_EQ(doc.Objects(0), 1);
  doc.Redo();
  EXPECT_EQ(doc.Objects(0), 2);
}

// Undo and redo read anew only the pages whose snapshots differ (and the page shown):
// the other pages keep their objects. Every page ends as the step's snapshot holds it,
// the cross references across pages included, and a change of the page shown that no
// step recorded goes as a whole restore lets it go.
TEST_F(SxeDocTest, UndoReadsAnewOnlyThePagesThatDifferAndEndsAsTheSnapshotSays) {
  Diagram doc;
  const auto file = OpenGenerated(doc, "pages.sxe", 3, 30, 50);
  ASSERT_FALSE(HasFailure());
  // What a whole restore of a step makes of the diagram, in a document of its own.
  Diagram whole;
  ASSERT_TRUE(whole.OnOpenDocument(Stored(file)));
  const std::string first = doc.Snapshot();
  CDrawObj* third = doc.First(2);
  ASSERT_NE(third, nullptr);

  // A symbol moved on the second page while the first is shown, then one on the first;
  // each moves into another zone, so that cross references on other pages change too.
  auto moveSymbol = [&doc](int page) { doc.MoveFirstSymbol(page, CSize(900, 600)); };
  moveSymbol(1);
  doc.CheckPoint(L"moved on page 2");
  const std::string second = doc.Snapshot();
  CDrawObj* secondPage = doc.First(1);
  moveSymbol(0);
  doc.CheckPoint(L"moved on page 1");
  const std::string last = doc.Snapshot();
  ASSERT_NE(second, first);
  ASSERT_NE(last, second);

  doc.Undo();
  EXPECT_TRUE(SameText(doc.Snapshot(), whole.WholeRestore(second)));
  EXPECT_EQ(doc.First(2), third) << "the third page was not read anew";
  EXPECT_EQ(doc.First(1), secondPage) << "nor the second";
  doc.Undo();
  EXPECT_TRUE(SameText(doc.Snapshot(), whole.WholeRestore(first)));
  EXPECT_EQ(doc.First(2), third);
  doc.Redo();
  EXPECT_TRUE(SameText(doc.Snapshot(), whole.WholeRestore(second)));
  doc.Redo();
  EXPECT_TRUE(SameText(doc.Snapshot(), whole.WholeRestore(last)));
  EXPECT_EQ(doc.First(2), third);

  // A change of the page shown that no step recorded: undo brings the page back whole.
  doc.Undo();
  moveSymbol(0);
  doc.Redo();
  EXPECT_TRUE(SameText(doc.Snapshot(), whole.WholeRestore(last)));
  doc.Undo();
  EXPECT_TRUE(SameText(doc.Snapshot(), whole.WholeRestore(second)));
}

// Undo and redo find the pages of the two steps by their elements' texts: pages whose
// names hold quotes, angle brackets and ampersands are told apart and matched as any
// others, and each step ends as a whole restore of it leaves the diagram.
TEST_F(SxeDocTest, UndoFindsPagesWhoseNamesHoldMarkupCharacters) {
  Diagram doc;
  ASSERT_TRUE(doc.OnNewDocument());
  doc.InitialCheckPoint();
  const CString first = L"a\"b>c'd&e", second = L"<x>'\" />";
  doc.AddPageByName(first);
  doc.AddPageByName(second);
  const int at = doc.GetPageIndexByName(first), other = doc.GetPageIndexByName(second);
  ASSERT_GE(at, 0);
  ASSERT_GE(other, 0);
  ASSERT_NE(at, other);
  doc.AddBox(0);  // on the second, shown
  const std::string before = doc.Snapshot();
  doc.SetCurrentPage(at, false);
  doc.AddBox(300);
  const std::string after = doc.Snapshot();
  CDrawObj* kept = doc.First(other);
  ASSERT_NE(kept, nullptr);
  Diagram whole;
  ASSERT_TRUE(whole.OnNewDocument());
  // The first page shown, as in the document a whole restore is made in.
  doc.SetCurrentPage(0, false);
  doc.Undo();
  EXPECT_TRUE(SameText(doc.Snapshot(), whole.WholeRestore(before)));
  EXPECT_EQ(doc.Objects(at), 0);
  EXPECT_EQ(doc.First(other), kept) << "the page that did not change was read anew";
  doc.Redo();
  EXPECT_TRUE(SameText(doc.Snapshot(), whole.WholeRestore(after)));
  EXPECT_EQ(doc.Objects(at), 1);
  EXPECT_EQ(doc.First(other), kept);
}

// The step of a run of nudges writes anew only the pages the nudges may have changed and
// takes the others from the step before: it records what a whole write records, also
// when the nudged symbol's cross references live on another page, and when the diagram
// was changed beside the nudges since the step before.
TEST_F(SxeDocTest, TheStepOfNudgesRecordsWhatAWholeWriteRecords) {
  Diagram doc;
  const auto file = OpenGenerated(doc, "nudges.sxe", 4, 30, 50);
  ASSERT_FALSE(HasFailure());
  ASSERT_NE(doc.GetCurrentSnapshot(), nullptr);
  // The text of a page's element in a snapshot.
  auto pageText = [](const std::string& snapshot, int page) {
    const std::string start = "<page name=\"" + std::to_string(page) + "\"";
    const size_t from = snapshot.find(start);
    const size_t to = from == std::string::npos ? from : snapshot.find("</page>", from);
    return to == std::string::npos ? std::string() : snapshot.substr(from, to - from);
  };
  // The first symbol of the page shown (the coil K1.1, whose contact K1.2 stands on the
  // second page) moved as arrow keys move it: the first nudge a step left for later, the
  // rest joining it.
  auto nudge = [&doc](const CSize& by, int times) {
    std::vector<CElem*> symbols;
    doc.GetPageDoc(doc.GetCurrentPageIndex())->GetAllCElemsVec(symbols);
    ASSERT_FALSE(symbols.empty());
    for (int i = 0; i < times; ++i) {
      symbols[0]->MoveBy(by);
      if (i == 0 || !doc.JoinPendingStep()) doc.CheckPointSoon(L"SmallShift");
    }
    MyDoc::RecordPendingSteps();
  };

  const std::string before = *doc.GetCurrentSnapshot();
  // Into another zone, which the contact's cross reference on the second page names.
  nudge(CSize(300, 200), 3);
  EXPECT_TRUE(SameText(*doc.GetCurrentSnapshot(), doc.Snapshot()));
  EXPECT_NE(pageText(*doc.GetCurrentSnapshot(), 1), pageText(before, 1));

  // A symbol of the last page moved and the diagram marked changed, with no step: the
  // next step of nudges writes that page too.
  std::vector<CElem*> last;
  doc.GetPageDoc(3)->GetAllCElemsVec(last);
  ASSERT_FALSE(last.empty());
  last.back()->MoveBy(CSize(40, 0));
  doc.SetModifiedFlag(true);
  nudge(CSize(1, 0), 2);
  EXPECT_TRUE(SameText(*doc.GetCurrentSnapshot(), doc.Snapshot()));

  // And undo of the nudges ends as a whole restore of the step before ends.
  Diagram whole;
  ASSERT_TRUE(whole.OnOpenDocument(Stored(file)));
  const std::string stepBefore = doc.Snapshot();
  nudge(CSize(-1, 0), 4);
  doc.Undo();
  EXPECT_TRUE(SameText(doc.Snapshot(), whole.WholeRestore(stepBefore)));
}

// Steps of nudges that keep the nudged symbols in their zones place anew only the tables
// of the pages nudged on: after each, the diagram stands as a whole linking leaves it,
// and the step records what a whole write records; so too after a nudge into another
// zone, and with the tables crowded, each table giving way to what lies near it.
TEST_F(SxeDocTest, StepsOfNudgesLinkTheSymbolsAsAWholeLinking) {
  Diagram doc;
  OpenGenerated(doc, "linking.sxe", 3, 40, 60);
  ASSERT_FALSE(HasFailure());
  std::vector<CElem*> symbols;
  doc.GetPageDoc(0)->GetAllCElemsVec(symbols);
  ASSERT_GT(symbols.size(), 3u);
  auto nudge = [&doc](CElem* symbol, const CSize& by, int times) {
    for (int i = 0; i < times; ++i) {
      symbol->MoveBy(by);
      if (i == 0 || !doc.JoinPendingStep()) doc.CheckPointSoon(L"SmallShift");
    }
    MyDoc::RecordPendingSteps();
  };
  auto asAWholeLinking = [&doc](const char* what) {
    SCOPED_TRACE(what);
    const std::string step = *doc.GetCurrentSnapshot();
    EXPECT_TRUE(SameText(step, doc.Snapshot()));
    doc.GetCollectionPages()->SetupSymbolsLinks();
    doc.GetCollectionPages()->Setup_Wire_Links();
    EXPECT_TRUE(SameText(step, doc.Snapshot()));
  };
  // The fuse beside a coil (F2 beside K1.1, F7 beside K6.1) nudged left in its zone onto
  // the coil's table, which gives way to it, and back, when the table returns.
  for (const wchar_t* ref : {L"F2", L"F7"}) {
    const auto fuse = std::find_if(symbols.begin(), symbols.end(), [&](CElem* e) { return e->GetRefText() == ref; });
    ASSERT_NE(fuse, symbols.end());
    nudge(*fuse, CSize(-10, 0), 4);
    asAWholeLinking("towards the coil's table");
    nudge(*fuse, CSize(-10, 0), 4);
    asAWholeLinking("over the coil's table");
    nudge(*fuse, CSize(-1, 1), 3);
    asAWholeLinking("a little further");
    nudge(*fuse, CSize(83, -3), 1);
    asAWholeLinking("back");
  }
  nudge(symbols[0], CSize(300, 200), 2);
  asAWholeLinking("into another zone");
  nudge(symbols[0], CSize(-300, -200), 2);
  asAWholeLinking("back into its zone");
}

// An undo step right after another leaves the ends of the wires of the pages it keeps as
// the one before found them; a change recorded between (here a symbol moved on a page not
// shown, whose wires' ends no linking followed) has every page find them anew, so that
// the links of the page read anew end as a whole restore leaves them.
TEST_F(SxeDocTest, AnUndoAfterARecordedChangeFindsTheEndsOfTheKeptPagesAnew) {
  Diagram doc;
  const auto file = OpenGenerated(doc, "ends.sxe", 3, 30, 50);
  ASSERT_FALSE(HasFailure());
  Diagram whole;
  ASSERT_TRUE(whole.OnOpenDocument(Stored(file)));
  doc.MoveFirstSymbol(0, CSize(10, 0));
  doc.CheckPoint(L"moved");
  doc.Undo();
  doc.Redo();
  doc.MoveFirstSymbol(1, CSize(900, 600));
  doc.CheckPoint(L"moved on page 2");
  const std::string second = doc.Snapshot();
  doc.MoveFirstSymbol(0, CSize(900, 600));
  doc.CheckPoint(L"moved on page 1");
  doc.Undo();
  EXPECT_TRUE(SameText(doc.Snapshot(), whole.WholeRestore(second)));
  doc.Redo();
  doc.Undo();
  EXPECT_TRUE(SameText(doc.Snapshot(), whole.WholeRestore(second))) << "undone again";
}

// Undo and redo link anew only the symbols of the pages they read when nothing else
// changed since the last linking: whatever the steps did to the symbols of a page not
// shown and of the page shown (a move in its zone, one into another zone, a reference
// that joins a component, one that makes a component of two references), each step
// undone and redone ends as the step recorded it and as a whole linking leaves it.
TEST_F(SxeDocTest, UndoAndRedoLinkTheSymbolsAsAWholeLinking) {
  Diagram doc;
  const auto file = OpenGenerated(doc, "undo-linking.sxe", 3, 40, 60);
  ASSERT_FALSE(HasFailure());
  ASSERT_EQ(doc.GetCurrentPageIndex(), 0);
  const QComponents* components = doc.GetCollectionPages()->GetComponents();
  auto symbolsOf = [&doc](int page) {
    std::vector<CElem*> symbols;
    doc.GetPageDoc(page)->GetAllCElemsVec(symbols);
    return symbols;
  };
  // A part of a component of several references, and a symbol alone in its component
  // (neither a part of one nor sharing its start with another reference), on the second page.
  auto find = [&](int page, bool part, const CElem* besides = nullptr) -> CElem* {
    std::set<CString> starts;
    for (int p = 0; p < doc.GetPageCount(); ++p)
      for (CElem* e : symbolsOf(p))
        if (e->GetRefText().Find(L'.') > 0) starts.insert(QComponents::GetComponentName(e->GetRefText()));
    for (CElem* e : symbolsOf(page)) {
      const CString ref = e->GetRefText();
      if (ref.IsEmpty() || e == besides) continue;
      const bool inOne = components->GetComponent(QComponents::GetComponentName(ref)) != nullptr;
      if (part ? inOne : !inOne && !starts.count(ref)) return e;
    }
    return nullptr;
  };
  CElem* part = find(1, true);
  CElem* alone = find(1, false);
  CElem* shown = find(0, false);
  CElem* shownToo = find(0, false, shown);
  ASSERT_NE(part, nullptr);
  ASSERT_NE(alone, nullptr);
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(shownToo, nullptr);
  const CString aloneRef = alone->GetRefText();
  const CString partRef = part->GetRefText();

  std::vector<std::string> steps{*doc.GetCurrentSnapshot()};
  auto step = [&](const std::function<void()>& change) {
    change();
    doc.CheckPoint(L"changed");
    steps.push_back(*doc.GetCurrentSnapshot());
  };
  step([&] { part->MoveBy(CSize(10, 0)); });
  step([&] { part->MoveBy(CSize(900, 600)); });
  // The symbol alone on the page shown becomes a part of the component above.
  step([&] { shown->SetRefText(QComponents::GetComponentName(partRef) + L".7"); });
  // The symbol alone on the second page, then another alone on the page shown: a new
  // component, of two references once both are renamed.
  step([&] { alone->SetRefText(aloneRef + L".1"); });
  step([&] { shownToo->SetRefText(aloneRef + L".2"); });
  for (size_t i = 1; i < steps.size(); ++i) ASSERT_NE(steps[i], steps[i - 1]) << i;

  // What a whole restore of each step makes of the diagram, in a document of its own.
  Diagram whole;
  ASSERT_TRUE(whole.OnOpenDocument(Stored(file)));
  std::vector<std::string> restored;
  for (const std::string& s : steps) restored.push_back(whole.WholeRestore(s));
  auto asTheStep = [&](size_t at, const char* what) {
    SCOPED_TRACE(testing::Message() << what << " to step " << at);
    EXPECT_TRUE(SameText(doc.Snapshot(), restored[at]));
    doc.GetCollectionPages()->SetupSymbolsLinks();
    EXPECT_TRUE(SameText(doc.Snapshot(), restored[at])) << "as a whole linking";
  };
  for (size_t at = steps.size() - 1; at-- > 0;) {
    doc.Undo();
    asTheStep(at, "undone");
  }
  for (size_t at = 1; at < steps.size(); ++at) {
    doc.Redo();
    asTheStep(at, "redone");
  }
  // Once more through the history, with no whole linking between.
  for (size_t at = steps.size() - 1; at-- > 0;) doc.Undo();
  EXPECT_TRUE(SameText(doc.Snapshot(), restored[0]));
  for (size_t at = 1; at < steps.size(); ++at) {
    doc.Redo();
    EXPECT_TRUE(SameText(doc.Snapshot(), restored[at])) << "redone to step " << at;
  }
}

// The coil K1 on one page and its contact K1.2 on another: each cross reference names
// the other's page as it is after every change of the page list and after undo, also
// when the step is undone while a report page is current.
TEST_F(SxeDocTest, CrossReferencesFollowEveryChangeOfThePageList) {
  testutil::DiagramShape shape;
  shape.pages = 2;
  shape.symbolsPerPage = 1;
  shape.kinds = 1;
  shape.wiresPerPage = 0;
  shape.textsPerPage = 0;
  shape.titleBlock = false;
  const auto file = dir / "relay.sxe";
  ASSERT_TRUE(CMarkup(testutil::DiagramXml(shape)).Save(Stored(file)));
  QSettings::GetInstance()->GetSettingsSymbols()->SetCross_ref_format_symbols(L"{ref}/{po}:{pa}");
  FakeDialogs dialogs;
  Diagram doc;
  ASSERT_TRUE(doc.OnOpenDocument(Stored(file)));
  {
    std::vector<CElem*> coil;
    doc.GetPageDoc(0)->GetAllCElemsVec(coil);
    ASSERT_EQ(coil.size(), 1u);
    coil[0]->SetRefText(L"K1");
  }
  doc.InitialCheckPoint();
  // The cross reference shown beside the symbol of a page.
  auto shown = [&](int page) -> CString {
    std::vector<CElem*> symbols;
    if (QDocSxe* p = doc.GetPageDoc(page)) p->GetAllCElemsVec(symbols);
    if (symbols.size() != 1) return L"no symbol";
    auto* table = dynamic_cast<QRefTable*>(symbols[0]->GetRefTable());
    if (!table || table->GetEntries().size() != 1) return L"no table";
    const QRefTable::Entry& e = table->GetEntries()[0];
    return QRefTable::FormatCrossReference(e.ref, e.pageNo, e.page, e.zone);
  };
  doc.RefreshLinks();
  ASSERT_EQ(shown(0), L"K1.2/2:2");

  doc.SetCurrentPage(1, false);
  dialogs.pageSetup = [](PageSetupSheet& sheet) {
    sheet.summary.SetPageAbbr(L"Lamps");
    return true;
  };
  doc.PageSetup(-1);
  EXPECT_EQ(shown(0), L"K1.2/2:Lamps") << "renamed";

  doc.SetCurrentPage(0, false);
  doc.AddPageByName(L"New");  // after page 1: 1, New, Lamps
  EXPECT_EQ(shown(0), L"K1.2/3:Lamps") << "added";
  EXPECT_EQ(shown(2), L"K1/1:1");

  ASSERT_TRUE(doc.MovePageDown(0));  // New, 1, Lamps
  EXPECT_EQ(shown(2), L"K1/2:1") << "moved";

  doc.SetCurrentPage(0, false);
  doc.DeleteCurrentPage();  // 1, Lamps
  doc.CheckPoint(L"deleted page");
  EXPECT_EQ(shown(0), L"K1.2/2:Lamps") << "deleted";
  EXPECT_EQ(shown(1), L"K1/1:1");

  // A list of pages in front: the drawing pages move on one.
  ASSERT_EQ(doc.AddSpecialPage(PAGE_TYPE_LOP, -1), 0);
  doc.SetCurrentPage(0, false);
  ASSERT_EQ(doc.GetCollectionPages()->GetTypeOfCurrentPage(), PAGE_TYPE_LOP);
  doc.SetCurrentPage(1, false);
  EXPECT_EQ(shown(1), L"K1.2/3:Lamps") << "a report page added before";

  // Undone while the report page is current, as the report view does: the pages read
  // anew show their cross references.
  doc.SetCurrentPage(0, false);
  doc.CUndo::Undo();
  ASSERT_EQ(doc.GetPageCount(), 2);
  EXPECT_EQ(shown(0), L"K1.2/2:Lamps") << "undone";
  EXPECT_EQ(shown(1), L"K1/1:1");
  doc.CUndo::Redo();
  EXPECT_EQ(shown(1), L"K1.2/3:Lamps") << "redone";
}

TEST_F(SxeDocTest, APageCopiedFromOneDiagramPastesIntoAnotherAsOneUndoStep) {
  MemoryClipboard clipboard;
  IClipboard::Install(&clipboard);
  Diagram source;
  ASSERT_TRUE(source.OnNewDocument());
  source.AddBox(0);
  source.AddBox(300);
  ASSERT_TRUE(source.CopyPage(0));

  Diagram target;
  ASSERT_TRUE(target.OnNewDocument());
  target.InitialCheckPoint();
  ASSERT_TRUE(target.PastePage(0));
  EXPECT_EQ(target.Objects(0), 2);
  EXPECT_TRUE(target.IsModified());
  target.Undo();
  EXPECT_EQ(target.Objects(0), 0);
  target.Redo();
  EXPECT_EQ(target.Objects(0), 2);
  IClipboard::Install(nullptr);
}

TEST_F(SxeDocTest, TheOnlyDrawingPageCannotBeDeletedAndANegativePageIsRefused) {
  Diagram doc;
  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_EQ(doc.CanDeleteCurrentPage(), 0);
  doc.AddPageByName(L"2");
  EXPECT_EQ(doc.CanDeleteCurrentPage(), 1);
  doc.SetCurrentPage(-1, false);
  EXPECT_EQ(doc.GetCurrentPageIndex(), 1);
  ui.pages.clear();
  doc.SetCurrentPage(0, false);
  ASSERT_EQ(ui.pages.size(), 1u);
  EXPECT_EQ(ui.pages[0], L"1");
  // Page Up on the first page changes nothing.
  EXPECT_FALSE(doc.PageUp());
  EXPECT_TRUE(doc.PageDown());
  EXPECT_EQ(doc.GetCurrentPageIndex(), 1);
}

TEST_F(SxeDocTest, ThePaperColourIsAChangeOfTheDiagramAndCancelKeepsIt) {
  Diagram doc;
  ASSERT_TRUE(doc.OnNewDocument());
  const COLORREF before = doc.GetPaperColor();
  doc.ExecuteCommand(QSxeDoc::kCmdPaperColour);  // cancelled
  EXPECT_EQ(doc.GetPaperColor(), before);
  EXPECT_FALSE(doc.IsModified());
  ui.colours.push_back(RGB(255, 250, 220));
  doc.ExecuteCommand(QSxeDoc::kCmdPaperColour);
  EXPECT_EQ(doc.GetPaperColor(), RGB(255, 250, 220));
  EXPECT_TRUE(doc.IsModified());
}

// The timed save of a diagram writes every page to its recovery file; the diagram's file
// stays as saved. Recovered, the diagram stands for its own file (the summary's path).
TEST_F(SxeDocTest, TheTimedSaveOfADiagramWritesItsRecoveryFileNotItsFile) {
  QSettings::GetInstance()->SetAutoSaveBak(1);
  const auto file = dir / "plan.sxe";
  Diagram doc;
  ASSERT_TRUE(doc.OnNewDocument());
  doc.AddBox(0);
  ASSERT_TRUE(doc.DoSave(Stored(file)));
  const std::string first = ReadAll(file);
  doc.AddBox(400);
  doc.ExecuteCommand(Cmd::AutoSave);
  EXPECT_EQ(ReadAll(file), first);
  EXPECT_FALSE(std::filesystem::exists(dir / "plan.sxe.bak"));
  EXPECT_TRUE(doc.IsModified());
  const CString recovery = doc.GetRecoveryFile().GetDrawingPath();
  Diagram back;
  ASSERT_TRUE(back.OnOpenDocument(recovery));
  EXPECT_EQ(back.Objects(0), 2);
  back.OnRecovered(Stored(file));
  EXPECT_EQ(back.GetCollectionPages()->GetDocumentPath(), Stored(file));
}

// Undo and redo of a step on the page list show the page the step concerns, and the
// diagram (its current page included) is as the user saw it before, then after, the step:
// the page added, renamed or moved where it is; after a deletion undone the page restored,
// after it is redone the page the deletion left shown.
TEST_F(SxeDocTest, UndoAndRedoOfAPageStepShowThePageItConcerns) {
  FakeDialogs dialogs;
  dialogs.pageSetup = [](PageSetupSheet& sheet) {
    sheet.summary.SetPageAbbr(L"Lamps");
    return true;
  };
  enum Kind { kAdd, kRename, kMoveDown, kMoveUp, kDelete };
  const struct {
    Kind kind;
    int on;  // the page shown when the step is taken
    const char* what;
  } cases[] = {
      {kAdd, 0, "a page added after the first"},       {kAdd, 3, "a page added after the last"},
      {kRename, 1, "a page renamed"},                  {kMoveDown, 0, "the first page moved down"},
      {kMoveDown, 2, "a page moved down to the end"},  {kMoveUp, 3, "the last page moved up"},
      {kDelete, 1, "a page in the middle deleted"},    {kDelete, 0, "the first page deleted"},
      {kDelete, 3, "the last page deleted"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Diagram doc;
    ASSERT_TRUE(doc.OnNewDocument());
    for (const wchar_t* name : {L"2", L"3", L"4"}) doc.AddPageByName(name);
    doc.SetCurrentPage(3, false);
    doc.AddBox(0);
    // The page turned to, as the pages pane does: no step records it.
    doc.SetCurrentPage(c.on, false);
    const std::string before = doc.Snapshot();
    const CString beforeName = doc.GetCurrentPageName();
    const int steps = doc.GetUndoCount();
    switch (c.kind) {
      case kAdd: doc.AddPageByName(L"New"); break;
      case kRename: doc.PageSetup(-1); break;
      // The pane shows the page moved where it went.
      case kMoveDown:
        ASSERT_TRUE(doc.MovePageDown(c.on));
        doc.SetCurrentPage(c.on + 1, false);
        break;
      case kMoveUp:
        ASSERT_TRUE(doc.MovePageUp(c.on));
        doc.SetCurrentPage(c.on - 1, false);
        break;
      case kDelete:
        doc.DeleteCurrentPage();
        doc.CheckPoint(L"deleted page");
        break;
    }
    ASSERT_EQ(doc.GetUndoCount(), steps + 1);
    const std::string after = doc.Snapshot();
    const CString afterName = doc.GetCurrentPageName();
    ASSERT_NE(after, before);
    for (int round = 0; round < 2; ++round) {
      doc.CUndo::Undo();
      EXPECT_EQ(doc.GetCurrentPageName(), beforeName) << "undone";
      EXPECT_TRUE(SameText(doc.Snapshot(), before)) << "undone";
      doc.CUndo::Redo();
      EXPECT_EQ(doc.GetCurrentPageName(), afterName) << "redone";
      EXPECT_TRUE(SameText(doc.Snapshot(), after)) << "redone";
    }
  }
}

}  // namespace

// The window-free document layer: command routing and enabling, templates,
// documents with their windows and titles, saving prompts, scrolling.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "FakeShellUi.h"
#include "FileSys.h"
#include "SettingsTestUtil.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "TestUtil.h"
#include "shell/CCmdUI.h"
#include "shell/CDocManager.h"
#include "shell/CDocTemplate.h"
#include "shell/CDocument.h"
#include "shell/CFrameWnd.h"
#include "shell/CScrollView.h"
#include "shell/CView.h"
#include "shell/CommandIds.h"
#include "shell/IViewWindow.h"
#include "shell/QDocsIterator.h"

namespace {

// Runs the document layer without real windows. Each World wires an application target, a main
// frame and a document manager with three templates, and the tests open documents in it, send
// commands through the main frame and look at titles, counts and files. Traced targets append
// their name to g_trace when they run kCmd, while FakeShellUi supplies queued answers and file
// choices and keeps the messages shown. The fixture resets the shared statics and settings before
// each test; the scrolling test needs none of this and drives a view on a recording window.
constexpr UINT kCmd = 33001;
std::vector<std::string> g_trace;  // which target ran a command

// A target that can be given a command handler and an update handler for kCmd.
template <class Base>
class Traced : public Base {
 public:
  // The name comes first and the rest goes to Base unchanged, so one wrapper fits bases with quite
  // different constructors.
  template <class... A>
  explicit Traced(std::string name, A&&... a) : Base(std::forward<A>(a)...), m_name(std::move(name)) {}
  void HandleCommand() {
    this->OnCommand(kCmd, [this] { g_trace.push_back(m_name); });
  }
  void HandleUpdate(std::function<void(CCmdUI*)> f) { this->OnUpdateCommandUI(kCmd, std::move(f)); }

 private:
  std::string m_name;
};

class TestDoc : public Traced<CDocument> {
 public:
  TestDoc() : Traced<CDocument>("doc") {}
  // The path is recorded before the outcome is decided, so saved counts attempts, failed ones
  // included.
  bool OnSaveDocument(const CString& path) override {
    saved.push_back(path);
    if (!saveWorks) return false;
    return CDocument::OnSaveDocument(path);
  }
  bool OnOpenDocument(const CString& path) override { return openWorks && CDocument::OnOpenDocument(path); }
  std::vector<CString> saved;
  bool saveWorks = true;
  // Static, unlike saveWorks, because the document is created and opened within one
  // OpenDocumentFile call: a test has no object yet on which to set a member.
  static inline bool openWorks = true;
};

class TestView : public Traced<CView> {
 public:
  TestView() : Traced<CView>("view") {}
  void OnUpdate(CView* sender, LPARAM hint, CObject*) override { updates.push_back({sender, hint}); }
  std::vector<std::pair<CView*, LPARAM>> updates;
};

class MainFrame : public Traced<CFrameWnd> {
 public:
  MainFrame() : Traced<CFrameWnd>("main") {}
  // With no child active the main frame stands for itself, so commands still have a frame to start
  // from.
  CFrameWnd* GetActiveFrame() override { return active ? active : this; }
  CFrameWnd* active = nullptr;
};

class ChildFrame : public Traced<CFrameWnd> {
 public:
  explicit ChildFrame(MainFrame* main) : Traced<CFrameWnd>("child"), m_main(main) { SetParentFrame(main); }
  // Views go first, while the frame is still a whole ChildFrame. Clearing active keeps the main
  // frame from routing later commands to a deleted window.
  ~ChildFrame() override {
    DestroyViews();
    if (m_main->active == this) m_main->active = nullptr;
    --alive;
  }
  void ActivateFrame() override { m_main->active = this; }
  // Raised by World's frame factory and lowered by the destructor, so a ChildFrame built outside
  // the factory would upset the count.
  static inline int alive = 0;

 private:
  MainFrame* m_main;
};

// An application, a main frame and three templates (diagram, part symbol, one
// without a file type).
struct World {
  World() {
    CCmdTarget::SetAppTarget(&app);
    manager.SetFrameFactory([this](CDocTemplate*, CDocument*) {
      ++ChildFrame::alive;
      return new ChildFrame(&main);
    });
    manager.SetRecentFileHook([this](const CString& p) { recent.push_back(p); });
    auto makeDoc = [] { return std::make_unique<TestDoc>(); };
    auto makeView = [] { return std::make_unique<TestView>(); };
    // This template has to be added first: files with an extension no template claims fall to the
    // first one, and the iterator test relies on the order of adding too.
    sxe = static_cast<Traced<CDocTemplate>*>(manager.AddDocTemplate(std::make_unique<Traced<CDocTemplate>>(
        "template", 3, CDocTemplate::Strings{L"", L"Kestrova", L"Kestrova", L"Kestrova Files (*.sxe)", L".sxe"},
        makeDoc, makeView)));
    zdg = manager.AddDocTemplate(std::make_unique<CDocTemplate>(
        4, CDocTemplate::Strings{L"", L"KestrovaZDG", L"KestrovaZDG Document", L"KestrovaZDG Files (*.zdg)", L".zdg"},
        makeDoc, makeView));
    hidden = manager.AddDocTemplate(std::make_unique<CDocTemplate>(1188, CDocTemplate::Strings{}, makeDoc, makeView));
  }
  ~World() {
    // Documents are closed in the destructor's body, while main still exists, because each
    // ChildFrame reaches into it as it dies. The application target is cleared next, since app
    // goes away with this World.
    manager.CloseAllDocuments();
    CCmdTarget::SetAppTarget(nullptr);
  }
  TestDoc* NewDoc(CDocTemplate* t) { return static_cast<TestDoc*>(t->OpenDocumentFile(CString())); }

  Traced<CCmdTarget> app{"app"};
  MainFrame main;
  CDocManager manager;
  Traced<CDocTemplate>* sxe = nullptr;
  CDocTemplate* zdg = nullptr;
  CDocTemplate* hidden = nullptr;
  std::vector<CString> recent;
};

// Needs a document with at least one view, as front() on an empty list is undefined. The cast
// holds because World's templates create TestViews.
TestView* ViewOf(CDocument* d) { return static_cast<TestView*>(d->GetViews().front()); }
CFrameWnd* FrameOf(CDocument* d) { return d->GetViews().front()->GetParentFrame(); }

class DocLayerTest : public ::testing::Test {
 protected:
  // g_trace, openWorks and alive outlive a test, so one that ended with openWorks false would make
  // the opens of the next one fail. The ui member needs no reset, since gtest builds a new fixture
  // for each test.
  void SetUp() override {
    g_trace.clear();
    TestDoc::openWorks = true;
    ChildFrame::alive = 0;
    testutil::ResetSettings();
    QSettings::GetInstance()->SetLang(L"English");
    QTranslator::DeleteTranslator();
  }
  void TearDown() override {
    QTranslator::DeleteTranslator();
    QSettings::DeleteInstance();
  }
  FakeShellUi ui;
};

TEST_F(DocLayerTest, CommandGoesToTheFirstHandlerOnTheRoute) {
  // The route: view, document, template, document window, main frame, application.
  const std::vector<std::string> order = {"view", "doc", "template", "child", "main", "app"};
  // With first = 2, for example, the template, child frame, main frame and application all have
  // handlers, and the trace must hold "template" alone.
  for (size_t first = 0; first < order.size(); ++first) {
    SCOPED_TRACE(order[first]);
    World w;
    TestDoc* doc = w.NewDoc(w.sxe);
    // Handlers on this target and every later one: the earliest must win.
    for (size_t i = first; i < order.size(); ++i) {
      if (i == 0) ViewOf(doc)->HandleCommand();
      if (i == 1) doc->HandleCommand();
      if (i == 2) w.sxe->HandleCommand();
      if (i == 3) static_cast<ChildFrame*>(FrameOf(doc))->HandleCommand();
      if (i == 4) w.main.HandleCommand();
      if (i == 5) w.app.HandleCommand();
    }
    // Drops the name the previous round left behind.
    g_trace.clear();
    EXPECT_TRUE(w.main.ExecuteCommand(kCmd));
    EXPECT_EQ(g_trace, std::vector<std::string>{order[first]});
    EXPECT_FALSE(w.main.ExecuteCommand(kCmd + 1)) << "nobody handles an unknown number";
  }
}

TEST_F(DocLayerTest, ItemsAreEnabledByTheFirstUpdateHandlerElseByACommandHandlerElseDisabled) {
  struct Case {
    const char* name;
    std::function<void(World&, TestView*, TestDoc*)> setup;
    bool enabled;
    // Stays at -1 unless an update handler calls SetCheck.
    int checked;
  };
  const Case cases[] = {
      {"nothing on the route", [](World&, TestView*, TestDoc*) {}, false, -1},
      {"command handler at the application", [](World& w, TestView*, TestDoc*) { w.app.HandleCommand(); }, true, -1},
      {"view's update handler disables what the document handles",
       [](World&, TestView* v, TestDoc* d) {
         v->HandleUpdate([](CCmdUI* ui) { ui->Enable(false); });
         d->HandleCommand();
       },
       false, -1},
      {"update handler that enables without any command handler",
       [](World&, TestView* v, TestDoc*) { v->HandleUpdate([](CCmdUI* ui) { ui->Enable(true); }); }, true, -1},
      {"update handler that only checks: the command rule decides",
       [](World&, TestView* v, TestDoc*) { v->HandleUpdate([](CCmdUI* ui) { ui->SetCheck(1); }); }, false, 1},
      {"update handler that passes the item on",
       [](World& w, TestView* v, TestDoc*) {
         // The view gives the item up, so the search goes on to the main frame, whose handler
         // disables it. The command handler at the application no longer counts, because an update
         // handler has already decided.
         v->HandleUpdate([](CCmdUI* ui) { ui->ContinueRouting(); });
         w.main.HandleUpdate([](CCmdUI* ui) { ui->Enable(false); });
         w.app.HandleCommand();
       },
       false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    TestDoc* doc = w.NewDoc(w.sxe);
    c.setup(w, ViewOf(doc), doc);
    CCmdUIState ui(kCmd);
    // The update starts at the main frame, which passes it to the active child, so it takes the
    // same route as a command.
    ui.DoUpdate(&w.main);
    EXPECT_EQ(ui.enabled, c.enabled);
    EXPECT_EQ(ui.checked, c.checked);
    EXPECT_TRUE(g_trace.empty()) << "an update runs no command";
  }
}

TEST_F(DocLayerTest, DerivedHandlerTakesPrecedenceOverTheBase) {
  int base = 0, derived = 0;
  struct Base : CCmdTarget {
    explicit Base(int* n) { OnCommandRange(kCmd, kCmd + 5, [n](UINT) { ++*n; }); }
  };
  struct Derived : Base {
    // Base's constructor has already registered the range kCmd to kCmd + 5, so kCmd + 2 has two
    // handlers on one object and the one registered later must win.
    Derived(int* b, int* d) : Base(b) { OnCommand(kCmd + 2, [d] { ++*d; }); }
  } target(&base, &derived);
  target.ExecuteCommand(kCmd + 2);
  // Lies in the base's range but has no handler of its own in Derived, so the base still gets it:
  // each counter ends at 1.
  target.ExecuteCommand(kCmd + 3);
  EXPECT_EQ(derived, 1);
  EXPECT_EQ(base, 1);
}

TEST_F(DocLayerTest, NewDocumentsAreNumberedUntitledAndTitledWithTheirPathOnceSaved) {
  World w;
  TestDoc* a = w.NewDoc(w.sxe);
  TestDoc* b = w.NewDoc(w.sxe);
  // Numbers are counted per template, so the first document of zdg gets 1 although two others are
  // open.
  TestDoc* c = w.NewDoc(w.zdg);
  EXPECT_EQ(a->GetTitle(), L"Kestrova1");
  EXPECT_EQ(b->GetTitle(), L"Kestrova2");
  EXPECT_EQ(c->GetTitle(), L"KestrovaZDG1");
  EXPECT_TRUE(a->GetPathName().IsEmpty());
  EXPECT_EQ(FrameOf(a)->GetWindowText(), L"Kestrova1") << "a window never saved shows the title";

  ui.files.push_back(L"/tmp/x/plan.sxe");
  a->SetModifiedFlag();
  // File > Save goes to the active window's document, and a is not the last one opened. Having no
  // path yet, it takes the file queued for the chooser.
  FrameOf(a)->ActivateFrame();
  EXPECT_TRUE(w.main.ExecuteCommand(Cmd::FileSave));
  EXPECT_EQ(a->GetPathName(), L"/tmp/x/plan.sxe");
  EXPECT_EQ(a->GetTitle(), L"plan.sxe");
  EXPECT_EQ(FrameOf(a)->GetWindowText(), L"/tmp/x/plan.sxe");
  EXPECT_FALSE(a->IsModified());
  EXPECT_EQ(w.recent, std::vector<CString>{L"/tmp/x/plan.sxe"});
  ASSERT_FALSE(ui.fileFilters.empty());
  EXPECT_NE(ui.fileFilters.back().Find(L"*.sxe"), -1);
}

// A new document's name is no open file's name, with or without its extension; and no
// document is saved onto a file another window has open: the user is told which, nothing
// is written, and the document keeps its own path.
TEST_F(DocLayerTest, NewNamesPassOpenFilesAndNoSaveGoesOntoAFileOpenElsewhere) {
  World w;
  // Clears the current manager even when an ASSERT leaves the test early. Being declared after w,
  // it is destroyed first, so the pointer does not outlive the manager.
  struct Current {
    explicit Current(CDocManager* m) { CDocManager::SetCurrent(m); }
    ~Current() { CDocManager::SetCurrent(nullptr); }
  } current(&w.manager);
  testutil::TempDir dir;
  // One name is taken without the extension and one with it. Both count, so numbers 1 and 2 are
  // passed over and the new document becomes Kestrova3.
  for (const char* name : {"Kestrova1", "Kestrova2.sxe"}) std::ofstream(dir / name) << "theirs";
  CDocument* bare = w.manager.OpenDocumentFile(FileSys::ToStoredPath(dir / "Kestrova1"));
  CDocument* open = w.manager.OpenDocumentFile(FileSys::ToStoredPath(dir / "Kestrova2.sxe"));
  ASSERT_TRUE(bare && open);
  TestDoc* fresh = w.NewDoc(w.sxe);
  EXPECT_EQ(fresh->GetTitle(), L"Kestrova3");

  // Save As of the new document, onto the open file (named another way).
  ui.files.push_back(FileSys::ToStoredPath(dir / "." / "Kestrova2.sxe"));
  fresh->SetModifiedFlag();
  // An empty path makes DoSave ask for a file. The queued one is spelled with an extra "." folder,
  // so comparing the texts of the paths would miss that it is the open file.
  EXPECT_FALSE(fresh->DoSave(CString()));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].Find(L"is open in another window"), -1) << ToUtf8(ui.messages[0]);
  EXPECT_NE(ui.messages[0].Find(FileSys::ToSystemText(FileSys::ToStoredPath(dir / "Kestrova2.sxe"))), -1);
  EXPECT_TRUE(fresh->saved.empty()) << "nothing written";
  EXPECT_TRUE(fresh->GetPathName().IsEmpty());
  EXPECT_TRUE(fresh->IsModified());
  std::ifstream in(dir / "Kestrova2.sxe");
  std::string text;
  in >> text;
  EXPECT_EQ(text, "theirs");
}

TEST_F(DocLayerTest, SecondWindowNumbersBothTitlesAndClosingOneDropsTheNumber) {
  World w;
  testutil::TempDir dir;
  const CString path((dir / "a.sxe").wstring().c_str());
  CDocument* doc = w.manager.OpenDocumentFile(path);
  ASSERT_NE(doc, nullptr);
  CFrameWnd* first = FrameOf(doc);
  CFrameWnd* second = w.sxe->CreateNewFrame(doc, first);
  // Done once the second frame exists, so the document has two windows when the titles are
  // checked.
  w.sxe->InitialUpdateFrame(second, doc);
  EXPECT_EQ(first->GetWindowText(), path + L":1");
  EXPECT_EQ(second->GetWindowText(), path + L":2");
  second->DestroyFrame();
  EXPECT_EQ(first->GetWindowText(), path);
  EXPECT_EQ(ChildFrame::alive, 1);
}

TEST_F(DocLayerTest, OpeningChoosesTheTemplateByExtensionAndBringsAnOpenDocumentForward) {
  World w;
  EXPECT_EQ(w.manager.OpenDocumentFile(L"/d/Sym.ZDG")->GetDocTemplate(), w.zdg) << "extension case is ignored";
  EXPECT_EQ(w.manager.OpenDocumentFile(L"/d/notes.txt")->GetDocTemplate(), w.sxe) << "a foreign file: first template";
  CDocument* plan = w.manager.OpenDocumentFile(L"/d/plan.sxe");
  ASSERT_EQ(plan->GetDocTemplate(), w.sxe);
  // Cleared so that the check below can pass only if the second open activates the frame itself.
  w.main.active = nullptr;
  EXPECT_EQ(w.manager.OpenDocumentFile(L"/d/plan.sxe"), plan);
  EXPECT_EQ(w.main.active, FrameOf(plan)) << "its window comes to the front";
  EXPECT_EQ(w.manager.GetOpenDocumentCount(), 3);
  EXPECT_EQ(ChildFrame::alive, 3);

  // The open now fails after the manager has already made a document, so the counts below show
  // that it was taken back.
  TestDoc::openWorks = false;
  EXPECT_EQ(w.manager.OpenDocumentFile(L"/d/broken.sxe"), nullptr);
  EXPECT_EQ(w.manager.GetOpenDocumentCount(), 3) << "a failed open leaves no document";
  EXPECT_EQ(ChildFrame::alive, 3) << "and no window";
}

TEST_F(DocLayerTest, DocumentClosesWithItsLastViewButSurvivesAViewSwap) {
  World w;
  TestDoc* doc = w.NewDoc(w.sxe);
  CFrameWnd* frame = FrameOf(doc);
  CView* old = doc->GetViews().front();
  CView* fresh = w.sxe->CreateView(doc, frame);  // the new view first
  frame->SetActiveView(fresh);
  // The order matters: with the old view destroyed before the new one existed, the document would
  // have lost its last view and closed.
  frame->DestroyView(old);
  ASSERT_EQ(w.manager.GetOpenDocumentCount(), 1);
  EXPECT_EQ(doc->GetViews(), std::vector<CView*>{fresh});
  frame->DestroyView(fresh);
  EXPECT_EQ(w.manager.GetOpenDocumentCount(), 0) << "the last view took the document with it";
  // From here doc and both views are gone; only the frame pointer may still be used.
  frame->DestroyFrame();  // the window left empty is closed by its owner
}

TEST_F(DocLayerTest, UpdateAllViewsSkipsTheSenderAndPassesTheHint) {
  World w;
  TestDoc* doc = w.NewDoc(w.sxe);
  // Made without InitialUpdateFrame, so the new view has received no update yet and must end with
  // exactly one.
  CFrameWnd* second = w.sxe->CreateNewFrame(doc, nullptr);
  auto* v1 = ViewOf(doc);
  auto* v2 = static_cast<TestView*>(doc->GetViews()[1]);
  // Opening the document may already have sent this view updates, which would spoil the check that
  // the sender gets none.
  v1->updates.clear();
  doc->UpdateAllViews(v1, 7);
  EXPECT_TRUE(v1->updates.empty());
  ASSERT_EQ(v2->updates.size(), 1u);
  EXPECT_EQ(v2->updates[0].first, v1);
  EXPECT_EQ(v2->updates[0].second, 7);
  (void)second;
}

TEST_F(DocLayerTest, SaveModifiedFollowsTheAnswer) {
  World w;
  testutil::TempDir dir;
  const CString path((dir / "p.sxe").wstring().c_str());
  struct Case {
    int answer;
    bool saveWorks;
    bool result;
    size_t saves;
  };
  // Cancel stops the caller, No lets it go on without saving, and Yes gives the result of the save
  // itself, so a failed save stops the caller just as Cancel does.
  for (const Case& c : {Case{IDCANCEL, true, false, 0}, Case{IDNO, true, true, 0}, Case{IDYES, true, true, 1},
                        Case{IDYES, false, false, 1}}) {
    SCOPED_TRACE(c.answer);
    auto* doc = static_cast<TestDoc*>(w.manager.OpenDocumentFile(path));
    doc->SetModifiedFlag();
    doc->saveWorks = c.saveWorks;
    ui.answers.push_back(c.answer);
    ui.messages.clear();
    EXPECT_EQ(doc->SaveModified(), c.result);
    EXPECT_EQ(doc->saved.size(), c.saves);
    // The question, and after a failed save the message that says so.
    ASSERT_EQ(ui.messages.size(), c.saveWorks ? 1u : 2u);
    EXPECT_NE(ui.messages[0].Find(L"p.sxe"), -1) << "the question names the file";
    if (!c.saveWorks) EXPECT_NE(ui.messages[1].Find(L"p.sxe"), -1) << "so does the failure";
    doc->m_bAutoDelete = true;
    // The next round opens the same path. Were this document still open, that would bring it back
    // with its old list of saves and the counts would be off.
    doc->OnCloseDocument();
  }
  // An unmodified document is not asked about.
  CDocument* doc = w.NewDoc(w.sxe);
  ui.messages.clear();
  EXPECT_TRUE(doc->SaveModified());
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DocLayerTest, FailedSaveAsLeavesTheChosenFileAlone) {
  World w;
  testutil::TempDir dir;
  const auto target = dir / "existing.sxe";
  std::ofstream(target) << "the user's drawing";
  TestDoc* doc = w.NewDoc(w.sxe);
  // The override then returns before the base class writes, so whatever became of the existing
  // file would be DoSave's own doing.
  doc->saveWorks = false;
  ui.files.push_back(CString(target.wstring().c_str()));
  EXPECT_FALSE(doc->DoSave(CString()));
  EXPECT_TRUE(std::filesystem::exists(target));
  EXPECT_TRUE(doc->GetPathName().IsEmpty());
  // A cancelled chooser saves nothing.
  EXPECT_FALSE(doc->DoSave(CString()));
  // The one queued file was used by the failed save, so the second DoSave finds no choice and ends
  // before OnSaveDocument: the count stays at 1.
  EXPECT_EQ(doc->saved.size(), 1u);
}

// Saves cut off (the program killed) leave ".plan.sxe.XXXXXX" beside the file, and
// ".plan.sxe.bak.XXXXXX" when cut off while the backup copy was written: they go when the
// document is next opened or saved, and only they; a failed save removes nothing.
TEST_F(DocLayerTest, LeftOversOfCutOffSavesGoWhenTheDocumentIsOpenedOrSaved) {
  World w;
  testutil::TempDir dir;
  const auto plan = dir / "plan.sxe";
  std::ofstream(plan) << "drawing";
  auto leave = [&] {
    std::ofstream(dir / ".plan.sxe.ukZOSr") << "partial";
    std::ofstream(dir / ".plan.sxe.T1Z9KC") << "complete";
    std::ofstream(dir / ".plan.sxe.bak.IPtaif") << "the backup, cut off";
    std::ofstream(dir / ".other.sxe.ukZOSr") << "another file's";
  };
  // Adds three bools, giving 0 to 3 files left. The other document's file is checked apart, since
  // it must survive throughout.
  auto left = [&] {
    return std::filesystem::exists(dir / ".plan.sxe.ukZOSr") + std::filesystem::exists(dir / ".plan.sxe.T1Z9KC") +
           std::filesystem::exists(dir / ".plan.sxe.bak.IPtaif");
  };
  leave();
  auto* doc = static_cast<TestDoc*>(w.manager.OpenDocumentFile(FileSys::ToStoredPath(plan)));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(left(), 0);
  EXPECT_TRUE(std::filesystem::exists(dir / ".other.sxe.ukZOSr"));
  leave();
  // The failed save has to leave all three, as one of them may hold the only complete copy of the
  // drawing.
  doc->saveWorks = false;
  EXPECT_FALSE(doc->DoSave(doc->GetPathName()));
  EXPECT_EQ(left(), 3);
  doc->saveWorks = true;
  EXPECT_TRUE(doc->DoSave(doc->GetPathName()));
  EXPECT_EQ(left(), 0);
  EXPECT_TRUE(std::filesystem::exists(dir / ".other.sxe.ukZOSr"));
}

TEST_F(DocLayerTest, CloseCommandAsksAndClosesTheWindow) {
  World w;
  TestDoc* doc = w.NewDoc(w.sxe);
  doc->SetModifiedFlag();
  ui.answers.push_back(IDCANCEL);
  w.main.ExecuteCommand(Cmd::FileClose);
  EXPECT_EQ(w.manager.GetOpenDocumentCount(), 1) << "cancel keeps it";
  // The cancelled close left the document modified, so the second close asks again and takes this
  // answer.
  ui.answers.push_back(IDNO);
  w.main.ExecuteCommand(Cmd::FileClose);
  EXPECT_EQ(w.manager.GetOpenDocumentCount(), 0);
  EXPECT_EQ(ChildFrame::alive, 0);
}

TEST_F(DocLayerTest, DocsIteratorListsAllDocumentsLastTemplateLastDocumentFirst) {
  World w;
  EXPECT_EQ(QDocsIterator(&w.manager).GetDocument(), nullptr);
  CDocument* a = w.NewDoc(w.sxe);
  CDocument* b = w.NewDoc(w.sxe);
  CDocument* c = w.NewDoc(w.zdg);
  CDocument* d = w.hidden->OpenDocumentFile(CString(), false);
  std::vector<CDocument*> seen;
  for (QDocsIterator it(&w.manager); it.GetDocument(); it.Next()) seen.push_back(it.GetDocument());
  // The templates were added as sxe, zdg, hidden, so d comes first, then c, and within sxe the
  // later b before a.
  EXPECT_EQ(seen, (std::vector<CDocument*>{d, c, b, a}));
}

// Stands in for a window of 200 by 100 and keeps the last state given to each bar as position,
// page, range and shown; the numbers of the scrolling test follow from that size.
class FakeWindow : public IViewWindow {
 public:
  CRect GetClientRect() const override { return CRect(0, 0, 200, 100); }
  void Invalidate(bool) override { ++invalidated; }
  void InvalidateRect(const CRect&, bool) override { ++invalidated; }
  void Update() override {}
  void SetScrollBar(int bar, int pos, int page, int range, bool shown) override {
    bars[bar] = {pos, page, range, shown ? 1 : 0};
  }
  int invalidated = 0;
  std::map<int, std::array<int, 4>> bars;
};

TEST(ScrollViewTest, KeepsThePositionWithinTheTotalAndShowsItOnTheBars) {
  FakeWindow window;
  CScrollView view;
  view.SetWindow(&window);
  // Total 1000 by 80, page step 150 by 40, line step 15 by 4. The bar's page is the window's width
  // of 200, not the page step.
  view.SetScrollSizes(CSize(1000, 80), CSize(150, 40), CSize(15, 4));
  EXPECT_EQ(window.bars[SB_HORZ], (std::array<int, 4>{0, 200, 1000, 1}));
  EXPECT_EQ(window.bars[SB_VERT][3], 0) << "the height fits: no vertical bar";

  EXPECT_TRUE(view.OnScroll(SB_HORZ, SB_LINEDOWN, 0));
  EXPECT_EQ(view.GetScrollPosition(), CPoint(15, 0));
  // One page step on from the line step: 15 + 150 = 165.
  view.OnScroll(SB_HORZ, SB_PAGEDOWN, 0);
  EXPECT_EQ(view.GetScrollPosition(), CPoint(165, 0));
  view.OnScroll(SB_HORZ, SB_THUMBTRACK, 5000);
  EXPECT_EQ(view.GetScrollPosition(), CPoint(800, 0)) << "no further than total minus the window";
  // Already at 1000 - 200 = 800, so nothing moves and OnScroll says so by returning false. The
  // vertical call does the same, as a height of 80 fits into 100.
  EXPECT_FALSE(view.OnScroll(SB_HORZ, SB_LINEDOWN, 0));
  EXPECT_FALSE(view.OnScroll(SB_VERT, SB_LINEDOWN, 0));
  view.OnScroll(SB_HORZ, SB_TOP, 0);
  EXPECT_EQ(view.GetScrollPosition(), CPoint(0, 0));
  // Half the window is taken off the point: 500 - 100 = 400 across, while 40 - 50 = -10 down is
  // held at 0.
  view.CenterOnPoint(CPoint(500, 40));
  EXPECT_EQ(view.GetScrollPosition(), CPoint(400, 0));
  EXPECT_EQ(window.bars[SB_HORZ][0], 400);
  EXPECT_GT(window.invalidated, 0);
}

}  // namespace

// Undo steps as the user makes them in the running program, with real input: a run of
// arrow keys on one selection is one step; each
// object drawn is one step that one Ctrl+Z takes away (a polygon, a circle, a text); a
// pasted or inserted snippet is one step when it is dropped, and Esc takes an insert
// back, leaving nothing; Rotate By 0° changes nothing and records nothing.
#include <gtest/gtest.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "DiagramGenerator.h"
#include "DiagramWindowFixture.h"
#include "FakeDialogs.h"
#include "FrameDiagram.h"
#include "FileSys.h"
#include "Markup.h"
#include "TestUtil.h"
#include "WxTestEnv.h"
#include "dlg/QDlgRotate.h"
#include "documents/CSoucastky.h"
#include "drawing/DRAWOBJ.h"
#include "electrical/CElem.h"
#include "electrical/Spoj.h"
#include "foundation/QSettings.h"
#include "foundation/QSettingsControl.h"
#include "shell/CAppCore.h"
#include "shell/CommandIds.h"
#include "shell/IDialogs.h"
#include "tools/CDrawTool.h"
#include "tools/ElemTool.h"
#include "tools/PlaceTools.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"

namespace {

using testutil::WxTestEnv;

// On the symbol's body, clear of its reference label.
const CPoint kOnSymbol(192, 222);

class StepsWindowTest : public testutil::DiagramWindowFixture {
 protected:
  void SetUp() override {
    DiagramWindowFixture::SetUp();
    if (HasFatalFailure()) return;
    main->SetSize(1200, 900);
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
  }
  void TearDown() override { QSettingsControl::Set_text_enter_before_insert(true); }

  // A diagram of one symbol at (200, 200), written under the name and opened in the frame.
  QSxeDoc* Open(const char* name) {
    testutil::DiagramShape shape;
    shape.pages = 1;
    shape.wiresPerPage = 0;
    shape.symbolsPerPage = 1;
    shape.kinds = 1;
    shape.textsPerPage = 0;
    shape.titleBlock = false;
    const CString path = FileSys::ToStoredPath(dir / name);
    CMarkup xml;
    xml.SetDoc(testutil::DiagramXml(shape));
    if (!xml.Save(path)) return nullptr;
    auto* doc = dynamic_cast<QSxeDoc*>(CAppCore::Get()->OpenDocumentFile(path));
    WxTestEnv::Pump(50);
    // The first click on a window that is not active only makes it active.
    if (doc && Canvas()) ClickAt(CPoint(1500, 900));
    return doc;
  }
  static int Objects(QSxeDoc* doc) { return doc->GetObjectsFromCurrentLayer()->GetCount(); }
  static std::string FileText(const CString& path) {
    std::ifstream in(FileSys::ToFsPath(path), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void Key(int key, int modifiers = wxMOD_NONE) {
    Canvas()->SetFocus();
    WxTestEnv::Pump(30);
    sim.Char(key, modifiers);
    WxTestEnv::Pump(80);
  }
  static bool SelectToolBack() {
    return WxTestEnv::WaitUntil([] { return Tools::CDrawTool::m_nCurrentShape == Tools::kShapeSelect; });
  }
};

int g_rightPresses = 0;

void CountRightPress(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_RIGHT) ++g_rightPresses;
  event.Skip();
}

// Arrow keys as the user taps and holds them on a selected symbol: every press moves it
// one step; a run of presses is one undo step, taken once the keys rest, that one Ctrl+Z
// takes back whole, also when pressed while the step still waits; another key between two
// runs makes them two steps; and the nudges undone save the file as it was.
TEST_F(StepsWindowTest, ArrowKeysOnOneSelectionAreOneStepTakenOnceTheKeysRest) {
  QSxeDoc* doc = Open("nudges.sxe");
  ASSERT_NE(doc, nullptr);
  auto symbol = [doc] { return doc->GetObjectsFromCurrentLayer()->GetAt(0); };
  const int x0 = symbol()->GetPosition().CenterPoint().x;
  auto moved = [&] { return symbol()->GetPosition().CenterPoint().x - x0; };
  const CString original = FileSys::ToStoredPath(dir / "original.sxe");
  ASSERT_TRUE(doc->WriteToFile(original));
  ClickAt(kOnSymbol);
  ASSERT_TRUE(symbol()->GetSelected());
  const int steps = doc->GetUndoCount();
  auto rested = [doc] { return WxTestEnv::WaitUntil([doc] { return !doc->HasPendingStep(); }, 3000); };

  // Taps, then the key held while the X server repeats it.
  Canvas()->Bind(wxEVT_KEY_DOWN, &CountRightPress);
  g_rightPresses = 0;
  for (int i = 0; i < 3; ++i) Key(WXK_RIGHT);
  Canvas()->SetFocus();
  sim.KeyDown(WXK_RIGHT);
  WxTestEnv::Pump(1200);
  sim.KeyUp(WXK_RIGHT);
  WxTestEnv::Pump(50);
  Canvas()->Unbind(wxEVT_KEY_DOWN, &CountRightPress);
  EXPECT_GT(g_rightPresses, 4) << "the held key repeated";
  EXPECT_EQ(moved(), g_rightPresses) << "every press moved the symbol one step";
  ASSERT_TRUE(rested());
  EXPECT_EQ(doc->GetUndoCount(), steps + 1) << "the whole run is one step";
  Key('z', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return moved() == 0; })) << "one Ctrl+Z takes the run back";
  const CString undone = FileSys::ToStoredPath(dir / "undone.sxe");
  ASSERT_TRUE(doc->WriteToFile(undone));
  EXPECT_EQ(FileText(undone), FileText(original)) << "the nudges undone save the file as it was";

  // Ctrl+Z while the step of the run still waits takes that step first, then undoes it.
  ClickAt(kOnSymbol);
  Key(WXK_RIGHT);
  Key(WXK_RIGHT);
  EXPECT_TRUE(doc->HasPendingStep());
  Key('z', wxMOD_CONTROL);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return moved() == 0; }));
  Key('y', wxMOD_CONTROL);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return moved() == 2; }));

  // Another key between two runs (Shift, pressed alone) makes them two steps.
  ClickAt(CPoint(symbol()->GetPosition().CenterPoint().x - 8, kOnSymbol.y));
  ASSERT_TRUE(symbol()->GetSelected());
  Key(WXK_RIGHT);
  Key(WXK_SHIFT);
  Key(WXK_RIGHT);
  ASSERT_TRUE(rested());
  EXPECT_EQ(moved(), 4);
  Key('z', wxMOD_CONTROL);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return moved() == 3; }));
  Key('z', wxMOD_CONTROL);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return moved() == 2; }));
  Close(doc);
}

// A relay coil of the starter library, wired above and below, nudged Right then Left with
// the arrow keys: its wires come back as they were, and the file saves as before.
TEST_F(StepsWindowTest, ACoilNudgedRightThenLeftSavesAsBefore) {
  namespace fs = std::filesystem;
  fs::create_directories(dir / "lib" / "IEC");
  fs::copy_file(testutil::SourceDir() / "library" / "IEC" / "Coils and relays" / "Relay coil.zdg",
                dir / "lib" / "IEC" / "Relay coil.zdg");
  QSettings* settings = QSettings::GetInstance();
  const CString library = settings->GetLibPath();
  settings->SetLibPath(FileSys::ToStoredPath(dir / "lib"));
  QSxeDoc* doc = testutil::OpenDiagramInFrame(dir, "coil.sxe", {}, wxSize(1200, 900));
  ASSERT_NE(doc, nullptr);
  WxTestEnv::Pump(50);
  ClickAt(CPoint(1500, 900));
  // The coil dropped with a click, as the elements pane hands it to the view.
  CAppCore::SetSymbolPath(L"IEC\\Relay coil.zdg");
  View()->BeginInsertElem();
  MoveTo(CPoint(560, 560));
  MoveTo(CPoint(600, 600));
  CElem* coil = Tools::QElemTool::m_pInsertedSymbol;
  ASSERT_NE(coil, nullptr);
  const int steps = doc->GetUndoCount();
  sim.MouseClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetUndoCount() > steps; }));
  View()->ExecuteCommand(QCommonView::kCmdEscape);
  CAppCore::SetSymbolPath(CString());
  settings->SetLibPath(library);
  WxTestEnv::Pump(50);
  std::vector<CPoint> pins;
  coil->GetVyvody(pins);
  ASSERT_EQ(pins.size(), 2u);
  for (const CPoint& pin : pins) {
    auto* wire = new CSpoj();
    wire->AddPoint(pin);
    wire->AddPoint(CPoint(pin.x, pin.y < coil->GetAxis().y ? pin.y - 300 : pin.y + 300));
    doc->AddWire(wire);
  }
  doc->CheckPoint(L"wired");
  const CString before = FileSys::ToStoredPath(dir / "before.sxe");
  ASSERT_TRUE(doc->WriteToFile(before));

  ClickAt(CPoint(coil->GetAxis().x, coil->GetAxis().y - 40));  // on its upper lead
  ASSERT_TRUE(coil->GetSelected());
  const CPoint at = coil->GetAxis();
  Key(WXK_RIGHT);
  ASSERT_EQ(coil->GetAxis(), CPoint(at.x + 1, at.y));
  Key(WXK_LEFT);
  ASSERT_EQ(coil->GetAxis(), at);
  ASSERT_TRUE(WxTestEnv::WaitUntil([doc] { return !doc->HasPendingStep(); }, 3000));
  const CString after = FileSys::ToStoredPath(dir / "after.sxe");
  ASSERT_TRUE(doc->WriteToFile(after));
  EXPECT_TRUE(FileText(after) == FileText(before)) << "the file differs after Right and Left";
  Close(doc);
}

// The generated large diagram: eight fast presses of Right on a wire, then Ctrl+Z: the
// wire is back on its pins and the file saves as before.
TEST_F(StepsWindowTest, FastNudgesOnALargeDiagramUndoneSaveAsBefore) {
  const CString path = FileSys::ToStoredPath(dir / "large.sxe");
  {
    CMarkup xml;
    xml.SetDoc(testutil::DiagramXml());
    ASSERT_TRUE(xml.Save(path));
  }
  auto* doc = dynamic_cast<QSxeDoc*>(CAppCore::Get()->OpenDocumentFile(path));
  ASSERT_NE(doc, nullptr);
  WxTestEnv::Pump(100);
  ClickAt(CPoint(300, 250));  // between the symbols
  // The wire from the lower pin of the symbol at (200, 480) straight down to the upper pin
  // of the one below it (its upper part is its own: a wire of the next row runs on its
  // lower part).
  auto first = [doc](int dx) -> CSpoj* {
    CSoucastky* objects = doc->GetObjectsFromCurrentLayer();
    for (int i = 0; i < objects->GetCount(); ++i)
      if (auto* w = dynamic_cast<CSpoj*>(objects->GetAt(i));
          w && w->GetPointsCount() == 2 && w->GetEndingPoint(true) == CPoint(200 + dx, 520) &&
          w->GetEndingPoint(false) == CPoint(200 + dx, 580))
        return w;
    return nullptr;
  };
  CSpoj* wire = first(0);
  ASSERT_NE(wire, nullptr);
  const CString original = FileSys::ToStoredPath(dir / "original.sxe");
  ASSERT_TRUE(doc->WriteToFile(original));
  ClickAt(CPoint(200, 540));
  ASSERT_TRUE(wire->GetSelected());
  const int steps = doc->GetUndoCount();
  Canvas()->SetFocus();
  WxTestEnv::Pump(30);
  for (int i = 0; i < 8; ++i) sim.Char(WXK_RIGHT);
  sim.Char('z', wxMOD_CONTROL);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return first(0) && !doc->HasPendingStep(); }, 10000))
      << "the wire back on its pins; steps " << doc->GetUndoCount() - steps << (first(2) ? ", 2 units off" : "");
  const CString undone = FileSys::ToStoredPath(dir / "undone.sxe");
  ASSERT_TRUE(doc->WriteToFile(undone));
  EXPECT_TRUE(FileText(undone) == FileText(original)) << "the file as before";
  Close(doc);
}

// A diagram opened as the program starts (its file on the command line) takes its first
// undo step once its page shows: the same step an open takes at once. An arrow key that
// reaches the window before then is taken after that step, and undone it saves the file
// as it was read.
TEST_F(StepsWindowTest, ADiagramOpenedAtStartTakesItsFirstStepOnceItsPageShows) {
  testutil::DiagramShape shape;
  shape.pages = 2;
  shape.symbolsPerPage = 50;
  shape.wiresPerPage = 100;
  shape.textsPerPage = 4;
  CMarkup xml;
  xml.SetDoc(testutil::DiagramXml(shape));
  const CString atOnce = FileSys::ToStoredPath(dir / "at-once.sxe");
  const CString shown = FileSys::ToStoredPath(dir / "shown.sxe");
  const CString keyed = FileSys::ToStoredPath(dir / "keyed.sxe");
  for (const CString& path : {atOnce, shown, keyed}) ASSERT_TRUE(xml.Save(path));
  auto openAtStart = [](const CString& path) {
    MyDoc::SetFirstSnapshotsLater(true);
    auto* doc = dynamic_cast<QSxeDoc*>(CAppCore::Get()->OpenDocumentFile(path));
    MyDoc::SetFirstSnapshotsLater(false);
    return doc;
  };

  auto* first = dynamic_cast<QSxeDoc*>(CAppCore::Get()->OpenDocumentFile(atOnce));
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->HasLateFirstSnapshot()) << "an open while the program runs takes the step at once";
  ASSERT_EQ(first->GetUndoCount(), 1);
  const std::string step = *first->GetCurrentSnapshot();
  Close(first);

  QSxeDoc* doc = openAtStart(shown);
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(doc->HasLateFirstSnapshot());
  EXPECT_EQ(doc->GetUndoCount(), 0) << "nothing recorded before the page shows";
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !doc->HasLateFirstSnapshot(); }, 5000));
  EXPECT_GT(Canvas()->GetPaintCount(), 0) << "taken once the page was drawn";
  ASSERT_EQ(doc->GetUndoCount(), 1);
  EXPECT_TRUE(*doc->GetCurrentSnapshot() == step) << "the same step as one taken at once";
  EXPECT_FALSE(doc->IsModified());
  Close(doc);

  // A symbol selected and nudged by an arrow key that reaches the window first.
  doc = openAtStart(keyed);
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(doc->HasLateFirstSnapshot());
  CDrawObj* symbol = nullptr;
  CSoucastky* objects = doc->GetObjectsFromCurrentLayer();
  for (int i = 0; i < objects->GetCount() && !symbol; ++i)
    if (dynamic_cast<CElem*>(objects->GetAt(i))) symbol = objects->GetAt(i);
  ASSERT_NE(symbol, nullptr);
  const CPoint at = symbol->GetPosition().CenterPoint();
  View()->Select(symbol);
  wxKeyEvent right(wxEVT_KEY_DOWN);
  right.m_keyCode = WXK_RIGHT;
  right.SetEventObject(Canvas());
  Canvas()->GetEventHandler()->ProcessEvent(right);
  EXPECT_NE(symbol->GetPosition().CenterPoint(), at) << "the key moved the symbol";
  EXPECT_FALSE(doc->HasLateFirstSnapshot());
  ASSERT_TRUE(WxTestEnv::WaitUntil([doc] { return !doc->HasPendingStep(); }, 3000));
  EXPECT_EQ(doc->GetUndoCount(), 2) << "the file's state, then the nudge";
  Key('z', wxMOD_CONTROL);
  const CString undone = FileSys::ToStoredPath(dir / "undone.sxe");
  const CString read = FileSys::ToStoredPath(dir / "read.sxe");
  ASSERT_TRUE(doc->WriteToFile(undone));
  auto* again = dynamic_cast<QSxeDoc*>(CAppCore::Get()->OpenDocumentFile(atOnce));
  ASSERT_NE(again, nullptr);
  ASSERT_TRUE(again->WriteToFile(read));
  Close(again);
  EXPECT_TRUE(FileText(undone) == FileText(read)) << "undone, the nudge saves the file as it was read";
  Close(doc);
}

TEST_F(StepsWindowTest, EachObjectDrawnIsOneStepThatOneCtrlZTakesAway) {
  QSxeDoc* doc = Open("drawn.sxe");
  ASSERT_NE(doc, nullptr);
  // Texts come without asking for their words first.
  QSettingsControl::Set_text_enter_before_insert(false);
  struct Case {
    const char* name;
    unsigned command;
    std::function<void()> draw;
  };
  const Case cases[] = {
      {"polygon of four corners, ended with Esc", 32782,
       [&] {
         for (const CPoint& p : {CPoint(600, 600), CPoint(900, 600), CPoint(900, 800), CPoint(600, 800)}) ClickAt(p);
         Key(WXK_ESCAPE);
       }},
      {"circle", 33163,
       [&] {
         MoveTo(CPoint(700, 500));
         ClickAt(CPoint(700, 500));
         MoveTo(CPoint(800, 500));
         ClickAt(CPoint(800, 500));
         Key(WXK_ESCAPE);
       }},
      {"text", 32848,
       [&] {
         MoveTo(CPoint(600, 400));
         MoveTo(CPoint(650, 420));
         ClickAt(CPoint(700, 450));
         Key(WXK_ESCAPE);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int objects = Objects(doc);
    const int steps = doc->GetUndoCount();
    main->ProcessCommand(WxId(c.command));
    WxTestEnv::Pump(50);
    c.draw();
    ASSERT_TRUE(SelectToolBack());
    EXPECT_EQ(Objects(doc), objects + 1);
    EXPECT_EQ(doc->GetUndoCount(), steps + 1) << "one step";
    Key('z', wxMOD_CONTROL);
    EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return Objects(doc) == objects; })) << "one Ctrl+Z takes it away";
    EXPECT_EQ(doc->GetUndoCount(), steps);
    // And Ctrl+Y brings it back whole.
    Key('y', wxMOD_CONTROL);
    EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return Objects(doc) == objects + 1; }));
  }
  Close(doc);
}

TEST_F(StepsWindowTest, AnInsertedSnippetGoesWithEscAndIsOneStepWhenDropped) {
  QSxeDoc* doc = Open("snippets.sxe");
  ASSERT_NE(doc, nullptr);
  IDialogs& programs = Dialogs();
  struct Restore {
    IDialogs& programs;
    ~Restore() { SetDialogs(&programs); }
  } restore{programs};
  FakeDialogs dialogs;
  const CString file = FileSys::ToStoredPath(dir / "relay");
  dialogs.snippets = [&](bool choose, CString& path) {
    path = choose ? file : file + L".snippet";
    return true;
  };
  ClickAt(kOnSymbol);
  ASSERT_EQ(View()->GetSelection().GetSelectedCount(), 1);
  ASSERT_TRUE(View()->SaveSelectionAsSnippet());
  ASSERT_TRUE(std::filesystem::is_regular_file(dir / "relay.snippet"));
  ClickAt(CPoint(1000, 700));
  const int objects = Objects(doc);
  const int steps = doc->GetUndoCount();
  ASSERT_FALSE(doc->IsModified());

  // Inserted, carried, and Esc: nothing is left, and nothing was recorded.
  main->ProcessCommand(WxId(QSxeView::kCmdInsertSnippet));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Objects(doc) > objects; }));
  MoveTo(CPoint(1200, 800));
  Key(WXK_ESCAPE);
  ASSERT_TRUE(SelectToolBack());
  EXPECT_EQ(Objects(doc), objects) << "Esc takes the insert back";
  EXPECT_EQ(doc->GetUndoCount(), steps);
  EXPECT_FALSE(doc->IsModified());

  // Inserted, carried and dropped with a click: one step, one Ctrl+Z takes it away.
  ClickAt(CPoint(1000, 700));
  main->ProcessCommand(WxId(QSxeView::kCmdInsertSnippet));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Objects(doc) > objects; }));
  MoveTo(CPoint(1200, 800));
  sim.MouseClick();
  ASSERT_TRUE(SelectToolBack());
  EXPECT_GT(Objects(doc), objects);
  EXPECT_EQ(doc->GetUndoCount(), steps + 1) << "one step";
  Key('z', wxMOD_CONTROL);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return Objects(doc) == objects; })) << "one Ctrl+Z takes it away";

  // A paste carried and dropped is one step too.
  ClickAt(kOnSymbol);
  Key('c', wxMOD_CONTROL);
  ClickAt(CPoint(1000, 700));
  Key('v', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Tools::QPasteTool::m_bPasting; }));
  MoveTo(CPoint(1100, 750));
  sim.MouseClick();
  ASSERT_TRUE(SelectToolBack());
  EXPECT_GT(Objects(doc), objects);
  EXPECT_EQ(doc->GetUndoCount(), steps + 1) << "one step";
  Key('z', wxMOD_CONTROL);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return Objects(doc) == objects; })) << "one Ctrl+Z takes it away";
  Close(doc);
}

// Rotate By with the angle left at 0 and OK: nothing turned, no step, nothing to save.
TEST_F(StepsWindowTest, RotateByZeroRecordsNothing) {
  QSxeDoc* doc = Open("zero.sxe");
  ASSERT_NE(doc, nullptr);
  ClickAt(kOnSymbol);
  ASSERT_EQ(View()->GetSelection().GetSelectedCount(), 1);
  const CRect place = doc->GetObjectsFromCurrentLayer()->GetAt(0)->GetPosition();
  const int steps = doc->GetUndoCount();
  ASSERT_FALSE(doc->IsModified());
  bool answered = false;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (answered) return;
    if (auto* dlg = WxTestEnv::ShownModal<QDlgRotate>()) {
      answered = true;
      WxTestEnv::ClickMiddle(sim, dlg->FindWindow(QDlgRotate::kIdCopy));  // no copy either
      WxTestEnv::ClickMiddle(sim, dlg->FindWindow(wxID_OK));
    }
  });
  timer.Start(100);
  main->ProcessCommand(WxId(QCommonView::kCmdRotateBy));
  timer.Stop();
  WxTestEnv::Pump(50);
  ASSERT_TRUE(answered);
  EXPECT_EQ(doc->GetObjectsFromCurrentLayer()->GetAt(0)->GetPosition(), place);
  EXPECT_EQ(Objects(doc), 1) << "no copy";
  EXPECT_EQ(doc->GetUndoCount(), steps) << "no step";
  EXPECT_FALSE(doc->IsModified());
  Close(doc);
}

}  // namespace

// The diagram's commands: references numbered over all pages, label places, gates,
// transformers and integrated circuits placed by the symbol tool with one undo step per
// drop, switching a placed symbol, cables and cable symbols with their dialog, the
// netlist, the report and export commands and when they are enabled.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "FakeDialogs.h"
#include "DiagramObjects.h"
#include "FakeShellUi.h"
#include "FakeViewWindow.h"
#include "FileSys.h"
#include "LogProbe.h"
#include "Markup.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "documents/CSoucastky.h"
#include "documents/QDocSnippet.h"
#include "documents/QDocSxe.h"
#include "documents/QDocVnq.h"
#include "documents/QDocZdg.h"
#include "documents/QLayer.h"
#include "documents/QFontCollection.h"
#include "drawing/CText.h"
#include "electrical/CElem.h"
#include "electrical/QCableSymbol.h"
#include "electrical/QHradlo.h"
#include "electrical/QIObvod.h"
#include "electrical/QTrafo.h"
#include "electrical/Spoj.h"
#include "foundation/QSettings.h"
#include "foundation/QSettingsCables.h"
#include "foundation/QSettingsSymbol.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"
#include "shell/CAppCore.h"
#include "shell/CCmdUI.h"
#include "tools/CDrawTool.h"
#include "tools/ElemTool.h"
#include "shell/CFrameWnd.h"
#include "shell/ShellHelpers.h"
#include "views/DrawObjHandler.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"

namespace {

namespace fs = std::filesystem;
using Tools::CDrawTool;
using Tools::QElemTool;

// Runs the diagram's commands on a real document and view, with the dialogs replaced by callbacks
// that a test installs and the window and shell by fakes. Each test builds on a small symbol
// library in a temporary folder, places symbols or wires, runs a command, then compares the page,
// the texts and the number of undo steps with those before. The current tool, the symbol it
// carries and the chosen symbol path are shared by the whole program, so the fixture puts the tool
// back after each test. A callback returning true stands for OK and false for cancel.
CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

class Diagram : public QSxeDoc {
 public:
  // These documents are fixture members or local variables, so they must not delete themselves
  // when their last view is removed.
  Diagram() { m_bAutoDelete = false; }
};

using testutil::OnPage;

// A symbol whose size stays as made: the label places follow its width alone.
class FixedSymbol : public CElem {
 public:
  FixedSymbol(int width, QDocShared* page) : CElem(CRect(1000, 1000, 1000 + width, 1100), CString(), page, 1.0) {}
  void UpdateSize() override {}
};

class DiagramCommandsTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    QSettings* settings = QSettings::GetInstance();
    settings->SetUseUndo(1);
    // A library of one contact, one coil and one integrated circuit.
    fs::create_directories(dir / "lib" / "IEC");
    fs::copy_file(testutil::SourceDir() / "library" / "IEC" / "Contacts" / "NO contact.zdg",
                  dir / "lib" / "IEC" / "NO contact.zdg");
    fs::copy_file(testutil::SourceDir() / "library" / "IEC" / "Coils and relays" / "Relay coil.zdg",
                  dir / "lib" / "IEC" / "Relay coil.zdg");
    // The circuit is built here and written to the library: four outlets by the vertical setting,
    // none by the horizontal one.
    QFontCollection fonts;
    QDocVnq ic(&fonts);
    QICD icd;
    icd.m_outletsVer = 4;
    icd.m_outletsHor = 0;
    ic.SetIcd(icd);
    ASSERT_TRUE(ic.WriteToFile(FileSys::ToStoredPath(dir / "lib" / "IEC" / "NE555.vnqd")));
    // Symbol paths in the tests, such as "IEC\\NE555.vnqd", are relative to this folder.
    settings->SetLibPath(FileSys::ToStoredPath(dir / "lib"));
    ASSERT_TRUE(doc.OnNewDocument());
    doc.AddView(&view);
    view.SetWindow(&window);
    view.OnInitialUpdate();
    // Read after OnInitialUpdate, which may itself change the current tool.
    savedShape = CDrawTool::m_nCurrentShape;
  }
  void TearDown() override {
    // The tool is cancelled first, while view, window and document still work together, because it
    // may hold a symbol that follows the mouse. The static pointer is then cleared so that the
    // next test does not meet a symbol of this document.
    if (CDrawTool* tool = CDrawTool::GetCurrentTool()) tool->OnCancel(&view);
    QElemTool::m_pInsertedSymbol = nullptr;
    CDrawTool::m_nCurrentShape = savedShape;
    view.SetWindow(nullptr);
    doc.RemoveView(&view);
    FreshSettingsTest::TearDown();
  }
  CElem* Place(const CString& path, CPoint at = CPoint(1000, 1000)) {
    // The path is program-wide and stays set after the call. The rectangle has both corners at the
    // point, so the size comes from the symbol. The result is null when nothing could be placed.
    CAppCore::SetSymbolPath(path);
    return dynamic_cast<CElem*>(doc.InsertElem(Tools::kKindSymbol, CRect(at, at)));
  }
  bool Enabled(UINT command) {
    // Asks the view for the command's state in the way a menu does, without running it.
    CCmdUIState ui(command);
    ui.DoUpdate(&view);
    return ui.enabled;
  }
  CPoint Client(CPoint p) {
    view.DocToClient(p);
    return p;
  }

  testutil::TempDir dir;
  FakeShellUi ui;
  FakeDialogs dialogs;
  FakeViewWindow window{800, 600};
  Diagram doc;
  QSxeView view;
  int savedShape = 0;
};

TEST_F(DiagramCommandsTest, ANewSymbolTakesTheNextReferenceOverAllPages) {
  doc.AddPageByName(L"2");
  doc.SetCurrentPage(1, false);
  CElem* far = Place(L"IEC\\Relay coil.zdg");
  ASSERT_NE(far, nullptr);
  // The highest number is on the second page, so the first page goes on with 8 and 9 although it
  // holds no coil yet.
  far->SetRefText(L"-K7");
  doc.SetCurrentPage(0, false);
  EXPECT_EQ(Place(L"IEC\\Relay coil.zdg")->GetRefText(), L"-K8");
  EXPECT_EQ(Place(L"IEC\\Relay coil.zdg")->GetRefText(), L"-K9");
}

TEST_F(DiagramCommandsTest, LabelsStandBesideTheSymbolOnTheSideAsked) {
  // The distance is half the width plus 25: 100 / 2 + 25 = 75, and 101 gives the same because the
  // half is cut to 50. Side 2 puts the label to the right with its text starting there, side 0 to
  // the left with its text ending there.
  const struct {
    int width, side, offset, alignment;
  } cases[] = {
      {100, 2, 75, CText::ALIGN_LEFT}, {100, 0, -75, CText::ALIGN_RIGHT}, {101, 2, 75, CText::ALIGN_LEFT},
      {100, 1, 75, CText::ALIGN_CENTER},
  };
  QDocSxe* page = doc.GetPageDoc(0);
  for (const auto& c : cases) {
    FixedSymbol symbol(c.width, page);
    doc.AddRefAndType(&symbol, L"R", L"", c.side);
    const auto ref = symbol.GetAttributeByName(L"_ref");
    ASSERT_TRUE(ref && ref->GetLabel()) << c.width << " " << c.side;
    const CText* label = ref->GetLabel().get();
    EXPECT_EQ(label->GetPivot().x - symbol.GetCenterPoint().x, c.offset) << c.width << " " << c.side;
    EXPECT_EQ(label->GetZarovnani(), c.alignment) << c.width << " " << c.side;
    // The symbols are not added to the page, so each one finds the number 1 free.
    EXPECT_EQ(symbol.GetRefText(), L"R1");
  }
}

TEST_F(DiagramCommandsTest, GatesAndTransformersArePlacedByTheToolWithOneStepPerDrop) {
  // InsertGate reads the gate type and the input count from these statics.
  QHradlo::ini_tvar = QHradlo::NOR;
  QHradlo::ini_pocetvstupu = 2;
  // Made on the point widened by 100 each way, then sized to its body about the point.
  CElem* gate = doc.InsertGate(CRect(1000, 2000, 1000, 2000), 1.0);
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->GetPosition().CenterPoint(), CPoint(1000, 2000));
  EXPECT_GT(gate->GetPosition().Width(), 0);
  EXPECT_EQ(static_cast<QHradlo*>(gate)->GetGateType(), QHradlo::NOR);
  EXPECT_EQ(static_cast<QHradlo*>(gate)->GetInputCountCode(), 2);
  EXPECT_EQ(gate->GetRefText(), Tr(L"ids_gate_abbr") + L"1");
  // The checks below expect a page without symbols.
  doc.Remove(gate);

  struct Case {
    UINT command;
    bool isGate;
  };
  for (const Case& c : {Case{32822, true}, Case{32821, false}}) {
    view.ExecuteCommand(c.command);
    CDrawTool* tool = CDrawTool::GetCurrentTool();
    ASSERT_NE(tool, nullptr);
    // Counted after the command has started the tool, so that only the mouse actions are compared.
    const int steps = doc.GetUndoCount();
    // Following the mouse, then given up: nothing is left, no step is recorded.
    tool->OnMouseMove(&view, 0, Client(CPoint(1200, 1200)));
    ASSERT_NE(QElemTool::m_pInsertedSymbol, nullptr) << c.command;
    // Tells the two tools apart, since either one puts a symbol into the same static pointer.
    EXPECT_EQ(QElemTool::m_pInsertedSymbol->IsGate() != 0, c.isGate);
    view.OnEscape();
    EXPECT_EQ(doc.GetUndoCount(), steps) << c.command;
    // The symbol that followed the mouse must be off the page again, not merely unselected.
    EXPECT_TRUE(OnPage<CElem>(doc).empty()) << c.command;
    // Placed: one step, and one undo takes it away.
    view.ExecuteCommand(c.command);
    tool = CDrawTool::GetCurrentTool();
    // The move creates the symbol that the press and release at the same point then drop.
    tool->OnMouseMove(&view, 0, Client(CPoint(1200, 1200)));
    tool->OnLButtonDown(&view, MK_LBUTTON, Client(CPoint(1200, 1200)));
    tool->OnLButtonUp(&view, 0, Client(CPoint(1200, 1200)));
    EXPECT_EQ(doc.GetUndoCount(), steps + 1) << c.command;
    ASSERT_EQ(OnPage<CElem>(doc).size(), 1u) << c.command;
    tool->OnCancel(&view);  // the next copy that followed nothing yet
    doc.Undo();
    EXPECT_TRUE(OnPage<CElem>(doc).empty()) << c.command;
  }
}

TEST_F(DiagramCommandsTest, IntegratedCircuitsArePlacedAndSwitched) {
  auto* ic = dynamic_cast<QIObvod*>(Place(L"IEC\\NE555.vnqd", CPoint(2000, 2000)));
  ASSERT_NE(ic, nullptr);
  EXPECT_EQ(ic->GetName(), L"IEC\\NE555.vnqd");
  EXPECT_EQ(ic->GetRefText(), Tr(L"ids_ic_abbr") + L"1");
  // The type comes from the file name without its folder and extension.
  EXPECT_EQ(ic->GetTypeText(), L"NE555");
  // Copied because the circuit is replaced further down, while its old place is still needed.
  const CRect place = ic->GetPosition();
  // The body is full of pin texts: the reference and, below it, the type stand above the
  // outline, centred on it.
  std::vector<CRect> labels;
  for (const wchar_t* name : {L"_ref", L"_type"}) {
    auto attribute = ic->GetAttributeByName(name);
    ASSERT_TRUE(attribute && attribute->GetLabel()) << name;
    CRect box = attribute->GetLabel()->GetPosition();
    // A text's rectangle may have its edges swapped, which would spoil the comparisons of top and
    // bottom.
    box.NormalizeRect();
    // The y axis points down here, so a smaller value is higher: both labels end above the outline
    // but less than 100 units away.
    EXPECT_LT(box.bottom, place.top) << name;
    EXPECT_GT(box.bottom, place.top - 100) << name;
    EXPECT_NEAR(box.CenterPoint().x, place.CenterPoint().x, 2) << name;
    labels.push_back(box);
  }
  EXPECT_LE(labels[0].bottom, labels[1].top);

  // A symbol that cannot be loaded: the circuit stays, no step, the user is told.
  const int steps = doc.GetUndoCount();
  // After a failed switch the old object is still the one on the page, and its pointer is used
  // again below.
  EXPECT_EQ(doc.SwitchSymbol(ic, L"IEC\\missing.zdg"), nullptr);
  EXPECT_EQ(OnPage<QIObvod>(doc).size(), 1u);
  EXPECT_EQ(doc.GetUndoCount(), steps);
  ASSERT_FALSE(ui.echoes.empty());
  EXPECT_NE(ui.echoes.back().Find(L"missing.zdg"), -1);

  // To a library symbol in the circuit's rectangle: one step.
  CElem* symbol = doc.SwitchSymbol(ic, L"IEC\\NO contact.zdg");
  ASSERT_NE(symbol, nullptr);
  EXPECT_TRUE(OnPage<QIObvod>(doc).empty());
  // The new symbol may differ in size, so only the centre is compared.
  EXPECT_EQ(symbol->GetPosition().CenterPoint(), place.CenterPoint());
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);

  // And back to a circuit by a ".vnqd" path.
  CElem* again = doc.SwitchSymbol(symbol, L"IEC\\NE555.vnqd");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(OnPage<QIObvod>(doc).size(), 1u);
  // A circuit is also a CElem, so a count of one proves that the contact is gone.
  EXPECT_EQ(OnPage<CElem>(doc).size(), 1u);
  EXPECT_EQ(doc.GetUndoCount(), steps + 2);

  // A circuit file that does not load places nothing and says so.
  ui.echoes.clear();
  EXPECT_EQ(Place(L"IEC\\gone.vnqd"), nullptr);
  ASSERT_FALSE(ui.echoes.empty());
  EXPECT_NE(ui.echoes.back().Find(L"gone.vnqd"), -1);
}

TEST_F(DiagramCommandsTest, SwitchingASymbolKeepsItsAttributes) {
  CElem* symbol = Place(L"IEC\\NO contact.zdg");
  ASSERT_NE(symbol, nullptr);
  symbol->SetRefText(L"-K5");
  const int steps = doc.GetUndoCount();
  EXPECT_EQ(doc.SwitchSymbol(symbol, L"IEC\\missing.zdg"), nullptr);
  EXPECT_EQ(doc.GetUndoCount(), steps);
  // One library symbol is switched to another in place: the same object comes back, so its
  // reference and pointers to it stay valid. A circuit, by contrast, is replaced by a new object.
  EXPECT_EQ(doc.SwitchSymbol(symbol, L"IEC\\NO contact.zdg"), symbol);
  EXPECT_EQ(symbol->GetRefText(), L"-K5");
  // Choosing the same file still records a step, unlike renaming a symbol to the name it already
  // has.
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
}

TEST_F(DiagramCommandsTest, RenamingASymbolFileRenamesEverySymbolOfItsPartButNeverOutsideItsFolder) {
  CElem* coil = Place(L"IEC\\Relay coil.zdg");
  CElem* second = Place(L"IEC\\Relay coil.zdg", CPoint(3000, 1000));
  CElem* contact = Place(L"IEC\\NO contact.zdg", CPoint(5000, 1000));
  ASSERT_TRUE(coil && second && contact);
  // RenameSymbol gets only the object, so the view and its document have to be reachable through
  // the main frame.
  CFrameWnd frame;
  frame.SetActiveView(&view, false);
  SetMainFrameWnd(&frame);
  std::vector<CString> asked;
  CString answer;
  // Keeps the name the dialog was offered and returns the test's own answer in its place.
  dialogs.renameSymbol = [&](CString& name) {
    asked.push_back(name);
    name = answer;
    return true;
  };
  const int steps = doc.GetUndoCount();
  // A path in either slash style or a leading underscore is refused, with one message per attempt
  // and no change to the diagram.
  for (const wchar_t* bad : {L"../x", L"..\\x", L"_hidden"}) {
    answer = bad;
    DrawObjHandler::RenameSymbol(coil);
  }
  EXPECT_EQ(coil->GetName(), L"IEC\\Relay coil.zdg");
  EXPECT_EQ(doc.GetUndoCount(), steps);
  EXPECT_EQ(ui.messages.size(), 3u);

  answer = L"Coil";
  DrawObjHandler::RenameSymbol(coil);
  EXPECT_EQ(asked.back(), L"Relay coil");
  // Folder and extension are not part of the question: "Relay coil" is offered, "Coil" is
  // answered, and both are put back around it.
  EXPECT_EQ(coil->GetName(), L"IEC\\Coil.zdg");
  EXPECT_EQ(second->GetName(), L"IEC\\Coil.zdg");
  EXPECT_EQ(contact->GetName(), L"IEC\\NO contact.zdg");
  // Both coils change in a single step, while the contact comes from another file and keeps its
  // name.
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
  // The same name again changes nothing.
  DrawObjHandler::RenameSymbol(coil);
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
  // The frame is a local variable, so the global pointer must be cleared before it goes out of
  // scope.
  SetMainFrameWnd(nullptr);
}

TEST_F(DiagramCommandsTest, TheQuickSearchStartsTheSymbolToolWithTheSymbolChosen) {
  CAppCore::SetSymbolPath(L"IEC\\Relay coil.zdg");
  dialogs.quickSearch = [](CString&) { return false; };
  view.SearchAndInsertSymbol();
  // Cancelling the search must change neither the tool nor the symbol chosen earlier.
  EXPECT_EQ(CDrawTool::m_nCurrentShape, savedShape);
  EXPECT_EQ(CAppCore::GetSymbolPath(), L"IEC\\Relay coil.zdg");
  dialogs.quickSearch = [](CString& path) {
    path = L"IEC\\NO contact.zdg";
    return true;
  };
  view.SearchAndInsertSymbol();
  EXPECT_EQ(CDrawTool::m_nCurrentShape, 13);
  EXPECT_EQ(CAppCore::GetSymbolPath(), L"IEC\\NO contact.zdg");
}

TEST_F(DiagramCommandsTest, ASymbolIsSwitchedAfterItsPreviewAndTheTemporaryFileGoes) {
  CElem* coil = Place(L"IEC\\Relay coil.zdg");
  ASSERT_NE(coil, nullptr);
  coil->SetRefText(L"-K4");
  dialogs.quickSearch = [](CString& path) {
    path = L"IEC\\NO contact.zdg";
    return true;
  };
  IDialogs::SymbolSwitch shown;
  bool oldFileThere = false;
  // Captured by reference, so one callback serves the cancelled run first and the confirmed run
  // afterwards.
  bool confirm = false;
  dialogs.switchPreview = [&](const IDialogs::SymbolSwitch& change) {
    shown = change;
    // Has to be checked inside the callback, as the file is gone when SwitchSymbolBySearch
    // returns.
    oldFileThere = QUtilsIO::FileExists(change.oldFile);
    return confirm;
  };
  const int steps = doc.GetUndoCount();
  view.SwitchSymbolBySearch(coil);
  EXPECT_TRUE(oldFileThere) << "the placed symbol is written for its preview";
  EXPECT_EQ(QUtilsIO::GetFileExtension(shown.oldFile), L"zdg");
  EXPECT_EQ(shown.name, L"IEC\\Relay coil.zdg");
  EXPECT_EQ(shown.newPath, L"IEC\\NO contact.zdg");
  // The dialog gets both forms: the relative path that will be stored and the full path of the
  // file to show.
  EXPECT_EQ(shown.newFile, QSettings::GetInstance()->GetLibPath() + L"\\IEC\\NO contact.zdg");
  EXPECT_FALSE(QUtilsIO::FileExists(shown.oldFile)) << "and removed afterwards";
  EXPECT_EQ(coil->GetName(), L"IEC\\Relay coil.zdg") << "cancelled";
  EXPECT_EQ(doc.GetUndoCount(), steps);

  confirm = true;
  view.SwitchSymbolBySearch(coil);
  EXPECT_EQ(coil->GetName(), L"IEC\\NO contact.zdg");
  EXPECT_EQ(coil->GetRefText(), L"-K4");
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
  // By now this is the file written for the second run, so the temporary file goes after OK as
  // well as after cancel.
  EXPECT_FALSE(QUtilsIO::FileExists(shown.oldFile));
}

TEST_F(DiagramCommandsTest, ExplodeFromTheSymbolMenuLeavesThePartsDrawingInOneStep) {
  CElem* coil = Place(L"IEC\\Relay coil.zdg", CPoint(2000, 1500));
  ASSERT_NE(coil, nullptr);
  const QDocZdg* part = coil->GetPartDescription();
  ASSERT_NE(part, nullptr);
  int drawn = 0;
  CRect partBox;
  const CSoucastky* own = part->Get_Current_Layer()->GetObjects();
  for (int i = 0; i < own->GetCount(); ++i) {
    // Outlets do not become drawing objects, so they are left out of both the count and the box.
    if (own->GetAt(i)->IsOutlet()) continue;
    CRect r = own->GetAt(i)->GetPosition();
    r.NormalizeRect();
    if (drawn++ == 0)
      partBox = r;
    else
      partBox.UnionRect(partBox, r);
  }
  ASSERT_GT(drawn, 0);
  const CPoint centre = coil->GetCenterPoint();
  // The part's coordinates are relative to the symbol's centre, so adding the centre gives the
  // expected place on the page.
  partBox.OffsetRect(centre.x, centre.y);
  // Records the placed symbol as the state that the undo at the end returns to.
  doc.CheckPoint(L"placed");
  const int steps = doc.GetUndoCount();

  window.pointer = Client(coil->GetPosition().CenterPoint());
  // The fake menu answers with this command, as if the user had picked it.
  window.menuAnswers = {1371};
  view.OnObjectContextMenu(coil);
  ASSERT_EQ(window.menus.size(), 1u);
  std::vector<CElem*> symbols;
  doc.GetCollectionPages()->GetAllCElems(symbols);
  EXPECT_TRUE(symbols.empty()) << "the symbol is gone";
  std::vector<CDrawObj*> objects;
  const CSoucastky* layer = doc.GetObjectsFromCurrentLayer();
  for (int i = 0; i < layer->GetCount(); ++i) objects.push_back(layer->GetAt(i));
  ASSERT_EQ(static_cast<int>(objects.size()), drawn) << "its drawing objects stand in its place";
  CRect box = objects[0]->GetPosition();
  box.NormalizeRect();
  for (CDrawObj* obj : objects) {
    CRect r = obj->GetPosition();
    r.NormalizeRect();
    box.UnionRect(box, r);
    // The new objects are left selected, so they can be moved on together.
    EXPECT_TRUE(obj->GetSelected());
  }
  // Two units are allowed for rounding.
  EXPECT_NEAR(box.left, partBox.left, 2) << "the part's drawing where the symbol stood";
  EXPECT_NEAR(box.top, partBox.top, 2);
  EXPECT_NEAR(box.right, partBox.right, 2);
  EXPECT_NEAR(box.bottom, partBox.bottom, 2);
  EXPECT_EQ(doc.GetUndoCount(), steps + 1) << "one undo step";
  doc.Undo();
  symbols.clear();
  doc.GetCollectionPages()->GetAllCElems(symbols);
  EXPECT_EQ(symbols.size(), 1u) << "undo brings the symbol back";
}

// Three vertical wires at x = 1000, 1100, 1200 from y = 1000 to 2000.
std::vector<QSpojSegment> Wires(QSxeDoc& doc) {
  for (int x : {1000, 1100, 1200}) {
    auto* wire = new CSpoj();
    wire->AddPoint(CPoint(x, 1000));
    wire->AddPoint(CPoint(x, 2000));
    doc.Add(wire);
  }
  std::vector<QSpojSegment> crossed;
  // The horizontal line at y = 1500 runs from 900 to 1300 and so meets all three wires. The
  // segments point to wires owned by the document.
  doc.GetCollectionPages()->Get_Intersections_Wires(CPoint(900, 1500), CPoint(1300, 1500), crossed);
  return crossed;
}

TEST_F(DiagramCommandsTest, CableSymbolsAreNamedAfterTheHighestCable) {
  const std::vector<QSpojSegment> crossed = Wires(doc);
  ASSERT_EQ(crossed.size(), 3u);
  int runs = 0;
  dialogs.cableSymbol = [&](CableSymbolDialog& d) {
    ++runs;
    EXPECT_EQ(d.crossed.size(), 3u);
    return true;
  };
  // The cable type kept in the settings is what a new cable symbol starts with.
  QSettings::GetInstance()->GetSettingsCables()->SetCableType(L"NYM 3x1.5");
  const int steps = doc.GetUndoCount();
  QCableSymbol* first = doc.AddCableSymbol(900, 1500, 1300, true, crossed);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetName(), L"w1");
  EXPECT_EQ(first->GetCableType(), L"NYM 3x1.5");
  EXPECT_EQ(first->GetCableLen(), 0.0);
  // Placing the symbol writes its name into each wire passed to it.
  for (const QSpojSegment& s : crossed) EXPECT_EQ(s.wire->GetCable(), L"w1");
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);  // the whole placement is one step

  // With the cables K3 and w5 the next is w6.
  first->SetName(L"K3");
  // No wires are crossed here; the symbol is needed only for its name.
  QCableSymbol* second = doc.AddCableSymbol(900, 1600, 1300, true, {});
  ASSERT_NE(second, nullptr);
  second->SetName(L"w5");
  QCableSymbol* third = doc.AddCableSymbol(900, 1700, 1300, true, {});
  ASSERT_NE(third, nullptr);
  // The number counts whatever letter stands before it: the highest of 3 and 5 is 5, so the next
  // is 6.
  EXPECT_EQ(third->GetName(), L"w6");
}

TEST_F(DiagramCommandsTest, CancelInTheCableSymbolDialogChangesNothing) {
  const std::vector<QSpojSegment> crossed = Wires(doc);
  dialogs.cableSymbol = [](CableSymbolDialog&) { return true; };
  QCableSymbol* cable = doc.AddCableSymbol(900, 1500, 1300, true, crossed);
  ASSERT_NE(cable, nullptr);
  // Gives one wire a value other than w1, so that merely clearing the wires or writing w1 back
  // would be noticed.
  crossed[0].wire->SetCable(L"K9");  // a wire that was in another cable before

  // An existing symbol: its dialog cancelled after editing the copy.
  dialogs.cableSymbol = [](CableSymbolDialog& d) {
    // The edits go to the dialog's copy of the attributes, so returning false must leave the
    // symbol as it was.
    d.attributes->GetAttributeByName(L"_ref")->SetValue(L"X1");
    d.skipList = true;
    return false;
  };
  const int steps = doc.GetUndoCount();
  EXPECT_FALSE(doc.EditCableSymbol(cable, false));
  EXPECT_EQ(cable->GetName(), L"w1");
  EXPECT_FALSE(cable->GetSkipList());
  EXPECT_EQ(crossed[1].wire->GetCable(), L"w1");
  EXPECT_EQ(doc.GetUndoCount(), steps);

  // A new one: taken back whole, the wires keep the cables they had.
  EXPECT_EQ(doc.AddCableSymbol(900, 1400, 1300, true, crossed), nullptr);
  EXPECT_EQ(OnPage<QCableSymbol>(doc).size(), 1u);
  EXPECT_EQ(crossed[0].wire->GetCable(), L"K9");
  EXPECT_EQ(crossed[1].wire->GetCable(), L"w1");
  EXPECT_EQ(doc.GetUndoCount(), steps);
}

TEST_F(DiagramCommandsTest, OkInTheCableSymbolDialogRenamesTheCableOfItsWires) {
  const std::vector<QSpojSegment> crossed = Wires(doc);
  dialogs.cableSymbol = [](CableSymbolDialog&) { return true; };
  QCableSymbol* cable = doc.AddCableSymbol(900, 1500, 1300, true, crossed);
  ASSERT_NE(cable, nullptr);
  dialogs.cableSymbol = [](CableSymbolDialog& d) {
    d.attributes->GetAttributeByName(L"_ref")->SetValue(L"W7");
    d.attributes->GetAttributeByName(L"_type")->SetValue(L"H07");
    return true;
  };
  const int steps = doc.GetUndoCount();
  EXPECT_TRUE(doc.EditCableSymbol(cable, false));
  EXPECT_EQ(cable->GetName(), L"W7");
  for (const QSpojSegment& s : crossed) EXPECT_EQ(s.wire->GetCable(), L"W7");
  // The type entered is remembered in the settings for later cables.
  EXPECT_EQ(QSettings::GetInstance()->GetSettingsCables()->GetCableType(), L"H07");
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);  // one step for the whole dialog
}

// The wires a cable crosses carry its name however the diagram came to be: drawn, undone
// and redone, reopened, or inserted as a snippet (whose preview reads the cable too).
TEST_F(DiagramCommandsTest, TheWiresOfACableCarryItsNameHoweverTheyWereRead) {
  const std::vector<QSpojSegment> crossed = Wires(doc);
  dialogs.cableSymbol = [](CableSymbolDialog&) { return true; };
  ASSERT_NE(doc.AddCableSymbol(900, 1500, 1300, true, crossed), nullptr);
  // Collects the wires from the pages on each call, because undo, reopening and inserting may
  // create new wire objects. It expects w1 in the label of every wire, so it suits only diagrams
  // whose wires are all in that cable.
  const auto cables = [](QSxeDoc& in) {
    std::vector<CSpoj*> wires;
    in.GetCollectionPages()->GetAllWires(wires);
    std::vector<CString> names;
    for (CSpoj* wire : wires) {
      CString pane;
      wire->GetPropertyValue(PROP_WIRE_CABLE, pane);
      EXPECT_NE(wire->GetLabelForListOfObjects().Find(L"w1,"), -1) << "the Explorer names the cable";
      names.push_back(pane);
    }
    return names;
  };
  // One entry for each of the three wires, so a lost or doubled wire fails the comparison too.
  const std::vector<CString> named(3, L"w1");
  EXPECT_EQ(cables(doc), named) << "drawn";
  doc.Undo();
  doc.Redo();
  EXPECT_EQ(cables(doc), named) << "undone and redone";

  const CString path = FileSys::ToStoredPath(dir / "cable.sxe");
  ASSERT_TRUE(doc.WriteToFile(path));
  {
    Diagram reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    EXPECT_EQ(cables(reopened), named) << "reopened";
  }

  const CString snippet = FileSys::ToStoredPath(dir / "cable.snippet");
  // The snippet is made from the selection, so everything has to be selected first.
  view.SelectAll(false);
  ASSERT_TRUE(view.GetSelection().SaveSnippet(snippet));
  // Counts how often the log names the element. Reading the preview must not add to it, so the
  // count is compared with the one taken just before.
  const auto mentions = [] {
    const std::string log = testutil::LogText();
    int n = 0;
    for (size_t i = log.find("CableSymbol"); i != std::string::npos; i = log.find("CableSymbol", i + 1)) ++n;
    return n;
  };
  const int before = mentions();
  CMarkup reader;
  // The reader must stand on the root element before the preview takes it over.
  ASSERT_TRUE(reader.Load(snippet) && reader.FindElem());
  QDocSnippet preview;
  preview.LoadFromXmlFile(&reader);
  EXPECT_EQ(mentions(), before) << "the preview knows the cable symbol";
  int previewed = 0;
  for (int i = 0; i < preview.GetObjectsFromCurrentLayer()->GetCount(); ++i)
    if (dynamic_cast<QCableSymbol*>(preview.GetObjectsFromCurrentLayer()->GetAt(i))) ++previewed;
  EXPECT_EQ(previewed, 1);

  Diagram other;
  ASSERT_TRUE(other.OnNewDocument());
  QSxeView otherView;
  other.AddView(&otherView);
  otherView.OnInitialUpdate();
  ASSERT_TRUE(otherView.GetSelection().InsertSnippet(snippet));
  EXPECT_EQ(cables(other), named) << "inserted as a snippet";
  // The view is declared after the document and so is destroyed first; it is removed here so that
  // the document keeps no pointer to it.
  other.RemoveView(&otherView);
}

// The wires of a cable are those its symbol crosses once a change is recorded, as a load of
// the saved file finds them: a wire moved out of the cable is in it no more, one drawn
// across it is in it, and a wire in a cable of another page keeps that cable.
TEST_F(DiagramCommandsTest, AfterAChangeTheWiresOfACableAreThoseItCrosses) {
  const std::vector<QSpojSegment> crossed = Wires(doc);
  dialogs.cableSymbol = [](CableSymbolDialog&) { return true; };
  ASSERT_NE(doc.AddCableSymbol(900, 1500, 1300, true, crossed), nullptr);
  CSpoj* moved = crossed[2].wire;
  ASSERT_EQ(moved->GetCable(), L"w1");
  // The cable spans x from 900 to 1300, so 1600 takes the wire out of it, while the new wire at
  // 1250 lies inside.
  moved->SetPointAt(0, CPoint(1600, 1000));
  moved->SetPointAt(1, CPoint(1600, 2000));
  auto* drawn = new CSpoj();
  drawn->AddPoint(CPoint(1250, 1000));
  drawn->AddPoint(CPoint(1250, 2000));
  doc.Add(drawn);
  auto* elsewhere = new CSpoj();
  elsewhere->AddPoint(CPoint(2000, 1000));
  elsewhere->AddPoint(CPoint(2000, 2000));
  doc.Add(elsewhere);
  // Set by hand: the wire at x = 2000 is crossed by no cable on this page, so nothing here
  // accounts for its name.
  elsewhere->SetCable(L"W9");
  // This is the moment the wires are matched with the cables again; moving the points alone does
  // not do it.
  doc.CheckPoint(L"moved");
  EXPECT_EQ(moved->GetCable(), L"");
  EXPECT_EQ(drawn->GetCable(), L"w1");
  EXPECT_EQ(crossed[0].wire->GetCable(), L"w1");
  EXPECT_EQ(elsewhere->GetCable(), L"W9");
  EXPECT_EQ(moved->GetLabelForListOfObjects().Find(L"w1,"), -1) << "the Explorer names no cable";
}

TEST_F(DiagramCommandsTest, TheNetlistIsInsertedAsATextWhenAsked) {
  CString shown;
  dialogs.netlistText = [&](const CString& text) {
    shown = text;
    // False means the text was only looked at, so no step and no text object may result.
    return false;
  };
  const int steps = doc.GetUndoCount();
  view.ExecuteCommand(QSxeDoc::kCmdNetlist);
  EXPECT_EQ(shown.Left(Tr(L"ids_netlist").GetLength()), Tr(L"ids_netlist"));
  // The heading names the document, followed by a rule and an empty line.
  EXPECT_NE(shown.Find(Tr(L"ids_file") + L": " + doc.GetTitle() + L"\n=============\n\n"), -1);
  EXPECT_EQ(doc.GetUndoCount(), steps);
  EXPECT_TRUE(OnPage<CText>(doc).empty());

  dialogs.netlistText = [](const CString&) { return true; };
  view.ExecuteCommand(QSxeDoc::kCmdNetlist);
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
  ASSERT_EQ(OnPage<CText>(doc).size(), 1u);
  EXPECT_EQ(OnPage<CText>(doc)[0]->GetText().Left(Tr(L"ids_netlist").GetLength()), Tr(L"ids_netlist"));
}

// A diagram that breaks the netlist rules gets a report that reads as one sentence per
// symbol: "Missing reference: ..." and "Repeated reference: (...)", one colon each.
TEST_F(DiagramCommandsTest, TheNetlistReportNamesMissingAndRepeatedReferencesOnce) {
  CElem* first = Place(L"IEC\\Relay coil.zdg", CPoint(1000, 1000));
  CElem* second = Place(L"IEC\\Relay coil.zdg", CPoint(2000, 1000));
  CElem* nameless = Place(L"IEC\\NO contact.zdg", CPoint(3000, 1000));
  ASSERT_TRUE(first && second && nameless);
  // The two coils were given different numbers when placed, so the repeated reference has to be
  // forced.
  second->SetRefText(first->GetRefText());
  nameless->SetRefText(CString());
  const CString text = doc.GetNetListText();
  EXPECT_NE(text.Find(L"Repeated reference: (" + first->GetRefText() + L") "), -1) << ToUtf8(text);
  EXPECT_NE(text.Find(L"Missing reference: "), -1) << ToUtf8(text);
  // A label that already ends in a colon must not be given a second one.
  EXPECT_EQ(text.Find(L"::"), -1) << ToUtf8(text);
  EXPECT_NE(text.Find(Tr(L"ids_pls_fix")), -1);
}

TEST_F(DiagramCommandsTest, CommandsWaitForTheirDialogsAndForPages) {
  const UINT commands[] = {QSxeDoc::kCmdListOfWires, QSxeDoc::kCmdListOfTerminals, QSxeDoc::kCmdListOfCables,
                           QSxeDoc::kCmdBillOfMaterials, QSxeDoc::kCmdNetlist, QSxeDoc::kCmdExportDxf,
                           QSxeDoc::kCmdRenumberWires, QSxeDoc::kCmdRenumberTerminals};
  // One object is enough; without any, the lists stay disabled even when their dialogs exist.
  doc.Add(new CSpoj(CRect(0, 0, 0, 0)));
  for (UINT c : commands) EXPECT_FALSE(Enabled(c)) << c;  // no dialogs
  std::vector<ReportDialog> opened;
  dialogs.reportDialog = [&](ReportDialog kind, QSxeDoc& d) {
    EXPECT_EQ(&d, &doc);
    opened.push_back(kind);
  };
  dialogs.netlistText = [](const CString&) { return false; };
  // An empty callback is enough here, since the state depends on its being installed and not on
  // what it does.
  dialogs.exportDxf = [](const CString&, QSxeDoc&) {};
  dialogs.renumberWires = [](QSxeDoc& d) { d.RenumberWires(0, false, 0); };
  dialogs.renumberTerminals = [](QSxeDoc&) {};
  for (UINT c : commands) EXPECT_TRUE(Enabled(c)) << c;
  view.ExecuteCommand(QSxeDoc::kCmdBillOfMaterials);
  view.ExecuteCommand(QSxeDoc::kCmdListOfCables);
  EXPECT_EQ(opened, (std::vector<ReportDialog>{ReportDialog::BillOfMaterials, ReportDialog::ListOfCables}));
  const int steps = doc.GetUndoCount();
  view.ExecuteCommand(QSxeDoc::kCmdRenumberWires);
  // The step comes from RenumberWires, which the callback runs on the document.
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);

  // A diagram without objects lists nothing; renumbering stays.
  Diagram empty;
  // The callbacks are still installed, so any command disabled here is disabled for want of
  // objects.
  ASSERT_TRUE(empty.OnNewDocument());
  QSxeView other;
  empty.AddView(&other);
  for (UINT c : commands) {
    CCmdUIState state(c);
    state.DoUpdate(&other);
    const bool renumbering = c == QSxeDoc::kCmdRenumberWires || c == QSxeDoc::kCmdRenumberTerminals;
    EXPECT_EQ(state.enabled, renumbering) << c;
  }
  empty.RemoveView(&other);
}

TEST_F(DiagramCommandsTest, TheEmptyPagesMenuShowsPageSetupDisabledUntilItsSheetExists) {
  // Returns the entry's enabled state, or nothing when the menu lacks the entry, so a missing
  // entry is not mistaken for a disabled one.
  auto pageSetupEntry = [&] {
    window.menus.clear();
    view.OnEmptyContextMenu();
    EXPECT_EQ(window.menus.size(), 1u);
    for (const PopupMenuItem& item : window.menus.back())
      if (item.command == QSxeView::kCmdPageSetup) return std::optional<bool>(item.enabled);
    return std::optional<bool>();
  };
  EXPECT_EQ(pageSetupEntry(), std::optional<bool>(false));
  int runs = 0;
  dialogs.pageSetup = [&](PageSetupSheet&) {
    ++runs;
    return false;
  };
  EXPECT_EQ(pageSetupEntry(), std::optional<bool>(true));
  // The fake picks this entry in the next menu; the two menus opened before had no answer and ran
  // nothing.
  window.menuAnswers = {QSxeView::kCmdPageSetup};
  view.OnEmptyContextMenu();
  EXPECT_EQ(runs, 1);
}

TEST_F(DiagramCommandsTest, DxfExportNeedsASavedDiagram) {
  int runs = 0;
  dialogs.exportDxf = [&](const CString&, QSxeDoc&) { ++runs; };
  // Never saved: the message even when the exporter is installed.
  view.ExecuteCommand(QSxeDoc::kCmdExportDxf);
  ASSERT_EQ(ui.messages.size(), 1u);
  // The message is checked before the dialog: the callback is installed but must not run for a
  // diagram without a file.
  EXPECT_EQ(ui.messages[0], Tr(L"ids_cannot_exportdxf_unsaved") + L"\n");
  EXPECT_EQ(runs, 0);

  // Saved, with the exporter built beside the program: the dialog opens.
  const CString path = FileSys::ToStoredPath(dir / "d.sxe");
  ASSERT_TRUE(doc.OnSaveDocument(path));
  // Besides the file on disk, the document must know its path to count as saved.
  doc.SetPathName(path, false);
  // A precondition of the last part: the exporter program has to exist at this path.
  ASSERT_TRUE(FileSys::IsFile(QUtilsIO::Get_Path_To_Tovex()));
  view.ExecuteCommand(QSxeDoc::kCmdExportDxf);
  // Still the one message from the unsaved attempt.
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(runs, 1);
}

}  // namespace

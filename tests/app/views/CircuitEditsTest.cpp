// Edits that change which wires make one circuit, checked on what users see of it: the
// netlist, the wire numbers and the list of wires. A turn and the turn back give every tap
// back to its wire; a symbol deleted out of a wire, or a contact dropped into one and
// deleted again, leaves each circuit with one number of its own; a symbol dropped from the
// palette with a pin on a wire's end or bend is set into that wire.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Clipboard.h"
#include "DrawnDiagram.h"
#include "FakeDialogs.h"
#include "FakeShellUi.h"
#include "FakeViewWindow.h"
#include "FileSys.h"
#include "SelectionPanes.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "documents/CSoucastky.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "electrical/CElem.h"
#include "electrical/Spoj.h"
#include "foundation/QSettings.h"
#include "reports/QReportGridLow.h"
#include "reports/WireWithElemsRecord.h"
#include "shell/CAppCore.h"
#include "shell/CCmdUI.h"
#include "shell/CFrameWnd.h"
#include "shell/ShellHelpers.h"
#include "tools/CDrawTool.h"
#include "tools/ElemTool.h"
#include "tools/PlaceTools.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"

namespace {

namespace fs = std::filesystem;

using drawn::Connect;
using drawn::Pin;
using drawn::Place;
using drawn::PutPinAt;
using drawn::ShortSymbolName;
using drawn::Wire;
using drawn::WireThrough;

class Diagram : public QSxeDoc {
 public:
  Diagram() { m_bAutoDelete = false; }
};

std::string Utf8(const CString& s) { return ToUtf8(s); }


class CircuitEditsTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    QSettings* settings = QSettings::GetInstance();
    settings->SetLibPath(FileSys::ToStoredPath(testutil::SourceDir() / "library"));
    settings->SetUseUndo(1);
    settings->SetConfirmDel(0);
    settings->SetConfirmDelSymbol(0);
    IClipboard::Install(&clipboard);
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
  }
  void TearDown() override {
    Close();
    SetMainFrameWnd(nullptr);
    IClipboard::Install(nullptr);
    CAppCore::SetSymbolPath(CString());
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
    FreshSettingsTest::TearDown();
  }

  // ---- the diagram open in its view
  void Close() {
    if (!doc) return;
    SetMainFrameWnd(nullptr);
    view->SetWindow(nullptr);
    doc->RemoveView(view.get());
    view.reset();
    doc.reset();
  }
  void Open(const CString& path) {
    Close();
    doc = std::make_unique<Diagram>();
    view = std::make_unique<QSxeView>();
    ASSERT_TRUE(doc->OnOpenDocument(path)) << Utf8(path);
    doc->SetPathName(path, false);
    doc->AddView(view.get());
    view->SetWindow(&window);
    view->OnInitialUpdate();
    view->m_bViewActive = 1;
    view->SetZoom(400);
    frame.SetActiveView(view.get(), false);
    SetMainFrameWnd(&frame);
  }
  // Saves the drawing and opens it as the program opens a file.
  void SaveAndOpen(Diagram& d, const char* name) {
    d.SetCurrentPage(0, true);
    path = FileSys::ToStoredPath(dir / name);
    ASSERT_TRUE(d.OnSaveDocument(path));
    Open(path);
  }
  std::string Save() {
    const CString saved = FileSys::ToStoredPath(dir / "saved.sxe");
    EXPECT_TRUE(doc->OnSaveDocument(saved));
    std::ifstream in(FileSys::ToFsPath(saved), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  CPoint Client(CPoint p) {
    view->DocToClient(p);
    return p;
  }
  // A press on the point, the mouse carried to the other point in steps, released.
  void Drag(const CPoint& from, const CPoint& to) {
    view->ScrollToDocPoint(from);
    view->OnMouseMove(0, Client(from));
    view->OnLButtonDown(MK_LBUTTON, Client(from));
    for (int step = 1; step <= 4; ++step)
      view->OnMouseMove(MK_LBUTTON, Client(from + CSize((to.x - from.x) * step / 4, (to.y - from.y) * step / 4)));
    view->OnLButtonUp(0, Client(to));
  }
  bool Run(UINT command) {
    CCmdUIState state(command);
    state.DoUpdate(view.get());
    if (!state.enabled) return false;
    view->ExecuteCommand(command);
    return true;
  }
  void Undo() { view->ExecuteCommand(QCommonView::kCmdUndo); }
  void Select(std::initializer_list<CDrawObj*> objects) {
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
    view->Select(nullptr);
    for (CDrawObj* obj : objects) view->Select(obj, true);
  }
  // Ctrl+V with the pointer at the point, the objects dropped there with a click.
  void PasteAt(const CPoint& at) {
    view->ScrollToDocPoint(at);
    window.pointer = Client(at);
    window.pointerKnown = true;
    view->ExecuteCommand(QCommonView::kCmdPaste);
    view->OnMouseMove(0, Client(at));
    view->OnLButtonDown(MK_LBUTTON, Client(at));
    view->OnLButtonUp(0, Client(at));
    if (Tools::QPasteTool::m_bPasting) view->ExecuteCommand(Tools::kCmdEscape);
  }
  // The library symbol taken from the palette and dropped where its pin n comes onto the
  // point, as the symbol tool drops it: set into the wires it lies on, one step.
  CElem* DropFromPalette(const wchar_t* relative, int n, const CPoint& at) {
    CAppCore::SetSymbolPath(CString(L"IEC\\") + relative);
    auto* symbol = dynamic_cast<CElem*>(doc->InsertElem(Tools::kKindSymbol, CRect(at, at)));
    CAppCore::SetSymbolPath(CString());
    if (!symbol) return nullptr;
    PutPinAt(symbol, n, at);
    doc->KeepLabelsOnSheet(symbol);
    doc->AutoConnect(symbol, true, false, true);
    doc->CheckPoint(L"new elem inserted");
    return symbol;
  }

  // ---- what users see
  QCollectionPages& Pages() { return *doc->GetCollectionPages(); }
  std::string Netlist() { return Utf8(Pages().GetNetList(L"missing", L"duplicate", L"fix")); }
  // The lines of the netlist, each with its pins sorted: "-M1 2 -X2 2".
  std::set<std::string> Nets() {
    std::set<std::string> out;
    std::istringstream in(Netlist());
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      std::vector<std::string> pins;
      for (std::string ref, pin; words >> ref >> pin;) pins.push_back(ref + " " + pin);
      std::sort(pins.begin(), pins.end());
      std::string net;
      for (const std::string& p : pins) net += (net.empty() ? "" : " ") + p;
      out.insert(net);
    }
    return out;
  }
  // The net holding the pin ("-M1 2"): its pins, sorted; "(on nothing)" when none holds it.
  std::string NetOf(const std::string& pin) {
    for (const std::string& net : Nets()) {
      std::istringstream words(net);
      for (std::string ref, number; words >> ref >> number;)
        if (ref + " " + number == pin) return net;
    }
    return "(on nothing)";
  }
  // The rows of the list of wires: "11: -S1:12 → -K1:A1" (an end without a device "(empty)").
  std::vector<std::string> WireList() {
    QReportGridLow low;
    low.ReloadFromDoc(&Pages(), false);
    std::vector<std::string> out;
    auto end = [](CElem* symbol, const CString& pin) {
      return symbol ? Utf8(symbol->GetRefText()) + ":" + Utf8(pin) : std::string("(empty)");
    };
    for (const auto& record : low.GetRecords())
      out.push_back(Utf8(record->GetSpoj() ? record->GetSpoj()->GetWireName() : CString()) + ": " +
                    end(record->GetElem1(), record->GetElemOutletNo1()) + " \u2192 " +
                    end(record->GetElem2(), record->GetElemOutletNo2()));
    return out;
  }
  static std::string Show(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += "  " + line + "\n";
    return out;
  }
  // The wires of the first page grouped as they touch, each group with the names its
  // wires show; and the names two groups share.
  struct Circuits {
    std::vector<std::set<std::string>> names;  // of each circuit
    std::string problems;                      // circuits of two numbers, numbers of two circuits
  };
  Circuits CircuitsOfPage(int page = 0) {
    Circuits c;
    std::vector<CSpoj*> wires;
    Pages()[page]->GetAllWires(wires);
    std::vector<int> group(wires.size());
    for (size_t i = 0; i < wires.size(); ++i) group[i] = static_cast<int>(i);
    std::function<int(int)> find = [&](int i) { return group[i] == i ? i : group[i] = find(group[i]); };
    for (size_t i = 0; i < wires.size(); ++i)
      for (size_t j = i + 1; j < wires.size(); ++j)
        if (wires[i]->TestHit(wires[j]) == 1 || wires[j]->TestHit(wires[i]) == 1) group[find(i)] = find(j);
    std::map<int, std::set<std::string>> byGroup;
    for (size_t i = 0; i < wires.size(); ++i) byGroup[find(i)].insert(Utf8(wires[i]->GetWireName()));
    std::map<std::string, int> circuitsOfName;
    for (const auto& [g, names] : byGroup) {
      c.names.push_back(names);
      if (names.size() > 1) {
        c.problems += "one circuit shows";
        for (const std::string& n : names) c.problems += " " + n;
        c.problems += "\n";
      }
      for (const std::string& n : names) ++circuitsOfName[n];
    }
    for (const auto& [n, count] : circuitsOfName)
      if (count > 1 && !n.empty()) c.problems += std::to_string(count) + " circuits show " + n + "\n";
    return c;
  }

  CElem* Symbol(const wchar_t* ref, const wchar_t* kind = nullptr) {
    std::vector<CElem*> symbols;
    Pages()[doc->GetCurrentPageIndex()]->GetAllCElems(symbols);
    for (CElem* s : symbols)
      if (s->GetRefText() == ref && (!kind || ShortSymbolName(s->GetName()) == Utf8(kind))) return s;
    return nullptr;
  }

  std::unique_ptr<Diagram> doc;
  std::unique_ptr<QSxeView> view;
  testutil::TempDir dir;
  FakeShellUi ui;
  FakeDialogs dialogs;
  viewtest::FakePanes panes;
  MemoryClipboard clipboard;
  FakeViewWindow window{1600, 1200};
  CFrameWnd frame;
  CString path;
};

// Taps drawn with Insert > Wire off the wires below a three-pole breaker, in every
// direction, starting or ending on the wire: turned to 180° (or 90°, -90°) and back to 0°,
// the breaker and its wires are saved as before, each tap on the wire it left and with its
// number.
TEST_F(CircuitEditsTest, EveryTapComesBackOntoItsWireWithATurnBack) {
  // A tap: the phase whose lower wire it leaves (1 to 3), where it meets that wire and
  // where it runs to, both from the phase's pin; drawn from its far end onto the wire.
  struct Tap {
    int phase;
    CSize on, to;
    bool endsOnWire = false;
  };
  struct Case {
    const char* name;
    std::vector<Tap> taps;
  };
  // The lower wires: phase 1 runs down 200 and then left 400, phase 2 straight down 300,
  // phase 3 down 200 and then right 400.
  const std::vector<Case> cases = {
      {"left off phase 1 and right off phase 3", {{1, {0, 100}, {-200, 100}}, {3, {0, 100}, {200, 100}}}},
      {"the same, drawn onto the wires", {{1, {0, 100}, {-200, 100}, true}, {3, {0, 100}, {200, 100}, true}}},
      {"right off phase 1, across the others", {{1, {0, 80}, {600, 80}}}},
      {"left off phase 3", {{3, {0, 120}, {-500, 120}}}},
      {"down off phase 1", {{1, {-300, 200}, {-300, 400}}}},
      {"up off phase 3, drawn onto it", {{3, {300, 200}, {300, 60}, true}}},
      {"left and right off phase 2", {{2, {0, 240}, {-300, 240}}, {2, {0, 160}, {300, 160}, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      Diagram d;
      ASSERT_TRUE(d.OnNewDocument());
      CElem* breaker = Place(d, L"Protection\\Circuit breaker 3-pole.zdg", CPoint(800, 500), L"-Q1");
      ASSERT_NE(breaker, nullptr);
      for (int p = 1; p <= 3; ++p) {
        const CPoint top = Pin(breaker, 2 * p - 1), bottom = Pin(breaker, 2 * p);
        Wire(d, {CPoint(top.x, 300), top});
        if (p == 2) Wire(d, {bottom, bottom + CSize(0, 300)});
        else Wire(d, {bottom, bottom + CSize(0, 200), bottom + CSize(p == 1 ? -400 : 400, 200)});
      }
      for (const Tap& t : c.taps) {
        const CPoint pin = Pin(breaker, 2 * t.phase);
        if (t.endsOnWire) Wire(d, {pin + t.to, pin + t.on});
        else Wire(d, {pin + t.on, pin + t.to});
      }
      d.RenumberWires(0, false, 1);
      SaveAndOpen(d, "taps.sxe");
    }
    ASSERT_FALSE(HasFatalFailure());
    const std::string before = Save();
    const std::set<std::string> nets = Nets();
    const std::string numbers = CircuitsOfPage().problems;
    ASSERT_EQ(numbers, "") << "as drawn";
    for (int turn : {4, 2, 6}) {
      SCOPED_TRACE(turn);
      Select({Symbol(L"-Q1")});
      ASSERT_TRUE(Run(QCommonView::kTurnCommands[turn]));
      ASSERT_NE(Save(), before) << "turned";
      Select({Symbol(L"-Q1")});
      ASSERT_TRUE(Run(QCommonView::kTurnCommands[0]));
      EXPECT_EQ(Save(), before);
      EXPECT_EQ(Nets(), nets);
      EXPECT_EQ(CircuitsOfPage().problems, "");
      // What was saved before, for the next turn.
      if (Save() != before) Open(path);
    }
  }
}

// The rung of a small control circuit: the supply rail above, the return rail below; the
// fuse -F1, the stop button -S1 and the start button -S2 above the coil -K1, -S2 dropped
// into the wire from -S1 down to the coil; the lamp -P1 wired across the coil from a tap on
// the wire above it; the lamp -P2 across the rails beside. Numbered by Renumber Wires.
class RungTest : public CircuitEditsTest {
 protected:
  void DrawRung() {
    Diagram d;
    ASSERT_TRUE(d.OnNewDocument());
    Wire(d, {CPoint(200, 200), CPoint(1600, 200)});
    Wire(d, {CPoint(200, 1600), CPoint(1600, 1600)});
    CElem* fuse = Place(d, L"Protection\\Fuse.zdg", CPoint(600, 400), L"-F1");
    CElem* stop = Place(d, L"Contacts\\Push buttons\\Push button NC.zdg", CPoint(600, 600), L"-S1");
    CElem* coil = Place(d, L"Coils and relays\\Contactor coil.zdg", CPoint(600, 1300), L"-K1");
    CElem* lamp = Place(d, L"Signalling\\Indicator lamp.zdg", CPoint(300, 1300), L"-P1");
    CElem* other = Place(d, L"Signalling\\Indicator lamp.zdg", CPoint(1300, 900), L"-P2");
    ASSERT_TRUE(fuse && stop && coil && lamp && other);
    PutPinAt(fuse, 1, CPoint(600, 360));
    PutPinAt(stop, 1, Pin(fuse, 2) + CSize(0, 20));
    PutPinAt(coil, 1, CPoint(600, 1240));
    PutPinAt(lamp, 1, CPoint(300, 1240));
    PutPinAt(other, 1, CPoint(1300, 800));
    Wire(d, {CPoint(600, 200), Pin(fuse, 1)});
    Wire(d, {Pin(fuse, 2), Pin(stop, 1)});
    Wire(d, {Pin(stop, 2), Pin(coil, 1)});
    Wire(d, {Pin(coil, 2), CPoint(600, 1600)});
    Wire(d, {CPoint(600, 1180), CPoint(300, 1180), Pin(lamp, 1)});
    Wire(d, {Pin(lamp, 2), CPoint(300, 1600)});
    Wire(d, {CPoint(1300, 200), Pin(other, 1)});
    Wire(d, {Pin(other, 2), CPoint(1300, 1600)});
    // The start button dropped into the wire above the coil, above the lamp's tap.
    CElem* start = Place(d, L"Contacts\\Push buttons\\Push button NO.zdg", CPoint(600, 900), L"-S2");
    ASSERT_NE(start, nullptr);
    PutPinAt(start, 1, CPoint(600, 860));
    ASSERT_TRUE(d.AutoConnect(start, true, false));
    d.RenumberWires(0, false, 1);
    SaveAndOpen(d, "rung.sxe");
  }
};

// A symbol deleted out of the wire it was set into, a contact dropped into a wire and
// deleted again, the coil cut with its lamp and pasted back where it was: after each, every
// wire of a circuit shows one number, no two circuits show one, in the drawing and in the
// list of wires; the user's own numbers stay.
TEST_F(RungTest, EveryCircuitShowsOneNumberOfItsOwnAfterAnEdit) {
  DrawRung();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(CircuitsOfPage().problems, "") << "as drawn";
  const std::vector<std::string> listed = WireList();
  struct Case {
    const char* name;
    std::function<void()> edit;
    bool backAsBefore;  // the edit and its reverse: the wire list as before
  };
  const std::vector<Case> cases = {
      {"-S2 deleted",
       [&] {
         Select({Symbol(L"-S2")});
         ASSERT_TRUE(Run(QCommonView::kCmdDelete));
         EXPECT_EQ(NetOf("-K1 1"), "-K1 1 -P1 1 -S1 2") << Netlist();
       },
       false},
      {"a contact dropped into the wire above the tap",
       [&] {
         DropFromPalette(L"Contacts\\NO contact.zdg", 1, CPoint(600, 960));
         EXPECT_EQ(CircuitsOfPage().problems, "") << "dropped\n" << Show(WireList());
       },
       false},
      {"a contact dropped into the wire above the tap and deleted",
       [&] {
         CElem* contact = DropFromPalette(L"Contacts\\NO contact.zdg", 1, CPoint(600, 960));
         ASSERT_NE(contact, nullptr);
         EXPECT_EQ(CircuitsOfPage().problems, "") << "dropped\n" << Show(WireList());
         Select({contact});
         ASSERT_TRUE(Run(QCommonView::kCmdDelete));
       },
       true},
      {"the coil and its lamp cut and pasted back",
       [&] {
         Select({Symbol(L"-K1"), Symbol(L"-P1")});
         int count = 0;
         CPoint middle = view->GetSelectionRect(&count).CenterPoint();
         view->DocToClient(middle);
         view->ClientToDoc(middle, true);
         ASSERT_TRUE(Run(QCommonView::kCmdCut));
         PasteAt(middle);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(path);
    ASSERT_FALSE(HasFatalFailure());
    c.edit();
    EXPECT_EQ(CircuitsOfPage().problems, "") << Show(WireList());
    if (c.backAsBefore) {
      EXPECT_EQ(WireList(), listed) << Show(WireList());
    }
    // Undone, the drawing is as it was.
    while (doc->CanUndo()) Undo();
    EXPECT_EQ(WireList(), listed) << "undone";
  }
}

// Deleting several symbols at once joins no wires: the coil deleted with its lamp leaves
// the wire above the coil apart from the return rail; the coil alone is not taken out of
// its rung either while the lamp wired across it stays (joined, the lamp would be shorted).
TEST_F(RungTest, SymbolsDeletedTogetherJoinNoWires) {
  DrawRung();
  ASSERT_FALSE(HasFatalFailure());
  Select({Symbol(L"-K1"), Symbol(L"-P1")});
  ASSERT_TRUE(Run(QCommonView::kCmdDelete));
  EXPECT_EQ(NetOf("-P2 2"), "-P2 2") << Netlist();
  EXPECT_EQ(NetOf("-S2 2"), "-S2 2") << Netlist();
  Open(path);
  Select({Symbol(L"-K1")});
  ASSERT_TRUE(Run(QCommonView::kCmdDelete));
  EXPECT_EQ(NetOf("-P2 2"), "-P1 2 -P2 2") << Netlist();
}

// A contact dropped from the palette where a wire runs across one of its pins, or into a
// wire over the point where another wire taps it: the wire is parted at the pin, which
// comes onto its circuit; the tap the contact now covers is a circuit of its own with a
// number of its own. Every circuit shows one number, no two circuits one.
TEST_F(RungTest, AContactDroppedAcrossAWireOrATapPartsNoNumber) {
  DrawRung();
  ASSERT_FALSE(HasFatalFailure());
  const CPoint coilPin = Pin(Symbol(L"-K1"), 1), lampPin = Pin(Symbol(L"-P1"), 1);
  struct Case {
    const char* name;
    int pin;    // of the dropped contact
    CPoint at;  // where it comes
    const char* onNetOf;  // the pin the contact's pin is on a net with; none: on nothing
  };
  const std::vector<Case> cases = {
      // The lamp's tap at 1180 lies between the contact's pins (1100 and 1220).
      {"into the wire down to the coil, over the lamp's tap", 2, coilPin - CSize(0, 20), "-K1 1"},
      {"its upper pin on the supply rail's run", 1, CPoint(1000, 200), "-F1 1"},
      {"its lower pin on the bend of the lamp's tap", 2, CPoint(lampPin.x, 1180), "-P1 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(path);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::string> listed = WireList();
    CElem* dropped = DropFromPalette(L"Contacts\\NO contact.zdg", c.pin, c.at);
    ASSERT_NE(dropped, nullptr);
    const std::string net = NetOf(Utf8(dropped->GetRefText()) + " " + std::to_string(c.pin));
    EXPECT_NE(net.find(c.onNetOf), std::string::npos) << net << "\n" << Netlist();
    EXPECT_EQ(CircuitsOfPage().problems, "") << Show(WireList());
    // Undone, the wires are as they were.
    Undo();
    EXPECT_EQ(WireList(), listed) << "undone";
  }
}

// The start button -S2 and the coil -K1 dragged together by the mouse and back: the wire
// between them goes along with both, and the lamp's tap on it (on the coil's half of it)
// is carried once, not once by each symbol: it stays on the wire, and the drag back gives
// the drawing back.
TEST_F(RungTest, ATapOnAWireBetweenSymbolsDraggedTogetherIsCarriedOnce) {
  DrawRung();
  ASSERT_FALSE(HasFatalFailure());
  // The whole rung in the window: the mouse reaches it.
  view->SetZoom(100);
  const std::string before = Save();
  const std::set<std::string> nets = Nets();
  CElem* start = Symbol(L"-S2");
  CElem* coil = Symbol(L"-K1");
  ASSERT_TRUE(start && coil);
  // A point the press takes the button by: nearest its middle, away from its pins.
  CRect box = start->GetPosition();
  box.NormalizeRect();
  std::vector<CPoint> pins;
  start->GetVyvody(pins);
  CPoint grab(-1, -1);
  long best = -1;
  for (int y = box.top; y <= box.bottom; y += 2)
    for (int x = box.left; x <= box.right; x += 2) {
      const long distance = std::labs(x - box.CenterPoint().x) + std::labs(y - box.CenterPoint().y);
      bool near = false;
      for (const CPoint& q : pins) near = near || std::abs(q.x - x) + std::abs(q.y - y) < 30;
      if ((best < 0 || distance < best) && !near && doc->ObjectAt(CPoint(x, y), 2) == start) {
        grab = CPoint(x, y);
        best = distance;
      }
    }
  ASSERT_GE(grab.x, 0);
  Select({start, coil});
  Drag(grab, grab + CSize(40, 20));
  ASSERT_TRUE(Save() != before) << "dragged";
  // The tap ends on the wire down to the coil, where it is now.
  EXPECT_EQ(NetOf("-P1 1"), "-K1 1 -P1 1 -S2 2") << Netlist();
  EXPECT_EQ(CircuitsOfPage().problems, "") << Show(WireList());
  Select({start, coil});
  Drag(grab + CSize(40, 20), grab);
  EXPECT_EQ(Save(), before);
  EXPECT_EQ(Nets(), nets);
}

// The coil -K1 selected on page 1, then the main contacts of -K1 cut on page 2 and pasted
// back where they were: the cut is a move, the contacts keep their reference -K1. The
// coil left selected on the other page is no part of the cut.
TEST_F(CircuitEditsTest, ACutPastedBackKeepsItsReferenceWhateverIsSelectedOnAnotherPage) {
  {
    Diagram d;
    ASSERT_TRUE(d.OnNewDocument());
    ASSERT_EQ(d.AddPageByName(L"2"), 1);
    d.SetCurrentPage(0, true);
    ASSERT_NE(Place(d, L"Coils and relays\\Contactor coil.zdg", CPoint(600, 600), L"-K1"), nullptr);
    d.SetCurrentPage(1, true);
    ASSERT_NE(Place(d, L"Main contacts\\Main contact 3-pole.zdg", CPoint(800, 800), L"-K1"), nullptr);
    SaveAndOpen(d, "two pages.sxe");
  }
  ASSERT_FALSE(HasFatalFailure());
  Select({Symbol(L"-K1", L"Contactor coil")});
  doc->SetCurrentPage(1, true);
  CElem* main = Symbol(L"-K1", L"Main contact 3-pole");
  ASSERT_NE(main, nullptr);
  Select({main});
  int count = 0;
  CPoint middle = view->GetSelectionRect(&count).CenterPoint();
  view->DocToClient(middle);
  view->ClientToDoc(middle, true);
  ASSERT_TRUE(Run(QCommonView::kCmdCut));
  ASSERT_EQ(Symbol(L"-K1", L"Main contact 3-pole"), nullptr) << "cut";
  PasteAt(middle);
  EXPECT_NE(Symbol(L"-K1", L"Main contact 3-pole"), nullptr) << Netlist();
}

// The fuse -F1 turned by Rotate By 90° with Copy about the point where its wire leaves the
// supply rail: the turned copy comes to lie across the rail, and is set into it as a
// symbol pasted there is. The rail is parted at its pins, no wire runs on across them.
TEST_F(RungTest, ACopyTurnedOntoAWireIsSetIntoItAsAPaste) {
  DrawRung();
  ASSERT_FALSE(HasFatalFailure());
  dialogs.rotate = [](IDialogs::RotateRequest& r) {
    r.angle = 90;
    r.copy = true;
    r.centre = CPoint(600, 200);
    return true;
  };
  Select({Symbol(L"-F1")});
  ASSERT_TRUE(Run(QCommonView::kCmdRotateBy));
  CDrawObj* selected = view->GetSelection().GetSingleSelectedObject();
  auto* copy = dynamic_cast<CElem*>(selected);
  ASSERT_NE(copy, nullptr) << "the copy is selected";
  ASSERT_NE(copy->GetRefText(), CString(L"-F1"));
  std::vector<CPoint> pins;
  copy->GetVyvody(pins);
  ASSERT_EQ(pins.size(), 2u);
  ASSERT_EQ(pins[0].y, 200) << "across the rail";
  ASSERT_EQ(pins[1].y, 200) << "across the rail";
  const std::string ref = Utf8(copy->GetRefText());
  const std::string first = NetOf(ref + " 1"), second = NetOf(ref + " 2");
  // One pin on the rail's piece with -F1's wire, the other on the piece with -P2's.
  EXPECT_NE(first + second, "(on nothing)(on nothing)") << Netlist();
  EXPECT_NE((first + "|" + second).find("-F1 1"), std::string::npos) << Netlist();
  EXPECT_NE((first + "|" + second).find("-P2 1"), std::string::npos) << Netlist();
  EXPECT_EQ(NetOf("-F1 1").find("-P2 1"), std::string::npos) << "the rail runs on across the copy\n" << Netlist();
  EXPECT_EQ(CircuitsOfPage().problems, "") << Show(WireList());
  // Undone, the rail is one again.
  Undo();
  EXPECT_EQ(NetOf("-F1 1"), "-F1 1 -P2 1") << Netlist();
}

// Every symbol of the rung turned together to 180° and back to 0°, and flipped vertically
// twice: the wires between them, laid round the symbols while they are turned (the lamp's
// tap left off its wire), run again as they ran, the tap on its wire; the drawing is saved
// as before.
TEST_F(RungTest, WiresBetweenSymbolsTurnedTogetherAndBackRunAsTheyRan) {
  DrawRung();
  ASSERT_FALSE(HasFatalFailure());
  const std::string before = Save();
  const std::set<std::string> nets = Nets();
  const std::vector<std::pair<UINT, UINT>> edits = {
      {QCommonView::kTurnCommands[4], QCommonView::kTurnCommands[0]},
      {QCommonView::kCmdFlipVer, QCommonView::kCmdFlipVer},
  };
  for (const auto& [edit, reverse] : edits) {
    SCOPED_TRACE(edit);
    Open(path);
    ASSERT_FALSE(HasFatalFailure());
    Select({Symbol(L"-F1"), Symbol(L"-S1"), Symbol(L"-S2"), Symbol(L"-K1"), Symbol(L"-P1"), Symbol(L"-P2")});
    ASSERT_TRUE(Run(edit));
    ASSERT_TRUE(Save() != before) << "turned";
    Select({Symbol(L"-F1"), Symbol(L"-S1"), Symbol(L"-S2"), Symbol(L"-K1"), Symbol(L"-P1"), Symbol(L"-P2")});
    ASSERT_TRUE(Run(reverse));
    EXPECT_EQ(Nets(), nets);
    EXPECT_EQ(CircuitsOfPage().problems, "") << Show(WireList());
    EXPECT_TRUE(Save() == before) << Show(WireList());
  }
}

// A symbol of more than two pins deleted alone joins none of the wires it stood between:
// the main contacts of -K1 between the breaker -Q1 and the strip -X1, or the strip between
// the main contacts and the wires below it, deleted, each wire stays a circuit of its own
// with its number, and no pin of -Q1 comes onto a net with a pin of -X1.
TEST_F(CircuitEditsTest, ASymbolOfMorePinsDeletedAloneJoinsNoWires) {
  {
    Diagram d;
    ASSERT_TRUE(d.OnNewDocument());
    CElem* breaker = Place(d, L"Protection\\Circuit breaker 3-pole.zdg", CPoint(800, 500), L"-Q1");
    CElem* main = Place(d, L"Main contacts\\Main contact 3-pole.zdg", CPoint(800, 800), L"-K1");
    CElem* strip = Place(d, L"Terminals\\Terminal strip 4.zdg", CPoint(820, 1080), L"-X1");
    ASSERT_TRUE(breaker && main && strip);
    for (int p = 1; p <= 3; ++p) {
      Connect(d, Pin(breaker, 2 * p), Pin(main, 2 * p - 1));
      Connect(d, Pin(main, 2 * p), Pin(strip, 2 * p - 1));
      Wire(d, {Pin(strip, 2 * p), Pin(strip, 2 * p) + CSize(0, 200)});
    }
    d.RenumberWires(0, false, 1);
    SaveAndOpen(d, "poles.sxe");
  }
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(CircuitsOfPage().problems, "") << "as drawn";
  ASSERT_EQ(CircuitsOfPage().names.size(), 9u) << "as drawn";
  for (const auto& [ref, kind] : {std::pair{L"-K1", L"Main contact 3-pole"}, std::pair{L"-X1", L"Terminal strip 4"}}) {
    SCOPED_TRACE(Utf8(ref));
    Open(path);
    ASSERT_FALSE(HasFatalFailure());
    Select({Symbol(ref, kind)});
    ASSERT_TRUE(Run(QCommonView::kCmdDelete));
    ASSERT_EQ(Symbol(ref, kind), nullptr);
    EXPECT_EQ(CircuitsOfPage().names.size(), 9u) << Show(WireList());
    EXPECT_EQ(CircuitsOfPage().problems, "") << Show(WireList());
    for (const std::string& net : Nets())
      EXPECT_FALSE(net.find("-Q1") != std::string::npos && net.find("-X1") != std::string::npos) << Netlist();
  }
}

// A terminal dropped from the palette with a pin where a wire ends or bends, its other pin
// on the wire: the wire is cut, each piece ends on a pin of the terminal, none runs on
// across it.
TEST_F(CircuitEditsTest, ASymbolDroppedWithAPinOnAWiresEndOrBendIsSetIntoIt) {
  // -X1 above, the motor -M1 below and left of it: the wire from -X1:2 runs down 300, left
  // and down to -M1:1; -X2 on the right, its wire straight down to -M1:2.
  {
    Diagram d;
    ASSERT_TRUE(d.OnNewDocument());
    CElem* x1 = Place(d, L"Terminals\\Terminal.zdg", CPoint(1000, 400), L"-X1");
    CElem* x2 = Place(d, L"Terminals\\Terminal.zdg", CPoint(1400, 400), L"-X2");
    CElem* motor = Place(d, L"Motors\\Motor 1-phase.zdg", CPoint(600, 1400), L"-M1");
    ASSERT_TRUE(x1 && x2 && motor);
    PutPinAt(x2, 2, CPoint(Pin(motor, 2).x, Pin(x1, 2).y));
    Wire(d, {Pin(x1, 2), Pin(x1, 2) + CSize(0, 300), CPoint(Pin(motor, 1).x, Pin(x1, 2).y + 300), Pin(motor, 1)});
    Wire(d, {Pin(x2, 2), Pin(motor, 2)});
    d.RenumberWires(0, false, 1);
    SaveAndOpen(d, "motor.sxe");
  }
  ASSERT_FALSE(HasFatalFailure());
  const CPoint motorPin = Pin(Symbol(L"-M1"), 1), x1Pin = Pin(Symbol(L"-X1"), 2);
  const CPoint lowerBend(motorPin.x, x1Pin.y + 300), upperBend(x1Pin.x, x1Pin.y + 300);
  struct Case {
    const char* name;
    int pin;    // of the dropped terminal
    CPoint at;  // where it comes
    // Its pin on a circuit of its own with -X1:2 (the upper) or -M1:1 (the lower); a pin
    // on the other's pin where the wire ended shares no wire with it.
    bool upperWired, lowerWired;
  };
  const std::vector<Case> cases = {
      {"the lower pin on the motor's pin, where the wire ends", 2, motorPin, true, false},
      {"the upper pin on -X1's pin, where the wire starts", 1, x1Pin, false, true},
      {"the upper pin on the wire's lower bend", 1, lowerBend, true, true},
      {"the lower pin on the wire's upper bend", 2, upperBend, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(path);
    ASSERT_FALSE(HasFatalFailure());
    CElem* dropped = DropFromPalette(L"Terminals\\Terminal.zdg", c.pin, c.at);
    ASSERT_NE(dropped, nullptr);
    const std::string ref = Utf8(dropped->GetRefText());
    const std::string upper = NetOf(ref + " 1"), lower = NetOf(ref + " 2");
    EXPECT_EQ(upper, c.upperWired ? "-X1 2 " + ref + " 1" : "(on nothing)") << Netlist() << Show(WireList());
    EXPECT_EQ(lower, c.lowerWired ? "-M1 1 " + ref + " 2" : "(on nothing)") << Netlist() << Show(WireList());
    // No wire runs on across the terminal from -X1 to the motor.
    EXPECT_EQ(NetOf("-X1 2").find("-M1"), std::string::npos) << Netlist();
    EXPECT_EQ(CircuitsOfPage().problems, "") << Show(WireList());
  }
}

// A wire with a tap on it flipped alone: the tap stays where it is, and the flipped wire
// may come to lie on a wire of another circuit. The circuits it joins are named to the
// user, and the flip done again gives the drawing back.
TEST_F(CircuitEditsTest, AWireFlippedAloneOntoAnotherCircuitIsTold) {
  {
    Diagram d;
    ASSERT_TRUE(d.OnNewDocument());
    // The flipped wire, its tap from above, and a wire of another circuit below.
    Wire(d, {CPoint(200, 200), CPoint(600, 200), CPoint(600, 600)});
    Wire(d, {CPoint(400, 100), CPoint(400, 200)});
    Wire(d, {CPoint(400, 600), CPoint(400, 800)});
    d.RenumberWires(0, false, 1);
    SaveAndOpen(d, "flip.sxe");
  }
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(CircuitsOfPage().names.size(), 2u);
  const std::string before = Save();
  CSpoj* flipped = nullptr;
  std::vector<CSpoj*> wires;
  Pages()[0]->GetAllWires(wires);
  for (CSpoj* w : wires)
    if (w->GetPointsCount() == 3) flipped = w;
  ASSERT_NE(flipped, nullptr);
  for (UINT command : {QCommonView::kCmdFlipHor, QCommonView::kCmdFlipVer}) {
    SCOPED_TRACE(command);
    const size_t told = ui.messages.size();
    Select({flipped});
    ASSERT_TRUE(Run(command));
    const std::string after = Save();
    ASSERT_NE(after, before);
    // Horizontally the wire comes onto the end of the wire below.
    if (command == QCommonView::kCmdFlipHor) ASSERT_NE(CircuitsOfPage().problems, "");
    if (!CircuitsOfPage().problems.empty()) {
      ASSERT_EQ(ui.messages.size(), told + 1) << "circuits joined, yet nothing told";
      EXPECT_GE(ui.messages.back().Find(L"join"), 0) << Utf8(ui.messages.back());
    }
    Select({flipped});
    ASSERT_TRUE(Run(command));
    EXPECT_EQ(Save(), before);
    Open(path);
    wires.clear();
    Pages()[0]->GetAllWires(wires);
    for (CSpoj* w : wires)
      if (w->GetPointsCount() == 3) flipped = w;
  }
}

}  // namespace

namespace {

// A wire flipped alone keeps its ends on the pins they lie on: its course between them is
// mirrored (an L from one pin to the other gets its corner on the other side), a loose end
// is mirrored about the end on the pin, and the flip done again gives the drawing back.
TEST_F(CircuitEditsTest, AWireFlippedAloneKeepsItsEndsOnItsPins) {
  struct Case {
    const char* name;
    std::function<std::vector<CPoint>(CPoint s, CPoint k)> points;  // from -S1 pin 2, -K1 pin 1
    std::function<std::vector<CPoint>(CPoint s, CPoint k)> flippedHor;
  };
  const std::vector<Case> cases = {
      {"an L from pin to pin",
       [](CPoint s, CPoint k) { return std::vector<CPoint>{s, CPoint(k.x, s.y), k}; },
       [](CPoint s, CPoint k) { return std::vector<CPoint>{s, CPoint(s.x, k.y), k}; }},
      {"a loose end below a pin",
       [](CPoint s, CPoint) { return std::vector<CPoint>{s, CPoint(s.x, s.y + 100), CPoint(s.x - 300, s.y + 100)}; },
       [](CPoint s, CPoint) { return std::vector<CPoint>{s, CPoint(s.x, s.y - 100), CPoint(s.x - 300, s.y - 100)}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CPoint> drawn, expected;
    {
      Diagram d;
      ASSERT_TRUE(d.OnNewDocument());
      CElem* stop = Place(d, L"Contacts\\Push buttons\\Push button NC.zdg", CPoint(600, 600), L"-S1");
      CElem* contact = Place(d, L"Contacts\\NO contact.zdg", CPoint(1000, 1000), L"-K1");
      ASSERT_TRUE(stop && contact);
      drawn = c.points(Pin(stop, 2), Pin(contact, 1));
      expected = c.flippedHor(Pin(stop, 2), Pin(contact, 1));
      ASSERT_LT(Pin(stop, 2).y, Pin(contact, 1).y);
      Wire(d, {drawn[0], drawn[1], drawn[2]});
      d.RenumberWires(0, false, 1);
      SaveAndOpen(d, "flip-pins.sxe");
    }
    ASSERT_FALSE(HasFatalFailure());
    const std::string before = Save();
    const std::set<std::string> nets = Nets();
    for (UINT command : {QCommonView::kCmdFlipHor, QCommonView::kCmdFlipVer}) {
      SCOPED_TRACE(command == QCommonView::kCmdFlipHor ? "horizontally" : "vertically");
      CSpoj* wire = WireThrough(*Pages()[0], drawn[0]);
      ASSERT_NE(wire, nullptr);
      Select({wire});
      ASSERT_TRUE(Run(command));
      std::vector<CPoint> now;
      for (int k = 0; k < wire->GetPointsCount(); ++k) now.push_back(wire->GetPoint(k).ToCPoint());
      EXPECT_EQ(now.front(), drawn.front());
      if (command == QCommonView::kCmdFlipHor) EXPECT_EQ(now, expected);
      else if (expected.back() == drawn.back()) EXPECT_EQ(now.back(), drawn.back());
      EXPECT_NE(now, drawn);
      EXPECT_EQ(Nets(), nets) << Netlist();
      Select({wire});
      ASSERT_TRUE(Run(command));
      EXPECT_EQ(Save(), before);
    }
  }
}

}  // namespace

namespace {

// Flipped between its pins, an L from -S1 to -K1 would turn on the pin of -S2 that lies
// where its corner would come: it would look joined to -S2 without being so. The wire
// stays as it is and no step is taken.
TEST_F(CircuitEditsTest, AWireFlippedAloneStaysWhereItsFlipWouldRunOverAPin) {
  CPoint s, k;
  {
    Diagram d;
    ASSERT_TRUE(d.OnNewDocument());
    CElem* stop = Place(d, L"Contacts\\Push buttons\\Push button NC.zdg", CPoint(600, 600), L"-S1");
    CElem* contact = Place(d, L"Contacts\\NO contact.zdg", CPoint(1000, 1000), L"-K1");
    CElem* start = Place(d, L"Contacts\\Push buttons\\Push button NO.zdg", CPoint(600, 1200), L"-S2");
    ASSERT_TRUE(stop && contact && start);
    s = Pin(stop, 2);
    k = Pin(contact, 1);
    PutPinAt(start, 1, CPoint(s.x, k.y));
    Wire(d, {s, CPoint(k.x, s.y), k});
    d.RenumberWires(0, false, 1);
    SaveAndOpen(d, "flip-over-pin.sxe");
  }
  ASSERT_FALSE(HasFatalFailure());
  const std::string before = Save();
  const int steps = doc->GetUndoCount();
  for (UINT command : {QCommonView::kCmdFlipHor, QCommonView::kCmdFlipVer}) {
    CSpoj* wire = WireThrough(*Pages()[0], s);
    ASSERT_NE(wire, nullptr);
    Select({wire});
    Run(command);
    EXPECT_EQ(Save(), before);
    EXPECT_EQ(doc->GetUndoCount(), steps);
  }
}

}  // namespace

namespace {

// A wire dragged alone leaves where it was: put down with another circuit's wire ending on
// its run, the circuits it joins are named to the user; put down on nothing, nothing is
// said.
TEST_F(CircuitEditsTest, AWireDraggedAloneOntoAnotherCircuitIsTold) {
  {
    Diagram d;
    ASSERT_TRUE(d.OnNewDocument());
    Wire(d, {CPoint(200, 200), CPoint(600, 200)});
    Wire(d, {CPoint(400, 400), CPoint(400, 800)});
    d.RenumberWires(0, false, 1);
    SaveAndOpen(d, "drag.sxe");
  }
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(CircuitsOfPage().names.size(), 2u);
  CSpoj* dragged = WireThrough(*Pages()[0], CPoint(200, 200));
  ASSERT_NE(dragged, nullptr);
  Select({dragged});
  size_t told = ui.messages.size();
  Drag(CPoint(300, 200), CPoint(300, 100));
  EXPECT_EQ(dragged->GetEndingPoint(true), CPoint(200, 100));
  EXPECT_EQ(ui.messages.size(), told) << "nothing joined, yet something told";
  Drag(CPoint(300, 100), CPoint(300, 400));
  ASSERT_EQ(dragged->GetEndingPoint(true), CPoint(200, 400));
  ASSERT_NE(CircuitsOfPage().problems, "");
  ASSERT_EQ(ui.messages.size(), told + 1) << "circuits joined, yet nothing told";
  EXPECT_GE(ui.messages.back().Find(L"join"), 0) << Utf8(ui.messages.back());
}

}  // namespace

namespace {

// A wire dragged alone leaves the pins it ended on. Put down with its run over the pin of
// -K1 it ended on, it looks joined to that pin, which it is not: the pin is named to the
// user. Dragged back, the drawing is as before.
TEST_F(CircuitEditsTest, AWireDraggedAloneOverAPinNamesThePin) {
  CPoint s, k;
  {
    Diagram d;
    ASSERT_TRUE(d.OnNewDocument());
    CElem* stop = Place(d, L"Contacts\\Push buttons\\Push button NC.zdg", CPoint(300, 300), L"-S1");
    CElem* contact = Place(d, L"Contacts\\NO contact.zdg", CPoint(1000, 1000), L"-K1");
    ASSERT_TRUE(stop && contact);
    s = Pin(stop, 2);
    PutPinAt(contact, 1, s + CSize(500, 20));
    k = Pin(contact, 1);
    Wire(d, {s, CPoint(k.x, s.y), k});
    d.RenumberWires(0, false, 1);
    SaveAndOpen(d, "drag-over-pin.sxe");
  }
  ASSERT_FALSE(HasFatalFailure());
  const std::string before = Save();
  CSpoj* wire = WireThrough(*Pages()[0], s);
  ASSERT_NE(wire, nullptr);
  Select({wire});
  const size_t told = ui.messages.size();
  const CPoint grab = s + CSize(240, 0);
  Drag(grab, grab + CSize(40, 20));
  ASSERT_EQ(wire->GetEndingPoint(true), s + CSize(40, 20));
  ASSERT_EQ(ui.messages.size(), told + 1) << "the wire runs over a pin, yet nothing told";
  EXPECT_GE(ui.messages.back().Find(L"-K1 1"), 0) << Utf8(ui.messages.back());
  // Back on its pins it joins them again (and says so), and runs over none.
  Drag(grab + CSize(40, 20), grab);
  for (size_t i = told + 1; i < ui.messages.size(); ++i) EXPECT_LT(ui.messages[i].Find(L"runs over"), 0) << Utf8(ui.messages[i]);
  EXPECT_EQ(Save(), before);
}

}  // namespace

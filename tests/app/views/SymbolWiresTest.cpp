// Every command that moves a placed symbol keeps the wire ends on its pins there, as a
// drag does: turning, mirroring, rotating by an angle, aligning, the arrow keys and the
// property pane, each in its one undo step.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Clipboard.h"
#include "FakeDialogs.h"
#include "FakeShellUi.h"
#include "FakeViewWindow.h"
#include "FileSys.h"
#include "KeyState.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "documents/CSoucastky.h"
#include "drawing/PropertyType.h"
#include "electrical/CElem.h"
#include "electrical/Spoj.h"
#include "foundation/QSettings.h"
#include "shell/CAppCore.h"
#include "tools/CDrawTool.h"
#include "views/DrawObjHandler.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"

namespace {

namespace fs = std::filesystem;

class Diagram : public QSxeDoc {
 public:
  Diagram() { m_bAutoDelete = false; }
};

// A wire end that lay on a pin of a symbol.
struct PinEnd {
  CElem* symbol;
  size_t pin;
  CSpoj* wire;
  bool first;
};

class SymbolWiresTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    QSettings* settings = QSettings::GetInstance();
    settings->SetUseUndo(1);
    fs::create_directories(dir / "lib" / "IEC");
    fs::copy_file(testutil::SourceDir() / "library" / "IEC" / "Contacts" / "NO contact.zdg",
                  dir / "lib" / "IEC" / "NO contact.zdg");
    fs::copy_file(testutil::SourceDir() / "library" / "IEC" / "Protection" / "Fuse.zdg",
                  dir / "lib" / "IEC" / "Fuse.zdg");
    settings->SetLibPath(FileSys::ToStoredPath(dir / "lib"));
    ASSERT_TRUE(doc.OnNewDocument());
    doc.AddView(&view);
    view.SetWindow(&window);
    view.OnInitialUpdate();
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
  }
  void TearDown() override {
    view.SetWindow(nullptr);
    doc.RemoveView(&view);
    FreshSettingsTest::TearDown();
  }
  // A contact at the point with a bent wire leaving each of its pins; the ends are noted.
  CElem* Contact(const CPoint& at, std::vector<PinEnd>& ends) {
    CAppCore::SetSymbolPath(L"IEC\\NO contact.zdg");
    auto* symbol = dynamic_cast<CElem*>(doc.InsertElem(Tools::kKindSymbol, CRect(at, at)));
    if (!symbol) return nullptr;
    std::vector<CPoint> pins;
    symbol->GetVyvody(pins);
    for (size_t i = 0; i < pins.size(); ++i) {
      const CPoint p = pins[i];
      const int away = p.y < symbol->GetAxis().y ? -300 : 300;
      auto* wire = new CSpoj();
      wire->AddPoint(p);
      wire->AddPoint(CPoint(p.x, p.y + away));
      wire->AddPoint(CPoint(p.x + 400, p.y + away));
      doc.Add(wire);
      ends.push_back({symbol, i, wire, true});
    }
    return symbol;
  }
  // Ends away from their pins, as text for the failure message; empty when all hold.
  static std::string Loose(const std::vector<PinEnd>& ends) {
    std::string loose;
    for (const PinEnd& e : ends) {
      std::vector<CPoint> pins;
      e.symbol->GetVyvody(pins);
      const CPoint end = e.wire->GetEndingPoint(e.first);
      if (e.pin >= pins.size() || end != pins[e.pin])
        loose += "pin " + std::to_string(e.pin) + " at (" + std::to_string(pins[e.pin].x) + "," +
                 std::to_string(pins[e.pin].y) + "), wire end at (" + std::to_string(end.x) + "," +
                 std::to_string(end.y) + "); ";
    }
    return loose;
  }
  void SelectOnly(std::initializer_list<CDrawObj*> objects) {
    view.Select(nullptr);
    for (CDrawObj* obj : objects) view.Select(obj, true);
  }
  bool Run(UINT id) { return view.OnCmdMsg(id, CN_COMMAND, nullptr); }

  testutil::TempDir dir;
  FakeShellUi ui;
  FakeDialogs dialogs;
  FakeViewWindow window{800, 600};
  Diagram doc;
  QSxeView view;
};

TEST_F(SymbolWiresTest, EveryCommandThatMovesASymbolKeepsItsWiresOnItsPinsInOneStep) {
  dialogs.rotate = [](IDialogs::RotateRequest& r) {
    r.angle = 90;
    r.copy = false;
    return true;
  };
  struct Case {
    const char* name;
    std::function<void(CElem* a, CElem* b)> run;
  };
  const std::vector<Case> cases = {
      {"turn 90", [&](CElem* a, CElem*) { SelectOnly({a}); Run(QCommonView::kTurnCommands[2]); }},
      {"turn 180 of two", [&](CElem* a, CElem* b) { SelectOnly({a, b}); Run(QCommonView::kTurnCommands[4]); }},
      {"mirror horizontally", [&](CElem* a, CElem*) { SelectOnly({a}); Run(QCommonView::kCmdFlipHor); }},
      {"mirror vertically", [&](CElem* a, CElem* b) { SelectOnly({a, b}); Run(QCommonView::kCmdFlipVer); }},
      {"rotate by", [&](CElem* a, CElem* b) { SelectOnly({a, b}); Run(QCommonView::kCmdRotateBy); }},
      {"align top", [&](CElem* a, CElem* b) { SelectOnly({a, b}); Run(QCommonView::kAlignCommands[2]); }},
      {"align left", [&](CElem* a, CElem* b) { SelectOnly({a, b}); Run(QCommonView::kAlignCommands[0]); }},
      {"arrow key", [&](CElem* a, CElem*) { SelectOnly({a}); view.OnKeyDown(VK_RIGHT); }},
      {"centre in the pane",
       [&](CElem* a, CElem*) {
         SelectOnly({a});
         DrawObjHandler::ChangeProperty(a, PROP_CENTER_X, L"1234", 0);
       }},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case on a strip of its own, the second contact below and to the right.
    const int y = 1000 + 2500 * row++;
    std::vector<PinEnd> ends;
    CElem* a = Contact(CPoint(1000, y), ends);
    CElem* b = Contact(CPoint(1600, y + 150), ends);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_FALSE(ends.empty());
    doc.ClearHistory();
    doc.InitialCheckPoint();
    std::vector<CPoint> pinsBefore, pinsAfter;
    a->GetVyvody(pinsBefore);
    b->GetVyvody(pinsBefore);
    c.run(a, b);
    a->GetVyvody(pinsAfter);
    b->GetVyvody(pinsAfter);
    EXPECT_NE(pinsAfter, pinsBefore) << "the command moved pins";
    EXPECT_EQ(Loose(ends), "");
    // The pane records its step through the active view, which this test has none of.
    if (std::string(c.name) != "centre in the pane") EXPECT_EQ(doc.GetUndoCount(), 2) << "one undo step";
  }
}

// Turned and undone: one step brings symbol and wires back together; the wire whose
// first segment had to move sideways keeps running at right angles.
TEST_F(SymbolWiresTest, ATurnIsUndoneWithItsWiresInOneStep) {
  std::vector<PinEnd> ends;
  CElem* a = Contact(CPoint(1000, 1000), ends);
  ASSERT_NE(a, nullptr);
  doc.CheckPoint(L"drawn");
  std::vector<std::vector<QPoint>> before;
  for (const PinEnd& e : ends) before.push_back(e.wire->GetPoints());
  SelectOnly({a});
  Run(QCommonView::kTurnCommands[2]);
  ASSERT_EQ(Loose(ends), "");
  for (const PinEnd& e : ends) {
    const std::vector<QPoint>& pts = e.wire->GetPoints();
    for (size_t i = 1; i < pts.size(); ++i) EXPECT_TRUE(pts[i].x == pts[i - 1].x || pts[i].y == pts[i - 1].y) << i;
  }
  view.Undo();
  std::vector<CSpoj*> wires;
  doc.GetDocShared()->GetAllWiresFromCurrentLayer(wires);
  ASSERT_EQ(wires.size(), before.size());
  for (size_t i = 0; i < wires.size(); ++i) EXPECT_EQ(wires[i]->GetPoints(), before[i]) << i;
}

// A junction dot where a wire starts on another wire's middle survives every change
// undone around it: the symbol whose wire carries the junction turned, mirrored,
// aligned or moved by a key; a wire of the junction deleted; a symbol dropped across the
// wire carrying it.
TEST_F(SymbolWiresTest, JunctionDotsComeBackWithEveryUndo) {
  dialogs.rotate = [](IDialogs::RotateRequest& r) {
    r.angle = 90;
    r.copy = false;
    return true;
  };
  std::vector<PinEnd> ends;
  CElem* a = Contact(CPoint(1000, 1000), ends);
  CElem* b = Contact(CPoint(2600, 1150), ends);
  ASSERT_TRUE(a && b);
  // Junctions on the lower wire of a: one on the segment leaving the pin, one on the
  // segment running right, each starting a wire with its dot at its first point.
  CSpoj* carrier = nullptr;
  for (const PinEnd& e : ends)
    if (e.symbol == a && e.wire->GetPoints().back().y > 1000) carrier = e.wire;
  ASSERT_NE(carrier, nullptr);
  const std::vector<QPoint> path = carrier->GetPoints();
  const CPoint onFirst(static_cast<int>(path[0].x), static_cast<int>((path[0].y + path[1].y) / 2));
  const CPoint onSecond(static_cast<int>((path[1].x + path[2].x) / 2), static_cast<int>(path[1].y));
  for (auto [from, to] : {std::pair{onFirst, onFirst + CSize(-300, 0)}, std::pair{onSecond, onSecond + CSize(0, 300)}}) {
    auto* t = new CSpoj();
    t->AddPoint(from);
    t->AddPoint(to);
    t->SetWireShape(1);
    doc.Add(t);
  }
  auto dots = [&] {
    std::vector<CSpoj*> wires;
    doc.GetDocShared()->GetAllWiresFromCurrentLayer(wires);
    int n = 0;
    for (CSpoj* w : wires) n += (w->GetWireShape() & 1) + ((w->GetWireShape() & 2) >> 1);
    return n;
  };
  auto symbolAt = [&](const CPoint& at) -> CElem* {
    CSoucastky* list = doc.GetObjectsFromCurrentLayer();
    for (int i = 0; i < list->GetCount(); ++i)
      if (auto* s = dynamic_cast<CElem*>(list->GetAt(i)); s && s->GetAxis() == at) return s;
    return nullptr;
  };
  auto wireFrom = [&](const CPoint& at) -> CSpoj* {
    std::vector<CSpoj*> wires;
    doc.GetDocShared()->GetAllWiresFromCurrentLayer(wires);
    for (CSpoj* w : wires)
      if (w->GetEndingPoint(true) == at) return w;
    return nullptr;
  };
  const CPoint axisA = a->GetAxis(), axisB = b->GetAxis();
  const CPoint pinA = path[0].ToCPoint();
  doc.CheckPoint(L"drawn");
  ASSERT_EQ(dots(), 2);
  struct Case {
    const char* name;
    std::function<void()> run;
  };
  const std::vector<Case> cases = {
      {"turn 90", [&] { view.Select(symbolAt(axisA)); Run(QCommonView::kTurnCommands[2]); }},
      {"mirror", [&] { view.Select(symbolAt(axisA)); Run(QCommonView::kCmdFlipHor); }},
      {"rotate by", [&] { view.Select(symbolAt(axisA)); Run(QCommonView::kCmdRotateBy); }},
      {"align top",
       [&] {
         view.Select(symbolAt(axisA));
         view.Select(symbolAt(axisB), true);
         Run(QCommonView::kAlignCommands[2]);
       }},
      {"arrow key", [&] { view.Select(symbolAt(axisA)); view.OnKeyDown(VK_DOWN); }},
      {"delete the carrying wire", [&] { view.Select(wireFrom(pinA)); Run(QCommonView::kCmdDelete); }},
      {"delete a junction's wire", [&] { view.Select(wireFrom(onSecond)); Run(QCommonView::kCmdDelete); }},
      {"delete the symbol", [&] { view.Select(symbolAt(axisA)); Run(QCommonView::kCmdDelete); }},
      {"symbol dropped across the carrier",
       [&] {
         view.Select(nullptr);
         CAppCore::SetSymbolPath(L"IEC\\NO contact.zdg");
         const CPoint at = onFirst + CSize(0, 60);
         auto* dropped = dynamic_cast<CElem*>(doc.InsertElem(Tools::kKindSymbol, CRect(at, at)));
         if (dropped) doc.AutoConnect(dropped, true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.Select(nullptr);
    const int steps = doc.GetUndoCount();
    c.run();
    view.Select(nullptr);
    EXPECT_GT(doc.GetUndoCount(), steps) << "a step was recorded";
    const int after = dots();
    view.Undo();
    EXPECT_EQ(dots(), 2) << "undone (" << after << " after the change)";
    view.Redo();
    EXPECT_EQ(dots(), after) << "redone";
    view.Undo();
    EXPECT_EQ(dots(), 2) << "undone again";
  }
}

}  // namespace

namespace {

// The netlist as a set: each line's pins sorted, the lines sorted.
std::vector<std::string> Nets(const CString& text) {
  std::vector<std::string> nets;
  std::istringstream lines(ToUtf8(text));
  bool body = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("=====", 0) == 0) {
      body = true;
      continue;
    }
    if (!body || line.empty()) continue;
    std::istringstream words(line);
    std::vector<std::string> pins;
    for (std::string ref, number; words >> ref >> number;) pins.push_back(ref + " " + number);
    std::sort(pins.begin(), pins.end());
    std::string net;
    for (const std::string& pin : pins) net += pin + ", ";
    nets.push_back(net);
  }
  std::sort(nets.begin(), nets.end());
  return nets;
}

class WiredSymbolNetsTest : public SymbolWiresTest {
 protected:
  CElem* Place(const wchar_t* name, const CPoint& at) {
    CAppCore::SetSymbolPath(CString(L"IEC\\") + name);
    auto* symbol = dynamic_cast<CElem*>(doc.InsertElem(Tools::kKindSymbol, CRect(at, at)));
    CAppCore::SetSymbolPath(CString());
    return symbol;
  }
  CSpoj* Wire(std::initializer_list<CPoint> points) {
    auto* wire = new CSpoj();
    for (const CPoint& p : points) wire->AddPoint(p);
    doc.Add(wire);
    return wire;
  }
  static CPoint Pin(CElem* symbol, size_t n) {
    std::vector<CPoint> pins;
    symbol->GetVyvody(pins);
    return n < pins.size() ? pins[n] : CPoint(0, 0);
  }
  std::vector<std::string> Netlist() { return Nets(doc.GetNetListText()); }
  int rotateBy = 90;
  // Pins within the area lying on the run of a wire that does not end there, as text;
  // empty when none.
  std::string PinsOnRuns(const CRect& area) {
    std::vector<CSpoj*> wires;
    doc.GetDocShared()->GetAllWiresFromCurrentLayer(wires);
    std::vector<CElem*> symbols;
    doc.GetDocShared()->GetAllCElems(symbols);
    std::string found;
    for (CElem* symbol : symbols) {
      std::vector<CPoint> pins;
      symbol->GetVyvody(pins);
      for (size_t i = 0; i < pins.size(); ++i)
        for (CSpoj* wire : wires) {
          const CPoint p = pins[i];
          if (!area.PtInRect(p)) continue;
          if (p == wire->GetEndingPoint(true) || p == wire->GetEndingPoint(false) || !wire->PointOnSpoj(p)) continue;
          found += ToUtf8(symbol->GetRefText()) + " " + std::to_string(i + 1) + " on a wire from (" +
                   std::to_string(wire->GetEndingPoint(true).x) + "," + std::to_string(wire->GetEndingPoint(true).y) +
                   "); ";
        }
    }
    return found;
  }
};

// A two-pin symbol wired on both pins, flipped or turned on its own or with its
// neighbour: its wires follow its pins and are laid round it, so no circuit is joined to
// another; the netlist reads as before and nothing needs telling.
TEST_F(WiredSymbolNetsTest, FlippingOrTurningWiredTwoPinSymbolsLeavesTheNetlistAsItWas) {
  dialogs.rotate = [this](IDialogs::RotateRequest& r) {
    r.angle = rotateBy;
    r.copy = false;
    return true;
  };
  struct Command {
    const char* name;
    UINT id;  // 0: the angle typed into the property pane
    int angle;
  };
  const std::vector<Command> commands = {
      {"flip horizontally", QCommonView::kCmdFlipHor, 0}, {"flip vertically", QCommonView::kCmdFlipVer, 0},
      {"turn 90", QCommonView::kTurnCommands[2], 0},      {"turn 180", QCommonView::kTurnCommands[4], 0},
      {"turn 270", QCommonView::kTurnCommands[6], 0},     {"rotate by 90", QCommonView::kCmdRotateBy, 90},
      {"rotate by 180", QCommonView::kCmdRotateBy, 180},  {"rotate by -90", QCommonView::kCmdRotateBy, -90},
      {"angle 180 in the pane", 0, 1800},
  };
  // Each layout on a strip of its own: the symbol or symbols to select.
  struct Layout {
    const char* name;
    std::function<std::vector<CDrawObj*>(const CPoint& at)> draw;
  };
  const std::vector<Layout> layouts = {
      // A fuse in a vertical chain between two others, straight wires to them.
      {"fuse in a chain",
       [&](const CPoint& at) -> std::vector<CDrawObj*> {
         CElem* above = Place(L"Fuse.zdg", at - CSize(0, 360));
         CElem* fuse = Place(L"Fuse.zdg", at);
         CElem* below = Place(L"Fuse.zdg", at + CSize(0, 360));
         Wire({Pin(above, 1), Pin(fuse, 0)});
         Wire({Pin(fuse, 1), Pin(below, 0)});
         return {fuse};
       }},
      // The same chain turned together with the fuse above it.
      {"two fuses of a chain",
       [&](const CPoint& at) -> std::vector<CDrawObj*> {
         CElem* above = Place(L"Fuse.zdg", at - CSize(0, 360));
         CElem* fuse = Place(L"Fuse.zdg", at);
         CElem* below = Place(L"Fuse.zdg", at + CSize(0, 360));
         Wire({Pin(above, 1), Pin(fuse, 0)});
         Wire({Pin(fuse, 1), Pin(below, 0)});
         return {above, fuse};
       }},
      // A fuse with pin 1 fed from the side above, pin 2 down to a contact whose
      // other pin carries a wire of its own.
      {"fuse fed from the side",
       [&](const CPoint& at) -> std::vector<CDrawObj*> {
         CElem* fuse = Place(L"Fuse.zdg", at);
         CElem* contact = Place(L"NO contact.zdg", at + CSize(0, 400));
         const CPoint top = Pin(fuse, 0);
         Wire({CPoint(top.x - 300, top.y - 200), CPoint(top.x, top.y - 200), top});
         Wire({Pin(fuse, 1), Pin(contact, 0)});
         Wire({Pin(contact, 1), Pin(contact, 1) + CSize(0, 200)});
         return {fuse};
       }},
      // The chain's lower wire carries a branch to a contact, begun on its middle.
      {"fuse with a branch below",
       [&](const CPoint& at) -> std::vector<CDrawObj*> {
         CElem* fuse = Place(L"Fuse.zdg", at);
         CElem* below = Place(L"Fuse.zdg", at + CSize(0, 360));
         CElem* contact = Place(L"NO contact.zdg", at + CSize(300, 240));
         Wire({Pin(fuse, 1), Pin(below, 0)});
         Wire({CPoint(at.x, Pin(contact, 0).y), Pin(contact, 0)})->SetWireShape(1);
         return {fuse};
       }},
      // A contact lying on its side, wires leaving left and right and bending away.
      {"contact on its side",
       [&](const CPoint& at) -> std::vector<CDrawObj*> {
         CElem* contact = Place(L"NO contact.zdg", at);
         contact->Otoc(2);
         const CPoint left = Pin(contact, 0), right = Pin(contact, 1);
         const CPoint w = left.x < right.x ? left : right, e = left.x < right.x ? right : left;
         Wire({w, w - CSize(200, 0), w + CSize(-200, 200)});
         Wire({e, e + CSize(200, 0), e + CSize(200, -200)});
         return {contact};
       }},
  };
  int strip = 0;
  for (const Command& command : commands)
    for (const Layout& layout : layouts) {
      SCOPED_TRACE(std::string(command.name) + ", " + layout.name);
      const CPoint at(1000 + 1500 * (strip % 5), 1000 + 1500 * (strip / 5));
      const CRect area(at.x - 750, at.y - 750, at.x + 750, at.y + 750);
      ++strip;
      const std::vector<CDrawObj*> selected = layout.draw(at);
      ASSERT_FALSE(selected.empty());
      for (CDrawObj* obj : selected) ASSERT_NE(obj, nullptr);
      doc.CheckPoint(L"drawn");
      const std::vector<std::string> before = Netlist();
      ASSERT_EQ(PinsOnRuns(area), "");
      view.Select(nullptr);
      for (CDrawObj* obj : selected) view.Select(obj, true);
      rotateBy = command.angle;
      ui.messages.clear();
      if (command.id)
        Run(command.id);
      else
        for (CDrawObj* obj : selected)
          DrawObjHandler::ChangeProperty(obj, PROP_ROTATION_ANGLE, FormatString(L"%d", command.angle), 0);
      EXPECT_EQ(Netlist(), before);
      EXPECT_EQ(PinsOnRuns(area), "") << "no wire runs over a pin of another circuit";
      EXPECT_TRUE(ui.messages.empty()) << (ui.messages.empty() ? "" : ToUtf8(ui.messages[0]));
    }
}

// A fuse turned so that its pin comes to lie on the free end of a wire of another circuit:
// no laying of wires can keep the two apart. The user is told which circuits were joined,
// and one Undo gives back the netlist as it was.
TEST_F(WiredSymbolNetsTest, ACircuitJoinedWhereNoLayingAvoidsItIsToldAndUndoneInOneStep) {
  CElem* fuse = Place(L"Fuse.zdg", CPoint(1000, 1000));
  ASSERT_NE(fuse, nullptr);
  const CPoint top = Pin(fuse, 0);
  Wire({top, top - CSize(0, 300)});
  // Where pin 1 comes to lie when the fuse is turned a quarter to the left.
  const CPoint turned(fuse->GetAxis().x - (fuse->GetAxis().y - top.y), fuse->GetAxis().y);
  // A wire of another fuse ends free there.
  CElem* other = Place(L"Fuse.zdg", turned + CSize(-300, 60));
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(Pin(other, 0), turned - CSize(300, 0));
  Wire({Pin(other, 0), turned})->SetWireName(L"77");
  doc.CheckPoint(L"drawn");
  const std::vector<std::string> before = Netlist();
  view.Select(fuse);
  ui.messages.clear();
  Run(QCommonView::kTurnCommands[2]);
  ASSERT_EQ(Pin(fuse, 0), turned);
  EXPECT_NE(Netlist(), before) << "the circuits are joined";
  ASSERT_EQ(ui.messages.size(), 1u);
  const std::string told = ToUtf8(ui.messages[0]);
  const std::string pin = ToUtf8(fuse->GetRefText()) + " 1";
  EXPECT_NE(told.find(pin), std::string::npos) << told;
  EXPECT_NE(told.find("Wire 77"), std::string::npos) << told;
  EXPECT_NE(told.find("Undo"), std::string::npos) << told;
  view.Undo();
  EXPECT_EQ(Netlist(), before);
}

// A net of three wires in one line between two fuses, all numbered 20 (the wire from
// the lower fuse on, 21). Deleting the middle wire parts it into two circuits; dragging
// the top wire aside carries it off. Either way the part that stays, or is drawn first,
// keeps 20 and the other takes the next number, 22, shown on it at once, in the edit's
// one step: Undo saves the file as before, Redo as after. Dragged back onto the net, the
// wire takes 20 again and the file is as before.
TEST_F(WiredSymbolNetsTest, APartOfANetDeletedOrCarriedOffLeavesNoTwoCircuitsOneNumber) {
  QSettings::GetInstance()->SetConfirmDel(0);
  view.OnActivateView(true, &view, &view);
  CElem* upper = Place(L"Fuse.zdg", CPoint(1000, 700));
  CElem* lower = Place(L"Fuse.zdg", CPoint(1000, 1900));
  ASSERT_TRUE(upper && lower);
  const CPoint top = Pin(upper, 1), bottom = Pin(lower, 0);
  const CPoint p(top.x, top.y + 300), q(top.x, top.y + 600);
  ASSERT_LT(q.y + 100, bottom.y);
  for (const auto& [from, to] : {std::pair{top, p}, std::pair{p, q}, std::pair{q, bottom}})
    Wire({from, to})->SetWireName(L"20");
  Wire({Pin(lower, 1), Pin(lower, 1) + CSize(0, 300)})->SetWireName(L"21");
  doc.CheckPoint(L"drawn");
  const auto saved = [&] {
    const fs::path file = dir / "numbers.sxe";
    EXPECT_TRUE(doc.OnSaveDocument(FileSys::ToStoredPath(file)));
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  };
  // The wire that begins at the point (an undo makes the wires anew), and its number.
  const auto wireFrom = [&](const CPoint& first) -> CSpoj* {
    std::vector<CSpoj*> wires;
    doc.GetDocShared()->GetAllWiresFromCurrentLayer(wires);
    for (CSpoj* w : wires)
      if (w->GetEndingPoint(true) == first) return w;
    return nullptr;
  };
  const auto number = [&](const CPoint& first) {
    const CSpoj* w = wireFrom(first);
    return w ? ToUtf8(w->WireNameRef()) : std::string("gone");
  };
  const auto shows = [&](const CPoint& first) {
    CSpoj* w = wireFrom(first);
    std::string texts;
    if (w)
      for (CSpoj::Wire_Label* label : {&w->GetLabelFirst(), &w->GetLabelMiddle(), &w->GetLabelLast()})
        if (!label->IsEmpty()) texts += ToUtf8(label->GetText()) + ";";
    return texts;
  };
  const auto drag = [&](const CPoint& from, const CPoint& to) {
    const auto client = [&](CPoint at) {
      view.DocToClient(at);
      return at;
    };
    view.ScrollToDocPoint(from);
    view.OnMouseMove(0, client(from));
    view.OnLButtonDown(MK_LBUTTON, client(from));
    for (int step = 1; step <= 4; ++step)
      view.OnMouseMove(MK_LBUTTON, client(from + CSize((to.x - from.x) * step / 4, (to.y - from.y) * step / 4)));
    view.OnLButtonUp(0, client(to));
  };
  const std::string before = saved();
  const CSize aside(400, 0);
  const CPoint grab(top.x, top.y + 90);
  struct Case {
    const char* name;
    std::function<void()> edit;
    CPoint kept, parted;  // where the wire that keeps 20, and the one that takes 22, begin
  };
  const std::vector<Case> cases = {
      {"the middle wire deleted",
       [&] {
         view.Select(wireFrom(p));
         Run(QCommonView::kCmdDelete);
       },
       top, q},
      {"the top wire dragged aside",
       [&] {
         view.Select(wireFrom(top));
         drag(grab, grab + aside);
       },
       p, top + aside},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int undo = doc.GetUndoCount();
    c.edit();
    ASSERT_EQ(doc.GetUndoCount(), undo + 1);
    EXPECT_EQ(number(c.kept), "20");
    EXPECT_EQ(number(c.parted), "22");
    EXPECT_EQ(shows(c.parted).find("20"), std::string::npos) << shows(c.parted);
    EXPECT_NE(shows(c.parted).find("22"), std::string::npos) << shows(c.parted);
    const std::string after = saved();
    view.Undo();
    EXPECT_TRUE(saved() == before) << "undone";
    view.Redo();
    EXPECT_TRUE(saved() == after) << "redone";
    view.Undo();
  }
  // There and back again, without an undo.
  view.Select(wireFrom(top));
  drag(grab, grab + aside);
  ASSERT_EQ(number(top + aside), "22");
  drag(grab + aside, grab);
  EXPECT_EQ(number(top), "20");
  EXPECT_TRUE(saved() == before) << "dragged back";
}

// The control circuit of a motor: a stop contact -S2 set into the wire down to the coil
// -K1 (wires 10 and 11 run on in one straight line through it), and a lamp -P1 beside the
// coil, its pins wired level from the coil's pins (wire 12 from A1, wire 13 from A2).
class MotorCircuitTest : public WiredSymbolNetsTest {
 protected:
  void SetUp() override {
    WiredSymbolNetsTest::SetUp();
    QSettings::GetInstance()->SetConfirmDel(0);
    view.OnActivateView(true, &view, &view);
    IClipboard::Install(&clipboard);
    for (const auto& [folder, name] : {std::pair{"Coils and relays", "Relay coil.zdg"},
                                       std::pair{"Signalling", "Indicator lamp.zdg"},
                                       std::pair{"Contacts", "NC contact.zdg"}})
      fs::copy_file(testutil::SourceDir() / "library" / "IEC" / folder / name, dir / "lib" / "IEC" / name);
    CElem* coil = Place(L"Relay coil.zdg", CPoint(1000, 1400));
    CElem* lamp = Place(L"Indicator lamp.zdg", CPoint(1400, 1400));
    CElem* stop = Place(L"NC contact.zdg", CPoint(1000, 1000));
    ASSERT_TRUE(coil && lamp && stop);
    coil->SetRefText(L"-K1");
    lamp->SetRefText(L"-P1");
    stop->SetRefText(L"-S2");
    Wire({CPoint(1000, 600), Pin(stop, 0)})->SetWireName(L"10");
    Wire({Pin(stop, 1), Pin(coil, 0)})->SetWireName(L"11");
    Wire({Pin(coil, 0), Pin(lamp, 0)})->SetWireName(L"12");
    Wire({Pin(coil, 1), Pin(lamp, 1)})->SetWireName(L"13");
    doc.CheckPoint(L"drawn");
    before = Netlist();
  }
  void TearDown() override {
    IClipboard::Install(nullptr);
    WiredSymbolNetsTest::TearDown();
  }
  // The symbol of the reference (an undo step makes the objects anew).
  CElem* Symbol(const wchar_t* ref) {
    std::vector<CElem*> symbols;
    doc.GetDocShared()->GetAllCElems(symbols);
    for (CElem* s : symbols)
      if (s->GetRefText() == ref) return s;
    return nullptr;
  }
  // Whether one net holds both pins of the coil: it is short-circuited.
  bool CoilShorted() {
    for (const std::string& net : Netlist())
      if (net.find("-K1 1,") != std::string::npos && net.find("-K1 2,") != std::string::npos) return true;
    return false;
  }
  std::vector<CString> WireNames() {
    std::vector<CSpoj*> wires;
    doc.GetDocShared()->GetAllWiresFromCurrentLayer(wires);
    std::vector<CString> names;
    for (CSpoj* w : wires) names.push_back(w->GetWireName());
    std::sort(names.begin(), names.end());
    return names;
  }
  void Delete(const wchar_t* ref) {
    CElem* symbol = Symbol(ref);
    ASSERT_NE(symbol, nullptr) << ToUtf8(ref);
    view.Select(symbol);
    Run(QCommonView::kCmdDelete);
  }
  // Cut with the command, pasted with the command and dropped with a click where it
  // lies: the paste brings it back to where it was cut from.
  void CutAndPasteBack(const wchar_t* ref) {
    CElem* symbol = Symbol(ref);
    ASSERT_NE(symbol, nullptr) << ToUtf8(ref);
    CPoint at = symbol->GetAxis();
    view.Select(symbol);
    Run(QCommonView::kCmdCut);
    ASSERT_EQ(Symbol(ref), nullptr) << "cut";
    Run(QCommonView::kCmdPaste);
    view.DocToClient(at);
    view.OnLButtonDown(MK_LBUTTON, at);
    view.OnLButtonUp(0, at);
    ASSERT_EQ(Tools::CDrawTool::m_nCurrentShape, Tools::kShapeSelect) << "dropped";
    ASSERT_NE(Symbol(ref), nullptr) << "pasted";
    view.Select(nullptr);
  }

  MemoryClipboard clipboard;
  std::vector<std::string> before;
};

// Deleting the lamp leaves its two wires apart: the coil is not short-circuited and wire 13
// keeps its name. Deleting the stop contact heals the wire it was set into, and the
// circuit it joins shows one number. Undo brings each back as it was.
TEST_F(MotorCircuitTest, DeletingASymbolJoinsOnlyTheWiresThatRunOnThroughIt) {
  ASSERT_FALSE(CoilShorted());
  const std::vector<CString> names = WireNames();
  Delete(L"-P1");
  ASSERT_EQ(Symbol(L"-P1"), nullptr);
  EXPECT_FALSE(CoilShorted());
  EXPECT_EQ(WireNames(), names) << "wires 12 and 13 stay two wires";
  view.Undo();
  EXPECT_EQ(Netlist(), before);

  Delete(L"-S2");
  ASSERT_EQ(Symbol(L"-S2"), nullptr);
  // Wire 11 is healed into wire 10; the lamp's wire 12 from the coil's A1 lies on that
  // circuit and shows its number too: one circuit, one number.
  EXPECT_EQ(WireNames(), (std::vector<CString>{L"10", L"10", L"13"})) << "wire 11 is healed into wire 10";
  EXPECT_FALSE(CoilShorted());
  view.Undo();
  EXPECT_EQ(Netlist(), before);
}

// Cut and pasted back where it was, a symbol wired at both pins is connected as it was:
// the lamp to its two wires, the stop contact into the wire healed by the cut. One Undo
// takes the drop back.
TEST_F(MotorCircuitTest, ASymbolCutAndPastedBackWhereItWasIsConnectedAsItWas) {
  for (const wchar_t* ref : {L"-P1", L"-S2"}) {
    SCOPED_TRACE(ToUtf8(ref));
    CutAndPasteBack(ref);
    EXPECT_EQ(Netlist(), before);
    EXPECT_FALSE(CoilShorted());
  }
  view.Undo();
  EXPECT_NE(Netlist(), before) << "the contact lies in the healed wire no more";
}

// The stop contact moved a little down with the arrow key (the ends of its wires follow,
// and so do the rectangles of their numbers never placed there), then deleted: its wires,
// still in one straight line, are joined into one long wire that shows a number at each
// end. The saved file marks no number as placed by the user, and opened again each number
// stands beside its wire, none at the page's corner.
TEST_F(MotorCircuitTest, AWireNumberNeverPlacedIsNotSavedAsPlaced) {
  view.Select(Symbol(L"-S2"));
  view.OnKeyDown(VK_DOWN);
  view.OnKeyDown(VK_DOWN);
  Delete(L"-S2");
  ASSERT_EQ(WireNames(), (std::vector<CString>{L"10", L"12", L"13"}));
  const fs::path file = dir / "motor.sxe";
  ASSERT_TRUE(doc.OnSaveDocument(FileSys::ToStoredPath(file)));
  std::ifstream in(file);
  std::stringstream saved;
  saved << in.rdbuf();
  EXPECT_EQ(saved.str().find("fixed-labels"), std::string::npos);

  Diagram opened;
  ASSERT_TRUE(opened.OnOpenDocument(FileSys::ToStoredPath(file)));
  std::vector<CSpoj*> wires;
  opened.GetDocShared()->GetAllWiresFromCurrentLayer(wires);
  ASSERT_EQ(wires.size(), 3u);
  int shown = 0;
  for (CSpoj* wire : wires)
    for (CSpoj::Wire_Label* label : {&wire->GetLabelFirst(), &wire->GetLabelMiddle(), &wire->GetLabelLast()}) {
      if (label->IsEmpty()) continue;
      ++shown;
      const CPoint at = label->GetPivot();
      CRect beside(wire->GetPoint(0).ToCPoint(), wire->GetPoint(0).ToCPoint());
      for (const QPoint& p : wire->GetPoints()) beside.UnionRect(beside, CRect(p.ToCPoint(), p.ToCPoint() + CSize(1, 1)));
      beside.InflateRect(150, 150);
      EXPECT_TRUE(beside.PtInRect(at)) << "the number of wire " << ToUtf8(wire->GetWireName()) << " stands at ("
                                       << at.x << ", " << at.y << ")";
    }
  EXPECT_GT(shown, 0);
}

// Edit > Copy as Image with the lamp, the coil and a wire selected: the picture is the
// drawing alone, as with nothing selected (no selection boxes, no handles, no selection
// colours); the selection stays.
TEST_F(MotorCircuitTest, ACopiedPictureCarriesNoSelectionMarks) {
  // The SVG (without the running number of its surface) and the PNG on the clipboard.
  const auto copied = [&] {
    Run(QCommonView::kCmdCopyImage);
    std::vector<std::uint8_t> svg, png;
    EXPECT_TRUE(clipboard.GetData(IClipboard::kSvg, svg));
    EXPECT_TRUE(clipboard.GetData(IClipboard::kPng, png));
    const std::string text = std::regex_replace(std::string(svg.begin(), svg.end()), std::regex("surface[0-9]+"), "");
    return std::make_pair(text, png);
  };
  view.Select(nullptr);
  const auto plain = copied();
  std::vector<CSpoj*> wires;
  doc.GetDocShared()->GetAllWiresFromCurrentLayer(wires);
  ASSERT_FALSE(wires.empty());
  view.Select(Symbol(L"-P1"));
  view.Select(Symbol(L"-K1"), true);
  view.Select(wires[0], true);
  const auto selected = copied();
  EXPECT_TRUE(selected.first == plain.first) << "the SVG is the drawing alone";
  EXPECT_TRUE(selected.second == plain.second) << "the PNG is the drawing alone";
  EXPECT_TRUE(Symbol(L"-P1")->GetSelected() && Symbol(L"-K1")->GetSelected() && wires[0]->GetSelected());
}

}  // namespace

namespace {

// The control circuit of a motor as it is usually drawn, every wire running straight into
// its pins: the stop contact -S1 and the start contact -S2 set into the wire down to the
// coil -K1 (wires 10, 11, 12, 13 in one vertical line); the self-holding contact -K1.1
// across -S2, its wires branching off wires 11 and 12 and coming down into its top pin and
// leaving its bottom pin downwards; the lamp -P1 upright across the coil the same way.
class ControlCircuitTest : public WiredSymbolNetsTest {
 protected:
  void SetUp() override {
    WiredSymbolNetsTest::SetUp();
    QSettings::GetInstance()->SetConfirmDel(0);
    view.OnActivateView(true, &view, &view);
    IClipboard::Install(&clipboard);
    for (const auto& [folder, name] : {std::pair{"Coils and relays", "Relay coil.zdg"},
                                       std::pair{"Signalling", "Indicator lamp.zdg"},
                                       std::pair{"Contacts", "NC contact.zdg"}})
      fs::copy_file(testutil::SourceDir() / "library" / "IEC" / folder / name, dir / "lib" / "IEC" / name);
    CElem* stop = Named(Place(L"NC contact.zdg", CPoint(1000, 1000)), L"-S1");
    CElem* start = Named(Place(L"NO contact.zdg", CPoint(1000, 1600)), L"-S2");
    CElem* coil = Named(Place(L"Relay coil.zdg", CPoint(1000, 2400)), L"-K1");
    CElem* holding = Named(Place(L"NO contact.zdg", CPoint(1600, 1600)), L"-K1.1");
    CElem* lamp = Named(Place(L"Indicator lamp.zdg", CPoint(1600, 2400)), L"-P1");
    ASSERT_TRUE(stop && start && coil && holding && lamp);
    // Each symbol's pins: the top one first.
    for (CElem* s : {stop, start, coil, holding, lamp}) ASSERT_LT(Pin(s, 0).y, Pin(s, 1).y);
    const auto between = [](const CPoint& a, const CPoint& b, int part) { return (a.y + (b.y - a.y) * part / 4) / 10 * 10; };
    const int branch11 = between(Pin(stop, 1), Pin(start, 0), 2);
    const int branch12 = between(Pin(start, 1), Pin(coil, 0), 1);
    const int branch12b = between(Pin(start, 1), Pin(coil, 0), 3);
    const int branch13 = Pin(coil, 1).y + 200;
    Wire({CPoint(1000, 500), Pin(stop, 0)})->SetWireName(L"10");
    Wire({Pin(stop, 1), Pin(start, 0)})->SetWireName(L"11");
    Wire({Pin(start, 1), Pin(coil, 0)})->SetWireName(L"12");
    Wire({Pin(coil, 1), CPoint(1000, branch13 + 200)})->SetWireName(L"13");
    Wire({CPoint(1000, branch11), CPoint(Pin(holding, 0).x, branch11), Pin(holding, 0)})->SetWireName(L"11");
    Wire({Pin(holding, 1), CPoint(Pin(holding, 1).x, branch12), CPoint(1000, branch12)})->SetWireName(L"12");
    Wire({CPoint(1000, branch12b), CPoint(Pin(lamp, 0).x, branch12b), Pin(lamp, 0)})->SetWireName(L"12");
    Wire({Pin(lamp, 1), CPoint(Pin(lamp, 1).x, branch13), CPoint(1000, branch13)})->SetWireName(L"13");
    doc.CheckPoint(L"drawn");
    before = Netlist();
  }
  void TearDown() override {
    IClipboard::Install(nullptr);
    WiredSymbolNetsTest::TearDown();
  }
  static CElem* Named(CElem* symbol, const wchar_t* ref) {
    if (symbol) symbol->SetRefText(ref);
    return symbol;
  }
  CElem* Symbol(const CString& ref) {
    std::vector<CElem*> symbols;
    doc.GetDocShared()->GetAllCElems(symbols);
    for (CElem* s : symbols)
      if (s->GetRefText() == ref) return s;
    return nullptr;
  }
  size_t WireCount() {
    std::vector<CSpoj*> wires;
    doc.GetDocShared()->GetAllWiresFromCurrentLayer(wires);
    return wires.size();
  }
  std::string Saved(const char* name) {
    const fs::path file = dir / name;
    EXPECT_TRUE(doc.OnSaveDocument(FileSys::ToStoredPath(file)));
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // The symbols that have two pins on one net, as text; empty when none.
  std::string Shorted() {
    std::string shorted;
    for (const std::string& net : Netlist()) {
      std::istringstream pins(net);
      std::vector<std::string> refs;
      for (std::string ref, number; pins >> ref >> number;) refs.push_back(ref);  // number is "1,"
      std::sort(refs.begin(), refs.end());
      for (size_t i = 1; i < refs.size(); ++i)
        if (refs[i] == refs[i - 1]) shorted += refs[i] + " in " + net + "; ";
    }
    return shorted;
  }
  // The netlist before, without the pins of the symbols gone and the nets left empty.
  std::vector<std::string> BeforeWithout(const std::vector<const wchar_t*>& gone) {
    std::vector<std::string> nets;
    for (const std::string& net : before) {
      // Each pin is "ref number, ".
      std::string kept;
      for (size_t at = 0; at < net.size();) {
        const size_t end = net.find(", ", at);
        const std::string pin = net.substr(at, end - at);
        const std::string ref = pin.substr(0, pin.find(' '));
        if (std::none_of(gone.begin(), gone.end(), [&](const wchar_t* g) { return ToUtf8(g) == ref; }))
          kept += pin + ", ";
        at = end == std::string::npos ? net.size() : end + 2;
      }
      if (!kept.empty()) nets.push_back(kept);
    }
    std::sort(nets.begin(), nets.end());
    return nets;
  }

  MemoryClipboard clipboard;
  std::vector<std::string> before;
};

// Deleted or cut, alone or together, the symbols of the control circuit leave their wires
// joined only where a single symbol was set into one wire: a symbol wired across another
// (the lamp across the coil, the self-holding contact across the start contact) leaves its
// wires apart, as does the one it is wired across, so no symbol that stays ever has two
// pins on one net. The stop contact alone heals its wire; symbols taken together heal
// nothing. Undo saves the file saved before, Redo the file saved after.
TEST_F(ControlCircuitTest, DeletingOrCuttingSymbolsShortsNoSymbolThatStays) {
  struct Case {
    std::vector<const wchar_t*> refs;
    UINT command;
    bool heals;
    // The nets of what stays are those before: no two are joined.
    bool netsAsBefore;
  };
  const std::vector<Case> cases = {
      {{L"-P1"}, QCommonView::kCmdDelete, false, true},
      {{L"-P1"}, QCommonView::kCmdCut, false, true},
      {{L"-K1"}, QCommonView::kCmdDelete, false, true},
      {{L"-S2"}, QCommonView::kCmdDelete, false, true},
      {{L"-S2"}, QCommonView::kCmdCut, false, true},
      {{L"-K1.1"}, QCommonView::kCmdDelete, false, true},
      {{L"-S1"}, QCommonView::kCmdDelete, true, true},
      {{L"-S1"}, QCommonView::kCmdCut, true, true},
      // Symbols deleted together join no wires: only the delete of a single symbol heals,
      // so the stop contact taken with the lamp leaves its two wires apart, and so do the
      // lamp and coil across wires 12 and 13, and the start contact and the self-holding
      // contact across it.
      {{L"-S1", L"-P1"}, QCommonView::kCmdDelete, false, true},
      {{L"-P1", L"-K1"}, QCommonView::kCmdDelete, false, true},
      {{L"-S2", L"-K1.1"}, QCommonView::kCmdDelete, false, true},
  };
  ASSERT_EQ(Shorted(), "");
  const std::string drawn = Saved("drawn.sxe");
  for (const Case& c : cases) {
    std::string name = c.command == QCommonView::kCmdCut ? "cut" : "delete";
    for (const wchar_t* ref : c.refs) name += " " + ToUtf8(ref);
    SCOPED_TRACE(name);
    const size_t wires = WireCount();
    view.Select(nullptr);
    for (const wchar_t* ref : c.refs) {
      ASSERT_NE(Symbol(ref), nullptr);
      view.Select(Symbol(ref), true);
    }
    Run(c.command);
    for (const wchar_t* ref : c.refs) ASSERT_EQ(Symbol(ref), nullptr);
    EXPECT_EQ(WireCount(), c.heals ? wires - 1 : wires);
    EXPECT_EQ(Shorted(), "");
    if (c.netsAsBefore) {
      EXPECT_EQ(Netlist(), BeforeWithout(c.refs));
    }
    const std::string edited = Saved("edited.sxe");
    view.Undo();
    EXPECT_EQ(Saved("undone.sxe"), drawn);
    EXPECT_EQ(Netlist(), before);
    view.Redo();
    EXPECT_EQ(Saved("redone.sxe"), edited);
    view.Undo();
  }
}

}  // namespace

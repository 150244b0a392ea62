// Wires drawn with the real mouse in the running program: a right-angled wire runs where
// it was clicked, with no sloping run and no dot where no wire meets it, ending on the
// connection its last click was taken to; a double click before a wire has begun starts
// none. A fuse clicked and flipped keeps its circuits apart; turned onto another
// circuit's wire, the user is told, and Ctrl+Z parts them again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DiagramWindowFixture.h"
#include "FileSys.h"
#include "FrameDiagram.h"
#include "TestUtil.h"
#include "ExpectMessage.h"
#include "WxTestEnv.h"
#include "documents/CSoucastky.h"
#include "electrical/CElem.h"
#include "electrical/Spoj.h"
#include "foundation/QSettings.h"
#include "shell/CAppCore.h"
#include "shell/CommandIds.h"
#include "tools/CDrawTool.h"
#include "views/QSxeDoc.h"
#include "views/QCommonView.h"
#include "views/QSxeView.h"

namespace {

using testutil::WxTestEnv;

CSpoj* NewWire(std::initializer_list<CPoint> points) {
  auto* wire = new CSpoj();
  for (const CPoint& p : points) wire->AddPoint(p);
  return wire;
}

std::string Text(const std::vector<CPoint>& points) {
  std::string text;
  for (const CPoint& p : points) text += std::to_string(p.x) + "," + std::to_string(p.y) + " ";
  return text;
}

class WireDrawingWindowTest : public testutil::DiagramWindowFixture {
 protected:
  void SetUp() override {
    DiagramWindowFixture::SetUp();
    if (HasFatalFailure()) return;
    savedLib = QSettings::GetInstance()->GetLibPath();
    QSettings::GetInstance()->SetLibPath(FileSys::ToStoredPath(testutil::SourceDir() / "library"));
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
  }
  void TearDown() override {
    QSettings::GetInstance()->SetLibPath(savedLib);
    CAppCore::SetSymbolPath(CString());
  }
  // A diagram with the wires opened in the frame at zoom 100 on a grid of 2 mm, its
  // window made active.
  QSxeDoc* Open(std::initializer_list<CDrawObj*> objects) {
    QSxeDoc* doc = testutil::OpenDiagramInFrame(dir, "wires.sxe", objects, wxSize(1270, 1000));
    if (!doc || !View()) return nullptr;
    doc->SetRastr(QNumber(20));
    View()->SetZoom(100);
    View()->ScrollToPosition(CPoint(0, 0));
    View()->UpdateScrollSizes();
    WxTestEnv::Pump(100);
    ClickAt(CPoint(200, 200));
    return doc;
  }
  // Scrolls the document point to the middle of the window.
  void Show(const CPoint& centre) {
    CPoint c = centre;
    View()->DocToClient(c);
    const CPoint at = View()->GetScrollPosition();
    const wxSize size = Canvas()->GetClientSize();
    View()->ScrollToPosition(CPoint(at.x + c.x - size.x / 2, at.y + c.y - size.y / 2));
    View()->Invalidate(true);
    WxTestEnv::Pump(100);
  }
  // A terminal of the starter library with its centre at the point.
  CElem* Terminal(QSxeDoc* doc, const CPoint& at) { return Place(doc, L"IEC\\Terminals\\Terminal.zdg", at); }
  CElem* Place(QSxeDoc* doc, const wchar_t* symbolPath, const CPoint& at) {
    CAppCore::SetSymbolPath(symbolPath);
    auto* symbol = dynamic_cast<CElem*>(doc->InsertElem(Tools::kKindSymbol, CRect(at, at)));
    doc->CheckPoint(L"placed");
    View()->Invalidate(true);
    WxTestEnv::Pump(50);
    return symbol;
  }
  void WireTool() {
    main->ProcessCommand(WxId(Tools::kCmdWireOrthogonal));
    WxTestEnv::Pump(50);
    ASSERT_EQ(Tools::CDrawTool::m_nCurrentShape, Tools::kShapeWire);
  }
  void Escape() {
    Canvas()->SetFocus();
    WxTestEnv::Pump(30);
    sim.Char(WXK_ESCAPE);
    WxTestEnv::WaitUntil([] { return Tools::CDrawTool::m_nCurrentShape == Tools::kShapeSelect; });
    WxTestEnv::Pump(50);
  }
  static std::vector<CSpoj*> Wires(QSxeDoc* doc) {
    std::vector<CSpoj*> wires;
    doc->GetDocShared()->GetAllWiresFromCurrentLayer(wires);
    return wires;
  }
  static CSpoj* WireFrom(QSxeDoc* doc, const CPoint& end) {
    for (CSpoj* wire : Wires(doc))
      if (wire->GetPointsCount() >= 2 && (wire->GetEndingPoint(true) == end || wire->GetEndingPoint(false) == end))
        return wire;
    return nullptr;
  }
  static std::vector<CPoint> Points(const CSpoj* wire) {
    std::vector<CPoint> points;
    for (const QPoint& p : wire->GetPoints()) points.push_back(p.ToCPoint());
    return points;
  }
  static bool Slopes(const std::vector<CPoint>& points) {
    for (size_t i = 1; i < points.size(); ++i)
      if (points[i].x != points[i - 1].x && points[i].y != points[i - 1].y) return true;
    return false;
  }
  static bool Passes(const std::vector<CPoint>& points, const CPoint& p) {
    for (size_t i = 1; i < points.size(); ++i) {
      const CPoint a = points[i - 1], b = points[i];
      if ((a.x == b.x && p.x == a.x && std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y)) ||
          (a.y == b.y && p.y == a.y && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x)))
        return true;
    }
    return false;
  }

  CString savedLib;
};

// From a terminal's pin up, then aside onto the corner of another wire next to the
// pointer: the wire runs up through the clicked point and across to that corner, with no
// sloping run. From another pin down, left, and further left onto a wire's corner along
// the same line: it runs on to that corner, the dot there, none in free space.
TEST_F(WireDrawingWindowTest, ARightAngledWireRunsWhereItWasClickedAndDotsOnlyWhereWiresMeet) {
  QSxeDoc* doc = Open({NewWire({CPoint(300, 1240), CPoint(460, 1240), CPoint(460, 1100)}),
                       NewWire({CPoint(1500, 1400), CPoint(1500, 1240), CPoint(1300, 1240)})});
  ASSERT_NE(doc, nullptr);
  CElem* motor = Terminal(doc, CPoint(500, 1360));
  CElem* lamp = Terminal(doc, CPoint(1800, 1120));
  ASSERT_TRUE(motor && lamp);
  std::vector<CPoint> pins;
  motor->GetVyvody(pins);
  ASSERT_EQ(pins[0], CPoint(500, 1320));
  pins.clear();
  lamp->GetVyvody(pins);
  ASSERT_EQ(pins[1], CPoint(1800, 1160));

  Show(CPoint(480, 1280));
  WireTool();
  MoveTo(CPoint(503, 1318));
  ClickAt(CPoint(500, 1320));
  ClickAt(CPoint(500, 1260));
  // The corner of the other wire is within reach of the pointer: the click ends there.
  MoveTo(CPoint(490, 1260));
  ClickAt(CPoint(480, 1260));
  WxTestEnv::Pump(100);
  Escape();
  CSpoj* first = WireFrom(doc, CPoint(500, 1320));
  ASSERT_NE(first, nullptr);
  const std::vector<CPoint> up = Points(first);
  EXPECT_EQ(up.back(), CPoint(460, 1240)) << Text(up);
  EXPECT_FALSE(Slopes(up)) << Text(up);
  EXPECT_TRUE(Passes(up, CPoint(500, 1260))) << Text(up);

  Show(CPoint(1650, 1250));
  WireTool();
  MoveTo(CPoint(1803, 1162));
  ClickAt(CPoint(1800, 1160));
  ClickAt(CPoint(1800, 1240));
  ClickAt(CPoint(1600, 1240));
  MoveTo(CPoint(1520, 1240));
  ClickAt(CPoint(1500, 1240));
  WxTestEnv::Pump(100);
  Escape();
  CSpoj* second = WireFrom(doc, CPoint(1800, 1160));
  ASSERT_NE(second, nullptr);
  const std::vector<CPoint> across = Points(second);
  EXPECT_EQ(across.back(), CPoint(1500, 1240)) << Text(across);
  EXPECT_FALSE(Slopes(across)) << Text(across);
  EXPECT_TRUE(Passes(across, CPoint(1600, 1240))) << Text(across);
  EXPECT_EQ(second->GetWireShape(), 2) << "a dot where it meets the other wire's corner, at its last end";
  for (CSpoj* wire : Wires(doc))
    EXPECT_FALSE(wire->GetPointsCount() >= 2 && (wire->GetEndingPoint(true) == CPoint(1600, 1240) ||
                                                wire->GetEndingPoint(false) == CPoint(1600, 1240)))
        << "no wire ends in free space at (160, 124)";
  Close(doc);
}

// A double click with the wire tool where no wire has begun starts nothing; the wire
// begun with the right button then runs from its start to its double-clicked end only.
TEST_F(WireDrawingWindowTest, ADoubleClickBeforeAWireBeginsLeavesNoPointOfIt) {
  QSxeDoc* doc = Open({});
  ASSERT_NE(doc, nullptr);
  WireTool();
  MoveTo(CPoint(860, 660));
  sim.MouseDblClick();
  WxTestEnv::Pump(150);
  MoveTo(CPoint(700, 500));
  sim.MouseClick(wxMOUSE_BTN_RIGHT);
  WxTestEnv::Pump(100);
  MoveTo(CPoint(780, 500));
  MoveTo(CPoint(860, 500));
  sim.MouseDblClick();
  WxTestEnv::Pump(150);
  Escape();
  std::vector<std::string> drawn;
  for (CSpoj* wire : Wires(doc)) drawn.push_back(Text(Points(wire)));
  ASSERT_EQ(drawn.size(), 1u) << (drawn.empty() ? "" : drawn[0]);
  EXPECT_EQ(drawn[0], "700,500 860,500 ");
  Close(doc);
}

// A fuse in a chain, clicked and flipped from the menu: its wires go round it and the
// netlist reads as before, with nothing to tell. Turned so that its pin lies on the end
// of another fuse's wire, the circuits are joined: a message names both, and Ctrl+Z
// gives back the netlist of before the turn.
TEST_F(WireDrawingWindowTest, AFlippedFuseKeepsItsCircuitsApartAndAJointIsToldAndUndone) {
  QSxeDoc* doc = Open({});
  ASSERT_NE(doc, nullptr);
  CElem* above = Place(doc, L"IEC\\Protection\\Fuse.zdg", CPoint(600, 340));
  CElem* fuse = Place(doc, L"IEC\\Protection\\Fuse.zdg", CPoint(600, 700));
  CElem* below = Place(doc, L"IEC\\Protection\\Fuse.zdg", CPoint(600, 1060));
  CElem* aside = Place(doc, L"IEC\\Protection\\Fuse.zdg", CPoint(240, 760));
  ASSERT_TRUE(above && fuse && below && aside);
  auto pin = [](CElem* symbol, size_t n) {
    std::vector<CPoint> pins;
    symbol->GetVyvody(pins);
    return pins.at(n);
  };
  // Where pin 2 of the flipped fuse comes to lie when it is turned a quarter.
  const CPoint turned(540, 700);
  ASSERT_EQ(pin(aside, 0), CPoint(240, 700));
  for (CSpoj* wire : {NewWire({pin(above, 1), pin(fuse, 0)}), NewWire({pin(fuse, 1), pin(below, 0)}),
                      NewWire({pin(aside, 0), turned})})
    doc->AddWire(wire);
  doc->CheckPoint(L"wired");
  View()->Invalidate(true);
  WxTestEnv::Pump(50);
  const CString apart = doc->GetNetListText();

  ClickAt(CPoint(600, 690));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return fuse->GetSelected(); }));
  main->ProcessCommand(WxId(QCommonView::kCmdFlipHor));
  WxTestEnv::Pump(100);
  ASSERT_EQ(pin(fuse, 0), CPoint(600, 760)) << "flipped";
  EXPECT_EQ(doc->GetNetListText(), apart);
  EXPECT_TRUE(Passes(Points(WireFrom(doc, pin(fuse, 0))), pin(fuse, 0)));

  const CString flipped = doc->GetNetListText();
  ClickAt(CPoint(600, 690));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return fuse->GetSelected(); }));
  wxString seen;
  wxTEST_DIALOG(main->ProcessCommand(WxId(QCommonView::kTurnCommands[2])), ExpectMessage(&seen));
  ASSERT_EQ(pin(fuse, 1), turned) << "flipped and turned a quarter";
  EXPECT_NE(doc->GetNetListText(), flipped);
  const std::string told = seen.utf8_string();
  EXPECT_NE(told.find(ToUtf8(fuse->GetRefText()) + " 2"), std::string::npos) << told;
  EXPECT_NE(told.find(ToUtf8(aside->GetRefText()) + " 1"), std::string::npos) << told;
  Canvas()->SetFocus();
  WxTestEnv::Pump(30);
  sim.Char('z', wxMOD_CONTROL);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetNetListText() == flipped; }));
  Close(doc);
}

}  // namespace

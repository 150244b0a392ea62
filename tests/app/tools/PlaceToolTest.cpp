// The cable and outlet tools driven with the mouse on a diagram view.
#include <cstdlib>

#include "Clipboard.h"
#include "FakeDialogs.h"
#include "ToolTestFixture.h"
#include "drawing/DrawRect.h"
#include "electrical/QCableSymbol.h"
#include "electrical/QSpojSegment.h"
#include "foundation/QTranslator.h"
#include "shell/CAppCore.h"
#include "tools/PlaceTools.h"
#include "views/QCommonView.h"

namespace {

using tooltest::ToolTest;
using Tools::CDrawTool;

constexpr UINT kCableCommand = 33086, kOutletCommand = 32965;
constexpr UINT kCopy = QCommonView::kCmdCopy, kPaste = QCommonView::kCmdPaste,
               kCopyStyle = QCommonView::kCmdCopyStyle;

class PlaceToolTest : public ToolTest {
 protected:
  CSpoj* AddWire(CPoint a, CPoint b, const wchar_t* name) {
    auto* wire = new CSpoj();
    wire->AddPoint(a);
    wire->AddPoint(b);
    wire->SetWireName(name);
    doc.Add(wire);
    return wire;
  }
  // Vertical wires at the x positions from y = 1000 to 1400.
  std::vector<CSpoj*> VerticalWires(std::initializer_list<int> xs, const wchar_t* name = L"W") {
    std::vector<CSpoj*> out;
    for (int x : xs) out.push_back(AddWire(CPoint(x, 1000), CPoint(x, 1400), name));
    return out;
  }
  void Drag(CPoint from, CPoint to) {
    Move(from);
    Down(from);
    Move(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2), MK_LBUTTON);
    Move(to, MK_LBUTTON);
    Up(to);
  }
  Tools::QCableTool* CableTool() {
    return dynamic_cast<Tools::QCableTool*>(CDrawTool::FindTool(Tools::kShapeCable));
  }
  Tools::QOutletTool* OutletTool() {
    return dynamic_cast<Tools::QOutletTool*>(CDrawTool::FindTool(Tools::kShapeOutlet));
  }
  size_t Lines() {
    size_t n = 0;
    for (const ToolOverlay& o : view.GetToolOverlays()) n += o.kind == ToolOverlay::kLine;
    return n;
  }
  std::vector<QRect*> Outlets() {
    std::vector<QRect*> out;
    for (QRect* r : Objects<QRect>())
      if (r->IsOutlet()) out.push_back(r);
    return out;
  }
  const FakeShellUi::Status& LastStatus() { return ui.statuses.back(); }
  static CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

  FakeDialogs dialogs;
};

TEST_F(PlaceToolTest, TheLineIsHorizontalOrVerticalByTheSignedSidesOfTheDrag) {
  const struct {
    CRect drag;  // press at left-top, mouse at right-bottom
    CPoint from, to;
  } cases[] = {
      {CRect(100, 100, 300, 150), CPoint(100, 150), CPoint(300, 150)},  // right, a little down
      {CRect(100, 100, 150, 300), CPoint(150, 100), CPoint(150, 300)},  // down, a little right
      {CRect(300, 100, 100, 110), CPoint(100, 100), CPoint(100, 110)},  // left and down: vertical
      {CRect(300, 100, 100, 400), CPoint(100, 100), CPoint(100, 400)},
      {CRect(100, 300, 120, 100), CPoint(100, 100), CPoint(120, 100)},  // right and up: horizontal
      {CRect(100, 300, 101, 50), CPoint(100, 50), CPoint(101, 50)},
      {CRect(100, 100, 100, 100), CPoint(100, 100), CPoint(100, 100)},  // a click
  };
  for (const auto& c : cases) {
    CPoint from, to;
    Tools::QCableTool::LineEnds(c.drag, from, to);
    EXPECT_EQ(from, c.from) << c.drag.left << "," << c.drag.top << " " << c.drag.right << "," << c.drag.bottom;
    EXPECT_EQ(to, c.to);
  }
}

TEST_F(PlaceToolTest, ACableReaches100UnitsBeyondTheOuterCrossingsAlsoFarRight) {
  for (int left : {2000, 10600}) {
    SCOPED_TRACE(left);
    const std::vector<CSpoj*> wires = VerticalWires({left + 200, left, left + 400});
    Command(kCableCommand);
    EXPECT_EQ(ui.statuses.back().text, Tr(L"ids_cross_wires_to_draw_cable"));
    FreshHistory();
    Drag(CPoint(left - 60, 1200), CPoint(left + 500, 1204));
    // No line is left over the content.
    EXPECT_EQ(Lines(), 0u);
    std::vector<QCableSymbol*> cables = Objects<QCableSymbol>();
    ASSERT_FALSE(cables.empty());
    QCableSymbol* cable = cables.back();
    EXPECT_EQ(cable->GetMin(), left - 100);
    EXPECT_EQ(cable->GetMax(), left + 500);
    EXPECT_EQ(cable->GetCom(), 1200);  // along the mouse, snapped
    for (CSpoj* w : wires) EXPECT_EQ(w->GetCable(), cable->GetName());
    EXPECT_EQ(Steps(), 1);
    EXPECT_FALSE(LastStatus().severe);
    EXPECT_EQ(LastStatus().text, Tr(L"ids_esc_to_finish_draw"));
    // The tool stays for the next cable.
    EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeCable);
  }
}

TEST_F(PlaceToolTest, AVerticalCableAndAnUnnamedWireWarn) {
  AddWire(CPoint(2000, 1000), CPoint(2600, 1000), L"A");
  AddWire(CPoint(2000, 1300), CPoint(2600, 1300), L"");
  Command(kCableCommand);
  Drag(CPoint(2300, 900), CPoint(2304, 1500));
  ASSERT_EQ(Objects<QCableSymbol>().size(), 1u);
  QCableSymbol* cable = Objects<QCableSymbol>()[0];
  EXPECT_EQ(cable->GetMin(), 900);
  EXPECT_EQ(cable->GetMax(), 1400);
  EXPECT_EQ(cable->GetCom(), 2300);
  EXPECT_TRUE(LastStatus().severe);
  EXPECT_EQ(LastStatus().text, Tr(L"ids_all_conn_must_have_name"));
}

TEST_F(PlaceToolTest, ADragAcrossNothingOrAClickMakesNoCable) {
  VerticalWires({2000, 2200});
  Command(kCableCommand);
  FreshHistory();
  Drag(CPoint(2400, 1200), CPoint(2800, 1200));  // beside the wires
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeCable);
  Move(CPoint(2100, 1200));
  Down(CPoint(2100, 1200));
  Up(CPoint(2100, 1200));  // a click on a wire
  EXPECT_TRUE(Objects<QCableSymbol>().empty());
  EXPECT_EQ(Steps(), 0);
  EXPECT_EQ(Lines(), 0u);
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeSelect);
}

TEST_F(PlaceToolTest, TheCableLineIsOneOverlayThatAZoomOrEscTakesAway) {
  Command(kCableCommand);
  Move(CPoint(2000, 1200));
  Down(CPoint(2000, 1200));
  for (int i = 1; i <= 10; ++i) Move(CPoint(2000 + 50 * i, 1210), MK_LBUTTON);
  ASSERT_EQ(Lines(), 1u);
  const ToolOverlay line = view.GetToolOverlays()[0];
  EXPECT_EQ(line.colour, 16711680u);
  EXPECT_EQ(line.width, 10);
  EXPECT_EQ(line.a.y, line.b.y);
  view.SetZoom(150);
  EXPECT_EQ(Lines(), 0u);
  EXPECT_FALSE(CableTool()->IsLineShown());
  Move(CPoint(2600, 1210), MK_LBUTTON);
  EXPECT_EQ(Lines(), 1u);
  Command(Tools::kCmdEscape);
  EXPECT_EQ(Lines(), 0u);
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeSelect);
}

TEST_F(PlaceToolTest, EachOutletFollowsTheMouseUntilAClickDropsItAndTheDropIsTheStep) {
  Command(kOutletCommand);
  FreshHistory();
  Move(CPoint(1000, 800));
  ASSERT_EQ(Outlets().size(), 1u);
  QRect* outlet = Outlets()[0];
  EXPECT_TRUE(outlet->GetSelected());
  EXPECT_EQ(Steps(), 0) << "following the mouse, it is no step yet";
  Move(CPoint(1200, 900));
  const CRect dropped = outlet->GetPosition();
  EXPECT_EQ(dropped.TopLeft(), CPoint(1200, 900));
  Down(CPoint(1200, 900));
  Up(CPoint(1200, 900));
  EXPECT_EQ(Steps(), 1) << "the drop is the outlet's one step";
  EXPECT_FALSE(OutletTool()->GetOutlet());
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeOutlet);
  // The next move brings the next outlet; Esc takes it back, and records nothing.
  Move(CPoint(1400, 900));
  ASSERT_EQ(Outlets().size(), 2u);
  Command(Tools::kCmdEscape);
  ASSERT_EQ(Outlets().size(), 1u);
  EXPECT_EQ(Steps(), 1);
  // Undoing a later change keeps the first outlet where it was dropped.
  doc.AddJunction(CPoint(3000, 3000));
  doc.CheckPoint(L"later");
  doc.Undo();
  ASSERT_EQ(Outlets().size(), 1u);
  EXPECT_EQ(Outlets()[0]->GetPosition(), dropped);
}

// ---- the paste tool

class PasteToolTest : public PlaceToolTest {
 protected:
  void SetUp() override {
    PlaceToolTest::SetUp();
    IClipboard::Install(&clipboard);
  }
  void TearDown() override {
    PlaceToolTest::TearDown();
    IClipboard::Install(nullptr);
  }
  // The centre of the object's rectangle as the paste measures it.
  static CPoint Centre(CDrawObj* obj) {
    CRect r = obj->GetInvalidateRect();
    r.NormalizeRect();
    return r.CenterPoint();
  }
  // Within half a raster step of the point (the centre lands on the raster's offset).
  static bool Near(CPoint a, CPoint b) { return std::abs(a.x - b.x) <= 10 && std::abs(a.y - b.y) <= 10; }
  CElem* Pasted() {
    std::vector<CElem*> symbols = Symbols();
    return symbols.size() > before ? symbols.back() : nullptr;
  }
  // Copies the first symbol and pastes it with the mouse over the document point.
  void CopyAndPasteAt(CPoint p) {
    CElem* source = Symbols().front();
    view.Select(source);
    Command(kCopy);
    before = Symbols().size();
    window.pointer = Client(p);
    Command(kPaste);
  }

  MemoryClipboard clipboard;
  size_t before = 0;
};

TEST_F(PasteToolTest, PastedObjectsFollowTheMouseUntilAClickDropsThemAndThePasteIsOneStep) {
  FreshHistory();
  CopyAndPasteAt(CPoint(600, 800));
  CElem* pasted = Pasted();
  ASSERT_NE(pasted, nullptr);
  EXPECT_TRUE(pasted->GetSelected());
  EXPECT_EQ(view.GetSelection().GetSelectedCount(), 1);
  EXPECT_TRUE(Near(Centre(pasted), CPoint(600, 800))) << Centre(pasted).x << "," << Centre(pasted).y;
  EXPECT_EQ(Steps(), 0) << "following the mouse, the paste is no step yet";
  EXPECT_TRUE(Tools::QPasteTool::m_bPasting);
  EXPECT_TRUE(window.captured);

  Move(CPoint(1000, 900));
  EXPECT_TRUE(Near(Centre(pasted), CPoint(1000, 900)));
  const CRect dropped = pasted->GetPosition();
  Down(CPoint(1000, 900));
  Up(CPoint(1000, 900));
  EXPECT_FALSE(Tools::QPasteTool::m_bPasting);
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeSelect);
  EXPECT_FALSE(window.captured);
  EXPECT_TRUE(pasted->GetSelected()) << "the dropped objects stay selected";
  EXPECT_EQ(Steps(), 1) << "the paste, dropped: one step";
  Move(CPoint(1200, 1000));
  EXPECT_EQ(pasted->GetPosition(), dropped) << "dropped objects no longer follow";
  EXPECT_EQ(Symbols().size(), before + 1) << "a move after the drop pastes nothing";

  // Undoing a later change, and redoing it, keep the drop point.
  doc.AddJunction(CPoint(1400, 1000));
  doc.CheckPoint(L"later");
  doc.Undo();
  ASSERT_EQ(Symbols().size(), before + 1);
  EXPECT_EQ(Symbols().back()->GetPosition(), dropped);
  doc.Undo();
  doc.Redo();
  ASSERT_EQ(Symbols().size(), before + 1);
  EXPECT_EQ(Symbols().back()->GetPosition(), dropped);
}

TEST_F(PasteToolTest, APasteLeftForAnotherToolOrEscStaysWhereItWasCarried) {
  for (UINT command : {UINT(Tools::kCmdEscape), UINT(32774)}) {
    SCOPED_TRACE(command);
    CopyAndPasteAt(CPoint(600, 800));
    ASSERT_NE(Pasted(), nullptr);
    Move(CPoint(900, 900));
    const CRect carried = Pasted()->GetPosition();
    FreshHistory();
    Command(command);
    EXPECT_FALSE(Tools::QPasteTool::m_bPasting);
    EXPECT_FALSE(window.captured);
    EXPECT_EQ(Pasted()->GetPosition(), carried);
    EXPECT_EQ(Steps(), 1) << "the carried place is recorded";
    Move(CPoint(1200, 1000));
    EXPECT_EQ(Pasted()->GetPosition(), carried);
    Command(Tools::kCmdEscape);
  }
}

TEST_F(PasteToolTest, WithThePointerOutsideTheWindowThePasteWaitsForTheMouse) {
  CElem* source = Symbols().front();
  view.Select(source);
  Command(kCopy);
  before = Symbols().size();
  FreshHistory();
  window.pointer = CPoint(-50, 300);  // over a pane beside the view
  Command(kPaste);
  ASSERT_NE(Pasted(), nullptr);
  EXPECT_EQ(Pasted()->GetPosition(), source->GetPosition()) << "pasted where it was copied from";
  EXPECT_EQ(Steps(), 0);
  // The first move inside brings it under the mouse.
  Move(CPoint(600, 800));
  EXPECT_TRUE(Near(Centre(Pasted()), CPoint(600, 800)));
  Down(CPoint(600, 800));
  Up(CPoint(600, 800));
  EXPECT_EQ(Steps(), 1);

  // An empty clipboard pastes nothing, records nothing and leaves the select tool current.
  clipboard.Clear();
  Command(kPaste);
  EXPECT_EQ(Symbols().size(), before + 1);
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeSelect);
  EXPECT_EQ(Steps(), 1);
}

// ---- the copy-style tool

TEST_F(PlaceToolTest, CopiedStyleGoesOnClickedObjectsSeveralInARowWithCtrl) {
  CAppCore app;  // keeps the copied style
  QRect* objects[3];
  for (int i = 0; i < 3; ++i) {
    objects[i] = new QRect(CRect(400 + 300 * i, 700, 600 + 300 * i, 900), CDrawObj::shapeRectangle);
    doc.Add(objects[i]);
  }
  objects[0]->SetLineColor(RGB(255, 0, 0));
  auto red = [](QRect* r) { return r->GetObjProps().m_lineColor == RGB(255, 0, 0); };
  view.Select(objects[0]);
  Command(kCopyStyle);
  ASSERT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeCopyStyle);
  FreshHistory();
  auto click = [&](CPoint p, UINT flags) {
    Move(p);
    EXPECT_EQ(window.programCursor, Tools::QCopyStyleTool::kCursor);
    Down(p, MK_LBUTTON | flags);
    Up(p, flags);
  };
  // With Ctrl the tool stays for the next object.
  click(CPoint(700, 700), MK_CONTROL);
  EXPECT_TRUE(red(objects[1]));
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeCopyStyle);
  // Beside every object, with Ctrl: nothing changes, the tool stays.
  click(CPoint(650, 1000), MK_CONTROL);
  EXPECT_EQ(Steps(), 1);
  // An object that has the style already (the one just styled, the source): no step.
  click(CPoint(700, 700), MK_CONTROL);
  click(CPoint(400, 700), MK_CONTROL);
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeCopyStyle);
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeCopyStyle);
  // Without Ctrl one object, then the select tool.
  click(CPoint(1000, 900), 0);
  EXPECT_TRUE(red(objects[2]));
  EXPECT_EQ(Steps(), 2);
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeSelect);
  EXPECT_FALSE(window.captured);
  // The step holds the style: undo takes it back.
  doc.Undo();
  EXPECT_FALSE(red(Objects<QRect>()[2]));
  EXPECT_TRUE(red(Objects<QRect>()[1]));

  // A press outside the window (the mouse is captured) only ends the tool.
  view.Select(Objects<QRect>()[0]);
  Command(kCopyStyle);
  Move(CPoint(700, 700));
  view.OnLButtonDown(MK_LBUTTON | MK_CONTROL, CPoint(900, 300));
  view.OnLButtonUp(MK_CONTROL, CPoint(900, 300));
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeSelect);
}

}  // namespace

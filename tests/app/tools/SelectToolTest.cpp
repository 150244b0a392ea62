// The select tool driven with the mouse on a diagram view.
#include "../views/SelectionPanes.h"
#include "KeyState.h"
#include "shell/CAppCore.h"
#include "ToolTestFixture.h"
#include "tools/SelectTool.h"

namespace {

using tooltest::ToolTest;
using Tools::CDrawTool;

// The symbols' reference labels cover their middles: presses go to a symbol's top edge
// (y = 171, on the raster point 180).
class SelectToolTest : public ToolTest {
 protected:
  Tools::CSelectTool* SelectTool() { return dynamic_cast<Tools::CSelectTool*>(CDrawTool::FindTool(0)); }
  CElem* SymbolAt(int x, int y) {
    for (CElem* s : Symbols())
      if (s->GetPosition().CenterPoint() == CPoint(x, y)) return s;
    return nullptr;
  }
  CSpoj* WireFrom(CPoint p) {
    for (CSpoj* w : Wires())
      if (w->GetEndingPoint(true) == p) return w;
    return nullptr;
  }
  int SelectedSymbols() {
    int n = 0;
    for (CElem* s : Symbols()) n += s->GetSelected() != 0;
    return n;
  }
};

TEST_F(SelectToolTest, AMovedSymbolDragsTheWiresOnItsPinsAndRecordsOneStep) {
  CElem* symbol = SymbolAt(200, 200);
  CSpoj* wire = WireFrom(CPoint(200, 240));
  ASSERT_TRUE(symbol && wire);
  const int steps = doc.GetUndoCount();
  Down(CPoint(200, 171));
  EXPECT_TRUE(symbol->GetSelected());
  EXPECT_EQ(SelectTool()->GetMode(), Tools::CSelectTool::kMoving);
  EXPECT_EQ(symbol->GetWireEnds().size(), 1u);
  // A move that stays on the same raster point moves nothing.
  Move(CPoint(204, 173), MK_LBUTTON);
  EXPECT_EQ(symbol->GetPosition().CenterPoint(), CPoint(200, 200));
  Move(CPoint(240, 171), MK_LBUTTON);
  Move(CPoint(280, 171), MK_LBUTTON);
  Up(CPoint(280, 171));
  EXPECT_EQ(symbol->GetPosition().CenterPoint(), CPoint(280, 200));
  // The wire's end followed the pin; its other end stayed on the symbol below.
  EXPECT_EQ(wire->GetEndingPoint(true), CPoint(280, 240));
  EXPECT_EQ(wire->GetEndingPoint(false), CPoint(200, 300));
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
  EXPECT_FALSE(window.captured);
  EXPECT_EQ(symbol->GetMoving(), 0);
}

// Two wires leave the symbol's lower pin, one down and one to the left: a drag along
// either wire, or across both, keeps both ends on the pin, and one undo takes it all back.
TEST_F(SelectToolTest, ADraggedSymbolKeepsBothWiresLeavingOnePin) {
  for (CSize by : {CSize(0, -40), CSize(-60, 0), CSize(80, -40)}) {
    SCOPED_TRACE(testing::Message() << by.cx << "," << by.cy);
    CElem* symbol = SymbolAt(200, 200);
    CSpoj* down = WireFrom(CPoint(200, 240));
    ASSERT_TRUE(symbol && down);
    auto* left = new CSpoj();
    left->AddPoint(CPoint(200, 240));
    left->AddPoint(CPoint(60, 240));
    doc.Add(left);
    view.Select(nullptr);
    FreshHistory();
    const CPoint press(200, 171);
    Down(press);
    Move(press + CSize(by.cx / 2, by.cy / 2), MK_LBUTTON);
    Move(press + by, MK_LBUTTON);
    Up(press + by);
    ASSERT_EQ(symbol->GetPosition().CenterPoint(), CPoint(200, 200) + by);
    const CPoint pin = CPoint(200, 240) + by;
    EXPECT_EQ(down->GetEndingPoint(true), pin);
    EXPECT_EQ(left->GetEndingPoint(true), pin);
    EXPECT_EQ(down->GetEndingPoint(false), CPoint(200, 300));
    EXPECT_EQ(left->GetEndingPoint(false), CPoint(60, 240));
    for (CSpoj* wire : {down, left})
      for (size_t i = 1; i < Points(wire).size(); ++i) {
        const CPoint a = Points(wire)[i - 1], b = Points(wire)[i];
        EXPECT_TRUE(a.x == b.x || a.y == b.y) << "right angles kept";
      }
    EXPECT_EQ(Steps(), 1);
    doc.Undo();
    symbol = SymbolAt(200, 200);
    ASSERT_NE(symbol, nullptr);
    int onPin = 0;
    for (CSpoj* wire : Wires()) onPin += wire->GetEndingPoint(true) == CPoint(200, 240);
    EXPECT_EQ(onPin, 2);
    // The next case starts from the page as loaded.
    for (CSpoj* wire : Wires())
      if (wire->GetEndingPoint(false) == CPoint(60, 240)) doc.Remove(wire);
  }
}

// A wire starting on another wire's middle (its junction dot there): its end dragged by
// the handle off that wire, or off and back, and undone, has its dot again.
TEST_F(SelectToolTest, AJunctionEndDraggedByItsHandleHasItsDotAfterUndo) {
  auto* across = new CSpoj();
  across->AddPoint(CPoint(1000, 500));
  across->AddPoint(CPoint(1400, 500));
  doc.Add(across);
  auto* t = new CSpoj();
  t->AddPoint(CPoint(1200, 500));
  t->AddPoint(CPoint(1200, 560));
  t->SetWireShape(1);
  doc.Add(t);
  auto dots = [&] {
    int n = 0;
    for (CSpoj* w : Wires()) n += (w->GetWireShape() & 1) + ((w->GetWireShape() & 2) >> 1);
    return n;
  };
  for (bool back : {false, true}) {
    SCOPED_TRACE(back ? "off and back" : "off");
    FreshHistory();
    CSpoj* wire = WireFrom(CPoint(1200, 500));
    ASSERT_NE(wire, nullptr);
    ASSERT_EQ(dots(), 1);
    view.Select(wire);
    Down(CPoint(1200, 500));
    Move(CPoint(1200, 480), MK_LBUTTON);
    Move(CPoint(1200, 460), MK_LBUTTON);
    if (back) {
      Move(CPoint(1200, 480), MK_LBUTTON);
      Move(CPoint(1200, 500), MK_LBUTTON);
    }
    Up(back ? CPoint(1200, 500) : CPoint(1200, 460));
    EXPECT_EQ(wire->GetEndingPoint(true), back ? CPoint(1200, 500) : CPoint(1200, 460)) << "the end was dragged";
    view.Select(nullptr);
    EXPECT_GE(Steps(), 1);
    doc.Undo();
    EXPECT_EQ(dots(), 1) << "undone";
    ASSERT_NE(WireFrom(CPoint(1200, 500)), nullptr);
  }
}

// The properties pane follows a symbol dragged with the mouse or moved by an arrow key,
// although its table of cross references is selected with it.
TEST_F(SelectToolTest, ThePropertiesPaneFollowsAMovedSymbol) {
  viewtest::FakePanes panes;
  QSettings::GetInstance()->SetLibPath(FileSys::ToStoredPath(testutil::SourceDir() / "library"));
  CAppCore::SetSymbolPath(L"IEC\\Coils and relays\\Contactor coil.zdg");
  auto* coil = dynamic_cast<CElem*>(doc.InsertElem(0, CRect(1800, 2300, 1800, 2300)));
  CAppCore::SetSymbolPath(CString());
  ASSERT_NE(coil, nullptr);
  // A contact of the coil gives the coil its table of cross references.
  CAppCore::SetSymbolPath(L"IEC\\Contacts\\NO contact.zdg");
  auto* contact = dynamic_cast<CElem*>(doc.InsertElem(0, CRect(1800, 2600, 1800, 2600)));
  CAppCore::SetSymbolPath(CString());
  ASSERT_NE(contact, nullptr);
  contact->SetRefText(coil->GetRefText() + L".1");
  doc.GetCollectionPages()->SetupSymbolsLinks();
  ASSERT_NE(coil->GetRefTable(), nullptr);
  const CPoint origin = Client(CPoint(0, 0)), middle = Client(CPoint(1800, 2300));
  view.ScrollToPosition(CPoint(middle.x - origin.x - 400, middle.y - origin.y - 300));
  const CPoint seen = Client(CPoint(1880, 2260));
  ASSERT_TRUE(CRect(0, 0, 800, 600).PtInRect(seen)) << seen.x << "," << seen.y;
  auto lastCentreX = [&]() -> double {
    double x = -1;
    for (const auto& c : panes.pane.Calls())
      // The coil's row as shown, or that row brought up to date.
      if (((c.op == RecordingPropertyChanger::Op::Number && c.obj == coil) ||
           c.op == RecordingPropertyChanger::Op::UpdateNumber) &&
          c.id == PROP_CENTER_X)
        x = c.number;
    return x;
  };
  Down(CPoint(1800, 2260));
  ASSERT_TRUE(coil->GetSelected());
  ASSERT_GT(view.GetSelection().GetSelectedCount(), 1) << "the table is selected with the symbol";
  Move(CPoint(1840, 2260), MK_LBUTTON);
  Move(CPoint(1880, 2260), MK_LBUTTON);
  Up(CPoint(1880, 2260));
  ASSERT_EQ(coil->GetPosition().CenterPoint(), CPoint(1880, 2300));
  EXPECT_EQ(lastCentreX(), 1880);
  ASSERT_FALSE(ui.statuses.empty());
  EXPECT_NE(ui.statuses.back().text.Find(coil->PrintObjPosition()), -1);
  view.OnKeyDown(VK_RIGHT);
  EXPECT_EQ(coil->GetPosition().CenterPoint(), CPoint(1881, 2300));
  EXPECT_EQ(lastCentreX(), 1881);
}

TEST_F(SelectToolTest, RubberBandReplacesOrAddsToTheSelection) {
  Down(CPoint(360, 200));  // selects the second symbol
  Up(CPoint(360, 200));
  ASSERT_EQ(SelectedSymbols(), 1);
  // A band around the first symbol, without keys: it replaces the selection.
  Down(CPoint(150, 130));
  EXPECT_EQ(SelectTool()->GetMode(), Tools::CSelectTool::kRubberBand);
  EXPECT_EQ(SelectedSymbols(), 0);
  Move(CPoint(250, 230), MK_LBUTTON);
  ASSERT_EQ(view.GetFocusRects().size(), 1u);
  Up(CPoint(250, 230));
  EXPECT_TRUE(view.GetFocusRects().empty());
  EXPECT_TRUE(SymbolAt(200, 200)->GetSelected());
  EXPECT_EQ(SelectedSymbols(), 1);
  // With Shift the band adds the third symbol.
  Down(CPoint(470, 130), MK_LBUTTON | MK_SHIFT);
  Move(CPoint(570, 230), MK_LBUTTON | MK_SHIFT);
  Up(CPoint(570, 230));
  EXPECT_EQ(SelectedSymbols(), 2);
  // A click on the empty page clears it; a band without width selects nothing.
  Down(CPoint(1000, 900));
  Up(CPoint(1000, 900));
  EXPECT_EQ(SelectedSymbols(), 0);
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeSelect);
}

TEST_F(SelectToolTest, CtrlDragCopiesTheSelectionOnceAndMovesTheCopy) {
  const size_t symbols = Symbols().size();
  CElem* original = SymbolAt(200, 200);
  Down(CPoint(200, 171), MK_LBUTTON | MK_CONTROL);
  Move(CPoint(240, 171), MK_LBUTTON | MK_CONTROL);
  Move(CPoint(280, 171), MK_LBUTTON | MK_CONTROL);
  Up(CPoint(280, 171), MK_CONTROL);
  EXPECT_EQ(Symbols().size(), symbols + 1);
  EXPECT_EQ(original->GetPosition().CenterPoint(), CPoint(200, 200));
  EXPECT_NE(SymbolAt(280, 200), nullptr);
  // The wires stay on the original's pins.
  CSpoj* wire = WireFrom(CPoint(200, 240));
  ASSERT_NE(wire, nullptr);
  EXPECT_EQ(Points(wire), (std::vector<CPoint>{{200, 240}, {200, 300}}));
}

TEST_F(SelectToolTest, ShiftCtrlOnASelectedObjectDeselectsItWithoutDragging) {
  CElem* symbol = SymbolAt(200, 200);
  view.Select(symbol);
  Down(CPoint(200, 171), MK_LBUTTON | MK_SHIFT | MK_CONTROL);
  EXPECT_FALSE(symbol->GetSelected());
  EXPECT_EQ(SelectTool()->GetMode(), Tools::CSelectTool::kIdle);
  EXPECT_FALSE(window.captured);
}

// Shift or Ctrl with a click adds one object or takes it out; a drag of a selected object
// with Shift moves the whole selection and keeps it.
TEST_F(SelectToolTest, ShiftOrCtrlClickAddsOrRemovesOneObject) {
  CElem* first = SymbolAt(200, 200);
  CElem* second = SymbolAt(360, 200);
  ASSERT_TRUE(first && second);
  for (UINT key : {static_cast<UINT>(MK_SHIFT), static_cast<UINT>(MK_CONTROL)}) {
    SCOPED_TRACE(key);
    view.Select(first);
    Down(CPoint(360, 171), MK_LBUTTON | key);
    Up(CPoint(360, 171), key);
    EXPECT_TRUE(first->GetSelected()) << "added, not replaced";
    EXPECT_TRUE(second->GetSelected());
    EXPECT_EQ(SelectedSymbols(), 2);
    Down(CPoint(200, 171), MK_LBUTTON | key);
    Up(CPoint(200, 171), key);
    EXPECT_FALSE(first->GetSelected()) << "taken out";
    EXPECT_TRUE(second->GetSelected());
    EXPECT_EQ(SelectedSymbols(), 1);
  }
  view.Select(first);
  view.Select(second, true);
  Down(CPoint(200, 171), MK_LBUTTON | MK_SHIFT);
  Move(CPoint(240, 171), MK_LBUTTON | MK_SHIFT);
  Move(CPoint(280, 171), MK_LBUTTON | MK_SHIFT);
  Up(CPoint(280, 171), MK_SHIFT);
  const CPoint a = first->GetPosition().CenterPoint(), b = second->GetPosition().CenterPoint();
  EXPECT_GE(a.x, 270) << "moved";
  EXPECT_EQ(b.x - a.x, 160) << "moved together";
  EXPECT_EQ(b.y, a.y);
  EXPECT_TRUE(first->GetSelected() && second->GetSelected()) << "a drag keeps the selection";
}

TEST_F(SelectToolTest, MoreThanFourSelectedObjectsMoveWithAnOutline) {
  std::vector<CElem*> row;
  for (int i = 0; i < 5; ++i) row.push_back(SymbolAt(200 + 160 * i, 200));
  for (int n : {4, 5}) {
    view.Select(nullptr);
    for (int i = 0; i < n; ++i) view.Select(row[static_cast<size_t>(i)], true);
    const CPoint last = row[static_cast<size_t>(n - 1)]->GetPosition().CenterPoint();
    const CPoint press = row[0]->GetPosition().CenterPoint() + CPoint(0, -29);
    Down(press);
    EXPECT_EQ(SelectTool()->IsOutlineShown(), n > 4) << n;
    Move(press + CPoint(40, 0), MK_LBUTTON);
    EXPECT_EQ(view.GetFocusRects().size(), n > 4 ? 1u : 0u) << n;
    Up(press + CPoint(40, 0));
    EXPECT_TRUE(view.GetFocusRects().empty());
    EXPECT_EQ(row[static_cast<size_t>(n - 1)]->GetPosition().CenterPoint(), last + CPoint(40, 0)) << n;
  }
}

TEST_F(SelectToolTest, TheObjectUnderTheMouseIsEmphasisedUntilTheViewClearsIt) {
  CElem* first = SymbolAt(200, 200);
  CElem* second = SymbolAt(360, 200);
  ASSERT_TRUE(first && second);
  Move(CPoint(200, 171));
  EXPECT_EQ(first->GetEmphasized(), 1);
  // Moving to another object hands the emphasis on.
  Move(CPoint(360, 171));
  EXPECT_EQ(first->GetEmphasized(), 0);
  EXPECT_EQ(second->GetEmphasized(), 1);
  // Only the select tool's emphasis is cleared, and only while it is current.
  CDrawTool::m_nCurrentShape = Tools::kShapeWire;
  view.ClearToolHilite();
  EXPECT_EQ(second->GetEmphasized(), 1);
  CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
  view.ClearToolHilite();
  EXPECT_EQ(second->GetEmphasized(), 0);
}

TEST_F(SelectToolTest, ASymbolLetsGoOfTheWiresItDraggedWhenTheDragEnds) {
  CElem* symbol = SymbolAt(200, 200);
  CSpoj* wire = WireFrom(CPoint(200, 240));
  ASSERT_TRUE(symbol && wire);
  Down(CPoint(200, 171));
  Move(CPoint(280, 171), MK_LBUTTON);
  Up(CPoint(280, 171));
  ASSERT_EQ(wire->GetEndingPoint(true), CPoint(280, 240));
  EXPECT_TRUE(symbol->GetWireEnds().empty());
  // The wire is taken elsewhere; moving the symbol later by other means must not drag
  // (or reach into) a wire it no longer holds.
  wire->MoveBy(CSize(0, 400));
  const std::vector<CPoint> placed = Points(wire);
  view.Select(symbol);
  symbol->MoveBy(CSize(20, 0));
  EXPECT_EQ(Points(wire), placed);
}

TEST_F(SelectToolTest, EscapeDuringAPressLeavesNoBandNoMovingSymbolAndKeepsTheMoveAsAStep) {
  // A rubber band broken off leaves no rectangle on the screen.
  Down(CPoint(120, 100));
  Move(CPoint(260, 260), MK_LBUTTON);
  ASSERT_EQ(view.GetFocusRects().size(), 1u);
  view.OnEscape();
  Up(CPoint(260, 260));
  EXPECT_TRUE(view.GetFocusRects().empty());

  // A drag broken off: the symbol stops moving and lets go of its wires; the move so far
  // is one undo step; the release that follows adds nothing.
  CElem* symbol = SymbolAt(200, 200);
  ASSERT_NE(symbol, nullptr);
  const int steps = doc.GetUndoCount();
  Down(CPoint(200, 171));
  Move(CPoint(240, 171), MK_LBUTTON);
  view.OnEscape();
  EXPECT_EQ(symbol->GetMoving(), 0);
  EXPECT_TRUE(symbol->GetWireEnds().empty());
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
  Up(CPoint(240, 171));
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
  EXPECT_EQ(symbol->GetPosition().CenterPoint(), CPoint(240, 200));
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeSelect);
}

}  // namespace

TEST_F(SelectToolTest, ASymbolDraggedOntoAWireShowsTheConnectionUntilItIsDropped) {
  auto* wire = new CSpoj();
  wire->AddPoint(CPoint(280, 500));
  wire->AddPoint(CPoint(280, 900));
  doc.Add(wire);
  doc.CheckPoint(L"wire");
  const size_t wires = Wires().size();
  const int steps = doc.GetUndoCount();
  CElem* symbol = SymbolAt(200, 200);
  ASSERT_NE(symbol, nullptr);
  Down(CPoint(200, 171));
  Move(CPoint(280, 671), MK_LBUTTON);  // pins at 660 and 740, on the wire
  EXPECT_EQ(view.GetConnectionPreview(), symbol);
  // Here the symbol's own wire, rerouted to follow its lower pin, runs back over both
  // pins: a symbol is never connected into a wire that ends on it.
  Move(CPoint(480, 671), MK_LBUTTON);
  EXPECT_EQ(view.GetConnectionPreview(), nullptr);
  Move(CPoint(280, 671), MK_LBUTTON);
  EXPECT_EQ(view.GetConnectionPreview(), symbol);
  Up(CPoint(280, 671));
  EXPECT_EQ(view.GetConnectionPreview(), nullptr);
  EXPECT_EQ(Wires().size(), wires + 1);  // cut in two at the pins
  // The move and the connection are one step: one undo brings back both.
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
  view.Select(nullptr);
  doc.Undo();
  EXPECT_EQ(Wires().size(), wires);
  ASSERT_NE(SymbolAt(200, 200), nullptr);
  symbol = SymbolAt(200, 200);
  view.Select(nullptr);

  // Two symbols moved together show nothing.
  CElem* other = SymbolAt(360, 200);
  view.Select(nullptr);
  view.Select(symbol);
  view.Select(other, true);
  Down(CPoint(360, 171));
  Move(CPoint(360, 371), MK_LBUTTON);
  Move(CPoint(280, 671), MK_LBUTTON);
  EXPECT_EQ(view.GetConnectionPreview(), nullptr);
  Up(CPoint(280, 671));
}

TEST_F(SelectToolTest, DeletingASymbolThatCutAWireJoinsItAgainInOneStep) {
  // The symbol goes into the wire without wires of its own: one it carried along would run
  // past it onto the wire's other piece and join the two before it is deleted.
  for (CSpoj* own : Wires())
    if (own->GetEndingPoint(true) == CPoint(200, 240) || own->GetEndingPoint(false) == CPoint(200, 240)) doc.Remove(own);
  auto* wire = new CSpoj();
  wire->AddPoint(CPoint(280, 500));
  wire->AddPoint(CPoint(280, 900));
  doc.Add(wire);
  doc.CheckPoint(L"wire");
  const size_t wires = Wires().size();
  Down(CPoint(200, 171));
  Move(CPoint(280, 671), MK_LBUTTON);
  Up(CPoint(280, 671));
  ASSERT_EQ(Wires().size(), wires + 1);
  CElem* symbol = SymbolAt(280, 700);
  ASSERT_NE(symbol, nullptr);
  view.Select(symbol);
  const int steps = doc.GetUndoCount();
  view.DeleteSelection(false, false);
  EXPECT_EQ(SymbolAt(280, 700), nullptr);
  EXPECT_EQ(Wires().size(), wires);  // whole again
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
  // One undo brings the symbol back in its cut wire, not beside a whole one.
  doc.Undo();
  EXPECT_NE(SymbolAt(280, 700), nullptr);
  EXPECT_EQ(Wires().size(), wires + 1);
}

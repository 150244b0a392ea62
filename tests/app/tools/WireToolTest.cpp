// The wire and junction tools driven with the mouse on a diagram view.
#include "ToolTestFixture.h"
#include "tools/WireTool.h"
#include "views/ViewPanes.h"

namespace {

using tooltest::ToolTest;
using Tools::CDrawTool;

class WireToolTest : public ToolTest {
 protected:
  Tools::QWireTool* WireTool() { return dynamic_cast<Tools::QWireTool*>(CDrawTool::FindTool(Tools::kShapeWire)); }
  // Draws a wire from pin a to pin b: hover over a, click, hover over b, click.
  void DrawPinToPin(CPoint a, CPoint b, UINT command = Tools::kCmdWireOrthogonal) {
    Command(command);
    Move(a + CPoint(3, -2));
    Down(a + CPoint(3, -2));
    Move(b + CPoint(-3, 2));
    Down(b + CPoint(-3, 2));
  }
  // A horizontal and a vertical wire crossing at (1200, 700); the vertical one.
  CSpoj* AddCrossing() {
    auto* h = new CSpoj(CRect(1000, 700, 1400, 700));
    h->AddPoint(CPoint(1000, 700));
    h->AddPoint(CPoint(1400, 700));
    auto* v = new CSpoj(CRect(1200, 500, 1200, 900));
    v->AddPoint(CPoint(1200, 500));
    v->AddPoint(CPoint(1200, 900));
    doc.AddWire(h);
    doc.AddWire(v);
    return v;
  }
};

TEST_F(WireToolTest, AWireDrawnFromPinToPinIsOneUndoStepAndTheToolStartsAgain) {
  ASSERT_TRUE(window.GetClientRect().PtInRect(Client(CPoint(700, 400))));
  const size_t before = Wires().size();
  const int steps = doc.GetUndoCount();
  Command(Tools::kCmdWireOrthogonal);
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeWire);
  Move(CPoint(203, 158));
  // The wire exists from the first move; the marker shows the pin it snapped to.
  ASSERT_EQ(Wires().size(), before + 1);
  EXPECT_EQ(view.GetRedPoint().IsShown(), 1);
  EXPECT_EQ(view.GetRedPoint().GetPoint(), CPoint(200, 160));
  EXPECT_EQ(WireTool()->GetStep(), 1);
  EXPECT_TRUE(window.captured);
  Down(CPoint(203, 158));
  Move(CPoint(357, 162));
  EXPECT_EQ(view.GetRedPoint().GetPoint(), CPoint(360, 160));
  Down(CPoint(357, 162));

  CSpoj* wire = Wires().back();
  EXPECT_EQ(Points(wire), (std::vector<CPoint>{{200, 160}, {360, 160}}));
  EXPECT_TRUE(wire->Is_connected_first());
  EXPECT_TRUE(wire->Is_connected_last());
  EXPECT_EQ(wire->GetWireShape(), 0);
  EXPECT_FALSE(wire->Get_Sloping());
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
  EXPECT_EQ(view.GetRedPoint().IsShown(), 0);
  EXPECT_EQ(WireTool()->GetWire(), nullptr);
  EXPECT_EQ(window.posted, std::vector<UINT>{Tools::kCmdWireOrthogonal});
  window.RunPosted(view);
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeWire);
}

TEST_F(WireToolTest, AWireEndingOnTheMiddleOfAWireGetsAConnectionDotThere) {
  DrawPinToPin(CPoint(200, 160), CPoint(360, 160));
  ASSERT_EQ(Points(Wires().back()).size(), 2u);
  const size_t count = Wires().size();
  // A sloping wire from a free lower pin of row 1 onto the middle of that wire.
  Command(Tools::kCmdWireSloping);
  Move(CPoint(522, 378));
  Down(CPoint(522, 378));
  Move(CPoint(282, 162));
  EXPECT_EQ(view.GetRedPoint().IsShown(), 2);
  EXPECT_EQ(view.GetRedPoint().GetPoint(), CPoint(282, 160));
  Down(CPoint(282, 162));
  ASSERT_EQ(Wires().size(), count + 1);
  CSpoj* wire = Wires().back();
  EXPECT_EQ(Points(wire).front(), CPoint(520, 380));
  EXPECT_EQ(Points(wire).back(), CPoint(282, 160));
  EXPECT_EQ(wire->GetWireShape(), 2);
  EXPECT_TRUE(wire->Get_Sloping());
  EXPECT_EQ(window.posted.back(), Tools::kCmdWireSloping);
}

// Junctions made by either wire tool, a wire starting on a wire's middle and one from a
// pin ending on it, keep their dots through later changes undone and redone: a symbol dragged, the
// junctions' own steps undone and redone.
TEST_F(WireToolTest, JunctionDotsOfTheWireToolsSurviveUndoAndRedo) {
  auto dots = [&] {
    int n = 0;
    for (CSpoj* w : Wires()) n += (w->GetWireShape() & 1) + ((w->GetWireShape() & 2) >> 1);
    return n;
  };
  int row = 0;
  for (UINT command : {Tools::kCmdWireOrthogonal, Tools::kCmdWireSloping}) {
    SCOPED_TRACE(command);
    const int y = 600 + 400 * row++;
    auto* across = new CSpoj(CRect(1000, y, 1400, y));
    across->AddPoint(CPoint(1000, y));
    across->AddPoint(CPoint(1400, y));
    doc.AddWire(across);
    FreshHistory();
    const int before = dots();
    // Starting on the middle, ended free with the right button.
    Command(command);
    Move(CPoint(1101, y + 2));
    Down(CPoint(1101, y + 2));
    Move(CPoint(1100, y + 100));
    RDown(CPoint(1100, y + 100));
    window.RunPosted(view);
    if (Tool()) Tool()->OnCancel(&view);
    ASSERT_EQ(dots(), before + 1) << "a dot where the wire starts";
    // From a free upper pin of row 0 onto the middle.
    const CPoint pin(840 + 160 * (row - 1), 160);
    Command(command);
    Move(pin + CPoint(3, -2));
    Down(pin + CPoint(3, -2));
    Move(CPoint(1301, y + 2));
    Down(CPoint(1301, y + 2));
    window.RunPosted(view);
    if (Tool()) Tool()->OnCancel(&view);
    CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
    const int made = dots();
    EXPECT_EQ(made, before + 2) << "and where the other ends";
    // A symbol dragged, undone, redone, undone; the junctions' steps undone and redone.
    Down(CPoint(200, 171));
    Move(CPoint(240, 171), MK_LBUTTON);
    Up(CPoint(240, 171));
    view.Select(nullptr);
    EXPECT_EQ(dots(), made);
    doc.Undo();
    EXPECT_EQ(dots(), made) << "the drag undone";
    doc.Redo();
    EXPECT_EQ(dots(), made) << "the drag redone";
    doc.Undo();
    EXPECT_EQ(dots(), made);
    doc.Undo();
    doc.Redo();
    EXPECT_EQ(dots(), made) << "the last junction undone and redone";
  }
}

TEST_F(WireToolTest, PinToleranceFollowsSensitivityAndZoom) {
  // Sensitivity 7: 49 units at zoom 100, 25 at zoom 200 (rounded); a pin is taken only
  // when nearer than that.
  struct Case {
    int zoom, offset;
    bool snaps;
  } cases[] = {{100, 48, true}, {100, 49, false}, {200, 24, true}, {200, 25, false}};
  for (const Case& c : cases) {
    view.SetZoom(c.zoom);
    Command(Tools::kCmdWireOrthogonal);
    Move(CPoint(520 + c.offset, 160));
    EXPECT_EQ(WireTool()->GetStep() == 1, c.snaps) << c.zoom << " " << c.offset;
    WireTool()->OnCancel(&view);
  }
}

TEST_F(WireToolTest, APinWinsOverANearerWireVertexAndALeftClickNeedsAConnection) {
  Command(Tools::kCmdWireOrthogonal);
  // Nothing near: a left click starts nothing.
  Move(CPoint(1000, 700));
  EXPECT_EQ(WireTool()->GetStep(), 0);
  Down(CPoint(1000, 700));
  EXPECT_EQ(WireTool()->GetStep(), 0);
  // The pin at (200, 240) is also the first vertex of a diagram wire: the pin is taken.
  Move(CPoint(200, 244));
  EXPECT_EQ(WireTool()->GetStartKind(), 1);
  // The right button starts a free wire anywhere.
  WireTool()->OnCancel(&view);
  Command(Tools::kCmdWireOrthogonal);
  Move(CPoint(1000, 700));
  RDown(CPoint(1000, 700));
  EXPECT_EQ(WireTool()->GetStep(), 2);
  EXPECT_FALSE(WireTool()->GetWire()->Is_connected_first());
}

TEST_F(WireToolTest, EscapeRemovesTheUnfinishedWireAndBackspaceOnTwoPointsCancels) {
  const size_t before = Wires().size();
  Command(Tools::kCmdWireOrthogonal);
  Move(CPoint(203, 158));
  Down(CPoint(203, 158));
  ASSERT_EQ(Wires().size(), before + 1);
  Tool()->OnBackspace(&view);
  EXPECT_EQ(Wires().size(), before);
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeSelect);
  EXPECT_EQ(window.posted, std::vector<UINT>{Tools::kCmdSelect});
  EXPECT_EQ(WireTool()->GetWire(), nullptr);
}

TEST_F(WireToolTest, AFreeEndOnAnotherWiresFreeEndJoinsTheTwoWires) {
  // A free wire from (1000, 600) to (1100, 600), ended with the right button.
  Command(Tools::kCmdWireSloping);
  Move(CPoint(1000, 600));
  RDown(CPoint(1000, 600));
  Move(CPoint(1100, 600));
  RDown(CPoint(1100, 600));
  const size_t count = Wires().size();
  const int steps = doc.GetUndoCount();
  window.RunPosted(view);
  // A second wire starts on its free end and ends free further on: one wire remains.
  Move(CPoint(1101, 601));
  EXPECT_EQ(WireTool()->GetStartKind(), 3);
  Down(CPoint(1101, 601));
  Move(CPoint(1200, 600));
  RDown(CPoint(1200, 600));
  // The joined wire keeps no point in line with both neighbours.
  ASSERT_EQ(Wires().size(), count);
  EXPECT_EQ(Points(Wires().back()), (std::vector<CPoint>{{1000, 600}, {1200, 600}}));
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
}

TEST_F(WireToolTest, TheJunctionToolSetsAJunctionOnTheFirstCrossingInReach) {
  AddCrossing();
  const int objects = doc.GetObjectsFromCurrentLayer()->GetCount();
  const int steps = doc.GetUndoCount();
  Command(Tools::kCmdJunction);
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeJunction);
  // 100 units away (Manhattan) is too far.
  Move(CPoint(1260, 740));
  Down(CPoint(1260, 740));
  EXPECT_EQ(doc.GetObjectsFromCurrentLayer()->GetCount(), objects);
  Move(CPoint(1240, 740));
  EXPECT_EQ(view.GetRedPoint().GetPoint(), CPoint(1200, 700));
  Down(CPoint(1240, 740));
  EXPECT_EQ(doc.GetObjectsFromCurrentLayer()->GetCount(), objects + 1);
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
  EXPECT_EQ(window.posted, std::vector<UINT>{Tools::kCmdSelect});
}

TEST_F(WireToolTest, AWireBegunWithoutAPointIsNotLeftBehindWhenTheToolIsLeft) {
  // The tool makes its wire on the first move; leaving it then, by any command, must
  // not leave an empty (but numbered) wire in the page.
  const size_t before = Wires().size();
  for (UINT leave : {Tools::kCmdSelect, Tools::kCmdWireSloping, Tools::kCmdWireOrthogonal, Tools::kCmdPan,
                     UINT{32772} /* rectangle */}) {
    Command(Tools::kCmdWireOrthogonal);
    Move(CPoint(280, 270));
    ASSERT_EQ(Wires().size(), before + 1) << leave;
    Command(leave);
    EXPECT_EQ(Wires().size(), before) << leave;
    if (CDrawTool::m_nCurrentShape == Tools::kShapePan) Command(Tools::kCmdPan);
  }
  // A wire with points is the user's: it stays as drawn.
  Command(Tools::kCmdWireOrthogonal);
  Move(CPoint(280, 270));
  RDown(CPoint(280, 270));
  Move(CPoint(280, 330));
  Command(Tools::kCmdSelect);
  EXPECT_EQ(Wires().size(), before + 1);
}

TEST_F(WireToolTest, TurningThePageOrDocumentWhileDrawingLeavesNoEmptyWireAndTheToolDrawsThere) {
  const int second = doc.AddPageByName(L"two");
  doc.SetCurrentPage(0, false);
  const size_t before = Wires().size();
  Command(Tools::kCmdWireOrthogonal);
  Move(CPoint(280, 270));
  ASSERT_EQ(Wires().size(), before + 1);
  doc.SetCurrentPage(second, false);
  // The new page is empty: no pin of the first page is snapped to.
  Move(CPoint(203, 158));
  EXPECT_EQ(WireTool()->GetStep(), 0);
  // A free wire on the new page.
  Move(CPoint(280, 270));
  RDown(CPoint(280, 270));
  Move(CPoint(280, 330));
  RDown(CPoint(280, 330));
  EXPECT_EQ(Wires().size(), 1u);
  doc.SetCurrentPage(0, false);
  EXPECT_EQ(Wires().size(), before);

  // The same when the pointer goes over the view of another diagram.
  tooltest::Diagram other;
  tooltest::LoadToolPage(other, dir.path() / "other.sxe");
  QSxeView otherView;
  FakeViewWindow otherWindow{800, 600};
  other.AddView(&otherView);
  otherView.SetWindow(&otherWindow);
  otherView.OnInitialUpdate();
  otherView.m_bViewActive = 1;
  std::vector<CSpoj*> otherWires;
  other.GetDocShared()->GetAllWiresFromCurrentLayer(otherWires);
  const size_t otherBefore = otherWires.size();
  Command(Tools::kCmdWireOrthogonal);
  Move(CPoint(280, 270));
  ASSERT_EQ(Wires().size(), before + 1);
  CPoint at(203, 158);
  otherView.DocToClient(at);
  otherView.OnMouseMove(0, at);
  EXPECT_EQ(Wires().size(), before);
  EXPECT_EQ(WireTool()->GetStep(), 1);
  otherWires.clear();
  other.GetDocShared()->GetAllWiresFromCurrentLayer(otherWires);
  EXPECT_EQ(otherWires.size(), otherBefore + 1);
  WireTool()->OnCancel(&otherView);
  otherView.SetWindow(nullptr);
}

TEST_F(WireToolTest, TheToolLetsGoOfWiresTheDocumentDeletes) {
  // Undo reloads the page: the tool's wire and page wires are gone with it.
  DrawPinToPin(CPoint(200, 160), CPoint(360, 160));
  const size_t drawn = Wires().size();
  window.RunPosted(view);
  Move(CPoint(280, 270));
  ASSERT_NE(WireTool()->GetWire(), nullptr);
  doc.Undo();
  EXPECT_EQ(WireTool()->GetWire(), nullptr);
  Move(CPoint(203, 158));
  EXPECT_EQ(WireTool()->GetStep(), 1);
  EXPECT_EQ(Wires().size(), drawn);  // the drawn wire undone, the new one begun
  WireTool()->OnCancel(&view);

  // A page wire deleted while a wire is drawn is no longer snapped to.
  auto* target = new CSpoj(CRect(1000, 500, 1000, 900));
  target->AddPoint(CPoint(1000, 500));
  target->AddPoint(CPoint(1000, 900));
  doc.AddWire(target);
  Command(Tools::kCmdWireSloping);
  Move(CPoint(203, 158));
  Down(CPoint(203, 158));
  Move(CPoint(1002, 700));
  ASSERT_EQ(view.GetRedPoint().IsShown(), 2);
  doc.Remove(target);
  Move(CPoint(1002, 702));
  EXPECT_EQ(view.GetRedPoint().IsShown(), 0);
}

TEST_F(WireToolTest, TheJunctionToolSetsNoJunctionWhereThePageHasNoCrossing) {
  CSpoj* v = AddCrossing();
  const int second = doc.AddPageByName(L"two");
  doc.SetCurrentPage(0, false);
  Command(Tools::kCmdJunction);
  // The page is turned: the crossing of the first page is not offered on the second.
  doc.SetCurrentPage(second, false);
  Move(CPoint(1200, 700));
  EXPECT_EQ(view.GetRedPoint().IsShown(), 0);
  Down(CPoint(1200, 700));
  EXPECT_EQ(doc.GetObjectsFromCurrentLayer()->GetCount(), 0);

  // A crossing gone since the pointer found it (one wire deleted) gets no junction.
  doc.SetCurrentPage(0, false);
  Move(CPoint(1200, 700));
  ASSERT_EQ(view.GetRedPoint().IsShown(), 2);
  const int objects = doc.GetObjectsFromCurrentLayer()->GetCount();
  doc.Remove(v);
  Down(CPoint(1200, 700));
  EXPECT_EQ(doc.GetObjectsFromCurrentLayer()->GetCount(), objects - 1);
  EXPECT_EQ(view.GetRedPoint().IsShown(), 0);
}

TEST_F(WireToolTest, AWireJoinedToAFreeEndPassesOnHowItsOtherEndIsConnected) {
  // A free wire T from (1100, 460) down to (1100, 520).
  Command(Tools::kCmdWireOrthogonal);
  Move(CPoint(1100, 460));
  RDown(CPoint(1100, 460));
  Move(CPoint(1100, 520));
  RDown(CPoint(1100, 520));
  window.RunPosted(view);
  const size_t count = Wires().size();
  CSpoj* target = Wires().back();
  ASSERT_FALSE(target->Is_connected_first());
  // A wire from the free pin (1000, 380), with a corner, onto T's free first end: it is
  // joined to T, whose first end is now on the pin and so connected.
  Move(CPoint(1002, 382));
  Down(CPoint(1002, 382));
  Move(CPoint(1000, 460));
  Down(CPoint(1000, 460));
  Move(CPoint(1098, 462));
  Down(CPoint(1098, 462));
  ASSERT_EQ(Wires().size(), count);
  EXPECT_EQ(Points(target), (std::vector<CPoint>{{1000, 380}, {1000, 460}, {1100, 460}, {1100, 520}}));
  EXPECT_TRUE(target->Is_connected_first());
  EXPECT_FALSE(target->Is_connected_last());
  EXPECT_EQ(target->GetWireShape(), 0);
}

// A right-angled wire heading off at a slant reaches a pin on another row and column
// through corners: no segment of it slopes.
TEST_F(WireToolTest, ARightAngledWireToAPinOffItsLinesHasNoSlopingSegment) {
  for (const CPoint target : {CPoint(520, 380), CPoint(680, 300 + 80)}) {
    Command(Tools::kCmdWireOrthogonal);
    Move(CPoint(203, 158));
    Down(CPoint(203, 158));
    // Towards the pin at a slant: the moving end follows a diagonal.
    Move(CPoint(300, 250));
    Move(target + CPoint(3, -2));
    ASSERT_EQ(view.GetRedPoint().IsShown(), 1) << target.x;
    Down(target + CPoint(3, -2));
    CSpoj* wire = Wires().back();
    const std::vector<CPoint> points = Points(wire);
    ASSERT_GE(points.size(), 3u);
    EXPECT_EQ(points.front(), CPoint(200, 160));
    EXPECT_EQ(points.back(), target);
    for (size_t i = 1; i < points.size(); ++i)
      EXPECT_TRUE(points[i].x == points[i - 1].x || points[i].y == points[i - 1].y)
          << "segment " << i << " of the wire to " << target.x << "," << target.y;
    EXPECT_TRUE(wire->Is_connected_last());
    window.RunPosted(view);
  }
}

// The button's release after the click that finishes a wire reaches the select tool (the
// wire tool hands over until its restart): it draws no band left from an earlier
// selection, which would stay on the screen after Esc.
TEST_F(WireToolTest, TheReleaseAfterTheFinishingClickDrawsNoOldBand) {
  Down(CPoint(1000, 700));
  Move(CPoint(1100, 800), MK_LBUTTON);
  Up(CPoint(1100, 800));
  ASSERT_TRUE(view.GetFocusRects().empty());
  Command(Tools::kCmdWireOrthogonal);
  Move(CPoint(203, 158));
  Down(CPoint(203, 158));
  Up(CPoint(203, 158));
  Move(CPoint(357, 162));
  Down(CPoint(357, 162));
  ASSERT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeSelect);
  Up(CPoint(357, 162));
  EXPECT_TRUE(view.GetFocusRects().empty());
  window.RunPosted(view);
  Command(Tools::kCmdEscape);
  EXPECT_TRUE(view.GetFocusRects().empty());
  EXPECT_FALSE(window.captured);
}

TEST_F(WireToolTest, NoJoinAtAnEndThatIsConnectedToTheMiddleOfAWire) {
  auto* across = new CSpoj(CRect(1000, 600, 1400, 600));
  across->AddPoint(CPoint(1000, 600));
  across->AddPoint(CPoint(1400, 600));
  doc.AddWire(across);
  // T starts on the middle of that wire (a dot there) and ends free below.
  Command(Tools::kCmdWireSloping);
  Move(CPoint(1201, 602));
  Down(CPoint(1201, 602));
  Move(CPoint(1200, 700));
  RDown(CPoint(1200, 700));
  window.RunPosted(view);
  CSpoj* t = Wires().back();
  ASSERT_EQ(Points(t).front(), CPoint(1200, 600));
  ASSERT_EQ(t->GetWireShape(), 1);
  const size_t count = Wires().size();
  // A wire from the free pin (1000, 380) ending on T's first end: joining there would
  // bury T's connection to the crossing wire inside one long wire.
  Move(CPoint(1002, 382));
  Down(CPoint(1002, 382));
  Move(CPoint(1100, 380));
  Down(CPoint(1100, 380));
  Move(CPoint(1201, 601));
  Down(CPoint(1201, 601));
  EXPECT_EQ(Wires().size(), count + 1);
  EXPECT_EQ(Points(t).front(), CPoint(1200, 600));
  EXPECT_EQ(t->GetWireShape(), 1);
}

}  // namespace

namespace {

using tooltest::ToolTest;

class ListingPanes : public IViewPanes {
 public:
  ListingPanes() { SetViewPanes(this); }
  ~ListingPanes() override { SetViewPanes(nullptr); }
  void UpdateExplorer(CDocument*) override { ++refills; }
  void ObjectAdded(CDocument* doc, CDrawObj* obj) override { added.push_back({doc, obj}); }
  void ObjectRemoved(CDrawObj* obj) override { removed.push_back(obj); }
  int refills = 0;
  std::vector<std::pair<CDocument*, CDrawObj*>> added;
  std::vector<CDrawObj*> removed;
};

class WireToolScreenTest : public ToolTest {};

// The click that ends a right-angled wire on a pin reshapes it to reach the pin: all of
// it is drawn anew, not only what the last mouse move left on the screen.
TEST_F(WireToolScreenTest, TheWireReshapedByTheFinishingClickIsDrawnAnew) {
  Command(Tools::kCmdWireOrthogonal);
  Move(CPoint(203, 158));
  Down(CPoint(203, 158));
  Move(CPoint(517, 302));
  window.invalidated.clear();
  Down(CPoint(517, 302));
  CSpoj* wire = Wires().back();
  ASSERT_EQ(Points(wire).back(), CPoint(520, 300));
  for (const CPoint& p : Points(wire)) {
    const CPoint c = Client(p);
    bool covered = false;
    for (const CRect& r : window.invalidated) covered = covered || r.PtInRect(c);
    EXPECT_TRUE(covered) << p.x << "," << p.y;
  }
}

// The explorer follows the objects the wire tool makes and removes: a finished wire gets
// its line, an abandoned one loses it.
TEST_F(WireToolScreenTest, TheExplorerHearsOfTheWiresMadeAndRemoved) {
  ListingPanes panes;
  Command(Tools::kCmdWireOrthogonal);
  Move(CPoint(203, 158));
  CSpoj* first = Wires().back();
  ASSERT_EQ(panes.added.size(), 1u);
  EXPECT_EQ(panes.added[0].first, &doc);
  EXPECT_EQ(panes.added[0].second, first);
  Down(CPoint(203, 158));
  Move(CPoint(357, 162));
  Down(CPoint(357, 162));
  EXPECT_GE(panes.refills, 1) << "the finished wire is listed";
  window.RunPosted(view);
  Move(CPoint(522, 378));
  ASSERT_EQ(panes.added.size(), 2u);
  CDrawObj* second = panes.added[1].second;
  Command(Tools::kCmdSelect);  // back to the select tool: the begun wire goes
  EXPECT_EQ(panes.removed, std::vector<CDrawObj*>{second});
}

}  // namespace

// The line, polyline, polygon and Bézier tool driven with the mouse and keys on a
// diagram view.
#include "KeyState.h"
#include "ToolTestFixture.h"
#include "tools/PolyTool.h"

namespace {

using tooltest::ToolTest;
using Tools::CDrawTool;

// Plays short scripts of mouse and key acts against a view and compares the points, undo steps and
// current tool left behind. Run turns the acts into view messages, Lines reads the resulting
// objects back from the document, and LaterEdit followed by an undo shows what the history really
// holds. The tests choose a tool by command number before they send input. Where steps are
// counted, the history is made fresh before the drawing starts.
class PolyToolTest : public ToolTest {
 protected:
  struct Act {
    enum Kind { kMove, kClick, kDouble, kRight, kBack, kEsc } kind;
    CPoint p{0, 0};
    // Read for kMove and kClick alone; a double or right click is sent without Ctrl or Shift
    // whatever stands here.
    UINT flags = 0;
  };
  void Run(const std::vector<Act>& acts) {
    for (const Act& a : acts) {
      switch (a.kind) {
        case Act::kMove: Move(a.p, a.flags); break;
        case Act::kClick:
          // The pointer arrives before the button goes down, as with a real mouse, so the moving
          // point already lies at the place being clicked.
          Move(a.p, a.flags);
          Down(a.p, MK_LBUTTON | a.flags);
          Up(a.p, a.flags);
          break;
        case Act::kDouble:
          Move(a.p);
          Down(a.p);
          Up(a.p);
          // Windows sends a double click as press, release, double-click message, release. The
          // tool has therefore already taken a normal click at this point when the message comes.
          view.OnLButtonDblClk(MK_LBUTTON, Client(a.p));
          Up(a.p);
          break;
        case Act::kRight:
          Move(a.p);
          RDown(a.p);
          view.OnRButtonUp(0, Client(a.p));
          break;
        case Act::kBack: view.OnKeyDown(VK_BACK); break;
        case Act::kEsc: Command(Tools::kCmdEscape); break;
      }
    }
  }
  // The drawn lines (no wires), in document order.
  std::vector<QPoly*> Lines() {
    std::vector<QPoly*> out;
    // Wires are QPoly objects too, so without this test those on the page would be counted as
    // drawn lines.
    for (QPoly* p : Objects<QPoly>())
      if (!p->IsWire()) out.push_back(p);
    return out;
  }
  // The cast gives null when the shape belongs to a tool of another class.
  Tools::QPolyTool* PolyTool(int shape) { return dynamic_cast<Tools::QPolyTool*>(CDrawTool::FindTool(shape)); }
  // Something else changed and recorded after the tool's work.
  void LaterEdit() {
    doc.AddJunction(CPoint(3000, 3000));
    doc.CheckPoint(L"later");
  }
};

// The expected points follow from the acts. With Ctrl, C lies (100, 120) from B; the nearest
// direction is the diagonal, and the mean 110 gives (1310, 1110). After Backspace the end moves
// again from B: E lies (300, 120) away, nearer to the horizontal, which gives (1500, 1000). Esc
// finishes a line that has a size, keeping its moving point as the last one.
TEST_F(PolyToolTest, APolylineGrowsByClicksAndIsOneStepRecordedFinished) {
  const CPoint A(1000, 1000), B(1200, 1000), C(1300, 1120), D(1300, 1300), E(1500, 1120);
  using K = Act::Kind;
  const struct {
    const char* what;
    std::vector<Act> acts;
    std::vector<CPoint> points;
    int steps;
  } cases[] = {
      {"double click", {{K::kClick, A}, {K::kClick, B}, {K::kDouble, D}}, {A, B, D}, 1},
      {"right click after moving", {{K::kClick, A}, {K::kClick, B}, {K::kMove, D}, {K::kRight, D}}, {A, B, D}, 1},
      {"Ctrl keeps to 45 degrees", {{K::kClick, A}, {K::kClick, B}, {K::kMove, C, MK_CONTROL}, {K::kEsc}},
       {A, B, CPoint(1310, 1110)}, 1},
      {"Backspace takes back the moving point",
       {{K::kClick, A}, {K::kClick, B}, {K::kClick, C}, {K::kMove, D}, {K::kBack}, {K::kMove, E, MK_CONTROL}, {K::kEsc}},
       {A, B, CPoint(1500, 1000)}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Command(32817);
    // Lines of earlier cases stay in the document, so the count is compared with the one before
    // this case.
    const size_t lines = Lines().size();
    FreshHistory();
    Run(c.acts);
    // Finishing only posts the command for the select tool; it must run before the current shape
    // is checked below.
    window.RunPosted(view);
    ASSERT_EQ(Lines().size(), lines + 1);
    EXPECT_EQ(Points(Lines().back()), c.points);
    EXPECT_EQ(Lines().back()->GetShape(), CDrawObj::shapePolyline);
    EXPECT_EQ(Steps(), c.steps);
    EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeSelect);
    EXPECT_EQ(PolyTool(Tools::kShapePolyline)->GetObject(), nullptr);
    // Undoing a later change gives back the line as it was finished.
    LaterEdit();
    // A step recorded before the last point was settled would come back here with other points.
    // The line is looked up afresh, since an undo may replace the objects.
    doc.Undo();
    ASSERT_EQ(Lines().size(), lines + 1);
    EXPECT_EQ(Points(Lines().back()), c.points);
  }
}

TEST_F(PolyToolTest, TheFirstClickGivesTwoPointsAndALineEndsWithItsSecond) {
  Command(32771);
  FreshHistory();
  Move(CPoint(1000, 1000));
  EXPECT_TRUE(Lines().empty());
  Down(CPoint(1000, 1000));
  ASSERT_EQ(Lines().size(), 1u);
  QPoly* line = Lines()[0];
  // The second point is the moving end. It starts on the first and follows the pointer until the
  // next press.
  EXPECT_EQ(Points(line), (std::vector<CPoint>{{1000, 1000}, {1000, 1000}}));
  EXPECT_TRUE(line->GetSelected());
  Move(CPoint(1200, 1100));
  EXPECT_EQ(Points(line), (std::vector<CPoint>{{1000, 1000}, {1200, 1100}}));
  Down(CPoint(1200, 1100));
  // The second press fixes the moving end and adds no third point.
  EXPECT_EQ(Points(line), (std::vector<CPoint>{{1000, 1000}, {1200, 1100}}));
  EXPECT_EQ(Steps(), 1);
  // The tool stays: the next click starts the next line.
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeLine);
  Move(CPoint(1400, 1000));
  Down(CPoint(1400, 1000));
  EXPECT_EQ(Lines().size(), 2u);
  EXPECT_EQ(Points(line), (std::vector<CPoint>{{1000, 1000}, {1200, 1100}}));
}

// Each tool given up before its object has a size (one click and Esc, clicks on one
// point and a double click there, a line's second click on its first) leaves nothing and
// records nothing: the step undone before can still be redone.
TEST_F(PolyToolTest, AnObjectGivenUpBeforeItHasASizeLeavesNothing) {
  const CPoint at(1000, 1000);
  const struct {
    UINT command;
    std::vector<Act> acts;
  } cases[] = {
      {32771, {{Act::kClick, at}, {Act::kEsc}}},
      {32771, {{Act::kClick, at}, {Act::kClick, at}}},
      {32817, {{Act::kClick, at}, {Act::kEsc}}},
      {32817, {{Act::kClick, at}, {Act::kClick, at}, {Act::kDouble, at}}},
      {32782, {{Act::kClick, at}, {Act::kEsc}}},
      {32782, {{Act::kClick, at}, {Act::kMove, CPoint(1200, 1000)}, {Act::kMove, at}, {Act::kRight, at}}},
      {32838, {{Act::kClick, at}, {Act::kEsc}}},
      {32838, {{Act::kClick, at}, {Act::kDouble, at}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.command << ", " << c.acts.size() << " acts");
    FreshHistory();
    // An edit taken back leaves one step to redo. Recording anything new would drop it, so the
    // redo count at the end also reveals a step that the undo count might miss.
    LaterEdit();
    doc.Undo();
    ASSERT_EQ(doc.GetRedoCount(), 1);
    Command(c.command);
    Run(c.acts);
    // Some cases end with the tool still active; this gives up whatever it holds before the
    // checks.
    Command(Tools::kCmdEscape);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(doc.GetRedoCount(), 1);
  }
}

TEST_F(PolyToolTest, BackspaceKeepsTwoPointsAndPutsThePointerOnTheMovingEnd) {
  Command(32782);  // a polygon
  Run({{Act::kClick, CPoint(1000, 1000)}, {Act::kMove, CPoint(1200, 1000)}});
  QPoly* polygon = Lines().back();
  EXPECT_EQ(polygon->GetShape(), CDrawObj::shapePolygon);
  // A position no point maps to here, so the check below passes only if Backspace itself moved the
  // pointer.
  window.pointer = CPoint(-1, -1);
  view.OnKeyDown(VK_BACK);
  EXPECT_EQ(polygon->GetPointsCount(), 2);
  EXPECT_EQ(window.pointer, Client(CPoint(1200, 1000)));
  // The click makes a third point that moves to (1200, 1200). Backspace removes it, and the second
  // point becomes the moving end again.
  Run({{Act::kClick, CPoint(1200, 1000)}, {Act::kMove, CPoint(1200, 1200)}, {Act::kBack}});
  EXPECT_EQ(Points(polygon), (std::vector<CPoint>{{1000, 1000}, {1200, 1000}}));
  EXPECT_EQ(window.pointer, Client(CPoint(1200, 1000)));
}

// The curve's points as the construction of its control points gives them, worked out
// by hand; the last click lies within the pin tolerance (7 * 7 at zoom 100) of the pin
// at (1480, 380), where the curve ends.
TEST_F(PolyToolTest, ABezierCurveOfThreeSegmentsEndsOnAPin) {
  Command(32838);
  // Without pins gathered by the tool, the curve would have nothing to end on.
  ASSERT_FALSE(PolyTool(Tools::kShapeBezier)->GetPins().empty());
  FreshHistory();
  Run({{Act::kClick, CPoint(1000, 1000)}});
  QPoly* curve = Lines().back();
  EXPECT_EQ(curve->GetShape(), CDrawObj::shapeBezier);
  EXPECT_EQ(Points(curve), (std::vector<CPoint>{{1000, 1000}, {1000, 1000}, {1002, 1002}, {1003, 1003}}));
  Move(CPoint(1400, 1000));
  EXPECT_EQ(Points(curve), (std::vector<CPoint>{{1000, 1000}, {1150, 1001}, {1250, 1001}, {1400, 1000}}));
  Down(CPoint(1400, 1000));
  // The finished first segment has its controls a quarter of the way in: 400 / 4 = 100 gives x =
  // 1100 and 1300. The level offset of 0 becomes 1, hence y = 1001. Three more points start the
  // next segment.
  EXPECT_EQ(Points(curve), (std::vector<CPoint>{{1000, 1000},
                                                 {1100, 1001},
                                                 {1300, 1001},
                                                 {1400, 1000},
                                                 {1400, 1000},
                                                 {1401, 1001},
                                                 {1402, 1001}}));
  Move(CPoint(1400, 600));
  // The controls beside the joint (1400, 1000) lie opposite each other, which keeps the curve
  // smooth. Their offset is an eighth of the way between the neighbouring ends: (1000, 1000) to
  // (1400, 600) is (400, -400), so (50, -50) either side.
  EXPECT_EQ(Points(curve), (std::vector<CPoint>{{1000, 1000},
                                                 {1100, 1001},
                                                 {1350, 1050},
                                                 {1400, 1000},
                                                 {1450, 950},
                                                 {1401, 750},
                                                 {1400, 600}}));
  Down(CPoint(1400, 600));
  // One starting point and three for each segment: 1 + 3 * 3 = 10.
  EXPECT_EQ(curve->GetPointsCount(), 10);
  EXPECT_EQ(Points(curve)[7], CPoint(1437, 550));
  EXPECT_EQ(Points(curve)[8], CPoint(1401, 601));
  EXPECT_EQ(view.GetRedPoint().IsShown(), 0);
  Move(CPoint(1480, 380));
  EXPECT_EQ(view.GetRedPoint().IsShown(), 1);
  // Pressed 20 off the pin both ways, yet the end lands on it, and no fourth segment is begun. The
  // joint at (1400, 600) now has neighbours (80, -620) apart, so its controls lie (10, -77) either
  // side: (1390, 677) and (1410, 523).
  Down(CPoint(1500, 400));
  const std::vector<CPoint> finished = {{1000, 1000}, {1100, 1001}, {1350, 1050}, {1400, 1000}, {1450, 950},
                                        {1390, 677},  {1400, 600},  {1410, 523},  {1450, 463},  {1480, 380}};
  EXPECT_EQ(Points(curve), finished);
  // The curve is one step, however many clicks made it; the select tool follows.
  EXPECT_EQ(Steps(), 1);
  // The command is only checked as posted, not run.
  EXPECT_EQ(window.posted, std::vector<UINT>{Tools::kCmdSelect});
  EXPECT_EQ(PolyTool(Tools::kShapeBezier)->GetObject(), nullptr);
  LaterEdit();
  doc.Undo();
  EXPECT_EQ(Points(Lines().back()), finished);
}

TEST_F(PolyToolTest, ABezierCurveStartsOnAPinAndLosesWholeSegmentsToBackspace) {
  Command(32838);
  Run({{Act::kClick, CPoint(1495, 395)}, {Act::kClick, CPoint(1400, 1000)}, {Act::kMove, CPoint(1600, 1000)}});
  QPoly* curve = Lines().back();
  // The click was 15 off the pin both ways; the start is drawn onto it.
  EXPECT_EQ(curve->GetPoint(0).ToCPoint(), CPoint(1480, 380));
  ASSERT_EQ(curve->GetPointsCount(), 7);
  // A segment is three points, so 7 become 4. The second Backspace changes nothing, because one
  // segment is the least a curve keeps.
  view.OnKeyDown(VK_BACK);
  EXPECT_EQ(curve->GetPointsCount(), 4);
  view.OnKeyDown(VK_BACK);
  EXPECT_EQ(curve->GetPointsCount(), 4);
}

TEST_F(PolyToolTest, ControlOffsetsNeverVanish) {
  // A quarter of 3 is 0 in whole numbers, and it becomes 1 whichever the sign; larger offsets keep
  // theirs, as -8 gives -2.
  EXPECT_EQ(Tools::QPolyTool::Towards(CPoint(0, 0), CPoint(3, -3)), CPoint(1, 1));
  EXPECT_EQ(Tools::QPolyTool::Towards(CPoint(0, 0), CPoint(-8, 400)), CPoint(-2, 100));
  // Halves round away from zero: -3.5 to -4 and 3.5 to 4.
  EXPECT_EQ(Tools::QPolyTool::Mid(CPoint(0, 0), CPoint(-7, 7)), CPoint(-4, 4));
}

}  // namespace

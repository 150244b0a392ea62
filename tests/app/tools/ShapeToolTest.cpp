// The rectangle, circle, three-point arc and point tools driven with the mouse on a
// diagram view.
#include "ToolTestFixture.h"
#include "drawing/DrawRect.h"
#include "drawing/QArc_3_P.h"
#include "drawing/QCircle.h"
#include "foundation/QTranslator.h"
#include "tools/ShapeTools.h"

namespace {

using tooltest::ToolTest;
using Tools::CDrawTool;

class ShapeToolTest : public ToolTest {
 protected:
  // Presses, drags and releases the left button.
  void Drag(CPoint from, CPoint to) {
    Move(from);
    Down(from);
    Move(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2), MK_LBUTTON);
    Move(to, MK_LBUTTON);
    Up(to);
  }
  void Click(CPoint p) {
    Move(p);
    Down(p);
    Up(p);
  }
  // Something else changed and recorded after the tool's work.
  void LaterEdit() {
    doc.AddJunction(CPoint(3000, 3000));
    doc.CheckPoint(L"later");
  }
};

TEST_F(ShapeToolTest, EachRectangleToolDrawsOneShapeOfItsKindPerDragInOneStep) {
  const struct {
    UINT command;
    int shape;
    int code;
  } cases[] = {{32772, Tools::kShapeRect, CDrawObj::shapeRectangle},
               {32773, Tools::kShapeRoundRect, CDrawObj::shapeRoundRectangle},
               {32774, Tools::kShapeEllipse, CDrawObj::shapeEllipse},
               {32907, Tools::kShapeChord, CDrawObj::shapeChord},
               {32908, Tools::kShapePie, CDrawObj::shapePie},
               {32909, Tools::kShapeArc, CDrawObj::shapeArc}};
  int y = 400;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    Command(c.command);
    const size_t shapes = Objects<QRect>().size();
    FreshHistory();
    Drag(CPoint(1100, y), CPoint(1293, y + 58));  // the corner snaps to the raster of 20
    ASSERT_EQ(Objects<QRect>().size(), shapes + 1);
    QRect* shape = Objects<QRect>().back();
    EXPECT_EQ(shape->GetShape(), c.code);
    EXPECT_EQ(shape->GetPosition(), CRect(1100, y, 1300, y + 60));
    EXPECT_EQ(Steps(), 1);
    // The tool stays for the next shape.
    EXPECT_EQ(CDrawTool::m_nCurrentShape, c.shape);
    EXPECT_TRUE(window.captured);
    y += 120;
  }
  // A press released where it was pressed leaves nothing and hands over to the select tool.
  const size_t shapes = Objects<QRect>().size();
  FreshHistory();
  Click(CPoint(1500, 1000));
  EXPECT_EQ(Objects<QRect>().size(), shapes);
  EXPECT_EQ(Steps(), 0);
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeSelect);
  // So does a press released a little off, or after a drag back, where the corner snaps
  // to the point pressed, and a drag along one side only: no shape without a size, and
  // no step.
  const struct {
    CPoint via, end;
  } drags[] = {{CPoint(1503, 1004), CPoint(1503, 1004)},
               {CPoint(1700, 1200), CPoint(1501, 1002)},
               {CPoint(1700, 1000), CPoint(1700, 1000)}};
  for (const auto& d : drags) {
    SCOPED_TRACE(d.end.x * 10000 + d.end.y);
    Command(32772);
    const CPoint from(1500, 1000);
    Move(from);
    Down(from);
    Move(d.via, MK_LBUTTON);
    Move(d.end, MK_LBUTTON);
    Up(d.end);
    EXPECT_EQ(Objects<QRect>().size(), shapes);
    EXPECT_EQ(Steps(), 0);
  }
}

TEST_F(ShapeToolTest, TheCircleComesWithTheFirstMoveAndIsOneStepWhenItsRadiusIsClicked) {
  Command(33163);
  FreshHistory();
  Move(CPoint(1000, 1000));
  ASSERT_EQ(Objects<QCircle>().size(), 1u);
  QCircle* circle = Objects<QCircle>()[0];
  EXPECT_EQ(Steps(), 0);
  const CPoint centre = AsSeen(CPoint(1013, 1007));  // the circle tool does not snap
  Move(centre);
  EXPECT_EQ(circle->GetCenter().ToCPoint(), centre);
  Down(centre);
  Up(centre);
  EXPECT_EQ(Steps(), 0) << "the centre is no step of its own";
  Move(centre + CPoint(50, 0));
  EXPECT_EQ(circle->GetCenter().ToCPoint(), centre);
  EXPECT_EQ(circle->GetRadius(), 50);
  Down(centre + CPoint(50, 0));
  Up(centre + CPoint(50, 0));
  EXPECT_EQ(Steps(), 1);
  // The next move brings the next circle; Esc takes it away again, recording nothing.
  Move(CPoint(1300, 900));
  ASSERT_EQ(Objects<QCircle>().size(), 2u);
  Down(CPoint(1300, 900));
  Up(CPoint(1300, 900));
  Command(Tools::kCmdEscape);
  EXPECT_EQ(Objects<QCircle>(), std::vector<QCircle*>{circle});
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeSelect);
}

TEST_F(ShapeToolTest, ACircleOfNoRadiusGoesAndLeavesNoStateWithIt) {
  Command(33163);
  Move(CPoint(1000, 1000));
  Down(CPoint(1000, 1000));
  Up(CPoint(1000, 1000));
  Down(CPoint(1000, 1000));
  Up(CPoint(1000, 1000));
  EXPECT_TRUE(Objects<QCircle>().empty());
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeSelect);
  // Undoing a later change must not bring it back.
  LaterEdit();
  doc.Undo();
  EXPECT_TRUE(Objects<QCircle>().empty());

  // Esc after the centre click, too.
  Command(33163);
  Move(CPoint(1000, 1000));
  Down(CPoint(1000, 1000));
  Up(CPoint(1000, 1000));
  Command(Tools::kCmdEscape);
  EXPECT_TRUE(Objects<QCircle>().empty());
  LaterEdit();
  doc.Undo();
  EXPECT_TRUE(Objects<QCircle>().empty());
}

TEST_F(ShapeToolTest, TheArcTakesThreeClicksAndIsOneStep) {
  Command(33192);
  EXPECT_EQ(ui.statuses.back().text, QTranslator::GetTranslator()->TranslateString(L"ids_dim_specify_1st_point"));
  FreshHistory();
  const CPoint points[] = {AsSeen(CPoint(1000, 1000)), AsSeen(CPoint(1100, 900)), AsSeen(CPoint(1200, 1000))};
  for (const CPoint& p : points) Click(p);
  ASSERT_EQ(Objects<QArc_3_P>().size(), 1u);
  const QArc_3_P* arc = Objects<QArc_3_P>()[0];
  EXPECT_EQ(arc->GetPoint1().ToCPoint(), points[0]);
  EXPECT_EQ(arc->GetPoint2().ToCPoint(), points[1]);
  EXPECT_EQ(arc->GetPoint3().ToCPoint(), points[2]);
  EXPECT_FALSE(arc->GetSelected());
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeArc3P);

  // Three clicks in one place make no arc.
  for (int i = 0; i < 3; ++i) Click(CPoint(1300, 800));
  EXPECT_EQ(Objects<QArc_3_P>().size(), 1u);
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeSelect);
}

class PointToolTest : public ShapeToolTest {
 protected:
  // A wire of three points, selected, with the point tool chosen.
  CSpoj* SelectedWire() {
    auto* wire = new CSpoj(CRect(1000, 1000, 1400, 1200));
    for (const CPoint& p : {CPoint(1000, 1000), CPoint(1400, 1000), CPoint(1400, 1200)}) wire->AddPoint(p);
    doc.AddWire(wire);
    doc.CheckPoint(L"wire");
    view.Select(wire);
    Command(33121);
    return wire;
  }
  Tools::QAddRemovePointTool* PointTool() {
    return dynamic_cast<Tools::QAddRemovePointTool*>(CDrawTool::FindTool(Tools::kShapeAddRemovePoint));
  }
};

TEST_F(PointToolTest, AWireGainsAndLosesPointsEachAStepAndKeepsTwo) {
  CSpoj* wire = SelectedWire();
  FreshHistory();

  // On a segment, away from its vertices: a point is added there.
  const CPoint onEdge = AsSeen(CPoint(1200, 1001));
  Move(onEdge);
  EXPECT_EQ(PointTool()->GetAction(), Tools::QAddRemovePointTool::kAdd);
  EXPECT_EQ(window.programCursor, Tools::QAddRemovePointTool::kCursorAdd);
  Down(onEdge);
  Up(onEdge);
  const std::vector<CPoint> added = {{1000, 1000}, onEdge, {1400, 1000}, {1400, 1200}};
  EXPECT_EQ(Points(wire), added);
  EXPECT_EQ(Steps(), 1);
  EXPECT_TRUE(doc.IsModified());

  // On an inner vertex (an odd handle of the wire): it goes.
  Move(CPoint(1400, 1000));
  EXPECT_EQ(PointTool()->GetAction(), Tools::QAddRemovePointTool::kRemove);
  EXPECT_EQ(window.programCursor, Tools::QAddRemovePointTool::kCursorRemove);
  Down(CPoint(1400, 1000));
  Up(CPoint(1400, 1000));
  EXPECT_EQ(Points(wire), (std::vector<CPoint>{{1000, 1000}, onEdge, {1400, 1200}}));
  EXPECT_EQ(Steps(), 2);

  // Down to two points, the ends stay.
  Move(onEdge);
  Down(onEdge);
  Up(onEdge);
  ASSERT_EQ(wire->GetPointsCount(), 2);
  Move(CPoint(1000, 1000));
  EXPECT_EQ(PointTool()->GetAction(), Tools::QAddRemovePointTool::kNone);
  EXPECT_NE(window.programCursor, Tools::QAddRemovePointTool::kCursorRemove);
  Down(CPoint(1000, 1000));
  Up(CPoint(1000, 1000));
  EXPECT_EQ(wire->GetPointsCount(), 2);
  EXPECT_EQ(Steps(), 3);

  // Each change comes back one undo at a time.
  doc.Undo();
  ASSERT_EQ(Objects<CSpoj>().back()->GetPointsCount(), 3);
  doc.Undo();
  EXPECT_EQ(Points(Objects<CSpoj>().back()), added);
}

TEST_F(PointToolTest, AClickAfterTheModelWasReplacedTouchesNothing) {
  SelectedWire();
  const CPoint onEdge = AsSeen(CPoint(1200, 1001));
  Move(onEdge);
  ASSERT_EQ(PointTool()->GetAction(), Tools::QAddRemovePointTool::kAdd);
  LaterEdit();
  doc.Undo();  // the page is loaded anew: the wire the tool saw is gone
  FreshHistory();
  Down(onEdge);
  Up(onEdge);
  EXPECT_EQ(Steps(), 0);
  EXPECT_EQ(Objects<CSpoj>().back()->GetPointsCount(), 3);
}

TEST_F(PointToolTest, APolylineHasNoClosingEdgeToAddTo) {
  auto* line = new QPoly(CRect(1000, 600, 1400, 1000), CDrawObj::shapePolyline);
  for (const CPoint& p : {CPoint(1000, 600), CPoint(1400, 600), CPoint(1400, 1000)}) line->AddPoint(p);
  doc.Add(line);
  view.Select(line);
  Command(33121);
  // On the line from the last point back to the first, which a polyline does not draw.
  Move(CPoint(1200, 800));
  EXPECT_EQ(PointTool()->GetAction(), Tools::QAddRemovePointTool::kNone);
  Move(CPoint(1400, 800));
  EXPECT_EQ(PointTool()->GetAction(), Tools::QAddRemovePointTool::kAdd);
  EXPECT_EQ(PointTool()->GetIndex(), 2);
}

}  // namespace

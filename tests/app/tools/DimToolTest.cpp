// The linear, aligned and circle dimension tools driven with the mouse on a diagram
// view: snapping, the direction of a linear dimension, the circle's diameter, the
// marker over the content, and what is left when the work is broken off.
#include "ToolTestFixture.h"
#include "drawing/DrawRect.h"
#include "drawing/QCircle.h"
#include "drawing/QDimCircle.h"
#include "drawing/QDimLine.h"
#include "foundation/QTranslator.h"
#include "tools/DimTools.h"

namespace {

using tooltest::ToolTest;
using Tools::CDrawTool;

constexpr UINT kLinear = 33141, kAligned = 33142, kCircle = 33147;

class DimToolTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    if (HasFatalFailure()) return;
    // A rectangle whose corners the measured points snap to, and a circle of radius 301.
    doc.Add(new QRect(CRect(2000, 1000, 2600, 1400), CDrawObj::shapeRectangle));
    auto* circle = new QCircle(CPoint(3000, 2000));
    circle->SetTangent(CPoint(3301, 2000));
    doc.Add(circle);
    FreshHistory();
  }
  // The first move of a dimension makes it; the next ones snap.
  void Click(CPoint p) {
    Move(p);
    Move(p);
    Down(p);
    Up(p);
  }
  Tools::QDimTool* LineTool(int shape) { return dynamic_cast<Tools::QDimTool*>(CDrawTool::FindTool(shape)); }
  Tools::QDimToolCircle* CircleTool() {
    return dynamic_cast<Tools::QDimToolCircle*>(CDrawTool::FindTool(Tools::kShapeDimCircle));
  }
  CString Status() const { return ui.statuses.empty() ? CString() : ui.statuses.back().text; }
  static CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }
  size_t Markers() {
    size_t n = 0;
    for (const ToolOverlay& o : view.GetToolOverlays()) n += o.kind == ToolOverlay::kSquare;
    return n;
  }
};

TEST_F(DimToolTest, ThreeClicksMakeALinearDimensionBetweenSnappedCornersInOneStep) {
  Command(kLinear);
  EXPECT_EQ(Status(), Tr(L"ids_dim_specify_1st_point"));
  Click(CPoint(2030, 1040));  // within 100 of the corner (2000, 1000)
  Click(CPoint(2650, 1330));  // of (2600, 1400)
  EXPECT_EQ(Status(), Tr(L"ids_dim_specify_3rd_point"));
  Move(CPoint(2300, 900));
  QDimLine* dim = LineTool(Tools::kShapeDimLinear)->GetDim();
  ASSERT_TRUE(dim);
  EXPECT_EQ(dim->GetPointA().ToCPoint(), CPoint(2000, 1000));
  EXPECT_EQ(dim->GetPointB().ToCPoint(), CPoint(2600, 1400));
  // Above the span of A and B: a horizontal dimension through the snapped point.
  EXPECT_EQ(dim->GetDirection(), QDimLine::dir_horizontal);
  EXPECT_EQ(dim->GetPointC().ToCPoint(), CPoint(2300, 900));
  Down(CPoint(2300, 900));
  Up(CPoint(2300, 900));
  EXPECT_FALSE(LineTool(Tools::kShapeDimLinear)->GetDim());
  ASSERT_EQ(Objects<QDimLine>().size(), 1u);
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(Status(), Tr(L"ids_dim_specify_1st_point"));
  // The tool stays for the next one, which the next move begins.
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeDimLinear);
  Move(CPoint(2400, 1800));
  EXPECT_EQ(Objects<QDimLine>().size(), 2u);
  Command(Tools::kCmdEscape);
  EXPECT_EQ(Objects<QDimLine>().size(), 1u);
  EXPECT_EQ(Steps(), 1);
}

TEST_F(DimToolTest, AMeasuredPointSnapsOnlyWithin100Units) {
  const struct {
    CPoint mouse;
    bool snaps;
  } cases[] = {{CPoint(2060, 1060), true}, {CPoint(1940, 1000), true}, {CPoint(2000, 1110), false},
               {CPoint(2080, 1080), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mouse.x << "," << c.mouse.y);
    Command(kAligned);
    Move(c.mouse);
    Move(c.mouse);
    QDimLine* dim = LineTool(Tools::kShapeDimAligned)->GetDim();
    ASSERT_TRUE(dim);
    EXPECT_EQ(dim->GetPointA().ToCPoint(), c.snaps ? CPoint(2000, 1000) : AsSeen(c.mouse));
    Command(Tools::kCmdEscape);
  }
  // The nearest point wins, not the first one listed.
  EXPECT_EQ(Tools::QDimTool::SnapToPoints({CPoint(0, 0), CPoint(50, 0), CPoint(40, 0)}, CPoint(45, 0)),
            CPoint(50, 0));
}

TEST_F(DimToolTest, ALinearDimensionTakesItsDirectionFromWhereTheThirdPointLies) {
  const CPoint a(0, 0), b(600, 400);
  const struct {
    CPoint p;
    int direction;
  } cases[] = {
      {CPoint(300, -200), QDimLine::dir_horizontal},  // above the span
      {CPoint(300, 700), QDimLine::dir_horizontal},   // below
      {CPoint(900, 200), QDimLine::dir_vertical},     // beside
      {CPoint(300, 200), QDimLine::dir_horizontal},   // inside: along the longer side
      {CPoint(900, 900), QDimLine::dir_none},         // outside both spans: as it was
  };
  for (const auto& c : cases)
    EXPECT_EQ(Tools::QDimToolLinear::DirectionFor(a, b, c.p), c.direction) << c.p.x << "," << c.p.y;
  // Inside a taller box: along y.
  EXPECT_EQ(Tools::QDimToolLinear::DirectionFor(CPoint(0, 0), CPoint(200, 800), CPoint(100, 400)),
            QDimLine::dir_vertical);

  // Outside both spans the direction stays; a dimension left without one is not kept.
  Command(kLinear);
  Click(CPoint(2000, 1000));
  Click(CPoint(2600, 1400));
  Click(CPoint(3400, 2400));
  EXPECT_TRUE(Objects<QDimLine>().empty());
  EXPECT_EQ(Steps(), 0);
  // The aligned tool always measures along A-B.
  Command(kAligned);
  Click(CPoint(2000, 1000));
  Click(CPoint(2600, 1400));
  Move(CPoint(3400, 2400));
  ASSERT_TRUE(LineTool(Tools::kShapeDimAligned)->GetDim());
  EXPECT_EQ(LineTool(Tools::kShapeDimAligned)->GetDim()->GetDirection(), QDimLine::dir_aligned);
}

TEST_F(DimToolTest, ACircleDimensionMeasuresTheDiameterWithOneOrTwoArrows) {
  Command(kCircle);
  EXPECT_EQ(Status(), Tr(L"ids_dim_select_circle"));
  // Far from the circle nothing is found and a click does nothing.
  Click(CPoint(3000, 1500));
  EXPECT_EQ(CircleTool()->GetStep(), 0);
  Click(CPoint(3340, 2000));  // 39 units outside the circle, on its right
  EXPECT_EQ(CircleTool()->GetStep(), 1);
  QDimCircle* dim = CircleTool()->GetDim();
  ASSERT_TRUE(dim);
  EXPECT_EQ(dim->GetPointA().ToCPoint(), CPoint(3301, 2000));
  // In the opposite half: a diameter through the centre, its end on the raster of 15
  // degrees nearest to the mouse.
  Move(CPoint(2700, 2010));
  EXPECT_TRUE(dim->Get_Has_2_Arrows());
  EXPECT_EQ(dim->GetPointB().ToCPoint(), CPoint(2699, 2000));
  EXPECT_EQ(dim->GetPointA().ToCPoint(), CPoint(3301, 2000));
  // In the near half: one arrow, A on the circle toward the mouse.
  Move(CPoint(3000, 1600));
  EXPECT_FALSE(dim->Get_Has_2_Arrows());
  EXPECT_EQ(dim->GetPointA().ToCPoint(), CPoint(3000, 1699));
  // Within a quarter radius of the centre A stays.
  Move(CPoint(3040, 2000));
  EXPECT_EQ(dim->GetPointA().ToCPoint(), CPoint(3000, 1699));
  Move(CPoint(3500, 2000));
  Down(CPoint(3500, 2000));
  Up(CPoint(3500, 2000));
  ASSERT_EQ(Objects<QDimCircle>().size(), 1u);
  EXPECT_EQ(Objects<QDimCircle>()[0]->Get_Value(), 602);
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(Status(), Tr(L"ids_dim_select_circle"));
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeDimCircle);
}

TEST_F(DimToolTest, OneMarkerFollowsTheSnappedPointAndAZoomDropsIt) {
  Command(kLinear);
  for (int i = 0; i < 20; ++i) Move(CPoint(1900 + 40 * i, 1000 + 10 * i));
  EXPECT_EQ(Markers(), 1u);
  // The first point's marker stays while the second is chosen; both go at the end.
  Click(CPoint(2000, 1000));
  Move(CPoint(2600, 1400));
  EXPECT_EQ(Markers(), 2u);
  Click(CPoint(2600, 1400));
  Click(CPoint(2300, 800));
  EXPECT_EQ(Markers(), 0u);
  // A zoom or a scroll drops the marker; the next move draws exactly one again.
  for (int i = 0; i < 3; ++i) Move(CPoint(2000 + 10 * i, 1000));
  ASSERT_EQ(Markers(), 1u);
  view.SetZoom(200);
  EXPECT_EQ(Markers(), 0u);
  EXPECT_FALSE(LineTool(Tools::kShapeDimLinear)->GetMarker().IsShown());
  Move(CPoint(2020, 1000));
  Move(CPoint(2030, 1010));
  EXPECT_EQ(Markers(), 1u);
  view.ScrollToPosition(CPoint(100, 100));
  EXPECT_EQ(Markers(), 0u);
  // Esc takes the marker away with the dimension.
  Move(CPoint(2020, 1000));
  Command(Tools::kCmdEscape);
  EXPECT_EQ(Markers(), 0u);
  EXPECT_TRUE(Objects<QDimLine>().size() == 1u);
}

TEST_F(DimToolTest, AnotherToolsCommandOrUndoMidDimensionLeavesNone) {
  for (UINT command : {kLinear, kCircle}) {
    for (bool undo : {false, true}) {
      SCOPED_TRACE(testing::Message() << command << (undo ? " undo" : " command"));
      FreshHistory();
      doc.AddJunction(CPoint(3000, 3000));
      doc.CheckPoint(L"something to undo");
      Command(command);
      Click(command == kCircle ? CPoint(3300, 2000) : CPoint(2000, 1000));
      Move(CPoint(2700, 2100));
      if (undo)
        doc.Undo();
      else
        Command(32772);  // the rectangle tool
      EXPECT_TRUE(Objects<QDimLine>().empty());
      EXPECT_TRUE(Objects<QDimCircle>().empty());
      EXPECT_EQ(Markers(), 0u);
      EXPECT_EQ(CDrawTool::m_nCurrentShape, undo ? Tools::kShapeSelect : Tools::kShapeRect);
      // The tool starts afresh in the model as it is now.
      Command(command);
      Move(CPoint(2000, 1000));
      Move(CPoint(2010, 1000));
      Command(Tools::kCmdEscape);
    }
  }
}

}  // namespace

// Three-point arcs: the arc through the points and its direction, the straight line that
// stands for it when the points define no circle, hit tests, handles and the element.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LogProbe.h"
#include "Markup.h"
#include "RecordingDC.h"
#include "RecordingPropertyChanger.h"
#include "documents/QDocZdg.h"
#include "documents/QLayer.h"
#include "drawing/ObjColors.h"
#include "drawing/QArc_3_P.h"

namespace {

std::unique_ptr<QArc_3_P> Make(CPoint a, CPoint b, CPoint c) {
  auto arc = std::make_unique<QArc_3_P>(a);
  arc->Set_Point_2(b);
  arc->Set_Point_3(c);
  return arc;
}

std::string Save(const CDrawObj& obj) {
  CMarkup m;
  obj.SaveToXml(&m);
  std::string doc = m.GetDocUtf8();
  while (!doc.empty() && (doc.back() == '\n' || doc.back() == '\r')) doc.pop_back();
  return doc;
}

std::vector<double> Args(const CRecordingDC& dc, const char* op) {
  const auto calls = dc.Calls(op);
  return calls.empty() ? std::vector<double>() : calls[0].args;
}

}  // namespace

TEST(QArc_3_P, ArcRunsCounterclockwiseThroughTheSecondPoint) {
  // y grows downward: the arc from (0, 0) through (100, 100) to (200, 0) bulges below.
  for (bool reversed : {false, true}) {
    auto arc = reversed ? Make({200, 0}, {100, 100}, {0, 0}) : Make({0, 0}, {100, 100}, {200, 0});
    CRecordingDC dc;
    arc->Draw(&dc, ObjColors(), 1.0, 1.0, 1.0, 0);
    EXPECT_EQ(Args(dc, "Arc"), (std::vector<double>{0, -100, 200, 100, 0, 0, 200, 0}));
  }
  // Scaled coordinates.
  CRecordingDC dc;
  Make({0, 0}, {100, 100}, {200, 0})->Draw(&dc, ObjColors(), 0.5, 0.5, 1.0, 0);
  EXPECT_EQ(Args(dc, "Arc"), (std::vector<double>{0, -50, 100, 50, 0, 0, 100, 0}));
}

TEST(QArc_3_P, PointsWithoutCircleAreTheLineTheyAreDrawnAs) {
  const struct {
    CPoint p1, p2, p3;
    std::vector<double> line;  // MoveTo x, y, LineTo x, y
  } cases[] = {
      {{0, 0}, {100, 0}, {200, 0}, {0, 0, 200, 0}},    // on one line
      {{0, 0}, {0, 0}, {200, 0}, {0, 0, 200, 0}},      // first two the same: the line to the third
      {{0, 0}, {200, 0}, {200, 0}, {0, 0, 200, 0}},    // last two the same (the tool's second stage)
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.p2.x);
    auto arc = Make(c.p1, c.p2, c.p3);
    EXPECT_EQ(arc->IsValid(), 1);
    CRecordingDC dc;
    arc->Draw(&dc, ObjColors(), 1.0, 1.0, 1.0, 0);
    EXPECT_EQ(dc.Count("Arc"), 0u);
    std::vector<double> line = Args(dc, "MoveTo");
    const auto to = Args(dc, "LineTo");
    line.insert(line.end(), to.begin(), to.end());
    EXPECT_EQ(line, c.line);
    // Hit along the line, and selected only by a band that meets it.
    EXPECT_EQ(arc->Intersects(CPoint(100, 3), 5), 1);
    EXPECT_EQ(arc->Intersects(CPoint(100, 30), 5), 0);
    EXPECT_EQ(arc->Intersects(CRect(90, -10, 110, 10)), 1);
    EXPECT_EQ(arc->Intersects(CRect(90, 10, 110, 20)), 0);
    EXPECT_EQ(arc->Intersects(CRect(5000, 5000, 5100, 5100)), 0);
  }
  EXPECT_EQ(Make({5, 5}, {5, 5}, {5, 5})->IsValid(), 0);
}

TEST(QArc_3_P, HitTestsOnTheArc) {
  auto arc = Make({0, 0}, {100, 100}, {200, 0});  // centre (100, 0), radius 100, lower half
  EXPECT_EQ(arc->Intersects(CPoint(100, 100), 5), 1);
  EXPECT_EQ(arc->Intersects(CPoint(100, 50), 5), 0);    // inside the circle
  EXPECT_EQ(arc->Intersects(CPoint(100, -100), 5), 0);  // the other half of the circle
  EXPECT_EQ(arc->Intersects(CPoint(100, 108), 5), 0);   // outside the circle's square
  EXPECT_EQ(arc->Intersects(CRect(90, 90, 110, 110)), 1);
  EXPECT_EQ(arc->Intersects(CRect(90, -110, 110, -90)), 0);
  const CRect repaint = arc->GetInvalidateRect();
  EXPECT_LE(repaint.top, 0);
  EXPECT_GE(repaint.bottom, 100);
  EXPECT_GE(repaint.top, -5);
}

TEST(QArc_3_P, HandlesMoveThePointsAndTheArea) {
  auto arc = Make({0, 0}, {100, 100}, {200, 0});
  EXPECT_EQ(arc->GetHandleCount(1), 3);
  EXPECT_EQ(arc->GetHandle(2), CPoint(100, 100));
  const int logged = testutil::LogRecordsFrom("..\\common\\QArc_3_P");
  EXPECT_EQ(arc->GetHandle(4), CPoint(0, 0));
  EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\QArc_3_P"), logged + 1);
  int n = 3;
  arc->MoveHandleTo(n, CPoint(0, 200), 0);
  EXPECT_EQ(arc->GetPoint3().ToCPoint(), CPoint(0, 200));
  EXPECT_EQ(arc->GetPosition(), arc->GetInvalidateRect());
  arc->MoveBy(CSize(10, -10));
  EXPECT_EQ(arc->GetAxis(), CPoint(10, -10));
  bool changed = false;
  arc->ChangeProperty(PROP_POINT_B_X, L"150", changed, 0);
  EXPECT_TRUE(changed);
  EXPECT_EQ(arc->GetPoint2().ToCPoint(), CPoint(150, 90));
  RecordingPropertyChanger pc;
  arc->RegisterProps(&pc);
  EXPECT_EQ(pc.RowIds(), (std::vector<int>{PROP_POINT_A_X, PROP_POINT_A_Y, PROP_POINT_B_X, PROP_POINT_B_Y,
                                           PROP_POINT_C_X, PROP_POINT_C_Y, PROP_LINE_TYPE, PROP_LINE_TYPE_SCALE,
                                           PROP_LINE_COLOR, PROP_LINE_WIDTH}));
}

TEST(QArc_3_P, ElementRoundTripAndDocumentReading) {
  const char* xml = R"(<arc_3p p_1x="0" p_1y="0" p_2x="100.5" p_2y="100" p_3x="200" p_3y="0" op-lw="5" />)";
  CMarkup m;
  ASSERT_TRUE(m.SetDoc(FromUtf8(xml)));
  ASSERT_TRUE(m.FindElem());
  QArc_3_P arc(&m);
  EXPECT_EQ(Save(arc), xml);

  QDocZdg doc;
  doc.OnNewDocument();
  CMarkup layer{CString(L"<layer><arc_3p p_1x=\"5\" p_1y=\"5\" p_2x=\"5\" p_2y=\"5\" p_3x=\"5\" p_3y=\"5\"/>"
                        L"<arc_3p p_1x=\"0\" p_1y=\"0\" p_2x=\"100\" p_3x=\"200\" p_3y=\"0\"/></layer>")};
  ASSERT_TRUE(layer.FindElem(L"layer"));
  doc.LoadFromXmlElements(&layer, 0);
  // All points equal: dropped. A missing coordinate reads as 0.
  ASSERT_EQ(doc.Get_Current_Layer()->GetObjects()->GetCount(), 1);
  const auto* kept = dynamic_cast<QArc_3_P*>(doc.Get_Current_Layer()->GetObjects()->GetAt(0));
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->GetPoint2().ToCPoint(), CPoint(100, 0));
}

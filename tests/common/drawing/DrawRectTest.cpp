// Rectangles, rounded rectangles, ellipses, chords, pies, arcs and outlets: their
// elements read and written back, the reading rules, turning and mirroring, handles,
// hit tests at the edges of their bands, drawing, property rows, and outlets numbered
// as the pins of a turned symbol.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "DC.h"
#include "LogProbe.h"
#include "Markup.h"
#include "RecordingDC.h"
#include "RecordingPropertyChanger.h"
#include "documents/QDocSxe.h"
#include "documents/QDocZdg.h"
#include "documents/QLayer.h"
#include "drawing/DrawRect.h"
#include "drawing/ObjColors.h"
#include "electrical/CElem.h"
#include "foundation/QUtilsMath.h"

namespace {

using Shape = CDrawObj::Shape;

std::unique_ptr<QRect> Read(const CString& xml) {
  CMarkup m;
  EXPECT_TRUE(m.SetDoc(xml));
  EXPECT_TRUE(m.FindElem());
  return std::make_unique<QRect>(&m, QRect::ShapeFromElement(m.GetTagName()));
}

std::string Save(const CDrawObj& obj) {
  CMarkup m;
  obj.SaveToXml(&m);
  std::string doc = m.GetDocUtf8();
  while (!doc.empty() && (doc.back() == '\n' || doc.back() == '\r')) doc.pop_back();
  return doc;
}

// The shape as drawn: the drawing's point of a point of the shape's own frame.
CPoint Seen(const QRect& r, CPoint p) {
  XFORM xf;
  r.PrepareXForm(nullptr, xf, 1.0, 1.0);
  QUtilsMath::Transform(xf, p);
  return p;
}

}  // namespace

static void PrintTo(const CRect& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
static void PrintTo(const CPoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
static void PrintTo(const CSize& s, std::ostream* os) { *os << "[" << s.cx << ", " << s.cy << "]"; }

// ---- XML

TEST(QRect, EveryElementWritesBackWhatItRead) {
  const char* cases[] = {
      R"(<rect left="0" top="0" right="200" bottom="100" op-lw="5" op-fd="1" op-fc="255" a="300">)"
      "\n<text font=\"200,0,0,0,Tahoma,000000\">Motor</text>\n</rect>",
      R"(<roundRect left="100" top="200" right="400" bottom="300" rX="40" rY="40" />)",
      R"(<ellipse left="-50" top="-25.5" right="50" bottom="25.5" op-lc="255" a="-900" h="1" />)",
      R"(<chord left="0" top="0" right="100" bottom="100" bX="-40" bY="40" eX="40" eY="40" h="1" v="1" />)",
      R"(<pie left="0" top="0" right="100" bottom="100" bX="50" bY="0" eX="0" eY="-50" v="1" />)",
      // An arc with arrow heads keeps them, and the flip of a one-sided head.
      R"(<arc left="0" top="0" right="100" bottom="100" bX="50" bY="0" eX="0" eY="-50" af="1" op-at="6" />)",
      R"(<outlet x="120" y="80" />)",
  };
  for (const char* xml : cases) {
    SCOPED_TRACE(xml);
    auto shape = Read(FromUtf8(xml));
    EXPECT_EQ(Save(*shape), xml);
    // The next save of what was saved is the same text.
    EXPECT_EQ(Save(*Read(FromUtf8(Save(*shape).c_str()))), xml);
  }
}

TEST(QRect, ReadingRules) {
  // An outlet is its point; it has no size and is still kept.
  auto outlet = Read(L"<outlet x=\"120\" y=\"80\" left=\"1\" op-lw=\"9\"/>");
  EXPECT_EQ(outlet->GetPosition(), CRect(120, 80, 120, 80));
  EXPECT_EQ(outlet->IsValid(), 0);
  EXPECT_EQ(Save(*outlet), R"(<outlet x="120" y="80" />)");

  // Only an arc keeps its arrow type; an arc never keeps an angle.
  EXPECT_EQ(Read(L"<rect right=\"10\" bottom=\"10\" op-at=\"7\"/>")->GetObjProps().m_arrowType, 0);
  auto arc = Read(L"<arc right=\"10\" bottom=\"10\" op-at=\"7\" a=\"450\"/>");
  EXPECT_EQ(arc->GetObjProps().m_arrowType, 7);
  EXPECT_EQ(arc->GetAngle(), 0);

  // Missing attributes read as 0; the roundness of a rounded rectangle too.
  auto round = Read(L"<roundRect left=\"0\" right=\"10\" bottom=\"10\" rX=\"7\"/>");
  EXPECT_EQ(round->GetRoundness(), CSize(7, 0));
  auto chord = Read(L"<chord right=\"100\" bottom=\"100\" bX=\"3\"/>");
  EXPECT_EQ(chord->GetStartOffset(), CSize(3, 0));
  EXPECT_EQ(chord->GetEndOffset(), CSize(0, 0));
  EXPECT_FALSE(chord->GetArrowFlip());
  EXPECT_EQ(chord->GetObjType(), CDrawObj::objRectangle);

  // Files without flips read unflipped.
  EXPECT_EQ(chord->GetFlipHor() + chord->GetFlipVer(), 0);
}

TEST(QRect, TextTurnsOfOlderFilesBecomeTheAngle) {
  const struct {
    int turns;
    CRect position;
    int angle;
  } cases[] = {
      {2, CRect(30, -30, 70, 70), 900},  // width and height exchanged about the centre
      {6, CRect(30, -30, 70, 70), -900},
      {1, CRect(0, 0, 100, 40), 450},
      {4, CRect(0, 0, 100, 40), -1800},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.turns);
    CString xml;
    xml.Format(L"<rect right=\"100\" bottom=\"40\"><text turns=\"%d\">T</text></rect>", c.turns);
    auto r = Read(xml);
    EXPECT_EQ(r->GetPosition(), c.position);
    EXPECT_EQ(r->GetAngle(), c.angle);
    EXPECT_EQ(r->GetText(), L"T");
    // Written back as the angle, never as turns.
    EXPECT_EQ(Save(*r).find("turns"), std::string::npos);
  }
}

TEST(QRect, DocumentKeepsValidShapesAndEveryOutlet) {
  QDocZdg part;
  part.OnNewDocument();
  const wchar_t* xml =
      L"<layer>"
      L"<rect left=\"0\" top=\"0\" right=\"0\" bottom=\"50\"/>"          // no width: dropped
      L"<ellipse left=\"0\" top=\"0\" right=\"50\" bottom=\"50\"/>"
      L"<outlet x=\"-100\" y=\"0\"/><outlet x=\"100\" y=\"0\"/>"
      L"<arc left=\"0\" top=\"0\" right=\"50\" bottom=\"50\" op-at=\"5\"/>"
      L"</layer>";
  CMarkup reader{CString(xml)};
  ASSERT_TRUE(reader.FindElem(L"layer"));
  ASSERT_TRUE(reader.IntoElem());
  int kept = 0;
  while (reader.FindElem()) kept += part.ProcessXmlElement(reader.GetTagName(), &reader, 0) != nullptr;
  EXPECT_EQ(kept, 4);
  EXPECT_EQ(part.Get_Current_Layer()->GetObjects()->GetCount(), 4);
  std::vector<CPoint> outlets;
  part.GetOutlets(outlets);
  EXPECT_EQ(outlets, (std::vector<CPoint>{CPoint(-100, 0), CPoint(100, 0)}));
  const CDrawObj* arc = part.Get_Current_Layer()->GetObjects()->GetAt(3);
  EXPECT_EQ(arc->GetObjProps().m_arrowType, 5);
}

// ---- turning and mirroring

TEST(QRect, TurningAndMirroringByShape) {
  const struct {
    Shape shape;
    int angleAfterTwoTurns;
  } cases[] = {
      {CDrawObj::shapeRectangle, 900},  {CDrawObj::shapeRoundRectangle, 900}, {CDrawObj::shapeEllipse, 900},
      {CDrawObj::shapeChord, 0},        {CDrawObj::shapePie, 0},              {CDrawObj::shapeArc, 0},
      {CDrawObj::shapeOutlet, 900},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.shape));
    QRect r(CRect(0, 0, 100, 60), c.shape);
    r.Otoc(2);
    EXPECT_EQ(r.GetAngle(), c.angleAfterTwoTurns);
    r.ToggleHorizontal(0);
    r.ToggleVertical(0);
    r.ToggleVertical(0);
    EXPECT_EQ(r.GetFlipHor(), 1);
    EXPECT_EQ(r.GetFlipVer(), 0);
    // A save and a read (an undo is one) keep the flips, except on an outlet, a point.
    CMarkup m;
    r.SaveToXml(&m);
    m.ResetPos();
    ASSERT_TRUE(m.FindElem());
    QRect back(&m, c.shape);
    EXPECT_EQ(back.GetFlipHor(), c.shape == CDrawObj::shapeOutlet ? 0 : 1);
    EXPECT_EQ(back.GetAngle(), c.shape == CDrawObj::shapeArc ? 0 : r.GetAngle());
  }
}

TEST(QRect, MirroredArcIsDrawnAndHitWhereItIsSeen) {
  // A quarter arc from the right (start) to the top (end) of a circle of radius 50.
  auto arc = Read(L"<arc left=\"0\" top=\"0\" right=\"100\" bottom=\"100\" bX=\"50\" bY=\"0\" eX=\"0\" eY=\"-50\"/>");
  const CPoint upperRight(88, 12);  // by the outline, inside the quarter
  const CPoint lowerRight(88, 88);
  EXPECT_EQ(arc->Intersects(upperRight, 3), 1);
  EXPECT_EQ(arc->Intersects(lowerRight, 3), 0);
  EXPECT_EQ(arc->Intersects(CRect(80, 10, 90, 20)), 1);
  EXPECT_EQ(arc->Intersects(CRect(80, 80, 90, 90)), 0);

  // Mirrored upside down the arc lies at the lower right; drawn, hit and repainted there.
  arc->ToggleHorizontal(0);
  EXPECT_EQ(Seen(*arc, upperRight), lowerRight);
  EXPECT_EQ(arc->Intersects(lowerRight, 3), 1);
  EXPECT_EQ(arc->Intersects(upperRight, 3), 0);
  EXPECT_EQ(arc->Intersects(CRect(80, 80, 90, 90)), 1);
  EXPECT_EQ(arc->Intersects(CRect(80, 10, 90, 20)), 0);
  const CRect repaint = arc->GetInvalidateRect();
  EXPECT_GE(repaint.bottom, 99);
  EXPECT_GE(repaint.top, 45);

  // And it comes back mirrored from its element.
  auto back = Read(FromUtf8(Save(*arc).c_str()));
  EXPECT_EQ(back->Intersects(lowerRight, 3), 1);
  EXPECT_EQ(back->Intersects(upperRight, 3), 0);
}

// ---- handles

TEST(QRect, HandleCountsByShapeAndSize) {
  const struct {
    Shape shape;
    int large, tiny;
  } cases[] = {
      {CDrawObj::shapeRectangle, 9, 0}, {CDrawObj::shapeEllipse, 9, 0}, {CDrawObj::shapeRoundRectangle, 9, 1},
      {CDrawObj::shapeChord, 10, 2},    {CDrawObj::shapePie, 10, 2},    {CDrawObj::shapeArc, 10, 2},
      {CDrawObj::shapeOutlet, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.shape));
    EXPECT_EQ(QRect(CRect(0, 0, 400, 400), c.shape).GetHandleCount(100), c.large);
    EXPECT_EQ(QRect(CRect(0, 0, 10, 10), c.shape).GetHandleCount(100), c.tiny);
  }
  // The start and end handles of chords, pies and arcs are drawn as squares.
  for (Shape shape : {CDrawObj::shapeChord, CDrawObj::shapePie, CDrawObj::shapeArc}) {
    QRect r(CRect(0, 0, 400, 400), shape);
    CRecordingDC dc;
    r.DrawTracker(&dc, CDrawObj::trackSelected);
    EXPECT_EQ(dc.Count("Rectangle"), 10u) << static_cast<int>(shape);
  }
  EXPECT_TRUE(QRect(CRect(0, 0, 10, 10), CDrawObj::shapeEllipse).Is_Rotate_Handle(9));
  EXPECT_FALSE(QRect(CRect(0, 0, 10, 10), CDrawObj::shapeArc).Is_Rotate_Handle(9));
}

TEST(QRect, RoundnessHandleStaysInTheTopRightQuarter) {
  QRect r(CRect(0, 0, 100, 60), CDrawObj::shapeRoundRectangle);
  EXPECT_EQ(r.GetHandle(9), CPoint(80, 20));
  int n = 9;
  r.MoveHandleTo(n, CPoint(200, -50), 0);
  EXPECT_EQ(r.GetRoundness(), CSize(2, 2));
  r.MoveHandleTo(n, CPoint(10, 50), 0);
  EXPECT_EQ(r.GetRoundness(), CSize(100, 60));
  EXPECT_EQ(r.GetPosition(), CRect(0, 0, 100, 60));
}

TEST(QRect, StartAndEndPointsOnTheEllipse) {
  QRect arc(CRect(-100, -100, 100, 100), CDrawObj::shapeArc);
  arc.SetArcAngle(true, 900);
  EXPECT_EQ(arc.GetStartOffset(), CSize(0, -100));
  arc.SetArcAngle(false, 1800);
  EXPECT_EQ(arc.GetEndOffset(), CSize(-100, 0));
  EXPECT_EQ(arc.GetHandle(9), CPoint(0, -100));
  EXPECT_EQ(arc.GetHandle(10), CPoint(-100, 0));

  // Dragging handle 9 projects the pointer onto the ellipse along its direction.
  int n = 9;
  arc.MoveHandleTo(n, CPoint(300, 0), 0);
  EXPECT_EQ(arc.GetStartOffset(), CSize(100, 0));
  // The centre itself gives no direction: the point stays.
  arc.MoveHandleTo(n, CPoint(0, 0), 0);
  EXPECT_EQ(arc.GetStartOffset(), CSize(100, 0));

  // A semi-axis under 10 leaves the points alone.
  QRect thin(CRect(0, 0, 15, 200), CDrawObj::shapePie);
  const CSize before = thin.GetStartOffset();
  thin.SetArcAngle(true, 900);
  n = 9;
  thin.MoveHandleTo(n, CPoint(100, 100), 0);
  EXPECT_EQ(thin.GetStartOffset(), before);

  // Resizing by a corner keeps the offsets until the drag ends and projects them then.
  n = 5;
  arc.MoveHandleTo(n, CPoint(300, 100), 0);
  EXPECT_EQ(arc.GetPosition(), CRect(-100, -100, 300, 100));
  EXPECT_EQ(arc.GetStartOffset(), CSize(100, 0));
  arc.RecalcAngles();
  EXPECT_EQ(arc.GetStartOffset(), CSize(200, 0));
}

// ---- hit tests

TEST(QRect, HitTestsAtTheEdgesOfTheirBands) {
  // An empty frame (line width 2, so the outer band is the tolerance plus 1).
  QRect frame(CRect(0, 0, 200, 100), CDrawObj::shapeRectangle);
  const struct {
    CPoint p;
    int hit;
  } framePoints[] = {
      {{100, 50}, 0},  // the empty middle
      {{-5, 50}, 1},   // the tolerance outside the left edge
      {{-6, 50}, 0},
      {{4, 50}, 1},    // inside, within the tolerance
      {{6, 50}, 0},
      {{100, 105}, 0}, // below the bottom band
      {{100, 104}, 1},
  };
  for (const auto& c : framePoints) EXPECT_EQ(frame.Intersects(c.p, 5), c.hit) << c.p.x << "," << c.p.y;
  // A band inside the empty frame does not select it; one that crosses an edge does.
  EXPECT_EQ(frame.Intersects(CRect(20, 20, 180, 80)), 0);
  EXPECT_EQ(frame.Intersects(CRect(-20, 20, 20, 80)), 1);
  EXPECT_EQ(frame.Intersects(CRect(300, 20, 400, 80)), 0);
  // Filled, any point and any band inside hit.
  QRect filled(CRect(0, 0, 200, 100), CDrawObj::shapeRectangle);
  ObjProps props;
  props.SetBrush(true);
  filled.SetObjProps(props);
  EXPECT_EQ(filled.Intersects(CPoint(100, 50), 5), 1);
  EXPECT_EQ(filled.Intersects(CRect(20, 20, 180, 80)), 1);

  // An empty ellipse is hit near its outline only; the outline is taken on the bounds
  // grown by the tolerance and half the line, so the band reaches outward.
  QRect ellipse(CRect(0, 0, 200, 100), CDrawObj::shapeEllipse);
  EXPECT_EQ(ellipse.Intersects(CPoint(100, 50), 5), 0);
  EXPECT_EQ(ellipse.Intersects(CPoint(100, 0), 5), 1);
  EXPECT_EQ(ellipse.Intersects(CPoint(100, -6), 5), 1);
  EXPECT_EQ(ellipse.Intersects(CPoint(100, -7), 5), 0);
  EXPECT_EQ(ellipse.Intersects(CPoint(100, 3), 5), 0);
  EXPECT_EQ(ellipse.Intersects(CPoint(2, 2), 5), 0);
  EXPECT_EQ(ellipse.Intersects(CRect(80, 40, 120, 60)), 0);
  EXPECT_EQ(ellipse.Intersects(CRect(80, -10, 120, 10)), 1);

  // An outlet within 10 of its point.
  QRect outlet(CRect(50, 50, 50, 50), CDrawObj::shapeOutlet);
  EXPECT_EQ(outlet.Intersects(CPoint(60, 50), 20), 1);
  EXPECT_EQ(outlet.Intersects(CPoint(61, 50), 20), 0);
}

TEST(QRect, TurnedRoundedRectangleIsHitWhereItIsDrawn) {
  // 200 × 100 about (100, 50), turned a quarter: it shows as (50, -50)–(150, 150).
  QRect r(CRect(0, 0, 200, 100), CDrawObj::shapeRoundRectangle);
  r.SetAngle(900);
  EXPECT_EQ(r.Intersects(CPoint(100, 140), 2), 1);  // inside the visible shape only
  EXPECT_EQ(r.Intersects(CPoint(190, 50), 2), 0);   // inside the unturned one only
  EXPECT_EQ(r.Intersects(CRect(90, 120, 110, 130)), 1);
  EXPECT_EQ(r.Intersects(CRect(180, 40, 195, 60)), 0);
}

// ---- drawing

TEST(QRect, ArcArrowHeadsOnlyOnNearlyCircularArcs) {
  const struct {
    CRect r;
    int arrow;
    bool heads;
  } cases[] = {
      {CRect(0, 0, 100, 110), 6, true},
      {CRect(0, 0, 100, 112), 6, false},  // 12 % apart
      {CRect(0, 0, 100, 100), 0, false},
      {CRect(0, 0, 100, 100), 11, false},  // not an arc's head
      {CRect(50, 0, 50, 100), 6, false},   // dragged to no width
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.r.Width() * 1000 + c.r.Height());
    QRect arc(c.r, CDrawObj::shapeArc);
    ObjProps props;
    props.m_arrowType = c.arrow;
    arc.SetObjProps(props);
    CRecordingDC dc;
    arc.Draw(&dc, ObjColors(), 1.0, 1.0, 1.0, 0);
    ASSERT_EQ(dc.Count("Arc"), 1u);
    const auto ops = dc.Ops();
    const auto after = std::find(ops.begin(), ops.end(), "Arc");
    const bool drawnAfterArc = std::any_of(after, ops.end(), [](const std::string& op) {
      return op == "LineTo" || op == "Polygon" || op == "Polyline";
    });
    EXPECT_EQ(drawnAfterArc, c.heads);
  }
}

TEST(QRect, DrawingByShape) {
  const struct {
    Shape shape;
    const char* op;
  } cases[] = {
      {CDrawObj::shapeRectangle, "Rectangle"}, {CDrawObj::shapeRoundRectangle, "RoundRect"},
      {CDrawObj::shapeEllipse, "Ellipse"},     {CDrawObj::shapeChord, "Chord"},
      {CDrawObj::shapePie, "Pie"},             {CDrawObj::shapeArc, "Arc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.op);
    QRect r(CRect(10, 20, 110, 120), c.shape);
    CRecordingDC dc;
    r.Draw(&dc, ObjColors(), 2.0, 2.0, 1.0, 0);
    ASSERT_EQ(dc.Count(c.op), 1u);
    const DCRecord rec = dc.Calls(c.op)[0];
    // Unturned shapes take the scale in their coordinates.
    EXPECT_EQ(rec.args[0], 20);
    EXPECT_EQ(rec.args[1], 40);
    // The device context is left as it was found.
    XFORM xf;
    dc.GetWorldTransform(&xf);
    EXPECT_EQ(xf.eM11, 1.0f);
    EXPECT_EQ(xf.eDx, 0.0f);
  }
  // Outlets draw nothing unless asked to.
  QRect outlet(CRect(5, 5, 5, 5), CDrawObj::shapeOutlet);
  CRecordingDC dc;
  outlet.Draw(&dc, ObjColors(), 1.0, 1.0, 1.0, 0);
  EXPECT_EQ(dc.Count("LineTo") + dc.Count("Ellipse"), 0u);
}

// ---- outlets as the pins of a symbol

namespace {

// Records where discs are drawn, in page coordinates (through the world transform then
// in force).
class DiscDC : public CRecordingDC {
 public:
  std::vector<CPoint> discs;

 protected:
  void OnRecord(DCRecord&& rec) override {
    if (rec.op == "Ellipse" && rec.args.size() == 4 && rec.args[2] - rec.args[0] == 24) {
      XFORM xf;
      GetWorldTransform(&xf);
      CPoint c(static_cast<int>((rec.args[0] + rec.args[2]) / 2), static_cast<int>((rec.args[1] + rec.args[3]) / 2));
      QUtilsMath::Transform(xf, c);
      discs.push_back(c);
    }
    CRecordingDC::OnRecord(std::move(rec));
  }
};

}  // namespace

TEST(QRect, OutletsAreNumberedInOrderOnThePinsOfATurnedSymbol) {
  QDocSxe page{nullptr};
  CMarkup repo{CString(L"<repo><zdg name=\"Relays\\K3.zdg\" lG=\"G-THREE\"/></repo>")};
  ASSERT_TRUE(repo.FindElem(L"repo"));
  page.GetRepository()->LoadFromXml(&repo, false);
  QDocZdg* pd = page.GetRepository()->GetPdVolatile(L"G-THREE");
  ASSERT_NE(pd, nullptr);
  if (pd->GetLayers().GetCount() == 0) pd->OnNewDocument();
  CMarkup part{CString(L"<layer><rect left=\"-100\" top=\"-50\" right=\"100\" bottom=\"50\"/>"
                       L"<outlet x=\"-100\" y=\"0\"/><outlet x=\"100\" y=\"0\"/><outlet x=\"0\" y=\"50\"/></layer>")};
  ASSERT_TRUE(part.FindElem(L"layer"));
  pd->LoadFromXmlElements(&part, 0);
  pd->CalculateSize();

  const bool numbers = CDrawObj::m_bShowoutletnumbers;
  CDrawObj::m_bShowoutletnumbers = true;
  for (int turns : {0, 2, 3}) {
    SCOPED_TRACE(turns);
    CElem e(CRect(900, 450, 1100, 550), L"G-THREE", &page, 1.0);
    e.SetTurns(turns);
    e.SetVertical(1);
    e.UpdateSize();
    std::vector<CPoint> pins;
    ASSERT_EQ(e.GetVyvody(pins), 1);
    ASSERT_EQ(pins.size(), 3u);

    DiscDC dc;
    CDrawObj::m_outletno = 0;
    e.Draw(&dc, ObjColors(), 1.0, 1.0, 1.0, 0);
    EXPECT_EQ(CDrawObj::m_outletno, 3);
    ASSERT_EQ(dc.discs.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      // Number i + 1 sits on pin i, where wires connect.
      EXPECT_LE(std::abs(dc.discs[i].x - pins[i].x) + std::abs(dc.discs[i].y - pins[i].y), 1) << i;
    }
  }
  CDrawObj::m_bShowoutletnumbers = numbers;
  CDrawObj::m_outletno = 0;
}

// ---- property rows

TEST(QRect, PropertyRowsOfAnArcAndOfAnOutlet) {
  QRect arc(CRect(0, 0, 100, 100), CDrawObj::shapeArc);
  RecordingPropertyChanger pc;
  arc.RegisterProps(&pc);
  EXPECT_EQ(pc.RowIds(), (std::vector<int>{PROP_LEFT, PROP_TOP, PROP_RIGHT, PROP_BOTTOM, PROP_CENTER_X, PROP_CENTER_Y,
                                           PROP_WIDTH, PROP_HEIGHT, PROP_ARROW_TYPE, PROP_LINE_END,
                                           PROP_VERB_FLIP_ARROW, PROP_WIDTH, PROP_HEIGHT, PROP_ANGLE_START,
                                           PROP_ANGLE_END, PROP_LINE_TYPE, PROP_LINE_TYPE_SCALE, PROP_LINE_COLOR,
                                           PROP_LINE_WIDTH}));
  EXPECT_EQ(pc.Row(PROP_ANGLE_START)->text, L"-1350");  // the default start (-40, 40) lies down left
  bool changed = false;
  arc.ChangeProperty(PROP_ANGLE_START, L"900", changed, 0);
  EXPECT_TRUE(changed);
  EXPECT_EQ(arc.GetStartOffset(), CSize(0, -50));

  QRect outlet(CRect(7, 8, 7, 8), CDrawObj::shapeOutlet);
  pc.Reset();
  outlet.RegisterProps(&pc);
  EXPECT_EQ(pc.RowIds(), (std::vector<int>{PROP_CENTER_X, PROP_CENTER_Y}));
  RecordingPropertyChanger inactive(false);
  arc.RegisterProps(&inactive);
  EXPECT_TRUE(inactive.Calls().empty());

  QRect ellipse(CRect(0, 0, 100, 100), CDrawObj::shapeEllipse);
  CString area;
  ASSERT_TRUE(ellipse.GetPropertyValue(PROP_AREA, area));
  EXPECT_EQ(area, L"7854");
  ellipse.SetShape(CDrawObj::shapePolygon);
  const int logged = testutil::LogRecordsFrom("..\\common\\DrawRect");
  EXPECT_TRUE(ellipse.GetPropNameForListOfObjects().IsEmpty());
  EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\DrawRect"), logged + 1);
}

// ---- snap data for dimensions and the area to repaint

TEST(QRect, SnapPointsTicksAndCircles) {
  const struct {
    Shape shape;
    double width;
    std::vector<int> ticks;
    size_t corners;
  } cases[] = {
      {CDrawObj::shapeRectangle, 2, {0, 200}, 4},
      {CDrawObj::shapeRectangle, 30, {-15, 15, 185, 215}, 8},  // both faces of a thick outline
      {CDrawObj::shapeRoundRectangle, 2, {0, 200}, 4},
      {CDrawObj::shapeRoundRectangle, 30, {-15, 15, 185, 215}, 0},
      {CDrawObj::shapeChord, 2, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.shape) * 100 + c.width);
    QRect r(CRect(0, 0, 200, 100), c.shape);
    r.SetLineThickness(c.width);
    std::vector<int> ticks;
    r.Priprav_Kotovaci_Ticks(&ticks, true);
    EXPECT_EQ(ticks, c.ticks);
    std::vector<QPoint> corners;
    r.Priprav_Kotovaci_Zlomy(&corners);
    EXPECT_EQ(corners.size(), c.corners);
  }
  QRect thick(CRect(0, 0, 200, 100), CDrawObj::shapeRectangle);
  thick.SetLineThickness(30);
  std::vector<QPoint> corners;
  thick.Priprav_Kotovaci_Zlomy(&corners);
  ASSERT_EQ(corners.size(), 8u);
  EXPECT_EQ(corners[0].ToCPoint(), CPoint(15, 15));    // inner face
  EXPECT_EQ(corners[4].ToCPoint(), CPoint(-15, -15));  // outer face

  std::vector<std::pair<CPoint, double>> circles;
  QRect(CRect(0, 0, 100, 100), CDrawObj::shapeEllipse).Priprav_Circles_To_Dim(&circles);
  QRect(CRect(0, 0, 100, 90), CDrawObj::shapeEllipse).Priprav_Circles_To_Dim(&circles);
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0].first, CPoint(50, 50));
  EXPECT_EQ(circles[0].second, 50.0);
}

TEST(QRect, AreaToRepaintCoversTheShapeAsSeen) {
  QRect r(CRect(0, 0, 100, 40), CDrawObj::shapeRectangle);
  EXPECT_EQ(r.GetInvalidateRect(), CRect(-1, -1, 101, 41));  // half the line width around
  for (int angle : {900, 450, 100}) {
    SCOPED_TRACE(angle);
    r.SetAngle(angle);
    const CRect area = r.GetInvalidateRect();
    for (CPoint corner : {CPoint(0, 0), CPoint(100, 0), CPoint(100, 40), CPoint(0, 40)})
      EXPECT_TRUE(QUtilsMath::MyPtInRect(area, Seen(r, corner)));
  }
  // An unselected quarter arc: its curve only; selected, also the frame and the radii.
  QRect arc(CRect(0, 0, 100, 100), CDrawObj::shapeArc);
  arc.SetStartOffset(CSize(50, 0));
  arc.SetEndOffset(CSize(0, -50));
  const CRect curve = arc.GetInvalidateRect();
  EXPECT_GE(curve.left, 45);
  EXPECT_LE(curve.bottom, 55);
  arc.SetSelected(1);
  EXPECT_EQ(arc.GetInvalidateRect(), CRect(0, 0, 100, 100));
}

// Curves: the XML elements of lines, polylines, polygons and Bézier curves, vertex
// editing and handle dragging, hit tests at the edges of their bands, transformations,
// measures, drawing on a recording context, labels and their ownership, property rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drawing/DrawPoly.h"
#include "LogProbe.h"
#include "Markup.h"
#include "drawing/ObjColors.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "documents/QDocZdg.h"
#include "drawing/QLabel.h"
#include "documents/QLayer.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsDraw.h"
#include "foundation/QUtilsMath.h"
#include "RecordingDC.h"
#include "RecordingPropertyChanger.h"
#include "TextMeasurer.h"

namespace {

using Shape = CDrawObj::Shape;

// Parses one element from the text and hands its tag name and the positioned parser to the
// factory. The result is null when the factory refuses the element, so callers check it before
// using it. The checks in here are EXPECT because gtest's ASSERT cannot be used in a function that
// returns a value.
std::unique_ptr<QPoly> Read(const CString& xml) {
  CMarkup m;
  EXPECT_TRUE(m.SetDoc(xml));
  EXPECT_TRUE(m.FindElem());
  return QPoly::FromXmlElement(m.GetTagName(), &m, nullptr);
}

// Writes the curve into an empty document and strips the line ends after the last tag, so that the
// expected texts can end at their closing tag. Line ends between nested elements stay and are
// compared.
std::string Save(const QPoly& poly) {
  CMarkup m;
  poly.SaveToXml(&m);
  std::string doc = m.GetDocUtf8();
  while (!doc.empty() && (doc.back() == '\n' || doc.back() == '\r')) doc.pop_back();
  return doc;
}

// Builds the curve by appending vertices to one that starts with an empty rectangle. The position
// then spans the vertices, which MovingTurningAndMirroring relies on when it expects a move to
// (0,0,100,50) to change nothing.
std::unique_ptr<QPoly> Make(Shape shape, std::vector<CPoint> pts) {
  auto poly = std::make_unique<QPoly>(CRect(0, 0, 0, 0), shape);
  for (const CPoint& p : pts) poly->AddPoint(p);
  return poly;
}

std::vector<CPoint> Vertices(const QPoly& poly) {
  std::vector<CPoint> out;
  for (const QPoint& p : poly.GetPoints()) out.push_back(p.ToCPoint());
  return out;
}

// A label that reports its destruction.
class ProbeLabel : public QLabel {
 public:
  // The flag is borrowed and written by the destructor, so it has to outlive the label. The tests
  // declare their flags before the curve or layer that will own the label.
  ProbeLabel(IFontProvider& provider, bool* destroyed) : QLabel(provider), m_destroyed(destroyed) {}
  ~ProbeLabel() override { *m_destroyed = true; }

 private:
  bool* m_destroyed;
};

class CurveTest : public ::testing::Test {
 protected:
  // The order of these two members matters: the guard holds the address of the measurer, so the
  // measurer is constructed first and destroyed last.
  CFixedTextMeasurer fixed{0.5};
  ScopedTextMeasurer guard{&fixed};
};

// ---- XML

TEST_F(CurveTest, EveryKindWritesBackWhatItRead) {
  // Canonical elements: reading and writing gives the same text, attribute order and all.
  const char* cases[] = {
      R"(<line op-lw="5" op-at="6" arrow_scale_x="2.5000" pts="0,0,100,50," />)",
      R"(<polyline name="W1" op-lc="255" arrow_scale_y="0.5000" pts="0,0,100,0,100,100.5," />)",
      R"(<polyline op-fd="1" op-fc="65280" pts="0,0,100,0,100,100,0,0," />)",
      "<polygon op-lw=\"3\" op-fd=\"1\" op-fc=\"8454143\" pts=\"0,0,100,0,100,100,\">\n"
      "<hatch type=\"2\" penSize=\"2\" spacing=\"20\" offSetX=\"0\" offSetY=\"0\" />\n"
      "</polygon>",
      "<polybezier name=\"N\" pts=\"0,0,50,-50,100,-50,150,0,\">\n"
      "<attributes>\n"
      "<attribute name=\"a\" value=\"1\">\n"
      "<labels>\n"
      "<label x=\"10\" y=\"20\" />\n"
      "</labels>\n"
      "</attribute>\n"
      "<attribute name=\"b\" value=\"2\" />\n"
      "</attributes>\n"
      "<labels>\n"
      "<label name=\"a\" x=\"10\" y=\"20\" />\n"
      "<label name=\"_name\" x=\"-30\" y=\"40\" />\n"
      "</labels>\n"
      "</polybezier>",
  };
  // The trace prints the element that failed. The comparison is on the whole text, so a changed
  // attribute order, number format or line break fails just like a lost value.
  for (const char* xml : cases) {
    SCOPED_TRACE(xml);
    auto poly = Read(FromUtf8(xml));
    ASSERT_TRUE(poly);
    EXPECT_EQ(Save(*poly), xml);
  }
}

// One element gathers the irregular cases: a repeated attribute name, an attribute without a name,
// a label for an attribute that does not exist, and a label without a name.
TEST_F(CurveTest, ReadsShapeVerticesNameAttributesAndLabels) {
  auto bezier = Read(
      L"<polybezier name=\"N\" pts=\"0,0,50,-50,100,-50,150,0\"><attributes>"
      L"<attribute name=\"a\" value=\"1\"/><attribute name=\"a\" value=\"2\"/><attribute value=\"x\"/>"
      L"</attributes><labels><label name=\"a\" x=\"10\" y=\"20\"/><label name=\"_name\" x=\"0\" y=\"0\"/>"
      L"<label name=\"zz\" x=\"1\" y=\"1\"/><label x=\"5\" y=\"5\"/></labels></polybezier>");
  ASSERT_TRUE(bezier);
  EXPECT_EQ(bezier->GetShape(), CDrawObj::shapeBezier);
  EXPECT_EQ(bezier->GetPointsCount(), 4);
  // The rectangle spans the control points and not the drawn curve: its top is -50, although the
  // curve itself rises only to 0.75 * -50 = -37.5.
  EXPECT_EQ(bezier->GetPosition(), CRect(0, -50, 150, 0));
  EXPECT_EQ(bezier->GetWireName(), CString(L"N"));
  // The second "a" replaces the value of the first instead of adding an entry, and the attribute
  // without a name is dropped.
  EXPECT_EQ(bezier->GetAttribs(), (QPoly::Attributes{{L"a", L"2"}}));
  // A label keyed by a missing attribute is read with an empty text; one without a name not at all.
  ASSERT_EQ(bezier->GetChildrenCount(), 3);
  // Children are numbered from 1, in the order in which their labels were read.
  EXPECT_EQ(bezier->GetChild(1)->GetText(), CString(L"2"));
  EXPECT_EQ(bezier->GetChild(1)->GetAxis(), CPoint(10, 20));
  // The key "_name" is no attribute: a label with it shows the wire name.
  EXPECT_EQ(bezier->GetChild(2)->GetText(), CString(L"N"));
  EXPECT_EQ(bezier->GetChild(3)->GetText(), CString());
  EXPECT_EQ(bezier->GetObjType(), CDrawObj::objOther);
}

TEST_F(CurveTest, PointListsAndTheirFaults) {
  struct Case {
    const wchar_t* pts;
    int vertices;
  } cases[] = {
      {L"0,0,10.5,20,", 2},  // trailing comma
      {L"0,0,10,20", 2},
      {L"1,2,3", 0},      // odd: nothing read
      {L"1,2,3,", 0},
      {L",,", 1},         // two empty values: one point at the origin
      {L"1,2,,", 0},      // three values
      {L"1,2,3,4,,,", 3},
  };
  // A comma ends a value, so a trailing one adds none: "1,2,3," holds three values and is refused
  // as odd, while "1,2,3,4,,," holds six and gives three vertices. The arrow scale is read in all
  // these cases, also where the vertices are refused.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << CString(c.pts));
    CString xml;
    xml.Format(L"<polygon pts=\"%ls\" arrow_scale_x=\"3\"/>", c.pts);
    auto poly = Read(xml);
    ASSERT_TRUE(poly);
    EXPECT_EQ(poly->GetPointsCount(), c.vertices);
    EXPECT_DOUBLE_EQ(poly->Get_Arrow_Scale_X(), 3.0);
    EXPECT_DOUBLE_EQ(poly->Get_Arrow_Scale_Y(), 1.0);
  }

  // Each value as a number is read: blanks before it, "," as no separator within it, an
  // exponent, a text beyond ASCII (nothing), a value too large for the drawing (its limit).
  auto read = Read(L"<polyline pts=\" 1.5e1, -2,7x,\u00E9,1e300,-0.25\"/>");
  ASSERT_TRUE(read);
  // Six values make three vertices, the last value being counted without a comma after it.
  ASSERT_EQ(read->GetPointsCount(), 3);
  EXPECT_EQ(read->GetPoint(0).x.ToDouble(), 15.0);
  EXPECT_EQ(read->GetPoint(0).y.ToDouble(), -2.0);
  // "7x" gives 7: the number ends at the first character that cannot belong to it, and the rest up
  // to the comma is ignored.
  EXPECT_EQ(read->GetPoint(1).x.ToDouble(), 7.0);
  EXPECT_EQ(read->GetPoint(1).y.ToDouble(), 0.0);
  EXPECT_EQ(read->GetPoint(2).x.ToDouble(), QUtilsConvert::kMaxCoordinate);
  EXPECT_EQ(read->GetPoint(2).y.ToDouble(), -0.25);

  // Without points the element is still read, the arrow scales stay 1.0, and it is logged.
  const int logged = testutil::LogRecordsFrom("..\\common\\DrawPoly");
  auto empty = Read(L"<polygon name=\"P\" pts=\"\" arrow_scale_x=\"3\"/>");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->GetPointsCount(), 0);
  EXPECT_DOUBLE_EQ(empty->Get_Arrow_Scale_X(), 1.0);
  EXPECT_EQ(empty->GetWireName(), CString(L"P"));
  // Records are compared as a difference, because the log may already hold records from the same
  // source.
  EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\DrawPoly"), logged + 1);
  // The scale of 3 in the input was not taken over, so nothing but the name and an empty point
  // list is written back.
  EXPECT_EQ(Save(*empty), R"(<polygon name="P" pts="" />)");
}

TEST_F(CurveTest, DocumentKeepsNoLineOrPolylineOfZeroSize) {
  struct Case {
    const wchar_t* xml;
    bool kept;
  } cases[] = {
      {L"<line pts=\"5,5,5,5,\"/>", false},
      {L"<line pts=\"5,5,6,5,\"/>", true},
      {L"<polyline pts=\"5,5,\"/>", false},
      {L"<polyline pts=\"\"/>", false},
      {L"<polyline pts=\"5,5,5,5,5,5,\"/>", true},  // three vertices are no zero size
      {L"<polygon pts=\"5,5,5,5,\"/>", true},
      {L"<polybezier pts=\"\"/>", true},
      {L"<Polyline pts=\"0,0,10,10,\"/>", false},  // names are compared exactly
      {L"<rect pts=\"0,0,10,10,\"/>", false},
  };
  // A null result means the element is refused. Lines and polylines are refused when they have
  // fewer than two vertices or two equal ones; polygons and Bézier curves are kept even when empty
  // or collapsed.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << CString(c.xml));
    EXPECT_EQ(Read(c.xml) != nullptr, c.kept);
  }
}

TEST_F(CurveTest, ArrowScalesAndAttributesAreWrittenOnlyWhereTheyMean) {
  auto poly = Make(CDrawObj::shapePolyline, {{0, 0}, {10, 0}});
  poly->Set_Arrow_Scale_X(1.0);
  poly->Set_Arrow_Scale_Y(1.23456);
  poly->SetAttribValue(L"kept", L"v");  // attributes belong to Bézier curves only
  // A scale of 1.0 is the default and is left out; the other is rounded to four decimals, 1.23456
  // becoming 1.2346.
  EXPECT_EQ(Save(*poly), R"(<polyline arrow_scale_y="1.2346" pts="0,0,10,0," />)");

  // A closed polyline is written with its fill and without arrow scales.
  poly->AddPoint(0, 0);
  poly->Set_Arrow_Scale_X(2);
  EXPECT_TRUE(poly->IsClosed());
  EXPECT_EQ(Save(*poly), R"(<polyline op-fd="1" op-fc="8454143" pts="0,0,10,0,0,0," />)");

  // Invalid names and empty values are not written.
  auto bezier = Make(CDrawObj::shapeBezier, {{0, 0}, {1, 1}, {2, 2}, {3, 3}});
  // Of the three attributes one can be written: "bad/name" cannot name an attribute because of the
  // slash, and "empty" has no value to keep.
  bezier->SetAttribs({{L"ok", L"1"}, {L"bad/name", L"2"}, {L"empty", L""}});
  EXPECT_EQ(Save(*bezier),
            "<polybezier pts=\"0,0,1,1,2,2,3,3,\">\n"
            "<attributes>\n"
            "<attribute name=\"ok\" value=\"1\" />\n"
            "</attributes>\n"
            "</polybezier>");
}

TEST_F(CurveTest, DocumentReadsCurvesIntoItsLayer) {
  QDocZdg doc;
  CMarkup m;
  ASSERT_TRUE(m.SetDoc(
      L"<layer><line pts=\"5,5,5,5,\"/><line pts=\"0,0,10,0,\"/><polyline pts=\"1,1,\"/>"
      L"<polyline pts=\"0,0,0,10,\"/><polygon pts=\"\"/><polybezier pts=\"\"/></layer>"));
  ASSERT_TRUE(m.FindElem());
  doc.LoadFromXmlElements(&m, 0);
  ASSERT_EQ(doc.GetLayers().GetCount(), 1);
  const CSoucastky* list = doc.GetLayers().GetAt(0)->GetObjects();
  // Six elements are given and two are refused, the line of zero size and the polyline with one
  // vertex. The check stops the test here on a mismatch, since the loop below indexes four
  // objects.
  ASSERT_EQ(list->GetCount(), 4);
  const Shape shapes[] = {CDrawObj::shapeLine, CDrawObj::shapePolyline, CDrawObj::shapePolygon,
                          CDrawObj::shapeBezier};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list->GetAt(i)->GetShape(), shapes[i]);
    // Each curve has to point back to its document.
    EXPECT_EQ(list->GetAt(i)->GetDocument(), &doc);
  }
}

TEST_F(CurveTest, OnADiagramPageLabelsTakeTheWireNameFont) {
  // The page is built on this collection, so the collection is declared first and destroyed last.
  // The font is stored in it before the curve is added and asks for it.
  QCollectionPages pages;
  EFont font;
  font.SetFaceName(L"Arial");
  font.SetSize(123);
  pages.GetFontCollection()->SetEfont(font, QFontCollection::FONT_WIRE_NAMES);
  QDocSxe page(&pages);
  // The page gets the raw pointer and the test does not delete the curve; from AddSimply on it is
  // used only as long as the page exists.
  auto* bezier = new QPoly(CRect(0, 0, 0, 0), CDrawObj::shapeBezier);
  for (const CPoint& p : {CPoint(0, 0), CPoint(0, 50), CPoint(100, 50), CPoint(100, 0)}) bezier->AddPoint(p);
  page.AddSimply(bezier, 0);
  EXPECT_EQ(bezier->GetEfont(), font);
  EXPECT_EQ(bezier->GetSettingsNumberingWire(), pages.GetSettingsNumberingWire());
  // The first vertex is also the top-left corner of the curve, so (0,0) is the point whose zone is
  // expected.
  EXPECT_EQ(bezier->GetPageAndZone(true), page.GetPageAndZone(CPoint(0, 0)));

  // A name entered in the pane gets a label only while wire numbers are shown.
  pages.GetSettingsNumberingWire()->SetShowWireNumbers(QSettingsNumberingWire::Show_None);
  bezier->SetWireName_From_Properties(L"W1");
  EXPECT_EQ(bezier->GetWireName(), CString(L"W1"));
  EXPECT_EQ(bezier->GetChildrenCount(), 0);
  pages.GetSettingsNumberingWire()->SetShowWireNumbers(QSettingsNumberingWire::Show_Both_Ends);
  bezier->SetWireName_From_Properties(L"W2");
  // The second name rewrites the label made for the first one: there is still one child, and it
  // reads W3.
  bezier->SetWireName_From_Properties(L"W3");
  ASSERT_EQ(bezier->GetChildrenCount(), 1);
  EXPECT_EQ(bezier->GetChild(1)->GetText(), CString(L"W3"));

  // Elsewhere the default font, logged; no numbering and no page.
  auto loose = Make(CDrawObj::shapeBezier, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  // The count is taken after the curve is built, so that the difference covers the queries below
  // and nothing before them. The three calls leave two records.
  const int logged = testutil::LogRecordsFrom("..\\common\\DrawPoly");
  EXPECT_EQ(loose->GetEfont(), EFont());
  EXPECT_EQ(loose->GetSettingsNumberingWire(), nullptr);
  EXPECT_EQ(loose->GetPageAndZone(false), CString());
  EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\DrawPoly"), logged + 2);
}

// ---- vertex editing

TEST_F(CurveTest, InsertingAddsAVertexOrAWholeBezierSegment) {
  auto line = Make(CDrawObj::shapePolyline, {{0, 0}, {100, 0}});
  line->AddPoint(1, CPoint(50, 70));
  EXPECT_EQ(Vertices(*line), (std::vector<CPoint>{{0, 0}, {50, 70}, {100, 0}}));
  EXPECT_EQ(line->GetPosition(), CRect(0, 0, 100, 70));

  auto bezier = Make(CDrawObj::shapeBezier, {{0, 0}, {10, 0}, {20, 0}, {30, 0}});
  // A Bézier curve needs 3n + 1 vertices, so one inserted node brings two control points, 100
  // units to its left and right at the same height: 400, 500, 600. Index 2 lies between the two
  // old control points, so (10,0) stays with the first node and (20,0) with the last.
  bezier->AddPoint(2, CPoint(500, 40));
  EXPECT_EQ(Vertices(*bezier),
            (std::vector<CPoint>{{0, 0}, {10, 0}, {400, 40}, {500, 40}, {600, 40}, {20, 0}, {30, 0}}));
  // The control points count for the rectangle, which therefore reaches to 600 and not to the node
  // at 500.
  EXPECT_EQ(bezier->GetPosition(), CRect(0, 0, 600, 40));

  // An index outside the vertices inserts nothing.
  line->AddPoint(9, CPoint(1, 1));
  EXPECT_EQ(line->GetPointsCount(), 3);
}

// Handles count from 1, so the nodes of a Bézier curve are the handles 1, 4 and 7, and handle 2 is
// a control point that cannot go alone. A polyline or wire keeps at least two vertices, a polygon
// three and a Bézier curve one whole segment of four.
TEST_F(CurveTest, RemovingKeepsEnoughVerticesForTheShape) {
  struct Case {
    Shape shape;
    int vertices;
    int handle;
    bool removable;
  } cases[] = {
      {CDrawObj::shapeBezier, 4, 1, false}, {CDrawObj::shapeBezier, 7, 1, true},
      {CDrawObj::shapeBezier, 7, 4, true},  {CDrawObj::shapeBezier, 7, 7, true},
      {CDrawObj::shapeBezier, 7, 2, false}, {CDrawObj::shapePolyline, 2, 1, false},
      {CDrawObj::shapePolyline, 3, 3, true}, {CDrawObj::shapePolygon, 3, 1, false},
      {CDrawObj::shapePolygon, 4, 2, true}, {CDrawObj::shapePolygon, 4, 5, false},
      // A wire keeps its two ends.
      {CDrawObj::shapeWire, 2, 1, false},   {CDrawObj::shapeWire, 3, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "shape " << c.shape << ", " << c.vertices << " vertices, handle "
                                    << c.handle);
    std::vector<CPoint> pts;
    for (int i = 0; i < c.vertices; ++i) pts.emplace_back(i * 10, i);
    auto poly = Make(c.shape, pts);
    // The query and the removal have to agree, since a caller may offer the command on the
    // strength of the query alone.
    EXPECT_EQ(poly->CanRemovePoint(c.handle), c.removable);
    EXPECT_EQ(poly->RemovePoint(c.handle), c.removable);
    // A Bézier curve loses three vertices at a time, which keeps the 3n + 1 form: 7 becomes 4. A
    // refused removal leaves the count as it was.
    EXPECT_EQ(poly->GetPointsCount(), c.removable ? c.vertices - (c.shape == CDrawObj::shapeBezier ? 3 : 1)
                                                  : c.vertices);
  }

  // A Bézier node goes with its control points: handle 4 leaves the vertices 0, 1, 5, 6.
  auto bezier = Make(CDrawObj::shapeBezier, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}});
  ASSERT_TRUE(bezier->RemovePoint(4));
  EXPECT_EQ(Vertices(*bezier), (std::vector<CPoint>{{0, 0}, {1, 0}, {5, 0}, {6, 0}}));

  auto poly = Make(CDrawObj::shapePolyline, {{0, 0}, {1, 0}, {2, 0}});
  // An argument larger than the number of vertices, here 5 for three, empties the curve instead of
  // failing.
  poly->RemoveLastPoint(5);
  EXPECT_EQ(poly->GetPointsCount(), 0);
  poly->AddPoint(1, 1);
  poly->RemoveLastPoint(1);  // fewer than 2 vertices: nothing
  EXPECT_EQ(poly->GetPointsCount(), 1);
}

TEST_F(CurveTest, DraggingHandles) {
  auto line = Make(CDrawObj::shapePolyline, {{0, 0}, {100, 0}});
  // The handle is set anew before each drag, so no step depends on what the previous call left in
  // the variable.
  int h = 2;
  line->MoveHandleTo(h, CPoint(100, 60), 0);
  EXPECT_EQ(Vertices(*line), (std::vector<CPoint>{{0, 0}, {100, 60}}));
  EXPECT_EQ(line->GetPosition(), CRect(0, 0, 100, 60));

  // A node drags its control points by the same offset.
  const std::vector<CPoint> start{{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, 0}};
  auto bezier = Make(CDrawObj::shapeBezier, start);
  h = 4;
  // Handle 4 is the vertex at index 3. It goes from (30,0) to (35,7), an offset of (5,7), and its
  // neighbours at 20 and 40 become (25,7) and (45,7).
  bezier->MoveHandleTo(h, CPoint(35, 7), 0);
  EXPECT_EQ(Vertices(*bezier),
            (std::vector<CPoint>{{0, 0}, {10, 0}, {25, 7}, {35, 7}, {45, 7}, {50, 0}, {60, 0}}));
  h = 1;
  // The first node has a control point on one side only, and that one follows it.
  bezier->MoveHandleTo(h, CPoint(0, 5), 0);
  EXPECT_EQ(bezier->GetPoint(1).ToCPoint(), CPoint(10, 5));

  // A control point with smooth set mirrors the opposite one through the node ...
  bezier = Make(CDrawObj::shapeBezier, start);
  h = 3;
  // Handle 3 is the control point before the node at (30,0). Mirroring (20,10) through that node
  // gives 2 * 30 - 20 = 40 and 2 * 0 - 10 = -10.
  bezier->MoveHandleTo(h, CPoint(20, 10), 1);
  EXPECT_EQ(bezier->GetPoint(4).ToCPoint(), CPoint(40, -10));
  h = 5;
  // The same from the other side: (45,6) mirrored through (30,0) gives (15,-6).
  bezier->MoveHandleTo(h, CPoint(45, 6), 1);
  EXPECT_EQ(bezier->GetPoint(2).ToCPoint(), CPoint(15, -6));
  // ... but not next to the first and the last node, and not without smooth.
  const std::vector<CPoint> before = Vertices(*bezier);
  // Handles 2 and 6 belong to the end nodes, which have no control point on their far side to
  // mirror to.
  for (int handle : {2, 6}) {
    h = handle;
    bezier->MoveHandleTo(h, CPoint(handle * 10, 99), 1);
  }
  h = 3;
  bezier->MoveHandleTo(h, CPoint(0, 0), 0);
  // The expectation starts from the earlier state and changes just the dragged vertices, so any
  // other vertex that moved makes the comparison fail.
  std::vector<CPoint> expected = before;
  expected[1] = CPoint(20, 99);
  expected[5] = CPoint(60, 99);
  expected[2] = CPoint(0, 0);
  EXPECT_EQ(Vertices(*bezier), expected);
}

// Segments are numbered from 0, and segment i runs from vertex i to vertex i + 1. An edit keeps
// the first vertex and moves the second, which is returned in the last argument.
TEST_F(CurveTest, SegmentEditsFromThePane) {
  auto poly = Make(CDrawObj::shapePolyline, {{0, 0}, {30, 40}, {100, 40}});
  QPoint moved;
  // A length of 0.5 is refused and the vertex stays where it was.
  EXPECT_FALSE(poly->Set_Line_Len(0, 0.5, moved));
  EXPECT_EQ(poly->GetPoint(1).ToCPoint(), CPoint(30, 40));
  EXPECT_FALSE(poly->Set_Line_Len(2, 10, moved));  // no segment 2
  // The segment from (0,0) to (30,40) is 50 long. Stretched to 100 along its direction, it ends at
  // (60,80).
  ASSERT_TRUE(poly->Set_Line_Len(0, 100, moved));
  EXPECT_EQ(moved.ToCPoint(), CPoint(60, 80));
  EXPECT_EQ(poly->GetPoint(2).ToCPoint(), CPoint(100, 40));  // only the next vertex moves

  // Turned straight down, keeping its rounded length 57.
  ASSERT_TRUE(poly->Set_Line_Angle(1, 0.5 * 3.14159265358979, moved));
  EXPECT_EQ(poly->GetPoint(2).ToCPoint(), CPoint(60, 137));
  EXPECT_FALSE(poly->Set_Line_Angle(-1, 0, moved));

  QPoly::AnglesLens texts;
  // The flag chooses x, so the vertex goes from (60,80) to (0,80). Both segments meeting there
  // change, and their texts come back: the angle of the one before at 0, of the one after at 2.
  poly->SetPoint(1, true, QNumber(0), texts, 0);
  EXPECT_EQ(poly->GetPoint(1).ToCPoint(), CPoint(0, 80));
  EXPECT_EQ(texts[0], QUtilsMath::GetAngle(CPoint(0, 0), CPoint(0, 80)));
  EXPECT_EQ(texts[2], QUtilsMath::GetAngle(CPoint(0, 80), CPoint(60, 137)));
  EXPECT_FALSE(texts[1].IsEmpty());
  EXPECT_FALSE(texts[3].IsEmpty());

  // The centre is the average of the vertices and not the middle of the rectangle, so setting it
  // has to shift all of them until the average is met.
  poly->SetCenterX(100);
  poly->SetCenterY(0);
  EXPECT_EQ(poly->CalcAverageX(), 100);
  EXPECT_EQ(poly->CalcAverageY(), 0);
}

// ---- hit tests

TEST_F(CurveTest, PointHitsAtTheBandEdges) {
  // Width 2 and tolerance 3: a band 5 units either side, its bottom edge left out.
  auto line = Make(CDrawObj::shapePolyline, {{0, 0}, {100, 0}, {100, 100}});
  struct Case {
    CPoint p;
    int hit;
  } cases[] = {{{50, -5}, 1}, {{50, -6}, 0}, {{50, 4}, 1}, {{50, 5}, 0}, {{50, 50}, 0}, {{95, 50}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
    EXPECT_EQ(line->Intersects(c.p, 3), c.hit);
  }
  int segment = 0;
  // Segments are reported from 1, unlike the indexes of the length and angle edits.
  ASSERT_EQ(line->IntersectsEdges(CPoint(100, 50), 3, segment, false), 1);
  EXPECT_EQ(segment, 2);
  // With the last argument true the way back from (100,100) to (0,0) counts as a third segment.
  // The same point misses the open polyline in the cases above.
  ASSERT_EQ(line->IntersectsEdges(CPoint(50, 50), 3, segment, true), 1);  // the closing segment
  EXPECT_EQ(segment, 3);

  // A polygon is hit on its outline and inside; fewer than 2 vertices are never hit.
  auto polygon = Make(CDrawObj::shapePolygon, {{0, 0}, {100, 0}, {100, 100}});
  EXPECT_EQ(polygon->Intersects(CPoint(80, 20), 0), 1);
  EXPECT_EQ(polygon->Intersects(CPoint(20, 80), 0), 0);
  // The point lies outside the triangle, x being less than y, but only about 2.8 units from the
  // diagonal, within the band of 5.
  EXPECT_EQ(polygon->Intersects(CPoint(48, 52), 3), 1);
  EXPECT_EQ(Make(CDrawObj::shapePolyline, {{0, 0}})->Intersects(CPoint(0, 0), 5), 0);
}

TEST_F(CurveTest, BezierIsHitAlongItsFlattenedCurve) {
  // A straight curve flattens to a single segment, which counts in full.
  auto straight = Make(CDrawObj::shapeBezier, {{0, 0}, {0, 0}, {100, 0}, {100, 0}});
  // The band is again width 2 plus tolerance 3, so 4 units off the line is a hit and 6 units is
  // none.
  EXPECT_EQ(straight->Intersects(CPoint(95, 4), 3), 1);
  EXPECT_EQ(straight->Intersects(CPoint(50, 6), 3), 0);

  // An arch: the curve passes well inside its control polygon.
  const std::vector<CPoint> arch{{0, 0}, {0, -200}, {200, -200}, {200, 0}};
  auto bezier = Make(CDrawObj::shapeBezier, arch);
  const std::vector<QPoint> q(arch.begin(), arch.end());
  // Points of the curve, and points 20 units inside the arch from them.
  struct Case {
    float t;
    CSize inward;
  } cases[] = {{0.1f, {20, 0}}, {0.5f, {0, 20}}, {0.95f, {-20, 0}}};
  // The samples lie on the left leg, at the top and on the right leg near the end, so that a part
  // of the curve left out of the search would show.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    const CPoint on = QUtilsMath::Point_On_Bezier(q, c.t);
    EXPECT_EQ(bezier->Intersects(on, 2), 1);
    EXPECT_EQ(bezier->Intersects(on + c.inward, 2), 0);
  }
  // The top of the arch is at 0.75 * -200 = -150, so this point is 50 units away from the curve.
  EXPECT_EQ(bezier->Intersects(CPoint(100, -200), 2), 0);  // on the control polygon only
}

TEST_F(CurveTest, RectangleHits) {
  // A polygon without area is met only where its vertices or its segment are.
  auto flat = Make(CDrawObj::shapePolygon, {{0, 0}, {100, 100}});
  EXPECT_EQ(flat->Intersects(CRect(500, 500, 600, 600)), 0);
  EXPECT_EQ(flat->Intersects(CRect(-10, -10, 5, 5)), 1);
  // No vertex lies in this rectangle; the hit comes from the diagonal passing through it.
  EXPECT_EQ(flat->Intersects(CRect(40, 0, 60, 100)), 1);
  // From x = 60 on the diagonal is at y = 60 or below, and the rectangle ends at 40. The bounding
  // box alone would have given a hit.
  EXPECT_EQ(flat->Intersects(CRect(60, 0, 100, 40)), 0);

  auto triangle = Make(CDrawObj::shapePolygon, {{0, 0}, {100, 0}, {100, 100}});
  // The outline does not touch this rectangle, so the hit needs the test for the inside.
  EXPECT_EQ(triangle->Intersects(CRect(70, 10, 80, 20)), 1);  // inside
  EXPECT_EQ(triangle->Intersects(CRect(10, 70, 20, 80)), 0);
  EXPECT_EQ(triangle->Intersects(CRect(100, 100, 110, 110)), 1);  // a vertex at the top-left corner
  // Top and bottom are given exchanged. Put in order, the rectangle spans x from 90 to 100 and y
  // from 100 to 110, so the vertex (100,100) lies exactly on its excluded right edge.
  EXPECT_EQ(triangle->Intersects(CRect(90, 110, 100, 100)), 0);  // right and bottom edges left out
  EXPECT_EQ(triangle->Intersects(CRect(50, 50, 50, 60)), 0);      // no width

  auto line = Make(CDrawObj::shapePolyline, {{0, 0}, {100, 0}});
  EXPECT_EQ(line->Intersects(CRect(40, -10, 60, 10)), 1);  // crossed
  EXPECT_EQ(line->Intersects(CRect(60, 10, 40, -10)), 1);  // either orientation
  // A polyline gets no band in the rectangle test: starting one unit below the line is already a
  // miss.
  EXPECT_EQ(line->Intersects(CRect(40, 1, 60, 10)), 0);

  // A Bézier curve: bands of width + 10 either side of its control segments.
  auto bezier = Make(CDrawObj::shapeBezier, {{0, 100}, {100, 100}, {200, 100}, {300, 100}});
  struct Case {
    CRect r;
    int hit;
  } cases[] = {{{50, 111, 60, 120}, 1}, {{50, 112, 60, 120}, 0}, {{50, 80, 60, 89}, 1}, {{50, 80, 60, 88}, 0}};
  // With width 2 the band is 12 units either side, from 88 to 112. A rectangle starting at 111
  // still meets it and one starting at 112 does not; above, one ending at 89 meets it and one
  // ending at 88 does not.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.r.top << ".." << c.r.bottom);
    EXPECT_EQ(bezier->Intersects(c.r), c.hit);
  }
  // A vertical control segment gets its band sideways.
  auto steep = Make(CDrawObj::shapeBezier, {{0, 0}, {0, 100}, {0, 200}, {0, 300}});
  EXPECT_EQ(steep->Intersects(CRect(11, 50, 20, 60)), 1);
  EXPECT_EQ(steep->Intersects(CRect(12, 50, 20, 60)), 0);
}

// ---- transformations and measures

TEST_F(CurveTest, MovingTurningAndMirroring) {
  auto poly = Make(CDrawObj::shapePolyline, {{0, 0}, {100, 50}});
  // The result tells whether anything moved: 0 for the rectangle the curve already has, 1
  // otherwise.
  EXPECT_EQ(poly->MoveTo(CRect(0, 0, 100, 50)), 0);
  EXPECT_EQ(poly->MoveTo(CRect(10, 20, 500, 500)), 1);
  EXPECT_EQ(Vertices(*poly), (std::vector<CPoint>{{10, 20}, {110, 70}}));
  // The vertices are shifted by the distance between the top-left corners, here (10,20), and are
  // not stretched to the new size. The rectangle is nevertheless taken as given and is wider than
  // the vertices until the next recalculation.
  EXPECT_EQ(poly->GetPosition(), CRect(10, 20, 500, 500));

  // Mirroring about y = 100 turns y into 200 - y: 20 becomes 180 and 70 becomes 130. The rectangle
  // is computed afresh from the vertices.
  poly->ToggleHorizontal(100);
  EXPECT_EQ(Vertices(*poly), (std::vector<CPoint>{{10, 180}, {110, 130}}));
  EXPECT_EQ(poly->GetPosition(), CRect(10, 130, 110, 180));
  poly->ToggleVertical(0);
  EXPECT_EQ(Vertices(*poly), (std::vector<CPoint>{{-10, 180}, {-110, 130}}));

  poly->RotatePoints(CPoint(0, 0), 90);
  EXPECT_EQ(Vertices(*poly)[0], QUtilsMath::RotatePoint(CPoint(0, 0), 90, CPoint(-10, 180)));

  // Scaling is about the origin, so the coordinates themselves are multiplied by the factors.
  poly->Scale(2, 0.5);
  EXPECT_EQ(poly->GetPoint(0).ToCPoint().x, 2 * QUtilsMath::RotatePoint(CPoint(0, 0), 90, CPoint(-10, 180)).x);

  // MoveBy takes the labels along, except a selected one, which the selection moves.
  auto bezier = Make(CDrawObj::shapeBezier, {{0, 0}, {10, 0}, {20, 0}, {30, 0}});
  const CPoint c1(5, 5), c2(50, 50);
  QLabel* follows = bezier->Add_Attribute_Label(L"a", L"x", &c1);
  QLabel* selected = bezier->Add_Attribute_Label(L"b", L"y", &c2);
  // If the curve moved this label as well, a drag of the whole selection would shift it twice.
  selected->SetSelected(1);
  bezier->MoveBy(CSize(7, -3));
  EXPECT_EQ(bezier->GetPoint(3).ToCPoint(), CPoint(37, -3));
  EXPECT_EQ(bezier->GetPosition(), CRect(7, -3, 37, -3));
  EXPECT_EQ(follows->GetAxis(), CPoint(12, 2));
  EXPECT_EQ(selected->GetAxis(), CPoint(50, 50));
}

TEST_F(CurveTest, Measures) {
  auto square = Make(CDrawObj::shapePolygon, {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  EXPECT_EQ(square->GetArea(), 10000);
  // Only the segments between stored vertices count: three sides of 100, without the closing one.
  EXPECT_EQ(square->CalcLength(), 300);
  EXPECT_TRUE(square->IsClosed());
  EXPECT_EQ(Make(CDrawObj::shapePolyline, {{0, 0}, {100, 0}, {100, 100}})->GetArea(), 0);

  auto line = Make(CDrawObj::shapePolyline, {{0, 0}, {30, -40}});
  // The end is 30 to the right and 40 up, since y grows downwards; that gives a positive angle of
  // atan(40/30) = 53.13 degrees and a length of 50.
  EXPECT_EQ(line->PrintObjPositionWithAngle(), CString(L"53.13\u00B0, 50.00"));
  EXPECT_EQ(Make(CDrawObj::shapePolyline, {{0, 0}, {10, 0}})->PrintObjPositionWithAngle(),
            CString(L"0.00\u00B0, 10.00"));
  EXPECT_EQ(line->IsSingleLine(), 1);
  EXPECT_FALSE(line->IsClosed());
  EXPECT_FALSE(line->IsZeroSize());
  EXPECT_TRUE(Make(CDrawObj::shapePolyline, {{3, 3}, {3, 3}})->IsZeroSize());

  // Dimension snap points: the vertices of a thin line, the corners of a thick wall.
  auto wall = Make(CDrawObj::shapePolyline, {{0, 0}, {100, 0}});
  ObjProps props;
  props.m_lineWidth = 10;
  wall->SetObjProps(props);
  std::vector<QPoint> snaps;
  wall->Priprav_Kotovaci_Zlomy(&snaps);
  EXPECT_EQ(snaps.size(), 2u);
  // Width 10 still counts as thin and 12 as a wall. The corners lie half the width, 6, to either
  // side, and also 6 beyond both ends, hence x from -6 to 106.
  props.m_lineWidth = 12;
  wall->SetObjProps(props);
  snaps.clear();
  wall->Priprav_Kotovaci_Zlomy(&snaps);
  std::vector<CPoint> corners;
  for (const QPoint& p : snaps) corners.push_back(p.ToCPoint());
  EXPECT_EQ(corners, (std::vector<CPoint>{{-6, -6}, {-6, 6}, {106, -6}, {106, 6}}));
}

// ---- drawing

class CurveDrawTest : public CurveTest {
 protected:
  CRecordingDC dc;
  // Both switches are static and shared by all drawing objects. They are reset here and not at the
  // end of a test, because a failed ASSERT leaves the test early and the next one would start with
  // the wrong switch.
  void TearDown() override {
    CDrawObj::m_bShowDetails = true;
    CDrawObj::m_bShow_helper_lines = false;
  }
  // The records are cleared first, so the counts after a call belong to that one drawing.
  void Draw(const QPoly& poly, ObjColors colors = ObjColors()) {
    dc.ClearRecords();
    poly.Draw(&dc, colors, 1.0, 1.0, 1.0, 0);
  }
};

TEST_F(CurveDrawTest, ShortLinesAreSkippedWhileDetailsAreHidden) {
  CDrawObj::m_bShowDetails = false;
  // The limit lies between these two: a length of 9 is skipped and a length of 10 is drawn.
  Draw(*Make(CDrawObj::shapePolyline, {{0, 0}, {9, 0}}));
  EXPECT_EQ(dc.Count("Polyline"), 0u);
  Draw(*Make(CDrawObj::shapePolyline, {{0, 0}, {10, 0}}));
  EXPECT_EQ(dc.Count("Polyline"), 1u);
}

TEST_F(CurveDrawTest, LineIsDrawnHitAndListedLikeAPolyline) {
  auto line = Read(L"<line op-at=\"13\" pts=\"0,0,100,0,\"/>");
  ASSERT_TRUE(line);
  Draw(*line);
  EXPECT_EQ(dc.Count("Polyline"), 1u);
  EXPECT_EQ(dc.Count("Polygon"), 2u);  // a filled head at each end
  EXPECT_EQ(line->Intersects(CPoint(50, 3), 2), 1);
  EXPECT_EQ(line->Intersects(CRect(40, -5, 60, 5)), 1);
  EXPECT_EQ(line->GetPropNameForListOfObjects(), CString(L"ids_lob_polyline"));
}

TEST_F(CurveDrawTest, ClosedPolylineIsDrawnAsAFilledPolygonWithoutLineEnds) {
  auto poly = Make(CDrawObj::shapePolyline, {{0, 0}, {100, 0}, {100, 100}, {0, 0}});
  // Filled heads are set from the start, so the single polygon counted below proves that the
  // closed curve left them out.
  ObjProps props = poly->GetObjProps();
  props.m_arrowType = ArrowFilledBoth;
  props.m_fillColor = 0x123456;
  poly->SetObjProps(props);
  Draw(*poly);
  EXPECT_EQ(dc.Count("Polyline"), 0u);
  ASSERT_EQ(dc.Count("Polygon"), 1u);
  const auto brushes = dc.Calls("SelectBrush");
  ASSERT_FALSE(brushes.empty());
  EXPECT_EQ(brushes.front().args[1], 0x123456);

  // Opened again, it gets its line ends (filled heads are polygons).
  poly->NastavPosledniBody(CPoint(0, 100));
  Draw(*poly);
  EXPECT_EQ(dc.Count("Polyline"), 1u);
  EXPECT_EQ(dc.Count("Polygon"), 2u);
}

TEST_F(CurveDrawTest, ColoursFillAndContour) {
  auto polygon = Make(CDrawObj::shapePolygon, {{0, 0}, {100, 0}, {100, 100}});
  ObjProps props = polygon->GetObjProps();
  props.SetBrush(false);
  props.m_lineColor = 0x00AA00;
  polygon->SetObjProps(props);
  // Without normal fill every polygon is filled with the background colour.
  Draw(*polygon, ObjColors(0, 0xABCDEF, false));
  ASSERT_GE(dc.Count("SelectBrush"), 1u);
  EXPECT_EQ(dc.Calls("SelectBrush")[0].args[1], 0xABCDEF);
  EXPECT_EQ(dc.Count("SelectStockObject"), 0u);
  // With it, a polygon whose fill is off gets the null brush; the drawing colour wins.
  Draw(*polygon, ObjColors(0x0000CC, 0xFFFFFF, true));
  ASSERT_EQ(dc.Count("SelectStockObject"), 1u);
  EXPECT_EQ(dc.Calls("SelectStockObject")[0].args[0], NULL_BRUSH);
  ASSERT_GE(dc.Calls("SelectPen").size(), 1u);
  EXPECT_EQ(dc.Calls("SelectPen")[0].args[2], 0x0000CC);
  polygon->SetEmphasized(1);
  Draw(*polygon);
  // The colour is in COLORREF order with red in the lowest byte, so an emphasized curve is drawn
  // in red instead of its own colour.
  EXPECT_EQ(dc.Calls("SelectPen")[0].args[2], 0x0000FF);

  // The contour goes under the line, in its colour and the line's width.
  auto line = Make(CDrawObj::shapePolyline, {{0, 0}, {100, 0}});
  props = line->GetObjProps();
  props.m_contour = true;
  props.m_contourColor = 0x0A0B0C;
  props.m_lineWidth = 4;
  line->SetObjProps(props);
  Draw(*line);
  const std::vector<std::string> ops = dc.Ops();
  std::vector<std::string> strokes;
  // Pens and strokes alone are kept, because their order is the point: the first stroke is made
  // with the contour pen, pens[1], and the second, over it, with the line's pen. A final pen
  // selection follows the last stroke.
  for (const std::string& op : ops)
    if (op == "SelectPen" || op == "Polyline") strokes.push_back(op);
  EXPECT_EQ(strokes, (std::vector<std::string>{"SelectPen", "SelectPen", "Polyline", "SelectPen", "Polyline",
                                               "SelectPen"}));
  const auto pens = dc.Calls("SelectPen");
  EXPECT_EQ(pens[1].args[1], 4);
  EXPECT_EQ(pens[1].args[2], 0x0A0B0C);
}

TEST_F(CurveDrawTest, BezierDrawsItsCurveAndDottedControlLines) {
  auto bezier = Make(CDrawObj::shapeBezier, {{0, 0}, {0, -100}, {100, -100}, {100, 0}});
  Draw(*bezier);
  EXPECT_EQ(dc.Count("PolyBezier"), 1u);

  dc.ClearRecords();
  // Drawing the tracker also changes state: the track mode passed in sets or clears the selection
  // of the curve.
  bezier->DrawTracker(&dc, CDrawObj::trackSelected);
  EXPECT_TRUE(bezier->GetSelected());
  // Two control lines, one for each end of the single segment.
  EXPECT_EQ(dc.Count("LineTo"), 2u);
  EXPECT_EQ(dc.Count("SelectStockObject"), 0u);

  ObjProps props = bezier->GetObjProps();
  props.m_lineWidth = 0;
  bezier->SetObjProps(props);
  dc.ClearRecords();
  bezier->DrawTracker(&dc, CDrawObj::trackSelected);
  // With width 0 the null pen is selected, which did not happen for the curve with a width.
  ASSERT_EQ(dc.Count("SelectStockObject"), 1u);
  EXPECT_EQ(dc.Calls("SelectStockObject")[0].args[0], NULL_PEN);

  // Deselecting draws nothing.
  dc.ClearRecords();
  bezier->DrawTracker(&dc, CDrawObj::trackNormal);
  EXPECT_FALSE(bezier->GetSelected());
  EXPECT_EQ(dc.Count("LineTo"), 0u);
}

TEST_F(CurveDrawTest, HelperLinesJoinTheLabelsToTheCurve) {
  auto bezier = Make(CDrawObj::shapeBezier, {{0, 0}, {0, 0}, {100, 0}, {100, 0}});
  // The label sits 80 units off the flat curve, so a line joining the two has something to span.
  const CPoint c(50, 80);
  bezier->Add_Attribute_Label(L"a", L"x", &c);
  Draw(*bezier);
  const size_t without = dc.Count("LineTo");
  CDrawObj::m_bShow_helper_lines = true;
  Draw(*bezier);
  // The helper line may arrive as either kind of call, so the test asks for more lines than before
  // and not for an exact number.
  EXPECT_GT(dc.Count("LineTo") + dc.Count("Polyline"), without);
}

// ---- labels

TEST_F(CurveTest, WireNameAndAttributeLabels) {
  auto bezier = Make(CDrawObj::shapeBezier, {{0, 0}, {0, -100}, {100, -100}, {100, 0}});
  bezier->SetAttribValue(L"a", L"one");
  bezier->SetAttribValue(L"b", L"two");
  // Without a given point the label takes its place from the curve; for this arch that is
  // (50,-75).
  QLabel* a = bezier->Add_Attribute_Label(L"a", L"one");
  // Centred on the curve's point at parameter 0.5.
  EXPECT_EQ(a->GetAxis(), QUtilsMath::Point_On_Bezier(bezier->GetPoints(), 0.5f));
  bezier->Add_Attribute_Label(L"b", L"two");
  QLabel* name = bezier->Add_Wire_Name_Label();
  // A second name label is allowed, for instance for the other end of a wire, and both must follow
  // the name.
  QLabel* name2 = bezier->Add_Wire_Name_Label();
  EXPECT_TRUE(bezier->Contains_Label_With_Key(L"_name"));

  // The key "_name" is routed to the wire name instead of the attributes, and the labels showing
  // it are updated at once.
  bezier->SetAttribValue(L"_name", L"W7");
  EXPECT_EQ(bezier->GetWireName(), CString(L"W7"));
  EXPECT_EQ(name->GetText(), CString(L"W7"));
  EXPECT_EQ(name2->GetText(), CString(L"W7"));

  // Labels follow the attributes: b is gone, a has a new value, the name labels stay.
  bezier->SetAttribs({{L"a", L"uno"}});
  // Matching goes by key: the label of the missing "b" is removed, and that of "a" is kept as the
  // same object with a new text, so pointers to it stay valid.
  bezier->Make_Sure_Labels_Correspond_To_The_Attributes();
  ASSERT_EQ(bezier->GetChildrenCount(), 3);
  EXPECT_EQ(bezier->GetChild(1), a);
  EXPECT_EQ(a->GetText(), CString(L"uno"));
  EXPECT_EQ(bezier->GetChild(2), name);
  EXPECT_EQ(bezier->GetChild(3), name2);
  EXPECT_FALSE(bezier->HasChild(0));
  EXPECT_FALSE(bezier->HasChild(4));
  EXPECT_EQ(bezier->GetChild(4), nullptr);

  CString value = L"unchanged";
  // The value is an output that is left alone when the name is not found, so a caller can put its
  // default there beforehand.
  bezier->Get_Attribute_Value_By_Name(L"missing", value);
  EXPECT_EQ(value, CString(L"unchanged"));
}

TEST_F(CurveTest, EveryLabelHasOneOwner) {
  bool destroyedA = false, destroyedB = false;
  auto bezier = Make(CDrawObj::shapeBezier, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  // The curve takes ownership and returns a plain pointer for looking at the label. The curve
  // itself serves as the label's font provider.
  QLabel* a = bezier->Add_Label(L"k", std::make_unique<ProbeLabel>(*bezier, &destroyedA));
  QLabel* b = bezier->Add_Label(L"k", std::make_unique<ProbeLabel>(*bezier, &destroyedB));

  // Taken out, a label belongs to the caller; the order of the rest is kept.
  std::unique_ptr<QLabel> taken = bezier->Delete_QLabel(a);
  ASSERT_EQ(taken.get(), a);
  EXPECT_FALSE(destroyedA);
  EXPECT_EQ(bezier->GetChildrenCount(), 1);
  EXPECT_EQ(bezier->GetChild(1), b);
  // The label is still alive here, held by the test, so asking again shows that the curve has let
  // go of it and gives null.
  EXPECT_EQ(bezier->Delete_QLabel(a), nullptr);  // no longer held
  taken.reset();
  EXPECT_TRUE(destroyedA);

  // A curve destroys the labels it still holds.
  bezier.reset();
  EXPECT_TRUE(destroyedB);
}

TEST_F(CurveTest, DeletingALabelFromTheLayerDestroysItOnce) {
  bool destroyed = false, other = false, kept = false;
  auto layer = std::make_unique<QLayer>(L"0");
  // This curve has no labels and comes first in the layer, so the search has to go on past it to
  // find the owner.
  auto first = Make(CDrawObj::shapeBezier, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  auto second = Make(CDrawObj::shapeBezier, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  auto polyline = Make(CDrawObj::shapePolyline, {{0, 0}, {1, 0}});
  QLabel* label = second->Add_Label(L"k", std::make_unique<ProbeLabel>(*second, &destroyed));
  second->Add_Label(L"k", std::make_unique<ProbeLabel>(*second, &other));
  // Labels of other curves than Bézier curves are not the layer's to delete.
  QLabel* foreign = polyline->Add_Label(L"k", std::make_unique<ProbeLabel>(*polyline, &kept));
  // The pointers are kept because release() empties the owners below, and the layer destroys the
  // curves from then on.
  QPoly* secondRaw = second.get();
  layer->Add(first.release());
  layer->Add(polyline.release());
  layer->Add(second.release());

  // The other label on the same curve must survive, although it was added under the same key.
  layer->Delete_QLabel_Current_Layer(label);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(secondRaw->GetChildrenCount(), 1);
  layer->Delete_QLabel_Current_Layer(foreign);
  EXPECT_FALSE(kept);

  // The layer destroys its curves and each curve its labels, including the one on the polyline
  // that could not be deleted through the layer.
  layer.reset();
  EXPECT_TRUE(other);
  EXPECT_TRUE(kept);
}

TEST_F(CurveTest, LabelsAreMeasuredInTheirCurvesFont) {
  auto bezier = Make(CDrawObj::shapeBezier, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  const CPoint c(100, 100);
  QLabel* label = bezier->Add_Attribute_Label(L"a", L"ABCD", &c);
  const CRect measured = label->GetPosition();
  EXPECT_GT(measured.Width(), 0);
  EXPECT_EQ(label->GetAxis(), c);
  label->SetText(L"ABCDABCD");
  // Refresh measures the label again: twice as many characters make it wider, and it grows about
  // its centre, which stays at (100,100).
  bezier->Refresh();
  EXPECT_GT(label->GetPosition().Width(), measured.Width());
  EXPECT_EQ(label->GetAxis(), c);
}

// ---- property pane

TEST_F(CurveTest, VertexRowsOnlyForShortCurves) {
  RecordingPropertyChanger pc;
  std::vector<CPoint> pts;
  for (int i = 0; i < 19; ++i) pts.emplace_back(i * 10, i % 2);
  auto poly = Make(CDrawObj::shapePolyline, pts);
  poly->RegisterProps(&pc);
  int coords = 0, angles = 0;
  // Vertex rows have ids from 100000 on, four to a vertex: x, y, angle and length of the segment
  // that starts there. A remainder of 2 is therefore an angle.
  for (const auto& call : pc.Calls()) {
    if (call.id < 100000) continue;
    const int k = (call.id - 100000) % 4;
    if (k == 2) ++angles;
    else ++coords;  // x, y and segment lengths
  }
  // Each of the 19 vertices has an x and a y, but the last one starts no segment, so there are 18
  // lengths and 18 angles.
  EXPECT_EQ(coords, 19 * 2 + 18);
  EXPECT_EQ(angles, 18);
  EXPECT_EQ(pc.Calls().front().op, RecordingPropertyChanger::Op::Begin);
  EXPECT_EQ(pc.Calls().back().op, RecordingPropertyChanger::Op::End);

  // The twentieth vertex passes the limit, and then no vertex gets a row at all. The recorder is
  // reset first, as the rows of the earlier call would fail the check.
  poly->AddPoint(500, 500);
  pc.Reset();
  poly->RegisterProps(&pc);
  for (int id : pc.RowIds()) EXPECT_LT(id, 100000);
}

TEST_F(CurveTest, RowsFollowTheShape) {
  RecordingPropertyChanger pc;
  auto bezier = Make(CDrawObj::shapeBezier, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  bezier->SetWireName(L"W");
  bezier->RegisterProps(&pc);
  const std::vector<int> ids = pc.RowIds();
  // The first 18 rows are compared: 15 of the curve itself and then x, y and angle of the first
  // vertex. Their order is the order in the pane.
  const std::vector<int> head(ids.begin(), ids.begin() + 18);
  EXPECT_EQ(head, (std::vector<int>{PROP_WIRE_NAME, PROP_CENTER_X, PROP_CENTER_Y, PROP_LINE_END, PROP_LINE_TYPE,
                                    PROP_LINE_TYPE_SCALE, PROP_LINE_COLOR, PROP_LINE_WIDTH, PROP_ARROW_SCALE_X,
                                    PROP_ARROW_SCALE_Y, PROP_ARROW_TYPE, PROP_CONTOUR_COLOR, PROP_CONTOUR,
                                    PROP_VERB_FLIP_ARROW, PROP_VERB_INSERT_WIRE_NAME_LABEL, 100000, 100001,
                                    100002}));
  EXPECT_EQ(pc.Row(PROP_WIRE_NAME)->text, CString(L"W"));
  EXPECT_EQ(pc.Row(PROP_ARROW_SCALE_X)->text, CString(L"1.000"));

  pc.Reset();
  auto square = Make(CDrawObj::shapePolygon, {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  square->RegisterProps(&pc);
  EXPECT_EQ(pc.Row(PROP_AREA)->text, CString(L"10000"));
  EXPECT_EQ(pc.Row(PROP_FILL)->text, CString(L"YES"));
  // A polygon has no line ends, so it gets no row for the arrow type; it has area and fill
  // instead.
  EXPECT_FALSE(pc.Row(PROP_ARROW_TYPE).has_value());
  CString value;
  EXPECT_TRUE(square->GetPropertyValue(PROP_AREA, value));
  EXPECT_EQ(value, CString(L"10000"));

  pc.Reset();
  // This refreshes existing rows after a change of the vertices. The id 100003 is the length of
  // the first side, passed as a number and not as text.
  square->Update_Points_In_Properties_Panel(&pc);
  EXPECT_EQ(pc.Row(PROP_CENTER_X)->text, CString(L"50"));
  EXPECT_EQ(pc.Row(100002)->op, RecordingPropertyChanger::Op::Attribute);
  EXPECT_DOUBLE_EQ(pc.Row(100003)->number, 100);
}

TEST_F(CurveTest, ArrowScaleEditsStayInRange) {
  struct Case {
    const wchar_t* text;
    double expected;
  } cases[] = {{L"0.2", 0.2}, {L"20", 20}, {L"0,5", 0.5}, {L"0.19", 1.0}, {L"20.01", 1.0}, {L"abc", 1.0},
               {L"", 1.0}};
  // The range is 0.2 to 20 with both ends included, and a comma is accepted as decimal sign.
  // Anything else is refused: the scale stays 1.0 and the edit is not reported as a change.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << CString(c.text));
    auto poly = Make(CDrawObj::shapePolyline, {{0, 0}, {10, 0}});
    bool changed = false;
    poly->ChangeProperty(PROP_ARROW_SCALE_Y, c.text, changed, 0);
    EXPECT_DOUBLE_EQ(poly->Get_Arrow_Scale_Y(), c.expected);
    EXPECT_DOUBLE_EQ(poly->Get_Arrow_Scale_X(), 1.0);
    // No case enters 1.0 itself, so an expected 1.0 stands for a refused text.
    EXPECT_EQ(changed, c.expected != 1.0);
  }
}

}  // namespace

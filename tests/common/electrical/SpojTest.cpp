/*
 * Exercises the wire through its XML element, its points and labels, its property rows and its
 * drawing. Text passes through Read into a wire and comes back through Written, while the geometry
 * tests build wires with MakeWire, which adds the points as given. PointsText and WrittenAttrib
 * turn results into text, so that one comparison covers a whole wire or attribute and a failure
 * can be read. Log checks compare a count taken before with one taken after, so records from
 * earlier steps do not matter.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "LogProbe.h"
#include "Markup.h"
#include "drawing/ObjColors.h"
#include "foundation/QSettings.h"
#include "foundation/QUtilsDraw.h"
#include "RecordingPropertyChanger.h"
#include "RecordingDC.h"
#include "electrical/Spoj.h"

namespace {

const std::string kSource = "..\\common\\Spoj";

// The wire is built without a document and outlives the reader, so everything it needs must be
// taken over in the constructor.
std::unique_ptr<CSpoj> Read(const CString& xmlText) {
  CMarkup xml(xmlText);
  EXPECT_TRUE(xml.FindElem(L"wire")) << ToUtf8(xmlText);
  return std::make_unique<CSpoj>(&xml, nullptr);
}

// The element the wire writes, as text; empty when it writes nothing.
CString Written(const CSpoj& wire, bool cloning = false) {
  CMarkup xml;
  if (cloning) wire.SaveToXmlCloning(&xml);
  else wire.SaveToXml(&xml);
  // Trimming removes any line end around the markup, so a wire that writes nothing compares equal
  // to an empty string.
  CString doc = xml.GetDoc();
  doc.Trim();
  return doc;
}

// The attribute of the written "wire" element; "<absent>" when it is not there.
CString WrittenAttrib(const CString& doc, const wchar_t* name) {
  CMarkup xml(doc);
  if (!xml.FindElem(L"wire")) return L"<no wire>";
  const CString value = xml.GetAttrib(name);
  // The reader gives an empty string both for a missing attribute and for an empty one, so
  // "<absent>" covers the two.
  return value.IsEmpty() ? CString(L"<absent>") : value;
}

// Repeated points are kept, since nothing is normalized here; the tests of Normalize and of
// zero-length wires depend on that.
std::unique_ptr<CSpoj> MakeWire(std::initializer_list<CPoint> points) {
  auto wire = std::make_unique<CSpoj>();
  for (const CPoint& p : points) wire->AddPoint(p);
  return wire;
}

std::string PointsText(const CSpoj& wire) {
  std::string s;
  for (int i = 0; i < wire.GetPointsCount(); ++i) {
    // Coordinates may be fractional and are rounded here, so 50.5 shows as 51; compare the point
    // itself where the fraction matters.
    const CPoint p = wire.GetPoint(i).ToCPoint();
    s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  }
  return s;
}

TEST(Spoj, NewWireIsAnEmptyWireObject) {
  CSpoj wire;
  EXPECT_EQ(wire.GetObjType(), CDrawObj::objWire);
  EXPECT_EQ(wire.GetShape(), CDrawObj::shapeWire);
  EXPECT_EQ(wire.GetPointsCount(), 0);
  EXPECT_TRUE(wire.GetWireShowLabel());
  EXPECT_TRUE(wire.GetWireShowLink());
  EXPECT_FALSE(wire.Get_Sloping());
  EXPECT_FALSE(wire.IsValid());
  // The rectangle adds no points, so the wire is as empty as a default one.
  CSpoj onRect(CRect(0, 0, 10, 10));
  EXPECT_EQ(onRect.GetShape(), CDrawObj::shapeWire);
  EXPECT_EQ(onRect.GetPointsCount(), 0);
}

TEST(Spoj, XmlRoundTripKeepsEverythingTheWireStores) {
  const CString source =
      L"<wire name=\"W12\" op-lw=\"3\" op-lc=\"0000FF\" op-at=\"2\" arrow_scale_x=\"1.5000\" "
      L"pts=\"0,0,100,0,100,50.5,\" drop1=\"1\" drop2=\"1\" show_label=\"0\" show_link=\"0\" sloping=\"1\">"
      L"<attributes><attribute name=\"colour\" value=\"brown\"/></attributes>"
      L"<fixed-labels><beg x=\"40\" y=\"-10\"/><end x=\"0\" y=\"0\"/></fixed-labels>"
      L"</wire>";
  auto wire = Read(source);
  EXPECT_EQ(wire->GetWireName(), L"W12");
  EXPECT_EQ(PointsText(*wire), "(0,0)(100,0)(100,51)");
  EXPECT_DOUBLE_EQ(wire->GetPoint(2).y.ToDouble(), 50.5);
  // The shape is a pair of bits: 1 for a dot at the first end and 2 for one at the last, so both
  // give 3.
  EXPECT_EQ(wire->GetWireShape(), 3);
  EXPECT_FALSE(wire->GetWireShowLabel());
  EXPECT_FALSE(wire->GetWireShowLink());
  EXPECT_TRUE(wire->Get_Sloping());
  EXPECT_EQ(wire->GetObjProps().m_arrowType, 2);
  EXPECT_DOUBLE_EQ(wire->Get_Arrow_Scale_X(), 1.5);
  EXPECT_DOUBLE_EQ(wire->Get_Arrow_Scale_Y(), 1.0);
  EXPECT_TRUE(wire->GetLabelFirst().fixed);
  EXPECT_EQ(wire->GetLabelFirst().GetPivot(), CPoint(40, -10));
  EXPECT_FALSE(wire->GetLabelLast().fixed);  // (0, 0) means not placed by the user
  // The bounds are in whole units, so the end at 50.5 makes the bottom 51.
  EXPECT_EQ(wire->GetPosition(), CRect(0, 0, 100, 51));

  const CString doc = Written(*wire);
  EXPECT_EQ(WrittenAttrib(doc, L"name"), L"W12");
  EXPECT_EQ(WrittenAttrib(doc, L"pts"), L"0,0,100,0,100,50.5,");
  EXPECT_EQ(WrittenAttrib(doc, L"drop1"), L"1");
  EXPECT_EQ(WrittenAttrib(doc, L"drop2"), L"1");
  EXPECT_EQ(WrittenAttrib(doc, L"show_label"), L"0");
  EXPECT_EQ(WrittenAttrib(doc, L"show_link"), L"0");
  EXPECT_EQ(WrittenAttrib(doc, L"sloping"), L"1");
  EXPECT_EQ(WrittenAttrib(doc, L"arrow_scale_x"), L"1.5000");
  // The Y scale was not in the source and still has its default of 1, so it is left out.
  EXPECT_EQ(WrittenAttrib(doc, L"arrow_scale_y"), L"<absent>");
  EXPECT_NE(doc.Find(L"<attribute name=\"colour\" value=\"brown\""), -1) << ToUtf8(doc);
  EXPECT_NE(doc.Find(L"<fixed-labels>"), -1) << ToUtf8(doc);
  EXPECT_NE(doc.Find(L"<beg x=\"40\" y=\"-10\""), -1) << ToUtf8(doc);
  // The label at (0, 0) was read as not fixed, so its element is not written again.
  EXPECT_EQ(doc.Find(L"<end"), -1) << ToUtf8(doc);

  auto again = Read(doc);
  // Writing what was read back must give the same text, which also covers attributes not checked
  // one by one above.
  EXPECT_EQ(Written(*again), doc);
  EXPECT_EQ(again->GetObjProps(), wire->GetObjProps());
  CString colour;
  again->Get_Attribute_Value_By_Name(L"colour", colour);
  EXPECT_EQ(colour, L"brown");
}

TEST(Spoj, DefaultsAreNotWritten) {
  auto wire = MakeWire({{0, 0}, {10, 0}});
  const CString doc = Written(*wire);
  for (const wchar_t* name : {L"name", L"drop1", L"drop2", L"show_label", L"show_link", L"sloping"})
    EXPECT_EQ(WrittenAttrib(doc, name), L"<absent>") << ToUtf8(CString(name));
  EXPECT_EQ(doc.Find(L"fixed-labels"), -1);
  EXPECT_EQ(doc.Find(L"link"), -1);
}

TEST(Spoj, SwitchesReadAsTheFileFormatSays) {
  struct Case {
    const wchar_t* attributes;
    int shape;
    bool showLabel, showLink, sloping;
  };
  // Three rules apply: a dot needs a non-empty value, showing is on unless the value is "0", and
  // sloping is off unless it is "1". A change to one parser must not be carried over to the
  // others.
  const Case cases[] = {
      {L"drop1=\"0\"", 1, true, true, false},  // any non-empty value sets a dot
      {L"drop2=\"yes\"", 2, true, true, false},
      {L"drop1=\"\" drop2=\"\"", 0, true, true, false},
      {L"show_label=\"1\" show_link=\"false\"", 0, true, true, false},  // only "0" hides
      {L"show_label=\"0\" show_link=\"0\"", 0, false, false, false},
      {L"sloping=\"true\"", 0, true, true, false},  // only "1" is on
      {L"sloping=\"1\"", 0, true, true, true},
  };
  for (const Case& c : cases) {
    auto wire = Read(CString(L"<wire pts=\"0,0,10,0\" ") + c.attributes + L"/>");
    const std::string what = ToUtf8(CString(c.attributes));
    EXPECT_EQ(wire->GetWireShape(), c.shape) << what;
    EXPECT_EQ(wire->GetWireShowLabel(), c.showLabel) << what;
    EXPECT_EQ(wire->GetWireShowLink(), c.showLink) << what;
    EXPECT_EQ(wire->Get_Sloping(), c.sloping) << what;
  }
}

TEST(Spoj, InvalidWiresOnReading) {
  const int before = testutil::LogRecordsFrom(kSource);
  auto noPts = Read(L"<wire name=\"W1\"/>");
  EXPECT_EQ(noPts->GetPointsCount(), 0);
  EXPECT_FALSE(noPts->IsValid());
  EXPECT_EQ(noPts->GetWireName(), L"W1");  // the rest of the element is still read
  EXPECT_EQ(testutil::LogRecordsFrom(kSource) - before, 1);

  // Three numbers do not make whole pairs, so the list is refused as a whole and even the complete
  // first pair is not kept.
  auto odd = Read(L"<wire pts=\"0,0,10,\" arrow_scale_x=\"2\"/>");
  EXPECT_EQ(odd->GetPointsCount(), 0);
  EXPECT_FALSE(odd->IsValid());

  // One pair is a proper list and the point is kept, but a wire needs two points to be valid.
  auto single = Read(L"<wire pts=\"5,5,\"/>");
  EXPECT_EQ(single->GetPointsCount(), 1);
  EXPECT_FALSE(single->IsValid());
  // A wire of fewer than two points is no wire: nothing is written for it.
  EXPECT_EQ(Written(*single), L"");
  EXPECT_EQ(Written(*noPts), L"");
}

// A wire beyond the coordinate range used to be dropped when saved: it is brought back into
// range when read, with a log record, so that what was loaded is saved.
TEST(Spoj, FarCoordinatesAreBroughtIntoRangeAndTheWireIsKept) {
  const int before = testutil::LogRecordsFrom(kSource);
  auto far = Read(L"<wire pts=\"0,0,20000000,0,20000000,-30000000,\"/>");
  // Three coordinates are out of range, yet the wire is logged once.
  EXPECT_EQ(testutil::LogRecordsFrom(kSource) - before, 1);
  EXPECT_TRUE(far->IsValid());
  EXPECT_EQ(PointsText(*far), "(0,0)(10000000,0)(10000000,-10000000)");
  EXPECT_EQ(WrittenAttrib(Written(*far), L"pts"), L"0,0,10000000,0,10000000,-10000000,");

  auto edge = Read(L"<wire pts=\"-10000000,0,10000000,0,\"/>");
  EXPECT_EQ(testutil::LogRecordsFrom(kSource) - before, 1);  // the limits themselves are valid
  EXPECT_TRUE(edge->IsValid());

  // A wire moved out of range while edited is not valid, but it is still written.
  auto moved = MakeWire({{0, 0}, {100, 0}});
  // 100 + 9999950 is 50 past the limit of 10000000. Moving does not bring points back into range
  // as reading does, so the value is written as it is.
  moved->MoveBy(CSize(9999950, 0));
  EXPECT_FALSE(moved->IsValid());
  EXPECT_EQ(WrittenAttrib(Written(*moved), L"pts"), L"9999950,0,10000050,0,");
}

TEST(Spoj, LinkOffsetsInBothFormsAndTheirWriting) {
  auto wire = Read(
      L"<wire pts=\"0,0,100,0,\">"
      L"<linkFirst left=\"-40\" right=\"-10\" top=\"-5\"/>"
      L"<linkLast x=\"25\" y=\"-3\"/>"
      L"</wire>");
  ASSERT_NE(wire->GetPositionLink(true), nullptr);
  // This form gives a rectangle relative to the end of the wire. The first point is (0, 0), so the
  // values stay as read, and the bottom that was not given counts as 0.
  EXPECT_EQ(*wire->GetPositionLink(true), CRect(-40, -5, -10, 0));
  // The rectangle form and the x, y form exclude each other: for each end one getter answers and
  // the other gives null.
  EXPECT_EQ(wire->GetDiffLink(true), nullptr);
  ASSERT_NE(wire->GetDiffLink(false), nullptr);
  EXPECT_EQ(*wire->GetDiffLink(false), CSize(25, -3));
  EXPECT_EQ(wire->GetPositionLink(false), nullptr);

  auto later = Read(L"<wire pts=\"0,0,100,20,\"><linkLast left=\"10\" right=\"40\" top=\"2\"/></wire>");
  ASSERT_NE(later->GetPositionLink(false), nullptr);
  // The last point (100, 20) is added to each side: 10 + 100, 2 + 20, 40 + 100 and 0 + 20. The
  // rectangle is not normalized, so its bottom of 20 stays above its top of 22.
  EXPECT_EQ(*later->GetPositionLink(false), CRect(110, 22, 140, 20));  // moved by the end point

  auto empty = Read(L"<wire pts=\"0,0,100,0,\"><linkFirst y=\"4\"/></wire>");
  // A y without an x is not taken as an offset.
  EXPECT_EQ(empty->GetDiffLink(true), nullptr);

  // Until the page gives the wire its link labels, the offsets read are written back.
  const CString doc = Written(*wire);
  EXPECT_NE(doc.Find(L"<linkLast x=\"25\" y=\"-3\""), -1) << ToUtf8(doc);
  // The cloning form leaves the link offsets out. The search also matches show_link, which is
  // absent here because its default is not written.
  EXPECT_EQ(Written(*wire, true).Find(L"link"), -1);
}

TEST(Spoj, NormalizeDropsRepeatedAndStraightThroughPoints) {
  // The second (0, 0) repeats the first and (10, 0) lies on the straight run to (20, 0), so both
  // go; the corner at (20, 0) must stay.
  auto wire = MakeWire({{0, 0}, {0, 0}, {10, 0}, {20, 0}, {20, 10}});
  wire->Normalize();
  EXPECT_EQ(PointsText(*wire), "(0,0)(20,0)(20,10)");
  auto straight = MakeWire({{0, 0}, {0, 50}, {0, 50}, {0, 100}});
  straight->Normalize();
  EXPECT_EQ(PointsText(*straight), "(0,0)(0,100)");
  auto bent = MakeWire({{0, 0}, {10, 0}, {10, 10}});
  bent->Normalize();
  EXPECT_EQ(PointsText(*bent), "(0,0)(10,0)(10,10)");
}

TEST(Spoj, MovingTheWholeWire) {
  auto wire = MakeWire({{0, 0}, {100, 0}, {100, 50}});
  // The position is already the same, so nothing moves and the result is 0.
  EXPECT_EQ(wire->MoveTo(CRect(0, 0, 100, 50)), 0);
  EXPECT_EQ(PointsText(*wire), "(0,0)(100,0)(100,50)");
  // Just the top left corner counts: the shift is (10, 20) and the larger size is ignored.
  EXPECT_EQ(wire->MoveTo(CRect(10, 20, 500, 500)), 1);  // a translation, never a scaling
  EXPECT_EQ(PointsText(*wire), "(10,20)(110,20)(110,70)");

  wire->GetLabelFirst().SetRect(CRect(0, 0, 10, 10));
  wire->GetLabelLast().SetRect(CRect(0, 0, 10, 10));
  // A selected label is moved on its own along with the selection; if the wire moved it as well,
  // it would travel twice as far.
  wire->GetLabelLast().SetSelected(1);  // the selection moves it itself
  wire->MoveBy(CSize(5, -5));
  EXPECT_EQ(PointsText(*wire), "(15,15)(115,15)(115,65)");
  EXPECT_EQ(wire->GetLabelFirst().GetPosition(), CRect(5, -5, 15, 5));
  EXPECT_EQ(wire->GetLabelLast().GetPosition(), CRect(0, 0, 10, 10));

  // False puts the point before the first one, true puts it after the last.
  wire->Add_Or_Insert_Point({0, 15}, false);
  wire->Add_Or_Insert_Point({115, 100}, true);
  EXPECT_EQ(PointsText(*wire), "(0,15)(15,15)(115,15)(115,65)(115,100)");
  // The bounds take in the points just added at both ends.
  EXPECT_EQ(wire->GetPosition(), CRect(0, 15, 115, 100));
}

TEST(Spoj, NameShapeCableAndLists) {
  auto wire = MakeWire({{0, 0}, {10, 0}});
  wire->SetWireShape(2);
  EXPECT_FALSE(wire->GetDropFirst());
  EXPECT_TRUE(wire->GetDropLast());
  wire->SetWireShape(7);  // not a shape: nothing changes
  EXPECT_EQ(wire->GetWireShape(), 2);

  wire->SetWireName(L"Net12");
  CString found;
  // The search finds any part of the name regardless of case, and returns the whole name in found.
  EXPECT_TRUE(wire->Search(L"et1", found));
  EXPECT_EQ(found, L"Net12");
  EXPECT_TRUE(wire->Search(L"NET", found));
  EXPECT_FALSE(wire->Search(L"x", found));

  const CString bare = wire->GetLabelForListOfObjects();
  wire->SetCable(L"W3");
  EXPECT_EQ(wire->GetCable(), L"W3");
  // The last 6 characters of the bare label are a space and "Net12"; a cable goes between the kind
  // and the name, followed by a comma.
  EXPECT_EQ(wire->GetLabelForListOfObjects(), bare.Left(bare.GetLength() - 6) + L" W3, Net12");
  EXPECT_TRUE(bare.Right(6) == L" Net12") << ToUtf8(bare);

  CString value;
  EXPECT_TRUE(wire->GetPropertyValue(PROP_WIRE_NAME, value));
  EXPECT_EQ(value, L"Net12");
  EXPECT_TRUE(wire->GetPropertyValue(PROP_WIRE_CABLE, value));
  EXPECT_EQ(value, L"W3");
  // The wire does not know this property itself but passes it on to the line, while an area
  // belongs to neither.
  EXPECT_TRUE(wire->GetPropertyValue(PROP_CONTOUR, value));
  EXPECT_FALSE(wire->GetPropertyValue(PROP_AREA, value));

  EXPECT_EQ(wire->GetChildrenCount(), 3);
  // Children are numbered from 1 in the order first, middle, last; 0 and 4 lie outside.
  EXPECT_EQ(wire->GetChild(1), &wire->GetLabelFirst());
  EXPECT_EQ(wire->GetChild(2), &wire->GetLabelMiddle());
  EXPECT_EQ(wire->GetChild(3), &wire->GetLabelLast());
  EXPECT_EQ(wire->GetChild(4), nullptr);
  EXPECT_FALSE(wire->HasChild(0));
}

TEST(Spoj, PropertyRowsOfTheWireComeBeforeThoseOfTheLine) {
  auto wire = MakeWire({{0, 0}, {10, 0}, {10, 10}});
  wire->SetWireName(L"W1");
  wire->SetCable(L"C2");
  wire->SetWireShape(1);
  wire->SetWireShowLink(false);
  RecordingPropertyChanger pc;
  wire->RegisterProps(&pc);
  const auto& calls = pc.Calls();
  // Guards the fixed indexes up to 6 below and the closing call after them.
  ASSERT_GT(calls.size(), 7u);
  using Op = RecordingPropertyChanger::Op;
  EXPECT_EQ(calls.front().op, Op::Begin);
  EXPECT_EQ(calls.back().op, Op::End);
  const std::pair<int, const wchar_t*> rows[] = {
      {PROP_WIRE_NAME, L"W1"}, {PROP_WIRE_CABLE, L"C2"}, {PROP_WIRE_SHAPE, L"1"}};
  for (size_t i = 0; i < 3; ++i) {
    // Index 0 holds the Begin call, so the rows start at 1.
    EXPECT_EQ(calls[i + 1].id, rows[i].first);
    EXPECT_EQ(calls[i + 1].text, rows[i].second);
  }
  EXPECT_EQ(calls[4].id, PROP_WIRE_SHOW_NUMBER);
  EXPECT_EQ(calls[5].id, PROP_WIRE_SHOW_LINKS);
  // The number is shown by default and the links were hidden above, so the two texts must differ.
  EXPECT_NE(calls[4].text, calls[5].text);  // shown and hidden
  EXPECT_EQ(calls[6].id, PROP_LINE_TYPE);   // the line's rows follow, without a centre
  for (const auto& call : calls) EXPECT_NE(call.id, PROP_CENTER_X);

  RecordingPropertyChanger inactive(false);
  wire->RegisterProps(&inactive);
  // A changer that is not active gets no calls at all, not even Begin and End.
  EXPECT_TRUE(inactive.Calls().empty());
}

TEST(Spoj, DirectionsOfTheEnds) {
  struct Case {
    CPoint end, neighbour;
    QUtilsMath::cardinal_directions expected;
  };
  // The direction looks from the end towards its neighbour, with y growing downwards, so a
  // neighbour at y = -10 is to the north. A sloped segment follows its longer axis, and two equal
  // points count as east.
  const Case cases[] = {
      {{0, 0}, {10, 0}, QUtilsMath::EAST},  {{0, 0}, {-10, 0}, QUtilsMath::WEST},
      {{0, 0}, {0, -10}, QUtilsMath::NORTH}, {{0, 0}, {0, 10}, QUtilsMath::SOUTH},
      {{0, 0}, {0, 0}, QUtilsMath::EAST},   {{0, 0}, {10, 3}, QUtilsMath::EAST},
      {{0, 0}, {3, 10}, QUtilsMath::SOUTH},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CSpoj::GetDirection(c.end, c.neighbour), c.expected) << c.neighbour.x << "," << c.neighbour.y;
    auto wire = MakeWire({c.end, c.neighbour});
    EXPECT_EQ(wire->GetWireDirection(true), c.expected);
  }
  auto l = MakeWire({{0, 0}, {0, 50}, {100, 50}});
  EXPECT_EQ(l->GetWireDirection(true), QUtilsMath::SOUTH);
  // From the last point (100, 50) the view goes back to (0, 50), hence west.
  EXPECT_EQ(l->GetWireDirection(false), QUtilsMath::WEST);
  EXPECT_TRUE(l->IsWireEndingVertical(true));
  EXPECT_FALSE(l->IsWireEndingVertical(false));
  // Integer division cuts towards zero: -3 / 2 gives -1 and 7 / 2 gives 3.
  EXPECT_EQ(CSpoj::GetWireMidst({-3, 0}, {0, 7}), CPoint(-1, 3));
}

TEST(Spoj, HalfLengthPointAndShortWires) {
  auto l = MakeWire({{0, 0}, {0, 0}, {0, 40}, {60, 40}});
  QUtilsMath::cardinal_directions dir = QUtilsMath::UNDETERMINED;
  CPoint start(-1, -1);
  // The wire is 40 + 60 = 100 long. Half of it, 50, uses up the 40 of the vertical segment and
  // leaves 10 along the horizontal one, hence (10, 40). The repeated first point has no length and
  // does not disturb the walk.
  EXPECT_EQ(l->Get_Center_Point_and_Direction(dir, start), CPoint(10, 40));
  EXPECT_EQ(dir, QUtilsMath::EAST);
  // The start returned is that of the segment holding the half-length point, not of the wire.
  EXPECT_EQ(start, CPoint(0, 40));
  // The limit is ten times the argument, and the comparison is strict.
  EXPECT_TRUE(l->IsWireShort(11));   // 100 < 110
  EXPECT_FALSE(l->IsWireShort(10));  // 100 is not below 100

  auto dot = MakeWire({{5, 5}, {5, 5}});
  dir = QUtilsMath::UNDETERMINED;
  EXPECT_EQ(dot->Get_Center_Point_and_Direction(dir, start), CPoint(5, 5));
  EXPECT_EQ(dir, QUtilsMath::UNDETERMINED);
  // Without any length neither output is written, so start still has the value from the wire
  // above.
  EXPECT_EQ(start, CPoint(0, 40));
}

TEST(Spoj, DrawsOnePathWithItsEndsAndTheDots) {
  // The dots take their size from the shared settings, so the radius is set before drawing.
  QSettings::GetInstance()->SetJunctionRadius(7);
  auto wire = MakeWire({{0, 0}, {100, 0}, {100, 50}});
  wire->SetWireShape(3);
  ObjProps props = wire->GetObjProps();
  props.m_arrowType = ArrowOpenBoth;
  wire->SetObjProps(props);
  CRecordingDC dc;
  wire->Draw(&dc, ObjColors(), 1.0, 1.0, 1.0, 0);
  const auto ops = dc.Ops();
  const auto at = [&ops](const std::string& op) {
    // An operation that was not recorded gives the size of the list, so the counts are asserted
    // before positions are compared.
    return std::find(ops.begin(), ops.end(), op) - ops.begin();
  };
  ASSERT_EQ(dc.Count("BeginPath"), 1u);
  ASSERT_EQ(dc.Count("StrokePath"), 1u);
  EXPECT_LT(at("BeginPath"), at("EndPath"));
  // Both arrow heads are lines inside the path: two per end.
  size_t inPath = 0;
  for (auto i = at("BeginPath"); i < at("EndPath"); ++i) inPath += ops[static_cast<size_t>(i)] == "LineTo";
  // Two segments of the wire, then two lines for the arrow head at each end.
  EXPECT_EQ(inPath, 2u + 4u);
  const auto dots = dc.Calls("Ellipse");
  ASSERT_EQ(dots.size(), 2u);
  // The centre (100, 50) less and plus the radius of 7.
  EXPECT_EQ(dots[0].args, (std::vector<double>{93, 43, 107, 57}));  // the last end first
  EXPECT_EQ(dots[1].args, (std::vector<double>{-7, -7, 7, 7}));

  const int before = testutil::LogRecordsFrom(kSource);
  wire->Draw(nullptr, ObjColors(), 1.0, 1.0, 1.0, 0);
  // Drawing without a device context logs one record and returns.
  EXPECT_EQ(testutil::LogRecordsFrom(kSource) - before, 1);
}

}  // namespace

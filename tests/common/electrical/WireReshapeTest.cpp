/*
 * Checks how the points of a wire change when a symbol pin, a dragged handle or an attached wire
 * moves part of it. TestPoint and TestAbscissa look for a wire end and give its number, counted
 * from 1, and the classes of the two segments next to it. These go into a QEndPoint held by a
 * QWires or by another wire, and TriggerShapeWires then passes the move on to the registered ends.
 * For drags, PrepareShapeWires has to collect the attached ends before anything moves. A found end
 * stays marked until ClearMover, so a second search does not return it.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "LogProbe.h"
#include "electrical/QWires.h"
#include "electrical/Spoj.h"

namespace {

using Points = std::vector<CPoint>;

// The caller owns the wire, while the end lists in these tests hold plain pointers to it, so it
// must outlive their use.
std::unique_ptr<CSpoj> MakeWire(std::initializer_list<CPoint> points, bool sloping = false) {
  auto wire = std::make_unique<CSpoj>();
  for (const CPoint& p : points) wire->AddPoint(p);
  wire->Set_Sloping(sloping);
  return wire;
}

Points PointsOf(const CSpoj& wire) {
  Points out;
  for (int i = 0; i < wire.GetPointsCount(); ++i) out.push_back(wire.GetPoint(i).ToCPoint());
  return out;
}

// Comparing the points as text checks their number, order and values at once, and a failure prints
// both whole lists.
std::string Text(const Points& points) {
  std::ostringstream s;
  for (const CPoint& p : points) s << "(" << p.x << "," << p.y << ") ";
  return s.str();
}

// A symbol pin holding the wire end that lies on it: the pin moves, the end follows.
Points AfterPinMove(CSpoj& wire, CPoint pin, CSize move) {
  QWires symbol;
  smerycary first = smer_undetermined;
  smerycary second = smer_undetermined;
  // The search has to come first, as it fills in the two classes that the QEndPoint carries. It
  // also marks the end as taken, so a second call for the same end would need ClearMover in
  // between.
  const int index = wire.TestPoint(pin, first, second);
  // An ASSERT macro cannot be used here, because it returns without a value and this function
  // returns the points.
  EXPECT_NE(index, 0) << "no end on the pin";
  symbol.AddWireEnd(QEndPoint(&wire, index, first, second));
  symbol.TriggerShapeWires(move);
  return PointsOf(wire);
}

// The move is an offset, not a target position, and the pin need only lie within tolerance of a
// wire end. The last field lists the whole wire, so points that must stay put are checked too.
struct PinCase {
  const char* what;
  Points before;
  CPoint pin;
  CSize move;
  Points after;
};

// Every pair of classes of the end segment and the segment before it: the end segment keeps
// its class, the segment before it stretches.
TEST(WireReshape, EndFollowingAPinKeepsTheClassOfTheEndSegment) {
  // In the labels c2 is the class of the end segment and c1 that of its neighbour: 0 horizontal, 1
  // diagonal with x and y growing together, 2 vertical, 3 the other diagonal. The bend goes where
  // the shifted end segment meets the neighbour's line. For c1 0 and c2 1, the end moves to (150,
  // 70), so x - y = 80 there, which meets y = 0 at (80, 0). A straight wire pushed across has no
  // neighbour to stretch and gets two new points at its middle.
  const PinCase cases[] = {
      {"horizontal wire, pin moves across: jog", {{0, 0}, {100, 0}}, {100, 0}, {0, 20},
       {{0, 0}, {50, 0}, {50, 20}, {100, 20}}},
      {"horizontal wire, pin moves along: no jog", {{0, 0}, {100, 0}}, {100, 0}, {10, 0}, {{0, 0}, {110, 0}}},
      {"horizontal wire, first end moves across", {{0, 0}, {100, 0}}, {0, 0}, {0, 20},
       {{0, 20}, {50, 20}, {50, 0}, {100, 0}}},
      {"vertical wire, pin moves across: jog", {{0, 0}, {0, 100}}, {0, 100}, {20, 0},
       {{0, 0}, {0, 50}, {20, 50}, {20, 100}}},
      {"vertical wire, pin moves along", {{0, 0}, {0, 100}}, {0, 100}, {0, 10}, {{0, 0}, {0, 110}}},
      {"pin within tolerance of the end", {{0, 0}, {100, 0}}, {102, 2}, {10, 0}, {{0, 0}, {110, 0}}},
      {"vertical then horizontal (c1 2, c2 0)", {{0, 0}, {0, 50}, {100, 50}}, {100, 50}, {10, 20},
       {{0, 0}, {0, 70}, {110, 70}}},
      {"horizontal then vertical at the first end (c1 0, c2 2)", {{0, 0}, {0, 50}, {100, 50}}, {0, 0}, {10, 20},
       {{10, 20}, {10, 50}, {100, 50}}},
      {"45-degree wire keeps its class (c1 3, c2 1)", {{0, 0}, {100, 100}}, {100, 100}, {10, 0},
       {{5, -5}, {110, 100}}},
      {"other 45-degree wire (c1 1, c2 3)", {{0, 100}, {100, 0}}, {100, 0}, {10, 0}, {{5, 105}, {110, 0}}},
      {"c1 0, c2 1", {{0, 0}, {100, 0}, {150, 50}}, {150, 50}, {0, 20}, {{0, 0}, {80, 0}, {150, 70}}},
      {"c1 0, c2 3", {{0, 0}, {100, 0}, {50, 50}}, {50, 50}, {0, 20}, {{0, 0}, {120, 0}, {50, 70}}},
      {"c1 1, c2 0", {{0, 0}, {50, 50}, {150, 50}}, {150, 50}, {10, 20}, {{0, 0}, {70, 70}, {160, 70}}},
      {"c1 1, c2 2", {{0, 0}, {50, 50}, {50, 150}}, {50, 150}, {10, 20}, {{0, 0}, {60, 60}, {60, 170}}},
      {"c1 1, c2 3", {{0, 0}, {50, 50}, {100, 0}}, {100, 0}, {10, 20}, {{0, 0}, {65, 65}, {110, 20}}},
      {"c1 1, c2 3, odd sum halved toward zero", {{0, 0}, {50, 50}, {100, 0}}, {100, 0}, {-10, -5},
       {{0, 0}, {43, 43}, {90, -5}}},
      {"c1 2, c2 1", {{0, 0}, {0, 50}, {50, 100}}, {50, 100}, {10, 20}, {{0, 0}, {0, 60}, {60, 120}}},
      {"c1 2, c2 3", {{100, 0}, {100, 50}, {50, 100}}, {50, 100}, {10, 20}, {{100, 0}, {100, 80}, {60, 120}}},
      {"c1 3, c2 0", {{100, 0}, {50, 50}, {0, 50}}, {0, 50}, {10, 20}, {{100, 0}, {30, 70}, {10, 70}}},
      {"c1 3, c2 1", {{100, 0}, {50, 50}, {100, 100}}, {100, 100}, {10, 20}, {{100, 0}, {45, 55}, {110, 120}}},
      {"c1 3, c2 2", {{100, 0}, {50, 50}, {50, 150}}, {50, 150}, {10, 20}, {{100, 0}, {60, 40}, {60, 170}}},
      {"zero-length end segment: the neighbour stays", {{0, 0}, {50, 0}, {50, 0}}, {50, 0}, {0, 20},
       {{0, 0}, {50, 0}, {50, 20}}},
  };
  // In the odd case the bend shifts by half the sum of the move: (-10 - 5) / 2 is -7 in integer
  // division, so 50 becomes 43 and not 42. The end itself takes the exact move to (90, -5), so the
  // end segment is then a unit off its diagonal.
  for (const PinCase& c : cases) {
    auto wire = std::make_unique<CSpoj>();
    for (const CPoint& p : c.before) wire->AddPoint(p);
    EXPECT_EQ(Text(AfterPinMove(*wire, c.pin, c.move)), Text(c.after)) << c.what;
  }
}

// With the sloping flag set there is no jog and no stretched neighbour: (100, 0) moved by (10, 20)
// gives (110, 20), and in the bent wire (0, 50) stays although its segment is no longer vertical.
TEST(WireReshape, SlopingWireMovesOnlyItsEnd) {
  auto wire = MakeWire({{0, 0}, {100, 0}}, true);
  EXPECT_EQ(Text(AfterPinMove(*wire, {100, 0}, {10, 20})), Text({{0, 0}, {110, 20}}));
  auto bent = MakeWire({{0, 0}, {0, 50}, {100, 50}}, true);
  EXPECT_EQ(Text(AfterPinMove(*bent, {0, 0}, {-5, 7})), Text({{-5, 7}, {0, 50}, {100, 50}}));
}

TEST(WireReshape, MovedEndCarriesItsWireNumberLabelAndTheBounds) {
  auto wire = MakeWire({{0, 0}, {100, 0}});
  wire->GetLabelLast().SetRect(CRect(90, -20, 110, -10));
  wire->GetLabelFirst().SetRect(CRect(-10, -20, 10, -10));
  // The returned points are not needed, only the side effects. The label at the moved end shifts
  // by the same (0, 20), the other label stays, and the bounds grow to y = 20.
  AfterPinMove(*wire, {100, 0}, {0, 20});
  EXPECT_EQ(wire->GetLabelLast().GetPosition(), CRect(90, 0, 110, 10));
  EXPECT_EQ(wire->GetLabelFirst().GetPosition(), CRect(-10, -20, 10, -10));
  EXPECT_EQ(wire->GetPosition(), CRect(0, 0, 100, 20));
}

TEST(WireReshape, PolylineEndsOnAPinMoveTheirLastTwoPoints) {
  QPoly line(CRect(0, 0, 0, 0), CDrawObj::shapePolyline);
  for (CPoint p : {CPoint(0, 0), CPoint(0, 50), CPoint(50, 50), CPoint(50, 100)}) line.AddPoint(p);
  QWires symbol;
  // With false, the last end is registered. Both points of its segment then take the full move,
  // (50, 50) to (60, 55) and (50, 100) to (60, 105), and the bounds follow.
  symbol.AddPolyEnd(&line, false);
  symbol.TriggerShapeWires(CSize(10, 5));
  EXPECT_EQ(line.GetPoint(2).ToCPoint(), CPoint(60, 55));
  EXPECT_EQ(line.GetPoint(3).ToCPoint(), CPoint(60, 105));
  EXPECT_EQ(line.GetPosition(), CRect(0, 0, 60, 105));
}

// An end of another wire lying on the segment that moves (a T-connection) follows the part
// of the move that shifts the segment sideways.
TEST(WireReshape, TConnectedWiresFollowTheMovedEndSegment) {
  auto a = MakeWire({{0, 0}, {100, 0}});
  auto b = MakeWire({{80, 0}, {80, -100}});    // first end on a's last half
  auto c = MakeWire({{20, 0}, {20, -100}});    // on a's first half: not on the moved segment
  auto d = MakeWire({{90, -50}, {90, 0}});     // last end on a's last half
  QWires symbol;
  smerycary c1 = smer_undetermined;
  smerycary c2 = smer_undetermined;
  // The number 2 is the last of two points, counted from 1, whereas the handle passed to
  // PrepareShapeWires for the same point is 3.
  const int index = a->TestPoint({100, 0}, c1, c2);
  ASSERT_EQ(index, 2);
  // This must run while the wires are still in their old places, because ends are matched against
  // the segment as it lies now. The jog will split the wire at x = 50, so only ends on the half
  // from 50 to 100 are collected: the first of b and the last of d.
  a->PrepareShapeWires(3, {a.get(), b.get(), c.get(), d.get()});
  ASSERT_EQ(a->GetWireEnds().size(), 2u);
  symbol.AddWireEnd(QEndPoint(a.get(), index, c1, c2));
  symbol.TriggerShapeWires(CSize(0, 20));
  EXPECT_EQ(Text(PointsOf(*a)), Text({{0, 0}, {50, 0}, {50, 20}, {100, 20}}));
  // Only the attached end moves; the far point of b stays, so the vertical wire just gets shorter.
  EXPECT_EQ(Text(PointsOf(*b)), Text({{80, 20}, {80, -100}}));
  EXPECT_EQ(Text(PointsOf(*c)), Text({{20, 0}, {20, -100}}));
  EXPECT_EQ(Text(PointsOf(*d)), Text({{90, -50}, {90, 20}}));
}

TEST(WireReshape, SelectedWiresAreLeftToTheSelection) {
  auto a = MakeWire({{0, 50}, {100, 50}});
  auto b = MakeWire({{50, 50}, {50, 0}});
  b->SetSelected(1);
  // The end of b lies at x = 50, exactly the middle of a, and still counts as on the moving half.
  // While b is selected it is passed over; the same call after deselecting it finds the end.
  a->PrepareShapeWires(1, {a.get(), b.get()});
  EXPECT_TRUE(a->GetWireEnds().empty());
  b->SetSelected(0);
  a->PrepareShapeWires(1, {a.get(), b.get()});
  EXPECT_EQ(a->GetWireEnds().size(), 1u);
}

// Dragging the middle handle of a segment of a longer wire: the wire ends on the segment
// move first, then both points of the segment.
TEST(WireReshape, DraggingASegmentMovesTheWireEndsOnIt) {
  auto w = MakeWire({{0, 0}, {0, 50}, {100, 50}, {100, 100}});
  auto up = MakeWire({{50, 50}, {50, 0}});        // vertical, first end on the segment
  auto along = MakeWire({{30, 50}, {-50, 50}});   // in line with the segment: gets a jog
  auto away = MakeWire({{50, 60}, {50, 100}});    // not on it
  // Handle 4 is the middle of the inner segment from (0, 50) to (100, 50). The dragged wire may
  // itself be in the list.
  w->PrepareShapeWires(4, {w.get(), up.get(), along.get(), away.get()});
  int h = 4;
  // A horizontal segment moves only up or down, so of the target (40, 80) just y = 80 is used. The
  // attached ends get the offset (0, 30), and the in-line wire is split at x = -10, halfway
  // between 30 and -50.
  w->MoveHandleTo(h, {40, 80}, 0);
  // The handle is passed by reference and may be renumbered; here no point was added to the
  // dragged wire, so it stays 4.
  EXPECT_EQ(h, 4);
  EXPECT_EQ(Text(PointsOf(*w)), Text({{0, 0}, {0, 80}, {100, 80}, {100, 100}}));
  EXPECT_EQ(Text(PointsOf(*up)), Text({{50, 80}, {50, 0}}));
  EXPECT_EQ(Text(PointsOf(*along)), Text({{30, 80}, {-10, 80}, {-10, 50}, {-50, 50}}));
  EXPECT_EQ(Text(PointsOf(*away)), Text({{50, 60}, {50, 100}}));
}

// Here the target is an absolute position. The handle after the drag is listed as well because a
// jog adds two points: the last point of a straight wire is handle 3 before and handle 7 after.
struct HandleCase {
  const char* what;
  Points before;
  int handle;
  CPoint to;
  Points after;
  int handleAfter;
};

TEST(WireReshape, DraggingHandlesKeepsSegmentsAxisParallel) {
  // A jog is placed halfway along the wire as it lies after the drag: with the first end taken to
  // (-10, 20) and the other at x = 100, the bend is at x = 45.
  const HandleCase cases[] = {
      {"last end of a straight wire across: jog, drag goes on with the new last point", {{0, 0}, {100, 0}}, 3,
       {100, 20}, {{0, 0}, {50, 0}, {50, 20}, {100, 20}}, 7},
      {"first end of a straight wire across and along", {{0, 0}, {100, 0}}, 1, {-10, 20},
       {{-10, 20}, {45, 20}, {45, 0}, {100, 0}}, 1},
      {"last end of a vertical wire along", {{0, 0}, {0, 100}}, 3, {0, 130}, {{0, 0}, {0, 130}}, 3},
      {"last end of a vertical wire across", {{0, 0}, {0, 100}}, 3, {30, 120},
       {{0, 0}, {0, 60}, {30, 60}, {30, 120}}, 7},
      {"sloping straight wire: the end goes where dragged", {{0, 0}, {100, 0}}, 3, {100, 20}, {{0, 0}, {100, 20}},
       3},
      {"45-degree straight wire: the end stays", {{0, 0}, {100, 100}}, 3, {120, 100}, {{0, 0}, {100, 100}}, 3},
      {"end of a horizontal end segment", {{0, 0}, {0, 50}, {100, 50}}, 5, {120, 70}, {{0, 0}, {0, 70}, {120, 70}},
       5},
      {"end of a vertical end segment", {{0, 0}, {0, 50}, {100, 50}}, 1, {10, -20}, {{10, -20}, {10, 50}, {100, 50}},
       1},
      {"end of a sloped end segment stays", {{0, 0}, {50, 50}, {100, 50}}, 1, {10, -20},
       {{0, 0}, {50, 50}, {100, 50}}, 1},
      {"inner point goes where dragged", {{0, 0}, {0, 50}, {100, 50}}, 3, {7, 44}, {{0, 0}, {7, 44}, {100, 50}}, 3},
      {"inner vertical segment moves sideways", {{0, 0}, {50, 0}, {50, 100}, {100, 100}}, 4, {70, 30},
       {{0, 0}, {70, 0}, {70, 100}, {100, 100}}, 4},
      {"outer segment handle does nothing", {{0, 0}, {0, 50}, {100, 50}}, 2, {30, 30}, {{0, 0}, {0, 50}, {100, 50}},
       2},
      {"outer segment handle at the other end", {{0, 0}, {0, 50}, {100, 50}}, 4, {30, 30},
       {{0, 0}, {0, 50}, {100, 50}}, 4},
  };
  for (const HandleCase& c : cases) {
    auto wire = std::make_unique<CSpoj>();
    for (const CPoint& p : c.before) wire->AddPoint(p);
    // The flag comes from the label, since a reverse search from position 0 can match only at the
    // very start. Changing the first word of a label can thus change what its case tests.
    wire->Set_Sloping(std::string(c.what).rfind("sloping", 0) == 0);
    int h = c.handle;
    wire->MoveHandleTo(h, c.to, 0);
    EXPECT_EQ(Text(PointsOf(*wire)), Text(c.after)) << c.what;
    EXPECT_EQ(h, c.handleAfter) << c.what;
  }
}

TEST(WireReshape, HandlesArePointsAndMiddlesOfInnerSegments) {
  auto w = MakeWire({{0, 0}, {0, 50}, {101, 50}, {101, 100}});
  // Four points give 2 * 4 - 1 = 7 handles, with points at the odd numbers and segment middles at
  // the even ones.
  EXPECT_EQ(w->GetHandleCount(0), 7);
  EXPECT_EQ(w->GetHandle(1), CPoint(0, 0));
  EXPECT_EQ(w->GetHandle(3), CPoint(0, 50));
  EXPECT_EQ(w->GetHandle(7), CPoint(101, 100));
  // The middle of 0 and 101 is rounded down to 50.
  EXPECT_EQ(w->GetHandle(4), CPoint(50, 50));
  // The first and last segments cannot be dragged by their middle, so their handles are reported
  // at a far-off position, and the cursor there is the plain arrow.
  EXPECT_EQ(w->GetHandle(2), CPoint(-1000000, -1000000));
  EXPECT_EQ(w->GetHandle(6), CPoint(-1000000, -1000000));
  EXPECT_EQ(w->GetHandleCursor(1), CursorKind::SizeAll);
  // The cursor shows the way the segment can move, which is across its own direction; a sloped
  // inner segment gets the arrow.
  EXPECT_EQ(w->GetHandleCursor(4), CursorKind::SizeNS);
  EXPECT_EQ(w->GetHandleCursor(2), CursorKind::Arrow);
  auto v = MakeWire({{0, 0}, {50, 0}, {50, 100}, {100, 100}});
  EXPECT_EQ(v->GetHandleCursor(4), CursorKind::SizeWE);
  auto s = MakeWire({{0, 0}, {50, 0}, {100, 50}, {150, 50}});
  EXPECT_EQ(s->GetHandleCursor(4), CursorKind::Arrow);
  EXPECT_TRUE(CSpoj::IsFirstPoint(1));
  EXPECT_TRUE(w->IsLastPoint(7));
  // Points count from 0 here, so point 2 is handle 2 * 2 + 1 = 5, and the segment after point
  // handle 3 is handle 4.
  EXPECT_EQ(CSpoj::PointToHandle(2), 5);
  EXPECT_EQ(CSpoj::HandleToPoint(5), 2);
  EXPECT_EQ(CSpoj::UzelToAbscissa(1), 2);
  EXPECT_EQ(CSpoj::UzelToAbscissa(3), 4);
}

TEST(WireReshape, BadHandlesAndIndicesAreLoggedAndChangeNothing) {
  // Five calls below are bad, and five new records are expected: handles 4 and 0 on a wire with
  // handles 1 to 3, a point number past the end, a null output and a one-point wire.
  const int before = testutil::LogRecordsFrom("..\\common\\Spoj");
  auto w = MakeWire({{0, 0}, {100, 0}});
  int h = 4;
  w->MoveHandleTo(h, {5, 5}, 0);
  h = 0;
  w->MoveHandleTo(h, {5, 5}, 0);
  w->ShapeWire(nullptr, 3, smer_vertical, smer_horizontal, 0, 10);
  smerycary c1 = smer_undetermined;
  // With one output missing the other is not written either, which the check of c1 below relies
  // on.
  w->GetSmery(0, &c1, nullptr);
  auto single = MakeWire({{0, 0}});
  smerycary c2 = smer_undetermined;
  EXPECT_EQ(single->TestPoint({0, 0}, c1, c2), 0);
  EXPECT_EQ(Text(PointsOf(*w)), Text({{0, 0}, {100, 0}}));
  EXPECT_EQ(c1, smer_undetermined);
  EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\Spoj") - before, 5);
}

TEST(WireReshape, AnEndIsRegisteredOncePerDrag) {
  // Both ends of this short wire lie within the tolerance of the point.
  auto w = MakeWire({{0, 0}, {3, 0}});
  smerycary c1 = smer_undetermined;
  smerycary c2 = smer_undetermined;
  // The first end is tried before the last and wins. The wire has no second segment, so the
  // neighbour's class is given as the perpendicular one, vertical.
  EXPECT_EQ(w->TestPoint({1, 0}, c1, c2), 1);
  EXPECT_EQ(c2, smer_horizontal);
  EXPECT_EQ(c1, smer_vertical);
  EXPECT_EQ(w->TestPoint({1, 0}, c1, c2), 0);  // the last end is not tried
  EXPECT_EQ(w->TestPoint({3, 0}, c1, c2), 0);
  w->ClearMover();
  // The last end lies exactly on this point, yet the first end, 3 units away, is still within
  // tolerance and is taken.
  EXPECT_EQ(w->TestPoint({3, 0}, c1, c2), 1);

  auto t = MakeWire({{50, 0}, {50, 100}});
  // Each end has its own mark: once the last end is taken, the first can still be found, and each
  // is returned only once.
  EXPECT_EQ(t->TestAbscissa({0, 100}, {80, 100}, c1, c2), 2);
  EXPECT_EQ(t->TestAbscissa({0, 100}, {80, 100}, c1, c2), 0);
  EXPECT_EQ(t->TestAbscissa({0, 0}, {80, 0}, c1, c2), 1);
  EXPECT_EQ(t->TestAbscissa({0, 0}, {80, 0}, c1, c2), 0);
  // The marks have to go before the next two checks; otherwise their 0 could come from ends
  // already taken and not from the geometry.
  t->ClearMover();
  // Sloped segments hold no T-connections; points beyond the segment's ends are off it.
  EXPECT_EQ(t->TestAbscissa({0, -50}, {100, 50}, c1, c2), 0);
  EXPECT_EQ(t->TestAbscissa({60, 0}, {100, 0}, c1, c2), 0);
}

TEST(WireReshape, EndClassesComeFromTheEndSegments) {
  smerycary c1 = smer_undetermined;
  smerycary c2 = smer_undetermined;
  auto w = MakeWire({{0, 0}, {0, 50}, {50, 100}, {150, 100}});
  // The first index is a point counted from 0. The second output is the segment at that end and
  // the first output the one next to it, so both ends of this wire name the same diagonal as
  // neighbour.
  w->GetSmery(0, &c1, &c2);
  EXPECT_EQ(c2, smer_vertical);
  EXPECT_EQ(c1, smer_diagonal_equal);
  w->GetSmery(3, &c1, &c2);
  EXPECT_EQ(c2, smer_horizontal);
  EXPECT_EQ(c1, smer_diagonal_equal);
  auto repeated = MakeWire({{0, 0}, {0, 50}, {0, 50}});
  repeated->GetSmery(0, &c1, &c2);
  EXPECT_EQ(c2, smer_vertical);
  EXPECT_EQ(c1, smer_horizontal);  // a zero-length next segment counts as perpendicular
}

// Wires whose ends lie on each other's end segments in a ring pass a move round once
// instead of for ever.
TEST(WireReshape, ARingOfAttachedWiresEnds) {
  auto a = MakeWire({{0, 0}, {0, 100}, {50, 100}});
  auto b = MakeWire({{200, 0}, {200, 100}, {250, 100}});
  auto c = MakeWire({{400, 0}, {400, 100}, {450, 100}});
  // The ends are registered by hand, with classes that match the geometry: a vertical end segment
  // next to a horizontal one.
  a->AddWireEnd(QEndPoint(b.get(), 1, smer_horizontal, smer_vertical));
  b->AddWireEnd(QEndPoint(c.get(), 1, smer_horizontal, smer_vertical));
  c->AddWireEnd(QEndPoint(a.get(), 1, smer_horizontal, smer_vertical));
  // The move goes from a to b, then c, and back to the first end of a, where it stops. Each wire
  // therefore shifts by 10 once, with its last point staying in place.
  EXPECT_EQ(a->TriggerShapeWires(nullptr, CSize(10, 0)), 1);
  EXPECT_EQ(Text(PointsOf(*b)), Text({{210, 0}, {210, 100}, {250, 100}}));
  EXPECT_EQ(Text(PointsOf(*c)), Text({{410, 0}, {410, 100}, {450, 100}}));
  EXPECT_EQ(Text(PointsOf(*a)), Text({{10, 0}, {10, 100}, {50, 100}}));
  // A zero move is answered with 0 instead of 1.
  EXPECT_EQ(a->TriggerShapeWires(nullptr, CSize(0, 0)), 0);
}

}  // namespace

// Connections between wires (ends on wires, junctions on crossings), crossings, and the
// netlist nodes that collect the symbol pins of each connected set of wires.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "electrical/CElem.h"
#include "documents/CSoucastky.h"
#include "LogProbe.h"
#include "Markup.h"
#include "documents/QDocSxe.h"
#include "documents/QDocZdg.h"
#include "electrical/QJunction.h"
#include "documents/QLayer.h"
#include "electrical/QUzel.h"
#include "electrical/QUtilsWire.h"
#include "electrical/Spoj.h"
#include "reports/WireWithElemsRecord.h"
#include "TwoPinPart.h"

namespace {

// A diagram page with one layer and a two-pin part whose pins lie 100 units left and
// right of its centre.
class WireConnect : public ::testing::Test {
 protected:
  // A fatal failure inside a helper only leaves that helper, so the macro is needed to end the
  // set-up as well. The part goes into the page's repository before a test builds a symbol from
  // it.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(testutil::AddTwoPinPart(page.GetRepository()));
    page.AddLayer(L"0");
  }

  // The order of the points matters: the first and last become the two wire ends that the tests
  // tell apart.
  CSpoj* AddWire(std::initializer_list<CPoint> points) {
    auto* wire = new CSpoj();
    for (const CPoint& p : points) wire->AddPoint(p);
    page.Add(wire);
    return wire;
  }

  // A symbol centred on c, its pins at c ± (100, 0).
  CElem* AddSymbol(const CPoint& c, const CString& ref) {
    // The symbol goes both on the page and into the separate list that AddElemsToUzel receives, so
    // a test can use either.
    CElem* e = testutil::NewTwoPinSymbol(page, c, ref);
    page.Add(e);
    symbols.Add(e);
    return e;
  }

  // Members are destroyed in reverse order, so the symbol list goes before the page that holds the
  // same symbols.
  QDocSxe page{nullptr};
  CSoucastky symbols;
};

TEST_F(WireConnect, EndsTouchByTheirOwnTolerances) {
  CSpoj* wire = AddWire({{0, 0}, {100, 0}, {100, 200}});
  // Squared distance below 5 at the ends; 1 for the first, the point count for the last.
  EXPECT_EQ(wire->TestPointSimple({2, 0}), 1);
  // The limit is exclusive: (2, 0) gives 4 and hits, while (2, 1) gives 4 + 1 = 5 and misses.
  EXPECT_EQ(wire->TestPointSimple({2, 1}), 0);
  EXPECT_EQ(wire->TestPointSimple({3, 0}), 0);
  // Distance 1 + 1 = 2 from the last of three points, hence 3.
  EXPECT_EQ(wire->TestPointSimple({101, 201}), 3);
  EXPECT_EQ(wire->TestPointSimple({50, 0}), 0);
  // A hit: Manhattan distance below 5 to a vertex, on a segment, or within 4 of it.
  EXPECT_EQ(wire->IsHit({3, 0}), 1);
  EXPECT_EQ(wire->IsHit({50, 0}), 1);
  EXPECT_EQ(wire->IsHit({100, 150}), 1);
  EXPECT_EQ(wire->IsHit({50, 3}), 1);
  // Across a segment, 3 is still a hit and 4 is not; beyond the end, (-5, 0) is 5 from the nearest
  // vertex and misses too.
  EXPECT_EQ(wire->IsHit({50, 4}), 0);
  EXPECT_EQ(wire->IsHit({-5, 0}), 0);
  EXPECT_EQ(wire->PointOnSpoj({100, 0}), 1);
  // Unlike IsHit, this test has no tolerance of even one unit.
  EXPECT_EQ(wire->PointOnSpoj({50, 1}), 0);
}

TEST_F(WireConnect, ConnectedThroughEndsOrJunctionsOnly) {
  struct Case {
    const char* name;
    std::vector<CPoint> a, b;
    bool junction;
    CPoint at;
    int connected;
  };
  // In the row with the junction on one wire only, (100, 50) lies on the vertical wire but 50 away
  // from the horizontal one, so it joins nothing. In the row with the end 3 beside a segment, the
  // gap is within the hit distance of 3 seen in the test above.
  const std::vector<Case> cases = {
      {"end to end", {{0, 0}, {100, 0}}, {{100, 0}, {100, 100}}, false, {}, 1},
      {"end on a segment (T)", {{0, 0}, {200, 0}}, {{100, 0}, {100, 100}}, false, {}, 1},
      {"end 3 beside a segment", {{0, 0}, {200, 0}}, {{100, 3}, {100, 100}}, false, {}, 1},
      {"crossing, no junction", {{0, 0}, {200, 0}}, {{100, -100}, {100, 100}}, false, {}, 0},
      {"crossing with a junction", {{0, 0}, {200, 0}}, {{100, -100}, {100, 100}}, true, {100, 0}, 1},
      {"junction on one wire only", {{0, 0}, {200, 0}}, {{100, -100}, {100, 100}}, true, {100, 50}, 0},
      {"dangling apart", {{0, 0}, {200, 0}}, {{0, 100}, {200, 100}}, false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new sheet for each case keeps wires and junctions of earlier rows from joining the pair
    // under test.
    QDocSxe sheet{nullptr};
    sheet.AddLayer(L"0");
    auto make = [&sheet](const std::vector<CPoint>& pts) {
      auto* w = new CSpoj();
      for (const CPoint& p : pts) w->AddPoint(p);
      sheet.Add(w);
      return w;
    };
    CSpoj* a = make(c.a);
    CSpoj* b = make(c.b);
    // The junction is handed to the sheet alone, so IsConnected has to find it through the page
    // the wires are on.
    if (c.junction) sheet.Add(new QJunction(c.at));
    EXPECT_EQ(a->IsConnected(b), c.connected);
    // The result must be the same from either side, although in the T cases only one of the wires
    // has an end on the other.
    EXPECT_EQ(b->IsConnected(a), c.connected);
  }
}

TEST_F(WireConnect, OnlyPerpendicularSegmentsCross) {
  CSpoj* h = AddWire({{0, 0}, {200, 0}});
  CSpoj* v = AddWire({{100, -100}, {100, 100}});
  CSpoj* parallel = AddWire({{0, 50}, {200, 50}});
  CPoint out(-1, -1);
  EXPECT_EQ(h->IsCrossing(v, &out), 1);
  EXPECT_EQ(out, CPoint(100, 0));
  // Put back to a value that is no crossing, so the next check proves that this call wrote the
  // point itself.
  out = CPoint(-1, -1);
  EXPECT_EQ(v->IsCrossing(h, &out), 1);
  EXPECT_EQ(out, CPoint(100, 0));
  EXPECT_EQ(h->IsCrossing(parallel, &out), 0);
  // This segment is perpendicular but stands at x = 300, past the wire's end at 200.
  EXPECT_EQ(h->IsCrossing(CPoint(300, -10), CPoint(300, 10), &out), 0);
  // The segments do cross at (50, 0), but without a place for the result the answer is 0.
  EXPECT_EQ(h->IsCrossing(CPoint(50, -10), CPoint(50, 10), nullptr), 0);
}

TEST_F(WireConnect, NodesCollectThePinsOfEachConnectedSet) {
  AddSymbol({1000, 500}, L"K1");  // pins (900, 500) and (1100, 500)
  AddSymbol({1500, 500}, L"K2");  // pins (1400, 500) and (1600, 500)
  CSpoj* between = AddWire({{1100, 500}, {1400, 500}});
  CSpoj* right = AddWire({{1600, 500}, {1700, 500}, {1700, 800}});
  CSpoj* onRight = AddWire({{1700, 650}, {1900, 650}});  // ends on the wire before it
  CSpoj* left = AddWire({{900, 500}, {900, 900}});        // dangling
  CSpoj* crossing = AddWire({{800, 700}, {1000, 700}});   // crosses left, no junction
  const std::vector<CSpoj*> wires = {between, right, onRight, left, crossing};

  // The vector owns the nodes while the wires only point at them, so it has to live as long as
  // GetNode() is used.
  std::vector<std::unique_ptr<QUzel>> nodes;
  for (CSpoj* w : wires) w->AssignToUzel(wires, nullptr);
  // Assigning a node to one wire passes it on to the wires connected with it. The call for right
  // therefore also covers onRight, which is then skipped, and five wires end up with four nodes.
  for (CSpoj* w : wires) {
    if (w->IsAssigned()) continue;
    nodes.push_back(std::make_unique<QUzel>());
    w->AssignToUzel(wires, nodes.back().get());
  }
  for (int pass = 0; pass < 2; ++pass)  // a pin added again is kept once
    for (CSpoj* w : wires) w->AddElemsToUzel(&symbols);

  ASSERT_EQ(nodes.size(), 4u);
  EXPECT_EQ(right->GetNode(), onRight->GetNode());
  EXPECT_NE(left->GetNode(), crossing->GetNode());
  // Each pin is written as the symbol's reference and the pin label. The wire runs from the second
  // pin of K1 at (1100, 500) to the first pin of K2 at (1400, 500); the text form ends each pair
  // with # instead of a space.
  EXPECT_EQ(between->GetNode()->GetNetListLine(), L"K1 2 K2 1 ");
  EXPECT_EQ(between->GetNode()->GetText(), L"K1 2#K2 1#");
  EXPECT_EQ(right->GetNode()->GetNetListLine(), L"K2 2 ");
  EXPECT_EQ(left->GetNode()->GetNetListLine(), L"K1 1 ");
  // No pin lies on this wire, so its node exists but stays empty.
  EXPECT_EQ(crossing->GetNode()->GetNetListLine(), L"");

  // Resetting clears every node again.
  for (CSpoj* w : wires) w->AssignToUzel(wires, nullptr);
  for (CSpoj* w : wires) EXPECT_FALSE(w->IsAssigned());
}

TEST_F(WireConnect, DotsMarkEndsConnectedAndBadInputIsLogged) {
  CSpoj* wire = AddWire({{0, 0}, {100, 0}});
  wire->SetWireShape(2);
  wire->SetIs_connected_first(true);
  // Only the first end was marked beforehand; after this call the last end counts as connected
  // too.
  wire->SetupWireStatusConnectedKapky();
  EXPECT_TRUE(wire->Is_connected_first());
  EXPECT_TRUE(wire->Is_connected_last());

  // Other tests may already have logged from this source, so the difference is checked: the five
  // bad calls below, three on a one-point wire and two with a null wire, add five records.
  const int before = testutil::LogRecordsFrom("..\\common\\Spoj");
  CSpoj* single = AddWire({{0, 0}});
  EXPECT_EQ(single->TestPointSimple({0, 0}), 0);
  EXPECT_EQ(single->PointOnSpoj({0, 0}), 0);
  EXPECT_EQ(single->TestHit(wire), 0);
  EXPECT_EQ(wire->TestHit(nullptr), 0);
  EXPECT_EQ(wire->IsConnected(nullptr), 0);
  EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\Spoj"), before + 5);

  QUzel node;
  // A null symbol adds no pin, so the text stays empty and one record is logged.
  node.AddElemPin(nullptr, 0);
  EXPECT_EQ(node.GetText(), L"");
  EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\QUzel"), 1);
}

TEST_F(WireConnect, CrossedSegmentsAreFoundOncePerWire) {
  CSpoj* wire = AddWire({{0, 0}, {200, 0}, {200, 200}, {0, 200}});
  CSpoj* repeated = AddWire({{0, 50}, {0, 50}, {200, 50}});
  std::vector<QSpojSegment> list;
  // The line x = 100 crosses the wire at y = 0 and again at y = 200, but one call adds at most one
  // entry.
  EXPECT_TRUE(wire->GetCrossedSpojSegment(list, {100, -50}, {100, 300}));
  ASSERT_EQ(list.size(), 1u);  // the first crossed segment only
  EXPECT_EQ(list[0].crossing, CPoint(100, 0));
  EXPECT_EQ(list[0].coordinate, 0);
  EXPECT_EQ(list[0].wire, wire);
  // The list is appended to, not cleared. The coordinate is the fixed one of the crossed segment:
  // y = 0 for the horizontal segment before, x = 200 for this vertical one.
  EXPECT_TRUE(wire->GetCrossedSpojSegment(list, {-50, 100}, {300, 100}));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].crossing, CPoint(200, 100));
  EXPECT_EQ(list[1].coordinate, 200);
  // The line meets this wire's long segment at (100, 50), yet with the doubled first point nothing
  // is reported.
  EXPECT_FALSE(repeated->GetCrossedSpojSegment(list, {100, -50}, {100, 300}));
  EXPECT_FALSE(wire->GetCrossedSpojSegment(list, {300, -50}, {300, 300}));
  EXPECT_EQ(list.size(), 2u);
}

TEST_F(WireConnect, RecordsGetTheSymbolsAtBothEnds) {
  CElem* k1 = AddSymbol({1000, 500}, L"K1");  // pins (900, 500) and (1100, 500)
  CElem* k2 = AddSymbol({1500, 500}, L"K2");  // pins (1400, 500) and (1600, 500)
  CElem* k3 = AddSymbol({1200, 500}, L"K3");  // first pin on k1's second
  const std::vector<CElem*> list = {k1, k2, k3};
  std::vector<JedenVyvod> pins;
  // The pins follow the order of the symbols, two for each, so index 3 is the second pin of k2.
  QUtilsWire::NaplnPoleVyvodu(list, pins);
  ASSERT_EQ(pins.size(), 6u);
  EXPECT_EQ(pins[3].point, CPoint(1600, 500));
  EXPECT_EQ(pins[3].symbol, k2);
  EXPECT_EQ(pins[3].label, k2->GetOutletLabel(1));

  CElem* found = nullptr;
  CString pin;
  // The pins of k1 and k3 coincide at (1100, 500), and k1 wins because it comes first in the list.
  // An offset of (2, 1) is still accepted, one of (5, 0) is not.
  QUtilsWire::Find_CElem_Connected_To_Point({1102, 501}, list, found, pin);
  EXPECT_EQ(found, k1);
  EXPECT_EQ(pin, k1->GetOutletLabel(1));
  found = nullptr;
  QUtilsWire::Find_CElem_Connected_To_Point({1105, 500}, list, found, pin);
  EXPECT_EQ(found, nullptr);

  CSpoj* a = AddWire({{1600, 500}, {1800, 500}});
  CSpoj* b = AddWire({{1800, 500}, {1800, 900}});
  CSpoj* w = nullptr;
  bool first = false;
  // Both wires have an end at (1800, 500), so the order of the list decides. The flag tells which
  // end matched: the last end of a gives false, the first end of b gives true.
  QUtilsWire::Find_Wire_Connected_To_Point({1801, 502}, {a, b}, w, first);
  EXPECT_EQ(w, a);
  EXPECT_FALSE(first);
  QUtilsWire::Find_Wire_Connected_To_Point({1800, 503}, {b, a}, w, first);
  EXPECT_EQ(w, b);
  EXPECT_TRUE(first);

  CSpoj* between = AddWire({{1100, 500}, {1400, 500}});
  WireWithElemsRecord record;
  // The pin array holds (1100, 500) twice, for k1 and for k3; the earlier entry is the one
  // recorded.
  QUtilsWire::AddElemsToWireRecord_Normal(between, record, pins);
  EXPECT_EQ(record.GetPointFrom(), CPoint(1100, 500));
  EXPECT_EQ(record.GetPointTo(), CPoint(1400, 500));
  EXPECT_EQ(record.GetElem1(), k1);
  EXPECT_EQ(record.GetElemOutletNo1(), k1->GetOutletLabel(1));
  EXPECT_EQ(record.GetElem2(), k2);
  EXPECT_EQ(record.GetElemOutletNo2(), k2->GetOutletLabel(0));
}

TEST_F(WireConnect, MergedRecordsKeepTheFirstFromPoint) {
  CElem* k2 = AddSymbol({1500, 500}, L"K2");  // pins (1400, 500) and (1600, 500)
  std::vector<JedenVyvod> pins;
  QUtilsWire::NaplnPoleVyvodu({k2}, pins);
  CSpoj* one = AddWire({{1000, 500}, {1400, 500}});
  CSpoj* two = AddWire({{1000, 800}, {1000, 500}});
  one->SetCable(L"C1");
  two->SetCable(L"C1");
  WireWithElemsRecord record;
  // No pin lies at (1000, 500), so the first symbol stays null while the end points are still
  // filled in.
  QUtilsWire::AddElemsToWireRecord_Merged(one, record, pins);
  EXPECT_EQ(record.GetElem1(), nullptr);
  EXPECT_EQ(record.GetElem2(), k2);
  EXPECT_EQ(record.GetPointFrom(), CPoint(1000, 500));
  EXPECT_EQ(record.GetPointTo(), CPoint(1400, 500));
  QUtilsWire::AddElemsToWireRecord_Merged(two, record, pins);
  EXPECT_EQ(record.GetPointFrom(), CPoint(1000, 500));  // no later wire changes it
  EXPECT_EQ(record.GetPointTo(), CPoint(1400, 500));
  EXPECT_EQ(record.Get_Cable(), L"C1");
  two->SetCable(L"C2");
  // The same record gathers the cable names of successive wires: C1 given twice is listed once,
  // and a new name is appended after a comma.
  QUtilsWire::AddElemsToWireRecord_Merged(two, record, pins);
  EXPECT_EQ(record.Get_Cable(), L"C1, C2");
}

}  // namespace

// Wires on diagram pages: which ends touch pins, where a wire goes on on another page, the
// symbol at a wire's end, and wires cut by a placed symbol and joined again when it goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

#include "Markup.h"
#include "ModelTestObj.h"
#include "RecordingDC.h"
#include "SettingsTestUtil.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "documents/QDocZdg.h"
#include "documents/QLayer.h"
#include "electrical/CElem.h"
#include "electrical/QLink.h"
#include "electrical/Spoj.h"

namespace {

using testutil::ModelTestObj;

// A diagram of three pages whose repository holds a two-pin part: pins 200 apart on a
// horizontal line through the symbol's centre.
class Wiring : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    for (const wchar_t* name : {L"P1", L"P2", L"P3"}) pages.AddPageByName(name, true, true);
    CMarkup repo{CString(L"<repo><zdg name=\"K.zdg\" lG=\"G-TWO\"/></repo>")};
    ASSERT_TRUE(repo.FindElem(L"repo"));
    pages.GetRepository()->LoadFromXml(&repo, false);
    QDocZdg* pd = pages.GetRepository()->GetPdVolatile(L"G-TWO");
    ASSERT_NE(pd, nullptr);
    if (pd->GetLayers().GetCount() == 0) pd->OnNewDocument();
    pd->Add(new ModelTestObj("body", CRect(-100, -50, 100, 50)));
    pd->Add(new ModelTestObj("o1", CRect(-101, -1, -99, 1), CDrawObj::shapeOutlet));
    pd->Add(new ModelTestObj("o2", CRect(99, -1, 101, 1), CDrawObj::shapeOutlet));
    pd->CalculateSize();
  }

  QDocSxe* Page(int i) { return pages[i]; }

  // A symbol on the page, centred on c.
  CElem* AddSymbol(QDocSxe* page, CPoint c, const CString& ref = CString()) {
    auto* symbol = new CElem(CRect(c.x - 100, c.y - 50, c.x + 100, c.y + 50), L"G-TWO", page, 1.0);
    symbol->UpdateSize();
    page->Add(symbol);
    if (!ref.IsEmpty()) symbol->AddDefaultRefAndType(ref, CString(), 0, 0);
    return symbol;
  }

  CSpoj* AddWire(QDocSxe* page, std::initializer_list<CPoint> points, const CString& name = CString()) {
    auto* wire = new CSpoj();
    for (const CPoint& p : points) wire->AddPoint(p);
    wire->SetWireName(name);
    page->Add(wire);
    return wire;
  }

  static std::vector<CPoint> Points(const CSpoj* wire) {
    std::vector<CPoint> out;
    for (const QPoint& p : wire->GetPoints()) out.push_back(p.ToCPoint());
    return out;
  }

  static std::vector<CSpoj*> Wires(QDocSxe* page) {
    std::vector<CSpoj*> wires;
    page->GetAllWires(wires);
    return wires;
  }

  QCollectionPages pages;
};

TEST_F(Wiring, AnEndTouchesAPinBelowManhattanDistanceFive) {
  const std::vector<CPoint> pins{CPoint(100, 100)};
  struct Case {
    CPoint first;
    bool connected;
  };
  const Case cases[] = {{{103, 101}, true}, {{104, 101}, false}, {{100, 100}, true}, {{96, 100}, true}};
  for (const Case& c : cases) {
    CSpoj wire;
    wire.AddPoint(c.first);
    wire.AddPoint(CPoint(500, 100));
    wire.SetIs_connected_last(true);  // cleared first
    QDocSxe::SetupWireStatusConnected(&wire, pins);
    EXPECT_EQ(wire.Is_connected_first(), c.connected) << c.first.x;
    EXPECT_FALSE(wire.Is_connected_last());
  }

  // The whole page: pins of its symbols, and connection dots.
  CElem* symbol = AddSymbol(Page(0), CPoint(1000, 500));
  std::vector<CPoint> symbolPins;
  symbol->GetVyvody(symbolPins);
  ASSERT_EQ(symbolPins.size(), 2u);
  const CPoint pin = symbolPins[1];
  CSpoj* onPin = AddWire(Page(0), {pin, CPoint(pin.x + 300, pin.y)});
  CSpoj* dotted = AddWire(Page(0), {CPoint(0, 0), CPoint(0, 300)});
  dotted->SetWireShape(2);
  Page(0)->SetupWireStatusConnected();
  EXPECT_TRUE(onPin->Is_connected_first());
  EXPECT_FALSE(onPin->Is_connected_last());
  EXPECT_FALSE(dotted->Is_connected_first());
  EXPECT_TRUE(dotted->Is_connected_last());
}

TEST_F(Wiring, ALooseEndLinksToTheSameNamedWireOnTheNearestPage) {
  QSettings::GetInstance()->GetSettingsSymbols()->SetCross_ref_format_wires(L"{ref}/{po}.{pa}");
  // On page 2 the wire leaves its loose first end eastward: earlier pages are searched first.
  CSpoj* middle = AddWire(Page(1), {CPoint(1000, 1000), CPoint(1500, 1000)}, L"A");
  middle->SetIs_connected_last(true);
  CSpoj* before = AddWire(Page(0), {CPoint(100, 100), CPoint(400, 100)}, L"A");
  AddWire(Page(2), {CPoint(100, 100), CPoint(400, 100)}, L"A");
  AddWire(Page(0), {CPoint(100, 900), CPoint(400, 900)}, L"B");

  QDocSxe::WiresOfPages others;
  pages.GetAllWiresFromOtherPages(1, others);
  ASSERT_EQ(others.size(), 3u);
  Page(1)->Setup_Wire_Links_One_Wire(middle, others);
  ASSERT_NE(middle->GetLink(true), nullptr);
  EXPECT_EQ(middle->GetLink(true)->GetLinkText(), L"A/1.P1");  // the earlier page first

  before->SetIs_connected_first(true);
  before->SetIs_connected_last(true);
  Page(1)->Setup_Wire_Links_One_Wire(middle, others);
  EXPECT_EQ(middle->GetLink(true)->GetLinkText(), L"A/3.P3");

  // A wire that shows no links loses both texts.
  middle->SetWireShowLink(false);
  Page(1)->Setup_Wire_Links_One_Wire(middle, others);
  EXPECT_TRUE(middle->GetLink(true)->GetLinkText().IsEmpty());
}

TEST_F(Wiring, CrossReferenceTextNamesPageAndZone) {
  pages.GetSettingsRefGrid()->SetGridLeft(true);
  pages.GetSettingsRefGrid()->SetGridTop(true);
  pages.RecalculatePageSize();
  CSpoj* far = AddWire(Page(2), {CPoint(60, 60), CPoint(60, 400)}, L"A");
  CString page;
  CString zone;
  int index = -1;
  QDocSxe::Get_PageAbbrev_PageNo_Zone(far, true, page, index, zone);
  EXPECT_EQ(page, L"P3");
  EXPECT_EQ(index, 2);
  EXPECT_EQ(zone, L"A1");

  QSettings::GetInstance()->GetSettingsSymbols()->SetCross_ref_format_wires(L"{ref}/{po}.{zone}");
  CSpoj* here = AddWire(Page(1), {CPoint(2000, 1000), CPoint(1500, 1000)}, L"A");  // leaves west
  pages.SetupWireStatusLinksAll();
  ASSERT_NE(here->GetLink(true), nullptr);
  EXPECT_EQ(here->GetLink(true)->GetLinkText(), L"A/3.A1");
}

TEST_F(Wiring, SymbolAtAWireEndIsFoundForThatWireWithoutSideEffects) {
  CElem* k1 = AddSymbol(Page(0), CPoint(1000, 500), L"K1");
  std::vector<CPoint> pins;
  k1->GetVyvody(pins);
  ASSERT_EQ(pins.size(), 2u);
  // Two wires of the same name: only the second ends on a pin.
  CSpoj* loose = AddWire(Page(0), {CPoint(0, 0), CPoint(0, 300)}, L"W");
  CSpoj* onPin = AddWire(Page(0), {CPoint(pins[1].x + 300, pins[1].y), pins[1]}, L"W");
  CString label;
  EXPECT_EQ(Page(0)->Get_CElem_Connected_To_Wire_Try_Both_Ends(onPin, label), k1);
  EXPECT_EQ(label, k1->GetOutletLabel(1));
  EXPECT_EQ(Page(0)->Get_CElem_Connected_To_Wire_Try_Both_Ends(loose, label), nullptr);

  // The same wire continued on page 2: the symbol on page 1 is found; link labels stay.
  QSettings::GetInstance()->GetSettingsSymbols()->SetUse_cross_ref_wires(1);
  CSpoj* continued = AddWire(Page(1), {CPoint(500, 500), CPoint(800, 500)}, L"W");
  pages.SetupWireStatusLinksAll();
  ASSERT_NE(continued->GetLink(true), nullptr);
  const CString link = continued->GetLink(true)->GetLinkText();
  EXPECT_FALSE(link.IsEmpty());
  QDocSxe::SymbolsOfPages symbols;
  Page(0)->GetAllCElemsVec(symbols[0]);
  CString pin;
  EXPECT_EQ(Page(1)->NajdiNapojenyCElem(symbols, continued, pin), k1);
  EXPECT_EQ(pin, k1->GetOutletLabel(1));
  EXPECT_EQ(continued->GetLink(true)->GetLinkText(), link);

  EXPECT_EQ(Page(0)->Get_CElem_By_Ref(L"K1"), k1);
  CElem* second = AddSymbol(Page(0), CPoint(3000, 500), L"K1");
  EXPECT_EQ(Page(0)->Get_CElem_By_Ref(L"K1"), second);  // the later one
  EXPECT_EQ(Page(0)->Get_CElem_By_Ref(L"K9"), nullptr);
}

TEST_F(Wiring, ASymbolPlacedOnAWireCutsItAndJoinsItAgainWhenTakenAway) {
  QDocSxe* page = Page(0);
  CSpoj* wire = AddWire(page, {CPoint(0, 0), CPoint(0, 500), CPoint(2000, 500), CPoint(2000, 900)}, L"W5");
  wire->SetCable(L"C1");
  wire->Set_Core(L"3");
  wire->SetWireShape(3);
  CElem* symbol = AddSymbol(page, CPoint(1000, 500));

  // Indication first: nothing changes.
  CRecordingDC dc;
  EXPECT_TRUE(page->TryConnectSymbol(symbol, true, &dc));
  EXPECT_EQ(Wires(page).size(), 1u);

  const CString next = pages.NextWireNumber();
  EXPECT_TRUE(page->TryConnectSymbol(symbol, false, nullptr));
  std::vector<CSpoj*> pieces = Wires(page);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(Points(pieces[0]), (std::vector<CPoint>{{0, 0}, {0, 500}, {900, 500}}));
  EXPECT_EQ(Points(pieces[1]), (std::vector<CPoint>{{1100, 500}, {2000, 500}, {2000, 900}}));
  // Two circuits, two names: the first keeps the wire's, the second gets the next number.
  EXPECT_EQ(pieces[0]->GetWireName(), L"W5");
  EXPECT_EQ(pieces[1]->GetWireName(), next);
  for (CSpoj* piece : pieces) {
    EXPECT_EQ(piece->GetCable(), L"C1");
    EXPECT_EQ(piece->Get_Core(), L"3");
  }
  EXPECT_EQ(pieces[0]->GetWireShape(), 1);
  EXPECT_EQ(pieces[1]->GetWireShape(), 2);
  EXPECT_EQ(page->Get_Current_Layer()->GetRemovedCount(), 1);

  // A selected piece is not joined.
  pieces[1]->SetSelected(1);
  EXPECT_FALSE(page->TryUnConnectSymbol(symbol));
  pieces[1]->SetSelected(0);

  EXPECT_TRUE(page->TryUnConnectSymbol(symbol));
  std::vector<CSpoj*> joined = Wires(page);
  ASSERT_EQ(joined.size(), 1u);
  EXPECT_EQ(Points(joined[0]), (std::vector<CPoint>{{0, 0}, {0, 500}, {2000, 500}, {2000, 900}}));
  EXPECT_EQ(joined[0]->GetWireShape(), 3);
  EXPECT_FALSE(page->TryUnConnectSymbol(symbol));  // nothing left to join
}

// A symbol taken out of the wires 11 and 12 it parted and set in again gives each piece its
// own number back: where a wire has taken a number since, or the joined wire was renamed,
// the piece gets the next number instead. No two pieces ever share a number; the pieces of
// an unnamed wire stay unnamed.
TEST_F(Wiring, ASymbolSetIntoAWireGivesEachPieceANumberOfItsOwn) {
  QDocSxe* page = Page(0);
  AddWire(page, {CPoint(0, 0), CPoint(900, 0)}, L"11");
  AddWire(page, {CPoint(1100, 0), CPoint(2000, 0)}, L"12");
  CElem* symbol = AddSymbol(page, CPoint(1000, 0));
  const auto names = [&] {
    std::vector<CString> out;
    for (CSpoj* wire : Wires(page)) out.push_back(Points(wire).front().x == 0 ? wire->GetWireName() : L"|" + wire->GetWireName());
    std::sort(out.begin(), out.end());
    return out;
  };
  ASSERT_TRUE(page->TryUnConnectSymbol(symbol));
  ASSERT_EQ(names(), (std::vector<CString>{L"11"}));
  ASSERT_TRUE(page->TryConnectSymbol(symbol, false, nullptr));
  EXPECT_EQ(names(), (std::vector<CString>{L"11", L"|12"})) << "each its own number back";
  for (CSpoj* wire : Wires(page)) EXPECT_FALSE(wire->GetLabelFirst().IsEmpty() && wire->GetLabelLast().IsEmpty() && wire->GetLabelMiddle().IsEmpty()) << "shown at once";

  // Number 12 taken by another wire meanwhile: the next number.
  ASSERT_TRUE(page->TryUnConnectSymbol(symbol));
  CSpoj* other = AddWire(page, {CPoint(0, 900), CPoint(500, 900)}, L"12");
  CString next = pages.NextWireNumber();  // 13, written as the numbering writes it
  ASSERT_TRUE(page->TryConnectSymbol(symbol, false, nullptr));
  EXPECT_EQ(names(), (std::vector<CString>{L"11", L"12", L"|" + next}));
  page->Remove(other);

  // The joined wire renamed: what it was made of is forgotten.
  ASSERT_TRUE(page->TryUnConnectSymbol(symbol));
  ASSERT_EQ(Wires(page).size(), 1u);
  Wires(page)[0]->SetWireName(L"20");
  next = pages.NextWireNumber();
  ASSERT_TRUE(page->TryConnectSymbol(symbol, false, nullptr));
  EXPECT_EQ(names(), (std::vector<CString>{L"20", L"|" + next}));

  // An unnamed wire.
  ASSERT_TRUE(page->TryUnConnectSymbol(symbol));
  Wires(page)[0]->SetWireName(CString());
  ASSERT_TRUE(page->TryConnectSymbol(symbol, false, nullptr));
  EXPECT_EQ(names(), (std::vector<CString>{L"", L"|"}));
}

// A net of three wires in line (5), a number that two circuits carried already (7), and
// wire 8. A wire carried off the net takes the next number, the wires that stayed keep 5;
// carried back it takes 5 again. The middle wire removed parts the net: the wire drawn
// first keeps 5, the other takes the next number and shows it. A number a wire was given
// (renamed to 5) and number 7 stay as they are.
TEST_F(Wiring, ANumberAnEditPartsStaysWithOneCircuitAndTheOtherTakesTheNext) {
  QDocSxe* page = Page(0);
  CSpoj* first = AddWire(page, {CPoint(0, 0), CPoint(300, 0)}, L"5");
  CSpoj* middle = AddWire(page, {CPoint(300, 0), CPoint(600, 0)}, L"5");
  CSpoj* last = AddWire(page, {CPoint(600, 0), CPoint(900, 0)}, L"5");
  CSpoj* seven = AddWire(page, {CPoint(0, 500), CPoint(300, 500)}, L"7");
  AddWire(page, {CPoint(600, 500), CPoint(900, 500)}, L"7");
  CSpoj* eight = AddWire(page, {CPoint(0, 900), CPoint(300, 900)}, L"8");
  page->NoteWireNumbers();
  const CString next = pages.NextWireNumber();
  EXPECT_FALSE(page->NumberPartedCircuits()) << "nothing parted";

  eight->SetWireName(L"5");
  EXPECT_FALSE(page->NumberPartedCircuits());
  EXPECT_EQ(eight->GetWireName(), L"5") << "the number given stays";
  eight->SetWireName(L"8");
  page->NoteWireNumbers();

  first->SetSelected(1);
  first->MoveBy(CSize(0, -200));
  EXPECT_TRUE(page->NumberPartedCircuits());
  EXPECT_EQ(first->GetWireName(), next);
  EXPECT_EQ(middle->GetWireName(), L"5");
  EXPECT_EQ(last->GetWireName(), L"5");
  page->NoteWireNumbers();
  first->MoveBy(CSize(0, 200));
  EXPECT_TRUE(page->NumberPartedCircuits());
  EXPECT_EQ(first->GetWireName(), L"5") << "back on its net";
  first->SetSelected(0);
  page->NoteWireNumbers();

  page->Remove(middle);
  EXPECT_TRUE(page->NumberPartedCircuits());
  EXPECT_EQ(first->GetWireName(), L"5");
  EXPECT_EQ(last->GetWireName(), next);
  int shown = 0;
  for (CSpoj::Wire_Label* label : {&last->GetLabelFirst(), &last->GetLabelMiddle(), &last->GetLabelLast()})
    if (!label->IsEmpty()) {
      ++shown;
      EXPECT_EQ(label->GetText(), next);
    }
  EXPECT_GT(shown, 0) << "shown at once";
  EXPECT_EQ(seven->GetWireName(), L"7") << "carried by two circuits already";
  page->NoteWireNumbers();
  EXPECT_FALSE(page->NumberPartedCircuits());
}

// Symbols wired across each other (a lamp across a coil), the wires at each pin running
// on in line through the symbol: taking one out, or several, joins nothing while a symbol
// that stays holds the two nets apart. With all of them going nothing does: the first is
// taken out of its wires, and then the nets are one and the others' wires stay as they are.
TEST_F(Wiring, ASymbolIsTakenOutOfItsWiresOnlyWhereNoSymbolThatStaysHoldsThemApart) {
  QDocSxe* page = Page(0);
  // Pins at x 900 and 1100, on y 0 (coil), 400 (lamp) and -400: wires 1 and 2 run into
  // each from the side and meet on vertical runs.
  CElem* coil = AddSymbol(page, CPoint(1000, 0));
  CElem* lamp = AddSymbol(page, CPoint(1000, 400));
  CElem* across = AddSymbol(page, CPoint(1000, -400));
  AddWire(page, {CPoint(500, 0), CPoint(900, 0)}, L"1");
  AddWire(page, {CPoint(1100, 0), CPoint(1500, 0)}, L"2");
  AddWire(page, {CPoint(700, 0), CPoint(700, 400), CPoint(900, 400)}, L"1");
  AddWire(page, {CPoint(1100, 400), CPoint(1300, 400), CPoint(1300, 0)}, L"2");
  AddWire(page, {CPoint(600, 0), CPoint(600, -400), CPoint(900, -400)}, L"1");
  AddWire(page, {CPoint(1100, -400), CPoint(1400, -400), CPoint(1400, 0)}, L"2");
  EXPECT_FALSE(page->TryUnConnectSymbol(coil));
  EXPECT_FALSE(page->TryUnConnectSymbol(lamp));
  EXPECT_FALSE(page->TryUnConnectSymbols({across, coil}));
  EXPECT_FALSE(page->TryUnConnectSymbols({lamp, across}));
  EXPECT_EQ(Wires(page).size(), 6u);
  EXPECT_TRUE(page->TryUnConnectSymbols({lamp, across, coil}));
  EXPECT_EQ(Wires(page).size(), 5u);
}

TEST_F(Wiring, NoCutWhereNoSegmentHoldsAStick) {
  QDocSxe* page = Page(0);
  CElem* symbol = AddSymbol(page, CPoint(1000, 500));
  // Perpendicular to the stick, and a wire whose first segment has no length.
  AddWire(page, {CPoint(1000, 0), CPoint(1000, 900)});
  AddWire(page, {CPoint(0, 500), CPoint(0, 500), CPoint(2000, 500)});
  CRecordingDC dc;
  EXPECT_FALSE(page->TryConnectSymbol(symbol, true, &dc));
  EXPECT_TRUE(dc.Ops().empty());
  EXPECT_FALSE(page->TryConnectSymbol(symbol, false, nullptr));
  EXPECT_EQ(Wires(page).size(), 2u);
}

}  // namespace

// Pasted wires (the selected ones) where they lie: a number another circuit of the page
// carries is given up for the next one, shared by the pasted wires of that number; a pasted
// wire joined to the circuit of its number keeps it, as do pasted wires of a number no
// other wire of the page has; an unnamed wire stays unnamed.
TEST_F(Wiring, PastedWiresTakeANewNumberWhereAnotherCircuitHasTheirs) {
  QDocSxe* page = Page(0);
  AddWire(page, {CPoint(0, 0), CPoint(1000, 0)}, L"5");
  AddWire(page, {CPoint(0, 500), CPoint(1000, 500)}, L"7");
  const auto paste = [&](std::initializer_list<CPoint> points, const CString& name) {
    CSpoj* wire = AddWire(page, points, name);
    wire->SetSelected(1);
    return wire;
  };
  CSpoj* apart = paste({CPoint(0, 2000), CPoint(1000, 2000)}, L"5");
  CSpoj* joinedToApart = paste({CPoint(1000, 2000), CPoint(1000, 2600)}, L"5");
  CSpoj* ontoOwn = paste({CPoint(1000, 500), CPoint(1000, 900)}, L"7");
  CSpoj* unnamed = paste({CPoint(3000, 0), CPoint(3000, 900)}, CString());
  CSpoj* newHere = paste({CPoint(4000, 0), CPoint(4000, 900)}, L"9");
  CSpoj* newHereAgain = paste({CPoint(5000, 0), CPoint(5000, 900)}, L"9");

  const CString next = pages.NextWireNumber();
  page->LayOutPastedWires();

  EXPECT_EQ(apart->GetWireName(), next);
  EXPECT_EQ(joinedToApart->GetWireName(), next);
  EXPECT_EQ(ontoOwn->GetWireName(), L"7");
  EXPECT_TRUE(unnamed->GetWireName().IsEmpty());
  EXPECT_EQ(newHere->GetWireName(), L"9");
  EXPECT_EQ(newHereAgain->GetWireName(), L"9");
}

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

#include "Markup.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "documents/QLayer.h"
#include "drawing/CText.h"
#include "electrical/QLink.h"
#include "foundation/QSettingsNumberingWire.h"
#include "RecordingDC.h"
#include "electrical/Spoj.h"

namespace {

// A diagram page with one layer; wires added to it belong to it.
class WirePage : public ::testing::Test {
 protected:
  void SetUp() override {
    numbering()->SetShowWireNumbers(QSettingsNumberingWire::Show_Loose_Ends);
    numbering()->SetOver(true);
    numbering()->SetVertically(true);
    numbering()->SetWireLabelDist_a(4);
    numbering()->SetWireLabelDist_b(10);
    numbering()->SetWireLabelDist_c(7);
    numbering()->Set_Long_Wire_Len(50);
    page.AddLayer(L"0");
  }

  QSettingsNumberingWire* numbering() { return pages.GetSettingsNumberingWire(); }

  CSpoj* AddWire(std::initializer_list<CPoint> points, const CString& name = CString()) {
    auto* wire = new CSpoj();
    for (const CPoint& p : points) wire->AddPoint(p);
    wire->SetWireName(name);
    page.Add(wire);
    return wire;
  }

  int ObjectsInLayer() { return page.Get_Current_Layer()->GetObjects()->GetCount(); }

  QCollectionPages pages;
  QDocSxe page{&pages};
};

// The rectangle of the text size centred on the centre of box.
CRect CentredOn(const CRect& box, CSize size) {
  const CPoint c = box.CenterPoint();
  return CRect(c.x - size.cx / 2, c.y - size.cy / 2, c.x + size.cx / 2, c.y + size.cy / 2);
}

TEST_F(WirePage, WireNumberLabelsSitBesideTheLooseEnds) {
  CSpoj* wire = AddWire({{0, 0}, {200, 0}, {200, 300}}, L"W7");
  const CSize text = wire->GetTextSizeWithRefFont(L"W7", false, 7);
  ASSERT_GT(text.cx, 0);
  ASSERT_GT(text.cy, 0);
  wire->Setup_Wire_Labels(CSpoj::Update);
  // First end: the wire leaves it to the right; over the wire, b along it.
  EXPECT_EQ(wire->GetLabelFirst().GetText(), L"W7");
  EXPECT_EQ(wire->GetLabelFirst().GetPosition(),
            CentredOn(CRect(10, -text.cy / 2, 10 + text.cx, -text.cy / 2 + text.cy), text));
  EXPECT_EQ(wire->GetLabelFirst().GetAngle(), 0);
  // Last end: the wire leaves it upward; the text is turned.
  const CRect lastBox(200 - text.cy / 2, 300 - text.cx - 10, 200 - text.cy / 2 + text.cy, 290);
  EXPECT_EQ(wire->GetLabelLast().GetPosition(), CentredOn(lastBox, text));
  EXPECT_NE(wire->GetLabelLast().GetAngle(), 0);
  EXPECT_TRUE(wire->GetLabelMiddle().IsEmpty());

  // Beside the wire instead of over it.
  numbering()->SetOver(false);
  numbering()->SetVertically(false);
  wire->Setup_Wire_Labels(CSpoj::Update);
  EXPECT_EQ(wire->GetLabelFirst().GetPosition(), CentredOn(CRect(10, -text.cy - 4, 10 + text.cx, -4), text));
  const CRect besideBox(200 - text.cx - 4, 300 - text.cy - 10, 196, 290);
  EXPECT_EQ(wire->GetLabelLast().GetPosition(), CentredOn(besideBox, text));
  EXPECT_EQ(wire->GetLabelLast().GetAngle(), 0);
}

TEST_F(WirePage, WhichLabelsAreShown) {
  struct Case {
    const char* what;
    int show;
    bool connectedFirst, connectedLast, hidden;
    const wchar_t* name;
    int length;
    bool first, middle, last;
  };
  const Case cases[] = {
      {"loose ends only", 1, false, true, false, L"W1", 1000, true, false, false},
      {"connected at both ends", 1, true, true, false, L"W1", 1000, false, false, false},
      {"both ends of a long wire", 2, true, true, false, L"W1", 1000, true, false, true},
      {"middle of a short wire", 2, true, false, false, L"W1", 499, false, true, false},
      {"a wire of exactly ten times the long length is long", 2, false, false, false, L"W1", 500, true, false, true},
      {"no numbers", 0, false, false, false, L"W1", 1000, false, false, false},
      {"no name", 2, false, false, false, L"", 1000, false, false, false},
      {"labels hidden", 2, false, false, true, L"W1", 1000, false, false, false},
  };
  for (const Case& c : cases) {
    numbering()->SetShowWireNumbers(c.show);
    CSpoj* wire = AddWire({{0, 0}, {c.length, 0}}, c.name);
    wire->SetIs_connected_first(c.connectedFirst);
    wire->SetIs_connected_last(c.connectedLast);
    if (c.hidden) wire->SetWireShowLabel(false);
    wire->Setup_Wire_Labels(CSpoj::Update);
    EXPECT_EQ(!wire->GetLabelFirst().IsEmpty(), c.first) << c.what;
    EXPECT_EQ(!wire->GetLabelMiddle().IsEmpty(), c.middle) << c.what;
    EXPECT_EQ(!wire->GetLabelLast().IsEmpty(), c.last) << c.what;
  }
}

TEST_F(WirePage, MiddleLabelSitsAtHalfLength) {
  numbering()->SetShowWireNumbers(QSettingsNumberingWire::Show_Both_Ends);
  numbering()->SetOver(false);
  CSpoj* wire = AddWire({{0, 0}, {0, 100}, {200, 100}}, L"W2");
  const CSize text = wire->GetTextSizeWithRefFont(L"W2", false, 7);
  wire->Setup_Wire_Labels(CSpoj::Update);
  // Half of 300 lies at 50 along the second segment, a above it.
  EXPECT_EQ(wire->GetLabelMiddle().GetPivot(), CPoint(50, 96));
  EXPECT_EQ(wire->GetLabelMiddle().GetPosition().Width(), text.cx / 2 * 2);
  EXPECT_EQ(wire->GetLabelMiddle().GetText(), L"W2");

  // A half length on a jog too short for the text: the number stands at the middle of the
  // longest run, along it, not across the wires beside the jog. (Each wire alone on the
  // page: a number keeps clear of other wires.)
  page.Remove(wire);
  numbering()->SetVertically(true);
  CSpoj* jogged = AddWire({{0, 0}, {0, 150}, {20, 150}, {20, 300}}, L"W2");
  ASSERT_GT(text.cx, 20);
  jogged->Setup_Wire_Labels(CSpoj::Update);
  EXPECT_EQ(jogged->GetLabelMiddle().GetPivot(), CPoint(-text.cy / 2 - 4, 75));
  EXPECT_NE(jogged->GetLabelMiddle().GetAngle(), 0);
  page.Remove(jogged);
  // A jog long enough for the text keeps it at the half length.
  CSpoj* wide = AddWire({{0, 0}, {0, 100}, {200, 100}, {200, 200}}, L"W2");
  wide->Setup_Wire_Labels(CSpoj::Update);
  EXPECT_EQ(wide->GetLabelMiddle().GetPivot(), CPoint(100, 96));
}

// A branch joined to the middle of a short wire (the self-holding contact's T-junction
// between two contacts): the number moves along the wire, clear of the junction's dot; a
// branch away from the middle leaves it there.
TEST_F(WirePage, AShortWiresNumberStandsClearOfABranchJoinedToItsMiddle) {
  numbering()->SetShowWireNumbers(QSettingsNumberingWire::Show_Both_Ends);
  CSpoj* wire = AddWire({{0, 0}, {0, 120}}, L"13");
  CSpoj* branch = AddWire({{100, 60}, {0, 60}}, L"13");
  branch->SetWireShape(2);
  wire->Setup_Wire_Labels(CSpoj::Update);
  const CRect box = wire->GetLabelMiddle().GetPosition();
  EXPECT_FALSE(CRect(box.left, box.top - 10, box.right, box.bottom + 10).PtInRect(CPoint(0, 60))) << "over the dot";
  EXPECT_EQ(wire->GetLabelMiddle().GetPivot().x, 0);
  EXPECT_GT(box.top, 0);
  EXPECT_LT(box.bottom, 120);

  CSpoj* away = AddWire({{200, 0}, {200, 120}}, L"14");
  AddWire({{300, 110}, {200, 110}}, L"14");
  away->Setup_Wire_Labels(CSpoj::Update);
  EXPECT_EQ(away->GetLabelMiddle().GetPivot(), CPoint(200, 60));
}

TEST_F(WirePage, LabelsTheUserMovedKeepTheirPlaceWhenTheNameChanges) {
  CSpoj* wire = AddWire({{0, 0}, {300, 0}}, L"W1");
  wire->Setup_Wire_Labels(CSpoj::Update);
  const CRect lastBefore = wire->GetLabelLast().GetPosition();
  wire->GetLabelFirst().MoveBy(CSize(0, -60));
  const CPoint moved = wire->GetLabelFirst().GetPivot();

  wire->SetWireName_From_Properties(L"W1000");
  EXPECT_TRUE(wire->GetLabelFirst().fixed);
  EXPECT_FALSE(wire->GetLabelLast().fixed);
  EXPECT_EQ(wire->GetLabelFirst().GetText(), L"W1000");
  EXPECT_NEAR(wire->GetLabelFirst().GetPivot().x, moved.x, 1);
  EXPECT_NEAR(wire->GetLabelFirst().GetPivot().y, moved.y, 1);
  // The label on its computed place follows: it grows away from the end.
  EXPECT_EQ(wire->GetLabelLast().GetPosition().right, lastBefore.right);
  EXPECT_LT(wire->GetLabelLast().GetPosition().left, lastBefore.left);

  // The fixed place is stored with the wire and read back.
  CMarkup xml;
  wire->SaveToXml(&xml);
  CMarkup in(xml.GetDoc());
  ASSERT_TRUE(in.FindElem(L"wire"));
  CSpoj copy(&in, &page);
  EXPECT_TRUE(copy.GetLabelFirst().fixed);
  EXPECT_FALSE(copy.GetLabelLast().fixed);
  copy.Setup_Wire_Labels(CSpoj::Update);
  EXPECT_NEAR(copy.GetLabelFirst().GetPivot().y, moved.y, 1);
}

// A wire given its first name has labels that were never placed: they go to their computed
// places, not to the page's corner.
TEST_F(WirePage, NamingAWireForTheFirstTimePlacesItsLabels) {
  CSpoj* wire = AddWire({{1000, 500}, {1300, 500}}, L"W5");
  wire->SetWireName_From_Properties(L"W6");
  EXPECT_FALSE(wire->GetLabelFirst().fixed);
  EXPECT_EQ(wire->GetLabelFirst().GetText(), L"W6");
  EXPECT_GT(wire->GetLabelFirst().GetPivot().x, 1000);
  EXPECT_EQ(wire->GetLabelFirst().GetPivot().y, 500);
}

// A label never placed whose rectangle went along with its end (a symbol on it moved 40
// to the right) was not moved by the user: it is not saved as placed and, laid out, stands
// beside its wire rather than at the page's corner.
TEST_F(WirePage, ALabelNeverPlacedThatFollowedItsEndIsNotSavedAsPlaced) {
  numbering()->SetShowWireNumbers(QSettingsNumberingWire::Show_Both_Ends);
  CSpoj* wire = AddWire({{1000, 500}, {2000, 500}}, L"12");
  wire->GetLabelFirst().MoveBy(CSize(40, 0));
  wire->Setup_Wire_Labels(CSpoj::Determine);
  EXPECT_FALSE(wire->GetLabelFirst().fixed);
  CMarkup xml;
  wire->SaveToXml(&xml);
  EXPECT_EQ(xml.GetDoc().Find(L"fixed-labels"), -1) << ToUtf8(xml.GetDoc());
  wire->Setup_Wire_Labels(CSpoj::Update);
  EXPECT_GT(wire->GetLabelFirst().GetPivot().x, 1000);
  EXPECT_NEAR(wire->GetLabelFirst().GetPivot().y, 500, 60);
}

// A number laid out beside its wire, then a text written where it would now rather not
// stand, and the wire moved with its number and its end dragged along: none of that is a
// move of the number by the user, who counts as having placed it only once the number
// stands elsewhere than where the program left it.
TEST_F(WirePage, ANumberCountsAsPlacedByTheUserOnlyWhenTheUserMovedIt) {
  numbering()->SetShowWireNumbers(QSettingsNumberingWire::Show_Both_Ends);
  numbering()->SetOver(false);
  CSpoj* wire = AddWire({{1000, 500}, {2000, 500}}, L"12");
  wire->Setup_Wire_Labels(CSpoj::Update);
  const CRect first = wire->GetLabelFirst().GetPosition();
  page.Add(new CText(first, L"Note", 0, 0, nullptr, 0, page.GetFontCollection()));
  wire->MoveBy(CSize(0, 40));
  wire->GetLabelLast().Follow(CSize(20, 0));
  wire->Setup_Wire_Labels(CSpoj::Determine);
  EXPECT_FALSE(wire->GetLabelFirst().fixed);
  EXPECT_FALSE(wire->GetLabelLast().fixed);
  CMarkup xml;
  wire->SaveToXml(&xml);
  EXPECT_EQ(xml.GetDoc().Find(L"fixed-labels"), -1) << ToUtf8(xml.GetDoc());

  wire->GetLabelLast().MoveBy(CSize(0, -60));
  wire->Setup_Wire_Labels(CSpoj::Determine);
  EXPECT_TRUE(wire->GetLabelLast().fixed);
  EXPECT_FALSE(wire->GetLabelFirst().fixed);
}

// A wire 2 mm long between two pins whose designations stand beside it on the number's
// side, and a cable's name beside it on the other: the number takes the nearest clear
// place beside the wire, farther off, not one over a designation.
TEST_F(WirePage, AShortWiresNumberWithNoRoomAlongItStandsBesideItFartherOff) {
  numbering()->SetShowWireNumbers(QSettingsNumberingWire::Show_Both_Ends);
  numbering()->SetOver(false);
  numbering()->SetVertically(false);
  CSpoj* wire = AddWire({{1000, 460}, {1000, 480}}, L"2");
  std::vector<CRect> texts;
  for (const auto& [box, words] : {std::pair{CRect(955, 430, 990, 458), L"2"}, std::pair{CRect(955, 482, 990, 510), L"11"},
                                   std::pair{CRect(1004, 455, 1050, 485), L"W1"}}) {
    auto* text = new CText(box, words, 0, 0, nullptr, 0, page.GetFontCollection());
    page.Add(text);
    texts.push_back(QDocSxe::TurnedBox(text->GetPosition(), text->GetAngle(), text->GetPivot()));
  }
  wire->Setup_Wire_Labels(CSpoj::Update);
  CSpoj::Wire_Label& number = wire->GetLabelMiddle();
  ASSERT_EQ(number.GetText(), L"2");
  const CRect box = number.GetPosition();
  for (const CRect& t : texts)
    EXPECT_FALSE(box.left < t.right && t.left < box.right && box.top < t.bottom && t.top < box.bottom)
        << "over the text at " << t.left << "," << t.top;
  // Beside the wire: level with it, left of the designations.
  EXPECT_LE(box.right, std::min(texts[0].left, texts[1].left));
  EXPECT_GE(number.GetPivot().y, 460);
  EXPECT_LE(number.GetPivot().y, 480);
}

TEST_F(WirePage, DraggingAHandleRenewsTheLabels) {
  CSpoj* wire = AddWire({{0, 0}, {0, 50}, {300, 50}}, L"W1");
  wire->Setup_Wire_Labels(CSpoj::Update);
  const CPoint before = wire->GetLabelLast().GetPivot();
  int h = 5;
  wire->MoveHandleTo(h, CPoint(300, 80), 0);
  EXPECT_EQ(wire->GetLabelLast().GetPivot().y, before.y + 30);
}

TEST_F(WirePage, LinkLabelsSitBeyondTheLooseEnds) {
  CSpoj* wire = AddWire({{0, 0}, {100, 0}}, L"W1");
  const int before = ObjectsInLayer();
  wire->Setup_Wire_Link(true, L"/2.A3", L"W1");
  wire->Setup_Wire_Link(false, L"/3.B1", L"W1");
  ASSERT_NE(wire->GetLink(true), nullptr);
  ASSERT_NE(wire->GetLink(false), nullptr);
  EXPECT_EQ(ObjectsInLayer(), before + 2);  // the layer holds them
  EXPECT_EQ(wire->GetLink(true)->GetLinkText(), L"/2.A3");
  EXPECT_EQ(wire->GetLink(true)->GetLinkName(), L"W1");
  EXPECT_EQ(wire->GetLink(true)->GetLinkPage(CPoint(0, 0)), L"/2.A3");
  // The first end points right: its label lies left of it, right edge middle 7 units away.
  CPoint ref;
  wire->GetLink(true)->GetRefPoint(ref, QUtilsMath::EAST);
  EXPECT_EQ(ref, CPoint(-7, 0));
  wire->GetLink(false)->GetRefPoint(ref, QUtilsMath::WEST);
  EXPECT_EQ(ref, CPoint(107, 0));
  EXPECT_FALSE(wire->GetLink(true)->GetPosition().IsRectNull());

  // Renewing keeps the distance a user gave the label, also through saving and reading.
  wire->GetLink(false)->MoveBy(CSize(30, 0));
  wire->Setup_Wire_Link(false, L"/3.B2", L"W9");
  wire->GetLink(false)->GetRefPoint(ref, QUtilsMath::WEST);
  EXPECT_EQ(ref, CPoint(137, 0));
  EXPECT_EQ(wire->GetLink(false)->GetTargetName(), L"W9");
  CMarkup xml;
  wire->SaveToXml(&xml);
  EXPECT_NE(xml.GetDoc().Find(L"<linkLast x=\"37\" y=\"0\""), -1) << ToUtf8(xml.GetDoc());
  CMarkup in(xml.GetDoc());
  ASSERT_TRUE(in.FindElem(L"wire"));
  auto* copy = new CSpoj(&in, &page);
  page.Add(copy);
  copy->Setup_Wire_Link(false, L"/3.B2", L"W9");
  copy->GetLink(false)->GetRefPoint(ref, QUtilsMath::WEST);
  EXPECT_EQ(ref, CPoint(137, 0));

  // Renewing the page's links empties them.
  page.Setup_Wire_Links_All_Wires_In_This_Page();
  EXPECT_TRUE(wire->GetLink(true)->GetLinkText().IsEmpty());
  EXPECT_TRUE(copy->GetLink(false)->GetLinkText().IsEmpty());
}

TEST_F(WirePage, OlderLinkFormIsPlacedRelativeToTheEnd) {
  CMarkup in(L"<wire pts=\"0,0,100,0,\"><linkLast left=\"10\" right=\"60\" top=\"-8\"/></wire>");
  ASSERT_TRUE(in.FindElem(L"wire"));
  auto* wire = new CSpoj(&in, &page);
  page.Add(wire);
  wire->Setup_Wire_Link(false, L"/2.C4", L"W1");
  const CRect r = wire->GetLink(false)->GetPosition();
  EXPECT_EQ(r.left, 110);
  EXPECT_EQ(r.right, 160);
  EXPECT_EQ(r.top, -8);
  EXPECT_GT(r.bottom, r.top);
  // The next save writes the offset form.
  CMarkup xml;
  wire->SaveToXml(&xml);
  EXPECT_NE(xml.GetDoc().Find(L"<linkLast x=\"10\""), -1) << ToUtf8(xml.GetDoc());
  EXPECT_EQ(xml.GetDoc().Find(L"left="), -1);
}

TEST_F(WirePage, LinkLabelDrawsItsTextAndAFrameOnlyWhenItHasOne) {
  QLinkWire link(CRect(100, 100, 160, 120), pages.GetFontCollection(), L"W1", false);
  EXPECT_EQ(link.GetHandleCount(0), 0);
  EXPECT_FALSE(link.CanBeDeleted());
  EXPECT_TRUE(link.IsLink());
  CMarkup xml;
  link.SaveToXml(&xml);
  EXPECT_TRUE(xml.GetDoc().IsEmpty());

  CRecordingDC dc;
  link.DrawTracker(&dc, CDrawObj::trackSelected);
  EXPECT_TRUE(dc.Segments().empty());
  link.SetLinkText(L"/2.B3");
  link.DrawTracker(&dc, CDrawObj::trackSelected);
  const auto frame = dc.Segments();
  ASSERT_EQ(frame.size(), 4u);
  EXPECT_EQ(frame[0], (CRecordingDC::Segment{95, 97, 95, 122}));
  EXPECT_EQ(frame[1], (CRecordingDC::Segment{95, 122, 166, 122}));

  dc.ClearRecords();
  link.Draw(&dc, ObjColors(), 1.0, 1.0, 1.0, 0);
  const auto texts = dc.Calls("DrawText");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, L"/2.B3");
}

TEST_F(WirePage, LooseEndRectsAndSelection) {
  CSpoj* wire = AddWire({{0, 0}, {100, 0}}, L"W1");
  CRect r;
  EXPECT_FALSE(wire->Get_Loose_End_Rect(r));
  wire->Setup_Wire_Link(false, L"/2.A1", L"W1");
  wire->SetIs_connected_first(true);
  ASSERT_TRUE(wire->Get_Loose_End_Rect(r));
  EXPECT_EQ(r, wire->GetLink(false)->GetPosition());
  wire->SetIs_connected_last(true);
  EXPECT_FALSE(wire->Get_Loose_End_Rect(r));

  wire->SetSelected(1);
  EXPECT_EQ(wire->GetLink(false)->GetSelected(), 1);
  wire->SetSelected(0);
  EXPECT_EQ(wire->GetLink(false)->GetSelected(), 0);
}

// The link labels a deleted wire hands back belong to the layer's store of removed objects,
// which destroys them in its turn.
TEST_F(WirePage, DeletingAWireHandsItsLinkLabelsToTheLayer) {
  CSpoj* wire = AddWire({{0, 0}, {100, 0}}, L"W1");
  wire->Setup_Wire_Link(true, L"/2.A1", L"W1");
  wire->Setup_Wire_Link(false, L"/2.A2", L"W1");
  QLayer* layer = page.Get_Current_Layer();
  const int removedBefore = layer->GetRemovedCount();
  QLinkWire* first = wire->GetLink(true);
  wire->OnDelete();
  EXPECT_EQ(wire->GetLink(true), nullptr);
  EXPECT_EQ(wire->GetLink(false), nullptr);
  EXPECT_FALSE(layer->VerifyObject(first));
  EXPECT_EQ(layer->GetRemovedCount(), removedBefore + 2);
  EXPECT_TRUE(layer->ForgetRemoved(first));
  delete first;  // taken back from the store: this test owns it now
}

TEST_F(WirePage, AWireInNoLayerGetsNoLinkLabel) {
  CSpoj loose;
  loose.SetDocument(&page);
  loose.AddPoint(CPoint(0, 0));
  loose.AddPoint(CPoint(100, 0));
  const int before = ObjectsInLayer();
  loose.Setup_Wire_Link(true, L"/2.A1", L"W1");
  EXPECT_EQ(loose.GetLink(true), nullptr);
  EXPECT_EQ(ObjectsInLayer(), before);
}

TEST_F(WirePage, DragStartFindsTheWiresOfThePage) {
  CSpoj* w = AddWire({{0, 0}, {0, 50}, {100, 50}, {100, 100}});
  CSpoj* t = AddWire({{50, 50}, {50, 0}});
  CSpoj* other = AddWire({{500, 0}, {600, 0}});
  smerycary c1 = smer_undetermined;
  smerycary c2 = smer_undetermined;
  ASSERT_EQ(other->TestPoint({500, 0}, c1, c2), 1);
  w->SetWireMoving(1, 4);
  EXPECT_EQ(w->GetMoving(), 1);
  EXPECT_EQ(other->GetMovedFirst(), 0);  // every marker of the page was cleared
  ASSERT_EQ(w->GetWireEnds().size(), 1u);
  EXPECT_EQ(w->GetWireEnds()[0].GetSpoj(), t);
  int h = 4;
  w->MoveHandleTo(h, {40, 80}, 0);
  EXPECT_EQ(t->GetPoint(0).ToCPoint(), CPoint(50, 80));
  w->SetWireMoving(0, 4);
  EXPECT_TRUE(w->GetWireEnds().empty());
  EXPECT_EQ(t->GetMovedFirst(), 0);
}

// Wires go into a page's layer file and come back from it; an element that holds no wire
// is dropped.
TEST_F(WirePage, WiresRoundTripThroughThePageLayer) {
  CSpoj* wire = AddWire({{0, 0}, {100, 0}, {100, 40}}, L"W3");
  wire->SetWireShape(2);
  wire->Setup_Wire_Link(false, L"/2.A1", L"W3");
  wire->GetLabelMiddle().fixed = true;
  wire->GetLabelMiddle().SetRect(CRect(40, 10, 60, 20));
  AddWire({{0, 100}, {50, 100}}, L"W4");
  CMarkup xml;
  page.Get_Current_Layer()->SaveToXml(&xml, false);
  const CString doc = xml.GetDoc();
  EXPECT_EQ(doc.Find(L"link", doc.Find(L"</wire>")), -1) << ToUtf8(doc);  // the label itself is not stored

  QDocSxe other(&pages);
  other.AddLayer(L"0");
  CMarkup reader(doc);
  ASSERT_TRUE(reader.FindElem(L"layer"));
  other.LoadFromXmlElements(&reader, 0);
  std::vector<CSpoj*> wires;
  other.GetAllWiresFromCurrentLayer(wires);
  ASSERT_EQ(wires.size(), 2u);
  EXPECT_EQ(wires[1]->GetWireName(), L"W4");
  EXPECT_EQ(wires[0]->GetWireName(), L"W3");
  EXPECT_TRUE(wires[0]->GetLabelMiddle().fixed);
  EXPECT_EQ(wires[0]->GetLabelMiddle().GetPivot(), CPoint(50, 15));
  EXPECT_EQ(wires[0]->GetPointsCount(), 3);
  EXPECT_EQ(wires[0]->GetWireShape(), 2);
  EXPECT_EQ(wires[0]->GetDocument(), &other);
  ASSERT_NE(wires[0]->GetDiffLink(false), nullptr);

  CMarkup broken(L"<wire name=\"W4\" pts=\"1,1,\"/>");
  ASSERT_TRUE(broken.FindElem(L"wire"));
  EXPECT_EQ(other.ProcessXmlElement(L"wire", &broken, 0), nullptr);
  wires.clear();
  other.GetAllWiresFromCurrentLayer(wires);
  EXPECT_EQ(wires.size(), 2u);
}

}  // namespace

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "LocaleScope.h"
#include "Markup.h"
#include "RecordingPropertyChanger.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "documents/QLayer.h"
#include "drawing/CText.h"
#include "electrical/QAttribute.h"
#include "electrical/QCable.h"
#include "electrical/QCableSymbol.h"
#include "electrical/Spoj.h"

namespace {

class CablePage : public ::testing::Test {
 protected:
  void SetUp() override { page.AddLayer(L"0"); }

  CSpoj* AddWire(std::initializer_list<CPoint> points, const CString& cable = CString()) {
    auto* wire = new CSpoj();
    for (const CPoint& p : points) wire->AddPoint(p);
    wire->SetCable(cable);
    page.Add(wire);
    return wire;
  }

  // A cable symbol read from its element on the page.
  QCableSymbol* Read(const CString& element) {
    CMarkup xml(element);
    EXPECT_TRUE(xml.FindElem(L"CableSymbol"));
    return dynamic_cast<QCableSymbol*>(page.ProcessXmlElement(L"CableSymbol", &xml, 0));
  }

  // A symbol named as the cable tool names it: "_ref", "_type" shown, "_len" hidden.
  QCableSymbol* AddSymbol(int min, int com, int max, bool horizontal, const CString& name, const CString& type) {
    auto* symbol = new QCableSymbol(min, com, max, horizontal, &page);
    QAttributes attributes;
    attributes.Add(std::make_shared<QAttribute>(L"_ref", name, true, L""));
    attributes.Add(std::make_shared<QAttribute>(L"_type", type, true, L""));
    attributes.Add(std::make_shared<QAttribute>(L"_len", L"0.000", false, L""));
    symbol->AddAttributes(attributes, true);
    page.Add(symbol);
    return symbol;
  }

  static CString Write(const QCableSymbol& symbol) {
    CMarkup out;
    symbol.SaveToXml(&out);
    return out.GetDoc();
  }

  QCollectionPages pages;
  QDocSxe page{&pages};
};

TEST_F(CablePage, ElementGivesTheStrokeAndComesBackTheSame) {
  QCableSymbol* h = Read(L"<CableSymbol min=\"100\" com=\"50\" max=\"300\" hor=\"1\"/>");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->GetPosition(), CRect(100, 30, 300, 70));
  CPoint a, b;
  h->Position2EndPoints(a, b);
  EXPECT_EQ(a, CPoint(120, 50));
  EXPECT_EQ(b, CPoint(280, 50));
  EXPECT_EQ(h->GetHandle(1), a);
  EXPECT_EQ(h->GetHandle(2), b);
  EXPECT_FALSE(h->GetSkipList());
  EXPECT_NE(Write(*h).Find(L"<CableSymbol min=\"100\" com=\"50\" max=\"300\" hor=\"1\">"), -1) << Write(*h);

  // Without "hor" the symbol is vertical; "sbm" of any value, "0" too, leaves it out of lists.
  QCableSymbol* v = Read(L"<CableSymbol min=\"100\" com=\"50\" max=\"300\" sbm=\"0\"/>");
  ASSERT_NE(v, nullptr);
  EXPECT_FALSE(v->IsHorizontal());
  EXPECT_TRUE(v->GetSkipList());
  EXPECT_EQ(v->GetPosition(), CRect(30, 100, 70, 300));
  v->Position2EndPoints(a, b);
  EXPECT_EQ(a, CPoint(50, 120));
  EXPECT_EQ(b, CPoint(50, 280));
  const CString written = Write(*v);
  EXPECT_NE(written.Find(L"<CableSymbol min=\"100\" com=\"50\" max=\"300\" sbm=\"1\">"), -1) << written;

  // A symbol made for a page without geometry starts horizontal.
  EXPECT_TRUE(QCableSymbol(&page).IsHorizontal());

  // Dragging handle 2 of the horizontal symbol moves its right end only.
  int handle = 2;
  h->MoveHandleTo(handle, CPoint(360, 50), 0);
  EXPECT_EQ(h->GetMin(), 100);
  EXPECT_EQ(h->GetCom(), 50);
  EXPECT_EQ(h->GetMax(), 360);
}

TEST_F(CablePage, AttributesAndLabelsSurviveTheRoundTrip) {
  testutil::LocaleScope locale("de_DE.UTF-8", L",");
  QCableSymbol* symbol = AddSymbol(0, 100, 200, true, L"W4", L"CYKY");
  symbol->SetAttribValue(L"route", L"R2");
  symbol->SetCableLen(12.5);
  EXPECT_EQ(symbol->GetCableLenAsString(), L"12.5");  // stored in the file
  symbol->SetSkipList(true);
  CMarkup xml(Write(*symbol));
  ASSERT_TRUE(xml.FindElem(L"CableSymbol"));
  QCableSymbol copy(&xml, &page);
  EXPECT_EQ(copy.GetName(), L"W4");
  EXPECT_EQ(copy.GetCableType(), L"CYKY");
  EXPECT_EQ(copy.GetCableLen(), 12.5);
  EXPECT_TRUE(copy.GetSkipList());
  ASSERT_EQ(copy.GetChildrenCount(), 4);
  for (int n = 1; n <= 4; ++n) {
    ASSERT_NE(copy.GetChild(n), nullptr);
    EXPECT_EQ(copy.GetChild(n)->GetPosition(), symbol->GetChild(n)->GetPosition()) << n;
  }
  EXPECT_FALSE(copy.HasChild(0));
  EXPECT_FALSE(copy.HasChild(5));
  EXPECT_EQ(Write(copy), Write(*symbol));
}

// A cable drawn across three vertical wires: its reference and type stand before the
// stroke's start, clear of the wires and of the cores' labels.
TEST_F(CablePage, ReferenceAndTypeStandBesideTheWiresNotAcrossThem) {
  for (int x : {500, 540, 580}) AddWire({{x, 0}, {x, 1000}});
  QCableSymbol* symbol = AddSymbol(480, 400, 600, true, L"W1", L"CYKY 3x2.5");
  QAttributes cores;
  int n = 1;
  for (const wchar_t* core : {L"BN", L"BU", L"GNYE"})
    cores.Add(std::make_shared<QAttribute>(FormatString(L"_c%d", n++), core, true, L""));
  symbol->AddAttributes(cores, true);
  std::vector<CRect> coreBoxes;
  for (const wchar_t* name : {L"_c1", L"_c2", L"_c3"}) coreBoxes.push_back(symbol->GetAttributeByName(name)->GetLabel()->GetPosition());
  for (const wchar_t* name : {L"_ref", L"_type"}) {
    CRect box = symbol->GetAttributeByName(name)->GetLabel()->GetPosition();
    box.NormalizeRect();
    EXPECT_LT(box.right, 480) << ToUtf8(CString(name)) << " reaches the stroke and the first wire";
    for (CRect core : coreBoxes) {
      core.NormalizeRect();
      CRect common;
      EXPECT_FALSE(common.IntersectRect(box, core)) << ToUtf8(CString(name)) << " over a core's label";
    }
  }
}

TEST_F(CablePage, CoresAreNamedAtTheWiresTheStrokeCrosses) {
  // Three horizontal wires, listed out of order; the vertical stroke runs from y 80 to 200.
  AddWire({{0, 180}, {400, 180}});
  AddWire({{0, 100}, {400, 100}});
  AddWire({{0, 140}, {400, 140}});
  AddWire({{0, 300}, {400, 300}});  // beyond the stroke
  QCableSymbol* symbol = AddSymbol(60, 200, 220, false, L"W1", L"NYM");

  struct Case {
    const wchar_t* name;
    bool placed;
    CRect place;
  } cases[] = {
      {L"_c1", true, CRect(194, 100, 195, 101)},
      {L"_c2", true, CRect(194, 140, 195, 141)},
      {L"_c3", true, CRect(194, 180, 195, 181)},
      {L"_c4", false, {}},  // no fourth wire crossed
      {L"_c0", false, {}},
      {L"_cx", false, {}},
  };
  for (const Case& c : cases) {
    CRect r(1, 2, 3, 4);
    EXPECT_EQ(symbol->GetPositionOfValue(r, c.name), c.placed) << c.name;
    if (c.placed) EXPECT_EQ(r, c.place) << c.name;
  }

  // The cores get labels beside their wires and become the cable's cores in order.
  QAttributes cores;
  for (const wchar_t* name : {L"_c1", L"_c2", L"_c3"})
    cores.Add(std::make_shared<QAttribute>(name, CString(L"core ") + name, true, L""));
  symbol->AddAttributes(cores, true);
  auto c2 = symbol->GetAttributeByName(L"_c2");
  ASSERT_NE(c2, nullptr);
  ASSERT_NE(c2->GetLabel(), nullptr);
  const CRect label = c2->GetLabel()->GetPosition();
  EXPECT_LE(label.top, 140 + label.Height());
  EXPECT_GE(label.bottom, 140);
  EXPECT_LE(label.left, 200);

  symbol->SetAttribValue(L"colour", L"grey");
  QCable cable;
  symbol->GetCable(cable);
  EXPECT_EQ(cable.GetReference(), L"W1");
  EXPECT_EQ(cable.GetType(), L"NYM");
  EXPECT_EQ(cable.GetCores(), (std::vector<CString>{L"core _c1", L"core _c2", L"core _c3"}));
  EXPECT_EQ(cable.GetAttributes(), (std::map<CString, CString>{{L"colour", L"grey"}}));

  // A horizontal stroke across one vertical wire has a place for core 1 only.
  AddWire({{500, 0}, {500, 400}});
  QCableSymbol* across = AddSymbol(440, 50, 600, true, L"W2", L"");
  CRect r;
  EXPECT_TRUE(across->GetPositionOfValue(r, L"_c1"));
  EXPECT_EQ(r, CRect(494, 50, 495, 51));
  EXPECT_FALSE(across->GetPositionOfValue(r, L"_c2"));
}

TEST_F(CablePage, MissingSystemAttributesAreCreatedOnReading) {
  // An element written without "_type" and "_len": selecting the symbol must not fail,
  // and its rows and cable data stay usable.
  QCableSymbol* symbol = Read(
      L"<CableSymbol min=\"0\" com=\"0\" max=\"200\" hor=\"1\"><attributes>"
      L"<attribute name=\"_ref\" value=\"W3\" v=\"1\" al=\"2\" x=\"10\" y=\"-40\"/>"
      L"<attribute name=\"note\" value=\"spare\" v=\"0\" al=\"2\" x=\"10\" y=\"-20\"/>"
      L"</attributes></CableSymbol>");
  ASSERT_NE(symbol, nullptr);
  for (const wchar_t* name : {L"_ref", L"_type", L"_len"}) EXPECT_NE(symbol->GetAttributeByName(name), nullptr) << name;
  EXPECT_EQ(symbol->GetName(), L"W3");
  EXPECT_EQ(symbol->GetCableType(), L"");
  EXPECT_EQ(symbol->GetCableLen(), 0);

  RecordingPropertyChanger pc;
  pc.SetSchematic(1);
  symbol->RegisterProps(&pc);
  EXPECT_EQ(pc.RowIds(), (std::vector<int>{PROP_REF_TEXT, PROP_REF_SHOW, PROP_TYPE_TEXT, PROP_TYPE_SHOW,
                                           PROP_CABLE_LENGTH, PROP_CABLE_FLAG, PROP_SKIP_LIST_CABLES,
                                           PROP_VERB_SHOW_ATTRIBUTES}));
  EXPECT_EQ(pc.Row(PROP_REF_TEXT)->text, L"W3");
  EXPECT_EQ(pc.Row(PROP_CABLE_FLAG)->text, L"NO");

  // The rows act on the attributes they show.
  bool changed = false;
  symbol->ChangeProperty(PROP_TYPE_TEXT, L"CYKY", changed, 0);
  symbol->ChangeProperty(PROP_CABLE_LENGTH, L"2,5", changed, 0);
  symbol->ChangeProperty(PROP_CABLE_FLAG, L"YES", changed, 0);
  symbol->ChangeProperty(PROP_REF_SHOW, L"NO", changed, 0);
  symbol->ChangeProperty(PROP_SKIP_LIST_CABLES, L"YES", changed, 0);
  EXPECT_TRUE(changed);
  EXPECT_EQ(symbol->GetCableType(), L"CYKY");
  EXPECT_EQ(symbol->GetCableLen(), 2.5);
  EXPECT_TRUE(symbol->GetAttributeByName(L"_len")->GetLabel()->GetVisible());
  EXPECT_FALSE(symbol->GetAttributeByName(L"_ref")->GetLabel()->GetVisible());
  EXPECT_TRUE(symbol->GetSkipList());

  // An inactive pane gets no rows.
  RecordingPropertyChanger inactive(false);
  symbol->RegisterProps(&inactive);
  EXPECT_TRUE(inactive.RowIds().empty());
}

TEST_F(CablePage, RenamingOntoAnExistingCableIsRefused) {
  pages.GetCables()->AddNewCable(L"W1", L"CYKY", 10);
  pages.GetCables()->AddNewCable(L"W2", L"NYM", 20);
  QCableSymbol* first = AddSymbol(0, 100, 200, true, L"W1", L"CYKY");
  QCableSymbol* second = AddSymbol(0, 300, 200, true, L"W1", L"CYKY");
  CSpoj* carried = AddWire({{50, 0}, {50, 400}}, L"W1");
  CSpoj* other = AddWire({{150, 0}, {150, 400}}, L"W7");

  bool changed = false;
  first->ChangeProperty(PROP_REF_TEXT, L"W2", changed, 0);
  EXPECT_FALSE(changed);
  EXPECT_TRUE(first->WasRenameRefused());
  EXPECT_EQ(first->GetName(), L"W1");
  EXPECT_EQ(carried->GetCable(), L"W1");
  EXPECT_EQ(pages.GetCables()->Find(L"W1")->GetType(), L"CYKY");
  EXPECT_EQ(pages.GetCables()->Find(L"W2")->GetType(), L"NYM");

  first->ChangeProperty(PROP_REF_TEXT, L"W5", changed, 0);
  EXPECT_TRUE(changed);
  EXPECT_FALSE(first->WasRenameRefused());
  EXPECT_EQ(first->GetName(), L"W5");
  EXPECT_EQ(second->GetName(), L"W5");  // every symbol of the cable
  EXPECT_EQ(carried->GetCable(), L"W5");
  EXPECT_EQ(other->GetCable(), L"W7");
  EXPECT_EQ(pages.GetCables()->Find(L"W1"), nullptr);
  ASSERT_NE(pages.GetCables()->Find(L"W5"), nullptr);
  EXPECT_EQ(pages.GetCables()->Find(L"W5")->GetType(), L"CYKY");
  EXPECT_EQ(pages.GetCables()->Find(L"W5")->GetLength(), 10);
  // The label shows the new name.
  EXPECT_EQ(first->GetAttributeByName(L"_ref")->GetLabel()->GetText(), L"W5");
}

TEST_F(CablePage, DeletingASymbolTakesItsCableOffTheWires) {
  QCableSymbol* symbol = AddSymbol(0, 100, 200, true, L"W1", L"");
  CSpoj* carried = AddWire({{50, 0}, {50, 400}}, L"W1");
  CSpoj* other = AddWire({{150, 0}, {150, 400}}, L"W2");
  symbol->OnDelete();
  EXPECT_EQ(carried->GetCable(), L"");
  EXPECT_EQ(other->GetCable(), L"W2");
}

TEST_F(CablePage, SearchFindsTheNameThenTheType) {
  QCableSymbol* symbol = AddSymbol(0, 100, 200, true, L"W1", L"CYKY 3x2.5");
  CString found;
  EXPECT_TRUE(symbol->Search(L"w1", found));
  EXPECT_EQ(found, L"W1");
  EXPECT_TRUE(symbol->Search(L"3X2", found));
  EXPECT_EQ(found, L"CYKY 3x2.5");
  EXPECT_FALSE(symbol->Search(L"W2", found));
}

}  // namespace

// The cores' labels laid out by the cable, for strokes across wires far apart and close
// together, either way: no label covers another, a wire's stroke or the cable's stroke;
// far apart they stand level beside their wires.
TEST(CableCores, LabelsStandApartFromEachOtherAndFromTheWires) {
  struct Case {
    bool horizontal;  // the stroke; the wires run across it
    int spacing;
  } cases[] = {{true, 100}, {true, 40}, {true, 24}, {true, 12}, {false, 100}, {false, 40}, {false, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.horizontal ? "horizontal" : "vertical") << " stroke, wires "
                                    << c.spacing << " apart");
    QCollectionPages pages;
    QDocSxe page{&pages};
    page.AddLayer(L"0");
    std::vector<CRect> strokes;
    for (int i = 0; i < 3; ++i) {
      const int at = 1000 + i * c.spacing;
      auto* wire = new CSpoj();
      wire->AddPoint(c.horizontal ? CPoint(at, 500) : CPoint(500, at));
      wire->AddPoint(c.horizontal ? CPoint(at, 1500) : CPoint(1500, at));
      page.Add(wire);
      strokes.push_back(c.horizontal ? CRect(at - 1, 500, at + 1, 1500) : CRect(500, at - 1, 1500, at + 1));
    }
    auto* symbol = new QCableSymbol(900, 800, 1100 + 2 * c.spacing, c.horizontal, &page);
    page.Add(symbol);
    CPoint a, b;
    symbol->Position2EndPoints(a, b);
    strokes.push_back(CRect(std::min(a.x, b.x) - 1, std::min(a.y, b.y) - 1, std::max(a.x, b.x) + 1,
                            std::max(a.y, b.y) + 1));
    QAttributes cores;
    int n = 1;
    for (const wchar_t* core : {L"BN", L"BK", L"GY"})
      cores.Add(std::make_shared<QAttribute>(FormatString(L"_c%d", n++), core, true, L""));
    symbol->AddAttributes(cores, true);
    symbol->PlaceCoreLabels();
    std::vector<CRect> boxes;
    std::vector<int> turns;
    for (const wchar_t* name : {L"_c1", L"_c2", L"_c3"}) {
      const CText* label = symbol->GetAttributeByName(name)->GetLabel().get();
      boxes.push_back(QDocSxe::TurnedBox(label->GetPosition(), label->GetAngle(), label->GetPivot()));
      turns.push_back(label->GetTurns());
    }
    CRect common;
    for (size_t i = 0; i < boxes.size(); ++i) {
      for (size_t j = i + 1; j < boxes.size(); ++j)
        EXPECT_FALSE(common.IntersectRect(boxes[i], boxes[j])) << "core " << i + 1 << " over core " << j + 1;
      for (const CRect& stroke : strokes)
        EXPECT_FALSE(common.IntersectRect(boxes[i], stroke))
            << "core " << i + 1 << " across the stroke at " << stroke.left << "," << stroke.top;
      if (c.spacing == 100) {
        EXPECT_EQ(turns[i], 0) << "level";
        CRect near = boxes[i];
        near.InflateRect(boxes[i].Height(), boxes[i].Height());
        const int at = 1000 + static_cast<int>(i) * c.spacing;
        EXPECT_TRUE(near.PtInRect(c.horizontal ? CPoint(at, 800) : CPoint(800, at))) << "beside its wire";
      }
    }
  }
}

// Cores 4 mm apart with two wires running across them just below and just above the
// stroke: no place beside its wire is clear, so the labels go in the row past the stroke's
// end. That is the layout's place, not one the user chose: with the two wires gone, a new
// layout (as Edit > Renumber Wires makes one) puts each label beside its wire.
TEST_F(CablePage, CoresInTheRowPastTheStrokeAreLaidOutBesideTheirWiresOnceThereIsRoom) {
  for (int x : {1000, 1040, 1080}) AddWire({{x, 400}, {x, 1200}});
  QCableSymbol* symbol = AddSymbol(900, 800, 1180, true, L"W1", L"");
  QAttributes cores;
  int n = 1;
  for (const wchar_t* core : {L"BN", L"BK", L"GY"})
    cores.Add(std::make_shared<QAttribute>(FormatString(L"_c%d", n++), core, true, L""));
  symbol->AddAttributes(cores, true);
  std::vector<CSpoj*> across;
  for (int y : {814, 786}) across.push_back(AddWire({{960, y}, {1120, y}}));
  symbol->PlaceCoreLabels();
  auto beside = [&](const wchar_t* name, int x) {
    const CText* label = symbol->GetAttributeByName(name)->GetLabel().get();
    CRect near = QDocSxe::TurnedBox(label->GetPosition(), label->GetAngle(), label->GetPivot());
    near.InflateRect(near.Height(), near.Height());
    return near.PtInRect(CPoint(x, 800)) != FALSE;
  };
  ASSERT_FALSE(beside(L"_c1", 1000) || beside(L"_c2", 1040) || beside(L"_c3", 1080)) << "in the row";
  EXPECT_TRUE(symbol->GetMovedCoreLabels().empty());

  for (CSpoj* wire : across) page.Remove(wire);
  symbol->PlaceCoreLabels(symbol->GetMovedCoreLabels());
  EXPECT_TRUE(beside(L"_c1", 1000));
  EXPECT_TRUE(beside(L"_c2", 1040));
  EXPECT_TRUE(beside(L"_c3", 1080));
}

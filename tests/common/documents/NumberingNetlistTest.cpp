// The diagram's netlist and its check of references, renumbering of all wires, and the
// names that new and pasted wires, symbols and cable symbols take.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "DiagramGenerator.h"
#include "Markup.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "documents/QDocZdg.h"
#include "documents/QLayer.h"
#include "electrical/CElem.h"
#include "electrical/QAttribute.h"
#include "electrical/QAttributes.h"
#include "electrical/QCableSymbol.h"
#include "electrical/QJunction.h"
#include "electrical/QLink.h"
#include "electrical/Spoj.h"
#include "foundation/QSettings.h"
#include "TwoPinPart.h"

namespace {

// A diagram of two drawing pages with a report page between them, and a two-pin part
// whose pins lie 100 units left and right of its centre.
class Diagram : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(testutil::AddTwoPinPart(pages.GetRepository()));
    for (auto* page : {&one, &two}) {
      *page = std::make_shared<QDocSxe>(&pages);
      (*page)->AddLayer(L"0");
    }
    pages.AddPage(QOnePage(one));
    pages.AddPage(QOnePage(PAGE_TYPE_LOP));
    pages.AddPage(QOnePage(two));
    QSettings* settings = QSettings::GetInstance();
    savedOption = settings->GetCopyingRenumberingOption();
    savedAdd = settings->GetCopyingRenumberingAddValue();
  }
  void TearDown() override {
    QSettings::GetInstance()->SetCopyingRenumberingOption(savedOption);
    QSettings::GetInstance()->SetCopyingRenumberingAddValue(savedAdd);
  }

  static CSpoj* AddWire(QDocSxe& page, std::initializer_list<CPoint> points, const CString& name = CString()) {
    auto* wire = new CSpoj();
    for (const CPoint& p : points) wire->AddPoint(p);
    wire->SetWireName(name);
    page.Add(wire);
    return wire;
  }
  // A symbol centred on c, its pins at c ± (100, 0).
  CElem* NewSymbol(QDocSxe& page, const CPoint& c, const CString& ref) {
    CElem* e = testutil::NewTwoPinSymbol(page, c, ref);
    e->SetRefText(ref);
    return e;
  }
  CElem* AddSymbol(QDocSxe& page, const CPoint& c, const CString& ref) {
    CElem* e = NewSymbol(page, c, ref);
    page.Add(e);
    return e;
  }
  CString Net() { return pages.GetNetList(L"missing", L"duplicate", L"fix it"); }

  QCollectionPages pages;
  std::shared_ptr<QDocSxe> one, two;
  int savedOption = 0;
  int savedAdd = 0;
};

TEST_F(Diagram, NetlistJoinsWiresOnTheirPageAndAcrossPagesByName) {
  AddSymbol(*one, {1000, 500}, L"K1");  // pins (900, 500), (1100, 500)
  AddSymbol(*one, {1500, 500}, L"K2");  // pins (1400, 500), (1600, 500)
  AddWire(*one, {{1100, 500}, {1400, 500}});                // K1 2 - K2 1
  AddWire(*one, {{1600, 500}, {1700, 500}, {1700, 800}});   // K2 2 ...
  AddWire(*one, {{1700, 650}, {1900, 650}}, L"7");          // ... joined on its segment, leaves as 7
  AddWire(*one, {{900, 500}, {900, 900}});                  // K1 1, dangling
  AddWire(*one, {{3000, 3000}, {3200, 3000}});              // no pin: no line
  AddSymbol(*two, {2000, 2000}, L"X1");  // pins (1900, 2000), (2100, 2000)
  AddWire(*two, {{1900, 2000}, {1900, 2500}}, L"7");        // 7 continues on page two to X1 1
  // Page two's wire from X1 2 ends where page one's K2 1 is: that must not join them.
  AddWire(*two, {{1400, 500}, {2100, 500}, {2100, 2000}});
  EXPECT_EQ(Net(), L"K1 2 K2 1\nK2 2 X1 1\nK1 1\nX1 2\n");
  // The nodes are gone and no wire points at one.
  std::vector<CSpoj*> wires;
  one->Get_Current_Layer()->GetAllWires(wires);
  for (CSpoj* w : wires) EXPECT_FALSE(w->IsAssigned());
}

TEST_F(Diagram, NetlistPinsOfOneSymbolShareALine) {
  AddSymbol(*one, {1000, 500}, L"R1");
  AddWire(*one, {{900, 500}, {900, 300}, {1100, 300}, {1100, 500}});
  EXPECT_EQ(Net(), L"R1 1 R1 2\n");
}

TEST_F(Diagram, CheckListsMissingAndRepeatedReferencesInPageOrder) {
  AddSymbol(*one, {0, 0}, L"R1");
  CElem* bare = AddSymbol(*one, {500, 0}, L"");
  AddSymbol(*two, {0, 0}, L"R1");
  AddSymbol(*two, {500, 0}, L"R1");  // a third time: two lines
  AddSymbol(*two, {900, 0}, L"K1");
  CString report;
  EXPECT_EQ(pages.CheckNetlistRules(report, L"missing", L"duplicate", L"fix it"), 0);
  const CString part = bare->GetElemPartName();
  const CString expected = L"missing: " + part + L" - " + bare->GetTypeText() + L"\r\n" + L"duplicate: (R1) " +
                           part + L"\r\n" + L"duplicate: (R1) " + part + L"\r\nduplicate: (R1) " + part +
                           L"\r\nfix it";
  EXPECT_EQ(report, expected);
  EXPECT_EQ(Net(), expected);  // no netlist while the check fails

  CString clean;
  two->Get_Current_Layer()->DeleteContents();
  bare->SetRefText(L"R2");
  EXPECT_EQ(pages.CheckNetlistRules(clean, L"missing", L"duplicate", L"fix it"), 1);
  EXPECT_EQ(clean, L"");
}

TEST_F(Diagram, RenumberingFollowsTypeAndKeepsJoinedWiresTogether) {
  struct Case {
    int type;
    bool prefill;
    std::vector<CString> expected;  // the wires below, in order
  };
  // Page one: 5, 5, 3, L1, unnamed, all apart; then a pair joined end to segment, named
  // L2 and unnamed; then 05 (the number 5 again). Page two: "L1" and an unnamed wire.
  const std::vector<Case> cases = {
      {0, false, {L"1", L"1", L"2", L"3", L"4", L"5", L"5", L"1", L"3", L"6"}},
      {1, false, {L"1", L"1", L"2", L"L1", L"3", L"L2", L"L2", L"1", L"L1", L"4"}},
      {2, false, {L"5", L"5", L"3", L"L1", L"6", L"L2", L"L2", L"05", L"L1", L"7"}},
      {0, true, {L"001", L"001", L"002", L"003", L"004", L"005", L"005", L"001", L"003", L"006"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    one->Get_Current_Layer()->DeleteContents();
    two->Get_Current_Layer()->DeleteContents();
    std::vector<CSpoj*> wires = {
        AddWire(*one, {{0, 0}, {100, 0}}, L"5"),
        AddWire(*one, {{0, 200}, {100, 200}}, L"5"),
        AddWire(*one, {{0, 400}, {100, 400}}, L"3"),
        AddWire(*one, {{0, 600}, {100, 600}}, L"L1"),
        AddWire(*one, {{0, 800}, {100, 800}}),
        AddWire(*one, {{1000, 0}, {1000, 500}}, L"L2"),
        AddWire(*one, {{1000, 300}, {1300, 300}}),
        AddWire(*one, {{0, 1000}, {100, 1000}}, L"05"),
        AddWire(*two, {{0, 0}, {100, 0}}, L"L1"),
        AddWire(*two, {{0, 200}, {100, 200}}),
    };
    pages.RenumberWires(c.type, c.prefill, 3);
    ASSERT_EQ(wires.size(), c.expected.size());
    for (size_t i = 0; i < wires.size(); ++i) EXPECT_EQ(wires[i]->GetWireName(), c.expected[i]) << i;
  }
}

CSpoj* AddWireTo(QDocSxe& page, std::initializer_list<CPoint> points) {
  auto* wire = new CSpoj();
  for (const CPoint& p : points) wire->AddPoint(p);
  page.Add(wire);
  return wire;
}

// Renumbering the generated diagram (3 pages, 600 wires on pins and junctions, with 81 more
// wires crossing, joined by junctions or not) in each mode
// gives the numbers and cross-page references it has always given: some wires first lose
// their names, take names of text shared with others, or numbers that others have (5 and 05).
// The checksums were taken of the names and references that the first, pairwise joining of
// wires gave.
TEST(RenumberingTheGeneratedDiagram, GivesTheNumbersItAlwaysGave) {
  testutil::DiagramShape shape;
  shape.pages = 3;
  shape.symbolsPerPage = 100;
  shape.kinds = 5;
  shape.wiresPerPage = 200;
  shape.textsPerPage = 0;
  shape.titleBlock = false;
  const CString xmlText = testutil::DiagramXml(shape);
  struct Case {
    int type;
    bool prefill;
    unsigned long long checksum;
  };
  const Case cases[] = {
      {0, false, 0xcfb822f2bea160f5ULL}, {0, true, 0xbd70ded30bb8603fULL}, {1, false, 0x52c53f089d36b6ffULL},
      {1, true, 0xb6551cbb3945488dULL},  {2, false, 0xc835725c8235b12bULL}, {2, true, 0x73b20871110d0b55ULL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << (c.prefill ? ", prefilled" : ""));
    QCollectionPages pages;
    CMarkup xml(xmlText);
    ASSERT_TRUE(xml.FindElem(L"document"));
    pages.SetVersion(120);
    pages.LoadFromXmlFile(&xml);
    pages.Init();
    // Below the symbols of each page, pairs of wires crossing: two of three joined by a
    // junction, every fourth with a third wire from the end of the first; the pairs' first
    // wires are numbered, every other second one too.
    for (int p = 0; p < pages.GetCount(); ++p) {
      QDocSxe* page = pages[p];
      ASSERT_NE(page, nullptr);
      for (int q = 0; q < 12; ++q) {
        const CPoint c(200 + q * 200, 1000);
        AddWireTo(*page, {{c.x - 50, c.y}, {c.x + 50, c.y}})->SetWireName(FormatString(L"%d", 900 + q));
        CSpoj* across = AddWireTo(*page, {{c.x, c.y - 50}, {c.x, c.y + 50}});
        if (q % 2 == 0) across->SetWireName(FormatString(L"%d", 950 + q));
        if (q % 3 != 2) page->Add(new QJunction(c));
        if (q % 4 == 0) AddWireTo(*page, {{c.x + 50, c.y}, {c.x + 50, c.y + 80}});
      }
    }
    std::vector<CSpoj*> wires;
    pages.GetAllWires(wires);
    ASSERT_EQ(wires.size(), 600u + 3 * 27);
    for (size_t i = 0; i < wires.size(); ++i) {
      if (i % 7 == 3) wires[i]->SetWireName(CString());
      else if (i % 11 == 5) wires[i]->SetWireName(FormatString(L"X%d", static_cast<int>(i % 13)));
      else if (i % 17 == 2) wires[i]->SetWireName(FormatString(L"%d", static_cast<int>(i % 50)));
      else if (i % 19 == 4) wires[i]->SetWireName(FormatString(L"0%d", static_cast<int>(i % 30)));
    }
    pages.RenumberWires(c.type, c.prefill, 4);
    // FNV-1a over each wire's name and the references at its ends.
    unsigned long long checksum = 14695981039346656037ULL;
    auto add = [&checksum](const CString& text) {
      for (const wchar_t ch : std::wstring(text.GetString()) + L'|') {
        checksum ^= static_cast<unsigned long long>(ch);
        checksum *= 1099511628211ULL;
      }
    };
    for (CSpoj* wire : wires) {
      add(wire->GetWireName());
      for (bool first : {true, false}) add(wire->GetLink(first) ? wire->GetLink(first)->GetLinkText() : CString(L"-"));
    }
    EXPECT_EQ(checksum, c.checksum);
  }
}

TEST_F(Diagram, NewAndPastedWiresTakeTheNextNumber) {
  AddWire(*one, {{0, 0}, {100, 0}}, L"12");
  AddWire(*two, {{0, 0}, {100, 0}}, L"L3");
  auto* fresh = new CSpoj();
  pages.RecalcWire(fresh, false);
  EXPECT_EQ(fresh->GetWireName(), L"");  // numbering off
  pages.GetSettingsNumberingWire()->SetEnabled(true);
  pages.GetSettingsNumberingWire()->SetPrefill(true);
  pages.GetSettingsNumberingWire()->SetDigits(3);
  pages.RecalcWire(fresh, false);
  EXPECT_EQ(fresh->GetWireName(), L"013");
  delete fresh;

  // One paste: the two pasted wires named 12 take one new name; L7 is free and kept, and
  // its second wire keeps it too; the next paste starts a new map.
  pages.BeginPaste();
  std::vector<CSpoj*> pasted;
  for (const wchar_t* name : {L"12", L"L7", L"12", L"L7"}) {
    CSpoj* w = AddWire(*one, {{0, 500}, {100, 500}}, name);
    one->Get_Current_Layer()->RemoveDoNotDestroy(w);
    pages.RecalcWire(w, true);
    one->Add(w);
    pasted.push_back(w);
  }
  pages.EndPaste();
  EXPECT_EQ(pasted[0]->GetWireName(), L"013");
  EXPECT_EQ(pasted[1]->GetWireName(), L"L7");
  EXPECT_EQ(pasted[2]->GetWireName(), L"013");
  EXPECT_EQ(pasted[3]->GetWireName(), L"L7");
  auto* again = new CSpoj();
  again->SetWireName(L"12");
  pages.RecalcWire(again, true);
  EXPECT_EQ(again->GetWireName(), L"014");
  delete again;
}

TEST_F(Diagram, PastedReferencesFollowTheOption) {
  AddSymbol(*one, {0, 0}, L"K1");
  AddSymbol(*one, {500, 0}, L"K2");
  AddSymbol(*two, {0, 0}, L"K4");
  struct Case {
    int option;
    const wchar_t* pasted;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {1, L"K2", L"K3"}, {2, L"K2", L"K3"}, {3, L"K2", L"K5"}, {4, L"K2", L"K102"},
      {1, L"K7", L"K7"},  // not in use: kept
      {2, L"K4", L"K5"}, {0, L"K2", L"K2"},
  };
  QSettings::GetInstance()->SetCopyingRenumberingAddValue(100);
  // Alone, and as the only symbol of a paste (which knows the references in use ahead).
  for (bool paste : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(c.pasted);
      SCOPED_TRACE(paste);
      QSettings::GetInstance()->SetCopyingRenumberingOption(c.option);
      std::unique_ptr<CElem> e(NewSymbol(*one, {900, 900}, c.pasted));
      if (paste) pages.BeginPaste();
      pages.RecalcElemsIndex(e.get());
      if (paste) pages.EndPaste();
      EXPECT_EQ(e->GetRefText(), c.expected);
    }
  EXPECT_EQ(pages.FindHighIndexSymbols(L"K"), 4);
  EXPECT_EQ(pages.FindHighIndexSymbols(L"R"), 0);
  // The parts of a component count by their own numbers for their own prefix only: a new
  // K takes the next number after K4, and a K9 drawn later joins its part K9.1.
  AddSymbol(*two, {500, 0}, L"K4.3");
  AddSymbol(*two, {900, 0}, L"K9.1");
  EXPECT_EQ(pages.FindHighIndexSymbols(L"K"), 4);
  EXPECT_EQ(pages.FindHighIndexSymbols(L"K4."), 3);
  EXPECT_EQ(pages.FindHighIndexSymbols(L"K2."), 0);
  EXPECT_EQ(pages.IsDuplicate(L"K4"), 1);
  EXPECT_EQ(pages.IsDuplicate(L"K3"), 0);
}

TEST_F(Diagram, PartsOfOnePastedComponentStayTogether) {
  AddSymbol(*one, {0, 0}, L"-K1");
  AddSymbol(*one, {500, 0}, L"-K1.1");
  QSettings::GetInstance()->SetCopyingRenumberingOption(1);
  pages.BeginPaste();
  std::vector<CElem*> pasted;
  for (const wchar_t* ref : {L"-K1.1", L"-K1", L"-K1.2"}) {
    CElem* e = NewSymbol(*two, {0, 0}, ref);
    pages.RecalcElemsIndex(e);
    two->Add(e);
    pasted.push_back(e);
  }
  pages.EndPaste();
  EXPECT_EQ(pasted[0]->GetRefText(), L"-K2.1");
  EXPECT_EQ(pasted[1]->GetRefText(), L"-K2");
  EXPECT_EQ(pasted[2]->GetRefText(), L"-K2.2");

  // Within one paste each new component takes a number the ones before it left free.
  pages.BeginPaste();
  std::vector<std::unique_ptr<CElem>> more;
  for (const wchar_t* ref : {L"-K1", L"-K2", L"-K7"}) {
    more.emplace_back(NewSymbol(*two, {0, 0}, ref));
    pages.RecalcElemsIndex(more.back().get());
  }
  pages.EndPaste();
  EXPECT_EQ(more[0]->GetRefText(), L"-K3");
  EXPECT_EQ(more[1]->GetRefText(), L"-K4");
  EXPECT_EQ(more[2]->GetRefText(), L"-K7");
}

TEST_F(Diagram, PastedCablesRenameOnlyUnderTheirOptions) {
  auto named = [](QDocSxe& page, const CString& name) {
    auto* cable = new QCableSymbol(0, 100, 200, true, &page);
    QAttributes attributes;
    attributes.Add(std::make_shared<QAttribute>(L"_ref", name, true, L""));
    cable->AddAttributes(attributes, true);
    return cable;
  };
  one->Add(named(*one, L"W3"));
  two->Add(named(*two, L"C8"));
  CString prefix = L"none";
  EXPECT_EQ(pages.FindHighIndexCables(prefix), 8);
  EXPECT_EQ(prefix, L"C");
  EXPECT_TRUE(pages.IsDuplicateCable(L"W3"));
  QSettings::GetInstance()->SetCopyingRenumberingAddValue(100);
  struct Case {
    int option;
    const wchar_t* pasted;
    const wchar_t* expected;
  };
  const Case cases[] = {{1, L"W3", L"W3"}, {2, L"W3", L"W3"}, {3, L"W3", L"C9"}, {3, L"W5", L"W5"},
                        {4, L"W3", L"W103"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    QSettings::GetInstance()->SetCopyingRenumberingOption(c.option);
    std::unique_ptr<QCableSymbol> pasted(named(*one, c.pasted));
    pages.RecalcCableIndex(pasted.get());
    EXPECT_EQ(pasted->GetName(), c.expected);
  }
}

}  // namespace

// Queries and changes across the pages of a diagram: cross references between the parts of
// a component, and cables whose wires go on from page to page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DiagramGenerator.h"
#include "FileSys.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "electrical/CElem.h"
#include "electrical/QCableSymbol.h"
#include "electrical/Spoj.h"
#include "foundation/QSettings.h"
#include "reports/WireWithElemsRecord.h"

namespace {

std::string Symbol(const char* guid, int x, int y, const char* ref) {
  return std::string("<elem lG=\"") + guid + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
         "\"><attributes><attribute name=\"_ref\" value=\"" + ref + "\" v=\"1\"/></attributes></elem>";
}

std::string Wire(const char* name, const char* pts) {
  return std::string("<wire name=\"") + name + "\" pts=\"" + pts + "\"/>";
}

// A horizontal cable symbol across the vertical wires at height com.
std::string Cable(const char* name, int min, int com, int max) {
  return "<CableSymbol min=\"" + std::to_string(min) + "\" com=\"" + std::to_string(com) + "\" max=\"" +
         std::to_string(max) + "\" hor=\"1\"><attributes><attribute name=\"_ref\" value=\"" + name +
         "\" v=\"1\"/><attribute name=\"_type\" value=\"NYM\" v=\"1\"/></attributes></CableSymbol>";
}

std::string Page(const char* name, const std::string& objects) {
  return std::string("<page name=\"") + name + "\"><layers current=\"0\"><layer name=\"0\" v=\"1\">" + objects +
         "</layer></layers></page>";
}

// Page 1: K1 with wire 5 leaving its lower pin, crossed by cable C1, and wire 6 that no
// cable crosses. Page 2: K1.1 with wire 5 arriving at its
// upper pin. Page 3: K1.2, K5 alone, a symbol without reference and a second C1 across
// wire 7.
std::string CrossPageDiagram() {
  CMarkup repo(testutil::PartsRepoXml(2, false));
  return "<document type=\"Kestrova sxe\" version=\"12\">\n" + ToUtf8(repo.GetDoc()) + "<pages current=\"0\">" +
         Page("1", Symbol("guid-0", 100, 100, "K1") + Wire("5", "100,140,100,400,") +
                       Wire("6", "300,140,300,400,") + Cable("C1", 50, 300, 150)) +
         Page("2", Symbol("guid-1", 500, 400, "K1.1") + Wire("5", "500,100,500,360,")) +
         Page("3", Symbol("guid-0", 100, 100, "K1.2") + Symbol("guid-1", 300, 100, "K5") +
                       Symbol("guid-1", 500, 100, "") + Wire("7", "700,100,700,400,") +
                       Cable("C1", 650, 200, 750)) +
         "</pages></document>\n";
}

class AcrossPages : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    testutil::FreshSettingsTest::SetUp();
    std::ofstream(tmp / "cross.sxe", std::ios::binary) << CrossPageDiagram();
    ASSERT_EQ(pages.LoadFromPath(FileSys::ToStoredPath(tmp / "cross.sxe")), LDR_LOADED);
    ASSERT_EQ(pages.GetCount(), 3);
  }
  CElem* ByRef(const CString& ref) {
    std::vector<CElem*> symbols;
    pages.GetAllCElems(symbols);
    for (CElem* symbol : symbols)
      if (symbol->GetRefText() == ref) return symbol;
    return nullptr;
  }
  CSpoj* WireOn(int page, const CString& name) {
    std::vector<CSpoj*> wires;
    pages[page]->GetAllWires(wires);
    for (CSpoj* wire : wires)
      if (wire->GetWireName() == name) return wire;
    return nullptr;
  }

  testutil::TempDir tmp;
  QCollectionPages pages;
};

TEST_F(AcrossPages, PartsOfAComponentListEachOther) {
  const QComponent* k1 = pages.GetComponents()->GetComponent(L"K1");
  ASSERT_NE(k1, nullptr);
  ASSERT_EQ(k1->GetCount(), 3);
  const auto& entries = k1->GetSymbols();
  EXPECT_EQ(entries[0].ref, L"K1");
  EXPECT_EQ(entries[0].pageNo, 1);
  EXPECT_EQ(entries[1].ref, L"K1.1");
  EXPECT_EQ(entries[1].pageNo, 2);
  EXPECT_EQ(entries[1].page, L"2");
  EXPECT_FALSE(entries[1].zone.IsEmpty());
  EXPECT_EQ(entries[2].pageNo, 3);
  for (const wchar_t* ref : {L"K1", L"K1.1", L"K1.2"}) EXPECT_NE(ByRef(ref)->GetRefTable(), nullptr) << ref;
  // Alone in its component, and without reference: no entry, no table.
  EXPECT_EQ(pages.GetComponents()->GetComponent(L"K5"), nullptr);
  EXPECT_EQ(ByRef(L"K5")->GetRefTable(), nullptr);
  EXPECT_EQ(pages.GetComponents()->GetCount(), 1);

  // With cross references switched off every table goes.
  QSettings::GetInstance()->GetSettingsSymbols()->SetUse_cross_ref_symbols(0);
  pages.SetupSymbolsLinks();
  for (const wchar_t* ref : {L"K1", L"K1.1", L"K1.2"}) EXPECT_EQ(ByRef(ref)->GetRefTable(), nullptr) << ref;

  // While a report page is current nothing is touched.
  QSettings::GetInstance()->GetSettingsSymbols()->SetUse_cross_ref_symbols(1);
  pages.AddPage(QOnePage(PAGE_TYPE_BOM));
  ASSERT_TRUE(pages.SetCurrentPage(3));
  pages.SetupSymbolsLinks();
  EXPECT_EQ(ByRef(L"K1")->GetRefTable(), nullptr);
  ASSERT_TRUE(pages.SetCurrentPage(0));
  pages.SetupSymbolsLinks();
  EXPECT_NE(ByRef(L"K1")->GetRefTable(), nullptr);
}

TEST_F(AcrossPages, CableNamesFollowTheCableSymbols) {
  // Wire 6 was crossed by cable OLD, whose symbol has since moved away.
  WireOn(0, L"6")->SetCable(L"OLD");
  pages.Assign_Cablename_To_Wires_Crossed_By_Cable_Symbol();
  EXPECT_EQ(WireOn(0, L"5")->GetCable(), L"C1");
  // No cable symbol crosses wire 6 any more: it keeps no cable in the reports.
  EXPECT_EQ(WireOn(0, L"6")->GetCable(), L"");
  EXPECT_EQ(WireOn(2, L"7")->GetCable(), L"C1");

  const QCables cables = pages.GetCables(false);
  ASSERT_EQ(cables.GetCount(), 1);
  EXPECT_EQ(cables.Find(L"C1")->GetType(), L"NYM");

  // Renamed on every page: both cable symbols and the wires of the cable.
  pages.AddCable(L"C1");
  ASSERT_TRUE(pages.RenameCable(L"C1", L"C9"));
  std::vector<QCableSymbol*> symbols;
  pages.GetAllCableSymbols(symbols);
  ASSERT_EQ(symbols.size(), 2u);
  for (const QCableSymbol* symbol : symbols) EXPECT_EQ(symbol->GetName(), L"C9");
  EXPECT_EQ(WireOn(0, L"5")->GetCable(), L"C9");
  EXPECT_EQ(WireOn(2, L"7")->GetCable(), L"C9");
  EXPECT_NE(pages.GetCables()->Find(L"C9"), nullptr);

  pages.UpdateCableType(L"C9", L"CYKY");
  pages.UpdateCableLen(L"C9", 12.5);
  EXPECT_EQ(pages.GetCables(true).Find(L"C9")->GetType(), L"CYKY");
  EXPECT_DOUBLE_EQ(symbols[1]->GetCableLen(), 12.5);

  pages.DeleteCable(L"C9");
  EXPECT_EQ(pages.GetCables()->Find(L"C9"), nullptr);
  EXPECT_EQ(WireOn(0, L"5")->GetCable(), L"");
  EXPECT_EQ(WireOn(2, L"7")->GetCable(), L"");
}

TEST_F(AcrossPages, WiresOfACableWithTheSymbolsAtTheirEndsOnOtherPages) {
  std::vector<WireWithElemsRecord> records;
  CString page;
  CString zone;
  pages.Get_Wires_With_Elems_Crossed_by_Cable(records, L"C1", page, zone);
  // Wire 5 of page 1 and wire 7 of page 3; page and zone of the last cable symbol.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(page, L"3");
  EXPECT_FALSE(zone.IsEmpty());
  EXPECT_EQ(records[0].GetElem1(), ByRef(L"K1"));
  // The wire leaves page 1 loose; its other end is the symbol on page 2.
  EXPECT_EQ(records[0].GetElem2(), ByRef(L"K1.1"));
  EXPECT_FALSE(records[0].GetElemOutletNo2().IsEmpty());
  EXPECT_EQ(records[1].GetElem1(), nullptr);
  EXPECT_EQ(records[1].GetElem2(), nullptr);
  // Every end says where it lies, as the list of wires does: the end found on page 2
  // where the wire of that name meets its symbol.
  EXPECT_EQ(records[0].GetSectorFrom(), pages[0]->GetPageAndZone(CPoint(100, 140)));
  EXPECT_EQ(records[0].GetSectorTo(), QDocSxe::GetPageAndZone(WireOn(1, L"5"), false));
  EXPECT_EQ(records[0].GetSectorTo().Left(3), L"/2.");
  EXPECT_EQ(records[1].GetSectorFrom(), pages[2]->GetPageAndZone(CPoint(700, 100)));
  EXPECT_EQ(records[1].GetSectorTo(), pages[2]->GetPageAndZone(CPoint(700, 400)));

  CString first;
  CString last;
  CString names;
  pages.Get_Cable_Connected_Refs(false, L"C1", first, last, names, page, zone);
  EXPECT_EQ(first, L"K1:" + records[0].GetElemOutletNo1() + L"; ");
  EXPECT_EQ(last, L"K1.1:" + records[0].GetElemOutletNo2() + L"; ");
  EXPECT_EQ(names, L"5; 7");
  pages.Get_Cable_Connected_Refs(true, L"C1", first, last, names, page, zone);
  EXPECT_EQ(names, L"5\r\n7");
}

TEST_F(AcrossPages, CableSymbolsOfAPageByName) {
  std::vector<QCableSymbol*> found;
  pages[2]->FindCableSymbol(L"C1", found);
  ASSERT_EQ(found.size(), 1u);
  CString expectedPage;
  CString expectedZone;
  ASSERT_TRUE(pages[2]->GetPageAndZoneSeparately(found[0], expectedPage, expectedZone));
  EXPECT_EQ(expectedPage, L"3");

  std::vector<CSpoj*> wires;
  CString page = L"untouched";
  CString zone = L"untouched";
  EXPECT_FALSE(pages[2]->Get_Wires_Crossed_By_Cable_Name(L"C2", wires, page, zone));
  EXPECT_EQ(page, L"untouched");
  EXPECT_TRUE(pages[2]->Get_Wires_Crossed_By_Cable_Name(L"C1", wires, page, zone));
  EXPECT_EQ(wires, std::vector<CSpoj*>{WireOn(2, L"7")});
  EXPECT_EQ(page, expectedPage);
  EXPECT_EQ(zone, expectedZone);

  // A cable symbol left out of the lists is never found, so its wires are not reported.
  found[0]->SetSkipList(true);
  found.clear();
  pages[2]->FindCableSymbol(L"C1", found);
  EXPECT_TRUE(found.empty());
  wires.clear();
  EXPECT_FALSE(pages[2]->Get_Wires_Crossed_By_Cable_Name(L"C1", wires, page, zone));
  EXPECT_TRUE(wires.empty());
  std::vector<WireWithElemsRecord> records;
  pages.Get_Wires_With_Elems_Crossed_by_Cable(records, L"C1", page, zone);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].GetSpoj(), WireOn(0, L"5"));
  EXPECT_EQ(page, L"1");
}

TEST_F(AcrossPages, LookupsOverAllPages) {
  int page = -1;
  int layer = -1;
  EXPECT_TRUE(pages.GetPageLayer(ByRef(L"K5"), page, layer));
  EXPECT_EQ(page, 2);
  EXPECT_EQ(layer, 0);
  QDocSxe stranger(&pages);
  CElem* loose = new CElem(CRect(0, 0, 10, 10), L"guid-0", &stranger, 1.0);
  stranger.Add(loose);
  EXPECT_FALSE(pages.GetPageLayer(loose, page, layer));

  std::map<int, std::vector<CElem*>> byPage;
  pages.Fill_Map_Celems(byPage);
  EXPECT_EQ(byPage[0].size(), 1u);
  EXPECT_EQ(byPage[2].size(), 3u);

  // Only along an axis.
  std::vector<QSpojSegment> segments;
  pages.Get_Intersections_Wires(CPoint(0, 300), CPoint(400, 300), segments);
  EXPECT_EQ(segments.size(), 2u);
  segments.clear();
  pages.Get_Intersections_Wires(CPoint(0, 200), CPoint(400, 350), segments);
  EXPECT_TRUE(segments.empty());
}

}  // namespace

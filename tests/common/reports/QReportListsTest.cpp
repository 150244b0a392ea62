// The lists of terminals, cables and pages of a small two-page diagram, each table
// compared whole (cables plain, expanded and grouped), and the list of terminals laid out
// on paper as a PDF.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Markup.h"
#include "MemoryGrid.h"
#include "PrintInfo.h"
#include "Surfaces.h"
#include "TextMeasurer.h"
#include "WiredDiagram.h"
#include "documents/QSummInfo.h"
#include "drawing/CText.h"
#include "electrical/QJunction.h"
#include "reports/WireWithElemsRecord.h"
#include "reports/QReportGridLoc.h"
#include "reports/QReportGridLop.h"
#include "reports/QReportGridLot.h"

namespace {

namespace fs = std::filesystem;
using Table = std::vector<std::vector<CString>>;

// Tenths of a millimetre to device pixels.
void MapTenthsOfMm(CDC* dc, int dpi) {
  dc->SetMapMode(MM_ANISOTROPIC);
  dc->SetWindowExt(254, 254);
  dc->SetViewportExt(dpi, dpi);
}

std::string Show(const Table& t) {
  std::string out;
  for (const auto& row : t) {
    for (const auto& cell : row) out += ToUtf8(cell.GetString()) + " | ";
    out += "\n";
  }
  return out;
}

class ListsTest : public ::testing::Test {
 protected:
  testutil::EnglishTexts english;
  testutil::WiredDiagram d;
  testutil::MemoryGrid grid;

  Table Run(QReportPage& report) {
    report.ReloadFromDoc(&d.pages, false);
    grid = testutil::MemoryGrid();
    report.RefreshGrid(&d.pages, &grid, false);
    return grid.Texts();
  }
};

const std::vector<CString> kLotHeader = {L"Position 1", L"Reference 1", L"Cable 1", L"Wire 1",    L"Terminal",
                                         L"Wire 2",     L"Cable 2",     L"Reference 2", L"Position 2"};

TEST_F(ListsTest, TerminalsListEveryWireOnBothSidesWithItsFarEnd) {
  QReportGridLot lot;
  EXPECT_EQ(lot.GetName(), L"List of terminals");
  const Table expected = {
      kLotHeader,
      // Pins 1 ("i") and 2 ("o") share the label 1; wire 3 goes to K1, wire 7 continues
      // on page 2 to K2, which is named by its list label.
      {L"/1.", L"K1: 1", L"W1", L"3", L"X1 : 1", L"7", L"", L"Relay K2 24V: 2", L"/2."},
      // A second wire at pin 1 is listed too, on a row of its own; its ends without a
      // symbol leave their cells empty.
      {L"", L"", L"", L"8", L"X1 : 1", L"", L"", L"", L""},
  };
  EXPECT_EQ(Run(lot), expected) << Show(grid.Texts());
  EXPECT_EQ(grid.At(1, 0).data.GetObject(), static_cast<CDrawObj*>(d.x1));
  EXPECT_FALSE(lot.Allow_New_Column());
}

TEST_F(ListsTest, TerminalWireContinuingOnEarlierAndLaterPagesLooksFirstWhereItRuns) {
  // Wire 9 is drawn at K1:2 on page 1 and at K3:1 on page 3. On page 2 it leaves terminal
  // X3 at pin 1 running west, and at pin 2 running east, to free ends.
  QDocSxe* p3 = d.AddPage(L"3");
  d.Place(p3, L"W-K", {400, 300}, L"K3", L"24V");
  d.Wire(d.p1, L"9", {{1100, 500}, {1100, 200}});
  d.Wire(p3, L"9", {{300, 300}, {300, 100}});
  d.Place(d.p2, L"W-X", {2000, 2000}, L"X3", L"");
  d.Wire(d.p2, L"9", {{1900, 2000}, {1500, 2000}});
  d.Wire(d.p2, L"9", {{2100, 2000}, {2500, 2000}});
  QReportGridLot lot;
  const Table t = Run(lot);
  ASSERT_EQ(t.size(), 5u) << Show(t);
  // West: the later pages first.
  EXPECT_EQ(t[3], (std::vector<CString>{L"", L"", L"", L"", L"X3 : 1", L"9", L"", L"Relay K3 24V: 1", L"/3."}));
  // East: the earlier pages first.
  EXPECT_EQ(t[4], (std::vector<CString>{L"", L"", L"", L"", L"X3 : 2", L"9", L"", L"Relay K1 24V: 2", L"/1."}));
}

// A terminal wired to a junction on another wire (a tee): its far end is the device its
// net leads to, the nearer of the two the net joins, in the list of terminals, the list of
// cables and the cable manager alike. X5:5 runs to a junction on wire 16, which joins
// K12:14 (the nearer) and K13:22.
TEST_F(ListsTest, AWireEndingOnATeeEndsAtTheDeviceItsNetLeadsTo) {
  CElem* x5 = d.Place(d.p1, L"W-X", {3000, 1000}, L"X5", L"");
  testutil::WiredDiagram::Pin(x5, 1, L"5", L"i");
  testutil::WiredDiagram::Pin(x5, 2, L"5", L"o");
  CElem* k12 = d.Place(d.p1, L"W-K", {3000, 2000}, L"K12", L"");
  testutil::WiredDiagram::Pin(k12, 1, L"13", L"");
  testutil::WiredDiagram::Pin(k12, 2, L"14", L"");
  CElem* k13 = d.Place(d.p1, L"W-K", {4000, 2000}, L"K13", L"");
  testutil::WiredDiagram::Pin(k13, 1, L"21", L"");
  testutil::WiredDiagram::Pin(k13, 2, L"22", L"");
  d.Wire(d.p1, L"16", {{3100, 2000}, {3100, 2400}, {4100, 2400}, {4100, 2000}});
  d.p1->Add(new QJunction(CPoint(3500, 2400)));
  // Drawn from the junction to the terminal, and with a bend.
  d.Wire(d.p1, L"16", {{3500, 2400}, {3500, 1000}, {3100, 1000}});
  testutil::WiredDiagram::Cable(d.p1, L"W8", L"C", L"1", {L"bn"}, 950, 3300, 1050, false);

  QReportGridLot lot;
  const Table t = Run(lot);
  const auto row = std::find_if(t.begin(), t.end(), [](const std::vector<CString>& r) { return r[4] == L"X5 : 5"; });
  ASSERT_NE(row, t.end()) << Show(t);
  EXPECT_EQ(*row, (std::vector<CString>{L"", L"", L"", L"", L"X5 : 5", L"16", L"W8", L"K12: 14", L"/1."}));

  QReportGridLoc loc;
  const Table cables = Run(loc);
  ASSERT_EQ(cables.size(), 4u) << Show(cables);
  EXPECT_EQ(cables[3][0], L"W8");
  EXPECT_EQ(cables[3][3], L"K12:14");
  EXPECT_EQ(cables[3][6], L"X5:5");

  // The cable manager's wires of the cable.
  std::vector<WireWithElemsRecord> records;
  CString page, zone;
  d.pages.Get_Wires_With_Elems_Crossed_by_Cable(records, L"W8", page, zone);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].GetElem1(), k12);
  EXPECT_EQ(records[0].GetElemOutletNo1(), L"14");
  EXPECT_EQ(records[0].GetElem2(), x5);
}

TEST_F(ListsTest, TerminalLabelsInTextOrderPinsWithoutLabelOnTheSecondSide) {
  // A terminal without wires: pin 1 labelled 10 on the first side, pin 2 without a label.
  CElem* x2 = d.Place(d.p2, L"W-X", {2000, 2000}, L"X2", L"");
  d.Pin(x2, 1, L"10", L"i");
  QReportGridLot lot;
  Table t = Run(lot);
  ASSERT_EQ(t.size(), 5u) << Show(t);
  // An unused terminal: both reference columns stay empty.
  EXPECT_EQ(t[3], (std::vector<CString>{L"", L"", L"", L"", L"X2 : 10", L"", L"", L"", L""}));
  EXPECT_EQ(t[4], (std::vector<CString>{L"", L"", L"", L"", L"X2 : 2", L"", L"", L"", L""}));
  // Sorting by the terminal column puts 2 before 10.
  lot.OnClickedToSort(4, &grid, true);
  t = Run(lot);
  EXPECT_EQ(t[1][4], L"X1 : 1");
  EXPECT_EQ(t[3][4], L"X2 : 2");
  EXPECT_EQ(t[4][4], L"X2 : 10") << Show(t);
}

TEST_F(ListsTest, CablesPlainExpandedAndGrouped) {
  QReportGridLoc loc;
  EXPECT_EQ(loc.GetName(), L"List of cables");
  const Table plain = {
      {L"Name", L"Type", L"Length", L"From", L"Cores", L"Wires", L"To"},
      // W1 is drawn on both pages: its cores come from both symbols; wire 7 is free on
      // page 2 and ends at X1 where it continues on page 1.
      {L"W1", L"A", L"10.00", L"K1:1; K2:2", L"bk; bu", L"3; 7", L"X1:1; 1"},
      {L"W2", L"B", L"2.50", L"", L"", L"", L""},
  };
  EXPECT_EQ(Run(loc), plain) << Show(grid.Texts());
  EXPECT_EQ(grid.At(1, 3).format & 0x10, 0x10);

  loc.SetHasExpandedRows(true);
  const Table t = Run(loc);
  EXPECT_EQ(t[1][3], L"K1:1\r\nK2:2");
  EXPECT_EQ(t[1][4], L"bk\r\nbu");
  EXPECT_EQ(t[1][6], L"X1:1\r\nX1:1");

  loc.SetHasExpandedRows(false);
  loc.Add_Init_Columns({L"_pa", L"_zone"});
  EXPECT_EQ(Run(loc)[1][7], L"2");  // the page of the later symbol of W1

  loc.SetGrouped(true);
  const Table grouped = {{L"Type", L"Length"}, {L"A", L"10.00"}, {L"B", L"2.50"}};
  EXPECT_EQ(Run(loc), grouped) << Show(grid.Texts());
  EXPECT_EQ(grid.At(1, 1).format, 2 | IGrid::kFormatShownNumber);

  CMarkup writer;
  writer.AddElem(L"pageReport");
  loc.SaveToXmlChildren(&writer);
  QReportGridLoc read;
  read.LoadFromXmlChildren(&writer);
  EXPECT_TRUE(read.GetGrouped());
  EXPECT_FALSE(read.HasExpandedRows());
}

// A cable whose cores have no labels (nor its wires numbers) leaves those cells empty,
// plain or expanded.
TEST_F(ListsTest, CableWithoutCoreLabelsLeavesItsCoresEmpty) {
  testutil::WiredDiagram::Cable(d.p2, L"W9", L"C", L"1", {L"", L""}, 4000, 4000, 4100, true);
  QReportGridLoc loc;
  for (bool expanded : {false, true}) {
    loc.SetHasExpandedRows(expanded);
    const Table t = Run(loc);
    ASSERT_EQ(t.size(), 4u) << Show(t);
    EXPECT_EQ(t[3][0], L"W9");
    EXPECT_EQ(t[3][4], L"") << expanded;
    EXPECT_EQ(t[1][4], expanded ? L"bk\r\nbu" : L"bk; bu") << "labelled cores as they were";
  }
}

TEST_F(ListsTest, CableWireEndsOnlyAtAPinItLiesExactlyOn) {
  // Cable W5 on page 2 crosses wire 6, from K2:1 to a free end, continued on page 1 from
  // K1:2, and wire 4, from K2:2 to a free end. The far pieces are moved off their pins by
  // a Manhattan distance of 2, which the list of terminals would still accept.
  const struct {
    int off;
    const wchar_t *from, *to;
  } cases[] = {{0, L"K2:1\r\nK2:2", L"K1:2\r\n"}, {2, L"K2:1\r\n", L""}};
  for (const auto& c : cases) {
    testutil::WiredDiagram w;
    w.Wire(w.p2, L"6", {{300, 300}, {300, 600}});
    w.Wire(w.p2, L"4", {{500, 300 + c.off}, {500, 600}});
    w.Wire(w.p1, L"6", {{1100 + c.off, 500}, {1100 + c.off, 200}});
    testutil::WiredDiagram::Cable(w.p2, L"W5", L"C", L"1", {}, 250, 450, 550, true);
    QReportGridLoc loc;
    loc.SetHasExpandedRows(true);
    loc.ReloadFromDoc(&w.pages, false);
    testutil::MemoryGrid g;
    loc.RefreshGrid(&w.pages, &g, false);
    const Table t = g.Texts();
    ASSERT_EQ(t.size(), 4u) << Show(t);
    EXPECT_EQ(t[3][0], L"W5");
    EXPECT_EQ(t[3][5], L"6\r\n4");
    EXPECT_EQ(t[3][3], c.from) << c.off;
    EXPECT_EQ(t[3][6], c.to) << c.off;
  }
}

// A cable drawn across wires that were drawn in another order than it crosses them: each
// row pairs a core with the wire its label stands at on the sheet (cores are numbered
// along the cable), and a core without a wire has empty cells beside it. The cable W7
// crosses wire 13 (X2:1 to M1:U1, drawn second) left of wire 12 (X2:2 to M1:V1).
TEST_F(ListsTest, EachCoreStandsBesideTheWireItLabelsOnTheSheet) {
  CElem* x2 = d.Place(d.p1, L"W-X", {1000, 2000}, L"X2", L"");
  CElem* m1 = d.Place(d.p1, L"W-K", {1000, 2600}, L"M1", L"");
  testutil::WiredDiagram::Pin(x2, 1, L"1", L"i");
  testutil::WiredDiagram::Pin(x2, 2, L"2", L"o");
  testutil::WiredDiagram::Pin(m1, 1, L"U1", L"i");
  testutil::WiredDiagram::Pin(m1, 2, L"V1", L"o");
  CSpoj* w12 = d.Wire(d.p1, L"12", {{1100, 2000}, {1100, 2600}});
  CSpoj* w13 = d.Wire(d.p1, L"13", {{900, 2000}, {900, 2600}});
  QCableSymbol* cable =
      testutil::WiredDiagram::Cable(d.p1, L"W7", L"H07", L"75", {L"BN", L"BK", L"GY", L"GNYE"}, 850, 2300, 1150, true);
  cable->PlaceCoreLabels();

  QReportGridLoc loc;
  loc.SetHasExpandedRows(true);
  Table t = Run(loc);
  ASSERT_EQ(t.size(), 4u) << Show(t);
  ASSERT_EQ(t[3][0], L"W7");
  EXPECT_EQ(t[3][4], L"BN\r\nBK\r\nGY\r\nGNYE");
  EXPECT_EQ(t[3][5], L"13\r\n12\r\n\r\n");
  EXPECT_EQ(t[3][3], L"X2:1\r\nX2:2\r\n\r\n");
  EXPECT_EQ(t[3][6], L"M1:U1\r\nM1:V1\r\n\r\n");

  // On the sheet, the label of the core on line i of the row stands at the wire on line i.
  const auto lines = [](const CString& cell) {
    std::vector<CString> out(1);
    for (int i = 0; i < cell.GetLength(); ++i) {
      if (cell[i] == L'\n') out.emplace_back();
      else if (cell[i] != L'\r') out.back() += cell[i];
    }
    return out;
  };
  const std::vector<CString> cores = lines(t[3][4]), wires = lines(t[3][5]);
  ASSERT_EQ(cores.size(), wires.size());
  for (const CSpoj* wire : {w12, w13}) {
    const CString name = const_cast<CSpoj*>(wire)->GetWireName();
    const size_t line = static_cast<size_t>(std::find(wires.begin(), wires.end(), name) - wires.begin());
    ASSERT_LT(line, cores.size()) << ToUtf8(name);
    std::shared_ptr<QAttribute> core;
    for (const auto& a : cable->GetAttributesInCustody())
      if (a->GetName().Left(2) == L"_c" && a->GetValue() == cores[line]) core = a;
    ASSERT_TRUE(core && core->GetLabel()) << ToUtf8(cores[line]);
    const CPoint at = core->GetLabel()->GetPosition().CenterPoint();
    const int x = wire->GetPoint(0).ToCPoint().x;
    const int other = (wire == w12 ? w13 : w12)->GetPoint(0).ToCPoint().x;
    EXPECT_LT(std::abs(at.x - x), std::abs(at.x - other)) << ToUtf8(cores[line]) << " labels wire " << ToUtf8(name);
  }

  // One row per cable: the lists in the same order.
  loc.SetHasExpandedRows(false);
  t = Run(loc);
  EXPECT_EQ(t[3][4], L"BN; BK; GY; GNYE");
  EXPECT_EQ(t[3][5], L"13; 12; ; ");
  EXPECT_EQ(t[3][3], L"X2:1; 2; ; ");
}

TEST_F(ListsTest, CableLeftOutOfTheListHasNoRowAndLengthsSortAsNumbers) {
  std::vector<QCableSymbol*> symbols;
  d.p2->GetAllCableSymbols(symbols);
  testutil::WiredDiagram::Cable(d.p2, L"W10", L"C", L"9.5", {}, 4000, 4000, 4100, true);
  testutil::WiredDiagram::Cable(d.p2, L"W3", L"C", L"abc", {}, 4000, 4200, 4100, true);
  symbols.back()->SetSkipList(true);  // W2
  QReportGridLoc loc;
  loc.OnClickedToSort(2, nullptr, true);
  const Table t = Run(loc);
  std::vector<CString> refs, lens;
  for (size_t r = 1; r < t.size(); ++r) {
    refs.push_back(t[r][0]);
    lens.push_back(t[r][2]);
  }
  EXPECT_EQ(refs, (std::vector<CString>{L"W3", L"W10", L"W1"}));
  EXPECT_EQ(lens, (std::vector<CString>{L"0.00", L"9.50", L"10.00"}));
}

TEST_F(ListsTest, PagesListsEveryPageAndSkipsAnEntryWithoutSummary) {
  d.p1->GetProps()->GetSummInfo()->SetElement(L"Title", L"Power");
  d.p2->GetProps()->GetSummInfo()->SetElement(L"Title", L"Control");
  auto lop = std::make_shared<QReportGridLop>();
  d.pages.AddPage(QOnePage(std::shared_ptr<QReportPage>(lop)));
  d.pages.AddPage(QOnePage());  // what an unknown report kind in a file leaves
  d.AddPage(L"3");
  const Table expected = {
      {L"Name", L"Short name"},
      {L"Power", L"1"},
      {L"Control", L"2"},
      {L"", L"List of pages"},
      {L"", L"3"},
  };
  EXPECT_EQ(Run(*lop), expected) << Show(grid.Texts());
  // Reading the list adds no field to a page.
  EXPECT_EQ(d.p1->GetProps()->GetSummInfo()->GetFields().count(L"_po"), 0u);

  // A column named with quotes around finds its field; sorting changes nothing.
  lop->SetColumns({std::make_shared<QBillColumn>(L" \"Title\" ", L"T", 0)});
  lop->OnClickedToSort(0, &grid, false);
  const Table t = Run(*lop);
  EXPECT_EQ(t[1][0], L"Power");
  EXPECT_EQ(t[2][0], L"Control");
  EXPECT_EQ(grid.sorts, 0);
}

TEST(ListOfPagesHelpers, SaneColumnsAndCleanLists) {
  const struct {
    const wchar_t* text;
    bool sane;
  } cases[] = {{L"a b 0", true}, {L"a \"b c\" 2 d e 1", true}, {L"a b 3", false},
               {L"a b", false},  {L"", false},                  {L"a b x", false}};
  for (const auto& c : cases) EXPECT_EQ(QReportGridLop::IsSaneCollsLop(c.text), c.sane) << ToUtf8(c.text);
  EXPECT_EQ(QReportGridLop::CleanListOfUniqueItems(L"  a,b..c # d%e  "), L"a b c d e");
}

TEST_F(ListsTest, TerminalListPrintsToPdf) {
  auto lot = std::make_shared<QReportGridLot>();
  d.pages.AddPage(QOnePage(std::shared_ptr<QReportPage>(lot)));
  lot->ReloadFromDoc(&d.pages, false);
  lot->RefreshGrid(&d.pages, nullptr, true);
  CMeasureDC measure;
  MapTenthsOfMm(&measure, 96);
  CPrintInfo info;
  lot->OnBeginPrinting(&measure, &info, &d.pages, 9);
  ASSERT_EQ(lot->GetNumberOfPages(), 1);
  const fs::path file = fs::temp_directory_path() / ("kestrova-lot-" + std::to_string(::getpid()) + ".pdf");
  {
    CPdfDocument pdf(file, 300);
    CDC* dc = pdf.StartPage(297, 210);
    ASSERT_NE(dc, nullptr);
    MapTenthsOfMm(dc, 300);
    info.m_nCurPage = 1;
    lot->PrintReport(dc, &info, &d.pages);
    pdf.EndPage();
    std::string error;
    ASSERT_TRUE(pdf.Close(&error)) << error;
  }
  std::string text;
  if (FILE* p = ::popen(("pdftotext -layout '" + file.string() + "' -").c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
    ::pclose(p);
  }
  fs::remove(file);
  for (const char* want : {"List of terminals", "Terminal", "X1 : 1", "K1: 1", "Relay K2 24V: 2"})
    EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
}

}  // namespace

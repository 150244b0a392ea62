// The bill of materials of a small diagram: plain and grouped tables compared whole,
// subordinate parts, layer and name filters, sorting by its own rules and the filters
// kept in the page element.
#include <gtest/gtest.h>

#include "Markup.h"
#include "MemoryGrid.h"
#include "ReportDiagram.h"
#include "reports/QReportGridBom.h"

namespace {

using Table = std::vector<std::vector<CString>>;

// The document without its line breaks.
CString Flat(CString xml) {
  xml.Replace(L"\n", L"");
  return xml;
}

std::string Show(const Table& t) {
  std::string out;
  for (const auto& row : t) {
    for (const auto& cell : row) out += ToUtf8(cell.GetString()) + " | ";
    out += "\n";
  }
  return out;
}

// Page 1 has the layers "Power" and "Control", page 2 one layer.
class BomTest : public ::testing::Test {
 protected:
  testutil::EnglishTexts english;
  // The parts are chosen so that text order and number order differ (R9 and R10, -K2 and -K10) and
  // so that groups have different sizes: three 10k resistors, one 1k, two 24V relays and one
  // capacitor.
  void SetUp() override {
    QDocSxe* p1 = d.AddPage(L"1", {L"Power", L"Control"});
    d.AddSymbol(p1, L"G-R", L"R2", L"10k");
    d.AddSymbol(p1, L"G-R", L"R1", L"10k");
    d.AddSymbol(p1, L"G-K", L"-K10", L"24V", {{L"maker", L"ACME"}});
    // Symbols added to page 1 from here on lie on "Control"; those before it lie on "Power".
    p1->SetCurrentLayer(1);
    d.AddSymbol(p1, L"G-K", L"-K2", L"24V", {{L"maker", L"ACME"}});
    // The subordinate part: left out of the tables, and of the grouped quantity of 24V relays,
    // until SetShowSubOrds(true).
    d.AddSymbol(p1, L"G-K", L"-K2.1", L"24V");
    QDocSxe* p2 = d.AddPage(L"2");
    d.AddSymbol(p2, L"G-C", L"C1", L"100n");
    d.AddSymbol(p2, L"G-R", L"R9", L"1k");
    d.AddSymbol(p2, L"G-R", L"R10", L"10k");
  }

  // Reloading collects the symbols and refreshing writes them out, so the order matters. The grid
  // is replaced in between, which clears its flags and counters, while the sort column, filters
  // and options stay in the report and shape the next run.
  Table Run(QReportGridBom& bom) {
    bom.ReloadFromDoc(&d.pages, false);
    grid = testutil::MemoryGrid();
    bom.RefreshGrid(&d.pages, &grid, false);
    return grid.Texts();
  }

  // The texts of one column without the header.
  static std::vector<CString> Column(const Table& t, int c) {
    std::vector<CString> out;
    for (size_t r = 1; r < t.size(); ++r) out.push_back(t[r][c]);
    return out;
  }

  // Maps each symbol kind to its library path. The Name column shows just the stem, "Relay" for
  // "Relays\\Relay.zdg", whereas the name filters are matched against the whole path.
  testutil::ReportDiagram d{{{L"G-K", L"Relays\\Relay.zdg"}, {L"G-R", L"Passive\\Resistor.zdg"},
                             {L"G-C", L"Passive\\Cap.zdg"}}};
  testutil::MemoryGrid grid;
};

// R2 stands before R1 because an unsorted table follows the order in which the symbols were added
// within a layer.
TEST_F(BomTest, PlainTableListsEverySymbolInPageAndLayerOrder) {
  QReportGridBom bom;
  const Table expected = {
      {L"Name", L"Reference", L"Type", L"Position"},
      {L"Resistor", L"R2", L"10k", L"/1."},
      {L"Resistor", L"R1", L"10k", L"/1."},
      {L"Relay", L"-K10", L"24V", L"/1."},
      {L"Relay", L"-K2", L"24V", L"/1."},
      {L"Cap", L"C1", L"100n", L"/2."},
      {L"Resistor", L"R9", L"1k", L"/2."},
      {L"Resistor", L"R10", L"10k", L"/2."},
  };
  EXPECT_EQ(Run(bom), expected) << Show(grid.Texts());
  EXPECT_EQ(bom.GetName(), L"Bill of materials");
  // Editable, each row carries its symbol, the read-only columns are grey.
  EXPECT_EQ(grid.editable, 1);
  EXPECT_EQ(dynamic_cast<CElem*>(grid.At(3, 0).data.GetObject())->GetRefText(), L"-K10");
  EXPECT_EQ(grid.At(1, 0).background, QReportPage::COLOR_READ_ONLY);  // name
  // White is also the default of a MemoryGrid cell, so this checks that the column was not greyed.
  EXPECT_EQ(grid.At(1, 1).background, 0xFFFFFFu);                      // reference
  EXPECT_EQ(grid.At(1, 3).background, QReportPage::COLOR_READ_ONLY);  // position
  EXPECT_TRUE(grid.headerSort);

  bom.SetShowSubOrds(true);
  EXPECT_EQ(Column(Run(bom), 1),
            (std::vector<CString>{L"R2", L"R1", L"-K10", L"-K2", L"-K2.1", L"C1", L"R9", L"R10"}));
}

// Rows are ordered by the shown texts from left to right, so "10k" comes before "1k" ('0' sorts
// before 'k'). The quantity column is appended by the report and is not part of its column list.
TEST_F(BomTest, GroupedTableCountsEqualRowsWithoutReferencesAndPositions) {
  QReportGridBom bom;
  bom.SetGrouped(true);
  const Table expected = {
      {L"Name", L"Type", L"Quantity"},
      {L"Cap", L"100n", L"1"},
      {L"Relay", L"24V", L"2"},
      {L"Resistor", L"10k", L"3"},
      {L"Resistor", L"1k", L"1"},
  };
  EXPECT_EQ(Run(bom), expected) << Show(grid.Texts());
  EXPECT_EQ(grid.editable, 0);
  EXPECT_EQ(grid.At(1, 2).format, 2);  // the quantity is right-aligned
  EXPECT_EQ(grid.At(1, 0).background, QReportPage::COLOR_READ_ONLY);

  // An attribute column splits the groups by its value.
  auto columns = bom.GetColumns();
  // Both listed relays have the maker ACME, so their group stays at 2; -K2.1 has no maker and
  // would form a third relay row if it were counted. Quantity stays last although Maker is added
  // at the end of the list.
  columns.push_back(std::make_shared<QBillColumn>(L"maker", L"Maker", 1));
  bom.SetColumns(columns);
  const Table withMaker = {
      {L"Name", L"Type", L"Maker", L"Quantity"},
      {L"Cap", L"100n", L"", L"1"},
      {L"Relay", L"24V", L"ACME", L"2"},
      {L"Resistor", L"10k", L"", L"3"},
      {L"Resistor", L"1k", L"", L"1"},
  };
  EXPECT_EQ(Run(bom), withMaker) << Show(grid.Texts());
}

TEST_F(BomTest, DiagramColumnListGivesTheDefaultColumns) {
  // Asking twice has to give the same object, otherwise the columns added below would go to a copy
  // that the report does not see. A report without columns of its own takes them from here.
  auto conf = d.pages.GetConfColumns(PAGE_TYPE_BOM);
  ASSERT_EQ(conf, d.pages.GetConfColumns(PAGE_TYPE_BOM));
  EXPECT_EQ(d.pages.GetConfColumns(PAGE_TYPE_DRAWING), nullptr);
  conf->Add(std::make_shared<QBillColumn>(L"_ref", L"Ref.", 0));
  conf->Add(std::make_shared<QBillColumn>(L"maker", L"Maker", 0));
  QReportGridBom bom;
  const Table t = Run(bom);
  EXPECT_EQ(t[0], (std::vector<CString>{L"Ref.", L"Maker"}));
  EXPECT_EQ(t[3], (std::vector<CString>{L"-K10", L"ACME"}));
  EXPECT_EQ(bom.GetColumns()[0], conf->GetColumns()[0]);  // the same column objects
}

// A pattern matches anywhere in the name unless "^" or "$" ties it to the start or end. Matching
// is case-sensitive, a dot is literal, and spaces around a pattern are ignored. One matching
// include line is enough, and an exclude match wins: R9 passes "^R" but falls to "9$".
TEST(BomFilter, PatternsAnchorOnTheName) {
  struct Case {
    const wchar_t* name;
    const wchar_t* include;
    const wchar_t* exclude;
    bool passes;
  };
  const Case cases[] = {
      {L"R9", L"^R", L"9$", false},   {L"R10", L"^R", L"9$", true},   {L"C1", L"^R", L"9$", false},
      // Blank lines only: the box looks empty and lets every name pass.
      {L"C1", L"", L"", true},        {L"C1", L"\r\n", L"", true},    {L"C1", L"  \n \n", L"", true},
      {L"R1", L"1$", L"", true},      {L"R10", L"1$", L"", false},
      {L"R1", L"^R1$", L"", true},    {L"R10", L"^R1$", L"", false},  {L"R1", L"  ^R  \r\nX", L"", true},
      {L"K1", L"", L"K", false},      {L"K1", L"", L"\n", true},      {L"k1", L"K", L"", false},
      {L"A.B", L"A.", L"", true},     {L"AxB", L"A.", L"", false},
  };
  for (const Case& c : cases) {
    std::vector<CString> inc, exc;
    QReportGridBom::Prepare_Filter_Vector(c.include, inc);
    QReportGridBom::Prepare_Filter_Vector(c.exclude, exc);
    EXPECT_EQ(QReportGridBom::Bom_Filter_Symbol(c.name, inc, exc), c.passes)
        << ToUtf8(c.name) << " inc=" << ToUtf8(c.include) << " exc=" << ToUtf8(c.exclude);
  }
  std::vector<CString> pieces;
  // The split keeps the empty piece after the last line break, so the matching step has to skip
  // empty pieces; otherwise a trailing line break in the exclude box could reject names.
  QReportGridBom::Prepare_Filter_Vector(L"a\r\nb\n", pieces);
  EXPECT_EQ(pieces, (std::vector<CString>{L"a", L"b", L""}));
}

TEST_F(BomTest, FiltersByLayersAndNamePatterns) {
  QReportGridBom bom;
  // Names are trimmed and blank lines dropped, while the order given is kept. Reading the text
  // back ends each name with CR LF, the last one included.
  bom.Set_Filter_Layers(L"  Control\r\n\r\nPower  ");
  EXPECT_EQ(bom.GetFilterLayerNames(), (std::vector<CString>{L"Control", L"Power"}));
  EXPECT_EQ(bom.Get_Filter_Layers(), L"Control\r\nPower\r\n");
  // Only page 1 has these layers; its layers keep their own order.
  EXPECT_EQ(Column(Run(bom), 1), (std::vector<CString>{L"R2", L"R1", L"-K10", L"-K2"}));

  // The arguments are include, exclude and layers. "^Passive\\" keeps the resistors and the
  // capacitor, "Cap.zdg$" removes the capacitor, and "Power" leaves R2 and R1 of page 1.
  bom.Set_Filters(L"^Passive\\", L"Cap.zdg$", L" Power ");
  EXPECT_EQ(Column(Run(bom), 1), (std::vector<CString>{L"R2", L"R1"}));
  // An empty layer text lifts the layer filter, so R9 and R10 of page 2 come back.
  bom.Set_Filters(L"^Passive\\", L"Cap.zdg$", L"");
  EXPECT_EQ(Column(Run(bom), 1), (std::vector<CString>{L"R2", L"R1", L"R9", L"R10"}));
  bom.Set_Filters(L"^Nothing", L"", L"");
  EXPECT_EQ(Run(bom).size(), 1u);  // the header only
  bom.Set_Filters(L"\r\n \r\n", L"", L"");  // looks empty: filters nothing out
  // Both runs use the same grid member but return copies of the texts, so the order in which the
  // two are evaluated does not matter.
  QReportGridBom unfiltered;
  EXPECT_EQ(Run(bom), Run(unfiltered));
}

TEST_F(BomTest, SortsByItsOwnRulesPerColumn) {
  QReportGridBom bom;
  Run(bom);
  // References compare their digits as numbers: -K2 before -K10 and R9 before R10, where plain
  // text would put -K10 and R10 first.
  bom.OnClickedToSort(1, &grid, true);
  EXPECT_EQ(Column(Run(bom), 1), (std::vector<CString>{L"-K2", L"-K10", L"C1", L"R1", L"R2", L"R9", L"R10"}));
  // The same column again takes the direction given; another column starts ascending.
  bom.OnClickedToSort(1, &grid, false);
  EXPECT_FALSE(bom.GetSortAscending());
  EXPECT_EQ(Column(Run(bom), 1).front(), L"R10");
  // Column 2 is new to the sort, so the false passed here is ignored.
  bom.OnClickedToSort(2, &grid, false);
  EXPECT_EQ(bom.GetSortColumn(), 2);
  EXPECT_TRUE(bom.GetSortAscending());

  // Decimal totals sort as numbers.
  auto columns = bom.GetColumns();
  columns.push_back(std::make_shared<QBillColumn>(L"price", L"Price", 2));
  bom.SetColumns(columns);
  // As text, "100" and "15.50" would come before "2.00", so the order expected below shows a
  // comparison by value.
  const wchar_t* prices[] = {L"15.50", L"2.00", L"3", L"100", L"0.5", L"7", L"2.5"};
  int i = 0;
  // The comma reloads the report before its elements are walked. The test for a dot skips -K2.1:
  // there are seven prices for the seven other symbols, and an eighth would read past the array.
  for (CElem* e : (bom.ReloadFromDoc(&d.pages, false), bom.GetElems()))
    if (e->GetRefText().Find(L'.') < 0) e->SetAttribValue(L"price", prices[i++]);
  Run(bom);
  bom.OnClickedToSort(4, &grid, true);
  EXPECT_EQ(Column(Run(bom), 4),
            (std::vector<CString>{L"0.5", L"2.00", L"2.5", L"3", L"7", L"15.50", L"100"}));
}

TEST_F(BomTest, GroupedTableSortsByTheColumnItShows) {
  // Columns: reference first, hidden when grouped; the table's first column is the type.
  QDocSxe* p = d.pages.GetAt(1).GetDoc();
  d.AddSymbol(p, L"G-R", L"R20", L"X9");
  d.AddSymbol(p, L"G-R", L"R21", L"X10");
  // Nine more X9 parts besides R20 make a quantity of 10, which as text would sort before 2.
  for (int k = 0; k < 9; ++k) d.AddSymbol(p, L"G-R", L"R3" + CString(std::to_wstring(k).c_str()), L"X9");
  QReportGridBom bom;
  // With the reference hidden, column 0 of the grid is entry 1 of this list. Taking the grid's
  // index for the list's would apply the reference rules and put X9 before X10.
  bom.SetColumns({std::make_shared<QBillColumn>(L"_ref", L"Ref", 0), std::make_shared<QBillColumn>(L"_type", L"Type", 0)});
  bom.SetGrouped(true);
  Run(bom);
  bom.OnClickedToSort(0, &grid, true);
  // Types as text ("X10" before "X9"), not as references.
  EXPECT_EQ(Column(Run(bom), 0), (std::vector<CString>{L"100n", L"10k", L"1k", L"24V", L"X10", L"X9"}));
  // Grid column 1 is the quantity, which has no entry in the list; it has to sort as a number.
  bom.OnClickedToSort(1, &grid, true);
  EXPECT_EQ(Column(Run(bom), 1), (std::vector<CString>{L"1", L"1", L"1", L"2", L"3", L"10"}));
}

TEST_F(BomTest, TableKeepsItsReportsRulesWhenAnotherReportSorts) {
  QReportGridBom byRef;
  Run(byRef);
  byRef.OnClickedToSort(1, &grid, true);
  Run(byRef);
  // The copy takes the comparison function along with the cells, so it can be sorted again later
  // without a refresh.
  testutil::MemoryGrid kept = grid;
  {
    // The scope destroys this report before the kept table is sorted, so a comparison shared
    // between reports, or tied to the last one refreshed, would show up as -K10 before -K2.
    QReportGridBom other;  // another report made, sorted by text and gone
    testutil::MemoryGrid otherGrid;
    other.ReloadFromDoc(&d.pages, false);
    other.RefreshGrid(&d.pages, &otherGrid, false);
    other.OnClickedToSort(0, &otherGrid, true);
    other.RefreshGrid(&d.pages, &otherGrid, false);
  }
  // A later header click on the first table still sorts references as references.
  kept.SortItems(1, 1);
  std::vector<CString> refs;
  for (size_t r = 1; r < kept.rows.size(); ++r) refs.push_back(kept.rows[r][1].text);
  EXPECT_EQ(refs, (std::vector<CString>{L"-K2", L"-K10", L"C1", L"R1", L"R2", L"R9", L"R10"}));
}

TEST_F(BomTest, PageElementKeepsFiltersOptionsSortAndColumns) {
  auto bom = std::make_shared<QReportGridBom>();
  bom->SetName(L"Parts A");
  bom->Set_Filters(L"^Passive\\", L"9$", L"Power\nControl");
  bom->SetGrouped(true);
  bom->SetShowSubOrds(true);
  bom->SetColumns({std::make_shared<QBillColumn>(L"_type", L"Type", 0),
                   std::make_shared<QBillColumn>(L"maker", L"Maker & Co <1>", 2)});
  bom->GetProps()->SetHasOwnOri(true);
  bom->GetProps()->SetPageOri(PAGE_ORI_LANDSCAPE);
  testutil::MemoryGrid g;
  // The first click on a column sorts ascending whatever is passed, so a second click is needed to
  // get the descending order that is saved as sort_asc="0".
  bom->OnClickedToSort(1, &g, true);
  bom->OnClickedToSort(1, &g, false);
  QCollectionPages source;
  source.AddPage(QOnePage(std::shared_ptr<QReportPage>(bom)));
  source.AddPage(QOnePage(PAGE_TYPE_BOM));  // a fresh one
  CMarkup writer;
  writer.AddElem(L"pages");
  writer.IntoElem();
  for (int i = 0; i < source.GetCount(); ++i) {
    // Has to run before the page is saved: the summaries read back below are expected to hold
    // "_po" as "1" and "2", in page order.
    source.GetAt(i).GetReport()->AddSysVarsToSummary(&source);
    QCollectionPages::SaveReportPage(&writer, source.GetAt(i).GetReport());
  }
  writer.OutOfElem();
  const CString xml = writer.GetDoc();
  // Filters come first, the flags only when set.
  const CString flat = Flat(xml);
  EXPECT_NE(flat.Find(L"<pageReport type=\"3\" ori=\"1\" bom_grouped=\"1\" bom_subords=\"1\" sort_col=\"1\" "
                     L"sort_asc=\"0\"><Filters><FilterLayers><Layer>Power</Layer><Layer>Control</Layer>"
                     L"</FilterLayers><FilterSymbols><Inc>^Passive\\</Inc><Exc>9$</Exc></FilterSymbols></Filters>"
                     L"<BillColumns>"),
            -1)
      << ToUtf8(xml.GetString());
  // A fresh report writes its type and an empty Filters element; the options and the sort are left
  // out at their defaults.
  EXPECT_NE(flat.Find(L"<pageReport type=\"3\"><Filters />"), -1) << ToUtf8(xml.GetString());

  QCollectionPages loaded;
  CMarkup reader{xml};
  ASSERT_TRUE(reader.FindElem(L"pages"));
  reader.IntoElem();
  // These pointers own nothing; the reports belong to the pages in loaded, which has to outlive
  // them.
  std::vector<QReportPage*> read;
  while (reader.FindElem(L"pageReport")) read.push_back(loaded.LoadReportPage(&reader).GetReport());
  ASSERT_EQ(read.size(), 2u);
  ASSERT_NE(read[0], nullptr);
  auto* back = dynamic_cast<QReportGridBom*>(read[0]);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetName(), L"Parts A");
  CString inc, exc, layers;
  back->Get_Filters(inc, exc, layers);
  EXPECT_EQ(inc, L"^Passive\\");
  EXPECT_EQ(exc, L"9$");
  // The layers went in separated by a bare line feed and come back with CR LF after each name.
  EXPECT_EQ(layers, L"Power\r\nControl\r\n");
  EXPECT_TRUE(back->GetGrouped());
  EXPECT_TRUE(back->GetShowSubOrds());
  EXPECT_EQ(back->GetSortColumn(), 1);
  EXPECT_FALSE(back->GetSortAscending());
  EXPECT_EQ(back->GetPageOri(), PAGE_ORI_LANDSCAPE);
  ASSERT_EQ(back->GetColumns().size(), 2u);
  // The ampersand and angle brackets show that the caption is escaped on writing and restored on
  // reading.
  EXPECT_EQ(back->GetColumns()[1]->GetNameExt(), L"Maker & Co <1>");
  EXPECT_EQ(back->GetColumns()[1]->GetAlign(), 2);
  EXPECT_EQ(back->GetProps()->GetSummInfo()->GetItem(L"_po"), L"1");
  // The unsorted page loads unsorted.
  EXPECT_EQ(read[1]->GetSortColumn(), -1);
  EXPECT_TRUE(read[1]->GetSortAscending());
  EXPECT_FALSE(read[1]->GetGrouped());
  EXPECT_EQ(read[1]->GetProps()->GetSummInfo()->GetItem(L"_po"), L"2");

  // Written again, the same element.
  CMarkup again;
  again.AddElem(L"pages");
  again.IntoElem();
  // No AddSysVarsToSummary this time: the values must come from the loaded summaries, so anything
  // lost or reordered in loading makes the two documents differ.
  for (QReportPage* r : read) QCollectionPages::SaveReportPage(&again, r);
  again.OutOfElem();
  EXPECT_EQ(again.GetDoc(), xml);
}

}  // namespace

// The list of wires of a small two-page diagram: every column of the normal and the merged
// list compared whole, unnamed wires kept apart when merged, sorting of names and the
// merged flag in the page element.
#include <gtest/gtest.h>

#include "Markup.h"
#include "MemoryGrid.h"
#include "WiredDiagram.h"
#include "reports/QReportGridLow.h"

namespace {

using Table = std::vector<std::vector<CString>>;

std::string Show(const Table& t) {
  std::string out;
  for (const auto& row : t) {
    for (const auto& cell : row) out += ToUtf8(cell.GetString()) + " | ";
    out += "\n";
  }
  return out;
}

class LowTest : public ::testing::Test {
 protected:
  testutil::EnglishTexts english;
  testutil::WiredDiagram d;
  testutil::MemoryGrid grid;

  Table Run(QReportGridLow& low) {
    low.ReloadFromDoc(&d.pages, false);
    grid = testutil::MemoryGrid();
    low.RefreshGrid(&d.pages, &grid, false);
    return grid.Texts();
  }
  static void AllColumns(QReportGridLow& low) {
    low.Add_Init_Columns({L"_zone_from", L"_from", L"_name_from", L"_name", L"_cable", L"_len", L"_to",
                          L"_name_to", L"_zone_to"});
  }
};

TEST_F(LowTest, NormalListHasEveryWireWithTheSymbolAndPinAtEachEnd) {
  QReportGridLow low;
  AllColumns(low);
  const Table expected = {
      {L"Position1", L"Reference1", L"Full name1", L"Name", L"Cable1", L"Length", L"Reference2", L"Full name2",
       L"Position2"},
      {L"/1.", L"K1: 1", L"Relay K1 24V: 1", L"3", L"W1", L"50 mm", L"X1: 1", L"Terminal X1 : 1", L"/1."},
      {L"/1.", L"K1: 2", L"Relay K1 24V: 2", L"5", L"", L"40 mm", L"", L"", L"/1."},
      // Its first end on the end of the piece before: the device that piece leads to.
      {L"/1.", L"K1: 2", L"Relay K1 24V: 2", L"5", L"", L"30 mm", L"", L"", L"/1."},
      {L"/1.", L"X1: 1", L"Terminal X1 : 1", L"7", L"", L"50 mm", L"", L"", L"/1."},
      {L"/1.", L"X1: 1", L"Terminal X1 : 1", L"8", L"", L"30 mm", L"", L"", L"/1."},
      {L"/1.", L"", L"", L"", L"", L"30 mm", L"", L"", L"/1."},
      {L"/2.", L"K2: 2", L"Relay K2 24V: 2", L"7", L"W1", L"40 mm", L"", L"", L"/2."},
  };
  EXPECT_EQ(Run(low), expected) << Show(grid.Texts());
  EXPECT_EQ(grid.At(1, 0).data.GetObject(), static_cast<CDrawObj*>(d.w3));
  EXPECT_EQ(grid.At(1, 5).format, 2);
  EXPECT_EQ(grid.At(1, 3).background, 0xFFFFFFu);  // the name can be edited
  EXPECT_EQ(grid.At(1, 4).background, QReportPage::COLOR_READ_ONLY);
}

TEST_F(LowTest, MergedListJoinsThePiecesOfANameAcrossPagesAndKeepsUnnamedWiresApart) {
  // A second unnamed wire, from K1 pin 1: merged with the first it would take its ends.
  testutil::WiredDiagram::Wire(d.p1, L"", {{900, 500}, {900, 200}});
  QReportGridLow low;
  low.Set_Connect_Wires(true);
  AllColumns(low);
  const Table expected = {
      {L"Position1", L"Reference1", L"Full name1", L"Name", L"Cable1", L"Length", L"Reference2", L"Full name2",
       L"Position2"},
      {L"/1.", L"K1: 1", L"Relay K1 24V: 1", L"", L"", L"30 mm", L"", L"", L"/1."},
      {L"/1.", L"", L"", L"", L"", L"30 mm", L"", L"", L"/1."},
      {L"/1.", L"K1: 1", L"Relay K1 24V: 1", L"3", L"W1", L"50 mm", L"X1: 1", L"Terminal X1 : 1", L"/1."},
      {L"/1.", L"K1: 2", L"Relay K1 24V: 2", L"5", L"", L"70 mm", L"", L"", L"/1."},
      {L"/1.", L"X1: 1", L"Terminal X1 : 1", L"7", L"W1", L"90 mm", L"K2: 2", L"Relay K2 24V: 2", L"/2."},
      {L"/1.", L"X1: 1", L"Terminal X1 : 1", L"8", L"", L"30 mm", L"", L"", L"/1."},
  };
  EXPECT_EQ(Run(low), expected) << Show(grid.Texts());
  // The far end of 7 lies where K2's pin is, not at the free end of the piece on page 2.
  const auto& seven = *low.GetRecords()[4];
  EXPECT_EQ(seven.GetPointTo(), CPoint(500, 300));
  EXPECT_EQ(seven.GetPointFrom(), CPoint(1100, 1000));
}

TEST_F(LowTest, MergedRecordKeepsAFirstPointAtMinusOne) {
  // The first piece starts at (-1, 0): a later piece must not move the row's start.
  CSpoj* a = testutil::WiredDiagram::Wire(d.p2, L"9", {{-1, 0}, {-1, 100}});
  CSpoj* b = testutil::WiredDiagram::Wire(d.p2, L"9", {{-1, 100}, {200, 100}});
  QReportGridLow low;
  low.Get_Wire_Records_Merged({a, b}, {});
  ASSERT_EQ(low.GetRecords().size(), 1u);
  EXPECT_EQ(low.GetRecords()[0]->GetPointFrom(), CPoint(-1, 0));
  EXPECT_EQ(low.GetRecords()[0]->GetPointTo(), CPoint(200, 100));
}

TEST_F(LowTest, DefaultColumnsSortingByNameAndTheMergedFlagInTheElement) {
  QReportGridLow low;
  EXPECT_EQ(low.GetName(), L"List of wires");
  Run(low);
  EXPECT_EQ(grid.Texts()[0], (std::vector<CString>{L"Position1", L"Reference1", L"Name", L"Reference2", L"Position2"}));
  testutil::WiredDiagram::Wire(d.p2, L"10", {{0, 900}, {100, 900}});
  low.OnClickedToSort(2, &grid, true);
  const Table t = Run(low);
  std::vector<CString> names;
  for (size_t r = 1; r < t.size(); ++r) names.push_back(t[r][2]);
  EXPECT_EQ(names, (std::vector<CString>{L"", L"3", L"5", L"5", L"7", L"7", L"8", L"10"}));

  for (bool merged : {false, true}) {
    QReportGridLow saved;
    saved.Set_Connect_Wires(merged);
    CMarkup writer;
    writer.AddElem(L"pageReport");
    saved.SaveToXmlChildren(&writer);
    EXPECT_EQ(writer.GetAttrib(L"low_merged"), merged ? L"1" : L"");
    QReportGridLow read;
    read.LoadFromXmlChildren(&writer);
    EXPECT_EQ(read.Is_Merged_LOW(), merged);
  }
}

// A wire that ends on another wire (a tee) names at that end the device its circuit leads
// to, nearest first, through further wires where the wire it ends on reaches none, as the
// lists of terminals and cables name it; a free end stays empty.
TEST_F(LowTest, ATeeNamesTheDeviceItsCircuitLeadsTo) {
  // Off wire 3 between K1:1 and X1:1, nearer K1; onto the second piece of wire 5, which
  // reaches K1:2 through the first.
  testutil::WiredDiagram::Wire(d.p1, L"3", {{900, 700}, {600, 700}});
  testutil::WiredDiagram::Wire(d.p1, L"5", {{1800, 650}, {1500, 650}});
  QReportGridLow low;
  low.Add_Init_Columns({L"_from", L"_name", L"_to"});
  const Table t = Run(low);
  ASSERT_EQ(t.size(), 10u) << Show(t);
  EXPECT_EQ(t[6], (std::vector<CString>{L"K1: 1", L"3", L""})) << Show(t);
  EXPECT_EQ(t[7], (std::vector<CString>{L"", L"5", L"K1: 2"})) << Show(t);
}

}  // namespace

// What all reports share: column lists in their element form, the page's drawable size,
// the room kept for its title block, the numeric test and the sort pattern.
#include <gtest/gtest.h>

#include "Markup.h"
#include "PrintInfo.h"
#include "RecordingDC.h"
#include "MemoryGrid.h"
#include "ModelTestObj.h"
#include "ReportDiagram.h"
#include "documents/QDocKbx.h"
#include "reports/QConfRepCols.h"
#include "reports/QReportGridBom.h"

namespace {

// These tests check column lists through XML, grid column lookups, number detection, the drawable
// page size and the space left above a title block. ReadColumns turns an XML string into a column
// list for the list tests. The page tests set up a page collection, let the report recalculate its
// size from it, then compare rectangles. The last test goes the whole way from a placed symbol
// through reload, refresh and print set-up to one printed sheet.
QConfRepCols ReadColumns(const wchar_t* xml) {
  CMarkup reader{CString(xml)};
  // LoadFromXml works from the reader's current element, so the outer element must be found first;
  // its tag is not checked, which lets both BillColumns and c through. EXPECT is used because
  // ASSERT cannot return from a function with a result.
  EXPECT_TRUE(reader.FindElem());
  QConfRepCols cols;
  cols.LoadFromXml(&reader);
  return cols;
}

TEST(QConfRepCols, ElementWrittenAndReadBack) {
  QConfRepCols cols;
  CMarkup empty;
  cols.SaveToXml(&empty, L"BillColumns");
  EXPECT_TRUE(empty.GetDoc().IsEmpty());  // nothing for an empty list

  cols.Add(std::make_shared<QBillColumn>(L"_ref", L"Ref", 0));
  cols.Add(std::make_shared<QBillColumn>(L"maker", L"Maker \"A\" & B", 2));
  CMarkup writer;
  cols.SaveToXml(&writer, L"BillColumns");
  const CString xml = writer.GetDoc();
  // The pattern stops after align, so further attributes may follow without breaking the test.
  EXPECT_NE(xml.Find(L"<Coll name_ext=\"Ref\" name_int=\"_ref\" align=\"0\""), -1) << ToUtf8(xml.GetString());
  const QConfRepCols back = ReadColumns(xml.GetString());
  ASSERT_EQ(back.GetColumns().size(), 2u);
  EXPECT_EQ(back.GetColumns()[1]->GetNameInt(), L"maker");
  // Quotes and the ampersand are special in XML attributes, so this shows that they survive
  // escaping and unescaping.
  EXPECT_EQ(back.GetColumns()[1]->GetNameExt(), L"Maker \"A\" & B");
  EXPECT_EQ(back.GetColumns()[1]->GetAlign(), 2);
}

TEST(QConfRepCols, ReadingRules) {
  testutil::EnglishTexts english;
  // A repeated caption keeps the first column; the short-name column takes its translated
  // caption (a second one would repeat it and is skipped, as the next load would skip it);
  // missing attributes read as empty and 0; the older element name reads the same.
  const QConfRepCols cols = ReadColumns(
      L"<c><BillColl name_ext=\"A\" name_int=\"_ref\" align=\"1\"/><BillColl name_ext=\"A\" name_int=\"x\"/>"
      L"<BillColl name_ext=\"whatever\" name_int=\"_pa\" align=\"junk\"/>"
      L"<BillColl name_ext=\"other\" name_int=\"_pa\"/><BillColl name_int=\"y\"/></c>");
  // Of five elements, the second repeats caption A and the fourth repeats the translated short
  // name, which leaves three.
  ASSERT_EQ(cols.GetColumns().size(), 3u);
  EXPECT_EQ(cols.GetColumns()[0]->GetNameInt(), L"_ref");
  EXPECT_EQ(cols.GetColumns()[0]->GetAlign(), 1);
  EXPECT_EQ(cols.GetColumns()[1]->GetNameExt(), L"Short name");
  EXPECT_EQ(cols.GetColumns()[1]->GetAlign(), 0);
  EXPECT_EQ(cols.GetColumns()[2]->GetNameExt(), L"");
  EXPECT_TRUE(cols.ContainsExtName(L"A"));
  EXPECT_FALSE(cols.ContainsExtName(L"a"));

  // Reading appends; copies share the column objects.
  QConfRepCols copy = cols;
  EXPECT_EQ(copy.GetColumns()[0], cols.GetColumns()[0]);
  copy.SetName(L"set");
  // Clearing drops the list of the copy but not its name.
  copy.Clear();
  EXPECT_FALSE(copy.HasElems());
  EXPECT_EQ(copy.GetName(), L"set");
}

TEST(QReportPage, ColumnHelpers) {
  QReportGridBom bom;
  bom.Add_Init_Columns({L"_type", L"nope", L"_ref"});
  // The unknown name is dropped, so _ref moves up from position 2 to 1.
  ASSERT_EQ(bom.GetColumns().size(), 2u);
  EXPECT_EQ(bom.GetColumnName(0), L"_type");
  EXPECT_EQ(bom.GetColumnName(1), L"_ref");
  EXPECT_EQ(bom.GetColumnName(-1), L"");
  EXPECT_EQ(bom.GetColumnName(2), L"");
  EXPECT_EQ(bom.GetColumnBgColor(L"_zone"), QReportPage::COLOR_READ_ONLY);
  EXPECT_EQ(bom.GetColumnBgColor(L"_ref"), 0xFFFFFFu);
}

TEST(QReportPage, NumericColumns) {
  struct Case {
    std::vector<const wchar_t*> cells;
    bool numeric;
  };
  // Most rows begin with a good number, so a false result comes from the last cell alone: one bad
  // cell spoils the column. No cells at all counts as numeric, but an empty cell does not.
  const Case cases[] = {
      {{}, true},
      {{L"1", L"20", L"300"}, true},
      {{L"15.50", L"2.00", L"-3"}, true},
      {{L"1", L""}, false},
      {{L"1", L" 2"}, false},
      {{L"1", L"2."}, true},
      {{L"1", L"."}, false},
      {{L"1", L"1.2.3"}, false},
      {{L"1", L"-"}, false},
      {{L"1", L"1e5"}, false},
      {{L"1", L"1,5"}, false},
  };
  for (const Case& c : cases) {
    testutil::MemoryGrid g;
    g.InsertColumn(L"n");
    for (const wchar_t* text : c.cells) g.SetItemText(g.InsertRow(), 0, text);
    // The message tests for an empty list first, since back() on an empty vector is undefined.
    EXPECT_EQ(QReportPage::IsColumnNumeric(&g, 0), c.numeric) << (c.cells.empty() ? "" : ToUtf8(c.cells.back()));
  }
  // Compared as text, 15.50 would come before 2.00.
  EXPECT_LT(QReportPage::CompareNumbers(L"2.00", L"15.50"), 0);
  EXPECT_EQ(QReportPage::CompareNumbers(L"2", L"2.0"), 0);
}

TEST(QReportPage, DrawableSizeFollowsOrientationAndMargins) {
  QCollectionPages pages;
  QPrintReportsSettings settings;
  settings.m_sheetSize = CSize(210, 297);
  settings.m_margins = CRect(10, 10, 10, 10);
  pages.Set_Print_Report_Settings(settings);
  QReportGridBom bom;
  bom.RecalculatePageSize(&pages);
  // Sizes are in tenths of a millimetre: (210 - 10 - 10) * 10 = 1900 and (297 - 10 - 10) * 10 =
  // 2770.
  EXPECT_EQ(CSize(bom.GetWidth(), bom.GetHeight()), CSize(1900, 2770));
  bom.GetProps()->SetPageOri(PAGE_ORI_LANDSCAPE);
  bom.RecalculatePageSize(&pages);
  EXPECT_EQ(CSize(bom.GetWidth(), bom.GetHeight()), CSize(2770, 1900));
  settings.m_margins = CRect(5, 20, 15, 30);
  pages.Set_Print_Report_Settings(settings);
  bom.RecalculatePageSize(&pages);
  // Margins run left, top, right, bottom. Landscape gives (297 - 5 - 15) * 10 = 2770 wide and (210
  // - 20 - 30) * 10 = 1600 high, starting at 50, 200.
  EXPECT_EQ(bom.GetRect(&pages), CRect(50, 200, 50 + 2770, 200 + 1600));
}

TEST(QReportPage, TableKeepsTheTitleBlocksFullHeightFree) {
  QCollectionPages pages;
  auto* kbx = new QDocKbx();
  kbx->OnNewDocument();
  kbx->Add(new testutil::ModelTestObj("frame", CRect(-900, -750, 900, 750)));  // 1500 high
  pages.GetRepository()->AddKbx(L"tall", kbx);
  QReportGridBom bom;
  bom.RecalculatePageSize(&pages);
  const CRect page = bom.GetRect(&pages);
  // The diagram names no title block: the whole page.
  EXPECT_EQ(bom.Get_Rect_For_Report_Grid(&pages), page);
  pages.GetKbxPosition()->SetName(L"tall");
  const int height = pages.GetKbxPosition()->GetHeight(&pages);
  EXPECT_GE(height, 1500);
  // Beyond the block's own height, a gap of 80, or 8 mm, stays free.
  EXPECT_EQ(bom.Get_Rect_For_Report_Grid(&pages).bottom, page.bottom - height - 80);
  // A page that shows no title block keeps the whole page.
  bom.GetProps()->GetKbxPosition()->SetUseTb(0);
  EXPECT_EQ(bom.Get_Rect_For_Report_Grid(&pages), page);
  // A title block missing from the repository keeps nothing free.
  bom.GetProps()->GetKbxPosition()->SetUseTb(1);
  // The page's own name wins here, as the diagram still names the tall block.
  bom.GetProps()->GetKbxPosition()->SetName(L"gone");
  EXPECT_EQ(bom.Get_Rect_For_Report_Grid(&pages), page);
}

TEST(QReportPage, PrintedSheetShowsItsTitleBlockBelowTheTable) {
  testutil::EnglishTexts english;
  testutil::ReportDiagram d{{{L"G-R", L"Passive\\Resistor.zdg"}}};
  d.AddSymbol(d.AddPage(L"1"), L"G-R", L"R1", L"10k");
  auto* kbx = new QDocKbx();
  kbx->OnNewDocument();
  kbx->Add(new testutil::ModelTestObj("block", CRect(-900, -250, 900, 250)));
  d.pages.GetRepository()->AddKbx(L"tb", kbx);
  d.pages.GetKbxPosition()->SetName(L"tb");
  auto bom = std::make_shared<QReportGridBom>();
  d.pages.AddPage(QOnePage(std::shared_ptr<QReportPage>(bom)));
  bom->ReloadFromDoc(&d.pages, false);
  bom->RefreshGrid(&d.pages, nullptr, true);

  std::vector<std::string> drawn;
  testutil::ModelTestObj::drawLog = &drawn;
  CRecordingDC dc(2000, 3000);
  CPrintInfo info;
  bom->OnBeginPrinting(&dc, &info, &d.pages, 9);
  // Kept to show later that printing leaves the table area unchanged.
  const CRect table = info.m_rectDraw;
  info.m_nCurPage = 1;
  bom->PrintReport(&dc, &info, &d.pages);
  // The log pointer is static and points to a local vector, so it must be reset before the test
  // ends.
  testutil::ModelTestObj::drawLog = nullptr;
  EXPECT_EQ(drawn, (std::vector<std::string>{"block@1"}));  // drawn once, as a placed block
  EXPECT_EQ(info.m_rectDraw, table);
  EXPECT_EQ(table.bottom, bom->GetRect(&d.pages).bottom - d.pages.GetKbxPosition()->GetHeight(&d.pages) - 80);
  EXPECT_EQ(bom->GetNumberOfPages(), 1);
  int first = 0, count = 0;
  bom->GetNumberOfPagesReal(first, count);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(count, 1);
}

}  // namespace

// Sheets of a multi-page diagram: printed page numbers mapped to pages and sheets at every
// print zoom, page numbers for title blocks, the paper of each page, and a print job that
// numbers the report pages among the drawing pages.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "LogProbe.h"
#include "PrintInfo.h"
#include "SettingsTestUtil.h"
#include "Surfaces.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "documents/QSummInfo.h"
#include "reports/QReportPage.h"
#include "../reports/ReportDiagram.h"

namespace {

const char* const kSource = "..\\common\\QCollectionPages";

// A page of sheets across by down of A4 landscape without margins, printed at the zoom.
void Shape(QDocSxe* page, CSize sheets, int zoom) {
  QPageSizeSettings size = page->Get_Page_Size_Settings();
  size.Set_Paper_Size_Source(PAPER_SIZE_SOURCE_PREDEFINED);
  size.SetSheetSize(CSize(297, 210));
  size.SetMargins(CRect(0, 0, 0, 0));
  size.SetSheetsCount(sheets);
  page->Set_Page_Size_Settings(size);
  QPagePrintSettings print = page->Get_Page_Print_Settings();
  print.SetSheetSize(CSize(297, 210));
  print.Set_Zoom_or_Fit_to(ADJUST_ZOOM);
  print.Set_Print_Zoom(zoom);
  page->Set_Page_Print_Settings(print);
  page->RecalculatePageSize();
}

class Sheets : public testutil::FreshSettingsTest {
 protected:
  QDocSxe* Add(const wchar_t* name, CSize sheets, int zoom = 100) {
    pages.AddPageByName(name, true, true);
    QDocSxe* page = pages[pages.GetCount() - 1];
    Shape(page, sheets, zoom);
    return page;
  }
  std::pair<int, int> Find(int printed, bool reports = true) {
    int index = -1;
    int sheet = -1;
    pages.PrintPageToIndex(printed, reports, index, sheet);
    return {index, sheet};
  }

  QCollectionPages pages;
};

TEST_F(Sheets, PrintedPagesMapToPagesAndSheets) {
  Add(L"A", CSize(2, 1));
  Add(L"B", CSize(1, 1));
  EXPECT_EQ(pages.GetNumberOfSectors(), 3);
  EXPECT_EQ(Find(1), std::make_pair(0, 1));
  EXPECT_EQ(Find(2), std::make_pair(0, 2));
  EXPECT_EQ(Find(3), std::make_pair(1, 1));
  int first = -1;
  int last = -1;
  pages.IndexToPrintPage(1, true, first, last);
  EXPECT_EQ(std::make_pair(first, last), std::make_pair(3, 3));
  pages.IndexToPrintPage(0, true, first, last);
  EXPECT_EQ(std::make_pair(first, last), std::make_pair(1, 2));
  pages.IndexToPrintPage(5, true, first, last);  // past the end: untouched
  EXPECT_EQ(std::make_pair(first, last), std::make_pair(1, 2));

  // Each page knows its first sheet; a drawing page is one page number however many
  // sheets it has.
  EXPECT_EQ(pages.GetAt(1).GetSummInfo()->GetFields().at(L"_pcs"), L"3");
  EXPECT_EQ(pages.GetPcs(2), 1);
  EXPECT_EQ(pages.GetPcs(3), 2);
  EXPECT_EQ(pages.GetPcs(4), 0);
  EXPECT_EQ(pages.GetPcsc(), 2);

  const int logged = testutil::LogRecordsFrom(kSource);
  EXPECT_EQ(Find(4), std::make_pair(0, 0));
  EXPECT_EQ(Find(0), std::make_pair(0, 0));
  EXPECT_EQ(testutil::LogRecordsFrom(kSource), logged + 2);

  int across = 0;
  int down = 0;
  pages.GetNumberOfPagesReal(0, across, down);
  EXPECT_EQ(std::make_pair(across, down), std::make_pair(2, 1));
}

TEST_F(Sheets, OneCountForTheJobAndTheMappingAtEveryZoom) {
  // A page larger than the paper: at other zooms it prints on other sheet counts, and
  // every sheet of the job must be printed exactly once.
  for (const int zoom : {25, 50, 100, 150, 200}) {
    QCollectionPages fresh;
    fresh.AddPageByName(L"A", true, true);
    Shape(fresh[0], CSize(2, 2), zoom);
    fresh.AddPageByName(L"B", true, true);
    Shape(fresh[1], CSize(1, 1), 100);
    const int total = fresh.GetNumberOfSectors();
    std::set<std::pair<int, int>> printed;
    for (int p = 1; p <= total; ++p) {
      int index = -1;
      int sheet = -1;
      fresh.PrintPageToIndex(p, true, index, sheet);
      EXPECT_GE(sheet, 1) << zoom << " " << p;
      printed.insert({index, sheet});
    }
    EXPECT_EQ(static_cast<int>(printed.size()), total) << zoom;
    int first = 0;
    int last = 0;
    fresh.IndexToPrintPage(1, true, first, last);
    EXPECT_EQ(last, total) << zoom;
    int across = 0;
    int down = 0;
    fresh.GetNumberOfPagesReal(0, across, down);
    EXPECT_EQ(total, across * down + 1) << zoom;
  }
}

TEST_F(Sheets, PaperOfEachPage) {
  QDocSxe* page = Add(L"A", CSize(1, 1));
  QPagePrintSettings print = page->Get_Page_Print_Settings();
  print.SetPaperSizeEnum(8);
  page->Set_Page_Print_Settings(print);
  pages.AddPage(QOnePage(PAGE_TYPE_BOM));
  pages.GetPrintSettings()->SetPaperSizeEnum(5);
  EXPECT_EQ(pages.Get_Page_Paper_Format(0), 8);

  QPrintReportsSettings reports = pages.Get_Print_Reports_Settings();
  reports.SetPaperSizeEnum(11);
  pages.Set_Print_Report_Settings(reports);
  EXPECT_EQ(pages.Get_Page_Paper_Format(1), 11);
  pages.GetAt(1).GetProps()->SetPaperSize(9);
  EXPECT_EQ(pages.Get_Page_Paper_Format(1), 9);

  const int logged = testutil::LogRecordsFrom(kSource);
  EXPECT_EQ(pages.Get_Page_Paper_Format(7), 5);
  EXPECT_EQ(testutil::LogRecordsFrom(kSource), logged + 1);
}

TEST_F(Sheets, PrintJobNumbersReportPagesAmongDrawingPages) {
  testutil::EnglishTexts english;
  testutil::ReportDiagram diagram(std::vector<std::pair<CString, CString>>{{L"G-K", L"Relays\\Relay.zdg"}});
  QDocSxe* drawing = diagram.AddPage(L"1");
  Shape(drawing, CSize(2, 1), 100);
  for (int i = 0; i < 400; ++i) diagram.AddSymbol(drawing, L"G-K", FormatString(L"K%d", i + 1), L"T");
  diagram.pages.AddPage(QOnePage(PAGE_TYPE_BOM));
  QCollectionPages& pages = diagram.pages;

  CImageSurface surface(200, 200);
  CPrintInfo info;
  pages.Prepare_Reports_For_Printing();
  pages.OnBeginPrinting(&surface.GetDC(), &info);
  const int reportSheets = pages.GetAt(1).GetReport()->GetNumberOfPages();
  ASSERT_GT(reportSheets, 1);
  EXPECT_EQ(static_cast<int>(info.GetMaxPage()), 2 + reportSheets);

  // With reports the report's sheets follow the drawing's; without, they are not found.
  int index = -1;
  int sheet = -1;
  pages.PrintPageToIndex(4, true, index, sheet);
  EXPECT_EQ(std::make_pair(index, sheet), std::make_pair(1, 2));
  const int logged = testutil::LogRecordsFrom(kSource);
  pages.PrintPageToIndex(3, false, index, sheet);
  EXPECT_EQ(std::make_pair(index, sheet), std::make_pair(0, 0));
  EXPECT_EQ(testutil::LogRecordsFrom(kSource), logged + 1);

  // Page numbers: the drawing page is 1, each printed page of the report one more.
  EXPECT_EQ(pages.GetPcs(2), 1);
  EXPECT_EQ(pages.GetPcs(3), 2);
  EXPECT_EQ(pages.GetPcs(4), 3);
  EXPECT_EQ(pages.GetPcsc(), 1 + reportSheets);
  EXPECT_EQ(pages.GetAt(1).GetSummInfo()->GetFields().at(L"_pcs"), L"2");

  pages.OnEndPrinting(&surface.GetDC(), &info);
  EXPECT_EQ(pages.GetAt(1).GetSummInfo()->GetFields().at(L"_pcs"), L"");
}

}  // namespace

#include <gtest/gtest.h>

#include "LogProbe.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"

namespace {

TEST(QDocSxe, PageSizeFromItsPaperSettings) {
  struct Case {
    EnumPaperSizeSource source;
    CSize sheet;
    CSize printSheet;
    CSize rect;
  };
  // Margins 10 mm on every side, three sheets across.
  const Case cases[] = {
      {PAPER_SIZE_SOURCE_CUSTOM, CSize(297, 210), CSize(420, 297), CSize(2770, 1900)},
      {PAPER_SIZE_SOURCE_PREDEFINED, CSize(297, 210), CSize(420, 297), CSize(8310, 1900)},
      {PAPER_SIZE_SOURCE_PRINT, CSize(297, 210), CSize(420, 297), CSize(12000, 2770)},
      {PAPER_SIZE_SOURCE_CUSTOM, CSize(25, 210), CSize(420, 297), CSize(1000, 1000)},  // 50 wide
  };
  for (const Case& c : cases) {
    QDocSxe page(nullptr);
    QPageSizeSettings size;
    size.SetMargins(CRect(10, 10, 10, 10));
    size.SetSheetSize(c.sheet);
    size.SetSheetsCount(CSize(3, 1));
    size.Set_Paper_Size_Source(c.source);
    QPagePrintSettings print;
    print.SetSheetSize(c.printSheet);
    page.Set_Page_Size_Settings(size);
    page.Set_Page_Print_Settings(print);
    const int logged = testutil::LogRecordsFrom("..\\common\\QDocSxe");
    page.RecalculatePageSize();
    EXPECT_EQ(page.GetRect(), CRect(CPoint(0, 0), c.rect)) << c.source << " " << c.sheet.cx;
    EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\QDocSxe"), logged + (c.rect.cx == 1000 ? 1 : 0));
  }
}

TEST(QDocSxe, PageAndZoneOfAPoint) {
  QCollectionPages pages;
  pages.GetSettingsRefGrid()->SetGridLeft(true);
  pages.GetSettingsRefGrid()->SetGridTop(true);
  QDocSxe page(&pages);
  page.SetName(L"P2");
  EXPECT_EQ(page.GetName(), L"P2");
  QPageSizeSettings size;
  size.SetMargins(CRect(0, 0, 0, 0));
  size.SetSheetSize(CSize(205, 105));  // 2050 by 1050 units
  size.Set_Paper_Size_Source(PAPER_SIZE_SOURCE_CUSTOM);
  page.Set_Page_Size_Settings(size);
  page.RecalculatePageSize();
  EXPECT_EQ(page.GetPageAndZone(CPoint(60, 60)), L"/P2.A1");
  EXPECT_EQ(page.GetPageAndZone(CPoint(10, 60)), L"/P2.");  // inside the strip: no zone

  QDocSxe lone(nullptr);  // a page without a diagram has no fonts and no numbering settings
  EXPECT_EQ(lone.GetFontCollection(), nullptr);
  EXPECT_EQ(lone.GetSettingsNumberingWire(), nullptr);
  EXPECT_EQ(page.GetSettingsNumberingWire(), pages.GetSettingsNumberingWire());
  EXPECT_TRUE(page.IsDiagramPage());
}

}  // namespace

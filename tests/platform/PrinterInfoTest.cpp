/*
 * Runs PrinterInfo against a replaceable printer query, a stored DEVMODE and a listener. The page
 * a query reports in pixels and dpi becomes a paper size in millimetres, with A4 as the answer
 * whenever no usable page comes back. Query, defaults and listener are static state that outlives
 * a test, so each test sets its starting state and clears it again at the end.
 */
#include <gtest/gtest.h>

#include "PrinterInfo.h"

namespace {

TEST(PrinterInfo, DefaultPaperIsA4UntilAPrinterAnswers) {
  PrinterInfo::SetDefaultPrinterQuery(nullptr);
  EXPECT_FALSE(PrinterInfo::QueryDefaultPrinter());
  PrinterPaper paper = PrinterInfo::GetDefaultPrinterPaper();
  EXPECT_EQ(paper.paperSize, DMPAPER_A4);
  EXPECT_EQ(paper.widthMm, 210);
  EXPECT_EQ(paper.heightMm, 297);

  // Letter at 300 dpi: 8.5 × 11 inches.
  PrinterInfo::SetDefaultPrinterQuery([] {
    PrinterPage page;
    page.paperSize = DMPAPER_LETTER;
    page.dpiX = page.dpiY = 300;
    page.physWidth = 2550;
    page.physHeight = 3300;
    page.formName = L"Letter";
    return std::optional<PrinterPage>(page);
  });
  paper = PrinterInfo::GetDefaultPrinterPaper();
  EXPECT_EQ(paper.formName, L"Letter");
  EXPECT_EQ(paper.paperSize, DMPAPER_LETTER);
  // 2550 / 300 × 25.4 = 215.9 and 3300 / 300 × 25.4 = 279.4, so the sizes are rounded to the
  // nearest millimetre.
  EXPECT_EQ(paper.widthMm, 216);
  EXPECT_EQ(paper.heightMm, 279);

  // A printer that answers nothing, or a page without a resolution, counts as unknown.
  PrinterInfo::SetDefaultPrinterQuery([] { return std::optional<PrinterPage>(); });
  EXPECT_EQ(PrinterInfo::GetDefaultPrinterPaper().paperSize, DMPAPER_A4);
  PrinterInfo::SetDefaultPrinterQuery([] {
    PrinterPage page;
    page.paperSize = DMPAPER_A3;
    // A zero dpiY leaves no way to work out a height, so the A3 size must not come through either.
    page.dpiY = 0;
    return std::optional<PrinterPage>(page);
  });
  EXPECT_EQ(PrinterInfo::GetDefaultPrinterPaper().paperSize, DMPAPER_A4);
  PrinterInfo::SetDefaultPrinterQuery(nullptr);
}

TEST(PrinterInfo, PrinterDefaultsAndTheirListener) {
  PrinterInfo::SetPrinterDefaults(std::nullopt);
  EXPECT_EQ(PrinterInfo::GetPrinterDefaults(), nullptr);
  int told = 0;
  PrinterInfo::SetPrinterDefaultsListener([&](const DEVMODE& dm, CDC* dc) {
    ++told;
    EXPECT_EQ(dm.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(dc, nullptr);
  });
  PrinterInfo::NotifyPrinterDefaultsChanged(nullptr);  // no defaults: nobody is told
  EXPECT_EQ(told, 0);

  PrinterInfo::SetPrinterDefaults(DEVMODE{});
  DEVMODE* dm = PrinterInfo::GetPrinterDefaults();
  ASSERT_NE(dm, nullptr);
  EXPECT_EQ(dm->dmPaperSize, DMPAPER_A4);
  // The pointer reaches the stored defaults themselves, so this edit is seen by the listener and
  // by the next get.
  dm->dmOrientation = DMORIENT_LANDSCAPE;
  PrinterInfo::NotifyPrinterDefaultsChanged(nullptr);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(PrinterInfo::GetPrinterDefaults()->dmOrientation, DMORIENT_LANDSCAPE);

  // The listener holds told by reference, so it must be gone before that local is.
  PrinterInfo::SetPrinterDefaultsListener(nullptr);
  PrinterInfo::SetPrinterDefaults(std::nullopt);
}

}  // namespace

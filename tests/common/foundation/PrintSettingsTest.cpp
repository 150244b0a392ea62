#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "DC.h"
#include "FileSys.h"
#include "Markup.h"
#include "PrinterInfo.h"
#include "Profile.h"
#include "foundation/QLogger.h"
#include "foundation/QPagePrintSettings.h"
#include "foundation/QPageSizeSettings.h"
#include "foundation/QPrintReportsSettings.h"
#include "foundation/QPrintSettings.h"
#include "foundation/QPrinterSettings.h"
#include "foundation/QSettingsPage.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsDraw.h"
#include "SettingsTestUtil.h"

namespace {

class PrintSettings : public testutil::FreshSettingsTest {};

// A reader positioned on the root element of the text.
CMarkup ReaderOn(const CString& doc) {
  CMarkup xml;
  EXPECT_TRUE(xml.SetDoc(doc)) << ToUtf8(doc);
  EXPECT_TRUE(xml.FindElem());
  return xml;
}

// The one element a record writes inside a "document" root, as text.
template <class Record>
std::string Written(const Record& record) {
  CMarkup w;
  w.AddElem(L"document");
  w.IntoElem();
  record.SaveToXml(&w);
  const std::string doc = ToUtf8(w.GetDoc());
  const size_t start = doc.find('<', doc.find("<document") + 1);
  std::string element = doc.substr(start, doc.find("/>", start) + 2 - start);
  if (const size_t sp = element.find(" />"); sp != std::string::npos) element.replace(sp, 3, "/>");
  return element;
}

// Writes the record between two other children of a root and reads it back into
// `into` from a reader on the root; the reader must stay where it was.
template <class Record>
int RoundTrip(const Record& record, Record& into) {
  CMarkup w;
  w.AddElem(L"document");
  w.IntoElem();
  w.AddElem(L"first");
  record.SaveToXml(&w);
  w.AddElem(L"last");
  CMarkup r = ReaderOn(w.GetDoc());
  EXPECT_TRUE(r.FindChildElem(L"first"));
  const int found = into.LoadFromXml(&r);
  EXPECT_EQ(r.GetTagName(), L"document");
  EXPECT_EQ(r.GetChildTagName(), L"first");
  return found;
}

// How many log records name the source file.
size_t LogCount(const std::string& source) {
  std::ifstream in(FileSys::ToFsPath(QLogger::GetPath()));
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str(), needle = "..\\common\\" + source + "(";
  size_t n = 0;
  for (size_t at = all.find(needle); at != std::string::npos; at = all.find(needle, at + 1)) ++n;
  return n;
}

TEST(PrinterSettings, PaperFormatsGiveLandscapeSizesAndKeepOffsets) {
  const struct {
    int code;
    int x, y;
  } cases[] = {{1, 2794, 2159}, {4, 4318, 2794}, {8, 4200, 2970}, {66, 5940, 4200},
               {9, 2970, 2100}, {5, 2970, 2100}, {-10, 2970, 2100}, {0, 2970, 2100}};
  for (const auto& c : cases) {
    QPrinterSettings p;
    p.m_physOffsetX = 7;
    p.m_physOffsetY = 8;
    p.Init_From_Paper_Format_Enmm(c.code);
    EXPECT_EQ(p.m_paperSizeX, c.x) << c.code;
    EXPECT_EQ(p.m_paperSizeY, c.y) << c.code;
    EXPECT_EQ(p.m_physOffsetX, 7);
    EXPECT_EQ(p.m_physOffsetY, 8);
  }
}

TEST(PrinterSettings, DefaultPrinterGivesTenthsOfMillimetresAndNoPrinterChangesNothing) {
  PrinterInfo::SetDefaultPrinterQuery(nullptr);
  QPrinterSettings p;
  p.Init_From_Default_Printer();
  EXPECT_EQ(p, QPrinterSettings());

  // A4 at 600 dpi: 4960 × 7016 pixels; offsets of 100 and 99 pixels.
  PrinterInfo::SetDefaultPrinterQuery([] {
    PrinterPage page;
    page.offsetX = 100;
    page.offsetY = 99;
    return std::optional<PrinterPage>(page);
  });
  p.Init_From_Default_Printer();
  EXPECT_EQ(p.m_paperSizeX, 2099);  // 4960 × 254 / 600, truncated
  EXPECT_EQ(p.m_paperSizeY, 2970);
  EXPECT_EQ(p.m_physOffsetX, 42);
  EXPECT_EQ(p.m_physOffsetY, 41);

  PrinterInfo::SetDefaultPrinterQuery([] {
    PrinterPage page;
    page.dpiX = 0;
    return std::optional<PrinterPage>(page);
  });
  QPrinterSettings q;
  q.Init_From_Default_Printer();
  EXPECT_EQ(q, QPrinterSettings());
  PrinterInfo::SetDefaultPrinterQuery(nullptr);
}

TEST_F(PrintSettings, OrientationFollowsWidthAndHeight) {
  const struct {
    CSize size;
    EnumPageOri wanted;
    CSize result;
  } cases[] = {
      {{210, 297}, PAGE_ORI_LANDSCAPE, {297, 210}}, {{297, 210}, PAGE_ORI_LANDSCAPE, {297, 210}},
      {{297, 210}, PAGE_ORI_PORTRAIT, {210, 297}},  {{250, 250}, PAGE_ORI_LANDSCAPE, {250, 250}},
      {{297, 210}, static_cast<EnumPageOri>(7), {210, 297}},
  };
  for (const auto& c : cases) {
    QPageSizeSettings size;
    size.SetSheetSize(c.size);
    size.SetOrientation(c.wanted);
    EXPECT_EQ(size.GetPA(), c.result) << c.size.cx << "x" << c.size.cy << " to " << c.wanted;
    QPagePrintSettings print;
    print.SetSheetSize(c.size);
    print.SetOrientation(c.wanted);
    EXPECT_EQ(print.GetSheetSize(), c.result);
    QPrintReportsSettings reports;
    reports.SetSheetSize(c.size);
    reports.SetOrientation(c.wanted);
    EXPECT_EQ(reports.GetPA(), c.result);
  }
  QPrintSettings print;
  EXPECT_EQ(print.GetPageOri(), PAGE_ORI_PORTRAIT);  // 0 × 0
  print.SetSheetSize(CSize(287, 200));
  EXPECT_EQ(print.GetPageOri(), PAGE_ORI_LANDSCAPE);

  // The legacy orientation: 1 landscape, anything else portrait.
  QPageSizeSettings legacy;
  legacy.Adjust_Ori_To_Legacy_Ori(0);
  EXPECT_EQ(legacy.GetPA(), CSize(210, 297));
  legacy.Adjust_Ori_To_Legacy_Ori(1);
  EXPECT_EQ(legacy.GetPA(), CSize(297, 210));
  QPagePrintSettings legacyPrint;
  legacyPrint.Adjust_Ori_To_Legacy_Ori(2);
  EXPECT_EQ(legacyPrint.GetSheetSize(), CSize(210, 297));
}

TEST_F(PrintSettings, PagePrintOrientationOfAZeroWidthSheetIsLogged) {
  const size_t before = LogCount("QPagePrintSettings");
  QPagePrintSettings print;
  EXPECT_EQ(print.GetOrientation(), PAGE_ORI_LANDSCAPE);
  EXPECT_EQ(LogCount("QPagePrintSettings"), before);
  print.SetSheetSize(CSize(0, 200));
  EXPECT_EQ(print.GetOrientation(), PAGE_ORI_PORTRAIT);
  EXPECT_EQ(LogCount("QPagePrintSettings"), before + 1);
}

TEST_F(PrintSettings, EveryRecordRoundTripsAndAMissingElementChangesNothing) {
  QPrintSettings print;
  print.SetPrinterName(L"Office \"B\" <3>");
  print.SetPaperSizeEnum(8);
  print.SetFormName(L"A3 (420 x 297 mm)");
  print.SetSheetSize(CSize(410, 287));
  print.SetWantsCustom(true);
  print.SetCustSize(CSize(500, 400));
  QPrintSettings printIn;
  EXPECT_EQ(RoundTrip(print, printIn), 1);
  EXPECT_EQ(printIn, print);

  QPrinterSettings printer{4200, 2970, 51, 52};
  QPrinterSettings printerIn;
  EXPECT_EQ(RoundTrip(printer, printerIn), 1);
  EXPECT_EQ(printerIn, printer);

  QPrintReportsSettings reports;
  reports.m_colorBgEven = 0x010203;
  reports.m_colorBgHeader = 0;
  reports.m_colorGrid = 0x808080;
  reports.SetPaperSizeEnum(8);
  reports.SetSheetSize(CSize(297, 420));
  reports.m_margins = CRect(5, 6, 7, 8);
  QPrintReportsSettings reportsIn;
  EXPECT_EQ(RoundTrip(reports, reportsIn), 1);
  EXPECT_EQ(reportsIn, reports);

  QPagePrintSettings pagePrint;
  pagePrint.SetPaperSizeEnum(66);
  pagePrint.SetFormName(L"A2");
  pagePrint.SetSheetSize(CSize(594, 420));
  pagePrint.SetSheetsCount(CSize(3, 2));
  pagePrint.Set_Print_Zoom(50);
  pagePrint.Set_Zoom_or_Fit_to(FIT_TO);
  QPagePrintSettings pagePrintIn;
  EXPECT_EQ(RoundTrip(pagePrint, pagePrintIn), 1);
  EXPECT_EQ(pagePrintIn, pagePrint);

  QPageSizeSettings pageSize;
  pageSize.SetMargins(CRect(1, 2, 3, 4));
  pageSize.SetSheetSize(CSize(303, 223));
  pageSize.SetSheetsCount(CSize(2, 4));
  pageSize.SetPaperSizeEnum(1);
  pageSize.Set_Paper_Size_Source(PAPER_SIZE_SOURCE_CUSTOM);
  QPageSizeSettings pageSizeIn;
  EXPECT_EQ(RoundTrip(pageSize, pageSizeIn), 1);
  EXPECT_EQ(pageSizeIn, pageSize);

  // A document without the elements: 0, and every record as it was.
  CMarkup empty = ReaderOn(L"<document><first/><last/></document>");
  EXPECT_EQ(printIn.LoadFromXml(&empty), 0);
  EXPECT_EQ(printerIn.LoadFromXml(&empty), 0);
  EXPECT_EQ(reportsIn.LoadFromXml(&empty), 0);
  EXPECT_EQ(pagePrintIn.LoadFromXml(&empty), 0);
  EXPECT_EQ(pageSizeIn.LoadFromXml(&empty), 0);
  EXPECT_EQ(empty.GetTagName(), L"document");
  EXPECT_EQ(printIn, print);
  EXPECT_EQ(printerIn, printer);
  EXPECT_EQ(reportsIn, reports);
  EXPECT_EQ(pagePrintIn, pagePrint);
  EXPECT_EQ(pageSizeIn, pageSize);
}

TEST_F(PrintSettings, WrittenAttributesInOrderAndOnlyWhenNeeded) {
  EXPECT_EQ(Written(QPrintSettings()),
            "<PrintSettings PrinterName=\"\" PaperSize=\"1\" FormName=\"\" SheetSizeX=\"0\" SheetSizeY=\"0\" "
            "WantsCustom=\"0\" CustomSizeX=\"283\" CustomSizeY=\"203\"/>");
  EXPECT_EQ(Written(QPrinterSettings()),
            "<PrinterSettings PaperSizeX=\"2770\" PaperSizeY=\"1900\" PhysicalOffestTenthMm_X=\"29\" "
            "PhysicalOffestTenthMm_Y=\"30\"/>");
  QPrintReportsSettings reports;
  EXPECT_EQ(Written(reports),
            "<PrintReportSettings paper_size_enum=\"9\" sheet_size_x=\"210\" sheet_size_y=\"297\" "
            "color_bg_even=\"15727333\" color_bg_header=\"8454143\" color_grid=\"16777215\"/>");
  reports.m_margins.bottom = 5;
  EXPECT_NE(Written(reports).find("sheet_size_y=\"297\" margins=\"10, 10, 10, 5\" color_bg_even"),
            std::string::npos);

  QPagePrintSettings print;
  EXPECT_EQ(Written(print), "<PagePrintSettings paper_size_enum=\"9\" sheet_size_x=\"297\" sheet_size_y=\"210\"/>");
  print.SetSheetsCount(CSize(1, 3));
  print.SetFormName(L"Letter");
  print.Set_Print_Zoom(75);
  print.Set_Zoom_or_Fit_to(FIT_TO);
  EXPECT_EQ(Written(print),
            "<PagePrintSettings paper_size_enum=\"9\" sheet_size_x=\"297\" sheet_size_y=\"210\" sheet_count_y=\"3\" "
            "form_name=\"Letter\" print_zoom=\"75\" fit_to=\"1\"/>");

  QPageSizeSettings size;
  EXPECT_EQ(Written(size), "<PageSizeSettings paper_size_enum=\"9\" sheet_size_x=\"297\" sheet_size_y=\"210\" source=\"0\"/>");
  size.SetMargins(CRect(10, 10, 10, 5));
  size.SetSheetsCount(CSize(2, 1));
  EXPECT_EQ(Written(size),
            "<PageSizeSettings paper_size_enum=\"9\" sheet_size_x=\"297\" sheet_size_y=\"210\" sheet_count_x=\"2\" "
            "source=\"0\" margins=\"10, 10, 10, 5\"/>");
}

TEST_F(PrintSettings, SheetCountsReadStayWithinTheLimit) {
  CMarkup xml = ReaderOn(
      L"<d><PagePrintSettings sheet_count_x=\"2147483647\" sheet_count_y=\"-4\"/>"
      L"<PageSizeSettings sheet_count_x=\"99999999999\" sheet_count_y=\"7\"/>"
      L"<PageSettings bgColor=\"FFFFFF\" pgsHor=\"5000\" pgsVer=\"2\"/></d>");
  QPagePrintSettings pagePrint;
  pagePrint.LoadFromXml(&xml);
  EXPECT_EQ(pagePrint.GetSheetsCount(), CSize(QUtilsConvert::kMaxSheets, 0));
  QPageSizeSettings pageSize;
  pageSize.LoadFromXml(&xml);
  EXPECT_EQ(pageSize.GetSheetsCount(), CSize(QUtilsConvert::kMaxSheets, 7));
  QSettingsPage page;
  page.FromXml(&xml);
  EXPECT_EQ(page.GetPagesHor(), QUtilsConvert::kMaxSheets);
  EXPECT_EQ(page.GetPagesVer(), 2);
}

TEST_F(PrintSettings, MissingAttributesTakeTheirDefaults) {
  CMarkup xml = ReaderOn(
      L"<d><PrintSettings/><PrinterSettings/><PagePrintSettings sheet_count_x=\"2\"/>"
      L"<PageSizeSettings/><PrintReportSettings paper_size_enum=\"8\" sheet_size_x=\"297\" sheet_size_y=\"420\"/></d>");
  QPrintSettings print;
  print.SetWantsCustom(true);
  print.LoadFromXml(&xml);
  EXPECT_EQ(print.GetPaperSizeEnum(), 0);
  EXPECT_EQ(print.GetCustSize(), CSize(0, 0));
  EXPECT_FALSE(print.GetWantsCustom());
  QPrinterSettings printer;
  printer.LoadFromXml(&xml);
  EXPECT_EQ(printer, (QPrinterSettings{0, 0, 0, 0}));

  QPagePrintSettings pagePrint;
  pagePrint.Set_Print_Zoom(40);
  pagePrint.Set_Zoom_or_Fit_to(FIT_TO);
  pagePrint.SetFormName(L"x");
  pagePrint.LoadFromXml(&xml);
  EXPECT_EQ(pagePrint.GetPaperSizeEnum(), 9);
  EXPECT_EQ(pagePrint.GetSheetSize(), CSize(100, 100));
  EXPECT_EQ(pagePrint.GetSheetsCount(), CSize(2, 1));
  EXPECT_EQ(pagePrint.Get_Print_Zoom(), 100);
  EXPECT_EQ(pagePrint.Get_Zoom_or_Fit_to(), ADJUST_ZOOM);
  EXPECT_EQ(pagePrint.GetFormName(), L"");
  EXPECT_EQ(Written(pagePrint).find("sheet_count_y"), std::string::npos);

  QPageSizeSettings pageSize;
  pageSize.SetMargins(CRect(1, 1, 1, 1));
  pageSize.Set_Paper_Size_Source(PAPER_SIZE_SOURCE_CUSTOM);
  pageSize.LoadFromXml(&xml);
  EXPECT_EQ(pageSize.GetPA(), CSize(100, 100));
  EXPECT_EQ(pageSize.GetMargins(), CRect(10, 10, 10, 10));
  EXPECT_EQ(pageSize.Get_Paper_Size_Source(), PAPER_SIZE_SOURCE_PRINT);

  QPrintReportsSettings reports;
  reports.m_margins = CRect(1, 2, 3, 4);
  reports.m_colorGrid = 0;
  reports.LoadFromXml(&xml);
  EXPECT_EQ(reports.m_margins, CRect(10, 10, 10, 10));
  EXPECT_EQ(reports.m_colorGrid, 16777215u);
  EXPECT_EQ(reports.m_colorBgEven, 15727333u);
}

TEST_F(PrintSettings, PageRecordsAreFoundAtTheCurrentLevelOrAmongTheChildren) {
  CMarkup xml;
  ASSERT_TRUE(xml.SetDoc(
      L"<page><PageSizeSettings paper_size_enum=\"8\" sheet_size_x=\"420\" sheet_size_y=\"297\" source=\"2\"/>"
      L"<PagePrintSettings paper_size_enum=\"1\" sheet_size_x=\"279\" sheet_size_y=\"216\"/></page>"));
  // On the page element: the records are its children, and the reader stays on it.
  ASSERT_TRUE(xml.FindElem(L"page"));
  QPageSizeSettings size;
  QPagePrintSettings print;
  EXPECT_EQ(size.LoadFromXml(&xml), 1);
  EXPECT_EQ(print.LoadFromXml(&xml), 1);
  EXPECT_EQ(size.GetPA(), CSize(420, 297));
  EXPECT_EQ(size.Get_Paper_Size_Source(), PAPER_SIZE_SOURCE_PREDEFINED);
  EXPECT_EQ(print.GetSheetSize(), CSize(279, 216));
  EXPECT_EQ(xml.GetTagName(), L"page");

  // Inside the page element: found at the current level, and the reader stays there.
  ASSERT_TRUE(xml.IntoElem());
  xml.ResetMainPos();
  QPagePrintSettings print2;
  EXPECT_EQ(print2.LoadFromXml(&xml), 1);
  EXPECT_EQ(print2.GetPaperSizeEnum(), 1);
  EXPECT_EQ(xml.GetTagName(), L"PagePrintSettings");
  // Past it at that level, and no children: not found.
  QPageSizeSettings size2;
  EXPECT_EQ(size2.LoadFromXml(&xml), 0);
  EXPECT_EQ(size2, QPageSizeSettings());
}

TEST_F(PrintSettings, ReportSheetSizeSurvivesASavedDrawing) {
  QPrintReportsSettings saved;
  saved.SetPaperSizeEnum(8);
  saved.SetSheetSize(CSize(420, 297));
  // The record that a new drawing starts from before its file is read.
  QPrintReportsSettings loaded;
  ASSERT_EQ(RoundTrip(saved, loaded), 1);
  EXPECT_EQ(loaded.GetPaperSizeEnum(), 8);
  EXPECT_EQ(loaded.GetPA(), CSize(420, 297));
}

TEST_F(PrintSettings, ReportElementsOfOlderVersionsAndZeroSheets) {
  // A sheet width of 100 marks an element of an older version.
  CMarkup old = ReaderOn(
      L"<d><PrintReportSettings sheet_size_x=\"100\" sheet_size_y=\"150\" SheetSizeX=\"216\" SheetSizeY=\"279\" "
      L"PaperSize=\"1\"/></d>");
  QPrintReportsSettings r;
  EXPECT_EQ(r.LoadFromXml(&old), 1);
  EXPECT_EQ(r.GetPA(), CSize(216, 279));
  EXPECT_EQ(r.GetPaperSizeEnum(), 1);

  CMarkup older = ReaderOn(L"<d><PrintReportSettings SheetSizeX=\"297\" SheetSizeY=\"420\" PaperSize=\"8\"/></d>");
  QPrintReportsSettings r2;
  r2.LoadFromXml(&older);
  EXPECT_EQ(r2.GetPA(), CSize(297, 420));
  EXPECT_EQ(r2.GetPaperSizeEnum(), 8);

  // A zero side keeps the record's paper and sheet, but margins and colours are read.
  for (const wchar_t* sheet : {L"sheet_size_x=\"0\" sheet_size_y=\"297\"", L"sheet_size_x=\"210\" sheet_size_y=\"0\"",
                               L"sheet_size_x=\"100\""}) {
    CMarkup zero = ReaderOn(CString(L"<d><PrintReportSettings paper_size_enum=\"8\" ") + sheet +
                            L" margins=\"1, 2, 3, 4\" color_grid=\"255\"/></d>");
    QPrintReportsSettings z;
    z.SetPaperSizeEnum(5);
    z.SetSheetSize(CSize(216, 356));
    EXPECT_EQ(z.LoadFromXml(&zero), 1);
    EXPECT_EQ(z.GetPaperSizeEnum(), 5) << ToUtf8(sheet);
    EXPECT_EQ(z.GetPA(), CSize(216, 356));
    EXPECT_EQ(z.m_margins, CRect(1, 2, 3, 4));
    EXPECT_EQ(z.m_colorGrid, 255u);
  }
}

TEST_F(PrintSettings, ReportsCopyOnlyThePaperOfThePrintSettings) {
  QPrintSettings print;
  print.SetPaperSizeEnum(5);
  print.SetSheetSize(CSize(356, 216));
  QPrintReportsSettings r;
  r.Copy_From_Print_Settings(print);
  QPrintReportsSettings expected;
  expected.SetPaperSizeEnum(5);
  EXPECT_EQ(r, expected);
}

TEST_F(PrintSettings, ReportSettingsRoundTripThroughTheProfileWithoutMargins) {
  QPrintReportsSettings fresh;
  fresh.LoadFromRegistry();
  EXPECT_EQ(fresh, QPrintReportsSettings());

  QPrintReportsSettings r;
  r.SetPaperSizeEnum(8);
  r.SetSheetSize(CSize(297, 420));
  r.m_colorBgEven = 1;
  r.m_colorBgHeader = 2;
  r.m_colorGrid = 3;
  r.m_margins = CRect(4, 4, 4, 4);
  r.SetToRegistry();
  EXPECT_EQ(GetProfileInt(L"PrintReportSettings", L"PaperSize", 0), 8);
  EXPECT_EQ(GetProfileInt(L"PrintReportSettings", L"color_grid", 0), 3);
  QPrintReportsSettings back;
  back.LoadFromRegistry();
  QPrintReportsSettings expected = r;
  expected.m_margins = CRect(10, 10, 10, 10);
  EXPECT_EQ(back, expected);

  // Without the program's profile nothing is read or written.
  testutil::ResetSettingsWithoutProfile();
  QPrintReportsSettings none;
  none.LoadFromRegistry();
  EXPECT_EQ(none, QPrintReportsSettings());
  none.SetToRegistry();
  testutil::ResetSettings(false);
  QPrintReportsSettings still;
  still.LoadFromRegistry();
  EXPECT_EQ(still, expected);
}

TEST_F(PrintSettings, PageRecordsRoundTripThroughTheProfile) {
  QPageSizeSettings size;
  QPagePrintSettings print;
  EXPECT_FALSE(size.Load_From_Registry());
  EXPECT_FALSE(print.Load_From_Registry());

  size.SetSheetSize(CSize(594, 420));
  size.SetMargins(CRect(15, 10, 10, 10));
  size.Set_Paper_Size_Source(PAPER_SIZE_SOURCE_PREDEFINED);
  size.SetSheetsCount(CSize(2, 2));
  size.Save_To_Registry();
  print.Set_Print_Zoom(80);
  print.SetFormName(L"A3 (420 x 297 mm)");
  print.Save_To_Registry();

  testutil::ResetSettings(false);  // as at the next start
  QPageSizeSettings sizeBack;
  QPagePrintSettings printBack;
  EXPECT_TRUE(sizeBack.Load_From_Registry());
  EXPECT_TRUE(printBack.Load_From_Registry());
  EXPECT_EQ(sizeBack, size);
  EXPECT_EQ(printBack, print);
}

TEST_F(PrintSettings, BadProfileTextsAreLogged) {
  const size_t sizeLogs = LogCount("QPageSizeSettings"), printLogs = LogCount("QPagePrintSettings");
  WriteProfileString(L"PageSizeSettings", L"xml", L"<PageSizeSettings sheet_size_x=");
  WriteProfileString(L"PagePrintSettings", L"xml", L"not xml");
  QPageSizeSettings size;
  QPagePrintSettings print;
  EXPECT_FALSE(size.Load_From_Registry());
  EXPECT_FALSE(print.Load_From_Registry());
  EXPECT_EQ(size, QPageSizeSettings());
  EXPECT_EQ(print, QPagePrintSettings());
  EXPECT_EQ(LogCount("QPageSizeSettings"), sizeLogs + 1);
  EXPECT_EQ(LogCount("QPagePrintSettings"), printLogs + 1);

  // A page side of 0 loads, is logged and repaired.
  WriteProfileString(L"PageSizeSettings", L"xml",
                     L"<PageSizeSettings paper_size_enum=\"8\" sheet_size_x=\"0\" sheet_size_y=\"297\"/>");
  EXPECT_TRUE(size.Load_From_Registry());
  EXPECT_EQ(size.GetPA(), CSize(200, 200));
  EXPECT_EQ(size.GetPaperSizeEnum(), 8);
  EXPECT_EQ(LogCount("QPageSizeSettings"), sizeLogs + 2);
}

TEST(PageSizeSettings, AddPaperMarginsAddsBothSides) {
  CSize s(283, 203);
  QPageSizeSettings::AddPaperMargins(s, CRect(10, 5, 7, 1));
  EXPECT_EQ(s, CSize(300, 209));
}

TEST(PaperHelpers, PredefinedPapersInOrderWithTheLargeOnesFirstWhenAsked) {
  const struct {
    short code;
    const wchar_t* name;
    CSize size;
  } all[] = {{-10, L"A0 (1189 x 841 mm)", {841, 1189}}, {-11, L"A1 (841 x 594 mm)", {594, 841}},
             {66, L"A2 (594 x 420 mm)", {420, 594}},    {8, L"A3 (420 x 297 mm)", {297, 420}},
             {9, L"A4 (297 x 210 mm)", {210, 297}},     {1, L"letter (11 x 8.5\")", {216, 279}},
             {5, L"legal (14 x 8.5\")", {216, 356}},    {4, L"ledger (17 x 11\")", {279, 439}}};
  const auto large = QUtilsDraw::Get_Predefined_Paper_Sizes(true);
  ASSERT_EQ(large.size(), 8u);
  for (size_t i = 0; i < large.size(); ++i) {
    EXPECT_EQ(large[i]->m_code, all[i].code) << i;
    EXPECT_EQ(large[i]->m_name, all[i].name);
    EXPECT_EQ(large[i]->m_size, all[i].size);
  }
  const auto small = QUtilsDraw::Get_Predefined_Paper_Sizes(false);
  ASSERT_EQ(small.size(), 6u);
  for (size_t i = 0; i < small.size(); ++i) EXPECT_EQ(small[i]->m_code, all[i + 2].code);
}

TEST(PaperHelpers, SniffFindsByCodeThenByTheFormNamesFirstWord) {
  const struct {
    int code;
    const wchar_t* name;
    CSize size;
  } cases[] = {
      {9, L"Letter", {210, 297}},          // the code wins over the name
      {-10, L"", {841, 1189}},             // the large papers are included
      {0, L"A3 Extra wide", {297, 420}},   // by the first word
      {0, L"A1", {594, 841}},              // a name of one word
      {0, L"a3 (420 x 297 mm)", {0, 0}},   // letter case counts
      {0, L"A3X", {0, 0}},
      {0, L"", {0, 0}},
      {1000, L"ledger", {279, 439}},
  };
  for (const auto& c : cases) EXPECT_EQ(QUtilsDraw::Sniff_Page_Size(c.code, c.name), c.size) << ToUtf8(c.name);

  EXPECT_TRUE(QUtilsDraw::Form_Name_Match(L"A4 (297 x 210 mm)", L"A4 portrait"));
  EXPECT_TRUE(QUtilsDraw::Form_Name_Match(L"A4", L"A4 x"));
  EXPECT_FALSE(QUtilsDraw::Form_Name_Match(L"A4", L"a4"));
  EXPECT_FALSE(QUtilsDraw::Form_Name_Match(L"A4", L" A4"));
}

TEST(PaperHelpers, PrinterSettersChangeThePrinterDefaultsOnly) {
  PrinterInfo::SetPrinterDefaults(std::nullopt);
  QUtilsDraw::SetupPrinterOri(PAGE_ORI_LANDSCAPE, nullptr);  // no defaults: nothing
  QUtilsDraw::SetupPrinterPaperFormat(8, nullptr);
  EXPECT_EQ(PrinterInfo::GetPrinterDefaults(), nullptr);

  PrinterInfo::SetPrinterDefaults(DEVMODE{});
  std::vector<CDC*> told;
  PrinterInfo::SetPrinterDefaultsListener([&](const DEVMODE&, CDC* dc) { told.push_back(dc); });
  CDC printer;
  QUtilsDraw::SetupPrinterPaperFormat(DMPAPER_LEDGER, &printer);
  const DEVMODE* dm = PrinterInfo::GetPrinterDefaults();
  EXPECT_EQ(dm->dmPaperSize, 1000);
  EXPECT_EQ(dm->dmPaperLength, 4318);
  EXPECT_EQ(dm->dmPaperWidth, 2794);
  EXPECT_TRUE(dm->dmFields & DM_PAPERLENGTH);
  QUtilsDraw::SetupPrinterPaperFormat(DMPAPER_A3, nullptr);
  EXPECT_EQ(dm->dmPaperSize, DMPAPER_A3);
  EXPECT_FALSE(dm->dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH));
  QUtilsDraw::SetupPrinterOri(PAGE_ORI_LANDSCAPE, &printer);
  EXPECT_EQ(dm->dmOrientation, DMORIENT_LANDSCAPE);
  QUtilsDraw::SetupPrinterOri(static_cast<EnumPageOri>(2), nullptr);
  EXPECT_EQ(dm->dmOrientation, DMORIENT_PORTRAIT);
  EXPECT_EQ(told, (std::vector<CDC*>{&printer, nullptr, &printer, nullptr}));
  PrinterInfo::SetPrinterDefaultsListener(nullptr);
  PrinterInfo::SetPrinterDefaults(std::nullopt);
}

TEST(PaperHelpers, PrinterContextGivesTenthsOfMillimetres) {
  CDeviceCaps caps;
  caps.printing = true;
  caps.dpiX = 600;
  caps.dpiY = 300;
  caps.width = 4800;
  caps.height = 3300;
  caps.physWidth = 4960;
  caps.physHeight = 3508;
  caps.offsetX = 80;
  caps.offsetY = 59;
  CDC printer(nullptr, caps);
  EXPECT_EQ(QUtilsDraw::Get_Left_Top_Point_Printable_Area(&printer), CPoint(33, 49));
  QPrinterSettings p;
  p.InitFromCDC(&printer);
  EXPECT_EQ(p, (QPrinterSettings{2099, 2970, 33, 49}));

  // No resolution to divide by.
  QPrinterSettings unchanged;
  CDeviceCaps none;
  none.printing = true;
  none.dpiX = none.dpiY = 0;
  CDC broken(nullptr, none);
  unchanged.InitFromCDC(&broken);
  EXPECT_EQ(unchanged, QPrinterSettings());
  EXPECT_EQ(QUtilsDraw::Get_Left_Top_Point_Printable_Area(&broken), CPoint(0, 0));
}

TEST(PaperHelpers, IntersectionOfPrintableAndDrawingArea) {
  const QPrinterSettings printer{2970, 2100, 29, 30};
  CRect out;
  CPoint origin;
  // A portrait sheet asked for landscape: sheet and offsets turn, the paper does not.
  QUtilsDraw::Get_Intersection_PA_DA(out, origin, CRect(0, 0, 0, 0), CSize(210, 297), &printer, true, false);
  EXPECT_EQ(origin, CPoint(30, 29));
  EXPECT_EQ(out, CRect(30, 29, 2970, 2100));
  // Kept as it is.
  QUtilsDraw::Get_Intersection_PA_DA(out, origin, CRect(0, 0, 0, 0), CSize(210, 297), &printer, true, true);
  EXPECT_EQ(origin, CPoint(29, 30));
  EXPECT_EQ(out, CRect(29, 30, 2129, 2100));
  // Margins in millimetres cut the paper's drawing area.
  QUtilsDraw::Get_Intersection_PA_DA(out, origin, CRect(10, 5, 20, 15), CSize(297, 210), &printer, true, false);
  EXPECT_EQ(origin, CPoint(29, 30));
  EXPECT_EQ(out, CRect(100, 50, 2770, 1950));
  // Margins beyond the paper: nothing is both.
  QUtilsDraw::Get_Intersection_PA_DA(out, origin, CRect(200, 0, 200, 0), CSize(297, 210), &printer, true, false);
  EXPECT_TRUE(out.IsRectEmpty());
}

// The settings of a drawing of an older version, as its file holds them.
struct OldDrawing {
  QSettingsPage page;
  QPrintSettings print;
  QPrinterSettings printer;

  explicit OldDrawing(const wchar_t* pageSettings, const wchar_t* printSettings) {
    CMarkup xml = ReaderOn(CString(L"<document>") + pageSettings + printSettings + L"</document>");
    page.FromXml(&xml);
    EXPECT_EQ(print.LoadFromXml(&xml), 1);
    printer.Init_From_Paper_Format_Enmm(print.GetPaperSizeEnum());
  }
};

TEST(OldPageSettings, CustomSizeGrowsByTheMargins) {
  OldDrawing old(L"<PageSettings bgColor=\"FFFFFF\" pgsHor=\"2\" pgsVer=\"3\" pageMargins=\"10, 10, 10, 10\" "
                 L"includeMargins=\"YES\"/>",
                 L"<PrintSettings PaperSize=\"9\" SheetSizeX=\"287\" SheetSizeY=\"200\" WantsCustom=\"1\" "
                 L"CustomSizeX=\"283\" CustomSizeY=\"203\"/>");
  QPageSizeSettings size;
  size.Init_From_Old_Page_Settings(&old.page, &old.print, &old.printer);
  EXPECT_EQ(size.GetPA(), CSize(303, 223));
  EXPECT_EQ(size.Get_Paper_Size_Source(), PAPER_SIZE_SOURCE_CUSTOM);
  EXPECT_EQ(size.GetSheetsCount(), CSize(2, 3));
  EXPECT_EQ(size.GetMargins(), CRect(10, 10, 10, 10));
  EXPECT_EQ(size.GetPaperSizeEnum(), 9);
}

TEST(OldPageSettings, PaperBeyondTheOldSheetBecomesTheMargins) {
  OldDrawing old(L"<PageSettings bgColor=\"FFFFFF\" zoomPrint=\"50\" pgsHor=\"1\" pgsVer=\"1\" "
                 L"pageMargins=\"10, 10, 10, 10\" includeMargins=\"NO\"/>",
                 L"<PrintSettings PaperSize=\"9\" FormName=\"A4\" SheetSizeX=\"287\" SheetSizeY=\"200\"/>");
  QPageSizeSettings size;
  size.Init_From_Old_Page_Settings(&old.page, &old.print, &old.printer);
  EXPECT_EQ(size.GetPA(), CSize(297, 210));  // A4 turned as the old sheet was
  EXPECT_EQ(size.Get_Paper_Size_Source(), PAPER_SIZE_SOURCE_PRINT);
  EXPECT_EQ(size.GetMargins(), CRect(5, 5, 5, 5));

  QPagePrintSettings print;
  print.Set_Zoom_or_Fit_to(FIT_TO);
  print.Init_From_Old_Page_Settings(&old.page, &old.print, &old.printer);
  EXPECT_EQ(print.GetSheetSize(), CSize(297, 210));
  EXPECT_EQ(print.GetPaperSizeEnum(), 9);
  EXPECT_EQ(print.GetFormName(), L"A4");
  EXPECT_EQ(print.Get_Print_Zoom(), 50);
  EXPECT_EQ(print.Get_Zoom_or_Fit_to(), ADJUST_ZOOM);

  // An odd difference: the larger half goes right and down; a sheet as large as
  // the paper keeps the old margins.
  OldDrawing odd(L"<PageSettings bgColor=\"FFFFFF\" pgsHor=\"1\" pgsVer=\"1\" pageMargins=\"7, 7, 7, 7\"/>",
                 L"<PrintSettings PaperSize=\"8\" SheetSizeX=\"287\" SheetSizeY=\"409\"/>");
  size.Init_From_Old_Page_Settings(&odd.page, &odd.print, &odd.printer);
  EXPECT_EQ(size.GetPA(), CSize(297, 420));
  EXPECT_EQ(size.GetMargins(), CRect(5, 5, 5, 6));
  OldDrawing full(L"<PageSettings bgColor=\"FFFFFF\" pgsHor=\"1\" pgsVer=\"1\" pageMargins=\"7, 7, 7, 7\"/>",
                  L"<PrintSettings PaperSize=\"8\" SheetSizeX=\"297\" SheetSizeY=\"400\"/>");
  size.Init_From_Old_Page_Settings(&full.page, &full.print, &full.printer);
  EXPECT_EQ(size.GetMargins(), CRect(7, 7, 7, 7));
}

TEST(OldPageSettings, UnknownPaperTakesThePrintersPaper) {
  OldDrawing old(L"<PageSettings bgColor=\"FFFFFF\" pgsHor=\"1\" pgsVer=\"1\" pageMargins=\"10, 10, 10, 10\" "
                 L"includeMargins=\"YES\"/>",
                 L"<PrintSettings PaperSize=\"70\" FormName=\"B5 (JIS)\" SheetSizeX=\"170\" SheetSizeY=\"247\"/>");
  old.printer.m_paperSizeX = 1826;  // 182.6 mm rounds up, 257.5 down
  old.printer.m_paperSizeY = 2575;
  QPageSizeSettings size;
  size.Init_From_Old_Page_Settings(&old.page, &old.print, &old.printer);
  EXPECT_EQ(size.GetPA(), CSize(183, 257));
  QPagePrintSettings print;
  print.Init_From_Old_Page_Settings(&old.page, &old.print, &old.printer);
  EXPECT_EQ(print.GetSheetSize(), CSize(183, 257));
  EXPECT_EQ(print.GetPaperSizeEnum(), 70);

  // Without all three records nothing changes.
  QPageSizeSettings untouched;
  untouched.Init_From_Old_Page_Settings(nullptr, &old.print, &old.printer);
  EXPECT_EQ(untouched, QPageSizeSettings());
}

}  // namespace

// Printing a diagram: the sheets of a page and their mapping, the print zoom, the printer
// set up only where the paper or orientation changes, the page current again afterwards,
// the current page alone, the preview at the current page, PDF export with pages at their
// own paper, a failed write, and direct printing through the print system.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

#include "DC.h"
#include "FakePrintSystem.h"
#include "FakeShellUi.h"
#include "FakeViewWindow.h"
#include "FileSys.h"
#include "PrintInfo.h"
#include "RasterImage.h"
#include "SettingsTestUtil.h"
#include "Surfaces.h"
#include "TestUtil.h"
#include "documents/QDocSxe.h"
#include "drawing/DRAWOBJ.h"
#include "drawing/DrawRect.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsDraw.h"
#include "shell/CommandIds.h"
#include "shell/PrintJob.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"
#include "views/ViewPanes.h"

namespace {

namespace fs = std::filesystem;

CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

class Diagram : public QSxeDoc {
 public:
  Diagram() { m_bAutoDelete = false; }
};

// Remembers whether helper lines were shown each time it was drawn.
class HelperProbe : public CDrawObj {
 public:
  static inline std::vector<bool>* seen = nullptr;
  HelperProbe() : CDrawObj(CRect(100, 100, 200, 200)) { SetShape(shapeRectangle); }
  void Draw(CDC*, const ObjColors&, double, double, double, int) const override {
    if (seen) seen->push_back(CDrawObj::m_bShow_helper_lines);
  }
  bool IsZeroSize() override { return false; }
  void SaveToXml(CMarkup*) const override {}
};

// Runs the print protocol the way a desktop driver would, onto a PDF file.
class PdfDriver : public IPrintDriver {
 public:
  explicit PdfDriver(CString path) : file(std::move(path)) { SetPrintDriver(this); }
  ~PdfDriver() override { SetPrintDriver(nullptr); }
  bool Print(CView& view, std::unique_ptr<CPrintInfo> info) override {
    ++prints;
    return RunPdfPrintJob(view, *info, file, view.GetPrintTitle(), nullptr);
  }
  bool Preview(CView& view, std::unique_ptr<CPrintInfo> info) override {
    CMeasureDC dc(600);
    view.OnBeginPrinting(&dc, info.get());
    previewStart = info->m_nCurPage;
    view.OnEndPrinting(&dc, info.get());
    return true;
  }
  CString file;
  int prints = 0;
  UINT previewStart = 0;
};

class PagesPanes : public IViewPanes {
 public:
  PagesPanes() { SetViewPanes(this); }
  ~PagesPanes() override { SetViewPanes(nullptr); }
  void EnablePagesList(bool enable) override { listStates.push_back(enable); }
  std::vector<bool> listStates;
};

// The page sizes in points that pdfinfo reads from the file, one per page.
std::vector<std::pair<int, int>> PdfPageSizes(const fs::path& pdf) {
  const fs::path out = pdf.string() + ".txt";
  const std::string command = "pdfinfo -f 1 -l 99 '" + pdf.string() + "' > '" + out.string() + "' 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(out);
  std::vector<std::pair<int, int>> sizes;
  const std::regex line(R"(Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts)");
  for (std::string text; std::getline(in, text);) {
    std::smatch m;
    if (std::regex_search(text, m, line))
      sizes.emplace_back(static_cast<int>(std::stod(m[1]) + 0.5), static_cast<int>(std::stod(m[2]) + 0.5));
  }
  return sizes;
}

constexpr std::pair<int, int> kA4Portrait{595, 842}, kA4Landscape{842, 595}, kA3Portrait{842, 1191};

class DiagramPrintTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    QSettings::GetInstance()->SetUseUndo(1);
    ASSERT_TRUE(doc.OnNewDocument());
    doc.AddView(&view);
    view.SetWindow(&window);
    view.OnInitialUpdate();
  }
  void TearDown() override {
    view.SetWindow(nullptr);
    doc.RemoveView(&view);
    FreshSettingsTest::TearDown();
  }
  QDocSxe* Page(int i) { return doc.GetPageDoc(i); }
  void SetOrientation(int page, EnumPageOri ori, short paper = 9) {
    QPagePrintSettings print = Page(page)->Get_Page_Print_Settings();
    print.SetPaperSizeEnum(paper);
    const CSize sheet = QUtilsDraw::Sniff_Page_Size(paper, CString());
    print.SetSheetSize(sheet);
    print.SetOrientation(ori);
    Page(page)->Set_Page_Print_Settings(print);
    Page(page)->RecalculatePageSize();
  }
  // The page split into across × down sheets at the print zoom.
  void Split(int page, CSize sheets, int zoom = 100) {
    QPageSizeSettings size = Page(page)->Get_Page_Size_Settings();
    size.Set_Paper_Size_Source(PAPER_SIZE_SOURCE_PRINT);
    size.SetSheetsCount(sheets);
    Page(page)->Set_Page_Size_Settings(size);
    QPagePrintSettings print = Page(page)->Get_Page_Print_Settings();
    print.Set_Print_Zoom(zoom);
    print.Set_Zoom_or_Fit_to(ADJUST_ZOOM);
    Page(page)->Set_Page_Print_Settings(print);
    Page(page)->RecalculatePageSize();
  }

  testutil::TempDir dir;
  FakeShellUi ui;
  FakeViewWindow window{800, 600};
  Diagram doc;
  QSxeView view;
};

TEST_F(DiagramPrintTest, SheetsOfAPageAreMappedRowByRowAtThePrintZoom) {
  Split(0, CSize(2, 2));
  CJobPrinter printer;
  CMeasureDC dc(600);
  CPrintInfo info;
  doc.OnBeginPrinting(&dc, &info);
  EXPECT_EQ(info.GetMaxPage(), 4u);
  info.m_nCurPage = 3;  // row 2, column 1
  doc.SetupPrinterForPage(&dc, &info, false);
  EXPECT_EQ(doc.GetPrintSheetsAcross(), 2);
  EXPECT_EQ(doc.GetPrintSheetsDown(), 2);
  doc.PrepareDCForPrinting(&dc, &info, false);
  // 254 units an inch at zoom 100: a unit is a tenth of a millimetre on paper.
  EXPECT_EQ(dc.GetWindowExt(), CSize(254, 254));
  EXPECT_EQ(dc.GetViewportExt(), CSize(600, 600));
  doc.PrintPage(&dc, &info, &view, false);
  CRect printable;
  CPoint offset;
  const QPagePrintSettings print = Page(0)->Get_Page_Print_Settings();
  QUtilsDraw::Get_Intersection_PA_DA(printable, offset, Page(0)->Get_Page_Size_Settings().GetMargins(),
                                     print.GetSheetSize(), doc.GetCollectionPages()->GetPrinterSettings(),
                                     print.GetOrientation() == PAGE_ORI_LANDSCAPE, false);
  ASSERT_GT(printable.Height(), 0);
  EXPECT_EQ(dc.GetWindowOrg(), CPoint(0, printable.Height()));

  // At zoom 200 the same sheet shows half as much of the page.
  Split(0, CSize(2, 2), 200);
  doc.OnBeginPrinting(&dc, &info);
  info.m_nCurPage = 2;  // row 1, column 2
  doc.SetupPrinterForPage(&dc, &info, false);
  doc.PrepareDCForPrinting(&dc, &info, false);
  EXPECT_EQ(dc.GetWindowExt(), CSize(127, 127));
  doc.PrintPage(&dc, &info, &view, false);
  EXPECT_EQ(dc.GetWindowOrg().x, printable.Width() / 2);
}

TEST_F(DiagramPrintTest, APrintZoomOfZeroPrintsAtOnePercent) {
  QPagePrintSettings print = Page(0)->Get_Page_Print_Settings();
  print.Set_Print_Zoom(0);
  print.Set_Zoom_or_Fit_to(ADJUST_ZOOM);
  Page(0)->Set_Page_Print_Settings(print);
  CJobPrinter printer;
  CMeasureDC dc(600);
  CPrintInfo info;
  doc.OnBeginPrinting(&dc, &info);
  EXPECT_EQ(info.GetMaxPage(), 1u);
  info.m_nCurPage = 1;
  doc.SetupPrinterForPage(&dc, &info, false);
  doc.PrepareDCForPrinting(&dc, &info, false);
  EXPECT_EQ(dc.GetWindowExt(), CSize(25400, 25400));
  doc.PrintPage(&dc, &info, &view, false);
  const fs::path pdf = dir / "zero.pdf";
  CString error;
  EXPECT_TRUE(view.PrintToFile(FileSys::ToStoredPath(pdf), &error)) << error.GetString();
  EXPECT_EQ(PdfPageSizes(pdf).size(), 1u);
}

TEST_F(DiagramPrintTest, PagesKeepTheirOwnPaperAndThePrinterIsResetOnlyWhereItChanges) {
  for (const wchar_t* name : {L"2", L"3", L"4"}) doc.AddPageByName(name);
  SetOrientation(0, PAGE_ORI_PORTRAIT);
  SetOrientation(1, PAGE_ORI_LANDSCAPE);
  SetOrientation(2, PAGE_ORI_LANDSCAPE);
  SetOrientation(3, PAGE_ORI_PORTRAIT, 8);  // A3
  doc.SetCurrentPage(2, false);

  {
    CJobPrinter printer;
    CMeasureDC dc(600);
    CPrintInfo info;
    doc.OnBeginPrinting(&dc, &info);
    for (UINT p = 1; p <= 4; ++p) {
      info.m_nCurPage = p;
      doc.SetupPrinterForPage(&dc, &info, false);
    }
    // Portrait A4 (orientation, paper), landscape (orientation), the same again
    // (nothing), portrait A3 (orientation, paper).
    EXPECT_EQ(printer.GetResets(), 5);
    doc.OnEndPrinting(&dc, &info);
  }

  const fs::path pdf = dir / "mixed.pdf";
  ui.files.push_back(FileSys::ToStoredPath(pdf));
  EXPECT_EQ(view.OnExportPdf(), FileSys::ToStoredPath(pdf));
  EXPECT_EQ(PdfPageSizes(pdf), (std::vector<std::pair<int, int>>{kA4Portrait, kA4Landscape, kA4Landscape, kA3Portrait}));
  // Every page was current while printing; the one before is current again.
  EXPECT_EQ(doc.GetCurrentPageIndex(), 2);
  EXPECT_EQ(ui.opened, std::vector<CString>{FileSys::ToStoredPath(pdf)});
  ASSERT_FALSE(ui.statuses.empty());
  EXPECT_EQ(ui.statuses.back().text, Tr(L"ids_export_pdf_done"));
  // The printer of the job is gone again.
  EXPECT_EQ(PrinterInfo::GetPrinterDefaults(), nullptr);
}

TEST_F(DiagramPrintTest, APdfThatCannotBeWrittenIsReportedAndNotOpened) {
  const fs::path pdf = dir / "limited.pdf";
  ui.files.push_back(FileSys::ToStoredPath(pdf));
  // Root writes anywhere: a file-size limit makes the write fail.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 512;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const CString written = view.OnExportPdf();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_TRUE(written.IsEmpty());
  EXPECT_TRUE(ui.opened.empty());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].Left(Tr(L"ids_export_pdf_failed").GetLength()), Tr(L"ids_export_pdf_failed"));
  EXPECT_FALSE(fs::exists(pdf));
  // A cancelled path writes and says nothing.
  ui.messages.clear();
  EXPECT_TRUE(view.OnExportPdf().IsEmpty());
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DiagramPrintTest, HelperLinesThatAreNotPrintedStayOutOfThePdf) {
  std::vector<bool> seen;
  HelperProbe::seen = &seen;
  doc.Add(new HelperProbe);
  const bool shown = CDrawObj::m_bShow_helper_lines, printed = CDrawObj::m_b_print_helper_lines;
  CDrawObj::m_bShow_helper_lines = true;
  CDrawObj::m_b_print_helper_lines = false;
  ui.files.push_back(FileSys::ToStoredPath(dir / "h.pdf"));
  view.OnExportPdf();
  const bool after = CDrawObj::m_bShow_helper_lines;
  CDrawObj::m_bShow_helper_lines = shown;
  CDrawObj::m_b_print_helper_lines = printed;
  HelperProbe::seen = nullptr;
  EXPECT_EQ(seen, std::vector<bool>{false});
  EXPECT_TRUE(after);
}

// The yellow discs a pin carries on the screen with View > Outlet Numbers: how many
// pixels of an RGB image show them.
int YellowPixels(const std::vector<unsigned char>& rgb) {
  int yellow = 0;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3)
    if (rgb[i] > 200 && rgb[i + 1] > 200 && rgb[i + 2] < 100) ++yellow;
  return yellow;
}

// Page 1 of the PDF drawn at 72 dots an inch, as RGB.
std::vector<unsigned char> PdfPixels(const fs::path& pdf) {
  const fs::path out = pdf.string() + "-rgb";
  const std::string command = "pdftoppm -r 72 -singlefile -f 1 -l 1 '" + pdf.string() + "' '" + out.string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(out.string() + ".ppm", std::ios::binary);
  std::string magic;
  int width = 0, height = 0, top = 0;
  in >> magic >> width >> height >> top;
  in.get();
  EXPECT_EQ(magic, "P6");
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
  in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
  return rgb;
}

// The numbers the screen puts on pins (View > Outlet Numbers) are an aid of the screen:
// the PDF and an exported image show the drawing without them.
TEST_F(DiagramPrintTest, PinNumbersOfTheScreenStayOffThePdfAndTheImage) {
  for (int x = 1000; x <= 3000; x += 500) doc.Add(new QRect(CRect(x, 1000, x, 1000), CDrawObj::shapeOutlet));
  struct NumbersShown {
    bool old = CDrawObj::m_bShowoutletnumbers;
    NumbersShown() { CDrawObj::m_bShowoutletnumbers = true; }
    ~NumbersShown() { CDrawObj::m_bShowoutletnumbers = old; }
  } shown;
  // On the screen they show.
  const CRect page = Page(0)->GetRect();
  CImageSurface screen(page.Width() / 4, page.Height() / 4);
  QCommonView::DrawDocArea(screen.GetDC(), &doc, page, screen.Width(), screen.Height(), false);
  std::vector<unsigned char> rgb;
  for (int y = 0; y < screen.Height(); ++y)
    for (int x = 0; x < screen.Width(); ++x) {
      const COLORREF c = screen.GetPixel(x, y);
      rgb.insert(rgb.end(), {GetRValue(c), GetGValue(c), GetBValue(c)});
    }
  ASSERT_GT(YellowPixels(rgb), 10) << "the numbers are drawn on the screen";

  const fs::path pdf = dir / "pins.pdf";
  ui.files.push_back(FileSys::ToStoredPath(pdf));
  ASSERT_EQ(view.OnExportPdf(), FileSys::ToStoredPath(pdf));
  EXPECT_EQ(YellowPixels(PdfPixels(pdf)), 0);

  std::vector<CString> written;
  ASSERT_TRUE(view.Export(1, 1, FileSys::ToStoredPath(dir / "pins.png"), &doc, false, 0, written));
  RasterImage image;
  ASSERT_TRUE(image.Load(dir / "pins.png"));
  std::vector<unsigned char> pixels;
  for (size_t i = 0; i < image.GetRgba().size(); i += 4)
    pixels.insert(pixels.end(), {image.GetRgba()[i], image.GetRgba()[i + 1], image.GetRgba()[i + 2]});
  EXPECT_EQ(YellowPixels(pixels), 0);
  EXPECT_TRUE(CDrawObj::m_bShowoutletnumbers) << "the screen shows them again";
}

TEST_F(DiagramPrintTest, TheCurrentPageAlonePrintsItsOwnSheets) {
  doc.AddPageByName(L"2");
  doc.AddPageByName(L"3");
  Split(1, CSize(2, 1));
  doc.SetCurrentPage(1, false);
  PdfDriver driver(FileSys::ToStoredPath(dir / "current.pdf"));
  EXPECT_TRUE(view.ExecuteCommand(QSxeView::kCmdPrintCurrentPage));
  EXPECT_EQ(driver.prints, 1);
  EXPECT_EQ(PdfPageSizes(dir / "current.pdf").size(), 2u);
  EXPECT_FALSE(view.IsPrintingCurrentPage());
  EXPECT_EQ(doc.GetCurrentPageIndex(), 1);
  // The whole diagram.
  EXPECT_TRUE(view.ExecuteCommand(Cmd::FilePrint));
  EXPECT_EQ(PdfPageSizes(dir / "current.pdf").size(), 4u);
}

TEST_F(DiagramPrintTest, ThePreviewOpensAtTheCurrentPageWithThePagesListDisabled) {
  doc.AddPageByName(L"2");
  doc.AddPageByName(L"3");
  Split(0, CSize(2, 2));
  doc.SetCurrentPage(2, false);
  PagesPanes panes;
  PdfDriver driver(FileSys::ToStoredPath(dir / "unused.pdf"));
  EXPECT_TRUE(view.ExecuteCommand(Cmd::FilePrintPreview));
  EXPECT_EQ(driver.previewStart, 6u);  // four sheets of page 1, one of page 2
  EXPECT_EQ(panes.listStates, (std::vector<bool>{false, true}));
  EXPECT_EQ(doc.GetCurrentPageIndex(), 2);
}

TEST_F(DiagramPrintTest, DirectPrintingHandsAPdfToThePrintSystem) {
  {
    ScriptedLp system(dir / "bin");
    EXPECT_EQ(GetDefaultPrinterName(), L"office");
    CString error;
    EXPECT_TRUE(view.PrintDirect(CString(), &error)) << error.GetString();
    EXPECT_EQ(system.Args().substr(0, 13), "-d office -- ");
    EXPECT_EQ(PdfPageSizes(dir / "bin" / "printed.pdf").size(), 1u);
    EXPECT_TRUE(view.PrintDirect(L"lab", &error));
    EXPECT_EQ(system.Args().substr(0, 10), "-d lab -- ");
    // A printer name the print system would read as an option is refused.
    EXPECT_FALSE(view.PrintDirect(L"-h", &error));
  }
  ScriptedLp failing(dir / "bin2", 1);
  CString error;
  EXPECT_FALSE(view.PrintDirect(CString(), &error));
  EXPECT_FALSE(error.IsEmpty());
}

}  // namespace

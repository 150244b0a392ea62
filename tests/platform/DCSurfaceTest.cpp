// Surfaces: PNG, PDF with pages of their own sizes, SVG.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <regex>
#include <sstream>

#include "Surfaces.h"
#include "TestUtil.h"

namespace {

// Exports through the PDF, PNG, SVG and cairo surfaces and examines what comes out, as file bytes
// read by ReadAll, as pixels, or as the report of the pdfinfo tool run through Shell. DrawSample
// supplies the same small drawing to the PDF and SVG tests. Files go into a temporary directory of
// each test, and a document has to be closed before its file is read. Shell returns an empty
// string if the command cannot be started; with a missing pdfinfo the page patterns simply fail to
// match.
std::string Shell(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  return out;
}

// Binary mode keeps the bytes unchanged for exact comparison. A file that cannot be opened reads
// as an empty string.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void DrawSample(CDC& dc) {
  // The free mapping mode must come before the extents, which fixed modes ignore. 254 units per
  // inch make one unit 0.1 mm on any resolution, so the rectangle is 90 by 40 mm.
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExt(254, 254);
  dc.SetViewportExt(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
  dc.Rectangle(100, 100, 1000, 500);
  CFont f;
  f.CreatePointFont(100, L"Arial", &dc);
  dc.SelectObject(&f);
  dc.TextOut(120, 120, CString(L"Kestrova"));
  // The local font is selected out before it is destroyed on return.
  dc.SelectStockObject(SYSTEM_FONT);
}

TEST(DCSurface, PdfPagesKeepTheirOwnSizesAndOutputIsReproducible) {
  testutil::TempDir dir;
  const auto write = [&](const std::string& name) {
    CPdfDocument pdf(dir / name);
    CDC* p1 = pdf.StartPage(210, 297);  // A4 portrait
    EXPECT_NE(p1, nullptr);
    DrawSample(*p1);
    CDC* p2 = pdf.StartPage(420, 297);  // A3 landscape
    EXPECT_NE(p2, nullptr);
    DrawSample(*p2);
    EXPECT_TRUE(pdf.Close());
    EXPECT_EQ(pdf.PageCount(), 2);
  };
  write("a.pdf");
  const std::string info = Shell("pdfinfo -f 1 -l 2 '" + (dir / "a.pdf").string() + "' 2>&1");
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +2\\n"))) << info;
  // Sizes are in points: 210 mm is 210 / 25.4 * 72 = 595.28. The second page must report its own
  // width, not that of the first.
  EXPECT_TRUE(std::regex_search(info, std::regex("Page +1 size: +595.27\\d* x 841.8\\d* pts \\(A4\\)"))) << info;
  EXPECT_TRUE(std::regex_search(info, std::regex("Page +2 size: +1190.5\\d* x 841.8\\d* pts \\(A3\\)"))) << info;
  write("b.pdf");
  EXPECT_EQ(ReadAll(dir / "a.pdf"), ReadAll(dir / "b.pdf"));
}

// The creation date is the time of export; an epoch in SOURCE_DATE_EPOCH pins it.
TEST(DCSurface, PdfCarriesTheTimeOfExportUnlessAnEpochIsGiven) {
  testutil::TempDir dir;
  const auto exported = [&](const char* epoch) {
    const char* old = std::getenv("SOURCE_DATE_EPOCH");
    // The value is copied because setenv may invalidate the pointer from getenv; afterwards the
    // pointer only tells whether the variable was set.
    const std::string kept = old ? old : "";
    if (epoch) setenv("SOURCE_DATE_EPOCH", epoch, 1); else unsetenv("SOURCE_DATE_EPOCH");
    CPdfDocument pdf(dir / "dated.pdf");
    DrawSample(*pdf.StartPage(100, 100));
    EXPECT_TRUE(pdf.Close());
    if (old) setenv("SOURCE_DATE_EPOCH", kept.c_str(), 1); else unsetenv("SOURCE_DATE_EPOCH");
    std::smatch m;
    const std::string bytes = ReadAll(dir / "dated.pdf");
    // Takes the 14 digits from year to second, with or without the D: prefix, and returns an empty
    // string if there is no date.
    return std::regex_search(bytes, m, std::regex("/CreationDate \\((?:D:)?(\\d{14})")) ? m[1].str() : std::string();
  };
  const auto stamp = [](std::time_t when) {
    std::tm tm{};
    // UTC in the same fixed-width form, so comparing the strings also compares the times.
    gmtime_r(&when, &tm);
    char text[16] = {};
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &tm);
    return std::string(text);
  };
  // Stamps on both sides of the export bracket its date without needing an exact second.
  const std::string before = stamp(std::time(nullptr));
  const std::string now = exported(nullptr);
  const std::string after = stamp(std::time(nullptr));
  EXPECT_GE(now, before);
  EXPECT_LE(now, after);
  EXPECT_EQ(exported("1797292800"), "20261215000000");
  EXPECT_GE(exported("next week"), before) << "a bad epoch is not taken";
}

TEST(DCSurface, UnclosedOrEmptyPdfLeavesAnExistingFileAlone) {
  testutil::TempDir dir;
  const auto file = dir / "keep.pdf";
  { std::ofstream(file) << "old"; }
  {
    CPdfDocument pdf(file);
    pdf.StartPage(100, 100);
  }  // dropped without Close
  EXPECT_EQ(ReadAll(file), "old");
  CPdfDocument empty(file);
  // Close fails because no page was started, and the failure must not truncate the file either.
  EXPECT_FALSE(empty.Close());
  EXPECT_EQ(ReadAll(file), "old");
}

TEST(DCSurface, PngAndSvgFilesAreWritten) {
  testutil::TempDir dir;
  CImageSurface img(64, 32);
  img.GetDC().FillSolidRect(0, 0, 10, 10, RGB(255, 0, 0));
  ASSERT_TRUE(img.SavePng(dir / "x.png"));
  const std::string png = ReadAll(dir / "x.png");
  ASSERT_GT(png.size(), 8u);
  // The signature of a PNG file has its three letters after one leading byte.
  EXPECT_EQ(png.substr(1, 3), "PNG");

  CSvgDocument svg(dir / "x.svg", 100, 50);
  DrawSample(svg.GetDC());
  ASSERT_TRUE(svg.Close());
  const std::string text = ReadAll(dir / "x.svg");
  EXPECT_NE(text.find("<svg"), std::string::npos);
  // The size is given in millimetres: 100 / 25.4 * 72 = 283.46 points.
  EXPECT_NE(text.find("width=\"283.46"), std::string::npos) << text.substr(0, 300);
}

TEST(DCSurface, ContextOnAHandedInCairoKeepsItsMatrixAsBase) {
  // A target whose own matrix already moves everything by (30, 40), as a
  // window's paint context does with its scroll offset.
  CImageSurface img(200, 200);
  cairo_t* cr = cairo_create(img.Surface());
  cairo_translate(cr, 30, 40);
  cairo_matrix_t before;
  cairo_get_matrix(cr, &before);
  {
    // The inner block ends the context before the matrix is read again, so the check covers what
    // its destructor leaves behind.
    CDC dc(cr, ScreenCaps(200, 200));
    dc.FillSolidRect(0, 0, 10, 10, RGB(0, 0, 255));
  }
  cairo_matrix_t after;
  cairo_get_matrix(cr, &after);
  EXPECT_EQ(after.x0, before.x0);
  EXPECT_EQ(after.y0, before.y0);
  cairo_destroy(cr);
  // The square at the logical origin lands on 30..40 by 40..50. Had the base matrix been dropped,
  // pixel (5, 5) would be blue instead.
  EXPECT_EQ(img.GetPixel(35, 45), RGB(0, 0, 255));
  EXPECT_EQ(img.GetPixel(5, 5), RGB(255, 255, 255));
}

}  // namespace

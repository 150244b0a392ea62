#include <gtest/gtest.h>

#include <cairo.h>
#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "LogProbe.h"
#include "Surfaces.h"
#include "TestUtil.h"
#include "Markup.h"
#include "documents/DocumentImage.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "documents/QDocVnq.h"
#include "documents/QFontCollection.h"
#include "documents/QPort.h"
#include "documents/QuickPainter.h"
#include "drawing/DRAWOBJ.h"
#include "electrical/QICD.h"

namespace {

namespace fs = std::filesystem;

// A part symbol: a frame of 200 by 100 units with a bar across its middle.
const char* const kSymbol =
    "<document type=\"Kestrova zdg\" version=\"12\" t=\"K\">\n"
    "<layers><layer name=\"0\" v=\"1\">"
    "<polyline pts=\"-100,-50,100,-50,100,50,-100,50,-100,-50\"/>"
    "<line pts=\"-100,0,100,0\"/>"
    "</layer></layers>\n"
    "</document>\n";

void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

CString Stored(const fs::path& path) { return CString(path.string()); }

// Whether a pixel within one of (x, y) is dark.
bool DarkNear(const CImageSurface& image, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const COLORREF c = image.GetPixel(x + dx, y + dy);
      if (c != CLR_INVALID && GetRValue(c) + GetGValue(c) + GetBValue(c) < 300) return true;
    }
  return false;
}

// Whether any pixel of the rectangle is dark.
bool AnyDark(const CImageSurface& image, const CRect& r) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const COLORREF c = image.GetPixel(x, y);
      if (c != CLR_INVALID && GetRValue(c) + GetGValue(c) + GetBValue(c) < 300) return true;
    }
  return false;
}

bool AllWhite(const CImageSurface& image) {
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (image.GetPixel(x, y) != RGB(255, 255, 255)) return false;
  return true;
}

// An IC symbol of 7 pins a side: its body 240 by 400 units, its half extents 120 by 200.
void WriteIc(const fs::path& path) {
  QFontCollection fonts;
  QDocVnq doc(&fonts);
  QICD icd;
  icd.m_outletsInverted = L"1";
  doc.SetIcd(icd);
  ASSERT_TRUE(doc.WriteToFile(Stored(path)));
}

class QPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(dir / "relay.zdg", kSymbol);
    WriteFile(dir / "RELAY2.ZDG", kSymbol);
    WriteIc(dir / "timer.vnqd");
    WriteFile(dir / "damaged.zdg", "<document type=\"Kestrova zdg\" version=\"12\"><layers>");
    WriteFile(dir / "damaged.vnqd", "<document type=\"Kestrova vnqd\"><vnqd");
    WriteFile(dir / "newer.zdg", "<document type=\"Kestrova zdg\" version=\"13\"></document>");
    WriteFile(dir / "notes.txt", kSymbol);
  }
  CString Path(const char* name) const { return Stored(dir / name); }

  testutil::TempDir dir;
};

// The part symbol (half extents 100 by 50 into 200 pixels: scale 2, two units a pixel)
// spans 100 by 50 pixels about the centre; the IC symbol (half extents 120 by 200: scale
// 2, four units a pixel) has its body from 70 to 130 across and 50 to 150 down, and pin 1,
// 30 pixels above the centre, drawn inverted.
TEST_F(QPortTest, DrawsSymbolsAndIcSymbolsIntoImages) {
  struct Probe {
    int x, y;
    bool dark;
  };
  struct Case {
    const char* file;
    std::vector<Probe> probes;
  } cases[] = {
      {"relay.zdg", {{50, 100, true}, {150, 100, true}, {100, 75, true}, {100, 125, true}, {100, 100, true},
                     {100, 88, false}, {40, 100, false}, {5, 5, false}}},
      {"RELAY2.ZDG", {{50, 100, true}, {100, 75, true}, {100, 88, false}}},
      {"timer.vnqd", {{70, 100, true}, {130, 100, true}, {100, 50, true}, {100, 150, true},
                      {100, 100, false}, {68, 70, true}, {68, 90, false}, {5, 5, false}}},
  };
  for (const Case& c : cases) {
    CImageSurface image(200, 200);
    EXPECT_EQ(QPort::Path2Image(Path(c.file), &image.GetDC(), 200, 200, CSize(0, 0), 0), 0) << c.file;
    for (const Probe& p : c.probes) EXPECT_EQ(DarkNear(image, p.x, p.y), p.dark) << c.file << " " << p.x << "," << p.y;
  }
}

// A file that cannot be drawn draws nothing and says why.
TEST_F(QPortTest, FilesThatDoNotLoadDrawNothing) {
  struct Case {
    const char* file;
    int result;
  } cases[] = {
      {"missing.zdg", -9}, {"missing.vnqd", -9}, {"damaged.zdg", -1}, {"damaged.vnqd", -1},
      {"newer.zdg", -60},  {"notes.txt", QPort::kUnknownKind},
  };
  for (const Case& c : cases) {
    CImageSurface image(100, 100);
    EXPECT_EQ(QPort::Path2Image(Path(c.file), &image.GetDC(), 100, 100, CSize(0, 0), 0), c.result) << c.file;
    EXPECT_TRUE(AllWhite(image)) << c.file;
    QuickPainter painter;
    CImageSurface cached(100, 100);
    EXPECT_EQ(painter.Path2Image(Path(c.file), &cached.GetDC(), 100, 100, CSize(0, 0), 0), c.result) << c.file;
    EXPECT_TRUE(AllWhite(cached)) << c.file;
  }
}

// The painter reads a file once and draws it from memory until its kind is reset; a
// failure is logged once, and a file that failed is tried again.
TEST_F(QPortTest, QuickPainterKeepsWhatItLoaded) {
  QuickPainter painter;
  for (const char* file : {"relay.zdg", "timer.vnqd"}) {
    CImageSurface first(200, 200);
    ASSERT_EQ(painter.Path2Image(Path(file), &first.GetDC(), 200, 200, CSize(0, 0), 0), 0) << file;
    fs::remove(dir / file);
    CImageSurface second(200, 200);
    EXPECT_EQ(painter.Path2Image(Path(file), &second.GetDC(), 200, 200, CSize(0, 0), 0), 0) << file;
    EXPECT_EQ(second.PngBytes(), first.PngBytes()) << file;
  }
  // Resetting one kind forgets that kind only.
  painter.Reset_Vnqd();
  CImageSurface image(200, 200);
  EXPECT_EQ(painter.Path2Image(Path("timer.vnqd"), &image.GetDC(), 200, 200, CSize(0, 0), 0), -9);
  EXPECT_EQ(painter.Path2Image(Path("relay.zdg"), &image.GetDC(), 200, 200, CSize(0, 0), 0), 0);
  painter.Reset_Zdg();
  const int before = testutil::LogRecordsFrom("..\\common\\QuickPainter");
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(painter.Path2Image(Path("relay.zdg"), &image.GetDC(), 200, 200, CSize(0, 0), 0), -9);
  EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\QuickPainter") - before, 1);
  WriteFile(dir / "relay.zdg", kSymbol);
  CImageSurface again(200, 200);
  EXPECT_EQ(painter.Path2Image(Path("relay.zdg"), &again.GetDC(), 200, 200, CSize(0, 0), 0), 0);
  EXPECT_TRUE(DarkNear(again, 75, 100));
}

// A symbol's preview shows no emphasised outlets, and the switch is left as it was.
TEST_F(QPortTest, QuickPainterLeavesTheOutletEmphasisAsItWas) {
  QuickPainter painter;
  for (bool emphasis : {true, false}) {
    CDrawObj::m_bEmphasizeOutlets = emphasis;
    CImageSurface image(100, 100);
    painter.Path2Image(Path("relay.zdg"), &image.GetDC(), 100, 100, CSize(0, 0), 0);
    EXPECT_EQ(CDrawObj::m_bEmphasizeOutlets, emphasis);
  }
  CDrawObj::m_bEmphasizeOutlets = false;
}

TEST(QuickPainter, OneInstanceUntilDeleted) {
  QuickPainter* painter = QuickPainter::GetQuickPainter();
  EXPECT_EQ(QuickPainter::GetQuickPainter(), painter);
  QuickPainter::DeleteQuickPainter();
  QuickPainter::DeleteQuickPainter();  // twice is harmless
  EXPECT_NE(QuickPainter::GetQuickPainter(), nullptr);
  QuickPainter::DeleteQuickPainter();
}

// The exported functions, called as a C program calls them: by their plain names, on a
// Cairo context of the caller's.
TEST_F(QPortTest, ExportedFunctionsForOtherPrograms) {
  using GetImageFn = int (*)(const char*, cairo_t*, int, int, int);
  using GetItemSizeFn = int (*)(const char*);
  auto getImage = reinterpret_cast<GetImageFn>(dlsym(RTLD_DEFAULT, "GetImage"));
  auto getItemSize = reinterpret_cast<GetItemSizeFn>(dlsym(RTLD_DEFAULT, "GetItemSize"));
  ASSERT_NE(getImage, nullptr);
  ASSERT_NE(getItemSize, nullptr);

  const std::string relay = (dir / "relay.zdg").string();
  CImageSurface image(200, 200);
  cairo_t* cr = cairo_create(image.Surface());
  cairo_scale(cr, 2, 2);  // the caller's own units: the image is drawn 400 pixels wide
  EXPECT_EQ(getImage(relay.c_str(), cr, 100, 100, 0), KESTROVA_IMAGE_DRAWN);
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  EXPECT_EQ(matrix.xx, 2.0);  // the context is given back as it came
  cairo_destroy(cr);
  // 100 of the caller's units wide: the next round scale above 100 / 50 is 3, so the
  // frame's left side lies 33.3 units left of the centre, and 66.7 pixels.
  EXPECT_TRUE(DarkNear(image, 33, 100));
  EXPECT_TRUE(DarkNear(image, 167, 100));
  EXPECT_TRUE(DarkNear(image, 100, 67));
  EXPECT_FALSE(DarkNear(image, 100, 83));

  struct Case {
    std::string file;
    int result;
  } failures[] = {
      {"missing.zdg", KESTROVA_IMAGE_MISSING}, {"missing.sxe", KESTROVA_IMAGE_MISSING},
      {"damaged.vnqd", KESTROVA_IMAGE_DAMAGED},
      {"newer.zdg", KESTROVA_IMAGE_NEWER},     {"notes.txt", KESTROVA_IMAGE_UNKNOWN_KIND},
  };
  for (const Case& c : failures) {
    const std::string path = (dir / c.file).string();
    CImageSurface blank(100, 100);
    cairo_t* context = cairo_create(blank.Surface());
    EXPECT_EQ(getImage(path.c_str(), context, 100, 100, 0), c.result) << c.file;
    cairo_destroy(context);
    EXPECT_TRUE(AllWhite(blank)) << c.file;
    EXPECT_EQ(getItemSize(path.c_str()), c.result) << c.file;
  }
  CImageSurface blank(10, 10);
  cairo_t* context = cairo_create(blank.Surface());
  EXPECT_EQ(getImage(nullptr, context, 10, 10, 0), KESTROVA_IMAGE_BAD_ARGUMENT);
  EXPECT_EQ(getImage(relay.c_str(), nullptr, 10, 10, 0), KESTROVA_IMAGE_BAD_ARGUMENT);
  EXPECT_EQ(getImage(relay.c_str(), context, 0, 10, 0), KESTROVA_IMAGE_BAD_ARGUMENT);
  cairo_destroy(context);
  EXPECT_EQ(getItemSize(nullptr), KESTROVA_IMAGE_BAD_ARGUMENT);
}

// Sizes come packed, the height above the width; a size that does not fit is an error,
// never a number that reads as a different size or as an error.
TEST_F(QPortTest, ItemSizes) {
  CSize symbol;
  ASSERT_EQ(QPort::GetSize(Path("relay.zdg"), symbol), 0);
  EXPECT_GT(symbol.cx, symbol.cy);
  EXPECT_EQ(GetItemSize((dir / "relay.zdg").string().c_str()), symbol.cy * 65536 + symbol.cx);
  // The IC symbol's half extents 120 by 200, halved.
  EXPECT_EQ(GetItemSize((dir / "timer.vnqd").string().c_str()), 100 * 65536 + 60);

  // A symbol 140000 units wide does not fit the packed width.
  WriteFile(dir / "long.zdg",
            "<document type=\"Kestrova zdg\" version=\"12\"><layers><layer name=\"0\" v=\"1\">"
            "<line pts=\"-70000,0,70000,0\"/></layer></layers></document>");
  EXPECT_EQ(GetItemSize((dir / "long.zdg").string().c_str()), KESTROVA_IMAGE_TOO_LARGE);
  // One whose half height lies above 32767 would turn the packed value negative.
  WriteFile(dir / "tall.zdg",
            "<document type=\"Kestrova zdg\" version=\"12\"><layers><layer name=\"0\" v=\"1\">"
            "<line pts=\"0,-40000,0,40000\"/></layer></layers></document>");
  EXPECT_EQ(GetItemSize((dir / "tall.zdg").string().c_str()), KESTROVA_IMAGE_TOO_LARGE);
}

// A diagram of two pages whose second page is current: the first holds a bar, the
// second a frame 1000 units wide and 2000 high with a bar 100 above its bottom.
const char* const kDiagram =
    "<document type=\"Kestrova sxe\" version=\"12\">\n"
    "<pages current=\"1\">"
    "<page name=\"1\"><layers><layer name=\"0\" v=\"1\">"
    "<line pts=\"0,1000,3000,1000\"/></layer></layers></page>"
    "<page name=\"2\"><layers><layer name=\"0\" v=\"1\">"
    "<polyline pts=\"0,0,1000,0,1000,2000,0,2000,0,0\"/><line pts=\"0,1900,1000,1900\"/>"
    "</layer></layers></page>"
    "</pages>\n"
    "</document>\n";

// Reads one drawing object from its element onto the page's current layer.
void AddObject(QDocSxe* page, const wchar_t* element) {
  CMarkup xml(element);
  ASSERT_TRUE(xml.FindElem());
  page->ProcessXmlElement(xml.GetTagName(), &xml, 0);
}

// A diagram draws its current page only, fitted into both sides of the target: a page
// taller than the target is not cut off at the bottom.
TEST(QCollectionPages, ToImageDrawsTheCurrentPageWhole) {
  QCollectionPages pages;
  pages.AddPageByName(L"1", true, true);
  pages.AddPageByName(L"2", true, true);
  ASSERT_EQ(pages.GetCount(), 2);
  AddObject(pages[0], L"<line pts=\"0,1000,3000,1000\"/>");
  AddObject(pages[1], L"<polyline pts=\"0,0,1000,0,1000,2000,0,2000,0,0\"/>");
  AddObject(pages[1], L"<line pts=\"0,1900,1000,1900\"/>");
  ASSERT_TRUE(pages.SetCurrentPage(1));

  CImageSurface image(200, 100);  // 20 units a pixel: the frame 50 by 100 pixels
  pages.ToImage(&image.GetDC(), 200, 100, CSize(0, 0), 0);
  EXPECT_TRUE(AnyDark(image, CRect(0, 40, 3, 60)));      // the frame's left side
  EXPECT_TRUE(AnyDark(image, CRect(47, 40, 53, 60)));    // its right side
  EXPECT_TRUE(AnyDark(image, CRect(20, 93, 30, 97)));    // the bar near its bottom, at 95
  EXPECT_FALSE(AnyDark(image, CRect(60, 0, 200, 100)));  // nothing of the first page
  EXPECT_EQ(image.GetDC().GetMapMode(), MM_TEXT);         // the context is given back

  ASSERT_TRUE(pages.SetCurrentPage(0));
  CImageSurface first(200, 100);
  pages.ToImage(&first.GetDC(), 200, 100, CSize(0, 0), 0);
  EXPECT_TRUE(AnyDark(first, CRect(0, 0, 200, 100)));
  EXPECT_FALSE(AnyDark(first, CRect(0, 50, 200, 100)));  // the bar lies along the top
}

// The current page of a diagram is drawn whole into a target wider than high: the page
// fits the shorter side (20 units a pixel), its used rectangle's corner at the target's.
TEST_F(QPortTest, DiagramsDrawTheirCurrentPage) {
  WriteFile(dir / "plant.sxe", kDiagram);
  CImageSurface image(200, 100);
  ASSERT_EQ(QPort::Path2Image(Path("plant.sxe"), &image.GetDC(), 200, 100, CSize(0, 0), 0), 0);
  EXPECT_TRUE(AnyDark(image, CRect(0, 40, 3, 60)));     // the frame's left side
  EXPECT_TRUE(AnyDark(image, CRect(48, 40, 53, 60)));   // its right side, 50 pixels on
  EXPECT_TRUE(AnyDark(image, CRect(20, 93, 30, 97)));  // the bar near its bottom, at 95
  EXPECT_FALSE(AnyDark(image, CRect(60, 0, 200, 100)));  // nothing of the first page

  // Kept by the painter: drawn again after the file is gone, inside its margin of 10.
  QuickPainter painter;
  CImageSurface first(210, 110);
  ASSERT_EQ(painter.Path2Image(Path("plant.sxe"), &first.GetDC(), 210, 110, CSize(0, 0), 0), 0);
  fs::remove(dir / "plant.sxe");
  CImageSurface second(210, 110);
  EXPECT_EQ(painter.Path2Image(Path("plant.sxe"), &second.GetDC(), 210, 110, CSize(0, 0), 0), 0);
  EXPECT_EQ(second.PngBytes(), first.PngBytes());
  EXPECT_FALSE(AnyDark(second, CRect(0, 0, 8, 110)));
  EXPECT_TRUE(AnyDark(second, CRect(10, 50, 13, 70)));
}

// The size of a diagram is half of what its current page uses.
TEST_F(QPortTest, DiagramSizes) {
  WriteFile(dir / "plant.sxe", kDiagram);
  const int size = GetItemSize((dir / "plant.sxe").string().c_str());
  ASSERT_GT(size, 0);
  EXPECT_NEAR(size & 0xFFFF, 500, 10);
  EXPECT_NEAR(size >> 16, 1000, 10);
  WriteFile(dir / "damaged.sxe", "<document type=\"Kestrova sxe\" version=\"12\"><pages>");
  EXPECT_EQ(GetItemSize((dir / "damaged.sxe").string().c_str()), KESTROVA_IMAGE_DAMAGED);
  EXPECT_EQ(GetItemSize((dir / "missing.sxe").string().c_str()), KESTROVA_IMAGE_MISSING);
}

}  // namespace

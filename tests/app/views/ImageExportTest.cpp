// The image export of a view: the export zoom by the drawing's size, the used area of
// an empty drawing, the frame, helper lines as printed, the zoom after a failure, a
// bitmap too large to make, the vector picture and its failure, the file names and the
// question about a completed name, the options and the list of written files, and a
// diagram written page by page.
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <type_traits>

#include "DC.h"
#include "FakeDialogs.h"
#include "FakeShellUi.h"
#include "FakeViewWindow.h"
#include "FakeZoomBoxes.h"
#include "FileSys.h"
#include "RasterImage.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "ViewTestDocs.h"
#include "drawing/DRAWOBJ.h"
#include "drawing/DrawRect.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "shell/CCmdUI.h"
#include "documents/QDocSxe.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"
#include "views/QViewExporter.h"

namespace {

namespace fs = std::filesystem;

CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

// A document that draws a black square at (100, 100, 300, 300) and records what it
// was asked for.
class ExportDoc : public viewtest::TestDoc {
 public:
  void Draw(CDC* dc, CView* view, const CRect* clip, bool grid, bool borders, int frame) override {
    viewtest::TestDoc::Draw(dc, view, clip, grid, borders, frame);
    helperLines.push_back(CDrawObj::m_bShow_helper_lines);
    if (dc) dc->FillSolidRect(100, 100, 200, 200, RGB(0, 0, 0));
  }
  std::vector<bool> helperLines;
};

RasterImage Load(const fs::path& file) {
  RasterImage image;
  EXPECT_TRUE(image.Load(file)) << file;
  return image;
}

// A view of the document on a window of 800 x 600 pixels, files in a folder of the test.
template <class Doc, class View>
class ExportFixture : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    if constexpr (std::is_base_of_v<QSxeDoc, Doc>) ASSERT_TRUE(doc.OnNewDocument());
    doc.AddView(&view);
    view.SetWindow(&window);
    view.OnInitialUpdate();
  }
  void TearDown() override {
    view.SetWindow(nullptr);
    doc.RemoveView(&view);
    FreshSettingsTest::TearDown();
  }
  CString PathOf(const std::string& name) { return FileSys::ToStoredPath(dir / name); }
  bool Export(int type, const CString& path, bool frame = false, COLORREF colour = 0) {
    written.clear();
    return view.Export(1, type, path, &doc, frame, colour, written);
  }

  testutil::TempDir dir;
  FakeShellUi ui;
  FakeZoomBoxes boxes;
  FakeViewWindow window{800, 600};
  Doc doc;
  View view;
  std::vector<CString> written;
};

using ImageExportTest = ExportFixture<ExportDoc, viewtest::TestView>;

TEST_F(ImageExportTest, TheExportZoomFallsAsTheDrawingGrows) {
  struct Band {
    int longerSide, zoom;
  } bands[] = {{1485, 200}, {6000, 200}, {6001, 100}, {12000, 100}, {12001, 50}, {30000, 50},
               {30001, 20}, {60000, 20}, {60001, 10}, {400000, 10}};
  for (const Band& b : bands) EXPECT_EQ(QCommonView::ExportZoom(b.longerSide), b.zoom) << b.longerSide;

  // An A4 page (1050 x 1485 pixels at 100 %) comes out at 200 %, the view's zoom kept.
  view.area = CRect(0, 0, 2100, 2970);
  view.SetZoom(75);
  ASSERT_TRUE(Export(1, PathOf("a4.png")));
  EXPECT_EQ(written, std::vector<CString>{PathOf("a4.png")});
  const RasterImage image = Load(dir / "a4.png");
  EXPECT_EQ(image.GetWidth(), 2100);
  EXPECT_EQ(image.GetHeight(), 2970);
  // The square of 200 units at 200 %: 200 pixels from pixel 100.
  EXPECT_EQ(image.GetPixel(150, 150), (ImageRgba{0, 0, 0, 255}));
  EXPECT_EQ(image.GetPixel(99, 99), (ImageRgba{255, 255, 255, 255})) << "on white";
  EXPECT_EQ(image.GetPixel(300, 300), (ImageRgba{255, 255, 255, 255}));
  EXPECT_EQ(view.GetZoom(), 75);
  EXPECT_EQ(doc.GetZoomView(), 75);
  // Type 0 draws the frame, reference grid and title block; type 1 does not; neither
  // the grid nor the sheet borders nor a clip rectangle.
  ASSERT_FALSE(doc.draws.empty());
  EXPECT_EQ(doc.draws.back().frame, 0);
  EXPECT_FALSE(doc.draws.back().grid);
  EXPECT_FALSE(doc.draws.back().borders);
  EXPECT_FALSE(doc.draws.back().hasClip);
  ASSERT_TRUE(Export(0, PathOf("a4-frame.png")));
  EXPECT_EQ(doc.draws.back().frame, 1);
}

TEST_F(ImageExportTest, AnEmptyDrawingExportsTheTenUnitSquareGrownBy20) {
  ASSERT_TRUE(Export(2, PathOf("used.png")));
  // 50 units a side at 200 %: 50 pixels.
  const RasterImage image = Load(dir / "used.png");
  EXPECT_EQ(image.GetWidth(), 50);
  EXPECT_EQ(image.GetHeight(), 50);
}

TEST_F(ImageExportTest, TheFrameIsAOnePixelBorderOfItsColour) {
  const ImageRgba white{255, 255, 255, 255}, red{255, 0, 0, 255};
  view.area = CRect(0, 0, 400, 300);
  ASSERT_TRUE(Export(1, PathOf("plain.png"), false, 0x0000FF));
  ASSERT_TRUE(Export(1, PathOf("framed.png"), true, 0x0000FF));
  const RasterImage plain = Load(dir / "plain.png");
  const RasterImage framed = Load(dir / "framed.png");
  const int w = framed.GetWidth(), h = framed.GetHeight();
  ASSERT_EQ(w, 400);
  ASSERT_EQ(h, 300);
  for (const CPoint& p : {CPoint(0, 0), CPoint(w - 1, 0), CPoint(0, h - 1), CPoint(w - 1, h - 1), CPoint(w / 2, 0),
                          CPoint(0, h / 2)}) {
    EXPECT_EQ(framed.GetPixel(p.x, p.y), red) << p.x << "," << p.y;
    EXPECT_EQ(plain.GetPixel(p.x, p.y), white) << p.x << "," << p.y;
  }
  EXPECT_EQ(framed.GetPixel(1, 1), white) << "one pixel only";
  EXPECT_EQ(framed.GetPixel(w - 2, h - 2), white);
}

TEST_F(ImageExportTest, HelperLinesAppearOnlyWhenPrintedAndComeBackAfter) {
  CDrawObj::m_bShow_helper_lines = true;
  CDrawObj::m_b_print_helper_lines = false;
  ASSERT_TRUE(Export(2, PathOf("a.png")));
  ASSERT_TRUE(view.Export(QCommonView::kWriterVector, 2, PathOf("a.svg"), &doc, false, 0, written));
  EXPECT_EQ(doc.helperLines, (std::vector<bool>{false, false}));
  EXPECT_TRUE(CDrawObj::m_bShow_helper_lines) << "shown again";
  CDrawObj::m_b_print_helper_lines = true;
  ASSERT_TRUE(Export(2, PathOf("b.png")));
  EXPECT_TRUE(doc.helperLines.back());
}

TEST_F(ImageExportTest, AFailureLeavesTheZoomAndTellsWhy) {
  view.SetZoom(150);
  // A folder that does not exist.
  EXPECT_FALSE(Export(1, PathOf("missing/plan.png")));
  EXPECT_TRUE(written.empty());
  EXPECT_EQ(view.GetZoom(), 150);
  EXPECT_FALSE(view.GetExportError().IsEmpty());
  EXPECT_FALSE(fs::exists(dir / "missing"));
  EXPECT_FALSE(view.Export(QCommonView::kWriterVector, 1, PathOf("missing/plan.svg"), &doc, false, 0, written))
      << "the vector writer reports that its file was not written";
  EXPECT_TRUE(written.empty());
  // An area wider than an image can be, even at 10 %: 700,000 units are 35,000 pixels.
  view.area = CRect(0, 0, 700000, 100);
  EXPECT_FALSE(Export(1, PathOf("wide.png")));
  EXPECT_EQ(view.GetZoom(), 150);
  EXPECT_NE(view.GetExportError().Find(L"35000"), -1) << view.GetExportError().GetString();
  EXPECT_FALSE(fs::exists(dir / "wide.png"));
  // An unknown export type has no area.
  view.area = CRect(0, 0, 400, 300);
  EXPECT_FALSE(Export(7, PathOf("seven.png")));
  EXPECT_EQ(view.GetZoom(), 150);
}

TEST_F(ImageExportTest, BmpAndSvgAreWritten) {
  view.area = CRect(0, 0, 400, 300);
  ASSERT_TRUE(Export(1, PathOf("plan.bmp")));
  const RasterImage bmp = Load(dir / "plan.bmp");
  EXPECT_EQ(bmp.GetType(), kImageBmp);
  EXPECT_EQ(bmp.GetPixel(150, 150), (ImageRgba{0, 0, 0, 255}));
  ASSERT_TRUE(view.Export(QCommonView::kWriterVector, 1, PathOf("plan.svg"), &doc, false, 0, written));
  std::ifstream in(dir / "plan.svg");
  const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  // 400 x 300 tenths of a millimetre.
  EXPECT_NE(svg.find("width=\"113.3"), std::string::npos) << svg.substr(0, 300);
}

TEST(ViewExporterNamesTest, ATypePickedDecidesElseAKnownExtensionIsKept) {
  struct Case {
    const wchar_t* typed;
    int filter, shown;
    const wchar_t* path;
    int writer;
  } cases[] = {// Left at the type shown: a known extension typed stays.
               {L"plan.PNG", 1, 1, L"plan.PNG", 1},
               {L"plan.Svg", 1, 1, L"plan.Svg", QCommonView::kWriterVector},
               {L"plan", 1, 1, L"plan.png", 1},
               {L"plan.emf", 1, 1, L"plan.emf.png", 1},
               // Another type picked: its extension, also over the one the chooser put on.
               {L"plan.png", 3, 1, L"plan.svg", QCommonView::kWriterVector},
               {L"plan.PNG", 2, 1, L"plan.bmp", 1},
               {L"plan.svg", 1, 3, L"plan.png", 1},
               {L"plan", 2, 1, L"plan.bmp", 1},
               {L"plan", 3, 1, L"plan.svg", QCommonView::kWriterVector},
               {L"a.b/plan", 2, 1, L"a.b/plan.bmp", 1}};
  for (const Case& c : cases) {
    const CString path = QViewExporter::CompletePath(c.typed, c.filter, c.shown);
    EXPECT_EQ(path, CString(c.path)) << c.typed;
    EXPECT_EQ(QViewExporter::WriterFor(path), c.writer) << c.typed;
  }
}

TEST_F(ImageExportTest, ACompletedNameThatExistsIsAskedAbout) {
  view.area = CRect(0, 0, 400, 300);
  {
    std::ofstream(dir / "plan.svg") << "old";
  }
  // "plan" with the SVG type: plan.svg exists; No shows the chooser again, Yes replaces.
  ui.files = {PathOf("plan"), PathOf("plan")};
  ui.typeAnswers = {3, 3};
  ui.answers = {IDNO, IDYES};
  EXPECT_TRUE(view.GetExporter().Export(1, false, 0));
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_NE(ui.messages[0].Find(L"plan.svg"), -1);
  EXPECT_EQ(ui.proposals.size(), 2u) << "asked for the file again after No";
  std::ifstream in(dir / "plan.svg");
  std::string head(5, ' ');
  in.read(head.data(), 5);
  EXPECT_EQ(head.substr(0, 4), "<?xm");
  // Cancel ends the export.
  ui.messages.clear();
  ui.files = {PathOf("plan")};
  ui.typeAnswers = {3};
  ui.answers = {IDCANCEL};
  EXPECT_FALSE(view.GetExporter().Export(1, false, 0));
}

TEST_F(ImageExportTest, TheSvgTypePickedWritesAnSvgOverTheExtensionTheChooserPutOn) {
  view.area = CRect(0, 0, 400, 300);
  // The chooser shows PNG first and puts ".png" on the name; the user picks SVG.
  ui.files = {PathOf("plan.png")};
  ui.typeAnswers = {3};
  EXPECT_TRUE(view.GetExporter().Export(1, false, 0));
  EXPECT_EQ(ui.typesShown, std::vector<int>{1});
  EXPECT_FALSE(fs::exists(dir / "plan.png"));
  std::ifstream in(dir / "plan.svg");
  const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(svg.find("<svg"), std::string::npos);
}

TEST_F(ImageExportTest, TheCommandTakesTheOptionsAndListsWhatWasWritten) {
  FakeDialogs dialogs;
  auto* square = new QRect(CRect(100, 100, 300, 300), CDrawObj::shapeRectangle);
  doc.model.Add(square);
  CCmdUIState state(QCommonView::kCmdExport);
  state.DoUpdate(&view);
  EXPECT_TRUE(state.enabled);

  // Without the options dialog the stored options serve and the status bar names the
  // files.
  QSettings::GetInstance()->SetExportType(1);
  view.area = CRect(0, 0, 400, 300);
  ui.files = {PathOf("first")};
  view.ExecuteCommand(QCommonView::kCmdExport);
  EXPECT_EQ(Load(dir / "first.png").GetWidth(), 400);
  ASSERT_FALSE(ui.statuses.empty());
  EXPECT_NE(ui.statuses.back().text.Find(L"first.png"), -1);
  // A new document proposes its title in the folder of a first save, a saved one its
  // own name and folder.
  doc.SetTitle(L"Kestrova1");
  ui.files = {CString()};
  view.ExecuteCommand(QCommonView::kCmdExport);
  EXPECT_EQ(ui.proposals.back(), FileSys::ToStoredPath(FileSys::ToFsPath(doc.GetDefaultFolder()) / "Kestrova1"));
  doc.SetPathName(PathOf("plan.zdg"), false);
  ui.files = {CString()};
  view.ExecuteCommand(QCommonView::kCmdExport);
  EXPECT_EQ(ui.proposals.back(), PathOf("plan"));

  // The options chosen are stored even when the file chooser is then cancelled.
  std::vector<int> typesGiven;
  dialogs.imageExportOptions = [&](IDialogs::ImageExportOptions& o) {
    typesGiven.push_back(o.type);
    o.type = 2;
    o.frame = true;
    o.colour = RGB(0, 128, 0);
    return true;
  };
  std::vector<CString> listed;
  dialogs.exportedFiles = [&](const std::vector<CString>& files, const CString&) { listed = files; };
  ui.files = {CString()};
  view.ExecuteCommand(QCommonView::kCmdExport);
  EXPECT_EQ(QSettings::GetInstance()->GetExportType(), 2);
  EXPECT_EQ(QSettings::GetInstance()->GetExportFrame(), 1);
  EXPECT_EQ(QSettings::GetInstance()->GetExportColor(), RGB(0, 128, 0));
  EXPECT_TRUE(listed.empty());

  ui.files = {PathOf("second.png")};
  view.ExecuteCommand(QCommonView::kCmdExport);
  EXPECT_EQ(listed, std::vector<CString>{PathOf("second.png")});
  EXPECT_EQ(typesGiven, (std::vector<int>{1, 2})) << "the dialog starts from the stored options";
  const RasterImage second = Load(dir / "second.png");
  EXPECT_EQ(second.GetPixel(0, 0), (ImageRgba{0, 128, 0, 255}));

  // A failure is told with its hint.
  ui.files = {PathOf("missing/third.png")};
  ui.messages.clear();
  view.ExecuteCommand(QCommonView::kCmdExport);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].Find(Tr(L"ids_export_failed")), 0);
  EXPECT_NE(ui.messages[0].Find(Tr(L"ids_export_hint")), -1);

  // An empty drawing cannot be exported.
  doc.model.Remove(square);
  CCmdUIState empty(QCommonView::kCmdExport);
  empty.DoUpdate(&view);
  EXPECT_FALSE(empty.enabled);
}

// A diagram writes each drawing page to a file of its own.
class Diagram : public QSxeDoc {
 public:
  Diagram() { m_bAutoDelete = false; }
};
using DiagramExportTest = ExportFixture<Diagram, QSxeView>;

TEST_F(DiagramExportTest, OnePageWritesTheNameGiven) {
  doc.Add(new QRect(CRect(100, 100, 900, 900), CDrawObj::shapeRectangle));
  ASSERT_TRUE(view.Export(1, 2, PathOf("plan.png"), &doc, false, 0, written));
  EXPECT_EQ(written, std::vector<CString>{PathOf("plan.png")});
}

TEST_F(DiagramExportTest, ThePageWithFrameHoldsAllFourFrameLines) {
  ASSERT_TRUE(view.Export(1, 0, PathOf("frame.png"), &doc, false, 0, written));
  const RasterImage image = Load(dir / "frame.png");
  const int w = image.GetWidth(), h = image.GetHeight();
  ASSERT_GT(w, 100);
  ASSERT_GT(h, 100);
  const auto dark = [&](int x, int y) { return image.GetPixel(x, y).r < 128; };
  // Away from the reference grid's ticks: a third of the way along each side.
  const auto darkInColumns = [&](int from, int to, int y) {
    for (int x = from; x < to; ++x)
      if (dark(x, y)) return true;
    return false;
  };
  const auto darkInRows = [&](int from, int to, int x) {
    for (int y = from; y < to; ++y)
      if (dark(x, y)) return true;
    return false;
  };
  EXPECT_TRUE(darkInColumns(0, 8, h / 3 + 3)) << "left line";
  EXPECT_TRUE(darkInRows(0, 8, w / 3 + 3)) << "top line";
  EXPECT_TRUE(darkInColumns(w - 8, w, h / 3 + 3)) << "right line";
  EXPECT_TRUE(darkInRows(h - 8, h, w / 3 + 3)) << "bottom line";
  // The vector picture reaches as far beyond the page.
  const CRect page = doc.GetDocShared()->GetRect();
  ASSERT_TRUE(view.Export(QCommonView::kWriterVector, 0, PathOf("frame.svg"), &doc, false, 0, written));
  std::ifstream in(dir / "frame.svg");
  const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t at = svg.find("width=\"");
  ASSERT_NE(at, std::string::npos);
  // In points: the page and a frame's width on both sides, in tenths of a millimetre.
  double points = 0;
  std::from_chars(svg.data() + at + 7, svg.data() + svg.size(), points);
  EXPECT_NEAR(points, (page.Width() + 10) / 254.0 * 72.0, 0.5) << svg.substr(0, 300);
}

TEST_F(DiagramExportTest, EveryDrawingPageIsWrittenAndAFailedOneFailsTheExport) {
  const CString first = doc.GetPageDoc(0)->GetName();
  doc.AddPageByName(L"B");
  doc.AddPageByName(L"C");
  doc.GetCollectionPages()->AddSpecialPage(PAGE_TYPE_BOM, 0);
  for (int i = 0; i < doc.GetPageCount(); ++i)
    if (doc.GetPageDoc(i)) doc.GetPageDoc(i)->Add(new QRect(CRect(100, 100, 900, 900), CDrawObj::shapeRectangle));
  doc.SetCurrentPage(doc.GetPageIndexByName(L"B"), false);
  const int current = doc.GetCurrentPageIndex();

  ASSERT_TRUE(view.Export(1, 2, PathOf("plan.png"), &doc, false, 0, written));
  const std::vector<CString> all = {PathOf("plan_") + first + L".png", PathOf("plan_B.png"), PathOf("plan_C.png")};
  EXPECT_EQ(written, all) << "report pages write nothing";
  for (const CString& f : all) EXPECT_TRUE(FileSys::IsFile(f)) << f;
  EXPECT_EQ(doc.GetCurrentPageIndex(), current);

  // Page B cannot be written (a folder stands in its place): the others are.
  fs::remove(dir / "plan_B.png");
  fs::create_directory(dir / "plan_B.png");
  written.clear();
  EXPECT_FALSE(view.Export(1, 2, PathOf("plan.png"), &doc, false, 0, written));
  EXPECT_EQ(written, (std::vector<CString>{all[0], all[2]}));
  EXPECT_NE(view.GetExportError().Find(L"plan_B.png"), -1);
  EXPECT_EQ(doc.GetCurrentPageIndex(), current);
}

// The files a diagram's export would replace are asked about before any is written: the
// chooser asked only about the name typed (yobj.png), which no page is written to.
TEST_F(DiagramExportTest, EveryPageFileThatExistsIsAskedAboutBeforeAnyIsReplaced) {
  const CString first = doc.GetPageDoc(0)->GetName();
  doc.AddPageByName(L"CTRL");
  for (int i = 0; i < doc.GetPageCount(); ++i)
    doc.GetPageDoc(i)->Add(new QRect(CRect(100, 100, 900, 900), CDrawObj::shapeRectangle));
  const std::vector<fs::path> pages = {dir / ("yobj_" + ToUtf8(first) + ".png"), dir / "yobj_CTRL.png"};
  for (const fs::path& page : pages) std::ofstream(page) << "earlier";

  // No: nothing replaced, the chooser again; cancelled there, nothing written.
  ui.files = {PathOf("yobj.png"), CString()};
  ui.typeAnswers = {1, 1};
  ui.answers = {IDNO};
  EXPECT_FALSE(view.GetExporter().Export(2, false, 0));
  ASSERT_EQ(ui.messages.size(), 1u);
  const CString asked = ui.messages[0];
  EXPECT_EQ(asked.Find(Tr(L"ids_export_replace_files")), 0) << ToUtf8(asked);
  for (const fs::path& page : pages) {
    EXPECT_NE(asked.Find(CString(page.string().c_str())), -1) << ToUtf8(asked);
    EXPECT_EQ(testutil::ReadFile(page), "earlier");
  }
  EXPECT_EQ(ui.proposals.size(), 2u) << "the chooser again after No";
  EXPECT_FALSE(fs::exists(dir / "yobj.png"));

  // Cancel ends the export; Yes replaces both.
  ui.messages.clear();
  ui.files = {PathOf("yobj.png")};
  ui.typeAnswers = {1};
  ui.answers = {IDCANCEL};
  EXPECT_FALSE(view.GetExporter().Export(2, false, 0));
  EXPECT_EQ(testutil::ReadFile(pages[1]), "earlier");
  ui.files = {PathOf("yobj.png")};
  ui.typeAnswers = {1};
  ui.answers = {IDYES};
  EXPECT_TRUE(view.GetExporter().Export(2, false, 0));
  for (const fs::path& page : pages) EXPECT_TRUE(Load(page).IsValid()) << page;
}

// A raster image states the resolution it was drawn at, a PNG in its pHYs chunk and a BMP
// in its header, so that a program that reads it shows it at its size.
TEST_F(ImageExportTest, RasterImagesStateTheResolutionTheyWereDrawnAt) {
  view.area = CRect(0, 0, 400, 300);
  ASSERT_TRUE(Export(1, PathOf("plan.png")));
  ASSERT_TRUE(Export(1, PathOf("plan.bmp")));
  // The zoom of the export for this area, and the pixels a metre (10,000 units) takes.
  CRect metre(0, 0, 10000, 10000);
  view.SetZoom(QCommonView::ExportZoom(400));
  view.DocToClientRect(metre);
  const std::uint32_t expected = static_cast<std::uint32_t>(metre.Width());
  ASSERT_GT(expected, 0u);
  EXPECT_EQ(Load(dir / "plan.png").GetWidth() * 10000 / 400, static_cast<int>(expected));

  const std::string png = testutil::ReadFile(dir / "plan.png");
  const size_t at = png.find("pHYs");
  ASSERT_NE(at, std::string::npos) << "the PNG states no resolution";
  ASSERT_LT(png.find("pHYs"), png.find("IDAT"));
  const auto be32 = [](const std::string& b, size_t i) {
    return (std::uint32_t(std::uint8_t(b[i])) << 24) | (std::uint32_t(std::uint8_t(b[i + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[i + 2])) << 8) | std::uint32_t(std::uint8_t(b[i + 3]));
  };
  EXPECT_EQ(be32(png, at + 4), expected);
  EXPECT_EQ(be32(png, at + 8), expected);
  EXPECT_EQ(png[at + 12], 1) << "per metre";

  const std::string bmp = testutil::ReadFile(dir / "plan.bmp");
  ASSERT_GT(bmp.size(), 46u);
  const auto le32 = [](const std::string& b, size_t i) {
    return std::uint32_t(std::uint8_t(b[i])) | (std::uint32_t(std::uint8_t(b[i + 1])) << 8) |
           (std::uint32_t(std::uint8_t(b[i + 2])) << 16) | (std::uint32_t(std::uint8_t(b[i + 3])) << 24);
  };
  EXPECT_EQ(le32(bmp, 38), expected);
  EXPECT_EQ(le32(bmp, 42), expected);
  // Both read back whole.
  EXPECT_EQ(Load(dir / "plan.png").GetPixel(150, 150), (ImageRgba{0, 0, 0, 255}));
  EXPECT_EQ(Load(dir / "plan.bmp").GetPixel(150, 150), (ImageRgba{0, 0, 0, 255}));
}

}  // namespace

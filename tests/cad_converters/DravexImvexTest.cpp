// Dravex and Imvex on DXF drawings written by an independent DXF library: the drawing
// becomes a part symbol the program loads, of the size asked for, or a PNG; drawings that
// cannot be read end in a line of the log and no output; wrong calls in exit code 2.
#include <gtest/gtest.h>

#include "ConverterTestUtil.h"
#include "Converters.h"
#include "RasterImage.h"

namespace {

using convtest::fs::path;

class DravexImvexTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(convtest::MakeDxf("shapes", shapes)) << "ezdxf (python3-ezdxf) is needed"; }

  testutil::TempDir dir;
  path shapes = dir / "shapes.dxf";
};

// The drawing (100 × 50 units): two lines; a polyline of a straight piece, a half circle
// and two straight pieces; an arc; a circle; a text; a block of two lines inserted twice.
TEST_F(DravexImvexTest, ADrawingBecomesAPartSymbolOfTheAskedSize) {
  const path log = dir / "symbol.log";
  ASSERT_EQ(convtest::Run("Dravex", {shapes.string(), dir.path().string(), "zdg", "yes", "20", log.string()}), 0);
  EXPECT_EQ(convtest::ReadAll(log), "ok");

  QDocZdg symbol;
  ASSERT_EQ(symbol.LoadFromPath(FileSys::ToStoredPath(dir / "shapes.zdg")), 0);
  convtest::SymbolKinds expected;
  expected.lines = 2 + 1 + 4;  // the lines, the polyline's first piece, the block's lines twice
  expected.polylines = 1;
  expected.arcs = 2;  // the arc and the polyline's half circle
  expected.circles = 1;
  expected.texts = 1;
  EXPECT_EQ(convtest::KindsOf(symbol), expected);
  // 20 cm on the longer side, centred on the origin: half sizes of 1000 and 500.
  const CSize half = symbol.GetZdgSize();
  EXPECT_NEAR(half.cx, 1000, 10);
  EXPECT_NEAR(half.cy, 500, 10);
}

// A frame drawn as a closed polyline around a line and a circle: every object is an
// outline, so the frame does not cover what it frames.
TEST_F(DravexImvexTest, AClosedPolylineBecomesAnOutlineThatHidesNothing) {
  const path framed = dir / "framed.dxf";
  ASSERT_TRUE(convtest::MakeDxf("framed", framed));
  const path log = dir / "framed.log";
  ASSERT_EQ(convtest::Run("Dravex", {framed.string(), dir.path().string(), "zdg", "yes", "10", log.string()}), 0);
  QDocZdg symbol;
  ASSERT_EQ(symbol.LoadFromPath(FileSys::ToStoredPath(dir / "framed.zdg")), 0);
  convtest::SymbolKinds expected;
  expected.lines = 1;
  expected.polygons = 1;
  expected.circles = 1;
  EXPECT_EQ(convtest::KindsOf(symbol), expected);
  const CSoucastky* objects = symbol.GetLayers().GetAt(0)->GetObjects();
  for (int i = 0; i < objects->GetCount(); ++i)
    EXPECT_FALSE(objects->GetAt(i)->GetObjProps().GetBrush()) << "object " << i << " is filled";
}

TEST_F(DravexImvexTest, TheSizeArgumentScalesTheSymbol) {
  for (int size : {3, 100}) {
    SCOPED_TRACE(size);
    const path log = dir / "size.log";
    ASSERT_EQ(convtest::Run("Dravex", {shapes.string(), dir.path().string(), "zdg", "yes", std::to_string(size),
                                       log.string()}),
              0);
    QDocZdg symbol;
    ASSERT_EQ(symbol.LoadFromPath(FileSys::ToStoredPath(dir / "shapes.zdg")), 0);
    EXPECT_NEAR(2 * symbol.GetZdgSize().cx, size * 100, size + 10);
  }
}

TEST_F(DravexImvexTest, DrawingsThatCannotBeReadLeaveALogLineAndNoSymbol) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* told;  // a word the log must hold
  };
  const Case cases[] = {
      {"a DWG drawing", std::string("AC1015\0\0\0\0\x07\x1f", 12) + std::string(200, '\x11'), "DWG"},
      {"a binary DXF", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + std::string(50, '\0'), "Binary"},
      {"a damaged DXF", "0\nSECTION\n2\nENTITIES\nnot a code\nLINE\n", "damaged"},
      {"a text file", "hello\nworld\n", "damaged"},
      {"an empty drawing", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n", "nothing"},
      // Drawn on a layout only (group 67 = 1): the log says where the drawing is.
      {"a drawing in paper space only",
       "0\nSECTION\n2\nENTITIES\n0\nLINE\n67\n1\n8\n0\n10\n0\n20\n0\n11\n100\n21\n50\n0\nENDSEC\n0\nEOF\n",
       "paper space layout"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const path drawing = dir / "bad.dxf";
    convtest::WriteAll(drawing, c.bytes);
    const path log = dir / "bad.log";
    EXPECT_EQ(convtest::Run("Dravex", {drawing.string(), dir.path().string(), "zdg", "yes", "18", log.string()}), 1);
    const std::string said = convtest::ReadAll(log);
    EXPECT_NE(said, "ok");
    EXPECT_NE(said.find(c.told), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), std::string::npos) << "one line";
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.zdg"));
    EXPECT_EQ(convtest::Run("Imvex", {"png", "yes", "500", drawing.string(), (dir / "bad.png").string(), log.string()}),
              1);
    EXPECT_NE(convtest::ReadAll(log).find(c.told), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.png"));
  }
}

TEST_F(DravexImvexTest, ADrawingBecomesAnImageOf5000PixelsOnWhite) {
  const path png = dir / "shapes.png";
  const path log = dir / "image.log";
  ASSERT_EQ(convtest::Run("Imvex", {"png", "yes", "5000", shapes.string(), png.string(), log.string()}), 0);
  EXPECT_EQ(convtest::ReadAll(log), "ok");
  const std::string bytes = convtest::ReadAll(png);
  RasterImage image;
  ASSERT_TRUE(image.Decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  ASSERT_EQ(image.GetWidth(), 5000);
  EXPECT_NEAR(image.GetHeight(), 2550, 15);
  const auto pixel = [&](int x, int y) {
    const std::vector<std::uint8_t>& rgba = image.GetRgba();
    const size_t at = (static_cast<size_t>(y) * image.GetWidth() + x) * 4;
    return std::vector<int>{rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
  };
  const std::vector<int> white{255, 255, 255, 255}, black{0, 0, 0, 255};
  const int w = image.GetWidth(), h = image.GetHeight();
  for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) EXPECT_EQ(pixel(x, y), white);
  // The line along the bottom edge (y = 0 from x = 0 to 100), half way along.
  const int margin = 50;
  const double scale = (5000 - 2 * margin) / 100.0;
  EXPECT_EQ(pixel(2500, static_cast<int>(margin + 50 * scale)), black);
  // Off any line, inside the drawing.
  EXPECT_EQ(pixel(static_cast<int>(margin + 5 * scale), static_cast<int>(margin + 25 * scale)), white);

  // "no": a transparent background.
  ASSERT_EQ(convtest::Run("Imvex", {"png", "no", "400", shapes.string(), png.string(), log.string()}), 0);
  const std::string clear = convtest::ReadAll(png);
  ASSERT_TRUE(image.Decode(reinterpret_cast<const std::uint8_t*>(clear.data()), clear.size()));
  EXPECT_EQ(image.GetWidth(), 400);
  EXPECT_EQ(pixel(0, 0)[3], 0);
}

// tests/fixtures/cad/entities.dxf: ellipses, splines, hatches, a SOLID, a TRACE and a
// dimension come in; two 3D faces and an image are told in the log's second line.
TEST_F(DravexImvexTest, CurvesAndFilledAreasComeInAndTheLogCountsWhatIsLeftOut) {
  const path drawing = dir / "entities.dxf";
  std::filesystem::copy_file(testutil::SourceDir() / "tests" / "fixtures" / "cad" / "entities.dxf", drawing);
  const path log = dir / "entities.log";
  ASSERT_EQ(convtest::Run("Dravex", {drawing.string(), dir.path().string(), "zdg", "yes", "20", log.string()}), 0);
  EXPECT_EQ(convtest::ReadAll(log), "ok\nleft out: 2 3DFACE, 1 IMAGE");
  QDocZdg symbol;
  ASSERT_EQ(symbol.LoadFromPath(FileSys::ToStoredPath(dir / "entities.zdg")), 0);
  const convtest::SymbolKinds kinds = convtest::KindsOf(symbol);
  EXPECT_GE(kinds.polygons, 5);   // the ellipse, the hatches, the SOLID and the TRACE
  EXPECT_GE(kinds.polylines, 3);  // the elliptic arc and the splines
  EXPECT_GE(kinds.texts, 1);      // the dimension's "40"
  int filled = 0;
  const CSoucastky* objects = symbol.GetLayers().GetAt(0)->GetObjects();
  for (int i = 0; i < objects->GetCount(); ++i) filled += objects->GetAt(i)->GetObjProps().GetBrush() ? 1 : 0;
  EXPECT_GE(filled, 3);  // the solid hatch, the SOLID and the TRACE

  const path png = dir / "entities.png";
  ASSERT_EQ(convtest::Run("Imvex", {"png", "yes", "500", drawing.string(), png.string(), log.string()}), 0);
  EXPECT_EQ(convtest::ReadAll(log), "ok\nleft out: 2 3DFACE, 1 IMAGE");
}

// A drawing of splines only was refused as holding nothing to convert.
TEST_F(DravexImvexTest, ADrawingOfSplinesOnlyBecomesASymbol) {
  const path drawing = dir / "splines.dxf";
  convtest::WriteAll(drawing,
                     "0\nSECTION\n2\nENTITIES\n0\nSPLINE\n8\n0\n70\n8\n71\n3\n72\n8\n73\n4\n74\n0\n"
                     "40\n0\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n40\n1\n"
                     "10\n0\n20\n0\n30\n0\n10\n10\n20\n10\n30\n0\n10\n20\n20\n-10\n30\n0\n10\n30\n20\n0\n30\n0\n"
                     "0\nENDSEC\n0\nEOF\n");
  const path log = dir / "splines.log";
  ASSERT_EQ(convtest::Run("Dravex", {drawing.string(), dir.path().string(), "zdg", "yes", "10", log.string()}), 0);
  EXPECT_EQ(convtest::ReadAll(log), "ok");
  QDocZdg symbol;
  ASSERT_EQ(symbol.LoadFromPath(FileSys::ToStoredPath(dir / "splines.zdg")), 0);
  EXPECT_EQ(convtest::KindsOf(symbol).polylines, 1);
}

// A polyline 4 units wide is drawn 4 units wide; a SOLID is filled, and so is a solid
// hatch of a square with a square island, which stays open.
TEST_F(DravexImvexTest, WidePolylinesAndSolidsAreDrawnAsWideAndFilled) {
  const path drawing = dir / "wide.dxf";
  convtest::WriteAll(drawing,
                     "0\nSECTION\n2\nENTITIES\n"
                     "0\nLWPOLYLINE\n8\n0\n90\n2\n70\n0\n43\n4\n10\n0\n20\n10\n10\n100\n20\n10\n"
                     "0\nSOLID\n8\n0\n10\n40\n20\n30\n11\n60\n21\n30\n12\n40\n22\n50\n13\n60\n23\n50\n"
                     "0\nHATCH\n8\n0\n10\n0\n20\n0\n30\n0\n210\n0\n220\n0\n230\n1\n2\nSOLID\n70\n1\n71\n0\n91\n2\n"
                     "92\n2\n72\n0\n73\n1\n93\n4\n10\n70\n20\n20\n10\n90\n20\n20\n10\n90\n20\n40\n10\n70\n20\n40\n97\n0\n"
                     "92\n18\n72\n0\n73\n1\n93\n4\n10\n75\n20\n25\n10\n85\n20\n25\n10\n85\n20\n35\n10\n75\n20\n35\n97\n0\n"
                     "75\n0\n76\n1\n98\n1\n10\n72\n20\n22\n"
                     "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n0\n21\n50\n0\nENDSEC\n0\nEOF\n");
  const path png = dir / "wide.png";
  const path log = dir / "wide.log";
  ASSERT_EQ(convtest::Run("Imvex", {"png", "yes", "1000", drawing.string(), png.string(), log.string()}), 0);
  const std::string bytes = convtest::ReadAll(png);
  RasterImage image;
  ASSERT_TRUE(image.Decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  const int margin = 10;
  const double scale = (1000 - 2 * margin) / 100.0;
  const auto grey = [&](double x, double y) {
    const int px = static_cast<int>(margin + x * scale), py = static_cast<int>(margin + (50 - y) * scale);
    return image.GetRgba()[(static_cast<size_t>(py) * image.GetWidth() + px) * 4];
  };
  EXPECT_EQ(grey(50, 11.5), 0) << "within the polyline's width";
  EXPECT_EQ(grey(50, 13), 255) << "beyond it";
  EXPECT_EQ(grey(50, 40), 0) << "inside the SOLID";
  EXPECT_EQ(grey(72, 30), 0) << "inside the hatch";
  EXPECT_EQ(grey(80, 30), 255) << "inside its island";
}

// A text in a block inserted mirrored (x scale -1) reads backwards, to the left of its
// point. Letters are not mirrored here: the image and the symbol draw it readable over
// the place it takes, inside the drawing, not running off its edge.
TEST(MirroredText, IsDrawnOverThePlaceItTakes) {
  cad::Drawing d;
  cad::Entity line;
  line.kind = cad::Kind::Line;
  line.points = {cad::Point{0, 0}, cad::Point{100, 0}};
  cad::Entity text;
  text.kind = cad::Kind::Text;
  text.text = L"MMMMMM";
  text.height = 10;
  text.anchor = cad::Point{100, 5};
  text.mirrored = true;
  d.entities = {line, text};

  std::string error;
  const std::string bytes = cad::DrawPng(d, 400, true, error);
  ASSERT_FALSE(bytes.empty()) << error;
  RasterImage image;
  ASSERT_TRUE(image.Decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  // Dark pixels above the line, left of the text's point (the right tenth aside).
  int dark = 0;
  const int w = image.GetWidth(), h = image.GetHeight();
  for (int y = 0; y < h / 2; ++y)
    for (int x = 0; x < w * 9 / 10; ++x) dark += image.GetRgba()[(static_cast<size_t>(y) * w + x) * 4] < 128;
  EXPECT_GT(dark, 200);

  QDocZdg symbol;
  ASSERT_TRUE(cad::BuildSymbol(d, 10, true, symbol, error)) << error;
  // 10 cm on the longer side: the text keeps within the half width of 500.
  EXPECT_LE(symbol.GetZdgSize().cx, 520);
}

// A solid hatch of a square with a round island, as the reader makes it: one filled area
// whose path runs from the square's corner to the island and back. The join lies across
// the island, which stays open: nothing of the join shows there.
TEST(FilledAreaWithIsland, ShowsNoJoinAcrossTheIsland) {
  cad::Entity area;
  area.kind = cad::Kind::Polyline;
  area.closed = true;
  area.filled = true;
  area.points = {cad::Point{0, 0}, cad::Point{100, 0}, cad::Point{100, 100}, cad::Point{0, 100}, cad::Point{0, 0}};
  const std::vector<cad::Point> island = cad::ArcPoints(cad::Point{50, 50}, 30, 0, 360, 5);
  area.points.insert(area.points.end(), island.begin(), island.end());
  cad::Drawing d;
  d.entities = {area};

  std::string error;
  const int pixels = 400, margin = 4;  // a margin of a hundredth
  const std::string bytes = cad::DrawPng(d, pixels, true, error);
  ASSERT_FALSE(bytes.empty()) << error;
  RasterImage image;
  ASSERT_TRUE(image.Decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  const double scale = (pixels - 2 * margin) / 100.0;
  const auto grey = [&](double x, double y) {
    const int px = static_cast<int>(margin + x * scale), py = static_cast<int>(margin + (100 - y) * scale);
    return image.GetRgba()[(static_cast<size_t>(py) * image.GetWidth() + px) * 4];
  };
  EXPECT_EQ(grey(10, 50), 0) << "the filled square";
  // Along the join from (0, 0) to (80, 50), inside the island.
  for (int i = 50; i <= 90; ++i) {
    const double x = 0.8 * i, y = 0.5 * i;
    SCOPED_TRACE(x);
    EXPECT_EQ(std::min({grey(x, y), grey(x + 0.3, y), grey(x, y + 0.3)}), 255);
  }

  QDocZdg symbol;
  ASSERT_TRUE(cad::BuildSymbol(d, 10, true, symbol, error)) << error;
  const CSoucastky* objects = symbol.GetLayers().GetAt(0)->GetObjects();
  ASSERT_EQ(objects->GetCount(), 1);
  EXPECT_TRUE(objects->GetAt(0)->GetObjProps().GetBrush());
  EXPECT_FALSE(objects->GetAt(0)->GetObjProps().GetPen()) << "an outline would draw the join";
}

TEST(ConverterArguments, WrongCallsEndWithExitCode2) {
  testutil::TempDir dir;
  const std::string log = (dir / "log").string(), d = (dir / "d.dxf").string(), f = dir.path().string();
  struct Case {
    const char* program;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"Tovex", {}},
      {"Tovex", {"a.sxe", "a.dxf"}},
      {"Tovex", {"a.sxe", "a.dxf", log, "more"}},
      {"Dravex", {d, f, "zdg", "yes", "18"}},
      {"Dravex", {d, f, "dwg", "yes", "18", log}},
      {"Dravex", {d, f, "zdg", "maybe", "18", log}},
      {"Dravex", {d, f, "zdg", "yes", "big", log}},
      {"Dravex", {d, f, "zdg", "yes", "0", log}},
      {"Dravex", {d, f, "zdg", "yes", "-5", log}},
      {"Imvex", {"png", "yes", "5000", d, (dir / "x.png").string()}},
      {"Imvex", {"jpg", "yes", "5000", d, (dir / "x.png").string(), log}},
      {"Imvex", {"png", "yes", "5e3", d, (dir / "x.png").string(), log}},
      {"Imvex", {"png", "white", "5000", d, (dir / "x.png").string(), log}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " with " + std::to_string(c.args.size()) + " arguments");
    EXPECT_EQ(convtest::Run(c.program, c.args), 2);
  }
  // With a log to tell it in, the log says what was wrong, on one line.
  const std::string said = convtest::ReadAll(log);
  EXPECT_NE(said, "ok");
  EXPECT_NE(said.find("white"), std::string::npos) << said;
}

}  // namespace

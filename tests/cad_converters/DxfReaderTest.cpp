// The converters' DXF reader and writer in the process: hostile files end in a sentence,
// never a crash or a hang; texts come back in every code page; blocks land where they
// are inserted; what the writer writes reads back the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "DxfReader.h"
#include "DxfWriter.h"
#include "TestUtil.h"

namespace {

using namespace cad;

std::string Entities(const std::string& body, const std::string& header = "") {
  std::string out;
  if (!header.empty()) out += "0\nSECTION\n2\nHEADER\n" + header + "0\nENDSEC\n";
  return out + "0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n0\nEOF\n";
}

std::string Blocks(const std::string& blocks, const std::string& body) {
  return "0\nSECTION\n2\nBLOCKS\n" + blocks + "0\nENDSEC\n" + Entities(body).substr(0);
}

std::string Block(const std::string& name, const std::string& content, double bx = 0, double by = 0) {
  std::ostringstream s;
  s << "0\nBLOCK\n2\n" << name << "\n10\n" << bx << "\n20\n" << by << "\n" << content << "0\nENDBLK\n";
  return s.str();
}

std::string Line(double x1, double y1, double x2, double y2) {
  std::ostringstream s;
  s << "0\nLINE\n8\n0\n10\n" << x1 << "\n20\n" << y1 << "\n11\n" << x2 << "\n21\n" << y2 << "\n";
  return s.str();
}

std::string Insert(const std::string& name, const std::string& extra = "") {
  return "0\nINSERT\n2\n" + name + "\n10\n0\n20\n0\n" + extra;
}

TEST(DxfReader, HostileFilesEndInASentence) {
  std::string deep;
  for (int i = 0; i < 10; ++i) deep += Block("B" + std::to_string(i), Insert("B" + std::to_string(i + 1)));
  deep += Block("B10", Line(0, 0, 1, 1));
  std::string many;
  for (size_t i = 0; i <= kMaxEntities; ++i) many += "0\nLINE\n";
  struct Case {
    const char* what;
    std::string dxf;
    const char* told;
  };
  const Case cases[] = {
      {"nesting deeper than 8", Blocks(deep, Insert("B0")), "nests blocks"},
      {"a block that inserts itself", Blocks(Block("A", Insert("A")), Insert("A")), "nests blocks"},
      {"an array of a billion copies", Blocks(Block("A", Line(0, 0, 1, 0)), Insert("A", "70\n32767\n71\n32767\n")),
       "1,000,000"},
      {"an array of copies of nothing", Blocks(Block("E", ""), Insert("E", "70\n32767\n71\n32767\n")), "1,000,000"},
      {"over a million entities", Entities(many), "1,000,000"},
      {"coordinates far out", Entities(Line(0, 0, 1e300, 0)), "out of range"},
      {"an overlong line", Entities("0\nTEXT\n1\n" + std::string(5000, 'x') + "\n"), "longer than"},
      {"a group code that is no number", Entities("0\nLINE\n1x\n0\n"), "damaged"},
      {"a group code out of range", Entities("0\nLINE\n99999\n0\n"), "damaged"},
      // Written with a decimal comma: the value on line 8 is no number in the C locale.
      {"a decimal comma", Entities("0\nLINE\n10\n1,5\n20\n0\n11\n4\n21\n0\n"), "damaged near line 8."},
      {"a radius that is a word", Entities("0\nCIRCLE\n40\nten\n"), "damaged near line 8."},
      {"a file cut off before its end", "0\nSECTION\n2\nENTITIES\n" + Line(0, 0, 5, 5) + "0\nCIRCLE\n10\n1",
       "damaged near line 20."},
      {"a file without EOF", "0\nSECTION\n2\nENTITIES\n" + Line(0, 0, 5, 5) + "0\nENDSEC\n", "damaged"},
      {"DWG", std::string("AC1032\0\0\0", 9), "DWG"},
      {"binary DXF", "AutoCAD Binary DXF\r\n\x1a", "Binary"},
      {"zero bytes", std::string("0\nSECTION\n\0\0", 12), "not a DXF"},
      {"nothing", "", "not a DXF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Drawing d;
    std::string error;
    EXPECT_FALSE(ReadDxf(c.dxf, d, error));
    EXPECT_NE(error.find(c.told), std::string::npos) << error;
    EXPECT_TRUE(d.entities.empty());
  }
}

TEST(DxfReader, BrokenPolylinesReadWhatIsThere) {
  // A vertex count far beyond the vertices, a bulge before the first vertex.
  const std::string lw = "0\nLWPOLYLINE\n90\n2000000000\n42\n5\n10\n0\n20\n0\n10\n10\n20\n0\n42\n1\n10\n10\n20\n10\n";
  Drawing d;
  std::string error;
  ASSERT_TRUE(ReadDxf(Entities(lw), d, error)) << error;
  ASSERT_EQ(d.entities.size(), 1u);
  EXPECT_EQ(d.entities[0].points.size(), 3u);
  EXPECT_EQ(d.entities[0].bulges, (std::vector<double>{0, 1, 0}));
  // Numbers with blanks around them or a plus sign are still numbers.
  ASSERT_TRUE(ReadDxf(Entities("0\nLINE\n10\n  +1.5 \n20\n-2e1\n11\n4\n21\n0\n"), d, error)) << error;
  ASSERT_EQ(d.entities.size(), 1u);
  EXPECT_EQ(d.entities[0].points[0], (Point{1.5, -20}));
}

TEST(DxfReader, TextsComeBackInEveryCodePage) {
  struct Case {
    const char* what;
    std::string header;
    std::string entity;
    std::wstring text;
  };
  const Case cases[] = {
      {"code page 1252 with escapes", "9\n$ACADVER\n1\nAC1015\n9\n$DWGCODEPAGE\n3\nANSI_1252\n",
       "0\nTEXT\n1\n\xDC-K1 \\U+03A9 %%c20\n", L"\u00DC-K1 \u03A9 \u00D820"},
      {"UTF-8 of a 2018 file", "9\n$ACADVER\n1\nAC1032\n", "0\nTEXT\n1\n\xC3\x9C\xE2\x82\xAC\n", L"\u00DC\u20AC"},
      {"Cyrillic code page", "9\n$ACADVER\n1\nAC1015\n9\n$DWGCODEPAGE\n3\nANSI_1251\n", "0\nTEXT\n1\n\xC4\xE0\n",
       L"\u0414\u0430"},
      {"MTEXT with formatting", "", "0\nMTEXT\n3\n{\\fArial|b0;Line 1}\\P\n1\nLine\\~2 \\S1^2;\n", L"Line 1\nLine 2 1/2"},
      {"MTEXT with signs", "", "0\nMTEXT\n1\n%%c20 %%D %%p0.1 %%u\n", L"\u00D820 \u00B0 \u00B10.1 %%u"},
      {"a character beyond U+FFFF", "", "0\nTEXT\n1\n\\U+D83D\\U+DE00\n", L"\U0001F600"},
      // What is no character reads as one, once: written again it reads back the same.
      {"escaped control characters", "", "0\nTEXT\n1\na\\U+0009b\\U+000Ac\\U+0085d\n", L"a b c d"},
      {"bytes code page 1252 leaves free", "", "0\nTEXT\n1\na\x81\x8D\x9D\n", L"a   "},
      {"lone halves of characters", "", "0\nMTEXT\n1\n\\U+D83Dx\\U+DE00\n", L"\uFFFDx\uFFFD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Drawing d;
    std::string error;
    ASSERT_TRUE(ReadDxf(Entities(c.entity + "40\n2.5\n10\n0\n20\n0\n", c.header), d, error)) << error;
    ASSERT_EQ(d.entities.size(), 1u);
    EXPECT_EQ(d.entities[0].text, c.text);
  }
}

TEST(DxfReader, BlocksLandWhereTheyAreInserted) {
  // Base point (5, 0); inserted at (100, 100), twice the size, turned by 90 degrees.
  const std::string blocks = Block("P", Line(0, 0, 10, 0) + "0\nCIRCLE\n10\n5\n20\n0\n40\n1\n", 5, 0);
  const std::string body = "0\nINSERT\n2\nP\n10\n100\n20\n100\n41\n2\n42\n2\n50\n90\n" +
                           // Stretched unevenly: the circle can only be a polyline.
                           std::string("0\nINSERT\n2\nP\n10\n0\n20\n0\n41\n1\n42\n3\n") +
                           // Lying on its back (negative extrusion): x mirrored.
                           "0\nCIRCLE\n10\n10\n20\n0\n40\n2\n230\n-1\n";
  Drawing d;
  std::string error;
  ASSERT_TRUE(ReadDxf(Blocks(blocks, body), d, error)) << error;
  ASSERT_EQ(d.entities.size(), 5u);
  const Entity& line = d.entities[0];
  EXPECT_NEAR(line.points[0].x, 100, 1e-9);
  EXPECT_NEAR(line.points[0].y, 90, 1e-9);
  EXPECT_NEAR(line.points[1].x, 100, 1e-9);
  EXPECT_NEAR(line.points[1].y, 110, 1e-9);
  EXPECT_EQ(d.entities[1].kind, Kind::Circle);
  EXPECT_NEAR(d.entities[1].radius, 2, 1e-9);
  EXPECT_NEAR(d.entities[1].centre.x, 100, 1e-9);
  EXPECT_EQ(d.entities[3].kind, Kind::Polyline);
  EXPECT_TRUE(d.entities[3].closed);
  EXPECT_EQ(d.entities[4].kind, Kind::Circle);
  EXPECT_NEAR(d.entities[4].centre.x, -10, 1e-9);
}

TEST(DxfReader, AnMTextKeepsItsPlaceBesideAnEmbeddedObject) {
  // As a 2018 file writes it: the column data after group 101 has points of its own.
  const std::string mtext =
      "0\nMTEXT\n10\n100\n20\n50\n40\n2.5\n71\n1\n1\nK1\n11\n1\n21\n0\n"
      "101\nEmbedded Object\n70\n1\n10\n0\n20\n1\n11\n3.5\n21\n-7\n40\n0\n41\n12\n46\n0\n";
  Drawing d;
  std::string error;
  ASSERT_TRUE(ReadDxf(Entities(mtext, "9\n$ACADVER\n1\nAC1032\n"), d, error)) << error;
  ASSERT_EQ(d.entities.size(), 1u);
  EXPECT_EQ(d.entities[0].text, L"K1");
  EXPECT_EQ(d.entities[0].anchor, (Point{100, 50}));
  EXPECT_NEAR(d.entities[0].angle, 0, 1e-9);
  EXPECT_NEAR(d.entities[0].height, 2.5, 1e-9);
}

TEST(DxfReader, BlockAttributesShowTheirValuesAsTexts) {
  // A terminal block with its tag defined; inserted at (100, 50) with the value "X1"
  // centred on (103, 50), and a hidden value (flag 1) that no CAD program shows; then
  // inserted where it is not drawn.
  // A constant value ("PE", flag 2) shows in every insert, centred on (1, 5) of the block.
  const std::string blocks =
      Block("TERM", Line(0, 0, 2, 0) + "0\nATTDEF\n10\n3\n20\n0\n40\n3\n1\n\n3\nTag\n2\nTAG\n70\n0\n" +
                        "0\nATTDEF\n10\n0\n20\n5\n40\n2\n1\nPE\n3\nKind\n2\nKIND\n70\n2\n72\n1\n11\n1\n21\n5\n74\n2\n");
  const std::string body =
      "0\nINSERT\n66\n1\n2\nTERM\n10\n100\n20\n50\n"
      // As a 2018 file writes it: after its subclass marker an attribute repeats groups 72
      // and 11 to 31 with other meanings; the hidden one before it has an embedded object.
      "0\nATTRIB\n8\n0\n10\n100\n20\n40\n40\n3\n1\nsecret\n2\nNOTE\n70\n1\n101\nEmbedded Object\n70\n1\n10\n0\n20\n0\n"
      "0\nATTRIB\n100\nAcDbText\n8\n0\n10\n101\n20\n50\n40\n3\n1\nX1 %%c2\n72\n1\n11\n103\n21\n50\n"
      "100\nAcDbAttribute\n280\n0\n2\nTAG\n70\n0\n74\n0\n71\n1\n72\n0\n11\n0\n21\n0\n"
      "0\nSEQEND\n"
      // Inserted in paper space: neither the block nor its value (its own group 67 left out).
      "0\nINSERT\n67\n1\n66\n1\n2\nTERM\n10\n0\n20\n0\n"
      "0\nATTRIB\n8\n0\n10\n0\n20\n0\n40\n3\n1\nP1\n2\nTAG\n70\n0\n0\nSEQEND\n" +
      Line(0, 0, 5, 5);
  Drawing d;
  std::string error;
  ASSERT_TRUE(ReadDxf(Blocks(blocks, body), d, error)) << error;
  ASSERT_EQ(d.entities.size(), 4u);
  EXPECT_EQ(d.entities[0].kind, Kind::Line);
  EXPECT_EQ(d.entities[3].kind, Kind::Line) << "what follows the values";
  const Entity& constant = d.entities[1];
  ASSERT_EQ(constant.kind, Kind::Text);
  EXPECT_EQ(constant.text, L"PE");
  EXPECT_EQ(constant.anchor, (Point{101, 55}));
  EXPECT_EQ(constant.hAlign, kCentre);
  EXPECT_EQ(constant.vAlign, kMiddle);
  const Entity& value = d.entities[2];
  ASSERT_EQ(value.kind, Kind::Text);
  EXPECT_EQ(value.text, L"X1 \u00D82");
  EXPECT_EQ(value.anchor, (Point{103, 50}));
  EXPECT_EQ(value.hAlign, kCentre);
  EXPECT_NEAR(value.height, 3, 1e-9);
  EXPECT_TRUE(d.leftOut.empty()) << LeftOutLine(d);
}

TEST(DxfReader, LayersThatAreOffOrFrozenAreLeftOut) {
  const std::string tables =
      "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n4\n"
      "0\nLAYER\n2\nOff\n70\n0\n62\n-7\n6\nCONTINUOUS\n"
      "0\nLAYER\n2\nFrozen\n70\n1\n62\n3\n6\nCONTINUOUS\n"
      "0\nLAYER\n2\nShown\n70\n4\n62\n5\n6\nCONTINUOUS\n"
      "0\nLAYER\n2\n0\n70\n0\n62\n7\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n";
  const auto on = [](const std::string& layer, std::string entity) {
    const size_t at = entity.find('\n', 2) + 1;
    if (entity.compare(at, 4, "8\n0\n") == 0) entity.erase(at, 4);
    return entity.substr(0, at) + "8\n" + layer + "\n" + entity.substr(at);
  };
  // Block "B": a line on layer "0" (it takes the insert's layer) and one on "Off".
  const std::string blocks = Block("B", on("0", Line(0, 0, 1, 0)) + on("Off", Line(0, 0, 2, 0)));
  const std::string body = on("Off", Line(0, 0, 3, 0)) + on("frozen", Line(0, 0, 4, 0)) +
                           on("Shown", Line(0, 0, 5, 0)) + on("Frozen", Insert("B")) + on("Shown", Insert("B")) +
                           on("Off", "0\nPOLYLINE\n66\n1\n70\n0\n") + "0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n6\n20\n0\n0\nSEQEND\n" +
                           on("Off", "0\nTEXT\n10\n0\n20\n0\n40\n1\n1\nhidden\n");
  Drawing d;
  std::string error;
  ASSERT_TRUE(ReadDxf(tables + Blocks(blocks, body), d, error)) << error;
  std::vector<double> ends;
  for (const Entity& e : d.entities) {
    ASSERT_EQ(e.kind, Kind::Line);
    ends.push_back(e.points[1].x);
  }
  EXPECT_EQ(ends, (std::vector<double>{5, 1}));
}

Bounds BoundsOf(const Entity& e) { return EntityBounds(e); }

void ExpectBounds(const Bounds& b, double minX, double minY, double maxX, double maxY, double tolerance = 1e-6) {
  EXPECT_NEAR(b.minX, minX, tolerance);
  EXPECT_NEAR(b.minY, minY, tolerance);
  EXPECT_NEAR(b.maxX, maxX, tolerance);
  EXPECT_NEAR(b.maxY, maxY, tolerance);
}

// tests/fixtures/cad/entities.dxf, written by ezdxf: an ellipse, an elliptic arc, a
// spline by control points, one by fit points, a solid and a pattern hatch, a SOLID, a
// TRACE, a linear dimension on layer "Dims", two 3D faces and an image.
TEST(DxfReader, CurvesHatchesSolidsAndDimensionsComeIn) {
  Drawing d;
  std::string error;
  ASSERT_TRUE(ReadDxfFile(testutil::SourceDir() / "tests" / "fixtures" / "cad" / "entities.dxf", d, error)) << error;
  ASSERT_GT(d.entities.size(), 8u);
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(d.entities[i].kind, Kind::Polyline) << i;

  const Entity& ellipse = d.entities[0];
  EXPECT_TRUE(ellipse.closed);
  ExpectBounds(BoundsOf(ellipse), -10, -5, 10, 5, 0.05);
  // A quarter from the end of the major axis (30, 4) to the end of the minor one (28, 0).
  const Entity& arc = d.entities[1];
  EXPECT_FALSE(arc.closed);
  EXPECT_NEAR(arc.points.front().x, 30, 1e-9);
  EXPECT_NEAR(arc.points.front().y, 4, 1e-9);
  EXPECT_NEAR(arc.points.back().x, 28, 1e-9);
  EXPECT_NEAR(arc.points.back().y, 0, 1e-9);

  // The clamped spline starts and ends at its end control points, inside their hull.
  const Entity& spline = d.entities[2];
  EXPECT_GT(spline.points.size(), 10u);
  EXPECT_EQ(spline.points.front(), (Point{0, 20}));
  EXPECT_NEAR(spline.points.back().x, 30, 1e-9);
  EXPECT_NEAR(spline.points.back().y, 20, 1e-9);
  const Bounds sb = BoundsOf(spline);
  EXPECT_TRUE(sb.minY > 10 && sb.maxY < 30) << sb.minY << " " << sb.maxY;
  // The other runs through its fit points.
  const Entity& fitted = d.entities[3];
  for (const Point& fit : {Point{0, 40}, Point{10, 45}, Point{20, 40}, Point{30, 45}}) {
    double nearest = 1e9;
    for (const Point& p : fitted.points) nearest = std::min(nearest, std::hypot(p.x - fit.x, p.y - fit.y));
    EXPECT_LT(nearest, 0.05) << fit.x << " " << fit.y;
  }

  // The solid hatch fills its square; the pattern hatch is the outline of a half disc.
  EXPECT_TRUE(d.entities[4].filled);
  EXPECT_TRUE(d.entities[4].closed);
  ExpectBounds(BoundsOf(d.entities[4]), 40, 0, 50, 10);
  EXPECT_FALSE(d.entities[5].filled);
  ExpectBounds(BoundsOf(d.entities[5]), 60, 0, 70, 5, 0.05);
  // SOLID and TRACE: quadrilaterals round their corners 1, 2, 4, 3.
  EXPECT_TRUE(d.entities[6].filled);
  EXPECT_EQ(d.entities[6].points, (std::vector<Point>{{80, 0}, {90, 0}, {90, 10}, {80, 10}}));
  EXPECT_TRUE(d.entities[7].filled);
  EXPECT_EQ(d.entities[7].points, (std::vector<Point>{{100, 0}, {110, 0}, {110, 5}, {100, 5}}));

  // The dimension is its block: the dimension line at y = -20 from x = 0 to 40, its
  // extension lines, arrows and the measured "40".
  Bounds dims;
  bool measure = false;
  int lines = 0;
  for (size_t i = 8; i < d.entities.size(); ++i) {
    const Entity& e = d.entities[i];
    dims.Add(EntityBounds(e));
    if (e.kind == Kind::Text && e.text == L"40" && e.layer == "Dims") measure = true;
    if (e.kind == Kind::Line) ++lines;
  }
  EXPECT_TRUE(measure);
  EXPECT_GE(lines, 3);
  EXPECT_NEAR(dims.minX, 0, 0.5);
  EXPECT_NEAR(dims.maxX, 40, 0.5);
  EXPECT_NEAR(dims.minY, -21, 1);
  EXPECT_NEAR(dims.maxY, -10, 1);

  // What is still not read is counted.
  EXPECT_EQ(LeftOutLine(d), "left out: 2 3DFACE, 1 IMAGE");
}

TEST(DxfReader, FittedAndAlignedTextsKeepBetweenTheirPoints) {
  // "ABCD", 2 high, between (0, 0) and (4, 0): about 6.4 long at its own proportions.
  const auto text = [](int justification, double x2) {
    std::ostringstream s;
    s << "0\nTEXT\n10\n0\n20\n0\n40\n2\n1\nABCD\n72\n" << justification << "\n11\n" << x2 << "\n21\n0\n";
    return s.str();
  };
  Drawing d;
  std::string error;
  ASSERT_TRUE(ReadDxf(Entities(text(5, 4) + text(3, 16)), d, error)) << error;
  ASSERT_EQ(d.entities.size(), 2u);
  // Fit: as high as written, only narrower.
  EXPECT_NEAR(d.entities[0].height, 2, 1e-9);
  EXPECT_NEAR(BoundsOf(d.entities[0]).Width(), 4, 1e-9);
  // Aligned: the height follows the width.
  EXPECT_NEAR(d.entities[1].height, 5, 1e-9);
  EXPECT_NEAR(BoundsOf(d.entities[1]).Width(), 16, 1e-9);
}

TEST(DxfReader, AnMTextWrapsAtItsReferenceWidth) {
  // 2 high: about ten letters to a width of 20.
  const std::string mtext = "0\nMTEXT\n10\n0\n20\n0\n40\n2\n41\n20\n1\none two three four five six seven\\Pshort\n";
  Drawing d;
  std::string error;
  ASSERT_TRUE(ReadDxf(Entities(mtext), d, error)) << error;
  ASSERT_EQ(d.entities.size(), 1u);
  EXPECT_EQ(d.entities[0].text, L"one two\nthree four\nfive six\nseven\nshort");
  EXPECT_LE(BoundsOf(d.entities[0]).Width(), 20 + 1e-9);
}

TEST(DxfReader, TurnedObjectFramesAreSeenFromAbove) {
  // Extrusion (0.6, 0, 0.8): the frame's x axis is the world's y axis, its y axis
  // (-0.8, 0, 0.6), its origin lifted by the elevation along the extrusion.
  const std::string n = "210\n0.6\n220\n0\n230\n0.8\n";
  const std::string wide = "0\nLWPOLYLINE\n90\n2\n70\n0\n38\n5\n43\n2\n10\n0\n20\n0\n10\n10\n20\n0\n" + n;
  const std::string circle = "0\nCIRCLE\n10\n2\n20\n0\n30\n5\n40\n1\n" + n;
  const std::string blocks = Block("B", Line(0, 0, 1, 0));
  const std::string insert = "0\nINSERT\n2\nB\n10\n1\n20\n1\n30\n0\n" + n;
  const std::string polyline = "0\nPOLYLINE\n66\n1\n70\n0\n30\n5\n40\n0.5\n41\n0.5\n" + n +
                               "0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n0\n20\n10\n0\nSEQEND\n";
  Drawing d;
  std::string error;
  ASSERT_TRUE(ReadDxf(Blocks(blocks, wide + circle + insert + polyline), d, error)) << error;
  ASSERT_EQ(d.entities.size(), 4u);
  const Entity& lw = d.entities[0];
  ASSERT_EQ(lw.points.size(), 2u);
  EXPECT_NEAR(lw.points[0].x, 3, 1e-9);
  EXPECT_NEAR(lw.points[0].y, 0, 1e-9);
  EXPECT_NEAR(lw.points[1].x, 3, 1e-9);
  EXPECT_NEAR(lw.points[1].y, 10, 1e-9);
  // Widths scale as the frame does on the whole.
  EXPECT_NEAR(lw.width, 2 * std::sqrt(0.8), 1e-9);
  // The circle is seen at a slant: an ellipse 1.6 wide and 2 high round (3, 2).
  ExpectBounds(BoundsOf(d.entities[1]), 2.2, 1, 3.8, 3, 0.01);
  // The block's line runs along the frame's x axis from (-0.8, 1).
  const Entity& line = d.entities[2];
  EXPECT_NEAR(line.points[0].x, -0.8, 1e-9);
  EXPECT_NEAR(line.points[0].y, 1, 1e-9);
  EXPECT_NEAR(line.points[1].x, -0.8, 1e-9);
  EXPECT_NEAR(line.points[1].y, 2, 1e-9);
  const Entity& old = d.entities[3];
  EXPECT_NEAR(old.points[1].x, 3 - 8, 1e-9);
  EXPECT_NEAR(old.points[1].y, 0, 1e-9);
  EXPECT_NEAR(old.width, 0.5 * std::sqrt(0.8), 1e-9);
}

TEST(DxfReader, DashedAndDottedLinesComeInAsTheNearestLineType) {
  const std::string tables =
      "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLTYPE\n"
      "0\nLTYPE\n2\nCONTINUOUS\n72\n65\n73\n0\n40\n0\n"
      "0\nLTYPE\n2\nHIDDEN\n72\n65\n73\n2\n40\n9.525\n49\n6.35\n49\n-3.175\n"
      "0\nLTYPE\n2\nDOT\n72\n65\n73\n2\n40\n6.35\n49\n0\n49\n-6.35\n"
      "0\nLTYPE\n2\nCENTER\n72\n65\n73\n4\n40\n50.8\n49\n31.75\n49\n-6.35\n49\n6.35\n49\n-6.35\n"
      "0\nLTYPE\n2\nPHANTOM\n72\n65\n73\n6\n40\n63.5\n49\n31.75\n49\n-6.35\n49\n0\n49\n-6.35\n49\n0\n49\n-6.35\n"
      "0\nENDTAB\n0\nTABLE\n2\nLAYER\n"
      "0\nLAYER\n2\nAxes\n70\n0\n62\n1\n6\nCENTER\n"
      "0\nENDTAB\n0\nENDSEC\n";
  const auto typed = [](const std::string& lineType, const std::string& layer) {
    return "0\nLINE\n8\n" + layer + "\n6\n" + lineType + "\n10\n0\n20\n0\n11\n1\n21\n0\n";
  };
  const std::string body = typed("HIDDEN", "0") + typed("DOT", "0") + typed("BYLAYER", "Axes") +
                           typed("PHANTOM", "0") + typed("CONTINUOUS", "Axes") + typed("UNKNOWN", "0");
  Drawing d;
  std::string error;
  ASSERT_TRUE(ReadDxf(tables + Entities(body), d, error)) << error;
  std::vector<int> types;
  for (const Entity& e : d.entities) types.push_back(e.lineType);
  EXPECT_EQ(types, (std::vector<int>{kDashed, kDotted, kDashDot, kDashDotDot, kContinuous, kContinuous}));
}

TEST(DxfWriter, WhatIsWrittenReadsBackTheSame) {
  testutil::TempDir dir;
  Drawing d;
  d.layers = {Layer{"Wires", true}, Layer{"Hidden", false}};
  const auto add = [&](Entity e) { d.entities.push_back(std::move(e)); };
  Entity line;
  line.kind = Kind::Line;
  line.layer = "Wires";
  line.points = {{1.5, 2.25}, {100.125, -3}};
  add(line);
  Entity poly;
  poly.kind = Kind::Polyline;
  poly.points = {{0, 0}, {10, 0}, {10, 10}};
  poly.bulges = {0, 0.5, 0};
  poly.closed = true;
  add(poly);
  Entity arc;
  arc.kind = Kind::Arc;
  arc.centre = {5, 5};
  arc.radius = 2;
  arc.startAngle = 30;
  arc.endAngle = 200;
  add(arc);
  Entity text;
  text.kind = Kind::Text;
  text.text = L"\u00DC-K1 \u03A9";
  text.anchor = {20, 30};
  text.height = 3.5;
  text.angle = 90;
  text.hAlign = kCentre;
  add(text);
  Entity block = text;
  // Several lines go into an MTEXT, and so does a long line: their percent signs stay
  // percent signs there too.
  block.text = L"two\nlines {x} at 50%%d, %%%c or %%p";
  block.vAlign = kTop;
  add(block);
  Entity percent = text;
  percent.text = std::wstring(L"%%d and %%%c, ") + std::wstring(300, L'x');
  add(percent);

  const auto target = dir / "out.dxf";
  std::string error;
  ASSERT_TRUE(WriteDxf(d, target, error)) << error;
  Drawing back;
  ASSERT_TRUE(ReadDxfFile(target, back, error)) << error;
  ASSERT_EQ(back.entities.size(), d.entities.size());
  for (size_t i = 0; i < d.entities.size(); ++i) {
    SCOPED_TRACE(i);
    const Entity &a = d.entities[i], &b = back.entities[i];
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.layer, b.layer);
    ASSERT_EQ(a.points.size(), b.points.size());
    for (size_t k = 0; k < a.points.size(); ++k) {
      EXPECT_NEAR(a.points[k].x, b.points[k].x, 1e-9);
      EXPECT_NEAR(a.points[k].y, b.points[k].y, 1e-9);
    }
    if (a.kind == Kind::Polyline) {
      EXPECT_EQ(a.bulges, b.bulges);
    }
    EXPECT_EQ(a.closed, b.closed);
    EXPECT_NEAR(a.startAngle, b.startAngle, 1e-9);
    EXPECT_EQ(a.text, b.text);
    EXPECT_NEAR(a.angle, b.angle, 1e-9);
    EXPECT_EQ(a.hAlign, b.hAlign);
    if (a.kind == Kind::Text) {
      const Point pa = TextPoint(a, 0, FirstBaseline(a)), pb = TextPoint(b, 0, FirstBaseline(b));
      EXPECT_NEAR(pa.x, pb.x, 1e-9);
      EXPECT_NEAR(pa.y, pb.y, 1e-9);
    }
  }

  // Through a symbolic link: the linked file gets the drawing, the link stays.
  std::filesystem::create_directories(dir / "real");
  std::ofstream(dir / "real" / "linked.dxf") << "old";
  std::filesystem::create_symlink("real/linked.dxf", dir / "link.dxf");
  ASSERT_TRUE(WriteDxf(d, dir / "link.dxf", error)) << error;
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.dxf"));
  ASSERT_TRUE(ReadDxfFile(dir / "real" / "linked.dxf", back, error)) << error;
  EXPECT_EQ(back.entities.size(), d.entities.size());

  // A folder that is not there: nothing is written, an older file stays.
  EXPECT_FALSE(WriteDxf(d, dir / "none" / "out.dxf", error));
  EXPECT_FALSE(error.empty());
  Entity far = line;
  far.points[1].x = 1e200;
  d.entities.push_back(far);
  EXPECT_FALSE(WriteDxf(d, target, error));
  ASSERT_TRUE(ReadDxfFile(target, back, error));
  EXPECT_EQ(back.entities.size(), 6u);
}

// Filled areas go out as solid hatches, a polygon as its line edges and a circle as one
// full arc edge, and come back filled on the same boundary.
TEST(DxfWriter, FilledAreasReadBackFilled) {
  testutil::TempDir dir;
  Drawing d;
  Entity polygon;
  polygon.kind = Kind::Polyline;
  polygon.closed = true;
  polygon.filled = true;
  const double step = std::acos(-1.0) / 6;
  for (int i = 0; i < 12; ++i) polygon.points.push_back(Point{10 * std::cos(i * step), 10 * std::sin(i * step)});
  d.entities.push_back(polygon);
  Entity disc;
  disc.kind = Kind::Circle;
  disc.filled = true;
  disc.centre = {50, 20};
  disc.radius = 5;
  d.entities.push_back(disc);

  const auto target = dir / "filled.dxf";
  std::string error;
  ASSERT_TRUE(WriteDxf(d, target, error)) << error;
  Drawing back;
  ASSERT_TRUE(ReadDxfFile(target, back, error)) << error;
  ASSERT_EQ(back.entities.size(), 2u);
  for (const Entity& e : back.entities) {
    EXPECT_TRUE(e.filled);
    EXPECT_TRUE(e.closed);
  }
  ASSERT_EQ(back.entities[0].points.size(), polygon.points.size());
  for (size_t i = 0; i < polygon.points.size(); ++i) {
    EXPECT_NEAR(back.entities[0].points[i].x, polygon.points[i].x, 1e-9) << i;
    EXPECT_NEAR(back.entities[0].points[i].y, polygon.points[i].y, 1e-9) << i;
  }
  EXPECT_GT(back.entities[1].points.size(), 8u);
  for (const Point& p : back.entities[1].points) EXPECT_NEAR(std::hypot(p.x - 50, p.y - 20), 5, 1e-6);
  ExpectBounds(BoundsOf(back.entities[1]), 45, 15, 55, 25, 0.05);
}

}  // namespace

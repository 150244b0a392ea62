// The converters' DXF reader and writer in the process: hostile files end in a sentence,
// never a crash or a hang; texts come back in every code page; blocks land where they
// are inserted; what the writer writes reads back the same.
#include <gtest/gtest.h>

#include <cmath>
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
      {"a character beyond U+FFFF", "", "0\nTEXT\n1\n\\U+D83D\\U+DE00\n", L"\U0001F600"},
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
  block.text = L"two\nlines {x}";
  block.vAlign = kTop;
  add(block);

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

  // A folder that is not there: nothing is written, an older file stays.
  EXPECT_FALSE(WriteDxf(d, dir / "none" / "out.dxf", error));
  EXPECT_FALSE(error.empty());
  Entity far = line;
  far.points[1].x = 1e200;
  d.entities.push_back(far);
  EXPECT_FALSE(WriteDxf(d, target, error));
  ASSERT_TRUE(ReadDxfFile(target, back, error));
  EXPECT_EQ(back.entities.size(), 5u);
}

}  // namespace

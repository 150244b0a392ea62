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

TEST(DxfReader, BrokenPolylinesAndCutFilesReadWhatIsThere) {
  // A vertex count far beyond the vertices, a bulge before the first vertex.
  const std::string lw = "0\nLWPOLYLINE\n90\n2000000000\n42\n5\n10\n0\n20\n0\n10\n10\n20\n0\n42\n1\n10\n10\n20\n10\n";
  Drawing d;
  std::string error;
  ASSERT_TRUE(ReadDxf(Entities(lw), d, error)) << error;
  ASSERT_EQ(d.entities.size(), 1u);
  EXPECT_EQ(d.entities[0].points.size(), 3u);
  EXPECT_EQ(d.entities[0].bulges, (std::vector<double>{0, 1, 0}));
  // A file that stops in the middle keeps what came before.
  const std::string cut = "0\nSECTION\n2\nENTITIES\n" + Line(0, 0, 5, 5) + "0\nCIRCLE\n10\n1";
  ASSERT_TRUE(ReadDxf(cut, d, error)) << error;
  EXPECT_GE(d.entities.size(), 1u);
  EXPECT_EQ(d.entities[0].kind, Kind::Line);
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

// Tovex on saved diagrams: every drawing page to a DXF file that an independent DXF
// library reads without complaint, the layers and shapes of the page in millimetres, the
// texts back as typed, junction dots filled; failures reported in the log while older
// files stay.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "ConverterTestUtil.h"
#include "DiagramGenerator.h"
#include "TwoPinPart.h"
#include "Markup.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/EFont.h"
#include "drawing/QArc_3_P.h"
#include "drawing/QFreeText.h"
#include "electrical/QJunction.h"
#include "electrical/Spoj.h"
#include "foundation/QSettings.h"

namespace {

using convtest::fs::path;

struct Log {
  std::string status;
  std::vector<std::string> paths;
};

Log ReadLog(const path& file) {
  Log log;
  CMarkup xml;
  if (!xml.Load(FileSys::ToStoredPath(file))) return log;
  xml.FindElem();
  xml.IntoElem();
  if (xml.FindElem(L"status")) log.status = ToUtf8(xml.GetData());
  if (xml.FindElem(L"paths")) {
    xml.IntoElem();
    while (xml.FindElem(L"path")) log.paths.push_back(ToUtf8(xml.GetData()));
  }
  return log;
}

// Two pages. Page 1: layer "0" (the frame), layer "Wires" with a wire from (200, 300) to
// (800, 300), layer "Shapes" with a polyline, an arc, a circle and the text "Ü-K1 Ω".
// Page 2: a line on layer "0".
class TovexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QCollectionPages pages;
    pages.OnNewDocument();
    QDocSxe* p1 = pages[0];
    ASSERT_NE(p1, nullptr);
    pageHeight = p1->GetRect().Height();
    p1->SetCurrentLayer(p1->AddLayer(L"Wires"));
    auto* wire = new CSpoj();
    wire->AddPoint(CPoint(200, 300));
    wire->AddPoint(CPoint(800, 300));
    p1->Add(wire);
    p1->SetCurrentLayer(p1->AddLayer(L"Shapes"));
    auto* poly = new QPoly(CRect(0, 0, 0, 0), CDrawObj::shapePolyline);
    for (CPoint p : {CPoint(1000, 1000), CPoint(1200, 1000), CPoint(1200, 1200)}) poly->AddPoint(p);
    poly->RecalcBounds();
    p1->Add(poly);
    auto* arc = new QArc_3_P(CPoint(1500, 1000));
    arc->Set_Point_2(CPoint(1600, 900));
    arc->Set_Point_3(CPoint(1700, 1000));
    p1->Add(arc);
    p1->Add(new QRect(CRect(1000, 1500, 1200, 1700), CDrawObj::shapeEllipse));
    EFont font;
    font.SetSize(100);
    auto* text = new QFreeText(CRect(1500, 1500, 1500, 1500), L"\u00DC-K1 \u03A9", 1, 0, &font, 0);
    p1->Add(text);
    text->Refresh();
    const int second = pages.AddPageByName(L"2", true, true);
    QDocSxe* p2 = pages[second];
    ASSERT_NE(p2, nullptr);
    auto* line = new QPoly(CRect(0, 0, 0, 0), CDrawObj::shapeLine);
    line->AddPoint(CPoint(100, 100));
    line->AddPoint(CPoint(500, 100));
    line->RecalcBounds();
    p2->Add(line);
    diagram = dir / "plan.sxe";
    ASSERT_TRUE(pages.WriteToFile(FileSys::ToStoredPath(diagram)));
  }

  testutil::TempDir dir;
  path diagram;
  int pageHeight = 0;
};

TEST_F(TovexTest, EachPageBecomesADxfFileThatAnIndependentReaderReadsWhole) {
  const path log = dir / "export.log";
  ASSERT_EQ(convtest::Run("Tovex", {diagram.string(), (dir / "plan.dxf").string(), log.string()}), 0);

  const Log result = ReadLog(log);
  EXPECT_EQ(result.status, "ok");
  EXPECT_EQ(result.paths, (std::vector<std::string>{(dir / "plan_1.dxf").string(), (dir / "plan_2.dxf").string()}));
  EXPECT_FALSE(std::filesystem::exists(dir / "plan.dxf"));

  const convtest::DxfFacts first = convtest::ReadDxfFacts(dir / "plan_1.dxf");
  EXPECT_EQ(first.auditErrors, 0);
  EXPECT_EQ(first.auditFixes, 0);
  EXPECT_EQ(first.version, "AC1015");
  EXPECT_EQ(first.codePage, "ANSI_1252");
  EXPECT_EQ(first.insUnits, "4");
  for (const char* layer : {"0", "Wires", "Shapes"})
    EXPECT_NE(std::find(first.layers.begin(), first.layers.end(), layer), first.layers.end()) << layer;
  EXPECT_EQ(first.Count("LINE", "Wires"), 1);
  EXPECT_EQ(first.entities.count("LWPOLYLINE Wires") + first.entities.count("TEXT Wires"), 0u);
  EXPECT_EQ(first.Count("LWPOLYLINE", "Shapes"), 1);
  EXPECT_EQ(first.Count("ARC", "Shapes"), 1);
  EXPECT_EQ(first.Count("CIRCLE", "Shapes"), 1);
  EXPECT_EQ(first.Count("TEXT", "Shapes"), 1);
  EXPECT_EQ(first.Count("LINE", "Shapes"), 0);
  EXPECT_GT(first.Count("LWPOLYLINE", "0") + first.Count("LINE", "0"), 0) << "the frame lies on layer 0";

  // The wire in millimetres, y up from the bottom edge of the page.
  const double y = (pageHeight - 300) / 10.0;
  bool found = false;
  for (const auto& l : first.lines)
    if (std::abs(l[0] - 20) < 1e-6 && std::abs(l[1] - y) < 1e-6 && std::abs(l[2] - 80) < 1e-6 && std::abs(l[3] - y) < 1e-6)
      found = true;
  EXPECT_TRUE(found) << "no LINE from (20, " << y << ") to (80, " << y << ")";
  EXPECT_NE(std::find(first.texts.begin(), first.texts.end(), "\xC3\x9C-K1 \xCE\xA9"), first.texts.end());

  const convtest::DxfFacts second = convtest::ReadDxfFacts(dir / "plan_2.dxf");
  EXPECT_EQ(second.auditErrors, 0);
  EXPECT_EQ(second.auditFixes, 0);
  EXPECT_EQ(second.Count("LINE", "0") + second.Count("LWPOLYLINE", "0") > 0, true);
  bool line = false;
  for (const auto& l : second.lines)
    if (std::abs(l[0] - 10) < 1e-6 && std::abs(l[2] - 50) < 1e-6) line = true;
  EXPECT_TRUE(line);
}

// The groups of each entity of a DXF file's ENTITIES section: its type and its pairs of
// group code and value, read straight from the text.
struct RawEntity {
  std::string type;
  std::vector<std::pair<int, std::string>> groups;
  std::string Value(int code) const {
    for (const auto& [c, v] : groups)
      if (c == code) return v;
    return {};
  }
};

std::vector<RawEntity> RawEntities(const path& file) {
  std::istringstream in(convtest::ReadAll(file));
  std::vector<RawEntity> out;
  std::string codeLine, value;
  bool inEntities = false;
  while (std::getline(in, codeLine) && std::getline(in, value)) {
    if (!value.empty() && value.back() == '\r') value.pop_back();
    const int code = std::stoi(codeLine);
    if (code == 2 && value == "ENTITIES") inEntities = true;
    if (!inEntities) continue;
    if (code == 0) {
      if (value == "ENDSEC") break;
      out.push_back(RawEntity{value, {}});
    } else if (!out.empty()) {
      out.back().groups.emplace_back(code, value);
    }
  }
  return out;
}

// Every line is written as wide as the PDF prints it: a symbol's rectangle 0.3 mm wide
// and a wire 0.2 mm wide have those weights, not the layer's.
TEST_F(TovexTest, SymbolsAndWiresKeepTheWeightTheyArePrintedWith) {
  QCollectionPages pages;
  pages.OnNewDocument();
  ASSERT_NO_FATAL_FAILURE(testutil::AddTwoPinPart(pages.GetRepository()));
  QDocZdg* part = pages.GetRepository()->GetPdVolatile(testutil::kTwoPinGuid);
  auto* coil = new QRect(CRect(-80, -40, 80, 40), CDrawObj::shapeRectangle);
  ObjProps props = coil->GetObjProps();
  props.m_lineWidth = 3;
  coil->SetObjProps(props);
  part->Add(coil);
  QDocSxe* page = pages[0];
  page->Add(testutil::NewTwoPinSymbol(*page, CPoint(1000, 1000), L"K1"));
  auto* wire = new CSpoj();
  wire->AddPoint(CPoint(1100, 1000));
  wire->AddPoint(CPoint(1600, 1000));
  page->Add(wire);
  const path saved = dir / "coil.sxe";
  ASSERT_TRUE(pages.WriteToFile(FileSys::ToStoredPath(saved)));
  ASSERT_EQ(convtest::Run("Tovex", {saved.string(), (dir / "coil.dxf").string(), (dir / "coil.log").string()}), 0);

  const double top = (pageHeight - 960) / 10.0, middle = (pageHeight - 1000) / 10.0;
  std::string coilWeight = "none", wireWeight = "none";
  for (const RawEntity& e : RawEntities(dir / "coil.dxf")) {
    // The rectangle is a closed polyline through (92, top); the wire a line from (110, middle).
    std::vector<double> xs, ys;
    for (const auto& [code, value] : e.groups) {
      if (code == 10) xs.push_back(std::stod(value));
      if (code == 20) ys.push_back(std::stod(value));
    }
    for (size_t i = 0; i < std::min(xs.size(), ys.size()); ++i) {
      if (e.type == "LWPOLYLINE" && std::abs(xs[i] - 92) < 1e-6 && std::abs(ys[i] - top) < 1e-6) coilWeight = e.Value(370);
      if (e.type == "LINE" && std::abs(xs[i] - 110) < 1e-6 && std::abs(ys[i] - middle) < 1e-6) wireWeight = e.Value(370);
    }
  }
  EXPECT_EQ(coilWeight, "30");
  EXPECT_EQ(wireWeight, "20");
}

TEST_F(TovexTest, AnExportedPageBecomesASymbolOfTheSameShapes) {
  ASSERT_EQ(convtest::Run("Tovex", {diagram.string(), (dir / "plan.dxf").string(), (dir / "export.log").string()}), 0);
  const convtest::DxfFacts dxf = convtest::ReadDxfFacts(dir / "plan_1.dxf");
  const auto log = dir / "symbol.log";
  ASSERT_EQ(convtest::Run("Dravex", {(dir / "plan_1.dxf").string(), dir.path().string(), "zdg", "yes", "100",
                                     log.string()}),
            0)
      << convtest::ReadAll(log);
  QDocZdg symbol;
  ASSERT_EQ(symbol.LoadFromPath(FileSys::ToStoredPath(dir / "plan_1.zdg")), 0);
  const convtest::SymbolKinds kinds = convtest::KindsOf(symbol);
  EXPECT_EQ(kinds.lines, dxf.Count("LINE"));
  EXPECT_EQ(kinds.polylines + kinds.polygons, dxf.Count("LWPOLYLINE"));
  EXPECT_EQ(kinds.arcs, dxf.Count("ARC"));
  EXPECT_EQ(kinds.circles, dxf.Count("CIRCLE"));
  EXPECT_EQ(kinds.texts, dxf.Count("TEXT"));
  EXPECT_EQ(kinds.others, 0);
}

// One page with placed symbols and the title block: one file at the given path, the
// symbols drawn out (no blocks), the title block's texts on layer "0".
TEST_F(TovexTest, AOnePageDiagramGoesToTheGivenPathWithItsTitleBlock) {
  testutil::DiagramShape shape;
  shape.pages = 1;
  shape.symbolsPerPage = 3;
  shape.kinds = 1;
  shape.wiresPerPage = 2;
  shape.textsPerPage = 0;
  const path single = dir / "single.sxe";
  ASSERT_TRUE(CMarkup(testutil::DiagramXml(shape)).Save(FileSys::ToStoredPath(single)));
  const path log = dir / "single.log";
  ASSERT_EQ(convtest::Run("Tovex", {single.string(), (dir / "out.dxf").string(), log.string()}), 0);
  EXPECT_EQ(ReadLog(log).paths, std::vector<std::string>{(dir / "out.dxf").string()});
  const convtest::DxfFacts facts = convtest::ReadDxfFacts(dir / "out.dxf");
  EXPECT_EQ(facts.auditErrors, 0);
  EXPECT_EQ(facts.Count("INSERT"), 0);
  for (const char* field : {"Field 1", "Field 2", "Field 3"})
    EXPECT_NE(std::find(facts.texts.begin(), facts.texts.end(), field), facts.texts.end()) << field;
}

TEST_F(TovexTest, FailuresAreLoggedAndLeaveOlderFilesAsTheyWere) {
  convtest::WriteAll(dir / "old.dxf", "older export");
  struct Case {
    const char* what;
    path diagram;
    path output;
  };
  convtest::WriteAll(dir / "damaged.sxe", "<?xml version=\"1.0\"?>\n<document type=\"Kestrova sxe\" version=\"12\"><pages><page");
  const Case cases[] = {
      {"a damaged diagram", dir / "damaged.sxe", dir / "old.dxf"},
      {"a missing diagram", dir / "none.sxe", dir / "old.dxf"},
      {"a folder that is not there", diagram, dir / "missing" / "old.dxf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const path log = dir / "fail.log";
    EXPECT_EQ(convtest::Run("Tovex", {c.diagram.string(), c.output.string(), log.string()}), 1);
    const Log result = ReadLog(log);
    EXPECT_NE(result.status, "ok");
    EXPECT_FALSE(result.status.empty());
    EXPECT_TRUE(result.paths.empty());
    EXPECT_EQ(convtest::ReadAll(dir / "old.dxf"), "older export");
  }
  // No temporary file is left in the folder.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
}

// A junction's dot is filled on the page: in the DXF file it is a solid hatch over the
// dot's circle, which the program's own reader brings back as a filled area, while a
// circle drawn without a fill stays a plain circle.
TEST_F(TovexTest, JunctionDotsAreWrittenFilledAndComeBackFilled) {
  QCollectionPages pages;
  pages.OnNewDocument();
  QDocSxe* page = pages[0];
  ASSERT_NE(page, nullptr);
  auto* wire = new CSpoj();
  wire->AddPoint(CPoint(200, 300));
  wire->AddPoint(CPoint(800, 300));
  page->Add(wire);
  auto* branch = new CSpoj();
  branch->AddPoint(CPoint(500, 300));
  branch->AddPoint(CPoint(500, 600));
  page->Add(branch);
  page->Add(new QJunction(CPoint(500, 300)));
  page->Add(new QRect(CRect(1000, 1500, 1200, 1700), CDrawObj::shapeEllipse));
  const path junctions = dir / "junction.sxe";
  ASSERT_TRUE(pages.WriteToFile(FileSys::ToStoredPath(junctions)));
  const path dxf = dir / "junction.dxf";
  ASSERT_EQ(convtest::Run("Tovex", {junctions.string(), dxf.string(), (dir / "junction.log").string()}), 0);

  const convtest::DxfFacts facts = convtest::ReadDxfFacts(dxf);
  EXPECT_EQ(facts.auditErrors, 0);
  EXPECT_EQ(facts.auditFixes, 0);
  // The dot's circle of the junction radius about (50, y) mm, filled; the outline stays.
  const double r = QSettings::GetInstance()->GetJunctionRadius() / 10.0;
  const double y = (page->GetRect().Height() - 300) / 10.0;
  ASSERT_EQ(facts.solidFills.size(), 1u) << "only the junction's dot is filled";
  const std::vector<double>& fill = facts.solidFills[0];
  EXPECT_NEAR(fill[0], 50 - r, 1e-3);
  EXPECT_NEAR(fill[1], y - r, 1e-3);
  EXPECT_NEAR(fill[2], 50 + r, 1e-3);
  EXPECT_NEAR(fill[3], y + r, 1e-3);
  EXPECT_EQ(facts.Count("CIRCLE"), 2) << "the dot's outline and the plain circle";

  // The program's reader: the dot comes back as a filled area, the plain circle as a
  // circle without a fill.
  ASSERT_EQ(convtest::Run("Dravex", {dxf.string(), dir.path().string(), "zdg", "yes", "100",
                                     (dir / "symbol.log").string()}),
            0)
      << convtest::ReadAll(dir / "symbol.log");
  QDocZdg symbol;
  ASSERT_EQ(symbol.LoadFromPath(FileSys::ToStoredPath(dir / "junction.zdg")), 0);
  int filled = 0, circles = 0;
  const QLayersCollection& layers = symbol.GetLayers();
  for (int l = 0; l < layers.GetCount(); ++l) {
    const CSoucastky* objects = layers.GetAt(l)->GetObjects();
    for (int i = 0; i < objects->GetCount(); ++i) {
      const CDrawObj* obj = objects->GetAt(i);
      if (obj->GetShape() == CDrawObj::shapePolygon && obj->GetObjProps().GetBrush()) ++filled;
      if (obj->GetShape() == CDrawObj::shapeEllipse) {
        ++circles;
        EXPECT_FALSE(obj->GetObjProps().GetBrush()) << "a circle comes back as an outline";
      }
    }
  }
  EXPECT_EQ(filled, 1);
  EXPECT_EQ(circles, 2);
}

}  // namespace

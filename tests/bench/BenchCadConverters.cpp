// Speed of the CAD converters, run as the programs run them: Tovex on the generated
// diagram (10 pages, 5,000 symbols, 10,000 wires) under 3 s; Dravex and Imvex on a
// drawing of 20,000 entities under 1 s each.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "BenchDiagram.h"
#include "Converters.h"
#include "DxfWriter.h"

namespace {

namespace fs = std::filesystem;

// A folder of the run for the converters' output, removed at its end.
const fs::path& Folder() {
  struct Holder {
    fs::path path;
    Holder() {
      std::string tmpl = (fs::temp_directory_path() / "kestrova-bench-cad-XXXXXX").string();
      path = mkdtemp(tmpl.data()) ? fs::path(tmpl) : fs::temp_directory_path();
    }
    ~Holder() {
      std::error_code ec;
      if (path != fs::temp_directory_path()) fs::remove_all(path, ec);
    }
  };
  static const Holder folder;
  return folder.path;
}

// 20,000 entities, 4,000 of each kind: lines, polylines with a bulged piece, arcs,
// circles and texts, spread over 100 × 100 cells.
const fs::path& Drawing20000() {
  static const fs::path file = [] {
    cad::Drawing d;
    for (int i = 0; i < 4000; ++i) {
      const double x = (i % 100) * 10.0, y = (i / 100) * 10.0;
      cad::Entity line;
      line.points = {{x, y}, {x + 8, y + 3}};
      d.entities.push_back(line);
      cad::Entity poly;
      poly.kind = cad::Kind::Polyline;
      poly.points = {{x, y + 5}, {x + 3, y + 5}, {x + 6, y + 7}, {x + 8, y + 5}};
      poly.bulges = {0, 0.4, 0, 0};
      d.entities.push_back(poly);
      cad::Entity arc;
      arc.kind = cad::Kind::Arc;
      arc.centre = {x + 5, y + 5};
      arc.radius = 3;
      arc.startAngle = 10;
      arc.endAngle = 160;
      d.entities.push_back(arc);
      cad::Entity circle = arc;
      circle.kind = cad::Kind::Circle;
      circle.radius = 1;
      d.entities.push_back(circle);
      cad::Entity text;
      text.kind = cad::Kind::Text;
      text.text = L"K" + std::to_wstring(i);
      text.anchor = {x + 1, y + 8};
      text.height = 1.5;
      d.entities.push_back(text);
    }
    const fs::path out = Folder() / "drawing.dxf";
    std::string error;
    cad::WriteDxf(d, out, error);
    return out;
  }();
  return file;
}

void BM_TovexOnTheGeneratedDiagram(benchmark::State& state) {
  const std::string diagram = FileSys::ToFsPath(bench::GeneratedDiagram().Path()).string();
  const std::string out = (Folder() / "diagram.dxf").string(), log = (Folder() / "tovex.log").string();
  for (auto _ : state)
    if (cad::RunTovex({diagram, out, log}) != 0) state.SkipWithError("not converted");
}
BENCHMARK(BM_TovexOnTheGeneratedDiagram)->Unit(benchmark::kMillisecond);

void BM_DravexOn20000Entities(benchmark::State& state) {
  const std::string dxf = Drawing20000().string(), log = (Folder() / "dravex.log").string();
  for (auto _ : state)
    if (cad::RunDravex({dxf, Folder().string(), "zdg", "yes", "18", log}) != 0) state.SkipWithError("not converted");
}
BENCHMARK(BM_DravexOn20000Entities)->Unit(benchmark::kMillisecond);

void BM_ImvexOn20000Entities(benchmark::State& state) {
  const std::string dxf = Drawing20000().string(), log = (Folder() / "imvex.log").string();
  const std::string png = (Folder() / "drawing.png").string();
  for (auto _ : state)
    if (cad::RunImvex({"png", "yes", "5000", dxf, png, log}) != 0) state.SkipWithError("not converted");
}
BENCHMARK(BM_ImvexOn20000Entities)->Unit(benchmark::kMillisecond);

}  // namespace

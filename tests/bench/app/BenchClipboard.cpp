// A selection of 1,000 objects (symbols and the wires between them) copied to the
// clipboard, pasted, duplicated and deleted; each operation alone is timed, the document
// is brought back between the runs.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Clipboard.h"
#include "DiagramGenerator.h"
#include "FakeViewWindow.h"
#include "FakeZoomBoxes.h"
#include "FileSys.h"
#include "Markup.h"
#include "tools/CDrawTool.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"

namespace {

class BenchDiagramDoc : public QSxeDoc {
 public:
  BenchDiagramDoc() { m_bAutoDelete = false; }
};

enum class Operation { Copy, Paste, Duplicate, Delete };

void RunOnSelection(benchmark::State& state, Operation operation) {
  const auto dir = std::filesystem::temp_directory_path() / "kestrova-bench-clipboard";
  std::filesystem::create_directories(dir);
  const CString path = FileSys::ToStoredPath(dir / "bench.sxe");
  {
    testutil::DiagramShape shape;
    shape.pages = 1;
    shape.symbolsPerPage = 500;
    shape.kinds = 10;
    shape.wiresPerPage = 500;
    shape.textsPerPage = 0;
    shape.titleBlock = false;
    CMarkup xml;
    xml.SetDoc(testutil::DiagramXml(shape));
    xml.Save(path);
  }
  MemoryClipboard clipboard;
  IClipboard::Install(&clipboard);
  FakeZoomBoxes boxes;
  BenchDiagramDoc doc;
  CString message;
  if (!doc.LoadFromPath(path, message)) {
    state.SkipWithError("the benchmark diagram did not load");
    IClipboard::Install(nullptr);
    return;
  }
  QSxeView view;
  FakeViewWindow window(1280, 1024);
  doc.AddView(&view);
  view.SetWindow(&window);
  view.OnInitialUpdate();
  view.m_bViewActive = 1;
  Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
  view.SelectAll(false);
  state.counters["selected"] = view.GetSelection().GetSelectedCount();
  view.CopySelection();
  for (auto _ : state) {
    switch (operation) {
      case Operation::Copy:
        view.CopySelection();
        break;
      case Operation::Paste:
        view.Paste();
        break;
      case Operation::Duplicate:
        view.CloneSelection();
        break;
      case Operation::Delete:
        view.DeleteSelection(false, false);
        break;
    }
    if (operation == Operation::Copy) continue;
    // Back to the drawing of 1,000 objects, all selected.
    state.PauseTiming();
    if (operation == Operation::Duplicate) doc.CheckPoint(L"duplicated");
    view.Undo();
    view.SelectAll(false);
    state.ResumeTiming();
  }
  view.SetWindow(nullptr);
  IClipboard::Install(nullptr);
  std::filesystem::remove_all(dir);
}

void BM_CopyThousandObjects(benchmark::State& state) { RunOnSelection(state, Operation::Copy); }
void BM_PasteThousandObjects(benchmark::State& state) { RunOnSelection(state, Operation::Paste); }
void BM_DuplicateThousandObjects(benchmark::State& state) { RunOnSelection(state, Operation::Duplicate); }
void BM_DeleteThousandObjects(benchmark::State& state) { RunOnSelection(state, Operation::Delete); }
BENCHMARK(BM_CopyThousandObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteThousandObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DuplicateThousandObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteThousandObjects)->Unit(benchmark::kMillisecond);

}  // namespace

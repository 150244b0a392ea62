// The diagram view on a page of the benchmark diagram (10 pages, 5,000 symbols, 10,000
// wires) in a 1280 x 1024 window, driven as the program drives it, with the repaint
// each step causes drawn into the window's back buffer as the program's canvas draws it:
// - the enabled state of every command of the menus and toolbars, as one idle moment
//   asks for it (with a symbol selected, and with a whole page selected);
// - one wheel notch that scrolls (Ctrl: a page up or down), and one zoom step (the plain
//   wheel), with the repaint;
// - Page Down to a page not shown before;
// - undo and redo of a symbol's move;
// - a nudge (arrow key) of one symbol, and of a whole page's selection.
// Targets: idle update under 1 ms, wheel notch under 16 ms, zoom step under 50 ms, Page
// Down under 100 ms, undo and redo under 150 ms, a nudge of one symbol under 16 ms and
// of a page's selection under 100 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "BufferedViewWindow.h"
#include "DiagramGenerator.h"
#include "FakeZoomBoxes.h"
#include "FileSys.h"
#include "KeyState.h"
#include "Markup.h"
#include "documents/CSoucastky.h"
#include "electrical/CElem.h"
#include "shell/CCmdUI.h"
#include "shell/CommandTables.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"

namespace {

class BenchDiagramDoc : public QSxeDoc {
 public:
  BenchDiagramDoc() { m_bAutoDelete = false; }
};

// The benchmark diagram's file, written once.
CString DiagramFile() {
  static const CString path = [] {
    const auto dir = std::filesystem::temp_directory_path() / "kestrova-bench-view";
    std::filesystem::create_directories(dir);
    const CString file = FileSys::ToStoredPath(dir / "bench.sxe");
    CMarkup xml;
    xml.SetDoc(testutil::DiagramXml(testutil::DiagramShape()));
    xml.Save(file);
    return file;
  }();
  return path;
}

// The diagram open in a view on its first page at 100 %, scrolled to the top left.
struct OpenDiagram {
  FakeZoomBoxes boxes;
  BenchDiagramDoc doc;
  QSxeView view;
  BufferedViewWindow window{1280, 1024};
  bool loaded = false;

  OpenDiagram() {
    CString message;
    loaded = doc.LoadFromPath(DiagramFile(), message);
    if (!loaded) return;
    doc.AddView(&view);
    view.SetWindow(&window);
    window.Attach(&view);
    view.OnInitialUpdate();
    view.ScrollToPosition(CPoint(0, 0));
    window.Paint();
  }
  ~OpenDiagram() {
    view.SetWindow(nullptr);
    doc.RemoveView(&view);
  }
  // The symbol standing at the point of the current layer.
  CElem* SymbolAt(const CPoint& centre) {
    const CSoucastky* list = doc.GetObjectsFromCurrentLayer();
    for (int i = 0; list && i < list->GetCount(); ++i)
      if (auto* s = dynamic_cast<CElem*>(list->GetAt(i)); s && s->GetPosition().CenterPoint() == centre) return s;
    return nullptr;
  }
};

// Every command the menus and toolbars show.
std::vector<unsigned> ShownCommands() {
  std::vector<unsigned> ids;
  std::function<void(const std::vector<CommandTables::MenuEntry>&)> add = [&](const auto& items) {
    for (const CommandTables::MenuEntry& e : items) {
      if (e.kind == CommandTables::MenuEntry::Command) ids.push_back(e.command);
      if (e.kind == CommandTables::MenuEntry::SubMenu) add(e.items);
    }
  };
  for (const CommandTables::Popup& p : CommandTables::FullMenu()) add(p.items);
  for (const CommandTables::Toolbar& t : CommandTables::Toolbars())
    for (unsigned id : t.items)
      if (id) ids.push_back(id);
  return ids;
}

void IdleUpdate(benchmark::State& state, bool wholePage) {
  OpenDiagram open;
  if (!open.loaded) {
    state.SkipWithError("the benchmark diagram did not load");
    return;
  }
  if (wholePage)
    open.view.SelectAll(false);
  else
    open.view.Select(open.SymbolAt(CPoint(200, 200)));
  const std::vector<unsigned> ids = ShownCommands();
  int enabled = 0;
  for (auto _ : state) {
    enabled = 0;
    for (unsigned id : ids) {
      CCmdUIState ui(id);
      ui.DoUpdate(&open.view);
      enabled += ui.enabled ? 1 : 0;
    }
  }
  state.counters["commands"] = static_cast<double>(ids.size());
  state.counters["enabled"] = enabled;
}

void BM_IdleUpdateOfTheCommandsOneSymbolSelected(benchmark::State& state) { IdleUpdate(state, false); }
BENCHMARK(BM_IdleUpdateOfTheCommandsOneSymbolSelected)->Unit(benchmark::kMicrosecond);

void BM_IdleUpdateOfTheCommandsPageSelected(benchmark::State& state) { IdleUpdate(state, true); }
BENCHMARK(BM_IdleUpdateOfTheCommandsPageSelected)->Unit(benchmark::kMicrosecond);

// Ctrl and the wheel: a page down, then up again, each with its repaint.
void BM_WheelNotchScrollWithRepaint(benchmark::State& state) {
  OpenDiagram open;
  if (!open.loaded) {
    state.SkipWithError("the benchmark diagram did not load");
    return;
  }
  // From the middle of the page, so that both directions move.
  open.view.ScrollToPosition(CPoint(200, 300));
  open.window.Paint();
  bool down = true;
  for (auto _ : state) {
    open.view.OnMouseWheel(MK_CONTROL, down ? -120 : 120, CPoint(640, 512));
    open.window.Paint();
    down = !down;
  }
}
BENCHMARK(BM_WheelNotchScrollWithRepaint)->Unit(benchmark::kMillisecond);

// The plain wheel: one zoom step in (100 % to 150 %), then out again, each with its
// repaints (the steps the settings ask for).
void BM_ZoomStepWithRepaint(benchmark::State& state) {
  OpenDiagram open;
  if (!open.loaded) {
    state.SkipWithError("the benchmark diagram did not load");
    return;
  }
  open.view.ScrollToPosition(CPoint(200, 300));
  open.window.Paint();
  bool in = true;
  for (auto _ : state) {
    open.view.OnMouseWheel(0, in ? 120 : -120, CPoint(640, 512));
    open.window.Paint();
    in = !in;
  }
  state.counters["zoom"] = open.view.GetZoom();
}
BENCHMARK(BM_ZoomStepWithRepaint)->Unit(benchmark::kMillisecond);

// Page Down to each page after the first of a diagram just opened: every page shown for
// the first time.
void BM_PageDownToAPageNotShownBefore(benchmark::State& state) {
  std::unique_ptr<OpenDiagram> open;
  for (auto _ : state) {
    if (!open || open->doc.GetCurrentPageIndex() + 1 >= open->doc.GetPageCount()) {
      state.PauseTiming();
      open.reset();
      open = std::make_unique<OpenDiagram>();
      state.ResumeTiming();
      if (!open->loaded) {
        state.SkipWithError("the benchmark diagram did not load");
        return;
      }
    }
    open->view.OnKeyDown(VK_NEXT);
    open->window.Paint();
  }
}
BENCHMARK(BM_PageDownToAPageNotShownBefore)->Unit(benchmark::kMillisecond)->Iterations(18);

// A symbol moved (one undo step), then each iteration undoes or redoes that move, with
// the repaint.
void HistoryMove(benchmark::State& state, bool redo) {
  OpenDiagram open;
  if (!open.loaded) {
    state.SkipWithError("the benchmark diagram did not load");
    return;
  }
  CElem* symbol = open.SymbolAt(CPoint(360, 340));
  if (!symbol) {
    state.SkipWithError("no symbol at (360, 340)");
    return;
  }
  open.view.Select(symbol);
  open.view.OnKeyDown(VK_RIGHT);
  open.window.Paint();
  for (auto _ : state) {
    if (redo) {
      state.PauseTiming();
      open.view.Undo();
      open.window.Paint();
      state.ResumeTiming();
      open.view.Redo();
    } else {
      open.view.Undo();
    }
    open.window.Paint();
    if (!redo) {
      state.PauseTiming();
      open.view.Redo();
      open.window.Paint();
      state.ResumeTiming();
    }
  }
}

void BM_UndoSymbolMoveWithRepaint(benchmark::State& state) { HistoryMove(state, false); }
BENCHMARK(BM_UndoSymbolMoveWithRepaint)->Unit(benchmark::kMillisecond);

void BM_RedoSymbolMoveWithRepaint(benchmark::State& state) { HistoryMove(state, true); }
BENCHMARK(BM_RedoSymbolMoveWithRepaint)->Unit(benchmark::kMillisecond);

// The arrow keys move the selection a unit right, then left again, each shown with its
// repaint: what the user waits for. Each step is taken once the move is on the screen,
// at the idle time after it (outside the time measured, or inside with withStep), with
// the repaint of what its cross references changed.
void Nudge(benchmark::State& state, bool wholePage, bool withStep) {
  OpenDiagram open;
  if (!open.loaded) {
    state.SkipWithError("the benchmark diagram did not load");
    return;
  }
  if (wholePage)
    open.view.SelectAll(false);
  else
    open.view.Select(open.SymbolAt(CPoint(360, 340)));
  open.window.Paint();
  bool right = true;
  for (auto _ : state) {
    open.view.OnKeyDown(right ? VK_RIGHT : VK_LEFT);
    open.window.Paint();
    right = !right;
    if (!withStep) state.PauseTiming();
    MyDoc::RecordPendingSteps();
    open.window.Paint();
    if (!withStep) state.ResumeTiming();
  }
  state.counters["selected"] = open.view.GetSelection().GetSelectedCount();
}

void BM_NudgeOneSymbolWithRepaint(benchmark::State& state) { Nudge(state, false, false); }
BENCHMARK(BM_NudgeOneSymbolWithRepaint)->Unit(benchmark::kMillisecond);

void BM_NudgePageSelectionWithRepaint(benchmark::State& state) { Nudge(state, true, false); }
BENCHMARK(BM_NudgePageSelectionWithRepaint)->Unit(benchmark::kMillisecond);

void BM_NudgeOneSymbolWithItsStep(benchmark::State& state) { Nudge(state, false, true); }
BENCHMARK(BM_NudgeOneSymbolWithItsStep)->Unit(benchmark::kMillisecond);

void BM_NudgePageSelectionWithItsStep(benchmark::State& state) { Nudge(state, true, true); }
BENCHMARK(BM_NudgePageSelectionWithItsStep)->Unit(benchmark::kMillisecond);

}  // namespace

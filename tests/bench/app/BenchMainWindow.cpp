// The program's main window as the user sees it: the frame with every pane of a fresh
// profile's layout, the generated diagram (10 pages, 5,000 symbols, 10,000 wires;
// DiagramGenerator.h) open in it, driven with real input through the X server (XTEST),
// each step timed until what it changed is on the screen:
// - the start with the diagram on the command line, and an empty start, each a new
//   process started as main() starts the program, timed until it is quiet as the user
//   meets it: the last tick of processor time (all threads) before 0.6 s without one
//   ("shown_ms" until its window, and the page, first showed);
// - undo and redo of one symbol's move (Ctrl+Z, Ctrl+Y);
// - one arrow-key nudge of a symbol with wires, its undo step included;
// - Right held for a second (31 repeats, 33 ms apart): the steps moved, and how long
//   after the key is let go the last one shows;
// - a drag of a symbol with its wires, 20 mouse moves;
// - one wheel notch that zooms, until the zoom is settled;
// - Fit to window (the toolbar button), until settled;
// - a keystroke in the search pane (every page searched, the list of what was found
//   filled anew), until the list is drawn and nothing more changes in it.
// Targets: the diagram adds under 0.35 s to an empty start; undo and redo under 150 ms;
// a nudge with its step under 50 ms; every repeat of a held key moves one step and the
// last shows within 100 ms of letting go; a drag under 16 ms per move; a wheel zoom and
// Fit to window settled under 100 ms; a keystroke in the search pane settled under 100 ms.
// They need an X display (xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/bench_app
// --benchmark_filter=MainWindow); without one they are skipped. The time shown is the
// wall time until shown; "cpu_ms" is the program's processor time for the step.
#include <benchmark/benchmark.h>

#include <wx/evtloop.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/aui/auibar.h>

#include "BenchMainWindow.h"
#include "BenchXInput.h"
#include "DiagramGenerator.h"
#include "FileSys.h"
#include "Markup.h"
#include "documents/CSoucastky.h"
#include "electrical/CElem.h"
#include "shell/CAppCore.h"
#include "shell/ChildFrm.h"
#include "shell/ColoredStatusBar.h"
#include "shell/CommandIds.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "shell/ToolkitAssertions.h"
#include "shell/ToolkitEnvironment.h"
#include "dlg/QDlgSearch.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"
#include "views/ViewCanvas.h"

extern "C" int XSync(struct _XDisplay*, int);

namespace benchapp {

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A folder of the run's own for the profile, home, data, state and the diagram.
const std::filesystem::path& RunFolder() {
  static const std::filesystem::path folder = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kestrova-bench-window-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return std::filesystem::temp_directory_path() / "kestrova-bench-window";
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(RunFolder(), ec);
    });
    return std::filesystem::path(tmpl);
  }();
  return folder;
}

// The environment of a fresh user below the folder: the program's settings, layout and
// recovery files go there.
void UsePrivateFolders(const std::filesystem::path& root) {
  for (const char* sub : {"config", "home", "data", "state", "runtime"})
    std::filesystem::create_directories(root / sub);
  setenv("KESTROVA_PROFILE", (root / "config" / "profile.ini").c_str(), 1);
  setenv("KESTROVA_MACHINE_PROFILE", (root / "config" / "machine.ini").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  setenv("HOME", (root / "home").c_str(), 1);
  setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
  chmod((root / "runtime").c_str(), 0700);
}

// The generated diagram, written once a run.
const std::string& DiagramPath() {
  static const std::string path = [] {
    const std::filesystem::path file = RunFolder() / "generated.sxe";
    CMarkup xml;
    xml.SetDoc(testutil::DiagramXml(testutil::DiagramShape()));
    xml.Save(FileSys::ToStoredPath(file));
    return file.string();
  }();
  return path;
}

// ---- the start, in a process of its own

// The program as main() starts it, which says when it shows.
class ProbeApp : public KestrovaApp {
 public:
  explicit ProbeApp(bool withFile) : m_withFile(withFile) {}
  bool OnInit() override {
    if (!KestrovaApp::OnInit()) return false;
    if (CMainFrame* main = GetMainFrame())
      if (wxWindow* bar = main->GetStatusBar())
        bar->Bind(wxEVT_PAINT, [this](wxPaintEvent& e) {
          m_framePainted = true;
          e.Skip();
        });
    Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
      e.Skip();
      if (!m_told && Shown()) {
        XSync(wxGetX11Display(), 0);
        std::fputs("shown\n", stdout);
        std::fflush(stdout);
        // The program goes on as it would for the user; the caller ends it once quiet.
        m_told = true;
      }
    });
    return true;
  }

 private:
  bool Shown() {
    CMainFrame* main = GetMainFrame();
    if (!main || !main->IsShownOnScreen() || !m_framePainted || HasPendingEvents()) return false;
    if (!m_withFile) return true;
    CChildFrame* child = main->GetActiveChild();
    auto* canvas = child ? dynamic_cast<CViewCanvas*>(child->GetViewWindow()) : nullptr;
    return canvas && canvas->GetPaintCount() > 0 && !canvas->IsContentInvalid();
  }
  bool m_withFile;
  bool m_framePainted = false;
  bool m_told = false;
};

}  // namespace

int RunStartProbe(int argc, char** argv) {
  SetToolkitEnvironment();
  InstallToolkitAssertionLog();
  InstallToolkitMessageLog();
  // The program's own command line: a new copy, the file if given.
  static std::vector<std::string> args;
  args = {argv[0], "--new-instance"};
  if (argc >= 3) args.push_back(argv[2]);
  static std::vector<char*> raw;
  for (std::string& a : args) raw.push_back(a.data());
  raw.push_back(nullptr);
  int count = static_cast<int>(args.size());
  KestrovaApp::KeepRawArguments(count, raw.data());
  wxApp::SetInstance(new ProbeApp(argc >= 3));
  return wxEntry(count, raw.data());
}

namespace {

struct StartResult {
  bool shown = false;
  double shownMs = 0;  // until the window (and the page) showed
  double wallMs = 0;   // until quiet
  double cpuMs = 0;
};

// The processor time of a process so far, all its threads, in clock ticks; -1 when it is
// gone.
long ProcessTicks(pid_t pid) {
  std::FILE* file = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
  if (!file) return -1;
  char line[1024];
  const bool read = std::fgets(line, sizeof line, file) != nullptr;
  std::fclose(file);
  if (!read) return -1;
  // The fields after the command's name (which may hold spaces): state is the 3rd,
  // utime the 14th, stime the 15th.
  const char* after = std::strrchr(line, ')');
  if (!after) return -1;
  long utime = 0, stime = 0;
  if (std::sscanf(after + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %ld %ld", &utime, &stime) != 2) return -1;
  return utime + stime;
}

// Starts bench_app --start-probe [file] with a fresh user's folders (the same ones each
// time: a user's second start) and times it until it says it shows, then until it is
// quiet; then ends it.
StartResult StartOnce(bool withFile, const std::filesystem::path& folders) {
  StartResult result;
  std::vector<std::string> args = {"/proc/self/exe", "--start-probe"};
  if (withFile) args.push_back(DiagramPath());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const std::string saved = std::getenv("HOME") ? std::getenv("HOME") : "";
  UsePrivateFolders(folders);
  unsetenv("KESTROVA_TEST");
  pid_t pid = 0;
  const Clock::time_point start = Clock::now();
  const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return result;
  }
  std::string text;
  char buffer[256];
  for (ssize_t n; text.find("shown") == std::string::npos && (n = read(out[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<size_t>(n));
  result.shownMs = Ms(Clock::now() - start);
  result.shown = text.find("shown") != std::string::npos;
  close(out[0]);
  // Then until quiet: the last tick of processor time (all threads) before 0.6 s without
  // one, read from /proc/<pid>/stat.
  if (result.shown) {
    Clock::time_point lastTick = Clock::now();
    long ticks = ProcessTicks(pid);
    const Clock::time_point end = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() - lastTick < std::chrono::milliseconds(600) && Clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      const long now = ProcessTicks(pid);
      if (now < 0) break;
      if (now != ticks) {
        ticks = now;
        lastTick = Clock::now();
      }
    }
    result.wallMs = Ms(lastTick - start);
  }
  kill(pid, SIGKILL);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  result.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                 (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  return result;
}

void Start(benchmark::State& state, bool withFile) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no X display");
    return;
  }
  const std::filesystem::path folders = RunFolder() / (withFile ? "start-file" : "start-empty");
  if (withFile) DiagramPath();
  // A first start makes the profile; the starts timed are the user's next ones.
  StartOnce(withFile, folders);
  double cpu = 0, shown = 0;
  for (auto _ : state) {
    const StartResult r = StartOnce(withFile, folders);
    if (!r.shown) {
      state.SkipWithError("the program did not show");
      return;
    }
    state.SetIterationTime(r.wallMs / 1e3);
    cpu += r.cpuMs;
    shown += r.shownMs;
  }
  state.counters["shown_ms"] = benchmark::Counter(shown, benchmark::Counter::kAvgIterations);
  state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}

void BM_MainWindowStartEmpty(benchmark::State& state) { Start(state, false); }
BENCHMARK(BM_MainWindowStartEmpty)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_MainWindowStartWithTheDiagram(benchmark::State& state) { Start(state, true); }
BENCHMARK(BM_MainWindowStartWithTheDiagram)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// ---- the program in this process

// The program's loop, turned by hand as its main loop turns: events, calls made after
// them, and the idle handling once something was done.
bool Turn() {
  bool worked = false;
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  while (loop && loop->Pending()) {
    loop->Dispatch();
    worked = true;
  }
  if (wxTheApp->HasPendingEvents()) {
    wxTheApp->ProcessPendingEvents();
    worked = true;
  }
  if (worked) wxTheApp->ProcessIdle();
  return worked;
}

// Turns the loop until the program had nothing to do for quietMs; the time the last
// work ended.
Clock::time_point RunUntilQuiet(int quietMs = 300, const std::function<void()>& afterTurn = {}) {
  Clock::time_point last = Clock::now();
  const Clock::time_point end = last + std::chrono::seconds(20);
  while (Clock::now() - last < std::chrono::milliseconds(quietMs) && Clock::now() < end) {
    if (Turn()) last = Clock::now();
    if (afterTurn) afterTurn();
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  return last;
}

class MainWindow {
 public:
  ~MainWindow() {
    // The diagram closed without a question, the windows and the program ended.
    if (doc) doc->SetModifiedFlag(false);
    for (wxWindow* top : wxTopLevelWindows) top->Close(true);
    RunUntilQuiet(100);
    if (wxTheApp) wxTheApp->OnExit();
    wxEventLoopBase::SetActive(nullptr);
    m_loop.reset();
    wxEntryCleanup();
  }

  // The program started in this process (once a run) with the diagram open, or null
  // (and the benchmark skipped) without a display.
  static MainWindow* Get(benchmark::State& state) {
    std::unique_ptr<MainWindow>& window = Instance();
    static bool tried = false;
    if (!tried) {
      tried = true;
      if (std::getenv("DISPLAY")) {
        window.reset(new MainWindow);
        if (!window->Open()) window.reset();
      }
    }
    if (!window) state.SkipWithError("the program did not start with the diagram (an X display is needed)");
    return window.get();
  }
  static std::unique_ptr<MainWindow>& Instance() {
    static std::unique_ptr<MainWindow> window;
    return window;
  }

  CMainFrame* main = nullptr;
  QSxeDoc* doc = nullptr;
  XInput input;

  CViewCanvas* Canvas() const {
    CChildFrame* child = main ? main->GetActiveChild() : nullptr;
    return child ? dynamic_cast<CViewCanvas*>(child->GetViewWindow()) : nullptr;
  }
  QSxeView* View() const {
    CViewCanvas* canvas = Canvas();
    return canvas ? dynamic_cast<QSxeView*>(canvas->GetView()) : nullptr;
  }
  // The symbol standing at the point of the page shown.
  CElem* SymbolAt(const CPoint& centre) const {
    const CSoucastky* list = doc->GetObjectsFromCurrentLayer();
    for (int i = 0; list && i < list->GetCount(); ++i)
      if (auto* s = dynamic_cast<CElem*>(list->GetAt(i)); s && s->GetPosition().CenterPoint() == centre) return s;
    return nullptr;
  }
  wxPoint ScreenOf(const CPoint& docPoint) const {
    CPoint p = docPoint;
    View()->DocToClient(p);
    return Canvas()->ClientToScreen(wxPoint(p.x, p.y));
  }
  // The page at 100 %, scrolled to its top left, shown with nothing left to do.
  void Home() {
    QSxeView* view = View();
    if (view->GetZoom() != 100) view->SetZoom(100);
    view->ScrollToPosition(CPoint(0, 0));
    view->Invalidate(true);
    RunUntilQuiet();
  }
  // The symbol with wires that the steps move, selected alone.
  CElem* SelectTheSymbol() {
    CElem* symbol = SymbolAt(CPoint(360, 340));
    if (symbol) View()->Select(symbol);
    RunUntilQuiet(100);
    return symbol;
  }

  // Waits until done() holds and the window shows it (the content drawn, the X server
  // through with the drawing); the moment it showed, or nothing after the timeout.
  std::optional<Clock::time_point> WaitShown(const std::function<bool()>& done, int timeoutMs = 10000) {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < end) {
      Turn();
      CViewCanvas* canvas = Canvas();
      if (done() && canvas && !canvas->IsContentInvalid()) {
        XSync(wxGetX11Display(), 0);
        return Clock::now();
      }
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return std::nullopt;
  }

 private:
  bool Open() {
    UsePrivateFolders(RunFolder() / "in-process");
    setenv("KESTROVA_TEST", "1", 1);
    SetToolkitEnvironment();
    // As main() does: the toolkit's failed assertions and messages go to the log.
    InstallToolkitAssertionLog();
    InstallToolkitMessageLog();
    static char name[] = "kestrova_bench";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    wxApp::SetInstance(new KestrovaApp);
    if (!wxEntryStart(argc, argv)) return false;
    m_loop = std::make_unique<wxEventLoop>();
    wxEventLoopBase::SetActive(m_loop.get());
    if (!wxTheApp->CallOnInit()) return false;
    main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
    if (!main || !input.Ok()) return false;
    main->SetSize(0, 0, 1280, 1024);
    RunUntilQuiet();
    doc = dynamic_cast<QSxeDoc*>(CAppCore::Get()->OpenDocumentFile(FileSys::ToStoredPath(DiagramPath())));
    if (!doc || !View()) return false;
    RunUntilQuiet();
    // The keyboard goes to the program's window and there to the drawing.
    { wxUIActionSimulator focus; }
    Canvas()->SetFocus();
    Home();
    return true;
  }
  std::unique_ptr<wxEventLoopBase> m_loop;
};

// The program's processor time from now on.
class CpuSpan {
 public:
  double Ms() const { return ThreadCpuMs() - m_start; }

 private:
  double m_start = ThreadCpuMs();
};

void History(benchmark::State& state, bool redo) {
  MainWindow* w = MainWindow::Get(state);
  if (!w) return;
  w->Home();
  CElem* symbol = w->SelectTheSymbol();
  if (!symbol) {
    state.SkipWithError("no symbol at (360, 340)");
    return;
  }
  // The move undone and redone.
  w->input.Tap(XInput::Key::Right);
  RunUntilQuiet(600);
  double cpu = 0;
  for (auto _ : state) {
    // Undo, then redo: one of them timed.
    for (int pass = 0; pass < 2; ++pass) {
      const bool undo = pass == 0;
      const bool timed = undo != redo;
      const int restores = w->doc->GetRestoreCount();
      CpuSpan span;
      const Clock::time_point start = Clock::now();
      w->input.Tap(undo ? XInput::Key::Z : XInput::Key::Y, true);
      const auto shown = w->WaitShown([&] { return w->doc->GetRestoreCount() != restores; });
      if (!shown) {
        state.SkipWithError("the step did not show");
        return;
      }
      RunUntilQuiet(200);
      if (timed) {
        state.SetIterationTime(Ms(*shown - start) / 1e3);
        cpu += span.Ms();
      }
    }
  }
  // The move itself undone: the symbol stands where it stood.
  const int restores = w->doc->GetRestoreCount();
  w->input.Tap(XInput::Key::Z, true);
  w->WaitShown([&] { return w->doc->GetRestoreCount() != restores; });
  RunUntilQuiet(200);
  state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}

void BM_MainWindowUndoSymbolMove(benchmark::State& state) { History(state, false); }
BENCHMARK(BM_MainWindowUndoSymbolMove)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

void BM_MainWindowRedoSymbolMove(benchmark::State& state) { History(state, true); }
BENCHMARK(BM_MainWindowRedoSymbolMove)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

// One arrow key, right then left: until shown, plus the work of its undo step, which
// the program takes once the keys rest.
void BM_MainWindowNudgeWithItsStep(benchmark::State& state) {
  MainWindow* w = MainWindow::Get(state);
  if (!w) return;
  w->Home();
  CElem* symbol = w->SelectTheSymbol();
  if (!symbol) {
    state.SkipWithError("no symbol at (360, 340)");
    return;
  }
  bool right = true;
  double shownSum = 0, stepSum = 0, cpu = 0;
  for (auto _ : state) {
    symbol = w->SymbolAt(CPoint(right ? 360 : 361, 340));
    if (!symbol) {
      state.SkipWithError("the symbol is gone");
      return;
    }
    w->View()->Select(symbol);
    RunUntilQuiet(100);
    const int steps = w->doc->GetUndoCount();
    const CPoint before = symbol->GetPosition().CenterPoint();
    CpuSpan span;
    const Clock::time_point start = Clock::now();
    w->input.Tap(right ? XInput::Key::Right : XInput::Key::Left);
    const auto shown = w->WaitShown([&] { return symbol->GetPosition().CenterPoint() != before; });
    if (!shown) {
      state.SkipWithError("the nudge did not show");
      return;
    }
    // The step: the turn of the loop in which it was taken.
    double step = 0;
    const Clock::time_point end = Clock::now() + std::chrono::seconds(5);
    while ((w->doc->HasPendingStep() || w->doc->GetUndoCount() == steps) && Clock::now() < end) {
      const Clock::time_point t0 = Clock::now();
      const bool pending = w->doc->HasPendingStep();
      Turn();
      if (pending && !w->doc->HasPendingStep()) step = Ms(Clock::now() - t0);
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    RunUntilQuiet(200);
    cpu += span.Ms();
    shownSum += Ms(*shown - start);
    stepSum += step;
    state.SetIterationTime((Ms(*shown - start) + step) / 1e3);
    right = !right;
  }
  state.counters["shown_ms"] = benchmark::Counter(shownSum, benchmark::Counter::kAvgIterations);
  state.counters["step_ms"] = benchmark::Counter(stepSum, benchmark::Counter::kAvgIterations);
  state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MainWindowNudgeWithItsStep)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

// Right held for a second, the X server repeating it every 33 ms (31 presses), from a
// keyboard of its own: the repeats come at their pace whatever the program does. The time
// is from letting go until the last move shows; "presses" counts the presses that reached
// the drawing, "moved" the steps the symbol went (as many when none is lost), "back"
// whether one Undo took the whole run back.
int g_presses = 0;

void CountRightPresses(wxKeyEvent& e) {
  if (e.GetKeyCode() == WXK_RIGHT) ++g_presses;
  e.Skip();
}

void BM_MainWindowHeldArrowKey(benchmark::State& state) {
  MainWindow* w = MainWindow::Get(state);
  if (!w) return;
  w->Home();
  CViewCanvas* canvas = w->Canvas();
  canvas->Bind(wxEVT_KEY_DOWN, &CountRightPresses);
  double pressed = 0, moved = 0, back = 0, cpu = 0;
  for (auto _ : state) {
    CElem* symbol = w->SelectTheSymbol();
    if (!symbol) {
      state.SkipWithError("no symbol at (360, 340)");
      return;
    }
    const int x0 = symbol->GetPosition().CenterPoint().x;
    g_presses = 0;
    Clock::time_point released{};
    std::atomic<bool> done{false};
    CpuSpan span;
    std::thread keyboard([&] {
      XInput keys;
      keys.Hold(XInput::Key::Right, 1015, 33);
      released = Clock::now();
      done = true;
    });
    // The loop turns while the key is held, as the program's would; the last move is
    // shown once the window painted after the symbol last moved.
    int lastX = x0;
    Clock::time_point lastMove = Clock::now();
    int paintsAtMove = canvas->GetPaintCount();
    Clock::time_point shownAt = lastMove;
    const Clock::time_point end = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < end) {
      Turn();
      const int x = symbol->GetPosition().CenterPoint().x;
      if (x != lastX) {
        lastX = x;
        lastMove = Clock::now();
        paintsAtMove = canvas->GetPaintCount();
        shownAt = Clock::time_point::max();
        if (!canvas->IsContentInvalid()) {
          XSync(wxGetX11Display(), 0);
          shownAt = Clock::now();
        }
      } else if (shownAt == Clock::time_point::max() && canvas->GetPaintCount() > paintsAtMove &&
                 !canvas->IsContentInvalid()) {
        XSync(wxGetX11Display(), 0);
        shownAt = Clock::now();
      }
      if (done && Clock::now() - lastMove > std::chrono::milliseconds(1500) && !w->doc->HasPendingStep()) break;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    keyboard.join();
    RunUntilQuiet(300);
    cpu += span.Ms();
    state.SetIterationTime(std::max(0.0, Ms(shownAt - released)) / 1e3);
    pressed += g_presses;
    moved += lastX - x0;
    // One Undo takes the whole run back.
    const int restores = w->doc->GetRestoreCount();
    w->input.Tap(XInput::Key::Z, true);
    w->WaitShown([&] { return w->doc->GetRestoreCount() != restores; });
    RunUntilQuiet(300);
    back += w->SymbolAt(CPoint(x0, 340)) ? 1 : 0;
    // A run that one Undo did not take back is moved back as one step.
    if (!w->SymbolAt(CPoint(x0, 340))) {
      const CSoucastky* list = w->doc->GetObjectsFromCurrentLayer();
      for (int i = 0; list && i < list->GetCount(); ++i)
        if (auto* s = dynamic_cast<CElem*>(list->GetAt(i));
            s && s->GetPosition().CenterPoint().y == 340 && s->GetPosition().CenterPoint().x > x0 &&
            s->GetPosition().CenterPoint().x <= x0 + 100) {
          w->View()->Select(s);
          w->View()->SmallShift(x0 - s->GetPosition().CenterPoint().x, 0);
          break;
        }
      RunUntilQuiet(300);
    }
  }
  canvas->Unbind(wxEVT_KEY_DOWN, &CountRightPresses);
  state.counters["presses"] = benchmark::Counter(pressed, benchmark::Counter::kAvgIterations);
  state.counters["moved"] = benchmark::Counter(moved, benchmark::Counter::kAvgIterations);
  state.counters["back"] = benchmark::Counter(back, benchmark::Counter::kAvgIterations);
  state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MainWindowHeldArrowKey)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The symbol dragged by the real mouse: 20 moves of 10 pixels, each until shown; the
// time is that of one move, from the move reaching the drawing window until shown.
// GTK hands a lone pointer move to the program only at its next frame (60 a second), so
// a move sent just after the last one showed waits most of a frame before the program
// sees it: "end_to_end_ms", from sending the move, is about one frame whenever the
// program keeps up. Undone afterwards.
void BM_MainWindowDragSymbolWithWires(benchmark::State& state) {
  MainWindow* w = MainWindow::Get(state);
  if (!w) return;
  w->Home();
  constexpr int kMoves = 20;
  double cpu = 0;
  double endToEnd = 0;
  std::optional<Clock::time_point> delivered;
  const auto noteDelivery = [&delivered](wxMouseEvent& e) {
    if (!delivered) delivered = Clock::now();
    e.Skip();
  };
  w->Canvas()->Bind(wxEVT_MOTION, noteDelivery);
  for (auto _ : state) {
    CElem* symbol = w->SymbolAt(CPoint(360, 340));
    if (!symbol) {
      state.SkipWithError("no symbol at (360, 340)");
      return;
    }
    const wxPoint from = w->ScreenOf(CPoint(360, 340));
    w->input.MoveTo(from.x, from.y);
    RunUntilQuiet(100);
    w->input.LeftDown();
    RunUntilQuiet(100);
    double total = 0;
    CpuSpan span;
    for (int i = 1; i <= kMoves; ++i) {
      const CPoint before = symbol->GetPosition().CenterPoint();
      delivered.reset();
      const Clock::time_point start = Clock::now();
      w->input.MoveTo(from.x + 10 * i, from.y + (i % 2) * 10);
      const auto shown = w->WaitShown([&] { return symbol->GetPosition().CenterPoint() != before; }, 3000);
      if (!shown || !delivered) {
        state.SkipWithError("a move did not show");
        w->Canvas()->Unbind(wxEVT_MOTION, noteDelivery);
        w->input.LeftUp();
        return;
      }
      total += Ms(*shown - *delivered);
      endToEnd += Ms(*shown - start);
    }
    cpu += span.Ms();
    w->input.LeftUp();
    RunUntilQuiet(300);
    const int restores = w->doc->GetRestoreCount();
    w->input.Tap(XInput::Key::Z, true);
    w->WaitShown([&] { return w->doc->GetRestoreCount() != restores; });
    RunUntilQuiet(300);
    state.SetIterationTime(total / kMoves / 1e3);
  }
  w->Canvas()->Unbind(wxEVT_MOTION, noteDelivery);
  state.counters["cpu_ms_per_move"] = benchmark::Counter(cpu / kMoves, benchmark::Counter::kAvgIterations);
  state.counters["end_to_end_ms"] = benchmark::Counter(endToEnd / kMoves, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MainWindowDragSymbolWithWires)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// A wheel notch over the middle of the drawing, in and out again: the time until the
// window last painted, the zoom reached and drawn; "first_ms" until the window first
// painted anew.
void BM_MainWindowWheelZoomSettled(benchmark::State& state) {
  MainWindow* w = MainWindow::Get(state);
  if (!w) return;
  w->Home();
  const wxSize size = w->Canvas()->GetClientSize();
  const wxPoint middle = w->Canvas()->ClientToScreen(wxPoint(size.x / 2, size.y / 2));
  w->input.MoveTo(middle.x, middle.y);
  RunUntilQuiet(100);
  bool in = true;
  double first = 0, cpu = 0;
  for (auto _ : state) {
    const int zoom = w->View()->GetZoom();
    CViewCanvas* canvas = w->Canvas();
    const int paints = canvas->GetPaintCount();
    std::optional<Clock::time_point> firstShown;
    CpuSpan span;
    const Clock::time_point start = Clock::now();
    w->input.Wheel(in);
    // Settled: the window last painted with the zoom changed and drawn whole, and nothing
    // further painted for a while.
    Clock::time_point settled = start;
    int painted = paints;
    const Clock::time_point end = start + std::chrono::seconds(10);
    while (Clock::now() < end) {
      Turn();
      if (!firstShown && canvas->GetPaintCount() > paints) firstShown = Clock::now();
      if (canvas->GetPaintCount() != painted && w->View()->GetZoom() != zoom && !canvas->IsContentInvalid()) {
        painted = canvas->GetPaintCount();
        XSync(wxGetX11Display(), 0);
        settled = Clock::now();
      }
      if (settled != start && Clock::now() - settled > std::chrono::milliseconds(300)) break;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    cpu += span.Ms();
    if (settled == start) {
      state.SkipWithError("the zoom did not settle");
      return;
    }
    first += firstShown ? Ms(*firstShown - start) : 0;
    state.SetIterationTime(Ms(settled - start) / 1e3);
    in = !in;
  }
  state.counters["first_ms"] = benchmark::Counter(first, benchmark::Counter::kAvgIterations);
  state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MainWindowWheelZoomSettled)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

// A click on the toolbar's Fit to window, until the page is drawn at the zoom that fits;
// then back to 100 % (not timed).
void BM_MainWindowFitToWindow(benchmark::State& state) {
  MainWindow* w = MainWindow::Get(state);
  if (!w) return;
  w->Home();
  wxAuiToolBar* bar = nullptr;
  const int id = WxId(QZoomingView::kCmdFit);
  wxAuiPaneInfoArray& panes = w->main->GetAuiManager().GetAllPanes();
  for (size_t i = 0; i < panes.GetCount(); ++i)
    if (auto* b = dynamic_cast<wxAuiToolBar*>(panes[i].window); b && b->IsShown() && b->FindTool(id)) bar = b;
  if (!bar) {
    state.SkipWithError("no Fit to window button");
    return;
  }
  const wxRect rect = bar->GetToolRect(id);
  const wxPoint button = bar->ClientToScreen(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
  double cpu = 0;
  for (auto _ : state) {
    w->input.MoveTo(button.x, button.y);
    RunUntilQuiet(100);
    CpuSpan span;
    const Clock::time_point start = Clock::now();
    w->input.LeftDown();
    w->input.LeftUp();
    CViewCanvas* canvas = w->Canvas();
    Clock::time_point settled = start;
    int painted = canvas->GetPaintCount();
    const Clock::time_point end = start + std::chrono::seconds(10);
    while (Clock::now() < end) {
      Turn();
      if (canvas->GetPaintCount() != painted && w->View()->GetZoom() != 100 && !canvas->IsContentInvalid()) {
        painted = canvas->GetPaintCount();
        XSync(wxGetX11Display(), 0);
        settled = Clock::now();
      }
      if (settled != start && Clock::now() - settled > std::chrono::milliseconds(300)) break;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    cpu += span.Ms();
    if (settled == start) {
      state.SkipWithError("Fit to window did not settle");
      return;
    }
    state.SetIterationTime(Ms(settled - start) / 1e3);
    w->Home();
  }
  state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MainWindowFitToWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

// The search pane shown (as its menu item shows it), its field clicked with the mouse,
// then keys typed into it: k, 1, Backspace, Backspace, over and over (the texts "k",
// "k1", "k" and none). The time is until the list last painted the entries of the
// text typed, nothing further painted in it for 300 ms; "char_ms" until the field
// showed the character, "found" the entries listed.
void BM_MainWindowSearchKeystroke(benchmark::State& state) {
  MainWindow* w = MainWindow::Get(state);
  if (!w) return;
  w->Home();
  w->main->OnShowPane(CMainFrame::kPaneSearch);
  RunUntilQuiet(300);
  QDlgSearch* pane = QDlgSearch::GetInstance();
  if (!pane || !pane->GetField()->IsShownOnScreen() || !pane->GetList()->IsShownOnScreen()) {
    state.SkipWithError("no search pane");
    return;
  }
  wxTextCtrl* field = pane->GetField();
  QSearchResultsList* list = pane->GetList();
  field->ChangeValue(wxString());
  list->Refill();
  const wxRect box = field->GetScreenRect();
  w->input.MoveTo(box.x + box.width / 2, box.y + box.height / 2);
  RunUntilQuiet(100);
  w->input.LeftDown();
  w->input.LeftUp();
  RunUntilQuiet(300);
  int listPaints = 0;
  const auto countPaint = [&listPaints](wxPaintEvent& e) {
    ++listPaints;
    e.Skip();
  };
  list->Bind(wxEVT_PAINT, countPaint);
  constexpr XInput::Key kKeys[] = {XInput::Key::K, XInput::Key::One, XInput::Key::BackSpace, XInput::Key::BackSpace};
  const wxString kTexts[] = {"k", "k1", "k", ""};
  size_t step = 0;
  double charSum = 0, cpu = 0, found = 0;
  for (auto _ : state) {
    const wxString wanted = kTexts[step % 4];
    const int paints = listPaints;
    std::optional<Clock::time_point> charShown;
    Clock::time_point settled{};
    CpuSpan span;
    const Clock::time_point start = Clock::now();
    w->input.Tap(kKeys[step % 4]);
    int painted = paints;
    const Clock::time_point end = start + std::chrono::seconds(10);
    while (Clock::now() < end) {
      Turn();
      const bool typed = field->GetValue() == wanted;
      if (typed && !charShown) charShown = Clock::now();
      if (typed && listPaints != painted &&
          list->GetItemCount() == static_cast<size_t>(pane->GetResults().GetCount())) {
        painted = listPaints;
        XSync(wxGetX11Display(), 0);
        settled = Clock::now();
      }
      if (settled != Clock::time_point{} && Clock::now() - settled > std::chrono::milliseconds(300)) break;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    cpu += span.Ms();
    if (!charShown || settled == Clock::time_point{}) {
      list->Unbind(wxEVT_PAINT, countPaint);
      state.SkipWithError("the list did not show what was typed");
      return;
    }
    charSum += Ms(*charShown - start);
    found += pane->GetResults().GetCount();
    state.SetIterationTime(Ms(settled - start) / 1e3);
    ++step;
  }
  list->Unbind(wxEVT_PAINT, countPaint);
  // The field emptied and the keys back to the drawing.
  field->ChangeValue(wxString());
  list->Refill();
  w->Canvas()->SetFocus();
  RunUntilQuiet(300);
  state.counters["char_ms"] = benchmark::Counter(charSum, benchmark::Counter::kAvgIterations);
  state.counters["found"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
  state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MainWindowSearchKeystroke)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

}  // namespace

void EndMainWindow() { MainWindow::Instance().reset(); }

}  // namespace benchapp

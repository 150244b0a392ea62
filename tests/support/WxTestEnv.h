#pragma once
// wxWidgets for GUI tests. Every test case runs in a process of its own, so a
// test suite starts wx once (SetUpTestSuite) and stops it at the end:
//
//   static void SetUpTestSuite() { ASSERT_TRUE(testutil::WxTestEnv::Start(new KestrovaApp)); }
//   static void TearDownTestSuite() { testutil::WxTestEnv::Stop(); }
//
// Start installs the application object (a plain wxApp when none is given), starts wx
// (once a process), runs the application's OnInit, and keeps an event loop active so
// that Pump and WaitUntil can dispatch events without a main loop. Several suites may
// run in one process (the single-process run of every window test): each has its own
// application object on the one running wx, as a user's session has one wx.
#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <functional>
#include <memory>

#include "Profile.h"

namespace testutil {

class WxTestEnv {
 public:
  // beforeInit runs just before the application's OnInit, on the profile and folders the
  // program will find (a later suite's fresh ones): what the user had before the start.
  static bool Start(wxApp* app = nullptr, const std::function<void()>& beforeInit = {}) {
    if (!app) app = new wxApp();
    static char name[] = "kestrova_test";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    if (!Started()) {
      wxApp::SetInstance(app);
      if (!wxEntryStart(argc, argv)) return false;
      Started() = true;
      // wx's modules are cleaned up once, when the process ends: GTK keeps widgets that
      // its renderer draws with (a header button, a tree) in a hidden window that the
      // cleanup destroys, and a second start in the same process would draw with them.
      std::atexit([] { wxEntryCleanup(); });
      wxInitAllImageHandlers();
    } else {
      // A later suite of the same process: a new application object on the running wx,
      // started as the program would start on a fresh account.
      FreshUserFolders();
      static wxChar wname[] = wxT("kestrova_test");
      static wxChar* wargv[] = {wname, nullptr};
      wxApp::SetInstance(app);
      if (!app->Initialize(argc, wargv)) return false;
    }
    // Messages go to the test's output, never into a message box that waits for a click.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    Loop().reset(new wxEventLoop);
    wxEventLoopBase::SetActive(Loop().get());
    if (beforeInit) beforeInit();
    return wxTheApp->CallOnInit();
  }

  // Closes the windows that are left, runs OnExit and lets the application object go;
  // wx itself stays up for the next suite of the process (see Start).
  static void Stop() {
    if (!wxTheApp) return;
    for (wxWindow* w : wxTopLevelWindows) w->Destroy();
    Pump(50);
    wxTheApp->OnExit();
    wxEventLoopBase::SetActive(nullptr);
    Loop().reset();
    wxApp* app = wxTheApp;
    app->CleanUp();
    wxApp::SetInstance(nullptr);
    delete app;
  }

  // Dispatches pending events, calls posted with CallAfter and idle handling (which deletes closed windows)
  // for about ms milliseconds.
  static void Pump(int ms = 0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
      if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
        while (loop->Pending()) loop->Dispatch();
      }
      if (wxTheApp) {
        wxTheApp->ProcessPendingEvents();  // CallAfter
        wxTheApp->ProcessIdle();
      }
      wxMilliSleep(5);
    } while (std::chrono::steady_clock::now() < end);
  }

  // Pumps events until the condition holds; false after the timeout.
  static bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Pump(10);
    }
    return true;
  }

  // Runs the dialog modally; input runs once it is on screen. A dialog still open a
  // while after the input ends with wxID_ABORT, so a failing test never hangs.
  static int RunModal(wxDialog& dlg, const std::function<void()>& input) {
    dlg.CallAfter([&dlg, input] {
      if (WaitUntil([&] { return dlg.IsShownOnScreen(); })) {
        Pump(100);
        input();
      }
      if (!WaitUntil([&] { return !dlg.IsModal(); }, 3000)) dlg.EndModal(wxID_ABORT);
    });
    return dlg.ShowModal();
  }

  // Moves the real pointer to the screen point, waits until it is there, and clicks.
  static void ClickAt(wxUIActionSimulator& sim, const wxPoint& screen) {
    sim.MouseMove(screen);
    WaitUntil([&] { return wxGetMousePosition() == screen; }, 1000);
    Pump(50);
    sim.MouseClick();
  }

  // Clicks the middle of the control. The click is handled once the caller is back in its
  // event loop: a timer that answers a dialog never runs the next dialog inside itself.
  static void ClickMiddle(wxUIActionSimulator& sim, wxWindow* control) {
    ClickAt(sim, control->ClientToScreen(wxPoint(control->GetSize().x / 2, control->GetSize().y / 2)));
  }

  // The modal dialog of the class that is on screen, or null.
  template <class T>
  static T* ShownModal() {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* found = dynamic_cast<T*>(w); found && found->IsModal() && found->IsShownOnScreen()) return found;
    return nullptr;
  }

  // The top-level window of the class that is on screen, or null.
  template <class T>
  static T* ShownWindow() {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* found = dynamic_cast<T*>(w); found && found->IsShownOnScreen()) return found;
    return nullptr;
  }

  // What a window shows on screen now, read back through a client DC.
  static wxImage Capture(wxWindow* window) {
    const wxSize size = window->GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
      wxClientDC client(window);
      wxMemoryDC memory(bitmap);
      memory.Blit(0, 0, size.x, size.y, &client, 0, 0);
    }
    return bitmap.ConvertToImage();
  }

 private:
  // A profile, a home and a data folder of their own, beside the process's first ones (which the
  // test entry point made and removes at the end).
  static void FreshUserFolders() {
    const char* profile = std::getenv("KESTROVA_PROFILE");
    if (!profile) return;
    static int suite = 0;
    const std::filesystem::path root =
        std::filesystem::path(profile).parent_path().parent_path() / ("suite-" + std::to_string(++suite));
    std::error_code ec;
    std::filesystem::create_directories(root / "config", ec);
    std::filesystem::create_directories(root / "home", ec);
    std::filesystem::create_directories(root / "data", ec);
    std::filesystem::create_directories(root / "state", ec);
    setenv("KESTROVA_PROFILE", (root / "config" / "profile.ini").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("HOME", (root / "home").c_str(), 1);
    setenv("KESTROVA_MACHINE_PROFILE", (root / "config" / "machine.ini").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
    CAppContext::Install(nullptr);  // the program installs one on the new profile as it starts
  }
  static bool& Started() {
    static bool started = false;
    return started;
  }
  static std::unique_ptr<wxEventLoopBase>& Loop() {
    static std::unique_ptr<wxEventLoopBase> loop;
    return loop;
  }
};

}  // namespace testutil

// One copy of the program for a display and a home, whatever the lock and the socket a
// copy before left behind say: the real program started as a desktop starts it, the
// files of later starts reaching the copy that runs, and a session's end leaving the
// work in the recovery files and nothing of the copy in its folders.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/uiaction.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include "EnvScope.h"
#include "FileSys.h"
#include "Process.h"
#include "TestUtil.h"
#include "shell/FailureReport.h"
#include "WxTestEnv.h"
#include "shell/KestrovaApp.h"
#include "foundation/QTranslator.h"
#include "shell/RecoveryFiles.h"

// Last: Xlib's names would clash with the program's own.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

namespace fs = std::filesystem;
using testutil::EnvScope;
using testutil::WxTestEnv;

struct ShownWindow {
  int pid = 0;
  std::string title;  // UTF-8
  Window id = 0;
  bool dialog = false;  // it stands over another window of its program
};

// The top-level windows shown on the display, with their processes and titles, as the
// X server knows them (the tests run without a window manager: they are the root's
// children).
std::vector<ShownWindow> ShownWindows() {
  std::vector<ShownWindow> shown;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return shown;
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  const Atom nameAtom = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Window root = DefaultRootWindow(display), parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, root, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes attributes;
      if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
      ShownWindow window;
      window.id = children[i];
      Atom type = 0;
      int format = 0;
      unsigned long items = 0, after = 0;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                             &data) == Success &&
          data) {
        if (items == 1 && format == 32) window.pid = static_cast<int>(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
      }
      data = nullptr;
      if (XGetWindowProperty(display, children[i], nameAtom, 0, 4096, False, utf8, &type, &format, &items, &after,
                             &data) == Success &&
          data) {
        window.title.assign(reinterpret_cast<const char*>(data), items);
        XFree(data);
      }
      data = nullptr;
      if (XGetWindowProperty(display, children[i], XA_WM_TRANSIENT_FOR, 0, 1, False, XA_WINDOW, &type, &format, &items,
                             &after, &data) == Success &&
          data) {
        window.dialog = items == 1 && *reinterpret_cast<Window*>(data) != 0;
        XFree(data);
      }
      if (window.pid) shown.push_back(window);
    }
    XFree(children);
  }
  XCloseDisplay(display);
  return shown;
}

// The processes other than this one that show a window.
std::set<int> ProcessesWithWindows() {
  std::set<int> pids;
  for (const ShownWindow& w : ShownWindows())
    if (w.pid != ::getpid()) pids.insert(w.pid);
  return pids;
}

bool ShowsTitleWith(int pid, const std::string& part) {
  for (const ShownWindow& w : ShownWindows())
    if (w.pid == pid && w.title.find(part) != std::string::npos) return true;
  return false;
}

// A process that ended and that nobody collected: a zombie, with its number taken.
int MakeZombie() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  for (int i = 0; i < 200; ++i) {
    std::ifstream stat("/proc/" + std::to_string(child) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t close = line.rfind(')');
    if (close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z') return child;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return child;
}

// A socket file nobody listens on any more, as a killed copy leaves it.
void LeaveDeadSocket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ::unlink(path.c_str());
  ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  ::listen(fd, 1);
  ::close(fd);
}

// Acts on a window of another program with the pointer at a place of it (the window's
// own coordinates): without a window manager the keyboard goes where the pointer is,
// unless a program took the focus. With focus, the window gets the keyboard first, as a
// window manager gives it to the window clicked.
void ActOn(Window window, wxPoint at, const std::function<void(wxUIActionSimulator&)>& act, bool focus = false) {
  // The simulator acts through a window of this process: a small one out of the way.
  auto* own = new wxFrame(nullptr, wxID_ANY, "input", wxPoint(0, 0), wxSize(40, 40));
  own->Show();
  wxTheApp->SetTopWindow(own);
  struct Gone {
    wxFrame* frame;
    ~Gone() { frame->Destroy(); }
  } gone{own};
  WxTestEnv::Pump(100);
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), at.x, at.y, &x, &y, &child);
  if (focus) XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
  XCloseDisplay(display);
  wxUIActionSimulator sim;
  sim.MouseMove(x, y);
  WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == wxPoint(x, y); });
  WxTestEnv::Pump(300);
  act(sim);
}

wxSize SizeOf(Window window) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return wxSize();
  XWindowAttributes attributes;
  XGetWindowAttributes(display, window, &attributes);
  XCloseDisplay(display);
  return wxSize(attributes.width, attributes.height);
}

// Presses Return in a window of another program, the pointer over its top. With
// clickButton, a click on its button row (a message's one button) instead.
void PressReturnOn(Window window, bool clickButton = false) {
  const wxSize size = SizeOf(window);
  ActOn(window, wxPoint(size.x / 2, clickButton ? size.y - 14 : 10), [&](wxUIActionSimulator& sim) {
    if (clickButton)
      sim.MouseClick();
    else
      sim.Char(WXK_RETURN);
  });
}

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class OneRunningCopyWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start()); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }
  void TearDown() override {
    for (auto& copy : copies)
      if (!copy->HasEnded()) copy->Terminate();
    for (auto& copy : copies) copy->Wait();
    for (int zombie : zombies) ::waitpid(zombie, nullptr, 0);
    while (!env.empty()) env.pop_back();  // put back in the reverse order
  }
  // A home of its own (and a runtime folder, unless without), as the copies started
  // here see it: the lock and the socket of this test's name.
  void UseHome(bool runtimeFolder) {
    const fs::path home = dir / "home";
    fs::create_directories(home / ".config" / "Kestrova");
    if (runtimeFolder) fs::create_directories(dir / "runtime");
    env.push_back(std::make_unique<EnvScope>("XDG_RUNTIME_DIR", runtimeFolder ? (dir / "runtime").string().c_str()
                                                                               : nullptr));
    env.push_back(std::make_unique<EnvScope>("HOME", home.string()));
    env.push_back(std::make_unique<EnvScope>("XDG_CONFIG_HOME", (home / ".config").string()));
    env.push_back(std::make_unique<EnvScope>("XDG_DATA_HOME", (home / ".local" / "share").string()));
    env.push_back(std::make_unique<EnvScope>("XDG_STATE_HOME", (home / ".local" / "state").string()));
    env.push_back(std::make_unique<EnvScope>("KESTROVA_PROFILE", (home / ".config" / "Kestrova" / "profile.ini").string()));
    lock = (KestrovaApp::GetLockFolder() + "/" + KestrovaApp::GetInstanceName()).utf8_string();
    socket = KestrovaApp::GetServiceName().utf8_string();
    for (const char* name : {"c.sxe", "d.sxe"}) std::ofstream(dir / name) << testutil::kEmptyDiagram;
  }
  // What a copy killed before left: a lock naming the process, a socket nobody listens on.
  void LeaveLockNaming(int pid) {
    std::ofstream(lock) << pid;
    LeaveDeadSocket(socket);
  }
  // The program as a desktop starts it.
  std::shared_ptr<CProcess> Start(const std::vector<CString>& args) {
    EnvScope real("KESTROVA_TEST", nullptr);  // it looks for a running copy
    auto copy = CProcess::Start(FileSys::ToStoredPath(testutil::BinDir() / "Kestrova"), args);
    if (copy) copies.push_back(copy);
    return copy;
  }
  CString Arg(const char* name) const { return FileSys::ToSystemText(FileSys::ToStoredPath(dir / name)); }
  std::string Path(const char* name) const { return (dir / name).string(); }
  // A later start ends (handing its files over) within the time a user waits.
  static void EndsHandingOver(const std::shared_ptr<CProcess>& later, const char* what) {
    ASSERT_NE(later, nullptr);
    int status = -1;
    const auto began = std::chrono::steady_clock::now();
    EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return later->HasEnded(&status); }, 30000))
        << what << ": it ran a copy of its own";
    EXPECT_EQ(status, 0) << what;
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(15)) << what << ": it waited";
  }

  // What a copy killed with name changed left: its recovery file, written as the timed
  // save writes it (the drawing with a text of its own), and its lock naming it, a zombie
  // now.
  void LeaveKilledCopyWithChanged(const char* name) {
    fs::last_write_time(dir / name, fs::file_time_type::clock::now() - std::chrono::minutes(5));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t killed = ::fork();
    if (killed == 0) {
      auto* file = new Recovery::CRecoveryFile;  // never let go: the copy is killed
      const bool written = file->Write(FileSys::ToStoredPath(dir / name), CString(name), L"sxe", [](const CString& path) {
        std::ofstream(FileSys::ToFsPath(path)) << testutil::kEmptyDiagram;
        return true;
      });
      const char done = written ? 1 : 0;
      if (::write(ready[1], &done, 1) != 1) ::_exit(1);
      ::pause();
      ::_exit(0);
    }
    ASSERT_GT(killed, 0);
    zombies.push_back(killed);
    char done = 0;
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_EQ(done, 1) << "the killed copy's recovery file";
    ::kill(killed, SIGKILL);
    Recovery::Entry entry;
    ASSERT_TRUE(WxTestEnv::WaitUntil(
        [&] { return Recovery::FindOrphanFor(FileSys::ToStoredPath(dir / name), entry); }, 10000));
    LeaveLockNaming(killed);
  }
  // The message of a copy with that title (over its window or, before it shows, alone).
  static ShownWindow QuestionOf(int pid, const std::string& title) {
    for (const ShownWindow& w : ShownWindows())
      if (w.pid == pid && w.title == title) return w;
    return ShownWindow();
  }

  testutil::TempDir dir;
  std::vector<std::unique_ptr<EnvScope>> env;
  std::vector<std::shared_ptr<CProcess>> copies;
  std::vector<int> zombies;
  std::string lock, socket;
};

// A lock left by a copy that was killed, naming a zombie (the killed copy, not yet
// collected) or a program that now has its number, and the dead copy's socket: the next
// start runs the one copy and listens, and a later start hands it its file and ends. A
// session's end (SIGTERM) then removes the lock and the socket.
TEST_F(OneRunningCopyWindowTest, ALockNamingAZombieOrAnotherProgramRunsOneCopyThatTakesLaterStarts) {
  const struct {
    const char* name;
    bool runtimeFolder;
  } cases[] = {{"a zombie, the lock in the runtime folder", true},
               {"another program, the lock among the settings", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    copies.clear();
    zombies.clear();
    fs::remove_all(dir / "home");
    UseHome(c.runtimeFolder);
    std::shared_ptr<CProcess> other;
    if (c.runtimeFolder) {
      zombies.push_back(MakeZombie());
      LeaveLockNaming(zombies.back());
    } else {
      other = CProcess::Start(L"sleep", {L"600"});
      ASSERT_NE(other, nullptr);
      copies.push_back(other);
      LeaveLockNaming(other->GetPid());
    }

    auto first = Start({Arg("d.sxe")});
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return ShowsTitleWith(first->GetPid(), Path("d.sxe")); }, 60000))
        << "the first start shows its file";
    EndsHandingOver(Start({Arg("c.sxe")}), "c.sxe");
    EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return ShowsTitleWith(first->GetPid(), Path("c.sxe")); }, 10000))
        << "the running copy shows the file handed over";
    EXPECT_EQ(ProcessesWithWindows(), std::set<int>{first->GetPid()}) << "one copy shows windows";

    // The session ends.
    ASSERT_EQ(::kill(first->GetPid(), SIGTERM), 0);
    EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return first->HasEnded(); }, 20000));
    EXPECT_FALSE(fs::exists(lock)) << "the lock stayed";
    EXPECT_FALSE(fs::exists(socket)) << "the socket stayed";
    if (other) other->Terminate();
  }
}

// The next start after a copy was killed asks about the recovered drawing; while the
// question is open, later starts hand over a file of their own and the file of the
// recovered drawing, and end. Answered, the recovered drawing opens, in the one copy.
// The session's end writes the changed drawing to its recovery file again.
TEST_F(OneRunningCopyWindowTest, LaterStartsWhileTheRecoveryQuestionIsOpenReachTheOneCopy) {
  UseHome(true);
  LeaveKilledCopyWithChanged("c.sxe");
  Recovery::Entry entry;

  auto first = Start({});
  ASSERT_NE(first, nullptr);
  const auto question = [&] {
    for (const ShownWindow& w : ShownWindows())
      if (w.pid == first->GetPid() && w.dialog && w.title == "Kestrova") return w;
    return ShownWindow();
  };
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return question().id != 0; }, 60000)) << "the recovery question";
  EndsHandingOver(Start({Arg("d.sxe")}), "d.sxe");
  EndsHandingOver(Start({Arg("c.sxe")}), "c.sxe");
  EXPECT_EQ(ProcessesWithWindows(), std::set<int>{first->GetPid()}) << "one copy shows windows";

  // "Open the recovered drawing", the question's default, with the keyboard.
  PressReturnOn(question().id);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return question().id == 0; }, 10000)) << "answered";
  // The files handed over open once start-up has ended: d.sxe, then c.sxe, open already
  // from its recovered drawing, comes forward.
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return ShowsTitleWith(first->GetPid(), Path("c.sxe")); }, 20000));
  EXPECT_TRUE(Recovery::FindOrphans().empty()) << "the recovered drawing is the copy's";
  EXPECT_EQ(ProcessesWithWindows(), std::set<int>{first->GetPid()});

  // The session ends: the changed drawing is in its recovery file for the next start.
  ASSERT_EQ(::kill(first->GetPid(), SIGTERM), 0);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return first->HasEnded(); }, 20000));
  ASSERT_TRUE(Recovery::FindOrphanFor(FileSys::ToStoredPath(dir / "c.sxe"), entry));
  std::stringstream kept;
  kept << std::ifstream(FileSys::ToFsPath(entry.drawing)).rdbuf();
  EXPECT_NE(kept.str(), testutil::kEmptyDiagram) << "the copy wrote the drawing it had open";
  EXPECT_NE(kept.str().find("Kestrova sxe"), std::string::npos) << kept.str();
  EXPECT_FALSE(fs::exists(lock)) << "the lock stayed";
  EXPECT_FALSE(fs::exists(socket)) << "the socket stayed";
}

// A copy started on its own (--new-instance) and given a file another copy has open, by
// its path or through a link, says so and opens nothing: its window comes up without the
// file. Once the copy that had it open has ended, a copy opens it.
TEST_F(OneRunningCopyWindowTest, AFileOpenInOneCopyIsNotOpenedInASecondStartedOnItsOwn) {
  UseHome(true);
  fs::create_symlink(dir / "d.sxe", dir / "link.sxe");
  auto first = Start({Arg("d.sxe")});
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return ShowsTitleWith(first->GetPid(), Path("d.sxe")); }, 60000))
      << "the first copy shows its file";
  const std::string warning =
      wxString(QTranslator::GetTranslator()->TranslateString(L"ids_msgbox_warning").GetString()).utf8_string();
  for (const char* name : {"d.sxe", "link.sxe"}) {
    SCOPED_TRACE(name);
    auto second = Start({L"--new-instance", Arg(name)});
    ASSERT_NE(second, nullptr);
    const auto told = [&] {
      for (const ShownWindow& w : ShownWindows())
        if (w.pid == second->GetPid() && w.title == warning) return w;
      return ShownWindow();
    };
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return told().id != 0; }, 60000)) << "the second copy says so";
    EXPECT_FALSE(ShowsTitleWith(second->GetPid(), Path("d.sxe")));
    EXPECT_FALSE(ShowsTitleWith(second->GetPid(), Path("link.sxe")));
    PressReturnOn(told().id);
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return told().id == 0; }, 10000)) << "answered";
    // Its own window comes up, without the file.
    EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return ShowsTitleWith(second->GetPid(), "Kestrova"); }, 30000));
    WxTestEnv::Pump(1000);
    EXPECT_FALSE(ShowsTitleWith(second->GetPid(), Path("d.sxe")));
    EXPECT_FALSE(ShowsTitleWith(second->GetPid(), Path("link.sxe")));
    EXPECT_FALSE(second->HasEnded()) << "the second copy runs on";
    EXPECT_TRUE(ShowsTitleWith(first->GetPid(), Path("d.sxe"))) << "the first copy keeps the file";
    second->Terminate();
    second->Wait();
  }

  // The first copy ends: the file is nobody's any more.
  ASSERT_EQ(::kill(first->GetPid(), SIGTERM), 0);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return first->HasEnded(); }, 20000));
  auto later = Start({L"--new-instance", Arg("d.sxe")});
  ASSERT_NE(later, nullptr);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return ShowsTitleWith(later->GetPid(), Path("d.sxe")); }, 60000))
      << "a copy opens the file once the copy that had it open has ended";
}

// The drawing recovered at the start after a copy was killed with c.sxe changed is the file
// open in this copy, as a file opened from the disk is, from the question about it on: a
// copy started on its own and given c.sxe says so and opens nothing (nor asks about the
// recovered drawing), whether the question is still open or answered, and a later start
// given c.sxe brings its tab forward in the copy that has it.
TEST_F(OneRunningCopyWindowTest, ARecoveredDrawingKeepsItsFileFromTheOtherCopies) {
  UseHome(true);
  LeaveKilledCopyWithChanged("c.sxe");
  auto first = Start({});
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return QuestionOf(first->GetPid(), "Kestrova").id != 0; }, 60000))
      << "the recovery question";
  const std::string warning =
      wxString(QTranslator::GetTranslator()->TranslateString(L"ids_msgbox_warning").GetString()).utf8_string();
  const auto refusedInASecondCopy = [&] {
    auto second = Start({L"--new-instance", Arg("c.sxe")});
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(WxTestEnv::WaitUntil(
        [&] {
          return QuestionOf(second->GetPid(), warning).id != 0 || QuestionOf(second->GetPid(), "Kestrova").id != 0 ||
                 ShowsTitleWith(second->GetPid(), Path("c.sxe"));
        },
        60000));
    EXPECT_EQ(QuestionOf(second->GetPid(), "Kestrova").id, 0u) << "the second copy offers the recovered drawing";
    EXPECT_FALSE(ShowsTitleWith(second->GetPid(), Path("c.sxe"))) << "the second copy opened c.sxe";
    ASSERT_NE(QuestionOf(second->GetPid(), warning).id, 0u) << "the second copy says c.sxe is open elsewhere";
    // The keyboard may be the first copy's: OK with the pointer.
    PressReturnOn(QuestionOf(second->GetPid(), warning).id, true);
    EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return ShowsTitleWith(second->GetPid(), "Kestrova"); }, 30000));
    WxTestEnv::Pump(1000);
    EXPECT_FALSE(ShowsTitleWith(second->GetPid(), Path("c.sxe")));
    second->Terminate();
    second->Wait();
  };
  {
    SCOPED_TRACE("while the first copy asks about the recovered drawing");
    refusedInASecondCopy();
  }
  // "Open the recovered drawing", the question's default.
  PressReturnOn(QuestionOf(first->GetPid(), "Kestrova").id);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return ShowsTitleWith(first->GetPid(), Path("c.sxe")); }, 20000))
      << "the recovered drawing shows";
  {
    SCOPED_TRACE("once the first copy shows the recovered drawing");
    refusedInASecondCopy();
  }

  // Handed over: d.sxe opens in front, then c.sxe comes forward again.
  EndsHandingOver(Start({Arg("d.sxe")}), "d.sxe");
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return ShowsTitleWith(first->GetPid(), Path("d.sxe")); }, 20000));
  EndsHandingOver(Start({Arg("c.sxe")}), "c.sxe");
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return ShowsTitleWith(first->GetPid(), Path("c.sxe")); }, 20000))
      << "the tab of the recovered drawing comes forward";
  EXPECT_EQ(ProcessesWithWindows(), std::set<int>{first->GetPid()}) << "one copy shows windows";
}

// The session ends (SIGTERM) with a gate placed and not saved: the drawing is kept in its
// recovery file, and the log says that the session ended the program and how many drawings
// were kept, not that the program failed. The next start asks about that drawing alone,
// once, and nothing else.
TEST_F(OneRunningCopyWindowTest, TheSessionsEndIsLoggedAsSuchAndTheNextStartOffersOnlyTheKeptDrawing) {
  UseHome(true);
  // The user's own runtime folder, as the desktop makes it: the locks of open files go
  // there too.
  fs::permissions(dir / "runtime", fs::perms::owner_all);
  const fs::path log = dir / "home" / ".local" / "state" / "kestrova" / "log.txt";
  auto first = Start({Arg("c.sxe")});
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return ShowsTitleWith(first->GetPid(), Path("c.sxe")); }, 60000))
      << "the copy shows its file";
  ShownWindow window;
  for (const ShownWindow& w : ShownWindows())
    if (w.pid == first->GetPid() && !w.dialog) window = w;
  ASSERT_NE(window.id, 0u);
  WxTestEnv::Pump(1000);  // the copy settles
  // H (Insert > Gate), a gate follows the pointer over the drawing, a click places it.
  const wxSize size = SizeOf(window.id);
  ActOn(window.id, wxPoint(size.x / 2, size.y / 2), [&](wxUIActionSimulator& sim) {
    sim.MouseClick();  // on the empty drawing: the keyboard in it
    WxTestEnv::Pump(300);
    sim.Char('h');
    WxTestEnv::Pump(300);
    sim.MouseMove(wxGetMousePosition() + wxPoint(20, 10));
    WxTestEnv::Pump(300);
    sim.MouseMove(wxGetMousePosition() + wxPoint(20, 10));
    WxTestEnv::Pump(500);
    sim.MouseClick();
    WxTestEnv::Pump(300);
    sim.Char(WXK_ESCAPE);
    WxTestEnv::Pump(500);
  }, true);
  const std::string logged = FileText(log);

  ASSERT_EQ(::kill(first->GetPid(), SIGTERM), 0);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return first->HasEnded(); }, 20000));
  const std::string ended = FileText(log).substr(logged.size());
  EXPECT_NE(ended.find("Ended by signal 15 (the session ended): 1 changed drawing kept for recovery"), std::string::npos)
      << ended;
  EXPECT_EQ(ended.find("cannot go on"), std::string::npos) << ended;
  Recovery::Entry entry;
  ASSERT_TRUE(Recovery::FindOrphanFor(FileSys::ToStoredPath(dir / "c.sxe"), entry)) << "the drawing kept";
  const std::string kept = FileText(FileSys::ToFsPath(entry.drawing));
  EXPECT_NE(kept.find("<gate"), std::string::npos) << "with the gate placed: " << kept;
  EXPECT_EQ(Recovery::FindOrphans().size(), 1u);
  EXPECT_FALSE(fs::exists(lock)) << "the lock stayed";
  EXPECT_FALSE(fs::exists(socket)) << "the socket stayed";
  // Nor the locks of the files it had open: a session's end leaves nothing to pile up.
  const fs::path openFiles = dir / "runtime" / "kestrova-open-files";
  EXPECT_TRUE(!fs::exists(openFiles) || fs::is_empty(openFiles)) << "the lock of c.sxe stayed";

  // The next start: one question, about the kept drawing; answered, nothing more is asked.
  auto next = Start({});
  ASSERT_NE(next, nullptr);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return QuestionOf(next->GetPid(), "Kestrova").id != 0; }, 60000))
      << "the recovery question";
  WxTestEnv::Pump(1000);
  // Beside the main window, whose title names the program's version.
  std::string shown;
  int asking = 0;
  for (const ShownWindow& w : ShownWindows())
    if (w.pid == next->GetPid()) {
      shown += "\"" + w.title + (w.dialog ? "\" (over a window) " : "\" ");
      if (w.dialog || w.title == "Kestrova") ++asking;
    }
  EXPECT_EQ(asking, 1) << "only the recovery question shows: " << shown;
  // "Open the recovered drawing", the question's default.
  PressReturnOn(QuestionOf(next->GetPid(), "Kestrova").id);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return ShowsTitleWith(next->GetPid(), Path("c.sxe")); }, 20000))
      << "the recovered drawing shows";
  WxTestEnv::Pump(2000);
  for (const ShownWindow& w : ShownWindows())
    EXPECT_FALSE(w.pid == next->GetPid() && w.dialog) << "asked afterwards: " << w.title;
  EXPECT_EQ(FileText(log).find("cannot go on"), std::string::npos);
}

}  // namespace

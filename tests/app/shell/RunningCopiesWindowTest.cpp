// Later starts of the program while a copy runs, as a desktop makes them: the real program
// started with its command line. Files are handed only to the copy on the same display
// with the same home; a file already open, reached by another path, brings its window
// forward; --choose-language offers the languages in the running copy.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/dnd.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "DiagramWindowFixture.h"
#include "EnvScope.h"
#include "FileSys.h"
#include "Process.h"
#include "Profile.h"
#include "SecondDisplay.h"
#include "TestUtil.h"
#include "WxTestEnv.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "shell/CAppCore.h"
#include "shell/CDocTemplate.h"
#include "shell/ChildFrm.h"
#include "shell/DisplayName.h"
#include "shell/KestrovaApp.h"
#include "shell/QDlgSelectLang.h"

namespace {

namespace fs = std::filesystem;
using testutil::EnvScope;
using testutil::WxTestEnv;

// Every message box is answered OK and its text kept (UTF-8).
class MessagesAnswered : public wxModalDialogHook {
 public:
  MessagesAnswered() { Register(); }
  ~MessagesAnswered() override { Unregister(); }
  std::vector<std::string> told;

 protected:
  int Enter(wxDialog* dialog) override {
    auto* message = dynamic_cast<wxMessageDialog*>(dialog);
    if (!message) return wxID_NONE;
    told.push_back(message->GetMessage().utf8_string());
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}
};

class RunningCopiesWindowTest : public testutil::DiagramWindowFixture {
 protected:
  void SetUp() override {
    DiagramWindowFixture::SetUp();
    if (HasFatalFailure()) return;
    app = dynamic_cast<KestrovaApp*>(wxTheApp);
    ASSERT_NE(app, nullptr);
    // A home of its own for this test, which the program started here shares: what a
    // copy of its own writes stays in it.
    fs::create_directories(dir / "runtime");
    fs::create_directories(dir / "home" / ".config" / "Kestrova");
    env.push_back(std::make_unique<EnvScope>("XDG_RUNTIME_DIR", (dir / "runtime").string()));
    SetHome(dir / "home");
    ASSERT_TRUE(app->ListenForOtherStarts());
  }
  void TearDown() override {
    for (auto& copy : copies)
      if (!copy->HasEnded()) copy->Terminate();
    for (auto& copy : copies) copy->Wait();
    for (CDocument* doc : std::vector<CDocument*>(opened)) Close(doc);
    app->StopListeningForOtherStarts();
    while (!env.empty()) env.pop_back();  // put back in the reverse order
  }
  void SetHome(const fs::path& home) {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "KESTROVA_PROFILE"}) {
      const std::string name_(name);
      const fs::path value = name_ == "HOME"              ? home
                             : name_ == "XDG_CONFIG_HOME"  ? home / ".config"
                             : name_ == "XDG_DATA_HOME"    ? home / ".local" / "share"
                             : name_ == "XDG_STATE_HOME"   ? home / ".local" / "state"
                                                           : home / ".config" / "Kestrova" / "profile.ini";
      env.push_back(std::make_unique<EnvScope>(name, value.string()));
    }
  }
  // The program started as a desktop starts it, on the display, with the arguments.
  std::shared_ptr<CProcess> Start(const std::string& display, const std::vector<CString>& args) {
    EnvScope real("KESTROVA_TEST", nullptr);  // it looks for a running copy
    EnvScope on("DISPLAY", display);
    auto copy = CProcess::Start(FileSys::ToStoredPath(testutil::BinDir() / "Kestrova"), args);
    if (copy) copies.push_back(copy);
    return copy;
  }
  static CString Arg(const fs::path& path) { return FileSys::ToSystemText(FileSys::ToStoredPath(path)); }
  // The document open on exactly that path here, or null.
  CDocument* OpenHere(const fs::path& path) {
    const CString stored = FileSys::ToStoredPath(path);
    for (CDocTemplate* t : app->GetDocManager().GetTemplates())
      for (CDocument* d : t->GetDocuments())
        if (d->GetPathName() == stored) return d;
    return nullptr;
  }
  // The copies listening for later starts: their sockets in the runtime folder.
  int Listening() {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(dir / "runtime"))
      if (entry.path().extension() == ".sock") ++n;
    return n;
  }
  static bool Ended(const std::shared_ptr<CProcess>& copy, int& status) {
    return WxTestEnv::WaitUntil([&] { return copy->HasEnded(&status); }, 60000);
  }
  static void WriteDiagram(const fs::path& path) { std::ofstream(path) << testutil::kEmptyDiagram; }

  KestrovaApp* app = nullptr;
  std::vector<std::unique_ptr<EnvScope>> env;
  std::vector<std::shared_ptr<CProcess>> copies;
  std::vector<CDocument*> opened;
};

TEST(RunningCopyNames, OneDisplayWhateverItsNameLooksLike) {
  const std::string here = wxGetHostName().Lower().ToStdString();
  const struct {
    std::string display;
    const char* key;
  } cases[] = {
      {":75", "x75"},          {":75.0", "x75"},          {"localhost:75", "x75"},   {"unix:75", "x75"},
      {"127.0.0.1:75.1", "x75"}, {"[::1]:75", "x75"},     {here + ":75.0", "x75"},   {" :75 ", "x75"},
      {":075", "x75"},         {":78", "x78"},            {":7", "x7"},              {"far.example:75", "x75@far.example"},
      {"far.example:75.0", "x75@far.example"},           {"wayland-0", "wwayland-0"}, {"", "nodisplay"},
      {":abc", "w_abc"},
  };
  for (const auto& c : cases) EXPECT_EQ(KestrovaApp::DisplayKey(wxString::FromUTF8(c.display)), c.key) << c.display;
}

// A copy runs here, on the tests' display. A start on another display runs a copy of its
// own there, which takes the later starts on that display; a start on this display, its
// name written another way, hands its file over to the copy here; a start with another
// home runs a copy of its own, even on a display where a copy of another home runs.
TEST_F(RunningCopiesWindowTest, FilesGoOnlyToTheCopyOnTheSameDisplayWithTheSameHome) {
  testutil::SecondDisplay other;
  ASSERT_FALSE(other.Name().empty()) << "no second display";
  const std::string here = ConnectedDisplayName().ToStdString();
  ASSERT_FALSE(here.empty());
  ASSERT_EQ(Listening(), 1) << "the copy here listens";
  for (const char* name : {"there.sxe", "here.sxe", "there2.sxe", "elsewhere.sxe", "gone.sxe"})
    if (std::string(name) != "gone.sxe") WriteDiagram(dir / name);
  MessagesAnswered messages;

  // Another display: a copy of its own, which opens the file; nothing comes here.
  auto there = Start(other.Name(), {Arg(dir / "there.sxe"), Arg(dir / "gone.sxe")});
  ASSERT_NE(there, nullptr);
  WxTestEnv::WaitUntil(
      [&] { return Listening() == 2 || there->HasEnded() || OpenHere(dir / "there.sxe") || !messages.told.empty(); },
      60000);
  WxTestEnv::Pump(1000);
  EXPECT_EQ(OpenHere(dir / "there.sxe"), nullptr) << "its file opened here";
  EXPECT_TRUE(messages.told.empty()) << "the missing file was named here: " << ::testing::PrintToString(messages.told);
  EXPECT_FALSE(there->HasEnded()) << "it handed its files over instead of running";
  EXPECT_EQ(Listening(), 2) << "a copy of its own runs on " << other.Name();

  // This display, written with its screen: the copy here takes the file.
  const std::string withScreen = here.substr(0, here.find('.', here.rfind(':'))) + ".0";
  auto again = Start(withScreen, {Arg(dir / "here.sxe")});
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return OpenHere(dir / "here.sxe") != nullptr; }, 60000))
      << "a start on " << withScreen << " handed its file to the copy on " << here;
  if (CDocument* doc = OpenHere(dir / "here.sxe")) opened.push_back(doc);
  int status = -1;
  EXPECT_TRUE(Ended(again, status));
  EXPECT_EQ(status, 0);

  // The other display once more: its file goes to the copy there.
  auto third = Start(other.Name(), {Arg(dir / "there2.sxe")});
  ASSERT_NE(third, nullptr);
  status = -1;
  EXPECT_TRUE(Ended(third, status)) << "handed over to the copy on " << other.Name();
  EXPECT_EQ(status, 0);
  WxTestEnv::Pump(500);
  EXPECT_EQ(OpenHere(dir / "there2.sxe"), nullptr);

  // Another home on that display: a copy of its own beside the one there.
  fs::create_directories(dir / "home2");
  SetHome(dir / "home2");
  auto otherHome = Start(other.Name(), {Arg(dir / "elsewhere.sxe")});
  ASSERT_NE(otherHome, nullptr);
  WxTestEnv::WaitUntil([&] { return Listening() == 3 || otherHome->HasEnded(); }, 60000);
  EXPECT_FALSE(otherHome->HasEnded()) << "it handed its file over instead of running";
  EXPECT_EQ(Listening(), 3) << "a copy of the other home runs beside the first on " << other.Name();
  EXPECT_EQ(OpenHere(dir / "elsewhere.sxe"), nullptr);
  EXPECT_TRUE(messages.told.empty()) << ::testing::PrintToString(messages.told);
}

// The diagram open here, reached by a link, by a hard link, through a linked folder or
// spelt with "..": handed over by a later start, dropped on the window or opened, it
// brings its one window forward, and Ctrl+S there saves it.
TEST_F(RunningCopiesWindowTest, AFileAlreadyOpenByAnyPathBringsItsWindowForward) {
  const fs::path plan = dir / "plans" / "plan.sxe";
  fs::create_directories(plan.parent_path());
  WriteDiagram(plan);
  fs::create_symlink(plan, dir / "link.sxe");
  fs::create_hard_link(plan, dir / "hard.sxe");
  fs::create_directory_symlink(dir / "plans", dir / "linked plans");
  fs::create_directories(dir / "plans" / "sub");
  CDocument* doc = app->OpenDocumentFile(FileSys::ToStoredPath(plan));
  ASSERT_NE(doc, nullptr);
  opened.push_back(doc);
  CDocTemplate* diagrams = app->GetTemplate(1);
  MessagesAnswered messages;
  const auto showsPlan = [&] {
    CChildFrame* child = main->GetActiveChild();
    return child && child->GetActiveDocument() == doc;
  };
  const auto another = [&] {
    // Another window in front, so that bringing the diagram's forward shows.
    CDocument* other = app->NewDocument(1);
    if (other) opened.push_back(other);
    WxTestEnv::Pump(100);
    return other;
  };
  const size_t before = diagrams->GetDocuments().size() + 1;  // with the other window

  // Handed over by a later start, as a file manager starts the program on the link.
  ASSERT_NE(another(), nullptr);
  ASSERT_FALSE(showsPlan());
  auto later = Start(ConnectedDisplayName().ToStdString(), {Arg(dir / "link.sxe")});
  ASSERT_NE(later, nullptr);
  int status = -1;
  EXPECT_TRUE(Ended(later, status));
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(WxTestEnv::WaitUntil(showsPlan, 10000)) << "the window of the diagram came forward";
  WxTestEnv::Pump(300);
  EXPECT_EQ(diagrams->GetDocuments().size(), before) << "no second window on the file";

  // Dropped on the window, or opened, by any other path.
  const fs::path paths[] = {dir / "link.sxe", dir / "hard.sxe", dir / "linked plans" / "plan.sxe",
                            dir / "plans" / "sub" / ".." / "plan.sxe"};
  for (const fs::path& path : paths) {
    ASSERT_NE(another(), nullptr);
    auto* drop = dynamic_cast<wxFileDropTarget*>(Canvas()->GetDropTarget());
    ASSERT_NE(drop, nullptr);
    wxArrayString files;
    files.Add(wxString::FromUTF8(path.string()));
    drop->OnDropFiles(20, 20, files);
    WxTestEnv::Pump(100);
    EXPECT_TRUE(showsPlan()) << "dropped " << path;
    ASSERT_NE(another(), nullptr);
    EXPECT_EQ(app->OpenDocumentFile(FileSys::ToStoredPath(path)), doc) << path;
    EXPECT_TRUE(showsPlan()) << "opened " << path;
  }
  EXPECT_EQ(diagrams->GetDocuments().size(), before + 2 * std::size(paths));
  EXPECT_EQ(app->GetRecentFiles().GetPaths().front(), FileSys::ToStoredPath(plan))
      << "the file's one entry among the recent files";

  // Ctrl+S in the diagram's window writes it.
  doc->SetModifiedFlag(true);
  main->Raise();
  Canvas()->SetFocus();
  WxTestEnv::Pump(50);
  sim.Char('s', wxMOD_CONTROL);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return !doc->IsModified(); })) << "saved";
  EXPECT_TRUE(messages.told.empty()) << ::testing::PrintToString(messages.told);
  EXPECT_TRUE(fs::is_symlink(dir / "link.sxe")) << "the link is still a link";
}

// `Kestrova --choose-language`, the desktop file's action, while a copy runs: the copy
// here offers the languages; the one double-clicked is stored by it (which holds the
// settings and would write over what another process stored) and is spoken from the
// next start, as the user is told. Cancel stores nothing.
TEST_F(RunningCopiesWindowTest, ChooseLanguageWhileACopyRunsOffersTheLanguagesThere) {
  const fs::path langFile = testutil::BinDir() / "lang" / "Zz43Test.ini";
  std::ofstream(langFile) << "[strings]\nids_all_files=Alle Dateien 43\n";
  QSettings* settings = QSettings::GetInstance();
  settings->SetLang(L"English");
  settings->SetSkipLoadPanels(0);
  MessagesAnswered messages;

  // The chooser, when it comes, is answered with real input.
  struct ChooserHook : wxModalDialogHook {
    std::function<void(QDlgSelectLang*)> answer;
    int shown = 0;
    int Enter(wxDialog* dialog) override {
      auto* chooser = dynamic_cast<QDlgSelectLang*>(dialog);
      if (!chooser) return wxID_NONE;
      ++shown;
      chooser->CallAfter([this, chooser] {
        if (WxTestEnv::WaitUntil([&] { return chooser->IsShownOnScreen(); })) {
          WxTestEnv::Pump(100);
          answer(chooser);
        }
        if (!WxTestEnv::WaitUntil([&] { return !chooser->IsModal(); }, 5000)) chooser->EndModal(wxID_CANCEL);
      });
      return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
  } hook;
  hook.Register();

  // Cancelled: nothing stored, nothing said.
  hook.answer = [&](QDlgSelectLang*) { sim.Char(WXK_ESCAPE); };
  auto first = Start(ConnectedDisplayName().ToStdString(), {L"--choose-language"});
  ASSERT_NE(first, nullptr);
  int status = -1;
  EXPECT_TRUE(Ended(first, status));
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return hook.shown == 1; }, 10000)) << "the languages were offered here";
  WxTestEnv::Pump(300);
  EXPECT_EQ(GetProfileString(L"Others", L"Lang"), L"English");
  EXPECT_TRUE(messages.told.empty());

  // A language double-clicked.
  hook.answer = [&](QDlgSelectLang* chooser) {
    wxListBox* list = chooser->GetList();
    const int n = list->FindString("Zz43Test");
    ASSERT_NE(n, wxNOT_FOUND);
    list->EnsureVisible(n);
    WxTestEnv::Pump(50);
    int top = -1, bottom = -1;
    for (int y = 0; y < list->GetClientSize().y; ++y)
      if (list->HitTest(wxPoint(30, y)) == n) {
        if (top < 0) top = y;
        bottom = y;
      }
    ASSERT_GE(top, 0);
    const wxPoint at = list->ClientToScreen(wxPoint(30, (top + bottom) / 2));
    sim.MouseMove(at);
    WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == at; });
    WxTestEnv::Pump(50);
    sim.MouseDblClick();
  };
  auto second = Start(ConnectedDisplayName().ToStdString(), {L"--choose-language"});
  ASSERT_NE(second, nullptr);
  status = -1;
  EXPECT_TRUE(Ended(second, status));
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return hook.shown == 2 && !messages.told.empty(); }, 10000));
  hook.Unregister();
  EXPECT_EQ(GetProfileString(L"Others", L"Lang"), L"Zz43Test");
  EXPECT_EQ(settings->GetSkipLoadPanels(), 1) << "the next start lays out the panes anew, with their new titles";
  ASSERT_EQ(messages.told.size(), 1u);
  EXPECT_NE(messages.told[0].find("Zz43Test"), std::string::npos) << messages.told[0];
  EXPECT_NE(messages.told[0].find("next start"), std::string::npos) << messages.told[0];
  // Another setting written by the running copy keeps the choice.
  settings->SetUseUndo(1);
  EXPECT_EQ(GetProfileString(L"Others", L"Lang"), L"Zz43Test");

  settings->SetLang(L"English");
  settings->SetSkipLoadPanels(0);
  std::error_code ec;
  fs::remove(langFile, ec);
}

}  // namespace

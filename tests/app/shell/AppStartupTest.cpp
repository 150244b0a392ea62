// Start-up and exit of the application, window-free: a fake host stands in for the
// main frame and records when each of its steps comes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "FakeShellUi.h"
#include "EnvScope.h"
#include "FileSys.h"
#include "NormalUserFiles.h"
#include "Profile.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "documents/QDocZdg.h"
#include "drawing/DRAWOBJ.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QSettingsSymbol.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"
#include "panels/QStyles.h"
#include "shell/CAppCore.h"
#include "shell/CDocTemplate.h"
#include "shell/CDocument.h"
#include "shell/CFrameWnd.h"
#include "shell/CView.h"
#include "shell/CommandIds.h"

namespace fs = std::filesystem;

namespace {

// A part symbol without objects: a file that opens in the symbol editor.
void WriteEmptySymbol(const std::filesystem::path& path) {
  QDocZdg symbol;
  symbol.OnNewDocument();
  symbol.WriteToFile(FileSys::ToStoredPath(path));
}

class FakeHost : public IAppHost {
 public:
  explicit FakeHost(CAppCore& app) : m_app(app) {}
  bool IsShiftHeld() override { return shift; }
  CString ChooseLanguage() override {
    steps.push_back("language");
    return language;
  }
  bool CreateMainFrame() override {
    steps.push_back("frame");
    templatesAtFrame = static_cast<int>(m_app.GetDocManager().GetTemplates().size());
    recentAtFrame = m_app.GetRecentFiles().GetPaths();
    homeAtFrame = QUtilsIO::FolderExists(CAppCore::GetProgramHomeFolder());
    m_app.GetDocManager().SetFrameFactory(
        [this](CDocTemplate*, CDocument*) { return makeFrame ? makeFrame() : new CFrameWnd; });
    return frameWorks;
  }
  void TranslateActions() override { steps.push_back("translate"); }
  void ShowMainWindow(bool maximised) override {
    steps.push_back(maximised ? "show maximised" : "show");
    homeAtShow = QUtilsIO::FolderExists(CAppCore::GetProgramHomeFolder());
    logAtShow = QLogger::GetPath();
  }
  void SetTitleText(const CString& title) override { this->title = title; }
  bool HasActiveView() override { return m_app.GetDocManager().GetOpenDocumentCount() > 0; }
  void StartUpdateCheck() override { steps.push_back("update check"); }
  void CloseMainWindow() override { steps.push_back("close"); }

  std::function<CFrameWnd*()> makeFrame;  // the document windows (plain frames when unset)
  bool shift = false;
  bool frameWorks = true;
  CString language;
  std::vector<std::string> steps;
  int templatesAtFrame = 0;
  std::vector<CString> recentAtFrame;
  bool homeAtFrame = true, homeAtShow = false;
  CString logAtShow, title;

 private:
  CAppCore& m_app;
};

CString Stored(const fs::path& p) { return FileSys::ToStoredPath(p); }

class AppStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QTranslator::DeleteTranslator();
    std::error_code ec;
    fs::remove(CProfileStore::DefaultMachinePath(), ec);
    fs::remove_all(FileSys::ToFsPath(CAppCore::GetProgramHomeFolder()), ec);
    fs::remove_all(FileSys::ToFsPath(CAppCore::GetUserLibraryFolder()), ec);
    testutil::ResetSettings();
    QSettings::GetInstance()->SetLang(L"English");
  }
  void TearDown() override {
    QSettings::DeleteInstance();
    QTranslator::DeleteTranslator();
  }
  // Values an installer would have written for the whole machine.
  static void WriteMachineValues(const std::string& text) {
    std::ofstream(CProfileStore::DefaultMachinePath()) << text;
    testutil::ResetSettings();
  }
  size_t NewDiagrams(CAppCore& app) { return app.GetTemplate(1)->GetDocuments().size(); }

  FakeShellUi ui;
};

TEST_F(AppStartupTest, FirstStartSettlesFoldersStartsTheLogAndOpensOneNewDiagram) {
  WriteProfileString(L"Recent File List", L"File1", L"/d/b.sxe");
  WriteProfileString(L"Recent File List", L"File2", L"/d/a.zdg");
  CAppCore app;
  FakeHost host(app);
  ASSERT_TRUE(app.Startup(host, {}));

  QSettings* s = QSettings::GetInstance();
  // The user's own library, in the user's data folder, a copy of the starter library.
  const CString library = FileSys::GetDataFolder() + L"\\kestrova";
  EXPECT_EQ(s->GetLibPath(), library);
  EXPECT_TRUE(fs::is_regular_file(FileSys::ToFsPath(library) / "IEC" / "Coils and relays" / "Relay coil.zdg"));
  // The drawings: "Kestrova" in the user's documents folder, made when first needed.
  EXPECT_EQ(s->GetSxePath(), FileSys::GetDocumentsFolder() + L"\\Kestrova");
  EXPECT_FALSE(fs::exists(FileSys::ToFsPath(s->GetSxePath())));
  // Stored for the user, as the file system writes it.
  EXPECT_EQ(GetProfileString(L"Paths", L"ZdgLibrary"), FileSys::ToSystemText(library));
  EXPECT_EQ(GetProfileString(L"Paths", L"ZdgLibrary").Find(L'\\'), -1);
  EXPECT_TRUE(s->GetSettingsSymbols()->Get_Use_symbols_sets());
  EXPECT_TRUE(s->GetSettingsSymbols()->GetShowGroupsNames());
  EXPECT_TRUE(s->GetUpdateAuto()) << "the default stays";

  // Templates and recent files exist before the frame; the home folder and the log
  // come after it and before the window shows.
  EXPECT_EQ(host.templatesAtFrame, 6);
  // Read back in the program's stored form.
  EXPECT_EQ(host.recentAtFrame, (std::vector<CString>{L"\\d\\b.sxe", L"\\d\\a.zdg"}));
  EXPECT_FALSE(host.homeAtFrame);
  EXPECT_TRUE(host.homeAtShow);
  EXPECT_EQ(host.logAtShow, FileSys::GetStateFolder() + L"\\kestrova\\log.txt");
  EXPECT_EQ(host.steps, (std::vector<std::string>{"frame", "translate", "show maximised", "update check"}));
  EXPECT_EQ(host.title, L"Kestrova 12.2.7");
  EXPECT_FALSE(CDrawObj::m_bShow_helper_lines);
  EXPECT_NE(app.GetLins(), nullptr);

  EXPECT_EQ(NewDiagrams(app), 1u);
  EXPECT_EQ(app.GetDocManager().GetOpenDocumentCount(), 1);
  EXPECT_EQ(app.GetTemplate(1)->GetDocuments()[0]->GetTitle(), L"Kestrova1");
}

TEST_F(AppStartupTest, MachineWideLibrarySwitchesUpdateChecksOffAndImportsSymbolValues) {
  WriteMachineValues(
      "[Software\\Kestrova\\Paths]\nZdgLibrary=/opt/lib\nFolderSxe=/opt/samples\n"
      "[Software\\Kestrova\\Symbols]\nShowGroupsNames=0\nSymbolsSet=IEC\n");
  CAppCore app;
  FakeHost host(app);
  ASSERT_TRUE(app.Startup(host, {}));
  QSettings* s = QSettings::GetInstance();
  EXPECT_EQ(s->GetLibPath(), L"/opt/lib");
  EXPECT_EQ(s->GetSxePath(), L"/opt/samples");
  EXPECT_FALSE(s->GetUpdateAuto());
  EXPECT_EQ(GetProfileInt(L"Others", L"update_auto", 1), 0) << "stored for the user";
  EXPECT_FALSE(s->GetSettingsSymbols()->GetShowGroupsNames());
  EXPECT_EQ(s->GetSettingsSymbols()->GetSymbolsSet(), L"IEC");
  EXPECT_EQ(std::count(host.steps.begin(), host.steps.end(), "update check"), 0);
}

TEST_F(AppStartupTest, UserLibraryFolderIsKeptAndNoMachineValueIsRead) {
  WriteMachineValues("[Software\\Kestrova\\Paths]\nZdgLibrary=/opt/lib\n");
  QSettings::GetInstance()->SetLibPath(L"/home/me/lib");
  CAppCore app;
  FakeHost host(app);
  ASSERT_TRUE(app.Startup(host, {}));
  EXPECT_EQ(QSettings::GetInstance()->GetLibPath(), L"/home/me/lib");
  EXPECT_TRUE(QSettings::GetInstance()->GetUpdateAuto());
}

// What the user changed in the own library stays; the starter library is not copied
// over it again.
TEST_F(AppStartupTest, TheUsersLibraryIsFilledOnceAndNeverOverwritten) {
  const fs::path library = FileSys::ToFsPath(CAppCore::GetUserLibraryFolder());
  const fs::path coil = library / "IEC" / "Coils and relays" / "Relay coil.zdg";
  {
    CAppCore app;
    FakeHost host(app);
    ASSERT_TRUE(app.Startup(host, {}));
    app.Exit();
  }
  ASSERT_TRUE(fs::is_regular_file(coil));
  EXPECT_EQ(fs::file_size(coil), fs::file_size(FileSys::ToFsPath(CAppCore::GetStarterLibraryFolder()) / "IEC" /
                                                "Coils and relays" / "Relay coil.zdg"));
  EXPECT_NE(fs::status(coil).permissions() & fs::perms::owner_write, fs::perms::none) << "the user's to change";
  std::ofstream(coil, std::ios::trunc) << "<document/>";
  fs::remove_all(library / "IEC" / "Motors");
  std::ofstream(library / "mine.zdg") << "<document/>";
  // A fresh profile, as on another start of the same user's program.
  testutil::ResetSettings();
  {
    CAppCore app;
    FakeHost host(app);
    ASSERT_TRUE(app.Startup(host, {}));
    EXPECT_EQ(QSettings::GetInstance()->GetLibPath(), CAppCore::GetUserLibraryFolder());
    app.Exit();
  }
  EXPECT_EQ(fs::file_size(coil), std::string("<document/>").size()) << "not copied over";
  EXPECT_FALSE(fs::exists(library / "IEC" / "Motors")) << "nor brought back";
  EXPECT_TRUE(fs::exists(library / "mine.zdg"));
}

// Earlier versions stored the starter library beside the program as the user's
// library; such a profile gets the user's own library, and the symbol settings stay.
TEST_F(AppStartupTest, AProfileNamingTheStarterLibraryGetsTheUsersOwn) {
  QSettings::GetInstance()->SetLibPath(CAppCore::GetStarterLibraryFolder() + L"\\");
  QSettings::GetInstance()->GetSettingsSymbols()->SetShowGroupsNames(0);
  CAppCore app;
  FakeHost host(app);
  ASSERT_TRUE(app.Startup(host, {}));
  EXPECT_EQ(QSettings::GetInstance()->GetLibPath(), CAppCore::GetUserLibraryFolder());
  EXPECT_TRUE(fs::is_directory(FileSys::ToFsPath(CAppCore::GetUserLibraryFolder()) / "IEC"));
  EXPECT_FALSE(QSettings::GetInstance()->GetSettingsSymbols()->GetShowGroupsNames());
  EXPECT_EQ(GetProfileString(L"Paths", L"ZdgLibrary"), FileSys::ToSystemText(CAppCore::GetUserLibraryFolder()));
}

// Takes the write rights of everyone from the folder and all in it, and gives everyone the
// right to read it, as an installed program's folder is; writable again with false.
void SetReadOnly(const fs::path& root, bool readOnly) {
  const auto set = [&](const fs::path& p) {
    const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    const fs::perms read = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const fs::perms exec = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    fs::permissions(p, read | (fs::is_directory(p) ? exec : fs::perms::none));
    fs::permissions(p, readOnly ? write : fs::perms::owner_write,
                    readOnly ? fs::perm_options::remove : fs::perm_options::add);
  };
  for (const auto& e : fs::recursive_directory_iterator(root)) set(e.path());
  set(root);
}

// Every file of the starter library is in the copy, the same size, and every folder and
// file of the copy is the user's to change.
void ExpectWholeWritableCopy(const fs::path& starter, const fs::path& copy) {
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(starter)) {
    const fs::path there = copy / e.path().lexically_relative(starter);
    ASSERT_TRUE(fs::exists(there)) << there;
    if (e.is_regular_file()) {
      ++files;
      EXPECT_EQ(fs::file_size(there), e.file_size()) << there;
    }
    EXPECT_NE(fs::status(there).permissions() & fs::perms::owner_write, fs::perms::none) << there;
  }
  EXPECT_GT(files, 10);
  EXPECT_NE(fs::status(copy).permissions() & fs::perms::owner_write, fs::perms::none);
}

// The program installed read-only and run by a normal user: the starter library is
// copied as the user's own. (Run as root, the test takes a normal user's file rights.)
TEST_F(AppStartupTest, ANormalUserGetsTheStarterLibraryFromAReadOnlyProgramFolder) {
  testutil::TempDir dir;
  testutil::NormalUserFiles::MakeOpen(dir.path());
  const fs::path starter = dir / "program" / "Kestrova Library";
  fs::create_directories(starter.parent_path());
  fs::copy(FileSys::ToFsPath(CAppCore::GetStarterLibraryFolder()), starter, fs::copy_options::recursive);
  SetReadOnly(dir / "program", true);
  const fs::path library = dir / "share" / "kestrova";
  {
    testutil::NormalUserFiles user;
    ASSERT_TRUE(testutil::NormalUserFiles::RightsBite(dir.path()));
    EXPECT_TRUE(CAppCore::FillUserLibrary(Stored(starter), Stored(library)));
  }
  ExpectWholeWritableCopy(starter, library);
  EXPECT_TRUE(fs::is_regular_file(library / "_TB" / "standard9.kbx"));
  EXPECT_TRUE(fs::is_regular_file(library / CString(CAppCore::kStarterCopiedMark).GetString()));
  SetReadOnly(dir / "program", false);
}

// A copy that failed half-way (a file that could not be read, a start ended early, or a
// folder the program made in the library before it could copy) is completed at the next
// start, keeping what is there; once whole, the library is the user's and never touched.
TEST_F(AppStartupTest, ACopyCutShortIsCompletedAtTheNextStartAndThenLeftAlone) {
  testutil::TempDir dir;
  testutil::NormalUserFiles::MakeOpen(dir.path());
  const fs::path starter = dir / "starter";
  fs::create_directories(starter / "IEC");
  fs::create_directories(starter / "_TB");
  std::ofstream(starter / "IEC" / "a.zdg") << "<document/>";
  std::ofstream(starter / "IEC" / "b.zdg") << "<document/>";
  std::ofstream(starter / "_TB" / "standard9.kbx") << "<document/>";
  const fs::path library = dir / "share" / "kestrova";
  const CString target = Stored(library);
  fs::permissions(starter / "IEC" / "b.zdg", fs::perms::none);
  {
    testutil::NormalUserFiles user;
    ASSERT_TRUE(testutil::NormalUserFiles::RightsBite(dir.path()));
    EXPECT_FALSE(CAppCore::FillUserLibrary(Stored(dir / "no starter"), target));
    EXPECT_FALSE(fs::exists(library));
    // What a start left that could not copy: an empty "_CONF", a symbol the user changed.
    fs::create_directories(library / "_CONF");
    fs::create_directories(library / "IEC");
    std::ofstream(library / "IEC" / "a.zdg") << "mine";
    EXPECT_FALSE(CAppCore::FillUserLibrary(Stored(starter), target)) << "b.zdg cannot be read";
    EXPECT_FALSE(fs::exists(library / CString(CAppCore::kStarterCopiedMark).GetString()));
  }
  fs::permissions(starter / "IEC" / "b.zdg", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  testutil::NormalUserFiles user;
  EXPECT_TRUE(CAppCore::FillUserLibrary(Stored(starter), target));
  EXPECT_TRUE(fs::is_regular_file(library / "IEC" / "b.zdg"));
  EXPECT_TRUE(fs::is_regular_file(library / "_TB" / "standard9.kbx"));
  EXPECT_EQ(fs::file_size(library / "IEC" / "a.zdg"), 4u) << "the user's file is kept";
  EXPECT_EQ(std::distance(fs::directory_iterator(library / "IEC"), fs::directory_iterator()), 2)
      << "no passing file is left";

  fs::remove(library / "IEC" / "b.zdg");
  EXPECT_TRUE(CAppCore::FillUserLibrary(Stored(starter), target));
  EXPECT_FALSE(fs::exists(library / "IEC" / "b.zdg")) << "what the user removed stays removed";
}

// A home nobody can write into: the program starts with the shipped library and its title
// blocks, read as they are, and says once which folders it cannot write.
TEST_F(AppStartupTest, AReadOnlyHomeStartsWithTheShippedLibraryAndSaysWhichFoldersCannotBeWritten) {
  testutil::TempDir dir;
  testutil::NormalUserFiles::MakeOpen(dir.path());
  const fs::path home = dir / "home";
  fs::create_directories(home);
  SetReadOnly(home, true);
  testutil::EnvScope homeVar("HOME", home.string());
  testutil::EnvScope config("XDG_CONFIG_HOME", (home / ".config").string());
  testutil::EnvScope data("XDG_DATA_HOME", (home / ".local" / "share").string());
  testutil::EnvScope state("XDG_STATE_HOME", (home / ".local" / "state").string());
  testutil::EnvScope profile("KESTROVA_PROFILE", (home / ".config" / "Kestrova" / "profile.ini").string());
  {
    testutil::NormalUserFiles user;
    ASSERT_TRUE(testutil::NormalUserFiles::RightsBite(dir.path()));
    testutil::ResetSettings();
    CAppCore app;
    FakeHost host(app);
    ASSERT_TRUE(app.Startup(host, {}));
    QSettings* s = QSettings::GetInstance();
    EXPECT_EQ(s->GetLibPath(), CAppCore::GetStarterLibraryFolder());
    EXPECT_TRUE(fs::is_regular_file(FileSys::ToFsPath(s->GetTbPath()) / "standard9.kbx"));
    EXPECT_EQ(app.GetTemplate(1)->GetDocuments().size(), 1u) << "the new diagram opens";
    ASSERT_EQ(ui.messages.size(), 1u);
    const CString& told = ui.messages[0];
    EXPECT_NE(told.Find(FileSys::ToSystemText(CAppCore::GetUserLibraryFolder())), -1) << ToUtf8(told);
    EXPECT_NE(told.Find(FileSys::ToSystemText(CAppCore::GetProgramHomeFolder())), -1) << ToUtf8(told);
    EXPECT_NE(told.Find(L"shipped with the program"), -1) << ToUtf8(told);
    // The log and the recovery copies cannot be written either, and what that means is said.
    EXPECT_NE(told.Find(FileSys::ToSystemText(CAppCore::GetProgramStateFolder())), -1) << ToUtf8(told);
    EXPECT_EQ(CAppCore::GetProgramStateFolder(), FileSys::ToStoredPath(home / ".local" / "state" / "kestrova"));
    EXPECT_NE(told.Find(L"not kept in recovery copies"), -1) << ToUtf8(told);
    app.Exit();
    EXPECT_EQ(ui.messages.size(), 1u) << "the settings that cannot be kept are not named again at the end";
  }
  EXPECT_TRUE(fs::is_empty(home)) << "nothing was made";
  SetReadOnly(home, false);
}

TEST_F(AppStartupTest, CommandLineFileOpensInsteadOfANewDiagram) {
  testutil::TempDir dir;
  std::ofstream(dir / "plan.sxe") << testutil::kEmptyDiagram;
  CAppCore app;
  FakeHost host(app);
  StartOptions options;
  options.files = {Stored(dir / "plan.sxe"), Stored(dir / "gone.sxe")};
  ASSERT_TRUE(app.Startup(host, options));
  ASSERT_EQ(NewDiagrams(app), 1u);
  EXPECT_EQ(app.GetTemplate(1)->GetDocuments()[0]->GetPathName(), Stored(dir / "plan.sxe"));
  ASSERT_EQ(ui.messages.size(), 1u) << "the missing file is named";
  EXPECT_NE(ui.messages[0].Find(CString((dir / "gone.sxe").wstring().c_str())), -1) << "as the file system writes it";
  EXPECT_EQ(app.GetRecentFiles().GetPaths().front(), Stored(dir / "plan.sxe"));
}

// Choosing an open file from Recent Files brings its window forward and moves its
// entry first; the other entries stay as they were.
TEST_F(AppStartupTest, ChoosingAnOpenFileFromRecentFilesKeepsTheOtherEntries) {
  testutil::TempDir dir;
  std::ofstream(dir / "plan.sxe") << testutil::kEmptyDiagram;
  CAppCore app;
  FakeHost host(app);
  StartOptions options;
  options.files = {Stored(dir / "plan.sxe")};
  ASSERT_TRUE(app.Startup(host, options));
  app.GetRecentFiles().Add(Stored(dir / "other.sxe"));
  app.GetRecentFiles().Add(Stored(dir / "plan.sxe"));
  const std::vector<CString> before{Stored(dir / "plan.sxe"), Stored(dir / "other.sxe")};
  ASSERT_EQ(app.GetRecentFiles().GetPaths(), before);
  app.ExecuteCommand(Cmd::FileMruFirst);
  EXPECT_EQ(NewDiagrams(app), 1u) << "the open diagram is not opened twice";
  EXPECT_EQ(app.GetRecentFiles().GetPaths(), before);
}

TEST_F(AppStartupTest, ReopeningRestoresTheWorkspaceAndMakesNoNewDiagram) {
  testutil::TempDir dir;
  std::ofstream(dir / "a.sxe") << testutil::kEmptyDiagram;
  WriteEmptySymbol(dir / "b.zdg");
  {
    CAppCore app;
    FakeHost host(app);
    QSettings::GetInstance()->SetNewDocOnStart(0);
    ASSERT_TRUE(app.Startup(host, {}));
    app.OpenDocumentFile(Stored(dir / "a.sxe"));
    CDocument* b = app.OpenDocumentFile(Stored(dir / "b.zdg"));
    app.NewDocument(1);  // never saved: not in the workspace
    app.SaveWorkspace(b->GetViews()[0]->GetParentFrame());
    app.Exit();
  }
  testutil::ResetSettings(false);
  QSettings::GetInstance()->SetLoadRecentDocs(1);
  QSettings::GetInstance()->SetNewDocOnStart(1);
  CAppCore app;
  FakeHost host(app);
  ASSERT_TRUE(app.Startup(host, {}));
  EXPECT_EQ(app.GetDocManager().GetOpenDocumentCount(), 2);
  EXPECT_EQ(app.GetTemplate(3)->GetDocuments().size(), 1u);

  // An empty or damaged workspace: nothing opens, still no new diagram, no message.
  for (const char* text : {"<workspace/>", "<workspace><document path="}) {
    std::ofstream(FileSys::ToFsPath(CAppCore::GetWorkspacePath())) << text;
    CAppCore again;
    FakeHost host2(again);
    ASSERT_TRUE(again.Startup(host2, {}));
    EXPECT_EQ(again.GetDocManager().GetOpenDocumentCount(), 0) << text;
  }
  EXPECT_TRUE(ui.messages.empty());
}

// A view that keeps the place the workspace gives it.
class PlacedView : public CView {
 public:
  void GetViewPlace(ViewPlace& p) const override { p = place; }
  void SetViewPlace(const ViewPlace& p) override { place = p; }
  ViewPlace place;
};

class PlacedViewsApp : public CAppCore {
 protected:
  std::unique_ptr<CView> MakeView(int) override { return std::make_unique<PlacedView>(); }
};

// A document window that notes which window came to the front last.
class NotedFrame : public CFrameWnd {
 public:
  void ActivateFrame() override { front = this; }
  static inline CFrameWnd* front = nullptr;
};

bool SamePlace(const ViewPlace& a, const ViewPlace& b) {
  return a.zoom == b.zoom && a.scroll == b.scroll && a.page == b.page;
}

TEST_F(AppStartupTest, WorkspaceKeepsEveryWindowWithItsZoomScrollAndPageAndTheActiveOne) {
  testutil::TempDir dir;
  std::ofstream(dir / "a.sxe") << testutil::kEmptyDiagram;
  WriteEmptySymbol(dir / "b.zdg");
  const CString a = Stored(dir / "a.sxe"), b = Stored(dir / "b.zdg");
  ViewPlace first, second, third;
  first.zoom = 150;
  first.scroll = CPoint(30, 400);
  first.page = 2;
  second.zoom = 75;
  second.scroll = CPoint(0, 70);
  third.scroll = CPoint(5, 6);
  QSettings::GetInstance()->SetNewDocOnStart(0);
  {
    PlacedViewsApp app;
    FakeHost host(app);
    host.makeFrame = [] { return new NotedFrame; };
    ASSERT_TRUE(app.Startup(host, {}));
    CDocument* docA = app.OpenDocumentFile(a);
    CFrameWnd* second_window = docA->GetDocTemplate()->CreateNewFrame(docA, nullptr);
    docA->GetDocTemplate()->InitialUpdateFrame(second_window, docA, true);
    static_cast<PlacedView*>(docA->GetViews()[0])->place = first;
    static_cast<PlacedView*>(docA->GetViews()[1])->place = second;
    CDocument* docB = app.OpenDocumentFile(b);
    static_cast<PlacedView*>(docB->GetViews()[0])->place = third;
    app.NewDocument(2);  // never saved: left out
    app.SaveWorkspace(second_window);
    app.Exit();
  }
  testutil::ResetSettings(false);
  QSettings::GetInstance()->SetLoadRecentDocs(1);
  {
    PlacedViewsApp app;
    FakeHost host(app);
    NotedFrame::front = nullptr;
    host.makeFrame = [] { return new NotedFrame; };
    ASSERT_TRUE(app.Startup(host, {}));
    ASSERT_EQ(app.GetDocManager().GetOpenDocumentCount(), 2);
    ASSERT_EQ(app.GetTemplate(1)->GetDocuments().size(), 1u);
    CDocument* docA = app.GetTemplate(1)->GetDocuments()[0];
    ASSERT_EQ(docA->GetViews().size(), 2u) << "both windows of the diagram";
    EXPECT_TRUE(SamePlace(static_cast<PlacedView*>(docA->GetViews()[0])->place, first));
    EXPECT_TRUE(SamePlace(static_cast<PlacedView*>(docA->GetViews()[1])->place, second));
    EXPECT_EQ(docA->GetViews()[1]->GetParentFrame()->GetWindowText(), FileSys::ToSystemText(a) + L":2");
    EXPECT_EQ(NotedFrame::front, docA->GetViews()[1]->GetParentFrame()) << "the active window comes forward";
    ASSERT_EQ(app.GetTemplate(3)->GetDocuments().size(), 1u);
    EXPECT_TRUE(SamePlace(static_cast<PlacedView*>(app.GetTemplate(3)->GetDocuments()[0]->GetViews()[0])->place, third));
    EXPECT_TRUE(app.GetTemplate(2)->GetDocuments().empty());
    app.Exit();
  }
  // A file deleted since is skipped without a word; the others still open.
  std::filesystem::remove(dir / "a.sxe");
  testutil::ResetSettings(false);
  PlacedViewsApp app;
  FakeHost host(app);
  ASSERT_TRUE(app.Startup(host, {}));
  EXPECT_EQ(app.GetDocManager().GetOpenDocumentCount(), 1);
  EXPECT_EQ(app.GetTemplate(3)->GetDocuments().size(), 1u);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(AppStartupTest, LanguageIsChosenBeforeTheFrameWhenShiftIsHeld) {
  CAppCore app;
  FakeHost host(app);
  host.shift = true;
  host.language = L"";  // cancelled
  const CString before = QSettings::GetInstance()->GetLang();
  ASSERT_TRUE(app.Startup(host, {}));
  EXPECT_EQ(host.steps.front(), "language");
  EXPECT_EQ(host.steps[1], "frame");
  EXPECT_EQ(QSettings::GetInstance()->GetLang(), before);

  CAppCore other;
  FakeHost chooser(other);
  chooser.language = L"English";
  StartOptions options;
  options.chooseLanguage = true;
  ASSERT_TRUE(other.Startup(chooser, options));
  EXPECT_EQ(GetProfileString(L"Others", L"Lang"), L"English");
}

TEST_F(AppStartupTest, FrameThatCannotBeMadeStopsStartUp) {
  CAppCore app;
  FakeHost host(app);
  host.frameWorks = false;
  EXPECT_FALSE(app.Startup(host, {}));
  EXPECT_EQ(host.steps, std::vector<std::string>{"frame"});
}

TEST_F(AppStartupTest, ExitDropsTheSingletonsAndWritesTheRecentFiles) {
  CAppCore app;
  FakeHost host(app);
  ASSERT_TRUE(app.Startup(host, {}));
  app.GetRecentFiles().Add(L"\\d\\x.sxe");
  QTranslator::GetTranslator();
  app.Exit();
  EXPECT_FALSE(QSettings::HasInstance());
  EXPECT_FALSE(QTranslator::HasTranslator());
  EXPECT_EQ(GetProfileString(L"Recent File List", L"File1"), L"/d/x.sxe");
  app.ExecuteCommand(57665);
  EXPECT_TRUE(host.steps.empty() || host.steps.back() != "close") << "no host after exit";
}

// A run that never started up (a diagram printed from the shell, a second start that
// handed its files over) ends without touching the user's recent files.
TEST_F(AppStartupTest, ExitWithoutStartUpKeepsTheRecentFiles) {
  WriteProfileString(L"Recent File List", L"File1", L"/d/kept.sxe");
  {
    CAppCore app;
    app.Exit();
  }
  EXPECT_EQ(GetProfileString(L"Recent File List", L"File1"), L"/d/kept.sxe");
}

TEST_F(AppStartupTest, ExitWritesTheStylesLibrary) {
  testutil::TempDir dir;
  QSettings::GetInstance()->SetLibPath(Stored(dir / "lib"));
  CAppCore app;
  FakeHost host(app);
  ASSERT_TRUE(app.Startup(host, {}));
  QStyles::DeleteInstance();
  QStyle kept;
  kept.m_name = L"kept";
  QStyles::GetInstance()->GetPermanent().Add(kept);
  app.Exit();
  QStylesList saved;
  saved.LoadFromFile(Stored(dir / "lib" / "_CONF" / "styles" / "perm.xml"));
  ASSERT_EQ(saved.GetCount(), 1);
  EXPECT_EQ(saved.GetStyles()[0].m_name, L"kept");
  QStyles::DeleteInstance();
}

TEST_F(AppStartupTest, CopiedStyleParsesOrSaysNo) {
  // Whatever a test before this one placed last, nothing is chosen here.
  CAppCore::SetSymbolPath(CString());
  CAppCore::SetFavouritePath(CString());
  CAppCore app;
  ObjProps props;
  bool closed = true;
  double sx = 0, sy = 0;
  EXPECT_FALSE(app.ParseCopiedStyle(props, closed, sx, sy)) << "nothing copied";
  app.SetCopiedStyle(L"<nostyle/>");
  EXPECT_FALSE(app.ParseCopiedStyle(props, closed, sx, sy));
  app.SetCopiedStyle(L"<style closed=\"1\"");
  EXPECT_FALSE(app.ParseCopiedStyle(props, closed, sx, sy));
  app.SetCopiedStyle(L"<style closed=\"1\"/>");
  EXPECT_TRUE(app.ParseCopiedStyle(props, closed, sx, sy));
  EXPECT_TRUE(closed);
  EXPECT_TRUE(CAppCore::GetSymbolPath().IsEmpty());
  EXPECT_TRUE(CAppCore::GetFavouritePath().IsEmpty());
}

}  // namespace

namespace {

TEST_F(AppStartupTest, OpenOffersEveryKindFromTheFolderOfTheLastDiagramAndOpenTitleBlockTheLibrary) {
  testutil::TempDir dir;
  fs::create_directories(dir / "plans");
  std::ofstream(dir / "plans" / "a.sxe") << testutil::kEmptyDiagram;
  CAppCore app;
  FakeHost host(app);
  ASSERT_TRUE(app.Startup(host, StartOptions()));
  const size_t diagrams = NewDiagrams(app);
  QSettings::GetInstance()->SetSxePathRecent(CString());

  ui.files = {CString()};  // cancelled: nothing opens, nothing is remembered
  app.ExecuteCommand(32986);
  EXPECT_EQ(NewDiagrams(app), diagrams);
  EXPECT_TRUE(QSettings::GetInstance()->GetSxePathRecent().IsEmpty());

  ui.files = {Stored(dir / "plans" / "a.sxe")};
  app.ExecuteCommand(32986);
  ASSERT_EQ(NewDiagrams(app), diagrams + 1);
  EXPECT_EQ(app.GetTemplate(1)->GetDocuments().back()->GetPathName(), Stored(dir / "plans" / "a.sxe"));
  EXPECT_EQ(QSettings::GetInstance()->GetSxePathRecent(), Stored(dir / "plans"));
  // One open for every kind of document, diagrams first, then all files; the menu's
  // Open (Ctrl+O) and the toolbar's are the same.
  const CString every =
      L"Kestrova diagrams (*.sxe)|*.sxe|Title blocks (*.kbx)|*.kbx|Part symbols (*.zdg)|*.zdg|"
      L"IC symbols (*.vnqd)|*.vnqd|All files|*|";
  EXPECT_EQ(ui.fileFilters.back(), every);
  for (UINT open : {57601u, 32986u}) {
    ui.files = {CString()};
    app.ExecuteCommand(open);
    EXPECT_EQ(ui.fileFilters.back(), every) << open;
    EXPECT_EQ(ui.proposals.back(), Stored(dir / "plans") + L"\\") << open;
  }

  ui.files = {CString()};
  app.ExecuteCommand(32985);
  EXPECT_EQ(ui.fileFilters.back(), L"Title blocks (*.kbx)|*.kbx||");
  EXPECT_EQ(ui.proposals.back(), QSettings::GetInstance()->GetTbPath() + L"\\");
}

}  // namespace

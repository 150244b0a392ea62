// The program run by a user whose home cannot be written: it starts with the library
// shipped beside it and says which folders it cannot write; a session of new drawings, a
// style copied with the toolbar and the end of the program writes nothing beside the
// program, and a dimension style saved there is refused and named. (The home here lies
// below a plain file, where nothing can be made even by root, who may write anywhere
// else; the program's folder, the tests' bin folder, can be written.)
#include <gtest/gtest.h>

#include <wx/aui/auibar.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "EnvScope.h"
#include "FileSys.h"
#include "FrameDiagram.h"
#include "Profile.h"
#include "TestUtil.h"
#include "WxTestEnv.h"
#include "drawing/DrawRect.h"
#include "drawing/QDimStyleManager.h"
#include "foundation/QSettings.h"
#include "panels/QStyles.h"
#include "shell/CAppCore.h"
#include "shell/ChildFrm.h"
#include "shell/CommandIds.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"

namespace {

namespace fs = std::filesystem;
using testutil::EnvScope;
using testutil::WxTestEnv;

class MessagesAnswered : public wxModalDialogHook {
 public:
  MessagesAnswered() { Register(); }
  ~MessagesAnswered() override { Unregister(); }
  std::vector<std::string> told;  // UTF-8

 protected:
  int Enter(wxDialog* dialog) override {
    auto* message = dynamic_cast<wxMessageDialog*>(dialog);
    if (!message) return wxID_NONE;
    told.push_back(message->GetMessage().utf8_string());
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}
};

// Every file and folder below the folder, by its path.
std::set<std::string> Tree(const fs::path& folder) {
  std::set<std::string> paths;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    paths.insert(it->path().lexically_relative(folder).string());
  return paths;
}

// The names directly in the folder.
std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// What after holds that before did not.
std::set<std::string> Added(const std::set<std::string>& before, const std::set<std::string>& after) {
  std::set<std::string> added;
  for (const std::string& path : after)
    if (!before.count(path)) added.insert(path);
  return added;
}

TEST(ReadOnlyHomeWindowTest, NothingIsWrittenBesideTheProgram) {
  testutil::TempDir dir;
  std::ofstream(dir / "blocked") << "a file, no folder";
  const fs::path home = dir / "blocked" / "home";
  const fs::path program = testutil::BinDir();
  const fs::path shipped = program / "Kestrova Library";
  ASSERT_TRUE(fs::is_directory(shipped));
  const std::set<std::string> libraryBefore = Tree(shipped), programBefore = Names(program);
  const bool confBefore = fs::exists(shipped / "_CONF");

  std::vector<std::unique_ptr<EnvScope>> env;
  MessagesAnswered messages;
  ASSERT_TRUE(WxTestEnv::Start(new KestrovaApp, [&] {
    env.push_back(std::make_unique<EnvScope>("HOME", home.string()));
    env.push_back(std::make_unique<EnvScope>("XDG_CONFIG_HOME", (home / ".config").string()));
    env.push_back(std::make_unique<EnvScope>("XDG_DATA_HOME", (home / ".local" / "share").string()));
    env.push_back(std::make_unique<EnvScope>("XDG_STATE_HOME", (home / ".local" / "state").string()));
    env.push_back(std::make_unique<EnvScope>("KESTROVA_PROFILE", (home / ".config" / "Kestrova" / "profile.ini").string()));
    env.push_back(std::make_unique<EnvScope>("XDG_DOCUMENTS_DIR", nullptr));
    QSettings::DeleteInstance();
    CAppContext::Install(nullptr);  // the program makes its own on this home
  }));
  {
    struct StopAtEnd {
      ~StopAtEnd() { WxTestEnv::Stop(); }
    } stop;
    auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
    ASSERT_NE(main, nullptr);
    WxTestEnv::Pump(200);
    ASSERT_EQ(QSettings::GetInstance()->GetLibPath(), CAppCore::GetStarterLibraryFolder()) << "the shipped library";
    ASSERT_FALSE(messages.told.empty());
    EXPECT_NE(messages.told[0].find("shipped with the program"), std::string::npos) << messages.told[0];
    messages.told.clear();

    // A new drawing (Ctrl+N) and a drawing with a rectangle, whose style is copied with
    // the toolbar's button.
    wxUIActionSimulator sim;
    main->Raise();
    main->SetFocus();
    WxTestEnv::Pump(100);
    const size_t pages = main->GetNotebook()->GetPageCount();
    sim.Char('n', wxMOD_CONTROL);
    EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return main->GetNotebook()->GetPageCount() == pages + 1; }));
    testutil::TempDir drawings;
    ASSERT_NE(testutil::OpenDiagramInFrame(drawings, "plan.sxe",
                                           {new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle)}),
              nullptr);
    WxTestEnv::Pump(200);
    CChildFrame* child = main->GetActiveChild();
    ASSERT_NE(child, nullptr);
    child->GetViewWindow()->SetFocus();
    WxTestEnv::Pump(50);
    sim.Char('a', wxMOD_CONTROL);
    WxTestEnv::Pump(200);
    auto* bar = dynamic_cast<wxAuiToolBar*>(main->GetAuiManager().GetPane("Standard").window);
    ASSERT_NE(bar, nullptr);
    bar->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
    WxTestEnv::Pump(100);
    const int stylesBefore = QStyles::GetInstance()->GetTemporary().GetCount();
    const wxRect button = bar->GetToolRect(WxId(1310));  // copy the style
    ASSERT_FALSE(button.IsEmpty());
    ASSERT_TRUE(bar->GetToolEnabled(WxId(1310))) << "the rectangle is selected";
    WxTestEnv::ClickAt(sim, bar->ClientToScreen(wxPoint(button.x + button.width / 2, button.y + button.height / 2)));
    WxTestEnv::Pump(200);
    EXPECT_FALSE(CAppCore::Get()->GetCopiedStyle().IsEmpty()) << "the style was copied";
    EXPECT_EQ(QStyles::GetInstance()->GetTemporary().GetCount(), stylesBefore + 1)
        << "and is among the styles of this session";

    // A dimension style saved into the shipped library is refused.
    EXPECT_FALSE(QDimStyleManager::AddOrUpdate(QDimStyle(L"mine")));
    EXPECT_TRUE(messages.told.empty()) << ::testing::PrintToString(messages.told);
  }
  // The program has ended, with the styles of the session kept where it could.
  EXPECT_EQ(Added(libraryBefore, Tree(shipped)), std::set<std::string>()) << "made in the shipped library";
  EXPECT_EQ(Added(programBefore, Names(program)), std::set<std::string>()) << "made beside the program";
  EXPECT_EQ(Tree(shipped).size(), libraryBefore.size()) << "removed from the shipped library";
  if (!confBefore) {
    std::error_code ec;
    fs::remove_all(shipped / "_CONF", ec);  // what a fault left there
  }
  while (!env.empty()) env.pop_back();
}

}  // namespace

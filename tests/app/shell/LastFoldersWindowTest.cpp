// Where the desktop's file chooser starts, in the running program with real keys: Open
// starts in the folder diagrams were last opened from, also after a restart (and above
// it when it is gone); Save As of a new drawing starts in the drawings folder, or, when
// that is gone, in the nearest folder above it that is there.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <vector>

#include "FileSys.h"
#include "Profile.h"
#include "TestUtil.h"
#include "WxTestEnv.h"
#include "foundation/QSettings.h"
#include "shell/CAppCore.h"
#include "shell/CDocTemplate.h"
#include "shell/CDocument.h"
#include "shell/ChildFrm.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "shell/WxShellUi.h"

namespace {

namespace fs = std::filesystem;
using testutil::WxTestEnv;

// The folder each desktop file chooser starts in, read while it is on the screen; the
// chooser is then left with Escape, as the user leaves it.
class ChooserFolders : public wxModalDialogHook {
 public:
  ChooserFolders() { Register(); }
  ~ChooserFolders() override { Unregister(); }
  std::vector<fs::path> folders;

 protected:
  int Enter(wxDialog* dialog) override {
    auto* chooser = dynamic_cast<wxFileDialog*>(dialog);
    if (!chooser) return dynamic_cast<wxMessageDialog*>(dialog) ? wxID_CANCEL : wxID_NONE;
    // The toolkit's chooser comes here twice for one showing (its own and the dialog's).
    if (std::find(m_seen.begin(), m_seen.end(), dialog) != m_seen.end()) return wxID_NONE;
    m_seen.push_back(dialog);
    chooser->CallAfter([this, chooser] {
      if (WxTestEnv::WaitUntil([&] { return chooser->IsShownOnScreen(); })) {
        WxTestEnv::Pump(300);
        fs::path folder = fs::path(chooser->GetDirectory().utf8_string()).lexically_normal();
        if (!folder.has_filename() && folder.has_relative_path()) folder = folder.parent_path();
        folders.push_back(folder);
        wxUIActionSimulator sim;
        const wxRect r = chooser->GetScreenRect();
        const wxPoint at(r.x + r.width / 2, r.y + 10);
        sim.MouseMove(at);
        WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == at; }, 1000);
        WxTestEnv::Pump(100);
        sim.Char(WXK_ESCAPE);
      }
      if (!WxTestEnv::WaitUntil([&] { return !chooser->IsModal(); }, 3000)) chooser->EndModal(wxID_CANCEL);
    });
    return wxID_NONE;
  }
  void Exit(wxDialog* dialog) override { std::erase(m_seen, dialog); }

 private:
  std::vector<wxDialog*> m_seen;
};

class LastFoldersWindowTest : public ::testing::Test {
 protected:
  // The program started as the user starts it; beforeStart runs on the profile it will read.
  CMainFrame* StartProgram(const std::function<void()>& beforeStart = {}) {
    if (!WxTestEnv::Start(new KestrovaApp, [&] {
          QSettings::DeleteInstance();
          CAppContext::InstallDefault();
          if (beforeStart) beforeStart();
        }))
      return nullptr;
    running = true;
    auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
    if (main) main->SetSize(0, 0, 1100, 850);
    WxTestEnv::Pump(200);
    return main;
  }
  void EndProgram() {
    if (!running) return;
    WxShellUi::SetChooserRunner({});
    for (CDocTemplate* t : CAppCore::Get()->GetDocManager().GetTemplates())
      for (CDocument* d : t->GetDocuments()) d->SetModifiedFlag(false);
    WxTestEnv::Stop();
    running = false;
  }
  void TearDown() override { EndProgram(); }
  // A key with Ctrl (and more) on the active window, as the user presses it.
  void Press(CMainFrame* main, int key, int modifiers = wxMOD_CONTROL) {
    main->Raise();
    if (CChildFrame* child = main->GetActiveChild(); child && child->GetViewWindow())
      child->GetViewWindow()->SetFocus();
    else
      main->SetFocus();
    WxTestEnv::Pump(50);
    sim.Char(key, modifiers);
    WxTestEnv::Pump(150);
  }
  bool IsOpen(const fs::path& path) {
    for (CDocument* d : CAppCore::Get()->GetTemplate(1)->GetDocuments())
      if (d->GetPathName() == FileSys::ToStoredPath(path)) return true;
    return false;
  }

  testutil::TempDir dir;
  wxUIActionSimulator sim;
  bool running = false;
};

TEST_F(LastFoldersWindowTest, OpenStartsWhereDiagramsWereLastOpenedFromAlsoAfterARestart) {
  const fs::path folder = dir / "projects" / "line 4";
  fs::create_directories(folder);
  std::ofstream(folder / "plan.sxe") << testutil::kEmptyDiagram;

  // The first run: a diagram chosen with Open (the desktop's chooser answered for it).
  CMainFrame* main = StartProgram();
  ASSERT_NE(main, nullptr);
  WxShellUi::SetChooserRunner([&](bool, const wxString&, const wxString&) {
    return wxString::FromUTF8((folder / "plan.sxe").string());
  });
  Press(main, 'o');
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return IsOpen(folder / "plan.sxe"); }));
  EndProgram();
  const std::string profile = testutil::ReadFile(CProfileStore::DefaultPath());
  ASSERT_FALSE(profile.empty());

  // The next run, on the profile the first one left: Open starts in that folder.
  main = StartProgram([&] {
    std::ofstream(CProfileStore::DefaultPath(), std::ios::binary) << profile;
    CAppContext::InstallDefault();
  });
  ASSERT_NE(main, nullptr);
  ChooserFolders choosers;
  Press(main, 'o');
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return choosers.folders.size() == 1; }, 10000));
  EXPECT_EQ(choosers.folders[0], folder);
  // The folder renamed since: the one above it.
  fs::rename(folder, dir / "projects" / "line 4 (old)");
  Press(main, 'o');
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return choosers.folders.size() == 2; }, 10000));
  EXPECT_EQ(choosers.folders[1], dir / "projects");
}

TEST_F(LastFoldersWindowTest, SaveAsStartsInTheNearestFolderOfAGoneDrawingsFolder) {
  fs::create_directories(dir / "projects");
  CMainFrame* main = StartProgram();
  ASSERT_NE(main, nullptr);
  ChooserFolders choosers;
  // The drawings folder, on a drive that is there, and then one that is not.
  const fs::path cases[][2] = {{dir / "projects", dir / "projects"},
                               {dir / "projects" / "plant 7" / "drawings", dir / "projects"}};
  for (const auto& c : cases) {
    QSettings::GetInstance()->SetSxePath(FileSys::ToStoredPath(c[0]));
    const size_t pages = main->GetNotebook()->GetPageCount();
    Press(main, 'n');
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return main->GetNotebook()->GetPageCount() == pages + 1; }));
    const size_t before = choosers.folders.size();
    Press(main, 's', wxMOD_CONTROL | wxMOD_SHIFT);  // Save As
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return choosers.folders.size() == before + 1; }, 10000)) << c[0];
    EXPECT_EQ(choosers.folders.back(), c[1]) << c[0];
  }
  EXPECT_FALSE(fs::exists(dir / "projects" / "plant 7")) << "a folder the user chose is never made behind their back";
}

}  // namespace

// The program started where its own state folder ($XDG_STATE_HOME/kestrova: the log and the
// recovery copies) cannot be written: the start's warning names that folder and says that
// changes are then not kept in recovery copies; when the timer's save of a changed drawing
// fails, the status bar says so and keeps a mark of it.
#include <gtest/gtest.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FileSys.h"
#include "TestUtil.h"
#include "WxTestEnv.h"
#include "drawing/DrawRect.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "shell/ChildFrm.h"
#include "shell/ColoredStatusBar.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "views/MyDoc.h"

namespace {

using testutil::WxTestEnv;
namespace fs = std::filesystem;

// Every message box is answered with OK and its text kept.
class MessagesAnswered : public wxModalDialogHook {
 public:
  MessagesAnswered() { Register(); }
  ~MessagesAnswered() override { Unregister(); }
  std::vector<wxString> told;

 protected:
  int Enter(wxDialog* dialog) override {
    auto* message = dynamic_cast<wxMessageDialog*>(dialog);
    if (!message) return wxID_NONE;
    told.push_back(message->GetMessage());
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}
};

TEST(StartWarningWindowTest, AStateFolderThatCannotBeWrittenIsNamedAtTheStartAndTheFailedTimedSaveStaysInSight) {
  testutil::TempDir dir;
  MessagesAnswered messages;
  std::string previous;
  // A file where the program's state folder would be: nobody can write into it, not even
  // a test run as root.
  ASSERT_TRUE(WxTestEnv::Start(new KestrovaApp, [&] {
    if (const char* state = std::getenv("XDG_STATE_HOME")) previous = state;
    fs::create_directories(dir / "state");
    std::ofstream(dir / "state" / "kestrova") << "in the way";
    setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
  }));
  struct StopAtEnd {
    std::string& state;
    ~StopAtEnd() {
      WxTestEnv::Stop();
      if (state.empty())
        unsetenv("XDG_STATE_HOME");
      else
        setenv("XDG_STATE_HOME", state.c_str(), 1);
    }
  } stop{previous};

  ASSERT_EQ(messages.told.size(), 1u);
  const wxString warning = messages.told[0];
  EXPECT_TRUE(warning.StartsWith("Kestrova cannot write into the folders below")) << warning;
  EXPECT_TRUE(warning.Contains((dir / "state" / "kestrova").string())) << warning;
  EXPECT_TRUE(warning.Contains("not kept in recovery copies")) << warning;

  // A minute after an edit: the recovery copy cannot be written, which the status bar says
  // and keeps a mark of.
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  main->SetSize(1100, 800);
  main->Raise();
  WxTestEnv::Pump(200);
  ASSERT_NE(main->GetActiveChild(), nullptr);
  auto* doc = dynamic_cast<MyDoc*>(main->GetActiveChild()->GetActiveDocument());
  ASSERT_NE(doc, nullptr);
  QSettings::GetInstance()->SetAutoSaveInt(1);
  doc->Add(new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle));
  doc->CheckPoint(L"added");
  main->AutosaveTick();
  WxTestEnv::Pump(100);
  CColoredStatusBarCtrl* bar = main->GetColoredStatusBar();
  EXPECT_TRUE(bar->GetStatusText(CColoredStatusBarCtrl::kMessage).StartsWith("The recovery copy of"))
      << bar->GetStatusText(CColoredStatusBarCtrl::kMessage);
  EXPECT_EQ(bar->GetAlert(), QTranslator::GetTranslator()->TranslateString(L"ids_recovery_alert"));
  wxRect field;
  ASSERT_TRUE(bar->GetFieldRect(CColoredStatusBarCtrl::kAlert, field));
  EXPECT_GT(field.width, 20);
  EXPECT_EQ(messages.told.size(), 1u) << "the status bar says it, no message box";
  doc->SetModifiedFlag(false);
}

}  // namespace

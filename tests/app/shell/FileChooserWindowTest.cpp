// The desktop's file chooser as the program's save choosers use it: the image type
// picked decides the file, and a name typed without its extension is asked about
// before a file of the completed name is replaced.
#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/uiaction.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "FileSys.h"
#include "TestUtil.h"
#include "WxTestEnv.h"
#include "shell/IShellUi.h"
#include "shell/KestrovaApp.h"
#include "shell/ShellHelpers.h"
#include "views/QViewExporter.h"

namespace {

using testutil::WxTestEnv;

// The window of that kind that is open (a native message box runs without being
// "shown" to wx).
template <class T>
T* Shown(bool mustBeShown = true) {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* t = dynamic_cast<T*>(w); t && (!mustBeShown || t->IsShown())) return t;
  return nullptr;
}

std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class FileChooserWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start(new KestrovaApp)); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }

  // While the chooser's own loop runs, a timer plays the user: each step waits for its
  // window and acts on it; a step that returns false is tried again at the next tick.
  void Play(std::vector<std::function<bool()>> steps, const std::function<void()>& run) {
    size_t next = 0;
    int ticks = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      if (++ticks > 40) {
        // Stuck: leave whatever is open.
        wxUIActionSimulator().Char(WXK_ESCAPE);
        return;
      }
      if (next < steps.size() && steps[next]()) ++next;
    });
    timer.Start(500);
    run();
    timer.Stop();
    played = next;
  }
  size_t played = 0;
};

TEST_F(FileChooserWindowTest, TheImageTypePickedDecidesTheFile) {
  testutil::TempDir dir;
  const CString proposed = FileSys::ToStoredPath(dir / "plan");
  int type = 1;
  CString chosen;
  bool ok = false;
  Play({[&] {
          wxFileDialog* dlg = Shown<wxFileDialog>();
          if (!dlg) return false;
          // The user picks "SVG (*.svg)" and presses Enter; the name keeps what the
          // chooser put on it.
          dlg->SetFilterIndex(2);
          wxUIActionSimulator().Char(WXK_RETURN);
          return true;
        }},
       [&] { ok = ShellUi().ChooseSaveFileOfType(QViewExporter::kFilter, proposed, type, chosen); });
  ASSERT_TRUE(ok);
  EXPECT_EQ(type, 3);
  const CString path = QViewExporter::CompletePath(chosen, type, 1);
  EXPECT_EQ(path, FileSys::ToStoredPath(dir / "plan.svg")) << ToUtf8(chosen);
}

TEST_F(FileChooserWindowTest, ANameTypedWithoutTheExtensionIsAskedAboutBeforeReplacing) {
  testutil::TempDir dir;
  std::ofstream(dir / "plan.pdf") << "old";
  bool asked = false;
  CString path;
  Play({[&] {
          wxFileDialog* dlg = Shown<wxFileDialog>();
          if (!dlg) return false;
          // "plan" typed over the proposed name, then Enter.
          dlg->SetFilename("plan");
          wxUIActionSimulator().Char(WXK_RETURN);
          return true;
        },
        [&] {
          auto* question = Shown<wxMessageDialog>(false);
          if (!question) return false;
          asked = question->GetMessage().Find("plan.pdf") != wxNOT_FOUND;
          wxUIActionSimulator().Char(WXK_ESCAPE);
          return true;
        }},
       [&] { path = AskPdfPath(FileSys::ToStoredPath(dir / "plan.sxe")); });
  EXPECT_EQ(played, 2u);
  EXPECT_TRUE(asked);
  EXPECT_TRUE(path.IsEmpty()) << "cancelled at the question";
  EXPECT_EQ(ReadBytes(dir / "plan.pdf"), "old");
}

}  // namespace

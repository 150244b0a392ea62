// The desktop's file and folder choosers as the program opens them (a file or a folder
// proposed, or nothing, a type chosen beforehand): each opens and goes on Escape, and
// choosing nothing is no choice. Neither raises a warning of the toolkit (the tests'
// handler fails the test on any).
#include <gtest/gtest.h>

#include <wx/modalhook.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <fstream>
#include <functional>

#include "FileSys.h"
#include "TestUtil.h"
#include "WxEnglishTest.h"
#include "WxTestEnv.h"
#include "shell/WxShellUi.h"

namespace {

using testutil::WxTestEnv;

// Notes the dialog each ShowModal shows, and lets it show.
class SeenModal : public wxModalDialogHook {
 public:
  SeenModal() { Register(); }
  ~SeenModal() override { Unregister(); }
  wxDialog* shown = nullptr;

 protected:
  int Enter(wxDialog* dialog) override {
    shown = dialog;
    return wxID_NONE;
  }
  void Exit(wxDialog*) override { shown = nullptr; }
};

class FileChooserWindowTest : public testutil::WxEnglishTest {
 protected:
  void SetUp() override {
    WxEnglishTest::SetUp();
    // A window of the program on the screen, as always when a chooser opens.
    frame = new wxFrame(nullptr, wxID_ANY, "Kestrova", wxPoint(0, 0), wxSize(600, 400));
    frame->Show();
    wxTheApp->SetTopWindow(frame);
    WxTestEnv::WaitUntil([&] { return frame->IsShownOnScreen(); });
  }

  // Runs open() and presses Escape over the chooser it shows; false when no chooser came.
  bool EscapeFromChooser(const std::function<bool()>& open, bool& chosen) {
    SeenModal modal;
    bool shown = false;
    wxTheApp->CallAfter([&] {
      if (!WxTestEnv::WaitUntil([&] { return modal.shown && modal.shown->IsShownOnScreen(); })) return;
      shown = true;
      wxDialog* chooser = modal.shown;
      WxTestEnv::Pump(300);
      // The pointer over the chooser gives it the keyboard.
      const wxRect r = chooser->GetScreenRect();
      const wxPoint at(r.x + r.width / 2, r.y + 10);
      sim.MouseMove(at);
      WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == at; }, 1000);
      WxTestEnv::Pump(100);
      sim.Char(WXK_ESCAPE);
      if (!WxTestEnv::WaitUntil([&] { return !chooser->IsModal(); }, 3000)) {
        ADD_FAILURE() << "Escape left the chooser open";
        chooser->EndModal(wxID_CANCEL);
      }
    });
    chosen = open();
    return shown;
  }

  wxFrame* frame = nullptr;
  testutil::TempDir dir;
  WxShellUi shell;
  wxUIActionSimulator sim;
};

TEST_F(FileChooserWindowTest, EveryChooserOpensAndGoesOnEscapeWithNothingChosen) {
  std::ofstream(dir / "plan.sxe") << "<x/>";
  const CString folder = FileSys::ToStoredPath(dir.path());
  const CString plan = FileSys::ToStoredPath(dir / "plan.sxe");
  const CString diagrams = L"Diagrams (*.sxe)|*.sxe|All files (*.*)|*.*||";
  CString picked;
  struct Case {
    const char* name;
    std::function<bool()> open;
  };
  const Case cases[] = {
      {"open a proposed file", [&] { return shell.ChooseFile(false, diagrams, L"", plan, picked, L""); }},
      {"open with nothing proposed", [&] { return shell.ChooseFile(false, diagrams, L"", L"", picked, L""); }},
      {"save under a new name",
       [&] { return shell.ChooseFile(true, diagrams, L"sxe", folder + L"\\new.sxe", picked, L""); }},
      {"save of a type chosen before",
       [&] {
         int type = 2;
         return shell.ChooseSaveFileOfType(L"PNG (*.png)|*.png|SVG (*.svg)|*.svg||", folder + L"\\plan.png", type,
                                           picked, L"");
       }},
      {"folder", [&] { return shell.ChooseFolder(folder, picked); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool chosen = true;
    EXPECT_TRUE(EscapeFromChooser(c.open, chosen)) << "no chooser on the screen";
    EXPECT_FALSE(chosen);
    WxTestEnv::Pump(50);
  }
}

}  // namespace

// The desktop's file and folder choosers as the program opens them (a file or a folder
// proposed, or nothing, a type chosen beforehand, a folder that does not exist): each
// opens whole on the screen, never larger than the screen's work area, and goes on
// Escape, and choosing nothing is no choice. None raises a warning of the toolkit (the
// tests' handler fails the test on any). CTest runs this suite once more on a display
// of 1366 × 768, smaller than the choosers' own first size.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <wx/display.h>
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

// The desktop's chooser as it is on the screen, its frame included (wx knows not where
// the toolkit put a window it did not size itself), through GDK, which wx is linked with.
wxRect OnScreen(wxWindow* window) {
  using GetWindow = void* (*)(void*);
  using FrameExtents = void (*)(void*, int*);
  static const auto getWindow = reinterpret_cast<GetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
  static const auto extents = reinterpret_cast<FrameExtents>(dlsym(RTLD_DEFAULT, "gdk_window_get_frame_extents"));
  void* gdk = getWindow && extents && window->GetHandle() ? getWindow(window->GetHandle()) : nullptr;
  if (!gdk) return wxRect();
  int rect[4] = {};
  extents(gdk, rect);
  return wxRect(rect[0], rect[1], rect[2], rect[3]);
}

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
      // Where the chooser is on the screen, as the toolkit placed it.
      const wxRect r = OnScreen(chooser);
      const wxRect area = wxDisplay(0u).GetClientArea();
      EXPECT_FALSE(r.IsEmpty());
      EXPECT_TRUE(area.Contains(r)) << "the chooser at " << r.x << "," << r.y << " " << r.width << "x" << r.height
                                    << " on a work area of " << area.width << "x" << area.height;
      // The pointer over the chooser gives it the keyboard.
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
      {"open in a folder that does not exist",
       [&] { return shell.ChooseFile(false, diagrams, L"", folder + L"\\gone\\plan.sxe", picked, L""); }},
      {"save in a folder that does not exist",
       [&] { return shell.ChooseFile(true, diagrams, L"sxe", folder + L"\\gone\\new.sxe", picked, L""); }},
      {"folder that does not exist", [&] { return shell.ChooseFolder(folder + L"\\gone", picked); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool chosen = true;
    EXPECT_TRUE(EscapeFromChooser(c.open, chosen)) << "no chooser on the screen";
    EXPECT_FALSE(chosen);
    WxTestEnv::Pump(50);
  }
}

// A chooser proposed a folder that is gone (a drive not there, a folder renamed) starts
// in the nearest folder above it that exists, with the name proposed: the desktop's
// chooser would otherwise open on an error.
TEST_F(FileChooserWindowTest, AChooserStartsInTheNearestFolderThatExists) {
  std::vector<std::pair<wxString, wxString>> started;
  WxShellUi::SetChooserRunner([&](bool, const wxString& folder, const wxString& name) {
    started.emplace_back(folder, name);
    return wxString();
  });
  const CString gone = FileSys::ToStoredPath(dir / "gone" / "deeper");
  CString picked;
  shell.ChooseFile(false, L"Diagrams (*.sxe)|*.sxe||", L"", gone + L"\\plan.sxe", picked, L"");
  shell.ChooseFolder(gone, picked);
  WxShellUi::SetChooserRunner({});
  const wxString existing = wxString::FromUTF8(dir.path().string());
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0], std::make_pair(existing, wxString("plan.sxe")));
  EXPECT_EQ(started[1].first, existing);
}

}  // namespace

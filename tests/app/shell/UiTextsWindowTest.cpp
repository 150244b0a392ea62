// The texts of the running program: every menu entry, toolbar tooltip, pane caption and
// window title reads as text, never as a raw "ids_" key, a "\" meant as a line break or
// a mnemonic "&" where there is none; and F1 opens the program's own help page in the
// desktop's browser (here a launcher that only records what it was given).
#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>

#include <functional>
#include <vector>

#include "ExpectMessage.h"
#include "FileSys.h"
#include "TestUtil.h"
#include "WxTestEnv.h"
#include "shell/CAppCore.h"
#include "shell/ChildFrm.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "shell/WxShellUi.h"

namespace {

using testutil::WxTestEnv;

class UiTextsWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start(new KestrovaApp)); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }
  void SetUp() override {
    WxShellUi::SetLauncher([this](const CString& program, const std::vector<CString>& args) {
      launched.push_back({program, args});
      return true;
    });
  }
  void TearDown() override { WxShellUi::SetLauncher({}); }

  // A real click into the active drawing, so that the keys typed next go to it.
  void ClickIntoTheDrawing() {
    auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
    ASSERT_NE(main, nullptr);
    ASSERT_NE(main->GetActiveChild(), nullptr);
    wxWindow* canvas = main->GetActiveChild()->GetViewWindow();
    ASSERT_NE(canvas, nullptr);
    WxTestEnv::Pump(200);
    WxTestEnv::ClickAt(sim, canvas->ClientToScreen(wxPoint(canvas->GetSize().x / 2, canvas->GetSize().y / 2)));
    WxTestEnv::Pump(100);
  }

  wxUIActionSimulator sim;
  std::vector<std::pair<CString, std::vector<CString>>> launched;
};

// What a text may not be or hold where the user reads it.
void ExpectReadable(const wxString& text, const wxString& where, bool mnemonicAllowed) {
  EXPECT_FALSE(text.StartsWith("ids_")) << where << ": " << text;
  EXPECT_FALSE(text.Contains("\\")) << where << ": " << text;
  if (!mnemonicAllowed) EXPECT_FALSE(text.Contains("&")) << where << ": " << text;
}

void WalkMenu(wxMenu* menu, const wxString& path) {
  for (wxMenuItem* item : menu->GetMenuItems()) {
    if (item->IsSeparator()) continue;
    const wxString label = item->GetItemLabelText();
    ExpectReadable(label, path + " > " + label, false);
    ExpectReadable(item->GetHelp(), path + " > " + label + " (help)", false);
    if (wxMenu* sub = item->GetSubMenu()) WalkMenu(sub, path + " > " + label);
  }
}

TEST_F(UiTextsWindowTest, MenusTooltipsCaptionsAndTitlesReadAsText) {
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  main->SetSize(1280, 900);
  WxTestEnv::Pump(200);

  wxMenuBar* bar = main->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
    const wxString caption = bar->GetMenuLabelText(i);
    ExpectReadable(caption, caption, false);
    WalkMenu(bar->GetMenu(i), caption);
  }

  // Every toolbar of the frame and of its panes (the explorer's steps among them).
  int tips = 0;
  std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
    if (auto* aui = dynamic_cast<wxAuiToolBar*>(w)) {
      for (size_t i = 0; i < aui->GetToolCount(); ++i) {
        const wxAuiToolBarItem* tool = aui->FindToolByIndex(static_cast<int>(i));
        if (!tool || tool->GetKind() == wxITEM_SEPARATOR) continue;
        ExpectReadable(tool->GetShortHelp(), "toolbar " + aui->GetName(), false);
        ++tips;
      }
    } else if (auto* plain = dynamic_cast<wxToolBar*>(w)) {
      for (size_t i = 0; i < plain->GetToolsCount(); ++i) {
        const wxToolBarToolBase* tool = plain->GetToolByPos(static_cast<int>(i));
        if (!tool || tool->IsSeparator()) continue;
        ExpectReadable(tool->GetShortHelp(), "toolbar of " + plain->GetParent()->GetName(), false);
        ++tips;
      }
    }
    if (wxToolTip* tip = w->GetToolTip()) ExpectReadable(tip->GetTip(), "tooltip of " + w->GetName(), false);
    for (wxWindow* child : w->GetChildren()) walk(child);
  };
  main->OnShowPane(CMainFrame::kPaneExplorer);
  WxTestEnv::Pump(100);
  walk(main);
  EXPECT_GT(tips, 50);

  const wxAuiPaneInfoArray& panes = main->GetAuiManager().GetAllPanes();
  for (size_t i = 0; i < panes.GetCount(); ++i) ExpectReadable(panes[i].caption, "pane " + panes[i].name, false);
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* tlw = dynamic_cast<wxTopLevelWindow*>(w)) ExpectReadable(tlw->GetTitle(), "window title", false);
}

TEST_F(UiTextsWindowTest, F1OpensTheProgramsOwnHelpPage) {
  ASSERT_NO_FATAL_FAILURE(ClickIntoTheDrawing());
  sim.Char(WXK_F1);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !launched.empty(); }, 3000));
  EXPECT_EQ(launched[0].first, L"xdg-open");
  const CString index = CAppCore::HelpPagePath(L"index.html");
  ASSERT_FALSE(index.IsEmpty());
  EXPECT_EQ(launched[0].second, std::vector<CString>{CString(FileSys::ToFsPath(index).wstring())});
}

// Without a desktop opener the page that is there is not called missing: the message says
// that it could not be opened and where it lies.
TEST_F(UiTextsWindowTest, F1WithoutAnOpenerSaysWhereTheHelpPageLies) {
  WxShellUi::SetLauncher([](const CString&, const std::vector<CString>&) { return false; });
  ASSERT_NO_FATAL_FAILURE(ClickIntoTheDrawing());
  wxString told;
  wxTEST_DIALOG(
      {
        sim.Char(WXK_F1);
        WxTestEnv::WaitUntil([&] { return !told.empty(); }, 3000);
      },
      ExpectMessage(&told));
  const CString index = CAppCore::HelpPagePath(L"index.html");
  ASSERT_FALSE(index.IsEmpty());
  EXPECT_NE(told.Find(wxString(FileSys::ToSystemText(index).GetString())), wxNOT_FOUND) << told;
  EXPECT_EQ(told.Find("not available"), wxNOT_FOUND) << told;
}

}  // namespace

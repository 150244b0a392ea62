// F12 in the program under a real display: the settings sheet opens on the page stored
// in the profile, and OK keeps the page it was closed on.
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/propdlg.h>
#include <wx/testing.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include "Profile.h"
#include "WxTestEnv.h"
#include "shell/AppSettings.h"
#include "shell/KestrovaApp.h"
#include "shell/ChildFrm.h"
#include "shell/MainFrm.h"

namespace {

using testutil::WxTestEnv;

struct SheetSeen {
  bool opened = false;
  int selection = -1;
  int pages = 0;
  wxString title;
};

// Looks at the sheet, turns to another page and ends it with OK.
class ExpectSettingsSheet : public wxExpectModalBase<wxPropertySheetDialog> {
 public:
  ExpectSettingsSheet(SheetSeen& seen, int turnTo) : m_seen(seen), m_turnTo(turnTo) {}

 protected:
  int OnInvoked(wxPropertySheetDialog* dlg) const override {
    m_seen.opened = true;
    m_seen.selection = dlg->GetBookCtrl()->GetSelection();
    m_seen.pages = static_cast<int>(dlg->GetBookCtrl()->GetPageCount());
    m_seen.title = dlg->GetBookCtrl()->GetPageText(m_seen.selection);
    dlg->GetBookCtrl()->SetSelection(m_turnTo);
    return wxID_OK;
  }

 private:
  SheetSeen& m_seen;
  int m_turnTo;
};

class SettingsSheetWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start(new KestrovaApp)); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }
};

TEST_F(SettingsSheetWindowTest, F12OpensTheStoredPageAndOkKeepsThePageShown) {
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  main->Show();
  main->Raise();
  WxTestEnv::Pump(200);
  ASSERT_NE(main->GetActiveChild(), nullptr);
  main->GetActiveChild()->GetViewWindow()->SetFocus();
  WxTestEnv::Pump(100);
  WriteProfileInt(AppSettings::kSection, AppSettings::kCurrentIndex, 3);

  SheetSeen seen;
  wxTEST_DIALOG(
      {
        wxUIActionSimulator sim;
        sim.Char(WXK_F12);
        WxTestEnv::WaitUntil([&] { return seen.opened; }, 10000);
      },
      ExpectSettingsSheet(seen, 1));
  ASSERT_TRUE(seen.opened);
  EXPECT_EQ(seen.selection, 3);
  EXPECT_EQ(seen.title, "Others");
  EXPECT_EQ(seen.pages, 5) << "no service page outside service mode";
  EXPECT_EQ(GetProfileInt(AppSettings::kSection, AppSettings::kCurrentIndex, -1), 1);
}

}  // namespace

// The about box: the version drawn in proportion over the artwork at any size, and
// closed by a click (OK) or Escape (Cancel) with real input.
#include <gtest/gtest.h>

#include <wx/uiaction.h>
#include <wx/wx.h>

#include <functional>

#include "Profile.h"
#include "RecordingDC.h"
#include "Surfaces.h"
#include "WxTestEnv.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "shell/CAboutDlg.h"

namespace {

using testutil::WxTestEnv;

// The rectangle keeps a size of 300 by 100 whatever the client size. Only its right and top edges
// scale, and the left edge is the right one less 300. For 2400 x 1190 the right edge is 2400 *
// 1150 / 1200 = 2300, so the left is 2000. An empty client area is valid input and gives a
// negative left edge.
TEST(AboutBoxLayout, VersionRectangleFollowsTheClientSize) {
  struct Case {
    int w, h;
    CRect expected;
  } cases[] = {
      {1200, 595, CRect(850, 170, 1150, 270)},
      {756, 376, CRect(424, 107, 724, 207)},  // 756 * 1150 / 1200 = 724.5, 376 * 170 / 595 = 107.4
      {2400, 1190, CRect(2000, 340, 2300, 440)},
      {0, 0, CRect(-300, 0, 0, 100)},
  };
  for (const Case& c : cases) EXPECT_EQ(CAboutDlg::GetVersionRect(CRect(0, 0, c.w, c.h)), c.expected) << c.w << "x" << c.h;
}

TEST(AboutBoxLayout, DrawsTheArtworkStretchedAndTheVersionRightAlignedInItsRectangle) {
  const std::unique_ptr<CImageSurface> art = CAboutDlg::MakeArtwork();
  ASSERT_NE(art, nullptr);
  CRecordingDC dc(1000, 500);
  CAboutDlg::Draw(&dc, CRect(0, 0, 1000, 500), art.get(), L"12.2.7");
  ASSERT_EQ(dc.Count("DrawSurface"), 1u);
  EXPECT_EQ(dc.Calls("DrawSurface")[0].args, (std::vector<double>{0, 0, 1000, 500, 1}));
  ASSERT_EQ(dc.Count("DrawText"), 1u);
  const DCRecord text = dc.Calls("DrawText")[0];
  EXPECT_EQ(text.text, L"12.2.7");
  // The expected rectangle comes from GetVersionRect itself, so this checks only that Draw uses
  // it. At width 1000 the right edge is 958 and the left 658.
  const CRect r = CAboutDlg::GetVersionRect(CRect(0, 0, 1000, 500));
  EXPECT_EQ(std::vector<double>(text.args.begin(), text.args.begin() + 4),
            (std::vector<double>{double(r.left), double(r.top), double(r.right), double(r.bottom)}));
  // A bit test, because the fifth argument holds the format flags and others may be set beside
  // DT_RIGHT.
  EXPECT_TRUE(UINT(text.args[4]) & DT_RIGHT);
  EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0)) << "the context is left as it was";

  // Without artwork only the version is drawn.
  CRecordingDC bare(1000, 500);
  CAboutDlg::Draw(&bare, CRect(0, 0, 1000, 500), nullptr, L"12.2.7");
  EXPECT_EQ(bare.Count("DrawSurface"), 0u);
  EXPECT_EQ(bare.Count("DrawText"), 1u);
}

class AboutBoxTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start()); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }
  void SetUp() override {
    CAppContext::InstallDefault();
    // The title is compared with English text below, so the language is fixed before a dialog is
    // built.
    QSettings::GetInstance()->SetLang(L"English");
  }
  void TearDown() override {
    // The product version is static and outlives a test, so a changed one is put back here.
    QLogger::SetProductVersion(L"12.2.7");
    // Queued window events run while the translator, settings and context still exist. The context
    // goes last, as it was installed first.
    WxTestEnv::Pump(20);
    QTranslator::DeleteTranslator();
    QSettings::DeleteInstance();
    CAppContext::Install(nullptr);
  }
  wxUIActionSimulator sim;
};

TEST_F(AboutBoxTest, AClickAnywhereClosesItWithOkAndEscapeCancels) {
  // The negative point is a marker: the version's place depends on the canvas size, which is read
  // once the dialog is running.
  const std::vector<wxPoint> places = {{5, 5}, {-1, -1}};  // a corner; the version (filled in below)
  for (size_t i = 0; i < places.size(); ++i) {
    CAboutDlg dlg(nullptr);
    const int result = WxTestEnv::RunModal(dlg, [&] {
      wxPoint at = places[i];
      if (at.x < 0) {
        const wxSize size = dlg.GetCanvas()->GetClientSize();
        const CRect v = CAboutDlg::GetVersionRect(CRect(0, 0, size.x, size.y));
        // The text is right-aligned, so a point 20 left of the right edge and 12 below the top
        // falls in its part of the rectangle.
        at = wxPoint(v.right - 20, v.top + 12);
      }
      // The simulator works in screen coordinates. Pumping lets the move arrive before the click.
      sim.MouseMove(dlg.GetCanvas()->ClientToScreen(at));
      WxTestEnv::Pump(50);
      sim.MouseClick();
    });
    EXPECT_EQ(result, wxID_OK) << i;
    EXPECT_EQ(dlg.GetTitle(), "About Kestrova");
  }
  CAboutDlg dlg(nullptr);
  EXPECT_EQ(WxTestEnv::RunModal(dlg, [&] { sim.Char(WXK_ESCAPE); }), wxID_CANCEL);
}

TEST_F(AboutBoxTest, ShowsTheTrimmedVersionInLightGreyOverTheArtwork) {
  QLogger::SetProductVersion(L"12.2.7.0");
  EXPECT_EQ(QLogger::GetProductVersion_Trimmed(), L"12.2.7");
  for (const wxSize& size : {wxSize(756, 376), wxSize(1000, 500)}) {
    CAboutDlg dlg(nullptr);
    dlg.Show();
    dlg.SetClientSize(size);
    dlg.Layout();
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return dlg.IsShownOnScreen() && dlg.GetCanvas()->GetClientSize() == size; }));
    const CRect v = CAboutDlg::GetVersionRect(CRect(0, 0, size.x, size.y));
    // The version's grey lies in the right part of its rectangle and nowhere left of it.
    auto greyIn = [](const wxImage& shown, int x0, int x1, int y0, int y1) {
      int n = 0;
      for (int y = std::max(0, y0); y < std::min(y1, shown.GetHeight()); ++y)
        for (int x = std::max(0, x0); x < std::min(x1, shown.GetWidth()); ++x)
          if (std::abs(shown.GetRed(x, y) - 186) < 30 && std::abs(shown.GetGreen(x, y) - 186) < 30 &&
              std::abs(shown.GetBlue(x, y) - 186) < 30)
            ++n;
      return n;
    };
    wxImage shown;
    // Repaints and captures again until more than 20 grey pixels appear, since one capture may
    // come before the paint. The last capture stays in shown for the checks below.
    EXPECT_TRUE(WxTestEnv::WaitUntil([&] {
      dlg.GetCanvas()->Refresh();
      WxTestEnv::Pump(30);
      shown = WxTestEnv::Capture(dlg.GetCanvas());
      return greyIn(shown, v.right - 120, v.right + 2, v.top, v.top + 40) > 20;
    })) << size.x;
    // At 756 x 376 the rectangle runs from 424 to 724, so this searches columns 224 to 573, clear
    // of the short text at the right.
    EXPECT_EQ(greyIn(shown, v.left - 200, v.right - 150, v.top, v.top + 40), 0) << "right-aligned, short text";
    // The artwork's dark ground around it.
    EXPECT_LT(shown.GetRed(size.x / 2, size.y - 5), 60);
    dlg.Hide();
    WxTestEnv::Pump(20);
  }
}

}  // namespace

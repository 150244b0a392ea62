// The text tooltip on a real display: sized to its text, moved in place, its text kept
// while hidden, and painted as a light yellow box with a darker rim.
#include <gtest/gtest.h>

#include <wx/wx.h>

#include "WxTestEnv.h"
#include "shell/QDlgTextTooltip.h"

namespace {

using testutil::WxTestEnv;

// Checks a tooltip window through its visible results: screen position, size, kept text and
// captured pixels. The display environment is started once for the suite, while each test gets its
// own shown owner frame and a new tooltip. Tests call ShowText and then poll with WaitUntil, since
// the window system may apply a show or move later than the call.
class TextTooltipTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start()); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }
  void SetUp() override {
    owner = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(0, 0), wxSize(400, 300));
    owner->Show();
    tip = new QDlgTextTooltip(owner);
    // Bound after construction, so only later hides are counted; Skip lets the event reach its
    // other handlers.
    tip->Bind(wxEVT_SHOW, [this](wxShowEvent& e) {
      if (!e.IsShown()) ++hides;
      e.Skip();
    });
  }
  void TearDown() override {
    // Destroy on a frame is deferred, so the pump gives the event loop time to carry it out before
    // the next test.
    owner->Destroy();
    WxTestEnv::Pump(20);
  }
  wxFrame* owner = nullptr;
  QDlgTextTooltip* tip = nullptr;
  int hides = 0;
};

TEST_F(TextTooltipTest, SizedToEachTextAndMovedInPlaceWithoutHiding) {
  EXPECT_FALSE(tip->IsShown()) << "hidden after creation";
  EXPECT_TRUE(tip->GetText().IsEmpty());

  struct Case {
    const wchar_t* text;
    wxPoint at;
  } cases[] = {{L"NO contact", wxPoint(100, 120)}, {L"A much longer name of a symbol", wxPoint(180, 60)}, {L"x", wxPoint(10, 10)}};
  // The texts go from short to long to very short, so the same window has to grow and then shrink.
  for (const Case& c : cases) {
    tip->ShowText(c.text, c.at);
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return tip->IsShownOnScreen() && tip->GetScreenPosition() == c.at; }))
        << ToUtf8(CString(c.text));
    const CSize text = tip->MeasureText(c.text);
    EXPECT_GT(text.cx, 0);
    // The 8 is a 4 pixel rim on both sides: a text of 60 by 14 needs a window of 68 by 22.
    EXPECT_EQ(tip->GetSize(), wxSize(text.cx + 8, text.cy + 8)) << ToUtf8(CString(c.text));
    EXPECT_EQ(tip->GetCanvas()->GetSize(), tip->GetClientSize()) << "the canvas covers the tooltip";
    EXPECT_EQ(tip->GetText(), c.text);
  }
  // Read before the Hide below, which would raise the count.
  EXPECT_EQ(hides, 0) << "a shown tooltip moves without being hidden first";

  // Hidden by its owner, it still tells the last text.
  tip->Hide();
  WxTestEnv::Pump(20);
  EXPECT_EQ(tip->GetText(), L"x");
  tip->ShowText(L"again", wxPoint(50, 50));
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return tip->IsShownOnScreen(); }));
}

TEST_F(TextTooltipTest, PaintsALightInnerBoxInADarkerRimWithTheTextInside) {
  tip->ShowText(L"Relay K1 coil", wxPoint(60, 80));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return tip->IsShownOnScreen(); }));
  const wxSize size = tip->GetClientSize();
  wxImage shown;
  auto is = [&](int x, int y, COLORREF c) {
    return shown.GetRed(x, y) == GetRValue(c) && shown.GetGreen(x, y) == GetGValue(c) && shown.GetBlue(x, y) == GetBValue(c);
  };
  int dark = 0;
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] {
    tip->GetCanvas()->Refresh();
    WxTestEnv::Pump(20);
    shown = WxTestEnv::Capture(tip->GetCanvas());
    // Reset for each capture, otherwise dark pixels would add up over the attempts and pass the
    // threshold falsely.
    dark = 0;
    for (int y = 4; y < size.y - 4; ++y)
      for (int x = 4; x < size.x - 4; ++x)
        if (shown.GetRed(x, y) < 100) ++dark;
    return is(1, 1, QDlgTextTooltip::kRimColour) && dark > 10;
  })) << "rim " << int(shown.GetRed(1, 1)) << "," << int(shown.GetGreen(1, 1)) << "," << int(shown.GetBlue(1, 1));
  // The rim is 4 pixels on every side; the corners of the inner box are lighter.
  for (const wxPoint& p : {wxPoint(0, 0), wxPoint(3, size.y / 2), wxPoint(size.x - 1, size.y - 1), wxPoint(size.x / 2, 2)})
    EXPECT_TRUE(is(p.x, p.y, QDlgTextTooltip::kRimColour)) << p.x << "," << p.y;
  // The last inner column is size.x - 5: at a width of 68 the rim takes 64 to 67, leaving 63.
  for (const wxPoint& p : {wxPoint(4, 4), wxPoint(size.x - 5, size.y - 5), wxPoint(4, size.y - 5)})
    EXPECT_TRUE(is(p.x, p.y, QDlgTextTooltip::kInnerColour)) << p.x << "," << p.y;
  // The text lies within the inner box.
  for (int x = 0; x < size.x; ++x) EXPECT_GT(shown.GetRed(x, 0), 200);
}

}  // namespace

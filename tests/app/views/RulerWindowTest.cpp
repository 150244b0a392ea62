// The rulers on the screen: moving the mouse over the canvas moves the horizontal
// ruler's mark to its x and the vertical ruler's to its y, and each ruler shows what
// its window-free drawing shows, also after zooming; a document window too small for a
// ruler shows none on that side.
#include <gtest/gtest.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include "FakeZoomBoxes.h"
#include "PixelCompare.h"
#include "SettingsTestUtil.h"
#include "Surfaces.h"
#include "ViewTestDocs.h"
#include "WxTestEnv.h"
#include "foundation/QSettings.h"
#include "tools/CDrawTool.h"
#include "views/RulerWnd.h"
#include "views/ViewCanvas.h"

namespace {

class RulerWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(testutil::WxTestEnv::Start()); }
  static void TearDownTestSuite() { testutil::WxTestEnv::Stop(); }

  void SetUp() override {
    testutil::ResetSettings();
    QSettings::GetInstance()->SetZoomSteps(1);
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
    doc.AddView(&view);
    frame = new wxFrame(nullptr, wxID_ANY, "rulers");
    canvas = new CViewCanvas(frame, &view);
    rulers = CViewRulers::Create(frame, view);
    ASSERT_NE(rulers, nullptr);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(rulers->Arrange(canvas), 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->SetClientSize(700, 500);
    frame->Show();
    frame->Raise();
    view.OnInitialUpdate();
    view.OnActivateView(true, &view, &view);
    ASSERT_TRUE(testutil::WxTestEnv::WaitUntil([&] {
      return canvas->GetPaintCount() > 0 && rulers->GetHorizontal()->GetPaintCount() > 0 &&
             rulers->GetVertical()->GetPaintCount() > 0;
    }));
  }
  void TearDown() override {
    rulers.reset();
    frame->Destroy();
    testutil::WxTestEnv::Pump(50);
    QSettings::DeleteInstance();
  }
  bool MoveTo(wxUIActionSimulator& sim, const wxPoint& p) {
    sim.MouseMove(p);
    return testutil::WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == p; });
  }
  // Whether the ruler's window shows its window-free drawing (with the mark).
  bool ShowsItsDrawing(CRulerWnd* ruler, int* odd) {
    return testutil::WxTestEnv::WaitUntil([&] {
      testutil::WxTestEnv::Pump(20);
      const wxImage shown = testutil::WxTestEnv::Capture(ruler);
      CImageSurface drawn(shown.GetWidth(), shown.GetHeight(), RGB(0, 0, 0));
      RenderRuler(*ruler->GetBar(), drawn, true);
      *odd = testutil::OddPixels(shown, drawn);
      return *odd * 100 < shown.GetWidth() * shown.GetHeight();
    });
  }
  // How many pixels of a line across the ruler at the place along it differ from the
  // ruler drawn without the mark.
  int InvertedAt(CRulerWnd* ruler, int along) {
    const wxImage shown = testutil::WxTestEnv::Capture(ruler);
    CImageSurface plain(shown.GetWidth(), shown.GetHeight(), RGB(0, 0, 0));
    RenderRuler(*ruler->GetBar(), plain, false);
    const bool horizontal = ruler->GetBar()->IsHorizontal();
    int inverted = 0;
    for (int across = 0; across < COXRulerBar::kThickness; ++across) {
      const int x = horizontal ? along : across, y = horizontal ? across : along;
      const COLORREF c = plain.GetPixel(x, y);
      if (std::abs(shown.GetRed(x, y) - (255 - GetRValue(c))) <= 8 &&
          std::abs(shown.GetGreen(x, y) - (255 - GetGValue(c))) <= 8 &&
          std::abs(shown.GetBlue(x, y) - (255 - GetBValue(c))) <= 8)
        ++inverted;
    }
    return inverted;
  }

  FakeZoomBoxes boxes;
  viewtest::TestDoc doc;
  viewtest::TestView view;
  wxFrame* frame = nullptr;
  CViewCanvas* canvas = nullptr;
  std::unique_ptr<CViewRulers> rulers;
};

TEST_F(RulerWindowTest, TheMarksFollowTheMouseAndTheRulersShowTheirDrawing) {
  CRulerWnd* horizontal = rulers->GetHorizontal();
  CRulerWnd* vertical = rulers->GetVertical();
  // The strips lie along the canvas: its client x is the horizontal ruler's x.
  EXPECT_EQ(horizontal->GetPosition().x, canvas->GetPosition().x);
  EXPECT_EQ(vertical->GetPosition().y, canvas->GetPosition().y);
  EXPECT_EQ(horizontal->GetSize().y, COXRulerBar::kThickness);
  EXPECT_EQ(vertical->GetSize().x, COXRulerBar::kThickness);

  wxUIActionSimulator sim;
  ASSERT_TRUE(MoveTo(sim, canvas->ClientToScreen(wxPoint(300, 200))));
  ASSERT_TRUE(testutil::WxTestEnv::WaitUntil([&] {
    return horizontal->GetBar()->IsMarkShown() && horizontal->GetBar()->GetMarkRect().left == 331;
  }));
  int odd = 0;
  EXPECT_TRUE(ShowsItsDrawing(horizontal, &odd)) << odd << " odd pixels";
  EXPECT_TRUE(ShowsItsDrawing(vertical, &odd)) << odd << " odd pixels";
  EXPECT_GE(InvertedAt(horizontal, 300), 20) << "the mark at the mouse's x";
  EXPECT_LE(InvertedAt(horizontal, 320), 4);
  EXPECT_GE(InvertedAt(vertical, 200), 20) << "the mark at the mouse's y";

  ASSERT_TRUE(MoveTo(sim, canvas->ClientToScreen(wxPoint(250, 150))));
  ASSERT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return horizontal->GetBar()->GetMarkRect().left == 281; }));
  EXPECT_TRUE(ShowsItsDrawing(horizontal, &odd)) << odd << " odd pixels";
  EXPECT_GE(InvertedAt(horizontal, 250), 20);
  EXPECT_LE(InvertedAt(horizontal, 300), 4) << "the old mark went";
  EXPECT_GE(InvertedAt(vertical, 150), 20);

  // Zoomed: the labels move with the drawing, and the windows show it.
  const int before = horizontal->GetBar()->LabelPosition(100) - horizontal->GetBar()->LabelPosition(0);
  view.ZoomAt(200, CPoint(0, 0));
  EXPECT_EQ(horizontal->GetBar()->LabelPosition(100) - horizontal->GetBar()->LabelPosition(0), 2 * before);
  EXPECT_TRUE(ShowsItsDrawing(horizontal, &odd)) << odd << " odd pixels";
  EXPECT_TRUE(ShowsItsDrawing(vertical, &odd)) << odd << " odd pixels";
}

TEST_F(RulerWindowTest, AWindowTooSmallForARulerShowsNoneOnThatSide) {
  rulers->FitTo(wxSize(20, 500));
  EXPECT_TRUE(rulers->GetHorizontal()->IsShown());
  EXPECT_FALSE(rulers->GetVertical()->IsShown());
  EXPECT_FALSE(rulers->GetCorner()->IsShown());
  rulers->FitTo(wxSize(700, 500));
  EXPECT_TRUE(rulers->GetVertical()->IsShown());
  EXPECT_TRUE(rulers->GetCorner()->IsShown());
}

}  // namespace

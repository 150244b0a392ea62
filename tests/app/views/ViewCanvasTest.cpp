// The editing view's window under a real display: what it shows equals the view's
// window-free drawing at every zoom, and a flash leaves nothing behind.
#include <gtest/gtest.h>
#include <wx/sizer.h>

#include "FakeZoomBoxes.h"
#include "PixelCompare.h"
#include "SettingsTestUtil.h"
#include "Surfaces.h"
#include "ViewTestDocs.h"
#include "WxTestEnv.h"
#include "foundation/QSettings.h"
#include "views/ViewCanvas.h"

namespace {

// A document that draws a few shapes in document units.
class ShapesDoc : public viewtest::TestDoc {
 public:
  void Draw(CDC* dc, CView*, const CRect*, bool, bool, int) override {
    ++draws;
    CPen pen(PS_SOLID, 10, RGB(0, 0, 0));
    CBrush red(RGB(220, 30, 30));
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&red);
    dc->Rectangle(200, 200, 1400, 900);
    CBrush blue(RGB(30, 30, 220));
    dc->SelectObject(&blue);
    dc->Ellipse(1600, 300, 2600, 1300);
    dc->MoveTo(0, 1600);
    dc->LineTo(4200, 1700);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
  }
  int draws = 0;
};

class ViewCanvasTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(testutil::WxTestEnv::Start()); }
  static void TearDownTestSuite() { testutil::WxTestEnv::Stop(); }

  void SetUp() override {
    testutil::ResetSettings();
    QSettings::GetInstance()->SetZoomSteps(1);
    doc.AddView(&view);
    frame = new wxFrame(nullptr, wxID_ANY, "canvas");
    canvas = new CViewCanvas(frame, &view);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(canvas, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->SetClientSize(640, 480);
    frame->Show();
    view.OnInitialUpdate();
    ASSERT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return canvas->GetPaintCount() > 0; }));
  }
  void TearDown() override {
    frame->Destroy();
    testutil::WxTestEnv::Pump(50);
    QSettings::DeleteInstance();
  }

  // The window shows what the view draws without it.
  void ExpectShownAsDrawn(const char* what) {
    wxImage shown;
    CImageSurface* drawnPtr = nullptr;
    std::unique_ptr<CImageSurface> drawn;
    int odd = 0;
    const bool same = testutil::WxTestEnv::WaitUntil(
        [&] {
          testutil::WxTestEnv::Pump(20);
          shown = testutil::WxTestEnv::Capture(canvas);
          drawn = std::make_unique<CImageSurface>(shown.GetWidth(), shown.GetHeight(), RGB(0, 0, 0));
          drawnPtr = drawn.get();
          RenderView(view, *drawnPtr);
          odd = testutil::OddPixels(shown, *drawnPtr);
          return odd * 200 < shown.GetWidth() * shown.GetHeight();
        },
        5000);
    EXPECT_TRUE(same) << what << ": " << odd << " odd pixels";
  }

  FakeZoomBoxes boxes;
  ShapesDoc doc;
  viewtest::TestView view;
  wxFrame* frame = nullptr;
  CViewCanvas* canvas = nullptr;
};

TEST_F(ViewCanvasTest, ShowsTheViewsDrawingAtEveryZoomAndScroll) {
  ExpectShownAsDrawn("first paint");
  view.ExecuteCommand(QZoomingView::kCmdZoomIn);
  ASSERT_EQ(view.GetZoom(), 150);
  ExpectShownAsDrawn("zoomed in");
  view.OnScroll(SB_VERT, SB_PAGEDOWN, 0);
  view.OnScroll(SB_HORZ, SB_LINEDOWN, 0);
  ExpectShownAsDrawn("scrolled");
  view.ExecuteCommand(QZoomingView::kCmdZoomOut);
  view.ExecuteCommand(QZoomingView::kCmdZoomOut);
  ASSERT_EQ(view.GetZoom(), 75);
  ExpectShownAsDrawn("zoomed out");
}

TEST_F(ViewCanvasTest, AFlashEndsWithTheWindowAsDrawn) {
  view.FlashRect(CRect(200, 200, 1400, 900));
  EXPECT_TRUE(view.IsFlashing());
  ASSERT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return !view.IsFlashing(); }, 5000));
  ExpectShownAsDrawn("after the flash");
}

// The toolkit settling its layout may tell the window of a size and then of the one it
// had (a scroll bar gone and back): the window keeps its image and draws nothing anew; a
// real change of size is drawn anew whole.
TEST_F(ViewCanvasTest, ASizeAndBackDrawsNothingAnew) {
  ExpectShownAsDrawn("first paint");
  testutil::WxTestEnv::Pump(50);
  const wxSize size = canvas->GetClientSize();
  const int draws = doc.draws;
  for (const wxSize told : {wxSize(size.x - 15, size.y), size}) {
    wxSizeEvent event(told, canvas->GetId());
    event.SetEventObject(canvas);
    canvas->GetEventHandler()->ProcessEvent(event);
  }
  EXPECT_FALSE(canvas->IsContentInvalid());
  testutil::WxTestEnv::Pump(100);
  EXPECT_EQ(doc.draws, draws);
  ExpectShownAsDrawn("after a size and back");
  frame->SetClientSize(700, 520);
  ExpectShownAsDrawn("resized");
  EXPECT_GT(doc.draws, draws);
}

}  // namespace

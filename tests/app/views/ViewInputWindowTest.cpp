// Real input on the editing view's window: dragging with the right button pans the
// drawing and leaves the select tool current; the wheel zooms about the pointer.
#include <gtest/gtest.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include "FakeZoomBoxes.h"
#include "SettingsTestUtil.h"
#include "ViewTestDocs.h"
#include "WxTestEnv.h"
#include "foundation/QSettings.h"
#include "tools/CDrawTool.h"
#include "views/ViewCanvas.h"

namespace {

// Puts a view and its canvas in a shown frame, so that simulated pointer input goes through the
// real window system to the view.
class ViewInputWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(testutil::WxTestEnv::Start()); }
  static void TearDownTestSuite() { testutil::WxTestEnv::Stop(); }

  void SetUp() override {
    testutil::ResetSettings();
    QSettings::GetInstance()->SetZoomSteps(1);
    // The current tool is static and outlives a test, so each test sets it to a known start.
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
    doc.AddView(&view);
    frame = new wxFrame(nullptr, wxID_ANY, "input");
    canvas = new CViewCanvas(frame, &view);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(canvas, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->SetClientSize(640, 480);
    frame->Show();
    frame->Raise();
    view.OnInitialUpdate();
    view.OnActivateView(true, &view, &view);
    // Input waits for the first paint; until then the window may not be on screen to receive it.
    ASSERT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return canvas->GetPaintCount() > 0; }));
  }
  void TearDown() override {
    frame->Destroy();
    // Destroy only queues a top-level window for deletion; pumping events lets that happen while
    // the view the canvas points to still exists.
    testutil::WxTestEnv::Pump(50);
    QSettings::DeleteInstance();
  }
  wxPoint ScreenCentre() const { return canvas->ClientToScreen(wxPoint(320, 240)); }
  bool MoveTo(wxUIActionSimulator& sim, const wxPoint& p) {
    sim.MouseMove(p);
    // Simulated moves arrive asynchronously, so the next action waits until the pointer is
    // reported at the target.
    return testutil::WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == p; });
  }

  FakeZoomBoxes boxes;
  viewtest::TestDoc doc;
  viewtest::TestView view;
  wxFrame* frame = nullptr;
  CViewCanvas* canvas = nullptr;
};

TEST_F(ViewInputWindowTest, DraggingWithTheRightButtonPansTheDrawing) {
  view.SetZoom(200);
  view.UpdateScrollSizes();
  view.ScrollToPosition(CPoint(400, 300));
  const CPoint before = view.GetScrollPosition();
  // Proves that the position was not clamped, as the distances checked below count from it.
  ASSERT_EQ(before, CPoint(400, 300));

  wxUIActionSimulator sim;
  const wxPoint start = ScreenCentre();
  ASSERT_TRUE(MoveTo(sim, start));
  sim.MouseDown(wxMOUSE_BTN_RIGHT);
  testutil::WxTestEnv::Pump(30);
  for (int step = 1; step <= 6; ++step) {
    // Offsets are taken from the start, not from the last point: step 6 is 120 left and 90 up, at
    // client (200, 150), still inside the window. The scroll position must grow by the same 120
    // and 90.
    ASSERT_TRUE(MoveTo(sim, start - wxPoint(20 * step, 15 * step)));
    testutil::WxTestEnv::Pump(20);
  }
  sim.MouseUp(wxMOUSE_BTN_RIGHT);
  // The release has been handled once the canvas gives up the mouse capture.
  ASSERT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return !canvas->HasCapture(); }));
  testutil::WxTestEnv::Pump(30);

  EXPECT_EQ(view.GetScrollPosition(), CPoint(before.x + 120, before.y + 90)) << "the drawing follows the pointer";
  EXPECT_EQ(Tools::CDrawTool::m_nCurrentShape, Tools::kShapeSelect) << "the select tool is back";
}

TEST_F(ViewInputWindowTest, TheWheelZoomsAboutThePointer) {
  const int zoom = view.GetZoom();
  wxUIActionSimulator sim;
  ASSERT_TRUE(MoveTo(sim, ScreenCentre()));
  // Under the pointer before the turn.
  CPoint under(100, 100);
  view.ClientToDoc(under);
  // The simulator has no wheel: the window gets the wheel event the system would send.
  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  wheel.SetEventObject(canvas);
  // The event carries its own client position, the point converted above, while the real pointer
  // rests at (320, 240).
  wheel.m_x = 100;
  wheel.m_y = 100;
  // Rotation equal to delta makes one notch forward.
  wheel.m_wheelRotation = 120;
  wheel.m_wheelDelta = 120;
  wheel.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
  canvas->GetEventHandler()->ProcessEvent(wheel);
  testutil::WxTestEnv::Pump(30);
  EXPECT_GT(view.GetZoom(), zoom);
  // DocToClient converts in place, so it works on a copy.
  CPoint after = under;
  view.DocToClient(after);
  EXPECT_NEAR(after.x, 100, 2) << "the point under the pointer stays";
  EXPECT_NEAR(after.y, 100, 2);

  wheel.m_wheelRotation = -120;
  canvas->GetEventHandler()->ProcessEvent(wheel);
  testutil::WxTestEnv::Pump(30);
  EXPECT_EQ(view.GetZoom(), zoom);
}

}  // namespace

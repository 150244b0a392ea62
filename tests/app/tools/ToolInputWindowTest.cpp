// Real input on a diagram page in a window: a click selects a symbol, a rubber band
// selects what it covers, the wire tool draws a wire from pin to pin or ends it free
// with a double click, the polyline tool draws a polyline ended by a double click, and
// the right button pans; a copied style goes on clicked rectangles, several in a row
// with Ctrl; a rectangle dragged up follows the mouse while the page stays; a turned
// rectangle's rotation handle is taken where it is drawn.
#include <gtest/gtest.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include <algorithm>

#include "ToolTestFixture.h"
#include "WxTestEnv.h"
#include "documents/QCollectionPages.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawPoly.h"
#include "foundation/QSettingsNumberingWire.h"
#include "foundation/QUtilsMath.h"
#include "shell/CAppCore.h"
#include "tools/PlaceTools.h"
#include "tools/SelectTool.h"
#include "tools/WireTool.h"
#include "views/ViewCanvas.h"

namespace {

using Tools::CDrawTool;
using testutil::WxTestEnv;

// The diagram of the window-free tool tests (symbols of row 0 at (200 + 160 c, 200),
// pins at y = 160 and 240), shown in a real canvas at zoom 100 from the origin.
class ToolInputWindowTest : public testutil::FreshSettingsTest {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start()); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }

  void SetUp() override {
    FreshSettingsTest::SetUp();
    QSettings::GetInstance()->SetUseUndo(1);
    QSettings::GetInstance()->SetZoomSteps(1);
    CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
    tooltest::LoadToolPage(doc, dir.path() / "d.sxe");
    if (HasFatalFailure()) return;
    doc.AddView(&view);
    frame = new wxFrame(nullptr, wxID_ANY, "tools");
    canvas = new CViewCanvas(frame, &view);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(canvas, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->SetClientSize(800, 600);
    frame->Show();
    frame->Raise();
    view.OnInitialUpdate();
    view.ScrollToPosition(CPoint(0, 0));
    view.OnActivateView(true, &view, &view);
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return canvas->GetPaintCount() > 0; }));
    ASSERT_TRUE(canvas->GetScreenRect().Contains(Screen(CPoint(600, 400))));
  }
  void TearDown() override {
    // Off the window first, so no hover starts anything after the tool is cancelled.
    sim.MouseMove(wxPoint(1270, 1010));
    WxTestEnv::Pump(30);
    if (CDrawTool* tool = CDrawTool::GetCurrentTool()) tool->OnCancel(&view);
    CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
    WxTestEnv::Pump(30);
    if (canvas && canvas->HasCapture()) canvas->ReleaseMouse();
    if (frame) frame->Destroy();
    WxTestEnv::Pump(50);
    FreshSettingsTest::TearDown();
  }

  wxPoint Screen(CPoint p) {
    view.DocToClient(p);
    return canvas->ClientToScreen(wxPoint(p.x, p.y));
  }
  bool MoveTo(CPoint p) {
    const wxPoint s = Screen(p);
    sim.MouseMove(s);
    const bool there = WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == s; });
    WxTestEnv::Pump(20);
    return there;
  }
  bool Click(CPoint p) {
    if (!MoveTo(p)) return false;
    sim.MouseDown(wxMOUSE_BTN_LEFT);
    WxTestEnv::Pump(20);
    sim.MouseUp(wxMOUSE_BTN_LEFT);
    WxTestEnv::Pump(30);
    return true;
  }
  CElem* SymbolAt(int x, int y) {
    for (CElem* s : tools.Symbols())
      if (s->GetPosition().CenterPoint() == CPoint(x, y)) return s;
    return nullptr;
  }
  std::vector<CElem*> Selected() {
    std::vector<CElem*> out;
    for (CElem* s : tools.Symbols())
      if (s->GetSelected()) out.push_back(s);
    return out;
  }
  std::vector<CSpoj*> Wires() {
    std::vector<CSpoj*> wires;
    doc.GetDocShared()->GetAllWiresFromCurrentLayer(wires);
    return wires;
  }

  // Only for its symbol list.
  struct Lister {
    tooltest::Diagram* doc;
    std::vector<CElem*> Symbols() {
      std::vector<CElem*> out;
      CSoucastky* list = doc->GetObjectsFromCurrentLayer();
      for (int i = 0; list && i < list->GetCount(); ++i)
        if (auto* s = dynamic_cast<CElem*>(list->GetAt(i))) out.push_back(s);
      return out;
    }
  };

  FakeShellUi ui;
  FakeZoomBoxes boxes;
  testutil::TempDir dir;
  tooltest::Diagram doc;
  QSxeView view;
  Lister tools{&doc};
  wxFrame* frame = nullptr;
  CViewCanvas* canvas = nullptr;
  wxUIActionSimulator sim;
};

// The symbols' reference labels cover their middles: clicks go to a top edge (y = 171).
TEST_F(ToolInputWindowTest, AClickSelectsASymbolAndABandSelectsTheTwoItCovers) {
  CElem* first = SymbolAt(200, 200);
  CElem* second = SymbolAt(360, 200);
  CElem* third = SymbolAt(520, 200);
  ASSERT_TRUE(first && second && third);

  ASSERT_TRUE(Click(CPoint(360, 171)));
  EXPECT_EQ(Selected(), std::vector<CElem*>{second});
  EXPECT_FALSE(canvas->HasCapture());

  // A band from empty paper over the first two symbols, not the third.
  ASSERT_TRUE(MoveTo(CPoint(150, 130)));
  sim.MouseDown(wxMOUSE_BTN_LEFT);
  WxTestEnv::Pump(30);
  for (int step = 1; step <= 5; ++step) {
    ASSERT_TRUE(MoveTo(CPoint(150 + 52 * step, 130 + 20 * step)));
  }
  sim.MouseUp(wxMOUSE_BTN_LEFT);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !canvas->HasCapture(); }));
  WxTestEnv::Pump(30);
  EXPECT_EQ(Selected(), (std::vector<CElem*>{first, second}));
  EXPECT_TRUE(view.GetFocusRects().empty());
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeSelect);
}

// Shift or Ctrl held: a click adds a symbol to the selection or takes it out again.
TEST_F(ToolInputWindowTest, AClickWithShiftOrCtrlAddsOrTakesOutOneSymbol) {
  CElem* first = SymbolAt(200, 200);
  CElem* second = SymbolAt(360, 200);
  ASSERT_TRUE(first && second);
  for (int key : {WXK_SHIFT, WXK_CONTROL}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(Click(CPoint(200, 171)));
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Selected() == std::vector<CElem*>{first}; }));
    // A pause, so the next press is not taken for the second half of a double click.
    WxTestEnv::Pump(600);
    sim.KeyDown(key);
    WxTestEnv::Pump(20);
    ASSERT_TRUE(Click(CPoint(360, 171)));
    EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return Selected() == (std::vector<CElem*>{first, second}); }))
        << "added, not replaced";
    WxTestEnv::Pump(600);
    ASSERT_TRUE(Click(CPoint(200, 171)));
    EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return Selected() == std::vector<CElem*>{second}; })) << "taken out";
    sim.KeyUp(key);
    WxTestEnv::Pump(600);
  }
  EXPECT_FALSE(canvas->HasCapture());
}

TEST_F(ToolInputWindowTest, TheWireToolDrawsOneConnectedWireFromPinToPin) {
  const size_t before = Wires().size();
  const int steps = doc.GetUndoCount();
  view.ExecuteCommand(Tools::kCmdWireOrthogonal);
  ASSERT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeWire);

  ASSERT_TRUE(Click(CPoint(203, 158)));
  // Two clicks on different pins, well apart in time: never a double click.
  WxTestEnv::Pump(650);
  ASSERT_TRUE(MoveTo(CPoint(340, 162)));
  ASSERT_TRUE(Click(CPoint(357, 162)));
  WxTestEnv::Pump(50);

  ASSERT_EQ(Wires().size(), before + 1);
  CSpoj* wire = Wires().back();
  std::vector<CPoint> points;
  for (const QPoint& p : wire->GetPoints()) points.push_back(p.ToCPoint());
  EXPECT_EQ(points, (std::vector<CPoint>{{200, 160}, {360, 160}}));
  EXPECT_TRUE(wire->Is_connected_first());
  EXPECT_TRUE(wire->Is_connected_last());
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
  // The tool starts again for the next wire (the pointer still rests on a pin).
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeWire);
}

// A click just beside the start pin, still within its reach, turns a corner: the wire
// goes on to the pin clicked next and no wire without length is left on the start pin.
TEST_F(ToolInputWindowTest, AClickBesideTheStartPinTurnsACornerAndLeavesNoWireWithoutLength) {
  const size_t before = Wires().size();
  const int steps = doc.GetUndoCount();
  view.ExecuteCommand(Tools::kCmdWireOrthogonal);
  ASSERT_TRUE(Click(CPoint(203, 158)));
  WxTestEnv::Pump(650);
  ASSERT_TRUE(MoveTo(CPoint(203, 140)));
  ASSERT_TRUE(Click(CPoint(203, 124)));
  WxTestEnv::Pump(650);
  ASSERT_TRUE(MoveTo(CPoint(400, 320)));
  ASSERT_TRUE(Click(CPoint(523, 378)));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc.GetUndoCount() > steps; }));
  WxTestEnv::Pump(50);

  std::vector<std::vector<CPoint>> made;
  for (size_t i = before; i < Wires().size(); ++i) {
    std::vector<CPoint> points;
    for (const QPoint& p : Wires()[i]->GetPoints()) points.push_back(p.ToCPoint());
    if (!points.empty()) made.push_back(points);
  }
  ASSERT_EQ(made.size(), 1u) << "one wire, no stub on the start pin";
  const std::vector<CPoint>& points = made.front();
  ASSERT_GE(points.size(), 3u);
  EXPECT_EQ(points.front(), CPoint(200, 160));
  EXPECT_EQ(points.back(), CPoint(520, 380));
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
}

// A wire drawn onto the middle of a short numbered wire (the self-holding contact's
// T-junction) moves that wire's number off the junction's dot at once.
TEST_F(ToolInputWindowTest, AWireEndingOnAShortWiresNumberMovesTheNumberOffTheDot) {
  QSettingsNumberingWire* numbering = doc.GetCollectionPages()->GetSettingsNumberingWire();
  numbering->SetShowWireNumbers(QSettingsNumberingWire::Show_Both_Ends);
  numbering->SetOver(true);
  numbering->Set_Long_Wire_Len(50);
  auto* numbered = new CSpoj(CRect(1200, 600, 1200, 720));
  numbered->AddPoint(CPoint(1200, 600));
  numbered->AddPoint(CPoint(1200, 720));
  numbered->SetWireName(L"7");
  doc.AddWire(numbered);
  numbered->Setup_Wire_Labels(CSpoj::Update);
  ASSERT_TRUE(numbered->GetLabelMiddle().GetPosition().PtInRect(CPoint(1200, 660)));

  const int steps = doc.GetUndoCount();
  view.ExecuteCommand(Tools::kCmdWireOrthogonal);
  ASSERT_TRUE(MoveTo(CPoint(1400, 660)));
  sim.MouseDown(wxMOUSE_BTN_RIGHT);
  WxTestEnv::Pump(20);
  sim.MouseUp(wxMOUSE_BTN_RIGHT);
  WxTestEnv::Pump(650);
  ASSERT_TRUE(MoveTo(CPoint(1300, 660)));
  ASSERT_TRUE(Click(CPoint(1202, 660)));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc.GetUndoCount() > steps; }));
  WxTestEnv::Pump(50);

  CSpoj* branch = Wires().back();
  ASSERT_NE(branch, numbered);
  ASSERT_EQ(branch->GetEndingPoint(false), CPoint(1200, 660));
  EXPECT_EQ(branch->GetWireShape() & 2, 2) << "a dot where it joins";
  const CRect box = numbered->GetLabelMiddle().GetPosition();
  EXPECT_FALSE(CRect(box.left, box.top - 10, box.right, box.bottom + 10).PtInRect(CPoint(1200, 660)));
  EXPECT_EQ(numbered->GetLabelMiddle().GetText(), L"7");
}

// After a band selection, a right-angled wire from a pin at a slant to a pin of another
// row and column: it reaches the pin through corners, and Esc leaves no band behind.
TEST_F(ToolInputWindowTest, ARightAngledWireTurnsCornersToAPinOffItsLinesAndLeavesNoBand) {
  ASSERT_TRUE(MoveTo(CPoint(900, 500)));
  sim.MouseDown(wxMOUSE_BTN_LEFT);
  WxTestEnv::Pump(30);
  for (int step = 1; step <= 3; ++step) ASSERT_TRUE(MoveTo(CPoint(900 + 40 * step, 500 + 20 * step)));
  sim.MouseUp(wxMOUSE_BTN_LEFT);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !canvas->HasCapture(); }));
  ASSERT_TRUE(view.GetFocusRects().empty());

  const int steps = doc.GetUndoCount();
  view.ExecuteCommand(Tools::kCmdWireOrthogonal);
  ASSERT_TRUE(Click(CPoint(203, 158)));
  WxTestEnv::Pump(650);
  ASSERT_TRUE(MoveTo(CPoint(300, 250)));
  ASSERT_TRUE(MoveTo(CPoint(400, 320)));
  ASSERT_TRUE(Click(CPoint(523, 378)));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc.GetUndoCount() == steps + 1; }));
  std::vector<CPoint> points;
  for (CSpoj* wire : Wires())
    if (wire->GetPointsCount() >= 2 && wire->GetPoint(0).ToCPoint() == CPoint(200, 160))
      for (const QPoint& p : wire->GetPoints()) points.push_back(p.ToCPoint());
  ASSERT_GE(points.size(), 3u);
  EXPECT_EQ(points.front(), CPoint(200, 160));
  EXPECT_EQ(points.back(), CPoint(520, 380));
  for (size_t i = 1; i < points.size(); ++i)
    EXPECT_TRUE(points[i].x == points[i - 1].x || points[i].y == points[i - 1].y) << "segment " << i;

  // Esc (this window has no main frame to look the key up in: its command).
  view.ExecuteCommand(Tools::kCmdEscape);
  ASSERT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeSelect);
  ASSERT_TRUE(MoveTo(CPoint(700, 500)));
  EXPECT_TRUE(view.GetFocusRects().empty());
}

TEST_F(ToolInputWindowTest, ADoubleClickEndsAWireFreeWhereTheMouseIs) {
  const size_t before = Wires().size();
  const int steps = doc.GetUndoCount();
  view.ExecuteCommand(Tools::kCmdWireOrthogonal);
  ASSERT_TRUE(Click(CPoint(203, 158)));
  WxTestEnv::Pump(650);
  ASSERT_TRUE(MoveTo(CPoint(200, 120)));
  ASSERT_TRUE(MoveTo(CPoint(200, 80)));
  sim.MouseDblClick(wxMOUSE_BTN_LEFT);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Wires().size() == before + 1 && doc.GetUndoCount() == steps + 1; }));
  WxTestEnv::Pump(50);
  CSpoj* wire = Wires().back();
  std::vector<CPoint> points;
  for (const QPoint& p : wire->GetPoints()) points.push_back(p.ToCPoint());
  EXPECT_EQ(points, (std::vector<CPoint>{{200, 160}, {200, 80}}));
  EXPECT_TRUE(wire->Is_connected_first());
  EXPECT_FALSE(wire->Is_connected_last());
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeWire);
}

TEST_F(ToolInputWindowTest, APolylineEndedByADoubleClickIsSavedAndReadBack) {
  const auto lines = [](tooltest::Diagram& d) {
    std::vector<QPoly*> out;
    CSoucastky* list = d.GetObjectsFromCurrentLayer();
    for (int i = 0; list && i < list->GetCount(); ++i)
      if (auto* p = dynamic_cast<QPoly*>(list->GetAt(i)); p && !p->IsWire()) out.push_back(p);
    return out;
  };
  const auto points = [](const QPoly* p) {
    std::vector<CPoint> out;
    for (const QPoint& q : p->GetPoints()) out.push_back(q.ToCPoint());
    return out;
  };
  view.ExecuteCommand(32817);
  ASSERT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapePolyline);
  ASSERT_TRUE(Click(CPoint(300, 500)));
  WxTestEnv::Pump(650);
  ASSERT_TRUE(MoveTo(CPoint(500, 500)));
  ASSERT_TRUE(Click(CPoint(600, 500)));
  WxTestEnv::Pump(650);
  ASSERT_TRUE(MoveTo(CPoint(600, 650)));
  ASSERT_TRUE(MoveTo(CPoint(600, 700)));
  sim.MouseDblClick(wxMOUSE_BTN_LEFT);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return CDrawTool::m_nCurrentShape == Tools::kShapeSelect; }));
  WxTestEnv::Pump(50);
  ASSERT_EQ(lines(doc).size(), 1u);
  const std::vector<CPoint> drawn = {{300, 500}, {600, 500}, {600, 700}};
  EXPECT_EQ(points(lines(doc)[0]), drawn);
  EXPECT_FALSE(canvas->HasCapture());

  const CString path = FileSys::ToStoredPath(dir.path() / "drawn.sxe");
  ASSERT_TRUE(doc.OnSaveDocument(path));
  tooltest::Diagram reread;
  CString message;
  ASSERT_TRUE(reread.LoadFromPath(path, message)) << message.GetString();
  ASSERT_EQ(lines(reread).size(), 1u);
  EXPECT_EQ(points(lines(reread)[0]), drawn);
  EXPECT_EQ(lines(reread)[0]->GetShape(), CDrawObj::shapePolyline);
}

// The wires of row 0 run down from y = 240 to 300 at x = 200 + 160 c.
TEST_F(ToolInputWindowTest, ACableDrawnAcrossTwoWiresShowsAndIsSavedOnBoth) {
  const auto wiresOf = [](tooltest::Diagram& d, const CString& cable) {
    std::vector<CSpoj*> wires, out;
    d.GetDocShared()->GetAllWiresFromCurrentLayer(wires);
    for (CSpoj* w : wires)
      if (w->GetCable() == cable) out.push_back(w);
    return out;
  };
  // The strip the cable symbol will cover, as the window shows it before.
  CRect strip(260, 262, 620, 282);
  view.DocToClientRect(strip);
  const auto darkPixels = [&] {
    const wxImage shown = WxTestEnv::Capture(canvas);
    int dark = 0;
    for (int y = strip.top; y < strip.bottom; ++y)
      for (int x = strip.left; x < strip.right; ++x)
        dark += shown.GetRed(x, y) + shown.GetGreen(x, y) + shown.GetBlue(x, y) < 3 * 160;
    return dark;
  };
  const int before = darkPixels();
  view.ExecuteCommand(33086);
  ASSERT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeCable);
  ASSERT_TRUE(MoveTo(CPoint(300, 270)));
  sim.MouseDown(wxMOUSE_BTN_LEFT);
  WxTestEnv::Pump(30);
  for (int step = 1; step <= 4; ++step) ASSERT_TRUE(MoveTo(CPoint(300 + 70 * step, 272)));
  EXPECT_EQ(view.GetToolOverlays().size(), 1u);  // the line follows the mouse
  sim.MouseUp(wxMOUSE_BTN_LEFT);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !wiresOf(doc, L"w1").empty(); }));
  EXPECT_TRUE(view.GetToolOverlays().empty());
  EXPECT_EQ(wiresOf(doc, L"w1").size(), 2u);
  // The symbol's line now runs across the strip.
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return darkPixels() > before + 100; })) << before;

  const CString path = FileSys::ToStoredPath(dir.path() / "cable.sxe");
  ASSERT_TRUE(doc.OnSaveDocument(path));
  tooltest::Diagram reread;
  CString message;
  ASSERT_TRUE(reread.LoadFromPath(path, message)) << message.GetString();
  // The file keeps the cable in its symbol, which gives it to the wires it crosses.
  reread.GetCollectionPages()->Assign_Cablename_To_Wires_Crossed_By_Cable_Symbol();
  const std::vector<CSpoj*> cabled = wiresOf(reread, L"w1");
  ASSERT_EQ(cabled.size(), 2u);
  std::vector<int> xs;
  for (CSpoj* w : cabled) xs.push_back(w->GetPoint(0).ToCPoint().x);
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<int>{360, 520}));
}

// Below the two rows of symbols: three unfilled rectangles, the first red. Clicks go to
// their left edges.
TEST_F(ToolInputWindowTest, ACopiedStyleGoesOnClickedRectanglesSeveralInARowWithCtrl) {
  CAppCore app;  // keeps the copied style
  QRect* boxes[3];
  for (int i = 0; i < 3; ++i) {
    boxes[i] = new QRect(CRect(200 + 160 * i, 440, 300 + 160 * i, 520), CDrawObj::shapeRectangle);
    doc.Add(boxes[i]);
  }
  boxes[0]->SetLineColor(RGB(255, 0, 0));
  doc.UpdateAllViews(nullptr);
  ASSERT_TRUE(canvas->GetScreenRect().Contains(Screen(CPoint(620, 520))));
  const auto redShown = [&](QRect* box) {
    CRect r = box->GetPosition();
    r.NormalizeRect();
    view.DocToClientRect(r);
    r.NormalizeRect();
    r.InflateRect(3, 3);
    const wxImage shown = WxTestEnv::Capture(canvas);
    int red = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        red += shown.GetRed(x, y) > 200 && shown.GetGreen(x, y) < 80 && shown.GetBlue(x, y) < 80;
    return red;
  };
  const auto isRed = [](QRect* box) { return box->GetObjProps().m_lineColor == RGB(255, 0, 0); };
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return redShown(boxes[0]) > 50; }));
  EXPECT_EQ(redShown(boxes[1]), 0);

  ASSERT_TRUE(Click(CPoint(200, 480)));
  ASSERT_TRUE(boxes[0]->GetSelected());
  view.ExecuteCommand(QCommonView::kCmdCopyStyle);
  ASSERT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeCopyStyle);

  // With Ctrl held the tool stays for the next rectangle.
  ASSERT_TRUE(MoveTo(CPoint(360, 480)));
  EXPECT_TRUE(canvas->HasCapture());
  sim.KeyDown(WXK_CONTROL);
  WxTestEnv::Pump(20);
  ASSERT_TRUE(Click(CPoint(360, 480)));
  sim.KeyUp(WXK_CONTROL);
  WxTestEnv::Pump(20);
  EXPECT_TRUE(isRed(boxes[1]));
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeCopyStyle);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return redShown(boxes[1]) > 50; }));

  // Without Ctrl one more, then the select tool is back and the mouse free.
  ASSERT_TRUE(Click(CPoint(520, 480)));
  EXPECT_TRUE(isRed(boxes[2]));
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return CDrawTool::m_nCurrentShape == Tools::kShapeSelect; }));
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return redShown(boxes[2]) > 50; }));
  EXPECT_FALSE(canvas->HasCapture());

  // Each rectangle restyled is an undo step of its own.
  doc.Undo();
  WxTestEnv::Pump(50);
  QRect* last = nullptr;
  QRect* middle = nullptr;
  CSoucastky* list = doc.GetObjectsFromCurrentLayer();
  for (int i = 0; i < list->GetCount(); ++i)
    if (auto* r = dynamic_cast<QRect*>(list->GetAt(i))) {
      if (r->GetPosition().left == 360) middle = r;
      if (r->GetPosition().left == 520) last = r;
    }
  ASSERT_TRUE(middle && last);
  EXPECT_TRUE(isRed(middle));
  EXPECT_FALSE(isRed(last));
}

// Copy Style from the red rectangle A, a click on rectangle B puts it there (one step);
// Paste Style on A, which has it, and the tool on B again record nothing.
TEST_F(ToolInputWindowTest, AStyleThatChangesNothingRecordsNoStep) {
  CAppCore app;  // keeps the copied style
  auto* a = new QRect(CRect(200, 440, 300, 520), CDrawObj::shapeRectangle);
  auto* b = new QRect(CRect(360, 440, 460, 520), CDrawObj::shapeRectangle);
  doc.Add(a);
  doc.Add(b);
  a->SetLineColor(RGB(255, 0, 0));
  doc.CheckPoint(L"drawn");
  doc.UpdateAllViews(nullptr);
  WxTestEnv::Pump(50);
  ASSERT_TRUE(Click(CPoint(200, 480)));
  ASSERT_TRUE(a->GetSelected());
  view.ExecuteCommand(QCommonView::kCmdCopyStyle);
  ASSERT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeCopyStyle);
  const int steps = doc.GetUndoCount();
  ASSERT_TRUE(Click(CPoint(360, 480)));
  EXPECT_EQ(b->GetObjProps().m_lineColor, RGB(255, 0, 0));
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return CDrawTool::m_nCurrentShape == Tools::kShapeSelect; }));

  ASSERT_TRUE(a->GetSelected());
  view.ExecuteCommand(QCommonView::kCmdPasteStyle);
  EXPECT_EQ(doc.GetUndoCount(), steps + 1) << "A has the style already";
  view.ExecuteCommand(QCommonView::kCmdCopyStyle);
  ASSERT_TRUE(Click(CPoint(360, 480)));
  EXPECT_EQ(doc.GetUndoCount(), steps + 1) << "B has it too";
  // Undo takes back the one change: B as it was drawn.
  doc.Undo();
  WxTestEnv::Pump(30);
  CSoucastky* list = doc.GetObjectsFromCurrentLayer();
  for (int i = 0; i < list->GetCount(); ++i)
    if (auto* r = dynamic_cast<QRect*>(list->GetAt(i)); r && r->GetPosition().left == 360)
      EXPECT_NE(r->GetObjProps().m_lineColor, RGB(255, 0, 0));
}

// A drag with the left button is the tool's: the page stays, the rectangle follows the
// mouse up the page (the desktop reports the same drag as a pan too).
TEST_F(ToolInputWindowTest, ARectangleDraggedUpFollowsTheMouseAndThePageStays) {
  auto* box = new QRect(CRect(200, 440, 400, 520), CDrawObj::shapeRectangle);
  doc.Add(box);
  doc.UpdateAllViews(nullptr);
  const CPoint scroll = view.GetScrollPosition();
  ASSERT_TRUE(MoveTo(CPoint(200, 480)));
  sim.MouseDown(wxMOUSE_BTN_LEFT);
  WxTestEnv::Pump(30);
  for (int step = 1; step <= 5; ++step) ASSERT_TRUE(MoveTo(CPoint(200, 480 - 40 * step)));
  sim.MouseUp(wxMOUSE_BTN_LEFT);
  WxTestEnv::Pump(50);
  EXPECT_EQ(view.GetScrollPosition(), scroll);
  EXPECT_EQ(box->GetPosition().TopLeft(), CPoint(200, 240));
  EXPECT_FALSE(canvas->HasCapture());
}

// A turned rectangle draws its handles turned with it: its rotation handle, drawn left of
// a quarter-turned rectangle, is taken there and turns it upright again.
TEST_F(ToolInputWindowTest, TheRotationHandleOfATurnedRectangleIsTakenWhereItIsDrawn) {
  auto* box = new QRect(CRect(200, 440, 400, 520), CDrawObj::shapeRectangle);
  box->SetAngle(900);
  doc.Add(box);
  doc.UpdateAllViews(nullptr);
  const CPoint axis(300, 480);
  const CPoint handle = QUtilsMath::RotatePoint(axis, 90, CPoint(300, 440 - IRotateFlip::DIST_9TH_HANDLE));
  ASSERT_EQ(handle, CPoint(160, 480));

  // The turned rectangle's left side is its top edge.
  ASSERT_TRUE(Click(CPoint(260, 480)));
  ASSERT_TRUE(box->GetSelected());
  ASSERT_TRUE(MoveTo(handle));
  sim.MouseDown(wxMOUSE_BTN_LEFT);
  WxTestEnv::Pump(30);
  for (const CPoint& p : {CPoint(180, 420), CPoint(240, 340), CPoint(300, 300)}) ASSERT_TRUE(MoveTo(p));
  // The last move reported before the release, on a loaded machine too.
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return box->GetAngle() % 3600 == 0; }, 2000)) << box->GetAngle();
  sim.MouseUp(wxMOUSE_BTN_LEFT);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return !canvas->HasCapture(); }));
  EXPECT_TRUE(box->GetSelected());
  EXPECT_EQ(box->GetAngle() % 3600, 0) << "the handle was not taken: " << box->GetAngle();
  EXPECT_FALSE(canvas->HasCapture());
}

TEST_F(ToolInputWindowTest, ARightDragPansAndGivesTheSelectToolBack) {
  const CPoint start = view.GetScrollPosition();
  const wxPoint from = canvas->ClientToScreen(wxPoint(400, 300));
  sim.MouseMove(from);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == from; }));
  sim.MouseDown(wxMOUSE_BTN_RIGHT);
  WxTestEnv::Pump(30);
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapePan);
  for (int step = 1; step <= 4; ++step) {
    const wxPoint to = canvas->ClientToScreen(wxPoint(400 - 25 * step, 300 - 10 * step));
    sim.MouseMove(to);
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == to; }));
    WxTestEnv::Pump(20);
  }
  sim.MouseUp(wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return CDrawTool::m_nCurrentShape == Tools::kShapeSelect; }));
  WxTestEnv::Pump(30);
  // The drawing followed the mouse: the view scrolled by the distance moved.
  EXPECT_EQ(view.GetScrollPosition(), start + CPoint(100, 40));
  EXPECT_FALSE(canvas->HasCapture());
}

}  // namespace

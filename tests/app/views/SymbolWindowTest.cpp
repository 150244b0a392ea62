// The part-symbol, title-block and IC-symbol windows in the running program: a part
// symbol opened as from the command line, its pin dragged with the mouse and saved
// with Ctrl+S (the file has the pin at its new place and a new GUID); each kind of
// window shows what its view draws without a window; the IC form edits the IC symbol;
// a shape given up before it has a size leaves nothing; a save that changes nothing is
// no undo step.
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/propgrid/propgrid.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "FileSys.h"
#include "FrameDiagram.h"
#include "PixelCompare.h"
#include "Surfaces.h"
#include "TestUtil.h"
#include "WxTestEnv.h"
#include "documents/CSoucastky.h"
#include "documents/QDocKbx.h"
#include "documents/QDocVnq.h"
#include "documents/QDocZdg.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/QTbText.h"
#include "drawing/EFont.h"
#include "ModalBoxes.h"
#include "Markup.h"
#include "dlg/QDlgRotate.h"
#include "dlg/QDlgScaleSymbol.h"
#include "drawing/QArc_3_P.h"
#include "drawing/QCircle.h"
#include "drawing/QFreeText.h"
#include "electrical/Spoj.h"
#include "tools/PlaceTools.h"
#include "views/QSxeDoc.h"
#include "views/QCommonView.h"
#include <wx/textctrl.h>
#include <wx/timer.h>
#include "dlg/QDlgVnq.h"
#include "foundation/QSettings.h"
#include "panels/PropertiesPaneWnd.h"
#include "shell/CommandIds.h"
#include "shell/CAppCore.h"
#include "shell/ChildFrm.h"
#include "shell/CommandIds.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "tools/CDrawTool.h"
#include "views/QKbxView.h"
#include "views/QVnqDoc.h"
#include "views/QVnqView.h"
#include "views/QZdgDoc.h"
#include "views/QZdgView.h"
#include "views/ViewCanvas.h"

namespace {

using testutil::WxTestEnv;

const CPoint kPin(-160, 0);
constexpr int kBars = 16;

class SymbolWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start(new KestrovaApp)); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }

  void SetUp() override {
    main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
    ASSERT_NE(main, nullptr);
    main->SetSize(1200, 900);
    QSettings::GetInstance()->SetUseUndo(1);
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
  }

  CString WriteSymbol() {
    QDocZdg symbol;
    symbol.OnNewDocument();
    symbol.Add(new QRect(CRect(-100, -60, 100, 60), CDrawObj::shapeRectangle));
    symbol.Add(new QRect(CRect(kPin, kPin), CDrawObj::shapeOutlet));
    symbol.CalculateSize();
    symbol.SetLastGuid(L"{00000000-0000-0000-0000-000000000001}");
    const CString path = FileSys::ToStoredPath(dir / "pin.zdg");
    EXPECT_TRUE(symbol.WriteToFile(path));
    return path;
  }
  CString WriteTitleBlock() {
    QDocKbx block;
    block.OnNewDocument();
    block.Add(new QRect(CRect(-1400, -250, 1400, 250), CDrawObj::shapeRectangle));
    const EFont font = EFont::GetEfontNapis(1);
    block.Add(new QTbText(CRect(-1300, 100, -1300, 100), L"Drawn by {_author}", 1, 0, &font, 0));
    const CString path = FileSys::ToStoredPath(dir / "block.kbx");
    EXPECT_TRUE(block.WriteToFile(path));
    return path;
  }
  CString WriteIc() {
    QFontCollection fonts;
    fonts.Init();
    QDocVnq ic(&fonts);
    QICD icd = ic.GetQicd();
    icd.m_outletsVer = 4;
    icd.m_outletsNames = L"A,B,C,D,E,F,G,H";
    icd.m_desc = L"Quad gate";
    ic.SetIcd(icd);
    const CString path = FileSys::ToStoredPath(dir / "chip.vnqd");
    EXPECT_TRUE(ic.WriteToFile(path));
    return path;
  }

  CViewCanvas* Canvas() {
    CChildFrame* child = main->GetActiveChild();
    return child ? dynamic_cast<CViewCanvas*>(child->GetViewWindow()) : nullptr;
  }
  CDocument* Open(const CString& path) {
    CDocument* doc = CAppCore::Get()->OpenDocumentFile(path);
    WxTestEnv::Pump(80);
    return doc;
  }
  wxPoint Screen(CPoint p) {
    Canvas()->GetZoomingView()->DocToClient(p);
    return Canvas()->ClientToScreen(wxPoint(p.x, p.y));
  }
  bool MoveTo(const wxPoint& s) {
    sim.MouseMove(s);
    const bool there = WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == s; });
    WxTestEnv::Pump(30);
    return there;
  }
  // The window shows what the view draws without a window.
  bool ShownAsDrawn() {
    return WxTestEnv::WaitUntil([&] {
      WxTestEnv::Pump(20);
      const wxImage shown = WxTestEnv::Capture(Canvas());
      if (shown.GetWidth() < 200) return false;
      CImageSurface drawn(shown.GetWidth(), shown.GetHeight(), RGB(0, 0, 0));
      RenderView(*Canvas()->GetZoomingView(), drawn);
      // The scroll bars lie over the right and bottom edges.
      const wxImage inside = shown.GetSubImage(wxRect(0, 0, shown.GetWidth() - kBars, shown.GetHeight() - kBars));
      const int odd = testutil::OddPixels(inside, drawn);
      return odd * 200 < inside.GetWidth() * inside.GetHeight();
    });
  }
  void Close(CDocument* doc) {
    sim.MouseMove(wxPoint(1270, 1010));
    WxTestEnv::Pump(30);
    doc->SetModifiedFlag(false);
    doc->OnCloseDocument();
    WxTestEnv::Pump(50);
  }

  testutil::TempDir dir;
  CMainFrame* main = nullptr;
  wxUIActionSimulator sim;
};

TEST_F(SymbolWindowTest, APinDraggedWithTheMouseIsSavedInItsNewPlaceWithANewGuid) {
  const CString path = WriteSymbol();
  auto* doc = dynamic_cast<QZdgDoc*>(Open(path));
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(Canvas(), nullptr);
  ASSERT_NE(dynamic_cast<QZdgView*>(Canvas()->GetView()), nullptr);
  EXPECT_TRUE(ShownAsDrawn());
  // The first click on a window that is not yet active only activates it.
  ASSERT_TRUE(MoveTo(Screen(CPoint(150, 150))));
  sim.MouseClick();
  WxTestEnv::Pump(50);

  CDrawObj* pin = doc->GetObjectsFromCurrentLayer()->GetAt(1);
  ASSERT_TRUE(pin->IsOutlet());
  const CPoint to(kPin.x - 40, kPin.y + 40);
  ASSERT_TRUE(MoveTo(Screen(kPin)));
  sim.MouseDown(wxMOUSE_BTN_LEFT);
  WxTestEnv::Pump(30);
  const wxPoint from = Screen(kPin), target = Screen(to);
  for (int i = 1; i <= 5; ++i) {
    ASSERT_TRUE(MoveTo(wxPoint(from.x + (target.x - from.x) * i / 5, from.y + (target.y - from.y) * i / 5)));
  }
  sim.MouseUp(wxMOUSE_BTN_LEFT);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->IsModified(); }));
  EXPECT_EQ(pin->GetPosition().TopLeft(), to);
  EXPECT_TRUE(ShownAsDrawn());

  Canvas()->SetFocus();
  WxTestEnv::Pump(30);
  sim.Char('s', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !doc->IsModified(); }));
  QDocZdg saved;
  ASSERT_EQ(saved.LoadFromPath(path), 0);
  std::vector<CPoint> pins;
  saved.GetOutlets(pins);
  ASSERT_EQ(pins.size(), 1u);
  EXPECT_EQ(pins[0], to);
  EXPECT_NE(saved.GetLastGuid(), L"{00000000-0000-0000-0000-000000000001}");
  EXPECT_FALSE(saved.GetLastGuid().IsEmpty());
  Close(doc);
}

// Object > Scale at 250 % on a selected rectangle: the property pane shows its new
// place and size at once, and the rectangle stays selected.
TEST_F(SymbolWindowTest, AfterScalingThePaneShowsTheNewSizeAtOnce) {
  const CString path = WriteSymbol();
  auto* doc = dynamic_cast<QZdgDoc*>(Open(path));
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(Canvas(), nullptr);
  main->OnShowPane(CMainFrame::kPaneProperties);
  CPropertiesPaneWnd* pane = main->GetPropertiesWindow();
  ASSERT_NE(pane, nullptr);
  // The first click activates the window, the second selects the rectangle's edge.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(MoveTo(Screen(CPoint(100, 0))));
    sim.MouseClick();
    WxTestEnv::Pump(80);
  }
  CDrawObj* rect = doc->GetObjectsFromCurrentLayer()->GetAt(0);
  ASSERT_TRUE(rect->GetSelected());
  auto width = [&] {
    wxPGProperty* p = pane->FindProperty(PROP_WIDTH);
    return p ? p->GetValueAsString() : wxString("?");
  };
  ASSERT_EQ(width(), "20 mm");
  wxString scaled;
  main->CallAfter([&] {
    QDlgScaleSymbol* dlg = nullptr;
    if (!WxTestEnv::WaitUntil([&] { return (dlg = WxTestEnv::ShownModal<QDlgScaleSymbol>()) != nullptr; })) return;
    WxTestEnv::Pump(100);
    auto* value = static_cast<wxTextCtrl*>(dlg->FindWindow(QDlgScaleSymbol::kIdValue));
    WxTestEnv::ClickMiddle(sim, value);
    sim.Char('a', wxMOD_CONTROL);
    sim.Text("250");
    WxTestEnv::Pump(100);
    WxTestEnv::ClickMiddle(sim, dlg->FindWindow(wxID_OK));
    if (!WxTestEnv::WaitUntil([&] { return !dlg->IsModal(); }, 3000)) dlg->EndModal(wxID_CANCEL);
  });
  main->ProcessCommand(WxId(QZdgView::kCmdScale));
  WxTestEnv::Pump(100);
  EXPECT_EQ(rect->GetPosition().Width(), 500);
  EXPECT_TRUE(rect->GetSelected());
  EXPECT_EQ(width(), "50 mm");
  Close(doc);
}

TEST_F(SymbolWindowTest, ATitleBlockAndAnIcSymbolShowWhatTheirViewsDraw) {
  CDocument* block = Open(WriteTitleBlock());
  ASSERT_NE(block, nullptr);
  ASSERT_NE(dynamic_cast<QKbxView*>(Canvas()->GetView()), nullptr);
  EXPECT_TRUE(ShownAsDrawn());
  Close(block);

  auto* ic = dynamic_cast<QVnqDoc*>(Open(WriteIc()));
  ASSERT_NE(ic, nullptr);
  ASSERT_NE(Canvas(), nullptr);
  ASSERT_NE(dynamic_cast<QVnqView*>(Canvas()->GetZoomingView()), nullptr);
  EXPECT_TRUE(ShownAsDrawn());

  // The IC pane shows the symbol's description; a pin count typed there changes the
  // symbol, which the window shows, and Ctrl+S saves it.
  QDlgVnq* form = main->GetIcForm();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return form->IsShownOnScreen(); }));
  EXPECT_EQ(form->GetICD().m_desc, L"Quad gate");
  EXPECT_FALSE(ic->IsModified());
  auto* count = dynamic_cast<wxSpinCtrl*>(form->FindWindow(QDlgVnq::kIdFirstCount));
  ASSERT_NE(count, nullptr);
  const wxRect box = count->GetScreenRect();
  ASSERT_TRUE(MoveTo(wxPoint(box.x + 12, box.y + box.height / 2)));
  sim.MouseClick();
  WxTestEnv::Pump(50);
  sim.Char('a', wxMOD_CONTROL);
  sim.Text("6");
  sim.Char(WXK_TAB);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return ic->GetQicd().m_outletsVer == 6; }));
  EXPECT_TRUE(ic->IsModified());
  EXPECT_TRUE(ShownAsDrawn());
  Canvas()->SetFocus();
  WxTestEnv::Pump(30);
  sim.Char('s', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !ic->IsModified(); }));
  QFontCollection fonts;
  QDocVnq saved(&fonts);
  ASSERT_EQ(saved.LoadFromPath(ic->GetPathName()), 0);
  EXPECT_EQ(saved.GetQicd().m_outletsVer, 6);

  // Saved under another name (as Save As does), the document still takes the form's edits.
  ASSERT_TRUE(ic->OnSaveDocument(ic->GetPathName() + L"-copy.vnqd"));
  ic->SetPathName(ic->GetPathName() + L"-copy.vnqd");
  ASSERT_TRUE(MoveTo(wxPoint(box.x + 12, box.y + box.height / 2)));
  sim.MouseClick();
  WxTestEnv::Pump(50);
  sim.Char('a', wxMOD_CONTROL);
  sim.Text("7");
  sim.Char(WXK_TAB);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return ic->GetQicd().m_outletsVer == 7; }));
  // While the IC symbol is active, its pane stands where the explorer and the property pane were.
  EXPECT_FALSE(main->GetAuiManager().GetPane(wxString::Format("pane%u", CMainFrame::kPaneExplorer)).IsShown());
  EXPECT_FALSE(main->GetAuiManager().GetPane(wxString::Format("pane%u", CMainFrame::kPaneProperties)).IsShown());
  ic->SetModifiedFlag(false);
  Close(ic);
  EXPECT_EQ(form->GetDocument(), nullptr) << "a closed document is forgotten";
}

// The IC pane at its width: every label lies inside it, whole, and a real click on the
// right end of a pin count, where the "+" arrow is, counts up.
TEST_F(SymbolWindowTest, TheIcPaneShowsItsLabelsAndArrowsWhole) {
  auto* ic = dynamic_cast<QVnqDoc*>(Open(WriteIc()));
  ASSERT_NE(ic, nullptr);
  QDlgVnq* form = main->GetIcForm();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return form->IsShownOnScreen(); }));
  WxTestEnv::Pump(100);
  const wxRect inside = form->GetScreenRect();
  for (wxWindow* child : form->GetChildren()) {
    auto* label = dynamic_cast<wxStaticText*>(child);
    if (!label) continue;
    const wxRect r = label->GetScreenRect();
    EXPECT_LE(r.GetRight(), inside.GetRight()) << label->GetLabel();
    EXPECT_GE(r.width, label->GetBestSize().x) << label->GetLabel() << " is cut";
  }
  for (int id : {QDlgVnq::kIdFirstCount, QDlgVnq::kIdSecondCount}) {
    auto* count = dynamic_cast<wxSpinCtrl*>(form->FindWindow(id));
    ASSERT_NE(count, nullptr);
    const int before = count->GetValue();
    const wxRect box = count->GetScreenRect();
    EXPECT_LE(box.GetRight(), inside.GetRight());
    ASSERT_TRUE(MoveTo(wxPoint(box.GetRight() - 6, box.y + box.height / 2)));
    sim.MouseClick();
    EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return count->GetValue() == before + 1; })) << id;
  }
  EXPECT_EQ(ic->GetQicd().m_outletsHor, 1);
  ic->SetModifiedFlag(false);
  Close(ic);
}

// The IC form edits the active IC symbol only: while a diagram is active it stands
// disabled, even with its pane shown, and what is typed there reaches nothing; a click on
// the IC symbol's tab enables it again and typing edits the symbol.
TEST_F(SymbolWindowTest, TheIcFormIsDisabledWhileADiagramIsActive) {
  auto* ic = dynamic_cast<QVnqDoc*>(Open(WriteIc()));
  ASSERT_NE(ic, nullptr);
  CChildFrame* icChild = main->GetActiveChild();
  QDlgVnq* form = main->GetIcForm();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return form->IsShownOnScreen(); }));
  EXPECT_TRUE(form->IsEnabled());

  QSxeDoc* diagram = testutil::OpenDiagramInFrame(dir, "plain.sxe", {}, wxSize(1200, 900));
  ASSERT_NE(diagram, nullptr);
  WxTestEnv::Pump(80);
  ASSERT_NE(main->GetActiveChild(), icChild);
  main->OnShowPane(CMainFrame::kPaneIc);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return form->IsShownOnScreen(); }));
  EXPECT_FALSE(form->IsEnabled());
  auto* count = dynamic_cast<wxSpinCtrl*>(form->FindWindow(QDlgVnq::kIdFirstCount));
  ASSERT_NE(count, nullptr);
  // A pin count typed as in the other tests: click, select all, the number, Tab.
  auto typeCount = [&](const char* text) {
    const wxRect box = count->GetScreenRect();
    if (!MoveTo(wxPoint(box.x + 12, box.y + box.height / 2))) return false;
    sim.MouseClick();
    WxTestEnv::Pump(50);
    sim.Char('a', wxMOD_CONTROL);
    sim.Text(text);
    sim.Char(WXK_TAB);
    WxTestEnv::Pump(80);
    return true;
  };
  ASSERT_TRUE(typeCount("6"));
  EXPECT_EQ(count->GetValue(), 4);
  EXPECT_EQ(ic->GetQicd().m_outletsVer, 4);
  EXPECT_FALSE(ic->IsModified());

  // The IC symbol's tab clicked: the form is enabled and edits it.
  wxAuiNotebook* notebook = main->GetNotebook();
  wxAuiTabCtrl* tabs = nullptr;
  int index = -1;
  ASSERT_TRUE(notebook->FindTab(icChild, &tabs, &index) && tabs);
  const wxRect r = tabs->GetPage(static_cast<size_t>(index)).rect;
  ASSERT_TRUE(MoveTo(tabs->ClientToScreen(wxPoint(r.x + r.width / 2, r.y + r.height / 2))));
  sim.MouseClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return main->GetActiveChild() == icChild; }));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return form->IsShownOnScreen() && form->IsEnabled(); }));
  WxTestEnv::Pump(100);
  ASSERT_TRUE(typeCount("6"));
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return ic->GetQicd().m_outletsVer == 6; }));

  diagram->SetModifiedFlag(false);
  diagram->OnCloseDocument();
  WxTestEnv::Pump(50);
  ic->SetModifiedFlag(false);
  Close(ic);
  EXPECT_FALSE(form->IsEnabled()) << "no IC symbol is left to edit";
}

// Draw > Polyline, four clicks, Esc; Draw > Polygon, three clicks, Esc: each object has
// the points clicked, the last once (no run of no length), and the saved file says so.
TEST_F(SymbolWindowTest, APolylineOrPolygonEndedWithEscHasThePointsClickedOnce) {
  const CString path = WriteSymbol();
  auto* doc = dynamic_cast<QZdgDoc*>(Open(path));
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(Canvas(), nullptr);
  ASSERT_TRUE(MoveTo(Screen(CPoint(150, 150))));
  sim.MouseClick();
  WxTestEnv::Pump(50);
  const struct {
    unsigned command;
    std::vector<CPoint> clicks;
  } cases[] = {
      {32817, {CPoint(-40, 100), CPoint(40, 100), CPoint(40, 40), CPoint(-40, 40)}},
      {32782, {CPoint(-120, -100), CPoint(-60, -100), CPoint(-60, -40)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    main->ProcessCommand(WxId(c.command));
    WxTestEnv::Pump(50);
    const int before = doc->GetObjectsFromCurrentLayer()->GetCount();
    for (const CPoint& p : c.clicks) {
      ASSERT_TRUE(MoveTo(Screen(p)));
      sim.MouseClick();
      WxTestEnv::Pump(50);
    }
    Canvas()->SetFocus();
    WxTestEnv::Pump(30);
    sim.Char(WXK_ESCAPE);
    ASSERT_TRUE(WxTestEnv::WaitUntil([] { return Tools::CDrawTool::m_nCurrentShape == Tools::kShapeSelect; }));
    ASSERT_EQ(doc->GetObjectsFromCurrentLayer()->GetCount(), before + 1);
    auto* poly = dynamic_cast<QPoly*>(doc->GetObjectsFromCurrentLayer()->GetAt(before));
    ASSERT_NE(poly, nullptr);
    std::vector<CPoint> points;
    for (const QPoint& p : poly->GetPoints()) points.push_back(p.ToCPoint());
    EXPECT_EQ(points, c.clicks);
  }
  Canvas()->SetFocus();
  WxTestEnv::Pump(30);
  sim.Char('s', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !doc->IsModified(); }));
  QDocZdg saved;
  ASSERT_EQ(saved.LoadFromPath(path), 0);
  std::vector<size_t> counts;
  for (int i = 0; i < saved.GetObjectsFromCurrentLayer()->GetCount(); ++i)
    if (auto* poly = dynamic_cast<QPoly*>(saved.GetObjectsFromCurrentLayer()->GetAt(i)))
      counts.push_back(poly->GetPoints().size());
  EXPECT_EQ(counts, (std::vector<size_t>{4, 3}));
  Close(doc);
}

// Delete on empty paper asks nothing and records nothing; over a selected object the
// question comes, Escape answers No and nothing goes, Enter answers Delete.
TEST_F(SymbolWindowTest, DeleteAsksOnlyAboutWhatIsSelectedAndEscapeAnswersNo) {
  QSettings::GetInstance()->SetConfirmDel(1);
  const CString path = WriteSymbol();
  auto* doc = dynamic_cast<QZdgDoc*>(Open(path));
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(Canvas(), nullptr);
  const auto objects = [&] { return doc->GetObjectsFromCurrentLayer()->GetCount(); };
  const int count = objects();
  // Presses the key over the canvas; true when a question came, which the answer key
  // (none: none is expected) then answers over it. A question the key left open is
  // closed after a while (so that the test never hangs), and then forced tells so.
  bool forced = false;
  const auto deleteKey = [&](int answer) {
    bool asked = false;
    forced = false;
    int step = 0, ticks = 0;
    wxPoint at;
    wxTimer hands;
    hands.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      wxRect box;
      if (++ticks > 40) {
        hands.Stop();
        forced = testutil::ShownModalBox(box);
        testutil::CancelEveryModalBox();
        return;
      }
      if (step == 0 && testutil::ShownModalBox(box)) {
        asked = true;
        at = wxPoint(box.x + box.width / 2, box.y + 12);
        sim.MouseMove(at);
        step = 1;
      } else if (step == 1 && wxGetMousePosition() == at) {
        step = 2;
      } else if (step == 2) {
        if (answer != 0) sim.Char(answer);
        step = 3;
      }
    });
    hands.Start(100);
    Canvas()->SetFocus();
    WxTestEnv::Pump(30);
    sim.Char(WXK_DELETE);
    // The question, if any, runs its own loop inside the key's handling.
    WxTestEnv::Pump(1500);
    hands.Stop();
    return asked;
  };

  ASSERT_TRUE(MoveTo(Screen(CPoint(150, -120))));
  sim.MouseClick();
  WxTestEnv::Pump(50);
  const int steps = doc->GetUndoCount();
  EXPECT_FALSE(deleteKey(0)) << "nothing selected: no question";
  EXPECT_EQ(objects(), count);
  EXPECT_EQ(doc->GetUndoCount(), steps) << "no step";
  EXPECT_FALSE(doc->IsModified());

  // The rectangle's edge clicked: the question, answered with Escape.
  ASSERT_TRUE(MoveTo(Screen(CPoint(100, 0))));
  sim.MouseClick();
  WxTestEnv::Pump(50);
  ASSERT_EQ(dynamic_cast<QZdgView*>(Canvas()->GetView())->GetSelection().GetSelectedCount(), 1);
  EXPECT_TRUE(deleteKey(WXK_ESCAPE));
  EXPECT_FALSE(forced) << "Escape answered it";
  wxRect open;
  EXPECT_FALSE(testutil::ShownModalBox(open));
  EXPECT_EQ(objects(), count) << "No: nothing deleted";
  EXPECT_EQ(doc->GetUndoCount(), steps);
  // Enter answers Delete: the rectangle goes, one step.
  EXPECT_TRUE(deleteKey(WXK_RETURN));
  EXPECT_FALSE(forced) << "Enter answered it";
  EXPECT_EQ(objects(), count - 1);
  EXPECT_EQ(doc->GetUndoCount(), steps + 1);
  QSettings::GetInstance()->SetConfirmDel(0);
  Close(doc);
}

// Object > Rotate > 90° on a mixed selection of a part symbol (Ctrl+A) turns it as one
// piece about its centre, putting every point of every object where Rotate By 90° puts
// it; each is one step.
TEST_F(SymbolWindowTest, AFixedAngleTurnsAMixedSelectionAsRotateByDoes) {
  QDocZdg symbol;
  symbol.OnNewDocument();
  auto* lead = new QPoly(CRect(-150, 0, -150, 0), CDrawObj::shapePolyline);
  lead->AddPoint(CPoint(-150, 0));
  lead->AddPoint(CPoint(-50, 0));
  symbol.Add(lead);
  symbol.Add(new QRect(CRect(-50, -30, 50, 30), CDrawObj::shapeRectangle));
  auto* polygon = new QPoly(CRect(60, -20, 60, -20), CDrawObj::shapePolygon);
  for (const CPoint& p : {CPoint(60, -20), CPoint(100, -20), CPoint(80, 20)}) polygon->AddPoint(p);
  symbol.Add(polygon);
  symbol.Add(new QRect(CRect(-30, 40, 30, 70), CDrawObj::shapeEllipse));
  symbol.Add(new QRect(CRect(-100, 50, -60, 90), CDrawObj::shapeChord));
  symbol.Add(new QRect(CRect(60, 50, 110, 90), CDrawObj::shapePie));
  symbol.Add(new QRect(CRect(-110, -90, -60, -50), CDrawObj::shapeArc));
  auto* circle = new QCircle(CPoint(120, -70));
  circle->SetTangent(CPoint(135, -70));
  symbol.Add(circle);
  auto* arc = new QArc_3_P(CPoint(0, -100));
  arc->Set_Point_2(CPoint(20, -120));
  arc->Set_Point_3(CPoint(40, -100));
  symbol.Add(arc);
  const EFont font = EFont::GetEfontNapis(1);
  symbol.Add(new QFreeText(CRect(-20, -60, -20, -60), L"K", 1, 0, &font, 0));
  symbol.CalculateSize();
  const CString path = FileSys::ToStoredPath(dir / "mixed.zdg");
  ASSERT_TRUE(symbol.WriteToFile(path));
  auto* doc = dynamic_cast<QZdgDoc*>(Open(path));
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(Canvas(), nullptr);
  const auto state = [&] {
    std::vector<std::string> out;
    CSoucastky* list = doc->GetObjectsFromCurrentLayer();
    for (int i = 0; i < list->GetCount(); ++i) {
      CMarkup xml;
      list->GetAt(i)->SaveToXml(&xml);
      out.push_back(ToUtf8(xml.GetDoc()));
    }
    return out;
  };
  const auto selectAll = [&] {
    ASSERT_TRUE(MoveTo(Screen(CPoint(150, 120))));
    sim.MouseClick();
    WxTestEnv::Pump(50);
    Canvas()->SetFocus();
    WxTestEnv::Pump(30);
    sim.Char('a', wxMOD_CONTROL);
    WxTestEnv::Pump(80);
  };
  const std::vector<std::string> before = state();
  ASSERT_EQ(before.size(), 10u);
  selectAll();
  ASSERT_EQ(dynamic_cast<QZdgView*>(Canvas()->GetView())->GetSelection().GetSelectedCount(), 10);
  const int steps = doc->GetUndoCount();

  // Rotate By, 90 typed over the angle, no copy.
  bool answered = false;
  wxTimer hands;
  hands.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (answered) return;
    if (auto* dlg = WxTestEnv::ShownModal<QDlgRotate>()) {
      answered = true;
      WxTestEnv::Pump(100);
      wxTextCtrl* field = dlg->GetAngleField();
      WxTestEnv::ClickMiddle(sim, field);
      WxTestEnv::Pump(50);
      field->SelectAll();
      sim.Text("90");
      WxTestEnv::Pump(50);
      if (dynamic_cast<wxCheckBox*>(dlg->FindWindow(QDlgRotate::kIdCopy))->GetValue())
        WxTestEnv::ClickMiddle(sim, dlg->FindWindow(QDlgRotate::kIdCopy));
      WxTestEnv::Pump(50);
      WxTestEnv::ClickMiddle(sim, dlg->FindWindow(wxID_OK));
    }
  });
  hands.Start(100);
  main->ProcessCommand(WxId(QCommonView::kCmdRotateBy));
  hands.Stop();
  WxTestEnv::Pump(50);
  ASSERT_TRUE(answered);
  const std::vector<std::string> rotated = state();
  ASSERT_EQ(rotated.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_NE(rotated[i], before[i]) << "object " << i << " turned";
  EXPECT_EQ(doc->GetUndoCount(), steps + 1);

  Canvas()->SetFocus();
  WxTestEnv::Pump(30);
  sim.Char('z', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return state() == before; }));
  selectAll();
  ASSERT_EQ(dynamic_cast<QZdgView*>(Canvas()->GetView())->GetSelection().GetSelectedCount(), 10);
  main->ProcessCommand(WxId(QCommonView::kTurnCommands[2]));
  WxTestEnv::Pump(50);
  const std::vector<std::string> turned = state();
  ASSERT_EQ(turned.size(), rotated.size());
  for (size_t i = 0; i < turned.size(); ++i) EXPECT_EQ(turned[i], rotated[i]) << "object " << i;
  EXPECT_EQ(doc->GetUndoCount(), steps + 1);
  Close(doc);
}

// Eight shapes spread over the symbol, the first of them off its middle, selected with
// Ctrl+A and turned by 90° four times: each turn goes about the middle of the
// selection as one piece (the first object's own centre would throw the far ones off
// the area), every shape stays inside the area, and the fourth turn gives the drawing
// back as it was.
TEST_F(SymbolWindowTest, QuarterTurnsOfSpreadShapesStayInTheAreaAndFourGiveTheDrawingBack) {
  QDocZdg symbol;
  symbol.OnNewDocument();
  symbol.Add(new QRect(CRect(-200, -100, -100, 0), CDrawObj::shapeRectangle));
  auto* chord = new QRect(CRect(50, -100, 150, 0), CDrawObj::shapeChord);
  chord->SetStartOffset(CSize(50, 0));
  chord->SetEndOffset(CSize(0, -50));
  symbol.Add(chord);
  symbol.Add(new QRect(CRect(-250, 50, -150, 150), CDrawObj::shapeEllipse));
  symbol.Add(new QRect(CRect(150, 100, 250, 200), CDrawObj::shapePie));
  symbol.Add(new QRect(CRect(-50, 200, 50, 260), CDrawObj::shapeRoundRectangle));
  auto* circle = new QCircle(CPoint(0, -200));
  circle->SetTangent(CPoint(30, -200));
  symbol.Add(circle);
  auto* lead = new QPoly(CRect(-250, -250, -250, -250), CDrawObj::shapePolyline);
  lead->AddPoint(CPoint(-250, -250));
  lead->AddPoint(CPoint(-150, -210));
  symbol.Add(lead);
  const EFont font = EFont::GetEfontNapis(1);
  symbol.Add(new QFreeText(CRect(200, -200, 200, -200), L"K", 1, 0, &font, 0));
  symbol.CalculateSize();
  const CString path = FileSys::ToStoredPath(dir / "spread.zdg");
  ASSERT_TRUE(symbol.WriteToFile(path));
  auto* doc = dynamic_cast<QZdgDoc*>(Open(path));
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(Canvas(), nullptr);
  auto* view = dynamic_cast<QZdgView*>(Canvas()->GetView());
  ASSERT_NE(view, nullptr);
  const CRect area = doc->GetDocZdg()->GetEditorRect();
  CSoucastky* list = doc->GetObjectsFromCurrentLayer();
  ASSERT_EQ(list->GetCount(), 8);
  chord = dynamic_cast<QRect*>(list->GetAt(1));
  ASSERT_TRUE(chord && chord->GetShape() == CDrawObj::shapeChord);
  const auto state = [&] {
    std::vector<std::string> out;
    for (int i = 0; i < list->GetCount(); ++i) {
      CMarkup xml;
      list->GetAt(i)->SaveToXml(&xml);
      out.push_back(ToUtf8(xml.GetDoc()));
    }
    return out;
  };
  const std::vector<std::string> before = state();
  ASSERT_TRUE(MoveTo(Screen(CPoint(0, 80))));
  sim.MouseClick();
  WxTestEnv::Pump(50);
  Canvas()->SetFocus();
  WxTestEnv::Pump(30);
  sim.Char('a', wxMOD_CONTROL);
  WxTestEnv::Pump(80);
  ASSERT_EQ(view->GetSelection().GetSelectedCount(), 8);
  const int steps = doc->GetUndoCount();
  // 90 degrees counterclockwise as seen (y grows downwards) about c.
  const auto turned = [](CPoint c, CPoint p) { return CPoint(c.x + (p.y - c.y), c.y - (p.x - c.x)); };
  for (int turn = 1; turn <= 4; ++turn) {
    SCOPED_TRACE(turn);
    const CPoint centre = view->CentreOfSelection();
    // The middle of the axis points of the eight shapes, (0, -10), on the raster.
    EXPECT_LE(std::abs(centre.x), 50);
    EXPECT_LE(std::abs(centre.y + 10), 50);
    const CPoint chordAt = chord->GetPosition().CenterPoint();
    main->ProcessCommand(WxId(QCommonView::kTurnCommands[2]));
    WxTestEnv::Pump(50);
    ASSERT_EQ(list->GetCount(), 8);
    EXPECT_EQ(chord->GetPosition().CenterPoint(), turned(centre, chordAt));
    for (int i = 0; i < list->GetCount(); ++i) {
      CRect r = list->GetAt(i)->GetPosition();
      r.NormalizeRect();
      EXPECT_TRUE(area.PtInRect(r.TopLeft()) && area.PtInRect(r.BottomRight()))
          << "object " << i << " at " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
    EXPECT_EQ(doc->GetUndoCount(), steps + turn);
    EXPECT_EQ(view->GetSelection().GetSelectedCount(), 8);
  }
  const std::vector<std::string> after = state();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]) << "object " << i;
  Close(doc);
}

// A shape given up before it has a size, in a part symbol and in a diagram: the line,
// polyline, polygon and curve tools clicked once and ended with Esc, the rectangle and
// ellipse tools pressed and released without a move. Nothing is left, nothing is
// recorded, and the step the user had undone can still be redone.
TEST_F(SymbolWindowTest, AShapeGivenUpBeforeItHasASizeLeavesNothingAndKeepsTheRedo) {
  QSettings::GetInstance()->SetConfirmDel(0);
  // In each document: the object at `edge` deleted and the deletion undone, so that a
  // redo waits; the shapes are tried at `spot`, on empty paper.
  const struct {
    bool diagram;
    CPoint edge, spot;
  } places[] = {{false, CPoint(100, 0), CPoint(-40, 120)}, {true, CPoint(400, 600), CPoint(800, 500)}};
  const struct {
    unsigned command;
    bool press;  // pressed and released, else clicked and ended with Esc
  } tools[] = {{32771, false}, {32817, false}, {32782, false}, {32838, false}, {32772, true}, {32774, true}};
  for (const auto& place : places) {
    SCOPED_TRACE(place.diagram ? "diagram" : "part symbol");
    MyDoc* doc = nullptr;
    if (place.diagram) {
      auto* wire = new CSpoj();
      wire->AddPoint(CPoint(400, 400));
      wire->AddPoint(CPoint(400, 800));
      doc = testutil::OpenDiagramInFrame(dir, "shapes.sxe", {wire}, wxSize(1200, 900));
      WxTestEnv::Pump(80);
    } else {
      doc = dynamic_cast<MyDoc*>(Open(WriteSymbol()));
    }
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(Canvas(), nullptr);
    ASSERT_TRUE(MoveTo(Screen(place.spot)));
    sim.MouseClick();
    WxTestEnv::Pump(50);
    const int objects = doc->GetObjectsFromCurrentLayer()->GetCount();
    ASSERT_TRUE(MoveTo(Screen(place.edge)));
    sim.MouseClick();
    WxTestEnv::Pump(50);
    Canvas()->SetFocus();
    WxTestEnv::Pump(30);
    sim.Char(WXK_DELETE);
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetObjectsFromCurrentLayer()->GetCount() == objects - 1; }));
    sim.Char('z', wxMOD_CONTROL);
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetObjectsFromCurrentLayer()->GetCount() == objects; }));
    const int steps = doc->GetUndoCount();
    ASSERT_EQ(doc->GetRedoCount(), 1);
    for (const auto& tool : tools) {
      SCOPED_TRACE(tool.command);
      main->ProcessCommand(WxId(tool.command));
      WxTestEnv::Pump(50);
      ASSERT_TRUE(MoveTo(Screen(place.spot)));
      if (tool.press) {
        sim.MouseDown(wxMOUSE_BTN_LEFT);
        WxTestEnv::Pump(50);
        sim.MouseUp(wxMOUSE_BTN_LEFT);
        WxTestEnv::Pump(50);
      } else {
        sim.MouseClick();
        WxTestEnv::Pump(50);
      }
      Canvas()->SetFocus();
      WxTestEnv::Pump(30);
      sim.Char(WXK_ESCAPE);
      ASSERT_TRUE(WxTestEnv::WaitUntil([] { return Tools::CDrawTool::m_nCurrentShape == Tools::kShapeSelect; }));
      WxTestEnv::Pump(50);
      EXPECT_EQ(doc->GetObjectsFromCurrentLayer()->GetCount(), objects) << "nothing is left";
      EXPECT_EQ(doc->GetUndoCount(), steps) << "nothing is recorded";
      EXPECT_EQ(doc->GetRedoCount(), 1) << "the redo waits";
    }
    // The redo still brings the deletion back.
    Canvas()->SetFocus();
    WxTestEnv::Pump(30);
    sim.Char('y', wxMOD_CONTROL);
    EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetObjectsFromCurrentLayer()->GetCount() == objects - 1; }));
    Close(doc);
  }
}

// Ctrl+S after an edit records no step of its own (the purge finds nothing to drop), in
// a part symbol and in a title block: Ctrl+Z then takes the edit back.
TEST_F(SymbolWindowTest, ASaveThatChangesNothingIsNoUndoStep) {
  QSettings::GetInstance()->SetConfirmDel(0);
  // The part symbol's rectangle is clicked at its edge; all of the title block is
  // selected with Ctrl+A.
  const struct {
    const char* kind;
    CString path;
    bool all;
  } files[] = {{"part symbol", WriteSymbol(), false}, {"title block", WriteTitleBlock(), true}};
  for (const auto& file : files) {
    SCOPED_TRACE(file.kind);
    auto* doc = dynamic_cast<MyDoc*>(Open(file.path));
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(Canvas(), nullptr);
    ASSERT_TRUE(MoveTo(Screen(CPoint(150, -120))));
    sim.MouseClick();
    WxTestEnv::Pump(50);
    const auto objects = [&] { return doc->GetObjectsFromCurrentLayer()->GetCount(); };
    const int count = objects();
    if (!file.all) {
      ASSERT_TRUE(MoveTo(Screen(CPoint(100, 0))));
      sim.MouseClick();
      WxTestEnv::Pump(50);
    }
    Canvas()->SetFocus();
    WxTestEnv::Pump(30);
    if (file.all) {
      sim.Char('a', wxMOD_CONTROL);
      WxTestEnv::Pump(50);
    }
    sim.Char(WXK_DELETE);
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return objects() < count; }));
    const int steps = doc->GetUndoCount();
    sim.Char('s', wxMOD_CONTROL);
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !doc->IsModified(); }));
    EXPECT_EQ(doc->GetUndoCount(), steps) << "the save is no step";
    sim.Char('z', wxMOD_CONTROL);
    EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return objects() == count; })) << "Ctrl+Z takes the edit back";
    sim.Char('s', wxMOD_CONTROL);
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !doc->IsModified(); }));
    EXPECT_EQ(doc->GetUndoCount(), steps - 1);
    Close(doc);
  }
}

// A wire copied from a diagram and pasted into a part symbol, which takes no wires:
// nothing comes, nothing is recorded, and the select tool is back.
TEST_F(SymbolWindowTest, AWirePastedIntoAPartSymbolIsRefusedAndRecordsNothing) {
  auto* wire = new CSpoj();
  wire->AddPoint(CPoint(400, 400));
  wire->AddPoint(CPoint(400, 800));
  QSxeDoc* diagram = testutil::OpenDiagramInFrame(dir, "wire.sxe", {wire}, wxSize(1200, 900));
  ASSERT_NE(diagram, nullptr);
  WxTestEnv::Pump(80);
  ASSERT_NE(Canvas(), nullptr);
  ASSERT_TRUE(MoveTo(Screen(CPoint(1500, 1000))));
  sim.MouseClick();
  WxTestEnv::Pump(50);
  Canvas()->SetFocus();
  WxTestEnv::Pump(30);
  sim.Char('a', wxMOD_CONTROL);
  WxTestEnv::Pump(50);
  sim.Char('c', wxMOD_CONTROL);
  WxTestEnv::Pump(100);

  const CString path = WriteSymbol();
  auto* doc = dynamic_cast<QZdgDoc*>(Open(path));
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(MoveTo(Screen(CPoint(150, -120))));
  sim.MouseClick();
  WxTestEnv::Pump(50);
  const int objects = doc->GetObjectsFromCurrentLayer()->GetCount();
  const int steps = doc->GetUndoCount();
  ASSERT_FALSE(doc->IsModified());
  Canvas()->SetFocus();
  WxTestEnv::Pump(30);
  sim.Char('v', wxMOD_CONTROL);
  WxTestEnv::Pump(300);
  EXPECT_FALSE(Tools::QPasteTool::m_bPasting);
  EXPECT_EQ(Tools::CDrawTool::m_nCurrentShape, Tools::kShapeSelect);
  EXPECT_EQ(doc->GetObjectsFromCurrentLayer()->GetCount(), objects);
  EXPECT_EQ(doc->GetUndoCount(), steps) << "no step";
  EXPECT_FALSE(doc->IsModified());
  Close(doc);
  Close(diagram);
}

}  // namespace

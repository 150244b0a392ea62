// A placed symbol mirrored and exploded in the running program: the toolbar's flip buttons
// take each pin designation along with its pin (and Undo brings all back), and Explode
// from the symbol's menu leaves the page looking as it did, for a turned, a mirrored and an
// unevenly scaled symbol.
#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "FrameDiagram.h"
#include "PixelCompare.h"
#include "Surfaces.h"
#include "TestUtil.h"
#include "WxTestEnv.h"
#include "documents/CSoucastky.h"
#include "drawing/CText.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "electrical/CElem.h"
#include "electrical/QAttribute.h"
#include "foundation/QSettings.h"
#include "shell/CAppCore.h"
#include "shell/ChildFrm.h"
#include "shell/CommandIds.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "tools/CDrawTool.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"
#include "views/ViewCanvas.h"

namespace {

using testutil::WxTestEnv;

constexpr unsigned kFlipHor = 32835, kFlipVer = 32836, kUndo = 57643, kExplode = 1371;

// Inked (darker than paper) pixels of the capture.
int Inked(const wxImage& image) {
  int inked = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (image.GetRed(x, y) < 200 || image.GetGreen(x, y) < 200 || image.GetBlue(x, y) < 200) ++inked;
  return inked;
}

class SymbolPlacementWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start(new KestrovaApp)); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }

  void SetUp() override {
    savedLib = QSettings::GetInstance()->GetLibPath();
    QSettings::GetInstance()->SetLibPath(FileSys::ToStoredPath(testutil::SourceDir() / "library"));
    doc = testutil::OpenDiagramInFrame(dir, "symbols.sxe", {}, wxSize(1100, 900));
    ASSERT_NE(doc, nullptr);
    main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
    CChildFrame* child = main->GetActiveChild();
    ASSERT_NE(child, nullptr);
    canvas = dynamic_cast<CViewCanvas*>(child->GetViewWindow());
    view = dynamic_cast<QSxeView*>(child->GetActiveView());
    ASSERT_TRUE(canvas && view);
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
    view->SetZoom(200);
    view->UpdateScrollSizes();
    WxTestEnv::Pump(100);
  }
  void TearDown() override {
    for (wxWindow* w : wxTopLevelWindows)
      if (w != wxTheApp->GetTopWindow()) w->Destroy();
    if (doc) {
      doc->SetModifiedFlag(false);
      doc->OnCloseDocument();
    }
    QSettings::GetInstance()->SetLibPath(savedLib);
    WxTestEnv::Pump(50);
  }

  // The library symbol placed at the point of the window, the step recorded.
  CElem* Place(const wchar_t* path, CPoint client) {
    view->ClientToDoc(client, false);
    CAppCore::SetSymbolPath(path);
    auto* symbol = dynamic_cast<CElem*>(doc->InsertElem(Tools::kKindSymbol, CRect(client, client)));
    if (symbol) doc->CheckPoint(L"placed");
    view->Invalidate(true);
    WxTestEnv::Pump(50);
    return symbol;
  }
  // The symbols of the page (after an undo the model is read anew).
  std::vector<CElem*> Symbols() {
    std::vector<CElem*> out;
    const CSoucastky* list = doc->GetObjectsFromCurrentLayer();
    for (int i = 0; i < list->GetCount(); ++i)
      if (list->GetAt(i)->IsCElem()) out.push_back(static_cast<CElem*>(list->GetAt(i)));
    return out;
  }
  wxPoint Screen(CPoint p) {
    view->DocToClient(p);
    return canvas->ClientToScreen(wxPoint(p.x, p.y));
  }
  bool MoveTo(const wxPoint& at) {
    sim.MouseMove(at);
    const bool there = WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == at; });
    WxTestEnv::Pump(50);
    return there;
  }
  void ClickTool(unsigned command) {
    auto* bar = dynamic_cast<wxAuiToolBar*>(main->GetAuiManager().GetPane("Standard").window);
    ASSERT_NE(bar, nullptr);
    bar->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
    WxTestEnv::Pump(100);
    const wxRect button = bar->GetToolRect(WxId(command));
    ASSERT_FALSE(button.IsEmpty()) << command;
    ASSERT_TRUE(MoveTo(bar->ClientToScreen(wxPoint(button.x + button.width / 2, button.y + button.height / 2))));
    sim.MouseClick();
    WxTestEnv::Pump(200);
  }
  wxImage Render() {
    const wxSize size = canvas->GetClientSize();
    CImageSurface drawn(size.x, size.y);
    RenderView(*view, drawn);
    return ToImage(drawn);
  }
  static wxImage ToImage(const CImageSurface& drawn) {
    wxImage image(drawn.Width(), drawn.Height());
    for (int y = 0; y < drawn.Height(); ++y)
      for (int x = 0; x < drawn.Width(); ++x) {
        const COLORREF c = drawn.GetPixel(x, y);
        image.SetRGB(x, y, GetRValue(c), GetGValue(c), GetBValue(c));
      }
    return image;
  }

  testutil::TempDir dir;
  CString savedLib;
  QSxeDoc* doc = nullptr;
  CMainFrame* main = nullptr;
  CViewCanvas* canvas = nullptr;
  QSxeView* view = nullptr;
  wxUIActionSimulator sim;
};

CPoint LabelCentre(const CElem& symbol, const wchar_t* name) {
  const auto attribute = symbol.GetAttributeByName(name);
  return attribute && attribute->GetLabel() ? attribute->GetLabel()->GetPosition().CenterPoint() : CPoint(-1, -1);
}

double Distance(CPoint a, CPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Flip Horizontally on a vertical fuse and Flip Vertically on a power supply: the pins
// trade places, and "1"/"2" and "L"/"N", "+"/"-" go with them; the reference stays; Undo
// brings all back.
// A polygon has no turn of its own: the 90° button turns it as one piece about its
// centre, as Rotate By turns it, in one step; the 0° button stands greyed and records
// nothing. With a rectangle beside it, 90° turns both as one piece, in one step.
TEST_F(SymbolPlacementWindowTest, TheFixedAnglesTurnAPolygonAsOnePieceAndZeroRecordsNothing) {
  constexpr unsigned kTurn0 = 32824, kTurn90 = 32827;
  // Both in the middle of the window.
  CPoint at(canvas->GetClientSize().x / 2, canvas->GetClientSize().y / 2);
  view->ClientToDoc(at, false);
  auto* polygon = new QPoly(CRect(0, 0, 0, 0), CDrawObj::shapePolygon);
  for (const CPoint& p : {at + CSize(-200, 0), at, at + CSize(-100, 150)}) polygon->AddPoint(p);
  doc->Add(polygon);
  auto* rect = new QRect(CRect(at.x + 100, at.y, at.x + 300, at.y + 100), CDrawObj::shapeRectangle);
  doc->Add(rect);
  doc->CheckPoint(L"drawn");
  view->Invalidate(true);
  WxTestEnv::Pump(50);
  const std::vector<QPoint> before = polygon->GetPoints();
  const int steps = doc->GetUndoCount();
  auto* bar = dynamic_cast<wxAuiToolBar*>(main->GetAuiManager().GetPane("Standard").window);
  ASSERT_NE(bar, nullptr);
  // 90 degrees counterclockwise as seen (y grows downwards) about c.
  const auto turned = [](CPoint c, CPoint p) { return CPoint(c.x + (p.y - c.y), c.y - (p.x - c.x)); };

  ASSERT_TRUE(MoveTo(Screen(at + CSize(-100, 0))));
  sim.MouseClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return polygon->GetSelected() != 0; }));
  bar->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
  WxTestEnv::Pump(100);
  EXPECT_FALSE(bar->GetToolEnabled(WxId(kTurn0)));
  ClickTool(kTurn0);
  EXPECT_EQ(doc->GetUndoCount(), steps);
  EXPECT_EQ(polygon->GetPoints(), before);
  EXPECT_TRUE(bar->GetToolEnabled(WxId(kTurn90)));
  const CPoint centre = view->CentreOfSelection();
  ClickTool(kTurn90);
  EXPECT_EQ(doc->GetUndoCount(), steps + 1);
  ASSERT_EQ(polygon->GetPoints().size(), before.size());
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(polygon->GetPoints()[i].ToCPoint(), turned(centre, before[i].ToCPoint())) << i;

  // Shift adds the rectangle: 90° turns both as one piece.
  const CRect place = rect->GetPosition();
  const std::vector<QPoint> once = polygon->GetPoints();
  ASSERT_TRUE(MoveTo(Screen(at + CSize(200, 0))));
  sim.KeyDown(WXK_SHIFT);
  sim.MouseClick();
  sim.KeyUp(WXK_SHIFT);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return rect->GetSelected() != 0 && polygon->GetSelected() != 0; }));
  const CPoint both = view->CentreOfSelection();
  ClickTool(kTurn90);
  EXPECT_EQ(doc->GetUndoCount(), steps + 2);
  EXPECT_EQ(rect->GetAngle(), 900);
  EXPECT_EQ(rect->GetPosition().CenterPoint(), turned(both, place.CenterPoint()));
  EXPECT_EQ(polygon->GetPoints()[0].ToCPoint(), turned(both, once[0].ToCPoint()));
}

TEST_F(SymbolPlacementWindowTest, TheFlipButtonsTakeThePinDesignationsAlong) {
  struct Case {
    const wchar_t* path;
    unsigned button;
  };
  const wxSize size = canvas->GetClientSize();
  for (const Case& c : {Case{L"IEC\\Protection\\Fuse.zdg", kFlipHor}, Case{L"IEC\\Supplies\\Power supply 24V DC.zdg", kFlipVer}}) {
    SCOPED_TRACE(testing::Message() << CString(c.path).GetString());
    CElem* symbol = Place(c.path, CPoint(size.x / 2, size.y / 2));
    ASSERT_NE(symbol, nullptr);
    std::vector<CPoint> pins;
    ASSERT_EQ(symbol->GetVyvody(pins), 1);
    ASSERT_GE(pins.size(), 2u);
    // Each designation by its pin: nearer to it than to any other.
    auto byItsPin = [](const CElem& e, const std::vector<CPoint>& at, size_t i) {
      const CPoint label = LabelCentre(e, (L"_o" + std::to_wstring(i + 1)).c_str());
      for (size_t j = 0; j < at.size(); ++j)
        if (j != i && Distance(label, at[j]) <= Distance(label, at[i])) return false;
      return true;
    };
    std::vector<CPoint> labels;
    for (size_t i = 0; i < pins.size(); ++i) {
      ASSERT_TRUE(byItsPin(*symbol, pins, i)) << i;
      labels.push_back(LabelCentre(*symbol, (L"_o" + std::to_wstring(i + 1)).c_str()));
    }
    const CPoint ref = LabelCentre(*symbol, L"_ref");
    const CPoint axis = symbol->GetAxis();
    const int steps = doc->GetUndoCount();

    // A click on the symbol's body selects it, the button mirrors it.
    ASSERT_TRUE(MoveTo(Screen(symbol->GetAxis())));
    sim.MouseClick();
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return symbol->GetSelected() != 0; }));
    ClickTool(c.button);
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetUndoCount() == steps + 1; }));
    std::vector<CPoint> mirrored;
    ASSERT_EQ(symbol->GetVyvody(mirrored), 1);
    ASSERT_EQ(mirrored.size(), pins.size());
    EXPECT_GT(Distance(mirrored[0], pins[0]), 20) << "pin 1 went elsewhere";
    for (size_t i = 0; i < pins.size(); ++i) {
      EXPECT_TRUE(byItsPin(*symbol, mirrored, i)) << "designation " << i + 1 << " went with its pin";
      const CPoint now = LabelCentre(*symbol, (L"_o" + std::to_wstring(i + 1)).c_str());
      EXPECT_NEAR(Distance(now, mirrored[i]), Distance(labels[i], pins[i]), 1.5) << i;
    }
    // The mirror line is the selection's centre on the raster: the symbol may move by a
    // step, and its reference with it.
    EXPECT_EQ(LabelCentre(*symbol, L"_ref") - symbol->GetAxis(), ref - axis) << "the reference keeps its place";
    // The window shows the page as the view draws it now.
    view->Select(nullptr);
    int odd = 0;
    EXPECT_TRUE(WxTestEnv::WaitUntil(
        [&] {
          WxTestEnv::Pump(20);
          const wxImage shown = WxTestEnv::Capture(canvas);
          CImageSurface drawn(shown.GetWidth(), shown.GetHeight());
          RenderView(*view, drawn);
          odd = testutil::OddPixels(shown, drawn);
          return odd * 500 < shown.GetWidth() * shown.GetHeight();
        },
        10000))
        << odd << " odd pixels";

    ClickTool(kUndo);
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetUndoCount() == steps; }));
    const std::vector<CElem*> back = Symbols();
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->GetFlipHor() + back[0]->GetFlipVer(), 0);
    for (size_t i = 0; i < labels.size(); ++i)
      EXPECT_LE(Distance(LabelCentre(*back[0], (L"_o" + std::to_wstring(i + 1)).c_str()), labels[i]), 1)
          << "undo brings designation " << i + 1 << " back";
    EXPECT_EQ(LabelCentre(*back[0], L"_ref"), ref);
    // The page empty for the next symbol.
    view->Select(back[0]);
    view->DeleteSelection(false, false);
    WxTestEnv::Pump(50);
  }
}

// Right-click > Explode on a turned, a mirrored and an unevenly scaled symbol: the page
// drawn afterwards is the page drawn before.
TEST_F(SymbolPlacementWindowTest, ExplodeLeavesThePageAsTheSymbolShowedIt) {
  struct Case {
    const wchar_t* path;
    int turns;
    bool flip;
    double scaleX, scaleY;
  };
  const wxSize size = canvas->GetClientSize();
  for (const Case& c : {Case{L"IEC\\Coils and relays\\Contactor coil.zdg", 2, false, 1.0, 1.0},
                        Case{L"IEC\\Supplies\\Battery.zdg", 0, true, 1.0, 1.0},
                        Case{L"IEC\\Coils and relays\\Contactor coil.zdg", 0, false, 1.8, 0.7}}) {
    SCOPED_TRACE(testing::Message() << CString(c.path).GetString() << " turns " << c.turns << " flip " << c.flip
                                    << " scales " << c.scaleX << " " << c.scaleY);
    CElem* symbol = Place(c.path, CPoint(size.x / 2, size.y / 2));
    ASSERT_NE(symbol, nullptr);
    symbol->Otoc(c.turns);
    if (c.flip) symbol->ToggleHorizontal(symbol->GetAxis().y);
    symbol->Set_Scales(c.scaleX, c.scaleY);
    symbol->UpdateSize();
    // Its labels go with it: only its drawing is compared.
    for (const auto& attribute : symbol->GetAttributesInCustody())
      if (attribute->GetLabel()) attribute->GetLabel()->SetVisible(false);
    doc->CheckPoint(L"set");
    view->Select(nullptr);
    view->Invalidate(true);
    WxTestEnv::Pump(50);
    const wxSize shownSize = canvas->GetClientSize();
    CImageSurface before(shownSize.x, shownSize.y);
    RenderView(*view, before);
    const wxImage beforeImage = ToImage(before);
    const int inked = Inked(beforeImage);
    ASSERT_GT(inked, 300);

    ASSERT_TRUE(MoveTo(Screen(symbol->GetAxis())));
    // The symbol's menu opens under the pointer; the keys walk down to Explode.
    bool opened = false;
    auto onOpen = [&](wxMenuEvent& event) {
      event.Skip();
      if (opened || !event.GetMenu()) return;
      opened = true;
      int steps = 0;
      for (const wxMenuItem* item : event.GetMenu()->GetMenuItems()) {
        if (item->IsSeparator()) continue;
        ++steps;
        if (item->GetId() == WxId(kExplode)) break;
      }
      canvas->CallAfter([steps] {
        wxUIActionSimulator keys;
        for (int i = 0; i < steps; ++i) {
          keys.Char(WXK_DOWN);
          WxTestEnv::Pump(30);
        }
        keys.Char(WXK_RETURN);
      });
    };
    canvas->Bind(wxEVT_MENU_OPEN, onOpen);
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    const bool exploded = WxTestEnv::WaitUntil([&] { return Symbols().empty(); }, 8000);
    canvas->Unbind(wxEVT_MENU_OPEN, onOpen);
    ASSERT_TRUE(opened) << "the symbol's menu opened";
    ASSERT_TRUE(exploded) << "the symbol is gone";
    ASSERT_GE(doc->GetObjectsFromCurrentLayer()->GetCount(), 3);

    view->Select(nullptr);
    WxTestEnv::Pump(50);
    const wxImage after = Render();
    const int odd = testutil::OddPixels(after, before);
    EXPECT_LT(odd * 20, inked) << odd << " pixels differ of " << inked << " inked";
    if (HasFailure()) {
      beforeImage.SaveFile(wxString(testing::TempDir()) + "explode_before.png", wxBITMAP_TYPE_PNG);
      after.SaveFile(wxString(testing::TempDir()) + "explode_after.png", wxBITMAP_TYPE_PNG);
    }

    // The page empty for the next symbol.
    CSoucastky* list = doc->GetObjectsFromCurrentLayer();
    for (int i = 0; i < list->GetCount(); ++i) list->GetAt(i)->SetSelected(1);
    view->DeleteSelection(false, false);
    WxTestEnv::Pump(50);
  }
}

}  // namespace

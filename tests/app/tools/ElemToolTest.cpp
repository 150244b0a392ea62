// The symbol tool on a diagram in a window-free view: the symbol comes at the snapped
// point with its reference, type and pin designations, cuts the wire it lands on, each
// drop is one undo step, the right button turns it, Esc deletes the pending one; while
// it lies on a wire the connection it would make is shown over the content.
#include <gtest/gtest.h>

#include <fstream>

#include "DiagramObjects.h"
#include "FakeShellUi.h"
#include "FakeViewWindow.h"
#include "FileSys.h"
#include "SettingsTestUtil.h"
#include "Surfaces.h"
#include "TestUtil.h"
#include "documents/CSoucastky.h"
#include "documents/QDocSxe.h"
#include "drawing/CText.h"
#include "electrical/CElem.h"
#include "electrical/QHradlo.h"
#include "electrical/QTrafo.h"
#include "electrical/Spoj.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "shell/CAppCore.h"
#include "tools/ElemTool.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"
#include "views/ViewPanes.h"

namespace {

using Tools::CDrawTool;
using Tools::QElemTool;

class Diagram : public QSxeDoc {
 public:
  Diagram() { m_bAutoDelete = false; }
};

using testutil::OnPage;

// Counts the explorer's refills.
class ExplorerPanes : public IViewPanes {
 public:
  ExplorerPanes() { SetViewPanes(this); }
  ~ExplorerPanes() override { SetViewPanes(nullptr); }
  void UpdateExplorer(CDocument*) override { ++refills; }
  int refills = 0;
};

class ElemToolTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    QSettings* settings = QSettings::GetInstance();
    settings->SetUseUndo(1);
    settings->SetLibPath(FileSys::ToStoredPath(testutil::SourceDir() / "library"));
    ASSERT_TRUE(doc.OnNewDocument());
    doc.AddView(&view);
    view.SetWindow(&window);
    view.OnInitialUpdate();
    saved = CDrawTool::m_nCurrentShape;
    CAppCore::SetSymbolPath(L"IEC\\Contacts\\NO contact.zdg");
    view.BeginInsertElem();
    tool = CDrawTool::GetCurrentTool();
  }
  void TearDown() override {
    QElemTool::m_pInsertedSymbol = nullptr;
    CDrawTool::m_nCurrentShape = saved;
    view.SetWindow(nullptr);
    doc.RemoveView(&view);
    FreshSettingsTest::TearDown();
  }
  CPoint Client(CPoint doc) {
    view.DocToClient(doc);
    return doc;
  }
  FakeShellUi ui;
  ExplorerPanes panes;
  FakeViewWindow window{800, 600};
  Diagram doc;
  QSxeView view;
  CDrawTool* tool = nullptr;
  int saved = 0;
};

TEST_F(ElemToolTest, PlacesTheSymbolAtTheSnappedPointAndConnectsItToTheWire) {
  ASSERT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeSymbol);
  ASSERT_NE(dynamic_cast<QElemTool*>(tool), nullptr);
  // A vertical wire through where the symbol will land, at the snapped point.
  const CPoint p = Client(CPoint(1003, 996));
  CPoint s = p;
  view.ClientToDoc(s, true);
  auto* wire = new CSpoj();
  wire->AddPoint(CPoint(s.x, s.y - 200));
  wire->AddPoint(CPoint(s.x, s.y + 200));
  doc.Add(wire);
  doc.CheckPoint(L"wire");
  const int steps = doc.GetUndoCount();

  tool->OnMouseMove(&view, 0, p);
  CElem* symbol = QElemTool::m_pInsertedSymbol;
  ASSERT_NE(symbol, nullptr);
  EXPECT_TRUE(window.HasCapture());
  EXPECT_EQ(symbol->GetPosition().CenterPoint(), s);
  // A contact is a part of the first relay's component.
  EXPECT_EQ(symbol->GetRefText(), L"-K1.1");
  EXPECT_EQ(symbol->GetOutletLabel(0), L"13");
  EXPECT_EQ(symbol->GetOutletLabel(1), L"14");
  EXPECT_EQ(view.GetSelection().GetFirstSelected(), symbol);
  std::vector<CPoint> pins;
  symbol->GetVyvody(pins);
  ASSERT_EQ(pins.size(), 2u);
  EXPECT_EQ(pins[0], CPoint(s.x, s.y - 60));
  EXPECT_EQ(pins[1], CPoint(s.x, s.y + 60));

  const int refills = panes.refills;
  tool->OnLButtonDown(&view, MK_LBUTTON, p);
  tool->OnLButtonUp(&view, 0, p);
  EXPECT_GT(panes.refills, refills);  // the explorer lists the cut wire's pieces
  EXPECT_EQ(QElemTool::m_pInsertedSymbol, nullptr);
  EXPECT_FALSE(window.HasCapture());
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeSymbol);  // the tool stays
  // The wire is cut at the pins: one piece ends on each.
  const std::vector<CSpoj*> wires = OnPage<CSpoj>(doc);
  ASSERT_EQ(wires.size(), 2u);
  std::vector<CPoint> ends;
  for (CSpoj* w : wires) {
    ends.push_back(w->GetPoint(0).ToCPoint());
    ends.push_back(w->GetPoint(w->GetPointsCount() - 1).ToCPoint());
  }
  EXPECT_NE(std::find(ends.begin(), ends.end(), pins[0]), ends.end());
  EXPECT_NE(std::find(ends.begin(), ends.end(), pins[1]), ends.end());
  // The drop and the connection it makes are one step: one undo brings back the whole
  // wire without the symbol.
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
  EXPECT_EQ(OnPage<CElem>(doc).size(), 1u);
  view.Select(nullptr);
  doc.Undo();
  EXPECT_TRUE(OnPage<CElem>(doc).empty());
  ASSERT_EQ(OnPage<CSpoj>(doc).size(), 1u);
  EXPECT_EQ(OnPage<CSpoj>(doc)[0]->GetPointsCount(), 2);
}

TEST_F(ElemToolTest, TheChosenSymbolFollowsTheMouseUntilTheClick) {
  const CPoint first(1000, 1000);
  tool->OnMouseMove(&view, 0, Client(first));
  CElem* symbol = QElemTool::m_pInsertedSymbol;
  ASSERT_NE(symbol, nullptr);
  ASSERT_EQ(symbol->GetPosition().CenterPoint(), first);
  // Moves snap to the raster; the symbol goes with the mouse.
  const CPoint second(1103, 1096);
  CPoint snapped = Client(second);
  view.ClientToDoc(snapped, true);
  ASSERT_NE(snapped, first);
  tool->OnMouseMove(&view, 0, Client(second));
  EXPECT_EQ(symbol->GetPosition().CenterPoint(), snapped);
  tool->OnLButtonDown(&view, MK_LBUTTON, Client(second));
  tool->OnLButtonUp(&view, 0, Client(second));
  ASSERT_EQ(OnPage<CElem>(doc).size(), 1u);
  EXPECT_EQ(OnPage<CElem>(doc)[0]->GetPosition().CenterPoint(), snapped);
}

TEST_F(ElemToolTest, TurnsCopiesAndEsc) {
  const CPoint p = Client(CPoint(2000, 600));
  tool->OnMouseMove(&view, 0, p);
  ASSERT_NE(QElemTool::m_pInsertedSymbol, nullptr);
  // Four right clicks bring the symbol back to its first turn.
  for (int turns : {2, 4, 6, 0}) {
    tool->OnRButtonDown(&view, MK_RBUTTON, p);
    EXPECT_EQ(QElemTool::m_pInsertedSymbol->GetTurns(), turns);
  }
  tool->OnRButtonDown(&view, MK_RBUTTON, p);
  tool->OnLButtonDown(&view, MK_LBUTTON, p);
  tool->OnLButtonUp(&view, 0, p);
  // The next move brings the next copy, with the last turn and the next number.
  const CPoint q = Client(CPoint(2400, 600));
  tool->OnMouseMove(&view, 0, q);
  CElem* second = QElemTool::m_pInsertedSymbol;
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetTurns(), 2);
  EXPECT_EQ(second->GetRefText(), L"-K1.2");
  EXPECT_EQ(OnPage<CElem>(doc).size(), 2u);
  // Esc deletes the symbol that follows the mouse; the placed one stays.
  tool->OnCancel(&view);
  EXPECT_EQ(QElemTool::m_pInsertedSymbol, nullptr);
  EXPECT_EQ(OnPage<CElem>(doc).size(), 1u);
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeSelect);
}

TEST_F(ElemToolTest, NothingToPlaceHandsOverToTheSelectTool) {
  // A chosen file that is gone, or that does not load, is named in a message.
  testutil::TempDir lib;
  std::ofstream((lib / "broken.zdg").string()) << "<document type=\"Kestrova zdg\"";
  const struct {
    CString root, path;
    const wchar_t* key;
  } cases[] = {
      {FileSys::ToStoredPath(testutil::SourceDir() / "library"), L"IEC\\missing.zdg", L"ids_could_not_find"},
      {FileSys::ToStoredPath(lib.path()), L"broken.zdg", L"ids_opening_damaged_file"},
  };
  for (const auto& c : cases) {
    QSettings::GetInstance()->SetLibPath(c.root);
    CAppCore::SetSymbolPath(c.path);
    view.BeginInsertElem();
    window.posted.clear();
    ui.echoes.clear();
    tool->OnMouseMove(&view, 0, Client(CPoint(500, 500)));
    EXPECT_EQ(QElemTool::m_pInsertedSymbol, nullptr);
    ASSERT_FALSE(window.posted.empty());
    EXPECT_EQ(window.posted.back(), Tools::kCmdSelect);
    EXPECT_TRUE(OnPage<CElem>(doc).empty());
    ASSERT_EQ(ui.echoes.size(), 1u) << ToUtf8(c.path);
    EXPECT_EQ(ui.echoes[0],
              QTranslator::GetTranslator()->TranslateString(c.key) + L"\n" + FileSys::ToSystemText(c.root + L"\\" + c.path));
  }
}

TEST_F(ElemToolTest, AGateOrTransformerIsNeverTheLastLibrarySymbol) {
  // The chosen library symbol exists; the gate and transformer kinds place their own.
  for (int kind : {Tools::kKindGate, Tools::kKindTrafo}) {
    CDrawTool::m_nObjectKind = kind;
    tool->OnMouseMove(&view, 0, Client(CPoint(500, 500)));
    CElem* placed = QElemTool::m_pInsertedSymbol;
    ASSERT_NE(placed, nullptr) << kind;
    EXPECT_EQ(dynamic_cast<QHradlo*>(placed) != nullptr, kind == Tools::kKindGate);
    EXPECT_EQ(dynamic_cast<QTrafo*>(placed) != nullptr, kind == Tools::kKindTrafo);
    view.OnEscape();
    EXPECT_TRUE(OnPage<CElem>(doc).empty()) << kind;
    view.BeginInsertElem();
  }
  CDrawTool::m_nObjectKind = Tools::kKindSymbol;
}

TEST_F(ElemToolTest, APendingSymbolTheDocumentLetGoIsForgottenNotTouched) {
  const CPoint p = Client(CPoint(1000, 1000));
  // Each way the tool meets the symbol again after the document dropped it (as when its
  // window closed or its model was reloaded): none touches it, and the next move brings
  // a new copy.
  for (int step = 0; step < 3; ++step) {
    view.BeginInsertElem();
    tool->OnMouseMove(&view, 0, p);
    CElem* lost = QElemTool::m_pInsertedSymbol;
    ASSERT_NE(lost, nullptr);
    view.Select(nullptr);
    ASSERT_EQ(doc.Remove(lost), 1);
    if (step == 0) tool->OnRButtonDown(&view, MK_RBUTTON, p);
    if (step == 1) tool->OnLButtonDown(&view, MK_LBUTTON, p), tool->OnLButtonUp(&view, 0, p);
    if (step == 2) tool->OnCancel(&view);
    EXPECT_EQ(QElemTool::m_pInsertedSymbol, nullptr) << step;
    EXPECT_FALSE(window.HasCapture()) << step;
    EXPECT_TRUE(OnPage<CElem>(doc).empty()) << step;
  }
  view.BeginInsertElem();
  tool->OnMouseMove(&view, 0, p);
  ASSERT_NE(QElemTool::m_pInsertedSymbol, nullptr);
  EXPECT_TRUE(doc.VerifyPointer(QElemTool::m_pInsertedSymbol));
  EXPECT_EQ(OnPage<CElem>(doc).size(), 1u);
}

TEST_F(ElemToolTest, LeavingOverTheLeftOrTopEdgeDeletesThePendingSymbol) {
  const struct {
    CPoint out;
    bool deleted;
  } cases[] = {{CPoint(-1, 200), true}, {CPoint(200, -1), true}, {CPoint(801, 200), false}, {CPoint(200, 601), false}};
  for (const auto& c : cases) {
    view.BeginInsertElem();
    window.posted.clear();
    tool->OnMouseMove(&view, 0, Client(CPoint(1000, 1000)));
    ASSERT_NE(QElemTool::m_pInsertedSymbol, nullptr);
    tool->OnMouseMove(&view, 0, c.out);
    if (c.deleted) {
      EXPECT_EQ(QElemTool::m_pInsertedSymbol, nullptr);
      EXPECT_TRUE(OnPage<CElem>(doc).empty());
      EXPECT_FALSE(window.HasCapture());
      ASSERT_FALSE(window.posted.empty());
      EXPECT_EQ(window.posted.back(), Tools::kCmdSelect);
    } else {
      // Still following the mouse; Esc ends it for the next case.
      EXPECT_NE(QElemTool::m_pInsertedSymbol, nullptr);
      view.ExecuteCommand(QCommonView::kCmdEscape);
      EXPECT_TRUE(OnPage<CElem>(doc).empty());
      EXPECT_FALSE(window.HasCapture());
    }
  }
}

// Whether a strongly red pixel lies within two pixels of the client point.
bool RedNear(const CImageSurface& image, CPoint p) {
  for (int dx = -2; dx <= 2; ++dx)
    for (int dy = -2; dy <= 2; ++dy) {
      const COLORREF c = image.GetPixel(p.x + dx, p.y + dy);
      if (GetRValue(c) > 200 && GetGValue(c) < 120 && GetBValue(c) < 120) return true;
    }
  return false;
}

TEST_F(ElemToolTest, ShowsTheConnectionWhileThePendingSymbolLiesOnAWire) {
  const CPoint away = Client(CPoint(1200, 900));
  const CPoint on = Client(CPoint(600, 600));
  CPoint s = on;
  view.ClientToDoc(s, true);
  auto* wire = new CSpoj();
  wire->AddPoint(CPoint(s.x, s.y - 300));
  wire->AddPoint(CPoint(s.x, s.y + 300));
  doc.Add(wire);

  tool->OnMouseMove(&view, 0, away);
  CElem* symbol = QElemTool::m_pInsertedSymbol;
  ASSERT_NE(symbol, nullptr);
  // Upright, pins above and below (the tool keeps the last turn).
  for (int i = 0; i < 4 && symbol->GetTurns() != 0; ++i) tool->OnRButtonDown(&view, MK_RBUTTON, away);
  ASSERT_EQ(symbol->GetTurns(), 0);
  tool->OnMouseMove(&view, 0, Client(CPoint(1200, 700)));
  EXPECT_EQ(view.GetConnectionPreview(), nullptr);

  const int overlays = window.overlayChanges;
  tool->OnMouseMove(&view, 0, on);
  ASSERT_EQ(view.GetConnectionPreview(), symbol);
  EXPECT_GT(window.overlayChanges, overlays);
  // Drawn over the content: the wire in red outside the pins, nothing cut yet.
  CPoint above(s.x, s.y - 200), below(s.x, s.y + 200);
  view.DocToClient(above);
  view.DocToClient(below);
  {
    CImageSurface image(800, 600, RGB(255, 255, 255));
    view.DrawOverlays(&image.GetDC());
    EXPECT_TRUE(RedNear(image, above));
    EXPECT_TRUE(RedNear(image, below));
  }
  EXPECT_EQ(OnPage<CSpoj>(doc).size(), 1u);

  // Off the wire the preview goes; with either setting off there is none.
  tool->OnMouseMove(&view, 0, away);
  EXPECT_EQ(view.GetConnectionPreview(), nullptr);
  {
    CImageSurface image(800, 600, RGB(255, 255, 255));
    view.DrawOverlays(&image.GetDC());
    EXPECT_FALSE(RedNear(image, above));
  }
  QSettings::GetInstance()->SetUseAutoConnectSymbolHilite(0);
  tool->OnMouseMove(&view, 0, on);
  EXPECT_EQ(view.GetConnectionPreview(), nullptr);
  QSettings::GetInstance()->SetUseAutoConnectSymbolHilite(1);
  QSettings::GetInstance()->SetUseAutoConnectSymbol(0);
  tool->OnMouseMove(&view, 0, away);
  tool->OnMouseMove(&view, 0, on);
  EXPECT_EQ(view.GetConnectionPreview(), nullptr);
  QSettings::GetInstance()->SetUseAutoConnectSymbol(1);

  // The drop connects it and ends the preview; so does Esc on the next one.
  tool->OnMouseMove(&view, 0, away);
  tool->OnMouseMove(&view, 0, on);
  ASSERT_EQ(view.GetConnectionPreview(), symbol);
  tool->OnLButtonDown(&view, MK_LBUTTON, on);
  tool->OnLButtonUp(&view, 0, on);
  EXPECT_EQ(view.GetConnectionPreview(), nullptr);
  EXPECT_EQ(OnPage<CSpoj>(doc).size(), 2u);
  tool->OnMouseMove(&view, 0, away);
  tool->OnMouseMove(&view, 0, Client(CPoint(s.x, s.y - 200)));  // on the upper piece
  ASSERT_NE(view.GetConnectionPreview(), nullptr);
  EXPECT_NE(view.GetConnectionPreview(), symbol);
  tool->OnCancel(&view);
  EXPECT_EQ(view.GetConnectionPreview(), nullptr);
}

TEST_F(ElemToolTest, PinLabelsGoWithTheSymbolWhileItFollowsTheMouseAndWhenItIsShifted) {
  // Where each pin label sits against the symbol's centre.
  auto offsets = [](CElem* e) {
    std::vector<CPoint> out;
    const CPoint c = e->GetPosition().CenterPoint();
    for (const char* name : {"_o1", "_o2"}) {
      auto a = e->GetAttributeByName(CString(name));
      if (!a || !a->GetLabel()) return std::vector<CPoint>{};
      const CPoint p = a->GetLabel()->GetPivot();
      out.emplace_back(p.x - c.x, p.y - c.y);
    }
    return out;
  };
  tool->OnMouseMove(&view, 0, CPoint(300, 300));
  CElem* symbol = QElemTool::m_pInsertedSymbol;
  ASSERT_NE(symbol, nullptr);
  const std::vector<CPoint> placed = offsets(symbol);
  ASSERT_EQ(placed.size(), 2u);
  for (const CPoint& at : {CPoint(380, 330), CPoint(400, 350)}) tool->OnMouseMove(&view, 0, at);
  tool->OnLButtonDown(&view, MK_LBUTTON, CPoint(400, 350));
  tool->OnLButtonUp(&view, 0, CPoint(400, 350));
  ASSERT_NE(symbol->GetPosition().CenterPoint(), CPoint(550, 550));
  EXPECT_EQ(offsets(symbol), placed);
  tool->OnCancel(&view);
  view.Select(symbol);
  ASSERT_TRUE(view.SmallShift(20, 0));
  EXPECT_EQ(offsets(symbol), placed);
}

TEST_F(ElemToolTest, PinDesignationsStayByTheirPinsWhenTheRightButtonTurnsTheSymbol) {
  CAppCore::SetSymbolPath(L"IEC\\Coils and relays\\Relay coil.zdg");
  view.BeginInsertElem();
  tool = CDrawTool::GetCurrentTool();
  const CPoint at = Client(CPoint(1000, 1000));
  tool->OnMouseMove(&view, 0, at);
  CElem* coil = QElemTool::m_pInsertedSymbol;
  ASSERT_NE(coil, nullptr);
  // Each designation's distance to its own pin, and that it is the nearest pin.
  auto check = [&](const char* when) {
    std::vector<CPoint> pins;
    coil->GetVyvody(pins);
    ASSERT_EQ(pins.size(), 2u) << when;
    for (size_t i = 0; i < 2; ++i) {
      auto a = coil->GetAttributeByName(i == 0 ? CString(L"_o1") : CString(L"_o2"));
      ASSERT_TRUE(a && a->GetLabel()) << when;
      const CPoint label = a->GetLabel()->GetPivot();
      auto dist = [&](const CPoint& p) { return std::abs(p.x - label.x) + std::abs(p.y - label.y); };
      EXPECT_LT(dist(pins[i]), dist(pins[1 - i])) << when << " label " << i;
      EXPECT_LE(dist(pins[i]), 60) << when << " label " << i;
    }
  };
  check("placed");
  tool->OnRButtonDown(&view, MK_RBUTTON, at);
  ASSERT_EQ(coil->GetTurns(), 2);
  check("turned once");
  tool->OnRButtonDown(&view, MK_RBUTTON, at);
  check("turned twice");
  tool->OnLButtonDown(&view, MK_LBUTTON, at);
  tool->OnLButtonUp(&view, 0, at);
  // The next copy comes with the turn and its designations by their pins too.
  tool->OnMouseMove(&view, 0, Client(CPoint(1400, 1000)));
  coil = QElemTool::m_pInsertedSymbol;
  ASSERT_NE(coil, nullptr);
  ASSERT_EQ(coil->GetTurns(), 4);
  check("next copy");
}

}  // namespace

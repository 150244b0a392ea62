// A wire drawn with real input between two placed symbols and saved with Ctrl+S comes
// out of the DXF converter as a LINE at the wire's points, as an independent DXF library
// reads the file.
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include "ConverterTestUtil.h"
#include "DiagramGenerator.h"
#include "FileSys.h"
#include "Markup.h"
#include "TestUtil.h"
#include "WxTestEnv.h"
#include "electrical/Spoj.h"
#include "shell/CAppCore.h"
#include "shell/ChildFrm.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "tools/CDrawTool.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"
#include "views/ViewCanvas.h"

namespace {

using testutil::WxTestEnv;
using Tools::CDrawTool;

// Drives the real application window with simulated mouse and keyboard input, then checks the
// result outside it. The suite starts one application for all its tests. The test writes a
// generated diagram to a temporary folder, opens it, draws and saves a wire, runs the converter on
// the saved file and looks for the wire among the lines read back from the DXF. Input is handled
// asynchronously, so each stage waits for a visible effect before the next begins.
class WireToDxfWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start(new KestrovaApp)); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }
};

TEST_F(WireToDxfWindowTest, AWireDrawnAndSavedBecomesALineAtItsPoints) {
  // Two symbols at (200, 200) and (360, 200), pins 40 above and below their centres.
  testutil::TempDir dir;
  const auto file = dir / "wired.sxe";
  testutil::DiagramShape shape;
  shape.pages = 1;
  shape.symbolsPerPage = 2;
  shape.kinds = 1;
  // With no wires in the generated page, a count of one later can only mean the drawn wire.
  shape.wiresPerPage = 0;
  shape.textsPerPage = 0;
  shape.titleBlock = false;
  ASSERT_TRUE(CMarkup(testutil::DiagramXml(shape)).Save(FileSys::ToStoredPath(file)));
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  main->SetSize(1024, 768);
  auto* doc = dynamic_cast<QSxeDoc*>(CAppCore::Get()->OpenDocumentFile(FileSys::ToStoredPath(file)));
  ASSERT_NE(doc, nullptr);
  CChildFrame* child = main->GetActiveChild();
  ASSERT_NE(child, nullptr);
  auto* view = dynamic_cast<QSxeView*>(child->GetActiveView());
  auto* canvas = dynamic_cast<CViewCanvas*>(child->GetViewWindow());
  ASSERT_TRUE(view && canvas);
  view->ScrollToPosition(CPoint(0, 0));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return canvas->GetPaintCount() > 0; }));
  // The current shape is static, so it outlives a view; starting from select makes the later wait
  // for the wire tool prove that the key worked.
  CDrawTool::m_nCurrentShape = Tools::kShapeSelect;

  wxUIActionSimulator sim;
  // The point is taken by value because DocToClient converts it in place.
  const auto screen = [&](CPoint p) {
    view->DocToClient(p);
    return canvas->ClientToScreen(wxPoint(p.x, p.y));
  };
  // Waits for the pointer to arrive, then pumps events so the canvas handles the move before a
  // button is pressed.
  const auto moveTo = [&](CPoint p) {
    const wxPoint s = screen(p);
    sim.MouseMove(s);
    const bool there = WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == s; });
    WxTestEnv::Pump(20);
    return there;
  };
  const auto click = [&](CPoint p) {
    if (!moveTo(p)) return false;
    sim.MouseDown(wxMOUSE_BTN_LEFT);
    WxTestEnv::Pump(20);
    sim.MouseUp(wxMOUSE_BTN_LEFT);
    WxTestEnv::Pump(30);
    return true;
  };
  const auto wires = [&] {
    std::vector<CSpoj*> out;
    doc->GetDocShared()->GetAllWiresFromCurrentLayer(out);
    return out;
  };

  // S chooses the wire tool; a click on the upper pin of each symbol draws the wire.
  ASSERT_TRUE(moveTo(CPoint(280, 100)));
  canvas->SetFocus();
  WxTestEnv::Pump(50);
  sim.Char('s');
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return CDrawTool::m_nCurrentShape == Tools::kShapeWire; }));
  ASSERT_TRUE(click(CPoint(203, 158)));
  WxTestEnv::Pump(650);  // never a double click
  ASSERT_TRUE(moveTo(CPoint(340, 162)));
  ASSERT_TRUE(click(CPoint(357, 162)));
  // The wire exists before it is finished, so the count alone is not enough: it also needs both
  // points and a connected last end.
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] {
    const std::vector<CSpoj*> w = wires();
    return w.size() == 1 && w[0]->GetPointsCount() == 2 && w[0]->Is_connected_last();
  }));
  // The wire tool starts again after a finished wire; Escape leaves it before the save.
  sim.Char(WXK_ESCAPE);
  WxTestEnv::Pump(50);

  // Ctrl+S saves the diagram where it came from.
  ASSERT_TRUE(doc->IsModified());
  sim.Char('s', wxMOD_CONTROL);
  // The cleared modified flag shows that the save is done, so the converter reads the new file.
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !doc->IsModified(); }));
  const int pageHeight = doc->GetDocShared()->GetRect().Height();

  const auto dxf = dir / "wired.dxf";
  const auto log = dir / "wired.log";
  ASSERT_EQ(convtest::Run("Tovex", {file.string(), dxf.string(), log.string()}), 0) << convtest::ReadAll(log);
  const convtest::DxfFacts facts = convtest::ReadDxfFacts(dxf);
  EXPECT_EQ(facts.auditErrors, 0);
  // DXF y grows upwards and ten diagram units make one DXF unit: with a page height of 2000, the
  // pins at y 160 land at 184, and x 200 and 360 become 20 and 36.
  const double y = (pageHeight - 160) / 10.0;
  bool found = false;
  for (const auto& l : facts.lines)
    if (std::abs(l[0] - 20) < 1e-6 && std::abs(l[1] - y) < 1e-6 && std::abs(l[2] - 36) < 1e-6 && std::abs(l[3] - y) < 1e-6)
      found = true;
  EXPECT_TRUE(found) << "no LINE from (20, " << y << ") to (36, " << y << ") among " << facts.lines.size();

  sim.MouseMove(wxPoint(1270, 1010));
  WxTestEnv::Pump(30);
  doc->SetModifiedFlag(FALSE);
  doc->OnCloseDocument();
  WxTestEnv::Pump(50);
}

}  // namespace

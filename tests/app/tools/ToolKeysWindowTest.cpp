// Tools chosen by their plain keys in the running program: the canvas looks the key up
// in the main window's accelerators, so S chooses the wire tool and Esc gives the select
// tool back, dropping the wire the tool had begun under the pointer.
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include "FileSys.h"
#include "TestUtil.h"
#include "FrameDiagram.h"
#include "WxTestEnv.h"
#include "drawing/DrawRect.h"
#include "electrical/Spoj.h"
#include "shell/CAppCore.h"
#include "shell/ChildFrm.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "tools/CDrawTool.h"
#include "tools/WireTool.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"
#include "views/ViewCanvas.h"

namespace {

using testutil::WxTestEnv;
using Tools::CDrawTool;

class ToolKeysWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start(new KestrovaApp)); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }
};

TEST_F(ToolKeysWindowTest, SChoosesTheWireToolAndEscGivesTheSelectToolBack) {
  testutil::TempDir dir;
  auto* doc = testutil::OpenDiagramInFrame(dir, "keys.sxe",
                                           {new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle)}, wxSize(1024, 768));
  ASSERT_NE(doc, nullptr);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  CChildFrame* child = main->GetActiveChild();
  ASSERT_NE(child, nullptr);
  auto* canvas = dynamic_cast<CViewCanvas*>(child->GetViewWindow());
  ASSERT_NE(canvas, nullptr);
  CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
  auto wires = [&] {
    std::vector<CSpoj*> out;
    doc->GetDocShared()->GetAllWiresFromCurrentLayer(out);
    return out.size();
  };
  const size_t before = wires();

  wxUIActionSimulator sim;
  const wxPoint inside = canvas->ClientToScreen(wxPoint(300, 250));
  sim.MouseMove(inside);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == inside; }));
  canvas->SetFocus();
  WxTestEnv::Pump(50);
  sim.Char('s');
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return CDrawTool::m_nCurrentShape == Tools::kShapeWire; }));
  // The wire tool begins its wire under the pointer.
  sim.MouseMove(inside + wxPoint(10, 10));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return wires() == before + 1; }));

  sim.Char(WXK_ESCAPE);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return CDrawTool::m_nCurrentShape == Tools::kShapeSelect; }));
  WxTestEnv::Pump(50);
  EXPECT_EQ(wires(), before);
  EXPECT_FALSE(canvas->HasCapture());

  sim.MouseMove(wxPoint(1270, 1010));
  WxTestEnv::Pump(30);
  doc->SetModifiedFlag(FALSE);
  doc->OnCloseDocument();
  WxTestEnv::Pump(50);
}

}  // namespace

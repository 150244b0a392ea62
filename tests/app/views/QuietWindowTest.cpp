// A diagram left alone in the program does nothing: the timers that poll the pointer
// (automatic scrolling at the frame's edge, the pages and layers panels' previews, the
// symbols panel's palette) run only while they have work, and the idle moments that
// follow one another answer the enabled states of the commands without walking the page
// again and paint nothing. The states still follow every change of the selection.
#include <gtest/gtest.h>

#include <wx/aui/auibar.h>

#include "DiagramGenerator.h"
#include "DiagramWindowFixture.h"
#include "FileSys.h"
#include "Markup.h"
#include "electrical/CElem.h"
#include "panels/QPanelPagesWnd.h"
#include "panels/QPanelSymbolsWnd.h"
#include "shell/CAppCore.h"
#include "shell/CommandIds.h"
#include "views/QSelection.h"
#include "views/QSxeDoc.h"

namespace {

using testutil::WxTestEnv;

class QuietWindowTest : public testutil::DiagramWindowFixture {
 protected:
  // A generated diagram of one page (100 symbols with their wires) opened in the frame.
  QSxeDoc* OpenGenerated() {
    testutil::DiagramShape shape;
    shape.pages = 1;
    shape.symbolsPerPage = 100;
    shape.wiresPerPage = 200;
    const CString path = FileSys::ToStoredPath(dir / "quiet.sxe");
    CMarkup xml;
    xml.SetDoc(testutil::DiagramXml(shape));
    if (!xml.Save(path)) return nullptr;
    main->SetSize(0, 0, 1280, 1000);
    return dynamic_cast<QSxeDoc*>(CAppCore::Get()->OpenDocumentFile(path));
  }
  wxAuiToolBar* StandardBar() { return dynamic_cast<wxAuiToolBar*>(main->GetAuiManager().GetPane("Standard").window); }
  bool CutOffered() {
    wxAuiToolBar* bar = StandardBar();
    return bar && bar->GetToolEnabled(WxId(QCommonView::kCmdCut));
  }
};

TEST_F(QuietWindowTest, ADiagramLeftAloneWalksNothingPaintsNothingAndWakesNoTimer) {
  QSettings::GetInstance()->SetUseAutoScroll(0);
  QSxeDoc* doc = OpenGenerated();
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(View(), nullptr);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Canvas()->GetPaintCount() > 0; }));
  main->OnShowPane(CMainFrame::kPanePages);
  ASSERT_NE(StandardBar(), nullptr);

  // A symbol clicked: Cut is offered; a click where nothing lies: no longer.
  const CPoint symbol(200 + 160, 200 + 140);
  ClickAt(CPoint(symbol.x, symbol.y - 29));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return View()->GetSelection().GetSelectedCount() > 0; }));
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return CutOffered(); })) << "a selected symbol can be cut";

  // Left alone, the pointer out of the way: once the toolkit's scroll bars have faded
  // (their fading repaints what lies below), idle moment after idle moment (the test's
  // pump makes one every few milliseconds), nothing is walked and nothing painted.
  sim.MouseMove(wxPoint(1270, 1015));
  ASSERT_TRUE(WxTestEnv::WaitUntil(
      [&] {
        const int before = Canvas()->GetPaintCount();
        WxTestEnv::Pump(1000);
        return Canvas()->GetPaintCount() == before;
      },
      15000));
  const int paints = Canvas()->GetPaintCount();
  const long walks = QSelection::GetWalkCount();
  WxTestEnv::Pump(1500);
  EXPECT_EQ(Canvas()->GetPaintCount(), paints) << "nothing changed, nothing painted";
  EXPECT_EQ(QSelection::GetWalkCount(), walks) << "the commands' states were known";
  // No timer polls the pointer meanwhile.
  EXPECT_FALSE(main->IsAutoScrollTimerRunning());
  if (auto* pages = dynamic_cast<QPanelPagesWnd*>(main->GetPaneWindow(CMainFrame::kPanePages)))
    EXPECT_FALSE(pages->IsTimerRunning());
  for (Slon::QPanelSymbolsWnd* symbols : {main->GetSymbolsPane(), main->GetDrawingsPane()})
    if (symbols) EXPECT_FALSE(symbols->IsTimerRunning());

  // Automatic scrolling switched on (as the settings sheet or Ctrl+K do): its timer
  // runs from the next idle moment, and stops once it is off again.
  QSettings::GetInstance()->SetUseAutoScroll(1);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return main->IsAutoScrollTimerRunning(); }));
  QSettings::GetInstance()->SetUseAutoScroll(0);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return !main->IsAutoScrollTimerRunning(); }));

  // A click where nothing lies (the window's lower right corner) deselects: Cut is no
  // longer offered.
  const wxSize client = Canvas()->GetClientSize();
  sim.MouseMove(Canvas()->ClientToScreen(wxPoint(client.x - 20, client.y - 20)));
  WxTestEnv::Pump(50);
  sim.MouseClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return View()->GetSelection().GetSelectedCount() == 0; }));
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return !CutOffered(); })) << "nothing selected, nothing to cut";
  Close(doc);
}

}  // namespace

// Mouse and keys of the editing view without a window: the right button pans or opens
// a context menu, Esc and the tool commands, arrow keys, dropped files.
#include <gtest/gtest.h>

#include "FakeShellUi.h"
#include "FileSys.h"
#include "Surfaces.h"
#include "FakeViewWindow.h"
#include "FakeZoomBoxes.h"
#include "KeyState.h"
#include "ModelTestObj.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "ViewTestDocs.h"
#include "documents/CSoucastky.h"
#include "foundation/QSettings.h"
#include "shell/CCmdUI.h"
#include "tools/CDrawTool.h"

namespace {

using testutil::ModelTestObj;

// Calls the editing view's handlers directly, with fakes for the window, the shell and the zoom
// boxes, and checks the effects on the tool, the menus, the mouse capture, the scroll position and
// the document. Mouse points are chosen in document units and turned into client points before a
// handler gets them. The current shape is a static of the tool class, so it outlives a test; the
// fixture sets it to select both before and after. The view is added to the document, given its
// window and scroll sizes, and only then activated.
void SetShape(int shape) { Tools::CDrawTool::m_nCurrentShape = shape; }

class InputView : public viewtest::TestView {
 public:
  // Only counts, in place of the base behaviour, so a click on empty paper shows up here and not
  // in window.menus.
  void OnEmptyContextMenu() override { ++emptyMenus; }
  void OpenEditDialog(CDrawObj* obj) override { edited.push_back(obj); }
  int emptyMenus = 0;
  std::vector<CDrawObj*> edited;
};

class CommonViewInputTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    SetShape(Tools::kShapeSelect);
    doc.AddView(&view);
    view.SetWindow(&window);
    view.UpdateScrollSizes();
    // The right button depends on this: once the view is deactivated, it neither pans nor opens a
    // menu.
    view.OnActivateView(true, &view, &view);
  }
  void TearDown() override {
    SetShape(Tools::kShapeSelect);
    FreshSettingsTest::TearDown();
  }
  ModelTestObj* AddObj(const char* id, const CRect& r) {
    auto* obj = new ModelTestObj(id, r);
    doc.Add(obj);
    return obj;
  }
  // Takes the point by value because DocToClient rewrites its argument. The result holds for the
  // current scroll position only, so convert after scrolling.
  CPoint ClientOf(CPoint docPoint) {
    view.DocToClient(docPoint);
    return docPoint;
  }
  // Members are destroyed in reverse order: the view goes first, before the document and the
  // window it was attached to.
  FakeShellUi ui;
  FakeZoomBoxes boxes;
  FakeViewWindow window{800, 600};
  viewtest::TestDoc doc;
  InputView view;
};

TEST_F(CommonViewInputTest, AShortRightClickOpensTheMenuOfTheObjectUnderIt) {
  ModelTestObj* obj = AddObj("line", CRect(1000, 1000, 1400, 1200));
  const CPoint at = ClientOf(CPoint(1200, 1100));
  window.pointer = at;
  view.OnRButtonDown(MK_RBUTTON, at);
  EXPECT_EQ(Tools::CDrawTool::m_nCurrentShape, Tools::kShapePan) << "the right button pans while it is held";
  view.OnRButtonUp(0, CPoint(at.x + 6, at.y + 8));  // 10 pixels away: still a click
  EXPECT_EQ(Tools::CDrawTool::m_nCurrentShape, Tools::kShapeSelect);
  ASSERT_EQ(window.menus.size(), 1u);
  EXPECT_TRUE(obj->GetSelected()) << "the object joins the selection";
  const std::vector<UINT> ids = window.LastMenuCommands();
  // Checks only that these commands are present, so further entries or another order do not fail
  // the test.
  for (UINT id : {57634u, 57635u, 1310u, 1311u, 32777u, 32778u, 33125u})
    EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
  EXPECT_EQ(std::find(ids.begin(), ids.end(), 1378u), ids.end()) << "saving a copy is for symbols";
  EXPECT_FALSE(window.captured);

  // On empty paper the empty-area hook.
  view.OnRButtonDown(MK_RBUTTON, CPoint(5, 5));
  view.OnRButtonUp(0, CPoint(5, 5));
  EXPECT_EQ(view.emptyMenus, 1);
  // Still the single menu of the first click, since the overridden hook opens none.
  EXPECT_EQ(window.menus.size(), 1u);
}

TEST_F(CommonViewInputTest, ARightDragPansAndOpensNoMenu) {
  AddObj("line", CRect(1000, 1000, 1400, 1200));
  // Larger than the 800 by 600 window, which leaves room to scroll both ways from 500, 500.
  view.SetScrollSizes(CSize(4000, 4000));
  view.ScrollToPosition(CPoint(500, 500));
  const CPoint at = ClientOf(CPoint(1200, 1100));
  view.OnRButtonDown(MK_RBUTTON, at);
  EXPECT_TRUE(window.captured) << "the pan tool holds the mouse";
  view.OnMouseMove(MK_RBUTTON, CPoint(at.x + 11, at.y - 40));
  // The scroll position moves against the pointer: 11 right gives 500 - 11 = 489, 40 up gives 500
  // + 40 = 540.
  EXPECT_EQ(view.GetScrollPosition(), CPoint(489, 540)) << "the drawing follows the pointer";
  // 11 pixels from the press, one more than the distance that still counted as a click in the test
  // before.
  view.OnRButtonUp(0, CPoint(at.x + 11, at.y));
  // Measured from the press and not added to the last move: y is back at the press height, so it
  // returns to 500 while x stays at 489.
  EXPECT_EQ(view.GetScrollPosition(), CPoint(489, 500)) << "the page ends where the button is let go";
  EXPECT_FALSE(window.captured);
  EXPECT_TRUE(window.menus.empty());
  EXPECT_EQ(view.emptyMenus, 0);
  EXPECT_EQ(Tools::CDrawTool::m_nCurrentShape, Tools::kShapeSelect) << "the select tool is back";
}

TEST_F(CommonViewInputTest, AnotherToolKeepsTheRightButtonAndAnInactiveViewIgnoresIt) {
  AddObj("line", CRect(1000, 1000, 1400, 1200));
  const CPoint at = ClientOf(CPoint(1200, 1100));
  SetShape(5);
  view.OnRButtonDown(MK_RBUTTON, at);
  // Press and release share one point, which would be a click with the select tool, so the missing
  // menu is due to the tool.
  view.OnRButtonUp(0, at);
  EXPECT_EQ(Tools::CDrawTool::m_nCurrentShape, 5) << "never pans";
  EXPECT_TRUE(window.menus.empty());

  SetShape(Tools::kShapeSelect);
  view.OnActivateView(false, nullptr, &view);
  view.OnRButtonDown(MK_RBUTTON, at);
  // Checked while the button is down, because after the release the select tool would be back even
  // if the view had panned.
  EXPECT_EQ(Tools::CDrawTool::m_nCurrentShape, Tools::kShapeSelect);
  view.OnRButtonUp(0, at);
  EXPECT_TRUE(window.menus.empty());
}

TEST_F(CommonViewInputTest, EscapeAlwaysEndsInTheSelectToolAndDeselectsOnlyWhenSetTo) {
  ModelTestObj* obj = AddObj("a", CRect(100, 100, 300, 300));
  for (int deselects : {0, 1}) {
    SCOPED_TRACE(deselects);
    QSettings::GetInstance()->SetEscDeselects(deselects);
    // Selection, tool and capture are set up again in each pass, since the pass before has ended
    // them.
    obj->SetSelected(1);
    SetShape(10);
    window.SetCapture();
    view.OnCmdMsg(QCommonView::kCmdEscape, CN_COMMAND, nullptr);
    EXPECT_EQ(Tools::CDrawTool::m_nCurrentShape, Tools::kShapeSelect);
    EXPECT_FALSE(window.captured);
    EXPECT_EQ(obj->GetSelected() != 0, deselects == 0);
    ASSERT_FALSE(ui.prompts.empty());
    EXPECT_EQ(ui.prompts.back(), 0u) << "the idle prompt";
  }
}

TEST_F(CommonViewInputTest, OpeningADocumentReturnsToTheSelectTool) {
  SetShape(10);
  view.OnInitialUpdate();
  EXPECT_EQ(Tools::CDrawTool::m_nCurrentShape, Tools::kShapeSelect);
  // Opening alone must not leave a document that counts as changed.
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(CommonViewInputTest, ToolCommandsChooseTheShapeAndMarkTheirItem) {
  struct Case {
    UINT command;
    int shape;
  };
  // The commands follow each other without a return to the select tool, so each also shows a
  // switch straight from another tool.
  for (const Case& c : {Case{32771, 4}, Case{32817, 10}, Case{32838, 11}, Case{32772, 5}, Case{33163, 8},
                        Case{32782, 9}, Case{33192, 20}, Case{32848, 12}, Case{32822, 13}}) {
    SCOPED_TRACE(c.command);
    EXPECT_TRUE(view.OnCmdMsg(c.command, CN_COMMAND, nullptr));
    EXPECT_EQ(Tools::CDrawTool::m_nCurrentShape, c.shape);
  }
  CCmdUIState line(32771);
  line.DoUpdate(&view);
  // The loop ended with shape 13, so the item of command 32771, whose shape is 4, is unticked
  // until that command runs again.
  EXPECT_EQ(line.checked, 0);
  view.OnCmdMsg(32771, CN_COMMAND, nullptr);
  line.DoUpdate(&view);
  EXPECT_EQ(line.checked, 1);
  CCmdUIState outlet(QCommonView::kCmdDrawOutlet);
  outlet.DoUpdate(&view);
  EXPECT_FALSE(outlet.enabled) << "the outlet tool belongs to the symbol view";

  // The pan command toggles with the select tool; from a drawing tool it pans.
  view.OnCmdMsg(QCommonView::kCmdPan, CN_COMMAND, nullptr);
  EXPECT_EQ(Tools::CDrawTool::m_nCurrentShape, Tools::kShapePan);
  view.OnCmdMsg(QCommonView::kCmdPan, CN_COMMAND, nullptr);
  EXPECT_EQ(Tools::CDrawTool::m_nCurrentShape, Tools::kShapeSelect);

  // Symbols only: the select tool, and the flag toggles.
  view.OnCmdMsg(QCommonView::kCmdSelectSymbols, CN_COMMAND, nullptr);
  EXPECT_TRUE(view.GetSymbolsOnly());
  view.OnCmdMsg(QCommonView::kCmdSelectSymbols, CN_COMMAND, nullptr);
  EXPECT_FALSE(view.GetSymbolsOnly());
}

TEST_F(CommonViewInputTest, ArrowKeysShiftTheSelectionByOneUnitOrElseScrollFiveLines) {
  // The last size is the scroll line, 20 units, so five lines are 100: right goes from 500 to 600,
  // then up from 500 to 400.
  view.SetScrollSizes(CSize(4000, 4000), CSize(0, 0), CSize(20, 20));
  view.ScrollToPosition(CPoint(500, 500));
  EXPECT_TRUE(view.OnKeyDown(VK_RIGHT));
  EXPECT_EQ(view.GetScrollPosition(), CPoint(600, 500)) << "nothing selected: five lines";
  EXPECT_TRUE(view.OnKeyDown(VK_UP));
  EXPECT_EQ(view.GetScrollPosition(), CPoint(600, 400));
  EXPECT_FALSE(doc.IsModified());

  ModelTestObj* a = AddObj("a", CRect(100, 100, 300, 300));
  ModelTestObj* b = AddObj("b", CRect(500, 100, 700, 300));
  a->SetSelected(1);
  // Drops earlier status texts so that the count below belongs to this key press alone.
  ui.statuses.clear();
  EXPECT_TRUE(view.OnKeyDown(VK_LEFT));
  EXPECT_EQ(a->GetPosition(), CRect(99, 100, 299, 300));
  EXPECT_EQ(b->GetPosition(), CRect(500, 100, 700, 300));
  EXPECT_EQ(view.GetScrollPosition(), CPoint(600, 400)) << "no scrolling";
  EXPECT_TRUE(doc.IsModified()) << "an undo step";
  ASSERT_EQ(ui.statuses.size(), 1u) << "one object: its position";

  b->SetSelected(1);
  ui.statuses.clear();
  view.OnKeyDown(VK_DOWN);
  EXPECT_EQ(a->GetPosition(), CRect(99, 101, 299, 301));
  EXPECT_EQ(b->GetPosition(), CRect(500, 101, 700, 301));
  EXPECT_TRUE(ui.statuses.empty()) << "no position for several objects";
  // The return value tells whether the key was used: an arrow gives true whether it moved objects
  // or scrolled.
  EXPECT_FALSE(view.OnKeyDown('Q')) << "other keys are the window's";
}

// Held or repeated arrow keys moving the same selection make one undo step, still to be
// taken while they go on; a nudge of another selection takes the step of those before
// first, and a run after the step was taken has a step of its own.
TEST_F(CommonViewInputTest, NudgesOfOneSelectionMakeOneStepAndAnotherSelectionItsOwn) {
  // The step counts below need undo switched on.
  QSettings::GetInstance()->SetUseUndo(1);
  ModelTestObj* a = AddObj("a", CRect(100, 100, 300, 300));
  ModelTestObj* b = AddObj("b", CRect(500, 100, 700, 300));
  // Taken after both objects are added, so the first recorded state holds them and counts as one.
  doc.InitialCheckPoint();
  a->SetSelected(1);
  for (UINT key : {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_LEFT}) view.OnKeyDown(key);
  // Three right and one left make +2, one down makes +1: 100, 100 becomes 102, 101.
  EXPECT_EQ(a->GetPosition(), CRect(102, 101, 302, 301)) << "every press moved one step";
  EXPECT_TRUE(doc.HasPendingStep());
  // A pending step is already counted: the initial state plus this run. For the same reason the
  // count stays 3 when RecordPendingSteps takes the second run.
  EXPECT_EQ(doc.GetUndoCount(), 2) << "the run is one step";
  // Adds b to the selection while a stays selected; the changed set is what ends the first run.
  b->SetSelected(1);
  view.OnKeyDown(VK_RIGHT);
  EXPECT_EQ(doc.GetUndoCount(), 3) << "another selection: the run before keeps its step";
  view.OnKeyDown(VK_RIGHT);
  EXPECT_EQ(b->GetPosition(), CRect(502, 100, 702, 300));
  EXPECT_EQ(doc.GetUndoCount(), 3);
  MyDoc::RecordPendingSteps();  // the keys rest
  EXPECT_FALSE(doc.HasPendingStep());
  EXPECT_EQ(doc.GetUndoCount(), 3);
  view.OnKeyDown(VK_LEFT);
  EXPECT_EQ(doc.GetUndoCount(), 4) << "the same selection again after the step: a step of its own";
}

TEST_F(CommonViewInputTest, OnlyOneDroppedImageIsTaken) {
  testutil::TempDir dir;
  // Neither path in these checks has to exist: the list length and the extension decide, and the
  // extension may be in capitals.
  EXPECT_FALSE(QCommonView::IsDropOfOneImage({}));
  EXPECT_FALSE(QCommonView::IsDropOfOneImage({L"/x/a.png", L"/x/b.png"}));
  EXPECT_FALSE(QCommonView::IsDropOfOneImage({L"/x/notes.txt"}));
  EXPECT_FALSE(view.OnDropFiles(CPoint(10, 10), {L"/x/a.png", L"/x/b.png"}));
  EXPECT_TRUE(QCommonView::IsDropOfOneImage({L"/x/photo.JPG"}));
  EXPECT_TRUE(doc.IsEmpty());

  CImageSurface picture(40, 30, RGB(200, 0, 0));
  ASSERT_TRUE(picture.SavePng(dir / "red.png"));
  const CPoint at = ClientOf(CPoint(2000, 1500));
  EXPECT_TRUE(view.OnDropFiles(at, {FileSys::ToStoredPath(dir / "red.png")}));
  ASSERT_EQ(doc.GetObjectsFromCurrentLayer()->GetCount(), 1);
  // Accepts a picture lying around the drop point or one starting there. PtInRect counts the left
  // and top edges as inside but not the right and bottom ones.
  EXPECT_TRUE(doc.GetObjectsFromCurrentLayer()->GetAt(0)->GetPosition().PtInRect(CPoint(2000, 1500)) ||
              doc.GetObjectsFromCurrentLayer()->GetAt(0)->GetPosition().TopLeft() == CPoint(2000, 1500))
      << "placed at the drop point";
  EXPECT_TRUE(doc.IsModified());
}

}  // namespace

/*
 * Checks the drawing tools' shared list and the mouse handling they inherit from their base class.
 * Tools are looked up by shape number in one static list, and the current shape, press point and
 * flags are static too, so a press through one tool can be finished by a release through another.
 * The tests that change the current shape put it back through a scope object, so later tests don't
 * inherit it.
 */
#include <gtest/gtest.h>

#include "FakeViewWindow.h"
#include "tools/CDrawTool.h"
#include "tools/SelectTool.h"
#include "views/QCommonView.h"
#include "../views/ViewTestDocs.h"

namespace {

using Tools::CDrawTool;

// Restores in the destructor, so the shape comes back however the test body is left.
struct ShapeScope {
  ShapeScope() : saved(CDrawTool::m_nCurrentShape) {}
  ~ShapeScope() { CDrawTool::m_nCurrentShape = saved; }
  int saved;
};

TEST(DrawToolListTest, FindToolReturnsTheFirstToolOfAShape) {
  const auto& tools = CDrawTool::GetTools();
  // Stops the test here if the list is too short, before the indexing below.
  ASSERT_GE(tools.size(), 3u);
  // The select tool comes first, then the pan tool; a second select tool exists.
  EXPECT_EQ(CDrawTool::FindTool(Tools::kShapeSelect), tools[0]);
  EXPECT_EQ(CDrawTool::FindTool(Tools::kShapePan), tools[1]);
  int selects = 0;
  for (CDrawTool* t : tools) selects += t->GetShape() == Tools::kShapeSelect;
  EXPECT_EQ(selects, 2);
  EXPECT_NE(tools[0], tools.back());
  EXPECT_EQ(CDrawTool::FindTool(14), nullptr);
  EXPECT_EQ(CDrawTool::FindTool(-1), nullptr);
}

TEST(DrawToolListTest, HitToleranceFollowsTheZoom) {
  // The expected values fit 600 / zoom + 1 in whole numbers: 200 gives 3 + 1, and 1000 gives 0 +
  // 1, so the tolerance stays at least 1.
  struct Case {
    int zoom, tolerance;
  } cases[] = {{100, 7}, {10, 61}, {200, 4}, {600, 2}, {1000, 1}, {5000, 1}};
  viewtest::TestView view;
  for (const Case& c : cases) {
    view.m_zoom = c.zoom;
    EXPECT_EQ(CDrawTool::GetHitTolerance(&view), c.tolerance) << c.zoom;
  }
  EXPECT_EQ(CDrawTool::GetHitTolerance(nullptr), 6);
}

TEST(DrawToolListTest, ShapeCursors) {
  EXPECT_EQ(CDrawTool::ShapeCursorResource(Tools::kShapeLine), 188);
  EXPECT_EQ(CDrawTool::ShapeCursorResource(Tools::kShapeArc3P), 350);
  EXPECT_EQ(CDrawTool::ShapeCursorResource(Tools::kShapeRect), 189);
  EXPECT_EQ(CDrawTool::ShapeCursorResource(Tools::kShapeText), 189);
}

TEST(DrawToolBaseTest, AClickWithoutMovementEndsATool) {
  ShapeScope scope;
  viewtest::TestDoc doc;
  FakeViewWindow window;  // outlives the view, which tells its window when it goes
  viewtest::TestView view;
  view.SetWindow(&window);
  // The pan tool keeps the base button-down; any tool keeping the base button-up
  // behaves as the base one does.
  CDrawTool* pan = CDrawTool::FindTool(Tools::kShapePan);
  // Neither tool used here has this shape, so a change to the select shape shows.
  CDrawTool::m_nCurrentShape = Tools::kShapeCircle;
  pan->OnLButtonDown(&view, MK_LBUTTON | MK_SHIFT, CPoint(10, 20));
  EXPECT_TRUE(window.captured);
  EXPECT_EQ(CDrawTool::m_nDownFlags, static_cast<int>(MK_LBUTTON | MK_SHIFT));
  EXPECT_EQ(CDrawTool::m_ptDown, CPoint(10, 20));
  EXPECT_EQ(CDrawTool::m_ptLast, CPoint(10, 20));
  CDrawTool* select = CDrawTool::FindTool(Tools::kShapeSelect);
  // The qualified name bypasses virtual dispatch and runs the base version. One pixel off the
  // press point counts as movement: capture ends, but the shape stays.
  select->CDrawTool::OnLButtonUp(&view, 0, CPoint(11, 20));
  EXPECT_FALSE(window.captured);
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeCircle);
  select->CDrawTool::OnLButtonUp(&view, 0, CPoint(10, 20));
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeSelect);
}

TEST(DrawToolBaseTest, LeavingTheWindowAtTheLeftOrTopCancels) {
  ShapeScope scope;
  FakeViewWindow window;  // outlives the view, which tells its window when it goes
  viewtest::TestView view;
  view.SetWindow(&window);
  CDrawTool* pan = CDrawTool::FindTool(Tools::kShapePan);
  window.captured = true;
  CDrawTool::m_nCurrentShape = Tools::kShapePan;
  // Zero is still inside; one negative coordinate is enough to cancel, as (5, -1) shows below.
  pan->CancelIfOutside(&view, CPoint(0, 0));
  pan->CancelIfOutside(&view, CPoint(900, 900));  // right and bottom do not count
  EXPECT_TRUE(window.posted.empty());
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapePan);
  pan->CancelIfOutside(&view, CPoint(5, -1));
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeSelect);
  EXPECT_EQ(window.posted, std::vector<UINT>{Tools::kCmdSelect});
  EXPECT_FALSE(window.captured);
}

}  // namespace

// The explorer in the running program: it lists the labelled objects of the open
// drawing, a click on a line selects that object in the view, the view's selection
// shows in the list, and the list follows objects added to the drawing.
#include <gtest/gtest.h>
#include <wx/uiaction.h>
#include <wx/vlbox.h>

#include "TestUtil.h"
#include "WxTestEnv.h"
#include "FileSys.h"
#include "documents/CSoucastky.h"
#include "drawing/DrawRect.h"
#include "panels/ExplorerWnd.h"
#include "shell/CAppCore.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "shell/ShellHelpers.h"
#include "views/QCommonView.h"
#include "views/QSxeDoc.h"

namespace {

using testutil::WxTestEnv;

class ExplorerWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start(new KestrovaApp)); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }
};

TEST_F(ExplorerWindowTest, ListsTheDrawingAndSelectsWithTheView) {
  testutil::TempDir dir;
  const CString path = FileSys::ToStoredPath(dir / "explorer.sxe");
  {
    QSxeDoc doc;
    doc.m_bAutoDelete = false;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.Add(new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle));
    doc.Add(new QRect(CRect(2400, 400, 3600, 1200), CDrawObj::shapeEllipse));
    ASSERT_TRUE(doc.WriteToFile(path));
  }
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  main->SetSize(1100, 900);
  auto* doc = dynamic_cast<QSxeDoc*>(CAppCore::Get()->OpenDocumentFile(path));
  ASSERT_NE(doc, nullptr);
  CSoucastky* objects = doc->GetObjectsFromCurrentLayer();
  ASSERT_EQ(objects->GetCount(), 2);
  CDrawObj* first = objects->GetAt(0);
  CDrawObj* second = objects->GetAt(1);

  main->OnShowPane(CMainFrame::kPaneExplorer);
  ASSERT_TRUE(main->GetAuiManager().GetPane("pane107").IsShown());
  CExplorerWnd* window = main->GetExplorerWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(QExplorer::GetInstance(), &window->GetExplorer());
  WxTestEnv::Pump(100);
  wxVListBox* list = window->GetList();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return list->GetItemCount() == 2; }));
  const auto& lines = window->GetExplorer().GetLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].obj, first);
  EXPECT_EQ(lines[1].obj, second);
  EXPECT_EQ(lines[0].text, first->GetLabelForListOfObjects());

  auto* view = dynamic_cast<QCommonView*>(GetActiveView());
  ASSERT_NE(view, nullptr);

  // The list's control id is no command the frame would disable.
  EXPECT_TRUE(list->IsEnabled());

  // A click on the second line selects that object alone in the view.
  const wxRect row = list->GetItemRect(1);
  wxUIActionSimulator sim;
  sim.MouseMove(list->ClientToScreen(wxPoint(row.x + 20, row.y + row.height / 2)));
  WxTestEnv::Pump(50);
  sim.MouseClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] {
    return view->GetSelection().GetSelectedCount() == 1 && view->GetSelection().GetFirstSelected() == second;
  }));
  EXPECT_EQ(window->GetExplorer().GetSelection(), 1);
  EXPECT_TRUE(window->GetExplorer().CanMoveBackwards());
  EXPECT_FALSE(window->GetExplorer().CanMoveForward());

  // The view's selection shows in the list.
  view->Select(first);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return list->GetSelection() == 0; }));
  EXPECT_EQ(window->GetExplorer().GetSelection(), 0);
  view->Select(nullptr);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return list->GetSelection() == wxNOT_FOUND; }));

  // The list follows the drawing when the view refills the explorer.
  doc->Add(new QRect(CRect(400, 2400, 1600, 3200), CDrawObj::shapeRectangle));
  view->UpdateExplorer();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return list->GetItemCount() == 3; }));

  doc->SetModifiedFlag(FALSE);
  doc->OnCloseDocument();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return list->GetItemCount() == 0; }));
}

}  // namespace

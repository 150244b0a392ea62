// The explorer in the running program: it lists the labelled objects of the open
// drawing, a click on a line selects that object in the view, the view's selection
// shows in the list, the list follows objects added to the drawing, and a line dragged
// onto another puts its object just before the other's in the drawing order.
#include <gtest/gtest.h>
#include <wx/uiaction.h>
#include <wx/vlbox.h>

#include <algorithm>

#include "TestUtil.h"
#include "FrameDiagram.h"
#include "WxTestEnv.h"
#include "FileSys.h"
#include "documents/CSoucastky.h"
#include "drawing/DrawRect.h"
#include "electrical/Spoj.h"
#include "foundation/QSettings.h"
#include "panels/ExplorerWnd.h"
#include "shell/CAppCore.h"
#include "shell/CommandIds.h"
#include "shell/CDocManager.h"
#include "shell/ChildFrm.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "shell/ShellHelpers.h"
#include "views/QCommonView.h"
#include "views/ViewCanvas.h"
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
  auto* doc = testutil::OpenDiagramInFrame(dir, "explorer.sxe",
                                           {new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle),
                                            new QRect(CRect(2400, 400, 3600, 1200), CDrawObj::shapeEllipse)});
  ASSERT_NE(doc, nullptr);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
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

  // Delete in the list deletes the object of the chosen line, with one undo step.
  QSettings::GetInstance()->SetConfirmDel(0);
  const wxRect firstRow = list->GetItemRect(0);
  sim.MouseMove(list->ClientToScreen(wxPoint(firstRow.x + 20, firstRow.y + firstRow.height / 2)));
  WxTestEnv::Pump(50);
  sim.MouseClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return view->GetSelection().GetFirstSelected() == first; }));
  list->SetFocus();
  WxTestEnv::Pump(50);
  const int steps = doc->GetUndoCount();
  sim.Char(WXK_DELETE);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return list->GetItemCount() == 2; }));
  EXPECT_EQ(objects->Find(first), -1);
  EXPECT_EQ(objects->GetCount(), 2);
  EXPECT_EQ(doc->GetUndoCount(), steps + 1);
  EXPECT_NE(window->GetExplorer().GetLines()[0].obj, first);

  // Another page: the list shows that page's objects, and the first page's again on return.
  const int firstPage = doc->GetCurrentPageIndex();
  const int other = doc->AddPageByName(L"second");
  ASSERT_GE(other, 0);
  doc->SetCurrentPage(other, false);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return list->GetItemCount() == 0; }));
  EXPECT_TRUE(window->GetExplorer().GetLines().empty());
  doc->SetCurrentPage(firstPage, false);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return list->GetItemCount() == 2; }));

  doc->SetModifiedFlag(FALSE);
  doc->OnCloseDocument();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return list->GetItemCount() == 0; }));
}

// The pointer pressed on one line of the list, moved with the button held and released
// elsewhere, as a user drags.
void DragInList(wxVListBox* list, int fromLine, const wxPoint& to) {
  const wxRect from = list->GetItemRect(fromLine);
  wxUIActionSimulator sim;
  sim.MouseMove(list->ClientToScreen(wxPoint(from.x + 20, from.y + from.height / 2)));
  WxTestEnv::Pump(50);
  sim.MouseDown(wxMOUSE_BTN_LEFT);
  WxTestEnv::Pump(50);
  const wxPoint start(from.x + 20, from.y + from.height / 2);
  for (int step = 1; step <= 4; ++step) {
    sim.MouseMove(list->ClientToScreen(start + (to - start) * step / 4));
    WxTestEnv::Pump(30);
  }
  sim.MouseUp(wxMOUSE_BTN_LEFT);
  WxTestEnv::Pump(50);
}

wxPoint MiddleOfLine(wxVListBox* list, int line) {
  const wxRect r = list->GetItemRect(line);
  return {r.x + 20, r.y + r.height / 2};
}

TEST_F(ExplorerWindowTest, DraggingALineReordersTheDrawing) {
  testutil::TempDir dir;
  auto* doc = testutil::OpenDiagramInFrame(dir, "order.sxe",
                                           {new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle),
                                            new QRect(CRect(2400, 400, 3600, 1200), CDrawObj::shapeEllipse),
                                            new QRect(CRect(400, 2400, 1600, 3200), CDrawObj::shapeRoundRectangle)});
  ASSERT_NE(doc, nullptr);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  CSoucastky* objects = doc->GetObjectsFromCurrentLayer();
  ASSERT_EQ(objects->GetCount(), 3);
  CDrawObj* const a = objects->GetAt(0);
  CDrawObj* const b = objects->GetAt(1);
  CDrawObj* const c = objects->GetAt(2);
  auto order = [&] {
    std::vector<CDrawObj*> out;
    CSoucastky* now = doc->GetObjectsFromCurrentLayer();
    for (int i = 0; i < now->GetCount(); ++i) out.push_back(now->GetAt(i));
    return out;
  };
  auto labels = [&] {
    std::vector<CString> out;
    CSoucastky* now = doc->GetObjectsFromCurrentLayer();
    for (int i = 0; i < now->GetCount(); ++i) out.push_back(now->GetAt(i)->GetLabelForListOfObjects());
    return out;
  };
  const std::vector<CString> labelsBefore = labels();
  ASSERT_NE(labelsBefore[0], labelsBefore[1]);
  ASSERT_NE(labelsBefore[1], labelsBefore[2]);
  ASSERT_NE(labelsBefore[0], labelsBefore[2]);

  main->OnShowPane(CMainFrame::kPaneExplorer);
  CExplorerWnd* window = main->GetExplorerWindow();
  ASSERT_NE(window, nullptr);
  WxTestEnv::Pump(100);
  wxVListBox* list = window->GetList();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return list->GetItemCount() == 3; }));
  const QExplorer& explorer = window->GetExplorer();
  auto listed = [&] {
    std::vector<CDrawObj*> out;
    for (const ExplorerLine& l : explorer.GetLines()) out.push_back(l.obj);
    return out;
  };
  auto* view = dynamic_cast<QCommonView*>(GetActiveView());
  ASSERT_NE(view, nullptr);
  auto* canvas = dynamic_cast<CViewCanvas*>(view->GetWindow());
  ASSERT_NE(canvas, nullptr);
  const int undoSteps = doc->GetUndoCount();

  // Pressed and released on one line without moving: that line is chosen, nothing moves.
  {
    wxUIActionSimulator sim;
    sim.MouseMove(list->ClientToScreen(MiddleOfLine(list, 2)));
    WxTestEnv::Pump(50);
    sim.MouseClick();
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return view->GetSelection().GetFirstSelected() == c; }));
    WxTestEnv::Pump(100);
    EXPECT_EQ(order(), (std::vector<CDrawObj*>{a, b, c}));
    EXPECT_EQ(listed(), (std::vector<CDrawObj*>{a, b, c}));
    EXPECT_EQ(doc->GetUndoCount(), undoSteps);
  }

  // Dragged from the list out over the view: dropped outside the list, nothing moves.
  DragInList(list, 0, list->ScreenToClient(canvas->ClientToScreen(wxPoint(200, 200))));
  WxTestEnv::Pump(200);
  EXPECT_EQ(order(), (std::vector<CDrawObj*>{a, b, c}));
  EXPECT_EQ(listed(), (std::vector<CDrawObj*>{a, b, c}));
  EXPECT_EQ(doc->GetUndoCount(), undoSteps);

  // Dropped on the next line: the line already stands just before it, nothing moves.
  DragInList(list, 0, MiddleOfLine(list, 1));
  WxTestEnv::Pump(200);
  EXPECT_EQ(order(), (std::vector<CDrawObj*>{a, b, c}));
  EXPECT_EQ(doc->GetUndoCount(), undoSteps);

  // The first line dragged onto the last: its object is drawn just before the last one,
  // as one undo step; the list shows that order and the view is painted anew.
  WxTestEnv::Pump(100);
  const int paints = canvas->GetPaintCount();
  DragInList(list, 0, MiddleOfLine(list, 2));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return order() == std::vector<CDrawObj*>{b, a, c}; }))
      << "the drawing order did not change";
  EXPECT_EQ(doc->GetUndoCount(), undoSteps + 1);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return listed() == std::vector<CDrawObj*>{b, a, c}; }));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return canvas->GetPaintCount() > paints; }));
  EXPECT_EQ(list->GetSelection(), 1);

  // The last line dragged onto the first.
  DragInList(list, 2, MiddleOfLine(list, 0));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return order() == std::vector<CDrawObj*>{c, b, a}; }));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return listed() == std::vector<CDrawObj*>{c, b, a}; }));
  EXPECT_EQ(doc->GetUndoCount(), undoSteps + 2);

  // One undo step back is the order before that drag; two are the order as opened.
  doc->Undo();
  EXPECT_EQ(labels(), (std::vector<CString>{labelsBefore[1], labelsBefore[0], labelsBefore[2]}));
  doc->Undo();
  EXPECT_EQ(labels(), labelsBefore);
  view->UpdateExplorer();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return list->GetItemCount() == 3; }));

  doc->SetModifiedFlag(FALSE);
  doc->OnCloseDocument();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return list->GetItemCount() == 0; }));
}

// A command that changes the labels of objects (a paste renumbering its wires as it is
// dropped, a nudge renaming a wire) records its step: the list then shows what a fresh
// load shows, without the command telling it.
TEST_F(ExplorerWindowTest, AfterEveryRecordedChangeTheLinesAreThoseOfAFreshLoad) {
  testutil::TempDir dir;
  auto* doc = testutil::OpenDiagramInFrame(dir, "labels.sxe", {new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle)});
  ASSERT_NE(doc, nullptr);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  main->OnShowPane(CMainFrame::kPaneExplorer);
  CExplorerWnd* window = main->GetExplorerWindow();
  ASSERT_NE(window, nullptr);
  // The drawing takes the keyboard with a click, as the user gives it.
  auto* canvas = dynamic_cast<CViewCanvas*>(main->GetActiveChild()->GetViewWindow());
  ASSERT_NE(canvas, nullptr);
  wxUIActionSimulator sim;
  WxTestEnv::ClickAt(sim, canvas->ClientToScreen(wxPoint(canvas->GetClientSize().x - 20, canvas->GetClientSize().y - 20)));
  WxTestEnv::Pump(100);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return GetActiveDocument() == doc; }));
  auto* wire = new CSpoj();
  wire->AddPoint(CPoint(400, 2000));
  wire->AddPoint(CPoint(2400, 2000));
  doc->AddWire(wire);
  doc->CheckPoint(L"wire");
  const auto fresh = [&] {
    std::vector<CString> out;
    CSoucastky* now = doc->GetObjectsFromCurrentLayer();
    for (int i = 0; i < now->GetCount(); ++i)
      if (const CString label = now->GetAt(i)->GetLabelForListOfObjects(); !label.IsEmpty()) out.push_back(label);
    return out;
  };
  const auto shown = [&] {
    std::vector<CString> out;
    for (const ExplorerLine& line : window->GetExplorer().GetLines()) out.push_back(line.text);
    return out;
  };
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return shown() == fresh(); }));
  const CString before = wire->GetLabelForListOfObjects();
  wire->SetCable(L"-W1");
  ASSERT_NE(wire->GetLabelForListOfObjects(), before);
  doc->CheckPoint(L"cabled");
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return shown() == fresh(); }));
  const std::vector<CString> lines = shown();
  EXPECT_NE(std::find(lines.begin(), lines.end(), wire->GetLabelForListOfObjects()), lines.end());
  doc->SetModifiedFlag(false);
  doc->OnCloseDocument();
  WxTestEnv::Pump(50);
}

// The last document closed: by Ctrl+W (also with the pane hidden while the drawing was
// open, or after a second drawing was closed the same way), by File > Close before the
// drawing had the keyboard, or by Window > Close All over two drawings. The explorer lists
// nothing then, not a closed drawing's objects.
TEST_F(ExplorerWindowTest, ClosingTheLastDocumentEmptiesTheList) {
  testutil::TempDir dir;
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  CAppCore::Get()->GetDocManager().CloseAllDocuments();
  main->OnShowPane(CMainFrame::kPaneExplorer);
  CExplorerWnd* window = main->GetExplorerWindow();
  ASSERT_NE(window, nullptr);
  wxVListBox* list = window->GetList();
  wxUIActionSimulator sim;
  // The drawing takes the keyboard with a click, as the user gives it.
  auto click = [&] {
    auto* canvas = dynamic_cast<CViewCanvas*>(main->GetActiveChild()->GetViewWindow());
    if (!canvas) return false;
    WxTestEnv::ClickAt(sim, canvas->ClientToScreen(wxPoint(canvas->GetClientSize().x - 20, canvas->GetClientSize().y - 20)));
    WxTestEnv::Pump(100);
    return true;
  };
  auto open = [&](const char* name) {
    return testutil::OpenDiagramInFrame(dir, name,
                                        {new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle),
                                         new QRect(CRect(2400, 400, 3600, 1200), CDrawObj::shapeEllipse)}) != nullptr;
  };
  enum class How { CtrlW, PaneHiddenCtrlW, TwoCtrlWEach, MenuCloseUnclicked, CloseAllOfTwo };
  struct Case {
    const char* name;
    How how;
  };
  for (const Case& c : {Case{"Ctrl+W", How::CtrlW}, Case{"pane hidden, Ctrl+W", How::PaneHiddenCtrlW},
                        Case{"two, Ctrl+W each", How::TwoCtrlWEach},
                        Case{"File > Close, never clicked", How::MenuCloseUnclicked},
                        Case{"two, Window > Close All", How::CloseAllOfTwo}}) {
    SCOPED_TRACE(c.name);
    main->OnShowPane(CMainFrame::kPaneExplorer);
    if (c.how == How::PaneHiddenCtrlW) {
      main->GetAuiManager().GetPane("pane107").Hide();
      main->GetAuiManager().Update();
    }
    WxTestEnv::Pump(100);
    ASSERT_TRUE(open("first.sxe"));
    if (c.how != How::MenuCloseUnclicked) ASSERT_TRUE(click());
    if (c.how == How::TwoCtrlWEach || c.how == How::CloseAllOfTwo) ASSERT_TRUE(open("second.sxe") && click());
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return window->GetExplorer().GetLines().size() == 2; }));
    if (c.how == How::CloseAllOfTwo) {
      wxCommandEvent closeAll(wxEVT_MENU, WxId(Cmd::WindowCloseAll));
      main->GetEventHandler()->ProcessEvent(closeAll);
    } else if (c.how == How::MenuCloseUnclicked) {
      wxCommandEvent close(wxEVT_MENU, WxId(Cmd::FileClose));
      main->GetEventHandler()->ProcessEvent(close);
    } else {
      if (c.how == How::TwoCtrlWEach) {
        sim.Char('w', wxMOD_CONTROL);
        ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return CAppCore::Get()->GetDocManager().GetOpenDocumentCount() == 1; }));
        WxTestEnv::Pump(200);
        ASSERT_TRUE(click());
      }
      sim.Char('w', wxMOD_CONTROL);
    }
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return main->GetActiveChild() == nullptr; }));
    main->OnShowPane(CMainFrame::kPaneExplorer);
    EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return list->GetItemCount() == 0; }, 1000)) << list->GetItemCount();
    EXPECT_TRUE(window->GetExplorer().GetLines().empty());
  }
}

}  // namespace

// Two windows of one diagram, each on a page of its own, with real input: the panes, the
// status bar, clicks and Delete act on the page the active window shows; and the status
// bar names the page shown, also a report page and the page an undo leaves.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>

#include "DiagramWindowFixture.h"
#include "FileSys.h"
#include "documents/CSoucastky.h"
#include "documents/QDocSxe.h"
#include "drawing/DrawRect.h"
#include "panels/ExplorerWnd.h"
#include "panels/QExplorer.h"
#include "panels/QListBoxWithKeyboard.h"
#include "panels/QPanelPages.h"
#include "panels/QPanelPagesWnd.h"
#include "reports/QReportView.h"
#include "shell/CAppCore.h"
#include "shell/ColoredStatusBar.h"
#include "shell/CommandIds.h"
#include "views/QSxeDoc.h"

namespace {

using testutil::WxTestEnv;

class WindowPagesWindowTest : public testutil::DiagramWindowFixture {
 protected:
  // A diagram of pages "1" and "CTRL", each with two rectangles, written and opened on
  // page "1".
  QSxeDoc* OpenTwoPages() {
    const CString path = FileSys::ToStoredPath(dir / "two-pages.sxe");
    {
      QSxeDoc doc;
      doc.m_bAutoDelete = false;
      if (!doc.OnNewDocument()) return nullptr;
      doc.Add(new QRect(kA, CDrawObj::shapeRectangle));
      doc.Add(new QRect(kC, CDrawObj::shapeRectangle));
      doc.AddPageByName(L"CTRL");
      doc.Add(new QRect(kB, CDrawObj::shapeRectangle));
      doc.Add(new QRect(kD, CDrawObj::shapeRectangle));
      doc.SetCurrentPage(0, false);
      if (!doc.WriteToFile(path)) return nullptr;
    }
    main->SetSize(1100, 900);
    return dynamic_cast<QSxeDoc*>(CAppCore::Get()->OpenDocumentFile(path));
  }

  QListBoxWithKeyboard* PagesList() {
    auto* pane = dynamic_cast<QPanelPagesWnd*>(main->GetPaneWindow(CMainFrame::kPanePages));
    return pane ? pane->GetList() : nullptr;
  }
  void ClickPageLine(int line) {
    QListBoxWithKeyboard* list = PagesList();
    const wxRect r = list->GetItemRect(static_cast<size_t>(line));
    const wxPoint at = list->ClientToScreen(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
    sim.MouseMove(at);
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == at; }));
    WxTestEnv::Pump(30);
    sim.MouseClick();
    WxTestEnv::Pump(80);
  }
  // A click on the window's tab; the tab row may still be laid out, so it is read anew
  // and the click repeated a few times.
  bool ClickTab(CChildFrame* child) {
    wxAuiNotebook* book = main->GetNotebook();
    for (int attempt = 0; attempt < 3; ++attempt) {
      WxTestEnv::Pump(50);
      wxAuiTabCtrl* tabs = nullptr;
      int index = -1;
      if (!book->FindTab(child, &tabs, &index) || !tabs) return false;
      const wxRect r = tabs->GetPage(static_cast<size_t>(index)).rect;
      if (r.IsEmpty() || !tabs->IsShownOnScreen()) continue;
      const wxPoint at = tabs->ClientToScreen(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
      sim.MouseMove(at);
      if (!WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == at; }, 2000)) continue;
      WxTestEnv::Pump(30);
      sim.MouseClick();
      if (WxTestEnv::WaitUntil([&] { return main->GetActiveChild() == child; }, 2000)) return true;
    }
    return false;
  }
  // The page the status bar names: the text between "/" and the zone or the coordinates.
  CString PageInStatus() {
    const CString text(main->GetColoredStatusBar()->GetStatusText(CColoredStatusBarCtrl::kCoordinates).wc_str());
    if (text.IsEmpty() || text[0] != L'/') return L"<" + text + L">";
    int end = 1;
    while (end < text.GetLength() && text[end] != L'.' && text.Mid(end, 2) != L"  ") ++end;
    return text.Mid(1, end - 1);
  }
  std::vector<CDrawObj*> ExplorerObjects() {
    std::vector<CDrawObj*> objects;
    for (const auto& line : main->GetExplorerWindow()->GetExplorer().GetLines()) objects.push_back(line.obj);
    return objects;
  }
  static std::vector<CDrawObj*> Objects(QDocSxe* page) {
    std::vector<CDrawObj*> objects;
    CSoucastky* list = page->GetObjectsFromCurrentLayer();
    for (int i = 0; i < list->GetCount(); ++i) objects.push_back(list->GetAt(i));
    return objects;
  }
  // Whether the window's canvas (the active one's by default) shows a line near the
  // document point.
  bool InkAt(const CPoint& docPoint, CChildFrame* child = nullptr) {
    if (!child) child = main->GetActiveChild();
    auto* canvas = dynamic_cast<CViewCanvas*>(child->GetViewWindow());
    const wxImage shown = WxTestEnv::Capture(canvas);
    CPoint p = docPoint;
    canvas->GetView()->DocToClient(p);
    for (int y = p.y - 3; y <= p.y + 3; ++y)
      for (int x = p.x - 3; x <= p.x + 3; ++x)
        if (x >= 0 && y >= 0 && x < shown.GetWidth() && y < shown.GetHeight() && shown.GetRed(x, y) < 100 &&
            shown.GetGreen(x, y) < 100 && shown.GetBlue(x, y) < 100)
          return true;
    return false;
  }
  // The left edge of a rectangle, half way down.
  static CPoint Edge(const CRect& r) { return CPoint(r.left, (r.top + r.bottom) / 2); }

  inline static const CRect kA{150, 150, 450, 400}, kC{600, 150, 900, 400};
  inline static const CRect kB{150, 600, 450, 850}, kD{600, 600, 900, 850};
};

// Window > New Window, the new window turned to page CTRL in the pages pane: the first
// window still shows page "1", and whenever it is active the panes, the status bar, the
// clicks and Delete are page "1"'s; in the second window they are CTRL's.
TEST_F(WindowPagesWindowTest, EachWindowShowsItsOwnPageAndEverythingActsOnIt) {
  QSxeDoc* doc = OpenTwoPages();
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(doc->GetPageCount(), 2);
  ASSERT_EQ(doc->GetCurrentPageIndex(), 0);
  QDocSxe* one = doc->GetPageDoc(0);
  QDocSxe* ctrl = doc->GetPageDoc(1);
  const std::vector<CDrawObj*> onOne = Objects(one), onCtrl = Objects(ctrl);
  ASSERT_EQ(onOne.size(), 2u);
  ASSERT_EQ(onCtrl.size(), 2u);
  CDrawObj *a = onOne[0], *c = onOne[1], *b = onCtrl[0], *d = onCtrl[1];
  main->OnShowPane(CMainFrame::kPanePages);
  main->OnShowPane(CMainFrame::kPaneExplorer);
  ASSERT_NE(PagesList(), nullptr);
  ASSERT_NE(main->GetExplorerWindow(), nullptr);
  CChildFrame* first = main->GetActiveChild();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return PagesList()->GetItemCount() == 2; }));

  main->ProcessCommand(WxId(Cmd::WindowNew));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return main->GetActiveChild() != first; }));
  CChildFrame* second = main->GetActiveChild();
  ASSERT_EQ(second->GetActiveDocument(), doc);
  ClickPageLine(1);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetCurrentPageIndex() == 1; }));
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return PageInStatus() == L"CTRL"; })) << PageInStatus().GetString();

  // Back in the first window: page "1" everywhere.
  ASSERT_TRUE(ClickTab(first));
  auto showsPageOne = [&](const char* when) {
    EXPECT_EQ(doc->GetCurrentPageIndex(), 0) << when;
    EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return PagesList()->GetSelection() == 0; })) << when;
    EXPECT_TRUE(WxTestEnv::WaitUntil([&] {
      const auto listed = ExplorerObjects();
      return std::find(listed.begin(), listed.end(), c) != listed.end() &&
             std::find(listed.begin(), listed.end(), d) == listed.end();
    })) << when;
    EXPECT_EQ(PageInStatus(), L"1") << when;
  };
  showsPageOne("first window");
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return InkAt(Edge(kA)) && !InkAt(Edge(kB)); })) << "page 1 on the screen";

  // Empty paper of page "1" where CTRL has a rectangle: nothing is selected, and the view
  // stays where it is.
  QSxeView* view = View();
  const CPoint scroll = view->GetScrollPosition();
  ClickAt(Edge(kB));
  EXPECT_EQ(view->GetSelection().GetSelectedCount(), 0);
  EXPECT_EQ(doc->GetCurrentPageIndex(), 0);
  EXPECT_EQ(view->GetScrollPosition(), scroll);

  // A click on rectangle A and Delete: A goes, nothing else.
  ClickAt(Edge(kA));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return view->GetSelection().GetFirstSelected() == a; }));
  sim.Char(WXK_DELETE);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Objects(one).size() == 1; }));
  EXPECT_EQ(Objects(one), std::vector<CDrawObj*>{c});
  EXPECT_EQ(Objects(ctrl), (std::vector<CDrawObj*>{b, d}));

  // The second window: CTRL everywhere, and its click and Delete act there.
  ASSERT_TRUE(ClickTab(second));
  EXPECT_EQ(doc->GetCurrentPageIndex(), 1);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return PagesList()->GetSelection() == 1; }));
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] {
    const auto listed = ExplorerObjects();
    return std::find(listed.begin(), listed.end(), d) != listed.end() &&
           std::find(listed.begin(), listed.end(), c) == listed.end();
  }));
  EXPECT_EQ(PageInStatus(), L"CTRL");
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return InkAt(Edge(kB)) && !InkAt(Edge(kA)); })) << "CTRL on the screen";
  ClickAt(Edge(kB));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return View()->GetSelection().GetFirstSelected() == b; }));
  sim.Char(WXK_DELETE);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Objects(ctrl).size() == 1; }));
  EXPECT_EQ(Objects(ctrl), std::vector<CDrawObj*>{d});
  EXPECT_EQ(Objects(one), std::vector<CDrawObj*>{c});

  // Back and forth once more, then the second window closed: the first keeps page "1".
  ASSERT_TRUE(ClickTab(first));
  showsPageOne("first window again");
  ASSERT_TRUE(ClickTab(second));
  EXPECT_EQ(doc->GetCurrentPageIndex(), 1);
  wxAuiNotebook* book = main->GetNotebook();
  wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, book->GetId());
  close.SetSelection(book->GetPageIndex(second));
  close.SetEventObject(book);
  book->GetEventHandler()->ProcessEvent(close);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return book->GetPageIndex(second) == wxNOT_FOUND; }));
  ASSERT_EQ(main->GetActiveChild(), first);
  WxTestEnv::Pump(100);
  showsPageOne("second window closed");
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return InkAt(Edge(kC)) && !InkAt(Edge(kD)); }))
      << "page 1 on the screen";

  Close(doc);
}

// The status bar names the page shown: a report page, and the page an undo of a pasted
// page leaves, with the mouse standing still.
TEST_F(WindowPagesWindowTest, TheStatusBarNamesThePageShown) {
  QSxeDoc* doc = OpenTwoPages();
  ASSERT_NE(doc, nullptr);
  const int report = doc->AddSpecialPage(PAGE_TYPE_LOC, 1);
  ASSERT_EQ(report, 2);
  main->OnShowPane(CMainFrame::kPanePages);
  ASSERT_NE(PagesList(), nullptr);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return PagesList()->GetItemCount() == 3; }));
  ClickPageLine(1);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetCurrentPageIndex() == 1 && View(); }));
  MoveTo(CPoint(1000, 900));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return PageInStatus() == L"CTRL"; })) << PageInStatus().GetString();

  // The list of cables: its name, not CTRL's with the pointer's place.
  ClickPageLine(report);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] {
    return dynamic_cast<QReportView*>(main->GetActiveChild()->GetActiveView()) != nullptr;
  }));
  CStringArray names;
  doc->GetListOfPageNames(names);
  EXPECT_EQ(PageInStatus(), names[report]);
  EXPECT_EQ(main->GetColoredStatusBar()->GetStatusText(CColoredStatusBarCtrl::kCoordinates).Find("x="), wxNOT_FOUND);

  // CTRL again; its page pasted as a new page after it, then Ctrl+Z with the mouse still.
  ClickPageLine(1);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetCurrentPageIndex() == 1 && View(); }));
  ASSERT_TRUE(doc->CopyPage(1));
  QPanelPages& panel = dynamic_cast<QPanelPagesWnd*>(main->GetPaneWindow(CMainFrame::kPanePages))->GetPanel();
  panel.Execute(QPanelPages::kCmdPaste);
  ASSERT_EQ(doc->GetPageCount(), 4);
  const CString pasted = doc->GetCurrentPageName();
  ASSERT_NE(pasted, L"CTRL");
  MoveTo(CPoint(1000, 900));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return PageInStatus() == pasted; })) << PageInStatus().GetString();
  Canvas()->SetFocus();
  WxTestEnv::Pump(30);
  sim.Char('z', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetPageCount() == 3; }));
  WxTestEnv::Pump(100);
  EXPECT_EQ(PageInStatus(), doc->GetCollectionPages()->GetCurrentPage().GetName());
  EXPECT_NE(PageInStatus(), pasted);

  Close(doc);
}

// Tiled side by side, each window draws its own page; a click on the window that is not
// active makes it active and acts on its page, while the other keeps showing its own.
TEST_F(WindowPagesWindowTest, TiledWindowsDrawTheirOwnPagesAndAClickActsInTheWindowClicked) {
  QSxeDoc* doc = OpenTwoPages();
  ASSERT_NE(doc, nullptr);
  QDocSxe* one = doc->GetPageDoc(0);
  QDocSxe* ctrl = doc->GetPageDoc(1);
  const std::vector<CDrawObj*> onOne = Objects(one), onCtrl = Objects(ctrl);
  main->OnShowPane(CMainFrame::kPanePages);
  ASSERT_NE(PagesList(), nullptr);
  CChildFrame* first = main->GetActiveChild();
  main->ProcessCommand(WxId(Cmd::WindowNew));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return main->GetActiveChild() != first; }));
  CChildFrame* second = main->GetActiveChild();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return PagesList()->GetItemCount() == 2; }));
  ClickPageLine(1);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetCurrentPageIndex() == 1; }));
  main->ProcessCommand(WxId(Cmd::WindowTileVert));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return first->IsShownOnScreen() && second->IsShownOnScreen(); }));
  ASSERT_EQ(main->GetActiveChild(), second);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] {
    return InkAt(Edge(kA), first) && !InkAt(Edge(kB), first) && InkAt(Edge(kB), second) && !InkAt(Edge(kA), second);
  })) << "each window its page";

  // A click on rectangle A in the first window: that window is active and A selected
  // (a click that only activated the window is followed by a second one).
  auto* firstCanvas = dynamic_cast<CViewCanvas*>(first->GetViewWindow());
  auto* firstView = dynamic_cast<QSxeView*>(firstCanvas->GetView());
  CPoint p = Edge(kA);
  firstView->DocToClient(p);
  const wxPoint at = firstCanvas->ClientToScreen(wxPoint(p.x, p.y));
  sim.MouseMove(at);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == at; }));
  WxTestEnv::Pump(30);
  sim.MouseClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return main->GetActiveChild() == first; }));
  EXPECT_EQ(doc->GetCurrentPageIndex(), 0);
  for (CDrawObj* obj : Objects(ctrl)) EXPECT_FALSE(obj->GetSelected());
  if (firstView->GetSelection().GetFirstSelected() != onOne[0]) {
    sim.MouseClick();
    WxTestEnv::Pump(80);
  }
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return firstView->GetSelection().GetFirstSelected() == onOne[0]; }));
  sim.Char(WXK_DELETE);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Objects(one).size() == 1; }));
  EXPECT_EQ(Objects(one), std::vector<CDrawObj*>{onOne[1]});
  EXPECT_EQ(Objects(ctrl), onCtrl);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] {
    return !InkAt(Edge(kA), first) && !InkAt(Edge(kB), first) && InkAt(Edge(kB), second) && !InkAt(Edge(kA), second);
  })) << "the second window still shows CTRL";

  main->ProcessCommand(WxId(Cmd::WindowCascade));
  Close(doc);
}

}  // namespace

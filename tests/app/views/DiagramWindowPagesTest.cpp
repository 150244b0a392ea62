// The page of each window of a diagram, without windows: a window that is not active keeps
// its page while the pages move, are read anew by undo or go; activating it makes its page
// current again, in the kind of view that page needs; only the active window follows the
// current page.
#include <gtest/gtest.h>

#include "FakeShellUi.h"
#include "RecordingDoc.h"
#include "SettingsTestUtil.h"
#include "documents/QDocSxe.h"
#include "foundation/QSettings.h"
#include "reports/QReportView.h"
#include "shell/CFrameWnd.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"

namespace {

using Diagram = testutil::RecordingDoc<QSxeDoc>;

class Frame : public CFrameWnd {
 public:
  ~Frame() override { DestroyViews(); }
  void DestroyFrame() override {}
};

class DiagramWindowPagesTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    QSettings::GetInstance()->SetUseUndo(1);
    ASSERT_TRUE(doc.OnNewDocument());
    doc.AddPageByName(L"2");
    doc.AddPageByName(L"3");
    doc.InitialCheckPoint();
    for (auto* frame : {&first, &second}) {
      CView* view = frame->AddView(std::make_unique<QSxeView>());
      doc.AddView(view);
      frame->SetActiveView(view, false);
    }
  }
  void TearDown() override {
    second.DestroyView(second.GetActiveView());
    first.DestroyView(first.GetActiveView());
    FreshSettingsTest::TearDown();
  }
  // The window becomes active and turns to the page of that name, as the pages pane does.
  void TurnTo(Frame& frame, const wchar_t* name) {
    doc.OnWindowActivated(&frame);
    doc.SetCurrentPage(doc.GetPageIndexByName(name), false);
    doc.UpdateViewForCurrentPage();
  }
  CString ShownIn(Frame& frame) {
    return doc.GetCollectionPages()->GetAt(doc.GetPageIndexShownIn(frame.GetActiveView())).GetName();
  }
  CString Current() { return doc.GetCollectionPages()->GetCurrentPage().GetName(); }

  FakeShellUi ui;
  Diagram doc;
  Frame first, second;
};

TEST_F(DiagramWindowPagesTest, AWindowLeftKeepsItsPageThroughMovesUndoAndItsDeletion) {
  TurnTo(first, L"1");
  TurnTo(second, L"3");
  EXPECT_EQ(ShownIn(first), L"1");
  EXPECT_EQ(ShownIn(second), L"3");
  EXPECT_EQ(Current(), L"3");
  EXPECT_FALSE(doc.ShowsCurrentPage(first.GetActiveView()));
  EXPECT_TRUE(doc.ShowsCurrentPage(second.GetActiveView()));
  EXPECT_EQ(doc.GetPageShownIn(first.GetActiveView())->GetName(), L"1");

  // Page "1" moved down in the second window, then the move undone (every page read anew).
  ASSERT_TRUE(doc.MovePageDown(doc.GetPageIndexByName(L"1")));
  EXPECT_EQ(doc.GetPageIndexShownIn(first.GetActiveView()), doc.GetPageIndexByName(L"1"));
  EXPECT_EQ(ShownIn(first), L"1");
  doc.CUndo::Undo();
  EXPECT_EQ(doc.GetPageIndexByName(L"1"), 0);
  EXPECT_EQ(ShownIn(first), L"1");
  EXPECT_EQ(ShownIn(second), L"3");

  // Back in the first window: its page is current, and the second keeps "3".
  doc.OnWindowActivated(&first);
  EXPECT_EQ(Current(), L"1");
  EXPECT_EQ(ShownIn(second), L"3");
  EXPECT_TRUE(doc.ShowsCurrentPage(first.GetActiveView()));

  // The second window deletes the first window's page: the first shows its neighbour.
  TurnTo(second, L"1");
  doc.DeleteCurrentPage();
  TurnTo(second, L"3");
  EXPECT_EQ(ShownIn(first), L"2");
  doc.OnWindowActivated(&first);
  EXPECT_EQ(Current(), L"2");
  EXPECT_EQ(ShownIn(second), L"3");
}

TEST_F(DiagramWindowPagesTest, OnlyTheActiveWindowChangesItsKindOfViewAndAReportGoneGivesADrawingPage) {
  const int list = doc.AddSpecialPage(PAGE_TYPE_LOC, doc.GetPageCount() - 1);
  ASSERT_GE(list, 0);
  const CString listName = doc.GetCollectionPages()->GetAt(list).GetName();
  TurnTo(first, L"2");
  TurnTo(second, listName);
  EXPECT_NE(dynamic_cast<QReportView*>(second.GetActiveView()), nullptr);
  EXPECT_NE(dynamic_cast<QSxeView*>(first.GetActiveView()), nullptr) << "the first window stays on its drawing page";
  EXPECT_EQ(ShownIn(first), L"2");

  TurnTo(first, listName);
  TurnTo(second, L"1");
  EXPECT_NE(dynamic_cast<QReportView*>(first.GetActiveView()), nullptr);
  EXPECT_NE(dynamic_cast<QSxeView*>(second.GetActiveView()), nullptr);
  EXPECT_EQ(dynamic_cast<QReportView*>(first.GetActiveView())->GetCurrentReport(),
            doc.GetCollectionPages()->GetAt(list).GetReport());
  EXPECT_EQ(doc.GetDocShared(), doc.GetPageDoc(0));

  // The second window deletes the list the first shows, the only report page: the first
  // gets the drawing page nearest to it, in the drawing view, once it is active.
  TurnTo(second, listName);
  doc.DeleteCurrentPage();
  TurnTo(second, L"1");
  EXPECT_EQ(ShownIn(first), L"3");
  doc.OnWindowActivated(&first);
  EXPECT_EQ(Current(), L"3");
  EXPECT_NE(dynamic_cast<QSxeView*>(first.GetActiveView()), nullptr);
  EXPECT_EQ(doc.GetViews().size(), 2u);
}

}  // namespace

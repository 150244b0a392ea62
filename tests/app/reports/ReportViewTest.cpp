// The report view without windows: the diagram's window swaps between the drawing view
// and the report view with the current page, the options each report offers, the sort
// direction kept in the page, and the undo steps of its commands (recorded after the
// change, so redo brings it back); after undo every row stands for an object the diagram
// holds.
#include <gtest/gtest.h>

#include "../../common/reports/MemoryGrid.h"
#include "../../common/reports/WiredDiagram.h"
#include "FakeDialogs.h"
#include "FakeShellUi.h"
#include "RecordingDoc.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "foundation/QTranslator.h"
#include "reports/QReportPage.h"
#include "reports/QReportView.h"
#include "shell/CFrameWnd.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"

namespace {

using testutil::MemoryGrid;
using namespace ReportControl;

using Diagram = testutil::RecordingDoc<QSxeDoc>;

// The report view's window as the view sees it: a grid in memory and the controls' state.
class FakeReportWindow : public IReportViewWindow {
 public:
  IGrid* GetGrid() override { return &grid; }
  void ShowControl(int id, bool shown) override { this->shown[id] = shown; }
  void SetCheck(int id, bool checked) override { checks[id] = checked; }
  bool GetCheck(int id) override { return checks[id]; }
  void SetTitle(const CString& markup) override { title = markup; }
  bool CopyGrid() override { return true; }
  UINT TrackMenu(const std::vector<PopupMenuItem>&) override { return 0; }
  void ViewGone() override { gone = true; }

  MemoryGrid grid;
  std::map<int, bool> shown, checks;
  CString title;
  bool gone = false;
};

// A frame whose window adapter gives every report view the fake window.
class Frame : public CFrameWnd {
 public:
  // The views go while the window they use is still there.
  ~Frame() override { DestroyViews(); }
  void ShowViewWindow() override {
    if (auto* view = dynamic_cast<QReportView*>(GetActiveView())) {
      window = std::make_unique<FakeReportWindow>();
      view->SetReportWindow(window.get());
    }
  }
  void DestroyFrame() override {}
  std::unique_ptr<FakeReportWindow> window;
};

class ReportViewTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    QSettings::GetInstance()->SetLang(L"English");
    QTranslator::DeleteTranslator();
    QSettings::GetInstance()->SetUseUndo(1);
    d = std::make_unique<testutil::WiredDiagram>(doc.GetCollectionPages());
    doc.InitialCheckPoint();
    frame = std::make_unique<Frame>();
    CView* view = frame->AddView(std::make_unique<CView>());
    doc.AddView(view);
    frame->SetActiveView(view, false);
  }
  void TearDown() override {
    frame.reset();
    QTranslator::DeleteTranslator();
    FreshSettingsTest::TearDown();
  }
  // A report page of that type added at the end and made current.
  QReportView* ShowReport(TypesOfPages type) {
    const int at = doc.AddSpecialPage(type, doc.GetPageCount() - 1);
    EXPECT_GE(at, 0);
    doc.SetCurrentPage(at, false);
    doc.UpdateViewForCurrentPage();
    return View();
  }
  QReportView* View() { return dynamic_cast<QReportView*>(frame->GetActiveView()); }
  QReportPage* Report() { return doc.GetCollectionPages()->GetCurrentPage().GetReport(); }
  MemoryGrid& Grid() { return frame->window->grid; }

  FakeShellUi ui;
  FakeDialogs dialogs;
  Diagram doc;
  std::unique_ptr<testutil::WiredDiagram> d;
  std::unique_ptr<Frame> frame;
};

TEST_F(ReportViewTest, TheWindowShowsTheReportViewForAReportPageAndTheDrawingViewForADrawingPage) {
  QReportView* view = ShowReport(PAGE_TYPE_BOM);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(frame->GetViews().size(), 1u);
  EXPECT_EQ(view->GetDocument(), &doc);
  // The report is shown: a header row and a row per symbol, the name as the title.
  EXPECT_GT(Grid().GetRowCount(), 1);
  EXPECT_NE(frame->window->title.Find(Report()->GetName()), -1);

  FakeReportWindow* window = frame->window.get();
  frame->window.release();
  std::unique_ptr<FakeReportWindow> owned(window);
  doc.SetCurrentPage(0, false);
  doc.UpdateViewForCurrentPage();
  EXPECT_NE(dynamic_cast<QSxeView*>(frame->GetActiveView()), nullptr);
  EXPECT_EQ(frame->GetViews().size(), 1u);
  EXPECT_TRUE(owned->gone);
  EXPECT_EQ(doc.GetViews().size(), 1u);
}

TEST_F(ReportViewTest, EachReportShowsTheOptionsItOffers) {
  struct Case {
    TypesOfPages type;
    bool groups, subordinates, expand, connect, filter;
  };
  const Case cases[] = {
      {PAGE_TYPE_LOP, false, false, false, false, false}, {PAGE_TYPE_BOM, true, true, false, false, true},
      {PAGE_TYPE_LOW, false, false, false, true, false},  {PAGE_TYPE_LOC, true, false, true, false, false},
      {PAGE_TYPE_LOT, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ASSERT_NE(ShowReport(c.type), nullptr);
    auto& shown = frame->window->shown;
    EXPECT_EQ(shown[kGroups], c.groups);
    EXPECT_EQ(shown[kSubordinates], c.subordinates);
    EXPECT_EQ(shown[kExpandRows], c.expand);
    EXPECT_EQ(shown[kConnectWires], c.connect);
    EXPECT_EQ(shown[kFilter], c.filter);
  }
}

TEST_F(ReportViewTest, OptionsChangeTheReportWithAStepAndTheBoxesShowTheReportsState) {
  QReportView* view = ShowReport(PAGE_TYPE_BOM);
  const int rows = Grid().GetRowCount();
  view->OnOption(kGroups, true);
  EXPECT_TRUE(Report()->GetGrouped());
  EXPECT_EQ(doc.captions.back(), L"bom checked");
  EXPECT_LT(Grid().GetRowCount(), rows + 1);
  view->UpdateControls();
  EXPECT_TRUE(frame->window->checks[kGroups]);
}

TEST_F(ReportViewTest, HeaderClicksKeepTheDirectionOfTheSortInThePage) {
  QReportView* view = ShowReport(PAGE_TYPE_BOM);
  view->OnSortClicked(1, true);
  EXPECT_EQ(Report()->GetSortColumn(), 1);
  EXPECT_TRUE(Report()->GetSortAscending());
  EXPECT_EQ(doc.captions.back(), L"sorted BOM");
  view->OnSortClicked(1, false);
  EXPECT_FALSE(Report()->GetSortAscending());
  // A refresh sorts the way the page keeps.
  view->UpdateReport();
  EXPECT_EQ(Grid().ascending, 0);
}

TEST_F(ReportViewTest, AFilterChangeIsAStepAndMarksTheDocument) {
  QReportView* view = ShowReport(PAGE_TYPE_BOM);
  doc.SetModifiedFlag(false);
  dialogs.bomFilters = [](CString& include, CString&, CString&, const std::set<CString>&, const std::set<CString>&) {
    include = L"K";
    return true;
  };
  view->OnButton(kFilter);
  EXPECT_EQ(doc.captions.back(), L"set bom filter");
  EXPECT_TRUE(doc.IsModified());
  // Only relays are listed now.
  for (int r = 1; r < Grid().GetRowCount(); ++r) EXPECT_NE(Grid().GetItemText(r, 1).Find(L"K"), -1);
}

TEST_F(ReportViewTest, StepsOfColumnsAndOfANewReportPageAreRecordedAfterTheChange) {
  const int pages = doc.GetPageCount();
  QReportView* view = ShowReport(PAGE_TYPE_BOM);
  ASSERT_EQ(doc.captions.back(), L"new report page");
  dialogs.reportColumns = [](const std::vector<QBillColumn>&, std::vector<std::shared_ptr<QBillColumn>>& columns,
                             const CString&, bool) {
    columns.resize(2);
    return true;
  };
  view->OnButton(kColumns);
  EXPECT_EQ(doc.captions.back(), L"columns");
  EXPECT_EQ(Report()->GetColumns().size(), 2u);
  EXPECT_EQ(doc.GetCollectionPages()->GetConfColumns(PAGE_TYPE_BOM)->GetColumns().size(), 2u);
  EXPECT_EQ(Grid().GetColumnCount(), 2);

  view->Undo();
  ASSERT_NE(View(), nullptr);
  EXPECT_EQ(Report()->GetColumns().size(), 4u);
  View()->Redo();
  ASSERT_NE(View(), nullptr);
  EXPECT_EQ(Report()->GetColumns().size(), 2u);
  EXPECT_EQ(Grid().GetColumnCount(), 2);

  // Back before the page was added, and forward again: redo brings the page back.
  View()->Undo();
  View()->Undo();
  EXPECT_EQ(doc.GetPageCount(), pages);
  doc.CUndo::Redo();
  EXPECT_EQ(doc.GetPageCount(), pages + 1);
}

TEST_F(ReportViewTest, AfterUndoEveryRowStandsForAnObjectTheDiagramHolds) {
  QReportView* view = ShowReport(PAGE_TYPE_BOM);
  int row = -1;
  for (int r = 1; r < Grid().GetRowCount(); ++r)
    if (Grid().GetItemText(r, 1) == L"K1") row = r;
  ASSERT_GT(row, 0);
  ASSERT_TRUE(view->OnBeginEdit(2));
  Grid().SetItemText(row, 2, L"48V");
  view->OnEndEdit(row, 2);
  ASSERT_EQ(doc.captions.back(), L"edited BOM");

  view->Undo();
  view = View();
  ASSERT_NE(view, nullptr);
  int objects = 0;
  for (int r = 1; r < Grid().GetRowCount(); ++r) {
    CDrawObj* obj = Grid().GetItemData(r, 0).GetObject();
    if (!obj) continue;
    int page = 0, layer = 0;
    EXPECT_TRUE(doc.GetPageLayer(obj, page, layer)) << "row " << r;
    ++objects;
  }
  EXPECT_GT(objects, 0);
  // Another edit goes into the object the diagram holds now.
  for (int r = 1; r < Grid().GetRowCount(); ++r)
    if (Grid().GetItemText(r, 1) == L"K1") row = r;
  Grid().SetItemText(row, 2, L"110V");
  view->OnEndEdit(row, 2);
  EXPECT_EQ(doc.captions.back(), L"edited BOM");
}

TEST_F(ReportViewTest, PageKeysTurnTheDiagramsPage) {
  QReportView* view = ShowReport(PAGE_TYPE_LOP);
  const int at = doc.GetCurrentPageIndex();
  view->OnPageKey(false);
  EXPECT_EQ(doc.GetCurrentPageIndex(), at - 1);
  // The previous page is a drawing page: its view took over.
  EXPECT_NE(dynamic_cast<QSxeView*>(frame->GetActiveView()), nullptr);
}

TEST_F(ReportViewTest, TheTitleEscapesTheReportsName) {
  EXPECT_EQ(QReportView::TitleMarkup(L"A<b>&"), L"<Run Foreground='#00007F'>A&lt;b&gt;&amp;</Run>");
}

}  // namespace

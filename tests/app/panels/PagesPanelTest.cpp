// The pages panel without its window: the name of a new page, the commands and their
// enabling, undo of the page operations, and the hover preview's place and drawing.
#include <gtest/gtest.h>

#include "Clipboard.h"
#include "ActiveDiagram.h"
#include "FakeDialogs.h"
#include "FakeShellUi.h"
#include "FakeViewWindow.h"
#include "FakeZoomBoxes.h"
#include "LogProbe.h"
#include "SettingsTestUtil.h"
#include "Surfaces.h"
#include "documents/CSoucastky.h"
#include "documents/QDocSxe.h"
#include "drawing/DrawRect.h"
#include "foundation/QTranslator.h"
#include "panels/QDlgPagePreview.h"
#include "panels/QPanelPages.h"
#include "panels/QPanel_With_Preview.h"
#include "shell/CFrameWnd.h"
#include "shell/ShellHelpers.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"

namespace {

// Lets the name tables below be written inline, in page order. The order matters because the last
// name decides the next number.
CStringArray Names(std::initializer_list<const wchar_t*> names) {
  CStringArray out;
  for (const wchar_t* n : names) out.Add(n);
  return out;
}

// The count starts from the last page's name, not from the highest one: after 1, 9, 7 comes 8, not
// 10. A last name that is no plain number, such as "Motors" or "X7", counts as 1, so the result is
// 2, or 3 when "2" is taken.
TEST(PagesPanelNameTest, ANewPageTakesTheNextFreeNumber) {
  struct Case {
    CStringArray names;
    const wchar_t* next;
  };
  // With "1" last the search starts at 2 and meets 500 taken names, 2 to 501. The number 502 is
  // free, yet "XXX" is expected: the search is bounded and ends in a fixed name.
  CStringArray full;  // "1" last, and every number after it taken
  for (int i = 2; i <= 501; ++i) full.Add(FormatString(L"%d", i));
  full.Add(L"1");
  const Case cases[] = {
      {Names({L"1", L"2", L"3"}), L"4"},
      {Names({L"Motors"}), L"2"},
      {Names({L"2", L"Motors"}), L"3"},
      {Names({L"1", L"9", L"7"}), L"8"},
      {Names({L"7", L"8", L"X7"}), L"2"},
      {Names({L""}), L"2"},
      // More digits than a number holds: no number.
      {Names({L"123456789012345678901234567890"}), L"2"},
      {Names({L"2147483647"}), L"2"},
      {Names({L"1", L"99999"}), L"100000"},
      {full, L"XXX"},
  };
  for (const Case& c : cases) {
    // The trace shows the last name, since the result hangs on it. Indexing with GetUpperBound
    // needs at least one name in each case.
    SCOPED_TRACE(ToUtf8(c.names[c.names.GetUpperBound()].GetString()));
    EXPECT_EQ(QPanelPages::NextPageName(c.names), c.next);
  }
}

// The room is measured from the panel's edges to those of the main window. A panel from 900 to
// 1160 in a width of 1200 has 900 on its left and 40 on its right, so the preview starts at 590.
// The panel from 500 to 700 has 500 on both sides and gets 190. The gap is 10 and the top is the
// panel's own.
TEST(PagesPanelPreviewTest, ThePreviewGoesToTheSideWithMoreRoom) {
  const wxRect main(0, 0, 1200, 800);
  struct Case {
    wxRect panel;
    int x;
  };
  // Panel at the right: the preview to its left; at the left: to its right; a tie: left.
  for (const Case& c : {Case{wxRect(900, 100, 260, 300), 900 - 10 - 300}, Case{wxRect(20, 50, 200, 300), 220 + 10},
                        Case{wxRect(500, 80, 200, 300), 500 - 10 - 300}}) {
    const wxRect placed = QPanel_With_Preview::PlacePreview(c.panel, main);
    EXPECT_EQ(placed, wxRect(c.x, c.panel.y, 300, 200));
  }
}

// A list that shows what the panel gives it and reports nothing of its own.
class FakePagesList : public IPagesList {
 public:
  void ShowLines(const std::vector<CString>& n, int selection) override {
    names = n;
    selected = selection;
  }
  int GetSelection() const override { return selected; }
  // Stores the line without calling the panel back, so a selection set by the panel cannot be
  // mistaken for a choice by the user.
  void SetSelection(int index) override { selected = index; }
  void ShowPagePreview(int index) override { previews.push_back(index); }
  void EnableList(bool enable) override { enabled = enable; }

  std::vector<CString> names;
  int selected = -1;
  // The page index of each preview request, oldest first; tests look at the last one or at the
  // whole sequence.
  std::vector<int> previews;
  bool enabled = true;
};

// Joins a real document, view and panel to fakes for the list, the window and the clipboard. The
// panel is declared last, so it is destroyed before the list and the document it works on.
class PagesPanelTest : public testutil::FreshSettingsTest {
 protected:
  // The list is attached before Refill so that it receives the first lines; the tests rely on it
  // showing page "1" from the start.
  void SetUp() override {
    FreshSettingsTest::SetUp();
    IClipboard::Install(&clipboard);
    testutil::OpenActiveDiagram(doc, view, window, frame);
    panel.AttachList(&list);
    panel.Refill(&doc);
  }
  // The clipboard and the main frame are reached through global pointers, and the objects behind
  // them are members of this fixture. The pointers are cleared here so that they do not outlive
  // it.
  void TearDown() override {
    panel.AttachList(nullptr);
    SetMainFrameWnd(nullptr);
    IClipboard::Install(nullptr);
    FreshSettingsTest::TearDown();
  }
  // Reads the names from the document, not the list, so comparing the two shows whether the panel
  // has refreshed its lines.
  std::vector<CString> DocNames() const {
    CStringArray all;
    doc.GetListOfPageNames(all);
    return {all.begin(), all.end()};
  }
  // The user picks a line.
  void Choose(int line) {
    // The fake list does not report changes, so both halves are done by hand. The selection comes
    // first, so that GetSelection already answers with the new line while the panel handles the
    // change.
    list.selected = line;
    panel.OnSelectionChanged(line);
  }

  MemoryClipboard clipboard;
  FakeShellUi ui;
  FakeZoomBoxes boxes;
  FakeViewWindow window{800, 600};
  QSxeDoc doc;
  QSxeView view;
  CFrameWnd frame;
  FakePagesList list;
  QPanelPages panel;
};

TEST_F(PagesPanelTest, AddedPageIsOneStepThatRedoBringsBack) {
  ASSERT_EQ(list.names, (std::vector<CString>{L"1"}));
  const int steps = doc.GetUndoCount();
  panel.Execute(QPanelPages::kCmdAdd);
  EXPECT_EQ(list.names, (std::vector<CString>{L"1", L"2"}));
  EXPECT_EQ(list.selected, 1);
  EXPECT_EQ(doc.GetCurrentPageIndex(), 1);
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
  EXPECT_TRUE(doc.IsModified());

  doc.Undo();
  EXPECT_EQ(DocNames(), (std::vector<CString>{L"1"}));
  doc.Redo();
  EXPECT_EQ(DocNames(), (std::vector<CString>{L"1", L"2"}));
  // The list follows the document when the view is idle.
  panel.FollowActiveView();
  EXPECT_EQ(list.names, (std::vector<CString>{L"1", L"2"}));

  // A page of a name that exists is only made current: no step.
  const int before = doc.GetUndoCount();
  // The return value is the page's index, here 0 for the existing page "1".
  EXPECT_EQ(doc.AddPageByName(L"1"), 0);
  EXPECT_EQ(doc.GetUndoCount(), before);
}

TEST_F(PagesPanelTest, MovingPagesRecordsOnlyWhatMoved) {
  panel.Execute(QPanelPages::kCmdAdd);
  panel.Execute(QPanelPages::kCmdAdd);
  ASSERT_EQ(DocNames(), (std::vector<CString>{L"1", L"2", L"3"}));
  // Each added page becomes the current one, so the first line has to be chosen again before the
  // moves.
  Choose(0);
  EXPECT_FALSE(panel.IsEnabled(QPanelPages::kCmdUp));
  EXPECT_TRUE(panel.IsEnabled(QPanelPages::kCmdDown));
  const int steps = doc.GetUndoCount();
  // The document refuses a move off the list and records nothing.
  EXPECT_FALSE(doc.MovePageUp(0));
  EXPECT_FALSE(doc.MovePageDown(2));
  EXPECT_EQ(doc.GetUndoCount(), steps);

  // Page "1" trades places with "2", and the selection, the current page and the preview all
  // follow it to index 1.
  panel.Execute(QPanelPages::kCmdDown);
  EXPECT_EQ(DocNames(), (std::vector<CString>{L"2", L"1", L"3"}));
  EXPECT_EQ(list.selected, 1);
  EXPECT_EQ(doc.GetCurrentPageIndex(), 1);
  EXPECT_EQ(list.previews.back(), 1);
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
  Choose(2);
  EXPECT_FALSE(panel.IsEnabled(QPanelPages::kCmdDown));
  panel.Execute(QPanelPages::kCmdUp);
  EXPECT_EQ(DocNames(), (std::vector<CString>{L"2", L"3", L"1"}));

  // Two undos are enough to restore 1, 2, 3, which shows that neither the refused moves nor the
  // choosing of lines left a step in between.
  doc.Undo();
  EXPECT_EQ(DocNames(), (std::vector<CString>{L"2", L"1", L"3"}));
  doc.Undo();
  EXPECT_EQ(DocNames(), (std::vector<CString>{L"1", L"2", L"3"}));
  doc.Redo();
  EXPECT_EQ(DocNames(), (std::vector<CString>{L"2", L"1", L"3"}));

  // A line dragged onto another puts its page there.
  panel.Refill(&doc);
  // A drag is a move, not a swap: from 2, 1, 3 the last page goes to the front and the others keep
  // their order, giving 3, 2, 1. A swap would give 3, 1, 2.
  panel.OnDragged(2, 0);
  EXPECT_EQ(DocNames(), (std::vector<CString>{L"3", L"2", L"1"}));
  EXPECT_EQ(list.names, DocNames());
}

TEST_F(PagesPanelTest, ChoosingALineShowsThatPage) {
  panel.Execute(QPanelPages::kCmdAdd);
  doc.Add(new QRect(CRect(100, 100, 400, 300), CDrawObj::shapeRectangle));
  CDrawObj* box = doc.GetObjectsFromCurrentLayer()->GetAt(0);
  view.Select(box);
  ASSERT_TRUE(box->GetSelected());
  const int steps = doc.GetUndoCount();
  const int repaints = window.wholeInvalidations;
  Choose(0);
  EXPECT_EQ(doc.GetCurrentPageIndex(), 0);
  EXPECT_FALSE(box->GetSelected());
  // Exactly one request: adding the page asked for no preview, only the choice did.
  EXPECT_EQ(list.previews, (std::vector<int>{0}));
  EXPECT_EQ(doc.GetUndoCount(), steps) << "turning pages is no change";
  EXPECT_GT(window.wholeInvalidations, repaints);
}

TEST_F(PagesPanelTest, DeletingAsksAndIsOneStep) {
  Choose(0);
  EXPECT_FALSE(panel.IsEnabled(QPanelPages::kCmdDelete)) << "the one drawing page stays";
  panel.Execute(QPanelPages::kCmdAdd);
  ASSERT_EQ(list.selected, 1);
  ASSERT_TRUE(panel.IsEnabled(QPanelPages::kCmdDelete));
  const int steps = doc.GetUndoCount();
  // The answer is queued before the command because the question is asked and answered within the
  // call.
  ui.answers.push_back(IDNO);
  panel.OnDeleteKey();
  EXPECT_EQ(doc.GetPageCount(), 2);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], QTranslator::GetTranslator()->TranslateString(L"ids_page_del"));
  ui.answers.push_back(IDYES);
  panel.Execute(QPanelPages::kCmdDelete);
  EXPECT_EQ(DocNames(), (std::vector<CString>{L"1"}));
  EXPECT_EQ(list.names, DocNames());
  ASSERT_FALSE(ui.pages.empty());
  EXPECT_EQ(ui.pages.back(), L"1") << "the status bar names the page now shown";
  // Counted from before the refused deletion, so this also shows that answering No records
  // nothing.
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
  doc.Undo();
  EXPECT_EQ(doc.GetPageCount(), 2);
}

TEST_F(PagesPanelTest, CopiedPageIsPastedAsANewPage) {
  doc.Add(new QRect(CRect(100, 100, 400, 300), CDrawObj::shapeRectangle));
  Choose(0);
  EXPECT_FALSE(panel.IsEnabled(QPanelPages::kCmdPaste)) << "nothing copied yet";
  panel.Execute(QPanelPages::kCmdCopy);
  ASSERT_TRUE(panel.IsEnabled(QPanelPages::kCmdPaste));
  const int steps = doc.GetUndoCount();
  panel.Execute(QPanelPages::kCmdPaste);
  ASSERT_EQ(doc.GetPageCount(), 2);
  EXPECT_EQ(list.selected, 1);
  EXPECT_EQ(doc.GetCurrentPageIndex(), 1);
  EXPECT_EQ(doc.GetPageDoc(1)->GetObjectsFromCurrentLayer()->GetCount(), 1);
  EXPECT_EQ(doc.GetUndoCount(), steps + 1) << "the page added and filled is one step";
  doc.Undo();
  EXPECT_EQ(DocNames(), (std::vector<CString>{L"1"}));
  doc.Redo();
  EXPECT_EQ(DocNames(), (std::vector<CString>{L"1", L"2"}));
  EXPECT_EQ(doc.GetPageDoc(1)->GetObjectsFromCurrentLayer()->GetCount(), 1);

  // A clipboard whose page cannot be read adds no page and records nothing.
  clipboard.SetData(QCollectionPages::m_format_copy_of_page, {1, 2, 3});
  const int now = doc.GetUndoCount();
  panel.Execute(QPanelPages::kCmdPaste);
  EXPECT_EQ(DocNames(), (std::vector<CString>{L"1", L"2"}));
  EXPECT_EQ(doc.GetUndoCount(), now);
}

TEST_F(PagesPanelTest, ADiagramHoldsAtMostTwelveHundredPages) {
  QCollectionPages* pages = doc.GetCollectionPages();
  // Fills the collection directly, from "2" up to "1200" since page "1" exists. The panel is not
  // told of these pages, hence the Refill that follows.
  for (int i = 2; pages->GetCount() < QPanelPages::kMaxPages; ++i) pages->AddPageByName(FormatString(L"%d", i), false, true);
  panel.Refill(&doc);
  ASSERT_EQ(list.names.size(), 1200u);
  Choose(0);
  // Executing a disabled command must do nothing; the empty clipboard below proves that the copy
  // was refused.
  panel.Execute(QPanelPages::kCmdCopy);
  EXPECT_FALSE(panel.IsEnabled(QPanelPages::kCmdAdd));
  EXPECT_FALSE(panel.IsEnabled(QPanelPages::kCmdCopy));
  EXPECT_FALSE(clipboard.IsFormatAvailable(QCollectionPages::m_format_copy_of_page));
  // A page copied before the diagram was full is not pasted either.
  doc.GetCollectionPages()->CopyPage(0);
  // Paste is still enabled on a full diagram, so its enabling does not guard the limit. Execute
  // has to refuse the page itself.
  ASSERT_TRUE(panel.IsEnabled(QPanelPages::kCmdPaste));
  panel.Execute(QPanelPages::kCmdAdd);
  panel.Execute(QPanelPages::kCmdPaste);
  EXPECT_EQ(doc.GetPageCount(), 1200);
}

TEST_F(PagesPanelTest, ReportCommandsWaitForTheirDialogs) {
  // Checked before the fake dialogs exist: without dialogs to ask with, the commands are off.
  EXPECT_FALSE(panel.IsEnabled(QPanelPages::kCmdListOfPages));
  EXPECT_FALSE(panel.IsEnabled(QPanelPages::kCmdAddReport));
  FakeDialogs dialogs;
  // Stands for a user who picks the list of pages and confirms; returning true means the choice
  // was accepted.
  dialogs.reportPageChoice = [](int& type) {
    type = PAGE_TYPE_LOP;
    return true;
  };
  Choose(0);
  const int steps = doc.GetUndoCount();
  panel.Execute(QPanelPages::kCmdAddReport);
  ASSERT_EQ(doc.GetPageCount(), 2);
  EXPECT_EQ(doc.GetCollectionPages()->GetPageType(1), PAGE_TYPE_LOP);
  EXPECT_EQ(doc.GetCurrentPageIndex(), 1);
  EXPECT_EQ(list.selected, 1);
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
}

TEST_F(PagesPanelTest, PreviewDrawsThePageOrAReportPagesName) {
  doc.Add(new QRect(CRect(0, 0, 4000, 2800), CDrawObj::shapeRectangle));
  // The second argument is the index of the page to insert after, so the report becomes page 1.
  doc.GetCollectionPages()->AddSpecialPage(PAGE_TYPE_BOM, 0);
  const CRect client(0, 0, 300, 200);
  CImageSurface page(300, 200), report(300, 200);
  QDlgPagePreview::DrawPreview(&page.GetDC(), client, &doc, 0, QDlgPagePreview::kModePage);
  QDlgPagePreview::DrawPreview(&report.GetDC(), client, &doc, 1, QDlgPagePreview::kModePage);
  for (CImageSurface* s : {&page, &report}) {
    // The corner pixel lies in the coloured border, and the one at 6, 6 is already on the white
    // sheet inside it.
    EXPECT_EQ(s->GetPixel(1, 1), RGB(255, 195, 11));
    EXPECT_EQ(s->GetPixel(6, 6), RGB(255, 255, 255));
  }
  // Counts matching pixels from 10 to 289 across and 10 to 189 down, which keeps the border out of
  // the result.
  auto count = [](const CImageSurface& s, auto pred) {
    int n = 0;
    for (int y = 10; y < 190; ++y)
      for (int x = 10; x < 290; ++x) n += pred(s.GetPixel(x, y)) ? 1 : 0;
    return n;
  };
  // Accepts dark blue with some blending at the letters' edges. Black fails for want of blue, and
  // white fails on its red and green.
  auto blueText = [](COLORREF c) { return GetBValue(c) > 60 && GetRValue(c) < 100 && GetGValue(c) < 100; };
  auto inked = [](COLORREF c) { return c != RGB(255, 255, 255); };
  // The drawing page must leave ink but no blue, so the blue found on the report page can only
  // come from its name.
  EXPECT_GT(count(page, inked), 50);
  EXPECT_EQ(count(page, blueText), 0);
  EXPECT_GT(count(report, blueText), 30) << "the report page's name";
}

}  // namespace

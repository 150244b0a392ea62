// What the search pane finds in a diagram, without a window: the texts that match over
// all pages, sorted; going to an entry switches the page and selects the object; the
// arrow keys; and the entries dropped whenever the document changes or goes, so that a
// deleted object or an undo (which makes every object anew) is never reached.
#include <gtest/gtest.h>

#include <filesystem>

#include "ActiveDiagram.h"
#include "FakeShellUi.h"
#include "FakeViewWindow.h"
#include "FileSys.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "dlg/QObjectSearch.h"
#include "electrical/CElem.h"
#include "foundation/QSettings.h"
#include "shell/CAppCore.h"
#include "shell/CFrameWnd.h"
#include "shell/ShellHelpers.h"
#include "tools/CDrawTool.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"
#include "views/ViewPanes.h"

namespace {

namespace fs = std::filesystem;

// The program's panes as far as the search takes part in them.
class SearchPanes : public IViewPanes {
 public:
  explicit SearchPanes(QObjectSearch& search) : m_search(search) { SetViewPanes(this); }
  ~SearchPanes() override { SetViewPanes(nullptr); }
  void ObjectRemoved(CDrawObj* obj) override { m_search.ObjectRemoved(obj); }
  void DocumentChanged(CDocument* doc) override { m_search.DocumentChanged(doc); }

 private:
  QObjectSearch& m_search;
};

class ObjectSearchTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    QSettings::GetInstance()->SetUseUndo(1);
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
    fs::create_directories(dir / "lib");
    fs::copy_file(testutil::SourceDir() / "library" / "IEC" / "Coils and relays" / "Relay coil.zdg",
                  dir / "lib" / "coil.zdg");
    QSettings::GetInstance()->SetLibPath(FileSys::ToStoredPath(dir / "lib"));
    testutil::OpenActiveDiagram(doc, view, window, frame);
    // Page 1: M3 of the type K1-relay, a note "see k1" and X5; page 2: K12.
    m3 = Place(L"M3", L"K1-relay");
    note = doc.AddText(CRect(3000, 3000, 3000, 3000), 1, L"see k1");
    Place(L"X5", L"T0", CPoint(5000, 1000));
    doc.AddPageByName(L"2");
    doc.SetCurrentPage(1, true);
    k12 = Place(L"K12", L"T1");
    doc.SetCurrentPage(0, true);
    doc.CheckPoint(L"made");
  }
  void TearDown() override {
    SetMainFrameWnd(nullptr);
    view.SetWindow(nullptr);
    doc.RemoveView(&view);
    FreshSettingsTest::TearDown();
  }
  CElem* Place(const wchar_t* ref, const wchar_t* type, CPoint at = CPoint(1000, 1000)) {
    CAppCore::SetSymbolPath(L"coil.zdg");
    auto* symbol = dynamic_cast<CElem*>(doc.InsertElem(Tools::kKindSymbol, CRect(at, at)));
    EXPECT_NE(symbol, nullptr);
    if (symbol) {
      symbol->SetRefText(ref);
      symbol->SetTypeText(type);
    }
    return symbol;
  }
  std::vector<CString> Labels() const {
    std::vector<CString> labels;
    for (int i = 0; i < search.GetCount(); ++i) labels.push_back(search.GetLabel(i));
    return labels;
  }

  testutil::TempDir dir;
  FakeShellUi ui;
  QObjectSearch search;
  SearchPanes panes{search};
  FakeViewWindow window{800, 600};
  QSxeDoc doc;
  QSxeView view;
  CFrameWnd frame;
  CElem* m3 = nullptr;
  CElem* k12 = nullptr;
  CDrawObj* note = nullptr;
};

TEST_F(ObjectSearchTest, TheTextsOfAllPagesAreListedSortedAndAnEntryLeadsToItsObject) {
  search.Search(&doc, L"k1");
  // A symbol by its reference, else by its type; a free text by its own text.
  EXPECT_EQ(Labels(), (std::vector<CString>{L"K1-relay", L"K12", L"see k1"}));
  search.Search(&doc, L"");
  EXPECT_EQ(search.GetCount(), 0);
  search.Search(nullptr, L"k1");
  EXPECT_EQ(search.GetCount(), 0);

  search.Search(&doc, L"k1");
  // Down with nothing chosen picks the first entry, then the next; Up goes back; the
  // ends stay; an empty list ignores the arrows.
  const int first = QObjectSearch::Step(search.GetCount(), -1, true);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(QObjectSearch::Step(3, 0, true), 1);
  EXPECT_EQ(QObjectSearch::Step(3, 2, true), 2);
  EXPECT_EQ(QObjectSearch::Step(3, 1, false), 0);
  EXPECT_EQ(QObjectSearch::Step(3, 0, false), 0);
  EXPECT_EQ(QObjectSearch::Step(3, -1, false), 0);
  EXPECT_EQ(QObjectSearch::Step(0, -1, true), -1);

  // K12 lies on page 2: the view goes there and selects it; going there changes the
  // page, which keeps the entries.
  ASSERT_TRUE(search.GoTo(1));
  EXPECT_EQ(doc.GetCurrentPageIndex(), 1);
  EXPECT_TRUE(k12->GetSelected());
  EXPECT_EQ(search.GetCount(), 3);
  ASSERT_TRUE(search.GoTo(0));
  EXPECT_EQ(doc.GetCurrentPageIndex(), 0);
  EXPECT_TRUE(m3->GetSelected());
  EXPECT_EQ(search.GetCount(), 3);
}

TEST_F(ObjectSearchTest, DeletingTheFoundObjectOrUndoingDropsTheEntries) {
  search.Search(&doc, L"k1");
  ASSERT_TRUE(search.GoTo(1));
  // The found K12 deleted in the view.
  view.Select(k12);
  view.DeleteSelection(false, false);
  EXPECT_EQ(search.GetCount(), 0);
  EXPECT_FALSE(search.GoTo(0));

  // Any recorded edit drops them too.
  search.Search(&doc, L"k1");
  ASSERT_EQ(search.GetCount(), 2);
  doc.CheckPoint(L"edited");
  EXPECT_EQ(search.GetCount(), 0);

  // Undo makes every object anew: nothing found before points to a living object.
  search.Search(&doc, L"k1");
  ASSERT_EQ(search.GetCount(), 2);
  view.Undo();
  EXPECT_EQ(search.GetCount(), 0);
  EXPECT_FALSE(search.GoTo(0));

  // Closing the document drops them; another document's close does not.
  search.Search(&doc, L"k1");
  QSxeDoc other;
  search.DocumentClosing(&other);
  EXPECT_GT(search.GetCount(), 0);
  search.DocumentClosing(&doc);
  EXPECT_EQ(search.GetCount(), 0);
}

TEST_F(ObjectSearchTest, AnEntryWhoseObjectTheDocumentNoLongerHoldsLeadsNowhere) {
  // Without the notices (a change made past them): the pointer is checked against the
  // document's objects before it is used.
  search.Search(&doc, L"see");
  ASSERT_EQ(search.GetCount(), 1);
  SetViewPanes(nullptr);
  doc.SetCurrentPage(0, true);
  doc.Remove(note);
  EXPECT_EQ(search.GetCount(), 1);
  EXPECT_FALSE(search.GoTo(0));
  EXPECT_EQ(search.GetCount(), 0);
  SetViewPanes(&panes);

  // An entry of another document than the active one leads nowhere either.
  QSxeDoc other;
  ASSERT_TRUE(other.OnNewDocument());
  other.AddText(CRect(0, 0, 0, 0), 1, L"see k1");
  search.Search(&other, L"k1");
  ASSERT_EQ(search.GetCount(), 1);
  EXPECT_FALSE(search.GoTo(0));
}

}  // namespace

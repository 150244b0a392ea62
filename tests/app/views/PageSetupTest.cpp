// The page setup of a drawing page and of a report page, the copying of page settings
// to other pages, and the diagram's document properties, each run with a scripted sheet:
// OK writes back as one undo step, Cancel leaves the diagram as it was.
#include <gtest/gtest.h>

#include "FakeDialogs.h"
#include "FakeShellUi.h"
#include "SettingsTestUtil.h"
#include "documents/QDocSxe.h"
#include "documents/QFontCollection.h"
#include "documents/QSummInfo.h"
#include "documents/QCollectionPages.h"
#include "foundation/QSettings.h"
#include "foundation/QSettingsNumberingWire.h"
#include "foundation/QSettingsRefGrid.h"
#include "foundation/QSettingsPage.h"
#include "reports/QReportPage.h"
#include "views/QSxeDoc.h"
#include "views/ViewPanes.h"

namespace {

// A document normally deletes itself when it is closed. This one is held by value in the fixture,
// so clearing the flag leaves its lifetime to the fixture alone.
class Diagram : public QSxeDoc {
 public:
  Diagram() { m_bAutoDelete = false; }
};

// Registers itself as the program's pages panel while it lives and counts the refill requests. The
// destructor takes the registration back, so no pointer to a finished test's object stays behind.
class PagesPanes : public IViewPanes {
 public:
  PagesPanes() { SetViewPanes(this); }
  ~PagesPanes() override { SetViewPanes(nullptr); }
  void UpdatePages(CDocument*) override { ++refills; }
  int refills = 0;
};

// A settings sheet whose diagram pages the test edits.
class ScriptedSheet : public IPropertySheet {
 public:
  // The script stands for the user: it edits the pages it is handed by reference, and its result
  // is the button, true for OK and false for Cancel.
  explicit ScriptedSheet(std::function<bool(DiagramPropertyPages&)> script) : m_script(std::move(script)) {}
  bool RunWithDiagramPages(DiagramPropertyPages& pages) override { return m_script(pages); }

 private:
  std::function<bool(DiagramPropertyPages&)> m_script;
};

// The members are built in the order written and destroyed in reverse. The fakes and the panel
// therefore exist before the diagram and are still there while it is torn down.
class PageSetupTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    // The tests count undo steps, so undo is switched on here whatever the fresh settings say.
    QSettings::GetInstance()->SetUseUndo(1);
    ASSERT_TRUE(doc.OnNewDocument());
    doc.AddPageByName(L"2");
    doc.AddPageByName(L"3");
    doc.SetCurrentPage(0, false);
    // Comes after the pages are added, so that the three-page diagram is the starting state. With
    // the modified flag cleared as well, a later step or flag can only come from the test's own
    // actions.
    doc.InitialCheckPoint();
    doc.SetModifiedFlag(false);
  }
  QDocSxe* Page(int i) { return doc.GetPageDoc(i); }
  QSummInfo* Summary(int i) { return doc.GetCollectionPages()->GetAt(i).GetSummInfo(); }

  FakeShellUi ui;
  FakeDialogs dialogs;
  PagesPanes panes;
  Diagram doc;
};

TEST_F(PageSetupTest, OkWritesTheDrawingPageBackAsOneStep) {
  dialogs.pageSetup = [this](PageSetupSheet& sheet) {
    EXPECT_TRUE(sheet.fullForm);
    EXPECT_EQ(sheet.page, Page(0));
    EXPECT_EQ(sheet.currentIndex, 0);
    EXPECT_EQ(sheet.pageNames.GetSize(), 3);
    sheet.scale = 50;
    sheet.hideRefGrid = true;
    sheet.titleBlock.useTb = true;
    // The distances are typed as text and stored as whole tenths, cut towards zero: 12.37 gives
    // 123.7 and is kept as 123, where rounding would give 124. -0.05 gives -0.5 and is kept as 0,
    // where rounding down would give -1.
    sheet.titleBlock.horDist = L"12.37";
    sheet.titleBlock.verDist = L"-0.05";
    return true;
  };
  const int steps = doc.GetUndoCount();
  doc.PageSetup(-1);
  EXPECT_EQ(Page(0)->GetScale(), 50);
  EXPECT_TRUE(Page(0)->GetHideRefGrid());
  const QKbxPosition* tb = Page(0)->GetProps()->GetKbxPosition();
  EXPECT_EQ(tb->GetHorDist(), 123);
  EXPECT_EQ(tb->GetVerDist(), 0);
  // Scale, grid and title block were all changed in one sheet, yet they make a single step.
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
  EXPECT_TRUE(doc.IsModified());
  // Only the scale changed: the pages panel has nothing new to show.
  EXPECT_EQ(panes.refills, 0);
}

TEST_F(PageSetupTest, CancelChangesNothingAndTheTabIsRemembered) {
  const QPagePrintSettings print = Page(0)->Get_Page_Print_Settings();
  dialogs.pageSetup = [](PageSetupSheet& sheet) {
    // One value from each of three groups is edited, so the checks below would notice any of them
    // leaking from the sheet into the page.
    sheet.scale = 7;
    sheet.summary.SetPageAbbr(L"X");
    sheet.print.Set_Print_Zoom(5);
    return false;
  };
  const int steps = doc.GetUndoCount();
  // A tab given by number is remembered although the sheet is cancelled. The call with -1 that
  // follows names no tab and must leave the remembered 3 alone.
  doc.PageSetup(3);
  EXPECT_EQ(QSettings::GetInstance()->GetCurrentTabInPageSetup(), 3);
  doc.PageSetup(-1);
  EXPECT_EQ(QSettings::GetInstance()->GetCurrentTabInPageSetup(), 3);
  // 0 is the scale the page had from the start; the 7 never left the sheet.
  EXPECT_EQ(Page(0)->GetScale(), 0);
  EXPECT_EQ(Page(0)->Get_Page_Print_Settings(), print);
  EXPECT_NE(Summary(0)->GetPageAbbr(), L"X");
  EXPECT_EQ(doc.GetUndoCount(), steps);
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(PageSetupTest, ANewPageAbbreviationRefillsThePagesPanel) {
  dialogs.pageSetup = [](PageSetupSheet& sheet) {
    sheet.summary.SetPageAbbr(L"P2");
    return true;
  };
  doc.PageSetup(-1);
  EXPECT_EQ(Summary(0)->GetPageAbbr(), L"P2");
  EXPECT_EQ(panes.refills, 1);
}

TEST_F(PageSetupTest, SettingsCopiedToOtherPagesAreAnUndoStepEvenWhenTheSheetIsCancelled) {
  QPageSizeSettings size = Page(0)->Get_Page_Size_Settings();
  size.SetMargins(CRect(20, 20, 20, 20));
  CStringArray offered;
  // The fake chooser records the names it was offered and picks by name, not by index: "3" is the
  // third page, so Page(2) must change and Page(1), named "2", must not.
  dialogs.selectPages = [&](const CStringArray& pages, CStringArray& chosen) {
    offered = pages;
    chosen.Add(L"3");
    return true;
  };
  dialogs.pageSetup = [&](PageSetupSheet& sheet) {
    // The copying runs at once, while the sheet is still open. That is why the false returned
    // next, a Cancel, does not take it back.
    EXPECT_TRUE(sheet.applySizeToPages(size));
    return false;
  };
  const int steps = doc.GetUndoCount();
  doc.PageSetup(-1);
  EXPECT_EQ(offered.GetSize(), 3);
  EXPECT_EQ(Page(2)->Get_Page_Size_Settings().GetMargins(), CRect(20, 20, 20, 20));
  EXPECT_NE(Page(1)->Get_Page_Size_Settings().GetMargins(), CRect(20, 20, 20, 20));
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
  EXPECT_TRUE(doc.IsModified());
  doc.Undo();
  EXPECT_NE(Page(2)->Get_Page_Size_Settings().GetMargins(), CRect(20, 20, 20, 20));

  // No page chosen: nothing changes.
  dialogs.selectPages = [](const CStringArray&, CStringArray&) { return true; };
  QPagePrintSettings print = Page(0)->Get_Page_Print_Settings();
  print.Set_Print_Zoom(50);
  // Counted afresh, because the copy and the Undo above have run since the first count.
  const int before = doc.GetUndoCount();
  // The chooser was confirmed but its list is empty. The call reports false and records no step.
  EXPECT_FALSE(doc.ApplyPrintSettingsToPages(print));
  EXPECT_NE(Page(1)->Get_Page_Print_Settings().Get_Print_Zoom(), 50);
  EXPECT_EQ(doc.GetUndoCount(), before);
}

TEST_F(PageSetupTest, AReportPageTakesItsOwnOrientation) {
  const int index = doc.GetCollectionPages()->AddSpecialPage(PAGE_TYPE_BOM, 2);
  ASSERT_GE(index, 0);
  doc.SetCurrentPage(index, false);
  QReportPage* report = doc.GetCollectionPages()->GetAt(index).GetReport();
  ASSERT_NE(report, nullptr);
  // The report must begin without an orientation of its own, or the same check after OK would
  // prove nothing.
  ASSERT_FALSE(report->GetProps()->GetHasOwnOri());
  // Asks for the opposite of the present orientation, with 1 for landscape: a landscape report
  // gets 0, any other gets 1. The change is then real whichever way the report starts.
  const int wanted = report->GetPageOri() == PAGE_ORI_LANDSCAPE ? 0 : 1;
  dialogs.pageSetup = [&](PageSetupSheet& sheet) {
    EXPECT_FALSE(sheet.fullForm);
    EXPECT_EQ(sheet.variablesMode, 1);
    sheet.orientation = wanted;
    return true;
  };
  const int steps = doc.GetUndoCount();
  doc.PageSetup(-1);
  EXPECT_TRUE(report->GetProps()->GetHasOwnOri());
  EXPECT_EQ(report->GetPageOri() == PAGE_ORI_LANDSCAPE ? 1 : 0, wanted);
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
}

TEST_F(PageSetupTest, DocumentPropertiesWriteBackOnlyAfterOk) {
  QSummInfo* summary = doc.GetCollectionPages()->GetSummInfo();
  summary->SetElement(L"author", L"Ann");
  // A copy by value, compared after OK to show that editing the summary alone leaves the program's
  // defaults untouched.
  const QSettingsPage programPage = QSettings::GetInstance()->GetSettingsPage();
  const int steps = doc.GetUndoCount();
  // Cancel after editing the summary and the memo: the diagram keeps its own.
  ScriptedSheet cancel([](DiagramPropertyPages& pages) {
    pages.summary.SetElement(L"author", L"Bob");
    pages.memo = L"changed";
    return false;
  });
  EXPECT_FALSE(doc.EditProperties(&cancel));
  EXPECT_EQ(summary->GetItem(L"author"), L"Ann");
  EXPECT_TRUE(summary->GetMemo().IsEmpty());
  EXPECT_EQ(doc.GetUndoCount(), steps);

  // OK with only the summary changed: one step, no program default changes.
  ScriptedSheet summaryOnly([](DiagramPropertyPages& pages) {
    pages.summary.SetElement(L"author", L"Bob");
    return true;
  });
  EXPECT_TRUE(doc.EditProperties(&summaryOnly));
  EXPECT_EQ(summary->GetItem(L"author"), L"Bob");
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
  EXPECT_TRUE(QSettings::GetInstance()->GetSettingsPage() == programPage);

  // Unchanged OK: no step.
  ScriptedSheet unchanged([](DiagramPropertyPages&) { return true; });
  EXPECT_TRUE(doc.EditProperties(&unchanged));
  // Still the one step of the summary edit; confirming unchanged values adds none.
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
}

TEST_F(PageSetupTest, UndoBringsTheDocumentPropertiesBackAndRedoTakesThemAgain) {
  // Fetched once and read again after Undo and Redo, so the test relies on both restoring the
  // contents within this same collection object.
  QCollectionPages* pages = doc.GetCollectionPages();
  pages->GetSummInfo()->SetElement(L"author", L"Ann");
  // Records the state with "Ann", which was set directly on the summary, so that the Undo below
  // has it to return to.
  doc.CheckPoint(L"author");
  // These are copies, not references: the originals change with OK, and Undo is measured against
  // what they held before.
  const QSettingsRefGrid grid = *pages->GetSettingsRefGrid();
  const QSettingsNumberingWire numbering = *pages->GetSettingsNumberingWire();
  const EFont heading = pages->GetCollectionFonts()->GetEfont(QFontCollection::FONT_HEADING);
  const bool frame = doc.GetShowFrame();
  ScriptedSheet sheet([&](DiagramPropertyPages& values) {
    values.refGrid.SetFieldSize(grid.GetFieldSize() + 10);
    // The new value depends on the present one, since the check below needs the numbering to
    // differ from its copy: Show_None becomes 1, anything else becomes 0.
    values.numbering.SetShowWireNumbers(numbering.GetShowWireNumbers() == QSettingsNumberingWire::Show_None ? 1 : 0);
    values.summary.SetElement(L"author", L"Bob");
    values.frame = !frame;
    EFont bigger = heading;
    bigger.SetSize(heading.GetSize() + 20);
    values.fonts[kFontSlotHeading] = bigger;
    return true;
  });
  ASSERT_TRUE(doc.EditProperties(&sheet));
  // Reads the diagram anew at each call and demands all five changes together. It serves after OK
  // and again after Redo, so a Redo that drops one setting fails.
  auto changed = [&] {
    return pages->GetSettingsRefGrid()->GetFieldSize() == grid.GetFieldSize() + 10 &&
           !(*pages->GetSettingsNumberingWire() == numbering) &&
           pages->GetSummInfo()->GetItem(L"author") == L"Bob" && doc.GetShowFrame() == !frame &&
           pages->GetCollectionFonts()->GetEfont(QFontCollection::FONT_HEADING).GetSize() == heading.GetSize() + 20;
  };
  ASSERT_TRUE(changed());

  doc.Undo();
  EXPECT_TRUE(*pages->GetSettingsRefGrid() == grid);
  EXPECT_TRUE(*pages->GetSettingsNumberingWire() == numbering);
  EXPECT_EQ(pages->GetSummInfo()->GetItem(L"author"), L"Ann");
  EXPECT_EQ(doc.GetShowFrame(), frame);
  EXPECT_EQ(pages->GetCollectionFonts()->GetEfont(QFontCollection::FONT_HEADING).GetSize(), heading.GetSize());
  // Undoing the properties must not cost the diagram its pages.
  EXPECT_EQ(doc.GetPageCount(), 3);

  doc.Redo();
  EXPECT_TRUE(changed());
}

TEST_F(PageSetupTest, DocumentWideSettingsAlsoBecomeTheDefaultsOfNewDiagrams) {
  ScriptedSheet sheet([](DiagramPropertyPages& pages) {
    pages.frame = !pages.frame;
    EFont heading = pages.fonts[kFontSlotHeading];
    heading.SetSize(heading.GetSize() + 20);
    pages.fonts[kFontSlotHeading] = heading;
    return true;
  });
  // Taken by value before the sheet runs, so it keeps the old size for the comparison.
  const EFont before = doc.GetCollectionPages()->GetCollectionFonts()->GetEfont(QFontCollection::FONT_HEADING);
  const int steps = doc.GetUndoCount();
  EXPECT_TRUE(doc.EditProperties(&sheet));
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
  const EFont after = doc.GetCollectionPages()->GetCollectionFonts()->GetEfont(QFontCollection::FONT_HEADING);
  EXPECT_EQ(after.GetSize(), before.GetSize() + 20);
  // A new diagram starts with the heading font, the frame of this one.
  QFontCollection fresh;
  // This collection belongs to no diagram, so the enlarged heading can reach it only through the
  // program's defaults.
  fresh.Init();
  EXPECT_EQ(fresh.GetEfont(QFontCollection::FONT_HEADING).GetSize(), after.GetSize());
  // The default keeps the frame as 1 or 0, hence the conversion. The script inverted the frame, so
  // a default left as it was would not match the diagram if the two agreed before.
  EXPECT_EQ(QSettings::GetInstance()->GetSettingsPage().GetOramovani(), doc.GetShowFrame() ? 1 : 0);
}

}  // namespace

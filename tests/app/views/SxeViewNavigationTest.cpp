// The diagram view without a window: cross references to a symbol on another page,
// Page Up and Page Down, links that ask before anything opens and never start a
// program, and the menus of symbols and the empty page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DiagramGenerator.h"
#include "FakeShellUi.h"
#include "FakeViewWindow.h"
#include "FakeZoomBoxes.h"
#include "FileSys.h"
#include "KeyState.h"
#include "Markup.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "documents/QDocSxe.h"
#include "electrical/CElem.h"
#include "foundation/QSettings.h"
#include "foundation/QSettingsSymbol.h"
#include "tools/CDrawTool.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"
#include "views/ViewPanes.h"

namespace {

// Each test gets a freshly generated diagram of three pages with six symbols each, opened in a
// real document and view; the window, the zoom boxes and the shell are fakes that record what the
// view asks of them. The tests rely on the generated references running on from page to page: F2
// stands on the first page, F8 on the second and F14 on the third.
class SxeViewNavigationTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    testutil::DiagramShape shape;
    shape.pages = 3;
    shape.symbolsPerPage = 6;
    shape.kinds = 2;
    shape.wiresPerPage = 3;
    shape.textsPerPage = 0;
    shape.titleBlock = false;
    path = dir / "plan.sxe";
    CMarkup generated(testutil::DiagramXml(shape));
    ASSERT_TRUE(generated.Save(FileSys::ToStoredPath(path)));
    // The document is a member of the fixture, so it must not delete itself.
    doc.m_bAutoDelete = false;
    ASSERT_TRUE(doc.OnOpenDocument(FileSys::ToStoredPath(path)));
    doc.SetPathName(FileSys::ToStoredPath(path));
    doc.AddView(&view);
    view.SetWindow(&window);
    view.OnInitialUpdate();
    view.OnActivateView(true, &view, &view);
    // Opening and activating may already have reported something; a test should see its own status
    // texts alone.
    ui.statuses.clear();
  }
  QSettingsSymbol* Symbols() { return QSettings::GetInstance()->GetSettingsSymbols(); }

  testutil::TempDir dir;
  std::filesystem::path path;
  FakeShellUi ui;
  FakeZoomBoxes boxes;
  // Members are destroyed in reverse order, so the view goes first, then the document it is
  // attached to, then the window it holds a pointer to. Keep this order when adding members.
  FakeViewWindow window{800, 600};
  QSxeDoc doc;
  QSxeView view;
};

TEST(SxeViewParseTest, CrossReferencesSplitIntoReferencePageAndZone) {
  struct Case {
    const wchar_t* text;
    bool ok;
    const wchar_t *ref, *page, *zone;
  };
  // The zone is what follows the last dot, even a dot before the slash: in "K1.2/Motors" that dot
  // stands inside the reference, so the zone becomes "2/Motors" and the page stays empty. With a
  // zone given, as in "K1.2/Motors.A1", the same reference splits as expected. Without a slash the
  // text is refused.
  for (const Case& c : {Case{L"K1/3.B4", true, L"K1", L"3", L"B4"}, Case{L"/12.C1", true, L"", L"12", L"C1"},
                        Case{L"K1/Motors", true, L"K1", L"Motors", L""},
                        Case{L"K1.2/Motors.A1", true, L"K1.2", L"Motors", L"A1"},
                        Case{L"K1.2/Motors", true, L"K1.2", L"", L"2/Motors"}, Case{L"K1 3.B4", false, L"", L"", L""}}) {
    SCOPED_TRACE(CString(c.text).GetString());
    CString ref, page, zone;
    ASSERT_EQ(QSxeView::ParseCrossReference(c.text, ref, page, zone), c.ok);
    // After a refusal the three output strings are not looked at.
    if (!c.ok) continue;
    EXPECT_EQ(ref, c.ref);
    EXPECT_EQ(page, c.page);
    EXPECT_EQ(zone, c.zone);
  }
}

TEST_F(SxeViewNavigationTest, ASymbolCrossReferenceGoesToItsPageSelectsAndFlashesIt) {
  (Symbols()->SetCross_ref_format_symbols(L"{ref}/{po}.{zone}"));
  ASSERT_EQ(doc.GetCurrentPageIndex(), 0);
  // The page position in the text counts from 1 and the document's index from 0, so "3" must lead
  // to index 2. The second argument is empty for a symbol; a wire reference passes the wire there.
  view.GoToReference(L"F14/3.B4", CString());
  EXPECT_EQ(doc.GetCurrentPageIndex(), 2);
  CElem* symbol = doc.GetSymbolByRef(L"F14");
  ASSERT_NE(symbol, nullptr);
  EXPECT_TRUE(symbol->GetSelected());
  EXPECT_TRUE(view.IsFlashing());
  // The fake window stores a posted command without running it, so the test can see that exactly
  // one was posted.
  ASSERT_EQ(window.posted.size(), 1u);
  EXPECT_EQ(window.posted[0], QCommonView::kCmdSelectTool) << "the select tool afterwards";

  // By page name: the page list names the pages "1", "2", "3".
  (Symbols()->SetCross_ref_format_symbols(L"{ref}/{pn}.{zone}"));
  view.GoToReference(L"F8/2.A1", CString());
  EXPECT_EQ(doc.GetCurrentPageIndex(), 1);
  EXPECT_FALSE(symbol->GetSelected()) << "the former selection is cleared";
  ASSERT_NE(doc.GetSymbolByRef(L"F8"), nullptr);
  EXPECT_TRUE(doc.GetSymbolByRef(L"F8")->GetSelected());
}

TEST_F(SxeViewNavigationTest, ReferencesToNoPageOrWithoutSlashChangeNothing) {
  (Symbols()->SetCross_ref_format_symbols(L"{ref}/{po}.{zone}"));
  // In turn: no slash, a position beyond the three pages, one below the first, one that is no
  // number, and an empty one.
  for (const wchar_t* text : {L"F14 3.B4", L"F14/9.B4", L"F14/0.B4", L"F14/x.B4", L"F14/.B4"}) {
    SCOPED_TRACE(CString(text).GetString());
    view.GoToReference(text, CString());
    EXPECT_EQ(doc.GetCurrentPageIndex(), 0);
    EXPECT_TRUE(window.posted.empty());
  }
  // A wire reference of three characters is ignored.
  view.GoToReference(L"/3.", L"W1");
  // Page 3 exists, so following "/3." would have moved to index 2; staying at 0 shows that the
  // text was refused.
  EXPECT_EQ(doc.GetCurrentPageIndex(), 0);
}

TEST_F(SxeViewNavigationTest, PageUpAndPageDownTurnThePageAndClearTheSelection) {
  CElem* symbol = doc.GetSymbolByRef(L"F2");
  ASSERT_NE(symbol, nullptr);
  view.Select(symbol);
  EXPECT_TRUE(view.OnKeyDown(VK_NEXT));
  EXPECT_EQ(doc.GetCurrentPageIndex(), 1);
  EXPECT_FALSE(symbol->GetSelected());
  view.OnKeyDown(VK_NEXT);
  // The first of these two presses goes from index 1 to 2, the second finds no further page.
  view.OnKeyDown(VK_NEXT);
  EXPECT_EQ(doc.GetCurrentPageIndex(), 2) << "the last page stays";
  view.OnKeyDown(VK_PRIOR);
  EXPECT_EQ(doc.GetCurrentPageIndex(), 1);
}

TEST_F(SxeViewNavigationTest, LinksAskBeforeOpeningAndNeverStartAProgram) {
  // A web address: asked, and opened only on Yes.
  ui.answers = {IDNO};
  // The result tells whether the link was followed, so a No gives false although the address
  // itself is fine.
  EXPECT_FALSE(view.FollowLink(L"https://example.org/motor"));
  EXPECT_TRUE(ui.opened.empty());
  ASSERT_EQ(ui.messages.size(), 1u);
  ui.answers = {IDYES};
  EXPECT_TRUE(view.FollowLink(L"http://example.org/motor"));
  ASSERT_EQ(ui.opened.size(), 1u);
  EXPECT_EQ(ui.opened[0], L"http://example.org/motor");

  // A document beside the diagram, by absolute path or relative to the diagram.
  std::ofstream(dir / "sheet.pdf") << "%PDF";
  ui.answers = {IDYES, IDYES};
  EXPECT_TRUE(view.FollowLink(L"file:///" + FileSys::ToStoredPath(dir / "sheet.pdf").Mid(1)));
  // A bare file name is looked up in the folder of the open diagram, here the temporary folder
  // that holds plan.sxe.
  EXPECT_TRUE(view.FollowLink(L"file:///sheet.pdf"));
  ASSERT_EQ(ui.opened.size(), 3u);
  EXPECT_EQ(ui.opened[2], FileSys::ToStoredPath(dir / "sheet.pdf"));

  // Programs: executable files and launchers are refused without a question.
  std::ofstream(dir / "run.sh") << "#!/bin/sh\n";
  std::ofstream(dir / "tool") << "binary";
  // This file has no extension, so its execute permission is what marks it as a program. The other
  // two are written without that permission and must be recognised in another way.
  std::filesystem::permissions(dir / "tool", std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
  std::ofstream(dir / "app.desktop") << "[Desktop Entry]\n";
  for (const char* name : {"run.sh", "tool", "app.desktop"}) {
    SCOPED_TRACE(name);
    ui.messages.clear();
    // A Yes lies ready on purpose: if the view asked after all, the program would be opened and
    // the count of three opened items below would grow.
    ui.answers = {IDYES};
    EXPECT_FALSE(view.FollowLink(L"file:///" + CString(name)));
    ASSERT_EQ(ui.messages.size(), 1u) << "told, not asked";
    EXPECT_NE(ui.messages[0].Find(L"program"), -1);
  }
  EXPECT_EQ(ui.opened.size(), 3u);

  // A missing file does nothing.
  ui.messages.clear();
  EXPECT_FALSE(view.FollowLink(L"file:///missing.pdf"));
  // A missing target is passed over silently, unlike a program, which is refused with a message.
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SxeViewNavigationTest, AnyOtherLinkIsACrossReferenceInThisDiagram) {
  (Symbols()->SetCross_ref_format_symbols(L"{ref}/{po}.{zone}"));
  EXPECT_TRUE(view.FollowLink(L"F14/3.B4"));
  EXPECT_EQ(doc.GetCurrentPageIndex(), 2);
  EXPECT_TRUE(ui.opened.empty());
}

TEST_F(SxeViewNavigationTest, TheSymbolMenuInOrderAndTheEmptyPagesMenuSendsItsChoice) {
  CElem* symbol = doc.GetSymbolByRef(L"F2");
  ASSERT_NE(symbol, nullptr);
  std::vector<UINT> ids;
  for (const PopupMenuItem& item : QSxeView::SymbolMenu(symbol)) ids.push_back(item.command);
  // The whole list is compared, so an entry that is added, dropped or moved fails the test.
  EXPECT_EQ(ids, (std::vector<UINT>{10071, 1229, 57603, 10069, 1283, 1285, 1290, 1371, 0, 57634, 57635, 0, 33125}));

  // The empty page: its menu's choice goes to the view as a command.
  window.menuAnswers = {QSxeView::kCmdFraming};
  // The command toggles the frame, so the checks below compare with the state before it and don't
  // depend on the default setting.
  const bool framed = doc.GetShowFrame();
  view.OnEmptyContextMenu();
  EXPECT_NE(doc.GetShowFrame(), framed);
  EXPECT_EQ(QSettings::GetInstance()->GetSettingsPage().GetOramovani() != 0, !framed)
      << "new diagrams take the framing too";
  EXPECT_TRUE(doc.IsModified());
}

// Properties of the symbol's menu bring the property pane forward with the symbol.
TEST_F(SxeViewNavigationTest, PropertiesOfTheSymbolMenuShowsThePaneWithTheSymbol) {
  struct Panes : IViewPanes {
    // The pane registers itself for as long as it lives; the destructor takes the registration
    // back, so that no later test reaches a destroyed local object.
    Panes() { SetViewPanes(this); }
    ~Panes() override { SetViewPanes(nullptr); }
    void ShowObjectProperties(CDrawObj* obj) override { shown.push_back(obj); }
    std::vector<CDrawObj*> shown;
  } panes;
  CElem* symbol = doc.GetSymbolByRef(L"F2");
  ASSERT_NE(symbol, nullptr);
  window.pointerKnown = true;
  // The answer is the command the fake menu returns as chosen; 1229 is also the second entry in
  // the order checked above.
  window.menuAnswers = {1229};
  view.OnObjectContextMenu(symbol);
  ASSERT_EQ(window.menus.size(), 1u);
  EXPECT_EQ(panes.shown, std::vector<CDrawObj*>{symbol});
  EXPECT_TRUE(symbol->GetSelected());
}

TEST_F(SxeViewNavigationTest, SnapToGridPutsTheSymbolsCentreOnTheRasterWithoutAnUndoStep) {
  CElem* symbol = doc.GetSymbolByRef(L"F2");
  ASSERT_NE(symbol, nullptr);
  // An uneven shift takes the symbol off the raster, so that snapping has something to correct.
  symbol->MoveBy(CSize(7, 3));
  // Read after the shift, so that the last check concerns the snapping alone.
  const bool modified = doc.IsModified();
  view.SnapToGrid(symbol);
  const CRect r = symbol->GetPosition();
  const int raster = static_cast<int>(view.GetRaster());
  // With a raster of 1 both remainders below would be 0 wherever the symbol stood, and with 0 the
  // division would be undefined.
  ASSERT_GT(raster, 1);
  // The centre has to lie on the raster, not the edges: a symbol of odd width may well have its
  // left side between two raster lines.
  EXPECT_EQ(((r.left + r.right) / 2) % raster, 0);
  EXPECT_EQ(((r.top + r.bottom) / 2) % raster, 0);
  EXPECT_EQ(doc.IsModified(), modified);
}

}  // namespace

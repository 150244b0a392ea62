// The page list of a diagram: adding, selecting, moving and deleting pages, who keeps a
// deleted page alive, the settings of a new diagram and of an older file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "LocaleScope.h"
#include "LogProbe.h"
#include "ModelTestObj.h"
#include "Markup.h"
#include "PrinterInfo.h"
#include "Profile.h"
#include "SysInfo.h"
#include "FileSys.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocKbx.h"
#include "documents/QDocSxe.h"

namespace {

using Names = std::vector<CString>;

// A diagram with drawing pages of the given names, in order; the last one is current.
class Pages : public testutil::FreshSettingsTest {
 protected:
  void Make(std::initializer_list<const wchar_t*> names) {
    for (const wchar_t* name : names) pages.AddPageByName(name, false, true);
  }
  std::vector<CString> PageNames() const {
    std::vector<CString> names;
    for (int i = 0; i < pages.GetCount(); ++i) names.push_back(pages.GetAt(i).GetName());
    return names;
  }

  QCollectionPages pages;
};

TEST_F(Pages, AddingByNameAppendsInsertsOrSelectsTheExistingPage) {
  Make({L"A", L"B", L"C"});
  EXPECT_EQ(pages.GetCurrentPageIndex(), 2);
  ASSERT_TRUE(pages.SetCurrentPage(0));
  // Inserted after the current page, and current.
  EXPECT_EQ(pages.AddPageByName(L"X", false, false), 1);
  EXPECT_EQ(PageNames(), (Names{L"A", L"X", L"B", L"C"}));
  // A name that exists selects that page and adds nothing.
  EXPECT_EQ(pages.AddPageByName(L"C", true, true), 3);
  EXPECT_EQ(pages.GetCount(), 4);
  EXPECT_EQ(pages.GetPageIndexByName(L"B"), 2);
  EXPECT_EQ(pages.GetPageIndexByName(L"b"), -1);
  EXPECT_EQ(pages.GetPageIndex(pages[1]), 1);
  EXPECT_EQ(pages.GetPageIndex(static_cast<const QDocSxe*>(nullptr)), -2);
  QDocSxe stranger(&pages);
  EXPECT_EQ(pages.GetPageIndex(&stranger), -1);
  EXPECT_EQ(pages.GetPageDocByName(L"X"), pages[1]);
  EXPECT_FALSE(pages.Has_Just_One_Drawing_Page());
}

TEST_F(Pages, CurrentPageOnlyWithinTheList) {
  Make({L"A", L"B", L"C"});
  ASSERT_TRUE(pages.SetCurrentPage(1));
  const int logged = testutil::LogRecordsFrom("..\\common\\QCollectionPages");
  for (int bad : {-1, 3, 100}) {
    EXPECT_FALSE(pages.SetCurrentPage(bad)) << bad;
    EXPECT_EQ(pages.GetCurrentPageIndex(), 1) << bad;
    EXPECT_NE(pages.GetCurrentPage().GetDoc(), nullptr) << bad;
  }
  EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\QCollectionPages"), logged + 3);
  EXPECT_TRUE(pages.SetCurrentPage(CString(L"C")));
  EXPECT_FALSE(pages.SetCurrentPage(CString(L"Z")));
  EXPECT_EQ(pages.GetCurrentPageIndex(), 2);
  EXPECT_FALSE(pages.PageDown());
  EXPECT_TRUE(pages.PageUp());
  EXPECT_TRUE(pages.PageUp());
  EXPECT_FALSE(pages.PageUp());
  EXPECT_EQ(pages.GetCurrentPageIndex(), 0);
  EXPECT_EQ(pages.GetAt(7).GetDoc(), nullptr);
  EXPECT_EQ(pages.GetAt(7).GetName(), L"unknown Q");
}

TEST_F(Pages, DeletingTheCurrentPageSelectsThePageBefore) {
  struct Case {
    int current;
    Names left;
    int selected;
  };
  const Case cases[] = {
      {2, {L"A", L"B"}, 1},
      {1, {L"A", L"C"}, 0},
      {0, {L"B", L"C"}, 1},  // the first page: the new last page
  };
  for (const Case& c : cases) {
    QCollectionPages diagram;
    for (const wchar_t* name : {L"A", L"B", L"C"}) diagram.AddPageByName(name, false, true);
    ASSERT_TRUE(diagram.SetCurrentPage(c.current));
    diagram.DeleteCurrentPage();
    Names left;
    for (int i = 0; i < diagram.GetCount(); ++i) left.push_back(diagram.GetAt(i).GetName());
    EXPECT_EQ(left, c.left) << c.current;
    EXPECT_EQ(diagram.GetCurrentPageIndex(), c.selected) << c.current;
  }
  Make({L"only"});
  pages.DeleteCurrentPage();
  EXPECT_EQ(pages.GetCount(), 1);
}

TEST_F(Pages, ADeletedPageLivesWhileAViewOrUndoStepHoldsIt) {
  Make({L"A", L"B"});
  std::weak_ptr<QDocSxe> dropped = pages.GetCurrentPage().GetDocShared();
  pages.DeleteCurrentPage();
  EXPECT_TRUE(dropped.expired());  // nobody else held it

  Make({L"C"});
  QOnePage held = pages.GetCurrentPage();  // as a view does
  std::weak_ptr<QDocSxe> kept = held.GetDocShared();
  pages.DeleteCurrentPage();
  ASSERT_FALSE(kept.expired());
  EXPECT_EQ(held.GetDoc()->GetCollectionPages(), &pages);
  held = QOnePage();
  EXPECT_TRUE(kept.expired());

  // A page held beyond its diagram forgets the diagram.
  std::shared_ptr<QDocSxe> survivor;
  {
    QCollectionPages diagram;
    diagram.AddPageByName(L"1", true, true);
    diagram.AddPageByName(L"2", true, true);
    survivor = diagram.GetCurrentPage().GetDocShared();
    diagram.DeleteCurrentPage();
  }
  EXPECT_EQ(survivor->GetCollectionPages(), nullptr);
  EXPECT_EQ(survivor->GetFontCollection(), nullptr);
}

TEST_F(Pages, MovingPages) {
  Make({L"A", L"B", L"C"});
  ASSERT_TRUE(pages.SetCurrentPage(0));
  EXPECT_TRUE(pages.MoveCurrentPageDown(1));  // the second-last page may go down
  EXPECT_EQ(PageNames(), (Names{L"A", L"C", L"B"}));
  EXPECT_FALSE(pages.MoveCurrentPageDown(2));  // the last may not
  EXPECT_FALSE(pages.MoveCurrentPageDown(-1));
  EXPECT_FALSE(pages.MoveCurrentPageUp(0));
  EXPECT_FALSE(pages.MoveCurrentPageUp(3));
  EXPECT_TRUE(pages.MoveCurrentPageUp(2));
  EXPECT_EQ(PageNames(), (Names{L"A", L"B", L"C"}));
  EXPECT_EQ(pages.GetCurrentPageIndex(), 0);
  // Numbers follow the order.
  EXPECT_EQ(pages[2]->GetProps()->GetSummInfo()->GetItem(L"_po"), L"3");

  pages.Move_Page(0, 2);
  EXPECT_EQ(PageNames(), (Names{L"B", L"A", L"C"}));
  EXPECT_EQ(pages.GetCurrentPageIndex(), 1);
  pages.Move_Page(2, 0);
  EXPECT_EQ(PageNames(), (Names{L"C", L"B", L"A"}));
  pages.Move_Page(0, 3);  // past the end: nothing
  EXPECT_EQ(PageNames(), (Names{L"C", L"B", L"A"}));
  EXPECT_EQ(pages.GetCurrentPageIndex(), 0);
}

TEST_F(Pages, NewDiagramHasOnePageFromTheProgramDefaults) {
  WriteProfileString(L"PP", L"author", L"J. Novak");
  pages.OnNewDocument();
  EXPECT_EQ(pages.GetCount(), 1);
  EXPECT_EQ(pages.GetCurrentPageIndex(), 0);
  EXPECT_EQ(pages.GetVersion(), 120);
  EXPECT_EQ(pages.GetAt(0).GetName(), L"1");
  ASSERT_NE(pages[0], nullptr);
  EXPECT_EQ(pages[0]->GetVersion(), 120);
  EXPECT_EQ(pages[0]->GetCurrentLayerName(), L"0");
  EXPECT_TRUE(pages.GetSettingsPage()->GetIncludeMargins());
  EXPECT_EQ(pages.GetSummInfo()->GetItem(L"author"), L"J. Novak");
  EXPECT_FALSE(pages.GetSummInfo()->GetItem(L"date").IsEmpty());
  EXPECT_TRUE(pages.IsEmpty());
}

// The {date} of a new diagram is today in the user's short form: ISO 8601 under the C
// locale, the German form under de_DE.
TEST_F(Pages, ANewDiagramsDateFollowsTheUsersLocale) {
  const char* old = std::getenv("LC_ALL");
  const std::string kept = old ? old : "";
  struct Case {
    const char* locale;
    const wchar_t* form;
  };
  for (const Case& c : {Case{"C.UTF-8", L"%Y-%m-%d"}, Case{testutil::kGermanLocale, L"%d.%m.%Y"}}) {
    SCOPED_TRACE(c.locale);
    setenv("LC_ALL", c.locale, 1);
    const CString before = SysInfo::FormatLocalTime(c.form);
    QCollectionPages fresh;
    fresh.OnNewDocument();
    const CString date = fresh.GetSummInfo()->GetItem(L"date");
    EXPECT_TRUE(date == before || date == SysInfo::FormatLocalTime(c.form)) << date;  // midnight between
  }
  if (old) setenv("LC_ALL", kept.c_str(), 1); else unsetenv("LC_ALL");
}

TEST_F(Pages, NewDiagramTakesTheDefaultPrintersPaper) {
  PrinterInfo::SetDefaultPrinterQuery([] {
    PrinterPage page;
    page.paperSize = DMPAPER_A3;
    page.dpiX = page.dpiY = 254;  // ten pixels a millimetre
    page.physWidth = 2970;
    page.physHeight = 4200;
    page.formName = L"A3";
    return std::optional<PrinterPage>(page);
  });
  pages.OnNewDocument();
  PrinterInfo::SetDefaultPrinterQuery(nullptr);
  EXPECT_EQ(pages.GetPrintSettings()->GetPaperSizeEnum(), DMPAPER_A3);
  EXPECT_EQ(pages.GetPrintSettings()->GetPA(), CSize(297, 420));
  EXPECT_EQ(pages.GetPrintSettings()->GetFormName(), L"A3");
}

TEST_F(Pages, OlderFileKeepsItsPaperColourToItself) {
  const COLORREF programDefault = QSettings::GetInstance()->GetSettingsPage().GetPaperColor();
  pages.AddPageByName(L"1", true, true);
  CMarkup reader{CString(
      L"<document type=\"Kestrova sxe\" version=\"5\" bgColor=\"0A141E\" pgsHor=\"2\" pgsVer=\"3\" "
      L"zoom=\"9000\" pgsOri=\"LANDSCAPE\" frame=\"0\" layerStop=\"4\"/>")};
  ASSERT_TRUE(reader.FindElem(L"document"));
  pages.LoadLegacyDocumentAttributes(&reader);
  const QSettingsPage* page = pages.GetSettingsPage();
  EXPECT_EQ(page->GetPaperColor(), RGB(10, 20, 30));
  EXPECT_EQ(page->GetPagesHor(), 2);
  EXPECT_EQ(page->GetPagesVer(), 3);
  EXPECT_EQ(page->GetZoomView(), 100);
  EXPECT_EQ(page->GetPageOriLegacy(), 1u);
  EXPECT_EQ(page->GetOramovani(), 0);
  // The program-wide default, in memory and in the profile, is untouched.
  EXPECT_EQ(QSettings::GetInstance()->GetSettingsPage().GetPaperColor(), programDefault);
  testutil::ResetSettings(false);
  EXPECT_EQ(QSettings::GetInstance()->GetSettingsPage().GetPaperColor(), programDefault);

  // Without sheets (logged) the sheets keep their defaults and the rest is still read.
  QCollectionPages other;
  const int sheetsAcross = other.GetSettingsPage()->GetPagesHor();
  CMarkup partial{CString(L"<document bgColor=\"010203\" frame=\"0\"/>")};
  ASSERT_TRUE(partial.FindElem(L"document"));
  const int logged = testutil::LogRecordsFrom("..\\common\\QCollectionPages");
  other.LoadLegacyDocumentAttributes(&partial);
  EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\QCollectionPages"), logged + 1);
  EXPECT_EQ(other.GetSettingsPage()->GetPagesHor(), sheetsAcross);
  EXPECT_EQ(other.GetSettingsPage()->GetOramovani(), 0);
}

TEST_F(Pages, OlderFileReadsFrameAndSymbolTextsAsBooleanText) {
  // The single-page form writes these three as boolean text, as the page settings do.
  struct Case {
    const wchar_t* value;
    int expected;
  } cases[] = {{L"YES", 1}, {L"True", 1}, {L"NO", 0}, {L"False", 0}, {L"1", 0}, {L"", 0}};
  for (const Case& c : cases) {
    QCollectionPages older;
    older.AddPageByName(L"1", true, true);
    CMarkup reader{CString(L"<document bgColor=\"FFFFFF\" pgsHor=\"1\" pgsVer=\"1\" frame=\"") + c.value +
                   L"\" showT=\"" + c.value + L"\" showV=\"" + c.value + L"\"/>"};
    ASSERT_TRUE(reader.FindElem(L"document"));
    older.LoadLegacyDocumentAttributes(&reader);
    const QSettingsPage* page = older.GetSettingsPage();
    EXPECT_EQ(page->GetOramovani(), c.expected) << c.value;
    EXPECT_EQ(page->GetShow_types(), c.expected) << c.value;
    EXPECT_EQ(page->GetShow_values(), c.expected) << c.value;
  }
}

TEST_F(Pages, NewDiagramTakesTheProgramsDefaultTitleBlock) {
  const std::filesystem::path lib = std::filesystem::temp_directory_path() / "kestrova-i21-lib";
  std::filesystem::create_directories(lib / "_TB");
  QDocKbx kbx;
  kbx.OnNewDocument();
  kbx.Add(new testutil::ModelTestObj("frame", CRect(0, 0, 400, 100)));
  QSettings::GetInstance()->SetLibPath(CString(lib.wstring().c_str()));
  const CString path = QSettings::GetInstance()->GetTbPath() + L"\\A4.kbx";
  ASSERT_TRUE(kbx.WriteToFile(path));
  QSettings::GetInstance()->SetDefaultTb(L"A4.kbx");
  pages.OnNewDocument();
  EXPECT_EQ(pages.GetKbxPosition()->GetUseTb(), 1);
  EXPECT_TRUE(pages.GetKbxPosition()->TbFileExists(pages.GetRepositoryConst()));
  EXPECT_TRUE(pages[0]->GetShowTb());
  std::filesystem::remove_all(lib);
}

TEST_F(Pages, PurgeDropsWhatNoPageUses) {
  // Symbols A on the current page and B on another page are used, C is not; image g1 is
  // shown on the other page, g2 nowhere.
  const char* text =
      "<document type=\"Kestrova sxe\" version=\"12\"><repo>"
      "<zdg name=\"a.zdg\" lG=\"A\"/><zdg name=\"b.zdg\" lG=\"B\"/><zdg name=\"c.zdg\" lG=\"C\"/>"
      "<imgDesc lG=\"g1\" imgType=\"4\">AAAA</imgDesc><imgDesc lG=\"g2\" imgType=\"4\">AAAA</imgDesc>"
      "</repo><pages current=\"0\">"
      "<page name=\"1\"><layers current=\"0\"><layer name=\"0\" v=\"1\"><elem lG=\"A\" x=\"0\" y=\"0\"/>"
      "</layer></layers></page>"
      "<pageReport type=\"3\"/>"
      "<page name=\"2\"><layers current=\"0\"><layer name=\"0\" v=\"1\"/><layer name=\"hidden\">"
      "<elem lG=\"B\" x=\"0\" y=\"0\"/>"
      "<img lG=\"g1\" left=\"0\" top=\"0\" right=\"100\" bottom=\"100\"/></layer></layers></page>"
      "</pages></document>";
  testutil::TempDir tmp;
  std::ofstream(tmp / "purge.sxe", std::ios::binary) << text;
  ASSERT_EQ(pages.LoadFromPath(FileSys::ToStoredPath(tmp / "purge.sxe")), LDR_LOADED);
  ASSERT_EQ(pages.GetCount(), 3);

  PurgeStats stats;
  pages.Purge(stats);
  EXPECT_EQ(stats.symbols.before, 3);
  EXPECT_EQ(stats.symbols.after, 2);
  EXPECT_EQ(stats.images.before, 2);
  EXPECT_EQ(stats.images.after, 1);
  EXPECT_EQ(stats.titleBlocks.before, 0);
  EXPECT_NE(pages.GetPd(L"A"), nullptr);
  EXPECT_NE(pages.GetPd(L"B"), nullptr);
  EXPECT_EQ(pages.GetPd(L"C"), nullptr);
  EXPECT_NE(pages.GetRepository()->GetImageDesc(L"g1"), nullptr);
  EXPECT_EQ(pages.GetRepository()->GetImageDesc(L"g2"), nullptr);

  // Nothing more to drop.
  pages.Purge(stats);
  EXPECT_EQ(stats.symbols.before, stats.symbols.after);
  EXPECT_EQ(stats.images.before, stats.images.after);
}

TEST_F(Pages, SavingWritesWhatThePagesUseAndKeepsTheRestForUndo) {
  const char* text =
      "<document type=\"Kestrova sxe\" version=\"12\"><repo>"
      "<zdg name=\"a.zdg\" lG=\"A\"/><zdg name=\"b.zdg\" lG=\"B\"/>"
      "<imgDesc lG=\"g1\" imgType=\"4\">AAAA</imgDesc><imgDesc lG=\"g2\" imgType=\"4\">AAAA</imgDesc>"
      "</repo><pages current=\"0\">"
      "<page name=\"1\"><layers current=\"0\"><layer name=\"0\" v=\"1\"><elem lG=\"A\" x=\"0\" y=\"0\"/>"
      "<img lG=\"g2\" left=\"0\" top=\"0\" right=\"100\" bottom=\"100\"/></layer></layers></page>"
      "</pages></document>";
  testutil::TempDir tmp;
  std::ofstream(tmp / "in.sxe", std::ios::binary) << text;
  ASSERT_EQ(pages.LoadFromPath(FileSys::ToStoredPath(tmp / "in.sxe")), LDR_LOADED);
  ASSERT_EQ(pages.WriteToFile(FileSys::ToStoredPath(tmp / "out.sxe")), 1);

  QCollectionPages again;
  ASSERT_EQ(again.LoadFromPath(FileSys::ToStoredPath(tmp / "out.sxe")), LDR_LOADED);
  EXPECT_NE(again.GetPd(L"A"), nullptr);
  EXPECT_EQ(again.GetPd(L"B"), nullptr);
  EXPECT_NE(again.GetRepository()->GetImageDesc(L"g2"), nullptr);
  EXPECT_EQ(again.GetRepository()->GetImageDesc(L"g1"), nullptr);
  // The diagram in memory still holds them.
  EXPECT_NE(pages.GetPd(L"B"), nullptr);
  EXPECT_NE(pages.GetRepository()->GetImageDesc(L"g1"), nullptr);
}

TEST_F(Pages, ReportPageInsertedAfterAnIndexKeepsTheCurrentPage) {
  Make({L"1", L"2"});
  ASSERT_EQ(pages.GetCurrentPageIndex(), 1);
  EXPECT_EQ(pages.AddSpecialPage(PAGE_TYPE_LOW, -1), 0);
  EXPECT_EQ(pages.GetPageType(0), PAGE_TYPE_LOW);
  EXPECT_EQ(pages.GetCurrentPage().GetName(), L"2");
  EXPECT_EQ(pages.AddSpecialPage(PAGE_TYPE_LOC, 2), 3);
  EXPECT_EQ(pages.GetPageType(3), PAGE_TYPE_LOC);
  EXPECT_EQ(pages.GetCurrentPage().GetName(), L"2");
  EXPECT_EQ(pages.AddSpecialPage(PAGE_TYPE_DRAWING, 0), -1);
  EXPECT_EQ(pages.GetCount(), 4);
}

TEST(QCollectionPagesStatic, FormatWireName) {
  EXPECT_EQ(QCollectionPages::FormatWireName(7, true, 3), L"007");
  EXPECT_EQ(QCollectionPages::FormatWireName(1234, true, 3), L"1234");
  EXPECT_EQ(QCollectionPages::FormatWireName(7, false, 3), L"7");
}

}  // namespace

// The styles library: the store of copied and kept styles with its two files, and the
// dialog that shows them, renames kept ones, moves a row dragged onto the other tab and
// gives the chosen style.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <wx/uiaction.h>
#include <wx/wx.h>

#include "DC.h"
#include "FakeShellUi.h"
#include "FileSys.h"
#include "Markup.h"
#include "SettingsTestUtil.h"
#include "Surfaces.h"
#include "TestUtil.h"
#include "LayoutCheck.h"
#include "WxTestEnv.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "panels/QDlgStylesLibrary.h"
#include "panels/QStyles.h"

namespace {

namespace fs = std::filesystem;
using testutil::WxTestEnv;

CString Stored(const fs::path& p) { return FileSys::ToStoredPath(p); }

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A style told apart by its line width (1, 2, 3 ...).
QStyle Style(int width, const wchar_t* name = L"", bool closed = false) {
  QStyle style;
  style.m_props.m_lineWidth = width;
  style.m_name = name;
  style.m_closed = closed;
  return style;
}

// The line widths of the styles a file holds, in order.
std::vector<int> WidthsInFile(const fs::path& file) {
  QStylesList list;
  list.LoadFromFile(Stored(file));
  std::vector<int> widths;
  for (const QStyle& s : list.GetStyles()) widths.push_back(static_cast<int>(s.m_props.m_lineWidth));
  return widths;
}

class StylesStoreTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    QStyles::DeleteInstance();
  }
  void TearDown() override {
    QStyles::DeleteInstance();
    FreshSettingsTest::TearDown();
  }
  fs::path Temp() const { return dir / "lib" / "_CONF" / "styles" / "temp.xml"; }
  fs::path Perm() const { return dir / "lib" / "_CONF" / "styles" / "perm.xml"; }
  testutil::TempDir dir;
};

TEST_F(StylesStoreTest, TheSameStyleIsKeptOnceWhateverItsNameOrClosedFlag) {
  QStylesList list;
  EXPECT_TRUE(list.Add(Style(5, L"a")));
  EXPECT_TRUE(list.IsModified());
  EXPECT_FALSE(list.Add(Style(5, L"b", true))) << "only the name and the closed flag differ";
  EXPECT_TRUE(list.Add(Style(6)));
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetStyles()[0].m_name, L"a") << "the first one stays";
  ASSERT_NE(list.FindByName(L"a"), nullptr);
  EXPECT_EQ(list.FindByName(L"A"), nullptr) << "names are compared as written";
  EXPECT_FALSE(list.Remove(Style(9))) << "nothing to remove";
  EXPECT_TRUE(list.Remove(Style(5)));
  EXPECT_EQ(list.GetCount(), 1);
}

TEST_F(StylesStoreTest, TheTemporaryFileKeepsTheLast25AndTheStoreReadsBothFiles) {
  QSettings::GetInstance()->SetLibPath(Stored(dir / "lib"));
  QStyles* store = QStyles::GetInstance();
  EXPECT_EQ(store->GetTempPath(), Stored(Temp()));
  for (int w = 1; w <= 30; ++w) store->GetTemporary().Add(Style(w));
  store->GetPermanent().Add(Style(100, L"kept"));
  ASSERT_TRUE(store->SaveAll()) << "the folders are made";
  EXPECT_FALSE(store->GetTemporary().IsModified());
  std::vector<int> last25;
  for (int w = 6; w <= 30; ++w) last25.push_back(w);
  EXPECT_EQ(WidthsInFile(Temp()), last25) << "the 5 oldest are dropped";
  EXPECT_EQ(store->GetTemporary().GetCount(), 30) << "not in memory";
  EXPECT_EQ(WidthsInFile(Perm()), std::vector<int>{100});

  // 25 or fewer: all of them.
  QStylesList few;
  for (int w = 1; w <= 25; ++w) few.Add(Style(w));
  ASSERT_TRUE(few.SaveToFile(Stored(dir / "few.xml"), QStyles::kKeepTemporary));
  EXPECT_EQ(WidthsInFile(dir / "few.xml").size(), 25u);

  // The next start reads both lists; a kept style is found by its name.
  QStyles::DeleteInstance();
  store = QStyles::GetInstance();
  EXPECT_EQ(store->GetTemporary().GetCount(), 25);
  ASSERT_NE(store->FindPermanent(L"kept"), nullptr);
  EXPECT_EQ(store->FindPermanent(L"kept")->m_props.m_lineWidth, QNumber(100));

  // Moving a style takes it from one list into the other.
  store->MoveStyle(Style(30), true);
  EXPECT_EQ(store->GetTemporary().GetCount(), 24);
  EXPECT_EQ(store->GetPermanent().GetCount(), 2);
  EXPECT_TRUE(store->GetPermanent().IsModified());
}

TEST_F(StylesStoreTest, ACopiedStyleIsOnDiskAtOnce) {
  QSettings::GetInstance()->SetLibPath(Stored(dir / "lib"));
  QStyles* store = QStyles::GetInstance();
  EXPECT_TRUE(store->AddCopied(Style(4)));
  EXPECT_TRUE(store->AddCopied(Style(7)));
  // Read back without the store saving anything more, as after a crash.
  EXPECT_EQ(WidthsInFile(Temp()), (std::vector<int>{4, 7}));
  EXPECT_FALSE(store->GetTemporary().IsModified());
}

TEST_F(StylesStoreTest, AFileThatCannotBeWrittenKeepsTheStylesUnsaved) {
  // A file stands where the styles folder should be.
  std::ofstream(dir / "styles") << "x";
  QStyles store(Stored(dir / "styles" / "temp.xml"), Stored(dir / "styles" / "perm.xml"));
  store.GetTemporary().Add(Style(3));
  EXPECT_FALSE(store.SaveAll());
  EXPECT_TRUE(store.GetTemporary().IsModified()) << "a later save may still write them";
  EXPECT_FALSE(store.GetPermanent().IsModified());
  fs::remove(dir / "styles");
  EXPECT_TRUE(store.SaveAll());
  EXPECT_EQ(WidthsInFile(dir / "styles" / "temp.xml"), std::vector<int>{3});
  EXPECT_FALSE(fs::exists(dir / "styles" / "perm.xml")) << "an unchanged list is not written";
}

TEST_F(StylesStoreTest, AFileThatCannotBeReadIsKeptBesideTheNewOne) {
  fs::create_directories(Perm().parent_path());
  std::ofstream(Perm()) << "<Styles><Style op-lw=\"4\"";
  QStyles store(Stored(Temp()), Stored(Perm()));
  EXPECT_EQ(store.GetPermanent().GetCount(), 0);
  store.GetPermanent().Add(Style(7, L"new"));
  ASSERT_TRUE(store.SaveAll());
  EXPECT_EQ(Read(Perm().string() + ".bak"), "<Styles><Style op-lw=\"4\"");
  EXPECT_EQ(WidthsInFile(Perm()), std::vector<int>{7});
}

// ---- the dialog

class StylesDialogTest : public StylesStoreTest {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start()); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }
  void SetUp() override {
    StylesStoreTest::SetUp();
    QSettings::GetInstance()->SetLang(L"english");
    QSettings::GetInstance()->SetLibPath(Stored(dir / "lib"));
  }
  void TearDown() override {
    for (wxWindow* w : wxTopLevelWindows) w->Destroy();
    WxTestEnv::Pump(20);
    QTranslator::DeleteTranslator();
    StylesStoreTest::TearDown();
  }
  static bool Open(wxDialog& dlg) {
    dlg.Show();
    dlg.Raise();
    return WxTestEnv::WaitUntil([&] { return dlg.IsShownOnScreen(); }) && (WxTestEnv::Pump(150), true);
  }
  FakeShellUi ui;
};

TEST_F(StylesDialogTest, RowsShowTheNewestFirstNamesOnlyWhereTheyAreKeptAndGiveTheChosenStyle) {
  QStyles* store = QStyles::GetInstance();
  store->GetTemporary().Add(Style(1));
  store->GetTemporary().Add(Style(2, L"", true));
  store->GetPermanent().Add(Style(9, L"thick"));
  QDlgStylesLibrary dlg(nullptr);
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.GetTitle(), "Styles Library");
  EXPECT_EQ(dlg.GetTabs()->GetPageText(0), "Copied styles");
  ASSERT_EQ(dlg.GetReport()->GetItemCount(), 2);
  EXPECT_EQ(dlg.GetReport()->GetColumnCount(), 1) << "no names on the temporary tab";
  EXPECT_EQ(dlg.StyleOfRow(0)->m_props.m_lineWidth, QNumber(2)) << "the newest is the top row";
  QStyle chosen;
  EXPECT_FALSE(dlg.GetResult(chosen));
  dlg.GetReport()->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  ASSERT_TRUE(dlg.GetResult(chosen));
  EXPECT_EQ(chosen.m_props.m_lineWidth, QNumber(1));

  dlg.ShowTab(QDlgStylesLibrary::kTabPermanent);
  ASSERT_EQ(dlg.GetReport()->GetColumnCount(), 2);
  EXPECT_EQ(dlg.GetReport()->GetItemText(0, QDlgStylesLibrary::kColumnName), "thick");
  EXPECT_EQ(testutil::NarrowHeadings(dlg.GetReport()), "") << "the \"Name\" heading shows whole";
  ASSERT_TRUE(store->SaveAll());
  dlg.RenameRow(0, L"bold line");
  EXPECT_EQ(store->GetPermanent().GetStyles()[0].m_name, L"bold line");
  EXPECT_TRUE(store->GetPermanent().IsModified()) << "the new name is written at the next save";
  EXPECT_EQ(dlg.GetReport()->GetItemText(0, QDlgStylesLibrary::kColumnName), "bold line");

  // A row dropped on its own tab stays; on the other tab it moves there.
  dlg.DropRowOnTab(0, QDlgStylesLibrary::kTabPermanent);
  EXPECT_EQ(store->GetPermanent().GetCount(), 1);
  dlg.DropRowOnTab(0, QDlgStylesLibrary::kTabTemporary);
  EXPECT_EQ(store->GetPermanent().GetCount(), 0);
  EXPECT_EQ(store->GetTemporary().GetCount(), 3);
  EXPECT_EQ(dlg.GetReport()->GetItemCount(), 0) << "the shown tab is filled again";
}

// The samples: an open style a line through the middle, 20 pixels in from the ends of
// the cell less its border; a closed style an ellipse filling that.
TEST_F(StylesDialogTest, SamplesShowALineOrAnEllipse) {
  const CRect cell(0, 0, 150, 50);
  auto inked = [](CImageSurface& image, int x, int y) { return image.GetPixel(x, y) != RGB(255, 255, 255); };
  QStyle open = Style(3);
  open.m_props.m_lineColor = RGB(255, 0, 0);
  CImageSurface line(150, 50);
  QDlgStylesLibrary::DrawStyleSample(&line.GetDC(), cell, open);
  EXPECT_TRUE(inked(line, 75, 25));
  EXPECT_TRUE(inked(line, 25, 25));
  EXPECT_FALSE(inked(line, 15, 25)) << "20 pixels in from the left of the inner cell";
  EXPECT_FALSE(inked(line, 135, 25));
  EXPECT_FALSE(inked(line, 75, 10));

  QStyle closed = Style(1, L"", true);
  closed.m_props.m_fillColor = RGB(0, 0, 255);
  closed.m_props.m_flags = ObjProps::kFlagFill;
  CImageSurface ellipse(150, 50);
  QDlgStylesLibrary::DrawStyleSample(&ellipse.GetDC(), cell, closed);
  EXPECT_EQ(ellipse.GetPixel(75, 25), RGB(0, 0, 255)) << "filled";
  EXPECT_TRUE(inked(ellipse, 4, 25)) << "the ellipse reaches the inner cell's left edge";
  EXPECT_FALSE(inked(ellipse, 6, 6)) << "but not its corners";
}

// Real input: a kept style is dragged onto the temporary tab, another copied one onto
// the kept tab; at exit the kept one is in "perm.xml".
TEST_F(StylesDialogTest, ARowDraggedOntoTheOtherTabMovesThereAndIsSavedAtExit) {
  QStyles* store = QStyles::GetInstance();
  store->GetTemporary().Add(Style(4));
  store->GetTemporary().Add(Style(8));
  QDlgStylesLibrary dlg(nullptr);
  ASSERT_TRUE(Open(dlg));
  ASSERT_EQ(dlg.GetReport()->GetItemCount(), 2);
  wxRect row;
  ASSERT_TRUE(dlg.GetReport()->GetItemRect(1, row));
  const wxPoint from = dlg.GetReport()->ClientToScreen(row.GetPosition() + wxPoint(60, row.height / 4));
  wxRect tab = dlg.GetTabs()->GetScreenRect();
  // The second tab's label lies right of the first one's.
  wxPoint to;
  bool found = false;
  for (int x = tab.x + 5; x < tab.GetRight() && !found; x += 5) {
    const wxPoint probe(x, tab.y + 10);
    if (dlg.GetTabs()->HitTest(dlg.GetTabs()->ScreenToClient(probe)) == QDlgStylesLibrary::kTabPermanent) {
      to = probe + wxPoint(10, 0);
      found = true;
    }
  }
  ASSERT_TRUE(found);

  wxUIActionSimulator sim;
  sim.MouseMove(from);
  WxTestEnv::Pump(50);
  sim.MouseDown();
  WxTestEnv::Pump(50);
  for (int i = 1; i <= 10; ++i) {
    sim.MouseMove(from + (to - from) * i / 10);
    WxTestEnv::Pump(30);
  }
  sim.MouseUp();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return store->GetPermanent().GetCount() == 1; }, 3000));
  EXPECT_EQ(store->GetPermanent().GetStyles()[0].m_props.m_lineWidth, QNumber(4)) << "the older one, row 1";
  EXPECT_EQ(store->GetTemporary().GetCount(), 1);
  EXPECT_EQ(dlg.GetReport()->GetItemCount(), 1) << "the temporary tab is shown without it";
  dlg.Destroy();

  ASSERT_TRUE(QStyles::SaveInstance());
  EXPECT_EQ(WidthsInFile(Perm()), std::vector<int>{4});
  EXPECT_EQ(WidthsInFile(Temp()), std::vector<int>{8});
}

}  // namespace

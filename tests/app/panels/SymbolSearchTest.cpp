// The symbol search index on a small library, and its results list in a window.
#include <gtest/gtest.h>

#include <wx/dialog.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FileSys.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "WxTestEnv.h"
#include "foundation/QSettings.h"
#include "panels/QFavourites.h"
#include "panels/QSearchManager.h"
#include "panels/QuickSearchListCtrl.h"
#include "shell/CAppCore.h"

namespace {

namespace fs = std::filesystem;
using testutil::WxTestEnv;

void Touch(const fs::path& path) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "<document/>";
}

// root: Relays (K1.zdg, Relay2.vnqd, notes.txt, _hidden.zdg, _old\x.zdg, small\relay3.zdg),
// Motors (AC\m.zdg, up -> root), _conf\relay.zdg, top.zdg, RELAYS.txt.
class SymbolSearchTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    for (const char* f : {"Relays/K1.zdg", "Relays/Relay2.vnqd", "Relays/notes.txt", "Relays/_hidden.zdg",
                          "Relays/_old/x.zdg", "Relays/small/relay3.zdg", "Motors/AC/m.zdg", "_conf/relay.zdg",
                          "top.zdg", "RELAYS.txt"})
      Touch(dir / f);
    fs::create_directory_symlink(dir.path(), dir / "Motors" / "up");
    root = FileSys::ToStoredPath(dir.path());
    QSettings::GetInstance()->SetLibPath(root);
    index = QSearchManager::GetInstance();
    QSearchManager::ReleaseIndex();
    index->BuildIndex(root);
  }
  void TearDown() override {
    QSearchManager::ReleaseIndex();
    FreshSettingsTest::TearDown();
  }

  std::vector<std::string> IndexNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < index->GetIndexSize(); ++i) names.push_back(ToUtf8(index->GetIndexEntry(i)->name));
    return names;
  }
  std::vector<std::string> ResultNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < index->GetResultCount(); ++i) names.push_back(ToUtf8(index->GetResult(i)->name));
    return names;
  }
  int ResultPosition(const char* name) const {
    for (int i = 0; i < index->GetResultCount(); ++i)
      if (index->GetResult(i)->name == FromUtf8(name)) return i;
    return -1;
  }

  testutil::TempDir dir;
  CString root;
  QSearchManager* index = nullptr;
};

TEST_F(SymbolSearchTest, IndexHoldsFoldersAndSymbolFilesDepthFirstAndEndsAtALinkLoop) {
  // "_" names are left out at every depth, other files too; the link back to the
  // root is listed but not entered again.
  EXPECT_EQ(IndexNames(), (std::vector<std::string>{"Motors", "AC", "m.zdg", "up", "Relays", "K1.zdg",
                                                    "Relay2.vnqd", "small", "relay3.zdg", "top.zdg"}));
  const SearchItem* relays = index->GetIndexEntry(4);
  ASSERT_EQ(relays->children.size(), 3u);
  EXPECT_EQ(relays->children[2]->children[0]->parent, relays->children[2]);
  EXPECT_EQ(relays->parent, nullptr);
  EXPECT_EQ(relays->children[0]->path, root + L"\\Relays\\K1.zdg");
  EXPECT_TRUE(index->GetIndexEntry(3)->children.empty());  // "up"
}

TEST_F(SymbolSearchTest, SearchFindsFoldersAndFilesInAnyCase) {
  index->Search(L"REL");
  EXPECT_EQ(ResultNames(), (std::vector<std::string>{"Relays", "Relay2.vnqd", "relay3.zdg"}));
  // A text in an extension finds every file of that type.
  index->Search(L".vnqd");
  EXPECT_EQ(ResultNames(), (std::vector<std::string>{"Relay2.vnqd"}));
  index->Search(L"nothing");
  EXPECT_EQ(index->GetResultCount(), 0);
  EXPECT_EQ(index->GetResult(-1), nullptr);
  EXPECT_EQ(index->GetResult(0), nullptr);
}

TEST_F(SymbolSearchTest, FoldersAreOpenedAndLeftUpwards) {
  index->Search(L"small");
  EXPECT_FALSE(index->CanGoUp());  // after a search there is no current folder
  EXPECT_FALSE(index->GoUp());
  index->OpenResult(0);
  EXPECT_EQ(ResultNames(), (std::vector<std::string>{"relay3.zdg"}));
  EXPECT_EQ(index->GetCurrentPath(), root + L"\\Relays\\small");
  ASSERT_TRUE(index->GoUp());
  EXPECT_EQ(ResultNames(), (std::vector<std::string>{"K1.zdg", "Relay2.vnqd", "small"}));
  // At the top level nothing is above.
  EXPECT_FALSE(index->GoUp());
  EXPECT_EQ(index->GetCurrentPath(), root + L"\\Relays");
  index->OpenResult(7);  // outside the results: nothing
  EXPECT_EQ(index->GetCurrentPath(), root + L"\\Relays");

  index->Search(L"top");
  index->ShowParentFolder(index->GetResult(0));  // in the root: no parent
  EXPECT_EQ(ResultNames(), (std::vector<std::string>{"top.zdg"}));
}

TEST_F(SymbolSearchTest, IndexIsReadAgainOnlyWhenStaleOrForAnotherLibrary) {
  Touch(dir / "Relays" / "relay4.zdg");
  index->BuildIndex(root);
  index->Search(L"relay4");
  EXPECT_EQ(index->GetResultCount(), 0);  // not before the library views are refreshed
  index->Invalidate();
  index->BuildIndex(root);
  index->Search(L"relay4");
  EXPECT_EQ(index->GetResultCount(), 1);

  testutil::TempDir other;
  Touch(other / "lamp.zdg");
  index->BuildIndex(FileSys::ToStoredPath(other.path()));
  index->Search(L"relay");
  EXPECT_EQ(index->GetResultCount(), 0);
  index->Search(L"lamp");
  EXPECT_EQ(index->GetResultCount(), 1);

  index->BuildIndex(root + L"\\missing");
  EXPECT_EQ(index->GetIndexSize(), 0);
}

// ---- the results list in a dialog

class FakeSearchDialog : public wxDialog, public IQuickSearchHost {
 public:
  FakeSearchDialog() : wxDialog(nullptr, wxID_ANY, "search") {
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ++refills; }, QuickSearchListCtrl::kCmdRefilled);
  }
  void SetSelectedPath(const CString& path) override { selected = path; }
  CString selected;
  int refills = 0;
};

// The list with its menu answered by the test.
class ScriptedList : public QuickSearchListCtrl {
 public:
  using QuickSearchListCtrl::QuickSearchListCtrl;
  UINT menuAnswer = 0;
  int menus = 0;

 protected:
  UINT TrackMenu(const std::vector<std::pair<UINT, CString>>& entries) override {
    ++menus;
    EXPECT_EQ(entries.size(), 3u);
    return menuAnswer;
  }
};

class SearchListTest : public SymbolSearchTest {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start()); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }
  void SetUp() override {
    SymbolSearchTest::SetUp();
    dialog = new FakeSearchDialog;
    list = new ScriptedList(dialog);
  }
  void TearDown() override {
    dialog->Destroy();
    SymbolSearchTest::TearDown();
  }
  int RowOf(const char* name) const {
    for (int r = 0; r < list->GetRowCount(); ++r)
      if (list->GetRowText(r) == FromUtf8(name)) return r;
    return -1;
  }
  FakeSearchDialog* dialog = nullptr;
  ScriptedList* list = nullptr;
};

TEST_F(SearchListTest, RowsShowTheResultsByNameAndOpenFolders) {
  // The index holds them folder first (Relays, Relay2.vnqd, small\relay3.zdg); the rows
  // go by name, case aside.
  index->Search(L"REL");
  list->Refill();
  EXPECT_EQ(dialog->refills, 1);
  ASSERT_EQ(list->GetRowCount(), 3);
  EXPECT_EQ(list->GetRowText(0), L"Relay2") << "symbols by their names, without extensions";
  EXPECT_EQ(list->GetRowText(1), L"relay3");
  EXPECT_EQ(list->GetPositionOfRow(1), 2);
  EXPECT_EQ(list->GetRowText(2), L"Relays");
  EXPECT_EQ(list->GetPositionOfRow(3), -1);

  // A folder row shows the folder, its contents by name too; ".." goes back up to the top
  // level and no further.
  list->OnDoubleClickRow(2);
  ASSERT_EQ(list->GetRowCount(), 3);
  EXPECT_EQ(list->GetRowText(0), L"K1");
  EXPECT_EQ(list->GetRowText(1), L"Relay2");
  EXPECT_EQ(list->GetRowText(2), L"small");
  EXPECT_EQ(dialog->refills, 2);
  list->OnDoubleClickRow(RowOf("small"));
  EXPECT_EQ(list->GetRowText(0), L"relay3");
  list->GoUp();
  EXPECT_EQ(list->GetRowCount(), 3);
  list->GoUp();
  EXPECT_EQ(dialog->refills, 4);  // the last one could not go up
  EXPECT_TRUE(dialog->selected.IsEmpty());

  // A symbol row hands its library-relative path to the dialog.
  list->OnDoubleClickRow(RowOf("K1"));
  EXPECT_EQ(dialog->selected, L"Relays\\K1.zdg");
}

TEST_F(SearchListTest, MenuOfASymbolOpensItsFolderAndAddsToTheFavourites) {
  CAppCore app;
  // Folders get no menu.
  index->Search(L"Motors");
  list->Refill();
  list->OnRightClickRow(0);
  EXPECT_EQ(list->menus, 0);
  EXPECT_EQ(list->GetContextEntry(), nullptr);

  index->Search(L"relay3");
  list->Refill();
  list->menuAnswer = QuickSearchListCtrl::kCmdOpenLocation;
  list->OnRightClickRow(0);
  EXPECT_EQ(list->menus, 1);
  EXPECT_EQ(index->GetCurrentPath(), root + L"\\Relays\\small");
  EXPECT_TRUE(index->CanGoUp());

  const int before = app.GetFavourites().GetCount();
  list->menuAnswer = QuickSearchListCtrl::kCmdAddToFavourites;
  list->OnRightClickRow(0);
  ASSERT_EQ(app.GetFavourites().GetCount(), before + 1);
  EXPECT_EQ(app.GetFavourites().GetAt(before), L"Relays\\small\\relay3.zdg");

  // A symbol in the root has no folder entry to show: the list stays.
  index->Search(L"top");
  list->Refill();
  list->menuAnswer = QuickSearchListCtrl::kCmdOpenLocation;
  list->OnRightClickRow(0);
  EXPECT_EQ(list->GetRowCount(), 1);
  EXPECT_FALSE(index->CanGoUp());
}

}  // namespace

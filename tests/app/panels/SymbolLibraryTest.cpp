// The library folders as groups, the palette's view of a group and its actions, and
// the checks of the library dialogs. Window-free.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "FakeShellUi.h"
#include "FileSys.h"
#include "SettingsTestUtil.h"
#include "Surfaces.h"
#include "TestUtil.h"
#include "documents/QDocZdg.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "panels/QDlgAddFolder.h"
#include "panels/QDlgCreateSimilar.h"
#include "panels/QFavourites.h"
#include "panels/QGroupsSymbols.h"
#include "panels/QSymbolsPalette.h"
#include "shell/CAppCore.h"
#include "shell/CDocManager.h"
#include "shell/CDocTemplate.h"
#include "shell/CDocument.h"
#include "shell/CView.h"

namespace {

namespace fs = std::filesystem;
using Slon::QGroupsSymbols;
using Slon::QSymbolsPalette;

const char* const kSymbol =
    "<document type=\"Kestrova zdg\" version=\"12\" t=\"-K\" fG=\"F\" lG=\"L\">"
    "<layers><layer name=\"0\" v=\"1\"><line pts=\"0,-40,0,40\"/><outlet x=\"0\" y=\"-40\"/></layer></layers>"
    "</document>";

void Touch(const fs::path& path, const char* text = kSymbol) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

CString Stored(const fs::path& p) { return FileSys::ToStoredPath(p); }

std::vector<std::string> Names(const QGroupsSymbols& groups) {
  std::vector<std::string> names;
  for (int i = 0; i < groups.GetCount(); ++i) names.push_back(ToUtf8(groups.GetAt(i)->GetName()));
  return names;
}

class SymbolLibraryTest : public testutil::FreshSettingsTest {
 protected:
  // root: Relays (K1.zdg, K3.vnqd, K9.ZDG, small\K2.zdg, notes.txt), _old, signals, and
  // root.zdg lying in the root.
  void SetUp() override {
    FreshSettingsTest::SetUp();
    Touch(dir / "Relays" / "K1.zdg");
    Touch(dir / "Relays" / "K3.vnqd");
    Touch(dir / "Relays" / "K9.ZDG");
    Touch(dir / "Relays" / "notes.txt");
    Touch(dir / "Relays" / "small" / "K2.zdg");
    Touch(dir / "_old" / "gone.zdg");
    Touch(dir / "signals" / "lamp.zdg");
    Touch(dir / "root.zdg");
    root = Stored(dir.path());
  }
  testutil::TempDir dir;
  CString root;
};

TEST_F(SymbolLibraryTest, FoldersBecomeColouredGroupsWithSubgroupsAndPreviews) {
  QGroupsSymbols groups;
  groups.LoadFrom(root, false, CString(), QUtilsIO::Sort_By_Name);
  // "_old" is no group but takes its colour; the root's own files come last.
  ASSERT_EQ(Names(groups), (std::vector<std::string>{"Relays", "signals", "."}));
  EXPECT_EQ(groups.GetAt(0)->GetColor(), QGroupsSymbols::GetGroupColor(0));
  EXPECT_EQ(groups.GetAt(1)->GetColor(), QGroupsSymbols::GetGroupColor(2));
  EXPECT_EQ(groups.GetAt(2)->GetColor(), QGroupsSymbols::GetGroupColor(3));
  EXPECT_EQ(groups.GetAt(3), nullptr);

  const Slon::QGroupSymbols* relays = groups.GetAt(0);
  // A sub-folder's files come before the folder's own; capitals are no symbol file.
  ASSERT_EQ(relays->GetSubGroupsCount(), 2);
  EXPECT_EQ(relays->GetSubGroup(0)->GetName(), L"small");
  ASSERT_EQ(relays->GetSubGroup(0)->GetCount(), 1);
  EXPECT_EQ(relays->GetSubGroup(0)->GetAt(0), L"small\\K2.zdg");
  EXPECT_EQ(relays->GetSubGroup(1)->GetName(), L".");
  ASSERT_EQ(relays->GetSubGroup(1)->GetCount(), 2);
  EXPECT_EQ(relays->GetSubGroup(1)->GetAt(0), L"K1.zdg");
  EXPECT_EQ(relays->GetSubGroup(1)->GetAt(1), L"K3.vnqd");
  EXPECT_EQ(relays->GetSubGroup(2), nullptr);
  // Two folders to visit: two previews from each at most.
  const CStringArray& previews = relays->GetPreviews();
  ASSERT_EQ(previews.GetSize(), 3);
  EXPECT_EQ(previews.GetAt(0), root + L"\\Relays\\K1.zdg");
  EXPECT_EQ(previews.GetAt(2), root + L"\\Relays\\small\\K2.zdg");

  // The "." group lists only the files lying directly in the root.
  const Slon::QGroupSymbols* dot = groups.GetAt(2);
  ASSERT_EQ(dot->GetSubGroupsCount(), 1);
  EXPECT_EQ(dot->GetSubGroup(0)->GetCount(), 1);
  EXPECT_EQ(dot->GetSubGroup(0)->GetAt(0), L"root.zdg");
}

TEST_F(SymbolLibraryTest, PreviewsShareOutAmongTheSubFolders) {
  testutil::TempDir lib;
  for (const char* sub : {"a", "b", "c", "d"}) {
    Touch(lib / "G" / sub / "1.zdg");
    Touch(lib / "G" / sub / "2.zdg");
  }
  QGroupsSymbols groups;
  groups.LoadFrom(Stored(lib.path()), false, CString(), QUtilsIO::Sort_By_Name);
  ASSERT_EQ(groups.GetCount(), 1);
  const CStringArray& previews = groups.GetAt(0)->GetPreviews();
  ASSERT_EQ(previews.GetSize(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(QUtilsIO::Path2Filename(previews.GetAt(i)), L"1.zdg");
}

TEST_F(SymbolLibraryTest, EmptyMissingSetAndDrawingsFolders) {
  QGroupsSymbols groups;
  // Only configuration folders: no group.
  testutil::TempDir config;
  Touch(config / "_conf" / "x.zdg");
  groups.LoadFrom(Stored(config.path()), false, CString(), QUtilsIO::Sort_By_Name);
  EXPECT_EQ(groups.GetCount(), 0);
  groups.LoadFrom(root + L"\\missing", false, CString(), QUtilsIO::Sort_By_Name);
  EXPECT_EQ(groups.GetCount(), 0);
  // A symbol set: the groups are the set folder's sub-folders.
  groups.LoadFrom(Stored(dir.path().parent_path()), false, Stored(dir.path().filename()), QUtilsIO::Sort_By_Name);
  EXPECT_EQ(Names(groups), (std::vector<std::string>{"Relays", "signals", "."}));

  // Drawings: only diagrams, the most recently accessed first; diagrams lying in the
  // folder itself make the last group, and a symbol file lying there makes none.
  testutil::TempDir drawings;
  Touch(drawings / "Plant" / "old.sxe", "x");
  Touch(drawings / "Plant" / "new.sxe", "x");
  Touch(drawings / "Plant" / "part.zdg");
  Touch(drawings / "Valves" / "part.zdg");
  Touch(drawings / "loose.zdg");
  groups.LoadFrom(Stored(drawings.path()), true, CString(), QUtilsIO::Sort_By_Name);
  EXPECT_EQ(Names(groups), (std::vector<std::string>{"Plant", "Valves"}));
  Touch(drawings / "loose.sxe", "x");
  const auto setAccess = [](const fs::path& p, time_t t) {
    struct timespec times[2] = {{t, 0}, {t, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
  };
  setAccess(drawings / "Plant" / "old.sxe", 1000000);
  setAccess(drawings / "Plant" / "new.sxe", 2000000);
  groups.LoadFrom(Stored(drawings.path()), true, CString(), QUtilsIO::Sort_By_Name);
  ASSERT_EQ(Names(groups), (std::vector<std::string>{"Plant", "Valves", "."}));
  const Slon::QSymbolsSubGroup* plant = groups.GetAt(0)->GetSubGroup(0);
  ASSERT_EQ(plant->GetCount(), 2);
  EXPECT_EQ(plant->GetAt(0), L"new.sxe");
  EXPECT_EQ(plant->GetAt(1), L"old.sxe");
  ASSERT_EQ(groups.GetAt(2)->GetSubGroupsCount(), 1);
  const Slon::QSymbolsSubGroup* own = groups.GetAt(2)->GetSubGroup(0);
  ASSERT_EQ(own->GetCount(), 1);
  EXPECT_EQ(own->GetAt(0), L"loose.sxe");
  EXPECT_EQ(groups.GetAt(2)->GetColor(), QGroupsSymbols::GetGroupColor(2));
}

TEST(SymbolLibraryColours, LightHuesEveryFifteenDegreesFromRed) {
  EXPECT_EQ(QGroupsSymbols::GetGroupColor(0), RGB(255, 128, 128));
  EXPECT_EQ(QGroupsSymbols::GetGroupColor(8), RGB(128, 255, 128));
  EXPECT_EQ(QGroupsSymbols::GetGroupColor(16), RGB(128, 128, 255));
  EXPECT_EQ(QGroupsSymbols::GetGroupColor(24), QGroupsSymbols::GetGroupColor(0));
}

// ---- the palette

class FakeHost : public Slon::IPaletteHost {
 public:
  void HidePalette() override { ++hides; }
  UINT TrackMenu(const std::vector<std::pair<UINT, CString>>& entries) override {
    menus.push_back(entries);
    return menuAnswer;
  }
  bool RunCreateSimilar(SimilarRequest& request) override {
    asked = request;
    if (newName.IsEmpty()) return false;
    request.name = newName;
    return true;
  }
  int hides = 0;
  UINT menuAnswer = 0;
  std::vector<std::vector<std::pair<UINT, CString>>> menus;
  SimilarRequest asked;
  CString newName;
};

class PaletteTest : public SymbolLibraryTest {
 protected:
  void SetUp() override {
    SymbolLibraryTest::SetUp();
    QSettings::GetInstance()->SetLibPath(root);
    QSettings::GetInstance()->GetSettingsSymbols()->Set_Use_symbols_sets(0);
    groups.Load(false, CString(), QUtilsIO::Sort_By_Name);
    palette.SetHost(&host);
    palette.SetRoot(root);
    palette.ShowGroup(groups.GetAt(0));
    palette.Layout(600);
  }
  FakeShellUi ui;
  FakeHost host;
  QGroupsSymbols groups;
  QSymbolsPalette palette;
};

TEST_F(PaletteTest, ShowsTheGroupInSectionsAndChoosesTheSymbolToInsert) {
  EXPECT_EQ(palette.GetBackground(), QGroupsSymbols::GetGroupColor(0));
  ASSERT_EQ(palette.GetSections().size(), 2u);
  EXPECT_EQ(palette.GetSections()[0].header, L"small");
  EXPECT_EQ(palette.GetSections()[1].header, L"") << "the group folder's own files: no \".\" heading";
  // Within a section the symbols go A to Z.
  ASSERT_EQ(palette.GetCount(), 3);
  EXPECT_EQ(palette.GetItem(0).text, L"K2");
  EXPECT_EQ(palette.GetItem(1).text, L"K1");
  EXPECT_EQ(palette.GetItem(2).text, L"K3");
  EXPECT_EQ(palette.GetItem(2).type, 2);
  EXPECT_GT(palette.GetItem(1).tile.top, palette.GetSections()[1].top);
  EXPECT_EQ(palette.GetRelativePath(1), L"Relays\\K1.zdg");
  EXPECT_EQ(palette.GetFullPath(0), root + L"\\Relays\\small\\K2.zdg");

  // A click beside the tiles does nothing; on a tile it stores the path and hides.
  CAppCore::SetSymbolPath(L"before");
  palette.OnClick(palette.HitTest(CPoint(5000, 5000)));
  EXPECT_EQ(CAppCore::GetSymbolPath(), L"before");
  EXPECT_EQ(host.hides, 0);
  const CRect tile = palette.GetItem(1).tile;
  const int hit = palette.HitTest(tile.CenterPoint());
  EXPECT_EQ(hit, 1);
  palette.OnClick(hit);
  EXPECT_EQ(CAppCore::GetSymbolPath(), L"Relays\\K1.zdg");
  EXPECT_EQ(host.hides, 1);
  EXPECT_TRUE(QUtilsIO::FileExists(root + L"\\" + CAppCore::GetSymbolPath()));

  // With symbol sets on, the set leads the path.
  QSettings::GetInstance()->GetSettingsSymbols()->Set_Use_symbols_sets(1);
  QSettings::GetInstance()->GetSettingsSymbols()->SetSymbolsSet(L"S");
  EXPECT_EQ(palette.GetRelativePath(0), L"S\\Relays\\small\\K2.zdg");
}

TEST_F(PaletteTest, IconSizesAndTips) {
  EXPECT_FALSE(palette.SetIconSize(0));
  EXPECT_EQ(palette.GetIconSize(), QSymbolsPalette::kDefaultIconSize);
  EXPECT_TRUE(palette.SetIconSize(Slon::PaletteIconSize(1)));
  EXPECT_EQ(palette.GetIconSize(), 60);
  for (auto [position, size] : std::vector<std::pair<int, int>>{{2, 72}, {3, 86}, {4, 104}, {5, 124}, {6, 150}, {7, 60}, {0, 60}})
    EXPECT_EQ(Slon::PaletteIconSize(position), size) << position;
  palette.SetDrawingsMode(true);
  palette.SetIconSize(60);
  EXPECT_EQ(palette.GetIconSize(), QSymbolsPalette::kDrawingsIconSize);
  // Wider tiles, fewer on a row.
  palette.Layout(600);
  EXPECT_EQ(palette.GetItem(1).tile.Width(), 250);

  EXPECT_EQ(palette.GetInfoTip(0), L"K2");
  EXPECT_EQ(palette.GetInfoTip(-1), L"");
}

TEST_F(PaletteTest, DrawsTilesWithThumbnailsOverTheGroupColour) {
  palette.SetIconSize(86);
  const int height = palette.Layout(400);
  CImageSurface image(400, height);
  palette.SetHotItem(2);
  palette.Draw(&image.GetDC(), CRect(0, 0, 400, height));
  EXPECT_EQ(image.GetPixel(1, 1), QGroupsSymbols::GetGroupColor(0));
  const CRect hot = palette.GetItem(2).tile;
  const CRect cold = palette.GetItem(1).tile;
  // Inside a tile, near its corner: the tile colours (the hot one darker).
  EXPECT_EQ(image.GetPixel(hot.left + QSymbolsPalette::kSpacingExtra / 2 + 8, hot.top + 12),
            QSymbolsPalette::kTileSelectedColor);
  EXPECT_EQ(image.GetPixel(cold.left + QSymbolsPalette::kSpacingExtra / 2 + 8, cold.top + 12),
            QSymbolsPalette::kTileColor);
  // The thumbnail draws the symbol's vertical line through the middle of the tile.
  const int midX = cold.left + QSymbolsPalette::kSpacingExtra / 2 + 86 / 2;
  int dark = 0;
  for (int y = cold.top + 10; y < cold.top + 80; ++y)
    for (int x = midX - 3; x <= midX + 3; ++x)
      if (GetRValue(image.GetPixel(x, y)) < 100) ++dark;
  EXPECT_GT(dark, 10);
}

TEST_F(PaletteTest, DeleteAsksAndKeepsTheFileOnNo) {
  QSettings::GetInstance()->SetConfirmDelSymbol(1);
  const CString k1 = palette.GetFullPath(1);
  host.menuAnswer = QSymbolsPalette::kCmdDelete;
  ui.answers = {IDNO};
  palette.OnContextMenu(1);
  ASSERT_EQ(host.menus.size(), 1u);
  EXPECT_EQ(host.menus[0].size(), 4u);
  EXPECT_TRUE(QUtilsIO::FileExists(k1));
  EXPECT_EQ(palette.GetCount(), 3);

  ui.answers = {IDYES | kDontAskAgainBit};
  palette.OnContextMenu(1);
  EXPECT_FALSE(QUtilsIO::FileExists(k1));
  EXPECT_EQ(palette.GetCount(), 2);
  EXPECT_EQ(QSettings::GetInstance()->GetConfirmDelSymbol(), 0);
}

TEST_F(PaletteTest, ASymbolOpenInAnEditorIsNotDeleted) {
  // One editor window holds a document; its path is set per case.
  CDocManager manager;
  CDocManager::SetCurrent(&manager);
  CDocTemplate* symbols = manager.AddDocTemplate(std::make_unique<CDocTemplate>(
      4, CDocTemplate::Strings{}, [] { return std::unique_ptr<CDocument>(); },
      [] { return std::unique_ptr<CView>(); }));
  CDocument open;
  open.m_bAutoDelete = false;
  symbols->AddDocument(&open);
  QSettings::GetInstance()->SetConfirmDelSymbol(1);
  const CString k1 = palette.GetFullPath(1);  // lies directly in the group folder
  // The palette's own name of the file, and the one a file dialog gives: the user is told
  // to close the window first, and is not asked to delete.
  for (const CString& name : {k1, root + L"\\Relays\\K1.zdg"}) {
    ui.messages.clear();
    open.SetPathName(name, false);
    palette.DeleteItem(1);
    EXPECT_TRUE(QUtilsIO::FileExists(k1)) << ToUtf8(name);
    ASSERT_EQ(ui.messages.size(), 1u) << ToUtf8(name);
    EXPECT_NE(ui.messages[0].Find(QTranslator::GetTranslator()->TranslateString(L"ids_del_symbol_open")), -1) << ToUtf8(ui.messages[0]);
  }
  EXPECT_EQ(palette.GetCount(), 3);
  // Another file of the same name elsewhere does not protect it.
  ui.answers = {IDYES};
  open.SetPathName(root + L"\\signals\\K1.zdg", false);
  palette.DeleteItem(1);
  EXPECT_FALSE(QUtilsIO::FileExists(k1));
  symbols->RemoveDocument(&open);
  CDocManager::SetCurrent(nullptr);
}

TEST_F(PaletteTest, CreateSimilarWritesACopyWithANewIdentity) {
  host.menuAnswer = QSymbolsPalette::kCmdSimilarSymbol;
  host.newName = L"K1 copy";
  palette.OnContextMenu(1);
  EXPECT_EQ(host.asked.name, L"K1");
  EXPECT_EQ(host.asked.folder, L"Relays");
  EXPECT_EQ(host.asked.extension, L"zdg");
  QDocZdg copy;
  ASSERT_EQ(copy.LoadFromPath(root + L"\\Relays\\K1 copy.zdg"), 0);
  EXPECT_NE(copy.GetLastGuid(), L"L");
  EXPECT_EQ(copy.GetDefRef(), L"-K");
  // Cancelled: nothing written.
  host.newName.Empty();
  palette.OnContextMenu(0);
  EXPECT_EQ(host.hides, 2);
}

TEST_F(PaletteTest, AddToFavouritesKeepsTheSymbolsLibraryPath) {
  CAppCore app;
  const int before = app.GetFavourites().GetCount();
  host.menuAnswer = QSymbolsPalette::kCmdAddToFavourites;
  palette.OnContextMenu(1);
  ASSERT_EQ(app.GetFavourites().GetCount(), before + 1);
  EXPECT_EQ(app.GetFavourites().GetAt(before), palette.GetRelativePath(1));
  EXPECT_EQ(host.menus[0][2].first, QSymbolsPalette::kCmdAddToFavourites);
}

TEST_F(PaletteTest, ADeletedSymbolTakesItsFavouritesWithIt) {
  CAppCore app;
  QSettings::GetInstance()->SetConfirmDelSymbol(0);
  // Favourites left by tests run before in this process may name this library's files.
  while (app.GetFavourites().GetCount() > 0) app.GetFavourites().RemoveAt(0);
  const int before = 0;
  int k1 = -1;
  for (int i = 0; i < palette.GetCount(); ++i)
    if (palette.GetRelativePath(i).Right(6) == L"K1.zdg") k1 = i;
  ASSERT_GE(k1, 0);
  const int another = k1 == 0 ? 1 : 0;
  host.menuAnswer = QSymbolsPalette::kCmdAddToFavourites;
  palette.OnContextMenu(k1);
  palette.OnContextMenu(another);
  app.GetFavourites().Add(L"Relays\\K1.zdg");  // the same file, spelled as the favourites pane adds it
  ASSERT_EQ(app.GetFavourites().GetCount(), before + 3);
  const CString other = app.GetFavourites().GetAt(before + 1);
  host.menuAnswer = QSymbolsPalette::kCmdDelete;
  palette.OnContextMenu(k1);
  ASSERT_FALSE(QUtilsIO::FileExists(root + L"\\Relays\\K1.zdg"));
  ASSERT_EQ(app.GetFavourites().GetCount(), before + 1) << "both favourites of the file went";
  EXPECT_EQ(app.GetFavourites().GetAt(before), other) << "the other symbol's stays";
}

// The root group (the files lying in the library itself) and paths stored with "."
// folders by older diagrams: one spelling, without ".", wherever a path is made or kept.
TEST_F(PaletteTest, PathsHaveNoDotFolders) {
  const Slon::QGroupSymbols* dot = groups.GetAt(groups.GetCount() - 1);
  ASSERT_EQ(dot->GetName(), L".");
  EXPECT_EQ(dot->GetPath(), root + L"\\");
  palette.ShowGroup(dot);
  palette.Layout(600);
  ASSERT_EQ(palette.GetCount(), 1);
  EXPECT_EQ(palette.GetRelativePath(0), L"root.zdg");
  EXPECT_EQ(palette.GetFullPath(0), root + L"\\root.zdg");
  palette.OnClick(0);
  EXPECT_EQ(CAppCore::GetSymbolPath(), L"root.zdg");

  // Paths that older diagrams and lists hold are taken in the one spelling.
  CAppCore::SetSymbolPath(L"Relays\\.\\K1.zdg");
  EXPECT_EQ(CAppCore::GetSymbolPath(), L"Relays\\K1.zdg");
  CAppCore app;
  const int before = app.GetFavourites().GetCount();
  app.GetFavourites().Add(L"Relays\\.\\K1.zdg");
  ASSERT_EQ(app.GetFavourites().GetCount(), before + 1);
  EXPECT_EQ(app.GetFavourites().GetAt(before), L"Relays\\K1.zdg");
}

// ---- the library dialogs' checks

TEST(LibraryDialogs, NamesAreCheckedBeforeOk) {
  CStringArray existing;
  existing.Add(L"Plant");
  const struct {
    const wchar_t* name;
    const wchar_t* key;
  } cases[] = {
      {L"", L"ids_enter_new_name"},
      {L"_hidden", L"ids_text_contains_invalid_characters"},
      {L"a/b", L"ids_text_contains_invalid_characters"},
      {L"Plant", L"ids_name_already_exists"},
      {L"plant", nullptr},
      {L"Line 2", nullptr},
  };
  for (const auto& c : cases) {
    const wchar_t* key = QDlgAddFolder::Validate(c.name, &existing);
    EXPECT_EQ(key ? CString(key) : CString(), c.key ? CString(c.key) : CString()) << ToUtf8(CString(c.name));
  }

  testutil::TempDir dir;
  Touch(dir / "G" / "K1.zdg");
  SimilarRequest r;
  r.root = Stored(dir.path());
  r.folder = L"G";
  r.extension = L"zdg";
  r.name = L"K1";  // unchanged name and folder: the file exists
  EXPECT_EQ(CString(QDlgCreateSimilar::Validate(r)), L"ids_name_already_exists");
  r.name = L"K2";
  EXPECT_EQ(QDlgCreateSimilar::Validate(r), nullptr);
  r.name = L"";
  EXPECT_EQ(CString(QDlgCreateSimilar::Validate(r)), L"ids_enter_new_name");

  CString folder = L"G";
  EXPECT_FALSE(QDlgCreateSimilar::FolderInsideRoot(L"\\lib", L"\\other\\G", folder));
  EXPECT_FALSE(QDlgCreateSimilar::FolderInsideRoot(L"\\lib", L"\\library", folder));
  EXPECT_EQ(folder, L"G");
  EXPECT_TRUE(QDlgCreateSimilar::FolderInsideRoot(L"\\lib", L"\\lib\\A\\B", folder));
  EXPECT_EQ(folder, L"A\\B");
}

}  // namespace

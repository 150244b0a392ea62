// The favourites: their file, the pane's grid and what the pane does with the mouse
// and the keys. Window-free.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FileSys.h"
#include "KeyState.h"
#include "LogProbe.h"
#include "SettingsTestUtil.h"
#include "Surfaces.h"
#include "TestUtil.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QSettings.h"
#include "panels/QFavView.h"
#include "panels/QFavourites.h"
#include "shell/CAppCore.h"

namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, since an output stream makes none. The content can be minimal,
// because these tests need the symbol files to exist, not to hold a drawing.
void Touch(const fs::path& path) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "<document/>";
}

// The count covers the records logged so far, so the tests take it beforehand and check only the
// difference.
int Logged(const wchar_t* source) { return testutil::LogRecordsFrom(ToUtf8(source)); }

fs::path FavsFile() { return FileSys::ToFsPath(QFavourites::GetFilePath()); }

// Binary mode puts the line ends on disk exactly as a test spells them, CR LF in one and LF in
// another.
void WriteFavs(const std::string& text) {
  fs::create_directories(FavsFile().parent_path());
  std::ofstream(FavsFile(), std::ios::binary) << text;
}

// The lines of the file, without byte-order mark and line ends.
std::vector<std::string> FavsLines() {
  // Binary mode keeps a carriage return in the text, where it is stripped below. A missing file
  // gives an empty list.
  std::ifstream in(FavsFile(), std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    // A mark is looked for on the first line only; rfind from position 0 is a starts-with test.
    if (lines.empty() && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Blank lines are kept as empty strings and count in the size.
    lines.push_back(line);
  }
  return lines;
}

// A library with Relays\K1.zdg, Relays\K2.zdg, Lamps\H1.zdg.
class FavouritesTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    for (const char* f : {"Relays/K1.zdg", "Relays/K2.zdg", "Lamps/H1.zdg"}) Touch(lib / f);
    // Must be set before a list is loaded, because Load checks the entries against this folder.
    QSettings::GetInstance()->SetLibPath(FileSys::ToStoredPath(lib.path()));
    std::error_code ec;
    // The list lies outside the temporary library, so one saved by an earlier test would be read
    // here. Both places are cleared, as the older one is read when the new one is absent.
    fs::remove(FavsFile(), ec);
    fs::remove(FileSys::ToFsPath(QFavourites::GetOlderFilePath()), ec);
  }
  testutil::TempDir lib;
};

TEST_F(FavouritesTest, DeletedSymbolsAreDroppedAtLoadAndNotWrittenBack) {
  WriteFavs("Relays\\K1.zdg\r\nRelays\\gone.zdg\r\n\r\nLamps\\H1.zdg\r\n");
  QFavourites favs;
  EXPECT_TRUE(favs.Save());  // never loaded: the file is not touched
  // Four lines: K1, gone, the blank one and H1.
  EXPECT_EQ(FavsLines().size(), 4u);
  favs.Load();
  ASSERT_EQ(favs.GetCount(), 2);
  EXPECT_EQ(favs.GetAt(1), L"Lamps\\H1.zdg");
  favs.Add(L"Relays\\K2.zdg");
  favs.Add(L"Relays\\K2.zdg");  // twice is twice
  // The list was K1, H1, K2, K2; without its first entry it is H1, K2, K2, which is what the file
  // must hold.
  favs.RemoveAt(0);
  favs.RemoveAt(9);  // outside: nothing
  ASSERT_TRUE(favs.Save());
  EXPECT_EQ(FavsLines(), (std::vector<std::string>{"Lamps\\H1.zdg", "Relays\\K2.zdg", "Relays\\K2.zdg"}));

  // With three entries, 3 is the first index past the end. Each bad index yields a marker text
  // instead of a path and adds one log record.
  const int logged = Logged(QFavourites::kLogSource);
  EXPECT_EQ(favs.GetAt(-1), L"<0");
  EXPECT_EQ(favs.GetAt(3), L">max");
  EXPECT_EQ(Logged(QFavourites::kLogSource), logged + 2);
}

// With the library folder absent, no entry can be told from a deleted one. The list shows none of
// them, yet Save writes the old lines back, followed by what was added meanwhile.
TEST_F(FavouritesTest, MissingLibraryKeepsTheFileAsItWas) {
  WriteFavs("Relays\\K1.zdg\nLamps\\H1.zdg\n");
  QSettings::GetInstance()->SetLibPath(FileSys::ToStoredPath(lib / "unmounted"));
  QFavourites favs;
  favs.Load();
  EXPECT_EQ(favs.GetCount(), 0);
  favs.Add(L"Relays\\K2.zdg");
  ASSERT_TRUE(favs.Save());
  EXPECT_EQ(FavsLines(), (std::vector<std::string>{"Relays\\K1.zdg", "Lamps\\H1.zdg", "Relays\\K2.zdg"}));
}

// The list lives in the user's own library folder; one that earlier versions kept
// among the settings is read until the list is written in its new place.
TEST_F(FavouritesTest, AListKeptAmongTheSettingsMovesToTheUsersLibrary) {
  EXPECT_EQ(FavsFile(), FileSys::ToFsPath(FileSys::GetDataFolder()) / "kestrova" / "favs.txt");
  const fs::path older = FileSys::ToFsPath(QFavourites::GetOlderFilePath());
  EXPECT_EQ(older, FileSys::ToFsPath(FileSys::GetAppDataFolder()) / "Kestrova" / "favs.txt");
  fs::create_directories(older.parent_path());
  std::ofstream(older, std::ios::binary) << "Relays\\K1.zdg\n";
  {
    // The inner scope ends this object before the next one loads, so the second can know only what
    // the files say.
    QFavourites favs;
    favs.Load();
    ASSERT_EQ(favs.GetCount(), 1);
    favs.Add(L"Lamps\\H1.zdg");
    ASSERT_TRUE(favs.Save());
  }
  EXPECT_EQ(FavsLines(), (std::vector<std::string>{"Relays\\K1.zdg", "Lamps\\H1.zdg"}));
  EXPECT_TRUE(fs::exists(older)) << "the older file stays as it was";
  QFavourites again;
  again.Load();
  // The older file still holds one line, so a count of two can only come from the new place.
  EXPECT_EQ(again.GetCount(), 2) << "the new place counts from now on";
}

TEST_F(FavouritesTest, AFailedSaveIsLogged) {
  // A folder standing where the file goes: nothing can be read or written there.
  fs::create_directories(FavsFile());
  QFavourites favs;
  // Load has to come first: a list that was never loaded reports success without touching the
  // file, and the failure would not be reached.
  favs.Load();
  favs.Add(L"Relays\\K1.zdg");
  // Taken after Load, so that only the record from Save is counted.
  const int logged = Logged(QFavourites::kLogSource);
  EXPECT_FALSE(favs.Save());
  EXPECT_EQ(Logged(QFavourites::kLogSource), logged + 1);
  EXPECT_TRUE(fs::is_directory(FavsFile()));
}

// A cell wraps when its right edge would pass the width. At width 150 the third cell would end at
// 183 and starts the second row; at 70 a second cell of 35 ends exactly on the edge and stays. At
// 50 even the first cell of 61 is too wide, so it wraps too and the top row stays empty.
TEST(FavouritesGrid, CellsRunLeftToRightAndWrapAtTheEdge) {
  const struct {
    int count, size, width;
    std::vector<CRect> cells;
  } cases[] = {
      {3, 61, 200, {{0, 0, 61, 61}, {61, 0, 122, 61}, {122, 0, 183, 61}}},
      {3, 61, 150, {{0, 0, 61, 61}, {61, 0, 122, 61}, {0, 61, 61, 122}}},
      {2, 61, 100, {{0, 0, 61, 61}, {0, 61, 61, 122}}},  // one cell a row
      {2, 61, 50, {{0, 61, 61, 122}, {0, 122, 61, 183}}},  // narrower than a cell: from the second row on
      {2, 35, 70, {{0, 0, 35, 35}, {35, 0, 70, 35}}},      // exactly two fit
      {0, 61, 200, {}},
  };
  for (const auto& c : cases) {
    const std::vector<CRect> cells = QFavView::Layout(c.count, c.size, c.width);
    ASSERT_EQ(cells.size(), c.cells.size()) << c.width;
    for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i], c.cells[i]) << c.width << " cell " << i;
  }
}

// ---- the pane

class FakeFavPort : public IFavViewPort {
 public:
  void Repaint() override { ++repaints; }
  int GetClientWidth() const override { return width; }
  void ShowTooltip(const CString& text, const CPoint& client) override {
    tooltip = text;
    tooltipAt = client;
  }
  // Clears the text only, so an empty text means hidden while the position keeps its last value.
  void HideTooltip() override { tooltip.Empty(); }
  void TakeFocus() override { ++focused; }
  int width = 200;
  int repaints = 0;
  int focused = 0;
  CString tooltip;
  CPoint tooltipAt;
};

// The pane is given the port's address, so the port is declared before it and outlives it. The
// tests rely on the order of the three favourites: K1 is 0, K2 is 1, H1 is 2.
class FavPaneTest : public FavouritesTest {
 protected:
  void SetUp() override {
    FavouritesTest::SetUp();
    // The size index is static and would carry a zoom over from another test, while Centre counts
    // on cells of 61.
    QFavView::SetSizeIndex(QFavView::kStartSizeIndex);
    for (const wchar_t* f : {L"Relays\\K1.zdg", L"Relays\\K2.zdg", L"Lamps\\H1.zdg"}) app.GetFavourites().Add(f);
  }
  // Lays out just enough cells for n to be the last. Size and width must match the pane's start
  // size and the port's width. Cells 0 to 2 fill the first row; cell 3 would end at 244, past 200,
  // so it lies in the second.
  static CPoint Centre(int n) { return QFavView::Layout(n + 1, 61, 200).back().CenterPoint(); }
  CAppCore app;
  FakeFavPort port;
  QFavView pane{&port};
};

TEST_F(FavPaneTest, CtrlWheelZoomsThroughTheSizesAndThePaneNeverScrolls) {
  EXPECT_EQ(QFavView::GetCellSize(), 61);
  // Without Ctrl the wheel is still reported as handled, though the size stays.
  EXPECT_TRUE(pane.OnMouseWheel(false, 120));
  EXPECT_EQ(QFavView::GetCellSize(), 61);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(pane.OnMouseWheel(true, 120));
  EXPECT_EQ(QFavView::GetCellSize(), 89);
  for (int i = 0; i < 9; ++i) pane.OnMouseWheel(true, -120);
  EXPECT_EQ(QFavView::GetCellSize(), 35);
  pane.OnMouseWheel(true, 0);  // no delta counts as down
  // Taken as up, the zero delta would have left a higher index.
  EXPECT_EQ(QFavView::GetSizeIndex(), 0);
}

TEST_F(FavPaneTest, HoverShowsTheNameAndDeleteRemovesTheThumbnailUnderTheMouse) {
  pane.OnMouseMove(Centre(2));
  EXPECT_EQ(pane.GetHover(), 2);
  EXPECT_EQ(port.tooltip, L"H1");
  const CPoint centre = Centre(2);
  // The tooltip stands 30 to the left of the pointer and 30 below it.
  EXPECT_EQ(port.tooltipAt, CPoint(centre.x - 30, centre.y + 30));
  pane.OnKeyDown('A');  // other keys do nothing
  EXPECT_EQ(app.GetFavourites().GetCount(), 3);
  pane.OnKeyDown(VK_DELETE);
  ASSERT_EQ(app.GetFavourites().GetCount(), 2);
  EXPECT_EQ(app.GetFavourites().GetAt(1), L"Relays\\K2.zdg");
  // The two cells left end at x = 122, while the pointer is still in the former third cell, which
  // began there. The hover is worked out anew without a mouse move.
  EXPECT_EQ(pane.GetHover(), -1);  // nothing lies under the mouse now
  EXPECT_TRUE(port.tooltip.IsEmpty());
  pane.OnKeyDown(VK_DELETE);
  EXPECT_EQ(app.GetFavourites().GetCount(), 2);

  // Over the first thumbnail Delete takes it; the next one moves under the mouse.
  pane.OnMouseMove(Centre(0));
  pane.OnKeyDown(VK_DELETE);
  ASSERT_EQ(app.GetFavourites().GetCount(), 1);
  // The index under the mouse is 0 before and after, but the entry has changed from K1 to K2, so
  // the tooltip must be renewed even when the index is the same.
  EXPECT_EQ(pane.GetHover(), 0);
  EXPECT_EQ(port.tooltip, L"K2");
  pane.OnMouseLeave();
  EXPECT_EQ(pane.GetHover(), -1);
  pane.OnKeyDown(VK_DELETE);
  EXPECT_EQ(app.GetFavourites().GetCount(), 1);
}

TEST_F(FavPaneTest, AClickChoosesTheSymbolToInsertWithoutADrawing) {
  // The path is static, so a value left by another test is cleared first.
  CAppCore::SetSymbolPath(CString());
  pane.OnLButtonUp(CPoint(150, 150));  // beside the thumbnails
  EXPECT_TRUE(CAppCore::GetSymbolPath().IsEmpty());
  // A click takes the focus even when it hits no thumbnail.
  EXPECT_EQ(port.focused, 1);
  pane.OnLButtonUp(Centre(1));
  EXPECT_EQ(CAppCore::GetFavouritePath(), L"Relays\\K2.zdg");
  EXPECT_EQ(CAppCore::GetSymbolPath(), L"Relays\\K2.zdg");
  EXPECT_EQ(app.GetFavouriteFullPath(1), QSettings::GetInstance()->GetLibPath() + L"\\Relays\\K2.zdg");

  // A path that names a drive is not placed.
  app.GetFavourites().Add(L"C:\\elsewhere\\x.zdg");
  const int logged = Logged(QFavView::kLogSource);
  // The refused click leaves the earlier choice, K2, in place and adds one log record.
  pane.OnLButtonUp(Centre(3));
  EXPECT_EQ(CAppCore::GetSymbolPath(), L"Relays\\K2.zdg");
  EXPECT_EQ(Logged(QFavView::kLogSource), logged + 1);
}

TEST_F(FavPaneTest, PaintsTheGridWithTheHoveredCellLit) {
  CImageSurface image(200, 140);
  pane.OnMouseMove(Centre(1));
  pane.Draw(&image.GetDC(), CRect(0, 0, 200, 140));
  EXPECT_EQ(image.GetPixel(199, 139), QFavView::kBackground);
  // Cell 1 spans x from 61 to 122, so this pixel is just inside its corner; the next one checked
  // is in cell 0, which is not hovered.
  EXPECT_EQ(image.GetPixel(62, 1), QFavView::kHoverColor);
  EXPECT_EQ(image.GetPixel(1, 1), QFavView::kBackground);
}

TEST_F(FavPaneTest, TheApplicationAddsFavouritesAndSavesThemAtExit) {
  app.AddFavourite(QSettings::GetInstance()->GetLibPath() + L"\\Lamps\\H1.zdg");
  // The full path is stored relative to the library, in the form the file uses.
  EXPECT_EQ(app.GetFavourites().GetAt(3), L"Lamps\\H1.zdg");
  CAppCore::SetSymbolPath(L"Relays\\K1.zdg");
  app.AddSymbolToFavourites(false);
  app.AddSymbolToFavourites(true);  // the pane exists
  // Three from the set-up and H1 make four, so just one of the two calls above has added K1.
  EXPECT_EQ(app.GetFavourites().GetCount(), 5);
  const int repaints = port.repaints;
  app.AddFavourite(QSettings::GetInstance()->GetLibPath() + L"\\Relays\\K2.zdg");
  // An addition through the application repaints the open pane once.
  EXPECT_EQ(port.repaints, repaints + 1);
  app.Exit();
  // Exit writes the list in order of addition, duplicates included: the three from the set-up,
  // then H1, K1 and K2.
  EXPECT_EQ(FavsLines(), (std::vector<std::string>{"Relays\\K1.zdg", "Relays\\K2.zdg", "Lamps\\H1.zdg",
                                                   "Lamps\\H1.zdg", "Relays\\K1.zdg", "Relays\\K2.zdg"}));
}

}  // namespace

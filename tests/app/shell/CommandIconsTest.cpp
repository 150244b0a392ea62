// The pictures of commands and panes: every toolbar button and pane has one that
// draws at the sizes the program uses, the lookup finds the program's own icons and
// Breeze's, colours them, places them on whole pixels and stands a placeholder in
// for a missing one.
#include <gtest/gtest.h>

#include <wx/image.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "LogProbe.h"
#include "TestUtil.h"
#include "WxTestEnv.h"
#include "foundation/PublicFunctions.h"
#include "shell/CommandIcons.h"
#include "shell/CommandIds.h"
#include "shell/CommandTables.h"
#include "shell/QIconTheme.h"

namespace {

namespace fs = std::filesystem;

// The suite shares one start of wxWidgets, since the tests turn bitmaps into images. Tests that
// call QIconTheme::Get() without installing a theme expect the program's own icons and Breeze's,
// so a theme put in by one test must not reach the next.
class CommandIconsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(testutil::WxTestEnv::Start()); }
  static void TearDownTestSuite() { testutil::WxTestEnv::Stop(); }
  // The installed theme is shared by the whole process and may read temporary folders. Those are
  // local to the test body and already deleted when this runs, so the theme must go too.
  void TearDown() override { QIconTheme::Install(nullptr); }
};

// Pixels that are more than faintly drawn.
int Inked(const wxBitmap& bmp) {
  const wxImage img = bmp.ConvertToImage();
  int n = 0;
  // Alpha above 64 of 255, about a quarter opaque, counts, which leaves out the soft fringe of
  // smoothed edges. An image without an alpha channel counts whole: 16 by 16 gives 256.
  for (int y = 0; y < img.GetHeight(); ++y)
    for (int x = 0; x < img.GetWidth(); ++x)
      if (!img.HasAlpha() || img.GetAlpha(x, y) > 64) ++n;
  return n;
}

// A command without a caption is named by its number alone, as in "command 32912".
std::string Describe(unsigned command) {
  const wchar_t* key = CommandTables::CaptionOf(command);
  return "command " + std::to_string(command) + (key ? " (" + ToUtf8(key) + ")" : std::string());
}

// The font bar's buttons, whether or not the bar is among the toolbars yet.
const unsigned kFontBarButtons[] = {32912, 32913, 32914, 32916, 32919, 32920, 32922};

// Two passes: first each button and pane must have a row in the icon table, then each distinct
// icon name must be found and drawn.
TEST_F(CommandIconsTest, EveryToolbarButtonAndPaneHasAPictureAt16_24And32) {
  std::set<unsigned> needed(std::begin(kFontBarButtons), std::end(kFontBarButtons));
  // These toolbar items are boxes rather than buttons, so they may lack a picture; zero entries in
  // a bar are passed over as well.
  const std::set<unsigned> boxes = {Cmd::ZoomBox, Cmd::RasterBox, Cmd::FontNameBox, Cmd::FontSizeBox};
  for (const auto& bar : CommandTables::Toolbars())
    for (unsigned c : bar.items)
      if (c && !boxes.count(c)) needed.insert(c);
  for (unsigned pane : CommandTables::PaneIconOrder()) needed.insert(pane);
  // EXPECT rather than ASSERT, so one run lists every command that lacks a row.
  for (unsigned c : needed) {
    const char* name = CommandTables::IconOf(c);
    EXPECT_NE(name, nullptr) << Describe(c) << " has no icon: add its row to app/shell/CommandIcons.cpp";
  }

  // Every icon the table names, menu entries' too, is found and draws.
  std::set<std::string> names;
  // The joined list may hold a command twice, and commands may share an icon; inserting into the
  // set of names lets each icon be drawn once. A command without an icon is skipped here, as a
  // menu entry may have none.
  std::vector<unsigned> all = CommandTables::AllCommands();
  all.insert(all.end(), needed.begin(), needed.end());
  for (unsigned c : all)
    if (const char* name = CommandTables::IconOf(c); name && names.insert(name).second) {
      // A missing icon still yields a drawable placeholder below, so only this check can tell that
      // it is missing.
      EXPECT_TRUE(QIconTheme::Get().Has(name))
          << "icon \"" << name << "\" of " << Describe(c) << " is neither in data/icons nor in the Breeze theme";
      const wxBitmapBundle bundle = QIconTheme::Get().Bundle(name, 22);
      // The ink asked for grows with the side, not the area: 16 of 256 pixels at 16, 32 of 1024 at
      // 32, so an icon of thin lines passes.
      for (int size : {16, 24, 32}) {
        const wxBitmap bmp = bundle.GetBitmap(wxSize(size, size));
        ASSERT_TRUE(bmp.IsOk()) << name << " at " << size;
        EXPECT_EQ(bmp.GetWidth(), size) << name;
        EXPECT_GE(Inked(bmp), size) << name << " at " << size << " is (nearly) blank";
      }
    }
}

TEST(QIconThemePlaceTest, DrawsTheDesignThatFillsTheSizeBestAtAWholeMultiple) {
  // Placing depends on the grid sizes alone, so the drawings stay empty.
  const auto designs = [](std::initializer_list<int> sizes) {
    QIconTheme::Designs d;
    for (int s : sizes) d.push_back({s, std::string()});
    return d;
  };
  // Here design is the grid size expected to be chosen, not its index, and drawn is the side in
  // pixels it is drawn at.
  struct Case {
    QIconTheme::Designs designs;
    int size, design, drawn;
  };
  const Case cases[] = {
      {designs({16, 22, 32}), 16, 16, 16},  // exact
      {designs({16, 22, 32}), 24, 22, 22},  // the 22 design centred in 24
      {designs({16, 22, 32}), 32, 32, 32},
      {designs({16, 22}), 32, 16, 32},      // twice the 16 design
      {designs({16, 22}), 44, 22, 44},      // twice the 22 design (HiDPI)
      {designs({16, 22, 32}), 48, 16, 48},  // three times 16 beats 32 once
      {designs({16, 22}), 12, 16, 12},      // smaller than every design: scaled down
      {designs({22}), 16, 22, 16},
      {designs({22}), 32, 22, 32},          // 22 would fill too little of 32: scaled up
      {designs({48}), 16, 48, 16},
  };
  // Place returns an index into the list it was given, so the size is looked up there. For 48, the
  // 16 design fits three times and fills it, while 32 fits once and leaves 16 pixels over.
  for (const Case& c : cases) {
    const QIconTheme::Placement p = QIconTheme::Place(c.designs, c.size);
    EXPECT_EQ(c.designs[p.design].size, c.design) << "size " << c.size;
    EXPECT_EQ(p.drawn, c.drawn) << "size " << c.size;
  }
}

// The two halves take their colour in different ways: the left has class and style on the
// rectangle itself, the right a fill attribute whose class sits on the enclosing group.
const char kStyledSvg[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 22 22">)"
    R"(<style type="text/css">.ColorScheme-Text { color:#232629; } .ColorScheme-Highlight{color:#3daee9}</style>)"
    R"(<rect class="ColorScheme-Highlight" style="fill:currentColor" x="0" y="0" width="11" height="22"/>)"
    R"(<g class="ColorScheme-Text"><rect fill="currentColor" x="11" y="0" width="11" height="22"/></g></svg>)";

TEST_F(CommandIconsTest, StyleClassesGiveTheColoursTheDrawingShows) {
  const std::string light = QIconTheme::ResolveColours(kStyledSvg, false);
  EXPECT_EQ(light.find("currentColor"), std::string::npos) << light;
  const std::string dark = QIconTheme::ResolveColours(kStyledSvg, true);
  for (const auto& [svg, text] : {std::pair{light, wxColour(0x23, 0x26, 0x29)}, {dark, wxColour(0xfc, 0xfc, 0xfc)}}) {
    // Drawn at 22 on a grid of 22, one unit is one pixel: x 4 lies well inside the left half (0 to
    // 10) and x 16 inside the right (11 to 21), clear of the blended border.
    const wxImage img = QIconTheme::Render({{22, svg}}, 22).ConvertToImage();
    ASSERT_TRUE(img.IsOk());
    EXPECT_EQ(wxColour(img.GetRed(4, 10), img.GetGreen(4, 10), img.GetBlue(4, 10)), wxColour(0x3d, 0xae, 0xe9))
        << "the highlight stays on either background";
    EXPECT_EQ(wxColour(img.GetRed(16, 10), img.GetGreen(16, 10), img.GetBlue(16, 10)), text);
  }
}

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// One flat colour fills the whole grid, so the colour of a single pixel tells which file was
// drawn.
std::string Square(int grid, const char* colour) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(grid) + " " +
         std::to_string(grid) + "\"><rect width=\"" + std::to_string(grid) + "\" height=\"" + std::to_string(grid) +
         "\" fill=\"" + colour + "\"/></svg>";
}

wxColour Centre(const wxBitmap& bmp) {
  const wxImage img = bmp.ConvertToImage();
  return wxColour(img.GetRed(img.GetWidth() / 2, img.GetHeight() / 2), img.GetGreen(img.GetWidth() / 2, img.GetHeight() / 2),
                  img.GetBlue(img.GetWidth() / 2, img.GetHeight() / 2));
}

// Colours tell the folders apart: red and green files are in the first folder, blue ones in the
// second. The order of the list given to the theme decides which wins.
TEST_F(CommandIconsTest, OwnIconsComeFirstThenTheThemeAndAMissingOneIsAPlaceholderLoggedOnce) {
  testutil::TempDir own, theme;
  Write(own / "22/wire.svg", Square(22, "#ff0000"));
  Write(own / "app.svg", Square(48, "#00ff00"));  // scalable, sized by its grid
  Write(theme.path() / "actions/22/wire.svg", Square(22, "#0000ff"));
  Write(theme.path() / "actions/16/draw-line.svg", Square(16, "#0000ff"));
  Write(theme.path() / "places/22/draw-line.svg", Square(22, "#0000ff"));
  Write(theme.path() / "actions/22@2x/draw-line.svg", Square(44, "#0000ff"));  // scaled copies are not designs
  QIconTheme::Install(std::make_unique<QIconTheme>(std::vector<fs::path>{own.path(), theme.path()}));
  QIconTheme& icons = QIconTheme::Get();

  EXPECT_EQ(Centre(icons.Bundle("wire", 22).GetBitmap(wxSize(22, 22))), *wxRED) << "ours before Breeze's";
  // The designs come from different category folders, actions and places, and are gathered into
  // one list, smallest first; the 44 grid under 22@2x is left out.
  ASSERT_EQ(icons.Find("draw-line").size(), 2u);
  EXPECT_EQ(icons.Find("draw-line")[0].size, 16);
  EXPECT_EQ(icons.Find("draw-line")[1].size, 22);
  ASSERT_EQ(icons.Find("app").size(), 1u);
  EXPECT_EQ(icons.Find("app")[0].size, 48);
  // Followed as a path from the folder "22", this name would reach the existing wire.svg, so the
  // answer must come from refusing the name.
  EXPECT_FALSE(icons.Has("../22/wire")) << "a name never leaves the theme's folders";

  // Earlier tests may have logged too, so only the difference from this count matters.
  const int before = testutil::LogRecordsFrom("QIconTheme");
  const wxBitmap missing = icons.Bundle("no-such-icon", 22).GetBitmap(wxSize(22, 22));
  ASSERT_TRUE(missing.IsOk()) << "the program goes on with a placeholder";
  EXPECT_GE(Inked(missing), 30) << "the placeholder is drawn";
  // Asking again at another size must add no record, as the name has already been reported.
  icons.Bundle("no-such-icon", 16);
  EXPECT_EQ(testutil::LogRecordsFrom("QIconTheme"), before + 1) << "logged once";
  // The lack of a program icon is a separate record, which brings the difference to two.
  EXPECT_EQ(icons.AppIcons().GetIconCount(), 0u) << "no program icon in these folders";
  EXPECT_EQ(testutil::LogRecordsFrom("QIconTheme"), before + 2);
}

TEST_F(CommandIconsTest, TheProgramsIconComesAtTheSizesLaunchersAskFor) {
  const wxIconBundle icons = QIconTheme::Get().AppIcons();
  for (int size : {16, 32, 48, 128}) {
    // An exact size is asked for because a missing one then gives an invalid icon instead of a
    // neighbouring size.
    const wxIcon icon = icons.GetIconOfExactSize(size);
    ASSERT_TRUE(icon.IsOk()) << size;
    wxBitmap bmp;
    bmp.CopyFromIcon(icon);
    // Unlike the thin command icons, this one must cover at least half its area: 128 of 256 pixels
    // at 16, 8192 of 16384 at 128.
    EXPECT_GE(Inked(bmp), size * size / 2) << size;
  }
}

}  // namespace

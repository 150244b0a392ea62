// The font bar without its window: the size box's text and list entry for a size, the
// size read back from typed text or the list, the face shown for a selection, the
// style toggles, and the family list.
#include <gtest/gtest.h>

#include <algorithm>

#include "FontMatch.h"
#include "LogProbe.h"
#include "shell/QFontToolBar.h"
#include "shell/QFontsCache.h"

namespace {

int SizeIndex(const wchar_t* text) {
  const auto& sizes = QFontToolBar::SizeEntries();
  return static_cast<int>(std::find(sizes.begin(), sizes.end(), CString(text)) - sizes.begin());
}

TEST(FontToolBarTest, ASizeShowsAsPointsAndChoosesOnlyAnEqualEntry) {
  QFontToolBar bar;
  bar.Create({L"Liberation Sans", L"Arial"});
  struct Case {
    int tenths;
    const wchar_t* text;
    int entry;  // -1: no list entry chosen
  };
  for (const Case& c : {Case{105, L"10.5", -1}, Case{120, L"12", SizeIndex(L"12")}, Case{100, L"10", SizeIndex(L"10")},
                        Case{60, L"6", 0}, Case{725, L"72.5", -1}, Case{0, L"", -1}}) {
    SCOPED_TRACE(c.tenths);
    bar.SetFontSize(c.tenths);
    EXPECT_EQ(bar.GetSizeText(), CString(c.text));
    EXPECT_EQ(bar.GetSizeSelection(), c.entry);
  }
}

TEST(FontToolBarTest, TypedSizesAreReadInTenthsAndOnlyValidOnesCount) {
  QFontToolBar bar;
  bar.Create({});
  struct Case {
    const wchar_t* typed;
    int tenths;
  };
  for (const Case& c : {Case{L"9,5", 95}, Case{L"9.5", 95}, Case{L"12", 120}, Case{L"4", 40}, Case{L"720", 7200},
                        Case{L"3", 0}, Case{L"800", 0}, Case{L"10.25", 0}, Case{L"abc", 0}, Case{L"-12", 0}}) {
    SCOPED_TRACE(c.typed);
    bar.TypeSize(c.typed);
    EXPECT_EQ(bar.GetFontSize(true), c.tenths);
  }
  // The list's entry counts for the command, the typed text only for typing; an empty
  // typed text falls back on the list.
  bar.ChooseSize(SizeIndex(L"14"));
  EXPECT_EQ(bar.GetSizeText(), CString(L"14"));
  EXPECT_EQ(bar.GetFontSize(false), 140);
  bar.TypeSize(L"");
  EXPECT_EQ(bar.GetFontSize(true), 0) << "typing forgets the list entry";
  bar.ChooseSize(SizeIndex(L""));
  EXPECT_EQ(bar.GetFontSize(false), 0) << "the empty entry";
}

TEST(FontToolBarTest, TheSelectionsFontChoosesItsFaceOrTheEmptyEntry) {
  QFontToolBar bar;
  int shown = 0;
  bar.SetOnChanged([&shown] { ++shown; });
  bar.Create({L"Times New Roman", L"arial", L"DejaVu Sans"});
  EXPECT_EQ(bar.GetFaceEntries(),
            (std::vector<CString>{L"", L"arial", L"DejaVu Sans", L"Times New Roman"}))
      << "an empty entry, then the names sorted";
  EXPECT_EQ(bar.GetFaceName(), CString());
  FontBarState state;
  state.face = L"ARIAL";
  state.size = 120;
  state.bold = 1;
  state.any = true;
  state.alignment = 9;
  bar.SetFont(state);
  EXPECT_EQ(bar.GetFaceName(), CString(L"arial")) << "matched without regard to case";
  EXPECT_EQ(bar.GetSizeText(), CString(L"12"));
  EXPECT_EQ(bar.GetBold(), 1);
  EXPECT_TRUE(bar.GetEnableColour());
  EXPECT_EQ(bar.GetAlignment(), 9);
  // A face the system lacks shows as the face it is drawn with.
  for (const wchar_t* missing : {L"Tahoma", L"Lucida Sans Unicode"}) {
    state.face = missing;
    bar.SetFont(state);
    EXPECT_EQ(bar.GetFaceName(), FontMatch::MatchFamily(missing)) << CString(missing);
    EXPECT_EQ(bar.GetFaceName(), CString(L"DejaVu Sans")) << CString(missing);
  }
  state.face.Empty();  // the selection's texts differ
  bar.SetFont(state);
  EXPECT_EQ(bar.GetFaceSelection(), 0);
  QFontToolBar few;
  few.Create({L"Liberation Serif"});
  state.face = L"Not Installed";
  few.SetFont(state);
  EXPECT_EQ(few.GetFaceSelection(), 0) << "the face drawn is not in the list";
  EXPECT_EQ(few.GetFaceName(), CString());
  EXPECT_GE(shown, 3) << "the window is told of each change";

  const int logged = testutil::LogRecordsFrom("QFontToolBar");
  state.italic = 3;
  bar.SetFont(state);
  EXPECT_EQ(bar.GetItalic(), 3) << "stored all the same";
  EXPECT_EQ(testutil::LogRecordsFrom("QFontToolBar"), logged + 1);
}

TEST(FontToolBarTest, PressingAStyleSwitchesItOffOnlyWhenItWasOn) {
  EXPECT_TRUE(QFontToolBar::ToggleState(0));
  EXPECT_FALSE(QFontToolBar::ToggleState(1));
  EXPECT_TRUE(QFontToolBar::ToggleState(2)) << "mixed becomes on for all";
}

TEST(FontToolBarTest, TheFamiliesIncludeTheFacesDrawingsNameEachOnce) {
  const std::vector<CString>& names = QFontsCache::GetFontNames();
  EXPECT_TRUE(QFontsCache::IsLoaded());
  for (const wchar_t* stored : {L"Arial", L"Times New Roman", L"Courier New"})
    EXPECT_EQ(std::count(names.begin(), names.end(), CString(stored)), 1) << CString(stored);
  EXPECT_EQ(&QFontsCache::GetFontNames(), &names);
}

}  // namespace

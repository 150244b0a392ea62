// The rules of the symbols panel: when hovering opens the palette, the hold-off of a
// click, the timer that hides it, where it goes, and the stored symbol set.
#include <gtest/gtest.h>

#include "panels/QPanelSymbols.h"

namespace {

using Slon::QPanelSymbols;

struct FakePort : Slon::IPanelSymbolsPort {
  void ShowPalette(int group) override { shown.push_back(group); }
  void HidePalette() override { ++hidden; }
  bool IsPointerOutsidePaletteArea() const override { return outside; }
  bool IsHoverBlocked() const override { return blocked; }
  std::vector<int> shown;
  int hidden = 0;
  bool outside = false;
  bool blocked = false;
};

TEST(PanelSymbols, TheFourthTileEnteredOpensThePaletteThenEveryChangeSwitchesIt) {
  QPanelSymbols panel;
  FakePort port;
  panel.SetPort(&port);
  for (int k : {1, 2, 3, 2}) panel.OnHover(k);
  EXPECT_TRUE(port.shown.empty());
  panel.OnHover(4);
  EXPECT_EQ(port.shown, (std::vector<int>{4}));
  panel.OnHover(1);
  EXPECT_EQ(port.shown, (std::vector<int>{4, 1}));
  EXPECT_EQ(panel.GetHoverRecord(), (std::vector<int>{-1, -1, -1}));
  // Item 0 changes nothing while a slot holds 0.
  panel.ResetHoverHistory(0);
  panel.OnHover(0);
  panel.OnHover(0);
  EXPECT_EQ(panel.GetHoverRecord(), (std::vector<int>{0, 0, 0}));

  // A drawings panel opens on the second tile; blocked hovering opens nothing.
  QPanelSymbols drawings;
  drawings.SetDrawingsMode(true);
  drawings.SetPort(&port);
  drawings.OnHover(5);
  drawings.OnHover(6);
  EXPECT_EQ(port.shown.back(), 6);
  port.blocked = true;
  drawings.OnHover(7);
  EXPECT_EQ(port.shown.back(), 6);
}

TEST(PanelSymbols, AClickHoldsOffHoveringForFifteenTicksAndTheTimerHidesThePalette) {
  QPanelSymbols panel;
  FakePort port;
  panel.SetPort(&port);
  panel.OnClick(2);
  EXPECT_EQ(port.shown, (std::vector<int>{2}));
  EXPECT_TRUE(panel.IsPaletteShown());
  panel.ResetHoverHistory(-1);
  for (int tick = 0; tick < 14; ++tick) panel.OnTimer();
  panel.OnHover(5);
  EXPECT_EQ(port.shown.size(), 1u);
  panel.OnTimer();
  panel.OnHover(5);
  EXPECT_EQ(port.shown.back(), 5);
  // The pointer left the palette and the panel: hidden at the next tick.
  port.outside = true;
  panel.OnTimer();
  EXPECT_EQ(port.hidden, 1);
  EXPECT_FALSE(panel.IsPaletteShown());
  panel.OnTimer();
  EXPECT_EQ(port.hidden, 1);
}

TEST(PanelSymbols, ThePaletteGoesOnTheWiderSideOfThePanel) {
  const CRect main(100, 50, 1300, 850);
  CRect area;
  // A panel at the left edge: the palette to its right.
  CRect palette = QPanelSymbols::PlacePalette(main, CRect(100, 200, 310, 800), area);
  EXPECT_EQ(palette, CRect(210, 90, 1180, 700));
  EXPECT_EQ(area, CRect(0, 90, 1180, 700));
  // At the right edge: to its left.
  palette = QPanelSymbols::PlacePalette(main, CRect(1090, 200, 1300, 800), area);
  EXPECT_EQ(palette, CRect(20, 90, 980, 700));
  EXPECT_EQ(area, CRect(20, 90, 1190, 700));
}

TEST(PanelSymbols, TheStoredSetIsFoundByPrefixAndAnEmptyOneMatchesNone) {
  const std::vector<CString> sets{L"IEC", L"Pneumatics"};
  EXPECT_EQ(QPanelSymbols::FindStoredSet(sets, L"pneu"), 1);
  EXPECT_EQ(QPanelSymbols::FindStoredSet(sets, L"IEC"), 0);
  EXPECT_EQ(QPanelSymbols::FindStoredSet(sets, L"Gone"), -1);
  EXPECT_EQ(QPanelSymbols::FindStoredSet(sets, L""), -1);
}

}  // namespace

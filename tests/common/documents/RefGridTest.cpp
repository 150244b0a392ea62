#include <gtest/gtest.h>

#include "foundation/QSettingsRefGrid.h"
#include "documents/RefGrid.h"

namespace {

TEST(RefGrid, Labels) {
  struct Case {
    int n;
    bool letters;
    bool fromZero;
    const wchar_t* label;
  };
  const Case cases[] = {
      {1, true, false, L"A"},   {9, true, false, L"J"},   {24, true, false, L"Z"},   {25, true, false, L"AA"},
      {48, true, false, L"AZ"}, {49, true, false, L"BA"}, {1, true, true, L"A"},     {1, false, false, L"1"},
      {1, false, true, L"0"},   {12, false, true, L"11"},
  };
  for (const Case& c : cases) {
    CString label;
    GetRefGridLabel(c.n, label, c.letters, c.fromZero);
    EXPECT_EQ(label, c.label) << c.n;
  }
}

TEST(RefGrid, ZoneOfAPoint) {
  QSettingsRefGrid grid;
  grid.SetGridLeft(true);
  grid.SetGridTop(true);
  grid.SetGridRight(true);
  grid.SetGridBottom(true);
  grid.SetFieldSize(50);  // 500 units
  // Inside the strips: x 50..3950 (mid 2000, 4 columns each side), y 50..2050 (mid 1050,
  // 2 rows each side).
  const CRect frame(0, 0, 4000, 2100);
  struct Case {
    CPoint p;
    const wchar_t* zone;
  };
  const Case cases[] = {
      {CPoint(50, 50), L"A1"},     {CPoint(499, 549), L"A1"},   {CPoint(500, 550), L"B2"},
      {CPoint(1999, 1049), L"B4"}, {CPoint(2000, 1050), L"C5"}, {CPoint(3949, 2049), L"D8"},
      {CPoint(3950, 1000), L""},   {CPoint(49, 1000), L""},     {CPoint(1000, 2050), L""},
  };
  for (const Case& c : cases) {
    CString zone;
    GetRefGridZone(frame, c.p, zone, grid);
    EXPECT_EQ(zone, c.zone) << c.p.x << "," << c.p.y;
  }
  grid.Set_Just_Columns(true);
  CString zone;
  GetRefGridZone(frame, CPoint(2000, 1050), zone, grid);
  EXPECT_EQ(zone, L"5");
  // An out-of-range field size counts as 500 units.
  grid.SetFieldSize(19);
  GetRefGridZone(frame, CPoint(2000, 1050), zone, grid);
  EXPECT_EQ(zone, L"5");
}

}  // namespace

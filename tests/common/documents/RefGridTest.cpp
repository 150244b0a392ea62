#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "RecordingDC.h"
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

// A drawn label: its text and the centre of its rectangle.
struct Drawn {
  std::wstring text;
  CPoint centre;
};

std::vector<Drawn> Labels(const CRecordingDC& dc) {
  std::vector<Drawn> out;
  for (const DCRecord& r : dc.Calls("DrawText")) {
    if (static_cast<unsigned>(r.args[4]) & DT_CALCRECT) continue;
    out.push_back({r.text, CPoint(static_cast<int>((r.args[0] + r.args[2]) / 2), static_cast<int>((r.args[1] + r.args[3]) / 2))});
  }
  return out;
}

// Half an extent of exactly 1.5 fields gives 2 zones; 1.6 fields gives 4, the outer ones
// taking the rest. The labels stand 25 units from the frame edge, in the middle of their
// zones, and the zone of the point at a label is that label.
TEST(RefGrid, DrawnLabelsNameTheirZones) {
  struct Case {
    int height;
    std::vector<std::wstring> letters;
    std::vector<int> centres;
  };
  const Case cases[] = {
      {1500, {L"A", L"B"}, {375, 1125}},
      {1600, {L"B", L"C", L"A", L"D"}, {550, 1050, 150, 1450}},
  };
  for (const Case& c : cases) {
    QSettingsRefGrid grid;
    grid.SetGridLeft(true);
    grid.SetFieldSize(50);
    const CRect frame(0, 0, 3000, c.height);
    CRecordingDC dc;
    DrawRefGrid(&dc, frame, grid);
    const std::vector<Drawn> drawn = Labels(dc);
    ASSERT_EQ(drawn.size(), c.letters.size()) << c.height;
    for (size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_EQ(drawn[i].text, c.letters[i]) << c.height;
      EXPECT_NEAR(drawn[i].centre.y, c.centres[i], 1) << c.height;
      EXPECT_NEAR(drawn[i].centre.x, 25, 1);
      CString zone;
      GetRefGridZone(frame, CPoint(60, drawn[i].centre.y), zone, grid);
      EXPECT_EQ(zone, CString(c.letters[i].c_str()) + L"1") << c.height;
    }
  }
}

// All four strips and the centring marks: the labels of every strip agree with the
// zones, numbers from 0 on the top and bottom; each strip draws its outer and inner line.
TEST(RefGrid, FourStripsAndCentringMarks) {
  QSettingsRefGrid grid;
  grid.SetGridLeft(true);
  grid.SetGridTop(true);
  grid.SetGridRight(true);
  grid.SetGridBottom(true);
  grid.SetCenteringMarks(1);
  grid.Set_Start_with_0(true);
  grid.SetFieldSize(201);  // out of range: 500 units
  const CRect frame(100, 200, 4300, 3100);
  CRecordingDC dc;
  DrawRefGrid(&dc, frame, grid);
  int rows = 0;
  int columns = 0;
  for (const Drawn& d : Labels(dc)) {
    const bool isColumn = d.text[0] >= L'0' && d.text[0] <= L'9';
    const bool nearTop = d.centre.y < frame.top + 50;
    const bool nearLeft = d.centre.x < frame.left + 50;
    // A point just inside the strips beside the label.
    const CPoint inside = isColumn ? CPoint(d.centre.x, nearTop ? frame.top + 60 : frame.bottom - 60)
                                   : CPoint(nearLeft ? frame.left + 60 : frame.right - 60, d.centre.y);
    CString zone;
    GetRefGridZone(frame, inside, zone, grid);
    if (isColumn) {
      ++columns;
      EXPECT_EQ(zone.Mid(zone.GetLength() - static_cast<int>(d.text.size())), CString(d.text.c_str())) << zone.GetString();
    } else {
      ++rows;
      EXPECT_EQ(zone.Left(static_cast<int>(d.text.size())), CString(d.text.c_str())) << zone.GetString();
    }
  }
  // 4100 units across the strips: half 2050 = 4.1 fields, 4 zones a side; 2800 down: half
  // 1400 = 2.8 fields, 3 zones a side. Each number and letter appears on both of its strips.
  EXPECT_EQ(columns, 2 * 8);
  EXPECT_EQ(rows, 2 * 6);
  CString first;
  GetRefGridZone(frame, CPoint(frame.left + 50, frame.top + 50), first, grid);
  EXPECT_EQ(first, L"A0");

  // The centring marks: 100 units inward from each edge at the middle of the inner area.
  const auto segments = dc.Segments();
  const CRecordingDC::Segment marks[] = {{100, 1650, 200, 1650}, {4300, 1650, 4200, 1650},
                                        {2200, 200, 2200, 300}, {2200, 3100, 2200, 3000}};
  for (const auto& m : marks) EXPECT_NE(std::find(segments.begin(), segments.end(), m), segments.end()) << m.x1 << "," << m.y1;
  // Outer edge of the left strip along the whole frame, inner edge between the top and bottom strips.
  EXPECT_NE(std::find(segments.begin(), segments.end(), CRecordingDC::Segment{100, 200, 100, 3100}), segments.end());
  EXPECT_NE(std::find(segments.begin(), segments.end(), CRecordingDC::Segment{150, 250, 150, 3050}), segments.end());
}

}  // namespace

// Dimensions: measured values in the page's scale and the style's unit and format, the
// ends of the dimension line, label placement, drawing of extension and dimension lines,
// handles, hit tests, property rows and both elements.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "LogProbe.h"
#include "Markup.h"
#include "RecordingDC.h"
#include "RecordingPropertyChanger.h"
#include "SettingsTestUtil.h"
#include "TextMeasurer.h"
#include "documents/QDocSxe.h"
#include "drawing/QDimCircle.h"
#include "drawing/QDimLine.h"

namespace {

// Every style made here is called "test", so putting another one in force replaces the previous
// one. Fields not set here keep the defaults of QDimStyle.
QDimStyle Style(int unit, int digits, bool suppress) {
  QDimStyle s(L"test");
  s.m_unit = unit;
  s.m_numDigits = digits;
  s.m_suppressZeros = suppress;
  return s;
}

// Values are in tenths of a millimetre, so 1000 is 100 mm and 254 is one inch. A positive scale
// multiplies and a negative one divides by its size: 25000 at scale 100 is 2.5 m * 100 = 250.0 m.
// Suppressing zeros cuts trailing ones, and the decimal point too when nothing is left behind it.
TEST(QDim, FormatDimensionInScalesAndUnits) {
  struct Case {
    double value;
    int scale;
    int unit;
    int digits;
    bool suppress;
    const wchar_t* text;
  };
  const Case cases[] = {
      {1000, 1, QDimStyle::unit_mm, 2, false, L"100.00"},
      {1000, 1, QDimStyle::unit_cm, 2, false, L"10.00"},
      {1000, 1, QDimStyle::unit_mm, 2, true, L"100"},
      {1000, 0, QDimStyle::unit_mm, 0, true, L"100"},     // scale 0 counts as 1
      {1000, 2, QDimStyle::unit_mm, 0, true, L"200"},     // 1:2 doubles
      {1000, -2, QDimStyle::unit_mm, 0, true, L"50"},     // 2:1 halves
      {25000, 100, QDimStyle::unit_m, 1, false, L"250.0"},
      {20000000, 1, QDimStyle::unit_km, 3, false, L"2.000"},
      {254, 1, QDimStyle::unit_inch, 2, false, L"1.00"},
      {381, 1, QDimStyle::unit_inch, 2, true, L"1.5"},
      {3048, 5, QDimStyle::unit_foot, 1, false, L"5.0"},
      {999, 1, QDimStyle::unit_mm, 0, true, L"100"},      // 99.9 rounds, not cut
      {999.4, 1, QDimStyle::unit_mm, 1, false, L"99.9"},
      {12.345, 1, QDimStyle::unit_mm, 3, false, L"1.235"},  // (the double is 12.345000000000001)
      {-15, 1, QDimStyle::unit_mm, 0, true, L"-2"},       // halves away from zero
      {0.004, 1, QDimStyle::unit_mm, 2, false, L"0.00"},
      {1000, 1, 9, 2, false, L"0.00"},                    // an unknown unit shows 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QDim::FormatDimension(QNumber(c.value), c.scale, Style(c.unit, c.digits, c.suppress)), CString(c.text))
        << c.value << " scale " << c.scale << " unit " << c.unit << " digits " << c.digits;
  }
}

// Both directions of a line must give the same angle, so that swapping the end points never turns
// the text upside down. From (100, 100) to (0, 0) atan2 gives -3/4 pi, and half a turn brings it
// back to pi / 4. Vertical lines settle on -pi / 2, not +pi / 2.
TEST(QDim, TextAngleOfAlignedLinesStaysReadable) {
  const double half = M_PI / 2;
  struct Case {
    CPoint p, q;
    double angle;
  };
  const Case cases[] = {
      {{0, 0}, {100, 0}, 0.0},
      {{100, 0}, {0, 0}, 0.0},            // pi turned back
      {{0, 0}, {0, 100}, -half},          // down
      {{0, 100}, {0, 0}, -half},          // up
      {{0, 0}, {100, 100}, M_PI / 4},
      {{100, 100}, {0, 0}, M_PI / 4},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(QDim::Get_Text_Angle_Of_Aligned_Line(c.p, c.q), c.angle, 1e-9) << c.q.x << "," << c.q.y;
}

// A diagram page with its own repository, with the test's style in force and a fixed
// text measurer.
class QDimPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    page.AddLayer(L"0");
    style = Style(QDimStyle::unit_mm, 2, false);
    // The default offset of 10 would shorten the extension lines, so tests that want one set it
    // themselves.
    style.m_offsetFromOrigin = 0;
    Use(style);
  }
  // The page looks for its style in its own repository first, so adding it there keeps these tests
  // independent of any style files. The member is updated as well, because tests copy it as the
  // base for their variants.
  void Use(const QDimStyle& s) {
    style = s;
    page.GetRepository()->AddDimStyle(s);
    page.SetDimStyleName(s.m_name);
  }
  // The document is set before the direction, so that measuring has a page to take scale and style
  // from. The constructor alone leaves the direction unset, and such a dimension is not valid and
  // writes no element.
  std::unique_ptr<QDimLine> Line(CPoint a, CPoint b, CPoint c, QDimLine::DimDirection d) {
    auto dim = std::make_unique<QDimLine>(a, b, c);
    dim->SetDocument(&page);
    dim->SetPointC_And_Dir(QPoint(c), d);
    return dim;
  }

  CFixedTextMeasurer fixed{0.5};
  // Declared after the measurer it points to, so it is destroyed first. Swapping the two would
  // leave it with a pointer to a dead object.
  ScopedTextMeasurer guard{&fixed};
  QDocSxe page{nullptr};
  QDimStyle style;
};

// A horizontal dimension takes y from C and x from A and B, and a vertical one the reverse. An
// aligned one shifts A and B square to their line until it passes through C: here C is (-400, 300)
// from A, at right angles to (300, 400), so B lands on (-100, 700). The length 500 then reads
// 50.00.
TEST_F(QDimPageTest, LinearDimensionsMeasureBetweenTheirLineEnds) {
  struct Case {
    CPoint a, b, c;
    QDimLine::DimDirection dir;
    int scale;
    CPoint p1, p2;
    const wchar_t* text;
    double angle;
  };
  const Case cases[] = {
      {{0, 0}, {1000, 300}, {500, -200}, QDimLine::dir_horizontal, 1, {0, -200}, {1000, -200}, L"100.00", 0},
      {{0, 0}, {1000, 300}, {500, -200}, QDimLine::dir_vertical, 1, {500, 0}, {500, 300}, L"30.00", -M_PI / 2},
      {{0, 0}, {300, 400}, {-400, 300}, QDimLine::dir_aligned, 1, {-400, 300}, {-100, 700}, L"50.00",
       std::atan2(400.0, 300.0)},
      {{0, 0}, {1000, 300}, {500, -200}, QDimLine::dir_horizontal, -2, {0, -200}, {1000, -200}, L"50.00", 0},
  };
  for (const Case& c : cases) {
    // The scale is set before the dimension is built, so the label is measured with it. At -2 the
    // same 1000 reads 50.00 instead of 100.00.
    page.SetScale(c.scale);
    auto dim = Line(c.a, c.b, c.c, c.dir);
    CPoint p1, p2;
    dim->Calc_Dim_Points(p1, p2);
    EXPECT_EQ(p1, c.p1) << c.dir;
    EXPECT_EQ(p2, c.p2) << c.dir;
    EXPECT_EQ(dim->GetLabel()->GetText(), CString(c.text)) << c.dir;
    EXPECT_NEAR(dim->Get_Text_Angle(), c.angle, 1e-9) << c.dir;
    // Above the dimension line, centred on its middle.
    const CPoint middle((p1.x + p2.x) / 2, (p1.y + p2.y) / 2);
    if (c.dir == QDimLine::dir_horizontal) {
      // The text box ends 2 units above the dimension line. This is checked for horizontal lines
      // only, where above means a smaller y.
      EXPECT_EQ(dim->GetLabel()->GetPosition().bottom, middle.y - 2);
      EXPECT_EQ(dim->GetLabel()->GetPivot().x, middle.x);
    }
  }
  // The last case left the scale at -2, which would turn the 100.00 expected below into 50.00.
  page.SetScale(1);
  // A custom text replaces the value; an empty one brings it back.
  auto dim = Line({0, 0}, {1000, 0}, {500, 100}, QDimLine::dir_horizontal);
  bool changed = false;
  dim->ChangeProperty(PROP_CUSTOM_TEXT, L"see note", changed, 0);
  EXPECT_EQ(dim->GetLabel()->GetText(), CString(L"see note"));
  dim->ChangeProperty(PROP_CUSTOM_TEXT, L"", changed, 0);
  EXPECT_EQ(dim->GetLabel()->GetText(), CString(L"100.00"));
  // Off a diagram nothing is measured and nothing drawn.
  QDimLine loose(CPoint(0, 0), CPoint(1000, 0), CPoint(500, 100));
  loose.SetPointC_And_Dir(QPoint(500, 100), QDimLine::dir_horizontal);
  EXPECT_EQ(loose.GetLabel()->GetText(), CString(L"0"));
  CRecordingDC dc;
  loose.Draw(&dc, ObjColors(), 1, 1, 1, 0);
  EXPECT_TRUE(dc.Records().empty());
}

TEST_F(QDimPageTest, LabelKeepsTheUsersShift) {
  auto dim = Line({0, 0}, {1000, 0}, {500, 100}, QDimLine::dir_horizontal);
  const CPoint before = dim->GetLabel()->GetPivot();
  dim->GetLabel()->MoveBy(CSize(30, 40));
  // Passing true makes the dimension take over the label's present distance from its normal place
  // as the user's shift.
  dim->Position_Label(true);
  EXPECT_EQ(dim->GetLabelDisplacement(), CSize(30, 40));
  int n = 3;
  dim->MoveHandleTo(n, CPoint(500, 300), 0);
  // C moves down from 100 to 300, so the line and its label go 200 lower, and the stored shift of
  // (30, 40) is added on top.
  EXPECT_EQ(dim->GetLabel()->GetPivot(), CPoint(before.x + 30, before.y + 200 + 40));
  // Moving the dimension takes an unselected label along; a selected one stays.
  dim->MoveBy(CSize(10, 0));
  EXPECT_EQ(dim->GetLabel()->GetPivot().x, before.x + 40);
  dim->GetLabel()->SetSelected(1);
  dim->MoveBy(CSize(10, 0));
  EXPECT_EQ(dim->GetLabel()->GetPivot().x, before.x + 40);
  // C has followed both moves, 500 + 10 + 10, although the selected label skipped the second.
  EXPECT_EQ(dim->GetPointC(), QPoint(520, 300));
}

// The drawing order matters here: segments 0 and 1 are the extension lines and segment 2 is the
// dimension line. Heads may add more after them, hence the check for at least three.
TEST_F(QDimPageTest, ExtensionAndDimensionLines) {
  using Seg = CRecordingDC::Segment;
  struct Case {
    const char* what;
    int arrow;
    bool fixed;
    int offset;
    CPoint b;        // A is (0, 0); C is (b.x / 2, -30), horizontal
    Seg ext;         // the first extension line, from A
    Seg line;        // the dimension line
  };
  const Case cases[] = {
      {"long line, heads inside", 0, false, 0, {101, 0}, {0, 0, 0, -30}, {0, -30, 101, -30}},
      {"short line runs on 48", 0, false, 0, {100, 0}, {0, 0, 0, -30}, {-48, -30, 148, -30}},
      {"floor plan runs 14 beyond", 1, false, 0, {400, 0}, {0, 0, 0, -44}, {0, -30, 400, -30}},
      {"fixed length, centred", 0, true, 0, {400, 0}, {0, -16, 0, -44}, {0, -30, 400, -30}},
      {"offset applies when shorter", 0, false, 10, {400, 0}, {0, -10, 0, -30}, {0, -30, 400, -30}},
  };
  for (const Case& c : cases) {
    QDimStyle s = style;
    s.m_arrow = c.arrow;
    s.m_fixedLengthExtLines = c.fixed;
    s.m_offsetFromOrigin = c.offset;
    Use(s);
    auto dim = Line({0, 0}, c.b, {c.b.x / 2, -30}, QDimLine::dir_horizontal);
    CRecordingDC dc;
    dim->Draw(&dc, ObjColors(), 1, 1, 1, 0);
    const auto segs = dc.Segments();
    ASSERT_GE(segs.size(), 3u) << c.what;
    EXPECT_EQ(segs[0], c.ext) << c.what << ": " << segs[0].x1 << "," << segs[0].y1 << " " << segs[0].x2 << ","
                              << segs[0].y2;
    EXPECT_EQ(segs[2], c.line) << c.what << ": " << segs[2].x1 << " " << segs[2].x2;
  }
  // An offset not less than the distance leaves the extension line whole.
  QDimStyle s = style;
  // The distance from A to the dimension line is exactly 30 too, so this is the boundary case:
  // starting 30 away would leave a line of no length.
  s.m_offsetFromOrigin = 30;
  Use(s);
  auto dim = Line({0, 0}, {400, 0}, {200, -30}, QDimLine::dir_horizontal);
  CRecordingDC dc;
  dim->Draw(&dc, ObjColors(), 1, 1, 1, 0);
  EXPECT_EQ(dc.Segments()[0], (Seg{0, 0, 0, -30}));

  // An unknown arrow kind: extension lines only, logged.
  s.m_arrow = 7;
  Use(s);
  auto odd = Line({0, 0}, {400, 0}, {200, -30}, QDimLine::dir_horizontal);
  CRecordingDC dc2;
  const int logged = testutil::LogRecordsFrom("..\\common\\QDimLine");
  odd->Draw(&dc2, ObjColors(), 1, 1, 1, 0);
  // Only the two extension lines are left, as the dimension line is drawn together with its heads.
  EXPECT_EQ(dc2.Segments().size(), 2u);
  EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\QDimLine"), logged + 1);
}

TEST_F(QDimPageTest, HandlesHitsAndRows) {
  auto dim = Line({0, 0}, {1000, 0}, {500, -200}, QDimLine::dir_horizontal);
  EXPECT_EQ(dim->GetHandle(3), CPoint(500, -200));
  const int logged = testutil::LogRecordsFrom("..\\common\\QDimLine");
  EXPECT_EQ(dim->GetHandle(4), CPoint(0, 0));
  int n = 5;
  dim->MoveHandleTo(n, CPoint(9, 9), 0);
  // Reading handle 4 and moving handle 5 each log one record, and neither touches a point.
  EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\QDimLine"), logged + 2);
  EXPECT_EQ(dim->GetPointA(), QPoint(0, 0));

  // The tolerance is 2. The first point is 1 away from the line at y = -200, the second 1 away
  // from the extension line at x = 0, and the third lies in the open space between them.
  EXPECT_EQ(dim->Intersects(CPoint(500, -201), 2), 1);   // dimension line
  EXPECT_EQ(dim->Intersects(CPoint(1, -100), 2), 1);     // extension line
  EXPECT_EQ(dim->Intersects(CPoint(500, -100), 2), 0);
  EXPECT_EQ(dim->Intersects(CRect(400, -250, 600, -150)), 1);
  // This band fits between the extension lines and below the dimension line. It lies inside the
  // outer rectangle but touches no line, so it must not select.
  EXPECT_EQ(dim->Intersects(CRect(400, -150, 600, -50)), 0);
  EXPECT_EQ(dim->GetInvalidateRect(), CRect(0, -200, 1000, 0));

  RecordingPropertyChanger pc;
  dim->RegisterProps(&pc);
  std::vector<int> ids;
  // The opening call has no row id, so its value is stored negated to tell it apart from the rows.
  // The closing 0 is the call that ends the batch.
  for (const auto& c : pc.Calls()) ids.push_back(c.op == RecordingPropertyChanger::Op::Begin ? -c.value : c.id);
  EXPECT_EQ(ids, (std::vector<int>{-11, 10081, 10082, 10083, 10084, 10087, 10085, 10086, 0}));
  bool changed = false;
  dim->ChangeProperty(PROP_POINT_C_Y, L"-300", changed, 0);
  EXPECT_EQ(dim->GetPointC(), QPoint(500, -300));
  // The label is placed again when C is typed in: the line is now at -300 and the text ends 2
  // above it.
  EXPECT_EQ(dim->GetLabel()->GetPosition().bottom, -302);
  dim->ChangeProperty(PROP_POINT_B_X, L"2000", changed, 0);
  EXPECT_EQ(dim->GetPointB(), QPoint(2000, 0));
}

TEST_F(QDimPageTest, ElementsRoundTripThroughThePage) {
  auto dim = Line({0, 0}, {1000, 300}, {500, -200}, QDimLine::dir_aligned);
  bool changed = false;
  dim->ChangeProperty(PROP_CUSTOM_TEXT, L"a<b", changed, 0);
  CMarkup xml;
  dim->SaveToXml(&xml);
  const CString text = xml.GetDoc();
  // The custom text is escaped in the attribute. The tag stays open because the label follows as a
  // child element.
  EXPECT_NE(text.Find(L"<dim_line ax=\"0\" ay=\"0\" bx=\"1000\" by=\"300\" cx=\"500\" cy=\"-200\" dir=\"3\" ct=\"a&lt;b\">"),
            -1)
      << text.GetString();
  EXPECT_NE(text.Find(L"<label"), -1);

  CMarkup reader(text);
  ASSERT_TRUE(reader.FindElem());
  auto* read = dynamic_cast<QDimLine*>(page.ProcessXmlElement(L"dim_line", &reader, 0));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetDirection(), QDimLine::dir_aligned);
  EXPECT_EQ(read->GetCustomText(), CString(L"a<b"));
  // The label's place has to survive reading, and the second save below must match the first
  // character for character.
  EXPECT_EQ(read->GetLabel()->GetPivot(), dim->GetLabel()->GetPivot());
  EXPECT_EQ(read->GetChild(1), read->GetLabel());
  CMarkup again;
  read->SaveToXml(&again);
  EXPECT_EQ(again.GetDoc(), text);

  // Without a direction nothing is written.
  QDimLine unset(CPoint(0, 0), CPoint(1, 1), CPoint(2, 2));
  CMarkup none;
  unset.SaveToXml(&none);
  EXPECT_TRUE(none.GetDoc().IsEmpty());
  EXPECT_EQ(unset.IsValid(), 0);
}

TEST_F(QDimPageTest, CircleDimensions) {
  // The prefix is static and shared by all circle dimensions, so the test sets its own value
  // instead of relying on what an earlier test left.
  QDimCircle::m_diameter_prefix = L"\u00d8";
  CMarkup reader(CString(L"<dim_circle ax=\"0\" ay=\"0\" bx=\"-300\" by=\"0\" val=\"600\"/>"));
  ASSERT_TRUE(reader.FindElem());
  auto* dim = dynamic_cast<QDimCircle*>(page.ProcessXmlElement(L"dim_circle", &reader, 0));
  ASSERT_NE(dim, nullptr);
  EXPECT_FALSE(dim->Get_Has_2_Arrows());
  dim->Position_Label(false);
  // The number comes from val, 600 or 60.00 mm, and not from the distance of 300 between A and B.
  EXPECT_EQ(dim->GetLabel()->GetText(), CString(L"\u00d860.00"));
  // One head: the text starts at B and runs away from A.
  EXPECT_EQ(dim->GetLabel()->GetPosition().right, -300);

  CRecordingDC dc;
  dim->Draw(&dc, ObjColors(), 1, 1, 1, 0);
  EXPECT_EQ(dc.Segments()[0], (CRecordingDC::Segment{0, 0, -300, 0}));

  dim->Set_Has_2_Arrows(true);
  dim->Position_Label(false);
  // With two heads the text sits in the middle of the line, halfway between 0 and -300.
  EXPECT_EQ(dim->GetLabel()->GetPivot().x, -150);
  CMarkup xml;
  dim->SaveToXml(&xml);
  EXPECT_NE(xml.GetDoc().Find(L"val=\"600\" arr2=\"1\""), -1) << xml.GetDoc().GetString();

  // A equal to B: written, not drawn.
  QDimCircle point(CPoint(5, 5));
  CRecordingDC dc2;
  point.Draw(&dc2, ObjColors(), 1, 1, 1, 0);
  EXPECT_TRUE(dc2.Records().empty());
  CMarkup written;
  point.SaveToXml(&written);
  EXPECT_NE(written.GetDoc().Find(L"<dim_circle"), -1);
  // Off a diagram only the prefix shows.
  point.Position_Label(false);
  EXPECT_EQ(point.GetLabel()->GetText(), CString(L"\u00d8"));
  const int logged = testutil::LogRecordsFrom("..\\common\\QDimCircle");
  // A circle dimension has no handle 3. The answer is (0, 0), not the point (5, 5), and one record
  // is logged.
  EXPECT_EQ(point.GetHandle(3), CPoint(0, 0));
  EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\QDimCircle"), logged + 1);
}

TEST(QDimCircle, PrefixComesFromTheSettings) {
  // The test needs to begin without a settings object, because the constructor copies the prefix
  // from the settings only when one exists.
  testutil::ResetSettings();
  QDimCircle::m_diameter_prefix = L"x";
  // Without a settings object the prefix stays.
  QDimCircle before(CPoint(0, 0));
  EXPECT_EQ(QDimCircle::m_diameter_prefix, CString(L"x"));
  const CString prefix = QSettings::GetInstance()->Get_Diameter_Prefix();
  // The settings object exists from the line above on, so this constructor replaces "x" with the
  // configured prefix.
  QDimCircle dim(CPoint(0, 0));
  EXPECT_EQ(QDimCircle::m_diameter_prefix, prefix);
  EXPECT_FALSE(prefix.IsEmpty());
  // Removing the object keeps later tests from finding settings they did not create. The static
  // prefix keeps its new value.
  QSettings::DeleteInstance();
}

}  // namespace

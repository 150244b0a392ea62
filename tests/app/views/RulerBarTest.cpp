// The rulers without windows: units, tick steps and labels by zoom, scale and unit
// system, the legend, positions on the ruler, an editing area without width, the
// mouse mark, the drawing of ticks and labels, and the view handing the rulers its
// geometry after zooming and scrolling and the mouse's place on every move.
#include <gtest/gtest.h>

#include "FakeViewWindow.h"
#include "FakeZoomBoxes.h"
#include "SettingsTestUtil.h"
#include "Surfaces.h"
#include "ViewTestDocs.h"
#include "foundation/QSettings.h"
#include "foundation/QUtilsConvert.h"
#include "documents/QDocSxe.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"
#include "views/OXRulerBar.h"
#include "views/RulerWnd.h"

namespace {

// A page of 4200 x 2970 units shown from client pixel 100 at the zoom (two units a
// pixel at 100 %).
CRect ClientArea(int zoom) {
  const int w = 4200 * zoom / 200, h = 2970 * zoom / 200;
  return CRect(100, 50, 100 + w, 50 + h);
}

struct RecordingRulerWindow : IRulerWindow {
  void RulerChanged() override { ++changes; }
  void MarkChanged() override { ++markMoves; }
  void RulerGone() override { gone = true; }
  int changes = 0, markMoves = 0;
  bool gone = false;
};

std::vector<CString> Texts(const std::vector<COXRulerBar::Label>& labels, size_t count) {
  std::vector<CString> texts;
  for (size_t i = 0; i < labels.size() && i < count; ++i) texts.push_back(labels[i].text);
  return texts;
}

CString Number(double v) { return QUtilsConvert::Double2StringOle(v); }

TEST(RulerBarTest, UnitsStepsAndLabelsFollowZoomScaleAndUnits) {
  struct Case {
    const char* what;
    int zoom, scale;
    bool imperial;
    int unit;
    double minor;       // hundredths of a unit
    int labelStep;      // between label counters
    int labelDocUnits;  // between label positions in document units
    std::vector<CString> firstTexts;
    CString unitName, legend;
  } cases[] = {
      {"metric at 100 %: mm ticks, a label every cm reading millimetres", 100, 0, false, COXRulerBar::kCentimetre,
       1000, 100, 100, {L"0", L"10", L"20", L"30"}, L"cm", L""},
      {"zoom 30: labels 5 cm apart", 30, 0, false, COXRulerBar::kCentimetre, 10000, 500, 500,
       {L"0", L"50", L"100"}, L"cm", L""},
      {"zoom 1500: labels 1 mm apart, ticks every 0.1 mm", 1500, 0, false, COXRulerBar::kCentimetre, 100, 10, 10,
       {L"0", L"1", L"2"}, L"cm", L""},
      {"scale 100: metres", 100, 100, false, COXRulerBar::kMetre, 1000, 100, 100, {L"0", L"1", L"2"}, L"m",
       L"[1:100]"},
      {"scale 20: centimetres", 100, 20, false, COXRulerBar::kCentimetre, 1000, 100, 100, {L"0", L"20", L"40"},
       L"cm", L"[1:20]"},
      {"imperial scale 10: a label every half inch", 100, 10, true, COXRulerBar::kInch, 2540, 5, 127,
       {L"0", L"5", L"10"}, L"inch", L"[1:10]"},
      {"imperial scale 50: feet", 100, 50, true, COXRulerBar::kFoot, 254 * 1.2 * 10, 5, 152,
       {L"0", Number(2.5), L"5"}, L"foot", L"[1:50]"},
      {"an enlargement 2:1", 100, -2, false, COXRulerBar::kCentimetre, 1000, 100, 100,
       {L"0", Number(0.5), L"1"}, L"cm", L"[2:1]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    COXRulerBar bar(true);
    bar.SetLength(3000);
    bar.Update(ClientArea(c.zoom), CRect(0, 0, 4200, 2970), c.zoom, 0, 0, c.scale, c.imperial);
    EXPECT_EQ(bar.GetUnit(), c.unit);
    EXPECT_DOUBLE_EQ(bar.GetMinorStep(), c.minor);
    EXPECT_DOUBLE_EQ(bar.GetMediumStep(), 5 * c.minor);
    EXPECT_DOUBLE_EQ(bar.GetMajorStep(), 10 * c.minor);
    EXPECT_EQ(bar.GetLabelStep(), c.labelStep);
    EXPECT_EQ(bar.GetUnitName(), c.unitName);
    EXPECT_EQ(bar.GetLegend(), c.legend);
    const auto labels = bar.GetLabels();
    ASSERT_GE(labels.size(), c.firstTexts.size());
    EXPECT_EQ(Texts(labels, c.firstTexts.size()), c.firstTexts);
    // The first label stands on the page's edge; the next one its distance further.
    EXPECT_EQ(labels[0].position, ClientArea(c.zoom).left + COXRulerBar::kClientOffset);
    EXPECT_EQ(labels[1].position - labels[0].position, bar.LabelPosition(c.labelDocUnits) - bar.LabelPosition(0));
  }
}

TEST(RulerBarTest, TicksAtTheirPlacesWithinTheWindowOnly) {
  COXRulerBar bar(true);
  bar.SetLength(800);
  // At 100 % a millimetre is 5 pixels; the page starts at client pixel 100.
  bar.Update(ClientArea(100), CRect(0, 0, 4200, 2970), 100, 0, 0, 0, false);
  const auto ticks = bar.GetTicks();
  ASSERT_FALSE(ticks.empty());
  std::vector<int> minor, major;
  for (const auto& t : ticks) (t.start == COXRulerBar::kMinorStart ? minor : major).push_back(t.position);
  ASSERT_GE(minor.size(), 3u);
  EXPECT_EQ(minor[0], 131);
  EXPECT_EQ(minor[1], 136);
  EXPECT_EQ(minor[2], 141);
  // Only what the window of 800 pixels shows (from ruler pixel 31): the page goes on
  // to 2131 but nothing is counted there.
  for (const auto& t : ticks) EXPECT_LE(t.position, 31 + 800 + 1);
  EXPECT_EQ(bar.GetTicks().size(), ticks.size());
  // Scrolled so that the page starts off the window: the values still count from
  // the page's edge.
  CRect shifted = ClientArea(100);
  shifted.OffsetRect(-1003, 0);
  bar.Update(shifted, CRect(0, 0, 4200, 2970), 100, 0, 0, 0, false);
  const auto scrolled = bar.GetTicks();
  ASSERT_FALSE(scrolled.empty());
  EXPECT_EQ((scrolled[0].position - (100 - 1003 + 31)) % 5, 0);
  EXPECT_GE(scrolled[0].position, 31 - 5);
  EXPECT_LE(scrolled[0].position, 31);
  const auto labels = bar.GetLabels();
  ASSERT_FALSE(labels.empty());
  // Labels every centimetre (50 pixels), reading millimetres from the page's edge.
  const int mm = (labels[0].position - (100 - 1003 + 31)) / 5;
  EXPECT_EQ(labels[0].text, Number(mm));
}

TEST(RulerBarTest, AnAreaWithoutWidthOrHeightDrawsNoScale) {
  for (const CRect& doc : {CRect(0, 0, 0, 2970), CRect(0, 0, 4200, 0)}) {
    for (bool horizontal : {true, false}) {
      COXRulerBar bar(horizontal);
      bar.SetLength(600);
      CRect client(100, 50, 100 + doc.Width() / 2, 50 + doc.Height() / 2);
      bar.Update(client, doc, 100, 0, 0, 0, false);
      const bool empty = horizontal ? doc.Width() == 0 : doc.Height() == 0;
      if (!empty) continue;
      EXPECT_TRUE(bar.GetTicks().empty());
      EXPECT_TRUE(bar.GetLabels().empty());
      CImageSurface image(600, COXRulerBar::kThickness);
      RenderRuler(bar, image, true);  // draws the ruler's edge, nothing more, and does not fail
    }
  }
}

TEST(RulerBarTest, TheMarkFollowsTheMouseWithinTheDrawingRange) {
  // The window outlives the bar: the bar tells it when it goes.
  RecordingRulerWindow window;
  COXRulerBar bar(false);
  bar.SetWindow(&window);
  bar.SetLength(600);
  bar.Update(ClientArea(100), CRect(0, 0, 4200, 2970), 100, 0, 0, 0, false);
  // The vertical ruler's range: the page (client 50 .. 535) within the window, less 2.
  EXPECT_EQ(bar.GetDrawingRange().top, 50 + 31 + 2);
  EXPECT_FALSE(bar.IsMarkShown());
  bar.SetMouse(200);
  EXPECT_TRUE(bar.IsMarkShown());
  EXPECT_EQ(bar.GetMarkRect(), CRect(5, 231, 29, 232));
  EXPECT_EQ(window.markMoves, 1);
  bar.SetMouse(200);
  EXPECT_EQ(window.markMoves, 1) << "no move, nothing to repaint";
  // Near the range's ends and outside the page the mark hides.
  for (int y : {52, 54, 60, 700}) {
    bar.SetMouse(y);
    const int ruler = y + 31;
    const bool inside = ruler > bar.GetDrawingRange().top + 2 && ruler < bar.GetDrawingRange().bottom - 2;
    EXPECT_EQ(bar.IsMarkShown(), inside) << y;
  }
}

TEST(RulerBarTest, DrawsLongerTicksForLargerStepsAndTheLegend) {
  COXRulerBar bar(true);
  bar.SetBackground(RGB(255, 255, 153));
  bar.SetLength(700);
  bar.Update(ClientArea(100), CRect(0, 0, 4200, 2970), 100, 0, 0, 100, false);
  CImageSurface image(700, COXRulerBar::kThickness);
  RenderRuler(bar, image, false);
  // Window pixels: ruler x - 31, ruler y - 3.
  auto pixel = [&](int rulerX, int rulerY) { return image.GetPixel(rulerX - 31, rulerY - 3); };
  auto dark = [](COLORREF c) { return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100; };
  const int cm = 131 + 50;  // a major tick: one centimetre from the page's edge
  const int mm = 131 + 5;   // a minor tick
  const int midCm = 131 + 25;
  EXPECT_TRUE(dark(pixel(cm, COXRulerBar::kMajorStart + 1)));
  EXPECT_TRUE(dark(pixel(midCm, COXRulerBar::kMediumStart + 1)));
  EXPECT_FALSE(dark(pixel(midCm, COXRulerBar::kMajorStart + 1)));
  EXPECT_TRUE(dark(pixel(mm, COXRulerBar::kMinorStart + 1)));
  EXPECT_FALSE(dark(pixel(mm, COXRulerBar::kMediumStart + 1)));
  EXPECT_EQ(pixel(mm + 2, COXRulerBar::kMinorStart + 1), RGB(255, 255, 153)) << "the background between ticks";
  // The legend in orange left of the page's edge.
  int orange = 0;
  for (int x = 32; x < 131; ++x)
    for (int y = 6; y < 28; ++y) {
      const COLORREF c = pixel(x, y);
      if (GetRValue(c) > 200 && GetGValue(c) > 80 && GetGValue(c) < 180 && GetBValue(c) < 60) ++orange;
    }
  EXPECT_GT(orange, 20);
  // A mark inverts its band.
  bar.SetMouse(320);
  CImageSurface marked(700, COXRulerBar::kThickness);
  RenderRuler(bar, marked, true);
  EXPECT_EQ(marked.GetPixel(351 - 31, 10), RGB(0, 0, 102)) << "yellow inverted";
  EXPECT_EQ(marked.GetPixel(352 - 31, 10), RGB(255, 255, 153)) << "one pixel wide";
}

// The view hands the rulers its geometry.
class ViewRulersTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    QSettings::GetInstance()->SetZoomSteps(1);
    doc.AddView(&view);
    view.SetWindow(&window);
    view.GetRulers().GetHorizontal().SetWindow(&horizontal);
    view.GetRulers().GetVertical().SetWindow(&vertical);
    view.GetRulers().GetHorizontal().SetLength(800);
    view.GetRulers().GetVertical().SetLength(600);
    view.OnInitialUpdate();
    view.OnActivateView(true, &view, &view);
  }
  void TearDown() override {
    view.GetRulers().GetHorizontal().SetWindow(nullptr);
    view.GetRulers().GetVertical().SetWindow(nullptr);
    view.SetWindow(nullptr);
    doc.RemoveView(&view);
    FreshSettingsTest::TearDown();
  }
  // Where the page's left edge stands on the horizontal ruler.
  int PageStart() {
    CPoint p(0, 0);
    view.DocToClient(p);
    return p.x + COXRulerBar::kClientOffset;
  }
  FakeZoomBoxes boxes;
  FakeViewWindow window{800, 600};
  viewtest::TestDoc doc;
  viewtest::TestView view;
  RecordingRulerWindow horizontal, vertical;
};

TEST_F(ViewRulersTest, RulersFollowZoomScrollAndMouse) {
  ASSERT_TRUE(view.UsesRulers());
  COXRulerBar& bar = view.GetRulers().GetHorizontal();
  EXPECT_GT(horizontal.changes, 0) << "the first update reaches the rulers";
  EXPECT_EQ(bar.LabelPosition(0), PageStart());

  view.ZoomAt(200, CPoint(0, 0));
  EXPECT_EQ(bar.LabelPosition(0), PageStart());
  EXPECT_EQ(bar.LabelPosition(100) - bar.LabelPosition(0), 100) << "a centimetre is 100 pixels at 200 %";
  EXPECT_EQ(bar.GetLabelStep(), 100);

  const int changes = horizontal.changes;
  view.OnScroll(SB_HORZ, SB_LINEDOWN, 0);
  EXPECT_GT(horizontal.changes, changes);
  EXPECT_EQ(bar.LabelPosition(0), PageStart()) << "scrolled";

  view.OnMouseMove(0, CPoint(300, 200));
  EXPECT_EQ(bar.GetMarkRect().left, 331);
  EXPECT_EQ(view.GetRulers().GetVertical().GetMarkRect().top, 231);
  EXPECT_GT(horizontal.markMoves, 0);
  EXPECT_GT(vertical.markMoves, 0);
}

TEST_F(ViewRulersTest, ImperialUnitsReachTheRulers) {
  QSettings::GetInstance()->SetUnits(Units_Imperial_Decimal);
  view.UpdateRulers();
  EXPECT_EQ(view.GetRulers().GetHorizontal().GetUnit(), COXRulerBar::kInch);
  QSettings::GetInstance()->SetUnits(Units_Metric);
  view.UpdateRulers();
  EXPECT_EQ(view.GetRulers().GetVertical().GetUnit(), COXRulerBar::kCentimetre);
}

// A diagram's rulers follow the current page's scale.
class DiagramRulersTest : public testutil::FreshSettingsTest {
 protected:
  class Diagram : public QSxeDoc {
   public:
    Diagram() { m_bAutoDelete = false; }
  };
  void SetUp() override {
    FreshSettingsTest::SetUp();
    ASSERT_TRUE(doc.OnNewDocument());
    doc.AddView(&view);
    view.SetWindow(&window);
    view.GetRulers().GetHorizontal().SetWindow(&horizontal);
    view.GetRulers().GetHorizontal().SetLength(800);
    view.OnInitialUpdate();
  }
  void TearDown() override {
    view.GetRulers().GetHorizontal().SetWindow(nullptr);
    view.SetWindow(nullptr);
    doc.RemoveView(&view);
    FreshSettingsTest::TearDown();
  }
  FakeZoomBoxes boxes;
  FakeViewWindow window{800, 600};
  Diagram doc;
  QSxeView view;
  RecordingRulerWindow horizontal;
};

TEST_F(DiagramRulersTest, TurningThePageShowsItsScale) {
  doc.GetPageDoc(0)->SetScale(100);
  doc.AddPageByName(L"2");
  doc.GetPageDoc(1)->SetScale(20);
  doc.SetCurrentPage(0, false);
  view.UpdateRulers();
  const COXRulerBar& bar = view.GetRulers().GetHorizontal();
  EXPECT_EQ(bar.GetLegend(), CString(L"[1:100]"));
  EXPECT_EQ(bar.GetUnitName(), CString(L"m"));
  const int changes = horizontal.changes;
  view.UpdateRulers();
  EXPECT_EQ(horizontal.changes, changes) << "the same geometry draws nothing anew";
  doc.ExecuteCommand(QSxeDoc::kCmdPageDown);
  EXPECT_EQ(bar.GetLegend(), CString(L"[1:20]"));
  EXPECT_EQ(bar.GetUnitName(), CString(L"cm"));
  EXPECT_EQ(horizontal.changes, changes + 1);
}

TEST(RulerBarLifetimeTest, TheWindowLearnsWhenItsRulerGoes) {
  RecordingRulerWindow window;
  {
    COXRulerOrganizer organizer;
    organizer.GetHorizontal().SetWindow(&window);
  }
  EXPECT_TRUE(window.gone);
}

}  // namespace

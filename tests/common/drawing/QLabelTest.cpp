// Labels: measuring in the owner's font, placing, drawing within the transform in
// force (a turned symbol), hit tests and the "label" element.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "DC.h"
#include "drawing/EFont.h"
#include "drawing/IFontProvider.h"
#include "Markup.h"
#include "drawing/QLabel.h"
#include "RecordingDC.h"
#include "TextMeasurer.h"

namespace {

CPoint Apply(const XFORM& a, double x, double y) {
  return CPoint(static_cast<int>(std::lround(x * a.eM11 + y * a.eM21 + a.eDx)),
                static_cast<int>(std::lround(x * a.eM12 + y * a.eM22 + a.eDy)));
}

XFORM XFormOf(const DCRecord& rec) {
  const auto& a = rec.args;
  return XFORM{static_cast<float>(a[0]), static_cast<float>(a[1]), static_cast<float>(a[2]),
               static_cast<float>(a[3]), static_cast<float>(a[4]), static_cast<float>(a[5])};
}

// The owner of the labels: a font whose height is -20 (10 per character, 20 per line
// with the fixed metrics), changeable by the test.
class Owner : public IFontProvider {
 public:
  Owner() {
    font.SetFaceName(L"Arial");
    font.SetSize(59);
  }
  EFont GetEfont() override { return font; }
  EFont font;
};

class LabelTest : public ::testing::Test {
 protected:
  CFixedTextMeasurer fixed{0.5};
  ScopedTextMeasurer guard{&fixed};
  Owner owner;
  CRecordingDC dc;

  QLabel Make(const wchar_t* text, CPoint centre) {
    QLabel label(owner);
    label.SetText(text);
    label.Position_2_Center_Point(centre);
    return label;
  }
};

TEST_F(LabelTest, IsCentredOnItsPointInTheOwnersFont) {
  QLabel label = Make(L"ABCD", CPoint(100, 50));
  EXPECT_EQ(label.GetPosition(), CRect(80, 40, 120, 60));
  EXPECT_EQ(label.GetPivot(), CPoint(100, 50));
  EXPECT_EQ(label.GetShape(), CDrawObj::shapeNone);
  EXPECT_EQ(label.GetObjType(), CDrawObj::objOther);
  EXPECT_FALSE(label.IsZeroSize());

  // A new text is measured at the next Refresh, around the same centre; so is a new font.
  label.SetText(L"ABCDEF");
  EXPECT_EQ(label.GetPosition(), CRect(80, 40, 120, 60));
  label.Refresh();
  EXPECT_EQ(label.GetPosition(), CRect(70, 40, 130, 60));
  owner.font.SetSize(118);  // height -40
  label.Refresh();
  EXPECT_EQ(label.GetPosition(), CRect(40, 30, 160, 70));

  QLabel empty = Make(L"", CPoint(100, 50));
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(empty.GetTextSize(), CSize(0, 0));
  EXPECT_EQ(empty.GetPosition(), CRect(100, 50, 100, 50));
}

TEST_F(LabelTest, DrawsInsideATurnedSymbolWithinItsTransformAndGivesItBack) {
  // A symbol turned by a quarter about (1000, 500) has set its world transform.
  dc.SetGraphicsMode(GM_ADVANCED);
  const XFORM symbol{0, -1, 1, 0, 1000, 500};
  dc.SetWorldTransform(&symbol);
  dc.ClearRecords();

  QLabel label = Make(L"ABCD", CPoint(100, 0));  // (80, -10, 120, 10)
  label.SetAngle(-std::numbers::pi / 2);         // a quarter turn counterclockwise as seen
  label.Draw(&dc, ObjColors(), 5.0, 5.0, 3.0, 0);  // the scales are not used

  const auto sets = dc.Calls("SetWorldTransform");
  ASSERT_EQ(sets.size(), 2u);
  // The label turns about its centre, and the symbol places the result: the centre lands
  // where the symbol puts (100, 0), the label's right end where the symbol puts (100, -20).
  const XFORM drawn = XFormOf(sets[0]);
  EXPECT_EQ(Apply(drawn, 100, 0), Apply(symbol, 100, 0));
  EXPECT_EQ(Apply(drawn, 120, 0), Apply(symbol, 100, -20));
  // Then the symbol's transform is given back, and the mode with it.
  const XFORM restored = XFormOf(sets[1]);
  EXPECT_EQ(Apply(restored, 7, 3), Apply(symbol, 7, 3));
  XFORM now;
  dc.GetWorldTransform(&now);
  EXPECT_EQ(Apply(now, 7, 3), Apply(symbol, 7, 3));
  EXPECT_EQ(dc.GetGraphicsMode(), GM_ADVANCED);

  const auto draws = dc.Calls("DrawText");
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].text, L"ABCD");
  EXPECT_EQ(draws[0].args[0], 79);  // the box widened by one on each side
  EXPECT_EQ(draws[0].args[1], -10);
  EXPECT_EQ(draws[0].args[2], 121);
  EXPECT_EQ(draws[0].args[3], 10);
  EXPECT_EQ(static_cast<UINT>(draws[0].args[4]), DT_CENTER | DT_SINGLELINE);
  EXPECT_EQ(dc.GetBkColor(), 0xFFFFFFu);
}

TEST_F(LabelTest, OnAPageTheModeAndTheColourAreRestored) {
  dc.SetTextColor(0x123456);
  QLabel label = Make(L"AB", CPoint(0, 0));
  label.SetEmphasized(1);
  label.Draw(&dc, ObjColors(), 1.0, 1.0, 1.0, 0);
  const auto colours = dc.Calls("SetTextColor");
  ASSERT_GE(colours.size(), 2u);
  EXPECT_EQ(static_cast<COLORREF>(colours[colours.size() - 2].args[0]), 0x0000FFu);  // red while drawn
  EXPECT_EQ(dc.GetTextColor(), 0x123456u);
  EXPECT_EQ(dc.GetGraphicsMode(), GM_COMPATIBLE);
  XFORM now;
  dc.GetWorldTransform(&now);
  EXPECT_EQ(now.eM11, 1.0f);
  EXPECT_EQ(now.eDx, 0.0f);

  // An empty label is still drawn, as an empty box.
  dc.ClearRecords();
  Make(L"", CPoint(0, 0)).Draw(&dc, ObjColors(), 1.0, 1.0, 1.0, 0);
  EXPECT_EQ(dc.Count("DrawText"), 1u);
}

TEST_F(LabelTest, HitTestsFollowTheTurnedBox) {
  QLabel label = Make(L"ABCDEFGH", CPoint(100, 100));  // (60, 90, 140, 110)
  label.SetAngle(-std::numbers::pi / 2);
  EXPECT_EQ(label.GetAngle(), 900);
  EXPECT_EQ(label.Intersects(CPoint(100, 130), 0), 1);
  EXPECT_EQ(label.Intersects(CPoint(100, 65), 0), 1);
  EXPECT_EQ(label.Intersects(CPoint(130, 100), 0), 0);
  EXPECT_EQ(label.Intersects(CRect(95, 125, 105, 135)), 1);
  EXPECT_EQ(label.Intersects(CRect(125, 95, 135, 105)), 0);

  label.SetAngle(0);
  EXPECT_EQ(label.Intersects(CPoint(60, 90), 0), 1);
  EXPECT_EQ(label.Intersects(CPoint(140, 100), 0), 0);  // right edge outside
  EXPECT_EQ(label.Intersects(CPoint(130, 100), 0), 1);

  QLabel empty(owner);
  empty.MoveTo(CRect(0, 0, 100, 100));
  EXPECT_EQ(empty.Intersects(CPoint(50, 50), 0), 0);
  EXPECT_EQ(empty.Intersects(CRect(0, 0, 100, 100)), 0);
}

TEST_F(LabelTest, TrackerFramesTheTurnedBoxAndRecordsTheSelection) {
  QLabel label = Make(L"ABCD", CPoint(100, 50));  // (80, 40, 120, 60)
  label.SetAngle(-std::numbers::pi / 2);
  label.DrawTracker(&dc, CDrawObj::trackActive);
  EXPECT_EQ(label.GetSelected(), 1);
  const auto segments = dc.Segments();
  ASSERT_EQ(segments.size(), 4u);
  EXPECT_EQ(segments[0], (CRecordingDC::Segment{75, 37, 75, 62}));
  EXPECT_EQ(Apply(XFormOf(dc.Calls("SetWorldTransform").back()), 110, 50), CPoint(100, 40));
  EXPECT_EQ(dc.GetGraphicsMode(), GM_COMPATIBLE);
  label.DrawTracker(&dc, CDrawObj::trackNormal);
  EXPECT_EQ(label.GetSelected(), 0);
}

TEST_F(LabelTest, XmlRoundTrip) {
  CMarkup out;
  out.AddElem(L"dim");
  out.IntoElem();
  QLabel turned = Make(L"12 & <5>", CPoint(100, -50));
  turned.SetAngle(-std::numbers::pi / 2);
  turned.SaveToXml(&out);
  QLabel flat = Make(L"AB", CPoint(7, 8));
  flat.SaveToXml(&out);
  out.OutOfElem();

  CMarkup check(out.GetDoc());
  ASSERT_TRUE(check.FindElem(L"dim"));
  ASSERT_TRUE(check.FindChildElem(L"label"));
  EXPECT_EQ(check.GetChildAttrib(L"pos_x"), CString(L"100"));
  EXPECT_EQ(check.GetChildAttrib(L"pos_y"), CString(L"-50"));
  EXPECT_EQ(check.GetChildAttrib(L"angle"), CString(L"900"));
  ASSERT_TRUE(check.FindChildElem(L"label"));
  EXPECT_EQ(check.GetChildAttrib(L"angle"), CString());  // 0 is not written

  CMarkup in(out.GetDoc());
  ASSERT_TRUE(in.FindElem(L"dim"));
  QLabel a(owner);
  a.FromXml(&in);
  EXPECT_EQ(a.GetText(), CString(L"12 & <5>"));
  EXPECT_EQ(a.GetAngle(), 900);
  EXPECT_EQ(a.GetPosition(), turned.GetPosition());
  QLabel b(owner);
  b.FromXml(&in);
  EXPECT_EQ(b.GetText(), CString(L"AB"));
  EXPECT_EQ(b.GetAngle(), 0);
  EXPECT_EQ(b.GetPosition(), CRect(-3, -2, 17, 18));

  // No "label" child: nothing changes.
  CMarkup none(CString(L"<dim><other/></dim>"));
  ASSERT_TRUE(none.FindElem(L"dim"));
  QLabel c = Make(L"X", CPoint(1, 1));
  const CRect before = c.GetPosition();
  c.FromXml(&none);
  EXPECT_EQ(c.GetText(), CString(L"X"));
  EXPECT_EQ(c.GetPosition(), before);
}

}  // namespace

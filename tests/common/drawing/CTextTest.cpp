// Texts: measuring and boxing by alignment, drawing on a page and inside a symbol
// (placeholders, flips, turns), hit tests and reading the type and value texts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "drawing/CText.h"
#include "DC.h"
#include "drawing/EFont.h"
#include "LogProbe.h"
#include "Markup.h"
#include "documents/QFontCollection.h"
#include "RecordingDC.h"
#include "TextMeasurer.h"

namespace {

// Applies the transform of a SetWorldTransform record to a point.
CPoint Apply(const DCRecord& rec, double x, double y) {
  // The record holds the six XFORM fields in declaration order, so x' = x*eM11 + y*eM21 + eDx, and
  // y' likewise with eM12, eM22 and eDy. Rounding absorbs the float noise of a quarter turn, whose
  // cosine is not exactly 0.
  const auto& a = rec.args;
  return CPoint(static_cast<int>(std::lround(x * a[0] + y * a[2] + a[4])),
                static_cast<int>(std::lround(x * a[1] + y * a[3] + a[5])));
}

// A DrawText record begins with left, top, right and bottom, kept as doubles; the format flags
// follow at index 4.
CRect RectOf(const DCRecord& rec) {
  return CRect(static_cast<int>(rec.args[0]), static_cast<int>(rec.args[1]), static_cast<int>(rec.args[2]),
               static_cast<int>(rec.args[3]));
}

UINT FormatOf(const DCRecord& rec) { return static_cast<UINT>(rec.args[4]); }

// Fixed metrics: a font of height -20 measures 10 per character and 20 per line.
class TextTest : public ::testing::Test {
 protected:
  // Width per character is this factor times the font height: 0.5 × 20 = 10. It must stay declared
  // before the guard, which holds its address and is destroyed first.
  CFixedTextMeasurer fixed{0.5};
  ScopedTextMeasurer guard{&fixed};
  QFontCollection fonts;
  CRecordingDC dc;

  // Fills the two font kinds that texts read from XML get: 2 for a type text, 3 for a value text.
  // Fonts of other kinds are not set up here.
  void SetUp() override {
    for (int kind : {2, 3}) {
      EFont f;
      f.SetFaceName(L"Arial");
      // A negative LOGFONT height asks for the character height rather than the cell height; the
      // expected numbers below rest on this 20.
      f.SetSize(59);  // height -20
      fonts.SetEfont(f, kind);
    }
    fonts.SetupFonts();
  }

  // A value text (font kind 3) boxed around its pivot.
  std::unique_ptr<CText> Make(const wchar_t* text, CPoint pivot, int alignment, int turns = 0) {
    // The box starts empty at the pivot, and the constructor does not measure. The alignment has
    // to be set before Refresh, because Refresh uses it to decide which way the box grows.
    auto t = std::make_unique<CText>(CRect(pivot, pivot), CString(text), 3, turns, nullptr, 0, &fonts);
    t->SetZarovnani(alignment);
    t->Refresh();
    return t;
  }

  std::vector<DCRecord> Draws() const { return dc.Calls("DrawText"); }
};

// Shows that Refresh takes its anchor from the present box, so a second text of another length
// stays attached to the same edge or centre.
TEST_F(TextTest, RefreshBoxesTheMeasuredTextAroundThePivotByAlignment) {
  struct Case {
    int alignment;
    CRect before;
    const wchar_t* text;
    CRect after;
  };
  // Codes 0 and 9 centre, 2 anchors the left edge and 6 the right; vertically these four centre
  // the box. "ABCD" measures 40 × 20, so around (100, 50) code 0 gives 80..120 by 40..60, and code
  // 6 gives 60..100.
  const Case cases[] = {
      // An empty box at (100, 50): the pivot is its centre or its edge.
      {0, {100, 50, 100, 50}, L"ABCD", {80, 40, 120, 60}},
      {9, {100, 50, 100, 50}, L"ABCD", {80, 40, 120, 60}},
      {2, {100, 50, 100, 50}, L"ABCD", {100, 40, 140, 60}},
      {6, {100, 50, 100, 50}, L"ABCD", {60, 40, 100, 60}},
      {5, {100, 50, 100, 50}, L"ABCD", {100, 50, 100, 50}},  // unknown code: untouched
      {0, {100, 50, 100, 50}, L"AB\nABCDEF", {70, 30, 130, 70}},  // widest line, two lines
      {2, {100, 50, 100, 50}, L"", {100, 50, 100, 50}},
      // A shorter text keeps the anchor: the left edge, the right edge, the centre.
      {2, {100, 40, 140, 60}, L"AB", {100, 40, 120, 60}},
      {6, {60, 40, 100, 60}, L"AB", {80, 40, 100, 60}},
      {0, {80, 40, 120, 60}, L"AB", {90, 40, 110, 60}},
  };
  for (const Case& c : cases) {
    CText t(c.before, CString(c.text), 3, 0, nullptr, 0, &fonts);
    t.SetZarovnani(c.alignment);
    t.Refresh();
    EXPECT_EQ(t.GetPosition(), c.after) << "alignment " << c.alignment << " text " << CString(c.text);
  }
  // The longer line sets the width, 6 × 10 = 60, and the two lines give the height, 2 × 20 = 40.
  CText t(CRect(0, 0, 0, 0), L"AB\nABCDEF", 3, 0, nullptr, 0, &fonts);
  t.Refresh();
  EXPECT_EQ(t.GetTextSize(), CSize(60, 40));
  EXPECT_EQ(t.GetTextWidth(), 60);
  EXPECT_EQ(t.GetTextHeight(), 40);
}

TEST_F(TextTest, HalvesOfAnOddSizeAreTruncated) {
  CFixedTextMeasurer odd{0.55};  // "ABC" at height 20 measures 33
  ScopedTextMeasurer g(&odd);
  auto t = Make(L"ABC", CPoint(100, 50), 0);
  // Half of 33 is 16.5, cut to 16 and used on both sides: 100 - 16 = 84 and 100 + 16 = 116. The
  // box is therefore 32 wide, one less than the text.
  EXPECT_EQ(t->GetPosition(), CRect(84, 40, 116, 60));
}

// Counts the widths asked of fixed metrics.
class CountingMeasurer : public CFixedTextMeasurer {
 public:
  using CFixedTextMeasurer::CFixedTextMeasurer;
  // Counts the call and then delegates, so the measured sizes are those of the plain fixed
  // metrics.
  double Width(const LOGFONTW& font, const std::wstring& text) override {
    ++widths;
    return CFixedTextMeasurer::Width(font, text);
  }
  int widths = 0;
};

TEST_F(TextTest, ATextOfAFontMeasuredBeforeIsNotMeasuredAgainButItsSizeFollowsFontAndMeasurer) {
  CountingMeasurer counting{0.5};
  ScopedTextMeasurer g(&counting);
  EXPECT_EQ(Make(L"K12", CPoint(0, 0), 0)->GetTextSize(), CSize(30, 20));
  // The exact number of width calls for one measurement is left open; what matters is that it is
  // above zero and does not grow for the repeated text.
  const int once = counting.widths;
  EXPECT_GT(once, 0);
  // The same text in the same font, of another text object: the size kept.
  auto again = Make(L"K12", CPoint(500, 70), 2);
  // The kept size is independent of pivot and alignment: the same 30 × 20 is placed here to the
  // right of x = 500 and centred on y = 70.
  EXPECT_EQ(again->GetPosition(), CRect(500, 60, 530, 80));
  EXPECT_EQ(counting.widths, once);
  // Another text, or the same one in a font of another size, is measured.
  EXPECT_EQ(Make(L"K123", CPoint(0, 0), 0)->GetTextSize(), CSize(40, 20));
  EFont bigger;
  bigger.SetFaceName(L"Arial");
  // Double the size gives height -40, so a character is 20 wide and "K12" becomes 60 × 40. A size
  // kept by face and text alone would still answer 30 × 20.
  bigger.SetSize(118);  // height -40
  fonts.SetEfont(bigger, 3);
  fonts.SetupFonts();
  EXPECT_EQ(Make(L"K12", CPoint(0, 0), 0)->GetTextSize(), CSize(60, 40));
  // Another measurer installed: nothing kept from the one before counts.
  {
    // With factor 1.0 a character is as wide as the font is high: 3 × 40 = 120.
    CFixedTextMeasurer wide{1.0};
    ScopedTextMeasurer w(&wide);
    EXPECT_EQ(Make(L"K12", CPoint(0, 0), 0)->GetTextSize(), CSize(120, 40));
  }
  // The inner guard is gone and the counting measurer is in force again, so the 120 measured in
  // between must not come back.
  EXPECT_EQ(Make(L"K12", CPoint(0, 0), 0)->GetTextSize(), CSize(60, 40));
}

TEST_F(TextTest, TurnsAndRotation) {
  struct Case {
    int turns;
    int angle;
    int turnsBack;
  };
  // A turn is an eighth of a circle, 450 tenths of a degree, and the angle is wrapped into -1800
  // up to but not including 1800. So 4 turns give -1800, 7 give 3150 - 3600 = -450, and 9 give the
  // same 450 as 1 and read back as 1.
  const Case cases[] = {{0, 0, 0}, {1, 450, 1}, {2, 900, 2}, {4, -1800, 4}, {7, -450, 7}, {9, 450, 1}};
  for (const Case& c : cases) {
    CText t(CRect(0, 0, 0, 0), L"A", 3, c.turns, nullptr, 0, &fonts);
    EXPECT_EQ(t.GetAngle(), c.angle) << c.turns;
    EXPECT_EQ(t.GetTurns(), c.turnsBack) << c.turns;
  }

  // Otoc to the current turns does not measure; a new turn measures again.
  CText t(CRect(100, 50, 100, 50), L"ABCD", 3, 2, nullptr, 0, &fonts);
  t.Otoc(2);
  // The box is still empty although the text has four characters, which shows that neither the
  // constructor nor this Otoc measured it.
  EXPECT_EQ(t.GetPosition(), CRect(100, 50, 100, 50));
  t.Otoc(1);
  EXPECT_EQ(t.GetAngle(), 450);
  // No alignment was set, so the box grows around the centre.
  EXPECT_EQ(t.GetPosition(), CRect(80, 40, 120, 60));
}

TEST_F(TextTest, AnAngleOfNoWholeTurnGivesMinusOne) {
  struct Odd : CText {
    // Writes the protected angle directly, because the constructor taking turns yields multiples
    // of 450 only.
    explicit Odd(int angle) { m_angle = angle; }
  };
  EXPECT_EQ(Odd(300).GetTurns(), -1);
  // A negative angle is brought up by a full circle before dividing: -900 + 3600 = 2700, and 2700
  // / 450 = 6. In contrast, 300 is no multiple of 450.
  EXPECT_EQ(Odd(-900).GetTurns(), 6);
}

TEST_F(TextTest, FlagsHoldVisibilityAndFontKind) {
  // Kind 5 has no font in the collection here; the number is merely stored and read back, and
  // nothing is measured.
  CText t(CRect(0, 0, 0, 0), L"A", 5, 0, nullptr, 0, &fonts);
  EXPECT_TRUE(t.GetVisible());
  EXPECT_EQ(t.GetDruhPisma(), 5u);
  t.SetVisible(false);
  EXPECT_FALSE(t.IsVisible());
  // Hiding the text must leave the font kind alone, since both are held in the same flags.
  EXPECT_EQ(t.GetDruhPisma(), 5u);
  t.SetPsat(true);
  EXPECT_TRUE(t.GetPsat());
  EXPECT_EQ(t.GetShape(), CDrawObj::shapeText);
  EXPECT_EQ(t.GetObjType(), CDrawObj::objText);
  EXPECT_EQ(t.GetDebugString(), CString(L"CText A"));

  // A default-constructed text starts hidden, unlike one built with a box and a string, but
  // already reports the text type.
  CText empty;
  EXPECT_FALSE(empty.GetVisible());
  EXPECT_EQ(empty.GetObjType(), CDrawObj::objText);
}

TEST_F(TextTest, AFontGivenWithAKindOtherThanHeadingOrNormalIsLogged) {
  // The log is shared with other tests, so records are compared with the count taken here and not
  // with zero.
  const int before = testutil::LogRecordsFrom("..\\common\\CText");
  EFont f;
  CText normal(CRect(0, 0, 0, 0), L"A", 1, 0, &f, 0, &fonts);
  EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\CText"), before);
  CText wrong(CRect(0, 0, 0, 0), L"A", 3, 0, &f, 0, &fonts);
  EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\CText"), before + 1);
}

TEST_F(TextTest, DrawOnAPageAlignsLinesInTheBoxAndTurnsAboutThePivot) {
  struct Case {
    int alignment;
    UINT horizontal;
  };
  const Case cases[] = {{0, DT_LEFT}, {2, DT_LEFT}, {6, DT_RIGHT}, {9, DT_CENTER}, {5, DT_LEFT}};
  for (const Case& c : cases) {
    // The recorder is shared by the rounds of the loop; without clearing, the single-draw check
    // would fail from the second round on.
    dc.ClearRecords();
    auto t = Make(L"AB\nABCD", CPoint(100, 50), c.alignment, 2);
    const CRect box = t->GetPosition();
    t->Draw(&dc, ObjColors(), 1.0, 1.0, 1.0, 0);
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u) << c.alignment;
    EXPECT_EQ(draws[0].text, L"AB\nABCD");
    // The rectangle passed to DrawText is the unturned box. The turn is left entirely to the world
    // transform checked below.
    EXPECT_EQ(RectOf(draws[0]), box);
    const UINT format = FormatOf(draws[0]);
    // DT_LEFT is 0 and has no bit to test, so left alignment, also used for the unknown code 5,
    // shows as neither the centre nor the right bit set.
    EXPECT_EQ(format & (DT_CENTER | DT_RIGHT), c.horizontal) << c.alignment;
    EXPECT_EQ(format & (DT_NOCLIP | DT_NOPREFIX | DT_EXPANDTABS), DT_NOCLIP | DT_NOPREFIX | DT_EXPANDTABS);
    // DT_SINGLELINE would make DrawText ignore the line break, and both lines go out in this one
    // call.
    EXPECT_FALSE(format & DT_SINGLELINE);

    // A quarter turn about the pivot: the pivot stays, the box's right goes up.
    const auto xf = dc.Calls("SetWorldTransform");
    ASSERT_FALSE(xf.empty());
    const CPoint p = t->GetPivot();
    EXPECT_EQ(Apply(xf.back(), p.x, p.y), p);
    // Device y grows downwards, so a counterclockwise quarter turn takes a point 10 to the right
    // of the pivot to one 10 above it.
    EXPECT_EQ(Apply(xf.back(), p.x + 10, p.y), CPoint(p.x, p.y - 10));
  }
  // The state is given back.
  XFORM after;
  // Draw has to restore both the transform and the graphics mode, or whatever is drawn next on the
  // same context would be turned too.
  dc.GetWorldTransform(&after);
  EXPECT_EQ(after.eM11, 1.0f);
  EXPECT_EQ(after.eDx, 0.0f);
  EXPECT_EQ(dc.GetGraphicsMode(), GM_COMPATIBLE);
}

TEST_F(TextTest, DrawOnAPageComposesWithTheTransformInForceAndScales) {
  // Windows accepts a world transform in advanced graphics mode only, so the mode is set first.
  dc.SetGraphicsMode(GM_ADVANCED);
  const XFORM shift{1, 0, 0, 1, 1000, 0};
  dc.SetWorldTransform(&shift);
  auto t = Make(L"AB", CPoint(100, 50), 0);
  t->Draw(&dc, ObjColors(), 2.0, 3.0, 1.0, 0);
  const DCRecord xf = dc.Calls("SetWorldTransform").back();
  // The text's own scaling comes first and the shift in force second: (100 × 2 + 1000, 50 × 3) =
  // (1200, 150). The other order would double the shift.
  EXPECT_EQ(Apply(xf, 100, 50), CPoint(1200, 150));
  XFORM after;
  dc.GetWorldTransform(&after);
  // The caller's shift must survive the draw; resetting to the identity would lose it.
  EXPECT_EQ(after.eDx, 1000.0f);
}

TEST_F(TextTest, AnEmphasisedTextIsDrawnRedAndAHiddenOrEmptyOneNotAtAll) {
  auto t = Make(L"AB", CPoint(100, 50), 0);
  t->SetEmphasized(1);
  t->Draw(&dc, ObjColors(), 1.0, 1.0, 1.0, 0);
  const auto colours = dc.Calls("SetTextColor");
  ASSERT_FALSE(colours.empty());
  // COLORREF keeps red in its lowest byte, so 0x0000FF is pure red.
  EXPECT_EQ(static_cast<COLORREF>(colours.back().args[0]), 0x0000FFu);

  dc.ClearRecords();
  t->SetVisible(false);
  t->Draw(&dc, ObjColors(), 1.0, 1.0, 1.0, 0);
  PositionAspect pa;
  t->DrawTransformed(&dc, 0, pa, 0, ObjColors(), nullptr, false);
  auto empty = Make(L"", CPoint(100, 50), 0);
  empty->Draw(&dc, ObjColors(), 1.0, 1.0, 1.0, 0);
  empty->DrawTransformed(&dc, 0, pa, 0, ObjColors(), nullptr, false);
  // Covers four calls: the hidden text and the empty one, through both Draw and DrawTransformed.
  EXPECT_EQ(dc.Count("DrawText"), 0u);
}

TEST_F(TextTest, PlaceholdersAreFilledWhenDrawnInsideASymbol) {
  using Pairs = CDrawObj::TextPairs;
  struct Case {
    const wchar_t* text;
    Pairs values;
    const wchar_t* drawn;
  };
  // Braced names are replaced wherever they occur. A seed applies to a numeric text: 3 with seed
  // 10 becomes 10 + 3 - 1 = 12, while seed 0 leaves 3 as it is. Once a seed has been applied the
  // later pairs are skipped, otherwise the second seed 5 would make 16 of the 12. A tab is drawn
  // as a space.
  const Case cases[] = {
      {L"{N}", {{L"N", L"R1"}}, L"R1"},
      {L"{N}-{N} {M}", {{L"N", L"R1"}, {L"M", L"5k"}}, L"R1-R1 5k"},
      {L"{n}", {{L"N", L"R1"}}, L"{n}"},  // names are exact
      {L"3", {{L"_terminal_seed", L"10"}}, L"12"},
      {L"3", {{L"_terminal_seed", L"0"}}, L"3"},
      {L"X", {{L"_terminal_seed", L"10"}}, L"X"},
      {L"3", {{L"_terminal_seed", L"10"}, {L"_terminal_seed", L"5"}}, L"12"},  // nothing after the seed
      {L"{A}", {{L"_terminal_seed", L"10"}, {L"A", L"7"}}, L"7"},             // a seed not applied stops nothing
      {L"a\tb", {}, L"a b"},
  };
  for (const Case& c : cases) {
    dc.ClearRecords();
    auto t = Make(c.text, CPoint(0, 0), 0);
    PositionAspect pa;
    t->DrawTransformed(&dc, 0, pa, 0, ObjColors(), &c.values, false);
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u) << CString(c.text);
    EXPECT_EQ(draws[0].text, std::wstring(c.drawn)) << CString(c.text);
    EXPECT_EQ(t->GetText(), CString(c.text));  // the text keeps its placeholders
  }
}

TEST_F(TextTest, TextsOfNestedSymbolsAndWithoutDetailsAreNotDrawn) {
  auto t = Make(L"AB", CPoint(0, 0), 0);
  PositionAspect pa;
  // The level and the details switch are static and so shared by every drawing object; this test
  // has to put them back before it ends.
  CDrawObj::m_n_Layer_in_zdg_level = 2;
  t->DrawTransformed(&dc, 0, pa, 0, ObjColors(), nullptr, false);
  CDrawObj::m_n_Layer_in_zdg_level = 1;
  CDrawObj::m_bShowDetails = false;
  t->DrawTransformed(&dc, 0, pa, 0, ObjColors(), nullptr, false);
  CDrawObj::m_bShowDetails = true;
  // Both suppressed draws are checked together. The draw that follows, at level 1 with details on,
  // shows that the level alone does not hide the text there.
  EXPECT_EQ(dc.Count("DrawText"), 0u);
  t->DrawTransformed(&dc, 0, pa, 0, ObjColors(), nullptr, false);
  EXPECT_EQ(dc.Count("DrawText"), 1u);
  CDrawObj::m_n_Layer_in_zdg_level = 0;
}

TEST_F(TextTest, InsideASymbolTheTextIsPlacedByAlignmentAndPlacement) {
  // The drawn line's box (0, -h/2, 0, 0) is expanded around x = 0 by the alignment;
  // the transform moves x = 0 to the pivot and then places it with the symbol.
  struct Case {
    int alignment;
    CPoint pivot;
    int turns;
    int turnWithSymbol;
    PositionAspect pa;
    UINT horizontal;
    CPoint origin;  // where the pivot's frame origin lands
    CPoint along;   // where (10, 0) of that frame lands
  };
  PositionAspect plain;
  PositionAspect flipH;
  flipH.m_x = 1000;
  flipH.m_y = 500;
  flipH.m_flipH = 1;
  // Copies the offset (1000, 500) from the horizontal flip and swaps the two flags, so exactly one
  // flip is active in each.
  PositionAspect flipV = flipH;
  flipV.m_flipH = 0;
  flipV.m_flipV = 1;
  PositionAspect turned;
  turned.m_x = 1000;
  turned.m_y = 500;
  turned.m_angle = 900;
  PositionAspect scaled;
  scaled.m_scaleX = 2.0;
  scaled.m_scaleY = 2.0;
  // For the turned rows, (50, 0) goes to (0, -50) and then by the offset to (1000, 450). If the
  // text turns along, its direction points up, to (1000, 440); if not, it stays level unless its
  // own two turns raise it. Scaling by 2 takes (50, 10) to (100, 20) and stretches the 10 units
  // along to 20.
  const Case cases[] = {
      {0, {50, 0}, 0, 1, plain, DT_CENTER, {50, 0}, {60, 0}},
      {2, {50, 0}, 0, 1, plain, DT_LEFT, {50, 0}, {60, 0}},
      {6, {50, 0}, 0, 1, plain, DT_RIGHT, {50, 0}, {60, 0}},
      {9, {50, 0}, 0, 1, plain, DT_CENTER, {50, 0}, {60, 0}},
      // Flipped: a centred text at (50, 0) lands at the image of (-50, 0), unmirrored.
      {0, {50, 0}, 0, 1, flipH, DT_CENTER, {950, 500}, {960, 500}},
      {0, {0, 30}, 0, 1, flipV, DT_CENTER, {1000, 470}, {1010, 470}},
      // Anchored at (50, 0), 40 wide: left-anchored spans 50..90, flipped -90..-50 (drawn
      // from -90); right-anchored spans 10..50, flipped -50..-10 (drawn up to -10).
      {2, {50, 0}, 0, 1, flipH, DT_LEFT, {910, 500}, {920, 500}},
      {6, {50, 0}, 0, 1, flipH, DT_RIGHT, {990, 500}, {1000, 500}},
      // A turned symbol turns a text that turns with it; one that does not keeps its angle.
      {0, {50, 0}, 0, 1, turned, DT_CENTER, {1000, 450}, {1000, 440}},
      {0, {50, 0}, 0, 0, turned, DT_CENTER, {1000, 450}, {1010, 450}},
      {0, {50, 0}, 2, 0, turned, DT_CENTER, {1000, 450}, {1000, 440}},
      {0, {50, 10}, 0, 1, scaled, DT_CENTER, {100, 20}, {120, 20}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    dc.ClearRecords();
    auto t = Make(L"ABCD", c.pivot, c.alignment, c.turns);
    t->SetTurnWithSymbol(c.turnWithSymbol);
    t->DrawTransformed(&dc, 0, c.pa, 0, ObjColors(), nullptr, false);
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u) << i;
    // The text is 20 high, so half is 10. The rectangle has no width, and the alignment flag
    // decides to which side of x = 0 the text spreads.
    EXPECT_EQ(RectOf(draws[0]), CRect(0, -10, 0, 0)) << i;
    EXPECT_EQ(FormatOf(draws[0]) & (DT_CENTER | DT_RIGHT), c.horizontal) << i;
    const DCRecord xf = dc.Calls("SetWorldTransform").back();
    EXPECT_EQ(Apply(xf, 0, 0), c.origin) << i;
    // The second point fixes the direction. Under a flip it must still lie to the right of the
    // origin, otherwise the letters would be mirrored.
    EXPECT_EQ(Apply(xf, 10, 0), c.along) << i;
  }
  XFORM after;
  dc.GetWorldTransform(&after);
  EXPECT_EQ(after.eDx, 0.0f);
  EXPECT_EQ(dc.GetGraphicsMode(), GM_COMPATIBLE);
}

TEST_F(TextTest, AnUnknownAlignmentInsideAFlippedSymbolIsLoggedAndUsesThePivot) {
  auto t = Make(L"AB", CPoint(50, 0), 5);
  PositionAspect pa;
  pa.m_flipH = 1;
  const int before = testutil::LogRecordsFrom("..\\common\\CText");
  t->DrawTransformed(&dc, 0, pa, 0, ObjColors(), nullptr, false);
  EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\CText"), before + 1);
  // With code 5 there is no width to compensate for, so the pivot (50, 0) is mirrored as it
  // stands.
  EXPECT_EQ(Apply(dc.Calls("SetWorldTransform").back(), 0, 0), CPoint(-50, 0));
}

TEST_F(TextTest, HitTestsFollowTheTurnedBox) {
  // "ABCDEFGH" centred on (100, 100): 80 × 20, turned upright by a quarter.
  auto t = Make(L"ABCDEFGH", CPoint(100, 100), 0, 2);
  EXPECT_EQ(t->GetPosition(), CRect(60, 90, 140, 110));
  // The stored box stays unturned, while hits count in the turned one: 90..110 by 60..140. (100,
  // 130) lies inside it but outside the stored box, and (130, 100) the other way round.
  EXPECT_EQ(t->Intersects(CPoint(100, 130), 0), 1);
  EXPECT_EQ(t->Intersects(CPoint(100, 70), 0), 1);
  EXPECT_EQ(t->Intersects(CPoint(130, 100), 0), 0);
  EXPECT_EQ(t->Intersects(CRect(95, 125, 105, 135)), 1);
  EXPECT_EQ(t->Intersects(CRect(125, 95, 135, 105)), 0);

  auto flat = Make(L"ABCD", CPoint(100, 50), 0);  // (80, 40, 120, 60)
  EXPECT_EQ(flat->Intersects(CPoint(80, 40), 0), 1);
  EXPECT_EQ(flat->Intersects(CPoint(120, 50), 0), 0);  // right edge outside
  EXPECT_EQ(flat->Intersects(CPoint(100, 60), 0), 0);  // bottom edge outside
  flat->SetVisible(false);
  EXPECT_EQ(flat->Intersects(CPoint(100, 50), 0), 0);
  EXPECT_EQ(flat->Intersects(CRect(0, 0, 500, 500)), 0);
  // The box is large but the text is empty: nothing visible means nothing to hit, whatever the
  // stored rectangle says.
  CText empty(CRect(0, 0, 100, 100), L"", 3, 0, nullptr, 0, &fonts);
  EXPECT_EQ(empty.Intersects(CPoint(50, 50), 0), 0);
  EXPECT_EQ(empty.Intersects(CRect(0, 0, 500, 500)), 0);
}

TEST_F(TextTest, TrackerRecordsTheSelectionAndFramesTheTurnedBox) {
  auto t = Make(L"ABCD", CPoint(100, 50), 0, 2);  // (80, 40, 120, 60)
  t->DrawTracker(&dc, CDrawObj::trackSelected);
  EXPECT_EQ(t->GetSelected(), 1);
  const auto segments = dc.Segments();
  ASSERT_EQ(segments.size(), 4u);
  // The frame is given in unturned coordinates, its first side 5 units left of the box edge at 80;
  // the transform turns it along with the text.
  EXPECT_EQ(segments[0], (CRecordingDC::Segment{75, 37, 75, 62}));
  EXPECT_EQ(Apply(dc.Calls("SetWorldTransform").back(), 110, 50), CPoint(100, 40));
  EXPECT_EQ(dc.GetGraphicsMode(), GM_COMPATIBLE);
  t->DrawTracker(&dc, CDrawObj::trackNormal);
  EXPECT_EQ(t->GetSelected(), 0);
  // A text has no handles even at zoom 0, where the base object reports eight.
  EXPECT_EQ(t->GetHandleCount(0), 0);
}

TEST_F(TextTest, TypeAndValueTextsAreReadFromTheirChildElements) {
  CMarkup xml(CString(
      L"<elem><value x=\"10\" y=\"-20\" t=\"2\">{N}</value><type x=\"5\" y=\"6\" v=\"1\" al=\"6\">Ohm</type></elem>"));
  ASSERT_TRUE(xml.FindElem(L"elem"));
  // The type is read first although it comes second in the XML, so the following call for the
  // value must not depend on where this one left the reader. The caller owns the returned object.
  std::unique_ptr<CText> type(CText::FromTokensTypeValue(&xml, true, &fonts));
  std::unique_ptr<CText> value(CText::FromTokensTypeValue(&xml, false, &fonts));
  ASSERT_TRUE(type && value);

  EXPECT_EQ(type->GetText(), CString(L"Ohm"));
  // Reading leaves the box empty at the given point; it takes Refresh to give it a size.
  EXPECT_EQ(type->GetPosition(), CRect(5, 6, 5, 6));
  EXPECT_TRUE(type->GetVisible());
  EXPECT_EQ(type->GetZarovnani(), 6);
  EXPECT_EQ(type->GetDruhPisma(), 2u);
  EXPECT_EQ(type->GetAngle(), 0);

  EXPECT_EQ(value->GetText(), CString(L"{N}"));
  EXPECT_EQ(value->GetPosition(), CRect(10, -20, 10, -20));
  EXPECT_FALSE(value->GetVisible());  // no "v"
  EXPECT_EQ(value->GetZarovnani(), 2);  // no "al"
  EXPECT_EQ(value->GetDruhPisma(), 3u);
  // The attribute "t" counts eighth turns, 2 × 450 = 900; without it, as in the type text, the
  // angle is 0.
  EXPECT_EQ(value->GetAngle(), 900);
  EXPECT_EQ(value->GetFontCollection(), &fonts);

  CMarkup none(CString(L"<elem><other/></elem>"));
  ASSERT_TRUE(none.FindElem(L"elem"));
  // A missing child element and a missing reader both give a null pointer, so a caller has to
  // check before using the result.
  EXPECT_EQ(CText::FromTokensTypeValue(&none, true, &fonts), nullptr);
  EXPECT_EQ(CText::FromTokensTypeValue(nullptr, true, &fonts), nullptr);
}

}  // namespace

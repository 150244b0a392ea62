// Pixel checks of drawing through CDC on an image surface.
#include <gtest/gtest.h>

#include "DC.h"
#include "GdiObjects.h"
#include "Surfaces.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Dark enough to count as drawn (anti-aliased edges may be grey).
bool Inked(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128; }

class DCDraw : public ::testing::Test {
 protected:
  CImageSurface img{200, 200};
  CDC& dc = img.GetDC();
};

TEST_F(DCDraw, OnePixelLineLightsExactlyItsRow) {
  dc.MoveTo(10, 20);
  dc.LineTo(90, 20);
  EXPECT_EQ(img.GetPixel(50, 20), kBlack);
  EXPECT_EQ(img.GetPixel(50, 19), kWhite);
  EXPECT_EQ(img.GetPixel(50, 21), kWhite);
  EXPECT_EQ(img.GetPixel(95, 20), kWhite);  // past the end
  EXPECT_EQ(dc.GetCurrentPosition(), CPoint(90, 20));
}

TEST_F(DCDraw, MoveToReturnsThePreviousPosition) {
  EXPECT_EQ(dc.MoveTo(5, 6), CPoint(0, 0));
  EXPECT_EQ(dc.MoveTo(7, 8), CPoint(5, 6));
}

TEST_F(DCDraw, PolygonFillsWithTheAlternateRuleUnlessToldOtherwise) {
  // A five-pointed star: its centre is inside twice.
  const POINT star[] = {{100, 10}, {153, 170}, {15, 70}, {185, 70}, {47, 170}};
  CBrush red(kRed);
  CPen none(PS_NULL, 0, kBlack);
  dc.SelectObject(&red);
  dc.SelectObject(&none);
  dc.Polygon(star, 5);
  EXPECT_EQ(img.GetPixel(100, 100), kWhite) << "centre is outside by the alternate rule";
  EXPECT_EQ(img.GetPixel(100, 40), kRed) << "a point of the star";
  dc.SetPolyFillMode(WINDING);
  dc.Polygon(star, 5);
  EXPECT_EQ(img.GetPixel(100, 100), kRed);
}

TEST_F(DCDraw, UserStyleGeometricPenLeavesGapsAndDrawsDotsForZeroEntries) {
  LOGBRUSH lb{BS_SOLID, kBlack, 0};
  const DWORD dashes[] = {20, 10};
  CPen dashed(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 4, &lb, 2, dashes);
  dc.SelectObject(&dashed);
  dc.MoveTo(0, 50);
  dc.LineTo(200, 50);
  EXPECT_TRUE(Inked(img.GetPixel(10, 50)));
  EXPECT_EQ(img.GetPixel(25, 50), kWhite);  // gap 20..30
  EXPECT_TRUE(Inked(img.GetPixel(35, 50)));
  EXPECT_EQ(img.GetPixel(55, 50), kWhite);  // gap 50..60

  const DWORD dots[] = {0, 20};
  CPen dotted(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_ROUND, 8, &lb, 2, dots);
  dc.SelectObject(&dotted);
  dc.MoveTo(0, 150);
  dc.LineTo(200, 150);
  EXPECT_TRUE(Inked(img.GetPixel(40, 150)));
  EXPECT_TRUE(Inked(img.GetPixel(60, 150)));
  EXPECT_EQ(img.GetPixel(50, 150), kWhite);
}

TEST_F(DCDraw, ZeroLengthWideLineDrawsARoundDot) {
  CPen wide(PS_SOLID, 12, kBlack);
  dc.SelectObject(&wide);
  dc.MoveTo(100, 100);
  dc.LineTo(100, 100);
  EXPECT_TRUE(Inked(img.GetPixel(100, 100)));
  EXPECT_TRUE(Inked(img.GetPixel(104, 100)));
  EXPECT_EQ(img.GetPixel(105, 105), kWhite);  // the corner of a square would be inked
}

TEST_F(DCDraw, ArcRunsCounterclockwiseFromStartRayToEndRay) {
  CPen pen(PS_SOLID, 3, kBlack);
  dc.SelectObject(&pen);
  // From the east ray to the north ray: the upper-right quarter only.
  dc.Arc(0, 0, 100, 100, 100, 50, 50, 0);
  EXPECT_TRUE(Inked(img.GetPixel(85, 15)));
  EXPECT_FALSE(Inked(img.GetPixel(15, 85)));
  EXPECT_FALSE(Inked(img.GetPixel(15, 15)));
  // The other way round: three quarters.
  CImageSurface other(200, 200);
  other.GetDC().SelectObject(&pen);
  other.GetDC().Arc(0, 0, 100, 100, 50, 0, 100, 50);
  EXPECT_FALSE(Inked(other.GetPixel(85, 15)));
  EXPECT_TRUE(Inked(other.GetPixel(15, 85)));
  EXPECT_TRUE(Inked(other.GetPixel(15, 15)));
  // The end points lie on the ellipse where the rays cross it.
  EXPECT_TRUE(Inked(other.GetPixel(50, 1)));
  EXPECT_TRUE(Inked(other.GetPixel(99, 50)));
}

TEST_F(DCDraw, PieAndChordFillOnlyTheirPart) {
  CBrush red(kRed);
  dc.SelectObject(&red);
  dc.SelectStockObject(NULL_PEN);
  dc.Pie(0, 0, 100, 100, 100, 50, 50, 0);  // upper-right quarter
  EXPECT_EQ(img.GetPixel(70, 30), kRed);
  EXPECT_EQ(img.GetPixel(30, 30), kWhite);
  EXPECT_EQ(img.GetPixel(70, 70), kWhite);
  dc.Chord(100, 100, 200, 200, 200, 150, 100, 150);  // upper half of the circle
  EXPECT_EQ(img.GetPixel(150, 130), kRed);
  EXPECT_EQ(img.GetPixel(150, 170), kWhite);
}

TEST_F(DCDraw, ClippingLimitsDrawingAndCanBeRemoved) {
  EXPECT_EQ(dc.IntersectClipRect(0, 0, 100, 200), COMPLEXREGION);
  CRect box;
  dc.GetClipBox(&box);
  EXPECT_EQ(box, CRect(0, 0, 100, 200));
  dc.FillSolidRect(0, 0, 200, 200, kBlue);
  EXPECT_EQ(img.GetPixel(50, 50), kBlue);
  EXPECT_EQ(img.GetPixel(150, 50), kWhite);

  dc.SelectClipRgn(nullptr);
  dc.GetClipBox(&box);
  EXPECT_EQ(box, CRect(0, 0, 200, 200));

  // A path as the clip: only the inside of the ellipse takes the fill.
  dc.BeginPath();
  dc.Ellipse(100, 100, 200, 200);
  dc.EndPath();
  dc.SelectClipPath(RGN_COPY);
  dc.FillSolidRect(0, 0, 200, 200, kRed);
  EXPECT_EQ(img.GetPixel(150, 150), kRed);
  EXPECT_EQ(img.GetPixel(105, 105), kWhite);
  EXPECT_EQ(img.GetPixel(150, 50), kWhite);
}

TEST_F(DCDraw, RegionsFillAndClip) {
  CRgn ellipse;
  ellipse.CreateEllipticRgn(0, 0, 100, 100);
  CBrush red(kRed);
  EXPECT_TRUE(dc.FillRgn(&ellipse, &red));
  EXPECT_EQ(img.GetPixel(50, 50), kRed);
  EXPECT_EQ(img.GetPixel(5, 5), kWhite);

  CRgn right;
  right.CreateRectRgn(150, 0, 200, 200);
  EXPECT_NE(dc.SelectClipRgn(&right), NULLREGION);
  dc.FillSolidRect(0, 0, 200, 200, kBlue);
  EXPECT_EQ(img.GetPixel(175, 50), kBlue);
  EXPECT_EQ(img.GetPixel(125, 50), kWhite);
  // Cutting the region out again leaves nothing visible.
  EXPECT_EQ(dc.SelectClipRgn(&right, RGN_DIFF), NULLREGION);
  EXPECT_EQ(dc.SelectClipRgn(nullptr), SIMPLEREGION);
}

TEST_F(DCDraw, SaveAndRestoreBringBackTheClip) {
  const int saved = dc.SaveDC();
  dc.IntersectClipRect(0, 0, 10, 10);
  dc.RestoreDC(saved);
  dc.FillSolidRect(0, 0, 200, 200, kRed);
  EXPECT_EQ(img.GetPixel(150, 150), kRed);
}

TEST_F(DCDraw, EachSavedClipInTurnLetsItsOwnRectangleThrough) {
  // Thumbnails side by side: each clipped to its own cell between SaveDC and RestoreDC.
  for (int i = 0; i < 4; ++i) {
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(40 * i, 0, 40 * i + 30, 30);
    dc.FillSolidRect(0, 0, 200, 200, kBlue);
    dc.RestoreDC(saved);
  }
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(img.GetPixel(40 * i + 15, 15), kBlue) << i;
    EXPECT_EQ(img.GetPixel(40 * i + 35, 15), kWhite) << i;
  }
}

TEST_F(DCDraw, MappingModeScalesDocumentUnitsToPixels) {
  // Two document units per pixel, origin moved by (-100, -100) document units.
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExt(2000, 2000);
  dc.SetViewportExt(1000, 1000);
  dc.SetWindowOrg(-100, -100);
  CBrush red(kRed);
  dc.SelectObject(&red);
  dc.SelectStockObject(NULL_PEN);
  dc.Rectangle(0, 0, 100, 100);  // device 50..100
  EXPECT_EQ(img.GetPixel(75, 75), kRed);
  EXPECT_EQ(img.GetPixel(45, 75), kWhite);
  EXPECT_EQ(img.GetPixel(105, 75), kWhite);
  POINT p{100, 100};
  dc.LPtoDP(&p);
  EXPECT_EQ(CPoint(p), CPoint(100, 100));
  dc.DPtoLP(&p);
  EXPECT_EQ(CPoint(p), CPoint(100, 100));
  CRect box;
  dc.GetClipBox(&box);
  EXPECT_EQ(box, CRect(-100, -100, 300, 300));
}

TEST_F(DCDraw, HatchBrushLeavesBackgroundBetweenItsLines) {
  CBrush hatch(HS_HORIZONTAL, kBlack);
  dc.SetBkMode(TRANSPARENT);
  dc.FillRect(CRect(0, 0, 100, 100), &hatch);
  int inked = 0;
  for (int y = 0; y < 16; ++y) inked += Inked(img.GetPixel(50, y)) ? 1 : 0;
  EXPECT_EQ(inked, 2);  // one line every 8 pixels
}

TEST_F(DCDraw, TextIsDrawnInsideItsRectangleAndClippedToIt) {
  CFont font;
  LOGFONT lf{};
  lf.lfHeight = -30;
  SetLogFontFace(lf, L"Arial");
  font.CreateFontIndirect(&lf);
  dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  CRect r(10, 10, 60, 60);  // narrower than the text
  dc.DrawText(CString(L"WWWWWWWW"), &r, DT_LEFT | DT_SINGLELINE);
  bool inside = false, outside = false;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      if (!Inked(img.GetPixel(x, y))) continue;
      if (r.PtInRect(CPoint(x, y))) inside = true;
      else outside = true;
    }
  EXPECT_TRUE(inside);
  EXPECT_FALSE(outside);
}

TEST_F(DCDraw, MemoryBitmapCopiesToTheTarget) {
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(&dc));
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, 40, 30));
  CBitmap* old = mem.SelectObject(&bmp);
  EXPECT_EQ(old, nullptr);  // a new memory context has no bitmap of ours
  mem.FillSolidRect(0, 0, 40, 30, kRed);
  mem.FillSolidRect(0, 0, 10, 10, kBlue);
  ASSERT_TRUE(dc.BitBlt(100, 100, 40, 30, &mem, 0, 0, SRCCOPY));
  EXPECT_EQ(img.GetPixel(105, 105), kBlue);
  EXPECT_EQ(img.GetPixel(130, 120), kRed);
  EXPECT_EQ(img.GetPixel(145, 120), kWhite);
}

TEST_F(DCDraw, WorldTransformTurnsAndKeepsPenWidthsInLogicalUnits) {
  ASSERT_EQ(dc.SetGraphicsMode(GM_ADVANCED), GM_COMPATIBLE);
  // A quarter turn (counterclockwise on screen) about (100, 100).
  XFORM turn{0, -1, 1, 0, 0, 200};
  ASSERT_TRUE(dc.SetWorldTransform(&turn));
  CPen pen(PS_SOLID, 6, kBlack);
  dc.SelectObject(&pen);
  dc.MoveTo(100, 100);
  dc.LineTo(180, 100);  // ends up going up from (100, 100) to (100, 20)
  EXPECT_TRUE(Inked(img.GetPixel(100, 40)));
  EXPECT_TRUE(Inked(img.GetPixel(102, 40)));
  EXPECT_FALSE(Inked(img.GetPixel(140, 100)));
}

// Underlined text (the links of cross-reference tables) drawn through a shrinking mapping,
// as on a printed sheet, underlines as the same text drawn one to one: a thin line within
// the text's own line, never a bar over the line below.
TEST(DCDrawText, AnUnderlineShrinksWithTheTextItUnderlines) {
  struct Ink {
    int bottom = -1;  // the lowest inked row
    int rows = 0;     // inked rows below the base line
  };
  const int ascent = 10 + 30 * 3 / 4;  // the base line lies below three quarters of the height
  auto draw = [&](int scale) {
    CImageSurface img{300, 120};
    CDC& dc = img.GetDC();
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(CSize(100 * scale, 100 * scale));
    dc.SetViewportExt(CSize(100, 100));
    LOGFONT lf{};
    lf.lfHeight = -30 * scale;
    lf.lfUnderline = TRUE;
    SetLogFontFace(lf, L"Arial");
    CFont font;
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    CRect r(10 * scale, 10 * scale, 290 * scale, 110 * scale);
    dc.DrawText(CString(L"-K1.2/2.B2"), &r, DT_NOCLIP | DT_NOPREFIX);
    Ink ink;
    for (int y = 0; y < img.Height(); ++y) {
      bool any = false;
      for (int x = 0; x < img.Width() && !any; ++x) any = Inked(img.GetPixel(x, y));
      if (!any) continue;
      ink.bottom = y;
      if (y > ascent) ++ink.rows;
    }
    return ink;
  };
  const Ink plain = draw(1);
  ASSERT_GT(plain.rows, 0) << "the underline is drawn";
  for (int scale : {4, 40}) {
    const Ink shrunk = draw(scale);
    EXPECT_NEAR(shrunk.bottom, plain.bottom, 2) << scale;
    EXPECT_NEAR(shrunk.rows, plain.rows, 2) << scale;
    EXPECT_LT(shrunk.bottom, 10 + 36) << "within the line, scale " << scale;
  }
}

}  // namespace

// State of a device context: transforms, mapping, saved states, selected
// objects, paths and the recording context.
#include <gtest/gtest.h>

#include <cmath>

#include "DC.h"
#include "GdiObjects.h"
#include "RecordingDC.h"
#include "Surfaces.h"

namespace {

// Checks what a device context remembers rather than what it paints, mostly on a CRecordingDC,
// whose log of calls the tests can read back. The usual path is to set some state, push a point
// through LPtoDP or call a getter, and compare the answer with numbers worked out by hand.
// ExpectXForm compares matrices member by member with the float tolerance of EXPECT_FLOAT_EQ,
// because products may be rounded. Every test builds its own context, so no state passes from one
// to the next.
void ExpectXForm(const XFORM& a, const XFORM& b) {
  EXPECT_FLOAT_EQ(a.eM11, b.eM11);
  EXPECT_FLOAT_EQ(a.eM12, b.eM12);
  EXPECT_FLOAT_EQ(a.eM21, b.eM21);
  EXPECT_FLOAT_EQ(a.eM22, b.eM22);
  EXPECT_FLOAT_EQ(a.eDx, b.eDx);
  EXPECT_FLOAT_EQ(a.eDy, b.eDy);
}

TEST(DCState, WorldTransformNeedsTheAdvancedModeAndAnInvertibleMatrix) {
  CRecordingDC dc;
  const XFORM shift{1, 0, 0, 1, 10, 20};
  EXPECT_FALSE(dc.SetWorldTransform(&shift)) << "compatible mode";
  EXPECT_EQ(dc.SetGraphicsMode(GM_ADVANCED), GM_COMPATIBLE);
  EXPECT_TRUE(dc.SetWorldTransform(&shift));
  // The determinant is 1 * 0 - 0 * 2 = 0, so this matrix squashes the plane onto a line and has no
  // inverse. The refusal must leave the earlier shift in force.
  const XFORM flat{1, 0, 2, 0, 0, 0};
  EXPECT_FALSE(dc.SetWorldTransform(&flat));
  XFORM now;
  dc.GetWorldTransform(&now);
  ExpectXForm(now, shift);
  // Back to the compatible mode only with the identity.
  EXPECT_EQ(dc.SetGraphicsMode(GM_COMPATIBLE), 0);
  // Resetting to the identity has to come first, since the mode change just above was refused with
  // 0 while the shift was active.
  EXPECT_TRUE(dc.ModifyWorldTransform(nullptr, MWT_IDENTITY));
  EXPECT_EQ(dc.SetGraphicsMode(GM_COMPATIBLE), GM_ADVANCED);
}

TEST(DCState, ModifyWorldTransformMultipliesOnTheRequestedSide) {
  CRecordingDC dc;
  dc.SetGraphicsMode(GM_ADVANCED);
  const XFORM scale{2, 0, 0, 2, 0, 0};
  const XFORM shift{1, 0, 0, 1, 10, 0};
  dc.SetWorldTransform(&scale);
  // The origin moves to (10, 0) and is then doubled to (20, 0).
  dc.ModifyWorldTransform(&shift, MWT_LEFTMULTIPLY);  // shift, then scale
  POINT p{0, 0};
  dc.LPtoDP(&p);
  EXPECT_EQ(CPoint(p), CPoint(20, 0));
  // Setting the scale afresh drops the first product; ModifyWorldTransform would otherwise build
  // on it.
  dc.SetWorldTransform(&scale);
  // Scaling leaves the origin at (0, 0), and the shift then gives (10, 0), undoubled.
  dc.ModifyWorldTransform(&shift, MWT_RIGHTMULTIPLY);  // scale, then shift
  p = POINT{0, 0};
  dc.LPtoDP(&p);
  EXPECT_EQ(CPoint(p), CPoint(10, 0));
  // The same result as the free combination.
  XFORM combined, now;
  // CombineTransform applies its first matrix first, so scale followed by shift matches the right
  // multiplication.
  CombineTransform(&combined, &scale, &shift);
  dc.GetWorldTransform(&now);
  ExpectXForm(now, combined);
}

TEST(DCState, SaveAndRestoreRecordInOrderAndBringBackTransformsAndColours) {
  CRecordingDC dc;
  dc.SetGraphicsMode(GM_ADVANCED);
  const XFORM a{1, 0, 0, 1, 5, 5};
  const XFORM b{0, 1, -1, 0, 0, 0};
  dc.SetWorldTransform(&a);
  const int first = dc.SaveDC();
  dc.ModifyWorldTransform(&b, MWT_LEFTMULTIPLY);
  dc.SetTextColor(RGB(1, 2, 3));
  const int second = dc.SaveDC();
  EXPECT_EQ(second, first + 1);
  dc.SetMapMode(MM_LOMETRIC);
  // -1 means the most recent save. The mapping mode changed after it and goes back, while the text
  // colour was set before it and stays.
  EXPECT_TRUE(dc.RestoreDC(-1));
  EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
  EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
  EXPECT_TRUE(dc.RestoreDC(first));
  XFORM now;
  dc.GetWorldTransform(&now);
  ExpectXForm(now, a);
  EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
  EXPECT_FALSE(dc.RestoreDC(first)) << "already restored";

  // The refused third RestoreDC is logged like the others, whereas the getters called in between
  // leave no entry.
  const std::vector<std::string> expected = {"SetGraphicsMode", "SetWorldTransform", "SaveDC", "ModifyWorldTransform",
                                             "SetTextColor", "SaveDC", "SetMapMode", "RestoreDC", "RestoreDC", "RestoreDC"};
  EXPECT_EQ(dc.Ops(), expected);
  const DCRecord mwt = dc.Calls("ModifyWorldTransform").at(0);
  // The log keeps the matrix as it was passed, followed by the side, and not the resulting
  // product.
  EXPECT_EQ(mwt.args, (std::vector<double>{0, 1, -1, 0, 0, 0, MWT_LEFTMULTIPLY}));
}

TEST(DCState, RecordingKeepsNumbersOfDrawingCalls) {
  CRecordingDC dc;
  CPen pen(PS_DASH, 0, RGB(0, 0, 255));
  dc.SelectObject(&pen);
  dc.MoveTo(1, 2);
  dc.LineTo(3, 4);
  const POINT pts[] = {{0, 0}, {10, 0}, {10, 10}};
  dc.Polygon(pts, 3);
  dc.Rectangle(1, 2, 3, 4);
  const DCRecord sel = dc.Calls("SelectPen").at(0);
  EXPECT_EQ(sel.args, (std::vector<double>{PS_DASH, 0, RGB(0, 0, 255)}));
  EXPECT_EQ(dc.Calls("Polygon").at(0).args, (std::vector<double>{0, 0, 10, 0, 10, 10}));
  EXPECT_EQ(dc.Calls("Rectangle").at(0).args, (std::vector<double>{1, 2, 3, 4}));
  const auto segs = dc.Segments();
  // One segment comes from LineTo and three from the polygon, including the side that closes it
  // from (10, 10) to (0, 0). The rectangle contributes none.
  ASSERT_EQ(segs.size(), 4u);
  EXPECT_EQ(segs[0], (CRecordingDC::Segment{1, 2, 3, 4}));
  EXPECT_EQ(segs[3], (CRecordingDC::Segment{10, 10, 0, 0}));
}

TEST(DCState, SelectObjectHandsBackThePreviousObject) {
  CRecordingDC dc;
  CPen red(PS_SOLID, 1, RGB(255, 0, 0));
  CPen* first = dc.SelectObject(&red);
  ASSERT_NE(first, nullptr);  // the default black pen
  LOGPEN lp{};
  first->GetLogPen(&lp);
  EXPECT_EQ(lp.lopnColor, RGB(0, 0, 0));
  CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
  EXPECT_EQ(dc.SelectObject(&blue), &red);
  EXPECT_EQ(dc.SelectObject(first), &blue);
  EXPECT_EQ(dc.GetCurrentPen(), first);

  CPen unmade;
  EXPECT_EQ(dc.SelectObject(&unmade), nullptr) << "a pen without a handle is not selected";
  EXPECT_EQ(dc.GetCurrentPen(), first);

  // The call returns the brush that was replaced, so the new one has to be read through
  // GetCurrentBrush.
  CGdiObject* stock = dc.SelectStockObject(NULL_BRUSH);
  ASSERT_NE(stock, nullptr);
  LOGBRUSH lb{};
  dc.GetCurrentBrush()->GetLogBrush(&lb);
  EXPECT_EQ(lb.lbStyle, BS_NULL);
}

TEST(DCState, AnObjectDestroyedWhileSelectedStaysUsable) {
  CRecordingDC dc;
  CPen* previous = nullptr;
  {
    // The pen is destroyed at the end of this block while the context still has it selected.
    CPen temp(PS_SOLID, 3, RGB(9, 9, 9));
    previous = dc.SelectObject(&temp);
  }
  // The context hands back a stand-in with the same description.
  CPen* gone = dc.SelectObject(previous);
  ASSERT_NE(gone, nullptr);
  LOGPEN lp{};
  ASSERT_TRUE(gone->GetLogPen(&lp));
  EXPECT_EQ(lp.lopnWidth.x, 3);
  EXPECT_EQ(lp.lopnColor, RGB(9, 9, 9));
}

TEST(DCState, MappingModesAndExtents) {
  CRecordingDC dc(1000, 1000, false, 254);  // 10 pixels per millimetre
  EXPECT_EQ(dc.SetMapMode(MM_LOMETRIC), MM_TEXT);
  // A unit of MM_LOMETRIC is 0.1 mm, which is one pixel at this resolution. The y axis points up,
  // so a positive y becomes a negative device row.
  POINT p{100, 100};  // 10 mm right, 10 mm up
  dc.LPtoDP(&p);
  EXPECT_EQ(CPoint(p), CPoint(100, -100));
  // Extents only change in the free modes.
  EXPECT_EQ(dc.SetWindowExt(7, 7), CSize(254, 254));
  EXPECT_EQ(dc.GetWindowExt(), CSize(254, 254));
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExt(100, 100);
  dc.SetViewportExt(50, 200);
  dc.SetViewportOrg(10, 10);
  // x gives 100 * 50 / 100 + 10 = 60 and y gives 100 * 200 / 100 + 10 = 210.
  p = POINT{100, 100};
  dc.LPtoDP(&p);
  EXPECT_EQ(CPoint(p), CPoint(60, 210));
  // Both offset calls return the origin from before the move.
  EXPECT_EQ(dc.OffsetViewportOrg(5, 5), CPoint(10, 10));
  EXPECT_EQ(dc.OffsetWindowOrg(2, 2), CPoint(0, 0));
  EXPECT_EQ(dc.GetWindowOrg(), CPoint(2, 2));
  // The isotropic mode keeps both axes alike: the smaller scale wins.
  dc.SetMapMode(MM_ISOTROPIC);
  dc.SetWindowExt(100, 100);
  // The scales asked for are 0.5 across and 2 down. The smaller one shrinks the height from 200 to
  // 50, and the minus sign, which flips the axis, is kept.
  dc.SetViewportExt(50, -200);
  EXPECT_EQ(dc.GetViewportExt(), CSize(50, -50));
}

TEST(DCState, DeviceCapsOfSurfaces) {
  CImageSurface img(300, 200);
  CDC& dc = img.GetDC();
  EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 300);
  EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 200);
  EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
  // 300 / 96 * 25.4 is 79.4 mm, reported as a whole number.
  EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), 79);  // 300 px at 96 dpi
  EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), 0) << "a screen-like target has no paper";
  EXPECT_FALSE(dc.IsPrinting());

  CPdfDocument pdf("/dev/null", 300);
  CDC* page = pdf.StartPage(210, 297);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->IsPrinting());
  EXPECT_EQ(page->GetDeviceCaps(LOGPIXELSY), 300);
  // 210 mm at 300 dpi is 2480.3 pixels and 297 mm is 3507.9, so the sizes are rounded to the
  // nearest pixel rather than cut off.
  EXPECT_EQ(page->GetDeviceCaps(PHYSICALWIDTH), 2480);
  EXPECT_EQ(page->GetDeviceCaps(PHYSICALHEIGHT), 3508);
  EXPECT_EQ(page->GetDeviceCaps(HORZSIZE), 210);
  EXPECT_EQ(page->GetDeviceCaps(PHYSICALOFFSETX), 0);
}

TEST(DCState, PathRecordsShapesAndFlattens) {
  CRecordingDC dc;
  dc.BeginPath();
  dc.MoveTo(0, 0);
  dc.LineTo(10, 0);
  dc.LineTo(10, 10);
  dc.CloseFigure();
  dc.EndPath();
  POINT pts[8];
  BYTE types[8];
  // Null arrays with a count of 0 ask just for the number of points. Closing the figure adds a
  // flag to the last point, not a fourth point.
  ASSERT_EQ(dc.GetPath(nullptr, nullptr, 0), 3);
  ASSERT_EQ(dc.GetPath(pts, types, 8), 3);
  EXPECT_EQ(CPoint(pts[0]), CPoint(0, 0));
  EXPECT_EQ(types[0], PT_MOVETO);
  EXPECT_EQ(types[1], PT_LINETO);
  EXPECT_EQ(types[2], PT_LINETO | PT_CLOSEFIGURE);

  // An ellipse records Béziers; flattening leaves only lines on the ellipse.
  dc.BeginPath();
  dc.Ellipse(-100, -50, 100, 50);
  dc.EndPath();
  const int curved = dc.GetPath(nullptr, nullptr, 0);
  EXPECT_EQ(curved, 13);  // a start and four curves of three points
  ASSERT_TRUE(dc.FlattenPath());
  const int n = dc.GetPath(nullptr, nullptr, 0);
  // At least 17 points mean 16 or more lines, an average of four or more for each of the four
  // curves.
  ASSERT_GT(n, 16);
  std::vector<POINT> flat(static_cast<size_t>(n));
  std::vector<BYTE> ftypes(static_cast<size_t>(n));
  dc.GetPath(flat.data(), ftypes.data(), n);
  for (int i = 0; i < n; ++i) {
    // The close flag shares the byte with the point type and must be masked off before comparing.
    EXPECT_NE(ftypes[static_cast<size_t>(i)] & ~PT_CLOSEFIGURE, PT_BEZIERTO);
    // Points on the ellipse satisfy (x / 100)² + (y / 50)² = 1. The tolerance allows for
    // whole-number coordinates: y = 49 instead of 50 at the top gives 0.96.
    const double e = std::pow(flat[static_cast<size_t>(i)].x / 100.0, 2) + std::pow(flat[static_cast<size_t>(i)].y / 50.0, 2);
    EXPECT_NEAR(e, 1.0, 0.05);
  }
  // Drawing calls inside a path draw nothing and the path is spent by use.
  EXPECT_TRUE(dc.StrokePath());
  // -1 says that there is no path at all, unlike 0 for an empty one.
  EXPECT_EQ(dc.GetPath(nullptr, nullptr, 0), -1);
}

TEST(DCState, ClipBoxFollowsTheWorldTransform) {
  CRecordingDC dc(200, 100);
  dc.SetGraphicsMode(GM_ADVANCED);
  const XFORM half{0.5f, 0, 0, 0.5f, 0, 0};
  dc.SetWorldTransform(&half);
  CRect box;
  EXPECT_EQ(dc.GetClipBox(&box), SIMPLEREGION);
  // The box is reported in logical units: at half scale the 200 by 100 pixels span 400 by 200.
  EXPECT_EQ(box, CRect(0, 0, 400, 200));
  dc.IntersectClipRect(100, 100, 1000, 1000);
  dc.GetClipBox(&box);
  EXPECT_EQ(box, CRect(100, 100, 400, 200));
  // Clip rectangles accumulate, so this one is cut with the 100..400 by 100..200 left above and
  // nothing remains.
  dc.IntersectClipRect(0, 0, 50, 50);  // no overlap left
  EXPECT_EQ(dc.GetClipBox(&box), NULLREGION);
  EXPECT_FALSE(dc.RectVisible(CRect(0, 0, 400, 200)));
}

TEST(DCState, PointFontHeightFollowsTheMapping) {
  CMeasureDC dc;  // 96 dpi
  CFont f;
  // The size is in tenths of a point: 120 is 12 pt, and 12 * 96 / 72 = 16. The negative sign marks
  // a character height rather than a cell height.
  ASSERT_TRUE(f.CreatePointFont(120, L"Arial", &dc));  // 12 pt = 16 px
  LOGFONT lf{};
  f.GetLogFont(&lf);
  EXPECT_EQ(lf.lfHeight, -16);
  EXPECT_STREQ(lf.lfFaceName, L"Arial");
  dc.SetMapMode(MM_ANISOTROPIC);
  // Two logical units now cover one pixel, so the same 16 pixels need a height of 32.
  dc.SetWindowExt(2, 2);
  dc.SetViewportExt(1, 1);
  CFont g;
  g.CreatePointFont(120, L"Arial", &dc);
  g.GetLogFont(&lf);
  EXPECT_EQ(lf.lfHeight, -32);
}

}  // namespace

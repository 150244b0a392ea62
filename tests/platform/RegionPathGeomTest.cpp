/*
 * Checks the GDI-style region class CRgn and the PathGeom functions that flatten curves and test
 * points, against hand-worked and brute-force answers. A region test builds a shape and asks
 * PtInRegion about cells, where cell (x, y) is judged by its centre (x + 0.5, y + 0.5).
 * RectInRegion is then compared with the cells it covers, and GetOutlines with a Cairo fill of the
 * same shape. The path tests compare flattened polylines with the exact curve within a tolerance.
 * The star polygon is the one piece of data both halves share.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "PathGeom.h"
#include "Region.h"

namespace {

// A cell of the pixel grid and whether the region should hold it. The coordinates name the cell's
// top-left corner, so with a right edge at 10 the last cell inside is 9 and cell 10 is outside.
struct PtCase {
  int x, y;
  bool inside;
};

// PtInRegion gives a BOOL, in which any nonzero value means true, so it is compared with FALSE
// before it meets the bool. A wrong cell is reported and the remaining ones are still checked.
void ExpectMembership(const CRgn& rgn, const std::vector<PtCase>& cases, const char* what) {
  for (const auto& c : cases)
    EXPECT_EQ(rgn.PtInRegion(c.x, c.y) != FALSE, c.inside) << what << " at (" << c.x << ", " << c.y << ")";
}

// Fills the region's outlines with Cairo (no antialiasing) and counts the pixels of
// [0, size)² where the fill and PtInRegion disagree.
int OutlineMismatches(const CRgn& rgn, int size) {
  // A8 keeps one byte per pixel, and Cairo's default source is opaque, so a filled pixel reads as
  // nonzero.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, size, size);
  cairo_t* cr = cairo_create(s);
  // Without antialiasing a pixel is either filled or not, which matches the yes-or-no answer of
  // PtInRegion. Partly covered edge pixels would otherwise also read as nonzero.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_fill_rule(cr, rgn.GetPolyFillMode() == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  // The outlines form one path that is filled once, so the fill rule also decides where they
  // overlap. Each outline needs at least one point, since poly[0] starts it.
  for (const auto& poly : rgn.GetOutlines()) {
    cairo_move_to(cr, poly[0].x, poly[0].y);
    for (const auto& p : poly) cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  // Cairo requires a flush before the pixel bytes are read directly.
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  // Cairo may pad its rows, so row y starts at y * stride and not at y * size.
  const int stride = cairo_image_surface_get_stride(s);
  int bad = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) bad += (data[y * stride + x] != 0) != (rgn.PtInRegion(x, y) != FALSE);
  // The pixel bytes belong to the surface, so it is released only after the comparison.
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return bad;
}

// Each edge skips a neighbouring tip, so the outline runs twice around the middle. The winding
// number there is 2, which is even for ALTERNATE and nonzero for WINDING; in the tips it is 1.
const POINT kStar[] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};

}  // namespace

TEST(CRgn, RectangleAndSquarePolygonLeaveOutRightAndBottomEdges) {
  const std::vector<PtCase> cases = {{0, 0, true},   {9, 9, true},  {10, 5, false}, {5, 10, false},
                                     {-1, 5, false}, {5, -1, false}, {9, 0, true},  {0, 9, true}};
  CRgn rect, inverted, square;
  ASSERT_TRUE(rect.CreateRectRgn(0, 0, 10, 10));
  // The same corners in exchanged order must give the same cells as the ordered ones.
  ASSERT_TRUE(inverted.CreateRectRgn(10, 10, 0, 0));
  const POINT sq[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  ASSERT_TRUE(square.CreatePolygonRgn(sq, 4, ALTERNATE));
  ExpectMembership(rect, cases, "rect");
  ExpectMembership(inverted, cases, "inverted rect");
  ExpectMembership(square, cases, "square polygon");

  // A rectangle meets the region only if they share a cell. (9, 9)-(20, 20) shares just cell (9,
  // 9), while (10, 0)-(20, 10) merely touches the right edge. (5, 5)-(5, 8) has no width and so
  // covers no cell, although it lies within the region.
  struct RectCase {
    RECT r;
    bool meets;
  } rects[] = {
      {{9, 9, 20, 20}, true},    {{10, 0, 20, 10}, false}, {{0, 10, 10, 20}, false}, {{-5, -5, 0, 0}, false},
      {{-5, -5, 1, 1}, true},    {{20, 20, 9, 9}, true},   {{5, 5, 5, 8}, false},    {{2, 2, 3, 3}, true},
      {{-100, -100, 100, 100}, true},
  };
  for (const CRgn* rgn : {&rect, &square})
    for (const auto& c : rects)
      EXPECT_EQ(rgn->RectInRegion(&c.r) != FALSE, c.meets)
          << c.r.left << "," << c.r.top << "," << c.r.right << "," << c.r.bottom;

  RECT box{};
  EXPECT_EQ(rect.GetRgnBox(&box), SIMPLEREGION);
  EXPECT_TRUE(CRect(box) == CRect(0, 0, 10, 10));
  // A polygon that is an upright rectangle counts as SIMPLEREGION, whereas the L shape in the next
  // test is COMPLEXREGION with the very same box.
  EXPECT_EQ(square.GetRgnBox(&box), SIMPLEREGION);
  EXPECT_TRUE(CRect(box) == CRect(0, 0, 10, 10));
}

TEST(CRgn, PolygonBandsAndFillModes) {
  // The band around a horizontal segment (0,0)-(20,0) with half-width 5.
  const POINT band[] = {{20, 5}, {0, 5}, {0, -5}, {20, -5}};
  CRgn rgn;
  ASSERT_TRUE(rgn.CreatePolygonRgn(band, 4, ALTERNATE));
  // Cell (10, -5) has its centre at y = -4.5 and is inside; cell (10, 5) has it at 5.5 and is
  // outside. The band therefore covers rows -5 to 4.
  ExpectMembership(rgn, {{10, -4, true}, {10, 4, true}, {10, -5, true}, {10, 5, false}, {10, -6, false},
                         {0, 0, true}, {20, 0, false}, {19, 0, true}},
                   "band");

  // A band of a zero-length segment has no area and never hits.
  const POINT flat[] = {{3, 3}, {3, 3}, {3, 3}, {3, 3}};
  // The region still holds the previous polygon here, so creating must replace the old shape
  // without a DeleteObject first.
  ASSERT_TRUE(rgn.CreatePolygonRgn(flat, 4, ALTERNATE));
  EXPECT_FALSE(rgn.PtInRegion(3, 3));
  // The box starts out nonzero so that IsRectNull proves GetRgnBox wrote zeros into it.
  RECT box{1, 1, 1, 1};
  EXPECT_EQ(rgn.GetRgnBox(&box), NULLREGION);
  EXPECT_TRUE(CRect(box).IsRectNull());
  const RECT around{0, 0, 10, 10};
  EXPECT_FALSE(rgn.RectInRegion(&around));

  // A diagonal edge that is a right edge leaves out the cells whose centres lie on it.
  const POINT tri[] = {{0, 0}, {10, 0}, {0, 10}};
  ASSERT_TRUE(rgn.CreatePolygonRgn(tri, 3, ALTERNATE));
  // The slanted edge is x + y = 10. Cell (4, 4) has its centre at 4.5 + 4.5 = 9, inside; cell (4,
  // 5) gives 4.5 + 5.5 = 10, on the edge and so left out.
  ExpectMembership(rgn, {{4, 4, true}, {4, 5, false}, {5, 4, false}, {0, 8, true}, {8, 0, true}, {0, 9, false}}, "triangle");

  // The centre of a five-pointed star is outside by the alternate rule, inside by winding.
  CRgn alt, wind;
  ASSERT_TRUE(alt.CreatePolygonRgn(kStar, 5, ALTERNATE));
  ASSERT_TRUE(wind.CreatePolygonRgn(kStar, 5, WINDING));
  EXPECT_FALSE(alt.PtInRegion(50, 50));
  EXPECT_TRUE(wind.PtInRegion(50, 50));
  EXPECT_TRUE(alt.PtInRegion(50, 20));  // a tip is inside by both rules
  const RECT centre{48, 48, 52, 52};
  // These cells lie inside the star's bounding box, so testing the box alone would wrongly report
  // a hit for the alternate rule.
  EXPECT_FALSE(alt.RectInRegion(&centre));
  EXPECT_TRUE(wind.RectInRegion(&centre));

  const POINT ell[] = {{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}};
  ASSERT_TRUE(rgn.CreatePolygonRgn(ell, 6, ALTERNATE));
  EXPECT_EQ(rgn.GetRgnBox(&box), COMPLEXREGION);
  EXPECT_TRUE(CRect(box) == CRect(0, 0, 10, 10));
  ExpectMembership(rgn, {{9, 4, true}, {9, 5, false}, {4, 9, true}, {5, 9, false}}, "L shape");
}

TEST(CRgn, UnusableArgumentsFailAndDeleteForgets) {
  CRgn rgn;
  const POINT pts[] = {{0, 0}, {10, 0}, {0, 10}};
  // 0 means there is no region at all, unlike NULLREGION, which an existing region without area
  // returns.
  EXPECT_EQ(rgn.GetRgnBox(nullptr), 0);
  EXPECT_FALSE(rgn.CreatePolygonRgn(nullptr, 3, ALTERNATE));
  EXPECT_FALSE(rgn.CreatePolygonRgn(pts, 0, ALTERNATE));
  // 7 is neither ALTERNATE nor WINDING.
  EXPECT_FALSE(rgn.CreatePolygonRgn(pts, 3, 7));
  EXPECT_FALSE(rgn.CreateRectRgnIndirect(nullptr));
  // The failed calls must leave no handle behind, and a query without a region answers FALSE.
  EXPECT_EQ(rgn.GetSafeHandle(), nullptr);
  EXPECT_FALSE(rgn.PtInRegion(1, 1));

  ASSERT_TRUE(rgn.CreatePolygonRgn(pts, 3, ALTERNATE));
  EXPECT_NE(rgn.GetSafeHandle(), nullptr);
  EXPECT_TRUE(rgn.PtInRegion(1, 1));
  EXPECT_TRUE(rgn.DeleteObject());
  EXPECT_EQ(rgn.GetSafeHandle(), nullptr);
  EXPECT_FALSE(rgn.PtInRegion(1, 1));
  EXPECT_TRUE(rgn.GetOutlines().empty());
}

TEST(CRgn, EllipseMembershipIsSymmetricAndExcludesTheBoxEdges) {
  CRgn rgn;
  ASSERT_TRUE(rgn.CreateEllipticRgn(0, 0, 10, 10));
  // Centre and radii are 5. Cell (1, 1) lies 3.5 from the centre both ways: 12.25 + 12.25 = 24.5,
  // within 25. Cell (1, 0) gives 12.25 + 20.25 = 32.5 and is outside.
  ExpectMembership(rgn, {{5, 5, true}, {0, 5, true}, {9, 5, true}, {10, 5, false}, {5, 0, true}, {5, 9, true},
                         {5, 10, false}, {0, 0, false}, {9, 9, false}, {1, 1, true}, {1, 0, false}},
                   "ellipse");
  for (int y = -1; y <= 10; ++y)
    for (int x = -1; x <= 10; ++x) {
      // Mirroring about x = 5 takes the centre x + 0.5 to 9.5 - x, which is the centre of cell 9 -
      // x. The loop starts at -1 so that cells beyond the box are compared too.
      EXPECT_EQ(rgn.PtInRegion(x, y), rgn.PtInRegion(9 - x, y)) << x << "," << y;
      EXPECT_EQ(rgn.PtInRegion(x, y), rgn.PtInRegion(x, 9 - y)) << x << "," << y;
    }
  // The corner cell (0,0) is outside, but (1,1) is inside: a 2×2 corner square meets it.
  const RECT corner1{0, 0, 1, 1}, corner2{0, 0, 2, 2}, outside{10, 0, 20, 10};
  EXPECT_FALSE(rgn.RectInRegion(&corner1));
  EXPECT_TRUE(rgn.RectInRegion(&corner2));
  EXPECT_FALSE(rgn.RectInRegion(&outside));
  // A thin rectangle far from the centre row still meets the ellipse's widest row.
  const RECT band{-50, -3, 50, 7};
  EXPECT_TRUE(rgn.RectInRegion(&band));
  RECT box{};
  EXPECT_EQ(rgn.GetRgnBox(&box), COMPLEXREGION);
  EXPECT_TRUE(CRect(box) == CRect(0, 0, 10, 10));

  // A flat, wide ellipse given with its corners exchanged.
  const RECT flat{200, 40, 0, 0};
  ASSERT_TRUE(rgn.CreateEllipticRgnIndirect(&flat));
  ExpectMembership(rgn, {{100, 20, true}, {0, 20, true}, {199, 20, true}, {200, 20, false}, {100, 0, true},
                         {100, 39, true}, {100, 40, false}, {5, 5, false}},
                   "flat ellipse");
  // No area, no cells.
  ASSERT_TRUE(rgn.CreateEllipticRgn(0, 0, 0, 10));
  EXPECT_FALSE(rgn.PtInRegion(0, 5));
  EXPECT_EQ(rgn.GetRgnBox(&box), NULLREGION);
}

TEST(CRgn, RoundRectCornersFollowTheCornerEllipse) {
  CRgn rgn;
  // The last two arguments are the full width and height of the corner ellipse, so the radii are 5
  // and the corner cells match those of the 10 by 10 ellipse above.
  ASSERT_TRUE(rgn.CreateRoundRectRgn(0, 0, 20, 20, 10, 10));
  ExpectMembership(rgn, {{0, 0, false}, {10, 0, true}, {0, 10, true}, {19, 10, true}, {20, 10, false},
                         {10, 20, false}, {1, 1, true}, {0, 1, false}, {19, 19, false}, {18, 18, true}},
                   "round rect");
  // The second rectangle shares only column 19, in rows 5 to 14, where the right side is straight.
  const RECT corner{0, 0, 1, 1}, edge{19, 5, 30, 15};
  EXPECT_FALSE(rgn.RectInRegion(&corner));
  EXPECT_TRUE(rgn.RectInRegion(&edge));

  // Sharp corners give the rectangle; corners larger than the box give its ellipse.
  CRgn sharp, round, ellipse;
  ASSERT_TRUE(sharp.CreateRoundRectRgn(0, 0, 20, 20, 0, 0));
  ExpectMembership(sharp, {{0, 0, true}, {19, 19, true}, {20, 19, false}}, "sharp");
  // A corner size of 100 by 100 has to be limited to the box's 30 by 16.
  ASSERT_TRUE(round.CreateRoundRectRgn(0, 0, 30, 16, 100, 100));
  ASSERT_TRUE(ellipse.CreateEllipticRgn(0, 0, 30, 16));
  for (int y = -1; y <= 17; ++y)
    for (int x = -1; x <= 31; ++x) EXPECT_EQ(round.PtInRegion(x, y), ellipse.PtInRegion(x, y)) << x << "," << y;
}

TEST(CRgn, RectInRegionAgreesWithTheCellsItCovers) {
  CRgn ellipse, roundRect, star, rect;
  ASSERT_TRUE(ellipse.CreateEllipticRgn(3, 7, 60, 33));
  ASSERT_TRUE(roundRect.CreateRoundRectRgn(5, 2, 50, 61, 30, 24));
  ASSERT_TRUE(star.CreatePolygonRgn(kStar, 5, ALTERNATE));
  ASSERT_TRUE(rect.CreateRectRgn(10, 10, 20, 30));
  // The fixed seed makes each run draw the same rectangles, so a failure can be repeated.
  std::mt19937 rng(4711);
  for (const CRgn* rgn : {&ellipse, &roundRect, &star, &rect})
    for (int i = 0; i < 400; ++i) {
      // Corners range from -5 to 104 and sizes from 1 to 12, so rectangles fall inside, across and
      // beyond the shapes but are never empty.
      const int l = static_cast<int>(rng() % 110) - 5, t = static_cast<int>(rng() % 110) - 5;
      const RECT r{l, t, l + static_cast<int>(rng() % 12) + 1, t + static_cast<int>(rng() % 12) + 1};
      // The expected answer comes from asking about each covered cell until one is inside, which
      // ties RectInRegion to PtInRegion.
      bool any = false;
      for (int y = r.top; y < r.bottom && !any; ++y)
        for (int x = r.left; x < r.right && !any; ++x) any = rgn->PtInRegion(x, y) != FALSE;
      EXPECT_EQ(rgn->RectInRegion(&r) != FALSE, any) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

TEST(CRgn, FilledOutlinesCoverTheRegionsCells) {
  CRgn rect, tri, star, ellipse, roundRect;
  ASSERT_TRUE(rect.CreateRectRgn(3, 4, 60, 70));
  const POINT t[] = {{5, 5}, {90, 20}, {30, 95}};
  ASSERT_TRUE(tri.CreatePolygonRgn(t, 3, ALTERNATE));
  // WINDING makes the helper fill the star's middle as well, so this also checks that the fill
  // mode is passed on.
  ASSERT_TRUE(star.CreatePolygonRgn(kStar, 5, WINDING));
  ASSERT_TRUE(ellipse.CreateEllipticRgn(4, 10, 95, 71));
  ASSERT_TRUE(roundRect.CreateRoundRectRgn(2, 3, 97, 90, 40, 30));
  EXPECT_EQ(OutlineMismatches(rect, 100), 0);
  EXPECT_EQ(OutlineMismatches(tri, 100), 0);
  // Curves are flattened, and Cairo's fixed-point edges may decide a centre lying
  // exactly on a slanted edge the other way, so a few cells along them may differ.
  EXPECT_LE(OutlineMismatches(star, 100), 10);
  EXPECT_LE(OutlineMismatches(ellipse, 100), 10);
  EXPECT_LE(OutlineMismatches(roundRect, 100), 10);
}

namespace {

// Evaluates the cubic Bézier curve of the four points p[0] to p[3] directly at t in [0, 1],
// independently of the flattening under test.
PointD Cubic(const PointD* p, double t) {
  const double u = 1 - t;
  return {u * u * u * p[0].x + 3 * u * u * t * p[1].x + 3 * u * t * t * p[2].x + t * t * t * p[3].x,
          u * u * u * p[0].y + 3 * u * u * t * p[1].y + 3 * u * t * t * p[2].y + t * t * t * p[3].y};
}

// Projects q onto each segment and keeps the smallest distance. With fewer than two points it
// returns 1e300, which fails any tolerance check.
double DistanceToPolyline(const PointD& q, const PolylineD& line) {
  double best = 1e300;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const PointD& a = line[i];
    const PointD& b = line[i + 1];
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    // u is the foot of the perpendicular as a fraction of the segment: for q = (3, 4) on (0,
    // 0)-(10, 0) it is 30 / 100 = 0.3, and the distance is 4. Clamping picks the nearer end when
    // the foot lies outside, and a zero-length segment falls back to its start.
    double u = len2 > 0 ? ((q.x - a.x) * dx + (q.y - a.y) * dy) / len2 : 0.0;
    u = std::clamp(u, 0.0, 1.0);
    best = std::min(best, std::hypot(q.x - (a.x + u * dx), q.y - (a.y + u * dy)));
  }
  return best;
}

}  // namespace

TEST(PathGeom, PolyBezierKeepsEndPointsAndStaysWithinTolerance) {
  // Two cubic segments need 1 + 3 * 2 = 7 points, with pts[3] ending the first and starting the
  // second.
  const PointD pts[] = {{0, 0}, {100, -200}, {300, 400}, {400, 0}, {500, -300}, {600, 300}, {700, 50}};
  for (double tol : {2.0, 0.25, 0.01}) {
    const PolylineD line = FlattenPolyBezier(pts, 7, tol);
    ASSERT_GE(line.size(), 3u);
    // The comparison is exact, so end points and the joint must appear in the line without
    // rounding.
    EXPECT_EQ(line.front(), pts[0]);
    EXPECT_EQ(line.back(), pts[6]);
    EXPECT_NE(std::find(line.begin(), line.end(), pts[3]), line.end()) << "segment joint missing";
    for (int seg = 0; seg < 2; ++seg)
      for (int i = 0; i <= 400; ++i) {
        const PointD q = Cubic(pts + 3 * seg, i / 400.0);
        EXPECT_LE(DistanceToPolyline(q, line), tol * 1.001) << "tol " << tol << " seg " << seg << " t " << i;
      }
  }
  EXPECT_GT(FlattenPolyBezier(pts, 7, 0.01).size(), FlattenPolyBezier(pts, 7, 2.0).size());

  // A straight curve needs no inner points; an incomplete last segment is ignored.
  const POINT straight[] = {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 5}};
  // Five points hold one whole segment, so the line ends at (30, 0) and (40, 5) is dropped.
  const PolylineD s = FlattenPolyBezier(straight, 5);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s.back(), PointD(30, 0));
  // The cast is needed because a bare nullptr does not say which point type is meant.
  EXPECT_TRUE(FlattenPolyBezier(static_cast<const PointD*>(nullptr), 0).empty());
  EXPECT_EQ(FlattenPolyBezier(pts, 1).size(), 1u);
}

TEST(PathGeom, ArcsRunCounterclockwiseOnAScreenFromRayToRay) {
  const RectD box(0, 0, 100, 100);
  // From the rightmost point up to the top: a quarter that stays in the upper right.
  const PolylineD quarter = FlattenArc(box, PointD(100, 50), PointD(50, 0));
  ASSERT_GE(quarter.size(), 3u);
  EXPECT_NEAR(quarter.front().x, 100, 1e-9);
  EXPECT_NEAR(quarter.front().y, 50, 1e-9);
  EXPECT_NEAR(quarter.back().x, 50, 1e-9);
  EXPECT_NEAR(quarter.back().y, 0, 1e-9);
  for (const PointD& p : quarter) {
    EXPECT_LE(p.y, 50 + 1e-9);
    EXPECT_GE(p.x, 50 - 1e-9);
    EXPECT_NEAR(std::hypot(p.x - 50, p.y - 50), 50, 1e-9);
  }
  // A chord strays furthest from a circle at its midpoint, so the gap between radius 50 and the
  // midpoint's distance from the centre is the flattening error.
  for (std::size_t i = 0; i + 1 < quarter.size(); ++i)
    EXPECT_LE(50 - std::hypot((quarter[i].x + quarter[i + 1].x) / 2 - 50, (quarter[i].y + quarter[i + 1].y) / 2 - 50),
              kFlattenTolerance + 1e-9);

  // Clockwise the same rays give the other three quarters, through the bottom.
  const PolylineD rest = FlattenArc(box, PointD(100, 50), PointD(50, 0), false);
  EXPECT_TRUE(std::any_of(rest.begin(), rest.end(), [](const PointD& p) { return p.y > 99; }));

  // Equal rays give the whole ellipse, closed.
  const PolylineD whole = FlattenArc(box, PointD(200, 50), PointD(300, 50));
  EXPECT_EQ(whole.front(), whole.back());
  EXPECT_GT(whole.size(), 8u);

  // On a flat ellipse the arc starts where the ray toward the point meets the ellipse.
  const RectD flat(0, 0, 200, 100);
  // The ray from (100, 50) to (200, 0) meets the ellipse near (170.7, 14.6). Using the ray's angle
  // directly as the ellipse parameter would give a slope of -0.25 instead of -0.5.
  const PolylineD a = FlattenArc(flat, PointD(200, 0), PointD(0, 50));
  const PointD s = a.front();
  EXPECT_NEAR((s.x - 100) / 100 * (s.x - 100) / 100 + (s.y - 50) / 50 * (s.y - 50) / 50, 1.0, 1e-9);
  EXPECT_NEAR((s.y - 50) / (s.x - 100), -0.5, 1e-9);  // on the ray toward (200, 0)

  // Closed shapes: a pie ends at the centre, a chord does not repeat its start.
  const PolylineD pie = FlattenPie(box, PointD(100, 50), PointD(50, 0));
  EXPECT_EQ(pie.back(), PointD(50, 50));
  const PolylineD chord = FlattenChord(box, PointD(100, 50), PointD(50, 0));
  EXPECT_NE(chord.front(), chord.back());
  const PolylineD ellipse = FlattenEllipse(RectD(0, 0, 40, 20));
  EXPECT_NEAR(ellipse.front().x, 40, 1e-9);
  EXPECT_NEAR(ellipse.front().y, 10, 1e-9);
  EXPECT_LT(ellipse[1].y, 10);  // counterclockwise on a screen: upward first
  EXPECT_TRUE(FlattenEllipse(RectD(0, 0, 0, 20)).empty());
}

TEST(PathGeom, PointInPolygonRules) {
  // Here the exact point is tested, not a cell's centre, so 9.9 is inside while 10 on the right
  // edge is not.
  const PolylineD square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  struct Case {
    PointD p;
    bool inside;
  } cases[] = {{{0, 0}, true}, {{9.9, 5}, true}, {{10, 5}, false}, {{5, 10}, false}, {{5, -0.1}, false}, {{5, 5}, true}};
  for (const auto& c : cases) EXPECT_EQ(PointInPolygon(c.p, square), c.inside) << c.p.x << "," << c.p.y;
  const PolylineD star(std::begin(kStar), std::end(kStar));
  EXPECT_FALSE(PointInPolygon(PointD(50, 50), star));
  EXPECT_TRUE(PointInPolygon(PointD(50, 50), star, true));
  // Two points enclose no area, so even a point on the line between them is outside.
  EXPECT_FALSE(PointInPolygon(PointD(1, 1), PolylineD{{0, 0}, {5, 5}}));
}

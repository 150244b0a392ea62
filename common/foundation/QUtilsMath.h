#pragma once
// Plane geometry on the integer coordinates of the model: rounding, angles,
// distances, rotation, segments, curves, circles, intersections, hit tests and
// bounding rectangles. Static functions only, without state.
//
// x grows to the right and y downward. Angles in tenths of a degree and in
// degrees count counterclockwise as seen on the screen, so a tenths is the
// coordinate-system angle -a*pi/1800; angles in radians (RotatePointRad,
// GetAngleRad) are coordinate-system angles without that change of sign.
#include <vector>

#include "CString.h"
#include "Geometry.h"

class QPoint;

class QUtilsMath {
 public:
  // Direction in which a line leaves a point.
  enum cardinal_directions {
    NORTH = 0,  // toward smaller y
    EAST = 1,   // toward larger x
    SOUTH = 2,  // toward larger y
    WEST = 3,   // toward smaller x
    UNDETERMINED = 4,
  };
  // Side of a line on which a point lies.
  enum Point_Position {
    ON_LINE = 0,
    SIDE_1 = 1,
    SIDE_2 = 2,
  };
  // Curve kinds of the path-based operations.
  enum CurveKind {
    CURVE_ELLIPSE = 4,    // 2 points: the corners of the bounding box
    CURVE_ARC = 5,        // 4 points: box corners, radial start, radial end
    CURVE_POLYLINE = 7,   // n points
    CURVE_POLYBEZIER = 10,// 3k+1 points
    CURVE_CHORD = 11,     // as the arc
    CURVE_PIE = 12,       // as the arc
  };

  // --- numbers and angles ---
  // Nearest integer, halves away from zero. Values beyond the int range
  // saturate; NaN gives 0.
  static int Round(double v);
  static long Double2LongRound(double v);
  static double Divide(int a, int b);
  static int sgn(int v);
  // b < 0 when a < 0, else b >= 0 (zero counts with the positives).
  static bool Same_sign(int a, int b);
  // Brings v into 0..n-1 by steps of n; n <= 0 leaves v unchanged.
  static void NormalizeNumber(int& v, int n);
  // Tenths of a degree into -1800..1799.
  static void NormalizeAngle(int& a);
  // 45-degree steps into 0..7.
  static void NormalizeTurns(int& t);
  // a rounded to a multiple of step, halves away from zero; step <= 0 gives a.
  static int RoundAngle(int a, int step);
  // Without the flag: a < b < c or c <= b <= a. With it: b between a and c, ends included.
  static bool IsBetween(int a, int b, int c, bool inclusive = false);
  // Angle of the line p->q in degrees, counterclockwise as seen, "%.2f".
  static CString GetAngle(CPoint p, CPoint q);
  static int GetAngleTenths(CPoint p, CPoint q);
  static double GetAngleRad(CPoint p, CPoint q);
  static int GetAngle(CSize v);

  // --- points, sizes and rectangles ---
  static CPoint Smaller(CPoint p, CPoint q);
  static CPoint Greater(CPoint p, CPoint q);
  static bool IsRaising(CPoint p, CPoint q);
  static int PointsOnLine(CPoint p, CPoint q, CPoint r);
  static CPoint GetCenterPoint(CPoint p, CPoint q);
  static void Calc_Opposite_Point(CPoint p, CPoint c, CPoint& out);
  static int EasyDistance2Points(CPoint p, CPoint q);
  static int Distance2Points(CPoint p, CPoint q);
  static int GetLength(CPoint p, CPoint q);
  static CString GetLengthAsString(CPoint p, CPoint q);
  static double Distance2Points_Q(const QPoint& p, const QPoint& q);
  // All four edges belong to the rectangle.
  static bool MyPtInRect(const CRect& rect, CPoint p);
  static void SwapWidthHeight(CSize& s);
  static void MultiplyRect(CRect& r, int k);
  static void SetRectToPoint(CPoint p, CSize size, CRect& rect);
  static void Make_Rect_Symmetrical(CRect& r);
  static CSize Position_To_Size(const CRect& r);
  static void Reverse_Direction(cardinal_directions& dir);
  static void SetRectToPointAndDirection(cardinal_directions dir, CRect* rect, CPoint p, CSize size);

  // --- transforms, rotation and segments ---
  static void Transform(const XFORM& xf, CPoint& p);
  static void InvertXForm(XFORM& xf);
  static CPoint RotatePoint(CPoint c, int degrees, CPoint p);
  static CPoint RotatePointRad(CPoint c, double rad, CPoint p);
  static CPoint Point_Between_Points(CPoint p, CPoint q, float t);
  static void Follow_Line_Segment_One(CPoint p, CPoint q, int len, CPoint& out);
  static void Extend_Line_Segment_One(CPoint p, CPoint q, int len, CPoint& out);
  static void Extend_Line_Segment_Both(CPoint p, CPoint q, int len, CPoint& outP, CPoint& outQ);
  static bool Nearest_Point_On_Line(CPoint pt, CPoint a, CPoint b, int& dist, CPoint& foot);
  static bool Nearest_Point_On_PolyLine(CPoint pt, const std::vector<QPoint>& pts, CPoint& out);
  static bool IntersectTwoLines_2(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  static bool IntersectTwoLines(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  static bool IntersectsLineRect(CPoint p, CPoint q, const CRect& rect);
  static bool IsAbscissaInabscissa(CPoint p1, CPoint p2, CPoint q1, CPoint q2);
  static Point_Position Is_Point_Left_Or_Right(int x1, int y1, int x2, int y2, int x3, int y3);
  static cardinal_directions Get_Lenient_Direction(CPoint p, CPoint q);

  // --- curves, circles and arcs ---
  static CPoint Point_On_Bezier(CPoint p0, CPoint p1, CPoint p2, CPoint p3, float t);
  static CPoint Point_On_Bezier(const std::vector<QPoint>& pts, float t);
  static CPoint Nearest_Point_On_Bezier(const std::vector<QPoint>& pts, CPoint pt);
  static bool Circle_From_3_Points(int x1, int y1, int x2, int y2, int x3, int y3, double& cx, double& cy,
                                   double& r);
  static bool Arc_From_3_Points(int x1, int y1, int x2, int y2, int x3, int y3, double& cx, double& cy, double& r,
                                double& a1, double& a2);
  static bool CRect_And_Points_For_Arc(const QPoint& p1, const QPoint& p2, const QPoint& p3, CRect& rect,
                                       CPoint& start, CPoint& end);
  static int Nearest_Point_On_Circle(const CPoint& pt, CPoint c, double r, CPoint& out);
  static int Nearest_Point_On_Circle(const CPoint& pt, CPoint c, double r, int snap, CPoint& out);
  static bool Is_Point_In_Opposite_Half_Circle(CPoint p, CPoint c, CPoint q, CPoint& opposite);

  // --- hit tests, region tests and bounding rectangles ---
  // The curve operations flatten the outline of the curve kind into straight
  // segments (a closed figure ends with its first point again); their last
  // segment is not tested, except for polylines.
  //
  // Non-zero when pt lies in the band of half-width width + tolerance around
  // segment a-b, by the region rule (left and top edges of the band inside,
  // right and bottom ones outside).
  static int HitLine(const CPoint& a, const CPoint& pt, const CPoint& b, int width, int tolerance);
  // Whether rect meets the bounding box of a-b enlarged by 1 on every side.
  static bool HitLine(CPoint a, CRect rect, CPoint b);
  static int HitCurve(int kind, const POINT* pts, int n, CPoint pt, int width, int tolerance);
  static int HitCurve(int kind, const POINT* pts, int n, CRect rect);
  // Near one of the four edges; the inside is no hit.
  static int HitRect(const CRect& rect, const CPoint& pt, int tolerance);
  static bool Intersects_Polygon_Rect(const CPoint* pts, int n, const CRect& rect);
  // Whether a meets b turned by angle tenths of a degree about centre.
  static bool Intersects_Rect_Rect(CRect a, CRect b, int angle, CPoint centre);
  static int Is_Rect_Within_Rect(CRect outer, int tolerance, CRect inner);
  // Bounding rectangles of the flattened outline (a pen width does not widen them).
  static int Curve_To_Rect(int kind, const POINT* pts, int n, CRect& rect, int width = 0);
  static int GetBoundingRect(int kind, const POINT* pts, int n, CRect& rect, int width = 0);
};

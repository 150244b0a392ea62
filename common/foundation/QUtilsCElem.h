#pragma once
// Drawing primitives with which the parts of a symbol are drawn through a
// placement record: every point is placed (pivot, flips, scales, angle) first.
#include "Geometry.h"
#include "foundation/PositionAspect.h"

class CDC;

class QUtilsCElem {
 public:
  QUtilsCElem() = delete;

  // The placed point; unchanged when the aspect neither turns, mirrors nor scales.
  static CPoint PrevodBoduPublic(const CPoint& p, const PositionAspect& aspect);
  // Moves the current position to the placed point; returns the previous position.
  static CPoint My_MoveTo(CDC* dc, int x, int y, const PositionAspect& aspect);
  // A line with the current pen to the placed point.
  static int My_LineTo(CDC* dc, int x, int y, const PositionAspect& aspect);
  // An ellipse around the placed centre with the radii as given (neither scaled nor turned).
  static int My_Kruh(CDC* dc, const PositionAspect& aspect, const CPoint& center, const CSize& radius);
  // One cubic Bézier curve through the four placed control points.
  static int My_Bezier(CDC* dc, const PositionAspect& aspect, CPoint p1, CPoint p2, CPoint p3, CPoint p4);
  // The outline through the placed corners (l, t), (r, t), (r, b), (l, b) and back.
  static int My_Rectangle(CDC* dc, int l, int t, int r, int b, const PositionAspect& aspect);
  // The polygon of the four placed corners, filled and outlined.
  static int My_Rotated_Filled_Rectangle(CDC* dc, int l, int t, int r, int b, const PositionAspect& aspect);
};

#pragma once
// Places the points of a symbol: applies the pivot, flips, scales and angle of a
// placement record to integer points.
#include "Geometry.h"
#include "foundation/PositionAspect.h"

class QPivot {
 public:
  explicit QPivot(const PositionAspect& aspect);
  QPivot(const QPivot&) = default;
  QPivot& operator=(const QPivot&) = default;
  virtual ~QPivot() = default;

  // The placed point: offset from the pivot, scaled (truncated to whole units),
  // mirrored, turned by the angle and moved back to the pivot.
  CPoint PrevodBodu(const CPoint& p) const { return PrevodBodu(p.x, p.y); }
  CPoint PrevodBodu(int x, int y) const;

 private:
  int m_x;
  int m_y;
  int m_angle;
  int m_flipV;
  int m_flipH;
  double m_scaleX;
  double m_scaleY;
};

#pragma once
// The placement record with which a symbol draws its contents: the contents are scaled,
// mirrored and turned about the pivot; line widths are multiplied by the line coefficient.

class PositionAspect {
 public:
  PositionAspect() = default;
  PositionAspect(const PositionAspect&) = default;
  PositionAspect& operator=(const PositionAspect&) = default;
  virtual ~PositionAspect() = default;

  // angle = turns of 45 degrees, brought into -1800..1799.
  void SetOtacek(int turns);
  // The angle in whole turns of 45 degrees, brought into 0..7.
  int GetOtacek() const;

  int m_x = 0;              // pivot: the point about which the contents turn
  int m_y = 0;
  int m_angle = 0;          // tenths of a degree, counter-clockwise as seen on the page
  int m_flipV = 0;          // mirrors y
  int m_flipH = 0;          // mirrors x
  double m_scaleX = 1.0;    // scale of the contents' coordinates
  double m_scaleY = 1.0;
  double m_lineCoef = 1.0;  // multiplies the line widths of the contents
};

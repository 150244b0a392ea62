/*
 * Holds float coordinates, zero by default; a CPoint converts to it implicitly.
 */
#pragma once
// A small single-precision point.
#include "Geometry.h"

class CPointF {
 public:
  CPointF() = default;
  CPointF(float x_, float y_) : x(x_), y(y_) {}
  CPointF(const CPoint& p);

  float x = 0.0f;
  float y = 0.0f;
};

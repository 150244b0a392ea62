#pragma once
// QSpojSegment: a wire segment crossed by a line: the crossing point, the fixed
// coordinate of the segment (y of a horizontal one, x of a vertical one) and the wire
// (not owned).
#include "Geometry.h"

class CSpoj;

struct QSpojSegment {
  CPoint crossing;
  int coordinate = 0;
  CSpoj* wire = nullptr;
};

#pragma once
// JedenVyvod: one pin of a placed symbol, its point and name, with the symbol (not owned).
#include "CString.h"
#include "Geometry.h"

class CElem;

struct JedenVyvod {
  CPoint point;
  CString label;
  CElem* symbol = nullptr;
};

#pragma once
// Objects that lend their font to labels (polylines, dimensions, wires). Not const: a
// drawing object also has the const GetEfont of its base, which returns a pointer.
#include "drawing/EFont.h"

class IFontProvider {
 public:
  virtual ~IFontProvider() = default;
  virtual EFont GetEfont() = 0;
};

#pragma once
// Comparing what a window shows with the window-free drawing of the same thing.
#include <wx/image.h>

#include <cstdlib>

#include "Surfaces.h"

namespace testutil {

// Pixels of the capture that differ from the drawing by more than 8 in a channel.
inline int OddPixels(const wxImage& shown, const CImageSurface& drawn) {
  int odd = 0;
  for (int y = 0; y < shown.GetHeight(); ++y)
    for (int x = 0; x < shown.GetWidth(); ++x) {
      const COLORREF c = drawn.GetPixel(x, y);
      if (std::abs(shown.GetRed(x, y) - GetRValue(c)) > 8 || std::abs(shown.GetGreen(x, y) - GetGValue(c)) > 8 ||
          std::abs(shown.GetBlue(x, y) - GetBValue(c)) > 8)
        ++odd;
    }
  return odd;
}

}  // namespace testutil

#pragma once
// Compares a window-free render with a golden PNG in tests/fixtures/golden. With
// KESTROVA_UPDATE_GOLDEN set in the environment the render is written as the new golden
// file instead (then look at it before committing it).
#include <cairo.h>

#include <cstdlib>
#include <string>

#include "Surfaces.h"
#include "TestUtil.h"

namespace testutil {

// Empty when the image matches the golden file (each channel within tolerance, at most
// oddPixels pixels beyond it); else what differs.
inline std::string CompareWithGolden(const CImageSurface& image, const std::string& name, int tolerance = 8,
                                     int oddPixels = 20) {
  const std::filesystem::path golden = SourceDir() / "tests" / "fixtures" / "golden" / name;
  if (std::getenv("KESTROVA_UPDATE_GOLDEN")) {
    image.SavePng(golden);
    return std::string();
  }
  cairo_surface_t* png = cairo_image_surface_create_from_png(golden.c_str());
  if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(png);
    return "no golden file " + golden.string();
  }
  const int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
  std::string result;
  if (w != image.Width() || h != image.Height()) {
    result = "size " + std::to_string(image.Width()) + "x" + std::to_string(image.Height()) + ", golden " +
             std::to_string(w) + "x" + std::to_string(h);
  } else {
    cairo_surface_flush(png);
    const unsigned char* data = cairo_image_surface_get_data(png);
    const int stride = cairo_image_surface_get_stride(png);
    int odd = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const auto* p = reinterpret_cast<const uint32_t*>(data + y * stride) + x;
        const int r = (*p >> 16) & 0xFF, g = (*p >> 8) & 0xFF, b = *p & 0xFF;
        const COLORREF c = image.GetPixel(x, y);
        if (std::abs(r - GetRValue(c)) > tolerance || std::abs(g - GetGValue(c)) > tolerance ||
            std::abs(b - GetBValue(c)) > tolerance)
          ++odd;
      }
    }
    if (odd > oddPixels) result = std::to_string(odd) + " pixels differ from " + golden.string();
  }
  cairo_surface_destroy(png);
  return result;
}

}  // namespace testutil

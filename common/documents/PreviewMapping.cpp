/*
 * Sets a device context's window and viewport so that an area fills one side of a rectangle and is
 * centred along the other.
 */
#include "documents/PreviewMapping.h"

#include "DC.h"

bool MapPreviewArea(CDC* dc, const CRect& area, int w, int h, CPoint origin) {
  if (!dc || area.Width() == 0 || area.Height() == 0) return false;
  const float scaleX = static_cast<float>(w) / static_cast<float>(area.Width());
  const float scaleY = static_cast<float>(h) / static_cast<float>(area.Height());
  int offsetX = 0;
  int offsetY = 0;
  dc->SetMapMode(MM_ANISOTROPIC);
  if (scaleY > scaleX) {  // the width governs; centred vertically
    // Equal extents on both axes keep the proportions. An area of 200 x 100 in 100 x 100 has
    // scales 0.5 and 1, so offsetY is (100 - 50) / 2 = 25.
    dc->SetWindowExt(area.Width(), area.Width());
    dc->SetViewportExt(w, w);
    offsetY = (h - static_cast<int>(static_cast<float>(area.Height()) * scaleX)) / 2;
  } else {  // the height governs; centred horizontally
    dc->SetWindowExt(area.Height(), area.Height());
    dc->SetViewportExt(h, h);
    offsetX = (w - static_cast<int>(static_cast<float>(area.Width()) * scaleY)) / 2;
  }
  dc->SetViewportOrg(offsetX + origin.x, offsetY + origin.y);
  dc->SetWindowOrg(area.left, area.top);
  return true;
}

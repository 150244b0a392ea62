/*
 * Shares one zoom box pointer, null until set and never deleted here.
 */
#include "IZoomBoxes.h"

namespace {
IZoomBoxes* g_boxes = nullptr;
}

IZoomBoxes* GetZoomBoxes() { return g_boxes; }
void SetZoomBoxes(IZoomBoxes* boxes) { g_boxes = boxes; }

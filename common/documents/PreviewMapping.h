#pragma once
// How a preview fits a drawing into a window: the drawing's area is mapped into the
// rectangle with its proportions kept and centred across the free direction.
#include "Geometry.h"

class CDC;

// Maps the area (document units) into a width x height rectangle at origin (device
// pixels). False, the context untouched, for an area without width or height.
bool MapPreviewArea(CDC* dc, const CRect& area, int width, int height, CPoint origin);

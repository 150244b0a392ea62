#pragma once
// The reference grid around a diagram page: strips of zones 50 units wide inside the
// page's frame, rows lettered down the left and right edges, columns numbered along the
// top and bottom edges, so that a point of the page is named by its zone (such as B3).
#include "CString.h"
#include "Geometry.h"

class CDC;
struct QSettingsRefGrid;

// Draws the strips whose flags are set (left, top, right, bottom) with their ticks and
// labels, then the centring marks when asked for.
void DrawRefGrid(CDC* dc, const CRect& frame, const QSettingsRefGrid& settings);

// The frame less the strips whose flags are set: where the drawing itself lies.
CRect GetRefGridInside(const CRect& frame, const QSettingsRefGrid& settings);

// The zone of the point inside the frame; empty when it lies outside the area inside the
// strips (right and bottom edges excluded).
void GetRefGridZone(const CRect& frame, const CPoint& point, CString& zone, const QSettingsRefGrid& settings);
// The label of the n-th (n >= 1) row (letters: A to Z without I and O, then two letters)
// or column (numbers, from 0 when fromZero is set).
void GetRefGridLabel(int n, CString& label, bool letters, bool fromZero);

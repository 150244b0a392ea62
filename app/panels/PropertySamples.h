#pragma once
// The drawn samples of the drop-down rows of the property pane: line endings, wire
// shapes, arrow types and hatch types, in a row's value cell or in an entry of its list.
#include "Geometry.h"
#include "panels/PropertiesPane.h"

class CDC;

// Draws the sample of value for a row of the kind into rect. listEntry: an entry of
// the drop-down list (else the value cell). Other kinds draw nothing.
void DrawPropertySample(CDC* dc, PropertyRowKind kind, int value, CRect rect, bool listEntry);

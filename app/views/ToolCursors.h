#pragma once
// The drawing tools' own mouse cursors, by the numbers the tools ask for (188 line,
// 189 rectangle, 312 circle, 273 add point ...): a cross-hair whose centre is the hot
// spot, with a small picture of what the tool makes below and right of it. Each is
// drawn once, when first asked for.
#include <wx/cursor.h>

// The cursor of the number; the plain cross-hair for a number without a picture.
const wxCursor& ToolCursor(int resource);
// Where the cursors point, in cursor pixels.
constexpr int kToolCursorHotSpot = 7;

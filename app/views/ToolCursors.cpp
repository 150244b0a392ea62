/*
 * Draws a 32 by 32 cursor image for each tool number asked for, and keeps it in a map for later
 * requests. ToolCursor looks the number up and calls MakeCursor on a miss, which strokes the
 * cross-hair and DrawPicture's outline twice, white and then black, on a transparent image.
 */
#include "views/ToolCursors.h"

#include <cstring>
#include <map>
#include <memory>

#include <wx/graphics.h>
#include <wx/pen.h>
#include <wx/image.h>

namespace {

constexpr int kSize = 32;

void Line(wxGraphicsContext& gc, double x1, double y1, double x2, double y2) { gc.StrokeLine(x1, y1, x2, y2); }

// The picture of the tool, in the square from (14, 14) to (30, 30).
void DrawPicture(wxGraphicsContext& gc, int resource) {
  // Cases that break leave their outline in the path for the stroke at the end; cases that return
  // have already drawn or, for an unknown number, draw nothing.
  wxGraphicsPath path = gc.CreatePath();
  switch (resource) {
    case 188:  // line
      Line(gc, 15, 29, 29, 15);
      return;
    case 189:  // rectangle
      gc.DrawRectangle(15, 17, 14, 11);
      return;
    case 190:  // ellipse
      gc.DrawEllipse(15, 17, 14, 11);
      return;
    case 191:  // rounded rectangle
      gc.DrawRoundedRectangle(15, 17, 14, 11, 3);
      return;
    case 192:  // arc
      // Angles grow clockwise on the screen, so this runs from (15, 25) over (22, 18) to (29, 25),
      // the upper half.
      path.AddArc(22, 25, 7, M_PI, 2 * M_PI, true);
      break;
    case 193:  // Bézier curve
      path.MoveToPoint(15, 29);
      path.AddCurveToPoint(15, 14, 29, 30, 29, 15);
      break;
    case 194:  // polygon
      path.MoveToPoint(16, 28);
      path.AddLineToPoint(19, 16);
      path.AddLineToPoint(29, 19);
      path.AddLineToPoint(26, 29);
      path.CloseSubpath();
      break;
    case 195:  // chord
      path.AddArc(22, 23, 7, M_PI, 2 * M_PI, true);
      path.CloseSubpath();
      break;
    case 196:  // pie
      path.MoveToPoint(22, 23);
      path.AddArc(22, 23, 7, M_PI, 1.75 * M_PI, true);
      path.CloseSubpath();
      break;
    case 198:  // polyline
      path.MoveToPoint(15, 29);
      path.AddLineToPoint(19, 17);
      path.AddLineToPoint(24, 26);
      path.AddLineToPoint(29, 15);
      break;
    case 312:  // circle
      gc.DrawEllipse(15, 15, 14, 14);
      return;
    case 350:  // arc through three points
      path.AddArc(22, 26, 7, M_PI, 2 * M_PI, true);
      gc.StrokePath(path);
      gc.DrawRectangle(14, 25, 2, 2);
      gc.DrawRectangle(21, 18, 2, 2);
      gc.DrawRectangle(28, 25, 2, 2);
      return;
    case 273:  // add a point
      Line(gc, 22, 16, 22, 28);
      Line(gc, 16, 22, 28, 22);
      return;
    case 274:  // remove a point
      Line(gc, 16, 22, 28, 22);
      return;
    case 109:  // right-angled wire
      path.MoveToPoint(15, 16);
      path.AddLineToPoint(15, 28);
      path.AddLineToPoint(29, 28);
      break;
    case 349:  // sloping wire
      Line(gc, 15, 16, 29, 28);
      return;
    case 263:  // cable across wires
      Line(gc, 17, 15, 17, 29);
      Line(gc, 23, 15, 23, 29);
      Line(gc, 14, 26, 29, 18);
      return;
    case 311:  // copy style
      gc.DrawRectangle(16, 15, 12, 7);
      Line(gc, 22, 22, 22, 29);
      return;
    default:
      return;
  }
  gc.StrokePath(path);
}

wxCursor MakeCursor(int resource) {
  wxImage image(kSize, kSize);
  image.InitAlpha();
  // A new alpha channel is opaque; at zero only the strokes show.
  std::memset(image.GetAlpha(), 0, kSize * kSize);
  {
    // The block ends the context before the image is read: its drawing is sure to be in the image
    // only then.
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
    if (gc) {
      gc->SetAntialiasMode(wxANTIALIAS_NONE);
      gc->SetBrush(*wxTRANSPARENT_BRUSH);
      const int h = kToolCursorHotSpot;
      // A light edge keeps the cross-hair visible on dark drawings.
      gc->SetPen(wxPen(*wxWHITE, 3));
      // The half pixel centres the line on row 7: the black pen covers 7 to 8, the white one 6 to
      // 9, and both run from 0 to 15 around the hot spot.
      Line(*gc, 0, h + 0.5, 2 * h + 1, h + 0.5);
      Line(*gc, h + 0.5, 0, h + 0.5, 2 * h + 1);
      DrawPicture(*gc, resource);
      gc->SetPen(wxPen(*wxBLACK, 1));
      Line(*gc, 0, h + 0.5, 2 * h + 1, h + 0.5);
      Line(*gc, h + 0.5, 0, h + 0.5, 2 * h + 1);
      DrawPicture(*gc, resource);
    }
  }
  // Set before the cursor is made, whose constructor reads the hot spot from these options.
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, kToolCursorHotSpot);
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, kToolCursorHotSpot);
  return wxCursor(image);
}

}  // namespace

const wxCursor& ToolCursor(int resource) {
  // Kept to the end of the process: cursors must not outlive the toolkit in destructors.
  static auto* cursors = new std::map<int, wxCursor>;
  auto it = cursors->find(resource);
  // A map's entries stay in place as others are added, so references handed out earlier remain
  // good.
  if (it == cursors->end()) it = cursors->emplace(resource, MakeCursor(resource)).first;
  return it->second;
}

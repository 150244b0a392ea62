#pragma once
// Drawing helpers on a device context: the world transforms that place turned,
// mirrored and scaled objects; lines, frames and outlet marks; texts at a point or
// in a turned rectangle; reference-grid letters; hatching of closed outlines; arrow
// heads at the ends of lines; the papers and the printer of page setup and
// printing. Static functions only, without state.
//
// A transform combination "A, then B" applies A first (CombineTransform (A, B)).
// Angles are tenths of a degree, counterclockwise as seen on the page.
#include <memory>
#include <vector>

#include "CString.h"
#include "GdiObjects.h"
#include "Geometry.h"
#include "foundation/PositionAspect.h"
#include "foundation/QPaperSize.h"
#include "WinTypes.h"

class CDC;
class CPaintDC;
class ObjProps;
struct QPrinterSettings;

// The kind of an arrow head at the end of a line. 0 is none; 5 to 13 are drawn
// (see SipkaWithoutStem); other values draw nothing.
enum ArrowType : int {
  ArrowNone = 0,
  ArrowOpen = 5,          // open, end only
  ArrowFilled = 6,        // filled, end only
  ArrowNarrow = 7,        // open and narrow; at the start it points back
  ArrowLong = 8,          // open and long
  ArrowOpenBoth = 9,      // as 5, at both ends
  ArrowHollow = 10,       // white inside, end only
  ArrowSetBack = 11,      // an open head 160 units before the tip, pointing back
  ArrowTick = 12,         // an oblique tick
  ArrowFilledBoth = 13,   // as 6, at both ends
};

class QUtilsDraw {
 public:
  QUtilsDraw() = delete;

  // ---- world transforms
  static void ClearXForm(XFORM* xf);
  // The grey frame around a selected text or label box, drawn with the current transform.
  static void DrawTextSelectionFrame(CDC* dc, const CRect& box, COLORREF color);
  // The turn by angle tenths of a degree (counterclockwise as seen) about c.
  static XFORM RotationAbout(int angle, CPoint c);
  // first, then second.
  static XFORM Then(const XFORM& first, const XFORM& second);
  // The transform in force on dc (identity without one), then a turn by angle
  // about pivot: how a turned text or label is placed and hit-tested.
  static XFORM TurnAboutPivot(CDC* dc, CPoint pivot, int angle);
  // The placement of an aspect without its scales: its flips, then its turn and
  // the move to its point.
  static void SetXForm_Flip_Rotate(XFORM* out, PositionAspect aspect);
  // (x scale, 0, 0, y scale, 0, 0) of the aspect.
  static void SetXForm_Scale(XFORM* out, PositionAspect aspect);
  // The flips and the turn of the aspect about its own pivot; its scales are ignored.
  static void PrepareXFormForTransformationAroundAxis(PositionAspect aspect, XFORM& out);
  // t becomes: move by (dx, dy), then t.
  static void XForm_Shift(XFORM* t, double dx, double dy);
  // t becomes: scale by (sx, sy), then t.
  static void XForm_Scale(XFORM* t, double sx, double sy);
  // t becomes: turn by angle tenths and move the origin to p, then t. The two
  // integers are not used.
  static void XForm_Flip_Rotate(XFORM* t, const CPoint& p, double angle, int, int);
  static void TraceXForm(const CString&, XFORM&) {}

  // ---- lines, frames and marks (current pen unless told otherwise)
  // Without swap the line from (b, a) to (c, a); with swap from (a, b) to (a, c).
  static void LineHor(CDC* dc, bool swap, int a, int b, int c);
  // Without swap the line from (a, b) to (a, c); with swap from (b, a) to (c, a).
  static void LineVer(CDC* dc, bool swap, int a, int b, int c);
  // The outline of r, not filled.
  static void DrawRect(CDC* dc, CRect r);
  static void DrawLeaderLine(CDC* dc, const CPoint& a, const CPoint& b);
  // A line with a solid pen of width 1 in the colour.
  static void Draw_Helper_Line(CDC* dc, const CPoint& a, const CPoint& b, COLORREF color);
  // A line with the dashed line type of the line-type list (nothing without one).
  static void DrawDashLine(CDC* dc, CPoint a, CPoint b);
  // The closed outline of at least two points.
  static void DrawPoints(CDC* dc, const std::vector<CPoint>& points);
  // A polygon filled with a solid brush of the colour, outlined with the current pen.
  static void FillSolidPoly(CPaintDC* dc, CPoint* points, int count, COLORREF color);
  static void DrawLoweredFrame(CDC* dc, CRect r);
  static void DrawLoweredFrame2(CDC* dc, CRect r);
  // A disc under the outlet's number (marked outlets in another colour), then the
  // number centred on the point.
  static void DrawOutletNumber(CDC* dc, const CPoint* p, const CString* number, bool marked);
  // A small disc on an outlet.
  static void EmphasizeOutlet(CDC* dc, const CPoint* p);
  // The least and greatest x and y of the points (the greatest ones inclusive); an
  // empty rectangle for no points.
  static CRect PointsToRect(const POINT* points, int count);
  static CRect PointsToRect(const std::vector<CPoint>& points);

  // ---- texts. Alignment codes: 0 centred, 2 left, 6 right, others left.
  // One text at p turned in 90-degree steps, the font's height enlarged by 5/2;
  // returns the rectangle in which it was drawn.
  static CRect PrintText(CDC* dc, LOGFONT font, const CString* text, const CPoint* p, int angle, UINT alignment,
                         COLORREF color);
  // One text centred vertically in r, turned by turns × 45 degrees about the centre
  // of r and scaled by (sx, sy).
  static void PrintTextRect(CDC* dc, LOGFONT font, int turns, CString text, CRect r, UINT alignment, COLORREF color,
                            double sx, double sy);
  // A reference-grid label centred on (a, b), or on (b, a) with swap, in the
  // current font, colour and background mode.
  static void LetterInRefGrid(CDC* dc, bool swap, int a, int b, const CString& text);

  // ---- hatching and arrow heads
  // The lines of a hatch type (0 horizontal, 1 vertical, 2 and 3 diagonal, 4 and 5
  // crossed) across r with the current pen.
  static void FillHatchRect(CDC* dc, const CRect& r, int type, int spacing, CSize offset, double f1, double f2);
  // Hatches the inside of an outline (0 rectangle, 1 rounded rectangle with corner
  // ellipse size corner, 2 ellipse, 3 chord, 4 pie from start to end) bounded by r,
  // with the hatch of props in the colour (0: the line colour of props).
  static void HatchArea(CDC* dc, int kind, CPoint corner, CRect r, ObjProps props, COLORREF color, double f1,
                        double f2, CPoint start, CPoint end);
  // Hatches the inside of the polygon of the points.
  static void HatchPoly(CDC* dc, const POINT* points, int count, ObjProps props, COLORREF color, double f1,
                        double f2);
  // A point p given relative to the tip to of a line from "from", in the arrow's own
  // unscaled frame (x along the line, y across), turned with the line and scaled.
  static CPoint RotateAndScale(CPoint from, CPoint to, const CPoint& p, double sx, double sy);
  // The head of the kind at to, for a line arriving from from; atEnd tells the end
  // of a line from its start.
  static void SipkaWithoutStem(CDC* dc, ArrowType kind, CPoint from, CPoint to, COLORREF fill, bool atEnd,
                               double sx, double sy, double lengthFactor, double widthFactor);
  // A sample line from a to b with heads of the kind at both ends.
  static void SipkaFromPropertiesPanel(CDC* dc, ArrowType kind, CPoint a, CPoint b, COLORREF fill, int);

  // ---- papers and the printer. Paper sizes in millimetres; printer offsets and
  // areas in tenths of a millimetre.
  // The predefined papers: A2, A3, A4, letter, legal, ledger, with A0 and A1
  // before them when withLarge is set.
  static std::vector<std::shared_ptr<QPaperSize>> Get_Predefined_Paper_Sizes(bool withLarge);
  // The size of the first predefined paper (A0 and A1 included) of the code, else
  // of the first whose name's first word is that of name; (0, 0) when none is.
  static CSize Sniff_Page_Size(int code, const CString& name);
  // Whether the first words (the texts before the first blank) are equal, letter
  // case counting.
  static bool Form_Name_Match(const CString& a, const CString& b);
  // Turns the application's printer defaults to the orientation and, when dc is
  // given, has dc follow them. Nothing without printer defaults.
  static void SetupPrinterOri(EnumPageOri ori, CDC* dc);
  // Sets the paper of the application's printer defaults (ledger by its length
  // and width) and, when dc is given, has dc follow them. Nothing without
  // printer defaults.
  static void SetupPrinterPaperFormat(short code, CDC* dc);
  // The printer's offset of its printable area.
  static CPoint Get_Left_Top_Point_Printable_Area(CDC* printer);
  // The part of a sheet of the size that is both printable on the printer's
  // paper and inside the margins (out), and the printer's offset (origin). Unless
  // keep is set, the sheet and the offsets are turned to the orientation asked for.
  static void Get_Intersection_PA_DA(CRect& out, CPoint& origin, const CRect& margins, CSize size,
                                     const QPrinterSettings* printer, bool landscape, bool keep);
};

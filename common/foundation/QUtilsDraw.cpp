/*
 * Draws with GDI and works out geometry for drawing and printing: world transforms, lines and
 * frames, text, hatching, arrow heads, paper sizes and printer settings. The code keeps no state
 * of its own between calls; what lasts is in the device context handed in and, for the printer, in
 * the DEVMODE that PrinterInfo lends out. Drawing routines select their own pen, brush or font,
 * draw, and select the old one again before the local object is destroyed, because GDI does not
 * delete an object still in a context. Transforms are built from small matrices joined in a fixed
 * order, the one applied first to a point standing first. Hatches are ruled across a whole
 * rectangle and get their shape from a clip path, while arrow heads are described pointing right
 * and then turned into the direction of their line.
 */
#include "foundation/QUtilsDraw.h"

#include <cmath>
#include <utility>

#include "DC.h"
#include "PrinterInfo.h"
#include "drawing/ObjProps.h"
#include "drawing/QLins.h"
#include "foundation/QPrinterSettings.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsMath.h"

namespace {

// XFORM holds floats, and brace initialisation does not accept a double that is narrowed, hence
// the casts. A point maps to x' = x * m11 + y * m21 + dx and y' = x * m12 + y * m22 + dy.
XFORM MakeXForm(double m11, double m12, double m21, double m22, double dx, double dy) {
  return XFORM{static_cast<float>(m11), static_cast<float>(m12), static_cast<float>(m21),
               static_cast<float>(m22), static_cast<float>(dx),  static_cast<float>(dy)};
}

// Radians of an angle in tenths of a degree, with the sign that turns positive
// angles counterclockwise as seen on a page whose y axis points down.
double AngleRad(double tenths) { return tenths * 141.3716 / -81000.0; }

// The turn by angle tenths with the origin moved to (x, y).
XFORM RotateMove(double tenths, double x, double y) {
  // The factor is pi / 1800 with its sign changed: 900 tenths give about -1.5708, and the matrix
  // below then takes (1, 0) to (0, -1), which is up on the page.
  const double t = AngleRad(tenths);
  return MakeXForm(std::cos(t), std::sin(t), -std::sin(t), std::cos(t), x, y);
}

// Text formats of the alignment codes.
UINT AlignFormat(UINT alignment) {
  switch (alignment) {
    case 0: return DT_CENTER;
    case 6: return DT_RIGHT;
    default: return DT_LEFT;  // 2 and every other code
  }
}

void Line(CDC* dc, const POINT& a, const POINT& b) {
  dc->MoveTo(a);
  dc->LineTo(b);
}

// A polygon filled with a solid brush of the colour and no outline; the pen and
// brush of the context stay.
void FillTriangle(CDC* dc, const POINT* pts, COLORREF color) {
  CBrush brush;
  if (!brush.CreateSolidBrush(color)) return;
  CBrush* oldBrush = dc->SelectObject(&brush);
  CGdiObject* oldPen = dc->SelectStockObject(NULL_PEN);
  dc->Polygon(pts, 3);
  dc->SelectObject(oldPen);
  dc->SelectObject(oldBrush);
}

// A disc of the diameter centred on p, filled with the colour and not outlined.
void Disc(CDC* dc, const CPoint& p, int diameter, COLORREF color) {
  CBrush brush;
  if (!brush.CreateSolidBrush(color)) return;
  CBrush* oldBrush = dc->SelectObject(&brush);
  CGdiObject* oldPen = dc->SelectStockObject(NULL_PEN);
  // Halved as an integer, so an odd diameter loses one unit: 25 draws the same disc as 24.
  const int r = diameter / 2;
  dc->Ellipse(p.x - r, p.y - r, p.x + r, p.y + r);
  dc->SelectObject(oldPen);
  dc->SelectObject(oldBrush);
}

}  // namespace

// ---- world transforms

void QUtilsDraw::DrawTextSelectionFrame(CDC* dc, const CRect& box, COLORREF color) {
  if (!dc) return;
  CPen pen(PS_SOLID, 4, color);
  CPen* old = dc->SelectObject(&pen);
  // The margins differ from side to side: a box (100, 100, 200, 140) gets the frame (95, 97, 206,
  // 142).
  DrawRect(dc, CRect(box.left - 5, box.top - 3, box.right + 6, box.bottom + 2));
  dc->SelectObject(old);
}

// The last two members are c minus the turned c, which makes c the fixed point of the turn. The
// angle goes through Angle2Radians here and not through AngleRad, so the direction of the turn is
// the one that function gives.
XFORM QUtilsDraw::RotationAbout(int angle, CPoint c) {
  const double r = QUtilsConvert::Angle2Radians(angle);
  const double cs = std::cos(r);
  const double sn = std::sin(r);
  return XFORM{static_cast<float>(cs),
               static_cast<float>(sn),
               static_cast<float>(-sn),
               static_cast<float>(cs),
               static_cast<float>(c.x - c.x * cs + c.y * sn),
               static_cast<float>(c.y - c.y * cs - c.x * sn)};
}

// Applies first to a point and then second; exchanging the arguments gives another transform as
// soon as a turn or a scale meets a shift.
XFORM QUtilsDraw::Then(const XFORM& first, const XFORM& second) {
  XFORM out;
  CombineTransform(&out, &first, &second);
  return out;
}

// Computes the transform and leaves the context unchanged. The turn comes after the context's
// present transform, so pivot is meant in the coordinates that transform produces. Without a
// context the present transform counts as identity.
XFORM QUtilsDraw::TurnAboutPivot(CDC* dc, CPoint pivot, int angle) {
  XFORM current;
  ClearXForm(&current);
  if (dc) dc->GetWorldTransform(&current);
  PositionAspect toOrigin;
  toOrigin.m_x = -pivot.x;
  toOrigin.m_y = -pivot.y;
  PositionAspect back;
  back.m_x = pivot.x;
  back.m_y = pivot.y;
  back.m_angle = angle;
  XFORM shift;
  XFORM turn;
  // The pivot is first brought to the origin, since a turn leaves just the origin in place; the
  // second transform turns there and moves the pivot back.
  SetXForm_Flip_Rotate(&shift, toOrigin);
  SetXForm_Flip_Rotate(&turn, back);
  return Then(Then(current, shift), turn);
}

void QUtilsDraw::ClearXForm(XFORM* xf) {
  if (xf) *xf = MakeXForm(1, 0, 0, 1, 0, 0);
}

// A point is mirrored about the origin, then turned, then moved to the aspect's position. With
// m_flipH, 900 tenths and position (100, 50), the point (10, 0) becomes (-10, 0), then (0, 10),
// then (100, 60). The scales of the aspect take no part.
void QUtilsDraw::SetXForm_Flip_Rotate(XFORM* out, PositionAspect aspect) {
  if (!out) return;
  const XFORM flip = MakeXForm(aspect.m_flipH ? -1 : 1, 0, 0, aspect.m_flipV ? -1 : 1, 0, 0);
  const XFORM turn = RotateMove(aspect.m_angle, aspect.m_x, aspect.m_y);
  CombineTransform(out, &flip, &turn);
}

// Scales about the origin; position, angle and flips of the aspect are left out, so a caller who
// needs them has to combine this with SetXForm_Flip_Rotate.
void QUtilsDraw::SetXForm_Scale(XFORM* out, PositionAspect aspect) {
  if (out) *out = MakeXForm(aspect.m_scaleX, 0, 0, aspect.m_scaleY, 0, 0);
}

// Flips and turns about the aspect's own position: it is moved to the origin first, and
// SetXForm_Flip_Rotate ends by moving it back, so that point maps to itself. The aspect is a copy,
// so the caller's scales stay as they are.
void QUtilsDraw::PrepareXFormForTransformationAroundAxis(PositionAspect aspect, XFORM& out) {
  const XFORM toOrigin = MakeXForm(1, 0, 0, 1, -aspect.m_x, -aspect.m_y);
  aspect.m_scaleX = 1.0;
  aspect.m_scaleY = 1.0;
  XFORM place;
  SetXForm_Flip_Rotate(&place, aspect);
  CombineTransform(&out, &toOrigin, &place);
}

// The shift is put before what t already does, so dx and dy are in the coordinates that go into t:
// when t doubles, a shift by 10 moves the result by 20.
void QUtilsDraw::XForm_Shift(XFORM* t, double dx, double dy) {
  if (!t) return;
  const XFORM move = MakeXForm(1, 0, 0, 1, dx, dy);
  const XFORM old = *t;
  CombineTransform(t, &move, &old);
}

// Scales points before the old transform acts, so the shift already held in t is not scaled.
void QUtilsDraw::XForm_Scale(XFORM* t, double sx, double sy) {
  if (!t) return;
  const XFORM scale = MakeXForm(sx, 0, 0, sy, 0, 0);
  const XFORM old = *t;
  CombineTransform(t, &scale, &old);
}

// Points are turned about the origin and moved to p, and then go through the old transform; p is
// therefore in the coordinates that go into t. The angle is in tenths of a degree,
// counterclockwise when positive.
void QUtilsDraw::XForm_Flip_Rotate(XFORM* t, const CPoint& p, double angle, int, int) {
  if (!t) return;
  const XFORM turn = RotateMove(angle, p.x, p.y);
  const XFORM old = *t;
  CombineTransform(t, &turn, &old);
}

// ---- lines, frames and marks

void QUtilsDraw::LineHor(CDC* dc, bool swap, int a, int b, int c) {
  if (!dc) return;
  if (swap) {
    Line(dc, CPoint(a, b), CPoint(a, c));
  } else {
    Line(dc, CPoint(b, a), CPoint(c, a));
  }
}

void QUtilsDraw::LineVer(CDC* dc, bool swap, int a, int b, int c) {
  if (!dc) return;
  if (swap) {
    Line(dc, CPoint(b, a), CPoint(c, a));
  } else {
    Line(dc, CPoint(a, b), CPoint(a, c));
  }
}

// Four strokes with the pen in the context, back to the first corner. The inside is not filled,
// and the right and bottom edges lie on r.right and r.bottom themselves, where GDI's Rectangle
// would stop one short.
void QUtilsDraw::DrawRect(CDC* dc, CRect r) {
  if (!dc) return;
  dc->MoveTo(r.left, r.top);
  dc->LineTo(r.left, r.bottom);
  dc->LineTo(r.right, r.bottom);
  dc->LineTo(r.right, r.top);
  dc->LineTo(r.left, r.top);
}

void QUtilsDraw::DrawLeaderLine(CDC* dc, const CPoint& a, const CPoint& b) {
  if (dc) Line(dc, a, b);
}

void QUtilsDraw::Draw_Helper_Line(CDC* dc, const CPoint& a, const CPoint& b, COLORREF color) {
  if (!dc) return;
  CPen pen;
  if (!pen.CreatePen(PS_SOLID, 1, color)) return;
  CPen* old = dc->SelectObject(&pen);
  Line(dc, a, b);
  dc->SelectObject(old);
}

void QUtilsDraw::DrawDashLine(CDC* dc, CPoint a, CPoint b) {
  QLins* lins = QLins::GetInstance();
  if (!dc || !lins) return;
  CPen pen;
  // The dash pattern comes from the shared line types; when no pen can be made from it, nothing is
  // drawn.
  if (!lins->GetLinDashed().MakePen(pen, 2, 0, 1.0, 0)) return;
  CPen* old = dc->SelectObject(&pen);
  Line(dc, a, b);
  dc->SelectObject(old);
}

void QUtilsDraw::DrawPoints(CDC* dc, const std::vector<CPoint>& points) {
  if (!dc || points.size() < 2) return;
  // Starting at the last point closes the outline: for a, b, c the strokes run c to a, a to b, b
  // to c. Two points give the same line there and back.
  dc->MoveTo(points.back());
  for (const CPoint& p : points) dc->LineTo(p);
}

void QUtilsDraw::FillSolidPoly(CPaintDC* dc, CPoint* points, int count, COLORREF color) {
  if (!dc || !points || count < 1) return;
  CBrush brush;
  if (!brush.CreateSolidBrush(color)) return;
  CBrush* old = dc->SelectObject(&brush);
  // Polygon also strokes the outline with whatever pen the caller has selected, unlike
  // FillTriangle, which puts in the null pen.
  dc->Polygon(points, count);
  dc->SelectObject(old);
}

void QUtilsDraw::DrawLoweredFrame(CDC* dc, CRect r) {
  if (!dc) return;
  dc->FillSolidRect(&r, 0xFFFFFF);
  // Two nested one-unit frames with the darker colour at the top and left and the lighter one at
  // the bottom and right, which makes the area look sunk. The rectangle is a copy, so shrinking it
  // does not reach the caller.
  dc->Draw3dRect(&r, 0x808080, 0xFFFFFF);
  r.DeflateRect(1, 1);
  dc->Draw3dRect(&r, 0x404040, 0xC8D0D4);
}

void QUtilsDraw::DrawLoweredFrame2(CDC* dc, CRect r) {
  if (!dc) return;
  dc->FillSolidRect(&r, 0xFFFFFF);
  CPen* old = nullptr;
  // Right and bottom edges in the first colour, then left and top in the second.
  const auto frame = [&](const CRect& f, COLORREF bottomRight, COLORREF topLeft) {
    // Both pens live for one call of the lambda, so the caller's pen has to be selected again
    // before it returns. Changing the pen halfway keeps the current position, and the second pair
    // of edges goes on from the bottom left corner.
    CPen light(PS_SOLID, 3, bottomRight);
    CPen dark(PS_SOLID, 3, topLeft);
    CPen* prev = dc->SelectObject(&light);
    if (!old) old = prev;
    dc->MoveTo(f.right, f.top);
    dc->LineTo(f.right, f.bottom);
    dc->LineTo(f.left, f.bottom);
    dc->SelectObject(&dark);
    dc->LineTo(f.left, f.top);
    dc->LineTo(f.right, f.top);
    dc->SelectObject(old);
  };
  frame(r, 0xFFFFFF, 0x808080);
  // The inner frame is one device pixel further in whatever the mapping mode; shrinking in logical
  // units would give a distance that changes with the zoom.
  dc->LPtoDP(&r);
  r.DeflateRect(1, 1);
  dc->DPtoLP(&r);
  frame(r, 0xC8D0D4, 0x404040);
}

void QUtilsDraw::DrawOutletNumber(CDC* dc, const CPoint* p, const CString* number, bool marked) {
  if (!dc || !p) return;
  // COLORREF has red in its lowest byte: 0x7F7FFF is a light red for a marked outlet, 0x00FFFF is
  // yellow for the others.
  Disc(dc, *p, 24, marked ? 0x7F7FFF : 0x00FFFF);
  if (!number) return;
  LOGFONT lf{};
  // PrintText multiplies the height by 5 / 2, so the font is made with -35 / 2 = -17; the negative
  // sign asks for character height rather than cell height.
  lf.lfHeight = -7;
  lf.lfWeight = 300;
  lf.lfCharSet = DEFAULT_CHARSET;
  SetLogFontFace(lf, L"Arial");
  // Angle 0 and alignment 0 centre the number on the disc's centre.
  PrintText(dc, lf, number, p, 0, 0, 0x008000);
}

void QUtilsDraw::EmphasizeOutlet(CDC* dc, const CPoint* p) {
  if (dc && p) Disc(dc, *p, 10, 0x00C8FD);
}

// Right and bottom are the largest coordinates themselves, not one past them, so a single point or
// a straight horizontal or vertical row gives a rectangle without area.
CRect QUtilsDraw::PointsToRect(const POINT* points, int count) {
  if (!points || count < 1) return CRect();
  CRect r(points[0].x, points[0].y, points[0].x, points[0].y);
  for (int i = 1; i < count; ++i) {
    r.left = std::min(r.left, points[i].x);
    r.top = std::min(r.top, points[i].y);
    r.right = std::max(r.right, points[i].x);
    r.bottom = std::max(r.bottom, points[i].y);
  }
  return r;
}

CRect QUtilsDraw::PointsToRect(const std::vector<CPoint>& points) {
  return PointsToRect(points.data(), static_cast<int>(points.size()));
}

// ---- texts

CRect QUtilsDraw::PrintText(CDC* dc, LOGFONT font, const CString* text, const CPoint* p, int angle, UINT alignment,
                            COLORREF color) {
  if (!p) return CRect();
  CRect rect(*p, *p);
  if (!dc || !text) return rect;

  font.lfHeight = font.lfHeight * 5 / 2;
  // Turns count eighths of a circle: 2 is 90 degrees, 4 is 180 and 6 is 270, written as -900
  // tenths. Odd eighths are drawn level, with the measured corner left at p.
  const int turns = QUtilsConvert::Angle2Turns(angle);
  switch (turns) {
    case 2: font.lfEscapement = 900; break;
    case 4: font.lfEscapement = 1800; break;
    case 6: font.lfEscapement = -900; break;
    default: font.lfEscapement = 0; break;
  }
  CFont cf;
  if (!cf.CreateFontIndirect(&font)) return rect;
  CFont* oldFont = dc->SelectObject(&cf);

  // Measuring starts from an empty rectangle at p, so the result has its top left corner at p and
  // the text's own size.
  dc->DrawText(*text, &rect, DT_CALCRECT | DT_NOPREFIX);
  const int w = rect.Width();
  const int h = rect.Height();
  // Moves the corner where the turned text begins so that its middle falls on p. For text 40 wide
  // and 10 high at turn 2, which runs upwards, the start goes 5 left and 20 down, and the text
  // spans 20 above to 20 below p.
  switch (turns) {
    case 0: rect.OffsetRect(-w / 2, -h / 2); break;
    case 2: rect.OffsetRect(-std::abs(h / 2), std::abs(w / 2)); break;
    case 4: rect.OffsetRect(std::abs(w / 2), std::abs(h / 2)); break;
    case 6: rect.OffsetRect(std::abs(h / 2), -w / 2); break;
    default: break;
  }

  dc->SetTextColor(color);
  CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  // DT_NOCLIP is needed because turned text leaves the unturned rectangle; DT_NOPREFIX draws an
  // ampersand as it stands.
  dc->DrawText(*text, &rect, AlignFormat(alignment) | DT_NOCLIP | DT_EXPANDTABS | DT_NOPREFIX);
  dc->SetBkMode(oldMode);
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldFont);
  return rect;
}

// Unlike PrintText, this turns the text by a world transform, so any count of eighths works, and
// it uses the font height as given. The world transform, font, brush and background mode are put
// back at the end; the text colour and the advanced graphics mode stay.
void QUtilsDraw::PrintTextRect(CDC* dc, LOGFONT font, int turns, CString text, CRect r, UINT alignment,
                               COLORREF color, double sx, double sy) {
  if (!dc) return;
  // The turn goes about the centre of the rectangle as given.
  const int cx = (r.left + r.right) / 2;
  const int cy = (r.top + r.bottom) / 2;
  r.NormalizeRect();
  CFont cf;
  if (!cf.CreateFontIndirect(&font)) return;
  CFont* oldFont = dc->SelectObject(&cf);

  CRect measured = r;
  dc->DrawText(text, &measured, DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX);
  // Text lower than the rectangle is centred by moving the whole rectangle down: 40 in 100 moves
  // it by 30. Taller text stays at the top edge.
  const int down = (r.Height() - measured.Height()) / 2;
  if (down > 0) r.OffsetRect(0, down);
  // After a quarter turn the lines run along the height of the rectangle, so a tall one is widened
  // about its centre to that length; 40 by 100 grows by 30 on each side. Without this the text
  // would be clipped to the narrow width, as DT_NOCLIP is not used here.
  if ((turns / 2) % 2 != 0 && r.Height() > r.Width()) {
    const int grow = (r.Height() - r.Width()) / 2;
    r.InflateRect(grow, 0);
  }

  // World transforms work in advanced mode alone, so this must come before any of them is read or
  // changed.
  if (!dc->SetGraphicsMode(GM_ADVANCED)) {
    dc->SelectObject(oldFont);
    return;
  }
  XFORM saved;
  dc->GetWorldTransform(&saved);
  if (sx != 1.0 || sy != 1.0) {
    const XFORM scale = MakeXForm(sx, 0, 0, sy, 0, 0);
    // A left multiplication acts before what is already set. As the turn is multiplied in last,
    // text is turned first, then scaled, then put through the caller's transform; cx and cy are
    // therefore unscaled coordinates.
    dc->ModifyWorldTransform(&scale, MWT_LEFTMULTIPLY);
  }
  // 141.4 / 180 is close to pi / 4, one eighth of a circle; the minus sign makes positive turns
  // counterclockwise with y pointing down.
  const double t = -turns * 141.4 / 180.0;
  const double c = std::cos(t);
  const double s = std::sin(t);
  const XFORM turn = MakeXForm(c, s, -s, c, cx - cx * c + cy * s, cy - cy * c - cx * s);
  dc->ModifyWorldTransform(&turn, MWT_LEFTMULTIPLY);

  dc->SetTextColor(color);
  CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  dc->DrawText(text, &r, AlignFormat(alignment) | DT_EXPANDTABS | DT_NOPREFIX);
  dc->SetBkMode(oldMode);
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldFont);
  dc->SetWorldTransform(&saved);
}

void QUtilsDraw::LetterInRefGrid(CDC* dc, bool swap, int a, int b, const CString& text) {
  if (!dc) return;
  const CPoint p = swap ? CPoint(b, a) : CPoint(a, b);
  // The text is measured from p and then moved back by half its size, so p becomes its centre.
  // Font and colour are those already in the context.
  CRect rect(p, p);
  dc->DrawText(text, &rect, DT_CALCRECT | DT_NOPREFIX);
  rect.OffsetRect(-rect.Width() / 2, -rect.Height() / 2);
  dc->DrawText(text, &rect, DT_CENTER | DT_NOCLIP | DT_EXPANDTABS | DT_NOPREFIX);
}

// ---- hatching

void QUtilsDraw::FillHatchRect(CDC* dc, const CRect& r, int type, int spacing, CSize offset, double f1, double f2) {
  if (!dc || spacing == 0 || type < 0 || type > 5) return;
  if (type == 4) {
    FillHatchRect(dc, r, 0, spacing, offset, f1, f2);
    FillHatchRect(dc, r, 1, spacing, offset, f1, f2);
    return;
  }
  if (type == 5) {
    FillHatchRect(dc, r, 2, spacing, offset, f1, f2);
    FillHatchRect(dc, r, 3, spacing, offset, f1, f2);
    return;
  }
  // With spacing 5 an offset of 7 gives 2 and one of -7 gives -2; a negative rest puts the first
  // line just before the edge, so no gap opens there.
  const int ox = offset.cx % spacing;  // the sign of the offset stays
  const int oy = offset.cy % spacing;
  const int h = r.bottom - r.top;
  // A step that is not positive would never get across: nothing is drawn then.
  switch (type) {
    case 0: {
      const int step = QUtilsMath::Round(spacing * f1);
      if (step <= 0) return;
      // The counter is 64 bits wide so that adding the step near the limit of int cannot overflow
      // before the comparison ends the loop.
      for (long long y = r.top + oy; y < r.bottom; y += step) {
        Line(dc, CPoint(r.left, static_cast<int>(y)), CPoint(r.right, static_cast<int>(y)));
      }
      break;
    }
    case 1: {
      const int step = QUtilsMath::Round(spacing * f2);
      if (step <= 0) return;
      for (long long x = r.left + ox; x < r.right; x += step) {
        Line(dc, CPoint(static_cast<int>(x), r.top), CPoint(static_cast<int>(x), r.bottom));
      }
      break;
    }
    default: {
      const double g = (f2 + f1) * spacing * 0.5;
      // Neighbouring 45 degree lines at distance g are g times the root of 2 apart along a
      // horizontal edge: a spacing of 20 with both factors 1 steps by 28.
      const int step = MulDiv(QUtilsMath::Round(g), 141, 100);
      if (step <= 0) return;
      if (type == 2) {
        // These lines fall to the left by the full height h, so the top end has to run on to right
        // + h for the bottom right corner to be covered.
        for (long long x = r.left + ox - oy + 1; x < static_cast<long long>(r.right) + h; x += step) {
          Line(dc, CPoint(static_cast<int>(x), r.top), CPoint(static_cast<int>(x - h), r.bottom));
        }
      } else {
        // These lines fall to the right, so they start h before the left edge to reach the bottom
        // left corner.
        for (long long x = static_cast<long long>(r.left) + ox - oy + 1 - h; x < r.right; x += step) {
          Line(dc, CPoint(static_cast<int>(x), r.top), CPoint(static_cast<int>(x + h), r.bottom));
        }
      }
      break;
    }
  }
}

namespace {

// Draws the hatch of props across r, clipped to the outline that draw records
// into a path. The caller's clip region is given back afterwards.
template <class Outline>
void HatchInside(CDC* dc, const CRect& outlineRect, const CRect& hatchRect, const ObjProps& props, COLORREF color,
                 double f1, double f2, Outline outline) {
  CPen pen;
  // Colour 0 means the line colour of props, so black hatching comes about through a black line
  // colour.
  if (!pen.CreatePen(PS_SOLID, props.m_hatchPenSize, color ? color : props.m_lineColor)) return;
  CPen* old = dc->SelectObject(&pen);
  // Saved after the pen is selected, so the restore below brings back the clip but keeps the hatch
  // pen, which is then taken out separately.
  const int saved = dc->SaveDC();
  // Between BeginPath and EndPath the shape is recorded instead of drawn. RGN_COPY then replaces
  // the caller's clip with it, which is why the state had to be saved first.
  dc->BeginPath();
  outline(outlineRect);
  dc->EndPath();
  dc->SelectClipPath(RGN_COPY);
  QUtilsDraw::FillHatchRect(dc, hatchRect, props.m_hatchType, props.m_hatchSpacing,
                            CSize(props.m_hatchOffsetX, props.m_hatchOffsetY), f1, f2);
  if (saved) {
    dc->RestoreDC(saved);
  } else {
    // With no saved state to return to, the clip is removed altogether, so that later drawing is
    // not confined to the outline.
    dc->SelectClipRgnNull();
  }
  dc->SelectObject(old);
}

}  // namespace

void QUtilsDraw::HatchArea(CDC* dc, int kind, CPoint corner, CRect r, ObjProps props, COLORREF color, double f1,
                           double f2, CPoint start, CPoint end) {
  if (!dc || kind < 0 || kind > 4 || !props.IsHatch()) return;
  r.NormalizeRect();
  // The clip outline lies one unit inside the shape, while the hatch lines are ruled across the
  // full rectangle and cut off at the outline.
  r.DeflateRect(1, 1);
  CRect hatchRect = r;
  hatchRect.InflateRect(1, 1);
  HatchInside(dc, r, hatchRect, props, color, f1, f2, [&](const CRect& o) {
    // The corner matters for kind 1, start and end for the chord and the pie; the other kinds
    // ignore them.
    switch (kind) {
      case 0: dc->Rectangle(&o); break;
      case 1: dc->RoundRect(&o, corner); break;
      case 2: dc->Ellipse(&o); break;
      case 3: dc->Chord(&o, start, end); break;
      default: dc->Pie(&o, start, end); break;
    }
  });
}

void QUtilsDraw::HatchPoly(CDC* dc, const POINT* points, int count, ObjProps props, COLORREF color, double f1,
                           double f2) {
  if (!dc || !points || count < 1 || !props.IsHatch()) return;
  const CRect r = PointsToRect(points, count);
  HatchInside(dc, r, r, props, color, f1, f2, [&](const CRect&) { dc->Polygon(points, count); });
}

// ---- arrow heads

CPoint QUtilsDraw::RotateAndScale(CPoint from, CPoint to, const CPoint& p, double sx, double sy) {
  const int l = QUtilsMath::Round(from.x / sx);
  const int m = QUtilsMath::Round(to.x / sx);
  const int u = QUtilsMath::Round(from.y / sy);
  const int v = QUtilsMath::Round(to.y / sy);
  const double theta = std::atan2(static_cast<double>(v - u), static_cast<double>(m - l));
  const double dx = static_cast<double>(p.x) - to.x;
  const double dy = static_cast<double>(p.y) - to.y;
  const double rho = std::hypot(dx, dy);
  const double phi = std::atan2(dy, dx);
  return CPoint(QUtilsMath::Round(sx * (rho * std::cos(phi + theta) + m)),
                QUtilsMath::Round(sy * (rho * std::sin(phi + theta) + v)));
}

// Draws the head at to; for the other end of a line the caller exchanges from and to and passes
// atEnd false. Kinds that belong to one end return at once when atEnd is false. Open strokes use
// the pen in the context.
void QUtilsDraw::SipkaWithoutStem(CDC* dc, ArrowType kind, CPoint from, CPoint to, COLORREF fill, bool atEnd,
                                  double sx, double sy, double lengthFactor, double widthFactor) {
  if (!dc) return;
  const int a14 = QUtilsMath::Round(14 * lengthFactor);
  const int a24 = QUtilsMath::Round(24 * lengthFactor);
  const int a40 = QUtilsMath::Round(40 * lengthFactor);
  const int w6 = QUtilsMath::Round(6 * widthFactor);
  const int w10 = QUtilsMath::Round(10 * widthFactor);
  const int w14 = QUtilsMath::Round(14 * widthFactor);
  // Offsets from the tip along and across the arrow: negative dx lies back along the line,
  // positive dx beyond the tip.
  const auto P = [&](int dx, int dy) { return RotateAndScale(from, to, CPoint(to.x + dx, to.y + dy), sx, sy); };
  const CPoint tip = to;

  switch (kind) {
    case ArrowOpen:
      if (!atEnd) return;
      [[fallthrough]];
    case ArrowOpenBoth:
      Line(dc, tip, P(-a24, -w10));
      Line(dc, tip, P(-a24, w10));
      break;
    case ArrowFilled:
      if (!atEnd) return;
      [[fallthrough]];
    case ArrowFilledBoth: {
      const POINT tri[3] = {tip, P(-a24, -w6), P(-a24, w6)};
      dc->MoveTo(tri[0]);
      dc->LineTo(tri[1]);
      dc->LineTo(tri[2]);
      dc->LineTo(tri[0]);
      FillTriangle(dc, tri, fill);
      break;
    }
    case ArrowNarrow:
      if (atEnd) {
        Line(dc, tip, P(-a24, -w6));
        Line(dc, tip, P(-a24, w6));
      } else {
        // At the start of the line the strokes lie beyond the tip, outside the line, so both heads
        // point the same way, from start to end.
        Line(dc, P(a24, -w6), tip);
        Line(dc, P(a24, w6), tip);
      }
      break;
    case ArrowLong:
      Line(dc, tip, P(-a40, -w10));
      Line(dc, tip, P(-a40, w10));
      break;
    case ArrowHollow: {
      if (!atEnd) return;
      const POINT tri[3] = {tip, P(-a24, -w10), P(-a24, w10)};
      // The white filling comes first to hide the stem below the head; the outline drawn
      // afterwards stays whole.
      FillTriangle(dc, tri, 0xFFFFFF);
      dc->MoveTo(tri[0]);
      dc->LineTo(tri[1]);
      dc->LineTo(tri[2]);
      dc->LineTo(tri[0]);
      break;
    }
    case ArrowSetBack: {
      // The apex is 160 units back from the tip, a distance the length factor does not change, and
      // the strokes open towards the tip, so this head points back along the line.
      const CPoint apex = P(-160, 0);
      Line(dc, apex, P(-160 + a40, -w10));
      Line(dc, apex, P(-160 + a40, w10));
      break;
    }
    case ArrowTick:
      Line(dc, P(a14, -w14), P(-a14, w14));
      break;
    default:
      break;  // no head
  }
}

void QUtilsDraw::SipkaFromPropertiesPanel(CDC* dc, ArrowType kind, CPoint a, CPoint b, COLORREF fill, int) {
  if (!dc) return;
  // Room for the heads at half size: the ends are drawn in by 7, or by 21 at the start for
  // ArrowNarrow, whose strokes lie outside the line. ArrowSetBack lengthens the line by 120 at
  // each end, which puts its apexes 40 inside a and b.
  const CPoint start(kind == ArrowNarrow ? a.x + 21 : kind == ArrowSetBack ? a.x - 120 : a.x + 7, a.y);
  const CPoint end(kind == ArrowSetBack ? b.x + 120 : b.x - 7, b.y);
  Line(dc, start, end);
  SipkaWithoutStem(dc, kind, start, end, fill, true, 1.0, 1.0, 0.5, 0.5);
  SipkaWithoutStem(dc, kind, end, start, fill, false, 1.0, 1.0, 0.5, 0.5);
}

// ---- papers and the printer

namespace {
constexpr int kTenthsMmPerInch = 254;
constexpr short kLedgerByLength = 1000;  // the paper code with which ledger is set by its size
// In tenths of a millimetre, as DEVMODE wants it: 17 inches * 254 = 4318, and 11 * 254 = 2794 for
// the width.
constexpr short kLedgerLength = 4318;
constexpr short kLedgerWidth = 2794;

// The text before the first blank, or the whole text.
CString FirstWord(const CString& s) {
  const int blank = s.Find(L' ');
  return blank < 0 ? s : s.Left(blank);
}

// Device pixels to tenths of a millimetre, truncating; 0 without a resolution.
int PixelsToTenthsMm(int pixels, int dpi) {
  // Multiplied in 64 bits before dividing: 100 pixels at 600 dpi give 25400 / 600 = 42, that is
  // 4.2 mm.
  return dpi > 0 ? static_cast<int>(static_cast<long long>(pixels) * kTenthsMmPerInch / dpi) : 0;
}
}  // namespace

// Sizes are in whole millimetres, upright, width first, although the names give the long side
// first. The first word of each name is what Form_Name_Match compares, so it has to stay distinct.
std::vector<std::shared_ptr<QPaperSize>> QUtilsDraw::Get_Predefined_Paper_Sizes(bool withLarge) {
  std::vector<std::shared_ptr<QPaperSize>> papers;
  if (withLarge) {
    papers.push_back(std::make_shared<QPaperSize>(PAPER_A0, L"A0 (1189 x 841 mm)", CSize(841, 1189)));
    papers.push_back(std::make_shared<QPaperSize>(PAPER_A1, L"A1 (841 x 594 mm)", CSize(594, 841)));
  }
  papers.push_back(std::make_shared<QPaperSize>(DMPAPER_A2, L"A2 (594 x 420 mm)", CSize(420, 594)));
  papers.push_back(std::make_shared<QPaperSize>(DMPAPER_A3, L"A3 (420 x 297 mm)", CSize(297, 420)));
  papers.push_back(std::make_shared<QPaperSize>(DMPAPER_A4, L"A4 (297 x 210 mm)", CSize(210, 297)));
  papers.push_back(std::make_shared<QPaperSize>(DMPAPER_LETTER, L"letter (11 x 8.5\")", CSize(216, 279)));
  papers.push_back(std::make_shared<QPaperSize>(DMPAPER_LEGAL, L"legal (14 x 8.5\")", CSize(216, 356)));
  papers.push_back(std::make_shared<QPaperSize>(DMPAPER_LEDGER, L"ledger (17 x 11\")", CSize(279, 439)));
  return papers;
}

// A matching code wins over the name, whichever paper the name suggests; the name is tried after
// all codes have failed. A size of (0, 0) tells the caller that the paper is unknown.
CSize QUtilsDraw::Sniff_Page_Size(int code, const CString& name) {
  const auto papers = Get_Predefined_Paper_Sizes(true);
  for (const auto& paper : papers)
    if (paper->m_code == code) return paper->m_size;
  for (const auto& paper : papers)
    if (Form_Name_Match(paper->m_name, name)) return paper->m_size;
  return CSize(0, 0);
}

// "A4 (297 x 210 mm)" matches any other name whose first word is "A4".
bool QUtilsDraw::Form_Name_Match(const CString& a, const CString& b) { return FirstWord(a) == FirstWord(b); }

void QUtilsDraw::SetupPrinterOri(EnumPageOri ori, CDC* dc) {
  DEVMODE* dm = PrinterInfo::GetPrinterDefaults();
  if (!dm) return;
  dm->dmOrientation = ori == PAGE_ORI_LANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  // A driver heeds a DEVMODE member when its bit in dmFields is set. The notification comes last,
  // once the structure is complete.
  dm->dmFields |= DM_ORIENTATION;
  PrinterInfo::NotifyPrinterDefaultsChanged(dc);
}

void QUtilsDraw::SetupPrinterPaperFormat(short code, CDC* dc) {
  DEVMODE* dm = PrinterInfo::GetPrinterDefaults();
  if (!dm) return;
  dm->dmFields |= DM_PAPERSIZE;
  // Ledger is given by its measures under a code of its own, so the length and width bits must be
  // set with it.
  if (code == DMPAPER_LEDGER) {
    dm->dmPaperSize = kLedgerByLength;
    dm->dmPaperLength = kLedgerLength;
    dm->dmPaperWidth = kLedgerWidth;
    dm->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
  } else {
    // A length and width left from ledger would override the paper's code.
    dm->dmPaperSize = code;
    dm->dmFields &= ~(DM_PAPERLENGTH | DM_PAPERWIDTH);
  }
  PrinterInfo::NotifyPrinterDefaultsChanged(dc);
}

// The margin the printer cannot reach, in tenths of a millimetre; each axis is converted with its
// own resolution.
CPoint QUtilsDraw::Get_Left_Top_Point_Printable_Area(CDC* printer) {
  if (!printer) return CPoint(0, 0);
  return CPoint(PixelsToTenthsMm(printer->GetDeviceCaps(PHYSICALOFFSETX), printer->GetDeviceCaps(LOGPIXELSX)),
                PixelsToTenthsMm(printer->GetDeviceCaps(PHYSICALOFFSETY), printer->GetDeviceCaps(LOGPIXELSY)));
}

// Gives the part of the page that can be printed and also lies within the margins, in tenths of a
// millimetre. The size and margins come in whole millimetres, and margins holds four widths, not a
// rectangle. For offsets of 40, size 200 x 287, margins of 10 and paper of 2100 x 2970, the
// printable (40, 40, 2040, 2910) meets (100, 100, 2000, 2870), and out is the latter.
void QUtilsDraw::Get_Intersection_PA_DA(CRect& out, CPoint& origin, const CRect& margins, CSize size,
                                        const QPrinterSettings* printer, bool landscape, bool keep) {
  const QPrinterSettings paper = printer ? *printer : QPrinterSettings();
  int ox = paper.m_physOffsetX, oy = paper.m_physOffsetY;
  int cx = size.cx, cy = size.cy;
  // A size lying the other way than asked is turned, and the offsets with it, unless keep forbids
  // it. A square counts as upright.
  if (!keep && (cx > cy) != landscape) {
    std::swap(cx, cy);
    std::swap(ox, oy);
  }
  origin = CPoint(ox, oy);
  const CRect printable(ox, oy, ox + 10 * cx, oy + 10 * cy);
  const CRect drawing(10 * margins.left, 10 * margins.top, paper.m_paperSizeX - 10 * margins.right,
                      paper.m_paperSizeY - 10 * margins.bottom);
  out.IntersectRect(printable, drawing);  // empty when they do not meet
}

/*
 * Turns and mirrors drawing objects without touching their stored rectangle, which stays upright
 * while m_angle (tenths of a degree) and two flip flags describe how it is seen.
 * PrepareXFormForTransformation builds the transform from that upright frame to the document;
 * drawing of handles applies it, and hit tests and handle drags apply its inverse to the mouse
 * point. After a drag the rectangle is shifted so that the side not dragged stays put on the
 * screen.
 */
#include "drawing/IRotateFlip.h"

#include <algorithm>
#include <cstdlib>

#include "DC.h"
#include "KeyState.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsDraw.h"

namespace {
// The 15-degree steps of turning by the rotation handle.
constexpr int kRotateStep = 150;
}  // namespace

void IRotateFlip::NormalizeAngle() { QUtilsMath::NormalizeAngle(m_angle); }

void IRotateFlip::TurnAbout(CPoint centre, int degrees) {
  RotateCenters(centre, degrees);
  // degrees is in whole degrees and m_angle in tenths, so 90 adds 900.
  m_angle += degrees * 10;
  NormalizeAngle();
}

void IRotateFlip::ToggleHorizontal(int) { m_bFlipHor = m_bFlipHor ? 0 : 1; }

void IRotateFlip::ToggleVertical(int) { m_bFlipVer = m_bFlipVer ? 0 : 1; }

int IRotateFlip::GetTurns() const {
  // One turn is 45 degrees: 900 gives 2, while 300 lies between the steps and gives -1.
  if (m_angle % 450 != 0) return -1;
  int turns = m_angle / 450;
  QUtilsMath::NormalizeTurns(turns);
  return turns;
}

bool IRotateFlip::Is_Rotate_Handle(int n) { return n == 9; }

CPoint IRotateFlip::GetHandle(int n) {
  if (n == 9) {
    return CPoint(QUtilsMath::Round((m_position.left.ToDouble() + m_position.right.ToDouble()) / 2),
                  QUtilsMath::Round(m_position.top.ToDouble() - DIST_9TH_HANDLE));
  }
  return CDrawObj::GetHandle(n);
}

CursorKind IRotateFlip::GetHandleCursor(int n) {
  if (n == 9) return CursorKind::Rotate;
  int k = 0;
  switch (n) {
    case 2:
    case 6: k = 3; break;
    case 3:
    case 7: k = 2; break;
    case 4:
    case 8: k = 1; break;
    default: k = 0; break;
  }
  // Adds the angle as 45-degree steps, rounded to the nearest; 225 is half a step, and the sign is
  // split because integer division truncates towards zero. Handle 2 at angle 900 starts at 3,
  // becomes 5 and wraps to 1, the west-east cursor.
  k += m_angle >= 0 ? (m_angle + 225) / 450 : (m_angle - 225) / 450;
  QUtilsMath::NormalizeNumber(k, 4);
  switch (k) {
    case 1: return CursorKind::SizeWE;
    case 2: return CursorKind::SizeNESW;
    case 3: return CursorKind::SizeNS;
    default: return CursorKind::SizeNWSE;
  }
}

void IRotateFlip::PrepareXFormForTransformation(CDC* dc, XFORM& out) const {
  XFORM own;
  QUtilsDraw::ClearXForm(&own);
  if (dc) dc->GetWorldTransform(&own);

  const CPoint axis = GetAxis();
  PositionAspect aspect;
  aspect.m_x = axis.x;
  aspect.m_y = axis.y;
  aspect.m_angle = m_angle;
  // The flips go in crosswise, m_bFlipHor to m_flipV, exactly as in MoveHandleToCommon. The two
  // places must agree, or a dragged shape would be placed by another mirror than the one it is
  // drawn with.
  aspect.m_flipV = m_bFlipHor;
  aspect.m_flipH = m_bFlipVer;

  XFORM toOrigin;
  QUtilsDraw::ClearXForm(&toOrigin);
  toOrigin.eDx = static_cast<float>(-axis.x);
  toOrigin.eDy = static_cast<float>(-axis.y);
  XFORM place;
  QUtilsDraw::SetXForm_Flip_Rotate(&place, aspect);
  XFORM object;
  // CombineTransform applies its second argument first, then the third: the axis goes to the
  // origin before flip and turn, and the transform of dc comes last.
  CombineTransform(&object, &toOrigin, &place);
  CombineTransform(&out, &object, &own);
}

bool IRotateFlip::RotateSpaceToDrawHandles(CDC* dc) const {
  if (!dc) return true;
  // A world transform can be set only in advanced graphics mode. It stays on dc, and a second call
  // would add the turn again, so the caller restores the old transform between objects.
  if (dc->SetGraphicsMode(GM_ADVANCED)) {
    XFORM xf;
    PrepareXFormForTransformation(dc, xf);
    dc->SetWorldTransform(&xf);
  }
  return true;
}

void IRotateFlip::RecalcPointForHitTest(CPoint& p) const {
  XFORM xf;
  // Without a device context the result holds only the object's own flip and turn, which is what a
  // point in document units needs.
  PrepareXFormForTransformation(nullptr, xf);
  QUtilsMath::InvertXForm(xf);
  QUtilsMath::Transform(xf, p);
}

int IRotateFlip::Intersects(const CPoint& p, int tolerance) {
  CPoint local = p;
  RecalcPointForHitTest(local);
  return CDrawObj::Intersects(local, tolerance);
}

int IRotateFlip::Intersects(const CRect& r) const {
  return QUtilsMath::Intersects_Rect_Rect(r, GetPosition(), m_angle, m_position.CenterPoint()) ? 1 : 0;
}

CRect IRotateFlip::GetInvalidateRect() {
  CRect r = GetPosition();
  TurnRect(r, QUtilsConvert::Angle2Turns(m_angle));
  return r;
}

CSize IRotateFlip::GetSize() {
  CRect r = GetPosition();
  if (m_angle == 900 || m_angle == -900) TurnRect(r, 2);
  // Measures the reach from the document origin, not width and height: 10 to 50 across and 20 to
  // 40 down gives 52 by 42.
  return CSize(std::max(std::abs(r.left), std::abs(r.right)) + 2, std::max(std::abs(r.top), std::abs(r.bottom)) + 2);
}

void IRotateFlip::Move_Position_To_New_Center(CPoint c) { m_position.OffsetRect(c - m_position.CenterPoint()); }

void IRotateFlip::MoveHandleToCommon(int& n, CPoint p, int ratio) {
  const CPoint a0 = GetAxis();
  if (n == 9) {
    // Uses the untransformed point, since the new angle is absolute. The quarter turn is added
    // because this handle stands above the shape, not beside it.
    int angle = QUtilsMath::GetAngleTenths(p, a0) + 900;
    // GetKeyState is negative while the key is down, so holding Shift turns freely and otherwise
    // the angle snaps.
    if (GetKeyState(VK_SHIFT) >= 0) angle = QUtilsMath::RoundAngle(angle, kRotateStep);
    QUtilsMath::NormalizeAngle(angle);
    m_angle = angle;
    return;
  }

  RecalcPointForHitTest(p);
  // Even handles are the middles of the sides, odd ones the corners.
  if (n % 2 == 0) {
    MoveAbscissa(n, p, ratio == 0);
  } else if (ratio != 0) {
    MoveCorner(n, p, ratio);
  } else {
    MoveCorner(n, p);
  }

  // Keep the undragged side in place on the screen: the new centre, turned about
  // the old one, is where the centre goes.
  CPoint a1 = GetAxis();
  // The resize moved the centre in the upright frame; at angle 900 a shift of 20 sideways must
  // become one of 20 up or down.
  PositionAspect aspect;
  aspect.m_x = a0.x;
  aspect.m_y = a0.y;
  aspect.m_angle = m_angle;
  aspect.m_flipV = m_bFlipHor;
  aspect.m_flipH = m_bFlipVer;
  XFORM around;
  QUtilsDraw::PrepareXFormForTransformationAroundAxis(aspect, around);
  QUtilsMath::Transform(around, a1);
  m_position.OffsetRect(a1 - m_position.CenterPoint());
  // Dragging a side past the opposite one leaves the edges exchanged, so they are put in order
  // last.
  m_position.NormalizeRect();
}

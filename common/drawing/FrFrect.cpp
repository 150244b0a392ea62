/*
 * Implements the edge arithmetic of a rectangle held in fractional lengths. Moving, inflating and
 * scaling work on the QNumber edges directly, while the conversions to CPoint and CRect round only
 * their result, so repeated moves do not collect rounding errors. NormalizeRect is the exception,
 * as it can round a stored edge.
 */
#include "drawing/FrFrect.h"

void FrFrect::SetRectEmpty() { left = top = right = bottom = QNumber(); }

void FrFrect::SetRect(CPoint a, CPoint b) {
  left = QNumber(a.x);
  top = QNumber(a.y);
  right = QNumber(b.x);
  bottom = QNumber(b.y);
}

void FrFrect::SetRect(QPoint a, QPoint b) {
  left = a.x;
  top = a.y;
  right = b.x;
  bottom = b.y;
}

// Both sizes must be zero: a horizontal line, with top equal to bottom but different left and
// right, is not empty.
BOOL FrFrect::IsRectEmpty() const { return left == right && top == bottom; }

void FrFrect::NormalizeRect() {
  // The axes are handled separately. Left 10.6 and right 3.2 become left 3.2 and right 11.
  if (left > right) {
    const int moved = left.ToInt_Rounded();
    left = right;
    right = QNumber(moved);
  }
  if (top > bottom) {
    const int moved = top.ToInt_Rounded();
    top = bottom;
    bottom = QNumber(moved);
  }
}

QNumber FrFrect::CenterPoint_X() const { return QNumber((left.ToDouble() + right.ToDouble()) / 2); }
QNumber FrFrect::CenterPoint_Y() const { return QNumber((top.ToDouble() + bottom.ToDouble()) / 2); }
QPoint FrFrect::GetCenterPoint() const { return QPoint(CenterPoint_X(), CenterPoint_Y()); }
CPoint FrFrect::CenterPoint() const { return CPoint(CenterPoint_X().ToInt_Rounded(), CenterPoint_Y().ToInt_Rounded()); }
CPoint FrFrect::TopLeft() const { return CPoint(left.ToInt_Rounded(), top.ToInt_Rounded()); }
CPoint FrFrect::BottomRight() const { return CPoint(right.ToInt_Rounded(), bottom.ToInt_Rounded()); }

FrFrect::operator CRect() const {
  // Edges are rounded one by one, so 0.4 to 2.6 becomes 0 to 3, a width of 3 although Width gives
  // 2.2.
  return CRect(left.ToInt_Rounded(), top.ToInt_Rounded(), right.ToInt_Rounded(), bottom.ToInt_Rounded());
}

void FrFrect::Offset_X(QNumber dx) {
  left += dx;
  right += dx;
}

void FrFrect::Offset_Y(QNumber dy) {
  top += dy;
  bottom += dy;
}

void FrFrect::OffsetRect(int dx, int dy) { OffsetRect(QNumber(dx), QNumber(dy)); }
void FrFrect::OffsetRect(CSize s) { OffsetRect(QNumber(s.cx), QNumber(s.cy)); }

void FrFrect::OffsetRect(QNumber dx, QNumber dy) {
  Offset_X(dx);
  Offset_Y(dy);
}

FrFrect& FrFrect::operator+=(CSize s) {
  OffsetRect(s);
  return *this;
}

void FrFrect::InflateRect(CSize s) {
  left -= QNumber(s.cx);
  top -= QNumber(s.cy);
  right += QNumber(s.cx);
  bottom += QNumber(s.cy);
}

// Scales about the origin of the document, not the centre, so the rectangle also moves: left 10
// times 2 is 20.
FrFrect& FrFrect::operator*=(double f) {
  left *= f;
  top *= f;
  right *= f;
  bottom *= f;
  return *this;
}

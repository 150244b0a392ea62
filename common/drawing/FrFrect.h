#pragma once
// A rectangle whose edges are lengths in document units: the position of every drawing
// object. Nothing keeps it normalised; integer results are rounded half away from zero.
#include "Geometry.h"
#include "foundation/QNumber.h"
#include "foundation/QPoint.h"

class FrFrect {
 public:
  FrFrect() = default;
  FrFrect(QNumber l, QNumber t, QNumber r, QNumber b) : left(l), top(t), right(r), bottom(b) {}
  FrFrect(const CRect& r) : left(r.left), top(r.top), right(r.right), bottom(r.bottom) {}
  FrFrect(const FrFrect&) = default;
  FrFrect& operator=(const FrFrect&) = default;

  void SetRectEmpty();
  // left, top = a; right, bottom = b.
  void SetRect(CPoint a, CPoint b);
  void SetRect(QPoint a, QPoint b);
  // Left equals right and top equals bottom (with the length tolerance).
  BOOL IsRectEmpty() const;
  // Exchanges left and right when left > right, top and bottom when top > bottom; the
  // value that moves to the right (or bottom) edge is rounded on the way.
  void NormalizeRect();

  QNumber Width() const { return right - left; }
  QNumber Height() const { return bottom - top; }
  QNumber CenterPoint_X() const;
  QNumber CenterPoint_Y() const;
  QPoint GetCenterPoint() const;
  CPoint CenterPoint() const;
  CPoint TopLeft() const;
  CPoint BottomRight() const;
  operator CRect() const;

  void Offset_X(QNumber dx);
  void Offset_Y(QNumber dy);
  void OffsetRect(int dx, int dy);
  void OffsetRect(CSize s);
  void OffsetRect(QNumber dx, QNumber dy);
  FrFrect& operator+=(CSize s);
  // left -= s.cx, top -= s.cy, right += s.cx, bottom += s.cy.
  void InflateRect(CSize s);
  FrFrect& operator*=(double f);

  QNumber left;
  QNumber top;
  QNumber right;
  QNumber bottom;
};

/*
 * Provides integer geometry as plain records, with classes derived from them that add operations
 * but no fields, so records and classes convert into each other by copying coordinates. Points and
 * sizes stay separate types: a point minus a point is a size, and a point plus a size is a point.
 * Rectangles are stored as edges, not as position and size, and may be held with edges out of
 * order; NormalizeRect sorts them before code that needs a positive area. Sums and differences
 * must fit the integer type.
 */
#pragma once
// Integer points, sizes and rectangles of the device and document, and the
// world-transform record.
#include "WinTypes.h"

struct POINT {
  LONG x;
  LONG y;
};
struct SIZE {
  LONG cx;
  LONG cy;
};
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
// A 2-D affine transform: x' = x*eM11 + y*eM21 + eDx, y' = x*eM12 + y*eM22 + eDy.
struct XFORM {
  // The identity has eM11 and eM22 at 1 and the rest at 0; a record of zeros maps each point to
  // the origin. The offsets are added after the multiplication, so the matrix does not scale them.
  float eM11;
  float eM12;
  float eM21;
  float eM22;
  float eDx;
  float eDy;
};

using LPPOINT = POINT*;
using LPSIZE = SIZE*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

// Declared ahead because CPoint returns a CSize by value; the body of that operator has to wait
// until CSize is complete.
class CSize;

class CPoint : public POINT {
 public:
  CPoint() : POINT{0, 0} {}
  CPoint(int x_, int y_) : POINT{x_, y_} {}
  CPoint(const POINT& p) : POINT(p) {}
  // Explicit, so a size becomes a point only where the caller asks for it.
  explicit CPoint(const SIZE& s) : POINT{s.cx, s.cy} {}

  void Offset(int dx, int dy) { x += dx; y += dy; }
  void Offset(const POINT& p) { x += p.x; y += p.y; }
  void SetPoint(int x_, int y_) { x = x_; y = y_; }

  bool operator==(const POINT& p) const { return x == p.x && y == p.y; }
  bool operator!=(const POINT& p) const { return !(*this == p); }
  CPoint& operator+=(const POINT& p) { x += p.x; y += p.y; return *this; }
  CPoint& operator-=(const POINT& p) { x -= p.x; y -= p.y; return *this; }
  CPoint& operator+=(const SIZE& s) { x += s.cx; y += s.cy; return *this; }
  CPoint& operator-=(const SIZE& s) { x -= s.cx; y -= s.cy; return *this; }
  CPoint operator+(const POINT& p) const { return CPoint(x + p.x, y + p.y); }
  CPoint operator+(const SIZE& s) const { return CPoint(x + s.cx, y + s.cy); }
  CPoint operator-(const SIZE& s) const { return CPoint(x - s.cx, y - s.cy); }
  CPoint operator-() const { return CPoint(-x, -y); }
  // The difference of two points is a size, as on the platform.
  CSize operator-(const POINT& p) const;
};

class CSize : public SIZE {
 public:
  CSize() : SIZE{0, 0} {}
  CSize(int cx_, int cy_) : SIZE{cx_, cy_} {}
  CSize(const SIZE& s) : SIZE(s) {}
  explicit CSize(const POINT& p) : SIZE{p.x, p.y} {}
  bool operator==(const SIZE& s) const { return cx == s.cx && cy == s.cy; }
  bool operator!=(const SIZE& s) const { return !(*this == s); }
  CSize& operator+=(const SIZE& s) { cx += s.cx; cy += s.cy; return *this; }
  CSize& operator-=(const SIZE& s) { cx -= s.cx; cy -= s.cy; return *this; }
  CSize operator+(const SIZE& s) const { return CSize(cx + s.cx, cy + s.cy); }
  CSize operator-(const SIZE& s) const { return CSize(cx - s.cx, cy - s.cy); }
  CSize operator-() const { return CSize(-cx, -cy); }
  void SetSize(int cx_, int cy_) { cx = cx_; cy = cy_; }
};

inline CSize CPoint::operator-(const POINT& p) const { return CSize(x - p.x, y - p.y); }

class CRect : public RECT {
 public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT& r) : RECT(r) {}
  CRect(const POINT& topLeft, const POINT& bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}
  // The right and bottom edges lie just past the area: the point (10, 20) with the size (30, 40)
  // gives right 40 and bottom 60, and Width() returns 30 again.
  CRect(const POINT& topLeft, const SIZE& size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}

  // As the framework's rectangle: usable where a rectangle pointer is expected.
  operator LPRECT() { return this; }
  // A const rectangle yields only a pointer to const, so it cannot be changed through the
  // conversion.
  operator LPCRECT() const { return this; }

  // Negative when the edges are out of order; IsRectEmpty counts such a rectangle as empty.
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  // Integer division drops the fraction towards zero: edges 0 and 5 give 2, edges -5 and 0 give
  // -2.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
  // Returns a view of the edges themselves, so changing the point changes the rectangle. This
  // depends on left and top lying together in the order of x and y, and on CPoint adding neither
  // fields nor virtual functions. The same holds for right and bottom below.
  CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
  CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }

  // Empty when it has no area (width or height not positive).
  bool IsRectEmpty() const { return right <= left || bottom <= top; }
  // Stricter than empty: a rectangle with all edges at 5 is empty but not null.
  bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  // The right and bottom edges are outside.
  bool PtInRect(const POINT& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

  void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
  void SetRectEmpty() { left = top = right = bottom = 0; }
  void CopyRect(const RECT& r) { *static_cast<RECT*>(this) = r; }
  bool EqualRect(const RECT& r) const { return left == r.left && top == r.top && right == r.right && bottom == r.bottom; }
  void NormalizeRect();
  void InflateRect(int dx, int dy) { left -= dx; top -= dy; right += dx; bottom += dy; }
  void InflateRect(const SIZE& s) { InflateRect(s.cx, s.cy); }
  void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
  // Deflating by more than half the size makes the edges cross: a width of 10 deflated by 6 on
  // both sides becomes -2, which counts as empty.
  void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
  void DeflateRect(const SIZE& s) { InflateRect(-s.cx, -s.cy); }
  void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
  void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
  void OffsetRect(const POINT& p) { OffsetRect(p.x, p.y); }
  void OffsetRect(const SIZE& s) { OffsetRect(s.cx, s.cy); }
  // Shifts all edges by the same distance, so the size is kept: edges 10 and 30 moved to x = 50
  // become 50 and 70.
  void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
  // Sets this to the common part; empty (all zero) and false when there is none.
  bool IntersectRect(const RECT& a, const RECT& b);
  // Sets this to the smallest rectangle holding both; empty rectangles are ignored.
  bool UnionRect(const RECT& a, const RECT& b);

  bool operator==(const RECT& r) const { return EqualRect(r); }
  bool operator!=(const RECT& r) const { return !EqualRect(r); }
  CRect& operator+=(const POINT& p) { OffsetRect(p); return *this; }
  CRect& operator-=(const POINT& p) { OffsetRect(-p.x, -p.y); return *this; }
  CRect operator+(const POINT& p) const { CRect r(*this); r.OffsetRect(p); return r; }
  CRect operator-(const POINT& p) const { CRect r(*this); r.OffsetRect(-p.x, -p.y); return r; }
  // Without a common part this rectangle becomes all zero, so its former position is lost.
  CRect& operator&=(const RECT& r) { IntersectRect(*this, r); return *this; }
  CRect& operator|=(const RECT& r) { UnionRect(*this, r); return *this; }
  CRect operator&(const RECT& r) const { CRect o; o.IntersectRect(*this, r); return o; }
  CRect operator|(const RECT& r) const { CRect o; o.UnionRect(*this, r); return o; }
};

// Combines two transforms: the result applies a first, then b.
bool CombineTransform(XFORM* out, const XFORM* a, const XFORM* b);

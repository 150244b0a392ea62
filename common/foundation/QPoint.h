/*
 * Holds a pair of QNumber coordinates and adapts them to the integer point and size types.
 * Arithmetic with those types changes the coordinates in place, while conversion to CPoint and
 * subtraction of two points give rounded integers.
 */
#pragma once
// A point in document units: two lengths.
#include "Geometry.h"
#include "foundation/QNumber.h"

class QPoint {
 public:
  QPoint() = default;
  QPoint(int x_, int y_) : x(x_), y(y_) {}
  QPoint(double x_, double y_) : x(x_), y(y_) {}
  QPoint(const QNumber& x_, const QNumber& y_) : x(x_), y(y_) {}
  // Not explicit, so a CPoint can be passed where a QPoint is expected. The casts select the int
  // constructor of QNumber.
  QPoint(const CPoint& p) : x(static_cast<int>(p.x)), y(static_cast<int>(p.y)) {}

  void SetX(int v) { x = v; }
  void SetX(double v) { x = v; }
  void SetX(const QNumber& v) { x = v; }
  void SetY(int v) { y = v; }
  void SetY(double v) { y = v; }
  void SetY(const QNumber& v) { y = v; }
  void SetCPoint(const CPoint& p) { x = static_cast<int>(p.x); y = static_cast<int>(p.y); }

  void IncX(int d) { x.Add_Int(d); }
  void IncY(int d) { y.Add_Int(d); }
  void AddSize(const CSize& s) { x.Add_Int(s.cx); y.Add_Int(s.cy); }
  QPoint& operator+=(const POINT& p) { x.Add_Int(p.x); y.Add_Int(p.y); return *this; }
  QPoint& operator-=(const POINT& p) { x.Add_Int(-p.x); y.Add_Int(-p.y); return *this; }
  QPoint& operator+=(const SIZE& s) { x.Add_Int(s.cx); y.Add_Int(s.cy); return *this; }
  QPoint& operator-=(const SIZE& s) { x.Add_Int(-s.cx); y.Add_Int(-s.cy); return *this; }
  // Scales about the origin, so a point away from it moves as well.
  QPoint& operator*=(double k) { x *= k; y *= k; return *this; }
  void ScaleX(double k) { x *= k; }
  void ScaleY(double k) { y *= k; }

  // File texts of the coordinates.
  CString To_String_X() const { return x.ToString(); }
  CString To_String_Y() const { return y.ToString(); }

  // Each coordinate rounded half away from zero.
  CPoint ToCPoint() const { return CPoint(x.ToInt_Rounded(), y.ToInt_Rounded()); }
  // Implicit: handing a QPoint to code that takes a CPoint drops the fraction, 2.5 becoming 3 and
  // -2.5 becoming -3.
  operator CPoint() const { return ToCPoint(); }
  // The rounded differences.
  CSize operator-(const QPoint& o) const;

  // Both coordinates equal within the tolerance of QNumber.
  bool operator==(const QPoint& o) const { return x == o.x && y == o.y; }
  bool operator!=(const QPoint& o) const { return !(*this == o); }

  QNumber x;
  QNumber y;
};

#pragma once
// The colours with which a caller has objects drawn: a drawing colour that, when
// not 0, replaces an object's line colour; the background colour; and whether
// shapes use their own fill (when not, they fill their inside with the
// background colour instead).
#include "WinTypes.h"

class ObjColors {
 public:
  ObjColors() = default;
  ObjColors(COLORREF color, COLORREF bkColor, bool normalFill)
      : m_color(color), m_bkColor(bkColor), m_normalFill(normalFill) {}
  ObjColors(const ObjColors&) = default;
  ObjColors& operator=(const ObjColors&) = default;
  ~ObjColors() {}

  COLORREF m_color = 0;           // 0: the objects keep their own line colours
  COLORREF m_bkColor = 0xFFFFFF;
  bool m_normalFill = true;
};

#pragma once
// Paper: the orientation of a sheet, and one predefined paper size.
#include <utility>

#include "CString.h"
#include "Geometry.h"

// Orientation of a sheet. 1 is landscape; every other value counts as portrait.
enum EnumPageOri : int {
  PAGE_ORI_PORTRAIT = 0,
  PAGE_ORI_LANDSCAPE = 1,
};

// Paper codes of the program's own for the papers the printer codes do not name.
constexpr short PAPER_A0 = -10;
constexpr short PAPER_A1 = -11;

// Landscape when the height is smaller than the width; a square is portrait.
inline EnumPageOri PageOriOf(const CSize& size) {
  return size.cy < size.cx ? PAGE_ORI_LANDSCAPE : PAGE_ORI_PORTRAIT;
}

// Exchanges width and height when the size's orientation differs from ori.
inline void TurnSizeTo(CSize& size, EnumPageOri ori) {
  const bool landscape = ori == PAGE_ORI_LANDSCAPE;
  if ((PageOriOf(size) == PAGE_ORI_LANDSCAPE) != landscape) std::swap(size.cx, size.cy);
}

// Older drawings keep their orientation apart (1 landscape): exchanges width and
// height when the size and that orientation disagree.
inline void TurnSizeToLegacy(CSize& size, int legacyOri) {
  TurnSizeTo(size, legacyOri == 1 ? PAGE_ORI_LANDSCAPE : PAGE_ORI_PORTRAIT);
}

// One predefined paper: its code (the printer's paper code, or PAPER_A0 /
// PAPER_A1), the name shown to the user and its size in millimetres, portrait.
struct QPaperSize {
  QPaperSize(short code, const CString& name, CSize size) : m_code(code), m_name(name), m_size(size) {}

  short m_code;
  CString m_name;
  CSize m_size;
};

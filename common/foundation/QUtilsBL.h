#pragma once
// Small numbers for the extensions of the four document types.
#include "CString.h"

class CDC;

class QUtilsBL {
 public:
  QUtilsBL() = delete;
  // 1 "zdg", 2 "vnqd", 3 "kbx", 4 "sxe" by the end of the text (case-sensitive); else 0.
  static int Get_Extension_ID(const CString& text);
  static CString Get_Extension_By_ID(int id);
  // Whether helper lines are drawn on this device context: the print switch of the
  // drawing objects while printing, their screen switch otherwise.
  static bool Should_Draw_Helper_Lines(CDC* dc);
  // Whether pins are numbered (View > Outlet Numbers): an aid of the screen, never on
  // paper or in a PDF.
  static bool Should_Draw_Outlet_Numbers(CDC* dc);
};

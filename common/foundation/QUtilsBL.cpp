/*
 * Maps document extensions to numbers and back, and decides from the drawing switches and the
 * device context which aids are drawn.
 */
#include "foundation/QUtilsBL.h"

#include "DC.h"
#include "drawing/DRAWOBJ.h"
#include "foundation/QUtilsText.h"

namespace {
const wchar_t* const kExtensions[] = {L"zdg", L"vnqd", L"kbx", L"sxe"};
}

int QUtilsBL::Get_Extension_ID(const CString& text) {
  for (int i = 0; i < 4; ++i) {
    // The index is one less than the number, so "plan.kbx" at index 2 gives 3.
    if (QUtilsText::EndsWith(text, kExtensions[i])) return i + 1;
  }
  return 0;
}

CString QUtilsBL::Get_Extension_By_ID(int id) { return id >= 1 && id <= 4 ? CString(kExtensions[id - 1]) : CString(); }

bool QUtilsBL::Should_Draw_Outlet_Numbers(CDC* dc) {
  return CDrawObj::m_bShowoutletnumbers && !(dc && dc->IsPrinting());
}

bool QUtilsBL::Should_Draw_Helper_Lines(CDC* dc) {
  if (dc && dc->IsPrinting()) return CDrawObj::m_b_print_helper_lines;
  return CDrawObj::m_bShow_helper_lines;
}

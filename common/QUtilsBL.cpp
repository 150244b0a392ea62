/*
 * Maps file extensions to the ids 1 to 4 and back; 0 and an empty string mean no match.
 */
#include "QUtilsBL.h"

#include "QUtilsText.h"

namespace {
// The order fixes the ids: vnqd at index 1 has id 2.
const wchar_t* const kExtensions[] = {L"zdg", L"vnqd", L"kbx", L"sxe"};
}

int QUtilsBL::Get_Extension_ID(const CString& text) {
  for (int i = 0; i < 4; ++i) {
    if (QUtilsText::EndsWith(text, kExtensions[i])) return i + 1;
  }
  return 0;
}

CString QUtilsBL::Get_Extension_By_ID(int id) { return id >= 1 && id <= 4 ? CString(kExtensions[id - 1]) : CString(); }

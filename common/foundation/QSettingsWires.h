#pragma once
// Wire settings kept only in the profile (section "Wires"), read at every call.
#include "WinTypes.h"

class QSettingsWires {
 public:
  QSettingsWires() {}
  ~QSettingsWires() {}
  void LoadFromRegistry() {}

  // The colour in which cable symbols are drawn.
  static COLORREF Get_Cable_Symbol_Color();
  static void Set_Cable_Symbol_Color(COLORREF color);
  // Whether a new wire takes the name of a wire it is attached to.
  static bool Get_Adopt_Attached_Wire_Names();
  static void Set_Adopt_Attached_Wire_Names(bool adopt);
};

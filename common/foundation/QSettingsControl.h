#pragma once
// Editing settings kept only in the profile (section "Control"), read at every call.
class QSettingsControl {
 public:
  // The margin around the drawing in world units (the views multiply it by 10).
  static int Get_drawing_margin_world_units();
  static void Set_drawing_margin_world_units(int units);
  // Whether the text tool asks for the text before it places a new text.
  static bool Get_text_enter_before_insert();
  static void Set_text_enter_before_insert(bool ask);
};

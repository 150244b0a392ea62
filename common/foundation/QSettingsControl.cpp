/*
 * Reads and writes two editing settings directly in the profile and holds no copy, so a change
 * counts from the next read. With nothing stored, the margin is 5 and the text question is on.
 */
#include "foundation/QSettingsControl.h"

#include "Profile.h"

namespace {
constexpr const wchar_t* kSecControl = L"Control";
constexpr const wchar_t* kDrawingMarginWorldUnits = L"Drawing_Margin_World_Units";
constexpr const wchar_t* kTextEnterBeforeInsert = L"Text_Enter_Before_Insert";
}  // namespace

int QSettingsControl::Get_drawing_margin_world_units() {
  return GetProfileInt(kSecControl, kDrawingMarginWorldUnits, 5);
}

void QSettingsControl::Set_drawing_margin_world_units(int units) {
  WriteProfileInt(kSecControl, kDrawingMarginWorldUnits, units);
}

bool QSettingsControl::Get_text_enter_before_insert() {
  // A stored number other than 1, such as 2, reads as no.
  return GetProfileInt(kSecControl, kTextEnterBeforeInsert, 1) == 1;
}

void QSettingsControl::Set_text_enter_before_insert(bool ask) {
  WriteProfileInt(kSecControl, kTextEnterBeforeInsert, ask ? 1 : 0);
}

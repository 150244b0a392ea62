/*
 * Reads and writes the wire settings straight in the profile, with no copy in memory, so a change
 * shows at the next read.
 */
#include "foundation/QSettingsWires.h"

#include "Profile.h"

namespace {
constexpr const wchar_t* kSecWires = L"Wires";
constexpr const wchar_t* kCableSymbolColor = L"Cable_Symbol_Color";
constexpr const wchar_t* kAdoptAttachedWireName = L"Adopt_Attached_Wire_Name";
}  // namespace

COLORREF QSettingsWires::Get_Cable_Symbol_Color() {
  // Without an entry the colour is 0, which is black as a COLORREF.
  return static_cast<COLORREF>(GetProfileInt(kSecWires, kCableSymbolColor, 0));
}

void QSettingsWires::Set_Cable_Symbol_Color(COLORREF color) {
  WriteProfileInt(kSecWires, kCableSymbolColor, static_cast<int>(color));
}

bool QSettingsWires::Get_Adopt_Attached_Wire_Names() {
  return GetProfileInt(kSecWires, kAdoptAttachedWireName, 0) != 0;
}

void QSettingsWires::Set_Adopt_Attached_Wire_Names(bool adopt) {
  WriteProfileInt(kSecWires, kAdoptAttachedWireName, adopt ? 1 : 0);
}

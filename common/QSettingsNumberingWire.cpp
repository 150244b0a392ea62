/*
 * Carries the wire-numbering options between the members and one section of the profile. Load and
 * WriteToRegistry share the same keys, so a new option has to be added to both, with its default
 * in Load.
 */
#include "QSettingsNumberingWire.h"

#include "Profile.h"

namespace {
// These names identify stored values; after a rename, Load would no longer find what was saved and
// would use the default.
constexpr const wchar_t* kSecNumberingWire = L"NumberingWire";
constexpr const wchar_t* kEnabled = L"Enabled";
constexpr const wchar_t* kPrefill = L"Prefill";
constexpr const wchar_t* kOver = L"Over";
constexpr const wchar_t* kDigits = L"Digits";
constexpr const wchar_t* kTypeRenumbering = L"TypeRenumbering";
constexpr const wchar_t* kShowWireName = L"ShowWireName";
constexpr const wchar_t* kWireLabelDistA = L"WireLabelDist_a";
constexpr const wchar_t* kWireLabelDistB = L"WireLabelDist_b";
constexpr const wchar_t* kWireLabelDistC = L"WireLabelDist_c";
constexpr const wchar_t* kVertically = L"Vertically";
}  // namespace

// A switch is on only when exactly 1 is stored, so 2 reads as off. The last argument is the
// default for a missing entry: an empty profile gives three digits, m_over on and the other
// switches off.
void QSettingsNumberingWire::Load() {
  m_enabled = GetProfileInt(kSecNumberingWire, kEnabled, 0) == 1;
  m_prefill = GetProfileInt(kSecNumberingWire, kPrefill, 0) == 1;
  m_over = GetProfileInt(kSecNumberingWire, kOver, 1) == 1;
  m_digits = GetProfileInt(kSecNumberingWire, kDigits, 3);
  m_typeRenumbering = GetProfileInt(kSecNumberingWire, kTypeRenumbering, 0);
  m_showWireNumbers = static_cast<ShowWireNumbers>(GetProfileInt(kSecNumberingWire, kShowWireName, 0));
  m_distA = GetProfileInt(kSecNumberingWire, kWireLabelDistA, 4);
  m_distB = GetProfileInt(kSecNumberingWire, kWireLabelDistB, 10);
  m_distC = GetProfileInt(kSecNumberingWire, kWireLabelDistC, 7);
  m_vertically = GetProfileInt(kSecNumberingWire, kVertically, 0) == 1;
}

// Switches are written as 1 or 0 to match the comparison with 1 in Load.
void QSettingsNumberingWire::WriteToRegistry() const {
  WriteProfileInt(kSecNumberingWire, kEnabled, m_enabled ? 1 : 0);
  WriteProfileInt(kSecNumberingWire, kPrefill, m_prefill ? 1 : 0);
  WriteProfileInt(kSecNumberingWire, kVertically, m_vertically ? 1 : 0);
  WriteProfileInt(kSecNumberingWire, kOver, m_over ? 1 : 0);
  WriteProfileInt(kSecNumberingWire, kDigits, m_digits);
  WriteProfileInt(kSecNumberingWire, kTypeRenumbering, m_typeRenumbering);
  WriteProfileInt(kSecNumberingWire, kShowWireName, m_showWireNumbers);
  WriteProfileInt(kSecNumberingWire, kWireLabelDistA, m_distA);
  WriteProfileInt(kSecNumberingWire, kWireLabelDistB, m_distB);
  WriteProfileInt(kSecNumberingWire, kWireLabelDistC, m_distC);
}

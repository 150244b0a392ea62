/*
 * Keeps the symbol settings in memory and in the profile side by side. LoadFromRegistry fills the
 * members from the profile; after that the getters answer from memory, and each setter updates its
 * member and writes the profile entry in the same call, so nothing has to be saved at exit.
 * Setters that go through StoreFlag or StoreText write only on a change and report it, while the
 * others write at every call.
 */
#include "foundation/QSettingsSymbol.h"

#include "Profile.h"

namespace {
// The entry names are what existing profiles hold, so a renamed one would make the stored value
// read as its default.
constexpr const wchar_t* kSecSymbols = L"Symbols";
constexpr const wchar_t* kLabelLeft = L"LabelLeft";
constexpr const wchar_t* kUseCrossRefSymbols = L"UseCrossRefSymbols";
constexpr const wchar_t* kUseCrossRefWires = L"UseCrossRefWires";
constexpr const wchar_t* kCrossRefFormatSymbols = L"CrossRefFormatSymbols";
constexpr const wchar_t* kCrossRefFormatWires = L"CrossRefFormatWires";
constexpr const wchar_t* kUseSymbolsSets = L"UseSymbolsSets";
constexpr const wchar_t* kSymbolsSet = L"SymbolsSet";
constexpr const wchar_t* kShowGroupsNames = L"ShowGroupsNames";
constexpr const wchar_t* kShowSearchSymbolsButton = L"ShowSearchSymbolsButton";
constexpr const wchar_t* kPaletteSymbolSize = L"Palette_Symbol_Size";
constexpr const wchar_t* kUseUnits = L"Use_Units";

// Used when the profile has no format; they match the initial values of the members in the header,
// and the two places must change together.
constexpr const wchar_t* kDefaultFormatSymbols = L"{ref}/{pa}.{zone}";
constexpr const wchar_t* kDefaultFormatWires = L"/{pa}.{zone}";

// Stores a flag and writes it; false when it does not change.
bool StoreFlag(int& member, int value, const wchar_t* entry) {
  if (member == value) return false;
  member = value;
  WriteProfileInt(kSecSymbols, entry, value);
  return true;
}

bool StoreText(CString& member, const CString& value, const wchar_t* entry) {
  // The comparison comes first, so a format set again unchanged costs no profile write and gives
  // false to the caller.
  if (member == value) return false;
  member = value;
  WriteProfileString(kSecSymbols, entry, value);
  return true;
}
}  // namespace

void QSettingsSymbol::LoadFromRegistry() {
  // Only a stored 1 counts as on: a missing entry takes the default 1 and is on, while 0 or 2
  // reads as off.
  m_labelsLeft = GetProfileInt(kSecSymbols, kLabelLeft, 1) == 1;
  m_useCrossRefSymbols = GetProfileInt(kSecSymbols, kUseCrossRefSymbols, 1) == 1;
  m_useCrossRefWires = GetProfileInt(kSecSymbols, kUseCrossRefWires, 1) == 1;
  m_crossRefFormatSymbols = GetProfileString(kSecSymbols, kCrossRefFormatSymbols, kDefaultFormatSymbols);
  m_crossRefFormatWires = GetProfileString(kSecSymbols, kCrossRefFormatWires, kDefaultFormatWires);
  m_useSymbolsSets = GetProfileInt(kSecSymbols, kUseSymbolsSets, 1) == 1;
  m_symbolsSet = GetProfileString(kSecSymbols, kSymbolsSet, L"");
  m_showGroupsNames = GetProfileInt(kSecSymbols, kShowGroupsNames, 1) == 1;
  m_showSearchButton = GetProfileInt(kSecSymbols, kShowSearchSymbolsButton, 1) == 1;
  m_paletteSymbolSize = GetProfileInt(kSecSymbols, kPaletteSymbolSize, 3);
  m_useUnits = GetProfileInt(kSecSymbols, kUseUnits, 1) == 1;
}

void QSettingsSymbol::SetLabelsLeft(bool left) {
  m_labelsLeft = left;
  WriteProfileInt(kSecSymbols, kLabelLeft, left ? 1 : 0);
}

bool QSettingsSymbol::SetUse_cross_ref_symbols(int use) {
  return StoreFlag(m_useCrossRefSymbols, use, kUseCrossRefSymbols);
}

bool QSettingsSymbol::SetUse_cross_ref_wires(int use) { return StoreFlag(m_useCrossRefWires, use, kUseCrossRefWires); }

bool QSettingsSymbol::SetCross_ref_format_symbols(const CString& format) {
  return StoreText(m_crossRefFormatSymbols, format, kCrossRefFormatSymbols);
}

bool QSettingsSymbol::SetCross_ref_format_wires(const CString& format) {
  return StoreText(m_crossRefFormatWires, format, kCrossRefFormatWires);
}

bool QSettingsSymbol::Set_Use_symbols_sets(int use) { return StoreFlag(m_useSymbolsSets, use, kUseSymbolsSets); }

// The name stays in the member and in the profile while sets are off, so switching them on again
// brings the same set back.
CString QSettingsSymbol::GetSymbolsSet() const { return m_useSymbolsSets ? m_symbolsSet : CString(); }

void QSettingsSymbol::SetSymbolsSet(const CString& set) {
  m_symbolsSet = set;
  WriteProfileString(kSecSymbols, kSymbolsSet, set);
}

bool QSettingsSymbol::SetShowGroupsNames(int show) { return StoreFlag(m_showGroupsNames, show, kShowGroupsNames); }

bool QSettingsSymbol::Set_Show_search_symbols_button(int show) {
  return StoreFlag(m_showSearchButton, show, kShowSearchSymbolsButton);
}

void QSettingsSymbol::Set_palette_symbol_size(int size) {
  m_paletteSymbolSize = size;
  WriteProfileInt(kSecSymbols, kPaletteSymbolSize, size);
}

void QSettingsSymbol::Set_Use_Units(bool use) {
  m_useUnits = use;
  WriteProfileInt(kSecSymbols, kUseUnits, use ? 1 : 0);
}

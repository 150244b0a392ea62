/*
 * Holds the symbol and palette settings as plain members that are read inline and changed through
 * setters which also write the profile. The initial values serve an object until LoadFromRegistry
 * replaces them.
 */
#pragma once
// Settings of placed symbols and of the symbol palette (profile section "Symbols").
#include "CString.h"

class QSettingsSymbol {
 public:
  bool GetLabelsLeft() const { return m_labelsLeft; }
  void SetLabelsLeft(bool left);
  int GetUse_cross_ref_symbols() const { return m_useCrossRefSymbols; }
  // Returns true only when the value differed from the held one and was written; the other bool
  // setters here follow the same rule.
  bool SetUse_cross_ref_symbols(int use);
  int GetUse_cross_ref_wires() const { return m_useCrossRefWires; }
  bool SetUse_cross_ref_wires(int use);
  CString GetCross_ref_format_symbols() const { return m_crossRefFormatSymbols; }
  bool SetCross_ref_format_symbols(const CString& format);
  CString GetCross_ref_format_wires() const { return m_crossRefFormatWires; }
  bool SetCross_ref_format_wires(const CString& format);
  int Get_Use_symbols_sets() const { return m_useSymbolsSets; }
  bool Set_Use_symbols_sets(int use);
  // The current symbol set, empty while sets are not used.
  CString GetSymbolsSet() const;
  // Keeps the name even while sets are not used; GetSymbolsSet then still gives an empty text.
  void SetSymbolsSet(const CString& set);
  int GetShowGroupsNames() const { return m_showGroupsNames; }
  bool SetShowGroupsNames(int show);
  int Get_Show_search_symbols_button() const { return m_showSearchButton; }
  bool Set_Show_search_symbols_button(int show);
  int Get_palette_symbol_size() const { return m_paletteSymbolSize; }
  void Set_palette_symbol_size(int size);
  bool Get_Use_Units() const { return m_useUnits; }
  void Set_Use_Units(bool use);

  void LoadFromRegistry();

 private:
  bool m_labelsLeft = true;
  // An int because the setter takes and compares an int; loading reduces it to 0 or 1.
  int m_useCrossRefSymbols = 1;
  int m_useCrossRefWires = 1;
  // The built-in formats are those a new profile gets.
  CString m_crossRefFormatSymbols = L"{ref}/{pa}.{zone}";
  CString m_crossRefFormatWires = L"/{pa}.{zone}";
  int m_useSymbolsSets = 1;
  CString m_symbolsSet;
  int m_showGroupsNames = 1;
  int m_showSearchButton = 1;
  int m_paletteSymbolSize = 3;
  bool m_useUnits = false;
};

#pragma once
// Text operations shared by the model, the reports and the dialogs: prefix and suffix
// tests, placeholders, tokenizing, joining lists, the natural order of symbol types and
// terminal references, attribute-key validation and number formatting. Static only.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CString.h"
#include "Collections.h"

class QUtilsText {
 public:
  QUtilsText() = delete;

  // Tests and extraction (exact, case-sensitive).
  static bool StartsWith(const CString& text, const CString& part);
  static bool EndsWith(const CString& text, const CString& part);
  static bool StartsWith(const std::wstring& text, const std::wstring& part);
  static bool EndsWith(const std::wstring& text, const std::wstring& part);
  static bool StartsWithUnderscore(const CString& text);
  static bool StartsWithAlpha(const CString& text);
  static bool StartsWithNumber(const CString& text);
  // 1 when the text is not empty and made of the digits 0-9 only.
  static int IsStringNumeric(const CString& text);
  static bool Contains(const CString& text, const CString& part);
  // Some element, trimmed, equals the text, trimmed.
  static bool Contains(const CStringArray& array, const CString& text);
  // Whether b occurs in a, ignoring case (a containment test).
  static bool AreStringsEqual(const CString& a, const CString& b);
  static bool HasPlaceholder(const CString& text);
  // The characters between the first "{" and the first "}" after it.
  static CString GetFieldName(const CString& text);
  static CString Get_First_Part(const CString& text);
  static void SplitString(const CString& text, wchar_t ch, CString& before, CString& after);
  // Takes the next token up to the separator off the front of text; false for an empty text.
  static bool GetToken(CString& text, CString& token, wchar_t separator);
  // First and second ":"-separated tokens (empty tokens skipped), the first trimmed.
  static void Split_By_Column(const CString& text, CString& first, CString& second);
  // Removes one trailing "\" (or "/").
  static void Remove_Ending_Backslash(CString& path);
  static int Get_Max_Key_Len() { return 30; }
  static bool ValidateKey(const CString& key);
  static int Determine_Decimal_Places(const CString& numeric);
  // The first line of a UTF-8 text file; empty when it cannot be read.
  static CString ReadOneLineFromUnicodeFile(const CString& path);

  // Splitting and joining.
  static void TokenizeString(const CString& text, CStringArray& out, wchar_t separator);
  static void TokenizeString(const CString& text, std::vector<CString>& out, wchar_t separator);
  static void TokenizeStringQuoted(const CString& text, CStringArray& out, wchar_t separator);
  static CString Vector_2_CSV(const std::vector<CString>& items, const CString& separator);
  static CString Vector2Csv(const std::vector<CString>& items, const CString& separator);
  static CString Set_2_CSV(const std::set<CString>& items, const CString& separator);
  static CString Vector2Lines(const std::vector<CString>& items);
  static CString Vector2Csv_Merge_1st_Part(const std::vector<CString>& items);
  static CString Map_Set_2_CSV_Flat(const std::map<CString, std::set<CString>>& map);
  static CString Map_Set_2_CSV_Expanded(const std::map<CString, std::set<CString>>& map);
  static void Add_Ref_Outlet_To_Map(std::map<CString, std::set<CString>>& map, const CString& key,
                                    const CString& value);
  static CString Multiply_String(int count, const CString& text);
  // Replaces the first occurrence; false when there is none.
  static bool Replace(std::wstring& text, const std::wstring& what, const std::wstring& with);
  static std::wstring W2C(const CString& text) { return text.str(); }
  static CString C2W(const std::wstring& text) { return CString(text); }

  // Ordering and formatting.
  static int CompareStringUnicode(const CString& a, const CString& b);
  static void SplitElemType(const CString& type, CString& textPart, int& number);
  static int CompareElemTypes(const CString& a, const CString& b);
  static void SplitNumAlpha(const CString& text, double& number, CString& rest);
  static int CompareNumAlpha(const CString& a, const CString& b);
  static int Compare_Terminal_Refs(const CString& a, const CString& b);
  // "12,5 mm" style: whole millimetres, the user's decimal separator, tenths.
  static CString FormatLenOfWire(int tenthsOfMm);
  static CString Format_With_Decimal_Places(const CString& numeric, int places, bool keep);
};

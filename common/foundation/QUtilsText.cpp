/*
 * Tests, splits, joins, compares and formats strings, with no state kept between calls. The list
 * builders end in Vector_2_CSV, which puts separators between items only. The orderings are
 * layered: Compare_Terminal_Refs cuts a reference at its first colon, compares the front with
 * CompareElemTypes and, on a tie, the back with CompareNumAlpha. Both of these separate a number
 * from text, so that numbers order by value and text by collation.
 */
#include "foundation/QUtilsText.h"

#include <climits>
#include <cwctype>
#include <fstream>

#include "FileSys.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsIO.h"
#include "SysInfo.h"

namespace {

// Accepts ASCII digits only, which SplitElemType relies on when it subtracts L'0' to get a digit's
// value.
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

template <typename T>
int Cmp(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// The part before the first ":" (empty without one) and the part after it (the whole
// text without one).
void SplitAtColon(const CString& s, CString& part, CString& rest) {
  const int i = s.Find(L':');
  if (i < 0) {
    part.Empty();
    rest = s;
  } else {
    part = s.Left(i);
    rest = s.Mid(i + 1);
  }
}

}  // namespace

bool QUtilsText::StartsWith(const CString& text, const CString& part) { return StartsWith(text.str(), part.str()); }

bool QUtilsText::EndsWith(const CString& text, const CString& part) { return EndsWith(text.str(), part.str()); }

bool QUtilsText::StartsWith(const std::wstring& text, const std::wstring& part) { return text.starts_with(part); }

bool QUtilsText::EndsWith(const std::wstring& text, const std::wstring& part) { return text.ends_with(part); }

bool QUtilsText::StartsWithUnderscore(const CString& text) { return StartsWith(text, L"_"); }

bool QUtilsText::StartsWithAlpha(const CString& text) {
  return !text.IsEmpty() && std::iswalpha(static_cast<wint_t>(text[0]));
}

bool QUtilsText::StartsWithNumber(const CString& text) { return !text.IsEmpty() && IsDigit(text[0]); }

// A sign, a blank or a decimal separator makes the result 0, as does empty text.
int QUtilsText::IsStringNumeric(const CString& text) {
  if (text.IsEmpty()) return 0;
  for (wchar_t c : text.str()) {
    if (!IsDigit(c)) return 0;
  }
  return 1;
}

bool QUtilsText::Contains(const CString& text, const CString& part) { return text.Find(part) >= 0; }

// Compares whole items, not parts of them, after trimming copies of both sides; the array itself
// stays as it is.
bool QUtilsText::Contains(const CStringArray& array, const CString& text) {
  CString wanted = text;
  wanted.Trim();
  for (const CString& item : array) {
    CString t = item;
    if (t.Trim() == wanted) return true;
  }
  return false;
}

bool QUtilsText::AreStringsEqual(const CString& a, const CString& b) {
  CString la = a;
  CString lb = b;
  return la.MakeLower().Find(lb.MakeLower()) >= 0;
}

// The closing brace is searched for after the opening one, so "}{" has no placeholder.
bool QUtilsText::HasPlaceholder(const CString& text) {
  const int open = text.Find(L'{');
  return open >= 0 && text.Find(L'}', open + 1) >= 0;
}

// For "a{bc}d" the braces are at 1 and 4, so Mid(2, 2) gives "bc". "{}" gives an empty name, just
// as text without a placeholder does.
CString QUtilsText::GetFieldName(const CString& text) {
  const int open = text.Find(L'{');
  if (open < 0) return CString();
  const int close = text.Find(L'}', open + 1);
  if (close < 0) return CString();
  return text.Mid(open + 1, close - open - 1);
}

CString QUtilsText::Get_First_Part(const CString& text) {
  const int i = text.Find(L' ');
  return i < 0 ? text : text.Left(i);
}

// Without ch the whole text lands in after, not in before. The output before is written first, so
// it must not be the same object as text.
void QUtilsText::SplitString(const CString& text, wchar_t ch, CString& before, CString& after) {
  const int i = text.Find(ch);
  if (i < 0) {
    before.Empty();
    after = text;
  } else {
    before = text.Left(i);
    after = text.Mid(i + 1);
  }
}

// Takes one token off the front of text, so a caller can loop until it returns false. "a;;b"
// yields "a", an empty token and "b", but "a;" yields just "a", because the emptied text ends the
// loop.
bool QUtilsText::GetToken(CString& text, CString& token, wchar_t separator) {
  if (text.IsEmpty()) return false;
  const int i = text.Find(separator);
  if (i < 0) {
    token = text;
    text.Empty();
  } else {
    token = text.Left(i);
    text = text.Mid(i + 1);
  }
  return true;
}

// When first is empty after trimming, second keeps the value the caller gave it.
void QUtilsText::Split_By_Column(const CString& text, CString& first, CString& second) {
  int pos = 0;
  first = text.Tokenize(L":", pos);
  first.Trim();
  if (!first.IsEmpty()) second = text.Tokenize(L":", pos);
}

void QUtilsText::Remove_Ending_Backslash(CString& path) {
  if (!path.IsEmpty() && (path.Right(1) == L"\\" || path.Right(1) == L"/")) path = path.Left(path.GetLength() - 1);
}

bool QUtilsText::ValidateKey(const CString& key) {
  if (StartsWithUnderscore(key) || key.GetLength() > Get_Max_Key_Len()) return false;
  return QUtilsIO::IsValidFileName(key);
}

// Counts every character after the first separator: "12.5" has length 4 and the separator at 2, so
// 4 - 2 - 1 = 1.
int QUtilsText::Determine_Decimal_Places(const CString& numeric) {
  const int i = numeric.FindOneOf(L".,");
  return i < 0 ? 0 : numeric.GetLength() - i - 1;
}

// The line is decoded as UTF-8. A file that cannot be opened, an empty file and an empty first
// line all give empty text.
CString QUtilsText::ReadOneLineFromUnicodeFile(const CString& path) {
  std::ifstream in(FileSys::ToFsPath(path), std::ios::binary);
  if (!in) return CString();
  std::string line;
  if (!std::getline(in, line)) return CString();
  // The byte order mark would otherwise become part of the text.
  if (line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
  // Binary mode may leave the carriage return of a CR LF line end in place.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return FromUtf8(line);
}

void QUtilsText::TokenizeString(const CString& text, CStringArray& out, wchar_t separator) {
  std::vector<CString> pieces;
  TokenizeString(text, pieces, separator);
  for (const CString& p : pieces) out.Add(p);
}

// Appends to out without clearing it. Empty pieces are kept, so n separators give n + 1 pieces and
// empty text gives one empty piece.
void QUtilsText::TokenizeString(const CString& text, std::vector<CString>& out, wchar_t separator) {
  const std::wstring& s = text.str();
  size_t start = 0;
  for (;;) {
    const size_t i = s.find(separator, start);
    if (i == std::wstring::npos) {
      out.emplace_back(s.substr(start));
      return;
    }
    out.emplace_back(s.substr(start, i - start));
    start = i + 1;
  }
}

void QUtilsText::TokenizeStringQuoted(const CString& text, CStringArray& out, wchar_t separator) {
  // A double quote opens and closes a quoted part and is itself dropped; a quote that is
  // never closed runs to the end of the text.
  std::wstring piece;
  bool quoted = false;
  for (wchar_t c : text.str()) {
    if (c == L'"') {
      quoted = !quoted;
    } else if (c == separator && !quoted) {
      out.Add(CString(piece));
      piece.clear();
    } else {
      piece += c;
    }
  }
  // Only a non-empty last piece is added, so a separator at the end yields no empty piece, whereas
  // empty pieces in between are kept.
  if (!piece.empty()) out.Add(CString(piece));
}

CString QUtilsText::Vector_2_CSV(const std::vector<CString>& items, const CString& separator) {
  CString result;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) result += separator;
    result += items[i];
  }
  return result;
}

CString QUtilsText::Vector2Csv(const std::vector<CString>& items, const CString& separator) {
  return Vector_2_CSV(items, separator);
}

CString QUtilsText::Set_2_CSV(const std::set<CString>& items, const CString& separator) {
  return Vector_2_CSV(std::vector<CString>(items.begin(), items.end()), separator);
}

CString QUtilsText::Vector2Lines(const std::vector<CString>& items) { return Vector_2_CSV(items, L"\r\n"); }

// Drops the part before the colon when it equals that of the item directly before: "A:1", "A:2",
// "B:1" become "A:1; 2; B:1". Equal parts merge only when adjacent, so the order of the items
// matters.
CString QUtilsText::Vector2Csv_Merge_1st_Part(const std::vector<CString>& items) {
  CString result;
  CString previousPart;
  for (size_t i = 0; i < items.size(); ++i) {
    CString part;
    CString rest;
    SplitAtColon(items[i], part, rest);
    if (i) result += L"; ";
    // Without the test of i, a first item such as ":5" would match the initially empty
    // previousPart and lose its colon.
    result += (i && part == previousPart) ? rest : items[i];
    previousPart = part;
  }
  return result;
}

// A key with an empty set still appears here as "key:", while the expanded form writes nothing for
// it.
CString QUtilsText::Map_Set_2_CSV_Flat(const std::map<CString, std::set<CString>>& map) {
  std::vector<CString> entries;
  for (const auto& [key, values] : map) entries.push_back(key + L":" + Set_2_CSV(values, L","));
  return Vector_2_CSV(entries, L"; ");
}

CString QUtilsText::Map_Set_2_CSV_Expanded(const std::map<CString, std::set<CString>>& map) {
  std::vector<CString> entries;
  for (const auto& [key, values] : map) {
    for (const CString& v : values) entries.push_back(key + L":" + v);
  }
  return Vector_2_CSV(entries, L";\r\n");
}

void QUtilsText::Add_Ref_Outlet_To_Map(std::map<CString, std::set<CString>>& map, const CString& key,
                                       const CString& value) {
  map[key].insert(value);
}

// A count outside 1..1000 gives empty text; it is not clamped to the limit.
CString QUtilsText::Multiply_String(int count, const CString& text) {
  CString result;
  if (count < 1 || count > 1000) return result;
  for (int i = 0; i < count; ++i) result += text;
  return result;
}

// Replaces the first occurrence only. A caller looping until false must make sure that with does
// not contain what, or the loop never ends.
bool QUtilsText::Replace(std::wstring& text, const std::wstring& what, const std::wstring& with) {
  const size_t i = text.find(what);
  if (i == std::wstring::npos) return false;
  text.replace(i, what.size(), with);
  return true;
}

int QUtilsText::CompareStringUnicode(const CString& a, const CString& b) { return Sign(SysInfo::CompareCollate(a, b)); }

// Scans back over the digits at the end: "X12" gives "X" and 12. Without such digits the number is
// 0, so "X" and "X0" come out the same.
void QUtilsText::SplitElemType(const CString& type, CString& textPart, int& number) {
  int i = type.GetLength();
  while (i > 0 && IsDigit(type[i - 1])) --i;
  textPart = type.Left(i);
  long long value = 0;
  for (int k = i; k < type.GetLength(); ++k) {
    value = value * 10 + (type[k] - L'0');
    // Clamping at every step keeps the next multiplication by ten within long long.
    if (value > INT_MAX) value = INT_MAX;  // a very long run of digits saturates
  }
  number = static_cast<int>(value);
}

// The number decides only between equal text parts, and by value, so "X2" comes before "X10".
int QUtilsText::CompareElemTypes(const CString& a, const CString& b) {
  CString ta, tb;
  int na = 0, nb = 0;
  SplitElemType(a, ta, na);
  SplitElemType(b, tb, nb);
  const int c = CompareStringUnicode(ta, tb);
  return c != 0 ? c : Cmp(na, nb);
}

void QUtilsText::SplitNumAlpha(const CString& text, double& number, CString& rest) {
  // The leading number is digits, then optionally "." or "," and more digits;
  // the rest is everything after it. Taking the rest after the last digit of
  // the text instead would make "3a2b" and "3a10b" one and the same terminal.
  const std::wstring& s = text.str();
  size_t i = 0;
  while (i < s.size() && IsDigit(s[i])) ++i;
  // A separator counts only with a digit after it: "1.5a" splits into "1.5" and "a", but "1.a"
  // into "1" and ".a".
  if (i > 0 && i + 1 < s.size() && (s[i] == L'.' || s[i] == L',') && IsDigit(s[i + 1])) {
    i += 2;
    while (i < s.size() && IsDigit(s[i])) ++i;
  }
  number = QUtilsConvert::String2Double(CString(s.substr(0, i)));
  rest = CString(s.substr(i));
}

int QUtilsText::CompareNumAlpha(const CString& a, const CString& b) {
  double na = 0, nb = 0;
  CString ra, rb;
  SplitNumAlpha(a, na, ra);
  SplitNumAlpha(b, nb, rb);
  const int c = Cmp(na, nb);
  return c != 0 ? c : CompareStringUnicode(ra, rb);
}

// A reference without a colon has an empty front part and is compared as a terminal in full.
int QUtilsText::Compare_Terminal_Refs(const CString& a, const CString& b) {
  CString stripA, termA, stripB, termB;
  SplitAtColon(a, stripA, termA);
  SplitAtColon(b, stripB, termB);
  const int c = CompareElemTypes(stripA, stripB);
  return c != 0 ? c : CompareNumAlpha(termA, termB);
}

// Splits the tenths by integer arithmetic without rounding: 125 gives 12 and 5. If no decimal
// separator is available, the result is empty.
CString QUtilsText::FormatLenOfWire(int tenthsOfMm) {
  const CString separator = SysInfo::GetDecimalSeparator();
  if (separator.IsEmpty()) return CString();
  CString result;
  const int tenths = tenthsOfMm % 10;
  result.Format(L"%d%s%d mm", tenthsOfMm / 10, separator.GetString(), tenths < 0 ? -tenths : tenths);
  return result;
}

// Surplus decimals are cut, not rounded: "12.349" with 2 places gives "12.34". The keep flag
// prevents padding only, never cutting.
CString QUtilsText::Format_With_Decimal_Places(const CString& numeric, int places, bool keep) {
  if (places < 0) places = 0;
  const int decimals = Determine_Decimal_Places(numeric);
  if (decimals > places) {
    const int sep = numeric.FindOneOf(L".,");
    // With no places wanted the separator goes too: 12.5 gives 12.
    return numeric.Left(places == 0 ? sep : sep + 1 + places);
  }
  if (decimals == places || keep) return numeric;
  CString result = numeric;
  if (result.FindOneOf(L".,") < 0) result += L".";
  // Appending the point leaves decimals at 0, so the count still holds: "12" with 2 places becomes
  // "12." and then "12.00".
  result += CString(L'0', places - decimals);
  return result;
}

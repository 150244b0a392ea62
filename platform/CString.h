#pragma once
// A wide-character string with the members the model code uses. UTF-8 is used
// at every file and library boundary (see Utf8 helpers below).
#include <compare>
#include <cstdarg>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "WinTypes.h"

class CString {
 public:
  CString() = default;
  CString(const wchar_t* s) : m_s(s ? s : L"") {}
  CString(const wchar_t* s, int len) : m_s(s ? std::wstring(s, static_cast<size_t>(len < 0 ? 0 : len)) : std::wstring()) {}
  CString(wchar_t ch, int repeat = 1) : m_s(static_cast<size_t>(repeat < 0 ? 0 : repeat), ch) {}
  CString(const std::wstring& s) : m_s(s) {}
  CString(std::wstring&& s) : m_s(std::move(s)) {}
  CString(std::wstring_view s) : m_s(s) {}
  // Narrow text is taken as UTF-8.
  explicit CString(const char* utf8);
  explicit CString(const std::string& utf8);

  CString& operator=(const wchar_t* s) { m_s = s ? s : L""; return *this; }
  CString& operator=(wchar_t ch) { m_s.assign(1, ch); return *this; }
  CString& operator=(const std::wstring& s) { m_s = s; return *this; }

  operator const wchar_t*() const { return m_s.c_str(); }
  const wchar_t* GetString() const { return m_s.c_str(); }
  const std::wstring& str() const { return m_s; }
  std::wstring& str() { return m_s; }

  int GetLength() const { return static_cast<int>(m_s.size()); }
  bool IsEmpty() const { return m_s.empty(); }
  void Empty() { m_s.clear(); }
  wchar_t GetAt(int i) const;
  wchar_t operator[](int i) const { return GetAt(i); }
  void SetAt(int i, wchar_t ch);

  CString Left(int count) const;
  CString Right(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString SpanIncluding(const wchar_t* set) const;
  CString SpanExcluding(const wchar_t* set) const;

  int Find(wchar_t ch, int start = 0) const;
  int Find(const wchar_t* sub, int start = 0) const;
  int ReverseFind(wchar_t ch) const;
  int FindOneOf(const wchar_t* set) const;

  int Replace(wchar_t oldCh, wchar_t newCh);
  int Replace(const wchar_t* oldText, const wchar_t* newText);
  int Remove(wchar_t ch);
  int Insert(int index, wchar_t ch);
  int Insert(int index, const wchar_t* text);
  int Delete(int index, int count = 1);

  CString& Trim();
  CString& Trim(wchar_t ch);
  CString& Trim(const wchar_t* set);
  CString& TrimLeft();
  CString& TrimLeft(wchar_t ch);
  CString& TrimLeft(const wchar_t* set);
  CString& TrimRight();
  CString& TrimRight(wchar_t ch);
  CString& TrimRight(const wchar_t* set);

  CString& MakeLower();
  CString& MakeUpper();
  CString& MakeReverse();

  int Compare(const wchar_t* other) const;
  int CompareNoCase(const wchar_t* other) const;
  // Locale-aware comparison (collation of the process's LC_COLLATE).
  int Collate(const wchar_t* other) const;

  // Next token after *pos separated by any of the characters of tokens; empty
  // pieces are skipped. At the end returns an empty string and sets *pos to -1.
  CString Tokenize(const wchar_t* tokens, int& pos) const;

  // printf-style formatting in the manner of the Windows wide CString: %s and %c take
  // wide arguments (%S and %C narrow ones), %I64d a 64-bit integer. The decimal
  // point is always "." whatever the process locale.
  void Format(const wchar_t* fmt, ...);
  void FormatV(const wchar_t* fmt, va_list args);
  void AppendFormat(const wchar_t* fmt, ...);
  void Append(const wchar_t* s) { if (s) m_s += s; }
  void AppendChar(wchar_t ch) { m_s += ch; }

  // Only where an OS call needs a writable buffer.
  wchar_t* GetBuffer(int minLength = 0);
  wchar_t* GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);

  CString& operator+=(const CString& s) { m_s += s.m_s; return *this; }
  CString& operator+=(const wchar_t* s) { if (s) m_s += s; return *this; }
  CString& operator+=(wchar_t ch) { m_s += ch; return *this; }

  friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
  friend CString operator+(const CString& a, const wchar_t* b) { return CString(a.m_s + (b ? b : L"")); }
  friend CString operator+(const wchar_t* a, const CString& b) { return CString((a ? std::wstring(a) : std::wstring()) + b.m_s); }
  friend CString operator+(const CString& a, wchar_t b) { return CString(a.m_s + b); }
  friend CString operator+(wchar_t a, const CString& b) { return CString(std::wstring(1, a) + b.m_s); }

  friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
  friend bool operator==(const CString& a, const wchar_t* b) { return a.m_s == (b ? b : L""); }
  friend std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.m_s <=> b.m_s; }
  friend std::strong_ordering operator<=>(const CString& a, const wchar_t* b) { return a.m_s <=> std::wstring_view(b ? b : L""); }

 private:
  std::wstring m_s;
};

template <>
struct std::hash<CString> {
  size_t operator()(const CString& s) const noexcept { return std::hash<std::wstring>()(s.str()); }
};

// UTF-8 at the boundaries. Invalid sequences become U+FFFD.
std::string ToUtf8(const wchar_t* s);
std::string ToUtf8(const std::wstring& s);
std::string ToUtf8(std::wstring_view s);
// Appends the UTF-8 form of s to out (for writers that reuse one buffer).
void AppendUtf8(std::string& out, std::wstring_view s);
inline std::string ToUtf8(const CString& s) { return ToUtf8(s.str()); }
CString FromUtf8(std::string_view s);
bool IsValidUtf8(std::string_view s);
// Whether FromUtf8(utf8) would equal text, without making that string.
bool EqualsUtf8(std::wstring_view text, std::string_view utf8);
// Windows-1252 bytes to text (the fallback encoding of old text files).
CString FromCp1252(std::string_view s);

// Writes the text as UTF-8 (for test output and logs).
std::ostream& operator<<(std::ostream& os, const CString& s);

// Formatting helper returning the text.
CString FormatString(const wchar_t* fmt, ...);

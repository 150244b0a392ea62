/*
 * Implements a wide string over a single std::wstring, with int indexes and lengths, and converts
 * text to and from UTF-8 and from Windows-1252. Formatting runs through VFormat, which rewrites
 * the format with TranslateFormat and then prints under the "C" locale. FromUtf8, EqualsUtf8 and
 * IsValidUtf8 share DecodeOne, so they agree on what a valid sequence is; encoding ends in
 * AppendUtf8. GetAt and SetAt throw on a bad index, while the cutting and inserting members clamp
 * it. After GetBuffer, ReleaseBuffer has to set the real length again.
 */
#include "CString.h"

#include <algorithm>
#include <clocale>
#include <cwctype>
#include <locale.h>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace {

// A null set matches nothing. The test for 0 is needed because wcschr also finds the set's own
// terminator, so an embedded null would otherwise count as a member.
bool InSet(wchar_t ch, const wchar_t* set) { return set && std::wcschr(set, ch) != nullptr && ch != 0; }

bool IsSpace(wchar_t ch) { return std::iswspace(static_cast<wint_t>(ch)) != 0; }

// Rewrites a format of the Windows wide-string convention into the C library's:
// %s/%c take wide arguments there, %S/%C narrow ones, %I64 a 64-bit integer.
std::wstring TranslateFormat(const wchar_t* fmt) {
  // Example: "%-5s %I64d" becomes "%-5ls %lld". The flags and width are copied, s without a length
  // modifier gets an l, and I64 turns into ll.
  std::wstring out;
  out.reserve(std::wcslen(fmt) + 8);
  for (const wchar_t* p = fmt; *p; ++p) {
    if (*p != L'%') { out += *p; continue; }
    out += *p++;
    if (*p == L'%') { out += *p; continue; }
    // flags, width, precision
    while (*p && std::wcschr(L"-+ #0123456789.*", *p)) out += *p++;
    // length modifiers
    bool hasLength = false;
    // The characters are tested one by one, so a format that ends early stops the test at its
    // terminator. I32 is dropped altogether, as a plain int conversion already has that size.
    if (p[0] == L'I' && p[1] == L'6' && p[2] == L'4') { out += L"ll"; p += 3; hasLength = true; }
    else if (p[0] == L'I' && p[1] == L'3' && p[2] == L'2') { p += 3; hasLength = true; }
    while (*p && std::wcschr(L"hlLqjzt", *p)) { out += *p++; hasLength = true; }
    // The format ended inside a conversion. Leaving here keeps the loop's ++p from stepping past
    // the terminator.
    if (!*p) break;
    switch (*p) {
      // A length modifier written in the format wins: %hs stays narrow and %ls stays wide; only a
      // bare %s is made wide.
      case L's': out += hasLength ? L"s" : L"ls"; break;
      case L'c': out += hasLength ? L"c" : L"lc"; break;
      case L'S': out += L"s"; break;
      case L'C': out += L"c"; break;
      default: out += *p; break;
    }
  }
  return out;
}

// Runs f with the "C" locale of this thread, so the decimal point is always ".".
template <typename F>
auto WithCLocale(F&& f) {
  // Made once, on first use, and kept for the life of the process. uselocale switches only the
  // calling thread, and Restore puts the old locale back even when f throws.
  static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  locale_t old = uselocale(cLocale);
  struct Restore { locale_t old; ~Restore() { uselocale(old); } } restore{old};
  return f();
}

// Formats into a buffer that grows until the text fits; a null format gives empty text. The
// arguments must match the conversions as TranslateFormat reads them.
std::wstring VFormat(const wchar_t* fmt, va_list args) {
  if (!fmt) return {};
  const std::wstring f = TranslateFormat(fmt);
  std::vector<wchar_t> buf(256);
  for (;;) {
    // Each attempt uses up its va_list, so it works on a fresh copy and args stays usable for the
    // next round.
    va_list copy;
    va_copy(copy, args);
    int n = WithCLocale([&] { return std::vswprintf(buf.data(), buf.size(), f.c_str(), copy); });
    va_end(copy);
    // vswprintf returns a negative number when the buffer is too small, not the size it needs, so
    // the size can only be guessed upwards: 256, 1024, 4096 and so on.
    if (n >= 0 && static_cast<size_t>(n) < buf.size()) return std::wstring(buf.data(), static_cast<size_t>(n));
    // The size is tested before it grows, so the last attempt has 2^26 characters; after that the
    // result is empty text.
    if (buf.size() > (1u << 24)) return {};  // an invalid format or a runaway argument
    buf.resize(buf.size() * 4);
  }
}

}  // namespace

CString::CString(const char* utf8) : m_s(FromUtf8(utf8 ? utf8 : "").str()) {}
CString::CString(const std::string& utf8) : m_s(FromUtf8(utf8).str()) {}

// The index of the terminator is refused too: for "abc", GetAt(3) throws.
wchar_t CString::GetAt(int i) const {
  if (i < 0 || i >= GetLength()) throw std::out_of_range("CString::GetAt");
  return m_s[static_cast<size_t>(i)];
}

void CString::SetAt(int i, wchar_t ch) {
  if (i < 0 || i >= GetLength()) throw std::out_of_range("CString::SetAt");
  m_s[static_cast<size_t>(i)] = ch;
}

CString CString::Left(int count) const {
  count = std::clamp(count, 0, GetLength());
  return CString(m_s.substr(0, static_cast<size_t>(count)));
}

CString CString::Right(int count) const {
  count = std::clamp(count, 0, GetLength());
  // For "hello" and a count of 2 the cut starts at 5 - 2 = 3 and gives "lo".
  return CString(m_s.substr(m_s.size() - static_cast<size_t>(count)));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  // A negative start moves to 0 without shortening count: Mid(-2, 3) of "abcdef" is "abc".
  first = std::max(first, 0);
  count = std::max(count, 0);
  if (first >= GetLength()) return CString();
  // Compared with the remaining length instead of adding first + count, which could overflow for a
  // huge count.
  count = std::min(count, GetLength() - first);
  return CString(m_s.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::SpanIncluding(const wchar_t* set) const {
  size_t i = 0;
  while (i < m_s.size() && InSet(m_s[i], set)) ++i;
  return CString(m_s.substr(0, i));
}

// With a null set nothing stops the scan, so the whole string is returned.
CString CString::SpanExcluding(const wchar_t* set) const {
  size_t i = 0;
  while (i < m_s.size() && !InSet(m_s[i], set)) ++i;
  return CString(m_s.substr(0, i));
}

int CString::Find(wchar_t ch, int start) const {
  if (start < 0 || start >= GetLength()) return -1;
  size_t r = m_s.find(ch, static_cast<size_t>(start));
  return r == std::wstring::npos ? -1 : static_cast<int>(r);
}

int CString::Find(const wchar_t* sub, int start) const {
  // Unlike the search for one character, start may equal the length here; an empty sub is then
  // found at that place.
  if (!sub || start < 0 || start > GetLength()) return -1;
  size_t r = m_s.find(sub, static_cast<size_t>(start));
  return r == std::wstring::npos ? -1 : static_cast<int>(r);
}

int CString::ReverseFind(wchar_t ch) const {
  size_t r = m_s.rfind(ch);
  return r == std::wstring::npos ? -1 : static_cast<int>(r);
}

int CString::FindOneOf(const wchar_t* set) const {
  if (!set) return -1;
  size_t r = m_s.find_first_of(set);
  return r == std::wstring::npos ? -1 : static_cast<int>(r);
}

int CString::Replace(wchar_t oldCh, wchar_t newCh) {
  int n = 0;
  for (auto& c : m_s)
    if (c == oldCh) { c = newCh; ++n; }
  return n;
}

int CString::Replace(const wchar_t* oldText, const wchar_t* newText) {
  // An empty search text would match without moving pos forward, and the loop would never end.
  if (!oldText || !*oldText) return 0;
  const std::wstring from(oldText), to(newText ? newText : L"");
  int n = 0;
  std::wstring out;
  size_t pos = 0;
  for (;;) {
    size_t hit = m_s.find(from, pos);
    if (hit == std::wstring::npos) break;
    out.append(m_s, pos, hit - pos);
    out += to;
    // The search goes on behind the match in the old text, so inserted text is not searched again:
    // replacing "aa" by "a" in "aaa" gives "aa" and returns 1.
    pos = hit + from.size();
    ++n;
  }
  if (n) {
    out.append(m_s, pos, std::wstring::npos);
    m_s.swap(out);
  }
  return n;
}

int CString::Remove(wchar_t ch) {
  const size_t before = m_s.size();
  m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
  return static_cast<int>(before - m_s.size());
}

int CString::Insert(int index, wchar_t ch) {
  index = std::clamp(index, 0, GetLength());
  m_s.insert(static_cast<size_t>(index), 1, ch);
  return GetLength();
}

int CString::Insert(int index, const wchar_t* text) {
  index = std::clamp(index, 0, GetLength());
  if (text) m_s.insert(static_cast<size_t>(index), text);
  return GetLength();
}

int CString::Delete(int index, int count) {
  if (index < 0) index = 0;
  // erase stops at the end of the string, so a count that is too large deletes just the rest.
  if (count > 0 && index < GetLength()) m_s.erase(static_cast<size_t>(index), static_cast<size_t>(count));
  return GetLength();
}

// The right end goes first, so that TrimLeft has fewer characters to move down.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(wchar_t ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(const wchar_t* set) { return TrimRight(set).TrimLeft(set); }

CString& CString::TrimLeft() {
  size_t i = 0;
  while (i < m_s.size() && IsSpace(m_s[i])) ++i;
  m_s.erase(0, i);
  return *this;
}
CString& CString::TrimLeft(wchar_t ch) {
  size_t i = 0;
  while (i < m_s.size() && m_s[i] == ch) ++i;
  m_s.erase(0, i);
  return *this;
}
CString& CString::TrimLeft(const wchar_t* set) {
  size_t i = 0;
  while (i < m_s.size() && InSet(m_s[i], set)) ++i;
  m_s.erase(0, i);
  return *this;
}
CString& CString::TrimRight() {
  while (!m_s.empty() && IsSpace(m_s.back())) m_s.pop_back();
  return *this;
}
CString& CString::TrimRight(wchar_t ch) {
  while (!m_s.empty() && m_s.back() == ch) m_s.pop_back();
  return *this;
}
CString& CString::TrimRight(const wchar_t* set) {
  while (!m_s.empty() && InSet(m_s.back(), set)) m_s.pop_back();
  return *this;
}

CString& CString::MakeLower() {
  // Maps one character to one character by the current locale, so the length never changes.
  for (auto& c : m_s) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return *this;
}
CString& CString::MakeUpper() {
  for (auto& c : m_s) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  return *this;
}
CString& CString::MakeReverse() {
  std::reverse(m_s.begin(), m_s.end());
  return *this;
}

int CString::Compare(const wchar_t* other) const {
  int r = m_s.compare(other ? other : L"");
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// The end of the shorter string compares as 0 and so sorts first: "ab" against "ABC" gives -1. An
// embedded null ends this comparison, whereas Compare looks at the full length of this string.
int CString::CompareNoCase(const wchar_t* other) const {
  const wchar_t* a = m_s.c_str();
  const wchar_t* b = other ? other : L"";
  for (;; ++a, ++b) {
    wint_t ca = std::towlower(static_cast<wint_t>(*a));
    wint_t cb = std::towlower(static_cast<wint_t>(*b));
    if (ca != cb) return ca < cb ? -1 : 1;
    if (!*a) return 0;
  }
}

int CString::Collate(const wchar_t* other) const {
  int r = std::wcscoll(m_s.c_str(), other ? other : L"");
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// With "a,,b" and ",", the calls give "a" (pos 2), "b" (pos 4), then empty text with pos -1. The
// last token still leaves pos at 0 or above, so a loop has to test pos after each call, before
// using the token.
CString CString::Tokenize(const wchar_t* tokens, int& pos) const {
  if (pos < 0) return CString();
  size_t i = static_cast<size_t>(pos);
  const wchar_t* set = tokens ? tokens : L"";
  while (i < m_s.size() && InSet(m_s[i], set)) ++i;
  if (i >= m_s.size()) {
    pos = -1;
    return CString();
  }
  size_t j = i;
  while (j < m_s.size() && !InSet(m_s[j], set)) ++j;
  pos = static_cast<int>(j < m_s.size() ? j + 1 : j);
  return CString(m_s.substr(i, j - i));
}

void CString::Format(const wchar_t* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  // The new text is complete before m_s is replaced, so the arguments may point into this same
  // string.
  m_s = VFormat(fmt, args);
  va_end(args);
}

void CString::FormatV(const wchar_t* fmt, va_list args) { m_s = VFormat(fmt, args); }

void CString::AppendFormat(const wchar_t* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  m_s += VFormat(fmt, args);
  va_end(args);
}

wchar_t* CString::GetBuffer(int minLength) {
  // Grows but never cuts; the added characters are zeros and count in GetLength until
  // ReleaseBuffer. The pointer is good only until the string next changes its storage.
  if (minLength > GetLength()) m_s.resize(static_cast<size_t>(minLength));
  return m_s.data();
}

wchar_t* CString::GetBufferSetLength(int length) {
  m_s.resize(static_cast<size_t>(std::max(length, 0)));
  return m_s.data();
}

void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) {
    // Without a length the text ends at the first null: three characters written into
    // GetBuffer(260) leave a length of 3.
    m_s.resize(std::wcslen(m_s.c_str()));
  } else {
    m_s.resize(static_cast<size_t>(newLength));
  }
}

CString FormatString(const wchar_t* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  CString s(VFormat(fmt, args));
  va_end(args);
  return s;
}

// ---- UTF-8 -----------------------------------------------------------------

std::string ToUtf8(const wchar_t* s) { return ToUtf8(std::wstring_view(s ? s : L"")); }

// Needed as an exact match: a std::wstring converts equally well to CString and to
// std::wstring_view, so the call would be ambiguous.
std::string ToUtf8(const std::wstring& s) { return ToUtf8(std::wstring_view(s)); }

std::string ToUtf8(std::wstring_view s) {
  std::string out;
  AppendUtf8(out, s);
  return out;
}

namespace {
// Takes each wchar_t as a whole code point. Surrogates and values above 0x10FFFF have no UTF-8
// form and become U+FFFD.
inline char32_t Utf8CodePoint(wchar_t wc) {
  const auto c = static_cast<char32_t>(wc);
  return (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) ? 0xFFFD : c;
}
}  // namespace

void AppendUtf8(std::string& out, std::wstring_view s) {
  // Encoded in pieces on the stack and appended whole: one pass, no zeroed room.
  constexpr size_t kPiece = 64;
  // A code point takes at most four bytes, so a full piece of 64 characters fits without further
  // checks.
  char buf[kPiece * 4];
  while (!s.empty()) {
    const size_t take = std::min(s.size(), kPiece);
    char* p = buf;
    for (wchar_t wc : s.substr(0, take)) {
      const char32_t c = Utf8CodePoint(wc);
      // Example: U+20AC is below 0x10000 and gives three bytes, 0xE0 | 2, 0x80 | 0x02 and 0x80 |
      // 0x2C, that is E2 82 AC.
      if (c < 0x80) {
        *p++ = static_cast<char>(c);
      } else if (c < 0x800) {
        *p++ = static_cast<char>(0xC0 | (c >> 6));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
      } else if (c < 0x10000) {
        *p++ = static_cast<char>(0xE0 | (c >> 12));
        *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
      } else {
        *p++ = static_cast<char>(0xF0 | (c >> 18));
        *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
      }
    }
    out.append(buf, static_cast<size_t>(p - buf));
    s.remove_prefix(take);
  }
}

namespace {
// Decodes one sequence at s[i]; returns its length, 0 when invalid.
size_t DecodeOne(std::string_view s, size_t i, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  size_t len;
  char32_t min;
  if (b0 < 0x80) { cp = b0; return 1; }
  // min is the smallest code point that needs this length; the check at the end uses it to refuse
  // longer forms than necessary. C0 80 decodes to 0, below 0x80, and is invalid.
  if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; min = 0x80; }
  else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; min = 0x800; }
  else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; min = 0x10000; }
  else return 0;
  // A sequence cut off by the end of the text is invalid; this also keeps the loop below inside s.
  if (i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}
}  // namespace

CString FromUtf8(std::string_view s) {
  std::wstring out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    char32_t cp;
    size_t n = DecodeOne(s, i, cp);
    // Only one byte is skipped, so decoding picks up again at the next possible start: E2 82 41
    // gives two U+FFFD and then "A".
    if (n == 0) {
      out += static_cast<wchar_t>(0xFFFD);
      ++i;
    } else {
      out += static_cast<wchar_t>(cp);
      i += n;
    }
  }
  return CString(std::move(out));
}

// Must step and substitute exactly as FromUtf8 does. k counts characters of text while i counts
// bytes of utf8.
bool EqualsUtf8(std::wstring_view text, std::string_view utf8) {
  size_t k = 0;
  for (size_t i = 0; i < utf8.size(); ++k) {
    char32_t cp;
    const size_t n = DecodeOne(utf8, i, cp);
    const wchar_t ch = n == 0 ? static_cast<wchar_t>(0xFFFD) : static_cast<wchar_t>(cp);
    if (k >= text.size() || text[k] != ch) return false;
    i += n == 0 ? 1 : n;
  }
  // The loop ends with the bytes, so text that has characters left over is caught here.
  return k == text.size();
}

bool IsValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    char32_t cp;
    size_t n = DecodeOne(s, i, cp);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

CString FromCp1252(std::string_view s) {
  // 0x80..0x9F differ from Latin-1; the rest maps one to one.
  static const char16_t high[32] = {
      0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
  std::wstring out;
  out.reserve(s.size());
  for (char ch : s) {
    // Through unsigned char, since a signed char would make bytes from 0x80 up negative and miss
    // the table.
    const auto b = static_cast<unsigned char>(ch);
    out += (b >= 0x80 && b < 0xA0) ? static_cast<wchar_t>(high[b - 0x80]) : static_cast<wchar_t>(b);
  }
  return CString(std::move(out));
}

// Goes out as a std::string, so embedded nulls are written too.
std::ostream& operator<<(std::ostream& os, const CString& s) { return os << ToUtf8(s); }

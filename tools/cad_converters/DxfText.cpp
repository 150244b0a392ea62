#include "DxfText.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cwctype>
#include <cstdio>
#include <cstring>

#include "CString.h"

namespace cad {

namespace {

// Code page 1252 between 0x80 and 0x9F; 0 where the page leaves a byte free.
constexpr wchar_t kHigh1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                   0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of a character in code page 1252, or -1.
int To1252(wchar_t ch) {
  if ((ch >= 0x20 && ch < 0x7F) || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<int>(ch);
  for (int i = 0; i < 32; ++i)
    if (kHigh1252[i] == ch && ch != 0) return 0x80 + i;
  return -1;
}

wchar_t From1252(unsigned char b) {
  if (b >= 0x80 && b < 0xA0 && kHigh1252[b - 0x80] != 0) return kHigh1252[b - 0x80];
  return static_cast<wchar_t>(b);
}

// Control characters have no place in a text: a blank stands for each (those of the
// range 0x80 to 0x9F too, where the bytes that code page 1252 leaves free land).
bool IsControl(wchar_t ch) { return ch < 0x20 || (ch >= 0x7F && ch < 0xA0); }

bool IsSurrogate(wchar_t ch) { return ch >= 0xD800 && ch <= 0xDFFF; }

void AppendEscape(std::string& out, unsigned unit) {
  char buf[12];
  std::snprintf(buf, sizeof buf, "\\U+%04X", unit & 0xFFFF);
  out += buf;
}

int HexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// At s[i] stands "\U+XXXX": its value, with i moved past it; -1 otherwise.
long ReadUnicodeEscape(const std::wstring& s, size_t& i) {
  if (i + 7 > s.size() || s[i] != L'\\' || (s[i + 1] != L'U' && s[i + 1] != L'u') || s[i + 2] != L'+') return -1;
  long v = 0;
  for (size_t k = 3; k < 7; ++k) {
    const int h = HexValue(s[i + k]);
    if (h < 0) return -1;
    v = v * 16 + h;
  }
  i += 7;
  return v;
}

// Appends a UTF-16 unit, joining the two halves of a character beyond U+FFFF; an
// escaped control character is a blank, as one in the bytes is.
void AppendUnit(std::wstring& out, long unit) {
  if (unit >= 0xDC00 && unit <= 0xDFFF && !out.empty() && out.back() >= 0xD800 && out.back() <= 0xDBFF) {
    const long high = out.back();
    out.back() = static_cast<wchar_t>(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
    return;
  }
  const wchar_t ch = static_cast<wchar_t>(unit);
  out.push_back(IsControl(ch) ? L' ' : ch);
}

// A half of a character beyond U+FFFF that found no other half is no character: the
// replacement character stands for it, so that the text holds only characters and is
// written as it was read.
std::wstring WithoutLoneHalves(std::wstring text) {
  for (wchar_t& ch : text)
    if (IsSurrogate(ch)) ch = 0xFFFD;
  return text;
}

std::string CharsetOf(const std::string& codePage) {
  std::string cp = codePage;
  std::transform(cp.begin(), cp.end(), cp.begin(), [](unsigned char c) { return std::toupper(c); });
  if (cp.rfind("ANSI_", 0) != 0) return {};
  const std::string number = cp.substr(5);
  if (number.empty() || !std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c); }))
    return {};
  if (number == "1252") return {};
  return "CP" + number;
}

}  // namespace

std::string EncodeDxfText(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t ch : text) {
    if (IsControl(ch)) {
      out.push_back(' ');
      continue;
    }
    const int b = To1252(ch);
    if (b >= 0) {
      out.push_back(static_cast<char>(b));
    } else if (static_cast<unsigned long>(ch) > 0xFFFF) {
      const unsigned long v = static_cast<unsigned long>(ch) - 0x10000;
      AppendEscape(out, static_cast<unsigned>(0xD800 + (v >> 10)));
      AppendEscape(out, static_cast<unsigned>(0xDC00 + (v & 0x3FF)));
    } else {
      AppendEscape(out, static_cast<unsigned>(ch));
    }
  }
  return out;
}

DxfTextDecoder::DxfTextDecoder(const std::string& version, const std::string& codePage) {
  // AutoCAD 2007 (AC1021) and later write UTF-8.
  if (version.size() == 6 && version.rfind("AC", 0) == 0 && version > "AC1018") m_utf8 = true;
  else m_charset = CharsetOf(codePage);
}

std::wstring DxfTextDecoder::Decode(std::string_view bytes) const {
  if (m_utf8) return FromUtf8(std::string(bytes)).str();
  if (!m_charset.empty()) {
    iconv_t cd = iconv_open("WCHAR_T", m_charset.c_str());
    if (cd != reinterpret_cast<iconv_t>(-1)) {
      std::wstring out(bytes.size() + 1, L'\0');
      std::string in(bytes);
      char* src = in.data();
      size_t srcLeft = in.size();
      char* dst = reinterpret_cast<char*>(out.data());
      size_t dstLeft = out.size() * sizeof(wchar_t);
      while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
        if (errno != EILSEQ && errno != EINVAL) break;
        // A byte the code page does not know stands for itself.
        if (dstLeft < sizeof(wchar_t)) break;
        const wchar_t ch = static_cast<unsigned char>(*src);
        std::memcpy(dst, &ch, sizeof ch);
        dst += sizeof ch;
        dstLeft -= sizeof ch;
        ++src;
        --srcLeft;
      }
      iconv_close(cd);
      out.resize(out.size() - dstLeft / sizeof(wchar_t));
      return out;
    }
  }
  std::wstring out;
  out.reserve(bytes.size());
  for (unsigned char b : bytes) out.push_back(From1252(b));
  return out;
}

namespace {

// The sign a "%%c", "%%d" or "%%p" code stands for (the letter in lower case).
const wchar_t* SymbolCode(wchar_t letter) {
  switch (letter) {
    case L'c': return L"\u00D8";
    case L'd': return L"\u00B0";
    case L'p': return L"\u00B1";
    default: return nullptr;
  }
}

}  // namespace

std::wstring DxfTextDecoder::Text(std::string_view bytes) const {
  const std::wstring s = Decode(bytes);
  std::wstring out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const long unit = ReadUnicodeEscape(s, i);
    if (unit >= 0) {
      AppendUnit(out, unit);
      continue;
    }
    if (s[i] == L'%' && i + 2 < s.size() && s[i + 1] == L'%') {
      const wchar_t code = static_cast<wchar_t>(std::towlower(s[i + 2]));
      const wchar_t* replacement = SymbolCode(code);
      switch (code) {
        case L'%': replacement = L"%"; break;
        case L'u':
        case L'o':
        case L'k': replacement = L""; break;
        default: break;
      }
      if (replacement) {
        out += replacement;
        i += 3;
        continue;
      }
    }
    out.push_back(IsControl(s[i]) ? L' ' : s[i]);
    ++i;
  }
  return WithoutLoneHalves(std::move(out));
}

std::wstring DxfTextDecoder::MText(std::string_view bytes) const {
  const std::wstring s = Decode(bytes);
  std::wstring out;
  out.reserve(s.size());
  const auto skipTo = [&](size_t i, wchar_t end) {
    while (i < s.size() && s[i] != end) ++i;
    return i < s.size() ? i + 1 : i;
  };
  for (size_t i = 0; i < s.size();) {
    const long unit = ReadUnicodeEscape(s, i);
    if (unit >= 0) {
      AppendUnit(out, unit);
      continue;
    }
    const wchar_t ch = s[i];
    // The diameter, degree and plus-minus signs are written as in a TEXT.
    if (ch == L'%' && i + 2 < s.size() && s[i + 1] == L'%') {
      if (const wchar_t* symbol = SymbolCode(static_cast<wchar_t>(std::towlower(s[i + 2])))) {
        out += symbol;
        i += 3;
        continue;
      }
    }
    if (ch == L'{' || ch == L'}') {
      ++i;
      continue;
    }
    if (ch != L'\\' || i + 1 >= s.size()) {
      out.push_back(IsControl(ch) ? L' ' : ch);
      ++i;
      continue;
    }
    const wchar_t code = s[i + 1];
    switch (code) {
      case L'P':
      case L'N':
        out.push_back(L'\n');
        i += 2;
        break;
      case L'~':
        out.push_back(L' ');
        i += 2;
        break;
      case L'f': case L'F': case L'H': case L'W': case L'Q': case L'T': case L'A': case L'C': case L'c': case L'p':
        i = skipTo(i + 2, L';');
        break;
      case L'S': {
        // Stacked fractions: "\S1^2;" or "\S1/2;" read as 1/2.
        const size_t end = skipTo(i + 2, L';');
        for (size_t k = i + 2; k < end && s[k] != L';'; ++k)
          out.push_back(s[k] == L'^' || s[k] == L'#' ? L'/' : (IsControl(s[k]) ? L' ' : s[k]));
        i = end;
        break;
      }
      case L'L': case L'l': case L'O': case L'o': case L'K': case L'k':
        i += 2;
        break;
      default:
        // "\\", "\{", "\}" and unknown codes stand for the character.
        out.push_back(IsControl(code) ? L' ' : code);
        i += 2;
        break;
    }
  }
  return WithoutLoneHalves(std::move(out));
}

std::string DxfLayerName(const std::wstring& name) {
  static const std::wstring kForbidden = L"<>/\\\":;?*|=`";
  std::wstring clean;
  for (wchar_t ch : name) {
    const bool bad = ch < 0x20 || kForbidden.find(ch) != std::wstring::npos || To1252(ch) < 0;
    clean.push_back(bad ? L'_' : ch);
  }
  if (clean.size() > 255) clean.resize(255);
  if (clean.empty()) return "0";
  return EncodeDxfText(clean);
}

}  // namespace cad

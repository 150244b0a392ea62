/*
 * Turns file bytes into text and text into UTF-8 bytes. Reading goes from ReadBytes through
 * Decode, which picks the encoding, and on to SplitLines when lines are wanted. Writing goes
 * through EncodeUtf8, either in one piece by Write or piece by piece by CTextFileWriter, which
 * must remember a "\r" between pieces to keep the line-end rule.
 */
#include "TextFile.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "FileSys.h"

namespace TextFile {

namespace {

CString DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::wstring out;
  out.reserve(bytes.size() / 2);
  const auto unit = [&](size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? static_cast<char32_t>((a << 8) | b) : static_cast<char32_t>((b << 8) | a);
  };
  const size_t n = bytes.size() & ~size_t{1};  // an odd last byte is dropped
  for (size_t i = 0; i < n; i += 2) {
    const char32_t u = unit(i);
    // A pair needs all four bytes, hence i + 3 < n. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200
    // = 0x1F600; a surrogate without its partner becomes U+FFFD.
    if (u >= 0xD800 && u < 0xDC00 && i + 3 < n) {
      const char32_t lo = unit(i + 2);
      if (lo >= 0xDC00 && lo < 0xE000) {
        out += static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
        i += 2;
        continue;
      }
    }
    out += (u >= 0xD800 && u < 0xE000) ? L'\xFFFD' : static_cast<wchar_t>(u);
  }
  return CString(std::move(out));
}

bool ReadBytes(const CString& path, std::string& out) {
  const int fd = ::open(FileSys::ToFsPath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string bytes;
  char buf[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      // close may overwrite errno, which callers read to learn why the read failed.
      const int saved = errno;
      ::close(fd);
      errno = saved;
      return false;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  out = std::move(bytes);
  return true;
}

}  // namespace

CString Decode(std::string_view bytes, Encoding* found) {
  Encoding enc;
  CString text;
  // Marks are tested before the content, since a UTF-8 mark is itself valid UTF-8 and would
  // otherwise stay in the text.
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
    enc = Encoding::Utf16LE;
    text = DecodeUtf16(bytes.substr(2), false);
  } else if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF') {
    enc = Encoding::Utf16BE;
    text = DecodeUtf16(bytes.substr(2), true);
  } else if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    enc = Encoding::Utf8Bom;
    text = FromUtf8(bytes.substr(3));
  } else if (IsValidUtf8(bytes)) {
    enc = Encoding::Utf8;
    text = FromUtf8(bytes);
  } else {
    enc = Encoding::Cp1252;
    text = FromCp1252(bytes);
  }
  if (found) *found = enc;
  return text;
}

std::vector<CString> SplitLines(const CString& text) {
  std::vector<CString> lines;
  const std::wstring& s = text.str();
  size_t start = 0;
  while (start < s.size()) {
    size_t nl = s.find(L'\n', start);
    if (nl == std::wstring::npos) {
      lines.emplace_back(s.substr(start));
      break;
    }
    size_t end = nl;
    // end > start keeps the look back inside this line and, at the start of the text, inside the
    // string. "a\r\n\nb" gives "a", "" and "b".
    if (end > start && s[end - 1] == L'\r') --end;
    lines.emplace_back(s.substr(start, end - start));
    start = nl + 1;
  }
  return lines;
}

bool ReadText(const CString& path, CString& text, Encoding* found) {
  std::string bytes;
  if (!ReadBytes(path, bytes)) return false;
  text = Decode(bytes, found);
  return true;
}

bool ReadLines(const CString& path, std::vector<CString>& lines, Encoding* found) {
  CString text;
  if (!ReadText(path, text, found)) return false;
  lines = SplitLines(text);
  return true;
}

std::string EncodeUtf8(const CString& text, bool crlf) {
  if (!crlf) return ToUtf8(text);
  std::wstring s;
  s.reserve(static_cast<size_t>(text.GetLength()) + 16);
  wchar_t prev = 0;
  for (wchar_t c : text.str()) {
    // prev is the last source character, not the last one written, so "a\nb\r\n" becomes
    // "a\r\nb\r\n" and an existing pair is not doubled.
    if (c == L'\n' && prev != L'\r') s += L'\r';
    s += c;
    prev = c;
  }
  return ToUtf8(s);
}

bool Write(const CString& path, const CString& text, bool crlf, bool bom) {
  std::string bytes = bom ? "\xEF\xBB\xBF" : "";
  bytes += EncodeUtf8(text, crlf);
  return WriteFileAtomically(FileSys::ToFsPath(path), bytes);
}

}  // namespace TextFile

int CTextFileWriter::Open(const CString& path, bool crlf, bool bom) {
  // A file still open from an earlier Open is committed first, and its result is dropped.
  Close();
  // EIO stands in when errno is 0, because a return of 0 means success.
  if (!m_file.Open(FileSys::ToFsPath(path))) return errno ? errno : EIO;
  m_crlf = crlf;
  m_pendingCr = false;
  if (bom) m_file.Write("\xEF\xBB\xBF");
  return 0;
}

void CTextFileWriter::WriteString(const CString& text) {
  if (!m_file.IsOpen() || text.IsEmpty()) return;
  // For "a\r" followed by "\nb", EncodeUtf8 would see the "\n" without its "\r" and write
  // "\r\r\n". The flag is cleared before the recursive call, so that call does not come back here.
  if (m_crlf && m_pendingCr && text.str()[0] == L'\n') {
    // the "\r" of this "\r\n" came with the previous piece
    m_file.Write("\n");
    const CString rest = text.Mid(1);
    m_pendingCr = false;
    WriteString(rest);
    return;
  }
  m_file.Write(TextFile::EncodeUtf8(text, m_crlf));
  m_pendingCr = text.str().back() == L'\r';
}

bool CTextFileWriter::Close() {
  if (!m_file.IsOpen()) return false;
  return m_file.Commit();
}

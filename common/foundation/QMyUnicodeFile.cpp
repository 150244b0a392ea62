/*
 * Decodes text files into lines and gathers written text in memory until the file is finished.
 * Open builds a Stream, and m_stream takes it over only after the checks have passed, so a failed
 * Open leaves the object without a file. ReadString and WriteString do nothing unless the shared
 * Stream is open in their direction. Both Close and the Stream's destructor end in Finish, which
 * does its work once.
 */
#include "foundation/QMyUnicodeFile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "AtomicFile.h"
#include "FileSys.h"

namespace {

enum class Encoding { Utf8, Utf16Le, Utf16Be };

// Appends the code point to the text, replacing what cannot be a character.
void AppendCodePoint(std::wstring& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  out.push_back(static_cast<wchar_t>(cp));
}

// Joins surrogate pairs: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A surrogate
// without its partner goes to AppendCodePoint and becomes U+FFFD.
std::wstring DecodeUtf16(const std::u16string& units) {
  std::wstring out;
  out.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    char16_t u = units[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      char32_t cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      out.push_back(static_cast<wchar_t>(cp));
      ++i;
    } else {
      AppendCodePoint(out, u);
    }
  }
  return out;
}

}  // namespace

struct QMyUnicodeFile::Stream {
  std::filesystem::path path;
  bool reading = true;
  bool open = false;
  bool readError = false;
  bool writeFailed = false;
  FILE* file = nullptr;          // while reading
  Encoding encoding = Encoding::Utf8;
  std::string pending;           // while writing: the whole new content

  // The last owner's release finishes the file too, but the result of a write is then lost; only
  // Close reports it.
  ~Stream() { Finish(); }

  bool Finish() {
    if (!open) return !writeFailed;
    // Cleared before the work, so a later call, such as the destructor's after Close, only returns
    // the stored result and writes nothing again.
    open = false;
    if (reading) {
      if (file) std::fclose(file);
      file = nullptr;
      return true;
    }
    writeFailed = !WriteFileAtomically(path, pending);
    pending.clear();
    return !writeFailed;
  }

  // Reads one line (without its end) in the file's encoding; false at the end.
  bool ReadLine(std::wstring& line) {
    line.clear();
    if (encoding == Encoding::Utf8) {
      std::string bytes;
      int c;
      bool any = false;
      while ((c = std::fgetc(file)) != EOF) {
        any = true;
        if (c == '\n') break;
        bytes.push_back(static_cast<char>(c));
      }
      if (std::ferror(file)) readError = true;
      // A last line without a line end still counts, and an empty line gives true with empty text.
      // After a read error the partial line is dropped.
      if (!any || readError) return false;
      if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
      line = FromUtf8(bytes).str();
      return true;
    }
    std::u16string units;
    bool any = false;
    for (;;) {
      int b0 = std::fgetc(file);
      if (b0 == EOF) break;
      int b1 = std::fgetc(file);
      if (b1 == EOF) {  // an odd last byte is not a character
        any = true;
        units.push_back(u'\xFFFD');
        break;
      }
      any = true;
      // The bytes 41 00 in little-endian and 00 41 in big-endian order both give 0x0041.
      char16_t u = encoding == Encoding::Utf16Le ? static_cast<char16_t>(b0 | (b1 << 8))
                                                 : static_cast<char16_t>((b0 << 8) | b1);
      if (u == u'\n') break;
      units.push_back(u);
    }
    if (std::ferror(file)) readError = true;
    if (!any || readError) return false;
    if (!units.empty() && units.back() == u'\r') units.pop_back();
    line = DecodeUtf16(units);
    return true;
  }
};

int QMyUnicodeFile::Open(const CString& path, int read) {
  // Gives up the former file first. If this was its last owner, content waiting to be written goes
  // to disk here.
  m_stream.reset();
  auto s = std::make_shared<Stream>();
  s->path = FileSys::ToFsPath(path);
  s->reading = read != 0;
  struct stat st {};
  const bool exists = ::stat(s->path.c_str(), &st) == 0;
  // Tested here because on Linux fopen can open a folder for reading, and the error would show
  // only at the first read.
  if (exists && S_ISDIR(st.st_mode)) return EISDIR;
  if (s->reading) {
    s->file = std::fopen(s->path.c_str(), "rb");
    // 0 means success to the caller, so an unset errno is replaced by a real error number.
    if (!s->file) return errno ? errno : ENOENT;
    unsigned char bom[3] = {0, 0, 0};
    size_t n = std::fread(bom, 1, 3, s->file);
    size_t skip = 0;
    if (n >= 3 && bom[0] == 0xEF && bom[1] == 0xBB && bom[2] == 0xBF) {
      skip = 3;
    } else if (n >= 2 && bom[0] == 0xFF && bom[1] == 0xFE) {
      s->encoding = Encoding::Utf16Le;
      skip = 2;
    } else if (n >= 2 && bom[0] == 0xFE && bom[1] == 0xFF) {
      s->encoding = Encoding::Utf16Be;
      skip = 2;
    }
    // Goes back to just behind the mark, or to the start without one, since up to three bytes of
    // text were consumed by the test.
    if (std::fseek(s->file, static_cast<long>(skip), SEEK_SET) != 0) {
      int err = errno ? errno : EIO;
      // Closed by hand: open is still false, so Finish would return without closing the handle.
      std::fclose(s->file);
      s->file = nullptr;
      return err;
    }
  } else {
    // The file is written whole at Close; check now that it can be.
    const std::filesystem::path dir = s->path.has_parent_path() ? s->path.parent_path() : std::filesystem::path(".");
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return errno ? errno : EACCES;
    if (exists && ::access(s->path.c_str(), W_OK) != 0) return errno ? errno : EACCES;
    // The mark is part of the content from the start, so a file closed without any text still
    // holds these three bytes.
    s->pending = "\xEF\xBB\xBF";
  }
  s->open = true;
  m_stream = std::move(s);
  return 0;
}

// On 0 the caller's line keeps its former content.
int QMyUnicodeFile::ReadString(CString& line) {
  if (!m_stream || !m_stream->open || !m_stream->reading) return 0;
  std::wstring text;
  if (!m_stream->ReadLine(text)) return 0;
  line = CString(std::move(text));
  return 1;
}

void QMyUnicodeFile::WriteString(const CString& text) {
  if (!m_stream || !m_stream->open || m_stream->reading) return;
  const std::string bytes = ToUtf8(text);
  std::string& out = m_stream->pending;
  out.reserve(out.size() + bytes.size());
  // Working on bytes is sound, because in UTF-8 the value of "\n" never occurs inside a longer
  // character.
  for (char c : bytes) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
}

// Finishes the file for all copies, which then see it as not open; a copy's own Close still
// returns the same result. Without a file it returns true.
bool QMyUnicodeFile::Close() {
  if (!m_stream) return true;
  const bool ok = m_stream->Finish();
  m_stream.reset();
  return ok;
}

bool QMyUnicodeFile::IsOpen() const { return m_stream && m_stream->open; }

// Must be asked before Close, which drops the Stream and the flag with it.
bool QMyUnicodeFile::HasReadError() const { return m_stream && m_stream->readError; }

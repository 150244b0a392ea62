/*
 * Converts clipboard content between bytes and text or file lists, and packs wide strings in a
 * length-prefixed archive layout. GetText and GetFiles rest on the virtual GetData, so they work
 * the same on an installed clipboard and on the one in memory; which of them Get returns hangs on
 * a single process-wide pointer. ArchiveWideString and UnarchiveWideString mirror each other
 * through PutLE and GetLE, so a change to one side needs the same change on the other.
 */
#include "Clipboard.h"

namespace {

IClipboard* g_installed = nullptr;

void PutLE(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// On a short input pos and value both keep what they had; pos moves on only after a full read.
bool GetLE(const std::vector<std::uint8_t>& in, size_t& pos, int bytes, std::uint32_t& value) {
  if (in.size() < pos + static_cast<size_t>(bytes)) return false;
  value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint32_t>(in[pos + static_cast<size_t>(i)]) << (8 * i);
  pos += static_cast<size_t>(bytes);
  return true;
}

}  // namespace

IClipboard* IClipboard::Get() {
  static MemoryClipboard memory;
  return g_installed != nullptr ? g_installed : &memory;
}

void IClipboard::Install(IClipboard* clipboard) { g_installed = clipboard; }

const char* const IClipboard::kText = "text/plain;charset=utf-8";
const char* const IClipboard::kFiles = "text/uri-list";
const char* const IClipboard::kPng = "image/png";
const char* const IClipboard::kSvg = "image/svg+xml";

bool IClipboard::GetText(CString& text) const {
  std::vector<std::uint8_t> bytes;
  if (!GetData(kText, bytes)) return false;
  std::string utf8(bytes.begin(), bytes.end());
  // Some programs put the C string's terminator with the text.
  if (const size_t end = utf8.find('\0'); end != std::string::npos) utf8.resize(end);
  text = FromUtf8(utf8);
  return true;
}

bool IClipboard::GetFiles(std::vector<CString>& files) const {
  std::vector<std::uint8_t> bytes;
  if (!GetData(kFiles, bytes)) return false;
  files.clear();
  std::string line;
  // Ends the line collected so far. The carriage return of a CR LF ending goes first, so a line
  // holding nothing else counts as empty and is skipped.
  auto flush = [&] {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) files.push_back(FromUtf8(line));
    line.clear();
  };
  for (std::uint8_t b : bytes) {
    if (b == '\n')
      flush();
    else
      line.push_back(static_cast<char>(b));
  }
  // The last line may come without a line feed; after a final line feed this adds nothing.
  flush();
  return true;
}

std::vector<std::uint8_t> IClipboard::TextBytes(const CString& text) {
  const std::string utf8 = ToUtf8(text);
  return {utf8.begin(), utf8.end()};
}

bool MemoryClipboard::SetContent(const Content& content) {
  m_data = content;
  return true;
}

bool MemoryClipboard::GetData(const std::string& format, std::vector<std::uint8_t>& bytes) const {
  auto it = m_data.find(format);
  if (it == m_data.end()) return false;
  bytes = it->second;
  return true;
}

std::vector<std::uint8_t> ArchiveWideString(const CString& text) {
  // UTF-16 units: characters beyond the basic plane take a surrogate pair.
  std::vector<std::uint16_t> units;
  for (wchar_t c : text.str()) {
    const auto code = static_cast<std::uint32_t>(c);
    if (code >= 0x10000 && code <= 0x10FFFF) {
      // U+1F600 less 0x10000 is 0xF600: its top ten bits 0x3D give 0xD83D, its low ten bits 0x200
      // give 0xDE00.
      units.push_back(static_cast<std::uint16_t>(0xD800 + ((code - 0x10000) >> 10)));
      units.push_back(static_cast<std::uint16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      units.push_back(static_cast<std::uint16_t>(code));
    }
  }
  std::vector<std::uint8_t> out = {0xFF, 0xFE, 0xFF};
  const auto n = static_cast<std::uint32_t>(units.size());
  if (n < 0xFF) {
    PutLE(out, n, 1);
  } else {
    out.push_back(0xFF);
    // A count of 0xFFFF has to take the long form, since that value in the 16-bit field is the
    // mark that 32 bits follow.
    if (n < 0xFFFE) {
      PutLE(out, n, 2);
    } else {
      PutLE(out, 0xFFFF, 2);
      PutLE(out, n, 4);
    }
  }
  for (std::uint16_t u : units) PutLE(out, u, 2);
  return out;
}

bool UnarchiveWideString(const std::vector<std::uint8_t>& bytes, CString& text) {
  size_t pos = 0;
  std::uint32_t value = 0;
  if (!GetLE(bytes, pos, 1, value) || value != 0xFF) return false;
  if (!GetLE(bytes, pos, 2, value) || value != 0xFFFE) return false;
  std::uint32_t n = 0;
  if (!GetLE(bytes, pos, 1, n)) return false;
  if (n == 0xFF) {
    if (!GetLE(bytes, pos, 2, n)) return false;
    if (n == 0xFFFF && !GetLE(bytes, pos, 4, n)) return false;
  }
  // Dividing what is left avoids an overflow from doubling a huge count. After this test the reads
  // of units below cannot run short, which is why their results are not checked.
  if ((bytes.size() - pos) / 2 < n) return false;
  std::wstring out;
  out.reserve(n);
  for (std::uint32_t i = 0; i < n; ++i) {
    std::uint32_t u = 0;
    GetLE(bytes, pos, 2, u);
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < n) {
      std::uint32_t low = 0;
      const size_t keep = pos;
      GetLE(bytes, pos, 2, low);
      if (low >= 0xDC00 && low < 0xE000) {
        if constexpr (sizeof(wchar_t) >= 4) {
          out.push_back(static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00)));
        } else {
          out.push_back(static_cast<wchar_t>(u));
          out.push_back(static_cast<wchar_t>(low));
        }
        ++i;
        continue;
      }
      // A high half without its low half stays a unit of its own, and the unit read ahead is given
      // back for the next round.
      pos = keep;
    }
    out.push_back(static_cast<wchar_t>(u));
  }
  text = CString(out);
  return true;
}

// The text-file reader that line-type files, lists and imports go through.
#include "FuzzReader.h"
#include "TextFile.h"

namespace {

fuzz::Outcome Read(const std::uint8_t* data, std::size_t size) {
  const CString text = TextFile::Decode(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::vector<CString> lines = TextFile::SplitLines(text);
  // Written as the program writes text files (UTF-8 with a mark), the text reads back whole.
  const std::string written = "\xEF\xBB\xBF" + TextFile::EncodeUtf8(text, false);
  std::string fault = fuzz::Difference("text file", text.str(), TextFile::Decode(written).str());
  if (!fault.empty()) return {true, fault};
  // With Windows line ends, the lines read back the same.
  const std::vector<CString> crlf = TextFile::SplitLines(TextFile::Decode("\xEF\xBB\xBF" + TextFile::EncodeUtf8(text, true)));
  std::wstring a, b;
  for (const CString& l : lines) a += l.str() + L'\x1F';
  for (const CString& l : crlf) b += l.str() + L'\x1F';
  return {true, fuzz::Difference("text file lines", a, b)};
}

std::vector<fuzz::Seed> Seeds() {
  return {
      {"utf8.txt", fuzz::ToBytes("Gr\xC3\xBC\xC3\x9F" "e\r\nzwei\nlast\r")},
      {"bom.txt", fuzz::ToBytes("\xEF\xBB\xBF\xE2\x82\xAC 1\n\n")},
      {"utf16le.txt", fuzz::Raw("\xFF\xFEG\0r\0\xFC\0\r\0\n\0\x3D\xD8\x00\xDE")},
      {"utf16be.txt", fuzz::Raw("\xFE\xFF\0a\0\n\0b")},
      {"cp1252.txt", fuzz::ToBytes("caf\xE9 \x80 \x93quoted\x94\n")},
  };
}

}  // namespace

KESTROVA_FUZZ_READER("text_file", Read, Seeds)

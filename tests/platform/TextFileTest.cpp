/*
 * Checks how text files are decoded, split into lines and written back. Raw byte helpers put exact
 * input on disk and read exact output back, so that encodings, marks and line ends are compared
 * without going through the code under test. Files live in a temporary folder owned by each test
 * that needs one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "FileSys.h"
#include "TextFile.h"
#include "TestUtil.h"

namespace {

using TextFile::Encoding;

// A file that can't be opened gives an empty string, the same as an empty file.
std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The stream closes when the function returns, so the bytes are written out before a test opens
// the file.
void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

// Works on code units, so a surrogate pair passes through as two units. With bigEndian false,
// U+20AC becomes AC 20 after the mark FF FE.
std::string Utf16(const std::u16string& s, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t c : s) {
    const char hi = static_cast<char>(c >> 8);
    const char lo = static_cast<char>(c & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
  }
  return out;
}

TEST(TextFile, EncodingFromTheByteOrderMarkOrTheBytes) {
  // "Zürich €\r\n𝄞 end" in each form
  const CString expected = L"Zürich €\r\n\U0001D11E end";
  const std::u16string u16 = u"Zürich €\r\n\U0001D11E end";
  // The lone surrogate case needs its explicit length of 7, since a plain literal would end at the
  // first zero byte. D800 decodes to U+FFFD, 41 00 to "A", and the final 42 is dropped.
  const struct {
    std::string bytes;
    Encoding encoding;
    CString text;
  } cases[] = {
      {Utf16(u16, false), Encoding::Utf16LE, expected},
      {Utf16(u16, true), Encoding::Utf16BE, expected},
      {"\xEF\xBB\xBFZ\xC3\xBCrich \xE2\x82\xAC\r\n\xF0\x9D\x84\x9E end", Encoding::Utf8Bom, expected},
      {"Z\xC3\xBCrich \xE2\x82\xAC\r\n\xF0\x9D\x84\x9E end", Encoding::Utf8, expected},
      // not valid UTF-8: Windows-1252, where 0x80 is the euro sign
      {"Z\xFCrich \x80\r\n\x9E end", Encoding::Cp1252, L"Zürich €\r\nž end"},
      // a lone surrogate and an odd last byte do not break the rest
      {std::string("\xFF\xFE\x00\xD8" "A\x00" "B", 7), Encoding::Utf16LE, L"\xFFFD" L"A"},
      {"", Encoding::Utf8, L""},
  };
  for (const auto& c : cases) {
    Encoding found{};
    EXPECT_EQ(TextFile::Decode(c.bytes, &found), c.text);
    EXPECT_EQ(found, c.encoding) << c.text;
  }
}

TEST(TextFile, ReadsLinesOfAFile) {
  testutil::TempDir tmp;
  WriteBytes(tmp / "a.txt", Utf16(u"[strings]\r\nids_x=Größe\r\n\r\nlast\rline\n", false));
  std::vector<CString> lines;
  Encoding enc{};
  ASSERT_TRUE(TextFile::ReadLines(FileSys::ToStoredPath(tmp / "a.txt"), lines, &enc));
  EXPECT_EQ(enc, Encoding::Utf16LE);
  // A lone "\r" stays inside its line, and the final "\n" adds no empty fifth line.
  EXPECT_EQ(lines, (std::vector<CString>{L"[strings]", L"ids_x=Größe", L"", L"last\rline"}));

  EXPECT_EQ(TextFile::SplitLines(L"no end"), std::vector<CString>{L"no end"});
  EXPECT_EQ(TextFile::SplitLines(L"\n\n"), (std::vector<CString>{L"", L""}));

  // Cleared so that ENOENT below can't be left over from an earlier call.
  errno = 0;
  EXPECT_FALSE(TextFile::ReadLines(FileSys::ToStoredPath(tmp / "missing.txt"), lines));
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(lines.size(), 4u);  // unchanged
}

TEST(TextFile, WritesUtf8WithMarkAndChosenLineEnds) {
  testutil::TempDir tmp;
  const CString path = FileSys::ToStoredPath(tmp / "out.txt");
  ASSERT_TRUE(TextFile::Write(path, L"a\nb\r\nΩ", true));
  // Both "\n" and "\r\n" come out as "\r\n"; the existing pair is not doubled.
  EXPECT_EQ(ReadBytes(tmp / "out.txt"), "\xEF\xBB\xBF" "a\r\nb\r\n\xCE\xA9");
  ASSERT_TRUE(TextFile::Write(path, L"a\nb", false));
  EXPECT_EQ(ReadBytes(tmp / "out.txt"), "\xEF\xBB\xBF" "a\nb");
  CString back;
  ASSERT_TRUE(TextFile::ReadText(path, back));
  EXPECT_EQ(back, L"a\nb");
  // a folder that does not exist
  EXPECT_FALSE(TextFile::Write(FileSys::ToStoredPath(tmp / "no" / "x.txt"), L"x"));
}

TEST(TextFile, WriterReplacesTheFileOnlyWhenClosed) {
  testutil::TempDir tmp;
  const auto file = tmp / "report.csv";
  WriteBytes(file, "old");
  {
    CTextFileWriter w;
    ASSERT_EQ(w.Open(FileSys::ToStoredPath(file)), 0);
    w.WriteString(L"h1\th2\n");
    w.WriteString(L"x\r");  // the "\r\n" split over two pieces stays one line end
    w.WriteString(L"\ny");
    // Text written so far must not show in the target before Close.
    EXPECT_EQ(ReadBytes(file), "old");
    ASSERT_TRUE(w.Close());
    w.WriteString(L"ignored");
  }
  EXPECT_EQ(ReadBytes(file), "\xEF\xBB\xBF" "h1\th2\r\nx\r\ny");

  CTextFileWriter bad;
  // The parent of this path is a regular file, hence ENOTDIR.
  EXPECT_EQ(bad.Open(FileSys::ToStoredPath(file / "inner.txt")), ENOTDIR);
  EXPECT_FALSE(bad.IsOpen());
  bad.WriteString(L"x");
  EXPECT_FALSE(bad.Close());
}

}  // namespace

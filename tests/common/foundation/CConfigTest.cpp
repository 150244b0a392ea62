#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "foundation/CConfig.h"
#include "foundation/QMyUnicodeFile.h"
#include "TestUtil.h"

namespace fs = std::filesystem;

namespace {

void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

CString PathOf(const fs::path& p) { return CString(p.string()); }

// A small language file as translators save it: byte-order mark, CR LF line ends.
const char* const kLangFile =
    "\xEF\xBB\xBF"
    "[strings]\r\n"
    "ids_name=Name\r\n"
    "ids_formula=a=b+c\r\n"
    "ids_spaced = Spaced\r\n"
    "ids_empty=\r\n"
    "ids_count=42\r\n"
    "ids_word=abc\r\n"
    "ids_umlaut=Gr\xC3\xB6\xC3\x9F" "e\r\n"
    "\r\n"
    "[dialog]\r\n"
    "ids_dlg_ok=OK\r\n"
    " [menu]\r\n"
    "ids_hidden=Hidden\r\n"
    "[menu]\r\n"
    "ids_menu_file=File\r\n"
    "ids_menu_file_exit=Exit";  // last line without a line end

class CConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteBytes(m_file, kLangFile); }
  testutil::TempDir m_tmp;
  fs::path m_file = m_tmp / "Test.ini";
};

TEST_F(CConfigTest, LooksUpKeysBySection) {
  CConfig cfg(PathOf(m_file));
  ASSERT_TRUE(cfg.IsLoaded());
  EXPECT_FALSE(cfg.IsModified());
  EXPECT_EQ(cfg.GetLines().GetSize(), 16);
  EXPECT_EQ(cfg.GetLines()[0], L"[strings]");  // the byte-order mark is not text

  struct Case {
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {L"strings", L"ids_name", L"Name"},
      {L"strings", L"ids_formula", L"a=b+c"},       // everything after the first "="
      {L"strings", L"ids_umlaut", L"Gr\u00f6\u00dfe"},
      {L"strings", L"ids_empty", L""},              // an empty translation is a translation
      {L"strings", L"ids_spaced", L"?"},            // "key =" is not the key
      {L"strings", L"ids_spac", L"?"},              // a prefix of a key is not the key
      {L"strings", L"ids_missing", L"?"},
      {L"strings", L"ids_dlg_ok", L"?"},            // other section
      {L"dialog", L"ids_dlg_ok", L"OK"},
      {L"dialog", L"ids_name", L"?"},
      {L"dialog", L"ids_hidden", L"Hidden"},        // " [menu]" neither ends the section
      {L"menu", L"ids_hidden", L"?"},               // nor is a header of "menu"
      {L"menu", L"ids_menu_file", L"File"},         // CR LF is not part of the value
      {L"menu", L"ids_menu_file_exit", L"Exit"},
      {L"Menu", L"ids_menu_file", L"?"},            // section names are case-sensitive
      {L"menu", L"IDS_MENU_FILE", L"?"},            // so are keys
      {L"absent", L"ids_name", L"?"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cfg.Get(c.section, c.key, CString(L"?")), c.expected) << c.section << L"/" << c.key;
}

TEST_F(CConfigTest, IntegerValues) {
  CConfig cfg(PathOf(m_file));
  EXPECT_EQ(cfg.Get(L"strings", L"ids_count", 7), 42);
  EXPECT_EQ(cfg.Get(L"strings", L"ids_missing", 7), 7);
  EXPECT_EQ(cfg.Get(L"strings", L"ids_missing", -3), -3);
  EXPECT_EQ(cfg.Get(L"strings", L"ids_word", 7), 0);  // not a number
}

TEST_F(CConfigTest, MissingFileLoadsEmpty) {
  CConfig cfg;
  EXPECT_FALSE(cfg.IsLoaded());
  EXPECT_EQ(cfg.Init(PathOf(m_tmp / "none.ini")), 1);
  EXPECT_TRUE(cfg.IsLoaded());
  EXPECT_EQ(cfg.GetLines().GetSize(), 0);
  EXPECT_EQ(cfg.Get(L"strings", L"ids_name", CString(L"ids_name")), L"ids_name");
  // A folder is no file either.
  EXPECT_EQ(cfg.Init(PathOf(m_tmp.path())), 1);
  EXPECT_EQ(cfg.GetLines().GetSize(), 0);
}

TEST_F(CConfigTest, InitStartsFromAnEmptyList) {
  CConfig cfg(PathOf(m_file));
  const fs::path other = m_tmp / "Other.ini";
  WriteBytes(other, "[strings]\nids_name=Other\n");
  EXPECT_EQ(cfg.Init(PathOf(other)), 1);
  EXPECT_EQ(cfg.GetLines().GetSize(), 2);
  EXPECT_EQ(cfg.Get(L"strings", L"ids_name", CString()), L"Other");
  EXPECT_EQ(cfg.Get(L"menu", L"ids_menu_file", CString(L"?")), L"?");
}

TEST_F(CConfigTest, SetReplacesInPlaceOrAppendsToItsSection) {
  {
    CConfig cfg(PathOf(m_file));
    cfg.Set(L"strings", L"ids_name", CString(L"New name"));      // replaced where it is
    cfg.Set(L"dialog", L"ids_dlg_cancel", CString(L"Cancel"));   // before the next "[" line
    cfg.Set(L"menu", L"ids_menu_edit", 5);                       // after the last line
    cfg.Set(L"fresh", L"ids_x", CString(L"x=y"));                // new section at the end
    EXPECT_TRUE(cfg.IsModified());
    const CStringArray& l = cfg.GetLines();
    ASSERT_EQ(l.GetSize(), 20);
    EXPECT_EQ(l[1], L"ids_name=New name");
    EXPECT_EQ(l[11], L" [menu]");
    EXPECT_EQ(l[12], L"ids_hidden=Hidden");
    EXPECT_EQ(l[13], L"ids_dlg_cancel=Cancel");
    EXPECT_EQ(l[14], L"[menu]");
    EXPECT_EQ(l[16], L"ids_menu_file_exit=Exit");
    EXPECT_EQ(l[17], L"ids_menu_edit=5");
    EXPECT_EQ(l[18], L"[fresh]");
    EXPECT_EQ(l[19], L"ids_x=x=y");
    EXPECT_EQ(cfg.Get(L"menu", L"ids_menu_edit", 0), 5);
  }
}

TEST_F(CConfigTest, ChangedFileIsWrittenBackWhole) {
  {
    CConfig cfg(PathOf(m_file));
    cfg.Set(L"strings", L"ids_name", CString(L"Jm\u00e9no"));
  }
  const std::string bytes = ReadBytes(m_file);
  EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF[strings]\r\nids_name=Jm\xC3\xA9no\r\n", 0), 0u);
  EXPECT_NE(bytes.find("ids_menu_file_exit=Exit\r\n"), std::string::npos);

  CConfig again(PathOf(m_file));
  EXPECT_EQ(again.GetLines().GetSize(), 16);
  EXPECT_EQ(again.Get(L"strings", L"ids_name", CString()), L"Jm\u00e9no");
  EXPECT_EQ(again.Get(L"strings", L"ids_formula", CString()), L"a=b+c");
}

TEST_F(CConfigTest, UnchangedFileIsNotRewritten) {
  const std::string before = ReadBytes(m_file);
  { CConfig cfg(PathOf(m_file)); }
  EXPECT_EQ(ReadBytes(m_file), before);
  { CConfig cfg(PathOf(m_tmp / "none.ini")); }
  EXPECT_FALSE(fs::exists(m_tmp / "none.ini"));
}

TEST(QMyUnicodeFileTest, ByteOrderMarkDecidesTheEncoding) {
  testutil::TempDir tmp;
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"utf8", "[a]\nk=\xC3\xA9\n"},
      {"utf8bom", "\xEF\xBB\xBF[a]\r\nk=\xC3\xA9\r\n"},
      {"utf16le", std::string("\xFF\xFE[\0a\0]\0\r\0\n\0k\0=\0\xE9\0", 18)},
      {"utf16be", std::string("\xFE\xFF\0[\0a\0]\0\n\0k\0=\0\xE9", 16)},
  };
  for (const Case& c : cases) {
    const fs::path p = tmp / c.name;
    WriteBytes(p, c.bytes);
    CConfig cfg(PathOf(p));
    EXPECT_EQ(cfg.GetLines().GetSize(), 2) << c.name;
    EXPECT_EQ(cfg.Get(L"a", L"k", CString()), L"\u00e9") << c.name;
  }
}

TEST(QMyUnicodeFileTest, CopiesShareTheFile) {
  testutil::TempDir tmp;
  WriteBytes(tmp / "f.txt", "one\ntwo\n\nfour");
  QMyUnicodeFile a;
  ASSERT_EQ(a.Open(PathOf(tmp / "f.txt"), 1), 0);
  QMyUnicodeFile b = a;
  CString line;
  ASSERT_TRUE(a.ReadString(line));
  EXPECT_EQ(line, L"one");
  ASSERT_TRUE(b.ReadString(line));
  EXPECT_EQ(line, L"two");
  ASSERT_TRUE(a.ReadString(line));
  EXPECT_EQ(line, L"");
  ASSERT_TRUE(b.ReadString(line));
  EXPECT_EQ(line, L"four");
  EXPECT_FALSE(a.ReadString(line));
  a.Close();
  EXPECT_FALSE(b.IsOpen());
  EXPECT_FALSE(b.ReadString(line));
}

TEST(QMyUnicodeFileTest, OpenErrorsAndWriting) {
  testutil::TempDir tmp;
  QMyUnicodeFile f;
  EXPECT_NE(f.Open(PathOf(tmp / "none.txt"), 1), 0);
  EXPECT_FALSE(f.IsOpen());
  EXPECT_NE(f.Open(PathOf(tmp / "no" / "such" / "out.txt"), 0), 0);
  f.WriteString(L"ignored");  // no file: nothing happens

  WriteBytes(tmp / "out.txt", "old contents that must go\n");
  ASSERT_EQ(f.Open(PathOf(tmp / "out.txt"), 0), 0);
  f.WriteString(L"a\u00e9\n");
  f.WriteString(L"b");
  EXPECT_TRUE(f.Close());
  EXPECT_EQ(ReadBytes(tmp / "out.txt"), "\xEF\xBB\xBF" "a\xC3\xA9\r\nb");
}

}  // namespace

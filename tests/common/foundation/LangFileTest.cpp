// The shipped English language file: well formed, and an entry for every key the
// program's code shows.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "foundation/CConfig.h"
#include "TestUtil.h"

namespace fs = std::filesystem;

namespace {

const fs::path kLangFile = testutil::SourceDir() / "lang" / "English.ini";

// key -> sections that hold it
std::map<std::string, std::set<std::string>> ReadEntries(std::vector<std::string>& problems) {
  std::map<std::string, std::set<std::string>> entries;
  CConfig cfg(CString(kLangFile.string()));
  std::set<std::string> sections;
  std::string section;
  const std::regex header(R"(\[(strings|dialog|menu)\])");
  const std::regex entry(R"((ids_[^\s=]+)=.*)");
  int n = 0;
  for (const CString& text : cfg.GetLines()) {
    ++n;
    const std::string line = ToUtf8(text);
    const std::string where = "line " + std::to_string(n) + ": " + line;
    std::smatch m;
    if (line.empty() || line[0] == ';') continue;
    if (std::regex_match(line, m, header)) {
      section = m[1];
      // A second header of a section is never reached by a lookup.
      if (!sections.insert(section).second) problems.push_back("section repeated, " + where);
    } else if (std::regex_match(line, m, entry) && !section.empty()) {
      // Only the first line of a key in a section is ever found.
      if (!entries[m[1]].insert(section).second) problems.push_back("key repeated, " + where);
    } else {
      problems.push_back("not a header or key=text line, " + where);
    }
  }
  for (const char* s : {"strings", "dialog", "menu"})
    if (!sections.count(s)) problems.push_back(std::string("no section ") + s);
  return entries;
}

// A key used in code and the section its call reads it from ("" when the code does
// not say, e.g. a caption of a dialog control or a key handed on).
struct KeyUse {
  std::string key;
  std::string section;
  std::string where;
};

// The string literals that are whole keys, outside comments.
void ScanSource(const fs::path& file, std::vector<KeyUse>& uses) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string src = ss.str();
  const std::regex key(R"(ids_[A-Za-z0-9_]+)");
  size_t lineStart = 0;
  int line = 1;
  for (size_t i = 0; i < src.size(); ++i) {
    const char c = src[i];
    if (c == '\n') {
      ++line;
      lineStart = i + 1;
    } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
      while (i < src.size() && src[i] != '\n') ++i;
      --i;
    } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
      const size_t end = src.find("*/", i + 2);
      const size_t stop = end == std::string::npos ? src.size() : end + 2;
      for (size_t j = i; j < stop; ++j) line += src[j] == '\n';
      i = stop - 1;
    } else if (c == '\'') {
      for (++i; i < src.size() && src[i] != '\''; ++i)
        if (src[i] == '\\') ++i;
    } else if (c == '"') {
      if (i > 0 && src[i - 1] == 'R') {  // raw string: skip to its end
        const size_t paren = src.find('(', i);
        const std::string close = ")" + src.substr(i + 1, paren - i - 1) + "\"";
        const size_t end = src.find(close, paren);
        i = end == std::string::npos ? src.size() : end + close.size() - 1;
        continue;
      }
      std::string text;
      for (++i; i < src.size() && src[i] != '"'; ++i) {
        if (src[i] == '\\') ++i;
        if (i < src.size()) text += src[i];
      }
      if (!std::regex_match(text, key)) continue;
      const std::string before = src.substr(lineStart, i - lineStart);
      std::string section;
      const std::pair<const char*, const char*> calls[] = {
          {"TranslateMenuString(", "menu"}, {"TranslateDialogString(", "dialog"}, {"TranslateString(", "strings"}};
      size_t best = std::string::npos;
      for (const auto& [call, sec] : calls) {
        const size_t at = before.rfind(call);
        if (at != std::string::npos && (best == std::string::npos || at > best)) {
          best = at;
          section = sec;
        }
      }
      uses.push_back({text, section, file.string() + ":" + std::to_string(line)});
    }
  }
}

TEST(LangFileTest, EnglishFileIsWellFormed) {
  std::vector<std::string> problems;
  const auto entries = ReadEntries(problems);
  EXPECT_FALSE(entries.empty());
  for (const std::string& p : problems) ADD_FAILURE() << kLangFile.string() << ": " << p;
}

TEST(LangFileTest, EveryKeyInCodeHasAnEnglishText) {
  std::vector<std::string> problems;
  const auto entries = ReadEntries(problems);
  std::vector<KeyUse> uses;
  for (const char* folder : {"common", "app"}) {
    for (const auto& e : fs::recursive_directory_iterator(testutil::SourceDir() / folder)) {
      const std::string ext = e.path().extension().string();
      if (e.is_regular_file() && (ext == ".cpp" || ext == ".h")) ScanSource(e.path(), uses);
    }
  }
  for (const KeyUse& use : uses) {
    const auto it = entries.find(use.key);
    if (it == entries.end()) {
      ADD_FAILURE() << use.where << ": \"" << use.key << "\" has no entry in " << kLangFile.string();
    } else if (!use.section.empty() && !it->second.count(use.section)) {
      ADD_FAILURE() << use.where << ": \"" << use.key << "\" is read from [" << use.section
                    << "] but " << kLangFile.string() << " has it elsewhere";
    }
  }
}

TEST(LangFileTest, ScannerFindsKeysOutsideComments) {
  testutil::TempDir tmp;
  const fs::path src = tmp / "x.cpp";
  std::ofstream(src) << "// \"ids_in_comment\"\n"
                        "/* \"ids_in_block\"\n */ auto a = L\"ids_plain\";\n"
                        "auto b = t->TranslateMenuString(L\"ids_menu_x\");\n"
                        "auto c = t->TranslateString(_T(\"ids_str_x\")) + L\"not a key\" + L\"ids_\\\"q\";\n"
                        "char d = '\"'; auto e = R\"(ids_raw)\"; auto f = \"ids_after_raw\";\n";
  std::vector<KeyUse> uses;
  ScanSource(src, uses);
  ASSERT_EQ(uses.size(), 4u);
  EXPECT_EQ(uses[0].key, "ids_plain");
  EXPECT_EQ(uses[0].section, "");
  EXPECT_EQ(uses[0].where, src.string() + ":3");
  EXPECT_EQ(uses[1].key, "ids_menu_x");
  EXPECT_EQ(uses[1].section, "menu");
  EXPECT_EQ(uses[2].key, "ids_str_x");
  EXPECT_EQ(uses[2].section, "strings");
  EXPECT_EQ(uses[3].key, "ids_after_raw");
}

}  // namespace

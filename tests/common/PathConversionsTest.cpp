// Paths cross between our strings, the toolkit's strings and the file system only
// through the UTF-8 helpers (FileSys, and WxPaths.h on the toolkit's side). The forms
// below convert through a locale instead: std::filesystem's wide conversions use the
// C++ locale's character conversion and throw on any letter outside ASCII (a home folder
// "Übung", a file "Anlage Ä 1.sxe"), and a wxString made from a narrow string, or turned
// into one without a converter, follows the C library's locale and loses such letters
// under "C". Each is found in the sources by its written form, as the layering test
// reads includes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = KESTROVA_SOURCE_DIR;

struct Form {
  const char* name;
  const char* pattern;
  const char* instead;
};

// A path's wide text, a path made from or joined with a wide or toolkit string, a
// toolkit string made from a path's narrow text, a path's text through ToStdString().
const Form kForbidden[] = {
    {"path::wstring()", R"(\.(generic_)?wstring\s*\()",
     "FileSys::ToStoredPath(path), or FileSys::ToSystemText(stored) for the text the file system writes"},
    {"a path made from a wide or toolkit string",
     R"(\b(std::filesystem|filesystem|fs)::(path\s*[({]|path\s+\w+\s*[({=]|\w+\s*\()[^;]*()"
     R"(ToStdWstring|ToStdString|wc_str|wx_str|mb_str|utf8_string|\.GetString\s*\(|\bL["']))",
     "FileSys::ToFsPath(stored), StoredPathOf(wxString)"},
    {"a path joined with a wide string", R"(/\s*(L"|[A-Za-z_][\w:.>-]*\.(GetString|wc_str|ToStdWstring)\s*\(\)))",
     "path / FileSys::ToFsPath(name)"},
    {"a toolkit string made from a path", R"(\b(wxString|wxFileName)(\s+\w+)?\s*\([^;]*(ToFsPath\s*\(|\.native\s*\(|\.string\s*\(\)))",
     "WxPathText(stored)"},
    {"a path's text through ToStdString()", R"((?:[Pp]ath|Dir|Filename)[^;]*\.ToStdString\s*\(\s*\))",
     "StoredPathOf(wxString)"},
};

std::vector<std::regex> Compiled() {
  std::vector<std::regex> out;
  for (const Form& form : kForbidden) out.emplace_back(form.pattern);
  return out;
}

// The line without a comment after "//" and without what the helpers that take our own
// strings are given: only what is done with their result counts.
std::string CodeOf(const std::string& line) {
  std::string code = line.substr(0, line.find("//"));
  for (const char* helper : {"ToFsPath(", "ToSystemText(", "FromSystemText(", "WxPathText("}) {
    for (size_t at = code.find(helper); at != std::string::npos; at = code.find(helper, at + 1)) {
      const size_t open = at + std::string(helper).size() - 1;
      size_t close = open;
      for (int depth = 0; close < code.size(); ++close) {
        if (code[close] == '(') ++depth;
        if (code[close] == ')' && --depth == 0) break;
      }
      code.erase(open + 1, close - open - 1);
    }
  }
  return code;
}

// The forms a line of code holds.
std::vector<const Form*> FormsIn(const std::string& line) {
  static const std::vector<std::regex> compiled = Compiled();
  const std::string code = CodeOf(line);
  std::vector<const Form*> found;
  for (size_t i = 0; i < compiled.size(); ++i)
    if (std::regex_search(code, compiled[i])) found.push_back(&kForbidden[i]);
  return found;
}

TEST(PathConversions, EachFormIsRecognisedAndTheHelpersAreNot) {
  const char* const forbidden[] = {
      "CString(FileSys::ToFsPath(proposed).filename().wstring());",
      "std::wstring w = p.generic_wstring();",
      "chosen = FileSys::ToStoredPath(std::filesystem::path(dlg->GetPath().ToStdWstring()));",
      "UseChosenFolder(FileSys::ToStoredPath(std::filesystem::path(dialog.GetPath().utf8_string())));",
      "const fs::path p(name.GetString());",
      "if (fs::exists(path.GetString())) return;",
      "fs::path folder = L\"Schaltpl\\u00e4ne\";",
      "return FileSys::ToStoredPath(FileSys::ToFsPath(folder) / name.GetString());",
      "const fs::path q = base / L\"plan.sxe\";",
      "text += wxString(FileSys::ToFsPath(f).string()) + \"\\n\";",
      "wxFileName name(p.native());",
      "return FileSys::ToStoredPath(std::filesystem::path(name.GetFullPath().ToStdString()));",
      "const std::string folder = dialog.GetPath().ToStdString();",
  };
  for (const char* line : forbidden) EXPECT_FALSE(FormsIn(line).empty()) << line;
  const char* const allowed[] = {
      "chosen = StoredPathOf(dlg->GetPath());",
      "const wxString from = WxPathText(start);",
      "return FileSys::ToStoredPath(FileSys::ToFsPath(folder) / FileSys::ToFsPath(name));",
      "const fs::path dir = FileSys::ToFsPath(folder) / \"icons\";",
      "m_page.horDist = wxString::Format(\"%.1f\", std::lround(m_hor * 10) / 10.0).wc_str();",
      "const std::string name = wxString(def.name).ToStdString();",
      "for (const wxString& f : files->GetFilenames()) lines += f.ToStdString(wxConvUTF8);",
      "name = StoredPathOf(text);  // a comment may name path.wstring()",
  };
  for (const char* line : allowed) EXPECT_TRUE(FormsIn(line).empty()) << line;
}

TEST(PathConversions, NoSourceConvertsAPathThroughALocale) {
  std::vector<std::string> bad;
  for (const char* top : {"app", "common", "platform", "tools"}) {
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / top)) {
      if (!entry.is_regular_file()) continue;
      const auto ext = entry.path().extension();
      if (ext != ".h" && ext != ".cpp") continue;
      std::ifstream in(entry.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n)
        for (const Form* form : FormsIn(line))
          bad.push_back(fs::relative(entry.path(), kRoot).generic_string() + ":" + std::to_string(n) + ": " +
                        form->name + " (use " + form->instead + ")");
    }
  }
  EXPECT_TRUE(bad.empty()) << ::testing::PrintToString(bad);
}

}  // namespace

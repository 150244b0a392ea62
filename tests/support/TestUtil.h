#pragma once
// Helpers shared by the tests.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace testutil {

// A fresh temporary folder, removed when the object goes.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kestrova-t-XXXXXX").string();
    char* d = mkdtemp(tmpl.data());
    m_path = d ? d : tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return m_path; }
  std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

 private:
  std::filesystem::path m_path;
};

// The smallest diagram file: it opens as a diagram of one empty page.
inline constexpr const char* kEmptyDiagram = "<document type=\"Kestrova sxe\" version=\"12\">\n</document>\n";

// The source tree and the folder of the built program.
inline std::filesystem::path SourceDir() { return KESTROVA_SOURCE_DIR; }
inline std::filesystem::path BinDir() { return KESTROVA_BIN_DIR; }

// A file's bytes as they are; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testutil

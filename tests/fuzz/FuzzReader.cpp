#include "FuzzReader.h"

#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "FileSys.h"
#include "foundation/QSettings.h"

namespace fuzz {

namespace fs = std::filesystem;

std::vector<const Reader*>& Registry() {
  static std::vector<const Reader*> readers;
  return readers;
}

const Reader* FindReader(std::string_view name) {
  for (const Reader* r : Registry())
    if (name == r->name) return r;
  return nullptr;
}

namespace {

struct ScratchFolder {
  ScratchFolder() {
    std::string tmpl = (fs::temp_directory_path() / "kestrova-fuzz-XXXXXX").string();
    if (char* dir = mkdtemp(tmpl.data())) path = dir;
    fs::create_directories(path / "lib");
    QSettings::GetInstance()->SetLibPath(CString((path / "lib").string()));
  }
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

}  // namespace

const fs::path& Scratch() {
  static ScratchFolder folder;
  return folder.path;
}

CString WriteScratch(const std::string& relative, const std::uint8_t* data, std::size_t size) {
  const fs::path file = Scratch() / relative;
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return CString(file.string());
}

CString WriteScratch(const std::string& relative, std::string_view text) {
  return WriteScratch(relative, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::string Difference(const char* what, const std::wstring& first, const std::wstring& second) {
  if (first == second) return {};
  const auto at = static_cast<std::size_t>(
      std::mismatch(first.begin(), first.end(), second.begin(), second.end()).first - first.begin());
  const std::size_t from = at > 40 ? at - 40 : 0;
  return std::string(what) + ": the second load differs at " + std::to_string(at) + "\n first: " +
         ToUtf8(CString(first.substr(from, 120))) + "\n again: " + ToUtf8(CString(second.substr(from, 120)));
}

void PrepareProcess() {
  std::string tmpl = (fs::temp_directory_path() / "kestrova-fuzz-home-XXXXXX").string();
  char* dir = mkdtemp(tmpl.data());
  if (!dir) return;
  const fs::path root(dir);
  fs::create_directories(root / "config" / "Kestrova");
  fs::create_directories(root / "state" / "kestrova");
  fs::create_directories(root / "home");
  setenv("KESTROVA_PROFILE", (root / "config" / "profile.ini").c_str(), 1);
  setenv("KESTROVA_MACHINE_PROFILE", (root / "config" / "machine.ini").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  setenv("HOME", (root / "home").c_str(), 1);
  setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
  // Millions of damaged inputs would fill the disk with log records.
  std::error_code ec;
  fs::create_symlink("/dev/null", root / "state" / "kestrova" / "log.txt", ec);
  std::setlocale(LC_ALL, "C.UTF-8");
  Scratch();
}

}  // namespace fuzz

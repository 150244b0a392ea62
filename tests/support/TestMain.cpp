// Test entry point: every test process gets its own temporary profile, home and data
// folders, so tests never touch the user's settings or library.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::string tmpl = (fs::temp_directory_path() / "kestrova-test-XXXXXX").string();
  char* dir = mkdtemp(tmpl.data());
  if (dir) {
    const fs::path root(dir);
    fs::create_directories(root / "config");
    fs::create_directories(root / "home");
    setenv("KESTROVA_PROFILE", (root / "config" / "profile.ini").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("HOME", (root / "home").c_str(), 1);
    setenv("KESTROVA_MACHINE_PROFILE", (root / "config" / "machine.ini").c_str(), 1);
    fs::create_directories(root / "data");
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    fs::create_directories(root / "state");
    setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
  }
  // Exported documents carry a fixed date, so that two exports compare equal.
  setenv("SOURCE_DATE_EPOCH", "946684800", 1);  // 2000-01-01 00:00 UTC
  std::setlocale(LC_ALL, "C.UTF-8");
  ::testing::InitGoogleTest(&argc, argv);
  const int rc = RUN_ALL_TESTS();
  if (dir) {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  return rc;
}

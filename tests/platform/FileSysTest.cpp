#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "AtomicFile.h"
#include "FileSys.h"
#include "TestUtil.h"

namespace {

namespace fs = std::filesystem;
using namespace FileSys;

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

CString S(const fs::path& p) { return ToStoredPath(p); }

TEST(FileSys, StoredPathsAndRealPaths) {
  const struct {
    const wchar_t* stored;
    const char* real;
  } cases[] = {
      {L"Group\\file.zdg", "Group/file.zdg"},
      {L"\\home\\u\\Kestrova Library\\_CONF\\dimstyles\\", "/home/u/Kestrova Library/_CONF/dimstyles/"},
      {L"Ω\\ž.sxe", "Ω/ž.sxe"},
      {L"plain", "plain"},
      {L"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToFsPath(c.stored).native(), c.real);
    EXPECT_EQ(ToStoredPath(fs::path(c.real)), c.stored);
  }
  // mixed separators reach the same file
  EXPECT_EQ(ToFsPath(L"/tmp\\a/b\\c"), fs::path("/tmp/a/b/c"));
}

TEST(FileSys, CreateFoldersRecursivelyAndListThem) {
  testutil::TempDir tmp;
  const CString deep = S(tmp.path()) + L"\\a\\b c\\d";
  EXPECT_TRUE(CreateFolderRecursive(deep));
  EXPECT_TRUE(CreateFolderRecursive(deep + L"\\"));  // exists already: fine
  EXPECT_TRUE(IsFolder(deep));
  EXPECT_TRUE(IsFolder(deep + L"\\"));
  EXPECT_FALSE(IsFile(deep));
  EXPECT_FALSE(CreateFolder(deep));  // one level, exists
  EXPECT_TRUE(CreateFolder(deep + L"\\e"));
  EXPECT_FALSE(CreateFolder(deep + L"\\x\\y"));  // one level only

  WriteBytes(tmp / "a" / "file", "12345");
  errno = 0;
  EXPECT_FALSE(CreateFolderRecursive(S(tmp / "a" / "file")));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_FALSE(CreateFolderRecursive(S(tmp / "a" / "file" / "under")));

  std::vector<FolderEntry> entries;
  ASSERT_TRUE(ListFolder(S(tmp / "a"), entries));
  std::sort(entries.begin(), entries.end(), [](const auto& x, const auto& y) { return x.name < y.name; });
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, L"b c");
  EXPECT_TRUE(entries[0].isFolder);
  EXPECT_EQ(entries[1].name, L"file");
  EXPECT_FALSE(entries[1].isFolder);
  EXPECT_EQ(entries[1].size, 5u);
  struct stat st {};
  ASSERT_EQ(::stat((tmp / "a" / "file").c_str(), &st), 0);
  EXPECT_EQ(entries[1].lastWrite, std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec);
  EXPECT_GT(entries[1].lastAccess, 0);

  FolderEntry one;
  ASSERT_TRUE(GetEntry(S(tmp / "a" / "file"), one));
  EXPECT_EQ(one.name, L"file");
  EXPECT_EQ(one.lastWrite, entries[1].lastWrite);

  const size_t before = entries.size();
  EXPECT_FALSE(ListFolder(S(tmp / "missing"), entries));
  EXPECT_EQ(entries.size(), before);
}

TEST(FileSys, CopyRenameDelete) {
  testutil::TempDir tmp;
  WriteBytes(tmp / "src", "new content");
  WriteBytes(tmp / "dst", "keep me");

  errno = 0;
  EXPECT_FALSE(CopyFile(S(tmp / "src"), S(tmp / "dst"), true));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(ReadBytes(tmp / "dst"), "keep me");
  EXPECT_TRUE(CopyFile(S(tmp / "src"), S(tmp / "fresh"), true));
  EXPECT_EQ(ReadBytes(tmp / "fresh"), "new content");
  EXPECT_TRUE(CopyFile(S(tmp / "src"), S(tmp / "dst"), false));
  EXPECT_EQ(ReadBytes(tmp / "dst"), "new content");
  EXPECT_FALSE(CopyFile(S(tmp / "missing"), S(tmp / "x"), false));
  EXPECT_FALSE(Exists(S(tmp / "x")));
  EXPECT_FALSE(CopyFile(S(tmp.path()), S(tmp / "x"), false));  // a folder is not copied

  WriteBytes(tmp / "dst", "keep me");
  EXPECT_FALSE(Rename(S(tmp / "src"), S(tmp / "dst")));  // never replaces
  EXPECT_EQ(ReadBytes(tmp / "dst"), "keep me");
  EXPECT_TRUE(Rename(S(tmp / "src"), S(tmp / "renamed")));
  EXPECT_FALSE(Exists(S(tmp / "src")));
  fs::create_directories(tmp / "folder" / "inner");
  EXPECT_TRUE(Rename(S(tmp / "folder") + L"\\", S(tmp / "moved")));
  EXPECT_TRUE(IsFolder(S(tmp / "moved" / "inner")));

  EXPECT_FALSE(DeleteFile(S(tmp / "moved")));  // a folder is not a file
  EXPECT_TRUE(IsFolder(S(tmp / "moved")));
  EXPECT_TRUE(DeleteFile(S(tmp / "renamed")));
  EXPECT_FALSE(DeleteFile(S(tmp / "renamed")));
  EXPECT_FALSE(RemoveFolder(S(tmp / "moved")));  // not empty
  EXPECT_TRUE(RemoveFolder(S(tmp / "moved" / "inner")));
  EXPECT_TRUE(RemoveFolder(S(tmp / "moved")));

  std::uint64_t size = 0;
  EXPECT_TRUE(GetFileSize(S(tmp / "dst"), size));
  EXPECT_EQ(size, 7u);
  EXPECT_FALSE(GetFileSize(S(tmp / "gone"), size));
}

TEST(FileSys, TemporaryFilesAndKnownFolders) {
  testutil::TempDir tmp;
  const char* oldTmp = std::getenv("TMPDIR");
  const std::string savedTmp = oldTmp ? oldTmp : "";
  setenv("TMPDIR", (tmp.path().native() + "/").c_str(), 1);
  const CString a = MakeTempFile(L"DEMO");
  const CString b = MakeTempFile(L"DEMO");
  EXPECT_EQ(GetTempFolder(), S(tmp.path()));
  EXPECT_NE(a, b);
  EXPECT_EQ(a.Left(GetTempFolder().GetLength() + 5), GetTempFolder() + L"\\DEMO");
  EXPECT_TRUE(IsFile(a));
  EXPECT_EQ(ReadBytes(ToFsPath(a)), "");
  setenv("TMPDIR", (tmp.path() / "missing").c_str(), 1);
  EXPECT_EQ(MakeTempFile(L"DEMO"), L"");
  if (oldTmp) setenv("TMPDIR", savedTmp.c_str(), 1); else unsetenv("TMPDIR");

  EXPECT_EQ(ToFsPath(GetProgramFolder()), fs::canonical(testutil::BinDir()));

  // The test main points HOME and XDG_CONFIG_HOME at a temporary folder.
  const std::string home = std::getenv("HOME");
  EXPECT_EQ(GetHomeFolder(), S(home));
  EXPECT_EQ(GetAppDataFolder(), S(std::getenv("XDG_CONFIG_HOME")));
  const std::string config = std::getenv("XDG_CONFIG_HOME");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(GetAppDataFolder(), S(home) + L"\\.config");
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);

  const std::string data = std::getenv("XDG_DATA_HOME");
  EXPECT_EQ(GetDataFolder(), S(data));
  for (const char* unusable : {"", "relative/share"}) {
    setenv("XDG_DATA_HOME", unusable, 1);
    EXPECT_EQ(GetDataFolder(), S(home) + L"\\.local\\share") << unusable;
  }
  setenv("XDG_DATA_HOME", data.c_str(), 1);

  unsetenv("XDG_DOCUMENTS_DIR");
  EXPECT_EQ(GetDocumentsFolder(), S(home) + L"\\Documents");
  setenv("XDG_DOCUMENTS_DIR", "/srv/docs/", 1);
  EXPECT_EQ(GetDocumentsFolder(), L"\\srv\\docs");
  unsetenv("XDG_DOCUMENTS_DIR");
}

// The documents folder is the one the desktop names in user-dirs.dirs, as xdg-user-dir
// reports it: desktops do not put it into the environment.
TEST(FileSys, DocumentsFolderIsTheOneTheDesktopNames) {
  const std::string home = std::getenv("HOME");
  const fs::path dirs = fs::path(std::getenv("XDG_CONFIG_HOME")) / "user-dirs.dirs";
  struct Case {
    const char* text;
    CString expected;
  };
  const Case cases[] = {
      {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
       "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\nXDG_MUSIC_DIR=\"$HOME/Musik\"\n",
       S(home) + L"\\Dokumente"},
      {"XDG_DOCUMENTS_DIR=\"/data/shared docs/\"\n", L"\\data\\shared docs"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Files\\\"\"\n", S(home) + L"\\My \"Files\""},
      // A folder the desktop has switched off is the home folder itself.
      {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", S(home)},
      // Lines that say nothing usable leave the default.
      {"XDG_DOCUMENTS_DIR=relative\n#XDG_DOCUMENTS_DIR=\"/x\"\nXDG_DOCUMENTS_DIRX=\"/y\"\n", S(home) + L"\\Documents"},
      {"", S(home) + L"\\Documents"},
  };
  unsetenv("XDG_DOCUMENTS_DIR");
  for (const Case& c : cases) {
    std::ofstream(dirs) << c.text;
    EXPECT_EQ(GetDocumentsFolder(), c.expected) << c.text;
  }
  // The desktop's word comes before the environment's.
  std::ofstream(dirs) << "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
  setenv("XDG_DOCUMENTS_DIR", "/srv/docs", 1);
  EXPECT_EQ(GetDocumentsFolder(), S(home) + L"\\Dokumente");
  unsetenv("XDG_DOCUMENTS_DIR");
  fs::remove(dirs);
  EXPECT_EQ(GetDocumentsFolder(), S(home) + L"\\Documents");
}

// The protected folder (the program's own): nothing in it is made, written, copied to,
// renamed or removed, by whatever path it is reached, and the reason is EROFS; a folder
// beside it whose name begins alike is not it.
TEST(FileSys, NothingIsWrittenIntoTheProtectedFolder) {
  testutil::TempDir dir;
  const fs::path program = dir / "kestrova";
  fs::create_directories(program / "Kestrova Library" / "IEC");
  WriteBytes(program / "Kestrova Library" / "IEC" / "coil.zdg", "coil");
  fs::create_directories(dir / "kestrova2");
  fs::create_directory_symlink(program / "Kestrova Library", dir / "library link");
  WriteBytes(dir / "mine.txt", "mine");
  SetProtectedFolder(S(program / "."));
  struct Case {
    const char* what;
    std::function<bool()> write;
  };
  const fs::path inside = program / "Kestrova Library";
  const Case cases[] = {
      {"folder", [&] { return CreateFolder(S(inside / "_CONF")); }},
      {"folders", [&] { return CreateFolderRecursive(S(inside / "_CONF" / "dimstyles")); }},
      {"folders through a link", [&] { return CreateFolderRecursive(S(dir / "library link" / "_CONF")); }},
      {"whole file", [&] { return WriteFileAtomically(inside / "_CONF.xml", "x"); }},
      {"whole file through a link", [&] { return WriteFileAtomically(dir / "library link" / "x.xml", "x"); }},
      {"file over one there", [&] { return WriteFileAtomically(inside / "IEC" / "coil.zdg", "x"); }},
      {"copy into", [&] { return CopyFile(S(dir / "mine.txt"), S(inside / "mine.txt"), true); }},
      {"copy over", [&] { return CopyFile(S(dir / "mine.txt"), S(inside / "IEC" / "coil.zdg"), false); }},
      {"rename into", [&] { return Rename(S(dir / "mine.txt"), S(inside / "mine.txt")); }},
      {"rename out of", [&] { return Rename(S(inside / "IEC" / "coil.zdg"), S(dir / "coil.zdg")); }},
      {"delete", [&] { return DeleteFile(S(inside / "IEC" / "coil.zdg")); }},
      {"remove folder", [&] { return RemoveFolder(S(inside / "IEC" / "..")); }},
  };
  for (const Case& c : cases) {
    errno = 0;
    EXPECT_FALSE(c.write()) << c.what;
    EXPECT_EQ(errno, EROFS) << c.what;
  }
  EXPECT_TRUE(CreateFolderRecursive(S(inside / "IEC"))) << "a folder that is there is there";
  EXPECT_EQ(ReadBytes(inside / "IEC" / "coil.zdg"), "coil");
  EXPECT_FALSE(fs::exists(inside / "_CONF"));
  EXPECT_FALSE(fs::exists(inside / "mine.txt"));
  EXPECT_TRUE(fs::exists(dir / "mine.txt"));
  // Beside it, and once nothing is protected, writes go on as ever.
  EXPECT_TRUE(CreateFolder(S(dir / "kestrova2" / "conf")));
  EXPECT_TRUE(WriteFileAtomically(dir / "kestrova2" / "x.xml", "x"));
  EXPECT_FALSE(IsInProtectedFolder(S(dir / "kestrova2")));
  EXPECT_TRUE(IsInProtectedFolder(S(program)));
  SetProtectedFolder(CString());
  EXPECT_FALSE(IsInProtectedFolder(S(program)));
  EXPECT_TRUE(CreateFolder(S(inside / "_CONF")));
}

}  // namespace

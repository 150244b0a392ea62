// Whole-file writes through a symbolic link: every writer replaces the file the link
// leads to and keeps the link. The temporary files that writes cut off left behind go,
// and only those.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "AtomicFile.h"
#include "FileSys.h"
#include "Markup.h"
#include "Profile.h"
#include "TestUtil.h"
#include "TextFile.h"

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteBytes(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

TEST(AtomicFile, TheTargetOfALinkIsResolvedThroughChainsAndRelativeLinks) {
  testutil::TempDir dir;
  fs::create_directories(dir / "real");
  WriteBytes(dir / "real" / "plan.sxe", "old");
  fs::create_symlink("real/plan.sxe", dir / "relative.sxe");
  fs::create_symlink(dir / "relative.sxe", dir / "chain.sxe");
  fs::create_symlink(dir / "real" / "new.sxe", dir / "dangling.sxe");
  fs::create_symlink(dir / "loop-b", dir / "loop-a");
  fs::create_symlink(dir / "loop-a", dir / "loop-b");
  EXPECT_EQ(ResolveWriteTarget(dir / "real" / "plan.sxe"), dir / "real" / "plan.sxe");
  EXPECT_EQ(ResolveWriteTarget(dir / "relative.sxe"), dir / "real" / "plan.sxe");
  EXPECT_EQ(ResolveWriteTarget(dir / "chain.sxe"), dir / "real" / "plan.sxe");
  EXPECT_EQ(ResolveWriteTarget(dir / "dangling.sxe"), dir / "real" / "new.sxe");
  EXPECT_EQ(ResolveWriteTarget(dir / "loop-a"), dir / "loop-a");
  EXPECT_EQ(ResolveWriteTarget(dir / "absent.sxe"), dir / "absent.sxe");
}

TEST(AtomicFile, EveryWriterSavesThroughALinkAndKeepsIt) {
  struct Writer {
    const char* name;
    std::function<bool(const fs::path&)> write;
    const char* expected;  // what the linked file then starts with
  } writers[] = {
      {"whole file", [](const fs::path& p) { return WriteFileAtomically(p, "new"); }, "new"},
      {"in steps",
       [](const fs::path& p) {
         CAtomicFileWriter w;
         return w.Open(p) && w.Write("new") && w.Commit();
       },
       "new"},
      {"markup",
       [](const fs::path& p) {
         CMarkup xml;
         xml.AddElem(L"diagram");
         return xml.Save(FileSys::ToStoredPath(p));
       },
       "<diagram"},
      {"text file", [](const fs::path& p) { return TextFile::Write(FileSys::ToStoredPath(p), L"new", false, false); },
       "new"},
      {"copy",
       [](const fs::path& p) {
         const fs::path from = p.parent_path() / "source.bin";
         WriteBytes(from, "new");
         return FileSys::CopyFile(FileSys::ToStoredPath(from), FileSys::ToStoredPath(p), false);
       },
       "new"},
      {"profile",
       [](const fs::path& p) {
         CProfileStore profile(p);
         return profile.WriteString(L"Section", L"name", L"new");
       },
       "[Section]"},
  };
  for (const Writer& w : writers) {
    testutil::TempDir dir;
    fs::create_directories(dir / "real");
    const fs::path real = dir / "real" / "file";
    WriteBytes(real, "old");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("real/file", dir / "link");
    ASSERT_TRUE(w.write(dir / "link")) << w.name;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "link"))) << w.name << ": the link stays a link";
    EXPECT_EQ(fs::read_symlink(dir / "link"), fs::path("real/file")) << w.name;
    const std::string bytes = ReadBytes(real);
    EXPECT_NE(bytes.find(w.expected), std::string::npos) << w.name << ": the linked file holds " << bytes;
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
        << w.name << ": the linked file keeps its permissions";
    // Nothing else was left beside either of them.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir / "real")) ++entries;
    EXPECT_EQ(entries, 1) << w.name;
  }
}

// Saves killed in the middle leave ".plan.sxe.XXXXXX" beside the file. What a writer at
// work holds (its lock) stays, and so does everything else that only looks alike.
TEST(AtomicFile, OnlyTheUnlockedTemporaryFilesOfTheTargetAreRemoved) {
  testutil::TempDir dir;
  WriteBytes(dir / "plan.sxe", "<document/>");
  WriteBytes(dir / ".plan.sxe.ukZOSr", std::string(4096, 'x'));  // partial
  WriteBytes(dir / ".plan.sxe.T1Z9KC", "<document/>");         // complete, not renamed
  const char* kept[] = {".plan.sxe.busy01", ".plan.sxe.AB", ".plan.sxe.ABCDEFG", ".plan.sxe.AB-DEF", ".other.sxe.ukZOSr",
                        "plan.sxe.ukZOSr"};
  for (const char* name : kept) WriteBytes(dir / name, "x");
  fs::create_directories(dir / ".plan.sxe.folder");
  fs::create_symlink(dir / "plan.sxe", dir / ".plan.sxe.link01");
  // Another writer at work: its file is locked.
  const int busy = ::open((dir / ".plan.sxe.busy01").c_str(), O_RDONLY);
  ASSERT_GE(busy, 0);
  ASSERT_EQ(::flock(busy, LOCK_EX), 0);
  // Reached through a link, the folder of the linked file is cleaned.
  fs::create_symlink(dir / "plan.sxe", dir / "link.sxe");
  EXPECT_EQ(RemoveStaleAtomicTemps(dir / "link.sxe"), 2);
  EXPECT_FALSE(fs::exists(dir / ".plan.sxe.ukZOSr"));
  EXPECT_FALSE(fs::exists(dir / ".plan.sxe.T1Z9KC"));
  for (const char* name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
  EXPECT_TRUE(fs::is_directory(dir / ".plan.sxe.folder"));
  EXPECT_TRUE(fs::is_symlink(dir / ".plan.sxe.link01"));
  EXPECT_EQ(ReadBytes(dir / "plan.sxe"), "<document/>");
  ::close(busy);
  // The writer ended without renaming it: now it is a left-over too.
  EXPECT_EQ(RemoveStaleAtomicTemps(dir / "plan.sxe"), 1);
  EXPECT_FALSE(fs::exists(dir / ".plan.sxe.busy01"));
}

// A write in progress keeps its temporary file locked, so a cleaner running meanwhile
// (another copy of the program opening the same file) leaves it alone, and the write
// still succeeds.
TEST(AtomicFile, AWriteInProgressIsNotTakenForALeftOver) {
  testutil::TempDir dir;
  WriteBytes(dir / "plan.sxe", "old");
  CAtomicFileWriter writer;
  ASSERT_TRUE(writer.Open(dir / "plan.sxe"));
  ASSERT_TRUE(writer.Write("new"));
  EXPECT_EQ(RemoveStaleAtomicTemps(dir / "plan.sxe"), 0);
  ASSERT_TRUE(writer.Commit());
  EXPECT_EQ(ReadBytes(dir / "plan.sxe"), "new");
  int left = 0;
  for (const auto& entry : fs::directory_iterator(dir.path())) left += entry.path().filename() != "plan.sxe";
  EXPECT_EQ(left, 0);
}

}  // namespace

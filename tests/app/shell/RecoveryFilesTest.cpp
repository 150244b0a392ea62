// The recovery entries of the timed save: held by the running copy that wrote them,
// left as orphans by one that was killed, never overwritten by another document's entry.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FileSys.h"
#include "TestUtil.h"
#include "shell/RecoveryFiles.h"

namespace {

namespace fs = std::filesystem;

CString Stored(const fs::path& p) { return FileSys::ToStoredPath(p); }

std::string ReadAll(const CString& path) {
  std::ifstream in(FileSys::ToFsPath(path), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes the text as the document's drawing.
auto Writing(const std::string& text) {
  return [text](const CString& path) {
    std::ofstream(FileSys::ToFsPath(path), std::ios::binary) << text;
    return true;
  };
}

class RecoveryFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::remove_all(FileSys::ToFsPath(Recovery::GetFolder())); }
  void TearDown() override { fs::remove_all(FileSys::ToFsPath(Recovery::GetFolder())); }

  // A copy of the program that writes its entry and is killed (ends without a word):
  // its lock goes with it, its files stay.
  static void KilledCopyWrites(const CString& origin, const CString& title, const std::string& text) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto* file = new Recovery::CRecoveryFile;  // never destroyed: the copy is killed
      const bool written = file->Write(origin, title, L"sxe", Writing(text));
      ::_exit(written ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  testutil::TempDir dir;
};

TEST_F(RecoveryFilesTest, AKilledCopysEntryIsAnOrphanAndAnOpenDocumentsIsNot) {
  const CString plan = Stored(dir / "plan.sxe");
  std::ofstream(dir / "plan.sxe") << "saved";
  fs::last_write_time(dir / "plan.sxe", fs::file_time_type::clock::now() - std::chrono::minutes(5));
  ASSERT_NO_FATAL_FAILURE(KilledCopyWrites(plan, L"plan.sxe", "edited"));
  ASSERT_NO_FATAL_FAILURE(KilledCopyWrites(CString(), L"Kestrova1", "new"));

  // An open document of this copy, of the same name: an entry of its own, and the
  // orphan stays as the killed copy left it.
  Recovery::CRecoveryFile open;
  ASSERT_TRUE(open.Write(plan, L"plan.sxe", L"sxe", Writing("mine")));

  const std::vector<Recovery::Entry> orphans = Recovery::FindOrphans();
  ASSERT_EQ(orphans.size(), 2u);
  Recovery::Entry ofPlan;
  ASSERT_TRUE(Recovery::FindOrphanFor(plan, ofPlan));
  EXPECT_EQ(ReadAll(ofPlan.drawing), "edited");
  EXPECT_NE(ofPlan.drawing, open.GetDrawingPath());
  EXPECT_EQ(ofPlan.title, L"plan.sxe");
  const Recovery::Entry& untitled = orphans[0].origin.IsEmpty() ? orphans[0] : orphans[1];
  EXPECT_EQ(untitled.title, L"Kestrova1");
  EXPECT_EQ(ReadAll(untitled.drawing), "new");

  // Taken over by a document opened from it, it is no orphan any more.
  Recovery::CRecoveryFile adopted;
  ASSERT_TRUE(adopted.Adopt(ofPlan));
  EXPECT_FALSE(Recovery::FindOrphanFor(plan, ofPlan));
  EXPECT_FALSE(Recovery::Discard(orphans[0].origin.IsEmpty() ? orphans[1] : orphans[0])) << "held";
  EXPECT_TRUE(Recovery::Discard(untitled));
  EXPECT_FALSE(FileSys::Exists(untitled.drawing));
  EXPECT_TRUE(Recovery::FindOrphans().empty());

  const CString drawing = adopted.GetDrawingPath();
  adopted.Remove();
  open.Remove();
  EXPECT_FALSE(FileSys::Exists(drawing));
  EXPECT_TRUE(fs::is_empty(FileSys::ToFsPath(Recovery::GetFolder())));
}

TEST_F(RecoveryFilesTest, AFailedWriteKeepsTheDrawingWrittenBefore) {
  Recovery::CRecoveryFile file;
  ASSERT_TRUE(file.Write(CString(), L"Kestrova2", L"sxe", Writing("first")));
  EXPECT_FALSE(file.Write(CString(), L"Kestrova2", L"sxe", [](const CString&) { return false; }));
  EXPECT_EQ(ReadAll(file.GetDrawingPath()), "first");
  // The recovery folder cannot be made: no entry, and the reason.
  Recovery::CRecoveryFile blocked;
  fs::remove_all(FileSys::ToFsPath(Recovery::GetFolder()));
  file.Remove();
  const fs::path state = FileSys::ToFsPath(FileSys::GetStateFolder());
  fs::remove_all(state / "kestrova");
  std::ofstream(state / "kestrova") << "a file in the way";
  EXPECT_FALSE(blocked.Write(CString(), L"Kestrova3", L"sxe", Writing("x")));
  EXPECT_NE(errno, 0);
  EXPECT_FALSE(blocked.IsHeld());
  fs::remove(state / "kestrova");
}

}  // namespace

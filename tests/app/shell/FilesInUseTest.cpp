// The locks by which the copies of the program see each other's open files: the documents
// of one copy on one file share its lock, which goes with the last of them (closed, given
// another file by Save As, emptied by New); a file another copy holds is not taken.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "shell/CDocument.h"
#include "FakeShellUi.h"
#include "FileSys.h"
#include "TestUtil.h"
#include "shell/FilesInUse.h"

namespace {

namespace fs = std::filesystem;

class FilesInUseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FilesInUse::StartIn((dir.path() / "locks").string()));
    for (const char* name : {"a.sxe", "b.sxe"}) std::ofstream(dir.path() / name) << "x";
    fs::create_symlink(dir.path() / "a.sxe", dir.path() / "link.sxe");
  }
  void TearDown() override { FilesInUse::Stop(); }
  CString File(const char* name) const { return FileSys::ToStoredPath(dir.path() / name); }
  // How many locks of the folder somebody holds, seen as another copy sees them.
  int HeldLocks() const {
    int held = 0;
    for (const auto& entry : fs::directory_iterator(dir.path() / "locks")) {
      const int fd = ::open(entry.path().c_str(), O_RDWR | O_CLOEXEC);
      if (fd < 0) continue;
      if (::flock(fd, LOCK_EX | LOCK_NB) != 0) ++held;
      ::close(fd);
    }
    return held;
  }

  testutil::TempDir dir;
};

TEST_F(FilesInUseTest, DocumentsOnOneFileShareItsLockUntilTheLastLetsGo) {
  auto first = std::make_unique<CDocument>();
  auto second = std::make_unique<CDocument>();
  first->SetPathName(File("a.sxe"), false);
  EXPECT_EQ(HeldLocks(), 1);
  // The same file through a link: the same lock.
  second->SetPathName(File("link.sxe"), false);
  EXPECT_EQ(HeldLocks(), 1);
  first.reset();
  EXPECT_EQ(HeldLocks(), 1) << "closing one window let go of the file the other has open";
  // Saved under another name: the old file is free, the new one held.
  second->SetPathName(File("b.sxe"), false);
  EXPECT_EQ(HeldLocks(), 1);
  auto third = std::make_unique<CDocument>();
  third->SetPathName(File("a.sxe"), false);
  EXPECT_EQ(HeldLocks(), 2) << "a.sxe was still held";
  third.reset();
  EXPECT_EQ(HeldLocks(), 1);
  // A new document in the window: no file any more.
  second->OnNewDocument();
  EXPECT_EQ(HeldLocks(), 0);
}

TEST_F(FilesInUseTest, AFileAnotherCopyHoldsIsNotTakenUntilThatCopyEnds) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t other = ::fork();
  if (other == 0) {
    // Another copy with a.sxe open.
    static int holder;
    const char taken = FilesInUse::Hold(&holder, File("a.sxe")) ? 1 : 0;
    if (::write(ready[1], &taken, 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  ASSERT_GT(other, 0);
  // Ended however the test ends.
  struct Ends {
    pid_t pid;
    ~Ends() {
      if (pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
      }
    }
  } ends{other};
  char taken = 0;
  ASSERT_EQ(::read(ready[0], &taken, 1), 1);
  ::close(ready[0]);
  ::close(ready[1]);
  ASSERT_EQ(taken, 1);

  EXPECT_TRUE(FilesInUse::IsOpenElsewhere(File("a.sxe")));
  EXPECT_TRUE(FilesInUse::IsOpenElsewhere(File("link.sxe")));
  EXPECT_FALSE(FilesInUse::IsOpenElsewhere(File("b.sxe")));
  int holder = 0;
  EXPECT_FALSE(FilesInUse::Hold(&holder, File("link.sxe")));
  {
    // Saved under its name from here, it would write over that copy's work.
    FakeShellUi ui;
    CDocument doc;
    doc.SetPathName(File("b.sxe"), false);
    for (const bool replace : {true, false}) {
      ui.messages.clear();
      EXPECT_FALSE(doc.DoSave(File("link.sxe"), replace)) << replace;
      ASSERT_EQ(ui.messages.size(), 1u) << replace;
      EXPECT_NE(ui.messages[0].Find(FileSys::ToSystemText(File("link.sxe"))), -1) << ui.messages[0].GetString();
      EXPECT_EQ(doc.GetPathName(), File("b.sxe"));
    }
  }
  EXPECT_TRUE(FilesInUse::Hold(&holder, File("b.sxe")));
  EXPECT_FALSE(FilesInUse::IsOpenElsewhere(File("b.sxe"))) << "its own file is not open elsewhere";

  ::kill(other, SIGKILL);
  ::waitpid(other, nullptr, 0);
  ends.pid = 0;
  EXPECT_FALSE(FilesInUse::IsOpenElsewhere(File("a.sxe"))) << "a copy that was killed holds nothing";
  EXPECT_TRUE(FilesInUse::Hold(&holder, File("a.sxe")));
  FilesInUse::Release(&holder);
}

}  // namespace

/*
 * Starts real programs through QUtilsProcess to check that an argument arrives in one piece, and
 * that a failed launch gives a null result.
 */
#include <gtest/gtest.h>

#include "FileSys.h"
#include "foundation/QUtilsProcess.h"
#include "TestUtil.h"

namespace {

TEST(QUtilsProcess, ArgumentsReachTheProgramUnread) {
  testutil::TempDir tmp;
  // Blanks, quotes and shell characters stay part of the one argument.
  const std::string name = "a b; touch injected \"$(x)\" & *";
  auto process = QUtilsProcess::LaunchProcess(L"touch", {FromUtf8((tmp / name).string())});
  ASSERT_TRUE(process);
  EXPECT_EQ(process->Wait(), 0);
  EXPECT_TRUE(std::filesystem::exists(tmp / name));
  // A shell would have run the part after the semicolon and created this file.
  EXPECT_FALSE(std::filesystem::exists(tmp / "injected"));
  EXPECT_FALSE(std::filesystem::exists("injected"));
}

TEST(QUtilsProcess, MissingProgramGivesNull) {
  EXPECT_FALSE(QUtilsProcess::LaunchProcess(L"\\no\\such\\program", {}));
  EXPECT_FALSE(QUtilsProcess::LaunchProcess(L"", {}));
}

}  // namespace

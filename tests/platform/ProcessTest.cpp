#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <sstream>

#include "FileSys.h"
#include "Process.h"
#include "TestUtil.h"

namespace {

std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Process, ArgumentsArriveLiterally) {
  testutil::TempDir tmp;
  const auto out = tmp / "args.txt";
  // The shell here is only the program that is started; the arguments reach it as
  // positional parameters and are written back one per line, untouched. (Arguments
  // are text: a path among them is a real path, not the stored form.)
  const std::vector<CString> tricky = {
      L"two words", L"$(touch pwned)", L"*", L"a;b|c&d>e", L"\"quoted\" 'single'", L"`id`", L"Ω ž", L"",
  };
  std::vector<CString> args = {L"-c", L"printf '%s\\n' \"$@\" > \"$0\"", FromUtf8(out.native())};
  args.insert(args.end(), tricky.begin(), tricky.end());
  CString error;
  auto p = CProcess::Start(L"\\bin\\sh", args, &error, FileSys::ToStoredPath(tmp.path()));
  ASSERT_TRUE(p) << error;
  EXPECT_GT(p->GetPid(), 0);
  EXPECT_EQ(p->Wait(), 0);
  std::string expected;
  for (const CString& a : tricky) expected += ToUtf8(a) + "\n";
  EXPECT_EQ(ReadBytes(out), expected);
  EXPECT_FALSE(std::filesystem::exists(tmp / "pwned"));
}

TEST(Process, ExitCodesAndWaiting) {
  auto seven = CProcess::Start(L"sh", {L"-c", L"exit 7"});  // found through PATH
  ASSERT_TRUE(seven);
  EXPECT_EQ(seven->Wait(), 7);
  EXPECT_EQ(seven->Wait(), 7);  // again, from the stored result
  int code = -1;
  EXPECT_TRUE(seven->HasEnded(&code));
  EXPECT_EQ(code, 7);

  auto killed = CProcess::Start(L"/bin/sh", {L"-c", L"kill -TERM $$"});
  ASSERT_TRUE(killed);
  EXPECT_EQ(killed->Wait(), 128 + 15);

  auto slow = CProcess::Start(L"/bin/sh", {L"-c", L"sleep 0.3; exit 3"});
  ASSERT_TRUE(slow);
  EXPECT_FALSE(slow->HasEnded());
  // two waiters at once both get the code
  auto other = std::async(std::launch::async, [&] { return slow->Wait(); });
  EXPECT_EQ(slow->Wait(), 3);
  EXPECT_EQ(other.get(), 3);

  CString error;
  EXPECT_FALSE(CProcess::Start(L"/no/such/program", {}, &error));
  EXPECT_NE(error.Find(L"/no/such/program"), -1);
  EXPECT_FALSE(CProcess::Start(L"", {}, &error));
}

TEST(Process, ToldWhenItEnds) {
  std::promise<int> ended;
  auto done = ended.get_future();
  {
    auto p = CProcess::Start(L"/bin/sh", {L"-c", L"sleep 0.1; exit 5"});
    ASSERT_TRUE(p);
    p->NotifyOnEnd([&ended](int code) { ended.set_value(code); });
  }  // the caller lets go; the waiting thread keeps the process object
  ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(done.get(), 5);
}

}  // namespace

namespace {

TEST(Process, TerminateEndsARunningProgramOnly) {
  std::promise<int> ended;
  auto done = ended.get_future();
  auto p = CProcess::Start(L"/bin/sh", {L"-c", L"sleep 60"});
  ASSERT_TRUE(p);
  p->NotifyOnEnd([&ended](int code) { ended.set_value(code); });
  p->Terminate();
  ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(done.get(), 128 + 9);
  // Once ended and collected, terminating again signals nobody and keeps the code.
  p->Terminate();
  int code = 0;
  EXPECT_TRUE(p->HasEnded(&code));
  EXPECT_EQ(code, 128 + 9);

  auto quick = CProcess::Start(L"/bin/sh", {L"-c", L"exit 4"});
  ASSERT_TRUE(quick);
  EXPECT_EQ(quick->Wait(), 4);
  quick->Terminate();
  EXPECT_EQ(quick->Wait(), 4);
}

}  // namespace

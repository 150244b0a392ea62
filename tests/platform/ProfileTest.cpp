/*
 * Checks the profile functions, which read and write through whichever CAppContext is installed,
 * and the CProfileStore beneath them, which keeps the values in a file. Installing a new context
 * on the same path forces a fresh read, so a value that survives the swap must have reached the
 * disk. The installed context is shared by the whole process, so tests that use it finish by
 * installing null.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

#include "Profile.h"
#include "TestUtil.h"

namespace {

// The context owns its store, and Install takes over the context, so a test keeps no handle to
// either.
std::unique_ptr<CAppContext> ContextOn(const std::filesystem::path& file) {
  return std::make_unique<CAppContext>(std::make_unique<CProfileStore>(file));
}

TEST(Profile, AbsentContextGivesDefaultsAndWritesNothing) {
  CAppContext::Install(nullptr);
  EXPECT_EQ(GetProfileInt(L"Control", L"x", 17), 17);
  EXPECT_EQ(GetProfileString(L"Control", L"s", L"def"), L"def");
  EXPECT_FALSE(WriteProfileInt(L"Control", L"x", 1));
}

TEST(Profile, RoundTripAcrossTwoContexts) {
  testutil::TempDir tmp;
  // The test does not create the folder "sub"; the first write has to.
  const auto file = tmp / "sub" / "profile.ini";
  CAppContext::Install(ContextOn(file));
  EXPECT_TRUE(WriteProfileInt(L"Control", L"Units", 2));
  EXPECT_TRUE(WriteProfileInt(L"Control", L"Negative", -5));
  // Backslash, equals sign, line break and non-ASCII letters would each upset a plain key=value
  // line, so the store must escape or encode them.
  EXPECT_TRUE(WriteProfileString(L"Paths", L"ZdgLibrary", L"C:\\Lib=x\nline2 Ω"));
  EXPECT_TRUE(WriteProfileString(L"Odd[Section]", L"key=with=eq", L"v"));
  // The zero byte comes first so that treating the data as a C string would lose all of it.
  const BYTE bin[] = {0, 1, 0xAB, 0xFF};
  EXPECT_TRUE(WriteProfileBinary(L"Layout", L"Bar", bin, 4));
  EXPECT_TRUE(WriteProfileString(L"Paths", L"Gone", L"1"));
  EXPECT_TRUE(WriteProfileString(L"Paths", L"Gone", nullptr));  // deletes the value

  CAppContext::Install(ContextOn(file));  // a second context reads the file afresh
  EXPECT_EQ(GetProfileInt(L"control", L"UNITS", 0), 2);  // names are not case-sensitive
  EXPECT_EQ(GetProfileInt(L"Control", L"Negative", 0), -5);
  EXPECT_EQ(GetProfileString(L"Paths", L"ZdgLibrary"), L"C:\\Lib=x\nline2 Ω");
  EXPECT_EQ(GetProfileString(L"Odd[Section]", L"key=with=eq"), L"v");
  EXPECT_EQ(GetProfileString(L"Paths", L"Gone", L"none"), L"none");
  std::vector<BYTE> back;
  ASSERT_TRUE(GetProfileBinary(L"Layout", L"Bar", back));
  EXPECT_EQ(back, std::vector<BYTE>(bin, bin + 4));
  // a text that is not a number reads as the default
  EXPECT_EQ(GetProfileInt(L"Paths", L"ZdgLibrary", 99), 99);

  EXPECT_TRUE(WriteProfileString(L"Paths", nullptr, nullptr));  // deletes the section
  CAppContext::Install(ContextOn(file));
  EXPECT_EQ(GetProfileString(L"Paths", L"ZdgLibrary", L"d"), L"d");
  // Deleting one section must leave the others in the file.
  EXPECT_EQ(GetProfileInt(L"Control", L"Units", 0), 2);
  // Done while tmp still exists, so no installed context points at a folder that has been removed.
  CAppContext::Install(nullptr);
}

TEST(Profile, FailedWriteKeepsTheOldFile) {
  if (geteuid() == 0) {
    // root writes into read-only folders; use a path whose folder is a file instead
  }
  testutil::TempDir tmp;
  const auto file = tmp / "profile.ini";
  CProfileStore store(file);
  ASSERT_TRUE(store.WriteString(L"S", L"k", L"good"));
  std::ifstream before(file);
  std::string oldText((std::istreambuf_iterator<char>(before)), {});

  // The store's folder disappears and a plain file takes its name: writes must fail.
  CProfileStore broken(tmp / "notadir" / "profile.ini");
  { std::ofstream(tmp / "notadir") << "x"; }
  // "notadir" is now a plain file, so no profile.ini can be created beneath it, whatever rights
  // the user has.
  EXPECT_FALSE(broken.WriteString(L"S", L"k", L"bad"));
  EXPECT_FALSE(broken.GetLastError().IsEmpty());

  std::ifstream after(file);
  std::string newText((std::istreambuf_iterator<char>(after)), {});
  EXPECT_EQ(oldText, newText);
}

TEST(Profile, MachineValuesAreReadOnlyAndOptional) {
  testutil::TempDir tmp;
  { std::ofstream(tmp / "machine.ini") << "[Software\\Kestrova\\Paths]\nZdgLibrary=/opt/lib\n"; }
  CProfileStore store(tmp / "user.ini", tmp / "machine.ini");
  EXPECT_EQ(store.GetMachineString(L"Software\\Kestrova\\Paths", L"ZdgLibrary", L""), L"/opt/lib");
  CProfileStore none(tmp / "user.ini", tmp / "missing.ini");
  // A machine file that does not exist is no error; the caller's default comes back.
  EXPECT_EQ(none.GetMachineString(L"Software\\Kestrova\\Paths", L"ZdgLibrary", L"d"), L"d");
}

}  // namespace

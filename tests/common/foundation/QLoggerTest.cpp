#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "FileSys.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Points the user's state folder at a fresh temporary folder for one test.
class LoggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("XDG_STATE_HOME");
    m_oldState = old ? old : "";
    setenv("XDG_STATE_HOME", m_tmp.path().c_str(), 1);
    QLogger::Init();
  }
  void TearDown() override {
    setenv("XDG_STATE_HOME", m_oldState.c_str(), 1);
    QLogger::Init();
  }
  fs::path LogFile() const { return m_tmp / "kestrova" / "log.txt"; }

  testutil::TempDir m_tmp;
  std::string m_oldState;
};

// The log lies beside the recovery files, and the program's paths in a message ("\\"
// inside it) are written with "/".
TEST_F(LoggerTest, RecordsHaveTimeVersionLevelTextSourceAndDivider) {
  EXPECT_EQ(QLogger::GetPath(), FileSys::ToStoredPath(LogFile()));
  QLogger::Log(10, L"", L"..\\common\\DRAWOBJ", 42, L"12.2.7");
  QLogger::Log(20, L"bad value in \\home\\ann\\plan.sxe", L"..\\common\\CElem", 7, QLogger::GetProductVersion());
  QLogger::Log(30, L"ends with newline\n", L"x", 1, L"v");

  const std::string t = R"(\d{4}\.\d{2}\.\d{2} \d{2}:\d{2}:\d{2})";
  const std::string div(29, '-');
  const std::regex expected(t + "\n12.2.7\n10\n" + R"(\.\.\\common\\DRAWOBJ\(42\))" + "\n" + div + "\n" + t +
                            "\n12.2.7\n20\nbad value in /home/ann/plan.sxe\n" + R"(\.\.\\common\\CElem\(7\))" + "\n" +
                            div + "\n" + t + "\nv\n30\nends with newline\n" + R"(x\(1\))" + "\n" + div + "\n");
  const std::string text = ReadAll(LogFile());
  EXPECT_TRUE(std::regex_match(text, expected)) << text;
}

TEST_F(LoggerTest, AMessageOfMegabytesIsCutToItsStartWithItsLength) {
  const CString huge = CString(L'N', 1 << 20);
  QLogger::Log(10, L"page \"" + huge + L"\" renamed", L"f", 1, L"v");
  const std::string text = ReadAll(LogFile());
  EXPECT_LT(text.size(), 1000u);
  EXPECT_NE(text.find("page \"NNNN"), std::string::npos);
  EXPECT_NE(text.find("... (1048591 characters)\n"), std::string::npos) << text.substr(0, 600);
}

TEST_F(LoggerTest, AppendsToAnExistingFile) {
  { std::ofstream(LogFile()) << "old\n"; }
  QLogger::Log(10, L"m", L"f", 1, L"v");
  EXPECT_EQ(ReadAll(LogFile()).rfind("old\n", 0), 0u);
}

TEST_F(LoggerTest, LoggingStopsWhenTheFileCannotBeOpened) {
  fs::create_directories(LogFile());  // a folder in the file's place cannot be opened
  QLogger::Log(10, L"lost", L"f", 1, L"v");
  fs::remove(LogFile());
  QLogger::Log(10, L"also lost", L"f", 2, L"v");  // access is back, logging stays off
  EXPECT_FALSE(fs::exists(LogFile()));

  QLogger::Init();  // the next start writes again
  QLogger::Log(10, L"back", L"f", 3, L"v");
  EXPECT_NE(ReadAll(LogFile()).find("back\n"), std::string::npos);
}

TEST_F(LoggerTest, ServiceModeShowsTheTextToTheMainWindow) {
  std::vector<CString> shown;
  QLogger::SetServiceReceiver([&](unsigned msg, WPARAM wParam, LPARAM lParam) {
    EXPECT_EQ(msg, 0x800Au);
    EXPECT_EQ(wParam, 0u);
    shown.push_back(*reinterpret_cast<const CString*>(lParam));
  });
  testutil::ResetSettings();
  QLogger::Log(10, L"quiet", L"f", 1, L"v");  // service setting off
  WriteProfileInt(L"Internal", L"WantsShowService", 1);
  QSettings::DeleteInstance();
  QSettings::GetInstance();
  QLogger::Log(10, L"shown", L"..\\common\\Spoj", 12, L"v");
  QLogger::SetServiceReceiver(nullptr);
  testutil::ResetSettings();
  QSettings::DeleteInstance();
  EXPECT_EQ(shown, std::vector<CString>{L"LOGGED: shown\n ..\\common\\Spoj(12)"});
}

TEST(Logger, TrimmedVersion) {
  const CString saved = QLogger::GetProductVersion();
  const struct {
    const wchar_t* version;
    const wchar_t* trimmed;
  } cases[] = {{L"12.0.0", L"12"}, {L"12.2.0", L"12.2"}, {L"12.2.7", L"12.2.7"}, {L"10.0", L"10"}, {L"1.0.0.0", L"1.0"}};
  for (const auto& c : cases) {
    QLogger::SetProductVersion(c.version);
    EXPECT_EQ(QLogger::GetProductVersion_Trimmed(), c.trimmed) << c.version;
  }
  QLogger::SetProductVersion(saved);
  EXPECT_EQ(saved, L"12.2.7");
}

}  // namespace

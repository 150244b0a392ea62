// The update command against stand-ins of the download helper and the updater (small
// shell scripts written by the test), and the help commands' refusal of anything that
// is not a web address.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <deque>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "FakeShellUi.h"
#include "FileSys.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "shell/CAppCore.h"
#include "shell/QUpdateCheck.h"

namespace {

namespace fs = std::filesystem;

// Falls back to the key itself when there is no translator. It looks for one first instead of
// asking for it, so that comparing a text does not create a translator as a side effect.
CString Tr(const wchar_t* key) {
  return QTranslator::HasTranslator() ? QTranslator::GetTranslator()->TranslateString(key) : CString(key);
}

void WriteFile(const fs::path& path, const std::string& text, bool program = false) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
  if (program) chmod(path.c_str(), 0755);
}

// A file that is missing reads as an empty string, not as an error.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// An installation folder with the stand-ins; each records its arguments, one a line.
class UpdateCheckTest : public ::testing::Test {
 protected:
  // The script copies the prepared reply into the file named by its third argument, after the "d"
  // and the address. The reply lies in a file of its own, so its text needs no quoting for the
  // shell.
  void InstallHelper(const std::string& reply) {
    WriteFile(m_dir / "lib" / "reply", reply);
    WriteFile(m_dir / "lib" / "KestrovaAux",
              "#!/bin/sh\nd=$(dirname \"$0\")\nprintf '%s\\n' \"$@\" > \"$d/args\"\ncat \"$d/reply\" > \"$3\"\n", true);
  }
  // The script writes its arguments under another name and renames the file when it is complete.
  // UpdaterArgs waits for "args" to appear and would otherwise be able to read half of it.
  void InstallUpdater(const std::string& url) {
    WriteFile(m_dir / "updater" / "Kestrova_updater",
              "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.tmp\"\n"
              "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args\"\n",
              true);
    // An empty url writes no settings, but leaves a settings.ini from an earlier call in place; a
    // test that wants no address afterwards has to remove the file.
    if (!url.empty()) WriteFile(m_dir / "updater" / "settings.ini", "[UPDATEINFO]\nURL=" + url + "\n");
  }
  CString Folder() const { return FileSys::ToStoredPath(m_dir); }
  // Runs the command (or the check at start) and what the helper's end brings on this
  // thread.
  void RunCheck(bool atStart = false) {
    // What the check posts is only queued here. The lock allows it to post from another thread
    // while the loop below looks into the queue.
    QUpdateCheck check(Folder(), [this](std::function<void()> fn) {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_posted.push_back(std::move(fn));
    });
    if (atStart)
      check.RunAtStart();
    else
      check.Run();
    // Not running after the start means that no helper is at work: the check refused, or went on
    // without asking for a version. helperStarted then keeps its value; nothing sets it back to
    // false, so within one test the runs expected to start no helper come first.
    if (!check.IsRunning()) return;
    helperStarted = true;
    // Waits at most 500 x 10 ms, about five seconds, and runs a single posted function.
    for (int i = 0; i < 500; ++i) {
      std::function<void()> fn;
      {
        // The function is taken out under the lock but called after it is released: the mutex is
        // not recursive, so a function that posts again would otherwise block itself.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_posted.empty()) {
          fn = std::move(m_posted.front());
          m_posted.pop_front();
        }
      }
      if (fn) {
        fn();
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Fails too when the time ran out with nothing posted.
    EXPECT_FALSE(check.IsRunning());
  }
  // The updater's arguments once it wrote them; empty when it was not started.
  std::string UpdaterArgs(int waitMs = 3000) {
    const fs::path args = m_dir / "updater" / "args";
    // The default of 3000 ms gives 300 looks. Where no updater is expected the whole wait is
    // spent, so those tests pass 300 ms. The file stays once written, so an expected "" has to be
    // checked before any run that starts the updater.
    for (int i = 0; i < waitMs / 10 && !fs::exists(args); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return fs::exists(args) ? ReadFile(args) : std::string();
  }
  std::string Lang() const {
    return QSettings::HasInstance() ? ToUtf8(QSettings::GetInstance()->GetLang().GetString()) : std::string();
  }

  testutil::TempDir m_tmp;
  // Initialised from m_tmp, which therefore has to be declared before it.
  fs::path m_dir = m_tmp.path();
  FakeShellUi m_ui;
  bool helperStarted = false;
  std::mutex m_mutex;
  std::deque<std::function<void()>> m_posted;
};

TEST(UpdateCheckRulesTest, AddressesAndReplies) {
  using UpdateCheck::Judge;
  using UpdateCheck::Reply;
  // The last part of the address gives way to version.txt, with or without the E in the file's
  // name.
  EXPECT_EQ(UpdateCheck::VersionFileUrl(L"https://u.example/k/updatefileE.xml"), L"https://u.example/k/version.txt");
  EXPECT_EQ(UpdateCheck::VersionFileUrl(L"https://u.example/k/updatefile.xml"), L"https://u.example/k/version.txt");
  struct {
    const wchar_t* url;
    bool safe;
  } addresses[] = {{L"https://u.example/updatefile.xml", true}, {L"HTTPS://u.example/x", true},
                   {L"http://u.example/updatefile.xml", false}, {L"file:///bin/sh", false},
                   {L"https://", false}, {L"https://u.example/a b", false}, {L"", false}};
  for (const auto& a : addresses) EXPECT_EQ(UpdateCheck::IsSafeAddress(a.url), a.safe) << ToUtf8(a.url);
  // The version 12.2.7 counts as 1227 and the reply is compared as a number: 999 is older,
  // although as text it would sort after 1227. Of plain digits, three or four are taken here, two
  // or five are not.
  struct {
    const wchar_t* reply;
    Reply judged;
  } replies[] = {{L"1228", Reply::Newer},  {L"1227", Reply::Current}, {L"1227\n", Reply::Current},
                 {L"999", Reply::Current}, {L"12.2", Reply::Unusable}, {L"12", Reply::Unusable},
                 {L"12345", Reply::Unusable}, {L"<html>1228</html>", Reply::Unusable}, {L"", Reply::Unusable}};
  for (const auto& r : replies) EXPECT_EQ(Judge(r.reply, L"12.2.7"), r.judged) << ToUtf8(r.reply);
}

TEST_F(UpdateCheckTest, NewerVersionIsSaidAndTheUpdaterGetsItsArgumentVector) {
  // Has to be above the running program's own version with its dots left out, so this number must
  // grow along with the version.
  InstallHelper("1228");
  InstallUpdater("https://u.example/k/updatefile.xml");
  RunCheck();
  ASSERT_TRUE(helperStarted);
  const std::string helperArgs = ReadFile(m_dir / "lib" / "args");
  // The search starts at 2, behind "d" and its line break, and so finds the end of the second
  // line. The third line, the reply's temporary file, is left out because its name is not known
  // beforehand.
  EXPECT_EQ(helperArgs.substr(0, helperArgs.find('\n', 2) + 1), "d\nhttps://u.example/k/version.txt\n");
  ASSERT_EQ(m_ui.statuses.size(), 1u);
  EXPECT_EQ(m_ui.statuses[0].text, Tr(L"ids_newer_version_released"));
  // The settings name updatefile.xml, but the updater is given updatefileE.xml.
  EXPECT_EQ(UpdaterArgs(), "-language\n" + Lang() + "\n-mode\nsilent\n-updatefile\nhttps://u.example/k/updatefileE.xml\n");
  // The reply's temporary file is gone.
  const std::string replyFile = helperArgs.substr(helperArgs.rfind('\n', helperArgs.size() - 2) + 1);
  // The last character is the line break that the script wrote after the name.
  EXPECT_FALSE(fs::exists(replyFile.substr(0, replyFile.size() - 1)));
}

TEST_F(UpdateCheckTest, CurrentAndUnusableRepliesStartNothing) {
  struct {
    const char* reply;
    const wchar_t* status;   // said in the status bar, or null
    const wchar_t* message;  // said in a message box, or null
  } cases[] = {{"1227", L"ids_you_have_current_version", nullptr},
               {"12.2", nullptr, L"ids_update_reply_unusable"},
               {"<html><body>Not found</body></html>", nullptr, L"ids_update_reply_unusable"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    m_ui.statuses.clear();
    m_ui.messages.clear();
    InstallHelper(c.reply);
    InstallUpdater("https://u.example/updatefileE.xml");
    RunCheck();
    ASSERT_TRUE(helperStarted);
    if (c.status) {
      ASSERT_EQ(m_ui.statuses.size(), 1u);
      EXPECT_EQ(m_ui.statuses[0].text, Tr(c.status) + L" " + QLogger::GetProductVersion());
    }
    if (c.message) {
      ASSERT_EQ(m_ui.messages.size(), 1u);
      // Found at 0: the message begins with this text and may go on after it.
      EXPECT_EQ(m_ui.messages[0].Find(Tr(c.message)), 0);
    }
    EXPECT_EQ(UpdaterArgs(300), "");
  }
}

TEST_F(UpdateCheckTest, UnsafeAddressMissingProgramsAndNoAddress) {
  // Nothing installed: said, nothing started.
  RunCheck();
  ASSERT_EQ(m_ui.messages.size(), 1u);
  EXPECT_EQ(m_ui.messages[0], Tr(L"ids_feature_not_installed"));

  // An address that is not https: refused, neither program runs.
  m_ui.messages.clear();
  InstallHelper("1228");
  InstallUpdater("http://u.example/updatefile.xml");
  RunCheck();
  EXPECT_FALSE(helperStarted);
  ASSERT_EQ(m_ui.messages.size(), 1u);
  EXPECT_EQ(m_ui.messages[0].Find(Tr(L"ids_update_address_unsafe")), 0);
  EXPECT_EQ(UpdaterArgs(300), "");

  // No address: the updater at once, left to look for itself.
  fs::remove(m_dir / "updater" / "settings.ini");
  RunCheck();
  // The helper is still installed from the step before, so it is the lack of an address that keeps
  // it from running.
  EXPECT_FALSE(helperStarted);
  EXPECT_EQ(UpdaterArgs(), "-language\n" + Lang() + "\n-mode\nsilent\n");
}

TEST_F(UpdateCheckTest, AtStartAMissingProgramOrARefusedAddressIsNotSaid) {
  RunCheck(true);
  EXPECT_TRUE(m_ui.messages.empty());

  InstallHelper("1228");
  InstallUpdater("http://u.example/updatefile.xml");
  RunCheck(true);
  EXPECT_FALSE(helperStarted);
  EXPECT_TRUE(m_ui.messages.empty());
  EXPECT_EQ(UpdaterArgs(300), "");

  // A safe address: the same check as the command, the newer version said.
  InstallUpdater("https://u.example/updatefile.xml");
  RunCheck(true);
  EXPECT_TRUE(helperStarted);
  ASSERT_EQ(m_ui.statuses.size(), 1u);
  EXPECT_EQ(m_ui.statuses[0].text, Tr(L"ids_newer_version_released"));
  EXPECT_TRUE(m_ui.messages.empty());
}

TEST(HelpPagesTest, OnlyTheProgramsOwnPagesAndSecureAddressesGoToTheShell) {
  QTranslator::DeleteTranslator();
  FakeShellUi ui;
  // Without language texts for them, the help keys stay bare: no page is opened.
  EXPECT_FALSE(CAppCore::OpenHelpPage(L"ids_help_online_url"));
  const CString index = CAppCore::HelpPagePath(L"index.html");
  ASSERT_FALSE(index.IsEmpty()) << "the build puts the help pages beside the program";
  // canonical() resolves links and throws when the file does not exist, so this also proves that
  // the path leads to a real file.
  EXPECT_EQ(index, FileSys::ToStoredPath(fs::canonical(FileSys::ToFsPath(CAppCore::GetHelpFolder()) / "index.html")));
  struct {
    const wchar_t* address;
    bool opened;
  } cases[] = {{L"https://help.example/k", true},
               {L"index.html", true},
               {L" keyboard-shortcuts.html ", true},
               {L"http://help.example/k", false},
               {L"file:///bin/sh", false},
               {L"/bin/sh", false},
               {L"../lang/English.ini", false},
               {L"..\\help\\index.html", false},
               {L"help/index.html", false},
               {L"missing-page.html", false},
               {L"style.css", false},
               {L"ids_help_video_online_url", false},
               {L"https://x.example/a b", false},
               {L"javascript:alert(1)", false}};
  // Blanks around a page's name are dropped, but a name with a folder in it is refused, even where
  // it leads back to the index page.
  for (const auto& c : cases) EXPECT_EQ(CAppCore::OpenHelpAddress(c.address), c.opened) << ToUtf8(c.address);
  EXPECT_EQ(ui.opened, (std::vector<CString>{L"https://help.example/k", index,
                                             CAppCore::HelpPagePath(L"keyboard-shortcuts.html")}));
  // Eleven refused addresses from the table and the bare key at the top.
  EXPECT_EQ(ui.messages.size(), 12u);
  EXPECT_EQ(ui.messages[0], Tr(L"ids_help_page_unavailable"));
}

// Each help command of the English texts opens a page of the program's own help.
TEST(HelpPagesTest, EveryHelpCommandOpensAShippedPage) {
  testutil::ResetSettings();
  QSettings::GetInstance()->SetLang(L"english");
  // The language is set first and the old translator dropped, so that the one made next starts
  // with the English texts.
  QTranslator::DeleteTranslator();
  QTranslator::GetTranslator();
  {
    FakeShellUi ui;
    for (const wchar_t* key : {L"ids_help_index_url", L"ids_help_online_url", L"ids_help_k7d_online_url",
                               L"ids_help_video_online_url", L"ids_help_opinion_online_url", L"ids_help_gallery_url"})
      EXPECT_TRUE(CAppCore::OpenHelpPage(key)) << ToUtf8(key);
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(ui.opened.size(), 6u);
    EXPECT_EQ(ui.opened[0], CAppCore::HelpPagePath(L"index.html"));
  }
  // The pages the contents link to are all there.
  for (const char* page : {"getting-started.html", "drawing-and-wiring.html", "symbol-library.html",
                           "cables-and-terminals.html", "reports.html", "printing-and-export.html",
                           "keyboard-shortcuts.html"})
    EXPECT_FALSE(CAppCore::HelpPagePath(CString(page)).IsEmpty()) << page;
  // Leaves neither translator nor settings behind for the tests that follow.
  QTranslator::DeleteTranslator();
  QSettings::DeleteInstance();
}

}  // namespace

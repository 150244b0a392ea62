// The diagrams found on the computer: the walk on a fixture tree, the list kept for the
// program's run, and the dialog with real input.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "shell/CCmdUI.h"
#include "FakeDialogs.h"
#include "FileSys.h"
#include "Profile.h"
#include "TestUtil.h"
#include "shell/WaitCursor.h"
#include "WxTestEnv.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "shell/CAppCore.h"
#include "shell/CommandIds.h"
#include "shell/QDlgRecentDocs.h"
#include "shell/QRecentDocs.h"

namespace {

namespace fs = std::filesystem;
using testutil::WxTestEnv;

// Nanoseconds, the unit of m_time and of DiagramTree::now: 24 * 3600 * 1000000000 =
// 86,400,000,000,000. The LL makes the whole product 64 bits wide; it would overflow an int.
constexpr std::int64_t kDay = 24LL * 3600 * 1000000000;

// A folder and a diagram named outside ASCII: "Büro Ω/", "Schaltplan Ä ß 漢.sxe".
const char kOffice[] = "B\xC3\xBCro \xCE\xA9/";
// A hex escape takes every hex digit that follows it, so a digit or a letter from a to f must not
// stand directly after one in these literals. The folder part repeats kOffice, slash included.
const char kOfficePlan[] = "B\xC3\xBCro \xCE\xA9/Schaltplan \xC3\x84 \xC3\x9F \xE6\xBC\xA2.sxe";

// A tree of diagrams of known ages, other files, a link back to the root (a loop) and
// a folder that cannot be read.
class DiagramTree {
 public:
  // By age the diagrams run newest.sxe (1 day), inside.sxe (3), the office plan (7), old.sxe (30);
  // the tests' expected lists rest on these numbers.
  DiagramTree() {
    // Nanoseconds since the epoch, read before any file is made. Each diagram is dated at least a
    // day back, so its time stays below this value.
    now = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    Put("plant/old.sxe", 30);
    Put("plant/line 2/newest.sxe", 1);
    Put(kOfficePlan, 7);
    // This file and the next are 0 days old: if the search took them for diagrams, they would come
    // first in the list and not go unnoticed at its end.
    Put(kOffice + std::string("notes.txt"), 0);
    Put(kOffice + std::string("relay.zdg"), 0);
    // The link leads back to the root, so a walk that followed it would meet the same diagrams
    // again below plant/loop, and again below that.
    fs::create_directory_symlink(dir.path(), dir / "plant" / "loop");
    Put("locked/inside.sxe", 3);
    // Comes after the file is put inside, since an ordinary user can make nothing in a folder
    // without rights. Root passes over the mode bits, which is why the tests ask geteuid().
    fs::permissions(dir / "locked", fs::perms::none);
  }
  // The body runs before the member dir is destroyed, so the folder has its rights back by then;
  // without them an ordinary user could not empty it. The error_code form keeps a failure from
  // throwing out of the destructor.
  ~DiagramTree() {
    std::error_code ec;
    fs::permissions(dir / "locked", fs::perms::owner_all, ec);
  }
  // Makes the missing parent folders, writes the file and then dates it back. The stream is a
  // temporary, closed at the end of its statement; a write after last_write_time would make the
  // file new again.
  void Put(const std::string& name, int daysOld) {
    fs::create_directories((dir / name).parent_path());
    std::ofstream(dir / name) << "<document/>";
    const auto when = fs::file_time_type::clock::now() - std::chrono::hours(24 * daysOld);
    fs::last_write_time(dir / name, when);
  }
  // Root and Path use the same conversion, so that what a test expects can be compared directly
  // with the m_name of a found file.
  CString Root() const { return FileSys::ToStoredPath(dir.path()); }
  CString Path(const std::string& name) const { return FileSys::ToStoredPath(dir / name); }
  // A search over this tree; counts its runs.
  QRecentDocs::Search Search() {
    // The function holds a pointer to this tree, so the tree must outlive every search made with
    // it. The counter is atomic because a background fill runs the function on another thread.
    return [this](QRecentDocs::Files* out, QRecentDocs::Progress* progress) {
      ++searches;
      QRecentDocs::SearchFolders({Root()}, out, progress);
    };
  }

  testutil::TempDir dir;
  std::int64_t now = 0;
  std::atomic<int> searches{0};
};

// Keeps the order of the files, so that a comparison of names checks the sorting too.
std::vector<CString> Names(const QRecentDocs::Files& files) {
  std::vector<CString> names;
  for (const auto& f : files) names.push_back(f.m_name);
  return names;
}

TEST(RecentDocs, FillListsTheDiagramsNewestFirstAndASecondFillTheSameOnes) {
  DiagramTree tree;
  QRecentDocs docs;
  docs.SetSearch(tree.Search());
  EXPECT_TRUE(docs.GetFiles().empty()) << "empty until the first search";

  docs.Fill();
  // Ages 1, 7 and 30 days. The locked diagram, 3 days old, belongs between the first two, hence
  // its place at begin() + 1 when root runs the test.
  std::vector<CString> expected = {tree.Path("plant/line 2/newest.sxe"), tree.Path(kOfficePlan),
                                   tree.Path("plant/old.sxe")};
  // Only a program run without the rights of every folder misses the locked one.
  if (::geteuid() == 0) expected.insert(expected.begin() + 1, tree.Path("locked/inside.sxe"));
  EXPECT_EQ(Names(docs.GetFiles()), expected) << "the link loop is not followed, other files are left out";
  for (const auto& f : docs.GetFiles()) EXPECT_LE(f.m_time, tree.now);
  // The tolerance is 5e9 * 60 = 3e11 ns, five minutes: the file's time is counted back from a
  // clock read a little later than now.
  EXPECT_NEAR(double(docs.GetFiles().front().m_time), double(tree.now - kDay), 5e9 * 60);

  docs.Fill();
  EXPECT_EQ(Names(docs.GetFiles()), expected) << "a second search starts from an empty list";

  // A search that finds nothing empties the list.
  docs.SetSearch([](QRecentDocs::Files*, QRecentDocs::Progress*) {});
  // SetSearch alone leaves the list as it was; only this fill replaces it.
  docs.Fill();
  EXPECT_TRUE(docs.GetFiles().empty());
}

TEST(RecentDocs, TheSearchSkipsHiddenAndTemporaryFoldersAndStopsWhenCancelled) {
  DiagramTree tree;
  tree.Put("top.sxe", 2);
  tree.Put(".cache/hidden.sxe", 1);
  // Hidden and temporary folders are tried both directly below the root and deeper down, and Temp
  // with a capital letter.
  tree.Put(kOffice + std::string(".git/deep.sxe"), 1);
  tree.Put("tmp/scratch.sxe", 1);
  tree.Put("plant/Temp/copy.SXE", 1);
  // An extension in capitals still counts as a diagram, so copy.SXE above is left out because of
  // its folder and not its ending.
  tree.Put("plant/Upper.SXE", 4);
  QRecentDocs::Files found;
  QRecentDocs::Progress progress;
  QRecentDocs::SearchFolders({tree.Root()}, &found, &progress);
  std::vector<CString> names = Names(found);
  // SearchFolders is called here without Fill, so no order by date is relied on; both lists are
  // sorted by path with the same comparison.
  std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.str() < b.str(); });
  std::vector<CString> expected = {tree.Path(kOfficePlan), tree.Path("plant/Upper.SXE"),
                                   tree.Path("plant/line 2/newest.sxe"), tree.Path("plant/old.sxe"),
                                   tree.Path("top.sxe")};
  if (::geteuid() == 0) expected.insert(expected.begin(), tree.Path("locked/inside.sxe"));
  std::sort(expected.begin(), expected.end(), [](const CString& a, const CString& b) { return a.str() < b.str(); });
  EXPECT_EQ(names, expected) << "the root's own files too; not the hidden, temporary or linked folders";
  EXPECT_EQ(progress.GetFound(), expected.size());
  EXPECT_FALSE(progress.GetFolder().IsEmpty());

  QRecentDocs::Files none;
  QRecentDocs::Progress cancelled;
  // Cancelled before it starts: the search must look at the flag before it adds its first file, as
  // top.sxe lies directly in the root.
  cancelled.Cancel();
  QRecentDocs::SearchFolders({tree.Root()}, &none, &cancelled);
  EXPECT_TRUE(none.empty());
}

TEST(RecentDocs, TheBackgroundSearchReplacesTheListOnlyWhenItEnds) {
  DiagramTree tree;
  QRecentDocs docs;
  docs.SetSearch(tree.Search());
  docs.Fill();
  const std::vector<CString> first = Names(docs.GetFiles());
  ASSERT_FALSE(first.empty());

  // A search held until it is cancelled: the list stays as it was.
  std::atomic<bool> started{false};
  docs.SetSearch([&](QRecentDocs::Files* out, QRecentDocs::Progress* progress) {
    started = true;
    // Goes into the search's own result, which must not reach GetFiles() once the fill is
    // cancelled.
    out->emplace_back(L"never", 1);
    while (!progress->IsCancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  });
  docs.StartFill();
  EXPECT_TRUE(docs.IsFilling());
  while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // FinishFill is a poll: false while the search runs, true once it has ended and its result is
  // the list. The wait above makes sure the search is really under way here.
  EXPECT_FALSE(docs.FinishFill()) << "still running";
  docs.CancelFill();
  EXPECT_FALSE(docs.IsFilling());
  EXPECT_EQ(Names(docs.GetFiles()), first);

  // One that ends: its list, newest first.
  docs.SetSearch([](QRecentDocs::Files* out, QRecentDocs::Progress*) {
    // Added in the wrong order on purpose: time 5 before time 9, so the expected newer, older
    // comes only from sorting.
    out->emplace_back(L"older", 5);
    out->emplace_back(L"newer", 9);
  });
  docs.StartFill();
  while (!docs.FinishFill()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(Names(docs.GetFiles()), (std::vector<CString>{L"newer", L"older"}));
}

TEST(RecentDocs, DatesInTheUsersFormatWithoutChangingTheProcessLocale) {
  // With nullptr setlocale only reports the locale. The answer is copied into a string because a
  // later call may overwrite the storage it points to.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  std::tm day{};
  day.tm_year = 2026 - 1900;
  day.tm_mon = 2;
  day.tm_mday = 4;
  day.tm_hour = 12;
  // Lets mktime find out whether summer time holds on that day. The date is 4 March 2026, as
  // tm_mon counts from 0.
  day.tm_isdst = -1;
  const std::int64_t noon = std::int64_t(std::mktime(&day)) * 1000000000;
  const std::string shown = ToUtf8(QRecentDocs::FormatDate(noon));
  // Looks only for the day and the last two digits of the year, so the order of the parts and a
  // year of two or four digits are left to the user's locale.
  EXPECT_NE(shown.find("04"), std::string::npos) << shown;
  EXPECT_NE(shown.find("26"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("12:"), std::string::npos) << "no time of day: " << shown;
  // 13:00 on the same day must give the same text, which would differ if any time of day were
  // shown.
  EXPECT_EQ(QRecentDocs::FormatDate(noon + 3600LL * 1000000000), QRecentDocs::FormatDate(noon));
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
}

TEST(RecentDocs, CommandsOpenTheirDialogsAndAreDisabledWithoutThem) {
  CAppCore app;
  // Neither flag is set in this fake, and both commands must come out disabled; with both set
  // below they are enabled.
  for (UINT id : {Cmd::FileRecentDocs, Cmd::AppAbout}) {
    FakeDialogs none;
    CCmdUIState off(id);
    off.DoUpdate(&app);
    EXPECT_FALSE(off.enabled) << id;
  }
  FakeDialogs dialogs;
  dialogs.recentDocs = dialogs.about = true;
  for (UINT id : {Cmd::FileRecentDocs, Cmd::AppAbout}) {
    CCmdUIState on(id);
    on.DoUpdate(&app);
    EXPECT_TRUE(on.enabled) << id;
    EXPECT_TRUE(app.ExecuteCommand(id));
  }
  // Each command was updated and executed once, so a count of one also shows that the update alone
  // does not open the dialog.
  EXPECT_EQ(dialogs.recentDocsRuns, 1);
  EXPECT_EQ(dialogs.aboutRuns, 1);
}

// One wx environment serves the whole suite, while context, settings and tree are new for each
// test. The QRecentDocs instance is not: its list outlives a test, and SetUp replaces the search
// without emptying the list.
class RecentDocsDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start()); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }
  void SetUp() override {
    CAppContext::InstallDefault();
    // The tests compare titles, labels and the found count with English text.
    QSettings::GetInstance()->SetLang(L"English");
    QRecentDocs::GetInstance()->SetSearch(tree.Search());
  }
  void TearDown() override {
    // Drops the function that points into this test's tree before the tree is destroyed. The rest
    // of SetUp is then undone in reverse order.
    QRecentDocs::GetInstance()->SetSearch(nullptr);
    WxTestEnv::Pump(20);
    QTranslator::DeleteTranslator();
    QSettings::DeleteInstance();
    CAppContext::Install(nullptr);
  }
  // The simulated move takes effect with a delay and a click lands wherever the pointer is, so the
  // click waits until the pointer has arrived.
  void Click(wxWindow* w) {
    const wxPoint at = w->ClientToScreen(wxPoint(w->GetSize().x / 2, w->GetSize().y / 2));
    sim.MouseMove(at);
    WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == at; });
    WxTestEnv::Pump(30);
    sim.MouseClick();
    WxTestEnv::Pump(50);
  }
  static std::vector<std::vector<std::string>> Rows(wxListCtrl* list) {
    std::vector<std::vector<std::string>> rows;
    for (long i = 0; i < list->GetItemCount(); ++i)
      rows.push_back({list->GetItemText(i, 0).utf8_string(), list->GetItemText(i, 1).utf8_string(),
                      list->GetItemText(i, 2).utf8_string()});
    return rows;
  }

  DiagramTree tree;
  wxUIActionSimulator sim;
};

// Needs the shared list to be empty, so no test before it in the same process may have filled
// QRecentDocs::GetInstance().
TEST_F(RecentDocsDialogTest, EmptyAtFirstFilledByTheButtonAndShownAgainWithoutANewSearch) {
  std::vector<std::vector<std::string>> expected;
  {
    QDlgRecentDocs dlg(nullptr);
    std::vector<std::vector<std::string>> before;
    std::string countBefore;
    // The steps run while the dialog is modal; they copy what they see into locals, which are
    // checked after it has closed.
    const int result = WxTestEnv::RunModal(dlg, [&] {
      before = Rows(dlg.GetList());
      countBefore = dlg.GetCount()->GetLabel().utf8_string();
      Click(dlg.FindWindow(QDlgRecentDocs::kIdFill));
      // An ordinary user finds three diagrams, root a fourth in the locked folder, hence at least
      // three.
      WxTestEnv::WaitUntil([&] { return dlg.GetList()->GetItemCount() >= 3; });
      expected = Rows(dlg.GetList());
      Click(dlg.FindWindow(wxID_OK));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_TRUE(before.empty());
    EXPECT_EQ(countBefore, "0");
    EXPECT_EQ(tree.searches.load(), 1);
    EXPECT_EQ(dlg.GetTitle(), "Diagrams on this computer");
    EXPECT_EQ(dlg.FindWindow(QDlgRecentDocs::kIdFill)->GetLabel(), "Search the computer");
    wxListItem heading;
    heading.SetMask(wxLIST_MASK_TEXT);
    ASSERT_TRUE(dlg.GetList()->GetColumn(0, heading));
    EXPECT_EQ(heading.GetText(), "Date");

    const QRecentDocs::Files& files = QRecentDocs::GetInstance()->GetFiles();
    ASSERT_EQ(expected.size(), files.size());
    EXPECT_EQ(dlg.GetCount()->GetLabel(), wxString::Format("%zu", files.size()));
    for (size_t i = 0; i < files.size(); ++i) {
      const fs::path p = FileSys::ToFsPath(files[i].m_name);
      EXPECT_EQ(expected[i], (std::vector<std::string>{ToUtf8(QRecentDocs::FormatDate(files[i].m_time)),
                                                       p.filename().string(), p.string()}));
    }
    EXPECT_EQ(expected.front()[1], "newest.sxe");
    EXPECT_FALSE(expected.front()[0].empty());
  }
  {
    // Opened again: the list of the last search, without a new one.
    QDlgRecentDocs dlg(nullptr);
    std::vector<std::vector<std::string>> again;
    EXPECT_EQ(WxTestEnv::RunModal(dlg, [&] {
                again = Rows(dlg.GetList());
                sim.Char(WXK_ESCAPE);
              }),
              wxID_CANCEL);
    EXPECT_EQ(again, expected);
    // Still the one search from the first dialog: opening it again must not start another.
    EXPECT_EQ(tree.searches.load(), 1);
  }
}

// After Search the computer every path shows whole in its column, as do the names, at
// the size the dialog has: no column reaches past the list's right edge (a diagram lies
// deep in the folders, its path long), and the dialog stays on the screen.
TEST_F(RecentDocsDialogTest, ThePathsFoundShowWhole) {
  tree.Put("Projekte 2026/Kunde Mueller/Halle 3 Pumpenstation/Steuerung.sxe", 2);
  QDlgRecentDocs dlg(nullptr);
  std::vector<std::pair<int, int>> needAndHave;
  int columnsRight = 0, listWidth = 0;
  wxRect place;
  WxTestEnv::RunModal(dlg, [&] {
    Click(dlg.FindWindow(QDlgRecentDocs::kIdFill));
    // The tree's three diagrams and the one added here; root finds a fifth.
    WxTestEnv::WaitUntil([&] { return dlg.GetList()->GetItemCount() >= 4; });
    WxTestEnv::Pump(150);
    wxListCtrl* list = dlg.GetList();
    for (long row = 0; row < list->GetItemCount(); ++row)
      for (int column : {1, 2})
        needAndHave.emplace_back(list->GetTextExtent(list->GetItemText(row, column)).x, list->GetColumnWidth(column));
    for (int column = 0; column < list->GetColumnCount(); ++column) columnsRight += list->GetColumnWidth(column);
    listWidth = list->GetClientSize().x;
    place = dlg.GetScreenRect();
    Click(dlg.FindWindow(wxID_OK));
  });
  // Four rows with two measured columns, name and path, give 8 pairs; fewer would mean that the
  // list was not filled and the widths prove nothing.
  ASSERT_GE(needAndHave.size(), 8u);
  // Strictly wider than the text, since a column exactly as wide as its text leaves no room for
  // the cell's margins.
  for (const auto& [need, have] : needAndHave) EXPECT_GT(have, need);
  EXPECT_LE(columnsRight, listWidth) << "every column in sight without scrolling";
  EXPECT_TRUE(wxDisplay(0u).GetClientArea().Contains(place));
}

// The files of File > Recent Files are listed as the dialog opens, newest first, a file
// gone since left out; a search adds what it finds, a recent file found again once.
TEST_F(RecentDocsDialogTest, TheRecentFilesAreListedFromTheStart) {
  // No search made yet in this run.
  QRecentDocs::GetInstance()->SetSearch([](QRecentDocs::Files*, QRecentDocs::Progress*) {});
  // A fill that finds nothing clears what earlier tests left in the shared list, so the rows at
  // opening can come only from the recent files.
  QRecentDocs::GetInstance()->Fill();
  CAppCore app;  // the program, with its recent files
  tree.Put("recent/used.sxe", 40);
  // The search leaves .zdg files out, but a recent file is listed whatever its ending.
  tree.Put("recent/relay.zdg", 50);
  app.GetRecentFiles().Add(tree.Path("recent/relay.zdg"));
  // Never made on disk, so it stands for the file that is gone and must not get a row.
  app.GetRecentFiles().Add(tree.Path("recent/gone.sxe"));
  app.GetRecentFiles().Add(tree.Path("recent/used.sxe"));
  app.GetRecentFiles().Add(tree.Path("plant/old.sxe"));
  QRecentDocs::GetInstance()->SetSearch([this](QRecentDocs::Files* out, QRecentDocs::Progress*) {
    // Already listed as a recent file and with the same age of 30 days; it must keep a single row.
    out->emplace_back(tree.Path("plant/old.sxe"), tree.now - 30 * kDay);
    out->emplace_back(tree.Path("plant/line 2/newest.sxe"), tree.now - kDay);
  });
  QDlgRecentDocs dlg(nullptr);
  std::vector<std::vector<std::string>> atOpening, afterSearch;
  std::string count;
  WxTestEnv::RunModal(dlg, [&] {
    atOpening = Rows(dlg.GetList());
    count = dlg.GetCount()->GetLabel().utf8_string();
    Click(dlg.FindWindow(QDlgRecentDocs::kIdFill));
    // Three recent files and two found, one of them in both: 3 + 2 - 1 = 4 rows.
    WxTestEnv::WaitUntil([&] { return dlg.GetList()->GetItemCount() == 4; });
    afterSearch = Rows(dlg.GetList());
    Click(dlg.FindWindow(wxID_OK));
  });
  auto names = [](const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::string> shown;
    for (const auto& row : rows) shown.push_back(row[1]);
    return shown;
  };
  EXPECT_EQ(names(atOpening), (std::vector<std::string>{"old.sxe", "used.sxe", "relay.zdg"}));
  EXPECT_EQ(count, "3");
  ASSERT_FALSE(atOpening.empty());
  EXPECT_EQ(atOpening[1][2], (tree.dir / "recent" / "used.sxe").string()) << "the path as the file system writes it";
  EXPECT_FALSE(atOpening[1][0].empty()) << "with its date";
  EXPECT_EQ(names(afterSearch), (std::vector<std::string>{"newest.sxe", "old.sxe", "used.sxe", "relay.zdg"}));
}

TEST_F(RecentDocsDialogTest, ASearchShowsWhereItIsAndStopLeavesTheListAsItWas) {
  std::atomic<bool> stopped{false};
  // Runs on another thread until Stop is pressed, so the dialog can be examined in the middle of a
  // search. It uses locals of this test by reference and must end before they go.
  QRecentDocs::GetInstance()->SetSearch([&](QRecentDocs::Files* out, QRecentDocs::Progress* progress) {
    progress->SetFolder(FileSys::ToStoredPath(tree.dir / "plant"));
    progress->AddFound(2);
    out->emplace_back(L"never", 1);
    while (!progress->IsCancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    stopped = true;
  });
  QDlgRecentDocs dlg(nullptr);
  long before = -1;
  wxString line;
  // Both start at the value that fails the checks below, as does before with -1, so steps that
  // never ran cannot pass.
  bool stopEnabled = false, fillEnabledDuring = true;
  const int result = WxTestEnv::RunModal(dlg, [&] {
    // The shared list may hold rows from earlier tests, so the final count is compared with this
    // one and not with zero.
    before = dlg.GetList()->GetItemCount();
    Click(dlg.FindWindow(QDlgRecentDocs::kIdFill));
    WxTestEnv::WaitUntil([&] { return !dlg.GetProgressLine()->GetLabel().empty(); });
    line = dlg.GetProgressLine()->GetLabel();
    stopEnabled = dlg.FindWindow(QDlgRecentDocs::kIdStop)->IsEnabled();
    fillEnabledDuring = dlg.FindWindow(QDlgRecentDocs::kIdFill)->IsEnabled();
    Click(dlg.FindWindow(QDlgRecentDocs::kIdStop));
    // Waits until the search function has made its last access to the test's locals before the
    // dialog is closed.
    WxTestEnv::WaitUntil([&] { return stopped.load(); });
    Click(dlg.FindWindow(wxID_OK));
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_TRUE(stopped) << "Stop ends the search";
  EXPECT_TRUE(line.Contains("plant")) << line;
  EXPECT_TRUE(line.Contains("2 found")) << line;
  EXPECT_TRUE(stopEnabled);
  EXPECT_FALSE(fillEnabledDuring) << "one search at a time";
  EXPECT_EQ(dlg.GetList()->GetItemCount(), before) << "the list stays as it was";
  EXPECT_TRUE(dlg.FindWindow(QDlgRecentDocs::kIdFill)->IsEnabled());
  EXPECT_TRUE(dlg.GetProgressLine()->GetLabel().empty());
}

}  // namespace

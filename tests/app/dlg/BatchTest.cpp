// The batch run of the settings sheet without windows: where each diagram of the input
// tree goes below the output folder, what is skipped, refused and logged.
#include <gtest/gtest.h>

#include <fstream>

#include "FileSys.h"
#include "Profile.h"
#include "TestUtil.h"
#include "dlg/Dialog_QA.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "views/QSxeDoc.h"

namespace {

namespace fs = std::filesystem;

// The tests run the batch on a small tree in a temporary folder and compare the files written and
// the log lines. The fixture saves three real diagrams below "in", and its Run helper collects the
// log lines in order. Image export goes through a callback, so the PNG case needs no window. A log
// holds one line for each failure, followed by the two counts, unless the run is refused at the
// start.
CString Stored(const fs::path& path) { return FileSys::ToStoredPath(path); }

// Saves a new, empty diagram, making its folders first. A failed ASSERT leaves only this helper,
// so SetUp would go on with the next file.
void WriteDiagram(const fs::path& path) {
  fs::create_directories(path.parent_path());
  QSxeDoc doc;
  // The document lives on the stack, so the framework must not delete it.
  doc.m_bAutoDelete = false;
  ASSERT_TRUE(doc.OnNewDocument());
  ASSERT_TRUE(doc.WriteToFile(Stored(path)));
}

class BatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CAppContext::InstallDefault();
    QSettings::GetInstance()->SetLang(L"english");
    // One diagram at each of three depths: in a sub folder, a level deeper, and in the input
    // folder itself.
    WriteDiagram(dir / "in" / "sub" / "x.sxe");
    WriteDiagram(dir / "in" / "sub" / "deep" / "y.sxe");
    WriteDiagram(dir / "in" / "top.sxe");
  }
  void TearDown() override {
    QTranslator::DeleteTranslator();
    QSettings::DeleteInstance();
    CAppContext::Install(nullptr);
  }
  std::vector<CString> Run(const CString& in, const CString& out, const wchar_t* type,
                           const Batch::ImageExport& image = nullptr) {
    std::vector<CString> log;
    Batch::Run(in, out, type, image, [&](const CString& line) { log.push_back(line); });
    return log;
  }
  testutil::TempDir dir;
};

TEST_F(BatchTest, TargetsLieBelowTheOutputFolderAsTheSourcesBelowTheInputFolder) {
  // Trailing separators must not change the target. "/a/inner" begins with the same letters as
  // "/a/in" but does not lie below it, and ".." climbs out of it; both are refused.
  const struct {
    const char* in;
    const char* file;
    const char* target;  // null: refused
  } cases[] = {
      {"/a/in", "/a/in/sub/x.sxe", "/b/out/sub/x.sxe"},
      {"/a/in/", "/a/in/sub/x.sxe", "/b/out/sub/x.sxe"},
      {"/a/in//", "/a/in/sub/deep/y.sxe", "/b/out/sub/deep/y.sxe"},
      {"/a/in", "/a/inner/x.sxe", nullptr},
      {"/a/in", "/a/in/../x.sxe", nullptr},
  };
  for (const auto& c : cases) {
    CString target;
    const bool ok = Batch::TargetOf(Stored(c.in), Stored("/b/out"), Stored(c.file), target);
    EXPECT_EQ(ok, c.target != nullptr) << c.in << " " << c.file;
    // The target is compared only for accepted files; on a refusal its content is left unchecked.
    if (c.target && ok) EXPECT_EQ(target, Stored(c.target)) << c.in << " " << c.file;
  }
}

TEST_F(BatchTest, NativeReSavesTheDiagramsOfTheInputFolderAndOfItsSubFolders) {
  for (const char* in : {"in", "in/"}) {
    SCOPED_TRACE(in);
    // Cleared between the rounds, or the files of the first would satisfy the checks of the
    // second.
    fs::remove_all(dir / "out");
    // Joined as text so that the slash at the end of "in/" reaches the run.
    const auto log = Run(Stored(dir.path()) + L"\\" + CString(in), Stored(dir / "out"), Batch::kNative);
    EXPECT_TRUE(fs::is_regular_file(dir / "out" / "sub" / "x.sxe"));
    EXPECT_TRUE(fs::is_regular_file(dir / "out" / "sub" / "deep" / "y.sxe"));
    EXPECT_TRUE(fs::is_regular_file(dir / "out" / "top.sxe")) << "a diagram lying in the input folder itself";
    // "outsub" would appear if the output folder and the rest of the path were joined without a
    // separator.
    EXPECT_FALSE(fs::exists(dir / "outsub")) << "nothing outside the output folder";
    EXPECT_FALSE(fs::exists(dir / "outtop.sxe")) << "nothing outside the output folder";
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], L"converted files: 3");
    EXPECT_EQ(log[1], L"failed files: 0");
  }
  // Loading one result proves that it is a readable diagram and not merely a file of that name.
  QSxeDoc reread;
  reread.m_bAutoDelete = false;
  CString message;
  EXPECT_TRUE(reread.LoadFromPath(Stored(dir / "out" / "sub" / "x.sxe"), message)) << ToUtf8(message);
}

TEST_F(BatchTest, TheOutputFolderMayNotBeTheInputFolder) {
  const auto before = fs::last_write_time(dir / "in" / "sub" / "x.sxe");
  // The same folder in three spellings: plain, with a separator at the end, and by way of "sub"
  // and back.
  for (const CString& out : {Stored(dir / "in"), Stored(dir / "in") + L"\\", Stored(dir / "in" / "sub" / "..")}) {
    const auto log = Run(Stored(dir / "in"), out, Batch::kNative);
    // The refusal is the only line. No counts follow, because no file was handled.
    ASSERT_EQ(log.size(), 1u) << ToUtf8(out);
    EXPECT_EQ(log[0], L"output folder is the input folder");
  }
  EXPECT_EQ(fs::last_write_time(dir / "in" / "sub" / "x.sxe"), before);
}

TEST_F(BatchTest, FailuresAreLoggedOneByOneAndCountedApart) {
  std::ofstream(dir / "in" / "sub" / "broken.sxe") << "<not a diagram";
  // A file where the folder of the deep diagram should go.
  fs::create_directories(dir / "out" / "sub");
  std::ofstream(dir / "out" / "sub" / "deep") << "file";
  const auto log = Run(Stored(dir / "in"), Stored(dir / "out"), Batch::kNative);
  ASSERT_EQ(log.size(), 4u);
  // The folder walk promises no order, so the failures are sorted before they are compared; the
  // last two lines are the counts and stay out.
  std::vector<CString> failures(log.begin(), log.end() - 2);
  std::sort(failures.begin(), failures.end(), [](const CString& a, const CString& b) { return a.str() < b.str(); });
  EXPECT_EQ(failures[0], L"failed create folder " + Stored(dir / "out" / "sub" / "deep"));
  EXPECT_EQ(failures[1], L"failed open " + Stored(dir / "in" / "sub" / "broken.sxe"));
  // Of four sources, x and top succeed, while y has no folder to go to and broken cannot be read.
  EXPECT_EQ(log[2], L"converted files: 2");
  EXPECT_EQ(log[3], L"failed files: 2");
  EXPECT_TRUE(fs::is_regular_file(dir / "out" / "sub" / "x.sxe"));
}

TEST_F(BatchTest, PngAsksForAnImageBesideEachTargetName) {
  std::vector<std::pair<CString, CString>> asked;
  const auto log = Run(Stored(dir / "in"), Stored(dir / "out"), Batch::kPng,
                       [&](const CString& source, const CString& image, CString& failure) {
                         // Records each request and fails the deep diagram. The text it sets is
                         // only the start of the log line; the run adds the source path.
                         asked.emplace_back(source, image);
                         if (source.Find(L"deep") < 0) return true;
                         failure = L"failed open ";
                         return false;
                       });
  ASSERT_EQ(asked.size(), 3u);
  // Sorted by source the order is sub/deep/y, sub/x, top, which fixes the indexes used below.
  std::sort(asked.begin(), asked.end(), [](const auto& a, const auto& b) { return a.first.str() < b.first.str(); });
  // ".png" is added to the whole name, so the diagram's own extension stays in it.
  EXPECT_EQ(asked[1].second, Stored(dir / "out" / "sub" / "x.sxe.png"));
  EXPECT_EQ(asked[2].second, Stored(dir / "out" / "top.sxe.png"));
  EXPECT_TRUE(fs::is_directory(dir / "out" / "sub" / "deep")) << "the image's folder is made first";
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], L"failed open " + Stored(dir / "in" / "sub" / "deep" / "y.sxe"));
  EXPECT_EQ(log[1], L"converted files: 2");
}

}  // namespace

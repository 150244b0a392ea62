/*
 * Checks the file and path helpers: first those that only rework text, then those that read or
 * change the disk, and finally the numbering of file extensions. The disk tests build small trees
 * in temporary folders with Touch and pass the paths through Str into the form the helpers use.
 * Results are compared as whole lists, sorted first where the helper promises no order. Tests that
 * use the settings object reset it before and delete it afterwards, since it is shared by the
 * whole process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <thread>

#include "FileSys.h"
#include "Markup.h"
#include "foundation/QSettings.h"
#include "foundation/QUtilsBL.h"
#include "foundation/QUtilsIO.h"
#include "foundation/QUtilsTime.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"

namespace fs = std::filesystem;

namespace {

CString Str(const fs::path& p) { return FileSys::ToStoredPath(p); }

// Missing parent folders are made first, as opening a file does not create them. The stream is a
// temporary that closes at the end of its statement, so the text is on disk when the function
// returns. An existing file is overwritten.
void Touch(const fs::path& p, const std::string& text = "") {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

// Copies into a vector, which gtest can compare and print as a whole.
std::vector<CString> Names(const CStringArray& arr) { return std::vector<CString>(arr.begin(), arr.end()); }

// Takes its own copy, so the caller's list keeps its order.
std::vector<CString> Sorted(std::vector<CString> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST(QUtilsIO, PathTexts) {
  using F = CString (*)(const CString&);
  // The lambdas capture nothing and so convert to plain function pointers, which lets one table
  // cover functions with different argument lists. Both separators are accepted, and the extension
  // comes out in lower case without its dot. A last part without a dot counts as a folder, so
  // RemoveFileNameFromPath leaves it in place. ReplaceFileName keeps the old extension but in
  // lower case: Old.SXE becomes new.sxe.
  const struct {
    F fn;
    const wchar_t* in;
    const wchar_t* out;
  } cases[] = {
      {[](const CString& p) { return QUtilsIO::GetFileExtension(p); }, L"C:\\a\\B.ZDG", L"zdg"},
      {[](const CString& p) { return QUtilsIO::GetFileExtension(p); }, L"/x/noext", L""},
      {[](const CString& p) { return QUtilsIO::GetFileExtension(p); }, L"", L""},
      {[](const CString& p) { return QUtilsIO::RemoveFileExtension(p); }, L"/a.b/c", L"/a"},
      {[](const CString& p) { return QUtilsIO::RemoveFileExtension(p); }, L"/a/c", L"/a/c"},
      {[](const CString& p) { return QUtilsIO::Path2Filename(p); }, L"/a/b\\c.sxe", L"c.sxe"},
      {[](const CString& p) { return QUtilsIO::Path2Filename(p); }, L"c.sxe", L"c.sxe"},
      {[](const CString& p) { return QUtilsIO::Path2FilenameWithoutExtension(p); }, L"Group\\R.zdg", L"R"},
      {[](const CString& p) { return QUtilsIO::RemoveFileNameFromPath(p); }, L"/home/lib/group", L"/home/lib/group"},
      {[](const CString& p) { return QUtilsIO::RemoveFileNameFromPath(p); }, L"/home/lib/r.zdg", L"/home/lib"},
      {[](const CString& p) { return QUtilsIO::RemoveFileNameFromPath(p); }, L"Group\\R.zdg", L"Group"},
      {[](const CString& p) { return QUtilsIO::RemoveFileNameFromPath(p); }, L"r.zdg", L"r.zdg"},
      {[](const CString& p) { return QUtilsIO::GetParentPath(p); }, L"noslash", L""},
      {[](const CString& p) { return QUtilsIO::ReplaceFileName(p, L"new"); }, L"/d/Old.SXE", L"/d/new.sxe"},
      {[](const CString& p) { return QUtilsIO::ReplaceFileName(p, L"new"); }, L"G\\a.zdg", L"G\\new.zdg"},
      {[](const CString& p) { return QUtilsIO::ReplaceFileExtension(p, L"bak"); }, L"/d/a.sxe", L"/d/a.bak"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.fn(c.in), c.out) << c.in;

  // Empty parts are skipped, and a separator of either kind at the end of a part is not doubled by
  // the one put between the parts.
  EXPECT_EQ(QUtilsIO::Combine_Paths({L"\\root/", L"", L"lib\\", L"x.zdg"}), L"\\root\\lib\\x.zdg");
  EXPECT_TRUE(QUtilsIO::IsPathInsertableImage(L"/x/photo.JPG"));
  // The extension has to match a known one as a whole, apart from case; jpeg is not taken for jpg.
  EXPECT_FALSE(QUtilsIO::IsPathInsertableImage(L"/x/photo.jpeg"));
}

TEST(QUtilsIO, PathsWithoutDotFolders) {
  // Only a part that is exactly one dot is dropped, together with one separator. Names that merely
  // begin with a dot or contain two dots stay, and so does a separator at the end of the path.
  const struct {
    const wchar_t* path;
    const wchar_t* plain;
  } cases[] = {
      {L"IEC\\Coils and relays\\.\\Relay coil.zdg", L"IEC\\Coils and relays\\Relay coil.zdg"},
      {L".\\Relay coil.zdg", L"Relay coil.zdg"},
      {L"Set\\.\\.\\IEC\\x.zdg", L"Set\\IEC\\x.zdg"},
      {L"IEC\\.", L"IEC"},
      {L"/lib/./IEC/x.zdg", L"/lib/IEC/x.zdg"},
      {L"..\\IEC\\x.zdg", L"..\\IEC\\x.zdg"},   // ".." stays
      {L"IEC\\.hidden\\x..zdg", L"IEC\\.hidden\\x..zdg"},
      {L"IEC\\", L"IEC\\"},
      {L".", L""},
      {L"", L""},
  };
  for (const auto& c : cases) EXPECT_EQ(QUtilsIO::WithoutDotFolders(c.path), CString(c.plain)) << c.path;
}

TEST(QUtilsIO, PageNameStaysInTheFolder) {
  // The page name goes in front of the extension after an underscore. In it each separator and
  // each pair of dots becomes an underscore: "../../" gives four, which with the joining one makes
  // the five before "etc". The path with the two-letter extension comes back unchanged.
  const struct {
    const wchar_t* path;
    const wchar_t* page;
    const wchar_t* expected;
  } cases[] = {
      {L"a.sxe", L"P1", L"a_P1.sxe"},
      {L"a.sx", L"P1", L"a.sx"},
      {L"/out/draw.png", L"../../etc/x", L"/out/draw_____etc_x.png"},
      {L"/out/draw.png", L"a\\b", L"/out/draw_a_b.png"},
      {L"/out/draw.png", L"..", L"/out/draw__.png"},
  };
  for (const auto& c : cases) {
    const CString result = QUtilsIO::InsertPageNameIntoPath(c.path, c.page);
    EXPECT_EQ(result, c.expected) << c.page;
    // Whatever the page name holds, the result must stay in the folder of the original path.
    EXPECT_EQ(QUtilsIO::GetParentPath(result), QUtilsIO::GetParentPath(c.path)) << c.page;
  }
}

TEST(QUtilsIO, AttributesOnlyWhenSet) {
  CMarkup xml;
  xml.AddElem(L"e");
  QUtilsIO::AddAttrib(&xml, L"s", CString());
  QUtilsIO::AddAttrib(&xml, L"t", CString(L"x"));
  QUtilsIO::AddAttrib(&xml, L"i", 0);
  QUtilsIO::AddAttrib(&xml, L"j", -3);
  EXPECT_EQ(xml.GetAttrib(L"t"), L"x");
  EXPECT_EQ(xml.GetAttrib(L"j"), L"-3");
  EXPECT_EQ(xml.GetAttrib(L"s"), L"");
  EXPECT_EQ(xml.GetAttrib(L"i"), L"");
  // GetAttrib gives an empty text both for a missing attribute and for an empty one, so only the
  // document text shows that nothing was written.
  EXPECT_EQ(xml.GetDoc().Find(L" s="), -1);
  EXPECT_EQ(xml.GetDoc().Find(L" i="), -1);
}

TEST(QUtilsIO, ValidFileNames) {
  // Leading blanks are ignored before the check, so " _x" fails like "_x" while " abc" passes.
  // Names made only of dots are refused because they stand for folders, but a dot within a name is
  // allowed.
  const struct {
    const wchar_t* name;
    bool valid;
  } cases[] = {{L"", false},    {L"   ", false}, {L"_x", false}, {L" _x", false}, {L"a?b", false},
               {L"a/b", false}, {L"a\\b", false}, {L"a|b", false}, {L" abc", true}, {L"Relé 1", true},
               {L".", false},   {L"..", false},  {L" .. ", false}, {L"...", false}, {L".a", true},  {L"a..b", true}};
  for (const auto& c : cases) EXPECT_EQ(QUtilsIO::IsValidFileName(c.name), c.valid) << c.name;
}

TEST(QUtilsIO, ExistenceSizeContentsAndDeletion) {
  testutil::TempDir tmp;
  Touch(tmp / "f.txt", "line1\r\nline2\n");
  const CString dir = Str(tmp.path());
  EXPECT_TRUE(QUtilsIO::FolderExists(dir));
  EXPECT_TRUE(QUtilsIO::FolderExists(dir + L"/"));
  EXPECT_TRUE(QUtilsIO::FolderExists(dir + L"\\"));
  EXPECT_FALSE(QUtilsIO::FileExists(dir));
  EXPECT_TRUE(QUtilsIO::FileExists(dir + L"\\f.txt"));
  EXPECT_FALSE(QUtilsIO::FolderExists(dir + L"/f.txt"));
  // Bytes are counted, line ends included: 5 + 2 + 5 + 1 = 13.
  EXPECT_EQ(QUtilsIO::GetFileSize(dir + L"/f.txt"), 13);
  // A missing file counts as size 0 and raises no error, so 0 alone does not prove that the file
  // exists.
  EXPECT_EQ(QUtilsIO::GetFileSize(dir + L"/none"), 0);
  // The lines are joined without their line ends, so the text is shorter than the file.
  EXPECT_EQ(QUtilsIO::GetFileContents(dir + L"/f.txt"), L"line1line2");
  EXPECT_EQ(QUtilsIO::GetFileContents(dir), L"");

  QUtilsIO::Delete_File(dir);  // a folder is left alone
  EXPECT_TRUE(QUtilsIO::FolderExists(dir));
  QUtilsIO::Delete_File(dir + L"/f.txt");
  EXPECT_FALSE(QUtilsIO::FileExists(dir + L"/f.txt"));
}

TEST(QUtilsIO, CreateFoldersRecursively) {
  testutil::TempDir tmp;
  const CString base = Str(tmp.path());
  // Mixed and doubled separators are included, and the first path comes again at the end because a
  // folder that already exists is no error.
  for (const wchar_t* rel : {L"/a/b/c", L"/d\\e/", L"/f/g//", L"/a/b/c"}) {
    EXPECT_NO_THROW(QUtilsIO::Create_Directory_Recursively((base + rel).str())) << rel;
  }
  EXPECT_TRUE(fs::is_directory(tmp / "a" / "b" / "c"));
  EXPECT_TRUE(fs::is_directory(tmp / "d" / "e"));
  EXPECT_TRUE(fs::is_directory(tmp / "f" / "g"));

  Touch(tmp / "file");
  // A plain file in the way is an error, both as the last part and as a parent of it.
  EXPECT_THROW(QUtilsIO::Create_Directory_Recursively((base + L"/file").str()), std::runtime_error);
  EXPECT_THROW(QUtilsIO::Create_Directory_Recursively((base + L"/file/sub").str()), std::runtime_error);

  // The separator between folder and name is added only where it is missing.
  QUtilsIO::MakeFolder(base, L"m");
  QUtilsIO::MakeFolder(base + L"/", L"n");
  EXPECT_TRUE(fs::is_directory(tmp / "m"));
  EXPECT_TRUE(fs::is_directory(tmp / "n"));
  EXPECT_TRUE(QUtilsIO::RenameFolder(base + L"/m", base + L"/m2"));
  EXPECT_FALSE(QUtilsIO::RenameFolder(base + L"/m2", base + L"/n"));  // never over an existing folder
  EXPECT_TRUE(fs::is_directory(tmp / "m2"));
}

TEST(QUtilsIO, ConfigurationFolderIsFoundInAnyCase) {
  // The cases with two spellings side by side need a file system that tells upper from lower case.
  // "_CONF" wins if it exists; otherwise the first in character order does, where "_Conf" comes
  // before "_conf" because capitals sort first.
  const struct {
    std::vector<const char*> folders;  // made in the library
    const char* file;                  // a plain file, or null
    const char* expected;
  } cases[] = {
      {{}, nullptr, "_CONF"},                       // none yet: the name that is made
      {{"_conf"}, nullptr, "_conf"},                // the existing spelling
      {{"_Conf", "_conf"}, nullptr, "_Conf"},       // several: the first by name
      {{"_conf", "_CONF"}, nullptr, "_CONF"},       // "_CONF" itself first
      {{"Group/_conf"}, "_conf", "_CONF"},          // a file is no folder; sub-folders don't count
  };
  for (const auto& c : cases) {
    testutil::TempDir lib;
    for (const char* f : c.folders) fs::create_directories(lib / f);
    if (c.file) Touch(lib / c.file);
    const CString root = Str(lib.path());
    const CString expected = root + L"\\" + FromUtf8(c.expected);
    EXPECT_EQ(QUtilsIO::GetConfFolder(root), expected) << c.expected;
    EXPECT_EQ(QUtilsIO::GetConfFolder(root + L"\\"), expected) << c.expected;
    // Checked only for the cases that made no folder: asking for the name must not create it.
    EXPECT_FALSE(c.folders.empty() && fs::exists(lib / "_CONF"));  // the lookup creates nothing
  }
}

// root/ a.zdg top.vnqd readme
//       g1/ r.zdg  x.zdgx  noext  sub/ deep.vnqd  s.sxe
//       g2/ c.ZDG
class TreeTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so files that one test adds to the tree are not seen
  // by another.
  void SetUp() override {
    for (const char* f : {"a.zdg", "top.vnqd", "readme", "g1/r.zdg", "g1/x.zdgx", "g1/noext", "g1/sub/deep.vnqd",
                          "g1/sub/s.sxe", "g2/c.ZDG"}) {
      Touch(m_tmp / f);
    }
    m_root = Str(m_tmp.path());
  }
  testutil::TempDir m_tmp;
  CString m_root;
};

TEST_F(TreeTest, FolderListings) {
  CStringArray folders;
  // The depth 0 takes the direct sub-folders only; g1\sub appears with depth 1 below.
  QUtilsIO::AddFolders2List(m_root, &folders, L"", 0, QUtilsIO::Sort_By_Name);
  EXPECT_EQ(Names(folders), (std::vector<CString>{L"g1", L"g2"}));

  CStringArray deep;
  QUtilsIO::AddFolders2List(m_root, &deep, L"", 1, QUtilsIO::Sort_By_Name);
  // deeper levels come first and carry their path below the root
  EXPECT_EQ(Names(deep), (std::vector<CString>{L"g1\\sub", L"g1", L"g2"}));

  // The old entry shows that the function appends to the list and does not clear it.
  std::vector<CString> children{L"old"};
  QUtilsIO::AddFolders2List_Just_Children(m_root, children);
  EXPECT_EQ(Sorted(children), (std::vector<CString>{L"g1", L"g2", L"old"}));

  CStringArray files;
  QUtilsIO::AddFiles2List(m_root + L"/g1", &files, L"", 1, QUtilsIO::Sort_By_Name);
  // Names are relative to the folder asked for, here g1, and each level is sorted by itself after
  // the files of the deeper one.
  EXPECT_EQ(Names(files), (std::vector<CString>{L"sub\\deep.vnqd", L"sub\\s.sxe", L"noext", L"r.zdg", L"x.zdgx"}));

  CStringArray none;
  // A folder that doesn't exist gives an empty list, not an error.
  QUtilsIO::AddFiles2List(m_root + L"/missing", &none, L"", 1, QUtilsIO::Sort_By_Name);
  EXPECT_TRUE(none.IsEmpty());
}

TEST_F(TreeTest, MaskedListingsMatchWholeExtensions) {
  std::vector<QUtilsIO::FileNameTime> top;
  // The mask may name its extensions with or without dots; the calls below use the form without.
  QUtilsIO::AddJustFiles2ListWithMask(m_root + L"\\g1", &top, L".zdg .vnqd");
  ASSERT_EQ(top.size(), 1u);  // not "x.zdgx", not "noext"
  EXPECT_EQ(top[0].m_name, m_root + L"\\g1\\r.zdg");

  std::vector<QUtilsIO::FileNameTime> all;
  QUtilsIO::AddFiles2ListWithMask(m_root, &all, 1, QUtilsIO::Sort_By_Name, L"zdg vnqd");
  std::vector<CString> names;
  // Cuts off the root and the one separator after it.
  for (const auto& f : all) names.push_back(f.m_name.Mid(m_root.GetLength() + 1));
  // files directly in the root are not taken; the extension test ignores case
  EXPECT_EQ(Sorted(names), (std::vector<CString>{L"g1\\r.zdg", L"g1\\sub\\deep.vnqd", L"g2\\c.ZDG"}));

  std::vector<QUtilsIO::FileNameTime> shallow;
  // At depth 0 neither file of this type is reached: top.vnqd lies directly in the root, which is
  // not taken, and deep.vnqd lies two folders down.
  QUtilsIO::AddFiles2ListWithMask(m_root, &shallow, 0, QUtilsIO::Sort_None, L"vnqd");
  EXPECT_TRUE(shallow.empty());

  EXPECT_TRUE(QUtilsIO::DoesFolderContainZdgOrVnqd(m_root));
  EXPECT_TRUE(QUtilsIO::DoesFolderContainZdgOrVnqd(m_root + L"/g1"));
  Touch(m_tmp / "plain" / "x.zdgx");
  Touch(m_tmp / "plain" / "README");
  EXPECT_FALSE(QUtilsIO::DoesFolderContainZdgOrVnqd(m_root + L"/plain"));
}

TEST_F(TreeTest, SymbolPathsRelativeToTheLibrary) {
  testutil::ResetSettings();
  std::set<CString> paths{L"kept"};
  QUtilsIO::Get_Symbol_Paths_Library(paths);  // no library set: nothing
  EXPECT_EQ(paths, (std::set<CString>{L"kept"}));

  // The library path may end in a separator or not; the relative paths must come out the same,
  // without one in front.
  for (const CString& root : {m_root, m_root + L"\\"}) {
    QSettings::GetInstance()->SetLibPath(root);
    // The function adds to the set, so what the first round left would hide a failure in the
    // second.
    paths.clear();
    QUtilsIO::Get_Symbol_Paths_Library(paths);
    EXPECT_EQ(paths, (std::set<CString>{L"g1\\r.zdg", L"g1\\sub\\deep.vnqd", L"g2\\c.ZDG"})) << root;
  }
  QSettings::DeleteInstance();
}

TEST(QUtilsIO, SortingIsStable) {
  // By time the newest comes first, and a and c with the same time 3 keep the order they had in
  // the list. By name the comparison goes by character code, so the capital B comes before a.
  std::vector<QUtilsIO::FileNameTime> list{{L"b", 1}, {L"a", 3}, {L"c", 3}, {L"B", 2}};
  CStringArray byTime;
  QUtilsIO::SortVectorAndAddToArray(QUtilsIO::Sort_By_Time, list, &byTime);
  EXPECT_EQ(Names(byTime), (std::vector<CString>{L"a", L"c", L"B", L"b"}));
  CStringArray byName;
  QUtilsIO::SortVectorAndAddToArray(QUtilsIO::Sort_By_Name, list, &byName);
  EXPECT_EQ(Names(byName), (std::vector<CString>{L"B", L"a", L"b", L"c"}));
}

TEST(QUtilsIO, ProgramFoldersAndNames) {
  EXPECT_EQ(QUtilsIO::GetCurrentPath(), Str(testutil::BinDir()));
  EXPECT_EQ(QUtilsIO::GetPathToKestrovaAux(), Str(testutil::BinDir() / "lib" / "KestrovaAux"));
  EXPECT_EQ(QUtilsIO::Get_File_Version_Kestrova(), L"12.2.7");
  EXPECT_EQ(QUtilsIO::Get_File_Version_Info(L"/no/such/file"), L"missing");

  const CString tmp = QUtilsIO::GetTempFilePath();
  ASSERT_FALSE(tmp.IsEmpty());
  EXPECT_TRUE(QUtilsIO::Path2Filename(tmp).Left(4) == L"DEMO");
  // The file already exists when its name is handed out, and the next call must give a different
  // name.
  EXPECT_TRUE(QUtilsIO::FileExists(tmp));
  EXPECT_NE(tmp, QUtilsIO::GetTempFilePath());
  QUtilsIO::Delete_File(tmp);

  // In the raw string a doubled backslash is one literal backslash, so the first "\\d" matches the
  // folder name d and only the later "\d" means digits. The stamp is 8 digits for the date and 6
  // for the time.
  const std::wregex stamp(LR"(\\d\\a_\d{8}_\d{6}\.bak)");
  EXPECT_TRUE(std::regex_match(QUtilsIO::Get_Backup_Path(L"\\d\\a.sxe").str(), stamp));
  // 8 digits, an underscore and 6 digits make 15 characters.
  EXPECT_EQ(QUtilsTime::GetCurrrentTime_YYYYMMDD_HHMMSS().GetLength(), 15);

  CStringArray drives;
  QUtilsIO::GetFixedDrives(drives);
  ASSERT_FALSE(drives.IsEmpty());
  EXPECT_EQ(drives[0], L"\\");
}

TEST(QUtilsBL, ExtensionIds) {
  // A bare extension and a full path are both accepted. The comparison is exact, so "a.ZDG" gets
  // 0, the number for unknown.
  const struct {
    const wchar_t* text;
    int id;
  } cases[] = {{L"zdg", 1}, {L"/a/b.vnqd", 2}, {L"x.kbx", 3}, {L"sxe", 4}, {L"a.ZDG", 0}, {L"", 0}};
  for (const auto& c : cases) EXPECT_EQ(QUtilsBL::Get_Extension_ID(c.text), c.id) << c.text;
  // Going from number to text and back must give the same number, which keeps the two functions in
  // step when an extension is added.
  for (int id = 1; id <= 4; ++id) EXPECT_EQ(QUtilsBL::Get_Extension_ID(QUtilsBL::Get_Extension_By_ID(id)), id);
  EXPECT_EQ(QUtilsBL::Get_Extension_By_ID(5), L"");
}

}  // namespace

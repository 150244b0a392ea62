// The DXF export dialog with the real converter: a saved diagram of two pages becomes two
// DXF files listed in the result and zipped, a backup is kept, names with shell characters
// stay one argument; the converter's log decides success; the output path follows the
// chooser. A converter that hangs is ended with the dialog and never reaches it.
#include <gtest/gtest.h>

#include <zip.h>

#include <csignal>
#include <fstream>

#include "FakeDialogs.h"
#include "FakeShellUi.h"
#include "FileSys.h"
#include "TestUtil.h"
#include "WxEnglishTest.h"
#include "WxTestEnv.h"
#include "dlg/QDlgExportAutoCAD.h"
#include "dlg/QDlgExported.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"
#include "shell/QConverterRun.h"
#include "views/QSxeDoc.h"

namespace {

using testutil::WxTestEnv;
namespace fs = std::filesystem;

// The temporary stream is closed at the end of the statement, so the text is on disk when the
// function returns.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
// The heading of the failure message. The tests look for it at position 0, with the reason
// following it.
CString Failure() { return QTranslator::GetTranslator()->TranslateDialogString(L"ids_dlg_could_not_export_doc"); }

TEST(DxfExportLogTest, OnlyStatusOkWithPathsIsASuccess) {
  testutil::TempDir dir;
  struct Case {
    const char* xml;
    const wchar_t* status;
    size_t paths;
  };
  // ReadLog only reports what the log holds and passes no judgement: the status keeps its case,
  // the name of the root element does not matter, and missing parts or text that is no XML come
  // back empty.
  const Case cases[] = {
      {"<log><status>ok</status><paths><path>/a/p_1.dxf</path><path>/a/p_2.dxf</path>"
       "<path>/a/p_3.dxf</path></paths></log>",
       L"ok", 3},
      {"<anything><status>OK</status><paths><path>/a/p.dxf</path></paths></anything>", L"OK", 1},
      {"<log><status>the diagram cannot be read</status></log>", L"the diagram cannot be read", 0},
      {"<log><paths><path>/a/p.dxf</path></paths></log>", L"", 0},
      {"<log><status>ok</status><paths/></log>", L"ok", 0},
      {"not xml", L"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    WriteText(dir / "x.log", c.xml);
    const auto log = QDlgExportAutoCAD::ReadLog(FileSys::ToStoredPath(dir / "x.log"));
    EXPECT_EQ(log.status, c.status);
    EXPECT_EQ(log.paths.size(), c.paths);
  }
  // A log that was not written reads like an empty one, so the caller needs no separate check for
  // the file.
  EXPECT_TRUE(QDlgExportAutoCAD::ReadLog(FileSys::ToStoredPath(dir / "none.log")).status.IsEmpty());
}

class DxfExportDialogTest : public testutil::WxEnglishTest {
 protected:
  void SetUp() override {
    WxEnglishTest::SetUp();
    ASSERT_TRUE(doc.OnNewDocument());
    // The converter writes one DXF file per page, so the second page is what makes the tests
    // expect two.
    doc.AddPageByName(L"Second");
  }
  void TearDown() override {
    QConverterRun::SetFolderForTests(CString());
    WxEnglishTest::TearDown();
  }
  // Saves the diagram under that name in the test's folder; its path.
  CString Save(const std::string& name) {
    const CString path = FileSys::ToStoredPath(dir / name);
    EXPECT_TRUE(doc.OnSaveDocument(path));
    // Gives the document the saved path as its own; false keeps it out of the list of recent
    // files.
    doc.SetPathName(path, false);
    return path;
  }
  // Runs the export with the output path and waits for the converter.
  void Export(QDlgExportAutoCAD& dlg, const CString& output) {
    // The field shows paths in the system's form, so the stored path is converted before it goes
    // in.
    dlg.GetOutput()->ChangeValue(FileSys::ToSystemText(output).GetString());
    // Export only starts the converter and returns; its end is noticed through the event loop,
    // which WaitUntil keeps running for at most 20 seconds.
    ASSERT_TRUE(dlg.Export());
    EXPECT_TRUE(dlg.IsConverting());
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !dlg.IsConverting(); }, 20000));
  }

  testutil::TempDir dir;
  FakeShellUi ui;
  FakeDialogs dialogs;
  QSxeDoc doc;
  std::vector<CString> listed;
  CString listedBase;
};

TEST_F(DxfExportDialogTest, TwoPagesBecomeTwoListedFilesAndTheDiagramIsBackedUp) {
  const CString path = Save("plan.sxe");
  // Takes the place of the result window and keeps what it would have been given. It is called
  // only after a successful conversion.
  dialogs.exportedFiles = [&](const std::vector<CString>& files, const CString& base) {
    listed = files;
    listedBase = base;
  };
  QDlgExportAutoCAD dlg(nullptr);
  dlg.SetDiagramPath(path);
  dlg.SetDocument(&doc);
  // The output is a base name without extension: "plan" becomes "plan_1.dxf" and "plan_2.dxf", one
  // for each page.
  Export(dlg, QUtilsIO::RemoveFileExtension(path));
  EXPECT_TRUE(ui.messages.empty());
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listedBase, path);
  // The listed names are in the system's form and are converted back before FileSys is asked about
  // them.
  for (const CString& file : listed) EXPECT_TRUE(FileSys::IsFile(FileSys::FromSystemText(file))) << file.GetString();
  EXPECT_NE(listed[0].Find(L"plan_1.dxf"), -1);
  int backups = 0;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    if (entry.path().extension() == ".bak" && entry.path().filename().string().rfind("plan_", 0) == 0) ++backups;
  EXPECT_EQ(backups, 1);

  // The two files zipped beside the diagram, under their names.
  CString error;
  // Replaces the diagram's extension, so "plan.sxe" gives "plan.zip" in the same folder.
  const CString zipPath = QDlgExported::ZipPathOf(path);
  EXPECT_EQ(zipPath, FileSys::ToStoredPath(dir / "plan.zip"));
  ASSERT_TRUE(QDlgExported::WriteZip(listed, zipPath, error)) << error.GetString();
  int code = 0;
  // The archive is read back with the zip library itself rather than through the dialog's code.
  // The entry names must come without a folder, in the order of the pages.
  zip_t* archive = zip_open((dir / "plan.zip").c_str(), ZIP_RDONLY, &code);
  ASSERT_NE(archive, nullptr);
  ASSERT_EQ(zip_get_num_entries(archive, 0), 2);
  EXPECT_STREQ(zip_get_name(archive, 0, 0), "plan_1.dxf");
  EXPECT_STREQ(zip_get_name(archive, 1, 0), "plan_2.dxf");
  zip_close(archive);
}

TEST_F(DxfExportDialogTest, ANameWithShellCharactersStaysOneArgument) {
  // In a shell the quote and the semicolon would split this name and $(touch x) would create a
  // file x. Two listed files show that the name arrived whole, and the two checks for x, in the
  // test's folder and the working folder, show that nothing ran.
  const CString path = Save("a\"b;$(touch x).sxe");
  dialogs.exportedFiles = [&](const std::vector<CString>& files, const CString&) { listed = files; };
  QDlgExportAutoCAD dlg(nullptr);
  dlg.SetDiagramPath(path);
  dlg.SetDocument(&doc);
  Export(dlg, QUtilsIO::RemoveFileExtension(path));
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_TRUE(FileSys::IsFile(FileSys::FromSystemText(listed[1])));
  EXPECT_FALSE(fs::exists(dir / "x"));
  EXPECT_FALSE(fs::exists(fs::current_path() / "x"));
}

TEST_F(DxfExportDialogTest, AFailedConversionShowsTheConvertersTextAndKeepsTheDialog) {
  const CString path = Save("plan.sxe");
  bool listedAny = false;
  dialogs.exportedFiles = [&](const std::vector<CString>&, const CString&) { listedAny = true; };
  QDlgExportAutoCAD dlg(nullptr);
  dlg.SetDiagramPath(path);
  dlg.SetDocument(&doc);
  // Opening the dialog hides the failure text, so its appearance at the end can only come from
  // this conversion.
  dlg.InitDialog();
  EXPECT_FALSE(dlg.GetFailure()->IsShown());
  // A folder that does not exist: the converter cannot write.
  Export(dlg, FileSys::ToStoredPath(dir / "missing" / "plan"));
  EXPECT_FALSE(listedAny);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].Find(Failure()), 0) << ui.messages[0].GetString();
  // The converter's wording is not pinned down; the length only shows that the message is more
  // than a few words.
  EXPECT_GT(ui.messages[0].GetLength(), 40);
  EXPECT_TRUE(dlg.GetFailure()->IsShown());
}

TEST_F(DxfExportDialogTest, ALogWithoutOkOrPathsIsNoSuccess) {
  const CString path = Save("plan.sxe");
  bool listedAny = false;
  dialogs.exportedFiles = [&](const std::vector<CString>&, const CString&) { listedAny = true; };
  // $3 is the log.
  const struct {
    const char* script;
    const wchar_t* shown;  // in the message; null: no message
  } cases[] = {
      {"exit 0", L""},
      {"printf '<log><status>OK</status><paths><path>/x.dxf</path></paths></log>' > \"$3\"", L"OK"},
      {"printf '<log><status>ok</status><paths/></log>' > \"$3\"", nullptr},
  };
  fs::create_directories(dir / "doubles");
  // The converter is looked up by its name, Tovex, in this folder, so a script of that name is run
  // in its place.
  QConverterRun::SetFolderForTests(FileSys::ToStoredPath(dir / "doubles"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    // Opening the file truncates it, so each case replaces the script of the one before.
    std::ofstream(dir / "doubles" / "Tovex") << "#!/bin/sh\n" << c.script << "\n";
    fs::permissions(dir / "doubles" / "Tovex", fs::perms::owner_all);
    ui.messages.clear();
    QDlgExportAutoCAD dlg(nullptr);
    dlg.SetDiagramPath(path);
    dlg.SetDocument(&doc);
    Export(dlg, QUtilsIO::RemoveFileExtension(path));
    EXPECT_FALSE(listedAny);
    if (!c.shown) {
      EXPECT_TRUE(ui.messages.empty());
      continue;
    }
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].Find(Failure()), 0);
    // The reason stands between blank lines, which also makes the case with no reason checkable:
    // four line breaks in a row.
    EXPECT_NE(ui.messages[0].Find(CString(L"\n\n") + c.shown + L"\n\n"), -1) << ui.messages[0].GetString();
  }
}

TEST_F(DxfExportDialogTest, AHangingConverterEndsWithTheDialogAndNeverReachesIt) {
  const CString path = Save("plan.sxe");
  fs::create_directories(dir / "doubles");
  const fs::path pidFile = dir / "pid";
  // exec replaces the shell with sleep under the same process id, so the id written to the file is
  // that of the process that hangs, not of a parent that might end before it.
  std::ofstream(dir / "doubles" / "Tovex") << "#!/bin/sh\necho $$ > '" << pidFile.string() << "'\nexec sleep 60\n";
  fs::permissions(dir / "doubles" / "Tovex", fs::perms::owner_all);
  QConverterRun::SetFolderForTests(FileSys::ToStoredPath(dir / "doubles"));
  bool listedAny = false;
  dialogs.exportedFiles = [&](const std::vector<CString>&, const CString&) { listedAny = true; };
  int pid = 0;
  {
    // The dialog lives in a block of its own because its destructor, run at the closing brace
    // while the converter still works, is what ends the process.
    QDlgExportAutoCAD dlg(nullptr);
    dlg.SetDiagramPath(path);
    dlg.SetDocument(&doc);
    ASSERT_TRUE(dlg.Export());
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] {
      // Until the script has written the file the read fails and pid stays 0, so the loop polls
      // for a positive number.
      std::ifstream(pidFile) >> pid;
      return pid > 0;
    }));
    EXPECT_TRUE(dlg.IsConverting());
  }
  // Signal 0 delivers nothing and only asks whether the process exists. An ended process that has
  // not been waited for still counts as existing, so this also shows that it was reaped.
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return ::kill(pid, 0) != 0; }, 10000));
  // Gives a late end-of-process event the chance to arrive; by now it must not reach the destroyed
  // dialog.
  WxTestEnv::Pump(100);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(listedAny);
}

TEST_F(DxfExportDialogTest, AMissingConverterIsReportedByTheCommand) {
  Save("plan.sxe");
  int runs = 0;
  // Counts how often the export dialog would have been opened. The command has to look for the
  // converter first, so the count stays 0.
  dialogs.exportDxf = [&](const CString&, QSxeDoc&) { ++runs; };
  fs::create_directories(dir / "empty");
  QConverterRun::SetFolderForTests(FileSys::ToStoredPath(dir / "empty"));
  doc.ExportDxf();
  EXPECT_EQ(runs, 0);
  CString expected = QTranslator::GetTranslator()->TranslateString(L"ids_feature_not_installed");
  // The translated text marks its line breaks with backslashes, and the message shows real ones.
  expected.Replace(L"\\", L"\n");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], expected);
}

TEST_F(DxfExportDialogTest, TheOutputStartsAtTheDiagramAndFollowsTheChooserWithoutExtension) {
  const CString path = Save("plan.sxe");
  // The fake answers the file chooser with this path.
  ui.files = {FileSys::ToStoredPath(dir / "out" / "x.dxf")};
  QDlgExportAutoCAD dlg(nullptr);
  dlg.SetDiagramPath(path);
  dlg.SetDocument(&doc);
  wxString first, chosen;
  WxTestEnv::RunModal(dlg, [&] {
    first = dlg.GetOutput()->GetValue();
    // Built with the button's id and given to the dialog, whose handler runs the chooser before
    // ProcessEvent returns, so the field can be read straight afterwards.
    wxCommandEvent click(wxEVT_BUTTON, QDlgExportAutoCAD::kIdChange);
    dlg.GetEventHandler()->ProcessEvent(click);
    chosen = dlg.GetOutput()->GetValue();
    dlg.EndModal(wxID_CANCEL);
  });
  EXPECT_EQ(first, (dir / "plan").string());
  EXPECT_EQ(chosen, (dir / "out" / "x").string());
  // The field holds the name without extension, and ".dxf" is put back only in the arguments: "x"
  // in the field becomes "x.dxf" for the converter.
  const auto args = QDlgExportAutoCAD::Arguments(path, FileSys::ToStoredPath(dir / "out" / "x"), L"/tmp/l.log");
  ASSERT_EQ(args.size(), 3u);
  EXPECT_EQ(args[1], CString((dir / "out" / "x.dxf").string().c_str()));
}

// A name typed with its extension names the same files as one chosen through Change...:
// <name>_1.dxf and <name>_2.dxf. Those that exist are asked about in one question that
// speaks of them all; No writes nothing.
TEST_F(DxfExportDialogTest, ANameTypedWithItsExtensionWritesThePagesFilesAndAsksAboutThemAll) {
  const CString path = Save("plan.sxe");
  dialogs.exportedFiles = [&](const std::vector<CString>& files, const CString&) { listed = files; };
  QDlgExportAutoCAD dlg(nullptr);
  dlg.SetDiagramPath(path);
  dlg.SetDocument(&doc);
  // The extension is recognised whatever its case. Were it kept, the first page would end up in
  // "out.DXF_1.dxf".
  Export(dlg, FileSys::ToStoredPath(dir / "out.DXF"));
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(FileSys::FromSystemText(listed[0]), FileSys::ToStoredPath(dir / "out_1.dxf"));
  EXPECT_EQ(FileSys::FromSystemText(listed[1]), FileSys::ToStoredPath(dir / "out_2.dxf"));
  EXPECT_FALSE(fs::exists(dir / "out.DXF_1.dxf"));
  EXPECT_TRUE(ui.messages.empty());

  // Both exist now: one question names both, in the plural; No keeps them.
  const std::string before = testutil::ReadFile(dir / "out_1.dxf");
  // The fake gives this answer to the next question, so Export stops before any converter is
  // started and returns false.
  ui.answers = {IDNO};
  dlg.GetOutput()->ChangeValue((dir / "out.dxf").string());
  EXPECT_FALSE(dlg.Export());
  ASSERT_EQ(ui.messages.size(), 1u);
  const CString asked = ui.messages[0];
  EXPECT_EQ(asked.Find(QTranslator::GetTranslator()->TranslateString(L"ids_export_replace_files")), 0) << ToUtf8(asked);
  EXPECT_NE(asked.Find(CString((dir / "out_1.dxf").string().c_str())), -1) << ToUtf8(asked);
  EXPECT_NE(asked.Find(CString((dir / "out_2.dxf").string().c_str())), -1) << ToUtf8(asked);
  // The wording for a single file must not appear when the question is about several.
  EXPECT_EQ(asked.Find(L"Replace it?"), -1) << ToUtf8(asked);
  EXPECT_FALSE(dlg.IsConverting());
  EXPECT_EQ(testutil::ReadFile(dir / "out_1.dxf"), before);
  for (const wchar_t* name : {L"out.dxf", L"out.DXF"}) EXPECT_EQ(QDlgExportAutoCAD::OutputOf(name), L"out");
  // Only an extension at the very end is removed, so a ".dxf" in the middle of a name stays.
  EXPECT_EQ(QDlgExportAutoCAD::OutputOf(L"out.dxf.v2"), L"out.dxf.v2");
}

TEST_F(DxfExportDialogTest, WithoutADocumentNothingStarts) {
  QDlgExportAutoCAD dlg(nullptr);
  dlg.SetDocument(nullptr);
  // With no document the call returns false and no process is started, so there is nothing to wait
  // for.
  EXPECT_FALSE(dlg.Export());
  EXPECT_FALSE(dlg.IsConverting());
}

}  // namespace

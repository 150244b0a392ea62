// The CAD import dialogs with the real converters: a DXF drawing becomes a part symbol of
// the size asked, in a private folder of its own, or a PNG image that can be saved; names
// with shell characters stay one argument. Converters that misbehave (a test double in
// place of the program's "lib" folder) are reported and never reach a closed dialog.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <fstream>

#include "FakeShellUi.h"
#include "FileSys.h"
#include "RasterImage.h"
#include "TestUtil.h"
#include "WxEnglishTest.h"
#include "WxTestEnv.h"
#include "dlg/QDlgInsertAutoCAD.h"
#include "dlg/QDlg_Import_AutoCAD.h"
#include "dlg/QDlg_Insert_Cad.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"
#include "shell/QConverterRun.h"

namespace {

using testutil::WxTestEnv;
namespace fs = std::filesystem;

CString TrDialog(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateDialogString(key); }
CString Stored(const fs::path& p) { return FileSys::ToStoredPath(p); }

class CadImportDialogsTest : public testutil::WxEnglishTest {
 protected:
  void TearDown() override {
    QConverterRun::SetFolderForTests(CString());
    WxEnglishTest::TearDown();
  }
  // The fixture drawing copied into the test's folder under that name.
  CString Drawing(const std::string& name, const char* fixture = "shapes.dxf") {
    fs::copy_file(testutil::SourceDir() / "tests" / "fixtures" / "cad" / fixture, dir / name);
    return Stored(dir / name);
  }
  static void SetSize(QDlg_Insert_Cad& dlg, int size) {
    dlg.GetSizeSlider()->SetValue(size);
    wxCommandEvent moved(wxEVT_SLIDER, QDlg_Insert_Cad::kIdSize);
    moved.SetInt(size);
    dlg.GetEventHandler()->ProcessEvent(moved);
  }
  static bool Converted(const std::function<bool()>& converting) {
    return WxTestEnv::WaitUntil([&] { return !converting(); }, 30000);
  }
  // A converter double in a folder of its own that runs the shell script.
  void Double(const char* name, const std::string& script) {
    fs::create_directories(doubles);
    const fs::path program = doubles / name;
    std::ofstream(program) << "#!/bin/sh\n" << script << "\n";
    fs::permissions(program, fs::perms::owner_all);
    QConverterRun::SetFolderForTests(Stored(doubles));
  }

  testutil::TempDir dir;
  fs::path doubles = dir / "doubles";
  FakeShellUi ui;
};

TEST_F(CadImportDialogsTest, ADrawingBecomesASymbolOfTheSizeAskedInAPrivateFolder) {
  QDlg_Insert_Cad dlg(nullptr);
  dlg.InitDialog();
  EXPECT_EQ(dlg.GetTitle(), "CAD Drawing...");
  EXPECT_EQ(dlg.GetSizeSlider()->GetValue(), 18);
  EXPECT_EQ(dlg.GetSizeText()->GetValue(), "18");
  EXPECT_FALSE(dlg.GetInsert()->IsEnabled());
  // Nothing chosen: nothing starts.
  dlg.OpenDrawing(CString());
  EXPECT_FALSE(dlg.IsConverting());

  const CString drawing = Drawing("shapes.dxf");
  struct Case {
    int size;
    int longer;  // the symbol's longer side in document units
  };
  for (const Case c : {Case{3, 300}, Case{100, 10000}}) {
    SCOPED_TRACE(c.size);
    SetSize(dlg, c.size);
    EXPECT_EQ(dlg.GetSizeText()->GetValue(), wxString::Format("%d", c.size));
    dlg.OpenDrawing(drawing);
    EXPECT_TRUE(dlg.IsConverting());
    ASSERT_TRUE(Converted([&] { return dlg.IsConverting(); }));
    EXPECT_TRUE(ui.messages.empty()) << (ui.messages.empty() ? "" : ToUtf8(ui.messages[0]));
    ASSERT_FALSE(dlg.GetResult().IsEmpty());
    EXPECT_EQ(QUtilsIO::Path2Filename(dlg.GetResult()), L"shapes.zdg");
    // The folder is the dialog's own, open to this user alone.
    const fs::path folder = FileSys::ToFsPath(dlg.GetResult()).parent_path();
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_NE(folder.parent_path(), dir.path());
    const CSize half = dlg.GetMeasuredSize();
    EXPECT_NEAR(2 * std::max(half.cx, half.cy), c.longer, c.longer / 50 + 2);
    EXPECT_TRUE(dlg.GetInsert()->IsEnabled());
  }
  // Moving the slider makes the drawing anew at that size a moment later, with Insert
  // offered meanwhile; each conversion has its own folder, the earlier one went.
  const fs::path last = FileSys::ToFsPath(dlg.GetResult()).parent_path();
  SetSize(dlg, 40);
  EXPECT_TRUE(dlg.GetInsert()->IsEnabled());
  EXPECT_FALSE(dlg.GetResult().IsEmpty());
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] {
    const CSize half = dlg.GetMeasuredSize();
    return !dlg.IsConverting() && std::abs(2 * std::max(half.cx, half.cy) - 4000) <= 82;
  }, 30000));
  EXPECT_TRUE(dlg.GetInsert()->IsEnabled());
  EXPECT_NE(FileSys::ToFsPath(dlg.GetResult()).parent_path(), last);
  EXPECT_FALSE(fs::exists(last));
}

TEST_F(CadImportDialogsTest, TheFolderGoesWithTheDialogAndShellCharactersStayInTheName) {
  const CString drawing = Drawing("a\"b;$(touch x).dxf");
  fs::path folder;
  {
    QDlg_Insert_Cad dlg(nullptr);
    dlg.InitDialog();
    dlg.OpenDrawing(drawing);
    ASSERT_TRUE(Converted([&] { return dlg.IsConverting(); }));
    ASSERT_TRUE(ui.messages.empty()) << ToUtf8(ui.messages[0]);
    EXPECT_EQ(QUtilsIO::Path2Filename(dlg.GetResult()), L"a\"b;$(touch x).zdg");
    folder = FileSys::ToFsPath(dlg.GetResult()).parent_path();
    EXPECT_TRUE(fs::exists(folder));
  }
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_FALSE(fs::exists(dir / "x"));
  EXPECT_FALSE(fs::exists(fs::current_path() / "x"));

  QDlgInsertAutoCAD image(nullptr);
  image.InitDialog();
  image.OpenDrawing(drawing);
  ASSERT_TRUE(Converted([&] { return image.IsConverting(); }));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(image.GetResult().IsEmpty());
}

// entities.dxf holds two 3D faces and an image, which no converter reads: both dialogs
// tell so beside their buttons, and the drawing still comes in.
TEST_F(CadImportDialogsTest, WhatAConversionLeftOutIsShown) {
  const CString drawing = Drawing("entities.dxf", "entities.dxf");
  const wxString told = wxString(TrDialog(L"ids_conversionLeftOut").GetString()) + "\nleft out: 2 3DFACE, 1 IMAGE";
  QDlg_Insert_Cad symbol(nullptr);
  symbol.InitDialog();
  symbol.OpenDrawing(drawing);
  ASSERT_TRUE(Converted([&] { return symbol.IsConverting(); }));
  EXPECT_TRUE(ui.messages.empty()) << (ui.messages.empty() ? "" : ToUtf8(ui.messages[0]));
  EXPECT_FALSE(symbol.GetResult().IsEmpty());
  EXPECT_TRUE(symbol.GetInsert()->IsEnabled());
  EXPECT_EQ(symbol.GetLeftOutText(), told);
  // A drawing read whole tells nothing.
  symbol.OpenDrawing(Drawing("shapes.dxf"));
  EXPECT_EQ(symbol.GetLeftOutText(), "");
  ASSERT_TRUE(Converted([&] { return symbol.IsConverting(); }));
  EXPECT_EQ(symbol.GetLeftOutText(), "");

  QDlgInsertAutoCAD image(nullptr);
  image.InitDialog();
  image.OpenDrawing(drawing);
  ASSERT_TRUE(Converted([&] { return image.IsConverting(); }));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(image.GetInsert()->IsEnabled());
  EXPECT_EQ(image.GetLeftOutText(), told);
}

TEST_F(CadImportDialogsTest, ADrawingBecomesAnImageThatIsShownAndSavedAsPng) {
  QDlgInsertAutoCAD dlg(nullptr);
  dlg.InitDialog();
  EXPECT_EQ(dlg.GetTitle(), "CAD Drawing...");
  EXPECT_FALSE(dlg.GetSave()->IsEnabled());
  EXPECT_FALSE(dlg.GetInsert()->IsEnabled());
  dlg.OpenDrawing(Drawing("shapes.dxf"));
  ASSERT_TRUE(Converted([&] { return dlg.IsConverting(); }));
  ASSERT_TRUE(ui.messages.empty()) << ToUtf8(ui.messages[0]);
  ASSERT_FALSE(dlg.GetResult().IsEmpty());
  EXPECT_TRUE(dlg.GetSave()->IsEnabled());
  EXPECT_TRUE(dlg.GetInsert()->IsEnabled());
  ASSERT_TRUE(dlg.GetPreviewImage().IsOk());
  EXPECT_EQ(std::max(dlg.GetPreviewImage().GetWidth(), dlg.GetPreviewImage().GetHeight()), 5000);

  // "drawing" is saved as drawing.png; "Other.PNG" keeps its name.
  ui.files = {Stored(dir / "drawing"), Stored(dir / "Other.PNG")};
  dlg.Save();
  dlg.Save();
  RasterImage saved;
  ASSERT_TRUE(saved.Load(dir / "drawing.png"));
  EXPECT_EQ(std::max(saved.GetWidth(), saved.GetHeight()), 5000);
  EXPECT_TRUE(fs::exists(dir / "Other.PNG"));
  EXPECT_FALSE(fs::exists(dir / "drawing"));
  EXPECT_TRUE(ui.messages.empty());

  // kept.png exists: the name that gets ".png" asks first; No shows the chooser again
  // (cancelled here) and keeps the file, Yes replaces it.
  std::ofstream(dir / "kept.png") << "old";
  ui.files = {Stored(dir / "kept")};
  ui.answers = {IDNO};
  dlg.Save();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].Find(L"kept.png"), -1);
  EXPECT_EQ(fs::file_size(dir / "kept.png"), 3u);
  ui.files = {Stored(dir / "kept")};
  ui.answers = {IDYES};
  dlg.Save();
  EXPECT_EQ(ui.messages.size(), 2u);
  EXPECT_GT(fs::file_size(dir / "kept.png"), 3u);
  // A folder that cannot be written is reported.
  ui.files = {Stored(dir / "missing" / "x.png")};
  dlg.Save();
  ASSERT_EQ(ui.messages.size(), 3u);
  EXPECT_NE(ui.messages[2].Find(L"could not be written"), -1);
}

TEST_F(CadImportDialogsTest, ADwgOrDamagedDrawingShowsTheConvertersText) {
  std::ofstream(dir / "plan.dwg") << "AC1032 binary";
  QDlg_Insert_Cad symbol(nullptr);
  symbol.InitDialog();
  symbol.OpenDrawing(Stored(dir / "plan.dwg"));
  ASSERT_TRUE(Converted([&] { return symbol.IsConverting(); }));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].Find(TrDialog(L"ids_conversionError")), 0);
  EXPECT_NE(ui.messages[0].Find(L"DWG drawings are not supported"), -1);
  EXPECT_TRUE(symbol.GetResult().IsEmpty());
  EXPECT_FALSE(symbol.GetInsert()->IsEnabled());

  QDlgInsertAutoCAD image(nullptr);
  image.InitDialog();
  image.OpenDrawing(Stored(dir / "plan.dwg"));
  ASSERT_TRUE(Converted([&] { return image.IsConverting(); }));
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_NE(ui.messages[1].Find(L"DWG drawings are not supported"), -1);
  EXPECT_FALSE(image.GetSave()->IsEnabled());
  EXPECT_FALSE(image.GetInsert()->IsEnabled());

  // A DXF drawing the converter refuses (drawn on a layout only): its reason, and no
  // claim that the file is not a DXF drawing.
  std::ofstream(dir / "layout.dxf")
      << "0\nSECTION\n2\nENTITIES\n0\nLINE\n67\n1\n8\n0\n10\n0\n20\n0\n11\n100\n21\n50\n0\nENDSEC\n0\nEOF\n";
  symbol.OpenDrawing(Stored(dir / "layout.dxf"));
  ASSERT_TRUE(Converted([&] { return symbol.IsConverting(); }));
  ASSERT_EQ(ui.messages.size(), 3u);
  EXPECT_EQ(ui.messages[2].Find(TrDialog(L"ids_conversionError")), 0);
  EXPECT_NE(ui.messages[2].Find(L"paper space layout"), -1) << ToUtf8(ui.messages[2]);
  EXPECT_EQ(ui.messages[2].Find(L"Only DXF"), -1) << ToUtf8(ui.messages[2]);
}

TEST_F(CadImportDialogsTest, OnlyALogOfOkWithASymbolOfSensibleSizeIsASuccess) {
  const CString drawing = Drawing("d.dxf");
  // $2 the folder, $6 the log.
  struct Case {
    const char* script;
    const wchar_t* message;  // the key the message starts with; null: success
    const wchar_t* detail;   // what the message holds after it
  };
  const Case cases[] = {
      {"exit 0", L"ids_conversionError", L""},
      {"printf 'the drawing is broken' > \"$6\"", L"ids_conversionError", L"the drawing is broken"},
      {"printf 'OK' > \"$6\"; : > \"$2/d.zdg\"", L"ids_conversionError", L"OK"},
      {"printf 'okay\\nmore' > \"$6\"; : > \"$2/d.zdg\"", L"ids_conversionError", L"okaymore"},
      {"printf 'ok\\nleft out: 1 IMAGE' > \"$6\"", L"ids_conversionError", L""},  // a note but no symbol
      {"printf 'ok' > \"$6\"", L"ids_conversionError", L""},  // "ok" but no symbol
      {"truncate -s 20000001 \"$2/d.zdg\"; printf 'ok' > \"$6\"", L"ids_fileTooBig", L""},
      {"exec \"$REAL\" \"$@\"", nullptr, L""},  // the real converter behind the double
  };
  setenv("REAL", FileSys::ToFsPath(QUtilsIO::Get_Path_To_Dravex()).c_str(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    fs::remove_all(doubles);
    Double("Dravex", c.script);
    ui.messages.clear();
    QDlg_Insert_Cad dlg(nullptr);
    dlg.InitDialog();
    dlg.OpenDrawing(drawing);
    ASSERT_TRUE(Converted([&] { return dlg.IsConverting(); }));
    if (!c.message) {
      EXPECT_TRUE(ui.messages.empty());
      EXPECT_TRUE(dlg.GetInsert()->IsEnabled());
      continue;
    }
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].Find(TrDialog(c.message)), 0) << ToUtf8(ui.messages[0]);
    EXPECT_NE(ui.messages[0].Find(c.detail), -1) << ToUtf8(ui.messages[0]);
    EXPECT_TRUE(dlg.GetResult().IsEmpty());
    EXPECT_FALSE(dlg.GetInsert()->IsEnabled());
  }
  unsetenv("REAL");
}

TEST_F(CadImportDialogsTest, AConverterStillRunningIsEndedWhenTheDialogClosesAndNeverReachesIt) {
  const fs::path pidFile = dir / "pid";
  const std::string hang = "echo $$ > '" + pidFile.string() + "'; exec sleep 60";
  auto pidOf = [&] {
    int pid = 0;
    std::ifstream(pidFile) >> pid;
    return pid;
  };
  auto gone = [](int pid) { return WxTestEnv::WaitUntil([pid] { return ::kill(pid, 0) != 0; }, 10000); };
  const CString drawing = Drawing("d.dxf");
  Double("Dravex", hang);
  Double("Imvex", hang);
  {
    auto* dlg = new QDlg_Insert_Cad(nullptr);
    dlg->InitDialog();
    dlg->OpenDrawing(drawing);
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return pidOf() > 0; }));
    const int pid = pidOf();
    EXPECT_TRUE(dlg->IsConverting());
    dlg->Destroy();
    WxTestEnv::Pump(50);
    EXPECT_TRUE(gone(pid));
    WxTestEnv::Pump(100);
    EXPECT_TRUE(ui.messages.empty());
  }
  fs::remove(pidFile);
  int second = 0;
  {
    // A second drawing opened while the first converts ends the first.
    QDlgInsertAutoCAD dlg(nullptr);
    dlg.InitDialog();
    dlg.OpenDrawing(drawing);
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return pidOf() > 0; }));
    const int first = pidOf();
    fs::remove(pidFile);
    dlg.OpenDrawing(drawing);
    EXPECT_TRUE(gone(first));
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return pidOf() > 0; }));
    second = pidOf();
    WxTestEnv::Pump(100);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(dlg.IsConverting());
  }
  EXPECT_TRUE(gone(second));
  WxTestEnv::Pump(100);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CadImportDialogsTest, AConverterThatCannotStartIsReported) {
  fs::create_directories(doubles);
  std::ofstream(doubles / "Dravex") << "not a program";
  QConverterRun::SetFolderForTests(Stored(doubles));
  QDlg_Insert_Cad dlg(nullptr);
  dlg.InitDialog();
  dlg.OpenDrawing(Drawing("d.dxf"));
  ASSERT_TRUE(Converted([&] { return dlg.IsConverting(); }));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].Find(TrDialog(L"ids_conversionError")), 0);
}

TEST_F(CadImportDialogsTest, TheChooserLeavesTheFormChosenAndClosesWithCancel) {
  for (int id : {QDlg_Import_AutoCAD::kIdImage, QDlg_Import_AutoCAD::kIdSymbol}) {
    QDlg_Import_AutoCAD dlg(nullptr);
    const int result = WxTestEnv::RunModal(dlg, [&] {
      wxCommandEvent click(wxEVT_BUTTON, id);
      click.SetEventObject(dlg.GetLink(id));
      dlg.GetLink(id)->GetEventHandler()->ProcessEvent(click);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(dlg.GetChoice(),
              id == QDlg_Import_AutoCAD::kIdImage ? QDlg_Import_AutoCAD::kImage : QDlg_Import_AutoCAD::kSymbol);
    EXPECT_EQ(dlg.GetTitle(), "CAD Drawing...");
    EXPECT_EQ(dlg.GetLink(QDlg_Import_AutoCAD::kIdSymbol)->GetMainLabel(), TrDialog(L"ids_imp_ACAD_c2").GetString());
  }
  QDlg_Import_AutoCAD closed(nullptr);
  WxTestEnv::RunModal(closed, [&] { closed.EndModal(wxID_CANCEL); });
  EXPECT_EQ(closed.GetChoice(), QDlg_Import_AutoCAD::kNone);
}

}  // namespace

// Printing a folder of diagrams: the tree of the drawings folder and the ticked diagrams,
// the print loop (an open diagram prints as it stands and stays open, a closed one is
// opened, printed and closed, a file that does not open is named at the end), a print
// system that refuses the job, and the dialog under real input printing a ticked folder
// through the desktop's print system.
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "FakeDialogs.h"
#include "FakePrintSystem.h"
#include "FakeShellUi.h"
#include "FileSys.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "WxTestEnv.h"
#include "dlg/QDlgPrintDiagrams.h"
#include "dlg/QPrintDiagrams.h"
#include "drawing/CText.h"
#include "drawing/DrawRect.h"
#include "electrical/QAttributesHolder.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "shell/CAppCore.h"
#include "shell/CCmdUI.h"
#include "shell/CFrameWnd.h"
#include "shell/CheckTreeCtrl.h"
#include "shell/CommandIds.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "shell/QDocsIterator.h"
#include "views/QSxeDoc.h"

namespace {

namespace fs = std::filesystem;

CString Stored(const fs::path& p) { return FileSys::ToStoredPath(p); }

// A diagram file with one rectangle.
void WriteDiagram(const fs::path& path) {
  fs::create_directories(path.parent_path());
  QSxeDoc doc;
  doc.m_bAutoDelete = false;
  ASSERT_TRUE(doc.OnNewDocument());
  doc.Add(new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle));
  ASSERT_TRUE(doc.WriteToFile(Stored(path)));
}

// The drawings folder: a hidden "_old" folder, a diagram with its extension in capitals,
// a text file, a file that is no diagram, and a folder of three diagrams on two levels.
void WriteDrawings(const fs::path& root) {
  WriteDiagram(root / "_old" / "old.sxe");
  WriteDiagram(root / "X.SXE");
  WriteDiagram(root / "plant" / "pump.sxe");
  WriteDiagram(root / "plant" / "valves" / "v1.sxe");
  WriteDiagram(root / "plant" / "valves" / "v2.sxe");
  std::ofstream(root / "notes.txt") << "not a diagram";
  std::ofstream(root / "broken.sxe") << "<not a diagram";
}

IFolderTree::Item FindItem(CCheckTree& tree, IFolderTree::Item parent, const CString& text) {
  for (IFolderTree::Item item : tree.GetChildren(parent))
    if (tree.GetText(item) == text) return item;
  return 0;
}

std::vector<CString> Texts(CCheckTree& tree, IFolderTree::Item parent) {
  std::vector<CString> texts;
  for (IFolderTree::Item item : tree.GetChildren(parent)) texts.push_back(tree.GetText(item));
  return texts;
}

std::string PdfText(const fs::path& pdf) {
  const fs::path out = pdf.string() + ".txt";
  EXPECT_EQ(std::system(("pdftotext -layout '" + pdf.string() + "' '" + out.string() + "'").c_str()), 0);
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string PdfTitle(const fs::path& pdf) {
  const fs::path out = pdf.string() + ".info";
  EXPECT_EQ(std::system(("pdfinfo '" + pdf.string() + "' > '" + out.string() + "'").c_str()), 0);
  std::ifstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("Title:", 0) == 0) return line.substr(line.find_first_not_of(' ', 6));
  return std::string();
}

class PrintDiagramsTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    QSettings::GetInstance()->SetLang(L"english");
    WriteDrawings(dir / "drawings");
    QSettings::GetInstance()->SetSxePath(Stored(dir / "drawings"));
  }
  void TearDown() override {
    QTranslator::DeleteTranslator();
    FreshSettingsTest::TearDown();
  }
  CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

  testutil::TempDir dir;
  FakeShellUi ui;
};

TEST_F(PrintDiagramsTest, TheTreeListsFoldersAndDiagramsAndATickedFolderGivesItsDiagramsBelow) {
  FakePrintSystem system(dir / "printed");
  QPrintDiagrams model;
  model.FillTree();
  model.FindPrinter();
  CCheckTree& tree = model.GetTree();
  EXPECT_EQ(Texts(tree, 0), (std::vector<CString>{L"broken.sxe", L"plant", L"X.SXE"}))
      << "no \"_\" folder, no other file, the extension in any case";
  const IFolderTree::Item plant = FindItem(tree, 0, L"plant");
  EXPECT_EQ(Texts(tree, plant), (std::vector<CString>{L"pump.sxe", L"valves"}));
  EXPECT_EQ(model.GetPrinterText(), L"office");
  EXPECT_FALSE(model.CanPrint()) << "nothing ticked";

  tree.SetChecked(plant, true);
  model.OnTicked();
  EXPECT_EQ(model.GetPaths(),
            (std::vector<CString>{L"\\plant\\pump.sxe", L"\\plant\\valves\\v1.sxe", L"\\plant\\valves\\v2.sxe"}));
  EXPECT_EQ(model.GetCountText(), Tr(L"ids_print_library_diagrams") + L":  3");
  EXPECT_TRUE(model.CanPrint());

  tree.SetChecked(FindItem(tree, plant, L"valves"), false);
  tree.SetChecked(FindItem(tree, 0, L"X.SXE"), true);
  model.OnTicked();
  EXPECT_EQ(model.GetPaths(), (std::vector<CString>{L"\\plant\\pump.sxe", L"\\X.SXE"}));

  // Without a printer nothing can be printed, and the dialog says why.
  system.printer = CString();
  model.FindPrinter();
  EXPECT_FALSE(model.CanPrint());
  EXPECT_EQ(model.GetPrinterText(), Tr(L"ids_no_printer"));
}

// The program's documents without windows: every document gets a frame of its own.
class PrintLoopTest : public PrintDiagramsTest {
 protected:
  void SetUp() override {
    PrintDiagramsTest::SetUp();
    app.RegisterDocumentTemplates();
    app.GetDocManager().SetFrameFactory([](CDocTemplate*, CDocument*) { return new CFrameWnd; });
  }
  void TearDown() override {
    app.GetDocManager().CloseAllDocuments();
    PrintDiagramsTest::TearDown();
  }
  size_t OpenDocuments() { return QDocsIterator().GetAll().size(); }
  CAppCore app;
};

TEST_F(PrintLoopTest, AnOpenDiagramPrintsAsItStandsAndStaysOpenOthersOpenPrintAndCloseAndFailuresAreNamed) {
  FakePrintSystem system(dir / "printed");
  auto* pump = dynamic_cast<QSxeDoc*>(app.OpenDocumentFile(Stored(dir / "drawings" / "plant" / "pump.sxe")));
  ASSERT_NE(pump, nullptr);
  pump->Add(new CText(CRect(500, 1400, 3000, 1600), L"UNSAVED CHANGE", QAttributesHolder::kFontPins, 0, nullptr, 0,
                      nullptr));
  pump->SetModifiedFlag(true);

  QPrintDiagrams model;
  model.FillTree();
  model.FindPrinter();
  CCheckTree& tree = model.GetTree();
  for (const wchar_t* name : {L"broken.sxe", L"plant", L"X.SXE"}) tree.SetChecked(FindItem(tree, 0, name), true);
  model.OnTicked();
  ASSERT_EQ(model.GetPaths().size(), 5u);
  std::vector<CString> progress;
  const auto failures = model.PrintAll([&](int number, const CString& path) {
    EXPECT_EQ(number, static_cast<int>(progress.size()) + 1);
    progress.push_back(path);
  });
  EXPECT_EQ(progress.front(), Stored(dir / "drawings" / "broken.sxe"));
  EXPECT_EQ(progress.back(), Stored(dir / "drawings" / "X.SXE"));

  // The file that is no diagram said so when it was opened, and is named at the end.
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].path, Stored(dir / "drawings" / "broken.sxe"));
  EXPECT_EQ(ui.messages.size(), 1u) << "the open operation's own message";
  const CString text = QPrintDiagrams::FailureText(failures);
  EXPECT_EQ(text.Find(Tr(L"ids_print_diagrams_failed")), 0);
  EXPECT_NE(text.Find(FileSys::ToSystemText(Stored(dir / "drawings" / "broken.sxe"))), -1) << text.GetString();

  // Four diagrams reached the printer, the open one with its unsaved change.
  ASSERT_EQ(system.jobs.size(), 4u);
  for (const auto& job : system.jobs) EXPECT_EQ(job.printer, L"office");
  EXPECT_EQ(PdfTitle(system.jobs[0].pdf), "pump.sxe");
  EXPECT_NE(PdfText(system.jobs[0].pdf).find("UNSAVED CHANGE"), std::string::npos);
  EXPECT_EQ(PdfTitle(system.jobs[3].pdf), "X.SXE");
  // Only the diagram that was open is open still, as it was.
  EXPECT_EQ(OpenDocuments(), 1u);
  EXPECT_TRUE(pump->IsModified());
  EXPECT_EQ(pump->GetPathName(), Stored(dir / "drawings" / "plant" / "pump.sxe"));
}

TEST_F(PrintLoopTest, ADiagramThePrintSystemRefusesIsNamedWithTheReason) {
  const CString pump = Stored(dir / "drawings" / "plant" / "pump.sxe");
  auto printPump = [&] {
    QPrintDiagrams model;
    model.FillTree();
    model.FindPrinter();
    const auto plant = FindItem(model.GetTree(), 0, L"plant");
    model.GetTree().SetChecked(FindItem(model.GetTree(), plant, L"pump.sxe"), true);
    model.OnTicked();
    return model.PrintAll(nullptr);
  };
  {
    FakePrintSystem refusing(dir / "refused");
    refusing.fails = true;
    const auto failures = printPump();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].path, pump);
    EXPECT_EQ(failures[0].reason, L"the printer refused the job");
  }
  // The desktop's print system, whose lp ends with an error.
  ScriptedLp lp(dir / "bin", 1);
  const auto failures = printPump();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].path, pump);
  EXPECT_EQ(failures[0].reason, L"lp ended with 1");
  EXPECT_EQ(lp.Jobs().size(), 1u) << "it was handed the file";
  EXPECT_EQ(OpenDocuments(), 0u);
}

TEST_F(PrintLoopTest, TheCommandRunsTheDialogAndIsDisabledWithoutIt) {
  auto enabled = [&] {
    CCmdUIState ui(33034);
    ui.DoUpdate(&app);
    return ui.enabled;
  };
  EXPECT_FALSE(enabled());
  FakeDialogs dialogs;
  int runs = 0;
  dialogs.printDiagrams = [&] { ++runs; };
  EXPECT_TRUE(enabled());
  EXPECT_TRUE(app.ExecuteCommand(33034));
  EXPECT_EQ(runs, 1);
}

// The running program: the command opens the dialog, a click on a folder's box ticks its
// diagrams, and OK hands them to the desktop's print system one after another.
class PrintDiagramsWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(testutil::WxTestEnv::Start(new KestrovaApp)); }
  static void TearDownTestSuite() { testutil::WxTestEnv::Stop(); }
};

TEST_F(PrintDiagramsWindowTest, AClickOnAFoldersBoxAndOkPrintItsThreeDiagrams) {
  testutil::TempDir dir;
  WriteDrawings(dir / "drawings");
  QSettings::GetInstance()->SetSxePath(Stored(dir / "drawings"));
  ScriptedLp lp(dir / "bin");
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  wxUIActionSimulator sim;
  wxString count, printer;
  bool okBefore = true, okAfter = false;
  bool found = false;
  wxTheApp->CallAfter([&] {
    QDlgPrintDiagrams* dlg = nullptr;
    testutil::WxTestEnv::WaitUntil([&] {
      for (wxWindow* w : wxTopLevelWindows)
        if ((dlg = dynamic_cast<QDlgPrintDiagrams*>(w)) && dlg->IsShownOnScreen()) return true;
      return false;
    });
    if (!dlg) return;
    found = true;
    testutil::WxTestEnv::Pump(150);
    printer = dlg->GetPrinterText()->GetLabel();
    okBefore = dlg->GetOkButton()->IsEnabled();
    CCheckTreeCtrl* tree = dlg->GetTree();
    const IFolderTree::Item plant = FindItem(dlg->GetModel().GetTree(), 0, L"plant");
    sim.MouseMove(tree->GetCheckBoxOnScreen(plant));
    testutil::WxTestEnv::Pump(80);
    sim.MouseClick();
    testutil::WxTestEnv::WaitUntil([&] { return dlg->GetOkButton()->IsEnabled(); }, 2000);
    count = dlg->GetCountText()->GetLabel();
    okAfter = dlg->GetOkButton()->IsEnabled();
    wxWindow* ok = dlg->GetOkButton();
    sim.MouseMove(ok->ClientToScreen(wxPoint(ok->GetSize().x / 2, ok->GetSize().y / 2)));
    testutil::WxTestEnv::Pump(80);
    sim.MouseClick();
    if (!testutil::WxTestEnv::WaitUntil([&] { return !dlg->IsModal(); }, 20000)) dlg->EndModal(wxID_CANCEL);
  });
  wxCommandEvent command(wxEVT_MENU, WxId(33034));
  main->GetEventHandler()->ProcessEvent(command);
  EXPECT_TRUE(found);
  EXPECT_EQ(printer, "office");
  EXPECT_FALSE(okBefore);
  EXPECT_EQ(count, "Diagrams to print:  3");
  EXPECT_TRUE(okAfter);
  const auto jobs = lp.Jobs();
  ASSERT_EQ(jobs.size(), 3u);
  EXPECT_EQ(PdfTitle(jobs[0]), "pump.sxe");
  EXPECT_EQ(PdfTitle(jobs[2]), "v2.sxe");
  EXPECT_NE(lp.Args().find("-d office -- "), std::string::npos);
}

// A fresh install's drawings folder does not exist: the dialog says so, and the folder
// chosen with "Change..." fills the tree.
TEST_F(PrintDiagramsWindowTest, AMissingFolderIsNamedAndChangeFillsTheTreeFromTheChosenFolder) {
  testutil::TempDir dir;
  WriteDrawings(dir / "drawings");
  const CString missing = Stored(dir / "Kestrova Samples");
  QSettings::GetInstance()->SetSxePath(missing);
  FakeShellUi shell;
  shell.folders.push_back(Stored(dir / "drawings"));
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  wxUIActionSimulator sim;
  wxString folderBefore, folderAfter, missingText;
  bool missingShown = false, missingAfter = true, found = false;
  std::vector<CString> before, after;
  wxTheApp->CallAfter([&] {
    QDlgPrintDiagrams* dlg = nullptr;
    testutil::WxTestEnv::WaitUntil([&] {
      for (wxWindow* w : wxTopLevelWindows)
        if ((dlg = dynamic_cast<QDlgPrintDiagrams*>(w)) && dlg->IsShownOnScreen()) return true;
      return false;
    });
    if (!dlg) return;
    found = true;
    testutil::WxTestEnv::Pump(150);
    folderBefore = dlg->GetFolderText()->GetLabel();
    missingShown = dlg->GetMissingText()->IsShown();
    missingText = dlg->GetMissingText()->GetLabel();
    before = Texts(dlg->GetModel().GetTree(), 0);
    wxWindow* change = dlg->GetChangeButton();
    sim.MouseMove(change->ClientToScreen(wxPoint(change->GetSize().x / 2, change->GetSize().y / 2)));
    testutil::WxTestEnv::Pump(80);
    sim.MouseClick();
    testutil::WxTestEnv::WaitUntil([&] { return shell.folders.empty(); }, 2000);
    testutil::WxTestEnv::Pump(80);
    folderAfter = dlg->GetFolderText()->GetLabel();
    missingAfter = dlg->GetMissingText()->IsShown();
    after = Texts(dlg->GetModel().GetTree(), 0);
    dlg->EndModal(wxID_CANCEL);
  });
  wxCommandEvent command(wxEVT_MENU, WxId(33034));
  main->GetEventHandler()->ProcessEvent(command);
  EXPECT_TRUE(found);
  EXPECT_EQ(CString(folderBefore.wc_str()), FileSys::ToSystemText(missing));
  EXPECT_TRUE(missingShown);
  missingText.Replace("\n", " ");
  EXPECT_EQ(missingText, "The folder does not exist. Choose the folder of your drawings with \"Change...\".");
  EXPECT_TRUE(before.empty());
  ASSERT_EQ(shell.folderStarts.size(), 1u);
  EXPECT_EQ(shell.folderStarts[0], missing);
  EXPECT_EQ(CString(folderAfter.wc_str()), FileSys::ToSystemText(Stored(dir / "drawings")));
  EXPECT_FALSE(missingAfter);
  EXPECT_EQ(after, (std::vector<CString>{L"broken.sxe", L"plant", L"X.SXE"}));
  EXPECT_EQ(QSettings::GetInstance()->GetSxePath(), missing) << "the settings keep their drawings folder";
}

}  // namespace

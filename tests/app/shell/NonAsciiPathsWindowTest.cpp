// Paths with letters outside ASCII in the running program: a home folder, a folder and
// file names holding "ü", "Ä", "ß", "Ω" and a CJK letter. Open, save, save as, the PDF
// and the image export and a folder choice run with real keys through the program's own
// choosers; only the desktop's dialog is answered by the test (it cannot be from here),
// so the folder and name each chooser starts with and the path read back from it cross
// the same conversions as for the user.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DiagramWindowFixture.h"
#include "EnvScope.h"
#include "FileSys.h"
#include "LocaleScope.h"
#include "RasterImage.h"
#include "WxTestEnv.h"
#include "dlg/QDlgExport.h"
#include "dlg/QDlgExported.h"
#include "dlg/QDlgPrintDiagrams.h"
#include "drawing/DrawRect.h"
#include "shell/CAppCore.h"
#include "shell/CheckTree.h"
#include "shell/CommandIds.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "shell/WxPaths.h"
#include "shell/WxShellUi.h"
#include "tools/CDrawTool.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"

namespace {

namespace fs = std::filesystem;
using testutil::WxTestEnv;

using testutil::EnvScope;

fs::path U8(const char* utf8) { return fs::path(std::string(utf8)); }
CString Stored(const fs::path& p) { return FileSys::ToStoredPath(p); }
// A path as the toolkit shows it.
wxString Shown(const fs::path& p) { return WxPathText(Stored(p)); }
// Its UTF-8, for readable comparisons.
std::string Text(const wxString& s) { return s.utf8_string(); }

// Every message box is answered at once and its text kept: a path that cannot be
// converted is said in one (the failure report) instead of the file being chosen, and the
// run would otherwise wait for an answer nobody gives.
class MessagesAnswered : public wxModalDialogHook {
 public:
  MessagesAnswered() { Register(); }
  ~MessagesAnswered() override { Unregister(); }
  std::vector<std::string> told;  // UTF-8

 protected:
  int Enter(wxDialog* dialog) override {
    auto* message = dynamic_cast<wxMessageDialog*>(dialog);
    if (!message) return wxID_NONE;
    told.push_back(message->GetMessage().utf8_string());
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}
};

// What a chooser started with.
struct ChooserSeen {
  bool folderChooser = false;
  std::string folder;  // UTF-8
  std::string name;
};

class NonAsciiPathsWindowTest : public testutil::DiagramWindowFixture {
 protected:
  void SetUp() override {
    DiagramWindowFixture::SetUp();
    if (HasFatalFailure()) return;
    WxShellUi::SetChooserRunner([this](bool folders, const wxString& folder, const wxString& name) {
      seen.push_back({folders, Text(folder), Text(name)});
      if (answers.empty()) return wxString();
      const wxString answer = answers.front();
      answers.pop_front();
      return answer;
    });
    WxShellUi::SetLauncher([this](const CString&, const std::vector<CString>& args) {
      launched.insert(launched.end(), args.begin(), args.end());
      return true;
    });
    messages = std::make_unique<MessagesAnswered>();
  }
  void TearDown() override {
    WxShellUi::SetChooserRunner({});
    WxShellUi::SetLauncher({});
    // Nothing failed on the way: no message was shown.
    if (messages) {
      EXPECT_TRUE(messages->told.empty()) << ::testing::PrintToString(messages->told);
    }
    messages.reset();
  }

  // A key with Ctrl (and more) on the main frame, as the user presses it.
  void PressOnFrame(int key, int modifiers = wxMOD_CONTROL) {
    main->Raise();
    if (Canvas()) Canvas()->SetFocus(); else main->SetFocus();
    WxTestEnv::Pump(50);
    sim.Char(key, modifiers);
    WxTestEnv::Pump(100);
  }
  CDocument* ActiveDocument() {
    CChildFrame* child = main->GetActiveChild();
    return child ? child->GetActiveDocument() : nullptr;
  }
  // Clicks OK of the modal dialog of the type when it is up; true once clicked.
  template <class Dialog>
  bool ClickOkWhenShown() {
    auto* dlg = WxTestEnv::ShownModal<Dialog>();
    if (!dlg) return false;
    WxTestEnv::Pump(100);
    WxTestEnv::ClickMiddle(sim, dlg->FindWindow(wxID_OK));
    return true;
  }

  std::deque<wxString> answers;
  std::vector<ChooserSeen> seen;
  std::vector<CString> launched;
  std::unique_ptr<MessagesAnswered> messages;
};

TEST_F(NonAsciiPathsWindowTest, SaveOpenExportAndAFolderChoiceUnderAHomeNamedOutsideAscii) {
  // The C library's locale of a desktop without UTF-8 ("LANG=C"), under which the program
  // sets its own.
  testutil::LocaleScope c("C");
  ASSERT_TRUE(c.ok());
  const fs::path home = dir / U8("\xC3\x9C" "bung M\xC3\xBCll \xC3\x9F \xCE\xA9 \xE6\xBC\xA2");  // "Übung Müll ß Ω 漢"
  const fs::path folder = home / U8("Schaltpl\xC3\xA4ne \xC3\x84 \xCE\xA9 \xE6\xBC\xA2");        // "Schaltpläne Ä Ω 漢"
  fs::create_directories(home / "Documents");
  fs::create_directories(folder);
  EnvScope homeVar("HOME", home.c_str());
  EnvScope documentsVar("XDG_DOCUMENTS_DIR", nullptr);
  const fs::path plant = folder / U8("Anlage \xC3\x84 1.sxe");  // "Anlage Ä 1.sxe"
  {
    QSxeDoc doc;
    doc.m_bAutoDelete = false;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.Add(new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle));
    ASSERT_TRUE(doc.WriteToFile(Stored(plant)));
  }
  main->SetSize(1100, 900);

  // Ctrl+O starts in the documents folder of that home; the diagram chosen opens.
  answers = {Shown(plant)};
  PressOnFrame('o');
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return ActiveDocument() != nullptr; }));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].folder, Text(Shown(home / "Documents")));
  EXPECT_EQ(seen[0].name, "");
  CDocument* doc = ActiveDocument();
  EXPECT_EQ(doc->GetPathName(), Stored(plant));

  // Export PDF proposes the diagram's name in its folder, writes there and hands the file
  // to the desktop.
  const fs::path pdf = folder / U8("Anlage \xC3\x84 1.pdf");
  answers = {Shown(pdf)};
  main->ProcessCommand(WxId(QSxeView::kCmdExportPdf));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].folder, Text(Shown(folder)));
  EXPECT_EQ(seen[1].name, Text(Shown(U8("Anlage \xC3\x84 1.pdf"))));
  EXPECT_TRUE(fs::is_regular_file(pdf));
  EXPECT_EQ(launched, std::vector<CString>{FileSys::ToSystemText(Stored(pdf))});

  // Export Image: the options, the chooser, the list of written files.
  const fs::path png = folder / U8("Bild \xC3\x9F \xE6\xBC\xA2.png");  // "Bild ß 漢.png"
  answers = {Shown(png)};
  bool optionsDone = false, listDone = false, busy = false;
  wxTimer timer;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (busy) return;
    busy = true;
    if (!optionsDone) optionsDone = ClickOkWhenShown<QDlgExport>();
    else if (!listDone) listDone = ClickOkWhenShown<QDlgExported>();
    if (!listDone && std::chrono::steady_clock::now() > deadline) {
      for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
    }
    busy = false;
  });
  timer.Start(50);
  main->ProcessCommand(WxId(QCommonView::kCmdExport));
  timer.Stop();
  EXPECT_TRUE(optionsDone && listDone);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2].folder, Text(Shown(folder)));
  EXPECT_EQ(seen[2].name, Text(Shown(U8("Anlage \xC3\x84 1"))));
  RasterImage image;
  EXPECT_TRUE(image.Load(png));

  // Ctrl+Shift+S proposes the diagram's own name; the copy is written and becomes the
  // document's file.
  const fs::path copy = folder / U8("Kopie \xCE\xA9 \xE6\xBC\xA2.sxe");  // "Kopie Ω 漢.sxe"
  answers = {Shown(copy)};
  PressOnFrame('s', wxMOD_CONTROL | wxMOD_SHIFT);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[3].folder, Text(Shown(folder)));
  EXPECT_EQ(seen[3].name, Text(Shown(U8("Anlage \xC3\x84 1.sxe"))));
  EXPECT_TRUE(fs::is_regular_file(copy));
  EXPECT_EQ(doc->GetPathName(), Stored(copy));
  Close(doc);

  // A new diagram, a rectangle drawn on it and Ctrl+S: the chooser starts in that home,
  // in the drawings folder the settings name there (made for the first save).
  QSettings::GetInstance()->SetSxePath(Stored(home / "Documents" / "Kestrova"));
  PressOnFrame('n');
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return View() != nullptr && ActiveDocument() != nullptr; }));
  main->ProcessCommand(WxId(32772));
  MoveTo(CPoint(400, 400));
  sim.MouseDown(wxMOUSE_BTN_LEFT);
  WxTestEnv::Pump(30);
  MoveTo(CPoint(900, 700));
  sim.MouseUp(wxMOUSE_BTN_LEFT);
  WxTestEnv::Pump(50);
  Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
  ASSERT_TRUE(ActiveDocument()->IsModified());
  const fs::path fresh = folder / U8("Neu \xC3\xBC.sxe");  // "Neu ü.sxe"
  answers = {Shown(fresh)};
  PressOnFrame('s');
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[4].folder.rfind(Text(Shown(home)), 0), 0u) << seen[4].folder;
  EXPECT_TRUE(fs::is_regular_file(fresh));
  CDocument* created = ActiveDocument();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->GetPathName(), Stored(fresh));
  Close(created);

  // The folder chooser of "Print diagrams" starts in the drawings folder and lists the
  // diagrams of the folder chosen.
  const CString drawings = Stored(home / U8("Zeichnungen \xE6\xBC\xA2"));  // "Zeichnungen 漢"
  QSettings::GetInstance()->SetSxePath(drawings);
  ASSERT_TRUE(FileSys::CreateFolderRecursive(drawings));  // the chooser starts in a folder that exists
  answers = {Shown(folder)};
  std::vector<CString> listed;
  wxString folderShown;
  bool found = false;
  wxTheApp->CallAfter([&] {
    QDlgPrintDiagrams* dlg = nullptr;
    WxTestEnv::WaitUntil([&] { return (dlg = WxTestEnv::ShownModal<QDlgPrintDiagrams>()) != nullptr; });
    if (!dlg) return;
    found = true;
    WxTestEnv::Pump(150);
    WxTestEnv::ClickMiddle(sim, dlg->GetChangeButton());
    WxTestEnv::WaitUntil([&] { return answers.empty(); }, 3000);
    WxTestEnv::Pump(80);
    folderShown = dlg->GetFolderText()->GetLabel();
    CCheckTree& tree = dlg->GetModel().GetTree();
    for (IFolderTree::Item item : tree.GetChildren(0)) listed.push_back(tree.GetText(item));
    dlg->EndModal(wxID_CANCEL);
  });
  main->ProcessCommand(WxId(33034));
  EXPECT_TRUE(found);
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_TRUE(seen[5].folderChooser);
  EXPECT_EQ(seen[5].folder, Text(WxPathText(drawings)));
  EXPECT_EQ(folderShown, Shown(folder));
  EXPECT_EQ(listed, (std::vector<CString>{L"Anlage \u00c4 1.sxe", L"Kopie \u03a9 \u6f22.sxe", L"Neu \u00fc.sxe"}));
}

// The command line under the C locale (no UTF-8 from the C library), as main() gets it:
// a file named outside ASCII reaches the program whole, and a name that is not UTF-8 is
// kept apart to be told, with its bad byte shown as U+FFFD.
TEST_F(NonAsciiPathsWindowTest, TheCommandLineKeepsANameOutsideAsciiUnderTheCLocale) {
  testutil::LocaleScope c("C");
  ASSERT_TRUE(c.ok());
  const fs::path file = dir / U8("Schaltplan \xC3\x9C" "bersicht \xE6\xBC\xA2.sxe");
  std::string arg = file.native();
  std::string latin1 = (dir / "Plan \xDC.sxe").native();  // "Ü" in ISO-8859-1
  std::string printFile = (dir / U8("Dr\xC3\xBC" "ck.sxe")).native();
  char name[] = "Kestrova";
  char* argv[] = {name, arg.data(), latin1.data(), nullptr};
  StartOptions options;
  bool newInstance = false;
  ASSERT_TRUE(KestrovaApp::ParseCommandLine(3, argv, options, newInstance));
  EXPECT_EQ(options.files, std::vector<CString>{Stored(file)});
  EXPECT_EQ(options.namesNotUtf8, std::vector<CString>{FromUtf8(dir.path().native()) + L"/Plan \uFFFD.sxe"});

  char p[] = "-p";
  char* print[] = {name, p, printFile.data(), nullptr};
  StartOptions printing;
  ASSERT_TRUE(KestrovaApp::ParseCommandLine(3, print, printing, newInstance));
  EXPECT_EQ(printing.printFile, Stored(dir / U8("Dr\xC3\xBC" "ck.sxe")));
}

// A start given a name that is not UTF-8 says so in a message naming it, beside the
// files it opened.
TEST_F(NonAsciiPathsWindowTest, AStartToldANameThatIsNotUtf8SaysSo) {
  testutil::LocaleScope c("C");
  ASSERT_TRUE(c.ok());
  CAppCore::TellNamesNotUtf8({L"/home/u/Plan \uFFFD.sxe"});
  const std::vector<std::string> told = messages->told;
  messages->told.clear();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("not written in UTF-8"), std::string::npos) << told[0];
  EXPECT_NE(told[0].find("/home/u/Plan \xEF\xBF\xBD.sxe"), std::string::npos) << told[0];
}

}  // namespace

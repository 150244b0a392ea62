// The choice of the user-interface language: the names offered from a folder, and,
// with real input, a double click that chooses one, stored at start-up so that the
// program then speaks that language.
#include <gtest/gtest.h>

#include <wx/listbox.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "shell/CDocTemplate.h"
#include "shell/CFrameWnd.h"
#include "FileSys.h"
#include "Profile.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "WxTestEnv.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "shell/CAppCore.h"
#include "shell/QDlgSelectLang.h"

namespace {

namespace fs = std::filesystem;
using testutil::WxTestEnv;

// The temporary stream closes at the end of the statement, so the text is in the file before the
// next line runs. The default is a strings section without entries, enough for a file that is only
// listed.
void Touch(const fs::path& p, const std::string& text = "[strings]\n") { std::ofstream(p) << text; }

TEST(SelectLangList, OnlyFilesEndingInLowerCaseIniSortedWithoutTheirExtension) {
  testutil::TempDir dir;
  // Each name tests one rule: English.INI fails on case, Czech.ini.bak on its ending, and .ini has
  // no name before the extension. Only Zulu and deutsch remain. Sorting by character code would
  // put Zulu first (Z is 90, d is 100), so the expected order ignores case.
  for (const char* f : {"Zulu.ini", "deutsch.ini", "English.INI", "notes.txt", "Czech.ini.bak", ".ini"}) Touch(dir / f);
  fs::create_directories(dir / "sub");
  Touch(dir / "sub" / "Inner.ini");
  EXPECT_EQ(QDlgSelectLang::ListLanguages(FileSys::ToStoredPath(dir.path())),
            (std::vector<CString>{L"deutsch", L"Zulu"}));
  // A folder that does not exist gives an empty list.
  EXPECT_TRUE(QDlgSelectLang::ListLanguages(FileSys::ToStoredPath(dir / "missing")).empty());
}

// Start-up without windows: only the language choice is real.
class LangHost : public IAppHost {
 public:
  // The host keeps a reference to the app, so the app must outlive it.
  explicit LangHost(CAppCore& app, std::function<CString()> choose) : m_app(app), m_choose(std::move(choose)) {}
  bool IsShiftHeld() override { return false; }
  CString ChooseLanguage() override { return m_choose(); }
  bool CreateMainFrame() override {
    // The factory ignores the template and the document: whatever is opened gets a bare frame.
    m_app.GetDocManager().SetFrameFactory([](CDocTemplate*, CDocument*) { return new CFrameWnd; });
    return true;
  }
  void TranslateActions() override {}
  void ShowMainWindow(bool) override {}
  void SetTitleText(const CString&) override {}
  bool HasActiveView() override { return false; }
  void StartUpdateCheck() override {}
  void CloseMainWindow() override {}

 private:
  CAppCore& m_app;
  std::function<CString()> m_choose;
};

class SelectLangTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start()); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }
  // The order matters: the language is set on the fresh settings, and the translator is dropped
  // last, so that the next one made starts from English.
  void SetUp() override {
    testutil::ResetSettings();
    QSettings::GetInstance()->SetLang(L"English");
    QTranslator::DeleteTranslator();
  }
  void TearDown() override {
    // The language file lies outside any temporary folder, so it is removed here even when an
    // assertion ended the test early. In a test that wrote none the path is empty, and with ec a
    // failed removal does not throw.
    std::error_code ec;
    fs::remove(m_langFile, ec);
    WxTestEnv::Pump(20);
    QTranslator::DeleteTranslator();
    QSettings::DeleteInstance();
  }
  void ClickOn(wxWindow* w, const wxPoint& client, bool twice) {
    sim.MouseMove(w->ClientToScreen(client));
    // The simulated move reaches the pointer later, and a click lands wherever the pointer is by
    // then.
    WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == w->ClientToScreen(client); });
    WxTestEnv::Pump(30);
    if (twice)
      sim.MouseDblClick();
    else
      sim.MouseClick();
    WxTestEnv::Pump(50);
  }
  // The middle of the row that shows item n, found by hit tests.
  static wxPoint Row(wxListBox* list, int n) {
    // Tries each pixel row at x = 30 and keeps the first and last that hit item n: hits from 40 to
    // 59 give y = 49. An item scrolled out of view gives -100, outside the list, so callers scroll
    // to it first.
    int first = -1, last = -1;
    for (int y = 0; y < list->GetClientSize().y; ++y)
      if (list->HitTest(wxPoint(30, y)) == n) {
        if (first < 0) first = y;
        last = y;
      }
    return wxPoint(30, first < 0 ? -100 : (first + last) / 2);
  }

  fs::path m_langFile;
  wxUIActionSimulator sim;
};

TEST_F(SelectLangTest, OkWithoutASelectionAndCancelChooseNothing) {
  testutil::TempDir dir;
  Touch(dir / "Alpha.ini");
  Touch(dir / "Beta.ini");
  {
    QDlgSelectLang dlg(nullptr);
    dlg.SetFolder(FileSys::ToStoredPath(dir.path()));
    EXPECT_EQ(WxTestEnv::RunModal(dlg, [&] {
                EXPECT_EQ(dlg.GetList()->GetSelection(), wxNOT_FOUND);
                sim.Char(WXK_RETURN);
              }),
              wxID_OK)
        << "OK is the default button";
    EXPECT_EQ(dlg.GetList()->GetCount(), 2u);
    EXPECT_TRUE(dlg.GetLanguage().IsEmpty());
    EXPECT_EQ(dlg.GetTitle(), "Select Language") << "not translated";
  }
  {
    QDlgSelectLang dlg(nullptr);
    dlg.SetFolder(FileSys::ToStoredPath(dir.path()));
    EXPECT_EQ(WxTestEnv::RunModal(dlg, [&] {
                // The selection is set before Escape to show that a selected row alone does not
                // count as a choice.
                dlg.GetList()->SetSelection(1);
                sim.Char(WXK_ESCAPE);
              }),
              wxID_CANCEL);
    EXPECT_TRUE(dlg.GetLanguage().IsEmpty());
  }
}

TEST_F(SelectLangTest, ADoubleClickedLanguageIsStoredAtStartUpAndSpokenAtTheNextStart) {
  // A language beside the program, which the translator can load.
  m_langFile = testutil::BinDir() / "lang" / "Zz42Test.ini";
  // Written before the dialog opens, which here is given no folder and lists the program's own
  // languages.
  Touch(m_langFile, "[strings]\nids_all_files=Alle Dateien 42\n");
  CAppCore app;
  CString offered;
  LangHost host(app, [&] {
    QDlgSelectLang dlg(nullptr);
    const int result = WxTestEnv::RunModal(dlg, [&] {
      wxListBox* list = dlg.GetList();
      const int n = list->FindString("Zz42Test");
      // A failure here leaves only this inner function, not the test.
      ASSERT_NE(n, wxNOT_FOUND);
      EXPECT_EQ(n, static_cast<int>(list->GetCount()) - 1) << "sorted: it comes last";
      list->EnsureVisible(n);
      WxTestEnv::Pump(50);
      ClickOn(list, Row(list, n), true);
    });
    EXPECT_EQ(result, wxID_OK);
    offered = dlg.GetLanguage();
    return offered;
  });
  StartOptions options;
  options.chooseLanguage = true;
  ASSERT_TRUE(app.Startup(host, options));
  EXPECT_EQ(offered, L"Zz42Test");
  EXPECT_EQ(GetProfileString(L"Others", L"Lang"), L"Zz42Test");
  // The next start reads the stored language.
  testutil::ResetSettings(false);
  // A translator already made would keep its language, so it is dropped to have the next one read
  // the stored name.
  QTranslator::DeleteTranslator();
  EXPECT_EQ(QTranslator::GetTranslator()->GetLang(), L"Zz42Test");
  // The text with 42 exists only in the file written above, so it shows that this file was loaded.
  EXPECT_EQ(QTranslator::GetTranslator()->TranslateString(L"ids_all_files"), L"Alle Dateien 42");
  app.Exit();
}

}  // namespace

// Shared helpers through the fake shell, stored layouts, and the desktop files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "FakeShellUi.h"
#include "Markup.h"
#include "Profile.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "shell/PaneLayout.h"
#include "shell/ShellHelpers.h"

namespace {

class ShellHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testutil::ResetSettings();
    QSettings::GetInstance()->SetLang(L"English");
    QTranslator::DeleteTranslator();
  }
  void TearDown() override {
    QTranslator::DeleteTranslator();
    QSettings::DeleteInstance();
  }
  FakeShellUi ui;
};

TEST_F(ShellHelpersTest, CustomColoursAreReadInCompleteTriplesAndWrittenBackOnOk) {
  struct Case {
    const wchar_t* stored;
    std::vector<COLORREF> expectFirst;
  };
  std::wstring twenty;
  for (int i = 0; i < 20; ++i) twenty += std::to_wstring(i) + L" 0 0 ";
  std::vector<COLORREF> sixteen;
  for (int i = 0; i < 16; ++i) sixteen.push_back(RGB(i, 0, 0));
  const Case cases[] = {
      {L"255 0 0 ", {RGB(255, 0, 0), RGB(255, 255, 255)}},
      {L" 1  2 3 4 5 6 ", {RGB(2, 3, 4), RGB(255, 255, 255)}},  // a triple with an empty field is skipped
      {L"300 0 0 7 8", {RGB(44, 0, 0), RGB(255, 255, 255)}},   // the low byte; an incomplete triple ends the walk
      {twenty.c_str(), sixteen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(CString(c.stored)));
    WriteProfileString(L"Colors", L"CustomColors", c.stored);
    COLORREF colour = RGB(1, 2, 3);
    EXPECT_FALSE(ChooseColour(colour)) << "cancelled";
    EXPECT_EQ(colour, RGB(1, 2, 3));
    EXPECT_EQ(GetProfileString(L"Colors", L"CustomColors"), CString(c.stored)) << "nothing written on cancel";
    for (size_t i = 0; i < c.expectFirst.size(); ++i) EXPECT_EQ(ui.customSeen[i], c.expectFirst[i]) << i;
  }
  ui.colours.push_back(RGB(9, 8, 7));
  COLORREF colour = 0;
  ASSERT_TRUE(ChooseColour(colour));
  EXPECT_EQ(colour, RGB(9, 8, 7));
  std::wistringstream written(GetProfileString(L"Colors", L"CustomColors").GetString());
  int numbers = 0, n;
  while (written >> n) ++numbers;
  EXPECT_EQ(numbers, 48) << "all sixteen colours are stored";
}

TEST_F(ShellHelpersTest, PdfPathNeedsTheLowerCaseExtension) {
  ui.files = {L"/out/plan"};
  EXPECT_EQ(AskPdfPath(L"/d/plan.sxe"), L"/out/plan.pdf");
  ui.files = {L"/out/plan.pdf"};
  EXPECT_EQ(AskPdfPath(L"/d/plan.sxe"), L"/out/plan.pdf");
  ui.files = {L"/out/PLAN.PDF", L"/out/plan.pdf"};
  ui.messages.clear();
  EXPECT_EQ(AskPdfPath(CString()), L"/out/plan.pdf");
  EXPECT_EQ(ui.messages.size(), 1u) << "the capitals are asked again";
  ui.files.clear();
  EXPECT_TRUE(AskPdfPath(L"/d/plan.sxe").IsEmpty()) << "cancelled";
}

TEST_F(ShellHelpersTest, NothingADocumentNamesOpensWithoutTheUsersYes) {
  ui.answers = {IDNO};
  EXPECT_FALSE(OpenFromDocument(L"https://example.org/; rm -rf ~"));
  EXPECT_TRUE(ui.opened.empty());
  ui.answers = {IDYES};
  EXPECT_TRUE(OpenFromDocument(L"/d/datasheet.pdf"));
  ASSERT_EQ(ui.opened.size(), 1u);
  EXPECT_EQ(ui.opened[0], L"/d/datasheet.pdf");
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_NE(ui.messages.back().Find(L"/d/datasheet.pdf"), -1) << "the question names the target";
}

TEST_F(ShellHelpersTest, StatusTextsAndErrorTexts) {
  ShowStatusMessageKey(L"ids_please_restart_program", true);
  ShowStatusMessageKeys(L"ids_ok", L" - ", L"ids_cancel");
  ASSERT_EQ(ui.statuses.size(), 2u);
  EXPECT_EQ(ui.statuses[0].text, L"Please restart the program.");
  EXPECT_TRUE(ui.statuses[0].severe);
  EXPECT_EQ(ui.statuses[1].text, L"OK - Cancel");
  EXPECT_EQ(GetErrorText(2), L"No such file or directory");
  EXPECT_EQ(GetErrorText(0x12345), L"Unknown error code 00012345 (9029)");
  EXPECT_TRUE(ContainsString({L"a", L"b"}, L"b"));
  EXPECT_FALSE(ContainsString({L"a", L"b"}, L"B"));
}

TEST(PaneLayoutTest, StoredEntriesOverlayTheDefaultAndTheCentreKeepsItsOwn) {
  const std::string defaults =
      "layout2|name=documents;caption=;state=768;dir=5|name=Standard;caption=S;state=2;dir=1|"
      "name=Tools;caption=T;state=2;dir=1|dock_size(5,0,0)=22|dock_size(1,10,0)=30|";
  // Tools hidden, the centre hidden (as a damaged or foreign text might say), a pane
  // the frame no longer has, and a new dock size.
  const std::string stored =
      "layout2|name=documents;state=1;dir=5|name=Tools;caption=Old;state=3;dir=2|name=Gone;state=0|"
      "dock_size(1,10,0)=44|dock_size(2,10,0)=50|";
  const std::string merged = PaneLayout::Merge(defaults, stored, "documents");
  EXPECT_EQ(merged,
            "layout2|name=documents;caption=;state=768;dir=5|name=Standard;caption=S;state=2;dir=1|"
            "name=Tools;caption=Old;state=3;dir=2|dock_size(5,0,0)=22|dock_size(1,10,0)=44|dock_size(2,10,0)=50|");
  EXPECT_EQ(PaneLayout::Merge(defaults, "", "documents"), defaults) << "nothing stored: the default";
  EXPECT_EQ(PaneLayout::Select(defaults, {"Tools"}),
            "layout2|name=Tools;caption=T;state=2;dir=1|dock_size(5,0,0)=22|dock_size(1,10,0)=30|");
}

TEST(DesktopFilesTest, MimeTypesCoverTheFourDocumentKindsAndTheLauncherValidates) {
  const auto dir = testutil::SourceDir() / "data" / "linux";
  CMarkup xml;
  ASSERT_TRUE(xml.Load(CString((dir / "kestrova-mime.xml").wstring())));
  std::vector<CString> globs;
  xml.ResetPos();
  ASSERT_TRUE(xml.FindElem(L"mime-info"));
  xml.IntoElem();
  while (xml.FindElem(L"mime-type")) {
    xml.IntoElem();
    while (xml.FindElem(L"glob")) globs.push_back(xml.GetAttrib(L"pattern"));
    xml.OutOfElem();
  }
  EXPECT_EQ(globs, (std::vector<CString>{L"*.sxe", L"*.zdg", L"*.vnqd", L"*.kbx"}));
  std::ifstream desktop(dir / "kestrova.desktop");
  std::stringstream text;
  text << desktop.rdbuf();
  for (const char* type : {"x-kestrova-sxe", "x-kestrova-zdg", "x-kestrova-vnqd", "x-kestrova-kbx"})
    EXPECT_NE(text.str().find(type), std::string::npos) << type;
  if (std::system("command -v desktop-file-validate >/dev/null 2>&1") != 0) GTEST_SKIP() << "no desktop-file-validate";
  const std::string cmd = "desktop-file-validate '" + (dir / "kestrova.desktop").string() + "'";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
}

}  // namespace

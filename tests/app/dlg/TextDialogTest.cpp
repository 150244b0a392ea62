// The text dialog and the character map editor under a real display, driven with
// real mouse and key input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <wx/uiaction.h>
#include <wx/wx.h>

#include "FakeShellUi.h"
#include "FileSys.h"
#include "Profile.h"
#include "WxEnglishTest.h"
#include "WxTestEnv.h"
#include "dlg/QDlgCharMap.h"
#include "dlg/QDlgText.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsProcess.h"
#include "ui/QMiniCharMapList.h"
#include "ui/QMyRichEditCtrl.h"

namespace {

namespace fs = std::filesystem;
using testutil::WxTestEnv;

// Tests the text dialog and the character map editor together with the file they share: the editor
// writes it, and the dialog's list offers its characters. The fixture finds the file's path, and
// tests write its bytes before they open a dialog. Most input is a simulated click or key,
// followed by a wait for its effect, because it arrives later than the call that sends it. The
// last test stands apart from the fixture and searches a PATH of its own making.
class TextDialogTest : public testutil::WxEnglishTest {
 protected:
  void SetUp() override {
    WxEnglishTest::SetUp();
    // Asked for after the base fixture is set up. The folder is created because an output stream
    // makes the file but not the folders above it.
    m_file = FileSys::ToFsPath(QMiniCharMapList::GetCharmapPath());
    fs::create_directories(m_file.parent_path());
  }
  void TearDown() override {
    WxEnglishTest::TearDown();
    std::error_code ec;
    // remove_all, not remove, because one test leaves a folder with contents under this name. The
    // error code keeps a missing file from throwing.
    fs::remove_all(m_file, ec);
  }
  void WriteCharmap(const std::string& bytes) {
    // Binary, so that the bytes reach the disk exactly as the test spells them, byte order mark
    // and line ends included.
    std::ofstream out(m_file, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  std::string ReadCharmap() const {
    std::ifstream in(m_file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Shows the dialog (without a modal loop) and waits until it can take input.
  static bool Open(wxDialog& dlg) {
    dlg.Show();
    dlg.Raise();
    // The comma expression adds a short pause after the dialog appears and then yields true.
    return WxTestEnv::WaitUntil([&] { return dlg.IsShownOnScreen(); }) && (WxTestEnv::Pump(100), true);
  }
  bool ClickOn(wxWindow* w, const wxPoint& client) {
    const wxPoint at = w->ClientToScreen(client);
    sim.MouseMove(at);
    // Gives up without clicking if the pointer did not reach the point, since the click would hit
    // something else.
    if (!WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == at; })) return false;
    WxTestEnv::Pump(30);
    sim.MouseClick();
    WxTestEnv::Pump(50);
    return true;
  }
  bool ClickButton(wxWindow* button) { return ClickOn(button, wxPoint(button->GetSize().x / 2, button->GetSize().y / 2)); }

  fs::path m_file;
  wxUIActionSimulator sim;
};

TEST_F(TextDialogTest, ClickedCharactersReplaceTheSelectionAndOkGivesTheText) {
  WriteCharmap("\xEF\xBB\xBF\xCE\xB1\xCE\xB2");  // α β: the list shows β first
  QDlgText dlg(nullptr);
  dlg.SetText(L"ab\r\ncd");
  ASSERT_TRUE(Open(dlg));
  QMyRichEditCtrl* editor = dlg.GetEditor();
  EXPECT_TRUE(editor->IsShown());
  EXPECT_FALSE(dlg.FindWindow(QDlgText::kIdLine)->IsShown());
  // The \r\n of the text given in becomes a single \n inside the editor.
  EXPECT_EQ(editor->GetValue(), "ab\ncd");
  EXPECT_EQ(editor->GetStringSelection(), "ab\ncd");  // all selected at first
  EXPECT_GE(dlg.GetSize().x, QDlgText::kMinWidth);
  EXPECT_GE(dlg.GetSize().y, QDlgText::kMinHeight);

  QMiniCharMapList* list = dlg.GetCharList();
  // Two items, so the three bytes of the mark at the start are not listed as a character.
  ASSERT_EQ(list->GetItemCount(), 2);
  // The list runs backwards through the file: α is first in the file and stands in the last tile,
  // 1.
  const wxRect alpha = list->GetTileRect(1), beta = list->GetTileRect(0);
  ASSERT_TRUE(ClickOn(list, wxPoint(alpha.x + 26, alpha.y + 26)));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return editor->GetValue() == wxString(L"α"); }));
  // The first click replaced the text because all of it was selected. Nothing is selected any
  // more, so this one adds β behind α.
  ASSERT_TRUE(ClickOn(list, wxPoint(beta.x + 26, beta.y + 26)));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return editor->GetValue() == wxString(L"αβ"); }));

  ASSERT_TRUE(ClickButton(dlg.FindWindow(wxID_OK)));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !dlg.IsShown(); }));
  EXPECT_EQ(dlg.GetText(), L"αβ");
}

// A user who never saved a character file finds the program's characters in the list,
// and a click puts one into the text.
TEST_F(TextDialogTest, WithoutACharacterFileTheListOffersTheProgramsCharacters) {
  std::error_code ec;
  // Must happen before the dialog is built, so that it finds no file.
  fs::remove(m_file, ec);
  QDlgText dlg(nullptr);
  dlg.SetText(L"R");
  ASSERT_TRUE(Open(dlg));
  QMiniCharMapList* list = dlg.GetCharList();
  const CString defaults = QMiniCharMapList::GetDefaultChars();
  ASSERT_EQ(list->GetItemCount(), defaults.GetLength());
  // The tiles are painted: the first one's pale yellow shows.
  const wxRect first = list->GetTileRect(0);
  const wxImage shot = WxTestEnv::Capture(list);
  const wxPoint inside(first.x + 26, first.y + 12);
  // Yellow shows as much red with clearly less blue. An unpainted white or grey tile has both
  // alike and fails one of the two conditions.
  EXPECT_EQ(shot.GetBlue(inside.x, inside.y) < 0xE0 && shot.GetRed(inside.x, inside.y) > 0xF0, true);
  QMyRichEditCtrl* editor = dlg.GetEditor();
  editor->SetInsertionPointEnd();
  // Takes away the selection the dialog opens with and puts the caret behind the "R"; otherwise
  // the click would replace the letter.
  editor->SetSelection(1, 1);
  ASSERT_TRUE(ClickOn(list, wxPoint(first.x + 26, first.y + 26)));
  // The first tile shows the last of the default characters, hence the index of length - 1.
  const wxString expected = wxString(L"R") + wxString(1, defaults[defaults.GetLength() - 1]);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return editor->GetValue() == expected; })) << editor->GetValue();
  // Offering the defaults and using one of them writes no file.
  EXPECT_FALSE(fs::exists(m_file));
  dlg.Hide();
}

// After a click on a character the keyboard is the text's again, also when the pointer
// stays over the list: typing goes on in the text, and Enter starts a new line there
// instead of closing the dialog.
TEST_F(TextDialogTest, AfterACharacterIsClickedTypingAndEnterGoOnInTheText) {
  WriteCharmap("\xEF\xBB\xBF\xCE\xB1");  // α
  QDlgText dlg(nullptr);
  dlg.SetText(L"U");
  wxWindow* focusAfterClick = nullptr;
  wxWindow* focusAfterHover = nullptr;
  bool openAfterEnter = false;
  wxString typed;
  // The steps run inside the modal loop, where an Enter that reached the OK button would end the
  // dialog. What they see is kept in the variables above and judged after the loop has ended.
  const int code = WxTestEnv::RunModal(dlg, [&] {
    QMiniCharMapList* list = dlg.GetCharList();
    QMyRichEditCtrl* editor = dlg.GetEditor();
    editor->SetInsertionPointEnd();
    const wxRect alpha = list->GetTileRect(0);
    if (!ClickOn(list, wxPoint(alpha.x + 26, alpha.y + 26))) return;
    WxTestEnv::WaitUntil([&] { return editor->GetValue() == wxString(L"Uα"); }, 2000);
    WxTestEnv::Pump(100);
    focusAfterClick = wxWindow::FindFocus();
    // The pointer lingers over the list.
    sim.MouseMove(list->ClientToScreen(wxPoint(alpha.x + 30, alpha.y + 30)));
    WxTestEnv::Pump(100);
    focusAfterHover = wxWindow::FindFocus();
    sim.Text("x");
    sim.Char(WXK_RETURN);
    sim.Text("y");
    WxTestEnv::Pump(200);
    // Read before the dialog is ended below, as it tells whether Enter had closed it already.
    openAfterEnter = dlg.IsModal();
    typed = editor->GetValue();
    // EndModal may be called only on a dialog that is still modal.
    if (dlg.IsModal()) dlg.EndModal(wxID_CANCEL);
  });
  EXPECT_EQ(code, wxID_CANCEL);
  EXPECT_EQ(focusAfterClick, dlg.GetEditor());
  EXPECT_EQ(focusAfterHover, dlg.GetEditor());
  EXPECT_TRUE(openAfterEnter) << "Enter in the text closed the dialog";
  // The "U" from the start, the clicked α, the typed x, the line break from Enter and the y.
  EXPECT_EQ(typed, wxString(L"Uαx\ny"));
}

TEST_F(TextDialogTest, OnOneLineTheLineEditorAloneIsShown) {
  QDlgText dlg(nullptr);
  // The mode is set before the text and before the dialog is shown.
  dlg.SetSingleLine(true);
  dlg.SetText(L"K1");
  ASSERT_TRUE(Open(dlg));
  EXPECT_TRUE(dlg.FindWindow(QDlgText::kIdLine)->IsShown());
  EXPECT_FALSE(dlg.FindWindow(QDlgText::kIdEdit)->IsShown());
  EXPECT_FALSE(dlg.FindWindow(QDlgText::kIdHint)->IsShown());
  // GetEditor follows the mode: here it gives the one-line field, as the larger editor is hidden.
  EXPECT_EQ(dlg.GetEditor()->GetValue(), "K1");
  dlg.GetEditor()->SetFocus();
  // Puts the caret behind "K1", so that the typed 0 makes "K10".
  dlg.GetEditor()->SetInsertionPointEnd();
  sim.Text("0");
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return dlg.GetEditor()->GetValue() == "K10"; }));
  ASSERT_TRUE(ClickButton(dlg.FindWindow(wxID_OK)));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !dlg.IsShown(); }));
  EXPECT_EQ(dlg.GetText(), L"K10");
}

TEST_F(TextDialogTest, TheCharacterEditorWritesTheFileOnOkOnlyAndSaysWhenItCannot) {
  // Plain bytes without a mark, which the editor has to read as well; it adds the mark when it
  // saves.
  WriteCharmap("ab");
  {
    // Each dialog has a block of its own and is gone before the next one is built, which then
    // loads the file anew.
    QDlgCharMap dlg(nullptr);
    ASSERT_TRUE(Open(dlg));
    QMyRichEditCtrl* editor = dlg.GetEditor();
    EXPECT_EQ(editor->GetValue(), "ab");
    editor->SetFocus();
    editor->SetInsertionPointEnd();
    sim.Text("c");
    sim.Char(WXK_RETURN);
    sim.Text("d");
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return editor->GetValue() == "abc\nd"; }));
    ASSERT_TRUE(ClickButton(dlg.FindWindow(wxID_OK)));
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !dlg.IsShown(); }));
    // The literal is in two pieces because a hex escape takes in all hex digits that follow:
    // joined, a, b and c would become part of \xBF.
    EXPECT_EQ(ReadCharmap(), "\xEF\xBB\xBF" "abc\nd");
  }
  {
    // Cancel after editing leaves the file.
    QDlgCharMap dlg(nullptr);
    ASSERT_TRUE(Open(dlg));
    dlg.GetEditor()->ChangeValue("xyz");
    ASSERT_TRUE(ClickButton(dlg.FindWindow(wxID_CANCEL)));
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !dlg.IsShown(); }));
    // Still the text saved by the first dialog, without a trace of "xyz".
    EXPECT_EQ(ReadCharmap(), "\xEF\xBB\xBF" "abc\nd");
  }
  {
    // A file that cannot be written: the editor says so and stays open.
    FakeShellUi ui;
    fs::remove(m_file);
    // A folder with something in it now bears the file's name, so opening that name for writing
    // fails whatever rights the user running the test has.
    fs::create_directories(m_file / "in-the-way");
    QDlgCharMap dlg(nullptr);
    ASSERT_TRUE(Open(dlg));
    ASSERT_TRUE(ClickButton(dlg.FindWindow(wxID_OK)));
    EXPECT_EQ(ui.messages.size(), 1u);
    // The dialog stays, so the text in it is not lost when saving fails.
    EXPECT_TRUE(dlg.IsShown());
    dlg.Hide();
  }
}

TEST_F(TextDialogTest, GreekLettersAreSavedAsUtf8WithAMarkAndListed) {
  ASSERT_TRUE(QDlgCharMap::SaveCharmapText(L"αβ\nω"));
  // After the mark each Greek letter takes two bytes, and the line break is stored as one \n
  // without \r.
  EXPECT_EQ(ReadCharmap(), "\xEF\xBB\xBF\xCE\xB1\xCE\xB2\n\xCF\x89");
  // The list leaves out the line break and keeps the order of the file; turning it round is left
  // to the tiles.
  EXPECT_EQ(QMiniCharMapList::Load_Charmap_From_Disk(), (std::vector<wchar_t>{L'α', L'β', L'ω'}));
  // Loading as text drops the mark but keeps the line break, so it gives back just what was saved.
  EXPECT_EQ(QDlgCharMap::LoadCharmapText(), L"αβ\nω");
}

TEST(CharmapProgramTest, TheFirstInstalledProgramIsFoundOnThePath) {
  const fs::path dir = fs::temp_directory_path() / "kestrova-charmap-path";
  fs::create_directories(dir);
  // Both are made executable. That gnome-characters is found although kcharselect is there too
  // shows that the order of the program list decides.
  for (const char* name : {"kcharselect", "gnome-characters"}) {
    std::ofstream(dir / name) << "#!/bin/sh\n";
    fs::permissions(dir / name, fs::perms::owner_all);
  }
  std::ofstream(dir / "gucharmap") << "not a program\n";  // not executable
  // Copied into a string, because setenv may invalidate the pointer that getenv returned.
  const std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The two colons leave an empty entry between the folders, and the search has to get past it and
  // past a folder that does not exist.
  setenv("PATH", (dir.string() + "::/nonexistent").c_str(), 1);
  const CString found = QUtilsProcess::FindProgram(QDlgCharMap::CharmapPrograms());
  setenv("PATH", "/nonexistent", 1);
  const CString none = QUtilsProcess::FindProgram(QDlgCharMap::CharmapPrograms());
  // PATH is put back and the folder removed before the results are checked.
  setenv("PATH", saved.c_str(), 1);
  fs::remove_all(dir);
  EXPECT_EQ(found, L"gnome-characters");
  // With no program on the path the answer is an empty string.
  EXPECT_TRUE(none.IsEmpty());
}

}  // namespace

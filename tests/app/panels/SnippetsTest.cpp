// Snippets: where the snippets dialog saves and what it chooses, the names it takes,
// the item-name dialog, the preview of a hovered snippet, and the diagram view's
// commands that write and insert snippet files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <wx/uiaction.h>
#include <wx/wx.h>

#include "FakeDialogs.h"
#include "FakeShellUi.h"
#include "FakeViewWindow.h"
#include "FileSys.h"
#include "GoldenImage.h"
#include "SettingsTestUtil.h"
#include "Surfaces.h"
#include "TestUtil.h"
#include "WxTestEnv.h"
#include "documents/QDocSnippet.h"
#include "documents/QDocSxe.h"
#include "drawing/DrawPoly.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "dlg/QTreeCtrl_With_Notifications.h"
#include "panels/QDlgItemAdd.h"
#include "panels/QDlgPreviewSnippet.h"
#include "panels/QDlgSnippets.h"
#include "shell/CCmdUI.h"
#include "views/QSelection.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"

namespace {

namespace fs = std::filesystem;
using testutil::WxTestEnv;

CString Stored(const fs::path& p) { return FileSys::ToStoredPath(p); }
CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

// A snippet of two lines and a square.
const char* const kSnippet =
    "<document><currentLayer><layer name=\"0\" v=\"1\">"
    "<polyline pts=\"0,0,800,0,800,400,\" op-lw=\"10\" op-lc=\"255\"/>"
    "<polyline pts=\"0,400,400,0,\" op-lw=\"6\" op-lc=\"16711680\"/>"
    "<polygon pts=\"100,100,300,100,300,300,100,300,\" op-lw=\"4\" op-lc=\"0\"/>"
    "</layer></currentLayer></document>";

class SnippetsTest : public testutil::FreshSettingsTest {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start()); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }
  void SetUp() override {
    FreshSettingsTest::SetUp();
    QSettings::GetInstance()->SetLang(L"english");
    QSettings::GetInstance()->SetLibPath(Stored(dir / "lib"));
  }
  void TearDown() override {
    for (wxWindow* w : wxTopLevelWindows) w->Destroy();
    WxTestEnv::Pump(20);
    QTranslator::DeleteTranslator();
    FreshSettingsTest::TearDown();
  }
  fs::path Snippets() const { return dir / "lib" / "_CONF" / "snippets"; }
  // motor.snippet and notes.txt at the top, a folder "Drives" with fan.snippet, and a
  // hidden "_old" folder.
  void MakeLibrary() {
    fs::create_directories(Snippets() / "Drives");
    fs::create_directories(Snippets() / "_old");
    std::ofstream(Snippets() / "motor.snippet") << kSnippet;
    std::ofstream(Snippets() / "notes.txt") << "x";
    std::ofstream(Snippets() / "Drives" / "fan.snippet") << kSnippet;
    std::ofstream(Snippets() / "_old" / "old.snippet") << kSnippet;
  }
  static bool Open(wxDialog& dlg) {
    dlg.Show();
    dlg.Raise();
    return WxTestEnv::WaitUntil([&] { return dlg.IsShownOnScreen(); }) && (WxTestEnv::Pump(150), true);
  }
  static std::vector<CString> Children(QDlgSnippets& dlg, const wxTreeItemId& parent) {
    std::vector<CString> names;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = dlg.GetTree()->GetFirstChild(parent, cookie); c.IsOk();
         c = dlg.GetTree()->GetNextChild(parent, cookie))
      names.push_back(CString(dlg.GetTree()->GetItemText(c).wc_str()));
    return names;
  }

  testutil::TempDir dir;
  FakeShellUi ui;
};

TEST_F(SnippetsTest, SaveTargetsMakeTheirFolderAskBeforeReplacingAndStayInside) {
  const CString root = Stored(Snippets());
  CString path;
  ASSERT_TRUE(QDlgSnippets::SaveTarget(root, L"Drives\\Pumps\\", L"p1", path)) << "folders made with their parents";
  EXPECT_EQ(path, Stored(Snippets() / "Drives" / "Pumps" / "p1.snippet"));
  EXPECT_TRUE(fs::is_directory(Snippets() / "Drives" / "Pumps"));
  ASSERT_TRUE(QDlgSnippets::SaveTarget(root, L"", L"top", path));
  EXPECT_EQ(path, Stored(Snippets() / "top.snippet"));

  // An existing file: asked, No is the default; No gives no path, Yes the path.
  std::ofstream(Snippets() / "top.snippet") << kSnippet;
  ui.answers = {IDNO, IDYES};
  EXPECT_FALSE(QDlgSnippets::SaveTarget(root, L"", L"top", path));
  EXPECT_TRUE(path.IsEmpty());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], Stored(Snippets() / "top.snippet") + L"\n\n\n" + Tr(L"ids_overwrite_this_snippet"));
  EXPECT_TRUE(QDlgSnippets::SaveTarget(root, L"", L"top", path));
  EXPECT_EQ(path, Stored(Snippets() / "top.snippet"));

  // Nothing outside the snippets folder, no folder where a file stands.
  for (const wchar_t* folder : {L"..\\", L"Drives\\..\\..\\", L".\\", L"a/../../"})
    EXPECT_FALSE(QDlgSnippets::SaveTarget(root, folder, L"x", path)) << ToUtf8(folder);
  EXPECT_FALSE(fs::exists(dir / "lib" / "_CONF" / "x.snippet"));
  std::ofstream(Snippets() / "notes.txt") << "x";
  EXPECT_FALSE(QDlgSnippets::SaveTarget(root, L"notes.txt\\", L"x", path)) << "a file is no folder";
  EXPECT_TRUE(path.IsEmpty());
  // A folder that cannot be made is said, with the folder.
  ASSERT_EQ(ui.messages.size(), 3u);
  EXPECT_EQ(ui.messages[2].Find(Tr(L"ids_snippet_not_saved")), 0) << ToUtf8(ui.messages[2]);
  EXPECT_GE(ui.messages[2].Find(FileSys::ToSystemText(Stored(Snippets() / "notes.txt"))), 0) << ToUtf8(ui.messages[2]);
}

TEST_F(SnippetsTest, NamesOfSnippetsAndNewItems) {
  const struct {
    const wchar_t* name;
    bool accepted;
  } snippets[] = {{L"motor", true},          {L"_motor", false}, {L"", false}, {L"a/b", false}, {L"..", false},
                  {L"123456789012345678901234567890", true}, {L"1234567890123456789012345678901", false}};
  for (const auto& c : snippets) EXPECT_EQ(QDlgSnippets::IsNameAccepted(c.name), c.accepted) << ToUtf8(c.name);

  CStringArray names;
  names.Add(L"Drives");
  names.Add(L"Pumps");
  QDlgItemAdd add(&names, -1, L"exists!", L"New folder", nullptr);
  EXPECT_EQ(add.Check(L"Valves"), L"");
  EXPECT_EQ(add.Check(L"Pumps"), L"exists!");
  EXPECT_EQ(add.Check(L"pumps"), L"") << "compared as written";
  for (const wchar_t* wrong : {L".", L"..", L"_x", L"a:b", L"  "})
    EXPECT_EQ(add.Check(wrong), Tr(L"ids_name_wrong_chars")) << ToUtf8(wrong);
  // The item being edited may keep its name; its edit starts with it.
  QDlgItemAdd edit(&names, 1, L"exists!", L"Rename", nullptr);
  EXPECT_EQ(edit.GetEdit()->GetValue(), "Pumps");
  EXPECT_EQ(edit.Check(L"Pumps"), L"");
  EXPECT_EQ(edit.Check(L"Drives"), L"exists!");
  edit.GetEdit()->ChangeValue("Drives");
  EXPECT_FALSE(edit.TryOk());
  EXPECT_EQ(ui.messages.back(), L"exists!") << "said in a message box";
  edit.GetEdit()->ChangeValue("Valves");
  EXPECT_TRUE(edit.TryOk());
  EXPECT_EQ(edit.GetItemName(), L"Valves");
}

TEST_F(SnippetsTest, TheTreeListsFoldersAndSnippetsAndChoosesOnlySnippets) {
  MakeLibrary();
  QDlgSnippets dlg(true, nullptr);
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.GetTitle(), wxString(Tr(L"ids_snippets").GetString()));
  EXPECT_FALSE(dlg.GetNameEdit()->IsShown());
  const wxTreeItemId root = dlg.GetTree()->GetRootItem();
  EXPECT_EQ(Children(dlg, root), (std::vector<CString>{L"Drives", L"motor"})) << "no \"_old\", no text file";
  const wxTreeItemId drives = dlg.FindItem(L"Drives");
  EXPECT_EQ(Children(dlg, drives), std::vector<CString>{L"fan"});

  dlg.GetTree()->SelectItem(drives);
  EXPECT_FALSE(dlg.CanOk()) << "a folder is no snippet";
  dlg.DoOk();
  EXPECT_TRUE(dlg.GetResultPath().IsEmpty());
  const wxTreeItemId fan = dlg.FindItem(L"Drives\\fan");
  EXPECT_EQ(dlg.ItemPath(fan, true), L"Drives\\fan");
  EXPECT_EQ(dlg.ItemPath(fan, false), L"Drives\\");
  dlg.GetTree()->SelectItem(fan);
  ASSERT_TRUE(dlg.CanOk());
  dlg.DoOk();
  EXPECT_EQ(dlg.GetReturnCode(), wxID_OK);
  EXPECT_EQ(dlg.GetResultPath(), Stored(Snippets() / "Drives" / "fan")) << "without the extension";
}

TEST_F(SnippetsTest, SavingGoesIntoTheChosenOrANewFolderAndNoIsACancel) {
  MakeLibrary();
  {
    QDlgSnippets dlg(false, nullptr);
    dlg.OnInitDialog();
    EXPECT_TRUE(dlg.GetNameEdit()->IsShown());
    EXPECT_FALSE(dlg.CanOk()) << "no name yet";
    dlg.GetNameEdit()->SetValue("_hidden");
    EXPECT_FALSE(dlg.CanOk());
    dlg.GetNameEdit()->SetValue("pump");
    EXPECT_TRUE(dlg.CanOk());
    // A snippet selected: saved beside it.
    dlg.GetTree()->SelectItem(dlg.FindItem(L"Drives\\fan"));
    dlg.DoOk();
    EXPECT_EQ(dlg.GetReturnCode(), wxID_OK);
    EXPECT_EQ(dlg.GetResultPath(), Stored(Snippets() / "Drives" / "pump.snippet"));
  }
  {
    QDlgSnippets dlg(false, nullptr);
    dlg.OnInitDialog();
    dlg.GetTree()->SelectItem(dlg.FindItem(L"Drives"));
    ASSERT_TRUE(dlg.AddFolderNamed(L"Fans"));
    EXPECT_TRUE(fs::is_directory(Snippets() / "Drives" / "Fans"));
    EXPECT_EQ(dlg.ItemPath(dlg.GetTree()->GetSelection(), false), L"Drives\\Fans\\") << "the new folder is selected";
    EXPECT_FALSE(dlg.AddFolderNamed(L"..")) << "refused";
    // One that cannot be made (a file of that name) is said.
    std::ofstream(Snippets() / "Drives" / "Fans" / "Axial") << "x";
    const size_t told = ui.messages.size();
    EXPECT_FALSE(dlg.AddFolderNamed(L"Axial"));
    ASSERT_EQ(ui.messages.size(), told + 1);
    EXPECT_EQ(ui.messages.back().Find(Tr(L"ids_folder_not_made")), 0) << ToUtf8(ui.messages.back());
    dlg.GetNameEdit()->SetValue("big");
    dlg.DoOk();
    EXPECT_EQ(dlg.GetResultPath(), Stored(Snippets() / "Drives" / "Fans" / "big.snippet"));
  }
  {
    // Replacing is declined: the dialog ends as cancelled, with no path.
    QDlgSnippets dlg(false, nullptr);
    dlg.OnInitDialog();
    dlg.GetNameEdit()->SetValue("motor");
    ui.answers = {IDNO};
    const size_t told = ui.messages.size();
    dlg.DoOk();
    EXPECT_EQ(dlg.GetReturnCode(), wxID_CANCEL);
    EXPECT_TRUE(dlg.GetResultPath().IsEmpty());
    EXPECT_EQ(ui.messages.size(), told + 1) << "the question only";
  }
}

// The preview is drawn from the file read once: a yellow frame, a paler inside and the
// snippet fitted into it, compared with its golden render.
TEST_F(SnippetsTest, ThePreviewDrawsTheSnippetInItsFrame) {
  MakeLibrary();
  auto snippet = QDlgPreviewSnippet::Load(Stored(Snippets() / "motor.snippet"));
  ASSERT_NE(snippet, nullptr);
  CImageSurface image(300, 200);
  QDlgPreviewSnippet::DrawPreview(&image.GetDC(), CRect(0, 0, 300, 200), snippet.get());
  EXPECT_EQ(image.GetPixel(1, 1), RGB(255, 255, 212));
  EXPECT_EQ(image.GetPixel(5, 100), RGB(255, 255, 242));
  EXPECT_EQ(testutil::CompareWithGolden(image, "snippet_preview.png"), "");

  // A file that cannot be read leaves the two colours.
  std::ofstream(Snippets() / "bad.snippet") << "<document><currentLayer>";
  EXPECT_EQ(QDlgPreviewSnippet::Load(Stored(Snippets() / "bad.snippet")), nullptr);
  CImageSurface empty(300, 200);
  QDlgPreviewSnippet::DrawPreview(&empty.GetDC(), CRect(0, 0, 300, 200), nullptr);
  EXPECT_EQ(empty.GetPixel(150, 100), RGB(255, 255, 242));
}

// Real input: the pointer over a snippet shows its preview beside it; over a folder the
// preview goes.
TEST_F(SnippetsTest, AHoveredSnippetShowsItsPreview) {
  MakeLibrary();
  QDlgSnippets dlg(true, nullptr);
  ASSERT_TRUE(Open(dlg));
  wxTreeCtrl* tree = dlg.GetTree();
  const wxTreeItemId motor = dlg.FindItem(L"motor");
  wxRect label;
  ASSERT_TRUE(tree->GetBoundingRect(motor, label, true));
  wxUIActionSimulator sim;
  const wxPoint over = tree->ClientToScreen(label.GetPosition() + wxPoint(label.width / 2, label.height / 2));
  sim.MouseMove(over);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return dlg.GetPreview() && dlg.GetPreview()->IsShown(); }, 3000));
  EXPECT_EQ(dlg.GetLastPreviewed(), Stored(Snippets() / "motor.snippet"));
  EXPECT_EQ(dlg.GetPreview()->GetPath(), Stored(Snippets() / "motor.snippet"));
  ASSERT_NE(dlg.GetPreview()->GetSnippet(), nullptr);
  const wxRect shown = dlg.GetPreview()->GetScreenRect();
  EXPECT_EQ(shown.GetSize(), wxSize(300, 200));
  EXPECT_EQ(shown.GetPosition(), over + wxPoint(50, -50));

  wxRect folder;
  ASSERT_TRUE(tree->GetBoundingRect(dlg.FindItem(L"Drives"), folder, true));
  sim.MouseMove(tree->ClientToScreen(folder.GetPosition() + wxPoint(folder.width / 2, folder.height / 2)));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !dlg.GetPreview()->IsShown(); }, 3000));
  EXPECT_TRUE(dlg.GetLastPreviewed().IsEmpty());
}

// ---- the diagram view's commands

class Diagram : public QSxeDoc {
 public:
  Diagram() { m_bAutoDelete = false; }
};

class SnippetCommandsTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    QSettings::GetInstance()->SetUseUndo(1);
    ASSERT_TRUE(doc.OnNewDocument());
    doc.AddView(&view);
    view.SetWindow(&window);
    view.OnInitialUpdate();
  }
  void TearDown() override {
    view.SetWindow(nullptr);
    doc.RemoveView(&view);
    FreshSettingsTest::TearDown();
  }
  bool Enabled(UINT command) {
    CCmdUIState state(command);
    state.DoUpdate(&view);
    return state.enabled;
  }
  QPoly* AddLine(CPoint a, CPoint b) {
    auto* line = new QPoly(CRect(a, b), CDrawObj::shapePolyline);
    line->AddPoint(a);
    line->AddPoint(b);
    doc.GetDocShared()->Add(line);
    return line;
  }
  int ObjectCount() { return doc.GetDocShared()->Get_Current_Layer()->GetObjects()->GetCount(); }

  testutil::TempDir dir;
  FakeShellUi ui;
  FakeDialogs dialogs;
  FakeViewWindow window{800, 600};
  Diagram doc;
  QSxeView view;
};

TEST_F(SnippetCommandsTest, TheSelectionIsSavedAndInsertedAgainAsOneStep) {
  EXPECT_FALSE(Enabled(QSxeView::kCmdInsertSnippet)) << "without the dialog";
  QPoly* line = AddLine(CPoint(100, 100), CPoint(900, 100));
  view.CheckPoint(L"line");
  const fs::path file = dir / "a.snippet";
  std::vector<bool> modes;
  CString answer = Stored(file);
  dialogs.snippets = [&](bool choose, CString& path) {
    modes.push_back(choose);
    path = answer;
    return !answer.IsEmpty();
  };
  view.Select(nullptr);
  EXPECT_FALSE(Enabled(QSxeView::kCmdSaveSnippet)) << "nothing selected";
  EXPECT_TRUE(Enabled(QSxeView::kCmdInsertSnippet));
  view.Select(line);
  ASSERT_TRUE(Enabled(QSxeView::kCmdSaveSnippet));
  view.OnCmdMsg(QSxeView::kCmdSaveSnippet, CN_COMMAND, nullptr);
  EXPECT_TRUE(fs::is_regular_file(file));
  ASSERT_EQ(ui.echoes.size(), 1u);
  EXPECT_EQ(ui.echoes[0], Tr(L"ids_snippet_saved"));

  // A file that cannot be written is not said to be saved.
  answer = Stored(dir / "missing" / "b.snippet");
  EXPECT_FALSE(view.SaveSelectionAsSnippet());
  ASSERT_EQ(ui.echoes.size(), 2u);
  EXPECT_NE(ui.echoes[1].Find(Tr(L"ids_snippet_not_saved")), -1);

  // Inserted (the chooser gives the path without extension): the copy is selected and
  // follows the mouse; dropped with a click it is one step.
  answer = Stored(dir / "a");
  const int before = ObjectCount();
  const int steps = doc.GetUndoCount();
  ASSERT_TRUE(view.InsertSnippetFromLibrary());
  EXPECT_EQ(ObjectCount(), before + 1);
  EXPECT_EQ(view.GetSelection().GetSelectedCount(), 1);
  EXPECT_FALSE(view.GetSelection().GetFirstSelected() == line);
  EXPECT_EQ(ui.echoes.back(), Tr(L"ids_snippet_inserted"));
  EXPECT_EQ(modes, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(doc.GetUndoCount(), steps) << "following the mouse it is no step yet";
  view.m_bViewActive = 1;
  view.OnLButtonDown(MK_LBUTTON, CPoint(400, 300));
  view.OnLButtonUp(0, CPoint(400, 300));
  EXPECT_EQ(ObjectCount(), before + 1);
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
  doc.Undo();
  EXPECT_EQ(ObjectCount(), before);

  // Inserted and left with Esc: nothing stays, nothing is recorded.
  ASSERT_TRUE(view.InsertSnippetFromLibrary());
  EXPECT_EQ(ObjectCount(), before + 1);
  view.OnEscape();
  EXPECT_EQ(ObjectCount(), before);
  EXPECT_EQ(doc.GetUndoCount(), steps);

  // Cancelled or unreadable: nothing.
  answer = CString();
  EXPECT_FALSE(view.InsertSnippetFromLibrary());
  std::ofstream(dir / "bad.snippet") << "<document";
  answer = Stored(dir / "bad");
  EXPECT_FALSE(view.InsertSnippetFromLibrary());
  EXPECT_EQ(ObjectCount(), before);
}

}  // namespace

// The main frame under a real display: menus and panes, the stored layout, the
// status bar's highlight and the message popup.
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/dcclient.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/uiaction.h>
#include <wx/aui/auibook.h>

#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "ExpectMessage.h"
#include "EnvScope.h"
#include "FileSys.h"
#include "NormalUserFiles.h"
#include "FrameDiagram.h"
#include "KeyState.h"
#include "Process.h"
#include "TestUtil.h"
#include "FakeViewWindow.h"
#include "WxTestEnv.h"
#include "foundation/QSettings.h"
#include "foundation/QNumber.h"
#include "foundation/QUtilsConvert.h"
#include "shell/CDocTemplate.h"
#include "shell/CScrollView.h"
#include "shell/ChildFrm.h"
#include "shell/CDocument.h"
#include "shell/ColoredStatusBar.h"
#include "shell/CommandIds.h"
#include "shell/DlgEcho.h"
#include "shell/IShellUi.h"
#include "shell/KestrovaApp.h"
#include "shell/RunningCopy.h"
#include "views/MyDoc.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"
#include "shell/CCmdUI.h"
#include "shell/MainFrm.h"
#include "shell/WxUiHelpers.h"

namespace {

// One application runs for the whole suite, so windows, toolbars and settings carry over from case
// to case. Cases therefore compare page counts with a starting value, close the documents they
// open and put back what later cases rely on.
class ShellWindowsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(testutil::WxTestEnv::Start(new KestrovaApp)); }
  static void TearDownTestSuite() { testutil::WxTestEnv::Stop(); }
  // Gives null when the top window is not the main frame, which the first case asserts before it
  // goes on.
  static CMainFrame* Main() { return dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow()); }
};

TEST_F(ShellWindowsTest, FrameHasTranslatedMenusToolbarsAndTheDocumentNotebook) {
  CMainFrame* main = Main();
  ASSERT_NE(main, nullptr);
  wxMenuBar* bar = main->GetMenuBar();
  ASSERT_EQ(bar->GetMenuCount(), 10u);
  EXPECT_EQ(bar->GetMenuLabelText(1), "Edit");
  EXPECT_EQ(bar->GetMenuLabelText(9), "Help");
  wxMenuItem* save = bar->FindItem(WxId(57604));
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->GetItemLabel().AfterFirst('\t'), "Ctrl+Shift+S");
  for (const char* name : {"Standard", "Panes", "Tools", "Align", "Order", "Dim"})
    EXPECT_TRUE(main->GetAuiManager().GetPane(name).IsShown()) << name;
  EXPECT_TRUE(main->GetAuiManager().GetPane(CMainFrame::kCentrePane).IsShown());
  // The exact count holds on the newly started application, before other cases open windows of
  // their own.
  EXPECT_EQ(main->GetNotebook()->GetPageCount(), 1u) << "the first new diagram";
  EXPECT_EQ(main->GetNotebook()->GetPageText(0), "Kestrova1");
  EXPECT_EQ(main->GetZoomPercent(), 100);
  EXPECT_EQ(main->StepZoom(true, 100), 150);
}

TEST_F(ShellWindowsTest, HiddenToolbarStaysHiddenAndTheCentreNeverDisappears) {
  CMainFrame* main = Main();
  wxAuiManager& aui = main->GetAuiManager();
  // Align is hidden before the layout is saved. Afterwards Align is shown and the centre hidden,
  // so the load has to change both panes back and cannot pass by doing nothing.
  aui.GetPane("Align").Hide();
  aui.Update();
  main->SaveLayout();
  aui.GetPane("Align").Show();
  aui.GetPane(CMainFrame::kCentrePane).Hide();
  aui.Update();
  main->LoadLayout();
  EXPECT_FALSE(aui.GetPane("Align").IsShown());
  EXPECT_TRUE(aui.GetPane("Order").IsShown());
  EXPECT_TRUE(aui.GetPane(CMainFrame::kCentrePane).IsShown());
}

TEST_F(ShellWindowsTest, StatusMessageIsHighlightedThenStaysOnTheNormalBackground) {
  CColoredStatusBarCtrl* bar = Main()->GetColoredStatusBar();
  Main()->ShowStatusMessage(L"wire not connected", true);
  EXPECT_EQ(bar->GetStatusText(CColoredStatusBarCtrl::kMessage), "wire not connected");
  EXPECT_EQ(bar->GetMessageColour(), wxColour(255, 128, 128));
  // The highlight ends on its own after a while. The wait keeps events running meanwhile, and the
  // text must outlive the colour.
  EXPECT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return !bar->IsHighlighted(); }, 3000));
  EXPECT_EQ(bar->GetMessageColour(), wxColour(240, 240, 240));
  EXPECT_EQ(bar->GetStatusText(CColoredStatusBarCtrl::kMessage), "wire not connected");
  // Positions are in tenths of the shown unit: 1234 reads as 123.4 and -56 as -5.6.
  Main()->ShowStatusCoordinates(L"1", 1234, -56, CString());
  EXPECT_EQ(bar->GetStatusText(CColoredStatusBarCtrl::kCoordinates), "1  x=123.4  y=-5.6");

  // A long page name is shortened in its middle: the coordinates stay whole in the pane.
  const CString longName = L"Distribution board of the second floor, east wing, lighting circuits";
  Main()->ShowStatusCoordinates(longName, 1234, -56, CString());
  const wxString shown = bar->GetStatusText(CColoredStatusBarCtrl::kCoordinates);
  EXPECT_TRUE(shown.EndsWith("  x=123.4  y=-5.6")) << shown;
  EXPECT_TRUE(shown.StartsWith("Distribut")) << shown;
  // The cut may be marked by the single ellipsis character or by three dots; either will do.
  EXPECT_TRUE(shown.Contains(wxString::FromUTF8("\xE2\x80\xA6")) || shown.Contains("...")) << shown;
  wxRect pane;
  ASSERT_TRUE(bar->GetFieldRect(CColoredStatusBarCtrl::kCoordinates, pane));
  wxClientDC dc(bar);
  dc.SetFont(bar->GetFont());
  // The text is measured in the bar's own font and must leave 8 pixels of the pane free, since the
  // field's rectangle includes its borders.
  EXPECT_LE(dc.GetTextExtent(shown).x, pane.width - 8) << shown;
  Main()->ShowStatusPage(longName);
  EXPECT_LE(dc.GetTextExtent(bar->GetStatusText(CColoredStatusBarCtrl::kCoordinates)).x, pane.width - 8);
}

// Real input: Ctrl+N makes a diagram whose default title block is not in the library.
// The status bar names the missing file and keeps it: the page count that a new window
// shows does not replace it.
TEST_F(ShellWindowsTest, ANewDiagramWithoutItsTitleBlockKeepsSayingSoInTheStatusBar) {
  CMainFrame* main = Main();
  QSettings* settings = QSettings::GetInstance();
  const CString heldTb = settings->GetDefaultTb();
  settings->SetDefaultTb(L"gone.kbx");
  const size_t before = main->GetNotebook()->GetPageCount();
  // Simulated keys go to whichever window has the focus, so the frame is brought to the front and
  // given time to receive it before Ctrl+N.
  main->Raise();
  main->SetFocus();
  testutil::WxTestEnv::Pump(100);
  wxUIActionSimulator sim;
  sim.Char('n', wxMOD_CONTROL);
  const bool opened = testutil::WxTestEnv::WaitUntil([&] { return main->GetNotebook()->GetPageCount() == before + 1; });
  // The setting is put back before the assertion below, because a failed ASSERT leaves the case at
  // once and would pass the missing file on to later cases.
  settings->SetDefaultTb(heldTb);
  ASSERT_TRUE(opened);
  // The new window's page count reaches the status bar after the window opens. This pause gives it
  // the chance to overwrite the message, which is what must not happen.
  testutil::WxTestEnv::Pump(200);
  const wxString said = main->GetColoredStatusBar()->GetStatusText(CColoredStatusBarCtrl::kMessage);
  EXPECT_TRUE(said.Contains("gone.kbx")) << said;
  CDocument* made = main->GetActiveChild() ? main->GetActiveChild()->GetActiveDocument() : nullptr;
  ASSERT_NE(made, nullptr);
  // With the flag cleared, closing the diagram brings up no question about saving, which would
  // block the case.
  made->SetModifiedFlag(false);
  main->ProcessCommand(WxId(Cmd::FileClose));
  ASSERT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return main->GetNotebook()->GetPageCount() == before; }));
  testutil::WxTestEnv::Pump(100);
}

TEST_F(ShellWindowsTest, MessagePopupClosesByItself) {
  QDlgEcho dlg(Main());
  dlg.m_text = L"<Bold>Layer</Bold> is off";
  const auto start = std::chrono::steady_clock::now();
  // Nothing in this case closes the popup; its own ticks do, and it then reports cancel. The lower
  // time limit shows that it stayed up long enough to be read, the upper one that it did not hang.
  EXPECT_EQ(dlg.ShowModal(), wxID_CANCEL);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(dlg.GetTicks(), QDlgEcho::kTicks);
  EXPECT_GE(ms, 900);
  EXPECT_LT(ms, 5000);
  EXPECT_EQ(dlg.GetMessageLabel()->GetLabelText(), "Layer is off");
  // The lone "<" before a blank is text and gets escaped, while the Run element becomes a span and
  // its Foreground attribute is written in lower case.
  EXPECT_EQ(LibraryMarkupToWx(L"a < b <Run Foreground='Red'>c</Run>"), "a &lt; b <span foreground='Red'>c</span>");
}

TEST_F(ShellWindowsTest, AMessageAskedWhileADialogIsOpenBelongsToThatDialog) {
  // Parented to the main frame, it could open behind the modal dialog, out of reach.
  wxDialog outer(Main(), wxID_ANY, "outer", wxDefaultPosition, wxSize(300, 200));
  wxWindow* echoParent = nullptr;
  wxTimer watch;
  // ShowEcho does not return until the popup has closed, so the popup's parent can be read only
  // from within its event loop. A timer firing every 50 ms does that while the popup is up.
  watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (auto* echo = testutil::WxTestEnv::ShownWindow<QDlgEcho>()) echoParent = echo->GetParent();
  });
  testutil::WxTestEnv::RunModal(outer, [&] {
    watch.Start(50);
    ShellUi().ShowEcho(L"Layer is off");
    watch.Stop();
    // The outer dialog is ended once the popup is gone; echoParent still holds the address, which
    // is compared but not followed.
    outer.EndModal(wxID_OK);
  });
  EXPECT_EQ(echoParent, &outer);
}

TEST_F(ShellWindowsTest, ZoomStepsThroughTheListWithinItsLimits) {
  CMainFrame* main = Main();
  struct Case {
    // The zoom may start between two entries of the list. A plain step goes to the nearest entry
    // in its direction, so 7 goes up to 10 and 101 down to 100; a fine step adds or takes 1, so
    // 3000 becomes 3001.
    int current;
    bool up, fine;  // fine: Shift and Ctrl held
    int expected;
    // The box pads the number on the left to four places before the percent sign, hence two blanks
    // before 10 and none before 3000.
    const char* shown;
  };
  const Case cases[] = {
      {100, true, false, 150, " 150%"},   {150, false, false, 100, " 100%"}, {7, true, false, 10, "  10%"},
      {12, false, false, 10, "  10%"},    {10, false, false, 10, "  10%"},    // refused at the bottom
      {3000, true, false, 3000, "3000%"}, // no larger entry
      {3000, true, true, 3001, "3001%"},  {4000, false, false, 3000, "3000%"},
      {5000, true, false, 5000, "5000%"}, // refused at the top
      {5000, false, true, 4999, "4999%"}, {101, false, false, 100, " 100%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << (c.up ? " up" : " down") << (c.fine ? " fine" : ""));
    // The pressed keys are simulated for this scope. Shift and Ctrl both report as held in the
    // fine cases, and no key does in the others.
    CKeyStateScope keys([&](int vk) { return c.fine && (vk == VK_SHIFT || vk == VK_CONTROL); });
    // Setting the zoom directly accepts values that are not in the list, such as 7 or 4000.
    main->SetZoomPercent(c.current);
    EXPECT_EQ(main->GetZoomPercent(), c.current);
    EXPECT_EQ(main->StepZoom(c.up, c.current), c.expected);
    // The box, the returned value and the frame's own zoom must agree after a step, including a
    // refused one, where the old value is written back.
    EXPECT_EQ(main->GetZoomBox()->GetValue(), c.shown);
    EXPECT_EQ(main->GetZoomPercent(), c.expected);
  }
}

TEST_F(ShellWindowsTest, RasterIsFoundByItsLengthOrInsertedAtTheTop) {
  CMainFrame* main = Main();
  wxComboBox* box = main->GetRasterBox();
  const unsigned count = box->GetCount();
  // Lengths are counted in tenths of a millimetre, so 20 is 2.0 mm and 63.5 is 6.35 mm, a quarter
  // of an inch. The entry is found by its length, whatever unit its text uses.
  main->SetRaster(QNumber(20));  // 2 mm
  EXPECT_EQ(box->GetValue(), " 2.0 mm");
  EXPECT_EQ(main->GetRaster(), QNumber(20));
  main->SetRaster(QNumber(63.5));  // 1/4 inch
  EXPECT_EQ(box->GetValue(), "1/4 \"");
  EXPECT_EQ(box->GetCount(), count);

  const QNumber odd(25);  // 2.5 mm is not in the list
  main->SetRaster(odd);
  EXPECT_EQ(box->GetCount(), count + 1);
  // The new entry goes to index 0 and is selected; its text must be the one the dimension
  // formatter makes for the same length.
  EXPECT_EQ(box->GetSelection(), 0);
  EXPECT_EQ(box->GetString(0), wxString(QUtilsConvert::FormatDimension(1, odd).GetString()));
  EXPECT_EQ(main->GetRaster(), odd);
  // Going to another length and back finds the entry inserted before, so the count stays at one
  // more than at the start.
  main->SetRaster(QNumber(20));
  main->SetRaster(odd);
  EXPECT_EQ(box->GetCount(), count + 1) << "inserted once";
  EXPECT_EQ(box->GetSelection(), 0);

  // ChangeValue sends no event, so what is tested is how the empty text is read: as 1, a tenth of
  // a millimetre.
  box->ChangeValue("");
  EXPECT_EQ(main->GetRaster(), QNumber(1)) << "an empty box reads as the smallest length";
}

TEST_F(ShellWindowsTest, LargerFontIsFiveQuartersOfTheMessageFontOnTheWindowAndItsChildren) {
  auto* panel = new wxPanel(Main());
  auto* label = new wxStaticText(panel, wxID_ANY, "Layers");
  auto* inner = new wxPanel(panel);
  // This text lies two levels below the panel, so it shows whether the font reaches children of
  // children.
  auto* deep = new wxStaticText(inner, wxID_ANY, "deep");
  const wxFont base = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  wxFont font;
  SetLargerFont(font, panel, false);
  ASSERT_TRUE(font.IsOk());
  const double ratio = font.GetFractionalPointSize() / base.GetFractionalPointSize();
  // The tolerance leaves room for sizes rounded to whole points: 10 pt times 1.25 is 12.5, and 13
  // pt would make the ratio 1.30, still within 0.08.
  EXPECT_NEAR(ratio, 1.25, 0.08);
  EXPECT_EQ(panel->GetFont(), font);
  EXPECT_NE(label->GetFont(), font) << "children only when asked";
  SetLargerFont(font, panel, true);
  EXPECT_EQ(label->GetFont(), font);
  EXPECT_EQ(deep->GetFont(), font);
  // The panel was made as a child of the shared main frame and would otherwise stay there for the
  // following cases.
  panel->Destroy();
}

TEST_F(ShellWindowsTest, FolderTreeControlKeepsChildrenSortedWithoutRegardToCase) {
  auto* ctrl = new wxTreeCtrl(Main(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTR_HIDE_ROOT | wxTR_DEFAULT_STYLE);
  CWxFolderTree tree(ctrl);
  // Parent 0 stands for the hidden root, so these three become the top entries. A comparison by
  // character code would put "motors" last, behind "Relays", and "ac" behind "DC".
  const auto motors = tree.InsertSorted(0, L"motors");
  tree.InsertSorted(0, L"Cables");
  tree.InsertSorted(0, L"Relays");
  tree.InsertSorted(motors, L"DC");
  const auto ac = tree.InsertSorted(motors, L"ac");
  // The selection is made by the tree's own item value and read back through the control below,
  // which checks that both refer to the same entry.
  tree.SelectItem(ac);
  std::vector<wxString> top;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId c = ctrl->GetFirstChild(ctrl->GetRootItem(), cookie); c.IsOk();
       c = ctrl->GetNextChild(ctrl->GetRootItem(), cookie))
    top.push_back(ctrl->GetItemText(c));
  EXPECT_EQ(top, (std::vector<wxString>{"Cables", "motors", "Relays"}));
  EXPECT_EQ(ctrl->GetItemText(ctrl->GetFirstChild(CWxFolderTree::IdOf(motors), cookie)), "ac");
  EXPECT_EQ(ctrl->GetItemText(ctrl->GetSelection()), "ac");
  ctrl->Destroy();
}

using testutil::EnvScope;

// Every message box the running copy shows is answered at once and its text kept: a
// name it cannot find would otherwise wait for an answer nobody gives.
class MessagesAnswered : public wxModalDialogHook {
 public:
  // Registering puts the hook before each modal dialog the toolkit is about to show. The
  // destructor takes it out again, as the toolkit would otherwise keep calling an object that is
  // gone.
  MessagesAnswered() { Register(); }
  ~MessagesAnswered() override { Unregister(); }
  std::vector<std::string> told;  // UTF-8

 protected:
  // Returning wxID_NONE lets a dialog open as usual. Another value becomes the result of ShowModal
  // without the dialog being shown, so message boxes are answered OK and never appear.
  int Enter(wxDialog* dialog) override {
    auto* message = dynamic_cast<wxMessageDialog*>(dialog);
    if (!message) return wxID_NONE;
    told.push_back(message->GetMessage().utf8_string());
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}
};

// The second start runs under the C locale (no UTF-8 locale, LANG=C) and is given a
// name outside ASCII: the running copy opens that very file without a message, and the
// second start ends with success.
TEST_F(ShellWindowsTest, SecondStartHandsItsFilesToTheRunningCopyAndEnds) {
  MessagesAnswered messages;
  testutil::TempDir dir, homeDir;
  // The runtime and home folders are redirected before the service name is asked for, so the
  // socket and the lock land in temporary folders and do not meet those of a real session.
  EnvScope runtime("XDG_RUNTIME_DIR", dir.path().c_str());
  EnvScope home("HOME", homeDir.path().c_str());
  auto* app = dynamic_cast<KestrovaApp*>(wxTheApp);
  ASSERT_NE(app, nullptr);
  // An ordinary file is put at the socket's path, so listening can succeed only if what lies there
  // is replaced.
  std::ofstream(wxString(KestrovaApp::GetServiceName()).ToStdString()) << "left by a crash";
  ASSERT_TRUE(app->ListenForOtherStarts()) << "a stale socket file is replaced";
  const std::string lock = KestrovaApp::GetInstanceName().ToStdString();
  EXPECT_TRUE(std::filesystem::exists(dir / lock)) << "the instance lock lives in the runtime folder";
  EXPECT_TRUE(std::filesystem::is_empty(homeDir.path())) << "and nothing in the home folder";
  // The bytes C3 9C are the UTF-8 form of a capital U with two dots. The literal is split after
  // them because the "b" that follows is a hex digit and would be read as part of the escape.
  const std::filesystem::path file = dir / std::filesystem::path(std::string("Schaltplan \xC3\x9C" "bersicht.sxe"));
  std::ofstream(file) << testutil::kEmptyDiagram;

  std::shared_ptr<CProcess> second;
  {
    // These scopes end right after the start. The second process keeps the changed environment it
    // was started with, while this process, the running copy, goes back to its own.
    EnvScope real("KESTROVA_TEST", nullptr);  // the second start looks for a running copy
    EnvScope lang("LANG", "C"), all("LC_ALL", "C"), ctype("LC_CTYPE", nullptr);
    second = CProcess::Start(FileSys::ToStoredPath(std::filesystem::path(KESTROVA_BIN_DIR) / "Kestrova"),
                             {FileSys::ToSystemText(FileSys::ToStoredPath(file))});
  }
  ASSERT_NE(second, nullptr);
  const CString handed = FileSys::ToStoredPath(file);
  const auto isOpen = [&] {
    // The document is searched by its full stored path, so a name damaged on the way between the
    // two processes would not match.
    for (CDocument* d : app->GetTemplate(1)->GetDocuments())
      if (d->GetPathName() == handed) return true;
    return false;
  };
  // The running copy is this very process: it can answer the second start only while its events
  // are handled, which the wait does. Blocking on the child instead would leave both waiting for
  // each other.
  EXPECT_TRUE(testutil::WxTestEnv::WaitUntil(isOpen, 30000)) << "the running copy opened the file";
  // The value -1 remains if the process never ends, so the check for 0 cannot pass by accident. It
  // is set again before the third start for the same reason.
  int status = -1;
  EXPECT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return second->HasEnded(&status); }, 30000))
      << "the second start ended";
  EXPECT_EQ(status, 0) << "it did what it was asked";

  // A start without files raises the running copy, which takes the message without
  // complaint (an empty one failed the toolkit's assertion there), and ends with success.
  std::shared_ptr<CProcess> third;
  {
    EnvScope real("KESTROVA_TEST", nullptr);
    third = CProcess::Start(FileSys::ToStoredPath(std::filesystem::path(KESTROVA_BIN_DIR) / "Kestrova"), {});
  }
  ASSERT_NE(third, nullptr);
  status = -1;
  EXPECT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return third->HasEnded(&status); }, 30000));
  EXPECT_EQ(status, 0);
  // Both starts have ended, but a message box they caused could still be on its way; it gets this
  // time to be recorded before the list is expected to be empty.
  testutil::WxTestEnv::Pump(300);
  EXPECT_TRUE(messages.told.empty()) << ::testing::PrintToString(messages.told);
  app->StopListeningForOtherStarts();  // before its runtime folder goes
}

TEST_F(ShellWindowsTest, WithoutARuntimeFolderTheInstanceLockLivesAmongTheSettings) {
  testutil::TempDir config, homeDir;
  EnvScope runtime("XDG_RUNTIME_DIR", nullptr);
  EnvScope settings("XDG_CONFIG_HOME", config.path().c_str());
  EnvScope home("HOME", homeDir.path().c_str());
  EXPECT_EQ(KestrovaApp::GetLockFolder(), wxString((config / "Kestrova").string()));
  {
    // The lock object lives in this block, so it is gone before its folder is removed further
    // down.
    const std::unique_ptr<CInstanceLock> lock = KestrovaApp::MakeInstanceLock();
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->Take(), CInstanceLock::Result::taken);
    EXPECT_TRUE(std::filesystem::exists(config / "Kestrova" / KestrovaApp::GetInstanceName().ToStdString()));
  }
  EXPECT_TRUE(std::filesystem::is_empty(homeDir.path())) << "no lock file in the home folder";

  // Settings that cannot be written (a read-only home): the lock goes to the temporary
  // folder, and the start names no error of its own.
  testutil::NormalUserFiles::MakeOpen(homeDir.path());
  // The folder made by the first half is removed, because it would still be writable even with its
  // parent closed. Without it the program would have to create it anew, which the missing write
  // permission prevents.
  std::filesystem::remove_all(config / "Kestrova");
  std::filesystem::permissions(config.path(), std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                                  std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  {
    testutil::NormalUserFiles user;
    // Root ignores write permissions, and a run as root would still find the folder writable. This
    // is asserted first, since the expectation after it means nothing unless the permissions take
    // effect.
    ASSERT_TRUE(testutil::NormalUserFiles::RightsBite(homeDir.path()));
    EXPECT_EQ(KestrovaApp::GetLockFolder(), wxFileName::GetTempDir());
  }
  // The permissions are given back before the temporary folder goes out of scope.
  std::filesystem::permissions(config.path(), std::filesystem::perms::owner_all);
}

TEST_F(ShellWindowsTest, ActiveViewScrollsWhileThePointerRestsAtTheFramesEdge) {
  CMainFrame* main = Main();
  main->SetSize(100, 100, 900, 700);
  testutil::WxTestEnv::Pump(50);
  CChildFrame* child = main->GetActiveChild();
  ASSERT_NE(child, nullptr);
  FakeViewWindow window(200, 100);
  // The child frame takes ownership of the view and hands back a plain pointer, which stays usable
  // until DestroyView at the end.
  auto* view = static_cast<CScrollView*>(child->AddView(std::make_unique<CScrollView>()));
  view->SetWindow(&window);
  // The sizes are the total, the page and the line. With lines of 10, the step of three lines
  // expected below moves the position by 30.
  view->SetScrollSizes(CSize(2000, 2000), CSize(100, 100), CSize(10, 10));
  CView* before = child->GetActiveView();
  child->SetActiveView(view, false);

  const wxRect r = main->GetScreenRect();
  wxUIActionSimulator sim;
  // Five pixels inside the right edge and halfway down, so the pointer is near one edge only and y
  // has to stay at 0.
  sim.MouseMove(r.GetRight() - 5, r.y + r.height / 2);
  // The simulated pointer arrives with a delay. AutoScrollAtEdge is called directly afterwards, so
  // the position has to be right before the first call.
  ASSERT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return wxGetMousePosition().x == r.GetRight() - 5; }));
  QSettings::GetInstance()->SetUseAutoScroll(0);
  // Twelve calls are more than the ten the dwell needs. They must neither scroll nor count towards
  // the dwell, since nine more calls after switching the setting on still do not move the view.
  for (int i = 0; i < 12; ++i) main->AutoScrollAtEdge();
  EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 0)) << "off in the settings";
  QSettings::GetInstance()->SetUseAutoScroll(1);
  for (int i = 0; i < 9; ++i) main->AutoScrollAtEdge();
  EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 0)) << "not before the dwell";
  main->AutoScrollAtEdge();
  EXPECT_EQ(view->GetScrollPosition(), CPoint(30, 0)) << "three lines to the right";

  sim.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
  ASSERT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return wxGetMousePosition().x == r.x + r.width / 2; }));
  // In the middle of the frame the view stands still and keeps the 30 it has reached.
  main->AutoScrollAtEdge();
  EXPECT_EQ(view->GetScrollPosition(), CPoint(30, 0));
  QSettings::GetInstance()->SetUseAutoScroll(0);
  // The earlier view becomes active again before this one is destroyed, and the view goes before
  // the fake window on the stack that it points to.
  child->SetActiveView(before, false);
  child->DestroyView(view);
}

// Where the toolkit put a menu entry on the screen, read through the toolkit the program is
// linked with (wx shows no geometry of open menus).
struct MenuEntryPlace {
  wxRect entry;  // the entry on the screen
  wxRect menu;   // the menu's window on the screen
  // Stays false when a step of the lookup fails, in which case the rectangles may be empty;
  // callers check it before using them.
  bool shown = false;
};

// The GTK functions are looked up by name in the running process, once each, so the test needs
// neither their headers nor a link to them. A missing function, an item without a widget or a
// closed menu gives a place that is not shown.
MenuEntryPlace PlaceOfMenuEntry(wxMenuItem* item) {
  // Has the layout of the toolkit's rectangle, four ints in this order, because
  // gtk_widget_get_allocation writes straight into it.
  struct Rect {
    int x, y, width, height;
  };
  using GetPtr = void* (*)(void*);
  using GetInt = int (*)(void*);
  using GetRect = void (*)(void*, Rect*);
  using GetOrigin = int (*)(void*, int*, int*);
  static const auto window = reinterpret_cast<GetPtr>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
  static const auto toplevel = reinterpret_cast<GetPtr>(dlsym(RTLD_DEFAULT, "gtk_widget_get_toplevel"));
  static const auto mapped = reinterpret_cast<GetInt>(dlsym(RTLD_DEFAULT, "gtk_widget_get_mapped"));
  static const auto allocation = reinterpret_cast<GetRect>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocation"));
  static const auto origin = reinterpret_cast<GetOrigin>(dlsym(RTLD_DEFAULT, "gdk_window_get_origin"));
  static const auto width = reinterpret_cast<GetInt>(dlsym(RTLD_DEFAULT, "gdk_window_get_width"));
  static const auto height = reinterpret_cast<GetInt>(dlsym(RTLD_DEFAULT, "gdk_window_get_height"));
  MenuEntryPlace place;
  void* widget = item ? static_cast<void*>(item->GetMenuItem()) : nullptr;
  if (!widget || !window || !toplevel || !mapped || !allocation || !origin || !width || !height) return place;
  // An entry has no meaningful place until its menu is on the screen, so an entry that is not
  // mapped ends the lookup here.
  if (!mapped(widget) || !window(widget)) return place;
  Rect a{};
  allocation(widget, &a);
  int x = 0, y = 0;
  // The allocation is relative to the window the entry is drawn in, so that window's origin is
  // added. With an origin of (50, 80) and an allocation at (0, 24) the entry stands at (50, 104).
  origin(window(widget), &x, &y);
  place.entry = wxRect(x + a.x, y + a.y, a.width, a.height);
  // The topmost window of the entry is the popup itself. Its origin and size give the visible
  // area, which can be smaller than the full list of entries when the menu scrolls.
  void* top = window(toplevel(widget));
  if (!top) return place;
  origin(top, &x, &y);
  place.menu = wxRect(x, y, width(top), height(top));
  place.shown = true;
  return place;
}

TEST_F(ShellWindowsTest, TheWindowMenuListsEveryWindowAndAClickActivatesTheOneClicked) {
  CMainFrame* main = Main();
  main->SetSize(50, 50, 1100, 900);
  testutil::WxTestEnv::Pump(50);
  wxUIActionSimulator sim;
  // Opens the menu with Alt+W and waits until the given entry is on the screen. The place is read
  // a second time after the pause, because the menu may still move or grow while it opens.
  auto openWindowMenu = [&](unsigned lastCommand) -> MenuEntryPlace {
    main->Raise();
    main->SetFocus();
    testutil::WxTestEnv::Pump(50);
    sim.Char('w', wxMOD_ALT);
    MenuEntryPlace place;
    testutil::WxTestEnv::WaitUntil(
        [&] {
          place = PlaceOfMenuEntry(main->GetMenuBar()->FindItem(WxId(lastCommand)));
          return place.shown;
        },
        3000);
    testutil::WxTestEnv::Pump(200);  // the menu settles
    return PlaceOfMenuEntry(main->GetMenuBar()->FindItem(WxId(lastCommand)));
  };
  // Opened once while few windows are open, as a user looks at it early.
  const size_t before = main->GetNotebook()->GetPageCount();
  // A menu that kept the size of its first opening would be too short for the entries added below,
  // so this early look is part of the test.
  ASSERT_TRUE(openWindowMenu(Cmd::WindowCloseAll).shown) << "the Window menu opens with Alt+W";
  sim.Char(WXK_ESCAPE);
  testutil::WxTestEnv::Pump(200);

  testutil::TempDir dir;
  std::vector<QSxeDoc*> docs;
  // Eight more windows make the list long enough to show whether the menu grows with it.
  for (int i = 0; i < 8; ++i) {
    docs.push_back(testutil::OpenDiagramInFrame(dir, ("plan" + std::to_string(i) + ".sxe").c_str(), {},
                                                wxSize(1100, 900)));
    ASSERT_NE(docs.back(), nullptr);
  }
  testutil::WxTestEnv::Pump(100);
  // Entries have consecutive commands starting at WindowListFirst, in the order of the tabs. With
  // nine windows the last one is therefore WindowListFirst + 8.
  const size_t count = main->GetNotebook()->GetPageCount();
  ASSERT_EQ(count, before + 8);
  // Every entry lies inside the menu's window: no entry hides behind a scroll arrow.
  const unsigned last = Cmd::WindowListFirst + unsigned(count) - 1;
  const MenuEntryPlace lastPlace = openWindowMenu(last);
  ASSERT_TRUE(lastPlace.shown);
  // Read while the menu is still open from the call above; once it has closed, this would report
  // an entry that is not shown.
  const MenuEntryPlace firstPlace = PlaceOfMenuEntry(main->GetMenuBar()->FindItem(WxId(Cmd::WindowNew)));
  ASSERT_TRUE(firstPlace.shown);
  // The last entry is the one that a menu which is too short would push past its lower edge.
  EXPECT_TRUE(lastPlace.menu.Contains(lastPlace.entry)) << "the menu " << lastPlace.menu.height << " high ends at "
                                                         << lastPlace.menu.GetBottom() << ", its last entry at "
                                                         << lastPlace.entry.GetBottom();
  EXPECT_TRUE(firstPlace.menu.Contains(firstPlace.entry));
  // A click on the entry of the third diagram makes its window the active one.
  const size_t target = before + 2;
  // The entry's text is compared with the tab's tooltip. This makes sure that the command about to
  // be clicked belongs to the tab expected to become active.
  const wxString label = main->GetNotebook()->GetPageToolTip(target);
  wxMenuItem* item = main->GetMenuBar()->FindItem(WxId(Cmd::WindowListFirst + unsigned(target)));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetItemLabelText(), label);
  const MenuEntryPlace place = PlaceOfMenuEntry(item);
  ASSERT_TRUE(place.shown);
  // The click goes to the middle of the entry as the toolkit placed it, so an entry drawn in one
  // place but answering for another would activate the wrong window.
  testutil::WxTestEnv::ClickAt(sim, place.entry.GetPosition() + wxPoint(place.entry.width / 2, place.entry.height / 2));
  EXPECT_TRUE(testutil::WxTestEnv::WaitUntil(
      [&] { return main->GetNotebook()->GetSelection() == int(target); }, 3000))
      << "active: " << main->GetNotebook()->GetSelection() << ", clicked: " << target;
  // The selected tab and the active child are checked apart, since the tab could change without
  // the frame following it.
  EXPECT_EQ(main->GetActiveChild(), main->GetNotebook()->GetPage(target));
  testutil::WxTestEnv::Pump(100);
  for (QSxeDoc* doc : docs) doc->OnCloseDocument();
  testutil::WxTestEnv::Pump(100);
}

// Real input: the Window menu ticks the active window's entry, and only that one.
TEST_F(ShellWindowsTest, TheWindowMenuTicksTheActiveWindow) {
  CMainFrame* main = Main();
  main->SetSize(50, 50, 1100, 900);
  testutil::TempDir dir;
  QSxeDoc* first = testutil::OpenDiagramInFrame(dir, "first.sxe", {}, wxSize(1100, 900));
  QSxeDoc* second = testutil::OpenDiagramInFrame(dir, "second.sxe", {}, wxSize(1100, 900));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  testutil::WxTestEnv::Pump(200);
  wxAuiNotebook* notebook = main->GetNotebook();
  const int count = static_cast<int>(notebook->GetPageCount());
  ASSERT_GE(count, 2);
  // The last two windows are made active one after the other. The second round fails if the tick
  // of the first is left standing, because the list would then hold two numbers.
  for (int active : {count - 2, count - 1}) {
    notebook->SetSelection(active);
    main->Raise();
    main->SetFocus();
    testutil::WxTestEnv::Pump(100);
    wxUIActionSimulator sim;
    sim.Char('w', wxMOD_ALT);
    const unsigned last = Cmd::WindowListFirst + unsigned(count) - 1;
    // The entry of the last window serves as the sign that the menu is open with its whole list.
    ASSERT_TRUE(testutil::WxTestEnv::WaitUntil(
        [&] { return PlaceOfMenuEntry(main->GetMenuBar()->FindItem(WxId(last))).shown; }, 3000));
    testutil::WxTestEnv::Pump(200);
    std::vector<int> ticked;
    for (int i = 0; i < count; ++i) {
      wxMenuItem* item = main->GetMenuBar()->FindItem(WxId(Cmd::WindowListFirst + unsigned(i)));
      ASSERT_NE(item, nullptr);
      // Ticks are collected over the full list instead of looking at the active entry alone, so a
      // wrong extra tick shows up too.
      if (item->IsCheckable() && item->IsChecked()) ticked.push_back(i);
    }
    EXPECT_EQ(ticked, std::vector<int>{active});
    // The menu holds the keyboard while it is open; it has to close before the next round can send
    // Alt+W to the frame.
    sim.Char(WXK_ESCAPE);
    testutil::WxTestEnv::Pump(200);
  }
  first->OnCloseDocument();
  second->OnCloseDocument();
  testutil::WxTestEnv::Pump(100);
}

// Real input: the context menu of the empty page ticks Grid and Frame while they are on.
TEST_F(ShellWindowsTest, TheEmptyPagesMenuTicksGridAndFrameWhileTheyAreOn) {
  CMainFrame* main = Main();
  testutil::TempDir dir;
  QSxeDoc* doc = testutil::OpenDiagramInFrame(dir, "empty.sxe", {}, wxSize(1100, 900));
  ASSERT_NE(doc, nullptr);
  testutil::WxTestEnv::Pump(200);
  auto* view = dynamic_cast<QSxeView*>(main->GetActiveChild()->GetActiveView());
  ASSERT_NE(view, nullptr);
  wxWindow* canvas = main->GetActiveChild()->GetViewWindow();
  ASSERT_NE(canvas, nullptr);
  // Asks the view how it would present the command, the way a menu does before it opens, and reads
  // the tick from the answer without running the command.
  auto isOn = [&](UINT command) {
    CCmdUIState state(command);
    state.DoUpdate(view, false);
    return state.checked == 1;
  };
  // The commands switch their state over, so they are sent only where the state is off; sending
  // them regardless would turn off what is already on.
  for (UINT command : {QCommonView::kCmdShowGrid, QSxeView::kCmdFraming})
    if (!isOn(command)) view->OnCmdMsg(command, CN_COMMAND, nullptr);
  ASSERT_TRUE(isOn(QCommonView::kCmdShowGrid));
  ASSERT_TRUE(isOn(QSxeView::kCmdFraming));

  // An empty value means that the menu never opened or lacked the entry, which is different from
  // an entry found without a tick.
  std::optional<bool> grid, frame;
  // An open context menu keeps the program in its own event loop, so the ticks are read from the
  // opening event. The Escape is queued for after this handler, when the menu is up and can take
  // it.
  auto onOpen = [&](wxMenuEvent& event) {
    if (wxMenu* menu = event.GetMenu()) {
      if (wxMenuItem* item = menu->FindItem(WxId(QCommonView::kCmdShowGrid)))
        grid = item->IsCheckable() && item->IsChecked();
      if (wxMenuItem* item = menu->FindItem(WxId(QSxeView::kCmdFraming)))
        frame = item->IsCheckable() && item->IsChecked();
    }
    canvas->CallAfter([] { wxUIActionSimulator().Char(WXK_ESCAPE); });
    // The event is passed on, so the program's own handling of an opening menu still takes place.
    event.Skip();
  };
  canvas->Bind(wxEVT_MENU_OPEN, onOpen);
  main->Raise();
  testutil::WxTestEnv::Pump(100);
  wxUIActionSimulator sim;
  // A corner of the window, far from any object of the empty page.
  sim.MouseMove(canvas->ClientToScreen(wxPoint(40, canvas->GetClientSize().y - 40)));
  testutil::WxTestEnv::Pump(100);
  // The right click opens the menu as a user would, so the test covers the path from the mouse to
  // the ticks as well as the state of the commands.
  sim.MouseClick(wxMOUSE_BTN_RIGHT);
  EXPECT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return grid.has_value(); }, 3000)) << "the menu opened";
  // The handler refers to variables of this case, so it is taken off the canvas before they end.
  canvas->Unbind(wxEVT_MENU_OPEN, onOpen);
  EXPECT_EQ(grid, std::optional<bool>(true));
  EXPECT_EQ(frame, std::optional<bool>(true));
  testutil::WxTestEnv::Pump(200);
  doc->OnCloseDocument();
  testutil::WxTestEnv::Pump(100);
}

// Real input: the zoom and raster boxes show the active window's values after a symbol
// window with others is closed, and stand empty and disabled with no window left.
TEST_F(ShellWindowsTest, TheZoomAndRasterBoxesFollowTheActiveWindowAndEmptyWithoutOne) {
  CMainFrame* main = Main();
  testutil::TempDir dir;
  QSxeDoc* diagram = testutil::OpenDiagramInFrame(dir, "plan.sxe", {}, wxSize(1100, 900));
  ASSERT_NE(diagram, nullptr);
  testutil::WxTestEnv::Pump(200);
  // Kept as texts, since what the boxes show is what has to come back after the symbol window
  // closes.
  const wxString diagramZoom = main->GetZoomBox()->GetValue(), diagramRaster = main->GetRasterBox()->GetValue();
  ASSERT_FALSE(diagramZoom.empty());
  CDocument* symbol = CAppCore::Get()->NewDocument(3);
  ASSERT_NE(symbol, nullptr);
  testutil::WxTestEnv::Pump(200);
  // The symbol window gets values of its own. The two assertions below make sure that they differ
  // from the diagram's, as otherwise boxes that never changed would pass.
  main->SetZoomPercent(300);
  main->SetRaster(QNumber(10));
  testutil::WxTestEnv::Pump(100);
  const wxString symbolZoom = main->GetZoomBox()->GetValue(), symbolRaster = main->GetRasterBox()->GetValue();
  ASSERT_NE(symbolZoom, diagramZoom);
  ASSERT_NE(symbolRaster, diagramRaster);

  // Ctrl+W closes each window in turn, the symbol's first.
  auto closeActive = [&] {
    // Success is measured by the page count falling below this value, so a Ctrl+W that reaches no
    // window makes the helper return false after three seconds.
    const size_t before = main->GetNotebook()->GetPageCount();
    main->Raise();
    // The focus goes into the active window's canvas, as the boxes in the toolbar could otherwise
    // hold it and take the keys.
    if (CChildFrame* child = main->GetActiveChild())
      if (wxWindow* w = child->GetViewWindow()) w->SetFocus();
    testutil::WxTestEnv::Pump(100);
    wxUIActionSimulator().Char('w', wxMOD_CONTROL);
    return testutil::WxTestEnv::WaitUntil([&] { return main->GetNotebook()->GetPageCount() < before; }, 3000);
  };
  ASSERT_TRUE(closeActive());
  testutil::WxTestEnv::Pump(300);
  EXPECT_EQ(main->GetZoomBox()->GetValue(), diagramZoom);
  EXPECT_EQ(main->GetRasterBox()->GetValue(), diagramRaster);
  EXPECT_TRUE(main->GetZoomBox()->IsEnabled());

  // The last windows go: the boxes are empty and disabled.
  while (main->GetNotebook()->GetPageCount() > 0) ASSERT_TRUE(closeActive());
  // The boxes are updated some time after the last page has gone, so they are read after a pause.
  testutil::WxTestEnv::Pump(300);
  EXPECT_EQ(main->GetZoomBox()->GetValue(), "");
  EXPECT_EQ(main->GetRasterBox()->GetValue(), "");
  EXPECT_FALSE(main->GetZoomBox()->IsEnabled());
  EXPECT_FALSE(main->GetRasterBox()->IsEnabled());
  // A new window brings its values back.
  ASSERT_NE(CAppCore::Get()->NewDocument(1), nullptr);
  // The new diagram also leaves the shared frame with an open window for the next case.
  testutil::WxTestEnv::Pump(300);
  EXPECT_FALSE(main->GetZoomBox()->GetValue().empty());
  EXPECT_TRUE(main->GetZoomBox()->IsEnabled());
}

// Real input: the pointer over a diagram puts its page, zone and place into the status
// bar; a symbol's window made active clears them, and shows its own place under the
// pointer, never the diagram's page; back on the diagram the pane names its page.
TEST_F(ShellWindowsTest, TheStatusBarShowsThePageAndPlaceOfTheActiveWindowOnly) {
  CMainFrame* main = Main();
  CColoredStatusBarCtrl* bar = main->GetColoredStatusBar();
  testutil::TempDir dir;
  QSxeDoc* diagram = testutil::OpenDiagramInFrame(dir, "plan.sxe", {}, wxSize(1100, 900));
  ASSERT_NE(diagram, nullptr);
  testutil::WxTestEnv::Pump(200);
  wxUIActionSimulator sim;
  // Moves the pointer to the middle of the active window. If it already stood there, a single move
  // would cause no event and the pane would keep its old text.
  auto pointAtActiveCanvas = [&] {
    wxWindow* canvas = main->GetActiveChild()->GetViewWindow();
    const wxPoint centre = canvas->ClientToScreen(wxPoint(canvas->GetClientSize().x / 2, canvas->GetClientSize().y / 2));
    // Off and back on, so that the canvas hears a move.
    sim.MouseMove(centre + wxPoint(20, 20));
    testutil::WxTestEnv::Pump(50);
    sim.MouseMove(centre);
    testutil::WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == centre; }, 2000);
    testutil::WxTestEnv::Pump(100);
  };
  auto pane = [&] { return bar->GetStatusText(CColoredStatusBarCtrl::kCoordinates); };
  pointAtActiveCanvas();
  // The page name is followed by a dot and the zone, then by the coordinates, so the prefix shows
  // that both page and zone are there.
  ASSERT_TRUE(pane().StartsWith("/1.")) << pane();
  ASSERT_TRUE(pane().Contains("x=")) << pane();

  CDocument* symbol = CAppCore::Get()->NewDocument(3);
  ASSERT_NE(symbol, nullptr);
  testutil::WxTestEnv::Pump(200);
  // The pointer has not moved over the new canvas yet, so the pane must be empty and not show the
  // diagram's last place.
  EXPECT_EQ(pane(), "");
  pointAtActiveCanvas();
  EXPECT_TRUE(pane().Contains("x=")) << pane();
  EXPECT_FALSE(pane().Contains("/1")) << pane();

  wxAuiNotebook* notebook = main->GetNotebook();
  // The diagram's tab is found by its text, because its number depends on the windows that earlier
  // cases left open.
  for (size_t i = 0; i < notebook->GetPageCount(); ++i)
    if (notebook->GetPageText(i) == "plan.sxe") notebook->SetSelection(i);
  testutil::WxTestEnv::Pump(200);
  // Without a pointer move after the change the page stands alone: no zone and no coordinates,
  // which would be those of another window.
  EXPECT_EQ(pane(), "/1");
  // Every window closed: nothing is left to own the pane.
  while (CChildFrame* child = main->GetActiveChild()) {
    // The document is reached through the active view, and the assertion stops the loop when there
    // is none; otherwise the window would stay and the loop would never end.
    CDocument* doc = child->GetActiveView() ? child->GetActiveView()->GetDocument() : nullptr;
    ASSERT_NE(doc, nullptr);
    // Clearing the flag keeps a changed document from asking about saving, which nobody would
    // answer here.
    doc->SetModifiedFlag(false);
    doc->OnCloseDocument();
    testutil::WxTestEnv::Pump(100);
  }
  testutil::WxTestEnv::Pump(100);
  EXPECT_EQ(pane(), "");
  // An open window is left behind for the following cases, as the loop above closed those that
  // were there before.
  ASSERT_NE(CAppCore::Get()->NewDocument(1), nullptr);
  testutil::WxTestEnv::Pump(100);
}

// The message shown while a file is opened, answered OK once the box has had its idle
// time (in which the Window menu follows the tabs); what the tabs and the Window menu
// show meanwhile is kept.
class MessageWhileOpening : public wxExpectModal<wxMessageDialog> {
 public:
  // Filled by OnInvoked through a pointer, since that method is const and the expectation object
  // is gone once the dialog macro has finished. The case reads it afterwards.
  struct Seen {
    wxString message;
    std::vector<wxString> tabs, tips, windowMenu;
  };
  MessageWhileOpening(CMainFrame* main, Seen* seen) : wxExpectModal<wxMessageDialog>(wxID_OK), m_main(main), m_seen(seen) {}

 protected:
  int OnInvoked(wxMessageDialog* dlg) const override {
    m_seen->message = dlg->GetMessage();
    // The Window menu is brought up to date in idle time, so events run for a moment before
    // anything is read; the message counts as open until this method returns.
    testutil::WxTestEnv::Pump(150);
    wxAuiNotebook* notebook = m_main->GetNotebook();
    for (size_t i = 0; i < notebook->GetPageCount(); ++i) {
      m_seen->tabs.push_back(notebook->GetPageText(i));
      m_seen->tips.push_back(notebook->GetPageToolTip(i));
    }
    // The whole range of window commands is tried and those without an entry are skipped, so the
    // size of the list is the number of entries really in the menu.
    for (unsigned cmd = Cmd::WindowListFirst; cmd <= Cmd::WindowListLast; ++cmd)
      if (wxMenuItem* item = m_main->GetMenuBar()->FindItem(WxId(cmd))) m_seen->windowMenu.push_back(item->GetItemLabelText());
    return wxID_OK;
  }

 private:
  CMainFrame* m_main;
  Seen* m_seen;
};

// A file is opened whose reading brings up a message (a diagram with two
// pages of one name, a damaged file). While the message is up the new tab, its tooltip and
// its entry in the Window menu bear the file's name: an empty one failed the toolkit's
// assertion for a menu entry without a label, which fails the test here.
TEST_F(ShellWindowsTest, AFileThatSaysSomethingWhileOpeningHasItsWindowNamedMeanwhile) {
  std::ifstream in(std::string(KESTROVA_SOURCE_DIR) + "/tests/fixtures/damaged/diagram/page-named-again-in-its-summary.sxe");
  std::string pagesOfOneName((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t second = pagesOfOneName.find("<page name=\"2\">");
  // If the fixture no longer held a second page, the replacement below would have nothing to
  // change, so the case stops here.
  ASSERT_NE(second, std::string::npos);
  // The text searched for is 15 characters long. Exchanging it gives the second page the name of
  // the first and leaves the rest of the diagram as it was.
  pagesOfOneName.replace(second, 15, "<page name=\"1\">");
  struct Case {
    const char* file;
    std::string content;
    // Tells whether the window stays once the message is answered. The damaged file gets a tab
    // while it is read and loses it again.
    bool opens;
    // A part of the message that tells the two cases apart.
    const char* said;
  };
  const Case cases[] = {
      {"pages of one name.sxe", pagesOfOneName, true, "these were renamed"},
      {"damaged.sxe", "<document type=\"Kestrova sxe\" version=\"12\"><pages", false, "damaged"},
  };
  CMainFrame* main = Main();
  testutil::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::filesystem::path path = dir / c.file;
    std::ofstream(path) << c.content;
    const size_t before = main->GetNotebook()->GetPageCount();
    main->Raise();
    main->SetFocus();
    testutil::WxTestEnv::Pump(100);
    MessageWhileOpening::Seen seen;
    // The macro fails the test if no message appears, and hands the one that does to the
    // expectation, which looks around and answers it while the opening is still under way.
    wxTEST_DIALOG(CAppCore::Get()->OpenDocumentFile(FileSys::ToStoredPath(path)), MessageWhileOpening(main, &seen));
    EXPECT_TRUE(seen.message.Contains(c.said)) << seen.message;
    // The tab being opened comes on top of those already there: with one window before, two tabs
    // must be seen for either file.
    ASSERT_EQ(seen.tabs.size(), before + 1) << "the new tab is there while the message is up";
    EXPECT_EQ(seen.tabs.back(), c.file);
    for (const wxString& tab : seen.tabs) EXPECT_FALSE(tab.empty());
    for (const wxString& tip : seen.tips) EXPECT_FALSE(tip.empty());
    EXPECT_EQ(seen.windowMenu.size(), before + 1);
    for (const wxString& entry : seen.windowMenu) EXPECT_FALSE(entry.empty());
    testutil::WxTestEnv::Pump(100);
    // The damaged file must leave the page count where it started, while the renamed diagram adds
    // one.
    EXPECT_EQ(main->GetNotebook()->GetPageCount(), c.opens ? before + 1 : before);
    if (!c.opens) continue;
    CChildFrame* child = main->GetActiveChild();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(main->GetNotebook()->GetPageText(main->GetNotebook()->GetSelection()), c.file);
    EXPECT_TRUE(main->GetTitle().EndsWith(c.file)) << main->GetTitle();
    child->GetActiveDocument()->OnCloseDocument();
    testutil::WxTestEnv::Pump(100);
  }
}

TEST_F(ShellWindowsTest, OpenContainingFolderHandsTheFolderToXdgOpenOrSaysWhyNot) {
  testutil::TempDir dir;
  std::filesystem::create_directories(dir / "plans folder");
  std::filesystem::create_directories(dir / "bin");
  QSxeDoc* doc = testutil::OpenDiagramInFrame(dir, "plans folder/plan.sxe", {});
  ASSERT_NE(doc, nullptr);
  CMainFrame* main = Main();
  // A stand-in for the desktop's opener: it notes its arguments and ends with the code
  // the test asks for.
  const std::filesystem::path opener = dir / "bin" / "xdg-open";
  // The opener leaves its arguments in this file, which is the only way the test learns that it
  // ran and with what.
  const std::filesystem::path noted = dir / "noted.txt";
  auto writeOpener = [&](int code) {
    // The script writes the number of its arguments and the first one. A folder name split at its
    // blank would give 2 and a path ending in "plans", not 1 and the whole path.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << noted.string() << "'\nexit " << code << "\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  };
  // Gives an empty text while the file does not exist, so it can be asked again and again until
  // the opener has written.
  auto read = [&] {
    std::ifstream in(noted);
    std::string text;
    std::getline(in, text);
    return text;
  };
  // The search path holds this one folder, so a real opener on the machine is never started, and
  // removing the script later leaves none to be found.
  EnvScope path("PATH", (dir / "bin").c_str());
  writeOpener(0);
  main->UpdateWindowUI();  // as the idle time after the opening does
  main->ProcessCommand(WxId(MyDoc::kCmdOpenFolder));
  ASSERT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return !read().empty(); }));
  EXPECT_EQ(read(), "1|" + (dir / "plans folder").string()) << "the folder, as one argument";
  testutil::WxTestEnv::Pump(200);

  // An opener that finds no file manager: the user is told, with the folder.
  std::filesystem::remove(noted);
  // The code 3 stands for failure here and must turn up in the message, so that the user can tell
  // how the opener ended.
  writeOpener(3);
  wxString seen;
  // The message can come only after the opener has run and ended. The command is therefore
  // followed by a wait that handles events until the expectation has stored the text.
  wxTEST_DIALOG(
      {
        main->ProcessCommand(WxId(MyDoc::kCmdOpenFolder));
        testutil::WxTestEnv::WaitUntil([&] { return !seen.empty(); });
      },
      ExpectMessage(&seen));
  EXPECT_TRUE(seen.Contains("could not be opened")) << seen;
  EXPECT_TRUE(seen.Contains("plans folder")) << seen;
  EXPECT_TRUE(seen.Contains("3")) << seen;

  // No opener at all.
  std::filesystem::remove(opener);
  // Emptied first, so that the text of the previous failure cannot satisfy the checks below.
  seen.clear();
  // Without an opener the start itself fails and the message comes from within the command, so no
  // wait follows it.
  wxTEST_DIALOG({ main->ProcessCommand(WxId(MyDoc::kCmdOpenFolder)); }, ExpectMessage(&seen));
  EXPECT_TRUE(seen.Contains("could not be opened")) << seen;
  doc->OnCloseDocument();
  testutil::WxTestEnv::Pump(50);
}

}  // namespace

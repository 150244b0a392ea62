// The symbols panel in the running program, with real input: a click on a group tile
// opens its palette, a click on a thumbnail chooses the symbol and starts the symbol
// tool on the open diagram, which places it; the diagram's window then shows it, and
// shows in red the wire the next symbol would be connected into.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include "ExpectMessage.h"
#include "FakeShellUi.h"
#include "DiagramObjects.h"
#include "Surfaces.h"
#include "WxTestEnv.h"
#include "electrical/CElem.h"
#include "electrical/Spoj.h"
#include "dlg/QDlgQuickSearch.h"
#include "panels/QDlgPalette.h"
#include "panels/PropertiesPaneWnd.h"
#include "panels/QFavViewWnd.h"
#include "shell/ColoredStatusBar.h"
#include "shell/WxPaths.h"
#include "shell/WxShellUi.h"
#include <wx/hyperlink.h>
#include <functional>
#include "panels/QFavourites.h"
#include "panels/QPanelSymbolsWnd.h"
#include "shell/CAppCore.h"
#include "shell/ChildFrm.h"
#include "shell/CommandIds.h"
#include "shell/KestrovaApp.h"
#include "panels/QDlgCreateSimilar.h"
#include "panels/QDlgAddFolder.h"
#include <fstream>
#include "TestUtil.h"
#include "FileSys.h"
#include "foundation/QSettings.h"
#include "foundation/QUtilsIO.h"
#include "shell/MainFrm.h"
#include "dlg/QDlgAppSettings.h"
#include "dlg/QTreePropSheet.h"
#include "shell/AppSettings.h"
#include <wx/textctrl.h>
#include "tools/ElemTool.h"
#include "views/MyDoc.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"
#include "views/ViewCanvas.h"

namespace {

using testutil::WxTestEnv;

void ClickAt(wxWindow* window, const wxPoint& client) {
  wxUIActionSimulator sim;
  sim.MouseMove(window->ClientToScreen(client));
  WxTestEnv::Pump(50);
  sim.MouseClick();
  WxTestEnv::Pump(50);
}

// The group's tile clicked as a user clicks it: the pointer stays over the pane, where the
// palette stays up (it goes down when the pointer is elsewhere).
bool OpenGroup(Slon::QPanelSymbolsWnd* panel, int group) {
  Slon::QListSymbols* list = panel->GetList();
  list->ScrollToRow(group);
  WxTestEnv::Pump(50);
  const wxRect tile = list->GetItemRect(group);
  ClickAt(list, wxPoint(tile.x + tile.width / 2, tile.y + tile.height / 2));
  Slon::QDlgPalette* palette = panel->GetPalette();
  return WxTestEnv::WaitUntil([&] { return palette->IsShown() && palette->GetCanvas()->IsShownOnScreen(); });
}

// Turns the real mouse wheel by one notch down (X button 5) or up (button 4) through the
// X test extension that wx is linked with; wxUIActionSimulator has no wheel.
bool TurnWheel(bool down) {
  using OpenDisplay = void* (*)(const char*);
  using FakeButton = int (*)(void*, unsigned, int, unsigned long);
  using DisplayCall = int (*)(void*);
  static const auto open = reinterpret_cast<OpenDisplay>(dlsym(RTLD_DEFAULT, "XOpenDisplay"));
  static const auto button = reinterpret_cast<FakeButton>(dlsym(RTLD_DEFAULT, "XTestFakeButtonEvent"));
  static const auto flush = reinterpret_cast<DisplayCall>(dlsym(RTLD_DEFAULT, "XFlush"));
  static const auto close = reinterpret_cast<DisplayCall>(dlsym(RTLD_DEFAULT, "XCloseDisplay"));
  if (!open || !button || !flush || !close) return false;
  void* display = open(nullptr);
  if (!display) return false;
  button(display, down ? 5 : 4, 1, 0);
  button(display, down ? 5 : 4, 0, 0);
  flush(display);
  close(display);
  return true;
}

class SymbolsPanelWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start(new KestrovaApp)); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }
  // Shows the drawings pane; null when it does not come on screen.
  static Slon::QPanelSymbolsWnd* ShowDrawingsPane(CMainFrame* main) {
    main->OnShowPane(CMainFrame::kPaneDrawings);
    Slon::QPanelSymbolsWnd* panel = nullptr;
    return WxTestEnv::WaitUntil([&] { return (panel = main->GetDrawingsPane()) && panel->IsShownOnScreen(); })
               ? panel
               : nullptr;
  }
  // Gives the pane its drawings folder back and hides it, as the test found them.
  static void PutTheDrawingsPaneBack(CMainFrame* main, Slon::QPanelSymbolsWnd* panel, const CString& drawings) {
    panel->UseChosenFolder(drawings);
    main->GetAuiManager().GetPane(wxString::Format("pane%u", CMainFrame::kPaneDrawings)).Hide();
    main->GetAuiManager().Update();
  }
};

TEST_F(SymbolsPanelWindowTest, ChooseFromThePaletteAndPlaceTheSymbol) {
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  main->SetSize(1200, 800);
  main->OnShowPane(CMainFrame::kPaneSymbols);
  ASSERT_NE(CAppCore::Get()->NewDocument(1), nullptr);
  WxTestEnv::Pump(100);
  auto* view = dynamic_cast<QSxeView*>(main->GetActiveChild()->GetActiveView());
  ASSERT_NE(view, nullptr);

  Slon::QPanelSymbolsWnd* panel = main->GetSymbolsPane();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return panel->GetList()->IsShownOnScreen(); }));
  Slon::QGroupsSymbols& groups = panel->GetLogic().GetGroups();
  int contacts = -1;
  for (int i = 0; i < groups.GetCount(); ++i)
    if (groups.GetAt(i)->GetName() == L"Contacts") contacts = i;
  ASSERT_GE(contacts, 0) << "the starter library is beside the program";

  // The pane's controls stay usable after the frame's idle updates, and a real click
  // on the tile opens the group's palette.
  WxTestEnv::Pump(200);
  Slon::QListSymbols* list = panel->GetList();
  EXPECT_TRUE(list->IsEnabled());
  for (int id : {Slon::QPanelSymbolsWnd::kIdSets, Slon::QPanelSymbolsWnd::kIdSearch})
    if (wxWindow* control = panel->FindWindow(id)) EXPECT_TRUE(control->IsEnabled()) << id;
  list->ScrollToRow(contacts);
  WxTestEnv::Pump(50);
  const wxRect tile = list->GetItemRect(contacts);
  ClickAt(list, wxPoint(tile.x + tile.width / 2, tile.y + tile.height / 2));
  Slon::QDlgPalette* palette = panel->GetPalette();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return palette->IsShown(); }));
  // The click hold-off, less the 200 ms ticks that may have passed since.
  EXPECT_GE(panel->GetLogic().GetHoldOff(), Slon::QPanelSymbols::kClickHoldOff - 5);
  EXPECT_EQ(palette->GetPalette().GetGroupName(), L"Contacts");
  // The size slider gets the height it needs to be drawn, above the thumbnails.
  wxSlider* slider = palette->GetSlider();
  EXPECT_TRUE(slider->IsShown());
  EXPECT_GE(slider->GetSize().y, slider->GetBestSize().y);
  EXPECT_LE(slider->GetRect().GetBottom(), palette->GetCanvas()->GetRect().GetTop());

  // A click on the thumbnail of the normally open contact chooses it.
  int item = -1;
  for (int i = 0; i < palette->GetPalette().GetCount(); ++i)
    if (palette->GetPalette().GetItem(i).text == L"NO contact") item = i;
  ASSERT_GE(item, 0);
  Slon::QPaletteCanvas* thumbs = palette->GetCanvas();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return thumbs->GetPaints() > 0; }));
  thumbs->Scroll(0, 0);
  ClickAt(thumbs, thumbs->GetItemPoint(item));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !palette->IsShown(); }));
  EXPECT_EQ(CAppCore::GetSymbolPath(), L"IEC\\Contacts\\NO contact.zdg") << "no \".\" folder in the path";
  EXPECT_EQ(Tools::CDrawTool::m_nCurrentShape, Tools::kShapeSymbol);

  // The symbol tool places it where the mouse goes down.
  auto* canvas = dynamic_cast<CViewCanvas*>(main->GetActiveChild()->GetViewWindow());
  ASSERT_NE(canvas, nullptr);
  const CPoint at(300, 250);
  Tools::CDrawTool* tool = Tools::CDrawTool::GetCurrentTool();
  tool->OnMouseMove(view, 0, at);
  ASSERT_NE(Tools::QElemTool::m_pInsertedSymbol, nullptr);
  CElem* placed = Tools::QElemTool::m_pInsertedSymbol;
  tool->OnLButtonDown(view, MK_LBUTTON, at);
  tool->OnLButtonUp(view, 0, at);
  EXPECT_EQ(placed->GetRefText(), L"-K1.1");
  view->Select(nullptr);
  canvas->Refresh();

  // On the screen: the contact's dark lines around the point, as the view draws it.
  int dark = 0;
  EXPECT_TRUE(WxTestEnv::WaitUntil(
      [&] {
        WxTestEnv::Pump(20);
        const wxImage shown = WxTestEnv::Capture(canvas);
        if (shown.GetWidth() < at.x + 40 || shown.GetHeight() < at.y + 40) return false;
        dark = 0;
        for (int y = at.y - 30; y < at.y + 30; ++y)
          for (int x = at.x - 30; x < at.x + 30; ++x)
            if (shown.GetRed(x, y) < 90 && shown.GetGreen(x, y) < 90 && shown.GetBlue(x, y) < 90) ++dark;
        return dark > 10;
      },
      5000))
      << dark;

  // The next symbol follows the mouse; over a wire, the window shows the wire it would
  // cut in red.
  const CPoint next(600, 250);
  CPoint d = next;
  view->ClientToDoc(d, true);
  auto* wire = new CSpoj();
  wire->AddPoint(CPoint(d.x, d.y - 300));
  wire->AddPoint(CPoint(d.x, d.y + 300));
  view->GetMyDoc()->Add(wire);
  tool->OnMouseMove(view, 0, CPoint(600, 120));
  CElem* pending = Tools::QElemTool::m_pInsertedSymbol;
  ASSERT_NE(pending, nullptr);
  for (int i = 0; i < 4 && pending->GetTurns() != 0; ++i) tool->OnRButtonDown(view, MK_RBUTTON, CPoint(600, 120));
  tool->OnMouseMove(view, 0, next);
  ASSERT_EQ(view->GetConnectionPreview(), pending);
  CPoint above(d.x, d.y - 200);
  view->DocToClient(above);
  int red = 0;
  EXPECT_TRUE(WxTestEnv::WaitUntil(
      [&] {
        WxTestEnv::Pump(20);
        const wxImage shown = WxTestEnv::Capture(canvas);
        if (shown.GetWidth() < above.x + 5 || shown.GetHeight() < above.y + 5 || above.y < 5) return false;
        red = 0;
        for (int x = above.x - 4; x <= above.x + 4; ++x)
          if (shown.GetRed(x, above.y) > 200 && shown.GetGreen(x, above.y) < 120) ++red;
        return red > 0;
      },
      5000));
  view->ExecuteCommand(QCommonView::kCmdEscape);
  EXPECT_EQ(view->GetConnectionPreview(), nullptr);
  EXPECT_EQ(Tools::QElemTool::m_pInsertedSymbol, nullptr);
  Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
}

TEST_F(SymbolsPanelWindowTest, DrawingsPanelOffersItsNewFolderButtonAndTakesItsFolderFromTheHint) {
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  Slon::QPanelSymbolsWnd* panel = ShowDrawingsPane(main);
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->GetToolbar(), nullptr);
  WxTestEnv::Pump(200);
  EXPECT_TRUE(panel->GetToolbar()->GetToolEnabled(WxId(Slon::QPanelSymbolsWnd::kCmdNewFolder)));

  // Without drawings its hint speaks of drawings, and the folder chosen through it becomes
  // the drawings folder; the symbol library stays.
  QSettings* settings = QSettings::GetInstance();
  const CString library = settings->GetLibPath(), drawings = settings->GetSxePath();
  testutil::TempDir empty, folder;
  panel->UseChosenFolder(FileSys::ToStoredPath(empty.path()));
  EXPECT_TRUE(panel->GetHint()->IsShown());
  wxString hint = panel->GetHint()->GetLabel();  // wrapped to the panel's width
  hint.Replace("\n", " ");
  EXPECT_EQ(hint, "No drawings were found. Click here to choose the folder of your drawings.");
  std::filesystem::create_directories(folder / "Plant");
  std::ofstream(folder / "Plant" / "pump.sxe") << "<document/>";
  panel->UseChosenFolder(FileSys::ToStoredPath(folder.path()));
  EXPECT_EQ(settings->GetSxePath(), FileSys::ToStoredPath(folder.path()));
  EXPECT_EQ(settings->GetLibPath(), library);
  EXPECT_EQ(panel->GetLogic().GetGroups().GetCount(), 1);
  EXPECT_FALSE(panel->GetHint()->IsShown());
  PutTheDrawingsPaneBack(main, panel, drawings);
}

// Real input: a drawings folder the user chose need not exist (a drive that is not
// there). A click on the pane's new-folder button says so, naming the folder, instead of
// asking for a name that then silently came to nothing.
TEST_F(SymbolsPanelWindowTest, NewFolderInADrawingsFolderThatDoesNotExistSaysSo) {
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  Slon::QPanelSymbolsWnd* panel = ShowDrawingsPane(main);
  ASSERT_NE(panel, nullptr);
  QSettings* settings = QSettings::GetInstance();
  const CString drawings = settings->GetSxePath();
  testutil::TempDir dir;
  const std::filesystem::path missing = dir / "Kestrova Samples";
  panel->UseChosenFolder(FileSys::ToStoredPath(missing));
  WxTestEnv::Pump(200);
  wxToolBar* toolbar = panel->GetToolbar();
  ASSERT_NE(toolbar, nullptr);
  // The button is the bar's only tool, at its start.
  ASSERT_EQ(toolbar->GetToolsCount(), 1u);
  const wxPoint button(toolbar->GetToolSize().x / 2 + 2, toolbar->GetClientSize().y / 2);
  main->Raise();
  WxTestEnv::Pump(100);
  wxString seen;
  wxTEST_DIALOG(
      {
        wxUIActionSimulator sim;
        WxTestEnv::ClickAt(sim, toolbar->ClientToScreen(button));
        WxTestEnv::WaitUntil([&] { return !seen.empty(); });
      },
      ExpectMessage(&seen));
  EXPECT_TRUE(seen.Contains("does not exist")) << seen;
  EXPECT_TRUE(seen.Contains(wxString(missing.string()))) << seen;
  EXPECT_FALSE(std::filesystem::exists(missing));
  PutTheDrawingsPaneBack(main, panel, drawings);
}

// The drawings pane follows the drawings folder chosen in Settings, lists the drawings
// lying in that folder itself after its sub-folders, and F5 reads the folder anew.
TEST_F(SymbolsPanelWindowTest, DrawingsPaneFollowsTheSettingsFolderListsItsOwnDrawingsAndF5ReadsItAnew) {
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  Slon::QPanelSymbolsWnd* panel = ShowDrawingsPane(main);
  ASSERT_NE(panel, nullptr);
  QSettings* settings = QSettings::GetInstance();
  const CString drawings = settings->GetSxePath();
  testutil::TempDir folder;
  std::filesystem::create_directories(folder / "Plant");
  std::ofstream(folder / "Plant" / "pump.sxe") << "<document/>";
  std::ofstream(folder / "top.sxe") << "<document/>";
  auto names = [&] {
    std::vector<CString> shown;
    const Slon::QGroupsSymbols& groups = panel->GetLogic().GetGroups();
    for (int i = 0; i < groups.GetCount(); ++i) shown.push_back(groups.GetAt(i)->GetName());
    return shown;
  };

  // Settings > Folders: the drawings folder typed, and a click on OK.
  AppSettings::StorePage(0);
  bool clicked = false;
  wxTheApp->CallAfter([&] {
    QTreePropSheet* sheet = nullptr;
    WxTestEnv::WaitUntil([&] {
      for (wxWindow* w : wxTopLevelWindows)
        if ((sheet = dynamic_cast<QTreePropSheet*>(w)) && sheet->IsShownOnScreen()) return true;
      return false;
    });
    if (!sheet) return;
    WxTestEnv::Pump(150);
    auto* field = dynamic_cast<wxTextCtrl*>(sheet->GetPage(0)->FindWindow(QPDPathPage::kIdSxe));
    wxWindow* ok = sheet->FindWindow(wxID_OK);
    if (!field || !ok) return sheet->EndModal(wxID_CANCEL);
    field->SetValue(wxString(FileSys::ToSystemText(FileSys::ToStoredPath(folder.path())).GetString()));
    wxUIActionSimulator sim;
    sim.MouseMove(ok->ClientToScreen(wxPoint(ok->GetSize().x / 2, ok->GetSize().y / 2)));
    WxTestEnv::Pump(80);
    sim.MouseClick();
    clicked = true;
    if (!WxTestEnv::WaitUntil([&] { return !sheet->IsModal(); }, 5000)) sheet->EndModal(wxID_CANCEL);
  });
  wxCommandEvent setup(wxEVT_MENU, WxId(Cmd::AppSetup));
  main->GetEventHandler()->ProcessEvent(setup);
  EXPECT_TRUE(clicked);
  EXPECT_EQ(settings->GetSxePath(), FileSys::ToStoredPath(folder.path()));
  WxTestEnv::Pump(100);
  EXPECT_EQ(names(), (std::vector<CString>{L"Plant", L"."}));
  EXPECT_TRUE(panel->GetList()->IsShown());
  EXPECT_FALSE(panel->GetHint()->IsShown());

  // A folder made outside the program shows after F5.
  std::filesystem::create_directories(folder / "Valves");
  std::ofstream(folder / "Valves" / "v1.sxe") << "<document/>";
  main->Raise();
  panel->GetList()->SetFocus();
  WxTestEnv::Pump(100);
  wxUIActionSimulator keys;
  keys.Char(WXK_F5);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return names().size() == 3; }, 3000));
  EXPECT_EQ(names(), (std::vector<CString>{L"Plant", L"Valves", L"."}));

  PutTheDrawingsPaneBack(main, panel, drawings);
}

// Real input: the drawings lying in the drawings folder itself show under that folder's
// name, in the pane and in the popup; the popup, beside a drawings pane that shares its
// side with the symbols pane, shows its tiles and their names whole.
TEST_F(SymbolsPanelWindowTest, TheDrawingsOfTheFolderItselfShowUnderItsNameInAPopupThatShowsThemWhole) {
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  main->SetSize(0, 0, 1200, 860);
  main->OnShowPane(CMainFrame::kPaneSymbols);
  Slon::QPanelSymbolsWnd* panel = ShowDrawingsPane(main);
  ASSERT_NE(panel, nullptr);
  QSettings* settings = QSettings::GetInstance();
  const CString drawings = settings->GetSxePath();
  testutil::TempDir dir;
  const std::filesystem::path folder = dir / "Plant drawings";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "pump station.sxe") << "<document/>";
  panel->UseChosenFolder(FileSys::ToStoredPath(folder));
  WxTestEnv::Pump(300);
  Slon::QGroupsSymbols& groups = panel->GetLogic().GetGroups();
  ASSERT_EQ(groups.GetCount(), 1);

  Slon::QListSymbols* list = panel->GetList();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return list->IsShownOnScreen(); }));
  main->Raise();
  WxTestEnv::Pump(100);
  const wxRect tile = list->GetItemRect(0);
  ClickAt(list, wxPoint(tile.x + tile.width / 2, tile.y + tile.height / 2));
  Slon::QDlgPalette* palette = panel->GetPalette();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return palette->IsShown(); }));
  WxTestEnv::Pump(300);
  EXPECT_EQ(palette->GetTitle(), "Plant drawings");
  EXPECT_EQ(palette->GetPalette().GetGroupTitle(), L"Plant drawings");
  // The thumbnail and its name lie whole inside the popup's view, under the heading.
  const Slon::QSymbolsPalette& view = palette->GetPalette();
  ASSERT_EQ(view.GetCount(), 1);
  Slon::QPaletteCanvas* thumbs = palette->GetCanvas();
  thumbs->Scroll(0, 0);
  WxTestEnv::Pump(100);
  const CRect& cell = view.GetItem(0).tile;
  const wxSize room = thumbs->GetClientSize();
  EXPECT_LE(cell.right, room.x) << "the popup is " << palette->GetSize().x << " wide";
  EXPECT_LE(cell.bottom, room.y) << "the popup is " << palette->GetSize().y << " high";
  // On the screen: the heading's dark letters, and the name's under the tile.
  const wxImage shown = WxTestEnv::Capture(thumbs);
  auto darkIn = [&](int top, int bottom) {
    int dark = 0;
    for (int y = std::max(0, top); y < std::min(bottom, shown.GetHeight()); ++y)
      for (int x = 0; x < std::min(cell.right, shown.GetWidth()); ++x)
        if (shown.GetRed(x, y) < 90 && shown.GetGreen(x, y) < 90 && shown.GetBlue(x, y) < 90) ++dark;
    return dark;
  };
  EXPECT_GT(darkIn(cell.bottom - Slon::QSymbolsPalette::kLabelHeight, cell.bottom), 10) << "the file's name";

  palette->Hide();
  PutTheDrawingsPaneBack(main, panel, drawings);
  WxTestEnv::Pump(100);
}

// Real input: Delete on a symbol whose window is open says why it is not deleted and
// what to do, where nothing at all happened; the file stays.
TEST_F(SymbolsPanelWindowTest, DeletingASymbolThatIsOpenInAWindowSaysToCloseItsWindowFirst) {
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  main->SetSize(0, 0, 1200, 800);
  main->OnShowPane(CMainFrame::kPaneSymbols);
  WxTestEnv::Pump(100);
  Slon::QPanelSymbolsWnd* panel = main->GetSymbolsPane();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return panel->GetList()->IsShownOnScreen(); }));
  Slon::QGroupsSymbols& groups = panel->GetLogic().GetGroups();
  int contacts = -1;
  for (int i = 0; i < groups.GetCount(); ++i)
    if (groups.GetAt(i)->GetName() == L"Contacts") contacts = i;
  ASSERT_GE(contacts, 0);
  Slon::QDlgPalette* palette = panel->GetPalette();
  panel->GetLogic().OnClick(contacts);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return palette->IsShown(); }));
  int item = -1;
  for (int i = 0; i < palette->GetPalette().GetCount(); ++i)
    if (palette->GetPalette().GetItem(i).text == L"NO contact") item = i;
  ASSERT_GE(item, 0);
  const CString file = palette->GetPalette().GetFullPath(item);
  palette->Hide();
  CDocument* doc = CAppCore::Get()->OpenDocumentFile(QUtilsIO::WithoutDotFolders(file));
  ASSERT_NE(doc, nullptr);
  WxTestEnv::Pump(200);

  ASSERT_TRUE(OpenGroup(panel, contacts));
  palette->Raise();
  Slon::QPaletteCanvas* thumbs = palette->GetCanvas();
  thumbs->Scroll(0, 0);
  WxTestEnv::Pump(200);
  // A right click on the thumbnail, and Delete, the menu's last entry, chosen with the keys.
  wxUIActionSimulator sim;
  sim.MouseMove(thumbs->ClientToScreen(thumbs->GetItemPoint(item)));
  WxTestEnv::Pump(100);
  auto onOpen = [&](wxMenuEvent& event) {
    thumbs->CallAfter([] {
      wxUIActionSimulator keys;
      keys.Char(WXK_UP);
      wxYield();
      keys.Char(WXK_RETURN);
    });
    event.Skip();
  };
  thumbs->Bind(wxEVT_MENU_OPEN, onOpen);
  wxString seen;
  wxTEST_DIALOG(
      {
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
        WxTestEnv::WaitUntil([&] { return !seen.empty(); }, 5000);
      },
      ExpectMessage(&seen));
  thumbs->Unbind(wxEVT_MENU_OPEN, onOpen);
  EXPECT_TRUE(seen.Contains("Close its window first")) << seen;
  EXPECT_TRUE(seen.Contains("NO contact")) << seen;
  EXPECT_TRUE(FileSys::IsFile(file));
  palette->Hide();
  doc->OnCloseDocument();
  WxTestEnv::Pump(100);
}

// Real input: the last symbol of a symbol set's only group (the symbols lying in the set's
// folder, or a group folder that stays behind empty) deleted from the palette's menu: no
// tile is left, the file goes with the copy a save kept of it
// (".bak"), the palette of the group that is gone goes too, and the pane says that the
// folder holds no symbols, not that no library was found. A library without sets then
// shows its own symbols, whose paths lead into no set that another library left in the
// settings.
TEST_F(SymbolsPanelWindowTest, TheLastSymbolDeletedTakesItsBackupAndItsGroupWithIt) {
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  main->SetSize(0, 0, 1200, 800);
  testutil::TempDir dir;
  QSettings* settings = QSettings::GetInstance();
  const CString starter = settings->GetLibPath();
  const CString starterSet = settings->GetSettingsSymbols()->GetSymbolsSet();
  const int confirm = settings->GetConfirmDelSymbol();
  const std::filesystem::path relay = testutil::SourceDir() / "library" / "IEC" / "Coils and relays" / "Relay coil.zdg";
  settings->SetConfirmDelSymbol(0);
  main->OnShowPane(CMainFrame::kPaneSymbols);
  Slon::QPanelSymbolsWnd* panel = main->GetSymbolsPane();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->GetSets(), nullptr) << "symbol sets are on";
  Slon::QListSymbols* list = panel->GetList();
  Slon::QDlgPalette* palette = panel->GetPalette();
  auto openGroup = [&] {
    const wxRect tile = list->GetItemRect(0);
    ClickAt(list, wxPoint(tile.x + tile.width / 2, tile.y + tile.height / 2));
    return WxTestEnv::WaitUntil([&] { return palette->IsShown() && palette->GetCanvas()->GetPaints() > 0; });
  };
  auto hint = [&] {
    wxString text = panel->GetHint()->GetLabel();  // wrapped to the panel's width
    text.Replace("\n", " ");
    return text;
  };
  // The symbol in the set's folder itself, and in a group folder of the set (which stays,
  // empty).
  for (const char* group : {"", "Relays"}) {
    SCOPED_TRACE(group);
    const std::filesystem::path lib = dir / (std::string("lib") + group);
    std::filesystem::create_directories(lib / "Mine" / group);
    const std::filesystem::path coil = lib / "Mine" / group / "Coil.zdg", backup = lib / "Mine" / group / "Coil.zdg.bak";
    std::filesystem::copy_file(relay, coil);
    std::filesystem::copy_file(coil, backup);
    panel->UseChosenFolder(FileSys::ToStoredPath(lib));
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return list->IsShownOnScreen(); }));
    ASSERT_EQ(panel->GetSets()->GetStringSelection(), "Mine");
    ASSERT_EQ(panel->GetLogic().GetGroups().GetCount(), 1);
    ASSERT_TRUE(openGroup());
    ASSERT_EQ(palette->GetPalette().GetCount(), 1);

    // A right click on the thumbnail, and Delete, the menu's last entry, chosen with the keys.
    Slon::QPaletteCanvas* thumbs = palette->GetCanvas();
    wxUIActionSimulator sim;
    sim.MouseMove(thumbs->ClientToScreen(thumbs->GetItemPoint(0)));
    WxTestEnv::Pump(100);
    auto onOpen = [&](wxMenuEvent& event) {
      thumbs->CallAfter([] {
        wxUIActionSimulator keys;
        keys.Char(WXK_UP);
        wxYield();
        keys.Char(WXK_RETURN);
      });
      event.Skip();
    };
    thumbs->Bind(wxEVT_MENU_OPEN, onOpen);
    IShellUi* program = &ShellUi();
    {
      FakeShellUi ui;  // a failure would be said here, without a box that waits
      sim.MouseClick(wxMOUSE_BTN_RIGHT);
      EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return !std::filesystem::exists(coil); }, 5000)) << "deleted";
      thumbs->Unbind(wxEVT_MENU_OPEN, onOpen);
      WxTestEnv::Pump(100);
      EXPECT_TRUE(ui.messages.empty());
    }
    SetShellUi(program);
    EXPECT_FALSE(std::filesystem::exists(backup)) << "its backup goes with it";
    EXPECT_FALSE(palette->IsShown()) << "the palette of a group that is gone";
    EXPECT_EQ(panel->GetLogic().GetGroups().GetCount(), 0);
    EXPECT_FALSE(list->IsShown()) << "no tile is left";
    EXPECT_TRUE(panel->GetHint()->IsShown());
    EXPECT_EQ(hint(), "No symbols were found in this folder of the symbol library. Click here to choose the folder of "
                      "the symbol library.");
  }

  // A library without sets: its palette's paths are those of its files.
  std::filesystem::create_directories(dir / "loose");
  std::filesystem::copy_file(relay, dir / "loose" / "Lamp.zdg");
  panel->UseChosenFolder(FileSys::ToStoredPath(dir / "loose"));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return list->IsShownOnScreen(); }));
  ASSERT_TRUE(openGroup());
  ASSERT_EQ(palette->GetPalette().GetCount(), 1);
  EXPECT_TRUE(FileSys::IsFile(palette->GetPalette().GetFullPath(0))) << palette->GetPalette().GetFullPath(0).GetString();
  palette->Hide();
  // A library that is not there at all is said so.
  panel->UseChosenFolder(FileSys::ToStoredPath(dir / "gone"));
  EXPECT_EQ(hint(), "No symbol library was found. Click here to choose the folder of the symbol library.");

  settings->SetConfirmDelSymbol(confirm);
  settings->GetSettingsSymbols()->SetSymbolsSet(starterSet);
  panel->UseChosenFolder(starter);
  WxTestEnv::Pump(50);
}

// For wxTEST_DIALOG: the new-folder dialog answered OK with a name.
class NameNewFolder : public wxExpectModalBase<QDlgAddFolder, NameNewFolder> {
 public:
  NameNewFolder(const wchar_t* name, bool* asked) : m_name(name), m_asked(asked) {}

 protected:
  int OnInvoked(QDlgAddFolder* dlg) const override {
    *m_asked = true;
    dlg->SetFolderName(m_name);
    return wxID_OK;
  }

 private:
  const wchar_t* m_name;
  bool* m_asked;
};

// Real input: on a fresh start the drawings folder is "Kestrova" in the documents folder
// that the desktop names (here a German desktop's "Dokumente"), not a folder beside the
// program; it is made when first needed, here by the drawings pane's new-folder button,
// and a diagram is first saved there.
TEST_F(SymbolsPanelWindowTest, AFreshStartKeepsItsDrawingsInKestrovaInTheDesktopsDocumentsFolder) {
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  QSettings* settings = QSettings::GetInstance();
  const CString drawings = settings->GetSxePath();
  const std::filesystem::path home = std::getenv("HOME");
  const std::filesystem::path dirs = std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "user-dirs.dirs";
  std::ofstream(dirs) << "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
  const std::filesystem::path expected = home / "Dokumente" / "Kestrova";
  // The start-up step on a profile without a drawings folder.
  settings->SetSxePath(CString());
  CAppCore::Get()->SetDefaultSamplesPath();
  EXPECT_EQ(FileSys::ToFsPath(settings->GetSxePath()), expected);
  EXPECT_FALSE(std::filesystem::exists(expected)) << "made when first needed, not at the start";

  Slon::QPanelSymbolsWnd* panel = ShowDrawingsPane(main);
  ASSERT_NE(panel, nullptr);
  panel->UseChosenFolder(settings->GetSxePath());
  WxTestEnv::Pump(200);
  wxToolBar* toolbar = panel->GetToolbar();
  ASSERT_NE(toolbar, nullptr);
  const wxPoint button(toolbar->GetToolSize().x / 2 + 2, toolbar->GetClientSize().y / 2);
  main->Raise();
  WxTestEnv::Pump(100);
  bool asked = false;
  wxTEST_DIALOG(
      {
        wxUIActionSimulator sim;
        WxTestEnv::ClickAt(sim, toolbar->ClientToScreen(button));
        WxTestEnv::WaitUntil([&] { return asked; });
      },
      NameNewFolder(L"Pumps", &asked));
  EXPECT_TRUE(std::filesystem::is_directory(expected / "Pumps"));
  EXPECT_EQ(panel->GetLogic().GetGroups().GetCount(), 1) << "the new folder shows";

  // A new diagram's first save starts in it.
  auto* doc = dynamic_cast<MyDoc*>(CAppCore::Get()->NewDocument(1));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(FileSys::ToFsPath(doc->GetDefaultFolder()), expected);
  doc->OnCloseDocument();

  std::filesystem::remove(dirs);
  PutTheDrawingsPaneBack(main, panel, drawings);
  WxTestEnv::Pump(100);
}

TEST_F(SymbolsPanelWindowTest, SpaceInTheTilesHidesThePaletteForTheSearchAndTheWheelCountsAsHovering) {
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  main->OnShowPane(CMainFrame::kPaneSymbols);
  if (!main->GetActiveChild()) ASSERT_NE(CAppCore::Get()->NewDocument(1), nullptr);
  WxTestEnv::Pump(100);
  Slon::QPanelSymbolsWnd* panel = main->GetSymbolsPane();
  ASSERT_NE(panel, nullptr);
  Slon::QListSymbols* list = panel->GetList();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return list->IsShownOnScreen(); }));
  ASSERT_GE(panel->GetLogic().GetGroups().GetCount(), 2);

  // Space with a diagram open: the palette goes, the view gets the keys.
  panel->GetLogic().OnClick(1);
  Slon::QDlgPalette* palette = panel->GetPalette();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return palette->IsShown(); }));
  // Space: the palette goes and the view's symbol search opens (modal, once the key is
  // handled); the user closes it.
  wxKeyEvent space(wxEVT_KEY_DOWN);
  space.m_keyCode = WXK_SPACE;
  space.SetEventObject(list);
  list->GetEventHandler()->ProcessEvent(space);
  bool searchOpened = false;
  wxTheApp->CallAfter([&] {
    QDlgQuickSearch* search = nullptr;
    WxTestEnv::WaitUntil([&] {
      for (wxWindow* w : wxTopLevelWindows)
        if ((search = dynamic_cast<QDlgQuickSearch*>(w)) && search->IsModal()) return true;
      return false;
    });
    if (!search) return;
    searchOpened = true;
    search->EndModal(wxID_CANCEL);
  });
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return searchOpened; }));
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return !palette->IsShown(); }));
  EXPECT_FALSE(panel->GetLogic().IsPaletteShown());

  // The wheel over a tile counts as entering it (the pointer rests on the first tile,
  // so the second one is new to the list).
  list->ScrollToRow(0);
  wxUIActionSimulator().MouseMove(list->ClientToScreen(wxPoint(20, list->GetTileHeight() / 2)));
  WxTestEnv::Pump(100);
  panel->GetLogic().SuppressPopup(0);
  panel->GetLogic().ResetHoverHistory(0);
  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  wheel.SetPosition(wxPoint(20, list->GetTileHeight() + list->GetTileHeight() / 2));
  wheel.m_wheelRotation = 0;
  wheel.m_wheelDelta = 120;
  wheel.SetEventObject(list);
  list->GetEventHandler()->ProcessEvent(wheel);
  EXPECT_TRUE(WxTestEnv::WaitUntil(
      [&] {
        const std::vector<int>& record = panel->GetLogic().GetHoverRecord();
        return std::find(record.begin(), record.end(), 1) != record.end();
      },
      2000));
  Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
}

// A thumbnail dragged onto the page with the button held is placed where the button
// goes up: one undo step, the select tool back, so that Esc leaves it, the next click
// selects it, and Ctrl+Z takes it away.
TEST_F(SymbolsPanelWindowTest, ASymbolDraggedFromThePaletteIsPlacedForGoodAtTheRelease) {
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  main->SetSize(1200, 800);
  main->OnShowPane(CMainFrame::kPaneSymbols);
  MyDoc* doc = dynamic_cast<MyDoc*>(CAppCore::Get()->NewDocument(1));
  ASSERT_NE(doc, nullptr);
  WxTestEnv::Pump(100);
  auto* view = dynamic_cast<QSxeView*>(main->GetActiveChild()->GetActiveView());
  ASSERT_NE(view, nullptr);
  auto* canvas = dynamic_cast<CViewCanvas*>(main->GetActiveChild()->GetViewWindow());
  ASSERT_NE(canvas, nullptr);
  Slon::QPanelSymbolsWnd* panel = main->GetSymbolsPane();
  ASSERT_NE(panel, nullptr);
  Slon::QListSymbols* list = panel->GetList();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return list->IsShownOnScreen(); }));
  Slon::QGroupsSymbols& groups = panel->GetLogic().GetGroups();
  int contacts = -1;
  for (int i = 0; i < groups.GetCount(); ++i)
    if (groups.GetAt(i)->GetName() == L"Contacts") contacts = i;
  ASSERT_GE(contacts, 0);
  WxTestEnv::Pump(200);
  list->ScrollToRow(contacts);
  WxTestEnv::Pump(50);
  const wxRect tile = list->GetItemRect(contacts);
  ClickAt(list, wxPoint(tile.x + tile.width / 2, tile.y + tile.height / 2));
  Slon::QDlgPalette* palette = panel->GetPalette();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return palette->IsShown(); }));
  int item = -1;
  for (int i = 0; i < palette->GetPalette().GetCount(); ++i)
    if (palette->GetPalette().GetItem(i).text == L"NO contact") item = i;
  ASSERT_GE(item, 0);
  Slon::QPaletteCanvas* thumbs = palette->GetCanvas();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return thumbs->GetPaints() > 0; }));
  thumbs->Scroll(0, 0);
  const int objects = doc->GetObjectsFromCurrentLayer()->GetCount();

  // Pressed on the thumbnail, dragged over the page, let go there.
  wxUIActionSimulator sim;
  sim.MouseMove(thumbs->ClientToScreen(thumbs->GetItemPoint(item)));
  WxTestEnv::Pump(50);
  sim.MouseDown();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !palette->IsShown(); }));
  const wxPoint drop(400, 300);
  const wxPoint from = canvas->wxWindow::ScreenToClient(wxGetMousePosition());
  for (int step = 1; step <= 8; ++step) {
    sim.MouseMove(canvas->ClientToScreen(from + (drop - from) * step / 8));
    WxTestEnv::Pump(30);
  }
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Tools::QElemTool::m_pInsertedSymbol != nullptr; }));
  CElem* dropped = Tools::QElemTool::m_pInsertedSymbol;
  sim.MouseUp();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Tools::QElemTool::m_pInsertedSymbol == nullptr; }));
  EXPECT_EQ(Tools::CDrawTool::m_nCurrentShape, Tools::kShapeSelect);
  EXPECT_TRUE(doc->CanUndo()) << "one undo step";
  ASSERT_EQ(doc->GetObjectsFromCurrentLayer()->GetCount(), objects + 1);
  ASSERT_TRUE(doc->VerifyPointer(dropped));
  CPoint at(drop.x, drop.y);
  view->ClientToDoc(at, true);
  EXPECT_LE(std::abs(dropped->GetAxis().x - at.x) + std::abs(dropped->GetAxis().y - at.y), 20);
  const CRect placed = dropped->GetPosition();

  // The mouse moved on brings no next copy; Esc leaves the symbol where it is.
  sim.MouseMove(canvas->ClientToScreen(wxPoint(600, 400)));
  WxTestEnv::Pump(100);
  EXPECT_EQ(Tools::QElemTool::m_pInsertedSymbol, nullptr);
  canvas->SetFocus();
  WxTestEnv::Pump(30);
  sim.Char(WXK_ESCAPE);
  WxTestEnv::Pump(100);
  ASSERT_TRUE(doc->VerifyPointer(dropped));
  EXPECT_EQ(dropped->GetPosition(), placed);
  // The next click on it selects it.
  CPoint body = dropped->GetAxis();
  view->DocToClient(body);
  view->Select(nullptr);
  ClickAt(canvas, wxPoint(body.x, body.y));
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return dropped->GetSelected(); }));
  sim.Char('z', wxMOD_CONTROL);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetObjectsFromCurrentLayer()->GetCount() == objects; }));
  doc->SetModifiedFlag(false);
  doc->OnCloseDocument();
  WxTestEnv::Pump(50);
  Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
}

// A contact and then its coil placed with the mouse on one page show their cross
// references at once: on the page and in a PDF made before any page turn; undo takes the
// coil and its table back together.
TEST_F(SymbolsPanelWindowTest, ACoilPlacedAfterItsContactShowsTheirCrossReferencesAtOnce) {
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  main->SetSize(1200, 800);
  QSettings::GetInstance()->SetLibPath(FileSys::ToStoredPath(testutil::SourceDir() / "library"));
  MyDoc* doc = dynamic_cast<MyDoc*>(CAppCore::Get()->NewDocument(1));
  ASSERT_NE(doc, nullptr);
  WxTestEnv::Pump(100);
  auto* view = dynamic_cast<QSxeView*>(main->GetActiveChild()->GetActiveView());
  auto* canvas = dynamic_cast<CViewCanvas*>(main->GetActiveChild()->GetViewWindow());
  ASSERT_TRUE(view && canvas);
  wxUIActionSimulator sim;
  auto place = [&](const wchar_t* path, wxPoint at) -> CElem* {
    CAppCore::SetSymbolPath(path);
    view->BeginInsertElem();
    sim.MouseMove(canvas->ClientToScreen(at - wxPoint(20, 20)));
    WxTestEnv::Pump(50);
    sim.MouseMove(canvas->ClientToScreen(at));
    if (!WxTestEnv::WaitUntil([&] { return Tools::QElemTool::m_pInsertedSymbol != nullptr; })) return nullptr;
    CElem* symbol = Tools::QElemTool::m_pInsertedSymbol;
    sim.MouseClick();
    WxTestEnv::Pump(100);
    canvas->SetFocus();
    sim.Char(WXK_ESCAPE);
    WxTestEnv::Pump(100);
    return doc->VerifyPointer(symbol) ? symbol : nullptr;
  };
  CElem* contact = place(L"IEC\\Contacts\\NO contact.zdg", wxPoint(300, 300));
  CElem* coil = place(L"IEC\\Coils and relays\\Contactor coil.zdg", wxPoint(550, 300));
  ASSERT_TRUE(contact && coil);
  EXPECT_EQ(contact->GetRefText(), L"-K1.1");
  EXPECT_EQ(coil->GetRefText(), L"-K1");
  ASSERT_NE(coil->GetRefTable(), nullptr) << "the coil's table at once";
  ASSERT_NE(contact->GetRefTable(), nullptr);

  // Printed now: both cross references are on the sheet.
  testutil::TempDir dir;
  const std::filesystem::path pdf = dir / "now.pdf";
  CString error;
  ASSERT_TRUE(view->PrintToFile(FileSys::ToStoredPath(pdf), &error)) << ToUtf8(error);
  std::string text;
  if (FILE* out = popen(("pdftotext '" + pdf.string() + "' -").c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, n);
    pclose(out);
  }
  EXPECT_NE(text.find("-K1.1/1."), std::string::npos) << text;
  EXPECT_NE(text.find("-K1/1."), std::string::npos) << text;

  // Ctrl+Z takes the coil away, and with it the contact's table.
  canvas->SetFocus();
  sim.Char('z', wxMOD_CONTROL);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] {
    const std::vector<CElem*> symbols = testutil::OnPage<CElem>(*dynamic_cast<QSxeDoc*>(doc));
    return symbols.size() == 1 && symbols[0]->GetRefTable() == nullptr;
  }));
  doc->SetModifiedFlag(false);
  doc->OnCloseDocument();
  WxTestEnv::Pump(50);
  CAppCore::SetSymbolPath(CString());
  Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
}

// The palette scrolled with the wheel still shows its thumbnails, and the tooltip of a
// thumbnail is gone while its context menu is open.
TEST_F(SymbolsPanelWindowTest, ThePaletteShowsItsThumbnailsAfterTheWheelAndNoTooltipOverItsMenu) {
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  main->SetSize(1200, 800);
  main->OnShowPane(CMainFrame::kPaneSymbols);
  WxTestEnv::Pump(100);
  Slon::QPanelSymbolsWnd* panel = main->GetSymbolsPane();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return panel->GetList()->IsShownOnScreen(); }));
  Slon::QGroupsSymbols& groups = panel->GetLogic().GetGroups();
  int contacts = -1;
  for (int i = 0; i < groups.GetCount(); ++i)
    if (groups.GetAt(i)->GetName() == L"Contacts") contacts = i;
  ASSERT_GE(contacts, 0);
  ASSERT_TRUE(OpenGroup(panel, contacts));
  Slon::QDlgPalette* palette = panel->GetPalette();
  palette->SetSize(460, 380);
  palette->OnSliderPosition(5);
  Slon::QPaletteCanvas* thumbs = palette->GetCanvas();
  thumbs->Scroll(0, 0);
  WxTestEnv::Pump(200);
  ASSERT_GT(palette->GetPalette().GetContentHeight(), thumbs->GetClientSize().y + 200) << "room to scroll";

  // The wheel over the thumbnails, as the user turns it.
  wxUIActionSimulator sim;
  sim.MouseMove(thumbs->ClientToScreen(wxPoint(thumbs->GetClientSize().x / 2, thumbs->GetClientSize().y / 2)));
  WxTestEnv::WaitUntil([&] { return thumbs->GetScreenRect().Contains(wxGetMousePosition()); }, 1000);
  WxTestEnv::Pump(50);
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(TurnWheel(true));
    WxTestEnv::Pump(30);
  }
  const Slon::QSymbolsPalette& view = palette->GetPalette();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return thumbs->CalcUnscrolledPosition(wxPoint(0, 0)).y > view.GetIconSize(); }))
      << "the wheel scrolls the thumbnails";

  // Every tile wholly in sight shows the dark lines of its symbol.
  const int scrolled = thumbs->CalcUnscrolledPosition(wxPoint(0, 0)).y;
  std::string blank;
  WxTestEnv::WaitUntil(
      [&] {
        WxTestEnv::Pump(50);
        const wxImage shown = WxTestEnv::Capture(thumbs);
        blank.clear();
        int seen = 0;
        for (int i = 0; i < view.GetCount(); ++i) {
          const CRect& tile = view.GetItem(i).tile;
          const int top = tile.top - scrolled, bottom = top + view.GetIconSize();
          if (top < 0 || bottom >= shown.GetHeight() || tile.right >= shown.GetWidth()) continue;
          ++seen;
          int dark = 0;
          for (int y = top; y < bottom; ++y)
            for (int x = tile.left; x < tile.right; ++x)
              if (shown.GetRed(x, y) < 100 && shown.GetGreen(x, y) < 100 && shown.GetBlue(x, y) < 100) ++dark;
          if (dark < 20) blank += " " + wxString(view.GetItem(i).text.GetString()).ToStdString();
        }
        if (seen == 0) blank = "no tile in sight";
        return blank.empty();
      },
      5000);
  EXPECT_EQ(blank, "") << "blank thumbnails after scrolling by " << scrolled;

  // The pointer rests on a thumbnail: its tooltip. A right click opens the menu with the
  // tooltip gone.
  int item = -1;
  for (int i = 0; i < view.GetCount() && item < 0; ++i) {
    const wxPoint at = thumbs->GetItemPoint(i);
    if (at.y > 20 && at.y < thumbs->GetClientSize().y - 20) item = i;
  }
  ASSERT_GE(item, 0);
  sim.MouseMove(thumbs->ClientToScreen(thumbs->GetItemPoint(item) + wxPoint(3, 0)));
  WxTestEnv::Pump(50);
  sim.MouseMove(thumbs->ClientToScreen(thumbs->GetItemPoint(item)));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return thumbs->GetToolTip() != nullptr; }, 2000));
  bool opened = false;
  bool tipOverMenu = true;
  auto onOpen = [&](wxMenuEvent& event) {
    opened = true;
    tipOverMenu = thumbs->GetToolTip() != nullptr;
    thumbs->CallAfter([] { wxUIActionSimulator().Char(WXK_ESCAPE); });
    event.Skip();
  };
  thumbs->Bind(wxEVT_MENU_OPEN, onOpen);
  sim.MouseClick(wxMOUSE_BTN_RIGHT);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return opened; }, 3000));
  thumbs->Unbind(wxEVT_MENU_OPEN, onOpen);
  EXPECT_FALSE(tipOverMenu);
  WxTestEnv::Pump(200);
  palette->OnSliderPosition(3);
  palette->Hide();
  WxTestEnv::Pump(50);
}

// Real input, the toolkit's messages failing the test: a symbol added to the favourites
// from the palette's menu, then placed from the palette and from the favourites pane,
// the pointer moving over the drawing meanwhile as the user's does.
TEST_F(SymbolsPanelWindowTest, AFavouriteFromThePaletteAndSymbolsPlacedFromBoth) {
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  main->SetSize(1200, 800);
  main->OnShowPane(CMainFrame::kPaneSymbols);
  main->OnShowPane(CMainFrame::kPaneFavourites);
  ASSERT_NE(CAppCore::Get()->NewDocument(1), nullptr);
  WxTestEnv::Pump(200);
  auto* view = dynamic_cast<QSxeView*>(main->GetActiveChild()->GetActiveView());
  ASSERT_NE(view, nullptr);
  Slon::QPanelSymbolsWnd* panel = main->GetSymbolsPane();
  QFavViewWnd* favPane = main->GetFavouritesPane();
  ASSERT_TRUE(panel && favPane);
  QFavourites& favourites = CAppCore::Get()->GetFavourites();
  const int before = favourites.GetCount();
  Slon::QGroupsSymbols& groups = panel->GetLogic().GetGroups();
  int coils = -1;
  for (int i = 0; i < groups.GetCount(); ++i)
    if (groups.GetAt(i)->GetName() == L"Coils and relays") coils = i;
  ASSERT_GE(coils, 0);
  Slon::QListSymbols* list = panel->GetList();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return list->IsShownOnScreen(); }));
  wxUIActionSimulator sim;
  auto openPalette = [&] {
    list->ScrollToRow(coils);
    WxTestEnv::Pump(50);
    const wxRect tile = list->GetItemRect(coils);
    ClickAt(list, wxPoint(tile.x + tile.width / 2, tile.y + tile.height / 2));
    Slon::QDlgPalette* palette = panel->GetPalette();
    if (!WxTestEnv::WaitUntil([&] { return palette->IsShown() && palette->GetCanvas()->GetPaints() > 0; })) return -1;
    for (int i = 0; i < palette->GetPalette().GetCount(); ++i)
      if (palette->GetPalette().GetItem(i).text == L"Relay coil") return i;
    return -1;
  };

  // The thumbnail's menu: Add to favourites, chosen with the keys.
  int item = openPalette();
  ASSERT_GE(item, 0);
  Slon::QPaletteCanvas* thumbs = panel->GetPalette()->GetCanvas();
  bool opened = false;
  auto onOpen = [&](wxMenuEvent& event) {
    opened = true;
    thumbs->CallAfter([] {
      wxUIActionSimulator keys;
      for (int key : {WXK_DOWN, WXK_DOWN, WXK_DOWN, WXK_RETURN}) {
        keys.Char(key);
        WxTestEnv::Pump(60);
      }
    });
    event.Skip();
  };
  thumbs->Bind(wxEVT_MENU_OPEN, onOpen);
  sim.MouseMove(thumbs->ClientToScreen(thumbs->GetItemPoint(item)));
  WxTestEnv::Pump(100);
  sim.MouseClick(wxMOUSE_BTN_RIGHT);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return opened && favourites.GetCount() == before + 1; }, 5000));
  thumbs->Unbind(wxEVT_MENU_OPEN, onOpen);
  ASSERT_EQ(favourites.GetCount(), before + 1);
  EXPECT_NE(favourites.GetAt(before).Find(L"Relay coil"), -1) << favourites.GetAt(before).GetString();

  // Placed from the palette, then from the favourites pane, each with a click on the page.
  auto* canvas = dynamic_cast<CViewCanvas*>(main->GetActiveChild()->GetViewWindow());
  ASSERT_NE(canvas, nullptr);
  auto placeAt = [&](const wxPoint& at) {
    for (int step = 0; step < 8; ++step) {
      sim.MouseMove(canvas->ClientToScreen(at + wxPoint(12 * (8 - step), 6 * (8 - step))));
      WxTestEnv::Pump(40);
    }
    sim.MouseMove(canvas->ClientToScreen(at));
    WxTestEnv::Pump(100);
    sim.MouseClick();
    WxTestEnv::Pump(150);
    view->ExecuteCommand(QCommonView::kCmdEscape);
    WxTestEnv::Pump(50);
  };
  const int placedBefore = view->GetMyDoc()->GetObjectsFromCurrentLayer()->GetCount();
  item = openPalette();
  ASSERT_GE(item, 0);
  thumbs = panel->GetPalette()->GetCanvas();
  ClickAt(thumbs, thumbs->GetItemPoint(item));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !panel->GetPalette()->IsShown(); }));
  placeAt(wxPoint(300, 250));
  const wxRect cell = favPane->GetCellRect(before);
  ClickAt(favPane, wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2));
  EXPECT_EQ(Tools::CDrawTool::m_nCurrentShape, Tools::kShapeSymbol);
  placeAt(wxPoint(500, 250));
  EXPECT_EQ(view->GetMyDoc()->GetObjectsFromCurrentLayer()->GetCount(), placedBefore + 2);
  Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
  favourites.RemoveAt(before);
  view->GetMyDoc()->SetModifiedFlag(false);
}

// Real input: the symbols pane sharing its side with the drawings pane is short; a click
// on the lowest tile in sight opens its palette, which stays while the pointer rests
// there (it went at the next tick: the pointer was below the palette's area).
TEST_F(SymbolsPanelWindowTest, AShortSymbolsPaneKeepsThePaletteOfItsLowestTile) {
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  main->SetSize(1200, 800);
  main->OnShowPane(CMainFrame::kPaneSymbols);
  Slon::QPanelSymbolsWnd* drawings = ShowDrawingsPane(main);
  ASSERT_NE(drawings, nullptr);
  const CString drawingsFolder = QSettings::GetInstance()->GetSxePath();
  Slon::QPanelSymbolsWnd* panel = main->GetSymbolsPane();
  ASSERT_NE(panel, nullptr);
  Slon::QListSymbols* list = panel->GetList();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return list->IsShownOnScreen(); }));
  WxTestEnv::Pump(200);
  list->ScrollToRow(0);
  WxTestEnv::Pump(50);
  // The tile at the foot of the list, a few pixels above the pane's bottom.
  const wxPoint at(list->GetClientSize().x / 2, list->GetClientSize().y - 8);
  const int lowest = list->VirtualHitTest(at.y);
  ASSERT_GE(lowest, 0);
  ClickAt(list, at);
  Slon::QDlgPalette* palette = panel->GetPalette();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return palette->IsShown(); }));
  WxTestEnv::Pump(3 * Slon::QPanelSymbols::kTimerMs + 200);
  EXPECT_TRUE(palette->IsShown()) << "the pointer rests on the tile at " << list->ClientToScreen(at).y
                                  << ", the pane ends at " << panel->GetScreenRect().GetBottom();
  EXPECT_EQ(palette->GetPalette().GetGroupName(), panel->GetLogic().GetGroups().GetAt(lowest)->GetName());
  palette->Hide();
  PutTheDrawingsPaneBack(main, drawings, drawingsFolder);
  WxTestEnv::Pump(50);
}

// Real input: a placed symbol saved as a copy into the library through the property
// pane's link shows in its group's palette at once, without the refresh (F5); the status
// bar names the file as the file system writes it.
TEST_F(SymbolsPanelWindowTest, ASymbolSavedToTheLibraryFromThePropertyPaneShowsInThePaletteAtOnce) {
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  main->SetSize(0, 0, 1200, 800);
  testutil::TempDir dir;
  const CString starter = QSettings::GetInstance()->GetLibPath();
  std::filesystem::create_directories(dir / "lib" / "IEC" / "Relays");
  std::filesystem::copy_file(FileSys::ToFsPath(starter) / "IEC" / "Coils and relays" / "Relay coil.zdg",
                             dir / "lib" / "IEC" / "Relays" / "Relay coil.zdg");
  QSettings::GetInstance()->SetLibPath(FileSys::ToStoredPath(dir / "lib"));
  main->RefreshLibraryPanes();
  main->OnShowPane(CMainFrame::kPaneSymbols);
  main->OnShowPane(CMainFrame::kPaneProperties);
  ASSERT_NE(CAppCore::Get()->NewDocument(1), nullptr);
  WxTestEnv::Pump(200);
  auto* view = dynamic_cast<QSxeView*>(main->GetActiveChild()->GetActiveView());
  ASSERT_NE(view, nullptr);
  Slon::QPanelSymbolsWnd* panel = main->GetSymbolsPane();
  ASSERT_NE(panel, nullptr);
  Slon::QListSymbols* list = panel->GetList();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return list->IsShownOnScreen(); }));
  // The names the palette of the Relays group shows, opened with a click on its tile.
  auto relays = [&] {
    std::vector<CString> names;
    Slon::QGroupsSymbols& groups = panel->GetLogic().GetGroups();
    for (int i = 0; i < groups.GetCount(); ++i) {
      if (groups.GetAt(i)->GetName() != L"Relays") continue;
      list->ScrollToRow(i);
      WxTestEnv::Pump(50);
      const wxRect tile = list->GetItemRect(i);
      ClickAt(list, wxPoint(tile.x + tile.width / 2, tile.y + tile.height / 2));
      Slon::QDlgPalette* palette = panel->GetPalette();
      if (!WxTestEnv::WaitUntil([&] { return palette->IsShown() && palette->GetCanvas()->GetPaints() > 0; })) break;
      for (int k = 0; k < palette->GetPalette().GetCount(); ++k) names.push_back(palette->GetPalette().GetItem(k).text);
    }
    return names;
  };
  ASSERT_EQ(relays(), std::vector<CString>{L"Relay coil"});
  Slon::QPaletteCanvas* thumbs = panel->GetPalette()->GetCanvas();
  ClickAt(thumbs, thumbs->GetItemPoint(0));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !panel->GetPalette()->IsShown(); }));
  auto* canvas = dynamic_cast<CViewCanvas*>(main->GetActiveChild()->GetViewWindow());
  ASSERT_NE(canvas, nullptr);
  wxUIActionSimulator sim;
  sim.MouseMove(canvas->ClientToScreen(wxPoint(320, 260)));
  WxTestEnv::Pump(100);
  sim.MouseMove(canvas->ClientToScreen(wxPoint(300, 250)));
  WxTestEnv::Pump(100);
  sim.MouseClick();
  WxTestEnv::Pump(150);
  view->ExecuteCommand(QCommonView::kCmdEscape);
  Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
  const std::vector<CElem*> placed = testutil::OnPage<CElem>(*dynamic_cast<QSxeDoc*>(view->GetMyDoc()));
  ASSERT_EQ(placed.size(), 1u);
  view->Select(placed[0]);
  WxTestEnv::Pump(300);

  // The link below the property grid, clicked; the chooser answers a new name.
  wxHyperlinkCtrl* link = nullptr;
  std::function<void(wxWindow*)> find = [&](wxWindow* w) {
    for (wxWindow* child : w->GetChildren()) {
      if (auto* l = dynamic_cast<wxHyperlinkCtrl*>(child); l && l->GetLabel() == "Save a copy to the library") link = l;
      find(child);
    }
  };
  find(main->GetPropertiesWindow());
  ASSERT_NE(link, nullptr);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return link->IsShownOnScreen(); }));
  const std::filesystem::path copy = dir / "lib" / "IEC" / "Relays" / "Copied relay.zdg";
  WxShellUi::SetChooserRunner([&](bool, const wxString&, const wxString&) { return WxPathText(FileSys::ToStoredPath(copy)); });
  WxTestEnv::ClickMiddle(sim, link);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return std::filesystem::exists(copy); }, 5000));
  WxShellUi::SetChooserRunner({});
  WxTestEnv::Pump(200);
  auto* bar = dynamic_cast<CColoredStatusBarCtrl*>(main->GetStatusBar());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetMessage(), L"Saving " + FromUtf8(copy.native())) << "a path as the file system writes it";

  std::vector<CString> after = relays();
  std::sort(after.begin(), after.end(), [](const CString& a, const CString& b) { return a.str() < b.str(); });
  EXPECT_EQ(after, (std::vector<CString>{L"Copied relay", L"Relay coil"})) << "without F5";
  panel->GetPalette()->Hide();
  view->GetMyDoc()->SetModifiedFlag(false);
  QSettings::GetInstance()->SetLibPath(starter);
  main->RefreshLibraryPanes();
  WxTestEnv::Pump(50);
}

// Every text of the library dialogs shows translated, the caption included.
TEST_F(SymbolsPanelWindowTest, LibraryDialogsShowNoUntranslatedKeys) {
  wxWindow* main = wxTheApp->GetTopWindow();
  ASSERT_NE(main, nullptr);
  auto untranslated = [](wxWindow* dialog) {
    std::vector<wxString> keys;
    if (auto* tlw = dynamic_cast<wxTopLevelWindow*>(dialog); tlw && tlw->GetTitle().StartsWith("ids_"))
      keys.push_back(tlw->GetTitle());
    for (wxWindow* child : dialog->GetChildren())
      if (child->GetLabel().StartsWith("ids_")) keys.push_back(child->GetLabel());
    return keys;
  };
  for (bool drawings : {false, true}) {
    SimilarRequest request;
    request.name = L"K1";
    request.drawings = drawings;
    QDlgCreateSimilar similar(main, request);
    similar.InitDialog();
    EXPECT_EQ(untranslated(&similar), std::vector<wxString>{}) << drawings;
    EXPECT_EQ(similar.GetTitle(), drawings ? "Create similar drawing" : "Create similar symbol");
    EXPECT_EQ(similar.GetDefaultItem(), similar.FindWindow(wxID_OK)) << "Enter confirms";
  }
  QDlgAddFolder folder(main);
  folder.InitDialog();
  EXPECT_EQ(untranslated(&folder), std::vector<wxString>{});
  EXPECT_EQ(folder.GetDefaultItem(), folder.FindWindow(wxID_OK)) << "Enter confirms";
}

}  // namespace

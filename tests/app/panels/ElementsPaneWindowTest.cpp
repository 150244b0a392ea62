// The elements pane and the favourites pane in the running program, with real input:
// a file clicked in the library's file list becomes the symbol to insert and starts
// the symbol tool; a file dragged onto the favourites pane shows there and is in the
// favourites file after exit. The file listing itself is checked without a window.
#include <gtest/gtest.h>

#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FileSys.h"
#include "TestUtil.h"
#include "WxTestEnv.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QSettings.h"
#include "panels/QElemsView.h"
#include "panels/QFavViewWnd.h"
#include "panels/QFavourites.h"
#include "shell/QDlgTextTooltip.h"
#include "shell/CAppCore.h"
#include "shell/ChildFrm.h"
#include "shell/CommandIds.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "tools/CDrawTool.h"

namespace {

namespace fs = std::filesystem;
using testutil::WxTestEnv;

TEST(ElementsPaneFiles, OnlySymbolFilesByNameWithoutTheirExtension) {
  testutil::TempDir dir;
  for (const char* f : {"b.zdg", "A.vnqd", "c.ZDG", "notes.txt", "sub/d.zdg", "a2.zdg"}) {
    fs::create_directories((dir / f).parent_path());
    std::ofstream(dir / f) << "x";
  }
  std::vector<std::string> listed;
  for (const QElemsView::SymbolFile& f : QElemsView::ListSymbolFiles(FileSys::ToStoredPath(dir.path())))
    listed.push_back(ToUtf8(f.name) + ":" + std::to_string(f.type));
  EXPECT_EQ(listed, (std::vector<std::string>{"A:2", "a2:1", "b:1"}));
  EXPECT_EQ(QElemsView::FilePath(L"IEC\\Contacts", L"NO contact", SupItem_Zdg), L"IEC\\Contacts\\NO contact.zdg");
  EXPECT_EQ(QElemsView::FilePath(L"PLC", L"CPU", SupItem_Vnqd), L"PLC\\CPU.vnqd");
}

fs::path FavsFile() { return FileSys::ToFsPath(QFavourites::GetFilePath()); }

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

wxTreeItemId ChildNamed(wxTreeCtrl* tree, const wxTreeItemId& parent, const wxString& name) {
  wxTreeItemIdValue cookie;
  for (wxTreeItemId c = tree->GetFirstChild(parent, cookie); c.IsOk(); c = tree->GetNextChild(parent, cookie))
    if (tree->GetItemText(c) == name) return c;
  return wxTreeItemId();
}

wxPoint CentreOf(wxTreeCtrl* tree, const wxTreeItemId& item) {
  wxRect r;
  tree->GetBoundingRect(item, r, true);
  return tree->ClientToScreen(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
}

class ElementsPaneWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::error_code ec;
    fs::remove(FavsFile(), ec);
    ASSERT_TRUE(WxTestEnv::Start(new KestrovaApp));
  }
  static void TearDownTestSuite() {
    WxTestEnv::Stop();
    // The favourites are saved at exit.
    if (!Expected().empty()) EXPECT_NE(ReadAll(FavsFile()).find(Expected()), std::string::npos) << ReadAll(FavsFile());
  }
  static std::string& Expected() {
    static std::string line;
    return line;
  }
};

TEST_F(ElementsPaneWindowTest, AClickedFileStartsTheSymbolToolAndADraggedOneBecomesAFavourite) {
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  main->SetSize(1200, 800);
  main->OnShowPane(CMainFrame::kPaneElements);
  main->OnShowPane(CMainFrame::kPaneFavourites);
  ASSERT_NE(CAppCore::Get()->NewDocument(1), nullptr);
  QElemsView* pane = nullptr;
  QFavViewWnd* favourites = nullptr;
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] {
    pane = main->GetElemsPane();
    favourites = main->GetFavouritesPane();
    return pane && favourites && pane->IsShownOnScreen() && favourites->IsShownOnScreen();
  }));
  WxTestEnv::Pump(200);
  const int favouritesBefore = CAppCore::Get()->GetFavourites().GetCount();

  // The folder IEC\Contacts lists its files without choosing one.
  wxTreeCtrl* folders = pane->GetFolderTree();
  EXPECT_TRUE(folders->IsEnabled());  // the frame's command routing leaves the trees alone
  const wxTreeItemId iec = ChildNamed(folders, folders->GetRootItem(), "IEC");
  ASSERT_TRUE(iec.IsOk()) << "the starter library is beside the program";
  folders->Expand(iec);
  const wxTreeItemId contacts = ChildNamed(folders, iec, "Contacts");
  ASSERT_TRUE(contacts.IsOk());
  CAppCore::SetSymbolPath(L"before");
  Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
  folders->SelectItem(contacts);
  WxTestEnv::Pump(100);
  EXPECT_EQ(pane->GetCurrentFolder(), L"IEC\\Contacts");
  wxTreeCtrl* files = pane->GetFileTree();
  EXPECT_EQ(CAppCore::GetSymbolPath(), L"before");
  EXPECT_EQ(Tools::CDrawTool::m_nCurrentShape, Tools::kShapeSelect);
  const wxTreeItemId no = ChildNamed(files, files->GetRootItem(), "NO contact");
  const wxTreeItemId nc = ChildNamed(files, files->GetRootItem(), "NC contact");
  ASSERT_TRUE(no.IsOk() && nc.IsOk());
  EXPECT_TRUE(pane->GetSelectedFilePath().IsEmpty());

  // A click on a file: the symbol tool places it.
  files->ScrollTo(no);
  wxUIActionSimulator sim;
  sim.MouseMove(CentreOf(files, no));
  WxTestEnv::Pump(50);
  sim.MouseClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return CAppCore::GetSymbolPath() == L"IEC\\Contacts\\NO contact.zdg"; }));
  EXPECT_EQ(Tools::CDrawTool::m_nCurrentShape, Tools::kShapeSymbol);

  // Dragged onto the favourites pane, the other file becomes a favourite.
  files->ScrollTo(nc);
  WxTestEnv::Pump(50);
  const wxPoint from = CentreOf(files, nc);
  const wxRect target = favourites->GetScreenRect();
  const wxPoint to(target.x + target.width / 2, target.y + target.height / 2);
  sim.MouseMove(from);
  WxTestEnv::Pump(50);
  sim.MouseDown();
  WxTestEnv::Pump(50);
  for (int i = 1; i <= 10; ++i) {
    sim.MouseMove(from + (to - from) * i / 10);
    WxTestEnv::Pump(30);
  }
  EXPECT_TRUE(pane->IsDragging());
  sim.MouseUp();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return CAppCore::Get()->GetFavourites().GetCount() == favouritesBefore + 1; }));
  EXPECT_FALSE(pane->IsDragging());
  EXPECT_EQ(CAppCore::Get()->GetFavourites().GetAt(favouritesBefore), L"IEC\\Contacts\\NC contact.zdg");

  // The pane shows its thumbnail: dark lines of the contact inside its cell.
  const wxRect cell = favourites->GetCellRect(favouritesBefore);
  int dark = 0;
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] {
    favourites->Refresh();
    WxTestEnv::Pump(20);
    const wxImage shown = WxTestEnv::Capture(favourites);
    dark = 0;
    for (int y = cell.y; y < cell.GetBottom() && y < shown.GetHeight(); ++y)
      for (int x = cell.x; x < cell.GetRight() && x < shown.GetWidth(); ++x)
        if (shown.GetRed(x, y) < 90 && shown.GetGreen(x, y) < 90 && shown.GetBlue(x, y) < 90) ++dark;
    return dark > 5;
  })) << dark;
  Expected() = "IEC\\Contacts\\NC contact.zdg";

  // The pointer over the thumbnail shows its name in the pane's text tooltip, below and
  // left of the cell's centre; off the pane the tooltip hides and keeps the name.
  const wxPoint centre(cell.x + cell.width / 2, cell.y + cell.height / 2);
  sim.MouseMove(favourites->ClientToScreen(centre));
  QDlgTextTooltip* tip = favourites->GetTooltip();
  ASSERT_NE(tip, nullptr);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return tip->IsShownOnScreen(); }));
  EXPECT_EQ(tip->GetText(), L"NC contact");
  EXPECT_EQ(tip->GetScreenPosition(),
            favourites->ClientToScreen(centre + wxPoint(-QFavView::kTooltipOffset, QFavView::kTooltipOffset)));
  sim.MouseMove(favourites->ClientToScreen(wxPoint(-20, -20)));
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return !tip->IsShown(); }));
  EXPECT_EQ(tip->GetText(), L"NC contact");

  if (CView* view = main->GetActiveChild() ? main->GetActiveChild()->GetActiveView() : nullptr)
    view->OnCmdMsg(32787, CN_COMMAND, nullptr);
  Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
}

}  // namespace

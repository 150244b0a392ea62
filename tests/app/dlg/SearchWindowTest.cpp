// Finding by typing in the running program, with real input: the search pane (Ctrl+F)
// lists what "k1" finds over both pages of a diagram and Down goes to K12 on page 2;
// Space in the drawing opens the quick symbol search, where "rel" lists the relay coil
// and a double click on it makes the symbol tool current with that symbol.
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>

#include "FileSys.h"
#include "TestUtil.h"
#include "WxTestEnv.h"
#include "dlg/QDlgQuickSearch.h"
#include "dlg/QDlgSearch.h"
#include "electrical/CElem.h"
#include "foundation/QSettings.h"
#include "shell/CAppCore.h"
#include "shell/ChildFrm.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "tools/CDrawTool.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"
#include "views/ViewCanvas.h"

namespace {

namespace fs = std::filesystem;
using testutil::WxTestEnv;

class SearchWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start(new KestrovaApp)); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }

  void SetUp() override {
    main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
    ASSERT_NE(main, nullptr);
    main->SetSize(1200, 900);
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
    savedLib = QSettings::GetInstance()->GetLibPath();
    fs::create_directories(dir / "lib" / "Relays");
    fs::create_directories(dir / "lib" / "Motors");
    fs::copy_file(testutil::SourceDir() / "library" / "IEC" / "Coils and relays" / "Relay coil.zdg",
                  dir / "lib" / "Relays" / "Relay coil.zdg");
    fs::copy_file(testutil::SourceDir() / "library" / "IEC" / "Contacts" / "NO contact.zdg",
                  dir / "lib" / "Motors" / "Contact.zdg");
    QSettings::GetInstance()->SetLibPath(FileSys::ToStoredPath(dir / "lib"));
  }
  void TearDown() override {
    QSettings::GetInstance()->SetLibPath(savedLib);
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
  }

  // Page 1: a note "see k1" and M3 of the type "relay K1"; page 2: K12. Written and
  // opened in the frame.
  QSxeDoc* Open() {
    const CString path = FileSys::ToStoredPath(dir / "search.sxe");
    {
      QSxeDoc doc;
      doc.m_bAutoDelete = false;
      if (!doc.OnNewDocument()) return nullptr;
      doc.AddText(CRect(3000, 3000, 3000, 3000), 1, L"see k1");
      Place(doc, L"M3", L"relay K1");
      doc.AddPageByName(L"2");
      doc.SetCurrentPage(1, true);
      Place(doc, L"K12", L"T1");
      doc.SetCurrentPage(0, true);
      if (!doc.WriteToFile(path)) return nullptr;
    }
    auto* doc = dynamic_cast<QSxeDoc*>(CAppCore::Get()->OpenDocumentFile(path));
    WxTestEnv::Pump(80);
    return doc;
  }
  static void Place(QSxeDoc& doc, const wchar_t* ref, const wchar_t* type) {
    CAppCore::SetSymbolPath(L"Relays\\Relay coil.zdg");
    auto* symbol = dynamic_cast<CElem*>(doc.InsertElem(Tools::kKindSymbol, CRect(1000, 1000, 1000, 1000)));
    ASSERT_NE(symbol, nullptr);
    symbol->SetRefText(ref);
    symbol->SetTypeText(type);
  }
  CViewCanvas* Canvas() {
    CChildFrame* child = main->GetActiveChild();
    return child ? dynamic_cast<CViewCanvas*>(child->GetViewWindow()) : nullptr;
  }
  QSxeView* View() {
    CViewCanvas* canvas = Canvas();
    return canvas ? dynamic_cast<QSxeView*>(canvas->GetView()) : nullptr;
  }
  void MoveTo(const wxPoint& at) {
    sim.MouseMove(at);
    WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == at; });
    WxTestEnv::Pump(40);
  }
  void ClickIn(wxWindow* w, const wxPoint& client) {
    MoveTo(w->ClientToScreen(client));
    sim.MouseClick();
    WxTestEnv::Pump(100);
  }
  void Close(QSxeDoc* doc) {
    doc->SetModifiedFlag(false);
    doc->OnCloseDocument();
    WxTestEnv::Pump(50);
  }

  CMainFrame* main = nullptr;
  testutil::TempDir dir;
  CString savedLib;
  wxUIActionSimulator sim;
};

TEST_F(SearchWindowTest, TypingInTheSearchPaneAndDownGoesToTheObjectOnItsPage) {
  QSxeDoc* doc = Open();
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(Canvas(), nullptr);
  ClickIn(Canvas(), wxPoint(600, 500));
  ASSERT_EQ(doc->GetCurrentPageIndex(), 0);

  sim.Char('f', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return main->GetPaneWindow(CMainFrame::kPaneSearch) != nullptr; }));
  auto* pane = dynamic_cast<QDlgSearch*>(main->GetPaneWindow(CMainFrame::kPaneSearch));
  ASSERT_NE(pane, nullptr);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return pane->IsShownOnScreen(); }));
  ClickIn(pane->GetField(), wxPoint(10, pane->GetField()->GetSize().y / 2));
  sim.Text("k1");
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return pane->GetList()->GetItemCount() == 3u; }));
  EXPECT_EQ(pane->GetResults().GetLabel(0), L"K12");
  EXPECT_EQ(pane->GetResults().GetLabel(1), L"relay K1");
  EXPECT_EQ(pane->GetResults().GetLabel(2), L"see k1");

  sim.Char(WXK_DOWN);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetCurrentPageIndex() == 1; }));
  EXPECT_EQ(pane->GetList()->GetSelection(), 0);
  auto* selected = dynamic_cast<CElem*>(View()->GetSelection().GetFirstSelected());
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->GetRefText(), L"K12");
  // The next Down goes back to page 1; the entries stay.
  sim.Char(WXK_DOWN);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetCurrentPageIndex() == 0; }));
  EXPECT_EQ(pane->GetList()->GetItemCount(), 3u);

  Close(doc);
  EXPECT_EQ(pane->GetResults().GetCount(), 0) << "a closed document leaves nothing behind";
}

// While a report page is shown the search pane searches the drawing pages all the same;
// an entry turns the window to its drawing page.
TEST_F(SearchWindowTest, TheSearchPaneFindsOnTheDrawingPagesWhileAReportPageIsShown) {
  QSxeDoc* doc = Open();
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(doc->AddSpecialPage(PAGE_TYPE_LOP, 1), 2);
  doc->SetCurrentPage(2, false);
  doc->UpdateViewForCurrentPage();
  WxTestEnv::Pump(80);
  ASSERT_EQ(View(), nullptr) << "the report view shows the page";
  main->OnShowPane(CMainFrame::kPaneSearch);
  auto* pane = dynamic_cast<QDlgSearch*>(main->GetPaneWindow(CMainFrame::kPaneSearch));
  ASSERT_NE(pane, nullptr);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return pane->IsShownOnScreen(); }));
  ClickIn(pane->GetField(), wxPoint(10, pane->GetField()->GetSize().y / 2));
  sim.Text("k1");
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return pane->GetList()->GetItemCount() == 3u; }));
  EXPECT_EQ(pane->GetResults().GetLabel(0), L"K12");

  sim.Char(WXK_DOWN);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetCurrentPageIndex() == 1 && View() != nullptr; }));
  auto* selected = dynamic_cast<CElem*>(View()->GetSelection().GetFirstSelected());
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->GetRefText(), L"K12");
  EXPECT_EQ(pane->GetList()->GetItemCount(), 3u);
  Close(doc);
}

TEST_F(SearchWindowTest, SpaceInTheDrawingFindsALibrarySymbolToInsert) {
  QSxeDoc* doc = Open();
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(Canvas(), nullptr);
  ClickIn(Canvas(), wxPoint(600, 500));
  Canvas()->SetFocus();
  WxTestEnv::Pump(30);

  // The dialog is modal: the user's part runs inside it.
  bool opened = false;
  wxString typedRow, folderRow;
  wxTheApp->CallAfter([&] {
    QDlgQuickSearch* dlg = nullptr;
    WxTestEnv::WaitUntil([&] {
      for (wxWindow* w : wxTopLevelWindows)
        if ((dlg = dynamic_cast<QDlgQuickSearch*>(w)) && dlg->IsShownOnScreen()) return true;
      dlg = nullptr;
      return false;
    });
    if (!dlg) return;
    opened = true;
    WxTestEnv::Pump(100);
    sim.Text("re");
    WxTestEnv::Pump(150);
    if (dlg->GetList()->GetRowCount() != 0) return dlg->EndModal(wxID_CANCEL);
    sim.Text("l");
    WxTestEnv::WaitUntil([&] { return dlg->GetList()->GetRowCount() == 2; });
    typedRow = wxString(dlg->GetList()->GetRowText(0).GetString());
    folderRow = wxString(dlg->GetList()->GetRowText(1).GetString());
    // By name: the coil, then its folder.
    const wxPoint row(60, QuickSearchListCtrl::kRowHeight / 2);
    MoveTo(dlg->GetList()->ClientToScreen(row));
    sim.MouseDblClick();
    WxTestEnv::WaitUntil([&] { return !dlg->IsModal(); }, 3000);
    if (dlg->IsModal()) dlg->EndModal(wxID_CANCEL);
  });
  sim.Char(' ');
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return opened && Tools::CDrawTool::m_nCurrentShape == 13; }));
  EXPECT_EQ(typedRow, "Relay coil") << "a symbol by its name, without its extension";
  EXPECT_EQ(folderRow, "Relays (Relays)");
  EXPECT_EQ(CAppCore::GetSymbolPath(), L"Relays\\Relay coil.zdg");
  Close(doc);
}

// Find a symbol lists what it found by name, as the palette does, not in the order of
// the library's folders.
TEST_F(SearchWindowTest, FindASymbolListsItsResultsByName) {
  for (const char* name : {"Motors/Relay motor.zdg", "Relays/Alarm relay.zdg"})
    fs::copy_file(dir / "lib" / "Relays" / "Relay coil.zdg", dir / "lib" / name);
  QDlgQuickSearch dlg(main);
  std::vector<wxString> rows;
  WxTestEnv::RunModal(dlg, [&] {
    MoveTo(dlg.ClientToScreen(wxPoint(4, 4)));
    sim.Text("rela");
    WxTestEnv::WaitUntil([&] { return dlg.GetList()->GetRowCount() == 4; }, 3000);
    for (int row = 0; row < dlg.GetList()->GetRowCount(); ++row)
      rows.push_back(wxString(dlg.GetList()->GetRowText(row).GetString()));
    sim.Char(WXK_ESCAPE);
  });
  EXPECT_EQ(rows, (std::vector<wxString>{"Alarm relay", "Relay coil", "Relay motor", "Relays (Relays)"}));
}

// Too few letters are told how many it takes, and a folder inside another is shown with
// its path as the desktop writes it.
TEST_F(SearchWindowTest, FindASymbolSaysHowManyLettersItNeedsAndWritesFoldersWithSlashes) {
  fs::create_directories(dir / "lib" / "IEC" / "Contacts");
  fs::copy_file(dir / "lib" / "Motors" / "Contact.zdg", dir / "lib" / "IEC" / "Contacts" / "Contactor.zdg");
  QDlgQuickSearch dlg(main);
  wxString afterOne, afterTwo, afterThree;
  std::vector<wxString> rows;
  WxTestEnv::RunModal(dlg, [&] {
    MoveTo(dlg.ClientToScreen(wxPoint(4, 4)));
    sim.Text("c");
    WxTestEnv::Pump(100);
    afterOne = dlg.GetFolderText()->GetLabel();
    sim.Text("o");
    WxTestEnv::Pump(100);
    afterTwo = dlg.GetFolderText()->GetLabel();
    sim.Text("n");
    WxTestEnv::WaitUntil([&] { return dlg.GetList()->GetRowCount() == 3; }, 3000);
    afterThree = dlg.GetFolderText()->GetLabel();
    for (int row = 0; row < dlg.GetList()->GetRowCount(); ++row)
      rows.push_back(wxString(dlg.GetList()->GetRowText(row).GetString()));
    sim.Char(WXK_ESCAPE);
  });
  EXPECT_EQ(afterOne, "Type at least 3 letters to find a symbol.");
  EXPECT_EQ(afterTwo, afterOne);
  EXPECT_EQ(afterThree, "");
  EXPECT_EQ(rows, (std::vector<wxString>{"Contact", "Contactor", "Contacts (IEC/Contacts)"}));
}

}  // namespace

// The library catalogue: its page layout at 1/250 inch on the print data's paper (columns,
// rows, pages, a paper too small for a cell, caption sizes), the symbols of the ticked
// folders, a symbol that does not load in a framed empty cell, a two-page catalogue as a
// PDF, and its window in the running program under real input.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/print.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <fstream>
#include <sstream>

#include "FileSys.h"
#include "PrinterInfo.h"
#include "SettingsTestUtil.h"
#include "Surfaces.h"
#include "TestUtil.h"
#include "WxTestEnv.h"
#include "documents/QDocVnq.h"
#include "documents/QDocZdg.h"
#include "documents/QFontCollection.h"
#include "drawing/DrawRect.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "panels/QPrntSymView.h"
#include "panels/QPrntSymViewWnd.h"
#include "shell/CAppCore.h"
#include "shell/CheckTreeCtrl.h"
#include "shell/ChildFrm.h"
#include "shell/CommandIds.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "views/QSxeDoc.h"

namespace {

namespace fs = std::filesystem;

CString Stored(const fs::path& p) { return FileSys::ToStoredPath(p); }

// A part symbol: a filled square around its centre, with the default type given.
void WriteSymbol(const fs::path& path, const CString& type = CString()) {
  fs::create_directories(path.parent_path());
  QDocZdg symbol;
  symbol.OnNewDocument();
  auto* square = new QRect(CRect(-100, -100, 100, 100), CDrawObj::shapeRectangle);
  ObjProps props = square->GetObjProps();
  props.m_fillColor = RGB(0, 0, 0);
  props.SetBrush(true);
  square->SetObjProps(props);
  symbol.Add(square);
  if (!type.IsEmpty()) symbol.SetDefType(type);
  ASSERT_TRUE(symbol.WriteToFile(Stored(path)));
}

// The library: two symbols and a damaged one at the top, a text file, a hidden "_CONF"
// folder, and Motors with a symbol, an IC symbol and a folder AC of ten symbols.
void WriteLibrary(const fs::path& root) {
  WriteSymbol(root / "a.zdg", L"24V DC");
  std::ofstream(root / "b broken.zdg") << "<damaged";
  WriteSymbol(root / "c.zdg");
  std::ofstream(root / "notes.txt") << "no symbol";
  WriteSymbol(root / "_CONF" / "hidden.zdg");
  WriteSymbol(root / "Motors" / "m1.zdg");
  QFontCollection fonts;
  QDocVnq ic(&fonts);
  ASSERT_TRUE(ic.WriteToFile(Stored(root / "Motors" / "ic.vnqd")));
  for (int i = 0; i < 10; ++i) WriteSymbol(root / "Motors" / "AC" / ("ac" + std::to_string(i) + ".zdg"));
}

TEST(LibraryPrintLayout, CellsPagesAndCaptionsFollowThePaperAndTheDensity) {
  // A4 is 2067 x 2923 units; inside the margins 1867 x 2723.
  struct Case {
    CSize paper;
    int density, side, columns, rows;
  };
  for (const Case& c : {Case{{2067, 2923}, 3, 622, 3, 4}, Case{{2067, 2923}, 4, 466, 4, 5},
                        Case{{2067, 2923}, 6, 311, 6, 8}, Case{{2923, 2067}, 3, 622, 4, 3},
                        Case{{2067, 2923}, 9, 311, 6, 8}}) {
    SCOPED_TRACE(c.density);
    const auto layout = QPrntSymView::ComputeLayout(c.paper, c.density);
    EXPECT_EQ(layout.side, c.side);
    EXPECT_EQ(layout.columns, c.columns);
    EXPECT_EQ(layout.rows, c.rows);
    EXPECT_EQ(layout.cells, c.columns * c.rows);
  }
  const auto a4 = QPrntSymView::ComputeLayout({2067, 2923}, 3);
  for (auto [symbols, pages] : {std::pair{0, 0}, {10, 1}, {12, 1}, {13, 2}, {25, 3}}) EXPECT_EQ(a4.Pages(symbols), pages);
  // A paper with no room inside its margins has no cells and no pages, whatever the count.
  for (CSize tiny : {CSize(200, 2923), CSize(2067, 150), CSize(202, 202)}) {
    const auto none = QPrntSymView::ComputeLayout(tiny, 6);
    EXPECT_EQ(none.cells, 0);
    EXPECT_EQ(none.Pages(5), 0);
  }
  for (auto [density, extent] : {std::pair{3, 250}, {4, 333}, {5, 416}, {6, 500}})
    EXPECT_EQ(QPrntSymView::CaptionExtent(density), extent);
}

TEST(LibraryPrintLayout, ThePaperIsThePrintDatasTurnedToPortrait) {
  EXPECT_EQ(QPrntSymView::PrintDataPaper(), CSize(2067, 2923)) << "A4 without print data";
  DEVMODE letter;
  letter.dmPaperSize = DMPAPER_LETTER;
  letter.dmOrientation = DMORIENT_LANDSCAPE;
  PrinterInfo::SetPrinterDefaults(letter);
  EXPECT_EQ(QPrntSymView::PrintDataPaper(), CSize(2126, 2746)) << "216 x 279 mm";
  PrinterInfo::SetPrinterDefaults(std::nullopt);
}

class LibraryPrintTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    QSettings::GetInstance()->SetLang(L"english");
    WriteLibrary(dir / "lib");
    QSettings::GetInstance()->SetLibPath(Stored(dir / "lib"));
    doc.m_bAutoDelete = false;
    ASSERT_TRUE(doc.OnNewDocument());
    view = std::make_unique<QPrntSymView>();
    doc.AddView(view.get());
    view->OnInitialUpdate();
  }
  void TearDown() override {
    doc.RemoveView(view.get());
    view.reset();
    QTranslator::DeleteTranslator();
    FreshSettingsTest::TearDown();
  }
  CCheckTree& Tree() { return view->GetTree(); }
  IFolderTree::Item Find(IFolderTree::Item parent, const CString& text) {
    for (auto item : Tree().GetChildren(parent))
      if (Tree().GetText(item) == text) return item;
    return 0;
  }

  testutil::TempDir dir;
  QPrntSymDoc doc;
  std::unique_ptr<QPrntSymView> view;
};

TEST_F(LibraryPrintTest, TickedFoldersGiveTheirOwnSymbolFilesAndTheCounts) {
  const auto root = view->GetRootItem();
  EXPECT_EQ(Tree().GetText(root), L"All");
  EXPECT_EQ(Tree().GetChildren(0).size(), 1u);
  const auto motors = Find(root, L"Motors");
  ASSERT_NE(motors, 0);
  EXPECT_EQ(Tree().GetChildren(root).size(), 1u) << "no \"_CONF\"";
  EXPECT_FALSE(view->HasCounts());
  EXPECT_EQ(doc.GetTitle(), L"Symbol Library");

  // The root alone: the symbol files lying directly in the library folder.
  Tree().SetChecked(root, true);
  Tree().SetChecked(motors, false);
  view->OnTicked();
  EXPECT_EQ(view->GetSymbols(), (std::vector<CString>{L"a.zdg", L"b broken.zdg", L"c.zdg"}));
  EXPECT_EQ(view->GetSymbolsText(), L"Symbols:  3");
  EXPECT_EQ(view->GetPagesText(), L"Pages:  1");

  // All: 3 + 2 + 10 symbols, 12 cells a page at three across.
  Tree().SetChecked(root, true);
  view->OnTicked();
  ASSERT_EQ(view->GetSymbols().size(), 15u);
  EXPECT_EQ(view->GetSymbols()[3], L"Motors\\ic.vnqd");
  EXPECT_EQ(view->GetSymbols()[5], L"Motors\\AC\\ac0.zdg");
  EXPECT_EQ(view->GetPageCount(), 2);
  view->SetDensity(6);
  EXPECT_EQ(view->GetPagesText(), L"Pages:  1");
}

// The number of pixels darker than light grey in the rectangle.
int DarkPixels(const CImageSurface& image, const CRect& r) {
  int dark = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (GetRValue(image.GetPixel(x, y)) < 128) ++dark;
  return dark;
}

TEST_F(LibraryPrintTest, ASymbolThatDoesNotLoadLeavesItsCellFramedAndEmpty) {
  Tree().SetChecked(view->GetRootItem(), true);
  view->OnTicked();
  // A4 at 50 dots per inch: a unit is a fifth of a pixel, a cell 124 pixels wide.
  CImageSurface page(413, 585, RGB(255, 255, 255), 50);
  view->PrintPage(&page.GetDC(), 1);
  auto cellInside = [](int column) {
    const int left = (100 + 622 * column) / 5, top = 100 / 5;
    // Below the caption, inside the frame.
    return CRect(left + 10, top + 40, left + 114, top + 114);
  };
  auto frame = [](int column) {
    const int left = (100 + 622 * column) / 5;
    return CRect(left, 20 + 60, left + 2, 20 + 64);  // a piece of the cell's left edge
  };
  EXPECT_GT(DarkPixels(page, cellInside(0)), 200) << "a.zdg drawn";
  EXPECT_EQ(DarkPixels(page, cellInside(1)), 0) << "the damaged symbol's cell is empty";
  EXPECT_GT(DarkPixels(page, frame(1)), 0) << "but framed";
  EXPECT_GT(DarkPixels(page, cellInside(2)), 200) << "c.zdg drawn";
}

std::string RunTool(const std::string& command) {
  const fs::path out = fs::temp_directory_path() / ("kestrova-tool-" + std::to_string(::getpid()) + ".txt");
  EXPECT_EQ(std::system((command + " > '" + out.string() + "' 2>&1").c_str()), 0) << command;
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  fs::remove(out);
  return text.str();
}

TEST_F(LibraryPrintTest, ATwoPageCatalogueAsPdfHasTheHeadingCaptionsAndPageNumbers) {
  Tree().SetChecked(view->GetRootItem(), true);
  view->OnTicked();
  const fs::path pdf = dir / "catalogue.pdf";
  CString error;
  ASSERT_TRUE(view->PrintToPdf(Stored(pdf), &error)) << error.GetString();
  const std::string info = RunTool("pdfinfo '" + pdf.string() + "'");
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  EXPECT_NE(info.find("595.2"), std::string::npos) << "A4 portrait: " << info;
  const std::string text = RunTool("pdftotext -raw '" + pdf.string() + "' -");
  EXPECT_NE(text.find((dir / "lib").string()), std::string::npos) << "the heading: " << text;
  EXPECT_NE(text.find("Type: 24V DC"), std::string::npos) << "the type is named as one: " << text;
  EXPECT_EQ(text.find("Reference:"), std::string::npos) << text;
  // The folders of a caption are set apart with "/", as paths are shown.
  EXPECT_NE(text.find("Motors / m1"), std::string::npos) << text;
  EXPECT_NE(text.find("Motors / AC / ac9"), std::string::npos) << text;
  EXPECT_EQ(text.find('\\'), std::string::npos) << "no backslash: " << text;
  EXPECT_NE(text.find("Page 1"), std::string::npos);
  EXPECT_NE(text.find("Page 2"), std::string::npos);

  // Nothing ticked: nothing to print, and no file.
  Tree().SetChecked(view->GetRootItem(), false);
  view->OnTicked();
  EXPECT_FALSE(view->PrintToPdf(Stored(dir / "empty.pdf"), &error));
  EXPECT_FALSE(fs::exists(dir / "empty.pdf"));
}

// The running program: the command opens the catalogue's tab and a second one comes back
// to it; a click on the root's box shows the counts; the preview opens and closes.
class LibraryPrintWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(testutil::WxTestEnv::Start(new KestrovaApp)); }
  static void TearDownTestSuite() { testutil::WxTestEnv::Stop(); }
  static void Command(CMainFrame* main, unsigned id) {
    wxCommandEvent command(wxEVT_MENU, WxId(id));
    main->GetEventHandler()->ProcessEvent(command);
    testutil::WxTestEnv::Pump(50);
  }
  static void Click(wxUIActionSimulator& sim, const wxPoint& at) {
    sim.MouseMove(at);
    testutil::WxTestEnv::Pump(80);
    sim.MouseClick();
    testutil::WxTestEnv::Pump(80);
  }
};

TEST_F(LibraryPrintWindowTest, TheCommandOpensOneTabWhoseTicksCountAndWhosePreviewOpensAndCloses) {
  testutil::TempDir dir;
  WriteLibrary(dir / "lib");
  QSettings::GetInstance()->SetLibPath(Stored(dir / "lib"));
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  main->SetSize(1100, 800);
  const size_t tabsBefore = main->GetNotebook()->GetPageCount();
  Command(main, 33011);
  ASSERT_EQ(main->GetNotebook()->GetPageCount(), tabsBefore + 1);
  CChildFrame* child = main->GetActiveChild();
  ASSERT_NE(child, nullptr);
  auto* wnd = dynamic_cast<QPrntSymViewWnd*>(child->GetViewWindow());
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(main->GetNotebook()->GetPageText(main->GetNotebook()->GetPageIndex(child)), "Symbol Library");
  Command(main, 33011);
  EXPECT_EQ(main->GetNotebook()->GetPageCount(), tabsBefore + 1) << "the open catalogue is reused";
  EXPECT_EQ(main->GetActiveChild(), child);

  wxUIActionSimulator sim;
  ASSERT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return wnd->IsShownOnScreen(); }));
  testutil::WxTestEnv::Pump(150);
  EXPECT_EQ(wnd->GetSymbolsText()->GetLabel(), "");
  EXPECT_FALSE(wnd->GetPreviewButton()->IsEnabled()) << "nothing to preview yet";
  const wxPoint previewAt = wnd->GetPreviewButton()->GetScreenPosition();
  // "All" has one folder: ticking that folder shows "All" ticked too.
  CCheckTreeCtrl* tree = wnd->GetTree();
  const IFolderTree::Item root = wnd->GetView()->GetRootItem();
  ASSERT_EQ(wnd->GetView()->GetTree().GetChildren(root).size(), 1u);
  const IFolderTree::Item only = wnd->GetView()->GetTree().GetChildren(root)[0];
  Click(sim, tree->GetCheckBoxOnScreen(only));
  ASSERT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return !wnd->GetSymbolsText()->GetLabel().empty(); }, 2000));
  EXPECT_EQ(tree->GetCheckedState(tree->ItemOf(only)), wxCHK_CHECKED);
  EXPECT_EQ(tree->GetCheckedState(tree->ItemOf(root)), wxCHK_CHECKED);
  EXPECT_EQ(wnd->GetSymbolsText()->GetLabel(), "Symbols:  12");
  testutil::WxTestEnv::Pump(100);
  EXPECT_EQ(wnd->GetPreviewButton()->GetScreenPosition(), previewAt) << "the counts leave the buttons where they were";
  // A click on "All" clears it and its folder; one more ticks everything.
  Click(sim, tree->GetCheckBoxOnScreen(root));
  ASSERT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return tree->GetCheckedState(tree->ItemOf(only)) == wxCHK_UNCHECKED; }, 2000));
  EXPECT_EQ(tree->GetCheckedState(tree->ItemOf(root)), wxCHK_UNCHECKED);
  Click(sim, tree->GetCheckBoxOnScreen(root));
  ASSERT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return wnd->GetSymbolsText()->GetLabel() == "Symbols:  15"; }, 2000));
  EXPECT_EQ(wnd->GetPagesText()->GetLabel(), "Pages:  2");

  ASSERT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return wnd->GetPreviewButton()->IsEnabled(); }, 2000));
  wxButton* preview = wnd->GetPreviewButton();
  Click(sim, preview->ClientToScreen(wxPoint(preview->GetSize().x / 2, preview->GetSize().y / 2)));
  wxPreviewFrame* frame = nullptr;
  ASSERT_TRUE(testutil::WxTestEnv::WaitUntil([&] {
    for (wxWindow* w : wxTopLevelWindows)
      if ((frame = dynamic_cast<wxPreviewFrame*>(w)) && w->IsShown()) return true;
    return false;
  }));
  frame->Close(true);
  EXPECT_TRUE(testutil::WxTestEnv::WaitUntil([&] {
    for (wxWindow* w : wxTopLevelWindows)
      if (dynamic_cast<wxPreviewFrame*>(w) && !w->IsBeingDeleted()) return false;
    return true;
  }));
  // Closing the catalogue takes its tab away.
  wxWindow* close = wnd->FindWindow(QPrntSymViewWnd::kIdClose);
  ASSERT_NE(close, nullptr);
  Click(sim, close->ClientToScreen(wxPoint(close->GetSize().x / 2, close->GetSize().y / 2)));
  EXPECT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return main->GetNotebook()->GetPageCount() == tabsBefore; }));
}

// The catalogue's tab active, the keyboard in its tree of folders: Ctrl+N makes a new
// drawing, as File > New does (the tree would take the key for a move of its cursor).
TEST_F(LibraryPrintWindowTest, CtrlNInTheCatalogueMakesANewDrawing) {
  testutil::TempDir dir;
  WriteLibrary(dir / "lib");
  QSettings::GetInstance()->SetLibPath(Stored(dir / "lib"));
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  main->SetSize(1100, 800);
  Command(main, 33011);
  CChildFrame* child = main->GetActiveChild();
  auto* wnd = child ? dynamic_cast<QPrntSymViewWnd*>(child->GetViewWindow()) : nullptr;
  ASSERT_NE(wnd, nullptr);
  ASSERT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return wnd->IsShownOnScreen(); }));
  const IFolderTree::Item root = wnd->GetView()->GetRootItem();
  wxUIActionSimulator sim;
  Click(sim, wnd->GetTree()->GetCheckBoxOnScreen(root));
  ASSERT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return !wnd->GetSymbolsText()->GetLabel().empty(); }, 2000));
  const size_t tabs = main->GetNotebook()->GetPageCount();
  sim.Char('n', wxMOD_CONTROL);
  ASSERT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return main->GetNotebook()->GetPageCount() == tabs + 1; }, 3000));
  CChildFrame* fresh = main->GetActiveChild();
  ASSERT_NE(fresh, child);
  ASSERT_NE(fresh, nullptr);
  CDocument* drawing = fresh->GetActiveDocument();
  ASSERT_NE(dynamic_cast<QSxeDoc*>(drawing), nullptr);
  drawing->OnCloseDocument();
  testutil::WxTestEnv::Pump(50);
  wxWindow* close = wnd->FindWindow(QPrntSymViewWnd::kIdClose);
  ASSERT_NE(close, nullptr);
  Click(sim, close->ClientToScreen(wxPoint(close->GetSize().x / 2, close->GetSize().y / 2)));
  EXPECT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return main->GetNotebook()->GetPageCount() == tabs - 1; }));
}

}  // namespace

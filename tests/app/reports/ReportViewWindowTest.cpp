// Reports in the running program: a diagram opened on its bill-of-materials page shows the
// report view; real input sorts by a header click, edits a cell, undoes and edits again,
// and Page Down in the grid turns to the drawing page. The ad-hoc dialogs: the options and
// buttons of each report, a row click that selects its symbol in the drawing view, the
// close box that keeps the columns (Escape does not), and the printout drawn twice alike.
#include <gtest/gtest.h>

#include <wx/aui/auibar.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/grid.h>
#include <wx/print.h>
#include <wx/uiaction.h>

#include <fstream>
#include <iterator>

#include "../../common/reports/WiredDiagram.h"
#include "FakeShellUi.h"
#include "FileSys.h"
#include "SysInfo.h"
#include "TestUtil.h"
#include "WxTestEnv.h"
#include "foundation/QSettings.h"
#include "reports/QDlgAdHocReport.h"
#include "reports/QDlgSetReports.h"
#include "reports/QDlgSpecialPage.h"
#include "reports/QReportView.h"
#include "reports/QReportViewWnd.h"
#include "reports/QReport_On_Paper.h"
#include "shell/CAppCore.h"
#include "shell/ChildFrm.h"
#include "shell/CommandIds.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "electrical/Spoj.h"
#include "views/QCommonView.h"
#include "views/ViewCanvas.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"

namespace {

using testutil::WxTestEnv;
using namespace ReportControl;

// One application serves the whole suite, started before the first test and stopped after the
// last, while each test writes and opens its own document. The waits are needed because real input
// and window changes arrive through the event loop, which runs only when a test pumps it.
class ReportViewWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start(new KestrovaApp)); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }

  void SetUp() override { QSettings::GetInstance()->SetUseUndo(1); }
  void TearDown() override {
    // A test that stops at a failed assertion still gets its document closed here. The pump lets
    // the closing of windows finish before the next test opens its own.
    if (doc) doc->OnCloseDocument();
    WxTestEnv::Pump(50);
  }

  // The wired diagram written to a file, with a bill of materials as its first page when
  // asked, and opened in the main frame.
  QSxeDoc* Open(bool bomFirst, TypesOfPages firstType = PAGE_TYPE_BOM) {
    // Builds the diagram in a document of its own, saves it and lets the application open the
    // file. Returns null if the file cannot be written or opened, so each test checks the result
    // first.
    const CString path = FileSys::ToStoredPath(dir / "wired.sxe");
    {
      QSxeDoc made;
      // This document lives on the stack, so it must not delete itself when it is closed.
      made.m_bAutoDelete = false;
      testutil::WiredDiagram wired(made.GetCollectionPages());
      if (bomFirst) {
        // The new page goes behind the given index, so -1 puts it in front. The report is then
        // page 0 and the first drawing page is page 1.
        made.GetCollectionPages()->AddSpecialPage(firstType, -1);
        made.GetCollectionPages()->SetCurrentPage(0);
      }
      if (!made.WriteToFile(path)) return nullptr;
    }
    main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
    main->SetSize(1100, 800);
    doc = dynamic_cast<QSxeDoc*>(CAppCore::Get()->OpenDocumentFile(path));
    return doc;
  }
  CChildFrame* Child() { return main ? main->GetActiveChild() : nullptr; }
  // Null also while a drawing is shown, because the child's window is then of another type. The
  // tests use this to tell which view is active.
  QReportViewWnd* ReportWindow() { return Child() ? dynamic_cast<QReportViewWnd*>(Child()->GetViewWindow()) : nullptr; }
  CElem* Symbol(const CString& ref) {
    std::vector<CElem*> all;
    doc->GetCollectionPages()->GetAllCElems(all);
    for (CElem* e : all)
      if (e->GetRefText() == ref) return e;
    return nullptr;
  }
  // Rows are counted as IGrid counts them, with the headings in row 0. The wxGrid control keeps
  // its headings apart from its rows, so callers subtract 1 before they address it: table row 1 is
  // control row 0. Without a match the result is -1.
  static int RowOf(IGrid& grid, const CString& text, int column) {
    for (int r = 1; r < grid.GetRowCount(); ++r)
      if (grid.GetItemText(r, column) == text) return r;
    return -1;
  }
  // Waits until the system reports the pointer at the target, since a click sent too early would
  // land where the pointer was before.
  bool MoveTo(wxUIActionSimulator& sim, const wxPoint& p) {
    sim.MouseMove(p);
    return WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == p; });
  }
  // Types the text into the grid's cell as the user does: the cell chosen, the text
  // typed, Enter.
  void TypeIntoCell(wxGrid* grid, int gridRow, int column, const char* text) {
    // The row is that of the wxGrid control, counted from 0 without the headings. The first
    // character typed opens the cell's editor and Enter commits it; the pumps between let the grid
    // handle each stage before the next input comes.
    grid->SetFocus();
    grid->SetGridCursor(gridRow, column);
    WxTestEnv::Pump(50);
    wxUIActionSimulator sim;
    sim.Text(text);
    WxTestEnv::Pump(50);
    sim.Char(WXK_RETURN);
    WxTestEnv::Pump(100);
  }

  testutil::TempDir dir;
  FakeShellUi ui;
  CMainFrame* main = nullptr;
  // Not owned here: the application opened it, and TearDown closes it. It stays null when opening
  // failed, which TearDown checks.
  QSxeDoc* doc = nullptr;
};

TEST_F(ReportViewWindowTest, TheReportViewSortsEditsUndoesAndTurnsThePageWithRealInput) {
  ASSERT_NE(Open(true), nullptr);
  // A diagram opens on a drawing page; the pages panel turns to the report page.
  doc->SetCurrentPage(0, false);
  doc->UpdateViewForCurrentPage();
  QReportViewWnd* window = nullptr;
  // The condition stores the window as it tests it, so the pointer is set once the wait succeeds.
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return (window = ReportWindow()) != nullptr; }));
  auto* view = dynamic_cast<QReportView*>(Child()->GetActiveView());
  ASSERT_NE(view, nullptr);
  QReportPage* page = view->GetCurrentReport();
  ASSERT_NE(page, nullptr);
  QReport_On_Screen& screen = window->GetReportGrid();
  wxGrid* grid = screen.GetGridCtrl();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return grid->GetNumberRows() > 2 && grid->IsShownOnScreen(); }));
  EXPECT_TRUE(window->GetControl(kGroups)->IsShown());
  EXPECT_TRUE(window->GetControl(kFilter)->IsShown());
  EXPECT_FALSE(window->GetControl(kConnectWires)->IsShown());
  // The frame's command routing leaves the view's own controls enabled.
  WxTestEnv::Pump(100);
  main->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_TRUE(window->GetControl(kColumns)->IsEnabled());
  EXPECT_TRUE(grid->IsEnabled());

  // Two clicks on the header of the reference column: ascending, then descending.
  wxUIActionSimulator sim;
  int labelX = 0, unused = 0;
  // The middle of column 1 is worked out in the coordinates of the whole grid, then shifted by the
  // scroll position and turned into a screen point within the label window.
  grid->CalcScrolledPosition(grid->CellToRect(0, 1).x + grid->GetColSize(1) / 2, 0, &labelX, &unused);
  const wxPoint label = grid->GetGridColLabelWindow()->ClientToScreen(wxPoint(labelX, grid->GetColLabelSize() / 2));
  for (bool ascending : {true, false}) {
    ASSERT_TRUE(MoveTo(sim, label));
    sim.MouseClick();
    // On the second pass the sort column is already 1, so this wait ends at once. The pump after
    // it gives the click time to change the direction.
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return page->GetSortColumn() == 1; }));
    WxTestEnv::Pump(50);
    EXPECT_EQ(page->GetSortAscending(), ascending);
    EXPECT_EQ(screen.GetSortAscending() != 0, ascending);
    WxTestEnv::Pump(700);  // no double click
  }
  const int first = RowOf(screen, L"K1", 1), second = RowOf(screen, L"K2", 1);
  EXPECT_GT(first, second) << "descending: K2 above K1";

  // A cell edit writes into the symbol; undo takes it back and rebuilds the rows, and
  // the next edit goes into the symbol the diagram holds now.
  TypeIntoCell(grid, RowOf(screen, L"K1", 1) - 1, 2, "48V");
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Symbol(L"K1") && Symbol(L"K1")->GetTypeText() == L"48V"; }));
  // Sent through the main frame like a menu command, so the undo takes the normal route to the
  // active view.
  main->OnCmdMsg(Cmd::EditUndo, CN_COMMAND, nullptr);
  WxTestEnv::Pump(100);
  ASSERT_EQ(Symbol(L"K1")->GetTypeText(), L"24V");
  // The references to the grid and its control taken above are used on below. They hold only as
  // long as the undo keeps this window.
  ASSERT_EQ(ReportWindow(), window) << "still the same report page";
  EXPECT_EQ(screen.GetItemText(RowOf(screen, L"K1", 1), 2), L"24V");
  TypeIntoCell(grid, RowOf(screen, L"K1", 1) - 1, 2, "110V");
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Symbol(L"K1")->GetTypeText() == L"110V"; }));

  // Page Down while the grid has the focus: the diagram turns to its drawing page.
  grid->SetFocus();
  WxTestEnv::Pump(50);
  sim.Char(WXK_PAGEDOWN);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return dynamic_cast<QSxeView*>(Child()->GetActiveView()) != nullptr; }));
  EXPECT_EQ(doc->GetCurrentPageIndex(), 1);
  WxTestEnv::Pump(100);
  // The report's window has been replaced, so the pointers to it, to its grid and to the page must
  // not be used from here on.
  EXPECT_EQ(ReportWindow(), nullptr);
}

// Page Up from the drawing turns to a list of pages: every heading and every cell shows
// whole, "Short name" and the list's own entry "List of pages" too.
TEST_F(ReportViewWindowTest, TheListOfPagesShowsItsHeadingsAndNamesWhole) {
  ASSERT_NE(Open(true, PAGE_TYPE_LOP), nullptr);
  doc->SetCurrentPage(1, false);
  doc->UpdateViewForCurrentPage();
  CViewCanvas* canvas = nullptr;
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] {
    return Child() && (canvas = dynamic_cast<CViewCanvas*>(Child()->GetViewWindow())) != nullptr;
  }));
  // The key goes to the window with the focus, so the canvas needs it before Page Up can turn the
  // page.
  canvas->SetFocus();
  WxTestEnv::Pump(50);
  wxUIActionSimulator sim;
  sim.Char(WXK_PAGEUP);
  QReportViewWnd* window = nullptr;
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return (window = ReportWindow()) != nullptr; }));
  wxGrid* grid = window->GetReportGrid().GetGridCtrl();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return grid->GetNumberRows() >= 2 && grid->IsShownOnScreen(); }));
  WxTestEnv::Pump(100);
  // Text is measured in the font it is drawn in: the label font for the heading, the cell font for
  // the cells. A column must be wider than its longest text, not just equal to it.
  wxClientDC dc(grid->GetGridWindow());
  bool sawShortName = false, sawOwnEntry = false;
  for (int c = 0; c < grid->GetNumberCols(); ++c) {
    const wxString heading = grid->GetColLabelValue(c);
    sawShortName |= heading == "Short name";
    dc.SetFont(grid->GetLabelFont());
    EXPECT_GT(grid->GetColSize(c), dc.GetTextExtent(heading).x) << heading;
    dc.SetFont(grid->GetDefaultCellFont());
    for (int r = 0; r < grid->GetNumberRows(); ++r) {
      const wxString text = grid->GetCellValue(r, c);
      sawOwnEntry |= text == "List of pages";
      EXPECT_GT(grid->GetColSize(c), dc.GetTextExtent(text).x) << heading << ": " << text;
    }
  }
  // These two flags make sure that the long texts were really among those measured; without them a
  // grid lacking them would pass.
  EXPECT_TRUE(sawShortName);
  EXPECT_TRUE(sawOwnEntry);
}

// On a list-of-wires page a wire name clicked and typed over with real input renames the
// wire in the diagram; its read-only columns take no text.
TEST_F(ReportViewWindowTest, ThePdfButtonExportsEveryPageWhileAReportPageIsShown) {
  ASSERT_NE(Open(true), nullptr);
  doc->SetCurrentPage(0, false);
  doc->UpdateViewForCurrentPage();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return ReportWindow() != nullptr && ReportWindow()->IsShownOnScreen(); }));
  // The toolbar is a pane of the frame's AUI manager and is found by the pane's name.
  auto* bar = dynamic_cast<wxAuiToolBar*>(main->GetAuiManager().GetPane("Standard").window);
  ASSERT_NE(bar, nullptr);
  WxTestEnv::Pump(100);
  // The enabled state of tools and menu items is refreshed by update events. They are sent by hand
  // here, so the checks do not depend on when the application is next idle.
  main->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  bar->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
  WxTestEnv::Pump(100);
  EXPECT_TRUE(bar->GetToolEnabled(WxId(QSxeView::kCmdExportPdf)));
  wxMenuItem* item = main->GetMenuBar()->FindItem(WxId(QSxeView::kCmdExportPdf));
  ASSERT_NE(item, nullptr);
  main->GetMenuBar()->UpdateMenus();
  EXPECT_TRUE(item->IsEnabled());

  // The button clicked; the file named in the chooser holds both pages and is opened.
  const std::filesystem::path pdf = dir / "all.pdf";
  // Set before the click, because the export asks for the file name while the click is being
  // handled.
  ui.files = {FileSys::ToStoredPath(pdf)};
  const wxRect button = bar->GetToolRect(WxId(QSxeView::kCmdExportPdf));
  ASSERT_FALSE(button.IsEmpty());
  wxUIActionSimulator sim;
  ASSERT_TRUE(MoveTo(sim, bar->ClientToScreen(wxPoint(button.x + button.width / 2, button.y + button.height / 2))));
  sim.MouseClick();
  // The fake notes the path when the finished file is handed over for opening, so this also waits
  // for the export to end; it gets a longer limit for that.
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !ui.opened.empty(); }, 10000));
  EXPECT_EQ(ui.opened.back(), FileSys::ToStoredPath(pdf));
  std::ifstream in(pdf, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Searching backwards from position 0 can match only at the very start of the file, so this
  // checks the signature and not just its presence.
  EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
  size_t pages = 0;
  // Counts the page objects. "/Type /Page" is also the beginning of "/Type /Pages", the node that
  // groups pages, so matches that go on with an "s" are left out.
  for (size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
    if (bytes.compare(at, 12, "/Type /Pages") != 0) ++pages;
  EXPECT_GE(pages, 2u) << "the report page and the drawing page";
}

TEST_F(ReportViewWindowTest, AWireNameTypedIntoTheListOfWiresRenamesTheWire) {
  ASSERT_NE(Open(true, PAGE_TYPE_LOW), nullptr);
  doc->SetCurrentPage(0, false);
  doc->UpdateViewForCurrentPage();
  QReportViewWnd* window = nullptr;
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return (window = ReportWindow()) != nullptr; }));
  QReport_On_Screen& screen = window->GetReportGrid();
  wxGrid* grid = screen.GetGridCtrl();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return grid->GetNumberRows() > 2 && grid->IsShownOnScreen(); }));
  WxTestEnv::Pump(200);
  wxUIActionSimulator sim;
  // Chooses the cell with a real click at its middle, then types over its text. The row is the
  // control's, without the headings. The pump after the click leaves time before the first key, so
  // that it is not taken as part of the click.
  auto typeInto = [&](int gridRow, int column, const char* text) {
    const wxRect cell = grid->CellToRect(gridRow, column);
    int x = 0, y = 0;
    grid->CalcScrolledPosition(cell.x + cell.width / 2, cell.y + cell.height / 2, &x, &y);
    ASSERT_TRUE(MoveTo(sim, grid->GetGridWindow()->ClientToScreen(wxPoint(x, y))));
    sim.MouseClick();
    WxTestEnv::Pump(300);
    sim.Text(text);
    WxTestEnv::Pump(100);
    sim.Char(WXK_RETURN);
    WxTestEnv::Pump(200);
  };
  // The wire is held by pointer from before the edit, so the check below shows that this very wire
  // was renamed and not replaced by another.
  CSpoj* wire = nullptr;
  std::vector<CSpoj*> wires;
  doc->GetCollectionPages()->GetAllWires(wires);
  for (CSpoj* w : wires)
    if (w->GetWireName() == L"3") wire = w;
  ASSERT_NE(wire, nullptr);
  typeInto(RowOf(screen, L"3", 2) - 1, 2, "30");
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return wire->GetWireName() == L"30"; }));
  EXPECT_EQ(screen.GetItemText(RowOf(screen, L"30", 2), 2), L"30");
  // The position column is read-only.
  const CString position = screen.GetItemText(RowOf(screen, L"30", 2), 0);
  typeInto(RowOf(screen, L"30", 2) - 1, 0, "9");
  EXPECT_EQ(screen.GetItemText(RowOf(screen, L"30", 2), 0), position);
  EXPECT_EQ(wire->GetWireName(), L"30");
}

TEST_F(ReportViewWindowTest, EachAdHocReportOffersItsOptionsAndTheBillOfMaterialsItsFilter) {
  ASSERT_NE(Open(false), nullptr);
  struct Case {
    int type;
    bool groups, subordinates, expand, connect, filter;
  };
  const Case cases[] = {
      {PAGE_TYPE_LOP, false, false, false, false, false}, {PAGE_TYPE_BOM, true, true, false, false, true},
      {PAGE_TYPE_LOW, false, false, false, true, false},  {PAGE_TYPE_LOC, true, false, true, false, false},
      {PAGE_TYPE_LOT, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    std::unique_ptr<QDlgAdHocReport> dlg = MakeAdHocReport(main, c.type);
    ASSERT_NE(dlg, nullptr);
    dlg->SetDocument(doc);
    // Fills the controls and the grid without showing the dialog. IsShown then still gives each
    // control's own setting, which does not depend on whether its parent is visible.
    dlg->InitDialog();
    EXPECT_EQ(dlg->GetControl(kGroups)->IsShown(), c.groups);
    EXPECT_EQ(dlg->GetControl(kSubordinates)->IsShown(), c.subordinates);
    EXPECT_EQ(dlg->GetControl(kExpandRows)->IsShown(), c.expand);
    EXPECT_EQ(dlg->GetControl(kConnectWires)->IsShown(), c.connect);
    EXPECT_EQ(dlg->GetControl(QDlgAdHocReport::kFilter)->IsShown(), c.filter);
    // A title that begins with "ids_" would be the key of a text that has no translation.
    EXPECT_FALSE(dlg->GetTitle().StartsWith("ids_"));
    EXPECT_GT(dlg->GetReportGrid().GetColumnCount(), 0);
    if (c.type == PAGE_TYPE_BOM) EXPECT_GT(dlg->GetReportGrid().GetRowCount(), 1);
    EXPECT_GE(dlg->GetSize().x, QDlgAdHocReport::kMinWidth);
  }
}

TEST_F(ReportViewWindowTest, ARowClickSelectsItsSymbolInTheDrawingView) {
  ASSERT_NE(Open(false), nullptr);
  auto* view = dynamic_cast<QCommonView*>(Child()->GetActiveView());
  ASSERT_NE(view, nullptr);
  QDlgBOM dlg(main);
  dlg.SetDocument(doc);
  dlg.Show();
  dlg.InitDialog();
  dlg.SetSize(900, 500);
  wxGrid* grid = dlg.GetReportGrid().GetGridCtrl();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return grid->IsShownOnScreen() && grid->GetNumberRows() > 2; }));
  WxTestEnv::Pump(200);
  // From the table's row to the control's. If K1 were not listed the result would be -2, which the
  // next check catches.
  const int row = RowOf(dlg.GetReportGrid(), L"K1", 1) - 1;
  ASSERT_GE(row, 0);
  const wxRect cell = grid->CellToRect(row, 1);
  int x = 0, y = 0;
  grid->CalcScrolledPosition(cell.x + cell.width / 2, cell.y + cell.height / 2, &x, &y);
  wxUIActionSimulator sim;
  ASSERT_TRUE(MoveTo(sim, grid->GetGridWindow()->ClientToScreen(wxPoint(x, y))));
  sim.MouseClick();
  // The click reaches the drawing through the document the dialog was given: the view selects one
  // object, and it must be the symbol of the clicked row.
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return view->GetSelection().GetSelectedCount() == 1; }));
  EXPECT_EQ(view->GetSelection().GetFirstSelected(), Symbol(L"K1"));
  dlg.Hide();
}

// The list of cables as a German user sees it, the row per core ticked with the mouse:
// the cable's name, its cores and its wires start level at the top of the row (a centred
// cell of fewer lines stood lower), the length has a comma, and the printed footer names
// the diagram's file with "/".
TEST_F(ReportViewWindowTest, ARowPerCoreStandsLevelWithTheUsersNumbersAndThePathPrintedWithSlashes) {
  // A guard object, so the separator is reset even when an assertion leaves the test early. It is
  // set before the dialog is made, because the numbers are turned into text when the grid is
  // filled.
  struct GermanUser {
    GermanUser() { SysInfo::SetDecimalSeparatorOverride(L","); }
    ~GermanUser() { SysInfo::SetDecimalSeparatorOverride(nullptr); }
  } german;
  ASSERT_NE(Open(false), nullptr);
  QDlgLOC dlg(main);
  dlg.SetDocument(doc);
  dlg.Show();
  dlg.InitDialog();
  dlg.SetSize(1000, 500);
  wxGrid* grid = dlg.GetReportGrid().GetGridCtrl();
  IGrid& table = dlg.GetReportGrid();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return grid->IsShownOnScreen() && grid->GetNumberRows() >= 2; }));
  int w1 = RowOf(table, L"W1", 0);
  ASSERT_GE(w1, 1);
  EXPECT_EQ(table.GetItemText(w1, 2), L"10,00");

  wxWindow* box = dlg.GetControl(kExpandRows);
  ASSERT_NE(box, nullptr);
  wxUIActionSimulator sim;
  // Near the left edge of the control and at half its height, where the box itself is drawn.
  ASSERT_TRUE(MoveTo(sim, box->ClientToScreen(wxPoint(8, box->GetSize().y / 2))));
  sim.MouseClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return dlg.GetReport().HasExpandedRows(); }));
  // The option may change before the grid is filled again, so a second wait looks for the result.
  // On the screen the cable stays one row, with its cores on separate lines in one cell.
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] {
    const int r = RowOf(table, L"W1", 0);
    return r >= 1 && table.GetItemText(r, 4) == L"bk\r\nbu";
  }));
  WxTestEnv::Pump(300);
  // Looked up again, because ticking the box rebuilt the rows.
  w1 = RowOf(table, L"W1", 0);

  // The grid as it stands on the screen; in each cell of the row, the first line of ink.
  wxWindow* cells = grid->GetGridWindow();
  const wxSize size = cells->GetClientSize();
  wxBitmap shot(size);
  {
    // Copies the pixels from the screen. The block ends both device contexts, which frees the
    // bitmap from the memory context before it is converted to an image.
    wxClientDC screen(cells);
    wxMemoryDC mem(shot);
    mem.Blit(0, 0, size.x, size.y, &screen, 0, 0);
  }
  const wxImage image = shot.ConvertToImage();
  // Scans the cell from the top and gives the first image row with a dark pixel, one with red,
  // green and blue all below 110, or -1 if there is none. Two pixels are left out at every edge so
  // that the grid lines do not count, and the limits keep the scan inside the image.
  const auto firstInk = [&](int column) {
    const wxRect cell = grid->CellToRect(w1 - 1, column);
    int x = 0, y = 0;
    grid->CalcScrolledPosition(cell.x, cell.y, &x, &y);
    for (int row = y + 2; row < std::min(y + cell.height - 2, image.GetHeight()); ++row)
      for (int col = x + 2; col < std::min(x + cell.width - 2, image.GetWidth()); ++col)
        if (image.GetRed(col, row) < 110 && image.GetGreen(col, row) < 110 && image.GetBlue(col, row) < 110) return row;
    return -1;
  };
  const int name = firstInk(0), cores = firstInk(4), wires = firstInk(5);
  ASSERT_GE(name, 0);
  ASSERT_GE(cores, 0);
  // Their first letters stand as high as each other ("bk" rises above "3" and "W1").
  EXPECT_LE(std::abs(cores - wires), 3) << "cores " << cores << ", wires " << wires;
  EXPECT_LE(std::abs(name - cores), 3) << "name " << name << ", cores " << cores;

  QReport_On_Paper paper;
  ASSERT_TRUE(dlg.FillPaper(paper));
  EXPECT_EQ(paper.GetFooter(), FileSys::ToSystemText(doc->GetPathName()));
  EXPECT_EQ(paper.GetFooter().Find(L'\\'), -1);
  // The last ten characters are the slash and the file name, so the separator in front of the name
  // is checked too.
  EXPECT_EQ(paper.GetFooter().Right(10), L"/wired.sxe");
  dlg.Hide();
}

TEST_F(ReportViewWindowTest, TheCloseBoxKeepsTheColumnsForTheNextReportAndEscapeDoesNot) {
  ASSERT_NE(Open(false), nullptr);
  auto shared = doc->GetCollectionPages()->GetConfColumns(PAGE_TYPE_LOT);
  ASSERT_NE(shared, nullptr);
  const auto before = shared->GetColumns();
  // Escape has to come first: it must leave the shared columns as they were, while the close box
  // changes them for good and the comparison with the earlier list would then fail.
  for (bool closeBox : {false, true}) {
    QDlgLOT dlg(main);
    dlg.SetDocument(doc);
    dlg.InitDialog();
    auto columns = dlg.GetReport().GetColumns();
    // One column is taken away below, so there must be at least two for the dialog to keep one.
    ASSERT_GT(columns.size(), 1u);
    columns.pop_back();
    dlg.GetReport().SetColumns(columns);
    if (closeBox) {
      dlg.Close();
      EXPECT_EQ(shared->GetColumns(), columns) << "the next report of the kind starts with these";
    } else {
      // The dialog is not on the screen and has no focus, so the key event is given straight to
      // its handler.
      wxKeyEvent escape(wxEVT_CHAR_HOOK);
      escape.m_keyCode = WXK_ESCAPE;
      dlg.GetEventHandler()->ProcessEvent(escape);
      EXPECT_EQ(shared->GetColumns(), before);
    }
  }
}

TEST_F(ReportViewWindowTest, TheAdHocPrintoutDrawsTheSameTableTwice) {
  ASSERT_NE(Open(false), nullptr);
  QDlgBOM dlg(main);
  dlg.SetDocument(doc);
  dlg.InitDialog();
  // Each call makes a new paper, printout and bitmap, so the second drawing cannot profit from
  // anything the first left behind.
  auto draw = [&] {
    QReport_On_Paper paper;
    EXPECT_TRUE(dlg.FillPaper(paper));
    EXPECT_EQ(paper.GetRowCount(), dlg.GetReportGrid().GetRowCount());
    EXPECT_EQ(paper.GetItemText(0, 1), dlg.GetReportGrid().GetItemText(0, 1));
    std::unique_ptr<wxPrintout> printout = dlg.MakePrintout(paper);
    // An A4 sheet at 50 dots per inch.
    wxBitmap bitmap(413, 585, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    printout->SetDC(&dc);
    // Sets by hand what the printing framework would set. The sizes must agree: 210 mm / 25.4 * 50
    // gives 413 pixels and 297 mm / 25.4 * 50 gives 585, the size of the bitmap.
    printout->SetPPIPrinter(50, 50);
    printout->SetPPIScreen(50, 50);
    printout->SetPageSizePixels(413, 585);
    printout->SetPageSizeMM(210, 297);
    printout->SetPaperRectPixels(wxRect(0, 0, 413, 585));
    // The calls follow the framework's order: prepare, ask for the page range, begin, print the
    // page, end. The table fits on one sheet.
    printout->OnPreparePrinting();
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout->GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(maxPage, 1);
    printout->OnBeginPrinting();
    EXPECT_TRUE(printout->OnPrintPage(1));
    printout->OnEndPrinting();
    // The bitmap must be released from the device context before its pixels are read.
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
  };
  const wxImage once = draw(), twice = draw();
  ASSERT_TRUE(once.IsOk());
  int ink = 0;
  // Counts colour values below 128, three to a pixel, on a white ground. Without this, two blank
  // sheets would pass as equal.
  for (int i = 0; i < once.GetWidth() * once.GetHeight() * 3; ++i) ink += once.GetData()[i] < 128;
  EXPECT_GT(ink, 100) << "the table is drawn";
  EXPECT_EQ(0, memcmp(once.GetData(), twice.GetData(), once.GetWidth() * once.GetHeight() * 3));
}

TEST_F(ReportViewWindowTest, TheNewReportPageDialogOffersTheFiveReportsAndADoubleClickChooses) {
  QDlgSpecialPage dlg(nullptr);
  dlg.InitDialog();
  wxListBox* list = dlg.GetList();
  ASSERT_EQ(list->GetCount(), 5u);
  // No report is chosen at first, so the dialog cannot be confirmed yet.
  EXPECT_FALSE(dlg.FindWindow(wxID_OK)->IsEnabled());
  std::vector<wxString> titles;
  for (unsigned i = 0; i < list->GetCount(); ++i) titles.push_back(list->GetString(i));
  EXPECT_TRUE(std::is_sorted(titles.begin(), titles.end()));
  // The list is sorted by title, so the entry's place depends on the texts and is found by its
  // title rather than by a fixed index.
  const int bom = list->FindString(wxString(QReportGridBom::Get_Report_Title_Static().GetString()));
  ASSERT_NE(bom, wxNOT_FOUND);
  // Without a modal loop nothing ends: the chosen type is what counts.
  list->SetSelection(bom);
  wxCommandEvent click(wxEVT_LISTBOX_DCLICK, QDlgSpecialPage::kIdList);
  click.SetEventObject(list);
  click.SetInt(bom);
  list->GetEventHandler()->ProcessEvent(click);
  EXPECT_EQ(dlg.GetPageType(), PAGE_TYPE_BOM);
}

TEST_F(ReportViewWindowTest, ReportSettingsKeepMarginsInRangeAndAnUnknownPaper) {
  wxFrame frame(nullptr, wxID_ANY, "sheet");
  QPrintReportsSettings stored;
  // With a size that is not in the list, nothing is selected. The paper and its sheet size must
  // then pass through the page unchanged.
  stored.m_paperSize = 12345;  // no predefined size
  stored.m_sheetSize = CSize(500, 400);
  stored.m_margins = CRect(5, 6, 7, 8);
  stored.m_colorGrid = RGB(1, 2, 3);
  {
    QDlgSetReports page(&frame);
    page.SetSettings(stored);
    page.InitDialog();
    EXPECT_GT(page.GetPaperList()->GetCount(), 4);
    EXPECT_EQ(page.GetPaperList()->GetSelection(), -1);
    EXPECT_EQ(page.GetMarginEdit(QDlgSetReports::kIdBottom)->GetValue(), "8");
    struct Case {
      int id;
      const char* text;
      bool ok;
    };
    // Margins from 0 to 100 are accepted: 101, -1 and a text that is no number are refused, and
    // 100 itself is still allowed.
    for (const Case& c : {Case{QDlgSetReports::kIdRight, "101", false}, Case{QDlgSetReports::kIdTop, "-1", false},
                          Case{QDlgSetReports::kIdLeft, "x", false}, Case{QDlgSetReports::kIdLeft, "100", true}}) {
      SCOPED_TRACE(c.text);
      page.GetMarginEdit(c.id)->ChangeValue(c.text);
      EXPECT_EQ(page.TryOk(), c.ok);
      // Puts a valid value back after each case, so that a refusal in the next one can come only
      // from the field it tests.
      page.GetMarginEdit(c.id)->ChangeValue(c.id == QDlgSetReports::kIdLeft ? "100" : "0");
    }
    ASSERT_TRUE(page.TryOk());
    const QPrintReportsSettings kept = page.GetSettings();
    EXPECT_EQ(kept.m_paperSize, 12345) << "an unknown paper stays unless another is chosen";
    EXPECT_EQ(kept.m_sheetSize, CSize(500, 400));
    // Left is 100, top and right were reset to 0 by the loop, and bottom keeps the stored 8
    // because no case touched it.
    EXPECT_EQ(kept.m_margins, CRect(100, 0, 0, 8));
    EXPECT_EQ(kept.m_colorGrid, RGB(1, 2, 3));
  }
  {
    QDlgSetReports page(&frame);
    page.SetSettings(stored);
    page.InitDialog();
    // Choosing an entry replaces both values: the paper's number comes from the list, and the
    // sheet size no longer is the stored one.
    page.GetPaperList()->SetSelection(0);
    ASSERT_TRUE(page.TryOk());
    EXPECT_EQ(page.GetSettings().m_paperSize, page.GetPaperList()->GetItemValue(0));
    EXPECT_NE(page.GetSettings().m_sheetSize, CSize(500, 400));
  }
}

}  // namespace

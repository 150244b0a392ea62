// The pages and layers panels in the running program, with real input: a click on a
// page shows it, a hovered page's preview shows beside the panel and goes once the
// pointer leaves, and the box of a layer that is not selected hides that layer.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include "DiagramGenerator.h"
#include "FakeDialogs.h"
#include "FileSys.h"
#include "FrameDiagram.h"
#include "Markup.h"
#include "TestUtil.h"
#include "WxTestEnv.h"
#include "documents/CSoucastky.h"
#include "documents/QDocKbx.h"
#include "documents/QDocSxe.h"
#include "documents/QSummInfo.h"
#include "drawing/QTbText.h"
#include "documents/QLayer.h"
#include "documents/QRefTable.h"
#include "drawing/DrawRect.h"
#include "electrical/CElem.h"
#include "electrical/Spoj.h"
#include "foundation/QSettings.h"
#include "foundation/QSettingsSymbol.h"
#include "panels/QDlgPagePreview.h"
#include "panels/QPanelLayersWnd.h"
#include "panels/QPanelPagesWnd.h"
#include "shell/CAppCore.h"
#include "shell/ChildFrm.h"
#include "shell/CommandIds.h"
#include "shell/KestrovaApp.h"
#include "shell/ColoredStatusBar.h"
#include "shell/MainFrm.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"
#include "views/ViewCanvas.h"

namespace {

using testutil::WxTestEnv;

class PagesLayersWindowTest : public ::testing::Test {
 protected:
  // Each case starts the program anew, with the panes of a fresh start.
  void SetUp() override { ASSERT_TRUE(WxTestEnv::Start(new KestrovaApp)); }
  void TearDown() override { WxTestEnv::Stop(); }

  static CMainFrame* Main() { return dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow()); }
  static void MoveTo(wxUIActionSimulator& sim, wxWindow* w, const wxPoint& at) {
    sim.MouseMove(w->ClientToScreen(at));
    WxTestEnv::Pump(60);
  }
  static wxPoint LineCentre(wxVListBox* list, int line) {
    const wxRect r = list->GetItemRect(static_cast<size_t>(line));
    return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
  }
  // A point on each button of the tool bar, found by moving the pointer along it until
  // it enters the button; by the button's window id.
  std::map<int, wxPoint> ToolPoints(wxUIActionSimulator& sim, wxToolBar* bar) {
    bar->Bind(wxEVT_TOOL_ENTER, [this](wxCommandEvent& e) {
      m_enteredTool = e.GetSelection();
      e.Skip();
    });
    std::map<int, wxPoint> found;
    const int middle = bar->GetClientSize().y / 2;
    for (int x = 2; x < bar->GetClientSize().x; x += 4) {
      MoveTo(sim, bar, wxPoint(x, middle));
      if (m_enteredTool >= 0 && found.count(m_enteredTool) == 0) found[m_enteredTool] = wxPoint(x + 4, middle);
    }
    return found;
  }
  static void Click(wxUIActionSimulator& sim, wxWindow* w, const wxPoint& at) {
    MoveTo(sim, w, at);
    sim.MouseClick();
    WxTestEnv::Pump(80);
  }

  int m_enteredTool = -1;
};

// The text of each page of a PDF.
std::vector<std::string> PdfPages(const std::string& pdf) {
  const std::string out = pdf + ".txt";
  EXPECT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + out + "' 2>/dev/null").c_str()), 0);
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> pages;
  std::string page;
  for (char c : text.str()) {
    if (c != '\f') {
      page += c;
      continue;
    }
    pages.push_back(page);
    page.clear();
  }
  return pages;
}

TEST_F(PagesLayersWindowTest, PagesAreChosenAndPreviewedWithThePointer) {
  testutil::TempDir dir;
  QSxeDoc* doc = testutil::OpenDiagramInFrame(dir, "pages.sxe", {new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle)});
  ASSERT_NE(doc, nullptr);
  doc->AddPageByName(L"2");
  doc->AddPageByName(L"3");
  CMainFrame* main = Main();
  main->OnShowPane(CMainFrame::kPanePages);
  auto* pane = dynamic_cast<QPanelPagesWnd*>(main->GetPaneWindow(CMainFrame::kPanePages));
  ASSERT_NE(pane, nullptr);
  QListBoxWithKeyboard* list = pane->GetList();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return list->GetItemCount() == 3; }));
  EXPECT_TRUE(list->IsEnabled());
  EXPECT_EQ(list->GetSelection(), 2);

  wxUIActionSimulator sim;
  MoveTo(sim, list, LineCentre(list, 0));
  sim.MouseClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetCurrentPageIndex() == 0; }));

  // Hovering another line shows its preview beside the panel; the timer that hides it
  // runs while it is shown.
  MoveTo(sim, list, LineCentre(list, 1));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return pane->GetPreview() && pane->GetPreview()->IsShown(); }));
  EXPECT_TRUE(pane->IsTimerRunning());
  EXPECT_EQ(pane->GetPreview()->GetIndex(), 1);
  EXPECT_EQ(pane->GetPreview()->GetMode(), QDlgPagePreview::kModePage);
  const wxRect preview = pane->GetPreview()->GetScreenRect();
  EXPECT_EQ(preview.GetSize(), wxSize(300, 200));
  EXPECT_FALSE(preview.Intersects(pane->GetScreenRect()));

  // Out of the panel: gone within 300 ms.
  const wxRect panel = pane->GetScreenRect();
  sim.MouseMove(panel.x - 350, panel.y + panel.height / 2);
  const auto left = std::chrono::steady_clock::now();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !pane->GetPreview()->IsShown(); }, 1000));
  EXPECT_LE(std::chrono::steady_clock::now() - left, std::chrono::milliseconds(300));
  // Nothing shown, nothing to poll for.
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return !pane->IsTimerRunning(); }, 1000));

  // Another window: the list shows that diagram's pages.
  doc->SetModifiedFlag(FALSE);
  doc->OnCloseDocument();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return pane->GetPanel().GetLines().size() != 3; }));
  EXPECT_EQ(list->GetItemCount(), pane->GetPanel().GetLines().size());
}

TEST_F(PagesLayersWindowTest, TheBoxOfAnUnselectedLayerHidesThatLayer) {
  testutil::TempDir dir;
  QSxeDoc* doc = testutil::OpenDiagramInFrame(dir, "layers.sxe", {new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle)});
  ASSERT_NE(doc, nullptr);
  QDocShared* page = doc->GetDocShared();
  page->AddLayer(L"Wiring");
  page->AddLayer(L"Notes");
  ASSERT_EQ(page->GetCurrentLayerIndex(), 2);
  CMainFrame* main = Main();
  main->OnShowPane(CMainFrame::kPaneLayers);
  auto* pane = dynamic_cast<QPanelLayersWnd*>(main->GetPaneWindow(CMainFrame::kPaneLayers));
  ASSERT_NE(pane, nullptr);
  QListBoxWithKeyboard* list = pane->GetList();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return list->GetItemCount() == 3 && list->GetSelection() == 2; }));

  const int steps = doc->GetUndoCount();
  wxUIActionSimulator sim;
  const wxRect box = pane->GetCheckBoxRect(1);
  MoveTo(sim, list, wxPoint(box.x + box.width / 2, box.y + box.height / 2));
  sim.MouseClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return page->GetLayers().GetAt(1)->GetVisible() == 0; }));
  EXPECT_NE(page->GetLayers().GetAt(2)->GetVisible(), 0) << "the selected layer stays shown";
  EXPECT_EQ(page->GetCurrentLayerIndex(), 2);
  EXPECT_EQ(doc->GetUndoCount(), steps + 1);
  EXPECT_TRUE(doc->IsModified());

  // A click on a line's name makes that layer current.
  MoveTo(sim, list, LineCentre(list, 0));
  WxTestEnv::Pump(700);
  sim.MouseClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return page->GetCurrentLayerIndex() == 0; }));
  EXPECT_NE(page->GetLayers().GetAt(0)->GetVisible(), 0);

  doc->SetModifiedFlag(FALSE);
  doc->OnCloseDocument();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return list->GetItemCount() != 3; }));
}

// The page's grid switched on, a red wire on layer 0 lying along a grid line: once a
// layer added with the pane's button is current, the wire is still drawn over the grid.
TEST_F(PagesLayersWindowTest, AWireOnAGridLineStaysInSightWhenAnAddedLayerIsCurrent) {
  testutil::TempDir dir;
  auto* wire = new CSpoj();
  wire->AddPoint(CPoint(150, 300));
  wire->AddPoint(CPoint(950, 300));
  ObjProps props = wire->GetObjProps();
  props.m_lineColor = RGB(255, 0, 0);
  wire->SetObjProps(props);
  QSxeDoc* doc = testutil::OpenDiagramInFrame(dir, "grid.sxe", {wire});
  ASSERT_NE(doc, nullptr);
  CMainFrame* main = Main();
  CChildFrame* child = main->GetActiveChild();
  auto* view = dynamic_cast<QSxeView*>(child->GetActiveView());
  auto* canvas = dynamic_cast<CViewCanvas*>(child->GetViewWindow());
  ASSERT_TRUE(view && canvas);
  if (!view->GetShowGrid()) main->ProcessCommand(WxId(QCommonView::kCmdShowGrid));
  ASSERT_TRUE(view->GetShowGrid());
  view->ScrollToPosition(CPoint(0, 0));
  QDocShared* page = doc->GetDocShared();
  ASSERT_EQ(page->GetLayers().GetCount(), 1);

  // Along the wire, between the vertical grid lines: red, not the grid's cyan.
  const auto redAlongTheWire = [&] {
    const wxImage shown = WxTestEnv::Capture(canvas);
    int red = 0;
    for (int x : {250, 450, 650, 850}) {
      CPoint p(x, 300);
      view->DocToClient(p);
      bool hit = false;
      for (int dy = -1; dy <= 1; ++dy) {
        const int y = p.y + dy;
        if (p.x < 0 || y < 0 || p.x >= shown.GetWidth() || y >= shown.GetHeight()) continue;
        hit = hit || (shown.GetRed(p.x, y) > 200 && shown.GetGreen(p.x, y) < 90 && shown.GetBlue(p.x, y) < 90);
      }
      red += hit;
    }
    return red;
  };
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return redAlongTheWire() == 4; }));

  main->OnShowPane(CMainFrame::kPaneLayers);
  auto* pane = dynamic_cast<QPanelLayersWnd*>(main->GetPaneWindow(CMainFrame::kPaneLayers));
  ASSERT_NE(pane, nullptr);
  wxToolBar* bar = pane->GetToolBar();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return bar->IsShownOnScreen() && pane->GetList()->GetItemCount() == 1; }));
  // The Add button, found by moving the pointer along the bar until it enters it.
  wxUIActionSimulator sim;
  int entered = -1;
  bar->Bind(wxEVT_TOOL_ENTER, [&](wxCommandEvent& e) {
    entered = e.GetSelection();
    e.Skip();
  });
  wxPoint add(-1, -1);
  const int middle = bar->GetClientSize().y / 2;
  for (int x = 2; x < bar->GetClientSize().x && add.x < 0; x += 4) {
    MoveTo(sim, bar, wxPoint(x, middle));
    if (entered == WxId(QPanelLayers::kCmdAdd)) add = wxPoint(x + 4, middle);
  }
  ASSERT_GE(add.x, 0) << "the Add button";
  IDialogs& programs = Dialogs();
  {
    FakeDialogs dialogs;
    dialogs.layerName = [](const std::vector<CString>&, int, CString& name) {
      name = L"Notes";
      return true;
    };
    MoveTo(sim, bar, add);
    sim.MouseClick();
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return page->GetLayers().GetCount() == 2; }));
  }
  SetDialogs(&programs);
  EXPECT_EQ(page->GetCurrentLayerIndex(), 1);
  canvas->Refresh();
  WxTestEnv::Pump(200);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return redAlongTheWire() == 4; }, 2000)) << redAlongTheWire();

  doc->SetModifiedFlag(FALSE);
  doc->OnCloseDocument();
  WxTestEnv::Pump(50);
}

TEST_F(PagesLayersWindowTest, APageAddedWithTheButtonLeavesNothingOfTheOldPageSelected) {
  testutil::TempDir dir;
  QSxeDoc* doc = testutil::OpenDiagramInFrame(dir, "added.sxe", {new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle)});
  ASSERT_NE(doc, nullptr);
  CMainFrame* main = Main();
  auto* view = dynamic_cast<QSxeView*>(main->GetActiveChild()->GetActiveView());
  ASSERT_NE(view, nullptr);
  CDrawObj* box = doc->GetObjectsFromCurrentLayer()->GetAt(0);
  view->Select(box);
  ASSERT_EQ(view->GetSelection().GetSelectedCount(), 1);
  main->OnShowPane(CMainFrame::kPanePages);
  auto* pane = dynamic_cast<QPanelPagesWnd*>(main->GetPaneWindow(CMainFrame::kPanePages));
  ASSERT_NE(pane, nullptr);
  wxToolBar* bar = pane->GetToolBar();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return bar->IsShownOnScreen() && pane->GetList()->GetItemCount() == 1; }));

  // The first button of the bar adds a page.
  wxUIActionSimulator sim;
  const int side = bar->GetClientSize().y;
  MoveTo(sim, bar, wxPoint(side / 2, side / 2));
  sim.MouseClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetPageCount() == 2; }));
  EXPECT_EQ(doc->GetCurrentPageIndex(), 1);
  // A selection left on the page below would take Delete and the property pane's
  // actions to objects the user no longer sees.
  EXPECT_EQ(view->GetSelection().GetSelectedCount(), 0);
  EXPECT_FALSE(box->GetSelected());

  doc->SetModifiedFlag(FALSE);
  doc->OnCloseDocument();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return pane->GetList()->GetItemCount() != 2; }));
}

// The coil K1 on page 1, its contact K1.2 on page 2: a page added after page 1 with
// the pages pane's button moves the contact to page 3, and the coil's cross reference
// says so at once.
TEST_F(PagesLayersWindowTest, APageAddedWithTheButtonRenumbersTheCrossReferences) {
  testutil::TempDir dir;
  testutil::DiagramShape shape;
  shape.pages = 2;
  shape.symbolsPerPage = 1;
  shape.kinds = 1;
  shape.wiresPerPage = 0;
  shape.textsPerPage = 0;
  shape.titleBlock = false;
  const CString path = FileSys::ToStoredPath(dir / "relay.sxe");
  ASSERT_TRUE(CMarkup(testutil::DiagramXml(shape)).Save(path));
  QSettingsSymbol* symbols = QSettings::GetInstance()->GetSettingsSymbols();
  const CString format = symbols->GetCross_ref_format_symbols();
  symbols->SetCross_ref_format_symbols(L"{ref}/{po}");
  auto* doc = dynamic_cast<QSxeDoc*>(CAppCore::Get()->OpenDocumentFile(path));
  ASSERT_NE(doc, nullptr);
  {
    std::vector<CElem*> coil;
    doc->GetPageDoc(0)->GetAllCElemsVec(coil);
    ASSERT_EQ(coil.size(), 1u);
    coil[0]->SetRefText(L"K1");
  }
  doc->RefreshLinks();
  auto coilShows = [&]() -> CString {
    std::vector<CElem*> found;
    doc->GetPageDoc(0)->GetAllCElemsVec(found);
    auto* table = found.size() == 1 ? dynamic_cast<QRefTable*>(found[0]->GetRefTable()) : nullptr;
    if (!table || table->GetEntries().size() != 1) return L"no table";
    const QRefTable::Entry& e = table->GetEntries()[0];
    return QRefTable::FormatCrossReference(e.ref, e.pageNo, e.page, e.zone);
  };
  ASSERT_EQ(coilShows(), L"K1.2/2");
  ASSERT_EQ(doc->GetCurrentPageIndex(), 0);

  CMainFrame* main = Main();
  main->OnShowPane(CMainFrame::kPanePages);
  auto* pane = dynamic_cast<QPanelPagesWnd*>(main->GetPaneWindow(CMainFrame::kPanePages));
  ASSERT_NE(pane, nullptr);
  wxToolBar* bar = pane->GetToolBar();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return bar->IsShownOnScreen() && pane->GetList()->GetItemCount() == 2; }));
  wxUIActionSimulator sim;
  const int side = bar->GetClientSize().y;
  MoveTo(sim, bar, wxPoint(side / 2, side / 2));
  sim.MouseClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetPageCount() == 3; }));
  EXPECT_EQ(doc->GetCurrentPageIndex(), 1);
  EXPECT_EQ(coilShows(), L"K1.2/3");

  symbols->SetCross_ref_format_symbols(format);
  doc->SetModifiedFlag(FALSE);
  doc->OnCloseDocument();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return pane->GetList()->GetItemCount() != 3; }));
}

// The pages list draws a page's name in the list's own font size, as the desktop draws
// any list: the name's letters, read off the screen, are as tall as the same name drawn
// in the list's font (they were a third taller and ran into the next line).
TEST_F(PagesLayersWindowTest, ThePageNamesAreDrawnInTheListsFontSize) {
  testutil::TempDir dir;
  QSxeDoc* doc = testutil::OpenDiagramInFrame(dir, "font.sxe", {new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle)});
  ASSERT_NE(doc, nullptr);
  doc->AddPageByName(L"Hg");
  CMainFrame* main = Main();
  main->OnShowPane(CMainFrame::kPanePages);
  auto* pane = dynamic_cast<QPanelPagesWnd*>(main->GetPaneWindow(CMainFrame::kPanePages));
  ASSERT_NE(pane, nullptr);
  QListBoxWithKeyboard* list = pane->GetList();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return list->GetItemCount() == 2 && list->IsShownOnScreen(); }));
  list->SelectLine(0);
  wxUIActionSimulator sim;
  sim.MouseMove(list->GetScreenRect().GetBottomRight() + wxPoint(200, 200));
  WxTestEnv::Pump(300);

  // The ink rows of an image: rows holding a pixel much darker than the background.
  auto inkHeight = [](const wxImage& image) {
    int top = -1, bottom = -1;
    for (int y = 0; y < image.GetHeight(); ++y)
      for (int x = 0; x < image.GetWidth(); ++x)
        if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 110) {
          if (top < 0) top = y;
          bottom = y;
          break;
        }
    return top < 0 ? 0 : bottom - top + 1;
  };
  const wxRect line = list->GetItemRect(1);
  wxBitmap shot(line.width, line.height);
  {
    wxMemoryDC into(shot);
    wxScreenDC screen;
    const wxPoint at = list->ClientToScreen(line.GetTopLeft());
    into.Blit(0, 0, line.width, line.height, &screen, at.x, at.y);
  }
  wxBitmap drawn(line.width, line.height);
  {
    wxMemoryDC into(drawn);
    into.SetBackground(*wxWHITE_BRUSH);
    into.Clear();
    into.SetFont(list->GetFont());
    into.SetTextForeground(*wxBLACK);
    into.DrawText(list->Lines()[1].GetString(), 3, 0);
  }
  const int expected = inkHeight(drawn.ConvertToImage());
  ASSERT_GT(expected, 4);
  EXPECT_NEAR(inkHeight(shot.ConvertToImage()), expected, 1) << "the name \"Hg\" on the screen";

  doc->SetModifiedFlag(FALSE);
  doc->OnCloseDocument();
}

// Pages added with the pane's + button, pasted with its Copy and Paste buttons and a
// report page dragged to the top: every title block shows its page's place and the page
// count, on the screen, in the exported PDF and in the saved file; the status bar names
// the page shown; a paste is one step that one Ctrl+Z takes back whole.
TEST_F(PagesLayersWindowTest, PagesAddedPastedOrDraggedInThePaneAreNumberedInOrder) {
  testutil::TempDir dir;
  const CString library = QSettings::GetInstance()->GetLibPath();
  QSettings::GetInstance()->SetLibPath(FileSys::ToStoredPath(testutil::SourceDir() / "library"));
  struct Restore {
    CString library;
    ~Restore() { QSettings::GetInstance()->SetLibPath(library); }
  } restore{library};
  // A new diagram of three pages, with the program's title block and a bill of materials.
  QSxeDoc* doc = testutil::OpenDiagramInFrame(dir, "numbers.sxe", {new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle)});
  ASSERT_NE(doc, nullptr);
  QCollectionPages* pages = doc->GetCollectionPages();
  ASSERT_FALSE(pages->GetKbxPosition()->GetName().IsEmpty());
  doc->AddPageByName(L"2");
  doc->AddPageByName(L"3");
  doc->AddSpecialPage(PAGE_TYPE_BOM, 2);
  CMainFrame* main = Main();
  main->OnShowPane(CMainFrame::kPanePages);
  auto* pane = dynamic_cast<QPanelPagesWnd*>(main->GetPaneWindow(CMainFrame::kPanePages));
  ASSERT_NE(pane, nullptr);
  QListBoxWithKeyboard* list = pane->GetList();
  wxToolBar* bar = pane->GetToolBar();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return bar->IsShownOnScreen() && list->GetItemCount() == 4; }));
  wxUIActionSimulator sim;
  const std::map<int, wxPoint> tools = ToolPoints(sim, bar);
  for (unsigned command : {QPanelPages::kCmdAdd, QPanelPages::kCmdCopy})
    ASSERT_EQ(tools.count(WxId(command)), 1u) << command;
  auto press = [&](unsigned command) { Click(sim, bar, tools.at(WxId(command))); };
  // The pane is too narrow for Paste: it is the first entry of the menu of the buttons
  // that have no room, opened with the arrow at the bar's end.
  auto pasteFromMenu = [&] {
    Click(sim, bar, wxPoint(bar->GetClientSize().x - 8, bar->GetClientSize().y / 2));
    WxTestEnv::Pump(200);
    sim.Char(WXK_DOWN);
    WxTestEnv::Pump(50);
    sim.Char(WXK_RETURN);
    WxTestEnv::Pump(100);
  };
  auto names = [&] {
    CStringArray all;
    doc->GetListOfPageNames(all);
    return std::vector<CString>(all.begin(), all.end());
  };
  // Each page's number and the count as its title block resolves them.
  auto numbersShown = [&] {
    std::vector<std::pair<CString, CString>> shown;
    for (int i = 0; i < pages->GetCount(); ++i) {
      QSummInfo* summary = pages->GetAt(i).GetSummInfo();
      shown.emplace_back(summary->GetItem(L"_po"), pages->GetSummInfo()->GetItem(L"_pc"));
    }
    return shown;
  };
  // The page text of the title block the window shows for the current page.
  auto shownOnScreen = [&]() -> CString {
    const QDocKbx* kbx = pages->GetRepositoryConst()->GetKbx(pages->GetKbxPosition()->GetName());
    if (!kbx) return L"no title block";
    for (int l = 0; l < kbx->GetLayers().GetCount(); ++l) {
      const CSoucastky* objects = kbx->GetLayers().GetAt(l)->GetObjects();
      for (int i = 0; i < objects->GetCount(); ++i)
        if (auto* text = dynamic_cast<QTbText*>(objects->GetAt(i)); text && text->GetTemplate() == L"{_po} / {_pc}")
          return text->GetShownText();
    }
    return L"no page text";
  };
  auto inOrder = [&] {
    std::vector<std::pair<CString, CString>> expected;
    for (int i = 0; i < pages->GetCount(); ++i)
      expected.emplace_back(FormatString(L"%d", i + 1), FormatString(L"%d", pages->GetCount()));
    return expected;
  };

  // Page "1" chosen, then +: the new page comes after it.
  Click(sim, list, LineCentre(list, 0));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetCurrentPageIndex() == 0; }));
  press(QPanelPages::kCmdAdd);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetPageCount() == 5; }));
  EXPECT_EQ(names()[1], L"4");
  EXPECT_EQ(numbersShown(), inOrder()) << "after +";
  EXPECT_EQ(shownOnScreen(), L"2 / 5");
  EXPECT_TRUE(main->GetColoredStatusBar()->GetStatusText(CColoredStatusBarCtrl::kCoordinates).StartsWith("/4"));

  // Page "1" copied and pasted: one step, which one Ctrl+Z takes back whole.
  Click(sim, list, LineCentre(list, 0));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetCurrentPageIndex() == 0; }));
  press(QPanelPages::kCmdCopy);
  const int steps = doc->GetUndoCount();
  pasteFromMenu();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetPageCount() == 6; }));
  EXPECT_EQ(doc->GetUndoCount(), steps + 1);
  EXPECT_EQ(doc->GetPageDoc(1)->GetObjectsFromCurrentLayer()->GetCount(), 1);
  EXPECT_EQ(numbersShown(), inOrder()) << "after the paste";
  sim.Char('z', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetPageCount() == 5; })) << "one Ctrl+Z";
  pasteFromMenu();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetPageCount() == 6; }));

  // The bill of materials, now last, dragged to the top.
  ASSERT_EQ(doc->GetPageIndexByName(names()[5]), 5);
  ASSERT_EQ(pages->GetPageType(5), PAGE_TYPE_BOM);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return list->GetItemCount() == 6; }));
  // A line pressed (on its part in sight), dragged with the button held and released on
  // another line. The pane's list is short: a line pressed at its foot scrolls into
  // sight, so the lines are found again once it is pressed.
  auto drag = [&](int from, int to) {
    wxPoint start = LineCentre(list, from);
    start.y = std::min(start.y, list->GetClientSize().y - 3);
    MoveTo(sim, list, start);
    sim.MouseDown();
    WxTestEnv::Pump(60);
    const wxPoint end = LineCentre(list, to);
    for (int step = 1; step <= 3; ++step) MoveTo(sim, list, start + (end - start) * step / 3);
    sim.MouseUp();
    WxTestEnv::Pump(60);
  };
  drag(5, 1);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return pages->GetPageType(1) == PAGE_TYPE_BOM; }));
  EXPECT_EQ(numbersShown(), inOrder()) << "after the first drag";
  // The list scrolled back up, as with the wheel, and the page dragged on to the top.
  list->ScrollToRow(0);
  WxTestEnv::Pump(60);
  drag(1, 0);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return pages->GetPageType(0) == PAGE_TYPE_BOM; }));
  EXPECT_EQ(numbersShown(), inOrder()) << "after the drag";

  // A drawing page shown again; printed and saved.
  Click(sim, list, LineCentre(list, 1));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetCurrentPageIndex() == 1; }));
  WxTestEnv::Pump(100);
  EXPECT_EQ(shownOnScreen(), L"2 / 6");
  EXPECT_TRUE(main->GetColoredStatusBar()->GetStatusText(CColoredStatusBarCtrl::kCoordinates).StartsWith("/1"));
  auto* view = dynamic_cast<QSxeView*>(main->GetActiveChild()->GetActiveView());
  ASSERT_NE(view, nullptr);
  const std::string pdf = (dir / "numbers.pdf").string();
  CString error;
  ASSERT_TRUE(view->PrintToFile(FileSys::ToStoredPath(dir / "numbers.pdf"), &error)) << ToUtf8(error);
  const std::vector<std::string> printed = PdfPages(pdf);
  ASSERT_EQ(printed.size(), 6u);
  for (size_t p = 0; p < printed.size(); ++p) {
    std::smatch m;
    const std::regex number(R"((\d+) ?/ ?(\d+))");
    ASSERT_TRUE(std::regex_search(printed[p], m, number)) << "page " << p + 1 << ":\n" << printed[p];
    EXPECT_EQ(m[1].str() + "/" + m[2].str(), std::to_string(p + 1) + "/6") << "printed page " << p + 1;
  }
  doc->DoFileSave();
  std::ifstream saved(FileSys::ToFsPath(doc->GetPathName()));
  std::stringstream file;
  file << saved.rdbuf();
  const std::string text = file.str();
  const std::regex field(R"re(name="_po" value="(\d+)")re");
  std::vector<std::string> stored;
  for (std::sregex_iterator it(text.begin(), text.end(), field), end; it != end; ++it) stored.push_back((*it)[1]);
  EXPECT_EQ(stored, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));

  doc->SetModifiedFlag(FALSE);
  doc->OnCloseDocument();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return list->GetItemCount() != 6; }));
}

}  // namespace

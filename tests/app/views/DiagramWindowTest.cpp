// A diagram opened in the running program: its page on the screen equals the view's
// window-free drawing of the same page, before and after zooming by command.
#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/dnd.h>
#include <wx/uiaction.h>

#include "FileSys.h"
#include "PixelCompare.h"
#include "Surfaces.h"
#include "FrameDiagram.h"
#include "TestUtil.h"
#include "WxTestEnv.h"
#include "drawing/DrawRect.h"
#include "shell/CAppCore.h"
#include "shell/ChildFrm.h"
#include "shell/CommandIds.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"
#include "views/RulerWnd.h"
#include "views/ViewCanvas.h"

namespace {

// Each case starts the program anew: one of them ends it with File > Exit.
class DiagramWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(testutil::WxTestEnv::Start(new KestrovaApp)); }
  void TearDown() override { testutil::WxTestEnv::Stop(); }
};

TEST_F(DiagramWindowTest, OpensADiagramShowsItsPageAndZoomsByCommand) {
  testutil::TempDir dir;
  const CString path = FileSys::ToStoredPath(dir / "small.sxe");
  {
    QSxeDoc doc;
    doc.m_bAutoDelete = false;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.Add(new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle));
    doc.Add(new QRect(CRect(1800, 500, 2800, 1300), CDrawObj::shapeEllipse));
    ASSERT_TRUE(doc.WriteToFile(path));
  }
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  main->SetSize(1024, 768);
  // As the command line does.
  CDocument* opened = CAppCore::Get()->OpenDocumentFile(path);
  const size_t pagesBefore = main->GetNotebook()->GetPageCount();
  ASSERT_NE(dynamic_cast<QSxeDoc*>(opened), nullptr);
  CChildFrame* child = main->GetActiveChild();
  ASSERT_NE(child, nullptr);
  // The title names the file as the file system writes its path.
  const std::wstring title = main->GetTitle().ToStdWstring();
  EXPECT_NE(title.find((dir / "small.sxe").wstring()), std::wstring::npos) << title;
  EXPECT_EQ(title.find(L'\\'), std::wstring::npos) << title;
  // So do the tab's tooltip and the Window menu, which lists the windows by it.
  const wxString tip = main->GetNotebook()->GetPageToolTip(main->GetNotebook()->GetPageIndex(child));
  EXPECT_EQ(tip, wxString((dir / "small.sxe").wstring()));
  auto* view = dynamic_cast<QSxeView*>(child->GetActiveView());
  ASSERT_NE(view, nullptr);
  auto* canvas = dynamic_cast<CViewCanvas*>(child->GetViewWindow());
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->GetView(), view);
  // The diagram's rulers, pale yellow, lie above and left of the canvas.
  ASSERT_NE(child->GetRulers(), nullptr);
  EXPECT_EQ(child->GetRulers()->GetHorizontal()->GetBar()->GetBackground(), RGB(255, 255, 153));
  EXPECT_TRUE(child->GetRulers()->GetVertical()->IsShown());

  auto shownAsDrawn = [&](const char* what) {
    int odd = 0;
    const bool same = testutil::WxTestEnv::WaitUntil(
        [&] {
          testutil::WxTestEnv::Pump(20);
          const wxImage shown = testutil::WxTestEnv::Capture(canvas);
          if (shown.GetWidth() < 200) return false;
          CImageSurface drawn(shown.GetWidth(), shown.GetHeight(), RGB(0, 0, 0));
          RenderView(*view, drawn);
          odd = testutil::OddPixels(shown, drawn);
          return odd * 200 < shown.GetWidth() * shown.GetHeight();
        },
        10000);
    EXPECT_TRUE(same) << what << ": " << odd << " odd pixels";
  };
  shownAsDrawn("opened");
  const int zoom = view->GetZoom();
  main->ProcessCommand(WxId(QZoomingView::kCmdZoomIn));
  testutil::WxTestEnv::Pump(50);
  EXPECT_GT(view->GetZoom(), zoom);
  shownAsDrawn("zoomed in");
  main->ProcessCommand(WxId(QZoomingView::kCmdZoomOut));
  main->ProcessCommand(WxId(QZoomingView::kCmdZoomOut));
  testutil::WxTestEnv::Pump(50);
  EXPECT_LT(view->GetZoom(), zoom);
  shownAsDrawn("zoomed out");
  // Ctrl and the "=/+" key of the main keyboard, as typed without Shift: one whole step
  // (with Shift it is the fine step of one percent).
  {
    canvas->SetFocus();
    testutil::WxTestEnv::Pump(50);
    const int before = view->GetZoom();
    wxUIActionSimulator sim;
    sim.Char('=', wxMOD_CONTROL);
    EXPECT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return view->GetZoom() > before + 1; }, 3000))
        << before << " -> " << view->GetZoom();
  }

  // A diagram dropped on the window opens in a window of its own.
  const CString second = FileSys::ToStoredPath(dir / "second.sxe");
  {
    QSxeDoc doc;
    doc.m_bAutoDelete = false;
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_TRUE(doc.WriteToFile(second));
  }
  auto* drop = dynamic_cast<wxFileDropTarget*>(canvas->GetDropTarget());
  ASSERT_NE(drop, nullptr);
  wxArrayString files;
  files.Add(wxString(second.GetString()));
  EXPECT_TRUE(drop->OnDropFiles(20, 20, files));
  testutil::WxTestEnv::Pump(50);
  EXPECT_EQ(main->GetNotebook()->GetPageCount(), pagesBefore + 1);
  EXPECT_EQ(main->GetActiveChild()->GetActiveDocument()->GetPathName(), second);

  wxCommandEvent exit(wxEVT_MENU, WxId(57665));
  main->GetEventHandler()->ProcessEvent(exit);
  EXPECT_TRUE(testutil::WxTestEnv::WaitUntil([] { return wxTopLevelWindows.IsEmpty(); }));
}

// The zoom and raster boxes of the toolbar: a value typed and confirmed with Enter, or
// chosen from the list, goes to the active view.
TEST_F(DiagramWindowTest, TheZoomAndRasterBoxesZoomTheViewAndSetTheRaster) {
  testutil::TempDir dir;
  auto* doc = testutil::OpenDiagramInFrame(dir, "boxes.sxe",
                                           {new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle)});
  ASSERT_NE(doc, nullptr);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  auto* view = dynamic_cast<QSxeView*>(main->GetActiveChild()->GetActiveView());
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->GetZoom(), 100);
  wxUIActionSimulator sim;
  auto typeInto = [&](wxComboBox* box, const char* text) {
    const wxRect r = box->GetScreenRect();
    const wxPoint at(r.x + 15, r.y + r.height / 2);
    sim.MouseMove(at);
    EXPECT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == at; }));
    sim.MouseClick();
    testutil::WxTestEnv::Pump(50);
    sim.Char('a', wxMOD_CONTROL);
    sim.Text(text);
    sim.Char(WXK_RETURN);
  };

  typeInto(main->GetZoomBox(), "75");
  EXPECT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return view->GetZoom() == 75; })) << view->GetZoom();

  // The list opens on the value shown; the entry below it is 100 %.
  const wxRect r = main->GetZoomBox()->GetScreenRect();
  const wxPoint arrow(r.GetRight() - 8, r.y + r.height / 2);
  sim.MouseMove(arrow);
  ASSERT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == arrow; }));
  sim.MouseClick();
  testutil::WxTestEnv::Pump(300);
  sim.Char(WXK_DOWN);
  testutil::WxTestEnv::Pump(50);
  sim.Char(WXK_RETURN);
  EXPECT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return view->GetZoom() == 100; })) << view->GetZoom();

  typeInto(main->GetRasterBox(), "5 mm");
  EXPECT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return doc->GetSnap() == QNumber(50); }))
      << doc->GetSnap().ToDouble();

  doc->SetModifiedFlag(false);
  doc->OnCloseDocument();
  testutil::WxTestEnv::Pump(50);
}

// Tile vertically and horizontally from the toolbar show every open diagram at once, each
// taking an equal share of the area; cascade puts them back into one row of tabs.
TEST_F(DiagramWindowTest, TheTileButtonsShowEveryDiagramAndCascadeGathersThem) {
  testutil::TempDir dir;
  std::vector<QSxeDoc*> docs;
  for (const char* name : {"a.sxe", "b.sxe", "c.sxe"}) {
    docs.push_back(testutil::OpenDiagramInFrame(dir, name, {new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle)}));
    ASSERT_NE(docs.back(), nullptr);
  }
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  main->SetSize(0, 0, 1200, 900);
  wxAuiNotebook* book = main->GetNotebook();
  const size_t count = book->GetPageCount();
  ASSERT_GE(count, 3u);
  CChildFrame* active = main->GetActiveChild();
  auto* bar = dynamic_cast<wxAuiToolBar*>(main->GetAuiManager().GetPane("Standard").window);
  ASSERT_NE(bar, nullptr);
  wxUIActionSimulator sim;
  auto clickTool = [&](unsigned command) {
    bar->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
    testutil::WxTestEnv::Pump(100);
    const wxRect button = bar->GetToolRect(WxId(command));
    ASSERT_FALSE(button.IsEmpty()) << command;
    const wxPoint at = bar->ClientToScreen(wxPoint(button.x + button.width / 2, button.y + button.height / 2));
    sim.MouseMove(at);
    ASSERT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == at; }));
    sim.MouseClick();
    testutil::WxTestEnv::Pump(200);
  };
  // Every page is on the screen, none overlaps another and none is squeezed (each has at
  // least half an equal share; its row of tabs takes the rest).
  auto tiled = [&](bool sideBySide) {
    const wxSize area = book->GetClientSize();
    std::vector<wxRect> rects;
    for (size_t i = 0; i < count; ++i) {
      wxWindow* page = book->GetPage(i);
      if (!page->IsShownOnScreen()) return false;
      rects.push_back(page->GetScreenRect());
    }
    for (size_t i = 0; i < count; ++i) {
      const int share = sideBySide ? rects[i].width * static_cast<int>(count) : rects[i].height * static_cast<int>(count);
      if (share < (sideBySide ? area.x : area.y) / 2) return false;
      for (size_t j = i + 1; j < count; ++j)
        if (rects[i].Intersects(rects[j])) return false;
    }
    return true;
  };
  clickTool(Cmd::WindowTileVert);
  EXPECT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return tiled(true); })) << "side by side";
  clickTool(Cmd::WindowTileHorz);
  EXPECT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return tiled(false); })) << "one above the other" << [&] {
    std::string out = " area " + std::to_string(book->GetClientSize().y);
    for (size_t i = 0; i < count; ++i) {
      const wxRect r = book->GetPage(i)->GetScreenRect();
      out += " [" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
             std::to_string(r.height) + (book->GetPage(i)->IsShownOnScreen() ? "" : " hidden") + "]";
    }
    return out;
  }();
  EXPECT_EQ(main->GetActiveChild(), active);

  wxCommandEvent cascade(wxEVT_MENU, WxId(Cmd::WindowCascade));
  main->GetEventHandler()->ProcessEvent(cascade);
  testutil::WxTestEnv::Pump(100);
  ASSERT_EQ(book->GetPageCount(), count);
  int shown = 0;
  for (size_t i = 0; i < count; ++i) shown += book->GetPage(i)->IsShownOnScreen() ? 1 : 0;
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(main->GetActiveChild(), active);
  EXPECT_TRUE(active->IsShownOnScreen());
  EXPECT_EQ(book->GetPageToolTip(book->GetPageIndex(active)), wxString((dir / "c.sxe").wstring()));

  for (QSxeDoc* doc : docs) {
    doc->SetModifiedFlag(false);
    doc->OnCloseDocument();
  }
  testutil::WxTestEnv::Pump(50);
}

// Window > New Window: a second window on the same diagram; a change shows in both, and
// closing one leaves the diagram open in the other.
TEST_F(DiagramWindowTest, ANewWindowShowsTheSameDiagramAndClosingItKeepsTheDiagram) {
  testutil::TempDir dir;
  QSxeDoc* doc = testutil::OpenDiagramInFrame(dir, "twice.sxe", {new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle)});
  ASSERT_NE(doc, nullptr);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  wxAuiNotebook* book = main->GetNotebook();
  const size_t count = book->GetPageCount();
  CChildFrame* first = main->GetActiveChild();
  ASSERT_NE(first, nullptr);
  main->ProcessCommand(WxId(Cmd::WindowNew));
  testutil::WxTestEnv::Pump(100);
  ASSERT_EQ(book->GetPageCount(), count + 1);
  CChildFrame* second = main->GetActiveChild();
  ASSERT_NE(second, first);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetActiveDocument(), doc);
  EXPECT_NE(second->GetActiveView(), first->GetActiveView());
  EXPECT_NE(dynamic_cast<QSxeView*>(second->GetActiveView()), nullptr);

  // The second window's close box: the diagram stays open, unasked, in the first.
  doc->SetModifiedFlag(true);
  wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, book->GetId());
  close.SetSelection(book->GetPageIndex(second));
  close.SetEventObject(book);
  book->GetEventHandler()->ProcessEvent(close);
  testutil::WxTestEnv::Pump(100);
  EXPECT_EQ(book->GetPageCount(), count);
  EXPECT_EQ(first->GetActiveDocument(), doc);
  EXPECT_TRUE(doc->IsModified());

  doc->SetModifiedFlag(false);
  doc->OnCloseDocument();
  testutil::WxTestEnv::Pump(50);
}

}  // namespace

// The diagram's commands in the running program: H and a click place a gate (one undo
// step, on screen as drawn), the print preview opens at the page the user is on and
// closes from its own button, Ctrl+P opens the desktop's print dialog, and a page printed
// through the desktop's printout looks as the PDF export prints it; the preview shows each
// page on its own orientation, a print job turns a page of the other orientation onto its
// sheet, print to file proposes the diagram's name, and the pages typed into the print
// dialog are exactly the pages printed.
#include <dlfcn.h>
#include <glib-object.h>
#include <gtest/gtest.h>
#include <wx/cmndata.h>
#include <wx/dcmemory.h>
#include <wx/gtk/print.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FakeShellUi.h"
#include "FileSys.h"
#include "FrameDiagram.h"
#include "PdfWords.h"
#include "PrintInfo.h"
#include "PrinterInfo.h"
#include "Surfaces.h"
#include "TestUtil.h"
#include "WxTestEnv.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "drawing/DrawRect.h"
#include "drawing/EFont.h"
#include "drawing/QFreeText.h"
#include "electrical/CElem.h"
#include "foundation/QPaperSize.h"
#include "reports/QReportPage.h"
#include "shell/CAppCore.h"
#include "shell/ChildFrm.h"
#include "shell/CommandIds.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "tools/CDrawTool.h"
#include "tools/ElemTool.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"
#include "views/ViewCanvas.h"
#include "views/ViewPrintout.h"

namespace {

using testutil::WxTestEnv;
using Tools::CDrawTool;

// Pixels that differ by more than the tolerance in any channel.
int OddPixels(const wxImage& a, const wxImage& b, int tolerance) {
  int odd = 0;
  for (int y = 0; y < a.GetHeight(); ++y)
    for (int x = 0; x < a.GetWidth(); ++x)
      if (std::abs(a.GetRed(x, y) - b.GetRed(x, y)) > tolerance ||
          std::abs(a.GetGreen(x, y) - b.GetGreen(x, y)) > tolerance ||
          std::abs(a.GetBlue(x, y) - b.GetBlue(x, y)) > tolerance)
        ++odd;
  return odd;
}

wxImage Render(QSxeView& view, int w, int h) {
  CImageSurface drawn(w, h, RGB(0, 0, 0));
  RenderView(view, drawn);
  wxImage image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const COLORREF c = drawn.GetPixel(x, y);
      image.SetRGB(x, y, GetRValue(c), GetGValue(c), GetBValue(c));
    }
  return image;
}

// Inked pixels of a (darker than paper) with no inked pixel of b within one pixel around:
// a hairline that one renderer draws black and the other grey, or a fraction of a pixel
// aside, still matches.
int UnmatchedInk(const wxImage& a, const wxImage& b) {
  auto inked = [](const wxImage& i, int x, int y) { return i.GetRed(x, y) < 230 || i.GetGreen(x, y) < 230; };
  int odd = 0;
  for (int y = 0; y < a.GetHeight(); ++y)
    for (int x = 0; x < a.GetWidth(); ++x) {
      if (!inked(a, x, y)) continue;
      bool matched = false;
      for (int dy = -1; dy <= 1 && !matched; ++dy)
        for (int dx = -1; dx <= 1 && !matched; ++dx) {
          const int u = x + dx, v = y + dy;
          matched = u >= 0 && v >= 0 && u < b.GetWidth() && v < b.GetHeight() && inked(b, u, v);
        }
      if (!matched) ++odd;
    }
  return odd;
}

// The open print preview, or null.
wxPreviewFrame* OpenPreview() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* f = dynamic_cast<wxPreviewFrame*>(w)) return f;
  return nullptr;
}

// Where a control of the desktop's print dialog lies on the screen, found by its name in
// the toolkit's description of the dialog ("printer_treeview", "page_range_entry") or, for
// a button, by its label ("Pre_view"); an empty rectangle while none of that name is
// shown. The toolkit is loaded with wx.
wxRect PrintDialogControl(const char* name) {
  struct List {
    void* data;
    List* next;
    List* prev;
  };
  struct Allocation {
    int x, y, width, height;
  };
  const auto fn = [](const char* symbol) { return dlsym(RTLD_DEFAULT, symbol); };
  static const auto toplevels = reinterpret_cast<List* (*)()>(fn("gtk_window_list_toplevels"));
  static const auto children = reinterpret_cast<List* (*)(void*)>(fn("gtk_container_get_children"));
  static const auto freeList = reinterpret_cast<void (*)(List*)>(fn("g_list_free"));
  static const auto containerType = reinterpret_cast<size_t (*)()>(fn("gtk_container_get_type"));
  static const auto isA = reinterpret_cast<int (*)(void*, size_t)>(fn("g_type_check_instance_is_a"));
  static const auto mapped = reinterpret_cast<int (*)(void*)>(fn("gtk_widget_get_mapped"));
  static const auto nameOf = reinterpret_cast<const char* (*)(void*)>(fn("gtk_buildable_get_name"));
  static const auto windowOf = reinterpret_cast<void* (*)(void*)>(fn("gtk_widget_get_window"));
  static const auto hasWindow = reinterpret_cast<int (*)(void*)>(fn("gtk_widget_get_has_window"));
  static const auto allocation = reinterpret_cast<void (*)(void*, Allocation*)>(fn("gtk_widget_get_allocation"));
  static const auto origin = reinterpret_cast<int (*)(void*, int*, int*)>(fn("gdk_window_get_origin"));
  static const auto buttonType = reinterpret_cast<size_t (*)()>(fn("gtk_button_get_type"));
  static const auto labelOf = reinterpret_cast<const char* (*)(void*)>(fn("gtk_button_get_label"));
  if (!toplevels || !children || !freeList || !containerType || !isA || !mapped || !nameOf || !windowOf ||
      !hasWindow || !allocation || !origin || !buttonType || !labelOf)
    return wxRect();
  std::function<void*(void*)> find = [&](void* widget) -> void* {
    if (!widget || !mapped(widget)) return nullptr;
    const char* own = nameOf(widget);
    if (own && std::string(own) == name) return widget;
    const char* label = isA(widget, buttonType()) ? labelOf(widget) : nullptr;
    if (label && std::string(label) == name) return widget;
    if (!isA(widget, containerType())) return nullptr;
    List* kids = children(widget);
    void* found = nullptr;
    for (List* k = kids; k && !found; k = k->next) found = find(k->data);
    freeList(kids);
    return found;
  };
  List* windows = toplevels();
  void* widget = nullptr;
  for (List* w = windows; w && !widget; w = w->next) widget = find(w->data);
  freeList(windows);
  if (!widget) return wxRect();
  Allocation a{};
  allocation(widget, &a);
  int x = 0, y = 0;
  origin(windowOf(widget), &x, &y);
  return hasWindow(widget) ? wxRect(x, y, a.width, a.height) : wxRect(x + a.x, y + a.y, a.width, a.height);
}

class DiagramCommandsWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start(new KestrovaApp)); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }
  void TearDown() override {
    for (wxWindow* w : wxTopLevelWindows)
      if (w != wxTheApp->GetTopWindow()) w->Destroy();
    WxTestEnv::Pump(50);
  }
  // A diagram of three pages, the third current, and its print preview opened by the
  // command.
  static void PreviewOfThirdPage(testutil::TempDir& dir, const char* name, std::initializer_list<CDrawObj*> objects,
                                 QSxeDoc*& doc, wxPreviewFrame*& frame) {
    doc = testutil::OpenDiagramInFrame(dir, name, objects, wxSize(1024, 768));
    ASSERT_NE(doc, nullptr);
    doc->AddPageByName(L"2");
    doc->AddPageByName(L"3");
    doc->SetCurrentPage(2, false);
    auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
    main->ProcessCommand(WxId(Cmd::FilePrintPreview));
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return (frame = OpenPreview()) != nullptr; }));
  }
};

TEST_F(DiagramCommandsWindowTest, HAndAClickPlaceAGateInOneStep) {
  testutil::TempDir dir;
  auto* doc = testutil::OpenDiagramInFrame(dir, "gate.sxe", {}, wxSize(1024, 768));
  ASSERT_NE(doc, nullptr);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  CChildFrame* child = main->GetActiveChild();
  ASSERT_NE(child, nullptr);
  auto* canvas = dynamic_cast<CViewCanvas*>(child->GetViewWindow());
  auto* view = dynamic_cast<QSxeView*>(child->GetActiveView());
  ASSERT_TRUE(canvas && view);
  CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
  const int steps = doc->GetUndoCount();

  wxUIActionSimulator sim;
  const wxPoint inside = canvas->ClientToScreen(wxPoint(400, 300));
  sim.MouseMove(inside);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == inside; }));
  canvas->SetFocus();
  WxTestEnv::Pump(50);
  sim.Char('h');
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return CDrawTool::m_nCurrentShape == Tools::kShapeSymbol; }));
  EXPECT_EQ(CDrawTool::m_nObjectKind, Tools::kKindGate);
  sim.MouseMove(inside + wxPoint(8, 8));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Tools::QElemTool::m_pInsertedSymbol != nullptr; }));
  CElem* gate = Tools::QElemTool::m_pInsertedSymbol;
  EXPECT_TRUE(gate->IsGate());
  WxTestEnv::Pump(50);
  sim.MouseClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetUndoCount() == steps + 1; }));
  // Back to the select tool, so that no next copy follows the mouse.
  sim.Char(WXK_ESCAPE);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return CDrawTool::m_nCurrentShape == Tools::kShapeSelect; }));
  EXPECT_EQ(doc->GetUndoCount(), steps + 1);
  ASSERT_TRUE(doc->VerifyPointer(gate));
  const CString reference = gate->GetRefText();
  EXPECT_FALSE(reference.IsEmpty());

  // The window shows the gate as the view draws it.
  view->Select(nullptr);
  int odd = 0;
  const bool same = WxTestEnv::WaitUntil(
      [&] {
        WxTestEnv::Pump(20);
        const wxImage shown = WxTestEnv::Capture(canvas);
        if (shown.GetWidth() < 200) return false;
        odd = OddPixels(shown, Render(*view, shown.GetWidth(), shown.GetHeight()), 8);
        return odd * 200 < shown.GetWidth() * shown.GetHeight();
      },
      10000);
  EXPECT_TRUE(same) << odd << " odd pixels";
  CPoint centre = gate->GetPosition().CenterPoint();
  view->DocToClient(centre);
  const wxImage shown = WxTestEnv::Capture(canvas);
  int dark = 0;
  for (int y = centre.y - 30; y < centre.y + 30; ++y)
    for (int x = centre.x - 30; x < centre.x + 30; ++x)
      if (shown.GetRed(x, y) < 128) ++dark;
  EXPECT_GT(dark, 10);  // the gate's body

  doc->Undo();
  EXPECT_FALSE(doc->VerifyPointer(gate));
  doc->SetModifiedFlag(false);
  doc->OnCloseDocument();
  WxTestEnv::Pump(50);
}

TEST_F(DiagramCommandsWindowTest, ThePreviewOpensAtThePageTheUserIsOn) {
  testutil::TempDir dir;
  QSxeDoc* doc = nullptr;
  wxPreviewFrame* frame = nullptr;
  ASSERT_NO_FATAL_FAILURE(PreviewOfThirdPage(
      dir, "preview.sxe", {new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle)}, doc, frame));
  wxPreviewControlBar* bar = nullptr;
  for (wxWindow* w : frame->GetChildren())
    if (auto* b = dynamic_cast<wxPreviewControlBar*>(w)) bar = b;
  ASSERT_NE(bar, nullptr);
  // The preview learns the page count when it draws its first page.
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return bar->GetPrintPreview()->GetMaxPage() == 3; }));
  EXPECT_EQ(bar->GetPrintPreview()->GetCurrentPage(), 3);
  // Turning pages in the preview makes them current only while it is open.
  bar->GetPrintPreview()->SetCurrentPage(1);
  WxTestEnv::Pump(50);
  // The control bar's buttons stay usable: a real click on Close closes the preview.
  wxWindow* close = bar->FindWindow(wxID_PREVIEW_CLOSE);
  ASSERT_NE(close, nullptr);
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  WxTestEnv::Pump(100);
  EXPECT_TRUE(close->IsEnabled());
  wxUIActionSimulator sim;
  const wxPoint centre = close->ClientToScreen(wxPoint(close->GetSize().x / 2, close->GetSize().y / 2));
  sim.MouseMove(centre);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == centre; }));
  sim.MouseClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return OpenPreview() == nullptr; }));
  EXPECT_EQ(doc->GetCurrentPageIndex(), 2);
  doc->SetModifiedFlag(false);
  doc->OnCloseDocument();
  WxTestEnv::Pump(50);
}

TEST_F(DiagramCommandsWindowTest, ThePreviewsPageBoxShowsThePageOnScreen) {
  testutil::TempDir dir;
  QSxeDoc* doc = nullptr;
  wxPreviewFrame* frame = nullptr;
  ASSERT_NO_FATAL_FAILURE(PreviewOfThirdPage(dir, "pagebox.sxe", {}, doc, frame));
  wxPreviewControlBar* bar = frame->GetControlBar();
  ASSERT_NE(bar, nullptr);
  wxTextCtrl* box = nullptr;
  for (wxWindow* w : bar->GetChildren())
    if (auto* t = dynamic_cast<wxTextCtrl*>(w)) box = t;
  ASSERT_NE(box, nullptr);
  WxTestEnv::Pump(200);
  EXPECT_EQ(bar->GetPrintPreview()->GetCurrentPage(), 3);
  EXPECT_EQ(box->GetValue(), "3");
  // A real click on the previous-page button turns to page 2, and the box follows.
  wxWindow* previous = bar->FindWindow(wxID_PREVIEW_PREVIOUS);
  ASSERT_NE(previous, nullptr);
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  WxTestEnv::Pump(100);
  wxUIActionSimulator sim;
  const wxPoint centre = previous->ClientToScreen(wxPoint(previous->GetSize().x / 2, previous->GetSize().y / 2));
  sim.MouseMove(centre);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == centre; }));
  sim.MouseClick();
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return bar->GetPrintPreview()->GetCurrentPage() == 2; }));
  EXPECT_EQ(box->GetValue(), "2");
  frame->Close(true);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return OpenPreview() == nullptr; }));
  doc->SetModifiedFlag(false);
  doc->OnCloseDocument();
  WxTestEnv::Pump(50);
}

TEST_F(DiagramCommandsWindowTest, CtrlPOpensTheDesktopsPrintDialogAndEscCancelsIt) {
  testutil::TempDir dir;
  auto* doc = testutil::OpenDiagramInFrame(
      dir, "dialog.sxe", {new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle)}, wxSize(1024, 768));
  ASSERT_NE(doc, nullptr);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  auto* canvas = dynamic_cast<CViewCanvas*>(main->GetActiveChild()->GetViewWindow());
  ASSERT_NE(canvas, nullptr);
  wxUIActionSimulator sim;
  const wxPoint inside = canvas->ClientToScreen(wxPoint(300, 300));
  sim.MouseMove(inside);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == inside; }));
  canvas->SetFocus();
  WxTestEnv::Pump(50);
  // The dialog runs its own loop: a timer, firing inside it, points at the middle of the
  // screen, where the dialog stands, and presses Esc until the dialog is gone.
  bool returned = false, inDialog = false;
  int presses = 0;
  wxTimer escape;
  escape.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (returned || presses >= 20) return;
    // The job's printer is set up while the dialog is open.
    inDialog = inDialog || PrinterInfo::GetPrinterDefaults() != nullptr;
    ++presses;
    const wxSize screen = wxGetDisplaySize();
    sim.MouseMove(screen.x / 2, screen.y / 2);
    sim.Char(WXK_ESCAPE);
  });
  escape.Start(700);
  sim.Char('p', wxMOD_CONTROL);
  returned = WxTestEnv::WaitUntil([&] { return presses > 0; }, 10000);
  WxTestEnv::Pump(200);
  returned = true;
  escape.Stop();
  EXPECT_TRUE(inDialog);
  EXPECT_LT(presses, 20);
  EXPECT_EQ(PrinterInfo::GetPrinterDefaults(), nullptr);
  // Nothing was printed; the diagram is as it was and stays usable.
  EXPECT_EQ(doc->GetCurrentPageIndex(), 0);
  main->ProcessCommand(WxId(Cmd::FilePrintPreview));
  wxPreviewFrame* preview = nullptr;
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return (preview = OpenPreview()) != nullptr; }));
  WxTestEnv::Pump(100);
  preview->Close(true);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return OpenPreview() == nullptr; }));
  doc->SetModifiedFlag(false);
  doc->OnCloseDocument();
  WxTestEnv::Pump(50);
}

TEST_F(DiagramCommandsWindowTest, ThePrintoutDrawsThePageAsThePdfExportPrintsIt) {
  testutil::TempDir dir;
  auto* doc = testutil::OpenDiagramInFrame(
      dir, "printout.sxe",
      {new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle),
       new QRect(CRect(1800, 500, 2800, 1300), CDrawObj::shapeEllipse)},
      wxSize(1024, 768));
  ASSERT_NE(doc, nullptr);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  auto* view = dynamic_cast<QSxeView*>(main->GetActiveChild()->GetActiveView());
  ASSERT_NE(view, nullptr);
  // The PDF export at 100 dots an inch.
  const auto pdf = dir / "page.pdf";
  CString error;
  ASSERT_TRUE(view->PrintToFile(FileSys::ToStoredPath(pdf), &error)) << error.GetString();
  const std::string command = "pdftoppm -r 100 -png -singlefile '" + pdf.string() + "' '" + (dir / "page").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  wxImage printed;
  ASSERT_TRUE(printed.LoadFile(wxString((dir / "page.png").string())));

  // The same page through the printout, on a bitmap of the page's size at 100 dots an
  // inch against the printer's 600.
  const QPagePrintSettings print = doc->GetPageDoc(0)->Get_Page_Print_Settings();
  const CSize mm = print.GetSheetSize();
  wxBitmap bitmap(printed.GetWidth(), printed.GetHeight(), 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    auto info = std::make_unique<CPrintInfo>();
    ASSERT_TRUE(view->OnPreparePrinting(info.get()));
    CViewPrintout printout(*view, std::move(info), "page");
    printout.SetPPIPrinter(600, 600);
    printout.SetPageSizeMM(mm.cx, mm.cy);
    printout.SetPageSizePixels(static_cast<int>(mm.cx * 600 / 25.4 + 0.5), static_cast<int>(mm.cy * 600 / 25.4 + 0.5));
    printout.SetDC(&dc);
    EXPECT_TRUE(printout.OnPrintPage(1));
  }
  const wxImage drawn = bitmap.ConvertToImage();
  int inked = 0;
  for (int y = 0; y < drawn.GetHeight(); ++y)
    for (int x = 0; x < drawn.GetWidth(); ++x)
      if (drawn.GetRed(x, y) < 128) ++inked;
  EXPECT_GT(inked, 500);  // the shapes and the frame, not an empty sheet
  const int odd = UnmatchedInk(printed, drawn) + UnmatchedInk(drawn, printed);
  EXPECT_LT(odd * 50, inked) << odd << " odd pixels of " << inked;
  doc->SetModifiedFlag(false);
  doc->OnCloseDocument();
  WxTestEnv::Pump(50);
}

// A landscape drawing page and a portrait bill of materials after it, the first current.
// The bill of materials shows no title block: the diagram's, drawn for landscape, would
// turn it.
QSxeDoc* OpenLandscapeAndPortraitPages(testutil::TempDir& dir, const char* name) {
  QSxeDoc* doc = testutil::OpenDiagramInFrame(
      dir, name, {new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle)}, wxSize(1024, 768));
  if (!doc) return nullptr;
  QCollectionPages* pages = doc->GetCollectionPages();
  pages->AddSpecialPage(PAGE_TYPE_BOM, 1);
  if (QReportPage* report = pages->GetAt(1).GetReport()) report->GetProps()->GetKbxPosition()->SetUseTb(0);
  doc->SetCurrentPage(0, false);
  return doc;
}

TEST_F(DiagramCommandsWindowTest, ThePreviewShowsEachPageOnItsOwnOrientation) {
  testutil::TempDir dir;
  QSxeDoc* doc = OpenLandscapeAndPortraitPages(dir, "orientation.sxe");
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(doc->GetPageOrientation(0), PAGE_ORI_LANDSCAPE);
  ASSERT_EQ(doc->GetPageOrientation(1), PAGE_ORI_PORTRAIT);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  main->ProcessCommand(WxId(Cmd::FilePrintPreview));
  wxPreviewFrame* frame = nullptr;
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return (frame = OpenPreview()) != nullptr; }));
  wxPreviewControlBar* bar = frame->GetControlBar();
  ASSERT_NE(bar, nullptr);
  wxPrintPreviewBase* preview = bar->GetPrintPreview();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return preview->GetMaxPage() == 2; }));
  // The sheet the user sees: its outline on the preview's canvas.
  const auto sheet = [&] {
    wxRect page, paper;
    preview->CalcRects(preview->GetCanvas(), page, paper);
    return paper;
  };
  EXPECT_GT(sheet().width, sheet().height) << "the drawing page lies in landscape";
  // A real click on the next-page button: the bill of materials stands in portrait.
  wxWindow* next = bar->FindWindow(wxID_PREVIEW_NEXT);
  ASSERT_NE(next, nullptr);
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  WxTestEnv::Pump(100);
  wxUIActionSimulator sim;
  const wxPoint centre = next->ClientToScreen(wxPoint(next->GetSize().x / 2, next->GetSize().y / 2));
  sim.MouseMove(centre);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == centre; }));
  sim.MouseClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return preview->GetCurrentPage() == 2; }));
  WxTestEnv::Pump(100);
  EXPECT_GT(sheet().height, sheet().width) << "the report page stands in portrait";
  int w = 0, h = 0;
  preview->GetPrintout()->GetPageSizePixels(&w, &h);
  EXPECT_GT(h, w);
  frame->Close(true);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return OpenPreview() == nullptr; }));
  doc->SetModifiedFlag(false);
  doc->OnCloseDocument();
  WxTestEnv::Pump(50);
}

TEST_F(DiagramCommandsWindowTest, APortraitPageOnALandscapeSheetIsTurnedToFillIt) {
  testutil::TempDir dir;
  QSxeDoc* doc = OpenLandscapeAndPortraitPages(dir, "turned.sxe");
  ASSERT_NE(doc, nullptr);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  auto* view = dynamic_cast<QSxeView*>(main->GetActiveChild()->GetActiveView());
  ASSERT_NE(view, nullptr);
  // The print job's sheet: A4 in landscape (the first page's), 100 dots an inch.
  const int w = static_cast<int>(297 * 100 / 25.4), h = static_cast<int>(210 * 100 / 25.4);
  wxBitmap bitmap(w, h, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    auto info = std::make_unique<CPrintInfo>();
    ASSERT_TRUE(view->OnPreparePrinting(info.get()));
    CViewPrintout printout(*view, std::move(info), "pages");
    printout.SetPPIPrinter(600, 600);
    printout.SetPageSizeMM(297, 210);
    printout.SetPageSizePixels(static_cast<int>(297 * 600 / 25.4 + 0.5), static_cast<int>(210 * 600 / 25.4 + 0.5));
    printout.SetDC(&dc);
    EXPECT_TRUE(printout.OnPrintPage(2));
  }
  // The report's ink reaches across the whole sheet, not only its left part.
  const wxImage drawn = bitmap.ConvertToImage();
  int right = -1, bottom = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (drawn.GetRed(x, y) < 200) {
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
  EXPECT_GT(right, w * 9 / 10);
  EXPECT_GT(bottom, h * 8 / 10);
  doc->SetModifiedFlag(false);
  doc->OnCloseDocument();
  WxTestEnv::Pump(50);
}

// The print dialog's Preview on a desktop without the program that shows it: the user is
// told which program is missing and nothing is printed; no file of the preview is left in
// the temporary folder.
TEST_F(DiagramCommandsWindowTest, ThePrintDialogsPreviewWithoutItsViewerSaysSoAndLeavesNoFiles) {
  testutil::TempDir dir;
  auto* doc = testutil::OpenDiagramInFrame(
      dir, "preview.sxe", {new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle)}, wxSize(1024, 768));
  ASSERT_NE(doc, nullptr);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  auto* canvas = dynamic_cast<CViewCanvas*>(main->GetActiveChild()->GetViewWindow());
  ASSERT_NE(canvas, nullptr);
  // The desktop's preview program: one that is not installed.
  void* settings = reinterpret_cast<void* (*)()>(dlsym(RTLD_DEFAULT, "gtk_settings_get_default"))();
  ASSERT_NE(settings, nullptr);
  gchar* desktops = nullptr;
  g_object_get(settings, "gtk-print-preview-command", &desktops, nullptr);
  g_object_set(settings, "gtk-print-preview-command", "kestrova-no-viewer --preview %f", nullptr);
  const auto previewFiles = [] {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(g_get_tmp_dir())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("preview", 0) == 0 || name.rfind("settings", 0) == 0) files.push_back(name);
    }
    std::sort(files.begin(), files.end());
    return files;
  };
  const std::vector<std::string> before = previewFiles();
  FakeShellUi ui;
  wxUIActionSimulator sim;
  const wxPoint inside = canvas->ClientToScreen(wxPoint(300, 300));
  sim.MouseMove(inside);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == inside; }));
  canvas->SetFocus();
  WxTestEnv::Pump(50);
  // The dialog runs its own loop: a timer, firing inside it, clicks its Preview button.
  // A dialog that shows none is cancelled with Esc, so the test ends.
  bool returned = false;
  int step = 0, ticks = 0;
  wxTimer clicking;
  clicking.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (returned || step >= 2) return;
    const wxRect button = PrintDialogControl("Pre_view");
    if (++ticks > 60) {
      const wxSize screen = wxGetDisplaySize();
      sim.MouseMove(screen.x / 2, screen.y / 2);
      sim.Char(WXK_ESCAPE);
      return;
    }
    if (button.IsEmpty()) return;
    if (step++ == 0) sim.MouseMove(button.GetLeft() + button.GetWidth() / 2, button.GetTop() + button.GetHeight() / 2);
    else sim.MouseClick();
  });
  clicking.Start(300);
  sim.Char('p', wxMOD_CONTROL);
  const bool told = WxTestEnv::WaitUntil([&] { return !ui.messages.empty(); }, 20000);
  WxTestEnv::Pump(500);
  returned = true;
  clicking.Stop();
  g_object_set(settings, "gtk-print-preview-command", desktops, nullptr);
  g_free(desktops);
  EXPECT_EQ(step, 2) << "the Preview button was clicked";
  ASSERT_TRUE(told) << "nothing said";
  EXPECT_NE(ui.messages[0].Find(L"kestrova-no-viewer"), -1) << ToUtf8(ui.messages[0]);
  EXPECT_EQ(previewFiles(), before);
  EXPECT_EQ(PrinterInfo::GetPrinterDefaults(), nullptr);
  doc->SetModifiedFlag(false);
  doc->OnCloseDocument();
  WxTestEnv::Pump(50);
}

TEST_F(DiagramCommandsWindowTest, PrintToFileProposesTheDiagramsNameInItsFolder) {
  testutil::TempDir dir;
  auto* doc = testutil::OpenDiagramInFrame(dir, "plan.sxe", {}, wxSize(1024, 768));
  ASSERT_NE(doc, nullptr);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  auto* view = dynamic_cast<QSxeView*>(main->GetActiveChild()->GetActiveView());
  ASSERT_NE(view, nullptr);
  const CString expected = FileSys::ToStoredPath(FileSys::ToFsPath(doc->GetPathName()).replace_extension(".pdf"));
  EXPECT_EQ(PrintFileFor(*view), expected);
  wxPrintData data;
  SetPrintFile(data, expected);
  auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
  ASSERT_NE(native, nullptr);
  using GetSetting = const char* (*)(GtkPrintSettings*, const char*);
  const auto get = reinterpret_cast<GetSetting>(dlsym(RTLD_DEFAULT, "gtk_print_settings_get"));
  ASSERT_NE(get, nullptr);
  const char* uri = get(native->GetPrintConfig(), "output-uri");
  ASSERT_NE(uri, nullptr);
  EXPECT_EQ(std::string(uri), "file://" + FileSys::ToFsPath(expected).string());
  doc->SetModifiedFlag(false);
  doc->OnCloseDocument();
  WxTestEnv::Pump(50);
}

// Ctrl+P, Print to File, a range typed into "Pages": the PDF holds exactly those pages,
// also where the range begins after page 1 (the toolkit's job counted only as many pages
// as the range is long, and printed those of the range within that count).
TEST_F(DiagramCommandsWindowTest, CtrlPPrintsExactlyThePagesTypedIntoTheDialogToAFile) {
  testutil::TempDir dir;
  QSxeDoc* doc = testutil::OpenDiagramInFrame(dir, "range.sxe", {}, wxSize(1024, 768));
  ASSERT_NE(doc, nullptr);
  EFont font;
  font.SetSize(60);
  for (int page = 1; page <= 4; ++page) {
    if (page > 1) doc->AddPageByName(FormatString(L"%d", page));
    doc->SetCurrentPage(page - 1, false);
    doc->Add(new QFreeText(CRect(1000, 1000, 1000, 1000), FormatString(L"Sheet%dmark", page), 1, 0, &font, 0));
  }
  doc->SetCurrentPage(0, false);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  auto* canvas = dynamic_cast<CViewCanvas*>(main->GetActiveChild()->GetViewWindow());
  ASSERT_NE(canvas, nullptr);
  wxUIActionSimulator sim;
  const wxPoint inside = canvas->ClientToScreen(wxPoint(300, 300));
  sim.MouseMove(inside);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == inside; }));
  // Print to file writes the diagram's name with ".pdf" beside it.
  const auto pdf = dir / "range.pdf";
  struct Case {
    const char* typed;
    std::vector<int> pages;
  };
  const Case cases[] = {{"2", {2}}, {"2-3", {2, 3}}, {"3-4", {3, 4}}, {"1-3", {1, 2, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::filesystem::remove(pdf);
    canvas->SetFocus();
    WxTestEnv::Pump(50);
    // The dialog runs its own loop: a timer, firing inside it, picks "Print to File" (the
    // only printer here) with a click and Down, clicks into "Pages", types the range over
    // what stands there and presses Enter.
    // A dialog that never takes the range is cancelled with Esc, so the test ends.
    bool returned = false;
    int step = 0, ticks = 0;
    wxTimer typing;
    typing.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      if (returned || step >= 10) return;
      const wxRect printers = PrintDialogControl("printer_treeview");
      const wxRect radio = PrintDialogControl("page_range_radio");
      const wxRect pages = PrintDialogControl("page_range_entry");
      const auto centre = [](const wxRect& r) {
        return wxPoint(r.GetLeft() + r.GetWidth() / 2, r.GetTop() + r.GetHeight() / 2);
      };
      if (++ticks > 60) {
        if (!printers.IsEmpty()) sim.MouseMove(centre(printers));
        sim.Char(WXK_ESCAPE);
        return;
      }
      if (printers.IsEmpty() || radio.IsEmpty() || pages.IsEmpty()) return;
      switch (step++) {
        case 0: sim.MouseMove(printers.GetLeft() + printers.GetWidth() / 2, printers.GetBottom() - 10); break;
        case 1: sim.MouseClick(); break;
        case 2: sim.Char(WXK_DOWN); break;
        case 3: sim.MouseMove(centre(radio)); break;
        case 4: sim.MouseClick(); break;
        case 5: sim.MouseMove(centre(pages)); break;
        case 6: sim.MouseClick(); break;
        case 7: sim.Char('a', wxMOD_CONTROL); break;
        case 8: sim.Text(c.typed); break;
        case 9: sim.Char(WXK_RETURN); break;
      }
    });
    typing.Start(300);
    sim.Char('p', wxMOD_CONTROL);
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return step >= 10; }, 20000)) << "the dialog took the range";
    const bool written = WxTestEnv::WaitUntil(
        [&] { return std::filesystem::exists(pdf) && std::filesystem::file_size(pdf) > 0; }, 10000);
    WxTestEnv::Pump(500);
    returned = true;
    typing.Stop();
    ASSERT_TRUE(written) << "no file";
    const std::vector<testutil::Page> printed = testutil::PdfWords(pdf);
    ASSERT_EQ(printed.size(), c.pages.size());
    for (size_t i = 0; i < printed.size(); ++i)
      EXPECT_TRUE(testutil::Has(printed[i], "Sheet" + std::to_string(c.pages[i]) + "mark")) << "sheet " << i + 1;
  }
  doc->SetModifiedFlag(false);
  doc->OnCloseDocument();
  WxTestEnv::Pump(50);
}

}  // namespace

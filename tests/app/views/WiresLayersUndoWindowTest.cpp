// Editing in the running program with real input: a wire begun on the middle of a wire and
// cancelled with Esc leaves nothing behind; a selection over all layers is cut, copied and
// deleted from any layer; the toolbar's Undo button follows the history as the Edit menu
// does; the property pane shows where Rotate By put a symbol at once; deleting, cutting and
// pasting back the symbols of a motor circuit leave its circuits as they were.
#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/checkbox.h>
#include <wx/propgrid/manager.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Clipboard.h"
#include "ExpectMessage.h"
#include "FileSys.h"
#include "FrameDiagram.h"
#include "LocaleScope.h"
#include "Markup.h"
#include "Surfaces.h"
#include "TestUtil.h"
#include "DiagramWindowFixture.h"
#include "WxTestEnv.h"
#include "documents/CSoucastky.h"
#include "documents/QDocShared.h"
#include "drawing/DrawRect.h"
#include "electrical/CElem.h"
#include "electrical/Spoj.h"
#include "foundation/QSettings.h"
#include "dlg/QDlgCableSymbol.h"
#include "dlg/QDlgRotate.h"
#include "electrical/QCableSymbol.h"
#include "panels/PropertiesPane.h"
#include "panels/PropertiesPaneWnd.h"
#include "shell/CAppCore.h"
#include "shell/CCmdUI.h"
#include "shell/ChildFrm.h"
#include "shell/ColoredStatusBar.h"
#include "shell/CommandIds.h"
#include "shell/QDocsIterator.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "tools/CDrawTool.h"
#include "views/MyDoc.h"
#include "views/QSelection.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"
#include "views/ViewCanvas.h"

namespace {

using testutil::WxTestEnv;
namespace fs = std::filesystem;


class WiresLayersUndoWindowTest : public testutil::DiagramWindowFixture {
 protected:
  void SetUp() override {
    DiagramWindowFixture::SetUp();
    if (HasFatalFailure()) return;
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
  }

  // The objects in a new diagram opened in the frame, its window made active.
  QSxeDoc* Open(const char* name, std::initializer_list<CDrawObj*> objects) {
    QSxeDoc* doc = testutil::OpenDiagramInFrame(dir, name, objects, wxSize(1200, 900));
    WxTestEnv::Pump(50);
    // The first click on a window that is not active only makes it active.
    if (doc && Canvas()) ClickAt(CPoint(1500, 900));
    return doc;
  }
  // The area of the window around the document point shows what the view draws there.
  bool ShownAsDrawnAround(const CPoint& docPoint) {
    return WxTestEnv::WaitUntil([&] {
      WxTestEnv::Pump(20);
      const wxImage shown = WxTestEnv::Capture(Canvas());
      if (shown.GetWidth() < 200) return false;
      CImageSurface drawn(shown.GetWidth(), shown.GetHeight(), RGB(0, 0, 0));
      RenderView(*View(), drawn);
      CPoint c = docPoint;
      View()->DocToClient(c);
      int odd = 0;
      for (int y = c.y - 20; y <= c.y + 20; ++y)
        for (int x = c.x - 20; x <= c.x + 20; ++x) {
          const COLORREF d = drawn.GetPixel(x, y);
          if (std::abs(shown.GetRed(x, y) - GetRValue(d)) > 8 || std::abs(shown.GetGreen(x, y) - GetGValue(d)) > 8 ||
              std::abs(shown.GetBlue(x, y) - GetBValue(d)) > 8)
            ++odd;
        }
      return odd == 0;
    });
  }
  wxAuiToolBar* StandardBar() {
    return dynamic_cast<wxAuiToolBar*>(main->GetAuiManager().GetPane("Standard").window);
  }
  // Dispatches the events that come, as the program's own loop does, until the condition
  // holds; false after the timeout. No idle time is made up: only the loop's own.
  static bool DispatchUntil(const std::function<bool()>& condition, int timeoutMs = 2000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        while (loop->Pending()) loop->Dispatch();
      wxMilliSleep(5);
    }
    return true;
  }
  // Whether the menu would offer the command now (as when the menu is opened).
  bool MenuEnables(unsigned command) {
    CCmdUIState ui(command);
    ui.DoUpdate(main);
    return ui.enabled;
  }
  // A contact of the starter library placed in the diagram at the point, clicked, and the
  // property pane shown with its rows.
  CElem* PlaceClickedSymbol(QSxeDoc* doc, const CPoint& at) {
    QSettings::GetInstance()->SetLibPath(FileSys::ToStoredPath(testutil::SourceDir() / "library"));
    CAppCore::SetSymbolPath(L"IEC\\Contacts\\NO contact.zdg");
    auto* symbol = dynamic_cast<CElem*>(doc->InsertElem(Tools::kKindSymbol, CRect(at, at)));
    CAppCore::SetSymbolPath(CString());
    if (!symbol) return nullptr;
    View()->Invalidate(true);
    main->OnShowPane(CMainFrame::kPaneProperties);
    WxTestEnv::Pump(100);
    CRect box = symbol->GetPosition();
    box.NormalizeRect();
    for (int y = box.top; y <= box.bottom; y += 2)
      for (int x = box.left; x <= box.right; x += 2)
        if (doc->ObjectAt(CPoint(x, y), 2) == symbol) {
          ClickAt(CPoint(x, y));
          WxTestEnv::WaitUntil([&] { return CPropertiesPane::GetInstance()->GetCurrentObject() == symbol; });
          WxTestEnv::Pump(100);
          return symbol;
        }
    return nullptr;
  }
  wxPropertyGrid* Grid() { return main->GetPropertiesWindow()->GetGridManager()->GetGrid(); }
  wxPGProperty* Row(int id) { return main->GetPropertiesWindow()->FindProperty(id); }
  // A real click into the row's value cell, its text chosen whole and typed over, Enter.
  void TypeIntoRow(int id, const char* typed) {
    wxPGProperty* row = Row(id);
    ASSERT_NE(row, nullptr);
    wxPropertyGrid* grid = Grid();
    grid->EnsureVisible(row);
    WxTestEnv::Pump(50);
    const wxRect cell = grid->GetPropertyRect(row, row);
    const wxPoint inCell = grid->CalcScrolledPosition(wxPoint(grid->GetSplitterPosition() + 20, cell.y + cell.height / 2));
    WxTestEnv::ClickAt(sim, grid->GetPanel()->ClientToScreen(inCell));
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return grid->GetSelection() == row && grid->GetEditorControl(); }));
    WxTestEnv::Pump(150);
    auto* editor = dynamic_cast<wxTextCtrl*>(grid->GetEditorControl());
    ASSERT_NE(editor, nullptr);
    editor->SetFocus();
    editor->SelectAll();
    WxTestEnv::Pump(50);
    sim.Text(typed);
    WxTestEnv::Pump(50);
    sim.Char(WXK_RETURN);
  }
  static int Count(QSxeDoc* doc) {
    CSoucastky page;
    doc->GetObjectsCurrentPage(&page);
    return page.GetCount();
  }

};

// Insert > Wire, a click on the middle of a straight wire, a click in free space beside it
// (the right-angled run then lies along the wire), Esc: no wire, no dot, no change to the
// wire there, no undo step.
TEST_F(WiresLayersUndoWindowTest, AWireBegunOnAWiresMiddleAndCancelledWithEscLeavesNothing) {
  auto* straight = new CSpoj(CRect(600, 600, 1400, 600));
  straight->AddPoint(CPoint(600, 600));
  straight->AddPoint(CPoint(1400, 600));
  QSxeDoc* doc = Open("wire.sxe", {straight});
  ASSERT_NE(doc, nullptr);
  const int objects = Count(doc);
  straight = dynamic_cast<CSpoj*>(doc->GetObjectsFromCurrentLayer()->GetAt(0));
  ASSERT_NE(straight, nullptr);
  const int shape = straight->GetWireShape();
  const int steps = doc->GetUndoCount();
  const bool modified = doc->IsModified();

  main->ProcessCommand(WxId(Tools::kCmdWireOrthogonal));
  WxTestEnv::Pump(50);
  ASSERT_EQ(Tools::CDrawTool::m_nCurrentShape, Tools::kShapeWire);
  MoveTo(CPoint(990, 640));
  ClickAt(CPoint(1000, 602));
  WxTestEnv::Pump(650);
  // Mostly sideways: the right-angled run goes along the wire, under the pointer's side.
  MoveTo(CPoint(1150, 640));
  ClickAt(CPoint(1300, 680));
  WxTestEnv::Pump(650);
  MoveTo(CPoint(1300, 900));
  Canvas()->SetFocus();
  WxTestEnv::Pump(30);
  sim.Char(WXK_ESCAPE);
  ASSERT_TRUE(WxTestEnv::WaitUntil([] { return Tools::CDrawTool::m_nCurrentShape == Tools::kShapeSelect; }));
  WxTestEnv::Pump(100);

  EXPECT_EQ(Count(doc), objects) << "no wire is left";
  EXPECT_EQ(straight->GetWireShape(), shape) << "no dot on the wire";
  EXPECT_EQ(doc->GetUndoCount(), steps);
  EXPECT_EQ(doc->IsModified(), modified);
  EXPECT_TRUE(ShownAsDrawnAround(CPoint(1000, 600))) << "the screen shows no dot where the wire was begun";
  Close(doc);
}

// A layer "Notes" is added and is current; Select All in All Layers selects what every layer
// holds: the toolbar offers Cut and Copy at once, Ctrl+C copies all of it, Delete takes all
// of it, and Ctrl+Z brings it back.
TEST_F(WiresLayersUndoWindowTest, ASelectionOverAllLayersIsCopiedAndDeletedFromAnotherLayer) {
  QSxeDoc* doc = Open("layers.sxe", {new QRect(CRect(400, 400, 800, 700), CDrawObj::shapeRectangle),
                                     new QRect(CRect(1000, 400, 1400, 700), CDrawObj::shapeRectangle)});
  ASSERT_NE(doc, nullptr);
  QDocShared* page = doc->GetDocShared();
  page->AddLayer(L"Notes");
  ASSERT_EQ(page->GetCurrentLayerName(), L"Notes");
  doc->Add(new QRect(CRect(400, 900, 800, 1100), CDrawObj::shapeRectangle));
  doc->CheckPoint(L"layer added");
  ASSERT_EQ(Count(doc), 3);
  wxAuiToolBar* bar = StandardBar();
  ASSERT_NE(bar, nullptr);

  main->ProcessCommand(WxId(QCommonView::kCmdSelectAllLayers));
  WxTestEnv::Pump(100);
  CSoucastky all;
  doc->GetObjectsCurrentPage(&all);
  for (int i = 0; i < all.GetCount(); ++i) ASSERT_TRUE(all.GetAt(i)->GetSelected()) << i;
  EXPECT_TRUE(MenuEnables(QCommonView::kCmdCut));
  EXPECT_TRUE(MenuEnables(QCommonView::kCmdCopy));
  EXPECT_TRUE(MenuEnables(QCommonView::kCmdDelete));
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] {
    return bar->GetToolEnabled(WxId(QCommonView::kCmdCut)) && bar->GetToolEnabled(WxId(QCommonView::kCmdCopy));
  })) << "the toolbar offers Cut and Copy";

  IClipboard::Get()->SetData(IClipboard::kText, IClipboard::TextBytes(L"before"));
  Canvas()->SetFocus();
  WxTestEnv::Pump(30);
  sim.Char('c', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([] { return IClipboard::Get()->IsFormatAvailable(QSelection::kClipboardFormat); }));
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(IClipboard::Get()->GetData(QSelection::kClipboardFormat, bytes));
  CString text;
  ASSERT_TRUE(QSelection::DecodeArchiveString(bytes, text));
  CMarkup xml;
  ASSERT_TRUE(xml.SetDoc(text));
  ASSERT_TRUE(xml.FindElem() && xml.IntoElem() && xml.FindElem(L"currentLayer") && xml.IntoElem() &&
              xml.FindElem(L"layer") && xml.IntoElem());
  int copied = 0;
  while (xml.FindElem()) ++copied;
  EXPECT_EQ(copied, 3) << "the objects of both layers are copied";

  const int steps = doc->GetUndoCount();
  sim.Char(WXK_DELETE);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Count(doc) == 0; })) << "Delete takes every layer's objects";
  EXPECT_EQ(doc->GetUndoCount(), steps + 1);
  sim.Char('z', wxMOD_CONTROL);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return Count(doc) == 3; }));
  Close(doc);
}

// A rectangle dragged with the mouse: the toolbar's Undo button is offered as soon as the
// Edit menu offers Undo, with no further input.
TEST_F(WiresLayersUndoWindowTest, TheUndoButtonIsOfferedAtOnceAfterADrag) {
  QSxeDoc* doc = Open("drag.sxe", {new QRect(CRect(400, 400, 800, 700), CDrawObj::shapeRectangle)});
  ASSERT_NE(doc, nullptr);
  wxAuiToolBar* bar = StandardBar();
  ASSERT_NE(bar, nullptr);
  CDrawObj* rect = doc->GetObjectsFromCurrentLayer()->GetAt(0);
  const CRect placed = rect->GetPosition();
  WxTestEnv::Pump(200);
  ASSERT_FALSE(MenuEnables(QCommonView::kCmdUndo));
  ASSERT_FALSE(bar->GetToolEnabled(WxId(QCommonView::kCmdUndo)));

  MoveTo(CPoint(400, 550));
  sim.MouseDown();
  WxTestEnv::Pump(50);
  for (int step = 1; step <= 4; ++step) MoveTo(CPoint(400 + 60 * step, 550 + 30 * step));
  sim.MouseUp();
  // Only what the program's own event loop does from here: no idle time is made up.
  ASSERT_TRUE(DispatchUntil([&] { return doc->CanUndo() && rect->GetPosition() != placed; }));
  ASSERT_TRUE(MenuEnables(QCommonView::kCmdUndo));
  EXPECT_TRUE(DispatchUntil([&] { return bar->GetToolEnabled(WxId(QCommonView::kCmdUndo)); }))
      << "the button is grey while the menu offers Undo";

  // Undone with Ctrl+Z: the button goes grey with the menu item.
  sim.Char('z', wxMOD_CONTROL);
  ASSERT_TRUE(DispatchUntil([&] { return !doc->CanUndo(); }));
  EXPECT_FALSE(MenuEnables(QCommonView::kCmdUndo));
  EXPECT_TRUE(DispatchUntil([&] { return !bar->GetToolEnabled(WxId(QCommonView::kCmdUndo)); }));
  Close(doc);
}

// As a German user the rows that show decimals show a decimal comma: a symbol's scales, a
// rectangle's line type scale; "2,5" typed is taken and shown "2,500"; the file keeps a
// point.
TEST_F(WiresLayersUndoWindowTest, AsAGermanUserDecimalRowsShowADecimalComma) {
  USE_GERMAN_LOCALE(german);
  QSxeDoc* doc = Open("decimals.sxe", {new QRect(CRect(1200, 400, 1600, 700), CDrawObj::shapeRectangle)});
  ASSERT_NE(doc, nullptr);
  CDrawObj* rect = doc->GetObjectsFromCurrentLayer()->GetAt(0);
  CElem* symbol = PlaceClickedSymbol(doc, CPoint(800, 700));
  ASSERT_NE(symbol, nullptr);
  ASSERT_NE(Row(PROP_SCALE_X), nullptr);
  EXPECT_EQ(Row(PROP_SCALE_X)->GetValueAsString(), "1,000");
  EXPECT_EQ(Row(PROP_SCALE_Y)->GetValueAsString(), "1,000");

  ClickAt(CPoint(1200, 550));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return CPropertiesPane::GetInstance()->GetCurrentObject() == rect; }));
  WxTestEnv::Pump(100);
  ASSERT_NE(Row(PROP_LINE_TYPE_SCALE), nullptr);
  EXPECT_EQ(Row(PROP_LINE_TYPE_SCALE)->GetValueAsString(), "1,000");
  TypeIntoRow(PROP_LINE_TYPE_SCALE, "2,5");
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return rect->GetObjProps().m_lineScale == 2.5; }));
  // Shown again (the symbol chosen, then the rectangle), the row reads as the program writes it.
  ClickAt(symbol->GetPosition().CenterPoint());
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return CPropertiesPane::GetInstance()->GetCurrentObject() != rect; }));
  ClickAt(CPoint(1200, 550));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return CPropertiesPane::GetInstance()->GetCurrentObject() == rect; }));
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return Row(PROP_LINE_TYPE_SCALE)->GetValueAsString() == "2,500"; }))
      << Row(PROP_LINE_TYPE_SCALE)->GetValueAsString();
  const CString path = FileSys::ToStoredPath(dir / "decimals.sxe");
  ASSERT_TRUE(doc->OnSaveDocument(path));
  CMarkup saved;
  ASSERT_TRUE(saved.Load(path));
  EXPECT_NE(saved.GetDoc().Find(L"op-line-scale=\"2.500\""), -1);
  Close(doc);
}

// Insert > Cable dragged across three wires, the cable dialog's OK: placing the cable is one
// undo step of its own, offered at once while the tool stays for the next cable, and the
// keyboard is back in the drawing: Ctrl+Z takes the cable back, Ctrl+Y brings it again.
// After Esc a rectangle dragged is a second step: Ctrl+Z takes back the drag only, a
// second Ctrl+Z the cable only, and Ctrl+Y brings the cable back.
TEST_F(WiresLayersUndoWindowTest, PlacingACableIsAnUndoStepOfItsOwn) {
  std::vector<CDrawObj*> objects;
  for (int x : {600, 700, 800}) {
    auto* wire = new CSpoj();
    wire->AddPoint(CPoint(x, 400));
    wire->AddPoint(CPoint(x, 1000));
    wire->SetWireName_From_Properties(FormatString(L"%d", x / 100 - 5));
    objects.push_back(wire);
  }
  QSxeDoc* doc = Open("cable.sxe", {objects[0], objects[1], objects[2],
                                    new QRect(CRect(1200, 400, 1600, 700), CDrawObj::shapeRectangle)});
  ASSERT_NE(doc, nullptr);
  wxAuiToolBar* bar = StandardBar();
  ASSERT_NE(bar, nullptr);
  const auto cables = [doc] {
    std::vector<QCableSymbol*> symbols;
    doc->GetCollectionPages()->GetAllCableSymbols(symbols);
    return symbols.size();
  };
  const auto rectangle = [doc] {
    CSoucastky* list = doc->GetObjectsFromCurrentLayer();
    for (int i = 0; i < list->GetCount(); ++i)
      if (list->GetAt(i)->GetShape() == CDrawObj::shapeRectangle) return list->GetAt(i);
    return static_cast<CDrawObj*>(nullptr);
  };
  const CRect placed = rectangle()->GetPosition();
  const int steps = doc->GetUndoCount();

  main->ProcessCommand(WxId(33086));
  WxTestEnv::Pump(50);
  ASSERT_EQ(Tools::CDrawTool::m_nCurrentShape, Tools::kShapeCable);
  // The cable dialog, when it shows, is confirmed with a click on its OK (again while it
  // stays: a dialog not yet on the screen takes no click).
  bool clicked = false;
  wxTimer okTimer;
  okTimer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    auto* dialog = WxTestEnv::ShownModal<QDlgCableSymbol>();
    if (!dialog || !dialog->IsShownOnScreen()) return;
    clicked = true;
    WxTestEnv::ClickMiddle(sim, dialog->FindWindow(wxID_OK));
  });
  okTimer.Start(300);
  MoveTo(CPoint(540, 700));
  sim.MouseDown();
  WxTestEnv::Pump(50);
  for (int step = 1; step <= 4; ++step) MoveTo(CPoint(540 + 80 * step, 702));
  sim.MouseUp();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return clicked && cables() == 1 && !WxTestEnv::ShownModal<QDlgCableSymbol>(); }, 10000));
  okTimer.Stop();
  WxTestEnv::Pump(100);
  EXPECT_EQ(doc->GetUndoCount(), steps + 1) << "the cable is an undo step of its own";
  EXPECT_TRUE(DispatchUntil([&] { return MenuEnables(QCommonView::kCmdUndo); })) << "offered at once";
  EXPECT_TRUE(DispatchUntil([&] { return bar->GetToolEnabled(WxId(QCommonView::kCmdUndo)); }));
  // The keyboard is back in the drawing: Ctrl+Z takes the cable back, Ctrl+Y brings it again.
  MoveTo(CPoint(1000, 1200));
  sim.Char('z', wxMOD_CONTROL);
  ASSERT_TRUE(DispatchUntil([&] { return cables() == 0; }));
  EXPECT_EQ(doc->GetUndoCount(), steps);
  sim.Char('y', wxMOD_CONTROL);
  ASSERT_TRUE(DispatchUntil([&] { return cables() == 1; }));
  EXPECT_EQ(doc->GetUndoCount(), steps + 1);

  // Esc ends the cable tool; the rectangle is dragged.
  sim.Char(WXK_ESCAPE);
  ASSERT_TRUE(WxTestEnv::WaitUntil([] { return Tools::CDrawTool::m_nCurrentShape == Tools::kShapeSelect; }));
  MoveTo(CPoint(1200, 550));
  sim.MouseDown();
  WxTestEnv::Pump(50);
  for (int step = 1; step <= 4; ++step) MoveTo(CPoint(1200 + 50 * step, 550 + 40 * step));
  sim.MouseUp();
  ASSERT_TRUE(DispatchUntil([&] { return doc->GetUndoCount() == steps + 2; }));
  ASSERT_NE(rectangle()->GetPosition(), placed);

  sim.Char('z', wxMOD_CONTROL);
  ASSERT_TRUE(DispatchUntil([&] { return doc->GetUndoCount() == steps + 1; }));
  EXPECT_EQ(rectangle()->GetPosition(), placed);
  EXPECT_EQ(cables(), 1u) << "the drag alone is taken back";
  sim.Char('z', wxMOD_CONTROL);
  ASSERT_TRUE(DispatchUntil([&] { return doc->GetUndoCount() == steps; }));
  EXPECT_EQ(cables(), 0u);
  sim.Char('y', wxMOD_CONTROL);
  ASSERT_TRUE(DispatchUntil([&] { return cables() == 1; }));
  EXPECT_EQ(rectangle()->GetPosition(), placed);
  Close(doc);
}

// The rows of a placed symbol that show bare numbers name their units; as a German user,
// "700,5" typed into its X (whole tenths of a millimetre) is refused with a message that
// says what the row takes and changes nothing, while "700" moves it.
TEST_F(WiresLayersUndoWindowTest, ASymbolsNumberRowsNameTheirUnitsAndRefuseADecimalComma) {
  USE_GERMAN_LOCALE(german);
  QSxeDoc* doc = Open("units.sxe", {});
  ASSERT_NE(doc, nullptr);
  CElem* symbol = PlaceClickedSymbol(doc, CPoint(800, 700));
  ASSERT_NE(symbol, nullptr);
  ASSERT_NE(Row(PROP_CENTER_X), nullptr);
  EXPECT_EQ(Row(PROP_CENTER_X)->GetLabel(), wxString("X [0.1 mm]"));
  EXPECT_EQ(Row(PROP_CENTER_Y)->GetLabel(), wxString("Y [0.1 mm]"));
  EXPECT_EQ(Row(PROP_ROTATION_ANGLE)->GetLabel(), wxString::FromUTF8("Rotation [0.1\xC2\xB0]"));
  const CPoint centre = symbol->GetPosition().CenterPoint();
  const int steps = doc->GetUndoCount();

  wxString seen;
  wxTEST_DIALOG(
      {
        TypeIntoRow(PROP_CENTER_X, "700,5");
        WxTestEnv::WaitUntil([&] { return !seen.empty(); });
      },
      ExpectMessage(&seen));
  EXPECT_EQ(seen, wxString("Please enter a length: a whole number of tenths of a millimetre, or a number with its unit "
                           "(mm, cm, m, km, inch)."));
  WxTestEnv::Pump(100);
  EXPECT_EQ(symbol->GetPosition().CenterPoint(), centre) << "nothing moved";
  EXPECT_EQ(doc->GetUndoCount(), steps);
  EXPECT_EQ(Row(PROP_CENTER_X)->GetValue().GetLong(), centre.x) << "the row shows the place it had";

  TypeIntoRow(PROP_CENTER_X, "700");
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return std::abs(symbol->GetPosition().CenterPoint().x - 700) <= 1; }))
      << symbol->GetPosition().CenterPoint().x;
  EXPECT_EQ(doc->GetUndoCount(), steps + 1);
  Close(doc);
}

// Object > Rotate By on a clicked symbol: the pane shows the new angle and place at once.
TEST_F(WiresLayersUndoWindowTest, ThePaneShowsWhereRotateByPutTheSymbolAtOnce) {
  QSxeDoc* doc = Open("rotate.sxe", {});
  ASSERT_NE(doc, nullptr);
  CElem* symbol = PlaceClickedSymbol(doc, CPoint(800, 700));
  ASSERT_NE(symbol, nullptr);
  ASSERT_NE(Row(PROP_ROTATION_ANGLE), nullptr);
  const long angle = Row(PROP_ROTATION_ANGLE)->GetValue().GetLong();
  ASSERT_EQ(angle, symbol->GetAngle());

  // The dialog answered as the user would: 90 typed over the angle, "Copy" unticked, the
  // centre moved off the symbol, OK.
  bool answered = false, busy = false;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (busy || answered) return;
    busy = true;
    if (auto* dlg = WxTestEnv::ShownModal<QDlgRotate>()) {
      WxTestEnv::Pump(100);
      wxTextCtrl* field = dlg->GetAngleField();
      WxTestEnv::ClickMiddle(sim, field);
      WxTestEnv::Pump(50);
      field->SelectAll();
      sim.Text("90");
      WxTestEnv::Pump(50);
      auto* xField = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(QDlgRotate::kIdX));
      if (xField) {
        WxTestEnv::ClickMiddle(sim, xField);
        WxTestEnv::Pump(50);
        xField->SelectAll();
        sim.Text("500");
        WxTestEnv::Pump(50);
      }
      if (auto* copy = dynamic_cast<wxCheckBox*>(dlg->FindWindow(QDlgRotate::kIdCopy)); copy && copy->GetValue())
        WxTestEnv::ClickMiddle(sim, copy);
      WxTestEnv::Pump(50);
      WxTestEnv::ClickMiddle(sim, dlg->FindWindow(wxID_OK));
      answered = true;
    }
    busy = false;
  });
  timer.Start(50);
  main->ProcessCommand(WxId(QCommonView::kCmdRotateBy));
  timer.Stop();
  WxTestEnv::Pump(100);
  ASSERT_TRUE(answered);
  ASSERT_EQ(symbol->GetAngle(), angle + 900);
  ASSERT_NE(symbol->GetPosition().CenterPoint().x, 800) << "turned about another point, the symbol moved";

  EXPECT_EQ(Row(PROP_ROTATION_ANGLE)->GetValue().GetLong(), angle + 900);
  EXPECT_EQ(Row(PROP_CENTER_X)->GetValue().GetLong(), symbol->GetPosition().CenterPoint().x);
  EXPECT_EQ(Row(PROP_CENTER_Y)->GetValue().GetLong(), symbol->GetPosition().CenterPoint().y);
  Close(doc);
}

// Two new diagrams with changes, no file yet: the timed save's reminder in the status bar
// names the one it speaks of. Saving a diagram takes its reminder away, the other's shows
// in its place, and once both are saved no reminder is left.
TEST_F(WiresLayersUndoWindowTest, TheReminderToSaveNamesItsDiagramAndGoesWhenItIsSaved) {
  CColoredStatusBarCtrl* bar = main->GetColoredStatusBar();
  ASSERT_NE(bar, nullptr);
  std::vector<MyDoc*> made;
  for (int i = 0; i < 2; ++i) {
    const size_t before = main->GetNotebook()->GetPageCount();
    main->Raise();
    main->SetFocus();
    WxTestEnv::Pump(50);
    sim.Char('n', wxMOD_CONTROL);
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return main->GetNotebook()->GetPageCount() == before + 1; }));
    WxTestEnv::Pump(100);
    auto* doc = dynamic_cast<MyDoc*>(main->GetActiveChild()->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    doc->Add(new QRect(CRect(400, 400, 800, 700), CDrawObj::shapeRectangle));
    doc->CheckPoint(L"added");
    made.push_back(doc);
  }
  const CString first = made[0]->GetTitle(), second = made[1]->GetTitle();
  ASSERT_NE(first, second);
  auto shown = [&] { return CString(bar->GetStatusText(CColoredStatusBarCtrl::kMessage).wc_str()); };

  // The timed save, as the frame's timer gives it to every document: the reminder shown names
  // one of the two.
  for (QDocsIterator it; it.GetDocument(); it.Next()) it.GetDocument()->OnCmdMsg(Cmd::AutoSave, CN_COMMAND, nullptr);
  WxTestEnv::Pump(50);
  auto names = [&](const CString& title) { return shown().Find(L"\"" + title + L"\"") != -1; };
  ASSERT_TRUE(names(first) != names(second)) << shown().GetString();
  MyDoc* named = names(first) ? made[0] : made[1];
  MyDoc* other = named == made[0] ? made[1] : made[0];

  // Saved, it is no longer named; the other's reminder shows in its place.
  ASSERT_TRUE(named->DoSave(FileSys::ToStoredPath(dir / "named.sxe")));
  WxTestEnv::Pump(50);
  EXPECT_FALSE(names(named->GetTitle()) || names(named == made[0] ? first : second)) << shown().GetString();
  EXPECT_TRUE(names(other->GetTitle())) << shown().GetString();

  ASSERT_TRUE(other->DoSave(FileSys::ToStoredPath(dir / "other.sxe")));
  WxTestEnv::Pump(50);
  EXPECT_FALSE(names(first) || names(second)) << shown().GetString();
  for (MyDoc* doc : made) {
    doc->SetModifiedFlag(false);
    doc->OnCloseDocument();
  }
  WxTestEnv::Pump(50);
}

// The control circuit of a motor: a stop contact -S2 set into the wire down to the coil
// -K1, and a lamp -P1 beside the coil wired level from its pins (wire 12 from A1, wire 13
// from A2). The lamp clicked and deleted with the Delete key: the coil is not
// short-circuited and the lamp's wires stay two. The contact clicked, cut with Ctrl+X
// (its wires are healed into one), pasted with Ctrl+V under the pointer where it was and
// dropped with a click: it lies in its wire again and the netlist reads as before.
TEST_F(WiresLayersUndoWindowTest, DeletingOrCuttingAndPastingBackSymbolsKeepsTheirCircuits) {
  QSxeDoc* doc = Open("motor.sxe", {});
  ASSERT_NE(doc, nullptr);
  QSettings::GetInstance()->SetLibPath(FileSys::ToStoredPath(testutil::SourceDir() / "library"));
  const auto place = [&](const wchar_t* path, const CPoint& at, const wchar_t* ref) {
    CAppCore::SetSymbolPath(path);
    auto* symbol = dynamic_cast<CElem*>(doc->InsertElem(Tools::kKindSymbol, CRect(at, at)));
    CAppCore::SetSymbolPath(CString());
    if (symbol) symbol->SetRefText(ref);
    return symbol;
  };
  const auto pin = [](CElem* symbol, size_t n) {
    std::vector<CPoint> pins;
    symbol->GetVyvody(pins);
    return pins.at(n);
  };
  const auto wire = [&](const CPoint& from, const CPoint& to, const wchar_t* name) {
    auto* w = new CSpoj();
    w->AddPoint(from);
    w->AddPoint(to);
    w->SetWireName(name);
    doc->Add(w);
  };
  CElem* coil = place(L"IEC\\Coils and relays\\Relay coil.zdg", CPoint(700, 650), L"-K1");
  CElem* lamp = place(L"IEC\\Signalling\\Indicator lamp.zdg", CPoint(1000, 650), L"-P1");
  CElem* stop = place(L"IEC\\Contacts\\NC contact.zdg", CPoint(700, 350), L"-S2");
  ASSERT_TRUE(coil && lamp && stop);
  wire(CPoint(700, 150), pin(stop, 0), L"10");
  wire(pin(stop, 1), pin(coil, 0), L"11");
  wire(pin(coil, 0), pin(lamp, 0), L"12");
  wire(pin(coil, 1), pin(lamp, 1), L"13");
  doc->CheckPoint(L"drawn");
  View()->Invalidate(true);
  WxTestEnv::Pump(100);
  const auto symbol = [&](const wchar_t* ref) -> CElem* {
    std::vector<CElem*> all;
    doc->GetDocShared()->GetAllCElems(all);
    for (CElem* s : all)
      if (s->GetRefText() == ref) return s;
    return nullptr;
  };
  // A point of the symbol, away from its pins and wires, that a click there selects it by.
  const auto onSymbol = [&](CElem* s) {
    CRect box = s->GetPosition();
    box.NormalizeRect();
    std::vector<CPoint> pins;
    s->GetVyvody(pins);
    for (int y = box.top; y <= box.bottom; y += 2)
      for (int x = box.left; x <= box.right; x += 2) {
        const CPoint p(x, y);
        bool nearPin = false;
        for (const CPoint& q : pins) nearPin = nearPin || std::abs(q.x - x) + std::abs(q.y - y) < 40;
        if (!nearPin && doc->ObjectAt(p, 2) == s) return p;
      }
    return s->GetAxis();
  };
  const auto shorted = [&] {
    const std::string nets = ToUtf8(doc->GetNetListText());
    std::istringstream lines(nets);
    for (std::string line; std::getline(lines, line);)
      if (line.find("-K1 1") != std::string::npos && line.find("-K1 2") != std::string::npos) return true;
    return false;
  };
  // The netlist's lines, sorted (the order of its nodes follows the order of the wires).
  const auto netlist = [&] {
    std::istringstream lines(ToUtf8(doc->GetNetListText()));
    std::vector<std::string> nets;
    for (std::string line; std::getline(lines, line);) nets.push_back(line);
    std::sort(nets.begin(), nets.end());
    return nets;
  };
  const auto wireCount = [&] {
    std::vector<CSpoj*> wires;
    doc->GetDocShared()->GetAllWiresFromCurrentLayer(wires);
    return wires.size();
  };
  ASSERT_FALSE(shorted());

  ClickAt(onSymbol(lamp));
  ASSERT_TRUE(lamp->GetSelected());
  Canvas()->SetFocus();
  WxTestEnv::Pump(30);
  sim.Char(WXK_DELETE);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return symbol(L"-P1") == nullptr; }));
  EXPECT_FALSE(shorted()) << ToUtf8(doc->GetNetListText());
  EXPECT_EQ(wireCount(), 4u) << "wires 12 and 13 stay two";
  const std::vector<std::string> nets = netlist();

  stop = symbol(L"-S2");
  ClickAt(onSymbol(stop));
  ASSERT_TRUE(stop->GetSelected());
  // Where the pasted objects will be carried: the middle of what is selected, on the raster.
  int selected = 0;
  CPoint middle = View()->GetSelectionRect(&selected).CenterPoint();
  View()->DocToClient(middle);
  View()->ClientToDoc(middle, true);
  Canvas()->SetFocus();
  WxTestEnv::Pump(30);
  sim.Char('x', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return symbol(L"-S2") == nullptr; }));
  EXPECT_EQ(wireCount(), 3u) << "the contact's wires are healed into one";
  MoveTo(middle);
  sim.Char('v', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return symbol(L"-S2") != nullptr; }));
  WxTestEnv::Pump(100);
  sim.MouseClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([] { return Tools::CDrawTool::m_nCurrentShape == Tools::kShapeSelect; }));
  WxTestEnv::Pump(100);
  EXPECT_EQ(symbol(L"-S2")->GetAxis(), CPoint(700, 350)) << "pasted back where it was";
  EXPECT_EQ(wireCount(), 4u) << "set into its wire again";
  EXPECT_EQ(netlist(), nets);
  Close(doc);
}


// An upright lamp wired across the coil the usual way, its wires running straight into its
// pins (down from a branch of wire 11 into its top pin, down from its bottom pin to a
// branch of wire 13), and the stop contact set into wires 10 and 11. Delete on the lamp
// shorts no coil; Ctrl+Z saves the file as drawn. Ctrl+X on the contact makes its wires
// one; pasted back where it was (Ctrl+V, a click), it is set into that wire again, and
// the pieces are wires 10 and 11 as before, their numbers shown at once: the file saved
// is the file as drawn.
TEST_F(WiresLayersUndoWindowTest, ALampInLineAcrossTheCoilIsDeletedAndAContactCutAndPastedBackAsItWas) {
  QSxeDoc* doc = Open("straight.sxe", {});
  ASSERT_NE(doc, nullptr);
  QSettings::GetInstance()->SetLibPath(FileSys::ToStoredPath(testutil::SourceDir() / "library"));
  const auto place = [&](const wchar_t* path, const CPoint& at, const wchar_t* ref) {
    CAppCore::SetSymbolPath(path);
    auto* symbol = dynamic_cast<CElem*>(doc->InsertElem(Tools::kKindSymbol, CRect(at, at)));
    CAppCore::SetSymbolPath(CString());
    if (symbol) symbol->SetRefText(ref);
    return symbol;
  };
  const auto pin = [](CElem* symbol, size_t n) {
    std::vector<CPoint> pins;
    symbol->GetVyvody(pins);
    return pins.at(n);
  };
  const auto wire = [&](std::initializer_list<CPoint> points, const wchar_t* name) {
    auto* w = new CSpoj();
    for (const CPoint& p : points) w->AddPoint(p);
    w->SetWireName(name);
    doc->Add(w);
  };
  CElem* coil = place(L"IEC\\Coils and relays\\Relay coil.zdg", CPoint(700, 650), L"-K1");
  CElem* lamp = place(L"IEC\\Signalling\\Indicator lamp.zdg", CPoint(1000, 650), L"-P1");
  CElem* stop = place(L"IEC\\Contacts\\NC contact.zdg", CPoint(700, 350), L"-S2");
  ASSERT_TRUE(coil && lamp && stop);
  const int branch11 = (pin(stop, 1).y + pin(coil, 0).y) / 20 * 10;
  const int branch13 = pin(coil, 1).y + 60;
  ASSERT_LT(branch11, pin(lamp, 0).y);
  wire({CPoint(700, 150), pin(stop, 0)}, L"10");
  wire({pin(stop, 1), pin(coil, 0)}, L"11");
  wire({pin(coil, 1), CPoint(700, branch13 + 100)}, L"12");
  wire({CPoint(700, branch11), CPoint(pin(lamp, 0).x, branch11), pin(lamp, 0)}, L"11");
  wire({pin(lamp, 1), CPoint(pin(lamp, 1).x, branch13), CPoint(700, branch13)}, L"12");
  // The contact comes last in the drawing order, where a paste puts it back.
  CSoucastky* objects = doc->GetObjectsFromCurrentLayer();
  ASSERT_GE(objects->Find(stop), 0);
  objects->RemoveAt(objects->Find(stop));
  objects->Add(stop);
  doc->CheckPoint(L"drawn");
  View()->Invalidate(true);
  WxTestEnv::Pump(100);
  const auto symbol = [&](const wchar_t* ref) -> CElem* {
    std::vector<CElem*> all;
    doc->GetDocShared()->GetAllCElems(all);
    for (CElem* s : all)
      if (s->GetRefText() == ref) return s;
    return nullptr;
  };
  const auto onSymbol = [&](CElem* s) {
    CRect box = s->GetPosition();
    box.NormalizeRect();
    std::vector<CPoint> pins;
    s->GetVyvody(pins);
    for (int y = box.top; y <= box.bottom; y += 2)
      for (int x = box.left; x <= box.right; x += 2) {
        bool nearPin = false;
        for (const CPoint& q : pins) nearPin = nearPin || std::abs(q.x - x) + std::abs(q.y - y) < 40;
        if (!nearPin && doc->ObjectAt(CPoint(x, y), 2) == s) return CPoint(x, y);
      }
    return s->GetAxis();
  };
  const auto shorted = [&] {
    std::istringstream lines(ToUtf8(doc->GetNetListText()));
    for (std::string line; std::getline(lines, line);)
      if (line.find("-K1 1") != std::string::npos && line.find("-K1 2") != std::string::npos) return true;
    return false;
  };
  const auto wires = [&] {
    std::vector<CSpoj*> all;
    doc->GetDocShared()->GetAllWiresFromCurrentLayer(all);
    return all;
  };
  const auto saved = [&](const char* name) {
    const fs::path file = dir / name;
    EXPECT_TRUE(doc->OnSaveDocument(FileSys::ToStoredPath(file)));
    return testutil::ReadFile(file);
  };
  const auto key = [&](int code, int modifiers) {
    Canvas()->SetFocus();
    WxTestEnv::Pump(30);
    sim.Char(code, modifiers);
  };
  ASSERT_FALSE(shorted());
  const std::string drawn = saved("drawn.sxe");

  ClickAt(onSymbol(lamp));
  ASSERT_TRUE(lamp->GetSelected());
  key(WXK_DELETE, wxMOD_NONE);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return symbol(L"-P1") == nullptr; }));
  EXPECT_FALSE(shorted()) << ToUtf8(doc->GetNetListText());
  EXPECT_EQ(wires().size(), 5u) << "the lamp's wires stay apart";
  key('z', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return symbol(L"-P1") != nullptr; }));
  EXPECT_EQ(saved("undone.sxe"), drawn);

  stop = symbol(L"-S2");
  ClickAt(onSymbol(stop));
  ASSERT_TRUE(stop->GetSelected());
  int selected = 0;
  CPoint middle = View()->GetSelectionRect(&selected).CenterPoint();
  View()->DocToClient(middle);
  View()->ClientToDoc(middle, true);
  key('x', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return symbol(L"-S2") == nullptr; }));
  EXPECT_EQ(wires().size(), 4u) << "the contact's wires are healed into one";
  MoveTo(middle);
  sim.Char('v', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return symbol(L"-S2") != nullptr; }));
  WxTestEnv::Pump(100);
  sim.MouseClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([] { return Tools::CDrawTool::m_nCurrentShape == Tools::kShapeSelect; }));
  WxTestEnv::Pump(100);
  stop = symbol(L"-S2");
  ASSERT_EQ(stop->GetAxis(), CPoint(700, 350)) << "pasted back where it was";
  ASSERT_EQ(wires().size(), 5u) << "set into its wire again";
  // The pieces at the contact's pins: each its own number, shown at once.
  CSpoj* above = nullptr;
  CSpoj* below = nullptr;
  for (CSpoj* w : wires()) {
    if (w->GetEndingPoint(true) == pin(stop, 0) || w->GetEndingPoint(false) == pin(stop, 0)) above = w;
    if (w->GetEndingPoint(true) == pin(stop, 1) || w->GetEndingPoint(false) == pin(stop, 1)) below = w;
  }
  ASSERT_TRUE(above && below);
  EXPECT_EQ(above->GetWireName(), L"10");
  EXPECT_EQ(below->GetWireName(), L"11");
  for (CSpoj* piece : {above, below}) {
    bool shown = false;
    for (CSpoj::Wire_Label* label : {&piece->GetLabelFirst(), &piece->GetLabelMiddle(), &piece->GetLabelLast()})
      shown = shown || (label->placed && !label->IsEmpty());
    EXPECT_TRUE(shown) << "wire " << ToUtf8(piece->GetWireName()) << " shows its number";
  }
  EXPECT_FALSE(shorted());
  EXPECT_EQ(saved("pasted.sxe"), drawn);
  Close(doc);
}

}  // namespace

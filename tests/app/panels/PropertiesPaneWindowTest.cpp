// The property pane in the running program: it sits in the main frame, shows the
// object's rows in the grid, and a value typed into the grid changes the object with
// one undo step.
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "FakeDialogs.h"
#include "FakeShellUi.h"
#include "RecordingPropertyChanger.h"
#include "TestUtil.h"
#include "FrameDiagram.h"
#include "WxTestEnv.h"
#include "FileSys.h"
#include "documents/CSoucastky.h"
#include "documents/QDocSxe.h"
#include "electrical/CElem.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "tools/CDrawTool.h"
#include "drawing/DrawRect.h"
#include "electrical/Spoj.h"
#include "panels/PropertiesPane.h"
#include "panels/ExplorerWnd.h"
#include "panels/PropertiesPaneWnd.h"
#include "shell/ChildFrm.h"
#include "shell/CommandIds.h"
#include "shell/ColoredStatusBar.h"
#include "views/ViewCanvas.h"
#include "shell/CAppCore.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "shell/ShellHelpers.h"
#include "views/QCommonView.h"
#include "views/QSxeDoc.h"
#include "dlg/QDlgRename.h"
#include "documents/QDocVnq.h"
#include "electrical/QIObvod.h"
#include <wx/hyperlink.h>
#include <wx/timer.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

using testutil::WxTestEnv;

class PropertiesPaneWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start(new KestrovaApp)); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }
};

// A point of the object's drawing, found as the select tool finds it; false when none.
bool PointOn(QSxeDoc* doc, CDrawObj* obj, CPoint& on) {
  CRect box = obj->GetPosition();
  box.NormalizeRect();
  for (int y = box.top; y <= box.bottom; y += 2)
    for (int x = box.left; x <= box.right; x += 2)
      if (doc->ObjectAt(CPoint(x, y), 2) == obj) {
        on = CPoint(x, y);
        return true;
      }
  return false;
}

CString RotationOf(CDrawObj* obj) {
  RecordingPropertyChanger rec;
  obj->RegisterProps(&rec);
  auto row = rec.Row(PROP_ROTATION_ANGLE);
  return row ? row->text : CString(L"?");
}

TEST_F(PropertiesPaneWindowTest, ATypedValueChangesTheObjectWithOneUndoStep) {
  testutil::TempDir dir;
  auto* doc = testutil::OpenDiagramInFrame(dir, "props.sxe",
                                           {new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle)});
  ASSERT_NE(doc, nullptr);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_EQ(doc->GetObjectsFromCurrentLayer()->GetCount(), 1);
  CDrawObj* rect = doc->GetObjectsFromCurrentLayer()->GetAt(0);
  ASSERT_EQ(RotationOf(rect), CString(L"0"));

  // The pane is in the frame, under its pane command's id.
  main->OnShowPane(CMainFrame::kPaneProperties);
  CPropertiesPaneWnd* window = main->GetPropertiesWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(main->GetAuiManager().GetPane("pane108").IsShown());
  EXPECT_EQ(main->GetPropertyChanger(), CPropertiesPane::GetPropertyChanger());

  CPropertiesPane::ShowObject(rect);
  WxTestEnv::Pump(100);
  wxPropertyGrid* grid = window->GetGridManager()->GetGrid();
  wxPGProperty* rotation = window->FindProperty(PROP_ROTATION_ANGLE);
  ASSERT_NE(rotation, nullptr);
  EXPECT_EQ(rotation->GetValue().GetLong(), 0);
  ASSERT_NE(grid->GetPropertyByName("ids_props_position"), nullptr);
  grid->EnsureVisible(rotation);
  WxTestEnv::Pump(100);

  // Click the value cell, type a new angle, press Enter.
  const int stepsBefore = doc->GetUndoCount();
  const wxRect cell = grid->GetPropertyRect(rotation, rotation);
  wxPoint inCell(grid->GetSplitterPosition() + 20, cell.y + cell.height / 2);
  inCell = grid->CalcScrolledPosition(inCell);
  wxUIActionSimulator sim;
  sim.MouseMove(grid->GetPanel()->ClientToScreen(inCell));
  WxTestEnv::Pump(50);
  sim.MouseClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return grid->GetSelection() == rotation && grid->GetEditorControl(); }));
  auto* editor = dynamic_cast<wxTextCtrl*>(grid->GetEditorControl());
  ASSERT_NE(editor, nullptr);
  editor->SetFocus();
  editor->SelectAll();
  WxTestEnv::Pump(50);
  sim.Text("450");
  sim.Char(WXK_RETURN);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return RotationOf(rect) == CString(L"450"); }))
      << "rotation is " << RotationOf(rect).GetString();
  EXPECT_EQ(doc->GetUndoCount(), stepsBefore + 1);

  // A value set by the pane itself is not an edit.
  CPropertiesPane::GetInstance()->SetText(PROP_ROTATION_ANGLE, L"900");
  WxTestEnv::Pump(50);
  EXPECT_EQ(window->FindProperty(PROP_ROTATION_ANGLE)->GetValue().GetLong(), 900);
  EXPECT_EQ(RotationOf(rect), CString(L"450"));
  EXPECT_EQ(doc->GetUndoCount(), stepsBefore + 1);

  // A value still being typed when the pane is emptied goes to its own object.
  CPropertiesPane::ShowObject(rect);
  WxTestEnv::Pump(50);
  rotation = window->FindProperty(PROP_ROTATION_ANGLE);
  grid->SelectProperty(rotation, true);
  WxTestEnv::Pump(50);
  editor = dynamic_cast<wxTextCtrl*>(grid->GetEditorControl());
  ASSERT_NE(editor, nullptr);
  editor->SetValue("300");
  editor->MarkDirty();
  grid->EditorsValueWasModified();
  CPropertiesPane::GetInstance()->Clear();
  WxTestEnv::Pump(50);
  EXPECT_EQ(RotationOf(rect), CString(L"300"));
  EXPECT_EQ(window->FindProperty(PROP_ROTATION_ANGLE), nullptr);

  doc->SetModifiedFlag(FALSE);
  doc->OnCloseDocument();
  WxTestEnv::Pump(50);
}

// The lengths of one object stand in one unit (Left "-114 mm" beside Top "-20 mm", not
// "-11.4 cm"), and a bare number typed into a length row is in that unit.
TEST_F(PropertiesPaneWindowTest, LengthsShowInOneUnitAndABareNumberIsInThatUnit) {
  testutil::TempDir dir;
  auto* doc = testutil::OpenDiagramInFrame(dir, "units.sxe",
                                           {new QRect(CRect(-1140, -200, -940, 0), CDrawObj::shapeRectangle)});
  ASSERT_NE(doc, nullptr);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  CDrawObj* rect = doc->GetObjectsFromCurrentLayer()->GetAt(0);
  // A page drawn at 1:1 shows lengths with units.
  doc->GetPageDoc(doc->GetCurrentPageIndex())->SetScale(1);
  main->OnShowPane(CMainFrame::kPaneProperties);
  CPropertiesPaneWnd* window = main->GetPropertiesWindow();
  ASSERT_NE(window, nullptr);
  CPropertiesPane::ShowObject(rect);
  WxTestEnv::Pump(100);
  auto shown = [&](int id) {
    wxPGProperty* p = window->FindProperty(id);
    return p ? p->GetValueAsString() : wxString("?");
  };
  EXPECT_EQ(shown(PROP_LEFT), "-114 mm");
  EXPECT_EQ(shown(PROP_TOP), "-20 mm");
  EXPECT_EQ(shown(PROP_RIGHT), "-94 mm");
  EXPECT_EQ(shown(PROP_WIDTH), "20 mm");

  wxPropertyGrid* grid = window->GetGridManager()->GetGrid();
  wxPGProperty* left = window->FindProperty(PROP_LEFT);
  ASSERT_NE(left, nullptr);
  grid->EnsureVisible(left);
  WxTestEnv::Pump(100);
  const wxRect cell = grid->GetPropertyRect(left, left);
  const wxPoint inCell = grid->CalcScrolledPosition(wxPoint(grid->GetSplitterPosition() + 20, cell.y + cell.height / 2));
  wxUIActionSimulator sim;
  sim.MouseMove(grid->GetPanel()->ClientToScreen(inCell));
  WxTestEnv::Pump(50);
  sim.MouseClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return grid->GetSelection() == left && grid->GetEditorControl(); }));
  auto* editor = dynamic_cast<wxTextCtrl*>(grid->GetEditorControl());
  ASSERT_NE(editor, nullptr);
  editor->SetFocus();
  editor->SelectAll();
  WxTestEnv::Pump(50);
  sim.Text("30");
  sim.Char(WXK_RETURN);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return rect->GetPosition().left == 300; }))
      << "left is " << rect->GetPosition().left;
  doc->SetModifiedFlag(FALSE);
  doc->OnCloseDocument();
  WxTestEnv::Pump(50);
}

// The pane follows the view: it shows the view's selection, and a double click on a
// wire in the view brings the hidden pane forward with the wire's name ready to be
// typed over.
TEST_F(PropertiesPaneWindowTest, ADoubleClickOnAWireOpensItsNameInThePane) {
  testutil::TempDir dir;
  auto* doc = testutil::OpenDiagramInFrame(dir, "wire.sxe",
                                           {new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle)});
  ASSERT_NE(doc, nullptr);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_EQ(doc->GetObjectsFromCurrentLayer()->GetCount(), 1);
  CDrawObj* rect = doc->GetObjectsFromCurrentLayer()->GetAt(0);
  auto* wire = new CSpoj();
  wire->AddPoint(CPoint(400, 2000));
  wire->AddPoint(CPoint(2000, 2000));
  doc->Add(wire);
  auto* view = dynamic_cast<QCommonView*>(GetActiveView());
  ASSERT_NE(view, nullptr);

  view->Select(rect);
  main->OnShowPane(CMainFrame::kPaneProperties);
  CPropertiesPaneWnd* window = main->GetPropertiesWindow();
  ASSERT_NE(window, nullptr);
  WxTestEnv::Pump(50);
  EXPECT_EQ(CPropertiesPane::GetInstance()->GetCurrentObject(), rect);
  EXPECT_NE(window->FindProperty(PROP_ROTATION_ANGLE), nullptr);

  main->GetAuiManager().GetPane("pane108").Hide();
  main->GetAuiManager().Update();
  view->Select(nullptr);
  CPoint at(1200, 2000);
  view->DocToClient(at);
  view->OnLButtonDown(MK_LBUTTON, at);
  view->OnLButtonUp(0, at);
  view->OnLButtonDblClk(MK_LBUTTON, at);
  view->OnLButtonUp(0, at);
  WxTestEnv::Pump(100);
  EXPECT_TRUE(main->GetAuiManager().GetPane("pane108").IsShown());
  EXPECT_EQ(CPropertiesPane::GetInstance()->GetCurrentObject(), static_cast<CDrawObj*>(wire));
  wxPropertyGrid* grid = window->GetGridManager()->GetGrid();
  wxPGProperty* name = window->FindProperty(PROP_WIRE_NAME);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(grid->GetSelection(), name);
  EXPECT_NE(dynamic_cast<wxTextCtrl*>(grid->GetEditorControl()), nullptr);

  doc->SetModifiedFlag(FALSE);
  doc->OnCloseDocument();
  WxTestEnv::Pump(50);
}

// A real double click on a symbol brings the hidden pane forward with the symbol, and
// its reference row in view although the user had folded its category and scrolled the
// pane away from it.
TEST_F(PropertiesPaneWindowTest, ADoubleClickOnASymbolShowsItsReferenceRowInThePane) {
  testutil::TempDir dir;
  auto* doc = testutil::OpenDiagramInFrame(dir, "symbol.sxe", {});
  ASSERT_NE(doc, nullptr);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  QSettings::GetInstance()->SetLibPath(FileSys::ToStoredPath(testutil::SourceDir() / "library"));
  CAppCore::SetSymbolPath(L"IEC\\Contacts\\NO contact.zdg");
  auto* symbol = dynamic_cast<CElem*>(doc->InsertElem(Tools::kKindSymbol, CRect(800, 700, 800, 700)));
  CAppCore::SetSymbolPath(CString());
  ASSERT_NE(symbol, nullptr);
  CChildFrame* child = main->GetActiveChild();
  auto* canvas = dynamic_cast<CViewCanvas*>(child->GetViewWindow());
  auto* view = dynamic_cast<QCommonView*>(child->GetActiveView());
  ASSERT_TRUE(canvas && view);
  view->Invalidate(true);

  // The pane shows the symbol with the reference's category folded and the grid
  // scrolled to its end; then it is hidden.
  main->OnShowPane(CMainFrame::kPaneProperties);
  CPropertiesPaneWnd* window = main->GetPropertiesWindow();
  ASSERT_NE(window, nullptr);
  CPropertiesPane::ShowObject(symbol);
  WxTestEnv::Pump(100);
  wxPropertyGrid* grid = window->GetGridManager()->GetGrid();
  wxPGProperty* ref = window->FindProperty(PROP_REF_TEXT);
  ASSERT_NE(ref, nullptr);
  if (wxPGProperty* category = ref->GetParent(); category && category->IsCategory()) grid->Collapse(category);
  grid->Scroll(0, 10000);
  CPropertiesPane::GetInstance()->Clear();
  main->GetAuiManager().GetPane("pane108").Hide();
  main->GetAuiManager().Update();
  WxTestEnv::Pump(100);

  // A point of the symbol's drawing, found as the select tool finds it.
  const CPoint centre = symbol->GetPosition().CenterPoint();
  CPoint on;
  ASSERT_TRUE(PointOn(doc, symbol, on));
  view->DocToClient(on);
  const wxPoint at = canvas->ClientToScreen(wxPoint(on.x, on.y));
  ASSERT_TRUE(canvas->GetScreenRect().Contains(at));
  wxUIActionSimulator sim;
  sim.MouseMove(at);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == at; }));
  WxTestEnv::Pump(50);
  sim.MouseDblClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] {
    return main->GetAuiManager().GetPane("pane108").IsShown() &&
           CPropertiesPane::GetInstance()->GetCurrentObject() == symbol && window->FindProperty(PROP_REF_TEXT);
  }));
  WxTestEnv::Pump(200);
  ref = window->FindProperty(PROP_REF_TEXT);
  ASSERT_NE(ref, nullptr);
  EXPECT_TRUE(ref->IsVisible()) << "its category is unfolded";
  const wxRect row = grid->GetPropertyRect(ref, ref);
  const wxPoint top = grid->CalcScrolledPosition(row.GetTopLeft());
  EXPECT_GE(top.y, 0) << "the row is in view";
  EXPECT_LE(top.y + row.height, grid->GetClientSize().y) << "the row is in view";
  EXPECT_EQ(symbol->GetPosition().CenterPoint(), centre) << "the double click moved nothing";

  doc->SetModifiedFlag(false);
  doc->OnCloseDocument();
  WxTestEnv::Pump(50);
}

// Two diagrams in two windows: a click on the other window's tab shows that window's
// selection in the pane, or nothing when it has none.
TEST_F(PropertiesPaneWindowTest, ThePaneFollowsTheWindowMadeActiveWithItsTab) {
  testutil::TempDir dir;
  auto* first = testutil::OpenDiagramInFrame(dir, "first.sxe",
                                             {new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle)});
  ASSERT_NE(first, nullptr);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  CChildFrame* firstChild = main->GetActiveChild();
  auto* second = testutil::OpenDiagramInFrame(dir, "second.sxe",
                                              {new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle)});
  ASSERT_NE(second, nullptr);
  CChildFrame* secondChild = main->GetActiveChild();
  ASSERT_NE(firstChild, secondChild);
  main->OnShowPane(CMainFrame::kPaneProperties);
  CPropertiesPane* pane = CPropertiesPane::GetInstance();
  ASSERT_NE(pane, nullptr);

  // The first window's rectangle selected, then the second window made active.
  wxAuiNotebook* notebook = main->GetNotebook();
  auto clickTab = [&](CChildFrame* child) {
    // A loaded machine may still be laying out the tab row when the click comes, so
    // the tab's place is read anew and the click repeated a few times.
    for (int attempt = 0; attempt < 3; ++attempt) {
      WxTestEnv::Pump(50);
      wxAuiTabCtrl* tabs = nullptr;
      int index = -1;
      if (!notebook->FindTab(child, &tabs, &index) || !tabs) return false;
      const wxRect r = tabs->GetPage(static_cast<size_t>(index)).rect;
      if (r.IsEmpty() || !tabs->IsShownOnScreen()) continue;
      const wxPoint at = tabs->ClientToScreen(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
      wxUIActionSimulator sim;
      sim.MouseMove(at);
      if (!WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == at; }, 2000)) continue;
      WxTestEnv::Pump(30);
      sim.MouseClick();
      if (WxTestEnv::WaitUntil([&] { return main->GetActiveChild() == child; }, 2000)) return true;
    }
    return false;
  };
  ASSERT_TRUE(clickTab(firstChild));
  CDrawObj* firstRect = first->GetObjectsFromCurrentLayer()->GetAt(0);
  dynamic_cast<QCommonView*>(firstChild->GetActiveView())->Select(firstRect);
  WxTestEnv::Pump(30);
  ASSERT_EQ(pane->GetCurrentObject(), firstRect);

  ASSERT_TRUE(clickTab(secondChild));
  WxTestEnv::Pump(50);
  EXPECT_EQ(pane->GetCurrentObject(), nullptr) << "the second window has nothing selected";
  CDrawObj* secondRect = second->GetObjectsFromCurrentLayer()->GetAt(0);
  dynamic_cast<QCommonView*>(secondChild->GetActiveView())->Select(secondRect);
  WxTestEnv::Pump(30);
  ASSERT_EQ(pane->GetCurrentObject(), secondRect);

  ASSERT_TRUE(clickTab(firstChild));
  WxTestEnv::Pump(50);
  EXPECT_EQ(pane->GetCurrentObject(), firstRect);

  for (QSxeDoc* doc : {second, first}) {
    doc->SetModifiedFlag(FALSE);
    doc->OnCloseDocument();
    WxTestEnv::Pump(50);
  }
}

// A diagram closed with Ctrl+W while the pane shows one of its objects: the property
// pane and the explorer let go of its objects and the status bar of its page count, and
// an edit that still reaches the pane touches nothing of the closed diagram.
TEST_F(PropertiesPaneWindowTest, ClosingTheDiagramEmptiesThePanesThatShowedIt) {
  testutil::TempDir dir;
  auto* doc = testutil::OpenDiagramInFrame(dir, "close.sxe",
                                           {new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle)});
  ASSERT_NE(doc, nullptr);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  main->OnShowPane(CMainFrame::kPaneExplorer);
  main->OnShowPane(CMainFrame::kPaneProperties);
  CPropertiesPaneWnd* window = main->GetPropertiesWindow();
  CExplorerWnd* explorer = main->GetExplorerWindow();
  ASSERT_TRUE(window && explorer);
  CChildFrame* child = main->GetActiveChild();
  auto* canvas = child ? dynamic_cast<CViewCanvas*>(child->GetViewWindow()) : nullptr;
  auto* view = dynamic_cast<QCommonView*>(GetActiveView());
  ASSERT_TRUE(canvas && view);
  CDrawObj* rect = doc->GetObjectsFromCurrentLayer()->GetAt(0);
  const size_t windows = main->GetNotebook()->GetPageCount();

  // A click on the rectangle's left edge shows it in the pane.
  CPoint edge(400, 800);
  view->DocToClient(edge);
  const wxPoint at = canvas->ClientToScreen(wxPoint(edge.x, edge.y));
  wxUIActionSimulator sim;
  sim.MouseMove(at);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == at; }));
  WxTestEnv::Pump(30);
  sim.MouseClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return CPropertiesPane::GetInstance()->GetCurrentObject() == rect; }));
  ASSERT_NE(window->FindProperty(PROP_ROTATION_ANGLE), nullptr);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !explorer->GetExplorer().GetLines().empty(); }));
  CColoredStatusBarCtrl* bar = main->GetColoredStatusBar();
  ASSERT_FALSE(bar->GetStatusText(CColoredStatusBarCtrl::kCoordinates).empty());

  // Ctrl+W in the drawing closes it (it is unchanged: no question).
  doc->SetModifiedFlag(false);
  canvas->SetFocus();
  WxTestEnv::Pump(30);
  sim.Char('w', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return main->GetNotebook()->GetPageCount() == windows - 1; }));
  WxTestEnv::Pump(50);
  EXPECT_EQ(CPropertiesPane::GetInstance()->GetCurrentObject(), nullptr);
  EXPECT_TRUE(CPropertiesPane::GetInstance()->GetBatch().empty());
  EXPECT_EQ(window->FindProperty(PROP_ROTATION_ANGLE), nullptr);
  EXPECT_TRUE(explorer->GetExplorer().GetLines().empty());
  // The pointer's place in the closed drawing is gone; a window left shows its page.
  EXPECT_FALSE(bar->GetStatusText(CColoredStatusBarCtrl::kCoordinates).Contains("x="));
  EXPECT_EQ(bar->GetStatusText(CColoredStatusBarCtrl::kMessage).Find("Pages"), wxNOT_FOUND);
  // What a late edit of the grid would report goes nowhere.
  CPropertiesPane::GetInstance()->OnRowEdited(PROP_ROTATION_ANGLE, L"450");
  WxTestEnv::Pump(30);
}

TEST_F(PropertiesPaneWindowTest, TheLineTypeButtonChoosesTheTypeOfTheObject) {
  testutil::TempDir dir;
  auto* doc = testutil::OpenDiagramInFrame(dir, "lintype.sxe",
                                           {new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle)});
  ASSERT_NE(doc, nullptr);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  CDrawObj* rect = doc->GetObjectsFromCurrentLayer()->GetAt(0);
  main->OnShowPane(CMainFrame::kPaneProperties);
  CPropertiesPaneWnd* window = main->GetPropertiesWindow();
  ASSERT_NE(window, nullptr);
  CPropertiesPane::ShowObject(rect);
  WxTestEnv::Pump(100);
  wxPropertyGrid* grid = window->GetGridManager()->GetGrid();
  wxPGProperty* type = window->FindProperty(PROP_LINE_TYPE);
  ASSERT_NE(type, nullptr);
  grid->EnsureVisible(type);
  grid->SelectProperty(type, true);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return grid->GetEditorControlSecondary() != nullptr; }))
      << "the row has its button";
  wxWindow* button = grid->GetEditorControlSecondary();

  // The chooser answers for the user; the program's own dialogs come back afterwards.
  IDialogs& programs = Dialogs();
  QLin chosen;
  chosen.Init(L"dashed,test", L"A,.5,-.25");
  QLin shown;
  const QLin before = rect->GetQLin();
  const int steps = doc->GetUndoCount();
  {
    FakeDialogs dialogs;
    dialogs.lineType = [&](QLin& lin) {
      shown = lin;
      lin = chosen;
      return true;
    };
    wxUIActionSimulator sim;
    const wxPoint at = button->ClientToScreen(wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
    sim.MouseMove(at);
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == at; }));
    WxTestEnv::Pump(30);
    sim.MouseClick();
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return rect->GetQLin() == chosen; }));
  }
  SetDialogs(&programs);
  EXPECT_EQ(shown, before) << "the chooser starts from the object's type";
  EXPECT_EQ(doc->GetUndoCount(), steps + 1);
  doc->SetModifiedFlag(false);
  doc->OnCloseDocument();
  WxTestEnv::Pump(50);
}

TEST_F(PropertiesPaneWindowTest, TheLineColourCommandShowsTheNewColourInThePane) {
  testutil::TempDir dir;
  auto* doc = testutil::OpenDiagramInFrame(dir, "colour.sxe",
                                           {new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle)});
  ASSERT_NE(doc, nullptr);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  CDrawObj* rect = doc->GetObjectsFromCurrentLayer()->GetAt(0);
  main->OnShowPane(CMainFrame::kPaneProperties);
  CPropertiesPaneWnd* window = main->GetPropertiesWindow();
  ASSERT_NE(window, nullptr);
  CChildFrame* child = main->GetActiveChild();
  auto* canvas = dynamic_cast<CViewCanvas*>(child->GetViewWindow());
  auto* view = dynamic_cast<QCommonView*>(child->GetActiveView());
  ASSERT_TRUE(canvas && view);
  WxTestEnv::Pump(100);

  // The rectangle's edge clicked: the pane shows it.
  CPoint edge(400, 800);
  view->DocToClient(edge);
  wxUIActionSimulator sim;
  WxTestEnv::ClickAt(sim, canvas->ClientToScreen(wxPoint(edge.x, edge.y)));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return rect->GetSelected() && window->FindProperty(PROP_LINE_COLOR); }));
  auto shownColour = [&] {
    wxPGProperty* row = window->FindProperty(PROP_LINE_COLOR);
    if (!row) return wxColour();
    const wxVariant v = row->GetValue();
    if (v.GetType() == "wxColourPropertyValue") {
      wxColourPropertyValue cpv;
      cpv << v;
      return cpv.m_colour;
    }
    wxColour c;
    c << v;
    return c;
  };
  EXPECT_EQ(shownColour(), wxColour(0, 0, 0));

  FakeShellUi ui;
  ui.colours = {RGB(200, 30, 40)};
  const int steps = doc->GetUndoCount();
  main->ProcessCommand(WxId(QCommonView::kCmdLineColour));
  WxTestEnv::Pump(100);
  EXPECT_EQ(rect->GetObjProps().m_lineColor, RGB(200, 30, 40));
  EXPECT_EQ(doc->GetUndoCount(), steps + 1);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return shownColour() == wxColour(200, 30, 40); }))
      << "the pane follows the object";
  doc->SetModifiedFlag(false);
  doc->OnCloseDocument();
  WxTestEnv::Pump(50);
}

// Real input: "Rename symbol file" in the property pane of a placed IC symbol opens the
// rename dialog with the symbol's file name; the name typed there, with OK, becomes the
// symbol's file name, in its folder and with its extension, in one undo step, and
// Ctrl+Z gives back the diagram as it was.
TEST_F(PropertiesPaneWindowTest, RenameSymbolFileOfAPlacedIcSymbolRenamesItWithAnUndoStep) {
  testutil::TempDir dir;
  std::filesystem::create_directories(dir / "lib" / "Chips");
  {
    QFontCollection fonts;
    fonts.Init();
    QDocVnq chip(&fonts);
    ASSERT_TRUE(chip.WriteToFile(FileSys::ToStoredPath(dir / "lib" / "Chips" / "timer.vnqd")));
  }
  QSettings* settings = QSettings::GetInstance();
  const CString library = settings->GetLibPath();
  settings->SetLibPath(FileSys::ToStoredPath(dir / "lib"));
  QSettings::GetInstance()->SetUseUndo(1);
  auto* doc = testutil::OpenDiagramInFrame(dir, "ic.sxe", {});
  ASSERT_NE(doc, nullptr);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  QIObvod* ic = doc->InsertIC(CRect(800, 700, 800, 700), 1.0, L"Chips\\timer.vnqd");
  ASSERT_NE(ic, nullptr);
  doc->CheckPoint(L"placed");
  ASSERT_EQ(ic->GetName(), CString(L"Chips\\timer.vnqd"));
  // The diagram as its file holds it.
  auto written = [&] {
    const std::filesystem::path file = dir / "written.sxe";
    if (!doc->WriteToFile(FileSys::ToStoredPath(file))) return std::string();
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string before = written();
  ASSERT_FALSE(before.empty());
  CChildFrame* child = main->GetActiveChild();
  auto* canvas = dynamic_cast<CViewCanvas*>(child->GetViewWindow());
  auto* view = dynamic_cast<QCommonView*>(child->GetActiveView());
  ASSERT_TRUE(canvas && view);
  view->Invalidate(true);
  main->OnShowPane(CMainFrame::kPaneProperties);
  WxTestEnv::Pump(100);

  // A click on the symbol selects it and shows it in the pane with its links.
  CPoint on;
  ASSERT_TRUE(PointOn(doc, ic, on));
  view->DocToClient(on);
  wxUIActionSimulator sim;
  WxTestEnv::ClickAt(sim, canvas->ClientToScreen(wxPoint(on.x, on.y)));
  const wxString caption(QTranslator::GetTranslator()->TranslateString(L"ids_setSymbolName").GetString());
  wxHyperlinkCtrl* link = nullptr;
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] {
    std::function<wxHyperlinkCtrl*(wxWindow*)> find = [&](wxWindow* w) -> wxHyperlinkCtrl* {
      if (auto* l = dynamic_cast<wxHyperlinkCtrl*>(w); l && l->IsShownOnScreen() && l->GetLabel() == caption) return l;
      for (wxWindow* c : w->GetChildren())
        if (wxHyperlinkCtrl* f = find(c)) return f;
      return nullptr;
    };
    link = find(main->GetPropertiesWindow());
    return link != nullptr && CPropertiesPane::GetInstance()->GetCurrentObject() == ic;
  })) << "the pane shows the IC symbol's link";

  // The link clicked; the dialog offers the name, "relay timer" is typed over it, OK.
  wxString offered;
  bool answered = false;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    auto* dlg = WxTestEnv::ShownModal<QDlgRename>();
    if (!dlg || answered) return;
    answered = true;
    timer.Stop();
    offered = dlg->GetEdit()->GetValue();
    dlg->GetEdit()->SetFocus();
    dlg->GetEdit()->SelectAll();
    WxTestEnv::Pump(50);
    wxUIActionSimulator keys;
    keys.Text("relay timer");
    WxTestEnv::WaitUntil([&] { return dlg->GetEdit()->GetValue() == "relay timer"; }, 3000);
    WxTestEnv::ClickMiddle(keys, dlg->FindWindow(wxID_OK));
  });
  timer.Start(50);
  const int steps = doc->GetUndoCount();
  WxTestEnv::ClickMiddle(sim, link);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return answered && !WxTestEnv::ShownModal<QDlgRename>(); }, 10000))
      << "the rename dialog opened and closed";
  timer.Stop();
  EXPECT_EQ(offered, "timer");
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return ic->GetName() == CString(L"Chips\\relay timer.vnqd"); }))
      << ic->GetName().GetString();
  EXPECT_EQ(doc->GetUndoCount(), steps + 1);

  // Ctrl+Z: the diagram as it was.
  canvas->SetFocus();
  WxTestEnv::Pump(50);
  sim.Char('z', wxMOD_CONTROL);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetUndoCount() == steps; }));
  EXPECT_EQ(written(), before);
  doc->SetModifiedFlag(false);
  doc->OnCloseDocument();
  WxTestEnv::Pump(50);
  settings->SetLibPath(library);
}

}  // namespace

// A drop-down entry chosen with the keys, then a click on another object of the drawing:
// the pane is rebuilt for that object without a toolkit message.
TEST_F(PropertiesPaneWindowTest, ADropDownEntryChosenWithTheKeysThenAClickOnTheDrawing) {
  testutil::TempDir dir;
  auto* doc = testutil::OpenDiagramInFrame(dir, "dropdown.sxe", {});
  ASSERT_NE(doc, nullptr);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  QSettings::GetInstance()->SetLibPath(FileSys::ToStoredPath(testutil::SourceDir() / "library"));
  CAppCore::SetSymbolPath(L"IEC\\Contacts\\NO contact.zdg");
  CDrawObj* first = doc->InsertElem(Tools::kKindSymbol, CRect(400, 400, 400, 400));
  CDrawObj* second = doc->InsertElem(Tools::kKindSymbol, CRect(900, 400, 900, 400));
  CAppCore::SetSymbolPath(CString());
  ASSERT_TRUE(first && second);
  CChildFrame* child = main->GetActiveChild();
  auto* canvas = dynamic_cast<CViewCanvas*>(child->GetViewWindow());
  auto* view = dynamic_cast<QCommonView*>(child->GetActiveView());
  ASSERT_TRUE(canvas && view);
  main->OnShowPane(CMainFrame::kPaneProperties);
  CPropertiesPaneWnd* window = main->GetPropertiesWindow();
  ASSERT_NE(window, nullptr);
  CPropertiesPane::ShowObject(first);
  WxTestEnv::Pump(100);
  wxPropertyGrid* grid = window->GetGridManager()->GetGrid();
  wxPGProperty* row = window->FindProperty(PROP_FUNCTION);
  ASSERT_NE(row, nullptr);
  grid->EnsureVisible(row);
  WxTestEnv::Pump(50);

  const int steps = doc->GetUndoCount();
  wxUIActionSimulator sim;
  const wxRect cell = grid->GetPropertyRect(row, row);
  const wxPoint inCell = grid->CalcScrolledPosition(wxPoint(grid->GetSplitterPosition() + 20, cell.y + cell.height / 2));
  const wxPoint at = grid->GetPanel()->ClientToScreen(inCell);
  sim.MouseMove(at);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == at; }));
  sim.MouseClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return grid->GetSelection() == row && grid->GetEditorControl(); }));
  grid->GetEditorControl()->SetFocus();
  WxTestEnv::Pump(50);
  sim.KeyDown(WXK_DOWN, wxMOD_ALT);
  sim.KeyUp(WXK_DOWN, wxMOD_ALT);
  WxTestEnv::Pump(200);
  sim.Char(WXK_DOWN);
  WxTestEnv::Pump(50);
  sim.Char(WXK_DOWN);
  WxTestEnv::Pump(50);
  sim.Char(WXK_RETURN);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetUndoCount() == steps + 1; }))
      << "the entry chosen is taken with one step";

  CPoint on;
  ASSERT_TRUE(PointOn(doc, second, on));
  view->DocToClient(on);
  const wxPoint onSecond = canvas->ClientToScreen(wxPoint(on.x, on.y));
  ASSERT_TRUE(canvas->GetScreenRect().Contains(onSecond)) << onSecond.x << "," << onSecond.y;
  sim.MouseMove(onSecond);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == onSecond; }));
  WxTestEnv::Pump(30);
  sim.MouseClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return CPropertiesPane::GetInstance()->GetCurrentObject() == second; }));
  WxTestEnv::Pump(300);
  doc->SetModifiedFlag(false);
  doc->OnCloseDocument();
  WxTestEnv::Pump(50);
}

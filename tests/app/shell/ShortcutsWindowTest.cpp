// The keyboard in the running program, with real input and no click on the drawing:
// after every kind of edit in the property pane (taken with Enter, given up with Esc,
// undone while its editor is open) and after the dialogs of the menus and context menus,
// Ctrl+S saves at once; a changed diagram asks before its tab closes; the emphasis of the
// object under the pointer ends when the pointer leaves it by a tab switch, a zoom or a
// dialog; Insert > Transformer... and Gate... show no tick after use.
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>
#include <wx/spinctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>

#include "DiagramGenerator.h"
#include "DiagramWindowFixture.h"
#include "FileSys.h"
#include "Markup.h"
#include "WxTestEnv.h"
#include "dlg/QDlgVnq.h"
#include "drawing/DrawRect.h"
#include "electrical/CElem.h"
#include "foundation/QSettings.h"
#include "panels/PropertiesPane.h"
#include "panels/PropertiesPaneWnd.h"
#include "shell/CAppCore.h"
#include "shell/CommandIds.h"
#include "tools/CDrawTool.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"
#include "views/QVnqDoc.h"
#include "shell/ChildFrm.h"

namespace {

using testutil::WxTestEnv;
namespace fs = std::filesystem;

// Every message box is answered with Cancel, and its text kept.
class MessagesSeen : public wxModalDialogHook {
 public:
  MessagesSeen() { Register(); }
  ~MessagesSeen() override { Unregister(); }
  std::vector<wxString> told;

 protected:
  int Enter(wxDialog* dialog) override {
    auto* message = dynamic_cast<wxMessageDialog*>(dialog);
    if (!message) return wxID_NONE;
    told.push_back(message->GetMessage());
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}
};

// The modal dialog on screen, or null.
wxDialog* ShownDialog() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<wxDialog*>(w); dialog && dialog->IsModal() && dialog->IsShownOnScreen()) return dialog;
  return nullptr;
}

class ShortcutsWindowTest : public testutil::DiagramWindowFixture {
 protected:
  void SetUp() override {
    DiagramWindowFixture::SetUp();
    if (HasFatalFailure()) return;
    main->SetSize(0, 0, 1200, 900);
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
    ASSERT_NO_FATAL_FAILURE(doc = OpenDiagram("plan.sxe"));
    main->OnShowPane(CMainFrame::kPaneProperties);
    WxTestEnv::Pump(150);
    ClickAt(kEmptyPlace);  // the first click on the window makes its view the active one
  }
  void TearDown() override {
    for (QSxeDoc* d : std::vector<QSxeDoc*>(opened)) Close(d);
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
  }

  // A diagram of two symbols (the first at (200, 200)) and a rectangle at (500, 500),
  // saved under the name and opened.
  QSxeDoc* OpenDiagram(const char* name) {
    const fs::path path = dir / name;
    testutil::DiagramShape shape;
    shape.pages = 1;
    shape.symbolsPerPage = 2;
    shape.kinds = 1;
    shape.wiresPerPage = 0;
    shape.textsPerPage = 0;
    shape.titleBlock = false;
    CMarkup xml;
    xml.SetDoc(testutil::DiagramXml(shape));
    EXPECT_TRUE(xml.Save(FileSys::ToStoredPath(path)));
    auto* opened = dynamic_cast<QSxeDoc*>(CAppCore::Get()->OpenDocumentFile(FileSys::ToStoredPath(path)));
    EXPECT_NE(opened, nullptr);
    if (!opened) return nullptr;
    this->opened.push_back(opened);
    opened->Add(new QRect(CRect(500, 500, 800, 700), CDrawObj::shapeRectangle));
    EXPECT_TRUE(opened->DoFileSave());
    WxTestEnv::Pump(150);
    return opened;
  }
  // Each case on a diagram of its own, as a user starts it.
  void FreshDiagram() {
    if (doc) Close(doc);
    doc = OpenDiagram(("plan" + std::to_string(++m_diagrams) + ".sxe").c_str());
    ASSERT_NE(doc, nullptr);
    ClickAt(kEmptyPlace);
  }
  int m_diagrams = 0;
  void Close(QSxeDoc* d) {
    std::erase(opened, d);
    DiagramWindowFixture::Close(d);
  }
  fs::path File() const { return FileSys::ToFsPath(doc->GetPathName()); }

  // A point of the rectangle's left edge, and a place where the page is empty.
  const CPoint kRectangleEdge{500, 600};
  const CPoint kEmptyPlace{300, 800};
  // On the body of the symbol at (200, 200), clear of its reference.
  const CPoint kOnSymbol{192, 222};

  wxPropertyGrid* Grid() { return main->GetPropertiesWindow()->GetGridManager()->GetGrid(); }
  // The first row of the kind that the pane shows and that may be changed.
  int RowOfKind(PropertyRowKind kind) {
    const CPropertiesPane* pane = main->GetPropertiesPane();
    for (const PropertyCategory& c : pane->GetCategories())
      for (int id : c.rows)
        if (const PropertyRow* row = pane->FindRow(id); row && row->kind == kind && !row->readOnly && !row->multiLine)
          return id;
    return 0;
  }
  // A real click in the value cell of the row (at x pixels into it).
  ::testing::AssertionResult ClickRow(int id, int x = 20) {
    wxPGProperty* prop = main->GetPropertiesWindow()->FindProperty(id);
    if (!prop) return ::testing::AssertionFailure() << "the pane shows no row " << id;
    Grid()->EnsureVisible(prop);
    WxTestEnv::Pump(80);
    const wxRect cell = Grid()->GetPropertyRect(prop, prop);
    const wxPoint at = Grid()->CalcScrolledPosition(wxPoint(Grid()->GetSplitterPosition() + x, cell.y + cell.height / 2));
    const wxPoint screen = Grid()->GetPanel()->ClientToScreen(at);
    WxTestEnv::ClickAt(sim, screen);
    WxTestEnv::Pump(100);
    if (Grid()->GetSelection() != prop)
      return ::testing::AssertionFailure() << "the click at " << screen.x << "," << screen.y << " (grid "
                                           << Grid()->GetScreenRect().x << "," << Grid()->GetScreenRect().y << " "
                                           << Grid()->GetScreenRect().width << "x" << Grid()->GetScreenRect().height
                                           << ") chose another row";
    return ::testing::AssertionSuccess();
  }
  // A row's editor opened with a click, its text typed over, and taken with Enter.
  void TypeIntoRow(int id, const char* text) {
    ASSERT_TRUE(ClickRow(id));
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Grid()->GetEditorControl() != nullptr; }));
    sim.Char('a', wxMOD_CONTROL);
    sim.Text(text);
    WxTestEnv::Pump(50);
  }
  void Key(int key, int modifiers = wxMOD_NONE) {
    sim.Char(key, modifiers);
    WxTestEnv::Pump(150);
  }
  // The rectangle chosen with a click (after a click that makes the drawing's view the
  // active one again when a pane had it).
  void ChooseRectangle() {
    ClickAt(kEmptyPlace);
    ClickAt(kRectangleEdge);
  }
  QRect* Rectangle() {
    auto* objects = doc->GetObjectsFromCurrentLayer();
    for (int i = 0; objects && i < objects->GetCount(); ++i)
      if (auto* r = dynamic_cast<QRect*>(objects->GetAt(i))) return r;
    return nullptr;
  }
  CElem* Symbol() {
    auto* objects = doc->GetObjectsFromCurrentLayer();
    for (int i = 0; objects && i < objects->GetCount(); ++i)
      if (auto* symbol = dynamic_cast<CElem*>(objects->GetAt(i))) return symbol;
    return nullptr;
  }
  // The rectangle chosen with a click; its first number row (Left).
  int LeftRow() {
    ChooseRectangle();
    return RowOfKind(PropertyRowKind::Number);
  }
  // A change the user makes in the pane and takes with Enter: the diagram is changed.
  void ChangeLeftOfRectangle() {
    const int row = LeftRow();
    ASSERT_NE(row, 0) << "the rectangle's number row";
    ASSERT_NO_FATAL_FAILURE(TypeIntoRow(row, std::to_string(500 + 10 * ++m_changes).c_str()));
    Key(WXK_RETURN);
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->IsModified(); })) << "the pane's edit took";
  }
  int m_changes = 0;
  // Ctrl+S pressed with the pointer over the drawing and nothing clicked: the file is
  // written at once.
  ::testing::AssertionResult CtrlSSaves() {
    MoveTo(kEmptyPlace);
    const auto before = fs::last_write_time(File());
    if (!doc->IsModified()) return ::testing::AssertionFailure() << "nothing to save";
    sim.Char('s', wxMOD_CONTROL);
    if (!WxTestEnv::WaitUntil([&] { return !doc->IsModified(); }, 2000))
      return ::testing::AssertionFailure() << "Ctrl+S did nothing; the keyboard is in "
                                           << (wxWindow::FindFocus() ? wxString(wxWindow::FindFocus()->GetClassInfo()->GetClassName())
                                                                     : wxString("no window"));
    if (fs::last_write_time(File()) == before) return ::testing::AssertionFailure() << "the file was not written";
    return ::testing::AssertionSuccess();
  }

  std::vector<QSxeDoc*> opened;
  QSxeDoc* doc = nullptr;
};

// Each kind of row edited with real keys and each way an edit ends; then Ctrl+S, the
// pointer over the drawing, nothing clicked.
TEST_F(ShortcutsWindowTest, AfterEveryKindOfPaneEditCtrlSSavesAtOnce) {
  struct Case {
    const char* name;
    std::function<void()> edit;
  };
  auto onRectangle = [this](PropertyRowKind kind) {
    ClickAt(kRectangleEdge);
    const int row = RowOfKind(kind);
    EXPECT_NE(row, 0) << "the rectangle shows a row of the kind";
    return row;
  };
  const std::vector<Case> cases = {
      {"a value taken with Enter, then Ctrl+Z with the pointer over the drawing",
       [&] {
         ASSERT_NO_FATAL_FAILURE(ChangeLeftOfRectangle());
         const int steps = doc->GetUndoCount();
         MoveTo(kEmptyPlace);
         Key('z', wxMOD_CONTROL);
         ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetUndoCount() < steps; })) << "undone";
       }},
      {"a value undone while its editor is open",
       [&] {
         ASSERT_NO_FATAL_FAILURE(ChangeLeftOfRectangle());
         ASSERT_NO_FATAL_FAILURE(TypeIntoRow(RowOfKind(PropertyRowKind::Number), "900"));
         MoveTo(kEmptyPlace);
         Key('z', wxMOD_CONTROL);
       }},
      {"a value given up with Esc",
       [&] {
         ASSERT_NO_FATAL_FAILURE(ChangeLeftOfRectangle());
         ASSERT_NO_FATAL_FAILURE(TypeIntoRow(RowOfKind(PropertyRowKind::Number), "900"));
         Key(WXK_ESCAPE);
       }},
      {"a value taken with Enter",
       [&] { ASSERT_NO_FATAL_FAILURE(ChangeLeftOfRectangle()); }},
      {"a drop-down chosen with the keys",
       [&] {
         ChooseRectangle();
         const int row = RowOfKind(PropertyRowKind::Hatch);
         ASSERT_NE(row, 0);
         ASSERT_TRUE(ClickRow(row));
         Key(WXK_DOWN);
         Key(WXK_RETURN);
       }},
      {"a drop-down chosen with the keys, then undone",
       [&] {
         ChooseRectangle();
         const int row = RowOfKind(PropertyRowKind::Hatch);
         ASSERT_NE(row, 0);
         ASSERT_TRUE(ClickRow(row));
         Key(WXK_DOWN);
         Key(WXK_RETURN);
         MoveTo(kEmptyPlace);
         Key('z', wxMOD_CONTROL);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(FreshDiagram());
    c.edit();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(CtrlSSaves());
  }
}

// The diagram changed in the pane, then a dialog of a menu or of a context menu, opened
// and closed with real keys: Ctrl+S saves at once.
TEST_F(ShortcutsWindowTest, AfterEveryDialogCtrlSSavesAtOnce) {
  struct Case {
    const char* name;
    std::function<void()> open;
  };
  // The page's context menu, its entry of the command chosen with the keys.
  auto fromPageMenu = [this](unsigned command) {
    return [this, command] {
      MoveTo(kEmptyPlace);
      CViewCanvas* canvas = Canvas();
      bool seen = false;
      auto onOpen = [&seen, command, canvas](wxMenuEvent& event) {
        event.Skip();
        if (seen || !event.GetMenu()) return;
        seen = true;
        int steps = 0;
        for (const wxMenuItem* item : event.GetMenu()->GetMenuItems()) {
          if (item->IsSeparator() || !item->IsEnabled()) continue;
          ++steps;
          if (item->GetId() == WxId(command)) break;
        }
        canvas->CallAfter([steps] {
          wxUIActionSimulator keys;
          for (int i = 0; i < steps; ++i) {
            keys.Char(WXK_DOWN);
            WxTestEnv::Pump(30);
          }
          keys.Char(WXK_RETURN);
        });
      };
      canvas->Bind(wxEVT_MENU_OPEN, onOpen);
      sim.MouseClick(wxMOUSE_BTN_RIGHT);
      WxTestEnv::Pump(100);
      canvas->Unbind(wxEVT_MENU_OPEN, onOpen);
    };
  };
  auto byKey = [this](int key, int modifiers) {
    return [this, key, modifiers] {
      MoveTo(kEmptyPlace);
      sim.Char(key, modifiers);
    };
  };
  auto byMenu = [this](unsigned command) {
    return [this, command] { main->ProcessCommand(WxId(command)); };
  };
  const std::vector<Case> cases = {
      {"Fill in the title block... of the page's menu", fromPageMenu(QSxeView::kCmdSummaryPage)},
      {"Page setup of the page's menu", fromPageMenu(QSxeView::kCmdPageSetup)},
      {"the settings (F12)", byKey(WXK_F12, wxMOD_NONE)},
      {"Object > Rotate...", byMenu(QCommonView::kCmdRotateBy)},
      {"the bill of materials", byMenu(QSxeDoc::kCmdBillOfMaterials)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(FreshDiagram());
    ASSERT_NO_FATAL_FAILURE(ChangeLeftOfRectangle());
    // The user's part, from a timer that also runs inside the dialog's loop: the pointer
    // over the dialog (which gives it the keyboard), then Esc; one that stays is ended.
    wxDialog* closing = nullptr;
    bool shown = false;
    auto since = std::chrono::steady_clock::now();
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      wxDialog* dialog = ShownDialog();
      if (!dialog) return;
      if (dialog != closing) {
        closing = dialog;
        shown = true;
        since = std::chrono::steady_clock::now();
        const wxPoint at = dialog->ClientToScreen(wxPoint(4, 4));
        wxUIActionSimulator keys;
        keys.MouseMove(at);
        keys.Char(WXK_ESCAPE);
      } else if (std::chrono::steady_clock::now() - since > std::chrono::seconds(3)) {
        dialog->EndModal(wxID_CANCEL);
      }
    });
    timer.Start(300);
    c.open();
    WxTestEnv::WaitUntil([&] { return shown && !ShownDialog(); }, 8000);
    timer.Stop();
    WxTestEnv::Pump(200);
    EXPECT_TRUE(shown) << "the dialog came up";
    EXPECT_TRUE(CtrlSSaves());
  }
}

// The steps, then the tab's close button: a changed diagram asks first.
TEST_F(ShortcutsWindowTest, AChangedDiagramAsksBeforeItsTabCloses) {
  MessagesSeen messages;
  ASSERT_NO_FATAL_FAILURE(ChangeLeftOfRectangle());
  MoveTo(kEmptyPlace);
  Key('z', wxMOD_CONTROL);
  ASSERT_TRUE(doc->IsModified());
  wxAuiNotebook* notebook = main->GetNotebook();
  const int page = notebook->GetPageIndex(main->GetActiveChild());
  ASSERT_GE(page, 0);
  // The close button of the active tab: right of its label.
  wxAuiTabCtrl* tabs = nullptr;
  int index = -1;
  ASSERT_TRUE(notebook->FindTab(notebook->GetPage(page), &tabs, &index));
  wxAuiNotebookPage& info = tabs->GetPage(index);
  WxTestEnv::ClickAt(sim, tabs->ClientToScreen(wxPoint(info.rect.GetRight() - 12, info.rect.y + info.rect.height / 2)));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !messages.told.empty(); }, 3000)) << "closed without a question";
  EXPECT_TRUE(messages.told.back().Contains("plan.sxe")) << messages.told.back();
  EXPECT_NE(notebook->GetPageIndex(main->GetActiveChild()), wxNOT_FOUND) << "Cancel keeps it open";
}

// The object under the pointer is emphasised; it is not once the pointer has left it
// for another window's tab, a zoom about the middle of the window (keypad +) or a
// dialog (F12).
TEST_F(ShortcutsWindowTest, TheEmphasisEndsWithATabSwitchAZoomOrADialog) {
  QSxeDoc* other = nullptr;
  ASSERT_NO_FATAL_FAILURE(other = OpenDiagram("other.sxe"));
  ASSERT_NE(other, nullptr);
  wxAuiNotebook* notebook = main->GetNotebook();
  auto activate = [&](QSxeDoc* d) {
    for (size_t i = 0; i < notebook->GetPageCount(); ++i)
      if (auto* child = dynamic_cast<CChildFrame*>(notebook->GetPage(i)); child && child->GetActiveDocument() == d)
        notebook->SetSelection(i);
    WxTestEnv::Pump(150);
  };
  auto hover = [&] {
    ClickAt(kEmptyPlace);  // the drawing has the keyboard
    MoveTo(kRectangleEdge + CPoint(0, 20));
    MoveTo(kRectangleEdge);
    return WxTestEnv::WaitUntil([&] { return Rectangle()->GetEmphasized() != 0; }, 2000);
  };
  activate(doc);
  ASSERT_TRUE(hover()) << "emphasised under the pointer";
  // A click on the other diagram's tab.
  {
    wxAuiTabCtrl* tabs = nullptr;
    int index = -1;
    for (size_t i = 0; i < notebook->GetPageCount(); ++i)
      if (auto* child = dynamic_cast<CChildFrame*>(notebook->GetPage(i)); child && child->GetActiveDocument() == other)
        ASSERT_TRUE(notebook->FindTab(child, &tabs, &index));
    ASSERT_NE(tabs, nullptr);
    const wxRect tab = tabs->GetPage(index).rect;
    WxTestEnv::ClickAt(sim, tabs->ClientToScreen(wxPoint(tab.x + tab.width / 3, tab.y + tab.height / 2)));
  }
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return main->GetActiveChild()->GetActiveDocument() == other; }));
  EXPECT_EQ(Rectangle()->GetEmphasized(), 0) << "after a switch of windows";

  activate(doc);
  ASSERT_TRUE(hover());
  const int zoom = View()->GetZoom();
  Key(WXK_NUMPAD_ADD);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return View()->GetZoom() != zoom; }));
  EXPECT_EQ(Rectangle()->GetEmphasized(), 0) << "after a zoom";

  ASSERT_TRUE(hover());
  int emphasisedInDialog = -1;
  main->CallAfter([&] {
    wxDialog* dialog = nullptr;
    if (!WxTestEnv::WaitUntil([&] { return (dialog = ShownDialog()) != nullptr; }, 4000)) return;
    WxTestEnv::Pump(200);
    emphasisedInDialog = Rectangle()->GetEmphasized();
    dialog->EndModal(wxID_CANCEL);
  });
  Key(WXK_F12);
  WxTestEnv::WaitUntil([&] { return emphasisedInDialog >= 0 && !ShownDialog(); }, 6000);
  EXPECT_EQ(emphasisedInDialog, 0) << "while a dialog is up";
}

// Insert > Transformer... and Gate..., each chosen with the keys: neither shows a tick in
// the menu afterwards.
TEST_F(ShortcutsWindowTest, InsertTransformerAndGateShowNoTickAfterUse) {
  struct Case {
    int mnemonic;
    unsigned command;
  };
  for (const Case c : {Case{'r', 32821u}, Case{'g', 32822u}}) {
    SCOPED_TRACE(c.command);
    ClickAt(kEmptyPlace);
    sim.Char('i', wxMOD_ALT);
    WxTestEnv::Pump(300);
    Key(c.mnemonic);
    WxTestEnv::Pump(200);
    Key(WXK_ESCAPE);  // the tool is put down again
    sim.Char('i', wxMOD_ALT);
    WxTestEnv::Pump(300);
    for (unsigned command : {32821u, 32822u}) {
      wxMenuItem* item = main->GetMenuBar()->FindItem(WxId(command));
      ASSERT_NE(item, nullptr);
      EXPECT_FALSE(item->IsCheckable() && item->IsChecked()) << command << " ticked";
    }
    Key(WXK_ESCAPE);
    Key(WXK_ESCAPE);
  }
}

// After an edit in the property pane, the first click on the drawing is a click: it
// chooses the symbol under it, whether the edit was taken with Enter, given up with Esc
// or left open.
TEST_F(ShortcutsWindowTest, TheFirstClickOnTheDrawingAfterAPaneEditActs) {
  for (int end : {int(WXK_RETURN), int(WXK_ESCAPE), 0}) {
    SCOPED_TRACE(end == WXK_RETURN ? "Enter" : end == WXK_ESCAPE ? "Esc" : "the editor left open");
    ASSERT_NO_FATAL_FAILURE(FreshDiagram());
    const int row = LeftRow();
    ASSERT_NE(row, 0);
    ASSERT_NO_FATAL_FAILURE(TypeIntoRow(row, "620"));
    if (end) Key(end);
    ASSERT_NE(Symbol(), nullptr);
    ClickAt(kOnSymbol);
    EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return Symbol()->GetSelected() != 0; }, 1000)) << "the click chose the symbol";
    EXPECT_FALSE(Rectangle()->GetSelected());
  }
}

// An IC symbol's window, the keyboard in the pin count of its form in the IC pane: the
// field keeps its own editing keys (Ctrl+A), and Ctrl+S saves the symbol.
TEST_F(ShortcutsWindowTest, CtrlSSavesWithTheKeyboardInTheIcForm) {
  main->ProcessCommand(WxId(32958));  // File > New IC Symbol
  QVnqDoc* ic = nullptr;
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] {
    CChildFrame* child = main->GetActiveChild();
    return child && (ic = dynamic_cast<QVnqDoc*>(child->GetActiveDocument())) != nullptr;
  }, 5000));
  const fs::path path = dir / "chip.vnqd";
  ASSERT_TRUE(ic->DoSave(FileSys::ToStoredPath(path)));
  QDlgVnq* form = main->GetIcForm();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return form->IsEnabled() && form->IsShownOnScreen(); }));
  auto* count = dynamic_cast<wxSpinCtrl*>(form->FindWindow(QDlgVnq::kIdFirstCount));
  ASSERT_NE(count, nullptr);
  WxTestEnv::ClickAt(sim, count->ClientToScreen(wxPoint(8, count->GetSize().y / 2)));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] {
    for (wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent())
      if (w == count) return true;
    return false;
  })) << "the click put the keyboard into the field";
  sim.Char('a', wxMOD_CONTROL);
  sim.Text("12");
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return count->GetValue() == 12 && ic->IsModified(); }))
      << "the field took Ctrl+A and the count; it shows " << count->GetValue();
  const auto before = fs::last_write_time(path);
  sim.Char('s', wxMOD_CONTROL);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return !ic->IsModified(); }, 2000)) << "Ctrl+S did nothing";
  EXPECT_NE(fs::last_write_time(path), before) << "the file was not written";
  DiagramWindowFixture::Close(ic);
}

}  // namespace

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
  }
  void TearDown() override {
    for (QSxeDoc* d : std::vector<QSxeDoc*>(opened)) Close(d);
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
  }

  // A diagram of two symbols (the first at (200, 200)) and a rectangle at (1000, 600),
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
    opened->Add(new QRect(CRect(1000, 600, 1400, 900), CDrawObj::shapeRectangle));
    EXPECT_TRUE(opened->OnSaveDocument(FileSys::ToStoredPath(path)));
    WxTestEnv::Pump(150);
    return opened;
  }
  void Close(QSxeDoc* d) {
    std::erase(opened, d);
    DiagramWindowFixture::Close(d);
  }
  fs::path File() const { return FileSys::ToFsPath(doc->GetPathName()); }

  CElem* Symbol() {
    CObList* objects = doc->GetObjectsFromCurrentLayer();
    for (int i = 0; objects && i < objects->GetCount(); ++i)
      if (auto* e = dynamic_cast<CElem*>(objects->GetAt(i))) return e;
    return nullptr;
  }
  static constexpr CPoint kRectangleEdge{1000, 750};
  static constexpr CPoint kEmptyPlace{2200, 1500};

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
  bool ClickRow(int id, int x = 20) {
    wxPGProperty* prop = main->GetPropertiesWindow()->FindProperty(id);
    if (!prop) return false;
    Grid()->EnsureVisible(prop);
    WxTestEnv::Pump(80);
    const wxRect cell = Grid()->GetPropertyRect(prop, prop);
    const wxPoint at = Grid()->CalcScrolledPosition(wxPoint(Grid()->GetSplitterPosition() + x, cell.y + cell.height / 2));
    WxTestEnv::ClickAt(sim, Grid()->GetPanel()->ClientToScreen(at));
    WxTestEnv::Pump(100);
    return Grid()->GetSelection() == prop;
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
  // A change the user makes in the pane and takes with Enter: the diagram is changed.
  void ChangeTypeOfSymbol(const char* type) {
    ClickAt(Symbol()->GetAxis());
    ASSERT_NO_FATAL_FAILURE(TypeIntoRow(PROP_TYPE_TEXT, type));
    Key(WXK_RETURN);
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->IsModified(); })) << "the pane's edit took";
  }
  // Ctrl+S pressed with the pointer over the drawing and nothing clicked: the file is
  // written at once.
  ::testing::AssertionResult CtrlSSaves() {
    MoveTo(kEmptyPlace);
    const auto before = fs::last_write_time(File());
    if (!doc->IsModified()) return ::testing::AssertionFailure() << "nothing to save";
    sim.Char('s', wxMOD_CONTROL);
    if (!WxTestEnv::WaitUntil([&] { return !doc->IsModified(); }, 2000))
      return ::testing::AssertionFailure() << "Ctrl+S did nothing; the keyboard is in "
                                           << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetClassInfo()->GetClassName()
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
      {"a text taken with Enter, then Ctrl+Z with the pointer over the drawing",
       [&] {
         ChangeTypeOfSymbol("X9");
         MoveTo(kEmptyPlace);
         Key('z', wxMOD_CONTROL);
         ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Symbol()->GetTypeText() != CString(L"X9"); })) << "undone";
       }},
      {"a text undone while its editor is open",
       [&] {
         ChangeTypeOfSymbol("X8");
         ASSERT_NO_FATAL_FAILURE(TypeIntoRow(PROP_TYPE_TEXT, "Y"));
         MoveTo(kEmptyPlace);
         Key('z', wxMOD_CONTROL);
       }},
      {"a text given up with Esc",
       [&] {
         ChangeTypeOfSymbol("X7");
         ASSERT_NO_FATAL_FAILURE(TypeIntoRow(PROP_TYPE_TEXT, "Z"));
         Key(WXK_ESCAPE);
       }},
      {"a number taken with Enter",
       [&] {
         const int row = onRectangle(PropertyRowKind::Number);
         ASSERT_NO_FATAL_FAILURE(TypeIntoRow(row, "1100"));
         Key(WXK_RETURN);
       }},
      {"a number taken with Enter, then undone",
       [&] {
         const int row = onRectangle(PropertyRowKind::Number);
         ASSERT_NO_FATAL_FAILURE(TypeIntoRow(row, "1200"));
         Key(WXK_RETURN);
         MoveTo(kEmptyPlace);
         Key('z', wxMOD_CONTROL);
       }},
      {"a check box clicked",
       [&] {
         ClickAt(Symbol()->GetAxis());
         const int row = RowOfKind(PropertyRowKind::Check);
         ASSERT_NE(row, 0);
         ASSERT_TRUE(ClickRow(row, 8));
         WxTestEnv::ClickAt(sim, wxGetMousePosition());
         WxTestEnv::Pump(150);
       }},
      {"a drop-down chosen with the keys",
       [&] {
         const int row = onRectangle(PropertyRowKind::Hatch);
         ASSERT_TRUE(ClickRow(row));
         Key(WXK_DOWN);
         Key(WXK_RETURN);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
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
      {"Object > Move to layer...", byMenu(QCommonView::kCmdMoveToLayer)},
      {"the bill of materials", byMenu(QSxeDoc::kCmdBillOfMaterials)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(ChangeTypeOfSymbol(c.name));
    // The user's part runs inside the dialog's loop: Esc once it is on screen.
    bool shown = false;
    main->CallAfter([&] {
      wxDialog* dialog = nullptr;
      if (!WxTestEnv::WaitUntil([&] { return (dialog = ShownDialog()) != nullptr; }, 4000)) return;
      shown = true;
      WxTestEnv::Pump(200);
      const wxPoint at = dialog->ClientToScreen(wxPoint(4, 4));
      sim.MouseMove(at);
      WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == at; }, 1000);
      WxTestEnv::Pump(100);
      sim.Char(WXK_ESCAPE);
      if (!WxTestEnv::WaitUntil([&] { return !dialog->IsModal(); }, 3000)) dialog->EndModal(wxID_CANCEL);
    });
    c.open();
    WxTestEnv::WaitUntil([&] { return shown && !ShownDialog(); }, 6000);
    WxTestEnv::Pump(200);
    EXPECT_TRUE(shown) << "the dialog came up";
    EXPECT_TRUE(CtrlSSaves());
  }
}

// The steps, then the tab's close button: a changed diagram asks first.
TEST_F(ShortcutsWindowTest, AChangedDiagramAsksBeforeItsTabCloses) {
  MessagesSeen messages;
  ASSERT_NO_FATAL_FAILURE(ChangeTypeOfSymbol("X9"));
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
// for another window chosen from the Window menu, a zoom about the middle of the window
// (keypad +) or a dialog (F12).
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
    MoveTo(Symbol()->GetAxis() + CPoint(20, 0));
    MoveTo(Symbol()->GetAxis());
    return WxTestEnv::WaitUntil([&] { return Symbol()->GetEmphasized() != 0; }, 2000);
  };
  activate(doc);
  ASSERT_TRUE(hover()) << "emphasised under the pointer";
  // The Window menu, opened and chosen from with the keys: its last entry is the other
  // diagram; the pointer stays where it is.
  sim.Char('w', wxMOD_ALT);
  WxTestEnv::Pump(300);
  Key(WXK_UP);
  Key(WXK_RETURN);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return main->GetActiveChild()->GetActiveDocument() == other; }));
  EXPECT_EQ(Symbol()->GetEmphasized(), 0) << "after a switch of windows";

  activate(doc);
  ASSERT_TRUE(hover());
  const int zoom = View()->GetZoom();
  Key(WXK_NUMPAD_ADD);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return View()->GetZoom() != zoom; }));
  EXPECT_EQ(Symbol()->GetEmphasized(), 0) << "after a zoom";

  ASSERT_TRUE(hover());
  int emphasisedInDialog = -1;
  main->CallAfter([&] {
    wxDialog* dialog = nullptr;
    if (!WxTestEnv::WaitUntil([&] { return (dialog = ShownDialog()) != nullptr; }, 4000)) return;
    WxTestEnv::Pump(200);
    emphasisedInDialog = Symbol()->GetEmphasized();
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

}  // namespace

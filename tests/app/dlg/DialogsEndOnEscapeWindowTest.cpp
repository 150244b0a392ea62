// Every dialog of the program under a real display: Escape pressed over it and its close
// box end it as Cancel, whatever buttons it has (some have only a Save or Renumber
// button, some none), and its title names it: neither the framework's "Dialog" nor the
// program's name, no raw "ids_" key, no mnemonic "&", no "\".
#include <gtest/gtest.h>

#include <wx/dataview.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/vlbox.h>
#include <wx/wx.h>

#include <functional>
#include <memory>
#include <vector>

#include "FakeShellUi.h"
#include "FileSys.h"
#include "TestUtil.h"
#include "WxEnglishTest.h"
#include "WxTestEnv.h"
#include "dlg/GateDialogs.h"
#include "dlg/QDlgAttributes.h"
#include "dlg/QDlgCableManager.h"
#include "dlg/QDlgCharMap.h"
#include "dlg/QDlgExport.h"
#include "dlg/QDlgExportAutoCAD.h"
#include "dlg/QDlgExported.h"
#include "dlg/QDlgHr.h"
#include "dlg/QDlgInsertAutoCAD.h"
#include "dlg/QDlgLayerAdd.h"
#include "dlg/QDlgLineTypes.h"
#include "dlg/QDlgMoveToLayer.h"
#include "dlg/QDlgOutlets.h"
#include "dlg/QDlgPreviewSymbol.h"
#include "dlg/QDlgPrintDiagrams.h"
#include "dlg/QDlgQuickSearch.h"
#include "dlg/QDlgRename.h"
#include "dlg/QDlgRenumber.h"
#include "dlg/QDlgRotate.h"
#include "dlg/QDlgRozpiska.h"
#include "dlg/QDlgScaleSymbol.h"
#include "dlg/QDlgText.h"
#include "dlg/QDlg_Import_AutoCAD.h"
#include "dlg/QDlg_Insert_Cad.h"
#include "dlg/QPageSetupPages.h"
#include "dlg/QPage_Setup_Sheets.h"
#include "drawing/DrawPoly.h"
#include "electrical/CElem.h"
#include "panels/QDlgAddFolder.h"
#include "panels/QDlgPalette.h"
#include "panels/QDlgSnippets.h"
#include "panels/QDlgStylesLibrary.h"
#include "reports/QBomFilterSheet.h"
#include "reports/QDlgAdHocReport.h"
#include "reports/QDlgReportColumn.h"
#include "reports/QDlgReportColumns.h"
#include "reports/QDlgReportColumnsSaveLoad.h"
#include "reports/QDlgSpecialPage.h"
#include "shell/CAboutDlg.h"
#include "shell/CAppCore.h"
#include "shell/QDlgRecentDocs.h"
#include "ui/QDlgTranslator.h"
#include "views/QSxeDoc.h"

namespace {

using testutil::WxTestEnv;

class Diagram : public QSxeDoc {
 public:
  Diagram() { m_bAutoDelete = false; }
};

struct Maker {
  const char* name;
  std::function<wxDialog*()> make;
};

class DialogsEndOnEscapeWindowTest : public testutil::WxEnglishTest {
 protected:
  void SetUp() override {
    WxEnglishTest::SetUp();
    QSettings::GetInstance()->SetLibPath(FileSys::ToStoredPath(testutil::SourceDir() / "library"));
    ASSERT_TRUE(doc.OnNewDocument());
    CAppCore::SetSymbolPath(L"IEC\\Terminals\\Terminal.zdg");
    symbol = dynamic_cast<CElem*>(doc.InsertElem(0, CRect(1000, 1000, 1000, 1000)));
    CAppCore::SetSymbolPath(CString());
    ASSERT_NE(symbol, nullptr);
    line.AddPoint(CPoint(0, 0));
    line.AddPoint(CPoint(100, 0));
    pageSetup.fullForm = true;
    pageSetup.page = doc.GetPageDoc(0);
    pageSetup.pageNames.Add(L"1");
    pageSetup.print.SetSheetSize(CSize(297, 210));
  }
  void TearDown() override {
    doc.SetModifiedFlag(false);
    WxEnglishTest::TearDown();
  }

  // Every modal dialog of the program, made anew on each call.
  std::vector<Maker> Makers() {
    return {
        {"scale symbol", [] { return new QDlgScaleSymbol(nullptr); }},
        {"layer name", [this] { return new QDlgLayerAdd(nullptr, layerNames, -1); }},
        {"rotate by", [] { return new QDlgRotate(nullptr); }},
        {"move to layer",
         [this] {
           auto* d = new QDlgMoveToLayer(nullptr);
           d->SetLayerNames(&layerNames);
           return d;
         }},
        {"line types", [] { return new QDlgLineTypes(nullptr); }},
        {"rename symbol", [] { return new QDlgRename(nullptr); }},
        {"text", [] { return new QDlgText(nullptr); }},
        {"character map", [] { return new QDlgCharMap(nullptr); }},
        {"styles library", [] { return new QDlgStylesLibrary(nullptr); }},
        {"snippets", [] { return new QDlgSnippets(true, nullptr); }},
        {"netlist", [] { return new QDlgRozpiska(nullptr); }},
        {"renumber wires", [this] { return new QDlgRenumberWires(nullptr, &doc); }},
        {"renumber terminals", [this] { return new QDlg_Renumber_Terminals(nullptr, &doc); }},
        {"gate", [] { return new Dialogs::QDlgHr(nullptr); }},
        {"transformer", [] { return new Dialogs::QDlgTr(nullptr); }},
        {"attributes", [this] { return new QDlgAttributes(nullptr, attributes); }},
        {"line attributes", [this] { return new QDlg_Attributes(nullptr, line); }},
        {"parameters", [this] { return new QDlgParameters(nullptr, parameters); }},
        {"pin labels", [this] { return new QDlgOutlets(nullptr, *symbol, attributes); }},
        {"save labels", [this] { return new QDlgSaveLabels(nullptr, *symbol); }},
        {"select pages", [this] { return new QDlgSelectPages(chosenPages, nullptr); }},
        {"report columns", [] { return new QDlgReportColumns(nullptr); }},
        {"column sets", [] { return new QDlgReportColumnsSaveLoad(nullptr); }},
        {"report column", [] { return new QDlgReportColumn(nullptr); }},
        {"report page", [] { return new QDlgSpecialPage(nullptr); }},
        {"bill of materials",
         [this] {
           auto* d = new QDlgBOM(nullptr);
           d->SetDocument(&doc);
           return d;
         }},
        {"image export", [] { return new QDlgExport(nullptr); }},
        {"dxf export", [] { return new QDlgExportAutoCAD(nullptr); }},
        {"exported files", [this] { return new QDlgExported(nullptr, exportedFiles, exportedPath); }},
        {"cad import choice", [] { return new QDlg_Import_AutoCAD(nullptr); }},
        {"cad as symbol", [] { return new QDlg_Insert_Cad(nullptr); }},
        {"cad as image", [] { return new QDlgInsertAutoCAD(nullptr); }},
        {"print diagrams", [] { return new QDlgPrintDiagrams(nullptr); }},
        {"find a symbol", [] { return new QDlgQuickSearch(nullptr); }},
        {"switch symbol", [] { return new QDlgPreviewSymbol(nullptr); }},
        {"recent documents", [] { return new QDlgRecentDocs(nullptr); }},
        {"add folder", [] { return new QDlgAddFolder(nullptr); }},
        {"about", [] { return new CAboutDlg(nullptr); }},
        {"page setup", [this] { return new QPage_Setup_Sheets(nullptr, pageSetup); }},
        {"bill of materials filters",
         [] { return new QBomFilterSheet(nullptr, CString(), L"", L"", nullptr, nullptr); }},
    };
  }

  // Keys go to the window under the pointer: Escape is pressed over the dialog.
  void EscapeOver(wxDialog& dlg) {
    const wxPoint at = dlg.ClientToScreen(wxPoint(4, 4));
    sim.MouseMove(at);
    WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == at; }, 1000);
    WxTestEnv::Pump(50);
    sim.Char(WXK_ESCAPE);
  }

  FakeShellUi ui;
  Diagram doc;
  CElem* symbol = nullptr;
  QPoly line;
  QAttributes attributes;
  std::vector<std::pair<CString, CString>> parameters;
  std::vector<CString> layerNames{L"0", L"Wires"};
  CStringArray chosenPages;
  PageSetupSheet pageSetup;
  std::vector<CString> exportedFiles{L"a.png"};
  CString exportedPath = L"a.png";
  int serviceLevel = 0;
  wxUIActionSimulator sim;
};

TEST_F(DialogsEndOnEscapeWindowTest, EscapeAndTheCloseBoxEndEveryDialogAsCancelAndEveryTitleNamesIt) {
  const std::vector<Maker> makers = Makers();
  for (const Maker& m : makers) {
    SCOPED_TRACE(m.name);
    wxString title;
    {
      wxDialog* dlg = m.make();
      const int code = WxTestEnv::RunModal(*dlg, [&] {
        title = dlg->GetTitle();
        EscapeOver(*dlg);
      });
      EXPECT_EQ(code, wxID_CANCEL) << "Escape";
      dlg->Destroy();
      WxTestEnv::Pump(20);
    }
    EXPECT_FALSE(title.empty());
    for (const char* bad : {"Dialog", "Kestrova", "kestrova_test"}) EXPECT_NE(title, bad);
    EXPECT_FALSE(title.StartsWith("ids_")) << title;
    EXPECT_FALSE(title.Contains("&")) << title;
    EXPECT_FALSE(title.Contains("\\")) << title;
    {
      wxDialog* dlg = m.make();
      EXPECT_EQ(WxTestEnv::RunModal(*dlg, [&] { dlg->Close(); }), wxID_CANCEL) << "close box";
      dlg->Destroy();
      WxTestEnv::Pump(20);
    }
  }
  // Nothing was renumbered, relabelled or saved on the way.
  EXPECT_FALSE(doc.IsModified());
}

// The control that has the keyboard, when it is one of the dialog's own (not the dialog
// itself); else null.
wxWindow* FocusInside(const wxWindow* dialog) {
  wxWindow* focus = wxWindow::FindFocus();
  if (focus == dialog) return nullptr;
  for (const wxWindow* w = focus; w; w = w->GetParent())
    if (w == dialog) return focus;
  return nullptr;
}

// A control that one types into or chooses from with the keys.
bool TakesTyping(wxWindow* w) {
  if (dynamic_cast<wxItemContainer*>(w) || dynamic_cast<wxListCtrl*>(w) || dynamic_cast<wxGrid*>(w) ||
      dynamic_cast<wxTreeCtrl*>(w) || dynamic_cast<wxVListBox*>(w) || dynamic_cast<wxDataViewCtrl*>(w) ||
      dynamic_cast<wxSpinCtrl*>(w))
    return true;
  const auto* entry = dynamic_cast<wxTextEntry*>(w);
  return entry && entry->IsEditable();
}

// Each dialog opens with the keyboard in one of its controls, without a click: keys typed
// at once reach it. A dialog with a field to type into or a list gives the keyboard to the
// first of them, not to a button before them (Find a symbol to its search field, below
// the list of what it finds).
TEST_F(DialogsEndOnEscapeWindowTest, EveryDialogOpensWithTheKeyboardInItsFirstField) {
  for (const Maker& m : Makers()) {
    SCOPED_TRACE(m.name);
    wxDialog* dlg = m.make();
    wxWindow* focus = nullptr;
    wxWindow* first = nullptr;
    const int code = WxTestEnv::RunModal(*dlg, [&] {
      // The pointer over the dialog gives it the keyboard, as a desktop gives it to a
      // window that opens; nothing is clicked.
      const wxPoint at = dlg->ClientToScreen(wxPoint(4, 4));
      sim.MouseMove(at);
      WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == at; }, 1000);
      WxTestEnv::WaitUntil([&] { return FocusInside(dlg) != nullptr; }, 1000);
      WxTestEnv::Pump(50);
      focus = FocusInside(dlg);
      first = QDlgTranslator::KeyboardTarget(dlg);
      dlg->EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(code, wxID_CANCEL);
    EXPECT_NE(focus, nullptr) << "no control of the dialog has the keyboard";
    ASSERT_NE(first, nullptr);
    if (focus && TakesTyping(first) && std::string(m.name) != "find a symbol") {
      EXPECT_EQ(focus, first) << "has it: " << wxString(focus->GetClassInfo()->GetClassName()) << " "
                              << focus->GetId() << "; the first field: "
                              << wxString(first->GetClassInfo()->GetClassName()) << " " << first->GetId();
    }
    dlg->Destroy();
    WxTestEnv::Pump(20);
  }
}

// The first grid of the window that is shown, in tab order; null when none.
wxGrid* ShownGrid(wxWindow* parent) {
  for (wxWindow* child : parent->GetChildren()) {
    if (!child->IsShownOnScreen()) continue;
    if (auto* grid = dynamic_cast<wxGrid*>(child)) return grid;
    if (wxGrid* inside = ShownGrid(child)) return inside;
  }
  return nullptr;
}

// In every dialog with a grid to type into: a cell clicked, its editor opened with F2 and
// typed into, Escape ends that edit alone (the cell keeps its text) and the dialog stays
// open; the next Escape ends the dialog as Cancel.
TEST_F(DialogsEndOnEscapeWindowTest, EscapeInACellEditorEndsOnlyThatEdit) {
  QSettings::GetInstance()->SetCurrentTabInPageSetup(2);
  pageSetup.summary.SetElement(L"owner", L"Al");
  attributes.Add(std::make_shared<QAttribute>(L"colour", L"red", true, CString()));
  const std::vector<Maker> makers = {
      {"page variables", [this] { return new QPage_Setup_Sheets(nullptr, pageSetup); }},
      {"attributes", [this] { return new QDlgAttributes(nullptr, attributes); }},
      {"pin labels", [this] { return new QDlgOutlets(nullptr, *symbol, attributes); }},
      {"bill of materials",
       [this] {
         auto* d = new QDlgBOM(nullptr);
         d->SetDocument(&doc);
         return d;
       }},
  };
  for (const Maker& m : makers) {
    SCOPED_TRACE(m.name);
    wxDialog* dlg = m.make();
    bool edited = false, ended = false, stayed = false;
    wxString before, after;
    const int code = WxTestEnv::RunModal(*dlg, [&] {
      WxTestEnv::WaitUntil([&] { return ShownGrid(dlg) != nullptr; }, 2000);
      WxTestEnv::Pump(100);
      wxGrid* grid = ShownGrid(dlg);
      if (!grid || grid->GetNumberRows() == 0) return dlg->EndModal(wxID_ABORT);
      // The first cell of the first row that opens an editor.
      for (int col = 0; col < grid->GetNumberCols() && !edited; ++col) {
        if (grid->IsReadOnly(0, col)) continue;
        const wxRect cell = grid->CellToRect(0, col);
        WxTestEnv::ClickAt(sim, grid->GetGridWindow()->ClientToScreen(cell.GetPosition() + wxPoint(8, cell.height / 2)));
        WxTestEnv::Pump(100);
        sim.Char(WXK_F2);
        edited = WxTestEnv::WaitUntil([&] { return grid->IsCellEditControlShown(); }, 1000);
        if (edited) before = grid->GetCellValue(0, col);
        if (edited) {
          WxTestEnv::Pump(50);
          sim.Text("xyz");
          WxTestEnv::Pump(100);
          sim.Char(WXK_ESCAPE);
          ended = WxTestEnv::WaitUntil([&] { return !grid->IsCellEditControlShown(); }, 1000);
          WxTestEnv::Pump(200);
          stayed = dlg->IsModal();
          after = grid->GetCellValue(0, col);
        }
      }
      if (!dlg->IsModal()) return;
      sim.Char(WXK_ESCAPE);
      if (!WxTestEnv::WaitUntil([&] { return !dlg->IsModal(); }, 2000)) dlg->EndModal(wxID_ABORT);
    });
    EXPECT_TRUE(edited) << "no cell opened an editor";
    EXPECT_TRUE(ended) << "the editor is still open";
    EXPECT_TRUE(stayed) << "the dialog closed with the edit";
    EXPECT_EQ(after, before);
    EXPECT_EQ(code, wxID_CANCEL) << "the second Escape";
    dlg->Destroy();
    WxTestEnv::Pump(20);
  }
}

// Enter keeps its own meaning in a text of several lines (a new line) and in a grid (the
// next row, the cell's editor).
bool EnterIsItsOwn(wxWindow* focus) {
  for (wxWindow* w = focus; w && !w->IsTopLevel(); w = w->GetParent()) {
    if (auto* text = dynamic_cast<wxTextCtrl*>(w); text && text->IsMultiLine()) return true;
    if (dynamic_cast<wxGrid*>(w)) return true;
  }
  return false;
}

// In every dialog with OK, Enter pressed in the field that has the keyboard as the dialog
// opens presses OK, whatever that field is (a number, a name, a list, a choice, a box to
// tick), unless it is a text of several lines or a grid. What OK then does is not run
// here: the press itself ends the dialog.
TEST_F(DialogsEndOnEscapeWindowTest, EnterPressesOkInEveryDialogWithOk) {
  for (const Maker& m : Makers()) {
    SCOPED_TRACE(m.name);
    wxDialog* dlg = m.make();
    bool hasOk = false, pressed = false, ownEnter = false;
    wxString focused;
    const int code = WxTestEnv::RunModal(*dlg, [&] {
      wxWindow* ok = dlg->FindWindow(wxID_OK);
      hasOk = ok && ok->IsShown() && ok->IsEnabled();
      if (!hasOk) {
        dlg->EndModal(wxID_CANCEL);
        return;
      }
      ok->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
        pressed = true;
        // (A list that chooses on Enter may have ended the dialog already.)
        if (dlg->IsModal()) dlg->EndModal(wxID_OK);
      });
      const wxPoint at = dlg->ClientToScreen(wxPoint(4, 4));
      sim.MouseMove(at);
      WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == at; }, 1000);
      WxTestEnv::WaitUntil([&] { return FocusInside(dlg) != nullptr; }, 1000);
      WxTestEnv::Pump(50);
      wxWindow* focus = FocusInside(dlg);
      if (focus) focused = focus->GetClassInfo()->GetClassName();
      ownEnter = EnterIsItsOwn(focus);
      sim.Char(WXK_RETURN);
      WxTestEnv::WaitUntil([&] { return pressed; }, ownEnter ? 300 : 1000);
      if (dlg->IsModal()) dlg->EndModal(wxID_CANCEL);
    });
    if (hasOk) {
      EXPECT_EQ(pressed, !ownEnter) << "Enter in " << focused;
      EXPECT_EQ(code, pressed ? wxID_OK : wxID_CANCEL);
    }
    dlg->Destroy();
    WxTestEnv::Pump(20);
  }
}

// The windows that stay open beside the work hide on Escape.
TEST_F(DialogsEndOnEscapeWindowTest, EscapeHidesTheModelessWindows) {
  const std::vector<wxDialog*> windows = {new QDlgCableManager(nullptr), new Slon::QDlgPalette(nullptr)};
  for (wxDialog* dlg : windows) {
    dlg->Show();
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return dlg->IsShownOnScreen(); }));
    WxTestEnv::Pump(100);
    EscapeOver(*dlg);
    EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return !dlg->IsShown(); }, 2000)) << dlg->GetTitle();
    dlg->Destroy();
    WxTestEnv::Pump(20);
  }
}

}  // namespace

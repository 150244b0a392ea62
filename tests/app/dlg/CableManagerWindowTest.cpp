// The cable manager and the gate dialog in the running program, driven by real input:
// a cable renamed in the manager's grid is renamed on the drawing and in the saved file
// in one undo step, closing the manager hides it; a right click on a placed gate opens its
// dialog, whose choice goes into the gate and the file.
#include <gtest/gtest.h>
#include <wx/testing.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <fstream>
#include <sstream>

#include "FileSys.h"
#include "FrameDiagram.h"
#include "LocaleScope.h"
#include "PdfWords.h"
#include "TestUtil.h"
#include "TwoPinPart.h"
#include "WxTestEnv.h"
#include "dlg/QDlgCableManager.h"
#include "documents/QDocSxe.h"
#include "electrical/QCableSymbol.h"
#include "electrical/QHradlo.h"
#include "electrical/Spoj.h"
#include "panels/ExplorerWnd.h"
#include "panels/PropertiesPaneWnd.h"
#include "drawing/PropertyType.h"
#include <wx/propgrid/property.h>
#include "shell/ChildFrm.h"
#include "shell/ColoredStatusBar.h"
#include "shell/ShellHelpers.h"
#include "shell/CommandIds.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "tools/CDrawTool.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsConvert.h"
#include "ui/QDlgTranslator.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"
#include "views/ViewCanvas.h"

namespace {

using testutil::WxTestEnv;

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class CableManagerWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start(new KestrovaApp)); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }
  void TearDown() override {
    for (wxWindow* w : wxTopLevelWindows)
      if (w != wxTheApp->GetTopWindow()) w->Destroy();
    WxTestEnv::Pump(50);
  }

  // Two vertical wires (named as given, empty: none) and, across them, one cable symbol
  // for each cable (name, type, length), in the diagram opened in the frame.
  struct Cable {
    const wchar_t* name;
    const wchar_t* type;
    double length;
  };
  // With lengthShown, each cable's length is drawn on the sheet.
  QSxeDoc* DiagramWithCables(const std::vector<Cable>& cables, const std::vector<CString>& wireNames,
                             bool lengthShown = false) {
    QSxeDoc* doc = testutil::OpenDiagramInFrame(dir, "cables.sxe", {}, wxSize(1024, 768));
    if (!doc) return nullptr;
    int x = 1000;
    for (const CString& name : wireNames) {
      auto* wire = new CSpoj();
      wire->AddPoint(CPoint(x, 1000));
      wire->AddPoint(CPoint(x, 2000));
      if (!name.IsEmpty()) wire->SetWireName_From_Properties(name);
      doc->Add(wire);
      x += 100;
    }
    int y = 1200;
    for (const Cable& c : cables) {
      auto* symbol = new QCableSymbol(900, y, 900 + 100 * static_cast<int>(wireNames.size()) + 100, true,
                                      doc->GetPageDoc(0));
      doc->Add(symbol);
      QAttributes attributes;
      attributes.Add(std::make_shared<QAttribute>(L"_ref", c.name, true, CString()));
      attributes.Add(std::make_shared<QAttribute>(L"_type", c.type, true, CString()));
      attributes.Add(
          std::make_shared<QAttribute>(L"_len", QUtilsConvert::Double2String(c.length, 2), lengthShown, CString()));
      symbol->AddAttributes(attributes, true);
      doc->AddCable(c.name);
      y += 200;
    }
    doc->CheckPoint(L"cables drawn");
    return doc;
  }
  QDlgCableManager* OpenManager() {
    auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
    wxCommandEvent open(wxEVT_MENU, WxId(Cmd::CableManager));
    main->GetEventHandler()->ProcessEvent(open);
    QDlgCableManager* manager = QDlgCableManager::GetInstance();
    if (manager && WxTestEnv::WaitUntil([&] { return manager->IsShownOnScreen(); })) WxTestEnv::Pump(150);
    return manager;
  }
  void ClickCell(wxGrid* grid, int row, int col, bool twice = false) {
    const wxRect cell = grid->CellToRect(row, col);
    const wxPoint at = grid->GetGridWindow()->ClientToScreen(cell.GetPosition() + wxPoint(10, cell.height / 2));
    sim.MouseMove(at);
    WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == at; }, 1000);
    WxTestEnv::Pump(50);
    if (twice)
      sim.MouseDblClick();
    else
      sim.MouseClick();
  }
  void ClickHeading(wxGrid* grid, int col) {
    int left = 0;
    for (int c = 0; c < col; ++c) left += grid->GetColSize(c);
    const wxPoint at = grid->GetGridColLabelWindow()->ClientToScreen(
        wxPoint(left + grid->GetColSize(col) / 2, grid->GetColLabelSize() / 2));
    WxTestEnv::ClickAt(sim, at);
    WxTestEnv::Pump(100);
  }
  // The drawing of the diagram takes the keyboard with a click near its corner; its view.
  QSxeView* FocusDrawing(QSxeDoc* doc) {
    auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
    CChildFrame* child = main ? main->GetActiveChild() : nullptr;
    auto* canvas = child ? dynamic_cast<CViewCanvas*>(child->GetViewWindow()) : nullptr;
    auto* view = child ? dynamic_cast<QSxeView*>(child->GetActiveView()) : nullptr;
    if (!canvas || !view) return nullptr;
    WxTestEnv::ClickAt(sim, canvas->ClientToScreen(wxPoint(canvas->GetClientSize().x - 20, canvas->GetClientSize().y - 20)));
    WxTestEnv::Pump(100);
    return WxTestEnv::WaitUntil([&] { return GetActiveDocument() == doc; }) ? view : nullptr;
  }
  // The object selected on the drawing and deleted with the Delete key, unasked; whether
  // the manager then shows what is awaited.
  template <class Done>
  bool DeleteOnTheDrawing(QSxeView* view, CDrawObj* obj, Done done) {
    view->Select(obj);
    const auto confirm = QSettings::GetInstance()->GetConfirmDel();
    QSettings::GetInstance()->SetConfirmDel(0);
    sim.Char(WXK_DELETE);
    const bool shown = WxTestEnv::WaitUntil(done);
    QSettings::GetInstance()->SetConfirmDel(confirm);
    return shown;
  }
  static std::vector<wxString> Column(wxGrid* grid, int col) {
    std::vector<wxString> cells;
    for (int row = 0; row < grid->GetNumberRows(); ++row) cells.push_back(grid->GetCellValue(row, col));
    return cells;
  }

  testutil::TempDir dir;
  wxUIActionSimulator sim;
};

// A click on a heading sorts the rows by that column, a second click the other way:
// names with numbers in their order (W2 before W10), lengths by value; the wires too.
TEST_F(CableManagerWindowTest, AHeadingClickSortsTheRowsAndAgainReversesThem) {
  QSxeDoc* doc = DiagramWithCables({{L"W10", L"NYM", 5}, {L"W2", L"H07", 12.5}, {L"W1", L"LiYY", 3}}, {L"12", L"3"});
  ASSERT_NE(doc, nullptr);
  QDlgCableManager* manager = OpenManager();
  ASSERT_NE(manager, nullptr);
  wxGrid* cables = manager->GetCablesGrid();
  ASSERT_EQ(cables->GetNumberRows(), 3);
  using V = std::vector<wxString>;
  ClickHeading(cables, QCableManagerModel::kCableName);
  EXPECT_EQ(Column(cables, 0), (V{"W1", "W2", "W10"}));
  EXPECT_TRUE(cables->IsSortingBy(QCableManagerModel::kCableName));
  ClickHeading(cables, QCableManagerModel::kCableName);
  EXPECT_EQ(Column(cables, 0), (V{"W10", "W2", "W1"}));
  ClickHeading(cables, QCableManagerModel::kCableLength);
  EXPECT_EQ(Column(cables, 0), (V{"W1", "W10", "W2"}));
  ClickHeading(cables, QCableManagerModel::kCableLength);
  EXPECT_EQ(Column(cables, 0), (V{"W2", "W10", "W1"}));

  // The wires of the chosen cable, by their names.
  ClickCell(cables, 0, 0);
  wxGrid* wires = manager->GetWiresGrid();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return wires->GetNumberRows() == 2; }));
  // Both ends of every wire say where they lie, page and zone, as the list of wires does.
  for (int row = 0; row < 2; ++row)
    for (const int col : {QCableManagerModel::kWireSectorFrom, QCableManagerModel::kWireSectorTo})
      EXPECT_TRUE(wires->GetCellValue(row, col).StartsWith("/1.")) << row << ", " << col << ": "
                                                                   << wires->GetCellValue(row, col);
  ClickHeading(wires, QCableManagerModel::kWireName);
  EXPECT_EQ(Column(wires, QCableManagerModel::kWireName), (V{"3", "12"}));
  ClickHeading(wires, QCableManagerModel::kWireName);
  EXPECT_EQ(Column(wires, QCableManagerModel::kWireName), (V{"12", "3"}));
  manager->Hide();
  doc->SetModifiedFlag(false);
}

// The manager opens wide enough for every column of its two grids, the second Position
// included, and no wider than the screen (CTest runs this once more on 1366 × 768).
TEST_F(CableManagerWindowTest, ItOpensWideEnoughForItsColumns) {
  QSxeDoc* doc = DiagramWithCables({{L"W1", L"NYM-J 5x2.5 mm2 grey", 125}}, {L"101", L"102"});
  ASSERT_NE(doc, nullptr);
  // Each wire runs between two contactors, named as the list of objects names them.
  QDocSxe* page = doc->GetPageDoc(0);
  ASSERT_NO_FATAL_FAILURE(testutil::AddTwoPinPart(page->GetRepository()));
  int n = 1;
  for (const CPoint& centre : {CPoint(900, 1000), CPoint(900, 2000), CPoint(1200, 1000), CPoint(1200, 2000)}) {
    auto* contactor = new CElem(CRect(centre.x - 100, centre.y - 50, centre.x + 100, centre.y + 50),
                                testutil::kTwoPinGuid, page, 1.0);
    contactor->UpdateSize();
    contactor->AddDefaultRefAndType(CString(L"-K10") + CString(std::to_wstring(n++).c_str()),
                                    L"Main contactor 400 V AC", 0, 0);
    doc->Add(contactor);
  }
  doc->CheckPoint(L"contactors placed");
  QDlgCableManager* manager = OpenManager();
  ASSERT_NE(manager, nullptr);
  ClickCell(manager->GetCablesGrid(), 0, 0);
  wxGrid* wires = manager->GetWiresGrid();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return wires->GetNumberRows() == 2; }));
  WxTestEnv::Pump(200);
  for (wxGrid* grid : {manager->GetCablesGrid(), wires}) {
    const int last = grid->GetNumberCols() - 1;
    ASSERT_GE(last, 0);
    const wxRect cell = grid->CellToRect(0, last);
    EXPECT_LE(cell.GetRight(), grid->GetGridWindow()->GetClientSize().x)
        << "the last column, " << grid->GetColLabelValue(last) << ", shows whole";
    for (int col = 0; col <= last; ++col)
      EXPECT_GE(grid->GetColSize(col), grid->GetTextExtent(grid->GetCellValue(0, col)).x) << col;
  }
  const wxRect area = wxDisplay(0u).GetClientArea();
  EXPECT_TRUE(area.Contains(manager->GetScreenRect())) << manager->GetSize().x << " on " << area.width;
  manager->Hide();
  doc->SetModifiedFlag(false);
}

// The manager takes the keyboard as it opens: Escape hides it without a click. Its Close
// button hides it too.
TEST_F(CableManagerWindowTest, EscapeHidesItAsItOpensAndCloseHidesIt) {
  QSxeDoc* doc = DiagramWithCables({{L"W1", L"NYM", 0}}, {L"1", L"2"});
  ASSERT_NE(doc, nullptr);
  QDlgCableManager* manager = OpenManager();
  ASSERT_NE(manager, nullptr);
  const wxPoint at = manager->ClientToScreen(wxPoint(20, 5));
  sim.MouseMove(at);
  WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == at; }, 1000);
  WxTestEnv::Pump(100);
  sim.Char(WXK_ESCAPE);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return !manager->IsShown(); }, 2000));

  manager = OpenManager();
  ASSERT_NE(manager, nullptr);
  auto* close = dynamic_cast<wxButton*>(manager->FindWindow(wxID_CANCEL));
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->GetLabelText(), "Close");
  WxTestEnv::ClickMiddle(sim, close);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return !manager->IsShown(); }, 2000));
  EXPECT_EQ(QDlgCableManager::GetInstance(), manager);
  doc->SetModifiedFlag(false);
}

// The warning that a cable crosses wires without names, as placing the cable left it,
// stays while one is unnamed and goes once the last is named in the manager.
TEST_F(CableManagerWindowTest, TheUnnamedWireWarningGoesOnceTheWiresHaveNames) {
  QSxeDoc* doc = DiagramWithCables({{L"W1", L"NYM", 0}}, {CString(), CString()});
  ASSERT_NE(doc, nullptr);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  auto* bar = dynamic_cast<CColoredStatusBarCtrl*>(main->GetStatusBar());
  ASSERT_NE(bar, nullptr);
  const CString warning = QTranslator::GetTranslator()->TranslateString(L"ids_all_conn_must_have_name");
  ShowStatusMessageKey(L"ids_all_conn_must_have_name", true);
  ASSERT_EQ(bar->GetMessage(), warning);
  QDlgCableManager* manager = OpenManager();
  ASSERT_NE(manager, nullptr);
  ClickCell(manager->GetCablesGrid(), 0, 0);
  wxGrid* wires = manager->GetWiresGrid();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return wires->GetNumberRows() == 2; }));
  WxTestEnv::Pump(300);
  // Each wire named as an edit of its name cell hands it on (the grid's change event).
  for (int row = 0; row < 2; ++row) {
    SCOPED_TRACE(row);
    ASSERT_EQ(manager->GetModel().EditWire(row, QCableManagerModel::kWireName, row == 0 ? L"21" : L"22"),
              QCableManagerModel::Edit::Applied);
    WxTestEnv::Pump(100);
    if (row == 0) EXPECT_EQ(bar->GetMessage(), warning) << "one wire is still unnamed";
  }
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return bar->GetMessage() != warning; }, 2000));
  manager->Hide();
  doc->SetModifiedFlag(false);
}

// A cable is what its cable symbols make: the manager has no control that makes one and
// says how one is drawn. Without a diagram (Window > Close All) it lists nothing and
// offers nothing to change: Delete is off.
TEST_F(CableManagerWindowTest, TheManagerMakesNoCableButSaysHowOneIsDrawnAndWithoutADiagramOffersNothing) {
  QSxeDoc* doc = DiagramWithCables({{L"W1", L"NYM", 0}}, {L"1", L"2"});
  ASSERT_NE(doc, nullptr);
  QDlgCableManager* manager = OpenManager();
  ASSERT_NE(manager, nullptr);
  for (wxWindow* child : manager->GetChildren())
    if (auto* button = dynamic_cast<wxButton*>(child))
      EXPECT_NE(button->GetLabelText(), "Add") << "a cable made here would belong to no cable symbol";
  auto* howTo = dynamic_cast<wxStaticText*>(manager->FindWindow(QDlgCableManager::kIdHowToDraw));
  ASSERT_NE(howTo, nullptr);
  EXPECT_TRUE(howTo->IsShownOnScreen());
  EXPECT_TRUE(howTo->GetLabelText().Contains("Insert > Cable")) << howTo->GetLabelText();
  wxWindow* remove = manager->FindWindow(QDlgCableManager::kIdDelete);
  ASSERT_NE(remove, nullptr);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return remove->IsEnabled(); }));
  EXPECT_EQ(manager->GetCablesGrid()->GetNumberRows(), 1);

  doc->SetModifiedFlag(false);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  wxCommandEvent closeAll(wxEVT_MENU, WxId(Cmd::WindowCloseAll));
  main->GetEventHandler()->ProcessEvent(closeAll);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return main->GetActiveChild() == nullptr; }));
  QDlgCableManager* again = OpenManager();
  ASSERT_EQ(again, manager);
  EXPECT_EQ(manager->GetCablesGrid()->GetNumberRows(), 0);
  EXPECT_EQ(manager->GetWiresGrid()->GetNumberRows(), 0);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return !remove->IsEnabled(); })) << "nothing to delete";
  manager->Hide();
}

// As a German user the lengths show a decimal comma, the one typed: "7,25" typed over
// "12,50" is taken and shown "7,25"; the file keeps a point.
// As a German user the manager, the property pane and the sheet (as printed) read the
// length with a comma, and the file keeps the point. The property pane, showing the cable
// symbol, follows the manager's edit at once, without another click.
TEST_F(CableManagerWindowTest, AsAGermanUserLengthsShowADecimalComma) {
  USE_GERMAN_LOCALE(german);
  QSxeDoc* doc = DiagramWithCables({{L"W1", L"NYM", 12.5}}, {L"1", L"2"}, true);
  ASSERT_NE(doc, nullptr);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  auto* view = dynamic_cast<QSxeView*>(main->GetActiveChild()->GetActiveView());
  ASSERT_NE(view, nullptr);
  std::vector<QCableSymbol*> symbols;
  doc->GetCollectionPages()->GetAllCableSymbols(symbols);
  ASSERT_EQ(symbols.size(), 1u);
  main->OnShowPane(CMainFrame::kPaneProperties);
  view->Select(symbols[0]);
  view->ShowSelectionProperties();
  CPropertiesPaneWnd* pane = main->GetPropertiesWindow();
  ASSERT_NE(pane, nullptr);
  const auto paneLength = [&] {
    wxPGProperty* row = pane->FindProperty(PROP_CABLE_LENGTH);
    return row ? row->GetValueAsString() : wxString("?");
  };
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return paneLength().StartsWith("12,5"); })) << paneLength();
  QDlgCableManager* manager = OpenManager();
  ASSERT_NE(manager, nullptr);
  wxGrid* cables = manager->GetCablesGrid();
  ASSERT_EQ(cables->GetNumberRows(), 1);
  EXPECT_EQ(cables->GetCellValue(0, QCableManagerModel::kCableLength), "12,50");
  // The first click chooses the cable (its wires are listed); clicked again, F2 edits.
  ClickCell(cables, 0, QCableManagerModel::kCableLength);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return manager->GetWiresGrid()->GetNumberRows() == 2; }));
  WxTestEnv::Pump(300);
  ClickCell(cables, 0, QCableManagerModel::kCableLength);
  WxTestEnv::Pump(300);
  sim.Char(WXK_F2);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return cables->IsCellEditControlShown(); }));
  WxTestEnv::Pump(50);
  sim.Char('a', wxMOD_CONTROL);
  sim.Text("7,25");
  WxTestEnv::Pump(50);
  sim.Char(WXK_RETURN);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return cables->GetCellValue(0, QCableManagerModel::kCableLength) == "7,25"; }))
      << cables->GetCellValue(0, QCableManagerModel::kCableLength);
  EXPECT_DOUBLE_EQ(symbols[0]->GetCableLen(), 7.25);
  EXPECT_EQ(paneLength(), "7,25") << "the pane shows the manager's edit at once";
  // The sheet as printed.
  const std::filesystem::path pdf = dir / "german.pdf";
  CString error;
  ASSERT_TRUE(view->PrintToFile(FileSys::ToStoredPath(pdf), &error)) << error.GetString();
  const auto pages = testutil::PdfWords(pdf);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(testutil::Has(pages[0], "7,25"));
  EXPECT_FALSE(testutil::Has(pages[0], "7.25"));
  const std::filesystem::path saved = dir / "german.sxe";
  ASSERT_TRUE(doc->OnSaveDocument(FileSys::ToStoredPath(saved)));
  EXPECT_NE(ReadAll(saved).find("\"7.25\""), std::string::npos);
  EXPECT_EQ(ReadAll(saved).find("7,25"), std::string::npos);
  manager->Hide();
  doc->SetModifiedFlag(false);
}

// The question before a cable is deleted names its answers: Delete and Cancel.
class SeeDeleteQuestion : public wxExpectModal<wxMessageDialog> {
 public:
  SeeDeleteQuestion(wxString* yes, wxString* no) : wxExpectModal<wxMessageDialog>(wxID_NO), m_yes(yes), m_no(no) {}

 protected:
  int OnInvoked(wxMessageDialog* dlg) const override {
    *m_yes = dlg->GetYesLabel();
    *m_no = dlg->GetNoLabel();
    return wxID_NO;
  }

 private:
  wxString* m_yes;
  wxString* m_no;
};

TEST_F(CableManagerWindowTest, TheDeleteQuestionAnswersDeleteOrCancel) {
  QSxeDoc* doc = DiagramWithCables({{L"W1", L"NYM", 0}}, {L"1", L"2"});
  ASSERT_NE(doc, nullptr);
  QDlgCableManager* manager = OpenManager();
  ASSERT_NE(manager, nullptr);
  ClickCell(manager->GetCablesGrid(), 0, 0);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return manager->GetWiresGrid()->GetNumberRows() == 2; }));
  WxTestEnv::Pump(200);
  wxString yes, no;
  wxTEST_DIALOG(
      {
        WxTestEnv::ClickMiddle(sim, manager->FindWindow(QDlgCableManager::kIdDelete));
        WxTestEnv::WaitUntil([&] { return !yes.empty(); }, 3000);
      },
      SeeDeleteQuestion(&yes, &no));
  EXPECT_EQ(yes, "Delete");
  EXPECT_EQ(no, "Cancel");
  // Cancel keeps the cable.
  EXPECT_EQ(manager->GetCablesGrid()->GetNumberRows(), 1);
  manager->Hide();
  doc->SetModifiedFlag(false);
}

TEST_F(CableManagerWindowTest, ACableRenamedInTheGridIsRenamedOnTheDrawingInOneStep) {
  testutil::TempDir dir;
  QSxeDoc* doc = testutil::OpenDiagramInFrame(dir, "cables.sxe", {}, wxSize(1024, 768));
  ASSERT_NE(doc, nullptr);
  for (int x : {1000, 1100}) {
    auto* wire = new CSpoj();
    wire->AddPoint(CPoint(x, 1000));
    wire->AddPoint(CPoint(x, 2000));
    doc->Add(wire);
  }
  auto* symbol = new QCableSymbol(900, 1500, 1200, true, doc->GetPageDoc(0));
  doc->Add(symbol);
  QAttributes attributes;
  attributes.Add(std::make_shared<QAttribute>(L"_ref", L"W1", true, CString()));
  attributes.Add(std::make_shared<QAttribute>(L"_type", L"NYM", true, CString()));
  attributes.Add(std::make_shared<QAttribute>(L"_len", L"0", false, CString()));
  symbol->AddAttributes(attributes, true);
  doc->AddCable(L"W1");
  doc->CheckPoint(L"cable drawn");
  const int steps = doc->GetUndoCount();

  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  // The explorer lists the cable symbol (and a wire with its cable).
  main->OnShowPane(CMainFrame::kPaneExplorer);
  // Drawn as the tools draw: the explorer is told.
  main->UpdateExplorer(doc);
  CExplorerWnd* explorer = main->GetExplorerWindow();
  ASSERT_NE(explorer, nullptr);
  auto listed = [&](const wchar_t* name) {
    int lines = 0;
    for (const ExplorerLine& line : explorer->GetExplorer().GetLines()) lines += line.text.Find(name) >= 0;
    return lines;
  };
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return listed(L"W1") > 0; }));
  const int lines = listed(L"W1");
  wxCommandEvent open(wxEVT_MENU, WxId(Cmd::CableManager));
  main->GetEventHandler()->ProcessEvent(open);
  QDlgCableManager* manager = QDlgCableManager::GetInstance();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return manager->IsShown(); }));
  wxGrid* grid = manager->GetCablesGrid();
  ASSERT_EQ(grid->GetNumberRows(), 1);
  EXPECT_EQ(grid->GetCellValue(0, 0), "W1");
  WxTestEnv::Pump(100);

  wxUIActionSimulator sim;
  const wxRect cell = grid->CellToRect(0, 0);
  const wxPoint at = grid->GetGridWindow()->ClientToScreen(cell.GetPosition() + wxPoint(10, cell.height / 2));
  sim.MouseMove(at);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == at; }));
  // The first click chooses the cable (its wires are listed), the double click edits.
  sim.MouseClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return manager->GetWiresGrid()->GetNumberRows() == 2; }));
  WxTestEnv::Pump(300);
  sim.MouseDblClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return grid->IsCellEditControlEnabled(); }));
  WxTestEnv::Pump(50);
  sim.Char('a', wxMOD_CONTROL);
  sim.Text("W7");
  WxTestEnv::Pump(50);
  sim.Char(WXK_RETURN);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return symbol->GetName() == L"W7"; }));
  EXPECT_EQ(doc->GetUndoCount(), steps + 1);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return grid->GetNumberRows() == 1 && grid->GetCellValue(0, 0) == "W7"; }));
  // The explorer follows at once.
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return listed(L"W7") == lines && listed(L"W1") == 0; }, 1000));

  const std::filesystem::path saved = dir / "renamed.sxe";
  ASSERT_TRUE(doc->OnSaveDocument(FileSys::ToStoredPath(saved)));
  const std::string text = ReadAll(saved);
  EXPECT_NE(text.find("\"W7\""), std::string::npos);
  EXPECT_EQ(text.find("\"W1\""), std::string::npos);

  // Closing hides the window; the command shows the same one again.
  manager->Close();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !manager->IsShown(); }));
  EXPECT_EQ(QDlgCableManager::GetInstance(), manager);
  main->GetEventHandler()->ProcessEvent(open);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return manager->IsShown(); }));
  manager->Hide();
  doc->SetModifiedFlag(false);
}

// The wires of the chosen cable end with their last row selected while the cables grid
// keeps the keyboard: that row reads dark on light, not white on grey. Escape in a cell's
// editor ends only that edit; Escape then hides the window as its close box does; the
// title has no mnemonic.
TEST_F(CableManagerWindowTest, TheChosenCablesLastWireCanBeReadAndEscapeHidesTheWindow) {
  testutil::TempDir dir;
  QSxeDoc* doc = testutil::OpenDiagramInFrame(dir, "rows.sxe", {}, wxSize(1024, 768));
  ASSERT_NE(doc, nullptr);
  for (int x : {1000, 1100}) {
    auto* wire = new CSpoj();
    wire->AddPoint(CPoint(x, 1000));
    wire->AddPoint(CPoint(x, 2000));
    wire->SetWireName_From_Properties(x == 1000 ? L"11" : L"12");
    doc->Add(wire);
  }
  auto* symbol = new QCableSymbol(900, 1500, 1200, true, doc->GetPageDoc(0));
  doc->Add(symbol);
  QAttributes attributes;
  attributes.Add(std::make_shared<QAttribute>(L"_ref", L"W1", true, CString()));
  symbol->AddAttributes(attributes, true);
  doc->AddCable(L"W1");
  doc->CheckPoint(L"cable drawn");

  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  wxCommandEvent open(wxEVT_MENU, WxId(Cmd::CableManager));
  main->GetEventHandler()->ProcessEvent(open);
  QDlgCableManager* manager = QDlgCableManager::GetInstance();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return manager->IsShown(); }));
  EXPECT_EQ(manager->GetTitle(), "Cable Manager");
  wxGrid* cables = manager->GetCablesGrid();
  wxGrid* wires = manager->GetWiresGrid();
  WxTestEnv::Pump(100);

  wxUIActionSimulator sim;
  const wxRect cell = cables->CellToRect(0, 0);
  WxTestEnv::ClickAt(sim, cables->GetGridWindow()->ClientToScreen(cell.GetPosition() + wxPoint(10, cell.height / 2)));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return wires->GetNumberRows() == 2 && wires->IsInSelection(1, 0); }));
  WxTestEnv::Pump(200);
  ASSERT_FALSE(wires->HasFocus());
  // The wire's name cell of the selected row: its text has dark pixels, its ground is light.
  const wxRect name = wires->CellToRect(1, 2);
  int dark = 0, light = 0;
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] {
    const wxImage shot = WxTestEnv::Capture(wires->GetGridWindow());
    dark = light = 0;
    for (int y = name.y + 1; y < name.GetBottom() && y < shot.GetHeight(); ++y)
      for (int x = name.x + 1; x < name.GetRight() && x < shot.GetWidth(); ++x) {
        const int sum = shot.GetRed(x, y) + shot.GetGreen(x, y) + shot.GetBlue(x, y);
        if (sum < 3 * 110) ++dark;
        if (sum > 3 * 180) ++light;
      }
    return dark >= 5;
  }, 3000)) << "dark text pixels: " << dark;
  EXPECT_GT(light, dark);

  // Escape in the editor of a cable's name ends that edit only: the name stays, the window
  // stays.
  const int steps = doc->GetUndoCount();
  WxTestEnv::ClickAt(sim, cables->GetGridWindow()->ClientToScreen(cell.GetPosition() + wxPoint(10, cell.height / 2)));
  WxTestEnv::Pump(100);
  sim.Char(WXK_F2);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return cables->IsCellEditControlShown(); }));
  WxTestEnv::Pump(50);
  sim.Text("W9");
  WxTestEnv::Pump(50);
  sim.Char(WXK_ESCAPE);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !cables->IsCellEditControlShown(); }));
  WxTestEnv::Pump(200);
  EXPECT_TRUE(manager->IsShown());
  EXPECT_EQ(cables->GetCellValue(0, 0), "W1");
  EXPECT_EQ(symbol->GetName(), L"W1");

  // Escape over the window hides it without a change to the diagram.
  sim.MouseMove(manager->ClientToScreen(wxPoint(20, 5)));
  WxTestEnv::Pump(50);
  sim.Char(WXK_ESCAPE);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return !manager->IsShown(); }));
  EXPECT_EQ(QDlgCableManager::GetInstance(), manager);
  EXPECT_EQ(doc->GetUndoCount(), steps);
  doc->SetModifiedFlag(false);
}

// Chooses NOR (radio 120) in the gate dialog (template 111) and confirms.
class ChooseNor : public wxExpectModalBase<wxDialog> {
 protected:
  int OnInvoked(wxDialog* dlg) const override {
    auto* translated = dynamic_cast<QDlgTranslator*>(dlg);
    if (!translated || translated->GetTemplateId() != 111) return wxID_CANCEL;
    dlg->InitDialog();
    auto* nor = dynamic_cast<wxRadioButton*>(dlg->FindWindow(120));
    if (!nor) return wxID_CANCEL;
    nor->SetValue(true);
    wxCommandEvent chosen(wxEVT_RADIOBUTTON, nor->GetId());
    chosen.SetEventObject(nor);
    nor->GetEventHandler()->ProcessEvent(chosen);
    return dlg->TransferDataFromWindow() ? wxID_OK : wxID_CANCEL;
  }
};

TEST_F(CableManagerWindowTest, ARightClickOnAGateOpensItsDialog) {
  testutil::TempDir dir;
  QSxeDoc* doc = testutil::OpenDiagramInFrame(dir, "gate.sxe", {}, wxSize(1024, 768));
  ASSERT_NE(doc, nullptr);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  CChildFrame* child = main->GetActiveChild();
  auto* canvas = dynamic_cast<CViewCanvas*>(child->GetViewWindow());
  auto* view = dynamic_cast<QSxeView*>(child->GetActiveView());
  ASSERT_TRUE(canvas && view);
  // In the middle of the window.
  CPoint place(canvas->GetClientSize().x / 2, canvas->GetClientSize().y / 2);
  view->ClientToDoc(place, false);
  auto* gate = new QHradlo(CRect(place, place), doc->GetPageDoc(0), 1.0);
  doc->Add(gate);
  gate->UpdateSize();
  doc->CheckPoint(L"gate placed");
  const int steps = doc->GetUndoCount();
  Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
  view->Invalidate(true);
  WxTestEnv::Pump(100);

  CPoint centre = gate->GetPosition().CenterPoint();
  view->DocToClient(centre);
  const wxPoint at = canvas->ClientToScreen(wxPoint(centre.x, centre.y));
  wxUIActionSimulator sim;
  sim.MouseMove(at);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == at; }));
  WxTestEnv::Pump(50);
  wxTEST_DIALOG(
      {
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
        WxTestEnv::WaitUntil([&] { return gate->GetGateType() == QHradlo::NOR; });
      },
      ChooseNor());
  EXPECT_EQ(gate->GetGateType(), QHradlo::NOR);
  EXPECT_EQ(doc->GetUndoCount(), steps + 1);

  const std::filesystem::path saved = dir / "nor.sxe";
  ASSERT_TRUE(doc->OnSaveDocument(FileSys::ToStoredPath(saved)));
  EXPECT_NE(ReadAll(saved).find("gType=\"3\""), std::string::npos);
  doc->SetModifiedFlag(false);
}

}  // namespace

// A cable symbol deleted on the drawing with the Delete key goes from the open manager's
// list at once, and comes back with Undo (Ctrl+Z).
TEST_F(CableManagerWindowTest, ACableDeletedOnTheDrawingLeavesTheListAtOnce) {
  QSxeDoc* doc = DiagramWithCables({{L"W1", L"NYM", 0}, {L"W2", L"NYM", 0}}, {L"1", L"2"});
  ASSERT_NE(doc, nullptr);
  QDlgCableManager* manager = OpenManager();
  ASSERT_NE(manager, nullptr);
  wxGrid* grid = manager->GetCablesGrid();
  ASSERT_EQ(grid->GetNumberRows(), 2);
  // The drawing takes the keyboard with a click; the cable W2 is selected there.
  QSxeView* view = FocusDrawing(doc);
  ASSERT_NE(view, nullptr);
  QCableSymbol* second = nullptr;
  CSoucastky* objects = doc->GetObjectsFromCurrentLayer();
  for (int i = 0; i < objects->GetCount(); ++i)
    if (auto* cable = dynamic_cast<QCableSymbol*>(objects->GetAt(i)); cable && cable->GetName() == L"W2") second = cable;
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(DeleteOnTheDrawing(view, second, [&] { return grid->GetNumberRows() == 1; }));
  EXPECT_EQ(grid->GetCellValue(0, 0), "W1");
  sim.Char('z', wxMOD_CONTROL);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return grid->GetNumberRows() == 2; }));
  manager->Hide();
  doc->SetModifiedFlag(false);
}

// The wires of the chosen cable follow the drawing: a wire deleted there leaves the list
// at once, and Undo brings it back, the cable still chosen.
TEST_F(CableManagerWindowTest, TheChosenCablesWiresFollowADeleteAndItsUndoOnTheDrawing) {
  QSxeDoc* doc = DiagramWithCables({{L"W1", L"NYM", 0}}, {L"1", L"2"});
  ASSERT_NE(doc, nullptr);
  QDlgCableManager* manager = OpenManager();
  ASSERT_NE(manager, nullptr);
  wxGrid* cables = manager->GetCablesGrid();
  wxGrid* wires = manager->GetWiresGrid();
  ASSERT_EQ(cables->GetNumberRows(), 1);
  ClickCell(cables, 0, 0);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return wires->GetNumberRows() == 2; }));
  EXPECT_EQ(Column(wires, 2), (std::vector<wxString>{"1", "2"}));
  // The drawing takes the keyboard with a click; the wire 2 is selected there.
  QSxeView* view = FocusDrawing(doc);
  ASSERT_NE(view, nullptr);
  CSpoj* second = nullptr;
  CSoucastky* objects = doc->GetObjectsFromCurrentLayer();
  for (int i = 0; i < objects->GetCount(); ++i)
    if (auto* wire = dynamic_cast<CSpoj*>(objects->GetAt(i)); wire && wire->GetWireName() == L"2") second = wire;
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(DeleteOnTheDrawing(view, second, [&] { return wires->GetNumberRows() == 1; }));
  EXPECT_EQ(wires->GetCellValue(0, 2), "1");
  EXPECT_TRUE(cables->IsInSelection(0, 0));
  sim.Char('z', wxMOD_CONTROL);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return wires->GetNumberRows() == 2; }));
  EXPECT_EQ(Column(wires, 2), (std::vector<wxString>{"1", "2"}));
  EXPECT_TRUE(cables->IsInSelection(0, 0));
  manager->Hide();
  doc->SetModifiedFlag(false);
}

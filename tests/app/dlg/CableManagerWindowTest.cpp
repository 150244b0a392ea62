// The cable manager and the gate dialog in the running program, driven by real input:
// a cable renamed in the manager's grid is renamed on the drawing and in the saved file
// in one undo step, closing the manager hides it; a right click on a placed gate opens its
// dialog, whose choice goes into the gate and the file.
#include <gtest/gtest.h>
#include <wx/testing.h>
#include <wx/radiobut.h>
#include <wx/uiaction.h>

#include <fstream>
#include <sstream>

#include "FileSys.h"
#include "FrameDiagram.h"
#include "TestUtil.h"
#include "WxTestEnv.h"
#include "dlg/QDlgCableManager.h"
#include "documents/QDocSxe.h"
#include "electrical/QCableSymbol.h"
#include "electrical/QHradlo.h"
#include "electrical/Spoj.h"
#include "shell/ChildFrm.h"
#include "shell/CommandIds.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "tools/CDrawTool.h"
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
};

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
// keeps the keyboard: that row reads dark on light, not white on grey. Escape hides the
// window as its close box does; the title has no mnemonic.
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

  // Escape over the window hides it without a change to the diagram.
  const int steps = doc->GetUndoCount();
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

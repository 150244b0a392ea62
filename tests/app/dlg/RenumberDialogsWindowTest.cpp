// The renumbering dialogs under a real display: they have no Cancel button, so Escape
// and the close box must end them without renumbering anything; Enter renumbers the
// wires wherever the focus is.
#include <gtest/gtest.h>

#include <wx/uiaction.h>
#include <wx/wx.h>

#include "FakeShellUi.h"
#include "FileSys.h"
#include "RecordingDoc.h"
#include "TestUtil.h"
#include "WxEnglishTest.h"
#include "LayoutCheck.h"
#include "WxTestEnv.h"
#include "dlg/QDlgRenumber.h"
#include "electrical/CElem.h"
#include "electrical/Spoj.h"
#include "shell/CAppCore.h"
#include "views/QSxeDoc.h"

namespace {

using testutil::WxTestEnv;

using Diagram = testutil::RecordingDoc<QSxeDoc>;

class RenumberDialogsWindowTest : public testutil::WxEnglishTest {
 protected:
  void SetUp() override {
    WxEnglishTest::SetUp();
    QSettings::GetInstance()->SetLibPath(FileSys::ToStoredPath(testutil::SourceDir() / "library"));
    ASSERT_TRUE(doc.OnNewDocument());
    CAppCore::SetSymbolPath(L"IEC\\Terminals\\Terminal.zdg");
    terminal = dynamic_cast<CElem*>(doc.InsertElem(0, CRect(1000, 1000, 1000, 1000)));
    CAppCore::SetSymbolPath(CString());
    ASSERT_NE(terminal, nullptr);
    terminal->Get_Attributes_Holder()->AddOrUpdate(L"_o1", L"7", true);
    wire = new CSpoj();
    wire->AddPoint(CPoint(2000, 1000));
    wire->AddPoint(CPoint(2000, 2000));
    wire->SetWireName_From_Properties(L"9");
    doc.Add(wire);
    doc.captions.clear();
  }

  FakeShellUi ui;
  Diagram doc;
  CElem* terminal = nullptr;
  CSpoj* wire = nullptr;
  wxUIActionSimulator sim;

  // Keys go to the window under the pointer: Escape is pressed over the dialog.
  void EscapeOver(wxDialog& dlg) {
    const wxPoint at = dlg.ClientToScreen(wxPoint(10, 10));
    sim.MouseMove(at);
    WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == at; }, 1000);
    WxTestEnv::Pump(50);
    sim.Char(WXK_ESCAPE);
  }
};

TEST_F(RenumberDialogsWindowTest, EscapeAndTheCloseBoxEndThemWithoutRenumbering) {
  {
    QDlg_Renumber_Terminals dlg(nullptr, &doc);
    EXPECT_EQ(WxTestEnv::RunModal(dlg, [&] { EscapeOver(dlg); }), wxID_CANCEL);
  }
  {
    QDlg_Renumber_Terminals dlg(nullptr, &doc);
    EXPECT_EQ(WxTestEnv::RunModal(dlg, [&] { dlg.Close(); }), wxID_CANCEL);
  }
  {
    QDlgRenumberWires dlg(nullptr, &doc);
    EXPECT_EQ(WxTestEnv::RunModal(dlg, [&] { EscapeOver(dlg); }), wxID_CANCEL);
  }
  EXPECT_EQ(terminal->GetAttributeByName(L"_o1")->GetValue(), L"7");
  EXPECT_EQ(wire->GetWireName(), L"9");
  EXPECT_EQ(doc.Steps(), 0);

  // Its Renumber button still numbers the terminals and keeps the dialog open.
  QDlg_Renumber_Terminals dlg(nullptr, &doc);
  bool stayedOpen = false;
  WxTestEnv::RunModal(dlg, [&] {
    WxTestEnv::ClickMiddle(sim, dlg.FindWindow(wxID_OK));
    WxTestEnv::WaitUntil([&] { return doc.Steps() > 0; }, 2000);
    stayedOpen = dlg.IsModal();
    dlg.EndModal(wxID_CANCEL);
  });
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(terminal->GetAttributeByName(L"_o1")->GetValue(), L"1");
  // Its headings ("Terminal strip") show whole in the dialog's font.
  EXPECT_EQ(testutil::NarrowHeadings(dlg.GetList()), "");
}

// Enter renumbers the wires as the Renumber button does, with the focus where the dialog
// puts it ("All wires") or on any other of its controls.
TEST_F(RenumberDialogsWindowTest, EnterRenumbersTheWiresWhereverTheFocusIs) {
  for (const int focus : {0, QDlgRenumberWires::kIdEmpty, QDlgRenumberWires::kIdPrefill}) {
    SCOPED_TRACE(focus);
    wire->SetWireName_From_Properties(L"9");
    doc.captions.clear();
    QDlgRenumberWires dlg(nullptr, &doc);
    wxWindow* focused = nullptr;
    const int code = WxTestEnv::RunModal(dlg, [&] {
      const wxPoint at = dlg.ClientToScreen(wxPoint(10, 10));
      sim.MouseMove(at);
      WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == at; }, 1000);
      WxTestEnv::Pump(50);
      if (focus != 0) {
        dlg.FindWindow(focus)->SetFocus();
        WxTestEnv::Pump(50);
      }
      focused = wxWindow::FindFocus();
      sim.Char(WXK_RETURN);
      WxTestEnv::WaitUntil([&] { return !dlg.IsModal(); }, 2000);
    });
    EXPECT_EQ(code, wxID_OK);
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->GetId(), focus != 0 ? focus : QDlgRenumberWires::kIdAll);
    EXPECT_EQ(wire->GetWireName(), L"1") << "renumbered";
    EXPECT_EQ(doc.Steps(), 1);
  }
}

}  // namespace

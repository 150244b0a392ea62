// Dialogs under a real display, driven by real input without a click first: a number
// typed at once into Object > Scale is the scale used; Reopen Recent Documents still ends
// on Escape after a search; the dialogs that keep what they did (renumbering, Save labels,
// the styles library, the list of pages) are left by their own Cancel or Close button, and
// Save labels shows its explanation whole; Enter confirms as OK does.
#include <gtest/gtest.h>

#include <wx/uiaction.h>
#include <wx/wx.h>

#include "FakeShellUi.h"
#include "FileSys.h"
#include "RecordingDoc.h"
#include "TestUtil.h"
#include "WxEnglishTest.h"
#include "WxTestEnv.h"
#include "dlg/QDlgOutlets.h"
#include "dlg/QDlgRenumber.h"
#include "dlg/QDlgScaleSymbol.h"
#include "dlg/QDlgText.h"
#include "panels/QDlgStylesLibrary.h"
#include "reports/QDlgAdHocReport.h"
#include "electrical/CElem.h"
#include "electrical/Spoj.h"
#include "shell/CAppCore.h"
#include "shell/QDlgRecentDocs.h"
#include "shell/QRecentDocs.h"
#include "views/QSxeDoc.h"

namespace {

using testutil::WxTestEnv;

using Diagram = testutil::RecordingDoc<QSxeDoc>;

class DialogKeyboardWindowTest : public testutil::WxEnglishTest {
 protected:
  void SetUp() override {
    WxEnglishTest::SetUp();
    QSettings::GetInstance()->SetLibPath(FileSys::ToStoredPath(testutil::SourceDir() / "library"));
  }
  // The pointer over the dialog gives it the keyboard, as a desktop gives it to a window
  // that opens; nothing is clicked.
  void PointAt(wxDialog& dlg) {
    const wxPoint at = dlg.ClientToScreen(wxPoint(4, 4));
    sim.MouseMove(at);
    WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == at; }, 1000);
    WxTestEnv::Pump(50);
  }

  FakeShellUi ui;
  wxUIActionSimulator sim;
};

// Digits typed as Object > Scale opens replace the scale shown; OK takes them.
TEST_F(DialogKeyboardWindowTest, ANumberTypedAtOnceIsTheScaleUsed) {
  QDlgScaleSymbol dlg(nullptr);
  dlg.SetScale(100);
  const int code = WxTestEnv::RunModal(dlg, [&] {
    PointAt(dlg);
    sim.Text("150");
    WxTestEnv::Pump(100);
    WxTestEnv::ClickMiddle(sim, dlg.FindWindow(wxID_OK));
  });
  EXPECT_EQ(code, wxID_OK);
  EXPECT_EQ(dlg.GetScale(), 150);
  EXPECT_EQ(dlg.GetSlider()->GetValue(), 330 - 150);
}

// Enter after the digits confirms Object > Scale as OK does; typed into a multi-line text
// (Text) it starts a new line and the dialog stays open.
TEST_F(DialogKeyboardWindowTest, EnterConfirmsTheScaleTypedButStartsALineInAText) {
  QDlgScaleSymbol scale(nullptr);
  scale.SetScale(100);
  const int code = WxTestEnv::RunModal(scale, [&] {
    PointAt(scale);
    sim.Text("150");
    WxTestEnv::Pump(100);
    sim.Char(WXK_RETURN);
  });
  EXPECT_EQ(code, wxID_OK);
  EXPECT_EQ(scale.GetScale(), 150);

  QDlgText text(nullptr);
  bool open = false;
  wxString typed;
  const int textCode = WxTestEnv::RunModal(text, [&] {
    PointAt(text);
    auto* box = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->IsMultiLine());
    sim.Text("a");
    sim.Char(WXK_RETURN);
    sim.Text("b");
    WxTestEnv::Pump(200);
    open = text.IsModal();
    typed = box->GetValue();
    text.EndModal(wxID_CANCEL);
  });
  EXPECT_EQ(textCode, wxID_CANCEL);
  EXPECT_TRUE(open);
  EXPECT_TRUE(typed.EndsWith("a\nb")) << typed;
}

// Search the computer: the button pressed is disabled while the search runs and Stop
// afterwards; Escape still ends the dialog once the search is over.
TEST_F(DialogKeyboardWindowTest, EscapeEndsRecentDocumentsAfterASearch) {
  std::shared_ptr<QRecentDocs> docs = QRecentDocs::GetInstance();
  docs->SetSearch([](QRecentDocs::Files*, QRecentDocs::Progress*) { wxMilliSleep(300); });
  QDlgRecentDocs dlg(nullptr);
  bool searched = false;
  const int code = WxTestEnv::RunModal(dlg, [&] {
    WxTestEnv::ClickMiddle(sim, dlg.FindWindow(QDlgRecentDocs::kIdFill));
    WxTestEnv::WaitUntil([&] { return docs->IsFilling(); }, 2000);
    searched = WxTestEnv::WaitUntil([&] { return !docs->IsFilling() && dlg.FindWindow(QDlgRecentDocs::kIdFill)->IsEnabled(); }, 5000);
    WxTestEnv::Pump(100);
    PointAt(dlg);
    sim.Char(WXK_ESCAPE);
  });
  docs->SetSearch({});
  EXPECT_TRUE(searched);
  EXPECT_EQ(code, wxID_CANCEL);
}

// The renumbering dialogs, Save labels, the styles library and the list of pages have a
// button that leaves them; leaving changes nothing. Save labels shows its explanation
// whole, wrapped in the dialog.
TEST_F(DialogKeyboardWindowTest, RenumberingLabelsStylesAndPagesAreLeftByTheirOwnButton) {
  Diagram doc;
  ASSERT_TRUE(doc.OnNewDocument());
  CAppCore::SetSymbolPath(L"IEC\\Terminals\\Terminal.zdg");
  auto* terminal = dynamic_cast<CElem*>(doc.InsertElem(0, CRect(1000, 1000, 1000, 1000)));
  CAppCore::SetSymbolPath(CString());
  ASSERT_NE(terminal, nullptr);
  terminal->Get_Attributes_Holder()->AddOrUpdate(L"_o1", L"7", true);
  auto* wire = new CSpoj();
  wire->AddPoint(CPoint(2000, 1000));
  wire->AddPoint(CPoint(2000, 2000));
  wire->SetWireName_From_Properties(L"9");
  doc.Add(wire);
  doc.captions.clear();

  struct Case {
    const char* name;
    wxDialog* dlg;
    const char* button;
  };
  QDlgRenumberWires wires(nullptr, &doc);
  QDlg_Renumber_Terminals terminals(nullptr, &doc);
  QDlgSaveLabels labels(nullptr, *terminal);
  QDlgStylesLibrary styles(nullptr);
  QDlgLOP pages(nullptr);
  pages.SetDocument(&doc);
  for (const Case& c : {Case{"renumber wires", &wires, "Cancel"}, Case{"renumber terminals", &terminals, "Close"},
                        Case{"save labels", &labels, "Close"}, Case{"styles library", &styles, "Close"},
                        Case{"list of pages", &pages, "Close"}}) {
    SCOPED_TRACE(c.name);
    wxString caption;
    const int code = WxTestEnv::RunModal(*c.dlg, [&] {
      auto* leave = dynamic_cast<wxButton*>(c.dlg->FindWindow(wxID_CANCEL));
      if (!leave) return;
      caption = leave->GetLabelText();
      WxTestEnv::ClickMiddle(sim, leave);
    });
    EXPECT_EQ(caption, c.button);
    EXPECT_EQ(code, wxID_CANCEL);
  }
  EXPECT_EQ(terminal->GetAttributeByName(L"_o1")->GetValue(), L"7");
  EXPECT_EQ(wire->GetWireName(), L"9");
  EXPECT_EQ(doc.Steps(), 0);

  // The whole explanation, on lines inside the dialog.
  wxStaticText* hint = labels.GetHintText();
  const wxString whole = wxString(QTranslator::GetTranslator()->TranslateString(L"ids_save_labels_hint").GetString());
  wxString shown = hint->GetLabel();
  EXPECT_TRUE(shown.Contains("\n")) << shown;
  shown.Replace("\n", " ");
  EXPECT_EQ(shown, whole);
  const wxRect inside(labels.GetClientSize());
  EXPECT_TRUE(inside.Contains(hint->GetRect())) << hint->GetRect().x << "," << hint->GetRect().y << " "
                                                << hint->GetRect().width << "x" << hint->GetRect().height;
  EXPECT_GE(hint->GetSize().y, hint->GetBestSize().y);
  EXPECT_GE(hint->GetSize().x, hint->GetBestSize().x);
}

}  // namespace

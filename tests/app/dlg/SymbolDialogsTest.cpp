// The symbol editor's dialogs under a real display, driven with real mouse and key
// input: the scale dialog previews every value the slider passes, and the symbol's
// property page hands back what was typed and chosen.
#include <gtest/gtest.h>

#include <vector>

#include <wx/bookctrl.h>
#include <wx/scrolwin.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include "FakeShellUi.h"
#include "Profile.h"
#include "WxTestEnv.h"
#include "dlg/QDlgScaleSymbol.h"
#include "dlg/QDlgVnq.h"
#include "dlg/QDlgZdg.h"
#include "dlg/QTreePropSheet.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "shell/IDialogs.h"

namespace {

using testutil::WxTestEnv;

// Opens the symbol editor's dialogs on a display and drives them with a simulated pointer and
// keyboard, or by calling their methods where input is not the point. The tests fill a dialog from
// plain data, change its controls, and compare the data that comes back. Simulated input arrives
// some time after the call that sends it, so the steps wait for a visible result before going on.
// RecordingPreview takes the place of the symbol being scaled and keeps the percentages it is
// given, in order.
class RecordingPreview : public IScaleSymbol {
 public:
  void SetScale(int percent) override { tried.push_back(percent); }
  std::vector<int> tried;
};

// Starts the display environment once for the whole suite, but gives each test fresh settings,
// translator and application context, so that a language or value set in one does not reach the
// next.
class SymbolDialogsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start()); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }
  void SetUp() override {
    CAppContext::InstallDefault();
    QSettings::GetInstance()->SetLang(L"english");
  }
  // Pumps first, so that events still queued by the test's windows run while the translator, the
  // settings and the context exist. These are then taken down with the context last.
  void TearDown() override {
    WxTestEnv::Pump(20);
    QTranslator::DeleteTranslator();
    QSettings::DeleteInstance();
    CAppContext::Install(nullptr);
  }
  // Shows the dialog without a modal loop, so the test keeps control. The comma expression pumps a
  // little longer once the dialog is on screen and yields true; a dialog that does not appear in
  // time gives false without that pause.
  static bool Open(wxDialog& dlg) {
    dlg.Show();
    dlg.Raise();
    return WxTestEnv::WaitUntil([&] { return dlg.IsShownOnScreen(); }) && (WxTestEnv::Pump(100), true);
  }
  // Waits until the pointer really stands at the point, as the move is carried out by the display
  // and not within the call. False means it did not arrive.
  bool MoveTo(const wxPoint& at) {
    sim.MouseMove(at);
    const bool there = WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == at; });
    WxTestEnv::Pump(30);
    return there;
  }
  bool ClickOn(wxWindow* w, const wxPoint& client) {
    // No click is sent when the pointer is elsewhere, since it would land on some other window.
    if (!MoveTo(w->ClientToScreen(client))) return false;
    sim.MouseClick();
    WxTestEnv::Pump(50);
    return true;
  }

  wxUIActionSimulator sim;
};

TEST_F(SymbolDialogsTest, TheSliderPreviewsEveryScaleAndLargerScalesStandAtTheTop) {
  // Declared before the dialog, so it is destroyed after the dialog that holds its address.
  RecordingPreview preview;
  QDlgScaleSymbol dlg(nullptr);
  dlg.SetScale(100);
  dlg.SetScaling(&preview);
  ASSERT_TRUE(Open(dlg));
  wxSlider* slider = dlg.GetSlider();
  EXPECT_EQ(slider->GetValue(), 230) << "100 % stands at position 230";
  auto* value = dynamic_cast<wxTextCtrl*>(dlg.FindWindow(QDlgScaleSymbol::kIdValue));
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->GetValue(), "100");

  // Dragged from the knob upwards: the scale grows, each step previewed.
  const wxRect knob = slider->GetScreenRect();
  const int x = knob.x + knob.width / 2;
  // Finds the knob's height on the screen from the position 230, counted from 30 over a span of
  // 270. A slider 270 pixels high would have it 200 pixels below its top. Positions grow
  // downwards, so dragging up makes the scale larger.
  const int y = knob.y + knob.height * (230 - 30) / 270;
  ASSERT_TRUE(MoveTo(wxPoint(x, y)));
  sim.MouseDown();
  WxTestEnv::Pump(30);
  // Six moves of 10 pixels, each waited for, give the slider a real drag with steps between
  // instead of one jump.
  for (int step = 1; step <= 6; ++step) ASSERT_TRUE(MoveTo(wxPoint(x, y - step * 10)));
  sim.MouseUp();
  // Asks only for a scale above 100, because the exact one depends on how many pixels the slider
  // has.
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !preview.tried.empty() && dlg.GetScale() > 100; }));
  EXPECT_EQ(preview.tried.back(), dlg.GetScale());
  EXPECT_EQ(value->GetValue(), wxString::Format("%d", dlg.GetScale()));
  EXPECT_LE(dlg.GetScale(), QDlgScaleSymbol::kMax);
  dlg.Hide();
}

TEST_F(SymbolDialogsTest, TheSymbolPageHandsBackWhatWasTypedAndChosen) {
  // The dialog page is built on this object and Store writes into it, so it must outlive the
  // dialog.
  SymbolPropertyPage page;
  page.norm = L"IEC";
  page.function = 1;
  // Nothing below changes this value; it shows that Store hands untouched settings back as they
  // were.
  page.editorSize = 5;
  // In the settings sheet, opened as the program opens it.
  QTreePropSheet dlg(nullptr, "sheet");
  auto* zdg = new QDlgZdg(dlg.GetBookCtrl(), page);
  dlg.AddPage(zdg, L"ids_opt_document::ids_dlg_symbol", nullptr);
  dlg.LayoutDialog();
  ASSERT_TRUE(Open(dlg));
  auto* norm = dynamic_cast<wxTextCtrl*>(zdg->FindWindow(QDlgZdg::kIdNorm));
  auto* function = dynamic_cast<wxChoice*>(zdg->FindWindow(QDlgZdg::kIdFunction));
  ASSERT_NE(norm, nullptr);
  ASSERT_NE(function, nullptr);
  EXPECT_EQ(norm->GetValue(), "IEC");
  EXPECT_EQ(function->GetSelection(), 1) << "a terminal";
  EXPECT_EQ(function->GetString(1), "Terminal");

  ASSERT_TRUE(ClickOn(norm, wxPoint(20, norm->GetSize().y / 2)));
  // Selects the old "IEC", so that the typed text replaces it.
  sim.Char('a', wxMOD_CONTROL);
  sim.Text("EN 60617");
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return norm->GetValue() == "EN 60617"; }));
  auto* units = dynamic_cast<wxCheckBox*>(zdg->FindWindow(QDlgZdg::kIdUnits));
  ASSERT_NE(units, nullptr);
  ASSERT_TRUE(ClickOn(units, wxPoint(8, units->GetSize().y / 2)));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return units->GetValue(); }));
  // SetSelection sends no event, so Store has to read the choice from the control itself.
  function->SetSelection(0);  // the empty entry: no function
  zdg->Store();
  EXPECT_EQ(page.norm, L"EN 60617");
  EXPECT_EQ(page.function, 0);
  EXPECT_EQ(page.editorSize, 5);
  EXPECT_TRUE(page.useUnits);
  dlg.Hide();
}

TEST_F(SymbolDialogsTest, OneTwoThreeNumbersThePinsAndAsksBeforeReplacingAText) {
  FakeShellUi ui;
  wxDialog dlg(nullptr, wxID_ANY, "pane");
  auto* form = new QDlgVnq(&dlg);
  QICD icd;
  // Seven here and zero in the other direction make 2 * 7 = 14 pins, which is where the numbering
  // below ends.
  icd.m_outletsVer = 7;
  icd.m_outletsHor = 0;
  icd.m_outletsNames = L"A,B";
  form->SetICD(icd);
  form->InitDialog();
  auto* inner = dynamic_cast<wxTextCtrl*>(form->FindWindow(QDlgVnq::kIdInner));
  auto* outer = dynamic_cast<wxTextCtrl*>(form->FindWindow(QDlgVnq::kIdOuter));
  ASSERT_NE(inner, nullptr);
  ASSERT_NE(outer, nullptr);

  // The argument picks the field: true numbers the inner list, false the outer one.
  form->NumberPins(true);
  EXPECT_EQ(inner->GetValue(), "1,2,3,4,5,6,7,8,9,10,11,12,13,14");
  EXPECT_TRUE(ui.messages.empty()) << "an empty field is numbered without a question";

  // The answer has to be in place before the call, because the question is asked and answered
  // inside NumberPins. IDNO leaves "A,B" standing.
  ui.answers = {IDNO};
  form->NumberPins(false);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].Find(L"A,B"), -1) << "the question names the text";
  EXPECT_EQ(outer->GetValue(), "A,B");
  ui.answers = {IDYES};
  form->NumberPins(false);
  EXPECT_EQ(outer->GetValue(), "1,2,3,4,5,6,7,8,9,10,11,12,13,14");
}

// The pin lists take a line break as a comma: what is typed reaches the symbol.
TEST_F(SymbolDialogsTest, PinListsTakeLineBreaksAsCommas) {
  // Made as the program makes it when its pane is shown: in a window on the screen that
  // scrolls, filled by the form.
  wxDialog dlg(nullptr, wxID_ANY, "pane", wxDefaultPosition, wxSize(300, 700));
  auto* holder = new wxScrolledWindow(&dlg, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL);
  holder->SetScrollRate(0, 10);
  holder->SetSizer(new wxBoxSizer(wxVERTICAL));
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(holder, 1, wxEXPAND);
  dlg.SetSizer(top);
  dlg.Show();
  ASSERT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return dlg.IsShownOnScreen(); }));
  auto* form = new QDlgVnq(holder);
  form->InitDialog();
  holder->GetSizer()->Add(form, 1, wxEXPAND);
  // Brings the scrolled area up to date after the form has joined the sizer.
  holder->FitInside();
  holder->Layout();
  QICD icd;
  icd.m_outletsVer = 2;
  form->SetICD(icd);
  form->Enable();  // as while an IC symbol's window is active
  auto* outer = dynamic_cast<wxTextCtrl*>(form->FindWindow(QDlgVnq::kIdOuter));
  ASSERT_NE(outer, nullptr);
  outer->SetFocus();
  testutil::WxTestEnv::Pump(50);
  wxUIActionSimulator sim;
  sim.Text("A,B");
  sim.Char(WXK_RETURN);
  sim.Text("C");
  sim.Char(WXK_RETURN);
  sim.Text("D");
  // Keys arrive in the order sent, so once the last letter is there the earlier ones are too.
  ASSERT_TRUE(testutil::WxTestEnv::WaitUntil([&] { return outer->GetValue().EndsWith("D"); }));
  // The two Enter keys became commas, next to the one that was typed.
  EXPECT_EQ(form->GetICD().m_outletsNames, L"A,B,C,D");
  // A break after a comma, and breaks at the ends, add no empty pin.
  outer->ChangeValue("1,\n2\r\n3\n\n");
  // The comma and the break after it count as one separator, the \r\n pair as one, and the two
  // breaks at the end are dropped, which leaves 1,2,3.
  EXPECT_EQ(form->GetICD().m_outletsNames, L"1,2,3");
  dlg.Hide();
}

}  // namespace


// The small controls that dialogs and panes share: the translated validators, the child
// dialog that takes the place of a placeholder, the line width and colour child, the
// tree that reports mouse moves and the canvas that paints through its painter.
#include <gtest/gtest.h>

#include <vector>

#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include "DC.h"
#include "FakeShellUi.h"
#include "Profile.h"
#include "WxEnglishTest.h"
#include "WxTestEnv.h"
#include "dlg/CRHGenericChildDialog.h"
#include "dlg/QCanvas.h"
#include "dlg/QColourButton.h"
#include "dlg/QDlgInitValuesLine.h"
#include "dlg/QTreeCtrl_With_Notifications.h"
#include "dlg/TranslatedValidators.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "shell/PrivateMessage.h"

namespace {

using testutil::WxTestEnv;

// Checks the small controls by putting them on the panel of a host frame and reading back what
// reaches that panel. The parsing, packing and placement functions are called directly with plain
// values. The controls themselves are driven by setters, synthesized events or simulated input,
// and they report to their parent with EVT_PRIVATE_MESSAGE, which the host stores as Message
// records. Tests pump the event loop before they look at those records, so that a message still
// waiting in the queue is counted too. The canvas works the other way round: it calls a painter
// that the test supplies.
struct Message {
  int id;
  int first;
  long second;
};

// A window that keeps the private messages it receives.
class MessageHost : public wxFrame {
 public:
  MessageHost() : wxFrame(nullptr, wxID_ANY, "host", wxPoint(50, 50), wxSize(500, 400)) {
    panel = new wxPanel(this);
    // The handler sits on the panel because the panel is the parent the controls are given. It
    // copies plain numbers out of the event, which does not outlive the handler.
    panel->Bind(EVT_PRIVATE_MESSAGE,
                [this](wxCommandEvent& e) { messages.push_back({e.GetId(), e.GetInt(), e.GetExtraLong()}); });
  }
  // Counts by id, so that messages of another kind arriving in between do not disturb a check.
  int Count(int id) const {
    int n = 0;
    for (const Message& m : messages) n += m.id == id ? 1 : 0;
    return n;
  }
  wxPanel* panel;
  std::vector<Message> messages;
};

class SharedDialogControlsTest : public testutil::WxEnglishTest {
 protected:
  static CString Str(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }
};

TEST_F(SharedDialogControlsTest, TypedNumbersAreReadAsTheUserMeantThem) {
  struct IntCase {
    const wchar_t* text;
    bool ok;
    int value;
  };
  // The limits of int are tried from both sides: 2147483647 is accepted and 2147483648, one more,
  // is refused instead of wrapping round. The 24-digit number would overflow a 64-bit integer too.
  // Blanks around the number and a plus sign are accepted, but a sign alone, a fraction or
  // trailing letters are not.
  for (const IntCase& c : {IntCase{L"10", true, 10}, {L"  -5 ", true, -5}, {L"+3", true, 3}, {L"", false, 0},
                           {L"-", false, 0}, {L"1.5", false, 0}, {L"12a", false, 0}, {L"2147483647", true, 2147483647},
                           {L"-2147483648", true, INT_MIN}, {L"2147483648", false, 0},
                           {L"999999999999999999999999", false, 0}}) {
    int v = 0;
    EXPECT_EQ(QIntValidator::Parse(c.text, v), c.ok) << ToUtf8(c.text);
    // The value is compared for accepted text alone; what v holds after a refusal is left open
    // here.
    if (c.ok) {
      EXPECT_EQ(v, c.value) << ToUtf8(c.text);
    }
  }
  struct DoubleCase {
    const wchar_t* text;
    bool ok;
    double value;
  };
  // A comma serves as the decimal sign, so "7,5" reads as 7.5, while "1,2,3" has two of them and
  // is refused. A sign without any digit, as in ".", is no number.
  for (const DoubleCase& c : {DoubleCase{L"7,5", true, 7.5}, {L" 2.25 ", true, 2.25}, {L"-0.5", true, -0.5},
                              {L"", false, 0}, {L".", false, 0}, {L"abc", false, 0}, {L"1,2,3", false, 0}}) {
    double v = 0;
    EXPECT_EQ(QDoubleValidator::Parse(c.text, v), c.ok) << ToUtf8(c.text);
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << ToUtf8(c.text);
    }
  }
  // The 2 is the largest number of decimals, not a fixed one: 2.50 loses its trailing zero.
  EXPECT_EQ(QDoubleValidator::Format(2.50, 2), L"2.5");
  EXPECT_EQ(FormatRangeMessage(L"ids_dlg_enter_integer_range", L"1", L"100"),
            L"Please enter a whole number from 1 to 100.");
}

TEST_F(SharedDialogControlsTest, ChildDialogTakesThePlaceOfItsPlaceholder) {
  // The geometry: a 200 x 20 child over a group box at (10, 40), margins 4, 18, 4, 6.
  const Dialogs::ChildMargins margins{4, 18, 4, 6};
  // The child starts at the placeholder's corner plus the left and top margins: 10 + 4 = 14 and 40
  // + 18 = 58. The placeholder then shrinks round the child: 200 + 4 + 4 = 208 wide and 20 + 18 +
  // 6 = 44 high. Its former 300 x 100 does not enter into the result.
  const Dialogs::ChildPlacement fit = Dialogs::FitToPlaceholder(wxRect(10, 40, 300, 100), wxSize(200, 20), margins);
  EXPECT_EQ(fit.childPosition, wxPoint(14, 58));
  EXPECT_EQ(fit.placeholderSize, wxSize(208, 44));

  // Without a sizer the child is placed so, and the placeholder takes the size.
  auto* host = new MessageHost;
  auto* box = new wxStaticBox(host->panel, 300, "ids_dlg_filter", wxPoint(10, 40), wxSize(300, 100));
  auto* child = new Dialogs::QDlgInitValuesLine;
  // The first number finds the placeholder among the panel's children, the second becomes the
  // child's own id, which it later sends along in its messages.
  ASSERT_TRUE(child->Create(host->panel, 300, 7, &margins));
  EXPECT_EQ(child->GetPosition(), wxPoint(14, 58));
  // 8 is the left and right margin together, 24 the top and bottom one (18 + 6).
  EXPECT_EQ(box->GetSize(), wxSize(child->GetSize().x + 8, child->GetSize().y + 24));
  EXPECT_EQ(box->GetNextSibling(), child) << "keyboard navigation goes from the placeholder into the child";

  // In a sizer the child joins the placeholder's slot, inside it at the margins.
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* above = new wxStaticText(host->panel, wxID_ANY, "above");
  // This placeholder needs an id of its own, since the box with id 300 is still on the same panel.
  auto* slot = new wxStaticBox(host->panel, 301, "ids_dlg_filter");
  auto* below = new wxStaticText(host->panel, wxID_ANY, "below");
  sizer->Add(above, 0, wxALL, 5);
  sizer->Add(slot, 0, wxEXPAND | wxALL, 5);
  sizer->Add(below, 0, wxALL, 5);
  // The sizer has to be set before Create, which decides by it whether the child joins a slot or
  // is placed at fixed coordinates.
  host->panel->SetSizer(sizer);
  auto* inSizer = new Dialogs::QDlgInitValuesLine;
  ASSERT_TRUE(inSizer->Create(host->panel, 301, 8, &margins));
  host->Show();
  // The rectangles read below mean something only after the sizer has run.
  host->panel->Layout();
  WxTestEnv::Pump(50);
  const wxRect slotRect = slot->GetRect(), childRect = inSizer->GetRect();
  EXPECT_EQ(childRect.GetPosition(), slotRect.GetPosition() + wxPoint(4, 18));
  // Height and width go opposite ways: the slot's height follows from the child, while wxEXPAND
  // gives the slot its width and the child gets that width less 8 for the side margins.
  EXPECT_EQ(slotRect.height, childRect.height + 24);
  EXPECT_EQ(childRect.width, slotRect.width - 8);
  EXPECT_GE(below->GetPosition().y, slotRect.GetBottom()) << "the slot holds the child";
  EXPECT_FALSE(Dialogs::QDlgInitValuesLine().Create(host->panel, 999, 1)) << "no placeholder";
}

TEST_F(SharedDialogControlsTest, LineWidthIsRefusedOutsideOneToHundred) {
  // Stands in for the user interface and records messages, so a refusal can be checked without a
  // box waiting for a click.
  FakeShellUi ui;
  auto* host = new MessageHost;
  new wxStaticBox(host->panel, 300, "", wxPoint(10, 10), wxSize(300, 60));
  auto* line = new Dialogs::QDlgInitValuesLine;
  ASSERT_TRUE(line->Create(host->panel, 300, 7));
  line->SetWidthAndColor(5, RGB(1, 2, 3));
  EXPECT_EQ(line->GetWidthField()->GetValue(), "5");
  EXPECT_EQ(line->GetColourButton()->GetColour(), RGB(1, 2, 3));

  struct Case {
    const char* typed;
    const wchar_t* message;  // null: accepted
  };
  const CString range = L"Please enter a whole number from 1 to 100.";
  // There are two refusals: a number just past either limit names the range, while text that is no
  // number at all, the empty field included, gets the general message.
  for (const Case& c : {Case{"0", range.GetString()}, {"101", range.GetString()},
                        {"x", L"Please enter a whole number."}, {"", L"Please enter a whole number."}}) {
    // Cleared per case, so that the size of 1 checked below counts this refusal alone.
    ui.messages.clear();
    // ChangeValue sets the text without sending a text event, unlike SetValue.
    line->GetWidthField()->ChangeValue(c.typed);
    // A width that the control never accepts, which shows below that a refusal leaves the caller's
    // variable untouched.
    int width = -1;
    COLORREF colour = 0;
    EXPECT_FALSE(line->GetWidthAndColor(width, colour)) << c.typed;
    EXPECT_EQ(width, -1) << c.typed;
    ASSERT_EQ(ui.messages.size(), 1u) << c.typed;
    EXPECT_EQ(ui.messages[0], c.message);
  }
  struct Accepted {
    const char* typed;
    int width;
  };
  // Both ends of the range belong to it, and blanks around the number are ignored. The colour set
  // earlier stays as it was while the width changes.
  for (const Accepted& a : {Accepted{"1", 1}, {"100", 100}, {" 42 ", 42}}) {
    line->GetWidthField()->ChangeValue(a.typed);
    int width = -1;
    COLORREF colour = 0;
    EXPECT_TRUE(line->GetWidthAndColor(width, colour)) << a.typed;
    EXPECT_EQ(width, a.width);
    EXPECT_EQ(colour, RGB(1, 2, 3));
  }
}

TEST_F(SharedDialogControlsTest, LineChildTellsItsParentOfEveryChange) {
  auto* host = new MessageHost;
  new wxStaticBox(host->panel, 300, "", wxPoint(10, 10), wxSize(300, 60));
  auto* line = new Dialogs::QDlgInitValuesLine;
  ASSERT_TRUE(line->Create(host->panel, 300, 7));
  line->SetWidthAndColor(5, RGB(0, 0, 0));
  // Pumped before the check, because a message that was merely queued would otherwise go
  // unnoticed.
  WxTestEnv::Pump(20);
  EXPECT_TRUE(host->messages.empty()) << "showing values is no change";

  // A colour chosen is held first, then told.
  line->GetColourButton()->Choose(RGB(0, 128, 255));
  WxTestEnv::Pump(20);
  ASSERT_EQ(host->messages.size(), 1u);
  EXPECT_EQ(host->messages[0].id, 0x529);
  // The message carries the child's id, 7 from Create, so a parent with several such children can
  // tell them apart.
  EXPECT_EQ(host->messages[0].first, 7);
  EXPECT_EQ(host->messages[0].second, 0);
  int width = 0;
  COLORREF colour = 0;
  ASSERT_TRUE(line->GetWidthAndColor(width, colour));
  EXPECT_EQ(colour, RGB(0, 128, 255));

  // The spin arrows step the number in the field, within the range, each a change.
  auto* spin = dynamic_cast<wxSpinButton*>(line->FindWindow(Dialogs::QDlgInitValuesLine::kIdSpin));
  ASSERT_NE(spin, nullptr);
  // Hands the spin event straight to the button's handlers, without a real click. The number is
  // therefore worked out from the text in the field, not from a position kept by the native
  // arrows.
  auto press = [spin](wxEventType type) {
    wxSpinEvent e(type, spin->GetId());
    e.SetEventObject(spin);
    spin->GetEventHandler()->ProcessEvent(e);
  };
  press(wxEVT_SPIN_UP);
  EXPECT_EQ(line->GetWidthField()->GetValue(), "6");
  line->GetWidthField()->ChangeValue("100");
  // At the upper limit the step is held at 100.
  press(wxEVT_SPIN_UP);
  EXPECT_EQ(line->GetWidthField()->GetValue(), "100");
  line->GetWidthField()->ChangeValue("junk");
  // Text that cannot be read ends at the lower limit, 1.
  press(wxEVT_SPIN_DOWN);
  EXPECT_EQ(line->GetWidthField()->GetValue(), "1");
  WxTestEnv::Pump(20);
  // One message for the colour and three for the presses. The press that stayed at 100 counts as
  // well, while the ChangeValue calls add nothing.
  EXPECT_EQ(host->Count(0x529), 4);
}

TEST_F(SharedDialogControlsTest, TreeReportsMouseMovesToItsParent) {
  // x takes the low 16 bits and y the bits above: 5 + 300 * 65536 = 19660805.
  EXPECT_EQ(PackPoint(5, 300), 5 + (300L << 16));
  // Negative coordinates must survive the packing: -3 is held as 0xFFFD in its 16 bits and has to
  // be sign-extended when it is read back.
  EXPECT_EQ(PointX(PackPoint(-3, 7)), -3);
  EXPECT_EQ(PointY(PackPoint(-3, -7)), -7);

  auto* host = new MessageHost;
  auto* tree = new QTreeCtrl_With_Notifications(host->panel, 400, wxPoint(0, 0), wxSize(200, 350));
  wxMouseEvent move(wxEVT_MOTION);
  move.SetPosition(wxPoint(5, 300));
  move.SetEventObject(tree);
  // ProcessEvent runs the tree's handler at once; the pump after it delivers the report to the
  // parent.
  tree->GetEventHandler()->ProcessEvent(move);
  WxTestEnv::Pump(20);
  ASSERT_EQ(host->Count(QTreeCtrl_With_Notifications::kMsgMouseMove), 1);
  const Message& m = host->messages.back();
  EXPECT_EQ(m.first & 0xFFFF, 5);
  EXPECT_EQ((m.first >> 16) & 0xFFFF, 300);
  EXPECT_EQ(m.second, 0);
}

// Paints the left half of whatever it is given red and records the rectangles.
class HalfPainter : public QCanvasPainter {
 public:
  void Paint(CDC* dc, const CRect& client) override {
    rects.push_back(client);
    CRect half = client;
    // For the 120 pixel wide canvas this gives 60, so red covers x from 0 to 59.
    half.right = client.left + client.Width() / 2;
    dc->FillSolidRect(&half, RGB(255, 0, 0));
  }
  std::vector<CRect> rects;
};

TEST_F(SharedDialogControlsTest, CanvasLeavesItsDrawingToThePainter) {
  auto* host = new MessageHost;
  auto* canvas = new QCanvas(host->panel, 213, wxPoint(10, 10), wxSize(120, 80));
  HalfPainter painter;
  host->Show();
  WxTestEnv::Pump(50);
  canvas->SetPainter(&painter);
  // Refresh merely marks the canvas for repainting. The painter is called once the event loop
  // runs, hence the wait.
  canvas->Refresh();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !painter.rects.empty(); }));
  // The painter gets client coordinates: the rectangle starts at 0, 0 although the canvas stands
  // at 10, 10 in its parent.
  EXPECT_EQ(painter.rects.back(), CRect(0, 0, 120, 80));
  const wxImage shown = WxTestEnv::Capture(canvas);
  // The point 20, 40 lies well inside the red half and at mid-height.
  EXPECT_EQ(wxColour(shown.GetRed(20, 40), shown.GetGreen(20, 40), shown.GetBlue(20, 40)), *wxRED);
}

// Real input: the pointer moved over the tree, a width typed into the field.
TEST_F(SharedDialogControlsTest, RealPointerAndKeysReachTheParent) {
  auto* host = new MessageHost;
  auto* tree = new QTreeCtrl_With_Notifications(host->panel, 400, wxPoint(0, 0), wxSize(200, 200));
  new wxStaticBox(host->panel, 300, "", wxPoint(210, 10), wxSize(280, 60));
  auto* line = new Dialogs::QDlgInitValuesLine;
  ASSERT_TRUE(line->Create(host->panel, 300, 9));
  line->SetWidthAndColor(5, RGB(0, 0, 0));
  host->Show();
  host->Raise();
  WxTestEnv::Pump(100);

  wxUIActionSimulator sim;
  // The simulator takes screen coordinates, while the tree reports client ones, so the point
  // converted here comes back as given.
  sim.MouseMove(tree->ClientToScreen(wxPoint(30, 40)));
  WxTestEnv::Pump(30);
  sim.MouseMove(tree->ClientToScreen(wxPoint(60, 120)));
  // Looks through the whole list, since the pointer may pass other points on its way and width
  // messages share the list.
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] {
    for (const Message& m : host->messages)
      if (m.id == QTreeCtrl_With_Notifications::kMsgMouseMove && PointX(m.first) == 60 && PointY(m.first) == 120)
        return true;
    return false;
  }));

  wxTextCtrl* field = line->GetWidthField();
  const wxRect r = field->GetScreenRect();
  sim.MouseMove(r.GetLeft() + r.width / 2, r.GetTop() + r.height / 2);
  WxTestEnv::Pump(30);
  sim.MouseClick();
  WxTestEnv::Pump(30);
  // With the old "5" selected, the typed digits replace it instead of joining it.
  field->SelectAll();
  sim.Text("37");
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return field->GetValue() == "37"; }));
  WxTestEnv::Pump(30);
  // At least one, because the two keys may be reported separately.
  EXPECT_GE(host->Count(0x529), 1);
  int width = 0;
  COLORREF colour = 0;
  ASSERT_TRUE(line->GetWidthAndColor(width, colour));
  EXPECT_EQ(width, 37);
}

}  // namespace

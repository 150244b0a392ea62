// The text tool with a scripted text dialog, and the text dialog that a right click
// on a free text opens.
#include "FakeDialogs.h"
#include "ToolTestFixture.h"
#include "drawing/QFreeText.h"
#include "foundation/QSettingsControl.h"
#include "tools/TextTool.h"

namespace {

using tooltest::ToolTest;
using Tools::CDrawTool;

// Drives the text tool with mouse moves, clicks and commands, while a scripted dialog takes its
// replies from textAnswers and logs each question in textAsked. A command chooses the tool, the
// first move creates the text, and a click places it. Tests call FreshHistory() before the action
// so that Steps() counts just what follows. The last test leaves the tool aside and right-clicks
// an existing text under the select tool.
class TextToolTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    dialogs.textDialog = true;
  }
  void TearDown() override {
    // The turn count sits in the tool, which is looked up statically and not owned by the fixture.
    // Without this reset the 4 turns left by the right-click test could carry over to the next
    // test's texts.
    if (auto* tool = TextTool()) tool->SetTurns(0);
    ToolTest::TearDown();
  }
  Tools::QTextTool* TextTool() { return dynamic_cast<Tools::QTextTool*>(CDrawTool::FindTool(Tools::kShapeText)); }
  std::vector<QFreeText*> Texts() { return Objects<QFreeText>(); }
  // Records a change away from the texts, so that one Undo() returns to the state recorded just
  // before it.
  void LaterEdit() {
    doc.AddJunction(CPoint(3000, 3000));
    doc.CheckPoint(L"later");
  }

  FakeDialogs dialogs;
};

TEST_F(TextToolTest, TheDialogAsksAtTheFirstMoveAndTheTextFollowsTheMouseUntilTheClick) {
  Command(32848);  // a text, in the normal font
  FreshHistory();
  // Queued before the move, because the dialog is asked during Move() itself.
  dialogs.textAnswers.push_back(CString(L"Motor M1"));
  Move(CPoint(1000, 1000));
  ASSERT_EQ(dialogs.textAsked.size(), 1u);
  EXPECT_EQ(dialogs.textAsked[0].text, L"Text");
  EXPECT_FALSE(dialogs.textAsked[0].singleLine);
  ASSERT_EQ(Texts().size(), 1u);
  QFreeText* text = Texts()[0];
  EXPECT_EQ(text->GetText(), L"Motor M1");
  EXPECT_EQ(text->GetDruhPisma(), 1u);
  EXPECT_EQ(Steps(), 0) << "following the mouse, the text is no step yet";
  ASSERT_FALSE(ui.statuses.empty());
  EXPECT_EQ(ui.statuses.back().text, L"Click where the text goes. Esc cancels it.") << "the status bar says what to do";
  // Measured rather than assumed, so the check needs only the mouse's shift: (1000, 1000) to
  // (1200, 1100) is (200, 100).
  const CPoint start = text->GetPosition().TopLeft();
  Move(CPoint(1200, 1100));
  EXPECT_EQ(text->GetPosition().TopLeft(), start + CPoint(200, 100));
  Down(CPoint(1200, 1100));
  Up(CPoint(1200, 1100));
  EXPECT_TRUE(ui.statuses.back().text.IsEmpty()) << "and no more once the text is placed";
  EXPECT_EQ(Steps(), 1) << "placing it is the one step";
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeSelect);
  EXPECT_EQ(dialogs.textAsked.size(), 1u);
  // The drop is recorded: undoing a later change keeps the text where it was dropped.
  LaterEdit();
  doc.Undo();
  // Undo loads the page anew, so the texts are fetched again instead of using the old pointer.
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0]->GetPosition().TopLeft(), start + CPoint(200, 100));
}

TEST_F(TextToolTest, CancelOrNothingTypedMakesNoText) {
  // An empty optional stands for Cancel, two blanks for a confirmed text with nothing in it.
  for (const std::optional<CString>& answer : {std::optional<CString>(), std::optional<CString>(CString(L"  "))}) {
    Command(32816);
    FreshHistory();
    dialogs.textAnswers.push_back(answer);
    Move(CPoint(1000, 1000));
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeSelect);
    EXPECT_FALSE(window.captured);
  }
}

TEST_F(TextToolTest, RightClicksTurnTheTextAndTheNextTextsWithoutTheDialog) {
  QSettingsControl::Set_text_enter_before_insert(false);
  Command(32816);  // a lettering, in the heading font
  Move(CPoint(1000, 1000));
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_TRUE(dialogs.textAsked.empty());
  EXPECT_EQ(Texts()[0]->GetText(), L"Text");
  EXPECT_EQ(Texts()[0]->GetDruhPisma(), 0u);
  RDown(CPoint(1000, 1000));
  RDown(CPoint(1000, 1000));
  // Two right clicks give 4, so each adds 2 turns.
  EXPECT_EQ(Texts()[0]->GetTurns(), 4);
  Down(CPoint(1000, 1000));
  Up(CPoint(1000, 1000));
  // The tool stays; the next move brings the next text, turned alike.
  EXPECT_EQ(CDrawTool::m_nCurrentShape, Tools::kShapeText);
  Move(CPoint(1400, 1000));
  ASSERT_EQ(Texts().size(), 2u);
  EXPECT_EQ(Texts()[1]->GetTurns(), 4);
  // Esc takes the one still following the mouse away, and records nothing for it.
  const int steps = Steps();
  Command(Tools::kCmdEscape);
  EXPECT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Steps(), steps);
}

TEST_F(TextToolTest, TheTextCommandsNeedTheDialogWhileItAsksFirst) {
  dialogs.textDialog = false;
  EXPECT_FALSE(Tools::QTextTool::CanInsertText());
  // The dialog is still unavailable here; only the setting changes, and that alone makes inserting
  // possible.
  QSettingsControl::Set_text_enter_before_insert(false);
  EXPECT_TRUE(Tools::QTextTool::CanInsertText());
}

TEST_F(TextToolTest, ARightClickOnAFreeTextEditsItInTheDialog) {
  Command(Tools::kCmdSelect);
  CDrawObj* made = doc.AddText(CRect(1000, 1000, 1400, 1100), 1, L"old");
  auto* text = dynamic_cast<QFreeText*>(made);
  ASSERT_NE(text, nullptr);
  FreshHistory();
  dialogs.textAnswers.push_back(CString(L"new\r\nline"));
  const CPoint at = text->GetPosition().CenterPoint();
  RDown(at);
  // The release goes straight to the view, which takes client coordinates, hence Client().
  view.OnRButtonUp(0, Client(at));
  ASSERT_EQ(dialogs.textAsked.size(), 1u);
  EXPECT_EQ(dialogs.textAsked[0].text, L"old");
  EXPECT_EQ(text->GetText(), L"new\r\nline");
  EXPECT_EQ(Steps(), 1);
  // Cancel leaves it.
  RDown(at);
  // No second answer was queued, which the scripted dialog treats as Cancel.
  view.OnRButtonUp(0, Client(at));
  EXPECT_EQ(text->GetText(), L"new\r\nline");
  EXPECT_EQ(Steps(), 1);
}

}  // namespace

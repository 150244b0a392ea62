// Every question the program asks, on a real display: Escape pressed over the box
// answers No (or Cancel where there is one), never Yes, and never leaves the box
// waiting. The boxes are the desktop's own message boxes and the box the toolkit draws
// itself (with "Don't ask again").
#include <gtest/gtest.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>

#include "DiagramWindowFixture.h"
#include "ModalBoxes.h"
#include "WxTestEnv.h"
#include "shell/IShellUi.h"
#include "shell/WxShellUi.h"

namespace {

using testutil::WxTestEnv;

using testutil::CancelEveryModalBox;
using testutil::ShownModalBox;

// In the running program: the boxes belong to its main frame, as every question does.
class QuestionsWindowTest : public testutil::DiagramWindowFixture {
 protected:
  // Asks, and presses Escape once over the box that comes; the answer. pressed tells
  // whether a box came and got the key; a box the key left open is cancelled after a
  // while (forced).
  int AnswerWithEscape(const std::function<int()>& ask, bool& pressed, bool& forced) {
    pressed = forced = false;
    int step = 0, ticks = 0;
    wxPoint at;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      if (++ticks > 60) {
        timer.Stop();
        forced = true;
        CancelEveryModalBox();
        return;
      }
      wxRect box;
      if (step == 0 && ShownModalBox(box)) {
        at = wxPoint(box.x + box.width / 2, box.y + 12);
        sim.MouseMove(at);
        step = 1;
      } else if (step == 1 && wxGetMousePosition() == at) {
        step = 2;  // one more tick: the box has the pointer, and so the keyboard
      } else if (step == 2) {
        sim.Char(WXK_ESCAPE);
        pressed = true;
        step = 3;
      }
    });
    timer.Start(100);
    const int answer = ask();
    timer.Stop();
    WxTestEnv::Pump(50);
    return answer;
  }

  WxShellUi shell;
};

TEST_F(QuestionsWindowTest, EscapeAnswersNoOrCancelToEveryQuestion) {
  const CString text = L"Delete the selected objects?";
  struct Case {
    const char* name;
    std::function<int()> ask;
    int expected;
  };
  const Case cases[] = {
      {"delete, don't ask again",
       [&] { return shell.AskYesNoDontAskAgain(text, L"Delete", L"Cancel", L"Don't ask again") & ~kDontAskAgainBit; },
       IDNO},
      {"delete", [&] { return shell.AskToDelete(text, MB_ICONWARNING); }, IDNO},
      {"yes or no", [&] { return shell.MessageBox(text, MB_YESNO | MB_ICONQUESTION); }, IDNO},
      {"yes, no or cancel", [&] { return shell.MessageBox(text, MB_YESNOCANCEL | MB_ICONQUESTION); }, IDCANCEL},
      {"ok or cancel", [&] { return shell.MessageBox(text, MB_OKCANCEL); }, IDCANCEL},
      {"save before closing", [&] { return shell.AskSaveBeforeClosing(L"Save changes to plan?"); }, IDCANCEL},
      {"recovered drawing", [&] { return shell.AskRecoverDocument(L"A recovered drawing of plan"); }, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool pressed = false, forced = false;
    const int answer = AnswerWithEscape(c.ask, pressed, forced);
    EXPECT_TRUE(pressed) << "no box came";
    EXPECT_FALSE(forced) << "Escape left the box open";
    EXPECT_EQ(answer, c.expected);
  }
}

}  // namespace

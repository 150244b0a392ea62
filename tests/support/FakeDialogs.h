#pragma once
// A dialog port for tests: installed while it lives, it has the dialogs a test
// scripts and records what each was asked. A dialog without a script is missing, as
// in a program that does not have it.
#include <deque>
#include <optional>
#include <vector>

#include "shell/IDialogs.h"

class FakeDialogs : public IDialogs {
 public:
  FakeDialogs() { SetDialogs(this); }
  ~FakeDialogs() override { SetDialogs(nullptr); }

  // --- Objects and layers ---

  // --- Texts ---

  // The text dialog: present while textDialog is set; each run takes the next answer
  // (a text for OK, nullopt for Cancel; none left: Cancel) and records what it was asked.
  struct TextAsked {
    CString text;
    bool singleLine;
  };
  bool textDialog = false;
  std::deque<std::optional<CString>> textAnswers;
  std::vector<TextAsked> textAsked;
  bool HasTextDialog() override { return textDialog; }
  bool RunTextDialog(CString& text, bool singleLine) override {
    if (!textDialog) return false;
    textAsked.push_back({text, singleLine});
    if (textAnswers.empty()) return false;
    const std::optional<CString> answer = textAnswers.front();
    textAnswers.pop_front();
    if (!answer) return false;
    text = *answer;
    return true;
  }

  // --- Clipboard, styles and snippets ---

  // --- Diagram ---

  // --- Cables, attributes, parameters, outlets ---

  // --- Page setup and document properties ---

  // --- Reports ---

  // --- Export and import ---

  // --- Search ---

  // --- Application ---
};

#pragma once
// The program's dialogs behind the dialog port: each Run… builds its window, runs it
// modally over the main frame and hands the answer back.
#include "shell/IDialogs.h"

class WxDialogs : public IDialogs {
 public:
  // --- Objects and layers ---

  // --- Texts ---
  bool HasTextDialog() override { return true; }
  bool RunTextDialog(CString& text, bool singleLine) override;

  // --- Clipboard, styles and snippets ---

  // --- Diagram ---

  // --- Cables, attributes, parameters, outlets ---

  // --- Page setup and document properties ---

  // --- Reports ---

  // --- Export and import ---

  // --- Search ---

  // --- Application ---
};

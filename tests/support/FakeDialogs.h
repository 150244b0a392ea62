#pragma once
// A dialog port for tests: installed while it lives, it has the dialogs a test
// scripts and records what each was asked. A dialog without a script is missing, as
// in a program that does not have it.
#include "shell/IDialogs.h"

class FakeDialogs : public IDialogs {
 public:
  FakeDialogs() { SetDialogs(this); }
  ~FakeDialogs() override { SetDialogs(nullptr); }

  // --- Objects and layers ---

  // --- Texts ---

  // --- Clipboard, styles and snippets ---

  // --- Diagram ---

  // --- Cables, attributes, parameters, outlets ---

  // --- Page setup and document properties ---

  // --- Reports ---

  // --- Export and import ---

  // --- Search ---

  // --- Application ---
};

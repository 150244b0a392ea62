#pragma once
// Texts of the language file as the user sees them: window titles and messages.
// Static only.
#include "CString.h"

class QUiText {
 public:
  QUiText() = delete;

  // A window title from a caption: no mnemonic "&" ("&&" stays one "&") and no
  // trailing "..." of a menu command.
  static CString WindowTitle(const CString& caption);
  // A message with its line breaks: the language file writes a break as "\" directly
  // before a letter or digit (".\Please"); a "\" before anything else is a backslash.
  static CString MessageLines(const CString& text);
};

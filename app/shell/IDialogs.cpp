/*
 * Keeps the installed dialogs pointer, with a plain IDialogs answering while it is null.
 */
#include "shell/IDialogs.h"

IDialogs::~IDialogs() = default;

namespace {

IDialogs& NoDialogs() {
  static IDialogs none;
  return none;
}

IDialogs* g_dialogs = nullptr;

}  // namespace

IDialogs& Dialogs() { return g_dialogs ? *g_dialogs : NoDialogs(); }

void SetDialogs(IDialogs* dialogs) { g_dialogs = dialogs; }

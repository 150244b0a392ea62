/*
 * Keeps a global pointer to the installed user interface and falls back to a silent one while it
 * is null, so callers need no null check.
 */
#include "IShellUi.h"

namespace {

class SilentShellUi : public IShellUi {
 public:
  void ShowStatusPrompt(UINT) override {}
  void ShowStatusMessage(const CString&, bool) override {}
  void ShowStatusCoordinates(const CString&, double, double, const CString&) override {}
  void ShowStatusPage(const CString&) override {}
  int MessageBox(const CString&, UINT type) override {
    // The low four bits hold the buttons, with icon and default-button flags above: MB_YESNO |
    // MB_ICONQUESTION is 0x24, which leaves 4 and answers IDNO.
    const UINT buttons = type & 0xF;
    return buttons == MB_YESNO ? IDNO : buttons == MB_OK ? IDOK : IDCANCEL;
  }
  int AskYesNoDontAskAgain(const CString&, const CString&, const CString&, const CString&) override { return IDNO; }
  void ShowEcho(const CString&) override {}
  bool ChooseFile(bool, const CString&, const CString&, const CString&, CString&, const CString&) override {
    return false;
  }
  bool ChooseColour(COLORREF&, std::array<COLORREF, 16>&) override { return false; }
  bool ShellOpen(const CString&) override { return false; }
};

SilentShellUi g_silent;
IShellUi* g_ui = nullptr;

}  // namespace

// Chosen anew at each call: a reference kept across SetShellUi still means the former object.
IShellUi& ShellUi() { return g_ui ? *g_ui : g_silent; }
void SetShellUi(IShellUi* ui) { g_ui = ui; }

#pragma once
// What the window-free parts of the program ask of the user interface: status
// texts, message boxes, questions, file and colour choosers, and opening a file or
// address with the desktop's program. The program installs its wx implementation at
// start-up; tests install FakeShellUi. Without one, nothing is shown and every
// question is answered as if cancelled.
#include <array>
#include <functional>

#include "CString.h"
#include "PrinterInfo.h"
#include "WinTypes.h"

// Buttons and icons of a message box, and its answers.
constexpr UINT MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4;
constexpr UINT MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40;
// The second button (No, Cancel) is the default one.
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr int IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7;
// Set in the answer of AskYesNoDontAskAgain when "don't ask again" was ticked.
constexpr int kDontAskAgainBit = 0x01000000;

class IShellUi {
 public:
  virtual ~IShellUi() = default;

  // The status bar: the message pane's prompt (0: the idle prompt), a short message
  // highlighted by its severity, the coordinates pane.
  virtual void ShowStatusPrompt(UINT stringId) = 0;
  virtual void ShowStatusMessage(const CString& text, bool severe) = 0;
  virtual void ShowStatusCoordinates(const CString& page, double x, double y, const CString& extra) = 0;
  virtual void ShowStatusPage(const CString& text) = 0;
  // A mark in the status bar that stays, whatever else the bar shows, until it is taken
  // back with an empty mark: something the user must not lose sight of (the recovery
  // copies cannot be written). The mark is short; its tooltip, details, says it all.
  virtual void ShowStatusAlert(const CString& /*mark*/, const CString& /*details*/) {}

  // A message box with the given buttons and icon; IDOK, IDYES, IDNO or IDCANCEL.
  virtual int MessageBox(const CString& text, UINT type) = 0;
  // The question before a changed document closes, with the desktop's buttons "Close
  // without saving", "Cancel" and "Save"; IDNO, IDCANCEL or IDYES (save).
  virtual int AskSaveBeforeClosing(const CString& text) { return MessageBox(text, MB_YESNOCANCEL | MB_ICONQUESTION); }
  // The question before something is deleted, with buttons that name the answers:
  // "Delete" and "Cancel" (the default one); IDYES to delete, else IDNO. icon is one
  // of the MB_ICON values.
  virtual int AskToDelete(const CString& text, UINT icon) {
    return MessageBox(text, MB_YESNO | icon | MB_DEFBUTTON2) == IDYES ? IDYES : IDNO;
  }
  // The question about a recovered copy of a document, with the buttons "Open the
  // recovered drawing", "Discard it" and "Decide later"; IDYES, IDNO or IDCANCEL.
  virtual int AskRecoverDocument(const CString& text) { return MessageBox(text, MB_YESNOCANCEL | MB_ICONQUESTION); }
  // The question before a document is saved over its file when that file was changed on
  // disk since the document read or wrote it, with the buttons "Reload", "Overwrite" and
  // "Cancel"; IDYES (reload), IDNO (overwrite) or IDCANCEL.
  virtual int AskFileChangedOnDisk(const CString& text) { return MessageBox(text, MB_YESNOCANCEL | MB_ICONWARNING); }
  // Yes and No with a "don't ask again" check box, captions given; IDYES or IDNO,
  // with kDontAskAgainBit when the box was ticked.
  virtual int AskYesNoDontAskAgain(const CString& text, const CString& yes, const CString& no,
                                   const CString& dontAsk) = 0;
  // The short message that closes itself.
  virtual void ShowEcho(const CString& markup) = 0;

  // A file chooser titled title (empty: a plain "open" or "save" title). filter in the
  // form "Name|*.ext;*.ext2|Name 2|*.x||"; for a save, the user is asked before an
  // existing file is replaced. False when cancelled.
  virtual bool ChooseFile(bool save, const CString& filter, const CString& defaultExt, const CString& proposed,
                          CString& chosen, const CString& title) = 0;
  // A save chooser offering the file types of the filter: filterIndex (from 1) is the
  // type shown first and, after OK, the type chosen. The name comes back as typed (no
  // extension added); the user is asked before an existing file of that name is
  // replaced. False when cancelled.
  virtual bool ChooseSaveFileOfType(const CString& filter, const CString& proposed, int& /*filterIndex*/,
                                    CString& chosen, const CString& title) {
    return ChooseFile(true, filter, CString(), proposed, chosen, title);
  }
  // The colour chooser starting at colour, with 16 custom colours that the user may
  // change. False when cancelled.
  virtual bool ChooseColour(COLORREF& colour, std::array<COLORREF, 16>& custom) = 0;
  // The system's folder chooser starting at the folder (a stored path); the chosen
  // folder in stored form. False when cancelled.
  virtual bool ChooseFolder(const CString& /*start*/, CString& /*chosen*/) { return false; }

  // Opens a file or an address with the desktop's program for it; false when that
  // could not be started.
  virtual bool ShellOpen(const CString& target) = 0;

  // The printer set-up (paper and orientation) starting at mode; false when
  // cancelled. Without a printer set-up nothing is shown.
  virtual bool PrintSetup(DEVMODE& /*mode*/) { return false; }

  // Runs the task once the command or event being handled has returned (what it does may
  // take away the objects that handle it). Without an event loop it is not run.
  virtual void RunLater(std::function<void()> /*task*/) {}
};

// The installed implementation, or a silent one that cancels every question.
IShellUi& ShellUi();
// Installs ui (not owned); null installs the silent one.
void SetShellUi(IShellUi* ui);

#pragma once
// The program: wx's application object over the window-free application. It reads
// the command line, hands files to a copy of the program already running, and
// gives start-up the main frame and the dialogs it asks for.
#include <wx/wx.h>

#include <memory>
#include <string>
#include <vector>

#include "CAppCore.h"
#include "WxClipboard.h"
#include "WxShellUi.h"
#include "dlg/WxDialogs.h"
#include "views/ViewPrintout.h"

class CMainFrame;
class CInstanceLock;
class CStartsListener;

class KestrovaApp : public wxApp, public CAppCore, private IAppHost {
 public:
  KestrovaApp();
  ~KestrovaApp() override;

  bool OnInit() override;
  // The loop's result; 1 after a shell print command that printed nothing, 0 at once
  // after a start that handed its files to the copy already running.
  int OnRun() override;
  int OnExit() override;

  // An exception that leaves an event handler, a call made after an event or a command is
  // logged with what was being done, the user is told, and the program goes on
  // (FailureReport); one it cannot go on from ends it after writing every changed
  // document to its recovery file.
  bool OnExceptionInMainLoop() override;
  void OnUnhandledException() override;
  void ProcessPendingEvents() override;
  void CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor, wxEvent& event) const override;

  CMainFrame* GetMainFrame() const { return m_main; }

  // The command line, as main() was given it, read into start-up options: names are
  // read as UTF-8 whatever the locale, and one that is not UTF-8 goes to
  // namesNotUtf8. False (and a message on standard error) when it holds something
  // unknown, which is then ignored.
  static bool ParseCommandLine(int argc, char** argv, StartOptions& options, bool& newInstance);
  // main()'s arguments, which OnInit reads (wx's own copy went through the locale).
  static void KeepRawArguments(int argc, char** argv);

  // The name of the instance lock and of the socket. Copies of the program hand each other
  // their files only when they share it: one user's, on one display, with one home and
  // one profile. A start on another display, or with another home, runs a copy of its own.
  static wxString GetInstanceName();
  // What tells displays apart in that name, whatever way the name is written: ":75",
  // ":75.0", "unix:75", "localhost:75" and this machine's own name with ":75" are all
  // display 75 of this machine (the screen does not count); another machine's display
  // keeps that machine's name; a name that is not an X display's (a Wayland socket) is
  // kept as it is.
  static wxString DisplayKey(const wxString& display);
  // The socket through which a second start hands over its files.
  static wxString GetServiceName();
  // The folder of the instance lock: the user's runtime folder ($XDG_RUNTIME_DIR), else
  // the program's folder among the user's settings (made when missing), else, when that
  // cannot be written, the system's temporary folder.
  static wxString GetLockFolder();
  // The lock that tells a second start that this copy runs, kept in GetLockFolder (see
  // RunningCopy.h: held through an open file, so that only a live copy holds it).
  static std::unique_ptr<CInstanceLock> MakeInstanceLock();
  // Makes this copy the one that later starts hand their files to: it holds the
  // instance lock and listens on the socket (a socket left by a copy that crashed is
  // removed first). False when the socket cannot be made.
  bool ListenForOtherStarts();
  // Lets go of the socket and the instance lock, removing both (at the end).
  void StopListeningForOtherStarts();
  // Hands the files to the running copy, and with chooseLanguage asks it to offer the
  // languages; false when none answers within a second.
  static bool HandFilesToRunningCopy(const std::vector<CString>& files, bool chooseLanguage = false);
  // The session ends (SIGTERM, SIGHUP): the changed documents are written to their
  // recovery files, the lock and the socket removed, and the program ends by the signal.
  void EndOnSignal(int signal);

 private:
  bool IsShiftHeld() override;
  CString ChooseLanguage() override;
  bool CreateMainFrame() override;
  void TranslateActions() override;
  void ShowMainWindow(bool maximised) override;
  void SetTitleText(const CString& title) override;
  bool HasActiveView() override;
  void StartUpdateCheck() override;
  void CloseMainWindow() override;

  // True when another copy runs and took the files.
  bool HandToRunningInstance(const StartOptions& options);
  // A message of a later start (on the listener's thread).
  void TakeMessage(const std::string& topic, const std::string& text);
  // Files a later start handed over: opened, or kept until start-up has ended.
  void OpenHandedFiles(const std::vector<CString>& files);
  void OfferLanguagesWhenStarted();
  // The shell's print command (-p, --pt): the diagram printed, the program ends without
  // a main window.
  bool PrintAndEnd(const StartOptions& options);

  WxShellUi m_shellUi;
  WxDialogs m_dialogs;
  CWxPrintDriver m_printDriver;
  WxClipboard m_clipboard;
  CMainFrame* m_main = nullptr;
  std::unique_ptr<CInstanceLock> m_lock;
  std::unique_ptr<CStartsListener> m_listener;
  // Start-up runs (and may ask a question): what later starts hand over waits for it.
  bool m_starting = false;
  std::vector<CString> m_handedWhileStarting;
  bool m_raiseWhenStarted = false;
  bool m_languagesWhenStarted = false;
  bool m_printFailed = false;
  // This start handed its files to the copy already running and ends.
  bool m_handedOver = false;
};

#pragma once
// The shell interface on wx: the main frame's status bar, translated message
// boxes, the file and colour choosers, and the desktop's opener.
#include <wx/string.h>

#include <functional>
#include <vector>

#include "IShellUi.h"

class WxShellUi : public IShellUi {
 public:
  void ShowStatusPrompt(UINT stringId) override;
  void ShowStatusMessage(const CString& text, bool severe) override;
  void ShowStatusCoordinates(const CString& page, double x, double y, const CString& extra) override;
  void ShowStatusPage(const CString& text) override;
  void ShowStatusAlert(const CString& mark, const CString& details) override;
  int MessageBox(const CString& text, UINT type) override;
  int AskSaveBeforeClosing(const CString& text) override;
  int AskToDelete(const CString& text, UINT icon) override;
  int AskRecoverDocument(const CString& text) override;
  int AskFileChangedOnDisk(const CString& text) override;
  int AskYesNoDontAskAgain(const CString& text, const CString& yes, const CString& no,
                           const CString& dontAsk) override;
  void ShowEcho(const CString& markup) override;
  bool ChooseFile(bool save, const CString& filter, const CString& defaultExt, const CString& proposed,
                  CString& chosen, const CString& title) override;
  bool ChooseSaveFileOfType(const CString& filter, const CString& proposed, int& filterIndex, CString& chosen,
                            const CString& title) override;
  bool ChooseColour(COLORREF& colour, std::array<COLORREF, 16>& custom) override;
  bool ChooseFolder(const CString& start, CString& chosen) override;
  // Runs "xdg-open" with the target as its one argument: no shell ever reads it.
  bool ShellOpen(const CString& target) override;
  // What starts the opener: a program and its argument vector; true when it started.
  // Tests put their own in its place, so no browser is ever started; an empty one
  // gives the real launcher back.
  using Launcher = std::function<bool(const CString& program, const std::vector<CString>& args)>;
  static void SetLauncher(Launcher launcher);
  // What stands in for the desktop's file and folder choosers, which cannot be answered
  // from a test. It is given whether a folder is asked for, and the folder and the file
  // name the chooser would start with, as the chooser would be given them; it answers with
  // the path chosen, as the chooser gives it, or empty for Cancel. An empty one gives the
  // desktop's choosers back.
  using ChooserRunner = std::function<wxString(bool folders, const wxString& folder, const wxString& name)>;
  static void SetChooserRunner(ChooserRunner runner);
  // The page set-up of the print system (paper and orientation).
  bool PrintSetup(DEVMODE& mode) override;
  // After the events waiting now (the application's CallAfter).
  void RunLater(std::function<void()> task) override;
};

// The wx paper of a printer paper code (wxPAPER_NONE for one wx does not name), and back.
int WxPaperOf(short paperCode);
short PaperCodeOf(int wxPaper);

// A Windows filter ("Name|*.a;*.b|...||") as wx takes it.
wxString WxFilter(const CString& filter);

// The title of a message box of that type: what it is by its icon (error, warning,
// question, information), else a question when it offers a choice.
wxString MessageBoxTitle(UINT type);

#include <cstdlib>

#include <wx/wx.h>

#include "shell/KestrovaApp.h"
#include "shell/ToolkitAssertions.h"
#include "shell/ToolkitEnvironment.h"

wxIMPLEMENT_APP_NO_MAIN(KestrovaApp);

int main(int argc, char** argv) {
  // X11 and no OpenGL (ToolkitEnvironment.h); what the user chose is kept.
  SetToolkitEnvironment();
  // From the first moment on, a failed assertion of the toolkit goes to the log, never
  // into a dialog whose Stop would end the program with the user's unsaved work.
  InstallToolkitAssertionLog();
  // GLib's and GTK's criticals and warnings go to the log too, not to the terminal.
  InstallToolkitMessageLog();
  // The file names as the file system holds them, before wx reads them through the locale.
  KestrovaApp::KeepRawArguments(argc, argv);
  return wxEntry(argc, argv);
}

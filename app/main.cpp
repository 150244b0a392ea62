#include <cstdlib>

#include <wx/wx.h>

#include "shell/KestrovaApp.h"

wxIMPLEMENT_APP_NO_MAIN(KestrovaApp);

int main(int argc, char** argv) {
  // Automatic scrolling, menus at the pointer, popup placement and the UI simulator need
  // X11; on a Wayland desktop XWayland serves it. A backend the user chose is kept.
  setenv("GDK_BACKEND", "x11", 0);
  return wxEntry(argc, argv);
}

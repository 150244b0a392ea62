#include "DisplayName.h"

#include <wx/utils.h>

// After wx: Xlib's macros (None, Status, Bool) would otherwise meet wx's names.
#include <X11/Xlib.h>

wxString ConnectedDisplayName() {
  const wxDisplayInfo info = wxGetDisplayInfo();
  if (info.type == wxDisplayX11 && info.dpy)
    if (const char* name = XDisplayString(static_cast<Display*>(info.dpy)); name && *name)
      return wxString::FromUTF8(name);
  wxString name;
  if (info.type == wxDisplayWayland) {
    if (!wxGetEnv("WAYLAND_DISPLAY", &name) || name.empty()) name = "wayland-0";
    return name;
  }
  wxGetEnv("DISPLAY", &name);
  return name;
}

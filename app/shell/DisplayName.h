#pragma once
// The display the program's windows are on.
#include <wx/string.h>

// Its name as the toolkit connected to it (":0", "localhost:10.0"; under Wayland the
// compositor's socket, "wayland-0"); before the toolkit has connected, the DISPLAY
// variable.
wxString ConnectedDisplayName();

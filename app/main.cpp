#include <wx/wx.h>

#include "shell/KestrovaApp.h"

wxIMPLEMENT_APP(KestrovaApp);

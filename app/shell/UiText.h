#pragma once
// The one place where the program's windows turn "ids_" keys into the texts they
// show.
#include <wx/string.h>

// The menu text of a key ("ids_menu_file" → "&File"); the key itself when the
// language file has no text for it.
wxString MenuText(const wchar_t* key);

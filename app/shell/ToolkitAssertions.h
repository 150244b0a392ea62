#pragma once
// A failed assertion of the toolkit is a fault of the program, not of the user's work: it
// is written to the program's log with the source file, line and message, and the program
// goes on. The toolkit's own dialog is never shown; its Stop button would end the program
// and every unsaved diagram with it.
#include <wx/debug.h>
#include <wx/string.h>

// Writes the failed assertion to the log (level 10) and returns.
void LogToolkitAssertion(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg);

// Makes LogToolkitAssertion the toolkit's handler of failed assertions; returns the
// handler it replaces.
wxAssertHandler_t InstallToolkitAssertionLog();

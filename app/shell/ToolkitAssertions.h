#pragma once
// A failed assertion of the toolkit is a fault of the program, not of the user's work: it
// is written to the program's log with the source file, line and message, and the program
// goes on. The toolkit's own dialog is never shown; its Stop button would end the program
// and every unsaved diagram with it.
//
// The same holds for the criticals and warnings of GLib, GTK, GDK and Pango (a control
// laid out with a negative size, a call on an object that is not there yet): they go to
// the program's log, not to the terminal.
#include <wx/debug.h>
#include <wx/string.h>

#include <glib.h>

// Writes the failed assertion to the log (level 10) and returns.
void LogToolkitAssertion(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg);

// Makes LogToolkitAssertion the toolkit's handler of failed assertions; returns the
// handler it replaces.
wxAssertHandler_t InstallToolkitAssertionLog();

// Receives each critical or warning of GLib and the libraries on it: its level
// (G_LOG_LEVEL_CRITICAL or G_LOG_LEVEL_WARNING), its domain ("Gtk", "GLib-GObject"; empty
// when it has none) and its text. Called on the thread that raised it.
using ToolkitMessageHandler = void (*)(GLogLevelFlags level, const char* domain, const char* message);

// Writes the message to the log (level 10), prefixed "Domain-CRITICAL: ", and returns. A
// message raised outside the main thread is written from the main thread.
void LogToolkitMessage(GLogLevelFlags level, const char* domain, const char* message);

// Makes handler the receiver of GLib's criticals and warnings and returns the one it
// replaces (null the first time). The first call puts the program's writer in GLib,
// which a process can do once; other levels (messages, debugging texts) still go where
// GLib sends them by default. A null handler lets criticals and warnings go there too.
ToolkitMessageHandler SetToolkitMessageHandler(ToolkitMessageHandler handler);

// SetToolkitMessageHandler(&LogToolkitMessage).
ToolkitMessageHandler InstallToolkitMessageLog();

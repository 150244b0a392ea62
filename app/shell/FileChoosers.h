#pragma once
// The program's file choosers: where they start, and the one chooser of a file to
// write, which completes the extension and asks before a completed name replaces a file.
#include "CString.h"

// Where a file chooser starts: proposed as it stands when it names a folder; else the
// active document's folder, else the folder chosen last, else the user's documents
// folder, with the name proposed, or the active document's name when none is. ext
// (without the dot), when given, goes on a name that has no extension.
CString ProposeFilePath(const CString& proposed, const CString& ext);
// A file to write, asked through the save chooser starting at ProposeFilePath. A name
// given without an extension gets ext; when that completed name is a file that exists
// the user is asked whether to replace it: No shows the chooser again, Cancel gives up.
// False when cancelled. Every chooser of a file to write goes through here. title names
// the chooser's window; empty gives a plain "save" title.
bool ChooseSavePath(const CString& filter, const CString& ext, const CString& proposed, CString& chosen,
                    const CString& title = CString());
// A file to read, asked through the open chooser starting in the folder of
// ProposeFilePath (a proposed name is shown). False when cancelled. title as above.
bool ChooseOpenPath(const CString& filter, const CString& proposed, CString& chosen,
                    const CString& title = CString());
// Forgets the folder chosen last: each run of the program starts without one.
void ForgetLastChosenFolder();

#pragma once
// What the part-symbol, IC-symbol and title-block documents share: what the user is
// told when their file does not open, and the refresh of the library after a save.
#include "CString.h"

// The message for a load result (0 loaded, -9 missing, a positive system error number
// when the file did not open, -1 not a file of this kind or unreadable, -2 not a title
// block, -60 written by a newer program); empty for 0.
CString SymbolLoadMessage(int result, const CString& path);
// Shows that message in a message box; nothing for 0. A title block's "not a title
// block" has already been told by the model's message handler when the program set one.
void ReportSymbolLoadFailure(int result, const CString& path);

// The main frame refreshes the library panes and the previews of changed files.
void RefreshLibraryItems();

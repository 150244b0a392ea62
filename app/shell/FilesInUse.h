#pragma once
// Which document files this copy of the program has open, for every other copy of the
// same user to see: a file open in one copy is never opened in a second one, where two
// windows on one file would each write over the other's work.
//
// Each open file is a lock (RunningCopy.h's CInstanceLock) in a folder of the user's own,
// named by a number made from the file's full path with links resolved. The kernel lets go
// of the locks however the copy ends. Within the copy, the documents (and an open under
// way) that have a file open share its one lock: the last to let go of it releases it.
#include "CString.h"

namespace FilesInUse {

// Sets up the folder of the locks (made, only the user's, when missing); until it is,
// and when it cannot be, no lock is taken and no file counts as open elsewhere.
bool Start();
// Given a folder: the locks are kept there (the tests).
bool StartIn(const std::string& folder);
// Takes no locks any more and lets go of all (the end of the copy).
void Stop();

// Whether another copy has the file at path open.
bool IsOpenElsewhere(const CString& path);
// The holder (a document, or an open under way) has the file at path open from now on,
// letting go of the file it had before; an empty path lets go only. False when another
// copy has it open: the holder holds nothing then.
bool Hold(const void* holder, const CString& path);
void Release(const void* holder);

}  // namespace FilesInUse

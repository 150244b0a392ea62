#pragma once
// Paths between the program and the toolkit. A wxString holds wide characters as a
// CString does, so a path crosses over with no character conversion at all: the stored
// form ("\" separators) becomes the text the file system writes ("/") and back, through
// FileSys. A std::filesystem::path never meets a wxString or a wide string directly:
// those conversions go through the C++ locale and throw on any letter outside ASCII,
// and a wxString made from or turned into a narrow string follows the C library's
// locale, which loses such letters under "C". The tests keep the sources to this
// (PathConversionsTest).
#include <wx/string.h>

#include "FileSys.h"

// The stored path as the toolkit shows and takes it ("/home/Übung/Plan Ä.sxe").
inline wxString WxPathText(const CString& stored) { return wxString(FileSys::ToSystemText(stored).GetString()); }

// A path the toolkit gives (a chooser's answer, a command line, a file handed over) in
// the stored form.
inline CString StoredPathOf(const wxString& text) { return FileSys::FromSystemText(CString(text.wc_str())); }

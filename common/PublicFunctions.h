#pragma once
// Free functions shared by the library and the program: conversions between numbers,
// booleans and text, the user's home folder, library file kinds, document versions,
// font sizes, turning of rectangles, scale steps and unique identifiers.
#include "CString.h"

// The user's application-data folder ($XDG_CONFIG_HOME, else ~/.config), created when
// missing; stored form, no trailing separator.
CString GetHomeFolder();

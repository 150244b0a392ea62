#pragma once
// Everything the platform layer offers, for code that wants it all.
#include "AtomicFile.h"
#include "CString.h"
#include "Collections.h"
#include "FileSys.h"
#include "Geometry.h"
#include "Markup.h"
#include "Process.h"
#include "Profile.h"
#include "SysInfo.h"
#include "TextFile.h"
#include "WinTypes.h"

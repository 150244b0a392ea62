/*
 * Asks SysInfo for the local time, largest unit first, with "_" between date and time.
 */
#include "foundation/QUtilsTime.h"

#include "SysInfo.h"

CString QUtilsTime::GetCurrrentTime_YYYYMMDD_HHMMSS() { return SysInfo::FormatLocalTime(L"%Y%m%d_%H%M%S"); }

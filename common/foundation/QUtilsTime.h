#pragma once
// The current time as a compact text.
#include "CString.h"

class QUtilsTime {
 public:
  QUtilsTime() = delete;
  // Local date and time as "%Y%m%d_%H%M%S".
  static CString GetCurrrentTime_YYYYMMDD_HHMMSS();
};

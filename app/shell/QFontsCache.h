#pragma once
// The names of the font families the program offers, found once per process: every
// family the system's font library knows, plus the three faces that drawings name
// and the font configuration resolves without listing them ("Arial", "Times New
// Roman", "Courier New"). Fonts installed later are not seen.
#include <vector>

#include "CString.h"

class QFontsCache {
 public:
  virtual ~QFontsCache();
  // The family names, each once, in the order found; the first call finds them.
  static const std::vector<CString>& GetFontNames();
  static bool IsLoaded() { return s_loaded; }

 private:
  static std::vector<CString> s_names;
  static bool s_loaded;
};

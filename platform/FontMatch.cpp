/*
 * Asks fontconfig which installed family stands in for a requested one, and returns the requested
 * name when there is no usable answer.
 */
#include "FontMatch.h"

#include <fontconfig/fontconfig.h>

#include <string>

namespace FontMatch {

CString MatchFamily(const CString& family) {
  if (family.IsEmpty()) return family;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return family;
  const std::string name = ToUtf8(family);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  // Both substitutions must precede FcFontMatch: they add the configured aliases and the default
  // values it matches with.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  CString found = family;
  if (match) {
    FcChar8* matched = nullptr;
    // matched points into match, so its text is converted before match is destroyed.
    if (FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch && matched && *matched)
      found = FromUtf8(reinterpret_cast<const char*>(matched));
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return found;
}

}  // namespace FontMatch

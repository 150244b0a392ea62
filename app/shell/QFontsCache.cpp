/*
 * Collects the family names from Pango's default font map into a static list on the first call and
 * returns that same list from then on.
 */
#include "shell/QFontsCache.h"

#include <pango/pangocairo.h>

#include <algorithm>

std::vector<CString> QFontsCache::s_names;
bool QFontsCache::s_loaded = false;

QFontsCache::~QFontsCache() = default;

const std::vector<CString>& QFontsCache::GetFontNames() {
  if (s_loaded) return s_names;
  s_loaded = true;
  auto add = [](const CString& name) {
    // Vertical-writing faces are not offered.
    if (name.IsEmpty() || name[0] == L'@') return;
    if (std::find(s_names.begin(), s_names.end(), name) == s_names.end()) s_names.push_back(name);
  };
  PangoFontMap* map = pango_cairo_font_map_get_default();
  PangoFontFamily** families = nullptr;
  int count = 0;
  if (map) pango_font_map_list_families(map, &families, &count);
  for (int i = 0; i < count; ++i) add(CString(pango_font_family_get_name(families[i])));
  // Only the array belongs to the caller; the families stay with the font map. g_free accepts
  // null, so an empty result needs no test.
  g_free(families);
  // These go last, and add skips those the font map has already listed.
  for (const wchar_t* stored : {L"Arial", L"Times New Roman", L"Courier New"}) add(CString(stored));
  return s_names;
}

/*
 * Fetches menu texts from the translator and converts its CString to a wxString.
 */
#include "UiText.h"

#include "foundation/QTranslator.h"

wxString MenuText(const wchar_t* key) {
  return wxString(QTranslator::GetTranslator()->TranslateMenuString(CString(key)).GetString());
}

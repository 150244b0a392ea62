#include "UiText.h"

#include "QTranslator.h"

wxString MenuText(const wchar_t* key) {
  return wxString(QTranslator::GetTranslator()->TranslateMenuString(CString(key)).GetString());
}

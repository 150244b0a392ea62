#include "documents/QOnePageProps.h"

#include "Markup.h"
#include "foundation/QUtilsConvert.h"

void QOnePageProps::LoadFromXml(CMarkup* reader) {
  if (!reader) return;
  const CString ori = reader->GetAttrib(L"ori");
  if (ori.IsEmpty()) return;
  m_hasOwnOri = true;
  m_ori = QUtilsConvert::String2Int(ori) == PAGE_ORI_LANDSCAPE ? PAGE_ORI_LANDSCAPE : PAGE_ORI_PORTRAIT;
}

/*
 * Reads a page's own orientation from XML and leaves its other properties alone.
 */
#include "documents/QOnePageProps.h"

#include "Markup.h"
#include "foundation/QUtilsConvert.h"

namespace {
constexpr const wchar_t* kAttrOri = L"ori";
}  // namespace

void QOnePageProps::LoadFromXml(CMarkup* reader) {
  if (!reader) return;
  const CString ori = reader->GetAttrib(kAttrOri);
  if (ori.IsEmpty()) {
    m_oriByPage = false;
    return;
  }
  // An integer other than landscape's counts as portrait.
  SetOrientation(QUtilsConvert::String2Int(ori) == PAGE_ORI_LANDSCAPE ? PAGE_ORI_LANDSCAPE : PAGE_ORI_PORTRAIT);
}

/*
 * Writes a list of report columns as XML elements and reads it back. Reading passes each element
 * through AddRead, which decides by caption whether the column joins the list. Captions therefore
 * act as the unique key of columns read from a file, while Add itself does not check them.
 */
#include "reports/QConfRepCols.h"

#include "Markup.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsConvert.h"

namespace {
constexpr const wchar_t* kElemColumn = L"Coll";
constexpr const wchar_t* kElemColumnOld = L"BillColl";
constexpr const wchar_t* kAttrNameExt = L"name_ext";
constexpr const wchar_t* kAttrNameInt = L"name_int";
constexpr const wchar_t* kAttrAlign = L"align";
constexpr const wchar_t* kShortNameColumn = L"_pa";
constexpr const wchar_t* kShortNameCaption = L"ids_dlg_short_name";
}  // namespace

bool QConfRepCols::ContainsExtName(const CString& name) const {
  for (const auto& c : m_columns)
    if (c && c->GetNameExt() == name) return true;
  return false;
}

void QConfRepCols::SaveToXmlInner(CMarkup* writer) const {
  if (!writer) return;
  for (const auto& c : m_columns) {
    if (!c) continue;
    writer->AddElem(kElemColumn);
    writer->SetAttrib(kAttrNameExt, c->GetNameExt());
    writer->SetAttrib(kAttrNameInt, c->GetNameInt());
    writer->SetAttrib(kAttrAlign, c->GetAlign());
  }
}

void QConfRepCols::SaveToXml(CMarkup* writer, const CString& tag) const {
  if (!writer || m_columns.empty()) return;
  writer->AddElem(tag);
  writer->IntoElem();
  SaveToXmlInner(writer);
  writer->OutOfElem();
}

void QConfRepCols::LoadFromXml(CMarkup* reader) {
  if (!reader || !reader->IntoElem()) return;
  // The newer element name is tried only when no older one is found.
  while (reader->FindElem(kElemColumnOld) || reader->FindElem(kElemColumn)) {
    // A missing or empty alignment reads as 0, left-aligned.
    AddRead(reader->GetAttrib(kAttrNameInt), reader->GetAttrib(kAttrNameExt),
            QUtilsConvert::String2Int_With_Default(reader->GetAttrib(kAttrAlign), 0));
  }
  reader->OutOfElem();
}

// The caption is tested twice for the short-name column: first as stored in the file, then as
// translated, because a file saved in another language may carry a different caption for it.
bool QConfRepCols::AddRead(const CString& nameInt, const CString& nameExt, int align) {
  if (ContainsExtName(nameExt)) return false;
  CString ext = nameExt;
  if (nameInt == kShortNameColumn) {
    ext = QTranslator::GetTranslator()->TranslateDialogString(kShortNameCaption);
    // A second short-name column would be dropped at the next load.
    if (ContainsExtName(ext)) return false;
  }
  Add(std::make_shared<QBillColumn>(nameInt, ext, align));
  return true;
}

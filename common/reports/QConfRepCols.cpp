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
  while (reader->FindElem(kElemColumnOld) || reader->FindElem(kElemColumn)) {
    CString ext = reader->GetAttrib(kAttrNameExt);
    if (ContainsExtName(ext)) continue;
    const CString nameInt = reader->GetAttrib(kAttrNameInt);
    if (nameInt == kShortNameColumn) {
      ext = QTranslator::GetTranslator()->TranslateDialogString(kShortNameCaption);
    }
    const int align = QUtilsConvert::String2Int_With_Default(reader->GetAttrib(kAttrAlign), 0);
    Add(std::make_shared<QBillColumn>(nameInt, ext, align));
  }
  reader->OutOfElem();
}

#include "documents/QSummInfo.h"

#include <vector>

#include "FileSys.h"
#include "Markup.h"
#include "foundation/QUtilsIO.h"
#include "foundation/QUtilsText.h"

namespace {

const wchar_t* const kElemSummary = L"summary";
const wchar_t* const kElemMemo = L"memo";
const wchar_t* const kElemField = L"field";
const wchar_t* const kAttrName = L"name";
const wchar_t* const kAttrValue = L"value";

const wchar_t* const kFieldPath = L"_path";
const wchar_t* const kFieldFile = L"_file";
const wchar_t* const kFieldPageCount = L"_pc";
const wchar_t* const kFieldPageNumber = L"_po";
const wchar_t* const kFieldPageNumberTb = L"_potb";
const wchar_t* const kFieldPageName = L"_pa";
const wchar_t* const kFieldScale = L"_sc";
const wchar_t* const kFieldSheet = L"_pcs";
const wchar_t* const kFieldSheetCount = L"_pcsc";

// Empty, or nothing but blanks and line breaks.
bool IsOnlyLineBreaks(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i) {
    const wchar_t c = text[i];
    if (c != L'\r' && c != L'\n' && c != L' ' && c != L'\t') return false;
  }
  return true;
}

CString Decimal(int n) {
  CString text;
  text.Format(L"%d", n);
  return text;
}

// A field read from a file. The value held already (the page name the page list gave)
// goes before the new one is made, so that a value of megabytes is held once; an equal
// value is kept as it is.
void ReadValue(CString& field, std::string_view utf8) {
  if (EqualsUtf8(field.str(), utf8)) return;
  std::wstring().swap(field.str());
  field = FromUtf8(utf8);
}

}  // namespace

void QSummInfo::SetElement(const CString& name, const CString& value) {
  if (QUtilsText::StartsWithUnderscore(name) && name != kFieldPageName) return;
  CString& current = m_fields[name];
  if (current == value) return;
  current = value;
  m_changed = true;
}

void QSummInfo::SetPageCount(int count) { m_fields[kFieldPageCount] = Decimal(count); }
void QSummInfo::SetPageOrdinary(int number) { m_fields[kFieldPageNumber] = Decimal(number); }
void QSummInfo::SetPageOrdinaryTb(int number) { m_fields[kFieldPageNumberTb] = Decimal(number); }
void QSummInfo::SetPageCurrentSheet(int number) { m_fields[kFieldSheet] = Decimal(number); }
void QSummInfo::SetPageCurrentSheetCount(int count) { m_fields[kFieldSheetCount] = Decimal(count); }

void QSummInfo::SetPageScale(int scale) {
  CString text;
  if (scale > 0) text.Format(L"1:%d", scale);
  else if (scale < 0) text.Format(L"%d:1", -scale);
  m_fields[kFieldScale] = text;
}

void QSummInfo::SetDocumentPath(const CString& path) {
  if (path.IsEmpty()) return;
  m_fields[kFieldFile] = QUtilsIO::RemoveFileExtension(QUtilsIO::Path2Filename(path));
  // Shown and printed (title blocks, the properties) as the file system writes it.
  m_fields[kFieldPath] = FileSys::ToSystemText(path);
}

void QSummInfo::ClearPcsPcsc() {
  m_fields[kFieldSheet] = CString();
  m_fields[kFieldSheetCount] = CString();
}

void QSummInfo::SetFieldsWanted(const CStringArray& names) {
  for (int i = 0; i < names.GetSize(); ++i) {
    CString name = names.GetAt(i);
    name.TrimRight();
    if (name.IsEmpty() || m_fields.count(name)) continue;
    m_fields[name] = CString();
    m_changed = true;
  }
}

void QSummInfo::Remove_Fields_Not_Here_And_Empty_And_Add_Missing(const CStringArray& names) {
  std::vector<CString> emptyUserFields;
  for (const auto& [name, value] : m_fields) {
    if (!QUtilsText::StartsWithUnderscore(name) && value.IsEmpty()) emptyUserFields.push_back(name);
  }
  for (const CString& name : emptyUserFields) {
    if (!QUtilsText::Contains(names, name)) m_fields.erase(name);
  }
  for (int i = 0; i < names.GetSize(); ++i) {
    if (!m_fields.count(names.GetAt(i))) m_fields[names.GetAt(i)] = CString();
  }
}

void QSummInfo::SaveToXml(CMarkup* writer) const {
  if (!writer) return;
  writer->AddElem(kElemSummary);
  if (!m_memo.IsEmpty()) writer->AddChildElem(kElemMemo, m_memo);
  for (const auto& [name, value] : m_fields) {
    if (name.IsEmpty() || name == kFieldPath || name == kFieldFile || name == kFieldPageCount) continue;
    writer->AddChildElem(kElemField);
    writer->SetChildAttrib(kAttrName, name);
    writer->SetChildAttrib(kAttrValue, value);
  }
}

void QSummInfo::FromXml(CMarkup* reader) {
  if (!reader || !reader->FindChildElem(kElemSummary) || !reader->IntoElem()) return;
  // The memo: a child "memo", or in the older form the text standing in "summary" itself
  // (read as the element's text, so attributes on the start tag do not cut into it). The
  // line breaks a writer leaves between the children are no memo: the memo then stays.
  if (reader->FindChildElem(kElemMemo)) {
    m_memo = reader->GetChildData();
  } else {
    const CString memo = reader->GetData();
    if (!IsOnlyLineBreaks(memo)) m_memo = memo;
  }
  reader->ResetChildPos();
  while (reader->FindChildElem(kElemField)) {
    const CString name = reader->GetChildAttrib(kAttrName).Left(QUtilsText::Get_Max_Key_Len());
    if (!name.IsEmpty()) ReadValue(m_fields[name], reader->GetChildAttribUtf8(kAttrValue));
  }
  // The older form kept the fields as attributes of "summary"; names are cut as the
  // field elements' are, so the file written again reads back the same.
  for (int i = 0;; ++i) {
    const CString name = reader->GetAttribName(i);
    if (name.IsEmpty()) break;
    ReadValue(m_fields[name.Left(QUtilsText::Get_Max_Key_Len())], reader->GetAttribUtf8(name));
  }
  reader->OutOfElem();
}

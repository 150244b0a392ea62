/*
 * Keeps cable records in a map from reference to shared record and moves them to and from XML. The
 * key repeats the reference held in the record, so a rename has to change both. Loading adds to
 * the records already held and does not clear them first.
 */
#include "electrical/QCable.h"

#include "Markup.h"
#include "foundation/QUtilsConvert.h"

namespace {

const wchar_t* const kElemCables = L"cables";
const wchar_t* const kElemCable = L"cable";
const wchar_t* const kAttrRef = L"ref";
const wchar_t* const kAttrType = L"type";
const wchar_t* const kAttrLen = L"len";
constexpr int kLengthDecimals = 3;

}  // namespace

// ---- QCable

QCable::~QCable() = default;

void QCable::Get_Attribute_Value_By_Name(const CString& name, CString& value) const {
  const auto it = m_attributes.find(name);
  if (it != m_attributes.end()) value = it->second;
}

// ---- QCables

QCables::~QCables() = default;

std::shared_ptr<QCable> QCables::Find(const CString& reference) const {
  const auto it = m_cables.find(reference);
  return it == m_cables.end() ? nullptr : it->second;
}

void QCables::AddNewCable(const CString& reference, const CString& type, double length) {
  // Puts a new object in the slot; a pointer obtained earlier from Find still refers to the
  // replaced record.
  m_cables[reference] = std::make_shared<QCable>(reference, type, length);
}

void QCables::AddCableIfDoesNotExist(const CString& reference) {
  if (m_cables.find(reference) == m_cables.end()) AddNewCable(reference, CString(), 0);
}

void QCables::Add(const QCable& cable) {
  auto it = m_cables.find(cable.GetReference());
  if (it == m_cables.end()) {
    m_cables.emplace(cable.GetReference(), std::make_shared<QCable>(cable));
    return;
  }
  QCable& stored = *it->second;
  // Cores are appended without comparing: stored 1, 2 plus added 2, 3 gives 1, 2, 2, 3.
  for (const CString& core : cable.GetCores()) stored.GetCores().push_back(core);
  for (const auto& [name, value] : cable.GetAttributes()) stored.GetAttributes().emplace(name, value);
}

void QCables::DeleteCable(const CString& reference) { m_cables.erase(reference); }

bool QCables::RenameCable(const CString& old, const CString& newName) {
  auto it = m_cables.find(old);
  if (it == m_cables.end()) return false;
  // Must precede the next test, which would find the record itself and refuse.
  if (old == newName) return true;
  if (m_cables.find(newName) != m_cables.end()) return false;
  // This pointer keeps the record alive through the erase, so the same object returns under the
  // new key with its cores and attributes.
  std::shared_ptr<QCable> record = it->second;
  m_cables.erase(it);
  record->SetReference(newName);
  m_cables.emplace(newName, std::move(record));
  return true;
}

void QCables::UpdateCableType(const CString& reference, const CString& type) {
  AddCableIfDoesNotExist(reference);
  // Relies on the call above: for an absent key, operator[] would insert a null pointer.
  m_cables[reference]->SetType(type);
}

void QCables::UpdateCableLen(const CString& reference, double length) {
  AddCableIfDoesNotExist(reference);
  m_cables[reference]->SetLength(length);
}

std::shared_ptr<QCable> QCables::GetLatest() const {
  // Ordinal order compares character by character, so of W9 and W10 the result is W9.
  return m_cables.empty() ? nullptr : m_cables.rbegin()->second;
}

bool QCables::SetupDefaultValuesForNextCable(QCable& cable) const {
  const auto latest = GetLatest();
  if (!latest) return false;
  cable = *latest;
  return true;
}

void QCables::SaveToXml(CMarkup* writer) const {
  if (!writer) return;
  writer->AddElem(kElemCables);
  writer->IntoElem();
  for (const auto& [reference, cable] : m_cables) {
    writer->AddElem(kElemCable);
    writer->SetAttrib(kAttrRef, cable->GetReference());
    writer->SetAttrib(kAttrType, cable->GetType());
    if (cable->GetLength() != 0)
      writer->SetAttrib(kAttrLen, QUtilsConvert::Double2String(cable->GetLength(), kLengthDecimals));
  }
  // Steps back to the level of "cables", so that the caller's next element becomes its sibling.
  writer->OutOfElem();
}

void QCables::LoadFromXml(CMarkup* reader) {
  if (!reader) return;
  // FindChildElem searches onward from the current child, so the search has to restart at the
  // first.
  reader->ResetChildPos();
  if (!reader->FindChildElem(kElemCables)) return;
  reader->IntoElem();
  while (reader->FindChildElem(kElemCable)) {
    int error = 0;
    const double length = QUtilsConvert::String2DoubleWithError(reader->GetChildAttrib(kAttrLen), &error);
    // When a reference occurs twice, the later element wins.
    AddNewCable(reader->GetChildAttrib(kAttrRef), reader->GetChildAttrib(kAttrType), length);
  }
  reader->OutOfElem();
}

/*
 * Keeps shared attributes in order and finds them by scanning from the front, so of repeated names
 * the first one answers. Adding by pointer turns null away and reading creates its own objects, so
 * the list holds no null pointer, and the scans dereference entries without a check. Add refuses a
 * name already present, whereas FromXml appends without looking.
 */
#include "electrical/QAttributes.h"

#include "Markup.h"

int QAttributes::IndexOf(const CString& name) const {
  for (size_t i = 0; i < m_list.size(); ++i) {
    if (m_list[i]->GetName() == name) return static_cast<int>(i);
  }
  return -1;
}

QAttributes::Ptr QAttributes::GetAttributeByName(const CString& name) const {
  const int i = IndexOf(name);
  return i < 0 ? Ptr() : m_list[static_cast<size_t>(i)];
}

bool QAttributes::GetAttributeByName(const CString& name, CString& value, bool& visible) const {
  const int i = IndexOf(name);
  if (i < 0) return false;
  value = m_list[static_cast<size_t>(i)]->GetValue();
  visible = m_list[static_cast<size_t>(i)]->GetVisible();
  return true;
}

QAttributes::Ptr QAttributes::GetLastVisible() const {
  for (auto it = m_list.rbegin(); it != m_list.rend(); ++it) {
    if ((*it)->GetVisible()) return *it;
  }
  return Ptr();
}

bool QAttributes::Add(const Ptr& attribute) {
  if (!attribute || Contains(attribute->GetName())) return false;
  m_list.push_back(attribute);
  return true;
}

bool QAttributes::Update(const QAttribute& attribute) {
  const int i = IndexOf(attribute.GetName());
  if (i < 0) return false;
  // The target object is shared, so other lists holding the same pointer see the new values at
  // once.
  QAttribute& target = *m_list[static_cast<size_t>(i)];
  target.SetValue(attribute.GetValue());
  target.SetVisible(attribute.GetVisible());
  target.SetCustom(attribute.GetCustom());
  return true;
}

void QAttributes::ReplaceOrAdd(const Ptr& attribute) {
  if (!attribute) return;
  // A new name stores the caller's pointer itself, while a known name only receives copied fields.
  if (!Update(*attribute)) m_list.push_back(attribute);
}

bool QAttributes::Remove(const CString& name) {
  const int i = IndexOf(name);
  if (i < 0) return false;
  RemoveAt(i);
  return true;
}

void QAttributes::RemoveAt(int index) {
  // An index outside the list is ignored.
  if (index < 0 || index >= GetCount()) return;
  m_list.erase(m_list.begin() + index);
}

std::map<CString, CString> QAttributes::Get_Custom_Attributes() const {
  std::map<CString, CString> out;
  for (const auto& a : m_list) {
    // emplace leaves an existing key alone, which makes the first of repeated names win.
    if (!a->IsSystem()) out.emplace(a->GetName(), a->GetValue());
  }
  return out;
}

void QAttributes::FromXml(CMarkup* reader) {
  if (!reader) return;
  // Starts again from the first child, so an earlier search on this element cannot hide
  // attributes.
  reader->ResetChildPos();
  while (reader->FindChildElem(L"attribute")) {
    const CString name = reader->GetChildAttrib(L"name");
    if (name.IsEmpty()) continue;
    CString visible = reader->GetChildAttrib(L"visible");
    if (visible.IsEmpty()) visible = reader->GetChildAttrib(L"v");
    m_list.push_back(std::make_shared<QAttribute>(name, reader->GetChildAttrib(L"value"),
                                                  visible == L"1",
                                                  reader->GetChildAttrib(L"custom")));
  }
}

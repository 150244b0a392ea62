/*
 * Groups symbol references by component: AddSymbolToComponent derives the name, looks it up in the
 * map and creates the component on a miss.
 */
#include "electrical/QComponents.h"

QComponents::~QComponents() = default;

CString QComponents::GetComponentName(const CString& ref) {
  const int dot = ref.Find(L'.');
  if (dot > 0) return ref.Left(dot);
  return ref;
}

QComponent* QComponents::GetComponent(const CString& name) const {
  const auto found = m_byName.find(name);
  return found == m_byName.end() ? nullptr : found->second;
}

int QComponents::AddSymbolToComponent(const CString& ref, int pageNo, const CString& page,
                                      const CString& zone) {
  const CString name = GetComponentName(ref);
  QComponent* component = GetComponent(name);
  if (!component) {
    m_components.push_back(std::make_unique<QComponent>(name));
    // The map may keep this raw pointer: when the vector grows, the unique_ptr moves but the
    // component it owns stays where it is.
    component = m_components.back().get();
    m_byName.emplace(name, component);
  }
  component->AddSymbol(ref, pageNo, page, zone);
  return 0;
}

QComponent* QComponents::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_components[static_cast<size_t>(index)].get();
}

/*
 * Finds class names at run time and holds the longer list and map operations; a negative index
 * throws in Index before the list is changed.
 */
#include "Collections.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

// typeid gives the dynamic class because the type is polymorphic. "N3app5CElemE" demangles to
// "app::CElem" and is cut to "CElem"; if demangling fails, the mangled name is used.
CString CObject::GetRuntimeClassName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
  const auto colon = name.rfind("::");
  if (colon != std::string::npos) name = name.substr(colon + 2);
  return CString(name);
}

void CStringArray::SetAtGrow(int i, const CString& s) {
  const size_t idx = Index(i);
  if (idx >= m_items.size()) m_items.resize(idx + 1);
  m_items[idx] = s;
}

void CStringArray::InsertAt(int i, const CString& s, int count) {
  const size_t idx = Index(i);
  // Inserting past the end pads first: index 5 in a list of 3 grows it to 5, then inserts.
  if (idx > m_items.size()) m_items.resize(idx);
  m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(idx), static_cast<size_t>(count < 0 ? 0 : count), s);
}

void CStringArray::RemoveAt(int i, int count) {
  const size_t idx = Index(i);
  if (count <= 0) return;
  if (idx + static_cast<size_t>(count) > m_items.size()) throw std::out_of_range("CStringArray::RemoveAt");
  m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(idx), m_items.begin() + static_cast<std::ptrdiff_t>(idx + static_cast<size_t>(count)));
}

bool CMapStringToString::Lookup(const wchar_t* key, CString& value) const {
  auto it = m_map.find(CString(key));
  if (it == m_map.end()) return false;
  value = it->second;
  return true;
}

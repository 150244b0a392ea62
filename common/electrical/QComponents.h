#pragma once
// The components of a diagram, filled from the references of all symbols of all
// pages; the cross-reference table of a symbol lists the other entries of its
// component.
#include <map>
#include <memory>
#include <vector>

#include "CString.h"
#include "electrical/QComponent.h"

class QComponents {
 public:
  QComponents() = default;
  QComponents(const QComponents&) = delete;
  QComponents& operator=(const QComponents&) = delete;
  virtual ~QComponents();

  // The component a reference belongs to: the text before the first "." when there
  // is a "." after the first character (K1.2 -> K1), else the reference itself.
  static CString GetComponentName(const CString& ref);

  // The first component of exactly that name, or null.
  QComponent* GetComponent(const CString& name) const;
  // Appends the entry to the component of the reference, which is created (at the end
  // of the list) when it does not exist yet. Returns 0.
  int AddSymbolToComponent(const CString& ref, int pageNo, const CString& page,
                           const CString& zone);
  // Deletes every component.
  void Clear() {
    m_components.clear();
    m_byName.clear();
  }

  int GetCount() const { return static_cast<int>(m_components.size()); }
  // The component at an index from 0 (in the order of creation); null outside the list.
  QComponent* GetAt(int index) const;

 private:
  std::vector<std::unique_ptr<QComponent>> m_components;
  std::map<CString, QComponent*> m_byName;  // the first component of each name
};

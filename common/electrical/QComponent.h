#pragma once
// One physical device drawn as several symbols, possibly on several pages: the coil
// and the contacts of relay K1 are the references K1.1, K1.2 ... of component K1.
// Each entry says where one of its symbols is.
#include <vector>

#include "CString.h"

class QComponent {
 public:
  struct Symbol {
    CString ref;   // reference of the symbol, e.g. K1.2
    int pageNo = 0;
    CString page;  // page name
    CString zone;  // zone of the reference grid

    // Exact, case-sensitive comparison of every field.
    friend bool operator==(const Symbol& a, const Symbol& b) {
      return a.pageNo == b.pageNo && a.ref == b.ref && a.page == b.page && a.zone == b.zone;
    }
  };

  QComponent() = default;
  explicit QComponent(const CString& name) : m_name(name) {}
  virtual ~QComponent();

  const CString& GetName() const { return m_name; }
  // Appends an entry; entries keep the order in which they were added.
  void AddSymbol(const CString& ref, int pageNo, const CString& page, const CString& zone);
  int GetCount() const { return static_cast<int>(m_symbols.size()); }
  const std::vector<Symbol>& GetSymbols() const { return m_symbols; }

  // Equal when the entries are equal pairwise in the same order; names are not compared.
  bool operator==(const QComponent& other) const { return m_symbols == other.m_symbols; }
  bool operator!=(const QComponent& other) const { return !(*this == other); }

 private:
  CString m_name;
  std::vector<Symbol> m_symbols;
};

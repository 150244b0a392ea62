/*
 * Collects the symbol positions of one component; equal entries are kept as duplicates.
 */
#include "electrical/QComponent.h"

QComponent::~QComponent() = default;

void QComponent::AddSymbol(const CString& ref, int pageNo, const CString& page,
                           const CString& zone) {
  m_symbols.push_back(Symbol{ref, pageNo, page, zone});
}

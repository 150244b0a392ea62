/*
 * Answers key tests through one process-wide function object, which SetKeyStateQuery and
 * CKeyStateScope replace.
 */
#include "KeyState.h"

#include <utility>

namespace {
KeyStateQuery& Query() {
  static KeyStateQuery query;
  return query;
}
}  // namespace

bool IsKeyHeld(int virtualKey) {
  const KeyStateQuery& query = Query();
  return query && query(virtualKey);
}

short GetKeyState(int virtualKey) { return IsKeyHeld(virtualKey) ? static_cast<short>(0x8000) : 0; }

void SetKeyStateQuery(KeyStateQuery query) { Query() = std::move(query); }

// The old query moves out before the new one goes in; nested scopes must end in reverse order.
CKeyStateScope::CKeyStateScope(KeyStateQuery query) : m_previous(std::move(Query())) { Query() = std::move(query); }

CKeyStateScope::~CKeyStateScope() { Query() = std::move(m_previous); }

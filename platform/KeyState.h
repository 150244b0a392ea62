#pragma once
// Whether a key is held at this moment. The model asks (the Alt key while a
// corner is dragged, the Shift key while an object is turned); the program
// answers through a query it installs at start-up, tests through their own.
// Without a query no key is held.
#include <functional>

constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;  // Alt

// The state of a virtual key: the high bit is set (the value is negative) while
// the key is held.
short GetKeyState(int virtualKey);
// True while the key is held.
bool IsKeyHeld(int virtualKey);

// The query that answers whether a key is held; null removes it.
using KeyStateQuery = std::function<bool(int virtualKey)>;
void SetKeyStateQuery(KeyStateQuery query);

// Installs a query for the life of the object and restores the previous one
// afterwards (tests).
class CKeyStateScope {
 public:
  explicit CKeyStateScope(KeyStateQuery query);
  ~CKeyStateScope();
  CKeyStateScope(const CKeyStateScope&) = delete;
  CKeyStateScope& operator=(const CKeyStateScope&) = delete;

 private:
  KeyStateQuery m_previous;
};

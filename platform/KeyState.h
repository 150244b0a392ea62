#pragma once
// Whether a key is held at this moment. The model asks (the Alt key while a
// corner is dragged, the Shift key while an object is turned); the program
// answers through a query it installs at start-up, tests through their own.
// Without a query no key is held.
#include <functional>

constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;  // Alt
constexpr int VK_BACK = 0x08;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_CAPITAL = 0x14;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;  // Page Up
constexpr int VK_NEXT = 0x22;   // Page Down
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_MULTIPLY = 0x6A;  // the numeric keypad's keys
constexpr int VK_ADD = 0x6B;
constexpr int VK_SUBTRACT = 0x6D;
constexpr int VK_F1 = 0x70;  // VK_F1 + n - 1 is the key Fn
constexpr int VK_OEM_PLUS = 0xBB;   // the main keyboard's "+" and "-" keys
constexpr int VK_OEM_MINUS = 0xBD;
constexpr int VK_NUMLOCK = 0x90;
constexpr int VK_SCROLL = 0x91;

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

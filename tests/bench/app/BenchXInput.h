#pragma once
// Real input for the window benchmarks: keys, pointer moves, buttons and wheel notches
// sent through the X server's XTEST extension, as a keyboard and a mouse send them. Each
// object has a connection of its own, so that a second thread can type (a key held down
// repeats at its own pace whatever the program does meanwhile). XTEST is loaded at run
// time (libXtst, which the toolkit brings along).
#include <memory>

namespace benchapp {

class XInput {
 public:
  XInput();
  ~XInput();
  XInput(const XInput&) = delete;
  XInput& operator=(const XInput&) = delete;

  // False without a display or without XTEST.
  bool Ok() const;

  enum class Key { Left, Right, Up, Down, Control, Z, Y, K, One, BackSpace };
  void Press(Key key);
  void Release(Key key);
  // Pressed and released (with Ctrl held when asked).
  void Tap(Key key, bool control = false);
  // Held down for the time, the X server repeating it every interval after the first
  // (its own repeat rate is put back afterwards).
  void Hold(Key key, int ms, int repeatMs);
  // The pointer to a point of the screen.
  void MoveTo(int x, int y);
  // The left button.
  void LeftDown();
  void LeftUp();
  // One notch of the wheel, away from the user (up) or towards.
  void Wheel(bool up);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace benchapp

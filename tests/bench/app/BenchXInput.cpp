/*
 * Sends synthetic key, button and pointer events to the X server through function pointers that
 * the constructor looks up in libXtst. Without these pointers the senders do nothing; Hold() also
 * talks to the display directly, to change its repeat rate. Each event is flushed at once, since
 * no event loop here would empty Xlib's output buffer.
 */
#include "BenchXInput.h"

#include <dlfcn.h>

#include <chrono>
#include <thread>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace benchapp {

namespace {

// XTEST's calls, as libXtst declares them.
using FakeKeyEvent = int (*)(Display*, unsigned int, int, unsigned long);
using FakeButtonEvent = int (*)(Display*, unsigned int, int, unsigned long);
using FakeMotionEvent = int (*)(Display*, int, int, int, unsigned long);

KeySym SymOf(XInput::Key key) {
  switch (key) {
    case XInput::Key::Left: return XK_Left;
    case XInput::Key::Right: return XK_Right;
    case XInput::Key::Up: return XK_Up;
    case XInput::Key::Down: return XK_Down;
    case XInput::Key::Control: return XK_Control_L;
    case XInput::Key::Z: return XK_z;
    case XInput::Key::Y: return XK_y;
    case XInput::Key::K: return XK_k;
    case XInput::Key::One: return XK_1;
    case XInput::Key::BackSpace: return XK_BackSpace;
  }
  return NoSymbol;
}

}  // namespace

struct XInput::Impl {
  void* library = nullptr;
  Display* display = nullptr;
  FakeKeyEvent key = nullptr;
  FakeButtonEvent button = nullptr;
  FakeMotionEvent motion = nullptr;

  void SendKey(XInput::Key k, bool down) {
    // Set only when both the library and the display opened, so this one check covers the display
    // too.
    if (!key) return;
    key(display, XKeysymToKeycode(display, SymOf(k)), down ? True : False, CurrentTime);
    XFlush(display);
  }
  void SendButton(unsigned b, bool down) {
    if (!button) return;
    button(display, b, down ? True : False, CurrentTime);
    XFlush(display);
  }
};

XInput::XInput() : m_impl(new Impl) {
  m_impl->library = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
  m_impl->display = XOpenDisplay(nullptr);
  if (!m_impl->library || !m_impl->display) return;
  m_impl->key = reinterpret_cast<FakeKeyEvent>(dlsym(m_impl->library, "XTestFakeKeyEvent"));
  m_impl->button = reinterpret_cast<FakeButtonEvent>(dlsym(m_impl->library, "XTestFakeButtonEvent"));
  m_impl->motion = reinterpret_cast<FakeMotionEvent>(dlsym(m_impl->library, "XTestFakeMotionEvent"));
}

XInput::~XInput() {
  // The display goes first: extension libraries hook into its closing, so libXtst must still be
  // loaded then.
  if (m_impl->display) XCloseDisplay(m_impl->display);
  if (m_impl->library) dlclose(m_impl->library);
}

bool XInput::Ok() const { return m_impl->display && m_impl->key && m_impl->button && m_impl->motion; }

void XInput::Press(Key key) { m_impl->SendKey(key, true); }

void XInput::Release(Key key) { m_impl->SendKey(key, false); }

void XInput::Tap(Key key, bool control) {
  // Control goes down first and up last, so both events of the key carry it.
  if (control) Press(Key::Control);
  Press(key);
  Release(key);
  if (control) Release(Key::Control);
}

void XInput::Hold(Key key, int ms, int repeatMs) {
  Display* d = m_impl->display;
  unsigned int delay = 0, interval = 0;
  const bool saved = XkbGetAutoRepeatRate(d, XkbUseCoreKbd, &delay, &interval);
  // The interval serves as the initial delay too: with 50, repeats start 50 ms after the press.
  XkbSetAutoRepeatRate(d, XkbUseCoreKbd, repeatMs, repeatMs);
  XAutoRepeatOn(d);
  // Waits until the server has taken the new rate before the key goes down.
  XSync(d, False);
  Press(key);
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  Release(key);
  if (saved) XkbSetAutoRepeatRate(d, XkbUseCoreKbd, delay, interval);
  XSync(d, False);
}

void XInput::MoveTo(int x, int y) {
  if (!m_impl->motion) return;
  // Screen -1 means the one the pointer is on.
  m_impl->motion(m_impl->display, -1, x, y, CurrentTime);
  XFlush(m_impl->display);
}

void XInput::LeftDown() { m_impl->SendButton(1, true); }

void XInput::LeftUp() { m_impl->SendButton(1, false); }

void XInput::Wheel(bool up) {
  // X reports the wheel as buttons 4 (up) and 5 (down); a press and a release make one notch.
  m_impl->SendButton(up ? 4 : 5, true);
  m_impl->SendButton(up ? 4 : 5, false);
}

}  // namespace benchapp

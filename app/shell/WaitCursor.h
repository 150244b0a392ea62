#pragma once
// The wait cursor while a long step runs. The program installs how the cursor is
// shown (wx's busy cursor); without that, nothing is shown. Nested waits show it once.
#include <functional>

class CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;

  // show(true) when the first wait begins, show(false) when the last one ends.
  static void SetHook(std::function<void(bool)> show);
};

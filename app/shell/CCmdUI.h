#pragma once
// The state of one command's menu item or toolbar button while it is brought up to
// date. The route's first update handler decides; when none changes the enabled
// state, the item is enabled exactly when a command handler for it lies on the
// route, and disabled otherwise.
#include "CString.h"
#include "WinTypes.h"

class CCmdTarget;

class CCmdUI {
 public:
  explicit CCmdUI(UINT id) : m_nID(id) {}
  virtual ~CCmdUI() = default;

  virtual void Enable(bool on = true);
  virtual void SetCheck(int check = 1);  // 0 clear, 1 checked, 2 indeterminate
  virtual void SetRadio(bool on = true) { SetCheck(on ? 1 : 0); }
  virtual void SetText(const CString& text);
  void ContinueRouting() { m_bContinueRouting = true; }

  // Offers the item to the route that starts at target; with disableIfNoHandler,
  // an item nobody enabled or disabled is enabled exactly when a command handler
  // exists on the route.
  void DoUpdate(CCmdTarget* target, bool disableIfNoHandler = true);

  UINT m_nID;
  bool m_bEnableChanged = false;
  bool m_bContinueRouting = false;
};

// A CCmdUI that keeps what it was told (tests, and callers that read the state).
class CCmdUIState : public CCmdUI {
 public:
  explicit CCmdUIState(UINT id) : CCmdUI(id) {}
  void Enable(bool on = true) override;
  void SetCheck(int check = 1) override;
  void SetText(const CString& text) override;

  bool enabled = true;
  int checked = -1;  // -1 never set
  bool textSet = false;
  CString text;
};

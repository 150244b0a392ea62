/*
 * Sends an item's update along the route, then falls back on whether a command handler exists when
 * no handler called Enable.
 */
#include "CCmdUI.h"

#include "CCmdTarget.h"

void CCmdUI::Enable(bool) { m_bEnableChanged = true; }
void CCmdUI::SetCheck(int) {}
void CCmdUI::SetText(const CString&) {}

void CCmdUI::DoUpdate(CCmdTarget* target, bool disableIfNoHandler) {
  if (!target) return;
  m_bEnableChanged = false;
  target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this);
  if (disableIfNoHandler && !m_bEnableChanged) Enable(target->OnCmdMsg(m_nID, CN_QUERY_HANDLER, this));
}

void CCmdUIState::Enable(bool on) {
  // Sets m_bEnableChanged, without which DoUpdate would overwrite the handler's choice.
  CCmdUI::Enable(on);
  enabled = on;
}
void CCmdUIState::SetCheck(int check) { checked = check; }
void CCmdUIState::SetText(const CString& t) {
  textSet = true;
  text = t;
}

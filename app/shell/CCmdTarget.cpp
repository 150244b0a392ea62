/*
 * Keeps a target's command and update handlers in one list of number ranges and searches it newest
 * first. A routed message enters through OnCmdMsg, whose base version asks just this list; an
 * override such as CDocument's then tries the next target. A false answer is what sends the
 * message further along the route.
 */
#include "CCmdTarget.h"

#include "CCmdUI.h"
#include "FailureReport.h"

namespace {
CCmdTarget* g_app = nullptr;
}

CCmdTarget* CCmdTarget::GetAppTarget() { return g_app; }
void CCmdTarget::SetAppTarget(CCmdTarget* app) { g_app = app; }

void CCmdTarget::OnCommand(UINT id, std::function<void()> handler) {
  // A single number is stored as a range of one, so one test serves both kinds; the wrapper drops
  // the number the handler does not take.
  m_entries.push_back({id, id, [h = std::move(handler)](UINT) { h(); }, nullptr});
}

void CCmdTarget::OnCommandRange(UINT first, UINT last, std::function<void(UINT)> handler) {
  m_entries.push_back({first, last, std::move(handler), nullptr});
}

void CCmdTarget::OnUpdateCommandUI(UINT id, std::function<void(CCmdUI*)> handler) {
  m_entries.push_back({id, id, nullptr, std::move(handler)});
}

void CCmdTarget::OnUpdateCommandUIRange(UINT first, UINT last, std::function<void(CCmdUI*)> handler) {
  m_entries.push_back({first, last, nullptr, std::move(handler)});
}

bool CCmdTarget::DispatchOwn(UINT id, CmdCode code, CCmdUI* ui) {
  // The latest registration first: a derived class registers after its base.
  for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
    if (id < it->first || id > it->last) continue;
    if (code == CN_UPDATE_COMMAND_UI) {
      if (!it->update || !ui) continue;
      // Cleared first, so that a request left by an earlier target is not taken for this
      // handler's.
      ui->m_bContinueRouting = false;
      FailureReport::CDoing doing(FailureReport::CDoing::CommandState, static_cast<int>(id));
      it->update(ui);
      // The handler may pass the item on to the next target of the route.
      if (ui->m_bContinueRouting) return false;
      return true;
    }
    if (!it->command) continue;
    if (code == CN_COMMAND) {
      // Copied: the handler may destroy this target (closing a document).
      auto handler = it->command;
      FailureReport::CDoing doing(FailureReport::CDoing::Command, static_cast<int>(id));
      handler(id);
    }
    // A query gets here without running anything.
    return true;
  }
  return false;
}

bool CCmdTarget::OnCmdMsg(UINT id, CmdCode code, CCmdUI* ui) { return DispatchOwn(id, code, ui); }

bool CCmdTarget::ExecuteCommand(UINT id) { return OnCmdMsg(id, CN_COMMAND, nullptr); }

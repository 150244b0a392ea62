#pragma once
// Objects that take commands (the numbers of CommandIds.h): the application, the
// frames, the documents, the document templates and the views. Each registers its
// handlers in its constructor; a derived class's handler for a number takes
// precedence over its base's. No window is involved, so routing and enabling are
// tested without one.
#include <functional>
#include <vector>

#include "WinTypes.h"

class CCmdUI;

// What a routed command message asks of its targets.
enum CmdCode {
  CN_COMMAND = 0,            // run the command
  CN_UPDATE_COMMAND_UI = 1,  // update the item's state through the CCmdUI
  CN_QUERY_HANDLER = 2,      // only say whether a command handler exists
};

class CCmdTarget {
 public:
  CCmdTarget() = default;
  virtual ~CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;

  // Offers the message to this target and the ones it routes to; true when one
  // took it. The base looks only at the target's own handlers.
  virtual bool OnCmdMsg(UINT id, CmdCode code, CCmdUI* ui);

  // Runs the command through the route that starts here; false when nobody handled it.
  bool ExecuteCommand(UINT id);

  // The application's target: the end of every frame route.
  static CCmdTarget* GetAppTarget();
  static void SetAppTarget(CCmdTarget* app);

 protected:
  void OnCommand(UINT id, std::function<void()> handler);
  void OnCommandRange(UINT first, UINT last, std::function<void(UINT)> handler);
  void OnUpdateCommandUI(UINT id, std::function<void(CCmdUI*)> handler);
  void OnUpdateCommandUIRange(UINT first, UINT last, std::function<void(CCmdUI*)> handler);

  // Only this target's own handlers.
  bool DispatchOwn(UINT id, CmdCode code, CCmdUI* ui);

 private:
  struct Entry {
    UINT first, last;
    std::function<void(UINT)> command;      // set for a command handler
    std::function<void(CCmdUI*)> update;    // set for an update handler
  };
  std::vector<Entry> m_entries;
};

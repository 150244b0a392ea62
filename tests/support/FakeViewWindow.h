#pragma once
// A view's window for tests: a fixed client size; it records invalidations, overlay
// changes, scroll bars, focus, timers, capture, cursors, pointer moves, posted
// commands and the pop-up menus shown (answered from a queue), and fires a timer on
// request.
#include <deque>
#include <map>
#include <vector>

#include "shell/CCmdTarget.h"
#include "shell/IViewWindow.h"

class FakeViewWindow : public IViewWindow {
 public:
  explicit FakeViewWindow(int width = 800, int height = 600) : m_client(0, 0, width, height) {}

  CRect GetClientRect() const override { return m_client; }
  void Invalidate(bool) override {
    ++wholeInvalidations;
    invalidated.push_back(m_client);
  }
  void InvalidateRect(const CRect& rect, bool) override { invalidated.push_back(rect); }
  void Update() override { ++updates; }
  void SetScrollBar(int bar, int position, int page, int range, bool shown) override {
    bars[bar] = {position, page, range, shown};
  }
  void InvalidateOverlay() override { ++overlayChanges; }
  void SetTimer(UINT id, UINT ms) override { timers[id] = ms; }
  void KillTimer(UINT id) override { timers.erase(id); }
  void SetFocus() override { ++focused; }
  void SetCapture() override { captured = true; }
  void ReleaseCapture() override { captured = false; }
  bool HasCapture() const override { return captured; }
  void SetCursor(CursorKind kind) override {
    cursorKind = kind;
    programCursor = 0;
  }
  void SetProgramCursor(int resource) override { programCursor = resource; }
  void SetPointerPos(const CPoint& clientPoint) override { pointer = clientPoint; }
  void PostCommand(UINT command) override { posted.push_back(command); }

  bool GetPointerPos(CPoint& clientPoint) const override {
    if (!pointerKnown) return false;
    clientPoint = pointer;
    return true;
  }
  UINT TrackPopupMenu(const std::vector<PopupMenuItem>& items, const CPoint& at) override {
    menus.push_back(items);
    menuPoints.push_back(at);
    if (menuAnswers.empty()) return 0;
    const UINT a = menuAnswers.front();
    menuAnswers.pop_front();
    return a;
  }

  void Resize(int width, int height) { m_client = CRect(0, 0, width, height); }
  bool HasTimer(UINT id) const { return timers.count(id) != 0; }
  // Runs the posted commands, in order, on the target (the view).
  void RunPosted(CCmdTarget& target) {
    std::vector<UINT> commands;
    commands.swap(posted);
    for (UINT c : commands) target.ExecuteCommand(c);
  }
  // The commands of the last menu shown (0 for separators).
  std::vector<UINT> LastMenuCommands() const {
    std::vector<UINT> ids;
    if (!menus.empty())
      for (const PopupMenuItem& item : menus.back()) ids.push_back(item.command);
    return ids;
  }

  struct Bar {
    int position, page, range;
    bool shown;
  };
  std::map<int, Bar> bars;
  std::map<UINT, UINT> timers;
  std::vector<CRect> invalidated;
  int wholeInvalidations = 0;
  int updates = 0;
  int overlayChanges = 0;
  int focused = 0;
  bool captured = false;
  CursorKind cursorKind = CursorKind::Arrow;
  int programCursor = 0;
  CPoint pointer{-1, -1};
  std::vector<UINT> posted;
  bool pointerKnown = true;
  std::vector<std::vector<PopupMenuItem>> menus;
  std::vector<CPoint> menuPoints;
  std::deque<UINT> menuAnswers;

 private:
  CRect m_client;
};

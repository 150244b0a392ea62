#pragma once
// A view's window for tests: a fixed client size; it records invalidations, overlay
// changes, scroll bars, focus and timers, and fires a timer on request.
#include <map>
#include <vector>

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

  void Resize(int width, int height) { m_client = CRect(0, 0, width, height); }
  bool HasTimer(UINT id) const { return timers.count(id) != 0; }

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

 private:
  CRect m_client;
};

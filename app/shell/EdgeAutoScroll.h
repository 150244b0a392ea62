#pragma once
// Automatic scrolling while the pointer rests at the edge of the main window: after
// about 300 ms in the 15-pixel band along an edge, the active view scrolls three
// lines towards that edge on every tick of the frame's 30 ms timer.
#include "Geometry.h"

// The edge directions, in the order they are looked for.
enum AutoScrollDirection { kAutoScrollNone = 0, kAutoScrollLeft = 1, kAutoScrollUp = 2, kAutoScrollRight = 3,
                           kAutoScrollDown = 4 };

// A view that scrolls itself one line in a direction (other values do nothing).
class IAutoScrollView {
 public:
  virtual ~IAutoScrollView() = default;
  virtual void AutoScroll(int direction) = 0;
};

class CEdgeAutoScroller {
 public:
  static constexpr int kBand = 15;        // pixels inside each edge
  static constexpr int kDwellTicks = 10;  // ticks in a band before scrolling starts
  static constexpr int kLinesPerTick = 3;

  // The band of the window (screen rectangle, right and bottom outside it) that
  // the cursor is in: left, up, right or down, the first that holds; none otherwise.
  static int EdgeOf(const CRect& window, CPoint cursor);

  // One timer tick: outside every band the dwell count starts again; in a band it
  // grows, and from the tenth tick on the view (when there is one) scrolls. The
  // direction scrolled, or none.
  int Tick(const CRect& window, CPoint cursor, IAutoScrollView* view);
  int GetDwell() const { return m_dwell; }

 private:
  int m_dwell = 0;
};

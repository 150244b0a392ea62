/*
 * Scrolls a view while the cursor rests in a band along the window's inner edge, once it has
 * stayed there for kDwellTicks ticks in a row.
 */
#include "EdgeAutoScroll.h"

int CEdgeAutoScroller::EdgeOf(const CRect& window, CPoint cursor) {
  CRect inner = window;
  inner.DeflateRect(kBand, kBand);
  // The first match wins in a corner: left beats up and down, up beats right, and right beats
  // down.
  if (cursor.x > window.left && cursor.x <= inner.left) return kAutoScrollLeft;
  if (cursor.y > window.top && cursor.y <= inner.top) return kAutoScrollUp;
  if (cursor.x >= inner.right && cursor.x < window.right) return kAutoScrollRight;
  if (cursor.y >= inner.bottom && cursor.y < window.bottom) return kAutoScrollDown;
  return kAutoScrollNone;
}

int CEdgeAutoScroller::Tick(const CRect& window, CPoint cursor, IAutoScrollView* view) {
  const int edge = EdgeOf(window, cursor);
  if (edge == kAutoScrollNone) {
    m_dwell = 0;
    return kAutoScrollNone;
  }
  if (m_dwell < kDwellTicks) ++m_dwell;  // it stays at the threshold while the cursor rests
  if (m_dwell < kDwellTicks || !view) return kAutoScrollNone;
  for (int i = 0; i < kLinesPerTick; ++i) view->AutoScroll(edge);
  return edge;
}

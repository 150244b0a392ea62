#pragma once
// A view larger than its window: it keeps the total size, the page and line steps
// and the scroll position (in pixels), shows them on its window's scroll bars and
// shifts drawing by the position.
#include "CView.h"
#include "EdgeAutoScroll.h"
#include "Geometry.h"

// Scroll requests of a scroll bar.
enum ScrollCode {
  SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_PAGEDOWN = 3,
  SB_THUMBPOSITION = 4, SB_THUMBTRACK = 5, SB_TOP = 6, SB_BOTTOM = 7, SB_ENDSCROLL = 8,
};

class CScrollView : public CView, public IAutoScrollView {
 public:
  // A zero page or line size takes a tenth of the total (a tenth of the page).
  void SetScrollSizes(CSize total, CSize page = CSize(0, 0), CSize line = CSize(0, 0));
  CSize GetTotalSize() const { return m_total; }
  CPoint GetScrollPosition() const { return m_pos; }
  // Scrolls so that the point is at the window's top left, within the limits.
  void ScrollToPosition(CPoint pt);
  // Scrolls so that the point is at the window's centre, within the limits.
  void CenterOnPoint(CPoint pt);
  // A request of the horizontal (SB_HORZ) or vertical bar; position for the thumb codes.
  // True when the view moved.
  virtual bool OnScroll(int bar, int code, int position);
  // Brings the scroll bars in line with the window's size.
  void UpdateBars();
  // One line towards an edge: 1 left, 2 up, 3 right, 4 down; other values do nothing.
  void AutoScroll(int direction) override;

  // The scroll position is the place a scrolling view keeps.
  void GetViewPlace(ViewPlace& place) const override { place.scroll = m_pos; }
  void SetViewPlace(const ViewPlace& place) override { ScrollToPosition(place.scroll); }

  // Moves the drawing by the scroll position.
  using CView::OnPrepareDC;
  void OnPrepareDC(CDC* dc) override;

  // The mapping between the drawing and the window changed (scrolled, zoomed, resized):
  // what was drawn over the content in window pixels no longer lies where it belongs.
  virtual void OnMappingChanged() {}
  // The mapping is about to change (a scroll, a zoom): what is still to be drawn anew where
  // it stands now is marked while the window's pixels still show it there.
  virtual void OnMappingChanging() {}

 protected:
  // The furthest position on each axis for the window's client size.
  CPoint MaxPosition() const;
  CSize ClientSize() const;

  CSize m_total{0, 0};
  CSize m_page{0, 0};
  CSize m_line{0, 0};
  CPoint m_pos{0, 0};
};

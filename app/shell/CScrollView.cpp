/*
 * Keeps a scroll position within the part of the content that does not fit the window, and brings
 * bars, pixels and drawing in line with it. Bar requests and automatic scrolling become a target
 * in OnScroll, which ScrollToPosition clamps and applies. OnPrepareDC then shifts drawing by the
 * stored position. The limits are worked out anew from the total and client sizes at each use, so
 * UpdateBars has to run after either size changes.
 */
#include "CScrollView.h"

#include <algorithm>

#include "DC.h"
#include "IViewWindow.h"

// Negative totals count as 0. A total width of 1000 with no page or line given yields a page of
// 100 and a line of 10; a width of 50 yields a page of 5 and a line of 1, since the line never
// drops to 0 here.
void CScrollView::SetScrollSizes(CSize total, CSize page, CSize line) {
  m_total = CSize(std::max(0, static_cast<int>(total.cx)), std::max(0, static_cast<int>(total.cy)));
  m_page = page;
  if (m_page.cx <= 0) m_page.cx = m_total.cx / 10;
  if (m_page.cy <= 0) m_page.cy = m_total.cy / 10;
  m_line = line;
  if (m_line.cx <= 0) m_line.cx = std::max(1, static_cast<int>(m_page.cx / 10));
  if (m_line.cy <= 0) m_line.cy = std::max(1, static_cast<int>(m_page.cy / 10));
  UpdateBars();
}

CSize CScrollView::ClientSize() const {
  // With no window everything counts as visible, so the furthest position is 0 and any scroll
  // position is clamped to 0.
  if (!GetWindow()) return m_total;
  const CRect rc = GetWindow()->GetClientRect();
  return CSize(rc.Width(), rc.Height());
}

CPoint CScrollView::MaxPosition() const {
  const CSize client = ClientSize();
  return CPoint(std::max(0, static_cast<int>(m_total.cx - client.cx)),
                std::max(0, static_cast<int>(m_total.cy - client.cy)));
}

void CScrollView::UpdateBars() {
  const CPoint max = MaxPosition();
  // A smaller total or a larger window can leave the old position past the end; it is pulled back
  // before the bars show it.
  m_pos.x = std::clamp(static_cast<int>(m_pos.x), 0, static_cast<int>(max.x));
  m_pos.y = std::clamp(static_cast<int>(m_pos.y), 0, static_cast<int>(max.y));
  IViewWindow* w = GetWindow();
  if (!w) return;
  const CSize client = ClientSize();
  w->SetScrollBar(SB_HORZ, m_pos.x, client.cx, m_total.cx, max.x > 0);
  w->SetScrollBar(SB_VERT, m_pos.y, client.cy, m_total.cy, max.y > 0);
}

void CScrollView::ScrollToPosition(CPoint pt) {
  const CPoint max = MaxPosition();
  const CPoint next(std::clamp(static_cast<int>(pt.x), 0, static_cast<int>(max.x)),
                    std::clamp(static_cast<int>(pt.y), 0, static_cast<int>(max.y)));
  if (next == m_pos) return;
  // How far the content shifts, opposite to the position: going from 100 to 150 gives -50.
  const CPoint moved(m_pos.x - next.x, m_pos.y - next.y);
  // Must come before the position changes, because overrides mark areas by where the window still
  // shows them.
  OnMappingChanging();
  m_pos = next;
  OnMappingChanged();
  UpdateBars();
  // What stays in the window moves with the content; only the uncovered band is new.
  if (IViewWindow* w = GetWindow()) w->ScrollContent(moved.x, moved.y);
}

void CScrollView::CenterOnPoint(CPoint pt) {
  const CSize client = ClientSize();
  ScrollToPosition(CPoint(pt.x - client.cx / 2, pt.y - client.cy / 2));
}

bool CScrollView::OnScroll(int bar, int code, int position) {
  const bool horz = bar == SB_HORZ;
  const int cur = horz ? m_pos.x : m_pos.y;
  const int line = horz ? m_line.cx : m_line.cy;
  // A total under 10 makes the default page 0, and a page request would then go nowhere.
  const int page = std::max(1, static_cast<int>(horz ? m_page.cx : m_page.cy));
  const int max = horz ? MaxPosition().x : MaxPosition().y;
  int next = cur;
  switch (code) {
    case SB_LINEUP: next = cur - line; break;
    case SB_LINEDOWN: next = cur + line; break;
    case SB_PAGEUP: next = cur - page; break;
    case SB_PAGEDOWN: next = cur + page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: next = position; break;
    case SB_TOP: next = 0; break;
    case SB_BOTTOM: next = max; break;
    default: return false;
  }
  const CPoint before = m_pos;
  ScrollToPosition(horz ? CPoint(next, m_pos.y) : CPoint(m_pos.x, next));
  // Compared after clamping, so a line down at the very end returns false.
  return m_pos != before;
}

void CScrollView::AutoScroll(int direction) {
  switch (direction) {
    case kAutoScrollLeft: OnScroll(SB_HORZ, SB_LINEUP, 0); break;
    case kAutoScrollUp: OnScroll(SB_VERT, SB_LINEUP, 0); break;
    case kAutoScrollRight: OnScroll(SB_HORZ, SB_LINEDOWN, 0); break;
    case kAutoScrollDown: OnScroll(SB_VERT, SB_LINEDOWN, 0); break;
    default: break;
  }
}

void CScrollView::OnPrepareDC(CDC* dc) {
  if (dc) dc->SetViewportOrg(-m_pos.x, -m_pos.y);
}

/*
 * Passes each drawing call on to the default art with its arguments unchanged, but only when Shown
 * agrees. Shown reads one file-wide region pointer, which a PaintScope sets for as long as it
 * lives. With no scope alive, everything is drawn.
 */
#include "shell/FrameDockArt.h"

namespace {
const wxRegion* g_painting = nullptr;
}  // namespace

// Stores the region's address, not a copy, so the region must outlive the scope; the earlier
// pointer is kept so that nested scopes restore it.
CFrameDockArt::PaintScope::PaintScope(const wxRegion& region) : m_previous(g_painting) { g_painting = &region; }

CFrameDockArt::PaintScope::~PaintScope() { g_painting = m_previous; }

// Partial overlap counts: a sash 4 wide at x 100 is tested as 99 to 104.
bool CFrameDockArt::Shown(const wxRect& rect) {
  // A border is drawn a pixel over its rectangle.
  return !g_painting || g_painting->Contains(wxRect(rect).Inflate(1)) != wxOutRegion;
}

void CFrameDockArt::DrawSash(wxDC& dc, wxWindow* window, int orientation, const wxRect& rect) {
  if (Shown(rect)) wxAuiDefaultDockArt::DrawSash(dc, window, orientation, rect);
}

void CFrameDockArt::DrawBackground(wxDC& dc, wxWindow* window, int orientation, const wxRect& rect) {
  if (Shown(rect)) wxAuiDefaultDockArt::DrawBackground(dc, window, orientation, rect);
}

void CFrameDockArt::DrawCaption(wxDC& dc, wxWindow* window, const wxString& text, const wxRect& rect,
                                wxAuiPaneInfo& pane) {
  if (Shown(rect)) wxAuiDefaultDockArt::DrawCaption(dc, window, text, rect, pane);
}

void CFrameDockArt::DrawGripper(wxDC& dc, wxWindow* window, const wxRect& rect, wxAuiPaneInfo& pane) {
  if (Shown(rect)) wxAuiDefaultDockArt::DrawGripper(dc, window, rect, pane);
}

void CFrameDockArt::DrawBorder(wxDC& dc, wxWindow* window, const wxRect& rect, wxAuiPaneInfo& pane) {
  if (Shown(rect)) wxAuiDefaultDockArt::DrawBorder(dc, window, rect, pane);
}

void CFrameDockArt::DrawPaneButton(wxDC& dc, wxWindow* window, int button, int buttonState, const wxRect& rect,
                                   wxAuiPaneInfo& pane) {
  if (Shown(rect)) wxAuiDefaultDockArt::DrawPaneButton(dc, window, button, buttonState, rect, pane);
}

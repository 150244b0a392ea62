#include "panels/QFavViewWnd.h"

#include "DC.h"
#include "KeyState.h"
#include "shell/QDlgTextTooltip.h"
#include "shell/WxUiHelpers.h"

QFavViewWnd::QFavViewWnd(wxWindow* parent)
    : wxWindow(parent, kId, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      m_logic(this) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // One tooltip for the pane's whole life, hidden until a thumbnail is under the mouse.
  m_tooltip = new QDlgTextTooltip(this);
  Bind(wxEVT_PAINT, &QFavViewWnd::OnPaint, this);
  Bind(wxEVT_MOTION, [this](wxMouseEvent& e) { m_logic.OnMouseMove(CPoint(e.GetX(), e.GetY())); });
  Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent&) { m_logic.OnMouseLeave(); });
  Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) { m_logic.OnLButtonUp(CPoint(e.GetX(), e.GetY())); });
  Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& e) {
    m_logic.OnMouseWheel(e.ControlDown(), e.GetWheelRotation());  // never skipped: the pane does not scroll
  });
  Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_DELETE || e.GetKeyCode() == WXK_NUMPAD_DELETE)
      m_logic.OnKeyDown(VK_DELETE);
    else
      e.Skip();
  });
  // The pane's id names no command: its update events end here, or the frame's command
  // routing would disable it.
  Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent&) {}, kId);
}

wxRect QFavViewWnd::GetCellRect(int n) const {
  if (n < 0) return wxRect();
  const std::vector<CRect> cells = QFavView::Layout(n + 1, QFavView::GetCellSize(), GetClientSize().x);
  const CRect& c = cells.back();
  return wxRect(c.left, c.top, c.Width(), c.Height());
}

void QFavViewWnd::ShowTooltip(const CString& text, const CPoint& client) {
  m_tooltip->ShowText(text, ClientToScreen(wxPoint(client.x, client.y)));
}

void QFavViewWnd::HideTooltip() { m_tooltip->Hide(); }

void QFavViewWnd::OnPaint(wxPaintEvent&) {
  PaintWithCDC(this, [this](CPaintDC& dc) {
    const wxSize size = GetClientSize();
    m_logic.Draw(&dc, CRect(0, 0, size.x, size.y));
    ++m_paints;
  });
}

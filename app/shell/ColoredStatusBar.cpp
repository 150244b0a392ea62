/*
 * Paints the message and alert panes in colours of their own and leaves the other panes to the
 * toolkit. SetMessage, SetPrompt and SetAlert keep their text and state in members and also hand
 * the text to the base class; DrawField then paints from the members. A one-shot timer ends a
 * message's highlight. Tooltips are chosen by the pane under the pointer, and the lock indicators
 * change only when UpdateLockKeys is called.
 */
#include "ColoredStatusBar.h"

#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <algorithm>

#include "foundation/QLogger.h"
#include "foundation/QTranslator.h"

namespace {
const wxColour kNormal(240, 240, 240), kHighlight(255, 255, 128), kSevere(255, 128, 128);
wxString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key).GetString(); }
}  // namespace

CColoredStatusBarCtrl::CColoredStatusBarCtrl(wxWindow* parent)
    : wxStatusBar(parent, wxID_ANY, wxSTB_DEFAULT_STYLE & ~wxSTB_SHOW_TIPS), m_timer(this) {
  // The message pane takes the width the others leave. SetAlert sets the same list again with a
  // new second entry, so a change to these widths belongs there too.
  const int widths[] = {-1, 0, 250, 50, 50, 50};
  SetFieldsCount(6, widths);
  Bind(wxEVT_TIMER, &CColoredStatusBarCtrl::OnTimer, this);
  Bind(wxEVT_MOTION, &CColoredStatusBarCtrl::OnMotion, this);
  UpdateLockKeys();
}

wxVisualAttributes CColoredStatusBarCtrl::GetDefaultAttributes() const {
  static const wxVisualAttributes attributes = wxStatusBar::GetDefaultAttributes();
  return attributes;
}

int CColoredStatusBarCtrl::SetMessage(const CString& text, bool severe) {
  m_timer.Start(kHighlightMs, wxTIMER_ONE_SHOT);
  // The members are set before SetStatusText, which can paint at once through DoUpdateStatusText
  // and DrawField; set later, the old text or colour would show first.
  m_highlight = !text.IsEmpty();
  m_text = text;
  m_severe = severe;
  SetStatusText(wxString(text.GetString()), kMessage);
  // SetStatusText skips the update when the text is unchanged, so a repeated message needs this to
  // show its highlight again.
  Refresh();
  return 0;
}

void CColoredStatusBarCtrl::SetPrompt(const CString& text) {
  // A timer still running from an earlier message is left alone; when it fires, the highlight is
  // already off.
  m_highlight = false;
  m_severe = false;
  m_text = text;
  SetStatusText(wxString(text.GetString()), kMessage);
  Refresh();
}

wxColour CColoredStatusBarCtrl::GetMessageColour() const {
  return !m_highlight ? kNormal : m_severe ? kSevere : kHighlight;
}

void CColoredStatusBarCtrl::EndHighlight() {
  m_highlight = false;
  m_timer.Stop();
  Refresh();
}

void CColoredStatusBarCtrl::OnTimer(wxTimerEvent&) { EndHighlight(); }

void CColoredStatusBarCtrl::SetAlert(const CString& mark, const CString& details) {
  // Set before the early return, so new details under an unchanged mark still reach the tooltip.
  m_alertDetails = mark.IsEmpty() ? CString() : details;
  if (mark == m_alert) return;
  m_alert = mark;
  int width = 0;
  if (!m_alert.IsEmpty()) {
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    // A mark 40 pixels wide gets a pane of 56 at standard scaling; DrawField starts the text 8
    // pixels in, which leaves about as much after it.
    width = dc.GetTextExtent(wxString(m_alert.GetString())).x + FromDIP(16);
  }
  // The pane's text is set while the pane has room: a pane of no width has no area to
  // repaint (the toolkit is handed a rectangle of negative size).
  const int widths[] = {-1, width, 250, 50, 50, 50};
  if (width == 0) SetStatusText(wxString(), kAlert);
  SetStatusWidths(GetFieldsCount(), widths);
  if (width > 0) SetStatusText(wxString(m_alert.GetString()), kAlert);
  Refresh();
}

void CColoredStatusBarCtrl::DrawField(wxDC& dc, int i, int textHeight) {
  if (i != kMessage && i != kAlert) {
    wxStatusBar::DrawField(dc, i, textHeight);
    return;
  }
  const bool alert = i == kAlert;
  // Without a mark the alert pane takes no room and shows nothing.
  if (alert && m_alert.IsEmpty()) return;
  wxRect rect;
  if (!GetFieldRect(i, rect)) {
    QLogger::Log(10, CString(), L"ColoredStatusBarCtrl", __LINE__, QLogger::GetProductVersion());
    return;
  }
  dc.SetBrush(wxBrush(alert ? kSevere : GetMessageColour()));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(rect);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(*wxBLACK);
  const CString& text = alert ? m_alert : m_text;
  dc.DrawText(wxString(text.GetString()), rect.x + (alert ? FromDIP(8) : 2), rect.y + (rect.height - textHeight) / 2);
}

void CColoredStatusBarCtrl::DoUpdateStatusText(int number) {
  // While the mouse is held by a window (a drag), the drag's own repaint shows it.
  if (number == kMessage && !wxWindow::GetCapture()) {
    wxStatusBar::DoUpdateStatusText(number);
    return;
  }
  wxRect rect;
  if (GetFieldRect(number, rect)) Refresh(true, &rect);
}

void CColoredStatusBarCtrl::SetPageText(const CString& page, const CString& after) {
  const wxString tail(after.GetString());
  wxString name(page.GetString());
  wxRect rect;
  if (GetFieldRect(kCoordinates, rect)) {
    // In a pane 250 pixels wide with a tail of 100, the name has 250 - 12 - 100 = 138 pixels
    // before it is shortened. Without a pane rectangle the name goes in whole.
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    // The pane's text starts a few pixels in and keeps a few pixels clear at its end.
    const int room = rect.width - 12 - dc.GetTextExtent(tail).x;
    if (dc.GetTextExtent(name).x > room)
      name = wxControl::Ellipsize(name, dc, wxELLIPSIZE_MIDDLE, std::max(room, 0), wxELLIPSIZE_FLAGS_NONE);
  }
  SetStatusText(name + tail, kCoordinates);
}

wxString CColoredStatusBarCtrl::TooltipAt(const wxPoint& pt) const {
  for (int i = 0; i < GetFieldsCount(); ++i) {
    wxRect rect;
    if (!GetFieldRect(i, rect) || !rect.Contains(pt)) continue;
    if (i == kAlert) return wxString(m_alertDetails.GetString());
    return i == kCoordinates ? Tr(L"ids_status_coordinates_tip") : wxString();
  }
  return {};
}

void CColoredStatusBarCtrl::OnMotion(wxMouseEvent& event) {
  // The tooltip is replaced only when its text differs, so moves within one pane leave it alone.
  const wxString tip = TooltipAt(event.GetPosition());
  if (tip.empty())
    UnsetToolTip();
  else if (!GetToolTip() || GetToolTipText() != tip)
    SetToolTip(tip);
  event.Skip();
}

void CColoredStatusBarCtrl::UpdateLockKeys() {
  const std::pair<Pane, std::pair<wxKeyCode, const wchar_t*>> keys[] = {
      {kCaps, {WXK_CAPITAL, L"ids_status_caps"}},
      {kNum, {WXK_NUMLOCK, L"ids_status_num"}},
      {kScroll, {WXK_SCROLL, L"ids_status_scroll"}}};
  for (const auto& [pane, key] : keys) {
    bool on = false;
    // Not every display reports lock states; then the indicator stays empty.
    wxLogNull quiet;
    on = wxGetKeyState(key.first);
    const wxString text = on ? Tr(key.second) : wxString();
    // Writing only a changed text saves a repaint of the pane at each call.
    if (GetStatusText(pane) != text) SetStatusText(text, pane);
  }
}

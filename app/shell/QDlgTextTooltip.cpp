/*
 * Shows a text in a borderless popup whose whole area is a canvas painted by this class. ShowText
 * measures the text, sizes the window and canvas around it and asks for a repaint; Paint then
 * draws the stored text. Both sides get their font from MakeFont, which keeps the measured size
 * and the drawn text in step.
 */
#include "shell/QDlgTextTooltip.h"

#include <wx/settings.h>

#include "DC.h"
#include "GdiObjects.h"
#include "Surfaces.h"

QDlgTextTooltip::QDlgTextTooltip(wxWindow* parent) : wxPopupWindow(parent, wxBORDER_NONE) {
  m_canvas = new QCanvas(this, kIdCanvas);
  m_canvas->SetPainter(this);
  // The canvas takes no input: the pointer over the tooltip still belongs to the owner.
  m_canvas->Disable();
  Hide();
}

QDlgTextTooltip::~QDlgTextTooltip() {
  // The canvas is a child that the base class destroys later, so it must let go of this painter
  // first.
  if (m_canvas) m_canvas->SetPainter(nullptr);
}

void QDlgTextTooltip::MakeFont(CFont& font, CDC* dc) const {
  const wxFont system = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  // Rounds to tenths of a point, so 10.5 points give 105; 90 stands in when the system font is
  // unusable.
  const int tenths = system.IsOk() ? static_cast<int>(system.GetFractionalPointSize() * 10 + 0.5) : 90;
  const CString face = system.IsOk() ? CString(system.GetFaceName().wc_str()) : CString(L"Sans");
  font.CreatePointFont(tenths > 0 ? tenths : 90, face, dc);
}

CSize QDlgTextTooltip::MeasureText(const CString& text) const {
  CMeasureDC dc;
  CFont font;
  MakeFont(font, &dc);
  CFont* old = dc.SelectObject(&font);
  const CSize size = dc.GetTextExtent(text);
  // The old font goes back before the local one is destroyed, as a selected font must not be
  // deleted.
  dc.SelectObject(old);
  return size;
}

void QDlgTextTooltip::ShowText(const CString& text, const wxPoint& screen) {
  m_text = text;
  const CSize size = MeasureText(text);
  // A text of 100 by 16 pixels gives a window of 108 by 24.
  SetSize(screen.x, screen.y, size.cx + 2 * kRim, size.cy + 2 * kRim);
  FitCanvas();
  if (!IsShown()) Show();
  if (m_canvas) m_canvas->Refresh();
}

void QDlgTextTooltip::FitCanvas() {
  if (!m_canvas) return;
  const wxSize client = GetClientSize();
  m_canvas->SetSize(0, 0, client.x, client.y);
}

void QDlgTextTooltip::Paint(CDC* dc, const CRect& client) {
  if (!dc) return;
  CRect box = client;
  dc->FillSolidRect(&box, kRimColour);
  box.DeflateRect(kRim, kRim);
  dc->FillSolidRect(&box, kInnerColour);
  CFont font;
  MakeFont(font, dc);
  CFont* old = dc->SelectObject(&font);
  const int mode = dc->SetBkMode(TRANSPARENT);
  dc->DrawText(m_text, &box, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  dc->SetBkMode(mode);
  dc->SelectObject(old);
}

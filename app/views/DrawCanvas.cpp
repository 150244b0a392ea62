/*
 * Paints the figure of the empty canvas: each paint event gets a CDC on the window, and the client
 * area goes to DrawTestFigure, whose background fill covers it before the shapes are drawn.
 */
#include "DrawCanvas.h"

#include "DC.h"
#include "shell/WxUiHelpers.h"

CDrawCanvas::CDrawCanvas(wxWindow* parent) : wxWindow(parent, wxID_ANY) {
  // The paint handler covers every pixel itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CDrawCanvas::OnPaint, this);
}

void CDrawCanvas::OnPaint(wxPaintEvent&) {
  PaintWithCDC(this, [this](CPaintDC& dc) {
    const wxSize size = GetClientSize();
    DrawTestFigure(&dc, CRect(0, 0, size.x, size.y));
    ++m_paints;
  });
}

void DrawTestFigure(CDC* dc, const CRect& client) {
  dc->FillSolidRect(&client, RGB(240, 240, 240));
  CPen outline(PS_SOLID, 0, RGB(0, 0, 0));
  CBrush blue(RGB(0, 0, 255));
  // The pen and brush found here go back at the end: the local ones are destroyed on return and
  // must not stay selected.
  CPen* oldPen = dc->SelectObject(&outline);
  CBrush* oldBrush = dc->SelectObject(&blue);
  dc->Rectangle(40, 40, 240, 160);
  CBrush red(RGB(255, 0, 0));
  dc->SelectObject(&red);
  // Without a pen the disc gets no outline.
  dc->SelectStockObject(NULL_PEN);
  dc->Ellipse(280, 40, 400, 160);
  CPen green(PS_SOLID, 6, RGB(0, 160, 0));
  dc->SelectObject(&green);
  dc->MoveTo(40, 200);
  dc->LineTo(400, 200);
  CFont font;
  font.CreatePointFont(180, L"Arial", dc);
  CFont* oldFont = dc->SelectObject(&font);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(0, 0, 0));
  CRect text(40, 220, 400, 280);
  dc->DrawText(CString(L"Kestrova"), &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  dc->SelectObject(oldFont);
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

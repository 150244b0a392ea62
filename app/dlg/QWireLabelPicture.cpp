#include "dlg/QWireLabelPicture.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

namespace {

const wxColour kWire(0, 0, 160), kNumber(0, 110, 0), kMeasure(200, 40, 40);

// A measure between two points with small ticks at its ends and its name beside it.
void Measure(wxDC& dc, wxPoint from, wxPoint to, const wxString& name, wxPoint nameAt) {
  dc.SetPen(wxPen(kMeasure, 1));
  dc.DrawLine(from, to);
  const bool horizontal = from.y == to.y;
  for (const wxPoint& p : {from, to}) {
    if (horizontal)
      dc.DrawLine(p.x, p.y - 3, p.x, p.y + 4);
    else
      dc.DrawLine(p.x - 3, p.y, p.x + 4, p.y);
  }
  dc.SetTextForeground(kMeasure);
  dc.DrawText(name, nameAt);
}

}  // namespace

QWireLabelPicture::QWireLabelPicture(wxWindow* parent, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition, wxSize(kWidth, kHeight), wxBORDER_THEME) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetMinSize(wxSize(kWidth, kHeight));
  Bind(wxEVT_PAINT, &QWireLabelPicture::OnPaint, this);
}

void QWireLabelPicture::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  wxFont font = GetFont();
  dc.SetFont(font);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

  // The pin of a symbol and the wire leaving it to the right.
  const int wireY = 48, pinX = 34;
  dc.SetPen(wxPen(*wxBLACK, 1));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(10, wireY - 18, pinX - 14, 36);
  dc.SetPen(wxPen(kWire, 2));
  dc.DrawLine(pinX - 4, wireY, 150, wireY);
  dc.SetBrush(wxBrush(kWire));
  dc.DrawCircle(pinX - 4, wireY, 2);

  // The wire number: b along the wire from its end, a beside the wire.
  const wxString number = "101";
  const wxSize size = dc.GetTextExtent(number);
  const int numberX = pinX + 40, numberBottom = wireY - 14;
  dc.SetTextForeground(kNumber);
  dc.DrawText(number, numberX, numberBottom - size.y);
  Measure(dc, wxPoint(pinX, wireY + 14), wxPoint(numberX, wireY + 14), "b", wxPoint((pinX + numberX) / 2 - 3, wireY + 16));
  Measure(dc, wxPoint(numberX + size.x + 8, wireY), wxPoint(numberX + size.x + 8, numberBottom), "a",
          wxPoint(numberX + size.x + 14, numberBottom - 2));

  // A wire link: its mark at the wire's end, its number c beyond the mark.
  const int linkX = 150;
  dc.SetPen(wxPen(kWire, 2));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  const wxPoint mark[] = {{linkX, wireY - 8}, {linkX + 14, wireY}, {linkX, wireY + 8}};
  dc.DrawPolygon(3, mark);
  const wxString link = "101";
  const int linkNumberX = linkX + 14 + 22;
  dc.SetTextForeground(kNumber);
  dc.DrawText(link, linkNumberX, wireY - dc.GetTextExtent(link).y / 2);
  Measure(dc, wxPoint(linkX + 14, wireY + 24), wxPoint(linkNumberX, wireY + 24), "c",
          wxPoint(linkX + 14 + 8, wireY + 26));
}

/*
 * Draws a list of tall preview lines through cairo. The list control asks OnMeasureItem for the
 * height and OnDrawItem for each line it shows; OnDrawItem wraps the cairo context, works out
 * selection and focus and hands over to the static DrawLine, which paints the frame and then calls
 * the painter. The list itself holds only a number of lines, so the index is all the painter has
 * to find the content by.
 */
#include "panels/QListDocPreview.h"

#include <cairo.h>
#include <wx/dc.h>
#include <wx/settings.h>

#include "DC.h"
#include "Surfaces.h"

namespace {
COLORREF ToColorRef(const wxColour& c) { return RGB(c.Red(), c.Green(), c.Blue()); }
}  // namespace

QDocPreviewPainter::~QDocPreviewPainter() = default;

QListDocPreview::QListDocPreview(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxVListBox(parent, id, pos, size, wxBORDER_SUNKEN) {
  SetBackgroundColour(*wxWHITE);
  // The focused line changes its look when the list gains or loses the focus.
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
    Refresh();
    e.Skip();
  });
  Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    Refresh();
    e.Skip();
  });
}

int QListDocPreview::AddLine() {
  SetItemCount(GetItemCount() + 1);
  Refresh();
  return GetLineCount() - 1;
}

CRect QListDocPreview::InnerRect(const CRect& line) {
  CRect inner = line;
  inner.DeflateRect(2, 1);
  return inner;
}

void QListDocPreview::DrawLine(CDC* dc, const CRect& line, int index, bool selected, bool focused,
                               COLORREF highlight, COLORREF background, QDocPreviewPainter* painter) {
  if (!dc) return;
  CRect whole = line;
  // The second fill leaves a rim of the first one, which is what shows the selection: a line of
  // 100 by 200 pixels gets an inner area of 96 by 198.
  dc->FillSolidRect(&whole, selected ? highlight : background);
  CRect inner = InnerRect(line);
  dc->FillSolidRect(&inner, focused ? kFocusColour : RGB(255, 255, 255));
  if (painter) painter->DrawPreviewItem(index, dc, inner);
}

void QListDocPreview::OnDrawBackground(wxDC&, const wxRect&, size_t) const {
  // The whole line is drawn with the item.
}

void QListDocPreview::OnDrawItem(wxDC& wdc, const wxRect& rect, size_t n) const {
  auto* cr = static_cast<cairo_t*>(wdc.GetImpl() ? wdc.GetImpl()->GetCairoContext() : nullptr);
  if (!cr) return;
  const wxSize size = GetClientSize();
  CPaintDC dc(cr, ScreenCaps(size.x, size.y));
  const int index = static_cast<int>(n);
  const bool focused = HasFocus() && GetSelection() == index;
  // A wxRect's right and bottom are the last pixels inside it, a CRect's the first ones outside,
  // hence the + 1: x 0 and width 100 give GetRight() 99 and a right edge of 100.
  DrawLine(&dc, CRect(rect.x, rect.y, rect.GetRight() + 1, rect.GetBottom() + 1), index, IsSelected(n), focused,
           ToColorRef(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)), ToColorRef(GetBackgroundColour()),
           m_painter);
}

wxCoord QListDocPreview::OnMeasureItem(size_t) const { return m_lineHeight; }

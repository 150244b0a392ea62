#include "panels/QListBoxWithKeyboard.h"

#include <algorithm>

#include <cairo.h>
#include <wx/dc.h>
#include <wx/settings.h>

#include "DC.h"
#include "GdiObjects.h"
#include "Surfaces.h"

wxVisualAttributes QListBoxWithKeyboard::GetDefaultAttributes() const {
  static const wxVisualAttributes attributes = wxVListBox::GetDefaultAttributes();
  return attributes;
}

QListBoxWithKeyboard::QListBoxWithKeyboard(wxWindow* parent, wxWindowID id, IListBoxOwner* owner, bool dragging)
    : wxVListBox(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN), m_owner(owner), m_dragging(dragging) {
  // The resolution is learnt anew by each paint, once for all its lines: asking the
  // display is a round trip to the X server.
  Bind(wxEVT_PAINT, [this](wxPaintEvent& e) {
    m_paintDpi = 0;
    e.Skip();
  });
  Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
    if (m_owner) m_owner->OnListSelect(GetSelection());
  });
  Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
    if (m_owner) m_owner->OnListDoubleClick();
  });
  Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
    const bool selected = GetSelection() != wxNOT_FOUND;
    if ((e.GetKeyCode() == WXK_DELETE || e.GetKeyCode() == WXK_NUMPAD_DELETE) && selected && m_owner)
      m_owner->OnListDeleteKey();
    if (e.GetKeyCode() == WXK_F2 && selected && m_owner) m_owner->OnListF2();
    e.Skip();
  });
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
    if (!OnPointerDown(e)) return;
    m_dragSource = m_dragging ? VirtualHitTest(e.GetPosition().y) : -1;
    m_mark = -1;
    e.Skip();
  });
  Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
    if (!OnPointerMove(e)) return;
    e.Skip();
    if (!e.LeftIsDown() || m_dragSource < 0) return;
    // Only a line is a place to drop on: beside the list, above or below it, or below
    // its last line there is no mark, and a release there drops nothing.
    const wxPoint at = e.GetPosition();
    const int over = GetClientRect().Contains(at) ? VirtualHitTest(at.y) : wxNOT_FOUND;
    if (over != m_mark) {
      m_mark = over;
      Refresh();
    }
  });
  Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
    e.Skip();
    const int source = m_dragSource, mark = m_mark;
    CancelDrag();
    if (source >= 0 && mark >= 0 && mark != source && m_owner)
      // The owner acts on the drop after the list has finished with the click.
      CallAfter([this, source, mark] {
        if (m_owner) m_owner->OnListDragged(source, mark);
      });
  });
}

void QListBoxWithKeyboard::SetLines(std::vector<CString> lines) {
  CancelDrag();
  m_lines = std::move(lines);
  SetItemCount(m_lines.size());
  Refresh();
}

void QListBoxWithKeyboard::SelectLine(int index) {
  const bool there = index >= 0 && index < static_cast<int>(GetItemCount());
  SetSelection(there ? index : wxNOT_FOUND);
  if (there && !IsVisible(static_cast<size_t>(index))) ScrollToRow(static_cast<size_t>(index));
}

void QListBoxWithKeyboard::CancelDrag() {
  if (m_mark >= 0) Refresh();
  m_dragSource = m_mark = -1;
}

void QListBoxWithKeyboard::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const {
  if (n >= m_lines.size()) return;
  auto* cr = static_cast<cairo_t*>(dc.GetImpl() ? dc.GetImpl()->GetCairoContext() : nullptr);
  if (!cr) return;
  const wxSize size = dc.GetSize();
  CDC cdc(cr, ScreenCaps(size.x, size.y));
  DrawLineExtra(&cdc, dc, rect, n);
  // The lines' text has the size of the list's own font: its em in pixels, not the
  // height of a whole line of it (which would draw the text a third larger).
  const wxFont font = GetFont();
  if (m_paintDpi <= 0) {
    const int y = GetDPI().y;
    m_paintDpi = y > 0 ? y : 96.0;
  }
  const double dpi = m_paintDpi;
  const int em = std::max(1, static_cast<int>(font.GetFractionalPointSize() * dpi / 72.0 + 0.5));
  CFont cfont;
  cfont.CreateFont(-em, 0, 0, 0, FW_NORMAL, FALSE, FALSE, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                   CString(font.GetFaceName().wc_str()));
  CFont* old = cdc.SelectObject(&cfont);
  const bool selected = IsSelected(n);
  const wxColour fg = selected ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT)
                               : wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOXTEXT);
  cdc.SetTextColor(RGB(fg.Red(), fg.Green(), fg.Blue()));
  cdc.SetBkMode(TRANSPARENT);
  CRect r(rect.x + TextIndent(), rect.y, rect.GetRight() + 1, rect.GetBottom() + 1);
  cdc.DrawText(m_lines[n], &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  if (static_cast<int>(n) == m_mark && ShowsMark()) {
    // The insertion mark: a bar across the top of the line.
    CRect bar(rect.x, rect.y, rect.GetRight() + 1, rect.y + 2);
    cdc.FillSolidRect(&bar, RGB(0, 0, 0));
  }
  cdc.SelectObject(old);
}

wxCoord QListBoxWithKeyboard::OnMeasureItem(size_t) const {
  // Every line is as high; a list of many lines is asked for many of them at once (the
  // estimate of its length, the lines above the last), and the toolkit lays a text out
  // for each answer. The font's height is measured once for each font.
  const wxFont font = GetFont();
  if (m_lineHeight < 0 || !(font == m_measuredFont)) {
    m_measuredFont = font;
    m_lineHeight = GetCharHeight() + 4;
  }
  return m_lineHeight;
}

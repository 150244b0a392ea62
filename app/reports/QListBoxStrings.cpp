/*
 * Draws text rows that each have their own alignment, on top of wxVListBox, which stores no rows
 * itself but asks for the height, background and content of the visible ones. The rows live in
 * m_items, and a change in their number has to be passed on with SetItemCount, or the base class
 * would ask for rows by an old count.
 */
#include "reports/QListBoxStrings.h"

#include <wx/dc.h>

QListBoxStrings::QListBoxStrings(wxWindow* parent, int id, const wxSize& size)
    : wxVListBox(parent, id, wxDefaultPosition, size, wxBORDER_SUNKEN) {
  SetBackgroundColour(*wxWHITE);
}

int QListBoxStrings::Append(const CString& text, int alignment) {
  m_items.push_back({text, alignment});
  SetItemCount(m_items.size());
  Refresh();
  return Count() - 1;
}

void QListBoxStrings::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  m_items.erase(m_items.begin() + index);
  SetItemCount(m_items.size());
  Refresh();
}

void QListBoxStrings::ClearAll() {
  m_items.clear();
  SetItemCount(0);
  Refresh();
}

CString QListBoxStrings::GetText(int index) const {
  return index >= 0 && index < Count() ? m_items[index].text : CString();
}

int QListBoxStrings::GetAlign(int index) const { return index >= 0 && index < Count() ? m_items[index].align : 0; }

void QListBoxStrings::SetAlign(int index, int alignment) {
  if (index < 0 || index >= Count()) return;
  m_items[index].align = alignment;
  RefreshRow(index);
}

int QListBoxStrings::FindText(const CString& text) const {
  // The comparison ignores case and the first match wins, so "Name" is found when "name" is
  // sought.
  for (int i = 0; i < Count(); ++i)
    if (m_items[i].text.CompareNoCase(text) == 0) return i;
  return -1;
}

void QListBoxStrings::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const {
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(IsSelected(n) ? wxColour(0, 255, 255) : *wxWHITE));
  dc.DrawRectangle(rect);
}

void QListBoxStrings::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const {
  if (n >= m_items.size()) return;
  const Item& item = m_items[n];
  // Alignment 1 is centred and 2 is right; 0 and other values fall back to left.
  int align = wxALIGN_LEFT;
  if (item.align == 1) align = wxALIGN_CENTER_HORIZONTAL;
  if (item.align == 2) align = wxALIGN_RIGHT;
  dc.SetTextForeground(*wxBLACK);
  dc.DrawLabel(wxString(item.text.GetString()), rect.Deflate(3, 0), align | wxALIGN_CENTER_VERTICAL);
}

// The height is the same for each row: one line of text and 4 pixels of room.
wxCoord QListBoxStrings::OnMeasureItem(size_t) const { return GetCharHeight() + 4; }

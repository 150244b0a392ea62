#pragma once
// The list of a report's chosen columns in the column sets dialog: each entry is drawn
// with its alignment (0 left, 1 centred, 2 right) as it will print, on cyan when it is
// selected, else on white.
#include <vector>

#include <wx/vlbox.h>

#include "CString.h"

class QListBoxStrings : public wxVListBox {
 public:
  QListBoxStrings(wxWindow* parent, int id, const wxSize& size);

  int Append(const CString& text, int alignment);
  void Delete(int index);
  void ClearAll();
  int Count() const { return static_cast<int>(m_items.size()); }
  CString GetText(int index) const;
  int GetAlign(int index) const;
  void SetAlign(int index, int alignment);
  // The first entry with that text, ignoring case; -1 when none.
  int FindText(const CString& text) const;

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
  void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;
  wxCoord OnMeasureItem(size_t n) const override;

 private:
  struct Item {
    CString text;
    int align;
  };
  std::vector<Item> m_items;
};

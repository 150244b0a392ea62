#pragma once
// The list of the explorer, the pages panel and the layers panel: one text line per
// entry, drawn through the program's drawing layer, with the keys and the dragging of
// the panes' lists. It tells its owner when the selection changes, a line is double
// clicked, Delete or F2 is pressed, and when a line was dragged onto another (the
// insertion mark, a bar across the top of the line under the pointer, shows where);
// each list may leave dragging off.
#include <vector>

#include <wx/font.h>
#include <wx/vlbox.h>

#include "CString.h"

class CDC;

// What a list reports; each does nothing unless the owner takes it.
class IListBoxOwner {
 public:
  virtual ~IListBoxOwner() = default;
  virtual void OnListSelect(int /*index*/) {}
  virtual void OnListDoubleClick() {}
  virtual void OnListDeleteKey() {}
  // F2 with a line selected.
  virtual void OnListF2() {}
  // The line source was dropped on the line mark (they differ, both 0 or more).
  virtual void OnListDragged(int /*source*/, int /*mark*/) {}
  // The check box of a line was ticked or cleared (lists with check boxes).
  virtual void OnListCheck(int /*index*/, bool /*checked*/) {}
};

class QListBoxWithKeyboard : public wxVListBox {
 public:
  QListBoxWithKeyboard(wxWindow* parent, wxWindowID id, IListBoxOwner* owner, bool dragging = true);

  // The lines anew; a drag that began on the old lines ends.
  void SetLines(std::vector<CString> lines);
  const std::vector<CString>& Lines() const { return m_lines; }
  // Selects the line (none for -1 or a line not there) and scrolls it into sight; no
  // selection event.
  void SelectLine(int index);
  // The line the insertion mark stands on, -1 while none.
  int GetMark() const { return m_mark; }
  IListBoxOwner* GetOwner() const { return m_owner; }
  // The toolkit's colours and font of a list, learnt once: the toolkit makes a list widget
  // to find them each time they are asked, which every paint does.
  wxVisualAttributes GetDefaultAttributes() const override;

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
  wxCoord OnMeasureItem(size_t n) const override;
  // Where a line's text starts, in pixels from its left edge.
  virtual int TextIndent() const { return 3; }
  // Draws what a line shows before its text (the text is drawn after).
  virtual void DrawLineExtra(CDC* /*dc*/, wxDC& /*wdc*/, const wxRect& /*rect*/, size_t /*n*/) const {}
  // A move of the pointer over the list, before the list handles it: false swallows it.
  virtual bool OnPointerMove(wxMouseEvent& /*event*/) { return true; }
  // The left button pressed on the list, before the list handles it: false swallows it.
  virtual bool OnPointerDown(wxMouseEvent& /*event*/) { return true; }

 private:
  // A mark on the dragged line or on the line after it would move nothing.
  bool ShowsMark() const { return m_mark >= 0 && m_mark != m_dragSource && m_mark != m_dragSource + 1; }
  void CancelDrag();

  IListBoxOwner* m_owner;
  bool m_dragging;
  std::vector<CString> m_lines;
  int m_dragSource = -1;
  int m_mark = -1;
  // The screen's resolution for the lines of the paint under way (0: not yet asked).
  mutable double m_paintDpi = 0;
  // The height of a line in the font it was measured in (-1: not yet measured).
  mutable wxFont m_measuredFont;
  mutable wxCoord m_lineHeight = -1;
};

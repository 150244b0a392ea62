#pragma once
// A list whose lines are large previews: each line is 200 pixels high (unless set), shows the
// selection round a white inner area (light yellow on the line that has the focus) and
// leaves what is inside to a painter that the owning dialog supplies. The lines keep
// the order in which they were added.
#include <wx/vlbox.h>

#include "Geometry.h"
#include "WinTypes.h"

class CDC;

class QDocPreviewPainter {
 public:
  virtual ~QDocPreviewPainter();
  // Draws the line with the index into the rectangle (the line's inner area).
  virtual void DrawPreviewItem(int index, CDC* dc, const CRect& rect) = 0;
};

class QListDocPreview : public wxVListBox {
 public:
  static constexpr int kLineHeight = 200;
  static constexpr COLORREF kFocusColour = RGB(255, 255, 128);

  QListDocPreview(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize);

  // The painter of the lines (not owned; null: only the inner areas are drawn).
  void SetPainter(QDocPreviewPainter* painter) { m_painter = painter; }
  QDocPreviewPainter* GetPainter() const { return m_painter; }

  // The height of every line (the default kLineHeight); a list of small samples is lower.
  void SetLineHeight(int height) { m_lineHeight = height; }

  // Adds a line at the end; its index.
  int AddLine();
  int GetLineCount() const { return static_cast<int>(GetItemCount()); }

  // One line drawn without a window: the whole line in the highlight colour when it is
  // selected, else in the background colour; the inner area (2 pixels in from the left
  // and right, 1 from the top and bottom) light yellow when the line has the focus,
  // else white; then the painter's drawing of the index inside it.
  static void DrawLine(CDC* dc, const CRect& line, int index, bool selected, bool focused, COLORREF highlight,
                       COLORREF background, QDocPreviewPainter* painter);
  // The inner area of a line.
  static CRect InnerRect(const CRect& line);

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
  void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;
  wxCoord OnMeasureItem(size_t n) const override;

 private:
  QDocPreviewPainter* m_painter = nullptr;
  int m_lineHeight = kLineHeight;
};

#pragma once
// The rulers' windows: a 28-pixel strip above the view's canvas and one to its left,
// with a corner square where they meet, all in the document window's sizer. Each strip
// shows one ruler of the view (COXRulerBar): the ruler drawn into a buffer whenever its
// geometry changes, and the mouse mark inverted over it at every paint.
#include <wx/window.h>

#include <memory>

#include "views/OXRulerBar.h"

struct _cairo_surface;
class QZoomingView;

class CRulerWnd : public wxWindow, public IRulerWindow {
 public:
  CRulerWnd(wxWindow* parent, COXRulerBar* bar);
  ~CRulerWnd() override;

  // IRulerWindow
  void RulerChanged() override;
  void MarkChanged() override;
  void RulerGone() override;

  const COXRulerBar* GetBar() const { return m_bar; }
  int GetPaintCount() const { return m_paints; }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);

  COXRulerBar* m_bar;
  _cairo_surface* m_buffer = nullptr;
  wxSize m_bufferSize;
  bool m_dirty = true;
  int m_paints = 0;
};

// The rulers of one view in a document window: the corner and the two strips, made in
// the parent and placed with the view's canvas by Arrange.
class CViewRulers {
 public:
  // The rulers of the view, when the view shows rulers; else null.
  static std::unique_ptr<CViewRulers> Create(wxWindow* parent, QZoomingView& view);
  ~CViewRulers();
  CViewRulers(const CViewRulers&) = delete;
  CViewRulers& operator=(const CViewRulers&) = delete;

  // A sizer of the corner and the horizontal ruler above, the vertical ruler and the
  // canvas below; the canvas takes whatever the rulers leave.
  wxSizer* Arrange(wxWindow* canvas);
  // A document window too small for a ruler shows none on that side (and then no
  // corner either).
  void FitTo(const wxSize& windowSize);

  CRulerWnd* GetHorizontal() const { return m_horizontal; }
  CRulerWnd* GetVertical() const { return m_vertical; }
  wxWindow* GetCorner() const { return m_corner; }

 private:
  CViewRulers() = default;
  wxWindow* m_corner = nullptr;
  CRulerWnd* m_horizontal = nullptr;
  CRulerWnd* m_vertical = nullptr;
};

// The ruler drawn without a window: what its window of the bar's length shows, for
// comparisons. The image is the window's size.
class CImageSurface;
void RenderRuler(const COXRulerBar& bar, CImageSurface& image, bool withMark);

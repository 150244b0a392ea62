#pragma once
// The back buffer of a drawing view's window, without the window: an image of the
// client area that keeps what was drawn. What the view invalidates is drawn anew into
// it through the view's OnDraw (a few rectangles, each clipped); a paint copies
// it to the screen. A scroll moves the kept image with the content, so that only the
// band it uncovers is drawn anew. While a zoom steps towards its value, the image drawn
// at its start is shown scaled, and only the zoom reached is drawn anew. The program's
// canvas keeps one; tests and benchmarks use the same one without a window.
#include <vector>

#include "Geometry.h"

struct _cairo;
struct _cairo_surface;
class QZoomingView;

class CViewBuffer {
 public:
  // A buffer of the size (at least one pixel each way), all of it invalid.
  CViewBuffer(int width, int height);
  ~CViewBuffer();
  CViewBuffer(const CViewBuffer&) = delete;
  CViewBuffer& operator=(const CViewBuffer&) = delete;

  // A new image when the size differs, all of it invalid: no longer scaled, except while
  // the image is shown scaled (a zoom under way), which it keeps showing; nothing
  // otherwise.
  void Resize(int width, int height);
  int Width() const { return m_width; }
  int Height() const { return m_height; }

  // All of it invalid; an image shown scaled is so no longer.
  void InvalidateAll();
  // The part inside the buffer becomes invalid.
  void InvalidateRect(const CRect& rect);
  // The content moved by (dx, dy) pixels (right and down positive): the kept image and
  // what was invalid move with it, the uncovered band becomes invalid.
  void Scroll(int dx, int dy);
  // A zoom under way: the content now lies where the image's pixels go through
  // client' = scale × client + (dx, dy). Until InvalidateAll, the image is shown so
  // (white around it) and not drawn anew; all of it is invalid.
  void ShowScaled(double scale, double dx, double dy);
  bool IsScaled() const { return m_scaled; }
  // The box around the invalid parts (empty when all is drawn), and the pixels the parts
  // cover.
  CRect GetInvalid() const;
  long GetInvalidArea() const;
  bool IsInvalid() const { return !m_invalid.empty(); }

  // Draws the invalid part anew through the view (prepared for the window), white
  // without a view; then all is valid. Nothing while the image is shown scaled.
  void Render(QZoomingView* view);
  // The image as it is shown (scaled while a zoom is under way) onto a context, whose
  // clip and matrix are kept; onto another surface (a screen's stand-in) at its origin.
  void PaintOn(_cairo* cr) const;
  void CopyTo(_cairo_surface* target) const;
  _cairo_surface* GetSurface() const { return m_surface; }

 private:
  _cairo_surface* m_surface = nullptr;
  int m_width = 0;
  int m_height = 0;
  // A few rectangles apart (a scroll across and down leaves two bands); more become
  // the box around them.
  static constexpr size_t kMaxParts = 4;
  std::vector<CRect> m_invalid;
  bool m_scaled = false;
  double m_scale = 1.0, m_dx = 0.0, m_dy = 0.0;
};

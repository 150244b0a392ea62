/*
 * Keeps a view's drawn image with a list of the rectangles in it that are out of date.
 * Invalidating and scrolling change the list, Render redraws the listed parts through the view,
 * and PaintOn copies the image out, so Render has to come first for a current picture. While the
 * image is shown scaled, Render leaves it and the list alone.
 */
#include "views/ViewBuffer.h"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "DC.h"
#include "Surfaces.h"
#include "views/QZoomingView.h"

CViewBuffer::CViewBuffer(int width, int height) { Resize(width, height); }

CViewBuffer::~CViewBuffer() {
  if (m_surface) cairo_surface_destroy(m_surface);
}

void CViewBuffer::Resize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  // Compared after the clamping, so that a repeated size of 0 makes no new image.
  if (m_surface && width == m_width && height == m_height) return;
  cairo_surface_t* old = m_surface;
  m_surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  m_width = width;
  m_height = height;
  if (old && m_scaled) {
    // A zoom under way (its scroll bars come or go): the image it shows scaled is kept,
    // white where the window grew, and still not drawn anew until the zoom is reached.
    cairo_t* cr = cairo_create(m_surface);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_paint(cr);
    cairo_set_source_surface(cr, old, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // InvalidateAll would end the scaled state.
    m_invalid.assign(1, CRect(0, 0, m_width, m_height));
  } else {
    InvalidateAll();
  }
  if (old) cairo_surface_destroy(old);
}

void CViewBuffer::InvalidateAll() {
  m_scaled = false;
  m_invalid.assign(1, CRect(0, 0, m_width, m_height));
}

void CViewBuffer::ShowScaled(double scale, double dx, double dy) {
  m_scaled = scale > 0.0;
  m_scale = scale;
  m_dx = dx;
  m_dy = dy;
  m_invalid.assign(1, CRect(0, 0, m_width, m_height));
}

CRect CViewBuffer::GetInvalid() const {
  CRect box(0, 0, 0, 0);
  for (const CRect& r : m_invalid) box = box.IsRectEmpty() ? r : (box | r);
  return box;
}

long CViewBuffer::GetInvalidArea() const {
  long area = 0;
  for (const CRect& r : m_invalid) area += static_cast<long>(r.Width()) * r.Height();
  return area;
}

void CViewBuffer::InvalidateRect(const CRect& rect) {
  if (m_scaled) return;  // all of it is invalid
  CRect r = rect;
  // A rectangle with swapped edges would otherwise count as empty below.
  r.NormalizeRect();
  r &= CRect(0, 0, m_width, m_height);
  if (r.IsRectEmpty()) return;
  // A part that touches another joins it, as long as the two are not far bigger
  // together than apart.
  for (CRect& part : m_invalid) {
    CRect both = part | r;
    const long apart = static_cast<long>(part.Width()) * part.Height() + static_cast<long>(r.Width()) * r.Height();
    // A quarter more than the separate areas is allowed. Bands of 800 by 10 and 10 by 600 that
    // meet in a corner add up to 14000 pixels, so a box up to 17500 would do; theirs of 480000
    // keeps them apart.
    if (static_cast<long>(both.Width()) * both.Height() <= apart + apart / 4) {
      part = both;
      return;
    }
  }
  m_invalid.push_back(r);
  if (m_invalid.size() > kMaxParts) {
    const CRect box = GetInvalid();
    m_invalid.assign(1, box);
  }
}

void CViewBuffer::Scroll(int dx, int dy) {
  if ((dx == 0 && dy == 0) || m_scaled) return;  // scaled: all of it is invalid
  // A move by the whole width or height leaves nothing to keep, and the row or byte count below
  // would not be positive.
  if (!m_surface || std::abs(dx) >= m_width || std::abs(dy) >= m_height) {
    InvalidateAll();
    return;
  }
  cairo_surface_flush(m_surface);
  unsigned char* data = cairo_image_surface_get_data(m_surface);
  const int stride = cairo_image_surface_get_stride(m_surface);
  if (!data) {
    InvalidateAll();
    return;
  }
  // Rows move in the order that reads each before it is overwritten.
  const int rows = m_height - std::abs(dy);
  const int width = (m_width - std::abs(dx)) * 4;
  // For dx = 3 pixels are read from column 0 and written from column 3; for dx = -3 the reverse.
  const int fromX = std::max(0, -dx) * 4, toX = std::max(0, dx) * 4;
  for (int i = 0; i < rows; ++i) {
    // With 10 rows and dy = 2, rows 9 down to 2 take rows 7 down to 0; with dy = -2, rows 0 to 7
    // take rows 2 to 9.
    const int to = dy > 0 ? m_height - 1 - i : i;
    const int from = to - dy;
    std::memmove(data + to * stride + toX, data + from * stride + fromX, static_cast<size_t>(width));
  }
  cairo_surface_mark_dirty(m_surface);
  // What was invalid moves with the content.
  std::vector<CRect> moved;
  // Taken out first, because InvalidateRect adds to the list while the loop reads the old parts.
  moved.swap(m_invalid);
  for (CRect r : moved) {
    r.OffsetRect(dx, dy);
    InvalidateRect(r);
  }
  if (dx > 0) InvalidateRect(CRect(0, 0, dx, m_height));
  if (dx < 0) InvalidateRect(CRect(m_width + dx, 0, m_width, m_height));
  if (dy > 0) InvalidateRect(CRect(0, 0, m_width, dy));
  if (dy < 0) InvalidateRect(CRect(0, m_height + dy, m_width, m_height));
}

void CViewBuffer::Render(QZoomingView* view) {
  if (!m_surface || m_invalid.empty() || m_scaled) return;
  std::vector<CRect> parts;
  // The list is emptied before drawing, so a part invalidated during OnDraw waits for the next
  // Render.
  parts.swap(m_invalid);
  for (const CRect& box : parts) {
    cairo_t* cr = cairo_create(m_surface);
    cairo_rectangle(cr, box.left, box.top, box.Width(), box.Height());
    cairo_clip(cr);
    {
      CDC dc(cr, ScreenCaps(m_width, m_height));
      if (view) {
        view->OnPrepareDC(&dc);
        view->OnDraw(&dc);
      } else {
        dc.FillSolidRect(0, 0, m_width, m_height, RGB(255, 255, 255));
      }
    }
    cairo_destroy(cr);
  }
}

void CViewBuffer::PaintOn(cairo_t* cr) const {
  if (!m_surface || !cr) return;
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  if (m_scaled) {
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_paint(cr);
    // A point is scaled first and then moved: with scale 2 and dx -100, image column 80 lands at
    // 60.
    cairo_translate(cr, m_dx, m_dy);
    cairo_scale(cr, m_scale, m_scale);
    cairo_set_source_surface(cr, m_surface, 0, 0);
    // Quick: a step between two zooms is shown only for a moment.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_FAST);
    // Filling only the image's rectangle keeps the white around it: with the source operator,
    // painting everything would clear what lies outside the image.
    cairo_rectangle(cr, 0, 0, m_width, m_height);
    cairo_fill(cr);
  } else {
    cairo_set_source_surface(cr, m_surface, 0, 0);
    cairo_paint(cr);
  }
  cairo_restore(cr);
}

void CViewBuffer::CopyTo(_cairo_surface* target) const {
  if (!m_surface || !target) return;
  cairo_t* cr = cairo_create(target);
  PaintOn(cr);
  cairo_destroy(cr);
}

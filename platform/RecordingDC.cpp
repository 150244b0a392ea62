/*
 * Sets up a device context on a fresh in-memory surface and answers questions about the log of
 * calls made on it. OnRecord appends to m_records in call order; the queries scan that log from
 * front to back and return copies or counts, so asking never changes it.
 */
#include "RecordingDC.h"

#include <cairo.h>

namespace {

// Sizes below 1 become 1. A new ARGB32 surface starts transparent, so the rendering case is
// painted white to give drawings an opaque ground.
cairo_surface_t* MakeSurface(int width, int height, bool render) {
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  // Without rendering, one bit per pixel is enough for the clip to be computed.
  cairo_surface_t* s = cairo_image_surface_create(render ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_A1, width, height);
  if (render) {
    cairo_t* c = cairo_create(s);
    cairo_set_source_rgb(c, 1, 1, 1);
    cairo_paint(c);
    cairo_destroy(c);
  }
  return s;
}

CDeviceCaps Caps(int width, int height, int dpi) {
  CDeviceCaps caps;
  caps.dpiX = caps.dpiY = dpi;
  caps.width = caps.physWidth = width;
  caps.height = caps.physHeight = height;
  return caps;
}

// A context on a new surface; the holder drops its reference when the
// device context has taken its own.
struct CairoHolder {
  cairo_t* cr;
  // The new cairo_t holds its own reference to the surface, so the creator's reference can go at
  // once.
  explicit CairoHolder(cairo_surface_t* s) : cr(cairo_create(s)) { cairo_surface_destroy(s); }
  ~CairoHolder() { cairo_destroy(cr); }
};

}  // namespace

// The holder is a temporary that lives until the base constructor returns, so the cairo_t stays
// valid throughout that call.
CRecordingDC::CRecordingDC(int width, int height, bool render, int dpi)
    : CDC(CairoHolder(MakeSurface(width, height, render)).cr, Caps(width, height, dpi)) {
  SetRendering(render);
  m_recording = true;
}

CRecordingDC::~CRecordingDC() = default;

std::vector<DCRecord> CRecordingDC::Calls(const std::string& op) const {
  std::vector<DCRecord> out;
  for (const DCRecord& r : m_records)
    if (r.op == op) out.push_back(r);
  return out;
}

size_t CRecordingDC::Count(const std::string& op) const {
  size_t n = 0;
  for (const DCRecord& r : m_records)
    if (r.op == op) ++n;
  return n;
}

std::vector<std::string> CRecordingDC::Ops() const {
  std::vector<std::string> out;
  out.reserve(m_records.size());
  for (const DCRecord& r : m_records) out.push_back(r.op);
  return out;
}

std::vector<CRecordingDC::Segment> CRecordingDC::Segments() const {
  std::vector<Segment> out;
  // The pen position, moved here by MoveTo and LineTo records only. MoveTo(1, 2) then LineTo(5, 2)
  // gives {1, 2, 5, 2}.
  double cx = 0, cy = 0;
  for (const DCRecord& r : m_records) {
    const auto& a = r.args;
    if (r.op == "MoveTo" && a.size() == 2) {
      cx = a[0];
      cy = a[1];
    } else if (r.op == "LineTo" && a.size() == 2) {
      out.push_back(Segment{cx, cy, a[0], a[1]});
      cx = a[0];
      cy = a[1];
    } else if ((r.op == "Polyline" || r.op == "Polygon") && a.size() >= 4) {
      // The numbers are x, y pairs. Three points make six numbers, so i takes 2 and 4 and gives
      // two pieces; a polygon adds the one from the last point to the first.
      for (size_t i = 2; i + 1 < a.size(); i += 2) out.push_back(Segment{a[i - 2], a[i - 1], a[i], a[i + 1]});
      if (r.op == "Polygon") out.push_back(Segment{a[a.size() - 2], a[a.size() - 1], a[0], a[1]});
    }
  }
  return out;
}

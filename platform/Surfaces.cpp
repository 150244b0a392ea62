/*
 * Sets up Cairo surfaces as drawing targets (an image in memory, a paged PDF, an SVG picture and a
 * context for measuring) and puts a CDC on each. PDF and SVG output gathers in a byte string
 * through AppendBytes and goes to a file only in Close. A PDF takes StartPage, drawing and EndPage
 * for each page, then Close. The image, PDF and SVG classes release their CDC before the surface
 * it draws on.
 */
#include "Surfaces.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "AtomicFile.h"
#include "RasterImage.h"

namespace {

// Cairo calls this whenever it has output ready. The closure is the string that collects it, so
// the string must stay at the same address for as long as the surface can write.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The moment a document is written, in UTC ("2026-12-15T21:30:00Z"): now, or the
// SOURCE_DATE_EPOCH of the environment (seconds since 1970) for reproducible output.
std::string ExportDate() {
  std::time_t when = std::time(nullptr);
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch) {
    long long seconds = 0;
    const char* end = epoch + std::strlen(epoch);
    const auto [ptr, ec] = std::from_chars(epoch, end, seconds);
    // The value counts only if the whole text is a non-negative number. With "12x" parsing stops
    // before the end, and the current time stays in use.
    if (ec == std::errc() && ptr == end && seconds >= 0) when = static_cast<std::time_t>(seconds);
  }
  std::tm tm{};
  gmtime_r(&when, &tm);
  char text[32] = {};
  const size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return std::string(text, n);
}

// Rounds to the nearest dot: 210 mm at 600 dpi is 4960.6, so 4961.
int MmToDots(double mm, int dpi) { return static_cast<int>(std::lround(mm / 25.4 * dpi)); }

// A device context on a new cairo_t of the surface; the extra reference is dropped.
std::unique_ptr<CDC> MakeDC(cairo_surface_t* s, const CDeviceCaps& caps, double scale) {
  cairo_t* cr = cairo_create(s);
  // Applied before the CDC is made, so the context already carries the scale when the CDC receives
  // it.
  if (scale != 1.0) cairo_scale(cr, scale, scale);
  auto dc = std::make_unique<CDC>(cr, caps);
  cairo_destroy(cr);
  return dc;
}

}  // namespace

CDeviceCaps ScreenCaps(int width, int height) {
  CDeviceCaps caps;
  caps.width = caps.physWidth = width;
  caps.height = caps.physHeight = height;
  caps.bitsPixel = 24;
  return caps;
}

// ---- image

CImageSurface::CImageSurface(int width, int height, COLORREF background, int dpi) {
  m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, width), std::max(1, height));
  // CLR_INVALID as background leaves the new surface transparent.
  if (background != CLR_INVALID && cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS) {
    cairo_t* c = cairo_create(m_surface);
    cairo_set_source_rgb(c, GetRValue(background) / 255.0, GetGValue(background) / 255.0, GetBValue(background) / 255.0);
    cairo_paint(c);
    cairo_destroy(c);
  }
  CDeviceCaps caps;
  caps.dpiX = caps.dpiY = dpi;
  caps.width = caps.physWidth = width;
  caps.height = caps.physHeight = height;
  m_dc = MakeDC(m_surface, caps, 1.0);
}

CImageSurface::~CImageSurface() {
  m_dc.reset();
  cairo_surface_destroy(m_surface);
}

bool CImageSurface::IsValid() const { return cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS; }
int CImageSurface::Width() const { return cairo_image_surface_get_width(m_surface); }
int CImageSurface::Height() const { return cairo_image_surface_get_height(m_surface); }

COLORREF CImageSurface::GetPixel(int x, int y) const {
  if (!IsValid() || x < 0 || y < 0 || x >= Width() || y >= Height()) return CLR_INVALID;
  // Finishes pending drawing, so that the memory read below holds the current pixels.
  cairo_surface_flush(m_surface);
  const unsigned char* row = cairo_image_surface_get_data(m_surface) + y * cairo_image_surface_get_stride(m_surface);
  uint32_t v;
  // An ARGB32 pixel is a 32-bit number in the machine's own byte order. Copying it whole keeps
  // alpha in the top byte on any machine.
  std::memcpy(&v, row + x * 4, 4);
  const int a = static_cast<int>(v >> 24);
  int r = (v >> 16) & 255, g = (v >> 8) & 255, b = v & 255;
  if (a == 0) return RGB(0, 0, 0);
  // Colours are stored multiplied by alpha, and this undoes it: a stored red of 64 at alpha 128
  // gives 64 * 255 / 128 = 127. Alpha 0 was handled above, as it would divide by zero.
  if (a < 255) {
    r = r * 255 / a;
    g = g * 255 / a;
    b = b * 255 / a;
  }
  return RGB(r, g, b);
}

std::string CImageSurface::PngBytes() const {
  std::string bytes;
  cairo_surface_flush(m_surface);
  // Drops partial output, so an empty string means failure; SavePng tests for that.
  if (cairo_surface_write_to_png_stream(m_surface, AppendBytes, &bytes) != CAIRO_STATUS_SUCCESS) bytes.clear();
  return bytes;
}

bool CImageSurface::SavePng(const std::filesystem::path& file, std::string* error, int pixelsPerMetre) const {
  const std::string encoded = PngBytes();
  if (encoded.empty()) {
    if (error) *error = "the image could not be encoded";
    return false;
  }
  std::vector<std::uint8_t> bytes(encoded.begin(), encoded.end());
  // The result is not needed: if the resolution cannot be stated, the bytes are unchanged and the
  // picture is still written.
  if (pixelsPerMetre > 0) SetPngResolution(bytes, pixelsPerMetre);
  return WriteFileAtomically(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

// ---- PDF

CPdfDocument::CPdfDocument(std::filesystem::path file, int dpi) : m_file(std::move(file)), m_dpi(dpi > 0 ? dpi : 600) {}

CPdfDocument::~CPdfDocument() {
  m_dc.reset();
  if (m_cr) cairo_destroy(m_cr);
  if (m_surface) cairo_surface_destroy(m_surface);
}

void CPdfDocument::SetCreationDate(const std::string& isoDate) { m_date = isoDate; }
void CPdfDocument::SetTitle(const std::string& utf8Title) { m_title = utf8Title; }

CDC* CPdfDocument::StartPage(double widthMm, double heightMm) {
  if (m_closed || widthMm <= 0 || heightMm <= 0) return nullptr;
  // A page left open is ended here, which destroys its CDC; the pointer from the previous
  // StartPage must not be used after this call.
  if (m_dc) EndPage();
  const double wPt = widthMm / 25.4 * 72.0, hPt = heightMm / 25.4 * 72.0;
  // The surface waits for the first page because it needs a size. Date and title are read only
  // here, so they must be set before the first StartPage.
  if (!m_surface) {
    m_surface = cairo_pdf_surface_create_for_stream(AppendBytes, &m_bytes, wPt, hPt);
    if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) return nullptr;
    const std::string date = m_date.empty() ? ExportDate() : m_date;
    cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_CREATE_DATE, date.c_str());
    cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_MOD_DATE, date.c_str());
    if (!m_title.empty()) cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_TITLE, m_title.c_str());
    m_cr = cairo_create(m_surface);
  } else {
    // Cairo wants the size changed before anything is drawn on the page. The former page has
    // already been shown by EndPage.
    cairo_pdf_surface_set_size(m_surface, wPt, hPt);
  }
  CDeviceCaps caps;
  caps.dpiX = caps.dpiY = m_dpi;
  caps.width = caps.physWidth = MmToDots(widthMm, m_dpi);
  caps.height = caps.physHeight = MmToDots(heightMm, m_dpi);
  caps.printing = true;
  caps.pixelSnap = false;
  caps.bitsPixel = 24;
  // Paired with the restore in EndPage, so the scale and clip of one page do not carry over to the
  // next.
  cairo_save(m_cr);
  cairo_identity_matrix(m_cr);
  // Makes one unit one dot: at 600 dpi a dot is 0.12 of a PDF point.
  cairo_scale(m_cr, 72.0 / m_dpi, 72.0 / m_dpi);
  m_dc = std::make_unique<CDC>(m_cr, caps);
  ++m_pages;
  return m_dc.get();
}

bool CPdfDocument::EndPage() {
  if (!m_dc) return false;
  m_dc.reset();
  cairo_restore(m_cr);
  cairo_show_page(m_cr);
  return cairo_status(m_cr) == CAIRO_STATUS_SUCCESS;
}

bool CPdfDocument::Close(std::string* error) {
  if (m_closed) return false;
  if (m_dc) EndPage();
  // Set even when the steps below fail, so Close works once and StartPage gives null from here on.
  m_closed = true;
  if (!m_surface) {
    if (error) *error = "the document has no page";
    return false;
  }
  cairo_destroy(m_cr);
  m_cr = nullptr;
  // Finishing writes the rest of the document into m_bytes, which is complete only now. The status
  // is therefore checked after it and before the surface is destroyed.
  cairo_surface_finish(m_surface);
  const bool ok = cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(m_surface);
  m_surface = nullptr;
  if (!ok) {
    if (error) *error = "the PDF document could not be made";
    return false;
  }
  return WriteFileAtomically(m_file, m_bytes, error);
}

// ---- SVG

CSvgDocument::CSvgDocument(std::filesystem::path file, double widthMm, double heightMm, int dpi)
    : m_file(std::move(file)) {
  if (dpi <= 0) dpi = 96;
  m_surface = cairo_svg_surface_create_for_stream(AppendBytes, &m_bytes, widthMm / 25.4 * 72.0, heightMm / 25.4 * 72.0);
  CDeviceCaps caps;
  caps.dpiX = caps.dpiY = dpi;
  caps.width = caps.physWidth = MmToDots(widthMm, dpi);
  caps.height = caps.physHeight = MmToDots(heightMm, dpi);
  caps.pixelSnap = false;
  // The surface is measured in points, so at 96 dpi the scale is 0.75 and drawing can use dots.
  m_dc = MakeDC(m_surface, caps, 72.0 / dpi);
}

CSvgDocument::~CSvgDocument() {
  m_dc.reset();
  if (m_surface) cairo_surface_destroy(m_surface);
}

bool CSvgDocument::Close(std::string* error) {
  if (m_closed) return false;
  m_closed = true;
  m_dc.reset();
  cairo_surface_finish(m_surface);
  const bool ok = cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(m_surface);
  m_surface = nullptr;
  if (!ok) {
    if (error) *error = "the SVG picture could not be made";
    return false;
  }
  // Without a file name nothing is written and Close succeeds, with the picture left in m_bytes.
  return m_file.empty() || WriteFileAtomically(m_file, m_bytes, error);
}

// ---- measuring

namespace {
// The returned context holds the only reference to the surface, so destroying it frees both. The
// surface has the same 1920 by 1080 size that MeasureCaps reports.
cairo_t* MeasureCairo() {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A1, 1920, 1080);
  cairo_t* cr = cairo_create(s);
  cairo_surface_destroy(s);
  return cr;
}
CDeviceCaps MeasureCaps(int dpi) {
  CDeviceCaps caps = ScreenCaps(1920, 1080);
  caps.dpiX = caps.dpiY = dpi;
  return caps;
}
struct Owned {
  cairo_t* cr;
  Owned() : cr(MeasureCairo()) {}
  ~Owned() { cairo_destroy(cr); }
};
}  // namespace

// The temporary Owned keeps the context alive until the base constructor returns, then drops its
// reference.
CMeasureDC::CMeasureDC(int dpi) : CDC(Owned().cr, MeasureCaps(dpi)) { SetRendering(false); }

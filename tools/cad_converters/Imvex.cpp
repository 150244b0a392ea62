// Imvex: a DXF drawing to a PNG image.
#include <cairo.h>
#include <png.h>

#include <csetjmp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <vector>

#include "AtomicFile.h"
#include "ConverterRun.h"
#include "Converters.h"
#include "DxfReader.h"
#include "Surfaces.h"

namespace cad {

namespace {

namespace fs = std::filesystem;

const char kProgram[] = "Imvex";
const char kUsage[] = "png yes|no <pixels> <drawing> <png> <log>";
constexpr int kMinPixels = 16;
constexpr int kMaxPixels = 20000;
// Logical units per pixel: the drawing is placed in sixteenths of a pixel.
constexpr int kSub = 16;

// Draws entities one by one on a device context it does not own, so the context must outlive it.
// It relies on the caller's setup: sixteenths of a pixel as logical units, a null brush and a
// transparent background.
class ImageMaker {
 public:
  ImageMaker(CDC& dc, const Bounds& b, double scale, int margin, int penWidth)
      : m_dc(dc), m_b(b), m_scale(scale), m_margin(margin), m_penWidth(penWidth) {}

  void Add(const Entity& e) {
    // Wide polylines at their width, dashed and dotted lines as such.
    static const UINT kStyles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
    // Drawing units become logical units: a width of 0.5 at 4 pixels per unit gives 0.5 * 4 * 16 =
    // 32, which is two pixels.
    const double w = e.width * m_scale * kSub;
    // The comparison sends zero, negative and NaN widths to 0, and the cap comes before the cast,
    // so the value always fits an int.
    const int wide = w > 0 ? static_cast<int>(std::min(1e6, std::round(w))) : 0;
    // The line type is used as an index into kStyles, so the range is checked first; a value
    // outside it draws solid.
    const UINT style = e.lineType > kContinuous && e.lineType <= kDashDotDot ? kStyles[e.lineType] : PS_SOLID;
    CPen pen(style, std::max(m_penWidth, wide), RGB(0, 0, 0));
    CPen* oldPen = m_dc.SelectObject(&pen);
    Draw(e);
    // The pen is a local object, so the old one must be selected again before it goes out of
    // scope.
    if (oldPen) m_dc.SelectObject(oldPen);
  }

 private:
  void Draw(const Entity& e) {
    switch (e.kind) {
      case Kind::Line:
      case Kind::Polyline:
        Polyline(e);
        break;
      case Kind::Arc:
      case Kind::Circle: {
        const CPoint c = L(e.centre);
        const int r = static_cast<int>(std::lround(e.radius * m_scale * kSub));
        // An arc that runs all the way round is drawn as an ellipse, since its start and end would
        // fall on the same point.
        if (e.kind == Kind::Circle || Sweep(e.startAngle, e.endAngle) >= 360) {
          m_dc.Ellipse(c.x - r, c.y - r, c.x + r, c.y + r);
        } else {
          // The end points go through L like the centre does, so the flip of y is applied to them
          // too and the arc stays counterclockwise as seen.
          const CPoint s = L(PointOnCircle(e.centre, e.radius, e.startAngle));
          const CPoint t = L(PointOnCircle(e.centre, e.radius, e.endAngle));
          m_dc.Arc(c.x - r, c.y - r, c.x + r, c.y + r, s.x, s.y, t.x, t.y);
        }
        break;
      }
      case Kind::Text:
        Text(e);
        break;
    }
  }

  // A point of the drawing in logical units of the image (y down).
  CPoint L(const Point& p) const {
    // With a margin of 10, a scale of 2 and minX 100, x = 103 gives (10 + 6) * 16 = 256, or pixel
    // 16. The y line measures down from maxY, which lands on the top margin.
    const double x = (m_margin + (p.x - m_b.minX) * m_scale) * kSub;
    const double y = (m_margin + (m_b.maxY - p.y) * m_scale) * kSub;
    return CPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
  }

  void Polyline(const Entity& e) {
    std::vector<POINT> pts;
    for (const Point& p : FlattenedPoints(e, 3)) pts.push_back(L(p));
    if (e.filled && e.closed && pts.size() >= 3) {
      // A filled area has no outline, as in a CAD program: the joins that run to its
      // islands and back would show across them.
      CBrush black(RGB(0, 0, 0));
      CBrush* old = m_dc.SelectObject(&black);
      CPen none(PS_NULL, 0, RGB(0, 0, 0));
      CPen* oldPen = m_dc.SelectObject(&none);
      m_dc.Polygon(pts.data(), static_cast<int>(pts.size()));
      if (oldPen) m_dc.SelectObject(oldPen);
      if (old) m_dc.SelectObject(old);
      return;
    }
    if (pts.size() >= 2) m_dc.Polyline(pts.data(), static_cast<int>(pts.size()));
  }

  void Text(const Entity& e) {
    // The fonts have no narrow form: narrowed letters are drawn smaller.
    const double em = e.height * std::min(1.0, e.widthFactor) / kCapHeightPerEm * m_scale * kSub;
    // Written as a negation so that NaN is refused as well. Letters under a sixteenth of a pixel
    // are skipped, and the upper limit keeps the height within a LONG.
    if (!(em >= 1) || em > 1e8) return;
    LOGFONTW lf{};
    // A negative height asks GDI for an em of this size; a positive one would mean the whole
    // character cell.
    lf.lfHeight = -static_cast<LONG>(std::lround(em));
    lf.lfWeight = FW_NORMAL;
    // Escapement counts in tenths of a degree. The remainder first brings the angle into -180 to
    // 180, so 270 becomes -90 and then -900.
    lf.lfEscapement = static_cast<LONG>(std::lround(std::remainder(e.angle, 360.0) * 10));
    std::wcsncpy(lf.lfFaceName, L"Arial", LF_FACESIZE - 1);
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = m_dc.SelectObject(&font);
    const int align = DrawnHAlign(e);
    const UINT h = align == kCentre ? TA_CENTER : (align == kRight ? TA_RIGHT : TA_LEFT);
    // With baseline alignment the point given to TextOut lies on the baseline, which is what
    // FirstBaseline and the line pitch below count from.
    m_dc.SetTextAlign(TA_BASELINE | h);
    const std::vector<std::wstring> lines = TextLines(e.text);
    const double base = FirstBaseline(e);
    for (size_t i = 0; i < lines.size(); ++i) {
      const CPoint at = L(TextPoint(e, 0, base - kLinePitch * e.height * static_cast<double>(i)));
      m_dc.TextOut(at.x, at.y, CString(lines[i]));
    }
    if (old) m_dc.SelectObject(old);
  }

  CDC& m_dc;
  Bounds m_b;
  double m_scale;
  int m_margin;
  // Least pen width in logical units; Add widens it for wide polylines but never goes below it.
  int m_penWidth;
};

// libpng calls this for each piece of output; the io pointer is the string that EncodeGreyPng
// registered.
void AppendPngBytes(png_structp png, png_bytep data, png_size_t size) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}

// A PNG of 8-bit grey levels (with alpha), written in one pass with light compression:
// a large image of thin lines on white packs well and quickly so. libpng reports a
// failure by a long jump, so nothing here has a destructor.
bool EncodeGreyPng(const unsigned char* rows, int stride, int width, int height, bool alpha, std::string& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // setjmp returns 0 when first passed. A later libpng failure jumps back here with another value,
  // and the same branch then frees both structures.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_set_write_fn(png, &out, AppendPngBytes, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               alpha ? PNG_COLOR_TYPE_GRAY_ALPHA : PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 3);
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_write_info(png, info);
  // Rows are found by stride, not width, because cairo may pad the end of a row.
  for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(rows + static_cast<size_t>(y) * stride));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

int Fail(const fs::path& log, const std::string& why) { return FailedWithTextLog(kProgram, log, why); }

int Wrong(const fs::path& log, const std::string& why) { return WrongArgumentsLogged(kProgram, kUsage, log, why); }

}  // namespace

// Returns the bytes of the PNG, or an empty string with the reason in error. The longer side of
// the drawing takes the full pixel count and the other side follows from the scale.
std::string DrawPng(const Drawing& drawing, int pixels, bool white, std::string& error) {
  Bounds b;
  double side = 0;
  if (!FittingExtent(drawing, b, side, error)) return {};
  const double w = b.Width(), h = b.Height();
  // The margin is a hundredth of the size but at least one pixel; at the smallest size of 16 this
  // still leaves 14 pixels for the drawing.
  const int margin = std::max(1, pixels / 100);
  const double scale = (pixels - 2 * margin) / side;
  // For 1000 pixels the margin is 10; a drawing of 245 by 100 with side 245 has scale 980 / 245 =
  // 4, so the image is 1000 by 400 + 20 = 420.
  const int width = w >= h ? pixels : std::min(pixels, static_cast<int>(std::ceil(w * scale)) + 2 * margin);
  const int height = h > w ? pixels : std::min(pixels, static_cast<int>(std::ceil(h * scale)) + 2 * margin);

  // Black on nothing, in one byte a pixel: the coverage of the drawing.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  const auto noMemory = [&] {
    error = "There is not enough memory for an image of " + std::to_string(width) + " x " + std::to_string(height) +
            " pixels.";
    return std::string();
  };
  // On failure cairo returns a surface in an error state, not null, and that one has to be
  // destroyed too.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return noMemory();
  }
  cairo_t* cr = cairo_create(surface);
  {
    // The inner block ends the life of the CDC before the cairo context it draws on is destroyed.
    CDC dc(cr, ScreenCaps(width, height));
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(kSub, kSub);
    dc.SetViewportExt(1, 1);
    // One pixel up to a size of 2499, then growing with the image: 5000 pixels give 4 * 16 = 64
    // logical units.
    const int penWidth = std::max(1, pixels / 1250) * kSub;
    CPen pen(PS_SOLID, penWidth, RGB(0, 0, 0));
    dc.SelectObject(&pen);
    dc.SelectStockObject(NULL_BRUSH);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    ImageMaker maker(dc, b, scale, margin, penWidth);
    for (const Entity& e : drawing.entities) maker.Add(e);
  }
  cairo_destroy(cr);
  // cairo requires a flush before the pixels are read directly, or pending drawing could be
  // missing from them.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);

  // On white: grey levels; else black with the coverage as its opacity.
  std::vector<unsigned char> pairs;
  const unsigned char* rows = data;
  int rowStride = stride;
  if (white) {
    // Inverted in place, without a second buffer: coverage 0 becomes 255 (white) and 255 becomes 0
    // (black). The padding of a row is not touched.
    for (int y = 0; y < height; ++y)
      for (unsigned char* p = data + static_cast<size_t>(y) * stride, *end = p + width; p < end; ++p) *p = 255 - *p;
  } else {
    // resize fills with zeros, so the grey byte of each pair is already black and only the second
    // byte, the opacity, is set.
    pairs.resize(static_cast<size_t>(width) * height * 2);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pairs[(static_cast<size_t>(y) * width + x) * 2 + 1] = data[static_cast<size_t>(y) * stride + x];
    rows = pairs.data();
    rowStride = width * 2;
  }
  std::string png;
  // A failed encoding may leave the first bytes in the string; clearing them lets an empty result
  // mean failure.
  if (!EncodeGreyPng(rows, rowStride, width, height, !white, png)) png.clear();
  // Not earlier: on white, rows points into the surface's own memory.
  cairo_surface_destroy(surface);
  if (png.empty()) error = "The image could not be encoded.";
  return png;
}

int RunImvex(const std::vector<std::string>& args) {
  if (args.size() != 6) return WrongArguments(kProgram, kUsage, "six arguments expected");
  // Until the log path is known to be present, errors cannot go to the log; from here on Wrong and
  // Fail write them there.
  if (args[5].empty()) return WrongArguments(kProgram, kUsage, "the log path is empty");
  const fs::path log = ArgumentPath(args[5]);
  if (args[0] != "png") return Wrong(log, "the output form \"" + args[0] + "\" is not \"png\".");
  if (args[1] != "yes" && args[1] != "no") return Wrong(log, "\"" + args[1] + "\" is neither \"yes\" nor \"no\".");
  int pixels = 0;
  // The message spells out the limits, so it has to change together with kMinPixels and
  // kMaxPixels.
  if (!ParseCount(args[2], kMinPixels, kMaxPixels, pixels))
    return Wrong(log, "the size \"" + args[2] + "\" is no whole number of pixels from 16 to 20000.");
  if (args[3].empty() || args[4].empty()) return Wrong(log, "the drawing or the image path is empty.");
  const fs::path drawingPath = ArgumentPath(args[3]);
  const fs::path png = ArgumentPath(args[4]);

  Drawing drawing;
  std::string error;
  if (!ReadDxfFile(drawingPath, drawing, error)) return Fail(log, error);
  const std::string image = DrawPng(drawing, pixels, args[1] == "yes", error);
  if (image.empty()) return Fail(log, error);
  std::string why;
  if (!WriteFileAtomically(png, image, &why))
    return Fail(log, "The image " + ShownPath(png) + " cannot be written: " + why);
  const std::string leftOut = LeftOutLine(drawing);
  // If the log cannot be written the run counts as failed, although the image is already in place.
  return WriteTextLog(log, leftOut.empty() ? "ok" : "ok\n" + leftOut) ? kExitConverted : kExitFailed;
}

}  // namespace cad

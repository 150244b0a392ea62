/*
 * Turns encoded image files into RGBA pixels, encodes pixels again and draws them with cairo.
 * Decode and CreateFromRgba fill a fresh Data block and put it in m_data only when everything has
 * succeeded; each failure goes through Fail, which drops the image held before and records the
 * reason. The encoded source bytes are kept next to the pixels, so that Encode can return them
 * unchanged for the same format. A metafile yields a size but no pixels, and DrawImageStretched
 * shows a placeholder for it. The cairo surface is built from the pixels at the first request and
 * then shared.
 */
#include "RasterImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string_view>

#include "AtomicFile.h"
#include "ImageCodecs.h"

// One image's content. It is filled completely before m_data refers to it and then stays as it is,
// apart from the surface, which is created later.
struct RasterImage::Data {
  int width = 0;
  int height = 0;
  int type = kImageUnknown;
  bool hasPixels = false;
  bool hasAlpha = false;
  // Four bytes per pixel in the order R, G, B, A, rows without padding, colours not multiplied by
  // alpha. Empty for a metafile.
  std::vector<std::uint8_t> rgba;
  // The encoded bytes as they were decoded; empty for an image made by CreateFromRgba.
  std::vector<std::uint8_t> source;

  // Mutable because the const CreateCairoSurface fills them in on first use.
  mutable std::once_flag surfaceOnce;
  mutable cairo_surface_t* surface = nullptr;

  ~Data() {
    // Gives up only this block's reference; a surface handed out earlier lives on until its
    // receiver destroys it.
    if (surface) cairo_surface_destroy(surface);
  }
};

namespace imagecodec {

// Takes 64-bit values so that a codec can pass sizes from a file header before narrowing them. The
// sides are tested before the product, so an oversized side never reaches the multiplication.
ImageStatus CheckDimensions(std::int64_t width, std::int64_t height) {
  if (width <= 0 || height <= 0) return ImageStatus::Damaged;
  if (width > RasterImage::kMaxDimension || height > RasterImage::kMaxDimension ||
      width * height > RasterImage::kMaxPixels)
    return ImageStatus::TooLarge;
  return ImageStatus::Ok;
}

// Expects dimensions that passed CheckDimensions, as a negative one would turn into a huge size_t.
// The pixels start as transparent black. When memory runs out it returns false instead of throwing
// and leaves width and height untouched.
bool Allocate(Decoded& out, int width, int height) {
  try {
    out.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  } catch (...) {
    out.rgba.clear();
    return false;
  }
  out.width = width;
  out.height = height;
  return true;
}

}  // namespace imagecodec

namespace {

// Gives the getters something to refer to when there is no image.
const std::vector<std::uint8_t> kNoBytes;

bool StartsWith(const std::uint8_t* d, std::size_t size, std::initializer_list<int> sig) {
  // Comes first so that short data is rejected before any byte is read past its end.
  if (size < sig.size()) return false;
  std::size_t i = 0;
  for (int b : sig)
    if (d[i++] != b) return false;
  return true;
}

// The largest file that Load reads: anything bigger exceeds the pixel limit anyway,
// except for a metafile, which has no business being that large either.
constexpr std::uintmax_t kMaxFileSize = 512u * 1024u * 1024u;

}  // namespace

int DetectImageFormat(const void* data, std::size_t size) {
  const auto* d = static_cast<const std::uint8_t*>(data);
  if (!d || size < 2) return kImageUnknown;
  if (StartsWith(d, size, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})) return kImagePng;
  if (StartsWith(d, size, {0x8A, 'M', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}) ||
      StartsWith(d, size, {0x8B, 'J', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}))
    return kImageMng;
  if (StartsWith(d, size, {0xFF, 0xD8, 0xFF})) return kImageJpeg;
  if (StartsWith(d, size, {'G', 'I', 'F', '8', '7', 'a'}) || StartsWith(d, size, {'G', 'I', 'F', '8', '9', 'a'}))
    return kImageGif;
  if (StartsWith(d, size, {'I', 'I', 42, 0}) || StartsWith(d, size, {'M', 'M', 0, 42}) ||
      StartsWith(d, size, {'I', 'I', 43, 0}) || StartsWith(d, size, {'M', 'M', 0, 43}))
    return kImageTiff;
  if (StartsWith(d, size, {0, 0, 0, 0x0C, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A}) ||
      StartsWith(d, size, {0xFF, 0x4F, 0xFF, 0x51}))
    return kImageJpeg2000;
  if (StartsWith(d, size, {0xD7, 0xCD, 0xC6, 0x9A})) return kImageWmf;
  // A metafile without the placeable header: type 1 or 2, a header of 9 words, version 1 or 3.
  if (size >= 6 && (d[0] == 1 || d[0] == 2) && d[1] == 0 && d[2] == 9 && d[3] == 0 && d[4] == 0 &&
      (d[5] == 1 || d[5] == 3))
    return kImageWmf;
  // Two letters match easily by chance, so this test comes last and also asks for a minimum
  // length.
  if (size >= 26 && d[0] == 'B' && d[1] == 'M') return kImageBmp;
  return kImageUnknown;
}

// Returns false so that callers can report and leave in one statement. The previous image is gone
// afterwards.
bool RasterImage::Fail(ImageStatus status) {
  m_data.reset();
  m_status = status;
  return false;
}

void RasterImage::Clear() {
  m_data.reset();
  m_status = ImageStatus::NoData;
}

// The leading bytes decide the format, and formatHint counts only when they are not recognised:
// PNG data passed with a JPEG hint is decoded as PNG. The data may be this image's own source
// bytes, because they are copied before m_data is replaced.
bool RasterImage::Decode(const void* data, std::size_t size, int formatHint) {
  using namespace imagecodec;
  if (!data || size == 0) return Fail(ImageStatus::NoData);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  int format = DetectImageFormat(bytes, size);
  if (format == kImageUnknown) format = formatHint;

  auto d = std::make_shared<Data>();
  Decoded img;
  ImageStatus st = ImageStatus::UnknownFormat;
  try {
    switch (format) {
      case kImagePng: st = DecodePng(bytes, size, img); break;
      case kImageJpeg: st = DecodeJpeg(bytes, size, img); break;
      case kImageGif: st = DecodeGif(bytes, size, img); break;
      case kImageBmp: st = DecodeBmp(bytes, size, img); break;
      case kImageTiff: st = DecodeTiff(bytes, size, img); break;
      case kImageJpeg2000: st = DecodeJpeg2000(bytes, size, img); break;
      case kImageMng: st = DecodeMng(bytes, size, img); break;
      // Only the size is read; the drawing itself is not rendered.
      case kImageWmf: st = ReadWmfSize(bytes, size, img.width, img.height); break;
      default: st = ImageStatus::UnknownFormat; break;
    }
    // Inside the try block, so that running out of memory for this copy is reported like a failed
    // decode.
    if (st == ImageStatus::Ok) d->source.assign(bytes, bytes + size);
  } catch (const std::bad_alloc&) {
    st = ImageStatus::TooLarge;
  }
  if (st != ImageStatus::Ok) return Fail(st);

  d->width = img.width;
  d->height = img.height;
  d->type = format;
  d->hasPixels = format != kImageWmf;
  if (d->hasPixels) {
    d->rgba = std::move(img.rgba);
    // Looks at the alpha bytes (3, 7, 11 and so on) and stops at the first that is not 255. An
    // image with an alpha channel that is opaque throughout therefore counts as having none.
    for (std::size_t i = 3; i < d->rgba.size() && !d->hasAlpha; i += 4) d->hasAlpha = d->rgba[i] != 255;
  }
  m_data = std::move(d);
  m_status = ImageStatus::Ok;
  return true;
}

bool RasterImage::Load(const std::filesystem::path& path, int formatHint) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return Fail(ImageStatus::IoError);
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (size > kMaxFileSize) return Fail(ImageStatus::TooLarge);
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(ImageStatus::IoError);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  // An empty file skips the read and is reported by Decode as NoData.
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
    return Fail(ImageStatus::IoError);
  return Decode(bytes.data(), bytes.size(), formatHint);
}

// Copies the pixels, so the caller keeps its buffer. The stride is in bytes, and 0 means rows
// without gaps. With width 3 a row has 12 bytes; a stride of 16 then skips 4 bytes after each row.
bool RasterImage::CreateFromRgba(int width, int height, const std::uint8_t* rgba, std::size_t stride) {
  if (!rgba) return Fail(ImageStatus::NoData);
  const ImageStatus st = imagecodec::CheckDimensions(width, height);
  if (st != ImageStatus::Ok) return Fail(st);
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  if (stride == 0) stride = row;
  if (stride < row) return Fail(ImageStatus::Damaged);
  auto d = std::make_shared<Data>();
  try {
    d->rgba.resize(row * static_cast<std::size_t>(height));
  } catch (const std::bad_alloc&) {
    return Fail(ImageStatus::TooLarge);
  }
  for (int y = 0; y < height; ++y) std::memcpy(d->rgba.data() + row * y, rgba + stride * y, row);
  d->width = width;
  d->height = height;
  // There are no source bytes, so encoding to PNG still goes through the encoder.
  d->type = kImagePng;
  d->hasPixels = true;
  for (std::size_t i = 3; i < d->rgba.size() && !d->hasAlpha; i += 4) d->hasAlpha = d->rgba[i] != 255;
  m_data = std::move(d);
  m_status = ImageStatus::Ok;
  return true;
}

int RasterImage::GetWidth() const { return m_data ? m_data->width : 0; }
int RasterImage::GetHeight() const { return m_data ? m_data->height : 0; }
int RasterImage::GetType() const { return m_data ? m_data->type : kImageUnknown; }
bool RasterImage::HasPixels() const { return m_data && m_data->hasPixels; }
bool RasterImage::HasAlpha() const { return m_data && m_data->hasAlpha; }
// The reference is good only while this image's data exists; Clear, a new Decode or a failed one
// can end it.
const std::vector<std::uint8_t>& RasterImage::GetRgba() const { return m_data ? m_data->rgba : kNoBytes; }
const std::vector<std::uint8_t>& RasterImage::GetSourceBytes() const { return m_data ? m_data->source : kNoBytes; }

ImageRgba RasterImage::GetPixel(int x, int y) const {
  if (!HasPixels() || x < 0 || y < 0 || x >= m_data->width || y >= m_data->height) return {};
  // Four bytes per pixel: in an image 10 wide, pixel (2, 3) starts at (3 * 10 + 2) * 4 = 128.
  const std::uint8_t* p = m_data->rgba.data() + (static_cast<std::size_t>(y) * m_data->width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

bool RasterImage::Encode(int format, std::vector<std::uint8_t>& out, int jpegQuality, ImageStatus* status) const {
  using namespace imagecodec;
  ImageStatus st = ImageStatus::NoData;
  out.clear();
  if (m_data) {
    // The original bytes go out without another lossy round, and jpegQuality has no effect on
    // them. This is also the one way a metafile can be encoded.
    if (format == m_data->type && !m_data->source.empty()) {
      out = m_data->source;
      st = ImageStatus::Ok;
    } else if (!m_data->hasPixels) {
      st = ImageStatus::Unsupported;
    } else {
      const PixelView view{m_data->width, m_data->height, m_data->rgba.data(), m_data->hasAlpha, m_pixelsPerMetre};
      try {
        switch (format) {
          case kImagePng: st = EncodePng(view, out); break;
          case kImageJpeg: st = EncodeJpeg(view, jpegQuality, out); break;
          case kImageBmp: st = EncodeBmp(view, out); break;
          case kImageGif: st = EncodeGif(view, out); break;
          default: st = ImageStatus::Unsupported; break;
        }
      } catch (const std::bad_alloc&) {
        st = ImageStatus::TooLarge;
      }
    }
  }
  // An encoder may have written part of its output before it failed.
  if (st != ImageStatus::Ok) out.clear();
  if (status) *status = st;
  return st == ImageStatus::Ok;
}

bool RasterImage::Save(const std::filesystem::path& path, int format, int jpegQuality, ImageStatus* status) const {
  std::vector<std::uint8_t> bytes;
  // Nothing is written when encoding fails, and status already holds the reason.
  if (!Encode(format, bytes, jpegQuality, status)) return false;
  const bool ok = WriteFileAtomically(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (status) *status = ok ? ImageStatus::Ok : ImageStatus::IoError;
  return ok;
}

// Each successful call returns a new reference that the caller must destroy.
cairo_surface_t* RasterImage::CreateCairoSurface() const {
  if (!HasPixels()) return nullptr;
  const Data& d = *m_data;
  // Threads asking at the same time wait for a single conversion. A surface that could not be
  // created is not tried again: this image then keeps returning null.
  std::call_once(d.surfaceOnce, [&d] {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, d.width, d.height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      // On failure cairo returns an error surface rather than null, and it has to be released as
      // well.
      cairo_surface_destroy(s);
      return;
    }
    cairo_surface_flush(s);
    unsigned char* base = cairo_image_surface_get_data(s);
    // cairo chooses the row length, which need not equal width * 4.
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < d.height; ++y) {
      auto* dst = reinterpret_cast<std::uint32_t*>(base + static_cast<std::size_t>(stride) * y);
      const std::uint8_t* src = d.rgba.data() + static_cast<std::size_t>(y) * d.width * 4;
      for (int x = 0; x < d.width; ++x, src += 4) {
        const std::uint32_t a = src[3];
        // ARGB32 wants colours multiplied by alpha. Adding 127 rounds to the nearest value: 200 at
        // alpha 128 gives (25600 + 127) / 255 = 100, and at alpha 255 the colour is unchanged.
        auto pm = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        // Written as a whole 32-bit word, since cairo defines this format in the machine's own
        // byte order.
        dst[x] = (a << 24) | (pm(src[0]) << 16) | (pm(src[1]) << 8) | pm(src[2]);
      }
    }
    // Needed after writing to the pixels directly, so that cairo does not use stale cached
    // content.
    cairo_surface_mark_dirty(s);
    d.surface = s;
  });
  return d.surface ? cairo_surface_reference(d.surface) : nullptr;
}

namespace {

// A light grey box with a frame and its diagonals, for an image that cannot be shown.
void DrawPlaceholder(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
  // Keeps the rectangle in the path, so the stroke below draws the frame together with the
  // diagonals.
  cairo_fill_preserve(cr);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + w, y + h);
  cairo_move_to(cr, x + w, y);
  cairo_line_to(cr, x, y + h);
  cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
  cairo_identity_matrix(cr);  // a one-pixel line at any scale
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace

// A negative w or h mirrors the image, which then extends left of x or above y. A zero size is
// refused because its scale has no inverse and would put cr into an error state.
void DrawImageStretched(cairo_t* cr, const RasterImage& image, double x, double y, double w, double h) {
  if (!cr || !image.IsValid() || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h) ||
      w == 0.0 || h == 0.0)
    return;
  if (!image.HasPixels()) {
    DrawPlaceholder(cr, x, y, w, h);
    return;
  }
  cairo_surface_t* surface = image.CreateCairoSurface();
  if (!surface) return;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // From here on one unit is one image pixel: an image 200 wide drawn with w = 50 is scaled by
  // 0.25, and the rectangle below covers exactly w by h.
  cairo_scale(cr, w / image.GetWidth(), h / image.GetHeight());
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);  // no fading at the edges
  cairo_set_source(cr, pattern);
  cairo_rectangle(cr, 0, 0, image.GetWidth(), image.GetHeight());
  cairo_fill(cr);
  cairo_pattern_destroy(pattern);
  cairo_restore(cr);
  // Releases the reference from CreateCairoSurface; the image keeps its own for the next drawing.
  cairo_surface_destroy(surface);
}

// TIFF through libtiff, read from memory with this file's own quiet error handlers
// (nothing goes to the console, and other users of libtiff keep theirs).
#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>

#include "ImageCodecs.h"

namespace imagecodec {
namespace {

// Read position over bytes the caller owns. It sits on DecodeTiff's stack and libtiff holds a
// pointer to it, so it has to outlive the open TIFF handle.
struct TiffSource {
  const std::uint8_t* data;
  toff_t size;
  toff_t pos;
};

tmsize_t TiffRead(thandle_t h, void* buf, tmsize_t len) {
  auto* s = static_cast<TiffSource*>(h);
  // A seek may leave pos beyond size; testing that first keeps the unsigned size - pos below from
  // wrapping to a huge length.
  if (len <= 0 || s->pos >= s->size) return 0;
  const toff_t n = std::min<toff_t>(static_cast<toff_t>(len), s->size - s->pos);
  std::memcpy(buf, s->data + s->pos, n);
  s->pos += n;
  return static_cast<tmsize_t>(n);
}
tmsize_t TiffWrite(thandle_t, void*, tmsize_t) { return -1; }
toff_t TiffSeek(thandle_t h, toff_t off, int whence) {
  auto* s = static_cast<TiffSource*>(h);
  toff_t base = 0;
  if (whence == SEEK_CUR)
    base = s->pos;
  else if (whence == SEEK_END)
    base = s->size;
  // Offsets arrive unsigned; a backward move wraps around, which this sum undoes.
  s->pos = base + off;
  return s->pos;
}
int TiffClose(thandle_t) { return 0; }
toff_t TiffSize(thandle_t h) { return static_cast<TiffSource*>(h)->size; }
// Hands libtiff the caller's own memory instead of a copy, which is why TiffUnmap has nothing to
// release.
int TiffMap(thandle_t h, void** base, toff_t* size) {
  auto* s = static_cast<TiffSource*>(h);
  *base = const_cast<std::uint8_t*>(s->data);
  *size = s->size;
  return 1;
}
void TiffUnmap(thandle_t, void*, toff_t) {}

// A non-zero return tells libtiff the message is dealt with, so its process-wide handlers are not
// called.
int QuietTiffHandler(TIFF*, void*, const char*, const char*, va_list) { return 1; }

}  // namespace

ImageStatus DecodeTiff(const std::uint8_t* data, std::size_t size, Decoded& out) {
  TiffSource src{data, size, 0};
  TIFFOpenOptions* opts = TIFFOpenOptionsAlloc();
  if (!opts) return ImageStatus::TooLarge;
  TIFFOpenOptionsSetErrorHandlerExtR(opts, QuietTiffHandler, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(opts, QuietTiffHandler, nullptr);
  // Caps a single allocation inside libtiff at four bytes for each of kMaxPixels pixels, whatever
  // sizes the file states.
  TIFFOpenOptionsSetMaxSingleMemAlloc(opts, static_cast<tmsize_t>(RasterImage::kMaxPixels * 4));
  TIFF* tif = TIFFClientOpenExt("memory", "r", &src, TiffRead, TiffWrite, TiffSeek, TiffClose, TiffSize, TiffMap,
                                TiffUnmap, opts);
  TIFFOpenOptionsFree(opts);
  if (!tif) return ImageStatus::Damaged;

  ImageStatus st = ImageStatus::Damaged;
  std::uint32_t w = 0, h = 0;
  char message[1024] = {0};
  if (TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w) && TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h)) {
    // The size check comes before the raster is allocated, as w and h are whatever the file
    // states.
    st = CheckDimensions(w, h);
    if (st == ImageStatus::Ok && !TIFFRGBAImageOK(tif, message)) st = ImageStatus::Unsupported;
    if (st == ImageStatus::Ok) {
      std::vector<std::uint32_t> raster;
      try {
        raster.resize(static_cast<std::size_t>(w) * h);
      } catch (...) {
        st = ImageStatus::TooLarge;
      }
      // ORIENTATION_TOPLEFT puts the top row first, as Decoded needs; out is sized after the read
      // has succeeded.
      if (st == ImageStatus::Ok &&
          (!TIFFReadRGBAImageOriented(tif, w, h, raster.data(), ORIENTATION_TOPLEFT, 1) ||
           !Allocate(out, static_cast<int>(w), static_cast<int>(h))))
        st = ImageStatus::Damaged;
      if (st == ImageStatus::Ok) {
        // libtiff hands back premultiplied ABGR words; the image keeps straight RGBA.
        for (std::size_t i = 0; i < raster.size(); ++i) {
          const std::uint32_t v = raster[i];
          std::uint8_t* p = out.rgba.data() + i * 4;
          const unsigned a = TIFFGetA(v);
          unsigned r = TIFFGetR(v), g = TIFFGetG(v), b = TIFFGetB(v);
          // Divides colour by alpha, rounding to nearest: red 64 at alpha 128 gives (16320 + 64) /
          // 128 = 128. Alpha 0 would divide by zero and 255 changes nothing; the cap at 255 covers
          // a colour larger than its alpha.
          if (a != 0 && a != 255) {
            r = std::min(255u, (r * 255 + a / 2) / a);
            g = std::min(255u, (g * 255 + a / 2) / a);
            b = std::min(255u, (b * 255 + a / 2) / a);
          }
          p[0] = static_cast<std::uint8_t>(r);
          p[1] = static_cast<std::uint8_t>(g);
          p[2] = static_cast<std::uint8_t>(b);
          p[3] = static_cast<std::uint8_t>(a);
        }
      }
    }
  }
  TIFFClose(tif);
  return st;
}

}  // namespace imagecodec

// JPEG through libjpeg(-turbo). libjpeg reports fatal errors by calling error_exit,
// which here jumps back to the function that set up the decoder; those functions hold
// no C++ objects with destructors, so the jump skips nothing that needs cleaning.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jerror.h>
#include <jpeglib.h>

#include "ImageCodecs.h"

namespace imagecodec {
namespace {

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  volatile ImageStatus status;  // read after the jump
};

void OnJpegError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  std::longjmp(err->jump, 1);
}

// Warnings are quiet, except that data ending before the image is complete counts as
// damage: a truncated file gives no image rather than one half grey.
void OnJpegMessage(j_common_ptr cinfo, int level) {
  if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) OnJpegError(cinfo);
}

void QuietOutput(j_common_ptr) {}

void InitError(JpegError& err) {
  jpeg_std_error(&err.mgr);
  err.mgr.error_exit = OnJpegError;
  err.mgr.emit_message = OnJpegMessage;
  err.mgr.output_message = QuietOutput;
  err.status = ImageStatus::Damaged;
}

inline std::uint8_t Mul255(unsigned a, unsigned b) { return static_cast<std::uint8_t>((a * b + 127) / 255); }

}  // namespace

ImageStatus DecodeJpeg(const std::uint8_t* data, std::size_t size, Decoded& out) {
  if (size == 0 || size > 0xFFFFFFFFu) return ImageStatus::Damaged;
  jpeg_decompress_struct cinfo;
  JpegError err;
  InitError(err);
  cinfo.err = &err.mgr;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return err.status;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  err.status = CheckDimensions(cinfo.image_width, cinfo.image_height);
  if (err.status != ImageStatus::Ok) {
    jpeg_destroy_decompress(&cinfo);
    return err.status;
  }
  err.status = ImageStatus::Damaged;
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  jpeg_start_decompress(&cinfo);
  const int w = static_cast<int>(cinfo.output_width), h = static_cast<int>(cinfo.output_height);
  if (CheckDimensions(w, h) != ImageStatus::Ok || !Allocate(out, w, h)) {
    jpeg_destroy_decompress(&cinfo);
    return ImageStatus::TooLarge;
  }
  const bool inverted = cinfo.saw_Adobe_marker;  // Adobe stores CMYK inverted
  while (cinfo.output_scanline < cinfo.output_height) {
    std::uint8_t* row = out.rgba.data() + static_cast<std::size_t>(cinfo.output_scanline) * w * 4;
    JSAMPROW rows[1] = {row};
    if (jpeg_read_scanlines(&cinfo, rows, 1) != 1) OnJpegError(reinterpret_cast<j_common_ptr>(&cinfo));
    if (cmyk) {
      // Four bytes a pixel either way: turn C, M, Y, K into R, G, B, opaque.
      for (int x = 0; x < w; ++x) {
        std::uint8_t* p = row + x * 4;
        unsigned c = p[0], m = p[1], y = p[2], k = p[3];
        if (!inverted) {
          c = 255 - c;
          m = 255 - m;
          y = 255 - y;
          k = 255 - k;
        }
        p[0] = Mul255(c, k);
        p[1] = Mul255(m, k);
        p[2] = Mul255(y, k);
        p[3] = 255;
      }
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return ImageStatus::Ok;
}

namespace {

struct JpegOutput {
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
};

// Writes rgbRows (3 bytes a pixel) into output; false on a libjpeg error.
bool CompressRgb(const std::uint8_t* rgb, int width, int height, int quality, JpegOutput* output) {
  jpeg_compress_struct cinfo;
  JpegError err;
  InitError(err);
  cinfo.err = &err.mgr;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, &output->buffer, &output->size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW rows[1] = {const_cast<JSAMPLE*>(rgb + static_cast<std::size_t>(cinfo.next_scanline) * width * 3)};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

ImageStatus EncodeJpeg(const PixelView& view, int quality, std::vector<std::uint8_t>& out) {
  if (!view.rgba || CheckDimensions(view.width, view.height) != ImageStatus::Ok) return ImageStatus::NoData;
  if (quality < 1) quality = 1;
  if (quality > 100) quality = 100;
  // No transparency in JPEG: lay the image on white.
  const std::size_t n = static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height);
  std::vector<std::uint8_t> rgb(n * 3);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t* p = view.rgba + i * 4;
    const unsigned a = p[3];
    for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = static_cast<std::uint8_t>((p[c] * a + 255 * (255 - a) + 127) / 255);
  }
  JpegOutput output;
  const bool ok = CompressRgb(rgb.data(), view.width, view.height, quality, &output);
  if (ok && output.buffer) out.assign(output.buffer, output.buffer + output.size);
  std::free(output.buffer);
  return ok ? ImageStatus::Ok : ImageStatus::Damaged;
}

}  // namespace imagecodec

// PNG through libpng's simplified interface, which catches libpng's errors itself.
#include <png.h>
#include <zlib.h>

#include <cstring>

#include "ImageCodecs.h"
#include "RasterImage.h"

namespace imagecodec {

// Converts between PNG bytes and RGBA pixels, and sets the resolution in finished PNG data.
// Decoding reads the header, checks the dimensions and allocates before the pixels are read.
// Encoding asks libpng for the size, writes into a buffer of that size, and then has the
// resolution chunk spliced in by walking the chunk list. Error paths release the png_image before
// returning.
ImageStatus DecodePng(const std::uint8_t* data, std::size_t size, Decoded& out) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, data, size)) {
    png_image_free(&img);
    return ImageStatus::Damaged;
  }
  const ImageStatus dims = CheckDimensions(img.width, img.height);
  if (dims != ImageStatus::Ok) {
    png_image_free(&img);
    return dims;
  }
  // Set after the header is read, because that call fills in the file's own format.
  img.format = PNG_FORMAT_RGBA;
  if (!Allocate(out, static_cast<int>(img.width), static_cast<int>(img.height))) {
    png_image_free(&img);
    return ImageStatus::TooLarge;
  }
  // A row stride of 0 means tightly packed rows, matching the RGBA buffer.
  const int ok = png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr);
  png_image_free(&img);
  return ok && PNG_IMAGE_FAILED(img) == 0 ? ImageStatus::Ok : ImageStatus::Damaged;
}

ImageStatus EncodePng(const PixelView& view, std::vector<std::uint8_t>& out) {
  if (!view.rgba || CheckDimensions(view.width, view.height) != ImageStatus::Ok) return ImageStatus::NoData;
  // Opaque images are written as RGB, a quarter smaller.
  std::vector<std::uint8_t> rgb;
  const void* pixels = view.rgba;
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(view.width);
  img.height = static_cast<png_uint_32>(view.height);
  img.format = PNG_FORMAT_RGBA;
  // The flag alone decides; alpha values are not looked at. rgb is declared outside this block
  // because pixels points into it until the last write.
  if (!view.hasAlpha) {
    const std::size_t n = static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height);
    rgb.resize(n * 3);
    for (std::size_t i = 0; i < n; ++i) {
      rgb[i * 3] = view.rgba[i * 4];
      rgb[i * 3 + 1] = view.rgba[i * 4 + 1];
      rgb[i * 3 + 2] = view.rgba[i * 4 + 2];
    }
    pixels = rgb.data();
    img.format = PNG_FORMAT_RGB;
  }
  png_alloc_size_t size = 0;
  // With a null buffer libpng only works out the size needed.
  if (!png_image_write_to_memory(&img, nullptr, &size, 0, pixels, 0, nullptr) || size == 0) {
    png_image_free(&img);
    return ImageStatus::Damaged;
  }
  out.resize(size);
  if (!png_image_write_to_memory(&img, out.data(), &size, 0, pixels, 0, nullptr)) {
    png_image_free(&img);
    out.clear();
    return ImageStatus::Damaged;
  }
  // The second call updates size to the bytes really written, so any surplus is trimmed.
  out.resize(size);
  png_image_free(&img);
  // The result is ignored: if no chunk can be placed, the PNG is left as encoded.
  if (view.pixelsPerMetre > 0) SetPngResolution(out, view.pixelsPerMetre);
  return ImageStatus::Ok;
}

}  // namespace imagecodec

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t ReadBe32(const std::uint8_t* p) {
  // Widening before the shift keeps a top byte of 0x80 or more out of the sign bit of int.
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void WriteBe32(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v >> 24);
  p[1] = static_cast<std::uint8_t>(v >> 16);
  p[2] = static_cast<std::uint8_t>(v >> 8);
  p[3] = static_cast<std::uint8_t>(v);
}

}  // namespace

bool SetPngResolution(std::vector<std::uint8_t>& png, int pixelsPerMetre) {
  if (pixelsPerMetre <= 0 || png.size() < 8 || std::memcmp(png.data(), kPngSignature, 8) != 0) return false;
  // The chunk: length, "pHYs", the pixels per unit across and down, the unit (1, the
  // metre), and the CRC of type and data.
  std::uint8_t chunk[21];
  // The length counts data only, 4 + 4 + 1 = 9; with length, type and CRC fields the chunk takes
  // 21 bytes.
  WriteBe32(chunk, 9);
  std::memcpy(chunk + 4, "pHYs", 4);
  WriteBe32(chunk + 8, static_cast<std::uint32_t>(pixelsPerMetre));
  WriteBe32(chunk + 12, static_cast<std::uint32_t>(pixelsPerMetre));
  chunk[16] = 1;
  // Covers 4 type bytes and 9 data bytes, not the length, and must follow the writes above.
  WriteBe32(chunk + 17, static_cast<std::uint32_t>(crc32(0L, chunk + 4, 13)));
  // Replaces the chunk there is, or goes before the first image data.
  size_t at = 8;
  while (at + 12 <= png.size()) {
    const std::uint32_t length = ReadBe32(png.data() + at);
    const char* type = reinterpret_cast<const char*>(png.data() + at + 4);
    // Subtracting avoids overflow from a huge length; the loop condition guarantees at least 12
    // bytes remain.
    if (length > png.size() - at - 12) return false;
    // An equal length means an equal chunk size, so it can be overwritten in place.
    if (std::memcmp(type, "pHYs", 4) == 0 && length == 9) {
      std::memcpy(png.data() + at, chunk, sizeof chunk);
      return true;
    }
    if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0) {
      if (at == 8) return false;  // no header before it
      png.insert(png.begin() + static_cast<std::ptrdiff_t>(at), chunk, chunk + sizeof chunk);
      return true;
    }
    // Steps over length, type, data and CRC: a 13-byte IHDR at 8 leads to 33.
    at += 12 + length;
  }
  return false;
}

#pragma once
// Internal to the raster images: one decoder (and some encoders) per file format.
// Decoders fill straight RGBA rows top to bottom and return ImageStatus::Ok, or leave
// the output unspecified and return why they failed. None of them throws or aborts on
// bad data.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "RasterImage.h"

namespace imagecodec {

struct Decoded {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

struct PixelView {
  int width = 0;
  int height = 0;
  const std::uint8_t* rgba = nullptr;  // straight RGBA, 4 × width bytes a row
  bool hasAlpha = false;
  // The resolution the picture was made at, in pixels per metre both ways; 0 unknown.
  int pixelsPerMetre = 0;
};

// Ok when width × height is a usable, allowed size; TooLarge or Damaged otherwise.
ImageStatus CheckDimensions(std::int64_t width, std::int64_t height);
// Sizes out for width × height pixels, transparent black; false when memory is short.
bool Allocate(Decoded& out, int width, int height);

ImageStatus DecodePng(const std::uint8_t* data, std::size_t size, Decoded& out);
ImageStatus DecodeJpeg(const std::uint8_t* data, std::size_t size, Decoded& out);
ImageStatus DecodeGif(const std::uint8_t* data, std::size_t size, Decoded& out);
ImageStatus DecodeBmp(const std::uint8_t* data, std::size_t size, Decoded& out);
ImageStatus DecodeTiff(const std::uint8_t* data, std::size_t size, Decoded& out);
ImageStatus DecodeJpeg2000(const std::uint8_t* data, std::size_t size, Decoded& out);
ImageStatus DecodeMng(const std::uint8_t* data, std::size_t size, Decoded& out);
// A metafile's nominal size in pixels at 96 dots per inch.
ImageStatus ReadWmfSize(const std::uint8_t* data, std::size_t size, int& width, int& height);

ImageStatus EncodePng(const PixelView& img, std::vector<std::uint8_t>& out);
ImageStatus EncodeJpeg(const PixelView& img, int quality, std::vector<std::uint8_t>& out);
ImageStatus EncodeBmp(const PixelView& img, std::vector<std::uint8_t>& out);
ImageStatus EncodeGif(const PixelView& img, std::vector<std::uint8_t>& out);

// Little- and big-endian reads; the caller checks the bounds.
inline std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace imagecodec

// PNG through libpng's simplified interface, which catches libpng's errors itself.
#include <png.h>

#include "ImageCodecs.h"

namespace imagecodec {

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
  img.format = PNG_FORMAT_RGBA;
  if (!Allocate(out, static_cast<int>(img.width), static_cast<int>(img.height))) {
    png_image_free(&img);
    return ImageStatus::TooLarge;
  }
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
  out.resize(size);
  png_image_free(&img);
  return ImageStatus::Ok;
}

}  // namespace imagecodec

#pragma once
// Raster images: decoding of image files (BMP, GIF, JPEG, PNG, TIFF, JPEG 2000, MNG)
// into RGBA pixels, encoding to PNG, JPEG, BMP and GIF, and drawing stretched into a
// rectangle of a Cairo context. Windows metafiles are kept as bytes: they report a
// nominal size and draw as a framed placeholder.
//
// Damaged data never crashes: it gives an invalid image and a status saying why.
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Image format codes, as stored with images in documents.
enum ImageFormat : int {
  kImageUnknown = 0,  // when decoding: find the format from the data's signature
  kImageBmp = 1,
  kImageGif = 2,
  kImageJpeg = 3,
  kImagePng = 4,
  kImageTiff = 6,
  kImageWmf = 10,
  kImageJpeg2000 = 11,  // JP2 files and bare J2K code streams
  kImageMng = 17,
};

enum class ImageStatus {
  Ok,
  NoData,         // nothing decoded yet, or empty input
  UnknownFormat,  // no known signature and no usable format given
  Damaged,        // the data is not a well-formed image of its format
  TooLarge,       // the dimensions exceed the limits below
  Unsupported,    // a valid file using a feature not handled here, or an encoding not offered
  IoError,        // the file could not be read or written
};

struct ImageRgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const ImageRgba&) const = default;
};

// The format whose signature starts the data, or kImageUnknown.
int DetectImageFormat(const void* data, std::size_t size);

// States in PNG bytes the resolution the picture was made at (a pHYs chunk, replaced
// where there is one), so that programs that read it place the picture at its size.
// False, bytes unchanged, for a resolution below 1 or bytes that are no PNG file.
bool SetPngResolution(std::vector<std::uint8_t>& png, int pixelsPerMetre);

class RasterImage {
 public:
  // Limits that keep a hostile header from asking for a huge allocation.
  static constexpr int kMaxDimension = 32767;
  static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;  // 64 M pixels
  static constexpr int kDefaultJpegQuality = 90;

  RasterImage() = default;

  // Decodes an image file held in memory. The format found by the data's signature
  // wins; formatHint is used only when no signature is recognised. On failure the image
  // is empty and GetStatus() says why.
  bool Decode(const void* data, std::size_t size, int formatHint = kImageUnknown);
  bool Load(const std::filesystem::path& path, int formatHint = kImageUnknown);
  // An image from straight (not premultiplied) RGBA rows; stride 0 means width × 4.
  // Its type is kImagePng.
  bool CreateFromRgba(int width, int height, const std::uint8_t* rgba, std::size_t stride = 0);
  void Clear();

  bool IsValid() const { return m_data != nullptr; }
  ImageStatus GetStatus() const { return m_status; }
  int GetWidth() const;
  int GetHeight() const;
  // The format the image was decoded from.
  int GetType() const;
  // False for a metafile, which has a size but no pixels.
  bool HasPixels() const;
  bool HasAlpha() const;
  // Straight RGBA, rows top to bottom, 4 × width bytes each; empty without pixels.
  const std::vector<std::uint8_t>& GetRgba() const;
  // Transparent black outside the image or without pixels.
  ImageRgba GetPixel(int x, int y) const;
  // The bytes the image was decoded from (empty for CreateFromRgba).
  const std::vector<std::uint8_t>& GetSourceBytes() const;
  // The resolution that encoding to PNG or BMP states, in pixels per metre; 0 (the
  // default) states none in a PNG file and 96 dots per inch in a BMP file.
  void SetResolution(int pixelsPerMetre) { m_pixelsPerMetre = pixelsPerMetre > 0 ? pixelsPerMetre : 0; }
  int GetResolution() const { return m_pixelsPerMetre; }

  // Encodes into out. Encoding to the format the image came from hands back its
  // original bytes unchanged (no second JPEG loss; the only way for a metafile).
  // Otherwise PNG, JPEG (quality 1..100, transparency laid on white), BMP (24-bit, or
  // 32-bit with alpha) and GIF (exact palette up to 256 colours, otherwise a fixed
  // colour cube; pixels less than half opaque become transparent) can be made from the
  // pixels.
  bool Encode(int format, std::vector<std::uint8_t>& out, int jpegQuality = kDefaultJpegQuality,
              ImageStatus* status = nullptr) const;
  // Encodes and writes the file whole (through a temporary file renamed over it).
  bool Save(const std::filesystem::path& path, int format, int jpegQuality = kDefaultJpegQuality,
            ImageStatus* status = nullptr) const;

  // A new reference to an ARGB32 (premultiplied) Cairo surface of the pixels, made once
  // and shared; the caller destroys its reference. Null without pixels.
  cairo_surface_t* CreateCairoSurface() const;

  struct Data;

 private:
  bool Fail(ImageStatus status);

  std::shared_ptr<const Data> m_data;  // shared between copies; never changed once made
  ImageStatus m_status = ImageStatus::NoData;
  int m_pixelsPerMetre = 0;
};

// Draws the image so that its top-left pixel lands at (x, y) of the context's user
// space and its extent spans (w, h); negative extents mirror it. Smooth scaling. A
// metafile draws as a framed, crossed grey placeholder. Nothing for an invalid image or
// a zero extent.
void DrawImageStretched(cairo_t* cr, const RasterImage& image, double x, double y, double w, double h);

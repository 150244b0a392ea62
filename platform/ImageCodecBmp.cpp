// Windows bitmap files: core and info headers (versions up to 5), 1, 4, 8, 16, 24 and
// 32 bits a pixel, bit-field masks, and RLE4/RLE8 compression. Every read is
// bounds-checked against the data.
#include <algorithm>
#include <bit>

#include "ImageCodecs.h"

namespace imagecodec {
namespace {

enum : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

// Extracts one colour channel from a pixel word and scales it to 0..255 with rounding. Mask 0x7C00
// gives shift 10 and max 31, so a field value of 16 becomes (16 * 255 + 15) / 31 = 132, and 31
// becomes 255.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t max = 0;
  explicit Channel(std::uint32_t m = 0) : mask(m) {
    // An absent channel keeps max at 0, which Get tests before dividing. For a zero mask
    // countr_zero would return 32, and shifting a 32-bit value that far is undefined.
    if (!m) return;
    shift = std::countr_zero(m);
    max = m >> shift;
  }
  std::uint8_t Get(std::uint32_t v) const {
    if (!mask || !max) return 0;
    return static_cast<std::uint8_t>((((v & mask) >> shift) * 255 + max / 2) / max);
  }
};

struct Color {
  std::uint8_t r, g, b;
};

// Writes one opaque pixel; row counts from the top. The caller must keep x and row inside the
// picture, as nothing is checked here.
void Put(Decoded& out, int x, int row, const Color& c) {
  std::uint8_t* p = out.rgba.data() + (static_cast<std::size_t>(row) * out.width + x) * 4;
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = 255;
}

// RLE-compressed pixels, bottom-up. Cells the stream skips stay transparent; data
// that ends before the end mark or the last row is damage.
bool DecodeRle(const std::uint8_t* p, const std::uint8_t* end, bool four, const std::vector<Color>& pal,
               Decoded& out) {
  const int w = out.width, h = out.height;
  int x = 0, y = 0;  // y counts rows from the bottom
  // The column advances even when the pixel is dropped, so a run that is too long is cut at the
  // right edge instead of wrapping into the next row. An index beyond the palette leaves its cell
  // untouched.
  auto put = [&](int idx) {
    if (x < w && y < h && idx < static_cast<int>(pal.size())) Put(out, x, h - 1 - y, pal[static_cast<std::size_t>(idx)]);
    ++x;
  };
  while (p + 2 <= end) {
    const int count = p[0], value = p[1];
    p += 2;
    if (count > 0) {
      // With four bits a pixel the two halves of the byte alternate, high half first: count 5 with
      // value 0x12 draws 1, 2, 1, 2, 1.
      for (int i = 0; i < count; ++i) put(four ? ((i & 1) ? value & 0x0F : value >> 4) : value);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      return true;
    } else if (value == 2) {  // move
      if (p + 2 > end) return false;
      // Both distances are unsigned bytes, so the position moves only right and up.
      x += p[0];
      y += p[1];
      p += 2;
    } else {  // literal run of value pixels, padded to a whole word
      // In RLE4, 5 literal pixels take 3 bytes plus 1 of padding, so p advances by 4.
      const int bytes = four ? (value + 1) / 2 : value;
      if (p + bytes > end) return false;
      for (int i = 0; i < value; ++i) put(four ? ((i & 1) ? p[i / 2] & 0x0F : p[i / 2] >> 4) : p[i]);
      p += bytes + (bytes & 1);
    }
    // Passing the top row completes the image, so an end-of-line after the last row is enough
    // without an end-of-bitmap mark.
    if (y >= h) return true;
  }
  return false;  // the data ended before the image did
}

}  // namespace

// Reads and checks the header, then the palette and the pixel position, and only then allocates
// the picture. Compressed data goes to DecodeRle; other formats are unpacked here row by row. The
// result is RGBA with the top row first, whatever the row order in the file.
ImageStatus DecodeBmp(const std::uint8_t* data, std::size_t size, Decoded& out) {
  if (size < 14 + 12 || data[0] != 'B' || data[1] != 'M') return ImageStatus::Damaged;
  const std::uint32_t offBits = Le32(data + 10);
  const std::uint8_t* h = data + 14;
  const std::uint32_t hdrSize = Le32(h);
  if (hdrSize < 12 || 14 + static_cast<std::size_t>(hdrSize) > size) return ImageStatus::Damaged;

  std::int64_t width = 0, height = 0;
  int bpp = 0;
  std::uint32_t compression = kRgb, colorsUsed = 0;
  std::uint32_t masks[4] = {0, 0, 0, 0};
  std::size_t paletteAt = 14 + hdrSize;
  int paletteEntry = 4;
  if (hdrSize == 12) {  // core header
    width = Le16(h + 4);
    height = static_cast<std::int16_t>(Le16(h + 6));
    bpp = Le16(h + 10);
    paletteEntry = 3;
  } else {
    if (hdrSize < 40) return ImageStatus::Damaged;
    width = static_cast<std::int32_t>(Le32(h + 4));
    height = static_cast<std::int32_t>(Le32(h + 8));
    bpp = Le16(h + 14);
    compression = Le32(h + 16);
    colorsUsed = Le32(h + 32);
    if (compression == kBitFields || compression == kAlphaBitFields) {
      // The fourth mask is alpha. Headers longer than 40 bytes must contain the masks themselves:
      // three need 52 bytes, four need 56. After a 40-byte header they come separately and push
      // the palette back by 12 or 16 bytes.
      const int count = (hdrSize >= 56 || compression == kAlphaBitFields) ? 4 : 3;
      const std::uint8_t* m = h + 40;
      if (hdrSize != 40 && 40u + 4u * count > hdrSize) return ImageStatus::Damaged;
      if (hdrSize == 40) {  // masks follow the header
        if (paletteAt + 4 * count > size) return ImageStatus::Damaged;
        paletteAt += 4 * count;
      }
      for (int i = 0; i < count; ++i) masks[i] = Le32(m + 4 * i);
    } else if (hdrSize >= 56) {
      masks[3] = Le32(h + 52);  // an alpha mask may come with plain pixels
    }
  }
  const bool topDown = height < 0;
  // The 64-bit type can hold the negation even of the lowest 32-bit height.
  if (topDown) height = -height;
  ImageStatus st = CheckDimensions(width, height);
  if (st != ImageStatus::Ok) return st;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return ImageStatus::Unsupported;
  const bool rle = compression == kRle8 || compression == kRle4;
  if (compression == kRle8 && bpp != 8) return ImageStatus::Damaged;
  if (compression == kRle4 && bpp != 4) return ImageStatus::Damaged;
  if (compression != kRgb && !rle && compression != kBitFields && compression != kAlphaBitFields)
    return ImageStatus::Unsupported;  // embedded JPEG or PNG, or unknown
  if ((compression == kBitFields || compression == kAlphaBitFields) && bpp != 16 && bpp != 32)
    return ImageStatus::Damaged;

  std::vector<Color> palette;
  if (bpp <= 8) {
    // A count of 0 means the full palette, 16 colours at 4 bits a pixel. It is then cut to 256 and
    // to the entries the data can hold, so a short palette is accepted as long as it has one
    // colour.
    std::size_t count = colorsUsed ? colorsUsed : (std::size_t{1} << bpp);
    count = std::min<std::size_t>(count, 256);
    const std::size_t avail = paletteAt < size ? (size - paletteAt) / paletteEntry : 0;
    count = std::min(count, avail);
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t* e = data + paletteAt + i * paletteEntry;
      palette.push_back({e[2], e[1], e[0]});
    }
    if (palette.empty()) return ImageStatus::Damaged;
  }
  std::size_t pixelsAt = offBits;
  // An offset that is zero or beyond the data is replaced by the position right after the palette
  // entries read; above 8 bits a pixel there are none.
  if (pixelsAt == 0 || pixelsAt >= size) pixelsAt = paletteAt + palette.size() * paletteEntry;
  if (pixelsAt >= size) return ImageStatus::Damaged;

  const int w = static_cast<int>(width), hgt = static_cast<int>(height);
  // Must come before DecodeRle, which, like Put, takes the dimensions from out.
  if (!Allocate(out, w, hgt)) return ImageStatus::TooLarge;
  if (rle) {
    // DecodeRle places its rows from the bottom up only.
    if (topDown) return ImageStatus::Damaged;
    return DecodeRle(data + pixelsAt, data + size, compression == kRle4, palette, out) ? ImageStatus::Ok
                                                                                       : ImageStatus::Damaged;
  }

  // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes and have a stride
  // of 16.
  const std::size_t stride = ((static_cast<std::size_t>(w) * bpp + 31) / 32) * 4;
  // The last stored row may lack its padding: two such rows need 16 + 15 = 31 bytes.
  if (pixelsAt + stride * (hgt - 1) + (static_cast<std::size_t>(w) * bpp + 7) / 8 > size) return ImageStatus::Damaged;
  // Without masks, 16-bit pixels hold five bits a channel and the top bit is ignored.
  if (bpp == 16 && !masks[0] && !masks[1] && !masks[2]) {
    masks[0] = 0x7C00;
    masks[1] = 0x03E0;
    masks[2] = 0x001F;
  }
  if (bpp == 32 && !masks[0] && !masks[1] && !masks[2]) {
    masks[0] = 0x00FF0000;
    masks[1] = 0x0000FF00;
    masks[2] = 0x000000FF;
  }
  const Channel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);
  bool anyAlpha = false;
  for (int row = 0; row < hgt; ++row) {
    const std::uint8_t* src = data + pixelsAt + stride * static_cast<std::size_t>(topDown ? row : hgt - 1 - row);
    std::uint8_t* dst = out.rgba.data() + static_cast<std::size_t>(row) * w * 4;
    for (int x = 0; x < w; ++x, dst += 4) {
      if (bpp <= 8) {
        const int perByte = 8 / bpp;
        // The leftmost pixel is in the highest bits. At 1 bit a pixel, x = 10 reads byte 1 with
        // shift 8 - (2 + 1) = 5.
        const int shift = 8 - bpp * (x % perByte + 1);
        const std::size_t idx = (src[x / perByte] >> shift) & ((1 << bpp) - 1);
        const Color c = idx < palette.size() ? palette[idx] : Color{0, 0, 0};
        dst[0] = c.r;
        dst[1] = c.g;
        dst[2] = c.b;
        dst[3] = 255;
      } else if (bpp == 24) {
        const std::uint8_t* s = src + x * 3;
        dst[0] = s[2];
        dst[1] = s[1];
        dst[2] = s[0];
        dst[3] = 255;
      } else {
        const std::uint32_t v = bpp == 16 ? Le16(src + x * 2) : Le32(src + x * 4);
        dst[0] = red.Get(v);
        dst[1] = green.Get(v);
        dst[2] = blue.Get(v);
        dst[3] = alpha.mask ? alpha.Get(v) : 255;
        anyAlpha = anyAlpha || dst[3] != 0;
      }
    }
  }
  // An alpha mask whose values are all zero is a writer's habit, not a clear image.
  if (alpha.mask && !anyAlpha)
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return ImageStatus::Ok;
}

// Writes bottom-up, uncompressed pixels: 32 bits with channel masks when the view has alpha,
// otherwise 24 bits. A missing buffer or dimensions that fail the check give NoData.
ImageStatus EncodeBmp(const PixelView& view, std::vector<std::uint8_t>& out) {
  if (!view.rgba || CheckDimensions(view.width, view.height) != ImageStatus::Ok) return ImageStatus::NoData;
  const int w = view.width, h = view.height;
  const int bpp = view.hasAlpha ? 32 : 24;
  const std::uint32_t hdrSize = view.hasAlpha ? 108 : 40;  // version 4 carries the alpha mask
  const std::size_t stride = ((static_cast<std::size_t>(w) * bpp + 31) / 32) * 4;
  const std::size_t offBits = 14 + hdrSize;
  const std::size_t total = offBits + stride * h;
  // The file header stores the total in 32 bits.
  if (total > 0xFFFFFFFFu) return ImageStatus::TooLarge;
  // The zero fill also supplies the row padding and the header fields not set below.
  out.assign(total, 0);
  // Stores values byte by byte, low byte first, so the result does not depend on the host's byte
  // order. Positions count from the start of the file.
  auto le16 = [&](std::size_t at, std::uint32_t v) {
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
  };
  auto le32 = [&](std::size_t at, std::uint32_t v) {
    le16(at, v & 0xFFFF);
    le16(at + 2, v >> 16);
  };
  out[0] = 'B';
  out[1] = 'M';
  le32(2, static_cast<std::uint32_t>(total));
  le32(10, static_cast<std::uint32_t>(offBits));
  le32(14, hdrSize);
  le32(18, static_cast<std::uint32_t>(w));
  le32(22, static_cast<std::uint32_t>(h));  // bottom-up
  le16(26, 1);
  le16(28, static_cast<std::uint32_t>(bpp));
  le32(30, view.hasAlpha ? kBitFields : kRgb);
  le32(34, static_cast<std::uint32_t>(stride * h));
  // The resolution the picture was made at; 96 dots per inch when unknown.
  const std::uint32_t resolution = view.pixelsPerMetre > 0 ? static_cast<std::uint32_t>(view.pixelsPerMetre) : 3780;
  // Both directions get the same value; 96 / 0.0254 is about 3779.5 dots per metre, hence 3780.
  le32(38, resolution);
  le32(42, resolution);
  if (view.hasAlpha) {
    // These masks match the blue, green, red, alpha byte order written below, read as a
    // little-endian word.
    le32(54, 0x00FF0000);
    le32(58, 0x0000FF00);
    le32(62, 0x000000FF);
    le32(66, 0xFF000000);
    le32(70, 0x73524742);  // "sRGB"
  }
  for (int row = 0; row < h; ++row) {
    const std::uint8_t* src = view.rgba + static_cast<std::size_t>(h - 1 - row) * w * 4;
    // Each row starts at its own multiple of the stride, which steps over the padding of the row
    // before.
    std::uint8_t* dst = out.data() + offBits + stride * row;
    for (int x = 0; x < w; ++x, src += 4) {
      *dst++ = src[2];
      *dst++ = src[1];
      *dst++ = src[0];
      if (bpp == 32) *dst++ = src[3];
    }
  }
  return ImageStatus::Ok;
}

}  // namespace imagecodec

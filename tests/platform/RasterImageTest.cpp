/*
 * Checks that RasterImage recognises, decodes, encodes, saves and draws its image formats. One
 * small four-quadrant pattern is the common reference: helpers build it as raw pixels, by hand as
 * file bytes, or through giflib, libtiff and OpenJPEG, so decoders are also tested on data that
 * the class's own encoder did not write. AllFixtures gathers these with the expected results, and
 * both the decoding and the damage tests walk that list. Later tests cover size limits, round
 * trips, metafiles and cairo output.
 */
#include <gtest/gtest.h>

#include <cairo.h>
#include <gif_lib.h>
#include <openjpeg.h>
#include <tiffio.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "RasterImage.h"
#include "TestUtil.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Halves round down: columns 0 to 17 are left and 18 to 36 right, rows 0 to 10 top and 11 to 22
// bottom.
constexpr int kW = 37, kH = 23;  // odd sizes exercise row padding

// Four quadrants: red, green / blue, yellow; the yellow one half transparent when asked.
ImageRgba PatternAt(int x, int y, bool alpha) {
  const bool right = x >= kW / 2, bottom = y >= kH / 2;
  if (!bottom) return right ? ImageRgba{0, 255, 0, 255} : ImageRgba{255, 0, 0, 255};
  return right ? ImageRgba{255, 255, 0, static_cast<std::uint8_t>(alpha ? 128 : 255)} : ImageRgba{0, 0, 255, 255};
}

// Rows run top to bottom with no padding, 37 × 23 × 4 = 3404 bytes, the layout that CreateFromRgba
// and GetRgba use.
Bytes PatternRgba(bool alpha) {
  Bytes px;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const ImageRgba c = PatternAt(x, y, alpha);
      px.insert(px.end(), {c.r, c.g, c.b, c.a});
    }
  return px;
}

RasterImage PatternImage(bool alpha) {
  RasterImage img;
  const Bytes px = PatternRgba(alpha);
  EXPECT_TRUE(img.CreateFromRgba(kW, kH, px.data()));
  return img;
}

// A failed encode is only recorded, not fatal: the caller still gets whatever is in out, and its
// own checks then fail too.
Bytes Encoded(const RasterImage& img, int format, int quality = 95) {
  Bytes out;
  EXPECT_TRUE(img.Encode(format, out, quality)) << "format " << format;
  return out;
}

Bytes ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Appends the low n bytes of v, lowest first, so PutLe(b, 54, 4) gives 36 00 00 00 in hex. n must
// not exceed 4, since a shift by 32 bits or more is undefined.
void PutLe(Bytes& b, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A 24-bit bottom-up bitmap, written byte by byte.
Bytes HandBmp24() {
  // Bitmap rows are padded to a multiple of four bytes: 37 × 3 = 111 becomes 112, one padding byte
  // per row.
  const int stride = (kW * 3 + 3) & ~3;
  Bytes b = {'B', 'M'};
  PutLe(b, 54 + stride * kH, 4);
  PutLe(b, 0, 4);
  // Pixels start right after the 14-byte file header and the 40-byte info header.
  PutLe(b, 54, 4);
  PutLe(b, 40, 4);
  PutLe(b, kW, 4);
  PutLe(b, kH, 4);
  PutLe(b, 1, 2);
  PutLe(b, 24, 2);
  // Six zero fields end the info header; the first is the compression, where 0 means uncompressed.
  for (int i = 0; i < 6; ++i) PutLe(b, 0, 4);
  // A positive height means the bottom row is stored first.
  for (int y = kH - 1; y >= 0; --y) {
    for (int x = 0; x < kW; ++x) {
      const ImageRgba c = PatternAt(x, y, false);
      b.insert(b.end(), {c.b, c.g, c.r});
    }
    b.resize(b.size() + (stride - kW * 3), 0);
  }
  return b;
}

// An 8-bit top-down bitmap with a four-colour palette.
Bytes HandBmp8TopDown() {
  // One byte per pixel, so 37 becomes 40 with three padding bytes.
  const int stride = (kW + 3) & ~3;
  Bytes b = {'B', 'M'};
  PutLe(b, 54 + 16 + stride * kH, 4);
  PutLe(b, 0, 4);
  // The palette of four 4-byte entries sits between the headers and the pixels, which moves their
  // offset to 70.
  PutLe(b, 54 + 16, 4);
  PutLe(b, 40, 4);
  PutLe(b, kW, 4);
  // The negative height, stored in two's complement, marks the rows as top-down. The decoder must
  // still report a height of 23.
  PutLe(b, static_cast<std::uint32_t>(-kH), 4);
  PutLe(b, 1, 2);
  PutLe(b, 8, 2);
  PutLe(b, 0, 4);
  PutLe(b, 0, 4);
  PutLe(b, 0, 4);
  PutLe(b, 0, 4);
  PutLe(b, 4, 4);  // colours used
  PutLe(b, 0, 4);
  // Entries are in blue, green, red, reserved order, so 0, 0, 255, 0 is red.
  b.insert(b.end(), {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 255, 255, 0});  // red, green, blue, yellow
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const bool right = x >= kW / 2, bottom = y >= kH / 2;
      b.push_back(static_cast<std::uint8_t>(bottom ? (right ? 3 : 2) : (right ? 1 : 0)));
    }
    b.resize(b.size() + (stride - kW), 0);
  }
  return b;
}

// An RLE8 bitmap: each row is two runs.
Bytes HandBmpRle8() {
  Bytes pixels;
  for (int y = kH - 1; y >= 0; --y) {
    const bool bottom = y >= kH / 2;
    // Each run is a count and a palette index: a top row is 18 of index 0, then 19 of index 1. The
    // closing 0, 0 ends the row.
    pixels.insert(pixels.end(), {static_cast<std::uint8_t>(kW / 2), static_cast<std::uint8_t>(bottom ? 2 : 0),
                                 static_cast<std::uint8_t>(kW - kW / 2), static_cast<std::uint8_t>(bottom ? 3 : 1), 0,
                                 0});
  }
  // The pair 0, 1 ends the bitmap. The data is then 23 × 6 + 2 = 140 bytes.
  pixels.insert(pixels.end(), {0, 1});
  Bytes b = {'B', 'M'};
  PutLe(b, 54 + 16 + static_cast<std::uint32_t>(pixels.size()), 4);
  PutLe(b, 0, 4);
  PutLe(b, 54 + 16, 4);
  PutLe(b, 40, 4);
  PutLe(b, kW, 4);
  PutLe(b, kH, 4);
  PutLe(b, 1, 2);
  PutLe(b, 8, 2);
  PutLe(b, 1, 4);  // RLE8
  // A compressed bitmap must state its data size, because it cannot be worked out from width and
  // height.
  PutLe(b, static_cast<std::uint32_t>(pixels.size()), 4);
  PutLe(b, 0, 4);
  PutLe(b, 0, 4);
  PutLe(b, 4, 4);
  PutLe(b, 0, 4);
  b.insert(b.end(), {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 255, 255, 0});
  b.insert(b.end(), pixels.begin(), pixels.end());
  return b;
}

// Output callback for giflib. UserData is the pointer given to EGifOpen, here the byte vector, and
// returning len reports that everything was written.
int GifWrite(GifFileType* gif, const GifByteType* buf, int len) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), buf, buf + len);
  return len;
}

// An interlaced GIF made with giflib whose yellow quadrant is the transparent colour.
Bytes GifWithLib(int screenW = kW, int screenH = kH) {
  // giflib writes into this vector until EGifCloseFile adds the trailer, so it is complete only
  // after that call.
  Bytes out;
  int err = 0;
  GifFileType* gif = EGifOpen(&out, GifWrite, &err);
  EXPECT_NE(gif, nullptr);
  GifColorType colors[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
  ColorMapObject* map = GifMakeMapObject(4, colors);
  // Asks for GIF89a, the version that has the graphics control extension used for transparency. It
  // must come before the screen descriptor, which is written together with the version header.
  EGifSetGifVersion(gif, true);
  // The screen size is separate from the 37 × 23 frame, so a caller can claim a huge screen around
  // a tiny picture.
  EXPECT_EQ(EGifPutScreenDesc(gif, screenW, screenH, 2, 0, map), GIF_OK);
  GraphicsControlBlock gcb{};
  gcb.TransparentColor = 3;
  GifByteType ext[4];
  const size_t len = EGifGCBToExtension(&gcb, ext);
  EXPECT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(len), ext), GIF_OK);
  // The true asks for interlacing; the null local map makes the frame use the global palette.
  EXPECT_EQ(EGifPutImageDesc(gif, 0, 0, kW, kH, true, nullptr), GIF_OK);
  // giflib takes interlaced rows in file order, so the loop supplies it: rows 0, 8, 16, then 4,
  // 12, 20, then 2, 6, 10 and so on, then the odd rows.
  static const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
  std::vector<GifPixelType> line(kW);
  for (int pass = 0; pass < 4; ++pass)
    for (int y = start[pass]; y < kH; y += step[pass]) {
      for (int x = 0; x < kW; ++x) {
        const bool right = x >= kW / 2, bottom = y >= kH / 2;
        line[x] = static_cast<GifPixelType>(bottom ? (right ? 3 : 2) : (right ? 1 : 0));
      }
      EXPECT_EQ(EGifPutLine(gif, line.data(), kW), GIF_OK);
    }
  EXPECT_EQ(EGifCloseFile(gif, &err), GIF_OK);
  // giflib made its own copy of the map for the screen descriptor, so this one is still ours to
  // free.
  GifFreeMapObject(map);
  return out;
}

// An LZW-compressed RGBA TIFF (unassociated alpha) made with libtiff.
Bytes TiffWithLib(const testutil::TempDir& dir) {
  const auto path = dir / "pattern.tif";
  TIFF* tif = TIFFOpen(path.c_str(), "w");
  EXPECT_NE(tif, nullptr);
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, kW);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, kH);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 4);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  // Four rows per strip spread the 23 rows over six strips, the last with only three, so the
  // decoder has to join strips.
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 4);
  // States that the fourth sample is alpha and that the colours are not premultiplied by it.
  // Without the tag its meaning would be undefined.
  const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
  TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
  Bytes px = PatternRgba(true);
  for (int y = 0; y < kH; ++y) EXPECT_EQ(TIFFWriteScanline(tif, px.data() + y * kW * 4, y, 0), 1);
  // Closing writes out the last strip and the directory, so the file may be read only afterwards.
  TIFFClose(tif);
  return ReadFile(path);
}

// A lossless JPEG 2000 file (JP2 box format, or a bare J2K code stream) made with OpenJPEG.
Bytes Jpeg2000WithLib(const testutil::TempDir& dir, bool jp2) {
  opj_image_cmptparm_t cp[3];
  std::memset(cp, 0, sizeof cp);
  for (auto& c : cp) {
    // A step of 1 both ways means no subsampling: each component has a full 37 × 23 plane.
    c.dx = c.dy = 1;
    c.w = kW;
    c.h = kH;
    c.prec = 8;
    c.sgnd = 0;
  }
  opj_image_t* img = opj_image_create(3, cp, OPJ_CLRSPC_SRGB);
  img->x0 = img->y0 = 0;
  img->x1 = kW;
  img->y1 = kH;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const ImageRgba c = PatternAt(x, y, false);
      img->comps[0].data[y * kW + x] = c.r;
      img->comps[1].data[y * kW + x] = c.g;
      img->comps[2].data[y * kW + x] = c.b;
    }
  opj_cparameters_t params;
  opj_set_default_encoder_parameters(&params);
  params.numresolution = 3;
  params.tcp_numlayers = 1;
  // Rate 0 asks for no loss in the single layer, and cp_disto_alloc makes the encoder go by the
  // rates. The zero tolerance of the JPEG 2000 fixtures depends on this.
  params.tcp_rates[0] = 0;
  params.cp_disto_alloc = 1;
  opj_codec_t* codec = opj_create_compress(jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K);
  EXPECT_TRUE(opj_setup_encoder(codec, &params, img));
  const auto path = dir / (jp2 ? "pattern.jp2" : "pattern.j2k");
  opj_stream_t* stream = opj_stream_create_default_file_stream(path.c_str(), OPJ_FALSE);
  EXPECT_TRUE(opj_start_compress(codec, img, stream) && opj_encode(codec, stream) && opj_end_compress(codec, stream));
  // Destroying the stream flushes and closes the file, which has to happen before ReadFile.
  opj_stream_destroy(stream);
  opj_destroy_codec(codec);
  opj_image_destroy(img);
  return ReadFile(path);
}

// Writes a PNG-style chunk, which MNG shares: length, four-letter type, data, checksum. The length
// counts the data alone, and numbers are big-endian.
void PutChunk(Bytes& out, const char* type, const Bytes& data) {
  const auto n = static_cast<std::uint32_t>(data.size());
  out.insert(out.end(), {static_cast<std::uint8_t>(n >> 24), static_cast<std::uint8_t>(n >> 16),
                         static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)});
  Bytes body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  // The checksum covers type and data but not the length, which is why both are first joined in
  // body.
  const uLong crc = crc32(0, body.data(), static_cast<uInt>(body.size()));
  out.insert(out.end(), {static_cast<std::uint8_t>(crc >> 24), static_cast<std::uint8_t>(crc >> 16),
                         static_cast<std::uint8_t>(crc >> 8), static_cast<std::uint8_t>(crc)});
}

// Highest byte first, the reverse of PutLe: 37 gives 00 00 00 25 in hex.
Bytes Be32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
          static_cast<std::uint8_t>(v)};
}

// A one-frame MNG: the MNG signature and header around the chunks of a PNG.
Bytes MngFromPng(const Bytes& png) {
  Bytes out = {0x8A, 'M', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  Bytes mhdr;
  for (std::uint32_t v : {std::uint32_t(kW), std::uint32_t(kH), 1u, 0u, 1u, 0u, 1u}) {
    const Bytes b = Be32(v);
    mhdr.insert(mhdr.end(), b.begin(), b.end());
  }
  PutChunk(out, "MHDR", mhdr);
  // Skips the 8-byte PNG signature, which may not appear inside an MNG; the chunks from IHDR to
  // IEND are copied as they are.
  out.insert(out.end(), png.begin() + 8, png.end());
  PutChunk(out, "MEND", {});
  return out;
}

// A PNG that claims the given size and holds almost nothing.
Bytes PngClaiming(std::uint32_t w, std::uint32_t h) {
  Bytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  Bytes ihdr = Be32(w);
  const Bytes hb = Be32(h);
  ihdr.insert(ihdr.end(), hb.begin(), hb.end());
  // Eight bits per sample, RGBA, with no interlacing.
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
  PutChunk(out, "IHDR", ihdr);
  // A valid zlib stream that unpacks to nothing. The chunks are well formed, so a refusal has to
  // come from the claimed size.
  PutChunk(out, "IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
  PutChunk(out, "IEND", {});
  return out;
}

// A placeable metafile header for a box of 1440 × 720 units at 1440 units an inch,
// followed by the standard header and the end record.
Bytes PlaceableWmf() {
  Bytes b;
  PutLe(b, 0x9AC6CDD7, 4);
  PutLe(b, 0, 2);
  // The box as left, top, right, bottom in 16-bit units, followed by the units per inch.
  for (int v : {0, 0, 1440, 720}) PutLe(b, static_cast<std::uint32_t>(v), 2);
  PutLe(b, 1440, 2);
  PutLe(b, 0, 4);
  PutLe(b, 0, 2);
  for (int v : {1, 9, 0x300}) PutLe(b, static_cast<std::uint32_t>(v), 2);
  // Sizes here count 16-bit words: 9 for the header and 3 for the end record make 12.
  PutLe(b, 12, 4);
  PutLe(b, 0, 2);
  PutLe(b, 3, 4);
  PutLe(b, 0, 2);
  PutLe(b, 3, 4);  // end record
  PutLe(b, 0, 2);
  return b;
}

// Compares channel by channel, alpha included, so a failure names the channel that is off.
void ExpectNear(const ImageRgba& got, const ImageRgba& want, int tol, const std::string& what) {
  EXPECT_NEAR(got.r, want.r, tol) << what;
  EXPECT_NEAR(got.g, want.g, tol) << what;
  EXPECT_NEAR(got.b, want.b, tol) << what;
  EXPECT_NEAR(got.a, want.a, tol) << what;
}

// One encoded pattern together with what decoding it must give.
struct Fixture {
  std::string name;
  Bytes bytes;
  int type;
  // Largest difference allowed per channel. A value of 0 or 1 also marks the format as lossless in
  // the decoding test, which then probes next to the borders.
  int tolerance;
  // Alpha of the yellow quadrant: 128, 255, or 0 where it is the transparent colour.
  int yellowAlpha;
};

// The folder is needed only by the TIFF and JPEG 2000 helpers, which write a file and read it
// back. Only JPEG needs a wide tolerance, because it changes colours. A format added here is
// picked up by both the decoding and the damage test.
std::vector<Fixture> AllFixtures(const testutil::TempDir& dir) {
  const RasterImage alpha = PatternImage(true), opaque = PatternImage(false);
  const Bytes png = Encoded(alpha, kImagePng);
  return {
      {"png", png, kImagePng, 0, 128},
      {"png opaque", Encoded(opaque, kImagePng), kImagePng, 0, 255},
      {"jpeg", Encoded(opaque, kImageJpeg, 95), kImageJpeg, 12, 255},
      {"bmp 24 by hand", HandBmp24(), kImageBmp, 0, 255},
      {"bmp 8 top-down by hand", HandBmp8TopDown(), kImageBmp, 0, 255},
      {"bmp rle8 by hand", HandBmpRle8(), kImageBmp, 0, 255},
      {"bmp 32 encoded", Encoded(alpha, kImageBmp), kImageBmp, 0, 128},
      {"gif interlaced, giflib", GifWithLib(), kImageGif, 0, 0},
      {"gif encoded", Encoded(opaque, kImageGif), kImageGif, 0, 255},
      {"tiff lzw rgba, libtiff", TiffWithLib(dir), kImageTiff, 1, 128},
      {"jp2, openjpeg", Jpeg2000WithLib(dir, true), kImageJpeg2000, 0, 255},
      {"j2k, openjpeg", Jpeg2000WithLib(dir, false), kImageJpeg2000, 0, 255},
      {"mng around png", MngFromPng(png), kImageMng, 1, 128},
  };
}

}  // namespace

TEST(RasterImage, DecodesEveryFormatWithItsSizeAndColours) {
  testutil::TempDir dir;
  for (const Fixture& f : AllFixtures(dir)) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(DetectImageFormat(f.bytes.data(), f.bytes.size()), f.type);
    RasterImage img;
    // ASSERT rather than EXPECT, because the pixel checks below need a decoded image. A failure
    // here ends the test, so later fixtures are not tried.
    ASSERT_TRUE(img.Decode(f.bytes.data(), f.bytes.size())) << static_cast<int>(img.GetStatus());
    EXPECT_EQ(img.GetStatus(), ImageStatus::Ok);
    EXPECT_EQ(img.GetType(), f.type);
    EXPECT_EQ(img.GetWidth(), kW);
    EXPECT_EQ(img.GetHeight(), kH);
    ASSERT_TRUE(img.HasPixels());
    EXPECT_EQ(img.GetRgba().size(), static_cast<size_t>(kW * kH * 4));
    // Lossless formats must also keep the pixels next to the quadrants' borders.
    const bool lossless = f.tolerance <= 1;
    // The first three points, (9, 5), (27, 5) and (9, 17), lie well inside a quadrant. The last,
    // (17, 10), is the red pixel where both borders meet, so a shift by one row or column shows
    // up.
    const struct {
      int x, y;
    } probes[] = {{kW / 4, kH / 4}, {3 * kW / 4, kH / 4}, {kW / 4, 3 * kH / 4}, {0, 0}, {kW / 2 - 1, kH / 2 - 1}};
    // For JPEG only the inner points count, since its blocks smear colour across the borders.
    // Yellow is checked separately, because its alpha differs between fixtures.
    for (const auto& p : probes)
      if (lossless || (p.x == kW / 4 || p.x == 3 * kW / 4)) ExpectNear(img.GetPixel(p.x, p.y), PatternAt(p.x, p.y, false), f.tolerance, "probe");
    const ImageRgba yellow = img.GetPixel(3 * kW / 4, 3 * kH / 4);
    EXPECT_NEAR(yellow.a, f.yellowAlpha, f.tolerance);
    // A fully transparent pixel has no meaningful colour, so only its alpha is checked.
    if (f.yellowAlpha != 0) {
      EXPECT_NEAR(yellow.r, 255, f.tolerance);
      EXPECT_NEAR(yellow.g, 255, f.tolerance);
      EXPECT_NEAR(yellow.b, 0, f.tolerance);
    }
    EXPECT_EQ(img.HasAlpha(), f.yellowAlpha != 255);
    // Coordinates outside the image give a default ImageRgba instead of reading past the pixels.
    EXPECT_EQ(img.GetPixel(-1, 0), ImageRgba{});
    EXPECT_EQ(img.GetPixel(kW, 0), ImageRgba{});
  }
}

TEST(RasterImage, DamagedDataGivesAnInvalidImage) {
  testutil::TempDir dir;
  for (const Fixture& f : AllFixtures(dir)) {
    for (double part : {0.5, 0.7}) {
      SCOPED_TRACE(f.name + " cut to " + std::to_string(part));
      // The cut falls inside the file, so the signature stays intact and the decoder runs out of
      // data midway. A partly filled image must not be reported as valid.
      const size_t n = static_cast<size_t>(f.bytes.size() * part);
      RasterImage img;
      EXPECT_FALSE(img.Decode(f.bytes.data(), n));
      EXPECT_FALSE(img.IsValid());
      EXPECT_EQ(img.GetWidth(), 0);
      EXPECT_NE(img.GetStatus(), ImageStatus::Ok);
    }
  }

  // Random bytes handed to every decoder by the format given.
  std::mt19937 rng(12345);
  Bytes garbage(4096);
  for (auto& b : garbage) b = static_cast<std::uint8_t>(rng());
  // Fixed first bytes keep the random data from starting with a known signature, which the
  // UnknownFormat check below relies on.
  garbage[0] = 0x00;
  garbage[1] = 0x11;
  for (int hint : {kImageUnknown, kImageBmp, kImageGif, kImageJpeg, kImagePng, kImageTiff, kImageWmf, kImageJpeg2000,
                   kImageMng}) {
    RasterImage img;
    EXPECT_FALSE(img.Decode(garbage.data(), garbage.size(), hint)) << "hint " << hint;
    EXPECT_FALSE(img.IsValid());
  }
  RasterImage img;
  // A length of zero is NoData even with a valid pointer; bytes that match no signature are
  // UnknownFormat.
  EXPECT_FALSE(img.Decode(garbage.data(), 0));
  EXPECT_EQ(img.GetStatus(), ImageStatus::NoData);
  EXPECT_FALSE(img.Decode(garbage.data(), garbage.size()));
  EXPECT_EQ(img.GetStatus(), ImageStatus::UnknownFormat);

  // Random bytes behind each real signature.
  for (const Fixture& f : AllFixtures(dir)) {
    Bytes forged(garbage);
    // Twelve bytes are enough for the longest signature here, the JP2 signature box, so each
    // decoder is chosen and then meets noise.
    std::copy(f.bytes.begin(), f.bytes.begin() + 12, forged.begin());
    RasterImage bad;
    EXPECT_FALSE(bad.Decode(forged.data(), forged.size())) << f.name;
  }

  // A failed decode drops the image that was there.
  const Bytes png = Encoded(PatternImage(false), kImagePng);
  ASSERT_TRUE(img.Decode(png.data(), png.size()));
  // Half a file fails after a good decode into the same object; the earlier picture must not
  // linger.
  EXPECT_FALSE(img.Decode(png.data(), png.size() / 2));
  EXPECT_FALSE(img.IsValid());
}

TEST(RasterImage, AbsurdDimensionsAreRefusedBeforeAllocating) {
  struct Case {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"png 100000 wide", PngClaiming(100000, 10)},
      {"png 30000 square", PngClaiming(30000, 30000)},
      {"gif screen 30000 square", GifWithLib(30000, 30000)},
  };
  // 100000 × 10 pixels would need only 4 MB, so a single side can be too long by itself. 30000 ×
  // 30000 would need 3.6 GB. In the GIF only the screen is huge, so that size has to be checked as
  // well as the frame's.
  for (const auto& c : cases) {
    RasterImage img;
    EXPECT_FALSE(img.Decode(c.bytes.data(), c.bytes.size())) << c.name;
    EXPECT_EQ(img.GetStatus(), ImageStatus::TooLarge) << c.name;
  }
  // A bitmap header claiming 20000 × 20000 pixels (1.6 GB) over a few bytes.
  Bytes bmp = HandBmp24();
  for (int i = 0; i < 4; ++i) {
    // Offsets 18 and 22 hold width and height in the info header, lowest byte first: 20000 is 20
    // 4E 00 00 in hex.
    bmp[18 + i] = static_cast<std::uint8_t>(20000 >> (8 * i));
    bmp[22 + i] = static_cast<std::uint8_t>(20000 >> (8 * i));
  }
  RasterImage img;
  EXPECT_FALSE(img.Decode(bmp.data(), bmp.size()));
  EXPECT_EQ(img.GetStatus(), ImageStatus::TooLarge);
  // Zero size is damage, not an empty image.
  Bytes zero = PngClaiming(0, 10);
  EXPECT_FALSE(img.Decode(zero.data(), zero.size()));
}

TEST(RasterImage, SignatureWinsOverTheGivenFormat) {
  const Bytes png = Encoded(PatternImage(false), kImagePng);
  RasterImage img;
  // The format argument is only a hint: the bytes carry a PNG signature, so the JPEG hint loses.
  ASSERT_TRUE(img.Decode(png.data(), png.size(), kImageJpeg));
  EXPECT_EQ(img.GetType(), kImagePng);
}

TEST(RasterImage, EncodesRoundTripAndKeepsOriginalBytesForItsOwnFormat) {
  const RasterImage alpha = PatternImage(true);
  // PNG and BMP keep every pixel, alpha included; GIF keeps an exact palette, and a
  // pixel at least half opaque becomes opaque.
  for (int format : {kImagePng, kImageBmp, kImageGif}) {
    const Bytes bytes = Encoded(alpha, format);
    RasterImage back;
    ASSERT_TRUE(back.Decode(bytes.data(), bytes.size())) << format;
    EXPECT_EQ(back.GetType(), format);
    if (format != kImageGif) {
      // Compares the whole buffer, so the half-transparent yellow must come back with alpha 128
      // and unchanged colour.
      EXPECT_EQ(back.GetRgba(), alpha.GetRgba()) << format;
    } else {
      EXPECT_EQ(back.GetPixel(1, 1), (ImageRgba{255, 0, 0, 255}));
      // The yellow corner went in with alpha 128, just over half, so it comes back as 255.
      EXPECT_EQ(back.GetPixel(kW - 1, kH - 1), (ImageRgba{255, 255, 0, 255}));
    }
  }
  // JPEG lays transparency on white and honours the quality.
  const Bytes high = Encoded(alpha, kImageJpeg, 95), low = Encoded(alpha, kImageJpeg, 10);
  EXPECT_LT(low.size(), high.size());
  RasterImage jpeg;
  ASSERT_TRUE(jpeg.Decode(high.data(), high.size()));
  // Yellow at alpha 128 over white: blue becomes 0 × 128/255 + 255 × 127/255 = 127, while red and
  // green stay at 255.
  ExpectNear(jpeg.GetPixel(3 * kW / 4, 3 * kH / 4), ImageRgba{255, 255, 127, 255}, 12, "yellow on white");

  // Encoding to the format it came from hands back the very bytes.
  Bytes again;
  ASSERT_TRUE(jpeg.Encode(kImageJpeg, again));
  // Compressing the decoded pixels again would change the bytes, so equality shows that the stored
  // source was returned.
  EXPECT_EQ(again, high);

  // More than 256 colours: GIF falls back to a colour cube, close to the original.
  Bytes ramp;
  // Gives 64 × 64 = 4096 different colours, far more than a GIF palette holds. The largest step,
  // 63 × 4 = 252, still fits in a byte.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) ramp.insert(ramp.end(), {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 100, 255});
  ramp[3] = 0;  // and a transparent pixel
  RasterImage many;
  ASSERT_TRUE(many.CreateFromRgba(64, 64, ramp.data()));
  const Bytes gif = Encoded(many, kImageGif);
  RasterImage cube;
  ASSERT_TRUE(cube.Decode(gif.data(), gif.size()));
  // The original colour here is (160, 80, 100); the tolerance leaves room for the nearest cube
  // entry.
  ExpectNear(cube.GetPixel(40, 20), many.GetPixel(40, 20), 30, "cube colour");
  // The transparent pixel must keep its transparency even when colours are reduced.
  EXPECT_EQ(cube.GetPixel(0, 0).a, 0);

  ImageStatus st = ImageStatus::Ok;
  Bytes out;
  // TIFF can be read but not written from pixels, which is a different failure from having no
  // image at all.
  EXPECT_FALSE(alpha.Encode(kImageTiff, out, 90, &st));
  EXPECT_EQ(st, ImageStatus::Unsupported);
  EXPECT_FALSE(RasterImage().Encode(kImagePng, out, 90, &st));
  EXPECT_EQ(st, ImageStatus::NoData);
}

TEST(RasterImage, SavesAndLoadsFiles) {
  testutil::TempDir dir;
  const RasterImage img = PatternImage(true);
  const auto path = dir / "out.png";
  ASSERT_TRUE(img.Save(path, kImagePng));
  RasterImage back;
  ASSERT_TRUE(back.Load(path));
  EXPECT_EQ(back.GetRgba(), img.GetRgba());
  // Loading keeps the file's bytes exactly as read, which is what lets Encode hand them back.
  EXPECT_EQ(back.GetSourceBytes(), ReadFile(path));

  // A failed write leaves the old file alone and says so.
  ImageStatus st = ImageStatus::Ok;
  EXPECT_FALSE(img.Save(dir / "missing" / "out.png", kImagePng, 90, &st));
  EXPECT_EQ(st, ImageStatus::IoError);
  // Pixels cannot be turned into a metafile, and this must be found out before the existing file
  // at path is touched.
  EXPECT_FALSE(img.Save(path, kImageWmf, 90, &st));
  EXPECT_EQ(ReadFile(path), back.GetSourceBytes());

  EXPECT_FALSE(back.Load(dir / "none.png"));
  EXPECT_EQ(back.GetStatus(), ImageStatus::IoError);
}

TEST(RasterImage, MetafileKeepsItsBytesAndNominalSize) {
  const Bytes wmf = PlaceableWmf();
  RasterImage img;
  ASSERT_TRUE(img.Decode(wmf.data(), wmf.size()));
  EXPECT_EQ(img.GetType(), kImageWmf);
  // 1440 units at 1440 an inch is one inch, so 96 pixels; 720 units is half of that, 48.
  EXPECT_EQ(img.GetWidth(), 96);  // one inch at 96 dots per inch
  EXPECT_EQ(img.GetHeight(), 48);
  // A metafile is kept as bytes only, which is why there is no surface and no way to encode it as
  // PNG, while its own format still works.
  EXPECT_FALSE(img.HasPixels());
  EXPECT_EQ(img.CreateCairoSurface(), nullptr);
  Bytes out;
  ASSERT_TRUE(img.Encode(kImageWmf, out));
  EXPECT_EQ(out, wmf);
  ImageStatus st = ImageStatus::Ok;
  EXPECT_FALSE(img.Encode(kImagePng, out, 90, &st));
  EXPECT_EQ(st, ImageStatus::Unsupported);

  // Without the placeable header: still a metafile, with a nominal size.
  const Bytes bare(wmf.begin() + 22, wmf.end());
  ASSERT_TRUE(img.Decode(bare.data(), bare.size()));
  EXPECT_EQ(img.GetType(), kImageWmf);
  EXPECT_GT(img.GetWidth(), 0);
  EXPECT_GT(img.GetHeight(), 0);
}

namespace {

// Reads one pixel of an ARGB32 surface, a 32-bit word with alpha in the top byte. The colours stay
// premultiplied, so expected values must be too.
ImageRgba SurfacePixel(cairo_surface_t* s, int x, int y) {
  // Cairo may still hold pending drawing; the flush must come before the memory is read.
  cairo_surface_flush(s);
  const auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  const std::uint32_t v = reinterpret_cast<const std::uint32_t*>(row)[x];
  return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v),
          static_cast<std::uint8_t>(v >> 24)};
}

}  // namespace

TEST(RasterImage, CairoSurfaceIsPremultipliedAndDrawsStretched) {
  const std::uint8_t one[] = {200, 100, 50, 128};
  RasterImage px;
  ASSERT_TRUE(px.CreateFromRgba(1, 1, one));
  cairo_surface_t* s = px.CreateCairoSurface();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(cairo_image_surface_get_format(s), CAIRO_FORMAT_ARGB32);
  // Each colour is scaled by 128/255: 200 gives 100.4, 100 gives 50.2 and 50 gives 25.1. The
  // tolerance of 1 allows either rounding.
  ExpectNear(SurfacePixel(s, 0, 0), ImageRgba{100, 50, 25, 128}, 1, "premultiplied");
  // The caller owns the surface that CreateCairoSurface returns and must release it.
  cairo_surface_destroy(s);

  // Four pixels stretched over 40 × 40; a negative width mirrors them.
  const std::uint8_t four[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255};
  RasterImage quad;
  ASSERT_TRUE(quad.CreateFromRgba(2, 2, four));
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 40);
  cairo_t* cr = cairo_create(target);
  DrawImageStretched(cr, quad, 0, 0, 40, 40);
  // Each source pixel covers 20 × 20. The probes sit near the corners, away from the middle, where
  // smoothing may mix neighbours.
  ExpectNear(SurfacePixel(target, 3, 3), ImageRgba{255, 0, 0, 255}, 2, "top left");
  ExpectNear(SurfacePixel(target, 36, 3), ImageRgba{0, 255, 0, 255}, 2, "top right");
  ExpectNear(SurfacePixel(target, 3, 36), ImageRgba{0, 0, 255, 255}, 2, "bottom left");
  ExpectNear(SurfacePixel(target, 36, 36), ImageRgba{255, 255, 0, 255}, 2, "bottom right");
  // Starting at 40 with width -40 covers the same square from right to left, so the green right
  // column lands on the left.
  DrawImageStretched(cr, quad, 40, 0, -40, 40);
  ExpectNear(SurfacePixel(target, 3, 3), ImageRgba{0, 255, 0, 255}, 2, "mirrored");
  // Nothing for a zero extent or an invalid image; a metafile gives the grey box.
  cairo_set_source_rgb(cr, 1, 1, 1);
  // Paints everything white first, so that any drawing by the next two calls would show.
  cairo_paint(cr);
  DrawImageStretched(cr, quad, 0, 0, 0, 40);
  DrawImageStretched(cr, RasterImage(), 0, 0, 40, 40);
  ExpectNear(SurfacePixel(target, 20, 5), ImageRgba{255, 255, 255, 255}, 0, "untouched");
  const Bytes wmf = PlaceableWmf();
  RasterImage meta;
  ASSERT_TRUE(meta.Decode(wmf.data(), wmf.size()));
  DrawImageStretched(cr, meta, 0, 0, 40, 40);
  ExpectNear(SurfacePixel(target, 20, 5), ImageRgba{237, 237, 237, 255}, 2, "placeholder");
  cairo_destroy(cr);
  cairo_surface_destroy(target);

  // Copies share the pixels and outlive the original.
  RasterImage copy = quad;
  // Clearing quad drops only its own hold on the pixels; copy keeps them.
  quad.Clear();
  EXPECT_FALSE(quad.IsValid());
  EXPECT_EQ(copy.GetPixel(1, 1), (ImageRgba{255, 255, 0, 255}));
}

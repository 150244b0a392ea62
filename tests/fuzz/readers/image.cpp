// The image decoders: any image file a document or the image tool reads.
#include <openjpeg.h>
#include <tiffio.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "FuzzReader.h"
#include "RasterImage.h"

namespace {

constexpr std::int64_t kMaxRoundTripPixels = 1 << 18;

std::string Compare(const char* what, const RasterImage& first, const RasterImage& again) {
  if (!again.IsValid()) return std::string("image: the ") + what + " written of a decoded image does not decode";
  if (again.GetWidth() != first.GetWidth() || again.GetHeight() != first.GetHeight())
    return std::string("image: the ") + what + " written of a decoded image has another size";
  if (again.GetRgba() != first.GetRgba())
    return std::string("image: the ") + what + " written of a decoded image has other pixels";
  return {};
}

bool WhollyTransparent(const RasterImage& image) {
  const std::vector<std::uint8_t>& rgba = image.GetRgba();
  for (std::size_t i = 3; i < rgba.size(); i += 4)
    if (rgba[i] != 0) return false;
  return true;
}

fuzz::Outcome Read(const std::uint8_t* data, std::size_t size) {
  RasterImage first;
  if (!first.Decode(data, size)) return {};
  if (!first.HasPixels()) return {true, {}};  // a metafile keeps its bytes
  // Drawing, writing and reading a large picture again would only repeat the same paths
  // (premultiplying 60 million pixels takes seconds under the sanitizers).
  if (static_cast<std::int64_t>(first.GetWidth()) * first.GetHeight() > kMaxRoundTripPixels) return {true, {}};
  if (cairo_surface_t* surface = first.CreateCairoSurface()) cairo_surface_destroy(surface);
  // Lossless forms give back every pixel.
  for (int format : {kImagePng, kImageBmp}) {
    std::vector<std::uint8_t> out;
    ImageStatus status = ImageStatus::Ok;
    if (!first.Encode(format, out, RasterImage::kDefaultJpegQuality, &status))
      return {true, "image: a decoded image cannot be written (format " + std::to_string(format) + ")"};
    // Writing to the format it came from hands back the original bytes: decode from pixels.
    if (format == first.GetType()) continue;
    // A bitmap whose alpha values are all zero reads as opaque (most writers leave that
    // byte zero), so a wholly transparent picture cannot come back from a bitmap.
    if (format == kImageBmp && WhollyTransparent(first)) continue;
    RasterImage again;
    again.Decode(out.data(), out.size());
    if (std::string fault = Compare(format == kImagePng ? "PNG" : "BMP", first, again); !fault.empty())
      return {true, fault};
  }
  return {true, {}};
}

// ---- seeds: a small picture with transparency in every format the program reads

constexpr int kW = 6;
constexpr int kH = 5;

fuzz::Bytes Pattern(bool alpha) {
  fuzz::Bytes px;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      px.insert(px.end(), {static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(50 * y),
                           static_cast<std::uint8_t>((x + y) % 2 ? 200 : 10),
                           static_cast<std::uint8_t>(alpha && x == 0 ? 128 : 255)});
  return px;
}

fuzz::Bytes Encoded(int format, bool alpha) {
  RasterImage img;
  const fuzz::Bytes px = Pattern(alpha);
  img.CreateFromRgba(kW, kH, px.data());
  fuzz::Bytes out;
  img.Encode(format, out, 75);
  return out;
}

fuzz::Bytes ReadBack(const CString& path) {
  std::ifstream in(ToUtf8(path), std::ios::binary);
  return fuzz::Bytes(std::istreambuf_iterator<char>(in), {});
}

fuzz::Bytes Tiff(std::uint16_t compression) {
  const CString path = fuzz::WriteScratch("seed.tif", "");
  TIFF* tif = TIFFOpen(ToUtf8(path).c_str(), "w");
  if (!tif) return {};
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, kW);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, kH);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 4);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, compression);
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 2);
  const std::uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
  TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
  fuzz::Bytes px = Pattern(true);
  for (int y = 0; y < kH; ++y) TIFFWriteScanline(tif, px.data() + y * kW * 4, y, 0);
  TIFFClose(tif);
  return ReadBack(path);
}

fuzz::Bytes Jpeg2000(bool jp2) {
  opj_image_cmptparm_t cp[3];
  std::memset(cp, 0, sizeof cp);
  for (auto& c : cp) {
    c.dx = c.dy = 1;
    c.w = kW;
    c.h = kH;
    c.prec = 8;
  }
  opj_image_t* img = opj_image_create(3, cp, OPJ_CLRSPC_SRGB);
  img->x1 = kW;
  img->y1 = kH;
  const fuzz::Bytes px = Pattern(false);
  for (int i = 0; i < kW * kH; ++i)
    for (int c = 0; c < 3; ++c) img->comps[c].data[i] = px[i * 4 + c];
  opj_cparameters_t params;
  opj_set_default_encoder_parameters(&params);
  params.numresolution = 2;
  params.tcp_numlayers = 1;
  params.tcp_rates[0] = 0;
  params.cp_disto_alloc = 1;
  opj_codec_t* codec = opj_create_compress(jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K);
  const CString path = fuzz::WriteScratch(jp2 ? "seed.jp2" : "seed.j2k", "");
  opj_stream_t* stream = opj_stream_create_default_file_stream(ToUtf8(path).c_str(), OPJ_FALSE);
  if (opj_setup_encoder(codec, &params, img)) {
    if (opj_start_compress(codec, img, stream)) {
      opj_encode(codec, stream);
      opj_end_compress(codec, stream);
    }
  }
  opj_stream_destroy(stream);
  opj_destroy_codec(codec);
  opj_image_destroy(img);
  return ReadBack(path);
}

void PutBe32(fuzz::Bytes& out, std::uint32_t v) {
  out.insert(out.end(), {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                         static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
}

// One frame: the MNG signature and header around the chunks of a PNG.
fuzz::Bytes Mng() {
  const fuzz::Bytes png = Encoded(kImagePng, true);
  fuzz::Bytes out = {0x8A, 'M', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  auto chunk = [&out](const char* type, const fuzz::Bytes& data) {
    PutBe32(out, static_cast<std::uint32_t>(data.size()));
    fuzz::Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutBe32(out, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
  };
  fuzz::Bytes mhdr;
  for (std::uint32_t v : {std::uint32_t(kW), std::uint32_t(kH), 1u, 0u, 1u, 0u, 1u}) PutBe32(mhdr, v);
  chunk("MHDR", mhdr);
  out.insert(out.end(), png.begin() + 8, png.end());
  chunk("MEND", {});
  return out;
}

// A placeable metafile of 1 × 0.5 inch with only its end record.
fuzz::Bytes Wmf() {
  fuzz::Bytes b;
  auto le = [&b](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  le(0x9AC6CDD7, 4);
  le(0, 2);
  for (int v : {0, 0, 1440, 720}) le(static_cast<std::uint32_t>(v), 2);
  le(1440, 2);
  le(0, 4);
  le(0, 2);
  for (int v : {1, 9, 0x300}) le(static_cast<std::uint32_t>(v), 2);
  le(12, 4);
  le(0, 2);
  le(3, 4);
  le(0, 2);
  le(3, 4);
  le(0, 2);
  return b;
}

std::vector<fuzz::Seed> Seeds() {
  return {
      {"alpha.png", Encoded(kImagePng, true)},   {"plain.jpg", Encoded(kImageJpeg, false)},
      {"alpha.bmp", Encoded(kImageBmp, true)},   {"plain.bmp", Encoded(kImageBmp, false)},
      {"alpha.gif", Encoded(kImageGif, true)},   {"lzw.tif", Tiff(COMPRESSION_LZW)},
      {"raw.tif", Tiff(COMPRESSION_NONE)},       {"picture.jp2", Jpeg2000(true)},
      {"stream.j2k", Jpeg2000(false)},           {"frame.mng", Mng()},
      {"box.wmf", Wmf()},
  };
}

}  // namespace

KESTROVA_FUZZ_READER("image", Read, Seeds)

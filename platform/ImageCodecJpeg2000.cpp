// JPEG 2000 through OpenJPEG: JP2 files and bare J2K code streams, read from memory in
// strict mode (a truncated stream is an error, not a partial image), messages quiet.
#include <openjpeg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "ImageCodecs.h"

namespace imagecodec {
namespace {

// Decodes a JPEG 2000 image held in memory and converts its components to 8-bit RGBA. OpenJPEG
// fetches bytes through read, skip and seek callbacks that share one position. The header is read
// first so that the dimensions can be checked before the samples are decoded. The conversion then
// reads each component through a sampler that evens out subsampling, sign and bit depth, and picks
// grey, CMYK, YCC or RGB handling. The samplers point into the decoded image, which is therefore
// destroyed only after conversion.
struct J2kSource {
  const std::uint8_t* data;
  OPJ_OFF_T size;
  OPJ_OFF_T pos;
};

OPJ_SIZE_T J2kRead(void* buf, OPJ_SIZE_T n, void* user) {
  auto* s = static_cast<J2kSource*>(user);
  // OpenJPEG's signal for the end of the data is -1, not 0.
  if (s->pos >= s->size) return static_cast<OPJ_SIZE_T>(-1);
  const OPJ_SIZE_T k = std::min<OPJ_SIZE_T>(n, static_cast<OPJ_SIZE_T>(s->size - s->pos));
  std::memcpy(buf, s->data + s->pos, k);
  s->pos += static_cast<OPJ_OFF_T>(k);
  return k;
}
OPJ_OFF_T J2kSkip(OPJ_OFF_T n, void* user) {
  auto* s = static_cast<J2kSource*>(user);
  // Limits the move to the buffer and reports the distance really covered: at 90 of 100 bytes, a
  // skip of 20 returns 10. A negative n moves back.
  const OPJ_OFF_T target = std::clamp<OPJ_OFF_T>(s->pos + n, 0, s->size);
  const OPJ_OFF_T moved = target - s->pos;
  s->pos = target;
  return moved;
}
OPJ_BOOL J2kSeek(OPJ_OFF_T pos, void* user) {
  auto* s = static_cast<J2kSource*>(user);
  // The position just past the last byte is allowed; a refused seek leaves pos as it was.
  if (pos < 0 || pos > s->size) return OPJ_FALSE;
  s->pos = pos;
  return OPJ_TRUE;
}
void QuietJ2k(const char*, void*) {}

// One component read at image pixels: the component's column of every image column is
// worked out once, its row once a row, so that a large picture converts quickly.
struct Sampler {
  const opj_image_comp_t* comp;
  int shift;  // bits above 8 to drop
  // Stretches samples of fewer than 8 bits to the full range; 1.0 means no scaling.
  double scale;
  std::vector<int> columns;
  const OPJ_INT32* row = nullptr;

  // Must run before At. With dx 2 and a component 3 wide, image column 6 maps to 3 and is held at
  // 2, the last column.
  void Columns(long width) {
    const long dx = std::max<OPJ_UINT32>(comp->dx, 1);
    columns.resize(static_cast<std::size_t>(width));
    for (long x = 0; x < width; ++x)
      columns[static_cast<std::size_t>(x)] = static_cast<int>(std::min<long>(x / dx, static_cast<long>(comp->w) - 1));
  }
  // Must be called for each image row before At, which reads through the pointer set here.
  void Row(long y) {
    const long dy = std::max<OPJ_UINT32>(comp->dy, 1);
    const long cy = std::min<long>(y / dy, static_cast<long>(comp->h) - 1);
    row = comp->data + static_cast<std::size_t>(cy) * comp->w;
  }
  // The sign offset comes first, so a signed 8-bit -128 becomes 0. Then deep samples are shifted
  // (12-bit 4095 >> 4 = 255) or shallow ones scaled (4-bit 9 * 17 = 153).
  std::uint8_t At(long x) const {
    long v = row[columns[static_cast<std::size_t>(x)]];
    if (comp->sgnd) v += 1L << (comp->prec - 1);
    if (shift > 0) v >>= shift;
    if (scale != 1.0) v = std::lround(v * scale);
    return static_cast<std::uint8_t>(std::clamp(v, 0L, 255L));
  }
};

std::uint8_t Clamp8(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

ImageStatus Convert(const opj_image_t* img, Decoded& out) {
  const long w = static_cast<long>(img->x1) - img->x0, h = static_cast<long>(img->y1) - img->y0;
  ImageStatus st = CheckDimensions(w, h);
  if (st != ImageStatus::Ok) return st;
  const int n = static_cast<int>(img->numcomps);
  if (n < 1 || !img->comps) return ImageStatus::Damaged;
  std::vector<Sampler> s;
  for (int i = 0; i < std::min(n, 4); ++i) {
    const opj_image_comp_t& c = img->comps[i];
    // The limits on prec keep the shifts here and in At within range, and a nonzero w and h keep
    // the last column and row from becoming -1.
    if (!c.data || c.w == 0 || c.h == 0 || c.prec < 1 || c.prec > 31) return ImageStatus::Damaged;
    const int prec = static_cast<int>(c.prec);
    // A 12-bit component gets shift 4 and scale 1.0; a 4-bit one gets shift 0 and scale 255 / 15 =
    // 17.
    s.push_back({&c, prec > 8 ? prec - 8 : 0, prec < 8 ? 255.0 / ((1 << prec) - 1) : 1.0, {}});
  }
  if (!Allocate(out, static_cast<int>(w), static_cast<int>(h))) return ImageStatus::TooLarge;
  const bool gray = n < 3;
  const bool cmyk = img->color_space == OPJ_CLRSPC_CMYK && n >= 4;
  const bool ycc = img->color_space == OPJ_CLRSPC_SYCC && n >= 3;
  // Alpha is the second component of two, or the fourth when the image is not CMYK; otherwise
  // pixels are opaque.
  const int alphaAt = gray ? (n == 2 ? 1 : -1) : (n >= 4 && !cmyk ? 3 : -1);
  for (Sampler& c : s) c.Columns(w);
  for (long y = 0; y < h; ++y) {
    for (Sampler& c : s) c.Row(y);
    for (long x = 0; x < w; ++x) {
      std::uint8_t* p = out.rgba.data() + (static_cast<std::size_t>(y) * w + x) * 4;
      if (gray) {
        p[0] = p[1] = p[2] = s[0].At(x);
      } else if (cmyk) {
        // Here 0 means no ink: C 100 and K 55 give red (155 * 200 + 127) / 255 = 122.
        const unsigned k = 255 - s[3].At(x);
        for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(((255 - s[c].At(x)) * k + 127) / 255);
      } else if (ycc) {
        // Chroma is centred on 128. Y 100, Cb 128 and Cr 178 give red 100 + 70.1, rounded to 170;
        // Clamp8 catches results outside 0 to 255.
        const double Y = s[0].At(x), cb = s[1].At(x) - 128.0, cr = s[2].At(x) - 128.0;
        p[0] = Clamp8(Y + 1.402 * cr);
        p[1] = Clamp8(Y - 0.344136 * cb - 0.714136 * cr);
        p[2] = Clamp8(Y + 1.772 * cb);
      } else {
        for (int c = 0; c < 3; ++c) p[c] = s[c].At(x);
      }
      p[3] = alphaAt >= 0 ? s[alphaAt].At(x) : 255;
    }
  }
  return ImageStatus::Ok;
}

}  // namespace

ImageStatus DecodeJpeg2000(const std::uint8_t* data, std::size_t size, Decoded& out) {
  // A JP2 file starts with its signature box; a bare code stream with SOC and SIZ.
  const bool codestream = size >= 4 && data[0] == 0xFF && data[1] == 0x4F && data[2] == 0xFF && data[3] == 0x51;
  opj_codec_t* codec = opj_create_decompress(codestream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2);
  if (!codec) return ImageStatus::Damaged;
  opj_set_info_handler(codec, QuietJ2k, nullptr);
  opj_set_warning_handler(codec, QuietJ2k, nullptr);
  opj_set_error_handler(codec, QuietJ2k, nullptr);
  opj_dparameters_t params;
  opj_set_default_decoder_parameters(&params);
  ImageStatus st = ImageStatus::Damaged;
  opj_image_t* image = nullptr;
  J2kSource src{data, static_cast<OPJ_OFF_T>(size), 0};
  opj_stream_t* stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE);
  if (stream && opj_setup_decoder(codec, &params) && opj_decoder_set_strict_mode(codec, OPJ_TRUE)) {
    // No free function is given because src lives on this stack frame and outlasts the stream.
    opj_stream_set_user_data(stream, &src, nullptr);
    opj_stream_set_user_data_length(stream, static_cast<OPJ_UINT64>(size));
    opj_stream_set_read_function(stream, J2kRead);
    opj_stream_set_skip_function(stream, J2kSkip);
    opj_stream_set_seek_function(stream, J2kSeek);
    if (opj_read_header(stream, codec, &image) && image) {
      // Checked from the header alone, before opj_decode spends memory and time on the samples.
      st = CheckDimensions(static_cast<long>(image->x1) - image->x0, static_cast<long>(image->y1) - image->y0);
      if (st == ImageStatus::Ok) {
        if (opj_decode(codec, stream, image) && opj_end_decompress(codec, stream))
          st = Convert(image, out);
        else
          st = ImageStatus::Damaged;
      }
    }
  }
  // Reached on success and failure alike once the codec exists; image and stream may still be null
  // here.
  if (image) opj_image_destroy(image);
  if (stream) opj_stream_destroy(stream);
  opj_destroy_codec(codec);
  return st;
}

}  // namespace imagecodec

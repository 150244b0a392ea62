// GIF through giflib: the first frame, laid on a transparent logical screen. Every
// giflib call's result is checked; the frame's size is checked before any allocation.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "ImageCodecs.h"

namespace imagecodec {
namespace {

// Turns the first frame of an in-memory GIF into RGBA pixels, and an RGBA view into a one-image
// GIF. On reading, giflib pulls bytes through a callback that advances a shared position, while
// the record loop collects transparency from extensions until an image descriptor arrives and its
// lines are painted. On writing, one pass over the pixels gathers a palette, a second turns each
// pixel into an index, and giflib pushes the encoded bytes into the output vector. Screen
// descriptor, transparency extension, image descriptor and lines must be written in that order.
struct GifSource {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos;
};

// Near the end it returns fewer bytes than asked, which giflib takes as a read error: with 10
// bytes, pos 8 and len 5, it copies 2. pos never passes size, so the subtraction cannot wrap.
int ReadGif(GifFileType* gif, GifByteType* buf, int len) {
  auto* src = static_cast<GifSource*>(gif->UserData);
  if (len <= 0) return 0;
  const std::size_t n = std::min(static_cast<std::size_t>(len), src->size - src->pos);
  std::memcpy(buf, src->data + src->pos, n);
  src->pos += n;
  return static_cast<int>(n);
}

int WriteGif(GifFileType* gif, const GifByteType* buf, int len) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  if (len <= 0) return 0;
  out->insert(out->end(), buf, buf + len);
  return len;
}

// Decodes up to the first image; the file stays open for the caller to close.
ImageStatus ReadFirstFrame(GifFileType* gif, Decoded& out) {
  // Kept outside the loop because the graphics control extension comes before the image it applies
  // to. The starting value is negative, so it matches no pixel index.
  int transparent = NO_TRANSPARENT_COLOR;
  for (;;) {
    GifRecordType type;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) return ImageStatus::Damaged;
    if (type == TERMINATE_RECORD_TYPE) return ImageStatus::Damaged;  // no image at all
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* ext = nullptr;
      if (DGifGetExtension(gif, &code, &ext) == GIF_ERROR) return ImageStatus::Damaged;
      // ext[0] is the block's length and the payload starts at ext + 1; the test makes sure the
      // four bytes of a control block are there.
      if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4) {
        GraphicsControlBlock gcb;
        if (DGifExtensionToGCB(ext[0], ext + 1, &gcb) == GIF_OK) transparent = gcb.TransparentColor;
      }
      // Drains the remaining sub-blocks until giflib sets ext to null. Otherwise the next record
      // type would be read from the middle of the extension.
      while (ext)
        if (DGifGetExtensionNext(gif, &ext) == GIF_ERROR) return ImageStatus::Damaged;
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE) continue;

    if (DGifGetImageDesc(gif) == GIF_ERROR) return ImageStatus::Damaged;
    const GifImageDesc& d = gif->Image;
    ImageStatus st = CheckDimensions(d.Width, d.Height);
    if (st != ImageStatus::Ok) return st;
    // A frame's own colour table takes precedence over the global one.
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
    if (!map || !map->Colors || map->ColorCount <= 0) return ImageStatus::Damaged;
    // The logical screen, grown to hold the frame when it claims less.
    const long screenW = std::max<long>(gif->SWidth, static_cast<long>(d.Left) + d.Width);
    // With a screen height of 10 and a frame of 8 rows at Top 5, this gives max(10, 13) = 13, so
    // every row putRow writes lies inside the buffer.
    const long screenH = std::max<long>(gif->SHeight, static_cast<long>(d.Top) + d.Height);
    st = CheckDimensions(screenW, screenH);
    if (st != ImageStatus::Ok) return st;
    if (d.Left < 0 || d.Top < 0) return ImageStatus::Damaged;
    if (!Allocate(out, static_cast<int>(screenW), static_cast<int>(screenH))) return ImageStatus::TooLarge;

    std::vector<GifPixelType> line(static_cast<std::size_t>(d.Width));
    // Paints whatever line holds, so it must follow a successful DGifGetLine. row counts within
    // the frame: Top 2, row 3, Left 4 and width 10 start at byte (5 * 10 + 4) * 4 = 216.
    auto putRow = [&](int row) {
      std::uint8_t* dst = out.rgba.data() + (static_cast<std::size_t>(d.Top + row) * out.width + d.Left) * 4;
      for (int x = 0; x < d.Width; ++x, dst += 4) {
        const int idx = line[static_cast<std::size_t>(x)];
        if (idx == transparent || idx >= map->ColorCount) continue;  // stays transparent
        const GifColorType& c = map->Colors[idx];
        dst[0] = c.Red;
        dst[1] = c.Green;
        dst[2] = c.Blue;
        dst[3] = 255;
      }
    };
    if (d.Interlace) {
      // Interlaced lines arrive in four passes. For a height of 10 the rows are 0, 8, then 4, then
      // 2, 6, then 1, 3, 5, 7, 9.
      static const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass)
        for (int row = start[pass]; row < d.Height; row += step[pass]) {
          if (DGifGetLine(gif, line.data(), d.Width) == GIF_ERROR) return ImageStatus::Damaged;
          putRow(row);
        }
    } else {
      for (int row = 0; row < d.Height; ++row) {
        if (DGifGetLine(gif, line.data(), d.Width) == GIF_ERROR) return ImageStatus::Damaged;
        putRow(row);
      }
    }
    return ImageStatus::Ok;
  }
}

}  // namespace

ImageStatus DecodeGif(const std::uint8_t* data, std::size_t size, Decoded& out) {
  GifSource src{data, size, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&src, ReadGif, &error);
  if (!gif) return ImageStatus::Damaged;
  ImageStatus st;
  // Allocation inside can throw; catching here lets the file still be closed below.
  try {
    st = ReadFirstFrame(gif, out);
  } catch (...) {
    st = ImageStatus::TooLarge;
  }
  DGifCloseFile(gif, &error);
  return st;
}

ImageStatus EncodeGif(const PixelView& view, std::vector<std::uint8_t>& out) {
  if (!view.rgba || CheckDimensions(view.width, view.height) != ImageStatus::Ok || view.width > 0xFFFF ||
      view.height > 0xFFFF)
    return ImageStatus::NoData;
  const std::size_t n = static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height);

  // An exact palette when the image has at most 256 colours (a pixel less than half
  // opaque counts as the transparent colour), otherwise a 6×7×6 colour cube.
  std::vector<GifColorType> colors;
  std::unordered_map<std::uint32_t, int> index;
  int transparent = -1;
  bool exact = true;
  for (std::size_t i = 0; i < n && exact; ++i) {
    const std::uint8_t* p = view.rgba + i * 4;
    if (p[3] < 128) {
      if (transparent < 0) {
        // The transparent entry takes one of the 256 slots, so 256 opaque colours plus one
        // transparent pixel already need the cube.
        if (colors.size() >= 256) {
          exact = false;
          break;
        }
        transparent = static_cast<int>(colors.size());
        colors.push_back({0, 0, 0});
      }
      continue;
    }
    // Alpha is left out of the key, so pixels differing only in alpha share an entry once they
    // count as opaque.
    const std::uint32_t key = p[0] | (p[1] << 8) | (p[2] << 16);
    if (index.count(key)) continue;
    if (colors.size() >= 256) {
      exact = false;
      break;
    }
    index[key] = static_cast<int>(colors.size());
    colors.push_back({p[0], p[1], p[2]});
  }
  if (!exact) {
    // The nesting order must match the index formula below: r * 42 + g * 6 + b. The cube fills
    // slots 0 to 251 and the transparent colour gets 252.
    colors.clear();
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 7; ++g)
        for (int b = 0; b < 6; ++b)
          colors.push_back({static_cast<GifByteType>(r * 51), static_cast<GifByteType>(g * 255 / 6),
                            static_cast<GifByteType>(b * 51)});
    transparent = static_cast<int>(colors.size());
    colors.push_back({0, 0, 0});
  }
  std::vector<GifPixelType> pixels(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t* p = view.rgba + i * 4;
    if (p[3] < 128 && transparent >= 0) {
      pixels[i] = static_cast<GifPixelType>(transparent);
    } else if (exact) {
      // When exact holds, the first pass has seen every pixel, so this lookup always finds its
      // key.
      pixels[i] = static_cast<GifPixelType>(index[p[0] | (p[1] << 8) | (p[2] << 16)]);
    } else {
      // Rounds each channel to its nearest level: (200, 100, 30) gives r 4, g 2, b 1, hence index
      // 168 + 12 + 1 = 181, the colour (204, 85, 51).
      const int r = (p[0] * 5 + 127) / 255, g = (p[1] * 6 + 127) / 255, b = (p[2] * 5 + 127) / 255;
      pixels[i] = static_cast<GifPixelType>(r * 42 + g * 6 + b);
    }
  }
  // giflib accepts only power-of-two colour maps, so the palette is padded: 5 colours need 3 bits
  // and 8 entries, 253 need 8 bits and 256.
  int bits = 1;
  while ((1 << bits) < static_cast<int>(colors.size())) ++bits;
  colors.resize(static_cast<std::size_t>(1) << bits, GifColorType{0, 0, 0});

  // giflib makes its own copy for the screen descriptor, so this map has to be freed here on both
  // paths.
  ColorMapObject* map = GifMakeMapObject(1 << bits, colors.data());
  if (!map) return ImageStatus::TooLarge;
  out.clear();
  int error = 0;
  GifFileType* gif = EGifOpen(&out, WriteGif, &error);
  if (!gif) {
    GifFreeMapObject(map);
    return ImageStatus::Damaged;
  }
  if (transparent >= 0) EGifSetGifVersion(gif, true);  // transparency needs GIF89a
  bool ok = EGifPutScreenDesc(gif, view.width, view.height, bits, 0, map) == GIF_OK;
  if (ok && transparent >= 0) {
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
    gcb.TransparentColor = transparent;
    GifByteType ext[4];
    const std::size_t len = EGifGCBToExtension(&gcb, ext);
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(len), ext) == GIF_OK;
  }
  ok = ok && EGifPutImageDesc(gif, 0, 0, view.width, view.height, false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < view.height; ++y)
    ok = EGifPutLine(gif, pixels.data() + static_cast<std::size_t>(y) * view.width, view.width) == GIF_OK;
  // Closing also writes the trailer, so its result counts too, and it must run after an earlier
  // failure to release gif.
  if (EGifCloseFile(gif, &error) == GIF_ERROR) ok = false;
  GifFreeMapObject(map);
  if (!ok) out.clear();
  return ok ? ImageStatus::Ok : ImageStatus::Damaged;
}

}  // namespace imagecodec

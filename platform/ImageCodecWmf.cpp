// Windows metafiles are not drawn here; this reads the header for a nominal size.
#include <algorithm>
#include <cstdlib>

#include "ImageCodecs.h"

namespace imagecodec {
namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::uint16_t kSetWindowExt = 0x020C;
constexpr int kFallbackSize = 256;  // longer side of a metafile that states no size

bool IsMetaHeader(const std::uint8_t* p, std::size_t avail) {
  if (avail < 18) return false;
  const std::uint16_t type = Le16(p), words = Le16(p + 2), version = Le16(p + 4);
  return (type == 1 || type == 2) && words == 9 && (version == 0x0100 || version == 0x0300);
}

}  // namespace

ImageStatus ReadWmfSize(const std::uint8_t* data, std::size_t size, int& width, int& height) {
  std::size_t at = 0;
  double w = 0, h = 0;
  if (size >= 22 && Le32(data) == kPlaceableKey) {
    // Bounding box in metafile units, and how many units make an inch.
    const int left = static_cast<std::int16_t>(Le16(data + 6)), top = static_cast<std::int16_t>(Le16(data + 8));
    const int right = static_cast<std::int16_t>(Le16(data + 10)), bottom = static_cast<std::int16_t>(Le16(data + 12));
    const int inch = Le16(data + 14) ? Le16(data + 14) : 1440;
    w = std::abs(right - left) * 96.0 / inch;
    h = std::abs(bottom - top) * 96.0 / inch;
    at = 22;
  }
  if (!IsMetaHeader(data + at, size - std::min(size, at))) return ImageStatus::Damaged;
  if (w < 1 || h < 1) {
    // No placeable header: the window extent gives the proportions.
    std::size_t rec = at + 18;
    for (int guard = 0; guard < 100000 && rec + 6 <= size; ++guard) {
      const std::uint32_t words = Le32(data + rec);
      const std::uint16_t fn = Le16(data + rec + 4);
      if (words < 3 || fn == 0) break;
      if (fn == kSetWindowExt && words >= 5 && rec + 10 <= size) {
        h = std::abs(static_cast<std::int16_t>(Le16(data + rec + 6)));
        w = std::abs(static_cast<std::int16_t>(Le16(data + rec + 8)));
        break;
      }
      if (words > (size - rec) / 2) break;
      rec += static_cast<std::size_t>(words) * 2;
    }
    if (w >= 1 && h >= 1) {
      const double k = kFallbackSize / std::max(w, h);
      w *= k;
      h *= k;
    } else {
      w = h = kFallbackSize;
    }
  }
  width = std::clamp(static_cast<int>(w + 0.5), 1, RasterImage::kMaxDimension);
  height = std::clamp(static_cast<int>(h + 0.5), 1, RasterImage::kMaxDimension);
  return ImageStatus::Ok;
}

}  // namespace imagecodec

#include "documents/DocumentImage.h"

#include <cerrno>
#include <filesystem>

#include "DC.h"
#include "FileSys.h"
#include "Surfaces.h"
#include "documents/QCollectionPages.h"
#include "documents/QPort.h"

namespace {

// The program's form of a path handed in from outside.
CString StoredPath(const char* path) { return FileSys::ToStoredPath(std::filesystem::path(path)); }

// One set of errors for every kind of file: the part and IC symbols' load results are
// negative already (a positive one is the C runtime's error number of a file that did not
// open); a diagram's are positive (Load_Document_Result).
int ToImageResult(QPort::Kind kind, int result) {
  if (result == QPort::kUnknownKind) return KESTROVA_IMAGE_UNKNOWN_KIND;
  if (result == QPort::kNoDrawingPage) return KESTROVA_IMAGE_NO_PAGE;
  if (kind == QPort::Kind_Sxe) {
    switch (result) {
      case LDR_NEWER: return KESTROVA_IMAGE_NEWER;
      case LDR_NOT_FOUND: return KESTROVA_IMAGE_MISSING;
      default: return KESTROVA_IMAGE_DAMAGED;  // not a diagram, or not readable as one
    }
  }
  switch (result) {
    case -9: return KESTROVA_IMAGE_MISSING;
    case -60: return KESTROVA_IMAGE_NEWER;
    default: return result > 0 ? KESTROVA_IMAGE_NOT_OPENED : KESTROVA_IMAGE_DAMAGED;
  }
}

}  // namespace

extern "C" int GetImage(const char* path, cairo_t* context, int width, int height, int flag) {
  if (!path || !*path || !context || width <= 0 || height <= 0) return KESTROVA_IMAGE_BAD_ARGUMENT;
  const CString stored = StoredPath(path);
  CDC dc(context, ScreenCaps(width, height));
  const int result = QPort::Path2Image(stored, &dc, width, height, CSize(0, 0), flag);
  return result == 0 ? KESTROVA_IMAGE_DRAWN : ToImageResult(QPort::KindOf(stored), result);
}

extern "C" int GetItemSize(const char* path) {
  if (!path || !*path) return KESTROVA_IMAGE_BAD_ARGUMENT;
  const CString stored = StoredPath(path);
  CSize size;
  const int result = QPort::GetSize(stored, size);
  if (result != 0) return ToImageResult(QPort::KindOf(stored), result);
  // The height fills bits 16 to 30 and stays clear of the sign; the width bits 0 to 15.
  if (size.cx < 0 || size.cy < 0 || size.cx > 0xFFFF || size.cy > 0x7FFF) return KESTROVA_IMAGE_TOO_LARGE;
  return (size.cy << 16) | size.cx;
}

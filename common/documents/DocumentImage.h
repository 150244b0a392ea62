/* Previews of Kestrova's document files for other programs, with C linkage: a part
 * symbol (".zdg"), an IC symbol (".vnqd") or a diagram (".sxe", its current page) is
 * drawn on a Cairo context, and the size of its drawing is reported. Paths are UTF-8
 * file-system paths. This header is C as well as C++. */
#ifndef KESTROVA_DOCUMENT_IMAGE_H
#define KESTROVA_DOCUMENT_IMAGE_H

#include <cairo.h>

#ifdef __cplusplus
extern "C" {
#endif

/* What GetImage and GetItemSize return besides a drawing or a size. */
enum KestrovaImageResult {
  KESTROVA_IMAGE_DRAWN = 18,          /* GetImage drew the file */
  KESTROVA_IMAGE_DAMAGED = -1,        /* not a document of its kind, or not readable as one */
  KESTROVA_IMAGE_NOT_OPENED = -3,     /* the file exists but could not be opened */
  KESTROVA_IMAGE_BAD_ARGUMENT = -4,   /* no path, no context, or an empty rectangle */
  KESTROVA_IMAGE_UNKNOWN_KIND = -5,   /* the extension is none of zdg, vnqd, sxe */
  KESTROVA_IMAGE_NO_PAGE = -6,        /* a diagram whose current page is no drawing page */
  KESTROVA_IMAGE_TOO_LARGE = -7,      /* the size does not fit the packed form */
  KESTROVA_IMAGE_MISSING = -9,        /* no such file */
  KESTROVA_IMAGE_NEWER = -60          /* written by a newer program */
};

/* Draws the file on the context, fitted into the rectangle of width by height from the
 * context's current origin, in its units; flag draws symbols at a fixed scale instead.
 * The context's state is left as it was. KESTROVA_IMAGE_DRAWN, else an error above
 * (nothing is drawn). */
__attribute__((visibility("default"))) int GetImage(const char* path, cairo_t* context, int width, int height,
                                                    int flag);

/* The size of the file's drawing, packed: the height in bits 16 to 30, the width in
 * bits 0 to 15 (height = size >> 16, width = size & 0xFFFF). A part symbol gives its
 * width and height, a diagram half of what its current page uses, an IC symbol half of
 * its half extents. A negative result is an error above. */
__attribute__((visibility("default"))) int GetItemSize(const char* path);

#ifdef __cplusplus
}
#endif

#endif

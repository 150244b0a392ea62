// MNG (and JNG) through libmng: the first frame as libmng displays it onto an RGBA
// canvas. An animation is stopped at its first timer wait.
#include <cstdio>  // before libmng.h, which includes jpeglib.h

#include <libmng.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "ImageCodecs.h"

namespace imagecodec {
namespace {

// Plays an MNG or JNG from memory just far enough to get its first displayed frame. libmng drives
// the work through callbacks that find their shared state in the handle's user data: the header
// callback allocates the canvas, the line callback hands out pointers into it, and refresh records
// that something was drawn. The callbacks must be set before the single display call, after which
// the state decides the result.
struct MngState {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos;
  Decoded* out;
  ImageStatus headerStatus;
  bool haveCanvas;
  bool refreshed;
};

MngState* StateOf(mng_handle h) { return static_cast<MngState*>(mng_get_userdata(h)); }

// libmng expects zeroed memory.
mng_ptr MNG_DECL MngAlloc(mng_size_t len) { return std::calloc(1, len); }
void MNG_DECL MngFree(mng_ptr p, mng_size_t) { std::free(p); }
mng_bool MNG_DECL MngOpen(mng_handle) { return MNG_TRUE; }
mng_bool MNG_DECL MngClose(mng_handle) { return MNG_TRUE; }

mng_bool MNG_DECL MngRead(mng_handle h, mng_ptr buf, mng_uint32 len, mng_uint32p read) {
  MngState* s = StateOf(h);
  // At the end of the data the count drops to 0; the callback still succeeds and leaves libmng to
  // judge the short read.
  const std::size_t n = std::min<std::size_t>(len, s->size - s->pos);
  std::memcpy(buf, s->data + s->pos, n);
  s->pos += n;
  *read = static_cast<mng_uint32>(n);
  return MNG_TRUE;
}

mng_bool MNG_DECL MngError(mng_handle, mng_int32, mng_int8, mng_chunkid, mng_uint32, mng_int32, mng_int32, mng_pchar) {
  return MNG_FALSE;
}

mng_bool MNG_DECL MngHeader(mng_handle h, mng_uint32 width, mng_uint32 height) {
  MngState* s = StateOf(h);
  // A repeated header keeps the canvas already allocated.
  if (s->haveCanvas) return MNG_TRUE;
  // The callback can only return true or false, so the exact reason is stored for DecodeMng.
  s->headerStatus = CheckDimensions(width, height);
  if (s->headerStatus != ImageStatus::Ok) return MNG_FALSE;
  if (!Allocate(*s->out, static_cast<int>(width), static_cast<int>(height))) {
    s->headerStatus = ImageStatus::TooLarge;
    return MNG_FALSE;
  }
  s->haveCanvas = true;
  // This style has four bytes a pixel, which the line offsets in MngCanvasLine rely on.
  return mng_set_canvasstyle(h, MNG_CANVAS_RGBA8) == MNG_NOERROR ? MNG_TRUE : MNG_FALSE;
}

mng_ptr MNG_DECL MngCanvasLine(mng_handle h, mng_uint32 line) {
  MngState* s = StateOf(h);
  if (!s->haveCanvas || line >= static_cast<mng_uint32>(s->out->height)) return MNG_NULL;
  return s->out->rgba.data() + static_cast<std::size_t>(line) * s->out->width * 4;
}

mng_bool MNG_DECL MngRefresh(mng_handle h, mng_uint32, mng_uint32, mng_uint32, mng_uint32) {
  StateOf(h)->refreshed = true;
  return MNG_TRUE;
}
// The clock stands still and the timer does not wait, so an animation's first delay makes
// mng_readdisplay return MNG_NEEDTIMERWAIT.
mng_uint32 MNG_DECL MngTicks(mng_handle) { return 0; }
mng_bool MNG_DECL MngTimer(mng_handle, mng_uint32) { return MNG_TRUE; }

}  // namespace

ImageStatus DecodeMng(const std::uint8_t* data, std::size_t size, Decoded& out) {
  MngState state{data, size, 0, &out, ImageStatus::Ok, false, false};
  mng_handle h = mng_initialize(&state, MngAlloc, MngFree, MNG_NULL);
  if (h == MNG_NULL) return ImageStatus::TooLarge;
  mng_setcb_openstream(h, MngOpen);
  mng_setcb_closestream(h, MngClose);
  mng_setcb_readdata(h, MngRead);
  mng_setcb_errorproc(h, MngError);
  mng_setcb_processheader(h, MngHeader);
  mng_setcb_getcanvasline(h, MngCanvasLine);
  mng_setcb_refresh(h, MngRefresh);
  mng_setcb_gettickcount(h, MngTicks);
  mng_setcb_settimer(h, MngTimer);
  const mng_retcode rc = mng_readdisplay(h);
  mng_cleanup(&h);
  // Tested before rc, which would not tell an oversized image from a damaged one.
  if (state.headerStatus != ImageStatus::Ok) return state.headerStatus;
  // Without a refresh nothing was shown on the canvas, so even a clean return code counts as
  // damage.
  if ((rc == MNG_NOERROR || rc == MNG_NEEDTIMERWAIT) && state.haveCanvas && state.refreshed) return ImageStatus::Ok;
  return ImageStatus::Damaged;
}

}  // namespace imagecodec

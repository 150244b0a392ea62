/*
 * Implements pens, brushes, fonts and bitmaps as objects whose content is a data block held in
 * m_data. The creating methods check their arguments first and replace m_data last, so a failed
 * call leaves the earlier content in place. Bitmap pixels live in a cairo image surface that is
 * released together with its data block. Stock objects come from a table built on first use, and
 * CreateStockObject takes its data from there.
 */
#include "GdiObjects.h"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "DC.h"

void SetLogFontFace(LOGFONTW& lf, const wchar_t* face) {
  // Clearing the whole array supplies the terminator: the loop below writes at most LF_FACESIZE -
  // 1 characters, so the last one stays zero and a longer name is cut. A null face leaves the name
  // empty.
  std::fill(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), L'\0');
  if (!face) return;
  for (int i = 0; i < LF_FACESIZE - 1 && face[i]; ++i) lf.lfFaceName[i] = face[i];
}

namespace gdi {
BitmapData::~BitmapData() {
  if (surface) cairo_surface_destroy(surface);
}
}  // namespace gdi

// m_life is a shared cell that points back to this object. The destructor sets it to null, so code
// that still holds the cell can tell that the object is gone.
CGdiObject::CGdiObject() : m_life(std::make_shared<CGdiObject*>(this)) {}

CGdiObject::~CGdiObject() { *m_life = nullptr; }

BOOL CGdiObject::DeleteObject() {
  if (!m_data) return FALSE;
  // Gives up only this object's hold; the data lives on while something else shares it. A second
  // call finds nothing and returns FALSE.
  m_data.reset();
  return TRUE;
}

BOOL CGdiObject::CreateStockObject(int index) {
  CGdiObject* stock = GetStockGdiObject(index);
  if (!stock) return FALSE;
  // A later DeleteObject on this object does not empty the stock object, which keeps its own
  // m_data.
  m_data = stock->GetData();
  return TRUE;
}

// ---- pens

namespace {

// Relies on the styles being numbered from 0 up to PS_ALTERNATE without a gap.
bool ValidPenStyle(UINT s) { return s <= PS_ALTERNATE; }

}  // namespace

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
  const UINT s = static_cast<UINT>(style) & PS_STYLE_MASK;
  // A user style needs a dash array, which this overload cannot receive.
  if (!ValidPenStyle(s) || s == PS_USERSTYLE || s == PS_ALTERNATE) return FALSE;
  auto d = std::make_shared<gdi::PenData>();
  d->style = s;  // round ends and joins
  d->width = std::max(0, width);
  // Keeps the three colour bytes and drops the top byte of the COLORREF.
  d->color = color & 0xFFFFFF;
  m_data = std::move(d);
  return TRUE;
}

BOOL CPen::CreatePen(int style, int width, const LOGBRUSH* brush, int styleCount, const DWORD* styles) {
  const UINT st = static_cast<UINT>(style);
  const UINT s = st & PS_STYLE_MASK;
  if (!ValidPenStyle(s)) return FALSE;
  const bool geometric = (st & PS_TYPE_MASK) == PS_GEOMETRIC;
  // Width 1 or less passes for a cosmetic pen and is stored as 0 below; width 2 is refused.
  if (!geometric && width > 1) return FALSE;  // cosmetic pens are one pixel wide
  if (s == PS_USERSTYLE) {
    // A user style needs 1 to 16 dash lengths. For the other styles any count but 0 is an error.
    if (styleCount <= 0 || styleCount > 16 || !styles) return FALSE;
  } else if (styleCount != 0) {
    return FALSE;
  }
  if (brush && brush->lbStyle != BS_SOLID && brush->lbStyle != BS_NULL && brush->lbStyle != BS_HATCHED) return FALSE;
  auto d = std::make_shared<gdi::PenData>();
  d->style = st;
  d->width = geometric ? std::max(0, width) : 0;
  d->color = brush ? (brush->lbColor & 0xFFFFFF) : 0;
  // A null brush makes the pen draw nothing: only the style bits change to PS_NULL, while the
  // type, end and join bits stay.
  if (brush && brush->lbStyle == BS_NULL) d->style = (st & ~PS_STYLE_MASK) | PS_NULL;
  d->extended = true;
  // Copied, so the caller's array need not outlive the call.
  if (s == PS_USERSTYLE) d->userStyle.assign(styles, styles + styleCount);
  m_data = std::move(d);
  return TRUE;
}

BOOL CPen::CreatePenIndirect(const LOGPEN* lp) {
  if (!lp) return FALSE;
  return CreatePen(static_cast<int>(lp->lopnStyle), lp->lopnWidth.x, lp->lopnColor);
}

int CPen::GetLogPen(LOGPEN* lp) const {
  const gdi::PenData* p = Pen();
  if (!p || !lp) return 0;
  // For a pen from the overload with a brush, this is the full style word with type, end and join
  // bits, not just the line style.
  lp->lopnStyle = p->style;
  lp->lopnWidth = POINT{p->width, 0};
  lp->lopnColor = p->color;
  return static_cast<int>(sizeof(LOGPEN));
}

// ---- brushes

BOOL CBrush::CreateSolidBrush(COLORREF color) {
  auto d = std::make_shared<gdi::BrushData>();
  d->style = BS_SOLID;
  d->color = color & 0xFFFFFF;
  m_data = std::move(d);
  return TRUE;
}

BOOL CBrush::CreateHatchBrush(int hatch, COLORREF color) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return FALSE;
  auto d = std::make_shared<gdi::BrushData>();
  d->style = BS_HATCHED;
  d->color = color & 0xFFFFFF;
  d->hatch = hatch;
  m_data = std::move(d);
  return TRUE;
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lb) {
  if (!lb) return FALSE;
  // Only solid, hatched and null brushes can be made this way; other styles return FALSE and keep
  // the present brush.
  switch (lb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lb->lbColor);
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(lb->lbHatch), lb->lbColor);
    case BS_NULL: {
      auto d = std::make_shared<gdi::BrushData>();
      d->style = BS_NULL;
      m_data = std::move(d);
      return TRUE;
    }
    default: return FALSE;
  }
}

int CBrush::GetLogBrush(LOGBRUSH* lb) const {
  const gdi::BrushData* b = Brush();
  if (!b || !lb) return 0;
  lb->lbStyle = b->style;
  lb->lbColor = b->color;
  lb->lbHatch = static_cast<ULONG_PTR>(b->hatch);
  return static_cast<int>(sizeof(LOGBRUSH));
}

// ---- fonts

BOOL CFont::CreateFontIndirect(const LOGFONTW* lf) {
  if (!lf) return FALSE;
  auto d = std::make_shared<gdi::FontData>();
  d->lf = *lf;
  // The caller's array may be filled to the last character; ending it here keeps readers of the
  // name within bounds.
  d->lf.lfFaceName[LF_FACESIZE - 1] = L'\0';
  m_data = std::move(d);
  return TRUE;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCTSTR face) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = italic;
  lf.lfUnderline = underline;
  lf.lfStrikeOut = strikeOut;
  lf.lfCharSet = charSet;
  lf.lfOutPrecision = outPrecision;
  lf.lfClipPrecision = clipPrecision;
  lf.lfQuality = quality;
  lf.lfPitchAndFamily = pitchAndFamily;
  SetLogFontFace(lf, face);
  return CreateFontIndirect(&lf);
}

BOOL CFont::CreatePointFont(int pointSize, LPCTSTR face, CDC* dc) {
  LOGFONTW lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  // Holds tenths of a point, not a height, until CreatePointFontIndirect converts it: 120 means 12
  // points.
  lf.lfHeight = pointSize;
  SetLogFontFace(lf, face);
  return CreatePointFontIndirect(&lf, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONTW* lf, CDC* dc) {
  if (!lf) return FALSE;
  LOGFONTW copy = *lf;
  // Tenths of a point to device pixels, then to the logical units of the DC.
  const int dpi = dc ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
  // An inch has 72 points and so 720 tenths: at 96 dpi, 120 gives 96 * 120 / 720 = 16 pixels.
  // MulDiv rounds, so 100 (13.33) gives 13.
  const int pixels = MulDiv(dpi, copy.lfHeight, 720);
  int height = pixels;
  if (dc) {
    // Converts two points and takes their difference, so that a shifted origin in the DC cancels
    // out and only the scale remains.
    POINT pts[2] = {{0, 0}, {0, pixels}};
    dc->DPtoLP(pts, 2);
    height = pts[1].y - pts[0].y;
  }
  // A negative lfHeight asks for the character height, not the cell height. abs comes first
  // because the difference is negative where the logical y axis points up.
  copy.lfHeight = -std::abs(height);
  return CreateFontIndirect(&copy);
}

int CFont::GetLogFont(LOGFONTW* lf) const {
  const gdi::FontData* f = Font();
  if (!f || !lf) return 0;
  *lf = f->lf;
  return static_cast<int>(sizeof(LOGFONTW));
}

// ---- bitmaps

namespace {

std::shared_ptr<gdi::BitmapData> MakeBitmap(int width, int height) {
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  // cairo returns an error surface instead of null when creation fails, so the status must be
  // asked; that surface is released in the same way.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  auto d = std::make_shared<gdi::BitmapData>();
  // From here the data block owns the surface, and its destructor releases it.
  d->surface = s;
  d->width = width;
  d->height = height;
  return d;
}

}  // namespace

// The DC plays no part: the bitmap gets the same 32-bit cairo format whatever the device.
BOOL CBitmap::CreateCompatibleBitmap(CDC* /*dc*/, int width, int height) {
  auto d = MakeBitmap(width, height);
  if (!d) return FALSE;
  m_data = std::move(d);
  return TRUE;
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT /*planes*/, UINT bitsPerPixel, const void* bits) {
  auto d = MakeBitmap(width, height);
  if (!d) return FALSE;
  if (bits && bitsPerPixel == 32) {
    // cairo requires a flush before its pixels are accessed directly and mark_dirty afterwards;
    // otherwise it may go on using stale content.
    cairo_surface_flush(d->surface);
    unsigned char* dst = cairo_image_surface_get_data(d->surface);
    const int stride = cairo_image_surface_get_stride(d->surface);
    const auto* src = static_cast<const unsigned char*>(bits);
    // Copied row by row because source rows follow each other at width * 4 bytes, while the
    // surface rows are stride bytes apart.
    for (int y = 0; y < height; ++y) std::memcpy(dst + y * stride, src + y * width * 4, static_cast<size_t>(width) * 4);
    cairo_surface_mark_dirty(d->surface);
  }
  m_data = std::move(d);
  return TRUE;
}

int CBitmap::GetBitmap(BITMAP* bm) const {
  const gdi::BitmapData* b = Bitmap();
  if (!b || !bm) return 0;
  bm->bmType = 0;
  bm->bmWidth = b->width;
  bm->bmHeight = b->height;
  bm->bmWidthBytes = b->width * 4;
  bm->bmPlanes = 1;
  bm->bmBitsPixel = 32;
  // The pixels are not handed out; the caller learns only size and format.
  bm->bmBits = nullptr;
  return static_cast<int>(sizeof(BITMAP));
}

CSize CBitmap::GetBitmapDimension() const {
  const gdi::BitmapData* b = Bitmap();
  return b ? CSize(b->width, b->height) : CSize();
}

// ---- stock objects

namespace {

// Gives a new object that the caller owns, or null for an index that names no supported stock
// object.
CGdiObject* MakeStock(int index) {
  switch (index) {
    case WHITE_BRUSH: return new CBrush(RGB(255, 255, 255));
    case LTGRAY_BRUSH: return new CBrush(RGB(192, 192, 192));
    case GRAY_BRUSH: return new CBrush(RGB(128, 128, 128));
    case DKGRAY_BRUSH: return new CBrush(RGB(64, 64, 64));
    case BLACK_BRUSH: return new CBrush(RGB(0, 0, 0));
    case NULL_BRUSH: {
      auto* b = new CBrush;
      LOGBRUSH lb{BS_NULL, 0, 0};
      b->CreateBrushIndirect(&lb);
      return b;
    }
    case WHITE_PEN: return new CPen(PS_SOLID, 0, RGB(255, 255, 255));
    case BLACK_PEN: return new CPen(PS_SOLID, 0, RGB(0, 0, 0));
    case NULL_PEN: return new CPen(PS_NULL, 0, RGB(0, 0, 0));
    case ANSI_FIXED_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case DEFAULT_GUI_FONT: {
      LOGFONTW lf{};
      // Negative, so these are character heights of 11 and 13.
      lf.lfHeight = index == DEFAULT_GUI_FONT ? -11 : -13;
      lf.lfWeight = index == SYSTEM_FONT || index == DEVICE_DEFAULT_FONT ? FW_BOLD : FW_NORMAL;
      lf.lfCharSet = DEFAULT_CHARSET;
      SetLogFontFace(lf, index == ANSI_FIXED_FONT ? L"Courier New" : L"Arial");
      auto* f = new CFont;
      f->CreateFontIndirect(&lf);
      return f;
    }
    default: return nullptr;
  }
}

}  // namespace

// Slots 9, 10, 15 and 16 hold null, as does any index outside 0 to 17 in effect, so callers must
// check the result. The static table is initialised once even if several threads arrive together.
CGdiObject* GetStockGdiObject(int index) {
  // Made once and never destroyed: device contexts may refer to them until exit.
  static CGdiObject* const table[18] = {
      MakeStock(0), MakeStock(1), MakeStock(2), MakeStock(3), MakeStock(4), MakeStock(5),
      MakeStock(6), MakeStock(7), MakeStock(8), nullptr, nullptr, MakeStock(11),
      MakeStock(12), MakeStock(13), MakeStock(14), nullptr, nullptr, MakeStock(17)};
  if (index < 0 || index >= 18) return nullptr;
  return table[index];
}

HGDIOBJ GetStockObject(int index) {
  CGdiObject* o = GetStockGdiObject(index);
  return o ? o->GetSafeHandle() : nullptr;
}

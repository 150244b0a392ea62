#pragma once
// CDC: a device context that draws through Cairo and Pango.
//
// Coordinates pass three stages, as on the platform the model was written for:
// logical --(world transform, advanced graphics mode only)--> page
//         --(mapping mode: window/viewport origins and extents)--> device
//         --(the base matrix found on the cairo_t)--> surface.
// Device units are pixels of the target (printer dots for PDF pages). Integer
// points are the interface, as the drawing code expects; everything inside is
// computed in doubles.
//
// Pens: width 0 (or a cosmetic pen) draws one device pixel wide; wider pens are
// in logical units and follow the transforms, never thinner than one pixel.
// Arcs, chords and pies run counterclockwise as seen on a page whose y axis
// points down. Polygons fill with the alternate rule unless told otherwise.
// Between BeginPath and EndPath, the drawing calls record into the path instead.
#include <memory>
#include <string>
#include <vector>

#include "CString.h"
#include "GdiObjects.h"
#include "Geometry.h"
#include "WinTypes.h"

struct _cairo;
struct _cairo_surface;

// Mapping modes.
constexpr int MM_TEXT = 1;
constexpr int MM_LOMETRIC = 2;
constexpr int MM_HIMETRIC = 3;
constexpr int MM_LOENGLISH = 4;
constexpr int MM_HIENGLISH = 5;
constexpr int MM_TWIPS = 6;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

// Graphics modes and world-transform changes.
constexpr int GM_COMPATIBLE = 1;
constexpr int GM_ADVANCED = 2;
constexpr DWORD MWT_IDENTITY = 1;
constexpr DWORD MWT_LEFTMULTIPLY = 2;
constexpr DWORD MWT_RIGHTMULTIPLY = 3;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// DrawText formats.
constexpr UINT DT_TOP = 0x00000000;
constexpr UINT DT_LEFT = 0x00000000;
constexpr UINT DT_CENTER = 0x00000001;
constexpr UINT DT_RIGHT = 0x00000002;
constexpr UINT DT_VCENTER = 0x00000004;
constexpr UINT DT_BOTTOM = 0x00000008;
constexpr UINT DT_WORDBREAK = 0x00000010;
constexpr UINT DT_SINGLELINE = 0x00000020;
constexpr UINT DT_EXPANDTABS = 0x00000040;
constexpr UINT DT_TABSTOP = 0x00000080;
constexpr UINT DT_NOCLIP = 0x00000100;
constexpr UINT DT_EXTERNALLEADING = 0x00000200;
constexpr UINT DT_CALCRECT = 0x00000400;
constexpr UINT DT_NOPREFIX = 0x00000800;
constexpr UINT DT_INTERNAL = 0x00001000;
constexpr UINT DT_EDITCONTROL = 0x00002000;
constexpr UINT DT_PATH_ELLIPSIS = 0x00004000;
constexpr UINT DT_END_ELLIPSIS = 0x00008000;
constexpr UINT DT_MODIFYSTRING = 0x00010000;
constexpr UINT DT_WORD_ELLIPSIS = 0x00040000;
constexpr UINT DT_HIDEPREFIX = 0x00100000;

// ExtTextOut options and text alignment.
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;
constexpr UINT TA_NOUPDATECP = 0;
constexpr UINT TA_UPDATECP = 1;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;

// Raster operations of lines and of block copies.
constexpr int R2_BLACK = 1;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_COPYPEN = 13;
constexpr int R2_WHITE = 16;
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// Point types of a path.
constexpr BYTE PT_CLOSEFIGURE = 0x01;
constexpr BYTE PT_LINETO = 0x02;
constexpr BYTE PT_BEZIERTO = 0x04;
constexpr BYTE PT_MOVETO = 0x06;

// GetDeviceCaps indexes and technologies.
constexpr int TECHNOLOGY = 2;
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMCOLORS = 24;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;
constexpr int DT_RASDISPLAY = 1;
constexpr int DT_RASPRINTER = 2;

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

struct TEXTMETRIC {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmCharSet;
};

// What a target is: its resolution, its size and whether it is paper.
struct CDeviceCaps {
  int dpiX = 96;
  int dpiY = 96;
  int width = 0;       // printable area in device pixels (HORZRES)
  int height = 0;      // (VERTRES)
  int physWidth = 0;   // whole page in device pixels; 0 = the printable area
  int physHeight = 0;
  int offsetX = 0;     // printable area's offset on the page
  int offsetY = 0;
  int bitsPixel = 32;
  bool printing = false;
  // Thin strokes of odd pixel width sit on pixel centres (raster targets).
  bool pixelSnap = true;
};

// One call made on a device context, as a recording device context logs it:
// the member's name, its numbers in the order of the call (points as x, y) and
// its text, if any.
struct DCRecord {
  std::string op;
  std::vector<double> args;
  std::wstring text;
};

class CDC {
 public:
  // A context without a target: state and measuring work, drawing does nothing
  // until CreateCompatibleDC and a selected bitmap give it one.
  CDC();
  // A context on a cairo_t handed in by a window, a printer or a surface. The
  // matrix and clip found on it are the base: device (0, 0) is user (0, 0) of that
  // matrix. The cairo_t is left as it was found when this context goes.
  CDC(_cairo* cr, const CDeviceCaps& caps);
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  // Non-null while the context can draw or measure.
  const void* GetSafeHdc() const;
  // A memory context whose device is a bitmap selected into it later.
  BOOL CreateCompatibleDC(CDC* dc);
  BOOL DeleteDC();
  _cairo* GetCairo() const;
  const CDeviceCaps& GetCaps() const;

  // ---- state
  int SaveDC();
  // A positive number restores that saved state, a negative one counts back from
  // the last (-1 = the last); the states saved after it are dropped.
  BOOL RestoreDC(int savedDC);

  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  CFont* SelectObject(CFont* font);
  CBitmap* SelectObject(CBitmap* bitmap);
  CGdiObject* SelectObject(CGdiObject* object);
  CGdiObject* SelectStockObject(int index);
  CPen* GetCurrentPen();
  CBrush* GetCurrentBrush();
  CFont* GetCurrentFont();
  CBitmap* GetCurrentBitmap();

  COLORREF SetTextColor(COLORREF color);
  COLORREF GetTextColor() const;
  COLORREF SetBkColor(COLORREF color);
  COLORREF GetBkColor() const;
  int SetBkMode(int mode);
  int GetBkMode() const;
  UINT SetTextAlign(UINT flags);
  UINT GetTextAlign() const;
  int SetPolyFillMode(int mode);
  int GetPolyFillMode() const;
  // R2_COPYPEN, R2_NOT and R2_XORPEN (as a colour difference, undone by a second
  // drawing on light backgrounds), R2_BLACK, R2_WHITE.
  int SetROP2(int mode);
  int GetROP2() const;
  CPoint SetBrushOrg(int x, int y);
  CPoint SetBrushOrg(POINT p) { return SetBrushOrg(p.x, p.y); }
  CPoint GetBrushOrg() const;

  // ---- transforms
  // Returns the previous mode, or 0 when the change is refused (leaving the
  // advanced mode needs the identity world transform).
  int SetGraphicsMode(int mode);
  int GetGraphicsMode() const;
  // Only in the advanced mode; a transform that cannot be inverted is refused.
  BOOL SetWorldTransform(const XFORM* xf);
  BOOL GetWorldTransform(XFORM* xf) const;
  // MWT_LEFTMULTIPLY: xf, then the current; MWT_RIGHTMULTIPLY: the current, then xf.
  BOOL ModifyWorldTransform(const XFORM* xf, DWORD mode);

  int SetMapMode(int mode);
  int GetMapMode() const;
  CSize SetWindowExt(int cx, int cy);
  CSize SetWindowExt(SIZE s) { return SetWindowExt(s.cx, s.cy); }
  CSize GetWindowExt() const;
  CSize SetViewportExt(int cx, int cy);
  CSize SetViewportExt(SIZE s) { return SetViewportExt(s.cx, s.cy); }
  CSize GetViewportExt() const;
  CPoint SetWindowOrg(int x, int y);
  CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
  CPoint GetWindowOrg() const;
  CPoint SetViewportOrg(int x, int y);
  CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
  CPoint GetViewportOrg() const;
  CPoint OffsetWindowOrg(int dx, int dy);
  CPoint OffsetViewportOrg(int dx, int dy);

  // The whole way from logical to device units: the world transform (advanced mode)
  // followed by the mapping, exactly, as one affine transform.
  XFORM GetLogicalToDevice() const;

  void DPtoLP(LPPOINT points, int count = 1) const;
  void DPtoLP(RECT* rect) const;
  void DPtoLP(SIZE* size) const;
  void LPtoDP(LPPOINT points, int count = 1) const;
  void LPtoDP(RECT* rect) const;
  void LPtoDP(SIZE* size) const;

  int GetDeviceCaps(int index) const;
  BOOL IsPrinting() const;

  // ---- lines and shapes (current pen outlines, current brush fills)
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
  CPoint GetCurrentPosition() const;
  BOOL LineTo(int x, int y);
  BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
  BOOL Polyline(const POINT* points, int count);
  BOOL Polygon(const POINT* points, int count);
  BOOL PolyPolygon(const POINT* points, const int* counts, int polygons);
  // 1 + 3n points: a start and n curves of two controls and an end each.
  BOOL PolyBezier(const POINT* points, int count);
  BOOL PolyBezierTo(const POINT* points, int count);
  BOOL Rectangle(int l, int t, int r, int b);
  BOOL Rectangle(const RECT* r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
  BOOL RoundRect(int l, int t, int r, int b, int width, int height);
  BOOL RoundRect(const RECT* r, POINT p) { return RoundRect(r->left, r->top, r->right, r->bottom, p.x, p.y); }
  BOOL Ellipse(int l, int t, int r, int b);
  BOOL Ellipse(const RECT* r) { return Ellipse(r->left, r->top, r->right, r->bottom); }
  // The ellipse in the rectangle from where the ray to (x3, y3) meets it,
  // counterclockwise, to where the ray to (x4, y4) meets it; equal rays give the
  // whole ellipse.
  BOOL Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4);
  BOOL Arc(const RECT* r, POINT start, POINT end) { return Arc(r->left, r->top, r->right, r->bottom, start.x, start.y, end.x, end.y); }
  BOOL Chord(int l, int t, int r, int b, int x3, int y3, int x4, int y4);
  BOOL Chord(const RECT* r, POINT start, POINT end) { return Chord(r->left, r->top, r->right, r->bottom, start.x, start.y, end.x, end.y); }
  BOOL Pie(int l, int t, int r, int b, int x3, int y3, int x4, int y4);
  BOOL Pie(const RECT* r, POINT start, POINT end) { return Pie(r->left, r->top, r->right, r->bottom, start.x, start.y, end.x, end.y); }

  // ---- fills (no outline)
  // Also sets the background colour, as the framework's version does.
  void FillSolidRect(const RECT* r, COLORREF color);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
  void FillRect(const RECT* r, CBrush* brush);
  // Fills a region given in logical units with a brush.
  BOOL FillRgn(CRgn* region, CBrush* brush);
  void FrameRect(const RECT* r, CBrush* brush);
  // Top and left edges in one colour, bottom and right in the other, one logical unit wide.
  void Draw3dRect(const RECT* r, COLORREF topLeft, COLORREF bottomRight);
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
  COLORREF SetPixel(int x, int y, COLORREF color);
  // The colour of the device pixel under a logical point; CLR_INVALID off the target.
  COLORREF GetPixel(int x, int y) const;

  // ---- text (the selected font; height in logical units)
  // Returns the height of the text; with DT_CALCRECT only measures and sets the
  // rectangle's right and bottom (left and top stay).
  int DrawText(const CString& text, RECT* rect, UINT format);
  int DrawText(LPCTSTR text, int count, RECT* rect, UINT format);
  BOOL TextOut(int x, int y, const CString& text);
  BOOL TextOut(int x, int y, LPCTSTR text, int count);
  // ETO_OPAQUE fills the rectangle with the background colour first; ETO_CLIPPED
  // clips the text to it. Per-character advances are not supported (ignored).
  BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, const CString& text, const int* dx = nullptr);
  // One line of a text as DrawText places it: the line, its top-left corner in logical
  // units (before the font's escapement turns it about that corner), its width and
  // the distance from its top down to the baseline.
  struct TextLine {
    std::wstring text;
    double x = 0;
    double y = 0;
    double width = 0;
    double ascent = 0;
  };
  // The lines DrawText draws for the text in the rectangle with the format, in the
  // selected font (prefixes, breaks, ellipses and alignment applied); none without a font.
  std::vector<TextLine> LayoutText(const std::wstring& text, const RECT& rect, UINT format) const;
  CSize GetTextExtent(const CString& text) const;
  CSize GetTextExtent(LPCTSTR text, int count) const;
  CSize GetOutputTextExtent(const CString& text) const { return GetTextExtent(text); }
  BOOL GetTextMetrics(TEXTMETRIC* tm) const;

  // ---- paths
  BOOL BeginPath();
  BOOL EndPath();
  BOOL AbortPath();
  BOOL CloseFigure();
  BOOL StrokePath();
  BOOL FillPath();
  BOOL StrokeAndFillPath();
  BOOL FlattenPath();
  // With count 0 returns the number of points; otherwise fills points (logical)
  // and types (PT_*) and returns the number, or -1 when count is too small.
  int GetPath(LPPOINT points, BYTE* types, int count) const;
  BOOL SelectClipPath(int mode);

  // ---- clipping (regions are kept in device units)
  int IntersectClipRect(int l, int t, int r, int b);
  int IntersectClipRect(const RECT* r) { return IntersectClipRect(r->left, r->top, r->right, r->bottom); }
  int ExcludeClipRect(int l, int t, int r, int b);
  int ExcludeClipRect(const RECT* r) { return ExcludeClipRect(r->left, r->top, r->right, r->bottom); }
  // The region (in device units) becomes the clip region, or is combined with it
  // (RGN_COPY, RGN_AND, RGN_DIFF); a null region removes the clip region.
  int SelectClipRgn(CRgn* region);
  int SelectClipRgn(CRgn* region, int mode);
  int SelectClipRgnNull() { return SelectClipRgn(nullptr); }
  // The smallest logical rectangle around the visible area; NULLREGION when empty.
  int GetClipBox(RECT* rect) const;
  BOOL PtVisible(int x, int y) const;
  BOOL RectVisible(const RECT* r) const;

  // ---- block copies (device rectangles of both contexts; no rotation)
  BOOL BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop);
  BOOL StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth, int srcHeight, DWORD rop);
  BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
  // Draws an image surface into a logical rectangle, through every transform.
  BOOL DrawSurface(_cairo_surface* image, const RECT& dest, double opacity = 1.0);

 protected:
  // Recording hook: derived contexts that set m_recording receive every call.
  virtual void OnRecord(DCRecord&& /*rec*/) {}
  bool m_recording = false;
  // Off: the state is kept and answers, but nothing is drawn.
  void SetRendering(bool on);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
  friend struct Impl;
  void Rec(const char* op, std::initializer_list<double> args, const std::wstring& text = std::wstring());
  void RecPoints(const char* op, const POINT* pts, int count, std::initializer_list<double> head = {});
  CGdiObject* Select(int slot, CGdiObject* object);
};

// The context of a window's paint handler; nothing more than a CDC here.
class CPaintDC : public CDC {
 public:
  using CDC::CDC;
};

// Saves the state of a context and restores it when it goes.
class CSaveDC {
 public:
  explicit CSaveDC(CDC* dc) : m_dc(dc), m_saved(dc ? dc->SaveDC() : 0) {}
  explicit CSaveDC(CDC& dc) : CSaveDC(&dc) {}
  ~CSaveDC() {
    if (m_dc && m_saved) m_dc->RestoreDC(m_saved);
  }
  CSaveDC(const CSaveDC&) = delete;
  CSaveDC& operator=(const CSaveDC&) = delete;

 private:
  CDC* m_dc;
  int m_saved;
};

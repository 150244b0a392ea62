#pragma once
// Drawing objects that a device context draws with: pens, brushes, fonts and
// bitmaps, their logical descriptions, the stock objects and the constants.
//
// An object holds a shared, immutable description ("handle"). Selecting it into a
// CDC shares that description, so a pen that is re-created or destroyed while it
// is selected keeps drawing as it was until something else is selected.
#include <memory>
#include <vector>

#include "Collections.h"
#include "Geometry.h"
#include "Region.h"
#include "WinTypes.h"

struct _cairo_surface;

using HGDIOBJ = const void*;
using HPEN = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HFONT = HGDIOBJ;
using HBITMAP = HGDIOBJ;
using ULONG_PTR = std::uintptr_t;

// Pen styles, end caps, joins and types (combinable with |).
constexpr UINT PS_SOLID = 0;
constexpr UINT PS_DASH = 1;
constexpr UINT PS_DOT = 2;
constexpr UINT PS_DASHDOT = 3;
constexpr UINT PS_DASHDOTDOT = 4;
constexpr UINT PS_NULL = 5;
constexpr UINT PS_INSIDEFRAME = 6;
constexpr UINT PS_USERSTYLE = 7;
constexpr UINT PS_ALTERNATE = 8;
constexpr UINT PS_STYLE_MASK = 0x0000000F;
constexpr UINT PS_ENDCAP_ROUND = 0x00000000;
constexpr UINT PS_ENDCAP_SQUARE = 0x00000100;
constexpr UINT PS_ENDCAP_FLAT = 0x00000200;
constexpr UINT PS_ENDCAP_MASK = 0x00000F00;
constexpr UINT PS_JOIN_ROUND = 0x00000000;
constexpr UINT PS_JOIN_BEVEL = 0x00001000;
constexpr UINT PS_JOIN_MITER = 0x00002000;
constexpr UINT PS_JOIN_MASK = 0x0000F000;
constexpr UINT PS_COSMETIC = 0x00000000;
constexpr UINT PS_GEOMETRIC = 0x00010000;
constexpr UINT PS_TYPE_MASK = 0x000F0000;

// Brush styles and hatches.
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;
constexpr UINT BS_HATCHED = 2;
constexpr int HS_HORIZONTAL = 0;  // -----
constexpr int HS_VERTICAL = 1;    // |||||
constexpr int HS_FDIAGONAL = 2;   // \\\\\ (upper left to lower right)
constexpr int HS_BDIAGONAL = 3;   // ///// (lower left to upper right)
constexpr int HS_CROSS = 4;       // +++++
constexpr int HS_DIAGCROSS = 5;   // xxxxx

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int DEFAULT_GUI_FONT = 17;

// Font weights, character sets and the length of a face name.
constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_THIN = 100;
constexpr LONG FW_LIGHT = 300;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_MEDIUM = 500;
constexpr LONG FW_SEMIBOLD = 600;
constexpr LONG FW_BOLD = 700;
constexpr LONG FW_HEAVY = 900;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr int LF_FACESIZE = 32;

struct LOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;  // only x is used
  COLORREF lopnColor;
};

struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  ULONG_PTR lbHatch;
};

// A font description. lfHeight is in logical units: negative = character (em)
// height, positive = cell height (ascent + descent), 0 = a default size.
// lfEscapement is the angle of the base line in tenths of a degree, counterclockwise.
struct LOGFONTW {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  WCHAR lfFaceName[LF_FACESIZE];
};
using LOGFONT = LOGFONTW;
using LPLOGFONT = LOGFONTW*;

// Copies a face name into lfFaceName, cut to 31 characters.
void SetLogFontFace(LOGFONTW& lf, const wchar_t* face);

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  void* bmBits;
};

class CDC;

namespace gdi {

enum class Kind { Pen, Brush, Font, Bitmap, Region };

// The shared description behind an object.
struct Data {
  explicit Data(Kind k) : kind(k) {}
  virtual ~Data() = default;
  const Kind kind;
};

struct PenData : Data {
  PenData() : Data(Kind::Pen) {}
  UINT style = PS_SOLID;  // the whole style word: style, end cap, join, type
  int width = 0;          // logical units; 0 = one device pixel
  COLORREF color = 0;
  std::vector<DWORD> userStyle;  // PS_USERSTYLE: on, off, on … lengths
  bool extended = false;         // made by the extended form (explicit caps and joins)
  UINT Style() const { return style & PS_STYLE_MASK; }
  UINT EndCap() const { return style & PS_ENDCAP_MASK; }
  UINT Join() const { return style & PS_JOIN_MASK; }
  bool Geometric() const { return (style & PS_TYPE_MASK) == PS_GEOMETRIC; }
};

struct BrushData : Data {
  BrushData() : Data(Kind::Brush) {}
  UINT style = BS_SOLID;
  COLORREF color = 0;
  int hatch = 0;
};

struct FontData : Data {
  FontData() : Data(Kind::Font) {}
  LOGFONTW lf{};
};

// An off-screen picture; the pixels change when it is drawn on.
struct BitmapData : Data {
  BitmapData() : Data(Kind::Bitmap) {}
  ~BitmapData() override;
  _cairo_surface* surface = nullptr;  // an image surface, owned
  int width = 0;
  int height = 0;
};

}  // namespace gdi

// Base of every drawing object.
class CGdiObject : public CObject {
 public:
  CGdiObject();
  ~CGdiObject() override;
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  // The handle: non-null once the object is created.
  HGDIOBJ GetSafeHandle() const { return m_data.get(); }
  operator HGDIOBJ() const { return m_data.get(); }
  // Releases this object's description; a device context that has it selected
  // keeps using it.
  BOOL DeleteObject();
  // Makes this object one of the stock objects.
  BOOL CreateStockObject(int index);

  // For the device context and tests.
  const std::shared_ptr<const gdi::Data>& GetData() const { return m_data; }
  const std::shared_ptr<CGdiObject*>& GetLifeToken() const { return m_life; }
  // Attaches an existing description (used for the temporary objects that
  // SelectObject hands back).
  void AttachData(std::shared_ptr<const gdi::Data> data) { m_data = std::move(data); }

 protected:
  std::shared_ptr<const gdi::Data> m_data;

 private:
  std::shared_ptr<CGdiObject*> m_life;  // points back here while this object lives
};

class CPen : public CGdiObject {
 public:
  CPen() = default;
  CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
  CPen(int style, int width, const LOGBRUSH* brush, int styleCount = 0, const DWORD* styles = nullptr) {
    CreatePen(style, width, brush, styleCount, styles);
  }
  // A pen of one of the styles PS_SOLID … PS_INSIDEFRAME; width in logical units,
  // 0 = one device pixel. Wide pens have round ends and joins.
  BOOL CreatePen(int style, int width, COLORREF color);
  // The extended form: PS_COSMETIC or PS_GEOMETRIC | style | end cap | join, a
  // solid brush for the colour, and with PS_USERSTYLE the dash array (lengths in
  // logical units for geometric pens; a 0 entry draws a dot with round or square
  // ends).
  BOOL CreatePen(int style, int width, const LOGBRUSH* brush, int styleCount = 0, const DWORD* styles = nullptr);
  BOOL CreatePenIndirect(const LOGPEN* lp);
  int GetLogPen(LOGPEN* lp) const;
  operator HPEN() const { return m_data.get(); }
  const gdi::PenData* Pen() const { return static_cast<const gdi::PenData*>(m_data.get()); }
};

class CBrush : public CGdiObject {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
  CBrush(int hatch, COLORREF color) { CreateHatchBrush(hatch, color); }
  BOOL CreateSolidBrush(COLORREF color);
  BOOL CreateHatchBrush(int hatch, COLORREF color);
  BOOL CreateBrushIndirect(const LOGBRUSH* lb);
  int GetLogBrush(LOGBRUSH* lb) const;
  operator HBRUSH() const { return m_data.get(); }
  const gdi::BrushData* Brush() const { return static_cast<const gdi::BrushData*>(m_data.get()); }
};

class CFont : public CGdiObject {
 public:
  CFont() = default;
  BOOL CreateFontIndirect(const LOGFONTW* lf);
  // The usual long form; face may be null.
  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                  BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                  BYTE quality, BYTE pitchAndFamily, LPCTSTR face);
  // A font of pointSize tenths of a point, its height converted to the logical
  // units of dc (of a 96-dpi screen when dc is null).
  BOOL CreatePointFont(int pointSize, LPCTSTR face, CDC* dc = nullptr);
  BOOL CreatePointFontIndirect(const LOGFONTW* lf, CDC* dc = nullptr);
  int GetLogFont(LOGFONTW* lf) const;
  operator HFONT() const { return m_data.get(); }
  const gdi::FontData* Font() const { return static_cast<const gdi::FontData*>(m_data.get()); }
};

class CBitmap : public CGdiObject {
 public:
  CBitmap() = default;
  // A picture of width × height pixels for drawing off screen; black at first.
  BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
  BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
  int GetBitmap(BITMAP* bm) const;
  CSize GetBitmapDimension() const;
  operator HBITMAP() const { return m_data.get(); }
  const gdi::BitmapData* Bitmap() const { return static_cast<const gdi::BitmapData*>(m_data.get()); }
};

// The stock object of an index (null for an unknown index). They live for the
// whole process.
CGdiObject* GetStockGdiObject(int index);
HGDIOBJ GetStockObject(int index);

// Region combination modes; the region kinds that clipping calls return and the
// polygon fill modes are those of Region.h.
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;
constexpr int RGN_ERROR = 0;

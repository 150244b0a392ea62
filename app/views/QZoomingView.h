#pragma once
// The scrolling base of every drawing view: the zoom in percent and the whole mapping
// between document units (tenths of a millimetre) and window pixels. At 100 % one
// pixel shows two document units. A fixed margin surrounds the editing area; an
// editing area smaller than the window stands centred in it. Points and rectangles
// convert both ways, points snap to the raster, and the zoom commands, the zoom box,
// the mouse wheel, gestures and fitting the area into the window change the zoom.
#include <memory>

#include "Geometry.h"
#include "WinTypes.h"
#include "foundation/QNumber.h"
#include "shell/CScrollView.h"

class CDrawObj;
class COXRulerOrganizer;
class MyDoc;

// Mouse-message flags of the keys held.
constexpr UINT MK_LBUTTON = 0x0001, MK_RBUTTON = 0x0002, MK_SHIFT = 0x0004, MK_CONTROL = 0x0008,
               MK_MBUTTON = 0x0010;

class QZoomingView : public CScrollView {
 public:
  static constexpr int kZoomMin = 10, kZoomMax = 5000;
  static constexpr UINT kCmdZoomIn = 32870, kCmdZoomOut = 32871, kCmdCentre = 32973, kCmdFit = 33081;
  // Log source of the view.
  static const wchar_t* const kLogSource;

  QZoomingView();
  ~QZoomingView() override;

  // The drawing margin in document units, renewed from the settings by every view made.
  static int GetMargin() { return s_margin; }
  static void SetMargin(int margin) { s_margin = margin; }

  // The raster (snap step); with the automatic raster on, it follows the zoom.
  virtual QNumber GetRaster();
  // The drawing scale the rulers use.
  virtual int GetScale();
  // The editing area (the page, a symbol's square) in document units.
  virtual CRect GetEditorRect() const = 0;

  // The view's document, when it is one of the program's documents; else null.
  MyDoc* GetMyDoc() const;

  // ---- mapping
  using CScrollView::OnPrepareDC;
  void OnPrepareDC(CDC* dc) override;
  int GetZoom() const { return m_zoom; }
  void ClientToDoc(CPoint& pt, bool snap = false);
  void ClientToDocRect(CRect& rect);
  void DocToClient(CPoint& pt);
  // Normalised.
  void DocToClientRect(CRect& rect);
  void SnapClientPoint(CPoint& pt);
  void DocToClientRectAt100(CRect& rect);
  // The document point under the middle of the window.
  CPoint GetClientCentre();
  bool IsObjectInDocument(const CDrawObj* obj) const;
  // One coordinate moved onto the raster: the nearer multiple, the lower one on a tie;
  // a negative coordinate moves toward zero.
  static int SnapValue(int v, int raster);

  // ---- zoom and scrolling
  // Zooms to the target in the steps of the settings, keeping the document point under
  // the same pixel as far as the scroll range allows. With drawNow the zoom reached is
  // drawn at once; else the window only shows its image scaled and is left to be drawn.
  void ZoomAt(int targetZoom, const CPoint& docPoint, bool drawNow = true);
  // Sets the zoom at once and stores it in the document; no scrolling.
  void SetZoom(int zoom);
  // Zooms to the zoom box's value (within 10 .. 5000) about the document point.
  void ApplyZoomBox(const CPoint& docPoint);
  int GetFitZoom();
  void CentreOnDocPoint(const CPoint& docPoint);
  void UpdateScrollSizes();
  void SetInitialScrollSizes(int cx, int cy);
  // ---- rulers
  // Whether the view shows rulers (the settings' choice when it was made).
  bool UsesRulers() const { return m_bUseRulers; }
  // The rulers, which the windows that show them attach to.
  COXRulerOrganizer& GetRulers() { return *m_rulers; }
  // The rulers follow the geometry: the editing area in client pixels and in document
  // units, the zoom, the origin offsets, the drawing scale and the unit system.
  virtual void UpdateRulers();
  // The mouse at a client point: the rulers' marks follow it.
  void MoveRulerMarks(const CPoint& clientPoint);
  // The colour the rulers are drawn on, given to them when their windows are made.
  COLORREF GetRulerBackground() const { return m_rulerBackground; }

  // Panning by hand: scrolls by the pixels, shows it at once and updates the rulers.
  void PanBy(CSize delta);

  void ZoomIn();
  void ZoomOut();
  // The middle of the editing area into the middle of the window.
  void CentreView();
  // Fits the editing area into the window (twice, as the window's own size may change).
  void FitToWindow();
  // The raster box's value becomes the document's raster and the program's snap.
  void ApplyRasterBox();

  // ---- window messages
  void OnSize();
  // A wheel turn at a client point: zooms (with both or none of Ctrl and Shift), or
  // scrolls a page (Shift across, Ctrl up and down). Always handled.
  bool OnMouseWheel(UINT flags, int delta, const CPoint& clientPoint);
  void OnGesturePan(const CPoint& from, const CPoint& to);
  // A two-finger zoom: begin with the first distance, then each further distance.
  void OnGestureZoom(bool begin, int distance, const CPoint& clientCentre);
  bool OnScroll(int bar, int code, int position);

  bool m_bInitialUpdateDone = false;
  int m_bViewActive = 0;

 protected:
  // Shifts the scroll position by the pixels (within the limits).
  void ScrollBy(CSize delta);
  void RepaintNow();

  int m_zoom = 100;
  int m_originOffsetX = 0;
  int m_originOffsetY = 0;
  bool m_bUseRulers = false;
  std::unique_ptr<COXRulerOrganizer> m_rulers;
  int m_gestureStart = 0;
  int m_gestureDistance = 0;
  COLORREF m_rulerBackground = 0xFFFFFF;

 private:
  static int s_margin;
};

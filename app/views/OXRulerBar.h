#pragma once
// One ruler of a drawing view, without a window: the horizontal ruler above the
// drawing or the vertical one to its left. It keeps the geometry the view gave last,
// works out the unit, the tick steps and the labels from the zoom, the drawing scale
// and the unit system, draws itself through a CDC and keeps the mark that follows the
// mouse.
//
// Ruler coordinates are the view window's client coordinates shifted by 31 pixels
// right and down, as if the rulers lay in the window's border: along the ruler the
// canvas's client pixel 0 is ruler pixel 31; across it the ruler spans 3 .. 31, so it
// ends where the canvas begins.
#include <vector>

#include "CString.h"
#include "Geometry.h"
#include "WinTypes.h"

class CDC;

// The window that shows a ruler.
class IRulerWindow {
 public:
  virtual ~IRulerWindow() = default;
  // The ruler's geometry or look changed: it is drawn anew.
  virtual void RulerChanged() = 0;
  // Only the mouse mark moved.
  virtual void MarkChanged() = 0;
  // The ruler goes (with its view): the window must not call it any more.
  virtual void RulerGone() = 0;
};

class COXRulerBar {
 public:
  // Pixels across the ruler.
  static constexpr int kThickness = 28;
  // Client pixel + 31 = ruler pixel; the ruler's first pixel across.
  static constexpr int kClientOffset = 31;
  static constexpr int kAcrossStart = kClientOffset - kThickness;
  // Where the ticks of each class begin across the ruler (they reach to the edge next
  // to the drawing): the minor ticks are the shortest.
  static constexpr int kMinorStart = 26, kMediumStart = 24, kMajorStart = 20;
  // Units in document units (tenths of a millimetre).
  static constexpr int kCentimetre = 100, kMetre = 10000, kInch = 254, kFoot = 3048;
  // The colour of the scale legend and the unit name (orange).
  static constexpr COLORREF kLegendColour = 0x0083FF;

  explicit COXRulerBar(bool horizontal);
  ~COXRulerBar();
  COXRulerBar(const COXRulerBar&) = delete;
  COXRulerBar& operator=(const COXRulerBar&) = delete;

  bool IsHorizontal() const { return m_horizontal; }
  // The window that shows the ruler (not owned); null: none.
  void SetWindow(IRulerWindow* window);
  IRulerWindow* GetWindow() const { return m_window; }
  void SetBackground(COLORREF colour);
  COLORREF GetBackground() const { return m_background; }
  // The length of the ruler's window along the ruler, in pixels.
  void SetLength(int pixels);
  int GetLength() const { return m_length; }

  // The view's geometry: the editing area in client pixels (normalised) and in
  // document units, the zoom in percent, the origin offsets, the drawing scale (0 none,
  // n for 1:n, -n for n:1) and whether the units are imperial.
  void Update(const CRect& areaClient, const CRect& areaDoc, int zoom, int originX, int originY, int scale,
              bool imperial);

  // What the geometry gives.
  // Document units per unit: kCentimetre, kMetre, kInch or kFoot.
  int GetUnit() const { return m_unit; }
  // Steps of the minor, medium and major ticks in hundredths of a document unit.
  double GetMinorStep() const { return m_minorStep; }
  double GetMediumStep() const { return m_mediumStep; }
  double GetMajorStep() const { return m_majorStep; }
  // The distance of the labels in document units (metric) or tenths of an inch
  // (imperial).
  int GetLabelStep() const { return m_labelStep; }
  // "m", "cm", "inch" or "foot".
  CString GetUnitName() const;
  // "[1:n]", "[n:1]" for an enlargement, empty without a scale.
  CString GetLegend() const;

  // The ruler's rectangle in ruler coordinates.
  CRect GetExtent() const;
  // Where ticks and the mark go: the extent narrowed to the editing area along the
  // ruler and shrunk by 2 pixels on every side. Empty when the area is out of sight.
  CRect GetDrawingRange() const;
  // The place along the ruler of a document value: for ticks in floating point,
  // rounded half away from zero; for labels by an integer multiply-then-divide.
  int TickPosition(double value) const;
  int LabelPosition(int value) const;

  struct Tick {
    int position;  // along the ruler
    int start;     // across: kMinorStart, kMediumStart or kMajorStart
  };
  // The ticks within the extent, minor ones first; none for an editing area without
  // width or height.
  std::vector<Tick> GetTicks() const;
  struct Label {
    int position;
    CString text;
  };
  // The labels within the extent (a little beyond its ends, as a label is wide).
  std::vector<Label> GetLabels() const;

  // Draws the ruler (background, edge, ticks, labels, legend) in ruler coordinates.
  void Paint(CDC* dc) const;
  // Draws the ruler into a context whose origin is the top left pixel of the ruler's
  // window of the given length: what the window shows, with the mark when asked.
  void PaintWindow(CDC* dc, bool withMark) const;

  // The mouse at a client coordinate (x for the horizontal ruler, y for the vertical
  // one); the window is told when the mark moved.
  void SetMouse(int clientCoordinate);
  bool IsMarkShown() const;
  // The mark's band in ruler coordinates (empty when not shown).
  CRect GetMarkRect() const;
  // Inverts the mark's band (so drawing it twice takes it away).
  void DrawMark(CDC* dc) const;

 private:
  // The value of a label in the ruler's unit, at the drawing scale.
  double LabelValue(int k) const;
  // Area along the ruler: start in ruler pixels, size in pixels and document units,
  // start and end in document units, origin offset.
  int AreaStartPx() const;
  int AreaSizePx() const;
  int AreaSizeDoc() const;
  int OriginOffset() const;
  int AreaStartDoc() const;
  int AreaEndDoc() const;
  // The part of the document range whose ticks lie within the extent.
  void VisibleRange(double& from, double& to) const;

  bool m_horizontal;
  IRulerWindow* m_window = nullptr;
  COLORREF m_background = RGB(255, 255, 255);
  int m_length = 0;

  bool m_updated = false;         // the view gave its geometry
  CRect m_areaRuler{0, 0, 0, 0};  // the editing area in ruler pixels
  CRect m_areaDoc{0, 0, 0, 0};
  int m_zoom = 100;
  int m_originX = 0, m_originY = 0;
  int m_scale = 0;
  bool m_imperial = false;

  int m_unit = kCentimetre;
  double m_minorStep = 1000, m_mediumStep = 5000, m_majorStep = 10000;
  int m_labelStep = 100;

  int m_mouse = 0;  // in ruler coordinates
  bool m_mouseKnown = false;
};

// The two rulers of a view: the view hands them its geometry after every scroll, zoom
// and resize, and the mouse's position on every move. The windows that show them
// attach themselves to the bars.
class COXRulerOrganizer {
 public:
  COXRulerOrganizer();
  COXRulerBar& GetHorizontal() { return m_horizontal; }
  COXRulerBar& GetVertical() { return m_vertical; }
  void SetBackground(COLORREF colour);
  void Update(const CRect& areaClient, const CRect& areaDoc, int zoom, int originX, int originY, int scale,
              bool imperial);
  void MoveMark(const CPoint& clientPoint);
  // Whether a window shows either ruler.
  bool IsAttached() const { return m_horizontal.GetWindow() || m_vertical.GetWindow(); }

 private:
  COXRulerBar m_horizontal;
  COXRulerBar m_vertical;
};

#pragma once
// A device context that draws nothing and turns what is drawn on it into the entities of
// a DXF drawing: every line, polyline, curve, shape and text, taken after the world
// transform and the mapping in force, in millimetres with y pointing up from the bottom
// edge of the page (one logical unit of the page is a tenth of a millimetre).
//
// Straight pieces that continue one another with the same pen become one polyline (a
// single piece a line); rectangles and polygons closed polylines; circles and circular
// arcs stay circles and arcs while the transform keeps them round, any other curve
// (ellipses, Béziers, rounded corners) becomes a polyline; chords and pies add their
// straight edges. A closed shape drawn with a solid brush (a junction's dot, a filled
// polygon) adds its area as a filled entity under its outline, a disc where it is a
// circle; a fill in the paper's colour (white) shows nothing and is left out. Each line
// of a text becomes a TEXT on its baseline, aligned as drawn. Pure fills (background
// rectangles, regions), bitmaps and pixels are left out, and so are paths made only to
// clip.
#include <string>
#include <vector>

#include "CadDrawing.h"
#include "DC.h"

class CDxfPageRecorder : public CDC {
 public:
  // A page of the size in logical units (y is turned about its height; its rectangle
  // is the clip box).
  CDxfPageRecorder(double pageWidth, double pageHeight);
  ~CDxfPageRecorder() override;

  // The DXF layer the entities drawn from now on go to.
  void SetLayer(const std::string& layer);
  // The entities drawn so far, in drawing order; the list starts again empty.
  std::vector<cad::Entity> TakeEntities();

 protected:
  void OnRecord(DCRecord&& rec) override;

 private:
  struct Style {
    int color = 0;       // 0xRRGGBB
    int lineWeight = -1;  // hundredths of a millimetre
    bool operator==(const Style& o) const { return color == o.color && lineWeight == o.lineWeight; }
  };

  cad::Point ToDxf(double x, double y) const;
  // Whether the outline shows (for closed shapes: or the brush, as the outline of a fill
  // that is not written as an area), and in which style.
  bool LineStyle(Style& style) const;
  bool ShapeStyle(Style& style) const;
  // Whether a closed shape drawn now is filled (a solid brush not of the paper's
  // colour, outside a path), and in which colour.
  bool FillStyle(Style& style) const;
  // The area within the boundary (DXF coordinates), filled as the brush fills it.
  void EmitFill(std::vector<cad::Point> boundary);
  // The logical-to-device map turns the page over (its determinant is negative).
  bool Mirrored() const;
  bool KeepsCircles() const;

  void Emit(cad::Entity e, const Style& style);
  void AddPiece(double x1, double y1, double x2, double y2);
  void FlushChain();
  void AddPoints(const std::vector<double>& xy, size_t from, bool closed);
  void AddBeziers(const std::vector<double>& xy, size_t from, double startX, double startY);
  void AddRectangle(const std::vector<double>& a, bool round);
  void AddEllipseArc(const std::vector<double>& a, int kind);
  void AddText(const std::wstring& text, const RECT& rect, UINT format);
  void AddTextAt(double x, double y, const std::wstring& text);
  void AddTextLine(const CDC::TextLine& line, int hAlign);

  double m_pageHeight;
  std::string m_layer = "0";
  std::vector<cad::Entity> m_entities;
  // Straight pieces that continue one another, in DXF coordinates.
  std::vector<cad::Point> m_chain;
  Style m_chainStyle;
  // Inside BeginPath … EndPath, entities wait for the path to be stroked or filled.
  bool m_inPath = false;
  std::vector<cad::Entity> m_path;
};

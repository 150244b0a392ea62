#pragma once
// The drawing the CAD converters pass between a DXF file and the program's own forms:
// lines, polylines (straight or with bulges, filled when closed areas), arcs, circles and
// texts in the DXF frame (y grows upwards, angles in degrees counterclockwise), each on a
// named layer.
//
// A text is anchored at its alignment point: horizontally at the left end, the centre or
// the right end of its lines, vertically on the first line's baseline, the bottom of the
// last line, the middle of the block or the cap line of the first line. Its height is
// the height of the capital letters; lines follow one another kLinePitch heights apart.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace cad {

// Capital letters are this part of a font's em in the fonts the program draws with.
constexpr double kCapHeightPerEm = 0.72;
// Distance between the baselines of two lines of a text, in text heights.
constexpr double kLinePitch = 5.0 / 3.0;

struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};

// An affine map of the plane: (x, y) -> (a x + c y + e, b x + d y + f).
struct Transform {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  Point Apply(const Point& p) const { return Point{a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  Point ApplyLinear(const Point& v) const { return Point{a * v.x + c * v.y, b * v.x + d * v.y}; }
  double Det() const { return a * d - b * c; }
  // True when it keeps circles circles: equal scales along orthogonal axes.
  bool IsSimilarity() const;
  // The common scale of a similarity (the square root of |det| otherwise).
  double Scale() const;
  // This map after another: first other, then this.
  Transform After(const Transform& other) const;
  static Transform Translation(double x, double y) { return Transform{1, 0, 0, 1, x, y}; }
  static Transform Scaling(double sx, double sy) { return Transform{sx, 0, 0, sy, 0, 0}; }
  static Transform Rotation(double degrees);
};

enum class Kind { Line, Polyline, Arc, Circle, Text };

enum HAlign { kLeft = 0, kCentre = 1, kRight = 2 };
// The line types a drawing's dashed and dotted lines come in as.
enum LineType { kContinuous = 0, kDashed, kDotted, kDashDot, kDashDotDot };
enum VAlign { kBaseline = 0, kBottom = 1, kMiddle = 2, kTop = 3 };

struct Entity {
  Kind kind = Kind::Line;
  std::string layer = "0";  // a valid DXF layer name
  int color = -1;           // RGB 0xRRGGBB, or -1 for the layer's colour
  int lineWeight = -1;      // hundredths of a millimetre, or -1 for the layer's
  int lineType = kContinuous;
  double width = 0;  // a wide polyline's width in drawing units (0: a plain line)

  // Line: two points; polyline: its vertices, with one bulge each (the tangent of a
  // quarter of the included angle of the arc to the next vertex; 0 straight; empty =
  // all straight), closed back to the first or not.
  std::vector<Point> points;
  std::vector<double> bulges;
  bool closed = false;
  bool filled = false;  // a closed polyline or a circle that is a filled area (hatch, solid)

  // Arc and circle: centre and radius; an arc runs counterclockwise from the start
  // angle to the end angle.
  Point centre;
  double radius = 0;
  double startAngle = 0;
  double endAngle = 0;

  // Text: the lines separated by '\n', anchor, height, angle of the baseline.
  std::wstring text;
  Point anchor;
  double height = 0;
  double angle = 0;
  int hAlign = kLeft;
  int vAlign = kBaseline;
  bool mirrored = false;  // the letters read backwards
  double widthFactor = 1;  // the letters this many times as wide as usual

  bool HasBulges() const;
  int LineCount() const;
};

struct Layer {
  std::string name;  // a valid DXF layer name
  bool visible = true;
};

struct Bounds {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool empty = true;
  void Add(const Point& p);
  void Add(const Bounds& b);
  double Width() const { return empty ? 0 : maxX - minX; }
  double Height() const { return empty ? 0 : maxY - minY; }
};

struct Drawing {
  std::vector<Layer> layers;  // besides "0", in order
  std::vector<Entity> entities;
  // Page size in drawing units (0 when none), for the limits of an exported page.
  double pageWidth = 0;
  double pageHeight = 0;
  // The entities of the file that could not be read, by DXF type, the most first.
  std::vector<std::pair<std::string, std::size_t>> leftOut;
  // The entities of paper space (a layout), which are not read.
  std::size_t paperEntities = 0;
};

// "left out: 4 IMAGE, 2 3DFACE" for what a drawing left out; empty when nothing.
std::string LeftOutLine(const Drawing& d);

// The point of the circle at the angle (degrees).
Point PointOnCircle(const Point& centre, double radius, double degrees);
// The points of an arc of the circle from start to end degrees, counterclockwise, no
// further apart than maxStep degrees (at least two points).
std::vector<Point> ArcPoints(const Point& centre, double radius, double startDeg, double endDeg, double maxStep = 10);
// The centre, radius and angles of the arc that a bulge puts between two points;
// false for a straight piece.
bool BulgeArc(const Point& from, const Point& to, double bulge, Point& centre, double& radius, double& startDeg,
              double& endDeg);
// The points of a line or polyline with its bulged pieces made straight pieces no more
// than maxStep degrees of arc apart; a closed polyline ends at its first point again.
std::vector<Point> FlattenedPoints(const Entity& e, double maxStep = 10);
// The counterclockwise sweep from start to end, in (0, 360].
double Sweep(double startDeg, double endDeg);

// Where a point of a text's own frame lies: x along its baseline from the anchor's end
// of the lines, y up from the first line's baseline (letters mirrored when it reads
// backwards).
Point TextPoint(const Entity& text, double x, double y);
// The alignment a text is drawn with where letters cannot be mirrored: one that reads
// backwards is drawn forwards from the other end, over the same place.
int DrawnHAlign(const Entity& text);
// The baseline of the first line, up from the anchor in the text's frame.
double FirstBaseline(const Entity& text);
// A rough width of a line of text of that height (the fonts differ from program to program).
double EstimatedTextWidth(const std::wstring& line, double height);
// The lines of a text.
std::vector<std::wstring> TextLines(const std::wstring& text);

// The extent of an entity; texts count with an estimate of their width.
Bounds EntityBounds(const Entity& e);
Bounds DrawingBounds(const Drawing& d);
// The extent of a drawing that is to be fitted into a size, and its longer side; false
// with the reason in error when it is empty or has no size.
bool FittingExtent(const Drawing& d, Bounds& extent, double& side, std::string& error);

// The entity mapped by the transform: lines and polylines point by point, arcs and
// circles kept when the map is a similarity, else made polylines; texts moved, turned
// and scaled.
Entity TransformEntity(const Entity& e, const Transform& t);

// Every number of the entity is finite and none (coordinate, size, angle, bulge) is
// beyond limit.
bool WithinLimits(const Entity& e, double limit);

}  // namespace cad

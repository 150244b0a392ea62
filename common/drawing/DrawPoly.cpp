/*
 * Draws, hit-tests, edits and stores one ordered list of vertices as a line, polyline, polygon,
 * Bézier curve or wire; m_nShape picks the behaviour and m_points is the source of truth. The
 * bounding rectangle m_position is derived from the vertices by RecalcBounds, which many edits end
 * with, while a few change vertices alone and leave the rectangle as it was. Loading fills points,
 * name and attributes first and labels last, because a label takes its text from them. Drawing
 * rounds and scales the vertices into m_drawPoints, chooses pen and brush, and hands both to
 * Draw_Inner. Labels are owned children stored under attribute names, with the reserved key
 * "_name" for the wire name.
 */
#include "drawing/DrawPoly.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "DC.h"
#include "drawing/EFont.h"
#include "GdiObjects.h"
#include "drawing/IPropertyChanger.h"
#include "Markup.h"
#include "drawing/ObjColors.h"
#include "PathGeom.h"
#include "foundation/PublicFunctions.h"
#include "documents/QDocShared.h"
#include "documents/QFontCollection.h"
#include "drawing/QLabel.h"
#include "drawing/QLin.h"
#include "foundation/QLogger.h"
#include "foundation/QSettingsNumberingWire.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsBL.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsDraw.h"
#include "foundation/QUtilsIO.h"
#include "foundation/QUtilsMath.h"
#include "foundation/QUtilsText.h"
#include "Region.h"

const wchar_t* const QPoly::kLogSource = L"..\\common\\DrawPoly";

namespace {

// A COLORREF holds its bytes as 0x00BBGGRR, so this is pure red.
constexpr COLORREF kEmphasisColor = 0x0000FF;
// In the same byte order: red 255, green 127, blue 80.
constexpr COLORREF kHelperLineColor = 0x507FFF;
// Curves with this many vertices or more show no vertex rows in the property pane.
constexpr int kMaxVertexRows = 20;
// Half the distance between the outer points of a segment inserted into a Bézier curve.
constexpr int kInsertedControlOffset = 100;
// Widening of the band around a control segment in the rectangle test of Bézier curves.
constexpr int kBezierBandMargin = 10;
// Line widths up to this snap dimensions to the vertices; thicker lines to their sides.
constexpr int kThinWallWidth = 10;

CString IntText(int v) { return FormatString(L"%d", v); }

// The quadrilateral around the control segment a-b in which a Bézier curve counts as met
// by a rectangle: widened across a nearly horizontal segment, sideways otherwise.
void BezierBand(CPoint a, CPoint b, int c, POINT band[4]) {
  // Moving a horizontal segment sideways would give a quadrilateral without area, so a nearly
  // horizontal one is widened up and down instead. With a = (0, 0), b = (100, 2) and c = 13 the
  // corners are (0, 13), (100, 15), (100, -11) and (0, -13).
  if (std::abs(a.x - b.x) >= 5 && std::abs(a.y - b.y) < 5) {
    band[0] = {a.x, a.y + c};
    band[1] = {b.x, b.y + c};
    band[2] = {b.x, b.y - c};
    band[3] = {a.x, a.y - c};
  } else {
    band[0] = {a.x - c, a.y};
    band[1] = {b.x - c, b.y};
    band[2] = {b.x + c, b.y};
    band[3] = {a.x + c, a.y};
  }
}

// A segment with an end inside r or crossing one of r's edges.
bool SegmentMeetsRect(CPoint a, CPoint b, const CRect& r) {
  // Both kinds of test are needed: a segment lying wholly inside r crosses no edge, and one
  // passing right through has no end inside.
  return r.PtInRect(a) || r.PtInRect(b) || QUtilsMath::IntersectsLineRect(a, b, r);
}

}  // namespace

// Callers pass __LINE__, so a log entry tells which guard turned the request down.
void QPoly::Log(int line) { QLogger::Log(10, L"", kLogSource, line, QLogger::GetProductVersion()); }

// ---- construction

QPoly::QPoly() = default;

// No vertex exists yet, so the given rectangle serves as the position until the first AddPoint
// replaces it through RecalcBounds.
QPoly::QPoly(const CRect& rect, Shape shape) : CDrawObj(rect) {
  m_nShape = shape;
  m_ObjProps.SetBrush(true);
}

// A null reader leaves an object without vertices, which IsZeroSize reports. A missing "pts" is
// logged, but the name, attributes and labels are still read.
QPoly::QPoly(CMarkup* reader, Shape shape, QDocShared* document) {
  m_nShape = shape;
  m_pDocument = document;
  if (!reader) {
    Log(__LINE__);
    return;
  }
  m_ObjProps = ObjProps::FromTokens(reader);
  const std::string_view pts = reader->GetAttribUtf8(L"pts");
  if (pts.empty()) {
    Log(__LINE__);
  } else {
    // An odd number of values is refused as a whole and leaves the list empty, in which case the
    // loop below has nothing to do.
    LoadPointsFromTokens(pts);
    // Points farther than the coordinate range of files are brought to its limit.
    const QNumber limit(QUtilsConvert::kMaxCoordinate);
    for (QPoint& p : m_points) {
      for (QNumber* v : {&p.x, &p.y}) {
        const double d = v->ToDouble();
        // NaN has to be caught first: it compares false with both limits and would otherwise pass
        // through unchanged.
        if (std::isnan(d)) *v = QNumber(0);
        else if (d > QUtilsConvert::kMaxCoordinate) *v = limit;
        else if (d < -QUtilsConvert::kMaxCoordinate) *v = QNumber(-QUtilsConvert::kMaxCoordinate);
      }
    }
    Arrow_Scales_FromXml(reader, m_arrowScaleX, m_arrowScaleY);
  }
  // The name and the attributes must be in place before the labels, since Labels_From_Xml looks up
  // each label's text in them and stores no text of its own.
  m_wireName = reader->GetAttrib(L"name");
  Attributes_From_Xml(reader);
  Labels_From_Xml(reader);
}

QPoly::~QPoly() = default;

// Returns null for an element name it does not know, "wire" included, and for a line or polyline
// that turns out to have no extent. Polygons and Bézier curves are handed back even when they are
// empty. The caller owns the result.
std::unique_ptr<QPoly> QPoly::FromXmlElement(const CString& element, CMarkup* reader, QDocShared* document) {
  Shape shape;
  bool dropEmpty = false;
  if (element == L"line") {
    shape = shapeLine;
    dropEmpty = true;
  } else if (element == L"polyline") {
    shape = shapePolyline;
    dropEmpty = true;
  } else if (element == L"polygon") {
    shape = shapePolygon;
  } else if (element == L"polybezier") {
    shape = shapeBezier;
  } else {
    return nullptr;
  }
  auto poly = std::make_unique<QPoly>(reader, shape, document);
  if (dropEmpty && poly->IsZeroSize()) return nullptr;
  return poly;
}

// ---- vertices

QPoint QPoly::GetPoint(int i) const {
  // Indexes count from 0 here, while handle numbers count from 1. An index out of range is logged
  // and answered with a default point, so callers cannot tell it from a real vertex by the value.
  if (i < 0) {
    Log(__LINE__);
    return QPoint();
  }
  if (i >= GetPointsCount()) {
    Log(__LINE__);
    return QPoint();
  }
  return m_points[static_cast<size_t>(i)];
}

// An empty list gives (0, 0), which looks the same as a vertex at the origin; check the count
// where the difference matters.
CPoint QPoly::GetEndingPoint(bool first) const {
  if (m_points.empty()) return CPoint(0, 0);
  return first ? m_points.front().ToCPoint() : m_points.back().ToCPoint();
}

// Asks for two vertices although it returns only the first, whereas DejPosledni is content with
// one. On failure the result is 0 and out keeps its old value, as in the sibling getters.
int QPoly::DejPrvni(CPoint* out) const {
  if (GetPointsCount() < 2 || !out) {
    Log(__LINE__);
    return 0;
  }
  *out = m_points.front().ToCPoint();
  return 1;
}

int QPoly::DejPosledni(CPoint* out) const {
  if (GetPointsCount() < 1 || !out) {
    Log(__LINE__);
    return 0;
  }
  *out = m_points.back().ToCPoint();
  return 1;
}

int QPoly::DejPredPosledni(CPoint& beforeLast, CPoint& last) const {
  const int n = GetPointsCount();
  if (n < 2) {
    Log(__LINE__);
    return 0;
  }
  beforeLast = m_points[static_cast<size_t>(n - 2)].ToCPoint();
  last = m_points[static_cast<size_t>(n - 1)].ToCPoint();
  return 1;
}

int QPoly::DejPredPredPosledni(CPoint* out) const {
  const int n = GetPointsCount();
  if (n < 3 || !out) {
    Log(__LINE__);
    return 0;
  }
  *out = m_points[static_cast<size_t>(n - 3)].ToCPoint();
  return 1;
}

void QPoly::NastavPosledniBody(const CPoint& last) {
  if (m_points.empty()) {
    Log(__LINE__);
    return;
  }
  m_points.back() = QPoint(last);
  RecalcBounds();
}

// Replaces the last two vertices together, so the bounds are worked out once for both. With fewer
// than two vertices nothing changes.
void QPoly::NastavPosledniBody(const CPoint& beforeLast, const CPoint& last) {
  const int n = GetPointsCount();
  if (n < 2) {
    Log(__LINE__);
    return;
  }
  m_points[static_cast<size_t>(n - 2)] = QPoint(beforeLast);
  m_points[static_cast<size_t>(n - 1)] = QPoint(last);
  RecalcBounds();
}

// Null without a document or when the document is not a diagram page, so callers have to test the
// result.
QSettingsNumberingWire* QPoly::GetSettingsNumberingWire() const {
  QDocShared* doc = GetDocument();
  return doc && doc->IsDiagramPage() ? doc->GetSettingsNumberingWire() : nullptr;
}

CString QPoly::GetPageAndZone(bool first) const {
  QDocShared* doc = GetDocument();
  if (!doc || !doc->IsDiagramPage()) {
    Log(__LINE__);
    return CString();
  }
  return doc->GetPageAndZone(GetEndingPoint(first));
}

// Gives the whole-number points that the region and curve calls take; element i always belongs to
// m_points[i].
std::vector<CPoint> QPoly::RoundedPoints() const {
  std::vector<CPoint> out;
  out.reserve(m_points.size());
  for (const QPoint& p : m_points) out.push_back(p.ToCPoint());
  return out;
}

// ---- vertex editing

void QPoly::AddPoint(const CPoint& p) { AddPoint(QPoint(p)); }

// Walks all vertices again for the bounds on each call, so adding n points this way costs time in
// n squared. LoadPointsFromTokens appends to the list directly for that reason.
void QPoly::AddPoint(const QPoint& p) {
  m_points.push_back(p);
  RecalcBounds();
}

void QPoly::AddPoint(int x, int y) { AddPoint(QPoint(x, y)); }

void QPoly::AddPoint(double x, double y) { AddPoint(QPoint(x, y)); }

// The index may run from 0 to the vertex count; the count itself appends. The new vertex ends up
// before the one that had this index.
void QPoly::AddPoint(int index, const CPoint& p) {
  if (index < 0 || index > GetPointsCount()) {
    Log(__LINE__);
    return;
  }
  const auto at = m_points.begin() + index;
  // A Bézier list has the pattern node, control, control, node, so three points go in at once to
  // keep it. For p = (500, 300) they are (400, 300), (500, 300) and (600, 300). p becomes a node
  // only if the index lies between the two control points of a segment: 2, 5, 8 and so on.
  if (IsBezier()) {
    const QPoint segment[3] = {QPoint(p.x - kInsertedControlOffset, p.y), QPoint(p),
                               QPoint(p.x + kInsertedControlOffset, p.y)};
    m_points.insert(at, segment, segment + 3);
  } else {
    m_points.insert(at, QPoint(p));
  }
  RecalcBounds();
}

// The handle is the vertex index plus 1. The minimum counts leave a drawable object behind: two
// vertices for a line, three for a polygon, one whole segment for a curve.
bool QPoly::CanRemovePoint(int handle) const {
  const int n = GetPointsCount();
  if (handle < 1 || handle > n) return false;
  switch (m_nShape) {
    case shapeBezier:
      // A list of 3k + 1 points with at least 5 has 7 or more, so one segment of 4 points is left
      // after three go. Control points cannot be removed on their own.
      return n >= 5 && IsHandleNode(handle);
    case shapeLine:
    case shapePolyline:
      return n >= 3;
    case shapePolygon:
      return n >= 4;
    default:
      // A wire keeps its two ends: with one point it would be nothing to see or pick.
      return n >= 3;
  }
}

// Writes the vertex alone; m_position keeps its value until RecalcBounds runs.
void QPoly::SetPointAt(int i, const CPoint& p) {
  if (i < 0 || i >= GetPointsCount()) {
    Log(__LINE__);
    return;
  }
  m_points[static_cast<size_t>(i)] = QPoint(p);
}

bool QPoly::RemovePoint(int handle) {
  if (!CanRemovePoint(handle)) return false;
  const int n = GetPointsCount();
  if (IsBezier()) {
    // A node goes with its two control points; an end node with the segment it starts
    // or ends.
    int first = handle - 2;
    // With 7 points, handle 4 is the node at index 3, and indexes 2 to 4 go. Handle 1 removes 0 to
    // 2, so the node at index 3 becomes the start; handle 7 removes 4 to 6, so the same node
    // becomes the end. In each case 4 points in the right pattern remain.
    if (handle == 1) first = 0;
    else if (handle == n) first = n - 3;
    m_points.erase(m_points.begin() + first, m_points.begin() + first + 3);
  } else {
    m_points.erase(m_points.begin() + (handle - 1));
  }
  return true;
}

// n is limited to the vertex count: 3 vertices with n = 5 leave an empty list. A list with fewer
// than two vertices is not shortened at all.
void QPoly::RemoveLastPoint(int n) {
  const int count = GetPointsCount();
  if (count < 2 || n <= 0) return;
  m_points.resize(static_cast<size_t>(count - std::min(n, count)));
}

// Reversing exchanges the two ends without moving a point, so the bounds stay valid, and the node
// and control pattern of a Bézier curve reads the same from both sides.
void QPoly::FlipArrow() { std::reverse(m_points.begin(), m_points.end()); }

// Two vertices move together, so the end segment keeps its direction and length and the segment
// next to it takes up the change. At least four vertices are needed for the pairs at the two ends
// to be separate.
void QPoly::ShapeWire(bool first, const CSize& offset) {
  const int n = GetPointsCount();
  if (n < 4) return;
  if (first) {
    m_points[0] += offset;
    m_points[1] += offset;
  } else {
    m_points[static_cast<size_t>(n - 2)] += offset;
    m_points[static_cast<size_t>(n - 1)] += offset;
  }
}

// The box encloses the rounded vertices and leaves the line width out. For a Bézier curve the
// control points count too; the curve lies within their hull, so the box holds it but may be
// larger. An empty list keeps the old position.
void QPoly::RecalcBounds() {
  if (m_points.empty()) return;
  const CPoint p0 = m_points.front().ToCPoint();
  CRect r(p0.x, p0.y, p0.x, p0.y);
  for (size_t i = 1; i < m_points.size(); ++i) {
    const CPoint p = m_points[i].ToCPoint();
    r.left = std::min(r.left, p.x);
    r.right = std::max(r.right, p.x);
    r.top = std::min(r.top, p.y);
    r.bottom = std::max(r.bottom, p.y);
  }
  m_position = FrFrect(r);
}

// ---- transformations

void QPoly::MoveBy(const CSize& offset) {
  // The offset is in whole units and applies to vertices and rectangle alike, so the bounds need
  // no new walk.
  for (QPoint& p : m_points) p += offset;
  m_position += offset;
  // A selected label is moved by the selection itself.
  for (auto& entry : m_labels)
    if (entry.second && !entry.second->GetSelected()) entry.second->MoveBy(offset);
}

// Only the top-left corner of r decides the offset; the shape is not stretched. Bounds (10, 20,
// 110, 70) and r = (30, 25, 130, 75) shift each vertex by (20, 5). As r is stored as the new
// position, it must have the size of the old bounds.
int QPoly::MoveTo(const CRect& r) {
  const CRect bounds = GetPosition();
  if (r == bounds) return 0;
  const CSize offset(r.left - bounds.left, r.top - bounds.top);
  for (QPoint& p : m_points) p += offset;
  m_position = FrFrect(r);
  return 1;
}

void QPoly::RotatePoints(CPoint centre, int degrees) {
  for (QPoint& p : m_points) {
    try {
      // Each vertex is rounded before it is turned, so repeated turns can add up small shifts. A
      // vertex whose turn throws is logged and stays where it was while the others go on.
      p = QPoint(QUtilsMath::RotatePoint(centre, degrees, p.ToCPoint()));
    } catch (const std::exception&) {
      Log(__LINE__);
    }
  }
  // Where it lies now: a turned copy is found, selected and shown there at once.
  RecalcBounds();
}

// Mirrors the y coordinates about the horizontal line y = axis: with axis 100, y = 130 becomes 70.
// The x coordinates are untouched.
void QPoly::ToggleHorizontal(int axis) {
  for (QPoint& p : m_points) p.SetY(2 * axis - p.y.ToInt_Rounded());
  RecalcBounds();
}

// The counterpart for x, mirrored about the vertical line x = axis.
void QPoly::ToggleVertical(int axis) {
  for (QPoint& p : m_points) p.SetX(2 * axis - p.x.ToInt_Rounded());
  RecalcBounds();
}

// Coordinates are multiplied as they stand, so the fixed point is the origin of the document and
// not the middle of the object: an object away from the origin also moves.
void QPoly::Resize(double factor) {
  for (QPoint& p : m_points) {
    p.ScaleX(factor);
    p.ScaleY(factor);
  }
}

void QPoly::Scale(double sx, double sy) {
  for (QPoint& p : m_points) {
    p.ScaleX(sx);
    p.ScaleY(sy);
  }
  RecalcBounds();
}

// ---- measures

int QPoly::CalcLength() const {
  // Adds up the segments between rounded neighbours. The closing side of a polygon is not
  // included, and for a Bézier curve the result is the length of its control polygon.
  int length = 0;
  for (size_t i = 1; i < m_points.size(); ++i)
    length += QUtilsMath::GetLength(m_points[i - 1].ToCPoint(), m_points[i].ToCPoint());
  return length;
}

// Uses the shoelace sum, which is twice the signed area, in 64 bits because the products of
// coordinates can exceed an int. The rectangle (0, 0), (100, 0), (100, 50), (0, 50) sums to 10000
// and gives 5000. The sign depends only on the direction of the vertices and is dropped; in a
// self-crossing outline, parts of opposite direction cancel.
int QPoly::GetArea() const {
  const int n = GetPointsCount();
  if (!IsPolygon() || n < 3) return 0;
  const std::vector<CPoint> p = RoundedPoints();
  long long s = 0;
  for (int i = 1; i < n; ++i)
    s += static_cast<long long>(p[i - 1].x) * p[i].y - static_cast<long long>(p[i - 1].y) * p[i].x;
  s += static_cast<long long>(p[n - 1].x) * p[0].y - static_cast<long long>(p[n - 1].y) * p[0].x;
  return static_cast<int>(std::llabs(s / 2));
}

bool QPoly::IsZeroSize() {
  const int n = GetPointsCount();
  if (n < 2) return true;
  return n == 2 && m_points[0] == m_points[1];
}

int QPoly::IsSingleLine() const { return IsPolyline() && GetPointsCount() == 2 ? 1 : 0; }

// The ends of a polyline are compared as stored, without rounding, so they must match exactly. The
// answer decides much else: filling, the rows of the property pane and which properties are saved.
bool QPoly::IsClosed() const {
  if (IsPolygon()) return true;
  return IsPolyline() && !m_points.empty() && m_points.front() == m_points.back();
}

// Describes the last segment only. The negative factor makes angles grow counterclockwise although
// y grows downwards: from (0, 0) to (100, -100) the text is 45.00° and 141.42.
CString QPoly::PrintObjPositionWithAngle() const {
  const int n = GetPointsCount();
  if (n < 2) return CString();
  const CPoint a = m_points[static_cast<size_t>(n - 2)].ToCPoint();
  const CPoint b = m_points[static_cast<size_t>(n - 1)].ToCPoint();
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  double angle = std::atan2(dy, dx) * (-180.0 / M_PI);
  // Negative zero compares equal to zero, so the assignment drops its sign. A segment pointing
  // right produces it, as 0 times the negative factor.
  if (angle == 0.0) angle = 0.0;  // no "-0.00"
  return FormatString(L"%.2f\u00B0, %.2f", angle, std::sqrt(dx * dx + dy * dy));
}

// This is the mean of the vertices and not the middle of the box: x values 0, 0 and 90 give 30,
// where the box has 45. The sum is 64 bits wide so that long lists do not overflow, and the
// division truncates.
int QPoly::CalcAverageX() const {
  if (m_points.empty()) return 0;
  long long sum = 0;
  for (const QPoint& p : m_points) sum += p.x.ToInt_Rounded();
  return static_cast<int>(sum / static_cast<long long>(m_points.size()));
}

int QPoly::CalcAverageY() const {
  if (m_points.empty()) return 0;
  long long sum = 0;
  for (const QPoint& p : m_points) sum += p.y.ToInt_Rounded();
  return static_cast<int>(sum / static_cast<long long>(m_points.size()));
}

// ---- handles

int QPoly::GetHandleCount(int) const { return GetPointsCount(); }

// Handle n is the vertex at index n - 1, so the numbers run from 1 to the vertex count.
CPoint QPoly::GetHandle(int n) {
  if (n < 1 || n > GetPointsCount()) return CPoint(0, 0);
  return m_points[static_cast<size_t>(n - 1)].ToCPoint();
}

CursorKind QPoly::GetHandleCursor(int) { return CursorKind::SizeAll; }

bool QPoly::IsTooSmallToDrawTrackers(CDC*) { return false; }

// The third parameter, a ratio in the base, is used here as a switch for smooth nodes of a Bézier
// curve. A handle outside the list or a point equal to the old one changes nothing.
void QPoly::MoveHandleTo(int& handle, CPoint p, int smooth) {
  const int h = handle;
  const int n = GetPointsCount();
  if (h < 1 || h > n) return;
  QPoint& vertex = m_points[static_cast<size_t>(h - 1)];
  // Taken before the vertex is overwritten, since the offset for the neighbouring control points
  // is measured from it.
  const CPoint old = vertex.ToCPoint();
  if (p == old) return;
  if (!IsBezier()) {
    vertex = QPoint(p);
  } else {
    const CSize d = p - old;
    vertex = QPoint(p);
    // Nodes are handles 1, 4, 7 and so on. Moving handle 4 (index 3) shifts indexes 4 and 2 by the
    // same offset, which keeps the tangent at the node; the first and last nodes have a neighbour
    // on one side only.
    if (IsHandleNode(h)) {
      // The node drags its two control points along.
      if (h < n) m_points[static_cast<size_t>(h)] = QPoint(m_points[static_cast<size_t>(h)].ToCPoint() + d);
      if (h > 1)
        m_points[static_cast<size_t>(h - 2)] = QPoint(m_points[static_cast<size_t>(h - 2)].ToCPoint() + d);
    } else if (smooth && h > 2 && h < n - 1) {
      // The opposite control point is mirrored through the node.
      if (h % 3 == 0) {
        // Handle 3 is the control point before the node at index 3, and its opposite is at index
        // 4. With the node at (100, 100) and p = (80, 110) the opposite goes to (120, 90), so the
        // curve passes the node without a kink. Handles 2 and n - 1 are excluded above because
        // they have no opposite.
        const CPoint node = m_points[static_cast<size_t>(h)].ToCPoint();
        m_points[static_cast<size_t>(h + 1)] = QPoint(CPoint(2 * node.x - p.x, 2 * node.y - p.y));
      } else if (h % 3 == 2) {
        // The control point after a node: for handle 5 the node is at index 3 and the opposite at
        // index 2.
        const CPoint node = m_points[static_cast<size_t>(h - 2)].ToCPoint();
        m_points[static_cast<size_t>(h - 3)] = QPoint(CPoint(2 * node.x - p.x, 2 * node.y - p.y));
      }
    }
  }
  RecalcBounds();
}

// ---- hit tests

int QPoly::IntersectsEdges(const CPoint& p, int tolerance, int& segment, bool closed) const {
  // Segments are numbered from 1: segment i joins the vertices at indexes i - 1 and i, and the
  // closing side is number n. The first hit wins, and segment keeps its old value when nothing is
  // hit.
  const int n = GetPointsCount();
  const int width = static_cast<int>(m_ObjProps.m_lineWidth);
  for (int i = 1; i < n; ++i) {
    if (QUtilsMath::HitLine(m_points[static_cast<size_t>(i - 1)].ToCPoint(), p,
                            m_points[static_cast<size_t>(i)].ToCPoint(), width, tolerance)) {
      segment = i;
      return 1;
    }
  }
  if (closed && n > 0 &&
      QUtilsMath::HitLine(m_points.back().ToCPoint(), p, m_points.front().ToCPoint(), width, tolerance)) {
    segment = n;
    return 1;
  }
  return 0;
}

int QPoly::Intersects(const CPoint& p, int tolerance) {
  const int n = GetPointsCount();
  if (n < 2) return 0;
  int segment = 0;
  switch (m_nShape) {
    case shapePolygon: {
      // The outline is tried first, because only this test knows the line width and tolerance; the
      // region then answers for the interior, whether or not the polygon is filled. ALTERNATE
      // means that areas enclosed an even number of times count as outside.
      if (IntersectsEdges(p, tolerance, segment, true)) return 1;
      const std::vector<CPoint> pts = RoundedPoints();
      CRgn rgn;
      if (!rgn.CreatePolygonRgn(pts.data(), n, ALTERNATE)) return 0;
      return rgn.PtInRegion(p) ? 1 : 0;
    }
    case shapeLine:
    case shapePolyline:
    case shapeWire:
      return IntersectsEdges(p, tolerance, segment, false);
    case shapeBezier: {
      // Every segment of the flattened curve counts, the last one too.
      const std::vector<CPoint> pts = RoundedPoints();
      // The curve itself is tested rather than its control polygon, so a click near a control
      // point away from the curve does not hit.
      const PolylineD flat = FlattenPolyBezier(pts.data(), pts.size());
      const int width = static_cast<int>(m_ObjProps.m_lineWidth);
      for (size_t i = 1; i < flat.size(); ++i) {
        const CPoint a(QUtilsMath::Round(flat[i - 1].x), QUtilsMath::Round(flat[i - 1].y));
        const CPoint b(QUtilsMath::Round(flat[i].x), QUtilsMath::Round(flat[i].y));
        if (QUtilsMath::HitLine(a, p, b, width, tolerance)) return 1;
      }
      return 0;
    }
    default:
      return 0;
  }
}

int QPoly::Intersects(const CRect& given) const {
  // PtInRect finds nothing in a rectangle with swapped edges, such as one dragged from right to
  // left, so a normalised copy is used.
  CRect r(given);
  r.NormalizeRect();
  const int n = GetPointsCount();
  if (r.Width() == 0 || r.Height() == 0 || n < 2) return 0;
  if (m_nShape == shapeLine || m_nShape == shapePolyline || m_nShape == shapeWire) {
    // Asked of every line of a page at each paint: the points are rounded as they are met.
    CPoint a = m_points[0].ToCPoint();
    for (int i = 1; i < n; ++i) {
      const CPoint b = m_points[static_cast<size_t>(i)].ToCPoint();
      if (SegmentMeetsRect(a, b, r)) return 1;
      a = b;
    }
    return 0;
  }
  const std::vector<CPoint> pts = RoundedPoints();
  switch (m_nShape) {
    case shapePolygon: {
      for (const CPoint& p : pts)
        if (r.PtInRect(p)) return 1;
      CRgn rgn;
      // Fewer than three points enclose nothing, and vertices on one line give a NULLREGION; both
      // cases go on to the outline test. The region test is what finds a rectangle lying wholly
      // inside the polygon, where no vertex is in r and no side crosses it.
      if (n >= 3) {
        if (!rgn.CreatePolygonRgn(pts.data(), n, ALTERNATE)) return 0;
        CRect box;
        if (rgn.GetRgnBox(&box) != NULLREGION) return rgn.RectInRegion(&r) ? 1 : 0;
      }
      // A polygon without area is met only where its outline is.
      for (int i = 1; i <= n; ++i)
        if (QUtilsMath::IntersectsLineRect(pts[i - 1], pts[i % n], r)) return 1;
      return 0;
    }
    case shapeBezier: {
      // For a line width of 3 the band reaches 13 units to each side. The bands follow the control
      // segments and not the curve, so the answer is coarser than that of the point test and can
      // be 1 beside the curve.
      const int c = static_cast<int>(m_ObjProps.m_lineWidth) + kBezierBandMargin;
      for (int i = 1; i < n; ++i) {
        const CPoint a = pts[i - 1];
        const CPoint b = pts[i];
        if (r.PtInRect(a) || r.PtInRect(b)) return 1;
        POINT band[4];
        BezierBand(a, b, c, band);
        CRgn rgn;
        if (!rgn.CreatePolygonRgn(band, 4, ALTERNATE)) return 0;
        if (rgn.RectInRegion(&r)) return 1;
      }
      return 0;
    }
    default:
      Log(__LINE__);
      return 0;
  }
}

// ---- other operations of the base

CPoint QPoly::Get_Anchor_For_Scroll_To_Position() {
  // An open line is anchored at its second vertex, or at its only one; polygons and empty lists
  // use the base's anchor.
  if (IsPolygon() || m_points.empty()) return CDrawObj::Get_Anchor_For_Scroll_To_Position();
  return m_points[m_points.size() > 1 ? 1 : 0].ToCPoint();
}

void QPoly::Priprav_Kotovaci_Zlomy(std::vector<QPoint>* out) {
  if (!out || !(IsPolygon() || IsOpenLine())) return;
  const int width = m_ObjProps.m_lineWidth.ToInt_Rounded();
  if (width <= kThinWallWidth) {
    out->insert(out->end(), m_points.begin(), m_points.end());
    return;
  }
  // A thick wall: the corners of its axis-parallel sides.
  const int h = width / 2;
  // A segment from (0, 0) to (100, 0) with width 20 has h = 10 and gives (-10, -10), (-10, 10),
  // (110, -10) and (110, 10), the corners of the wall as drawn with square ends. Slanting segments
  // add nothing.
  for (size_t i = 1; i < m_points.size(); ++i) {
    const QPoint& a = m_points[i - 1];
    const QPoint& b = m_points[i];
    if (a.x == b.x) {
      const int top = std::min(a.y.ToInt_Rounded(), b.y.ToInt_Rounded());
      const int bottom = std::max(a.y.ToInt_Rounded(), b.y.ToInt_Rounded());
      out->push_back(QPoint(a.x - h, QNumber(top - h)));
      out->push_back(QPoint(a.x + h, QNumber(top - h)));
      out->push_back(QPoint(a.x - h, QNumber(bottom + h)));
      out->push_back(QPoint(a.x + h, QNumber(bottom + h)));
    } else if (a.y == b.y) {
      const int left = std::min(a.x.ToInt_Rounded(), b.x.ToInt_Rounded());
      const int right = std::max(a.x.ToInt_Rounded(), b.x.ToInt_Rounded());
      out->push_back(QPoint(QNumber(left - h), a.y - h));
      out->push_back(QPoint(QNumber(left - h), a.y + h));
      out->push_back(QPoint(QNumber(right + h), a.y - h));
      out->push_back(QPoint(QNumber(right + h), a.y + h));
    }
  }
}

// ---- drawing

void QPoly::Draw(CDC* dc, const ObjColors& colors, double scaleX, double scaleY, double lineCoef, int) const {
  if (!dc) return;
  const int n = GetPointsCount();
  // Only two-point objects are left out while details are off; the length is measured in document
  // units, before scaling.
  if (!m_bShowDetails && n == 2 &&
      QUtilsMath::Distance2Points(m_points[0].ToCPoint(), m_points[1].ToCPoint()) < m_min_line_len_to_draw)
    return;
  // Drawn before the object, so that the object covers the helper lines where they meet.
  if (QUtilsBL::Should_Draw_Helper_Lines(dc)) DrawHelperLines(dc);

  // The buffer is a member that keeps its capacity between paints, so a repaint does not allocate
  // again. It is written even though Draw is const, which means two draws of one object must not
  // overlap.
  m_drawPoints.resize(m_points.size());
  for (size_t i = 0; i < m_points.size(); ++i) {
    // Rounding comes first and the scaled value is then truncated: x = 7 at scale 0.5 becomes 3. A
    // scale of exactly 1 skips the multiplication.
    CPoint p = m_points[i].ToCPoint();
    if (scaleX != 1) p.x = static_cast<int>(scaleX * p.x);
    if (scaleY != 1) p.y = static_cast<int>(scaleY * p.y);
    m_drawPoints[i] = p;
  }
  if (m_drawPoints.empty()) return;

  // Later choices win: the object's own colour, then the caller's, then the emphasis. A caller's
  // colour of 0 means no override, so the object's own colour stays.
  COLORREF color = m_ObjProps.m_lineColor;
  if (colors.m_color != 0) color = colors.m_color;
  if (m_bEmphasized) color = kEmphasisColor;

  const int width = QUtilsMath::Round(static_cast<int>(m_ObjProps.m_lineWidth) * lineCoef);
  CPen pen;
  // When the line type cannot supply a pen, the object is still drawn, with a solid line of the
  // same width and colour.
  if (!m_ObjProps.m_lin.MakePen(pen, width, color, m_ObjProps.m_lineScale, m_ObjProps.GetLineEnding()))
    pen.CreatePen(PS_SOLID, width, color);

  CBrush brush;
  CGdiObject* oldBrush = nullptr;
  // With normal fill an unfilled object gets the null brush, so that Polygon does not paint with
  // whatever brush the context held. Otherwise the inside is painted in the caller's background
  // colour, regardless of the object's own fill.
  if (colors.m_normalFill) {
    const LOGBRUSH lb = m_ObjProps.GetLogBrush();
    if (!brush.CreateBrushIndirect(&lb)) {
      Log(__LINE__);
      return;
    }
    oldBrush = m_ObjProps.GetBrush() ? dc->SelectObject(static_cast<CGdiObject*>(&brush))
                                     : dc->SelectStockObject(NULL_BRUSH);
  } else {
    brush.CreateSolidBrush(colors.m_bkColor);
    oldBrush = dc->SelectObject(static_cast<CGdiObject*>(&brush));
  }

  // A polyline that ends where it starts is a polygon.
  const Shape shape = IsPolyline() && IsClosed() ? shapePolygon : m_nShape;
  CPen* oldPen = dc->SelectObject(&pen);
  Draw_Inner(shape, dc, m_drawPoints, scaleX, scaleY, width, color);
  // The old pen and brush go back before the local ones are destroyed at the end of the function,
  // because GDI does not delete an object that is still selected.
  dc->SelectObject(oldPen);
  if (oldBrush) dc->SelectObject(oldBrush);
}

void QPoly::Draw_Inner(Shape shape, CDC* dc, const std::vector<CPoint>& points, double scaleX, double scaleY,
                       int width, COLORREF color) const {
  const int n = static_cast<int>(points.size());
  switch (shape) {
    case shapePolygon:
      dc->Polygon(points.data(), n);
      if (m_ObjProps.IsHatch()) QUtilsDraw::HatchPoly(dc, points.data(), n, m_ObjProps, 0, scaleX, scaleY);
      return;
    case shapeLine:
    case shapePolyline:
    case shapeBezier: {
      // Closed polylines arrive as shapePolygon, so contour and arrows are drawn only for open
      // lines and curves. PolyBezier needs 3k + 1 points, the pattern that the vertex editing
      // keeps.
      const bool bezier = shape == shapeBezier;
      auto path = [&] {
        if (bezier) dc->PolyBezier(points.data(), n);
        else dc->Polyline(points.data(), n);
      };
      if (m_ObjProps.m_contour) {
        // Under the line, so that the gaps of a dashed line show the contour colour.
        CPen contour(PS_SOLID, width, m_ObjProps.m_contourColor);
        CPen* previous = dc->SelectObject(&contour);
        path();
        dc->SelectObject(previous);
      }
      path();
      // Each tip is aimed by the vertex next to it. On a Bézier curve that neighbour is a control
      // point, so the arrow follows the tangent of the curve at its end. The check for two points
      // protects the indexes n - 2 and 1.
      if (m_ObjProps.m_arrowType != 0 && n >= 2) {
        const ArrowType kind = static_cast<ArrowType>(m_ObjProps.m_arrowType);
        QUtilsDraw::SipkaWithoutStem(dc, kind, points[n - 2], points[n - 1], color, true, scaleX, scaleY,
                                     m_arrowScaleX, m_arrowScaleY);
        QUtilsDraw::SipkaWithoutStem(dc, kind, points[1], points[0], color, false, scaleX, scaleY, m_arrowScaleX,
                                     m_arrowScaleY);
      }
      return;
    }
    default:
      Log(__LINE__);
      return;
  }
}

void QPoly::DrawHelperLines(CDC* dc) const {
  if (m_labels.empty()) return;
  CPen pen(PS_SOLID, 1, kHelperLineColor);
  CPen* oldPen = dc->SelectObject(&pen);
  // Each label is joined from its centre to the closest point of the line or curve; on a polyline
  // where no such point is found, the label gets no helper line.
  for (const auto& entry : m_labels) {
    if (!entry.second) continue;
    const CPoint p = entry.second->GetAxis();
    CPoint nearest = p;
    if (IsBezier()) nearest = QUtilsMath::Nearest_Point_On_Bezier(m_points, p);
    else if (!QUtilsMath::Nearest_Point_On_PolyLine(p, m_points, nearest)) continue;
    QUtilsDraw::DrawLeaderLine(dc, p, nearest);
  }
  dc->SelectObject(oldPen);
}

void QPoly::DrawTracker(CDC* dc, TrackerState state) {
  // The base comes first: it records the selection and draws the handles, also for shapes that
  // need nothing more.
  CDrawObj::DrawTracker(dc, state);
  if (!dc || !IsBezier() || (state != trackSelected && state != trackActive)) return;
  LOGBRUSH lb{BS_SOLID, RGB(0, 0, 0), 0};
  CPen dotted(PS_GEOMETRIC | PS_DOT, 1, &lb);
  // An object with line width 0 gets the null pen, so the moves and lines below leave nothing
  // visible.
  CGdiObject* oldPen = m_ObjProps.m_lineWidth.Is_Not_Null() ? dc->SelectObject(static_cast<CGdiObject*>(&dotted))
                                                              : dc->SelectStockObject(NULL_PEN);
  const int n = GetPointsCount();
  // Each round joins both nodes of a segment to their own control points. With 7 points k is 0 and
  // 1, giving the pairs 0-1, 3-2, 3-4 and 6-5; an incomplete segment at the end is skipped.
  for (int k = 0; 3 * k + 3 < n; ++k) {
    dc->MoveTo(m_points[static_cast<size_t>(3 * k)].ToCPoint());
    dc->LineTo(m_points[static_cast<size_t>(3 * k + 1)].ToCPoint());
    dc->MoveTo(m_points[static_cast<size_t>(3 * k + 3)].ToCPoint());
    dc->LineTo(m_points[static_cast<size_t>(3 * k + 2)].ToCPoint());
  }
  if (oldPen) dc->SelectObject(oldPen);
}

// ---- font of the labels

EFont QPoly::GetEfont() {
  QDocShared* doc = GetDocument();
  if (!doc || !doc->IsDiagramPage()) {
    Log(__LINE__);
    return EFont();
  }
  QFontCollection* fonts = doc->GetFontCollection();
  return fonts ? fonts->GetEfont(QFontCollection::FONT_WIRE_NAMES) : EFont();
}

// ---- labels and attributes

QLabel* QPoly::Add_Label(const CString& key, std::unique_ptr<QLabel> label) {
  // The raw pointer is taken before the move empties the unique_ptr. m_labels owns the label, and
  // the returned pointer is only for use while it stays there. A null label is not stored. Keys
  // may repeat, so one attribute can have several labels.
  QLabel* raw = label.get();
  if (raw) m_labels.emplace_back(key, std::move(label));
  return raw;
}

QLabel* QPoly::Add_Attribute_Label(const CString& key, const CString& text, const CPoint* centre) {
  auto label = std::make_unique<QLabel>(*this);
  label->SetText(text);
  label->Position_2_Center_Point(centre ? *centre : CPoint(0, 0));
  return Add_Label(key, std::move(label));
}

QLabel* QPoly::Add_Attribute_Label(const CString& key, const CString& text) {
  const CPoint centre = QUtilsMath::Point_On_Bezier(m_points, 0.5f);
  return Add_Attribute_Label(key, text, &centre);
}

QLabel* QPoly::Add_Wire_Name_Label() { return Add_Attribute_Label(L"_name", m_wireName); }

// Changes the labels that exist and creates none; all labels under "_name" get the text.
void QPoly::Update_Wire_Name_Label(const CString& text) {
  for (auto& entry : m_labels)
    if (entry.first == L"_name" && entry.second) entry.second->SetText(text);
}

// Ownership passes to the caller, so ignoring the result destroys the label. Null comes back for a
// label that is not in this list.
std::unique_ptr<QLabel> QPoly::Delete_QLabel(QLabel* label) {
  if (!label) return nullptr;
  auto it = std::find_if(m_labels.begin(), m_labels.end(),
                         [label](const auto& entry) { return entry.second.get() == label; });
  if (it == m_labels.end()) return nullptr;
  std::unique_ptr<QLabel> out = std::move(it->second);
  m_labels.erase(it);
  return out;
}

void QPoly::Make_Sure_Labels_Correspond_To_The_Attributes() {
  // Walking from the end lets an entry be erased without shifting those still to be visited.
  for (size_t i = m_labels.size(); i-- > 0;) {
    auto& entry = m_labels[i];
    // This label shows m_wireName, which need not be among the attributes, so a missing entry must
    // not remove it.
    if (entry.first == L"_name") continue;
    const auto attr = m_attributes.find(entry.first);
    if (attr == m_attributes.end()) {
      m_labels.erase(m_labels.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (entry.second) {
      entry.second->SetText(attr->second);
    }
  }
}

bool QPoly::Contains_Label_With_Key(const CString& key) const {
  return std::any_of(m_labels.begin(), m_labels.end(), [&key](const auto& entry) { return entry.first == key; });
}

CString QPoly::GetLabelKey(const QLabel* label) const {
  for (const auto& entry : m_labels)
    if (entry.second.get() == label) return entry.first;
  return CString();
}

// The name "_name" is stored as an attribute and also becomes the wire name, with its labels
// brought up to date in the same call.
void QPoly::SetAttribValue(const CString& name, const CString& value) {
  m_attributes[name] = value;
  if (name == L"_name") {
    SetWireName(value);
    Update_Wire_Name_Label(value);
  }
}

// A missing attribute leaves value untouched, so callers pass in the text they want as the
// default, as Labels_From_Xml does with an empty one.
void QPoly::Get_Attribute_Value_By_Name(const CString& name, CString& value) const {
  const auto it = m_attributes.find(name);
  if (it != m_attributes.end()) value = it->second;
}

// Children are numbered from 1: child i is the label at index i - 1.
CDrawObj* QPoly::GetChild(int i) {
  if (!HasChild(i)) {
    Log(__LINE__);
    return nullptr;
  }
  return m_labels[static_cast<size_t>(i - 1)].second.get();
}

void QPoly::Refresh() {
  for (auto& entry : m_labels)
    if (entry.second) entry.second->Refresh();
}

void QPoly::SetWireName_From_Properties(const CString& name) {
  SetWireName(name);
  const QSettingsNumberingWire* numbering = GetSettingsNumberingWire();
  // A label is added or renamed only while wire numbers are shown. Away from a diagram page the
  // settings are null, and only the name itself changes.
  if (numbering && numbering->GetShowWireNumbers() != QSettingsNumberingWire::Show_None) {
    if (Contains_Label_With_Key(L"_name")) Update_Wire_Name_Label(name);
    else Add_Attribute_Label(L"_name", name);
  }
  Refresh();
}

// ---- property pane

void QPoly::RegisterProps(IPropertyChanger* pc) {
  if (!pc || !pc->IsActive()) return;
  pc->BeginRegistration(0);
  RegisterPropsInner(pc);
  pc->EndRegistration();
}

void QPoly::RegisterPropsInner(IPropertyChanger* pc) {
  if (IsBezier()) pc->AddText(this, PROP_WIRE_NAME, m_wireName);
  if (!IsWire()) {
    pc->AddInt(this, PROP_CENTER_X, CalcAverageX());
    pc->AddInt(this, PROP_CENTER_Y, CalcAverageY());
    pc->AddText(this, PROP_LINE_END, IntText(m_ObjProps.GetLineEnding()));
  }
  pc->AddText(this, PROP_LINE_TYPE, m_ObjProps.m_lin.GetName());
  pc->AddText(this, PROP_LINE_TYPE_SCALE, QUtilsConvert::Double2StringShown(m_ObjProps.m_lineScale, 3));
  pc->AddText(this, PROP_LINE_COLOR, QUtilsConvert::Color2String(m_ObjProps.m_lineColor));
  pc->AddNumber(this, PROP_LINE_WIDTH, m_ObjProps.m_lineWidth);
  if (IsClosed()) {
    pc->AddText(this, PROP_FILL, Bool2String(m_ObjProps.GetBrush() ? 1 : 0));
    pc->AddText(this, PROP_FILL_COLOR, QUtilsConvert::Color2String(m_ObjProps.m_fillColor));
    pc->AddText(this, PROP_HATCH_PEN, IntText(m_ObjProps.m_hatchPenSize));
    pc->AddText(this, PROP_HATCH_SPACING, IntText(m_ObjProps.m_hatchSpacing));
    pc->AddText(this, PROP_HATCH_OFFSET_X, IntText(m_ObjProps.m_hatchOffsetX));
    pc->AddText(this, PROP_HATCH_OFFSET_Y, IntText(m_ObjProps.m_hatchOffsetY));
    pc->AddText(this, PROP_HATCH_TYPE, IntText(m_ObjProps.m_hatchType));
    pc->AddText(this, PROP_AREA, IntText(GetArea()));
  } else {
    pc->AddText(this, PROP_ARROW_SCALE_X, QUtilsConvert::Double2StringShown(m_arrowScaleX, 3));
    pc->AddText(this, PROP_ARROW_SCALE_Y, QUtilsConvert::Double2StringShown(m_arrowScaleY, 3));
    // The arrow type is sent under one of two ids: PROP_ARROW for an object of three or more
    // vertices that is neither polyline nor Bézier curve, such as a bent wire, and PROP_ARROW_TYPE
    // otherwise.
    const bool arrowRow = GetPointsCount() > 2 && !IsPolyline() && !IsBezier();
    pc->AddText(this, arrowRow ? PROP_ARROW : PROP_ARROW_TYPE, IntText(m_ObjProps.m_arrowType));
    pc->AddText(this, PROP_CONTOUR_COLOR, QUtilsConvert::Color2String(m_ObjProps.m_contourColor));
    pc->AddText(this, PROP_CONTOUR, Bool2String(m_ObjProps.m_contour ? 1 : 0));
    pc->AddVerb(this, PROP_VERB_FLIP_ARROW);
    if (IsBezier()) pc->AddVerb(this, PROP_VERB_INSERT_WIRE_NAME_LABEL);
  }
  RegisterVertexRows(pc, false);
}

void QPoly::RegisterVertexRows(IPropertyChanger* pc, bool editing) {
  const int n = GetPointsCount();
  if (n >= kMaxVertexRows) return;
  for (int i = 0; i < n; ++i) {
    const QPoint& p = m_points[static_cast<size_t>(i)];
    pc->AddCoordinate(this, static_cast<PropertyType>(CalcPropertyType(i, 0)), p.x);
    pc->AddCoordinate(this, static_cast<PropertyType>(CalcPropertyType(i, 1)), p.y);
    // The angle and length rows describe the segment to the next vertex, which the last one lacks:
    // n vertices give 2n coordinate rows and 2(n - 1) segment rows.
    if (i == n - 1) continue;
    const QPoint& q = m_points[static_cast<size_t>(i + 1)];
    const CString angle = QUtilsMath::GetAngle(p.ToCPoint(), q.ToCPoint());
    const auto angleId = static_cast<PropertyType>(CalcPropertyType(i, 2));
    const auto lengthId = static_cast<PropertyType>(CalcPropertyType(i, 3));
    // While editing, the length is measured between rounded vertices; at registration it uses the
    // stored values.
    if (editing) {
      pc->AddAttribute(this, angleId, angle);
      pc->AddCoordinate(this, lengthId, QNumber(QUtilsMath::Distance2Points(q.ToCPoint(), p.ToCPoint())));
    } else {
      pc->AddText(this, angleId, angle);
      pc->AddCoordinate(this, lengthId, QNumber(QUtilsMath::Distance2Points_Q(q, p)));
    }
  }
}

void QPoly::Update_Points_In_Properties_Panel(IPropertyChanger* pc) {
  if (!pc) return;
  if (!IsWire()) {
    pc->AddText(this, PROP_CENTER_X, IntText(CalcAverageX()));
    pc->AddText(this, PROP_CENTER_Y, IntText(CalcAverageY()));
    if (IsClosed()) pc->AddText(this, PROP_AREA, IntText(GetArea()));
  }
  RegisterVertexRows(pc, true);
}

bool QPoly::GetPropertyValue(PropertyType id, CString& value) const {
  if (CDrawObj::GetPropertyValue(id, value)) return true;
  if (id == PROP_AREA) value = IntText(GetArea());
  else if (id == PROP_LINE_END) value = IntText(m_ObjProps.GetLineEnding());
  // Success is judged by the text, so value must be empty on entry; an old text would be reported
  // as found.
  return !value.IsEmpty();
}

// Handles the two arrow scales and ignores other properties. Text that is no number, or a scale
// outside the valid range, is dropped without a message. changed is set on a real difference and
// never cleared, so one flag can collect the result of several calls.
void QPoly::ChangeProperty(PropertyType id, const CString& value, bool& changed, int) {
  if (id != PROP_ARROW_SCALE_X && id != PROP_ARROW_SCALE_Y) return;
  int error = 0;
  const double scale = QUtilsConvert::String2DoubleWithError(value, &error);
  if (error || !Is_Arrow_Scale_Valid(scale)) return;
  double& target = id == PROP_ARROW_SCALE_X ? m_arrowScaleX : m_arrowScaleY;
  if (target != scale) {
    target = scale;
    changed = true;
  }
}

void QPoly::SetPoint(int i, bool x, QNumber value, AnglesLens& texts, int units) {
  const int n = GetPointsCount();
  if (i < 0 || i >= n) {
    Log(__LINE__);
    return;
  }
  QPoint& p = m_points[static_cast<size_t>(i)];
  if (x) p.SetX(value);
  else p.SetY(value);
  const CPoint here = p.ToCPoint();
  // texts[0] and texts[1] are the angle and length of the segment before the vertex, texts[2] and
  // texts[3] those of the segment after it. At either end of the list the pair without a segment
  // keeps its old contents.
  if (i > 0) {
    const CPoint before = m_points[static_cast<size_t>(i - 1)].ToCPoint();
    texts[0] = QUtilsMath::GetAngle(before, here);
    texts[1] = QUtilsConvert::FormatDimension(units, QNumber(QUtilsMath::Distance2Points(before, here)));
  }
  if (i < n - 1) {
    const CPoint after = m_points[static_cast<size_t>(i + 1)].ToCPoint();
    texts[2] = QUtilsMath::GetAngle(here, after);
    texts[3] = QUtilsConvert::FormatDimension(units, QNumber(QUtilsMath::Distance2Points(here, after)));
  }
}

// Vertex i stays and vertex i + 1 slides along the direction of the segment: from (0, 0) to (30,
// 40) the length is 50, and asking for 100 moves the end to (60, 80). Vertices further on stay
// put, so the next segment changes too. Below length 1 there is no usable direction, and the call
// is refused.
bool QPoly::Set_Line_Len(int i, double length, QPoint& moved) {
  if (length < 1) return false;
  if (i < 0) {
    Log(__LINE__);
    return false;
  }
  if (i > GetPointsCount() - 2) {
    Log(__LINE__);
    return false;
  }
  const QPoint& a = m_points[static_cast<size_t>(i)];
  QPoint& b = m_points[static_cast<size_t>(i + 1)];
  const CSize d = b - a;
  const double g = QUtilsMath::Distance2Points_Q(b, a);
  if (g < 1) return false;
  b = QPoint(a.x.ToDouble() + d.cx * length / g, a.y.ToDouble() + d.cy * length / g);
  moved = b;
  return true;
}

// Keeps the rounded length and turns vertex i + 1 about vertex i. Positive angles turn towards
// larger y: length 100 at a quarter turn from (0, 0) ends at (0, 100). moved receives the
// unrounded point, while the list stores it rounded.
bool QPoly::Set_Line_Angle(int i, double radians, QPoint& moved) {
  if (i < 0) {
    Log(__LINE__);
    return false;
  }
  if (i > GetPointsCount() - 2) {
    Log(__LINE__);
    return false;
  }
  const QPoint& a = m_points[static_cast<size_t>(i)];
  const int length = QUtilsMath::GetLength(a.ToCPoint(), m_points[static_cast<size_t>(i + 1)].ToCPoint());
  if (length == 0) return false;
  moved = QPoint(a.x.ToDouble() + length * std::cos(radians), a.y.ToDouble() + length * std::sin(radians));
  m_points[static_cast<size_t>(i + 1)] = QPoint(moved.ToCPoint());
  return true;
}

// The offset is worked out once, before the loop, because the average shifts with each vertex
// moved. The reference is the vertex mean that the property pane shows as the centre.
void QPoly::SetCenterX(int x) {
  const int d = x - CalcAverageX();
  for (QPoint& p : m_points) p.IncX(d);
}

void QPoly::SetCenterY(int y) {
  const int d = y - CalcAverageY();
  for (QPoint& p : m_points) p.IncY(d);
}

// ---- lists of objects

CString QPoly::GetPropNameForListOfObjects() {
  switch (m_nShape) {
    case shapePolygon:
      return L"ids_lob_polygon";
    case shapeLine:
    case shapePolyline:
      return L"ids_lob_polyline";
    case shapeBezier:
      return L"ids_lob_bezier";
    default:
      Log(__LINE__);
      return CString();
  }
}

CString QPoly::GetLabelForListOfObjects() {
  // A named curve is listed with its wire name after the translated kind, which tells several
  // curves apart.
  if (IsBezier() && !m_wireName.IsEmpty())
    return QTranslator::GetTranslator()->TranslateString(L"ids_lob_bezier") + L" " + m_wireName;
  return CDrawObj::GetLabelForListOfObjects();
}

// ---- XML

void QPoly::SaveToXml(CMarkup* writer) const {
  if (!writer) return;
  const wchar_t* element = nullptr;
  switch (m_nShape) {
    case shapeLine:
      element = L"line";
      break;
    case shapePolygon:
      element = L"polygon";
      break;
    case shapePolyline:
      element = L"polyline";
      break;
    case shapeBezier:
      element = L"polybezier";
      break;
    case shapeWire:
      element = L"wire";
      break;
    default:
      Log(__LINE__);
      return;
  }
  writer->AddElem(element);
  if (!m_wireName.IsEmpty()) writer->SetAttrib(L"name", m_wireName);
  // Open objects have no fill to keep, so only their line properties and arrow scales are written.
  if (IsClosed()) {
    m_ObjProps.SaveToXml(writer);
  } else {
    m_ObjProps.SaveLineToXml(writer);
    SaveArrowScale(writer);
  }
  std::wstring pts;
  pts.reserve(m_points.size() * 12);
  for (const QPoint& p : m_points) {
    // Every value is followed by a comma, the last one too: the vertices (1, 2) and (3, 4) become
    // "1,2,3,4,". LoadPointsFromTokens allows for the comma at the end.
    p.x.AppendTo(pts);
    pts += L',';
    p.y.AppendTo(pts);
    pts += L',';
  }
  writer->SetAttrib(L"pts", CString(std::move(pts)));
  if (IsBezier()) {
    Save_Attributes(writer);
    Save_Labels(writer);
  }
}

void QPoly::SaveArrowScale(CMarkup* writer) const { Save_Arrow_Scale_Static(writer, m_arrowScaleX, m_arrowScaleY); }

void QPoly::Save_Arrow_Scale_Static(CMarkup* writer, double x, double y) {
  if (!writer) return;
  // A scale of 1 is left out of the file, and the reader leaves its variable alone when the
  // attribute is absent, so the default survives the round trip.
  if (x != 1.0) writer->SetAttrib(L"arrow_scale_x", QUtilsConvert::Double2String(x, 4));
  if (y != 1.0) writer->SetAttrib(L"arrow_scale_y", QUtilsConvert::Double2String(y, 4));
}

// x and y must already hold their defaults, as an absent attribute does not change them.
void QPoly::Arrow_Scales_FromXml(CMarkup* reader, double& x, double& y) {
  if (!reader) return;
  const CString sx = reader->GetAttrib(L"arrow_scale_x");
  if (!sx.IsEmpty()) x = QUtilsConvert::String2Double(sx);
  const CString sy = reader->GetAttrib(L"arrow_scale_y");
  if (!sy.IsEmpty()) y = QUtilsConvert::String2Double(sy);
}

bool QPoly::LoadPointsFromTokens(std::string_view text) {
  // The values between the commas; a comma at the end closes the last one.
  size_t values = static_cast<size_t>(std::count(text.begin(), text.end(), ',')) + 1;
  // "1,2,3,4," has 4 commas, so the count starts at 5 and drops to 4. An odd count means a
  // coordinate lacks its partner; the text is then refused before any vertex is added.
  if (text.empty() || text.back() == ',') --values;
  if (values % 2 != 0) return false;
  // The bounds once, after the last point: a line of millions of points is read in time
  // proportional to its length.
  m_points.reserve(m_points.size() + values / 2);
  size_t start = 0;
  auto next = [&]() {
    // When no comma is left, find returns npos and the minimum makes the value end with the text.
    const size_t comma = std::min(text.find(',', start), text.size());
    const double v = QUtilsConvert::Utf8ToDouble(text.substr(start, comma - start));
    start = comma + 1;
    return v;
  };
  for (size_t i = 0; i < values; i += 2) {
    // Two separate statements fix the order: as arguments of one call, the two reads could be
    // evaluated in either order and swap x and y.
    const double x = next();
    const double y = next();
    m_points.push_back(QPoint(x, y));
  }
  RecalcBounds();
  return true;
}

void QPoly::Attributes_From_Xml(CMarkup* reader) {
  if (!reader) return;
  // The search for child elements goes on from the current child, so it has to be reset to find an
  // element that stands before it. Each IntoElem needs its OutOfElem, or the reads that follow
  // would look inside the wrong element.
  reader->ResetChildPos();
  if (!reader->FindChildElem(L"attributes")) return;
  reader->IntoElem();
  while (reader->FindChildElem(L"attribute")) {
    const CString name = reader->GetChildAttrib(L"name");
    // Attributes without a name are skipped, and if a name occurs twice the later value wins.
    if (!name.IsEmpty()) m_attributes[name] = reader->GetChildAttrib(L"value");
  }
  reader->OutOfElem();
}

void QPoly::Labels_From_Xml(CMarkup* reader) {
  if (!reader) return;
  reader->ResetChildPos();
  if (!reader->FindChildElem(L"labels")) return;
  reader->IntoElem();
  while (reader->FindChildElem(L"label")) {
    const CString key = reader->GetChildAttrib(L"name");
    if (key.IsEmpty()) continue;
    const CPoint centre(QUtilsConvert::String2IntCoordinate(reader->GetChildAttrib(L"x")),
                        QUtilsConvert::String2IntCoordinate(reader->GetChildAttrib(L"y")));
    // The text stays empty when the attribute is absent; the label is still created at its place.
    CString text;
    if (key == L"_name") text = m_wireName;
    else Get_Attribute_Value_By_Name(key, text);
    Add_Attribute_Label(key, text, &centre);
  }
  reader->OutOfElem();
}

void QPoly::Save_Attributes(CMarkup* writer) const {
  if (!writer) return;
  // One test serves both the search below and the writing loop, so the "attributes" element
  // appears exactly when something goes into it. Names that are not valid file names and empty
  // values are left out.
  auto written = [](const CString& name, const CString& value) {
    return QUtilsIO::IsValidFileName(name) && !value.IsEmpty();
  };
  // No "attributes" element when none of them is written: the file reads back the same.
  bool any = false;
  for (const auto& [name, value] : m_attributes) any = any || written(name, value);
  if (!any) return;
  writer->AddChildElem(L"attributes");
  writer->IntoElem();
  for (const auto& [name, value] : m_attributes) {
    if (!written(name, value)) continue;
    writer->AddChildElem(L"attribute");
    writer->SetChildAttrib(L"name", name);
    writer->SetChildAttrib(L"value", value);
    if (!Contains_Label_With_Key(name)) continue;
    // Enters the attribute just added, then its "labels" element, which is why two OutOfElem calls
    // follow the loop. Only positions are written here, since the key is the name of the enclosing
    // attribute.
    writer->IntoElem();
    writer->AddChildElem(L"labels");
    writer->IntoElem();
    for (const auto& entry : m_labels) {
      if (entry.first != name || !entry.second) continue;
      const CPoint c = entry.second->GetAxis();
      writer->AddChildElem(L"label");
      writer->SetChildAttrib(L"x", c.x);
      writer->SetChildAttrib(L"y", c.y);
    }
    writer->OutOfElem();
    writer->OutOfElem();
  }
  writer->OutOfElem();
}

void QPoly::Save_Labels(CMarkup* writer) const {
  if (!writer || m_labels.empty()) return;
  writer->AddChildElem(L"labels");
  writer->IntoElem();
  // Key and centre are all that is saved; the text comes back from the attribute or the wire name
  // on loading, and the centre is the point that Position_2_Center_Point takes.
  for (const auto& entry : m_labels) {
    if (!entry.second || !IsValidLabelName(entry.first)) continue;
    const CPoint c = entry.second->GetAxis();
    writer->AddChildElem(L"label");
    writer->SetChildAttrib(L"name", entry.first);
    writer->SetChildAttrib(L"x", c.x);
    writer->SetChildAttrib(L"y", c.y);
  }
  writer->OutOfElem();
}

bool QPoly::IsValidLabelName(const CString& name) { return name == L"_name" || QUtilsIO::IsValidFileName(name); }

// Closes one number at a separator: applies the sign, stores it as x or y, and resets value and
// sign for the next. For "-5,7," the first call sets x = -5; the second sets y = 7, turns expectX
// back to true and so adds the vertex (-5, 7).
void QPoly::Process_Separator(bool& expectX, double& x, double& value, double& y, int& sign) {
  value *= sign;
  sign = 1;
  if (expectX) x = value;
  else y = value;
  value = 0;
  expectX = !expectX;
  if (expectX) AddPoint(x, y);
}

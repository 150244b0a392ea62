/*
 * Draws, hit-tests, edits, saves and loads one drawing object that m_nShape makes a rectangle,
 * rounded rectangle, ellipse, chord, pie, arc or outlet point. The geometry is an upright box in
 * m_position, with m_angle and the two flips applied on top; chords, pies and arcs add m_start and
 * m_end, which are offsets from the box centre kept unmirrored. Drawing carries the box to the
 * screen through a world transform, while pointer positions take the opposite way into the shape's
 * own frame before they are compared with it. Code that changes the box, the angle or a flip
 * therefore has to keep drawing, hit tests, handles and the repaint area in step. Loading goes
 * from an element name to a shape and then to the constructor that reads the attributes, and
 * saving writes the same names back.
 */
#include "drawing/DrawRect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "DC.h"
#include "GdiObjects.h"
#include "Markup.h"
#include "Region.h"
#include "drawing/IPropertyChanger.h"
#include "drawing/ObjColors.h"
#include "drawing/QLin.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QLogger.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsBL.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsDraw.h"
#include "foundation/QUtilsMath.h"

const wchar_t* const QRect::kLogSource = L"..\\common\\DrawRect";

namespace {

// Element names by shape.
const wchar_t* const kElemRect = L"rect";
const wchar_t* const kElemRoundRect = L"roundRect";
const wchar_t* const kElemEllipse = L"ellipse";
const wchar_t* const kElemChord = L"chord";
const wchar_t* const kElemPie = L"pie";
const wchar_t* const kElemArc = L"arc";
const wchar_t* const kElemOutlet = L"outlet";
const wchar_t* const kElemText = L"text";

// Attributes.
const wchar_t* const kAttrAngle = L"a";
const wchar_t* const kAttrFlipHor = L"h";
const wchar_t* const kAttrFlipVer = L"v";
const wchar_t* const kAttrX = L"x";
const wchar_t* const kAttrY = L"y";
const wchar_t* const kAttrRoundX = L"rX";
const wchar_t* const kAttrRoundY = L"rY";
const wchar_t* const kAttrStartX = L"bX";
const wchar_t* const kAttrStartY = L"bY";
const wchar_t* const kAttrEndX = L"eX";
const wchar_t* const kAttrEndY = L"eY";
const wchar_t* const kAttrArrowFlip = L"af";
const wchar_t* const kAttrFont = L"font";
const wchar_t* const kAttrTurns = L"turns";

constexpr double kPi = 3.141592653589793;
constexpr COLORREF kEmphasisColor = 0x0000FF;
constexpr COLORREF kFrameColor = 0xC8C8C8;     // construction frame of a selected chord, pie or arc
constexpr COLORREF kOutletColor = 0x0080FF;    // orange
constexpr int kDefaultFontSize = 200;
// A semi-axis shorter than this leaves the start and end points where they are.
constexpr int kMinSemiAxis = 10;
// An arc whose width and height differ by more than this percentage draws no heads.
constexpr int kMaxArrowEccentricity = 10;
// Tangent directions of the arrow heads: the centre turned about the end points.
constexpr int kArrowTangentDegrees = 86;
// Outlets are hit within this distance of their point.
constexpr int kOutletHitMargin = 10;
// Margin of the rectangle test.
constexpr int kRectTestMargin = 5;
// Line widths up to this snap dimensions to the corners; thicker ones to the faces.
constexpr int kThinWallWidth = 10;

CString IntText(int v) { return FormatString(L"%d", v); }

// Points and lengths of a shape, within the coordinate range of files.
int AttribInt(CMarkup* reader, const wchar_t* name) {
  return QUtilsConvert::String2IntCoordinate(reader->GetAttrib(name));
}

CRect Normalized(CRect r) {
  r.NormalizeRect();
  return r;
}

// The square about the pivot that holds r turned about it by any angle.
CRect TurnCover(const CRect& r, CPoint pivot) {
  // The farthest corner gives the radius of the circle swept by a full turn. With r = (0, 0, 60,
  // 80) and the pivot at (30, 40), half is 50 and the result is (-20, -10, 80, 90). Rounding up
  // keeps the corner itself inside.
  double half = 0;
  for (const CPoint& p : {r.TopLeft(), r.BottomRight(), CPoint(r.left, r.bottom), CPoint(r.right, r.top)})
    half = std::max(half, std::hypot(p.x - pivot.x, p.y - pivot.y));
  const int h = static_cast<int>(std::ceil(half));
  return CRect(pivot.x - h, pivot.y - h, pivot.x + h, pivot.y + h);
}

}  // namespace

void QRect::Log(int line) { QLogger::Log(10, L"", kLogSource, line, QLogger::GetProductVersion()); }

// ---- construction

QRect::QRect(const CRect& rect, Shape shape) : IRotateFlip(rect) {
  m_objType = objRectangle;
  m_nShape = shape;
  m_font.SetSize(kDefaultFontSize);
}

// Reads the attributes first and the text child last, because old turns found in that child
// rewrite the box and angle read before. A null reader is logged and leaves the shape without a
// loaded position.
QRect::QRect(CMarkup* reader, Shape shape) {
  m_objType = objRectangle;
  m_nShape = shape;
  if (!reader) {
    Log(__LINE__);
    return;
  }
  const CString angle = reader->GetAttrib(kAttrAngle);
  if (!angle.IsEmpty()) m_angle = QUtilsConvert::String2Int(angle);
  LoadPositionFromXml(reader);
  m_ObjProps = ObjProps::FromTokens(reader);
  if (shape == shapeOutlet) {
    // An outlet is a single point, so its box has equal left and right, and equal top and bottom.
    // This replaces whatever LoadPositionFromXml took from the element.
    const int x = AttribInt(reader, kAttrX);
    const int y = AttribInt(reader, kAttrY);
    m_position = FrFrect(CRect(x, y, x, y));
  }
  // Only an arc draws arrow heads; it keeps the type it was saved with.
  if (shape != shapeArc) m_ObjProps.m_arrowType = 0;
  if (shape == shapeRoundRectangle) m_roundness = CSize(AttribInt(reader, kAttrRoundX), AttribInt(reader, kAttrRoundY));
  if (IsChordPieArc()) {
    m_start = CSize(AttribInt(reader, kAttrStartX), AttribInt(reader, kAttrStartY));
    m_end = CSize(AttribInt(reader, kAttrEndX), AttribInt(reader, kAttrEndY));
    m_arrowFlip = reader->GetAttrib(kAttrArrowFlip) == L"1";
  }
  if (shape != shapeOutlet) {
    m_bFlipHor = reader->GetAttrib(kAttrFlipHor) == L"1" ? 1 : 0;
    m_bFlipVer = reader->GetAttrib(kAttrFlipVer) == L"1" ? 1 : 0;
  }

  // FindChildElem searches onwards from the current child, so the position is reset for the text
  // to be found wherever it stands.
  reader->ResetChildPos();
  if (reader->FindChildElem(kElemText)) {
    const CString font = reader->GetChildAttrib(kAttrFont);
    if (!font.IsEmpty()) m_font = EFont::String2Efont(font, 1);
    m_legacyTurns = QUtilsConvert::String2Int(reader->GetChildAttrib(kAttrTurns));
    m_text = reader->GetChildData();
    reader->ResetChildPos();
  }
  if (m_legacyTurns != 0) {
    // Older files turned the text of a shape; the shape itself turns now.
    int turns = m_legacyTurns;
    QUtilsMath::NormalizeTurns(turns);
    // For these turns the box changes width and height about its centre, because the angle set
    // below now turns the shape itself. A box (0, 0, 100, 40) has its centre at (50, 20) and
    // becomes (30, -30, 70, 70).
    if (turns == 2 || turns == 6) {
      const CPoint c = m_position.CenterPoint();
      const int w = m_position.Width().ToInt_Rounded();
      const int h = m_position.Height().ToInt_Rounded();
      const int left = c.x - h / 2;
      const int top = c.y - w / 2;
      m_position = FrFrect(CRect(left, top, left + h, top + w));
    }
    // Replaces an angle read from the attribute. The value as read is converted; the normalised
    // copy above serves just to decide on the swap. Clearing m_legacyTurns marks the conversion as
    // done, and SaveToXml then writes the angle and no turns.
    m_angle = QUtilsConvert::Turns2Angle(m_legacyTurns);
    m_legacyTurns = 0;
  }
  // Stands after both sources of an angle, so an arc is loaded with none whatever the element
  // holds. Its direction lies in m_start and m_end instead.
  if (shape == shapeArc) m_angle = 0;
}

QRect::~QRect() = default;

CDrawObj::Shape QRect::ShapeFromElement(const CString& element) {
  if (element == kElemRect) return shapeRectangle;
  if (element == kElemRoundRect) return shapeRoundRectangle;
  if (element == kElemEllipse) return shapeEllipse;
  if (element == kElemChord) return shapeChord;
  if (element == kElemPie) return shapePie;
  if (element == kElemArc) return shapeArc;
  if (element == kElemOutlet) return shapeOutlet;
  return shapeNone;
}

// Gives null for an unknown element, a null reader or a box with no width or height. Outlets are
// exempt from the size test because their box is a point by design.
std::unique_ptr<QRect> QRect::FromXmlElement(const CString& element, CMarkup* reader) {
  const Shape shape = ShapeFromElement(element);
  if (shape == shapeNone || !reader) return nullptr;
  auto rect = std::make_unique<QRect>(reader, shape);
  if (shape != shapeOutlet && !rect->IsValid()) return nullptr;
  return rect;
}

// ---- own geometry

bool QRect::FilledOrText() const { return m_ObjProps.GetBrush() || m_ObjProps.IsHatch() || !m_text.IsEmpty(); }

// Tells whether a pointer must pass through RecalcPointForHitTest before it is compared with the
// stored box. A flip without an angle matters just for chords, pies and arcs, whose start and end
// points lie to one side.
bool QRect::DrawnInOwnFrame() const {
  if (m_nShape == shapeOutlet) return false;
  if (m_angle != 0) return true;
  return IsChordPieArc() && (m_bFlipHor || m_bFlipVer);
}

// Gives the start and end points as they appear after the flips, but without m_angle. m_bFlipVer
// mirrors x and m_bFlipHor mirrors y: with the axis at (50, 50) and m_bFlipVer set, (90, 50)
// becomes (10, 50).
void QRect::SeenStartEnd(const CPoint& c, CPoint& s, CPoint& e) const {
  s = c + m_start;
  e = c + m_end;
  if (!IsChordPieArc() || (!m_bFlipHor && !m_bFlipVer)) return;
  const CPoint axis = GetAxis();
  auto mirror = [&](CPoint& p) {
    if (m_bFlipVer) p.x = 2 * axis.x - p.x;
    if (m_bFlipHor) p.y = 2 * axis.y - p.y;
  };
  mirror(s);
  mirror(e);
  // One mirroring reverses the sense in which the curve runs from start to end, so the points
  // change places to describe the same piece. Two mirrorings equal a half turn and keep the sense.
  if (m_bFlipHor != m_bFlipVer) std::swap(s, e);
}

// Stores where the ray from the centre through p meets the ellipse of the box. p has to be in the
// shape's own frame, since the offsets are unmirrored. Example: semi-axes 100 and 50 with p at
// (30, 20) from the centre give f = 2500 and the offset (60, 40), and 0.36 + 0.64 = 1 confirms
// that it lies on the ellipse.
void QRect::MoveEllipseHandle(bool start, const CPoint& p) {
  const double rx = std::abs(m_position.Width().ToInt_Rounded()) / 2.0;
  const double ry = std::abs(m_position.Height().ToInt_Rounded()) / 2.0;
  if (rx < kMinSemiAxis || ry < kMinSemiAxis) return;
  const CPoint c = m_position.CenterPoint();
  const double dx = p.x - c.x;
  const double dy = p.y - c.y;
  const double f = std::sqrt(dy * dy * rx * rx + dx * dx * ry * ry);
  // The centre gives no direction: the point stays where it is.
  if (f == 0.0) return;
  const CSize offset(static_cast<int>(dx * rx * ry / f), static_cast<int>(dy * rx * ry / f));
  if (start) m_start = offset;
  else m_end = offset;
}

// Puts both points back on the ellipse of the current box, each along its present direction from
// the centre. With a semi-axis below kMinSemiAxis nothing moves.
void QRect::RecalcAngles() {
  const CPoint c = m_position.CenterPoint();
  MoveEllipseHandle(true, c + m_start);
  MoveEllipseHandle(false, c + m_end);
}

// Takes tenths of a degree, counted anticlockwise from the right; the sine is negated because y
// grows downwards. The radius of 10000 only makes the direction precise, as MoveEllipseHandle
// brings the point back to the ellipse. For 900 in a box of 200 by 100 the far point is (0,
// -10000) from the centre and the stored offset is (0, -50).
void QRect::SetArcAngle(bool start, int tenths) {
  const double a = tenths * kPi / 1800.0;
  const CPoint c = m_position.CenterPoint();
  MoveEllipseHandle(start,
                    CPoint(c.x + QUtilsMath::Round(std::cos(a) * 10000), c.y + QUtilsMath::Round(-std::sin(a) * 10000)));
}

// Shapes without a formula here report 0. An ellipse in a box of 200 by 100 gives 20000 * pi / 4,
// rounded to 15708.
int QRect::GetArea() const {
  const int w = m_position.Width().ToInt_Rounded();
  const int h = m_position.Height().ToInt_Rounded();
  switch (m_nShape) {
    case shapeRectangle: return h * w;
    case shapeEllipse: return QUtilsMath::Round(static_cast<double>(h) * w * kPi * 0.25);
    default: return 0;
  }
}

// Builds the matrix in the order in which a point passes through it: axis to the origin, flip and
// turn and back to the axis, scale, then the transform already set in dc. CombineTransform applies
// its second argument first, so exchanging the operands would turn the shape about another point.
void QRect::PrepareXForm(CDC* dc, XFORM& out, double sx, double sy) const {
  XFORM own;
  // Starting from the identity lets a null dc yield the object's transform alone.
  QUtilsDraw::ClearXForm(&own);
  if (dc) dc->GetWorldTransform(&own);
  // A shape drawn in its own frame gets the scale through the transform, not through
  // its coordinates.
  if (m_angle != 0 || m_bFlipHor || m_bFlipVer) {
    PositionAspect scale;
    scale.m_scaleX = sx;
    scale.m_scaleY = sy;
    XFORM s;
    QUtilsDraw::SetXForm_Scale(&s, scale);
    XFORM combined;
    CombineTransform(&combined, &s, &own);
    own = combined;
  }
  const CPoint axis = GetAxis();
  PositionAspect place;
  place.m_x = axis.x;
  place.m_y = axis.y;
  place.m_angle = m_angle;
  // The names cross here on purpose of meaning: m_bFlipHor mirrors y and m_bFlipVer mirrors x, the
  // same reading as in SeenStartEnd. Both places have to agree, or the repaint area would miss the
  // drawn curve.
  place.m_flipV = m_bFlipHor;
  place.m_flipH = m_bFlipVer;
  XFORM turn;
  QUtilsDraw::SetXForm_Flip_Rotate(&turn, place);
  XFORM toOrigin;
  QUtilsDraw::ClearXForm(&toOrigin);
  toOrigin.eDx = static_cast<float>(-axis.x);
  toOrigin.eDy = static_cast<float>(-axis.y);
  XFORM object;
  CombineTransform(&object, &toOrigin, &turn);
  CombineTransform(&out, &object, &own);
}

// ---- handles

int QRect::GetHandleCount(int zoom) const {
  // Extra handles are numbered after the eight of the box. Handle 9 is the corner of a rounded
  // rectangle, the start point of a chord, pie or arc, or the rotation handle of a rectangle or
  // ellipse; 10 is the end point of a curve. GetHandle, MoveHandleTo and Is_Rotate_Handle rely on
  // these numbers.
  const int base = CDrawObj::GetHandleCount(zoom);
  switch (m_nShape) {
    case shapeOutlet: return 0;
    case shapeLine: return 2;
    case shapeRoundRectangle: return base + 1;
    case shapeChord:
    case shapePie:
    case shapeArc: return base + 2;
    case shapeRectangle:
    case shapeEllipse: return base > 0 ? base + 1 : 0;
    default: return base;
  }
}

// Positions are in the shape's own frame, before angle and flips.
CPoint QRect::GetHandle(int n) {
  if (m_nShape == shapeRoundRectangle && n == 9) {
    const CRect r = GetPosition();
    // m_roundness holds the full width and height of the corner ellipse, so the handle sits half
    // of each in from the top right corner. With right = 200, top = 0 and roundness (40, 20) it is
    // at (180, 10); MoveHandleTo reverses exactly this.
    return CPoint(std::max(r.left, r.right) - m_roundness.cx / 2, std::min(r.top, r.bottom) + m_roundness.cy / 2);
  }
  if (IsChordPieArc() && (n == 9 || n == 10)) return m_position.CenterPoint() + (n == 9 ? m_start : m_end);
  if (m_nShape == shapeOutlet) return m_position.TopLeft();
  // A line has two handles, and its second end is number 5 of the box.
  if (m_nShape == shapeLine && n == 2) n = 5;
  return IRotateFlip::GetHandle(n);
}

CursorKind QRect::GetHandleCursor(int n) {
  if ((m_nShape == shapeRoundRectangle && n == 9) || m_nShape == shapeLine || m_nShape == shapeOutlet ||
      (IsChordPieArc() && (n == 9 || n == 10)))
    return CursorKind::SizeAll;
  return IRotateFlip::GetHandleCursor(n);
}

void QRect::MoveHandleTo(int& n, CPoint p, int keepRatio) {
  if (m_nShape == shapeRoundRectangle && n == 9) {
    // The handles are drawn in the shape's own frame; the pointer is taken there too.
    if (DrawnInOwnFrame()) RecalcPointForHitTest(p);
    // The box may be stored with its sides reversed; the limits below need left < right and top <
    // bottom.
    const CRect r = Normalized(GetPosition());
    int gx = p.x;
    // The handle is held between the middle of the box and one unit inside its edge, so the
    // roundness runs from 2 up to about the whole side. In a box (0, 0, 200, 100) a pointer at
    // (150, 30) gives (100, 60), and one at x = 250 is pulled back to 199, which gives a width of
    // 2.
    if (gx > r.right - 1) gx = r.right - 1;
    else gx = std::max(gx, r.left + (r.right - r.left) / 2);
    int gy = p.y;
    if (gy < r.top + 1) gy = r.top + 1;
    else gy = std::min(gy, r.top + (r.bottom - r.top) / 2);
    m_roundness = CSize(2 * (r.right - gx), 2 * (gy - r.top));
    return;
  }
  if (IsChordPieArc()) {
    if (n == 9 || n == 10) {
      if (DrawnInOwnFrame()) RecalcPointForHitTest(p);
      MoveEllipseHandle(n == 9, p);
      return;
    }
    RecalcAngles();
  }
  if (m_nShape == shapeLine && n == 2) {
    Log(__LINE__);
    // n is a reference, so the caller goes on with handle 5 after this.
    n = 5;
  }
  MoveHandleToCommon(n, p, keepRatio != 0 ? 1000 : 0);
}

// The shape test is needed because 9 means a corner or a start point on other shapes.
bool QRect::Is_Rotate_Handle(int n) { return n == 9 && IsRectOrEllipse(); }

// ---- hit tests

int QRect::Intersects(const CPoint& point, int tolerance) {
  // Turned rectangles and ellipses are left to the base class. The remaining shapes bring the
  // pointer into their own frame and are then tested upright.
  if (IsRectOrEllipse() && m_angle != 0) return IRotateFlip::Intersects(point, tolerance);
  CPoint p = point;
  if (DrawnInOwnFrame()) RecalcPointForHitTest(p);
  const int w = m_ObjProps.m_lineWidth.ToInt_Rounded();
  const CRect pos = Normalized(GetPosition());
  CRect r = pos;
  r.InflateRect(tolerance + w / 2, tolerance + w / 2);
  if (!QUtilsMath::MyPtInRect(r, p)) return 0;

  switch (m_nShape) {
    case shapeRectangle:
      if (FilledOrText()) return 1;
      return QUtilsMath::HitRect(GetPosition(), p, tolerance);
    case shapeChord:
    case shapePie:
    case shapeArc: {
      if (FilledOrText()) return 1;
      const int kind = m_nShape == shapeChord ? QUtilsMath::CURVE_CHORD
                       : m_nShape == shapePie ? QUtilsMath::CURVE_PIE
                                              : QUtilsMath::CURVE_ARC;
      // The box grew equally on opposite sides, so its centre is still that of the shape and the
      // offsets apply to it.
      const CPoint c = r.CenterPoint();
      const POINT pts[4] = {r.TopLeft(), r.BottomRight(), c + m_start, c + m_end};
      return QUtilsMath::HitCurve(kind, pts, 4, p, w, tolerance);
    }
    case shapeRoundRectangle: {
      CRgn rgn;
      // The whole inside counts as a hit here, with or without a fill.
      rgn.CreateRoundRectRgn(r.left, r.top, r.right, r.bottom, m_roundness.cx, m_roundness.cy);
      return rgn.PtInRegion(p) ? 1 : 0;
    }
    case shapeEllipse: {
      // Without fill or text the ellipse can be hit on its line; otherwise anywhere inside.
      if (!FilledOrText()) {
        const POINT pts[2] = {r.TopLeft(), r.BottomRight()};
        return QUtilsMath::HitCurve(QUtilsMath::CURVE_ELLIPSE, pts, 2, p, w, tolerance);
      }
      CRgn rgn;
      rgn.CreateEllipticRgnIndirect(&r);
      return rgn.PtInRegion(p) ? 1 : 0;
    }
    // Uses the corners as stored: a normalised box would lose which diagonal the line follows.
    case shapeLine: return QUtilsMath::HitLine(m_position.TopLeft(), p, m_position.BottomRight(), w, tolerance);
    case shapeOutlet: {
      CRect around = pos;
      around.InflateRect(kOutletHitMargin, kOutletHitMargin);
      return QUtilsMath::MyPtInRect(around, p) ? 1 : 0;
    }
    default: return 0;
  }
}

int QRect::Intersects(const CRect& rect) const {
  if (m_nShape != shapeOutlet && m_angle != 0) return IRotateFlip::Intersects(rect);
  CRect q = Normalized(rect);
  if (DrawnInOwnFrame()) {
    // Mirrored about the axis: the band mirrors into the shape's own frame exactly.
    CPoint a = q.TopLeft(), b = q.BottomRight();
    RecalcPointForHitTest(a);
    RecalcPointForHitTest(b);
    // Mirroring exchanges left with right or top with bottom, and IntersectRect needs them in
    // order.
    q = Normalized(CRect(a, b));
  }
  CRect r = Normalized(GetPosition());
  // The margin also gives an outlet, whose box is a single point, an area that the band can
  // intersect.
  r.InflateRect(kRectTestMargin, kRectTestMargin);
  CRect common;
  if (!common.IntersectRect(q, r)) return 0;
  const int w = m_ObjProps.m_lineWidth.ToInt_Rounded();

  switch (m_nShape) {
    case shapeRectangle:
    case shapeChord:
    case shapePie:
    case shapeOutlet:
      // Chords and pies are judged by their box here, not by their curve. Without fill or text, a
      // band lying wholly within the frame selects nothing.
      if (FilledOrText()) return 1;
      return QUtilsMath::Is_Rect_Within_Rect(r, w, q) ? 0 : 1;
    case shapeRoundRectangle: {
      CRgn rgn;
      rgn.CreateRoundRectRgn(r.left, r.top, r.right, r.bottom, m_roundness.cx, m_roundness.cy);
      return rgn.RectInRegion(&q) ? 1 : 0;
    }
    case shapeEllipse: {
      CRgn rgn;
      rgn.CreateEllipticRgnIndirect(&r);
      if (!FilledOrText()) {
        // A band wholly inside the outline meets no line.
        const CPoint corners[4] = {q.TopLeft(), CPoint(q.right, q.top), q.BottomRight(), CPoint(q.left, q.bottom)};
        bool allInside = true;
        // An ellipse is convex, so four corners inside it mean that the whole band is inside.
        for (const CPoint& corner : corners) allInside = allInside && rgn.PtInRegion(corner);
        if (allInside) return 0;
      }
      return rgn.RectInRegion(&q) ? 1 : 0;
    }
    case shapeArc: {
      const CPoint c = m_position.CenterPoint();
      const POINT pts[4] = {m_position.TopLeft(), m_position.BottomRight(), c + m_start, c + m_end};
      // An arc has no interior to select by, so the band is tested against the curve itself.
      return QUtilsMath::HitCurve(QUtilsMath::CURVE_ARC, pts, 4, q);
    }
    default: Log(__LINE__); return 0;
  }
}

// ---- transformations

void QRect::Otoc(int turns) {
  if (IsChordPieArc()) return;
  SetAngle(QUtilsConvert::Turns2Angle(turns));
}

// Chords, pies and arcs without an angle get their box and offsets turned and keep m_angle at 0;
// outlets just move; the rest goes to the base class. CanTurnAbout tells beforehand whether such a
// curve can take the given angle.
void QRect::TurnAbout(CPoint centre, int degrees) {
  if (m_nShape == shapeOutlet) {
    RotateCenters(centre, degrees);
    return;
  }
  if (!IsChordPieArc() || m_angle != 0) {
    IRotateFlip::TurnAbout(centre, degrees);
    return;
  }
  const CRect r = GetPosition();
  const CPoint c = r.CenterPoint();
  // Holds for odd quarter turns such as 90, 270 or -90, where width and height change places about
  // the shape's own centre: (0, 0, 100, 40) becomes (30, -30, 70, 70). At 180 the box stays as it
  // is, and at other angles it fits only if it is square.
  if ((degrees / 90) % 2 != 0 && degrees % 90 == 0) {
    FrFrect turned(CRect(QUtilsMath::RotatePoint(c, degrees, r.TopLeft()), QUtilsMath::RotatePoint(c, degrees, r.BottomRight())));
    turned.NormalizeRect();
    m_position = turned;
  }
  // The offsets are kept unmirrored: a shape mirrored once turns them the other way.
  const int own = m_bFlipHor != m_bFlipVer ? -degrees : degrees;
  const auto turn = [own](CSize offset) {
    const CPoint p = QUtilsMath::RotatePoint(CPoint(0, 0), own, CPoint(offset.cx, offset.cy));
    return CSize(p.x, p.y);
  };
  m_start = turn(m_start);
  m_end = turn(m_end);
  // Comes last and carries the shape about the outer centre. The offsets are relative to the
  // shape's own centre, so this move leaves them valid.
  RotateCenters(centre, degrees);
}

// A turned ellipse can't be described by an upright box, apart from quarter turns. A circle can be
// turned by any angle, hence the test for equal sides.
bool QRect::CanTurnAbout(int degrees) const {
  if (!IsChordPieArc() || m_angle != 0 || degrees % 90 == 0) return true;
  const CRect r = GetPosition();
  return std::abs(r.Width()) == std::abs(r.Height());
}

void QRect::Resize(double f) {
  // The roundness is a length of its own and has to be scaled together with the box to keep the
  // look of the corners.
  m_roundness = CSize(QUtilsMath::Round(m_roundness.cx * f), QUtilsMath::Round(m_roundness.cy * f));
  ResizePosition(f);
}

bool QRect::IsZeroSize() { return m_position.IsRectEmpty() != FALSE; }

// Just an exact zero in width or height is invalid. A negative size, from a box not yet
// normalised, passes.
int QRect::IsValid() const {
  return m_position.Width() == QNumber(0) || m_position.Height() == QNumber(0) ? 0 : 1;
}

// ---- drawing

void QRect::Draw(CDC* dc, const ObjColors& colors, double sx, double sy, double lineCoef, int) const {
  if (!dc) return;
  CRect r = Normalized(GetPosition());
  CSaveDC saved(dc);
  // Windows accepts a world transform only in advanced graphics mode, so the matrix is set when
  // that mode is available.
  if (dc->SetGraphicsMode(GM_ADVANCED)) {
    XFORM xf;
    PrepareXForm(dc, xf, sx, sy);
    dc->SetWorldTransform(&xf);
  }
  // Has to be the same condition as in PrepareXForm. There the scale goes into the matrix, so the
  // coordinates here keep a factor of 1; otherwise a scale of 2 would enlarge a turned shape four
  // times.
  const bool framed = m_angle != 0 || m_bFlipHor || m_bFlipVer;
  const double fx = framed ? 1.0 : sx;
  const double fy = framed ? 1.0 : sy;
  if (fx != 1) {
    r.left = static_cast<int>(r.left * fx);
    r.right = static_cast<int>(r.right * fx);
  }
  if (fy != 1) {
    r.top = static_cast<int>(r.top * fy);
    r.bottom = static_cast<int>(r.bottom * fy);
  }

  if (m_nShape == shapeOutlet) {
    DrawOutlet(dc, r.TopLeft());
    return;
  }

  // The pen follows lineCoef and not sx or sy.
  const int width = QUtilsMath::Round(m_ObjProps.m_lineWidth.ToInt_Rounded() * lineCoef);
  COLORREF color = m_ObjProps.m_lineColor;
  // Emphasis wins over the colour passed in, and that wins over the shape's own. A passed colour
  // of 0 means that there is none, so black can't be forced this way.
  if (colors.m_color != 0) color = colors.m_color;
  if (m_bEmphasized) color = kEmphasisColor;
  CPen pen;
  // A line pattern that yields no pen falls back to a plain solid one of the same width and
  // colour.
  if (!m_ObjProps.m_lin.MakePen(pen, width, color, m_ObjProps.m_lineScale, m_ObjProps.GetLineEnding()))
    pen.CreatePen(PS_SOLID, width, color);

  CBrush brush;
  CGdiObject* oldBrush = nullptr;
  if (m_ObjProps.GetBrush()) {
    const LOGBRUSH lb = m_ObjProps.GetLogBrush();
    // Nothing has been selected into dc yet, so leaving here needs no clean-up of pen or brush.
    if (!brush.CreateBrushIndirect(&lb)) {
      Log(__LINE__);
      return;
    }
    oldBrush = dc->SelectObject(static_cast<CGdiObject*>(&brush));
  } else if (colors.m_normalFill) {
    oldBrush = dc->SelectStockObject(NULL_BRUSH);
  } else {
    // Without a fill of its own the shape is painted in the background colour in this mode, which
    // covers whatever was drawn beneath it.
    brush.CreateSolidBrush(colors.m_bkColor);
    oldBrush = dc->SelectObject(static_cast<CGdiObject*>(&brush));
  }
  CGdiObject* oldPen =
      m_ObjProps.GetPen() ? dc->SelectObject(static_cast<CGdiObject*>(&pen)) : dc->SelectStockObject(NULL_PEN);

  switch (m_nShape) {
    case shapeRectangle:
      dc->Rectangle(&r);
      if (m_ObjProps.IsHatch()) {
        // The corners go round the outline in order; another order would make the polygon cross
        // itself.
        const POINT corners[4] = {{r.left, r.top}, {r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top}};
        QUtilsDraw::HatchPoly(dc, corners, 4, m_ObjProps, color, sx, sy);
      }
      break;
    case shapeRoundRectangle: {
      r.right += 1;
      r.bottom += 1;
      // The corner is scaled by the same factors as the box, which keeps its proportion to the
      // sides.
      const CPoint corner(static_cast<int>(m_roundness.cx * fx), static_cast<int>(m_roundness.cy * fy));
      dc->RoundRect(&r, corner);
      if (m_ObjProps.IsHatch())
        QUtilsDraw::HatchArea(dc, 1, corner, r, m_ObjProps, color, sx, sy, CPoint(), CPoint());
      break;
    }
    case shapeEllipse:
      dc->Ellipse(&r);
      if (m_ObjProps.IsHatch())
        QUtilsDraw::HatchArea(dc, 2, CPoint(), r, m_ObjProps, color, sx, sy, CPoint(), CPoint());
      break;
    case shapeChord:
    case shapePie:
    case shapeArc: {
      // These points stay unmirrored because the world transform mirrors them during drawing.
      // Using SeenStartEnd here would mirror them twice.
      CPoint c = m_position.CenterPoint();
      CPoint s = c + m_start;
      CPoint e = c + m_end;
      for (CPoint* q : {&c, &s, &e}) {
        if (fx != 1) q->x = static_cast<int>(q->x * fx);
        if (fy != 1) q->y = static_cast<int>(q->y * fy);
      }
      if (m_bSelected) {
        // A pen of width 0 is one pixel wide under any transform, so the construction frame stays
        // thin when zoomed.
        CPen frame(PS_SOLID, 0, kFrameColor);
        CPen* before = dc->SelectObject(&frame);
        dc->MoveTo(r.left, r.top);
        dc->LineTo(r.left, r.bottom);
        dc->LineTo(r.right, r.bottom);
        dc->LineTo(r.right, r.top);
        dc->LineTo(r.left, r.top);
        dc->MoveTo(s);
        dc->LineTo(c);
        dc->LineTo(e);
        // The frame pen goes out of scope at the end of this block and must not be selected in dc
        // by then.
        dc->SelectObject(before);
      }
      if (m_nShape == shapePie) {
        dc->Pie(&r, s, e);
        if (m_ObjProps.IsHatch()) QUtilsDraw::HatchArea(dc, 4, CPoint(), r, m_ObjProps, 0, sx, sy, s, e);
      } else if (m_nShape == shapeChord) {
        dc->Chord(&r, s, e);
        if (m_ObjProps.IsHatch()) QUtilsDraw::HatchArea(dc, 3, CPoint(), r, m_ObjProps, 0, sx, sy, s, e);
      } else {
        dc->Arc(&r, s, e);
        DrawArcArrow(dc, r, c, s, e, fx, fy);
      }
      break;
    }
    default: break;
  }
  // The pen and brush are declared after saved and so are destroyed before it. They have to leave
  // dc here, ahead of that.
  dc->SelectObject(oldPen);
  if (oldBrush) dc->SelectObject(oldBrush);

  if (!m_text.IsEmpty()) {
    CSaveDC textState(dc);
    // Drawn after the shape, so the text lies on top of the fill. The position goes in unscaled,
    // with the factors beside it.
    QUtilsDraw::PrintTextRect(dc, m_font.GetLogFont(), 0, m_text, GetPosition(), 0, m_font.GetColor(), fx, fy);
  }
}

// r, c, s and e arrive already scaled by Draw. Each head points along a line from a helper point
// to its end of the arc.
void QRect::DrawArcArrow(CDC* dc, const CRect& r, CPoint c, CPoint s, CPoint e, double sx, double sy) const {
  const int type = m_ObjProps.m_arrowType;
  if (type == 0) return;
  const int w = r.Width();
  const int h = r.Height();
  // An arc squeezed to no width is no circle: no heads (and no division by zero).
  if (w <= 0) return;
  // Integer percentage of the width. At a width of 200, a height of 179 gives 2100 / 200 = 10 and
  // still draws heads, while 178 gives 11 and draws none.
  if (std::abs(w - h) * 100 / w > kMaxArrowEccentricity) return;
  // Also keeps the cast to ArrowType below within the known kinds.
  if (type < ArrowOpen || type > ArrowHollow) return;
  // Turning the centre by 90 degrees about an end point would give the exact tangent; 86 leans it
  // slightly towards the centre. The two ends need opposite signs because the arc leaves them in
  // opposite senses, and m_arrowFlip is passed inverted to one of them for the same reason.
  const CPoint p1 = QUtilsMath::RotatePoint(e, kArrowTangentDegrees, c);
  const CPoint p2 = QUtilsMath::RotatePoint(s, -kArrowTangentDegrees, c);
  const ArrowType kind = static_cast<ArrowType>(type);
  QUtilsDraw::SipkaWithoutStem(dc, kind, p1, e, 0, !m_arrowFlip, sx, sy, 1.0, 1.0);
  QUtilsDraw::SipkaWithoutStem(dc, kind, p2, s, 0, m_arrowFlip, sx, sy, 1.0, 1.0);
}

void QRect::DrawOutlet(CDC* dc, const CPoint& p) const {
  if (m_bShowoutlets) {
    const COLORREF color = m_bSelected || m_bEmphasized ? kEmphasisColor : kOutletColor;
    CPen pen(PS_SOLID, m_bSelected ? 4 : 6, color);
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(p);
    // A line of no length shows as a dot as large as the pen is wide.
    dc->LineTo(p);
    dc->SelectObject(old);
  }
  if (QUtilsBL::Should_Draw_Outlet_Numbers(dc)) {
    // The counter advances whenever a number is drawn, so a number follows from the drawing done
    // before and is not saved with the shape.
    ++m_outletno;
    const CString number = IntText(m_outletno);
    QUtilsDraw::DrawOutletNumber(dc, &p, &number, m_bSelected != 0);
  }
  if (m_bEmphasizeOutlets) QUtilsDraw::EmphasizeOutlet(dc, &p);
}

// ---- area to repaint

CRect QRect::GetInvalidateRect_Chord_Pie_Arc_Simple(const CRect& r) const {
  CPoint s, e;
  const CPoint c = m_position.CenterPoint();
  // The ends are taken as seen on screen. They can lie outside the box, since a box with a
  // semi-axis below kMinSemiAxis keeps its old offsets, and a selected shape draws radii to them.
  SeenStartEnd(c, s, e);
  // Spanned by points, so that a frame of no width or height still counts.
  CRect out = r;
  for (const CPoint& p : {c, s, e}) {
    out.left = std::min(out.left, p.x);
    out.top = std::min(out.top, p.y);
    out.right = std::max(out.right, p.x);
    out.bottom = std::max(out.bottom, p.y);
  }
  return out;
}

CRect QRect::GetInvalidateRect() {
  const CRect n = Normalized(GetPosition());
  const int half = m_ObjProps.m_lineWidth.ToInt_Rounded() / 2;
  if (m_angle != 0 && m_nShape != shapeOutlet) {
    // Turned: everything the shape can cover at any angle.
    CRect cover = TurnCover(IsChordPieArc() ? GetInvalidateRect_Chord_Pie_Arc_Simple(n) : n, GetAxis());
    cover.InflateRect(half, half);
    return cover;
  }
  if (IsChordPieArc()) {
    // An unselected curve needs just the bounds of the drawn piece. A selected one also shows its
    // frame and radii, so it goes on to the larger area below, as does a curve whose bounds can't
    // be computed.
    if (!m_bSelected) {
      const CPoint c((n.left + n.right) / 2, (n.top + n.bottom) / 2);
      CPoint s, e;
      SeenStartEnd(c, s, e);
      const int kind = m_nShape == shapeChord ? QUtilsMath::CURVE_CHORD
                       : m_nShape == shapePie ? QUtilsMath::CURVE_PIE
                                              : QUtilsMath::CURVE_ARC;
      const POINT pts[4] = {n.TopLeft(), n.BottomRight(), s, e};
      CRect out;
      if (QUtilsMath::GetBoundingRect(kind, pts, 4, out)) return out;
    }
    return GetInvalidateRect_Chord_Pie_Arc_Simple(n);
  }
  CRect r = GetPosition();
  r.InflateRect(half, half);
  return r;
}

// ---- property pane

void QRect::RegisterProps(IPropertyChanger* pc) {
  if (!pc || !pc->IsActive()) return;
  // Opens a registration that both ways out close with EndRegistration; a further early return has
  // to do the same.
  pc->BeginRegistration(1);
  if (m_nShape == shapeOutlet) {
    pc->AddNumber(this, PROP_CENTER_X, m_position.left);
    pc->AddNumber(this, PROP_CENTER_Y, m_position.top);
    pc->EndRegistration();
    return;
  }
  RegisterRectangularProps(pc);
  if (m_nShape == shapeArc) {
    pc->AddText(this, PROP_ARROW_TYPE, IntText(m_ObjProps.m_arrowType));
    pc->AddText(this, PROP_LINE_END, IntText(m_ObjProps.GetLineEnding()));
    pc->AddVerb(this, PROP_VERB_FLIP_ARROW);
  }
  const int w = m_position.Width().ToInt_Rounded();
  const int h = m_position.Height().ToInt_Rounded();
  if (IsRectOrEllipse() || m_nShape == shapeRoundRectangle) {
    pc->AddText(this, PROP_WIDTH, IntText(w));
    pc->AddText(this, PROP_HEIGHT, IntText(h));
    // GetArea has formulas for just these two shapes and would show 0 for a rounded rectangle.
    if (IsRectOrEllipse()) pc->AddText(this, PROP_AREA, IntText(GetArea()));
  }
  if (IsChordPieArc()) {
    pc->AddText(this, PROP_WIDTH, IntText(w));
    pc->AddText(this, PROP_HEIGHT, IntText(h));
    pc->AddText(this, PROP_ANGLE_START, IntText(QUtilsMath::GetAngle(m_start)));
    pc->AddText(this, PROP_ANGLE_END, IntText(QUtilsMath::GetAngle(m_end)));
  }
  if (IsRectOrEllipse()) pc->AddText(this, PROP_ROTATION_ANGLE, IntText(m_angle));
  Register_Line_Props(pc);
  if (IsClosed()) Register_Closed_Props(pc);
  if (CanHoldText()) pc->AddText(this, PROP_TEXT, m_text);
  pc->EndRegistration();
}

// Refreshes the geometry values and, unlike RegisterProps, opens no registration and leaves out
// line, fill and text.
void QRect::Update_Points_In_Properties_Panel(IPropertyChanger* pc) {
  if (!pc) return;
  if (m_nShape == shapeOutlet) {
    pc->AddText(this, PROP_CENTER_X, IntText(m_position.left.ToInt_Rounded()));
    pc->AddText(this, PROP_CENTER_Y, IntText(m_position.top.ToInt_Rounded()));
    return;
  }
  RegisterRectangularProps(pc);
  if (IsChordPieArc()) {
    pc->AddText(this, PROP_ANGLE_START, IntText(QUtilsMath::GetAngle(m_start)));
    pc->AddText(this, PROP_ANGLE_END, IntText(QUtilsMath::GetAngle(m_end)));
  } else if (IsRectOrEllipse()) {
    pc->AddText(this, PROP_AREA, IntText(GetArea()));
    pc->AddText(this, PROP_ROTATION_ANGLE, IntText(m_angle));
  }
}

void QRect::ChangeProperty(PropertyType id, const CString& value, bool& changed, int) {
  // The old values are kept to detect a real change: changed is set when something differs and is
  // otherwise left as the caller had it. An arc angle entered for a box that is too small moves
  // nothing and so reports nothing.
  const CSize start = m_start, end = m_end;
  const int angle = m_angle;
  switch (id) {
    case PROP_ANGLE_START: SetArcAngle(true, QUtilsConvert::String2Int(value)); break;
    case PROP_ANGLE_END: SetArcAngle(false, QUtilsConvert::String2Int(value)); break;
    case PROP_ROTATION_ANGLE:
      m_angle = QUtilsConvert::String2Int(value);
      // Done before the comparison below, so an angle that normalises to the old one does not
      // count as a change.
      NormalizeAngle();
      break;
    default: return;
  }
  if (start != m_start || end != m_end || angle != m_angle) changed = true;
}

bool QRect::GetPropertyValue(PropertyType id, CString& value) const {
  if (id == PROP_AREA) {
    value = IntText(GetArea());
    return true;
  }
  return CDrawObj::GetPropertyValue(id, value);
}

// Text does not count here, unlike in FilledOrText.
bool QRect::HasFillOrHatch() { return m_ObjProps.GetBrush() || m_ObjProps.IsHatch(); }

CString QRect::GetPropNameForListOfObjects() {
  // The cast allows the plain number 11 among the named shapes. The results are translation keys,
  // which GetLabelForListOfObjects turns into text.
  switch (static_cast<int>(m_nShape)) {
    case shapeRectangle: return L"ids_lob_rect";
    case shapeRoundRectangle: return L"ids_lob_rect_round";
    case shapeEllipse: return L"ids_lob_ellipse";
    case shapeChord: return L"ids_lob_chord";
    case shapePie: return L"ids_lob_pie";
    case shapeArc: return L"ids_lob_arc";
    case 11: return L"ids_lob_arc_3p";
    case shapeOutlet: return L"ids_lob_outlet";
    default: Log(__LINE__); return CString();
  }
}

CString QRect::GetLabelForListOfObjects() {
  return QTranslator::GetTranslator()->TranslateString(GetPropNameForListOfObjects());
}

CString QRect::PrintObjPosition() {
  CString text = CDrawObj::PrintObjPosition();
  if (IsChordPieArc()) {
    // The temporary strings live until the call ends, so the pointers from GetString stay valid
    // while the text is formatted.
    text += FormatString(L"    <%s   %s>", QUtilsMath::GetAngle(CPoint(0, 0), CPoint(m_start.cx, m_start.cy)).GetString(),
                         QUtilsMath::GetAngle(CPoint(0, 0), CPoint(m_end.cx, m_end.cy)).GetString());
  } else if (m_nShape == shapeRoundRectangle) {
    text += FormatString(L"    (%s   %s)", QUtilsConvert::FormatPositionDecimal(m_roundness.cx).GetString(),
                         QUtilsConvert::FormatPositionDecimal(m_roundness.cy).GetString());
  }
  return text;
}

// ---- XML

void QRect::SaveToXml(CMarkup* writer) const {
  if (!writer) return;
  // Each branch adds its element first, because SetAttrib writes to the current element. The
  // attributes after the switch rely on that element too.
  switch (m_nShape) {
    case shapeRectangle:
    case shapeEllipse:
      writer->AddElem(m_nShape == shapeRectangle ? kElemRect : kElemEllipse);
      SavePositionToXml(writer);
      m_ObjProps.SaveToXml(writer);
      break;
    case shapeRoundRectangle:
      writer->AddElem(kElemRoundRect);
      SavePositionToXml(writer);
      writer->SetAttrib(kAttrRoundX, m_roundness.cx);
      writer->SetAttrib(kAttrRoundY, m_roundness.cy);
      m_ObjProps.SaveToXml(writer);
      break;
    case shapeChord:
    case shapePie:
    case shapeArc:
      writer->AddElem(m_nShape == shapeChord ? kElemChord : m_nShape == shapePie ? kElemPie : kElemArc);
      SavePositionToXml(writer);
      writer->SetAttrib(kAttrStartX, m_start.cx);
      writer->SetAttrib(kAttrStartY, m_start.cy);
      writer->SetAttrib(kAttrEndX, m_end.cx);
      writer->SetAttrib(kAttrEndY, m_end.cy);
      // Flags and the angle are written when set and left out otherwise; the reading constructor
      // takes a missing flag as false.
      if (m_arrowFlip) writer->SetAttrib(kAttrArrowFlip, 1);
      m_ObjProps.SaveToXml(writer);
      break;
    case shapeOutlet:
      writer->AddElem(kElemOutlet);
      writer->SetAttrib(kAttrX, m_position.left.ToInt_Rounded());
      writer->SetAttrib(kAttrY, m_position.top.ToInt_Rounded());
      break;
    default:
      // No element of its own: writing on would change the element written before it.
      Log(__LINE__);
      return;
  }
  if (m_angle != 0) writer->SetAttrib(kAttrAngle, m_angle);
  if (m_nShape != shapeOutlet) {
    if (m_bFlipHor) writer->SetAttrib(kAttrFlipHor, 1);
    if (m_bFlipVer) writer->SetAttrib(kAttrFlipVer, 1);
  }
  // The font is an attribute of the text child, so it is written along with a text and not without
  // one.
  if (!m_text.IsEmpty()) {
    writer->AddChildElem(kElemText, m_text);
    writer->SetChildAttrib(kAttrFont, m_font.ToString());
  }
}

// ---- snap data for dimensions

void QRect::Priprav_Kotovaci_Ticks(std::vector<int>* ticks, bool horizontal) {
  if (!ticks || (m_nShape != shapeRectangle && m_nShape != shapeRoundRectangle)) return;
  const int h = static_cast<int>(m_ObjProps.m_lineWidth.ToDouble() / 2);
  const int a = (horizontal ? m_position.left : m_position.top).ToInt_Rounded();
  const int b = (horizontal ? m_position.right : m_position.bottom).ToInt_Rounded();
  if (h <= kThinWallWidth) {
    ticks->push_back(a);
    ticks->push_back(b);
  } else {
    ticks->insert(ticks->end(), {a - h, a + h, b - h, b + h});
  }
}

// Adds the four corners moved inwards by a, or outwards when a is negative. The caller has checked
// points for null.
void QRect::Kotovaci_Zlomy_Wall(std::vector<QPoint>* points, int a) const {
  const CRect r = GetPosition();
  points->push_back(QPoint(r.left + a, r.top + a));
  points->push_back(QPoint(r.left + a, r.bottom - a));
  points->push_back(QPoint(r.right - a, r.bottom - a));
  points->push_back(QPoint(r.right - a, r.top + a));
}

void QRect::Priprav_Kotovaci_Zlomy(std::vector<QPoint>* points) {
  if (!points) return;
  if (m_nShape == shapeEllipse) {
    points->push_back(m_position.GetCenterPoint());
    return;
  }
  const double width = m_ObjProps.m_lineWidth.ToDouble();
  if (m_ObjProps.m_lineWidth.ToInt_Rounded() <= kThinWallWidth) {
    if (m_nShape == shapeRectangle || m_nShape == shapeRoundRectangle) Kotovaci_Zlomy_Wall(points, 0);
    return;
  }
  if (m_nShape != shapeRectangle) return;
  // b takes the remainder, so that the two shifts add up to the line width: 25 gives 12 inwards
  // and 13 outwards. Thick outlines offer these corners for plain rectangles alone.
  const int a = static_cast<int>(width / 2);
  const int b = static_cast<int>(width - a);
  Kotovaci_Zlomy_Wall(points, a);
  Kotovaci_Zlomy_Wall(points, -b);
}

// Only an ellipse with equal, nonzero sides is a circle. The radius stays fractional: a width of
// 125 gives 62.5.
void QRect::Priprav_Circles_To_Dim(std::vector<std::pair<CPoint, double>>* circles) {
  if (!circles || m_nShape != shapeEllipse) return;
  const int w = std::abs(m_position.Width().ToInt_Rounded());
  const int h = std::abs(m_position.Height().ToInt_Rounded());
  if (w == 0 || w != h) return;
  circles->push_back({m_position.CenterPoint(), w * 0.5});
}

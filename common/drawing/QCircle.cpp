/*
 * Keeps a circle as its centre and one point on its edge, and derives the whole-number radius from
 * their distance whenever it is needed. Square turns centre and radius into the bounding square
 * that drawing, hit tests, size and repaint area share. Moving the centre therefore has to carry
 * the edge point along, or the radius would change. An optional text is drawn over the shape and
 * saved as a child element.
 */
#include "drawing/QCircle.h"

#include <cmath>

#include "DC.h"
#include "GdiObjects.h"
#include "Markup.h"
#include "Region.h"
#include "drawing/IPropertyChanger.h"
#include "drawing/ObjColors.h"
#include "drawing/QLin.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QLogger.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsDraw.h"
#include "foundation/QUtilsMath.h"

const wchar_t* const QCircle::kLogSource = L"..\\common\\QCircle";

namespace {

const wchar_t* const kElemCircle = L"circle";
const wchar_t* const kElemText = L"text";
const wchar_t* const kAttrCenter = L"center";
const wchar_t* const kAttrTangent = L"tangent";
const wchar_t* const kAttrFont = L"font";
const wchar_t* const kAttrTurns = L"turns";

constexpr double kPi = 3.141592653589793;
constexpr COLORREF kEmphasisColor = 0x0000FF;

}  // namespace

void QCircle::Log(int line) { QLogger::Log(10, L"", kLogSource, line, QLogger::GetProductVersion()); }

QCircle::QCircle(const CPoint& p) : m_center(p), m_tangent(p) {}

QCircle::QCircle(CMarkup* reader) {
  if (!reader) {
    Log(__LINE__);
    return;
  }
  m_ObjProps = ObjProps::FromTokens(reader);
  m_center = QUtilsConvert::Attrib2QPoint(reader, kAttrCenter);
  m_tangent = QUtilsConvert::Attrib2QPoint(reader, kAttrTangent);
  // Reading the properties may have left the child position on the line type or hatch; the search
  // for the text has to start from the first child again.
  reader->ResetChildPos();
  if (reader->FindChildElem(kElemText)) {
    const CString font = reader->GetChildAttrib(kAttrFont);
    if (!font.IsEmpty()) m_font = EFont::String2Efont(font, 1);
    m_legacyTurns = QUtilsConvert::String2Int(reader->GetChildAttrib(kAttrTurns));
    m_text = reader->GetChildData();
    reader->ResetChildPos();
  }
}

QCircle::~QCircle() = default;

// ---- geometry

int QCircle::GetRadius() const { return QUtilsMath::Distance2Points(m_center.ToCPoint(), m_tangent.ToCPoint()); }

CRect QCircle::Square() const {
  // The edges are rounded after the radius is applied, so a fractional centre is allowed. Centre
  // (100, 100) and radius 50 give 50, 50, 150, 150.
  const int r = GetRadius();
  return CRect((m_center.x - r).ToInt_Rounded(), (m_center.y - r).ToInt_Rounded(), (m_center.x + r).ToInt_Rounded(),
               (m_center.y + r).ToInt_Rounded());
}

int QCircle::GetArea() const {
  const int r = GetRadius();
  return QUtilsMath::Round(static_cast<double>(r) * r * kPi);
}

void QCircle::SetCenterX(const QNumber& x) {
  // The edge point moves first because the shift needs the old centre: centre x 100 and edge x
  // 150, set to 120, give 170 and 120, and the radius stays 50.
  m_tangent.x += x - m_center.x;
  m_center.x = x;
}

void QCircle::SetCenterY(const QNumber& y) {
  m_tangent.y += y - m_center.y;
  m_center.y = y;
}

void QCircle::SetRadius(int r) {
  // Zero or a negative radius is ignored and the circle stays as it was.
  if (r <= 0) return;
  const CPoint c = m_center.ToCPoint();
  // The direction from the centre to the edge point is kept and only the distance changes: centre
  // (0, 0), edge (50, 0) and r = 80 give (80, 0). If both points are the same, atan2 gives 0 and
  // the edge point goes along positive x.
  const double theta = std::atan2(static_cast<double>((m_tangent.y - m_center.y).ToInt_Rounded()),
                                  static_cast<double>((m_tangent.x - m_center.x).ToInt_Rounded()));
  // Turned offsets are rounded, so a radius typed in comes out whole in every direction.
  m_tangent = QPoint(QUtilsMath::RotatePointRad(c, theta, CPoint(c.x + r, c.y)));
}

CRect QCircle::GetInvalidateRect() { return Square(); }

CSize QCircle::GetSize() { return QUtilsMath::Position_To_Size(Square()); }

void QCircle::MoveBy(const CSize& offset) {
  m_center += offset;
  m_tangent += offset;
}

void QCircle::TurnAbout(CPoint centre, int degrees) {
  m_center = QPoint(QUtilsMath::RotatePoint(centre, degrees, m_center.ToCPoint()));
  m_tangent = QPoint(QUtilsMath::RotatePoint(centre, degrees, m_tangent.ToCPoint()));
}

void QCircle::Resize(double f) {
  // Scaling both points about the origin scales the radius too: (100, 0) and (150, 0) with f = 2
  // become (200, 0) and (300, 0), radius 100.
  m_center *= f;
  m_tangent *= f;
}

int QCircle::IsValid() const { return m_center != m_tangent ? 1 : 0; }

CPoint QCircle::GetAxis() const { return m_center.ToCPoint(); }

CPoint QCircle::Get_Anchor_For_Scroll_To_Position() { return m_center.ToCPoint(); }

CString QCircle::GetPropNameForListOfObjects() { return L"ids_lob_circle"; }

void QCircle::Priprav_Circles_To_Dim(std::vector<std::pair<CPoint, double>>* circles) {
  // Appends to the list and leaves earlier entries in place, so one list can collect from several
  // objects.
  if (circles) circles->push_back({m_center.ToCPoint(), static_cast<double>(GetRadius())});
}

// ---- handles

int QCircle::GetHandleCount(int) const { return 2; }

CPoint QCircle::GetHandle(int n) {
  switch (n) {
    case 1: return m_center.ToCPoint();
    case 2: return m_tangent.ToCPoint();
    default: Log(__LINE__); return CPoint(0, 0);
  }
}

CursorKind QCircle::GetHandleCursor(int) { return CursorKind::SizeAll; }

void QCircle::MoveHandleTo(int& n, CPoint p, int) {
  switch (n) {
    case 1:
      // Dragging the centre moves the whole circle. The shift is taken from the old centre, so
      // this line must come before the centre is replaced.
      m_tangent += p - m_center.ToCPoint();
      m_center = QPoint(p);
      break;
    case 2: m_tangent = QPoint(p); break;
    default: Log(__LINE__); break;
  }
  m_position = FrFrect(Square());
}

bool QCircle::IsTooSmallToDrawTrackers(CDC*) { return false; }

// ---- hit tests

int QCircle::Intersects(const CPoint& p, int tolerance) {
  const int w = m_ObjProps.m_lineWidth.ToInt_Rounded();
  CRect r = Square();
  r.NormalizeRect();
  // Half the line width is added because the stroke reaches outside the circle: tolerance 3 and
  // width 4 widen the square by 5 on each side.
  r.InflateRect(tolerance + w / 2, tolerance + w / 2);
  if (!QUtilsMath::MyPtInRect(r, p)) return 0;
  // With a fill, a hatch or a text the whole inside counts as a hit; a bare outline is hit only
  // near its line.
  if (m_ObjProps.GetBrush() || m_ObjProps.IsHatch() || !m_text.IsEmpty()) {
    CRgn rgn;
    rgn.CreateEllipticRgnIndirect(&r);
    return rgn.PtInRegion(p) ? 1 : 0;
  }
  const POINT pts[2] = {r.TopLeft(), r.BottomRight()};
  return QUtilsMath::HitCurve(QUtilsMath::CURVE_ELLIPSE, pts, 2, p, w, tolerance);
}

int QCircle::Intersects(const CRect& q) const {
  // The bounding squares are compared, not the curve, so a band over an empty corner of the square
  // selects the circle, as does one entirely inside it.
  CRect a = Square(), b = q;
  a.NormalizeRect();
  b.NormalizeRect();
  CRect common;
  return common.IntersectRect(a, b) ? 1 : 0;
}

// ---- drawing

void QCircle::Draw(CDC* dc, const ObjColors& colors, double sx, double sy, double lineCoef, int) const {
  if (!dc) return;
  const CRect square = Square();
  CRect r = square;
  if (sx != 1) {
    // The cast cuts towards zero: 51 * 0.5 = 25.5 becomes 25. Different factors for x and y draw
    // an ellipse.
    r.left = static_cast<int>(r.left * sx);
    r.right = static_cast<int>(r.right * sx);
  }
  if (sy != 1) {
    r.top = static_cast<int>(r.top * sy);
    r.bottom = static_cast<int>(r.bottom * sy);
  }

  const int width = QUtilsMath::Round(m_ObjProps.m_lineWidth.ToInt_Rounded() * lineCoef);
  COLORREF color = m_ObjProps.m_lineColor;
  if (colors.m_color != 0) color = colors.m_color;
  if (m_bEmphasized) color = kEmphasisColor;
  CPen pen;
  if (!m_ObjProps.m_lin.MakePen(pen, width, color, m_ObjProps.m_lineScale, m_ObjProps.GetLineEnding()))
    pen.CreatePen(PS_SOLID, width, color);

  CBrush brush;
  bool withBrush = false;
  if (m_ObjProps.GetBrush()) {
    const LOGBRUSH lb = m_ObjProps.GetLogBrush();
    // Leaves before anything is selected into the device context, so there is nothing to put back.
    if (!brush.CreateBrushIndirect(&lb)) {
      Log(__LINE__);
      return;
    }
    withBrush = true;
  } else if (!colors.m_normalFill) {
    // Without a fill of its own the inside is painted in the background colour and covers what was
    // drawn before; with normalFill set it stays see-through.
    brush.CreateSolidBrush(colors.m_bkColor);
    withBrush = true;
  }
  CGdiObject* oldBrush = nullptr;
  CGdiObject* oldPen = nullptr;
  if (withBrush) {
    oldBrush = dc->SelectObject(static_cast<CGdiObject*>(&brush));
    // A filled circle of line width 0 gets the null pen and so no outline.
    oldPen = m_ObjProps.GetPen() ? dc->SelectObject(static_cast<CGdiObject*>(&pen)) : dc->SelectStockObject(NULL_PEN);
  } else {
    oldBrush = dc->SelectStockObject(NULL_BRUSH);
    oldPen = dc->SelectObject(static_cast<CGdiObject*>(&pen));
  }
  dc->Ellipse(&r);
  // Drawn after the ellipse, whose fill would otherwise cover the hatch.
  if (m_ObjProps.IsHatch()) QUtilsDraw::HatchArea(dc, 2, CPoint(), r, m_ObjProps, color, sx, sy, CPoint(), CPoint());
  // The pen and brush are locals and must be deselected before they are destroyed.
  if (oldPen) dc->SelectObject(oldPen);
  if (oldBrush) dc->SelectObject(oldBrush);

  if (!m_text.IsEmpty()) {
    CSaveDC saved(dc);
    // Takes the unscaled square together with the factors; r has already been scaled.
    QUtilsDraw::PrintTextRect(dc, m_font.GetLogFont(), m_legacyTurns, m_text, square, 0, m_font.GetColor(), sx, sy);
  }
}

// ---- property pane

void QCircle::RegisterProps(IPropertyChanger* pc) {
  if (!pc || !pc->IsActive()) return;
  pc->BeginRegistration(1);
  Update_Points_In_Properties_Panel(pc);
  Register_Line_Props(pc);
  Register_Closed_Props(pc);
  // The area is text computed at registration; Update_Points_In_Properties_Panel does not renew
  // it.
  pc->AddText(this, PROP_AREA, Int2String(GetArea()));
  pc->EndRegistration();
}

void QCircle::Update_Points_In_Properties_Panel(IPropertyChanger* pc) {
  if (!pc) return;
  pc->AddNumber(this, PROP_CENTER_X, m_center.x);
  pc->AddNumber(this, PROP_CENTER_Y, m_center.y);
  pc->AddNumber(this, PROP_RADIUS, QNumber(GetRadius()));
}

// ---- XML

void QCircle::SaveToXml(CMarkup* writer) const {
  if (!writer) return;
  writer->AddElem(kElemCircle);
  QUtilsConvert::QPoint2Attrib(writer, kAttrCenter, m_center);
  QUtilsConvert::QPoint2Attrib(writer, kAttrTangent, m_tangent);
  m_ObjProps.SaveToXml(writer);
  // The font and turn hang on the text element, so without a text they are not saved.
  if (!m_text.IsEmpty()) {
    writer->AddChildElem(kElemText, m_text);
    writer->SetChildAttrib(kAttrFont, m_font.ToString());
    // The text keeps the turn it was read with.
    if (m_legacyTurns != 0) writer->SetChildAttrib(kAttrTurns, m_legacyTurns);
  }
}

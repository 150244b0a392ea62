#include "documents/QPartPlacement.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Markup.h"
#include "documents/QDocShared.h"
#include "documents/QDocZdg.h"
#include "documents/QLayer.h"
#include "documents/CSoucastky.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/QArc_3_P.h"
#include "drawing/QCircle.h"
#include "drawing/QFreeText.h"
#include "drawing/QImage.h"
#include "electrical/CElem.h"
#include "electrical/QAttribute.h"
#include "foundation/QLogger.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsMath.h"

namespace {

const wchar_t* const kSource = L"..\\common\\QPartPlacement";

void Log(int line, const CString& text = CString()) {
  QLogger::Log(10, text, kSource, line, QLogger::GetProductVersion());
}

int Round(double v) { return QUtilsMath::Round(v); }

// The angle brought into -1800..1799.
int Normal(int angle) {
  QUtilsMath::NormalizeAngle(angle);
  return angle;
}

// Whether the angle is a whole number of quarter turns, and an odd one.
bool RightAngle(int angle) { return angle % 900 == 0; }
bool OddQuarter(int angle) { return RightAngle(angle) && (angle / 900) % 2 != 0; }

CRect Around(double cx, double cy, double halfW, double halfH) {
  return CRect(Round(cx - halfW), Round(cy - halfH), Round(cx + halfW), Round(cy + halfH));
}

// The turn and mirror fields of a rotatable object.
void SetTurn(IRotateFlip& obj, int angle, bool mirrorX, bool mirrorY) {
  obj.SetAngle(Normal(angle));
  if ((obj.GetFlipVer() != 0) != mirrorX) obj.ToggleVertical(0);
  if ((obj.GetFlipHor() != 0) != mirrorY) obj.ToggleHorizontal(0);
}

// An offset turned by whole quarter turns after mirroring (exact in integers).
CSize QuarterTurn(CSize s, int angle, bool mirrorX, bool mirrorY) {
  if (mirrorX) s.cx = -s.cx;
  if (mirrorY) s.cy = -s.cy;
  // A quarter turn counterclockwise as seen, y pointing down: (x, y) -> (y, -x).
  const int quarters = ((Normal(angle) / 900) % 4 + 4) % 4;
  for (int i = 0; i < quarters; ++i) s = CSize(s.cy, -s.cx);
  return s;
}

}  // namespace

QPartPlacement::QPartPlacement(const PositionAspect& placement) : m_pa(placement) {
  const double phi = QUtilsConvert::Angle2Radians(m_pa.m_angle);
  double cs = std::cos(phi), sn = std::sin(phi);
  // Quarter turns exactly, so that right angles stay right to the last unit.
  if (RightAngle(m_pa.m_angle)) {
    cs = std::round(cs);
    sn = std::round(sn);
  }
  const double mx = m_pa.m_flipH ? -1.0 : 1.0;
  const double my = m_pa.m_flipV ? -1.0 : 1.0;
  m_a = cs * mx;
  m_b = -sn * my;
  m_c = sn * mx;
  m_d = cs * my;
}

void QPartPlacement::Map(double x, double y, double& px, double& py) const {
  const double sx = x * m_pa.m_scaleX, sy = y * m_pa.m_scaleY;
  px = m_pa.m_x + m_a * sx + m_b * sy;
  py = m_pa.m_y + m_c * sx + m_d * sy;
}

CPoint QPartPlacement::Map(const CPoint& p) const {
  double x = 0, y = 0;
  Map(p.x, p.y, x, y);
  return CPoint(Round(x), Round(y));
}

QPartPlacement::Turn QPartPlacement::Then(const Turn& inner) const {
  // turn(a) mirror(m) turn(b) = turn(a -+ b) mirror(m): one mirror reverses the inner turn.
  const bool oneMirror = (m_pa.m_flipH != 0) != (m_pa.m_flipV != 0);
  Turn out;
  out.angle = m_pa.m_angle + (oneMirror ? -inner.angle : inner.angle);
  out.mirrorX = (m_pa.m_flipH != 0) != inner.mirrorX;
  out.mirrorY = (m_pa.m_flipV != 0) != inner.mirrorY;
  if (out.mirrorX && out.mirrorY) {
    out.angle += 1800;
    out.mirrorX = out.mirrorY = false;
  }
  out.angle = Normal(out.angle);
  return out;
}

std::unique_ptr<CDrawObj> QPartPlacement::Place(CDrawObj& obj) const {
  if (obj.IsCElem()) {
    PlaceSymbol(static_cast<CElem&>(obj));
    return nullptr;
  }
  if (auto* text = dynamic_cast<QFreeText*>(&obj)) {
    PlaceText(*text);
    return nullptr;
  }
  if (auto* image = dynamic_cast<QImage*>(&obj)) {
    PlaceImage(*image);
    return nullptr;
  }
  if (auto* shape = dynamic_cast<QRect*>(&obj)) return PlaceRect(*shape);
  if (auto* circle = dynamic_cast<QCircle*>(&obj)) return PlaceCircle(*circle);
  if (auto* arc = dynamic_cast<QArc_3_P*>(&obj)) {
    // A circle through the three scaled points, turned and mirrored: the circle through
    // the three placed points.
    arc->Set_Point_1(Map(arc->GetPoint1().ToCPoint()));
    arc->Set_Point_2(Map(arc->GetPoint2().ToCPoint()));
    arc->Set_Point_3(Map(arc->GetPoint3().ToCPoint()));
    arc->MoveTo(arc->GetInvalidateRect());
    return nullptr;
  }
  if (auto* curve = dynamic_cast<QPoly*>(&obj)) {
    for (int i = 0; i < curve->GetPointsCount(); ++i) {
      const QPoint& p = curve->GetPoints()[static_cast<size_t>(i)];
      double x = 0, y = 0;
      Map(p.x.ToDouble(), p.y.ToDouble(), x, y);
      curve->SetPointAt(i, CPoint(Round(x), Round(y)));
    }
    curve->RecalcBounds();
    // Arrow heads are drawn scaled with the symbol.
    curve->Set_Arrow_Scale_X(curve->Get_Arrow_Scale_X() * m_pa.m_scaleX);
    curve->Set_Arrow_Scale_Y(curve->Get_Arrow_Scale_Y() * m_pa.m_scaleY);
    return nullptr;
  }
  // Any other object: scaled and moved to the symbol's axis.
  obj.Resize((m_pa.m_scaleX + m_pa.m_scaleY) / 2);
  obj.MoveBy(CSize(m_pa.m_x, m_pa.m_y));
  return nullptr;
}

std::unique_ptr<CDrawObj> QPartPlacement::PlaceRect(QRect& shape) const {
  FrFrect f = shape.GetPositionF();
  f.NormalizeRect();
  const double left = f.left.ToDouble(), top = f.top.ToDouble(), right = f.right.ToDouble(),
               bottom = f.bottom.ToDouble();
  const double cx = (left + right) / 2, cy = (top + bottom) / 2;
  const double halfW = (right - left) / 2, halfH = (bottom - top) / 2;
  const Turn own{shape.GetAngle(), shape.GetFlipVer() != 0, shape.GetFlipHor() != 0};
  const double sx = m_pa.m_scaleX, sy = m_pa.m_scaleY;
  const CDrawObj::Shape kind = shape.GetShape();
  const bool even = sx == sy;

  if (!even && !RightAngle(own.angle)) {
    // Turned by its own angle and then stretched by two different scales, the shape is
    // drawn sheared: a rectangle as a parallelogram, an ellipse as another ellipse.
    const CPoint axis = shape.GetAxis();
    const double t = QUtilsConvert::Angle2Radians(own.angle);
    const double cs = std::cos(t), sn = std::sin(t);
    // A point of the shape's own frame, relative to its axis, on the page.
    auto place = [&](double x, double y, double& px, double& py) {
      if (own.mirrorX) x = -x;
      if (own.mirrorY) y = -y;
      Map(axis.x + cs * x - sn * y, axis.y + sn * x + cs * y, px, py);
    };
    if (kind == CDrawObj::shapeRectangle) {
      auto polygon = std::make_unique<QPoly>(shape.GetPosition(), CDrawObj::shapePolygon);
      polygon->SetObjProps(shape.GetObjProps());
      const double ox = cx - axis.x, oy = cy - axis.y;
      const double corners[4][2] = {{-halfW, -halfH}, {halfW, -halfH}, {halfW, halfH}, {-halfW, halfH}};
      for (const auto& corner : corners) {
        double px = 0, py = 0;
        place(ox + corner[0], oy + corner[1], px, py);
        polygon->AddPoint(CPoint(Round(px), Round(py)));
      }
      polygon->RecalcBounds();
      return polygon;
    }
    if (kind == CDrawObj::shapeEllipse) {
      // The images of the two semi-axes span the drawn ellipse; its own axes are the
      // eigenvectors of M Mᵀ.
      double ox = 0, oy = 0, ux = 0, uy = 0, vx = 0, vy = 0;
      place(cx - axis.x, cy - axis.y, ox, oy);
      place(cx - axis.x + halfW, cy - axis.y, ux, uy);
      place(cx - axis.x, cy - axis.y + halfH, vx, vy);
      ux -= ox, uy -= oy, vx -= ox, vy -= oy;
      const double p = ux * ux + vx * vx, q = ux * uy + vx * vy, r = uy * uy + vy * vy;
      const double root = std::sqrt((p - r) * (p - r) / 4 + q * q);
      const double major = std::sqrt(std::max(0.0, (p + r) / 2 + root));
      const double minor = std::sqrt(std::max(0.0, (p + r) / 2 - root));
      const double theta = 0.5 * std::atan2(2 * q, p - r);
      shape.MoveTo(Around(ox, oy, major, minor));
      SetTurn(shape, QUtilsConvert::Radians2Angle(theta), false, false);
      return nullptr;
    }
    // Rounded rectangles, chords, pies and arcs keep their kind: they take the scales in
    // their own frame below, which is near what is drawn.
  }

  // The scales reach the shape's own frame across its quarter turns.
  const bool across = !even && OddQuarter(own.angle);
  const double fx = across ? sy : sx, fy = across ? sx : sy;
  double w = halfW * fx, h = halfH * fy;
  CSize roundness(Round(shape.GetRoundness().cx * fx), Round(shape.GetRoundness().cy * fy));
  CSize start(Round(shape.GetStartOffset().cx * fx), Round(shape.GetStartOffset().cy * fy));
  CSize end(Round(shape.GetEndOffset().cx * fx), Round(shape.GetEndOffset().cy * fy));
  Turn turn = Then(own);
  double px = 0, py = 0;
  Map(cx, cy, px, py);

  const bool hatched = shape.GetObjProps().IsHatch();
  const bool symmetric = (kind == CDrawObj::shapeRectangle || kind == CDrawObj::shapeRoundRectangle ||
                          kind == CDrawObj::shapeEllipse) &&
                         shape.GetText().IsEmpty() && !hatched;
  const bool chordPieArc =
      kind == CDrawObj::shapeChord || kind == CDrawObj::shapePie || kind == CDrawObj::shapeArc;
  if (symmetric) {
    // A mirror changes nothing of the shape, half a turn neither, a quarter turn swaps
    // its width and height: an upright shape is what the page shows.
    turn.mirrorX = turn.mirrorY = false;
    if (RightAngle(turn.angle)) {
      if (OddQuarter(turn.angle)) {
        std::swap(w, h);
        roundness = CSize(roundness.cy, roundness.cx);
      }
      turn.angle = 0;
    }
  } else if (chordPieArc && !hatched && RightAngle(turn.angle)) {
    // Quarter turns and mirrors go into the start and end points; a mirror reverses the
    // direction in which the curve runs.
    start = QuarterTurn(start, turn.angle, turn.mirrorX, turn.mirrorY);
    end = QuarterTurn(end, turn.angle, turn.mirrorX, turn.mirrorY);
    if (OddQuarter(turn.angle)) std::swap(w, h);
    if (turn.mirrorX != turn.mirrorY) {
      std::swap(start, end);
      shape.FlipArrow();
    }
    turn = Turn{};
  }
  shape.MoveTo(Around(px, py, w, h));
  shape.SetRoundness(roundness);
  shape.SetStartOffset(start);
  shape.SetEndOffset(end);
  SetTurn(shape, turn.angle, turn.mirrorX, turn.mirrorY);
  return nullptr;
}

std::unique_ptr<CDrawObj> QPartPlacement::PlaceCircle(QCircle& circle) const {
  const double radius = circle.GetRadius();
  double px = 0, py = 0;
  Map(circle.GetCenter().x.ToDouble(), circle.GetCenter().y.ToDouble(), px, py);
  const double sx = m_pa.m_scaleX, sy = m_pa.m_scaleY;
  if (sx == sy) {
    const CPoint centre(Round(px), Round(py));
    const int r = Round(radius * sx);
    circle.SetCenter(centre);
    circle.SetTangent(CPoint(centre.x + r, centre.y));
    circle.MoveTo(CRect(centre.x - r, centre.y - r, centre.x + r, centre.y + r));
    return nullptr;
  }
  // Two different scales stretch the circle into an ellipse, turned with the symbol.
  double w = radius * sx, h = radius * sy;
  int angle = Normal(m_pa.m_angle);
  if (RightAngle(angle)) {
    if (OddQuarter(angle)) std::swap(w, h);
    angle = 0;
  }
  auto ellipse = std::make_unique<QRect>(Around(px, py, w, h), CDrawObj::shapeEllipse);
  ellipse->SetObjProps(circle.GetObjProps());
  ellipse->SetAngle(angle);
  if (!circle.GetText().IsEmpty()) {
    ellipse->SetText(circle.GetText());
    if (const EFont* font = circle.GetEfont()) *ellipse->GetEditableEfont() = *font;
  }
  return ellipse;
}

void QPartPlacement::PlaceText(QFreeText& text) const {
  // Inside the symbol the text stands at its pivot, scaled and turned with the symbol;
  // a mirror moves it to its mirrored place with its letters readable (the pivot goes
  // the way the centre of its box is mirrored).
  const CPoint pivot = text.GetPivot();
  const CPoint centre = text.Get_Real_Center();
  const double x = pivot.x + (m_pa.m_flipH ? -2.0 * centre.x : 0.0);
  const double y = pivot.y + (m_pa.m_flipV ? -2.0 * centre.y : 0.0);
  const double phi = QUtilsConvert::Angle2Radians(m_pa.m_angle);
  const double sx = x * m_pa.m_scaleX, sy = y * m_pa.m_scaleY;
  const double px = m_pa.m_x + std::cos(phi) * sx - std::sin(phi) * sy;
  const double py = m_pa.m_y + std::sin(phi) * sx + std::cos(phi) * sy;
  const int own = text.GetTurnWithSymbol() ? text.GetAngle() : text.GetAngle() - m_pa.m_angle;
  // The letters grow with the scale across the text's lines.
  const double t = QUtilsConvert::Angle2Radians(own);
  const double grow = std::hypot(m_pa.m_scaleX * std::sin(t), m_pa.m_scaleY * std::cos(t));
  if (grow != 1.0) text.Resize(grow);
  text.SetAngle(Normal(own + m_pa.m_angle));
  text.Refresh();
  const CPoint now = text.GetPivot();
  text.MoveBy(CSize(Round(px) - now.x, Round(py) - now.y));
}

void QPartPlacement::PlaceImage(QImage& image) const {
  // The image takes the scales in its own frame about its axis; the symbol's turn and
  // mirror come on top of its own.
  const CPoint axis = image.GetAxis();
  const CRect r = image.GetPosition();
  double px = 0, py = 0;
  Map(axis.x, axis.y, px, py);
  const double w = std::abs(r.Width()) * m_pa.m_scaleX / 2, h = std::abs(r.Height()) * m_pa.m_scaleY / 2;
  const Turn turn = Then(Turn{image.GetAngle(), image.GetFlipVer() != 0, image.GetFlipHor() != 0});
  image.MoveTo(Around(px, py, w, h));
  SetTurn(image, turn.angle, turn.mirrorX, turn.mirrorY);
}

void QPartPlacement::PlaceSymbol(CElem& symbol) const {
  // A symbol inside the part is drawn with its scales times the part's, in its own frame,
  // turned and mirrored by its own placement and then by this one.
  const CPoint axis = Map(symbol.GetAxis());
  const Turn turn = Then(Turn{symbol.GetAngle(), symbol.GetFlipVer() != 0, symbol.GetFlipHor() != 0});
  std::vector<CDrawObj*> labels;
  symbol.GetSatelittes(labels);
  for (CDrawObj* label : labels) {
    if (!label || !label->IsCText()) continue;
    const CPoint c = label->GetPosition().CenterPoint();
    const CPoint placed = Map(c);
    label->MoveBy(CSize(placed.x - c.x, placed.y - c.y));
  }
  symbol.SetAngle(turn.angle);
  symbol.SetVertical(turn.mirrorX ? 1 : 0);
  symbol.SetHorizontal(turn.mirrorY ? 1 : 0);
  symbol.Set_Scales(symbol.Get_Scale_x() * m_pa.m_scaleX, symbol.Get_Scale_y() * m_pa.m_scaleY);
  symbol.MoveTo(CRect(axis, axis));
  symbol.UpdateSize();
}

std::vector<CDrawObj*> QPartPlacement::Explode(const CElem& symbol, QDocShared& page) {
  std::vector<CDrawObj*> made;
  const QDocZdg* part = symbol.GetPartDescription();
  const QLayer* drawing = part ? part->Get_Current_Layer() : nullptr;
  if (!drawing) return made;
  CMarkup objects;
  objects.AddElem(L"objects");
  objects.IntoElem();
  const CSoucastky* list = drawing->GetObjects();
  for (int i = 0; i < list->GetCount(); ++i)
    if (const CDrawObj* obj = list->GetAt(i); obj && !obj->IsOutlet()) obj->SaveToXml(&objects);
  objects.OutOfElem();

  const QPartPlacement placement(symbol.GetPlacement());
  const CElem::Params params = symbol.GetParameters();
  const CDrawObj::TextPairs values(params.begin(), params.end());
  CMarkup reader;
  reader.SetDoc(objects.GetDoc());
  if (!reader.FindElem() || !reader.IntoElem()) return made;
  while (reader.FindElem()) {
    CDrawObj* obj = page.ProcessXmlElement(reader.GetTagName(), &reader, 1);
    if (!obj) {
      Log(__LINE__, reader.GetTagName());
      continue;
    }
    if (std::unique_ptr<CDrawObj> replacement = placement.Place(*obj)) {
      page.Remove(obj);  // the layer deletes it in its own time
      obj = page.AddSimply(replacement.release(), 1);
    }
    // A text with the symbol's parameters shows their values, as in the symbol, where the
    // text with its placeholders was placed.
    if (auto* text = dynamic_cast<QFreeText*>(obj); text && !values.empty()) {
      const CString filled = text->FillPlaceholders(&values);
      if (filled != text->GetText()) {
        text->SetText(filled);
        text->Refresh();
      }
    }
    made.push_back(obj);
  }
  return made;
}

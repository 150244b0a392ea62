// Dravex: a DXF drawing to a part symbol of the program.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "ConverterRun.h"
#include "Converters.h"
#include "DxfReader.h"
#include "FileSys.h"
#include "documents/QDocZdg.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/EFont.h"
#include "drawing/ObjProps.h"
#include "drawing/PropertyType.h"
#include "drawing/QArc_3_P.h"
#include "drawing/QFreeText.h"
#include "foundation/PublicFunctions.h"

namespace cad {

namespace {

namespace fs = std::filesystem;

const char kProgram[] = "Dravex";
const char kUsage[] = "<drawing> <folder> zdg yes|no <size in cm> <log>";
constexpr int kMinSize = 1;
constexpr int kMaxSize = 1000;
// No point of a symbol lies further from its origin than this (document units).
constexpr double kMaxSymbolCoordinate = 1e7;
// A font's ascent and line height in ems, as the program's fonts have them.
constexpr double kAscentPerEm = 0.95;
constexpr double kLineHeightPerEm = 1.2;

// Builds the objects of a symbol from entities already scaled into document units
// (y still pointing up).
class SymbolMaker {
 public:
  explicit SymbolMaker(QDocZdg& symbol) : m_symbol(symbol) {}

  void Add(const Entity& e) {
    m_entity = &e;
    switch (e.kind) {
      case Kind::Line:
        Straight({P(e.points[0]), P(e.points[1])}, false);
        break;
      case Kind::Polyline:
        Polyline(e);
        break;
      case Kind::Arc:
        if (Sweep(e.startAngle, e.endAngle) >= 360) Circle(e.centre, e.radius);
        else Arc(e.centre, e.radius, e.startAngle, e.endAngle);
        break;
      case Kind::Circle:
        Circle(e.centre, e.radius);
        break;
      case Kind::Text:
        Text(e);
        break;
    }
  }

 private:
  // Document units: y points down.
  static CPoint P(const Point& p) {
    return CPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(-p.y)));
  }

  // The line type, width and fill of the entity being added.
  void Style(CDrawObj* obj, bool fill) const {
    ObjProps props = obj->GetObjProps();
    // A closed polyline of a drawing is an outline unless the drawing fills it: filled,
    // it would hide what lies inside.
    props.SetBrush(fill);
    if (fill) props.m_fillColor = props.m_lineColor;
    if (m_entity->width > props.m_lineWidth.ToDouble()) props.m_lineWidth = QNumber(std::round(m_entity->width));
    // A filled area has no outline, as in a CAD program: the joins that run to its
    // islands and back would show across them.
    if (fill) props.m_lineWidth = QNumber(0);
    static const wchar_t* const kLineTypes[][2] = {
        {L"", L""},
        {L"dashed,___ ___ ___ ___ ___ ___ ___ ___ ___", L"A,.5,-.25"},
        {L"dotted,.  .  .  .  .  .  .  .  .  .  .  .", L"A,0,-.25"},
        {L"chained,____ . ____ . ____ . ____ . ____", L"A,.5,-.25,0,-.25"},
        {L"chained two dotts,____ . . ____ . . ____ . .", L"A,.5,-.25,0,-.25,0,-.25"}};
    if (m_entity->lineType > kContinuous && m_entity->lineType <= kDashDotDot)
      props.m_lin.Init(kLineTypes[m_entity->lineType][0], kLineTypes[m_entity->lineType][1]);
    obj->SetObjProps(props);
  }

  // A line for two points, else a polyline (or a polygon when closed); points that
  // fall together are one.
  void Straight(std::vector<CPoint> pts, bool closed) {
    std::vector<CPoint> distinct;
    for (const CPoint& p : pts)
      if (distinct.empty() || distinct.back() != p) distinct.push_back(p);
    if (closed && distinct.size() > 1 && distinct.front() == distinct.back()) distinct.pop_back();
    if (distinct.size() < 2) return;
    if (closed && distinct.size() < 3) closed = false;
    const CDrawObj::Shape shape =
        closed ? CDrawObj::shapePolygon : (distinct.size() == 2 ? CDrawObj::shapeLine : CDrawObj::shapePolyline);
    auto* poly = new QPoly(CRect(0, 0, 0, 0), shape);
    Style(poly, closed && m_entity->filled);
    for (const CPoint& p : distinct) poly->AddPoint(p);
    poly->RecalcBounds();
    m_symbol.Add(poly);
  }

  // Straight runs of a polyline stay polylines; each bulged piece becomes an arc.
  void Polyline(const Entity& e) {
    if (!e.HasBulges() || e.filled) {
      std::vector<CPoint> pts;
      std::vector<Point> flat = FlattenedPoints(e, 5);
      if (e.closed) flat.pop_back();
      for (const Point& p : flat) pts.push_back(P(p));
      Straight(pts, e.closed);
      return;
    }
    const size_t n = e.points.size();
    const size_t pieces = e.closed ? n : n - 1;
    std::vector<CPoint> run{P(e.points[0])};
    for (size_t i = 0; i < pieces; ++i) {
      const size_t j = (i + 1) % n;
      Point c;
      double r, a1, a2;
      const double bulge = i < e.bulges.size() ? e.bulges[i] : 0;
      if (BulgeArc(e.points[i], e.points[j], bulge, c, r, a1, a2)) {
        Straight(run, false);
        Arc(c, r, a1, a2);
        run = {P(e.points[j])};
      } else {
        run.push_back(P(e.points[j]));
      }
    }
    Straight(run, false);
  }

  void Arc(const Point& c, double r, double a1, double a2) {
    const CPoint p1 = P(PointOnCircle(c, r, a1));
    const CPoint p2 = P(PointOnCircle(c, r, a1 + Sweep(a1, a2) / 2));
    const CPoint p3 = P(PointOnCircle(c, r, a2));
    if (p1 == p2 && p2 == p3) return;
    auto* arc = new QArc_3_P(p1);
    arc->Set_Point_2(p2);
    arc->Set_Point_3(p3);
    Style(arc, false);
    m_symbol.Add(arc);
  }

  void Circle(const Point& c, double radius) {
    const int r = static_cast<int>(std::lround(radius));
    if (r <= 0) return;
    const CPoint m = P(c);
    auto* circle = new QRect(CRect(m.x - r, m.y - r, m.x + r, m.y + r), CDrawObj::shapeEllipse);
    Style(circle, false);
    m_symbol.Add(circle);
  }

  // A free text pivoted where the program's text box would have its anchor: at the
  // middle of its left or right edge, or at its centre.
  void Text(const Entity& e) {
    std::wstring text;
    for (wchar_t ch : e.text) {
      if (ch == L'\n') text += L"\r\n";
      else text.push_back(ch);
    }
    if (e.text.find_first_not_of(L" \n\t") == std::wstring::npos || e.height <= 0) return;
    // The program's fonts have no narrow form: narrowed letters are drawn smaller.
    const double em = e.height * std::min(1.0, e.widthFactor) / kCapHeightPerEm;
    EFont font;
    font.SetSize(std::clamp(static_cast<int>(std::lround(em * 72000.0 / 24384.0)), 5, 100000));
    const double middle = kAscentPerEm * em - e.LineCount() * kLineHeightPerEm * em / 2;
    const CPoint pivot = P(TextPoint(e, 0, FirstBaseline(e) + middle));
    auto* t = new QFreeText(CRect(pivot.x, pivot.y, pivot.x, pivot.y), CString(text), 1, 0, &font, 1);
    const int align = DrawnHAlign(e);
    t->SetZarovnani(align == kCentre ? CText::ALIGN_CENTER_LINES
                                     : (align == kRight ? CText::ALIGN_RIGHT : CText::ALIGN_LEFT));
    const int tenths = static_cast<int>(std::lround(std::remainder(e.angle, 360.0) * 10));
    if (tenths != 0) {
      bool changed = false;
      t->ChangeProperty(PROP_ROTATION_ANGLE, FormatString(L"%d", tenths), changed, 0);
    }
    m_symbol.Add(t);
    t->Refresh();
  }

  QDocZdg& m_symbol;
  const Entity* m_entity = nullptr;
};

int Fail(const fs::path& log, const std::string& why) { return FailedWithTextLog(kProgram, log, why); }

int Wrong(const fs::path& log, const std::string& why) { return WrongArgumentsLogged(kProgram, kUsage, log, why); }

}  // namespace

bool BuildSymbol(const Drawing& drawing, int sizeCm, bool centred, QDocZdg& symbol, std::string& error) {
  Bounds b;
  double side = 0;
  if (!FittingExtent(drawing, b, side, error)) return false;
  const double scale = sizeCm * 100.0 / side;
  const double ox = centred ? (b.minX + b.maxX) / 2 : 0;
  const double oy = centred ? (b.minY + b.maxY) / 2 : 0;
  const Transform place = Transform::Scaling(scale, scale).After(Transform::Translation(-ox, -oy));
  symbol.OnNewDocument();
  SymbolMaker maker(symbol);
  for (const Entity& e : drawing.entities) {
    const Entity scaled = TransformEntity(e, place);
    if (!WithinLimits(scaled, kMaxSymbolCoordinate)) {
      error = "The drawing lies too far from its origin to become a symbol of that size.";
      return false;
    }
    maker.Add(scaled);
  }
  symbol.SetLastGuid(GenerateGuid());
  symbol.CalculateSize();
  return true;
}

int RunDravex(const std::vector<std::string>& args) {
  if (args.size() != 6) return WrongArguments(kProgram, kUsage, "six arguments expected");
  const fs::path log = ArgumentPath(args[5]);
  if (args[5].empty()) return WrongArguments(kProgram, kUsage, "the log path is empty");
  if (args[2] != "zdg") return Wrong(log, "the output form \"" + args[2] + "\" is not \"zdg\".");
  if (args[3] != "yes" && args[3] != "no") return Wrong(log, "\"" + args[3] + "\" is neither \"yes\" nor \"no\".");
  int size = 0;
  if (!ParseCount(args[4], kMinSize, kMaxSize, size))
    return Wrong(log, "the size \"" + args[4] + "\" is no whole number of centimetres from 1 to 1000.");
  if (args[0].empty() || args[1].empty()) return Wrong(log, "the drawing or the folder is empty.");
  const fs::path drawingPath = ArgumentPath(args[0]);
  const fs::path folder = ArgumentPath(args[1]);

  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return Fail(log, "The folder " + ShownPath(folder) + " does not exist.");
  Drawing drawing;
  std::string error;
  if (!ReadDxfFile(drawingPath, drawing, error)) return Fail(log, error);
  QDocZdg symbol;
  if (!BuildSymbol(drawing, size, args[3] == "yes", symbol, error)) return Fail(log, error);
  const fs::path target = folder / (drawingPath.stem().string() + ".zdg");
  if (!symbol.WriteToFile(FileSys::ToStoredPath(target)))
    return Fail(log, "The symbol " + ShownPath(target) + " cannot be written.");
  const std::string leftOut = LeftOutLine(drawing);
  return WriteTextLog(log, leftOut.empty() ? "ok" : "ok\n" + leftOut) ? kExitConverted : kExitFailed;
}

}  // namespace cad

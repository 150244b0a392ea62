#include "electrical/Spoj.h"

#include <algorithm>
#include <cmath>

#include "DC.h"
#include "GdiObjects.h"
#include "drawing/IPropertyChanger.h"
#include "Markup.h"
#include "drawing/ObjColors.h"
#include "electrical/CElem.h"
#include "documents/CSoucastky.h"
#include "documents/QDocShared.h"
#include "electrical/QJunction.h"
#include "electrical/QUzel.h"
#include "documents/QDocSxe.h"
#include "documents/QFontCollection.h"
#include "electrical/QLink.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QSettingsNumberingWire.h"
#include "foundation/QSettingsSymbol.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsBL.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsDraw.h"
#include "foundation/QUtilsText.h"

const wchar_t* const CSpoj::kLogSource = L"..\\common\\Spoj";

namespace {

constexpr COLORREF kEmphasisColor = 255;
constexpr COLORREF kLinkHelperColor = 0x507FFF;
constexpr COLORREF kLabelHelperColor = 0x507F00;
constexpr double kHalfPi = 1.57079632679489661923;

const wchar_t* const kElemFixedLabels = L"fixed-labels";
const wchar_t* const kElemLabelFirst = L"beg";
const wchar_t* const kElemLabelMiddle = L"mid";
const wchar_t* const kElemLabelLast = L"end";
const wchar_t* const kElemLinkFirst = L"linkFirst";
const wchar_t* const kElemLinkLast = L"linkLast";
const wchar_t* const kAttrPts = L"pts";
const wchar_t* const kAttrName = L"name";
const wchar_t* const kAttrDropFirst = L"drop1";
const wchar_t* const kAttrDropLast = L"drop2";
const wchar_t* const kAttrShowLabel = L"show_label";
const wchar_t* const kAttrShowLink = L"show_link";
const wchar_t* const kAttrSloping = L"sloping";
const wchar_t* const kAttrX = L"x";
const wchar_t* const kAttrY = L"y";
const wchar_t* const kAttrLeft = L"left";
const wchar_t* const kAttrRight = L"right";
const wchar_t* const kAttrTop = L"top";

// The move of the neighbour of a moved end (dx, dy) that keeps the end segment in its
// class c2 while the segment before it (class c1) stretches.
CSize NeighbourShift(smerycary c1, smerycary c2, int dx, int dy) {
  switch (c1) {
    case smer_horizontal:
      switch (c2) {
        case smer_diagonal_equal: return CSize(dx - dy, 0);
        case smer_vertical: return CSize(dx, 0);
        case smer_diagonal_opposite: return CSize(dx + dy, 0);
        default: return CSize(0, 0);
      }
    case smer_diagonal_equal:
      switch (c2) {
        case smer_horizontal: return CSize(dy, dy);
        case smer_vertical: return CSize(dx, dx);
        case smer_diagonal_opposite: return CSize((dx + dy) / 2, (dx + dy) / 2);
        default: return CSize(0, 0);
      }
    case smer_vertical:
      switch (c2) {
        case smer_horizontal: return CSize(0, dy);
        case smer_diagonal_equal: return CSize(0, dy - dx);
        case smer_diagonal_opposite: return CSize(0, dx + dy);
        default: return CSize(0, 0);
      }
    case smer_diagonal_opposite:
      switch (c2) {
        case smer_horizontal: return CSize(-dy, dy);
        case smer_diagonal_equal: return CSize((dx - dy) / 2, (dy - dx) / 2);
        case smer_vertical: return CSize(dx, -dx);
        default: return CSize(0, 0);
      }
    default:
      return CSize(0, 0);
  }
}

double Clamp(double v, bool& clamped) {
  if (v > CSpoj::kMaxCoordinate) {
    clamped = true;
    return CSpoj::kMaxCoordinate;
  }
  if (v < -CSpoj::kMaxCoordinate) {
    clamped = true;
    return -CSpoj::kMaxCoordinate;
  }
  return v;
}

bool OutOfRange(const QNumber& v) {
  return v.ToDouble() > CSpoj::kMaxCoordinate || v.ToDouble() < -CSpoj::kMaxCoordinate;
}

// The layer of the document that lists the object, or null.
QLayer* LayerHolding(const QDocShared* doc, const CDrawObj* obj) {
  if (!doc) return nullptr;
  const QLayersCollection& layers = doc->GetLayers();
  for (int i = 0; i < layers.GetCount(); ++i) {
    QLayer* layer = layers[i];
    if (layer && layer->GetObjects()->Find(obj) >= 0) return layer;
  }
  return nullptr;
}

// Slides a wire number's box along a run, clear of the page's texts (see below).
bool StandClear(const QDocSxe* page, const CSpoj* wire, CRect& box, CPoint from, CPoint to, bool forward, bool backward);
// The nearest clear place beside a run, away from it (see below).
bool ClearBesideRun(const QDocSxe* page, const CSpoj* wire, CRect& box, CPoint from, CPoint to);

}  // namespace

void CSpoj::Log(int line) { QLogger::Log(10, L"", kLogSource, line, QLogger::GetProductVersion()); }

// ---- construction

CSpoj::CSpoj() : m_labelFirst(*this), m_labelMiddle(*this), m_labelLast(*this) { CommonConstructor(); }

CSpoj::CSpoj(const CRect& rect)
    : QPoly(rect, shapeWire), m_labelFirst(*this), m_labelMiddle(*this), m_labelLast(*this) {
  CommonConstructor();
}

CSpoj::CSpoj(CMarkup* reader, QDocShared* document)
    : m_labelFirst(*this), m_labelMiddle(*this), m_labelLast(*this) {
  CommonConstructor();
  m_pDocument = document;
  if (!reader) {
    Log(__LINE__);
    return;
  }
  m_ObjProps = ObjProps::FromTokens(reader);
  const std::string_view pts = reader->GetAttribUtf8(kAttrPts);
  if (pts.empty()) {
    Log(__LINE__);
  } else {
    LoadPointsFromTokens(pts);
    ClampReadPoints();
    Arrow_Scales_FromXml(reader, m_arrowScaleX, m_arrowScaleY);
  }
  m_dropFirst = !reader->GetAttrib(kAttrDropFirst).IsEmpty();
  m_dropLast = !reader->GetAttrib(kAttrDropLast).IsEmpty();
  m_wireName = reader->GetAttrib(kAttrName);
  m_showLabel = QUtilsConvert::String_To_False_If_Zero(reader->GetAttrib(kAttrShowLabel));
  m_showLink = QUtilsConvert::String_To_False_If_Zero(reader->GetAttrib(kAttrShowLink));
  m_sloping = reader->GetAttrib(kAttrSloping) == L"1";
  Attributes_From_Xml(reader);
  ReadLinkOffset(reader, kElemLinkFirst, true);
  ReadLinkOffset(reader, kElemLinkLast, false);
  ReadFixedLabels(reader);
}

// The link labels belong to the page layer; the wire never deletes them.
CSpoj::~CSpoj() = default;

void CSpoj::CommonConstructor() {
  m_objType = objWire;
  m_nShape = shapeWire;
  m_points.clear();
}

void CSpoj::ClampReadPoints() {
  bool clamped = false;
  for (QPoint& p : m_points) {
    p.x = Clamp(p.x.ToDouble(), clamped);
    p.y = Clamp(p.y.ToDouble(), clamped);
  }
  if (!clamped) return;
  RecalcBounds();
  QLogger::Log(10, L"wire coordinates beyond 10000000 were brought back into range", kLogSource, __LINE__,
               QLogger::GetProductVersion());
}

void CSpoj::ReadLinkOffset(CMarkup* reader, const CString& element, bool first) {
  reader->ResetChildPos();
  if (!reader->FindChildElem(element)) {
    reader->ResetChildPos();
    return;
  }
  const CString left = reader->GetChildAttrib(kAttrLeft);
  if (left.IsEmpty()) {
    const CString x = reader->GetChildAttrib(kAttrX);
    if (!x.IsEmpty()) {
      std::unique_ptr<CSize>& offset = first ? m_linkOffsetFirst : m_linkOffsetLast;
      if (!offset)
        offset = std::make_unique<CSize>(QUtilsConvert::String2IntCoordinate(x),
                                         QUtilsConvert::String2IntCoordinate(reader->GetChildAttrib(kAttrY)));
    }
  } else {
    // The older form: the label's rectangle relative to the end point.
    auto rect = std::make_unique<CRect>(QUtilsConvert::String2IntCoordinate(left),
                                        QUtilsConvert::String2IntCoordinate(reader->GetChildAttrib(kAttrTop)),
                                        QUtilsConvert::String2IntCoordinate(reader->GetChildAttrib(kAttrRight)), 0);
    const CPoint end = GetEndingPoint(first);
    rect->OffsetRect(end.x, end.y);
    (first ? m_linkPosFirst : m_linkPosLast) = std::move(rect);
  }
  reader->ResetChildPos();
}

void CSpoj::ReadFixedLabels(CMarkup* reader) {
  reader->ResetChildPos();
  if (!reader->FindChildElem(kElemFixedLabels)) {
    reader->ResetChildPos();
    return;
  }
  reader->IntoElem();
  const std::pair<const wchar_t*, Wire_Label*> labels[] = {
      {kElemLabelFirst, &m_labelFirst}, {kElemLabelMiddle, &m_labelMiddle}, {kElemLabelLast, &m_labelLast}};
  for (const auto& [name, label] : labels) {
    reader->ResetChildPos();
    if (!reader->FindChildElem(name)) continue;
    const CPoint c(QUtilsConvert::String2IntCoordinate(reader->GetChildAttrib(kAttrX)),
                   QUtilsConvert::String2IntCoordinate(reader->GetChildAttrib(kAttrY)));
    if (c.x == 0 && c.y == 0) continue;
    label->fixed = true;
    label->placed = true;
    label->Position_2_Center_Point(c);
  }
  reader->OutOfElem();
  reader->ResetChildPos();
}

// ---- points

void CSpoj::Add_Or_Insert_Point(const CPoint& p, bool append) {
  if (append) m_points.push_back(QPoint(p));
  else m_points.insert(m_points.begin(), QPoint(p));
  RecalcBounds();
}

int CSpoj::IsValid() const {
  if (GetPointsCount() < 2) return 0;
  for (const QPoint& p : m_points)
    if (OutOfRange(p.x) || OutOfRange(p.y)) return 0;
  return 1;
}

void CSpoj::Normalize() {
  for (size_t i = 1; i < m_points.size();) {
    if (m_points[i] == m_points[i - 1]) m_points.erase(m_points.begin() + static_cast<std::ptrdiff_t>(i));
    else ++i;
  }
  for (size_t i = 1; i + 1 < m_points.size();) {
    if (QUtilsMath::PointsOnLine(m_points[i - 1].ToCPoint(), m_points[i].ToCPoint(), m_points[i + 1].ToCPoint()))
      m_points.erase(m_points.begin() + static_cast<std::ptrdiff_t>(i));
    else ++i;
  }
  RecalcBounds();
}

bool CSpoj::DropEmptySegments() {
  bool dropped = false;
  for (size_t i = 1; i < m_points.size() && m_points.size() > 2;) {
    if (!(m_points[i] == m_points[i - 1])) {
      ++i;
      continue;
    }
    m_points.erase(m_points.begin() + static_cast<std::ptrdiff_t>(i));
    dropped = true;
    // The point left between the neighbours of the segment that went: a corner no more
    // when they lie in line with it, one on each side.
    if (i >= 2 && i < m_points.size() && m_points.size() > 2) {
      const CPoint a = m_points[i - 2].ToCPoint(), b = m_points[i - 1].ToCPoint(), c = m_points[i].ToCPoint();
      const long long cross =
          static_cast<long long>(b.x - a.x) * (c.y - b.y) - static_cast<long long>(b.y - a.y) * (c.x - b.x);
      const long long dot =
          static_cast<long long>(b.x - a.x) * (c.x - b.x) + static_cast<long long>(b.y - a.y) * (c.y - b.y);
      if (cross == 0 && dot > 0) m_points.erase(m_points.begin() + static_cast<std::ptrdiff_t>(i - 1));
    }
    i = std::max<size_t>(1, i - 1);
  }
  if (dropped) RecalcBounds();
  return dropped;
}

std::vector<CPoint> CSpoj::MirroredKeepingEnds(bool horizontal, int axis, bool keepFirst, bool keepLast) const {
  std::vector<CPoint> points;
  for (const QPoint& p : m_points) points.push_back(p.ToCPoint());
  if (points.size() < 2) return points;
  const CPoint a = points.front(), b = points.back();
  // The coordinate mirrored and the other one.
  const auto across = [horizontal](const CPoint& p) { return horizontal ? p.y : p.x; };
  const auto along = [horizontal](const CPoint& p) { return horizontal ? p.x : p.y; };
  const auto mirror = [&points, horizontal](int twice) {
    for (CPoint& p : points) (horizontal ? p.y : p.x) = twice - (horizontal ? p.y : p.x);
  };
  if (!keepFirst && !keepLast) {
    mirror(2 * axis);
  } else if (!keepFirst || !keepLast) {
    mirror(2 * across(keepFirst ? a : b));
  } else if (across(a) == across(b)) {
    mirror(2 * across(a));
  } else if (along(a) == along(b)) {
    // The line halfway between the ends takes each onto the other.
    mirror(across(a) + across(b));
    std::reverse(points.begin(), points.end());
  } else {
    for (CPoint& p : points) p = CPoint(a.x + b.x - p.x, a.y + b.y - p.y);
    std::reverse(points.begin(), points.end());
  }
  return points;
}

void CSpoj::NoteRouteBeforeBend() {
  std::vector<CPoint> route;
  for (const QPoint& p : m_points) route.push_back(p.ToCPoint());
  NoteRouteBeforeBend(route);
}

bool CSpoj::TakeBackRouteBeforeBend() {
  return TakeBackRouteBeforeBend([](const CPoint&, const CPoint&) { return false; });
}

bool CSpoj::TakeBackRouteBeforeBend(const std::function<bool(const CPoint& now, const CPoint& then)>& endBack) {
  if (m_routeBeforeBend.size() < 2 || m_points.size() < 2) return false;
  std::vector<CPoint> now;
  for (const QPoint& p : m_points) now.push_back(p.ToCPoint());
  if (now == m_routeBeforeBend) {
    m_routeBeforeBend.clear();
    return false;
  }
  if (now.front() != m_routeBeforeBend.front() && !endBack(now.front(), m_routeBeforeBend.front())) return false;
  if (now.back() != m_routeBeforeBend.back() && !endBack(now.back(), m_routeBeforeBend.back())) return false;
  m_points.clear();
  for (const CPoint& p : m_routeBeforeBend) m_points.push_back(QPoint(p));
  m_routeBeforeBend.clear();
  RecalcBounds();
  return true;
}

// ---- state

void CSpoj::SetWireShape(int shape) {
  if (shape < 0 || shape > 3) return;
  m_dropFirst = (shape & 1) != 0;
  m_dropLast = (shape & 2) != 0;
}

void CSpoj::SetWireShowLabel(bool show) {
  Setup_Wire_Labels(Determine);
  m_showLabel = show;
  Setup_Wire_Labels(Update);
}

void CSpoj::SetWireShowLink(bool show) {
  m_showLink = show;
  QDocSxe* page = GetDocument();
  if (page && QSettings::GetInstance()->GetSettingsSymbols()->GetUse_cross_ref_wires())
    page->Setup_Wire_Links_All_Wires_In_This_Page();
}

void CSpoj::SetWireName_From_Properties(const CString& name) {
  Setup_Wire_Labels(Determine);
  SetWireName(name);
  QDocSxe* page = GetDocument();
  if (page) {
    if (QSettings::GetInstance()->GetSettingsSymbols()->GetUse_cross_ref_wires())
      page->Setup_Wire_Links_All_Wires_In_This_Page();
    Setup_Wire_Labels(Update);
  }
}

// ---- document

QDocSxe* CSpoj::GetDocument() const {
  QDocShared* doc = CDrawObj::GetDocument();
  return doc && doc->IsDiagramPage() ? static_cast<QDocSxe*>(doc) : nullptr;
}

QFontCollection* CSpoj::GetFontCollection() const {
  QDocSxe* page = GetDocument();
  return page ? page->GetFontCollection() : nullptr;
}

// ---- geometry

bool CSpoj::IsWireShort(int length) const { return CalcLength() < length * 10; }

QUtilsMath::cardinal_directions CSpoj::GetDirection(const CPoint& end, const CPoint& neighbour) {
  if (end.y == neighbour.y) return neighbour.x < end.x ? QUtilsMath::WEST : QUtilsMath::EAST;
  if (end.x == neighbour.x) return neighbour.y < end.y ? QUtilsMath::NORTH : QUtilsMath::SOUTH;
  return QUtilsMath::Get_Lenient_Direction(end, neighbour);
}

QUtilsMath::cardinal_directions CSpoj::GetWireDirection(bool first) const {
  const int n = GetPointsCount();
  if (n < 2) return QUtilsMath::UNDETERMINED;
  return first ? GetDirection(Pt(0), Pt(1)) : GetDirection(Pt(n - 1), Pt(n - 2));
}

bool CSpoj::IsWireEndingVertical(bool first) const {
  const QUtilsMath::cardinal_directions d = GetWireDirection(first);
  return d == QUtilsMath::NORTH || d == QUtilsMath::SOUTH;
}

CPoint CSpoj::GetWireMidst(const CPoint& a, const CPoint& b) { return CPoint((a.x + b.x) / 2, (a.y + b.y) / 2); }

CPoint CSpoj::Get_Center_Point_and_Direction(QUtilsMath::cardinal_directions& dir, CPoint& start) const {
  if (m_points.empty()) return CPoint(0, 0);
  int remaining = CalcLength() / 2;
  for (int i = 1; i < GetPointsCount(); ++i) {
    const CPoint a = Pt(i - 1);
    const CPoint b = Pt(i);
    const int len = QUtilsMath::GetLength(a, b);
    if (len == 0) continue;
    if (len > remaining) {
      CPoint out;
      QUtilsMath::Follow_Line_Segment_One(a, b, remaining, out);
      start = a;
      dir = GetDirection(a, b);
      return out;
    }
    remaining -= len;
  }
  return Pt(0);
}

CSize CSpoj::GetTextSizeWithRefFont(const CString& text, bool swap, unsigned role) const {
  QDocSxe* page = GetDocument();
  if (!page) return CSize(0, 0);
  QFontCollection* fonts = page->GetFontCollection();
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CFont* font = fonts ? fonts->GetFont(role, 0) : nullptr;
  CFont* previous = font ? dc.SelectObject(font) : nullptr;
  CSize size = dc.GetTextExtent(text);
  if (previous) dc.SelectObject(previous);
  if (swap) std::swap(size.cx, size.cy);
  return size;
}

// ---- base operations

void CSpoj::MoveBy(const CSize& offset) {
  QPoly::MoveBy(offset);
  m_routeBeforeBend.clear();
  // A selected label is moved by the selection itself; where the program left it goes
  // with the wire in any case.
  for (Wire_Label* label : {&m_labelFirst, &m_labelMiddle, &m_labelLast}) {
    if (!label->GetSelected()) label->MoveBy(offset);
    label->autoCentre += offset;
  }
  m_linkLeftFirst.OffsetRect(offset.cx, offset.cy);
  m_linkLeftLast.OffsetRect(offset.cx, offset.cy);
}

void CSpoj::Refresh() {
  m_labelFirst.Refresh();
  m_labelMiddle.Refresh();
  m_labelLast.Refresh();
}

void CSpoj::DrawDrop(CDC* dc, const CPoint& p) const {
  if (!dc) {
    Log(__LINE__);
    return;
  }
  const int r = QSettings::GetInstance()->GetJunctionRadius();
  if (r < 1) return;
  dc->Ellipse(p.x - r, p.y - r, p.x + r, p.y + r);
}

void CSpoj::Draw(CDC* dc, const ObjColors& colors, double, double, double, int) const {
  if (!dc) {
    Log(__LINE__);
    return;
  }
  const int n = GetPointsCount();
  const int w = QUtilsMath::Round(static_cast<int>(m_ObjProps.m_lineWidth) * m_coefThick);

  if (m_ObjProps.m_contour && n >= 2) {
    CPen contour(PS_SOLID, w, m_ObjProps.m_contourColor);
    CPen* previous = dc->SelectObject(&contour);
    for (int i = 1; i < n; ++i) {
      dc->MoveTo(Pt(i - 1));
      dc->LineTo(Pt(i));
    }
    dc->SelectObject(previous);
  }

  COLORREF c = colors.m_color != 0 ? colors.m_color : m_ObjProps.m_lineColor;
  if (m_bEmphasized) c = kEmphasisColor;

  CBrush brush(c);
  CBrush* oldBrush = dc->SelectObject(&brush);
  CPen pen;
  if (!m_ObjProps.m_lin.MakePen(pen, w, c, m_ObjProps.m_lineScale, 0)) pen.CreatePen(PS_SOLID, w, c);
  CGdiObject* oldPen = m_ObjProps.GetPen() ? dc->SelectObject(static_cast<CGdiObject*>(&pen))
                                           : dc->SelectStockObject(NULL_PEN);

  if (n >= 2) {
    // The line ends belong to the same path, so that they join the line.
    dc->BeginPath();
    for (int i = 1; i < n; ++i) {
      dc->MoveTo(Pt(i - 1));
      dc->LineTo(Pt(i));
    }
    const ArrowType kind = static_cast<ArrowType>(m_ObjProps.m_arrowType);
    QUtilsDraw::SipkaWithoutStem(dc, kind, Pt(n - 2), Pt(n - 1), c, true, 1.0, 1.0, m_arrowScaleX, m_arrowScaleY);
    QUtilsDraw::SipkaWithoutStem(dc, kind, Pt(1), Pt(0), c, false, 1.0, 1.0, m_arrowScaleX, m_arrowScaleY);
    dc->EndPath();
    dc->StrokePath();
  }

  if (m_dropLast && n >= 1) DrawDrop(dc, Pt(n - 1));
  if (m_dropFirst && n >= 1) DrawDrop(dc, Pt(0));

  if (n >= 2 && QUtilsBL::Should_Draw_Helper_Lines(dc)) {
    if (m_linkFirst && !m_linkFirst->GetLinkText().IsEmpty())
      QUtilsDraw::Draw_Helper_Line(dc, Pt(0), m_linkFirst->GetPosition().CenterPoint(), kLinkHelperColor);
    if (m_linkLast && !m_linkLast->GetLinkText().IsEmpty())
      QUtilsDraw::Draw_Helper_Line(dc, Pt(n - 1), m_linkLast->GetPosition().CenterPoint(), kLinkHelperColor);
    CPoint nearest;
    if (!m_labelFirst.IsEmpty() && QUtilsMath::Nearest_Point_On_PolyLine(m_labelFirst.GetPivot(), m_points, nearest))
      QUtilsDraw::Draw_Helper_Line(dc, nearest, m_labelFirst.GetPivot(), kLabelHelperColor);
    if (!m_labelLast.IsEmpty()) {
      const std::vector<QPoint> reversed(m_points.rbegin(), m_points.rend());
      if (QUtilsMath::Nearest_Point_On_PolyLine(m_labelLast.GetPivot(), reversed, nearest))
        QUtilsDraw::Draw_Helper_Line(dc, nearest, m_labelLast.GetPivot(), kLabelHelperColor);
    }
    if (!m_labelMiddle.IsEmpty()) {
      if (QUtilsMath::Nearest_Point_On_PolyLine(m_labelMiddle.GetPivot(), m_points, nearest))
        QUtilsDraw::Draw_Helper_Line(dc, nearest, m_labelMiddle.GetPivot(), kLabelHelperColor);
    }
  }

  dc->SelectObject(oldPen);
  dc->SelectObject(oldBrush);
}

void CSpoj::OnDelete() {
  // The page layer keeps what is removed from it and destroys it later: the labels are
  // handed back to it, never deleted here.
  QDocShared* doc = CDrawObj::GetDocument();
  for (QLinkWire** link : {&m_linkFirst, &m_linkLast}) {
    if (*link && doc) doc->Remove(*link);
    *link = nullptr;
  }
}

bool CSpoj::Search(const CString& what, CString& found) {
  if (m_wireName.IsEmpty() || !QUtilsText::AreStringsEqual(m_wireName, what)) return false;
  found = m_wireName;
  return true;
}

CString CSpoj::GetPropNameForListOfObjects() { return L"ids_lob_wire"; }

CString CSpoj::GetLabelForListOfObjects() {
  CString text = QTranslator::GetTranslator()->TranslateString(L"ids_lob_wire");
  if (!m_cable.IsEmpty()) text += L" " + m_cable + L",";
  if (!m_wireName.IsEmpty()) text += L" " + m_wireName;
  return text;
}

void CSpoj::RegisterProps(IPropertyChanger* pc) {
  if (!pc || !pc->IsActive()) return;
  pc->BeginRegistration(0);
  pc->AddText(this, PROP_WIRE_NAME, m_wireName);
  pc->AddText(this, PROP_WIRE_CABLE, m_cable);
  pc->AddText(this, PROP_WIRE_SHAPE, FormatString(L"%d", GetWireShape()));
  pc->AddText(this, PROP_WIRE_SHOW_NUMBER, Bool2String(m_showLabel ? 1 : 0));
  pc->AddText(this, PROP_WIRE_SHOW_LINKS, Bool2String(m_showLink ? 1 : 0));
  RegisterPropsInner(pc);
  pc->EndRegistration();
}

bool CSpoj::GetPropertyValue(PropertyType id, CString& value) const {
  if (CDrawObj::GetPropertyValue(id, value)) return true;
  switch (id) {
    case PROP_CONTOUR_COLOR: value = QUtilsConvert::Color2String(m_ObjProps.m_contourColor); return true;
    case PROP_CONTOUR: value = Bool2String(m_ObjProps.m_contour ? 1 : 0); return true;
    case PROP_WIRE_NAME: value = m_wireName; return true;
    case PROP_WIRE_CABLE: value = m_cable; return true;
    default: return false;
  }
}

CDrawObj* CSpoj::GetChild(int n) {
  switch (n) {
    case 1: return &m_labelFirst;
    case 2: return &m_labelMiddle;
    case 3: return &m_labelLast;
    default: return nullptr;
  }
}

void CSpoj::SetSelected(int selected) {
  CDrawObj::SetSelected(selected);
  SetSelected(m_linkFirst, selected);
  SetSelected(m_linkLast, selected);
}

void CSpoj::SetSelected(QLinkWire* link, int selected) {
  if (link) link->SetSelected(selected);
}

// ---- XML

void CSpoj::SaveToXmlCloning(CMarkup* writer) const {
  // A wire is written whenever it has two points, also when a coordinate lies beyond the
  // valid range: what was loaded or drawn never disappears on saving.
  if (!writer || GetPointsCount() < 2) return;
  QPoly::SaveToXml(writer);
  if (m_dropFirst) writer->SetAttrib(kAttrDropFirst, L"1");
  if (m_dropLast) writer->SetAttrib(kAttrDropLast, L"1");
  if (!m_showLabel) writer->SetAttrib(kAttrShowLabel, L"0");
  if (!m_showLink) writer->SetAttrib(kAttrShowLink, L"0");
  if (m_sloping) writer->SetAttrib(kAttrSloping, L"1");
  Save_Attributes(writer);
  if (!m_labelFirst.fixed && !m_labelMiddle.fixed && !m_labelLast.fixed) return;
  writer->AddChildElem(kElemFixedLabels);
  writer->IntoElem();
  const std::pair<const wchar_t*, const Wire_Label*> labels[] = {
      {kElemLabelFirst, &m_labelFirst}, {kElemLabelMiddle, &m_labelMiddle}, {kElemLabelLast, &m_labelLast}};
  for (const auto& [name, label] : labels) {
    if (!label->fixed) continue;
    const CPoint c = label->GetPivot();
    writer->AddChildElem(name);
    writer->SetChildAttrib(kAttrX, static_cast<int>(c.x));
    writer->SetChildAttrib(kAttrY, static_cast<int>(c.y));
  }
  writer->OutOfElem();
}

bool CSpoj::LinkOffsetToWrite(bool first, CSize& offset) const {
  const QLinkWire* link = GetLink(first);
  const CPoint end = GetEndingPoint(first);
  // A label shown stands where its offset puts it; one hidden (its end joined since) keeps
  // only the offset it has, none when it was never moved.
  if (link && !link->GetLinkText().IsEmpty()) {
    CPoint ref = end;
    GetRefPoint(ref, link, first);
    offset = CSize(ref.x - end.x, ref.y - end.y);
    return true;
  }
  // No label yet (the page renews the links later): the offset read stays in the file.
  if (const CSize* stored = GetDiffLink(first)) {
    offset = *stored;
    return true;
  }
  return false;
}

void CSpoj::SaveToXml(CMarkup* writer) const {
  if (!writer || GetPointsCount() < 2) return;
  SaveToXmlCloning(writer);
  for (bool first : {true, false}) {
    CSize offset;
    if (!LinkOffsetToWrite(first, offset)) continue;
    writer->AddChildElem(first ? kElemLinkFirst : kElemLinkLast);
    writer->SetChildAttrib(kAttrX, static_cast<int>(offset.cx));
    writer->SetChildAttrib(kAttrY, static_cast<int>(offset.cy));
  }
}

// ---- wire-number labels

void CSpoj::Setup_Wire_Labels(UpdateDetermine mode) {
  if (mode == Determine) {
    // The user moved a shown label when it stands elsewhere than where the program left
    // it: where the program would place it now (clear of what has come near since) says
    // nothing about who moved it. A label never placed cannot have been moved by the user
    // (its rectangle is none, or only went along with moves of its wire).
    for (Wire_Label* label : {&m_labelFirst, &m_labelMiddle, &m_labelLast})
      if (label->placed && !label->fixed && !label->IsEmpty() && !label->GetPosition().IsRectNull() &&
          label->GetPivot() != label->autoCentre)
        label->fixed = true;
    return;
  }
  m_labelFirst.SetText(CString());
  m_labelMiddle.SetText(CString());
  m_labelLast.SetText(CString());
  if (const QDocSxe* page = GetDocument()) page->Refile(this);
  if (m_wireName.IsEmpty() || !m_showLabel) return;
  const QSettingsNumberingWire* settings = GetSettingsNumberingWire();
  if (!settings) return;
  const int show = settings->GetShowWireNumbers();
  if (show == QSettingsNumberingWire::Show_None) return;
  if (show == QSettingsNumberingWire::Show_Both_Ends && IsWireShort(settings->Get_Long_Wire_Len())) {
    Setup_Straight_Wire_Label(*settings, mode);
    return;
  }
  if (!m_connectedFirst || show == QSettingsNumberingWire::Show_Both_Ends) Setup_Wire_Label(true, mode);
  if (!m_connectedLast || show == QSettingsNumberingWire::Show_Both_Ends) Setup_Wire_Label(false, mode);
}

void CSpoj::Setup_Wire_Label(bool first, UpdateDetermine) {
  const QUtilsMath::cardinal_directions d = GetWireDirection(first);
  const QSettingsNumberingWire* settings = GetSettingsNumberingWire();
  if (d == QUtilsMath::UNDETERMINED || !settings) return;
  const int a = settings->GetWireLabelDist_a();
  const int b = settings->GetWireLabelDist_b();
  const CSize text = GetTextSizeWithRefFont(m_wireName, false, QFontCollection::FONT_WIRE_NAMES);
  const int cx = text.cx;
  const int cy = text.cy;
  const bool over = settings->GetOver();
  // The number's box at the point p where a run of direction dir leaves, and whether it
  // turns.
  auto boxAt = [&](CPoint p, QUtilsMath::cardinal_directions dir, bool& turned) {
    const bool endVertical = dir == QUtilsMath::NORTH || dir == QUtilsMath::SOUTH;
    turned = endVertical && settings->GetVertically();
    const int w = turned ? cy : cx;
    const int h = turned ? cx : cy;
    CRect box;
    if (endVertical) {
      box.left = over ? p.x - w / 2 : p.x - w - a;
      box.right = box.left + w;
      if (dir == QUtilsMath::SOUTH) {
        box.top = p.y + b;
        box.bottom = box.top + h;
      } else {
        box.top = p.y - h - b;
        box.bottom = p.y - b;
      }
    } else {
      box.left = dir == QUtilsMath::EAST ? p.x + b : p.x - cx - b;
      box.right = box.left + cx;
      box.top = over ? p.y - cy / 2 : p.y - cy - a;
      box.bottom = box.top + cy;
    }
    return box;
  };
  const CPoint p = GetEndingPoint(first);
  bool v = false;
  CRect box = boxAt(p, d, v);
  // Along the run that leaves the end, away from it, clear of a pin's designation beside
  // the end, of the texts and wires around and of a cable drawn across the run.
  const CPoint next = Pt(first ? 1 : GetPointsCount() - 2);
  const CRect unslid = box;
  bool clear = StandClearOnRun(box, p, next, true, false);
  if (!clear && !over) {
    // A run without a clear place on the number's side: the other side of the run.
    const bool endVertical = d == QUtilsMath::NORTH || d == QUtilsMath::SOUTH;
    CRect other = unslid;
    if (endVertical) other.OffsetRect(2 * p.x - unslid.left - unslid.right, 0);
    else other.OffsetRect(0, 2 * p.y - unslid.top - unslid.bottom);
    if ((clear = StandClearOnRun(other, p, next, true, false))) box = other;
  }
  // A run too short for a clear place (a coil's return that turns under the column of its
  // labels): the next runs of the wire, as from their start.
  const int count = GetPointsCount();
  for (int k = 1; !clear && k <= 2 && k + 1 < count; ++k) {
    const CPoint from = Pt(first ? k : count - 1 - k), to = Pt(first ? k + 1 : count - 2 - k);
    const QUtilsMath::cardinal_directions dir = GetDirection(from, to);
    if (dir == QUtilsMath::UNDETERMINED) break;
    bool turned = false;
    CRect there = boxAt(from, dir, turned);
    if ((clear = StandClearOnRun(there, from, to, true, false))) {
      box = there;
      v = turned;
    }
  }
  // None of those (a short wire between two pins whose designations stand beside it): the
  // nearest clear place beside the end's run, farther from it.
  if (!clear) {
    CRect beside = unslid;
    if (ClearBesideRun(GetDocument(), this, beside, p, next)) box = beside;
  }
  CRect rect;
  QUtilsMath::SetRectToPoint(box.CenterPoint(), text, rect);
  Setup_Wire_Label_Finish(first ? m_labelFirst : m_labelLast, rect, text, v);
}

void CSpoj::Setup_Straight_Wire_Label(const QSettingsNumberingWire& settings, UpdateDetermine) {
  QUtilsMath::cardinal_directions d = QUtilsMath::UNDETERMINED;
  CPoint s = GetEndingPoint(true);
  CPoint m = Get_Center_Point_and_Direction(d, s);
  if (d == QUtilsMath::UNDETERMINED) return;
  const CSize text = GetTextSizeWithRefFont(m_wireName, false, QFontCollection::FONT_WIRE_NAMES);
  // The number along the wire's run: a half length that falls on a jog too short for the
  // text (a wire turned aside in its middle) takes the middle of the wire's longest
  // straight run instead, where the text does not lie across the neighbouring wires.
  auto along = [&](QUtilsMath::cardinal_directions dir) {
    const bool vertical = dir == QUtilsMath::NORTH || dir == QUtilsMath::SOUTH;
    return vertical && !settings.GetVertically() ? text.cy : text.cx;
  };
  const int half = CalcLength() / 2;
  int here = 0, hereLength = 0, longest = 0, longestLength = 0;
  for (int i = 1, walked = 0; i < GetPointsCount(); ++i) {
    const int len = QUtilsMath::GetLength(Pt(i - 1), Pt(i));
    if (!here && len > 0 && walked + len > half) {
      here = i;
      hereLength = len;
    }
    walked += len;
    if (len > longestLength) {
      longest = i;
      longestLength = len;
    }
  }
  if (here && longest && here != longest && hereLength < along(d)) {
    const CPoint a = Pt(longest - 1), b = Pt(longest);
    const QUtilsMath::cardinal_directions there = GetDirection(a, b);
    if ((a.x == b.x || a.y == b.y) && longestLength >= along(there)) {
      d = there;
      s = a;
      m = CPoint(a.x + (b.x - a.x) / 2, a.y + (b.y - a.y) / 2);
    }
  }
  AvoidJunctionOnRun(m, along(d) / 2);
  const int a = settings.GetWireLabelDist_a();
  const bool over = settings.GetOver();
  // The number's centre and whether it turns, on the run of direction dir that starts at
  // from, with its middle at mid.
  auto centreOn = [&](QUtilsMath::cardinal_directions dir, CPoint from, CPoint mid, bool& turned) {
    const bool endVertical = dir == QUtilsMath::NORTH || dir == QUtilsMath::SOUTH;
    turned = endVertical && settings.GetVertically();
    if (!endVertical) return over ? CPoint(mid.x, from.y) : CPoint(mid.x, from.y - a);
    return over ? CPoint(from.x, mid.y) : CPoint(from.x - (turned ? text.cy : text.cx) / 2 - a, mid.y);
  };
  bool v = false;
  CPoint centre = centreOn(d, s, m, v);
  // Either way along the run it stands on, clear of cables and the symbols' labels.
  const QDocSxe* page = GetDocument();
  int tried = 0;
  bool clear = true;
  for (int i = 1; i < GetPointsCount(); ++i) {
    const CPoint from = Pt(i - 1), to = Pt(i);
    const bool on = (from.x == to.x && m.x == from.x && m.y >= std::min(from.y, to.y) &&
                     m.y <= std::max(from.y, to.y)) ||
                    (from.y == to.y && m.y == from.y && m.x >= std::min(from.x, to.x) && m.x <= std::max(from.x, to.x));
    if (!on || from == to) continue;
    CRect box;
    QUtilsMath::SetRectToPoint(centre, v ? CSize(text.cy, text.cx) : text, box);
    clear = StandClear(page, this, box, from, to, true, true);
    if (clear) centre = box.CenterPoint();
    tried = i;
    break;
  }
  if (!clear) {
    // That run holds no clear place (a cable and its cores' labels across a short run
    // below a terminal's pin): the middle of another straight run long enough for the
    // number, the longest first, where it stands clear.
    std::vector<int> runs;
    for (int i = 1; i < GetPointsCount(); ++i) {
      const CPoint from = Pt(i - 1), to = Pt(i);
      if (i != tried && from != to && (from.x == to.x || from.y == to.y)) runs.push_back(i);
    }
    std::stable_sort(runs.begin(), runs.end(), [&](int x, int y) {
      return QUtilsMath::GetLength(Pt(x - 1), Pt(x)) > QUtilsMath::GetLength(Pt(y - 1), Pt(y));
    });
    for (int i : runs) {
      const CPoint from = Pt(i - 1), to = Pt(i);
      const QUtilsMath::cardinal_directions dir = GetDirection(from, to);
      if (QUtilsMath::GetLength(from, to) < along(dir)) continue;
      bool turned = false;
      const CPoint c = centreOn(dir, from, CPoint(from.x + (to.x - from.x) / 2, from.y + (to.y - from.y) / 2), turned);
      CRect box;
      QUtilsMath::SetRectToPoint(c, turned ? CSize(text.cy, text.cx) : text, box);
      if (!StandClear(page, this, box, from, to, true, true)) continue;
      centre = box.CenterPoint();
      v = turned;
      clear = true;
      break;
    }
  }
  if (!clear && tried) {
    // No run offers a clear place along it (a short wire between two pins whose
    // designations stand beside it): the nearest clear place beside the middle's run,
    // farther from it.
    CRect box;
    QUtilsMath::SetRectToPoint(centre, v ? CSize(text.cy, text.cx) : text, box);
    if (ClearBesideRun(page, this, box, Pt(tried - 1), Pt(tried))) centre = box.CenterPoint();
  }
  CRect rect;
  QUtilsMath::SetRectToPoint(centre, text, rect);
  Setup_Wire_Label_Finish(m_labelMiddle, rect, text, v);
}

// A branch joined to the run where the number would stand (the dot of a T-junction at the
// middle of a short wire between two contacts) moves the number to the middle of the
// longer part of the run beside the dot, so the dot and the number are not drawn over
// each other.
void CSpoj::AvoidJunctionOnRun(CPoint& m, int halfText) const {
  const QDocSxe* page = GetDocument();
  if (!page) return;
  CPoint a, b;
  bool found = false;
  for (int i = 1; i < GetPointsCount() && !found; ++i) {
    a = Pt(i - 1);
    b = Pt(i);
    found = (a.x == b.x && m.x == a.x && m.y >= std::min(a.y, b.y) && m.y <= std::max(a.y, b.y)) ||
            (a.y == b.y && m.y == a.y && m.x >= std::min(a.x, b.x) && m.x <= std::max(a.x, b.x));
  }
  if (!found || a == b) return;
  const bool vertical = a.x == b.x;
  auto pos = [&](CPoint p) { return vertical ? p.y : p.x; };
  const int lo = std::min(pos(a), pos(b)), hi = std::max(pos(a), pos(b));
  constexpr int kDotClearance = 10;
  std::vector<CSpoj*> wires;
  page->GetAllWires(wires);
  for (const CSpoj* other : wires) {
    if (other == this || other->GetPointsCount() < 2) continue;
    for (bool first : {true, false}) {
      const CPoint e = other->GetEndingPoint(first);
      const bool onRun = vertical ? e.x == a.x : e.y == a.y;
      if (!onRun || pos(e) <= lo || pos(e) >= hi) continue;
      if (std::abs(pos(e) - pos(m)) >= halfText + kDotClearance) continue;
      // The middle of the longer part beside the dot.
      const int at = pos(e) - lo >= hi - pos(e) ? (lo + pos(e)) / 2 : (pos(e) + hi) / 2;
      (vertical ? m.y : m.x) = at;
      return;
    }
  }
}

namespace {

// How far a wire number keeps from a text or a cable stroke.
constexpr int kNumberClearance = 4;

// What a wire number keeps clear of: every text of the page but the other wires' numbers
// (those are laid out one wire after the other), cables, and the strokes of the other
// wires.
constexpr unsigned kNumberClearOf =
    QDocSxe::kClearOfCables | QDocSxe::kClearOfLabels | QDocSxe::kClearOfTexts | QDocSxe::kClearOfWires;

// See CSpoj::StandClearOnRun; true when the box stands clear where it is left.
bool StandClear(const QDocSxe* page, const CSpoj* wire, CRect& box, CPoint from, CPoint to, bool forward,
                bool backward) {
  if (!page || from == to || (from.x != to.x && from.y != to.y)) return true;
  const bool vertical = from.x == to.x;
  const int lo = vertical ? std::min(from.y, to.y) : std::min(from.x, to.x);
  const int hi = vertical ? std::max(from.y, to.y) : std::max(from.x, to.x);
  const int ahead = (vertical ? to.y - from.y : to.x - from.x) > 0 ? 1 : -1;
  // What lies along the run within the box's breadth.
  CRect area = box;
  if (vertical) {
    area.top = std::min(area.top, lo);
    area.bottom = std::max(area.bottom, hi);
  } else {
    area.left = std::min(area.left, lo);
    area.right = std::max(area.right, hi);
  }
  std::vector<CRect> obstacles;
  page->GetObstacles(area, kNumberClearOf, kNumberClearance, {wire}, obstacles);
  if (forward && backward) return QDocSxe::SlideClear(box, obstacles, vertical, {ahead, -ahead}, lo, hi);
  if (forward) return QDocSxe::SlideClear(box, obstacles, vertical, {ahead}, lo, hi);
  if (backward) return QDocSxe::SlideClear(box, obstacles, vertical, {-ahead}, lo, hi);
  return !QDocSxe::FirstObstacle(box, obstacles);
}

// The nearest clear place for the box (a wire number as drawn) beside the straight run
// from..to, when neither the run's end nor its length offers one: the box moved away from
// the run, on its own side first, then on the other, as little as will do, and along the
// run as long as its middle stays beside the run. False, and the box as it was, when no
// place within reach is clear.
bool ClearBesideRun(const QDocSxe* page, const CSpoj* wire, CRect& box, CPoint from, CPoint to) {
  if (!page || from == to || (from.x != to.x && from.y != to.y)) return false;
  const bool vertical = from.x == to.x;
  const int line = vertical ? from.x : from.y;
  const int lo = vertical ? std::min(from.y, to.y) : std::min(from.x, to.x);
  const int hi = vertical ? std::max(from.y, to.y) : std::max(from.x, to.x);
  const int across = vertical ? box.Width() : box.Height();
  const int length = vertical ? box.Height() : box.Width();
  // The box's edges across the run, lower and higher.
  const int low = vertical ? box.left : box.top, high = vertical ? box.right : box.bottom;
  const int own = (low + high) / 2 < line ? -1 : 1;
  // The gap between the run and the box's edge next to it: as laid out, at least the room
  // a number keeps from a stroke.
  const int gap = std::max(kNumberClearance, own < 0 ? line - high : low - line);
  const int reach = std::max(100, 3 * across);
  constexpr int kStep = 4;
  CRect area = vertical ? CRect(line - gap - reach - across, lo - length, line + gap + reach + across, hi + length)
                        : CRect(lo - length, line - gap - reach - across, hi + length, line + gap + reach + across);
  std::vector<CRect> obstacles;
  page->GetObstacles(area, kNumberClearOf, kNumberClearance, {wire}, obstacles);
  const CPoint start = box.CenterPoint();
  CRect best;
  int bestCost = -1;
  for (const int side : {own, -own}) {
    for (int off = 0; off <= reach; off += kStep) {
      const int edge = line + side * (gap + off);
      CRect b = box;
      const int shift = side < 0 ? edge - high : edge - low;
      b.OffsetRect(vertical ? shift : 0, vertical ? 0 : shift);
      if (!QDocSxe::SlideClear(b, obstacles, vertical, {1, -1}, lo - length / 2, hi + length / 2)) continue;
      const CPoint c = b.CenterPoint();
      const int cost = std::abs(c.x - start.x) + std::abs(c.y - start.y);
      if (bestCost < 0 || cost < bestCost) {
        best = b;
        bestCost = cost;
      }
      break;
    }
  }
  if (bestCost < 0) return false;
  box = best;
  return true;
}

}  // namespace

bool CSpoj::StandClearOnRun(CRect& box, CPoint from, CPoint to, bool forward, bool backward) const {
  return StandClear(GetDocument(), this, box, from, to, forward, backward);
}

void CSpoj::Setup_Wire_Label_Finish(Wire_Label& label, const CRect& rect, CSize size, bool vertical) {
  CRect place = rect;
  if (label.fixed) QUtilsMath::SetRectToPoint(label.GetPivot(), size, place);
  label.SetRect(place);
  if (!label.fixed) label.autoCentre = label.GetPivot();
  label.placed = true;
  label.SetAngle(vertical ? -kHalfPi : 0.0);
  label.SetText(m_wireName);
  if (const QDocSxe* page = GetDocument()) page->Refile(this);
}

// ---- link labels

void CSpoj::GetRefPoint(CPoint& point, const CDrawObj* link, bool first) const {
  const QUtilsMath::cardinal_directions d = GetWireDirection(first);
  if (d == QUtilsMath::UNDETERMINED || !link) {
    Log(__LINE__);
    return;
  }
  link->CDrawObj::GetRefPoint(point, d);
}

void CSpoj::MakePositionFromDiffAndSize(const CSize& offset, const CSize& size, bool first, CRect& rect) const {
  const QUtilsMath::cardinal_directions d = GetWireDirection(first);
  if (d == QUtilsMath::UNDETERMINED) {
    Log(__LINE__);
    return;
  }
  const CPoint end = GetEndingPoint(first);
  QUtilsMath::SetRectToPointAndDirection(d, &rect, CPoint(end.x + offset.cx, end.y + offset.cy), size);
}

void CSpoj::InitWireLinkRect(bool first, CRect& rect, const CString& text, const CSize& size) const {
  if (GetPointsCount() < 2 || text.IsEmpty()) return;
  const QUtilsMath::cardinal_directions d = GetWireDirection(first);
  const QSettingsNumberingWire* settings = GetSettingsNumberingWire();
  if (d == QUtilsMath::UNDETERMINED || !settings) return;
  const int c = settings->GetWireLabelDist_c();
  CPoint q = GetEndingPoint(first);
  switch (d) {
    case QUtilsMath::NORTH: q.y += c; break;
    case QUtilsMath::EAST: q.x -= c; break;
    case QUtilsMath::SOUTH: q.y -= c; break;
    case QUtilsMath::WEST: q.x += c; break;
    default: break;
  }
  QUtilsMath::SetRectToPointAndDirection(d, &rect, q, size);
}

void CSpoj::Setup_Wire_Link(bool first, const CString& text, const CString& name) {
  QLinkWire*& link = first ? m_linkFirst : m_linkLast;
  std::unique_ptr<CSize>& offset = first ? m_linkOffsetFirst : m_linkOffsetLast;
  const std::unique_ptr<CRect>& older = first ? m_linkPosFirst : m_linkPosLast;
  CRect& left = first ? m_linkLeftFirst : m_linkLeftLast;
  const CPoint end = GetEndingPoint(first);
  // Only a label the user moved (standing elsewhere than the program left it) has its
  // place taken as its offset from the end; any other keeps the offset it has, or none,
  // and follows the end wherever a command took it.
  if (link && link->GetPosition() != left) {
    CPoint ref = end;
    GetRefPoint(ref, link, first);
    if (!offset) offset = std::make_unique<CSize>();
    *offset = CSize(ref.x - end.x, ref.y - end.y);
  }
  const QUtilsMath::cardinal_directions d = GetWireDirection(first);
  const QSettingsNumberingWire* settings = GetSettingsNumberingWire();
  const bool v = (d == QUtilsMath::NORTH || d == QUtilsMath::SOUTH) && settings && settings->GetVertically();
  const CSize size = GetTextSizeWithRefFont(text, v, QFontCollection::FONT_CROSS_REFS);
  CRect rect(0, 0, 0, 0);
  if (older) rect = CRect(older->left, older->top, older->right, older->top + size.cy);
  else if (offset) MakePositionFromDiffAndSize(*offset, size, first, rect);
  else InitWireLinkRect(first, rect, text, size);
  // A long page name beyond an end near the frame would run over it and be cut at the
  // paper's edge: the label stays inside the drawing area.
  if (const QDocSxe* page = GetDocument(); page && !rect.IsRectNull()) {
    const CRect area = page->GetDrawingArea();
    CRect inside = rect;
    inside.NormalizeRect();
    if (!area.IsRectEmpty() &&
        (inside.left < area.left || inside.right > area.right || inside.top < area.top || inside.bottom > area.bottom))
      rect = LinkRectBesideRun(first, rect);
  }

  if (link) {
    link->MoveTo(rect);
    link->SetTargetName(name);
  } else {
    QDocShared* doc = CDrawObj::GetDocument();
    // Only a wire that lies in a layer gets a label: the layer owns it.
    if (!LayerHolding(doc, this)) return;
    auto* created = new QLinkWire(rect, GetFontCollection(), name, v);
    created->SetDocument(doc);
    doc->AddIntoSameLayerAsModel(created, this);
    link = created;
  }
  link->SetLinkText(text);
  left = link->GetPosition();
}

CRect CSpoj::LinkRectBesideRun(bool first, const CRect& beyond) const {
  const QUtilsMath::cardinal_directions d = GetWireDirection(first);
  const QSettingsNumberingWire* settings = GetSettingsNumberingWire();
  const CPoint end = GetEndingPoint(first);
  CRect inside = beyond;
  inside.NormalizeRect();
  int gap = settings ? settings->GetWireLabelDist_c() : 7;
  // A number standing over the wire reaches half its breadth to that side.
  if (settings && settings->GetOver() && !m_wireName.IsEmpty()) {
    const CSize number = GetTextSizeWithRefFont(m_wireName, false, QFontCollection::FONT_WIRE_NAMES);
    const bool level = d == QUtilsMath::EAST || d == QUtilsMath::WEST;
    gap += (level || settings->GetVertically() ? number.cy : number.cx) / 2;
  }
  const int w = inside.Width(), h = inside.Height();
  CRect there = beyond;
  switch (d) {
    case QUtilsMath::WEST: there = CRect(end.x - w, end.y + gap, end.x, end.y + gap + h); break;
    case QUtilsMath::EAST: there = CRect(end.x, end.y + gap, end.x + w, end.y + gap + h); break;
    case QUtilsMath::NORTH: there = CRect(end.x + gap, end.y - h, end.x + gap + w, end.y); break;
    case QUtilsMath::SOUTH: there = CRect(end.x + gap, end.y, end.x + gap + w, end.y + h); break;
    default: break;
  }
  if (const QDocSxe* page = GetDocument()) page->KeepInsideDrawingArea(there);
  return there;
}

bool CSpoj::MoveLinkClearOf(bool first, const std::vector<CRect>& others) {
  QLinkWire* link = GetLink(first);
  // A label the user placed, or one read in an older form, stays where it is.
  if (!link || (first ? m_linkPosFirst : m_linkPosLast) || (first ? m_linkOffsetFirst : m_linkOffsetLast)) return false;
  // Labels that touch read as one: they keep a little apart.
  constexpr int kLinkClearance = 2;
  auto overReach = [&](CRect box) {
    box.NormalizeRect();
    box.InflateRect(kLinkClearance, kLinkClearance);
    for (const CRect& other : others)
      if (box.left < other.right && other.left < box.right && box.top < other.bottom && other.top < box.bottom)
        return true;
    return false;
  };
  if (!overReach(link->GetPosition())) return false;
  const CRect there = LinkRectBesideRun(first, link->GetPosition());
  if (overReach(there)) return false;
  link->MoveTo(there);
  (first ? m_linkLeftFirst : m_linkLeftLast) = link->GetPosition();
  return true;
}

void CSpoj::ResetReferenceLabel(bool first) {
  if (QLinkWire* link = GetLink(first)) link->SetLinkText(CString());
}

bool CSpoj::Get_Loose_End_Rect(CRect& rect) const {
  if (!m_connectedFirst && m_linkFirst) {
    rect = m_linkFirst->GetPosition();
    return true;
  }
  if (!m_connectedLast && m_linkLast) {
    rect = m_linkLast->GetPosition();
    return true;
  }
  return false;
}

// ---- handles

int CSpoj::GetHandleCount(int) const { return std::max(0, 2 * GetPointsCount() - 1); }

CPoint CSpoj::GetHandle(int h) {
  const CPoint none(kNoHandle, kNoHandle);
  if (h < 1 || h > GetHandleCount(0)) return none;
  if (h % 2 == 1) return Pt(HandleToPoint(h));
  if (!CanMoveAbscissa(h)) return none;
  return QUtilsWire::GetCenterOfAbscissa(Pt(h / 2 - 1), Pt(h / 2));
}

CursorKind CSpoj::GetHandleCursor(int h) {
  if (h % 2 == 1) return CursorKind::SizeAll;
  if (!CanMoveAbscissa(h)) return CursorKind::Arrow;
  switch (QUtilsWire::Smer(Pt(h / 2 - 1), Pt(h / 2))) {
    case smer_horizontal: return CursorKind::SizeNS;
    case smer_vertical: return CursorKind::SizeWE;
    default: return CursorKind::Arrow;
  }
}

// ---- reshaping

void CSpoj::GetSmery(int index, smerycary* first, smerycary* second) const {
  const int n = GetPointsCount();
  if (!first || !second || n < 2 || (index != 0 && index != n - 1)) {
    Log(__LINE__);
    return;
  }
  if (n == 2) {
    *second = QUtilsWire::Smer(Pt(0), Pt(1));
    *first = QUtilsWire::Kolmice(*second);
    return;
  }
  if (index == 0) {
    *second = QUtilsWire::Smer(Pt(0), Pt(1));
    *first = QUtilsWire::Smer(Pt(1), Pt(2));
  } else {
    *second = QUtilsWire::Smer(Pt(n - 1), Pt(n - 2));
    *first = QUtilsWire::Smer(Pt(n - 2), Pt(n - 3));
  }
  if (*first == smer_none) *first = QUtilsWire::Kolmice(*second);
}

int CSpoj::TestPoint(const CPoint& p, smerycary& first, smerycary& second) {
  const int n = GetPointsCount();
  if (n < 2) {
    Log(__LINE__);
    return 0;
  }
  if (m_movedFirst > 0 && m_movedLast > 0) return 0;
  if (QUtilsMath::EasyDistance2Points(p, Pt(0)) < kEndTolerance) {
    if (m_movedFirst > 0) return 0;
    GetSmery(0, &first, &second);
    ++m_movedFirst;
    PrepareShapeWires(1);
    return 1;
  }
  if (QUtilsMath::EasyDistance2Points(p, Pt(n - 1)) < kEndTolerance && m_movedLast == 0) {
    GetSmery(n - 1, &first, &second);
    ++m_movedLast;
    PrepareShapeWires(2 * n - 1);
    return n;
  }
  return 0;
}

int CSpoj::TestAbscissa(const CPoint& a, const CPoint& b, smerycary& first, smerycary& second) {
  const int n = GetPointsCount();
  if (n < 2 || (m_movedFirst > 0 && m_movedLast > 0)) return 0;
  if (QUtilsWire::PointOnAbscissa(a, Pt(0), b)) {
    if (m_movedFirst > 0) return 0;
    GetSmery(0, &first, &second);
    ++m_movedFirst;
    return 1;
  }
  if (QUtilsWire::PointOnAbscissa(a, Pt(n - 1), b) && m_movedLast == 0) {
    GetSmery(n - 1, &first, &second);
    ++m_movedLast;
    return n;
  }
  return 0;
}

void CSpoj::PrepareShapeWires(int h) {
  std::vector<CSpoj*> wires;
  if (QDocShared* doc = CDrawObj::GetDocument()) doc->GetAllWiresFromCurrentLayer(wires);
  PrepareShapeWires(h, wires);
}

void CSpoj::PrepareShapeWires(int h, const std::vector<CSpoj*>& wires) {
  const int n = GetPointsCount();
  // Both ends of this wire taken along in one change (a wire between two symbols moved
  // together): each end keeps what lies on its own segment, so that a tap on the wire is
  // carried once, by the end whose segment it lies on, not once by each end.
  const bool firstEnd = h == 1, lastEnd = n >= 2 && h == 2 * n - 1;
  const bool both = (firstEnd && m_movedLast > 0) || (lastEnd && m_movedFirst > 0);
  int carriedBy = 0;
  if (both) {
    carriedBy = firstEnd ? 1 : 2;
    const int other = firstEnd ? 2 : 1;
    for (QEndPoint& end : m_wireEnds)
      if (end.carriedBy == 0) end.carriedBy = other;
  } else {
    CleanUpWires();
  }
  if (n < 2) return;
  CPoint a;
  CPoint b;
  if (h % 2 == 1) {
    if (n == 2) {
      const CPoint middle = GetWireMidst(Pt(0), Pt(1));
      if (h == 1) {
        a = Pt(0);
        b = middle;
      } else if (h == 3) {
        a = middle;
        b = Pt(1);
      } else {
        Log(__LINE__);
        return;
      }
    } else if (h == 1) {
      a = Pt(0);
      b = Pt(1);
    } else if (h == 2 * n - 1) {
      a = Pt(n - 2);
      b = Pt(n - 1);
    } else {
      // An inner point moves alone: no segment drags other wires along.
      return;
    }
  } else {
    if (h < 2 || h / 2 >= n) return;
    a = Pt(h / 2 - 1);
    b = Pt(h / 2);
  }
  for (CSpoj* other : wires) {
    // Selected wires are moved by the selection itself.
    if (!other || other == this || other->GetSelected()) continue;
    smerycary first = smer_undetermined;
    smerycary second = smer_undetermined;
    const int r = other->TestAbscissa(a, b, first, second);
    if (r == 0) continue;
    QEndPoint end(other, r, first, second);
    end.carriedBy = carriedBy;
    AddWireEnd(end);
  }
}

void CSpoj::SetWireMoving(int moving, int h) {
  SetMovingInternal(moving);
  ClearMover();
  if (QDocShared* doc = CDrawObj::GetDocument()) doc->ClearWireMovers();
  if (moving) PrepareShapeWires(h);
}

void CSpoj::ClearMover() {
  CleanUpWires();
  m_movedFirst = 0;
  m_movedLast = 0;
}

void CSpoj::ShapeWire(CSpoj* initiator, int index, smerycary c1, smerycary c2, int dx, int dy) {
  int n = GetPointsCount();
  if (n < 2 || index < 1 || index > n) {
    Log(__LINE__);
    return;
  }
  if (dx == 0 && dy == 0) return;
  if (!m_sloping && n == 2 && ((c1 == smer_horizontal && dx != 0) || (c1 == smer_vertical && dy != 0))) {
    // A straight wire that must follow sideways gets a jog in its middle.
    const QPoint middle(GetWireMidst(Pt(0), Pt(1)));
    m_points.insert(m_points.begin() + 1, 2, middle);
    n = GetPointsCount();
  }
  int neighbour = 1;
  if (index == 1) {
    m_labelFirst.Follow(CSize(dx, dy));
  } else {
    m_labelLast.Follow(CSize(dx, dy));
    index = n;
    neighbour = n - 2;
  }
  const int end = index == 1 ? 1 : 2;
  if (c2 == smer_vertical && dx != 0) TriggerShapeWires(initiator, CSize(dx, 0), end);
  if (c2 == smer_horizontal && dy != 0) TriggerShapeWires(initiator, CSize(0, dy), end);
  if (!m_sloping) m_points[static_cast<size_t>(neighbour)] += NeighbourShift(c1, c2, dx, dy);
  m_points[static_cast<size_t>(index - 1)] += CSize(dx, dy);
  // The jog closed again (the end back in line with the other): the wire is straight as
  // it was, not left with two points on one another.
  if (!m_sloping && GetPointsCount() == 4 && Pt(1) == Pt(2) && Pt(0) != Pt(3) &&
      ((Pt(0).x == Pt(3).x && Pt(1).x == Pt(0).x) || (Pt(0).y == Pt(3).y && Pt(1).y == Pt(0).y)))
    m_points.erase(m_points.begin() + 1, m_points.begin() + 3);
  RecalcBounds();
  Invalidate();
}

int CSpoj::TriggerShapeWires(CSpoj* initiator, const CSize& size, int end) {
  if (size.cx == 0 && size.cy == 0) return 0;
  // Wires whose ends lie on each other's segments in a ring would hand the move round
  // for ever: a wire already passing a move on passes no second one.
  if (m_triggering) return 1;
  m_triggering = true;
  for (const QEndPoint& e : m_wireEnds)
    if (e.wire && e.wire != initiator && (end == 0 || e.carriedBy == 0 || e.carriedBy == end))
      e.wire->ShapeWire(this, e.index, e.first, e.second, size.cx, size.cy);
  m_triggering = false;
  return 1;
}

void CSpoj::OnAbscissaMoving(CSpoj* initiator, smerycary cls, int value) {
  if (value == 0) return;
  if (cls == smer_horizontal) TriggerShapeWires(initiator, CSize(0, value));
  else if (cls == smer_vertical) TriggerShapeWires(initiator, CSize(value, 0));
}

bool CSpoj::PrepareAndCallShapeWire(int h, const CPoint& p) {
  if (GetPointsCount() != 2) return false;
  const bool last = h == 3;
  smerycary c1 = smer_undetermined;
  smerycary c2 = smer_undetermined;
  GetSmery(last ? 1 : 0, &c1, &c2);
  const int index = last ? 2 : 1;
  const int dragged = last ? 1 : 0;
  const CPoint other = Pt(last ? 0 : 1);
  if (c2 == smer_vertical) {
    m_points[static_cast<size_t>(dragged)].SetY(static_cast<int>(p.y));
    ShapeWire(this, index, c1, c2, p.x - other.x, 0);
    return true;
  }
  if (c2 == smer_horizontal) {
    m_points[static_cast<size_t>(dragged)].SetX(static_cast<int>(p.x));
    ShapeWire(this, index, c1, c2, 0, p.y - other.y);
    return true;
  }
  return false;
}

void CSpoj::MoveHandleTo(int& h, CPoint p, int) {
  m_routeBeforeBend.clear();
  const int n = GetPointsCount();
  if (n < 2 || h < 1 || h > 2 * n - 1) {
    Log(__LINE__);
    return;
  }
  const bool endHandle = h == 1 || h == 2 * n - 1;
  if (h % 2 == 1 && !endHandle) {
    SetPt(HandleToPoint(h), p);
  } else if (endHandle && n == 2) {
    const bool wasLast = h == 3;
    PrepareAndCallShapeWire(h, p);
    if (wasLast) h = GetHandleCount(0);
  } else if (endHandle) {
    const int e = h == 1 ? 0 : n - 1;
    const int nb = h == 1 ? 1 : n - 2;
    const CPoint end = Pt(e);
    const CPoint next = Pt(nb);
    switch (QUtilsWire::Smer(end, next)) {
      case smer_horizontal:
        OnAbscissaMoving(this, smer_horizontal, p.y - end.y);
        SetPt(nb, CPoint(next.x, p.y));
        SetPt(e, p);
        break;
      case smer_vertical:
        OnAbscissaMoving(this, smer_vertical, p.x - end.x);
        SetPt(nb, CPoint(p.x, next.y));
        SetPt(e, p);
        break;
      default:
        break;
    }
  } else if (CanMoveAbscissa(h)) {
    const int i1 = h / 2 - 1;
    const int i2 = h / 2;
    const CPoint q1 = Pt(i1);
    const CPoint q2 = Pt(i2);
    switch (QUtilsWire::Smer(q1, q2)) {
      case smer_horizontal:
        OnAbscissaMoving(this, smer_horizontal, p.y - q2.y);
        SetPt(i1, CPoint(q1.x, p.y));
        SetPt(i2, CPoint(q2.x, p.y));
        break;
      case smer_vertical:
        OnAbscissaMoving(this, smer_vertical, p.x - q2.x);
        SetPt(i1, CPoint(p.x, q1.y));
        SetPt(i2, CPoint(p.x, q2.y));
        break;
      default:
        break;
    }
  }
  Setup_Wire_Labels(Update);
  RecalcBounds();
}

// ---- connections

int CSpoj::TestPointSimple(const CPoint& p) const {
  const int n = GetPointsCount();
  if (n < 2) {
    Log(__LINE__);
    return 0;
  }
  auto near = [&p](const CPoint& q) {
    const long long dx = p.x - q.x, dy = p.y - q.y;
    return dx * dx + dy * dy < 5;
  };
  if (near(Pt(0))) return 1;
  if (near(Pt(n - 1))) return n;
  return 0;
}

int CSpoj::IsHit(const CPoint& p) const {
  const int n = GetPointsCount();
  for (int i = 1; i < n; ++i) {
    const CPoint a = Pt(i - 1), b = Pt(i);
    if (QUtilsMath::EasyDistance2Points(p, a) < kEndTolerance ||
        QUtilsMath::EasyDistance2Points(p, b) < kEndTolerance)
      return 1;
    if (a.x == b.x && p.x == a.x && (QUtilsMath::IsBetween(a.y, p.y, b.y, true)))
      return 1;
    if (a.y == b.y && p.y == a.y && (QUtilsMath::IsBetween(a.x, p.x, b.x, true)))
      return 1;
    int dist = 0;
    CPoint foot;
    if (QUtilsMath::Nearest_Point_On_Line(p, a, b, dist, foot) && dist < 4) return 1;
  }
  return 0;
}

int CSpoj::TestHit(const CSpoj* other) const {
  const int n = GetPointsCount();
  if (n < 2 || other == nullptr) {
    Log(__LINE__);
    return 0;
  }
  return other->IsHit(Pt(0)) || other->IsHit(Pt(n - 1)) ? 1 : 0;
}

int CSpoj::PointOnSpoj(const CPoint& p) const {
  const int n = GetPointsCount();
  if (n < 2) {
    Log(__LINE__);
    return 0;
  }
  for (int i = 1; i < n; ++i)
    if (QUtilsWire::PointOnAbscissa(Pt(i - 1), p, Pt(i))) return 1;
  return 0;
}

int CSpoj::IsConnected(const CSpoj* other) const {
  if (other == nullptr) {
    Log(__LINE__);
    return 0;
  }
  if (other->TestHit(this) == 1 || TestHit(other) == 1) return 1;
  QDocShared* document = CDrawObj::GetDocument();
  CSoucastky* objects = document != nullptr ? document->GetObjectsFromCurrentLayer() : nullptr;
  if (objects == nullptr) return 0;
  for (int i = 0; i < objects->GetCount(); ++i) {
    CDrawObj* obj = objects->GetAt(i);
    if (obj == nullptr || obj->GetObjType() != objJunction) continue;
    const auto* junction = dynamic_cast<const QJunction*>(obj);
    if (junction == nullptr) continue;
    const CPoint c = junction->GetCentre();
    if (PointOnSpoj(c) && other->PointOnSpoj(c)) return 1;
  }
  return 0;
}

int CSpoj::IsCrossing(const CPoint& a, const CPoint& b, CPoint* out) const {
  if (out == nullptr) {
    Log(__LINE__);
    return 0;
  }
  const int n = GetPointsCount();
  for (int i = 1; i < n; ++i) {
    const CPoint s = Pt(i - 1), t = Pt(i);
    if (a.x == b.x && s.y == t.y && QUtilsMath::IsBetween(s.x, a.x, t.x, false) &&
        QUtilsMath::IsBetween(a.y, s.y, b.y, false)) {
      *out = CPoint(a.x, s.y);
      return 1;
    }
    if (a.y == b.y && s.x == t.x && QUtilsMath::IsBetween(a.x, s.x, b.x, false) &&
        QUtilsMath::IsBetween(s.y, a.y, t.y, false)) {
      *out = CPoint(s.x, a.y);
      return 1;
    }
  }
  return 0;
}

int CSpoj::IsCrossing(const CSpoj* other, CPoint* out) const {
  if (other == nullptr) {
    Log(__LINE__);
    return 0;
  }
  const int n = GetPointsCount();
  for (int i = 1; i < n; ++i)
    if (other->IsCrossing(Pt(i - 1), Pt(i), out)) return 1;
  return 0;
}

void CSpoj::SetupWireStatusConnectedKapky() {
  if (m_dropFirst) m_connectedFirst = true;
  if (m_dropLast) m_connectedLast = true;
}

void CSpoj::AssignToUzel(const std::vector<CSpoj*>& wires, QUzel* node) {
  if (m_node == node) return;
  m_node = node;
  if (node == nullptr) return;
  for (CSpoj* wire : wires)
    if (wire != nullptr && wire != this && IsConnected(wire)) wire->AssignToUzel(wires, node);
}

void CSpoj::AddElemsToUzel(const CSoucastky* symbols) const {
  if (symbols == nullptr) {
    Log(__LINE__);
    return;
  }
  const int n = GetPointsCount();
  if (n < 2 || m_node == nullptr) return;
  const CPoint first = Pt(0), last = Pt(n - 1);
  for (int k = 0; k < symbols->GetCount(); ++k) {
    CDrawObj* obj = symbols->GetAt(k);
    if (obj == nullptr || obj->GetObjType() != objSymbol) continue;
    const auto* symbol = dynamic_cast<const CElem*>(obj);
    if (symbol == nullptr) continue;
    std::vector<CPoint> pins;
    symbol->GetVyvody(pins);
    for (size_t i = 0; i < pins.size(); ++i)
      if (pins[i] == first || pins[i] == last) m_node->AddElemPin(symbol, static_cast<int>(i));
  }
}

bool CSpoj::GetCrossedSpojSegment(std::vector<QSpojSegment>& list, const CPoint& a, const CPoint& b) {
  const smerycary line = QUtilsWire::Smer(a, b);
  const int n = GetPointsCount();
  for (int i = 1; i < n; ++i) {
    const CPoint s = Pt(i - 1), t = Pt(i);
    const smerycary segment = QUtilsWire::Smer(s, t);
    if (segment == smer_none) return false;
    if (line == smer_vertical && segment == smer_horizontal && QUtilsMath::IsBetween(s.x, a.x, t.x, false) &&
        QUtilsMath::IsBetween(a.y, s.y, b.y, false)) {
      list.push_back(QSpojSegment{CPoint(a.x, s.y), s.y, this});
      return true;
    }
    if (line == smer_horizontal && segment == smer_vertical && QUtilsMath::IsBetween(s.y, a.y, t.y, false) &&
        QUtilsMath::IsBetween(a.x, s.x, b.x, false)) {
      list.push_back(QSpojSegment{CPoint(s.x, a.y), s.x, this});
      return true;
    }
  }
  return false;
}

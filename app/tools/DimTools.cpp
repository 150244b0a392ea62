/*
 * Places linear, aligned and circle dimensions in a diagram by mouse. Start gathers the points or
 * circles of the page to snap to, the first move puts a provisional dimension into the document,
 * later moves reshape it, and clicks advance m_step until the last one records an undo step.
 * Clicks carry no position of their own here: they fix what the latest move computed. Between
 * events the dimension is reached through a HeldObject, since the document may drop it at any
 * time. A SnapMarker shows the snapped point as an overlay that is erased by drawing it again.
 */
#include "tools/DimTools.h"

#include <cmath>
#include <limits>

#include "drawing/QDimCircle.h"
#include "drawing/QDimLine.h"
#include "foundation/QUtilsMath.h"
#include "shell/IViewWindow.h"
#include "shell/ShellHelpers.h"
#include "tools/ToolSupport.h"
#include "views/QCommonView.h"
#include "views/QSxeDoc.h"

namespace Tools {

namespace {

// Tags of the two markers a tool may show at once.
constexpr int kMovingTag = 0, kKeptTag = 1;

// Null when the view shows no document or one that is not a diagram, so callers test one result
// for both.
QSxeDoc* DiagramOf(QCommonView* view) { return dynamic_cast<QSxeDoc*>(DocumentOf(view)); }

// A move without a dimension: the cross cursor, the mouse held, and the diagram to make
// the next dimension in (null outside diagrams).
QSxeDoc* PrepareNextDimension(QCommonView* view) {
  // Without a window the cursor and the capture are skipped, yet the diagram is still returned.
  if (IViewWindow* w = view->GetWindow()) {
    w->SetCursor(CursorKind::Cross);
    if (!w->HasCapture()) w->SetCapture();
  }
  return DiagramOf(view);
}

// The dimension's area before the change and after it, repainted with a margin.
void RepaintChange(QCommonView* view, const CRect& before, const CRect& after) {
  CRect both;
  CRect a = before, b = after;
  // UnionRect needs left <= right and top <= bottom, and a dimension drawn leftwards or upwards
  // may give swapped corners, so the copies are normalized first.
  a.NormalizeRect();
  b.NormalizeRect();
  both.UnionRect(a, b);
  InvalidateDocRect(view, both, 100);
}

}  // namespace

// ---- the marker

void SnapMarker::Toggle(QCommonView* view, const CPoint& clientPoint, int tag) {
  // Toggling the same square twice removes it. To erase a marker, callers must therefore pass the
  // very view, client point and tag it was drawn with, which is why SnapMarker stores them.
  ToolOverlay square;
  square.kind = ToolOverlay::kSquare;
  square.a = CPoint(clientPoint.x - kHalf, clientPoint.y - kHalf);
  square.b = CPoint(clientPoint.x + kHalf, clientPoint.y + kHalf);
  square.width = kWidth;
  square.colour = kColour;
  square.tag = tag;
  view->ToggleToolOverlay(square);
}

// The old square is erased in its own view, which may be another one, before the stored position
// is overwritten. With unlessSame set, a marker already at that client pixel is left alone instead
// of being erased and redrawn.
void SnapMarker::MoveTo(QCommonView* view, const CPoint& docPoint, bool unlessSame) {
  if (!view) return;
  CPoint client = docPoint;
  view->DocToClient(client);
  if (unlessSame && m_view == view && client == m_client) return;
  if (m_view) Toggle(m_view, m_client, kMovingTag);
  m_view = view;
  m_point = docPoint;
  m_client = client;
  Toggle(view, client, kMovingTag);
}

// There is room for one kept marker, so an earlier one is erased first. Afterwards m_view is null,
// and the next MoveTo draws a fresh moving marker without erasing the kept one.
void SnapMarker::Keep() {
  if (m_keptView) Toggle(m_keptView, m_kept, kKeptTag);
  m_keptView = nullptr;
  if (!m_view) return;
  // The same square under the tag of a kept marker: the moving one starts anew.
  Toggle(m_view, m_client, kMovingTag);
  Toggle(m_view, m_client, kKeptTag);
  m_keptView = m_view;
  m_kept = m_client;
  m_view = nullptr;
}

void SnapMarker::Hide() {
  if (m_view) Toggle(m_view, m_client, kMovingTag);
  if (m_keptView) Toggle(m_keptView, m_kept, kKeptTag);
  m_view = nullptr;
  m_keptView = nullptr;
}

// Unlike Hide, this erases nothing: it lets go of both markers without touching a view.
void SnapMarker::Reset() {
  m_view = nullptr;
  m_keptView = nullptr;
}

// The view has already dropped its overlays, so toggling here would draw the square again instead
// of removing it.
void SnapMarker::ForgetView(const QCommonView* view) {
  if (m_view == view) m_view = nullptr;
  if (m_keptView == view) m_keptView = nullptr;
}

// ---- the linear and aligned tools

QDimTool::QDimTool(int shape) : CDrawTool(shape) {}

QDimLine* QDimTool::GetDim() const { return m_dim.Get(); }

// Work held in any document is ended first. Outside a diagram the step and the page stay as they
// were.
void QDimTool::Start(QCommonView* view) {
  if (m_dim.IsSet()) EndWork(nullptr, view, true);
  QSxeDoc* doc = DiagramOf(view);
  if (!doc) {
    LogTool(L"QDimTool", 52);
    return;
  }
  doc->Priprav_Kotovaci_Zlomy();
  m_page = doc->GetDocShared();
  m_step = 0;
  view->Invalidate(false);
}

// The comparison is strict: a point exactly kSnapDistance away does not attract, and of two
// equally near points the earlier wins. With candidates at distances 7 and 4, both in reach, the
// second is taken. With none in reach, p comes back unchanged.
CPoint QDimTool::SnapToPoints(const std::vector<CPoint>& points, const CPoint& p) {
  CPoint best = p;
  int nearest = kSnapDistance;
  for (const CPoint& q : points) {
    const int d = QUtilsMath::Distance2Points(p, q);
    if (d < nearest) {
      nearest = d;
      best = q;
    }
  }
  return best;
}

void QDimTool::OnMouseMove(QCommonView* view, UINT, const CPoint& point) {
  if (!view) return;
  m_ptLast = point;
  CPoint R = ToDoc(view, point, false);
  // A dimension left in another document is ended there first.
  if (m_dim.IsSet() && !m_dim.In(view)) EndWork(m_dim.GetDoc(), nullptr, true);
  // Null also when the document has dropped a dimension still held; Forget then clears the stale
  // pointer and a new dimension is begun.
  QDimLine* dim = m_dim.Get();
  if (!dim) {
    m_dim.Forget();
    QSxeDoc* doc = PrepareNextDimension(view);
    if (!doc) return;
    // The points are those of the page shown (it may have turned since the start).
    if (doc->GetDocShared() != m_page) {
      doc->Priprav_Kotovaci_Zlomy();
      m_page = doc->GetDocShared();
    }
    dim = doc->AddDimLine(R, R, R);
    if (!dim) return;
    m_dim.Set(doc, dim);
    ClearPropertyPane();
    m_step = 0;
    m_a = m_b = R;
    m_marker.Reset();
    return;
  }
  CancelIfOutside(view, point);
  // CancelIfOutside may have cancelled the tool and removed the dimension, so the local pointer
  // must not be used before this check.
  if (!m_dim.Get()) return;
  const CRect before = dim->GetInvalidateRect();
  // The held document was set from a QSxeDoc below PrepareNextDimension, so the static cast
  // matches its type.
  auto* doc = static_cast<QSxeDoc*>(m_dim.GetDoc());
  // Step 0 moves both ends together, step 1 moves B alone, and step 2 moves the dimension line.
  // The first two keep dir_none, under which the dimension is not drawn, so they move the marker
  // and repaint no area.
  switch (m_step) {
    case 0:
      m_a = m_b = SnapToPoints(doc->GetKotovaciZlomy(), R);
      dim->SetPointA(m_a);
      dim->SetPointB(m_b);
      dim->SetPointC_And_Dir(m_a, QDimLine::dir_none);
      m_marker.MoveTo(view, m_a);
      break;
    case 1:
      m_b = SnapToPoints(doc->GetKotovaciZlomy(), R);
      dim->SetPointB(m_b);
      dim->SetPointC_And_Dir(m_b, QDimLine::dir_none);
      m_marker.MoveTo(view, m_b);
      break;
    default:
      // The linear tool puts its third point on the raster; the aligned one uses the free point.
      if (m_drawShape == kShapeDimLinear) R = ToDoc(view, point, true);
      dim->SetPointC_And_Dir(R, QDimLine::dir_none);
      SetThirdPoint(R.x, R.y);
      RepaintChange(view, before, dim->GetInvalidateRect());
      break;
  }
  RegisterInPropertyPane(dim);
}

void QDimTool::OnLButtonDown(QCommonView* view, UINT, const CPoint&) {
  QDimLine* dim = m_dim.In(view);
  if (!dim) return;
  switch (m_step) {
    case 0:
      m_step = 1;
      m_marker.Keep();
      ShowStatusMessageKey(L"ids_dim_specify_2nd_point");
      return;
    case 1:
      m_step = 2;
      ShowStatusMessageKey(L"ids_dim_specify_3rd_point");
      return;
    default:
      break;
  }
  // The document is read before Forget, which clears it. Once forgotten, the dimension is out of
  // reach of EndWork and can no longer be removed as unfinished.
  MyDoc* doc = m_dim.GetDoc();
  m_dim.Forget();
  m_step = 0;
  m_marker.Hide();
  ShowStatusMessageKey(L"ids_dim_specify_1st_point");
  // A dimension that never got a direction is neither drawn nor saved: it goes.
  if (dim->GetDirection() == QDimLine::dir_none) {
    RemoveUnfinished(doc, dim, view);
    return;
  }
  doc->CheckPoint(L"dim_line");
}

// A null doc matches work in any document. The dimension is null here if its document has already
// dropped it.
bool QDimTool::EndWork(MyDoc* doc, QCommonView* view, bool) {
  if (!m_dim.BelongsTo(doc)) return false;
  MyDoc* owner = m_dim.GetDoc();
  QDimLine* dim = m_dim.Get();
  m_dim.Forget();
  m_step = 0;
  m_marker.Hide();
  // Never recorded unfinished: it goes without a step.
  RemoveUnfinished(owner, dim, view);
  return true;
}

// EndWork returns early when nothing is held, so the step and the marker are reset here as well.
void QDimTool::OnCancel(QCommonView* view) {
  EndWork(nullptr, view, false);
  m_step = 0;
  m_marker.Hide();
}

void QDimTool::ForgetDocument(const MyDoc* doc) {
  if (!m_dim.BelongsTo(doc)) return;
  m_dim.Forget();
  m_step = 0;
}

void QDimTool::ForgetOverlays(const QCommonView* view) { m_marker.ForgetView(view); }

QDimToolLinear::QDimToolLinear() : QDimTool(kShapeDimLinear) {}

// The third point picks the direction by the span it lies in. For A (0,0) and B (100,40), (50,200)
// gives horizontal, (200,20) vertical and (200,200) none. At (50,20), inside both spans, the
// longer side decides: 40 < 100 gives horizontal. Equal sides give vertical. A third click while
// the result is none removes the dimension.
int QDimToolLinear::DirectionFor(const CPoint& a, const CPoint& b, const CPoint& p) {
  const bool x = QUtilsMath::IsBetween(a.x, p.x, b.x);
  const bool y = QUtilsMath::IsBetween(a.y, p.y, b.y);
  if (x && y) return std::abs(a.y - b.y) < std::abs(a.x - b.x) ? QDimLine::dir_horizontal : QDimLine::dir_vertical;
  if (x) return QDimLine::dir_horizontal;
  if (y) return QDimLine::dir_vertical;
  return QDimLine::dir_none;
}

void QDimToolLinear::SetThirdPoint(int x, int y) {
  QDimLine* dim = m_dim.Get();
  if (!dim) return;
  const CPoint p(x, y);
  dim->SetPointC_And_Dir(p, static_cast<QDimLine::DimDirection>(DirectionFor(m_a, m_b, p)));
}

QDimToolAligned::QDimToolAligned() : QDimTool(kShapeDimAligned) {}

// The direction is set whatever the point, so one move after the second click is enough for the
// dimension to be kept.
void QDimToolAligned::SetThirdPoint(int x, int y) {
  if (QDimLine* dim = m_dim.Get()) dim->SetPointC_And_Dir(CPoint(x, y), QDimLine::dir_aligned);
}

// ---- the circle tool

QDimToolCircle::QDimToolCircle() : CDrawTool(kShapeDimCircle) {}

QDimCircle* QDimToolCircle::GetDim() const { return m_dim.Get(); }

// The list is emptied before the diagram is checked, so no circles of an earlier page remain when
// there is none.
void QDimToolCircle::Gather(QCommonView* view) {
  m_circles.clear();
  QSxeDoc* doc = DiagramOf(view);
  if (!doc) return;
  doc->Priprav_Circles_To_Dim(m_circles);
  m_page = doc->GetDocShared();
}

void QDimToolCircle::Start(QCommonView* view) {
  if (m_dim.IsSet()) EndWork(nullptr, view, true);
  if (!DiagramOf(view)) {
    LogTool(L"QDimToolCircle", 55);
    return;
  }
  Gather(view);
  m_step = 0;
  m_radius = 0;
  m_found = false;
  view->Invalidate(false);
}

void QDimToolCircle::OnMouseMove(QCommonView* view, UINT, const CPoint& point) {
  if (!view) return;
  m_ptLast = point;
  CPoint R = ToDoc(view, point, false);
  if (m_dim.IsSet() && !m_dim.In(view)) EndWork(m_dim.GetDoc(), nullptr, true);
  QDimCircle* dim = m_dim.Get();
  if (!dim) {
    m_dim.Forget();
    QSxeDoc* doc = PrepareNextDimension(view);
    if (!doc) return;
    if (doc->GetDocShared() != m_page) Gather(view);
    dim = doc->AddDimCircle(R);
    if (!dim) return;
    m_dim.Set(doc, dim);
    dim->SetPointA(R);
    dim->SetPointB(R);
    m_a = m_b = R;
    m_step = 0;
    m_marker.Reset();
    return;
  }
  CancelIfOutside(view, point);
  if (!m_dim.Get()) return;
  const CRect before = dim->GetInvalidateRect();
  if (m_step == 0) {
    int nearest = std::numeric_limits<int>::max();
    CPoint on(0, 0);
    const std::pair<CPoint, double>* circle = nullptr;
    for (const auto& c : m_circles) {
      CPoint candidate;
      const int d = QUtilsMath::Nearest_Point_On_Circle(R, c.first, c.second, candidate);
      if (d < nearest) {
        nearest = d;
        on = candidate;
        circle = &c;
      }
    }
    // Out of reach of every circle the last point found stays in force, with its marker, and a
    // click still takes that circle.
    if (!circle || nearest >= kSnapDistance) return;
    if (!m_found) {
      ShowStatusMessageKey(L"ids_dim_specify_1st_point");
      m_found = true;
    }
    m_a = m_b = on;
    dim->SetPointA(m_a);
    dim->SetPointB(m_b);
    m_centre = circle->first;
    m_radius = circle->second;
    m_marker.MoveTo(view, m_a, true);
    return;
  }
  CPoint opposite;
  const bool two = QUtilsMath::Is_Point_In_Opposite_Half_Circle(m_a, m_centre, R, opposite);
  dim->Set_Has_2_Arrows(two);
  // Near the centre a tiny move would swing the nearest circle point right round, so within a
  // quarter of the radius A stays put. With centre (0,0), radius 100 and A at (100,0), the mouse
  // at (10,0) moves B alone, while (60,0) also sets A to the nearest circle point. At (-80,0), in
  // the opposite half, B goes onto the circle and A straight across from it, giving a full
  // diameter with two arrows.
  const bool far = QUtilsMath::Distance2Points(R, m_centre) > m_radius / 4;
  if (two && far) {
    QUtilsMath::Nearest_Point_On_Circle(R, m_centre, m_radius, 100, m_b);
    QUtilsMath::Calc_Opposite_Point(m_b, m_centre, m_a);
    dim->SetPointA(m_a);
    R = m_b;
  } else if (far) {
    QUtilsMath::Nearest_Point_On_Circle(R, m_centre, m_radius, m_a);
    dim->SetPointA(m_a);
  }
  dim->SetPointB(R);
  RepaintChange(view, before, dim->GetInvalidateRect());
}

void QDimToolCircle::OnLButtonDown(QCommonView* view, UINT, const CPoint&) {
  QDimCircle* dim = m_dim.In(view);
  if (!dim) return;
  if (m_step == 0) {
    // Until a circle has been found there is no centre or radius to measure, so the click is
    // ignored.
    if (!m_found) return;
    m_step = 1;
    m_marker.Keep();
    ShowStatusMessageKey(L"ids_dim_specify_2nd_point");
    return;
  }
  MyDoc* doc = m_dim.GetDoc();
  // The value is the diameter rounded to a whole unit, so a radius of 12.3 gives 25. It and the
  // label are set before CheckPoint so that the recorded step contains them.
  dim->Set_Value(static_cast<int>(std::lround(m_radius * 2)));
  dim->Position_Label(false);
  view->Invalidate(false);
  m_dim.Forget();
  m_found = false;
  m_step = 0;
  m_marker.Hide();
  ShowStatusMessageKey(L"ids_dim_select_circle");
  doc->CheckPoint(L"dim_circle");
}

// Clearing m_found as well makes the next dimension wait until a circle is found anew.
bool QDimToolCircle::EndWork(MyDoc* doc, QCommonView* view, bool) {
  if (!m_dim.BelongsTo(doc)) return false;
  MyDoc* owner = m_dim.GetDoc();
  QDimCircle* dim = m_dim.Get();
  m_dim.Forget();
  m_step = 0;
  m_found = false;
  m_marker.Hide();
  RemoveUnfinished(owner, dim, view);
  return true;
}

void QDimToolCircle::OnCancel(QCommonView* view) {
  EndWork(nullptr, view, false);
  m_step = 0;
  m_found = false;
  m_marker.Hide();
}

// Called when the document drops its objects, so the pointer is let go and nothing is removed or
// repainted.
void QDimToolCircle::ForgetDocument(const MyDoc* doc) {
  if (!m_dim.BelongsTo(doc)) return;
  m_dim.Forget();
  m_step = 0;
  m_found = false;
}

void QDimToolCircle::ForgetOverlays(const QCommonView* view) { m_marker.ForgetView(view); }

}  // namespace Tools

/*
 * Builds a line, polygon, polyline or curve inside the document while the mouse draws it: the
 * first click adds the object, and its last point is a moving end. OnLButtonDown fixes that end
 * and appends a new one through AddClickPoint; OnMouseMove shifts it and, for a curve, has
 * AdjustControls reshape the handles. Finish and EndWork both let go of m_obj before they tidy the
 * object, and both take it out when it has no size. PinAt searches only m_pins, so PrepareOutlets
 * has to run before a curve can catch a pin.
 */
#include "tools/PolyTool.h"

#include <algorithm>
#include <cstdlib>

#include "drawing/DrawPoly.h"
#include "drawing/QLin.h"
#include "electrical/QUtilsWire.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "shell/IViewWindow.h"
#include "shell/ShellHelpers.h"
#include "views/MyDoc.h"
#include "views/QCommonView.h"
#include "views/QSxeDoc.h"
#include "tools/ToolSupport.h"
#include "views/ViewPanes.h"

namespace Tools {

namespace {

constexpr const wchar_t* kPolyLog = L"QPolyTool";

CString Translate(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

CPoint Offset(const CPoint& p, int dx, int dy) { return CPoint(p.x + dx, p.y + dy); }

CPoint Minus(const CPoint& a, const CPoint& b) { return CPoint(a.x - b.x, a.y - b.y); }

CPoint Plus(const CPoint& a, const CPoint& b) { return CPoint(a.x + b.x, a.y + b.y); }

CPoint At(const QPoly* obj, int i) { return obj->GetPoint(i).ToCPoint(); }

}  // namespace

QPolyTool::QPolyTool(int shape) : CDrawTool(shape) {}

QPoly* QPolyTool::GetObject() const { return m_obj.Get(); }

// Line and polyline give the same kind of object; they differ only in when the tool ends it.
// OnLButtonDown creates nothing when the result is 0.
int QPolyTool::ShapeCode(int toolShape) {
  switch (toolShape) {
    case kShapeLine:
    case kShapePolyline: return CDrawObj::shapePolyline;
    case kShapePolygon: return CDrawObj::shapePolygon;
    case kShapeBezier: return CDrawObj::shapeBezier;
    default: return 0;
  }
}

// The order of the arguments matters for odd distances, as the half is rounded toward b: per
// coordinate, Mid(5, 0) is 2 but Mid(0, 5) is 3.
CPoint QPolyTool::Mid(const CPoint& a, const CPoint& b) { return CPoint(b.x + (a.x - b.x) / 2, b.y + (a.y - b.y) / 2); }

// From 0 toward 10 the result is 2, toward 3 it is 1. The least step of 1 keeps a handle from
// falling on f in either coordinate.
CPoint QPolyTool::Towards(const CPoint& f, const CPoint& g) {
  int qx = (g.x - f.x) / 4;
  int qy = (g.y - f.y) / 4;
  if (qx == 0) qx = 1;
  if (qy == 0) qy = 1;
  return CPoint(f.x + qx, f.y + qy);
}

void QPolyTool::PrepareOutlets(QCommonView* view) {
  auto* diagram = view ? dynamic_cast<QSxeDoc*>(view->GetMyDoc()) : nullptr;
  if (!diagram) return;
  m_pins.clear();
  diagram->PripravVyvody(m_pins);
}

bool QPolyTool::PinAt(QCommonView* view, const CPoint& at, CPoint& pin) const {
  if (!view || m_pins.empty()) return false;
  const int s = QSettings::GetInstance()->Get_WireTool_Sensitivity();
  // The reach grows with the square of the setting and shrinks as the zoom rises: a sensitivity of
  // 4 gives 16 at zoom 100 and 8 at zoom 200. The lower bound of 1 keeps the divisor from being
  // zero.
  const int tolerance = MulDiv(s * s, 100, std::max(1, view->GetZoom()));
  int best = -1;
  int bestDistance = 0;
  for (size_t i = 0; i < m_pins.size(); ++i) {
    const int d = std::abs(m_pins[i].x - at.x) + std::abs(m_pins[i].y - at.y);
    // Distance is the sum of both axes and must be below the tolerance, not equal to it. Of two
    // pins equally near, the earlier in the list wins.
    if (d < tolerance && (best < 0 || d < bestDistance)) {
      best = static_cast<int>(i);
      bestDistance = d;
    }
  }
  if (best < 0) return false;
  pin = m_pins[static_cast<size_t>(best)];
  return true;
}

void QPolyTool::ApplyInitLineSettings(QPoly* obj, QSettings* settings) {
  if (!obj || !settings) return;
  obj->SetLineColor(settings->GetInitLineColor());
  obj->SetLineThickness(settings->GetInitLineThickness());
  const CString head = settings->GetInitLine_Qlin_Head(), body = settings->GetInitLine_Qlin_Body();
  // The line type is set only when both strings are present and Init accepts them; otherwise the
  // object keeps the type it has, with the new colour and thickness.
  if (!head.IsEmpty() && !body.IsEmpty()) {
    QLin lin;
    if (lin.Init(head, body)) obj->SetQLin(lin);
  }
}

// Nodes stand at indexes 0, 3, 6 and so on, with two handles between neighbours. The indexes count
// back from the moving end at n - 1, which is left for the caller to set.
void QPolyTool::AdjustControls(QPoly* curve, const CPoint& s) {
  const int n = curve->GetPointsCount();
  if (n < 4) return;
  if (n < 7) {
    // With a single segment both handles lie on the straight line: for P (0,0) and s (80,40), M is
    // (40,20) and the handles are (30,15) and (50,25).
    const CPoint P = At(curve, n - 4);
    const CPoint M = Mid(P, s);
    curve->SetPointAt(n - 3, Towards(M, P));
    curve->SetPointAt(n - 2, Towards(M, s));
    return;
  }
  // The two handles at the last fixed node Q run parallel to the line from the node
  // before it to the mouse, so the curve passes Q smoothly.
  const CPoint P = At(curve, n - 7);
  const CPoint Q = At(curve, n - 4);
  const CPoint M1 = Mid(P, s);
  // For P (0,0), Q (100,100) and s (200,80), M1 is (100,40), so the handles beside Q become
  // (75,90) and (125,110), on opposite sides of it.
  curve->SetPointAt(n - 5, Plus(Q, Minus(Towards(M1, P), M1)));
  curve->SetPointAt(n - 3, Plus(Q, Minus(Towards(M1, s), M1)));
  const CPoint M2 = Mid(Q, s);
  curve->SetPointAt(n - 2, Towards(M2, s));
}

void QPolyTool::AddClickPoint(QPoly* obj, const CPoint& s) {
  const int n = obj->GetPointsCount();
  if (!IsBezier()) {
    // The moving end is read from the object, not taken from s, because with Ctrl it may stand
    // away from the mouse.
    if (!obj->DejPosledni(&m_lastFixed)) m_lastFixed = s;
    obj->AddPoint(s);
    return;
  }
  m_lastFixed = s;
  // The first click leaves a full segment of four points, its end slightly off the start: a click
  // at (50,50) ends at (53,53). The next mouse move replaces the handles and the end.
  if (n == 1) {
    obj->AddPoint(s);
    obj->AddPoint(Offset(s, 2, 2));
    obj->AddPoint(Offset(s, 3, 3));
  } else if (n == 4) {
    // The second click straightens the first segment between its start and s, then appends three
    // points, making seven.
    const CPoint P = At(obj, 0);
    obj->SetPointAt(1, Towards(P, s));
    obj->SetPointAt(2, Towards(s, P));
    obj->AddPoint(s);
    obj->AddPoint(Offset(s, 1, 1));
    obj->AddPoint(Offset(s, 2, 1));
  } else {
    CPoint u;
    obj->DejPosledni(&u);
    const CPoint C = At(obj, n - 6);
    AdjustControls(obj, s);
    const CPoint M = Mid(C, s);
    // The new handle leaves the node u parallel to the line from C to s. It is a starting value,
    // since AdjustControls sets it again on the next move.
    obj->AddPoint(Plus(u, Minus(Towards(M, s), M)));
    obj->AddPoint(Towards(s, u));
    obj->AddPoint(s);
  }
}

void QPolyTool::Repaint(QCommonView* view, const CRect& before, QPoly* obj) {
  if (!view || !view->GetWindow()) return;
  CRect a = before;
  a.InflateRect(10, 10);
  CRect b = obj->GetInvalidateRect();
  b.InflateRect(10, 10);
  CRect area;
  area.UnionRect(a, b);
  // Together with the 10 above, this leaves a margin of 210 document units around the old and new
  // outlines, added before the conversion to client coordinates.
  area.InflateRect(200, 200);
  view->DocToClientRect(area);
  view->GetWindow()->InvalidateRect(area, true);
}

void QPolyTool::OnLButtonDown(QCommonView* view, UINT flags, const CPoint& point) {
  CDrawTool::OnLButtonDown(view, flags, point);
  if (!view) return;
  // An object left in another document is ended there first.
  if (m_obj.IsSet() && !m_obj.In(view)) EndWork(m_obj.GetDoc(), nullptr, true);
  QPoly* obj = m_obj.Get();
  if (!obj) {
    m_obj.Forget();
    // A curve ends on the pins of the page it is drawn on, turned or undone since the
    // tool was chosen or not.
    if (IsBezier()) PrepareOutlets(view);
  }
  CPoint S = ToDoc(view, point, true);
  CPoint pin;
  if (IsBezier() && PinAt(view, S, pin)) S = pin;

  if (!obj) {
    MyDoc* doc = view->GetMyDoc();
    if (!doc) return;
    Capture(view);
    const int code = ShapeCode(m_drawShape);
    if (!code) {
      LogTool(kPolyLog, 88);
      return;
    }
    obj = new QPoly(CRect(S, S), static_cast<CDrawObj::Shape>(code));
    QSettings* settings = QSettings::GetInstance();
    // New lines and polylines both pass this test, as they share one shape code; polygons and
    // curves keep their defaults.
    if (settings->GetReuseProps() && code == CDrawObj::shapePolyline) ApplyInitLineSettings(obj, settings);
    doc->Add(obj);
    m_obj.Set(doc, obj);
    view->Select(obj);
    obj->AddPoint(S);
    m_lastFixed = S;
  }

  // A line is finished by its second click; the tool stays for the next line.
  if (m_drawShape == kShapeLine && obj->GetPointsCount() == 2) {
    Finish(view, false);
    return;
  }
  // The point count keeps a first click on a pin from ending the curve it has just begun. Nothing
  // is trimmed, because the end is placed on the pin on purpose.
  if (IsBezier() && obj->GetPointsCount() >= 2 && PinAt(view, S, pin)) {
    obj->NastavPosledniBody(pin);
    Finish(view, false);
    PostCommand(view, kCmdSelect);
    return;
  }
  AddClickPoint(obj, S);
  view->InvalidateObject(obj);
  // A corner is no step of its own: the object drawn is one step when it is finished.
}

void QPolyTool::OnLButtonUp(QCommonView*, UINT, const CPoint&) {}

void QPolyTool::OnMouseMove(QCommonView* view, UINT flags, const CPoint& point) {
  if (!view) return;
  if (m_drawShape == kShapeLine) CancelIfOutside(view, point);
  m_ptLast = point;
  const CPoint S = ToDoc(view, point, true);
  if (IsBezier()) {
    CervenyBod& marker = view->GetRedPoint();
    marker.Hide(view);
    CPoint pin;
    if (PinAt(view, S, pin)) marker.Show(view, pin, 1);
  }
  if (m_obj.IsSet() && !m_obj.In(view)) EndWork(m_obj.GetDoc(), nullptr, true);
  QPoly* obj = m_obj.Get();
  if (!obj) {
    m_obj.Forget();
    SetShapeCursor(view, m_drawShape);
    return;
  }
  if (m_hint.IsEmpty()) m_hint = Translate(L"ids_back_to_cancel_segment") + L" " + Translate(L"ids_esc_to_finish_draw");
  // Taken before the points change, so that Repaint also covers the place the object leaves.
  const CRect before = obj->GetInvalidateRect();
  if (IsBezier()) {
    AdjustControls(obj, S);
    obj->NastavPosledniBody(S);
  } else if (flags & MK_CONTROL) {
    CPoint along;
    // When no aligned point can be calculated, the moving end stays where it was.
    if (QUtilsWire::CalcPreviousPoint(along, m_lastFixed, S)) obj->NastavPosledniBody(along);
  } else {
    obj->NastavPosledniBody(S);
  }
  ShowStatusMessage(obj->PrintObjPositionWithAngle() + L"   " + m_hint);
  ShowObjectInPropertyPane(obj);
  obj->RecalcBounds();
  Repaint(view, before, obj);
}

void QPolyTool::TrimLast(QPoly* obj) {
  const int n = obj->GetPointsCount();
  if (obj->IsBezier()) {
    if (n < 7) return;
    const CPoint last = At(obj, n - 1), node = At(obj, n - 4);
    // The limit of 3 covers the offsets AddClickPoint gives a new end: with the node at (50,50)
    // and the end at (52,51), the segment goes and seven points become four.
    if (std::abs(last.x - node.x) <= 3 && std::abs(last.y - node.y) <= 3) obj->RemoveLastPoint(3);
  } else if (n > 2 && At(obj, n - 1) == At(obj, n - 2)) {
    obj->RemoveLastPoint(1);
  }
  obj->RecalcBounds();
}

bool QPolyTool::HasNoSize(QPoly* obj) {
  const int n = obj->GetPointsCount();
  if (n == 0) return true;
  const CPoint first = At(obj, 0);
  // A curve's control points stand a little off its nodes, and its moving end starts a
  // little off the click that fixed the node before (see AddClickPoint).
  const bool curve = obj->IsBezier();
  // For a curve only the nodes are compared. One click at (50,50) leaves nodes at (50,50) and
  // (53,53), which still counts as no size.
  const int step = curve ? 3 : 1, slack = curve ? 3 : 0;
  for (int i = step; i < n; i += step) {
    const CPoint p = At(obj, i);
    if (std::abs(p.x - first.x) > slack || std::abs(p.y - first.y) > slack) return false;
  }
  return true;
}

void QPolyTool::Finish(QCommonView* view, bool trim) {
  QPoly* obj = m_obj.Get();
  MyDoc* doc = m_obj.GetDoc();
  m_obj.Forget();
  if (view) view->GetRedPoint().Hide(view);
  if (!obj || !doc) return;
  // Invalidated before the trim, while the object still includes the segment that may be removed.
  if (view && view->GetMyDoc() == doc) view->InvalidateObject(obj);
  if (trim) TrimLast(obj);
  if (HasNoSize(obj)) {
    RemoveUnfinished(doc, obj, view && view->GetMyDoc() == doc ? view : nullptr);
    return;
  }
  // The finished object is a state of its own: undoing a later change, or redoing,
  // brings it back finished.
  doc->CheckPoint(L"added poly");
}

void QPolyTool::OnLButtonDblClk(QCommonView* view, UINT, const CPoint&) {
  if (m_obj.In(view)) Finish(view, true);
  PostCommand(view, kCmdSelect);
}

void QPolyTool::OnRButtonDown(QCommonView* view, UINT flags, const CPoint& point) { OnLButtonDblClk(view, flags, point); }

void QPolyTool::OnBackspace(QCommonView* view) {
  QPoly* obj = m_obj.In(view);
  if (!obj) return;
  const int n = obj->GetPointsCount();
  if (IsBezier()) {
    // Seven points become four, so the first segment is never taken away; the straight shapes
    // likewise keep two points.
    if (n > 6) obj->RemoveLastPoint(3);
  } else if (n > 2) {
    obj->RemoveLastPoint(1);
    // The point before the new moving end is the fixed one that Ctrl aligns to.
    m_lastFixed = At(obj, obj->GetPointsCount() - 2);
  }
  obj->RecalcBounds();
  CPoint last;
  if (obj->DejPosledni(&last)) {
    // The pointer is moved to the new moving end, so that the next mouse move carries on from
    // there instead of pulling the end back to the old place.
    view->DocToClient(last);
    if (IViewWindow* w = view->GetWindow()) w->SetPointerPos(last);
  }
  view->Invalidate(false);
}

// Returns whether the tool held work for the document, even if the object itself is gone. Without
// record, an object that has a size stays in the document but no step is taken.
bool QPolyTool::EndWork(MyDoc* doc, QCommonView* view, bool record) {
  if (!m_obj.BelongsTo(doc)) return false;
  QPoly* obj = m_obj.Get();
  // The owner is used from here on because doc may be null, as in the call from OnCancel.
  MyDoc* owner = m_obj.GetDoc();
  m_obj.Forget();
  if (view && view->GetMyDoc() == owner) view->GetRedPoint().Hide(view);
  // The moving end left where the last click fixed its point (Esc with no move since)
  // is no run of the object.
  if (obj) TrimLast(obj);
  // Given up before it had a size: nothing was drawn, and nothing is recorded.
  if (obj && HasNoSize(obj)) {
    RemoveUnfinished(owner, obj, view && view->GetMyDoc() == owner ? view : nullptr);
    return true;
  }
  if (obj && record) owner->CheckPoint(L"added poly");
  return true;
}

void QPolyTool::OnCancel(QCommonView* view) {
  EndWork(nullptr, view, true);
  CDrawTool::OnCancel(view);
}

// Lets go of the object without trimming it, removing it or recording a step.
void QPolyTool::ForgetDocument(const MyDoc* doc) {
  if (m_obj.BelongsTo(doc)) m_obj.Forget();
}

}  // namespace Tools

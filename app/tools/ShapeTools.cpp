#include "tools/ShapeTools.h"

#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/IPropertyChanger.h"
#include "drawing/QArc_3_P.h"
#include "drawing/QCircle.h"
#include "electrical/QUtilsWire.h"
#include "foundation/QTranslator.h"
#include "shell/IViewWindow.h"
#include "shell/ShellHelpers.h"
#include "tools/SelectTool.h"
#include "tools/ToolSupport.h"
#include "views/DrawObjHandler.h"
#include "views/MyDoc.h"
#include "views/QCommonView.h"
#include "views/ViewPanes.h"

namespace Tools {

// The first select tool of the list: it drags the corner of a new rectangle-family
// shape.
extern CSelectTool g_selectTool;

// ---- the rectangle tools

CRectTool::CRectTool(int shape) : CDrawTool(shape) {}

QRect* CRectTool::GetShape() const { return m_shape.Get(); }

int CRectTool::ShapeCode(int toolShape) {
  switch (toolShape) {
    case kShapeRoundRect: return CDrawObj::shapeRoundRectangle;
    case kShapeEllipse: return CDrawObj::shapeEllipse;
    case kShapeChord: return CDrawObj::shapeChord;
    case kShapePie: return CDrawObj::shapePie;
    case kShapeArc: return CDrawObj::shapeArc;
    default: return CDrawObj::shapeRectangle;
  }
}

void CRectTool::OnLButtonDown(QCommonView* view, UINT flags, const CPoint& point) {
  CDrawTool::OnLButtonDown(view, flags, point);
  MyDoc* doc = DocumentOf(view);
  if (!doc) return;
  const CPoint S = ToDoc(view, point, true);
  auto* shape = dynamic_cast<QRect*>(doc->AddRect(S, ShapeCode(m_drawShape)));
  if (!shape) return;
  m_shape.Set(doc, shape);
  g_selectTool.BeginResize(5);  // the bottom-right corner follows the mouse
  view->Select(shape);
  Capture(view);
}

void CRectTool::OnLButtonDblClk(QCommonView*, UINT, const CPoint&) {}

void CRectTool::OnMouseMove(QCommonView* view, UINT flags, const CPoint& point) {
  if (!view) return;
  CancelIfOutside(view, point);
  SetShapeCursor(view, m_drawShape);
  if ((flags & MK_LBUTTON) && m_shape.In(view) && g_selectTool.IsPressed()) g_selectTool.OnMouseMove(view, flags, point);
  m_ptLast = point;
}

void CRectTool::OnLButtonUp(QCommonView* view, UINT flags, const CPoint& point) {
  if (!view) return;
  QRect* shape = m_shape.In(view);
  const bool dragging = shape && g_selectTool.IsPressed();
  m_shape.Forget();
  // A shape released before it has a size (a click, or a drag back to where it began)
  // goes without a step, whatever the mouse did on the way.
  if (dragging && shape->IsZeroSize()) {
    g_selectTool.EndPress(view, false);
    RemoveUnfinished(view->GetMyDoc(), shape, view);
    CDrawTool::OnLButtonUp(view, flags, point);
  } else if (dragging) {
    // The select tool records the drag (and makes itself current after a click).
    g_selectTool.OnLButtonUp(view, flags, point);
  } else {
    CDrawTool::OnLButtonUp(view, flags, point);
  }
  // The tool stays current for the next shape and keeps the mouse.
  if (m_nCurrentShape == m_drawShape) Capture(view);
}

bool CRectTool::EndWork(MyDoc* doc, QCommonView* view, bool record) {
  if (!m_shape.BelongsTo(doc)) return false;
  MyDoc* owner = m_shape.GetDoc();
  QRect* shape = m_shape.Get();
  m_shape.Forget();
  QCommonView* shown = view && view->GetMyDoc() == owner ? view : nullptr;
  if (shape && shape->IsZeroSize()) {
    g_selectTool.EndPress(shown, false);
    RemoveUnfinished(owner, shape, shown);
  } else {
    g_selectTool.EndPress(shown, record);
  }
  return true;
}

void CRectTool::OnCancel(QCommonView* view) {
  EndWork(nullptr, view, true);
  CDrawTool::OnCancel(view);
}

void CRectTool::ForgetDocument(const MyDoc* doc) {
  if (m_shape.BelongsTo(doc)) m_shape.Forget();
}

// ---- the circle tool

QCircleTool::QCircleTool() : CDrawTool(kShapeCircle) {}

QCircle* QCircleTool::GetCircle() const { return m_circle.Get(); }

void QCircleTool::Repaint(QCommonView* view, const CRect& before) {
  QCircle* circle = m_circle.Get();
  if (!circle) return;
  InvalidateDocRect(view, before, 100);
  InvalidateDocRect(view, circle->GetInvalidateRect(), 100);
}

void QCircleTool::OnMouseMove(QCommonView* view, UINT, const CPoint& point) {
  if (!view) return;
  SetCursor(view, ShapeCursorResource(kShapeCircle));
  const CPoint R = ToDoc(view, point, false);
  m_ptLast = point;
  // A circle left in another document is ended there first.
  if (m_circle.IsSet() && !m_circle.In(view)) EndWork(m_circle.GetDoc(), nullptr, true);
  QCircle* circle = m_circle.Get();
  if (!circle) {
    m_circle.Forget();
    if (!HasCapture(view)) Capture(view);
    MyDoc* doc = DocumentOf(view);
    circle = doc ? dynamic_cast<QCircle*>(doc->AddCircle(R)) : nullptr;
    if (!circle) return;
    m_circle.Set(doc, circle);
    m_step = 0;
    ClearPropertyPane();
    return;
  }
  CancelIfOutside(view, point);
  if (!m_circle.Get()) return;
  const CRect before = circle->GetInvalidateRect();
  if (m_step == 0) circle->SetCenter(R);
  circle->SetTangent(R);
  RegisterInPropertyPane(circle);
  Repaint(view, before);
}

void QCircleTool::OnLButtonDown(QCommonView* view, UINT, const CPoint&) {
  QCircle* circle = m_circle.In(view);
  if (!circle) return;
  MyDoc* doc = m_circle.GetDoc();
  // The centre click fixes the centre; the circle is one step when its radius is given.
  if (m_step == 0) {
    m_step = 1;
    return;
  }
  m_step = 0;
  m_circle.Forget();
  // A circle without a radius is no shape: it goes, and the select tool is current.
  if (circle->GetRadius() == 0) {
    RemoveUnfinished(doc, circle, view);
    Release(view);
    PostCommand(view, kCmdSelect);
    m_nCurrentShape = kShapeSelect;
    return;
  }
  doc->CheckPoint(L"altered circle");
}

void QCircleTool::OnLButtonUp(QCommonView* view, UINT flags, const CPoint& point) {
  CDrawTool::OnLButtonUp(view, flags, point);
  // A click that gave the select tool back ends the circle begun.
  if (m_nCurrentShape != kShapeCircle) EndWork(nullptr, view, true);
}

bool QCircleTool::EndWork(MyDoc* doc, QCommonView* view, bool) {
  if (!m_circle.BelongsTo(doc)) return false;
  MyDoc* owner = m_circle.GetDoc();
  QCircle* circle = m_circle.Get();
  m_circle.Forget();
  m_step = 0;
  // Never recorded unfinished: it goes without a step.
  RemoveUnfinished(owner, circle, view);
  return true;
}

void QCircleTool::OnCancel(QCommonView* view) { EndWork(nullptr, view, true); }

void QCircleTool::ForgetDocument(const MyDoc* doc) {
  if (!m_circle.BelongsTo(doc)) return;
  m_circle.Forget();
  m_step = 0;
}

// ---- the three-point arc tool

QArc_3_P_Tool::QArc_3_P_Tool() : CDrawTool(kShapeArc3P) {}

QArc_3_P* QArc_3_P_Tool::GetArc() const { return m_arc.Get(); }

void QArc_3_P_Tool::Prepare(QCommonView*) { ShowStatusMessageKey(L"ids_dim_specify_1st_point"); }

void QArc_3_P_Tool::OnMouseMove(QCommonView* view, UINT, const CPoint& point) {
  if (!view) return;
  SetCursor(view, ShapeCursorResource(kShapeArc3P));
  const CPoint R = ToDoc(view, point, false);
  m_ptLast = point;
  if (m_arc.IsSet() && !m_arc.In(view)) EndWork(m_arc.GetDoc(), nullptr, true);
  QArc_3_P* arc = m_arc.Get();
  if (!arc) {
    m_arc.Forget();
    if (!HasCapture(view)) Capture(view);
    MyDoc* doc = DocumentOf(view);
    arc = doc ? dynamic_cast<QArc_3_P*>(doc->AddArc(R)) : nullptr;
    if (!arc) return;
    m_arc.Set(doc, arc);
    arc->SetSelected(true);
    ClearPropertyPane();
    m_step = 0;
    return;
  }
  CancelIfOutside(view, point);
  if (!m_arc.Get()) return;
  const CRect before = arc->GetInvalidateRect();
  if (m_step == 0) arc->Set_Point_1(R);
  if (m_step <= 1) arc->Set_Point_2(R);
  arc->Set_Point_3(R);
  RegisterInPropertyPane(arc);
  InvalidateDocRect(view, before, 100);
  InvalidateDocRect(view, arc->GetInvalidateRect(), 100);
}

void QArc_3_P_Tool::OnLButtonDown(QCommonView* view, UINT, const CPoint&) {
  QArc_3_P* arc = m_arc.In(view);
  if (!arc) return;
  if (m_step == 0) {
    m_step = 1;
    ShowStatusMessageKey(L"ids_dim_specify_2nd_point");
    return;
  }
  if (m_step == 1) {
    m_step = 2;
    ShowStatusMessageKey(L"ids_dim_specify_3rd_point");
    return;
  }
  MyDoc* doc = m_arc.GetDoc();
  m_step = 0;
  m_arc.Forget();
  // Three points in one place are no arc: it goes, and the select tool is current.
  if (arc->GetPoint1() == arc->GetPoint2() && arc->GetPoint2() == arc->GetPoint3()) {
    RemoveUnfinished(doc, arc, view);
    Release(view);
    PostCommand(view, kCmdSelect);
    m_nCurrentShape = kShapeSelect;
    return;
  }
  doc->CheckPoint(L"added arc");
  arc->SetSelected(false);
  view->Invalidate(false);
  ShowStatusMessageKey(L"ids_dim_specify_1st_point");
}

void QArc_3_P_Tool::OnLButtonUp(QCommonView* view, UINT flags, const CPoint& point) {
  CDrawTool::OnLButtonUp(view, flags, point);
  if (m_nCurrentShape != kShapeArc3P) EndWork(nullptr, view, true);
}

bool QArc_3_P_Tool::EndWork(MyDoc* doc, QCommonView* view, bool) {
  if (!m_arc.BelongsTo(doc)) return false;
  MyDoc* owner = m_arc.GetDoc();
  QArc_3_P* arc = m_arc.Get();
  m_arc.Forget();
  m_step = 0;
  RemoveUnfinished(owner, arc, view);
  return true;
}

void QArc_3_P_Tool::OnCancel(QCommonView* view) { EndWork(nullptr, view, true); }

void QArc_3_P_Tool::ForgetDocument(const MyDoc* doc) {
  if (!m_arc.BelongsTo(doc)) return;
  m_arc.Forget();
  m_step = 0;
}

// ---- the point tool

QAddRemovePointTool::QAddRemovePointTool() : CDrawTool(kShapeAddRemovePoint) {}

void QAddRemovePointTool::OnMouseMove(QCommonView* view, UINT, const CPoint& point) {
  if (!view) return;
  if (HasCapture(view))
    CancelIfOutside(view, point);
  else
    Capture(view);
  m_ptLast = point;
  if (m_hint.IsEmpty()) m_hint = QTranslator::GetTranslator()->TranslateString(L"ids_esc_to_default_mode");
  ShowStatusMessage(m_hint);
  const CPoint R = ToDoc(view, point, false);
  const int T = GetHitTolerance(view);
  IViewWindow* window = view->GetWindow();
  auto* poly = dynamic_cast<QPoly*>(view->GetSelection().GetFirstSelected());
  m_action = kNone;
  if (!poly || !view->VerifyPointer(poly)) {
    m_poly.Forget();
    if (window) window->SetCursor(CursorKind::Cross);
    return;
  }
  m_poly.Set(view->GetMyDoc(), poly);
  m_point = R;
  int segment = 0;
  // Only a polygon has a closing edge: a polyline's last and first points are not
  // joined, so no point is added between them.
  const bool edge = poly->IntersectsEdges(R, 2 * T, segment, poly->IsClosed()) != 0;
  int handle = DrawObjHandler::HitTest(poly, R, view, true);
  if (poly->IsWire()) handle = handle % 2 == 1 ? QUtilsWire::WireHandle2LineHandle(handle) : 0;
  if (handle && poly->CanRemovePoint(handle)) {
    SetCursor(view, kCursorRemove);
    m_action = kRemove;
    m_index = handle;
  } else if (edge && !handle) {
    SetCursor(view, kCursorAdd);
    m_action = kAdd;
    m_index = segment;
  } else if (window) {
    // A vertex that must stay offers nothing.
    window->SetCursor(CursorKind::Cross);
  }
}

void QAddRemovePointTool::OnLButtonDown(QCommonView* view, UINT, const CPoint&) {
  QPoly* poly = m_poly.In(view);
  if (!poly || m_index <= 0) return;
  bool changed = false;
  if (m_action == kAdd) {
    view->InvalidateObject(poly);
    const int before = poly->GetPointsCount();
    poly->AddPoint(m_index, m_point);
    changed = poly->GetPointsCount() != before;
  } else if (m_action == kRemove) {
    view->InvalidateObject(poly);
    changed = poly->RemovePoint(m_index);
    if (changed) poly->RecalcBounds();
  }
  if (!changed) return;
  const wchar_t* caption = m_action == kAdd ? L"added point" : L"removed point";
  m_action = kNone;
  view->Invalidate(false);
  ShowObjectInPropertyPane(poly);
  // Each added or removed point is a change of its own: one undo step.
  if (MyDoc* doc = m_poly.GetDoc()) doc->CheckPoint(caption);
}

void QAddRemovePointTool::OnLButtonUp(QCommonView* view, UINT, const CPoint&) {
  if (view && view->GetWindow()) view->GetWindow()->SetCursor(CursorKind::Cross);
  m_action = kNone;
}

void QAddRemovePointTool::ForgetDocument(const MyDoc* doc) {
  if (!m_poly.BelongsTo(doc)) return;
  m_poly.Forget();
  m_action = kNone;
}

}  // namespace Tools

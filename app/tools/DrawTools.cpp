// The tools and their one list. The tools are built here, in this one file, in the
// order of the list: FindTool returns the first tool of a shape, so the order decides
// which of two tools of the same shape answers.
#include "tools/CDrawTool.h"

#include "foundation/QLogger.h"
#include "shell/IViewWindow.h"
#include "tools/ElemTool.h"
#include "tools/SelectTool.h"
#include "views/QCommonView.h"

namespace Tools {

namespace {

void LogTool(const wchar_t* source, int line) {
  QLogger::Log(10, CString(), source, line, QLogger::GetProductVersion());
}

}  // namespace

// ---- the base

std::vector<CDrawTool*> CDrawTool::m_tools;
int CDrawTool::m_nCurrentShape = kShapeSelect;
int CDrawTool::m_nDownFlags = 0;
CPoint CDrawTool::m_ptDown{0, 0};
CPoint CDrawTool::m_ptLast{0, 0};
int CDrawTool::m_nObjectKind = kKindSymbol;

CDrawTool::CDrawTool(int shape) : m_drawShape(shape) { m_tools.push_back(this); }

CDrawTool::~CDrawTool() = default;

CDrawTool* CDrawTool::FindTool(int shape) {
  for (CDrawTool* tool : m_tools)
    if (tool->m_drawShape == shape) return tool;
  return nullptr;
}

void CDrawTool::Capture(QCommonView* view) {
  if (view && view->GetWindow()) view->GetWindow()->SetCapture();
}

void CDrawTool::Release(QCommonView* view) {
  if (view && view->GetWindow()) view->GetWindow()->ReleaseCapture();
}

bool CDrawTool::HasCapture(QCommonView* view) { return view && view->GetWindow() && view->GetWindow()->HasCapture(); }

void CDrawTool::SetCursor(QCommonView* view, int resource) {
  if (view && view->GetWindow()) view->GetWindow()->SetProgramCursor(resource);
}

void CDrawTool::PostCommand(QCommonView* view, UINT command) {
  if (view && view->GetWindow()) view->GetWindow()->PostCommand(command);
}

CPoint CDrawTool::ToDoc(QCommonView* view, const CPoint& point, bool snap) {
  CPoint p = point;
  if (view) view->ClientToDoc(p, snap);
  return p;
}

void CDrawTool::OnLButtonDown(QCommonView* view, UINT flags, const CPoint& point) {
  Capture(view);
  m_nDownFlags = static_cast<int>(flags);
  m_ptDown = point;
  m_ptLast = point;
}

void CDrawTool::OnRButtonDown(QCommonView*, UINT, const CPoint&) {}

void CDrawTool::OnLButtonDblClk(QCommonView*, UINT, const CPoint&) {}

void CDrawTool::OnLButtonUp(QCommonView* view, UINT, const CPoint& point) {
  Release(view);
  if (point == m_ptDown) m_nCurrentShape = kShapeSelect;
}

void CDrawTool::OnRButtonUp(QCommonView*, UINT, const CPoint&) {}

void CDrawTool::OnMouseMove(QCommonView*, UINT, const CPoint& point) { m_ptLast = point; }

void CDrawTool::OnEditProperties(QCommonView*) {}

void CDrawTool::OnCancel(QCommonView*) { m_nCurrentShape = kShapeSelect; }

void CDrawTool::OnBackspace(QCommonView*) {}

void CDrawTool::Prepare(QCommonView*) {}

void CDrawTool::CancelIfOutside(QCommonView* view, const CPoint& point) {
  if (point.x >= 0 && point.y >= 0) return;
  OnCancel(view);
  PostCommand(view, kCmdSelect);
  Release(view);
}

int CDrawTool::ShapeCursorResource(int shape) {
  switch (shape) {
    case kShapeLine: return 188;
    case kShapeRoundRect: return 191;
    case kShapeEllipse: return 190;
    case kShapeCircle: return 312;
    case kShapePolygon: return 194;
    case kShapePolyline: return 198;
    case kShapeBezier: return 193;
    case kShapeChord: return 195;
    case kShapePie: return 196;
    case kShapeArc: return 192;
    case kShapeArc3P: return 350;
    default: return 189;
  }
}

void CDrawTool::SetShapeCursor(QCommonView* view, int shape) { SetCursor(view, ShapeCursorResource(shape)); }

int CDrawTool::GetHitTolerance(QCommonView* view) {
  if (!view || view->GetZoom() <= 0) return 6;
  return 600 / view->GetZoom() + 1;
}

// ---- the select tool

CSelectTool::CSelectTool() : CDrawTool(kShapeSelect) {}

void CSelectTool::OnLButtonDown(QCommonView* view, UINT flags, const CPoint& point) {
  CDrawTool::OnLButtonDown(view, flags, point);
}

void CSelectTool::OnLButtonDblClk(QCommonView*, UINT, const CPoint&) {}

void CSelectTool::OnLButtonUp(QCommonView* view, UINT flags, const CPoint& point) {
  CDrawTool::OnLButtonUp(view, flags, point);
}

void CSelectTool::OnMouseMove(QCommonView* view, UINT flags, const CPoint& point) {
  CDrawTool::OnMouseMove(view, flags, point);
}

void CSelectTool::OnEditProperties(QCommonView*) {}

void CSelectTool::BeginMove(const CPoint& docPoint) {
  m_mode = kMoving;
  m_lastPoint = docPoint;
}

void CSelectTool::ClearHilite(QCommonView* view) { m_hilite.Clear(view); }

void CSelectTool::ShowMoveStatus(QCommonView*) {}

void CSelectTool::ToggleOutline(QCommonView*) {}

}  // namespace Tools

// ---- the emphasis of the object under the mouse

void QHiliteManager::Show(QCommonView*, CDrawObj*) {}

void QHiliteManager::Clear(QCommonView*) {
  m_state = 0;
  m_obj = nullptr;
}

void QHiliteManager::InvalidateArea(QCommonView*, CDrawObj*) {}

namespace Tools {

// ---- the pan tool

QPanTool::QPanTool() : CDrawTool(kShapePan) {}

void QPanTool::OnMouseMove(QCommonView* view, UINT, const CPoint& point) {
  if (!view) {
    LogTool(L"drawtool", __LINE__);
    return;
  }
  if (IViewWindow* w = view->GetWindow()) w->SetCursor(CursorKind::Hand);
  view->PanBy(CSize(m_ptLast.x - point.x, m_ptLast.y - point.y));
  m_ptLast = point;
}

void QPanTool::OnLButtonUp(QCommonView* view, UINT, const CPoint&) { Release(view); }

// ---- the list, in its order

CSelectTool g_selectTool;   // 1, shape 0
QPanTool g_panTool;         // 2, shape 1
// 3 .. 8: the rectangle tools, shapes 5, 6, 7, 17, 18, 19
// 9: the text tool, shape 12
// 10: the outlet tool, shape 21
// 11: the paste tool, shape 16
// 12 .. 15: the polyline tools, shapes 9, 10, 11, 4
// 16: the junction tool, shape 3
// 17: the cable tool, shape 22
// 18: the circle tool, shape 8
// 19: the three-point arc tool, shape 20
// 20 .. 22: the dimension tools, shapes 25, 26, 27
// 23: the copy-style tool, shape 24
// 24: the add-or-remove-point tool, shape 23
CSelectTool g_selectTool2;  // 25, shape 0: driven by the symbol tool, never found by shape
QElemTool g_elemTool(kShapeSymbol);   // 26, shape 13: library symbols and gates
QElemTool g_trafoTool(kShapeTrafo);   // 27, shape 15: transformers
// 28: the second junction tool, shape 3
// 29: the wire tool, shape 2

}  // namespace Tools

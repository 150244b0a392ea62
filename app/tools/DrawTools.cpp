// The tools and their one list. The tools are built here, in this one file, in the
// order of the list: FindTool returns the first tool of a shape, so the order decides
// which of two tools of the same shape answers.
#include "tools/CDrawTool.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <unordered_set>

#include "KeyState.h"
#include "documents/CSoucastky.h"
#include "documents/QDocShared.h"
#include "documents/QWiresOnPins.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/QDim.h"
#include "drawing/QFreeText.h"
#include "drawing/QLin.h"
#include "electrical/CElem.h"
#include "electrical/QLink.h"
#include "electrical/QWires.h"
#include "electrical/Spoj.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QSettingsWires.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsMath.h"
#include "shell/IShellUi.h"
#include "shell/IViewWindow.h"
#include "shell/ShellHelpers.h"
#include "tools/DimTools.h"
#include "tools/ElemTool.h"
#include "tools/PlaceTools.h"
#include "tools/PolyTool.h"
#include "tools/SelectTool.h"
#include "tools/ShapeTools.h"
#include "tools/TextTool.h"
#include "tools/WireTool.h"
#include "views/DrawObjHandler.h"
#include "views/MyDoc.h"
#include "views/QCommonView.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"
#include "views/ViewPanes.h"

namespace {
// Defined with the wire ends that follow a moving symbol, below.
void FollowLateEnds(MyDoc* doc);
void AddMovingCover(const std::vector<CDrawObj*>& objects, CRect& area);
}  // namespace

namespace Tools {

void LogTool(const wchar_t* source, int line) {
  QLogger::Log(10, CString(), source, line, QLogger::GetProductVersion());
}

namespace {

CString Translate(const wchar_t* key) {
  QTranslator* tr = QTranslator::GetTranslator();
  return tr ? tr->TranslateString(key) : CString(key);
}

// The pins of the page's symbols that a wire's run lies over, other than at its ends, each
// as its symbol's reference and number ("-K1 1"). A wire's run over a pin looks joined to
// it, yet only a wire's end joins a pin.
std::set<CString> PinsUnderRun(const CSpoj* wire, QDocShared* page) {
  std::set<CString> out;
  if (!wire || !page || !page->IsDiagramPage() || wire->GetPointsCount() < 2) return out;
  std::vector<CPoint> run;
  for (int i = 0; i < wire->GetPointsCount(); ++i) run.push_back(wire->GetPoint(i).ToCPoint());
  CRect box(run.front(), run.front());
  for (const CPoint& p : run) {
    box.left = std::min(box.left, p.x);
    box.right = std::max(box.right, p.x);
    box.top = std::min(box.top, p.y);
    box.bottom = std::max(box.bottom, p.y);
  }
  std::vector<CElem*> symbols;
  page->GetAllCElems(symbols);
  std::vector<CPoint> pins;
  for (CElem* symbol : symbols) {
    pins.clear();
    symbol->GetVyvody(pins);
    for (size_t k = 0; k < pins.size(); ++k) {
      const CPoint pin = pins[k];
      if (pin.x < box.left || pin.x > box.right || pin.y < box.top || pin.y > box.bottom) continue;
      if (pin == run.front() || pin == run.back()) continue;
      for (size_t i = 1; i < run.size(); ++i)
        if (QUtilsWire::PointOnAbscissa(run[i - 1], pin, run[i])) {
          out.insert(symbol->GetRefText() + FormatString(L" %d", static_cast<int>(k + 1)));
          break;
        }
    }
  }
  return out;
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

void CDrawTool::OnCancel(QCommonView* view) {
  if (view) view->SetConnectionPreview(nullptr);
  m_nCurrentShape = kShapeSelect;
}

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

bool DocumentHolds(const MyDoc* doc, const CDrawObj* obj) { return doc && obj && doc->VerifyPointer(obj); }

MyDoc* DocumentOf(const QCommonView* view) { return view ? view->GetMyDoc() : nullptr; }

bool CDrawTool::EndWork(MyDoc*, QCommonView*, bool) { return false; }

void CDrawTool::ForgetDocument(const MyDoc*) {}

void CDrawTool::EndUnfinished(MyDoc* doc, QCommonView* view, bool record) {
  bool ended = false;
  bool currentEnded = false;
  CDrawTool* current = GetCurrentTool();
  for (CDrawTool* tool : m_tools) {
    if (!tool->EndWork(doc, view, record)) continue;
    ended = true;
    if (tool == current) currentEnded = true;
  }
  if (currentEnded) m_nCurrentShape = kShapeSelect;
  if (ended && view && (!doc || DocumentOf(view) == doc)) {
    Release(view);
    view->GetRedPoint().Hide(view);
    view->Invalidate(false);
  }
}

std::vector<CDrawObj*> CDrawTool::UnplacedIn(const MyDoc* doc) {
  std::vector<CDrawObj*> held;
  if (!doc) return held;
  for (const CDrawTool* tool : m_tools)
    if (CDrawObj* obj = tool->GetUnplaced(doc); obj && std::find(held.begin(), held.end(), obj) == held.end())
      held.push_back(obj);
  return held;
}

UnplacedSetAside::UnplacedSetAside(MyDoc* doc) {
  QDocShared* model = doc ? doc->GetDocShared() : nullptr;
  if (!model) return;
  for (CDrawObj* obj : CDrawTool::UnplacedIn(doc)) {
    const QLayersCollection& layers = model->GetLayers();
    for (int i = 0; i < layers.GetCount(); ++i) {
      CSoucastky* list = layers.GetAt(i)->GetObjects();
      const int at = list->Find(obj);
      if (at < 0) continue;
      list->RemoveAt(at);
      m_aside.push_back({list, at, obj});
      break;
    }
  }
}

UnplacedSetAside::~UnplacedSetAside() {
  for (auto it = m_aside.rbegin(); it != m_aside.rend(); ++it) it->list->InsertAt(it->index, it->obj);
}

void CDrawTool::ForgetDocumentEverywhere(const MyDoc* doc) {
  if (!doc) return;
  for (CDrawTool* tool : m_tools) tool->ForgetDocument(doc);
}

void CDrawTool::ForgetOverlays(const QCommonView*) {}

void CDrawTool::ForgetOverlaysEverywhere(const QCommonView* view) {
  if (!view) return;
  for (CDrawTool* tool : m_tools) tool->ForgetOverlays(view);
}

// ---- the select tool

namespace {

bool IsF6Held() { return IsKeyHeld(VK_F1 + 5); }

// The handle of the object under the client point: handles are 12 by 12 pixel squares
// about their points, the highest number tested first; 0 for none. A turned object's
// handles are drawn in its own frame, so the point is taken into that frame first.
int HandleAt(QCommonView* view, CDrawObj* obj, const CPoint& client) {
  if (!view || !obj) return 0;
  CPoint doc = client;
  view->ClientToDoc(doc, false);
  return DrawObjHandler::HitTest(obj, doc, view, true);
}

// The selected objects of the current layer, in drawing order.
std::vector<CDrawObj*> SelectedObjects(MyDoc* doc) {
  std::vector<CDrawObj*> out;
  CSoucastky* list = doc ? doc->GetObjectsFromCurrentLayer() : nullptr;
  if (!list) return out;
  for (int i = 0; i < list->GetCount(); ++i)
    if (CDrawObj* obj = list->GetAt(i); obj && obj->GetSelected()) out.push_back(obj);
  return out;
}

CString OffsetText(const CPoint& from, const CPoint& to) {
  CString text;
  text.Format(L"<%s   %s>", static_cast<const wchar_t*>(QUtilsConvert::FormatPositionDecimal(to.x - from.x)),
              static_cast<const wchar_t*>(QUtilsConvert::FormatPositionDecimal(to.y - from.y)));
  return text;
}

}  // namespace

CSelectTool::CSelectTool() : CDrawTool(kShapeSelect) {}

void CSelectTool::OnLButtonDown(QCommonView* view, UINT flags, const CPoint& point) {
  if (!view) return;
  m_hilite.Clear(view);
  m_moved = false;
  m_mode = kIdle;
  MyDoc* doc = view->GetMyDoc();
  const CPoint S = ToDoc(view, point, true);
  const CPoint R = ToDoc(view, point, false);
  const bool ctrl = (flags & MK_CONTROL) != 0;
  const bool shift = (flags & MK_SHIFT) != 0;
  const bool both = ctrl && shift;
  // Shift and Ctrl each add an object to the selection or take it out, as elsewhere on
  // the desktop.
  const bool add = ctrl || shift;
  m_deselectOnClick = nullptr;

  // A handle of the one selected object.
  if (view->GetSelection().IsSingleSelection()) {
    CDrawObj* obj = view->GetSelection().GetFirstSelected();
    if (const int h = HandleAt(view, obj, point)) {
      m_nHandle = h;
      auto* symbol = dynamic_cast<CElem*>(obj);
      if (symbol)
        symbol->RecalcOriginalRatio();
      else if (auto* dim = dynamic_cast<QDim*>(obj))
        dim->Position_Label(true);
      m_mode = kResizing;
      obj->SetWireMoving(1, h);
      if (symbol) symbol->SetSizing(true);
    }
  }

  if (m_mode == kIdle) {
    if (CDrawObj* obj = doc ? doc->ObjectAt(R, GetHitTolerance(view)) : nullptr) {
      m_pressPoint = S;
      m_mode = kMoving;
      m_duplicated = false;
      m_showOffset = true;
      if (!obj->GetSelected() || both) view->Select(obj, add, false, true);
      else if (add) m_deselectOnClick = obj;
      if (both) {
        m_mode = kIdle;
        return;
      }
      ViewPanes().SelectInExplorer(obj);
      if (!obj->Move_Allowed() && !ctrl && !IsF6Held()) {
        m_mode = kIdle;
        return;
      }
      int count = 0;
      m_outlineRect = view->GetSelectionRect(&count);
      m_outline = 0;
      if (count > 4) {
        m_outline = 1;
        ToggleOutline(view);
      }
      // Wires moved without a symbol leave their pins and may come onto another circuit:
      // the circuits are noted to name what they join.
      m_wireJoins.reset();
      m_pinsUnder.clear();
      const std::vector<CDrawObj*> moving = SelectedObjects(doc);
      if (!moving.empty() && std::none_of(moving.begin(), moving.end(), [](CDrawObj* o) { return o->IsCElem(); }) &&
          std::any_of(moving.begin(), moving.end(), [](CDrawObj* o) { return o->IsWire(); })) {
        m_wireJoins = std::make_shared<QWiresOnPins>();
        m_wireJoins->Gather(moving, doc->GetSnap().ToInt_Rounded());
        for (CDrawObj* o : moving)
          if (auto* wire = o->IsWire() ? dynamic_cast<CSpoj*>(o) : nullptr)
            m_pinsUnder.emplace_back(wire, PinsUnderRun(wire, doc->GetDocShared()));
      }
      if (auto* symbol = dynamic_cast<CElem*>(obj)) {
        ElemHandler::SetMoving(view, symbol, true);
        for (CDrawObj* other : SelectedObjects(doc))
          if (auto* s = dynamic_cast<CElem*>(other); s && s != symbol) ElemHandler::SetMoving(view, s, true, true);
      }
    }
  }

  if (m_mode == kIdle) {
    if (!(flags & (MK_SHIFT | MK_CONTROL))) view->Select(nullptr);
    m_mode = kRubberBand;
    view->ToggleFocusRect(CRect(point, point));
  }

  m_lastPoint = S;
  Capture(view);
  m_nDownFlags = static_cast<int>(flags);
  m_ptDown = point;
  m_ptLast = point;
  m_pressed = true;
}

void CSelectTool::ToggleOutline(QCommonView* view) {
  CRect r = m_outlineRect;
  view->DocToClientRect(r);
  view->ToggleFocusRect(r);
}

void CSelectTool::OnMouseMove(QCommonView* view, UINT flags, const CPoint& point) {
  if (!view || !view->IsCurrentLayerVisible()) return;
  IViewWindow* window = view->GetWindow();
  if (!window || !window->GetClientRect().PtInRect(point)) return;
  MyDoc* doc = view->GetMyDoc();
  const CPoint S = ToDoc(view, point, !(flags & MK_SHIFT));
  const CPoint R = ToDoc(view, point, false);

  if (!window->HasCapture()) {
    if (m_nCurrentShape == kShapeSelect && view->GetSelection().IsSingleSelection()) {
      CDrawObj* obj = view->GetSelection().GetFirstSelected();
      if (const int h = HandleAt(view, obj, point)) {
        window->SetCursor(obj->GetHandleCursor(h));
        return;
      }
    }
    CDrawObj* obj = doc ? doc->ObjectAt(R, GetHitTolerance(view)) : nullptr;
    if (!obj) {
      m_hilite.Clear(view);
      window->SetCursor(CursorKind::Arrow);
    } else {
      window->SetCursor(obj->GetHoveredCursor());
      m_hilite.Show(view, obj);
    }
    return;
  }

  if (m_mode == kRubberBand) {
    CRect old(m_ptDown, m_ptLast);
    old.NormalizeRect();
    view->ToggleFocusRect(old);
    CRect now(m_ptDown, point);
    now.NormalizeRect();
    view->ToggleFocusRect(now);
    m_ptLast = point;
    return;
  }

  if (m_mode == kMoving) {
    const CSize delta(S.x - m_lastPoint.x, S.y - m_lastPoint.y);
    if (delta.cx == 0 && delta.cy == 0) return;
    if ((flags & MK_CONTROL) && (flags & MK_LBUTTON) && !m_duplicated) {
      m_duplicated = true;
      view->CloneSelection();
    }
    if (m_outline) {
      ToggleOutline(view);
      m_outlineRect.OffsetRect(delta);
      ToggleOutline(view);
    }
    const bool single = view->GetSelection().IsSingleSelectionInPage();
    const std::vector<CDrawObj*> moving = SelectedObjects(doc);
    // Only what the moving objects, their texts and the wires that follow them cover
    // before and after the move is drawn anew.
    CRect area(0, 0, 0, 0);
    AddMovingCover(moving, area);
    for (CDrawObj* obj : moving) {
      if (single && obj->HasLink() && !IsF6Held()) break;
      QCommonView::MoveWithSatellites(obj, delta, doc ? doc->GetObjectsFromCurrentLayer() : nullptr);
      m_moved = true;
    }
    FollowLateEnds(doc);
    AddMovingCover(moving, area);
    ShowMoveStatus(view);
    if (!area.IsRectEmpty()) {
      view->DocToClientRect(area);
      // The trackers of selected objects stand out of their rectangles.
      area.InflateRect(100, 100);
      window->InvalidateRect(area, true);
    }
    auto* symbol = single ? dynamic_cast<CElem*>(view->GetSelection().GetFirstSelected()) : nullptr;
    if (!symbol || !doc || !doc->TryConnectSymbol(symbol, view)) view->SetConnectionPreview(nullptr);
    m_lastPoint = S;
    m_ptLast = point;
    return;
  }

  if (m_mode == kResizing) {
    CDrawObj* obj = view->GetSelection().GetFirstSelected();
    if (!obj) return;
    CRect before = obj->GetInvalidateRect();
    view->DocToClientRect(before);
    before.InflateRect(250, 250);
    obj->MoveHandleTo(m_nHandle, S, (flags & MK_CONTROL) ? 1 : 0);
    window->InvalidateRect(before, true);
    if (IPropertyChanger* pc = ViewPanes().GetPropertyChanger()) obj->Update_Points_In_Properties_Panel(pc);
    window->Update();
    CString text = obj->PrintObjPosition();
    if (m_nCurrentShape != kShapeSelect) {
      if (m_hint.IsEmpty()) m_hint = Translate(L"ids_esc_to_finish_draw");
      text += L"   " + m_hint;
    }
    ShowStatusMessage(text, false);
    m_moved = true;
    window->SetCursor(obj->GetHandleCursor(m_nHandle));
    m_ptLast = point;
  }
}

void CSelectTool::ShowMoveStatus(QCommonView* view) {
  if (CDrawObj* obj = view->GetSelection().GetSingleSelectedObject()) {
    if (obj->IsCText() && !obj->IsFreeText()) return;
    CString text = obj->PrintObjPosition();
    if (m_showOffset) text += L" " + OffsetText(m_pressPoint, m_lastPoint);
    ShowStatusMessage(text, false);
    if (IPropertyChanger* pc = ViewPanes().GetPropertyChanger()) obj->Update_Points_In_Properties_Panel(pc);
  } else {
    ShowStatusMessage(OffsetText(m_pressPoint, m_lastPoint), false);
  }
}

void CSelectTool::OnLButtonUp(QCommonView* view, UINT, const CPoint& point) {
  if (!view) return;
  m_pressed = false;
  m_hilite.Clear(view);
  view->SetConnectionPreview(nullptr);
  MyDoc* doc = view->GetMyDoc();
  IViewWindow* window = view->GetWindow();
  int count = 0;
  bool connected = false;
  std::vector<CString> joints, overPins;
  if (window && window->HasCapture()) {
    if (m_mode == kRubberBand) {
      CRect band(m_ptDown, m_ptLast);
      band.NormalizeRect();
      view->ToggleFocusRect(band);
      view->SelectWithinRect(band, true);
      count = view->GetSelection().GetSelectedCount() == 1 ? 1 : 0;
      band.InflateRect(50, 50);
      window->InvalidateRect(band, true);
    } else if (m_mode == kMoving || m_mode == kResizing) {
      if (doc) doc->UpdateAllViews(nullptr);
      count = view->GetSelection().GetSelectedCount();
      if (m_mode == kMoving) {
        m_showOffset = false;
        if (m_outline) {
          ToggleOutline(view);
          m_outline = 0;
        }
        if (CSoucastky* list = doc ? doc->GetObjectsFromCurrentLayer() : nullptr) {
          // Connecting a symbol may cut wires: walk a copy of the list. The move and the
          // connections it makes are one undo step.
          // Which of them the list still holds is learnt anew after each step that may
          // change it (a symbol that stops moving, a connection), not by a walk of the
          // page for every object.
          std::vector<CDrawObj*> objects;
          std::unordered_set<const CDrawObj*> held;
          auto learn = [&] {
            held.clear();
            for (int i = 0; i < list->GetCount(); ++i) held.insert(list->GetAt(i));
          };
          for (int i = 0; i < list->GetCount(); ++i) objects.push_back(list->GetAt(i));
          learn();
          for (CDrawObj* obj : objects) {
            if (!held.count(obj)) continue;
            if (auto* symbol = dynamic_cast<CElem*>(obj)) {
              const bool wasMoving = symbol->GetMoving() != 0;
              ElemHandler::SetMoving(view, symbol, false);
              const bool connects = symbol->GetSelected();
              if (connects && doc->AutoConnect(symbol, true, false)) connected = true;
              if (wasMoving || connects) learn();
            }
            if (held.count(obj)) obj->Normalize();
          }
        }
        window->Invalidate(false);
      } else if (CDrawObj* obj = view->GetSelection().GetFirstSelected()) {
        auto* symbol = dynamic_cast<CElem*>(obj);
        if (point == m_ptDown && obj->IsZeroSize()) {
          doc->Remove(obj);
          symbol = nullptr;
          window->Invalidate(false);
        }
        if (symbol) symbol->SetSizing(false);
      }
      // The ends of an arc, chord or pie that was moved or resized come onto its ellipse
      // within the step: Undo and Redo give them where they are shown.
      if (m_moved && count == 1)
        if (auto* rect = dynamic_cast<QRect*>(view->GetSelection().GetFirstSelected())) rect->RecalcAngles();
      if (m_moved && doc && m_mode == kMoving && m_wireJoins) {
        m_wireJoins->Follow();
        joints = m_wireJoins->GetJoints();
        // Wires put down with their run over pins they do not end on are named too: the
        // sheet shows them joined, the netlist does not.
        for (const auto& [wire, before] : m_pinsUnder) {
          if (!doc->VerifyPointer(wire)) continue;
          for (const CString& pin : PinsUnderRun(wire, doc->GetDocShared()))
            if (!before.count(pin)) overPins.push_back(pin);
        }
      }
      if (m_moved && doc)
        doc->CheckPoint(L"resized or moved");
      else if (connected && doc)
        doc->CheckPoint(L"auto-connect");
    }
  }
  // A selected object clicked with Shift or Ctrl, and not dragged, leaves the selection.
  bool deselected = false;
  if (CDrawObj* obj = m_deselectOnClick) {
    m_deselectOnClick = nullptr;
    if (m_mode == kMoving && !m_moved && !m_duplicated && doc && doc->VerifyPointer(obj) && obj->GetSelected()) {
      view->Select(obj, true, false, true);
      count = view->GetSelection().GetSelectedCount();
      deselected = true;
    }
  }
  m_moved = false;
  m_wireJoins.reset();
  m_pinsUnder.clear();
  // The press is over: later moves draw no band or outline of it, also when the mouse
  // is still captured by another tool.
  const bool wasMoving = m_mode == kMoving && !deselected;
  m_mode = kIdle;
  if (count == 0) {
    ViewPanes().SelectInExplorer(nullptr);
  } else if (count == 1) {
    CDrawObj* obj = view->GetSelection().GetFirstSelected();
    ViewPanes().SelectInExplorer(obj);
    const bool click = std::abs(m_ptDown.x - m_ptLast.x) + std::abs(m_ptDown.y - m_ptLast.y) < 10;
    if (wasMoving && click && obj) {
      // A click on a link follows it. The capture goes first: following may ask the
      // user or turn the page.
      if (auto* link = dynamic_cast<QLink*>(obj)) {
        Release(view);
        view->GoToReference(link->GetLinkPage(ToDoc(view, point, false)), link->GetLinkName());
        return;
      }
      auto* text = dynamic_cast<QFreeText*>(obj);
      auto* diagram = dynamic_cast<QSxeView*>(view);
      if (text && diagram && !text->GetLink().IsEmpty()) {
        const CString target = text->GetLink();
        Release(view);
        diagram->FollowLink(target);
        return;
      }
    }
  }
  Release(view);
  if (point == m_ptDown) m_nCurrentShape = kShapeSelect;
  QCommonView::TellJoinedCircuits(joints);
  if (!overPins.empty()) {
    CString text = Translate(L"ids_wire_over_pins") + L"\n";
    for (const CString& pin : overPins) text += L"\n" + pin;
    text += L"\n\n" + Translate(L"ids_circuits_joined_undo");
    ShellUi().MessageBox(text, MB_OK | MB_ICONWARNING);
  }
}

void CSelectTool::OnLButtonDblClk(QCommonView* view, UINT flags, const CPoint& point) {
  MyDoc* doc = view ? view->GetMyDoc() : nullptr;
  if (!doc) return;
  CDrawObj* obj = doc->ObjectAt(ToDoc(view, point, false), GetHitTolerance(view));
  if (flags & MK_SHIFT) {
    if (obj) view->Deselect(obj);
    return;
  }
  ViewPanes().OpenObjectProperties(obj);
}

void CSelectTool::OnEditProperties(QCommonView*) {}

void CSelectTool::OnCancel(QCommonView* view) {
  EndPress(view, true);
  CDrawTool::OnCancel(view);
}

void CSelectTool::EndPress(QCommonView* view, bool record) {
  if (m_pressed && view) {
    m_pressed = false;
    MyDoc* doc = view->GetMyDoc();
    if (m_mode == kRubberBand) {
      CRect band(m_ptDown, m_ptLast);
      band.NormalizeRect();
      view->ToggleFocusRect(band);
    } else if (m_mode == kMoving) {
      if (m_outline) {
        ToggleOutline(view);
        m_outline = 0;
      }
      m_showOffset = false;
      if (CSoucastky* list = doc ? doc->GetObjectsFromCurrentLayer() : nullptr)
        for (int i = 0; i < list->GetCount(); ++i)
          if (auto* symbol = dynamic_cast<CElem*>(list->GetAt(i))) ElemHandler::SetMoving(view, symbol, false);
    } else if (m_mode == kResizing) {
      if (auto* symbol = dynamic_cast<CElem*>(view->GetSelection().GetFirstSelected())) symbol->SetSizing(false);
    }
    if (m_moved && doc && record) doc->CheckPoint(L"resized or moved");
    m_moved = false;
    m_wireJoins.reset();
    m_pinsUnder.clear();
    m_mode = kIdle;
  }
}

void CSelectTool::BeginMove(const CPoint& docPoint) {
  m_mode = kMoving;
  m_lastPoint = docPoint;
  m_moved = false;
}

void CSelectTool::BeginResize(int handle) {
  m_nHandle = handle;
  m_mode = kResizing;
  m_moved = false;
  m_pressed = true;
}

void CSelectTool::ClearHilite(QCommonView* view) { m_hilite.Clear(view); }

}  // namespace Tools

// ---- the emphasis of the object under the mouse

void QHiliteManager::InvalidateArea(QCommonView* view, CDrawObj* obj) {
  if (!view || !obj || !view->GetWindow()) return;
  CRect r = obj->GetInvalidateRect();
  if (obj->IsCText()) r.InflateRect(10, 10);
  view->DocToClientRect(r);
  if (r.Width() == 0) r.InflateRect(150, 0);
  if (r.Height() == 0) r.InflateRect(0, 150);
  r.InflateRect(3, 3);
  view->GetWindow()->InvalidateRect(r, true);
}

void QHiliteManager::Show(QCommonView* view, CDrawObj* obj) {
  if (!view || !obj || !view->VerifyPointer(obj)) return;
  if (m_state == 3 && m_obj == obj) return;
  if (m_state == 3 && m_obj && m_obj != obj && view->VerifyPointer(m_obj)) {
    m_obj->SetEmphasized(0);
    InvalidateArea(view, m_obj);
  }
  m_state = 3;
  m_obj = obj;
  obj->SetEmphasized(1);
  InvalidateArea(view, obj);
}

void QHiliteManager::Clear(QCommonView* view) {
  if (m_state == 3 && m_obj) {
    if (view && view->VerifyPointer(m_obj)) {
      m_obj->SetEmphasized(0);
      InvalidateArea(view, m_obj);
    }
  }
  m_obj = nullptr;
  m_state = 0;
}

// ---- the wire ends that follow a moving symbol

namespace {

// A wire end on a pin of a dragged symbol that another wire's end segment took along
// (two wires leaving one pin): that segment hands on sideways moves only.
struct LateEnd {
  CElem* symbol;
  size_t pin;
  CSpoj* wire;
  bool first;
  smerycary c1;
  smerycary c2;
};

std::vector<LateEnd>& LateEnds() {
  static std::vector<LateEnd> ends;
  return ends;
}

// Brings the late ends onto their pins, once the symbols and the other ends have moved.
void AddMovingCover(const std::vector<CDrawObj*>& objects, CRect& area) {
  auto take = [&area](CDrawObj* obj) {
    if (!obj) return;
    CRect r = obj->GetInvalidateRect();
    r.NormalizeRect();
    area = area.IsRectEmpty() ? r : (area | r);
  };
  auto takeWithTexts = [&take](CDrawObj* obj) {
    if (!obj) return;
    take(obj);
    std::vector<CDrawObj*> satellites;
    obj->GetSatelittes(satellites);
    for (CDrawObj* s : satellites) take(s);
  };
  for (CDrawObj* obj : objects) {
    takeWithTexts(obj);
    // The wire ends and lines that the object drags along.
    if (const auto* follows = dynamic_cast<const QWires*>(obj)) {
      for (const QEndPoint& end : follows->GetWireEnds()) takeWithTexts(end.GetSpoj());
      for (const QWires::PolyEnd& end : follows->GetPolyEnds()) takeWithTexts(end.first);
    }
  }
  for (const LateEnd& e : LateEnds()) takeWithTexts(e.wire);
}

void FollowLateEnds(MyDoc* doc) {
  if (!doc || LateEnds().empty()) return;
  // Which of the symbols and wires the page still holds, learnt in one walk of it.
  std::unordered_set<const CDrawObj*> present;
  for (const LateEnd& e : LateEnds()) {
    present.insert(e.symbol);
    present.insert(e.wire);
  }
  doc->KeepReached(present);
  for (const LateEnd& e : LateEnds()) {
    if (!present.count(e.symbol) || !present.count(e.wire) || e.wire->GetPointsCount() < 2) continue;
    std::vector<CPoint> pins;
    e.symbol->GetVyvody(pins);
    if (e.pin >= pins.size()) continue;
    const CPoint now = e.wire->GetEndingPoint(e.first);
    if (now == pins[e.pin]) continue;
    e.wire->ShapeWire(nullptr, e.first ? 1 : e.wire->GetPointsCount(), e.c1, e.c2, pins[e.pin].x - now.x,
                      pins[e.pin].y - now.y);
  }
}

}  // namespace

void ElemHandler::SetMoving(QCommonView* view, CElem* symbol, bool moving, bool together) {
  if (!symbol || (symbol->GetMoving() != 0) == moving) return;
  symbol->SetMovingInternal(moving ? 1 : 0);
  // The ends gathered for a drag are for that drag only: kept, they would drag wires
  // that have since been detached or deleted the next time the symbol moves.
  auto& lateEnds = LateEnds();
  // Ends brought back to where they were before the drags that bent their wires: each
  // wire runs as it ran then.
  if (!moving) {
    for (const QEndPoint& end : symbol->GetWireEnds())
      if (CSpoj* wire = end.GetSpoj()) wire->TakeBackRouteBeforeBend();
    for (const LateEnd& e : lateEnds)
      if (e.symbol == symbol) e.wire->TakeBackRouteBeforeBend();
  }
  lateEnds.erase(std::remove_if(lateEnds.begin(), lateEnds.end(), [symbol](const LateEnd& e) { return e.symbol == symbol; }),
                 lateEnds.end());
  if (!moving) {
    symbol->CleanUpWires();
    return;
  }
  auto* doc = view ? dynamic_cast<QSxeDoc*>(view->GetMyDoc()) : nullptr;
  QDocShared* page = doc ? doc->GetDocShared() : nullptr;
  if (!page) return;
  symbol->CleanUpWires();
  std::vector<CPoint> pins;
  symbol->GetVyvody(pins);
  if (pins.empty()) {
    Tools::LogTool(L"ElemHandler", __LINE__);
    return;
  }
  // The wire ends taken by the symbols that started moving before this one in the same
  // drag stay taken: cleared, a wire between two of them would hand a tap on it on twice.
  if (!together) page->ClearWireMovers();
  std::vector<CSpoj*> wires;
  page->GetAllWiresFromCurrentLayer(wires);
  std::vector<QPoly*> curves;
  if (CSoucastky* list = page->GetObjectsFromCurrentLayer())
    for (int i = 0; i < list->GetCount(); ++i)
      if (auto* curve = dynamic_cast<QPoly*>(list->GetAt(i)); curve && curve->IsBezier()) curves.push_back(curve);
  for (const CPoint& pin : pins) {
    for (CSpoj* wire : wires) {
      if (wire->GetSelected()) continue;
      smerycary first = smer_undetermined, second = smer_undetermined;
      if (const int index = wire->TestPoint(pin, first, second)) {
        wire->NoteRouteBeforeBend();
        symbol->AddWireEnd(QEndPoint(wire, index, first, second));
      }
    }
    for (QPoly* curve : curves) {
      if (curve->GetSelected() || curve->GetPointsCount() < 2) continue;
      if (curve->GetEndingPoint(true) == pin) symbol->AddPolyEnd(curve, true);
      if (curve->GetEndingPoint(false) == pin) symbol->AddPolyEnd(curve, false);
    }
  }
  // Two wires leaving one pin: the end segment of the wire taken first takes the other
  // wire's end along, but only sideways. That end is brought onto the pin after each move.
  for (size_t index = 0; index < pins.size(); ++index)
    for (CSpoj* wire : wires) {
      const int n = wire->GetPointsCount();
      if (wire->GetSelected() || n < 2) continue;
      for (bool first : {true, false}) {
        const CPoint end = wire->GetEndingPoint(first);
        const CPoint& pin = pins[index];
        if (std::abs(end.x - pin.x) + std::abs(end.y - pin.y) >= CSpoj::kEndTolerance) continue;
        const auto& taken = symbol->GetWireEnds();
        if (std::any_of(taken.begin(), taken.end(),
                        [&](const QEndPoint& e) { return e.wire == wire && (e.index == 1) == first; }))
          continue;
        wire->NoteRouteBeforeBend();
        LateEnd late{symbol, index, wire, first, smer_undetermined, smer_undetermined};
        wire->GetSmery(first ? 0 : n - 1, &late.c1, &late.c2);
        LateEnds().push_back(late);
      }
    }
}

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

// ---- the wire tool

namespace {

constexpr const wchar_t* kWireLog = L"QWireTool";

QSxeDoc* DiagramOf(QCommonView* view) { return view ? dynamic_cast<QSxeDoc*>(view->GetMyDoc()) : nullptr; }

int Manhattan(const CPoint& a, const CPoint& b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

bool StrictlyBetween(int v, int a, int b) { return (v > a && v < b) || (v > b && v < a); }

// Whether the run between the two points lies along one segment of the wire: a wire drawn
// there would only cover that wire and join it nowhere.
bool RunsAlong(const CSpoj* wire, const CPoint& from, const CPoint& to) {
  for (int i = 1; i < wire->GetPointsCount(); ++i) {
    const CPoint a = wire->GetPoint(i - 1).ToCPoint(), b = wire->GetPoint(i).ToCPoint();
    auto on = [&a, &b](const CPoint& p) {
      const long long cross = static_cast<long long>(b.x - a.x) * (p.y - a.y) -
                              static_cast<long long>(b.y - a.y) * (p.x - a.x);
      return cross == 0 && p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
             p.y <= std::max(a.y, b.y);
    };
    if (on(from) && on(to)) return true;
  }
  return false;
}

// A right-angled wire of two points whose last segment cannot be reshaped onto the end
// (it slopes) reaches the end through one corner: first along the way the segment was
// heading (horizontal when it leant that way, else vertical), then straight onto the end.
void RouteWithCorner(CSpoj* wire, const CPoint& end) {
  if (!wire) return;
  if (wire->GetPointsCount() != 2) {
    wire->NastavPosledniBody(end);
    return;
  }
  const CPoint start = wire->GetPoint(0).ToCPoint();
  const CPoint heading = wire->GetPoint(1).ToCPoint();
  if (start.x == end.x || start.y == end.y) {
    wire->NastavPosledniBody(end);
    return;
  }
  const bool horizontalFirst = std::abs(heading.x - start.x) >= std::abs(heading.y - start.y);
  wire->NastavPosledniBody(horizontalFirst ? CPoint(end.x, start.y) : CPoint(start.x, end.y));
  wire->AddPoint(end);
}

// The right-angled wire's moving end: the point brought onto the horizontal or the
// vertical line through the fixed point, whichever the way to it leans to; false when the
// point is the fixed point.
bool OnAxisFrom(const CPoint& fixed, const CPoint& to, CPoint& end) {
  if (to == fixed) return false;
  end = std::abs(to.x - fixed.x) >= std::abs(to.y - fixed.y) ? CPoint(to.x, fixed.y) : CPoint(fixed.x, to.y);
  return true;
}

// The right-angled wire's corner before its moving end: the last fixed point b slides
// along the line of the segment a-b until the end c lies straight across from it. When
// a-b has no direction of its own, the corner is taken so that the last run leans as the
// way from b to c does. When c lies on that line the corner is c itself and b stays.
void CornerTowards(const CPoint& a, const CPoint& b, const CPoint& c, CPoint& corner, CPoint& end) {
  end = c;
  bool horizontal;
  if (a.y == b.y && a.x != b.x)
    horizontal = true;
  else if (a.x == b.x && a.y != b.y)
    horizontal = false;
  else
    horizontal = std::abs(c.x - b.x) < std::abs(c.y - b.y);
  corner = horizontal ? CPoint(c.x, b.y) : CPoint(b.x, c.y);
  if (corner == c) corner = b;
}

}  // namespace

QWireTool::QWireTool() : CDrawTool(kShapeWire) {}

void QWireTool::ReachPoint(QCommonView* view, const CPoint& S) {
  if (!HoldsWire(view)) return;
  view->InvalidateObject(m_wire);
  m_movingEnd = S;
  if (m_orthogonal) {
    CPoint third;
    if (!m_wire->DejPredPredPosledni(&third)) {
      LogTool(kWireLog, 432);
      third = m_lastFixed;
    }
    CPoint corner, end;
    CornerTowards(third, m_lastFixed, S, corner, end);
    m_wire->NastavPosledniBody(corner, end);
  } else {
    m_wire->NastavPosledniBody(S);
  }
  view->InvalidateObject(m_wire);
}

bool QWireTool::HoldsWire(QCommonView* view) const {
  MyDoc* doc = view ? view->GetMyDoc() : nullptr;
  return m_wire && doc && doc->VerifyPointer(m_wire);
}

void QWireTool::Prepare(QCommonView* view) {
  QSxeDoc* doc = DiagramOf(view);
  if (!doc) {
    LogTool(kWireLog, 48);
    return;
  }
  m_startKind = 0;
  m_pins.clear();
  doc->PripravVyvody(m_pins);
}

int QWireTool::SnapToConnection(QCommonView* view, CPoint& candidate, const CPoint& pointer) {
  if (!view) {
    LogTool(kWireLog, 471);
    return 0;
  }
  if (!HoldsWire(view)) return 0;
  CervenyBod& marker = view->GetRedPoint();
  marker.Hide(view);
  const int s = QSettings::GetInstance()->Get_WireTool_Sensitivity();
  const int tolerance = MulDiv(s * s, 100, std::max(1, view->GetZoom()));

  // Pins: the nearest to the pointer within the tolerance, the first of equals. Once the
  // wire has left its start, the pin it starts on is no end for it: a click beside it
  // turns a corner instead of ending the wire where it began, with no length.
  const bool started = m_step >= 2 && m_wire->GetPointsCount() > 0;
  const CPoint origin = started ? m_wire->GetPoint(0).ToCPoint() : CPoint();
  int best = -1;
  for (size_t i = 0; i < m_pins.size(); ++i) {
    if (started && m_pins[i] == origin) continue;
    const int d = Manhattan(m_pins[i], pointer);
    if (d < tolerance && (best < 0 || d < Manhattan(m_pins[static_cast<size_t>(best)], pointer)))
      best = static_cast<int>(i);
  }
  if (best >= 0) {
    candidate = m_pins[static_cast<size_t>(best)];
    marker.Show(view, candidate, 1);
    return 1;
  }

  // Vertices of the page's wires. While the first segment is drawn only vertices in
  // line with the start count.
  CPoint start, last;
  bool haveStart = true;
  if (m_step == 2 && !m_wire->DejPredPosledni(start, last)) {
    LogTool(kWireLog, 568);
    haveStart = false;
  }
  for (CSpoj* wire : m_pageWires) {
    const int n = wire->GetPointsCount();
    for (int i = 0; i < n; ++i) {
      const CPoint v = wire->GetPoint(i).ToCPoint();
      bool hit;
      if (m_step == 2)
        hit = haveStart && ((v.x == start.x && v.x == candidate.x && std::abs(v.y - candidate.y) < 10) ||
                            (v.y == start.y && v.y == candidate.y && std::abs(v.x - candidate.x) < 10));
      else
        hit = Manhattan(v, candidate) < tolerance;
      if (!hit) continue;
      // The first segment laid along the wire it starts on reaches it nowhere new.
      if (m_step == 2 && started && RunsAlong(wire, origin, v)) continue;
      candidate = v;
      marker.Show(view, candidate, 2);
      return (i == 0 || i == n - 1) ? 3 : 2;
    }
  }

  // Segments of the page's wires.
  for (CSpoj* wire : m_pageWires) {
    const int n = wire->GetPointsCount();
    for (int i = 1; i < n; ++i) {
      const CPoint a = wire->GetPoint(i - 1).ToCPoint();
      const CPoint b = wire->GetPoint(i).ToCPoint();
      bool hit = false;
      CPoint on = candidate;
      if (a.x == b.x && std::abs(candidate.x - a.x) < 4 && StrictlyBetween(candidate.y, a.y, b.y)) {
        on.x = a.x;
        hit = true;
      } else if (a.y == b.y && std::abs(candidate.y - a.y) < 4 && StrictlyBetween(candidate.x, a.x, b.x)) {
        on.y = a.y;
        hit = true;
      } else {
        int distance = 0;
        CPoint foot;
        if (QUtilsMath::Nearest_Point_On_Line(pointer, a, b, distance, foot) && distance < 4) {
          on = foot;
          hit = true;
        }
      }
      // The first segment laid along the wire it starts on (the pointer beside that wire,
      // the right-angled run on it) joins it nowhere: no connection, no dot.
      if (!hit || (m_step == 2 && started && RunsAlong(wire, origin, on))) continue;
      candidate = on;
      marker.Show(view, candidate, 2);
      return 2;
    }
  }
  marker.Hide(view);
  return 0;
}

void QWireTool::OnMouseMove(QCommonView* view, UINT flags, const CPoint& point) {
  if (!view) return;
  SetCursor(view, m_orthogonal ? 109 : 349);
  CPoint S = ToDoc(view, point, !(flags & MK_SHIFT));
  const CPoint R = ToDoc(view, point, false);

  // A wire this diagram page does not hold (the page was turned, or the pointer is in
  // the view of another diagram) is left as drawn, or dropped when it has no point yet;
  // a new one starts here.
  if (m_wire && !HoldsWire(view) && DiagramOf(view)) {
    if (m_doc && m_doc != view->GetMyDoc()) m_doc->DropUnstartedWire();
    m_wire = nullptr;
    m_pageWires.clear();
  }
  if (!m_wire) {
    Capture(view);
    QSxeDoc* doc = DiagramOf(view);
    if (!doc) {
      LogTool(kWireLog, 313);
      return;
    }
    // The page may have changed since the tool was chosen (turned, undone): the pins
    // and wires to snap to are those of the page now.
    doc->Priprav_Zlomy(m_pageWires);
    m_pins.clear();
    doc->PripravVyvody(m_pins);
    auto* wire = new CSpoj(CRect(S, S));
    QSettings* settings = QSettings::GetInstance();
    if (settings->GetReuseProps()) {
      wire->SetLineColor(settings->GetInitWireColor());
      wire->SetLineThickness(settings->GetInitWireThickness());
      const CString head = settings->GetInitWire_Qlin_Head(), body = settings->GetInitWire_Qlin_Body();
      if (!head.IsEmpty() && !body.IsEmpty()) {
        QLin lin;
        if (lin.Init(head, body)) wire->SetQLin(lin);
      }
    }
    doc->AddWire(wire);
    m_wire = wire;
    m_doc = doc;
    m_step = 0;
    ShowStatusMessageKey(L"ids_spoj1");
  }

  switch (m_step) {
    case 0:
    case 1: {
      CancelIfOutside(view, point);
      if (!m_wire) return;
      CPoint candidate = S;
      int kind = SnapToConnection(view, candidate, R);
      if (!kind) {
        candidate = R;
        kind = SnapToConnection(view, candidate, R);
      }
      if (kind) {
        m_lastFixed = candidate;
        m_startKind = kind;
        if (m_step == 0) ShowStatusMessageKey(L"ids_spoj2");
        m_step = 1;
      } else if (m_step == 0) {
        ShowStatusMessageKey(L"ids_spoj1");
      }
      break;
    }
    case 2: {
      CPoint candidate = m_movingEnd;
      if (SnapToConnection(view, candidate, R))
        ShowStatusMessageKey(L"ids_spoj2");
      else
        ShowStatusMessageKeys(L"ids_spoj3", L"   ", L"ids_back_to_cancel_segment");
      if (!HoldsWire(view)) break;
      if (m_orthogonal) {
        CPoint end;
        if (OnAxisFrom(m_lastFixed, S, end)) {
          view->InvalidateObject(m_wire);
          m_movingEnd = end;
          m_wire->NastavPosledniBody(end);
          view->InvalidateObject(m_wire);
        }
      } else {
        view->InvalidateObject(m_wire);
        m_movingEnd = S;
        m_wire->NastavPosledniBody(S);
        view->InvalidateObject(m_wire);
      }
      break;
    }
    case 3: {
      CPoint candidate = S;
      int kind = SnapToConnection(view, candidate, R);
      if (!kind) {
        candidate = R;
        kind = SnapToConnection(view, candidate, R);
      }
      if (kind) S = candidate;
      if (kind)
        ShowStatusMessageKey(L"ids_spoj2");
      else
        ShowStatusMessageKey(L"ids_spoj3");
      ReachPoint(view, S);
      break;
    }
    default:
      ShowStatusPrompt(0);
      break;
  }
  m_ptLast = point;
}

void QWireTool::Finish(QCommonView* view) {
  // A point taken twice (the two presses of a double click, a click where the last one
  // was) is one corner: the finished wire has no run of no length.
  if (m_wire && HoldsWire(view)) {
    std::vector<CPoint> kept;
    for (const QPoint& p : m_wire->GetPoints())
      if (kept.empty() || kept.back() != p.ToCPoint()) kept.push_back(p.ToCPoint());
    const int count = m_wire->GetPointsCount();
    if (kept.size() >= 2 && static_cast<int>(kept.size()) < count) {
      m_wire->RemoveLastPoint(count);
      for (const CPoint& p : kept) m_wire->AddPoint(p);
      m_wire->Setup_Wire_Labels(CSpoj::Update);
    }
  }
  // A wire whose end joins the run of a numbered wire (a T-junction) puts a dot there: that
  // wire's number is placed anew, clear of the dot.
  if (m_wire && HoldsWire(view) && m_wire->GetPointsCount() >= 2) {
    for (bool first : {true, false}) {
      const CPoint p = m_wire->GetEndingPoint(first);
      for (CSpoj* other : m_pageWires) {
        if (other == m_wire || other->GetWireName().IsEmpty()) continue;
        for (int i = 1; i < other->GetPointsCount(); ++i) {
          const CPoint a = other->GetPoint(i - 1).ToCPoint(), b = other->GetPoint(i).ToCPoint();
          const bool on = (a.x == b.x && p.x == a.x && StrictlyBetween(p.y, a.y, b.y)) ||
                          (a.y == b.y && p.y == a.y && StrictlyBetween(p.x, a.x, b.x));
          if (!on) continue;
          view->InvalidateObject(other);
          other->Setup_Wire_Labels(CSpoj::Update);
          view->InvalidateObject(other);
          break;
        }
      }
    }
  }
  m_wire = nullptr;
  m_nCurrentShape = kShapeSelect;
  m_step = 4;
  view->GetRedPoint().Hide(view);
  if (MyDoc* doc = view->GetMyDoc()) doc->CheckPoint(L"wire finished");
  // The finished wire gets its line in the explorer (an unstarted wire has none).
  view->UpdateExplorer();
  ShowStatusPrompt(0);
  RestartWireTool(view);
}

void QWireTool::OnLButtonDown(QCommonView* view, UINT flags, const CPoint& point) {
  if (!m_wire || !view) return;
  if (!HoldsWire(view)) {
    LogTool(kWireLog, 71);
    return;
  }
  const CPoint S = ToDoc(view, point, !(flags & MK_SHIFT));
  const CPoint R = ToDoc(view, point, false);
  CervenyBod& marker = view->GetRedPoint();
  switch (m_step) {
    case 0:
      break;
    case 1:
      ShowStatusMessageKeys(L"ids_spoj3", L"   ", L"ids_back_to_cancel_segment");
      m_step = 2;
      if (m_startKind == 2) m_wire->SetWireShape(m_wire->GetWireShape() | 1);
      m_wire->AddPoint(m_lastFixed);
      m_wire->AddPoint(R);
      m_movingEnd = R;
      m_wire->SetIs_connected_first(true);
      break;
    case 2: {
      const int kind = marker.IsShown();
      if (kind != 0 && m_movingEnd != m_lastFixed) {
        m_movingEnd = marker.GetPoint();
        // The reshaped wire is drawn anew where it was and where it now runs.
        view->InvalidateObject(m_wire);
        if (m_orthogonal) {
          if (!m_wire->PrepareAndCallShapeWire(3, m_movingEnd)) RouteWithCorner(m_wire, m_movingEnd);
        } else {
          m_wire->NastavPosledniBody(m_movingEnd);
        }
        view->InvalidateObject(m_wire);
        if (kind == 2) {
          if (MergeWithWire(view, m_wire, 0)) {
            Finish(view);
            return;
          }
          m_wire->SetWireShape(m_wire->GetWireShape() | 2);
        }
        m_wire->SetIs_connected_last(true);
        m_wire->Setup_Wire_Labels(CSpoj::Update);
        m_wire->Set_Sloping(!m_orthogonal);
        AdoptWireNames(view, m_wire);
        Finish(view);
        return;
      }
      m_lastFixed = m_movingEnd;
      m_wire->AddPoint(R);
      m_step = 3;
      break;
    }
    case 3: {
      int kind = marker.IsShown();
      CPoint target = marker.GetPoint();
      if (!kind) {
        target = R;
        kind = SnapToConnection(view, target, R);
      }
      if (kind == 0) {
        m_wire->AddPoint(S);
        m_lastFixed = S;
        break;
      }
      // The wire ends on the connection the click was taken to, whatever the last move
      // left of it.
      if (m_wire->GetEndingPoint(false) != target) ReachPoint(view, target);
      CSpoj* wire = m_wire;
      wire->SetIs_connected_last(true);
      wire->Setup_Wire_Labels(CSpoj::Update);
      wire->Set_Sloping(!m_orthogonal);
      AdoptWireNames(view, wire);
      m_step = 4;
      if (kind == 2) wire->SetWireShape(wire->GetWireShape() | 2);
      view->InvalidateObject(wire);
      MergeEnds(view, wire);
      Finish(view);
      return;
    }
    default:
      break;
  }
  view->InvalidateObject(m_wire);
}

void QWireTool::OnRButtonDown(QCommonView* view, UINT flags, const CPoint& point) {
  if (!view) return;
  if (!m_wire) {
    LogTool(kWireLog, 234);
    return;
  }
  if (m_step == 0 || m_step == 1) {
    if (!HoldsWire(view)) return;
    const CPoint S = ToDoc(view, point, !(flags & MK_SHIFT));
    m_wire->AddPoint(S);
    m_wire->AddPoint(S);
    m_step = 2;
    m_wire->SetIs_connected_first(false);
    m_lastFixed = S;
    m_movingEnd = S;
    return;
  }
  if ((m_step == 2 || m_step == 3) && HoldsWire(view)) {
    CSpoj* wire = m_wire;
    wire->SetIs_connected_last(false);
    wire->Set_Sloping(!m_orthogonal);
    if (!MergeWithWire(view, wire, 1) && !MergeWithWire(view, wire, 0)) {
      wire->Setup_Wire_Labels(CSpoj::Update);
      AdoptWireNames(view, wire);
    }
    // A joined wire is a change like any other: it gets its undo step too.
    Finish(view);
  }
}

void QWireTool::OnLButtonDblClk(QCommonView* view, UINT flags, const CPoint& point) {
  if (!HoldsWire(view)) return;
  // Before the wire has begun there is nothing to end: a double click then starts no
  // wire where the next one would otherwise run from.
  if (m_step < 2) return;
  if (m_wire->GetPointsCount() > 2) m_wire->RemoveLastPoint(1);
  OnRButtonDown(view, flags, point);
}

void QWireTool::OnLButtonUp(QCommonView*, UINT, const CPoint&) {}

void QWireTool::OnBackspace(QCommonView* view) {
  if (!HoldsWire(view) || m_wire->GetPointsCount() < 2) return;
  const int n = m_wire->GetPointsCount();
  if (n == 2) {
    OnCancel(view);
    PostCommand(view, kCmdSelect);
    return;
  }
  view->InvalidateObject(m_wire);
  m_wire->RemoveLastPoint(1);
  CPoint beforeLast, last;
  if (m_wire->DejPredPosledni(beforeLast, last)) {
    m_lastFixed = beforeLast;
    CPoint client = last;
    view->DocToClient(client);
    if (IViewWindow* w = view->GetWindow()) w->SetPointerPos(client);
  }
  if (n == 3) m_step = 2;
  view->Invalidate(false);
}

void QWireTool::OnCancel(QCommonView* view) {
  if (m_wire) {
    CSpoj* wire = m_wire;
    m_wire = nullptr;
    if (MyDoc* doc = view ? view->GetMyDoc() : nullptr; doc && doc->VerifyPointer(wire)) doc->Remove(wire);
  }
  m_pageWires.clear();
  if (view) {
    view->GetRedPoint().Hide(view);
    // The mouse is free again: kept, it would hand the select tool moves as if dragged.
    Release(view);
  }
  m_nCurrentShape = kShapeSelect;
}

void QWireTool::ForgetPageWire(const CDrawObj* obj) {
  std::erase_if(m_pageWires, [obj](const CSpoj* w) { return static_cast<const CDrawObj*>(w) == obj; });
}

bool QWireTool::EndWork(MyDoc* doc, QCommonView*, bool) {
  if (!m_wire || (doc && doc != m_doc)) return false;
  if (m_doc) m_doc->DropUnstartedWire();
  m_wire = nullptr;
  m_pageWires.clear();
  return false;
}

void QWireTool::ForgetDocument(const MyDoc* doc) {
  if (!doc || doc != m_doc) return;
  m_wire = nullptr;
  m_pageWires.clear();
  m_doc = nullptr;
}

void QWireTool::RestartWireTool(QCommonView* view) {
  PostCommand(view, m_orthogonal ? kCmdWireOrthogonal : kCmdWireSloping);
}

bool QWireTool::MergeWithWire(QCommonView* view, CSpoj* wire, int end) {
  MyDoc* doc = view ? view->GetMyDoc() : nullptr;
  if (!doc || !wire || wire->GetPointsCount() < 2) return false;
  const CPoint P = wire->GetEndingPoint(end == 1);
  for (const CPoint& pin : m_pins)
    if (pin == P) return false;
  int counted = 0;
  CSpoj* target = nullptr;
  bool targetFirst = false;
  for (CSpoj* other : m_pageWires) {
    if (other == wire || !doc->VerifyPointer(other) || other->GetPointsCount() < 2) continue;
    bool first;
    if (other->GetEndingPoint(true) == P)
      first = true;
    else if (other->GetEndingPoint(false) == P)
      first = false;
    else
      continue;
    if (++counted == 2) return false;
    // An end with a dot is connected to the middle of another wire: joined there, it
    // would become an inner point and that connection would be lost.
    if (!(other->GetWireShape() & (first ? 1 : 2))) {
      target = other;
      targetFirst = first;
    }
  }
  if (counted != 1 || !target) return false;
  const int n = wire->GetPointsCount();
  const bool append = !targetFirst;
  if (end == 0) {
    for (int i = n - 2; i >= 0; --i) target->Add_Or_Insert_Point(wire->GetPoint(i).ToCPoint(), append);
  } else {
    for (int i = 1; i < n; ++i) target->Add_Or_Insert_Point(wire->GetPoint(i).ToCPoint(), append);
  }
  // The target's joined end now lies where this wire's other end does: it takes over
  // that end's connection and dot, and its labels follow.
  const bool farFirst = end == 0;
  const bool connected = farFirst ? wire->Is_connected_first() : wire->Is_connected_last();
  const bool dot = (wire->GetWireShape() & (farFirst ? 1 : 2)) != 0;
  const int bit = targetFirst ? 1 : 2;
  if (targetFirst)
    target->SetIs_connected_first(connected);
  else
    target->SetIs_connected_last(connected);
  target->SetWireShape(dot ? (target->GetWireShape() | bit) : (target->GetWireShape() & ~bit));
  target->Normalize();
  target->Setup_Wire_Labels(CSpoj::Update);
  view->InvalidateObject(target);
  doc->Remove(wire);
  m_wire = nullptr;
  return true;
}

bool QWireTool::MergeEnds(QCommonView* view, CSpoj* wire) {
  return MergeWithWire(view, wire, 1) || MergeWithWire(view, wire, 0);
}

void QWireTool::AdoptWireNames(QCommonView* view, CSpoj* wire) {
  if (!QSettingsWires::Get_Adopt_Attached_Wire_Names() || !wire || wire->GetPointsCount() < 2) return;
  auto nameAt = [&](const CPoint& p) -> CString {
    for (CSpoj* other : m_pageWires) {
      if (other == wire) continue;
      const int n = other->GetPointsCount();
      for (int i = 1; i < n; ++i) {
        const CPoint a = other->GetPoint(i - 1).ToCPoint(), b = other->GetPoint(i).ToCPoint();
        bool hit = (a.x == b.x && std::abs(p.x - a.x) < 4 && StrictlyBetween(p.y, a.y, b.y)) ||
                   (a.y == b.y && std::abs(p.y - a.y) < 4 && StrictlyBetween(p.x, a.x, b.x));
        int distance = 0;
        CPoint foot;
        if (!hit) hit = QUtilsMath::Nearest_Point_On_Line(p, a, b, distance, foot) && distance < 4;
        if (hit) return other->GetWireName();
      }
    }
    return CString();
  };
  CString name = nameAt(wire->GetEndingPoint(true));
  if (name.IsEmpty()) name = nameAt(wire->GetEndingPoint(false));
  if (!name.IsEmpty()) wire->SetWireName(name);
  if (view) view->UpdateExplorer();
}

// ---- the junction tool

QJunctionTool::QJunctionTool() : CDrawTool(kShapeJunction) {}

void QJunctionTool::Prepare(QCommonView* view) {
  m_found = false;
  m_crossings.clear();
  m_page = nullptr;
  if (MyDoc* doc = view ? view->GetMyDoc() : nullptr) {
    doc->PrepareIntersections(m_crossings);
    m_page = doc->GetDocShared();
  }
}

void QJunctionTool::OnMouseMove(QCommonView* view, UINT, const CPoint& point) {
  if (!view) return;
  if (!HasCapture(view)) Capture(view);
  CancelIfOutside(view, point);
  // The crossings are those of the page shown: another page (turned since the tool was
  // chosen, or another document's) gets its own.
  if (MyDoc* doc = view->GetMyDoc(); doc && doc->GetDocShared() != m_page) Prepare(view);
  SetCursor(view, 109);
  const CPoint R = ToDoc(view, point, false);
  m_point = R;
  view->GetRedPoint().Hide(view);
  m_found = false;
  for (const CPoint& c : m_crossings) {
    if (Manhattan(c, R) < 100) {
      m_point = c;
      m_found = true;
      view->GetRedPoint().Show(view, c, 2);
      break;
    }
  }
  m_ptLast = point;
}

void QJunctionTool::OnLButtonDown(QCommonView* view, UINT, const CPoint&) {
  if (!m_found || !view) return;
  MyDoc* doc = view->GetMyDoc();
  if (!doc) return;
  // Only on a crossing the page still has (it may have been undone since the list).
  std::vector<CPoint> crossings;
  doc->PrepareIntersections(crossings);
  if (std::find(crossings.begin(), crossings.end(), m_point) == crossings.end()) {
    m_crossings = std::move(crossings);
    m_found = false;
    view->GetRedPoint().Hide(view);
    return;
  }
  doc->AddJunction(m_point);
  doc->CheckPoint(L"new junction inserted");
  view->GetRedPoint().Hide(view);
  m_found = false;
  PostCommand(view, kCmdSelect);
}

void QJunctionTool::OnLButtonUp(QCommonView* view, UINT, const CPoint&) { Release(view); }

void QJunctionTool::OnCancel(QCommonView*) {}

// ---- the list, in its order

CSelectTool g_selectTool;   // 1, shape 0
QPanTool g_panTool;         // 2, shape 1
CRectTool g_rectTool(kShapeRect);            // 3
CRectTool g_roundRectTool(kShapeRoundRect);  // 4
CRectTool g_ellipseTool(kShapeEllipse);      // 5
CRectTool g_chordTool(kShapeChord);          // 6
CRectTool g_pieTool(kShapePie);              // 7
CRectTool g_arcTool(kShapeArc);              // 8
QTextTool g_textTool;                        // 9, shape 12
QOutletTool g_outletTool;                    // 10, shape 21
QPasteTool g_pasteTool;                      // 11, shape 16
QPolyTool g_polygonTool(kShapePolygon);    // 12
QPolyTool g_polylineTool(kShapePolyline);  // 13
QPolyTool g_bezierTool(kShapeBezier);      // 14
QPolyTool g_lineTool(kShapeLine);          // 15
QJunctionTool g_junctionTool;  // 16, shape 3
QCableTool g_cableTool;        // 17, shape 22
QCircleTool g_circleTool;   // 18, shape 8
QArc_3_P_Tool g_arc3PTool;  // 19, shape 20
QDimToolLinear g_dimLinearTool;   // 20, shape 25
QDimToolAligned g_dimAlignedTool; // 21, shape 26
QDimToolCircle g_dimCircleTool;   // 22, shape 27
QCopyStyleTool g_copyStyleTool;   // 23, shape 24
QAddRemovePointTool g_pointTool;  // 24, shape 23
CSelectTool g_selectTool2;  // 25, shape 0: driven by the symbol tool, never found by shape
QElemTool g_elemTool(kShapeSymbol);   // 26, shape 13: library symbols and gates
QElemTool g_trafoTool(kShapeTrafo);   // 27, shape 15: transformers
QJunctionTool g_junctionTool2;        // 28, shape 3: never found by shape
QWireTool g_wireTool;                 // 29, shape 2

}  // namespace Tools

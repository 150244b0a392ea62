#include "tools/PlaceTools.h"

#include <algorithm>

#include "documents/CSoucastky.h"
#include "documents/QDocSxe.h"
#include "drawing/DrawRect.h"
#include "electrical/CElem.h"
#include "electrical/QCable.h"
#include "electrical/QCableSymbol.h"
#include "electrical/QSpojSegment.h"
#include "electrical/QUtilsWire.h"
#include "electrical/Spoj.h"
#include "reports/WireWithElemsRecord.h"
#include "shell/CAppCore.h"
#include "shell/IViewWindow.h"
#include "shell/ShellHelpers.h"
#include "tools/SelectTool.h"
#include "tools/ToolSupport.h"
#include "views/MyDoc.h"
#include "views/QCommonView.h"
#include "views/QSxeDoc.h"

namespace Tools {

// The first select tool of the list: it moves the outlet being placed and the pasted
// objects.
extern CSelectTool g_selectTool;

namespace {

bool InClient(QCommonView* view, const CPoint& point) {
  IViewWindow* window = view ? view->GetWindow() : nullptr;
  return !window || window->GetClientRect().PtInRect(point);
}

}  // namespace

// ---- the paste tool

bool QPasteTool::m_bPasting = false;

QPasteTool::QPasteTool() : CDrawTool(kShapePaste) {}

void QPasteTool::Prepare(QCommonView* view) {
  EndWork(nullptr, view, true);
  ResetPasting();
  m_doc = nullptr;
  m_pasted = 0;
  m_dropped = false;
  m_armed = true;
  m_source = nullptr;
  m_insert = false;
}

void QPasteTool::SetSource(std::function<int(QCommonView*)> source) {
  m_source = std::move(source);
  m_insert = static_cast<bool>(m_source);
}

QCommonView* QPasteTool::ViewOfPaste(QCommonView* view) const {
  return view && DocumentOf(view) == m_doc ? view : (m_doc ? m_doc->GetFirstDrawingView() : nullptr);
}

void QPasteTool::OnMouseMove(QCommonView* view, UINT flags, const CPoint& point) {
  if (!view) return;
  m_ptLast = point;
  if (m_bPasting) {
    if (DocumentOf(view) == m_doc) {
      g_selectTool.OnMouseMove(view, flags, point);
      return;
    }
    // The pasted objects stay in the window they were pasted into.
    EndWork(m_doc, nullptr, true);
    m_nCurrentShape = kShapeSelect;
    return;
  }
  // Only the paste command pastes: a move after a drop, or without the command, does not.
  if (!m_armed) {
    if (!m_dropped && m_nCurrentShape == kShapePaste) m_nCurrentShape = kShapeSelect;
    return;
  }
  m_armed = false;
  const std::function<int(QCommonView*)> source = std::move(m_source);
  m_source = nullptr;
  MyDoc* doc = DocumentOf(view);
  if (!doc) return;
  m_pasted = source ? source(view) : view->PasteFromClipboard();
  m_doc = doc;
  int count = 0;
  const CRect rect = view->GetSelectionRect(&count);
  if (count == 0) {
    // Nothing to carry: what came (a text, a picture file) stands where it was put.
    m_nCurrentShape = kShapeSelect;
    return;
  }
  m_bPasting = true;
  // The document holds what follows the mouse: it is changed (and may be saved so) before
  // the drop takes the step.
  m_wasModified = doc->IsModified();
  doc->SetModifiedFlag(true);
  Capture(view);
  // The centre of the pasted objects, on the raster as the mouse is: the next move
  // brings it under the mouse.
  CPoint centre = rect.CenterPoint();
  view->DocToClient(centre);
  view->ClientToDoc(centre, true);
  g_selectTool.BeginMove(centre);
}

void QPasteTool::ConnectPastedSymbols(MyDoc* doc) {
  CSoucastky* list = doc ? doc->GetObjectsFromCurrentLayer() : nullptr;
  if (!list) return;
  // Connecting a symbol cuts wires: walk a copy of the list.
  std::vector<CElem*> symbols;
  for (int i = 0; i < list->GetCount(); ++i)
    if (auto* symbol = dynamic_cast<CElem*>(list->GetAt(i)); symbol && symbol->GetSelected()) symbols.push_back(symbol);
  for (CElem* symbol : symbols)
    if (doc->VerifyPointer(symbol)) doc->AutoConnect(symbol, true, false, true);
}

void QPasteTool::RecordDrop(QCommonView* view) {
  if (!m_doc) return;
  // Where they are dropped the pasted symbols are set into the wires they lie on, as a
  // symbol the select tool drops is: one cut out of a wire and pasted back where it was
  // lies in that wire again.
  ConnectPastedSymbols(m_doc);
  // Where they lie now, the pasted wires' ends may meet pins: their numbers stand as the
  // page places them there.
  if (auto* page = dynamic_cast<QDocSxe*>(m_doc->GetDocShared())) page->LayOutPastedWires();
  int count = 0;
  PastedRect(view, &count);
  if (count > 0) m_doc->CheckPoint(L"moved after paste");
}

CRect QPasteTool::PastedRect(QCommonView* view, int* count) const {
  int n = 0;
  QCommonView* in = ViewOfPaste(view);
  const CRect rect = in ? in->GetSelectionRect(&n) : CRect(0, 0, 0, 0);
  if (count) *count = n;
  return rect;
}

void QPasteTool::RecordPaste(QCommonView* view) {
  MyDoc* doc = DocumentOf(view);
  if (!doc) return;
  if (m_bPasting && m_doc == doc) {
    // Following the mouse, the objects are no step yet: their drop is. The pasted
    // symbols get their cross-reference tables now, which then go with them.
    doc->UpdateCrossReferences();
    SelectTablesOfPasted(doc);
    return;
  }
  // Nothing follows the mouse: what was pasted (if anything) is the step.
  if (m_pasted != 0 && m_doc == doc) doc->CheckPoint(L"moved after paste");
  m_doc = nullptr;
}

void QPasteTool::SelectTablesOfPasted(MyDoc* doc) {
  // Made after the symbols were selected, the tables were not; unselected, they would
  // stay behind while the symbols follow the mouse.
  CSoucastky* list = doc ? doc->GetObjectsFromCurrentLayer() : nullptr;
  if (!list) return;
  std::vector<CDrawObj*> pasted;
  for (int i = 0; i < list->GetCount(); ++i)
    if (CDrawObj* obj = list->GetAt(i); obj && obj->GetSelected()) pasted.push_back(obj);
  for (CDrawObj* obj : pasted) obj->SelectTypeRefAndAttributesAndRefTable(1);
}

void QPasteTool::OnLButtonDown(QCommonView* view, UINT flags, const CPoint& point) {
  m_nDownFlags = static_cast<int>(flags);
  m_ptDown = point;
  if (!m_bPasting || !view) return;
  if (DocumentOf(view) != m_doc) {
    EndWork(m_doc, nullptr, true);
    m_nCurrentShape = kShapeSelect;
    return;
  }
  // Pasted and dropped where they are now: one step.
  RecordDrop(view);
  m_bPasting = false;
  m_doc = nullptr;
  m_insert = false;
  m_dropped = true;
  g_selectTool.ClearHilite(view);
  // The pasted objects stay selected, shown in the panes.
  view->ShowSelectionProperties();
  view->UpdateFontBar();
  view->Invalidate(false);
}

void QPasteTool::OnLButtonUp(QCommonView* view, UINT, const CPoint&) {
  Release(view);
  if (!m_dropped) return;
  m_dropped = false;
  m_nCurrentShape = kShapeSelect;
}

void QPasteTool::OnCancel(QCommonView* view) {
  // A paste stays where it is (the view's way back to the select tool drops it); an
  // insert is taken back.
  if (m_bPasting && m_insert) TakeBack(view);
}

void QPasteTool::TakeBack(QCommonView* view) {
  MyDoc* doc = m_doc;
  QCommonView* in = ViewOfPaste(view);
  m_bPasting = false;
  m_doc = nullptr;
  m_armed = false;
  m_insert = false;
  CSoucastky* list = doc ? doc->GetObjectsFromCurrentLayer() : nullptr;
  if (!list) return;
  // What was inserted is what is selected: the objects with their tables.
  std::vector<CDrawObj*> inserted;
  for (int i = 0; i < list->GetCount(); ++i)
    if (CDrawObj* obj = list->GetAt(i); obj && obj->GetSelected()) inserted.push_back(obj);
  for (CDrawObj* obj : inserted)
    if (doc->VerifyPointer(obj)) RemoveUnfinished(doc, obj, in);
  // The tables of the symbols that stay show them as they were, and so does the mark.
  doc->UpdateCrossReferences();
  doc->SetModifiedFlag(m_wasModified);
  if (in) {
    in->UpdateExplorer();
    in->Invalidate(false);
  }
}

bool QPasteTool::EndWork(MyDoc* doc, QCommonView* view, bool record) {
  if (!m_bPasting || (doc && doc != m_doc)) return false;
  if (!record) {
    // The model is about to be replaced: nothing to keep or take back.
    ForgetDocument(m_doc);
    return true;
  }
  // An insert ends as its Esc would: taken back; a paste is dropped where it is.
  if (m_insert) {
    TakeBack(view);
    return true;
  }
  RecordDrop(view);
  m_bPasting = false;
  m_doc = nullptr;
  m_armed = false;
  return true;
}

void QPasteTool::ForgetDocument(const MyDoc* doc) {
  if (!doc || doc != m_doc) return;
  m_bPasting = false;
  m_doc = nullptr;
  m_armed = false;
  m_insert = false;
}

// ---- the outlet tool

QOutletTool::QOutletTool() : CDrawTool(kShapeOutlet) {}

QRect* QOutletTool::GetOutlet() const { return m_outlet.Get(); }

void QOutletTool::OnMouseMove(QCommonView* view, UINT flags, const CPoint& point) {
  if (!view) return;
  m_ptLast = point;
  // An outlet left following the mouse in another document is ended there first.
  if (m_outlet.IsSet() && !m_outlet.In(view)) EndWork(m_outlet.GetDoc(), nullptr, true);
  if (m_outlet.Get()) {
    CancelIfOutside(view, point);
    if (m_outlet.Get()) g_selectTool.OnMouseMove(view, flags, point);
    return;
  }
  m_outlet.Forget();
  const CPoint S = ToDoc(view, point, true);
  if (HasCapture(view)) return;
  MyDoc* doc = DocumentOf(view);
  auto* outlet = doc ? dynamic_cast<QRect*>(doc->AddRect(S, CDrawObj::shapeOutlet)) : nullptr;
  if (!outlet) return;
  m_outlet.Set(doc, outlet);
  // The outlet following the mouse is no step yet: placing it is.
  view->Invalidate(false);
  Capture(view);
  g_selectTool.BeginMove(S);
  view->Select(outlet);
}

void QOutletTool::OnLButtonDown(QCommonView* view, UINT, const CPoint&) {
  QRect* outlet = m_outlet.In(view);
  MyDoc* doc = m_outlet.GetDoc();
  m_outlet.Forget();
  // The outlet placed where it was dropped is one step.
  if (outlet) doc->CheckPoint(L"outlet placed");
}

bool QOutletTool::EndWork(MyDoc* doc, QCommonView* view, bool) {
  if (!m_outlet.BelongsTo(doc)) return false;
  MyDoc* owner = m_outlet.GetDoc();
  QRect* outlet = m_outlet.Get();
  m_outlet.Forget();
  // Never recorded while it followed the mouse: it goes without a step.
  if (outlet) RemoveUnfinished(owner, outlet, view);
  return true;
}

void QOutletTool::OnCancel(QCommonView* view) { EndWork(nullptr, view, true); }

void QOutletTool::ForgetDocument(const MyDoc* doc) {
  if (m_outlet.BelongsTo(doc)) m_outlet.Forget();
}

// ---- the cable tool

QCableTool::QCableTool() : CDrawTool(kShapeCable) {}

void QCableTool::LineEnds(const CRect& drag, CPoint& from, CPoint& to) {
  if (drag.bottom - drag.top < drag.right - drag.left) {
    from = CPoint(drag.left, drag.bottom);
    to = CPoint(drag.right, drag.bottom);
  } else {
    from = CPoint(drag.right, drag.top);
    to = CPoint(drag.right, drag.bottom);
  }
}

bool QCableTool::CableExtent(const std::vector<QSpojSegment>& crossed, int& first, int& last) {
  if (crossed.empty()) return false;
  // From the first crossing itself: a page may be wider than any guess of a bound.
  first = last = crossed.front().coordinate;
  for (const QSpojSegment& s : crossed) {
    first = std::min(first, s.coordinate);
    last = std::max(last, s.coordinate);
  }
  first -= kOverhang;
  last += kOverhang;
  return true;
}

void QCableTool::ToggleLine(QCommonView* view) {
  ToolOverlay line;
  line.kind = ToolOverlay::kLine;
  line.a = m_lineFrom;
  line.b = m_lineTo;
  line.width = kWidth;
  line.colour = kColour;
  view->ToggleToolOverlay(line);
}

void QCableTool::HideLine() {
  if (!m_lineView) return;
  ToggleLine(m_lineView);
  m_lineView = nullptr;
}

void QCableTool::ShowLine(QCommonView* view) {
  HideLine();
  LineEnds(m_drag, m_lineFrom, m_lineTo);
  view->SnapClientPoint(m_lineFrom);
  view->SnapClientPoint(m_lineTo);
  m_lineView = view;
  ToggleLine(view);
}

void QCableTool::OnLButtonDown(QCommonView* view, UINT flags, const CPoint& point) {
  if (!view) return;
  m_drag = CRect(point, point);
  ShowLine(view);
  m_dragging = true;
  CDrawTool::OnLButtonDown(view, flags, point);
}

void QCableTool::OnMouseMove(QCommonView* view, UINT flags, const CPoint& point) {
  if (!view) return;
  if (HasCapture(view))
    CancelIfOutside(view, point);
  else
    Capture(view);
  SetCursor(view, kCursor);
  if ((flags & MK_LBUTTON) && m_dragging) {
    m_drag.right = point.x;
    m_drag.bottom = point.y;
    ShowLine(view);
  }
  m_ptLast = point;
}

void QCableTool::OnLButtonUp(QCommonView* view, UINT flags, const CPoint& point) {
  HideLine();
  CDrawTool::OnLButtonUp(view, flags, point);
  if (!m_dragging) return;
  m_dragging = false;
  PlaceCable(view);
}

void QCableTool::PlaceCable(QCommonView* view) {
  auto* doc = dynamic_cast<QSxeDoc*>(DocumentOf(view));
  if (!doc) return;
  CPoint from, to;
  LineEnds(m_drag, from, to);
  view->ClientToDoc(from, true);
  view->ClientToDoc(to, true);
  std::vector<QSpojSegment> crossed;
  doc->GetCrossedSpojSegments(crossed, from, to);
  if (crossed.empty()) return;
  const smerycary direction = QUtilsWire::Smer(from, to);
  if (direction != smer_horizontal && direction != smer_vertical) return;
  const bool horizontal = direction == smer_horizontal;
  int first = 0, last = 0;
  if (!CableExtent(crossed, first, last)) return;
  // The dialog of the new symbol may take the wires back: their names are read first.
  const bool unnamed = std::any_of(crossed.begin(), crossed.end(), [doc](const QSpojSegment& s) {
    return s.wire && doc->VerifyPointer(s.wire) && s.wire->GetWireName().IsEmpty();
  });
  QCableSymbol* symbol = doc->AddCableSymbol(first, horizontal ? from.y : from.x, last, horizontal, crossed);
  view->Invalidate(false);
  if (!symbol) return;
  if (unnamed)
    ShowStatusMessageKey(L"ids_all_conn_must_have_name", true);
  else
    ShowStatusMessageKey(L"ids_esc_to_finish_draw");
}

bool QCableTool::AnyCableCrossesUnnamedWire(QSxeDoc& doc) {
  QCollectionPages* pages = doc.GetCollectionPages();
  if (!pages) return false;
  const QCables cables = pages->GetCables(true);
  for (const auto& [name, cable] : cables.GetMap()) {
    if (!cable) continue;
    std::vector<WireWithElemsRecord> records;
    CString page, zone;
    pages->Get_Wires_With_Elems_Crossed_by_Cable(records, cable->GetReference(), page, zone);
    for (const WireWithElemsRecord& record : records)
      if (auto* wire = dynamic_cast<CSpoj*>(record.GetSpoj()); wire && wire->GetWireName().IsEmpty())
        return true;
  }
  return false;
}

void QCableTool::OnCancel(QCommonView* view) {
  HideLine();
  m_dragging = false;
  CDrawTool::OnCancel(view);
}

void QCableTool::ForgetOverlays(const QCommonView* view) {
  if (m_lineView == view) m_lineView = nullptr;
}

// ---- the copy-style tool

QCopyStyleTool::QCopyStyleTool() : CDrawTool(kShapeCopyStyle) {}

void QCopyStyleTool::OnMouseMove(QCommonView* view, UINT, const CPoint& point) {
  if (!view) return;
  if (!HasCapture(view)) Capture(view);
  SetCursor(view, kCursor);
  m_ptLast = point;
}

void QCopyStyleTool::OnLButtonDown(QCommonView* view, UINT flags, const CPoint& point) {
  if (!view) return;
  m_nDownFlags = static_cast<int>(flags);
  m_ptDown = point;
  m_leave = !(flags & MK_CONTROL);
  // The mouse is captured: a press outside the window (on a toolbar, another pane)
  // only ends the tool.
  if (!InClient(view, point)) {
    m_leave = true;
    return;
  }
  MyDoc* doc = DocumentOf(view);
  CDrawObj* obj = doc ? doc->ObjectAt(ToDoc(view, point, false), GetHitTolerance(view)) : nullptr;
  CAppCore* app = CAppCore::Get();
  if (!obj || !app || app->GetCopiedStyle().IsEmpty()) return;
  // An object that has the style already records no step.
  if (view->PasteStyle(obj)) doc->CheckPoint(L"copy style");
}

void QCopyStyleTool::OnLButtonUp(QCommonView* view, UINT, const CPoint&) {
  Release(view);
  if (!m_leave) return;
  m_leave = false;
  m_nCurrentShape = kShapeSelect;
}

}  // namespace Tools

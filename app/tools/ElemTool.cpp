#include "tools/ElemTool.h"

#include "electrical/CElem.h"
#include "shell/IViewWindow.h"
#include "tools/SelectTool.h"
#include "views/MyDoc.h"
#include "views/QCommonView.h"

namespace Tools {

// The second select tool of the list: it moves the symbol being placed.
extern CSelectTool g_selectTool2;

CElem* QElemTool::m_pInsertedSymbol = nullptr;
MyDoc* QElemTool::m_pInsertedSymbolDoc = nullptr;

QElemTool::QElemTool(int shape) : CDrawTool(shape) {}

bool QElemTool::HoldsPending(QCommonView* view) {
  if (!m_pInsertedSymbol) return false;
  MyDoc* doc = view ? view->GetMyDoc() : nullptr;
  if (doc && doc == m_pInsertedSymbolDoc && doc->VerifyPointer(m_pInsertedSymbol)) return true;
  // Its document let it go (closed, or its model reloaded): forgotten, never touched.
  m_pInsertedSymbol = nullptr;
  if (view) {
    view->SetConnectionPreview(nullptr);
    Release(view);
  }
  return false;
}

void QElemTool::OnMouseMove(QCommonView* view, UINT flags, const CPoint& point) {
  if (!view) return;
  if (HoldsPending(view)) {
    CancelIfOutside(view, point);
    if (!m_pInsertedSymbol) return;
    g_selectTool2.OnMouseMove(view, flags, point);
    if (MyDoc* doc = view->GetMyDoc(); doc && !doc->TryConnectSymbol(m_pInsertedSymbol, view, true))
      view->SetConnectionPreview(nullptr);
    return;
  }
  const CPoint s = ToDoc(view, point, true);
  if (HasCapture(view)) return;
  MyDoc* doc = view->GetMyDoc();
  CElem* symbol = doc ? dynamic_cast<CElem*>(doc->InsertElem(m_nObjectKind, CRect(s, s))) : nullptr;
  if (!symbol) {
    PostCommand(view, kCmdSelect);
    return;
  }
  m_pInsertedSymbol = symbol;
  m_pInsertedSymbolDoc = doc;
  symbol->SetMovingInternal(false);
  view->InvalidateObject(symbol);
  Capture(view);
  g_selectTool2.BeginMove(s);
  view->Select(symbol);
  view->TurnSelection(m_turns);
}

void QElemTool::OnLButtonDown(QCommonView* view, UINT flags, const CPoint& point) {
  CDrawTool::OnLButtonDown(view, flags, point);
  if (!view || !HoldsPending(view)) return;
  Drop(view);
}

void QElemTool::Drop(QCommonView* view) {
  CElem* symbol = m_pInsertedSymbol;
  m_pInsertedSymbol = nullptr;
  view->SetConnectionPreview(nullptr);
  if (MyDoc* doc = view->GetMyDoc()) {
    // Its labels followed it: where it is dropped they stay on the sheet.
    if (doc->KeepLabelsOnSheet(symbol)) view->Invalidate(false);
    // Connecting cuts wires: the explorer lists the new pieces. The drop and the
    // connection are one undo step.
    if (doc->AutoConnect(symbol, true, false, true)) {
      view->InvalidateObject(symbol);
      view->UpdateExplorer();
    }
    doc->CheckPoint(L"new elem inserted");
  }
}

void QElemTool::OnRButtonDown(QCommonView* view, UINT, const CPoint&) {
  if (!view || !HoldsPending(view)) return;
  m_turns = (m_pInsertedSymbol->GetTurns() + 2) % 8;
  view->TurnSelection(m_turns);
  view->InvalidateObject(m_pInsertedSymbol);
}

void QElemTool::OnLButtonUp(QCommonView* view, UINT, const CPoint&) {
  // A press on the page drops the symbol, so one still following the mouse at a release
  // was dragged here from a library panel with the button held: the release drops it,
  // and the select tool takes over.
  if (view && HoldsPending(view)) {
    Drop(view);
    view->BackToSelectTool();
  }
  Release(view);
}

void QElemTool::OnLButtonDblClk(QCommonView*, UINT, const CPoint&) {}

void QElemTool::OnCancel(QCommonView* view) {
  if (HoldsPending(view)) {
    CElem* symbol = m_pInsertedSymbol;
    m_pInsertedSymbol = nullptr;
    if (view) {
      view->InvalidateObject(symbol);
      view->Select(nullptr);
      if (MyDoc* doc = view->GetMyDoc()) doc->Remove(symbol);
    }
  }
  CDrawTool::OnCancel(view);
}

bool QElemTool::EndWork(MyDoc* doc, QCommonView* view, bool) {
  // Both tools share the one pending symbol: the first of them ends it.
  CElem* symbol = m_pInsertedSymbol;
  MyDoc* owner = m_pInsertedSymbolDoc;
  if (!symbol || (doc && doc != owner)) return false;
  m_pInsertedSymbol = nullptr;
  m_pInsertedSymbolDoc = nullptr;
  if (!owner || !owner->VerifyPointer(symbol)) return false;
  if (view && view->GetMyDoc() == owner) {
    view->SetConnectionPreview(nullptr);
    view->InvalidateObject(symbol);
    view->Select(nullptr);
  }
  owner->Remove(symbol);
  return true;
}

CDrawObj* QElemTool::GetUnplaced(const MyDoc* doc) const {
  return doc && doc == m_pInsertedSymbolDoc && doc->VerifyPointer(m_pInsertedSymbol) ? m_pInsertedSymbol : nullptr;
}

void QElemTool::ForgetDocument(const MyDoc* doc) {
  if (!doc || doc != m_pInsertedSymbolDoc) return;
  m_pInsertedSymbol = nullptr;
  m_pInsertedSymbolDoc = nullptr;
}

}  // namespace Tools

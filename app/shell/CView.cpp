#include "CView.h"

#include "CDocument.h"
#include "IViewWindow.h"

CView::~CView() {
  if (m_pDocument) m_pDocument->RemoveView(this);
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(true); }

void CView::OnDraw(CDC*) {}
void CView::OnPrepareDC(CDC*) {}
void CView::OnActivateView(bool, CView*, CView*) {}

void CView::Invalidate(bool erase) {
  if (m_pWindow) m_pWindow->Invalidate(erase);
}

bool CView::OnCmdMsg(UINT id, CmdCode code, CCmdUI* ui) {
  if (CCmdTarget::OnCmdMsg(id, code, ui)) return true;
  return m_pDocument && m_pDocument->OnCmdMsg(id, code, ui);
}

/*
 * Owns a frame's views and carries activation, titles and commands between them and their
 * document. A view comes in through AddView, which sets its back pointer; InitialUpdateFrame then
 * picks an active view, updates them all and titles the frame. The active pointer only borrows
 * from the owned list, so it is cleared before the view it points to is destroyed. Commands try
 * the active frame first and fall back step by step to the application.
 */
#include "CFrameWnd.h"

#include <algorithm>

#include "CDocument.h"
#include "CView.h"
#include "FileSys.h"

CFrameWnd::~CFrameWnd() { DestroyViews(); }

void CFrameWnd::DestroyViews() {
  m_pActiveView = nullptr;
  // One at a time, last first: each view takes itself off its document, which may
  // close the document with its last view.
  while (!m_views.empty()) {
    // The view leaves the list before it dies: its destructor calls the document, and whatever
    // comes back to this frame from there must not find it.
    std::unique_ptr<CView> view = std::move(m_views.back());
    m_views.pop_back();
    view.reset();
  }
}

CView* CFrameWnd::AddView(std::unique_ptr<CView> view) {
  view->m_pFrame = this;
  m_views.push_back(std::move(view));
  return m_views.back().get();
}

void CFrameWnd::DestroyView(CView* view) {
  auto it = std::find_if(m_views.begin(), m_views.end(), [&](const auto& v) { return v.get() == view; });
  if (it == m_views.end()) return;
  if (m_pActiveView == view) m_pActiveView = nullptr;
  std::unique_ptr<CView> gone = std::move(*it);
  m_views.erase(it);
  gone.reset();
}

std::vector<CView*> CFrameWnd::GetViews() const {
  std::vector<CView*> out;
  for (const auto& v : m_views) out.push_back(v.get());
  return out;
}

void CFrameWnd::SetActiveView(CView* view, bool notify) {
  CView* old = m_pActiveView;
  if (old == view) return;
  // Set before the two calls, so a handler that asks the frame already gets the new view.
  m_pActiveView = view;
  if (!notify) return;
  if (old) old->OnActivateView(false, view, old);
  if (view) view->OnActivateView(true, view, old);
}

CDocument* CFrameWnd::GetActiveDocument() const { return m_pActiveView ? m_pActiveView->GetDocument() : nullptr; }

void CFrameWnd::OnUpdateFrameTitle(bool addToTitle) {
  CDocument* doc = GetActiveDocument();
  // A window whose view is not active yet (its document still being read) is named after
  // that view's document.
  if (!doc && !m_views.empty()) doc = m_views.front()->GetDocument();
  if (!addToTitle || !doc) return;
  CString title = doc->GetPathName().IsEmpty() ? doc->GetTitle() : FileSys::ToSystemText(doc->GetPathName());
  if (m_nWindow > 0) title.AppendFormat(L":%d", m_nWindow);
  SetWindowText(title);
}

void CFrameWnd::InitialUpdateFrame(CDocument* doc, bool makeVisible) {
  // Chosen silently: the view is told of its activation further down, after its initial update,
  // and only when the frame is made visible.
  if (!m_pActiveView && !m_views.empty()) SetActiveView(m_views.front().get(), false);
  for (const auto& v : m_views) v->OnInitialUpdate();
  if (makeVisible) {
    ActivateFrame();
    if (m_pActiveView) m_pActiveView->OnActivateView(true, m_pActiveView, m_pActiveView);
  }
  if (doc) doc->UpdateFrameCounts();
  OnUpdateFrameTitle(true);
  if (doc) doc->OnInitialUpdateFrame(this);
}

void CFrameWnd::DestroyFrame() { delete this; }

bool CFrameWnd::OnCmdMsg(UINT id, CmdCode code, CCmdUI* ui) {
  CFrameWnd* active = GetActiveFrame();
  // The base GetActiveFrame returns this very frame; without the second test the call would
  // recurse without end.
  if (active && active != this && active->OnCmdMsg(id, code, ui)) return true;
  if (m_pActiveView && m_pActiveView->OnCmdMsg(id, code, ui)) return true;
  if (CCmdTarget::OnCmdMsg(id, code, ui)) return true;
  // A frame with a parent stops here, so a command handed down by the main frame does not reach
  // the application ahead of the main frame's own handlers.
  if (!m_pParentFrame)
    if (CCmdTarget* app = GetAppTarget(); app && app != this) return app->OnCmdMsg(id, code, ui);
  return false;
}

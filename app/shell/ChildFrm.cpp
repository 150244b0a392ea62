#include "ChildFrm.h"

#include <wx/sizer.h>

#include "MainFrm.h"
#include "foundation/QUtilsIO.h"
#include "panels/QPrntSymView.h"
#include "panels/QPrntSymViewWnd.h"
#include "reports/QReportView.h"
#include "reports/QReportViewWnd.h"
#include "views/DrawCanvas.h"
#include "views/QZoomingView.h"
#include "views/RulerWnd.h"
#include "views/ViewCanvas.h"

CChildFrame::CChildFrame(CMainFrame* main) : wxPanel(main->GetNotebook(), wxID_ANY), m_main(main) {
  SetParentFrame(main);
  SetSizer(new wxBoxSizer(wxVERTICAL));
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    if (m_rulers) m_rulers->FitTo(event.GetSize());
    event.Skip();
  });
}

CChildFrame::~CChildFrame() {
  // The views go while the frame is still whole: a document closes with its last view.
  DestroyViews();
  m_main->OnChildGone(this);
}

void CChildFrame::ShowViewWindow() {
  // The window comes with the view (a new tab may be selected before its view exists).
  CView* active = GetActiveView();
  if (!active) return;
  auto* reportView = dynamic_cast<QReportView*>(active);
  if (m_main->GetActiveChild() == this) m_main->SwitchAccelerators(reportView != nullptr);
  if (m_viewWindow && m_windowView == active) return;
  const bool hadFocus = m_viewWindow && wxWindow::FindFocus() &&
                        (wxWindow::FindFocus() == m_viewWindow || m_viewWindow->IsDescendant(wxWindow::FindFocus()));
  if (m_viewWindow) {
    // The swap may come from an event of the old window itself: it goes once that is over.
    // The rulers belong to the old view and go with it now.
    wxWindow* old = m_viewWindow;
    GetSizer()->Clear(false);
    m_rulers.reset();
    old->Hide();
    wxTheApp->ScheduleForDestruction(old);
    m_viewWindow = nullptr;
  }
  // A drawing view (editing or only zooming) gets its canvas with the rulers, a report
  // view and the library catalogue their forms; any other view shows the program's start
  // figure.
  auto* view = dynamic_cast<QZoomingView*>(active);
  if (view) {
    m_viewWindow = new CViewCanvas(this, view);
    m_rulers = CViewRulers::Create(this, *view);
  } else if (reportView) {
    m_viewWindow = new QReportViewWnd(this, reportView);
  } else if (auto* catalogue = dynamic_cast<QPrntSymView*>(active)) {
    m_viewWindow = new QPrntSymViewWnd(this, catalogue);
  } else {
    m_viewWindow = new CDrawCanvas(this);
  }
  m_windowView = active;
  if (m_rulers) {
    GetSizer()->Add(m_rulers->Arrange(m_viewWindow), 1, wxEXPAND);
    m_rulers->FitTo(GetSize());
  } else {
    GetSizer()->Add(m_viewWindow, 1, wxEXPAND);
  }
  Layout();
  if (view && view->m_bInitialUpdateDone) view->UpdateRulers();
  if (hadFocus) m_viewWindow->SetFocus();
}

void CChildFrame::SetWindowText(const CString& text) {
  CFrameWnd::SetWindowText(text);
  m_main->SetPageTitle(this, QUtilsIO::Path2Filename(text), text);
}

void CChildFrame::OnUpdateFrameTitle(bool addToTitle) {
  m_main->OnUpdateFrameTitle(addToTitle);
  CFrameWnd::OnUpdateFrameTitle(addToTitle);
}

void CChildFrame::ActivateFrame() { m_main->ActivateChild(this); }

void CChildFrame::DestroyFrame() { m_main->CloseChild(this); }

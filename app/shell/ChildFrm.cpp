#include "ChildFrm.h"

#include <wx/sizer.h>

#include "MainFrm.h"
#include "foundation/QUtilsIO.h"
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
  if (m_viewWindow || !GetActiveView()) return;
  // A drawing view (editing or only zooming) gets its canvas with the rulers; any other
  // view shows the program's start figure.
  auto* view = dynamic_cast<QZoomingView*>(GetActiveView());
  if (view) {
    m_viewWindow = new CViewCanvas(this, view);
    m_rulers = CViewRulers::Create(this, *view);
  } else {
    m_viewWindow = new CDrawCanvas(this);
  }
  if (m_rulers) {
    GetSizer()->Add(m_rulers->Arrange(m_viewWindow), 1, wxEXPAND);
    m_rulers->FitTo(GetSize());
  } else {
    GetSizer()->Add(m_viewWindow, 1, wxEXPAND);
  }
  Layout();
  if (view && view->m_bInitialUpdateDone) view->UpdateRulers();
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

#include "ChildFrm.h"

#include <wx/sizer.h>

#include "MainFrm.h"
#include "foundation/QUtilsIO.h"
#include "views/DrawCanvas.h"
#include "views/QCommonView.h"
#include "views/ViewCanvas.h"

CChildFrame::CChildFrame(CMainFrame* main) : wxPanel(main->GetNotebook(), wxID_ANY), m_main(main) {
  SetParentFrame(main);
  SetSizer(new wxBoxSizer(wxVERTICAL));
}

CChildFrame::~CChildFrame() {
  // The views go while the frame is still whole: a document closes with its last view.
  DestroyViews();
  m_main->OnChildGone(this);
}

void CChildFrame::ShowViewWindow() {
  // The window comes with the view (a new tab may be selected before its view exists).
  if (m_viewWindow || !GetActiveView()) return;
  // An editing view gets its canvas; any other view shows the program's start figure.
  if (auto* view = dynamic_cast<QCommonView*>(GetActiveView()))
    m_viewWindow = new CViewCanvas(this, view);
  else
    m_viewWindow = new CDrawCanvas(this);
  GetSizer()->Add(m_viewWindow, 1, wxEXPAND);
  Layout();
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

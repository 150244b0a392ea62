#pragma once
// A document window: one page of the main frame's notebook, always filling it.
// Its title is the document's full path (":n" for one of several windows); the tab
// shows the file name, its tooltip the whole title.
#include <wx/panel.h>

#include <memory>

#include "CFrameWnd.h"

class CMainFrame;
class CViewRulers;

class CChildFrame : public wxPanel, public CFrameWnd {
 public:
  explicit CChildFrame(CMainFrame* main);
  ~CChildFrame() override;

  void SetWindowText(const CString& text) override;
  // The main frame updates its own title first.
  void OnUpdateFrameTitle(bool addToTitle) override;
  void ActivateFrame() override;
  void DestroyFrame() override;

  // Shows the active view: a window for it fills the page, an editing view's with the
  // rulers above and left of it when the settings show them. After a view swap the old
  // view's window gives way (it is destroyed once its events are over).
  void ShowViewWindow() override;
  wxWindow* GetViewWindow() const { return m_viewWindow; }
  // The rulers around the view's window; null when it has none.
  CViewRulers* GetRulers() const { return m_rulers.get(); }

 private:
  CMainFrame* m_main;
  wxWindow* m_viewWindow = nullptr;
  std::unique_ptr<CViewRulers> m_rulers;
  CView* m_windowView = nullptr;  // the view m_viewWindow shows
};

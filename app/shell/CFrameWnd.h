#pragma once
// The window-free part of a frame: the views it owns, the active one, its window
// number and title, and the command route through it. A document window (a tab of
// the main frame) and the main frame derive from it; tests use it alone.
#include <memory>
#include <vector>

#include "CCmdTarget.h"
#include "CString.h"
#include "CView.h"

class CDocument;
class CView;

class CFrameWnd : public CCmdTarget {
 public:
  CFrameWnd() = default;
  ~CFrameWnd() override;

  // Takes the view; it belongs to the frame from now on.
  CView* AddView(std::unique_ptr<CView> view);
  // Destroys one of the frame's views (after a replacement was added: a document
  // whose last view goes away closes).
  void DestroyView(CView* view);
  std::vector<CView*> GetViews() const;

  CView* GetActiveView() const { return m_pActiveView; }
  void SetActiveView(CView* view, bool notify = true);
  CDocument* GetActiveDocument() const;

  // The frame whose view takes commands: the active document window of the main
  // frame, the frame itself otherwise.
  virtual CFrameWnd* GetActiveFrame() { return this; }
  // The frame this one lives in (a document window's main frame), or null.
  CFrameWnd* GetParentFrame() const { return m_pParentFrame; }
  void SetParentFrame(CFrameWnd* parent) { m_pParentFrame = parent; }

  // 0 for the only window of its document; 1, 2 ... when the document has several.
  int m_nWindow = -1;

  const CString& GetWindowText() const { return m_title; }
  virtual void SetWindowText(const CString& text) { m_title = text; }
  // The title of a document window: the document's full path (its title while it has
  // none), ":n" when the document has several windows.
  virtual void OnUpdateFrameTitle(bool addToTitle);

  // The frame is shown for the first time: an active view is chosen, every view gets
  // its initial update, the frame is activated and titled.
  void InitialUpdateFrame(CDocument* doc, bool makeVisible);
  // Brings the frame to the front (the window adapter shows its tab).
  virtual void ActivateFrame() {}
  // The window adapter shows a window of the active view (in place of another view's).
  virtual void ShowViewWindow() {}
  // Destroys the frame with its views. The base deletes the object; a window adapter
  // destroys its window, which deletes the object.
  virtual void DestroyFrame();
  // A document is about to close (its windows still exist): the frame lets go of
  // whatever it shows of it. The main frame empties its panes and forgets the page.
  virtual void OnDocumentClosing(CDocument* /*doc*/) {}

  // The active document window's route, then the active view's, then the frame's
  // own handlers, then (for a frame with no parent) the application's.
  bool OnCmdMsg(UINT id, CmdCode code, CCmdUI* ui) override;

 protected:
  // Destroys all views now (a window adapter calls it from its destructor, while the
  // derived parts still exist).
  void DestroyViews();

 private:
  std::vector<std::unique_ptr<CView>> m_views;
  CView* m_pActiveView = nullptr;
  CFrameWnd* m_pParentFrame = nullptr;
  CString m_title;
};

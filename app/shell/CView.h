#pragma once
// A view of a document. Its frame owns it; the document lists it. Destroying a
// view takes it off its document's list, which closes a document that was set to
// close with its last view.
#include "CCmdTarget.h"
#include "Collections.h"
#include "Geometry.h"

class CDC;
class CDocument;
class CFrameWnd;
class IViewWindow;

// Where a window of a view stands, as the workspace keeps it: the zoom in percent
// (0 for a view without zoom), the scroll position and the current page (-1 for a
// view without pages).
struct ViewPlace {
  int zoom = 0;
  CPoint scroll{0, 0};
  int page = -1;
};

class CView : public CCmdTarget {
 public:
  CView() = default;
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  CFrameWnd* GetParentFrame() const { return m_pFrame; }

  // The window that shows the view; null while there is none.
  IViewWindow* GetWindow() const { return m_pWindow; }
  void SetWindow(IViewWindow* window) { m_pWindow = window; }

  // Once, when the frame is first shown: the base calls OnUpdate(null, 0, null).
  virtual void OnInitialUpdate();
  // The document changed (UpdateAllViews); the base repaints the whole view.
  virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
  virtual void OnDraw(CDC* dc);
  virtual void OnPrepareDC(CDC* dc);
  virtual void OnActivateView(bool activate, CView* activated, CView* deactivated);

  // The view's place for the workspace, and back; the base has none to give or take.
  virtual void GetViewPlace(ViewPlace& /*place*/) const {}
  virtual void SetViewPlace(const ViewPlace& /*place*/) {}

  // Repaints the view's window, when it has one.
  void Invalidate(bool erase = true);

  // The view's own handlers, then its document's route.
  bool OnCmdMsg(UINT id, CmdCode code, CCmdUI* ui) override;

 private:
  friend class CDocument;
  friend class CFrameWnd;
  CDocument* m_pDocument = nullptr;
  CFrameWnd* m_pFrame = nullptr;
  IViewWindow* m_pWindow = nullptr;
};

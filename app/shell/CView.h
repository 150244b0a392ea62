#pragma once
// A view of a document. Its frame owns it; the document lists it. Destroying a
// view takes it off its document's list, which closes a document that was set to
// close with its last view.
#include "CCmdTarget.h"
#include "Collections.h"
#include "CString.h"
#include "Geometry.h"

class CDC;
class CDocument;
class CPrintInfo;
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

  // ---- printing: the framework's calls around a print job, a preview or a PDF export
  // (PrintJob.h drives them)
  // Before anything is printed; false ends the job. The base: DoPreparePrinting.
  virtual bool OnPreparePrinting(CPrintInfo* info);
  virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
  // Before each print page; the base prepares the context as for the screen.
  virtual void OnPrepareDC(CDC* dc, CPrintInfo* info);
  // One print page; the base draws the view.
  virtual void OnPrint(CDC* dc, CPrintInfo* info);
  virtual void OnEndPrinting(CDC* dc, CPrintInfo* info);
  // The framework's preparation: a job that is not direct asks the user in the print
  // dialog, which the print driver shows when it runs the job. True.
  bool DoPreparePrinting(CPrintInfo* info);

  // The framework's print commands. Print: the view prepares the job; a direct job is
  // printed without a dialog on the printer named (the default printer when empty),
  // any other goes to the print driver's dialog. False when nothing was printed; error
  // says why when it is known.
  bool OnFilePrint(const CString& printer = CString(), CString* error = nullptr);
  // The print preview of the print driver.
  bool OnFilePrintPreview();
  // The print loop onto a PDF file, prepared as any print; false (with error) when the
  // file was not written.
  bool PrintToPdf(const CString& path, CString* error);
  // The name of print jobs: the document's title.
  CString GetPrintTitle() const;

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

#pragma once
// The view of an integrated-circuit symbol: a zooming view, not an editing one, that
// draws the symbol from its description over a square area of the symbol editor's size.
// Becoming active, it brings up the IC-description pane with its document.
#include "views/QZoomingView.h"

class QVnqDoc;

class QVnqView : public QZoomingView {
 public:
  static constexpr COLORREF kRulerBackground = 0x99CCFF;

  QVnqView();
  ~QVnqView() override;

  QVnqDoc* GetVnqDoc() const;
  // Zoom 100 (also in the main frame's box), the IC-description pane shown, the scroll
  // sizes and rulers for the area.
  void OnInitialUpdate() override;
  // The document's changes are painted by the pane's repaint, not by notifications.
  void OnUpdate(CView*, LPARAM, CObject*) override {}
  void OnDraw(CDC* dc) override;
  // The pane follows the active IC symbol.
  void OnActivateView(bool activate, CView* activated, CView* deactivated) override;
  QNumber GetRaster() override { return QNumber(20); }
  // From (-S x 100, -S x 100) to (S x 100, S x 100), S the symbol editor size setting.
  CRect GetEditorRect() const override;
};

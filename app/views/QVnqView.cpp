/*
 * Shows the symbol by asking its document to draw it on a white ground, and keeps the zoom box and
 * the IC pane in step. The initial update sets the zoom and origin first, then the scroll sizes
 * and rulers; only after that does activation restore the zoom and pane.
 */
#include "views/QVnqView.h"

#include "DC.h"
#include "drawing/ObjColors.h"
#include "foundation/PositionAspect.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "shell/IViewWindow.h"
#include "shell/IZoomBoxes.h"
#include "views/QVnqDoc.h"
#include "views/ViewPanes.h"

QVnqView::QVnqView() { m_rulerBackground = kRulerBackground; }

QVnqView::~QVnqView() {
  if (IViewWindow* w = GetWindow()) w->ViewGone();
}

QVnqDoc* QVnqView::GetVnqDoc() const { return dynamic_cast<QVnqDoc*>(GetDocument()); }

CRect QVnqView::GetEditorRect() const {
  // A size setting of 5 gives 500, so the square runs from -500 to 500 on both axes.
  const int half = QSettings::GetInstance()->GetZdgEditorSize() * 100;
  return CRect(-half, -half, half, half);
}

void QVnqView::OnInitialUpdate() {
  m_zoom = 100;
  // The origin lies in the middle of the square.
  m_originOffsetX = m_originOffsetY = GetEditorRect().right;
  if (IZoomBoxes* boxes = GetZoomBoxes())
    boxes->SetZoomPercent(100);
  else
    QLogger::Log(10, CString(), L"QVnqView", __LINE__, QLogger::GetProductVersion());
  ViewPanes().ShowIcPane(GetVnqDoc());
  SetInitialScrollSizes(1000, 1000);
  UpdateScrollSizes();
  UpdateRulers();
  m_bInitialUpdateDone = true;
  Invalidate(false);
}

void QVnqView::OnActivateView(bool activate, CView* activated, CView* deactivated) {
  QZoomingView::OnActivateView(activate, activated, deactivated);
  // Before the initial update has finished, the zoom box and pane are left alone; OnInitialUpdate
  // sets both itself.
  if (activate && m_bInitialUpdateDone) {
    if (IZoomBoxes* boxes = GetZoomBoxes()) boxes->SetZoomPercent(m_zoom);
    ViewPanes().ShowIcPane(GetVnqDoc());
  }
  m_bViewActive = activate ? 1 : 0;
}

void QVnqView::OnDraw(CDC* dc) {
  if (!dc) return;
  if (!dc->IsPrinting()) {
    CRect clip;
    dc->GetClipBox(&clip);
    // The margin of 10 makes the white reach past the edges of the area being repainted.
    clip.InflateRect(10, 10);
    CBrush white(RGB(255, 255, 255));
    dc->FillRect(&clip, &white);
  }
  if (QVnqDoc* doc = GetVnqDoc()) doc->Draw(dc, 0, PositionAspect(), 1, ObjColors());
}

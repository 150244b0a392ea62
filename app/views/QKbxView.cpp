/*
 * Keeps the origin, scroll sizes and rulers of a title-block view in step with the editor area:
 * the first update, a settings change and an edited size all end in RefreshEditorSize.
 */
#include "views/QKbxView.h"

#include "documents/QDocKbx.h"
#include "shell/CCmdUI.h"
#include "shell/IViewWindow.h"
#include "views/QKbxDoc.h"

QKbxView::QKbxView() {
  m_rulerBackground = kRulerBackground;
  // Transformers, gates and conductors belong on diagrams.
  for (UINT id : {kCmdInsertTrafo, kCmdInsertGate, kCmdInsertConductor})
    OnUpdateCommandUI(id, [](CCmdUI* ui) { ui->Enable(false); });
}

QKbxView::~QKbxView() = default;

QKbxDoc* QKbxView::GetKbxDoc() const { return dynamic_cast<QKbxDoc*>(GetDocument()); }

CRect QKbxView::GetEditorRect() const { return QDocKbx::GetEditorRect(); }

void QKbxView::OnInitialUpdate() {
  // Set before the base update, so that the offsets are in place while it runs.
  SetOriginOffsets();
  QCommonView::OnInitialUpdate();
  RefreshEditorSize();
}

void QKbxView::SetOriginOffsets() {
  // The origin lies in the middle of the area.
  const CSize half = QDocKbx::GetEditorSize();
  m_originOffsetX = half.cx;
  m_originOffsetY = half.cy;
}

void QKbxView::RefreshEditorSize() {
  // The offsets come first, so the scroll sizes and rulers are updated after the new size is read.
  SetOriginOffsets();
  UpdateScrollSizes();
  UpdateRulers();
  Invalidate(false);
  if (IViewWindow* window = GetWindow()) window->PostCommand(kCmdCentre);
}

#include "views/QZdgView.h"

#include "documents/CSoucastky.h"
#include "documents/QDocZdg.h"
#include "drawing/DRAWOBJ.h"
#include "shell/CCmdUI.h"
#include "shell/IViewWindow.h"
#include "shell/ShellHelpers.h"
#include "tools/CDrawTool.h"
#include "views/QZdgDoc.h"

QZdgView::QZdgView() {
  m_rulerBackground = kRulerBackground;
  OnCommand(kCmdScale, [this] { ScaleSymbol(); });
  OnUpdateCommandUI(kCmdScale, [](CCmdUI* ui) { ui->Enable(Dialogs().HasScaleSymbol()); });
  OnCommand(kCmdCenter, [this] { CenterSymbol(); });
  // Transformers, gates and conductors belong on diagrams.
  for (UINT id : {kCmdInsertTrafo, kCmdInsertGate, kCmdInsertConductor})
    OnUpdateCommandUI(id, [](CCmdUI* ui) { ui->Enable(false); });
}

QZdgView::~QZdgView() = default;

QZdgDoc* QZdgView::GetZdgDoc() const { return dynamic_cast<QZdgDoc*>(GetDocument()); }

void QZdgView::OnInitialUpdate() {
  SetOriginOffsets();
  QCommonView::OnInitialUpdate();
  RefreshEditorSize();
  // The symbol stands in the middle of its square: the window opens there.
  if (IViewWindow* window = GetWindow()) window->PostCommand(kCmdCentre);
}

void QZdgView::SetOriginOffsets() {
  // The origin lies in the middle of the square.
  m_originOffsetX = m_originOffsetY = QDocZdg::GetEditorSize();
}

void QZdgView::OnActivateView(bool activate, CView* activated, CView* deactivated) {
  if (activate && m_bInitialUpdateDone) RefreshEditorSize();
  QCommonView::OnActivateView(activate, activated, deactivated);
}

CRect QZdgView::GetEditorRect() const { return QDocZdg::GetEditorRect(); }

void QZdgView::OnUpdateDrawOutlet(CCmdUI* ui) {
  ui->Enable(true);
  ui->SetRadio(Tools::CDrawTool::m_nCurrentShape == Tools::kShapeOutlet);
}

void QZdgView::SetScale(int percent) {
  if (QZdgDoc* doc = GetZdgDoc()) doc->SetScale(percent / 100.0);
  Invalidate(false);
}

void QZdgView::RefreshEditorSize() {
  SetOriginOffsets();
  UpdateScrollSizes();
  UpdateRulers();
  Invalidate(false);
}

void QZdgView::ScaleSymbol() {
  QZdgDoc* doc = GetZdgDoc();
  if (!doc) return;
  // The preview shows the symbol without handles; what was selected is selected again
  // afterwards, and the property pane shows its place and size as they now are.
  std::vector<CDrawObj*> selected;
  if (const CSoucastky* list = doc->GetObjectsFromCurrentLayer())
    for (int i = 0; i < list->GetCount(); ++i)
      if (CDrawObj* obj = list->GetAt(i); obj && obj->GetSelected()) selected.push_back(obj);
  DeselectAll();
  Invalidate(false);
  int percent = 100;
  if (Dialogs().RunScaleSymbol(percent, this) && percent != 100) doc->Resize(percent);
  SetScale(100);
  // Resizing changes the objects in their places: the same objects are there.
  for (CDrawObj* obj : selected) obj->SetSelected(1);
  ShowSelectionInPropertyPane();
  Invalidate(false);
  SuppressSymbolsPalette(5);
}

void QZdgView::CenterSymbol() {
  QZdgDoc* doc = GetZdgDoc();
  if (!doc || !doc->Center()) return;
  doc->CheckPoint(L"centered symbol");
  Invalidate(false);
}

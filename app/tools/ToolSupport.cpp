/*
 * Repaints through the view's window, reaches the property pane through ViewPanes and takes
 * objects out of their document; a missing window or pane makes the step do nothing.
 */
#include "tools/ToolSupport.h"

#include "drawing/DRAWOBJ.h"
#include "drawing/IPropertyChanger.h"
#include "shell/IViewWindow.h"
#include "views/MyDoc.h"
#include "views/QCommonView.h"
#include "views/ViewPanes.h"

namespace Tools {

void InvalidateDocRect(QCommonView* view, CRect rect, int margin) {
  if (!view || !view->GetWindow()) return;
  // Swapped edges are put right first, since growing them would shrink the area; the margin goes
  // on before the conversion to client pixels.
  rect.NormalizeRect();
  rect.InflateRect(margin, margin);
  view->DocToClientRect(rect);
  view->GetWindow()->InvalidateRect(rect, true);
}

void ClearPropertyPane() {
  if (IPropertyChanger* pc = ViewPanes().GetPropertyChanger()) pc->Clear();
}

void RegisterInPropertyPane(CDrawObj* obj) {
  if (IPropertyChanger* pc = ViewPanes().GetPropertyChanger()) obj->RegisterProps(pc);
}

void RemoveUnfinished(MyDoc* doc, CDrawObj* obj, QCommonView* view) {
  if (!doc || !obj) return;
  if (view && view->GetMyDoc() == doc) {
    view->InvalidateObject(obj);
    view->Deselect(obj);
  }
  doc->Remove(obj);
}

}  // namespace Tools

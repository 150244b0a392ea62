#include "panels/PropertiesContext.h"

#include "drawing/DRAWOBJ.h"
#include "shell/ShellHelpers.h"
#include "views/MyDoc.h"
#include "views/QSxeView.h"
#include "views/QZoomingView.h"

namespace {

PropertyEditHandlers g_handlers;

}  // namespace

void SetPropertyEditHandlers(const PropertyEditHandlers& handlers) { g_handlers = handlers; }

int CAppPropertiesContext::GetUnitScale() {
  auto* view = dynamic_cast<QZoomingView*>(GetActiveView());
  return view ? view->GetScale() : 0;
}

bool CAppPropertiesContext::IsDiagramView() { return dynamic_cast<QSxeView*>(GetActiveView()) != nullptr; }

bool CAppPropertiesContext::IsPartSymbolView() { return false; }

void CAppPropertiesContext::ChangeProperty(CDrawObj* obj, int id, const CString& value, int unitScale) {
  if (!obj) return;
  if (g_handlers.changeProperty) {
    g_handlers.changeProperty(obj, id, value, unitScale);
    return;
  }
  bool changed = false;
  obj->ChangeProperty(static_cast<PropertyType>(id), value, changed, unitScale);
  CheckPointActive(L"props of an object changed");
}

void CAppPropertiesContext::HighlightPolyPoint(CDrawObj* obj, int id) {
  if (g_handlers.highlightPolyPoint) g_handlers.highlightPolyPoint(obj, id);
}

void CAppPropertiesContext::RunVerb(CDrawObj* obj, int verbId) {
  if (g_handlers.runVerb) g_handlers.runVerb(obj, verbId);
}

bool CAppPropertiesContext::ChooseLineType(QLin& lin) {
  return g_handlers.chooseLineType ? g_handlers.chooseLineType(lin) : false;
}

void CAppPropertiesContext::CheckPointActive(const CString& caption) {
  if (auto* doc = dynamic_cast<MyDoc*>(GetActiveDocument())) doc->CheckPoint(caption);
  InvalidateActiveView();
}

/*
 * Connects the property pane to the active view and document, which are looked up afresh when a
 * call needs them, so no pointer is held between calls. Edits and verbs go on to DrawObjHandler
 * once a null object has been ruled out.
 */
#include "panels/PropertiesContext.h"

#include "drawing/DRAWOBJ.h"
#include "drawing/PropertyType.h"
#include "shell/IDialogs.h"
#include "shell/ShellHelpers.h"
#include "views/DrawObjHandler.h"
#include "views/MyDoc.h"
#include "views/QSxeView.h"
#include "views/QZoomingView.h"

// Gives 0 when the active view is not a zooming view or there is none. The pane reads 0 as "no
// units" and shows lengths as whole document units.
int CAppPropertiesContext::GetUnitScale() {
  auto* view = dynamic_cast<QZoomingView*>(GetActiveView());
  return view ? view->GetScale() : 0;
}

bool CAppPropertiesContext::IsDiagramView() { return dynamic_cast<QSxeView*>(GetActiveView()) != nullptr; }

// No part-symbol view exists in this program yet.
bool CAppPropertiesContext::IsPartSymbolView() { return false; }

void CAppPropertiesContext::ChangeProperty(CDrawObj* obj, int id, const CString& value, int unitScale) {
  if (obj) DrawObjHandler::ChangeProperty(obj, id, value, unitScale);
}

void CAppPropertiesContext::HighlightPolyPoint(CDrawObj* obj, int id) {
  if (obj) DrawObjHandler::HighlightPolyPoint(obj, id);
}

// An id without a case is ignored, so a new verb needs one here besides its entry in kVerbs.
void CAppPropertiesContext::RunVerb(CDrawObj* obj, int verbId) {
  if (!obj) return;
  switch (verbId) {
    case PROP_VERB_SAVE_COPY: DrawObjHandler::SaveEmbeddedToLibrary(obj); break;
    case PROP_VERB_FLIP_ARROW: DrawObjHandler::FlipArrow(obj); break;
    case PROP_VERB_LINK_TARGET: DrawObjHandler::SetTextLink(obj); break;
    case PROP_VERB_INSERT_WIRE_NAME_LABEL: DrawObjHandler::AddWireLabel(obj); break;
    case PROP_VERB_SHOW_ATTRIBUTES: DrawObjHandler::EditAttributes(obj); break;
    case PROP_VERB_SHOW_PARAMETERS: DrawObjHandler::EditParameters(obj); break;
    case PROP_VERB_SET_SYMBOL_NAME: DrawObjHandler::RenameSymbol(obj); break;
    default: break;
  }
}

bool CAppPropertiesContext::ChooseLineType(QLin& lin) { return Dialogs().RunLineType(lin); }

// The view is redrawn even when the document is not a MyDoc and no checkpoint is made.
void CAppPropertiesContext::CheckPointActive(const CString& caption) {
  if (auto* doc = dynamic_cast<MyDoc*>(GetActiveDocument())) doc->CheckPoint(caption);
  InvalidateActiveView();
}

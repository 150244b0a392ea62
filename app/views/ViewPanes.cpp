/*
 * Keeps one program-wide pointer to the panes and sends document and property updates through it,
 * looked up anew at each call.
 */
#include "views/ViewPanes.h"

#include "drawing/DRAWOBJ.h"
#include "drawing/IPropertyChanger.h"
#include "shell/ShellHelpers.h"
#include "views/QSxeView.h"

IViewPanes::~IViewPanes() = default;

namespace {

IViewPanes& SilentPanes() {
  static IViewPanes silent;
  return silent;
}

// Must be reset before the installed panes are destroyed, or the next lookup returns a dangling
// reference.
IViewPanes* g_panes = nullptr;

}  // namespace

IViewPanes& ViewPanes() { return g_panes ? *g_panes : SilentPanes(); }

void SetViewPanes(IViewPanes* panes) { g_panes = panes; }

void UpdatePanesForDocument(CDocument* doc) {
  IViewPanes& panes = ViewPanes();
  panes.UpdateExplorer(doc);
  panes.UpdateLayers(doc);
  panes.UpdatePages(doc);
  panes.RefreshCableManager();
}

void ShowObjectInPropertyPane(CDrawObj* obj) {
  IPropertyChanger* pc = ViewPanes().GetPropertyChanger();
  if (!pc || !obj) return;
  // With no active view the cast yields null, so the changer gets 0.
  pc->SetSchematic(dynamic_cast<QSxeView*>(GetActiveView()) != nullptr ? 1 : 0);
  obj->RegisterProps(pc);
}

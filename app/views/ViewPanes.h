#pragma once
// The panes and bars that follow the selection of the editing views: the property
// pane, the explorer, the pages pane, the cable manager and the font bar. The views
// reach them through this port only; the main frame installs the program's panes,
// tests install a fake, and without one nothing is shown (the property changer is
// null). Each operation does nothing by default, so an implementation overrides what
// it has.
#include "CString.h"

class CDocument;
class CDrawObj;
class IPropertyChanger;
class QFontToolBar;
class QStyle;

// The font of the selection as the font bar shows it: size 0 and the styles 2 mean
// mixed, an empty face mixed, alignment 100 mixed; any is false when nothing is selected.
struct FontBarState {
  int size = 0;
  int bold = 2;
  int italic = 2;
  int underline = 2;
  CString face;
  bool any = false;
  int alignment = 100;
  bool operator==(const FontBarState&) const = default;
};

class IViewPanes {
 public:
  virtual ~IViewPanes();
  // The property pane as a changer; null while there is none.
  virtual IPropertyChanger* GetPropertyChanger() { return nullptr; }
  // Refills the explorer from the document.
  virtual void UpdateExplorer(CDocument* /*doc*/) {}
  // An object was added to the document's current layer, or is about to be deleted:
  // the explorer adds or drops its line when it lists that document.
  virtual void ObjectAdded(CDocument* /*doc*/, CDrawObj* /*obj*/) {}
  virtual void ObjectRemoved(CDrawObj* /*obj*/) {}
  // The document changed: an edit was recorded, or a step undone or redone (which makes
  // every object anew). Whatever a pane kept of its objects may be gone.
  virtual void DocumentChanged(CDocument* /*doc*/) {}
  // Refreshes the pages pane for the document.
  virtual void UpdatePages(CDocument* /*doc*/) {}
  // Enables or disables the pages pane's list (disabled while a print preview is open).
  virtual void EnablePagesList(bool /*enable*/) {}
  // Refills the layers pane for the document.
  virtual void UpdateLayers(CDocument* /*doc*/) {}
  virtual void RefreshCableManager() {}
  // Whether the main frame has its font bar; SetFontBar shows the state there.
  virtual bool HasFontBar() { return false; }
  virtual void SetFontBar(const FontBarState& /*state*/) {}
  // The font bar the font commands read; null while there is none.
  virtual QFontToolBar* GetFontBar() { return nullptr; }
  // The permanent style of the styles library with that name; false when none.
  virtual bool FindPermanentStyle(const CString& /*name*/, QStyle& /*style*/) { return false; }
  // A copied style joins the styles library's temporary list (an equal one is not
  // added twice); SaveStyles writes the library's changed lists.
  virtual void AddTemporaryStyle(const QStyle& /*style*/) {}
  virtual void SaveStyles() {}
  // The explorer marks the object's entry (null: none).
  virtual void SelectInExplorer(CDrawObj* /*obj*/) {}
  // The property pane is shown with the object and opens its default editor.
  virtual void OpenObjectProperties(CDrawObj* /*obj*/) {}
  // The property pane is shown with the object; a symbol's reference row is brought
  // into view.
  virtual void ShowObjectProperties(CDrawObj* /*obj*/) {}
  // The IC-description pane shown for an IC-symbol document (its description and its
  // path), when its view becomes active; hidden again when a drawing view does.
  virtual void ShowIcPane(CDocument* /*icDoc*/) {}
  virtual void HideIcPane() {}
};

// The installed panes, or silent ones.
IViewPanes& ViewPanes();
// Installs panes (not owned); null installs the silent ones.
void SetViewPanes(IViewPanes* panes);

// The explorer, the layers pane, the pages pane and the cable manager follow the
// document (a document window became active, the history moved, a paste).
void UpdatePanesForDocument(CDocument* doc);

// Shows one object in the property pane: the pane learns whether the active view shows
// a diagram, then the object registers its rows. Nothing without a pane.
void ShowObjectInPropertyPane(CDrawObj* obj);

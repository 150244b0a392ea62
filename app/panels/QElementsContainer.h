#pragma once
// The base of the elements pane: dragging a symbol file out of one of its trees onto
// the favourites pane. The drag holds the mouse from its start to the release; a
// small window with the file's name follows the pointer, and the status bar says
// whether a release would add the file to the favourites.
#include <wx/panel.h>
#include <wx/treectrl.h>
#include <wx/weakref.h>

#include "CString.h"

class wxPopupWindow;

class QElementsContainer : public wxPanel {
 public:
  static const wchar_t* const kLogSource;
  // What lies under the pointer: the elements pane, the favourites pane, or neither.
  enum { kTargetNone = -1, kTargetElements = 0, kTargetFavourites = 1 };

  QElementsContainer(wxWindow* parent, wxWindowID id, int sourceKind);
  ~QElementsContainer() override;

  // The kind of drop target a window is: the pane it lies in, or, over the main
  // frame's own area (a pane's caption), the pane whose place holds the screen point.
  static int DropTargetKind(wxWindow* window, const wxPoint& screen);
  bool IsDragging() const { return m_dragging; }

 protected:
  // Starts dragging the tree's selected item (from the tree's begin-drag event).
  void BeginDrag(wxTreeCtrl* tree);
  // Called at a release over the favourites; the drag text names the file.
  virtual void DropOnFavourites() {}
  const CString& GetDragText() const { return m_dragText; }

 private:
  void OnMotion(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  int TargetAtPointer(const wxPoint& screen) const;
  void EndDrag();

  int m_sourceKind;
  bool m_dragging = false;
  wxTreeItemId m_dragItem;
  CString m_dragText;
  wxWeakRef<wxPopupWindow> m_dragImage;
};

#pragma once
// Helpers of the program's windows that need wx itself: the larger message font of
// the panes and dialogs, and a tree control as the folder tree the helpers fill.
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/treectrl.h>

#include <functional>
#include <vector>

#include "IViewWindow.h"
#include "ShellHelpers.h"

class wxBoxSizer;
class wxButton;
class wxListCtrl;
class wxWindow;
class CPaintDC;

// Puts the system's message font, its height made 5/4, into font and onto window
// (repainted) and, when children is set, onto every window inside it.
void SetLargerFont(wxFont& font, wxWindow* window, bool children);

// The row of a dialog's closing buttons: first (OK when null) as the default button, then
// Cancel.
wxBoxSizer* MakeOkCancelRow(wxWindow* dialog, wxButton* first = nullptr);

// Widens a column of a report list so that its heading shows whole in the list's font;
// a column already wide enough keeps its width.
void FitColumnToHeading(wxListCtrl* list, int column);

// The work area (the screen less the desktop's panels) of the screen that shows the
// window; of the first screen for none or a window not yet on one.
wxRect ScreenWorkArea(const wxWindow* window = nullptr);
// A window of the desktop's own (a file or folder chooser, which sizes and places itself
// from what it kept) is never larger than the work area of the screen it opens on, less
// room for its title bar (kTitleBarRoom pixels at 96 dpi).
constexpr int kTitleBarRoom = 40;
void KeepWithinScreen(wxWindow* window, const wxWindow* over);

// Puts a window that is shown on top of the other windows of the screen without making it
// active: the keyboard stays where it is. (A desktop keeps a window that belongs to
// another above it; one without a window manager stacks windows only as told.)
void RaiseWithoutFocus(wxWindow* window);

// Paints a window through the program's CDC; called from the window's paint handler.
// The CDC draws on the window's own cairo_t and keeps the matrix it finds there as its
// base. Nothing is drawn when the window gives no cairo context.
void PaintWithCDC(wxWindow* window, const std::function<void(CPaintDC& dc)>& draw);

// Shows the menu over the window at the point (client coordinates; the default: where
// the pointer is) and waits: the chosen command (our number), 0 when none was chosen.
// Separators are command 0; a text is cut at its tab.
UINT TrackPopupMenuIn(wxWindow* window, const std::vector<PopupMenuItem>& items,
                      const wxPoint& at = wxDefaultPosition);

// A wxTreeCtrl filled by FillFolderTree: children in the order of the user's
// collation, ignoring case; item 0 is the tree's root (made when missing).
class CWxFolderTree : public IFolderTree {
 public:
  explicit CWxFolderTree(wxTreeCtrl* tree) : m_tree(tree) {}
  Item InsertSorted(Item parent, const CString& text) override;
  void SelectItem(Item item) override;
  static wxTreeItemId IdOf(Item item) { return wxTreeItemId(reinterpret_cast<void*>(item)); }
  static Item ItemOf(const wxTreeItemId& id) { return reinterpret_cast<Item>(id.GetID()); }

 private:
  wxTreeCtrl* m_tree;
};

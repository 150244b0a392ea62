#pragma once
// The tree control of a CCheckTree: a tree list with a check box on every item and no
// header. A click on a box ticks or clears the item and everything below it in the
// model and shows the model's ticks again; then the owner is told.
#include <functional>
#include <vector>

#include <wx/treelist.h>

#include "shell/CheckTree.h"

class CCheckTreeCtrl : public wxTreeListCtrl {
 public:
  CCheckTreeCtrl(wxWindow* parent, int id, CCheckTree& model, const wxSize& size = wxDefaultSize);

  // Shows the model's items anew (all of them collapsed but the top level's parents).
  void Rebuild();
  // Shows the model's ticks; an item whose children all show ticked shows ticked.
  void ShowChecks();
  bool IsShownTicked(IFolderTree::Item item) const;
  // Called after every click on a box.
  void SetOnTicked(std::function<void()> onTicked) { m_onTicked = std::move(onTicked); }

  wxTreeListItem ItemOf(IFolderTree::Item item) const;
  IFolderTree::Item ModelItemOf(const wxTreeListItem& item) const;
  // The middle of the item's check box on the screen (for tests that click it);
  // wxDefaultPosition when the item is not shown.
  wxPoint GetCheckBoxOnScreen(IFolderTree::Item item) const;

 private:
  void AddChildren(IFolderTree::Item parent, const wxTreeListItem& under);
  void OnChecked(wxTreeListEvent& event);

  CCheckTree& m_model;
  std::vector<wxTreeListItem> m_items;  // by model item - 1
  std::function<void()> m_onTicked;
};

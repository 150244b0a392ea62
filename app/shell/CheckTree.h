#pragma once
// A tree with a check box on every item, without its window: the folder trees of the
// print dialogs keep their items and ticks here, and their tree control shows them.
// Ticking an item ticks everything below it, and clearing it clears everything below;
// the items above keep their own ticks.
#include <vector>

#include "CString.h"
#include "shell/ShellHelpers.h"

class CCheckTree : public IFolderTree {
 public:
  // Item 0 is the invisible root; items count from 1 in the order they were inserted.
  Item InsertSorted(Item parent, const CString& text) override;
  void SelectItem(Item) override {}
  void Clear();

  int GetCount() const { return static_cast<int>(m_items.size()); }
  CString GetText(Item item) const { return Valid(item) ? At(item).text : CString(); }
  Item GetParent(Item item) const { return Valid(item) ? At(item).parent : 0; }
  // The children of an item (0: the top level), in their sorted order.
  const std::vector<Item>& GetChildren(Item item) const;

  bool IsChecked(Item item) const { return Valid(item) && At(item).checked; }
  // Ticks or clears the item and everything below it.
  void SetChecked(Item item, bool checked);
  // The ticked items, each before the items below it, in the tree's order.
  std::vector<Item> GetCheckedItems() const;
  // The texts of the items from the one below top down to the item (top itself and the
  // items above it not included); empty when the item does not lie below top.
  std::vector<CString> GetNamesBelow(Item top, Item item) const;

 private:
  struct Node {
    CString text;
    Item parent = 0;
    bool checked = false;
    std::vector<Item> children;
  };
  bool Valid(Item item) const { return item > 0 && item <= GetCount(); }
  const Node& At(Item item) const { return m_items[static_cast<size_t>(item - 1)]; }
  Node& At(Item item) { return m_items[static_cast<size_t>(item - 1)]; }
  void CollectChecked(Item parent, std::vector<Item>& out) const;

  std::vector<Node> m_items;
  std::vector<Item> m_top;
};

/*
 * Holds a tree of checkable names as one flat list of nodes, linked by item numbers. Item 0 stands
 * for the root, whose children are the top-level list. Nodes are only appended until Clear empties
 * everything, so an item number stays good until then.
 */
#include "shell/CheckTree.h"

#include "SysInfo.h"

IFolderTree::Item CCheckTree::InsertSorted(Item parent, const CString& text) {
  if (!Valid(parent)) parent = 0;
  m_items.push_back(Node{text, parent, false, {}});
  const Item item = GetCount();
  // Taken only after the new node was appended: growing the list can move the nodes and leave an
  // earlier reference dangling.
  std::vector<Item>& siblings = parent ? At(parent).children : m_top;
  // Before the first sibling that sorts after it, ignoring case, as the user's collation orders.
  CString lower(text);
  lower.MakeLower();
  auto at = siblings.begin();
  for (; at != siblings.end(); ++at) {
    CString other = At(*at).text;
    other.MakeLower();
    // Equal names are passed over, so a later duplicate lands after the earlier one.
    if (SysInfo::CompareCollate(other, lower) > 0) break;
  }
  siblings.insert(at, item);
  return item;
}

void CCheckTree::Clear() {
  m_items.clear();
  m_top.clear();
}

const std::vector<IFolderTree::Item>& CCheckTree::GetChildren(Item item) const {
  static const std::vector<Item> none;
  if (item == 0) return m_top;
  return Valid(item) ? At(item).children : none;
}

void CCheckTree::SetChecked(Item item, bool checked) {
  if (!Valid(item)) return;
  At(item).checked = checked;
  // Checking reaches all descendants but leaves the parents as they are.
  for (Item child : At(item).children) SetChecked(child, checked);
}

void CCheckTree::CollectChecked(Item parent, std::vector<Item>& out) const {
  for (Item item : GetChildren(parent)) {
    if (At(item).checked) out.push_back(item);
    // Children are visited even below an unchecked item, as they can be checked on their own.
    CollectChecked(item, out);
  }
}

std::vector<IFolderTree::Item> CCheckTree::GetCheckedItems() const {
  std::vector<Item> out;
  CollectChecked(0, out);
  return out;
}

std::vector<CString> CCheckTree::GetNamesBelow(Item top, Item item) const {
  std::vector<CString> names;
  // For A > B > C, top A and item C give B, C. The result is empty when item is top itself or does
  // not lie below it.
  for (Item at = item; at != top; at = GetParent(at)) {
    if (!Valid(at)) return {};
    names.insert(names.begin(), At(at).text);
  }
  return names;
}

/*
 * Mirrors a check tree model in a wx tree list and carries clicks on the boxes back to it. Rebuild
 * makes wx items for the model's items and keeps them in m_items at the model number minus one;
 * ItemOf and ModelItemOf translate between the two through that vector. The ticks live in the
 * model: a click changes the model first, then ShowChecks sets the boxes from it. After items were
 * added to or cleared from the model, Rebuild has to run before the numbers match again.
 */
#include "shell/CheckTreeCtrl.h"

#include <wx/dataview.h>

CCheckTreeCtrl::CCheckTreeCtrl(wxWindow* parent, int id, CCheckTree& model, const wxSize& size)
    : wxTreeListCtrl(parent, id, wxDefaultPosition, size, wxTL_CHECKBOX | wxTL_NO_HEADER | wxTL_SINGLE),
      m_model(model) {
  AppendColumn(wxString(), wxCOL_WIDTH_AUTOSIZE);
  Bind(wxEVT_TREELIST_ITEM_CHECKED, &CCheckTreeCtrl::OnChecked, this);
}

void CCheckTreeCtrl::Rebuild() {
  DeleteAllItems();
  m_items.assign(static_cast<size_t>(m_model.GetCount()), wxTreeListItem());
  AddChildren(0, GetRootItem());
  ShowChecks();
}

void CCheckTreeCtrl::AddChildren(IFolderTree::Item parent, const wxTreeListItem& under) {
  for (IFolderTree::Item item : m_model.GetChildren(parent)) {
    const wxTreeListItem shown = AppendItem(under, wxString(m_model.GetText(item).GetString()));
    m_items[static_cast<size_t>(item - 1)] = shown;
    AddChildren(item, shown);
  }
}

bool CCheckTreeCtrl::IsShownTicked(IFolderTree::Item item) const {
  if (m_model.IsChecked(item)) return true;
  // An item whose children are all ticked shows ticked too, as "All" over its only folder.
  const std::vector<IFolderTree::Item>& children = m_model.GetChildren(item);
  // Without this an unticked leaf would fall through the loop below, which finds no unticked
  // child, and show as ticked.
  if (children.empty()) return false;
  for (IFolderTree::Item child : children)
    if (!IsShownTicked(child)) return false;
  return true;
}

void CCheckTreeCtrl::ShowChecks() {
  for (IFolderTree::Item item = 1; item <= m_model.GetCount(); ++item) {
    const wxTreeListItem shown = ItemOf(item);
    if (shown.IsOk()) CheckItem(shown, IsShownTicked(item) ? wxCHK_CHECKED : wxCHK_UNCHECKED);
  }
}

wxTreeListItem CCheckTreeCtrl::ItemOf(IFolderTree::Item item) const {
  return item > 0 && item <= static_cast<IFolderTree::Item>(m_items.size()) ? m_items[static_cast<size_t>(item - 1)]
                                                                            : wxTreeListItem();
}

IFolderTree::Item CCheckTreeCtrl::ModelItemOf(const wxTreeListItem& item) const {
  for (size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i] == item) return static_cast<IFolderTree::Item>(i + 1);
  return 0;
}

wxPoint CCheckTreeCtrl::GetCheckBoxOnScreen(IFolderTree::Item item) const {
  const wxTreeListItem shown = ItemOf(item);
  if (!shown.IsOk()) return wxDefaultPosition;
  wxDataViewCtrl* view = GetDataView();
  const wxRect cell = view->GetItemRect(wxDataViewItem(shown.GetID()), view->GetColumn(0));
  if (cell.IsEmpty()) return wxDefaultPosition;
  // The box stands first in the cell, as wide as the line is high.
  return view->ClientToScreen(wxPoint(cell.x + cell.height / 2, cell.y + cell.height / 2));
}

void CCheckTreeCtrl::OnChecked(wxTreeListEvent& event) {
  const IFolderTree::Item item = ModelItemOf(event.GetItem());
  if (!item) return;
  // The box has already flipped, so its state is the wanted one. Clearing a parent that showed
  // ticked only through its children clears them too; otherwise ShowChecks would tick it again.
  m_model.SetChecked(item, GetCheckedState(event.GetItem()) == wxCHK_CHECKED);
  ShowChecks();
  if (m_onTicked) m_onTicked();
}

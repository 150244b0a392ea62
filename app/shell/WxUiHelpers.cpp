#include "WxUiHelpers.h"

#include <cairo.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/window.h>

#include <memory>

#include "CommandIds.h"
#include "DC.h"
#include "Surfaces.h"
#include "SysInfo.h"
#include "ui/TranslatorWindows.h"

namespace {

void SetFontBelow(wxWindow* window, const wxFont& font) {
  for (wxWindow* child : window->GetChildren()) {
    child->SetFont(font);
    SetFontBelow(child, font);
  }
}

}  // namespace

void SetLargerFont(wxFont& font, wxWindow* window, bool children) {
  wxFont message = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  if (!message.IsOk()) return;
  const double points = message.GetFractionalPointSize();
  if (points <= 0) return;
  message.SetFractionalPointSize(points * 5 / 4);
  font = message;
  if (!window) return;
  window->SetFont(font);
  window->Refresh();
  if (children) SetFontBelow(window, font);
  // Controls laid out already grow with the font once GTK has restyled them.
  translator_windows::RelayoutWhenRestyled(window);
}

void FitColumnToHeading(wxListCtrl* list, int column) {
  if (!list || column < 0 || column >= list->GetColumnCount()) return;
  wxListItem heading;
  heading.SetMask(wxLIST_MASK_TEXT);
  if (!list->GetColumn(column, heading)) return;
  // The heading's text and the room the header leaves on either side of it.
  const int needed = list->GetTextExtent(heading.GetText()).x + list->FromDIP(24);
  if (list->GetColumnWidth(column) < needed) list->SetColumnWidth(column, needed);
}

void PaintWithCDC(wxWindow* window, const std::function<void(CPaintDC& dc)>& draw) {
  wxPaintDC paint(window);
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(paint));
  if (!gc) return;
  auto* cr = static_cast<cairo_t*>(gc->GetNativeContext());
  if (!cr) return;
  const wxSize size = window->GetClientSize();
  CPaintDC dc(cr, ScreenCaps(size.x, size.y));
  draw(dc);
}

UINT TrackPopupMenuIn(wxWindow* window, const std::vector<PopupMenuItem>& items, const wxPoint& at) {
  if (!window) return 0;
  wxMenu menu;
  for (const PopupMenuItem& item : items) {
    const int id = WxId(item.command);
    if (item.command == 0 || id == kNoWxId) {
      if (menu.GetMenuItemCount() > 0) menu.AppendSeparator();
      continue;
    }
    // The text before a tab only: a tab would start an accelerator.
    CString text = item.text;
    const int tab = text.Find(L'\t');
    if (tab >= 0) text = text.Left(tab);
    if (item.checked)
      menu.AppendCheckItem(id, wxString(text.GetString()))->Check(true);
    else
      menu.Append(id, wxString(text.GetString()));
    if (!item.enabled) menu.Enable(id, false);
  }
  const int chosen = window->GetPopupMenuSelectionFromUser(menu, at);
  return chosen == wxID_NONE ? 0 : CmdId(chosen);
}

IFolderTree::Item CWxFolderTree::InsertSorted(Item parent, const CString& text) {
  wxTreeItemId parentId = parent ? IdOf(parent) : m_tree->GetRootItem();
  if (!parentId.IsOk()) parentId = m_tree->AddRoot(wxString());
  // The first child that sorts after the new text; the new one goes before it.
  size_t before = 0;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = m_tree->GetFirstChild(parentId, cookie); child.IsOk();
       child = m_tree->GetNextChild(parentId, cookie), ++before) {
    CString a(m_tree->GetItemText(child).wc_str()), b(text);
    a.MakeLower();
    b.MakeLower();
    if (SysInfo::CompareCollate(a, b) > 0) break;
  }
  return ItemOf(m_tree->InsertItem(parentId, before, wxString(text.GetString())));
}

void CWxFolderTree::SelectItem(Item item) {
  const wxTreeItemId id = item ? IdOf(item) : m_tree->GetRootItem();
  if (id.IsOk()) m_tree->SelectItem(id);
}

wxBoxSizer* MakeOkCancelRow(wxWindow* dialog, wxButton* first) {
  if (!first) first = new wxButton(dialog, wxID_OK, "ids_dlg_ok");
  first->SetDefault();
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(first, 0, wxRIGHT, 6);
  row->Add(new wxButton(dialog, wxID_CANCEL, "ids_dlg_cancel"));
  return row;
}

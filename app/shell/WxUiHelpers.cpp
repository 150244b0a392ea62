#include "WxUiHelpers.h"

#include <cairo.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/graphics.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/window.h>

#include <algorithm>
#include <memory>

#include <dlfcn.h>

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

wxRect ScreenWorkArea(const wxWindow* window) {
  const int index = window ? wxDisplay::GetFromWindow(window) : wxNOT_FOUND;
  const wxDisplay display(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index));
  const wxRect area = display.GetClientArea();
  return area.IsEmpty() ? display.GetGeometry() : area;
}

namespace {

// GDK's size hints as the toolkit lays them out (gdk/gdkwindow.h), for the one call
// below: the program is not built against the toolkit's headers.
struct SizeHints {
  int minWidth, minHeight, maxWidth, maxHeight, baseWidth, baseHeight, widthInc, heightInc;
  double minAspect, maxAspect;
  int winGravity;
};
constexpr int kHintMaxSize = 1 << 2;

}  // namespace

void RaiseWithoutFocus(wxWindow* window) {
  if (!window || !window->IsShown()) return;
  using GetWindow = void* (*)(void*);
  using Raise = void (*)(void*);
  static const auto getWindow = reinterpret_cast<GetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
  static const auto raise = reinterpret_cast<Raise>(dlsym(RTLD_DEFAULT, "gdk_window_raise"));
  if (!getWindow || !raise || !window->GetHandle()) return;
  if (void* native = getWindow(window->GetHandle())) raise(native);
}

void KeepWithinScreen(wxWindow* window, const wxWindow* over) {
  if (!window || !window->GetHandle()) return;
  // The desktop's chooser sizes itself from what it kept (or from its font) and ignores
  // the size wx asks for: the toolkit's own limit holds it, with room for a title bar.
  using SetHints = void (*)(void*, void*, SizeHints*, int);
  static const auto setHints = reinterpret_cast<SetHints>(dlsym(RTLD_DEFAULT, "gtk_window_set_geometry_hints"));
  if (!setHints) return;
  const wxRect area = ScreenWorkArea(over);
  SizeHints hints{};
  hints.maxWidth = std::max(1, area.width);
  hints.maxHeight = std::max(1, area.height - window->FromDIP(kTitleBarRoom));
  setHints(window->GetHandle(), nullptr, &hints, kHintMaxSize);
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
